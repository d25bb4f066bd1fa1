// SPDX-License-Identifier: BSD-3-Clause
// What a settings editor adds to the panel, over every kind of field: disabled and hidden
// fields, ranges and choices changed at run time, defaults, undo and redo (refused under
// remote operation however they are asked for), presets, and unknown keys.
#include <tessel/formpanel.h>

#include <messageservice.h>

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTranslator>
#include <QtGui/QAction>
#include <QtGui/QUndoStack>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolTip>
#include <QtWidgets/QVBoxLayout>

#include <memory>

using namespace tesselforms;

namespace {

// A panel of three rows: a check box before, the field under test, a check box after.
class Window
{
public:
    // The field under test is copied into the middle row, or into the row of "before" when
    // sameLine is true. The check boxes on either side give Tab and Backtab somewhere to come from
    // and go to.
    explicit Window(const FieldDeclaration& middle, bool sameLine = false)
    {
        // The panel needs no delete: adding it to the layout makes it a child of widget, and
        // widget, held by value, destroys it along with the Window.
        panel = new FormPanel;
        auto* layout = new QVBoxLayout(&widget);
        layout->addWidget(panel);
        panel->addCheck(QStringLiteral("before"), QStringLiteral("Before"));
        // Works on a copy because the caller's declaration is const. The sameLine argument
        // replaces whatever the declaration itself said.
        FieldDeclaration decl = middle;
        decl.sameLine = sameLine;
        // The result is kept for the test to check. A QVERIFY here would only return from this
        // constructor, and the test would go on with a panel that lacks its field.
        ok = panel->addField(decl);
        panel->addCheck(QStringLiteral("after"), QStringLiteral("After"));
        widget.resize(600, 300);
        widget.show();
        // Keyboard tests need an active window, since QApplication::focusWidget() is null without
        // one. This only asks for it, so those tests still wait with qWaitForWindowActive before
        // they send keys.
        widget.activateWindow();
    }

    QWidget widget;
    FormPanel* panel;
    bool ok = false;
};

// Builds the declaration that the tests share, with the key "f". The numbers matter to the
// expectations below: Number and Integer start at 10 in a range of 0 to 100, Number shows one
// decimal, and Choice and Buttons have three entries, so 2 is the last index. The other kinds get
// only a key and a caption.
FieldDeclaration field(Kind kind)
{
    FieldDeclaration decl(kind);
    decl.setKey(QStringLiteral("f")).setCaption(QStringLiteral("Field"));
    switch (kind) {
    case Kind::Number:
        decl.setRange(0, 100).setDecimals(1).setValue(10.0).setUnit(QStringLiteral("V"));
        break;
    case Kind::Integer:
        decl.setRange(0, 100).setValue(10);
        break;
    case Kind::Choice:
    case Kind::Buttons:
        decl.setChoices({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        break;
    default:
        break;
    }
    return decl;
}

// Activates one field, presses a key in it and returns the key of the field that is active
// afterwards. A start field that cannot be activated gives a marker text that matches no field key
// used here, so the caller's QCOMPARE fails and shows why.
QString tabFrom(FormPanel* panel, const QString& key, Qt::Key key2 = Qt::Key_Tab)
{
    if (!panel->activate(key))
        return QStringLiteral("<not activated>");
    // The key press goes to the widget that holds the focus after activate(), as a real one would,
    // and not to the panel directly.
    QTest::keyClick(QApplication::focusWidget(), key2);
    return panel->activeKey();
}

// The status tips that reach a widget.
class StatusTips : public QObject
{
public:
    // Empty until the first status tip arrives; each later one replaces it.
    QString last;

protected:
    // Notes the tip and lets the event go on: the base class returns false, so the watched widget
    // still receives it. The cast is valid because Qt sends events of type StatusTip as
    // QStatusTipEvent.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::StatusTip)
            last = static_cast<QStatusTipEvent*>(event)->tip();
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// Lets a FieldDeclaration travel through a QVariant, which the data tables need for addColumn and
// QFETCH. The macro specialises a Qt template, so it has to stand at global scope, outside the
// unnamed namespace.
Q_DECLARE_METATYPE(FieldDeclaration)

class tst_FormState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this after each test function and each of its data rows. The remote state
    // belongs to MessageService and not to a panel, so a check that fails while it is set would
    // otherwise leave it on for the tests that follow.
    void cleanup() { MessageService::setInRemote(false); }

    // A disabled or hidden field is passed over by Tab and Backtab, cannot be activated, and
    // takes its Tab stop back when it is enabled or shown again; a hidden one takes no room.
    void disabledAndHidden_data()
    {
        QTest::addColumn<FieldDeclaration>("decl");
        QTest::addColumn<bool>("hide");
        QTest::addColumn<bool>("sameLine");
        // Six looks of field, each disabled or hidden, each in its own row or beside "before",
        // give 24 rows.
        for (const bool sameLine : {false, true}) {
            for (const bool hide : {false, true}) {
                const QString how = QString::fromLatin1(hide ? "hidden" : "disabled")
                    + QString::fromLatin1(sameLine ? " beside another field" : "");
                QTest::newRow(qPrintable(QStringLiteral("number, ") + how))
                    << field(Kind::Number) << hide << sameLine;
                QTest::newRow(qPrintable(QStringLiteral("text, ") + how))
                    << field(Kind::Text) << hide << sameLine;
                QTest::newRow(qPrintable(QStringLiteral("choice field, ") + how))
                    << field(Kind::Choice) << hide << sameLine;
                QTest::newRow(qPrintable(QStringLiteral("radio row, ") + how))
                    << field(Kind::Choice).setLook(ChoiceLook::Radio) << hide << sameLine;
                QTest::newRow(qPrintable(QStringLiteral("switch, ") + how))
                    << field(Kind::Switch) << hide << sameLine;
                QTest::newRow(qPrintable(QStringLiteral("buttons, ") + how))
                    << field(Kind::Buttons) << hide << sameLine;
            }
        }
    }
    void disabledAndHidden()
    {
        QFETCH(FieldDeclaration, decl);
        QFETCH(bool, hide);
        QFETCH(bool, sameLine);
        Window w(decl, sameLine);
        QVERIFY2(w.ok, qPrintable(w.panel->errorString()));
        QVERIFY(QTest::qWaitForWindowActive(&w.widget));
        FormPanel* panel = w.panel;
        // Measured while the field is still shown, as the reference for both height checks below.
        const int height = panel->contentSize().height();
        QCOMPARE(tabFrom(panel, QStringLiteral("before")), QStringLiteral("f"));

        // The Tab just before left "f" active, so this takes the field away while the user is in
        // it. The panel must then end up with no active field, which the next check expects as an
        // empty key.
        QVERIFY(hide ? panel->setVisible(QStringLiteral("f"), false)
                     : panel->setEnabled(QStringLiteral("f"), false));
        QCOMPARE(panel->activeKey(), QString());
        QCOMPARE(tabFrom(panel, QStringLiteral("before")), QStringLiteral("after"));
        QCOMPARE(
            tabFrom(panel, QStringLiteral("after"), Qt::Key_Backtab), QStringLiteral("before"));
        QVERIFY(!panel->activate(QStringLiteral("f")));
        const int rowHeight = panel->metrics().rowHeight;
        // Only a hidden field that had a row to itself makes the content shorter, by one
        // rowHeight. Beside "before" the row stays for the check box, and a disabled field keeps
        // its place, so in those cases the height is unchanged.
        QCOMPARE(panel->contentSize().height(), height - (hide && !sameLine ? rowHeight : 0));
        // A disabled field still has a rectangle; a hidden one has an empty rectangle.
        QCOMPARE(panel->fieldRect(QStringLiteral("f")).isEmpty(), hide);

        // Undoes the change with the same call that made it. Height and Tab order must then be
        // what they were at the start.
        QVERIFY(hide ? panel->setVisible(QStringLiteral("f"), true)
                     : panel->setEnabled(QStringLiteral("f"), true));
        QCOMPARE(panel->contentSize().height(), height);
        QCOMPARE(tabFrom(panel, QStringLiteral("before")), QStringLiteral("f"));
    }

    // A host that changes the field the user is editing from inside its signal: the row is made
    // again without pulling the live widget from under its own handler.
    void changedFromInsideTheEdit_data()
    {
        QTest::addColumn<FieldDeclaration>("decl");
        QTest::addColumn<QString>("keys");
        // The change to make from inside the signal: 0 disables the field, 1 hides it, 2 narrows
        // its range to 0 to 20, 3 renames its caption.
        QTest::addColumn<int>("change");
        // The keys column is sent one character at a time. A newline stands for Return, a tab for
        // Tab and a space for Space; other characters are typed as they are.
        const QString typed = QStringLiteral("50\n");
        QTest::newRow("number, disabled") << field(Kind::Number) << typed << 0;
        QTest::newRow("number, hidden") << field(Kind::Number) << typed << 1;
        QTest::newRow("number, range") << field(Kind::Number) << typed << 2;
        QTest::newRow("number, caption") << field(Kind::Number) << typed << 3;
        QTest::newRow("text, hidden") << field(Kind::Text) << QStringLiteral("x\n") << 1;
        QTest::newRow("check box, disabled") << field(Kind::Check) << QStringLiteral(" ") << 0;
        QTest::newRow("check box, hidden") << field(Kind::Check) << QStringLiteral(" ") << 1;
        QTest::newRow("switch, hidden") << field(Kind::Switch) << QStringLiteral(" ") << 1;
        QTest::newRow("choice field, hidden") << field(Kind::Choice) << QStringLiteral("C") << 1;
        QTest::newRow("radio row, disabled")
            << field(Kind::Choice).setLook(ChoiceLook::Radio) << QStringLiteral("\t ") << 0;
    }
    void changedFromInsideTheEdit()
    {
        QFETCH(FieldDeclaration, decl);
        QFETCH(QString, keys);
        QFETCH(int, change);
        Window w(decl);
        QVERIFY(QTest::qWaitForWindowActive(&w.widget));
        FormPanel* panel = w.panel;
        const QVariant before = panel->value(QStringLiteral("f"));
        // Runs while the widget that caused the edit is still handling its key press, which is the
        // situation under test. In the range case the typed 50 lies above the new maximum of 20,
        // so the value the user has just entered is moved again inside the signal.
        connect(panel, &FormPanel::valueEdited, panel, [panel, change] {
            const QString key = QStringLiteral("f");
            if (change == 0)
                panel->setEnabled(key, false);
            else if (change == 1)
                panel->setVisible(key, false);
            else if (change == 2)
                panel->setRange(key, 0, 20);
            else
                panel->setCaption(key, QStringLiteral("Renamed"));
        });
        QVERIFY(panel->activate(QStringLiteral("f")));
        for (const QChar c : keys) {
            // Looked up anew for each key, because a key can move the focus or make the row again
            // with another widget. A pointer kept from the previous round could be stale.
            QWidget* target = QApplication::focusWidget();
            QVERIFY(target);
            if (c == QLatin1Char('\n'))
                QTest::keyClick(target, Qt::Key_Return);
            else if (c == QLatin1Char('\t'))
                QTest::keyClick(target, Qt::Key_Tab);
            else if (c == QLatin1Char(' '))
                QTest::keyClick(target, Qt::Key_Space);
            else
                QTest::keyClick(target, c.toLatin1());
        }
        // Retries while events are processed, so the edit may arrive later than the last key. It
        // asks only for a value other than the first one, since the range change may turn the
        // typed 50 into 20.
        QTRY_VERIFY(panel->value(QStringLiteral("f")) != before);
        // Disabling and hiding, changes 0 and 1, take the field out of the Tab order, so Tab goes
        // on to "after". A new range or caption leaves it in, so Tab must still stop on "f" once
        // its row has been made again.
        QCOMPARE(tabFrom(panel, QStringLiteral("before")),
            change < 2 ? QStringLiteral("after") : QStringLiteral("f"));
    }

    // A disabled field beside another in a row that scrolled far away and was unmade: its value
    // still reaches it, and it is shown again when its row comes back.
    void disabledFieldInARowUnmadeAndMadeAgain()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* panel = new FormPanel;
        layout->addWidget(panel);
        for (int i = 0; i < 3000; ++i) {
            QVERIFY(panel->addInteger(
                QStringLiteral("n%1").arg(i), QStringLiteral("N"), i, 0, 1 << 20));
            // "d" joins the row of n700 and adds no row of its own. Row i therefore still begins
            // at i times rowHeight, which the scroll offsets below rely on.
            if (i == 700)
                QVERIFY(panel->addField(
                    FieldDeclaration(Kind::Check).setKey(QStringLiteral("d")).setSameLine(true)));
        }
        QVERIFY(panel->setEnabled(QStringLiteral("d"), false));
        window.resize(400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const int row = panel->metrics().rowHeight;
        // Moves away in stages and lets the panel handle events at each one, so that rows are made
        // and dropped on the way. The last stop is 2200 rows below "d", while the window is only
        // 300 pixels high.
        for (const int at : {700, 1200, 1700, 2200, 2900}) {
            panel->setScrollOffset(at * row);
            QCoreApplication::processEvents();
        }
        // Set while the row of "d" is far out of view and the field is disabled. The value has to
        // be kept by the panel itself and be there when the row is made again.
        QVERIFY(panel->setValue(QStringLiteral("d"), true));
        panel->setScrollOffset(700 * row);
        QCoreApplication::processEvents();
        QVERIFY(!panel->fieldRect(QStringLiteral("d")).isEmpty());
        QCOMPARE(panel->value(QStringLiteral("d")), QVariant(true));
    }

    // The host's value reaches a disabled field; the user's does not.
    void disabledFieldKeepsHostValues()
    {
        Window w(field(Kind::Number), true);
        QVERIFY(QTest::qWaitForWindowActive(&w.widget));
        FormPanel* panel = w.panel;
        QVERIFY(panel->setEnabled(QStringLiteral("f"), false));
        QVERIFY(panel->setValue(QStringLiteral("f"), 42.0));
        QCOMPARE(panel->value(QStringLiteral("f")), QVariant(42.0));
        QVERIFY(!panel->isEnabled(QStringLiteral("f")));
        QVERIFY(panel->setEnabled(QStringLiteral("f"), true));
        QVERIFY(panel->activate(QStringLiteral("f")));
        // The live editor of a number field is a QLineEdit. Reading its text shows that the value
        // set while the field was disabled reached the editor too, and not just value(). It reads
        // 42.0 because the field is declared with one decimal.
        auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(edit);
        QCOMPARE(edit->text().trimmed(), QStringLiteral("42.0"));
    }

    // The pointer on a field or its caption shows the field's tool tip; activating it sends its
    // status tip to the window.
    void tips()
    {
        Window w(field(Kind::Number));
        QVERIFY(QTest::qWaitForWindowActive(&w.widget));
        FormPanel* panel = w.panel;
        QVERIFY(panel->setToolTip(QStringLiteral("f"), QStringLiteral("Output level")));
        QVERIFY(panel->setStatusTip(QStringLiteral("f"), QStringLiteral("Sets the level")));
        const QPoint at = panel->fieldRect(QStringLiteral("f")).center();
        // A tool tip event is built by hand, so the test does not depend on moving the pointer or
        // on the hover delay. It carries the same point twice, in panel and in screen coordinates.
        QHelpEvent help(QEvent::ToolTip, at, panel->mapToGlobal(at));
        QApplication::sendEvent(panel, &help);
        QTRY_COMPARE(QToolTip::text(), QStringLiteral("Output level"));

        StatusTips tips;
        // The filter sits on the top-level window, since that is where the status tip has to
        // arrive. The filter object is declared after w and so is destroyed before it; Qt drops
        // the filter of a destroyed object.
        w.widget.installEventFilter(&tips);
        QVERIFY(panel->activate(QStringLiteral("f")));
        // Compared without waiting, so the tip must be delivered before activate() returns.
        QCOMPARE(tips.last, QStringLiteral("Sets the level"));
        // The live widget carries the tip as well, because it covers the field and receives the
        // pointer in place of the panel.
        QCOMPARE(QApplication::focusWidget()->toolTip(), QStringLiteral("Output level"));

        // Help and the mark of a changed value reach the live widget's accessible description.
        QVERIFY(panel->setHelp(QStringLiteral("f"), QStringLiteral("At the RF connector")));
        // The same pointer is used up to the end of the test. Changing the value and resetting it
        // must therefore update this widget and not put a new one in its place.
        QWidget* live = QApplication::focusWidget();
        QVERIFY(live->accessibleDescription().contains(QStringLiteral("At the RF connector")));
        QVERIFY(!live->accessibleDescription().contains(QStringLiteral("default")));
        // 20 differs from the declared 10, which counts as the default, so the description gains
        // the note. The reset brings back 10 and the note must go.
        QVERIFY(panel->setValue(QStringLiteral("f"), 20.0));
        QVERIFY(live->accessibleDescription().contains(QStringLiteral("changed from its default")));
        QVERIFY(panel->resetToDefault(QStringLiteral("f")));
        QVERIFY(!live->accessibleDescription().contains(QStringLiteral("default")));
    }

    // A new range keeps a value inside it and moves one outside to the nearest bound, with
    // valueChanged; the live editor shows the moved value.
    void rangeChanges_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<QVariant>("expected");
        // The field starts at 10. A range of 0 to 50 leaves it there, 0 to 5 moves it down to 5,
        // 20 to 30 moves it up to 20, and -5 to 3 moves the integer to 3.
        QTest::newRow("number inside") << Kind::Number << 0.0 << 50.0 << QVariant(10.0);
        QTest::newRow("number above") << Kind::Number << 0.0 << 5.0 << QVariant(5.0);
        QTest::newRow("number below") << Kind::Number << 20.0 << 30.0 << QVariant(20.0);
        QTest::newRow("integer above") << Kind::Integer << -5.0 << 3.0 << QVariant(3);
    }
    void rangeChanges()
    {
        QFETCH(Kind, kind);
        QFETCH(double, minimum);
        QFETCH(double, maximum);
        QFETCH(QVariant, expected);
        Window w(field(kind));
        QVERIFY(QTest::qWaitForWindowActive(&w.widget));
        FormPanel* panel = w.panel;
        // The field is made active first, so that the new range meets an open editor. The checks
        // below expect the field to stay active and its editor to show the moved value.
        QVERIFY(panel->activate(QStringLiteral("f")));
        QSignalSpy changed(panel, &FormPanel::valueChanged);
        QVERIFY2(panel->setRange(QStringLiteral("f"), minimum, maximum),
            qPrintable(panel->errorString()));
        QCOMPARE(panel->value(QStringLiteral("f")), expected);
        // Only the row whose value stays at 10 expects no signal. The other three expect exactly
        // one for the move.
        QCOMPARE(changed.size(), expected == QVariant(10.0) ? 0 : 1);
        // A field that was at its default stays at it.
        QVERIFY(panel->isDefault(QStringLiteral("f")));
        QCOMPARE(panel->activeKey(), QStringLiteral("f"));
        auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(edit);
        // Compared as numbers, so that "5.0" in a number field and "3" in an integer field both
        // pass whatever their decimals.
        QCOMPARE(edit->text().trimmed().toDouble(), expected.toDouble());
        // Values beyond the new range are refused from now on.
        QVERIFY(!panel->setValue(QStringLiteral("f"), maximum + 1));
    }

    void badRunTimeChanges_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<QString>("message");
        // The expected text is the start of the error message: the field's key, then the property
        // that was refused.
        QTest::newRow("minimum above maximum") << 0 << QStringLiteral("f: minimum:");
        QTest::newRow("decimals of an integer") << 1 << QStringLiteral("f: decimals:");
        QTest::newRow("unit outside the code set") << 2 << QStringLiteral("f: unit:");
        QTest::newRow("fractional integer bound") << 3 << QStringLiteral("f: minimum:");
    }
    // A refused change must leave nothing behind. The call returns false and names the property,
    // while the value stays at 10 and no valueChanged is sent.
    void badRunTimeChanges()
    {
        QFETCH(int, change);
        QFETCH(QString, message);
        FormPanel panel;
        QVERIFY(panel.addField(field(Kind::Integer)));
        QSignalSpy changed(&panel, &FormPanel::valueChanged);
        // In order: a minimum of 5 above a maximum of 1, two decimals on an integer, a unit with a
        // Chinese character, and 0.5 as the bound of an integer. The last would still hold the
        // value 10, so it is refused for the bound itself and not for the value.
        const bool done = change == 0 ? panel.setRange(QStringLiteral("f"), 5, 1)
            : change == 1             ? panel.setDecimals(QStringLiteral("f"), 2)
            : change == 2             ? panel.setUnit(QStringLiteral("f"), QStringLiteral("\u4e2d"))
                                      : panel.setRange(QStringLiteral("f"), 0.5, 10);
        QVERIFY(!done);
        QVERIFY2(panel.errorString().startsWith(message), qPrintable(panel.errorString()));
        QCOMPARE(changed.size(), 0);
        QCOMPARE(panel.value(QStringLiteral("f")), QVariant(10));
    }

    // A shorter list of choices moves an index past its end to its last entry.
    void choicesChange()
    {
        FormPanel panel;
        QVERIFY(panel.addField(field(Kind::Choice).setValue(2)));
        QSignalSpy changed(&panel, &FormPanel::valueChanged);
        // The field is at index 2, the third entry. With two entries left the last index is 1, so
        // the value moves there and one valueChanged is sent.
        QVERIFY(panel.setChoices(QStringLiteral("f"), {QStringLiteral("X"), QStringLiteral("Y")}));
        QCOMPARE(panel.value(QStringLiteral("f")), QVariant(1));
        QCOMPARE(changed.size(), 1);
        // A choice can be set by the text of an entry as well as by its index. "X" exists only in
        // the new list, so this also shows that the new list is the one searched.
        QVERIFY(panel.setValue(QStringLiteral("f"), QStringLiteral("X")));
        // A choice field must keep at least one entry, so an empty list is refused.
        QVERIFY(!panel.setChoices(QStringLiteral("f"), {}));
    }

    // Over every kind with a value: a declared default apart from the value, reset to it, and a
    // settings file of only what differs.
    void defaults_data()
    {
        QTest::addColumn<FieldDeclaration>("decl");
        QTest::addColumn<QVariant>("other");
        // Each second value must differ from the one the declaration starts with; otherwise the
        // checks for a changed field would fail. The undo test uses the same table.
        QTest::newRow("number") << field(Kind::Number) << QVariant(20.0);
        QTest::newRow("integer") << field(Kind::Integer) << QVariant(20);
        QTest::newRow("text") << field(Kind::Text) << QVariant(QStringLiteral("x"));
        QTest::newRow("choice") << field(Kind::Choice) << QVariant(2);
        QTest::newRow("check box") << field(Kind::Check) << QVariant(true);
        QTest::newRow("switch") << field(Kind::Switch) << QVariant(true);
    }
    void defaults()
    {
        QFETCH(FieldDeclaration, decl);
        QFETCH(QVariant, other);
        FormPanel panel;
        QVERIFY(panel.addField(decl));
        const QVariant declared = panel.value(QStringLiteral("f"));
        // "f" declares no default, so the value it was declared with serves as one. "g" is the
        // same field with a default declared apart from its value, so it counts as changed from
        // the start.
        QVERIFY(panel.addField(FieldDeclaration(decl)
                                   .setKey(QStringLiteral("g"))
                                   .setValue(other)
                                   .setDefaultValue(declared)));
        QVERIFY(panel.isDefault(QStringLiteral("f")));
        QVERIFY(!panel.isDefault(QStringLiteral("g")));
        QCOMPARE(panel.defaultValue(QStringLiteral("g")), declared);

        QVERIFY(panel.setValue(QStringLiteral("f"), other));
        QVERIFY(!panel.isDefault(QStringLiteral("f")));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("changed.json"));
        // Both fields are away from their defaults here, "f" through setValue and "g" through its
        // declaration, so both must be in the file. QJsonObject returns its keys sorted, which
        // gives the fixed order of the comparison.
        QVERIFY(panel.saveSettings(path, FormPanel::SettingsScope::ChangedOnly));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QJsonDocument::fromJson(file.readAll()).object().keys(),
            (QStringList {QStringLiteral("f"), QStringLiteral("g")}));

        QVERIFY(panel.resetToDefault(QStringLiteral("f")));
        QCOMPARE(panel.value(QStringLiteral("f")), declared);
        // "f" was reset on its own just before, so "g" is the field this changes.
        QVERIFY(panel.resetAllToDefaults());
        QCOMPARE(panel.value(QStringLiteral("g")), declared);
        QVERIFY(panel.saveSettings(path, FormPanel::SettingsScope::ChangedOnly));
        QVERIFY(file.seek(0));
        // Closed and opened again so that the second read sees what was just saved. The open
        // handle could still hold buffered data or refer to a file that has since been replaced.
        file.close();
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(QJsonDocument::fromJson(file.readAll()).object().isEmpty());
        // Both resets are single steps that undo brings back.
        panel.undoStack()->undo();
        // One undo takes back only the reset of all fields, so "g" is away from its default again.
        // The reset of "f" is the step before it and stays done. Resets are recorded without
        // setHostChangesUndoable, which this test does not call.
        QCOMPARE(panel.value(QStringLiteral("g")), other);
    }

    // Undo and redo bring every kind's value back, as user edits.
    void undoEveryKind_data() { defaults_data(); }
    void undoEveryKind()
    {
        QFETCH(FieldDeclaration, decl);
        QFETCH(QVariant, other);
        FormPanel panel;
        QVERIFY(panel.addField(decl));
        const QVariant declared = panel.value(QStringLiteral("f"));
        // Without this a value set by the host is not recorded, and undo would have nothing to
        // take back.
        panel.setHostChangesUndoable(true);
        QVERIFY(panel.setValue(QStringLiteral("f"), other));
        // Created after setValue, so it counts just the undo and the redo, one valueEdited for
        // each.
        QSignalSpy edited(&panel, &FormPanel::valueEdited);
        panel.undoStack()->undo();
        QCOMPARE(panel.value(QStringLiteral("f")), declared);
        QVERIFY(panel.isDefault(QStringLiteral("f")));
        panel.undoStack()->redo();
        QCOMPARE(panel.value(QStringLiteral("f")), other);
        QCOMPARE(edited.size(), 2);
    }

    // A value apart from its default is marked just left of the field, and the mark goes with
    // the reset.
    void defaultMark()
    {
        Window w(field(Kind::Number));
        QVERIFY(QTest::qWaitForWindowExposed(&w.widget));
        FormPanel* panel = w.panel;
        const QRect r = panel->fieldRect(QStringLiteral("f"));
        // A strip 8 pixels wide, as high as the field and ending at its left edge, where the mark
        // is drawn. Looking only there keeps the changed digits inside the field out of the
        // comparison.
        const QRect strip(r.left() - 8, r.top(), 8, r.height());
        const auto look = [&] { return panel->grab().toImage().copy(strip); };
        const QImage atDefault = look();
        QVERIFY(panel->setValue(QStringLiteral("f"), 20.0));
        QTRY_VERIFY(look() != atDefault);
        QVERIFY(panel->resetToDefault(QStringLiteral("f")));
        // The strip must match the first picture exactly, so the reset has to repaint this area
        // too and not only the field.
        QTRY_COMPARE(look(), atDefault);
    }

    // Typed entries are steps; digit steps on one field merge into one; undo and redo restore
    // values as user edits.
    void undoUserEdits()
    {
        Window w(field(Kind::Number));
        QVERIFY(QTest::qWaitForWindowActive(&w.widget));
        FormPanel* panel = w.panel;
        QUndoStack* stack = panel->undoStack();
        QVERIFY(panel->activate(QStringLiteral("f")));
        // The typed text replaces the old one: 25 typed into a field at 10 gives 25.0.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("25"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(panel->value(QStringLiteral("f")), QVariant(25.0));
        QCOMPARE(stack->count(), 1);
        // To digit mode, then three steps of the digit under the cursor.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        // How much each step adds depends on the digit under the cursor, so only the fact of a
        // change is checked.
        QVERIFY(panel->value(QStringLiteral("f")) != QVariant(25.0));
        // One step for the typed entry and one for the three presses of Up together. Without
        // merging the count would be 4.
        QCOMPARE(stack->count(), 2);

        QSignalSpy edited(panel, &FormPanel::valueEdited);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(panel->value(QStringLiteral("f")), QVariant(25.0));
        // Taking back the merged step is one edit to the host, from the last value straight to 25,
        // not three.
        QCOMPARE(edited.size(), 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(panel->value(QStringLiteral("f")), QVariant(10.0));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(panel->value(QStringLiteral("f")), QVariant(25.0));
        // The stack holds two steps and the redo brought back the first, so the index is between
        // them.
        QCOMPARE(stack->index(), 1);
    }

    // A live editor with typing of its own undoes that first.
    void editorUndoesItsOwnTyping()
    {
        Window w(field(Kind::Text));
        QVERIFY(QTest::qWaitForWindowActive(&w.widget));
        FormPanel* panel = w.panel;
        // Set before host changes become undoable, so it leaves no step. The one counted below is
        // the change from "old" to "new".
        QVERIFY(panel->setValue(QStringLiteral("f"), QStringLiteral("old")));
        panel->setHostChangesUndoable(true);
        QVERIFY(panel->setValue(QStringLiteral("f"), QStringLiteral("new")));
        QCOMPARE(panel->undoStack()->count(), 1);
        QVERIFY(panel->activate(QStringLiteral("f")));
        auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(edit);
        // Typed but not confirmed with Return, so the panel's value is still "new" and only the
        // editor has something to undo.
        QTest::keyClicks(edit, QStringLiteral("abc"));
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(panel->value(QStringLiteral("f")), QVariant(QStringLiteral("new")));
        // The index has not moved, so the first Ctrl+Z was used up by the editor and did not reach
        // the panel's stack.
        QCOMPARE(panel->undoStack()->index(), 1);
        // Empties the editor's own undo history, however many steps it made of the typing. Only
        // then does the next Ctrl+Z go to the panel's stack and bring back "old".
        while (edit->isUndoAvailable())
            edit->undo();
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(panel->value(QStringLiteral("f")), QVariant(QStringLiteral("old")));
    }

    // Under remote operation neither the keys, nor a host's Edit-menu actions, nor the stack's
    // own undo() and redo() change a value or leave the stack's index moved.
    void undoRefusedUnderRemote_data()
    {
        // The way the step is asked for: 0 by key, 1 through an action made by the stack, 2
        // through the stack's undo() or redo(), 3 through its setIndex().
        QTest::addColumn<int>("source");
        QTest::addColumn<bool>("undoing");
        QTest::newRow("Ctrl+Z") << 0 << true;
        QTest::newRow("Ctrl+Shift+Z") << 0 << false;
        QTest::newRow("undo action") << 1 << true;
        QTest::newRow("redo action") << 1 << false;
        QTest::newRow("stack undo()") << 2 << true;
        QTest::newRow("stack redo()") << 2 << false;
        QTest::newRow("stack setIndex() back over two steps") << 3 << true;
        QTest::newRow("stack setIndex() on") << 3 << false;
    }
    void undoRefusedUnderRemote()
    {
        QFETCH(int, source);
        QFETCH(bool, undoing);
        Window w(field(Kind::Integer));
        QVERIFY(QTest::qWaitForWindowActive(&w.widget));
        FormPanel* panel = w.panel;
        QUndoStack* stack = panel->undoStack();
        panel->setHostChangesUndoable(true);
        QVERIFY(panel->setValue(QStringLiteral("f"), 20));
        QVERIFY(panel->setValue(QStringLiteral("f"), 30));
        // Between the two steps; at the top for a move back over both.
        const bool overTwo = source == 3 && undoing;
        if (!overTwo)
            stack->undo();
        const QVariant held = panel->value(QStringLiteral("f"));
        const int index = stack->index();
        // Made without a parent, so the unique_ptr is the only owner. Both kinds come from the
        // stack itself, as a host would put them in its Edit menu.
        std::unique_ptr<QAction> action(
            undoing ? stack->createUndoAction(nullptr) : stack->createRedoAction(nullptr));
        QVERIFY(panel->activate(QStringLiteral("f")));
        QSignalSpy changed(panel, &FormPanel::valueChanged);
        QSignalSpy refused(panel, &FormPanel::inputRefused);

        // Switched on only after the field is active and the spies are in place, so they record
        // nothing but the one refused attempt.
        MessageService::setInRemote(true);
        if (source == 0)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z,
                undoing ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
        else if (source == 1)
            action->trigger();
        else if (source == 3)
            stack->setIndex(undoing ? 0 : stack->count());
        else if (undoing)
            stack->undo();
        else
            stack->redo();

        QCOMPARE(panel->value(QStringLiteral("f")), held);
        // QUndoStack moves its index on its own when a command has run, even if the command
        // changed nothing. The panel therefore has to bring the index back, or the stack and the
        // values would no longer agree.
        QCOMPARE(stack->index(), index);
        QCOMPARE(changed.size(), 0);
        // One refusal for each request, also for setIndex(0), which passes over two steps.
        QCOMPARE(refused.size(), 1);
        // The step is still there to be taken once the instrument is local again.
        MessageService::setInRemote(false);
        undoing ? stack->undo() : stack->redo();
        // A single step from where the field was held: back from 30 gives 20, back from 20 gives
        // 10, and on from 20 gives 30.
        QCOMPARE(panel->value(QStringLiteral("f")), QVariant(overTwo ? 20 : undoing ? 10 : 30));
    }

    // Loading settings is one step, whatever it changes.
    void loadIsOneStep()
    {
        QTemporaryDir dir;
        FormPanel panel;
        QVERIFY(panel.addField(field(Kind::Integer)));
        QVERIFY(panel.addField(field(Kind::Text).setKey(QStringLiteral("t"))));
        const QString path = dir.filePath(QStringLiteral("s.json"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"({"f": 50, "t": "loaded"})");
        // Closing writes out the buffered text, so that loadSettings finds the whole file.
        file.close();
        QVERIFY(panel.loadSettings(path));
        // Two fields changed but one step was recorded, without setHostChangesUndoable. One undo
        // has to bring back both, 50 to 10 and "loaded" to the empty text.
        QCOMPARE(panel.undoStack()->count(), 1);
        panel.undoStack()->undo();
        QCOMPARE(panel.value(QStringLiteral("f")), QVariant(10));
        QCOMPARE(panel.value(QStringLiteral("t")), QVariant(QString()));
    }

    // What the host changes in its slots while a load or an undo runs belongs to that step.
    void hostChangesInsideSteps()
    {
        QTemporaryDir dir;
        FormPanel panel;
        QVERIFY(panel.addField(field(Kind::Integer)));
        QVERIFY(panel.addField(field(Kind::Integer).setKey(QStringLiteral("twice"))));
        panel.setHostChangesUndoable(true);
        connect(&panel, &FormPanel::valueChanged, &panel, [&panel](const QString& key) {
            // Reacts to "f" alone. The setValue inside sends valueChanged for "twice", which must
            // not start another round. The remainder by 100 keeps the result inside the field's
            // range of 0 to 100.
            if (key == QLatin1String("f"))
                panel.setValue(QStringLiteral("twice"), 2 * panel.value(key).toInt() % 100);
        });
        const QString path = dir.filePath(QStringLiteral("s.json"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"({"f": 30})");
        file.close();
        QUndoStack* stack = panel.undoStack();
        QVERIFY(panel.loadSettings(path));
        // The load sets "f" to 30 and the slot sets "twice" to 60. Both belong to the step of the
        // load, so the count is 1 even though host changes are undoable.
        QCOMPARE(panel.value(QStringLiteral("twice")), QVariant(60));
        QCOMPARE(stack->count(), 1);
        stack->undo();
        QCOMPARE(panel.value(QStringLiteral("f")), QVariant(10));
        // 20 and not the 10 it was declared with: undo takes "f" back to 10, the slot runs again
        // and sets "twice" to 2 times 10. What the host computes during the undo is what stays.
        QCOMPARE(panel.value(QStringLiteral("twice")), QVariant(20));
        // A change recorded as a new step during the undo would show here as another count or
        // index. The load's step must stay as the only one, ready to be redone.
        QCOMPARE(stack->count(), 1);
        QCOMPARE(stack->index(), 0);
    }

    // Presets need a folder before anything can be saved. An empty folder name is refused, while
    // one that does not exist yet is accepted.
    void presets()
    {
        QTemporaryDir dir;
        FormPanel panel;
        QVERIFY(panel.addField(field(Kind::Integer)));
        QVERIFY(!panel.savePreset(QStringLiteral("a")));
        QVERIFY(!panel.setPresetFolder(QString()));
        QVERIFY(panel.setPresetFolder(dir.filePath(QStringLiteral("presets"))));
        QVERIFY(panel.savePreset(QStringLiteral("Start 1")));
        QVERIFY(panel.setValue(QStringLiteral("f"), 70));
        QVERIFY(panel.savePreset(QStringLiteral("b")));
        // The attempt to save "a" without a folder left no entry. A name with a capital and a
        // space comes back as it was given.
        QCOMPARE(panel.presets(), (QStringList {QStringLiteral("Start 1"), QStringLiteral("b")}));
        QVERIFY(panel.recallPreset(QStringLiteral("Start 1")));
        // The field was at 70 when "b" was saved; "Start 1" holds the 10 from before that change.
        QCOMPARE(panel.value(QStringLiteral("f")), QVariant(10));
        QVERIFY(panel.removePreset(QStringLiteral("b")));
        // Removing a preset that is no longer there is reported as a failure, not passed over.
        QVERIFY(!panel.removePreset(QStringLiteral("b")));
        QCOMPARE(panel.presets(), QStringList {QStringLiteral("Start 1")});
    }

    // A preset name is a file name inside the folder, never a path out of it.
    void badPresetNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << QString();
        QTest::newRow("parent folder") << QStringLiteral("../x");
        QTest::newRow("folder") << QStringLiteral("a/b");
        QTest::newRow("hidden") << QStringLiteral(".x");
        QTest::newRow("too long") << QString(101, QLatin1Char('a'));
    }
    void badPresetNames()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        FormPanel panel;
        QVERIFY(panel.addField(field(Kind::Integer)));
        QVERIFY(panel.setPresetFolder(dir.filePath(QStringLiteral("p"))));
        // Saving, recalling and removing each have to refuse the name, since each of them would
        // turn it into a path.
        QVERIFY(!panel.savePreset(name));
        QVERIFY(!panel.recallPreset(name));
        QVERIFY(!panel.removePreset(name));
        QVERIFY(!panel.errorString().isEmpty());
        // Looks at the parent of the preset folder. "../x" would land there beside "p", and "p"
        // itself would appear if a refused save had created it first.
        QVERIFY(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    }

    // The panel's messages follow the language the application switches to.
    void switchesLanguageAtRunTime()
    {
        QTranslator german;
        // Looks in the resources for the German file of tesselforms. The test is skipped if it was
        // not built in, as nothing could then be compared.
        if (!german.load(QLocale(QLocale::German), QStringLiteral("tesselforms"),
                QStringLiteral("_"), QStringLiteral(":/i18n")))
            QSKIP("built without Qt's Linguist tools: no translations");
        FormPanel panel;
        QVERIFY(panel.addField(field(Kind::Integer)));
        // Installed after the panel and its field exist, so a message text fixed when the panel
        // was made would still come out in English.
        QVERIFY(QCoreApplication::installTranslator(&german));
        QVERIFY(!panel.setValue(QStringLiteral("f"), 1.5));
        QCOMPARE(panel.errorString(), QStringLiteral("Field: 1.5 ist keine ganze Zahl"));
        QVERIFY(!panel.setValue(QStringLiteral("f"), 500));
        QCOMPARE(panel.errorString(), QStringLiteral("Field: 500 liegt \u00fcber dem Maximum 100"));
        QVERIFY(QCoreApplication::removeTranslator(&german));
        // The same refused value as before, now in English. The text must be looked up when the
        // error occurs, in the language then in force.
        QVERIFY(!panel.setValue(QStringLiteral("f"), 500));
        QCOMPARE(panel.errorString(), QStringLiteral("Field: 500 is above the maximum 100"));
    }

    // An unknown key is an error: a warning and a neutral answer, never a kind.
    void unknownKey()
    {
        FormPanel panel;
        QVERIFY(panel.addField(field(Kind::ReadOnly)));
        // Has to come before the call that warns. Each one covers a single message, hence one for
        // each call below, and Qt Test fails the test if the expected warning does not appear.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("\"nothing\"")));
        QCOMPARE(panel.kind(QStringLiteral("nothing")), Kind::Invalid);
        QCOMPARE(panel.errorString(), QStringLiteral("nothing: no such key"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("\"nothing\"")));
        QVERIFY(!panel.setEnabled(QStringLiteral("nothing"), false));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("\"nothing\"")));
        QVERIFY(!panel.resetToDefault(QStringLiteral("nothing")));
    }
};

// Provides main() with the QApplication that the widgets need. The include below it brings in the
// moc output, required because a class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(tst_FormState)
#include "tst_formstate.moc"
