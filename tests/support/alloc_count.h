// Counts the C heap calls while g_counting is set (operator new goes through
// malloc too), so steady-play tests can check that nothing is allocated.
// The sanitizer build owns malloc, so there the count never moves and the
// tests that need it skip themselves.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define TEST_COUNTS_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TEST_COUNTS_ALLOCATIONS 0
#endif
#endif
#ifndef TEST_COUNTS_ALLOCATIONS
#define TEST_COUNTS_ALLOCATIONS 1
#endif

extern bool g_counting;
extern long g_allocations;
