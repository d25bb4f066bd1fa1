// SPDX-License-Identifier: BSD-3-Clause
// Internal, not API: the private record of the composite control, shared with the enumeration
// code of the choice elements, and the pool that the records of controls and elements come from.
#ifndef TESSEL_TESSEL_P_H
#define TESSEL_TESSEL_P_H

#include <tessel.h>

#include <QtCore/QVarLengthArray>

#include <cstddef>

// Blocks for objects of one type, carved from slabs of about a page: taking and giving back a
// block is a pointer swap, and a block costs the object's size without the heap's chunk header
// and rounding (the standard pool resources round up to their size classes, so a 40-byte record
// would take 48 bytes there as it does from malloc). GUI thread only. The state is
// constant-initialised and never destroyed, so that blocks can still be given back during static
// destruction; the slabs go back to the heap when the last block does.
template<typename T>
class BlockPool
{
public:
    void* take()
    {
        if (!m_free)
            addSlab();
        Block* b = m_free;
        m_free = b->next;
        ++m_taken;
        return b;
    }

    void give(void* p)
    {
        auto* b = static_cast<Block*>(p);
        b->next = m_free;
        m_free = b;
        if (--m_taken == 0)
            releaseSlabs();
    }

private:
    union Block {
        Block* next;
        alignas(T) unsigned char bytes[sizeof(T)];
    };
    static constexpr std::size_t SlabBlocks = 4000 / sizeof(Block);
    struct Slab
    {
        Slab* next;
        Block blocks[SlabBlocks];
    };

    void addSlab()
    {
        auto* slab = new Slab;
        slab->next = m_slabs;
        m_slabs = slab;
        // Pushed from the end, so that blocks are taken in address order.
        for (std::size_t i = SlabBlocks; i-- > 0;) {
            slab->blocks[i].next = m_free;
            m_free = &slab->blocks[i];
        }
    }

    void releaseSlabs()
    {
        while (Slab* slab = m_slabs) {
            m_slabs = slab->next;
            delete slab;
        }
        m_free = nullptr;
    }

    Block* m_free = nullptr;
    Slab* m_slabs = nullptr;
    std::size_t m_taken = 0;
};

// A control's elements and its current one. A row holds a handful, which stay inside the list;
// more go to an array on the heap whose capacity is the next power of two, so that the list
// itself is a few pointers and two 16-bit numbers (element numbers are 16-bit).
class ElementList
{
public:
    static constexpr quint16 None = 0xFFFF;

    ElementList() = default;
    ~ElementList() { release(); }
    Q_DISABLE_COPY(ElementList)

    qsizetype size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    tse* at(qsizetype i) const { return data()[i]; }
    tse* const* begin() const { return data(); }
    tse* const* end() const { return data() + m_size; }
    qsizetype indexOf(const tse* e) const;
    bool contains(const tse* e) const { return indexOf(e) >= 0; }
    // The caller keeps size() below None.
    void append(tse* e);
    // Empties the list, the current element with it, and hands over what it held.
    QVarLengthArray<tse*, 4> takeAll();

    // The current element: null when there is none.
    tse* current() const { return m_current < m_size ? at(m_current) : nullptr; }
    // A number at or past the end selects nothing, also after elements are added.
    void setCurrent(quint16 i) { m_current = i < m_size ? i : None; }

private:
    static constexpr quint16 Inline = 4;
    bool onHeap() const { return m_size > Inline; }
    tse* const* data() const { return onHeap() ? m_heap : m_inline; }
    void release();

    union {
        tse* m_inline[Inline];
        tse** m_heap;
    };
    quint16 m_size = 0;
    quint16 m_current = None;
};

// Hidden: the exported class would otherwise lend its visibility to the record's statics.
class Q_DECL_HIDDEN tessel::Private
{
public:
    // A panel holds thousands of records: they come from a pool, and they are ordered for size.
    static void* operator new(std::size_t) { return pool.take(); }
    static void operator delete(void* p) { pool.give(p); }

    QByteArrayList* enumStrList = nullptr;
    // The container that deletes the control, if any.
    tesselContainer* ownedBy = nullptr;
    // An element's number is its index and the next number is the count; the control owns them.
    ElementList elements;
    // Where the control last stood in its container's list, a hint that lookups verify.
    int listIndex = -1;
    // The first element of the enumeration, ElementList::None for none.
    quint16 enumFirst = ElementList::None;
    bool enabled : 1;
    bool visible : 1;
    bool autoConnect : 1;

    Private() : enabled(false), visible(false), autoConnect(true) { }

private:
    static BlockPool<Private> pool;
};

#endif
