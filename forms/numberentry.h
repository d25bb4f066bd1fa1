// SPDX-License-Identifier: BSD-3-Clause
// Numbers as an operator types or pastes them into a number field: digits with a decimal point
// and an exponent, then the field's unit with an SI prefix ("1.5k", "10 MHz", "250 mV"). They
// are read exactly, as decimal digits and a power of ten, so that a prefix shifts the decimal
// point instead of multiplying in binary: "0.1 kHz" is exactly what "100 Hz" is.
#ifndef TESSEL_FORMS_NUMBERENTRY_H
#define TESSEL_FORMS_NUMBERENTRY_H

#include <QtCore/QString>

#include <string>

namespace tesselforms {

struct UnitSymbol;

// The unit of a number field as entries are read for it: its symbol without prefix (Hz for a
// field in MHz), the field's own prefix, and the prefixes that suit the symbol. A unit the table
// does not know takes no prefix: it is accepted only as declared.
class FieldUnit
{
public:
    // The unit in the panel's code set; null or empty for none.
    explicit FieldUnit(const char* unit);

    bool isEmpty() const { return m_shown.isEmpty(); }
    // The unit as the field shows it.
    const QString& shown() const { return m_shown; }
    // The symbol a prefix key puts after itself: the unit without the field's prefix.
    const QString& symbol() const { return m_symbol; }
    // True when c is the key of a prefix that the field takes.
    bool takesPrefix(QChar c) const;
    // The units an entry may name, for messages: "Hz, kHz, MHz, GHz".
    QString accepted() const;

private:
    friend struct NumberEntry;
    // The power of ten that a unit written after a number stands for, relative to the field's
    // unit; false for a unit that the field does not take.
    bool powerOf(QStringView written, int* power) const;
    // The symbol's entry in the table; null for a unit that takes no prefix.
    const UnitSymbol* m_entry = nullptr;
    QString m_shown;
    QString m_symbol;
    int m_fieldPower = 0;
};

// A typed number: (-1)^negative × digits × 10^exponent, in the field's unit.
struct NumberEntry
{
    enum class Reading { Number, NotANumber, ForeignUnit };

    // Reads the text for a field in the unit.
    static NumberEntry read(QStringView text, const FieldUnit& unit);

    // The nearest double; infinite beyond a double's range.
    double value() const;
    // True when the number has a digit after the given number of decimals.
    bool finerThan(int decimals) const { return !digits.empty() && exponent < -decimals; }

    Reading reading = Reading::NotANumber;
    bool negative = false;
    // Without leading and trailing zeros: empty for zero.
    std::string digits;
    qint64 exponent = 0;
    // The number as typed with the unit it names, or the field's: "250 mV", "0.0000001 MHz".
    QString shown;
};

} // namespace tesselforms

#endif
