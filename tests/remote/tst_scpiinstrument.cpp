// SPDX-License-Identifier: BSD-3-Clause
// The dispatcher as a client sees it: answers, errors and status for program messages sent to a
// small instrument of one parameter per kind.
#include "scpierrors.h"

#include <tessel/scpiinstrument.h>

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using namespace tesselremote;

namespace {

// An instrument with one parameter of each kind, whose values live here.
struct Fixture
{
    // The callbacks made in add() capture this Fixture, so it must stay at one address for as long
    // as the instrument may call them.
    ScpiInstrument instrument;
    // Values are held in each parameter's own unit, not in the unit of the answers: 1000.0 is in
    // MHz and is answered as 1.0E+09. The constructor reads the default values from here.
    QVariantMap values {{QStringLiteral("freq"), 1000.0}, {QStringLiteral("pow"), -10.0},
        {QStringLiteral("outp"), false}, {QStringLiteral("func"), 0},
        {QStringLiteral("name"), QString()}, {QStringLiteral("points"), 11},
        {QStringLiteral("temp"), QStringLiteral("23.5")}, {QStringLiteral("outp2"), true},
        {QStringLiteral("width"), 10.0}};

    Fixture()
    {
        // Limits are in MHz too, so 0.009 is answered as 9.0E+03 and 6000 as 6.0E+09. Six decimals
        // of a MHz make the finest setting 1 Hz.
        add(QStringLiteral("[SOURce:]FREQuency[:CW]"), QStringLiteral("freq"), ScpiKind::Number,
            QStringLiteral("MHz"), 0.009, 6000, 6);
        add(QStringLiteral("[SOURce:]POWer[:LEVel][:IMMediate][:AMPLitude]"), QStringLiteral("pow"),
            ScpiKind::Number, QStringLiteral("dBm"), -130, 20, 2);
        add(QStringLiteral("OUTPut[:STATe]"), QStringLiteral("outp"), ScpiKind::Boolean);
        add(QStringLiteral("OUTPut2[:STATe]"), QStringLiteral("outp2"), ScpiKind::Boolean);
        ScpiParameter& f = add(
            QStringLiteral("[SOURce:]FUNCtion[:SHAPe]"), QStringLiteral("func"), ScpiKind::Choice);
        Q_UNUSED(f);
        add(QStringLiteral("SYSTem:NAME"), QStringLiteral("name"), ScpiKind::Text);
        add(QStringLiteral("[SOURce:]SWEep:POINts"), QStringLiteral("points"), ScpiKind::Integer,
            QString(), 2, 10001, 0);
        add(QStringLiteral("MEASure:TEMPerature"), QStringLiteral("temp"), ScpiKind::ReadOnly,
            QString());
        add(QStringLiteral("[SOURce:]PULSe:WIDTh"), QStringLiteral("width"), ScpiKind::Number,
            QStringLiteral("\u00b5s"), 0.02, 1e6, 2);
        // The comma in the maker's name is deliberate: commas separate the fields of the *IDN?
        // answer, so the identity row expects it to be dropped.
        instrument.setIdentity(QStringLiteral("Maker, Inc"), QStringLiteral("SG-1"),
            QStringLiteral("42"), QStringLiteral("0.1"));
    }

    ScpiParameter& add(const QString& header, const QString& key, ScpiKind kind,
        const QString& unit = QString(), double minimum = 0, double maximum = 0, int decimals = -1)
    {
        // Static so that the returned reference outlives the call. The next add() resets the same
        // object, so a reference kept from an earlier call then shows the later parameter.
        static ScpiParameter last;
        last = ScpiParameter();
        last.header = header;
        last.kind = kind;
        last.unit = unit;
        if (kind == ScpiKind::Number || kind == ScpiKind::Integer) {
            last.minimum = minimum;
            last.maximum = maximum;
            last.decimals = decimals;
            // One unit of the last decimal: 6 decimals give 1e-6, and 0 decimals give 1.
            last.step = decimals > 0 ? std::pow(10.0, -decimals) : 1;
            last.defaultValue = values.value(key).toDouble();
        }
        // Capitals mark the short form, so SQUare is accepted as SQU or SQUARE and answered as
        // SQU.
        if (kind == ScpiKind::Choice)
            last.mnemonics = QStringList {
                QStringLiteral("SINusoid"), QStringLiteral("SQUare"), QStringLiteral("TRIangle")};
        last.get = [this, key] { return values.value(key); };
        // Without a setter the parameter can only be queried; the errors table expects -113 when
        // MEAS:TEMP is set.
        if (kind != ScpiKind::ReadOnly) {
            last.set = [this, key](const QVariant& v, QString& message) {
                // The one refusal in the fixture. It returns before the value is stored, and the
                // errors table expects it to surface as -221.
                if (key == QLatin1String("name") && v.toString() == QLatin1String("busy")) {
                    message = QStringLiteral("the name is in use");
                    return false;
                }
                values[key] = v;
                return true;
            };
        }
        // Kept outside the assertion, because Q_ASSERT does not evaluate its argument in builds
        // that disable it.
        const bool added = instrument.addParameter(last);
        Q_ASSERT(added);
        return last;
    }

    // Every line's answer, in order; lines without one give none.
    QByteArrayList run(const QByteArray& lines)
    {
        QByteArrayList out;
        // Each line is a program message of its own. Queries within one line share a single answer
        // joined by ';', so "FREQ MIN;FREQ?;FREQ MAX;FREQ?" yields one list entry, not two.
        for (const QByteArray& line : lines.split('\n')) {
            const QByteArray a = instrument.execute(line);
            if (!a.isEmpty())
                out.append(a);
        }
        return out;
    }

    // Codes are expected oldest first, which the order and overflow checks rely on.
    QList<int> drainErrors() { return drainScpiErrors(instrument); }
};

} // namespace

// The answers and errors tables run one message set per row against a new Fixture, so no setting
// or queued error carries over between rows. The remaining cases need several steps on one
// instrument: queue overflow, status registers, remote state, and a host that deletes the
// instrument during a command.
class tst_ScpiInstrument : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void answers_data();
    void answers();
    void errors_data();
    void errors();
    void errorQueueOverflowsIntoLastEntry();
    void errorEntryFormat();
    void statusRegisters();
    void remoteStateFollowsCommandsNotQueries();
    void localKeyRefusedUnderLockout();
    void hostDeletingInstrumentInSetter();
    void commonCommandsDoNotChangePath();
};

void tst_ScpiInstrument::answers_data()
{
    QTest::addColumn<QByteArray>("messages");
    QTest::addColumn<QByteArrayList>("expected");

    const auto row = [](const char* name, const char* messages, QByteArrayList expected) {
        QTest::newRow(name) << QByteArray(messages) << expected;
    };
    row("identity", "*IDN?", {"Maker Inc,SG-1,42,0.1"});
    row("frequency answered in Hz", "FREQ?", {"1.0E+09"});
    row("long form, optional nodes, lower case", ":source:frequency:cw 2.5e9\nfreq?", {"2.5E+09"});
    // M means mega before HZ but milli before S, as the "milli is M" row shows with 1MS answered
    // as 1.0E-03.
    row("MHZ is mega", "FREQ 3 MHZ;FREQ?", {"3.0E+06"});
    row("MAHZ is mega too", "FREQ 3MAHZ;FREQ?", {"3.0E+06"});
    row("kilo, fractional", "FREQ 123.456 KHZ;FREQ?", {"1.23456E+05"});
    row("giga", "FREQ 1.5GHZ;FREQ?", {"1.5E+09"});
    row("exponent after space", "FREQ 1.5 E6;FREQ?", {"1.5E+06"});
    row("round trip of many digits", "FREQ 1234.567891 MHZ;FREQ?", {"1.234567891E+09"});
    row("MIN and MAX", "FREQ MIN;FREQ?;FREQ MAX;FREQ?", {"9.0E+03;6.0E+09"});
    row("query MIN MAX DEF", "FREQ? MIN;FREQ? MAXIMUM;FREQ? DEF", {"9.0E+03;6.0E+09;1.0E+09"});
    row("DEFault", "FREQ 5 MHZ;FREQ DEF;FREQ?", {"1.0E+09"});
    // The step is 1 Hz: two UPs from 1 MHz give 1000002 Hz, and one DOWN gives 1000001 Hz.
    row("UP and DOWN by the step", "FREQ 1 MHZ;FREQ UP;FREQ UP;FREQ?;FREQ DOWN;FREQ?",
        {"1.000002E+06;1.000001E+06"});
    row("dBm is its own unit", "POW -20.5;POW?;POW -3 DBM;POW?", {"-2.05E+01;-3.0E+00"});
    // The first header leaves the path deep inside POWer, so the second needs its leading colon to
    // start from the root.
    row("power, every optional node", "SOUR:POW:LEV:IMM:AMPL 1;:POW:LEV?", {"1.0E+00"});
    // WIDT? resolves because the path stays at PULS after the first unit. The parameter is held in
    // microseconds but answered in seconds, so 20 US becomes 2.0E-05.
    row("microseconds in s", "PULS:WIDT 20 US;WIDT?;WIDT 0.5 MS;WIDT?", {"2.0E-05;5.0E-04"});
    row("milli is M", "PULS:WIDT 1MS;:PULS:WIDT?", {"1.0E-03"});
    row("boolean ON OFF 1 0", "OUTP ON;OUTP?;OUTP 0;OUTP?;OUTP 1;OUTP?;OUTP OFF;OUTP?",
        {"1;0;1;0"});
    row("suffix 1 is the plain node", "OUTP1 ON;OUTP?;OUTPUT1:STAT?", {"1;1"});
    row("suffix 2", "OUTP2 OFF;OUTP2?", {"0"});
    row("choice by long and short form", "FUNC SQUARE;FUNC?;FUNC:SHAP tri;:FUNC?", {"SQU;TRI"});
    // With the C++ escapes removed, the argument is "a ""b""", which stands for a "b". The answer
    // doubles the inner quotes again.
    row("string with doubled quotes", "SYST:NAME \"a \"\"b\"\"\";NAME?", {"\"a \"\"b\"\"\""});
    // Single quotes are accepted on input, but the answer uses double quotes, inside which the
    // apostrophe needs no doubling.
    row("single quotes", "SYST:NAME 'it''s';NAME?", {"\"it's\""});
    row("semicolon in a string", "SYST:NAME \"a;b\";NAME?", {"\"a;b\""});
    row("integer NR1", "SWE:POIN 101;POIN?", {"101"});
    // Hexadecimal 10 is 16 and binary 101 is 5; the answers are decimal.
    row("non-decimal numbers", "SWE:POIN #H10;POIN?;POIN #B101;POIN?", {"16;5"});
    // The host returns the text "23.5", which still has to be answered as a number.
    row("read-only number", "MEAS:TEMP?", {"2.35E+01"});
    row("path stays after ';'", "SWE:POIN 3;POIN?", {"3"});
    row("leading colon returns to the root", "SWE:POIN 4;:FREQ 2 MHZ;:FREQ?", {"2.0E+06"});
    row("several queries joined", "FREQ?;POW?;OUTP?", {"1.0E+09;-1.0E+01;0"});
    row("error count and empty queue", "SYST:ERR:COUN?;:SYST:ERR?", {"0;0,\"No error\""});
    row("whitespace and CR", "  FREQ?  \r", {"1.0E+09"});
    row("trailing semicolon", "FREQ?;", {"1.0E+09"});
    row("OPC query", "*OPC?", {"1"});
    row("version", "SYST:VERS?", {"1999.0"});
}

void tst_ScpiInstrument::answers()
{
    QFETCH(QByteArray, messages);
    QFETCH(QByteArrayList, expected);
    Fixture f;

    const QByteArrayList got = f.run(messages);

    QCOMPARE(got, expected);
    // An empty queue is part of the expectation, so a right answer that also raised an error fails
    // the row.
    QCOMPARE(f.drainErrors(), QList<int>());
}

void tst_ScpiInstrument::errors_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<QByteArray>("frequencyAfter");

    // The helper expects the initial frequency afterwards, proving that a failing message did not
    // alter it. Rows that change the frequency on purpose call newRow() directly.
    const auto row = [](const char* name, const char* message, QList<int> codes) {
        QTest::newRow(name) << QByteArray(message) << codes << QByteArray("1.0E+09");
    };
    // The byte 0xC9 lies outside 7-bit ASCII, so it is reported as an invalid character rather
    // than as part of an unknown header.
    row("invalid character", "FR\xc9Q 1", {-101});
    row("syntax error", "FREQ 1)", {-102});
    row("empty unit between", "FREQ?;;FREQ?", {-102});
    row("invalid separator", "FREQ 1 2", {-103});
    row("string for a number", "FREQ \"1\"", {-104});
    row("number for a choice", "FUNC 1", {-104});
    row("parameter not allowed", "FREQ 1,2", {-108});
    row("parameter to a query", "OUTP? 1", {-108});
    row("missing parameter", "FREQ", {-109});
    // The mnemonic has 14 letters, above the limit of 12 for a program mnemonic, so length is
    // reported instead of an undefined header.
    row("mnemonic too long", "FREQUENCYFREQU 1", {-112});
    row("undefined header", "FREQ:FOO 1", {-113});
    row("unknown common command", "*FOO", {-113});
    row("command form of a query", "*IDN", {-113});
    row("read-only set", "MEAS:TEMP 1", {-113});
    row("header suffix out of range", "OUTP3 ON", {-114});
    row("invalid number", "FREQ -", {-120});
    row("exponent too large", "FREQ 1E99999", {-123});
    row("invalid suffix", "FREQ 1 V", {-131});
    row("mega for dBm", "POW 1 MADBM", {-131});
    row("suffix not allowed", "SWE:POIN 3 HZ", {-138});
    row("invalid character data for a number", "FREQ FOO", {-141});
    row("invalid boolean", "OUTP MAYBE", {-141});
    row("unterminated string", "SYST:NAME \"abc", {-151});
    row("host refuses", "SYST:NAME \"busy\"", {-221});
    row("above maximum", "FREQ 7 GHZ", {-222});
    row("below minimum", "FREQ 1 KHZ", {-222});
    // This is 1000000.1 Hz, which needs a seventh decimal of a MHz where the parameter has six. It
    // is refused, not rounded.
    row("finer than the resolution", "FREQ 1.0000001 MHZ", {-224});
    // The refused step leaves the frequency at its maximum instead of the initial value.
    QTest::newRow("UP past the maximum")
        << QByteArray("FREQ MAX;FREQ UP") << QList<int> {-222} << QByteArray("6.0E+09");
    row("not a whole number", "SWE:POIN 3.5", {-224});
    row("choice not known", "FUNC NOISE", {-224});
    row("*SAV without slots", "*SAV 1", {-200});
    row("*ESE out of range", "*ESE 256", {-222});
    // After the first unit the path is at SWE, so the second header is looked up below it and not
    // found. A leading colon would avoid this.
    row("semicolon then the full header", "SWE:POIN 3;SWE:POIN?", {-113});
    row("errors keep their order", "FOO;FREQ 9 GHZ;BAR?", {-113, -222, -113});
    QTest::newRow("an error does not stop the message")
        << QByteArray("FOO;FREQ 2 MHZ") << QList<int> {-113} << QByteArray("2.0E+06");
}

void tst_ScpiInstrument::errors()
{
    QFETCH(QByteArray, message);
    QFETCH(QList<int>, codes);
    QFETCH(QByteArray, frequencyAfter);
    Fixture f;

    f.instrument.execute(message);

    QCOMPARE(f.drainErrors(), codes);
    QCOMPARE(f.instrument.execute("FREQ?"), frequencyAfter);
}

void tst_ScpiInstrument::errorQueueOverflowsIntoLastEntry()
{
    Fixture f;

    // Five more errors than fit. The queue must keep the oldest ones and give up only its last
    // place to the overflow code, leaving depth - 1 entries of -113 followed by one -350.
    for (int i = 0; i < ScpiInstrument::errorQueueDepth + 5; ++i)
        f.instrument.execute("FOO");

    QCOMPARE(f.instrument.execute("SYST:ERR:COUN?"),
        QByteArray::number(ScpiInstrument::errorQueueDepth));
    const QList<int> codes = f.drainErrors();
    QCOMPARE(codes.size(), ScpiInstrument::errorQueueDepth);
    QCOMPARE(codes.last(), -350);
    QCOMPARE(codes.count(-113), ScpiInstrument::errorQueueDepth - 1);
}

void tst_ScpiInstrument::errorEntryFormat()
{
    Fixture f;

    f.instrument.execute("FREQ 7 GHZ");
    f.instrument.pushError(-200, QStringLiteral("say \"no\""));

    // The detail after the semicolon gives the limit in the answer's base unit, 6.0E+09, although
    // the parameter holds 6000 MHz.
    QCOMPARE(
        f.instrument.execute("SYST:ERR?"), QByteArray("-222,\"Data out of range;above 6.0E+09\""));
    QCOMPARE(f.instrument.execute("SYST:ERR:NEXT?"),
        QByteArray("-200,\"Execution error;say \"\"no\"\"\""));
    // A host's message of several lines stays one line of the answer
    f.instrument.pushError(-200, QStringLiteral("one\ntwo"));
    QCOMPARE(f.instrument.execute("SYST:ERR?"), QByteArray("-200,\"Execution error;one two\""));
}

void tst_ScpiInstrument::statusRegisters()
{
    Fixture f;

    // Given an error of each class and OPC
    f.instrument.execute("FOO;FREQ 9 GHZ;*OPC");
    f.instrument.pushError(-410);
    f.instrument.pushError(-310);

    // Then ESR shows CME, EXE, QYE, DDE and OPC, STB the queue, and ESB once enabled
    QCOMPARE(f.instrument.execute("*STB?"), QByteArray("4"));
    // 52 is 32 + 16 + 4: the enabled event summary, the message available bit because the *ESE?
    // answer is already waiting, and the error queue.
    QCOMPARE(f.instrument.execute("*ESE 32;*ESE?;*STB?"), QByteArray("32;52"));
    // Enabling the event summary for service requests adds the master summary bit: 64 + 32 + 16 +
    // 4 = 116.
    QCOMPARE(f.instrument.execute("*SRE 32;*SRE?;*STB?"), QByteArray("32;116"));
    // Reading the status byte clears nothing, so a later message sees the same 116. The *IDN?
    // answer supplies the waiting message this time.
    QCOMPARE(f.instrument.execute("*IDN?;*STB?").split(';').last(), QByteArray("116"));
    // 61 is 32 + 16 + 8 + 4 + 1, for the command, execution, device and query errors and the
    // completed operation. Reading the register clears it, hence the 0 that follows.
    QCOMPARE(f.instrument.execute("*ESR?;*ESR?"), QByteArray("61;0"));
    f.instrument.execute("*CLS");
    QCOMPARE(f.instrument.execute("*STB?;SYST:ERR:COUN?"), QByteArray("0;0"));
}

void tst_ScpiInstrument::remoteStateFollowsCommandsNotQueries()
{
    Fixture f;
    QList<RemoteState> told;
    f.instrument.setRemoteStateHandler([&](RemoteState s) { told.append(s); });
    QSignalSpy changed(&f.instrument, &ScpiInstrument::remoteStateChanged);

    // Neither query may count as taking control; the list of four changes below would show it if
    // one did.
    f.instrument.execute("FREQ?;*IDN?");
    QCOMPARE(f.instrument.remoteState(), RemoteState::Local);
    f.instrument.execute("FREQ 2 MHZ");
    QCOMPARE(f.instrument.remoteState(), RemoteState::Remote);
    f.instrument.execute("SYST:RWL");
    f.instrument.execute("SYST:LOC");
    f.instrument.execute("SYST:REM");

    QCOMPARE(told,
        (QList<RemoteState> {RemoteState::Remote, RemoteState::RemoteWithLockout,
            RemoteState::Local, RemoteState::Remote}));
    // The signal must fire once per change, in step with the handler's list.
    QCOMPARE(changed.count(), 4);

    // With remote on command off, a setting leaves the state alone
    f.instrument.execute("SYST:LOC");
    f.instrument.setRemoteOnCommand(false);
    f.instrument.execute("FREQ 3 MHZ");
    QCOMPARE(f.instrument.remoteState(), RemoteState::Local);
}

void tst_ScpiInstrument::localKeyRefusedUnderLockout()
{
    Fixture f;

    f.instrument.execute("SYST:RWL");
    QVERIFY(!f.instrument.pressLocalKey());
    QCOMPARE(f.instrument.remoteState(), RemoteState::RemoteWithLockout);
    // Leaving lockout for plain remote is enough to make the key work again.
    f.instrument.execute("SYST:REM");
    QVERIFY(f.instrument.pressLocalKey());
    QCOMPARE(f.instrument.remoteState(), RemoteState::Local);
}

void tst_ScpiInstrument::hostDeletingInstrumentInSetter()
{
    // On the heap and without a Fixture, because the setter deletes it in the middle of execute().
    auto* instrument = new ScpiInstrument;
    ScpiParameter p;
    p.header = QStringLiteral("KILL");
    p.kind = ScpiKind::Boolean;
    p.get = [] { return false; };
    p.set = [instrument](const QVariant&, QString&) {
        delete instrument;
        return false;
    };
    QVERIFY(instrument->addParameter(p));
    // QPointer becomes null when its QObject is destroyed, so the deletion can be checked without
    // touching the dead object.
    const QPointer<ScpiInstrument> alive(instrument);

    // After the first unit the rest of the message must be abandoned: *IDN? would read a deleted
    // instrument, and a second KILL would delete it twice.
    const QByteArray answer = instrument->execute("KILL ON;*IDN?;KILL ON");

    QVERIFY(!alive);
    QVERIFY(answer.isEmpty());
}

void tst_ScpiInstrument::commonCommandsDoNotChangePath()
{
    Fixture f;

    // POIN? is found only if the path is still at SWE after *OPC.
    QCOMPARE(f.instrument.execute("SWE:POIN 5;*OPC;POIN?"), QByteArray("5"));
}

// These tests use no widgets, so a core application suffices and no display is needed.
QTEST_GUILESS_MAIN(tst_ScpiInstrument)
#include "tst_scpiinstrument.moc"
