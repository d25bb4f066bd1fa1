// SPDX-License-Identifier: BSD-3-Clause
// Fuzzes the SCPI parser and dispatcher with arbitrary program messages, one per line, against
// an instrument with a parameter of every kind. Whatever comes in, an answer is one line, the
// error queue stays within its depth, and every value the instrument holds stays within its
// parameter's range.
#include <tessel/scpiinstrument.h>

#include <QtCore/QByteArray>
#include <QtCore/QVariant>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace tesselremote;

namespace {

// The values behind the instrument's parameters, kept in one shared object that the getters read,
// the setters write and the fuzz entry point checks after each input. The defaults must lie within
// the ranges registered below, because the check also runs when the input set nothing, and because
// each parameter takes its default value from here.
struct Values
{
    double frequency = 1000;
    double level = -10;
    int points = 101;
    bool output = false;
    int shape = 0;
    QString name;
};

Values values;

[[noreturn]] void fail(const char* what, const QByteArray& detail)
{
    std::fprintf(stderr, "fuzz_scpi: %s: %s\n", what, detail.constData());
    std::abort();
}

// Builds the instrument on the first call and returns the same one afterwards, so settings and
// queued errors carry over between inputs unless they are reset.
ScpiInstrument& instrument()
{
    static ScpiInstrument* scpi = [] {
        auto* s = new ScpiInstrument;
        const auto add = [s](const char* header, ScpiKind kind, const char* unit, double minimum,
                             double maximum, int decimals, std::function<QVariant()> get,
                             std::function<void(const QVariant&)> set) {
            ScpiParameter p;
            p.header = QString::fromLatin1(header);
            p.kind = kind;
            p.unit = QString::fromUtf8(unit);
            p.minimum = minimum;
            p.maximum = maximum;
            p.decimals = decimals;
            // Six decimals give a step of 0.000001 and two give 0.01; zero or -1 gives a step of
            // 1.
            p.step = decimals > 0 ? std::pow(10.0, -decimals) : 1;
            // Has to run before get is moved into the parameter below, which may leave it empty.
            p.defaultValue = get().toDouble();
            // Three choices for every parameter, so the valid indices are 0 to 2, the bounds
            // tested for shape.
            p.mnemonics = {
                QStringLiteral("SINusoid"), QStringLiteral("SQUare"), QStringLiteral("EXTernal10")};
            p.get = std::move(get);
            if (set) {
                // Stores whatever arrives and reports success, without a range test of its own. A
                // value the dispatcher wrongly let through therefore stays visible to the check at
                // the end of the input.
                p.set = [set](const QVariant& v, QString&) {
                    set(v);
                    return true;
                };
            }
            if (!s->addParameter(p))
                fail("parameter refused", p.header.toLatin1());
        };
        add(
            "[SOURce:]FREQuency[:CW]", ScpiKind::Number, "MHz", 0.009, 6000, 6,
            [] { return values.frequency; },
            [](const QVariant& v) { values.frequency = v.toDouble(); });
        add(
            "[SOURce:]POWer[:LEVel][:IMMediate][:AMPLitude]", ScpiKind::Number, "dBm", -130, 20, 2,
            [] { return values.level; }, [](const QVariant& v) { values.level = v.toDouble(); });
        add(
            "[SOURce:]SWEep:POINts", ScpiKind::Integer, "", 2, 10001, 0,
            [] { return values.points; }, [](const QVariant& v) { values.points = v.toInt(); });
        add(
            "OUTPut2[:STATe]", ScpiKind::Boolean, "", 0, 0, -1, [] { return values.output; },
            [](const QVariant& v) { values.output = v.toBool(); });
        add(
            "[SOURce:]FUNCtion[:SHAPe]", ScpiKind::Choice, "", 0, 0, -1,
            [] { return values.shape; }, [](const QVariant& v) { values.shape = v.toInt(); });
        add(
            "SYSTem:NAME", ScpiKind::Text, "", 0, 0, -1, [] { return values.name; },
            [](const QVariant& v) { values.name = v.toString(); });
        add(
            "MEASure:TEMPerature", ScpiKind::ReadOnly, "\u00b5s", 0, 0, -1,
            [] { return QStringLiteral("41.5"); }, nullptr);
        s->setSaveHandler([](int, QString&) { return true; });
        s->setRecallHandler([](int, QString& message) {
            message = QStringLiteral("empty");
            return false;
        });
        // The getters and setters refer to the global object, so assigning a fresh one resets them
        // all.
        s->setResetHandler([] { values = Values(); });
        return s;
    }();
    return *scpi;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ScpiInstrument& scpi = instrument();
    // Wraps the fuzzer's buffer without copying it, so input must not outlive this call. Empty
    // data still splits into one empty line, which is executed.
    const QByteArray input
        = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const QByteArray& line : input.split('\n')) {
        const QByteArray answer = scpi.execute(line);
        if (answer.contains('\n'))
            fail("an answer of more than one line", answer);
        // Tested after every line, since a later line could empty the queue again and hide an
        // overflow.
        if (scpi.errorCount() > ScpiInstrument::errorQueueDepth)
            fail("error queue beyond its depth", QByteArray::number(scpi.errorCount()));
    }
    // The negated form also catches NaN: every comparison with NaN is false, so a plain "below
    // minimum or above maximum" test would accept it.
    if (!(values.frequency >= 0.009 && values.frequency <= 6000)
        || !(values.level >= -130 && values.level <= 20) || values.points < 2
        || values.points > 10001 || values.shape < 0 || values.shape > 2)
        fail("a value out of its range", input.toHex());
    // Every input starts from the same instrument.
    scpi.execute("*RST;*CLS;:SYST:LOC");
    return 0;
}
