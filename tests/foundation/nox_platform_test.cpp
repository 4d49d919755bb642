/*
 * Checks the platform layer's static services: termination callbacks, clock, random numbers, debug
 * log and the directory calls. The callback list, the random state and the log are shared by the
 * whole process, so tests that use them first bring them to a known state or leave them empty
 * behind them.
 */
#include "foundation/nox_platform.h"

#include <gtest/gtest.h>
#include <time.h>

#include <cstdio>
#include <ctime>
#include <random>
#include <vector>

#include "platform/host/random.h"

namespace {

// The callbacks take no arguments, so they record their order in this shared vector, which the
// test clears before use.
std::vector<int> gCalls;
void First() { gCalls.push_back(1); }
void Second() { gCalls.push_back(2); }
void Third() { gCalls.push_back(3); }

TEST(NoxPlatformTest, TerminateRunsLastRegisteredFirstAndOnce) {
    gCalls.clear();
    NoxPlatform::RegisterTermination(First);
    NoxPlatform::RegisterTermination(Second);
    NoxPlatform::RegisterTermination(Third);
    NoxPlatform::Terminate();
    EXPECT_EQ(gCalls, (std::vector<int>{3, 2, 1}));
    // The first Terminate emptied the list, so nothing runs twice. A callback registered
    // afterwards belongs to the next Terminate, which runs it alone.
    NoxPlatform::Terminate();
    EXPECT_EQ(gCalls.size(), 3u);
    NoxPlatform::RegisterTermination(Second);
    NoxPlatform::Terminate();
    EXPECT_EQ(gCalls, (std::vector<int>{3, 2, 1, 2}));
}

TEST(NoxPlatformTest, EpochTimeRoundsDown) {
    struct Case {
        int64_t microseconds;
        uint32_t seconds;
    };
    const Case cases[] = {
        {0, 0}, {999999, 0}, {1000000, 1}, {1999999, 1},  // 1970-01-01 00:00:01.999
        {1767225600000000, 1767225600u},                  // 2026-01-01 00:00:00
        {-1, 0},
    };
    // Whole seconds are kept and the rest is cut: 1999999 gives 1. The row with -1 gives 0, where
    // a result of -1 would turn into 4294967295 as uint32_t.
    for (const Case& c : cases) EXPECT_EQ(NoxPlatform::EpochTimeFromMicroseconds(c.microseconds), c.seconds);
    // time() reads the coarse clock, which can lag the precise one across a
    // second boundary; bracket with the same clock the platform reads.
    auto wall = [] {
        struct timespec t;
        clock_gettime(CLOCK_REALTIME, &t);
        return static_cast<uint32_t>(t.tv_sec);
    };
    uint32_t before = wall();
    uint32_t now = NoxPlatform::GetEpochTime();
    uint32_t after = wall();
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
}

TEST(NoxPlatformTest, RandomWordsComeFromTheHostTwister) {
    host::SeedRandom(2024u);
    // The standard fixes the output of mt19937 for a given seed, so equal words show that the
    // platform passes them on unscaled and skips none. A single lost draw would shift everything
    // after it.
    std::mt19937 reference(2024u);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(NoxPlatform::GetRandom(), reference());
}

TEST(NoxPlatformTest, DebugLogConcatenatesUntilCleared) {
    NoxPlatform::ClearDebugLog();
    testing::internal::CaptureStdout();
    NoxPlatform::DebugOutput("first");
    NoxPlatform::DebugOutput("second");
    NoxPlatform::DebugOutput(nullptr);
    // Pushes buffered text out before the capture is read. The null call printed just a line end,
    // and it adds nothing to the stored log, which also leaves out the line ends.
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "first\nsecond\n\n");
    EXPECT_STREQ(NoxPlatform::GetDebugLog(), "firstsecond");
    NoxPlatform::ClearDebugLog();
    EXPECT_STREQ(NoxPlatform::GetDebugLog(), "");
    testing::internal::CaptureStdout();
    NoxPlatform::DebugOutput("again");
    testing::internal::GetCapturedStdout();
    EXPECT_STREQ(NoxPlatform::GetDebugLog(), "again");
    NoxPlatform::ClearDebugLog();
}

TEST(NoxPlatformTest, UnsupportedQueriesChangeNothing) {
    char buffer[4] = {'a', 'b', 'c', 'd'};
    // The result 0 reports that no path was written, and the buffer must keep its old bytes.
    EXPECT_EQ(NoxPlatform::GetCurrentDirectory(buffer, sizeof(buffer)), 0);
    EXPECT_EQ(buffer[0], 'a');
    EXPECT_TRUE(NoxPlatform::SetCurrentDirectory("/"));
    NoxPlatform::SetProcessDirectory("/");
    EXPECT_EQ(NoxPlatform::GetProcessDirectory(), nullptr);
    EXPECT_EQ(NoxPlatform::GetCapabilities(), 0u);
    NoxPlatform::Initialize(0, nullptr);
    NoxPlatform::Sleep(0);
    NoxPlatform::Sleep(1);
}

}  // namespace
