/*
 * Replaces malloc, calloc and realloc for the program: while g_counting is set each call adds one
 * to g_allocations, even if it then fails, before glibc's own __libc_ function does the work.
 */
#include "tests/support/alloc_count.h"

#include <cstddef>

bool g_counting = false;
long g_allocations = 0;

#if TEST_COUNTS_ALLOCATIONS
extern "C" void* __libc_malloc(size_t);
extern "C" void* __libc_calloc(size_t, size_t);
extern "C" void* __libc_realloc(void*, size_t);

extern "C" void* malloc(size_t n) {
    if (g_counting) ++g_allocations;
    return __libc_malloc(n);
}
extern "C" void* calloc(size_t n, size_t size) {
    if (g_counting) ++g_allocations;
    return __libc_calloc(n, size);
}
extern "C" void* realloc(void* p, size_t n) {
    if (g_counting) ++g_allocations;
    return __libc_realloc(p, n);
}
#endif
