// SPDX-License-Identifier: BSD-3-Clause
// The memory of a panel's fields. A panel makes many fields and removes none before it goes, so
// they are placed one after another in large blocks: one allocation for hundreds of fields, no
// per-block overhead, and neighbours in memory for the rows that are painted together.
#ifndef TESSEL_FORMS_FIELDARENA_H
#define TESSEL_FORMS_FIELDARENA_H

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace tesselforms {

class FieldArena
{
public:
    // Makes an object whose destructor the owner calls; its memory goes with the arena.
    template<typename T, typename... Args>
    T* make(Args&&... args)
    {
        static_assert(alignof(T) <= Alignment, "the arena aligns to pointers only");
        return new (allocate(sizeof(T))) T(std::forward<Args>(args)...);
    }

private:
    static constexpr size_t Alignment
        = alignof(void*) < alignof(double) ? alignof(double) : alignof(void*);
    static constexpr size_t BlockSize = 16384;

    void* allocate(size_t size)
    {
        size = (size + Alignment - 1) & ~(Alignment - 1);
        if (m_blocks.empty() || BlockSize - m_used < size) {
            // An object larger than a block gets a block of its own.
            m_blocks.emplace_back(new char[size > BlockSize ? size : BlockSize]);
            m_used = 0;
        }
        void* at = m_blocks.back().get() + m_used;
        m_used += size;
        return at;
    }

    std::vector<std::unique_ptr<char[]>> m_blocks;
    size_t m_used = 0;
};

} // namespace tesselforms

#endif
