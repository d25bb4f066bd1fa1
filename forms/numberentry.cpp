// SPDX-License-Identifier: BSD-3-Clause
#include "numberentry.h"

#include <tse.h>

#include <QtCore/QStringList>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <vector>

namespace tesselforms {

// A symbol, with the ways it is written, and the prefixes that suit it ("u" stands for micro,
// typed as u, µ or μ). Engineers scale these; a level in dB, dBm or % has no prefix at all.
struct UnitSymbol
{
    // Spellings an entry doesn't have are null pointers, so every loop over the names tests the
    // pointer before comparing.
    const char16_t* names[3];
    const char* prefixes;
};

namespace {

// The prefix strings must use the letters that prefixLetter returns, with micro as a plain u,
// because takesPrefix searches them for that letter.
const UnitSymbol symbols[] = {
    {{u"Hz"}, "kMG"},
    {{u"s"}, "pnum"},
    {{u"V"}, "numk"},
    {{u"A"}, "pnum"},
    {{u"W"}, "pnumk"},
    {{u"\u2126", u"\u03A9", u"Ohm"}, "mkMGT"},
    {{u"F"}, "pnum"},
    {{u"H"}, "num"},
    {{u"m"}, "numk"},
};

// The prefix letter as the table writes it; 0 for a character that is no prefix. Case matters:
// m is milli and M mega.
char prefixLetter(QChar c)
{
    switch (c.unicode()) {
    case u'p':
    case u'n':
    case u'm':
    case u'k':
    case u'M':
    case u'G':
    case u'T':
        return char(c.unicode());
    case u'u':
    case u'\u00B5':
    case u'\u03BC':
        return 'u';
    default:
        return 0;
    }
}

// The default case is T, so the letter must come from the table or be a nonzero result of
// prefixLetter; a 0 passed here would count as 12.
int prefixPower(char letter)
{
    switch (letter) {
    case 'p':
        return -12;
    case 'n':
        return -9;
    case 'u':
        return -6;
    case 'm':
        return -3;
    case 'k':
        return 3;
    case 'M':
        return 6;
    case 'G':
        return 9;
    default:
        return 12;
    }
}

// Inverse of prefixPower. Power 0 matches no letter and gives an empty string, which accepted()
// relies on to list the bare symbol.
QString prefixShown(int power)
{
    for (const char letter : {'p', 'n', 'u', 'm', 'k', 'M', 'G', 'T'}) {
        if (prefixPower(letter) == power)
            return letter == 'u' ? QStringLiteral("\u00B5") : QString(QLatin1Char(letter));
    }
    return QString();
}

// Whole names are tried before a prefix is split off, so "m" is the metre and not a lone milli.
// The power is written only when a prefix was split off ("MHz" gives "Hz" and 6); otherwise the
// caller's initial 0 stands.
const UnitSymbol* symbolOf(const QString& unit, QString* symbol, int* power)
{
    for (const UnitSymbol& s : symbols) {
        for (const char16_t* name : s.names) {
            if (name && unit == QStringView(name)) {
                *symbol = unit;
                return &s;
            }
        }
    }
    // A unit with its prefix, as a field in MHz declares it.
    const char letter = unit.isEmpty() ? 0 : prefixLetter(unit.at(0));
    if (!letter)
        return nullptr;
    // The letter isn't checked against the entry's prefixes: a field may be declared with one
    // outside the list, and takesPrefix and accepted() then admit it as the field's own.
    const QStringView rest = QStringView(unit).mid(1);
    for (const UnitSymbol& s : symbols) {
        for (const char16_t* name : s.names) {
            if (name && rest == QStringView(name)) {
                *symbol = rest.toString();
                *power = prefixPower(letter);
                return &s;
            }
        }
    }
    return nullptr;
}

// ASCII digits only, unlike QChar::isDigit, so that narrowing to char in read() loses nothing.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

FieldUnit::FieldUnit(const char* unit)
{
    if (unit && *unit)
        tse::translateString(unit, m_shown);
    m_entry = symbolOf(m_shown, &m_symbol, &m_fieldPower);
    if (!m_entry)
        m_symbol = m_shown;
}

bool FieldUnit::takesPrefix(QChar c) const
{
    const char letter = prefixLetter(c);
    if (!letter || !m_entry)
        return false;
    // strchr would find the terminator for a letter of 0, so the test above has to come first.
    return std::strchr(m_entry->prefixes, letter)
        || (m_fieldPower != 0 && prefixPower(letter) == m_fieldPower);
}

QString FieldUnit::accepted() const
{
    if (!m_entry)
        return m_shown;
    // The 0 stands for the symbol without prefix. A field in MHz collects 0, 3, 6 and 9, listed as
    // "Hz, kHz, MHz, GHz".
    std::vector<int> powers {0};
    for (const char* p = m_entry->prefixes; *p; ++p)
        powers.push_back(prefixPower(*p));
    if (m_fieldPower != 0 && std::find(powers.begin(), powers.end(), m_fieldPower) == powers.end())
        powers.push_back(m_fieldPower);
    std::sort(powers.begin(), powers.end());
    QStringList units;
    for (const int power : powers)
        units.append(prefixShown(power) + m_symbol);
    return units.join(QLatin1String(", "));
}

bool FieldUnit::powerOf(QStringView written, int* power) const
{
    // Comes first because it is the only match for a unit outside the table, and because "m" in a
    // field in metres must mean the unit, not milli.
    if (written == m_shown) {
        *power = 0;
        return true;
    }
    if (!m_entry)
        return false;
    // The symbol in any of its ways, or a bare prefix: "1.5k" for 1.5 kHz.
    QStringView prefix = written;
    bool named = false;
    for (const char16_t* name : m_entry->names) {
        if (name && written.endsWith(QStringView(name))) {
            prefix = written.chopped(QStringView(name).size());
            named = true;
            break;
        }
    }
    // Only the symbol was written: "Hz" in a field in MHz gives -6.
    if (prefix.isEmpty()) {
        *power = -m_fieldPower;
        return named;
    }
    if (prefix.size() != 1 || !takesPrefix(prefix.at(0)))
        return false;
    *power = prefixPower(prefixLetter(prefix.at(0))) - m_fieldPower;
    return true;
}

NumberEntry NumberEntry::read(QStringView text, const FieldUnit& unit)
{
    NumberEntry e;
    const QStringView t = text.trimmed();
    const qsizetype n = t.size();
    qsizetype i = 0;
    if (i < n && (t.at(i) == u'+' || t.at(i) == u'-'))
        e.negative = t.at(i++) == u'-';
    qint64 fractionDigits = 0;
    bool point = false;
    bool anyDigit = false;
    for (; i < n; ++i) {
        const QChar c = t.at(i);
        if (isDigit(c)) {
            e.digits.push_back(char(c.unicode()));
            fractionDigits += point ? 1 : 0;
            anyDigit = true;
        } else if (c == u'.' && !point) {
            // A second point ends the number and falls into the suffix, where it is judged as a
            // unit.
            point = true;
        } else {
            break;
        }
    }
    if (!anyDigit)
        return e;
    qint64 exponent = 0;
    if (i < n && (t.at(i) == u'e' || t.at(i) == u'E')) {
        qsizetype j = i + 1;
        const bool negativeExponent = j < n && t.at(j) == u'-';
        if (j < n && (t.at(j) == u'-' || t.at(j) == u'+'))
            ++j;
        // Without a digit after the e, i stays put and the e is left to the suffix.
        if (j < n && isDigit(t.at(j))) {
            // Far beyond a double's range the exponent only has to stay far beyond it.
            for (; j < n && isDigit(t.at(j)); ++j)
                exponent = qMin<qint64>(exponent * 10 + (t.at(j).unicode() - u'0'), 1000000000);
            if (negativeExponent)
                exponent = -exponent;
            i = j;
        }
    }
    const qsizetype numberEnd = i;
    const QStringView suffix = t.mid(numberEnd).trimmed();
    int power = 0;
    if (!suffix.isEmpty() && !unit.powerOf(suffix, &power)) {
        // On this return the digits are still unstripped and the exponent is unset, so the reading
        // must be checked before the value is used.
        e.reading = unit.isEmpty() ? Reading::NotANumber : Reading::ForeignUnit;
        return e;
    }
    e.reading = Reading::Number;
    // "1.50 kHz" in a field in Hz: digits 150, exponent 0 - 2 + 3 = 1; stripping the trailing zero
    // below leaves 15 and 2, which is 1500.
    e.exponent = exponent - fractionDigits + power;
    const size_t first = e.digits.find_first_not_of('0');
    e.digits.erase(0, first == std::string::npos ? e.digits.size() : first);
    // finerThan depends on this: "1.50" becomes 15 with exponent -1, so it is not finer than one
    // decimal.
    while (!e.digits.empty() && e.digits.back() == '0') {
        e.digits.pop_back();
        ++e.exponent;
    }
    // All zeros were erased as leading ones, so "0.00" would otherwise keep an exponent of -2.
    if (e.digits.empty())
        e.exponent = 0;

    e.shown = t.left(numberEnd).toString();
    if (!suffix.isEmpty()) {
        // A bare prefix is shown with the symbol it scales.
        const bool barePrefix
            = suffix.size() == 1 && prefixLetter(suffix.at(0)) && suffix != unit.shown();
        e.shown += QLatin1Char(' ') + suffix.toString() + (barePrefix ? unit.symbol() : QString());
    } else if (!unit.isEmpty()) {
        e.shown += QLatin1Char(' ') + unit.shown();
    }
    return e;
}

double NumberEntry::value() const
{
    if (digits.empty())
        return 0;
    constexpr double infinity = std::numeric_limits<double>::infinity();
    // Where the number's first digit stands: past 10^400 or below 10^-400 no double is near.
    const qint64 magnitude = exponent + qint64(digits.size());
    double v = 0;
    if (magnitude > 400) {
        v = infinity;
    } else if (magnitude >= -400) {
        // The decimal text is converted in one go, so rounding to binary happens only once.
        const std::string exact = digits + 'e' + std::to_string(exponent);
        // from_chars leaves v unchanged when the result is out of range, so the magnitude decides
        // between overflow and underflow.
        if (std::from_chars(exact.data(), exact.data() + exact.size(), v).ec != std::errc())
            v = magnitude > 0 ? infinity : 0;
    }
    return negative ? -v : v;
}

} // namespace tesselforms
