// SPDX-License-Identifier: BSD-3-Clause
// What the benchmark knows about its own memory: the C heap in use, the blocks handed out by
// operator new (the program replaces it) and the peak resident size of the process.
#ifndef TESSEL_BENCH_HEAPCOUNTER_H
#define TESSEL_BENCH_HEAPCOUNTER_H

#include <QtCore/QtGlobal>

namespace HeapCounter {

// Blocks and bytes of operator new are counted only while counting is on, so that the timed
// parts of a run pay nothing for it.
void setCounting(bool on);
qint64 liveBlocks();
// Bytes in use on the heap: the C library's count where it keeps one, else the bytes of the
// blocks counted since counting was first switched on.
qint64 heapInUse();
// "malloc" or "operator new": where heapInUse() comes from.
const char* heapSource();
// The process's peak resident size in bytes, -1 where the system does not tell.
qint64 peakResident();

} // namespace HeapCounter

#endif
