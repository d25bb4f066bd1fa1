// SPDX-License-Identifier: BSD-3-Clause
#include <tessel/scpiinstrument.h>

#include "scpiparser.h"
#include "scpiunits.h"

#include <QtCore/QPointer>

#include <cmath>
#include <deque>
#include <vector>

namespace tesselremote {

using scpi::Node;
using scpi::Parameter;
using scpi::PatternNode;
using scpi::Unit;

namespace {

// Runs SCPI program messages against an instrument: execute() splits a message into units,
// resolves each header to a Command and calls its set or query function, which appends to an
// answer list joined at the end. Common commands go through common(), host parameters through
// ParameterCommand objects held by the Command's lambdas. Failures do not reach the caller of
// execute(): push() turns them into queue entries and event status bits, which SYSTem:ERRor, *ESR
// and *STB read back. Host functions may destroy the instrument meanwhile, so execute() checks a
// QPointer after each command before it touches the private data again.
const char* standardMessage(int code)
{
    switch (code) {
    case 0:
        return "No error";
    case -100:
        return "Command error";
    case -101:
        return "Invalid character";
    case -102:
        return "Syntax error";
    case -103:
        return "Invalid separator";
    case -104:
        return "Data type error";
    case -108:
        return "Parameter not allowed";
    case -109:
        return "Missing parameter";
    case -112:
        return "Program mnemonic too long";
    case -113:
        return "Undefined header";
    case -114:
        return "Header suffix out of range";
    case -120:
        return "Numeric data error";
    case -121:
        return "Invalid character in number";
    case -123:
        return "Exponent too large";
    case -124:
        return "Too many digits";
    case -131:
        return "Invalid suffix";
    case -134:
        return "Suffix too long";
    case -138:
        return "Suffix not allowed";
    case -141:
        return "Invalid character data";
    case -144:
        return "Character data too long";
    case -151:
        return "Invalid string data";
    case -168:
        return "Block data not allowed";
    case -200:
        return "Execution error";
    case -221:
        return "Settings conflict";
    case -222:
        return "Data out of range";
    case -223:
        return "Too much data";
    case -224:
        return "Illegal parameter value";
    case -350:
        return "Queue overflow";
    case -363:
        return "Input buffer overrun";
    case -410:
        return "Query INTERRUPTED";
    case -420:
        return "Query UNTERMINATED";
    default:
        break;
    }
    // Codes without a text of their own get the text of their hundred: -150 gives "Command error",
    // -230 "Execution error". Other -3xx codes and positive ones fall through to the last line.
    if (code <= -100 && code > -200)
        return "Command error";
    if (code <= -200 && code > -300)
        return "Execution error";
    if (code <= -400 && code > -500)
        return "Query error";
    return "Device-specific error";
}

// The event status register's bits.
enum Esr : quint8 { Opc = 0x01, Qye = 0x04, Dde = 0x08, Exe = 0x10, Cme = 0x20 };

// Uses the same hundreds as standardMessage(): -222 gives Exe (0x10), -410 gives Qye (0x04), and
// -363 or a positive code gives Dde (0x08). Keep both functions in step.
quint8 esrBitOf(int code)
{
    if (code <= -100 && code > -200)
        return Cme;
    if (code <= -200 && code > -300)
        return Exe;
    if (code <= -400 && code > -500)
        return Qye;
    return Dde;
}

// Longest info text kept with an error, so that an entry stays within SCPI's 255 characters.
constexpr int maxInfo = 200;

// A string response, on one line: line ends in the text are answered as spaces.
QByteArray quoted(const QByteArray& text)
{
    QByteArray out;
    out.reserve(text.size() + 2);
    out.append('"');
    for (const char c : text) {
        out.append(c == '\n' || c == '\r' ? ' ' : c);
        // A quote inside the text is doubled, so that the client can tell it from the closing one:
        // a"b is answered as "a""b".
        if (c == '"')
            out.append('"');
    }
    out.append('"');
    return out;
}

// The numeric keywords a number parameter takes in place of a value.
enum class Keyword { None, Minimum, Maximum, Default, Up, Down };

// Compares exactly, so the text must already be in upper case, and only the full short or long
// form counts: MINI gives None.
Keyword keywordOf(const QByteArray& text)
{
    if (text == "MIN" || text == "MINIMUM")
        return Keyword::Minimum;
    if (text == "MAX" || text == "MAXIMUM")
        return Keyword::Maximum;
    if (text == "DEF" || text == "DEFAULT")
        return Keyword::Default;
    if (text == "UP")
        return Keyword::Up;
    if (text == "DOWN")
        return Keyword::Down;
    return Keyword::None;
}

// A mnemonic without a separate short form is answered in its long form.
QByteArray shortOf(const PatternNode& node)
{
    return node.shortForm.isEmpty() ? node.longForm : node.shortForm;
}

} // namespace

struct Call;

// An empty set or query function means that the header has no such form; execute() then pushes
// -113 instead of calling it.
struct Command
{
    QList<PatternNode> pattern;
    std::function<void(Call&)> set;
    std::function<void(Call&)> query;
    // SYSTem:LOCal leaves Remote; it must not enter it first.
    bool keepsRemoteState = false;
};

// Lives for one unit only: unit and answers refer to locals of execute(), so a handler must not
// keep it. Once the instrument is destroyed d dangles, while answers is still valid.
struct Call
{
    ScpiInstrumentPrivate* d;
    const Unit& unit;
    QByteArrayList& answers;
};

// Code 0 means success, so "return {}" reports success; any other code goes to push() together
// with info.
struct Failure
{
    int code = 0;
    QString info;
};

class ScpiInstrumentPrivate
{
public:
    explicit ScpiInstrumentPrivate(ScpiInstrument* q) : q(q) { addBuiltins(); }

    void addBuiltins();
    void addBuiltin(const char* pattern, std::function<void(Call&)> set,
        std::function<void(Call&)> query, bool keepsRemoteState = false);
    std::shared_ptr<const Command> find(const QList<Node>& nodes, int* error) const;
    void common(Call& call);
    bool enterRemoteFor(const Command* command);
    void push(int code, const QString& info);
    bool noParameters(Call& call);
    bool oneInteger(Call& call, int least, int most, int* value);

    ScpiInstrument* const q;
    QByteArray identity = "tessel,instrument,0,0.1";
    std::vector<std::shared_ptr<const Command>> builtins;
    std::vector<std::shared_ptr<const Command>> parameters;
    std::deque<QByteArray> errors;
    quint8 esr = 0;
    quint8 ese = 0;
    quint8 sre = 0;
    RemoteState state = RemoteState::Local;
    bool remoteOnCommand = true;
    std::function<void(RemoteState)> stateHandler;
    std::function<void()> reset;
    ScpiInstrument::SlotHandler save;
    ScpiInstrument::SlotHandler recall;
    // Bounds both *SAV and *RCL, though only setSaveHandler() changes it; 10 allows the slots 0 to
    // 9.
    int slotCount = 10;
    std::function<int()> selfTest;
};

namespace {

// What a parameter's commands do: converts between the client's data and the host's values.
class ParameterCommand
{
public:
    explicit ParameterCommand(const ScpiParameter& p) : m_p(p)
    {
        m_unit
            = p.scpiUnit.isEmpty() ? scpi::unitOf(p.unit) : scpi::unitNamed(p.scpiUnit.toLatin1());
        // A unit that was named but not recognised is remembered here, since a constructor cannot
        // refuse; valid() reports it later.
        if (!p.scpiUnit.isEmpty() && m_unit.name.isEmpty())
            m_badUnit = true;
        // The order of the mnemonics matters, because the host's value for a choice is the index
        // into this list. A mnemonic that leaves longForm empty makes valid() fail.
        for (const QString& m : p.mnemonics) {
            PatternNode node;
            scpi::parseMnemonic(m.toLatin1(), &node);
            m_choices.append(node);
        }
    }

    // Must be checked before the object is used: query(), format() and UP or DOWN call m_p.get
    // without testing it.
    bool valid() const
    {
        if (m_badUnit)
            return false;
        for (const PatternNode& n : m_choices) {
            if (n.longForm.isEmpty())
                return false;
        }
        return bool(m_p.get);
    }
    bool settable() const { return m_p.kind != ScpiKind::ReadOnly && bool(m_p.set); }

    // Without a parameter it answers the present value. Number and integer parameters also take
    // MIN, MAX or DEF, which answer the limit or default without calling get; UP and DOWN make no
    // sense in a query and give -141.
    Failure query(const Unit& unit, QByteArray* answer) const
    {
        // Comes first so that MIN, MAX, DEF and the unit of the answer follow the host's current
        // settings.
        refresh();
        const bool numeric = m_p.kind == ScpiKind::Number || m_p.kind == ScpiKind::Integer;
        if (unit.parameters.size() > 1 || (!numeric && !unit.parameters.isEmpty()))
            return {-108, QString()};
        if (!unit.parameters.isEmpty()) {
            const Parameter& p = unit.parameters.first();
            if (p.type != Parameter::Type::Character)
                return {-104, QString()};
            switch (keywordOf(p.text)) {
            case Keyword::Minimum:
                *answer = number(m_p.minimum);
                return {};
            case Keyword::Maximum:
                *answer = number(m_p.maximum);
                return {};
            case Keyword::Default:
                // NaN stands for "no default", here and in numberValue().
                if (std::isnan(m_p.defaultValue))
                    return {-224, QStringLiteral("no default")};
                *answer = number(m_p.defaultValue);
                return {};
            default:
                return {-141, QString()};
            }
        }
        *answer = format(m_p.get());
        return {};
    }

    // Converts the client's parameter into the host's value.
    Failure value(const Unit& unit, QVariant* out) const
    {
        if (unit.parameters.isEmpty())
            return {-109, QString()};
        if (unit.parameters.size() > 1)
            return {-108, QString()};
        refresh();
        const Parameter& p = unit.parameters.first();
        switch (m_p.kind) {
        case ScpiKind::Number:
        case ScpiKind::Integer:
            return numberValue(p, out);
        case ScpiKind::Boolean:
            return booleanValue(p, out);
        case ScpiKind::Choice: {
            if (p.type != Parameter::Type::Character)
                return {-104, QString()};
            // The first matching mnemonic wins, and its index is what the host's set function
            // receives.
            for (int i = 0; i < m_choices.size(); ++i) {
                if (scpi::mnemonicMatches(m_choices.at(i), p.text)) {
                    *out = i;
                    return {};
                }
            }
            return {-224, QStringLiteral("not one of the choices")};
        }
        case ScpiKind::Text:
            if (p.type != Parameter::Type::String)
                return {-104, QStringLiteral("a quoted string is expected")};
            *out = QString::fromUtf8(p.text);
            return {};
        case ScpiKind::ReadOnly:
            break;
        }
        return {-113, QString()};
    }

    const ScpiParameter& parameter() const { return m_p; }

private:
    // The host's limits as they are now; a new unit brings its SCPI unit, unless one is named.
    void refresh() const
    {
        // The host changes a copy, from which only the limits, resolution, step, default and unit
        // are taken over. The kind, the choices and the get and set functions thus stay as they
        // were registered, whatever update does to them.
        if (!m_p.update)
            return;
        const QString unit = m_p.unit;
        ScpiParameter now = m_p;
        m_p.update(now);
        m_p.minimum = now.minimum;
        m_p.maximum = now.maximum;
        m_p.decimals = now.decimals;
        m_p.step = now.step;
        m_p.defaultValue = now.defaultValue;
        m_p.unit = now.unit;
        if (m_p.unit != unit && m_p.scpiUnit.isEmpty())
            m_unit = scpi::unitOf(m_p.unit);
    }

    // Integers in an unscaled unit are written plainly, such as 5. Everything else goes through
    // nr3() with the unit's exponent, because the host's value may be in a scaled unit.
    QByteArray number(double v) const
    {
        if (m_p.kind == ScpiKind::Integer && m_unit.exponent == 0)
            return QByteArray::number(qint64(v));
        return scpi::nr3(v, m_unit.exponent);
    }

    QByteArray format(const QVariant& v) const
    {
        switch (m_p.kind) {
        case ScpiKind::Number:
        case ScpiKind::Integer:
            return number(v.toDouble());
        case ScpiKind::Boolean:
            return v.toBool() ? "1" : "0";
        case ScpiKind::Choice: {
            const int i = v.toInt();
            // An index outside the list has no mnemonic and is answered as the bare number, so a
            // host value of 7 among three choices reads "7".
            return i >= 0 && i < m_choices.size() ? shortOf(m_choices.at(i))
                                                  : QByteArray::number(i);
        }
        case ScpiKind::Text:
            return quoted(v.toString().toUtf8());
        case ScpiKind::ReadOnly: {
            // A read-only value has no declared type, so its text decides: "1.5" is answered as a
            // number, while "ready" or "inf" is answered as a quoted string.
            bool ok = false;
            const double n = v.toString().trimmed().toDouble(&ok);
            if (ok && std::isfinite(n))
                return scpi::nr3(n, m_unit.exponent);
            return quoted(v.toString().toUtf8());
        }
        }
        return QByteArray();
    }

    // The last check before a value reaches the host; both limits are allowed values. With an
    // Integer maximum of 10 and an unscaled unit, 11 gives -222 with "above 10", while 9.5 passes
    // the limits and then gives -224.
    Failure inRange(double v, QVariant* out) const
    {
        if (v < m_p.minimum || v > m_p.maximum) {
            const bool low = v < m_p.minimum;
            return {-222,
                QStringLiteral("%1 %2").arg(low ? QStringLiteral("below") : QStringLiteral("above"),
                    QString::fromLatin1(number(low ? m_p.minimum : m_p.maximum)))};
        }
        if (m_p.kind == ScpiKind::Integer) {
            if (v != std::floor(v))
                return {-224, QStringLiteral("not a whole number")};
            *out = int(v);
        } else {
            *out = v;
        }
        return {};
    }

    // Whether the value has no more digits after the point than the parameter keeps.
    bool representable(double v) const
    {
        // A negative decimals means no fixed resolution. Otherwise the value must survive being
        // written with that many digits: with 2 decimals 1.5 becomes "1.50" and is equal, but
        // 1.234 becomes "1.23" and is refused. From 1e15 on the check is skipped.
        if (m_p.decimals < 0 || std::fabs(v) >= 1e15)
            return true;
        return QByteArray::number(v, 'f', m_p.decimals).toDouble() == v;
    }

    // Rounds away the binary error of adding a step. With 1 decimal, 0.2 + 0.1 is
    // 0.30000000000000004 and becomes 0.3 again, which a maximum of 0.3 still accepts.
    double stepped(double v) const
    {
        if (m_p.decimals < 0 || std::fabs(v) >= 1e15)
            return v;
        return QByteArray::number(v, 'f', m_p.decimals).toDouble();
    }

    // The keywords skip the resolution check, but still pass through inRange(). A number with a
    // suffix is converted to the host's unit first, then checked for resolution, then for range.
    Failure numberValue(const Parameter& p, QVariant* out) const
    {
        if (p.type == Parameter::Type::String)
            return {-104, QString()};
        if (p.type == Parameter::Type::Character) {
            switch (keywordOf(p.text)) {
            case Keyword::Minimum:
                return inRange(m_p.minimum, out);
            case Keyword::Maximum:
                return inRange(m_p.maximum, out);
            case Keyword::Default:
                if (std::isnan(m_p.defaultValue))
                    return {-224, QStringLiteral("no default")};
                return inRange(m_p.defaultValue, out);
            // UP and DOWN start from the value the host reports now and fail with -222 at a limit;
            // they do not stop at it.
            case Keyword::Up:
                return inRange(stepped(m_p.get().toDouble() + m_p.step), out);
            case Keyword::Down:
                return inRange(stepped(m_p.get().toDouble() - m_p.step), out);
            case Keyword::None:
                break;
            }
            return {-141, QString()};
        }
        int exponent = 0;
        if (const int error = scpi::suffixExponent(m_unit, p.suffix, &exponent))
            return {error, QString()};
        double v = 0;
        // The difference of the exponents scales into the host's unit: a suffix exponent of 0 and
        // a parameter unit exponent of -3 give 3, so 1.5 becomes 1500.
        if (!scpi::toDouble(p.text, exponent - m_unit.exponent, &v))
            return {-222, QStringLiteral("too large")};
        if (!representable(v)) {
            return {-224,
                QStringLiteral("finer than the resolution of %1 digits after the point")
                    .arg(m_p.decimals)};
        }
        return inRange(v, out);
    }

    // A number is rounded to a whole one before it is compared with 0, so 0.4 is false, while 0.5
    // and -1 are true. ON and OFF are the only words taken.
    static Failure booleanValue(const Parameter& p, QVariant* out)
    {
        if (p.type == Parameter::Type::String)
            return {-104, QString()};
        if (p.type == Parameter::Type::Character) {
            if (p.text == "ON" || p.text == "OFF") {
                *out = p.text == "ON";
                return {};
            }
            return {-141, QStringLiteral("ON, OFF, 1 or 0 expected")};
        }
        if (!p.suffix.isEmpty())
            return {-138, QString()};
        double v = 0;
        if (!scpi::toDouble(p.text, 0, &v))
            return {-222, QString()};
        *out = std::round(v) != 0;
        return {};
    }

    // Brought up to date by refresh, which the const commands call.
    mutable ScpiParameter m_p;
    mutable scpi::ScpiUnit m_unit;
    QList<PatternNode> m_choices;
    bool m_badUnit = false;
};

} // namespace

void ScpiInstrumentPrivate::addBuiltin(const char* pattern, std::function<void(Call&)> set,
    std::function<void(Call&)> query, bool keepsRemoteState)
{
    auto c = std::make_shared<Command>();
    scpi::parsePattern(pattern, &c->pattern);
    c->set = std::move(set);
    c->query = std::move(query);
    c->keepsRemoteState = keepsRemoteState;
    builtins.push_back(std::move(c));
}

void ScpiInstrumentPrivate::addBuiltins()
{
    addBuiltin("SYSTem:ERRor[:NEXT]", nullptr, [](Call& call) {
        if (!call.d->noParameters(call))
            return;
        // An empty queue is no failure: it answers code 0, so a client can read until it sees
        // that. Otherwise the oldest entry is answered and removed.
        if (call.d->errors.empty()) {
            call.answers.append(QByteArrayLiteral("0,\"No error\""));
            return;
        }
        call.answers.append(call.d->errors.front());
        call.d->errors.pop_front();
    });
    addBuiltin("SYSTem:ERRor:COUNt", nullptr, [](Call& call) {
        if (call.d->noParameters(call))
            call.answers.append(QByteArray::number(qsizetype(call.d->errors.size())));
    });
    addBuiltin("SYSTem:VERSion", nullptr, [](Call& call) {
        if (call.d->noParameters(call))
            call.answers.append(QByteArrayLiteral("1999.0"));
    });
    // Builds the handler for one target state. The three commands are registered with
    // keepsRemoteState, so execute() does not switch to Remote before the handler sets the state
    // it was made for.
    const auto state = [](RemoteState s) {
        return [s](Call& call) {
            if (call.d->noParameters(call))
                call.d->q->setRemoteState(s);
        };
    };
    addBuiltin("SYSTem:REMote", state(RemoteState::Remote), nullptr, true);
    addBuiltin("SYSTem:RWLock", state(RemoteState::RemoteWithLockout), nullptr, true);
    addBuiltin("SYSTem:LOCal", state(RemoteState::Local), nullptr, true);
}

// Parameters are searched before the built-ins, and the first match is returned. The shared
// pointer lets the caller keep the command while its handler runs, even if that handler calls
// clearParameters().
std::shared_ptr<const Command> ScpiInstrumentPrivate::find(
    const QList<Node>& nodes, int* error) const
{
    for (const auto* list : {&parameters, &builtins}) {
        for (const auto& c : *list) {
            if (scpi::matches(c->pattern, nodes, false))
                return c;
        }
    }
    *error = -113;
    // Second pass, with the last argument of matches() true, only to choose the error: a header
    // that fits this way but not in the first pass gives -114, otherwise it stays -113.
    for (const auto* list : {&parameters, &builtins}) {
        for (const auto& c : *list) {
            if (scpi::matches(c->pattern, nodes, true))
                *error = -114;
        }
    }
    return nullptr;
}

// Every failure ends here. The status bit is set before the queue is looked at, so *ESR? still
// shows the class of an error that found no room.
void ScpiInstrumentPrivate::push(int code, const QString& info)
{
    esr |= esrBitOf(code);
    // A full queue does not grow: its newest entry gives way to -350, and the older ones stay to
    // be read first.
    if (errors.size() >= size_t(ScpiInstrument::errorQueueDepth)) {
        errors.back() = QByteArrayLiteral("-350,\"Queue overflow\"");
        return;
    }
    QByteArray text = standardMessage(code);
    if (!info.isEmpty())
        text += ';' + info.left(maxInfo).toUtf8();
    errors.push_back(QByteArray::number(code) + ',' + quoted(text));
}

// Pushes the error itself, so a caller only has to stop on false.
bool ScpiInstrumentPrivate::noParameters(Call& call)
{
    if (call.unit.parameters.isEmpty())
        return true;
    push(-108, QString());
    return false;
}

// Pushes the error itself and leaves value untouched on false. The range is checked before
// wholeness: between 0 and 255, 255.5 gives -222 and 1.5 gives -224. Checking the range first also
// keeps the conversion to int within bounds.
bool ScpiInstrumentPrivate::oneInteger(Call& call, int least, int most, int* value)
{
    const auto& ps = call.unit.parameters;
    if (ps.isEmpty()) {
        push(-109, QString());
        return false;
    }
    if (ps.size() > 1) {
        push(-108, QString());
        return false;
    }
    const Parameter& p = ps.first();
    if (p.type != Parameter::Type::Number) {
        push(p.type == Parameter::Type::String ? -104 : -141, QString());
        return false;
    }
    if (!p.suffix.isEmpty()) {
        push(-138, QString());
        return false;
    }
    double v = 0;
    if (!scpi::toDouble(p.text, 0, &v) || v < least || v > most) {
        push(-222, QStringLiteral("from %1 to %2").arg(least).arg(most));
        return false;
    }
    if (v != std::floor(v)) {
        push(-224, QStringLiteral("not a whole number"));
        return false;
    }
    *value = int(v);
    return true;
}

// Returns false only when the instrument was destroyed by the state handler or a slot; the caller
// must then return without touching this object. A null command, as common() passes, counts as one
// that enters Remote.
bool ScpiInstrumentPrivate::enterRemoteFor(const Command* command)
{
    if (remoteOnCommand && state == RemoteState::Local && !(command && command->keepsRemoteState)) {
        const QPointer<ScpiInstrument> alive(q);
        q->setRemoteState(RemoteState::Remote);
        return bool(alive);
    }
    return true;
}

// Handles the commands that are matched by name and query mark together, so *RST? or *IDN without
// its mark falls through to -113. It may return with the instrument destroyed, which execute()
// checks.
void ScpiInstrumentPrivate::common(Call& call)
{
    const QByteArray& name = call.unit.nodes.first().mnemonic;
    const bool query = call.unit.query;
    const QPointer<ScpiInstrument> alive(q);
    if (!query && !enterRemoteFor(nullptr))
        return;
    int n = 0;
    if (name == "IDN" && query) {
        if (noParameters(call))
            call.answers.append(identity);
    } else if (name == "RST" && !query) {
        if (noParameters(call) && reset) {
            // A copy is called, because the host's function may replace the handler or destroy the
            // instrument while it runs.
            const auto handler = reset;
            handler();
        }
    } else if (name == "CLS" && !query) {
        // Empties the error queue and the event register; the masks ese and sre keep their values.
        if (noParameters(call)) {
            errors.clear();
            esr = 0;
        }
    } else if (name == "ESE" && !query) {
        if (oneInteger(call, 0, 255, &n))
            ese = quint8(n);
    } else if (name == "ESE" && query) {
        if (noParameters(call))
            call.answers.append(QByteArray::number(ese));
    } else if (name == "ESR" && query) {
        // Reading the register clears it, so each event is reported once.
        if (noParameters(call)) {
            call.answers.append(QByteArray::number(esr));
            esr = 0;
        }
    } else if (name == "SRE" && !query) {
        // Bit 6 (0x40) is the summary bit that *STB? computes from this mask, so it cannot be
        // enabled itself: *SRE 255 stores 191.
        if (oneInteger(call, 0, 255, &n))
            sre = quint8(n & ~0x40);
    } else if (name == "SRE" && query) {
        if (noParameters(call))
            call.answers.append(QByteArray::number(sre));
    } else if (name == "STB" && query) {
        if (noParameters(call)) {
            // The summary bit has to come last, as it depends on the others. After an undefined
            // header esr holds 0x20; with ese and sre both 32, the queued error and the event give
            // 0x24, the mask matches, and the answer is 0x64, or 100.
            int stb = 0;
            if (!errors.empty())
                stb |= 0x04;
            // Looks at the answers that earlier units of this same message have collected.
            if (!call.answers.isEmpty())
                stb |= 0x10;
            if (esr & ese)
                stb |= 0x20;
            if (stb & sre)
                stb |= 0x40;
            call.answers.append(QByteArray::number(stb));
        }
    } else if (name == "OPC" && !query) {
        // Every command has completed when the next one is read.
        if (noParameters(call))
            esr |= Opc;
    } else if (name == "OPC" && query) {
        if (noParameters(call))
            call.answers.append(QByteArrayLiteral("1"));
    } else if (name == "WAI" && !query) {
        noParameters(call);
    } else if (name == "TST" && query) {
        if (noParameters(call)) {
            // Without a self-test the answer is 0. The test may destroy the instrument, hence the
            // check before the answer is added.
            const auto test = selfTest;
            const int result = test ? test() : 0;
            if (alive)
                call.answers.append(QByteArray::number(result));
        }
    } else if ((name == "SAV" || name == "RCL") && !query) {
        if (!oneInteger(call, 0, slotCount - 1, &n))
            return;
        // The slot number is checked first, so a bad one gives its own error even when no handler
        // is set.
        const auto handler = name == "SAV" ? save : recall;
        if (!handler) {
            push(-200, QStringLiteral("no settings slots"));
            return;
        }
        // The handler explains a refusal through message, which becomes the info text of the -200
        // error.
        QString message;
        if (!handler(n, message) && alive)
            push(-200, message);
    } else {
        push(-113, QString());
    }
}

ScpiInstrument::ScpiInstrument(QObject* parent)
    : QObject(parent), d(std::make_unique<ScpiInstrumentPrivate>(this))
{ }

ScpiInstrument::~ScpiInstrument() = default;

void ScpiInstrument::setIdentity(
    const QString& maker, const QString& model, const QString& serial, const QString& version)
{
    // Commas separate the four fields of the *IDN? answer, ';' separates answers and a line end
    // closes the response, so none may occur inside a field: "A,B" becomes "AB".
    QStringList parts = {maker, model, serial, version};
    for (QString& part : parts) {
        part.remove(QLatin1Char(','));
        part.remove(QLatin1Char('\n'));
        part.remove(QLatin1Char('\r'));
        part.remove(QLatin1Char(';'));
    }
    d->identity = parts.join(QLatin1Char(',')).toUtf8();
}

bool ScpiInstrument::addParameter(const ScpiParameter& parameter)
{
    auto c = std::make_shared<Command>();
    if (!scpi::parsePattern(parameter.header.toLatin1(), &c->pattern))
        return false;
    // Spells the new header in long forms and refuses it if an existing command already answers to
    // that. find() takes the first match, so a duplicate would never be reached.
    for (const auto* list : {&d->parameters, &d->builtins}) {
        for (const auto& other : *list) {
            QList<Node> nodes;
            for (const PatternNode& n : c->pattern)
                nodes.append({n.longForm, n.suffix});
            if (scpi::matches(other->pattern, nodes, false))
                return false;
        }
    }
    // Both lambdas share this one object, so a limit or unit refreshed by a query is also what the
    // next set command starts from.
    auto command = std::make_shared<ParameterCommand>(parameter);
    if (!command->valid())
        return false;
    c->query = [command](Call& call) {
        QByteArray answer;
        const Failure f = command->query(call.unit, &answer);
        if (f.code)
            call.d->push(f.code, f.info);
        else
            call.answers.append(answer);
    };
    // Without a set function the header stays query only, and execute() pushes -113 for the
    // command form.
    if (command->settable()) {
        c->set = [command](Call& call) {
            QVariant value;
            const Failure f = command->value(call.unit, &value);
            if (f.code) {
                call.d->push(f.code, f.info);
                return;
            }
            // The host's set function may destroy the instrument, so a refusal is pushed only if
            // it still exists. The function is copied first for the same reason.
            const QPointer<ScpiInstrument> alive(call.d->q);
            QString message;
            const auto set = command->parameter().set;
            if (!set(value, message) && alive)
                call.d->push(-221, message);
        };
    }
    d->parameters.push_back(std::move(c));
    return true;
}

void ScpiInstrument::clearParameters()
{
    d->parameters.clear();
}

void ScpiInstrument::setResetHandler(std::function<void()> reset)
{
    d->reset = std::move(reset);
}

// A count below 1 is raised to 1, so slot 0 is always in range.
void ScpiInstrument::setSaveHandler(SlotHandler save, int slotCount)
{
    d->save = std::move(save);
    d->slotCount = qMax(1, slotCount);
}

void ScpiInstrument::setRecallHandler(SlotHandler recall)
{
    d->recall = std::move(recall);
}

void ScpiInstrument::setSelfTest(std::function<int()> test)
{
    d->selfTest = std::move(test);
}

// Runs the units in order; one that fails pushes its error and the rest still run. Returns the
// collected answers joined by ';', empty if there are none or if the instrument was destroyed on
// the way.
QByteArray ScpiInstrument::execute(const QByteArray& message)
{
    const QPointer<ScpiInstrument> alive(this);
    QByteArrayList answers;
    QList<Node> path;
    const QList<QByteArray> units = scpi::splitUnits(message);
    for (qsizetype i = 0; i < units.size(); ++i) {
        const QByteArray& text = units.at(i);
        if (text.trimmed().isEmpty()) {
            // An empty message, and the ';' that may end one, are no commands.
            if (units.size() == 1 || (i == units.size() - 1 && i > 0))
                continue;
        }
        const Unit unit = scpi::parseUnit(text);
        if (unit.error) {
            d->push(unit.error, QString::fromUtf8(unit.info));
            continue;
        }
        Call call {d.get(), unit, answers};
        // Common commands leave path alone, so a *WAI between two units does not change how the
        // second header is resolved.
        if (unit.common) {
            d->common(call);
            if (!alive)
                return QByteArray();
            continue;
        }
        // A header that is not absolute continues from the level of the previous one: after
        // SOURce:VOLTage 5, the unit CURRent 1 means SOURce:CURRent.
        QList<Node> nodes = unit.absolute ? unit.nodes : path + unit.nodes;
        path = nodes;
        // Done before the lookup, so even an unknown header sets the level for the next unit. It
        // needs at least one node.
        path.removeLast();
        int error = 0;
        const std::shared_ptr<const Command> command = d->find(nodes, &error);
        if (!command) {
            d->push(error, QString());
            continue;
        }
        const auto& handler = unit.query ? command->query : command->set;
        if (!handler) {
            d->push(
                -113, unit.query ? QStringLiteral("not a query") : QStringLiteral("query only"));
            continue;
        }
        // Only a command whose header and form were found switches to Remote; queries leave the
        // state alone. On false the instrument is gone, and so is d.
        if (!unit.query && !d->enterRemoteFor(command.get()))
            return QByteArray();
        handler(call);
        if (!alive)
            return QByteArray();
    }
    return answers.join(';');
}

void ScpiInstrument::pushError(int code, const QString& info)
{
    d->push(code, info);
}

int ScpiInstrument::errorCount() const
{
    return int(d->errors.size());
}

RemoteState ScpiInstrument::remoteState() const
{
    return d->state;
}

void ScpiInstrument::setRemoteState(RemoteState state)
{
    // Setting the present state again calls neither the handler nor the signal.
    if (d->state == state)
        return;
    // Stored before the handler runs, so that the handler sees the new state and a nested call
    // compares against it.
    d->state = state;
    const QPointer<ScpiInstrument> alive(this);
    if (d->stateHandler) {
        const auto handler = d->stateHandler;
        handler(state);
        // If the handler itself set another state, the nested call has dealt with that one;
        // emitting the outdated state now would leave listeners such as RemoteIndicator showing
        // it.
        if (!alive || d->state != state)
            return;
    }
    Q_EMIT remoteStateChanged(state);
}

// False means that the lockout refused the key. True is also returned when the instrument was in
// Local already.
bool ScpiInstrument::pressLocalKey()
{
    if (d->state == RemoteState::RemoteWithLockout)
        return false;
    setRemoteState(RemoteState::Local);
    return true;
}

void ScpiInstrument::setRemoteOnCommand(bool on)
{
    d->remoteOnCommand = on;
}

bool ScpiInstrument::remoteOnCommand() const
{
    return d->remoteOnCommand;
}

// The handler is called before remoteStateChanged is emitted; an empty function removes it.
void ScpiInstrument::setRemoteStateHandler(std::function<void(RemoteState)> handler)
{
    d->stateHandler = std::move(handler);
}

} // namespace tesselremote
