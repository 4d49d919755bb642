// Counts heap allocations (malloc, calloc, realloc, aligned forms; operator
// new goes through malloc) made on the threads that asked for counting, split
// into the game's own and the GL driver's (made inside a GL call). Linked
// into the programs that measure the game. The sanitizer build owns malloc:
// there nothing is counted and HeapCountingWorks() is false.
#pragma once

namespace probe {

struct HeapCounts {
    long game = 0;    // outside GL calls
    long driver = 0;  // inside GL calls
};

bool HeapCountingWorks();
// Counting follows the calling thread only.
void CountHeapOnThisThread(bool on);
const HeapCounts& HeapTotals();

// Keeps the call stacks of the next count game allocations counted (at
// most 1024), for finding where they come from; PrintHeapTraces writes them
// to stderr (addresses with their objects, for addr2line).
void TraceHeap(int count);
void PrintHeapTraces();

}  // namespace probe
