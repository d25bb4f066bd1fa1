#include "core/statics.h"
#include "recordinghost.h"

#include <QtGui/QPaintEvent>
#include <QtGui/QPainter>
#include <QtTest/QtTest>

class tst_painting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { g_pFocusAttrs = nullptr; }
    void paintRectangleEdges_data();
    void paintRectangleEdges();
    void walkFollowsTheCurrentItem_data();
    void walkFollowsTheCurrentItem();
    void paintAndHitTestFollowListChanges_data();
    void paintAndHitTestFollowListChanges();
    void nestedContainersAreNotPaintedByTheOuter();
    void hitTestingOrderAndFlags();
    void focusStyleFollowsState_data();
    void focusStyleFollowsState();
    void focusOnlyForTheFocusedTree();
    void renderFillsEachElementAndLeavesCursorOnLast();
    void nullPanelPaintsNothing();
};

void tst_painting::paintRectangleEdges_data()
{
    QTest::addColumn<QRegion>("paintRegion");
    QTest::addColumn<bool>("asked");
    // The control covers x 10..59, y 20..39.
    QTest::newRow("meets the last column") << QRegion(59, 0, 10, 100) << true;
    QTest::newRow("starts after the last column") << QRegion(60, 0, 10, 100) << false;
    QTest::newRow("meets the first row") << QRegion(0, 10, 100, 11) << true;
    QTest::newRow("ends above the first row") << QRegion(0, 10, 100, 10) << false;
    QTest::newRow("inside") << QRegion(20, 25, 5, 5) << true;
    // Only the bounding rectangle of these regions covers the control.
    QTest::newRow("two rectangles on either side")
        << (QRegion(0, 0, 10, 100) + QRegion(60, 0, 10, 100)) << false;
    QTest::newRow("two rectangles above and below")
        << (QRegion(0, 0, 100, 20) + QRegion(0, 40, 100, 20)) << false;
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
    c.showControl();
    panel.addTSU(&c, false);
    panel.addTSU(&hidden, false);
    log.clear();

    QPaintEvent e(paintRegion);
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

    void tsUpdate(tessel* ts, int reason) override
    {
        RecordingContainer::tsUpdate(ts, reason);
        if (reason == 0 && onPaint)
            onPaint(ts);
    }

    std::function<void(tessel*)> onPaint;
};

} // namespace

void tst_painting::walkFollowsTheCurrentItem_data()
{
    QTest::addColumn<QString>("steer");
    QTest::addColumn<QStringList>("asked");
    QTest::newRow("left alone") << QString() << QStringList {"A", "B", "C", "D"};
    QTest::newRow("B selects C") << QStringLiteral("select") << QStringList {"A", "B", "D"};
    // The next union moves up to the removed one's place, and the walk steps past it.
    QTest::newRow("B removes itself") << QStringLiteral("remove") << QStringList {"A", "B", "D"};
    QTest::newRow("B finds nothing") << QStringLiteral("find") << QStringList {"A", "B"};
    // A union that is destroyed while it is the current item leaves none.
    QTest::newRow("B is destroyed") << QStringLiteral("destroy") << QStringList {"A", "B"};
}

void tst_painting::walkFollowsTheCurrentItem()
{
    QFETCH(QString, steer);
    QFETCH(QStringList, asked);
    RecordingLog log;
    SteeringContainer panel(log);
    RecordingControl a(log, QStringLiteral("A"), 0, 0, 50, 20);
    auto* b = new RecordingControl(log, QStringLiteral("B"), 0, 0, 50, 20);
    RecordingControl c(log, QStringLiteral("C"), 0, 0, 50, 20);
    RecordingControl d(log, QStringLiteral("D"), 0, 0, 50, 20);
    panel.addTSU(&a, false);
    panel.addTSU(b, true);
    panel.addTSU(&c, false);
    panel.addTSU(&d, false);
    panel.onPaint = [&](tessel* t) {
        if (t != b)
            return;
        if (steer == QLatin1String("select"))
            panel.tsuSelect(2);
        else if (steer == QLatin1String("remove"))
            panel.tsuRemove();
        else if (steer == QLatin1String("find"))
            panel.tsuFind(nullptr);
        else if (steer == QLatin1String("destroy"))
            delete std::exchange(b, nullptr);
    };
    log.clear();

    QPaintEvent e(QRect(0, 0, 100, 100));
    panel.paintEvent(&e);

    QStringList expected;
    for (const QString& name : asked)
        expected.append(QStringLiteral("tsUpdate(%1,0)").arg(name));
    QCOMPARE(log.lines, expected);
    QCOMPARE(panel.tsuCurrent(), nullptr);
}

void tst_painting::paintAndHitTestFollowListChanges_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<QString>("hit");
    QTest::newRow("B replaced by X")
        << QStringLiteral("replace") << QStringList {"A", "X", "C"} << QStringLiteral("X");
    QTest::newRow("B removed") << QStringLiteral("remove") << QStringList {"A", "C"} << QString();
    QTest::newRow("B destroyed") << QStringLiteral("destroy") << QStringList {"A", "C"}
                                 << QString();
}

void tst_painting::paintAndHitTestFollowListChanges()
{
    QFETCH(QString, change);
    QFETCH(QStringList, asked);
    QFETCH(QString, hit);
    RecordingLog log;
    RecordingContainer panel(log, QStringLiteral("root"), nullptr, nullptr);
    RecordingControl a(log, QStringLiteral("A"), 0, 0, 50, 20);
    auto* b = new RecordingControl(log, QStringLiteral("B"), 0, 30, 50, 20);
    RecordingControl c(log, QStringLiteral("C"), 0, 60, 50, 20);
    RecordingControl x(log, QStringLiteral("X"), 0, 30, 50, 20);
    for (RecordingControl* t : {&a, b, &c, &x})
        t->showControl();
    panel.addTSU(&a, false);
    panel.addTSU(b, true);
    panel.addTSU(&c, false);
    if (change == QLatin1String("replace")) {
        QVERIFY(panel.replaceTSU(b, &x));
    } else if (change == QLatin1String("remove")) {
        panel.tsuSelect(1);
        QVERIFY(panel.tsuRemove());
    } else {
        delete std::exchange(b, nullptr);
    }
    log.clear();

    QPaintEvent e(QRect(0, 0, 400, 300));
    panel.paintEvent(&e);

    QStringList expected;
    for (const QString& name : asked)
        expected.append(QStringLiteral("tsUpdate(%1,0)").arg(name));
    QCOMPARE(log.lines, expected);
    QCOMPARE(
        log.name(panel.tesselAtPoint(10, 35, false)), hit.isEmpty() ? QStringLiteral("-") : hit);
    QCOMPARE(panel.tesselAtPoint(10, 65, false), &c);
}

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

    QCOMPARE(panel.tesselAtPoint(30, 30, false), &first);
    QCOMPARE(panel.tesselAtPoint(49, 49, false), &first);
    QCOMPARE(panel.tesselAtPoint(50, 50, false), &second);
    QCOMPARE(panel.tesselAtPoint(80, 80, false), nullptr);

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
    a->activeTessel = &c;
    a->activationState = state;
    g_pFocusAttrs = a;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    log.clear();

    panel.repaint();

    QCOMPARE(log.filtered({QStringLiteral("drawFocus")}),
        QStringList {QStringLiteral("drawFocus(C,%1)").arg(style)});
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

QTEST_MAIN(tst_painting)
#include "tst_painting.moc"
