// SPDX-License-Identifier: BSD-3-Clause
#include "rowcontent.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace RowContent {

namespace {

// Ends the text at p, or empties it when the conversion did not fit.
void terminate(char* buffer, const std::to_chars_result& result)
{
    *(result.ec == std::errc() ? result.ptr : buffer) = '\0';
}

} // namespace

// The shown number is row + 1, so row 0 reads "Parameter 1". A buffer of ten bytes or fewer has no
// room for the prefix and its terminator and gets an empty text, as does one in which the number
// does not fit, so a label is not cut short.
void formatLabel(char* buffer, std::size_t size, int row)
{
    static const char prefix[] = "Parameter ";
    const std::size_t n = sizeof prefix - 1;
    if (size <= n) {
        if (size > 0)
            *buffer = '\0';
        return;
    }
    std::memcpy(buffer, prefix, n);
    // to_chars writes no terminating zero, so the last byte is held back for it.
    terminate(buffer, std::to_chars(buffer + n, buffer + size - 1, row + 1));
}

void formatNumber(char* buffer, std::size_t size, double value)
{
    // A sign column, then three decimals: the instrument's way of showing a value.
    if (size < 2) {
        if (size > 0)
            *buffer = '\0';
        return;
    }
    char* p = buffer;
    // Testing the sign bit rather than value < 0 keeps -0.0 from getting both a space and a minus:
    // 2.5 gives " 2.500", -0.0 gives "-0.000".
    if (!std::signbit(value))
        *p++ = ' ';
    terminate(buffer, std::to_chars(p, buffer + size - 1, value, std::chars_format::fixed, 3));
}

QString labelText(int row)
{
    char buffer[24];
    formatLabel(buffer, sizeof buffer, row);
    return QString::fromLatin1(buffer);
}

QString numberText(double value)
{
    char buffer[32];
    formatNumber(buffer, sizeof buffer, value);
    return QString::fromLatin1(buffer);
}

double initialValue(int row)
{
    return row * 0.25 - 100.0;
}

int initialChoice(int row)
{
    return row % 4;
}

bool initialCheck(int row)
{
    return row % 2 == 0;
}

QByteArrayList* choiceList()
{
    static QByteArrayList list {"Sine", "Square", "Triangle", "Ramp"};
    return &list;
}

const QStringList& choiceTexts()
{
    // Converted once, on the first call; later changes made through choiceList() do not reach
    // these texts.
    static const QStringList texts = [] {
        QStringList out;
        for (const QByteArray& entry : qAsConst(*choiceList()))
            out.append(QString::fromLatin1(entry));
        return out;
    }();
    return texts;
}

const char* checkText()
{
    return "On";
}

} // namespace RowContent
