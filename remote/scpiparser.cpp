// SPDX-License-Identifier: BSD-3-Clause
#include "scpiparser.h"

namespace tesselremote::scpi {

namespace {

// IEEE 488.2 white space: every control character but the newline, and the space.
bool isSpace(char c)
{
    // Going through unsigned char matters: where char is signed, bytes from 0x80 up would compare
    // as negative and be skipped as white space.
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 && u != '\n';
}

bool isAlpha(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

char upper(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

// Mantissas and exponents longer than this are refused rather than converted.
constexpr int maxDigits = 255;
constexpr int maxExponent = 32000;

// A cursor over the text of one unit. header() runs first and parameters() continues from where it
// stopped. A method that returns false has already recorded its error through fail(), so callers
// just pass the false on.
class Reader
{
public:
    explicit Reader(const QByteArray& text) : m_text(text) { }

    bool atEnd() const { return m_pos >= m_text.size(); }
    // Past the end: a newline, which no unit contains and no rule takes.
    char peek(qsizetype ahead = 0) const
    {
        // Because isSpace, isAlpha and isDigit all refuse the newline, the scanning loops stop at
        // the end of the text without a bounds check of their own.
        return m_pos + ahead < m_text.size() ? m_text.at(m_pos + ahead) : '\n';
    }
    void skip(qsizetype n = 1) { m_pos += n; }
    void skipSpace()
    {
        while (!atEnd() && isSpace(peek()))
            ++m_pos;
    }

    // Returns false so that a caller can record the error and leave in one statement. Nodes and
    // parameters read before the error stay in the unit, so error has to be looked at before them.
    bool fail(Unit& unit, int code, const char* info)
    {
        unit.error = code;
        unit.info = info;
        return false;
    }

    bool header(Unit& unit)
    {
        // A common command takes letters alone and has no header suffix: "*IDN?" gives the node
        // IDN with query set, while "*CLS1" stops at the 1 and is refused below.
        if (peek() == '*') {
            unit.common = true;
            skip();
            Node node;
            while (isAlpha(peek()))
                node.mnemonic.append(upper(peek())), skip();
            if (node.mnemonic.isEmpty())
                return fail(unit, -102, "no command after '*'");
            if (node.mnemonic.size() > maxMnemonic)
                return fail(unit, -112, "");
            unit.nodes.append(node);
        } else {
            if (peek() == ':') {
                unit.absolute = true;
                skip();
            }
            // One mnemonic per pass. A colon has to be followed by a letter, so "SOUR:" and
            // "SOUR::FREQ" fail, and "SOUR1:FREQ?" gives SOUR with suffix 1, FREQ without one, and
            // query set.
            for (;;) {
                if (!isAlpha(peek()))
                    return invalidHere(unit);
                Node node;
                while (isAlpha(peek()) || isDigit(peek()) || peek() == '_')
                    node.mnemonic.append(upper(peek())), skip();
                if (!splitSuffix(node, unit))
                    return false;
                unit.nodes.append(node);
                if (peek() != ':')
                    break;
                skip();
            }
        }
        if (peek() == '?') {
            unit.query = true;
            skip();
        }
        // White space or the end must close the header; "VOLT?MAX" is refused here instead of
        // being read as a query with a parameter.
        if (atEnd() || isSpace(peek()))
            return true;
        return invalidHere(unit);
    }

    // Having no parameters at all is fine, but after a comma one must follow: "1," fails with -102
    // and so does "1,,2", where parameter() meets the second comma.
    bool parameters(Unit& unit)
    {
        skipSpace();
        if (atEnd())
            return true;
        for (;;) {
            Parameter p;
            if (!parameter(unit, p))
                return false;
            unit.parameters.append(p);
            skipSpace();
            if (atEnd())
                return true;
            if (peek() != ',') {
                // Another parameter without its comma, or something that is none.
                const char c = peek();
                if (isAlpha(c) || isDigit(c) || c == '"' || c == '\'' || c == '+' || c == '-'
                    || c == '.' || c == '#')
                    return fail(unit, -103, "expected ',' between parameters");
                return invalidHere(unit);
            }
            skip();
            skipSpace();
            if (atEnd())
                return fail(unit, -102, "missing parameter after ','");
        }
    }

private:
    // Picks the error for the character at the cursor without consuming it. White space is handled
    // first, so of the characters below 0x20 just the newline is left for -101.
    bool invalidHere(Unit& unit)
    {
        const auto c = static_cast<unsigned char>(peek());
        if (atEnd() || isSpace(char(c)))
            return fail(unit, -102, "incomplete header");
        if (c < 0x20 || c >= 0x7f)
            return fail(unit, -101, "");
        return fail(unit, -102, "unexpected character");
    }

    // Trailing digits of a mnemonic are its header suffix.
    bool splitSuffix(Node& node, Unit& unit)
    {
        // Counts back over the digits at the end, so digits further in stay in the name: "OUTP2"
        // becomes OUTP with suffix 2, "A1B2" becomes A1B with suffix 2.
        qsizetype end = node.mnemonic.size();
        while (end > 0 && isDigit(node.mnemonic.at(end - 1)))
            --end;
        if (end == 0)
            return fail(unit, -102, "a mnemonic begins with a letter");
        if (end > maxMnemonic)
            return fail(unit, -112, "");
        if (end < node.mnemonic.size()) {
            const QByteArray digits = node.mnemonic.mid(end);
            bool ok = false;
            // Six digits always fit an int. A longer run leaves ok false and fails like "OUTP0"
            // does, even if it is mostly leading zeros.
            const int suffix = digits.size() <= 6 ? digits.toInt(&ok) : 0;
            if (!ok || suffix < 1)
                return fail(unit, -114, "");
            node.suffix = suffix;
            node.mnemonic.truncate(end);
        }
        return true;
    }

    // The first character alone decides the kind of parameter; the methods called for it set the
    // type and leave the cursor just behind what they took.
    bool parameter(Unit& unit, Parameter& p)
    {
        const char c = peek();
        if (c == '"' || c == '\'')
            return string(unit, p);
        if (c == '#')
            return nonDecimal(unit, p);
        if (isDigit(c) || c == '+' || c == '-' || c == '.')
            return number(unit, p);
        if (isAlpha(c)) {
            p.type = Parameter::Type::Character;
            while (isAlpha(peek()) || isDigit(peek()) || peek() == '_')
                p.text.append(upper(peek())), skip();
            if (p.text.size() > maxMnemonic)
                return fail(unit, -144, "");
            return true;
        }
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u >= 0x7f)
            return fail(unit, -101, "");
        return fail(unit, -102, "unexpected character in a parameter");
    }

    bool string(Unit& unit, Parameter& p)
    {
        const char quote = peek();
        skip();
        p.type = Parameter::Type::String;
        for (;;) {
            // The end needs its own test here: peek() would go on returning newlines, and the loop
            // would append them without end.
            if (atEnd())
                return fail(unit, -151, "unterminated string");
            const char c = peek();
            skip();
            // A quote followed by the same quote stands for one quote character: the second is
            // skipped and the first falls through to the append, so "a""b" yields a"b. The other
            // kind of quote is ordinary content.
            if (c == quote) {
                if (peek() != quote)
                    return true;
                skip();
            }
            p.text.append(c);
        }
    }

    // #H, #Q and #B integers become decimal numbers.
    bool nonDecimal(Unit& unit, Parameter& p)
    {
        skip();
        // A digit after '#' opens block data in IEEE 488.2, hence its separate error below.
        const char base = upper(peek());
        int radix = 0;
        if (base == 'H')
            radix = 16;
        else if (base == 'Q')
            radix = 8;
        else if (base == 'B')
            radix = 2;
        else if (isDigit(base))
            return fail(unit, -168, "");
        else
            return fail(unit, -102, "unknown non-decimal base");
        skip();
        QByteArray digits;
        // Takes all letters and digits, not just those of the radix, so that "#B12" fails as a
        // whole instead of leaving the 2 behind. For the same reason no unit suffix can follow.
        while (isAlpha(peek()) || isDigit(peek()))
            digits.append(peek()), skip();
        bool ok = false;
        // 64 characters are enough for the longest binary value. The conversion clears ok when
        // there are no digits, when one does not belong to the radix, or when the value exceeds 64
        // bits; "#HFF" becomes "255".
        const qulonglong value = digits.size() <= 64 ? digits.toULongLong(&ok, radix) : 0;
        if (!ok)
            return fail(unit, -121, "");
        p.type = Parameter::Type::Number;
        p.text = QByteArray::number(value);
        return true;
    }

    // Rebuilds the number without its inner white space and splits off the unit: "-1.5 e +3 V"
    // gives the text "-1.5E+3" and the suffix "V".
    bool number(Unit& unit, Parameter& p)
    {
        p.type = Parameter::Type::Number;
        if (peek() == '+' || peek() == '-')
            p.text.append(peek()), skip();
        // Counts the digits on both sides of the point, so ".5" and "5." pass while "." and "+"
        // fail with -120.
        int digits = 0;
        while (isDigit(peek()))
            p.text.append(peek()), skip(), ++digits;
        if (peek() == '.') {
            p.text.append('.'), skip();
            while (isDigit(peek()))
                p.text.append(peek()), skip(), ++digits;
        }
        if (digits == 0)
            return fail(unit, -120, "no digits");
        if (digits > maxDigits)
            return fail(unit, -124, "");
        // An exponent may follow white space; "1 EV" is not one, it is a unit.
        qsizetype ahead = 0;
        while (isSpace(peek(ahead)))
            ++ahead;
        if (upper(peek(ahead)) == 'E') {
            qsizetype at = ahead + 1;
            while (isSpace(peek(at)))
                ++at;
            const qsizetype sign = (peek(at) == '+' || peek(at) == '-') ? 1 : 0;
            // Up to here the exponent was only looked at, not consumed. Without a digit after the
            // E the cursor stays put, and the suffix code below reads the E as the start of a
            // unit.
            if (isDigit(peek(at + sign))) {
                skip(at);
                QByteArray exponent;
                if (sign)
                    exponent.append(peek()), skip();
                while (isDigit(peek()))
                    exponent.append(peek()), skip();
                bool ok = false;
                // The seven characters include the sign, which keeps the conversion clear of int
                // overflow; the range is checked afterwards, so "1E32001" fails with -123.
                const int value = exponent.size() <= 7 ? exponent.toInt(&ok) : 0;
                if (!ok || value > maxExponent || value < -maxExponent)
                    return fail(unit, -123, "");
                p.text.append('E').append(exponent);
            }
        }
        // The suffix may follow white space or the digits at once ("1V").
        ahead = 0;
        while (isSpace(peek(ahead)))
            ++ahead;
        if (isAlpha(peek(ahead))) {
            // White space is consumed just when a unit follows it; otherwise it is left to
            // parameters(), which skips it before looking for the comma.
            skip(ahead);
            while (isAlpha(peek()) || isDigit(peek()) || peek() == '/' || peek() == '_')
                p.suffix.append(upper(peek())), skip();
            if (p.suffix.size() > maxMnemonic)
                return fail(unit, -134, "");
        } else if (peek() == '.') {
            // Reached by "1.2.3". Without this case the second point would look like the start of
            // another parameter, and the client would be told of a missing comma.
            return fail(unit, -121, "");
        }
        return true;
    }

    const QByteArray& m_text;
    qsizetype m_pos = 0;
};

// A missing suffix counts as 1 on both sides, so OUTP and OUTP1 name the same node, and OUTP2 does
// not match a pattern without a number.
bool suffixMatches(int wanted, int given, bool ignoreSuffix)
{
    if (ignoreSuffix)
        return true;
    const int w = wanted < 0 ? 1 : wanted;
    const int g = given < 0 ? 1 : given;
    return w == g;
}

// Matches the nodes from ni on against the pattern from pi on. Each call moves pi forward by one,
// so the recursion is no deeper than the pattern is long. With "[SOURce:]FREQuency[:CW]" and FREQ,
// SOURce is skipped, FREQuency matches, and the leftover CW is optional.
bool matchFrom(const QList<PatternNode>& pattern, qsizetype pi, const QList<Node>& nodes,
    qsizetype ni, bool ignoreSuffix)
{
    if (ni == nodes.size()) {
        for (; pi < pattern.size(); ++pi) {
            if (!pattern.at(pi).optional)
                return false;
        }
        return true;
    }
    if (pi == pattern.size())
        return false;
    const PatternNode& p = pattern.at(pi);
    const Node& n = nodes.at(ni);
    if (mnemonicMatches(p, n.mnemonic) && suffixMatches(p.suffix, n.suffix, ignoreSuffix)
        && matchFrom(pattern, pi + 1, nodes, ni + 1, ignoreSuffix))
        return true;
    // Skipping an optional node is also tried when it did match but the rest failed. With "[A:]A"
    // and the single node A, the optional A takes it first and leaves the required one unmet;
    // skipping it then succeeds.
    return p.optional && matchFrom(pattern, pi + 1, nodes, ni, ignoreSuffix);
}

} // namespace

// Empty pieces are kept: an empty message gives one empty unit and "A;" gives two. A doubled quote
// closes and reopens the string here, so a ';' behind it still counts as inside.
QList<QByteArray> splitUnits(const QByteArray& message)
{
    QList<QByteArray> units;
    char quote = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < message.size(); ++i) {
        const char c = message.at(i);
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == ';') {
            units.append(message.mid(start, i - start));
            start = i + 1;
        }
    }
    units.append(message.mid(start));
    return units;
}

Unit parseUnit(const QByteArray& text)
{
    Unit unit;
    Reader reader(text);
    reader.skipSpace();
    if (reader.atEnd()) {
        reader.fail(unit, -102, "empty command");
        return unit;
    }
    // Parameters are read just after a good header, so a header error is not overwritten by a
    // later one.
    if (reader.header(unit))
        reader.parameters(unit);
    return unit;
}

bool parsePattern(const QByteArray& text, QList<PatternNode>* nodes)
{
    nodes->clear();
    bool optional = false;
    PatternNode node;
    QByteArray name;
    // Closes the node gathered in name. An empty name is accepted without adding a node, which
    // lets a bracket and a colon stand side by side, as in "[SOURce:]" or "[:CW]".
    const auto finish = [&]() {
        if (name.isEmpty())
            return true;
        qsizetype end = name.size();
        while (end > 0 && isDigit(name.at(end - 1)))
            --end;
        if (end == 0 || end > maxMnemonic || !isAlpha(name.at(0)))
            return false;
        if (end < name.size()) {
            bool ok = false;
            node.suffix = name.mid(end).toInt(&ok);
            if (!ok || node.suffix < 1)
                return false;
        }
        for (qsizetype i = 0; i < end; ++i) {
            const char c = name.at(i);
            node.longForm.append(upper(c));
            if (!(c >= 'a' && c <= 'z'))
                node.shortForm.append(c);
        }
        node.optional = optional;
        nodes->append(node);
        // The forms are built by appending and the suffix is set just for some nodes, so without
        // this reset they would run into the next node.
        node = PatternNode();
        name.clear();
        return true;
    };
    for (const char c : text) {
        if (isAlpha(c) || isDigit(c) || c == '_') {
            name.append(c);
        } else if (c == ':') {
            if (!finish())
                return false;
        } else if (c == '[' && !optional) {
            // The node before a bracket is closed before the flag changes: in "FREQuency[:CW]" the
            // '[' finishes FREQuency as required, and the ']' finishes CW while optional is still
            // set.
            if (!finish())
                return false;
            optional = true;
        } else if (c == ']' && optional) {
            if (!finish())
                return false;
            optional = false;
        } else {
            return false;
        }
    }
    if (optional || !finish())
        return false;
    // Refuses a pattern that is empty or has nothing but optional nodes. After any false return,
    // nodes may hold those parsed so far.
    bool required = false;
    for (const PatternNode& n : *nodes)
        required = required || !n.optional;
    return required;
}

// Unlike parsePattern it splits off no suffix: "EXTernal10" gives EXTERNAL10 and EXT10, and the
// digits count towards the length limit.
bool parseMnemonic(const QByteArray& text, PatternNode* node)
{
    *node = PatternNode();
    if (text.isEmpty() || text.size() > maxMnemonic || !isAlpha(text.at(0)))
        return false;
    for (const char c : text) {
        if (!isAlpha(c) && !isDigit(c) && c != '_')
            return false;
        node->longForm.append(upper(c));
        if (!(c >= 'a' && c <= 'z'))
            node->shortForm.append(c);
    }
    return true;
}

bool matches(const QList<PatternNode>& pattern, const QList<Node>& nodes, bool ignoreSuffix)
{
    // Without the first test, an empty node list would match an empty pattern.
    return !nodes.isEmpty() && matchFrom(pattern, 0, nodes, 0, ignoreSuffix);
}

bool mnemonicMatches(const PatternNode& node, const QByteArray& mnemonic)
{
    // Forms in between, such as FREQU for FREQuency, do not match. The comparison is
    // case-sensitive and relies on the mnemonic being upper case already, as Reader delivers it.
    return mnemonic == node.longForm || mnemonic == node.shortForm;
}

} // namespace tesselremote::scpi
