// SPDX-License-Identifier: BSD-3-Clause
#include "core/statics.h"
#include "recordinghost.h"

#include <customnumedit.h>
#include <messageservice.h>

#include <QtGui/QKeyEvent>
#include <QtTest/QtTest>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLineEdit>

namespace {

// Handed to filtered(), which keeps the log lines of these hooks in the order they were written.
// Comparing one merged list therefore checks the order between different hooks, while lines of
// hooks not named here cannot upset a test.
const QStringList notifications {QStringLiteral("ctlEvtInt"), QStringLiteral("activationChanged"),
    QStringLiteral("tseActivated"), QStringLiteral("ensureVisible"),
    QStringLiteral("groupSelected"), QStringLiteral("tsUpdate"), QStringLiteral("drawFocus")};

// The host's group filter object: a visible widget that records the keys that reach it, leaving
// out the presses of modifier keys alone.
class KeySink : public QWidget
{
public:
    // The sink lies below the rows, which end at y 110 at the latest (80 + 30), so it covers no
    // control and cannot hide a repaint. As a child made before the panel is shown, it becomes
    // visible with it, which matters because the filter does not interpret keys of hidden widgets.
    explicit KeySink(QWidget* parent) : QWidget(parent) { setGeometry(0, 280, 20, 20); }
    QList<int> keys;

protected:
    // The base handler is not called and the event stays accepted, so a recorded key ends here and
    // does not travel on to the panel as its parent.
    void keyPressEvent(QKeyEvent* e) override
    {
        // QTest::keyClick() with Shift also sends a press of Shift itself. Without this range test
        // that press would be recorded, and a consumed Shift+Tab would look as if it had reached
        // the sink.
        if (e->key() < Qt::Key_Shift || e->key() > Qt::Key_Alt)
            keys.append(e->key());
    }
};

// A shown panel whose window is not the active one, so that no focus traffic runs unless a test
// sends it: repaints reach the host as tsUpdate(X,0), and the logs hold only what the library
// itself calls. Controls are added by the tests.
struct Panel
{
    // The order of these members matters. The log must outlive the panel that writes to it, and
    // the sink, a child of the panel, must be destroyed before it: it then leaves the panel's
    // child list, and the panel does not try to delete a member.
    RecordingLog log;
    RecordingPanel panel {log};
    KeySink sink {&panel};
    QWidget elsewhere;

    // The filter object is set before the panel is shown, and the second window comes up only
    // after the panel is exposed, so that it is the last to take the activation and the panel can
    // paint but has no active window.
    Panel()
    {
        panel.setGroupFilter(&sink);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        elsewhere.setGeometry(500, 0, 50, 50);
        elsewhere.show();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    }
    // The global may point at this panel's shared attributes. The destructor body runs before the
    // members are destroyed, so the pointer is reset while they still exist.
    ~Panel() { g_pFocusAttrs = nullptr; }

    // Paints what is waiting to be painted and forgets it, so that the log shows only the
    // repaints that the library asks for from here on.
    void settle()
    {
        // Widgets waiting in deleteLater() go first, because their removal can uncover parts of
        // the host and ask for paints. Those paints run next, and the log is cleared last, so none
        // of this shows in the test's comparison.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        panel.repaint();
        flushPaints();
        log.clear();
    }

    // The root container's event filter, as the forwarder calls it.
    bool filter(QObject* watched, QEvent* e)
    {
        // The panel is a QWidget too, which has an eventFilter() of its own from QObject. The cast
        // names the container's.
        return static_cast<RecordingContainer&>(panel).eventFilter(watched, e);
    }

    // Where keys arrive: the active widget, or the group filter object while there is none.
    QWidget* keyTarget() const
    {
        // Ask again before each key, as the tests do: a step can replace the active widget, and
        // selecting a group leaves none. The const_cast is needed only because this method is
        // const while events are sent to a non-const widget.
        QWidget* w = panel.groupSharedAttrs()->activeWidget;
        return w ? w : const_cast<KeySink*>(&sink);
    }
};

} // namespace

class tst_groupMode : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void filterConsumesNavigationKeys_data();
    void filterConsumesNavigationKeys();
    void eventsOfHiddenOrForeignObjects_data();
    void eventsOfHiddenOrForeignObjects();
    void tabAmongMembers_data();
    void tabAmongMembers();
    void tabAmongMembersHookOrder();
    void returnEntersCheckedMember_data();
    void returnEntersCheckedMember();
    void returnWithoutCheckedMemberChangesNothing();
    void restoreFocus_data();
    void restoreFocus();
    void focusInOnAnotherTree();
    void remoteRefusesDigitSteps_data();
    void remoteRefusesDigitSteps();
    void remoteAllowedKeyGoesToTheEdit();
    void remoteLeavesMovingAndHostStepsUnguarded();
    void remoteAllowedTabStaysInThePanel_data();
    void remoteAllowedTabStaysInThePanel();
    void groupHandOverIsSilent_data();
    void groupHandOverIsSilent();

private:
    // Texts that would have gone to a message box, in order. A remote test can so tell one refusal
    // from two.
    QStringList m_messages;
};

void tst_groupMode::init()
{
    m_messages.clear();
    // Texts are collected here instead of stopping the test in a box. The lambda holds this, so
    // cleanup() takes the handler away again.
    setMessageBoxHandler(
        [this](const char* text) { m_messages.append(QString::fromLatin1(text)); });
}

void tst_groupMode::cleanup()
{
    // Qt Test runs cleanup() also when a test has returned early from a failed check, so a remote
    // flag or key predicate set by one row cannot refuse the keys of the next.
    MessageService::setInRemote(false);
    MessageService::setRemoteUpdate(false);
    MessageService::setAllowedKeyPredicate({});
    setMessageBoxHandler({});
    g_pFocusAttrs = nullptr;
}

// Each row starts at A.1, with a neighbour on both sides: B.0 means a step forward, A.0 a step
// back and A.1 no step.
void tst_groupMode::filterConsumesNavigationKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("consumed");
    QTest::addColumn<QString>("after");
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    QTest::newRow("tab") << int(Qt::Key_Tab) << none << true << "B.0";
    QTest::newRow("backtab") << int(Qt::Key_Backtab) << none << true << "A.0";
    QTest::newRow("down") << int(Qt::Key_Down) << none << true << "B.0";
    QTest::newRow("up") << int(Qt::Key_Up) << none << true << "A.0";
    QTest::newRow("shift+tab") << int(Qt::Key_Tab) << shift << true << "A.0";
    // Shift does not reverse Backtab a second time: with or without it the step goes back to A.0.
    QTest::newRow("shift+backtab") << int(Qt::Key_Backtab) << shift << true << "A.0";
    // Shift turns Tab round but is not accepted with the arrow keys, which are then left to the
    // widget.
    QTest::newRow("shift+up") << int(Qt::Key_Up) << shift << false << "A.1";
    QTest::newRow("shift+down") << int(Qt::Key_Down) << shift << false << "A.1";
    QTest::newRow("control+tab") << int(Qt::Key_Tab) << Qt::KeyboardModifiers(Qt::ControlModifier)
                                 << false << "A.1";
    // Qt reports the keypad as a modifier, so this Down does not count as a plain one and is
    // passed on.
    QTest::newRow("keypad down") << int(Qt::Key_Down) << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                 << false << "A.1";
    QTest::newRow("return outside a group") << int(Qt::Key_Return) << none << false << "A.1";
    QTest::newRow("letter") << int(Qt::Key_A) << none << false << "A.1";
}

void tst_groupMode::filterConsumesNavigationKeys()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, consumed);
    QFETCH(QString, after);
    Panel f;
    RecordingControl* a = addRow(f.log, f.panel, QStringLiteral("A"), 0, tse::tsLabel, 2, false);
    addRow(f.log, f.panel, QStringLiteral("B"), 40, tse::tsLabel, 1, false);
    QVERIFY(f.panel.activateTse(a->tseSelect(1), tesselContainer::atHost));

    // The group filter object stands for every filtered widget: its keys take the same way.
    QTest::keyClick(&f.sink, Qt::Key(key), modifiers);

    // The sink sees a key only when the filter lets it through, so an empty list is the proof that
    // the key was consumed.
    QCOMPARE(f.sink.keys.isEmpty(), consumed);
    QCOMPARE(where(f.log, f.panel), after);
    QCOMPARE(liveFrames(f.panel), 1);
}

void tst_groupMode::eventsOfHiddenOrForeignObjects_data()
{
    QTest::addColumn<QString>("object");
    QTest::newRow("hidden widget") << "hidden";
    QTest::newRow("object that is not a widget") << "object";
    QTest::newRow("null object") << "null";
}

void tst_groupMode::eventsOfHiddenOrForeignObjects()
{
    QFETCH(QString, object);
    Panel f;
    RecordingControl* a = addRow(f.log, f.panel, QStringLiteral("A"), 0, tse::tsLabel, 2, false);
    QVERIFY(f.panel.activateTse(a->tseSelect(0), tesselContainer::atHost));
    QWidget hidden;
    QObject plain;
    QObject* watched = nullptr;
    if (object == QLatin1String("hidden"))
        watched = &hidden;
    else if (object == QLatin1String("object"))
        watched = &plain;
    // Remembered before the events, so that the end of the test can show that the very same widget
    // is still the active one.
    QWidget* widget = f.panel.groupSharedAttrs()->activeWidget;
    f.settle();

    // Keys and focus-in are not interpreted...
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QFocusEvent in(QEvent::FocusIn);
    // The filter is called directly because a null object cannot be sent an event, and because its
    // return value is what counts here.
    QVERIFY(!f.filter(watched, &tab));
    QVERIFY(!f.filter(watched, &in));
    QVERIFY(f.log.lines.isEmpty());
    QCOMPARE(where(f.log, f.panel), QStringLiteral("A.0"));

    // ...but a focus-out always takes the focus away, keeping the widget.
    QFocusEvent out(QEvent::FocusOut);
    QVERIFY(!f.filter(watched, &out));
    // The repaint is only scheduled by the focus-out. Without painting now, the closing
    // tsUpdate(A,0) would be missing. No drawFocus follows it, as A has lost its decoration.
    flushPaints();
    QCOMPARE(f.log.filtered(notifications),
        (QStringList {"activationChanged(A,A.0,4)", "ctlEvtInt(A,-1)", "tsUpdate(A,0)"}));
    QCOMPARE(g_pFocusAttrs, nullptr);
    QCOMPARE(f.panel.groupSharedAttrs()->activeWidget, widget);
    QCOMPARE(liveFrames(f.panel), 1);
}

void tst_groupMode::tabAmongMembers_data()
{
    const int tab = Qt::Key_Tab;
    const int backtab = Qt::Key_Backtab;
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QStringList>("stops");
    QTest::newRow("tab to the next member") << QList<int> {tab} << QStringList {"G.2"};
    // The second Tab must stay at G.2 although the control goes on with an element that is not in
    // the group.
    QTest::newRow("tab stops at the last member, before a non-member")
        << QList<int> {tab, tab} << QStringList {"G.2", "G.2"};
    QTest::newRow("backtab stops at the first member")
        << QList<int> {backtab, backtab} << QStringList {"G.0", "G.0"};
    QTest::newRow("down and up") << QList<int> {int(Qt::Key_Down), int(Qt::Key_Up), int(Qt::Key_Up),
        int(Qt::Key_Up)} << QStringList {"G.2", "G.1", "G.0", "G.0"};
}

void tst_groupMode::tabAmongMembers()
{
    QFETCH(QList<int>, keys);
    QFETCH(QStringList, stops);
    Panel f;
    addRow(f.log, f.panel, QStringLiteral("A"), 0, tse::tsLabel, 1, false);
    RecordingControl* g = addRow(f.log, f.panel, QStringLiteral("G"), 40, tse::tsLabel, 3, true);
    // A fourth element, G.3, placed behind the three members and not made part of the group. It
    // lets the rows tell the end of the group from the end of the control.
    g->add(tse::tsLabel, 300, 0, 100, 30);
    addRow(f.log, f.panel, QStringLiteral("B"), 80, tse::tsLabel, 1, false);
    // Activating a member directly already puts the tree in state 3, inside a group, without first
    // selecting the group as a whole (state 1).
    QVERIFY(f.panel.activateTse(g->tseSelect(1), tesselContainer::atHost));
    QCOMPARE(f.panel.groupSharedAttrs()->activationState, 3);

    QStringList seen;
    for (int key : keys) {
        // The target is looked up for each key, since the step before may have replaced the
        // widget.
        QTest::keyClick(f.keyTarget(), Qt::Key(key));
        seen.append(where(f.log, f.panel));
    }

    QCOMPARE(seen, stops);
    QCOMPARE(f.panel.groupSharedAttrs()->activationState, 3);
    QCOMPARE(liveFrames(f.panel), 1);
}

void tst_groupMode::tabAmongMembersHookOrder()
{
    Panel f;
    RecordingControl* g = addRow(f.log, f.panel, QStringLiteral("G"), 40, tse::tsLabel, 2, true);
    QVERIFY(f.panel.activateTse(g->tseSelect(0), tesselContainer::atHost));
    f.settle();

    QTest::keyClick(f.keyTarget(), Qt::Key_Tab);

    // No repaint: the control keeps the focus within the group.
    QCOMPARE(f.log.filtered(notifications),
        (QStringList {"ctlEvtInt(G,-1)", "activationChanged(G,G.0,4)", "ctlEvtInt(G,-2)",
            "activationChanged(G,G.1,2)", "ensureVisible(root,150,55,96,26)",
            "tseActivated(G,G.1,2)"}));
    // The rectangle holds the centre and the size, not a corner. G.1 covers x 100 to 200 and y 40
    // to 70, so the centre is (150, 55); 100 by 30 less a border of 2 on each side gives 96 by 26.
    QCOMPARE(f.panel.focusRect(), QRect(150, 55, 96, 26));
    f.settle();

    // At the group's end the key still counts as handled, and nothing moves.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    // Called directly to see the return value. True at the end of the group keeps the key from the
    // widget, even though no hook has run.
    QVERIFY(f.filter(f.keyTarget(), &tab));
    QVERIFY(f.log.lines.isEmpty());
    QCOMPARE(where(f.log, f.panel), QStringLiteral("G.1"));
}

void tst_groupMode::returnEntersCheckedMember_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("key");
    QTest::newRow("radio buttons, return") << int(tse::tsRadioButton) << int(Qt::Key_Return);
    QTest::newRow("radio buttons, enter") << int(tse::tsRadioButton) << int(Qt::Key_Enter);
    QTest::newRow("tool buttons, return") << int(tse::tsToolButton) << int(Qt::Key_Return);
    QTest::newRow("check boxes, return") << int(tse::tsCheckBox) << int(Qt::Key_Return);
}

void tst_groupMode::returnEntersCheckedMember()
{
    QFETCH(int, kind);
    QFETCH(int, key);
    Panel f;
    addRow(f.log, f.panel, QStringLiteral("A"), 0, tse::tsLabel, 1, false);
    RecordingControl* g = addRow(f.log, f.panel, QStringLiteral("G"), 40, kind, 3, true);
    // addRow() can give null for an element kind that cannot be made, so the pointer is tested
    // before its first use and the row is skipped.
    if (!g)
        QSKIP("This element kind is not built yet");
    // Two members are checked so that the choice shows: going through the group in order finds G.1
    // before G.2.
    g->tseSelect(1)->setButtonOnChecked(true);
    g->tseSelect(2)->setButtonOnChecked(true);
    // The first step reaches A.0, the second selects G as a whole. No widget is live then, so
    // keyTarget() gives the sink below.
    f.panel.tab(Qt::Key_Tab);
    f.panel.tab(Qt::Key_Tab);
    QCOMPARE(where(f.log, f.panel), QStringLiteral("G"));
    QCOMPARE(liveFrames(f.panel), 0);
    f.settle();

    QTest::keyClick(f.keyTarget(), Qt::Key(key));
    flushPaints();

    // The first checked member is entered; the key still reaches the group filter object.
    QCOMPARE(f.sink.keys, QList<int> {key});
    QCOMPARE(where(f.log, f.panel), QStringLiteral("G.1"));
    QCOMPARE(f.panel.groupSharedAttrs()->activationState, 3);
    // Entering reports no activationChanged, unlike a move by Tab. The second argument of
    // drawFocus tells the decorations apart: 2 here inside the group, 1 for a group selected as a
    // whole, 0 for an element outside a group.
    QCOMPARE(f.log.filtered(notifications),
        (QStringList {
            "ctlEvtInt(G,-2)", "tseActivated(G,G.1,3)", "tsUpdate(G,0)", "drawFocus(G,2)"}));
    QCOMPARE(liveFrames(f.panel), 1);
}

void tst_groupMode::returnWithoutCheckedMemberChangesNothing()
{
    Panel f;
    // Labels are never set checked here, so Return finds no member to enter. It is passed on like
    // any other Return, and the group stays selected in state 1.
    addRow(f.log, f.panel, QStringLiteral("G"), 40, tse::tsLabel, 3, true);
    f.panel.tab(Qt::Key_Tab);
    QCOMPARE(where(f.log, f.panel), QStringLiteral("G"));
    f.settle();

    QTest::keyClick(f.keyTarget(), Qt::Key_Return);

    QCOMPARE(f.sink.keys, QList<int> {Qt::Key_Return});
    QCOMPARE(f.panel.groupSharedAttrs()->activationState, 1);
    QVERIFY(f.log.lines.isEmpty());
    QCOMPARE(liveFrames(f.panel), 0);
}

void tst_groupMode::restoreFocus_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QStringList>("hooks");
    // The decoration that the repaint asked for shows; empty when the library asks none.
    QTest::addColumn<QString>("decoration");
    // With the widget still there, only the return of the focus is reported: nothing is activated
    // anew and nothing is scrolled into view.
    QTest::newRow("widget kept while the focus was away")
        << "kept" << QStringList {"activationChanged(A,A.1,3)", "ctlEvtInt(A,-2)"} << QString();
    // The first two hooks are those of the kept widget. The rest comes from activating A.1 again
    // to make a new widget, which is why ctlEvtInt(A,-2) and activationChanged(A,A.1,3) appear
    // twice.
    QTest::newRow("widget gone: made again")
        << "gone"
        << QStringList {"activationChanged(A,A.1,3)", "ctlEvtInt(A,-2)", "ctlEvtInt(A,-2)",
               "activationChanged(A,A.1,3)", "ensureVisible(root,150,15,96,26)",
               "tseActivated(A,A.1,2)"}
        << "drawFocus(A,0)";
    QTest::newRow("group selected as a whole")
        << "group"
        << QStringList {"activationChanged(G,-,3)", "ctlEvtInt(G,-2)", "activationChanged(G,-,2)",
               "ensureVisible(root,0,40,200,30)", "tseActivated(G,-,2)"}
        << "drawFocus(G,1)";
}

void tst_groupMode::restoreFocus()
{
    QFETCH(QString, situation);
    QFETCH(QStringList, hooks);
    QFETCH(QString, decoration);
    Panel f;
    RecordingControl* a = addRow(f.log, f.panel, QStringLiteral("A"), 0, tse::tsLabel, 2, false);
    addRow(f.log, f.panel, QStringLiteral("G"), 40, tse::tsLabel, 2, true);
    if (situation == QLatin1String("group")) {
        // Three steps: A.0, A.1, then G as a whole. The group has no widget, so both focus events
        // go to the sink.
        f.panel.tab(Qt::Key_Tab);
        f.panel.tab(Qt::Key_Tab);
        f.panel.tab(Qt::Key_Tab);
    } else {
        QVERIFY(f.panel.activateTse(a->tseSelect(1), tesselContainer::atHost));
    }
    // Deleting the widget leaves A.1 as the active element, so the focus-in has something to
    // restore but no widget to give the focus to.
    if (situation == QLatin1String("gone"))
        a->deleteWidget();
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(f.keyTarget(), &out);
    QCOMPARE(g_pFocusAttrs, nullptr);
    // Read after the focus-out: the return of the focus must leave this state as it is, 1 for the
    // group and 2 for an element.
    const int state = f.panel.groupSharedAttrs()->activationState;
    f.settle();

    QFocusEvent in(QEvent::FocusIn);
    QCoreApplication::sendEvent(f.keyTarget(), &in);

    // Repaints are scheduled, so the hooks come first and alone.
    QCOMPARE(f.log.filtered(notifications), hooks);
    flushPaints();
    const QStringList decorations = f.log.filtered({QStringLiteral("drawFocus")});
    if (!decoration.isEmpty()) {
        QVERIFY(!decorations.isEmpty());
        // Only the last decoration is compared, because a control may be painted more than once
        // and the final paint is what stays on the screen.
        QCOMPARE(decorations.last(), decoration);
    }
    QCOMPARE(g_pFocusAttrs, f.panel.groupSharedAttrs());
    QCOMPARE(f.panel.groupSharedAttrs()->activationState, state);
    QCOMPARE(liveFrames(f.panel), situation == QLatin1String("group") ? 0 : 1);
}

void tst_groupMode::focusInOnAnotherTree()
{
    // Two panel trees writing into one log, so that the order across the trees shows.
    Panel f;
    RecordingPanel second(f.log, QStringLiteral("second"));
    KeySink secondSink(&second);
    second.setGroupFilter(&secondSink);
    second.move(0, 320);
    second.show();
    QVERIFY(QTest::qWaitForWindowExposed(&second));
    // Showing the second panel can make its window active, so the activation is moved away once
    // more before any control exists.
    f.elsewhere.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.elsewhere));
    // A's second cell stays uncovered by the opaque frame of its first, so that A's repaint shows.
    RecordingControl* a = addRow(f.log, f.panel, QStringLiteral("A"), 0, tse::tsLabel, 2, false);
    RecordingControl b(f.log, QStringLiteral("B"), 0, 0, 100, 30);
    tse* b0 = b.add(tse::tsLabel, 0, 0, 100, 30);
    b.showControl();
    second.addTSU(&b, false);
    // The order decides the starting point: activating A last makes the first tree the one with
    // the focus, while the second keeps B.0 as its active element, ready to be restored.
    QVERIFY(second.activateTse(b0, tesselContainer::atHost));
    QVERIFY(f.panel.activateTse(a->tseSelect(0), tesselContainer::atHost));
    QWidget* firstWidget = f.panel.groupSharedAttrs()->activeWidget;
    // settle() paints only the first panel, so the second is painted by hand before the log is
    // cleared.
    second.repaint();
    f.settle();

    QFocusEvent in(QEvent::FocusIn);
    QCoreApplication::sendEvent(&secondSink, &in);
    flushPaints();

    // The first tree's control loses its focus, but keeps its widget; then the second tree is
    // restored, and the first tree's control is painted without its decoration.
    QCOMPARE(f.log.filtered(notifications),
        (QStringList {"activationChanged(A,A.0,4)", "activationChanged(B,B.0,3)", "ctlEvtInt(B,-2)",
            "tsUpdate(A,0)"}));
    QCOMPARE(f.panel.groupSharedAttrs()->activeWidget, firstWidget);
    QCOMPARE(liveFrames(f.panel), 1);
    QCOMPARE(g_pFocusAttrs, second.groupSharedAttrs());
}

void tst_groupMode::remoteRefusesDigitSteps_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("tab") << int(Qt::Key_Tab) << Qt::KeyboardModifiers();
    QTest::newRow("backtab") << int(Qt::Key_Backtab) << Qt::KeyboardModifiers();
    QTest::newRow("up") << int(Qt::Key_Up) << Qt::KeyboardModifiers();
    QTest::newRow("down") << int(Qt::Key_Down) << Qt::KeyboardModifiers();
    QTest::newRow("shift+tab") << int(Qt::Key_Tab) << Qt::KeyboardModifiers(Qt::ShiftModifier);
}

void tst_groupMode::remoteRefusesDigitSteps()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    Panel f;
    RecordingControl* n
        = addRow(f.log, f.panel, QStringLiteral("N"), 0, tse::tsNumEditInt, 1, false);
    addRow(f.log, f.panel, QStringLiteral("B"), 40, tse::tsLabel, 1, false);
    tse* n0 = n->tseSelect(0);
    n0->updateText(" 12");
    QVERIFY(f.panel.activateTse(n0, tesselContainer::atHost));
    n0->setInputMode(tse::imDigit);
    customNumEdit* edit = n->activeNumEdit();
    // The cursor stands before the 1 of " 12". If the step were not refused, the text would change
    // to " 22" or drop to 2, and both the log and the text would show it.
    edit->setCursorPosition(1);
    MessageService::setInRemote(true);
    // As a host's service would, the service allows modifier keys pressed alone.
    MessageService::setAllowedKeyPredicate([](QKeyEvent* e) { return e->key() == Qt::Key_Shift; });
    f.settle();

    QTest::keyClick(edit, Qt::Key(key), modifiers);

    QCOMPARE(m_messages, QStringList {"...remote..."});
    QVERIFY(f.log.lines.isEmpty());
    QCOMPARE(edit->text(), QStringLiteral(" 12"));
    QCOMPARE(edit->cursorPosition(), 1);
    QCOMPARE(where(f.log, f.panel), QStringLiteral("N.0"));
}

void tst_groupMode::remoteAllowedKeyGoesToTheEdit()
{
    Panel f;
    RecordingControl* n
        = addRow(f.log, f.panel, QStringLiteral("N"), 0, tse::tsNumEditInt, 1, false);
    tse* n0 = n->tseSelect(0);
    n0->updateText(" 12");
    QVERIFY(f.panel.activateTse(n0, tesselContainer::atHost));
    n0->setInputMode(tse::imDigit);
    customNumEdit* edit = n->activeNumEdit();
    edit->setCursorPosition(1);
    MessageService::setInRemote(true);
    MessageService::setAllowedKeyPredicate([](QKeyEvent* e) { return e->key() == Qt::Key_Up; });
    f.settle();

    // An allowed key is left to the edit's own handling, without a message; the filter does
    // not step the digit for it.
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    // The filter is called directly so that only its own part runs. Sent as an event, the key
    // would go on to the edit, and a change made there could not be told from a step by the
    // filter.
    QVERIFY(!f.filter(edit, &up));

    QVERIFY(m_messages.isEmpty());
    QVERIFY(f.log.lines.isEmpty());
}

void tst_groupMode::remoteLeavesMovingAndHostStepsUnguarded()
{
    Panel f;
    RecordingControl* a = addRow(f.log, f.panel, QStringLiteral("A"), 0, tse::tsLabel, 1, false);
    RecordingControl* n
        = addRow(f.log, f.panel, QStringLiteral("N"), 40, tse::tsNumEditInt, 1, false);
    tse* n0 = n->tseSelect(0);
    n0->updateText(" 12");
    QVERIFY(f.panel.activateTse(a->tseSelect(0), tesselContainer::atHost));
    MessageService::setInRemote(true);

    // Moving between fields is not a change of value.
    QTest::keyClick(f.keyTarget(), Qt::Key_Tab);
    QCOMPARE(where(f.log, f.panel), QStringLiteral("N.0"));
    QVERIFY(m_messages.isEmpty());

    // The host's own tab is not local input.
    n0->setInputMode(tse::imDigit);
    n->activeNumEdit()->setCursorPosition(1);
    f.settle();
    // tab() is called on the container, past the event filter where the remote check is made. The
    // digit therefore steps from " 12" to " 22" although remote mode is on.
    f.panel.tab(Qt::Key_Up);
    QCOMPARE(f.log.filtered({QStringLiteral("ctlEvtTextChanged")}),
        QStringList {"ctlEvtTextChanged(N, 22)"});
    QVERIFY(m_messages.isEmpty());
}

void tst_groupMode::remoteAllowedTabStaysInThePanel_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("reached");
    QTest::newRow("Tab") << int(Qt::Key_Tab) << "B.0";
    QTest::newRow("Backtab") << int(Qt::Key_Backtab) << "A.0";
}

void tst_groupMode::remoteAllowedTabStaysInThePanel()
{
    QFETCH(int, key);
    QFETCH(QString, reached);

    // Given a numeric field in digit mode between A and B, in the active window, under remote
    // operation with every key allowed
    RecordingLog log;
    RecordingPanel panel(log);
    QLineEdit outside(&panel);
    outside.setGeometry(0, 200, 50, 20);
    addRow(log, panel, QStringLiteral("A"), 0, tse::tsTextEdit, 1, false);
    RecordingControl* n = addRow(log, panel, QStringLiteral("N"), 40, tse::tsNumEditInt, 1, false);
    addRow(log, panel, QStringLiteral("B"), 80, tse::tsTextEdit, 1, false);
    n->tseSelect(0)->updateText(" 12");
    panel.show();
    QVERIFY(QTest::qWaitForWindowActive(&panel));
    QVERIFY(panel.activateTse(n->tseSelect(0), tesselContainer::atHost));
    n->tseSelect(0)->setInputMode(tse::imDigit);
    customNumEdit* edit = n->activeNumEdit();
    edit->setCursorPosition(1);
    MessageService::setInRemote(true);
    MessageService::setAllowedKeyPredicate([](QKeyEvent*) { return true; });

    // When Tab or Backtab is pressed in it
    QTest::keyClick(edit, Qt::Key(key));

    // Then the activation moves to the neighbour, the digit stays, and the toolkit's focus chain
    // takes the keyboard nowhere else
    QCOMPARE(where(log, panel), reached);
    QVERIFY(!outside.hasFocus());
    QVERIFY(m_messages.isEmpty());
    QVERIFY(!log.lines.contains(QStringLiteral("ctlEvtTextChanged(N, 22)")));
}

void tst_groupMode::groupHandOverIsSilent_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QStringList>("heard");
    QTest::newRow("Tab from an element onto a group")
        << "tab"
        << QStringList {"ctlEvtInt(A,-1)", "activationChanged(A,A.0,4)", "activationChanged(G,-,2)",
               "tseActivated(G,-,2)", "groupSelected(root)"};
    QTest::newRow("Escape in a member")
        << "escape" << QStringList {"tsUpdate(G,10)", "groupSelected(root)"};
    QTest::newRow("Return on the checked member")
        << "return" << QStringList {"tsUpdate(G,10)", "groupSelected(root)"};
}

void tst_groupMode::groupHandOverIsSilent()
{
    QFETCH(QString, how);
    QFETCH(QStringList, heard);

    // Given row A and a group G of radio buttons, in the active window whose panel is the group
    // filter; A is live, or for the member cases G's checked member
    RecordingLog log;
    RecordingPanel panel(log);
    panel.setGroupFilter(&panel);
    panel.setFocusPolicy(Qt::StrongFocus);
    RecordingControl* a = addRow(log, panel, QStringLiteral("A"), 0, tse::tsTextEdit, 1, false);
    RecordingControl* g = addRow(log, panel, QStringLiteral("G"), 40, tse::tsRadioButton, 2, true);
    g->tseSelect(0)->setButtonOnChecked(true);
    panel.show();
    QVERIFY(QTest::qWaitForWindowActive(&panel));
    QVERIFY(panel.activateTse(a->tseSelect(0), tesselContainer::atHost));
    if (how != QLatin1String("tab")) {
        panel.tab(Qt::Key_Tab);
        QTest::keyClick(&panel, Qt::Key_Return);
        QCOMPARE(where(log, panel), QStringLiteral("G.0"));
    }
    QTRY_VERIFY(panel.groupSharedAttrs()->activeWidget->hasFocus());
    log.clear();

    // When the activation leaves the element for the whole group
    QWidget* live = panel.groupSharedAttrs()->activeWidget;
    if (how == QLatin1String("tab"))
        QTest::keyClick(live, Qt::Key_Tab);
    else
        QTest::keyClick(live, how == QLatin1String("escape") ? Qt::Key_Escape : Qt::Key_Return);

    // Then the host hears the deactivation and the selection, and nothing of the focus moving
    // from the widget to the panel
    const QStringList hooks {QStringLiteral("ctlEvtInt"), QStringLiteral("activationChanged"),
        QStringLiteral("tseActivated"), QStringLiteral("groupSelected"),
        QStringLiteral("tsUpdate(G,10)")};
    QCOMPARE(log.filtered(hooks), heard);
    QCOMPARE(panel.tsGroupActive(), static_cast<tessel*>(g));
    QCOMPARE(panel.groupSharedAttrs()->activationState, 1);
    QVERIFY(panel.hasFocus());
    QCOMPARE(g_pFocusAttrs, panel.groupSharedAttrs());
}

// The class with Q_OBJECT is defined in this source file, so the generated moc file has to be
// included after it for the test to link.
QTEST_MAIN(tst_groupMode)
#include "tst_groupmode.moc"
