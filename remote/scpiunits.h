// SPDX-License-Identifier: BSD-3-Clause
// Internal, not API: SCPI units and the text of numbers. Values move between a field's unit and
// its SCPI unit by powers of ten applied to the decimal text, so "123.456 KHZ" into a MHz field
// is read as 123.456E-3 and rounded once.
#ifndef TESSEL_REMOTE_SCPIUNITS_H
#define TESSEL_REMOTE_SCPIUNITS_H

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace tesselremote::scpi {

struct ScpiUnit
{
    // Empty when the value takes no unit suffix.
    QByteArray name;
    // The field's unit is 10^exponent of the SCPI unit (MHz: 6 of HZ).
    int exponent = 0;
    // SI multipliers apply (not to DBM, DB, PCT).
    bool multipliers = false;
};

// The SCPI unit of a unit as a panel shows it ("MHz", "mV", "dBm", "%", "µs").
ScpiUnit unitOf(const QString& shown);
// A unit given by its SCPI name ("HZ", "DBM"); no name for an unknown one.
ScpiUnit unitNamed(const QByteArray& name);
// The power of ten a value with this suffix is multiplied by to be in the SCPI unit, or an
// error code: -131 for a suffix that is not the unit, -138 when the unit takes none.
int suffixExponent(const ScpiUnit& unit, const QByteArray& suffix, int* exponent);
// The number as the parser keeps it, times 10^shift; false when it does not fit a double.
bool toDouble(const QByteArray& number, int shift, double* value);
// NR3 of value times 10^shift, with as many digits as round-trip ("1.5E+06").
QByteArray nr3(double value, int shift = 0);

} // namespace tesselremote::scpi

#endif
