// SPDX-License-Identifier: BSD-3-Clause
// The demo's remote interface on its own model: remote values on painted and live fields, the
// Remote switch following the instrument's state, settings slots and *RST.
#include "mainwindow.h"
#include "notifications.h"
#include "panel.h"
#include "parametermodel.h"
#include "remotecontrol.h"
#include "rowlayout.h"
#include "rows.h"
#include "signalgenerator.h"

#include <messageservice.h>

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>

using tesselremote::RemoteState;

namespace {

// The demo with its remote interface. Members are destroyed in reverse order: the window goes
// before the instrument attached to it, and the remote control before its folder and the model.
struct Demo
{
    ParameterModel model;
    Notifications notes;
    RowContext context {model, notes};
    // A temporary folder for each demo, removed with it, so the tests do not share files.
    QTemporaryDir folder;
    std::unique_ptr<RemoteControl> remote;
    std::unique_ptr<MainWindow> window;

    bool open()
    {
        SignalGenerator::defineParameters(model, 0);
        RowLayout::measure(QApplication::font(), model);
        // Built on the defined parameters, and before the window, which is given its instrument.
        remote = std::make_unique<RemoteControl>(model, folder.path());
        window = std::make_unique<MainWindow>(context);
        window->attachRemote(&remote->instrument());
        window->resize(window->sizeHint());
        window->show();
        return QTest::qWaitForWindowActive(window.get());
    }
    // Runs the message and returns the reply at once; the tests look at the model and the widgets
    // straight afterwards, without processing events.
    QByteArray scpi(const QByteArray& message) { return remote->instrument().execute(message); }
};

} // namespace

class tst_RemoteControl : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after each test, also a failed one. The remote flag and the message box handler are not
    // part of a Demo and would otherwise carry over into the next test.
    void cleanup()
    {
        MessageService::setInRemote(false);
        setMessageBoxHandler(nullptr);
    }

    void liveFieldShowsRemoteValue()
    {
        Demo d;
        QVERIFY(d.open());
        Row* row = d.window->panel()->rowOf(d.model.find("frequency"));
        QVERIFY(d.window->panel()->activateTse(
            row->element(QStringLiteral("value")), tesselContainer::atHost));
        // The activated field has the keyboard, so the focus widget is its live edit; the cast
        // gives null if the focus is elsewhere.
        auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(edit);

        d.scpi("FREQ 2.5 GHZ");

        // The command is in GHz and the field in MHz with six decimals: 2.5 GHz is stored as 2500
        // and shown as 2500.000000.
        QCOMPARE(edit->text().trimmed(), QStringLiteral("2500.000000"));
        QCOMPARE(d.model.at(d.model.find("frequency")).value, 2500.0);
    }

    void remoteSwitchFollowsTheState()
    {
        Demo d;
        QVERIFY(d.open());
        QCheckBox* remoteSwitch = d.window->remoteSwitch();

        // A command enters remote: the switch, the lock and the title show it
        d.scpi("FREQ 2 GHZ");
        QVERIFY(remoteSwitch->isChecked());
        QVERIFY(MessageService::isInRemote());
        QVERIFY(d.window->windowTitle().startsWith(QStringLiteral("tessel demo")));
        QVERIFY(d.window->windowTitle().endsWith(QStringLiteral("[REM]")));

        // Under lockout the switch does not return to local
        d.scpi("SYST:RWL");
        // A click unchecks a checked box, so finding it checked afterwards shows that the switch
        // was set back to the instrument's state.
        remoteSwitch->click();
        QCOMPARE(d.remote->instrument().remoteState(), RemoteState::RemoteWithLockout);
        QVERIFY(remoteSwitch->isChecked());

        // From remote it does
        d.scpi("SYST:REM");
        remoteSwitch->click();
        QCOMPARE(d.remote->instrument().remoteState(), RemoteState::Local);
        QVERIFY(!MessageService::isInRemote());
        QCOMPARE(d.window->windowTitle(), QStringLiteral("tessel demo: signal generator"));
    }

    void outOfRangeRefused_data()
    {
        // The third column is what the query returns after the refusal. That is the default, as
        // each row opens a new demo, except after FREQ MAX: this part is carried out, and only the
        // step up from 6 GHz is refused.
        QTest::addColumn<QByteArray>("write");
        QTest::addColumn<QByteArray>("query");
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("frequency above the maximum")
            << QByteArray("FREQ 7 GHZ") << QByteArray("FREQ?") << QByteArray("1.0E+09");
        QTest::newRow("frequency below the minimum")
            << QByteArray("FREQ 1 KHZ") << QByteArray("FREQ?") << QByteArray("1.0E+09");
        QTest::newRow("a step up beyond the maximum")
            << QByteArray("FREQ MAX;:FREQ UP") << QByteArray("FREQ?") << QByteArray("6.0E+09");
        QTest::newRow("level above the maximum")
            << QByteArray("POW 30") << QByteArray("POW?") << QByteArray("-1.0E+01");
        QTest::newRow("an integer below the minimum")
            << QByteArray("SWE:POIN 1") << QByteArray("SWE:POIN?") << QByteArray("101");
    }
    // A value out of range is refused with -222 and changes nothing: never clamped to the bound.
    void outOfRangeRefused()
    {
        QFETCH(QByteArray, write);
        QFETCH(QByteArray, query);
        QFETCH(QByteArray, value);
        Demo d;
        QVERIFY(d.open());

        d.scpi(write);

        QVERIFY2(d.scpi("SYST:ERR?").startsWith("-222,\"Data out of range"), write.constData());
        // Reading an error takes it off the queue, so an empty queue now means that the write
        // raised exactly one.
        QCOMPARE(d.scpi("SYST:ERR?"), QByteArray("0,\"No error\""));
        QCOMPARE(d.scpi(query), value);
    }

    void slotsResetAndRefusedText()
    {
        Demo d;
        QVERIFY(d.open());

        // Slot 4 is saved at 2 GHz, the frequency then moves to 3 GHz, and the recall has to bring
        // back 2. The colon after each semicolon starts again at the root of the command tree.
        d.scpi("FREQ 2 GHZ;:SYST:NAME 'Bench 9';*SAV 4;:FREQ 3 GHZ;*RCL 4");
        QCOMPARE(d.scpi("FREQ?;:SYST:NAME?"), QByteArray("2.0E+09;\"Bench 9\""));
        d.scpi("*RST");
        // Both differ from what was set above, so this shows that the reset covers a number and a
        // text.
        QCOMPARE(d.scpi("FREQ?;:SYST:NAME?"), QByteArray("1.0E+09;\"Bench 3 generator\""));
        // A character the display cannot show is refused, not replaced
        d.scpi("SYST:NAME '\xe4\xb8\xad'");
        QVERIFY(d.scpi("SYST:ERR?").startsWith("-221,"));
        // Still the name from the reset: the refused text left no part of itself behind.
        QCOMPARE(d.scpi("SYST:NAME?"), QByteArray("\"Bench 3 generator\""));
    }
};

QTEST_MAIN(tst_RemoteControl)
#include "tst_remotecontrol.moc"
