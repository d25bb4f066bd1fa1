// SPDX-License-Identifier: BSD-3-Clause
#include "inputprobes.h"

#include <customradiopair.h>
#include <messageservice.h>

#include <QtTest/QtTest>

namespace {

// A shown parent with a pair at (1, 1), 100 x 20, owned by a recording control.
struct PairFixture
{
    // Members are constructed in this order and destroyed in reverse. owner is given log,
    // parentKeys &parent and recorder messages, so moving one of them above the object it takes
    // would hand over something not yet built.
    RecordingLog log;
    RecordingControl owner {log, QStringLiteral("A"), 0, 0, 120, 30};
    QWidget parent;
    KeyCounter parentKeys {&parent};
    QStringList messages;
    MessageBoxRecorder recorder {messages};
    // Created with parent as its Qt parent and so deleted with it, without a delete here. parent
    // is declared after owner and is destroyed first, so the pair goes while its owner still
    // exists.
    customRadioPair* pair;

    explicit PairFixture(bool value)
    {
        parent.resize(200, 60);
        pair = new customRadioPair(
            QStringLiteral("Off"), QStringLiteral("On"), &parent, &owner, value);
        pair->setGeometry(1, 1, 100, 20);
    }

    QStringList reported() const { return log.filtered({QStringLiteral("ctlEvtInt")}); }
    void showAndFocus() { showFocused(parent, *pair); }
    // Asks both buttons, because they could disagree: for true, button 0 must be off and button 1
    // on. A pair with both or neither checked fails for either value.
    bool showsValue(bool value) const
    {
        return pair->button(0)->isChecked() == !value && pair->button(1)->isChecked() == value;
    }
};

} // namespace

class tst_customRadioPair : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void constructionShowsValueSilently_data();
    void constructionShowsValueSilently();
    void setCheckedDoesNotReport();
    void clicks_data();
    void clicks();
    void animateClickAlwaysReportsInvertedValue();
    void keys_data();
    void keys();
    void remoteClickReassertsValue_data();
    void remoteClickReassertsValue();
    void remoteKeys_data();
    void remoteKeys();
    void layout_data();
    void layout();
    void buttonSelection_data();
    void buttonSelection();
    void nullParentAndOwnerAreSafe();
};

// Remote operation is set through static calls and so outlasts a fixture. Qt Test runs init and
// cleanup around each data row, which starts a row locally whatever the row before it left behind.
void tst_customRadioPair::init()
{
    restoreLocalOperation();
}

// Runs also when a failed check made the test return early, with remote operation still switched
// on.
void tst_customRadioPair::cleanup()
{
    restoreLocalOperation();
}

void tst_customRadioPair::constructionShowsValueSilently_data()
{
    QTest::addColumn<bool>("value");
    QTest::newRow("false checks the first button") << false;
    QTest::newRow("true checks the second button") << true;
}

void tst_customRadioPair::constructionShowsValueSilently()
{
    QFETCH(bool, value);
    PairFixture f(value);

    QVERIFY(f.showsValue(value));
    QVERIFY(f.reported().isEmpty());
    QCOMPARE(f.pair->objectName(), QStringLiteral("customRadioPair"));
    QCOMPARE(f.pair->button(0)->objectName(), QStringLiteral("Button1"));
    QCOMPARE(f.pair->button(1)->objectName(), QStringLiteral("Button2"));
    // The pair holds the keyboard focus, never a button.
    QCOMPARE(f.pair->focusPolicy(), Qt::StrongFocus);
    QCOMPARE(f.pair->button(0)->focusPolicy(), Qt::NoFocus);
    QCOMPARE(f.pair->button(1)->focusPolicy(), Qt::NoFocus);
}

// Both calls change the shown value, from false to true and back, so a setChecked that reported
// would leave entries in the log.
void tst_customRadioPair::setCheckedDoesNotReport()
{
    PairFixture f(false);

    f.pair->setChecked(true);
    QVERIFY(f.showsValue(true));
    f.pair->setChecked(false);
    QVERIFY(f.showsValue(false));

    QVERIFY(f.reported().isEmpty());
}

// A click is reported when it changes the value. "second twice" starts at false: the first click
// on button 1 gives ctlEvtInt(A,1), the second finds the value already true and adds nothing.
void tst_customRadioPair::clicks_data()
{
    QTest::addColumn<bool>("value");
    QTest::addColumn<QList<int>>("clicked");
    QTest::addColumn<bool>("expected");
    QTest::addColumn<QStringList>("reported");
    QTest::newRow("second while false")
        << false << QList<int> {1} << true << QStringList {QStringLiteral("ctlEvtInt(A,1)")};
    QTest::newRow("second twice") << false << QList<int> {1, 1} << true
                                  << QStringList {QStringLiteral("ctlEvtInt(A,1)")};
    QTest::newRow("checked first again") << false << QList<int> {0} << false << QStringList {};
    QTest::newRow("checked second again") << true << QList<int> {1} << true << QStringList {};
    QTest::newRow("first, second, first")
        << true << QList<int> {0, 1, 0} << false
        << QStringList {QStringLiteral("ctlEvtInt(A,0)"), QStringLiteral("ctlEvtInt(A,1)"),
               QStringLiteral("ctlEvtInt(A,0)")};
}

void tst_customRadioPair::clicks()
{
    QFETCH(bool, value);
    QFETCH(QList<int>, clicked);
    QFETCH(bool, expected);
    QFETCH(QStringList, reported);
    PairFixture f(value);
    f.showAndFocus();
    QSignalSpy activated(f.pair, &customRadioPair::activated);

    for (int which : clicked) {
        QRadioButton* b = f.pair->button(which);
        QTest::mouseClick(b, Qt::LeftButton, {}, indicatorOf(b));
        QVERIFY(f.showsValue(which == 1));
    }

    QVERIFY(f.showsValue(expected));
    QCOMPARE(f.reported(), reported);
    QCOMPARE(activated.count(), 0);
}

// The value is read straight after each call with no event loop in between, so the inversion has
// to be complete when animateClick returns. Two calls take false to true and back, reporting 1 and
// then 0. The pair is not shown here, so this has to work on a hidden widget too.
void tst_customRadioPair::animateClickAlwaysReportsInvertedValue()
{
    PairFixture f(false);

    f.pair->animateClick();
    QVERIFY(f.showsValue(true));
    f.pair->animateClick();
    QVERIFY(f.showsValue(false));

    QCOMPARE(f.reported(),
        (QStringList {QStringLiteral("ctlEvtInt(A,1)"), QStringLiteral("ctlEvtInt(A,0)")}));
}

void tst_customRadioPair::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("inverts");
    QTest::newRow("Space") << int(Qt::Key_Space) << true;
    QTest::newRow("Return") << int(Qt::Key_Return) << true;
    QTest::newRow("Enter") << int(Qt::Key_Enter) << true;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
    QTest::newRow("letter") << int(Qt::Key_A) << false;
    QTest::newRow("Left") << int(Qt::Key_Left) << false;
}

void tst_customRadioPair::keys()
{
    QFETCH(int, key);
    QFETCH(bool, inverts);
    PairFixture f(false);
    f.showAndFocus();

    QTest::keyClick(f.pair, Qt::Key(key));

    QVERIFY(f.showsValue(inverts));
    QCOMPARE(
        f.reported(), inverts ? QStringList {QStringLiteral("ctlEvtInt(A,1)")} : QStringList {});
    // Every key, also the three that invert, goes on to the parent.
    QCOMPARE(f.parentKeys.keys, QList<int> {key});
}

void tst_customRadioPair::remoteClickReassertsValue_data()
{
    QTest::addColumn<bool>("value");
    QTest::addColumn<int>("which");
    QTest::newRow("other button") << false << 1;
    QTest::newRow("checked button") << false << 0;
    QTest::newRow("other button, true") << true << 0;
}

// A radio button checks itself when clicked, so a refused click has to be undone in the display.
// In the row "other button" the click lands on button 1 while the value is false, and button 0
// must be checked again afterwards.
void tst_customRadioPair::remoteClickReassertsValue()
{
    QFETCH(bool, value);
    QFETCH(int, which);
    PairFixture f(value);
    f.showAndFocus();
    MessageService::setInRemote(true);

    QRadioButton* b = f.pair->button(which);
    QTest::mouseClick(b, Qt::LeftButton, {}, indicatorOf(b));

    QCOMPARE(f.messages, QStringList {QStringLiteral("...remote...")});
    QVERIFY(f.showsValue(value));
    QVERIFY(f.reported().isEmpty());
}

void tst_customRadioPair::remoteKeys_data()
{
    QTest::addColumn<bool>("allowed");
    QTest::newRow("allowed Space") << true;
    QTest::newRow("refused Space") << false;
}

// Neither row inverts the value. Permission for the key decides whether it is refused with a
// message or passed on, not whether Space may operate the pair.
void tst_customRadioPair::remoteKeys()
{
    QFETCH(bool, allowed);
    PairFixture f(false);
    f.showAndFocus();
    enterRemoteControl(allowed);

    QTest::keyClick(f.pair, Qt::Key_Space);

    QVERIFY(f.showsValue(false));
    QVERIFY(f.reported().isEmpty());
    QCOMPARE(f.messages, allowed ? QStringList {} : QStringList {QStringLiteral("...remote...")});
    // An allowed key reaches the toolkit's handling (and so the parent), a refused one nothing.
    QCOMPARE(f.parentKeys.keys, allowed ? QList<int> {Qt::Key_Space} : QList<int> {});
}

// The buttons take half the width each, rounded down, and the second starts at x + width - width /
// 2. For 101 at x 0 that is 0 + 101 - 50 = 51, for 60 at x 2 it is 2 + 60 - 30 = 32. The pair's
// own x and y are carried over into the button positions.
void tst_customRadioPair::layout_data()
{
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QRect>("first");
    QTest::addColumn<QRect>("second");
    QTest::newRow("in a frame of width 1")
        << QRect(1, 1, 100, 20) << QRect(1, 1, 50, 20) << QRect(51, 1, 50, 20);
    QTest::newRow("odd width at the origin leaves column 50 free")
        << QRect(0, 0, 101, 24) << QRect(0, 0, 50, 24) << QRect(51, 0, 50, 24);
    QTest::newRow("in a frame of width 2")
        << QRect(2, 2, 60, 16) << QRect(2, 2, 30, 16) << QRect(32, 2, 30, 16);
}

void tst_customRadioPair::layout()
{
    QFETCH(QRect, geometry);
    QFETCH(QRect, first);
    QFETCH(QRect, second);
    PairFixture f(false);

    f.pair->setGeometry(geometry);
    // Qt holds back resize events for a hidden widget until it is shown, so the button geometry is
    // read after the window is exposed.
    f.parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.parent));

    QCOMPARE(f.pair->button(0)->geometry(), first);
    QCOMPARE(f.pair->button(1)->geometry(), second);
}

// Button 0 is chosen by exactly 0. The other numbers tried, 1, 7 and -1, give the second button,
// so a number out of range yields a button and not null.
void tst_customRadioPair::buttonSelection_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("name");
    QTest::newRow("0") << 0 << QStringLiteral("Button1");
    QTest::newRow("1") << 1 << QStringLiteral("Button2");
    QTest::newRow("7") << 7 << QStringLiteral("Button2");
    QTest::newRow("-1") << -1 << QStringLiteral("Button2");
}

void tst_customRadioPair::buttonSelection()
{
    QFETCH(int, which);
    QFETCH(QString, name);
    PairFixture f(false);

    QCOMPARE(f.pair->button(which)->objectName(), name);
}

void tst_customRadioPair::nullParentAndOwnerAreSafe()
{
    // A host may make the pair on its own, without a composite control or a parent yet.
    customRadioPair pair(QStringLiteral("Off"), QStringLiteral("On"), nullptr, nullptr, false);
    pair.resize(100, 20);
    pair.show();
    QVERIFY(QTest::qWaitForWindowActive(&pair));
    QSignalSpy activated(&pair, &customRadioPair::activated);

    QTest::keyClick(&pair, Qt::Key_Space);
    QTest::mouseClick(pair.button(0), Qt::LeftButton, {}, indicatorOf(pair.button(0)));
    pair.animateClick();

    // Three inversions starting from false: Space gives true, the click on the first button false,
    // animateClick true.
    QVERIFY(pair.isChecked());
    QVERIFY(!pair.button(0)->isChecked());
    QVERIFY(pair.button(1)->isChecked());
    QCOMPARE(activated.count(), 0);
}

QTEST_MAIN(tst_customRadioPair)
#include "tst_customradiopair.moc"
