// CriticalSection: the game's one lock type, a plain non-recursive mutex.
// A thread must never lock a section it already holds.
#pragma once

#include <pthread.h>

#include <atomic>
#include <cstdint>

class CriticalSection {
public:
    // Holds a section for the life of the guard.
    class BlockLock {
    public:
        explicit BlockLock(CriticalSection& section) : section(&section) { section.Lock(); }
        ~BlockLock() { section->Unlock(); }
        BlockLock(const BlockLock&) = delete;
        BlockLock& operator=(const BlockLock&) = delete;

    private:
        CriticalSection* section;
    };

    CriticalSection();
    ~CriticalSection();
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;

    // Blocks until held; always true.
    bool Lock();
    // Always false (the result says "no longer held").
    bool Unlock();

    // 1 while held. Only informational: another thread may change it at once.
    std::atomic<uint32_t> locked;

private:
    pthread_mutex_t mutex;
};
