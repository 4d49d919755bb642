#include "foundation/critical_section.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

TEST(CriticalSectionTest, LockResultsAndFlag) {
    CriticalSection section;
    EXPECT_EQ(section.locked, 0u);
    EXPECT_TRUE(section.Lock());
    EXPECT_EQ(section.locked, 1u);
    EXPECT_FALSE(section.Unlock());
    EXPECT_EQ(section.locked, 0u);
    {
        CriticalSection::BlockLock guard(section);
        EXPECT_EQ(section.locked, 1u);
    }
    EXPECT_EQ(section.locked, 0u);
    // free again after the guard: this would block forever otherwise
    EXPECT_TRUE(section.Lock());
    section.Unlock();
}

TEST(CriticalSectionTest, BlockLockExcludesOtherThreads) {
    CriticalSection section;
    // a read-modify-write split in two, so lost updates show without the lock
    long counter = 0;
    const int kThreads = 8;
    const int kRounds = 20000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < kRounds; ++i) {
                CriticalSection::BlockLock guard(section);
                volatile long seen = counter;
                counter = seen + 1;
            }
        });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(counter, static_cast<long>(kThreads) * kRounds);
    EXPECT_EQ(section.locked, 0u);
}

}  // namespace
