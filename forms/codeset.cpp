// SPDX-License-Identifier: BSD-3-Clause
#include "codeset.h"

#include <tse.h>

#include <tessel/formpanel.h>

#include <QtCore/QHash>

namespace {

struct Tables
{
    // Unicode character -> byte, for static texts.
    QHash<char16_t, char> translated;
    // Characters that Latin-1 and the translation show alike.
    QHash<char16_t, char> both;
    // The same for the characters below U+0100, looked up directly; 0 where there is no byte.
    char lowTranslated[0x100] = {};
    char lowBoth[0x100] = {};
};

const Tables& tables()
{
    static const Tables t = [] {
        Tables made;
        for (int b = 0x20; b < 0x100; ++b) {
            const char byte[2] = {char(b), 0};
            QString shown;
            if (!tse::translateString(byte, shown) || shown.size() != 1)
                continue;
            const char16_t c = shown.at(0).unicode();
            // A byte shown as a space is not the space itself.
            if (c == u' ' && b != 0x20)
                continue;
            if (!made.translated.contains(c))
                made.translated.insert(c, char(b));
            if (c == char16_t(b))
                made.both.insert(c, char(b));
        }
        // Look-alikes that hosts write: the micro sign for the Greek mu, omega for the ohm sign.
        made.translated.insert(u'\u00B5', made.translated.value(u'\u03BC'));
        made.translated.insert(u'\u03A9', made.translated.value(u'\u2126'));
        for (auto it = made.translated.cbegin(); it != made.translated.cend(); ++it) {
            if (it.key() < 0x100)
                made.lowTranslated[it.key()] = it.value();
        }
        for (auto it = made.both.cbegin(); it != made.both.cend(); ++it) {
            if (it.key() < 0x100)
                made.lowBoth[it.key()] = it.value();
        }
        return made;
    }();
    return t;
}

} // namespace

namespace tesselforms::CodeSet {

bool encode(const QString& text, Reading reading, QByteArray* out, QString* why)
{
    if (text.isEmpty()) {
        if (out)
            *out = QByteArray();
        return true;
    }
    QByteArray bytes(text.size(), Qt::Uninitialized);
    if (!encode(QStringView(text), reading, bytes.data(), why))
        return false;
    if (out)
        *out = std::move(bytes);
    return true;
}

bool encode(QStringView text, Reading reading, char* out, QString* why)
{
    const Tables& t = tables();
    const char* low = reading == Reading::Translated ? t.lowTranslated : t.lowBoth;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        char byte = u < 0x100 ? low[u] : 0;
        if (byte == 0 && u >= 0x100) {
            const QHash<char16_t, char>& table
                = reading == Reading::Translated ? t.translated : t.both;
            const auto it = table.constFind(u);
            byte = it == table.constEnd() ? 0 : *it;
        }
        if (byte == 0) {
            if (why) {
                *why = FormPanel::tr("\"%1\" (U+%2) cannot be shown")
                           .arg(c)
                           .arg(c.unicode(), 4, 16, QLatin1Char('0'));
            }
            return false;
        }
        *out++ = byte;
    }
    return true;
}

QString decode(const QByteArray& bytes)
{
    QString out;
    tse::translateString(bytes.constData(), out);
    return out;
}

} // namespace tesselforms::CodeSet
