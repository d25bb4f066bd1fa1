// SPDX-License-Identifier: BSD-3-Clause
#include <tse.h>

#include <QtCore/QString>

#include <cstring>

namespace {

// Marks a byte that the code set does not define; 0 never occurs inside a text.
constexpr char16_t Unknown = 0;

struct CodeSet
{
    char16_t unicode[256];
};

constexpr CodeSet makeCodeSet()
{
    CodeSet set {};
    for (int b = 0x01; b < 0x80; ++b)
        set.unicode[b] = char16_t(b);

    // The German letters keep their Latin-1 meaning.
    for (unsigned char b : {0xC4, 0xD6, 0xDC, 0xDF, 0xE4, 0xF6, 0xFC})
        set.unicode[b] = char16_t(b);

    struct Symbol
    {
        unsigned char byte;
        char16_t unicode;
    };
    constexpr Symbol symbols[] = {
        {0xA4, u'\u221E'}, // infinity
        {0xA7, u' '}, // shown as a space, yet a defined code
        {0xB0, u'\u00B0'}, // degree
        {0xF8, u'\u00B0'}, // degree, second code
        {0xB2, u'\u00B2'}, // superscript two
        {0xFD, u'\u00B2'}, // superscript two, second code
        {0xB5, u'\u03BC'}, // micro, as Greek small mu
        {0xE6, u'\u03BC'}, // micro, second code
        {0xBC, u'\u25C4'}, // left-pointing pointer
        {0xBE, u'\u25BA'}, // right-pointing pointer
        {0xC5, u'\u2194'}, // left right arrow
        {0xDE, u'\u221A'}, // square root
        {0xE1, u'\u03B2'}, // beta
        {0xE3, u'\u03C0'}, // pi
        {0xE7, u'\u03B3'}, // gamma
        {0xEA, u'\u2126'}, // ohm sign
        {0xEB, u'\u0394'}, // capital delta
        {0xF0, u'\u2261'}, // identical to
    };
    for (const Symbol& s : symbols)
        set.unicode[s.byte] = s.unicode;
    return set;
}

constexpr CodeSet codeSet = makeCodeSet();

} // namespace

bool tse::translateString(const char* text, QString& out)
{
    if (!text) {
        out = QStringLiteral("");
        return true;
    }
    const auto length = qsizetype(std::strlen(text));
    if (length == 0) {
        out = QString();
        return true;
    }

    bool recognised = true;
    out.resize(length);
    QChar* dst = out.data();
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t c = codeSet.unicode[static_cast<unsigned char>(text[i])];
        if (c == Unknown) {
            // Unknown bytes keep their place so that the text keeps its layout.
            dst[i] = QLatin1Char(' ');
            recognised = false;
        } else {
            dst[i] = QChar(c);
        }
    }
    return recognised;
}
