// SPDX-License-Identifier: BSD-3-Clause
#include "core/statics.h"
#include "elementpanels.h"

#include "elements/tsetextedit.h"

#include <customnumedit.h>

#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QStyleOptionFrame>

namespace {

// Fusion, remembering the option of the last line-edit panel it drew.
class PanelRecordingStyle : public QProxyStyle
{
public:
    // QProxyStyle takes ownership of the Fusion style passed to it, so nothing else has to delete
    // it.
    PanelRecordingStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) { }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget) const override
    {
        if (element == PE_PanelLineEdit) {
            ++panels;
            // The cast gives null for an option of another type. Such a panel is still counted,
            // but state, rect and lineWidth then keep what an earlier panel left in them.
            if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option)) {
                state = frame->state;
                rect = frame->rect;
                lineWidth = frame->lineWidth;
            }
        }
        // The call is passed on whatever was recorded, so watching the style does not change the
        // pixels the tests compare.
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    // The recorded fields are mutable because drawPrimitive() is const. A lineWidth of -1 means
    // that no frame option has been recorded yet.
    mutable int panels = 0;
    mutable QStyle::State state;
    mutable QRect rect;
    mutable int lineWidth = -1;
};

// The panel's style, in a base listed first so that it outlives the panel.
struct StyleHolder
{
    PanelRecordingStyle style;
};

// Two text edits side by side on control C, on a panel of the recording style.
struct TextPanel : StyleHolder, EditPairPanel
{
    // Bases are constructed in the order listed, so style is complete by the time its address goes
    // to EditPairPanel.
    explicit TextPanel(int kind = tse::tsTextEdit) : EditPairPanel(kind, &style) { }

    // Gives the live edit, or null when the activation fails, which is why callers check the
    // result before using it.
    QLineEdit* activate(tse* element)
    {
        return activateFresh(element, tesselContainer::atHost) ? c.activeEdit() : nullptr;
    }
};

// The leftmost and rightmost columns holding the colour, or (-1, -1).
QPair<int, int> columnsOf(const QImage& image, const QColor& colour)
{
    int first = -1;
    int last = -1;
    // Columns are scanned from left to right, so the first match sets both ends and later ones
    // move only the right end. Colour in columns 5, 6 and 9 gives (5, 9); the gap is not reported.
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixelColor(x, y) == colour) {
                if (first < 0)
                    first = x;
                last = x;
                // One matching pixel settles the column. The break leaves the row loop alone, and
                // the scan goes on with the next x.
                break;
            }
    return {first, last};
}

} // namespace

// The tests compare two views of an element: the image it paints while idle and the QLineEdit that
// stands in for it while active. Fixtures are local to each test, and cleanup() resets the one
// global shared between them.
class tst_tseTextEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void bothKindCodesMakeTheTextEdit_data();
    void bothKindCodesMakeTheTextEdit();
    void imageAndLiveTextsAreTranslatedNewEditIsNot_data();
    void imageAndLiveTextsAreTranslatedNewEditIsNot();
    void updateTextActiveVsIdle();
    void alignmentReachesNextImageAndNextEdit();
    void inputModesOfActiveElement_data();
    void inputModesOfActiveElement();
    void inputModeOfIdleElementLeavesLiveEdit();
    void setFocusInSelectAllMode_data();
    void setFocusInSelectAllMode();
    void imageLook_data();
    void imageLook();
    void nullTextGivesEmptyImageAndEdit();
    void createWidgetRefusedWhileWidgetExists();
    void withoutPanelWidgetNothingIsPainted();
};

void tst_tseTextEdit::initTestCase()
{
    // Set once before the tests, so that frame widths and colours do not follow the desktop the
    // tests run on.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

void tst_tseTextEdit::cleanup()
{
    // Qt Test calls cleanup() after each test function and each data row, so a pointer left by one
    // fixture does not reach the next.
    g_pFocusAttrs = nullptr;
}

void tst_tseTextEdit::bothKindCodesMakeTheTextEdit_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("code 4") << int(tse::tsTextEdit);
    QTest::newRow("code 5") << int(tse::tsTextEditAlt);
}

void tst_tseTextEdit::bothKindCodesMakeTheTextEdit()
{
    QFETCH(int, kind);
    TextPanel f(kind);
    f.e->updateText("name");

    // Activation by position: (20, 20) has to hit f.e, whose text is read back below. It also
    // covers atMouse, where activate() uses atHost.
    QVERIFY(f.panel.activateTseAtPos(20, 20, tesselContainer::atMouse));

    // Both codes end up as one type; an element built with tsTextEditAlt reports tsTextEdit too.
    QCOMPARE(f.e->type(), tse::tsTextEdit);
    ts_group_shared_attrs* a = f.c.groupSharedAttrs();
    QVERIFY(a->activeEdit);
    QCOMPARE(a->activeWidget, a->activeEdit);
    QCOMPARE(a->activeNumEdit, nullptr);
    QCOMPARE(a->activeEdit->objectName(), QStringLiteral("customLineEdit"));
    // QCOMPARE returns from the test on a mismatch, so the static_cast is reached only after the
    // object name has matched.
    QCOMPARE(static_cast<customLineEdit*>(a->activeEdit)->owner(), &f.c);
    QCOMPARE(a->activeEdit->parentWidget(), a->activeFrame);
    QCOMPARE(a->activeEdit->text(), QStringLiteral("name"));
    QCOMPARE(a->activeEdit->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
    QCOMPARE(f.e->inputMode(), tse::imNormal);
}

void tst_tseTextEdit::imageAndLiveTextsAreTranslatedNewEditIsNot_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("translated");
    QTest::addColumn<QString>("latin1");
    // Byte 0xB5 becomes Greek mu, U+03BC, where the text is translated, but stays the micro sign,
    // U+00B5, in an edit that has just been created. The two look alike on screen, so the code
    // points matter here.
    QTest::newRow("micro") << QByteArray("5 \xB5m") << QStringLiteral("5 \u03BCm")
                           << QStringLiteral("5 \u00B5m");
    QTest::newRow("ohm") << QByteArray("5 \xEA") << QStringLiteral("5 \u2126")
                         << QStringLiteral("5 \u00EA");
}

void tst_tseTextEdit::imageAndLiveTextsAreTranslatedNewEditIsNot()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, translated);
    QFETCH(QString, latin1);
    TextPanel f;
    // Taken before the element has text, so it holds the bare panel on which the expected caption
    // is then drawn.
    QImage expected = f.elementImage();
    {
        QPainter p(&expected);
        p.setPen(penColour);
        // The text area is the 116 x 26 element less 4 on every side: 116 - 8 = 108 wide and 26 -
        // 8 = 18 high.
        p.drawText(QRect(4, 4, 108, 18), Qt::AlignLeft | Qt::AlignVCenter, translated);
    }

    f.e->updateText(bytes.constData());

    QCOMPARE(f.elementImage(), expected);
    QLineEdit* edit = f.activate(f.e);
    QVERIFY(edit);
    QCOMPARE(edit->text(), latin1);
    // The same bytes are sent again, now with the edit live. This path translates them, while
    // creating the edit took them as Latin-1.
    f.e->updateText(bytes.constData());
    QCOMPARE(edit->text(), translated);
}

void tst_tseTextEdit::updateTextActiveVsIdle()
{
    TextPanel f;
    f.e->updateText("first");
    QLineEdit* edit = f.activate(f.e);
    QVERIFY(edit);

    f.e->updateText("second");
    f.other->updateText("idle");

    QCOMPARE(edit->text(), QStringLiteral("second"));
    // Two updates leave one log line. The active element's text goes into its edit, as checked
    // above, while the idle element has no widget and has to be painted again.
    QCOMPARE(f.log.lines, QStringList {QStringLiteral("tsUpdate(C,3)")});
}

void tst_tseTextEdit::alignmentReachesNextImageAndNextEdit()
{
    TextPanel f;
    f.e->updateText("MM");
    QLineEdit* edit = f.activate(f.e);
    QVERIFY(edit);
    // The baseline, measured before the alignment changes; the element can be painted while its
    // edit is live.
    const QPair<int, int> leftColumns = columnsOf(f.elementImage(), penColour);

    f.e->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // The live edit keeps the alignment it was created with, and no repaint is requested. The
    // setting shows up in the next image and in the next edit.
    QCOMPARE(edit->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
    QVERIFY(f.log.lines.isEmpty());
    const QPair<int, int> rightColumns = columnsOf(f.elementImage(), penColour);
    // 58 is the middle of the 116 wide element, and 4 and 112 are the edges of its text area. The
    // caption must lie wholly in the left half first and wholly in the right half afterwards.
    QVERIFY(leftColumns.first >= 4 && leftColumns.second < 58);
    QVERIFY(rightColumns.first > 58 && rightColumns.second < 112);
    QVERIFY(f.panel.activateTse(f.e, tesselContainer::atHost));
    // The control is asked for its edit again, because the second activation replaces the one that
    // edit points to.
    QCOMPARE(f.c.activeEdit()->alignment(), Qt::AlignRight | Qt::AlignVCenter);
}

void tst_tseTextEdit::inputModesOfActiveElement_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("cursor");
    QTest::newRow("mode 2 selects all") << int(tse::imSelectAll) << QStringLiteral("abcdef") << 6;
    QTest::newRow("mode 3 drops the selection in place") << int(tse::imDigit) << QString() << 4;
    QTest::newRow("mode 1 changes nothing") << int(tse::imNormal) << QStringLiteral("bcd") << 4;
}

void tst_tseTextEdit::inputModesOfActiveElement()
{
    QFETCH(int, mode);
    QFETCH(QString, selected);
    QFETCH(int, cursor);
    TextPanel f;
    f.e->updateText("abcdef");
    QLineEdit* edit = f.activate(f.e);
    QVERIFY(edit);
    // Selects three characters from index 1, "bcd", and puts the cursor at 1 + 3 = 4. Dropping the
    // selection leaves it there, whereas selecting all moves it to the end, 6.
    edit->setSelection(1, 3);

    f.e->setInputMode(tse::te_inputmode(mode));

    QCOMPARE(edit->selectedText(), selected);
    QCOMPARE(edit->cursorPosition(), cursor);
    // The mode is stored in every row, also where the edit does not change.
    QCOMPARE(int(f.e->inputMode()), mode);
}

void tst_tseTextEdit::inputModeOfIdleElementLeavesLiveEdit()
{
    TextPanel f;
    f.other->updateText("abcdef");
    // The live edit belongs to f.other here, so a mode set on f.e must be kept from reaching it.
    QLineEdit* edit = f.activate(f.other);
    QVERIFY(edit);
    edit->setSelection(1, 3);

    f.e->setInputMode(tse::imSelectAll);
    QCOMPARE(edit->selectedText(), QStringLiteral("bcd"));
    f.e->setInputMode(tse::imDigit);
    QCOMPARE(edit->selectedText(), QStringLiteral("bcd"));
}

void tst_tseTextEdit::setFocusInSelectAllMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("on");
    QTest::addColumn<bool>("selected");
    QTest::newRow("focus in mode 2 selects and unmarks") << int(tse::imSelectAll) << true << true;
    QTest::newRow("focus in mode 1 leaves the edit") << int(tse::imNormal) << true << false;
    // The last column stands for two results: when focus selects the text it also clears the
    // modified flag, and otherwise both stay as they were.
    QTest::newRow("focus taken away leaves the edit") << int(tse::imSelectAll) << false << false;
}

void tst_tseTextEdit::setFocusInSelectAllMode()
{
    QFETCH(int, mode);
    QFETCH(bool, on);
    QFETCH(bool, selected);
    TextPanel f;
    QVERIFY(f.show());
    f.e->updateText("abc");
    QLineEdit* edit = f.activate(f.e);
    QVERIFY(edit);
    f.e->setInputMode(tse::te_inputmode(mode));
    // End drops the selection that mode 2 has made. Without it the typed letter would replace
    // "abc" instead of making it "abcd".
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_D);
    // Typing sets the modified flag, which setText() would have cleared; the check below needs it
    // set beforehand.
    QVERIFY(edit->isModified());

    f.e->setFocus(on);

    QCOMPARE(edit->selectedText(), selected ? QStringLiteral("abcd") : QString());
    QCOMPARE(edit->isModified(), !selected);
}

void tst_tseTextEdit::imageLook_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QColor>("textColour");
    QTest::addColumn<int>("state");
    QTest::newRow("enabled: Base, the painter's pen, sunken and enabled")
        << true << baseColour << penColour << int(QStyle::State_Sunken | QStyle::State_Enabled);
    QTest::newRow("disabled: Window, disabled text, sunken only")
        << false << windowColour << disabledTextColour << int(QStyle::State_Sunken);
}

void tst_tseTextEdit::imageLook()
{
    QFETCH(bool, enabled);
    QFETCH(QColor, fill);
    QFETCH(QColor, textColour);
    QFETCH(int, state);
    TextPanel f;
    f.c.setEnabled(enabled);
    f.e->updateText("MMM");

    const QImage image = f.elementImage();

    // A point at mid-height, 13 of 26, and to the right of the left-aligned "MMM", so it shows the
    // fill and not the caption.
    QCOMPARE(image.pixelColor(100, 13), fill);
    QVERIFY(hasColour(image, textColour));
    // The colour of the opposite state must be absent, so a caption drawn in both colours would
    // fail.
    QVERIFY(!hasColour(image, enabled ? disabledTextColour : penColour));
    // One panel per element of the control, both of the same size.
    QCOMPARE(f.style.panels, 2);
    QCOMPARE(int(f.style.state), state);
    QCOMPARE(f.style.rect, QRect(0, 0, 116, 26));
    QCOMPARE(f.style.lineWidth, f.style.pixelMetric(QStyle::PM_DefaultFrameWidth));
}

void tst_tseTextEdit::nullTextGivesEmptyImageAndEdit()
{
    TextPanel f;
    f.e->updateText(nullptr);

    QVERIFY(!hasColour(f.elementImage(), penColour));
    QLineEdit* edit = f.activate(f.e);
    QVERIFY(edit);
    QCOMPARE(edit->text(), QString());
    // Null is sent once while idle and once to the live edit; both paths treat it as empty text.
    f.e->updateText(nullptr);
    QCOMPARE(edit->text(), QString());
}

void tst_tseTextEdit::createWidgetRefusedWhileWidgetExists()
{
    TextPanel f;
    QLineEdit* live = f.activate(f.other);
    QVERIFY(live);

    // The control already has a live widget for its other element, so the request gives null and
    // the shared attributes below stay as they were.
    QCOMPARE(f.e->createWidget(), nullptr);

    ts_group_shared_attrs* a = f.c.groupSharedAttrs();
    QCOMPARE(a->activeEdit, live);
    QCOMPARE(a->activeWidget, live);
    QCOMPARE(a->activeTse, f.other);
    // Counts the edits in the whole panel, so one that was created but not entered in the
    // attributes would be noticed as well.
    QCOMPARE(f.panel.findChildren<QLineEdit*>().size(), 1);
}

void tst_tseTextEdit::withoutPanelWidgetNothingIsPainted()
{
    RecordingLog log;
    RecordingContainer bare(log, QStringLiteral("bare"), nullptr, nullptr);
    RecordingControl inBare(log, QStringLiteral("B"), 0, 0, 100, 30);
    RecordingControl alone(log, QStringLiteral("A"), 0, 0, 100, 30);
    // Two ways to lack a panel widget: inBare sits in a container that has none, and alone is
    // never added to a container.
    tse* withoutWidget = inBare.add(tse::tsTextEdit, 0, 0, 100, 30);
    tse* withoutContainer = alone.add(tse::tsTextEdit, 0, 0, 100, 30);
    bare.addTSU(&inBare, false);
    QImage image(100, 30, QImage::Format_ARGB32);
    image.fill(Qt::white);
    // QImage shares its data until written to, so painting on image detaches it and leaves this
    // copy white.
    const QImage before = image;

    QPainter p(&image);
    for (tse* e : {withoutWidget, withoutContainer}) {
        e->updateText("text");
        e->draw(&p);
        QCOMPARE(e->createWidget(), nullptr);
    }
    p.end();

    QCOMPARE(image, before);
}

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included after
// it.
QTEST_MAIN(tst_tseTextEdit)
#include "tst_tsetextedit.moc"
