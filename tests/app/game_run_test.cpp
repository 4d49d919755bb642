// The real game run in-process, headless, from the built content, measured
// frame by frame (tests/support/probe): its memory stays flat, it sends GL
// little and nothing twice, and once warm its menu and a long busy Endless
// round allocate nothing. Each test is one run of the game in its own process.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/probe/game_probe.h"
#include "tests/support/temp_dir.h"

namespace {

const int kMenuOpen = 420;  // the brick-wall intro is over and the menu is up

probe::ProbeSettings Settings(const test::TempDir& dir, int frames) {
    probe::ProbeSettings s;
    s.frames = frames;
    s.seed = 1;
    s.dataDir = dir.File("data");
    return s;
}

struct Totals {
    int frames = 0;
    long calls = 0, state = 0, redundantState = 0, uniforms = 0, redundantUniforms = 0, draws = 0;
    long allocations = 0;
    int firstAllocating = 0;  // a frame that allocated, 0 when none did
};

Totals Sum(const std::vector<probe::FrameSample>& samples, int first, int last) {
    Totals t;
    for (const probe::FrameSample& s : samples) {
        if (s.frame < first || s.frame > last || !s.drawn) continue;
        ++t.frames;
        t.calls += s.gl.calls;
        t.draws += s.gl.kind[probe::GL_KIND_DRAW];
        t.state += s.gl.kind[probe::GL_KIND_STATE];
        t.redundantState += s.gl.redundantState;
        t.uniforms += s.gl.kind[probe::GL_KIND_UNIFORM];
        t.redundantUniforms += s.gl.redundantUniform;
        t.allocations += s.heap.game;
        if (s.heap.game > 0 && t.firstAllocating == 0) t.firstAllocating = s.frame;
    }
    return t;
}

// Before the state cache the menu made 1099 GL calls a frame (845 state
// changes, 82 % of them redundant) and the round 618: at most half of that.
void ExpectLeanGl(const Totals& t, const char* what, long callsBefore) {
    SCOPED_TRACE(what);
    ASSERT_GT(t.frames, 0);
    EXPECT_GT(t.draws, 0);
    EXPECT_LE(t.calls / t.frames, callsBefore / 2);
    EXPECT_LT(10 * t.redundantState, t.state) << t.redundantState << " of " << t.state << " state calls redundant";
    EXPECT_LT(10 * t.redundantUniforms, t.uniforms + 10) << t.redundantUniforms << " of " << t.uniforms;
}

TEST(GameRun, HeadlessMemoryStaysFlat) {
    if (!probe::HeapCountingWorks()) GTEST_SKIP() << "the sanitizer's own memory hides the game's";
    test::TempDir dir;
    probe::ProbeSettings s = Settings(dir, 3000);
    s.rssEvery = 100;
    probe::EndlessPlayer player(600);
    std::vector<probe::FrameSample> samples;
    ASSERT_EQ(probe::RunProbedGame(s, &player, &samples), 0);
    long settled = 0, peak = 0;
    for (const probe::FrameSample& f : samples) {
        if (f.rssKb == 0) continue;
        if (f.frame == 1000) settled = f.rssKb;
        if (f.frame >= 1000 && f.rssKb > peak) peak = f.rssKb;
    }
    ASSERT_GT(settled, 0);
    // Unflushed frames queued in the driver grew the run by about 75 MB
    // every thousand frames.
    EXPECT_LT(peak - settled, 48 * 1024) << "resident memory grew from " << settled << " KiB to " << peak << " KiB";
    EXPECT_LT(peak, 350 * 1024);
    EXPECT_GT(player.Taps(), 0);
}

TEST(GameRun, TheMenuAndARoundSendLittleGlAndAllocateNothing) {
    test::TempDir dir;
    const int start = kMenuOpen + 600;  // Endless pressed after 600 menu frames
    const int roundFrom = start + 300;
    probe::EndlessPlayer player(start);
    std::vector<probe::FrameSample> samples;
    ASSERT_EQ(probe::RunProbedGame(Settings(dir, roundFrom + 1200), &player, &samples), 0);
    ASSERT_GT(player.RoundStart(), 0) << "the round never started";
    ASSERT_LT(player.RoundStart(), roundFrom);

    Totals menu = Sum(samples, kMenuOpen + 60, start - 1);
    Totals round = Sum(samples, roundFrom, roundFrom + 1199);
    ExpectLeanGl(menu, "menu", 1099);
    ExpectLeanGl(round, "round", 618);
    if (!probe::HeapCountingWorks()) return;  // the sanitizer owns malloc
    // The menu's ad-state poll went through the Java bridge, which built
    // strings every call: ten allocations a frame.
    EXPECT_EQ(menu.allocations, 0) << "first in frame " << menu.firstAllocating;
}

TEST(GameRun, ALongBusyRoundSettlesAtNoAllocation) {
    if (!probe::HeapCountingWorks()) GTEST_SKIP() << "the sanitizer owns malloc";
    test::TempDir dir;
    const int start = kMenuOpen + 30;
    probe::EndlessPlayer player(start);
    std::vector<probe::FrameSample> samples;
    const int roundFrames = 10000;
    const int frames = start + 130 + roundFrames;
    ASSERT_EQ(probe::RunProbedGame(Settings(dir, frames), &player, &samples), 0);
    ASSERT_GT(player.RoundStart(), 0) << "the round never started";
    // Busy: bricks smashed all along, and the round still going at the end.
    EXPECT_GT(player.Taps(), 400);
    EXPECT_GE(player.LastPlaying(), frames - 5) << "the player lost the round at frame " << player.LastPlaying();
    // Pools made their objects on first use: bursts of hundreds of
    // allocations whenever a new brick, particle or popup came into play.
    const int warm = player.RoundStart() + 300;
    Totals round = Sum(samples, warm, frames);
    EXPECT_GT(round.frames, roundFrames - 400);
    EXPECT_EQ(round.allocations, 0) << "first in frame " << round.firstAllocating;
    if (round.allocations > 0 || ::testing::Test::HasFailure()) {
        // For brickfall --headless --seed 1 --input (in the test's folder).
        if (player.WriteReplay("game_run_round.txt")) std::printf("the round's input: game_run_round.txt\n");
    }
}

}  // namespace
