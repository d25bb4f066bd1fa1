// SPDX-License-Identifier: BSD-3-Clause
#include "scpiunits.h"

#include <QtCore/QLocale>

#include <cmath>

namespace tesselremote::scpi {

namespace {

// One unit as shown, with its SCPI name and the power of ten that leads to it: 1 kHz is 10^3 HZ.
// multipliers tells whether a client may put a prefix before the name.
struct Shown
{
    const char16_t* text;
    const char* name;
    int exponent;
    bool multipliers;
};

// Units as panels show them. Logarithmic and relative units are their own SCPI unit.
const Shown shownUnits[] = {
    {u"Hz", "HZ", 0, true},
    {u"kHz", "HZ", 3, true},
    {u"MHz", "HZ", 6, true},
    {u"GHz", "HZ", 9, true},
    {u"V", "V", 0, true},
    {u"mV", "V", -3, true},
    {u"uV", "V", -6, true},
    {u"\u00b5V", "V", -6, true},
    {u"kV", "V", 3, true},
    {u"A", "A", 0, true},
    {u"mA", "A", -3, true},
    {u"uA", "A", -6, true},
    {u"\u00b5A", "A", -6, true},
    {u"s", "S", 0, true},
    {u"ms", "S", -3, true},
    {u"us", "S", -6, true},
    {u"\u00b5s", "S", -6, true},
    {u"ns", "S", -9, true},
    {u"ps", "S", -12, true},
    {u"W", "W", 0, true},
    {u"mW", "W", -3, true},
    {u"kW", "W", 3, true},
    {u"Ohm", "OHM", 0, true},
    {u"\u03a9", "OHM", 0, true},
    {u"kOhm", "OHM", 3, true},
    {u"k\u03a9", "OHM", 3, true},
    {u"MOhm", "OHM", 6, true},
    {u"M\u03a9", "OHM", 6, true},
    {u"dBm", "DBM", 0, false},
    {u"dB", "DB", 0, false},
    {u"dBuV", "DBUV", 0, false},
    {u"dB\u00b5V", "DBUV", 0, false},
    {u"dBmV", "DBMV", 0, false},
    {u"%", "PCT", 0, false},
    {u"deg", "DEG", 0, false},
    {u"\u00b0", "DEG", 0, false},
    {u"rad", "RAD", 0, false},
};

struct Multiplier
{
    const char* prefix;
    int exponent;
};

// SCPI's multipliers: M is milli and MA mega.
const Multiplier multipliers[] = {{"EX", 18}, {"PE", 15}, {"T", 12}, {"G", 9}, {"MA", 6}, {"K", 3},
    {"M", -3}, {"U", -6}, {"N", -9}, {"P", -12}, {"F", -15}, {"A", -18}};

} // namespace

ScpiUnit unitOf(const QString& shown)
{
    // The look-alikes that displays show for the micro and ohm signs count as those.
    QString text = shown.trimmed();
    text.replace(QChar(0x03BC), QChar(0x00B5)).replace(QChar(0x2126), QChar(0x03A9));
    // The comparison is case-sensitive, as it must be where case carries the meaning, such as the
    // m of "mV". A text not in the table gives a unit with an empty name.
    for (const Shown& s : shownUnits) {
        if (text == QStringView(s.text))
            return {QByteArray(s.name), s.exponent, s.multipliers};
    }
    return {};
}

ScpiUnit unitNamed(const QByteArray& name)
{
    const QByteArray upper = name.toUpper();
    for (const Shown& s : shownUnits) {
        // Several rows share a name; the one with exponent 0 is the unit itself, so "hz" finds the
        // row of Hz and not that of kHz.
        if (upper == s.name && s.exponent == 0)
            return {upper, 0, s.multipliers};
    }
    return {};
}

// Returns 0 or a SCPI error code, and the power of ten through exponent. For V, "MV" gives -3 and
// "KV" gives 3; for DBM, "MDBM" is refused with -131. The suffix must be upper case.
int suffixExponent(const ScpiUnit& unit, const QByteArray& suffix, int* exponent)
{
    *exponent = 0;
    if (suffix.isEmpty())
        return 0;
    if (unit.name.isEmpty())
        return -138;
    if (suffix == unit.name)
        return 0;
    if (!unit.multipliers || !suffix.endsWith(unit.name))
        return -131;
    // The two units whose M means mega.
    if ((unit.name == "HZ" && suffix == "MHZ") || (unit.name == "OHM" && suffix == "MOHM")) {
        *exponent = 6;
        return 0;
    }
    // The whole prefix has to equal one table entry, so "KKV" matches none and ends in the error
    // below.
    const QByteArray prefix = suffix.left(suffix.size() - unit.name.size());
    for (const Multiplier& m : multipliers) {
        if (prefix == m.prefix) {
            *exponent = m.exponent;
            return 0;
        }
    }
    return -131;
}

// The shift goes into the exponent text instead of multiplying the result, so the value is rounded
// once: "1.5E+3" with a shift of 6 is converted as "1.5E9". Overflow returns false.
bool toDouble(const QByteArray& number, int shift, double* value)
{
    const qsizetype e = number.indexOf('E');
    const QByteArray mantissa = e < 0 ? number : number.left(e);
    const int exponent = e < 0 ? 0 : number.mid(e + 1).toInt();
    bool ok = false;
    *value = (mantissa + 'E' + QByteArray::number(qint64(exponent) + shift)).toDouble(&ok);
    if (!ok || !std::isfinite(*value))
        return false;
    if (*value == 0)
        *value = 0; // no negative zero
    return true;
}

// Writes the fewest digits that read back as the same double, then moves the exponent by shift:
// 1500 with 0 gives "1.5E+03", and 2 with -3 gives "2.0E-03".
QByteArray nr3(double value, int shift)
{
    // Zero leaves early so that the shift does not show up in its exponent.
    if (value == 0)
        return QByteArrayLiteral("0.0E+00");
    const QByteArray text = QByteArray::number(value, 'e', QLocale::FloatingPointShortest);
    const qsizetype e = text.indexOf('e');
    QByteArray mantissa = text.left(e);
    const qint64 exponent = text.mid(e + 1).toLongLong() + shift;
    if (!mantissa.contains('.'))
        mantissa.append(".0");
    // The sign is written separately, so the padding to two digits works on the bare number: -3
    // becomes "03" behind "E-".
    QByteArray digits = QByteArray::number(exponent < 0 ? -exponent : exponent);
    if (digits.size() < 2)
        digits.prepend('0');
    return mantissa + (exponent < 0 ? "E-" : "E+") + digits;
}

} // namespace tesselremote::scpi
