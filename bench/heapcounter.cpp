// SPDX-License-Identifier: BSD-3-Clause
#include "heapcounter.h"

#include <QtCore/QFile>

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
// Replaces the global operator new and delete, so that the C++ allocations of the program can be
// counted, and reads the process's memory figures. Each form of new goes through allocate or
// allocateAligned, and each form of delete through release. These three keep the shared atomic
// totals of blocks and bytes, but only while setCounting has switched counting on. The queries
// read those totals, the C library's own statistics or /proc.
#define TESSEL_BENCH_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESSEL_BENCH_SANITIZED 1
#endif
#endif

#if !defined(TESSEL_BENCH_SANITIZED) && defined(__GLIBC__)                                         \
    && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
// The address sanitizer brings its own malloc, which glibc's statistics do not see, and mallinfo2
// exists only from glibc 2.33 on. In both cases heapInUse falls back to the counted bytes.
#define TESSEL_BENCH_MALLINFO 1
#endif

namespace {

std::atomic<bool> counting {false};
// Signed, because a block made while counting was off is still subtracted when it is freed while
// counting is on.
std::atomic<qint64> blocks {0};
std::atomic<qint64> bytes {0};

void* allocate(std::size_t size)
{
    // malloc(0) may return null, which operator new would take for a failure, so an empty request
    // asks for one byte.
    void* p = std::malloc(size ? size : 1);
    if (p && counting.load(std::memory_order_relaxed)) {
        blocks.fetch_add(1, std::memory_order_relaxed);
        // Counts the usable size, not the requested one: release knows only the pointer and must
        // subtract the same number.
        bytes.fetch_add(qint64(malloc_usable_size(p)), std::memory_order_relaxed);
    }
    return p;
}

void* allocateAligned(std::size_t size, std::align_val_t alignment)
{
    void* p = nullptr;
    // posix_memalign refuses alignments below the size of a pointer, so on a 64-bit system a
    // request for 4 is raised to 8.
    const std::size_t a = qMax(std::size_t(alignment), sizeof(void*));
    // Reports failure through its result. The memory it gives can be passed to free, so release
    // serves both kinds of block.
    if (posix_memalign(&p, a, size ? size : 1) != 0)
        return nullptr;
    if (counting.load(std::memory_order_relaxed)) {
        blocks.fetch_add(1, std::memory_order_relaxed);
        bytes.fetch_add(qint64(malloc_usable_size(p)), std::memory_order_relaxed);
    }
    return p;
}

void release(void* p) noexcept
{
    if (!p)
        return;
    if (counting.load(std::memory_order_relaxed)) {
        blocks.fetch_sub(1, std::memory_order_relaxed);
        // The size has to be read before free, after which the block may no longer be looked at.
        bytes.fetch_sub(qint64(malloc_usable_size(p)), std::memory_order_relaxed);
    }
    std::free(p);
}

} // namespace

void* operator new(std::size_t size)
{
    if (void* p = allocate(size))
        return p;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
    if (void* p = allocate(size))
        return p;
    throw std::bad_alloc();
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return allocate(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return allocate(size);
}

void* operator new(std::size_t size, std::align_val_t alignment)
{
    if (void* p = allocateAligned(size, alignment))
        return p;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size, std::align_val_t alignment)
{
    if (void* p = allocateAligned(size, alignment))
        return p;
    throw std::bad_alloc();
}

void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return allocateAligned(size, alignment);
}

void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return allocateAligned(size, alignment);
}

void operator delete(void* p) noexcept
{
    release(p);
}

void operator delete[](void* p) noexcept
{
    release(p);
}

// The size passed in is not needed, since release asks the allocator for it.
void operator delete(void* p, std::size_t) noexcept
{
    release(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    release(p);
}

void operator delete(void* p, const std::nothrow_t&) noexcept
{
    release(p);
}

void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    release(p);
}

void operator delete(void* p, std::align_val_t) noexcept
{
    release(p);
}

void operator delete[](void* p, std::align_val_t) noexcept
{
    release(p);
}

void operator delete(void* p, std::size_t, std::align_val_t) noexcept
{
    release(p);
}

void operator delete[](void* p, std::size_t, std::align_val_t) noexcept
{
    release(p);
}

void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    release(p);
}

void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    release(p);
}

namespace HeapCounter {

void setCounting(bool on)
{
    counting.store(on, std::memory_order_relaxed);
}

qint64 liveBlocks()
{
    return blocks.load(std::memory_order_relaxed);
}

qint64 heapInUse()
{
#ifdef TESSEL_BENCH_MALLINFO
    // Blocks that malloc maps on their own are counted in hblkhd and not in uordblks, so large
    // buffers show up only in the sum.
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
#else
    return bytes.load(std::memory_order_relaxed);
#endif
}

const char* heapSource()
{
#ifdef TESSEL_BENCH_MALLINFO
    return "malloc";
#else
    return "operator new";
#endif
}

qint64 peakResident()
{
    // Files under /proc report no size, so they are read whole rather than up to their end.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray& line : lines) {
        if (line.startsWith("VmHWM:")) {
            bool ok = false;
            // The text after the six characters of the label is a padded number and its unit: "
            // 2048 kB" simplifies to "2048 kB", the first part gives 2048, and the result is
            // 2097152 bytes.
            const qint64 kib = line.mid(6).simplified().split(' ').value(0).toLongLong(&ok);
            return ok ? kib * 1024 : -1;
        }
    }
    return -1;
}

} // namespace HeapCounter
