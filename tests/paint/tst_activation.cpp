// SPDX-License-Identifier: BSD-3-Clause
#include "core/statics.h"
#include "recordinghost.h"

#include <customnumedit.h>
#include <customradiopair.h>

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

#include <memory>
#include <vector>

namespace {

const QStringList notifications {QStringLiteral("ctlEvtInt"), QStringLiteral("activationChanged"),
    QStringLiteral("tseActivated"), QStringLiteral("tsUpdate"), QStringLiteral("drawFocus")};

// A shown panel with two label controls: A (two labels side by side) and B (one label).
struct TwoControls
{
    // Declared first because the panel and controls are built with it; members are destroyed in
    // reverse order, so the log outlives them all.
    RecordingLog log;
    RecordingPanel panel {log};
    QWidget decoy;
    // In panel coordinates A covers x 10 to 209 and y 10 to 39, and B starts at y 50. A click at
    // (150, 20) is therefore (140, 10) inside A, which falls in the second label, starting at 100.
    RecordingControl a {log, QStringLiteral("A"), 10, 10, 200, 30};
    RecordingControl b {log, QStringLiteral("B"), 10, 50, 200, 30};
    tse* a0 = a.add(tse::tsLabel, 0, 0, 100, 30);
    tse* a1 = a.add(tse::tsLabel, 100, 0, 100, 30);
    tse* b0 = b.add(tse::tsLabel, 0, 0, 200, 30);
    // True only if both window waits succeeded; tests that depend on painting or window focus
    // verify it first.
    bool ready = false;

    TwoControls()
    {
        a.showControl();
        b.showControl();
        panel.addTSU(&a, false);
        panel.addTSU(&b, false);
        // Exposed, so that repaints reach the host, but not active: another window has the
        // focus, so no focus traffic mixes into the notifications here.
        panel.show();
        ready = QTest::qWaitForWindowExposed(&panel);
        decoy.show();
        ready = QTest::qWaitForWindowActive(&decoy) && ready;
        // Drops what building and showing the windows recorded, so a test sees only its own
        // entries.
        log.clear();
    }
    // The body runs before the members are destroyed, so the global no longer points at this
    // panel's attributes when the panel goes.
    ~TwoControls() { g_pFocusAttrs = nullptr; }
};

} // namespace

class tst_activation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { g_pFocusAttrs = nullptr; }
    void byPositionWithinOneControl();
    void byPositionAcrossControls();
    void refusedPoints_data();
    void refusedPoints();
    void activeElementAgainByPositionIsRefused();
    void activateTseTwiceRebuildsWidget();
    void elementOfAnotherTreeIsRefused();
    void groupElementEntersGroupState();
    void frameCoversTheCell();
    void repaintCoversWhatChanged_data();
    void repaintCoversWhatChanged();
    void createFrameRefusesWhileWidgetExists();
    void removeFocusKeepsWidget();
    void deletingOtherElementKeepsLiveWidget();
    void deletingActiveControlEndsActivation();
    void deletingActiveElementEndsActivation();
    void unusableControlEndsActivation_data();
    void unusableControlEndsActivation();
    void reuseKeepsWhatTheHostHears_data();
    void reuseKeepsWhatTheHostHears();
    void reuseKeepsOneFrameAndEditPerKind();
    void reuseShowsTheNewFieldInEveryKind_data();
    void reuseShowsTheNewFieldInEveryKind();
    void switchingKindsShowsOneWidget_data();
    void switchingKindsShowsOneWidget();
    void frameShowsTheModeSetInAHook_data();
    void frameShowsTheModeSetInAHook();
};

void tst_activation::byPositionWithinOneControl()
{
    TwoControls f;
    QVERIFY(f.panel.activateTseAtPos(20, 20, tesselContainer::atMouse));
    f.log.clear();

    QVERIFY(f.panel.activateTseAtPos(150, 20, tesselContainer::atMouse));

    // The old element is left completely before the new one is entered. The last number of the
    // final two entries is 1 for atMouse here; the test across controls passes atHost and gets 0.
    QCOMPARE(f.log.filtered(notifications),
        (QStringList {QStringLiteral("ctlEvtInt(A,-1)"),
            QStringLiteral("activationChanged(A,A.0,4)"), QStringLiteral("ctlEvtInt(A,-2)"),
            QStringLiteral("activationChanged(A,A.1,1)"),
            QStringLiteral("tseActivated(A,A.1,1)")}));
    QCOMPARE(f.a.activeTSE(), f.a1);
    QCOMPARE(f.panel.groupSharedAttrs()->activationState, 2);
    QCOMPARE(liveFrames(f.panel), 1);
}

void tst_activation::byPositionAcrossControls()
{
    TwoControls f;
    QVERIFY(f.ready);
    QVERIFY(f.panel.activateTseAtPos(20, 20, tesselContainer::atMouse));
    f.log.clear();

    // (20, 60) is (10, 10) inside B.
    QVERIFY(f.panel.activateTseAtPos(20, 60, tesselContainer::atHost));

    // The old control's repaint without focus is scheduled: it reaches the host with the next
    // paint, after the notifications, and no focus decoration is drawn for it.
    const QStringList hooks {QStringLiteral("ctlEvtInt(A,-1)"),
        QStringLiteral("activationChanged(A,A.0,4)"), QStringLiteral("ctlEvtInt(B,-2)"),
        QStringLiteral("activationChanged(B,B.0,0)"), QStringLiteral("tseActivated(B,B.0,0)")};
    QCOMPARE(f.log.filtered(notifications), hooks);
    flushPaints();
    // The paint appends further entries, so only the first five are compared again.
    QCOMPARE(f.log.filtered(notifications).mid(0, 5), hooks);
    QVERIFY(f.log.lines.mid(5).contains(QStringLiteral("tsUpdate(A,0)")));
    QVERIFY(!f.log.lines.contains(QStringLiteral("drawFocus(A,0)")));
    QCOMPARE(g_pFocusAttrs, f.panel.groupSharedAttrs());
    QCOMPARE(f.panel.tsGroupActive(), static_cast<tessel*>(&f.b));
}

void tst_activation::refusedPoints_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("disableA");
    QTest::newRow("outside every control") << QPoint(300, 200) << false;
    QTest::newRow("border strip of a cell") << QPoint(11, 20) << false;
    // A.0 covers x 10 to 109, so 109 is its last column: inside the cell's rectangle, but in its
    // border.
    QTest::newRow("between the cells of A") << QPoint(10 + 99, 20) << false;
    QTest::newRow("disabled control") << QPoint(20, 20) << true;
}

void tst_activation::refusedPoints()
{
    QFETCH(QPoint, point);
    QFETCH(bool, disableA);
    TwoControls f;
    if (disableA)
        f.a.setEnabled(false);
    // Clears whatever disabling the control may have logged, so that the check below concerns the
    // activation attempt alone.
    f.log.clear();

    QVERIFY(!f.panel.activateTseAtPos(point.x(), point.y(), tesselContainer::atMouse));

    QVERIFY(f.log.filtered(notifications).isEmpty());
    QCOMPARE(f.panel.tseGroupInteractive(), nullptr);
    QCOMPARE(liveFrames(f.panel), 0);
}

void tst_activation::activeElementAgainByPositionIsRefused()
{
    TwoControls f;
    QVERIFY(f.panel.activateTseAtPos(20, 20, tesselContainer::atMouse));
    f.log.clear();

    // (25, 25) is still inside A.0. Activation by position refuses the element that is already
    // active, while activateTse with the same element accepts it and rebuilds the widget, as the
    // next test shows.
    QVERIFY(!f.panel.activateTseAtPos(25, 25, tesselContainer::atMouse));

    QVERIFY(f.log.lines.isEmpty());
    QCOMPARE(f.a.activeTSE(), f.a0);
}

void tst_activation::activateTseTwiceRebuildsWidget()
{
    TwoControls f;
    QVERIFY(f.panel.activateTse(f.a0, tesselContainer::atHost));
    QWidget* first = f.a.activeWidget();

    QVERIFY(f.panel.activateTse(f.a0, tesselContainer::atHost));

    QVERIFY(f.a.activeWidget() != first);
    // The replaced frame is still a child until its deletion is processed, so two exist but one
    // counts as live. Because the old one still exists, the address comparison above is
    // meaningful.
    QCOMPARE(f.panel.findChildren<QFrame*>(QStringLiteral("tse-QFrame")).size(), 2);
    QCOMPARE(liveFrames(f.panel), 1);
}

void tst_activation::elementOfAnotherTreeIsRefused()
{
    TwoControls f;
    RecordingLog otherLog;
    RecordingPanel other(otherLog, QStringLiteral("other"));
    RecordingControl c(otherLog, QStringLiteral("C"), 0, 0, 50, 20);
    tse* c0 = c.add(tse::tsLabel, 0, 0, 50, 20);
    c.showControl();
    other.addTSU(&c, false);
    QVERIFY(f.panel.activateTse(f.a0, tesselContainer::atHost));
    f.log.clear();

    QVERIFY(!f.panel.activateTse(c0, tesselContainer::atHost));
    QVERIFY(!f.panel.activateTse(nullptr, tesselContainer::atHost));

    // The raw log is empty, so the refusal comes before the current element is left.
    QVERIFY(f.log.lines.isEmpty());
    QCOMPARE(f.a.activeTSE(), f.a0);
    QCOMPARE(c.activeWidget(), nullptr);
}

void tst_activation::groupElementEntersGroupState()
{
    TwoControls f;
    f.b0->setGroup(true);

    QVERIFY(f.panel.activateTseAtPos(20, 60, tesselContainer::atMouse));

    // An ordinary element gives state 2, an element marked as group gives 3.
    QCOMPARE(f.panel.groupSharedAttrs()->activationState, 3);
    QCOMPARE(f.panel.tsGroupActive(), static_cast<tessel*>(&f.b));
}

void tst_activation::frameCoversTheCell()
{
    RecordingLog log;
    RecordingPanel panel(log);
    panel.resize(400, 200);
    RecordingControl c(log, QStringLiteral("C"), 100, 50, 200, 60, 2);
    tse* e = c.add(tse::tsLabel, 10, 20, 100, 30);
    c.showControl();
    panel.addTSU(&c, false);
    // The border of 2 insets the cell on each side: 10 + 2 = 12, 20 + 2 = 22, 100 - 4 = 96 and 30
    // - 4 = 26.
    QCOMPARE(e->geometry(), QRect(12, 22, 96, 26));

    QVERIFY(panel.activateTse(e, tesselContainer::atHost));

    QFrame* frame = c.activeFrame();
    QVERIFY(frame);
    // The frame covers the full cell, border included, in panel coordinates because the panel is
    // its parent: 100 + 10 = 110 and 50 + 20 = 70.
    QCOMPARE(frame->geometry(), QRect(110, 70, 100, 30));
    QCOMPARE(frame->lineWidth(), 2);
    QCOMPARE(frame->frameStyle(), 17);
    QCOMPARE(frame->parentWidget(), &panel);
    QCOMPARE(c.activeWidget()->geometry(), frame->contentsRect());
    QCOMPARE(frame->palette().color(QPalette::WindowText), QColor(Qt::blue));
    QCOMPARE(e->inputMode(), tse::imNormal);
    QCOMPARE(qobject_cast<QLabel*>(c.activeWidget()), panel.groupSharedAttrs()->activeLabel);
}

void tst_activation::repaintCoversWhatChanged_data()
{
    // Index into the array of starting elements: 0 is A.0, 1 is A.1, 2 is B.0. A click row always
    // ends on A.1, a Tab row on the element that follows the start.
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("byTab");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<QRegion>("painted");
    // Frames in panel coordinates: a0 (10,10,100,30), a1 (110,10,100,30), b0 all of B.
    const QRegion a0Cell(10, 10, 100, 30);
    const QRegion b(10, 50, 200, 30);
    for (const bool focused : {false, true}) {
        const char* window = focused ? "focused window" : "other window focused";
        // Within a row: only the cell that the old frame leaves.
        QTest::addRow("click within a row, %s", window) << 0 << false << focused << a0Cell;
        QTest::addRow("Tab within a row, %s", window) << 0 << true << focused << a0Cell;
        // To another row: the old row without its decoration, the new one with it where its
        // frame leaves it uncovered.
        QTest::addRow("click to another row, %s", window) << 2 << false << focused << (b + a0Cell);
        // From A.1 to B.0 the whole of row A is painted and nothing of B, because the new frame
        // covers B's only cell.
        QTest::addRow("Tab to another row, %s", window)
            << 1 << true << focused << QRegion(10, 10, 200, 30);
    }
}

void tst_activation::repaintCoversWhatChanged()
{
    QFETCH(int, from);
    QFETCH(bool, byTab);
    QFETCH(bool, focused);
    QFETCH(QRegion, painted);
    TwoControls f;
    QVERIFY(f.ready);
    if (focused) {
        f.panel.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.panel));
    }
    // Deferred deletions are sent explicitly, since ordinary event processing may leave them
    // queued; the second flush delivers any repaint they cause.
    const auto settle = [] {
        flushPaints();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        flushPaints();
    };
    tse* const first[] = {f.a0, f.a1, f.b0};
    QVERIFY(f.panel.activateTse(first[from], tesselContainer::atHost));
    settle();
    QFrame* old = f.panel.groupSharedAttrs()->activeFrame;
    QVERIFY(old && old->autoFillBackground());

    struct PaintLog : QObject
    {
        QRegion region;
        // Adds up the regions of all paint events and returns false, so the panel still handles
        // each event.
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                region += static_cast<QPaintEvent*>(e)->region();
            return false;
        }
    } paints;
    // Installed after settling, so painting from the first activation is not counted.
    f.panel.installEventFilter(&paints);
    if (byTab)
        f.panel.tab(Qt::Key_Tab);
    else
        QVERIFY(f.panel.activateTseAtPos(150, 20, tesselContainer::atMouse));
    QFrame* frame = f.panel.groupSharedAttrs()->activeFrame;
    QVERIFY(frame && frame != old);

    // The opaque new frame keeps the panel from painting under it; the old one leaves at once,
    // so that its cell is painted in the same pass, and its deletion paints nothing again.
    flushPaints();
    QCOMPARE(paints.region, painted);
    QVERIFY(!paints.region.intersects(frame->geometry()));
    // Emptied so that the next check sees only what deleting the old frame paints.
    paints.region = QRegion();
    settle();
    f.panel.removeEventFilter(&paints);
    QCOMPARE(paints.region, QRegion());
    QCOMPARE(liveFrames(f.panel), 1);
}

void tst_activation::createFrameRefusesWhileWidgetExists()
{
    TwoControls f;
    QVERIFY(f.panel.activateTse(f.a0, tesselContainer::atHost));
    QWidget* live = f.a.activeWidget();

    // Asking an element directly while a widget exists makes nothing.
    QCOMPARE(f.b0->createWidget(), nullptr);

    QCOMPARE(f.a.activeWidget(), live);
    QCOMPARE(liveFrames(f.panel), 1);
}

void tst_activation::removeFocusKeepsWidget()
{
    TwoControls f;
    QVERIFY(f.ready);
    QVERIFY(f.panel.activateTse(f.a0, tesselContainer::atHost));
    QWidget* live = f.a.activeWidget();
    f.log.clear();

    tesselContainer::removeFocus();
    flushPaints();

    // Here the element's change is reported before the control's event, the reverse of the order
    // when activation moves to another element.
    QCOMPARE(f.log.filtered(notifications),
        (QStringList {QStringLiteral("activationChanged(A,A.0,4)"),
            QStringLiteral("ctlEvtInt(A,-1)"), QStringLiteral("tsUpdate(A,0)")}));
    QCOMPARE(g_pFocusAttrs, nullptr);
    QCOMPARE(f.a.activeWidget(), live);
    f.log.clear();
    // repaint() paints at once, so no flush is needed before checking that no focus decoration was
    // drawn.
    f.panel.repaint();
    QVERIFY(f.log.filtered({QStringLiteral("drawFocus")}).isEmpty());
}

void tst_activation::deletingOtherElementKeepsLiveWidget()
{
    TwoControls f;
    QVERIFY(f.panel.activateTse(f.a0, tesselContainer::atHost));
    // QPointer turns null if the widget is deleted, so the test checks the object itself and not
    // just the stored pointer.
    QPointer<QWidget> live = f.a.activeWidget();

    f.b.tseDeleteAll();

    QCOMPARE(liveFrames(f.panel), 1);
    QVERIFY(live);
    QCOMPARE(f.a.activeWidget(), live.data());
}

void tst_activation::deletingActiveControlEndsActivation()
{
    TwoControls f;
    // Allocated on the heap so that it can be deleted while the panel lives on.
    auto* c = new RecordingControl(f.log, QStringLiteral("C"), 10, 100, 100, 30);
    c->add(tse::tsLabel, 0, 0, 100, 30);
    c->showControl();
    f.panel.addTSU(c, false);
    QVERIFY(f.panel.activateTseAtPos(20, 110, tesselContainer::atMouse));

    delete c;

    // The shared attributes outlive the control, so every pointer into it must be cleared and the
    // state must return to 0.
    const ts_group_shared_attrs* a = f.panel.groupSharedAttrs();
    QCOMPARE(a->activeTessel, nullptr);
    QCOMPARE(a->activeTse, nullptr);
    QCOMPARE(a->activeWidget, nullptr);
    QCOMPARE(a->activeFrame, nullptr);
    QCOMPARE(a->activeLabel, nullptr);
    QCOMPARE(a->activationState, 0);
    QCOMPARE(liveFrames(f.panel), 0);
    // The panel must still accept a new activation after the reset.
    QVERIFY(f.panel.activateTseAtPos(20, 20, tesselContainer::atMouse));
}

void tst_activation::deletingActiveElementEndsActivation()
{
    TwoControls f;
    QVERIFY(f.panel.activateTse(f.a1, tesselContainer::atHost));

    // Unlike the previous test, the control survives and only its elements go, so its own
    // accessors can be queried afterwards.
    f.a.tseDeleteAll();

    QCOMPARE(f.a.activeTSE(), nullptr);
    QCOMPARE(f.a.activeWidget(), nullptr);
    QCOMPARE(liveFrames(f.panel), 0);
}

void tst_activation::unusableControlEndsActivation_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("hide");
    const QList<std::pair<const char*, int>> kinds {{"text edit", tse::tsTextEdit},
        {"numeric edit", tse::tsNumEditFloat}, {"check box", tse::tsCheckBox},
        {"choice", tse::tsEnum}};
    for (const auto& [name, kind] : kinds) {
        QTest::addRow("%s, disabled", name) << kind << false;
        QTest::addRow("%s, hidden", name) << kind << true;
    }
}

void tst_activation::unusableControlEndsActivation()
{
    QFETCH(int, kind);
    QFETCH(bool, hide);

    // Given a live field of A in a focused panel, with B below it
    RecordingLog log;
    RecordingPanel panel(log);
    RecordingControl* a = addRow(log, panel, QStringLiteral("A"), 0, kind, 1, false);
    RecordingControl* b = addRow(log, panel, QStringLiteral("B"), 40, tse::tsTextEdit, 1, false);
    QByteArrayList entries {"one", "two"};
    if (kind == tse::tsEnum)
        a->updateEnumParams(0, &entries);
    panel.setGroupFilter(&panel);
    panel.show();
    QVERIFY(QTest::qWaitForWindowActive(&panel));
    QVERIFY(panel.activateTse(a->tseSelect(0), tesselContainer::atMouse));
    const QPointer<QWidget> live = a->activeWidget();
    QVERIFY(live);
    QTRY_VERIFY(live->hasFocus());
    log.clear();

    // When the host disables or hides A
    if (hide)
        a->setVisible(false);
    else
        a->setEnabled(false);

    // Then the activation ends as every deactivation does, and the widget goes
    QCOMPARE(log.filtered({QStringLiteral("ctlEvtInt"), QStringLiteral("activationChanged")}),
        (QStringList {
            QStringLiteral("ctlEvtInt(A,-1)"), QStringLiteral("activationChanged(A,A.0,4)")}));
    QCOMPARE(panel.tsGroupActive(), nullptr);
    QCOMPARE(panel.groupSharedAttrs()->activationState, 0);
    QVERIFY(!live || !live->hasFocus());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!live);
    QCOMPARE(liveFrames(panel), 0);

    // And typing reaches no field of A, while Tab goes on to B
    log.clear();
    if (QWidget* focused = QApplication::focusWidget())
        QTest::keyClicks(focused, QStringLiteral("7\r"));
    for (const QString& line : qAsConst(log.lines))
        QVERIFY2(!line.contains(QLatin1String("(A")), qPrintable(line));
    panel.tab(Qt::Key_Tab);
    QCOMPARE(panel.tsGroupActive(), static_cast<tessel*>(b));
}

QTEST_MAIN(tst_activation)
namespace {

// The activation frames of the panel that are shown.
int shownFramesOf(const QWidget& panel)
{
    int n = 0;
    for (const QFrame* f : panel.findChildren<QFrame*>(QStringLiteral("tse-QFrame")))
        n += f->isVisible();
    return n;
}

// Three controls of edit fields: A with two of one kind, B with one, C with an integer one.
struct EditRows
{
    RecordingLog log;
    RecordingPanel panel {log};
    RecordingControl a {log, QStringLiteral("A"), 10, 10, 200, 30};
    RecordingControl b {log, QStringLiteral("B"), 10, 50, 200, 30};
    RecordingControl c {log, QStringLiteral("C"), 10, 90, 200, 30};
    tse* a0;
    tse* a1;
    tse* b0;
    tse* c0 = c.add(tse::tsNumEditInt, 0, 0, 100, 30);

    EditRows(bool reuse, int kind)
        : a0(a.add(kind, 0, 0, 100, 30))
        , a1(a.add(kind, 100, 0, 100, 30))
        , b0(b.add(kind, 0, 0, 100, 30))
    {
        a0->updateText(" 1.5");
        a1->updateText(" 2.5");
        b0->updateText(" 3.5");
        c0->updateText("4");
        for (RecordingControl* t : {&a, &b, &c}) {
            t->showControl();
            panel.addTSU(t, false);
        }
        panel.setWidgetReuse(reuse);
        panel.resize(300, 200);
        panel.show();
    }
    ~EditRows() { g_pFocusAttrs = nullptr; }

    QLineEdit* liveEdit() const
    {
        QWidget* w = panel.groupSharedAttrs()->activeWidget;
        return qobject_cast<QLineEdit*>(w);
    }

    int shownFrames() { return shownFramesOf(panel); }
};

} // namespace

void tst_activation::reuseKeepsWhatTheHostHears_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("focused");
    for (const auto& [name, kind] :
        {std::pair {"numeric", int(tse::tsNumEditFloat)}, {"text", int(tse::tsTextEdit)}}) {
        QTest::addRow("%s, panel with the focus", name) << kind << true;
        QTest::addRow("%s, panel without the focus", name) << kind << false;
    }
}

void tst_activation::reuseKeepsWhatTheHostHears()
{
    QFETCH(int, kind);
    QFETCH(bool, focused);
    // The same walk over the fields, with and without reuse
    QStringList heard[2];
    QStringList texts[2];
    for (const bool reuse : {false, true}) {
        EditRows r(reuse, kind);
        QWidget decoy;
        if (focused) {
            QVERIFY(QTest::qWaitForWindowActive(&r.panel));
        } else {
            decoy.show();
            QVERIFY(QTest::qWaitForWindowActive(&decoy));
        }
        r.log.clear();
        QVERIFY(r.panel.activateTse(r.a0, tesselContainer::atHost));
        QVERIFY(r.panel.activateTseAtPos(160, 20, tesselContainer::atMouse));
        r.panel.tab(Qt::Key_Tab);
        QVERIFY(r.panel.activateTseAtPos(50, 100, tesselContainer::atMouse));
        QVERIFY(r.panel.activateTse(r.b0, tesselContainer::atHost));
        r.panel.resetTabFocus();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(r.panel.activateTse(r.a1, tesselContainer::atHost));
        texts[reuse].append(r.liveEdit()->text());
        QVERIFY(r.panel.activateTse(r.a0, tesselContainer::atHost));
        texts[reuse].append(r.liveEdit()->text());
        QCOMPARE(r.liveEdit()->cursorPosition(), 4);
        QCOMPARE(r.liveEdit()->hasFocus(), focused);
        heard[reuse] = r.log.filtered(notifications);
    }
    // Then the host hears the same notifications in the same order, and every field shows its
    // own value
    QCOMPARE(heard[1], heard[0]);
    QCOMPARE(texts[1], texts[0]);
    QCOMPARE(texts[1], (QStringList {QStringLiteral(" 2.5"), QStringLiteral(" 1.5")}));
}

void tst_activation::reuseKeepsOneFrameAndEditPerKind()
{
    // Given a shown panel that reuses its widgets, with a floating field active
    EditRows r(true, tse::tsNumEditFloat);
    QVERIFY(r.panel.widgetReuse());
    QVERIFY(QTest::qWaitForWindowActive(&r.panel));
    QVERIFY(r.panel.activateTse(r.a0, tesselContainer::atHost));
    const QPointer<QFrame> frame(r.panel.groupSharedAttrs()->activeFrame);
    const QPointer<customNumEdit> edit(r.a.activeNumEdit());
    edit->setSelection(0, 2);
    QTest::keyClick(edit, Qt::Key_Insert);
    QVERIFY(!edit->insertMode());

    // When another control's floating field is activated, then the integer one, then the first
    // floating one again
    QVERIFY(r.panel.activateTse(r.b0, tesselContainer::atHost));
    QCOMPARE(r.panel.groupSharedAttrs()->activeFrame, frame.data());
    QCOMPARE(r.b.activeNumEdit(), edit.data());
    QCOMPARE(edit->owner(), &r.b);
    QVERIFY(edit->insertMode());
    QVERIFY(!edit->hasSelectedText());
    QVERIFY(r.panel.activateTse(r.c0, tesselContainer::atHost));
    QCoreApplication::sendPostedEvents();
    QVERIFY(frame && edit);
    QVERIFY(!frame->isVisible());
    QCOMPARE(r.shownFrames(), 1);
    QVERIFY(r.c.activeNumEdit() != edit.data());
    QVERIFY(r.panel.activateTse(r.a0, tesselContainer::atHost));

    // Then the kept frame and edit serve it, one frame is shown, and the integer kind's are kept
    QCOMPARE(r.panel.groupSharedAttrs()->activeFrame, frame.data());
    QCOMPARE(r.a.activeNumEdit(), edit.data());
    QCOMPARE(r.shownFrames(), 1);
    QCOMPARE(r.panel.findChildren<QFrame*>(QStringLiteral("tse-QFrame")).size(), 2);

    // An activation that ends without a successor hides the kept frame
    r.panel.resetTabFocus();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(r.shownFrames(), 0);

    // And with reuse off again the kept widgets go
    r.panel.setWidgetReuse(false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!frame && !edit);
}

namespace {

// The kinds that make a live widget.
const QList<int> widgetKinds {tse::tsNumEditFloat, tse::tsNumEditInt, tse::tsEnum, tse::tsEnumField,
    tse::tsTextEdit, tse::tsTextEditAlt, tse::tsLabel, tse::tsToolButton, tse::tsRadioPair,
    tse::tsRadioButton, tse::tsCheckBox, tse::tsStateButton};

// Gives e of t one of two values that differ in everything its live widget shows: text, entries,
// selection, check state, arrow, checkability.
void giveValue(RecordingControl& t, tse* e, int variant, QByteArrayList* entries)
{
    const bool first = variant == 0;
    switch (e->type()) {
    case tse::tsNumEditFloat:
        e->updateText(first ? " 1.5" : " 22.75");
        break;
    case tse::tsNumEditInt:
        e->updateText(first ? "7" : "-80");
        break;
    case tse::tsEnum:
        t.updateEnumParams(0, entries);
        t.updateEnumSelect(first ? 1 : 2);
        break;
    case tse::tsRadioPair:
        e->updateText(first ? "Off" : "Low", first ? "On" : "High");
        e->setButtonOnChecked(first);
        break;
    default:
        e->updateText(first ? "Reset" : (e->type() == tse::tsToolButton ? ">" : "Slow"));
        e->setGroup(first);
        e->setButtonOnChecked(first);
        break;
    }
}

// What a live widget shows of its field.
QString shownValue(QWidget* w)
{
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items.append(combo->itemText(i));
        return QStringLiteral("%1 @%2")
            .arg(items.join(QLatin1Char('|')))
            .arg(combo->currentIndex());
    }
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit->text();
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text();
    if (auto* pair = qobject_cast<customRadioPair*>(w))
        return QStringLiteral("%1|%2 @%3")
            .arg(pair->button(0)->text(), pair->button(1)->text())
            .arg(pair->isChecked());
    auto* button = qobject_cast<QAbstractButton*>(w);
    if (!button)
        return QStringLiteral("no widget");
    auto* tool = qobject_cast<QToolButton*>(w);
    return QStringLiteral("%1 arrow %2 checkable %3 checked %4")
        .arg(button->text())
        .arg(tool ? int(tool->arrowType()) : -1)
        .arg(button->isCheckable())
        .arg(button->isChecked());
}

// Spies on the signals by which a live widget tells of a changed value.
std::vector<std::unique_ptr<QSignalSpy>> valueSpies(QWidget* w)
{
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        spies.push_back(std::make_unique<QSignalSpy>(combo, &QComboBox::currentIndexChanged));
        spies.push_back(std::make_unique<QSignalSpy>(combo, &QComboBox::currentTextChanged));
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        spies.push_back(std::make_unique<QSignalSpy>(edit, &QLineEdit::textChanged));
    } else if (auto* pair = qobject_cast<customRadioPair*>(w)) {
        for (int i = 0; i < 2; ++i)
            spies.push_back(
                std::make_unique<QSignalSpy>(pair->button(i), &QAbstractButton::toggled));
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        spies.push_back(std::make_unique<QSignalSpy>(button, &QAbstractButton::toggled));
    }
    return spies;
}

int emitted(const std::vector<std::unique_ptr<QSignalSpy>>& spies)
{
    int n = 0;
    for (const auto& spy : spies)
        n += int(spy->count());
    return n;
}

// Two controls with one field each of a kind, with different values.
struct KindPair
{
    RecordingLog log;
    RecordingPanel panel {log};
    QByteArrayList entries[2] {{"Sine", "Square"}, {"Low", "Mid", "High", "Max"}};
    RecordingControl a {log, QStringLiteral("A"), 10, 10, 200, 30};
    RecordingControl b {log, QStringLiteral("B"), 10, 50, 200, 30};
    tse* a0;
    tse* b0;

    KindPair(bool reuse, int kind) : a0(a.add(kind, 0, 0, 120, 30)), b0(b.add(kind, 0, 0, 120, 30))
    {
        giveValue(a, a0, 0, &entries[0]);
        giveValue(b, b0, 1, &entries[1]);
        for (RecordingControl* t : {&a, &b}) {
            t->showControl();
            panel.addTSU(t, false);
        }
        panel.setWidgetReuse(reuse);
        panel.resize(300, 200);
        panel.show();
    }
    ~KindPair() { g_pFocusAttrs = nullptr; }

    QFrame* frame() const { return panel.groupSharedAttrs()->activeFrame; }
    QWidget* widget() const { return panel.groupSharedAttrs()->activeWidget; }
};

} // namespace

void tst_activation::reuseShowsTheNewFieldInEveryKind_data()
{
    QTest::addColumn<int>("kind");
    for (const int kind : widgetKinds)
        QTest::addRow("kind %d", kind) << kind;
}

void tst_activation::reuseShowsTheNewFieldInEveryKind()
{
    QFETCH(int, kind);
    // The same steps with and without reuse: A's field, B's, A's again
    QStringList shown[2];
    QStringList heard[2];
    for (const bool reuse : {false, true}) {
        KindPair p(reuse, kind);
        QVERIFY(QTest::qWaitForWindowActive(&p.panel));
        QVERIFY(p.panel.activateTse(p.a0, tesselContainer::atHost));
        const QPointer<QFrame> frame(p.frame());
        const QPointer<QWidget> widget(p.widget());
        shown[reuse].append(shownValue(widget));
        const auto spies = valueSpies(widget);
        p.log.clear();

        QVERIFY(p.panel.activateTseAtPos(20, 60, tesselContainer::atMouse));
        shown[reuse].append(shownValue(p.widget()));
        heard[reuse] = p.log.filtered(notifications);
        QCOMPARE(p.widget()->hasFocus(), true);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(p.panel.findChildren<QFrame*>(QStringLiteral("tse-QFrame")).size(), 1);

        // With reuse B's field has the same frame and widget, and their reset tells of no change;
        // without it A's went
        if (reuse) {
            QCOMPARE(p.frame(), frame.data());
            QCOMPARE(p.widget(), widget.data());
            QCOMPARE(emitted(spies), 0);
        } else {
            QVERIFY(!frame && !widget);
        }
        QVERIFY(p.panel.activateTse(p.a0, tesselContainer::atHost));
        shown[reuse].append(shownValue(p.widget()));
        QCOMPARE(p.widget() == widget.data(), reuse);
    }
    // Then each field shows its own value in a kept widget as in a new one, the two differ, and
    // the host hears the same
    QCOMPARE(shown[1], shown[0]);
    QVERIFY(shown[0].at(0) != shown[0].at(1));
    QCOMPARE(shown[0].at(2), shown[0].at(0));
    QCOMPARE(heard[1], heard[0]);
    for (const QString& line : std::as_const(heard[0]))
        QVERIFY2(
            !line.startsWith(QLatin1String("ctlEvtInt(B")) || line.endsWith(QLatin1String("-2)")),
            qPrintable(line));
}

void tst_activation::switchingKindsShowsOneWidget_data()
{
    QTest::addColumn<bool>("reuse");
    QTest::newRow("new widgets") << false;
    QTest::newRow("widgets reused") << true;
}

void tst_activation::switchingKindsShowsOneWidget()
{
    // Given a shown panel with one control holding a field of every kind
    QFETCH(bool, reuse);
    RecordingLog log;
    RecordingPanel panel {log};
    QByteArrayList entries {"Sine", "Square"};
    RecordingControl t {log, QStringLiteral("T"), 0, 0, 60 * int(widgetKinds.size()), 30};
    QList<tse*> fields;
    for (int i = 0; i < widgetKinds.size(); ++i) {
        fields.append(t.add(widgetKinds.at(i), 60 * i, 0, 60, 30));
        giveValue(t, fields.last(), i % 2, &entries);
    }
    t.showControl();
    panel.addTSU(&t, false);
    panel.setWidgetReuse(reuse);
    panel.resize(60 * int(widgetKinds.size()) + 10, 50);
    panel.show();
    QVERIFY(QTest::qWaitForWindowActive(&panel));

    // When the activation goes from kind to kind, by click and by the host, twice
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < fields.size(); ++i) {
            const bool click = (i + round) % 2 == 0;
            QVERIFY(click ? panel.activateTseAtPos(60 * i + 30, 15, tesselContainer::atMouse)
                          : panel.activateTse(fields.at(i), tesselContainer::atHost));

            // Then one frame is shown, at once and once the step is over, with the field's widget
            QCOMPARE(shownFramesOf(panel), 1);
            QCoreApplication::sendPostedEvents();
            QCOMPARE(shownFramesOf(panel), 1);
            QCOMPARE(t.activeTSE(), fields.at(i));
            QVERIFY(t.activeWidget()->isVisible());
            QVERIFY(t.activeWidget()->hasFocus());
        }
    }
    // And with reuse one frame per kind is kept, none without it
    QSet<int> kinds;
    for (const tse* e : std::as_const(fields))
        kinds.insert(e->type());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(int(panel.findChildren<QFrame*>(QStringLiteral("tse-QFrame")).size()),
        reuse ? int(kinds.size()) : 1);
}

void tst_activation::frameShowsTheModeSetInAHook_data()
{
    QTest::addColumn<bool>("reuse");
    QTest::newRow("new frames") << false;
    QTest::newRow("frame reused") << true;
}

void tst_activation::frameShowsTheModeSetInAHook()
{
    // Given two number fields whose host selects the text in ctlEvtInt(-2), as hosts do, and
    // notes the frame's line and background colours before and after
    QFETCH(bool, reuse);
    KindPair p(reuse, tse::tsNumEditFloat);
    QVERIFY(QTest::qWaitForWindowExposed(&p.panel));
    QStringList seen;
    const auto colours = [&p] {
        const QPalette& pal = p.frame()->palette();
        return pal.color(QPalette::WindowText).name() + QLatin1Char('/')
            + pal.color(QPalette::Window).name();
    };
    for (auto [t, e] : {std::pair(&p.a, p.a0), std::pair(&p.b, p.b0)}) {
        t->setModeColor(tse::imNormal, Qt::blue);
        t->setModeColor(tse::imSelectAll, Qt::red);
        t->onInt = [&, t = t, e = e](int value) {
            if (value != -2 || t->activeTSE() != e)
                return;
            seen << colours();
            e->setInputMode(tse::imSelectAll);
            seen << colours();
        };
    }
    // What the hook saw, then the line colour painted
    const auto activate = [&](tse* e) {
        seen.clear();
        if (!p.panel.activateTse(e, tesselContainer::atHost))
            return QStringList();
        const QRect f = p.frame()->geometry();
        return seen << p.panel.grab().toImage().pixelColor(f.left(), f.center().y()).name();
    };
    const auto expected = [](const QColor& window) {
        const QString w = QLatin1Char('/') + window.name();
        return QStringList {QStringLiteral("#0000ff") + w, QStringLiteral("#ff0000") + w,
            QStringLiteral("#ff0000")};
    };

    // When the activation goes from one to the other and back, each time the hook sees the
    // activation's colour, then its own, which the border is painted in
    const QColor window = p.panel.palette().color(QPalette::Window);
    QCOMPARE(activate(p.a0), expected(window));
    QCOMPARE(activate(p.b0), expected(window));
    QCOMPARE(activate(p.a0), expected(window));

    // And so it is after the panel's background changed between two activations
    QPalette pal = p.panel.palette();
    pal.setColor(QPalette::Window, QColor(1, 2, 3));
    p.panel.setPalette(pal);
    QCOMPARE(activate(p.b0), expected(QColor(1, 2, 3)));
    QCOMPARE(activate(p.a0), expected(QColor(1, 2, 3)));
}

#include "tst_activation.moc"
