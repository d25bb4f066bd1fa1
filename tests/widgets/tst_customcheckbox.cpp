// SPDX-License-Identifier: BSD-3-Clause
#include "core/statics.h"
#include "elementpanels.h"
#include "inputprobes.h"

#include <messageservice.h>

#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>

namespace {

// A shown panel whose control holds one check box element; the box is its live widget.
struct BoxHost : ElementPanel
{
    // Raw pointer handed out by c.add(). Tests use it to preset the element's state before the
    // live box exists, as remoteClickIsUndone() does.
    tse* e;

    // The text is set before the element is activated, so the live box has to pick it up from the
    // element; widgetIdentity() compares it.
    BoxHost() : ElementPanel(QStringLiteral("C"), QRect(10, 10, 200, 30))
    {
        e = c.add(tse::tsCheckBox, 0, 0, 200, 30);
        e->updateText("Averaging");
        ready();
        panel.show();
    }

    // Gives null when showing or activating fails, so callers check the pointer before they use
    // it.
    QCheckBox* activate() { return showAndActivate(e) ? c.activeCheckBox() : nullptr; }
};

// Gives a point 6 pixels from the left edge at half height: (6, 15) for a box 30 high. Without a
// position, mouseClick() aims at the centre, which in a 200 wide box can lie to the right of the
// short label, where a check box may ignore the click.
QPoint indicatorOf(QCheckBox* box)
{
    return QPoint(6, box->height() / 2);
}

} // namespace

// Each test builds its own BoxHost, sends input to the live box and compares up to three results:
// the box's state, the reports the control logged and the message boxes recorded. Qt Test runs
// init() and cleanup() around each test function and around each of its data rows.
class tst_customCheckBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void widgetIdentity();
    void clicksReportNewState();
    void keysClickOnce_data();
    void keysClickOnce();
    void remoteClickIsUndone_data();
    void remoteClickIsUndone();
    void remoteKeys_data();
    void remoteKeys();
    void clickWhileBusyIsDropped();

private:
    QStringList m_messages;
};

void tst_customCheckBox::init()
{
    m_messages.clear();
    recordMessageBoxes(m_messages);
}

void tst_customCheckBox::cleanup()
{
    // Remote operation is switched through static calls and would outlast the test. Qt Test calls
    // cleanup() even after a failed check has left the test function early.
    restoreLocalOperation();
    // The panel was a local of the test function and is gone by now, so this global must not carry
    // over into the next test.
    g_pFocusAttrs = nullptr;
}

void tst_customCheckBox::widgetIdentity()
{
    BoxHost f;
    QCheckBox* box = f.activate();
    QVERIFY(box);

    // The meta object gives this name only if the class has its own Q_OBJECT; without the macro it
    // would say "QCheckBox".
    QCOMPARE(box->metaObject()->className(), "customCheckBox");
    QCOMPARE(box->objectName(), QStringLiteral("customCheckBox"));
    QCOMPARE(box->text(), QStringLiteral("Averaging"));
}

void tst_customCheckBox::clicksReportNewState()
{
    BoxHost f;
    QCheckBox* box = f.activate();
    QVERIFY(box);

    QTest::mouseClick(box, Qt::LeftButton, {}, indicatorOf(box));
    QVERIFY(box->isChecked());
    QTest::mouseClick(box, Qt::LeftButton, {}, indicatorOf(box));

    QVERIFY(!box->isChecked());
    // One report per click, in click order: 1 for the check, then 0 for the uncheck.
    QCOMPARE(f.valueReports(), (QStringList {"ctlEvtInt(C,1)", "ctlEvtInt(C,0)"}));
    QVERIFY(m_messages.isEmpty());
}

void tst_customCheckBox::keysClickOnce_data()
{
    // Keys travel as int, and QFETCH has to name the same type; the test casts back to Qt::Key.
    QTest::addColumn<int>("key");
    QTest::newRow("return animates a click") << int(Qt::Key_Return);
    QTest::newRow("enter animates a click") << int(Qt::Key_Enter);
    QTest::newRow("space keeps the toolkit click") << int(Qt::Key_Space);
}

void tst_customCheckBox::keysClickOnce()
{
    QFETCH(int, key);
    BoxHost f;
    QCheckBox* box = f.activate();
    QVERIFY(box);

    QTest::keyClick(box, Qt::Key(key));

    // An animated click presses the box at once and finishes on a timer, so both the state and the
    // release are polled before the reports are compared.
    QTRY_VERIFY(box->isChecked());
    QTRY_VERIFY(!box->isDown());
    QCOMPARE(f.valueReports(), QStringList {QStringLiteral("ctlEvtInt(C,1)")});
}

void tst_customCheckBox::remoteClickIsUndone_data()
{
    QTest::addColumn<bool>("checked");
    QTest::newRow("unchecked stays unchecked") << false;
    QTest::newRow("checked stays checked") << true;
}

void tst_customCheckBox::remoteClickIsUndone()
{
    QFETCH(bool, checked);
    BoxHost f;
    // Set before activation, so the live box starts in this state. Both start states are needed:
    // with "unchecked" alone, an undo that just cleared the box would pass.
    f.e->setButtonOnChecked(checked);
    QCheckBox* box = f.activate();
    QVERIFY(box);
    QCOMPARE(box->isChecked(), checked);
    // Switched on after activation, so the recorded message can come only from the click.
    MessageService::setInRemote(true);

    QTest::mouseClick(box, Qt::LeftButton, {}, indicatorOf(box));

    QCOMPARE(m_messages, QStringList {QStringLiteral("...remote...")});
    QCOMPARE(box->isChecked(), checked);
    QCOMPARE(f.valueReports(), QStringList());
}

void tst_customCheckBox::remoteKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<int>("messages");
    QTest::newRow("refused space") << int(Qt::Key_Space) << false << 1;
    QTest::newRow("refused return") << int(Qt::Key_Return) << false << 1;
    // An allowed Return passes the guard without a message, but the box's own animated click is
    // left out, so the box stays unchecked.
    QTest::newRow("allowed return skips the click") << int(Qt::Key_Return) << true << 0;
    // The toolkit clicks; the click itself is then refused.
    QTest::newRow("allowed space clicks and is refused") << int(Qt::Key_Space) << true << 1;
}

void tst_customCheckBox::remoteKeys()
{
    QFETCH(int, key);
    QFETCH(bool, allowed);
    QFETCH(int, messages);
    BoxHost f;
    QCheckBox* box = f.activate();
    QVERIFY(box);
    MessageService::setInRemote(true);
    MessageService::setAllowedKeyPredicate(
        [key, allowed](QKeyEvent* e) { return allowed && e->key() == key; });

    QTest::keyClick(box, Qt::Key(key));

    // Had a click been animated, it would take effect only on release; checking earlier would miss
    // it.
    QTRY_VERIFY(!box->isDown());
    QCOMPARE(m_messages, QStringList(messages, QStringLiteral("...remote...")));
    QVERIFY(!box->isChecked());
    QCOMPARE(f.valueReports(), QStringList());
}

void tst_customCheckBox::clickWhileBusyIsDropped()
{
    BoxHost f;
    QCheckBox* box = f.activate();
    QVERIFY(box);
    // Clicks again from inside the report of the first click. If that nested click were reported
    // too, "ctlEvtInt(C,0)" would follow in the log.
    f.c.onInt = [box](int value) {
        if (value == 1)
            box->click();
    };

    QTest::mouseClick(box, Qt::LeftButton, {}, indicatorOf(box));

    QCOMPARE(f.valueReports(), QStringList {QStringLiteral("ctlEvtInt(C,1)")});

    f.c.onInt = nullptr;
    box->click();

    // The last click reports 1 again rather than 0, which fits a box that the nested click had
    // turned off: its report was dropped, not its toggle.
    QCOMPARE(f.valueReports(), (QStringList {"ctlEvtInt(C,1)", "ctlEvtInt(C,1)"}));
}

QTEST_MAIN(tst_customCheckBox)
#include "tst_customcheckbox.moc"
