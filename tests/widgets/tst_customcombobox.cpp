// SPDX-License-Identifier: BSD-3-Clause
#include "core/statics.h"
#include "elementpanels.h"
#include "inputprobes.h"

#include "elements/tseenum.h"
#include "widgets/customcombobox.h"

#include <messageservice.h>

#include <QtCore/QPointer>
#include <QtGui/QWheelEvent>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QStyle>

namespace {

// keyClick() with a modifier first sends a press of the modifier key itself. The remote predicates
// let these through; otherwise a refused Shift+Down would record two messages, one for Shift and
// one for Down, where the table expects one.
bool isModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt
        || key == Qt::Key_Meta;
}

// A shown panel with one control whose choice element (number 0) offers four entries, entry 1
// selected. A label (number 1) sits beside it.
struct ChoicePanel : ElementPanel
{
    tse* e;
    tse* label;

    explicit ChoicePanel(ushort border = 2, bool autoConnect = true)
        : ElementPanel(QStringLiteral("C"), QRect(10, 10, 300, 30), border, autoConnect)
    {
        entries = {"zero", "one", "two", "three"};
        e = c.add(tse::tsEnum, 0, 0, 200, 30);
        label = c.add(tse::tsLabel, 200, 0, 100, 30);
        ready();
        // The entries go in first, because the selection below is an index into them.
        c.updateEnumParams(0, &entries);
        c.updateEnumSelect(1);
        panel.show();
    }

    bool activate() { return showAndActivate(e) && combo() != nullptr; }

    // The cast holds because the constructor adds e as tsEnum.
    tseEnum* choice() const { return static_cast<tseEnum*>(e); }
    QComboBox* combo() const { return c.activeCombo(); }
    // Dereferences the active box without a check, so list(), popup() and popupOpen() may be
    // called only while the choice element is active.
    QAbstractItemView* list() const { return combo()->view(); }
    // QComboBox places its view inside a frame that is the popup window; the cast gives null if
    // the parent is no QFrame.
    QFrame* popup() const { return qobject_cast<QFrame*>(list()->parentWidget()); }
    // A widget counts as visible only while its ancestors are too, so hiding the popup frame is
    // enough to make this false.
    bool popupOpen() const { return list()->isVisible(); }
    // The colour of the frame around the active element shows its input mode. The tests expect
    // blue for imNormal, red for imSelectAll and green for imDigit.
    QColor frameColour() const
    {
        return c.activeFrame()->palette().color(QPalette::Active, QPalette::WindowText);
    }
};

} // namespace

// Most tests follow one path: build a ChoicePanel, activate the choice to get a live combo box,
// send keys, mouse or wheel events to the box or its list, then compare box, element, input mode
// and log. Box and element are checked apart because they can differ: moving in an open list does
// not change the element until an entry is chosen. The remote tests switch remote operation on
// only after the setup, so the recorded messages stem from the tested input alone.
class tst_customComboBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void closedBoxKeys_data();
    void closedBoxKeys();
    void plainDownNavigatesAway();
    void returnOpensListBeforeReporting_data();
    void returnOpensListBeforeReporting();
    void returnWhileMinimisedKeepsListClosed();
    void returnWithoutEntriesKeepsInputMode();
    void listExistsFromConstruction_data();
    void listExistsFromConstruction();
    void boxMadeAheadIsLikeANewOne_data();
    void boxMadeAheadIsLikeANewOne();
    void reusedBoxForgetsTheListClosedBefore();
    void openListKeys_data();
    void openListKeys();
    void popupSizing_data();
    void popupSizing();
    void closingListRestoresInputMode_data();
    void closingListRestoresInputMode();
    void choiceIsWrittenBackWithoutAutoConnect();
    void remoteClosedBoxKeys_data();
    void remoteClosedBoxKeys();
    void remoteOpenListKeys_data();
    void remoteOpenListKeys();
    void remoteMousePressKeepsListClosed();
    void wheel_data();
    void wheel();
    void closingStaleListLeavesNextElementAlone();
    void controlDestroyedWhileListOpen();

private:
    QStringList m_messages;
};

void tst_customComboBox::init()
{
    m_messages.clear();
    recordMessageBoxes(m_messages);
}

void tst_customComboBox::cleanup()
{
    // Runs after each data row too, so a row that ended in remote operation does not make the next
    // one refuse its setup input.
    restoreLocalOperation();
    g_pFocusAttrs = nullptr;
}

void tst_customComboBox::closedBoxKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("open");
    // Index 1 with a closed list is the starting state, so a dropped key is one that changes
    // neither. QComboBox left to itself would open its popup on Space.
    QTest::newRow("space is dropped") << int(Qt::Key_Space) << int(Qt::NoModifier) << 1 << false;
    QTest::newRow("control up is dropped")
        << int(Qt::Key_Up) << int(Qt::ControlModifier) << 1 << false;
    QTest::newRow("shift down is dropped")
        << int(Qt::Key_Down) << int(Qt::ShiftModifier) << 1 << false;
    // QComboBox opens its popup on Alt+Down, so an open list here would mean that the key had
    // reached it.
    QTest::newRow("alt down does not open")
        << int(Qt::Key_Down) << int(Qt::AltModifier) << 1 << false;
    // This key is passed on: QComboBox jumps from entry 1 to the last of the four, index 3.
    QTest::newRow("end reaches the toolkit")
        << int(Qt::Key_End) << int(Qt::NoModifier) << 3 << false;
}

void tst_customComboBox::closedBoxKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, index);
    QFETCH(bool, open);
    ChoicePanel f;
    QVERIFY(f.activate());

    QTest::keyClick(f.combo(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(f.combo()->currentIndex(), index);
    QCOMPARE(f.popupOpen(), open);
    QCOMPARE(f.e->inputMode(), tse::imNormal);
}

void tst_customComboBox::plainDownNavigatesAway()
{
    ChoicePanel f;
    QVERIFY(f.activate());
    // The box is deleted once the focus has moved on; the QPointer turns null then, where a raw
    // pointer would dangle.
    QPointer<QComboBox> combo = f.combo();

    QTest::keyClick(combo, Qt::Key_Down);

    // Down moved to the neighbouring element and did not step the value, which is still 1. The old
    // box goes away later, hence the polling below.
    QCOMPARE(f.c.activeTSE(), f.label);
    QCOMPARE(f.choice()->selectedIndex(), 1);
    QTRY_VERIFY(combo.isNull());
}

void tst_customComboBox::returnOpensListBeforeReporting_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("return") << int(Qt::Key_Return);
    QTest::newRow("enter") << int(Qt::Key_Enter);
}

void tst_customComboBox::returnOpensListBeforeReporting()
{
    QFETCH(int, key);
    ChoicePanel f;
    QVERIFY(f.activate());
    bool openAtReport = false;
    // The handler runs inside keyClick(), so it sees whether the list is already open at the
    // moment -2 is reported. Checking after the key could not tell the order of the two.
    f.c.onInt = [&](int value) {
        if (value == -2)
            openAtReport = f.popupOpen();
    };

    QTest::keyClick(f.combo(), Qt::Key(key));

    QVERIFY(f.popupOpen());
    QVERIFY(openAtReport);
    QCOMPARE(f.log.filtered({QStringLiteral("ctlEvtInt")}).constLast(),
        QStringLiteral("ctlEvtInt(C,-2)"));
    // An open list puts the element into imSelectAll; closing it has to bring imNormal back.
    QCOMPARE(f.e->inputMode(), tse::imSelectAll);
}

void tst_customComboBox::returnWhileMinimisedKeepsListClosed()
{
    ChoicePanel f;
    QVERIFY(f.activate());
    f.panel.setWindowState(Qt::WindowMinimized);
    // Lines logged during activation are dropped, so the check below sees what the key caused.
    f.log.clear();

    QTest::keyClick(f.combo(), Qt::Key_Return);

    QVERIFY(!f.popupOpen());
    QVERIFY(!f.log.lines.contains(QStringLiteral("ctlEvtInt(C,-2)")));
}

// The toolkit opens no popup for a box without items, so nothing may wait for it to close.
void tst_customComboBox::returnWithoutEntriesKeepsInputMode()
{
    ChoicePanel f;
    QByteArrayList none;
    // Replaces the four entries before activation, so the box is built empty.
    f.c.updateEnumParams(0, &none);
    QVERIFY(f.activate());
    QCOMPARE(f.combo()->count(), 0);

    QTest::keyClick(f.combo(), Qt::Key_Return);

    QVERIFY(!f.popupOpen());
    QCOMPARE(f.e->inputMode(), tse::imNormal);
    QCOMPARE(f.frameColour(), QColor(Qt::blue));
    // The key is still reported as -2 although no list opens, unlike on a minimised panel, where
    // the report is left out as well. The mode and the frame stay as they were, because no closing
    // list would ever reset them.
    QCOMPARE(f.log.lines, QStringList {QStringLiteral("ctlEvtInt(C,-2)")});
}

void tst_customComboBox::listExistsFromConstruction_data()
{
    QTest::addColumn<bool>("byMouse");
    QTest::addColumn<bool>("wheelFirst");
    QTest::newRow("return") << false << false;
    QTest::newRow("mouse press through the toolkit") << true << false;
    // The toolkit's wheel handling would make a popup of its own if none existed yet.
    QTest::newRow("after the wheel") << false << true;
}

// Regression: the list was made on the first opening, which deleted the toolkit's list that
// view() had handed out until then, with everything the host had set on it.
void tst_customComboBox::listExistsFromConstruction()
{
    QFETCH(bool, byMouse);
    QFETCH(bool, wheelFirst);
    ChoicePanel f;
    QVERIFY(f.activate());
    QComboBox* combo = f.combo();
    // If the list were deleted and replaced on opening, this pointer would turn null and the
    // comparison with f.list() would fail.
    QPointer<QAbstractItemView> list = combo->view();
    QCOMPARE(list->objectName(), QStringLiteral("customListBox"));
    // Exactly one view may exist below the box; a second one would be the toolkit's default list
    // left behind.
    QCOMPARE(combo->findChildren<QAbstractItemView*>(), QList<QAbstractItemView*> {list});
    // A marker standing for whatever a host sets on the list. It is found again after opening only
    // if the object is still the same.
    list->setProperty("host", 7);
    if (wheelFirst) {
        const QPointF at(5, 5);
        // An angle delta of -120 is one wheel notch downwards, which takes the box from entry 1 to
        // entry 2.
        QWheelEvent down(at, combo->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(combo, &down);
        QCOMPARE(combo->currentIndex(), 2);
    }

    // A press without a release is enough, since QComboBox opens its popup on the press.
    if (byMouse)
        QTest::mousePress(combo, Qt::LeftButton);
    else
        QTest::keyClick(combo, Qt::Key_Return);

    QVERIFY(f.popupOpen());
    QCOMPARE(f.list(), list.data());
    QCOMPARE(list->property("host").toInt(), 7);
    QCOMPARE(list->model(), combo->model());
    // The list has to start on the box's entry: row 1 normally, row 2 in the wheel case.
    QCOMPARE(list->currentIndex().row(), combo->currentIndex());
    QCOMPARE(f.popup()->lineWidth(), 2);
    QCOMPARE(f.e->inputMode(), tse::imSelectAll);

    QTest::keyClick(list, Qt::Key_Escape);
    QTRY_VERIFY(!f.popupOpen());
    QCOMPARE(f.e->inputMode(), tse::imNormal);
    // The second opening must reuse the same list as well, so identity and count are checked
    // again.
    combo->showPopup();

    QCOMPARE(f.list(), list.data());
    QCOMPARE(combo->findChildren<QAbstractItemView*>().size(), 1);
}

// Activations hand out a box made on an idle pass after the previous one; it must be the box a
// new one would be: on the frame, with the panel's style and font, its own list from the start,
// speaking for its owner.
void tst_customComboBox::boxMadeAheadIsLikeANewOne_data()
{
    QTest::addColumn<bool>("madeAhead");
    QTest::addColumn<bool>("styleSheet");
    // Crosses both flags into four rows, so a box made ahead is held to the same checks as one
    // made on activation.
    for (bool madeAhead : {false, true}) {
        const char* made = madeAhead ? "made ahead" : "made on activation";
        QTest::addRow("%s, panel font", made) << madeAhead << false;
        QTest::addRow("%s, panel style sheet", made) << madeAhead << true;
    }
}

void tst_customComboBox::boxMadeAheadIsLikeANewOne()
{
    QFETCH(bool, madeAhead);
    QFETCH(bool, styleSheet);
    ChoicePanel f;
    // Three points larger than the panel's font, so a box that kept a default font would be
    // noticed.
    QFont font = f.panel.font();
    font.setPointSize(font.pointSize() + 3);
    // A style sheet reaches the children, and widgets moved under the panel; fonts then do not.
    if (styleSheet)
        f.panel.setStyleSheet(QStringLiteral("QComboBox { padding-left: 5px; }"));
    else
        f.panel.setFont(font);
    QVERIFY(f.show());
    // Takes the box kept ready, if any; the one made in its place needs an idle pass.
    delete customComboBox::make(nullptr, nullptr);
    // One pass of the event loop lets the next box be made ahead. Without it none is ready, and
    // the activation has to make its own.
    if (madeAhead)
        QCoreApplication::processEvents();
    QVERIFY(f.activateFresh(f.e, tesselContainer::atMouse));

    QComboBox* combo = f.combo();
    // The cast gives both sides of QCOMPARE the same pointer type.
    QCOMPARE(combo->parentWidget(), static_cast<QWidget*>(f.c.activeFrame()));
    QVERIFY(combo->isVisible());
    QVERIFY(combo->hasFocus());
    // Qt wraps the style of a widget under a style sheet in this private class, which can be
    // recognised only by its name.
    const QByteArray styleSheetStyle("QStyleSheetStyle");
    if (styleSheet)
        QCOMPARE(combo->style()->metaObject()->className(), styleSheetStyle);
    else
        QCOMPARE(combo->font().pointSize(), font.pointSize());
    QCOMPARE(combo->count(), 4);
    QCOMPARE(combo->currentIndex(), 1);
    QAbstractItemView* list = combo->view();
    QCOMPARE(list->objectName(), QStringLiteral("customListBox"));
    QCOMPARE(combo->findChildren<QAbstractItemView*>(), QList<QAbstractItemView*> {list});

    QTest::keyClick(combo, Qt::Key_Return);
    QVERIFY(f.popupOpen());
    QCOMPARE(f.list(), list);
    if (styleSheet)
        QCOMPARE(f.popup()->style()->metaObject()->className(), styleSheetStyle);
    QCOMPARE(f.e->inputMode(), tse::imSelectAll);
    // Moves from entry 1 to entry 2, and Return then chooses it.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_VERIFY(!f.popupOpen());
    QCOMPARE(f.choice()->selectedIndex(), 2);
    // A single report shows that the box speaks for this control and does so once. The -2 caused
    // by the Return that opened the list is not among the value reports.
    QCOMPARE(f.valueReports(), QStringList {QStringLiteral("ctlEvtInt(C,2)")});
    QCOMPARE(f.e->inputMode(), tse::imNormal);
}

void tst_customComboBox::openListKeys_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("row");
    // The column is int, so the modifier enums are converted here once instead of in each row.
    const int none = Qt::NoModifier;
    const int shift = Qt::ShiftModifier;
    QTest::newRow("down moves to the next") << 1 << int(Qt::Key_Down) << none << 2;
    QTest::newRow("tab moves to the next") << 1 << int(Qt::Key_Tab) << none << 2;
    QTest::newRow("up moves to the previous") << 1 << int(Qt::Key_Up) << none << 0;
    QTest::newRow("shift tab moves to the previous") << 1 << int(Qt::Key_Tab) << shift << 0;
    // Shift+Tab may arrive as Key_Tab with Shift or as Key_Backtab, so both forms are covered.
    QTest::newRow("shift backtab moves to the previous") << 1 << int(Qt::Key_Backtab) << shift << 0;
    // The four rows from here on pin the ends of the list: the highlight stops at row 0 and at row
    // 3 and does not wrap round.
    QTest::newRow("up on the first stays") << 0 << int(Qt::Key_Up) << none << 0;
    QTest::newRow("shift tab on the first stays") << 0 << int(Qt::Key_Tab) << shift << 0;
    QTest::newRow("down on the last stays") << 3 << int(Qt::Key_Down) << none << 3;
    QTest::newRow("tab on the last stays") << 3 << int(Qt::Key_Tab) << none << 3;
    QTest::newRow("space is dropped") << 1 << int(Qt::Key_Space) << none << 1;
}

void tst_customComboBox::openListKeys()
{
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, row);
    ChoicePanel f;
    QVERIFY(f.activate());
    // Set while the box is already live, so the selection has to reach the box and its list, as
    // the row check below confirms.
    f.c.updateEnumSelect(ushort(start));
    f.combo()->showPopup();
    QVERIFY(f.popupOpen());
    QCOMPARE(f.list()->currentIndex().row(), start);

    QTest::keyClick(f.list(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(f.list()->currentIndex().row(), row);
    QVERIFY(f.popupOpen());
    // The keys move only the highlight. The element keeps its old selection as long as nothing is
    // chosen: after Down from 1, the row is 2 and the selection still 1.
    QCOMPARE(f.choice()->selectedIndex(), start);
}

void tst_customComboBox::popupSizing_data()
{
    QTest::addColumn<int>("border");
    QTest::addColumn<int>("wider");
    QTest::addColumn<int>("taller");
    // The popup grows by the border on both sides, so border 3 gives 2 * 3 = 6 in width. The
    // height values fit border + border / 2 in whole numbers: 3 + 1 = 4, 2 + 1 = 3 and 1 + 0 = 1.
    QTest::newRow("border 3") << 3 << 6 << 4;
    QTest::newRow("border 2") << 2 << 4 << 3;
    QTest::newRow("border 1") << 1 << 2 << 1;
}

void tst_customComboBox::popupSizing()
{
    QFETCH(int, border);
    QFETCH(int, wider);
    QFETCH(int, taller);
    ChoicePanel f {ushort(border)};
    QVERIFY(f.activate());

    f.combo()->showPopup();
    QVERIFY(f.popupOpen());
    // Measured while the list is open and before the second opening below, which resizes the same
    // frame.
    const QSize opened = f.popup()->size();
    f.combo()->hidePopup();
    // What the toolkit alone makes of the same popup frame.
    f.combo()->QComboBox::showPopup();
    QVERIFY(f.popupOpen());
    const QSize toolkit = f.popup()->size();

    QCOMPARE(f.popup()->frameStyle(), int(QFrame::Box | QFrame::Plain));
    QCOMPARE(f.popup()->lineWidth(), border);
    QCOMPARE(opened.width(), f.combo()->width() + wider);
    // Row heights depend on style and font, so the height is compared with the toolkit's own
    // result and not with a fixed number.
    QCOMPARE(opened.height(), toolkit.height() + taller);
}

void tst_customComboBox::closingListRestoresInputMode_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("escape") << QStringLiteral("escape");
    QTest::newRow("return chooses") << QStringLiteral("return");
    QTest::newRow("click outside the popup") << QStringLiteral("outside");
}

void tst_customComboBox::closingListRestoresInputMode()
{
    QFETCH(QString, how);
    ChoicePanel f;
    QVERIFY(f.activate());
    QCOMPARE(f.frameColour(), QColor(Qt::blue));

    f.combo()->showPopup();

    QCOMPARE(f.e->inputMode(), tse::imSelectAll);
    QCOMPARE(f.frameColour(), QColor(Qt::red));
    // The open popup has a colour of its own, green, apart from the red frame around the element.
    QCOMPARE(f.popup()->palette().color(QPalette::Active, QPalette::WindowText), QColor(Qt::green));

    // Return chooses the entry that is already current. The mouse position is relative to the
    // popup, so (-20, -20) lies above and to the left of it, and a popup closes on a click
    // outside.
    if (how == QLatin1String("escape"))
        QTest::keyClick(f.list(), Qt::Key_Escape);
    else if (how == QLatin1String("return"))
        QTest::keyClick(f.list(), Qt::Key_Return);
    else
        QTest::mouseClick(f.popup(), Qt::LeftButton, {}, QPoint(-20, -20));

    QTRY_VERIFY(!f.popupOpen());
    QCOMPARE(f.e->inputMode(), tse::imNormal);
    QCOMPARE(f.frameColour(), QColor(Qt::blue));
    // Once closed, the popup is no longer the active window, so the Inactive colours are the ones
    // to read.
    QCOMPARE(
        f.popup()->palette().color(QPalette::Inactive, QPalette::WindowText), QColor(Qt::blue));

    // Closing recoloured the popup, so a second opening has to set green again.
    f.combo()->showPopup();

    QCOMPARE(f.popup()->palette().color(QPalette::Active, QPalette::WindowText), QColor(Qt::green));
}

void tst_customComboBox::reusedBoxForgetsTheListClosedBefore()
{
    // Given a panel that reuses its widgets, whose choice list was opened and closed once
    ChoicePanel f;
    f.panel.setWidgetReuse(true);
    QVERIFY(f.activate());
    QComboBox* box = f.combo();
    // Looks the popup up afresh on each call, which works only while the choice is the active
    // element.
    const auto closedColour
        = [&f] { return f.popup()->palette().color(QPalette::Inactive, QPalette::WindowText); };
    box->showPopup();
    QTest::keyClick(f.list(), Qt::Key_Escape);
    QTRY_VERIFY(!f.popupOpen());
    QCOMPARE(closedColour(), QColor(Qt::blue));

    // When the box serves the choice again after the label, with another colour for mode 1
    QVERIFY(f.panel.activateTse(f.label, tesselContainer::atHost));
    // Changed while the label is active, so the idle box learns of the new colour only when it is
    // used again.
    f.c.setModeColor(tse::imNormal, QColor(Qt::magenta));
    QVERIFY(f.panel.activateTse(f.e, tesselContainer::atHost));
    // The same pointer proves the reuse; with a new box the colour checks below would prove
    // nothing.
    QCOMPARE(f.combo(), box);

    // Then its popup keeps no colour of the list closed before but shows the box's, and closing
    // it takes the new one
    QCOMPARE(closedColour(), box->palette().color(QPalette::Inactive, QPalette::WindowText));
    // Blue here would be the colour stored when the list was last closed.
    QCOMPARE(closedColour(), QColor(Qt::magenta));
    box->showPopup();
    QCOMPARE(f.popup()->palette().color(QPalette::Active, QPalette::WindowText), QColor(Qt::green));
    QTest::keyClick(f.list(), Qt::Key_Escape);
    QTRY_VERIFY(!f.popupOpen());
    QCOMPARE(closedColour(), QColor(Qt::magenta));
}

void tst_customComboBox::choiceIsWrittenBackWithoutAutoConnect()
{
    // The border has to be spelled out to reach the second argument, which turns auto-connect off.
    ChoicePanel f(2, false);
    QVERIFY(f.activate());
    f.combo()->showPopup();

    // Two steps from entry 1 lead to entry 3, "three".
    QTest::keyClick(f.list(), Qt::Key_Down);
    QTest::keyClick(f.list(), Qt::Key_Down);
    QTest::keyClick(f.list(), Qt::Key_Return);

    QTRY_VERIFY(!f.popupOpen());
    QCOMPARE(f.combo()->currentIndex(), 3);
    // The element takes the choice even though no report of 3 is logged: writing back does not
    // depend on auto-connect, the report does.
    QCOMPARE(f.choice()->selectedIndex(), 3);
    QCOMPARE(f.choice()->displayText(), QStringLiteral("three"));
    QVERIFY(!f.log.lines.contains(QStringLiteral("ctlEvtInt(C,3)")));
}

void tst_customComboBox::remoteClosedBoxKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<int>("messages");
    QTest::addColumn<bool>("open");
    QTest::addColumn<int>("index");
    const int none = Qt::NoModifier;
    QTest::newRow("refused return") << int(Qt::Key_Return) << none << false << 1 << false << 1;
    QTest::newRow("refused shift down")
        << int(Qt::Key_Down) << int(Qt::ShiftModifier) << false << 1 << false << 1;
    // An allowed key goes past the box's own key handling to QComboBox, which does not open on
    // Return. So no list appears and no -2 is reported.
    QTest::newRow("allowed return skips the table")
        << int(Qt::Key_Return) << none << true << 0 << false << 1;
    // Space is dropped in local operation but opens the list here, since the toolkit handles it
    // alone.
    QTest::newRow("allowed space opens through the toolkit")
        << int(Qt::Key_Space) << none << true << 0 << true << 1;
    // Shift+Down, also dropped locally, steps the toolkit's box from 1 to 2.
    QTest::newRow("allowed shift down moves through the toolkit")
        << int(Qt::Key_Down) << int(Qt::ShiftModifier) << true << 0 << false << 2;
}

void tst_customComboBox::remoteClosedBoxKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, allowed);
    QFETCH(int, messages);
    QFETCH(bool, open);
    QFETCH(int, index);
    ChoicePanel f;
    QVERIFY(f.activate());
    MessageService::setInRemote(true);
    // The modifier presses have to pass, or "refused shift down" would count two messages. The
    // values are captured by copy because the service keeps the predicate beyond this statement.
    MessageService::setAllowedKeyPredicate([key, allowed](QKeyEvent* e) {
        return isModifierKey(e->key()) || (allowed && e->key() == key);
    });

    QTest::keyClick(f.combo(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    // QStringList(n, text) holds n copies, so a count of 0 compares with an empty list.
    QCOMPARE(m_messages, QStringList(messages, QStringLiteral("...remote...")));
    QCOMPARE(f.popupOpen(), open);
    QCOMPARE(f.combo()->currentIndex(), index);
    QVERIFY(!f.log.lines.contains(QStringLiteral("ctlEvtInt(C,-2)")));
}

void tst_customComboBox::remoteOpenListKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<int>("messages");
    QTest::addColumn<int>("row");
    QTest::newRow("refused down") << int(Qt::Key_Down) << false << 1 << 1;
    QTest::newRow("allowed down moves through the toolkit") << int(Qt::Key_Down) << true << 0 << 2;
    // In local operation Tab moves to the next row; past the box's own handling it leaves the
    // highlight on row 1.
    QTest::newRow("allowed tab skips the table") << int(Qt::Key_Tab) << true << 0 << 1;
}

void tst_customComboBox::remoteOpenListKeys()
{
    QFETCH(int, key);
    QFETCH(bool, allowed);
    QFETCH(int, messages);
    QFETCH(int, row);
    ChoicePanel f;
    QVERIFY(f.activate());
    // Opened before remote operation starts, so opening the list cannot be refused.
    f.combo()->showPopup();
    MessageService::setInRemote(true);
    MessageService::setAllowedKeyPredicate([key, allowed](QKeyEvent* e) {
        return isModifierKey(e->key()) || (allowed && e->key() == key);
    });

    QTest::keyClick(f.list(), Qt::Key(key));

    QCOMPARE(m_messages, QStringList(messages, QStringLiteral("...remote...")));
    QCOMPARE(f.list()->currentIndex().row(), row);
    QVERIFY(f.popupOpen());
}

void tst_customComboBox::remoteMousePressKeepsListClosed()
{
    ChoicePanel f;
    QVERIFY(f.activate());
    MessageService::setInRemote(true);

    QTest::mousePress(f.combo(), Qt::LeftButton);

    QCOMPARE(m_messages, QStringList {QStringLiteral("...remote...")});
    QVERIFY(!f.popupOpen());
    QCOMPARE(f.e->inputMode(), tse::imNormal);

    // The same press in local operation opens the list, which shows that remote operation was the
    // reason for the refusal. The message count stays at the one from before.
    MessageService::setInRemote(false);
    QTest::mousePress(f.combo(), Qt::LeftButton);

    QVERIFY(f.popupOpen());
    QCOMPARE(m_messages.size(), 1);
}

void tst_customComboBox::wheel_data()
{
    QTest::addColumn<bool>("remote");
    QTest::addColumn<int>("messages");
    QTest::addColumn<int>("index");
    // One notch down takes entry 1 to entry 2, and a refused notch leaves 1.
    QTest::newRow("local wheel steps the value") << false << 0 << 2;
    QTest::newRow("remote wheel is refused") << true << 1 << 1;
}

void tst_customComboBox::wheel()
{
    QFETCH(bool, remote);
    QFETCH(int, messages);
    QFETCH(int, index);
    ChoicePanel f;
    QVERIFY(f.activate());
    MessageService::setInRemote(remote);
    const QPointF at(5, 5);
    QWheelEvent down(at, f.combo()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);

    QApplication::sendEvent(f.combo(), &down);

    QCOMPARE(m_messages, QStringList(messages, QStringLiteral("...remote...")));
    QCOMPARE(f.combo()->currentIndex(), index);
    // Unlike a move in the open list, a wheel step on the closed box is written to the element at
    // once.
    QCOMPARE(f.choice()->selectedIndex(), index);
    QCOMPARE(f.log.lines.contains(QStringLiteral("ctlEvtInt(C,2)")), !remote);
}

// Regression: a list that closes when its box is torn down must not touch the element that is
// active by then.
void tst_customComboBox::closingStaleListLeavesNextElementAlone()
{
    ChoicePanel f;
    QVERIFY(f.activate());
    QPointer<QComboBox> combo = f.combo();
    combo->showPopup();
    QVERIFY(f.popupOpen());

    // The label becomes active while the old box's list is still open, so that list closes only
    // during the teardown of its box.
    QVERIFY(f.panel.activateTse(f.label, tesselContainer::atHost));
    // Set before the old box is gone. A late return to imNormal aimed at the active element would
    // overwrite this mode and turn the green frame blue.
    f.label->setInputMode(tse::imDigit);
    QTRY_VERIFY(combo.isNull());

    QCOMPARE(f.label->inputMode(), tse::imDigit);
    QCOMPARE(f.frameColour(), QColor(Qt::green));
}

void tst_customComboBox::controlDestroyedWhileListOpen()
{
    // Built by hand because the control has to be on the heap to be deleted before its panel. The
    // log is declared first, as panel and control both use it and it must outlive them.
    RecordingLog log;
    RecordingPanel panel(log);
    QByteArrayList entries {"a", "b"};
    auto* c = new RecordingControl(log, QStringLiteral("C"), 0, 0, 200, 30);
    tse* e = c->add(tse::tsEnum, 0, 0, 200, 30);
    c->showControl();
    panel.addTSU(c, false);
    c->updateEnumParams(0, &entries);
    panel.show();
    QVERIFY(QTest::qWaitForWindowActive(&panel));
    QVERIFY(panel.activateTse(e, tesselContainer::atMouse));
    QPointer<QComboBox> combo = c->activeCombo();
    combo->showPopup();
    QVERIFY(combo->view()->isVisible());

    // Deleted with its list still on screen. The test asks that this is survived and that the box
    // goes away as well.
    delete c;

    QTRY_VERIFY(combo.isNull());
}

QTEST_MAIN(tst_customComboBox)
#include "tst_customcombobox.moc"
