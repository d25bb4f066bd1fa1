// SPDX-License-Identifier: BSD-3-Clause
// What assistive technology sees of a panel: the tree of controls and elements, their roles,
// names, values, states and rectangles, the actions, and the events of navigation and of host
// updates.
#include "elementpanels.h"
#include "recordinghost.h"

#include <customradiopair.h>
#include <messageservice.h>
#include <tessel.h>
#include <tesselcontainer.h>
#include <tse.h>

#include <QtGui/QAccessible>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

#include <memory>
#include <vector>

namespace {

// The offscreen platform switches accessibility on only through its own platform object.
void setPlatformAccessibility(bool on)
{
    // Null where the platform plugin offers no accessibility; the call then does nothing, which is
    // why focusEventsOfNavigation checks QAccessible::isActive() afterwards.
    if (QPlatformAccessibility* pa = QGuiApplicationPrivate::platformIntegration()->accessibility())
        pa->setActive(on);
}

// What one accessibility event said, copied as plain values: the node behind it may be renamed or
// deleted before the test looks.
struct Event
{
    QAccessible::Event type;
    QAccessible::Role role;
    QString name;
    QString value;
    QString parentName;
};

// Filled by recordEvent in order of arrival. Tests clear it between steps, and cleanup() clears it
// after each test. It is global because the update handler is a plain function without a context
// argument.
QList<Event> events;

// Reads the node while the event is being delivered, so name and role are those of that moment. An
// event whose object has no interface is dropped.
void recordEvent(QAccessibleEvent* event)
{
    QAccessibleInterface* node = event->accessibleInterface();
    if (!node)
        return;
    QString value;
    // The new value travels in the event's own subclass, so the cast is valid for this type alone;
    // other events leave the value empty.
    if (event->type() == QAccessible::ValueChanged)
        value = static_cast<QAccessibleValueChangeEvent*>(event)->value().toString();
    QAccessibleInterface* parent = node->parent();
    events.append({event->type(), node->role(), node->text(QAccessible::Name), value,
        parent ? parent->text(QAccessible::Name) : QString()});
}

// The names of the nodes that sent events of this type, oldest first and with repeats kept, so
// that comparing the list also checks the number of events. A node without a name appears as "^"
// and its parent's name, such as "^Frequency" for one below the first row.
QStringList eventsOf(QAccessible::Event type)
{
    QStringList out;
    for (const Event& e : qAsConst(events)) {
        if (e.type == type)
            out << (e.name.isEmpty() ? QLatin1String("^") + e.parentName : e.name);
    }
    return out;
}

// Joins the flags in the fixed order of the tests below, for example
// "focusable,checkable,checked". The expected strings of nodesByKind_data must keep this order. A
// flag not tested here goes unnoticed.
QString states(const QAccessible::State& s)
{
    QStringList out;
    if (s.disabled)
        out << QStringLiteral("disabled");
    if (s.invisible)
        out << QStringLiteral("invisible");
    if (s.focusable)
        out << QStringLiteral("focusable");
    if (s.focused)
        out << QStringLiteral("focused");
    if (s.checkable)
        out << QStringLiteral("checkable");
    if (s.checked)
        out << QStringLiteral("checked");
    if (s.editable)
        out << QStringLiteral("editable");
    if (s.readOnly)
        out << QStringLiteral("readOnly");
    return out.join(QLatin1Char(','));
}

// The node at a path of child indexes below the interface.
QAccessibleInterface* at(QAccessibleInterface* node, const QString& path)
{
    // "10/0/1" takes child 10, then its child 0, then that one's child 1; an empty path gives the
    // node itself. A missing child on the way ends the walk with null, which callers that may meet
    // it have to check.
    for (const QString& step : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (!node)
            return nullptr;
        node = node->child(step.toInt());
    }
    return node;
}

// A panel with every kind, a disabled row, a hidden row and a nested container.
struct KindsPanel
{
    // The log comes first and the rows after the containers: members are destroyed in reverse, so
    // the controls go before the containers that list them, and the log they hold a reference to
    // goes last.
    RecordingLog log;
    RecordingPanel panel {log};
    RecordingContainer inner {log, QStringLiteral("inner"), &panel, &panel};
    QByteArrayList entries {QByteArrayLiteral("Sine"), QByteArrayLiteral("Square")};
    std::vector<std::unique_ptr<RecordingControl>> rows;
    int y = 0;

    // A shown control of elements 60 x 24 side by side.
    RecordingControl* row(const QString& name, const QList<int>& kinds)
    {
        // The control is as wide as its elements together: three kinds make it 180 wide, with the
        // elements at x 0, 60 and 120.
        rows.push_back(std::make_unique<RecordingControl>(log, name, 0, y, 60 * kinds.size(), 24));
        RecordingControl* t = rows.back().get();
        for (int i = 0; i < kinds.size(); ++i)
            t->add(kinds.at(i), 60 * i, 0, 60, 24);
        t->showControl();
        // Rows are 24 high and start 26 apart, which leaves a gap of 2: row 1 starts at y 26, row
        // 2 at 52.
        y += 26;
        return t;
    }

    // Counts rows in the order they were made, not by their place in the tree: row 10 is the
    // control inside the nested container, while child 10 of the root is that container itself.
    tse* el(int row, int i) { return rows.at(row)->tseSelect(ushort(i)); }

    KindsPanel()
    {
        panel.resize(400, 400);
        panel.nested.append(&inner);
        // The order of the rows fixes the paths used by the tests: this one is "0", its float edit
        // "0/1".
        RecordingControl* t = row(QStringLiteral("freq"), {8, 0, 7});
        t->tseSelect(0)->updateText("Frequency");
        t->tseSelect(1)->updateText(" 10.5");
        t->tseSelect(2)->updateText("MHz");
        t = row(QStringLiteral("count"), {7, 1});
        t->tseSelect(0)->updateText("Count");
        t->tseSelect(1)->updateText("42");
        t = row(QStringLiteral("name"), {8, 4});
        t->tseSelect(0)->updateText("Name");
        t->tseSelect(1)->updateText("probe");
        t = row(QStringLiteral("shape"), {8, 2});
        t->tseSelect(0)->updateText("Shape");
        t->updateEnumParams(1, &entries);
        t->updateEnumSelect(1);
        t = row(QStringLiteral("check"), {13});
        t->tseSelect(0)->updateText("Enabled");
        t->tseSelect(0)->setButtonOnChecked(true);
        t = row(QStringLiteral("radios"), {12, 12});
        t->tseSelect(0)->updateText("Fast");
        t->tseSelect(1)->updateText("Slow");
        t->tseSelect(1)->setButtonOnChecked(true);
        t = row(QStringLiteral("pair"), {8, 11});
        t->tseSelect(0)->updateText("Output");
        t->tseSelect(1)->updateText("Off", "On");
        t->tseSelect(1)->setButtonOnChecked(true);
        t = row(QStringLiteral("tools"), {10, 10, 14});
        t->tseSelect(0)->updateText("Reset");
        t->tseSelect(1)->updateText("<");
        t->tseSelect(2)->updateText("Hold");
        t->tseSelect(2)->setButtonOnChecked(true);
        t = row(QStringLiteral("locked"), {8, 0});
        t->tseSelect(0)->updateText("Locked");
        t->tseSelect(1)->updateText("1.0");
        t->setEnabled(false);
        t = row(QStringLiteral("hidden"), {8, 4});
        t->tseSelect(0)->updateText("Hidden");
        t->setVisible(false);
        // The ten rows made so far go into the panel, the disabled and the hidden one included.
        // The row for the nested container is made after this loop so that it does not land here
        // as well.
        for (auto& r : rows)
            panel.addTSU(r.get(), false);
        // Added after the ten rows, which makes the nested container child 10 of the root.
        panel.addTSU(&inner, false);
        t = row(QStringLiteral("innerrow"), {8, 13});
        t->tseSelect(0)->updateText("Inner");
        t->tseSelect(1)->updateText("Mute");
        inner.addTSU(t, false);
    }

    QAccessibleInterface* root() { return QAccessible::queryAccessibleInterface(&panel); }
};

// Every node below: each child names its parent, and the parent finds the child where it is.
void checkLinks(QAccessibleInterface* node, QSet<QAccessibleInterface*>& seen, int& count)
{
    // Walks depth first. The starting node itself is neither counted nor put into the set; the set
    // and the count are shared by all levels, so a node listed under two different parents is
    // found too.
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* c = node->child(i);
        QVERIFY2(c,
            qPrintable(QStringLiteral("child %1 of %2").arg(i).arg(node->text(QAccessible::Name))));
        QCOMPARE(c->parent(), node);
        QCOMPARE(node->indexOfChild(c), i);
        // Tested before going deeper, so a cycle in the tree ends as a failure instead of an
        // endless recursion.
        QVERIFY2(!seen.contains(c), "a node appears twice");
        seen.insert(c);
        ++count;
        checkLinks(c, seen, count);
        // A failed check returns from the innermost call alone. Without this test the outer levels
        // would go on walking a tree already known to be broken.
        if (QTest::currentTestFailed())
            return;
    }
}

// A way into a live widget through its accessible node.
enum class Write { Value, Insert, Replace, Delete, Press, Toggle };
// Where it happens: local operation, remote operation, a disabled panel widget.
enum class Where { Local, Remote, DisabledPanel };

// What the live widget shows: its text, or for a button whether it is checked.
QString shown(QWidget* w)
{
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->view()->isVisible() ? QStringLiteral("open") : QStringLiteral("closed");
    return {};
}

} // namespace

class tst_Accessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void tree();
    void nodesByKind_data();
    void nodesByKind();
    void rectanglesInScreenCoordinates();
    void nestedContainerOnItsOwnWidget();
    void treeReplacesAPlainInterface();
    void remoteOperationIsReadOnly();
    void liveElementIsOneNodeWithItsWidget_data();
    void liveElementIsOneNodeWithItsWidget();
    void pressActivatesAndToggles_data();
    void pressActivatesAndToggles();
    void noActionOnDisabledOrRemote();
    void liveWritesTakeTheRulesOfKeysAndClicks_data();
    void liveWritesTakeTheRulesOfKeysAndClicks();
    void liveFieldSpeaksForItsElement_data();
    void liveFieldSpeaksForItsElement();
    void modeChangeIsTold();
    void oneFocusEventPerActivation();
    void reusedEditTellsOfItsFocusOnce();
    void reusedWidgetOfEveryKindTellsOfItsFocusOnce_data();
    void reusedWidgetOfEveryKindTellsOfItsFocusOnce();
    void disabledPanelWidgetDisablesItsFields();
    void groupRowsAndReadOnlyValuesHaveValues();
    void setFocusActivates();
    void focusEventsOfNavigation();
    void eventsOfHostUpdates();
    void eventsOfAddingAndRemoving();
    void deletedObjectsLeaveNoNode();
};

// Runs after each test function and each data row, also after a failed one, so that remote mode or
// a recording handler cannot leak into the next. The handler goes before the list is cleared, so
// nothing is recorded after that.
void tst_Accessibility::cleanup()
{
    QAccessible::installUpdateHandler(nullptr);
    setPlatformAccessibility(false);
    events.clear();
    MessageService::setInRemote(false);
    MessageService::setRemoteUpdate(false);
}

void tst_Accessibility::tree()
{
    // Given a panel of ten rows and a nested container
    KindsPanel p;

    // When assistive technology walks it
    QAccessibleInterface* root = p.root();

    // Then it sees the unions in order, every element once, and links that agree everywhere
    QVERIFY(root);
    // Ten rows and the nested container. The disabled and the hidden row count as well: they keep
    // their nodes and differ in state.
    QCOMPARE(root->childCount(), 11);
    QCOMPARE(root->child(10)->role(), QAccessible::Grouping);
    QCOMPARE(root->child(10)->childCount(), 1);
    QSet<QAccessibleInterface*> seen;
    int count = 0;
    // In the sum below, the single 1 is the control inside the nested container. Of the 23
    // elements, 21 belong to the ten rows and 2 to that control.
    checkLinks(root, seen, count);
    // 11 unions' nodes, 23 elements, 2 buttons of the pair
    QCOMPARE(count, 11 + 1 + 23 + 2);
}

// The path leads from the panel's node by child indexes. Roles are stored as int because QTEST
// needs the column to have exactly the type of the value it is compared with.
void tst_Accessibility::nodesByKind_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("states");

    const int text = QAccessible::StaticText;
    // A control has no text of its own here: it is expected to take its name from its label.
    QTest::newRow("row") << "0" << int(QAccessible::Grouping) << "Frequency"
                         << ""
                         << ""
                         << "";
    QTest::newRow("label") << "0/0" << text << "Frequency"
                           << ""
                           << ""
                           << "focusable";
    // Three elements of the row meet in this node: the label before it gives the name, the static
    // text after it the description. The value keeps the leading space that was set.
    QTest::newRow("float edit, named by label, unit beside")
        << "0/1" << int(QAccessible::SpinBox) << "Frequency"
        << " 10.5"
        << "MHz"
        << "focusable,editable";
    // Unlike the label, static text cannot take the focus; createWidget refuses to make it live.
    QTest::newRow("static text") << "0/2" << text << "MHz"
                                 << ""
                                 << ""
                                 << "";
    // This row has no label, so the static text in front of the field names it.
    QTest::newRow("integer edit, named by static text")
        << "1/1" << int(QAccessible::SpinBox) << "Count"
        << "42"
        << ""
        << "focusable,editable";
    QTest::newRow("text edit") << "2/1" << int(QAccessible::EditableText) << "Name"
                               << "probe"
                               << ""
                               << "focusable,editable";
    // Entry 1 was selected, counted from 0: "Square".
    QTest::newRow("choice") << "3/1" << int(QAccessible::ComboBox) << "Shape"
                            << "Square"
                            << ""
                            << "focusable";
    QTest::newRow("check box") << "4/0" << int(QAccessible::CheckBox) << "Enabled"
                               << ""
                               << ""
                               << "focusable,checkable,checked";
    QTest::newRow("radio button") << "5/0" << int(QAccessible::RadioButton) << "Fast"
                                  << ""
                                  << ""
                                  << "focusable,checkable";
    QTest::newRow("radio button checked") << "5/1" << int(QAccessible::RadioButton) << "Slow"
                                          << ""
                                          << ""
                                          << "focusable,checkable,checked";
    // One element that shows two buttons. The node itself is a group, named by the label, and its
    // value is the text of the button that is on; the buttons are its children and carry the check
    // state.
    QTest::newRow("radio pair") << "6/1" << int(QAccessible::Grouping) << "Output"
                                << "On"
                                << ""
                                << "focusable";
    // The pair was given the texts "Off" and "On" and set to checked, so the second button is the
    // checked one and this one is not.
    QTest::newRow("radio pair false button") << "6/1/0" << int(QAccessible::RadioButton) << "Off"
                                             << ""
                                             << ""
                                             << "focusable,checkable";
    QTest::newRow("radio pair true button") << "6/1/1" << int(QAccessible::RadioButton) << "On"
                                            << ""
                                            << ""
                                            << "focusable,checkable,checked";
    QTest::newRow("tool button") << "7/0" << int(QAccessible::Button) << "Reset"
                                 << ""
                                 << ""
                                 << "focusable";
    // The element's text is "<", which would be read out as a sign; the node is expected to give a
    // word instead.
    QTest::newRow("arrow button") << "7/1" << int(QAccessible::Button) << "Previous"
                                  << ""
                                  << ""
                                  << "focusable";
    QTest::newRow("state button") << "7/2" << int(QAccessible::Button) << "Hold"
                                  << ""
                                  << ""
                                  << "focusable,checkable,checked";
    QTest::newRow("disabled row") << "8" << int(QAccessible::Grouping) << "Locked"
                                  << ""
                                  << ""
                                  << "disabled";
    // The row's disabled state reaches its elements and takes "focusable" away, but the field
    // still counts as editable.
    QTest::newRow("element of a disabled row") << "8/1" << int(QAccessible::SpinBox) << "Locked"
                                               << "1.0"
                                               << ""
                                               << "disabled,editable";
    QTest::newRow("hidden row") << "9" << int(QAccessible::Grouping) << "Hidden"
                                << ""
                                << ""
                                << "invisible";
    // Hiding a row has the same effect on its elements as disabling it: "focusable" goes and
    // "editable" stays.
    QTest::newRow("element of a hidden row") << "9/1" << int(QAccessible::EditableText) << "Hidden"
                                             << ""
                                             << ""
                                             << "invisible,editable";
    QTest::newRow("nested container") << "10" << int(QAccessible::Grouping) << ""
                                      << ""
                                      << ""
                                      << "";
    // Child 10 is the nested container, 0 its one control and 1 the element after the label.
    QTest::newRow("element in a nested container")
        << "10/0/1" << int(QAccessible::CheckBox) << "Mute"
        << ""
        << ""
        << "focusable,checkable";
}

void tst_Accessibility::nodesByKind()
{
    QFETCH(QString, path);

    // The panel is not shown here, and yet no more than the hidden row is expected to be
    // invisible: the state follows the control's own setting, not whether the window is on screen.
    KindsPanel p;
    QAccessibleInterface* node = at(p.root(), path);

    QVERIFY(node);
    QTEST(int(node->role()), "role");
    QTEST(node->text(QAccessible::Name), "name");
    QTEST(node->text(QAccessible::Value), "value");
    QTEST(node->text(QAccessible::Description), "description");
    QTEST(states(node->state()), "states");
    // Text and choice fields also read their value as text, which is what a screen reader asks.
    const int role = int(node->role());
    if (role == QAccessible::EditableText || role == QAccessible::ComboBox) {
        QAccessibleTextInterface* text = node->textInterface();
        QVERIFY(text);
        QTEST(text->text(0, text->characterCount()), "value");
    }
}

void tst_Accessibility::rectanglesInScreenCoordinates()
{
    KindsPanel p;
    // Away from the screen's corner, so that panel coordinates returned by mistake would not pass
    // for screen coordinates.
    p.panel.move(50, 60);
    p.panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p.panel));

    // The float edit of row 0 (0, 0): cell 60..120, inset by the border of 2
    QAccessibleInterface* edit = at(p.root(), QStringLiteral("0/1"));
    // Asked from the window instead of assuming 50, 60, since the platform has the last word on
    // where a window lands.
    const QPoint origin = p.panel.mapToGlobal(QPoint(0, 0));
    // x is 60 + 2 = 62, y is 0 + 2 = 2, the width 60 - 4 = 56 and the height 24 - 4 = 20.
    QCOMPARE(edit->rect(), QRect(origin + QPoint(62, 2), QSize(56, 20)));
    // The control of row 1, at y 26
    QCOMPARE(
        at(p.root(), QStringLiteral("1"))->rect(), QRect(origin + QPoint(0, 26), QSize(120, 24)));
    // Hit tests agree with the rectangles
    const QPoint centre = edit->rect().center();
    // A hit test goes down one level at a time: the panel's node answers with the row, and the row
    // with the element.
    QAccessibleInterface* row = p.root()->childAt(centre.x(), centre.y());
    QVERIFY(row);
    QCOMPARE(row->childAt(centre.x(), centre.y()), edit);
}

void tst_Accessibility::nestedContainerOnItsOwnWidget()
{
    // Given a nested container that paints on a child widget of the panel at (100, 150), with a
    // row at (10, 20) in it, and a row of the root at the same panel coordinates
    RecordingLog log;
    RecordingPanel panel(log);
    QWidget area(&panel);
    area.setGeometry(100, 150, 200, 100);
    RecordingContainer inner(log, QStringLiteral("inner"), &panel, &area);
    RecordingControl rootRow(log, QStringLiteral("R"), 10, 20, 120, 24);
    rootRow.add(tse::tsTextEdit, 0, 0, 120, 24);
    RecordingControl innerRow(log, QStringLiteral("I"), 10, 20, 120, 24);
    rootRow.showControl();
    innerRow.showControl();
    innerRow.add(tse::tsLabel, 0, 0, 60, 24)->updateText("Level");
    innerRow.add(tse::tsNumEditFloat, 60, 0, 60, 24);
    panel.addTSU(&rootRow, false);
    panel.addTSU(&inner, false);
    inner.addTSU(&innerRow, false);
    panel.move(40, 30);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&panel);

    // Then the inner row's field is where the area shows it, inset by the border of 2
    QAccessibleInterface* node = at(root, QStringLiteral("1/0/1"));
    QVERIFY(node);
    QCOMPARE(node->text(QAccessible::Name), QStringLiteral("Level"));
    const QRect expected(area.mapToGlobal(QPoint(10 + 62, 20 + 2)), QSize(56, 20));
    QCOMPARE(node->rect(), expected);
    QCOMPARE(at(root, QStringLiteral("0/0"))->rect(),
        QRect(panel.mapToGlobal(QPoint(12, 22)), QSize(116, 20)));

    // And hit tests find each field under its own point, level by level
    const QPoint centre = expected.center();
    QAccessibleInterface* container = root->childAt(centre.x(), centre.y());
    QCOMPARE(container, at(root, QStringLiteral("1")));
    QAccessibleInterface* row = container->childAt(centre.x(), centre.y());
    QCOMPARE(row, at(root, QStringLiteral("1/0")));
    QCOMPARE(row->childAt(centre.x(), centre.y()), node);
    const QPoint rootCentre = at(root, QStringLiteral("0/0"))->rect().center();
    QCOMPARE(root->childAt(rootCentre.x(), rootCentre.y()), at(root, QStringLiteral("0")));
}

void tst_Accessibility::treeReplacesAPlainInterface()
{
    // Given a plain panel widget whose interface the toolkit made before the tree existed
    RecordingLog log;
    // Declared before the container that draws on it, and so destroyed after it.
    QWidget widget;
    RecordingContainer root(log, QStringLiteral("root"), nullptr, &widget);
    // This query makes the toolkit create and cache an interface while the container is still
    // empty; without it the test would not cover the replacement.
    QAccessibleInterface* plain = QAccessible::queryAccessibleInterface(&widget);
    QVERIFY(plain);
    QCOMPARE(plain->childCount(), 0);

    // When the first union is added
    RecordingControl c(log, QStringLiteral("A"), 0, 0, 100, 30);
    c.add(tse::tsLabel, 0, 0, 100, 30)->updateText("Gain");
    c.showControl();
    root.addTSU(&c, false);

    // Then the panel's interface shows the tree
    QAccessibleInterface* panel = QAccessible::queryAccessibleInterface(&widget);
    // Queried afresh: the pointer taken before the union was added may no longer be valid.
    QCOMPARE(panel->childCount(), 1);
    QCOMPARE(at(panel, QStringLiteral("0/0"))->text(QAccessible::Name), QStringLiteral("Gain"));
    QCOMPARE(panel->child(0)->parent(), panel);
}

void tst_Accessibility::remoteOperationIsReadOnly()
{
    KindsPanel p;
    MessageService::setInRemote(true);

    QVERIFY(at(p.root(), QStringLiteral("0/1"))->state().readOnly);
    QVERIFY(at(p.root(), QStringLiteral("4/0"))->state().readOnly);
    // A label has no value that an operator could change, so remote control makes no difference to
    // it.
    QVERIFY(!at(p.root(), QStringLiteral("0/0"))->state().readOnly);
    // Tool buttons stay operable while remote update is on
    MessageService::setRemoteUpdate(true);
    QVERIFY(!at(p.root(), QStringLiteral("7/0"))->state().readOnly);
}

void tst_Accessibility::liveElementIsOneNodeWithItsWidget_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("widgetRole");

    // The element and its widget may differ in role: the element is a number field, the widget
    // inside it a line edit.
    QTest::newRow("float edit") << "0/1" << int(QAccessible::SpinBox) << "Frequency"
                                << int(QAccessible::EditableText);
    QTest::newRow("text edit") << "2/1" << int(QAccessible::EditableText) << "Name"
                               << int(QAccessible::EditableText);
    QTest::newRow("choice") << "3/1" << int(QAccessible::ComboBox) << "Shape"
                            << int(QAccessible::ComboBox);
    QTest::newRow("check box") << "4/0" << int(QAccessible::CheckBox) << "Enabled"
                               << int(QAccessible::CheckBox);
    // Not auto-exclusive: the toolkit alone would report a check box
    QTest::newRow("radio button") << "5/0" << int(QAccessible::RadioButton) << "Fast"
                                  << int(QAccessible::RadioButton);
}

void tst_Accessibility::liveElementIsOneNodeWithItsWidget()
{
    QFETCH(QString, path);

    // Given an element made live by a click
    KindsPanel p;
    p.panel.show();
    // The window has to be active, or the live widget would not get the keyboard focus that is
    // checked below.
    QVERIFY(QTest::qWaitForWindowActive(&p.panel));
    const QStringList steps = path.split(QLatin1Char('/'));
    tse* e = p.el(steps.at(0).toInt(), steps.at(1).toInt());
    // True when the element's widget was made and no hook undid the activation.
    QVERIFY(p.panel.activateTse(e, tesselContainer::atMouse));

    // Then the row holds one node for it, whose only child is the live widget
    QAccessibleInterface* row = at(p.root(), steps.at(0));
    QAccessibleInterface* node = row->child(steps.at(1).toInt());
    QTEST(int(node->role()), "role");
    QTEST(node->text(QAccessible::Name), "name");
    QCOMPARE(node->parent(), row);
    QCOMPARE(node->childCount(), 1);
    QAccessibleInterface* live = node->child(0);
    // The child must be the very widget the control has made live, not the frame around it.
    QCOMPARE(live->object(), e->parentTessel()->activeWidget());
    // By widget parentage the toolkit would name the frame as parent; the tree has to put the
    // element there, or going up from the focused widget would miss the row.
    QCOMPARE(live->parent(), node);
    QTEST(int(live->role()), "widgetRole");
    QVERIFY(live->state().focused);
    // The frame is no second child of the panel
    QCOMPARE(p.root()->childCount(), 11);
    QSet<QAccessibleInterface*> seen;
    int count = 0;
    // Here the links alone matter. The count is not compared, as the live widget adds to it.
    checkLinks(p.root(), seen, count);
}

void tst_Accessibility::pressActivatesAndToggles_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("report");

    // The box starts checked, so the press reports 0, its new state.
    QTest::newRow("check box, painted") << "4/0"
                                        << "ctlEvtInt(check,0)";
    QTest::newRow("radio button, painted") << "5/0"
                                           << "ctlEvtInt(radios,0)";
    QTest::newRow("tool button, painted") << "7/0"
                                          << "ctlEvtInt(tools,1)";
}

void tst_Accessibility::pressActivatesAndToggles()
{
    QFETCH(QString, path);
    QFETCH(QString, report);

    KindsPanel p;
    p.panel.show();
    QVERIFY(QTest::qWaitForWindowActive(&p.panel));
    QAccessibleInterface* node = at(p.root(), path);
    QAccessibleActionInterface* actions = node->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // Drops what was logged while the panel was built and shown, so that a match below comes from
    // the press.
    p.log.clear();

    actions->doAction(QAccessibleActionInterface::pressAction());

    const QStringList steps = path.split(QLatin1Char('/'));
    tse* e = p.el(steps.at(0).toInt(), steps.at(1).toInt());
    // A press does two things, like a click: it makes the element active and operates it. Both are
    // checked.
    QCOMPARE(e->parentTessel()->activeTSE(), e);
    QVERIFY2(p.log.lines.contains(report), qPrintable(p.log.lines.join(QLatin1Char(' '))));
    // For the check box the line reads tseActivated(check,check.0,1).
    QVERIFY(p.log.lines.contains(QStringLiteral("tseActivated(%1,%1.%2,1)")
                                     .arg(p.log.name(e->parentTessel()), steps.at(1))));
}

void tst_Accessibility::noActionOnDisabledOrRemote()
{
    KindsPanel p;
    p.panel.show();
    QVERIFY(QTest::qWaitForWindowActive(&p.panel));

    // A disabled row offers nothing, and refuses what is asked all the same
    QAccessibleInterface* locked = at(p.root(), QStringLiteral("8/1"));
    // The interface exists even for a disabled element; it is the list of actions that is empty. A
    // client may still ask for an action by name, which the next step tries.
    QVERIFY(locked->actionInterface()->actionNames().isEmpty());
    locked->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    QVERIFY(!p.el(8, 1)->parentTessel()->activeTSE());

    // Under remote operation a press is refused like a click: no value reaches the host
    MessageService::setInRemote(true);
    p.log.clear();
    at(p.root(), QStringLiteral("4/0"))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    // Neither new state may be reported: 0 would mean the press got through, and 1 that the box
    // was switched back.
    QVERIFY(
        p.log.filtered({QStringLiteral("ctlEvtInt(check,0)"), QStringLiteral("ctlEvtInt(check,1)")})
            .isEmpty());
    // Still checked, as KindsPanel set it: the refused press did not change the element silently
    // either.
    QVERIFY(p.el(4, 0)->buttonOnChecked());
}

void tst_Accessibility::liveWritesTakeTheRulesOfKeysAndClicks_data()
{
    // row/element; a third step names a button of the pair, or "g" makes the element a member of
    // its row's group
    QTest::addColumn<QString>("path");
    QTest::addColumn<Write>("write");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Where>("where");
    QTest::addColumn<QString>("after");

    struct Case
    {
        const char* name;
        const char* path;
        Write write;
        const char* text;
        const char* before;
        const char* local;
    };
    const Case cases[] = {
        {"float edit, value", "0/1", Write::Value, "123", " 10.5", "123"},
        {"float edit, insert", "0/1", Write::Insert, "1", " 10.5", "1 10.5"},
        {"float edit, replace all", "0/1", Write::Replace, "20", " 10.5", "20"},
        {"float edit, delete", "0/1", Write::Delete, "", " 10.5", "10.5"},
        {"integer edit, insert", "1/1", Write::Insert, "7", "42", "742"},
        {"text edit, value", "2/1", Write::Value, "tip", "probe", "tip"},
        {"text edit, insert", "2/1", Write::Insert, "s", "probe", "sprobe"},
        {"check box, press", "4/0", Write::Press, "", "checked", "unchecked"},
        {"check box, toggle", "4/0", Write::Toggle, "", "checked", "unchecked"},
        {"radio button, toggle", "5/0", Write::Toggle, "", "unchecked", "checked"},
        {"radio pair button, press", "6/1/0", Write::Press, "", "unchecked", "checked"},
        {"radio pair button, toggle", "6/1/0", Write::Toggle, "", "unchecked", "checked"},
        // A tool button is checkable as a member of a group.
        {"grouped tool button, toggle", "7/0/g", Write::Toggle, "", "unchecked", "checked"},
        {"grouped tool button, press", "7/0/g", Write::Press, "", "unchecked", "checked"},
        {"choice, press", "3/1", Write::Press, "", "closed", "open"},
    };
    for (const Case& c : cases) {
        QTest::addRow("%s, local", c.name)
            << c.path << c.write << c.text << Where::Local << c.local;
        QTest::addRow("%s, remote", c.name)
            << c.path << c.write << c.text << Where::Remote << c.before;
        QTest::addRow("%s, disabled panel", c.name)
            << c.path << c.write << c.text << Where::DisabledPanel << c.before;
    }
    // The numeric field's keys type no letters, on any path.
    QTest::newRow("float edit, letters, local")
        << "0/1" << Write::Insert << "zz5" << Where::Local << " 10.5";
    QTest::newRow("float edit, letters replace all, local")
        << "0/1" << Write::Replace << "zz5" << Where::Local << " 10.5";
}

void tst_Accessibility::liveWritesTakeTheRulesOfKeysAndClicks()
{
    QFETCH(QString, path);
    QFETCH(Write, write);
    QFETCH(QString, text);
    QFETCH(Where, where);
    QFETCH(QString, after);

    // Given a live element, reached through the node of its widget
    KindsPanel p;
    p.panel.show();
    QVERIFY(QTest::qWaitForWindowActive(&p.panel));
    const QStringList steps = path.split(QLatin1Char('/'));
    tse* e = p.el(steps.at(0).toInt(), steps.at(1).toInt());
    const bool grouped = steps.size() > 2 && steps.at(2) == QLatin1String("g");
    e->setGroup(grouped);
    QVERIFY(p.panel.activateTse(e, tesselContainer::atHost));
    tessel* t = e->parentTessel();
    const QPointer<QWidget> live = t->activeWidget();
    QWidget* target = live;
    if (steps.size() > 2 && !grouped)
        target = t->activeBoolRadio()->button(steps.at(2).toInt());
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(target);
    QVERIFY(node);
    int messages = 0;
    setMessageBoxHandler([&messages](const char*) { ++messages; });
    MessageService::setInRemote(where == Where::Remote);
    if (where == Where::DisabledPanel)
        p.panel.setEnabled(false);
    p.log.clear();

    // When assistive technology writes or acts
    switch (write) {
    case Write::Value:
        node->setText(QAccessible::Value, text);
        break;
    case Write::Insert:
        QVERIFY(node->editableTextInterface());
        node->editableTextInterface()->insertText(0, text);
        break;
    case Write::Replace:
        node->editableTextInterface()->replaceText(
            0, node->textInterface()->characterCount(), text);
        break;
    case Write::Delete:
        node->editableTextInterface()->deleteText(0, 1);
        break;
    case Write::Press:
        node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        break;
    case Write::Toggle:
        node->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        break;
    }
    setMessageBoxHandler(nullptr);

    // Then the widget shows what the rules of its keys and clicks allow, the refusal under remote
    // operation is told once, and the activation stays
    QCOMPARE(shown(target), after);
    QCOMPARE(messages, where == Where::Remote ? 1 : 0);
    QCOMPARE(t->activeWidget(), live.data());
    QCOMPARE(t->activeTSE(), e);
    if (where != Where::Local) {
        for (const QString& line : qAsConst(p.log.lines))
            QVERIFY2(!line.startsWith(QLatin1String("ctlEvt")), qPrintable(line));
    }
    if (auto* combo = qobject_cast<QComboBox*>(target))
        combo->hidePopup();
}

void tst_Accessibility::liveFieldSpeaksForItsElement_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("labelled");

    const int edit = QAccessible::EditableText;
    const int spin = QAccessible::SpinBox;
    QTest::newRow("number, edit mode") << "0/1" << int(tse::imNormal) << edit << "Frequency"
                                       << "edit mode, MHz" << true;
    QTest::newRow("number, replace mode") << "0/1" << int(tse::imSelectAll) << spin << "Frequency"
                                          << "replace mode, MHz" << true;
    QTest::newRow("number, digit mode") << "0/1" << int(tse::imDigit) << spin << "Frequency"
                                        << "digit mode, MHz" << true;
    QTest::newRow("integer named by a static text")
        << "1/1" << int(tse::imSelectAll) << spin << "Count"
        << "replace mode" << true;
    QTest::newRow("text") << "2/1" << -1 << edit << "Name"
                          << "" << true;
    QTest::newRow("choice, named by its caption, not its entry")
        << "3/1" << -1 << int(QAccessible::ComboBox) << "Shape"
        << "" << true;
    QTest::newRow("check box") << "4/0" << -1 << int(QAccessible::CheckBox) << "Enabled"
                               << "" << false;
    QTest::newRow("radio button") << "5/0" << -1 << int(QAccessible::RadioButton) << "Fast"
                                  << "" << false;
    QTest::newRow("radio pair") << "6/1" << -1 << int(QAccessible::Grouping) << "Output"
                                << "" << true;
    QTest::newRow("label, a Tab stop") << "0/0" << -1 << int(QAccessible::StaticText) << "Frequency"
                                       << "" << false;
}

void tst_Accessibility::liveFieldSpeaksForItsElement()
{
    QFETCH(QString, path);
    QFETCH(int, mode);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(bool, labelled);

    // Given an element made live, in the input mode of the row
    KindsPanel p;
    p.panel.show();
    QVERIFY(QTest::qWaitForWindowActive(&p.panel));
    const QStringList steps = path.split(QLatin1Char('/'));
    tse* e = p.el(steps.at(0).toInt(), steps.at(1).toInt());
    QVERIFY(p.panel.activateTse(e, tesselContainer::atHost));
    if (mode >= 0)
        e->setInputMode(tse::te_inputmode(mode));
    QWidget* live = e->parentTessel()->activeWidget();
    QTRY_VERIFY(live->hasFocus());

    // Then the live widget's node speaks as a form layout's field: its caption, the role and
    // description of its mode, a labelled-by relation to the caption, and the keyboard's states
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(live);
    QCOMPARE(int(node->role()), role);
    QCOMPARE(node->text(QAccessible::Name), name);
    QCOMPARE(node->text(QAccessible::Description), description);
    const auto labels = node->relations(QAccessible::Label);
    QCOMPARE(labels.size(), labelled ? 1 : 0);
    if (labelled)
        QCOMPARE(labels.at(0).first->text(QAccessible::Name), name);
    QCOMPARE(states(node->state()).split(QLatin1Char(',')).mid(0, 2),
        (QStringList {QStringLiteral("focusable"), QStringLiteral("focused")}));
    // The pair's buttons are radio buttons
    for (int i = 0; i < node->childCount(); ++i)
        QCOMPARE(node->child(i)->role(), QAccessible::RadioButton);
}

void tst_Accessibility::modeChangeIsTold()
{
    // Given a live number field, with accessibility on
    KindsPanel p;
    p.panel.show();
    QVERIFY(QTest::qWaitForWindowActive(&p.panel));
    setPlatformAccessibility(true);
    QAccessible::installUpdateHandler(recordEvent);
    QVERIFY(p.panel.activateTse(p.el(0, 1), tesselContainer::atHost));
    QWidget* live = p.rows.at(0)->activeWidget();
    events.clear();

    // When the host switches it to digit mode
    p.el(0, 1)->setInputMode(tse::imDigit);

    // Then the live widget's node tells of its new description
    bool told = false;
    for (const Event& ev : qAsConst(events))
        told |= ev.type == QAccessible::DescriptionChanged && ev.role == QAccessible::SpinBox;
    QVERIFY(told);
    QCOMPARE(QAccessible::queryAccessibleInterface(live)->text(QAccessible::Description),
        QStringLiteral("digit mode, MHz"));
}

void tst_Accessibility::oneFocusEventPerActivation()
{
    // Given a focused panel with accessibility on
    KindsPanel p;
    p.panel.show();
    QVERIFY(QTest::qWaitForWindowActive(&p.panel));
    setPlatformAccessibility(true);
    QAccessible::installUpdateHandler(recordEvent);

    // From the labels of the float edit and of the text edit
    const QList<std::pair<int, QString>> moves {
        {0, QStringLiteral("Frequency")}, {2, QStringLiteral("Name")}};
    for (const auto& [row, name] : moves) {
        QVERIFY(p.panel.activateTse(p.el(row, 0), tesselContainer::atHost));
        QTRY_VERIFY(p.panel.groupSharedAttrs()->activeWidget->hasFocus());
        events.clear();

        // When Tab moves the activation on
        QTest::keyClick(p.panel.groupSharedAttrs()->activeWidget, Qt::Key_Tab);

        // Then one focus event tells of it, with the field's name
        QCOMPARE(p.panel.tsGroupActive()->activeTSE(), p.el(row, 1));
        QCOMPARE(eventsOf(QAccessible::Focus), QStringList {name});
    }
}

void tst_Accessibility::reusedEditTellsOfItsFocusOnce()
{
    // Given a focused panel that reuses its widgets, with a second floating field, accessibility
    // on and the first floating field active
    KindsPanel p;
    RecordingControl* t = p.row(QStringLiteral("offset"), {8, 0});
    t->tseSelect(0)->updateText("Offset");
    t->tseSelect(1)->updateText(" 0.25");
    p.panel.addTSU(t, false);
    p.panel.setWidgetReuse(true);
    p.panel.show();
    QVERIFY(QTest::qWaitForWindowActive(&p.panel));
    setPlatformAccessibility(true);
    QAccessible::installUpdateHandler(recordEvent);
    QVERIFY(p.panel.activateTse(p.el(0, 1), tesselContainer::atHost));
    QWidget* live = p.panel.groupSharedAttrs()->activeWidget;
    QTRY_VERIFY(live->hasFocus());
    events.clear();

    // When the other floating field is activated, and its edit is the same widget
    QVERIFY(p.panel.activateTse(t->tseSelect(1), tesselContainer::atHost));
    QCOMPARE(p.panel.groupSharedAttrs()->activeWidget, live);

    // Then one focus event tells of it, and the widget's node speaks for the new field
    QCOMPARE(eventsOf(QAccessible::Focus), QStringList {QStringLiteral("Offset")});
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(live);
    QCOMPARE(node->text(QAccessible::Name), QStringLiteral("Offset"));
    QCOMPARE(node->text(QAccessible::Value), QStringLiteral(" 0.25"));
}

void tst_Accessibility::reusedWidgetOfEveryKindTellsOfItsFocusOnce_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("field");
    QTest::newRow("integer") << 1 << 1 << 1;
    QTest::newRow("text") << 4 << 2 << 1;
    QTest::newRow("choice") << 2 << 3 << 1;
    QTest::newRow("check box") << 13 << 4 << 0;
    QTest::newRow("radio button") << 12 << 5 << 0;
    QTest::newRow("radio pair") << 11 << 6 << 1;
    QTest::newRow("tool button") << 10 << 7 << 0;
    QTest::newRow("state button") << 14 << 7 << 2;
    QTest::newRow("label") << 8 << 0 << 0;
}

void tst_Accessibility::reusedWidgetOfEveryKindTellsOfItsFocusOnce()
{
    QFETCH(int, kind);
    QFETCH(int, row);
    QFETCH(int, field);
    // The same steps with and without reuse: a focused panel with a second field of the kind in
    // a row of its own, accessibility on, and the first field of the kind active
    QStringList told[2];
    for (const bool reuse : {false, true}) {
        KindsPanel p;
        RecordingControl* t = p.row(QStringLiteral("second"), {8, kind});
        t->tseSelect(0)->updateText("Second");
        t->tseSelect(1)->updateText("Go");
        t->updateEnumParams(1, &p.entries);
        p.panel.addTSU(t, false);
        p.panel.setWidgetReuse(reuse);
        p.panel.show();
        QVERIFY(QTest::qWaitForWindowActive(&p.panel));
        setPlatformAccessibility(true);
        QAccessible::installUpdateHandler(recordEvent);
        QVERIFY(p.panel.activateTse(p.el(row, field), tesselContainer::atHost));
        const QPointer<QWidget> live(p.panel.groupSharedAttrs()->activeWidget);
        QTRY_VERIFY(live->hasFocus());
        events.clear();

        // When the second field of the kind is activated
        QVERIFY(p.panel.activateTse(t->tseSelect(1), tesselContainer::atHost));
        QCOMPARE(p.panel.groupSharedAttrs()->activeWidget == live.data(), reuse);
        told[reuse] = eventsOf(QAccessible::Focus);
        QAccessible::installUpdateHandler(nullptr);
        setPlatformAccessibility(false);
    }
    // Then one focus event tells of it, the same as of a new widget
    QCOMPARE(told[1], told[0]);
    QCOMPARE(told[1].size(), 1);
}

void tst_Accessibility::disabledPanelWidgetDisablesItsFields()
{
    // Given a panel whose widget is disabled
    KindsPanel p;
    p.panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p.panel));
    p.panel.setEnabled(false);

    // Then its rows and fields are disabled, offer no action and refuse the ones asked for
    QAccessibleInterface* field = at(p.root(), QStringLiteral("0/1"));
    QVERIFY(field->state().disabled);
    QVERIFY(!field->state().focusable);
    QVERIFY(at(p.root(), QStringLiteral("0"))->state().disabled);
    QVERIFY(field->actionInterface()->actionNames().isEmpty());
    field->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    field->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(p.panel.tsGroupActive(), nullptr);
}

void tst_Accessibility::groupRowsAndReadOnlyValuesHaveValues()
{
    // Given a row of grouped radio buttons and a row that shows a value as a static text
    KindsPanel p;
    p.el(5, 0)->setGroup(true);
    p.el(5, 1)->setGroup(true);
    RecordingControl* t = p.row(QStringLiteral("temp"), {7, 7});
    t->tseSelect(0)->updateText("Temperature");
    t->tseSelect(1)->updateText("41.5 C");
    p.panel.addTSU(t, false);

    // Then the group's value is its checked member, and the shown value is the row's value,
    // named and labelled by the caption
    QAccessibleInterface* group = at(p.root(), QStringLiteral("5"));
    QCOMPARE(group->text(QAccessible::Value), QStringLiteral("Slow"));
    QVERIFY(group->textInterface());
    QCOMPARE(group->textInterface()->text(0, -1), QStringLiteral("Slow"));
    QAccessibleInterface* value = at(p.root(), QStringLiteral("11/1"));
    QCOMPARE(value->text(QAccessible::Name), QStringLiteral("Temperature"));
    QCOMPARE(value->text(QAccessible::Value), QStringLiteral("41.5 C"));
    QCOMPARE(value->relations(QAccessible::Label).size(), 1);
    QVERIFY(value->textInterface());
    // The caption keeps its own name
    QCOMPARE(at(p.root(), QStringLiteral("11/0"))->text(QAccessible::Name),
        QStringLiteral("Temperature"));
}

void tst_Accessibility::setFocusActivates()
{
    KindsPanel p;
    p.panel.show();
    QVERIFY(QTest::qWaitForWindowActive(&p.panel));
    p.log.clear();

    at(p.root(), QStringLiteral("0/1"))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::setFocusAction());

    QCOMPARE(p.rows.at(0)->activeTSE(), p.el(0, 1));
    QVERIFY(p.log.lines.contains(QStringLiteral("tseActivated(freq,freq.1,1)")));
    // The focus may arrive a little later through the event loop, so this waits instead of
    // checking once.
    QTRY_VERIFY(p.rows.at(0)->activeEdit()->hasFocus());
    QAccessibleInterface* node = at(p.root(), QStringLiteral("0/1"));
    // The painted element describes itself as "MHz" alone; the live one puts its mode in front.
    QCOMPARE(node->text(QAccessible::Description), QStringLiteral("edit mode, MHz"));
    // The text is " 10.5"; as a number the leading space is gone.
    QCOMPARE(node->valueInterface()->currentValue().toDouble(), 10.5);
}

void tst_Accessibility::focusEventsOfNavigation()
{
    // Given a shown panel with accessibility switched on
    KindsPanel p;
    p.panel.show();
    QVERIFY(QTest::qWaitForWindowActive(&p.panel));
    // Switched on after the window is active, so that the events of showing the panel stay out of
    // the list.
    setPlatformAccessibility(true);
    QVERIFY(QAccessible::isActive());
    QAccessible::installUpdateHandler(recordEvent);

    // When the host activates the integer edit, then the label before the float edit, and Tab
    // moves on to the float edit
    QVERIFY(p.panel.activateTse(p.el(1, 1), tesselContainer::atHost));
    QVERIFY(eventsOf(QAccessible::Focus).contains(QStringLiteral("Count")));
    QVERIFY(p.panel.activateTse(p.el(0, 0), tesselContainer::atHost));
    // The label just activated is called "Frequency" too. Its focus event would satisfy the check
    // after Tab even if the float edit sent none.
    events.clear();
    p.panel.tab(Qt::Key_Tab);
    QCOMPARE(p.rows.at(0)->activeTSE(), p.el(0, 1));
    QVERIFY2(eventsOf(QAccessible::Focus).contains(QStringLiteral("Frequency")),
        qPrintable(eventsOf(QAccessible::Focus).join(QLatin1Char(' '))));

    // A click: the element under the point
    events.clear();
    // x 90 lies in the second cell, 60 to 120, and y 62 in row 2, which reaches from 52 to 76: the
    // text edit.
    QVERIFY(p.panel.activateTseAtPos(90, 2 * 26 + 10, tesselContainer::atMouse));
    QVERIFY(eventsOf(QAccessible::Focus).contains(QStringLiteral("Name")));

    // A group selected as a whole: the control takes the focus
    events.clear();
    p.el(5, 0)->setGroup(true);
    p.el(5, 1)->setGroup(true);
    // Starts from the row just before the radio buttons, so that one Tab reaches the group.
    QVERIFY(p.panel.activateTse(p.el(4, 0), tesselContainer::atHost));
    events.clear();
    p.panel.tab(Qt::Key_Tab);
    QCOMPARE(p.panel.tsGroupActive(), p.rows.at(5).get());
    bool controlFocused = false;
    // The role tells the two apart: a focus event from one of the buttons would carry RadioButton,
    // one from the control carries Grouping.
    for (const Event& e : qAsConst(events))
        controlFocused |= e.type == QAccessible::Focus && e.role == QAccessible::Grouping;
    QVERIFY(controlFocused);
    QVERIFY(at(p.root(), QStringLiteral("5"))->state().focused);
}

void tst_Accessibility::eventsOfHostUpdates()
{
    KindsPanel p;
    setPlatformAccessibility(true);
    QAccessible::installUpdateHandler(recordEvent);

    // The order matters: this event is recorded while the label still reads "Frequency". With the
    // next line first, the name in the list would be "Freq".
    p.el(0, 1)->updateText(" 11.5");
    p.el(0, 0)->updateText("Freq");
    // "Enabled" in the expected list below is the name of this check box, not a state.
    p.el(4, 0)->setButtonOnChecked(false);
    p.rows.at(3)->updateEnumSelect(0);
    p.rows.at(8)->setEnabled(true);

    // The whole list is compared, so an extra value event from the label, the check box or the row
    // would fail the test.
    QCOMPARE(eventsOf(QAccessible::ValueChanged), QStringList({"Frequency", "Shape"}));
    QCOMPARE(events.first().value, QStringLiteral(" 11.5"));
    // The row and the float edit take their names from this label as well, yet one event is
    // expected, that of the label.
    QCOMPARE(eventsOf(QAccessible::NameChanged), QStringList({"Freq"}));
    QCOMPARE(eventsOf(QAccessible::StateChanged), QStringList({"Enabled", "Locked"}));
}

void tst_Accessibility::eventsOfAddingAndRemoving()
{
    KindsPanel p;
    setPlatformAccessibility(true);
    QAccessible::installUpdateHandler(recordEvent);

    // Added: the new control's node, with its parent, which lists it
    auto* extra = new RecordingControl(p.log, QStringLiteral("extra"), 0, 300, 100, 24);
    // Text is set before the control is added, so the creation event already finds a name.
    extra->add(tse::tsLabel, 0, 0, 100, 24)->updateText("Extra");
    extra->showControl();
    p.panel.addTSU(extra, true);
    // The control and its label are both named "Extra", so a second event for the element would
    // show up as a second entry.
    QCOMPARE(eventsOf(QAccessible::ObjectCreated), QStringList({"Extra"}));
    // Eleven unions and the new one, which goes to the end as child 11.
    QCOMPARE(p.root()->childCount(), 12);
    QCOMPARE(p.root()->child(11)->text(QAccessible::Name), QStringLiteral("Extra"));

    // Removed by deletion
    events.clear();
    // Deleted without being removed from the panel first: the control's destruction has to take it
    // off the list.
    delete extra;
    // The recorded name shows that the event goes out while the node can still be asked, before
    // its label is gone.
    QCOMPARE(eventsOf(QAccessible::ObjectDestroyed), QStringList({"Extra"}));
    QCOMPARE(p.root()->childCount(), 11);
}

void tst_Accessibility::deletedObjectsLeaveNoNode()
{
    // Given nodes for a control and its element
    KindsPanel p;
    // The lowest row starts at y 260 and ends at 284, so this control overlaps nothing. It is on
    // the heap because the test deletes it itself.
    auto* extra = new RecordingControl(p.log, QStringLiteral("extra"), 0, 300, 100, 24);
    extra->add(tse::tsLabel, 0, 0, 100, 24)->updateText("Extra");
    extra->showControl();
    p.panel.addTSU(extra, true);
    // Ids are kept instead of pointers: after the deletion a pointer could not be used any more,
    // while an id can still be looked up and gives null once its node is gone.
    const QAccessible::Id control = QAccessible::uniqueId(p.root()->child(11));
    const QAccessible::Id element = QAccessible::uniqueId(p.root()->child(11)->child(0));

    // When the control goes
    delete extra;

    // Then so do its nodes, and the tree is whole
    QVERIFY(!QAccessible::accessibleInterface(control));
    QVERIFY(!QAccessible::accessibleInterface(element));
    QSet<QAccessibleInterface*> seen;
    int count = 0;
    checkLinks(p.root(), seen, count);
    // The same 37 nodes as in tree(), so the added control left nothing behind and took nothing
    // else with it.
    QCOMPARE(count, 11 + 1 + 23 + 2);
}

QTEST_MAIN(tst_Accessibility)
#include "tst_accessibility.moc"
