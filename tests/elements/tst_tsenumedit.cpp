// SPDX-License-Identifier: BSD-3-Clause
#include "core/statics.h"
#include "elementpanels.h"

#include "elements/tsenumedit.h"

#include <customnumedit.h>

#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QStyleFactory>

namespace {

// The order of the list matters: tests take the first entry as the prototype used for painting.
QList<QWidget*> numDummies()
{
    return dummiesNamed(QStringLiteral("dummyNumEdit"));
}

// The dummies have no parent that would delete them, so they must be deleted explicitly. The
// caller does this before it creates any control of its own.
void dropNumDummies()
{
    qDeleteAll(numDummies());
}

// Two numeric elements side by side on control C.
struct NumPanel : EditPairPanel
{
    explicit NumPanel(int kind = tse::tsNumEditFloat) : EditPairPanel(kind) { }

    // Returns null when activation fails, so callers check the result before using it.
    customNumEdit* activate(tse* element)
    {
        return activateFresh(element, tesselContainer::atHost) ? c.activeNumEdit() : nullptr;
    }
};

} // namespace

class tst_tseNumEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void createWidgetFollowsKind_data();
    void createWidgetFollowsKind();
    void textsAreNeverTranslated();
    void createWidgetRefusedWhileWidgetExists();
    void digitModePlacesCursor_data();
    void digitModePlacesCursor();
    void selectAllModeSelectsText();
    void inputModeOfIdleElementLeavesLiveEdit();
    void updateTextKeepsDigitWeight_data();
    void updateTextKeepsDigitWeight();
    void hostAnswerKeepsCursorOnSteppedDigit_data();
    void hostAnswerKeepsCursorOnSteppedDigit();
    void updateTextInSelectAllMode_data();
    void updateTextInSelectAllMode();
    void updateTextIdleRepaintsOnly();
    void updateTextActiveDoesNotRepaint();
    void setFocusInSelectAllMode_data();
    void setFocusInSelectAllMode();
    void prototypeIsFirstDummyMade_data();
    void prototypeIsFirstDummyMade();
    void imageLook_data();
    void imageLook();
    void cachedFrameGivesTheDirectPixels();
    void nullTextGivesEmptyImageAndEdit();
    void withoutContainerNothingHappens();
};

void tst_tseNumEdit::initTestCase()
{
    // A fixed style keeps the pixel checks independent of the platform's default style. The
    // application takes ownership of the style object.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

void tst_tseNumEdit::cleanup()
{
    g_pFocusAttrs = nullptr;
}

void tst_tseNumEdit::createWidgetFollowsKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("floating");
    QTest::newRow("kind 0 is floating-point") << int(tse::tsNumEditFloat) << true;
    QTest::newRow("kind 1 is integer") << int(tse::tsNumEditInt) << false;
}

// The edit must be registered as the group's numeric edit and as its active widget, while the
// pointer for ordinary edits stays null. The input mode is still imNormal after activation.
void tst_tseNumEdit::createWidgetFollowsKind()
{
    QFETCH(int, kind);
    QFETCH(bool, floating);
    NumPanel f(kind);
    f.e->updateText(" 12.5");

    QVERIFY(f.panel.activateTseAtPos(20, 20, tesselContainer::atMouse));

    QCOMPARE(int(f.e->type()), kind);
    ts_group_shared_attrs* a = f.c.groupSharedAttrs();
    QVERIFY(a->activeNumEdit);
    QCOMPARE(a->activeWidget, a->activeNumEdit);
    QCOMPARE(a->activeEdit, nullptr);
    QCOMPARE(a->activeNumEdit->isFloating(), floating);
    QCOMPARE(a->activeNumEdit->objectName(), QStringLiteral("customNumEdit"));
    QCOMPARE(a->activeNumEdit->parentWidget(), a->activeFrame);
    QCOMPARE(a->activeNumEdit->text(), QStringLiteral(" 12.5"));
    QCOMPARE(f.e->inputMode(), tse::imNormal);
}

// Bytes are read as plain Latin-1 both when the edit is created and when a live edit is updated.
// 0xEA therefore stays U+00EA and does not become the ohm sign that static text shows.
void tst_tseNumEdit::textsAreNeverTranslated()
{
    NumPanel f;
    f.e->updateText("1\xB5");
    customNumEdit* edit = f.activate(f.e);
    QVERIFY(edit);
    QCOMPARE(edit->text(), QStringLiteral("1\u00B5"));

    f.e->updateText("2\xEA");

    QCOMPARE(edit->text(), QStringLiteral("2\u00EA"));
}

void tst_tseNumEdit::createWidgetRefusedWhileWidgetExists()
{
    NumPanel f;
    customNumEdit* live = f.activate(f.other);
    QVERIFY(live);

    // The other element's edit is live, so the call returns null and must leave the shared
    // pointers as they are.
    QCOMPARE(f.e->createWidget(), nullptr);

    ts_group_shared_attrs* a = f.c.groupSharedAttrs();
    QCOMPARE(a->activeNumEdit, live);
    QCOMPARE(a->activeWidget, live);
    QCOMPARE(a->activeTse, f.other);
    // One edit in the panel proves that the refused call left no stray widget behind.
    QCOMPARE(f.panel.findChildren<customNumEdit*>().size(), 1);
}

// The cursor stands before the digit it works on. In " 12.50" the point has index 3, so the first
// fraction digit is at 4. In " 125" there is no point, and the units digit 5 is at index 3. An
// empty text gives 0.
void tst_tseNumEdit::digitModePlacesCursor_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("cursor");
    QTest::newRow("first fraction digit") << int(tse::tsNumEditFloat) << QByteArray(" 12.50") << 4;
    QTest::newRow("units digit without point") << int(tse::tsNumEditInt) << QByteArray(" 125") << 3;
    QTest::newRow("empty text") << int(tse::tsNumEditInt) << QByteArray("") << 0;
}

void tst_tseNumEdit::digitModePlacesCursor()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, text);
    QFETCH(int, cursor);
    NumPanel f(kind);
    f.e->updateText(text.constData());
    customNumEdit* edit = f.activate(f.e);
    QVERIFY(edit);
    // Selecting everything first makes it visible that digit mode removes the selection.
    edit->selectAll();

    f.e->setInputMode(tse::imDigit);

    QVERIFY(!edit->hasSelectedText());
    QCOMPARE(edit->cursorPosition(), cursor);
    QCOMPARE(f.e->inputMode(), tse::imDigit);
}

// The panel is not shown here: switching the mode selects the text at once, without waiting for
// focus.
void tst_tseNumEdit::selectAllModeSelectsText()
{
    NumPanel f;
    f.e->updateText(" 12.50");
    customNumEdit* edit = f.activate(f.e);
    QVERIFY(edit);

    f.e->setInputMode(tse::imSelectAll);

    QCOMPARE(edit->selectedText(), QStringLiteral(" 12.50"));
}

void tst_tseNumEdit::inputModeOfIdleElementLeavesLiveEdit()
{
    NumPanel f;
    f.other->updateText(" 12.50");
    customNumEdit* edit = f.activate(f.other);
    QVERIFY(edit);
    // Position 1 differs from what digit mode would choose for " 12.50", which is 4, so a mode
    // change that reached the wrong edit would be noticed.
    edit->setCursorPosition(1);

    f.e->setInputMode(tse::imSelectAll);
    f.e->setInputMode(tse::imDigit);

    QVERIFY(!edit->hasSelectedText());
    QCOMPARE(edit->cursorPosition(), 1);
}

// The cursor follows the place value of a digit, not its index. When " 9.5" becomes " 10.5", the
// units digit moves from index 1 to 2, and the cursor with it. A minus sign takes the same leading
// position as the space, so negative values give the same indexes.
void tst_tseNumEdit::updateTextKeepsDigitWeight_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<int>("expected");
    // Before any step the stored weight is 0: the cursor goes to the units digit.
    QTest::newRow("fraction digit to units")
        << int(tse::tsNumEditFloat) << QByteArray(" 12.5") << 4 << QByteArray(" 12.6") << 2;
    QTest::newRow("float gains a digit")
        << int(tse::tsNumEditFloat) << QByteArray(" 9.5") << 1 << QByteArray(" 10.5") << 2;
    QTest::newRow("float loses a digit")
        << int(tse::tsNumEditFloat) << QByteArray(" 10.5") << 2 << QByteArray(" 9.5") << 1;
    QTest::newRow("negative gains a digit")
        << int(tse::tsNumEditFloat) << QByteArray("-9.5") << 1 << QByteArray("-10.5") << 2;
    QTest::newRow("integer gains a digit")
        << int(tse::tsNumEditInt) << QByteArray(" 99") << 2 << QByteArray(" 100") << 3;
    QTest::newRow("integer loses a digit")
        << int(tse::tsNumEditInt) << QByteArray(" 100") << 3 << QByteArray(" 99") << 2;
}

void tst_tseNumEdit::updateTextKeepsDigitWeight()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, before);
    QFETCH(int, cursor);
    QFETCH(QByteArray, after);
    QFETCH(int, expected);
    NumPanel f(kind);
    f.e->updateText(before.constData());
    customNumEdit* edit = f.activate(f.e);
    QVERIFY(edit);
    f.e->setInputMode(tse::imDigit);
    // Placing the cursor directly does not change the stored weight. In the first row the cursor
    // is on the fraction digit at 4, yet the update moves it to the units digit at 2.
    edit->setCursorPosition(cursor);

    f.e->updateText(after.constData());

    QCOMPARE(edit->text(), QString::fromLatin1(after));
    QCOMPARE(edit->cursorPosition(), expected);
}

// Here a key press sets the weight, so tens are covered as well as units. Up on the 9 of " 95.0"
// gives " 105.0", where the tens digit is the 0 at index 2. Down on the tens of " 100" gives "
// 90", with the tens digit at index 1.
void tst_tseNumEdit::hostAnswerKeepsCursorOnSteppedDigit_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("expected");
    QTest::newRow("float units up carries") << int(tse::tsNumEditFloat) << QByteArray(" 9.5") << 1
                                            << int(Qt::Key_Up) << QStringLiteral(" 10.5") << 2;
    QTest::newRow("float units down borrows")
        << int(tse::tsNumEditFloat) << QByteArray(" 10.5") << 2 << int(Qt::Key_Down)
        << QStringLiteral(" 9.5") << 1;
    QTest::newRow("float tens up gains hundreds")
        << int(tse::tsNumEditFloat) << QByteArray(" 95.0") << 1 << int(Qt::Key_Up)
        << QStringLiteral(" 105.0") << 2;
    QTest::newRow("integer units up carries") << int(tse::tsNumEditInt) << QByteArray(" 99") << 2
                                              << int(Qt::Key_Up) << QStringLiteral(" 100") << 3;
    QTest::newRow("integer units down borrows") << int(tse::tsNumEditInt) << QByteArray(" 100") << 3
                                                << int(Qt::Key_Down) << QStringLiteral(" 99") << 2;
    QTest::newRow("integer tens down loses hundreds")
        << int(tse::tsNumEditInt) << QByteArray(" 100") << 2 << int(Qt::Key_Down)
        << QStringLiteral(" 90") << 1;
}

// The host's answer arrives while the edit is still handling the key, so updateText() runs nested
// inside the step. The cursor is therefore checked twice: inside the callback and after the key
// event has ended.
void tst_tseNumEdit::hostAnswerKeepsCursorOnSteppedDigit()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, before);
    QFETCH(int, cursor);
    QFETCH(int, key);
    QFETCH(QString, after);
    QFETCH(int, expected);
    NumPanel f(kind);
    QVERIFY(f.show());
    f.e->updateText(before.constData());
    customNumEdit* edit = f.activate(f.e);
    QVERIFY(edit);
    f.e->setInputMode(tse::imDigit);
    edit->setCursorPosition(cursor);
    // The host keeps the value and writes the reported text back, as hosts do.
    QByteArray hostText;
    // No row expects -1, so the test fails if the callback never runs.
    int cursorAfterUpdate = -1;
    // Runs during keyClick() below. hostText is declared outside the lambda, so the bytes handed
    // to the element stay valid after the callback returns.
    f.c.onTextChanged = [&](const QString& value) {
        hostText = value.toLatin1();
        f.e->updateText(hostText.constData());
        cursorAfterUpdate = edit->cursorPosition();
    };

    QTest::keyClick(edit, Qt::Key(key));

    // Exactly one report is expected: writing the same text back from the callback must not be
    // reported as another change.
    QCOMPARE(f.log.filtered({QStringLiteral("ctlEvtTextChanged")}),
        QStringList {QStringLiteral("ctlEvtTextChanged(C,%1)").arg(after)});
    QCOMPARE(edit->text(), after);
    QCOMPARE(cursorAfterUpdate, expected);
    QCOMPARE(edit->cursorPosition(), expected);
}

void tst_tseNumEdit::updateTextInSelectAllMode_data()
{
    QTest::addColumn<bool>("focused");
    QTest::newRow("edit with focus is all selected") << true;
    QTest::newRow("edit without focus is not selected") << false;
}

// New text from the host replaces what the user typed and clears the modified flag in both rows.
// The selection is renewed just when the edit has focus.
void tst_tseNumEdit::updateTextInSelectAllMode()
{
    QFETCH(bool, focused);
    NumPanel f;
    if (focused)
        QVERIFY(f.show());
    f.e->updateText(" 1.0");
    customNumEdit* edit = f.activate(f.e);
    QVERIFY(edit);
    // Confirms the precondition of the row: the edit gets focus on activation if the panel was
    // shown, and has none otherwise.
    QCOMPARE(edit->hasFocus(), focused);
    f.e->setInputMode(tse::imSelectAll);
    // Typing marks the edit as modified, so the later check can show that the update resets the
    // flag.
    QTest::keyClick(edit, Qt::Key_5);
    QVERIFY(edit->isModified());

    f.e->updateText(" 7.5");

    QCOMPARE(edit->text(), QStringLiteral(" 7.5"));
    QVERIFY(!edit->isModified());
    QCOMPARE(edit->selectedText(), focused ? QStringLiteral(" 7.5") : QString());
}

void tst_tseNumEdit::updateTextIdleRepaintsOnly()
{
    NumPanel f;
    f.other->updateText(" 3.0");
    customNumEdit* edit = f.activate(f.other);
    QVERIFY(edit);

    f.e->updateText(" 4.0");

    // The whole log is compared, so activating the other element must have left no lines in it.
    QCOMPARE(f.log.lines, QStringList {QStringLiteral("tsUpdate(C,3)")});
    QCOMPARE(edit->text(), QStringLiteral(" 3.0"));
}

void tst_tseNumEdit::updateTextActiveDoesNotRepaint()
{
    NumPanel f;
    f.e->updateText(" 3.0");
    customNumEdit* edit = f.activate(f.e);
    QVERIFY(edit);

    f.e->updateText(" 4.0");

    // The live edit shows the new text itself, so the element asks for no repaint.
    QCOMPARE(f.log.filtered({QStringLiteral("tsUpdate")}), QStringList());
    QCOMPARE(edit->text(), QStringLiteral(" 4.0"));
}

void tst_tseNumEdit::setFocusInSelectAllMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("on");
    QTest::addColumn<bool>("selected");
    QTest::newRow("focus in mode 2 selects and unmarks") << int(tse::imSelectAll) << true << true;
    QTest::newRow("focus in mode 1 leaves the edit") << int(tse::imNormal) << true << false;
    QTest::newRow("focus taken away leaves the edit") << int(tse::imSelectAll) << false << false;
}

void tst_tseNumEdit::setFocusInSelectAllMode()
{
    QFETCH(int, mode);
    QFETCH(bool, on);
    QFETCH(bool, selected);
    NumPanel f;
    f.e->updateText(" 2.5");
    customNumEdit* edit = f.activate(f.e);
    QVERIFY(edit);
    f.e->setInputMode(tse::te_inputmode(mode));
    // The mode change may have selected the text already. Clearing the selection and setting the
    // modified flag gives a known start, so any change seen afterwards comes from setFocus().
    edit->deselect();
    edit->setModified(true);

    f.e->setFocus(on);

    QCOMPARE(edit->selectedText(), selected ? QStringLiteral(" 2.5") : QString());
    // Selecting and unmarking go together: the flag is cleared in the row that selects and stays
    // set in the other two.
    QCOMPARE(edit->isModified(), !selected);
}

void tst_tseNumEdit::prototypeIsFirstDummyMade_data()
{
    QTest::addColumn<int>("firstKind");
    QTest::addColumn<int>("laterKind");
    QTest::newRow("integer kind first") << int(tse::tsNumEditInt) << int(tse::tsNumEditFloat);
    QTest::newRow("floating kind first") << int(tse::tsNumEditFloat) << int(tse::tsNumEditInt);
}

// Whichever kind creates its dummy first supplies the prototype for both kinds. The later element
// is drawn to see which of the two dummies takes on its size.
void tst_tseNumEdit::prototypeIsFirstDummyMade()
{
    QFETCH(int, firstKind);
    QFETCH(int, laterKind);
    // Gone as at the end of an application: the next elements make new ones.
    dropNumDummies();
    RecordingLog log;
    RecordingPanel panel(log);
    RecordingControl c(log, QStringLiteral("C"), 0, 0, 200, 30, 0);
    c.add(firstKind, 0, 0, 100, 30);
    // Adding an element creates its dummy at once, before the control belongs to a panel and
    // before anything is drawn.
    QCOMPARE(numDummies().size(), 1);
    // The size 77 by 23 is used by no other element here, so a dummy with that size must have been
    // used for this drawing.
    tse* later = c.add(laterKind, 100, 0, 77, 23);
    const QList<QWidget*> dummies = numDummies();
    QCOMPARE(dummies.size(), 2);
    panel.addTSU(&c, false);

    QImage image(77, 23, QImage::Format_ARGB32);
    QPainter p(&image);
    later->draw(&p);

    // Drawing the later element resizes and disables the first dummy, although that one was made
    // for the other kind. The second dummy stays enabled and keeps a different size.
    QCOMPARE(dummies.at(0)->size(), QSize(77, 23));
    QVERIFY(!dummies.at(0)->isEnabled());
    QVERIFY(dummies.at(1)->isEnabled());
    QVERIFY(dummies.at(1)->size() != QSize(77, 23));
    for (QWidget* w : dummies) {
        QVERIFY(!w->parentWidget());
        QVERIFY(w->isHidden());
    }
}

void tst_tseNumEdit::imageLook_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QColor>("textColour");
    QTest::newRow("enabled: Base fill, the painter's pen") << true << baseColour << penColour;
    QTest::newRow("disabled: Window fill, disabled text")
        << false << windowColour << disabledTextColour;
}

// Fill and text colour both depend on the enabled state of the control, and the text colour of the
// opposite state must not appear anywhere in the element.
void tst_tseNumEdit::imageLook()
{
    QFETCH(bool, enabled);
    QFETCH(QColor, fill);
    QFETCH(QColor, textColour);
    NumPanel f;
    f.c.setEnabled(enabled);
    f.e->updateText("MMM");

    const QImage element = f.elementImage();

    // The text starts at the left, so the fill shows on the right.
    QCOMPARE(element.pixelColor(100, 13), fill);
    QVERIFY(hasColour(element, textColour));
    QVERIFY(!hasColour(element, enabled ? disabledTextColour : penColour));
    const QList<QWidget*> dummies = numDummies();
    QVERIFY(!dummies.isEmpty());
    // The prototype may be left over from an earlier test in another state, so painting has to set
    // its enabled state and size anew.
    QCOMPARE(dummies.first()->isEnabled(), enabled);
    QCOMPARE(dummies.first()->size(), QSize(116, 26));
}

// Compares the normal rendering with one that bypasses the cache, after each change that makes the
// cached frame outdated. A frame kept too long would differ from the direct drawing.
void tst_tseNumEdit::cachedFrameGivesTheDirectPixels()
{
    NumPanel f;
    f.e->updateText("-12.5");
    // The frame is drawn from a cached pixmap for source-over painters only. Source-atop gives the
    // same pixels on an opaque image, and draws the frame directly.
    const auto direct = [&f] {
        QImage image(f.render().size(), QImage::Format_ARGB32);
        // A new QImage has undefined pixels. The white fill also makes every pixel opaque, which
        // the equality of the two composition modes depends on.
        image.fill(Qt::white);
        QPainter p(&image);
        // The pen has to match the one render() uses, otherwise the text pixels would differ for a
        // reason unrelated to the frame.
        p.setPen(penColour);
        p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        f.c.renderImage(p);
        return image;
    };

    // Made, then taken from the cache; a change of state, size or palette makes another.
    const QImage made = f.render();
    QCOMPARE(f.render(), made);
    QCOMPARE(made, direct());
    f.c.setEnabled(false);
    QCOMPARE(f.render(), direct());
    f.c.setEnabled(true);
    // The control is enabled again first, so the state is the original one and the new width of
    // 100 is what calls for another frame.
    f.e->setGeometry(0, 0, 100, 30);
    QCOMPARE(f.render(), direct());
    QPalette pal = f.panel.palette();
    pal.setColor(QPalette::Base, Qt::yellow);
    f.panel.setPalette(pal);
    QCOMPARE(f.render(), direct());
}

// Null behaves like an empty text. QString compares null and empty strings as equal, so the last
// check accepts either.
void tst_tseNumEdit::nullTextGivesEmptyImageAndEdit()
{
    NumPanel f;
    f.e->updateText(nullptr);

    // Finding no pixel in the pen colour also relies on the frame not being drawn with that pen.
    QVERIFY(!hasColour(f.render(), penColour));
    customNumEdit* edit = f.activate(f.e);
    QVERIFY(edit);
    QCOMPARE(edit->text(), QString());
}

// The control is shown but never added to a panel. Text, drawing, input mode, focus and widget
// creation must then all be without effect, and even updateText() logs no update.
void tst_tseNumEdit::withoutContainerNothingHappens()
{
    RecordingLog log;
    RecordingControl c(log, QStringLiteral("C"), 0, 0, 100, 30);
    tse* e = c.add(tse::tsNumEditFloat, 0, 0, 100, 30);
    c.showControl();
    QImage image(100, 30, QImage::Format_ARGB32);
    image.fill(Qt::white);
    // The copy shares its pixels with the image until something paints on it. The image then
    // detaches, so this one keeps the white state for comparison.
    const QImage before = image;

    e->updateText(" 1.0");
    QPainter p(&image);
    e->draw(&p);
    // Painting is finished before the image is compared.
    p.end();
    e->setInputMode(tse::imDigit);
    e->setFocus(true);

    QCOMPARE(e->createWidget(), nullptr);
    QCOMPARE(image, before);
    QVERIFY(log.lines.isEmpty());
}

QTEST_MAIN(tst_tseNumEdit)
#include "tst_tsenumedit.moc"
