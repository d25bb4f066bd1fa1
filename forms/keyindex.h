// The keys of a panel's fields and the captions of its rows. Their characters live in pages
// that never move, so that a field or row keeps a plain pointer to them; a key finds its field
// through an open-addressing table of places in declaration order. Each slot keeps the key's hash
// beside the place, so that probing and growing never read the keys of other entries: in a panel
// of many rows those reads are cache misses, one per probe. Keys are short and mostly Latin-1,
// which is kept as bytes.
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
    // The key of the entry at a place in declaration order.
    using KeyAt = std::function<QAnyStringView(int place)>;

    explicit KeyIndex(KeyAt keyAt) : m_keyAt(std::move(keyAt)) { }

    // Stores the characters of a key; the result lives as long as the index. view() reads it.
    const char* store(QStringView key);
    static QAnyStringView view(const char* stored);

    static quint32 hashOf(QStringView key);
    // The place of the key, -1 when no entry has it.
    int find(QStringView key) const { return find(key, hashOf(key)); }
    int find(QStringView key, quint32 hash) const;
    // Starts loading the slot where a search for the hash begins: in a panel of many rows the
    // table is far larger than the caches, and the caller has other work to do meanwhile.
    void prefetch(quint32 hash) const
    {
        if (!m_slots.empty())
            __builtin_prefetch(&m_slots[hash & (m_slots.size() - 1)]);
    }
    // Adds the entry at place, whose key (of that hash) must not be in the index yet.
    void insert(quint32 hash, int place);

private:
    struct Slot
    {
        // Place + 1 of the entry, 0 for an empty slot.
        quint32 place;
        quint32 hash;
    };

    // The length byte of a key kept as UTF-16.
    static constexpr uchar Wide = 0xFF;

    void grow();

    KeyAt m_keyAt;
    TextPages<char> m_pages;
    // Keys that are not Latin-1, or longer than a byte counts.
    TextPages<char16_t> m_widePages;
    // The size is a power of two.
    std::vector<Slot> m_slots;
    int m_count = 0;
};

} // namespace tesselforms

#endif
