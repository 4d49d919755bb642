/*
 * Replaces the C allocation functions with versions that call Count() and then pass the request to
 * glibc's own __libc_ entry points. Count() ignores threads that have not switched counting on,
 * and uses InsideGl() to choose between the driver's total and the game's. Once TraceHeap() has
 * set a quota, game allocations also leave their call stacks in a fixed array, so tracing needs no
 * heap of its own. free() is not replaced, because the blocks still come from glibc's allocator.
 */
#include "tests/support/probe/heap_count.h"

#include <execinfo.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>

#include "tests/support/probe/gl_count.h"

#if defined(__SANITIZE_ADDRESS__)
#define PROBE_COUNTS_HEAP 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PROBE_COUNTS_HEAP 0
#endif
#endif
#ifndef PROBE_COUNTS_HEAP
#define PROBE_COUNTS_HEAP 1
#endif

namespace probe {

namespace {

constexpr int kMaxTraces = 1024;
constexpr int kTraceDepth = 16;

HeapCounts g_totals;
thread_local bool t_counting = false;
int g_traceWanted = 0;
int g_traceCount = 0;
void* g_traces[kMaxTraces][kTraceDepth];
int g_traceDepths[kMaxTraces];

}  // namespace

bool HeapCountingWorks() { return PROBE_COUNTS_HEAP != 0; }
void CountHeapOnThisThread(bool on) { t_counting = on; }
const HeapCounts& HeapTotals() { return g_totals; }

void TraceHeap(int count) {
    void* warm[2];
    backtrace(warm, 2);  // its first call loads the unwinder, which allocates
    // A count of 5000 is cut to 1024, the number of slots; zero or less traces nothing. Starting
    // again overwrites the earlier stacks.
    g_traceWanted = count < kMaxTraces ? count : kMaxTraces;
    g_traceCount = 0;
}

void PrintHeapTraces() {
    for (int i = 0; i < g_traceCount; ++i) {
        std::fprintf(stderr, "allocation %d:\n", i + 1);
        // backtrace_symbols_fd writes straight to the descriptor, past stdio, so the heading has
        // to be out first.
        std::fflush(stderr);
        backtrace_symbols_fd(g_traces[i], g_traceDepths[i], STDERR_FILENO);
    }
}

// Only the counting thread writes the totals.
inline void Count() {
    if (!t_counting) return;
    if (InsideGl()) {
        ++g_totals.driver;
        return;
    }
    ++g_totals.game;
    if (g_traceCount < g_traceWanted) {
        int i = g_traceCount++;
        // With counting left on, an allocation by the unwinder would re-enter Count(), add to the
        // game's total and use up trace slots.
        t_counting = false;  // the unwinder may allocate
        g_traceDepths[i] = backtrace(g_traces[i], kTraceDepth);
        t_counting = true;
    }
}

}  // namespace probe

#if PROBE_COUNTS_HEAP
extern "C" void* __libc_malloc(size_t);
extern "C" void* __libc_calloc(size_t, size_t);
extern "C" void* __libc_realloc(void*, size_t);
extern "C" void* __libc_memalign(size_t, size_t);

extern "C" void* malloc(size_t n) {
    probe::Count();
    return __libc_malloc(n);
}
extern "C" void* calloc(size_t n, size_t size) {
    probe::Count();
    return __libc_calloc(n, size);
}
extern "C" void* realloc(void* p, size_t n) {
    probe::Count();
    return __libc_realloc(p, n);
}
extern "C" void* aligned_alloc(size_t alignment, size_t n) {
    probe::Count();
    return __libc_memalign(alignment, n);
}
extern "C" void* memalign(size_t alignment, size_t n) {
    probe::Count();
    return __libc_memalign(alignment, n);
}
extern "C" int posix_memalign(void** out, size_t alignment, size_t n) {
    probe::Count();
    void* p = __libc_memalign(alignment, n);
    // This function reports failure by its return value, and *out stays untouched then.
    if (p == nullptr) return 12;  // ENOMEM
    *out = p;
    return 0;
}
#endif
