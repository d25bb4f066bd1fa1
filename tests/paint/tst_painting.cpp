// SPDX-License-Identifier: BSD-3-Clause
#include "core/statics.h"
#include "elementpanels.h"
#include "recordinghost.h"

#include <QtGui/QPaintEvent>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QFrame>

#include <memory>
#include <vector>

class tst_painting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void hostPaintHandlerPaintsNow();
    void cleanup() { g_pFocusAttrs = nullptr; }
    void paintRectangleEdges_data();
    void paintRectangleEdges();
    void walkFollowsTheCurrentItem_data();
    void walkFollowsTheCurrentItem();
    void paintAndHitTestFollowListChanges_data();
    void paintAndHitTestFollowListChanges();
    void cachedAreasAnswerLikeTheControls();
    void emptyAreasMeetNothing_data();
    void emptyAreasMeetNothing();
    void indexFollowsChanges_data();
    void indexFollowsChanges();
    void movesAreSeen_data();
    void movesAreSeen();
    void longListsInOrderAreSearched_data();
    void longListsInOrderAreSearched();
    void missedReportIsFound();
    void nestedContainersAreNotPaintedByTheOuter();
    void activationPaintsEachWidgetOnce_data();
    void activationPaintsEachWidgetOnce();
    void hitTestingOrderAndFlags();
    void focusStyleFollowsState_data();
    void focusStyleFollowsState();
    void focusOnlyForTheFocusedTree();
    void renderFillsEachElementAndLeavesCursorOnLast();
    void nullPanelPaintsNothing();
    void containerDeletedWhilePaintingARow_data();
    void containerDeletedWhilePaintingARow();
};

// Each row gives a paint region and whether the control is asked. The rows sit one pixel on either
// side of an edge, because the control's last column is 10 + 50 - 1 = 59 and its last row is 20 +
// 20 - 1 = 39.
void tst_painting::paintRectangleEdges_data()
{
    QTest::addColumn<QRegion>("paintRegion");
    QTest::addColumn<bool>("asked");
    // The control covers x 10..59, y 20..39.
    QTest::newRow("meets the last column") << QRegion(59, 0, 10, 100) << true;
    QTest::newRow("starts after the last column") << QRegion(60, 0, 10, 100) << false;
    // Rows 10 to 20 are painted, so just the control's top row 20 is met. One row less, as in the
    // next case, ends at 19 and misses it.
    QTest::newRow("meets the first row") << QRegion(0, 10, 100, 11) << true;
    QTest::newRow("ends above the first row") << QRegion(0, 10, 100, 10) << false;
    QTest::newRow("inside") << QRegion(20, 25, 5, 5) << true;
    // Only the bounding rectangle of these regions covers the control.
    QTest::newRow("two rectangles on either side")
        << (QRegion(0, 0, 10, 100) + QRegion(60, 0, 10, 100)) << false;
    // The painted rows are 0..19 and 40..59, which leave exactly the control's rows 20..39
    // uncovered.
    QTest::newRow("two rectangles above and below")
        << (QRegion(0, 0, 100, 20) + QRegion(0, 40, 100, 20)) << false;
    // One pixel at (59,30) is enough. The second rectangle lies far away, so the answer must come
    // from testing the rectangles one by one.
    QTest::newRow("one of two rectangles meets the last column")
        << (QRegion(59, 30, 1, 1) + QRegion(200, 200, 10, 10)) << true;
}

void tst_painting::paintRectangleEdges()
{
    QFETCH(QRegion, paintRegion);
    QFETCH(bool, asked);
    RecordingLog log;
    RecordingPanel panel(log);
    RecordingControl c(log, QStringLiteral("C"), 10, 20, 50, 20);
    RecordingControl hidden(log, QStringLiteral("H"), 10, 20, 50, 20);
    // The second control has the same area but is not shown, so the two differ in nothing but
    // visibility.
    c.showControl();
    panel.addTSU(&c, false);
    panel.addTSU(&hidden, false);
    // Showing and adding may leave lines of their own, and the comparison below is against the
    // whole log.
    log.clear();

    QPaintEvent e(paintRegion);
    // The cast selects the container's paintEvent, which holds the walk under test, instead of the
    // one found in the panel's own class.
    static_cast<RecordingContainer&>(panel).paintEvent(&e);

    // Visibility is the host's business: the invisible control is asked as well.
    const QStringList expected = asked
        ? QStringList {QStringLiteral("tsUpdate(C,0)"), QStringLiteral("tsUpdate(H,0)")}
        : QStringList {};
    QCOMPARE(log.lines, expected);
}

namespace {

// A container whose host moves the union list's current item while it is asked to paint, as a
// host may that looks through its unions from tsUpdate.
class SteeringContainer : public RecordingContainer
{
public:
    explicit SteeringContainer(RecordingLog& log)
        : RecordingContainer(log, QStringLiteral("root"), nullptr, nullptr)
    { }

    // The request is logged before the callback runs, because the callback may destroy ts. Nothing
    // touches ts after onPaint returns. Reason 0 is the one that the paint walk sends, so other
    // updates do not trigger the steering.
    void tsUpdate(tessel* ts, int reason) override
    {
        RecordingContainer::tsUpdate(ts, reason);
        if (reason == 0 && onPaint)
            onPaint(ts);
    }

    using tesselContainer::setGeometryCached;
    using tesselContainer::tsGeometryChanged;

    // May stay empty. tsUpdate checks it before the call, because calling an empty std::function
    // throws.
    std::function<void(tessel*)> onPaint;
};

// A control that counts how often it is asked for its area.
class CountingControl : public RecordingControl
{
public:
    using RecordingControl::RecordingControl;

    // Counting here shows whether a walk read the control itself or answered from the container's
    // copy of the areas.
    const ts_geometry& tsGeometry() override
    {
        ++asked;
        return RecordingControl::tsGeometry();
    }

    int asked = 0;
};

// Builds the log lines expected from a paint walk, in the order given: {"A", "C"} becomes
// "tsUpdate(A,0)" and "tsUpdate(C,0)".
QStringList paintRequests(const QStringList& names)
{
    QStringList lines;
    for (const QString& name : names)
        lines.append(QStringLiteral("tsUpdate(%1,0)").arg(name));
    return lines;
}

} // namespace

// The list starts as A, B, C, D at positions 0 to 3, and the steering happens while B is being
// asked. The expected names show where the walk goes on from whatever is current afterwards.
void tst_painting::walkFollowsTheCurrentItem_data()
{
    QTest::addColumn<bool>("cached");
    QTest::addColumn<QString>("steer");
    // The region leaves out C's area: an area read for the wrong union changes who is asked.
    QTest::addColumn<bool>("withoutC");
    QTest::addColumn<QStringList>("asked");
    for (const bool cached : {false, true}) {
        const char* suffix = cached ? ", areas cached" : "";
        // Adds the row and fills its first column. The returned QTestData lets the caller append
        // the remaining three columns, which must follow in the order of the addColumn calls.
        const auto row = [&](const char* name) -> QTestData& {
            return QTest::addRow("%s%s", name, suffix) << cached;
        };
        row("left alone") << QString() << false << QStringList {"A", "B", "C", "D"};
        // Selecting position 2 during B's turn makes C current, and the walk steps on from there
        // to D. C is therefore passed over without being asked.
        row("B selects C") << QStringLiteral("select") << false << QStringList {"A", "B", "D"};
        // The next union moves up to the removed one's place, and the walk steps past it.
        row("B removes itself") << QStringLiteral("remove") << false << QStringList {"A", "B", "D"};
        // A search without a match leaves no current item, so the walk has nothing to step on from
        // and ends after B.
        row("B finds nothing") << QStringLiteral("find") << false << QStringList {"A", "B"};
        // A union that is destroyed while it is the current item leaves none.
        row("B is destroyed") << QStringLiteral("destroy") << false << QStringList {"A", "B"};
        // After the removal the list is A, C, D, with C at position 1 and D at 2. An area still
        // looked up by the old positions would give D the area of C, which is outside the region,
        // and D would wrongly be left out.
        row("B removes itself, C outside")
            << QStringLiteral("remove") << true << QStringList {"A", "B", "D"};
        // The walk stands on B again, which moved up to A's place.
        row("B destroys A, C outside")
            << QStringLiteral("destroy A") << true << QStringList {"A", "B", "D"};
        // E joins at the end while the walk is under way and is still reached. Its rows 120..139
        // lie in the second painted rectangle.
        row("B adds E, C outside")
            << QStringLiteral("add") << true << QStringList {"A", "B", "D", "E"};
        // D leaves the painted rows 90..139 for rows 60..79 before its turn comes. Its new area
        // has to count, in the cached run too, because the move is reported.
        row("B moves D onto C's place, C outside")
            << QStringLiteral("move") << true << QStringList {"A", "B"};
    }
}

void tst_painting::walkFollowsTheCurrentItem()
{
    QFETCH(bool, cached);
    QFETCH(QString, steer);
    QFETCH(bool, withoutC);
    QFETCH(QStringList, asked);
    RecordingLog log;
    SteeringContainer panel(log);
    // A and B live on the heap because two of the steering cases destroy them in the middle of the
    // walk. C, D and E are locals and are added with false.
    auto* a = new RecordingControl(log, QStringLiteral("A"), 0, 0, 50, 20);
    auto* b = new RecordingControl(log, QStringLiteral("B"), 0, 30, 50, 20);
    RecordingControl c(log, QStringLiteral("C"), 0, 60, 50, 20);
    RecordingControl d(log, QStringLiteral("D"), 0, 90, 50, 20);
    RecordingControl e(log, QStringLiteral("E"), 0, 120, 50, 20);
    panel.addTSU(a, true);
    panel.addTSU(b, true);
    panel.addTSU(&c, false);
    panel.addTSU(&d, false);
    panel.setGeometryCached(cached);
    panel.onPaint = [&](tessel* t) {
        // After the "destroy" case b is null, so no later union can match and the steering runs a
        // single time.
        if (t != b)
            return;
        if (steer == QLatin1String("select")) {
            panel.tsuSelect(2);
        } else if (steer == QLatin1String("remove")) {
            // Removes the current item, which is B, since the walk stands on it while asking.
            panel.tsuRemove();
        } else if (steer == QLatin1String("find")) {
            panel.tsuFind(nullptr);
        } else if (steer == QLatin1String("destroy")) {
            // std::exchange clears b before the object goes, so the comparison at the top of the
            // lambda does not look at a dangling pointer in later calls.
            delete std::exchange(b, nullptr);
        } else if (steer == QLatin1String("destroy A")) {
            delete std::exchange(a, nullptr);
        } else if (steer == QLatin1String("add")) {
            panel.addTSU(&e, false);
        } else if (steer == QLatin1String("move")) {
            d.setArea(0, 60, 50, 20);
            panel.tsGeometryChanged();
        }
    };
    log.clear();

    // Without C the painted rows are 0..49 and 90..139. A, B, D and E all meet them, while C's
    // rows 60..79 fall into the gap. The other region covers all five areas.
    const QRegion region
        = withoutC ? QRegion(0, 0, 50, 50) + QRegion(0, 90, 50, 50) : QRegion(0, 0, 100, 150);
    QPaintEvent event(region);
    panel.paintEvent(&event);

    QCOMPARE(log.lines, paintRequests(asked));
    // However the walk was steered, it ends with no current item.
    QCOMPARE(panel.tsuCurrent(), nullptr);
}

// The four heights fall into the rows of A (0..19), B (30..49), C (60..79) and X (90..109), so
// each hit list reads from top to bottom. The asked column follows list order instead, and the two
// can differ.
void tst_painting::paintAndHitTestFollowListChanges_data()
{
    QTest::addColumn<bool>("cached");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("asked");
    // The control hit at y 5, 35, 65 and 95, "-" for none.
    QTest::addColumn<QStringList>("hits");
    for (const bool cached : {false, true}) {
        const char* suffix = cached ? ", areas cached" : "";
        const auto row = [&](const char* name) -> QTestData& {
            return QTest::addRow("%s%s", name, suffix) << cached;
        };
        row("X added") << QStringLiteral("add") << QStringList {"A", "B", "C", "X"}
                       << QStringList {"A", "B", "C", "X"};
        // X takes over B's place in the order but keeps its own area. It is asked second, yet it
        // is hit at y 95, and nothing is left at y 35.
        row("B replaced by X") << QStringLiteral("replace") << QStringList {"A", "X", "C"}
                               << QStringList {"A", "-", "C", "X"};
        row("B removed") << QStringLiteral("remove") << QStringList {"A", "C"}
                         << QStringList {"A", "-", "C", "-"};
        // Same result as for the removal: a control that is destroyed while listed must take
        // itself out of the list, and its old area must stop answering.
        row("B destroyed") << QStringLiteral("destroy") << QStringList {"A", "C"}
                           << QStringList {"A", "-", "C", "-"};
    }
}

void tst_painting::paintAndHitTestFollowListChanges()
{
    QFETCH(bool, cached);
    QFETCH(QString, change);
    QFETCH(QStringList, asked);
    QFETCH(QStringList, hits);
    RecordingLog log;
    SteeringContainer panel(log);
    RecordingControl a(log, QStringLiteral("A"), 0, 0, 50, 20);
    auto* b = new RecordingControl(log, QStringLiteral("B"), 0, 30, 50, 20);
    RecordingControl c(log, QStringLiteral("C"), 0, 60, 50, 20);
    RecordingControl x(log, QStringLiteral("X"), 0, 90, 50, 20);
    // Hit testing passes over invisible controls, so all four have to be shown, X included,
    // although it is added later or not at all.
    for (RecordingControl* t : {&a, b, &c, &x})
        t->showControl();
    panel.addTSU(&a, false);
    panel.addTSU(b, true);
    panel.addTSU(&c, false);
    panel.setGeometryCached(cached);
    // Walks before the change, which take the copy of the areas when it is on.
    QPaintEvent e(QRect(0, 0, 400, 300));
    panel.paintEvent(&e);
    QCOMPARE(panel.tesselAtPoint(10, 35, false), b);
    if (change == QLatin1String("add")) {
        panel.addTSU(&x, false);
    } else if (change == QLatin1String("replace")) {
        QVERIFY(panel.replaceTSU(b, &x));
    } else if (change == QLatin1String("remove")) {
        // Position 1 is B. Removal works on the current item, so the selection has to come first.
        panel.tsuSelect(1);
        QVERIFY(panel.tsuRemove());
    } else {
        delete std::exchange(b, nullptr);
    }
    log.clear();

    panel.paintEvent(&e);

    QCOMPARE(log.lines, paintRequests(asked));
    QStringList hit;
    for (const int y : {5, 35, 65, 95})
        hit.append(log.name(panel.tesselAtPoint(10, y, false)));
    QCOMPARE(hit, hits);
}

void tst_painting::cachedAreasAnswerLikeTheControls()
{
    RecordingLog log;
    SteeringContainer panel(log);
    RecordingContainer nested(log, QStringLiteral("N"), &panel, nullptr);
    // F covers 0..39 by 0..29 and S covers 20..59 by 10..39. In the shared part the answer depends
    // on list order, which the copy has to keep.
    CountingControl first(log, QStringLiteral("F"), 0, 0, 40, 30);
    CountingControl second(log, QStringLiteral("S"), 20, 10, 40, 30);
    CountingControl disabled(log, QStringLiteral("D"), 70, 0, 20, 20);
    CountingControl hidden(log, QStringLiteral("H"), 70, 30, 20, 20);
    CountingControl left(log, QStringLiteral("L"), -5, 50, 30, 10);
    const QList<CountingControl*> controls {&first, &second, &disabled, &hidden, &left};
    for (CountingControl* t : controls)
        t->showControl();
    disabled.setEnabled(false);
    hidden.setVisible(false);
    // The nested container stands between two controls: the copy keeps an entry per union.
    panel.addTSU(&first, false);
    panel.addTSU(&nested, false);
    // The first control is already in the list, ahead of the nested container, so it is skipped
    // here.
    for (CountingControl* t : controls.mid(1))
        panel.addTSU(t, false);

    // Every point and every one-pixel column and row around the controls, and a region of two
    // rectangles whose bounding rectangle covers all of them.
    const QRect around(-10, -10, 110, 80);
    // Collects the hits and then the paint requests in one list, so that a single comparison
    // covers both. It is run once without and once with the copy.
    const auto answers = [&] {
        QStringList out;
        for (int y = around.top(); y <= around.bottom(); ++y) {
            for (int x = around.left(); x <= around.right(); ++x) {
                out.append(log.name(panel.tesselAtPoint(x, y, false)));
                out.append(log.name(panel.tesselAtPoint(x, y, true)));
            }
        }
        log.clear();
        // The second rectangle covers 89..90 by 49..50 and meets H in the single pixel (89,49).
        // The bounding rectangle would also meet the other four controls, so a test against it
        // alone changes the answers.
        QList<QRegion> regions {QRegion(-6, 0, 2, 2) + QRegion(89, 49, 2, 2)};
        for (int x = around.left(); x <= around.right(); ++x)
            regions.append(QRegion(x, around.top(), 1, around.height()));
        for (int y = around.top(); y <= around.bottom(); ++y)
            regions.append(QRegion(around.left(), y, around.width(), 1));
        for (const QRegion& region : std::as_const(regions)) {
            QPaintEvent e(region);
            panel.paintEvent(&e);
        }
        return out + log.lines;
    };

    const QStringList asked = answers();
    panel.setGeometryCached(true);
    // The counters are zeroed after the copy is switched on and before any walk. A copy taken at
    // the switch would leave them at 0, and a walk that reads the controls again would push them
    // above 1.
    for (CountingControl* t : controls)
        t->asked = 0;
    QCOMPARE(answers(), asked);
    // The copy was taken once, at the first walk.
    for (CountingControl* t : controls)
        QCOMPARE(t->asked, 1);
}

void tst_painting::emptyAreasMeetNothing_data()
{
    QTest::addColumn<bool>("cached");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    for (const bool cached : {false, true}) {
        const char* suffix = cached ? ", areas cached" : "";
        QTest::addRow("zero width%s", suffix) << cached << 0 << 20;
        QTest::addRow("zero height%s", suffix) << cached << 20 << 0;
        QTest::addRow("zero size%s", suffix) << cached << 0 << 0;
    }
}

// The empty control comes first in the list. If its corner point (20,20) counted as part of it, it
// would win the hit test over C.
void tst_painting::emptyAreasMeetNothing()
{
    QFETCH(bool, cached);
    QFETCH(int, width);
    QFETCH(int, height);
    RecordingLog log;
    SteeringContainer panel(log);
    // The empty area lies inside the paint rectangle and inside C.
    RecordingControl empty(log, QStringLiteral("E"), 20, 20, width, height);
    RecordingControl c(log, QStringLiteral("C"), 10, 10, 50, 50);
    empty.showControl();
    c.showControl();
    panel.addTSU(&empty, false);
    panel.addTSU(&c, false);
    panel.setGeometryCached(cached);
    log.clear();

    QPaintEvent e(QRect(0, 0, 100, 100));
    panel.paintEvent(&e);

    QCOMPARE(log.lines, paintRequests({QStringLiteral("C")}));
    QCOMPARE(panel.tesselAtPoint(20, 20, true), &c);
}

void tst_painting::indexFollowsChanges_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("nothing") << QString();
    QTest::newRow("moves reported") << QStringLiteral("move");
    QTest::newRow("appended") << QStringLiteral("append");
    QTest::newRow("replaced in the middle") << QStringLiteral("replace");
    QTest::newRow("removed from the middle") << QStringLiteral("remove");
    QTest::newRow("destroyed in the middle") << QStringLiteral("destroy");
}

// Runs the same questions with the copied areas and with the controls' own after each kind of
// change. The local list order mirrors what the container should hold, and its positions are
// checked at the end.
void tst_painting::indexFollowsChanges()
{
    QFETCH(QString, change);
    RecordingLog log;
    SteeringContainer panel(log);
    RecordingContainer nested(log, QStringLiteral("N"), &panel, nullptr);
    // Rows out of order, overlapping, sharing top edges, a tall one, empty ones, disabled ones.
    std::vector<std::unique_ptr<RecordingControl>> controls;
    QList<tesselUnion*> order;
    for (int i = 0; i < 40; ++i) {
        // Spreads the tops over -20..279 without sorting them: controls 0, 1 and 2 start at -20,
        // 17 and 54, while control 9 is back at 13.
        const int y = (i * 37) % 300 - 20;
        // Numbers divisible by 9 are empty, 13, 26 and 39 are 200 high, and the rest are 15, 25 or
        // 35 high. Control 0 meets both conditions and is empty, because the test for 9 comes
        // first.
        const int height = i % 9 == 0 ? 0 : i % 13 == 0 ? 200 : 15 + i % 3 * 10;
        controls.push_back(std::make_unique<RecordingControl>(
            log, QStringLiteral("R%1").arg(i), (i * 53) % 120 - 10, y, 30 + i % 4 * 20, height));
        controls.back()->showControl();
        controls.back()->setEnabled(i % 5 != 0);
        panel.addTSU(controls.back().get(), false);
        order.append(controls.back().get());
        // The nested container lands at position 21. Controls 0 to 20 therefore have positions
        // equal to their numbers, which the changes to 9, 12 and 17 below rely on.
        if (i == 20) {
            panel.addTSU(&nested, false);
            order.append(&nested);
        }
    }
    RecordingControl extra(log, QStringLiteral("X"), 5, 100, 60, 40);
    extra.showControl();

    const QRect around(-30, -30, 220, 360);
    const auto answers = [&] {
        QStringList out;
        for (int y = around.top(); y <= around.bottom(); y += 3) {
            for (int x = around.left(); x <= around.right(); x += 3) {
                out.append(log.name(panel.tesselAtPoint(x, y, false)));
                out.append(log.name(panel.tesselAtPoint(x, y, true)));
            }
        }
        log.clear();
        // The strips are 9 rows high at a step of 7, so neighbours overlap by two rows and no row
        // between them is left out.
        for (int y = around.top(); y <= around.bottom(); y += 7) {
            QPaintEvent e(QRect(around.left(), y, around.width(), 9));
            panel.paintEvent(&e);
        }
        QPaintEvent two(QRegion(0, 0, 10, 10) + QRegion(100, 250, 10, 10));
        panel.paintEvent(&two);
        return out + log.lines;
    };
    panel.setGeometryCached(true);
    // The result is dropped. The call makes the container take its copy before the change, so that
    // the change meets areas already copied.
    answers();

    if (change == QLatin1String("move")) {
        for (int i = 0; i < 40; i += 3)
            controls[std::size_t(i)]->setArea((i * 29) % 100, (i * 71) % 280, 40, 12 + i % 5);
        // One report after all the moves is enough. The copy is out of date between the first
        // setArea and this call, and no walk happens in between.
        panel.tsGeometryChanged();
    } else if (change == QLatin1String("append")) {
        panel.addTSU(&extra, false);
        order.append(&extra);
    } else if (change == QLatin1String("replace")) {
        QVERIFY(panel.replaceTSU(controls[17].get(), &extra));
        order.replace(17, &extra);
    } else if (change == QLatin1String("remove")) {
        panel.tsuSelect(12);
        QVERIFY(panel.tsuRemove());
        order.removeAt(12);
    } else if (change == QLatin1String("destroy")) {
        // The pointer must be looked up before reset() sets it to null. The control is then
        // destroyed while the container still lists it.
        order.removeAll(controls[9].get());
        controls[9].reset();
    }

    const QStringList indexed = answers();
    panel.setGeometryCached(false);
    // The second call reads the controls themselves and serves as the reference for the indexed
    // answers.
    QCOMPARE(indexed, answers());
    // The copy is switched on again so that the count and the positions are checked in that mode
    // too.
    panel.setGeometryCached(true);
    QCOMPARE(panel.tsuCount(), order.size());
    for (int i = 0; i < order.size(); ++i)
        QCOMPARE(panel.tsuFind(order.at(i)), i);
}

void tst_painting::movesAreSeen_data()
{
    QTest::addColumn<bool>("cached");
    // What the host does after moving the control.
    QTest::addColumn<QString>("then");
    QTest::addColumn<bool>("seen");
    QTest::newRow("not cached") << false << QString() << true;
    QTest::newRow("cached, reported") << true << QStringLiteral("report") << true;
    QTest::newRow("cached, switched off") << true << QStringLiteral("off") << true;
    QTest::newRow("cached, switched off and on") << true << QStringLiteral("off on") << true;
    // The host broke its promise: the copy still answers with the old area.
    QTest::newRow("cached, not reported") << true << QString() << false;
}

void tst_painting::movesAreSeen()
{
    QFETCH(bool, cached);
    QFETCH(QString, then);
    QFETCH(bool, seen);
    RecordingLog log;
    SteeringContainer panel(log);
    RecordingControl a(log, QStringLiteral("A"), 0, 0, 50, 20);
    a.showControl();
    panel.addTSU(&a, false);
    panel.setGeometryCached(cached);
    QPaintEvent everything(QRect(0, 0, 400, 300));
    panel.paintEvent(&everything);
    QCOMPARE(panel.tesselAtPoint(10, 10, false), &a);

    a.setArea(0, 100, 50, 20);
    if (then == QLatin1String("report"))
        panel.tsGeometryChanged();
    // "off on" matches both this test and the next one, "off" matches just this one, and an empty
    // string matches neither.
    if (then.startsWith(QLatin1String("off")))
        panel.setGeometryCached(false);
    if (then.endsWith(QLatin1String(" on")))
        panel.setGeometryCached(true);
    log.clear();

    QPaintEvent moved(QRect(0, 100, 50, 20));
    panel.paintEvent(&moved);
    QCOMPARE(log.lines, seen ? paintRequests({QStringLiteral("A")}) : QStringList());
    // In the unreported case the copy still holds rows 0..19, so the control is hit at y 10 and
    // not at y 110. In the other cases it is the other way round.
    QCOMPARE(panel.tesselAtPoint(10, 110, false), seen ? &a : nullptr);
    QCOMPARE(panel.tesselAtPoint(10, 10, false), seen ? nullptr : &a);
}

namespace {

// A row placed by the panel's scroll offset, parked at the edge of the 16-bit range while it is
// far out of view, as hosts of tall panels place them.
class ScrolledRow : public CountingControl
{
public:
    ScrolledRow(
        RecordingLog& log, const QString& name, int x, int top, int height, const int* offset)
        : CountingControl(log, name, x, 0, 100, height)
        , x(x)
        , top(top)
        , height(height)
        , m_offset(offset)
    { }

    const ts_geometry& tsGeometry() override
    {
        const int y = qBound(-32768, top - *m_offset, 32767);
        setArea(x, y, 100, height);
        return CountingControl::tsGeometry();
    }

    int x;
    int top;
    int height;

private:
    const int* m_offset;
};

} // namespace

void tst_painting::longListsInOrderAreSearched_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("offset");
    // What happens besides the scroll: "moved" moves row 3 into view and reports it, "hook"
    // moves row 4000 there and reports it from the paint hook of the first row painted, "laid
    // out" gives the rows, empty at the top until then, their places without a report.
    QTest::addColumn<QString>("steer");
    QTest::addColumn<bool>("searched");
    QTest::newRow("one column, top") << QStringLiteral("column") << 0 << QString() << true;
    QTest::newRow("one column, scrolled") << QStringLiteral("column") << 31000 << QString() << true;
    QTest::newRow("one column, rows parked both sides")
        << QStringLiteral("column") << 60000 << QString() << true;
    QTest::newRow("two rows side by side") << QStringLiteral("pairs") << 30000 << QString() << true;
    QTest::newRow("mixed heights") << QStringLiteral("heights") << 5000 << QString() << true;
    // Parked at one place, rows of different heights end at different lines: out of order.
    QTest::newRow("mixed heights parked")
        << QStringLiteral("heights everywhere") << 5000 << QString() << false;
    QTest::newRow("rows laid out after the first paint")
        << QStringLiteral("column") << 31000 << QStringLiteral("laid out") << true;
    QTest::newRow("two columns one after the other")
        << QStringLiteral("columns") << 9000 << QString() << false;
    QTest::newRow("a row moved out of order, reported")
        << QStringLiteral("column") << 31000 << QStringLiteral("moved") << false;
    QTest::newRow("a row moved out of order from the paint hook, reported")
        << QStringLiteral("column") << 31000 << QStringLiteral("hook") << false;
}

void tst_painting::longListsInOrderAreSearched()
{
    QFETCH(QString, layout);
    QFETCH(int, offset);
    QFETCH(QString, steer);
    QFETCH(bool, searched);
    // Given 5,000 rows, 120,000 pixels or more, in one container with no area copy.
    constexpr int rows = 5000;
    int scroll = 0;
    RecordingLog log;
    SteeringContainer panel(log);
    std::vector<std::unique_ptr<ScrolledRow>> list;
    int top = 0;
    for (int i = 0; i < rows; ++i) {
        int x = 0;
        int y = i * 24;
        int height = 24;
        if (layout == QLatin1String("pairs")) {
            x = (i % 2) * 200;
            y = (i / 2) * 24;
        } else if (layout.startsWith(QLatin1String("heights"))) {
            // Mixed near the top; all alike further down, unless every row differs.
            if (i < 1000 || layout == QLatin1String("heights everywhere"))
                height = 10 + (i * 7) % 31;
            y = top;
            top += height;
        } else if (layout == QLatin1String("columns")) {
            x = (i / (rows / 2)) * 200;
            y = (i % (rows / 2)) * 24;
        }
        list.push_back(std::make_unique<ScrolledRow>(
            log, QStringLiteral("R%1").arg(i), x, y, height, &scroll));
        list.back()->showControl();
        panel.addTSU(list.back().get(), false);
    }
    // Rows laid out only after the first paint start empty at the top.
    const bool laidOutLater = steer == QLatin1String("laid out");
    std::vector<std::pair<int, int>> places;
    if (laidOutLater) {
        for (auto& row : list) {
            places.emplace_back(row->top, row->height);
            row->top = 0;
            row->height = 0;
        }
    }
    QPaintEvent first(QRect(0, 0, 400, 300));
    panel.paintEvent(&first);
    if (laidOutLater) {
        for (std::size_t i = 0; i < list.size(); ++i)
            std::tie(list[i]->top, list[i]->height) = places[i];
    }

    // When the panel scrolls without telling the container, and maybe a row moves.
    scroll = offset;
    const QRect view(0, 0, 400, 300);
    // Out of order before the walk; after the rows in view, from the hook.
    ScrolledRow* moved = list.at(steer == QLatin1String("hook") ? 4000 : 3).get();
    if (steer == QLatin1String("moved")) {
        moved->top = offset + 150;
        panel.tsGeometryChanged();
    }
    bool once = true;
    if (steer == QLatin1String("hook")) {
        panel.onPaint = [&](tessel*) {
            if (std::exchange(once, false)) {
                moved->top = offset + 150;
                panel.tsGeometryChanged();
            }
        };
    }
    for (auto& row : list)
        row->asked = 0;
    log.clear();
    QPaintEvent event(view);
    panel.paintEvent(&event);
    panel.onPaint = nullptr;

    // Then exactly the rows meeting the view are asked to paint, in list order, and hit-testing
    // finds the first row under each point, as a walk over every row would.
    int asked = 0;
    for (auto& row : list)
        asked += std::exchange(row->asked, 0);
    QStringList expected;
    for (auto& row : list) {
        const ts_geometry g = row->tsGeometry();
        if (QRect(g.x, g.y, g.width, g.height).intersects(view))
            expected.append(log.name(row.get()));
    }
    QCOMPARE(log.lines, paintRequests(expected));
    QCOMPARE(panel.tsuCurrent(), nullptr);
    for (int y = -2; y < 302; y += 3) {
        for (int x : {5, 205}) {
            tessel* hit = nullptr;
            for (auto& row : list) {
                const ts_geometry& g = row->tsGeometry();
                if (QRect(g.x, g.y, g.width, g.height).contains(x, y)) {
                    hit = row.get();
                    break;
                }
            }
            QCOMPARE(log.name(panel.tesselAtPoint(x, y, false)), log.name(hit));
        }
    }
    // A list in order costs what is in view, not what the panel holds; otherwise, or after a
    // move reported during the walk, the controls after the cursor are all asked.
#ifndef NDEBUG
    // Debug builds check the whole order at every walk.
    searched = false;
#endif
    if (searched)
        QVERIFY2(asked < 200, qPrintable(QStringLiteral("%1 areas asked").arg(asked)));
    else
        QVERIFY2(asked > rows / 2, qPrintable(QStringLiteral("%1 areas asked").arg(asked)));
}

namespace {

// Counts the paint events of every widget.
class PaintCounter : public QObject
{
public:
    PaintCounter() { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    Q_DISABLE_COPY(PaintCounter)

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++counts[watched];
        return false;
    }

    QHash<const QObject*, int> counts;
};

} // namespace

void tst_painting::missedReportIsFound()
{
    // Given 100 rows in order, painted once.
    int scroll = 0;
    RecordingLog log;
    SteeringContainer panel(log);
    std::vector<std::unique_ptr<ScrolledRow>> list;
    for (int i = 0; i < 100; ++i) {
        list.push_back(std::make_unique<ScrolledRow>(
            log, QStringLiteral("R%1").arg(i), 0, i * 24, 24, &scroll));
        list.back()->showControl();
        panel.addTSU(list.back().get(), false);
    }
    QPaintEvent first(QRect(0, 0, 400, 300));
    panel.paintEvent(&first);

    // When the host moves row 3 far down, out of order, and forgets to report it.
    list.at(3)->top = 50 * 24;
#ifndef NDEBUG
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("top-to-bottom order")));
#endif
    const QStringList both = paintRequests({QStringLiteral("R3"), QStringLiteral("R50")});
    int walks = 0;
    do {
        log.clear();
        QPaintEvent event(QRect(0, 50 * 24, 400, 24));
        panel.paintEvent(&event);
        ++walks;
    } while (log.lines != both && walks < 10);

    // Then the row is painted and hit where it now is: debug builds see it at once, the others
    // within the walks that check the whole list a stretch at a time.
#ifndef NDEBUG
    QCOMPARE(walks, 1);
#else
    QVERIFY2(walks <= 2, qPrintable(QStringLiteral("%1 walks").arg(walks)));
#endif
    QCOMPARE(log.lines, both);
    QCOMPARE(log.name(panel.tesselAtPoint(5, 50 * 24 + 5, false)), QStringLiteral("R3"));
}

void tst_painting::activationPaintsEachWidgetOnce_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("label") << int(tse::tsLabel);
    QTest::newRow("number") << int(tse::tsNumEditFloat);
    QTest::newRow("text") << int(tse::tsTextEdit);
    QTest::newRow("check box") << int(tse::tsCheckBox);
}

void tst_painting::activationPaintsEachWidgetOnce()
{
    // Given a shown panel whose first element of two is active.
    QFETCH(int, kind);
    ElementPanel f(QStringLiteral("C"), QRect(10, 10, 400, 30));
    tse* first = f.c.add(kind, 0, 0, 190, 30);
    tse* second = f.c.add(kind, 200, 0, 190, 30);
    QVERIFY(first && second);
    first->updateText("First");
    second->updateText("Second");
    f.ready();
    QVERIFY(f.show());
    QVERIFY(f.activateFresh(first, tesselContainer::atMouse));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    flushPaints();

    // When the second is activated and the pass after it has painted.
    PaintCounter counter;
    QVERIFY(f.activateFresh(second, tesselContainer::atMouse));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    flushPaints();
    flushPaints();

    // Then the new frame and its widget are painted once each, and the panel once, for the
    // cells that changed: neither is painted again as a widget that needs what lies under it.
    const QObject* frame = f.c.activeFrame();
    const QObject* live = f.c.activeWidget();
    QVERIFY(frame && live);
    QCOMPARE(counter.counts.value(frame), 1);
    QCOMPARE(counter.counts.value(live), 1);
    QCOMPARE(counter.counts.value(&f.panel), 1);
}

// A container in another container's list is passed over by the outer walk. Its controls are asked
// once the host hands it the event itself, here through the panel's nested list.
void tst_painting::nestedContainersAreNotPaintedByTheOuter()
{
    RecordingLog log;
    RecordingPanel panel(log);
    RecordingContainer inner(log, QStringLiteral("inner"), &panel, &panel);
    RecordingControl c(log, QStringLiteral("C"), 0, 0, 50, 20);
    panel.addTSU(&inner, false);
    inner.addTSU(&c, false);
    log.clear();

    QPaintEvent e(QRect(0, 0, 400, 300));
    static_cast<RecordingContainer&>(panel).paintEvent(&e);
    QVERIFY(log.lines.isEmpty());

    panel.nested.append(&inner);
    panel.forwardPaint(&e);
    QCOMPARE(log.lines, QStringList {QStringLiteral("tsUpdate(C,0)")});
}

void tst_painting::hitTestingOrderAndFlags()
{
    RecordingLog log;
    RecordingPanel panel(log);
    RecordingControl first(log, QStringLiteral("F"), 0, 0, 50, 50);
    RecordingControl second(log, QStringLiteral("S"), 25, 25, 50, 50);
    first.showControl();
    second.showControl();
    panel.addTSU(&first, false);
    panel.addTSU(&second, false);

    // (30,30) lies in both controls and the one added first wins. (49,49) is the last pixel of F,
    // so (50,50) belongs to S alone.
    QCOMPARE(panel.tesselAtPoint(30, 30, false), &first);
    QCOMPARE(panel.tesselAtPoint(49, 49, false), &first);
    QCOMPARE(panel.tesselAtPoint(50, 50, false), &second);
    QCOMPARE(panel.tesselAtPoint(80, 80, false), nullptr);

    // A disabled control is passed over unless the last argument is true. Then list order decides
    // again and F comes back.
    first.setEnabled(false);
    QCOMPARE(panel.tesselAtPoint(30, 30, false), &second);
    QCOMPARE(panel.tesselAtPoint(30, 30, true), &first);
    first.setEnabled(true);
    first.setVisible(false);
    QCOMPARE(panel.tesselAtPoint(10, 10, false), nullptr);
}

void tst_painting::focusStyleFollowsState_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("style");
    QTest::newRow("nothing active") << 0 << -1;
    QTest::newRow("group selected") << 1 << 1;
    QTest::newRow("element active") << 2 << 0;
    QTest::newRow("group member active") << 3 << 2;
}

void tst_painting::focusStyleFollowsState()
{
    QFETCH(int, state);
    QFETCH(int, style);
    RecordingLog log;
    RecordingPanel panel(log);
    RecordingControl c(log, QStringLiteral("C"), 0, 0, 50, 20);
    RecordingControl other(log, QStringLiteral("O"), 0, 30, 50, 20);
    c.showControl();
    other.showControl();
    panel.addTSU(&c, false);
    panel.addTSU(&other, false);
    ts_group_shared_attrs* a = panel.groupSharedAttrs();
    // The record is written by hand, without a real activation, so that each state can be drawn
    // without live widgets.
    a->activeTessel = &c;
    a->activationState = state;
    // Focus is drawn for the tree whose record the global names, so it has to be set before the
    // repaint.
    g_pFocusAttrs = a;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    log.clear();

    panel.repaint();

    // The second control is painted as well but gets no focus line, since the record names C.
    QCOMPARE(log.filtered({QStringLiteral("drawFocus")}),
        QStringList {QStringLiteral("drawFocus(C,%1)").arg(style)});
    // c is destroyed before panel, so the hand-written state is taken back while both still exist.
    a->activeTessel = nullptr;
    a->activationState = 0;
}

void tst_painting::focusOnlyForTheFocusedTree()
{
    RecordingLog log;
    RecordingPanel panel(log);
    RecordingControl c(log, QStringLiteral("C"), 0, 0, 50, 20);
    c.showControl();
    panel.addTSU(&c, false);
    panel.groupSharedAttrs()->activeTessel = &c;
    panel.groupSharedAttrs()->activationState = 2;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    log.clear();

    g_pFocusAttrs = nullptr;
    panel.repaint();

    QVERIFY(log.filtered({QStringLiteral("drawFocus")}).isEmpty());
    panel.groupSharedAttrs()->activeTessel = nullptr;
}

// The elements cover x 0..39 and 50..89. Pixels inside them take the window colour of the panel,
// while x 45 in the gap keeps the white of the image, so the fill goes element by element.
void tst_painting::renderFillsEachElementAndLeavesCursorOnLast()
{
    RecordingLog log;
    RecordingPanel panel(log);
    QPalette pal = panel.palette();
    pal.setColor(QPalette::Window, QColor(10, 200, 30));
    panel.setPalette(pal);
    RecordingControl c(log, QStringLiteral("C"), 0, 0, 100, 20, 0);
    c.add(tse::tsStaticText, 0, 0, 40, 20);
    tse* last = c.add(tse::tsLabel, 50, 0, 40, 20);
    panel.addTSU(&c, false);
    QImage image(100, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);

    QPainter p(&image);
    c.renderImage(p);
    p.end();

    QCOMPARE(image.pixelColor(5, 5), QColor(10, 200, 30));
    QCOMPARE(image.pixelColor(45, 5), QColor(Qt::white));
    QCOMPARE(image.pixelColor(85, 2), QColor(10, 200, 30));
    QCOMPARE(c.tseCurrent(), last);
}

namespace {

class NoWidgetPanel : public RecordingContainer
{
public:
    explicit NoWidgetPanel(RecordingLog& log)
        : RecordingContainer(log, QStringLiteral("root"), nullptr, nullptr)
    { }
};

} // namespace

// Without a widget the paint walk still asks the host, but drawTessel adds nothing to the log and
// activation is refused.
void tst_painting::nullPanelPaintsNothing()
{
    RecordingLog log;
    NoWidgetPanel panel(log);
    RecordingControl c(log, QStringLiteral("C"), 0, 0, 50, 20);
    tse* e = c.add(tse::tsLabel, 0, 0, 50, 20);
    c.showControl();
    panel.addTSU(&c, false);
    log.clear();

    QPaintEvent ev(QRect(0, 0, 100, 100));
    panel.paintEvent(&ev);
    panel.drawTessel(&c);

    QCOMPARE(log.lines, QStringList {QStringLiteral("tsUpdate(C,0)")});
    QVERIFY(!panel.activateTse(e, tesselContainer::atHost));
}

namespace {

// A host whose paint handler paints every row itself with drawTessel instead of forwarding the
// event to the container's paintEvent.
class SelfPaintingPanel : public RecordingPanel
{
public:
    using RecordingPanel::RecordingPanel;
    QList<tessel*> rows;
    int paints = 0;

protected:
    // The base class is not called, so whatever is painted comes from drawTessel alone, and paints
    // counts the real paint events.
    void paintEvent(QPaintEvent*) override
    {
        ++paints;
        for (tessel* t : qAsConst(rows))
            drawTessel(t);
    }
};

} // namespace

void tst_painting::hostPaintHandlerPaintsNow()
{
    // Given an active row on a panel that paints its rows from its own handler.
    RecordingLog log;
    SelfPaintingPanel panel(log);
    RecordingControl* a = addRow(log, panel, QStringLiteral("A"), 0, tse::tsTextEdit, 1, false);
    panel.rows << a;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QVERIFY(panel.activateTse(a->tseSelect(0), tesselContainer::atMouse));
    // Activation schedules paints of its own. They have to be delivered before the counter and the
    // log are reset, or they would be counted below.
    flushPaints();
    log.clear();
    panel.paints = 0;

    // When the panel paints once.
    panel.repaint();
    // A repaint scheduled from inside the handler would be delivered here and raise the counter to
    // 2. The second flush catches one that the first has triggered.
    flushPaints();
    flushPaints();

    // Then the row was painted in that paint event, with its focus, and nothing was scheduled.
    QCOMPARE(panel.paints, 1);
    QCOMPARE(log.filtered({QStringLiteral("drawFocus")}), QStringList {"drawFocus(A,0)"});
}

namespace {

// A section on a widget of its own, whose host deletes it while painting a row.
class SelfDeletingSection : public RecordingContainer
{
public:
    using RecordingContainer::RecordingContainer;
    using tesselContainer::setGeometryCached;
    SelfDeletingSection** slot = nullptr;
    bool armed = false;
    void tsUpdate(tessel* ts, int reason) override
    {
        RecordingContainer::tsUpdate(ts, reason);
        if (!armed || reason != urPaint)
            return;
        *slot = nullptr;
        delete this;
    }
};

class SectionWidget : public QWidget
{
public:
    explicit SectionWidget(QWidget* parent) : QWidget(parent) { setGeometry(0, 0, 400, 300); }
    SelfDeletingSection* section = nullptr;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        if (section)
            section->paintEvent(e);
    }
};

} // namespace

void tst_painting::containerDeletedWhilePaintingARow_data()
{
    QTest::addColumn<bool>("cached");
    QTest::newRow("walking the list") << false;
    QTest::newRow("walking the cached areas") << true;
}

void tst_painting::containerDeletedWhilePaintingARow()
{
    QFETCH(bool, cached);

    // Given a section of two rows whose host deletes the section when it paints a row
    RecordingLog log;
    RecordingPanel panel(log);
    SectionWidget area(&panel);
    area.section = new SelfDeletingSection(log, QStringLiteral("S"), &panel, &area);
    area.section->slot = &area.section;
    area.section->setGeometryCached(cached);
    panel.addTSU(area.section, false);
    addRow(log, *area.section, QStringLiteral("A"), 0, tse::tsLabel, 1, false);
    addRow(log, *area.section, QStringLiteral("B"), 40, tse::tsLabel, 1, false);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    flushPaints();
    log.clear();
    area.section->armed = true;

    // When its widget paints
    area.repaint();

    // Then the walk ends with the section: the second row is not asked for
    QVERIFY(!area.section);
    QCOMPARE(log.filtered({QStringLiteral("tsUpdate")}), QStringList {"tsUpdate(A,0)"});
    QCOMPARE(panel.tsuCount(), 0);
}

QTEST_MAIN(tst_painting)
#include "tst_painting.moc"
