// SPDX-License-Identifier: BSD-3-Clause
#include "core/focusstate.h"
#include "core/statics.h"
#include "elementpanels.h"
#include "inputprobes.h"

#include "widgets/customradiobutton.h"

#include <messageservice.h>

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>

namespace {

// A panel with one control of three grouped radio button elements, ids 0, 1 and 2.
struct GroupFixture : ButtonGroupPanel
{
    // Must stay ahead of recorder: members are constructed in declaration order and destroyed in
    // reverse, so the list exists before recorder is built from it and outlasts it.
    QStringList messages;
    MessageBoxRecorder recorder {messages};

    GroupFixture() : ButtonGroupPanel(tse::tsRadioButton, QRect(10, 10, 300, 30)) { ready(); }

    // Activates the member as a click on it would and returns its live button.
    customRadioButton* activate(int i)
    {
        // There is no range check, so i must be 0, 1 or 2. The result is null when activation is
        // refused or the active button is of another class, so callers verify it before use.
        return panel.activateTse(members[i], tesselContainer::atMouse)
            ? qobject_cast<customRadioButton*>(c.activeRadioButton())
            : nullptr;
    }
};

} // namespace

// Some tests build a button directly on a control and an element, which isolates the click
// handling. Others activate an element on a shown panel and work with the live button the control
// made, which also covers how keys end an activation.
class tst_customRadioButton : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void clickReportsButtonID_data();
    void clickReportsButtonID();
    void groupMemberClickSelectsThroughOwner_data();
    void groupMemberClickSelectsThroughOwner();
    void remoteClickIsRefusedOnce();
    void nestedClickIsDropped();
    void returnOnUncheckedButtonClicks();
    void keysOutsideGroupInteractionDoNothing_data();
    void keysOutsideGroupInteractionDoNothing();
    void keysLeaveGroupMember_data();
    void keysLeaveGroupMember();
    void remoteKeysDoNotLeave_data();
    void remoteKeysDoNotLeave();
    void leaveGroupMemberRefusesOutsideGroupInteraction();
    void paintingInstanceMakesNoWidgets();
};

void tst_customRadioButton::init()
{
    // Qt Test calls this before every data row as well as every plain test, so each row starts in
    // local operation.
    restoreLocalOperation();
}

void tst_customRadioButton::cleanup()
{
    // A failed check returns from the test at once, so the remote mode some tests switch on is
    // undone here and not at the end of their bodies.
    restoreLocalOperation();
    // The panels are locals of the test function and are already destroyed here; a pointer left in
    // this global could dangle into the next test.
    g_pFocusAttrs = nullptr;
}

void tst_customRadioButton::clickReportsButtonID_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("useId");
    // With useId false the setter is not called, so this row pins the reported default of 0.
    QTest::newRow("id never set") << 0 << false;
    QTest::newRow("id 4") << 4 << true;
}

void tst_customRadioButton::clickReportsButtonID()
{
    QFETCH(int, id);
    QFETCH(bool, useId);
    RecordingLog log;
    RecordingPanel panel(log);
    RecordingControl c(log, QStringLiteral("A"), 0, 0, 100, 30);
    tse* e = c.add(tse::tsRadioButton, 0, 0, 100, 30);
    if (useId)
        e->setButtonID(id);
    panel.addTSU(&c, false);
    // Drops whatever the setup logged, so the final emptiness check covers the click alone.
    log.clear();
    customRadioButton b(QStringLiteral("x"), &panel, &c, e);
    QSignalSpy activated(&b, &customRadioButton::activated);

    b.click();

    QCOMPARE(activated.count(), 1);
    QCOMPARE(activated.at(0).at(0).toInt(), id);
    QVERIFY(!e->buttonOnChecked());
    QVERIFY(log.lines.isEmpty());
}

void tst_customRadioButton::groupMemberClickSelectsThroughOwner_data()
{
    QTest::addColumn<int>("member");
    QTest::newRow("unchecked member") << 2;
    // Entry 0 is selected before the click, so this row expects a repeated click to report again
    // and leave the member checked.
    QTest::newRow("the selected member again") << 0;
}

void tst_customRadioButton::groupMemberClickSelectsThroughOwner()
{
    QFETCH(int, member);
    GroupFixture f;
    QByteArrayList entries {"a", "b", "c"};
    f.c.updateEnumParams(0, &entries);
    f.c.updateEnumSelect(0);
    customRadioButton b(QStringLiteral("x"), &f.panel, &f.c, f.members[member]);
    // The button is built by hand, so it is given its element's state first: checked for member 0,
    // unchecked for member 2.
    b.setChecked(f.members[member]->buttonOnChecked());
    QSignalSpy activated(&b, &customRadioButton::activated);

    b.click();

    // For member 2 the expected states are false, false, true: the click must also clear member 0,
    // which was selected before.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(f.members[i]->buttonOnChecked(), i == member);
    QVERIFY(b.isChecked());
    QCOMPARE(activated.count(), 1);
    QCOMPARE(activated.at(0).at(0).toInt(), member);
}

void tst_customRadioButton::remoteClickIsRefusedOnce()
{
    GroupFixture f;
    customRadioButton b(QStringLiteral("x"), &f.panel, &f.c, f.members[1]);
    QSignalSpy activated(&b, &customRadioButton::activated);
    // Switched on only after the fixture and the button exist, so the click is the one step done
    // in remote mode.
    MessageService::setInRemote(true);

    b.click();

    // Comparing the whole list also fails on a second message for the same click.
    QCOMPARE(f.messages, QStringList {QStringLiteral("...remote...")});
    QCOMPARE(activated.count(), 0);
    QVERIFY(!f.members[1]->buttonOnChecked());
    // The toolkit's own switching on the click is put back.
    QVERIFY(!b.isChecked());
}

void tst_customRadioButton::nestedClickIsDropped()
{
    RecordingLog log;
    RecordingControl c(log, QStringLiteral("A"), 0, 0, 100, 30);
    tse* e = c.add(tse::tsRadioButton, 0, 0, 100, 30);
    QWidget parent;
    customRadioButton b(QStringLiteral("x"), &parent, &c, e);
    QSignalSpy activated(&b, &customRadioButton::activated);
    int nested = 0;
    // The slot runs inside the outer click. The counter lets only the first activation click
    // again, so if nesting were not dropped the test would fail with a count of 2 instead of
    // recursing without end.
    connect(&b, &customRadioButton::activated, &b, [&] {
        if (nested++ == 0)
            b.click();
    });

    b.click();
    QCOMPARE(activated.count(), 1);
    // A later, separate click must work again, which shows that the block on nested clicks ends
    // with the outer click.
    b.click();

    QCOMPARE(activated.count(), 2);
}

void tst_customRadioButton::returnOnUncheckedButtonClicks()
{
    RecordingLog log;
    RecordingControl c(log, QStringLiteral("A"), 0, 0, 100, 30);
    tse* e = c.add(tse::tsRadioButton, 0, 0, 100, 30);
    e->setButtonID(3);
    QWidget parent;
    customRadioButton b(QStringLiteral("x"), &parent, &c, e);
    QSignalSpy activated(&b, &customRadioButton::activated);

    QTest::keyClick(&b, Qt::Key_Return);

    // Processes events while waiting, because the click may follow after the key call has
    // returned.
    QTRY_COMPARE(activated.count(), 1);
    QCOMPARE(activated.at(0).at(0).toInt(), 3);
}

void tst_customRadioButton::keysOutsideGroupInteractionDoNothing_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("checked");
    QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
    // Return and Enter are paired with a checked button because on an unchecked one Return makes a
    // click.
    QTest::newRow("Return on a checked button") << int(Qt::Key_Return) << true;
    QTest::newRow("Enter on a checked button") << int(Qt::Key_Enter) << true;
}

void tst_customRadioButton::keysOutsideGroupInteractionDoNothing()
{
    QFETCH(int, key);
    QFETCH(bool, checked);
    ElementPanel f(QStringLiteral("A"), QRect(0, 0, 100, 30), 1);
    tse* e = f.c.add(tse::tsRadioButton, 0, 0, 100, 30);
    e->setButtonOnChecked(checked);
    f.ready();
    QVERIFY(f.show());
    QVERIFY(f.panel.activateTse(e, tesselContainer::atMouse));
    // State 2 is what an element outside a group reaches here; an activated group member reaches
    // 3.
    QCOMPARE(f.c.groupSharedAttrs()->activationState, 2);
    auto* b = qobject_cast<customRadioButton*>(f.c.activeRadioButton());
    QVERIFY(b);
    KeyCounter frameKeys(f.c.activeFrame());
    QSignalSpy activated(b, &customRadioButton::activated);
    f.log.clear();

    QTest::keyClick(b, Qt::Key(key));

    QCOMPARE(f.c.activeRadioButton(), b);
    QCOMPARE(f.c.groupSharedAttrs()->activationState, 2);
    QVERIFY(
        f.log.filtered({QStringLiteral("tsUpdate"), QStringLiteral("groupSelected")}).isEmpty());
    // Consumed: the toolkit never sees the key, so it does not travel on to the frame.
    QVERIFY(frameKeys.keys.isEmpty());
    QCOMPARE(activated.count(), 0);
}

void tst_customRadioButton::keysLeaveGroupMember_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Escape") << int(Qt::Key_Escape);
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
}

void tst_customRadioButton::keysLeaveGroupMember()
{
    QFETCH(int, key);
    GroupFixture f;
    // Checked beforehand so that Return and Enter leave the group member instead of clicking it.
    f.members[1]->setButtonOnChecked(true);
    QVERIFY(f.show());
    customRadioButton* b = f.activate(1);
    QVERIFY(b);
    QCOMPARE(f.attrs()->activationState, 3);
    // The guarded pointer turns null once the frame is deleted, which the last check relies on.
    QPointer<QFrame> frame = f.c.activeFrame();
    KeyCounter frameKeys(frame);
    QSignalSpy activated(b, &customRadioButton::activated);
    f.log.clear();

    QTest::keyClick(b, Qt::Key(key));

    // Leaving steps the state from 3 to 1 and clears the active widget and button at once, while
    // the control remains the active tessel.
    QCOMPARE(f.attrs()->activationState, 1);
    QVERIFY(!f.c.activeWidget());
    QVERIFY(!f.c.activeRadioButton());
    QCOMPARE(f.attrs()->activeTessel, &f.c);
    // The order counts: the control's update comes before the group selection.
    QCOMPARE(f.leaveLog(),
        (QStringList {QStringLiteral("tsUpdate(A,10)"), QStringLiteral("groupSelected(root)")}));
    QVERIFY(frameKeys.keys.isEmpty());
    QCOMPARE(activated.count(), 0);
    // The frame may outlive the key event, so this waits for its deletion. The button is not
    // touched after the key for the same reason.
    QTRY_VERIFY(!frame);
}

void tst_customRadioButton::remoteKeysDoNotLeave_data()
{
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QList<int>>("passedOn");
    QTest::newRow("refused") << false << QStringList {QStringLiteral("...remote...")}
                             << QList<int> {};
    // Here Escape is expected to reach the frame with no message shown, yet the member stays
    // active.
    QTest::newRow("allowed, handled by the toolkit only")
        << true << QStringList {} << QList<int> {Qt::Key_Escape};
}

void tst_customRadioButton::remoteKeysDoNotLeave()
{
    QFETCH(bool, allowed);
    QFETCH(QStringList, messages);
    QFETCH(QList<int>, passedOn);
    GroupFixture f;
    f.members[0]->setButtonOnChecked(true);
    QVERIFY(f.show());
    customRadioButton* b = f.activate(0);
    QVERIFY(b);
    KeyCounter frameKeys(f.c.activeFrame());
    // Entered only after the activation, which therefore still happens in local operation.
    enterRemoteControl(allowed);

    QTest::keyClick(b, Qt::Key_Escape);

    QCOMPARE(f.messages, messages);
    QCOMPARE(f.attrs()->activationState, 3);
    QCOMPARE(f.c.activeRadioButton(), b);
    QCOMPARE(frameKeys.keys, passedOn);
}

void tst_customRadioButton::leaveGroupMemberRefusesOutsideGroupInteraction()
{
    QVERIFY(!FocusState::leaveGroupMember(nullptr));

    RecordingLog log;
    RecordingControl alone(log, QStringLiteral("B"), 0, 0, 100, 30);
    QVERIFY(!FocusState::leaveGroupMember(&alone));

    GroupFixture f;
    QVERIFY(f.show());
    // Taken out of the group before activation, so the state becomes 2 and not 3.
    f.members[2]->setGroup(false);
    QVERIFY(f.activate(2));
    QCOMPARE(f.attrs()->activationState, 2);
    f.log.clear();

    // Refused although a button is active; the checks below show that the refusal changes neither
    // the state nor the log.
    QVERIFY(!FocusState::leaveGroupMember(&f.c));

    QVERIFY(f.c.activeRadioButton());
    QCOMPARE(f.attrs()->activationState, 2);
    QVERIFY(f.log.lines.isEmpty());
}

void tst_customRadioButton::paintingInstanceMakesNoWidgets()
{
    customRadioButton b;
    QCOMPARE(b.objectName(), QStringLiteral("customRadioButton"));
    b.setGeometry(0, 0, 80, 20);
    b.setText(QStringLiteral("caption"));
    QImage image(80, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    // Counted after the button itself exists, so only widgets created by painting would change the
    // number.
    const int widgets = QApplication::allWidgets().size();

    QPainter p(&image);
    b.paintButton(&p);
    // Painting has to be finished before the image is compared.
    p.end();

    QCOMPARE(QApplication::allWidgets().size(), widgets);
    // The reference has the same size, format and fill, so a single painted pixel is enough to
    // make the images differ.
    QVERIFY(image != [] {
        QImage blank(80, 20, QImage::Format_ARGB32);
        blank.fill(Qt::white);
        return blank;
    }());
    // Without owner and element a click reports nothing and touches nothing.
    QSignalSpy activated(&b, &customRadioButton::activated);
    b.click();
    QCOMPARE(activated.count(), 0);
}

QTEST_MAIN(tst_customRadioButton)
#include "tst_customradiobutton.moc"
