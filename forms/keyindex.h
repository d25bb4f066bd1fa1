// SPDX-License-Identifier: BSD-3-Clause
// The keys of a panel's fields and the captions of its rows. Their characters live in pages
// that never move, so that a field or row keeps a plain pointer to them; a key finds its field
// through an open-addressing table of places in declaration order. A slot is 32 bits: the place,
// and above it as many of the key's hash bits as the place leaves, so that a probe reads the key
// of another entry only when those bits agree (in a panel of many rows such reads are cache
// misses). Keys are short and mostly Latin-1, which is kept as bytes.
#ifndef TESSEL_FORMS_KEYINDEX_H
#define TESSEL_FORMS_KEYINDEX_H

#include <QtCore/QAnyStringView>
#include <QtCore/QString>
#include <QtCore/QStringView>

#include <functional>
#include <memory>
#include <vector>

namespace tesselforms {

// Zero-terminated texts appended to pages of a fixed size; a text longer than a page gets a
// page of its own.
template<typename Char>
class TextPages
{
public:
    // Copies count characters (and a terminating zero) with room for extra characters before
    // them; returns where the room starts.
    Char* store(const Char* text, size_t count, size_t extra = 0)
    {
        const size_t need = extra + count + 1;
        Char* at = nullptr;
        if (need > PageSize) {
            // The page being filled stays open for the short texts that follow.
            m_large.push_back(std::make_unique<Char[]>(need));
            at = m_large.back().get();
        } else {
            if (m_pages.empty() || PageSize - m_used < need) {
                m_pages.push_back(std::make_unique<Char[]>(PageSize));
                m_used = 0;
            }
            at = m_pages.back().get() + m_used;
            m_used += need;
        }
        std::copy(text, text + count, at + extra);
        at[extra + count] = Char(0);
        return at;
    }

private:
    static constexpr size_t PageSize = 4096 / sizeof(Char);
    std::vector<std::unique_ptr<Char[]>> m_pages;
    std::vector<std::unique_ptr<Char[]>> m_large;
    size_t m_used = 0;
};

class KeyIndex
{
public:
    // The stored key (what store returned) of the entry at a place in declaration order.
    using KeyAt = std::function<const char*(int place)>;

    explicit KeyIndex(KeyAt keyAt) : m_keyAt(std::move(keyAt)) { }

    // Stores the characters of a key; the result lives as long as the index. view() reads it.
    const char* store(QStringView key);
    static QAnyStringView view(const char* stored);

    static quint32 hashOf(QStringView key);
    // The place of the key, -1 when no entry has it.
    int find(QStringView key) const { return find(key, hashOf(QStringView(key))); }
    int find(QStringView key, quint32 hash) const;
    // Starts loading the slot where a search for the hash begins: in a panel of many rows the
    // table is far larger than the caches, and the caller has other work to do meanwhile.
    void prefetch(quint32 hash) const
    {
        if (!m_slots.empty())
            __builtin_prefetch(&m_slots[hash & (m_slots.size() - 1)]);
    }
    // Adds the entry of the next place in declaration order, whose key (of that hash) must not
    // be in the index yet.
    void append(quint32 hash);
    // Makes room for this many entries in all without growing on the way.
    void reserve(int count);

private:
    // The length byte of a key kept as UTF-16.
    static constexpr uchar Wide = 0xFF;

    void grow();
    // Moves the entries into a table of size slots, a power of two.
    void rehash(size_t size);
    // Writes the entry into the first free slot from the hash's home on.
    void place(quint32 hash, int place);

    KeyAt m_keyAt;
    TextPages<char> m_pages;
    // Keys that are not Latin-1, or longer than a byte counts.
    TextPages<char16_t> m_widePages;
    // Place + 1 of the entry in the low m_placeBits bits (0 for an empty slot), the hash's high
    // bits above. The size is a power of two, 2^m_placeBits.
    std::vector<quint32> m_slots;
    // The hash of every entry in declaration order: growing reads this, not the keys.
    std::vector<quint32> m_hashes;
    int m_placeBits = 0;
};

} // namespace tesselforms

#endif
