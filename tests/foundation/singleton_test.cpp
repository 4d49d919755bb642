/*
 * Checks a lazily built singleton base class: one construction under contention, explicit
 * destruction, recovery from a throwing constructor, and teardown at exit. GetInstance builds on
 * demand, GetExisting looks without building, and Destroy deletes the instance so that a later
 * GetInstance makes a new one. The instance outlives a test, so the RaceService tests call Destroy
 * first and then clear the counters they compare.
 */
#include "foundation/singleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

std::atomic<int> gRaceConstructions(0);
std::atomic<int> gRaceDestructions(0);

// Slow to build, so a pointer published before the constructor returned
// would show an unfinished object.
class RaceService : public Singleton<RaceService> {
    // The constructor is private, so the base needs friendship to build the object.
    friend class Singleton<RaceService>;

public:
    static const int kSlots = 4096;
    int slots[kSlots];
    int ready;
    int untouched;  // left alone by the constructor: zero from the storage

private:
    RaceService() {
        gRaceConstructions.fetch_add(1);
        for (int i = 0; i < kSlots; ++i) slots[i] = i;
        // Set after the slots, so a thread that sees 1234 and the last slot value has seen a
        // finished object.
        ready = 1234;
    }
    ~RaceService() override { gRaceDestructions.fetch_add(1); }
};

TEST(SingletonTest, ThreadsReleasedTogetherBuildExactlyOne) {
    const int kThreads = 8;
    const int kRounds = 50;
    for (int round = 0; round < kRounds; ++round) {
        // Each round needs an empty start, or the threads would just find the instance of the
        // round before.
        RaceService::Destroy();
        gRaceConstructions = 0;
        std::atomic<int> waiting(kThreads);
        std::atomic<bool> go(false);
        // Each thread writes its own element, so no lock is needed; join makes the values visible
        // to the main thread.
        std::vector<RaceService*> seen(kThreads, nullptr);
        std::vector<int> readySeen(kThreads, 0);
        std::vector<int> lastSlotSeen(kThreads, 0);
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&, t] {
                waiting.fetch_sub(1);
                // Spinning keeps the threads awake, so that they reach GetInstance as close
                // together as possible.
                while (!go.load()) {
                }
                RaceService* service = RaceService::GetInstance();
                seen[t] = service;
                readySeen[t] = service->ready;
                lastSlotSeen[t] = service->slots[RaceService::kSlots - 1];
            });
        // Waits until all 8 threads have reported in before the release.
        while (waiting.load() > 0) {
        }
        go = true;
        // Joined before any ASSERT: a failed ASSERT returns from the test, and destroying a thread
        // that is still joinable ends the program.
        for (std::thread& thread : threads) thread.join();
        ASSERT_EQ(gRaceConstructions.load(), 1) << "round " << round;
        for (int t = 0; t < kThreads; ++t) {
            ASSERT_NE(seen[t], nullptr);
            EXPECT_EQ(seen[t], seen[0]);
            EXPECT_EQ(readySeen[t], 1234);
            EXPECT_EQ(lastSlotSeen[t], RaceService::kSlots - 1);
        }
        EXPECT_EQ(seen[0]->untouched, 0);
    }
}

TEST(SingletonTest, DestroyDeletesThroughTheBaseAndAllowsANewOne) {
    RaceService::Destroy();
    // Cleared after Destroy, so an instance left by an earlier test is not counted.
    gRaceDestructions = 0;
    EXPECT_EQ(RaceService::GetExisting(), nullptr);
    RaceService* first = RaceService::GetInstance();
    EXPECT_EQ(RaceService::GetExisting(), first);
    EXPECT_EQ(RaceService::GetInstance(), first);
    RaceService::Destroy();
    EXPECT_EQ(gRaceDestructions.load(), 1);
    EXPECT_EQ(RaceService::GetExisting(), nullptr);
    RaceService::Destroy();  // nothing left: nothing happens
    EXPECT_EQ(gRaceDestructions.load(), 1);
    // This builds a second instance and leaves it alive, so the count of destructions stays at 1.
    EXPECT_NE(RaceService::GetInstance(), nullptr);
    EXPECT_EQ(gRaceDestructions.load(), 1);
}

bool gThrowOnce = true;

class FragileService : public Singleton<FragileService> {
public:
    FragileService() {
        if (gThrowOnce) {
            // Cleared before the throw, so that the next construction succeeds.
            gThrowOnce = false;
            throw std::runtime_error("first construction fails");
        }
    }
};

TEST(SingletonTest, FailedConstructionLeavesNothingAndUnlocks) {
    // If the exception left the lock held, the later GetInstance on this same thread could not get
    // through.
    EXPECT_THROW(FragileService::GetInstance(), std::runtime_error);
    EXPECT_EQ(FragileService::GetExisting(), nullptr);
    // the lock was released and the storage freed (the sanitizer build checks)
    EXPECT_NE(FragileService::GetInstance(), nullptr);
}

class ExitFirst : public Singleton<ExitFirst> {
public:
    ~ExitFirst() override { std::fprintf(stderr, "destroyed first\n"); }
};

class ExitSecond : public Singleton<ExitSecond> {
public:
    ~ExitSecond() override {
        // still reachable while the later service goes away
        std::fprintf(stderr, "destroyed second, first %s\n", ExitFirst::GetExisting() ? "alive" : "gone");
    }
};

// Googletest runs suites whose names end in DeathTest before the others, so the child process
// starts before the race test has created threads.
TEST(SingletonDeathTest, ExitDestroysInReverseOrderOfCreation) {
    // The block runs in a child process, whose exit code and stderr text are matched. std::exit is
    // needed because it runs the exit handlers that destroy the services.
    EXPECT_EXIT(
        {
            ExitFirst::GetInstance();
            ExitSecond::GetInstance();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "destroyed second, first alive\ndestroyed first\n");
}

}  // namespace
