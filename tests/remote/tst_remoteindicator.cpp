// SPDX-License-Identifier: BSD-3-Clause
// The annunciator and the Local key as the operator meets them, in each remote state.
#include <tessel/remoteindicator.h>
#include <tessel/scpiinstrument.h>

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>

using namespace tesselremote;

// Drives a RemoteIndicator bound to a ScpiInstrument and checks that the two agree on the remote
// state. Each data row sets the state on the instrument, reads the annunciator, triggers the Local
// key by mouse or by shortcut, and then compares the instrument's state with what the widget
// shows. A separate case destroys the instrument first and expects the widget to keep its last
// text.
class tst_RemoteIndicator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void localKey_data();
    void localKey();
    void indicatorOutlivedByInstrument();
};

void tst_RemoteIndicator::localKey_data()
{
    QTest::addColumn<RemoteState>("state");
    QTest::addColumn<bool>("byShortcut");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<RemoteState>("after");
    QTest::newRow("button returns from remote")
        << RemoteState::Remote << false << QStringLiteral("REM") << RemoteState::Local;
    QTest::newRow("shortcut returns from remote")
        << RemoteState::Remote << true << QStringLiteral("REM") << RemoteState::Local;
    QTest::newRow("button under lockout")
        << RemoteState::RemoteWithLockout << false << QStringLiteral("RWL")
        << RemoteState::RemoteWithLockout;
    QTest::newRow("shortcut under lockout")
        << RemoteState::RemoteWithLockout << true << QStringLiteral("RWL")
        << RemoteState::RemoteWithLockout;
}

void tst_RemoteIndicator::localKey()
{
    QFETCH(RemoteState, state);
    QFETCH(bool, byShortcut);
    QFETCH(QString, shown);
    QFETCH(RemoteState, after);
    // Declared before the indicator and so destroyed after it; the opposite order has its own
    // test.
    ScpiInstrument instrument;
    RemoteIndicator indicator(&instrument);
    indicator.setLocalShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    indicator.show();
    // Qt matches a window shortcut only while its window is active, so the key click below depends
    // on this wait.
    QVERIFY(QTest::qWaitForWindowActive(&indicator));

    instrument.setRemoteState(state);
    QCOMPARE(indicator.annunciator()->text(), shown);
    if (byShortcut)
        QTest::keyClick(&indicator, Qt::Key_L, Qt::ControlModifier);
    else
        QTest::mouseClick(indicator.localKey(), Qt::LeftButton);

    QCOMPARE(instrument.remoteState(), after);
    QCOMPARE(indicator.annunciator()->text(), after == RemoteState::Local ? QString() : shown);
    // Under lockout the key stays enabled although pressing it changes nothing.
    QCOMPARE(indicator.localKey()->isEnabled(), after != RemoteState::Local);
}

void tst_RemoteIndicator::indicatorOutlivedByInstrument()
{
    auto* instrument = new ScpiInstrument;
    RemoteIndicator indicator(instrument);
    instrument->setRemoteState(RemoteState::Remote);

    delete instrument;
    // The click must cope with the instrument already being gone.
    QTest::mouseClick(indicator.localKey(), Qt::LeftButton);

    QCOMPARE(indicator.annunciator()->text(), QStringLiteral("REM"));
}

QTEST_MAIN(tst_RemoteIndicator)
#include "tst_remoteindicator.moc"
