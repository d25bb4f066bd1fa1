// SPDX-License-Identifier: BSD-3-Clause
#include "core/statics.h"
#include "recordinghost.h"

#include <customnumedit.h>
#include <messageservice.h>

#include <QtTest/QtTest>
#include <QtWidgets/QFrame>

namespace {

// Only lines matching these names enter the order comparisons made through
// filtered(notifications). Other recorded hooks, such as tabWrapAround or ctlEvtTextChanged, can
// be in the log without upsetting those comparisons; tests that care about them filter by their
// own names or compare the whole log.
const QStringList notifications {QStringLiteral("ctlEvtInt"), QStringLiteral("activationChanged"),
    QStringLiteral("tseActivated"), QStringLiteral("ensureVisible"),
    QStringLiteral("groupSelected"), QStringLiteral("tsUpdate"), QStringLiteral("drawFocus")};

// Presses the keys one by one and records where navigation stands after each.
QStringList walk(const RecordingLog& log, tesselContainer& root, const QList<int>& keys)
{
    // The keys start from whatever state the root is in; nothing is reset here. A key that moves
    // nowhere still adds an entry, so the result has as many stops as there are keys, and staying
    // put shows as a repeated name, as in "B.0", "B.0".
    QStringList stops;
    for (int key : keys) {
        root.tab(key);
        stops.append(where(log, root));
    }
    return stops;
}

// Shown, so that repaints reach the host as tsUpdate(X,0).
void expose(QWidget& panel)
{
    // Must be set before show(). The panel then appears without becoming the active window, so
    // showing it does not bring the keyboard focus into the recorded hooks.
    panel.setAttribute(Qt::WA_ShowWithoutActivating);
    panel.show();
    // QVERIFY leaves the function with a plain return when it fails, so this helper has to stay
    // void.
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
}

// The panel of the worked example: A (a0, a1) above B (b0), label elements, border 2. The cells
// have odd sizes so that the centres handed to ensureVisible show their rounding.
struct WorkedExample
{
    // The order of declaration matters: log is handed to the panel and to both controls, so it has
    // to be constructed before them and destroyed after them. The controls in turn go before the
    // panel they were added to.
    RecordingLog log;
    RecordingPanel panel {log};
    RecordingControl a {log, QStringLiteral("A"), 100, 50, 200, 30};
    RecordingControl b {log, QStringLiteral("B"), 100, 90, 200, 30};
    // With the border of 2, a0 is reported as centre (100+101/2, 50+30/2) = (150, 65) and size
    // (101-4, 30-4) = (97, 26). For a1 the centre is (100+101+99/2, 50+31/2) = (250, 65) and the
    // size (95, 27). Changing any of these sizes changes the numbers expected in
    // hookOrderOfEachStep().
    tse* a0 = a.add(tse::tsLabel, 0, 0, 101, 30);
    tse* a1 = a.add(tse::tsLabel, 101, 0, 99, 31);
    tse* b0 = b.add(tse::tsLabel, 0, 0, 100, 30);

    WorkedExample()
    {
        a.showControl();
        b.showControl();
        panel.addTSU(&a, false);
        panel.addTSU(&b, false);
        // Whatever adding the controls has recorded is dropped, so that each test's log begins
        // with its own first step.
        log.clear();
    }
    // Runs before the members are destroyed. While navigation has the focus, the global points to
    // attributes obtained from this panel, so it is cleared while they still exist.
    ~WorkedExample() { g_pFocusAttrs = nullptr; }
};

} // namespace

// Every test builds its own log and controls and calls the navigation functions directly, without
// key events, so an event filter plays no part in the results. What happened is read from two
// sides: where() and the shared attributes tell the state reached, the log tells which hooks the
// host heard on the way and in what order.
class tst_navigation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after every data row, also after a failed one, and covers the tests that keep their
    // panel in local variables without WorkedExample. It resets nothing else: a test that sets the
    // remote flag or the message box handler has to take them back itself, as tabConfirmsEntry()
    // does.
    void cleanup() { g_pFocusAttrs = nullptr; }
    void workedExample_data();
    void workedExample();
    void hookOrderOfEachStep();
    void previousControlRepaintedWithoutFocus();
    void unactivatableUnionsAreSkipped_data();
    void unactivatableUnionsAreSkipped();
    void staticTextElementIsSteppedOver();
    void nestedContainers_data();
    void nestedContainers();
    void widgetTabOutcome();
    void stepGuardEndsFruitlessSearch_data();
    void stepGuardEndsFruitlessSearch();
    void nestingDepthIsBounded();
    void groupIsOneStop_data();
    void groupIsOneStop();
    void groupSelectionHookOrder();
    void groupSelectedFromItsOwnControlKeepsItsDecoration();
    void resetTabFocus_data();
    void resetTabFocus();
    void digitModeStepsInsteadOfMoving_data();
    void digitModeStepsInsteadOfMoving();
    void numericEditWithoutSelectionKeepsKeyboard_data();
    void numericEditWithoutSelectionKeepsKeyboard();
    void tabConfirmsEntry_data();
    void tabConfirmsEntry();
    void tabConfirmingHookMayDeleteTheControl();
    void reusedEditorBringsNoEntryBack();
};

// Each row starts with nothing active, since workedExample() builds a fresh panel for it. The
// stops name where navigation stands after each key, so a row also pins the steps in between and
// not just the last one.
void tst_navigation::workedExample_data()
{
    const int tab = Qt::Key_Tab;
    const int backtab = Qt::Key_Backtab;
    const int up = Qt::Key_Up;
    const int down = Qt::Key_Down;
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QStringList>("stops");

    QTest::newRow("tab from nothing, then on through A into B")
        << false << QList<int> {tab, tab, tab} << QStringList {"A.0", "A.1", "B.0"};
    QTest::newRow("backtab from B enters A at its last element")
        << false << QList<int> {tab, tab, tab, backtab} << QStringList {"A.0", "A.1", "B.0", "A.1"};
    QTest::newRow("down moves forward")
        << false << QList<int> {down, down, down} << QStringList {"A.0", "A.1", "B.0"};
    QTest::newRow("up from nothing starts at the last union, then moves backward")
        << false << QList<int> {up, up, up} << QStringList {"B.0", "A.1", "A.0"};
    QTest::newRow("backtab from nothing starts at the last union")
        << false << QList<int> {backtab} << QStringList {"B.0"};
    // Only the backward keys need recognising: Space and A, which have no meaning for navigation,
    // still lead to A.0 and then A.1.
    QTest::newRow("any other key moves forward")
        << false << QList<int> {int(Qt::Key_Space), int(Qt::Key_A)} << QStringList {"A.0", "A.1"};
    QTest::newRow("end without wrap-around stays at b0")
        << false << QList<int> {tab, tab, tab, tab} << QStringList {"A.0", "A.1", "B.0", "B.0"};
    // The same keys as in the row before; only the fourth stop differs, A.0 in place of B.0, so
    // the difference can come from the host's answer on wrap-around alone.
    QTest::newRow("end with wrap-around goes on with a0")
        << true << QList<int> {tab, tab, tab, tab} << QStringList {"A.0", "A.1", "B.0", "A.0"};
    QTest::newRow("start with wrap-around goes back to b0")
        << true << QList<int> {tab, backtab} << QStringList {"A.0", "B.0"};
    QTest::newRow("start without wrap-around stays at a0")
        << false << QList<int> {tab, up} << QStringList {"A.0", "A.0"};
}

void tst_navigation::workedExample()
{
    QFETCH(bool, wrap);
    QFETCH(QList<int>, keys);
    QFETCH(QStringList, stops);
    WorkedExample f;
    f.panel.wrapAround = wrap;

    QCOMPARE(walk(f.log, f.panel, keys), stops);

    // State 2 goes with a single element reached by tab(), also when the last key could not move.
    // For comparison, a group selected as a whole has state 1 and resetTabFocus() leaves 0, as
    // tests further down show.
    QCOMPARE(f.panel.groupSharedAttrs()->activationState, 2);
    QCOMPARE(g_pFocusAttrs, f.panel.groupSharedAttrs());
    // One frame is left however many elements were visited, so each element that was left has
    // given up its own.
    QCOMPARE(liveFrames(f.panel), 1);
}

// A step has two halves. The element being left gives ctlEvtInt -1 and activationChanged 4; the
// one being entered gives ctlEvtInt -2, activationChanged 2, ensureVisible and tseActivated. The
// first step has no element to leave and so shows the second half alone. The panel is never shown
// here, which is why no tsUpdate or drawFocus appears although the filter would let them through.
void tst_navigation::hookOrderOfEachStep()
{
    WorkedExample f;

    f.panel.tab(Qt::Key_Tab);
    QCOMPARE(f.log.filtered(notifications),
        (QStringList {"ctlEvtInt(A,-2)", "activationChanged(A,A.0,2)",
            "ensureVisible(root,150,65,97,26)", "tseActivated(A,A.0,2)"}));
    f.log.clear();

    f.panel.tab(Qt::Key_Tab);
    // The margins are the element's size, the point its centre with the halves rounded down.
    QCOMPARE(f.log.filtered(notifications),
        (QStringList {"ctlEvtInt(A,-1)", "activationChanged(A,A.0,4)", "ctlEvtInt(A,-2)",
            "activationChanged(A,A.1,2)", "ensureVisible(root,250,65,95,27)",
            "tseActivated(A,A.1,2)"}));
    // The panel remembers the same four numbers it gave to ensureVisible: the centre as the
    // position, the margins as width and height.
    QCOMPARE(f.panel.focusRect(), QRect(250, 65, 95, 27));
    f.log.clear();

    f.panel.tab(Qt::Key_Tab);
    QCOMPARE(f.log.filtered(notifications),
        (QStringList {"ctlEvtInt(A,-1)", "activationChanged(A,A.1,4)", "ctlEvtInt(B,-2)",
            "activationChanged(B,B.0,2)", "ensureVisible(root,150,105,96,26)",
            "tseActivated(B,B.0,2)"}));
}

// Needs a shown panel, since it is about painting. Each step is followed by flushPaints(), which
// separates what the step itself reports from what is painted later.
void tst_navigation::previousControlRepaintedWithoutFocus()
{
    WorkedExample f;
    expose(f.panel);
    f.panel.tab(Qt::Key_Tab);
    f.log.clear();

    // Repaints are scheduled during a step and painted afterwards, as the tree then stands.
    // Within A: A is still the focused control, so it is painted once, with its decoration.
    f.panel.tab(Qt::Key_Tab);
    // Nothing may be painted inside tab() itself. An immediate repaint would show the tree halfway
    // through the step, with the old element gone and the new one not yet in place.
    QVERIFY(f.log.filtered({"tsUpdate", "drawFocus"}).isEmpty());
    flushPaints();
    QCOMPARE(f.log.filtered({"tsUpdate(A", "drawFocus"}),
        (QStringList {"tsUpdate(A,0)", "drawFocus(A,0)"}));
    f.log.clear();

    // From A to B: A is painted without the decoration, B with it.
    f.panel.tab(Qt::Key_Tab);
    flushPaints();
    // Only what follows the end of the activation counts. If the line were not found, indexOf()
    // would give -1 and mid(0) would take the whole log.
    QStringList after = f.log.lines.mid(f.log.lines.indexOf("tseActivated(B,B.0,2)") + 1);
    QVERIFY(after.contains("tsUpdate(A,0)"));
    QVERIFY(!after.contains("drawFocus(A,0)"));
    QVERIFY(after.contains("drawFocus(B,0)"));
    f.log.clear();

    // The new control is painted with focus as soon as it is painted at all.
    f.panel.repaint();
    // repaint() paints at once, unlike the repaints scheduled by a step, so no flushPaints() is
    // needed before the log is read.
    QVERIFY(f.log.lines.contains("drawFocus(B,0)"));
    QVERIFY(!f.log.lines.contains("drawFocus(A,0)"));
}

void tst_navigation::unactivatableUnionsAreSkipped_data()
{
    QTest::addColumn<QString>("middle");
    // The test searches these strings for words, so the wording steers it. "container of static"
    // contains both "static" and "container": M gets static texts and is put into the nested
    // container. "empty" matches no branch, so M is added to the panel without elements.
    QTest::newRow("control of static texts") << "static";
    QTest::newRow("invisible control") << "invisible";
    QTest::newRow("disabled control") << "disabled";
    QTest::newRow("control without elements") << "empty";
    QTest::newRow("empty nested container") << "empty container";
    QTest::newRow("nested container of skipped controls") << "container of static";
}

void tst_navigation::unactivatableUnionsAreSkipped()
{
    QFETCH(QString, middle);
    RecordingLog log;
    RecordingPanel panel(log);
    RecordingControl a(log, QStringLiteral("A"), 0, 0, 100, 30);
    RecordingControl m(log, QStringLiteral("M"), 0, 40, 100, 30);
    RecordingControl b(log, QStringLiteral("B"), 0, 80, 100, 30);
    RecordingContainer inner(log, QStringLiteral("inner"), &panel, &panel);
    a.add(tse::tsLabel, 0, 0, 100, 30);
    b.add(tse::tsLabel, 0, 0, 100, 30);
    for (RecordingControl* t : {&a, &m, &b})
        t->showControl();
    if (middle.contains(QLatin1String("static"))) {
        m.add(tse::tsStaticText, 0, 0, 50, 30);
        m.add(tse::tsStaticText, 50, 0, 50, 30);
    } else if (middle == QLatin1String("invisible") || middle == QLatin1String("disabled")) {
        // A label alone would make M a stop, so being invisible or disabled is the one thing that
        // can keep navigation out of it.
        m.add(tse::tsLabel, 0, 0, 100, 30);
        if (middle == QLatin1String("invisible"))
            m.setVisible(false);
        else
            m.setEnabled(false);
    }
    panel.addTSU(&a, false);
    if (middle.contains(QLatin1String("container"))) {
        panel.addTSU(&inner, false);
        // For "empty container" M is left out altogether and the nested container is added with
        // nothing in it.
        if (middle != QLatin1String("empty container"))
            inner.addTSU(&m, false);
    } else {
        panel.addTSU(&m, false);
    }
    panel.addTSU(&b, false);
    log.clear();

    // Two steps forward and one back make navigation pass the middle union in both directions.
    QCOMPARE(walk(log, panel, {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Backtab}),
        (QStringList {"A.0", "B.0", "A.0"}));
    // Landing on the right stops is not enough: no hook with M as its first argument may have been
    // called, so M was not activated in passing either.
    QVERIFY(!log.lines.join(QLatin1Char(' ')).contains(QLatin1String("(M,")));
}

void tst_navigation::staticTextElementIsSteppedOver()
{
    RecordingLog log;
    RecordingPanel panel(log);
    RecordingControl a(log, QStringLiteral("A"), 0, 0, 300, 30);
    a.add(tse::tsLabel, 0, 0, 100, 30);
    a.add(tse::tsStaticText, 100, 0, 100, 30);
    a.add(tse::tsLabel, 200, 0, 100, 30);
    a.showControl();
    panel.addTSU(&a, false);

    // The static text keeps its place in the numbering, so the second label is A.2 and not A.1.
    QCOMPARE(walk(log, panel, {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Backtab}),
        (QStringList {"A.0", "A.2", "A.0"}));
    QVERIFY(!log.lines.join(QLatin1Char(' ')).contains(QLatin1String("A.1")));
}

// The first four columns become the answers the containers give the library: into and rootWrap for
// the panel, toParent and innerWrap for the nested container. The last column names a hook line
// that must occur somewhere in the log, which shows that the host was really asked.
void tst_navigation::nestedContainers_data()
{
    const int tab = Qt::Key_Tab;
    const int backtab = Qt::Key_Backtab;
    QTest::addColumn<bool>("into");
    QTest::addColumn<bool>("toParent");
    QTest::addColumn<bool>("innerWrap");
    QTest::addColumn<bool>("rootWrap");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QStringList>("stops");
    QTest::addColumn<QString>("hook");

    QTest::newRow("entered at its first union going forward")
        << true << true << false << false << QList<int> {tab, tab} << QStringList {"A.0", "I.0"}
        << "tabIntoContainers(root)";
    QTest::newRow("entered at its last union going backward")
        << true << true << false << false << QList<int> {backtab, backtab}
        << QStringList {"B.0", "J.0"} << "tabIntoContainers(root)";
    QTest::newRow("not entered when the host refuses")
        << false << true << false << false << QList<int> {tab, tab, backtab}
        << QStringList {"A.0", "B.0", "A.0"} << "tabIntoContainers(root)";
    QTest::newRow("left forward for the union after it")
        << true << true << false << false << QList<int> {tab, tab, tab, tab}
        << QStringList {"A.0", "I.0", "J.0", "B.0"} << "tabToParent(inner)";
    QTest::newRow("left backward for the union before it")
        << true << true << false << false << QList<int> {backtab, backtab, backtab, backtab}
        << QStringList {"B.0", "J.0", "I.0", "A.0"} << "tabToParent(inner)";
    // rootWrap is true here and still has no effect. The nested container may neither hand the
    // search to its parent nor wrap, so the root's own end is never reached and the fourth Tab
    // stays at J.0.
    QTest::newRow("kept at its end when neither parent nor wrap-around is allowed")
        << true << false << false << true << QList<int> {tab, tab, tab, tab}
        << QStringList {"A.0", "I.0", "J.0", "J.0"} << "tabWrapAround(inner,1)";
    QTest::newRow("wrapped within itself when the host allows it")
        << true << false << true << false << QList<int> {tab, tab, tab, tab}
        << QStringList {"A.0", "I.0", "J.0", "I.0"} << "tabWrapAround(inner,1)";
    QTest::newRow("root wraps around past it")
        << true << true << false << true << QList<int> {tab, tab, tab, tab, tab}
        << QStringList {"A.0", "I.0", "J.0", "B.0", "A.0"} << "tabWrapAround(root,1)";
}

void tst_navigation::nestedContainers()
{
    QFETCH(bool, into);
    QFETCH(bool, toParent);
    QFETCH(bool, innerWrap);
    QFETCH(bool, rootWrap);
    QFETCH(QList<int>, keys);
    QFETCH(QStringList, stops);
    QFETCH(QString, hook);
    RecordingLog log;
    RecordingPanel panel(log);
    RecordingContainer inner(log, QStringLiteral("inner"), &panel, &panel);
    RecordingControl a(log, QStringLiteral("A"), 0, 0, 100, 30);
    RecordingControl i(log, QStringLiteral("I"), 0, 40, 100, 30);
    RecordingControl j(log, QStringLiteral("J"), 0, 80, 100, 30);
    RecordingControl b(log, QStringLiteral("B"), 0, 120, 100, 30);
    for (RecordingControl* t : {&a, &i, &j, &b}) {
        t->add(tse::tsLabel, 0, 0, 100, 30);
        t->showControl();
    }
    panel.addTSU(&a, false);
    panel.addTSU(&inner, false);
    inner.addTSU(&i, false);
    inner.addTSU(&j, false);
    panel.addTSU(&b, false);
    panel.intoContainers = into;
    panel.wrapAround = rootWrap;
    inner.toParent = toParent;
    inner.wrapAround = innerWrap;
    panel.nested.append(&inner);

    QCOMPARE(walk(log, panel, keys), stops);

    // On a failure the message shows the whole log, since the missing line alone would not tell
    // what was called in its place.
    QVERIFY2(log.lines.contains(hook), qPrintable(log.lines.join(QLatin1Char(' '))));
    // Activations inside the nested container are reported by the container that holds them.
    if (stops.contains(QLatin1String("I.0")))
        QVERIFY(log.lines.contains("ensureVisible(inner,50,55,96,26)"));
    // Holds also for the rows that end at I.0 or J.0: the focus belongs to the root's shared
    // attributes, whichever container holds the active element.
    QCOMPARE(g_pFocusAttrs, panel.groupSharedAttrs());
}

void tst_navigation::widgetTabOutcome()
{
    WorkedExample f;
    RecordingControl stranger(f.log, QStringLiteral("S"), 0, 0, 10, 10);
    f.panel.tab(Qt::Key_Tab);
    // Puts the list's cursor on B while A.0 stays active. The two now differ, so the check below
    // can tell an untouched cursor from one that was set back to the active control.
    f.panel.tsuSelect(1);
    f.log.clear();

    // A starting point outside the list: refused, and the list's cursor stays where it was.
    QVERIFY(!f.panel.widgetTab(true, &stranger, false));
    QVERIFY(!f.panel.widgetTab(true, nullptr, false));
    QCOMPARE(f.panel.tsuCurrent(), static_cast<tesselUnion*>(&f.b));
    QVERIFY(f.log.lines.isEmpty());

    // The end of the root with wrap-around refused still counts as handled.
    QVERIFY(f.panel.widgetTab(true, &f.b, true));
    QCOMPARE(f.log.lines, QStringList {"tabWrapAround(root,1)"});
    QCOMPARE(where(f.log, f.panel), QStringLiteral("A.0"));
}

void tst_navigation::stepGuardEndsFruitlessSearch_data()
{
    QTest::addColumn<bool>("startActive");
    QTest::newRow("nothing active and nothing activatable") << false;
    QTest::newRow("nothing activatable beside the active element") << true;
}

// Wrap-around is always granted and no other element can be taken, so the search would run in
// circles without a limit on its steps. The test ends only if that limit works.
void tst_navigation::stepGuardEndsFruitlessSearch()
{
    QFETCH(bool, startActive);
    RecordingLog log;
    RecordingPanel panel(log);
    panel.wrapAround = true;
    RecordingControl a(log, QStringLiteral("A"), 0, 0, 100, 30);
    RecordingControl s(log, QStringLiteral("S"), 0, 40, 100, 30);
    RecordingControl d(log, QStringLiteral("D"), 0, 80, 100, 30);
    tse* a0 = a.add(tse::tsLabel, 0, 0, 100, 30);
    s.add(tse::tsStaticText, 0, 0, 100, 30);
    d.add(tse::tsLabel, 0, 0, 100, 30);
    a.showControl();
    s.showControl();
    // D has a label and is made visible, but showControl() is not called for it, and navigation
    // must not stop there. It differs in this from S, which has nothing but static text.
    d.setVisible(true);
    if (!startActive)
        a.setEnabled(false);
    for (RecordingControl* t : {&a, &s, &d})
        panel.addTSU(t, false);
    if (startActive)
        QVERIFY(panel.activateTse(a0, tesselContainer::atHost));
    const QString before = where(log, panel);
    log.clear();

    panel.tab(Qt::Key_Tab);

    QCOMPARE(where(log, panel), before);
    const QStringList wraps = log.filtered({QStringLiteral("tabWrapAround")});
    // More than one request shows that the search went round again, even past the active A, before
    // it gave up; 1000 is the most requests the test accepts.
    QVERIFY(wraps.size() > 1);
    QVERIFY(wraps.size() <= 1000);
    // Every line in the log is a wrap-around request, so A was neither deactivated nor activated
    // again during the search.
    QCOMPARE(log.lines.size(), wraps.size());
}

void tst_navigation::nestingDepthIsBounded()
{
    // The root wraps into a nested container that hands every search back to the root: without a
    // bound on the nesting, each hand-over would call deeper until the stack overflowed.
    RecordingLog log;
    RecordingPanel panel(log);
    panel.wrapAround = true;
    RecordingContainer inner(log, QStringLiteral("inner"), &panel, &panel);
    RecordingControl d(log, QStringLiteral("D"), 0, 0, 100, 30);
    d.add(tse::tsLabel, 0, 0, 100, 30);
    d.setVisible(true);
    inner.addTSU(&d, false);
    panel.addTSU(&inner, false);

    // Both directions are tried, as either one can start the same chain of calls. Merely returning
    // from these two calls is part of what is tested.
    panel.tab(Qt::Key_Tab);
    panel.tab(Qt::Key_Backtab);

    QCOMPARE(where(log, panel), QStringLiteral("-"));
    // More than ten hand-overs show that the search did go back and forth between the containers
    // and was ended by the bound, not refused at the start.
    QVERIFY(log.filtered({QStringLiteral("tabToParent")}).size() > 10);
    QVERIFY(
        log.filtered({QStringLiteral("activationChanged"), QStringLiteral("ctlEvtInt")}).isEmpty());
}

void tst_navigation::groupIsOneStop_data()
{
    const int tab = Qt::Key_Tab;
    const int backtab = Qt::Key_Backtab;
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QStringList>("stops");
    QTest::newRow("forward over the group")
        << QList<int> {tab, tab, tab} << QStringList {"A.0", "G", "B.0"};
    QTest::newRow("backward over the group")
        << QList<int> {backtab, backtab, backtab} << QStringList {"B.0", "G", "A.0"};
    QTest::newRow("up and down as well") << QList<int> {int(Qt::Key_Down), int(Qt::Key_Down),
        int(Qt::Key_Up)} << QStringList {"A.0", "G", "A.0"};
}

void tst_navigation::groupIsOneStop()
{
    QFETCH(QList<int>, keys);
    QFETCH(QStringList, stops);
    RecordingLog log;
    RecordingPanel panel(log);
    RecordingControl a(log, QStringLiteral("A"), 0, 0, 100, 30);
    RecordingControl g(log, QStringLiteral("G"), 0, 40, 300, 30);
    RecordingControl b(log, QStringLiteral("B"), 0, 80, 100, 30);
    a.add(tse::tsLabel, 0, 0, 100, 30);
    // All three elements are marked, so G has no stop of its own besides the group. where() then
    // gives "G" without an element number.
    for (int x : {0, 100, 200})
        g.add(tse::tsLabel, x, 0, 100, 30)->setGroup(true);
    b.add(tse::tsLabel, 0, 0, 100, 30);
    for (RecordingControl* t : {&a, &g, &b}) {
        t->showControl();
        panel.addTSU(t, false);
    }

    QCOMPARE(walk(log, panel, keys), stops);
    // Each row ends on A.0 or B.0, where one frame is expected. While a group is selected as a
    // whole there is none, as groupSelectionHookOrder() checks.
    QCOMPARE(liveFrames(panel), 1);
}

void tst_navigation::groupSelectionHookOrder()
{
    RecordingLog log;
    RecordingPanel panel(log);
    RecordingControl a(log, QStringLiteral("A"), 0, 0, 100, 30);
    // Odd sizes again: were the area halved or reduced by the border as for an element, the
    // numbers would not come out as 10, 40, 201, 31.
    RecordingControl g(log, QStringLiteral("G"), 10, 40, 201, 31);
    a.add(tse::tsLabel, 0, 0, 100, 30);
    g.add(tse::tsLabel, 0, 0, 100, 30)->setGroup(true);
    g.add(tse::tsLabel, 100, 0, 100, 30)->setGroup(true);
    for (RecordingControl* t : {&a, &g}) {
        t->showControl();
        panel.addTSU(t, false);
    }
    panel.tab(Qt::Key_Tab);
    log.clear();

    // Entering the group gives no ctlEvtInt for G, and its hooks carry "-" where an element would
    // be named, because no single element becomes active.
    panel.tab(Qt::Key_Tab);

    // The whole area of the control is to be made visible, not an element's centre.
    QCOMPARE(log.filtered(notifications),
        (QStringList {"ctlEvtInt(A,-1)", "activationChanged(A,A.0,4)", "activationChanged(G,-,2)",
            "ensureVisible(root,10,40,201,31)", "tseActivated(G,-,2)", "groupSelected(root)"}));
    const ts_group_shared_attrs* r = panel.groupSharedAttrs();
    // The hooks above reported 2, yet the state kept in the tree is 1. Code that needs to know
    // whether a whole group is selected has to look at the attributes, not at the number the hook
    // received.
    QCOMPARE(r->activationState, 1);
    QCOMPARE(r->activeTessel, static_cast<tessel*>(&g));
    QCOMPARE(r->activeTse, nullptr);
    // There is no widget to hold the focus, but the tree still counts as focused: g_pFocusAttrs
    // points to its attributes as before.
    QCOMPARE(r->activeWidget, nullptr);
    QCOMPARE(g_pFocusAttrs, r);
    QCOMPARE(liveFrames(panel), 0);
}

void tst_navigation::groupSelectedFromItsOwnControlKeepsItsDecoration()
{
    // Regression: a label followed by a group in one control, in an active window. Selecting the
    // group painted the control with its selection, and the repaint of the previously focused
    // control (the same one) then painted it again without; when the label, which still had the
    // keyboard focus, was deleted, its focus-out ended the tree's focus as well.
    RecordingLog log;
    RecordingPanel panel(log);
    RecordingControl g(log, QStringLiteral("G"), 0, 0, 300, 30);
    g.add(tse::tsLabel, 0, 0, 100, 30);
    g.add(tse::tsLabel, 100, 0, 100, 30)->setGroup(true);
    g.add(tse::tsLabel, 200, 0, 100, 30)->setGroup(true);
    g.showControl();
    panel.addTSU(&g, false);
    // Shown normally and not through expose(), because the window has to become active for the
    // label to get the real keyboard focus that this case depends on.
    panel.show();
    QVERIFY(QTest::qWaitForWindowActive(&panel));
    panel.tab(Qt::Key_Tab);
    QCOMPARE(where(log, panel), QStringLiteral("G.0"));
    QVERIFY(panel.groupSharedAttrs()->activeWidget->hasFocus());
    log.clear();

    panel.tab(Qt::Key_Tab);
    flushPaints();

    QCOMPARE(where(log, panel), QStringLiteral("G"));
    // Comparing the whole tail of the log limits it to one repaint: a second tsUpdate(G,0) without
    // a drawFocus behind it would mean that the decoration had been painted over.
    QCOMPARE(log.lines.mid(log.lines.indexOf("tseActivated(G,-,2)")),
        (QStringList {
            "tseActivated(G,-,2)", "groupSelected(root)", "tsUpdate(G,0)", "drawFocus(G,1)"}));

    // Deleting the torn-down label leaves the group selected, with its decoration.
    log.clear();
    // Has to come before the two checks below, which are about the state once the old label is
    // gone.
    QCOMPARE(liveFrames(panel), 0);
    QCOMPARE(g_pFocusAttrs, panel.groupSharedAttrs());
    QVERIFY(log.lines.isEmpty());
}

void tst_navigation::resetTabFocus_data()
{
    QTest::addColumn<bool>("groupSelected");
    QTest::addColumn<QStringList>("hooks");
    // Leaving an element is reported to the host, while dropping a selected group is silent. The
    // log is compared unfiltered, so nothing else may be recorded in either row.
    QTest::newRow("active element")
        << false << QStringList {"ctlEvtInt(A,-1)", "activationChanged(A,A.0,4)"};
    QTest::newRow("selected group") << true << QStringList {};
}

void tst_navigation::resetTabFocus()
{
    QFETCH(bool, groupSelected);
    QFETCH(QStringList, hooks);
    WorkedExample f;
    // Marking both elements turns A into a group, so the one Tab selects A as a whole; unmarked,
    // it activates A.0.
    f.a0->setGroup(groupSelected);
    f.a1->setGroup(groupSelected);
    f.panel.tab(Qt::Key_Tab);
    f.log.clear();

    f.panel.resetTabFocus();

    QCOMPARE(f.log.lines, hooks);
    const ts_group_shared_attrs* r = f.panel.groupSharedAttrs();
    QCOMPARE(r->activationState, 0);
    QCOMPARE(r->activeTessel, nullptr);
    QCOMPARE(r->activeTse, nullptr);
    QCOMPARE(r->activeWidget, nullptr);
    QCOMPARE(liveFrames(f.panel), 0);

    // Navigation starts afresh at the root's first union.
    f.a0->setGroup(false);
    f.a1->setGroup(false);
    // Moves the list's cursor to B on purpose. If the next Tab started from the cursor, it would
    // not reach A.0.
    f.panel.tsuSelect(1);
    f.panel.tab(Qt::Key_Tab);
    QCOMPARE(where(f.log, f.panel), QStringLiteral("A.0"));
}

void tst_navigation::digitModeStepsInsteadOfMoving_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("reported");
    // In digit mode the keys pair up differently than in moving: Tab goes with Up and Backtab with
    // Down, although Tab and Up move in opposite directions between elements.
    QTest::newRow("tab steps up") << int(Qt::Key_Tab) << " 22";
    QTest::newRow("up steps up") << int(Qt::Key_Up) << " 22";
    QTest::newRow("down steps down") << int(Qt::Key_Down) << " 2";
    QTest::newRow("backtab steps down") << int(Qt::Key_Backtab) << " 2";
}

void tst_navigation::digitModeStepsInsteadOfMoving()
{
    QFETCH(int, key);
    QFETCH(QString, reported);
    WorkedExample f;
    RecordingControl n(f.log, QStringLiteral("N"), 100, 130, 100, 30);
    tse* n0 = n.add(tse::tsNumEditInt, 0, 0, 100, 30);
    if (!n0)
        QSKIP("The integer numeric kind is not built yet");
    n.showControl();
    f.panel.addTSU(&n, false);
    n0->updateText(" 12");
    QVERIFY(f.panel.activateTse(n0, tesselContainer::atHost));
    // The edit belongs to the activation, so it is fetched after activateTse() and not before.
    n0->setInputMode(tse::imDigit);
    customNumEdit* edit = n.activeNumEdit();
    QVERIFY(edit);
    // Position 1 in " 12" stands before the "1", the tens digit. One step is therefore worth ten:
    // 12 becomes 22 upwards and 2 downwards.
    edit->setCursorPosition(1);
    f.log.clear();

    f.panel.tab(key);

    QCOMPARE(f.log.filtered({QStringLiteral("ctlEvtTextChanged")}),
        QStringList {QStringLiteral("ctlEvtTextChanged(N,%1)").arg(reported)});
    QCOMPARE(where(f.log, f.panel), QStringLiteral("N.0"));
    // Ending on N.0 could also mean leaving the field and coming back; without any
    // activationChanged that is ruled out.
    QVERIFY(f.log.filtered({QStringLiteral("activationChanged")}).isEmpty());
}

void tst_navigation::numericEditWithoutSelectionKeepsKeyboard_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<QString>("after");
    QTest::newRow("normal mode, no selection") << int(tse::imNormal) << 1 << false << "N.0";
    // " 12" has three characters, so at position 3 there is no digit to step, and the key must not
    // move to the next element instead.
    QTest::newRow("digit mode, cursor behind the last character")
        << int(tse::imDigit) << 3 << false << "N.0";
    QTest::newRow("whole text selected") << int(tse::imNormal) << 1 << true << "N.1";
}

void tst_navigation::numericEditWithoutSelectionKeepsKeyboard()
{
    QFETCH(int, mode);
    QFETCH(int, cursor);
    QFETCH(bool, selectAll);
    QFETCH(QString, after);
    RecordingLog log;
    RecordingPanel panel(log);
    RecordingControl n(log, QStringLiteral("N"), 0, 0, 200, 30);
    tse* n0 = n.add(tse::tsNumEditInt, 0, 0, 100, 30);
    if (!n0)
        QSKIP("The integer numeric kind is not built yet");
    n.add(tse::tsLabel, 100, 0, 100, 30);
    n.showControl();
    panel.addTSU(&n, false);
    n0->updateText(" 12");
    QVERIFY(panel.activateTse(n0, tesselContainer::atHost));
    n0->setInputMode(tse::te_inputmode(mode));
    customNumEdit* edit = n.activeNumEdit();
    QVERIFY(edit);
    // The order counts: setCursorPosition() drops a selection, so selectAll() has to come last for
    // the row that wants the whole text selected.
    edit->deselect();
    edit->setCursorPosition(cursor);
    if (selectAll)
        edit->selectAll();
    log.clear();

    for (int key : {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Up, Qt::Key_Down}) {
        // Without this check the row with the selected text would not stay at N.1: Tab moves
        // there, and the remaining keys would go on moving from the label.
        if (where(log, panel) == QLatin1String("N.0"))
            panel.tab(key);
    }

    QCOMPARE(where(log, panel), after);
    // The keys that are held back must also leave the value alone, so neither a changed text nor a
    // newly formatted value may reach the host.
    QVERIFY(log.filtered({QStringLiteral("ctlEvtTextChanged"), QStringLiteral("formatValue")})
                .isEmpty());
}

void tst_navigation::tabConfirmsEntry_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("entry"); // empty: nothing typed (after Escape)
    QTest::addColumn<bool>("accepts");
    QTest::addColumn<bool>("remote");
    QTest::addColumn<bool>("confirmed"); // ctlEvtReturnPressed
    QTest::addColumn<bool>("movesOn");

    for (const auto& [key, name] :
        {std::pair {int(Qt::Key_Tab), "tab"}, std::pair {int(Qt::Key_Backtab), "backtab"}}) {
        // The capture needs its own copy of name, since a lambda cannot capture a structured
        // binding directly in C++17. The row names begin with the key, as in "tab, typed,
        // accepted", and the test relies on that.
        const auto row = [name = name](const char* what) -> QTestData& {
            return QTest::addRow("%s, %s", name, what);
        };
        row("typed, accepted") << int(tse::tsNumEditFloat) << " 15" << true << false << true
                               << true;
        row("typed, refused") << int(tse::tsNumEditFloat) << " 15" << false << false << true
                              << false;
        // The entry is stopped before the host hears of it: no Return hook, no move, and no
        // message either, unlike the entry that lost its comma.
        row("typed with an exponent")
            << int(tse::tsNumEditFloat) << "1E3" << true << false << false << false;
        // Keys typed in the C locale, whose "," is no decimal mark: the entry reads 25.
        row("typed with a dropped comma")
            << int(tse::tsNumEditFloat) << "2,5" << true << false << false << false;
        // With nothing typed there is nothing to confirm, so the key simply moves on, even though
        // no text is selected.
        row("nothing typed") << int(tse::tsNumEditFloat) << "" << true << false << false << true;
        row("typed, remote operation")
            << int(tse::tsNumEditFloat) << " 15" << true << true << false << false;
        row("text typed, accepted")
            << int(tse::tsTextEdit) << "abc" << true << false << true << true;
        row("text typed, refused")
            << int(tse::tsTextEdit) << "abc" << false << false << true << false;
    }
}

// The field between two labels, no text selected, the policy on: Tab and Backtab confirm what
// was typed as Return does and move on unless the host keeps the entry unconfirmed.
void tst_navigation::tabConfirmsEntry()
{
    QFETCH(int, kind);
    QFETCH(QString, entry);
    QFETCH(bool, accepts);
    QFETCH(bool, remote);
    QFETCH(bool, confirmed);
    QFETCH(bool, movesOn);
    // The key is read from the start of the row's name. "backtab" does not start with "tab", so
    // the two cannot be mixed up, but a renamed row would silently press the other key.
    const int key = QString::fromLatin1(QTest::currentDataTag()).startsWith(QLatin1String("tab"))
        ? Qt::Key_Tab
        : Qt::Key_Backtab;
    RecordingLog log;
    RecordingPanel panel(log);
    panel.setTabConfirmsEntry(true);
    RecordingControl n(log, QStringLiteral("N"), 0, 0, 300, 30);
    n.add(tse::tsLabel, 0, 0, 100, 30);
    tse* field = n.add(tse::tsetype(kind), 100, 0, 100, 30);
    n.add(tse::tsLabel, 200, 0, 100, 30);
    n.showControl();
    panel.addTSU(&n, false);
    field->updateText(" 12");
    QVERIFY(panel.activateTse(field, tesselContainer::atHost));
    field->setInputMode(tse::imNormal);
    // A cast to QLineEdit serves both kinds of field in the table, numeric and text.
    auto* edit = qobject_cast<QLineEdit*>(n.activeWidget());
    QVERIFY(edit);
    // Under remote operation the entry is one that the service's allowed keys typed.
    MessageService::setInRemote(remote);
    const bool keys = entry.contains(QLatin1Char(','));
    // The comma is dropped while typing, so this entry has to arrive as key presses, with the
    // locale set first. From "2,5" the edit keeps "25", a number ten times too large, which must
    // not be confirmed unnoticed.
    if (keys) {
        edit->setLocale(QLocale::c());
        edit->clear();
        QTest::keyClicks(edit, entry);
    } else if (!entry.isEmpty()) {
        edit->setText(entry);
        // setText() clears the modified flag, so it is set afterwards; otherwise the text would
        // not count as typed by the operator.
        edit->setModified(true);
    }
    edit->deselect();
    // The host accepts by updating the field and refuses by doing nothing. The text rows show that
    // the update itself decides: "abc" is answered with " 15" and the key still moves on.
    n.onReturnPressed = [&] {
        if (accepts)
            field->updateText(" 15");
    };
    QStringList messages;
    setMessageBoxHandler(
        [&messages](const char* text) { messages.append(QString::fromLatin1(text)); });
    log.clear();

    panel.tab(key);
    // Both are taken back before the first check, since a failing check returns at once. The
    // handler refers to the local list of messages and would outlive it, and cleanup() resets
    // neither.
    MessageService::setInRemote(false);
    setMessageBoxHandler({});

    // The entry that lost its comma stays for the operator to correct, and says why.
    QCOMPARE(messages.size(), keys || remote ? 1 : 0);
    if (keys) {
        QVERIFY2(
            messages.at(0).contains(QLatin1String("decimal mark")), qPrintable(messages.at(0)));
        QCOMPARE(edit->text(), QStringLiteral("25"));
    }
    // Under remote operation the entry cannot be confirmed, and the operator is told.
    if (remote)
        QCOMPARE(messages.at(0), QStringLiteral("...remote..."));
    // Confirming and moving are checked apart: a refused entry calls the hook once and still stays
    // at N.1.
    QCOMPARE(log.filtered({QStringLiteral("ctlEvtReturnPressed")}).size(), confirmed ? 1 : 0);
    const QString moved = key == Qt::Key_Tab ? QStringLiteral("N.2") : QStringLiteral("N.0");
    QCOMPARE(where(log, panel), movesOn ? moved : QStringLiteral("N.1"));
    // The very same editor must still be active, so that the unconfirmed entry is not lost with a
    // replaced widget.
    if (!movesOn)
        QCOMPARE(n.activeWidget(), edit);
}

// The host's Return hook deletes the field's control: Tab ends there, nothing named is gone.
void tst_navigation::tabConfirmingHookMayDeleteTheControl()
{
    RecordingLog log;
    RecordingPanel panel(log);
    panel.setTabConfirmsEntry(true);
    // Created with new because the hook deletes it while the panel is still busy with the key.
    auto* n = new RecordingControl(log, QStringLiteral("N"), 0, 0, 200, 30);
    tse* field = n->add(tse::tsNumEditFloat, 0, 0, 100, 30);
    n->add(tse::tsLabel, 100, 0, 100, 30);
    n->showControl();
    panel.addTSU(n, false);
    field->updateText(" 12");
    QVERIFY(panel.activateTse(field, tesselContainer::atHost));
    auto* edit = n->activeNumEdit();
    QVERIFY(edit);
    edit->setText(QStringLiteral(" 15"));
    edit->setModified(true);
    edit->deselect();
    // A QPointer turns null when its object is destroyed, so the test can ask later whether the
    // control still exists without touching it.
    QPointer<RecordingControl> control(n);
    n->onReturnPressed = [&control] { delete control.data(); };

    panel.tab(Qt::Key_Tab);

    // Shows that the hook really ran; otherwise the checks below would say nothing about a deleted
    // control.
    QVERIFY(!control);
    ts_group_shared_attrs* a = panel.groupSharedAttrs();
    // All three must be null, as each would otherwise point to the deleted control or to something
    // that belonged to it.
    QVERIFY(!a->activeTessel && !a->activeTse && !a->activeWidget);
}

// An editor kept from the last activation holds no entry of its own for the next one: Tab moves
// on without confirming anything.
void tst_navigation::reusedEditorBringsNoEntryBack()
{
    RecordingLog log;
    RecordingPanel panel(log);
    panel.setTabConfirmsEntry(true);
    panel.setWidgetReuse(true);
    RecordingControl n(log, QStringLiteral("N"), 0, 0, 200, 30);
    tse* field = n.add(tse::tsNumEditFloat, 0, 0, 100, 30);
    tse* label = n.add(tse::tsLabel, 100, 0, 100, 30);
    n.showControl();
    panel.addTSU(&n, false);
    field->updateText(" 12");
    QVERIFY(panel.activateTse(field, tesselContainer::atHost));
    QLineEdit* edit = n.activeNumEdit();
    QVERIFY(edit);
    edit->setText(QStringLiteral(" 15"));
    edit->setModified(true);
    // The host moves the activation away directly, so the typed " 15" is left behind unconfirmed.
    // Returning to the field then brings up an editor that may have been the one typed into.
    QVERIFY(panel.activateTse(label, tesselContainer::atHost));
    QVERIFY(panel.activateTse(field, tesselContainer::atHost));
    QVERIFY(n.activeNumEdit());
    // The editor is asked for again, so the test holds whether or not the same widget came back.
    // Without a selection, Tab gets past the field only if the policy finds no typed entry
    // waiting.
    n.activeNumEdit()->deselect();
    log.clear();

    panel.tab(Qt::Key_Tab);

    // A modified flag left over from the first activation would show here as a Return the operator
    // never gave.
    QVERIFY(log.filtered({QStringLiteral("ctlEvtReturnPressed")}).isEmpty());
    QCOMPARE(where(log, panel), QStringLiteral("N.1"));
}

// The class with Q_OBJECT is defined in this source file and not in a header, so the code that moc
// generates for it is included below; without it the test slots could not be found.
QTEST_MAIN(tst_navigation)
#include "tst_navigation.moc"
