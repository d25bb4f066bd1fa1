// SPDX-License-Identifier: BSD-3-Clause
#include "core/statics.h"
#include "elementpanels.h"

#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QStyleOptionButton>

namespace {

// Fusion, remembering what it was last asked to draw for a check box.
class RecordingStyle : public QProxyStyle
{
public:
    // QProxyStyle takes ownership of the Fusion style. Naming the base style keeps metrics and
    // drawing independent of the desktop's default.
    RecordingStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("fusion"))) { }

    // Notes the option's values before forwarding the call, so the drawing itself is the same as
    // without the recorder. Other control elements leave the recorded values alone.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget) const override
    {
        if (element == CE_CheckBox) {
            ++calls;
            state = option->state;
            rect = option->rect;
            // The cast holds because Qt passes a QStyleOptionButton with CE_CheckBox.
            text = static_cast<const QStyleOptionButton*>(option)->text;
            widgetName = widget ? widget->objectName() : QString();
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    // The base style draws the indicator through its proxy while handling CE_CheckBox, so that
    // nested call arrives here and gives the rectangle really used.
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget) const override
    {
        if (element == PE_IndicatorCheckBox)
            indicator = option->rect;
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    // The drawing functions are const in QStyle, so what they record has to be mutable. Values
    // stay until the next matching call; a test must render before it reads them.
    mutable int calls = 0;
    mutable QStyle::State state;
    mutable QRect rect;
    mutable QRect indicator;
    mutable QString text;
    mutable QString widgetName;
};

// Set in initTestCase and owned by QApplication from then on, so nothing here deletes it.
RecordingStyle* recordingStyle = nullptr;

// The bounding box of the pixels tinted towards pure red: text drawn in red, antialiased or
// not, over the greys and whites of the indicator and the background.
QRect redPixels(const QImage& image)
{
    // Starts null, and uniting a null rectangle with another gives the other. The result therefore
    // stays null when no pixel qualifies, which callers use as "no text".
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // White gives 255 - 255 = 0 and is skipped; a half-blended edge such as (255, 128,
            // 128) gives 127 and counts.
            if (c.red() - qMax(c.green(), c.blue()) > 60)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// The check box that the image is drawn with, as opposed to the live one from activate(). Null if
// the list is empty.
QCheckBox* dummyCheckBox()
{
    return static_cast<QCheckBox*>(dummiesNamed(QStringLiteral("dummyCheckBox")).value(0));
}

// A panel with white background and red foreground, and a control holding the check box
// element over the cell (0, 0, 200, height), border 0.
struct BoxHost : ElementPanel
{
    tse* e;

    // Colours and element are set before ready(). The 0 is the border, so the indicator is
    // expected at x = 0 of the image.
    explicit BoxHost(int height = 30, bool autoConnect = true)
        : ElementPanel(QStringLiteral("C"), QRect(0, 0, 200, height), 0, autoConnect)
    {
        setColour(QPalette::Window, Qt::white);
        setColour(QPalette::WindowText, Qt::red);
        e = c.add(tse::tsCheckBox, 0, 0, 200, height);
        ready();
    }

    QImage render() { return image(Qt::black); }
    // Null when showing or activating fails, so callers verify the pointer before using it.
    QCheckBox* activate() { return showAndActivate(e) ? c.activeCheckBox() : nullptr; }
};

} // namespace

// Covers both forms of a check box element: the image painted by way of the dummy box, and the
// live QCheckBox that activation puts in its place. Text and checked state must agree in both,
// whichever form is present when they change.
class tst_tseCheckBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void imageState_data();
    void imageState();
    void newElementPaintsNoText();
    void textKeepsForegroundColour_data();
    void textKeepsForegroundColour();
    void textIsReadAsLatin1();
    void materialisesWithTextAndState();
    void setCheckedUpdatesLiveBoxSilently_data();
    void setCheckedUpdatesLiveBoxSilently();
    void updateText_data();
    void updateText();
    void clickReachesHostBeforeElementChanges_data();
    void clickReachesHostBeforeElementChanges();
    void paintingCreatesNoWidgets();
};

void tst_tseCheckBox::initTestCase()
{
    // Installed once, before the tests build their panels, so that their widgets are drawn through
    // the recorder.
    recordingStyle = new RecordingStyle;
    QApplication::setStyle(recordingStyle);
}

void tst_tseCheckBox::cleanup()
{
    g_pFocusAttrs = nullptr;
}

// The state column is compared for equality, so any further flag, such as focus or hover, would
// fail a row. A disabled box is expressed by leaving out State_Enabled.
void tst_tseCheckBox::imageState_data()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("state");
    QTest::newRow("unchecked") << false << true << 30
                               << int(QStyle::State_Enabled | QStyle::State_Off);
    QTest::newRow("checked") << true << true << 30 << int(QStyle::State_Enabled | QStyle::State_On);
    QTest::newRow("disabled unchecked") << false << false << 30 << int(QStyle::State_Off);
    QTest::newRow("disabled checked, odd height") << true << false << 25 << int(QStyle::State_On);
}

void tst_tseCheckBox::imageState()
{
    QFETCH(bool, checked);
    QFETCH(bool, enabled);
    QFETCH(int, height);
    QFETCH(int, state);
    BoxHost f(height);
    f.c.setEnabled(enabled);
    f.e->setButtonOnChecked(checked);
    // Painting during set-up must not count: the image has to draw the check box exactly once.
    recordingStyle->calls = 0;

    const QImage image = f.render();

    QCOMPARE(recordingStyle->calls, 1);
    QCOMPARE(recordingStyle->widgetName, QStringLiteral("dummyCheckBox"));
    QCOMPARE(int(recordingStyle->state), state);
    const int w = recordingStyle->pixelMetric(QStyle::PM_IndicatorWidth);
    const int h = recordingStyle->pixelMetric(QStyle::PM_IndicatorHeight);
    // Integer division rounds the offset down: with an indicator 14 high, a height of 30 gives 8
    // and a height of 25 gives 5.
    const QRect indicator(0, (height - h) / 2, w, h);
    QCOMPARE(recordingStyle->rect, indicator);
    QCOMPARE(recordingStyle->indicator, indicator);
    // The element's rectangle is filled with the panel's background first.
    QCOMPARE(image.pixelColor(199, 0), QColor(Qt::white));
}

void tst_tseCheckBox::newElementPaintsNoText()
{
    BoxHost f;

    const QImage image = f.render();

    QVERIFY(redPixels(image).isNull());
    QCOMPARE(int(recordingStyle->state), int(QStyle::State_Enabled | QStyle::State_Off));
    QVERIFY(recordingStyle->text.isEmpty());
}

void tst_tseCheckBox::textKeepsForegroundColour_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::newRow("enabled") << true;
    QTest::newRow("disabled") << false;
}

// Red must be found in both rows: disabling the control doesn't grey the caption.
void tst_tseCheckBox::textKeepsForegroundColour()
{
    QFETCH(bool, enabled);
    BoxHost f;
    f.c.setEnabled(enabled);
    f.e->updateText("MMMM");

    const QImage image = f.render();

    const QRect text = redPixels(image);
    QVERIFY(!text.isNull());
    // Beside the indicator, in the contents rectangle that the style gives the dummy box.
    QStyleOptionButton option;
    // Takes size and state from the dummy box as the rendering left it, so this must follow
    // render().
    option.initFrom(dummyCheckBox());
    option.text = QStringLiteral("MMMM");
    const QRect contents
        = recordingStyle->subElementRect(QStyle::SE_CheckBoxContents, &option, dummyCheckBox());
    QVERIFY(contents.contains(text));
    QVERIFY(text.left() >= recordingStyle->pixelMetric(QStyle::PM_IndicatorWidth));
}

void tst_tseCheckBox::textIsReadAsLatin1()
{
    BoxHost f;
    // Single bytes above 0x7F aren't valid UTF-8 here, so decoding the text that way would not
    // yield the expected characters. The "s" is no hex digit and ends the escape before it.
    f.e->updateText("5 \xB5s \xEA");

    f.render();

    const QString latin1 = QStringLiteral("5 \u00B5s \u00EA");
    QCOMPARE(dummyCheckBox()->text(), latin1);
    QCheckBox* box = f.activate();
    QVERIFY(box);
    QCOMPARE(box->text(), latin1);
}

void tst_tseCheckBox::materialisesWithTextAndState()
{
    BoxHost f;
    f.e->updateText("Averaging");
    // Text and state are set while no live box exists; activation has to carry both over.
    f.e->setButtonOnChecked(true);

    QCheckBox* box = f.activate();

    QVERIFY(box);
    QCOMPARE(f.c.activeWidget(), box);
    QVERIFY(box->isChecked());
    QCOMPARE(box->text(), QStringLiteral("Averaging"));
    QVERIFY(box->hasFocus());
}

void tst_tseCheckBox::setCheckedUpdatesLiveBoxSilently_data()
{
    QTest::addColumn<bool>("live");
    QTest::newRow("painted") << false;
    QTest::newRow("materialised") << true;
}

void tst_tseCheckBox::setCheckedUpdatesLiveBoxSilently()
{
    QFETCH(bool, live);
    BoxHost f;
    QCheckBox* box = live ? f.activate() : nullptr;
    QCOMPARE(box != nullptr, live);

    f.e->setButtonOnChecked(true);

    QVERIFY(f.e->buttonOnChecked());
    // The redraw request is the only line in both rows. A ctlEvtInt line, as a click produces,
    // would mean that a change made by the program was reported to the host as input.
    QCOMPARE(f.log.lines, QStringList {QStringLiteral("tsUpdate(C,3)")});
    if (box)
        QVERIFY(box->isChecked());
    f.render();
    QCOMPARE(int(recordingStyle->state), int(QStyle::State_Enabled | QStyle::State_On));
}

void tst_tseCheckBox::updateText_data()
{
    QTest::addColumn<bool>("live");
    QTest::newRow("painted repaints") << false;
    QTest::newRow("materialised changes the box only") << true;
}

void tst_tseCheckBox::updateText()
{
    QFETCH(bool, live);
    BoxHost f;
    f.e->updateText("old");
    QCheckBox* box = live ? f.activate() : nullptr;
    QCOMPARE(box != nullptr, live);
    // Removes the line that setting "old" logged.
    f.log.clear();

    f.e->updateText("new");

    if (box) {
        QCOMPARE(box->text(), QStringLiteral("new"));
        // With a live box, the box shows the new text itself and no redraw is requested.
        QCOMPARE(f.log.lines, QStringList());
    } else {
        QCOMPARE(f.log.lines, QStringList {QStringLiteral("tsUpdate(C,3)")});
    }
    // The element must have stored the text in both rows, since the image takes it from there even
    // after a change that asked for no redraw.
    f.render();
    QCOMPARE(dummyCheckBox()->text(), QStringLiteral("new"));
}

void tst_tseCheckBox::clickReachesHostBeforeElementChanges_data()
{
    QTest::addColumn<bool>("autoConnect");
    QTest::newRow("auto-connected") << true;
    QTest::newRow("not connected") << false;
}

void tst_tseCheckBox::clickReachesHostBeforeElementChanges()
{
    QFETCH(bool, autoConnect);
    BoxHost f(30, autoConnect);
    QCheckBox* box = f.activate();
    QVERIFY(box);

    // Near the left edge at half height, to land on the indicator.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));

    QVERIFY(box->isChecked());
    QCOMPARE(f.log.lines.contains(QStringLiteral("ctlEvtInt(C,1)")), autoConnect);
    // The click toggles the live box, and a connected host hears of it as ctlEvtInt(C,1), but the
    // element keeps its old state in both rows. It's up to the host to call setButtonOnChecked.
    QVERIFY(!f.e->buttonOnChecked());
}

void tst_tseCheckBox::paintingCreatesNoWidgets()
{
    BoxHost f;
    f.e->updateText("text");
    // Counted after the panel and element exist, so only widgets made by painting could change the
    // number.
    const int widgets = QApplication::allWidgets().size();

    f.render();
    // A changed state between the two images must reuse the same dummy box as well.
    f.e->setButtonOnChecked(true);
    f.render();

    QCOMPARE(QApplication::allWidgets().size(), widgets);
}

// Supplies main() with the QApplication that widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(tst_tseCheckBox)
#include "tst_tsecheckbox.moc"
