// SPDX-License-Identifier: BSD-3-Clause
#include "core/focusstate.h"
#include "core/statics.h"
#include "elementpanels.h"
#include "inputprobes.h"

#include "widgets/customradiobutton.h"

#include <customradiopair.h>

#include <QtCore/QPointer>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QStyleFactory>

namespace {

// Picks the radio buttons out of the shared g_dummyWidgets list by type, so painting widgets of
// other kinds do not disturb the counts compared in paintingInstanceLivesWithTheElements.
QList<customRadioButton*> paintingInstances()
{
    QList<customRadioButton*> out;
    for (QWidget* w : qAsConst(g_dummyWidgets))
        if (auto* b = qobject_cast<customRadioButton*>(w))
            out.append(b);
    return out;
}

// A panel with one control of border width 1 and radio button elements 100 x 30 in a row.
struct Panel : ElementPanel
{
    QList<tse*> e;

    // The control is 306 wide, exactly three cells of 102, so a count above 3 would put elements
    // past its right edge. Each cell of 102 x 32 loses one border pixel on every side, which
    // leaves the 100 x 30 that the expected images use.
    explicit Panel(int count, bool grouped = false)
        : ElementPanel(QStringLiteral("A"), QRect(0, 0, 306, 32), 1)
    {
        setColour(QPalette::Window, panelColour);
        for (int i = 0; i < count; ++i) {
            // Cells start at x = 0, 102 and 204, so an index into e is also the column from the
            // left.
            e.append(c.add(tse::tsRadioButton, 102 * i, 0, 102, 32));
            e.last()->setGroup(grouped);
        }
        ready();
    }

    // The image of element i alone.
    QImage imageOf(int i) { return image().copy(e[i]->geometry()); }
    // qobject_cast passes a null pointer through and also gives null for a button of another
    // class, so tests check the result with QVERIFY before relying on it. Call it again after the
    // active element changes, because the earlier pointer belongs to the previous live button.
    customRadioButton* live() { return qobject_cast<customRadioButton*>(c.activeRadioButton()); }
};

// A shown panel whose group filter is the panel itself: a radio pair control B, a control A
// with three grouped radio buttons showing an enumeration with entry 1 selected, and a radio
// pair control C.
struct GroupPanel : GroupWalkPanel
{
    // The log these controls write to is inherited, so it is constructed before them. Rows start
    // at y = 0, 30 and 60 with height 24, so no two controls overlap.
    RecordingControl b {log, QStringLiteral("B"), 0, 0, 300, 24, 1};
    RecordingControl a {log, QStringLiteral("A"), 0, 30, 300, 24, 1};
    RecordingControl c {log, QStringLiteral("C"), 0, 60, 300, 24, 1};
    // The position in this list is the value the host sees: choosing "high" is expected to be
    // logged as ctlEvtInt(A,2).
    QByteArrayList entries {"low", "mid", "high"};

    GroupPanel()
    {
        b.add(tse::tsRadioPair, 0, 0, 300, 24);
        addMembers(a, tse::tsRadioButton);
        c.add(tse::tsRadioPair, 0, 0, 300, 24);
        addControls({&b, &a, &c});
        // The entries are set before the selection, so that index 1 already refers to "mid" when
        // it is selected.
        a.updateEnumParams(0, &entries);
        a.updateEnumSelect(1);
    }

    customRadioButton* live() { return qobject_cast<customRadioButton*>(a.activeRadioButton()); }
};

} // namespace

// Each test builds its own panel on the stack, so elements and live widgets do not pass from one
// test to the next. What the tests do share is the application style, set once, and the global
// focus attributes, reset after each run.
class tst_tseRadioButton : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Qt Test calls this after every test function and after every data row, when the local panel
    // is already destroyed. Without the reset, the next row would start with the focus attributes
    // of the previous one.
    void cleanup() { g_pFocusAttrs = nullptr; }
    void imageIsTheStyledButton_data();
    void imageIsTheStyledButton();
    void paintingMakesNoWidgets();
    void emptyRectanglePaintsQuietly_data();
    void emptyRectanglePaintsQuietly();
    void paintingInstanceLivesWithTheElements();
    void settersUpdateLiveButtonOrRepaint_data();
    void settersUpdateLiveButtonOrRepaint();
    void settersRepaintAfterLeavingGroup();
    void activationMakesCheckedButtonWithCaption();
    void clickReachesHostWhenAutoConnected_data();
    void clickReachesHostWhenAutoConnected();
    void activationRefusedWhileWidgetExists();
    void clickOnGroupMemberMovesSelection();
    void keyboardThroughGroup_data();
    void keyboardThroughGroup();
};

void tst_tseRadioButton::initTestCase()
{
    // Expected and actual images are compared pixel by pixel, so one fixed style replaces whatever
    // the platform would choose. QApplication takes ownership of the style object.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("fusion")));
}

void tst_tseRadioButton::imageIsTheStyledButton_data()
{
    // "bytes" is the raw text given to the element and "caption" is the Unicode text the button
    // must show for it. Null bytes mean that updateText is not called at all.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("new element") << QByteArray() << QString() << false << true;
    QTest::newRow("checked") << QByteArray() << QString() << true << true;
    QTest::newRow("caption") << QByteArray("Range") << QStringLiteral("Range") << false << true;
    // Byte 0xEA must come out as U+2126. Read as Latin-1 it would become U+00EA, so this row fails
    // if the translation step is skipped.
    QTest::newRow("symbol bytes translated")
        << QByteArray("5 \xEA") << QStringLiteral("5 \u2126") << true << true;
    QTest::newRow("disabled control")
        << QByteArray("Off") << QStringLiteral("Off") << true << false;
}

void tst_tseRadioButton::imageIsTheStyledButton()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, caption);
    QFETCH(bool, checked);
    QFETCH(bool, enabled);
    Panel f(2);
    // The first element is painted first through the same hidden button, checked and with a
    // caption: nothing of it may show in the second.
    f.e[0]->setButtonOnChecked(true);
    f.e[0]->updateText("first");
    // isNull() is true for a default-constructed QByteArray but not for an empty string, so the
    // first two rows test an element whose text was never set.
    if (!bytes.isNull())
        f.e[1]->updateText(bytes.constData());
    f.e[1]->setButtonOnChecked(checked);
    f.c.setEnabled(enabled);

    const QImage image = f.imageOf(1);

    // QImage equality includes the size, so this also checks that the element's geometry is its
    // 100 x 30 interior and not the 102 x 32 cell.
    QCOMPARE(image, styledRadio(QSize(100, 30), caption, checked, enabled));
}

void tst_tseRadioButton::paintingMakesNoWidgets()
{
    Panel f(3);
    f.e[1]->updateText("caption");
    f.image();
    // Counted after one complete paint, so anything created on first use is already included.
    // allWidgets() also lists hidden widgets and those without a parent, so a temporary button
    // left behind by the second paint would show up.
    const int widgets = QApplication::allWidgets().size();

    f.image();

    QCOMPARE(QApplication::allWidgets().size(), widgets);
}

void tst_tseRadioButton::emptyRectanglePaintsQuietly_data()
{
    // Sizes are those of the cell, border included. With one pixel off each side, width 2 leaves
    // 0, width 1 leaves -1, height 2 leaves 0, and the empty cell leaves -2 in both directions.
    QTest::addColumn<QSize>("cell");
    QTest::newRow("no width") << QSize(2, 32);
    QTest::newRow("narrower than its border") << QSize(1, 32);
    QTest::newRow("no height") << QSize(102, 2);
    QTest::newRow("nothing") << QSize(0, 0);
}

void tst_tseRadioButton::emptyRectanglePaintsQuietly()
{
    QFETCH(QSize, cell);
    Panel f(2);
    f.e[0]->setGeometry(0, 0, ushort(cell.width()), ushort(cell.height()));
    f.e[0]->updateText("caption");
    f.e[0]->setButtonOnChecked(true);
    f.e[1]->updateText("second");
    // The pattern matches any text, so from here on every warning fails the test. It is installed
    // after the setup, which leaves painting as the main thing under watch.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));

    const QImage image = f.image();

    // Nothing of the first element shows, not even beyond its rectangle: at most the panel's
    // colour where its cell is.
    const QRect second = f.e[1]->geometry();
    // The second element is unchecked with its own caption, so this also fails if the first
    // element's text or checked state remains in the button used for painting.
    QCOMPARE(image.copy(second), styledRadio(second.size(), QStringLiteral("second"), false, true));
    QVERIFY(strayColours(image, second).isEmpty());
}

void tst_tseRadioButton::paintingInstanceLivesWithTheElements()
{
    QCOMPARE(paintingInstances().size(), 0);
    QPointer<customRadioButton> first;
    {
        Panel f(2);
        // Two elements but one instance: the hidden button is shared, not made per element.
        QCOMPARE(paintingInstances().size(), 1);
        first = paintingInstances().first();
        f.c.tseDeleteAll();
        // A QPointer becomes null when its object is destroyed, so this proves deletion and not
        // mere removal from the list.
        QVERIFY(!first);
        QCOMPARE(paintingInstances().size(), 0);
        // Only live painting widgets are left to be touched.
        setGlobalParentWidget(&f.panel);

        // The old list still holds pointers to the deleted elements. Replacing it whole keeps
        // imageOf(0) from reading them, and adding an element must bring a painting instance back.
        f.e = {f.c.add(tse::tsRadioButton, 0, 0, 102, 32)};
        QCOMPARE(paintingInstances().size(), 1);
        f.e[0]->setButtonOnChecked(true);
        QCOMPARE(f.imageOf(0), styledRadio(QSize(100, 30), QString(), true, true));
    }
    QCOMPARE(paintingInstances().size(), 0);
}

void tst_tseRadioButton::settersUpdateLiveButtonOrRepaint_data()
{
    // The setters are always called on element 1. "active" decides whether the live button belongs
    // to that element or to element 0.
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("setText");
    QTest::newRow("text, active") << true << true;
    QTest::newRow("text, inactive") << false << true;
    QTest::newRow("checked, active") << true << false;
    QTest::newRow("checked, inactive") << false << false;
}

void tst_tseRadioButton::settersUpdateLiveButtonOrRepaint()
{
    QFETCH(bool, active);
    QFETCH(bool, setText);
    Panel f(2);
    QVERIFY(f.show());
    QVERIFY(f.panel.activateTse(f.e[active ? 1 : 0], tesselContainer::atMouse));
    customRadioButton* live = f.live();
    QVERIFY(live);
    // The setters stand for changes made by the program, so the signal for a user's choice must
    // stay silent in all four rows.
    QSignalSpy activated(live, &customRadioButton::activated);
    f.log.clear();

    if (setText)
        f.e[1]->updateText("A\xB0");
    else
        f.e[1]->setButtonOnChecked(true);

    // A live button is updated directly and no repaint is requested. Exactly one setter has run,
    // so the checked state must be the opposite of setText.
    if (active) {
        QCOMPARE(live->text(), setText ? QStringLiteral("A\u00B0") : QString());
        QCOMPARE(live->isChecked(), !setText);
        QVERIFY(f.repaints().isEmpty());
    } else {
        // Here the live button belongs to element 0, so it must keep its empty text and unchecked
        // state while element 1 asks for one repaint.
        QVERIFY(live->text().isEmpty());
        QVERIFY(!live->isChecked());
        QCOMPARE(f.repaints(), QStringList {QStringLiteral("tsUpdate(A,3)")});
    }
    QCOMPARE(activated.count(), 0);
    QVERIFY(f.reports().isEmpty());
}

void tst_tseRadioButton::settersRepaintAfterLeavingGroup()
{
    // After leaving a group member its element is still the active one, but nothing live shows
    // it any more: a change must reach the image.
    Panel f(2, true);
    // Checked beforehand, so that clearing it later is a real change that the image can show.
    f.e[1]->setButtonOnChecked(true);
    QVERIFY(f.show());
    QVERIFY(f.panel.activateTse(f.e[1], tesselContainer::atMouse));
    QVERIFY(FocusState::leaveGroupMember(&f.c));
    // Confirms the precondition of the test: a setter that looked only at the active element would
    // wrongly assume that a live button shows the change.
    QCOMPARE(f.c.activeTSE(), f.e[1]);
    f.log.clear();

    f.e[1]->setButtonOnChecked(false);
    f.e[1]->updateText("new");

    QCOMPARE(f.repaints().size(), 2);
    QCOMPARE(f.imageOf(1), styledRadio(QSize(100, 30), QStringLiteral("new"), false, true));
}

void tst_tseRadioButton::activationMakesCheckedButtonWithCaption()
{
    Panel f(1);
    // Text and state are set before any live button exists, so activation has to carry both over.
    // Byte 0xB5 must give U+03BC, where a Latin-1 reading would give U+00B5.
    f.e[0]->updateText("Auto \xB5");
    f.e[0]->setButtonOnChecked(true);
    QVERIFY(f.show());

    QVERIFY(f.panel.activateTse(f.e[0], tesselContainer::atMouse));

    customRadioButton* live = f.live();
    QVERIFY(live);
    QCOMPARE(f.c.activeWidget(), live);
    QCOMPARE(live->parentWidget(), f.c.activeFrame());
    QCOMPARE(live->text(), QStringLiteral("Auto \u03BC"));
    QVERIFY(live->isChecked());
    QCOMPARE(live->owner(), &f.c);
    QCOMPARE(live->element(), f.e[0]);
    QCOMPARE(live->palette().color(QPalette::Window), panelColour);
    QCOMPARE(live->geometry().size(), QSize(100, 30));
}

void tst_tseRadioButton::clickReachesHostWhenAutoConnected_data()
{
    QTest::addColumn<bool>("autoConnect");
    QTest::addColumn<QStringList>("reports");
    // The 5 in the report is the button ID set on the element, not its index, which is 0.
    QTest::newRow("auto-connect") << true << QStringList {QStringLiteral("ctlEvtInt(A,5)")};
    QTest::newRow("no auto-connect") << false << QStringList {};
}

void tst_tseRadioButton::clickReachesHostWhenAutoConnected()
{
    QFETCH(bool, autoConnect);
    QFETCH(QStringList, reports);
    Panel f(1);
    f.c.setAutoConnect(autoConnect);
    f.e[0]->setButtonID(5);
    QVERIFY(f.show());
    QVERIFY(f.panel.activateTse(f.e[0], tesselContainer::atMouse));
    f.log.clear();

    f.live()->click();

    QCOMPARE(f.reports(), reports);
    // Outside a group the element keeps its state until the host sets it.
    QVERIFY(!f.e[0]->buttonOnChecked());
}

void tst_tseRadioButton::activationRefusedWhileWidgetExists()
{
    Panel f(2);
    QVERIFY(f.show());
    QVERIFY(f.panel.activateTse(f.e[0], tesselContainer::atMouse));
    QWidget* live = f.c.activeWidget();
    QFrame* frame = f.c.activeFrame();
    const int widgets = QApplication::allWidgets().size();

    // Refusal must leave nothing behind: the widget and frame of element 0 stay in place, and the
    // unchanged widget count shows that no half-made button or frame remains.
    QVERIFY(!f.e[1]->createWidget());

    QCOMPARE(f.c.activeWidget(), live);
    QCOMPARE(f.c.activeFrame(), frame);
    QCOMPARE(QApplication::allWidgets().size(), widgets);
}

// In a group the click itself moves the selection, with no answer from the host, unlike the single
// button in clickReachesHostWhenAutoConnected. Entry 1 starts selected, and clicking member 2 must
// clear it, report 2 and repaint "mid" as unchecked.
void tst_tseRadioButton::clickOnGroupMemberMovesSelection()
{
    Panel f(3, true);
    QByteArrayList entries {"low", "mid", "high"};
    f.c.updateEnumParams(0, &entries);
    f.c.updateEnumSelect(1);
    QVERIFY(f.show());
    QVERIFY(f.panel.activateTse(f.e[2], tesselContainer::atMouse));
    QCOMPARE(f.live()->text(), QStringLiteral("high"));
    f.log.clear();

    f.live()->click();

    QVERIFY(!f.e[0]->buttonOnChecked());
    QVERIFY(!f.e[1]->buttonOnChecked());
    QVERIFY(f.e[2]->buttonOnChecked());
    QVERIFY(f.live()->isChecked());
    QCOMPARE(f.reports(), QStringList {QStringLiteral("ctlEvtInt(A,2)")});
    QCOMPARE(f.imageOf(1), styledRadio(QSize(100, 30), QStringLiteral("mid"), false, true));
}

void tst_tseRadioButton::keyboardThroughGroup_data()
{
    QTest::addColumn<int>("leaveKey");
    QTest::newRow("left with Escape") << int(Qt::Key_Escape);
    QTest::newRow("left with Return") << int(Qt::Key_Return);
}

void tst_tseRadioButton::keyboardThroughGroup()
{
    QFETCH(int, leaveKey);
    GroupPanel f;
    QVERIFY(f.show());
    QVERIFY(f.panel.activateTse(f.b.tseSelect(0), tesselContainer::atMouse));
    // Focus may arrive only through the event loop, so the check is retried. The first operand
    // guards the second against a null pair.
    QTRY_VERIFY(f.b.activeBoolRadio() && f.b.activeBoolRadio()->hasFocus());
    f.log.clear();

    // Tab selects the group as a whole, without a widget.
    press(Qt::Key_Tab);
    // Three values of activationState appear in this test: 1 while the group is selected as a
    // whole, 3 while one of its members is live, and 2 for the live radio pair of control C.
    QCOMPARE(f.attrs()->activationState, 1);
    QCOMPARE(f.attrs()->activeTessel, &f.a);
    QVERIFY(!f.a.activeWidget());
    QCOMPARE(f.groupLog(),
        (QStringList {
            QStringLiteral("tseActivated(A,-,2)"), QStringLiteral("groupSelected(root)")}));
    QTRY_VERIFY(!QApplication::focusWidget() || QApplication::focusWidget() == &f.panel);

    // Return enters it at the selected entry.
    f.log.clear();
    press(Qt::Key_Return);
    QCOMPARE(f.attrs()->activationState, 3);
    QCOMPARE(f.a.activeTSE(), f.members[1]);
    QVERIFY(f.live());
    QVERIFY(f.live()->isChecked());
    QCOMPARE(f.live()->text(), QStringLiteral("mid"));
    QTRY_VERIFY(f.live()->hasFocus());

    // Tab moves among the members only; a click on the live member selects its entry.
    press(Qt::Key_Tab);
    QCOMPARE(f.attrs()->activationState, 3);
    QCOMPARE(f.a.activeTSE(), f.members[2]);
    QTRY_VERIFY(f.live() && f.live()->hasFocus());
    // Moving with Tab changes the live member but not the selection, so "high" is still unchecked
    // here.
    QVERIFY(!f.live()->isChecked());
    // The last member is already live, so a further Tab stays there and neither wraps to the first
    // member nor goes on to C.
    press(Qt::Key_Tab);
    QCOMPARE(f.a.activeTSE(), f.members[2]);
    f.log.clear();
    QTest::mouseClick(f.live(), Qt::LeftButton, {}, indicatorOf(f.live()));
    QCOMPARE(f.checked(), (QList<bool> {false, false, true}));
    QVERIFY(f.live()->isChecked());
    QCOMPARE(f.groupLog(), QStringList {QStringLiteral("ctlEvtInt(A,2)")});

    // The checked member leaves the group back to its selection as a whole.
    QPointer<QFrame> frame = f.a.activeFrame();
    f.log.clear();
    // The live member is the checked one at this point, which is why Return is expected to leave
    // the group just as Escape does.
    press(Qt::Key(leaveKey));
    QCOMPARE(f.attrs()->activationState, 1);
    QVERIFY(!f.a.activeWidget());
    QCOMPARE(f.groupLog(),
        (QStringList {QStringLiteral("tsUpdate(A,10)"), QStringLiteral("groupSelected(root)")}));
    // The frame may be destroyed a little later than the key press, so its end is awaited.
    QTRY_VERIFY(!frame);

    // Entering again finds the new selection; Escape leaves from any member.
    f.log.clear();
    press(Qt::Key_Return);
    QCOMPARE(f.attrs()->activationState, 3);
    QCOMPARE(f.a.activeTSE(), f.members[2]);
    QTRY_VERIFY(f.live() && f.live()->hasFocus());
    press(Qt::Key_Backtab);
    QCOMPARE(f.a.activeTSE(), f.members[1]);
    QTRY_VERIFY(f.live() && f.live()->hasFocus());
    frame = f.a.activeFrame();
    f.log.clear();
    // Member 1 is live but unchecked here, and leaving from it must not select it: entry 2 is
    // still the checked one afterwards.
    press(Qt::Key_Escape);
    QCOMPARE(f.attrs()->activationState, 1);
    QCOMPARE(f.groupLog(),
        (QStringList {QStringLiteral("tsUpdate(A,10)"), QStringLiteral("groupSelected(root)")}));
    QTRY_VERIFY(!frame);
    QCOMPARE(f.checked(), (QList<bool> {false, false, true}));

    // From the selected group, Tab goes on to the next control.
    press(Qt::Key_Tab);
    QCOMPARE(f.attrs()->activationState, 2);
    QCOMPARE(f.attrs()->activeTessel, &f.c);
    QVERIFY(f.c.activeBoolRadio());
}

QTEST_MAIN(tst_tseRadioButton)
#include "tst_tseradiobutton.moc"
