// SPDX-License-Identifier: BSD-3-Clause
// Fuzzes tse::translateString with arbitrary bytes. The translation must have one character per
// byte up to the first zero byte, keep plain ASCII as it is, show every byte outside the code
// set as a space, and report false exactly when it had to use such a substitute.
#include <tse.h>

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// The bytes from 0x80 upward that the instrument's code set defines: the kept German letters and
// the symbols. Written out here on its own, so that it checks the library's table.
bool isDefined(unsigned char b)
{
    if (b < 0x80)
        return true;
    switch (b) {
    case 0xC4:
    case 0xD6:
    case 0xDC:
    case 0xDF:
    case 0xE4:
    case 0xF6:
    case 0xFC:
    case 0xA4:
    case 0xA7:
    case 0xB0:
    case 0xF8:
    case 0xB2:
    case 0xFD:
    case 0xB5:
    case 0xE6:
    case 0xBC:
    case 0xBE:
    case 0xC5:
    case 0xDE:
    case 0xE1:
    case 0xE3:
    case 0xE7:
    case 0xEA:
    case 0xEB:
    case 0xF0:
        return true;
    default:
        return false;
    }
}

[[noreturn]] void fail(const char* what, qsizetype position)
{
    std::fprintf(
        stderr, "translateString: %s (position %lld)\n", what, static_cast<long long>(position));
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // QByteArray adds the terminating zero; a zero inside the input ends the text early.
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype length = qsizetype(qstrlen(input.constData()));

    QString out = QStringLiteral("left over from before");
    const bool recognised = tse::translateString(input.constData(), out);

    if (out.size() != length)
        fail("the translation is not as long as the text", out.size());
    if (length == 0 && !out.isNull())
        fail("an empty text does not give a null string", 0);
    bool substituted = false;
    for (qsizetype i = 0; i < length; ++i) {
        const auto b = static_cast<unsigned char>(input.at(i));
        const char16_t c = out.at(i).unicode();
        if (!isDefined(b)) {
            substituted = true;
            if (c != u' ')
                fail("an unknown byte is not shown as a space", i);
        } else if (b < 0x80 && c != b) {
            fail("an ASCII byte changed", i);
        } else if (c == 0) {
            fail("a defined byte gave a zero character", i);
        }
    }
    if (recognised == substituted)
        fail(recognised ? "true although a substitute was used" : "false without a substitute",
            length);
    return 0;
}
