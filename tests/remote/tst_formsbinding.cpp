// SPDX-License-Identifier: BSD-3-Clause
// A tessel::forms panel bound to an instrument: remote sets as a client makes them, seen on the
// panel's fields, in its signals and against its remote lock.
#include "scpierrors.h"

#include <tessel/formpanel.h>
#include <tessel/formsbinding.h>
#include <tessel/scpiinstrument.h>
#include <tessel/scpiserver.h>

#include <messageservice.h>

#include <QtCore/QTemporaryDir>
#include <QtNetwork/QTcpSocket>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

using namespace tesselforms;
using namespace tesselremote;

namespace {

// The rows differ on purpose. "level" has a defaultValue of -20 beside a value of -10, so a reset
// can be told from a return to the starting value. "wave" names its mnemonics and "range" leaves
// them to its captions. "gain" names DB in its header while the panel shows "x", and "free" has no
// "scpi" entry, so it gets no command.
const char description[] = R"({"sections": [{"title": "Output", "rows": [
    {"key": "freq", "kind": "number", "caption": "Frequency", "unit": "MHz", "minimum": 0.01,
     "maximum": 6000, "decimals": 6, "value": 1000, "scpi": "[SOURce:]FREQuency[:CW]"},
    {"key": "level", "kind": "number", "caption": "Level", "unit": "dBm", "minimum": -130,
     "maximum": 20, "decimals": 2, "value": -10, "defaultValue": -20, "scpi": "POWer"},
    {"key": "gain", "kind": "number", "caption": "Gain", "unit": "x", "minimum": 0,
     "maximum": 10, "decimals": 1, "value": 1, "scpi": "GAIN DB"},
    {"key": "wave", "kind": "choice", "caption": "Waveform", "choices": ["Sine", "Square"],
     "scpi": "FUNCtion SINusoid|SQUare"},
    {"key": "range", "kind": "choice", "caption": "Range", "choices": ["Low", "High"],
     "scpi": "RANGe"},
    {"key": "out", "kind": "check", "caption": "Output", "text": "on", "scpi": "OUTPut"},
    {"key": "name", "kind": "text", "caption": "Name", "maxLength": 8, "scpi": "NAME"},
    {"key": "temp", "kind": "readonly", "caption": "Temperature", "value": "41.5",
     "scpi": "TEMPerature"},
    {"key": "free", "kind": "number", "caption": "Unbound", "value": 3}
]}]})";

// Puts the described rows on a shown panel but binds no commands: each test does that itself, with
// the whole description or with declarations of its own. Members are destroyed in reverse order,
// so the binding goes before the instrument and the panel it was given pointers to.
struct Fixture
{
    QWidget window;
    // Owned by the window as its child, so there is no delete here.
    FormPanel* panel = new FormPanel(&window);
    ScpiInstrument instrument;
    // Held by pointer because it is made in the constructor body, after the panel has its rows.
    std::unique_ptr<FormsBinding> binding;

    Fixture()
    {
        // Called outside the assertion, because Q_ASSERT drops its expression in release builds
        // and the rows would then never be added.
        const bool declared = panel->addDescription(description);
        Q_ASSERT(declared);
        Q_UNUSED(declared);
        binding = std::make_unique<FormsBinding>(panel, &instrument);
        window.resize(600, 400);
        // No layout joins the panel to the window, so it needs a size of its own.
        panel->resize(600, 400);
        // Exposure comes later, through the event loop. Tests that need focus or count paints wait
        // for it first.
        window.show();
    }

    // Reading empties the queue, so a second call returns just the errors raised since the first.
    QList<int> errors() { return drainScpiErrors(instrument); }
};

// Counts the paint events of a widget and the widgets in it.
class PaintCounter : public QObject
{
public:
    // Filtering on the application shows the events of all widgets, so children the panel creates
    // later are counted without a filter of their own.
    explicit PaintCounter(QWidget* widget) : m_widget(widget) { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    int paints = 0;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The type is tested before the cast, since the filter also sees objects that are not
        // widgets. Each widget counts separately: a repaint reaching the panel and two children
        // adds three.
        if (event->type() == QEvent::Paint && watched->isWidgetType()
            && (watched == m_widget || m_widget->isAncestorOf(static_cast<QWidget*>(watched))))
            ++paints;
        // The event goes on to its widget. Returning true would swallow the paint.
        return false;
    }

private:
    // Not owned. The tests declare the counter after the fixture, so it is gone before the panel
    // is.
    QWidget* m_widget;
};

} // namespace

// Qt Test runs each private slot as a test, once per row where a slot of the same name ending in
// _data supplies rows. Every run builds its own panel and instrument, so values and queued errors
// do not carry over.
class tst_FormsBinding : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The remote flag is reached through static calls and outlives a fixture, so it is cleared
    // before each run.
    void init() { MessageService::setInRemote(false); }
    // Runs after a failed check too, so a test that stops while locked does not leave the flag
    // set.
    void cleanup() { MessageService::setInRemote(false); }

    void everyKindThroughItsHeader_data();
    void everyKindThroughItsHeader();
    void refusalsLeaveTheValue_data();
    void refusalsLeaveTheValue();
    void remoteSetReachesLiveFieldAsValueChanged();
    void remoteSetsPassTheLockLocalKeysDoNot();
    void editCheckAppliesToRemoteSets();
    void burstOfSetsRepaintsOnce();
    void clientBurstsRepaintOncePerInterval();
    void resetSaveAndRecall();
    void badDeclarationsAreReported();
    void panelAndCommandsInOneCall();
    void limitsChangedAtRunTime_data();
    void limitsChangedAtRunTime();
    void unitChangedAtRunTime_data();
    void unitChangedAtRunTime();
};

// "answer" is what the client reads, in base units, and "value" is what the panel holds, in the
// field's unit: 2.5 GHZ reads back as 2.5E+09 and is stored as 2500 MHz.
void tst_FormsBinding::everyKindThroughItsHeader_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("number in its base unit")
        << QByteArray("FREQ 2.5 GHZ;FREQ?") << QByteArray("2.5E+09") << QStringLiteral("freq")
        << QVariant(2500.0);
    QTest::newRow("dBm as it is") << QByteArray("POW -3.25 DBM;POW?") << QByteArray("-3.25E+00")
                                  << QStringLiteral("level") << QVariant(-3.25);
    // The unit in the header wins over the panel's "x", and the number passes through unscaled.
    QTest::newRow("unit named in the header")
        << QByteArray("GAIN 2.5 DB;GAIN?") << QByteArray("2.5E+00") << QStringLiteral("gain")
        << QVariant(2.5);
    // A choice is stored as its index: SQU, the short form of SQUare, is the second of two, so 1.
    QTest::newRow("choice by its mnemonic") << QByteArray("FUNC SQU;FUNC?") << QByteArray("SQU")
                                            << QStringLiteral("wave") << QVariant(1);
    // This row declares no mnemonics, so the choice "High" is matched as HIGH.
    QTest::newRow("mnemonic from the caption")
        << QByteArray("RANG HIGH;RANG?") << QByteArray("HIGH") << QStringLiteral("range")
        << QVariant(1);
    QTest::newRow("check box as a boolean") << QByteArray("OUTP ON;OUTP?") << QByteArray("1")
                                            << QStringLiteral("out") << QVariant(true);
    QTest::newRow("text as a string")
        << QByteArray("NAME 'bench';NAME?") << QByteArray("\"bench\"") << QStringLiteral("name")
        << QVariant(QStringLiteral("bench"));
    // The panel keeps the string "41.5" while the client gets a number.
    QTest::newRow("read-only answers")
        << QByteArray("TEMP?") << QByteArray("4.15E+01") << QStringLiteral("temp")
        << QVariant(QStringLiteral("41.5"));
}

void tst_FormsBinding::everyKindThroughItsHeader()
{
    QFETCH(QByteArray, message);
    QFETCH(QByteArray, answer);
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    Fixture f;
    QVERIFY2(f.binding->bindDescription(description), qPrintable(f.binding->problems().join(',')));

    // The set answers nothing, so the whole reply is that of the query after it.
    QCOMPARE(f.instrument.execute(message), answer);

    QCOMPARE(f.panel->value(key), value);
    QCOMPARE(f.errors(), QList<int>());
}

// The codes are standard SCPI ones: -222 out of range, -224 illegal value, -221 settings conflict,
// -113 undefined header.
void tst_FormsBinding::refusalsLeaveTheValue_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<int>("code");
    // 7 GHz is 7000 in the field's MHz, above its 6000.
    QTest::newRow("above the field's maximum") << QByteArray("FREQ 7 GHZ") << -222;
    // This takes seven decimals in MHz and the field has six, so it is refused and not rounded.
    QTest::newRow("finer than the field shows") << QByteArray("FREQ 1.0000001 MHZ") << -224;
    QTest::newRow("unknown mnemonic") << QByteArray("FUNC TRI") << -224;
    // Nine characters against a maxLength of 8.
    QTest::newRow("text too long for the field") << QByteArray("NAME '123456789'") << -221;
    // A read-only row has a query but no set form, so the header itself is unknown.
    QTest::newRow("read-only set") << QByteArray("TEMP 3") << -113;
    QTest::newRow("unbound field") << QByteArray("FREE 3") << -113;
}

void tst_FormsBinding::refusalsLeaveTheValue()
{
    QFETCH(QByteArray, message);
    QFETCH(int, code);
    Fixture f;
    f.binding->bindDescription(description);
    const QVariantList before {f.panel->value(QStringLiteral("freq")),
        f.panel->value(QStringLiteral("wave")), f.panel->value(QStringLiteral("name"))};

    f.instrument.execute(message);

    // Comparing the whole list also proves that one refusal queues one error and not several.
    QCOMPARE(f.errors(), QList<int> {code});
    QCOMPARE((QVariantList {f.panel->value(QStringLiteral("freq")),
                 f.panel->value(QStringLiteral("wave")), f.panel->value(QStringLiteral("name"))}),
        before);
}

void tst_FormsBinding::remoteSetReachesLiveFieldAsValueChanged()
{
    Fixture f;
    f.binding->bindDescription(description);
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    // Activating the field puts a live line edit in focus, which is how the test gets hold of it
    // below.
    QVERIFY(f.panel->activate(QStringLiteral("freq")));
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(edit);
    // The spies start after the activation, so signals from opening the editor are not counted.
    QSignalSpy changed(f.panel, &FormPanel::valueChanged);
    QSignalSpy edited(f.panel, &FormPanel::valueEdited);

    f.instrument.execute("FREQ 1.5 GHZ");

    // 1.5 GHz is 1500 MHz, written with the field's six decimals into the editor that is already
    // open.
    QCOMPARE(edit->text().trimmed(), QStringLiteral("1500.000000"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("freq"));
    // A remote set must not pass for an operator's edit, so valueEdited stays silent.
    QCOMPARE(edited.count(), 0);
}

void tst_FormsBinding::remoteSetsPassTheLockLocalKeysDoNot()
{
    Fixture f;
    f.binding->bindDescription(description);
    // Links the instrument to the panel's lock: any state but Local counts as remote.
    f.instrument.setRemoteStateHandler(
        [](RemoteState s) { MessageService::setInRemote(s != RemoteState::Local); });
    int refusals = 0;
    // Takes the place of the message box, so a refusal is counted here.
    setMessageBoxHandler([&refusals](const char*) { ++refusals; });
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    QVERIFY(f.panel->activate(QStringLiteral("level")));
    QWidget* edit = QApplication::focusWidget();
    QVERIFY(edit);

    // Given lockout from the client
    f.instrument.execute("SYST:RWL");
    QVERIFY(MessageService::isInRemote());

    // When the client sets a value and the operator types
    f.instrument.execute("POW 5");
    QTest::keyClicks(edit, QStringLiteral("7"));
    QTest::keyClick(edit, Qt::Key_Return);

    // Then the remote value stands and the keys were refused
    QCOMPARE(f.panel->value(QStringLiteral("level")), QVariant(5.0));
    // A lower bound, as two keys are sent and the test does not fix how many messages they raise.
    QVERIFY(refusals >= 1);
    f.instrument.execute("SYST:LOC");
    QVERIFY(!MessageService::isInRemote());
    setMessageBoxHandler(nullptr);
}

void tst_FormsBinding::editCheckAppliesToRemoteSets()
{
    Fixture f;
    f.binding->bindDescription(description);
    // The check sees the value in the field's own unit, here dBm. Returning false refuses the set,
    // and the message travels to the client in the error text.
    f.binding->setEditCheck([](const QString& key, QVariant& value, QString& message) {
        if (key == QLatin1String("level") && value.toDouble() > 10) {
            message = QStringLiteral("level: above 10 dBm with the attenuator off");
            return false;
        }
        return true;
    });

    // A refused command does not stop the rest of the message: 15 is turned down, then 5 is taken.
    f.instrument.execute("POW 15;POW 5");

    // Queried directly because errors() keeps the codes and drops the text.
    QCOMPARE(f.instrument.execute("SYST:ERR?"),
        QByteArray("-221,\"Settings conflict;level: above 10 dBm with the attenuator off\""));
    QCOMPARE(f.panel->value(QStringLiteral("level")), QVariant(5.0));
}

void tst_FormsBinding::burstOfSetsRepaintsOnce()
{
    Fixture f;
    f.binding->bindDescription(description);
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    // Lets the paints of the first showing pass before counting starts.
    QTest::qWait(50);
    PaintCounter counter(f.panel);

    // The last set is 1000 kHz, which the field holds as 1.0 MHz.
    for (int i = 1; i <= 1000; ++i)
        f.instrument.execute("FREQ " + QByteArray::number(i) + " KHZ");
    // Two turns, so that events posted during the first are handled as well.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();

    QCOMPARE(f.panel->value(QStringLiteral("freq")), QVariant(1.0));
    QVERIFY2(counter.paints <= 1, qPrintable(QString::number(counter.paints)));
}

void tst_FormsBinding::clientBurstsRepaintOncePerInterval()
{
    Fixture f;
    f.binding->bindDescription(description);
    ScpiServer server(&f.instrument);
    // Port 0 lets the system choose a free port, which the client then takes from serverPort().
    QVERIFY(server.listen(QHostAddress(QHostAddress::LocalHost), 0));
    // An interval far longer than the bursts take.
    server.setRepaintThrottle(f.panel, 2000);
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, server.serverPort());
    QVERIFY(client.waitForConnected(5000));
    QTest::qWait(50);
    PaintCounter counter(f.panel);

    // Ten bursts, each in a turn of its own
    for (int burst = 1; burst <= 10; ++burst) {
        // The *OPC? gives the client a line to wait for, so the set before it has been carried out
        // when that line arrives.
        client.write("FREQ " + QByteArray::number(burst) + " MHZ;*OPC?\n");
        // Server and client share this thread, so the wait has to keep the event loop running for
        // the server to answer.
        QTRY_VERIFY(client.canReadLine());
        client.readLine();
        QTest::qWait(10);
    }

    // Then the values changed at once, the panel painted once at most meanwhile, and once more
    // when the interval ended
    QCOMPARE(f.panel->value(QStringLiteral("freq")), QVariant(10.0));
    const int during = counter.paints;
    QVERIFY2(during <= 1, qPrintable(QString::number(during)));
    // The 5000 ms limit leaves room for the 2000 ms interval to end.
    QTRY_VERIFY_WITH_TIMEOUT(counter.paints > during, 5000);
}

void tst_FormsBinding::resetSaveAndRecall()
{
    Fixture f;
    f.binding->bindDescription(description);
    QTemporaryDir folder;
    // The slots go below a temporary folder, which is deleted with its contents when the test
    // ends.
    f.binding->setSettingsFolder(folder.filePath(QStringLiteral("slots")));

    // Slot 2 is saved before the frequency moves on to 3 GHz, so the recall below has something to
    // undo. The leading colons start each header from the root.
    f.instrument.execute("FREQ 2 GHZ;:NAME 'two';*SAV 2;:FREQ 3 GHZ");
    f.instrument.execute("*RST");
    // The declared defaults, not the values the fields had when they were bound
    QCOMPARE(f.instrument.execute("FREQ?;:NAME?;:POW?"), QByteArray("1.0E+09;\"\";-2.0E+01"));
    f.instrument.execute("POW -5;POW DEF");
    QCOMPARE(f.instrument.execute("POW?"), QByteArray("-2.0E+01"));
    f.instrument.execute("*RCL 2");
    QCOMPARE(f.instrument.execute("FREQ?;:NAME?"), QByteArray("2.0E+09;\"two\""));
    // Slot 3 was never saved, which gives -200, and 10 is outside the slot numbers, which gives
    // -222.
    f.instrument.execute("*RCL 3;*SAV 10");
    QCOMPARE(f.errors(), (QList<int> {-200, -222}));

    // A host's own reset replaces the bound values
    bool called = false;
    f.binding->setResetHandler([&called] { called = true; });
    f.instrument.execute("*RST");
    QVERIFY(called);
    // Still the recalled 2 GHz. The binding's own reset would have brought back 1 GHz.
    QCOMPARE(f.instrument.execute("FREQ?"), QByteArray("2.0E+09"));
}

void tst_FormsBinding::badDeclarationsAreReported()
{
    Fixture f;
    FieldDeclaration wave;
    wave.key = QStringLiteral("wave");
    wave.kind = Kind::Choice;
    wave.choices = {QStringLiteral("Sine"), QStringLiteral("Square")};
    // One mnemonic for two choices, so the declaration cannot be bound.
    wave.scpi = QStringLiteral("FUNCtion SINusoid");
    FieldDeclaration missing;
    missing.key = QStringLiteral("nowhere");
    missing.scpi = QStringLiteral("NOWHere");
    FieldDeclaration freq;
    freq.key = QStringLiteral("freq");
    freq.unit = QStringLiteral("MHz");
    freq.maximum = 6000;
    freq.decimals = 6;
    freq.scpi = QStringLiteral("FREQuency");

    // One bad declaration makes the result false, yet the good ones are still bound, as the query
    // at the end shows.
    QVERIFY(!f.binding->bind({wave, missing, freq}));

    QCOMPARE(f.binding->problems().size(), 2);
    QVERIFY(f.binding->problems().at(0).startsWith(QStringLiteral("wave: 1 mnemonics")));
    QVERIFY(f.binding->problems().at(1).startsWith(QStringLiteral("nowhere:")));
    QCOMPARE(f.instrument.execute("FREQ?"), QByteArray("1.0E+09"));
}

void tst_FormsBinding::panelAndCommandsInOneCall()
{
    // Built without the fixture, whose panel already has the rows that the binding is to add here.
    FormPanel panel;
    ScpiInstrument instrument;
    FormsBinding binding(&panel, &instrument);

    // A description the panel refuses binds nothing
    QVERIFY(!binding.addDescription(
        R"({"sections": [{"rows": [{"key": "f", "kind": "number", "maximum": "x",
            "scpi": "FREQuency"}]}]})"));
    QCOMPARE(binding.problems().size(), 1);
    QVERIFY(binding.problems().first().contains(QStringLiteral("maximum")));
    // The command is unknown, so the proof is the -113 read from the queue next.
    instrument.execute("FREQ?");
    QCOMPARE(instrument.execute("SYST:ERR?").left(4), QByteArray("-113"));

    // A good one declares the rows and their commands
    QVERIFY(binding.addDescription(description));
    QVERIFY(panel.contains(QStringLiteral("freq")));
    QCOMPARE(instrument.execute("FREQ?"), QByteArray("1.0E+09"));
}

void tst_FormsBinding::limitsChangedAtRunTime_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QList<int>>("errors");
    QTest::newRow("MAX query") << QByteArray("FREQ? MAX") << QByteArray("3.0E+09") << QList<int>();
    QTest::newRow("MIN query") << QByteArray("FREQ? MIN") << QByteArray("1.0E+06") << QList<int>();
    // 4 GHz lies within the declared 6000 MHz but above the 3000 set at run time, so the old value
    // stays.
    QTest::newRow("above the new maximum")
        << QByteArray("FREQ 4 GHZ;:FREQ?") << QByteArray("1.0E+09") << QList<int> {-222};
    QTest::newRow("MAX set") << QByteArray("FREQ MAX;:FREQ?") << QByteArray("3.0E+09")
                             << QList<int>();
    // 1.001 is inside the range and needs three decimals where two are now allowed, so the
    // precision alone refuses it.
    QTest::newRow("finer than the new decimals")
        << QByteArray("FREQ 1.001 MHZ;:FREQ?") << QByteArray("1.0E+09") << QList<int> {-224};
    // The declared default of -20 lies above the new maximum of -30, so DEF gives -30.
    QTest::newRow("the default moved into the new range")
        << QByteArray("POW? DEF") << QByteArray("-3.0E+01") << QList<int>();
}

// The host changes range, decimals and unit while the binding stands: queries and sets follow the
// panel as it is now, never the declaration as it was bound.
void tst_FormsBinding::limitsChangedAtRunTime()
{
    QFETCH(QByteArray, message);
    QFETCH(QByteArray, answer);
    QFETCH(QList<int>, errors);
    Fixture f;
    f.binding->bindDescription(description);
    // The limits change after binding, so an answer built from the bound declaration would fail
    // the rows.
    QVERIFY(f.panel->setRange(QStringLiteral("freq"), 1, 3000));
    QVERIFY(f.panel->setDecimals(QStringLiteral("freq"), 2));
    QVERIFY(f.panel->setRange(QStringLiteral("level"), -130, -30));

    QCOMPARE(f.instrument.execute(message), answer);

    QCOMPARE(f.errors(), errors);
}

// "answer" holds the value and the maximum in base units: 1000 kHz is 1.0E+06 and 6000 kHz is
// 6.0E+06. "write" sends 2000 of the new unit under another prefix.
void tst_FormsBinding::unitChangedAtRunTime_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QByteArray>("write");
    QTest::addColumn<double>("stored");
    QTest::newRow("kHz") << QStringLiteral("kHz") << QByteArray("1.0E+06;6.0E+06")
                         << QByteArray("FREQ 2 MHZ") << 2000.0;
    // The panel shows the micro and ohm signs as their look-alikes: the units stay the same.
    QTest::newRow("micro sign") << QStringLiteral("\u00B5s") << QByteArray("1.0E-03;6.0E-03")
                                << QByteArray("FREQ 2 MS") << 2000.0;
    // MOHM means megohm, so 2 MOHM is 2000 kilohm, whereas the MS of the row above is
    // milliseconds.
    QTest::newRow("ohm sign") << QStringLiteral("k\u03A9") << QByteArray("1.0E+06;6.0E+06")
                              << QByteArray("FREQ 2 MOHM") << 2000.0;
}

// A field in MHz given another unit: its value, 1000, is now 1000 of the new unit to the client.
void tst_FormsBinding::unitChangedAtRunTime()
{
    QFETCH(QString, unit);
    QFETCH(QByteArray, answer);
    QFETCH(QByteArray, write);
    QFETCH(double, stored);
    Fixture f;
    f.binding->bindDescription(description);
    // Only the unit changes; the stored 1000 and the limit of 6000 keep their numbers.
    QVERIFY(f.panel->setUnit(QStringLiteral("freq"), unit));

    QCOMPARE(f.instrument.execute("FREQ?;:FREQ? MAX"), answer);
    f.instrument.execute(write);

    QCOMPARE(f.errors(), QList<int>());
    QCOMPARE(f.panel->value(QStringLiteral("freq")).toDouble(), stored);
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(tst_FormsBinding)
#include "tst_formsbinding.moc"
