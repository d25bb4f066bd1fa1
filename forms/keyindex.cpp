// SPDX-License-Identifier: BSD-3-Clause
#include "keyindex.h"

#include <algorithm>
#include <cstring>

namespace tesselforms {

namespace {

constexpr quint32 SlotsPerLine = 64 / sizeof(quint32);

// FNV-1a over the units with the key's last decimal digit read as '0', finished by a mixer so
// that the low bits, the table's home slots, depend on every unit. The digit then moves the home
// by that many cache lines of slots and sets the top bits, the tag: keys that differ only there
// ("gain7" beside "gain8", the row numbers of generated rows) get homes in neighbouring lines
// and different tags. Declaring such keys one after another then walks along a table far larger
// than the caches instead of missing them on every key (at a million rows, two fifths of the time
// it takes to build them). Such groups lengthen linear probing's runs; with homes a line apart,
// not side by side, they stay shorter and mostly read lines that the neighbours have just loaded.
template<typename Unit>
quint32 hashUnits(const Unit* units, qsizetype size)
{
    qsizetype digitAt = size - 1;
    while (digitAt >= 0 && (units[digitAt] < Unit('0') || units[digitAt] > Unit('9')))
        --digitAt;
    quint32 h = 2166136261u;
    for (qsizetype i = 0; i < size; ++i)
        h = (h ^ (i == digitAt ? quint32('0') : quint32(units[i]))) * 16777619u;
    h ^= h >> 16;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    h *= 0xc2b2ae35u;
    h ^= h >> 16;
    if (digitAt < 0)
        return h;
    const quint32 digit = quint32(units[digitAt]) - '0';
    return h + digit * SlotsPerLine + (digit << 28);
}

} // namespace

quint32 KeyIndex::hashOf(QStringView key)
{
    return hashUnits(key.utf16(), key.size());
}

const char* KeyIndex::store(QStringView key)
{
    // A byte of length before the bytes of a Latin-1 key; Wide and the address of the UTF-16
    // units, with their length before them, for any other.
    if (key.size() < Wide) {
        // Narrowed in one pass, which also finds out whether every unit fits a byte.
        char bytes[Wide];
        char16_t high = 0;
        const char16_t* units = reinterpret_cast<const char16_t*>(key.utf16());
        for (qsizetype i = 0; i < key.size(); ++i) {
            high |= units[i];
            bytes[i] = char(units[i]);
        }
        if (high < 0x100) {
            char* at = m_pages.store(bytes, size_t(key.size()), 1);
            at[0] = char(key.size());
            return at;
        }
    }
    const auto length = quint32(key.size());
    char16_t* units
        = m_widePages.store(reinterpret_cast<const char16_t*>(key.utf16()), size_t(length), 2);
    units[0] = char16_t(length & 0xFFFF);
    units[1] = char16_t(length >> 16);
    char* at = m_pages.store(reinterpret_cast<const char*>(&units), sizeof units, 1);
    at[0] = char(Wide);
    return at;
}

QAnyStringView KeyIndex::view(const char* stored)
{
    if (!stored)
        return QAnyStringView();
    const auto length = uchar(stored[0]);
    if (length != Wide)
        return QLatin1StringView(stored + 1, length);
    const char16_t* units = nullptr;
    std::memcpy(&units, stored + 1, sizeof units);
    return QStringView(units + 2, qsizetype(units[0]) | (qsizetype(units[1]) << 16));
}

int KeyIndex::find(QStringView key, quint32 hash) const
{
    if (m_slots.empty())
        return -1;
    const size_t mask = m_slots.size() - 1;
    const quint32 placeMask = quint32(mask);
    const quint32 tag = hash >> m_placeBits;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const quint32 slot = m_slots[i];
        if (slot == 0)
            return -1;
        const int place = int(slot & placeMask) - 1;
        if (slot >> m_placeBits == tag && QAnyStringView::equal(view(m_keyAt(place)), key))
            return place;
    }
}

void KeyIndex::append(quint32 hash)
{
    // At most three quarters full, so that probes stay short.
    if (4 * (m_hashes.size() + 1) > 3 * m_slots.size())
        grow();
    place(hash, int(m_hashes.size()));
    m_hashes.push_back(hash);
}

void KeyIndex::place(quint32 hash, int place)
{
    const size_t mask = m_slots.size() - 1;
    size_t i = hash & mask;
    while (m_slots[i] != 0)
        i = (i + 1) & mask;
    m_slots[i] = quint32(place + 1) | quint32(quint64(hash >> m_placeBits) << m_placeBits);
}

void KeyIndex::grow()
{
    rehash(m_slots.empty() ? 64 : 2 * m_slots.size());
}

void KeyIndex::reserve(int count)
{
    // As full as insert lets the table become.
    size_t size = qMax(size_t(64), m_slots.size());
    while (4 * size_t(count) > 3 * size)
        size *= 2;
    if (size > m_slots.size())
        rehash(size);
    m_hashes.reserve(size_t(count));
}

void KeyIndex::rehash(size_t size)
{
    m_slots.assign(size, 0);
    m_placeBits = 0;
    while ((size_t(1) << m_placeBits) < size)
        ++m_placeBits;
    for (size_t p = 0; p < m_hashes.size(); ++p)
        place(m_hashes[p], int(p));
}

} // namespace tesselforms
