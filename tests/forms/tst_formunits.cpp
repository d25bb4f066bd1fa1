// SPDX-License-Identifier: BSD-3-Clause
// Number fields with units: the SI prefixes each unit takes, typed as an instrument's unit keys
// or pasted with the number, read exactly in decimal, then checked against the field's decimals
// and range like any entry; refusals show the value as it was typed.
#include <tessel/formpanel.h>

#include <messageservice.h>

#include <QtGui/QClipboard>
#include <QtGui/QContextMenuEvent>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

using namespace tesselforms;

namespace {

// Typed into the focus widget as the keyboard types them: "\n" is Return.
void type(const QString& keys)
{
    // A failed check in here ends only this helper: the test that called it is marked failed but
    // still runs on to its own checks.
    for (const QChar c : keys) {
        // Looked up again for each character, because a key may move the focus, and the next one
        // must then go to the new widget, as it would for a user.
        QWidget* target = QApplication::focusWidget();
        QVERIFY2(target, "no widget has the keyboard focus");
        // Return is tested first because "\n" is itself below 0x80 and would otherwise be sent as
        // a plain character. Characters beyond ASCII, such as the micro sign, go out as a key
        // event that carries its own text.
        if (c == QLatin1Char('\n'))
            QTest::keyClick(target, Qt::Key_Return);
        else if (c.unicode() < 0x80)
            QTest::keyClick(target, c.toLatin1());
        else
            QTest::sendKeyEvent(
                QTest::Click, target, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    }
}

// Chooses Paste in the edit's context menu.
void pasteFromMenu(QWidget* edit)
{
    // Opened as by the menu key, at the middle of the edit, so that no mouse position matters.
    QContextMenuEvent open(QContextMenuEvent::Keyboard, edit->rect().center(),
        edit->mapToGlobal(edit->rect().center()));
    // Delivered before the call returns; the menu must be left open and not run modally, since the
    // next line looks for it as the active popup.
    QCoreApplication::sendEvent(edit, &open);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY2(menu, "no context menu");
    const QList<QAction*> actions = menu->actions();
    // Only the start is compared, since the action's text may go on with the shortcut after a tab.
    const auto paste = std::find_if(actions.cbegin(), actions.cend(),
        [](const QAction* a) { return a->text().startsWith(QLatin1String("&Paste")); });
    QVERIFY2(paste != actions.cend(), "no Paste in the menu");
    // Triggering a disabled action does nothing, so this check tells an unusable Paste from one
    // that had no effect. The clipboard must be filled before the menu opens.
    QVERIFY((*paste)->isEnabled());
    // The menu closes before it triggers the action chosen.
    menu->close();
    (*paste)->trigger();
}

// One number field, as declared, in a shown window.
class Window
{
public:
    // The field starts at its minimum, which is therefore the value a refused entry has to leave
    // in place. The constructor only asks for activation: a test waits for the active window
    // before it sends keys, or they would find no focus widget.
    Window(
        const QString& unit, int decimals, double minimum, double maximum, Kind kind = Kind::Number)
    {
        // Created without a parent; adding it to the layout below makes it a child of the window,
        // which then deletes it.
        panel = new FormPanel;
        auto* layout = new QVBoxLayout(&widget);
        layout->addWidget(panel);
        // The starting value of an integer field is given as an int, in line with the type that
        // prefixKeys expects back from such a field.
        panel->addField(
            FieldDeclaration(kind)
                .setKey(QStringLiteral("x"))
                .setCaption(QStringLiteral("Level"))
                .setRange(minimum, maximum)
                .setDecimals(decimals)
                .setUnit(unit)
                .setValue(kind == Kind::Integer ? QVariant(int(minimum)) : QVariant(minimum)));
        widget.resize(500, 200);
        widget.show();
        widget.activateWindow();
    }

    QWidget widget;
    // Owned by widget through its layout, so it is valid just as long as this object lives.
    FormPanel* panel;
};

// Declares the columns shared by the typed and the pasted entries. A row has to fill them in this
// order and with these types, including "integer", which pasted() does not read.
void entryTable()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<bool>("integer");
    QTest::addColumn<QString>("text");
    // The value confirmed, or NaN for a refusal with the message.
    QTest::addColumn<double>("expected");
    // A part of the refusal text, compared with contains(); left empty in accepted rows, where it
    // is not looked at.
    QTest::addColumn<QString>("message");
}

// NaN is unequal even to itself, so the tests recognise a refusal with std::isnan() and never with
// a comparison.
constexpr double refused = std::numeric_limits<double>::quiet_NaN();

} // namespace

// Each test builds its own Window, so no field state passes from one row to the next. What the
// tests do share is global: the clipboard, the remote flag and the message box handler.
class tst_FormUnits : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test function and each data row, so that a remote flag left set by an
    // earlier test cannot make the panel refuse keys here.
    void init() { MessageService::setInRemote(false); }

    void prefixKeys_data()
    {
        entryTable();
        const QString hz = QStringLiteral("Hz");
        QTest::newRow("Hz: k") << hz << 3 << 0.0 << 1e10 << false << QStringLiteral("1.5k")
                               << 1500.0 << QString();
        QTest::newRow("Hz: M") << hz << 3 << 0.0 << 1e10 << false << QStringLiteral("10M") << 1e7
                               << QString();
        QTest::newRow("Hz: G") << hz << 3 << 0.0 << 1e10 << false << QStringLiteral("2.4G") << 2.4e9
                               << QString();
        QTest::newRow("Hz: exact, not 1.1 * 1000")
            << hz << 3 << 0.0 << 1e10 << false << QStringLiteral("1.1k") << 1100.0 << QString();
        // The decimals are counted after scaling: "0.1" has one decimal, but 0.1 k is 100, which
        // fits a field with none.
        QTest::newRow("Hz: 0.1 k is 100")
            << hz << 0 << 0.0 << 1e10 << false << QStringLiteral("0.1k") << 100.0 << QString();
        // Prefixes are case-sensitive: "m" is not taken for the "M" that this field accepts. The
        // refusal quotes the raw text and lists the units that would do.
        QTest::newRow("Hz: no milli")
            << hz << 3 << 0.0 << 1e10 << false << QStringLiteral("250m") << refused
            << QStringLiteral("\"250m\" is not in a unit the field takes "
                              "(Hz, kHz, MHz, GHz)");
        QTest::newRow("Hz: K is no kilo") << hz << 3 << 0.0 << 1e10 << false << QStringLiteral("2K")
                                          << refused << QStringLiteral("\"2K\" is not in a unit");
        // The range is checked in the field's unit, 2000000 against 1000000, while the message
        // keeps the typed "2 MHz" and writes the limit with the field's three decimals.
        QTest::newRow("Hz: above, as typed")
            << hz << 3 << 0.0 << 1e6 << false << QStringLiteral("2M") << refused
            << QStringLiteral("2 MHz is above the maximum 1000000.000 Hz");
        // The prefix counts from the base unit and replaces the field's own: "k" in a MHz field
        // means kHz, so 250 k is 0.25 MHz and not 250000 MHz.
        QTest::newRow("MHz: k") << QStringLiteral("MHz") << 6 << 0.0 << 1e4 << false
                                << QStringLiteral("250k") << 0.25 << QString();
        // Confirmed with Return instead of a prefix. The value is also below the minimum of
        // 0.000001, so this row fixes the order of the checks: decimals first, then range.
        QTest::newRow("MHz: too fine")
            << QStringLiteral("MHz") << 6 << 0.000001 << 1e4 << false
            << QStringLiteral("0.0000001\n") << refused
            << QStringLiteral("0.0000001 MHz has more decimals than the field takes (6)");
        QTest::newRow("MHz: k, exact") << QStringLiteral("MHz") << 6 << 0.0 << 1e4 << false
                                       << QStringLiteral("0.1k") << 0.0001 << QString();
        // 0.5 kHz is 0.0005 MHz: four decimals fit the field, so it is the range that refuses it.
        QTest::newRow("MHz: below, as typed")
            << QStringLiteral("MHz") << 6 << 0.001 << 1e4 << false << QStringLiteral("0.5k")
            << refused << QStringLiteral("0.5 kHz is below the minimum 0.001000 MHz");
        const QString s = QStringLiteral("s");
        QTest::newRow("s: u") << s << 9 << 0.0 << 10.0 << false << QStringLiteral("250u") << 250e-6
                              << QString();
        // The same value as "u", but sent through the branch of type() for characters beyond
        // ASCII.
        QTest::newRow("s: micro sign")
            << s << 9 << 0.0 << 10.0 << false << QStringLiteral("250\u00B5") << 250e-6 << QString();
        // 12 ns is 0.000000012 s, which uses up the nine decimals exactly and is still taken.
        QTest::newRow("s: n") << s << 9 << 0.0 << 10.0 << false << QStringLiteral("12n") << 12e-9
                              << QString();
        QTest::newRow("s: m") << s << 9 << 0.0 << 10.0 << false << QStringLiteral("4.35m")
                              << 0.00435 << QString();
        // 5 ps needs twelve decimals. The prefix is one the unit takes, so the message is about
        // decimals and not about units.
        QTest::newRow("s: p finer than the field")
            << s << 9 << 0.0 << 10.0 << false << QStringLiteral("5p") << refused
            << QStringLiteral("5 ps has more decimals than the field takes (9)");
        // Seconds take smaller units but no multiples. The list shows the micro sign, although the
        // key "u" is accepted as well.
        QTest::newRow("s: no kilo") << s << 9 << 0.0 << 10.0 << false << QStringLiteral("1k")
                                    << refused << QStringLiteral("(ps, ns, \u00B5s, ms, s)");
        const QString v = QStringLiteral("V");
        QTest::newRow("V: m") << v << 3 << -10.0 << 10.0 << false << QStringLiteral("250m") << 0.25
                              << QString();
        QTest::newRow("V: negative m")
            << v << 3 << -10.0 << 10.0 << false << QStringLiteral("-250m") << -0.25 << QString();
        QTest::newRow("V: k above")
            << v << 3 << -10.0 << 10.0 << false << QStringLiteral("2k") << refused
            << QStringLiteral("2 kV is above the maximum 10.000 V");
        // 0.5 uV is 0.0000005 V, seven decimals against three. The message repeats the "u" that
        // was typed and does not turn it into the micro sign.
        QTest::newRow("V: u finer than the field")
            << v << 3 << -10.0 << 10.0 << false << QStringLiteral("0.5u") << refused
            << QStringLiteral("0.5 uV has more decimals than the field takes (3)");
        QTest::newRow("ohm: k") << QStringLiteral("\u03A9") << 0 << 0.0 << 1e12 << false
                                << QStringLiteral("4.7k") << 4700.0 << QString();
        QTest::newRow("ohm: T") << QStringLiteral("\u03A9") << 0 << 0.0 << 1e13 << false
                                << QStringLiteral("1.5T") << 1.5e12 << QString();
        // The list holds the unit alone, as no prefix applies to it.
        QTest::newRow("dBm: no prefix")
            << QStringLiteral("dBm") << 1 << -120.0 << 20.0 << false << QStringLiteral("-10k")
            << refused << QStringLiteral("\"-10k\" is not in a unit the field takes (dBm)");
        QTest::newRow("percent: no prefix")
            << QStringLiteral("%") << 1 << 0.0 << 100.0 << false << QStringLiteral("50m") << refused
            << QStringLiteral("(%)");
        // Without a unit there is no list to offer, so the letter makes the whole text no number.
        QTest::newRow("no unit: no prefix")
            << QString() << 3 << 0.0 << 1e6 << false << QStringLiteral("5k") << refused
            << QStringLiteral("\"5k\" is not a number");
        // Whether an integer is whole is judged after scaling: 1.5 k is 1500 and is taken,
        // although "1.5" alone is not whole.
        QTest::newRow("integer Hz: k")
            << hz << 0 << 0.0 << 1e6 << true << QStringLiteral("1.5k") << 1500.0 << QString();
        // 1.2345 k is 1234.5. An integer field speaks of a whole number here, not of too many
        // decimals.
        QTest::newRow("integer Hz: not whole")
            << hz << 0 << 0.0 << 1e6 << true << QStringLiteral("1.2345k") << refused
            << QStringLiteral("1.2345 kHz is not a whole number");
    }
    // The prefix key scales the typed entry and confirms it; a letter the field does not take
    // refuses the entry, with the units it takes, rather than being dropped from it.
    void prefixKeys()
    {
        QFETCH(QString, unit);
        QFETCH(int, decimals);
        QFETCH(double, minimum);
        QFETCH(double, maximum);
        QFETCH(bool, integer);
        QFETCH(QString, text);
        QFETCH(double, expected);
        QFETCH(QString, message);
        Window w(unit, decimals, minimum, maximum, integer ? Kind::Integer : Kind::Number);
        QVERIFY(QTest::qWaitForWindowActive(&w.widget));
        const QVariant before = w.panel->value(QStringLiteral("x"));
        // The spies are made after the window is set up, so they count only what the typed keys
        // cause.
        QSignalSpy edited(w.panel, &FormPanel::valueEdited);
        QSignalSpy refusals(w.panel, &FormPanel::inputRefused);

        // Puts the keyboard focus into the field's editor, which is where type() sends its keys.
        QVERIFY(w.panel->activate(QStringLiteral("x")));
        type(text);

        if (std::isnan(expected)) {
            QCOMPARE(edited.size(), 0);
            QCOMPARE(w.panel->value(QStringLiteral("x")), before);
            QCOMPARE(refusals.size(), 1);
            // The second argument of the signal is the text for the operator; it opens with the
            // field's caption.
            const QString said = refusals.at(0).at(1).toString();
            QVERIFY2(said.startsWith(QStringLiteral("Level: ")) && said.contains(message),
                qPrintable(said));
        } else {
            QCOMPARE(refusals.size(), 0);
            // Exactly one edit, although the text has no Return: the prefix key itself confirmed
            // the entry.
            QCOMPARE(edited.size(), 1);
            const QVariant value = w.panel->value(QStringLiteral("x"));
            QCOMPARE(value.typeId(), integer ? QMetaType::Int : QMetaType::Double);
            // Exactly: the prefix shifts the decimal point, never multiplies in binary.
            QVERIFY2(value.toDouble() == expected,
                qPrintable(QString::number(value.toDouble(), 'g', 17)));
            // Confirmed: the value is selected again, as after Return.
            auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            QVERIFY(edit);
            QVERIFY(!edit->isModified());
        }
    }

    void pasted_data()
    {
        entryTable();
        const QString hz = QStringLiteral("Hz");
        QTest::newRow("10 MHz") << hz << 3 << 0.0 << 1e10 << false << QStringLiteral("10 MHz")
                                << 1e7 << QString();
        QTest::newRow("1.5e3 Hz") << hz << 3 << 0.0 << 1e10 << false << QStringLiteral("1.5e3 Hz")
                                  << 1500.0 << QString();
        // A pasted number without a unit counts in the field's own: 2.5E-2 is 0.025 Hz, three
        // decimals, which just fit.
        QTest::newRow("exponent without unit")
            << hz << 3 << 0.0 << 1e10 << false << QStringLiteral("2.5E-2") << 0.025 << QString();
        QTest::newRow("bare prefix")
            << hz << 3 << 0.0 << 1e10 << false << QStringLiteral("1.5k") << 1500.0 << QString();
        QTest::newRow("case matters") << hz << 3 << 0.0 << 1e10 << false << QStringLiteral("10 mhz")
                                      << refused << QStringLiteral("\"10 mhz\" is not in a unit");
        QTest::newRow("250 mV") << QStringLiteral("V") << 3 << -10.0 << 10.0 << false
                                << QStringLiteral("250 mV") << 0.25 << QString();
        // The pasted unit is converted to the field's: 10 kHz becomes 0.01 MHz.
        QTest::newRow("kHz into MHz") << QStringLiteral("MHz") << 6 << 0.0 << 1e4 << false
                                      << QStringLiteral("10 kHz") << 0.01 << QString();
        // 0.5 Hz is 0.0000005 MHz, seven decimals where the field takes six.
        QTest::newRow("Hz into MHz, too fine")
            << QStringLiteral("MHz") << 6 << 0.0 << 1e4 << false << QStringLiteral("0.5 Hz")
            << refused << QStringLiteral("0.5 Hz has more decimals than the field takes (6)");
        // In a millimetre field "m" is the metre and not a milli prefix, so 2.5 m becomes 2500 mm.
        QTest::newRow("metre and millimetre") << QStringLiteral("mm") << 0 << 0.0 << 1e6 << false
                                              << QStringLiteral("2.5 m") << 2500.0 << QString();
        QTest::newRow("ohm written out") << QStringLiteral("\u03A9") << 0 << 0.0 << 1e9 << false
                                         << QStringLiteral("2.2 kOhm") << 2200.0 << QString();
        QTest::newRow("not a number") << hz << 3 << 0.0 << 1e10 << false << QStringLiteral("ten Hz")
                                      << refused << QStringLiteral("\"ten Hz\" is not a number");
        // A double ends near 1.8e308. The entry must still be reported as above the maximum, with
        // its exponent as given, and not as something that is no number.
        QTest::newRow("beyond any double")
            << hz << 3 << 0.0 << 1e10 << false << QStringLiteral("1e999999999999 Hz") << refused
            << QStringLiteral("1e999999999999 Hz is above the maximum");
    }
    // The same, by the paste key and by the context menu's Paste.
    void pastedFromMenu_data() { pasted_data(); }
    // Runs the same body on its own copy of the rows; pasted() tells the two apart by the name of
    // the running test function.
    void pastedFromMenu() { pasted(); }
    // A number with its unit is an entry of its own, confirmed as a prefix key confirms.
    void pasted()
    {
        QFETCH(QString, unit);
        QFETCH(int, decimals);
        QFETCH(double, minimum);
        QFETCH(double, maximum);
        QFETCH(QString, text);
        QFETCH(double, expected);
        QFETCH(QString, message);
        Window w(unit, decimals, minimum, maximum);
        QVERIFY(QTest::qWaitForWindowActive(&w.widget));
        const QVariant before = w.panel->value(QStringLiteral("x"));
        QSignalSpy refusals(w.panel, &FormPanel::inputRefused);
        QVERIFY(w.panel->activate(QStringLiteral("x")));
        // Set before the paste on either way, since the menu's Paste is enabled only when there is
        // text to paste.
        QGuiApplication::clipboard()->setText(text);

        QWidget* edit = QApplication::focusWidget();
        QVERIFY(edit);
        if (QTest::currentTestFunction() == QByteArrayLiteral("pastedFromMenu"))
            pasteFromMenu(edit);
        else
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);

        if (std::isnan(expected)) {
            QCOMPARE(w.panel->value(QStringLiteral("x")), before);
            QCOMPARE(refusals.size(), 1);
            const QString said = refusals.at(0).at(1).toString();
            QVERIFY2(said.contains(message), qPrintable(said));
        } else {
            QCOMPARE(refusals.size(), 0);
            const double value = w.panel->value(QStringLiteral("x")).toDouble();
            // Compared with == because QCOMPARE on doubles allows a small relative difference,
            // which would hide an inexact conversion.
            QVERIFY2(value == expected, qPrintable(QString::number(value, 'g', 17)));
        }
    }

    // Without a typed entry a prefix has nothing to scale: the value stays.
    void prefixWithoutEntry()
    {
        Window w(QStringLiteral("Hz"), 3, 0, 1e10);
        QVERIFY(QTest::qWaitForWindowActive(&w.widget));
        // 12.5 differs from the minimum, so both a reset to 0 and a scaling to 12500 would show.
        // It is set before the spy exists and is not counted as an edit.
        QVERIFY(w.panel->setValue(QStringLiteral("x"), 12.5));
        QSignalSpy edited(w.panel, &FormPanel::valueEdited);
        QVERIFY(w.panel->activate(QStringLiteral("x")));

        type(QStringLiteral("k"));

        QCOMPARE(edited.size(), 0);
        QCOMPARE(w.panel->value(QStringLiteral("x")).toDouble(), 12.5);
    }

    // Under remote operation the prefix key is refused as every other key is.
    void prefixUnderRemote()
    {
        Window w(QStringLiteral("Hz"), 3, 0, 1e10);
        QVERIFY(QTest::qWaitForWindowActive(&w.widget));
        QSignalSpy edited(w.panel, &FormPanel::valueEdited);
        QVERIFY(w.panel->activate(QStringLiteral("x")));
        // Typed while the panel still takes keys, so that "k" has an entry to scale; without one
        // it would change nothing even in local operation.
        type(QStringLiteral("5"));
        int messages = 0;
        MessageService::setInRemote(true);
        // The handler refers to a local counter, so it has to be removed before this function
        // returns.
        setMessageBoxHandler([&](const char*) { ++messages; });

        type(QStringLiteral("k"));

        // Both globals are restored ahead of the checks, because a failing QCOMPARE leaves the
        // function at once.
        MessageService::setInRemote(false);
        setMessageBoxHandler(nullptr);
        QCOMPARE(edited.size(), 0);
        QCOMPARE(messages, 1);
        // Had the key been taken, the value would be 5000.
        QCOMPARE(w.panel->value(QStringLiteral("x")).toDouble(), 0.0);
    }

    // Where "," is no decimal mark, "2,5" is no 25: Return keeps the entry for the operator to
    // correct, and leaving the field does not take it either.
    void droppedCommaIsNoEntry()
    {
        Window w(QStringLiteral("V"), 3, -10, 10);
        // Fixes "." as the decimal mark, whatever the locale of the machine that runs the test.
        w.panel->setLocale(QLocale::c());
        // A second field, needed only as a place to move to when the first one is left.
        w.panel->addNumber(QStringLiteral("y"), QStringLiteral("Other"), 0, 0, 1);
        QVERIFY(QTest::qWaitForWindowActive(&w.widget));
        QSignalSpy edited(w.panel, &FormPanel::valueEdited);
        QSignalSpy refusals(w.panel, &FormPanel::inputRefused);
        QStringList messages;
        setMessageBoxHandler(
            [&messages](const char* text) { messages.append(QString::fromLatin1(text)); });
        QVERIFY(w.panel->activate(QStringLiteral("x")));

        type(QStringLiteral("2,5\n"));

        // The panel tells it at once, in its notice, instead of the service's box.
        QCOMPARE(messages.size(), 0);
        QCOMPARE(refusals.size(), 1);
        // 25 would also be above the maximum of 10, so the text is checked to name the decimal
        // mark as the reason and not the range.
        QVERIFY2(refusals.at(0).at(1).toString().contains(QLatin1String("the decimal mark is")),
            qPrintable(refusals.at(0).at(1).toString()));
        auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(edit);
        // The comma was dropped from the text but is not forgotten: the panel still refuses what
        // now reads as a plain 25.
        QCOMPARE(edit->text(), QStringLiteral("25"));
        // Left, the entry is refused again rather than taken.
        QVERIFY(w.panel->activate(QStringLiteral("y")));
        setMessageBoxHandler(nullptr);
        QCOMPARE(edited.size(), 0);
        QCOMPARE(w.panel->value(QStringLiteral("x")).toDouble(), -10.0);
        // The count runs on through the test: one refusal for Return, a second for leaving the
        // field.
        QCOMPARE(refusals.size(), 2);

        // Nor does a prefix key take it: "2,5" then m is no 25 mV.
        QVERIFY(w.panel->activate(QStringLiteral("x")));
        // 25 mV would be 0.025 V, within both the range and the three decimals, so only the
        // dropped comma can be the reason for this refusal.
        type(QStringLiteral("2,5m"));
        QCOMPARE(edited.size(), 0);
        QCOMPARE(w.panel->value(QStringLiteral("x")).toDouble(), -10.0);
        QCOMPARE(refusals.size(), 3);
    }

    void hostValues_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("message");
        // Six decimals would show this value as 0.000000, so the message gives it in full. As a
        // double it is refused for its range, not for its decimals.
        QTest::newRow("a double finer than the field, shown unrounded") << QVariant(
            0.0000001) << QStringLiteral("0.0000001 MHz is below the minimum 0.000001 MHz");
        // A value that six decimals can show is written with all six of them, as in the field.
        QTest::newRow("a double as the field shows it")
            << QVariant(20000.0) << QStringLiteral("20000.000000 MHz is above the maximum");
        // The same number as in the first row, but given as text it goes by the rules for typed
        // entries, and the decimals are refused before the range is looked at.
        QTest::newRow("a text, read as typed")
            << QVariant(QStringLiteral("0.0000001"))
            << QStringLiteral("0.0000001 MHz has more decimals than the field takes (6)");
    }
    // The host's values are checked as the operator's are; the message shows what was given.
    void hostValues()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, message);
        Window w(QStringLiteral("MHz"), 6, 0.000001, 1e4);

        // A refused value is reported by the return value, and the reason is then read from
        // errorString().
        QVERIFY(!w.panel->setValue(QStringLiteral("x"), value));

        QVERIFY2(w.panel->errorString().contains(message), qPrintable(w.panel->errorString()));
        QCOMPARE(w.panel->value(QStringLiteral("x")).toDouble(), 0.000001);
    }
};

// Creates the QApplication that the widgets, the focus and the clipboard need. The moc file is
// included after it because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(tst_FormUnits)
#include "tst_formunits.moc"
