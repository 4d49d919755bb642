#include "foundation/critical_section.h"

// A default mutex: failures of lock and unlock are not checked, as a default
// mutex used correctly does not fail.
CriticalSection::CriticalSection() : locked(0), mutex(PTHREAD_MUTEX_INITIALIZER) {}

CriticalSection::~CriticalSection() { pthread_mutex_destroy(&mutex); }

bool CriticalSection::Lock() {
    pthread_mutex_lock(&mutex);
    locked.store(1, std::memory_order_relaxed);
    return true;
}

bool CriticalSection::Unlock() {
    // cleared while still held, so it never overwrites the next holder's 1
    locked.store(0, std::memory_order_relaxed);
    pthread_mutex_unlock(&mutex);
    return false;
}
