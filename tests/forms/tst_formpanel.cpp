// SPDX-License-Identifier: BSD-3-Clause
// The parameter panel as a host sees it: every row kind declared, shown, edited by keys and
// by the mouse, with its signals, range refusal, the host's refusal, remote operation and
// Escape; navigation, caption clicks, mode cycling, tall panels and the font.
#include <tessel/formpanel.h>

#include <messageservice.h>

#include <QtGui/QIntValidator>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

#include <limits>
#include <memory>

using namespace tesselforms;

// Drives a FormPanel in a real window through synthetic keys and clicks, and compares its values,
// signals, geometry and painted pixels with what is expected. init() builds a fresh Window for
// every test and data row, and cleanup() destroys it, so no panel state passes from one to the
// next; the remote flag is global and is switched off at both ends. type() sends keys to whichever
// widget has the focus, so a field has to be activated or clicked first, in an active window.
// Tests that need hundreds of rows mostly build a window of their own. Kind is declared a metatype
// so that it can be a test data column.
Q_DECLARE_METATYPE(Kind)

namespace {

// Keys typed into the focus widget: "\n" is Return, "\t" Tab, "\x1b" Escape, "^" F2.
void type(const QString& keys)
{
    // The focus widget is looked up again for each character, because a key such as Tab may have
    // moved the focus to another widget.
    for (const QChar c : keys) {
        QWidget* target = QApplication::focusWidget();
        // A failure here is recorded but returns only from type(); the calling test goes on with
        // its next statement.
        QVERIFY2(target, "no widget has the keyboard focus");
        if (c == QLatin1Char('\n'))
            QTest::keyClick(target, Qt::Key_Return);
        else if (c == QLatin1Char('\t'))
            QTest::keyClick(target, Qt::Key_Tab);
        else if (c == QLatin1Char('\x1b'))
            QTest::keyClick(target, Qt::Key_Escape);
        else if (c == QLatin1Char('^'))
            QTest::keyClick(target, Qt::Key_F2);
        else if (c == QLatin1Char(' '))
            QTest::keyClick(target, Qt::Key_Space);
        else
            QTest::keyClick(target, c.toLatin1());
    }
}

// A click where a user would click: on the widget under the point.
void clickAt(QWidget* panel, const QPoint& pos)
{
    // childAt() takes panel coordinates and returns the innermost visible child, or null where the
    // point lies on the panel alone.
    QWidget* target = panel->childAt(pos);
    if (!target)
        target = panel;
    // mouseClick() expects a position in the target's own coordinates. When the target is the
    // panel itself the mapping leaves the point as it is.
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(panel, pos));
}

// The panel most tests work on, with rows of every kind. The declared start values, limits and
// decimals are relied on by the data tables below, so changing one here means changing the
// expected values there. Declaration order matters too: oneTabStopPerParameter() lists the keys in
// this order.
class Window
{
public:
    Window()
    {
        // Created without a parent; addWidget() gives it to the widget that holds the layout,
        // which then destroys it.
        panel = new FormPanel;
        auto* layout = new QVBoxLayout(&widget);
        layout->addWidget(panel);
        panel->addSection(QStringLiteral("Output"));
        // Starts at 1000 within 1 to 1e6, with three decimals. The field therefore shows 1000.000,
        // and a refusal names the maximum as 1000000.000 Hz.
        panel->addNumber(QStringLiteral("freq"), QStringLiteral("Frequency"), 1000, 1, 1e6, 3,
            QStringLiteral("Hz"));
        panel->addInteger(QStringLiteral("count"), QStringLiteral("Count"), 5, 0, 100);
        // The 8 is the longest text taken: hostSetValue() has the nine characters of 123456789
        // refused.
        panel->addText(QStringLiteral("name"), QStringLiteral("Name"), QStringLiteral("abc"), 8);
        // The validator decides here, with two-digit numbers from 10 to 99 acceptable. It is a
        // child of the panel and goes away with it.
        panel->addText(QStringLiteral("code"), QStringLiteral("Code"), QStringLiteral("42"), 0,
            new QIntValidator(10, 99, panel));
        // No start index is given, and declareAndShow() expects the first entry, index 0. The
        // entries begin with S, S and T, so typing T can only mean the third.
        panel->addChoice(QStringLiteral("wave"), QStringLiteral("Waveform"),
            {QStringLiteral("Sine"), QStringLiteral("Square"), QStringLiteral("Triangle")});
        // Each radio button is an element of its own with its own fieldRect(); the element number
        // is the index that becomes the value, so a click on element 2 gives 2.
        panel->addChoice(QStringLiteral("range"), QStringLiteral("Range"),
            {QStringLiteral("Low"), QStringLiteral("Mid"), QStringLiteral("High")}, 0,
            ChoiceLook::Radio);
        panel->addChoice(QStringLiteral("filter"), QStringLiteral("Filter"),
            {QStringLiteral("Off"), QStringLiteral("Low"), QStringLiteral("High")}, 0,
            ChoiceLook::Tool);
        panel->addSection(QStringLiteral("Switches"));
        panel->addCheck(
            QStringLiteral("output"), QStringLiteral("Output"), false, QStringLiteral("on"));
        // The value is a bool, not the text shown: false at the start, true after one toggle.
        panel->addSwitch(QStringLiteral("coupling"), QStringLiteral("Coupling"),
            QStringLiteral("AC"), QStringLiteral("DC"));
        // Elements 0 and 1. The row carries no value, so value() gives an invalid QVariant and
        // setValue() is refused.
        panel->addButtons(QStringLiteral("actions"), QStringLiteral("Actions"),
            {QStringLiteral("Reset"), QStringLiteral("Store")});
        panel->addReadOnly(
            QStringLiteral("status"), QStringLiteral("Status"), QStringLiteral("ready"));
        // Large enough for the tested rows to be in view without scrolling; declareAndShow()
        // demands that each field's rectangle lies inside the panel.
        widget.resize(700, 600);
        widget.show();
        // Only asks for activation, which the window system grants later; init() waits for it.
        widget.activateWindow();
    }

    // Held by value, so destroying the Window destroys the widget and with it the panel.
    QWidget widget;
    // Owned by widget through the layout; it must not be deleted here.
    FormPanel* panel;
};

// Rows edited the same way in several tests: the key, what is typed after activating the field,
// and the value that gives.
void editTable()
{
    // Shared by editByKeys(), hostRefusal() and remoteRefusal(), which fetch the columns by these
    // names. Each expected value has to differ from the start value in Window, because the tests
    // count exactly one change: freq goes from 1000 to 250, count from 5 to 42.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QVariant>("expected");
    // Activation selects the whole value, so the first digit replaces 1000 and what stands at
    // Return is 250, not 2501000.
    QTest::newRow("number") << QStringLiteral("freq") << QStringLiteral("250\n") << QVariant(250.0);
    QTest::newRow("integer") << QStringLiteral("count") << QStringLiteral("42\n") << QVariant(42);
    QTest::newRow("text") << QStringLiteral("name") << QStringLiteral("xyz\n")
                          << QVariant(QStringLiteral("xyz"));
    // No Return is needed: the letter picks Triangle, index 2, at once.
    QTest::newRow("choice field") << QStringLiteral("wave") << QStringLiteral("T") << QVariant(2);
    QTest::newRow("radio row") << QStringLiteral("range") << QStringLiteral("\t ") << QVariant(1);
    QTest::newRow("tool row") << QStringLiteral("filter") << QStringLiteral("\t ") << QVariant(1);
    // A single Space toggles the box from its start value false.
    QTest::newRow("check box") << QStringLiteral("output") << QStringLiteral(" ") << QVariant(true);
    QTest::newRow("switch") << QStringLiteral("coupling") << QStringLiteral(" ") << QVariant(true);
}

} // namespace

// Qt Test runs the private slots as tests; a slot whose name ends in _data fills the table for the
// slot of the same name, which then runs once per row.
class tst_FormPanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test and every data row, so an edit made for one row is never seen by the
    // next.
    void init()
    {
        MessageService::setInRemote(false);
        m_window = std::make_unique<Window>();
        // Keys reach a field only through the application's focus widget, and there is none until
        // the window is active. If this fails, the test itself is not run.
        QVERIFY(QTest::qWaitForWindowActive(&m_window->widget));
    }
    void cleanup()
    {
        // A failed check returns from its test at once, so the flag is cleared here, where it
        // happens whatever the outcome, and not in the test that sets it.
        MessageService::setInRemote(false);
        m_window.reset();
    }

    // Gives each kind with the value it has straight after declaration in Window.
    void declareAndShow_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("number") << QStringLiteral("freq") << Kind::Number << QVariant(1000.0);
        QTest::newRow("integer") << QStringLiteral("count") << Kind::Integer << QVariant(5);
        QTest::newRow("text") << QStringLiteral("name") << Kind::Text
                              << QVariant(QStringLiteral("abc"));
        QTest::newRow("choice") << QStringLiteral("wave") << Kind::Choice << QVariant(0);
        QTest::newRow("radio row") << QStringLiteral("range") << Kind::Choice << QVariant(0);
        QTest::newRow("check") << QStringLiteral("output") << Kind::Check << QVariant(false);
        QTest::newRow("switch") << QStringLiteral("coupling") << Kind::Switch << QVariant(false);
        // An invalid QVariant: buttons are a row without a value.
        QTest::newRow("buttons") << QStringLiteral("actions") << Kind::Buttons << QVariant();
        QTest::newRow("read only")
            << QStringLiteral("status") << Kind::ReadOnly << QVariant(QStringLiteral("ready"));
    }
    void declareAndShow()
    {
        QFETCH(QString, key);
        QFETCH(Kind, kind);
        QFETCH(QVariant, value);
        FormPanel* panel = m_window->panel;
        QVERIFY(panel->contains(key));
        QCOMPARE(panel->kind(key), kind);
        QCOMPARE(panel->value(key), value);
        const QRect r = panel->fieldRect(key);
        QVERIFY(!r.isEmpty());
        // fieldRect() is in panel coordinates and describes what is in view, so the rectangle must
        // lie wholly within the panel.
        QVERIFY(panel->rect().contains(r));
        // The field paints something other than the background.
        const QImage image = panel->grab(r).toImage();
        // The reference is the palette's window colour. The loops below run over the image's own
        // size, which on a scaled display is larger than the rectangle grabbed.
        const QRgb background = panel->palette().color(QPalette::Window).rgb();
        int differing = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                differing += image.pixel(x, y) != background;
        }
        // Each differing pixel adds 1, so a field that painted nothing gives 0; asking for more
        // than ten keeps a few stray pixels from passing for a painted field.
        QVERIFY(differing > 10);
    }

    void editByKeys_data() { editTable(); }
    // Follows a user's edit from activation to both signals: valueEdited for the user's act and
    // valueChanged for the new value, each exactly once.
    void editByKeys()
    {
        QFETCH(QString, key);
        QFETCH(QString, keys);
        QFETCH(QVariant, expected);
        FormPanel* panel = m_window->panel;
        QSignalSpy edited(panel, &FormPanel::valueEdited);
        QSignalSpy changed(panel, &FormPanel::valueChanged);
        // Makes the field live and gives it the focus, without which type() would send the keys
        // elsewhere.
        QVERIFY(panel->activate(key));
        QCOMPARE(panel->activeKey(), key);
        type(keys);
        QCOMPARE(panel->value(key), expected);
        // One edit for the whole entry: typing 250 and Return must not report 2 and 25 on the way.
        QCOMPARE(edited.size(), 1);
        QCOMPARE(edited.at(0).at(0).toString(), key);
        QCOMPARE(edited.at(0).at(1), expected);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.at(0).at(1), expected);
    }

    // An empty keys column means that the edit is made by a second click; otherwise the keys are
    // typed after the first one.
    void editByMouse_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("element");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("number") << QStringLiteral("freq") << 0 << QStringLiteral("7\n")
                                << QVariant(7.0);
        QTest::newRow("text") << QStringLiteral("name") << 0 << QStringLiteral("q\n")
                              << QVariant(QStringLiteral("q"));
        QTest::newRow("radio row") << QStringLiteral("range") << 2 << QString() << QVariant(2);
        QTest::newRow("tool row") << QStringLiteral("filter") << 1 << QString() << QVariant(1);
        QTest::newRow("check box") << QStringLiteral("output") << 0 << QString() << QVariant(true);
    }
    // Takes the same route as a user with a mouse: click the element, then click again or type.
    void editByMouse()
    {
        QFETCH(QString, key);
        QFETCH(int, element);
        QFETCH(QString, keys);
        QFETCH(QVariant, expected);
        FormPanel* panel = m_window->panel;
        QSignalSpy edited(panel, &FormPanel::valueEdited);
        // For rows with several buttons the element number picks one button's rectangle; single
        // fields use element 0.
        const QRect r = panel->fieldRect(key, element);
        QVERIFY(!r.isEmpty());
        // The first click makes the field live, the second reaches its widget.
        clickAt(panel, r.center());
        QCOMPARE(panel->activeKey(), key);
        if (keys.isEmpty())
            clickAt(panel, r.center());
        else
            type(keys);
        QCOMPARE(panel->value(key), expected);
        // One edit although there may be two clicks, so the activating click must not change the
        // value. For the check box a toggle on both clicks would also end at false instead of
        // true.
        QCOMPARE(edited.size(), 1);
    }

    // A press is reported through buttonClicked with the index of the button as its second
    // argument, and never as an edit, since the row has no value.
    void buttonsReportThePress()
    {
        FormPanel* panel = m_window->panel;
        QSignalSpy clicked(panel, &FormPanel::buttonClicked);
        QSignalSpy edited(panel, &FormPanel::valueEdited);
        QVERIFY(panel->activate(QStringLiteral("actions")));
        type(QStringLiteral(" "));
        const QRect second = panel->fieldRect(QStringLiteral("actions"), 1);
        clickAt(panel, second.center());
        clickAt(panel, second.center());
        // One report comes from Space on the first button and one from the pair of clicks on the
        // second, hence the indexes 0 and then 1.
        QCOMPARE(clicked.size(), 2);
        QCOMPARE(clicked.at(0).at(1).toInt(), 0);
        QCOMPARE(clicked.at(1).at(1).toInt(), 1);
        QCOMPARE(edited.size(), 0);
    }

    void captionClickActivatesField()
    {
        FormPanel* panel = m_window->panel;
        const QRect field = panel->fieldRect(QStringLiteral("count"));
        // Twenty pixels left of the field's edge at the field's own height, which falls on the
        // caption of the same row.
        clickAt(panel, QPoint(field.left() - 20, field.center().y()));
        QCOMPARE(panel->activeKey(), QStringLiteral("count"));
    }

    // The message column holds a part of the refusal text. Limits appear in the field's own form:
    // freq with three decimals and its unit, count as a bare integer.
    void rangeRefusal_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("message");
        QTest::newRow("number above") << QStringLiteral("freq") << QStringLiteral("5000000\n")
                                      << QStringLiteral("above the maximum 1000000.000 Hz");
        QTest::newRow("integer above") << QStringLiteral("count") << QStringLiteral("500\n")
                                       << QStringLiteral("above the maximum 100");
        QTest::newRow("number below") << QStringLiteral("freq") << QStringLiteral("0.5\n")
                                      << QStringLiteral("below the minimum 1.000 Hz");
        // The digit 5 is a possible start of a number from 10 to 99, so QIntValidator lets it be
        // typed; it is only at Return that the entry is not acceptable.
        QTest::newRow("text validator")
            << QStringLiteral("code") << QStringLiteral("5\n") << QStringLiteral("not accepted");
    }
    void rangeRefusal()
    {
        QFETCH(QString, key);
        QFETCH(QString, keys);
        QFETCH(QString, message);
        FormPanel* panel = m_window->panel;
        // Taken before the entry so that the refusal can be shown to leave the value alone.
        const QVariant before = panel->value(key);
        QSignalSpy edited(panel, &FormPanel::valueEdited);
        QSignalSpy refused(panel, &FormPanel::inputRefused);
        QVERIFY(panel->activate(key));
        type(keys);
        QCOMPARE(panel->value(key), before);
        QCOMPARE(edited.size(), 0);
        // A refused entry is announced once through inputRefused, with the reason as its second
        // argument, and gives no valueEdited.
        QCOMPARE(refused.size(), 1);
        QVERIFY2(refused.at(0).at(1).toString().contains(message),
            qPrintable(refused.at(0).at(1).toString()));
        // The field shows the old value again.
        auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        // The cast gives null for any other widget, so this also checks that the focus stays in
        // the field after a refusal.
        QVERIFY(edit);
        // A number is formatted with freq's three decimals, giving 1000.000, because toString()
        // would give 1000. The text is trimmed first so that padding does not count, and the unit
        // is not part of the edit's text.
        QCOMPARE(edit->text().trimmed(),
            before.typeId() == QMetaType::Double ? QString::number(before.toDouble(), 'f', 3)
                                                 : before.toString());
    }

    // Values handed in by the host in various types. Every accepted one differs from the start
    // value, as hostSetValue() expects a change signal for it.
    void hostSetValue_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("number in range") << QStringLiteral("freq") << QVariant(2.5) << true;
        QTest::newRow("number as text")
            << QStringLiteral("freq") << QVariant(QStringLiteral("3")) << true;
        QTest::newRow("number below") << QStringLiteral("freq") << QVariant(0.5) << false;
        QTest::newRow("number not finite") << QStringLiteral("freq") << QVariant(qInf()) << false;
        // Text converts only if all of it is a number; a leading 1 is not enough.
        QTest::newRow("number unreadable")
            << QStringLiteral("freq") << QVariant(QStringLiteral("1x")) << false;
        // A bool would convert to 1, which is inside the range of 1 to 1e6, so the refusal rests
        // on the type and not on the limits.
        QTest::newRow("number of a bool") << QStringLiteral("freq") << QVariant(true) << false;
        QTest::newRow("integer below") << QStringLiteral("count") << QVariant(-1) << false;
        QTest::newRow("text too long")
            << QStringLiteral("name") << QVariant(QStringLiteral("123456789")) << false;
        QTest::newRow("text outside code set")
            << QStringLiteral("name") << QVariant(QStringLiteral("\u20ac")) << false;
        // Five characters, within the limit of 8, with two letters beyond ASCII that the code set
        // holds.
        QTest::newRow("text German")
            << QStringLiteral("name") << QVariant(QStringLiteral("Gr\u00fc\u00dfe")) << true;
        QTest::newRow("choice by text")
            << QStringLiteral("wave") << QVariant(QStringLiteral("Square")) << true;
        QTest::newRow("choice unknown")
            << QStringLiteral("wave") << QVariant(QStringLiteral("Noise")) << false;
        // The row has three entries, so the valid indexes are 0 to 2 and 3 is the first one past
        // the end.
        QTest::newRow("choice index past") << QStringLiteral("range") << QVariant(3) << false;
        QTest::newRow("check from text")
            << QStringLiteral("output") << QVariant(QStringLiteral("maybe")) << false;
        // Of the numbers only 0 and 1 could stand for a switch position; 2 is not rounded to true.
        QTest::newRow("switch of 2") << QStringLiteral("coupling") << QVariant(2) << false;
        QTest::newRow("buttons") << QStringLiteral("actions") << QVariant(1) << false;
        QTest::newRow("read only")
            << QStringLiteral("status") << QVariant(QStringLiteral("5 \u03a9")) << true;
        QTest::newRow("read only outside")
            << QStringLiteral("status") << QVariant(QStringLiteral("\u20ac")) << false;
        // value() is asked for this key as well, before and after, and has to give the same answer
        // both times.
        QTest::newRow("unknown key") << QStringLiteral("nothing") << QVariant(1) << false;
    }
    // The host's route differs from the user's: the outcome is the return value and errorString(),
    // never valueEdited or inputRefused. A host can thus set values from its own slots without
    // taking them for user input.
    void hostSetValue()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        QFETCH(bool, accepted);
        FormPanel* panel = m_window->panel;
        const QVariant before = panel->value(key);
        QSignalSpy edited(panel, &FormPanel::valueEdited);
        QSignalSpy changed(panel, &FormPanel::valueChanged);
        QSignalSpy refused(panel, &FormPanel::inputRefused);
        QCOMPARE(panel->setValue(key, value), accepted);
        QCOMPARE(edited.size(), 0);
        QCOMPARE(refused.size(), 0);
        QCOMPARE(changed.size(), accepted ? 1 : 0);
        // Compared with what the panel now holds and not with what was passed in, because input
        // may be converted: Square goes in as text for a choice whose value is an index.
        if (accepted)
            QCOMPARE(changed.at(0).at(1), panel->value(key));
        else {
            QCOMPARE(panel->value(key), before);
            QVERIFY(!panel->errorString().isEmpty());
        }
    }

    // Uses the same edits as editByKeys(), each of which would succeed if the host did not refuse
    // it.
    void hostRefusal_data() { editTable(); }
    void hostRefusal()
    {
        QFETCH(QString, key);
        QFETCH(QString, keys);
        FormPanel* panel = m_window->panel;
        const QVariant before = panel->value(key);
        QStringList asked;
        // Returning false refuses the edit, and the text left in message becomes the reason in
        // inputRefused. The function refers to the local list, so no edit may be made on this
        // panel once the test has returned.
        panel->setEditCheck([&](const QString& k, QVariant&, QString& message) {
            asked.append(k);
            message = QStringLiteral("not now");
            return false;
        });
        QSignalSpy edited(panel, &FormPanel::valueEdited);
        QSignalSpy refused(panel, &FormPanel::inputRefused);
        QVERIFY(panel->activate(key));
        type(keys);
        // The host is asked once per finished edit, not once per key: typing 250 and Return gives
        // one question about freq.
        QCOMPARE(asked, QStringList {key});
        QCOMPARE(panel->value(key), before);
        QCOMPARE(edited.size(), 0);
        QCOMPARE(refused.size(), 1);
        QCOMPARE(refused.at(0).at(1).toString(), QStringLiteral("not now"));
        // The host's own changes are not asked.
        QFETCH(QVariant, expected);
        // setValue() goes past the edit check, so the value the check has just refused is taken
        // and the list of questions stays at one.
        QVERIFY(panel->setValue(key, expected));
        QCOMPARE(asked.size(), 1);
    }

    // The edit check gets the value by reference and may replace it while still accepting the
    // edit.
    void hostCorrection()
    {
        FormPanel* panel = m_window->panel;
        panel->setEditCheck([](const QString&, QVariant& value, QString&) {
            // The entry of 900 becomes min(900, 500) = 500, and this is what must be stored,
            // reported and shown.
            value = qMin(value.toDouble(), 500.0);
            return true;
        });
        QSignalSpy edited(panel, &FormPanel::valueEdited);
        QVERIFY(panel->activate(QStringLiteral("freq")));
        type(QStringLiteral("900\n"));
        QCOMPARE(panel->value(QStringLiteral("freq")), QVariant(500.0));
        QCOMPARE(edited.size(), 1);
        QCOMPARE(edited.at(0).at(1), QVariant(500.0));
        auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(edit);
        // The field has to be rewritten after the check; otherwise it would go on showing the 900
        // that was typed.
        QCOMPARE(edit->text().trimmed(), QStringLiteral("500.000"));
    }

    // Each row gives a value, its decimals and format, and the exact text expected in the field.
    void numbersShownWithTheirDecimals_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<char>("format");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole") << 1000.0 << 3 << 'f' << QStringLiteral("1000.000");
        QTest::newRow("negative") << -99.75 << 3 << 'f' << QStringLiteral("-99.750");
        // 0.125 is exact in binary and so a true tie between 0.12 and 0.13. Ties go away from zero
        // here; rounding half to even would give 0.12. The next row is the same case, 2.5 giving
        // 3.
        QTest::newRow("rounded") << 0.125 << 2 << 'f' << QStringLiteral("0.13");
        QTest::newRow("no decimals") << 2.5 << 0 << 'f' << QStringLiteral("3");
        QTest::newRow("small") << 0.0000002 << 7 << 'f' << QStringLiteral("0.0000002");
        QTest::newRow("twelve digits")
            << 123456789.123 << 3 << 'f' << QStringLiteral("123456789.123");
        // The sum is stored as about 0.30000000000000004; at 15 decimals the stray last digit must
        // round away.
        QTest::newRow("sum of tenths")
            << 0.1 + 0.2 << 15 << 'f' << QStringLiteral("0.300000000000000");
        QTest::newRow("more digits than a double holds")
            << 1e14 << 1 << 'f' << QStringLiteral("100000000000000.0");
        // 1e20 is larger than a 64-bit integer can hold, about 1.8e19 unsigned, so formatting
        // cannot scale the value through one.
        QTest::newRow("beyond rounding")
            << 1e20 << 0 << 'f' << QStringLiteral("100000000000000000000");
        // The value rounds to zero at three decimals, and the minus sign has to go with the digits
        // that carried it.
        QTest::newRow("negative zero") << -0.0004 << 3 << 'f' << QStringLiteral("0.000");
        // With the exponent format the decimals count those of the mantissa: 1234.5 is 1.2345e3,
        // shown as 1.23e+03.
        QTest::newRow("exponent") << 1234.5 << 2 << 'e' << QStringLiteral("1.23e+03");
    }

    void numbersShownWithTheirDecimals()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(char, format);
        QFETCH(QString, shown);
        FormPanel* panel = m_window->panel;
        FieldDeclaration decl;
        decl.key = QStringLiteral("shown");
        decl.caption = QStringLiteral("Shown");
        // The limits lie far beyond every value in the table, even 1e20, so that no declaration is
        // refused for its range.
        decl.minimum = -1e30;
        decl.maximum = 1e30;
        decl.decimals = decimals;
        decl.format = format;
        decl.value = value;
        QVERIFY2(panel->addField(decl), qPrintable(panel->errorString()));
        // The row was added to a panel already on screen, below all the others, and has to become
        // live like those declared before it was shown.
        QVERIFY(panel->activate(QStringLiteral("shown")));
        auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(edit);
        QCOMPARE(edit->text().trimmed(), shown);
    }

    void remoteRefusal_data() { editTable(); }
    // Input made at the panel is refused while the remote flag is on, by key and by mouse, yet
    // setValue() still works.
    void remoteRefusal()
    {
        QFETCH(QString, key);
        QFETCH(QString, keys);
        FormPanel* panel = m_window->panel;
        const QVariant before = panel->value(key);
        QSignalSpy edited(panel, &FormPanel::valueEdited);
        // Activated before the flag is set, so that the refusal is tried on a field that is
        // already live.
        QVERIFY(panel->activate(key));
        MessageService::setInRemote(true);
        int messages = 0;
        // Counts the messages raised in place of a message box.
        setMessageBoxHandler([&](const char*) { ++messages; });
        type(keys);
        // A click on the field is refused too.
        const QRect r = panel->fieldRect(key);
        // Clicked twice because one click may do no more than activate the field; the second is
        // the one that could change it.
        clickAt(panel, r.center());
        clickAt(panel, r.center());
        QCOMPARE(panel->value(key), before);
        QCOMPARE(edited.size(), 0);
        // Only more than zero is asked, because the number of refused attempts depends on the row:
        // four keys for freq, one Space for the check box.
        QVERIFY(messages > 0);
        // Takes the handler off, since it refers to the counter on this function's stack.
        setMessageBoxHandler(nullptr);
        // The host still sets values.
        QSignalSpy changed(panel, &FormPanel::valueChanged);
        QFETCH(QVariant, expected);
        // The remote flag is still on at this point, which is what makes this a check of the
        // host's route.
        QVERIFY(panel->setValue(key, expected));
        QCOMPARE(panel->value(key), expected);
        QCOMPARE(changed.size(), 1);
    }

    // No entry ends in a Return, so each is still pending when Escape comes, and no edit has been
    // reported.
    void escapeRestores_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("editsBeforeEscape");
        QTest::newRow("number typed") << QStringLiteral("freq") << QStringLiteral("77") << 0;
        QTest::newRow("integer typed") << QStringLiteral("count") << QStringLiteral("9") << 0;
        QTest::newRow("text typed") << QStringLiteral("name") << QStringLiteral("zz") << 0;
    }
    void escapeRestores()
    {
        QFETCH(QString, key);
        QFETCH(QString, keys);
        QFETCH(int, editsBeforeEscape);
        FormPanel* panel = m_window->panel;
        const QVariant before = panel->value(key);
        QSignalSpy edited(panel, &FormPanel::valueEdited);
        QVERIFY(panel->activate(key));
        type(keys);
        QCOMPARE(edited.size(), editsBeforeEscape);
        // Escape drops the pending text; the value was never touched, so it must equal the one
        // from before.
        type(QStringLiteral("\x1b"));
        QCOMPARE(panel->value(key), before);
        auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(edit);
        // This works only because the typed characters do not occur in the old texts: 77 is not in
        // 1000.000, 9 not in 5, zz not in abc.
        QVERIFY(!edit->text().contains(keys));
    }

    // A digit step takes effect at once, unlike typed text, so Escape has a real change to take
    // back.
    void escapeUndoesDigitSteps()
    {
        FormPanel* panel = m_window->panel;
        QSignalSpy edited(panel, &FormPanel::valueEdited);
        QVERIFY(panel->activate(QStringLiteral("freq")));
        type(QStringLiteral("^")); // mode 3: digit steps
        auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(edit);
        // Puts the cursor just behind the first digit, so Up raises the thousands and 1000 becomes
        // 2000.
        edit->setCursorPosition(1);
        QTest::keyClick(edit, Qt::Key_Up);
        QCOMPARE(panel->value(QStringLiteral("freq")), QVariant(2000.0));
        QCOMPARE(edited.size(), 1);
        type(QStringLiteral("\x1b"));
        QCOMPARE(panel->value(QStringLiteral("freq")), QVariant(1000.0));
        // The return to 1000 is an edit of its own: the host heard of 2000 and must hear that it
        // no longer holds.
        QCOMPARE(edited.size(), 2);
    }

    // Walks freq through its three edit modes, from 2 to 3 to 1 and back to 2, then takes the mode
    // keys away.
    void modeCycling()
    {
        FormPanel* panel = m_window->panel;
        QVERIFY(panel->activate(QStringLiteral("freq")));
        // The pointer is kept for the whole test, and the later keys go to this widget directly
        // instead of through type().
        QWidget* edit = QApplication::focusWidget();
        QVERIFY(edit);
        // Every activation starts with the value selected (mode 2).
        QVERIFY(qobject_cast<QLineEdit*>(edit)->hasSelectedText());
        type(QStringLiteral("^"));
        // Digit mode: Up steps a digit instead of moving on.
        QTest::keyClick(edit, Qt::Key_Up);
        QCOMPARE(panel->activeKey(), QStringLiteral("freq"));
        // Only a change is asked for, because the cursor has not been placed and so the digit
        // stepped is not fixed.
        QVERIFY(panel->value(QStringLiteral("freq")) != QVariant(1000.0));
        QTest::keyClick(edit, Qt::Key_M, Qt::ControlModifier); // mode 1
        QTest::keyClick(edit, Qt::Key_M, Qt::ControlModifier); // mode 2
        QVERIFY(qobject_cast<QLineEdit*>(edit)->hasSelectedText());
        // An empty list leaves no key that cycles the modes, so the F2 below must have no effect.
        panel->setModeCycleKeys({});
        QTest::keyClick(edit, Qt::Key_F2);
        QTest::keyClick(edit, Qt::Key_Up); // still mode 2: Up moves on
        // Had F2 still led to digit mode, Up would have stepped a digit and left freq active.
        QVERIFY(panel->activeKey() != QStringLiteral("freq"));
    }

    void oneTabStopPerParameter()
    {
        FormPanel* panel = m_window->panel;
        QVERIFY(panel->activate(QStringLiteral("freq")));
        QStringList visited {panel->activeKey()};
        // Ten Tabs after the start give eleven entries. The last Tab leaves actions active, and
        // the read-only status row does not appear among the stops.
        for (int i = 0; i < 10; ++i) {
            type(QStringLiteral("\t"));
            visited.append(panel->activeKey());
        }
        QCOMPARE(visited,
            QStringList({QStringLiteral("freq"), QStringLiteral("count"), QStringLiteral("name"),
                QStringLiteral("code"), QStringLiteral("wave"), QStringLiteral("range"),
                QStringLiteral("filter"), QStringLiteral("output"), QStringLiteral("coupling"),
                QStringLiteral("actions"), QStringLiteral("actions")}));
    }

    // The which column selects a case of the switch in declarationsRefused(); the message is a
    // part of the expected errorString(), naming the member at fault.
    void declarationsRefused_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("message");
        QTest::newRow("taken key") << 0 << QStringLiteral("freq: key: \"freq\" is taken");
        QTest::newRow("caption outside code set") << 1 << QStringLiteral("caption");
        QTest::newRow("empty choices") << 2 << QStringLiteral("choices: is empty");
        QTest::newRow("minimum above maximum") << 3 << QStringLiteral("minimum");
        QTest::newRow("value out of range") << 4 << QStringLiteral("value");
        QTest::newRow("choice entry outside code set") << 5 << QStringLiteral("choices[1]");
        QTest::newRow("two choices on a line") << 6 << QStringLiteral("one choice");
        QTest::newRow("empty key") << 7 << QStringLiteral("key: is empty");
    }
    void declarationsRefused()
    {
        QFETCH(int, which);
        QFETCH(QString, message);
        FormPanel* panel = m_window->panel;
        const QStringList before = panel->keys();
        // Used by case 6 alone: a second choice asking to share the line of the one before it.
        FieldDeclaration same;
        same.key = QStringLiteral("second");
        same.kind = Kind::Choice;
        same.choices = {QStringLiteral("a")};
        same.sameLine = true;
        // Starts as true, so a row whose number has no case fails at the check below instead of
        // passing unnoticed.
        bool ok = true;
        switch (which) {
        case 0:
            ok = panel->addNumber(QStringLiteral("freq"), QString(), 0, 0, 1);
            break;
        case 1:
            ok = panel->addCheck(QStringLiteral("k"), QStringLiteral("Price \u20ac"));
            break;
        case 2:
            ok = panel->addChoice(QStringLiteral("k"), QStringLiteral("K"), {});
            break;
        case 3:
            ok = panel->addNumber(QStringLiteral("k"), QStringLiteral("K"), 0, 5, 1);
            break;
        case 4:
            ok = panel->addInteger(QStringLiteral("k"), QStringLiteral("K"), 50, 0, 10);
            break;
        case 5:
            // The message must give the index of the bad entry, 1. The same character is accepted
            // in a read-only value and in a unit, so the set allowed for choice entries is
            // narrower.
            ok = panel->addChoice(QStringLiteral("k"), QStringLiteral("K"),
                {QStringLiteral("a"), QStringLiteral("\u03a9")});
            break;
        case 6:
            // This first choice is valid and has to be taken, or there would be no line for the
            // second one to share.
            QVERIFY(panel->addChoice(QStringLiteral("first"), QStringLiteral("F"),
                {QStringLiteral("x"), QStringLiteral("y")}));
            ok = panel->addField(same);
            break;
        case 7:
            ok = panel->addText(QString(), QStringLiteral("K"));
            break;
        }
        QVERIFY(!ok);
        QVERIFY2(panel->errorString().contains(message), qPrintable(panel->errorString()));
        QVERIFY(!panel->contains(QStringLiteral("k")));
        QVERIFY(!panel->contains(QStringLiteral("second")));
        // One key more than before is allowed for the row named first in case 6; the other cases
        // add nothing.
        QVERIFY(panel->keys().size() <= before.size() + 1);
    }

    // Key lengths on both sides of 255 and key texts on both sides of Latin-1, including a very
    // long one whose only wide character is the last.
    void keysOfAnyForm_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("ascii") << QStringLiteral("sweep");
        QTest::newRow("latin-1") << QStringLiteral("D\u00e4mpfung");
        QTest::newRow("not latin-1")
            << QStringLiteral("\u0447\u0430\u0441\u0442\u043e\u0442\u0430");
        QTest::newRow("long latin-1") << QString(254, QLatin1Char('k'));
        QTest::newRow("longer than a byte counts") << QString(255, QLatin1Char('k'));
        QTest::newRow("very long") << QString(5000, QLatin1Char('x')) + QStringLiteral("\u03a9");
    }
    void keysOfAnyForm()
    {
        // A key of any form finds its field and is not confused with keys that share its
        // beginning or differ only in the characters' width.
        QFETCH(QString, key);
        FormPanel* panel = m_window->panel;
        // The key without its last character, for example swee for sweep. It is declared first, so
        // a lookup that stopped at a shared beginning would find the wrong field.
        const QString prefix = key.left(key.size() - 1);
        QVERIFY(panel->addNumber(prefix, QStringLiteral("P"), 1, 0, 10));
        QVERIFY2(
            panel->addNumber(key, QStringLiteral("K"), 2, 0, 10), qPrintable(panel->errorString()));
        // The value 3 offered here must not reach the field, whose own value was declared as 2.
        QVERIFY(!panel->addNumber(key, QStringLiteral("again"), 3, 0, 10));
        QVERIFY(panel->setValue(key, 5));
        QCOMPARE(panel->value(key), QVariant(5.0));
        QCOMPARE(panel->value(prefix), QVariant(1.0));
        // keys() keeps the order of declaration, so the two new keys stand last.
        QCOMPARE(panel->keys().mid(panel->keys().size() - 2), QStringList({prefix, key}));
        QVERIFY(!panel->contains(key + QLatin1Char('!')));
        QString wider = key;
        // Adds 0x100 to the last character, which keeps its low byte: p, 0x70, becomes 0x170. A
        // comparison of low bytes alone would take this for the declared key.
        wider.back() = QChar(char16_t(key.back().unicode() + 0x100));
        QVERIFY(!panel->contains(wider));
    }

    void manyKeysOfMixedForms()
    {
        // Enough keys for the index to grow several times, Latin-1 and wider ones mixed.
        FormPanel* panel = m_window->panel;
        const auto keyOf = [](int i) {
            // Even numbers give Latin-1 keys such as k0, odd ones a Cyrillic letter as in the key
            // for 1, so both forms are added in turn.
            return (i % 2 ? QStringLiteral("\u0447") : QStringLiteral("k")) + QString::number(i);
        };
        for (int i = 0; i < 600; ++i)
            QVERIFY(panel->addInteger(keyOf(i), QString(), i, 0, 1000));
        for (int i = 0; i < 600; ++i) {
            QCOMPARE(panel->value(keyOf(i)), QVariant(i));
            // Declaring a key again must fail, which shows that the index finds it for a new
            // declaration as well as for a lookup.
            QVERIFY(!panel->addInteger(keyOf(i), QString(), 0, 0, 1000));
        }
        // The key for 600 was never declared, though it looks just like its neighbours.
        QVERIFY(!panel->contains(keyOf(600)));
        QCOMPARE(panel->keys().constLast(), keyOf(599));
    }

    void keysThatDifferInOneDigit_data()
    {
        // %1 is a row number, %2 the digit that tells the neighbours apart.
        QTest::addColumn<QString>("pattern");
        QTest::newRow("digit last") << QStringLiteral("n%1%2");
        QTest::newRow("digit inside") << QStringLiteral("ch%1%2.gain");
        QTest::newRow("digit first") << QStringLiteral("%2x%1");
        QTest::newRow("not latin-1") << QStringLiteral("\u0447%1%2");
        QTest::newRow("only digits") << QStringLiteral("%1%2");
    }
    void keysThatDifferInOneDigit()
    {
        // Generated keys that differ only in one digit, many of them and declared without room
        // reserved, each find their own field; a key with a letter in the digit's place is none
        // of them.
        QFETCH(QString, pattern);
        FormPanel* panel = m_window->panel;
        const auto keyOf = [&pattern](int row, QChar digit) {
            // Giving arg() both texts at once fills the two places in one pass, so digits already
            // put in cannot be read as part of a place marker. Row 12 and digit 3 give n123 from
            // the first pattern.
            return pattern.arg(QString::number(row), QString(digit));
        };
        // Makes 99 times 10, or 990, keys. The value is 10 * row + digit, unique to each key and
        // at most 999, inside the limit of 1000.
        for (int row = 1; row < 100; ++row)
            for (char16_t d = u'0'; d <= u'9'; ++d)
                QVERIFY2(
                    panel->addInteger(keyOf(row, d), QString(), 10 * row + (d - u'0'), 0, 1000),
                    qPrintable(keyOf(row, d)));
        for (int row = 1; row < 100; ++row) {
            for (char16_t d = u'0'; d <= u'9'; ++d) {
                QCOMPARE(panel->value(keyOf(row, d)), QVariant(10 * row + (d - u'0')));
                QVERIFY(!panel->addInteger(keyOf(row, d), QString(), 0, 0, 1000));
            }
            // The letter stands exactly where the digit was, as in n12a beside n120 to n129.
            QVERIFY(!panel->contains(keyOf(row, u'a')));
        }
    }

    // The form column is the encoding of the views: 0 for Latin-1, 1 for UTF-8, 2 for UTF-16. Rows
    // with form 0 may use only Latin-1 characters, since toLatin1() would lose others.
    void viewDeclarations_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("latin-1") << 0 << QStringLiteral("D\u00e4mpfung")
                                 << QStringLiteral("Gr\u00f6\u00dfe") << true;
        QTest::newRow("utf-8 ascii")
            << 1 << QStringLiteral("sweep") << QStringLiteral("Sweep") << true;
        QTest::newRow("utf-8 latin-1")
            << 1 << QStringLiteral("D\u00e4mpfung") << QStringLiteral("Gr\u00f6\u00dfe") << true;
        QTest::newRow("utf-8 not latin-1") << 1 << QStringLiteral("\u0447\u0430\u0441")
                                           << QStringLiteral("Widerstand \u0394R") << true;
        QTest::newRow("utf-16") << 2 << QStringLiteral("\u0447\u0430\u0441")
                                << QStringLiteral("Frequency") << true;
        QTest::newRow("long key") << 0 << QString(300, QLatin1Char('k')) << QString() << true;
        QTest::newRow("caption outside code set")
            << 1 << QStringLiteral("price") << QStringLiteral("Price \u20ac") << false;
        QTest::newRow("empty key") << 0 << QString() << QStringLiteral("K") << false;
        QTest::newRow("taken key") << 2 << QStringLiteral("freq") << QStringLiteral("F") << false;
    }
    void viewDeclarations()
    {
        // Keys and captions given as views of any encoding declare the same field as the
        // QString declaration; the template's own key and caption play no part.
        QFETCH(int, form);
        QFETCH(QString, key);
        QFETCH(QString, caption);
        QFETCH(bool, accepted);
        FormPanel* panel = m_window->panel;
        const QStringList before = panel->keys();
        FieldDeclaration like;
        like.key = QStringLiteral("ignored");
        // This caption holds a character that captions are refused for, so an accepted row shows
        // that the template's caption is not even checked.
        like.caption = QStringLiteral("Ignored \u20ac");
        like.kind = Kind::Integer;
        like.minimum = 0;
        like.maximum = 100;
        like.value = 7;
        // The views own no text, so the encoded bytes are kept in named variables that live until
        // the declaration is done.
        const QByteArray latin1Key = key.toLatin1();
        const QByteArray latin1Caption = caption.toLatin1();
        const QByteArray utf8Key = key.toUtf8();
        const QByteArray utf8Caption = caption.toUtf8();
        bool ok = false;
        switch (form) {
        case 0:
            ok = panel->addField(
                QLatin1StringView(latin1Key), QLatin1StringView(latin1Caption), like);
            break;
        case 1:
            ok = panel->addField(QUtf8StringView(utf8Key), QUtf8StringView(utf8Caption), like);
            break;
        case 2:
            ok = panel->addField(QStringView(key), QStringView(caption), like);
            break;
        }
        QCOMPARE(ok, accepted);
        QVERIFY(!panel->contains(QStringLiteral("ignored")));
        if (!accepted) {
            // A refused declaration leaves the list of keys exactly as it was.
            QCOMPARE(panel->keys(), before);
            QVERIFY(!panel->errorString().isEmpty());
            return;
        }
        QCOMPARE(panel->value(key), QVariant(7));
        QCOMPARE(panel->keys().constLast(), key);
        // The key given as a view must be found again as a QString, whatever the encoding it was
        // declared in, so a second declaration of it is refused.
        QVERIFY(!panel->addInteger(key, QString(), 1, 0, 100));
        QVERIFY(panel->setValue(key, 9));
        QCOMPARE(panel->value(key), QVariant(9));
    }

    void reserveKeepsEveryKey()
    {
        // Room reserved before, after and beyond the fields declared changes nothing they do.
        FormPanel* panel = m_window->panel;
        const int declared = int(panel->keys().size());
        // Neither a negative number nor the largest int may do harm; reserve() has no result to
        // check, so the proof is that everything below still works.
        panel->reserve(-5);
        panel->reserve(std::numeric_limits<int>::max());
        // Room for 100 more, while 700 follow, so the fields also outgrow what was reserved.
        panel->reserve(declared + 100);
        FieldDeclaration like;
        like.kind = Kind::Integer;
        like.minimum = 0;
        like.maximum = 1000;
        for (int i = 0; i < 700; ++i) {
            const QByteArray key = "r" + QByteArray::number(i);
            like.value = i;
            // The key's bytes are gone at the end of this round of the loop, so the lookups
            // further down succeed only if the panel has kept its own copy.
            QVERIFY(panel->addField(QLatin1StringView(key), QLatin1StringView(), like));
            if (i == 300)
                panel->reserve(declared + 2000);
        }
        for (int i = 0; i < 700; ++i)
            QCOMPARE(panel->value(QStringLiteral("r%1").arg(i)), QVariant(i));
        // A field declared before any of the reserving must still be there.
        QCOMPARE(panel->value(QStringLiteral("freq")).isValid(), true);
        QCOMPARE(int(panel->keys().size()), declared + 700);
    }

    void unitSymbolsInCaptionsAndUnits()
    {
        FormPanel* panel = m_window->panel;
        // The caption has a capital delta and the unit a micro sign with an omega, all beyond the
        // plain letters.
        QVERIFY2(panel->addNumber(QStringLiteral("r"), QStringLiteral("Widerstand \u0394R"), 1, 0,
                     10, 1, QStringLiteral("\u00b5\u03a9")),
            qPrintable(panel->errorString()));
        QCOMPARE(panel->value(QStringLiteral("r")), QVariant(1.0));
    }

    void onlyChunksInViewStandOnTheCanvas()
    {
        // Given 3,000 rows, fifteen chunks, shown.
        QWidget window;
        // A child of the window but in no layout, so the panel and the window are each given their
        // size by hand.
        auto* panel = new FormPanel(&window);
        panel->resize(500, 400);
        panel->addSection(QStringLiteral("Many"));
        for (int i = 0; i < 3000; ++i)
            QVERIFY(panel->addInteger(
                QStringLiteral("n%1").arg(i), QStringLiteral("Value %1").arg(i), i, 0, 100000));
        window.resize(500, 400);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        // When it is scrolled through, a view at a time, down and back up.
        const int step = 350;
        const int end = panel->contentSize().height();
        QList<int> offsets;
        for (int y = 0; y < end; y += step)
            offsets.append(y);
        // Appends the offsets in reverse while reading only the first half: 0, 350, 700 becomes 0,
        // 350, 700, 700, 350, 0.
        for (int i = int(offsets.size()); i-- > 0;)
            offsets.append(offsets.at(i));
        for (int offset : std::as_const(offsets)) {
            panel->setScrollOffset(offset);
            // Then every row in view is shown and takes a click, and the widget holding the rows
            // has only the chunks in view among its children (hit-testing and painting look at
            // every one of them).
            QString shown;
            // Estimates the first row in view from the offset the panel really took. With rows of
            // 30 pixels, 350 gives 11, less 2 for the heading and a row cut off at the top; the
            // loop then tries up to twenty rows for one with a rectangle.
            const int first = qMax(0, panel->scrollOffset() / panel->metrics().rowHeight - 2);
            for (int i = first; i < qMin(3000, first + 20) && shown.isEmpty(); ++i) {
                if (!panel->fieldRect(QStringLiteral("n%1").arg(i)).isEmpty())
                    shown = QStringLiteral("n%1").arg(i);
            }
            QVERIFY2(!shown.isEmpty(), qPrintable(QStringLiteral("at %1").arg(offset)));
            const QPoint at = panel->fieldRect(shown).center();
            QWidget* chunk = panel->childAt(at);
            QVERIFY(chunk);
            const QWidget* viewport
                = panel->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
            // Climbs from the widget under the point until its grandparent is the viewport. The
            // nesting is viewport, widget holding the rows, chunk, so the loop ends at the chunk.
            while (chunk->parentWidget() && chunk->parentWidget()->parentWidget() != viewport)
                chunk = chunk->parentWidget();
            const QWidget* rows = chunk->parentWidget();
            QVERIFY(rows && rows != viewport);
            // Fifteen chunks exist in all; at most four may be attached at once, at every offset
            // on the way.
            QVERIFY(rows->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size() <= 4);
            clickAt(panel, at);
            QCOMPARE(panel->activeKey(), shown);
        }
    }

    void tallPanel()
    {
        // Far past 16-bit coordinates: 3,000 rows of some 30 pixels each.
        QWidget window;
        auto* panel = new FormPanel(&window);
        panel->resize(500, 400);
        panel->addSection(QStringLiteral("Many"));
        for (int i = 0; i < 3000; ++i)
            QVERIFY(panel->addInteger(
                QStringLiteral("n%1").arg(i), QStringLiteral("Value %1").arg(i), i, 0, 100000));
        window.resize(500, 400);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Above 65535 as well, so neither signed nor unsigned 16-bit positions could reach the
        // end.
        QVERIFY(panel->contentSize().height() > 70000);
        QVERIFY(panel->activate(QStringLiteral("n2999")));
        const QRect last = panel->fieldRect(QStringLiteral("n2999"));
        QVERIFY(!last.isEmpty());
        // activate() must have scrolled to the last row, to an offset that no longer fits in 16
        // signed bits.
        QVERIFY(panel->scrollOffset() > 32767);
        type(QStringLiteral("5\n"));
        QCOMPARE(panel->value(QStringLiteral("n2999")), QVariant(5));
        // Tab wraps from the last row to the first, scrolling back.
        type(QStringLiteral("\t"));
        QCOMPARE(panel->activeKey(), QStringLiteral("n0"));
        // Less than two rows from the top, which leaves space for the heading above the first row.
        QVERIFY(panel->scrollOffset() < 2 * panel->metrics().rowHeight);
        QVERIFY(!panel->fieldRect(QStringLiteral("n0")).isEmpty());
        // A click in the middle of the content reaches the row shown there.
        panel->setScrollOffset(panel->contentSize().height() / 2);
        QString shown;
        // Rows out of view have an empty rectangle, so the first one that has any is the topmost
        // field shown.
        for (int i = 0; i < 3000 && shown.isEmpty(); ++i) {
            if (!panel->fieldRect(QStringLiteral("n%1").arg(i)).isEmpty())
                shown = QStringLiteral("n%1").arg(i);
        }
        QVERIFY(!shown.isEmpty());
        clickAt(panel, panel->fieldRect(shown).center());
        QCOMPARE(panel->activeKey(), shown);
    }

    // away is the fraction of the scrollable height: 0 for the top, 1 for the bottom.
    void navigationAcrossChunks_data()
    {
        // Before the key, the view is scrolled away to the top, the middle or the bottom, so that
        // neither the row navigation starts from nor the one it reaches is in view.
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<double>("away");
        QTest::addColumn<QString>("expected");
        const int tab = Qt::Key_Tab;
        const int backtab = Qt::Key_Backtab;
        // A chunk holds 200 rows, so n199 and n200 lie on either side of a border, as do n399 and
        // n400.
        QTest::newRow("Tab into the next chunk") << "n199" << tab << 1.0 << "n200";
        QTest::newRow("Down into the next chunk") << "n399" << int(Qt::Key_Down) << 0.0 << "n400";
        QTest::newRow("Backtab into the one before") << "n200" << backtab << 1.0 << "n199";
        QTest::newRow("Up into the one before") << "n400" << int(Qt::Key_Up) << 0.0 << "n399";
        // n449 is the last row before a section that has a heading and no fields; navigation must
        // pass over it to c0 in the section after.
        QTest::newRow("Tab over a heading alone") << "n449" << tab << 0.0 << "c0";
        QTest::newRow("Backtab over a heading alone") << "c0" << backtab << 0.0 << "n449";
        QTest::newRow("Tab round to the first") << "c9" << tab << 0.5 << "n0";
        QTest::newRow("Backtab round to the last") << "n0" << backtab << 0.5 << "c9";
        // An empty start means that the panel itself has the focus and no row is active, so Tab
        // begins at the first row and Backtab at the last.
        QTest::newRow("Tab from the canvas") << "" << tab << 0.5 << "n0";
        QTest::newRow("Backtab from the canvas") << "" << backtab << 0.5 << "c9";
    }
    void navigationAcrossChunks()
    {
        // Far more rows than a chunk holds, in a view of a few rows: the rows of a chunk are
        // made when it comes into view or next to the active row, and navigation must find
        // them wherever it goes.
        QFETCH(QString, start);
        QFETCH(int, key);
        QFETCH(double, away);
        QFETCH(QString, expected);
        // The shared window is dropped so that it does not compete for activation and focus with
        // the one made here.
        m_window.reset();
        QWidget window;
        auto* panel = new FormPanel(&window);
        QVERIFY(panel->addSection(QStringLiteral("Many")));
        for (int i = 0; i < 450; ++i)
            QVERIFY(panel->addInteger(QStringLiteral("n%1").arg(i), QString(), i, 0, 100000));
        QVERIFY(panel->addSection(QStringLiteral("Heading alone")));
        QVERIFY(panel->addSection(QStringLiteral("Few")));
        for (int i = 0; i < 10; ++i)
            QVERIFY(panel->addInteger(QStringLiteral("c%1").arg(i), QString(), i, 0, 100000));
        // Four rows high, so that scrolling away really takes both rows out of view.
        window.resize(400, 4 * panel->metrics().rowHeight);
        panel->resize(window.size());
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        if (start.isEmpty())
            panel->setFocus(Qt::TabFocusReason);
        else
            QVERIFY(panel->activate(start));
        // Scales the largest offset, content height less view height. The active row leaves the
        // view but must stay active.
        panel->setScrollOffset(int(away * (panel->contentSize().height() - panel->height())));
        // Confirms the starting condition: the row to be reached is not shown yet.
        QVERIFY(panel->fieldRect(expected).isEmpty());
        // The focus has to survive the scrolling, or the key would have no widget to go to.
        QWidget* target = QApplication::focusWidget();
        QVERIFY(target);
        // Backtab is sent with Shift held, as a keyboard sends it.
        QTest::keyClick(
            target, Qt::Key(key), key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(panel->activeKey(), expected);
        QVERIFY(!panel->fieldRect(expected).isEmpty());
        // The field reached is a live one that takes an entry.
        type(QStringLiteral("77\n"));
        // An entry of 77 differs from the start value of every row named in the table, so it shows
        // that the field took the keys.
        QCOMPARE(panel->value(expected), QVariant(77));
    }

    void valuesOfRowsNotYetShown()
    {
        // A value set before its row was ever shown is painted as one set while it is shown.
        m_window.reset();
        QWidget window;
        auto* panel = new FormPanel(&window);
        for (int i = 0; i < 1000; ++i)
            QVERIFY(panel->addNumber(QStringLiteral("n%1").arg(i), QStringLiteral("Value"), 1, 0,
                1e6, 2, QStringLiteral("V")));
        window.resize(400, 300);
        panel->resize(window.size());
        window.show();
        // Being exposed is enough here, since only painting is tested and no key is typed.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(panel->setValue(QStringLiteral("n700"), 512.25));
        QCOMPARE(panel->value(QStringLiteral("n700")), QVariant(512.25));
        QVERIFY(panel->fieldRect(QStringLiteral("n700")).isEmpty());
        // Row 700 of 1000 lies at about seven tenths of the content; taking off half the view's
        // height brings it to the middle.
        panel->setScrollOffset(panel->contentSize().height() * 7 / 10 - panel->height() / 2);
        QTRY_VERIFY(!panel->fieldRect(QStringLiteral("n700")).isEmpty());
        QVERIFY(!panel->fieldRect(QStringLiteral("n702")).isEmpty());
        // Set while its row is shown, to give the picture that n700 has to match.
        QVERIFY(panel->setValue(QStringLiteral("n701"), 512.25));
        const auto shown = [panel](const char* key) {
            return panel->grab(panel->fieldRect(QString::fromLatin1(key))).toImage();
        };
        QTRY_COMPARE(shown("n700"), shown("n701"));
        // n702 still has its start value and must look different, which rules out that all three
        // pictures are blank.
        QVERIFY(shown("n700") != shown("n702"));
    }

    void rowsUnmadeFarAwayComeBackWithTheirValues()
    {
        // Given 3,000 rows of every kind in turn, scrolled through and back, so that the rows
        // of the chunks far from the view were made and unmade again.
        m_window.reset();
        QWidget window;
        auto* panel = new FormPanel(&window);
        // The number of cases in the switch below; row i has the kind i % 9, so rows nine apart
        // are alike.
        constexpr int kinds = 9;
        const QStringList waves {
            QStringLiteral("Sine"), QStringLiteral("Square"), QStringLiteral("Ramp")};
        for (int i = 0; i < 3000; ++i) {
            const QString key = QStringLiteral("k%1").arg(i);
            bool ok = false;
            switch (i % kinds) {
            case 0:
                ok = panel->addNumber(key, QString(), 1, 0, 100, 2, QStringLiteral("V"));
                break;
            case 1:
                ok = panel->addInteger(key, QString(), 1, 0, 100);
                break;
            case 2:
                ok = panel->addText(key, QString(), QStringLiteral("a"));
                break;
            case 3:
                ok = panel->addChoice(key, QString(), waves);
                break;
            case 4:
                ok = panel->addChoice(key, QString(), waves, 0, ChoiceLook::Radio);
                break;
            case 5:
                ok = panel->addCheck(key, QString(), false, QStringLiteral("On"));
                break;
            case 6:
                ok = panel->addSwitch(key, QString(), QStringLiteral("Off"), QStringLiteral("On"));
                break;
            case 7:
                ok = panel->addReadOnly(key, QString(), QStringLiteral("r"), QStringLiteral("s"));
                break;
            default:
                ok = panel->addButtons(key, QString(), waves);
                break;
            }
            QVERIFY2(ok, qPrintable(panel->errorString()));
        }
        window.resize(400, 700);
        panel->resize(window.size());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const int end = panel->contentSize().height();
        // Steps of 600 in a view 700 high, so every chunk comes into view on the way down and
        // again on the way up.
        for (int y = 0; y < end; y += 600)
            panel->setScrollOffset(y);
        for (int y = end; y > 0; y -= 600)
            panel->setScrollOffset(y);
        panel->setScrollOffset(0);

        // When rows far out of view get new values, and then the same values are given to rows
        // of the same kinds while they are shown.
        const QVariantList values {QVariant(42.5), QVariant(17), QVariant(QStringLiteral("xyz")),
            QVariant(2), QVariant(1), QVariant(true), QVariant(true),
            QVariant(QStringLiteral("ro")), QVariant()};
        // 1503 is 167 * 9, so row 1503 is a number and row 1503 + j has kind j, matching the order
        // of the values above.
        const int away = 1503;
        // Stops one short because the ninth kind, the buttons, has no value to set.
        for (int j = 0; j < kinds - 1; ++j)
            QVERIFY(panel->setValue(QStringLiteral("k%1").arg(away + j), values.at(j)));
        // The average height of a row, rounded down; near enough to scroll to a row by its number.
        const int pitch = panel->contentSize().height() / 3000;
        panel->setScrollOffset(away * pitch - 50);
        // Row 1520 ends the second group of nine. Once it has a rectangle, both groups can be
        // compared on screen.
        QTRY_VERIFY(!panel->fieldRect(QStringLiteral("k%1").arg(away + 2 * kinds - 1)).isEmpty());
        for (int j = 0; j < kinds - 1; ++j)
            QVERIFY(panel->setValue(QStringLiteral("k%1").arg(away + kinds + j), values.at(j)));

        // Then the rows come back showing their values as the others do, and take input.
        const auto shown = [panel](int row) {
            return panel->grab(panel->fieldRect(QStringLiteral("k%1").arg(row))).toImage();
        };
        // Compares each row set while out of view with the row of the same kind set while shown.
        // The buttons are compared by picture alone.
        for (int j = 0; j < kinds; ++j) {
            const QString key = QStringLiteral("k%1").arg(away + j);
            if (j < kinds - 1)
                QCOMPARE(
                    panel->value(key), panel->value(QStringLiteral("k%1").arg(away + kinds + j)));
            QTRY_COMPARE(shown(away + j), shown(away + kinds + j));
        }
        QVERIFY(panel->activate(QStringLiteral("k%1").arg(away)));
        QCOMPARE(panel->activeKey(), QStringLiteral("k%1").arg(away));
    }

    void scrolledBeforeShown()
    {
        // A panel scrolled while hidden shows, once shown, only the rows of its offset then.
        m_window.reset();
        QWidget window;
        auto* panel = new FormPanel(&window);
        for (int i = 0; i < 1000; ++i)
            QVERIFY(panel->addInteger(QStringLiteral("n%1").arg(i), QString(), i, 0, 100000));
        window.resize(400, 300);
        panel->resize(window.size());
        // First the middle and then back to the top, all before the window is shown; rows prepared
        // for the middle must not be left lying over the first ones.
        for (const int offset : {panel->contentSize().height() / 2, 0})
            panel->setScrollOffset(offset);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const QRect first = panel->fieldRect(QStringLiteral("n0"));
        QVERIFY(!first.isEmpty());
        // The click has to land on n0 itself, which it would not if another row covered it.
        clickAt(panel, first.center());
        QCOMPARE(panel->activeKey(), QStringLiteral("n0"));
    }

    void fontChangeRelayouts()
    {
        FormPanel* panel = m_window->panel;
        const int before = panel->metrics().rowHeight;
        const QRect field = panel->fieldRect(QStringLiteral("freq"));
        QFont font = panel->font();
        font.setPointSizeF(font.pointSizeF() * 2);
        panel->setFont(font);
        // The new layout may come only once events are processed, so the condition is tried
        // repeatedly.
        QTRY_VERIFY(panel->metrics().rowHeight > before);
        const QRect bigger = panel->fieldRect(QStringLiteral("freq"));
        QVERIFY(bigger.height() > field.height());
        QVERIFY(bigger.width() > field.width());
    }

    void fixedMetrics()
    {
        FormPanel* panel = m_window->panel;
        // Starts from the current metrics and replaces four of them; the border keeps its value
        // and enters the sums below.
        Metrics m = panel->metrics();
        m.rowHeight = 30;
        m.captionWidth = 200;
        m.indent = 0;
        m.margin = 0;
        panel->setMetrics(m);
        // With indent and margin at 0 the field starts after the caption and the border: a border
        // of 1 would give a left edge of 201 and a height of 28.
        QTRY_COMPARE(panel->fieldRect(QStringLiteral("count")).left(), 200 + m.border);
        QCOMPARE(panel->fieldRect(QStringLiteral("count")).height(), 30 - 2 * m.border);
    }

    void deletedInASlot()
    {
        // A slot may delete the panel with deleteLater: the live widget that reported the edit
        // is still on the stack.
        FormPanel* panel = m_window->panel;
        // deleteLater() only posts the deletion, so the panel lives on until control is back in
        // the event loop and the key handling has finished.
        QObject::connect(panel, &FormPanel::valueEdited, panel, &QObject::deleteLater);
        QPointer<FormPanel> watch(panel);
        QVERIFY(panel->activate(QStringLiteral("output")));
        type(QStringLiteral(" "));
        // Runs the event loop until the deletion has happened and the QPointer has become null.
        // Window's own pointer must not be used after this.
        QTRY_VERIFY(!watch);
    }

private:
    // Set by init() and cleared by cleanup(); tests that need a window to themselves clear it
    // earlier.
    std::unique_ptr<Window> m_window;
};

// Provides main() with the QApplication that widgets need. The generated file is included after it
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(tst_FormPanel)
#include "tst_formpanel.moc"
