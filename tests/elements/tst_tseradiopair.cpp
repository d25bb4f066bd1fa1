// SPDX-License-Identifier: BSD-3-Clause
#include "core/statics.h"
#include "elementpanels.h"

#include <customradiopair.h>

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QStyleFactory>

namespace {

// A panel with one control of border width 1 at (20, 10) whose only element is a radio pair
// of the given size, its cell starting at the control's corner.
struct Panel : ElementPanel
{
    tse* e;

    // With the default size the control is 104 x 24 and the cell 102 x 22, which leaves a 100 x 20
    // element after the border. The control's corner is at panel (20, 10), so the element's corner
    // is at panel (21, 11).
    explicit Panel(int width = 100, int height = 20)
        : ElementPanel(QStringLiteral("A"), QRect(20, 10, width + 4, height + 4), 1)
    {
        setColour(QPalette::Window, panelColour);
        e = c.add(tse::tsRadioPair, 0, 0, width + 2, height + 2);
        ready();
    }

    // The control's image, with room beyond the element for what the buttons paint past its
    // edges; element coordinates start at (1, 1).
    QImage image()
    {
        // The extra 60 columns and 20 rows let tests see paint that goes past the control. An
        // image of the control's exact size would cut it off unnoticed.
        const ts_geometry& g = c.tsGeometry();
        return renderControl(c, QSize(g.width + 60, g.height + 20), panelColour);
    }
    customRadioPair* live() { return c.activeBoolRadio(); }
};

} // namespace

// Image tests compare parts of a rendered control with separately styled buttons, while live tests
// show the panel, activate an element and clear the log before the step under test. That order
// keeps entries from showing and activating out of the comparisons.
class tst_tseRadioPair : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup() { g_pFocusAttrs = nullptr; }
    void imageShowsTwoButtons_data();
    void imageShowsTwoButtons();
    void imageOffsetsEachHalfByOnePixel_data();
    void imageOffsetsEachHalfByOnePixel();
    void emptyRectanglePaintsQuietly_data();
    void emptyRectanglePaintsQuietly();
    void liveButtonsSitOnTheImage();
    void updateTextUpdatesLivePairOrRepaints_data();
    void updateTextUpdatesLivePairOrRepaints();
    void setButtonOnCheckedAlwaysRepaints_data();
    void setButtonOnCheckedAlwaysRepaints();
    void userChangeReachesHostOnceAndOnlyThroughIt_data();
    void userChangeReachesHostOnceAndOnlyThroughIt();
    void activationRefusedWhileWidgetExists();
};

void tst_tseRadioPair::initTestCase()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("fusion")));
}

void tst_tseRadioPair::imageShowsTwoButtons_data()
{
    // "first" and "second" are raw bytes, and the caption columns hold the Unicode text expected
    // for them. "value" false means the first button is checked, true the second.
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<QString>("firstCaption");
    QTest::addColumn<QString>("secondCaption");
    QTest::addColumn<bool>("value");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("new element") << QByteArray() << QByteArray() << QString() << QString() << false
                                 << true;
    QTest::newRow("true") << QByteArray("Off") << QByteArray("On") << QStringLiteral("Off")
                          << QStringLiteral("On") << true << true;
    // Byte 0xB0 maps to the same code as in Latin-1, but 0xEB must become U+0394 instead of
    // U+00EB, so the second caption is the one that proves the translation.
    QTest::newRow("symbol bytes translated")
        << QByteArray("0\xB0") << QByteArray("\xEB") << QStringLiteral("0\u00B0")
        << QStringLiteral("\u0394") << false << true;
    QTest::newRow("disabled control")
        << QByteArray("Off") << QByteArray("On") << QStringLiteral("Off") << QStringLiteral("On")
        << true << false;
}

void tst_tseRadioPair::imageShowsTwoButtons()
{
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(QString, firstCaption);
    QFETCH(QString, secondCaption);
    QFETCH(bool, value);
    QFETCH(bool, enabled);
    Panel f;
    // Null bytes leave the element without any updateText call, which covers the state of a newly
    // added pair.
    if (!first.isNull())
        f.e->updateText(first.constData(), second.constData());
    f.e->setButtonOnChecked(value);
    f.c.setEnabled(enabled);

    const QImage image = f.image();

    // Element (0, 0) is image (1, 1): the halves are drawn from (2, 2) and (52, 2).
    QCOMPARE(image.copy(2, 2, 50, 20), styledRadio(QSize(50, 20), firstCaption, !value, enabled));
    QCOMPARE(image.copy(52, 2, 50, 20), styledRadio(QSize(50, 20), secondCaption, value, enabled));
}

void tst_tseRadioPair::imageOffsetsEachHalfByOnePixel_data()
{
    // Each half is 50 wide for both widths, since 101 / 2 is 50 in integer division. The second
    // half covers image columns 52 to 101. An element 100 wide ends at column 100, so the half
    // goes one past it; an element 101 wide ends at column 101.
    QTest::addColumn<int>("width");
    QTest::newRow("even width reaches one pixel past the element") << 100;
    QTest::newRow("odd width ends at the element's edge") << 101;
}

void tst_tseRadioPair::imageOffsetsEachHalfByOnePixel()
{
    QFETCH(int, width);
    Panel f(width, 20);

    const QImage image = f.image();

    // Column 0 and row 0 of the element keep the panel's colour.
    for (int y = 1; y <= 20; ++y)
        QCOMPARE(image.pixelColor(1, y), panelColour);
    for (int x = 1; x <= width; ++x)
        QCOMPARE(image.pixelColor(x, 1), panelColour);
    QCOMPARE(image.copy(2, 2, 50, 20), styledRadio(QSize(50, 20), QString(), true, true));
    QCOMPARE(image.copy(52, 2, 50, 20), styledRadio(QSize(50, 20), QString(), false, true));
}

void tst_tseRadioPair::emptyRectanglePaintsQuietly_data()
{
    // Cell sizes include the border. Width 3 leaves an element 1 wide, whose halves are 1 / 2 = 0
    // wide; width 1 leaves -1, height 2 leaves 0, and the empty cell leaves -2 in both directions.
    QTest::addColumn<QSize>("cell");
    QTest::newRow("halves without width") << QSize(3, 22);
    QTest::newRow("narrower than its border") << QSize(1, 22);
    QTest::newRow("no height") << QSize(102, 2);
    QTest::newRow("nothing") << QSize(0, 0);
}

void tst_tseRadioPair::emptyRectanglePaintsQuietly()
{
    QFETCH(QSize, cell);
    Panel f;
    f.e->updateText("Off", "On");
    f.e->setGeometry(0, 0, ushort(cell.width()), ushort(cell.height()));
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));

    const QImage image = f.image();

    // QImage equality also compares the format, so the background has to use the same one as the
    // rendered image or the test would fail on equal pixels.
    QImage background(image.size(), QImage::Format_ARGB32);
    background.fill(panelColour);
    // The whole image is compared, including the room around the control, so a caption or
    // indicator drawn outside the empty element would be found as well.
    QCOMPARE(image, background);
}

void tst_tseRadioPair::liveButtonsSitOnTheImage()
{
    Panel f;
    QVERIFY(f.show());

    QVERIFY(f.panel.activateTse(f.e, tesselContainer::atMouse));

    customRadioPair* pair = f.live();
    QVERIFY(pair);
    QCOMPARE(f.c.activeWidget(), pair);
    QCOMPARE(pair->parentWidget(), f.c.activeFrame());
    QVERIFY(pair->hasFocus());
    // The image paints the halves one pixel in from the element's corner at panel (21, 11).
    QCOMPARE(QRect(pair->button(0)->mapTo(&f.panel, QPoint(0, 0)), pair->button(0)->size()),
        QRect(22, 12, 50, 20));
    // The second button starts where the first ends, at 22 + 50 = 72, matching the painted half.
    // If the two differed, the buttons would appear to jump on activation.
    QCOMPARE(QRect(pair->button(1)->mapTo(&f.panel, QPoint(0, 0)), pair->button(1)->size()),
        QRect(72, 12, 50, 20));
}

void tst_tseRadioPair::updateTextUpdatesLivePairOrRepaints_data()
{
    QTest::addColumn<bool>("active");
    QTest::newRow("active") << true;
    QTest::newRow("inactive") << false;
}

void tst_tseRadioPair::updateTextUpdatesLivePairOrRepaints()
{
    QFETCH(bool, active);
    Panel f;
    // A second pair below the first gives the inactive row something else to activate, so that f.e
    // is shown by its image alone.
    tse* other = f.c.add(tse::tsRadioPair, 0, 30, 102, 22);
    QVERIFY(f.show());
    QVERIFY(f.panel.activateTse(active ? f.e : other, tesselContainer::atMouse));
    f.log.clear();

    // Passing null for the second text must give an empty caption. Byte 0xE6 must become U+03BC in
    // the live button as well as in the image.
    f.e->updateText("Lo\xE6", nullptr);

    if (active) {
        QCOMPARE(f.live()->button(0)->text(), QStringLiteral("Lo\u03BC"));
        QCOMPARE(f.live()->button(1)->text(), QString());
        QVERIFY(f.repaints().isEmpty());
    } else {
        QCOMPARE(f.repaints(), QStringList {QStringLiteral("tsUpdate(A,3)")});
        // The value was never set, so it is false and the first button is the one expected to be
        // checked.
        QCOMPARE(f.image().copy(2, 2, 50, 20),
            styledRadio(QSize(50, 20), QStringLiteral("Lo\u03BC"), true, true));
    }
}

void tst_tseRadioPair::setButtonOnCheckedAlwaysRepaints_data()
{
    QTest::addColumn<bool>("active");
    QTest::newRow("active") << true;
    QTest::newRow("inactive") << false;
}

void tst_tseRadioPair::setButtonOnCheckedAlwaysRepaints()
{
    QFETCH(bool, active);
    Panel f;
    tse* other = f.c.add(tse::tsRadioPair, 0, 30, 102, 22);
    QVERIFY(f.show());
    QVERIFY(f.panel.activateTse(active ? f.e : other, tesselContainer::atMouse));
    customRadioPair* live = f.live();
    f.log.clear();

    // Unlike updateText, this setter asks for a repaint even when the live pair is updated
    // directly, so both rows expect the same log entry.
    f.e->setButtonOnChecked(true);

    QVERIFY(f.e->buttonOnChecked());
    // In the inactive row "live" is the other element's pair, which must stay at false with its
    // first button checked.
    QCOMPARE(live->button(1)->isChecked(), active);
    QCOMPARE(live->button(0)->isChecked(), !active);
    QCOMPARE(f.repaints(), QStringList {QStringLiteral("tsUpdate(A,3)")});
    QVERIFY(f.reports().isEmpty());
}

void tst_tseRadioPair::userChangeReachesHostOnceAndOnlyThroughIt_data()
{
    // "hostAnswers" decides whether the host writes the reported value back to the element, the
    // one way its stored value may change here.
    QTest::addColumn<bool>("autoConnect");
    QTest::addColumn<bool>("hostAnswers");
    QTest::newRow("auto-connect, host ignores") << true << false;
    QTest::newRow("no auto-connect, host ignores") << false << false;
    QTest::newRow("host writes the value back") << true << true;
}

void tst_tseRadioPair::userChangeReachesHostOnceAndOnlyThroughIt()
{
    QFETCH(bool, autoConnect);
    QFETCH(bool, hostAnswers);
    Panel f;
    tse* other = f.c.add(tse::tsRadioPair, 0, 30, 102, 22);
    f.c.setAutoConnect(autoConnect);
    if (hostAnswers)
        f.c.onInt = [&](int v) {
            // Negative values are ignored, and of the rest 1 means true. Writing back from inside
            // the report must not cause a second report, which the single expected entry checks.
            if (v >= 0)
                f.e->setButtonOnChecked(v == 1);
        };
    QVERIFY(f.show());
    QVERIFY(f.panel.activateTse(f.e, tesselContainer::atMouse));
    f.log.clear();

    QTest::keyClick(f.live(), Qt::Key_Space);

    // The pair reports the change with auto-connect off too, in contrast to the single radio
    // button.
    QCOMPARE(f.reports(), QStringList {QStringLiteral("ctlEvtInt(A,1)")});
    QVERIFY(f.live()->button(1)->isChecked());
    // The live pair already shows the user's choice, but the element keeps its old value unless
    // the host has written the new one.
    QCOMPARE(f.e->buttonOnChecked(), hostAnswers);

    // Activating the other pair makes f.e appear as an image again, drawn from its stored value.
    // If the host ignored the change, the second half is therefore unchecked again.
    QVERIFY(f.panel.activateTse(other, tesselContainer::atMouse));
    QCOMPARE(
        f.image().copy(52, 2, 50, 20), styledRadio(QSize(50, 20), QString(), hostAnswers, true));
}

void tst_tseRadioPair::activationRefusedWhileWidgetExists()
{
    Panel f;
    tse* other = f.c.add(tse::tsRadioPair, 0, 30, 102, 22);
    QVERIFY(f.show());
    QVERIFY(f.panel.activateTse(other, tesselContainer::atMouse));
    QWidget* live = f.c.activeWidget();
    const int widgets = QApplication::allWidgets().size();

    // Only one live widget may exist per control, so creation must fail while the other pair has
    // one. The count taken before would reveal a pair or frame that was made and then abandoned.
    QVERIFY(!f.e->createWidget());

    QCOMPARE(f.c.activeWidget(), live);
    QCOMPARE(QApplication::allWidgets().size(), widgets);
}

QTEST_MAIN(tst_tseRadioPair)
#include "tst_tseradiopair.moc"
