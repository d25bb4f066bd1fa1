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

// Hidden: the exported class would otherwise lend its visibility to the record's statics.
class Q_DECL_HIDDEN tessel::Private
{
public:
    // A panel holds thousands of records: they come from a pool, and they are ordered for size.
    static void* operator new(std::size_t) { return pool.take(); }
    static void operator delete(void* p) { pool.give(p); }

    tse* current = nullptr;
    QByteArrayList* enumStrList = nullptr;
    // The container that deletes the control, if any.
    tesselContainer* ownedBy = nullptr;
    // An element's number is its index and the next number is the count; the control owns them.
    // A row holds a handful, which stay inside the record.
    QVarLengthArray<tse*, 4> elements;
    int enumFirst = -1;
    // Where the control last stood in its container's list, a hint that lookups verify.
    int listIndex = -1;
    bool enabled = false;
    bool visible = false;
    bool autoConnect = true;

private:
    static BlockPool<Private> pool;
};

#endif
