/*
 * Checks how ScoreMonitor sends best scores out and handles the answers, with a recording kit in
 * place of the real service. A score goes from SetScore through Update and QelGameCenter to the
 * kit, and an answer comes back through the kit's listener to the monitor. A board has a best, a
 * confirmed and a pending score: Update submits a best above the confirmed one, then holds
 * everything back until the pending answers arrive or the wait runs out. The last test does this
 * with answers from a second thread.
 */
#include "shell/score_monitor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/recording_kit.h"

namespace {

typedef std::vector<std::string> Lines;

class ScoreMonitorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The kit is set before the game center is first asked for, and TearDown destroys the
        // center before taking the kit away, so the center never outlives its kit.
        playservices::SetKit(&kit);
        QelGameCenter::GetInstance()->SetCallback(&monitor);
    }
    void TearDown() override {
        // The monitor and the kit are members of the fixture and die after TearDown, so the global
        // side has to drop its pointers to them here.
        QelGameCenter::GetInstance()->SetCallback(nullptr);
        QelGameCenter::Destroy();
        playservices::SetKit(nullptr);
    }
    ScoreMonitor::LB Board(const char* id) {
        ScoreMonitor::LB b;
        // Values no test expects, so a board that GetBoard did not fill cannot pass for a real
        // one.
        b.best = b.reported = b.pending = -99;
        EXPECT_TRUE(monitor.GetBoard(id, b)) << id;
        return b;
    }
    // A report as the kit would send it, through the game's listener.
    void Report(const char* id, int status) { kit.listener->OnScoreSubmitted(status, id, 0); }

    test::RecordingKit kit;
    ScoreMonitor monitor;
};

TEST_F(ScoreMonitorTest, TwoNewBestsGoOutInOneUpdateAndTheMonitorWaitsForBothAnswers) {
    monitor.SetScore("arcade", 120);
    monitor.SetScore("timed", 300);
    monitor.Update(0.016f);
    EXPECT_EQ(kit.Take(), (Lines{"submit arcade 120", "submit timed 300"}));
    EXPECT_TRUE(monitor.IsWaiting());

    Report("arcade", playservices::STATUS_OK);
    EXPECT_TRUE(monitor.IsWaiting());  // timed has not answered
    monitor.SetScore("arcade", 150);
    monitor.Update(0.016f);
    EXPECT_TRUE(kit.Take().empty()) << "nothing new goes out while an answer is awaited";

    Report("timed", playservices::STATUS_OK);
    EXPECT_FALSE(monitor.IsWaiting());
    // Report passes a score of 0, so the 120 comes from the pending value the monitor kept. The
    // best is already 150, which was not part of that submission and goes out at the next update.
    EXPECT_EQ(Board("arcade").reported, 120);
    EXPECT_EQ(Board("timed").reported, 300);
    monitor.Update(0.016f);
    EXPECT_EQ(kit.Take(), (Lines{"submit arcade 150"}));
}

TEST_F(ScoreMonitorTest, UnansweredSubmissionsAreDroppedAfterFiveSecondsAndMadeAgain) {
    monitor.SetScore("arcade", 40);
    // The wait starts after this update: its 0.1 is not counted, and the next one brings the total
    // to 4.9.
    monitor.Update(0.1f);
    EXPECT_EQ(kit.Take(), (Lines{"submit arcade 40"}));
    monitor.Update(4.9f);  // 4.9 s waited
    EXPECT_TRUE(monitor.IsWaiting());
    monitor.Update(0.2f);  // 5.1 s: give up
    EXPECT_FALSE(monitor.IsWaiting());
    // Giving up clears the pending score but keeps the best of 40. The same update submits
    // nothing; the next one does, even with a time of 0.
    EXPECT_EQ(Board("arcade").pending, 0);
    EXPECT_TRUE(kit.Take().empty());
    Report("arcade", playservices::STATUS_OK);  // a late answer to a forgotten submission
    // With nothing pending, a late success has no score to confirm.
    EXPECT_EQ(Board("arcade").reported, 0);
    monitor.Update(0.0f);
    EXPECT_EQ(kit.Take(), (Lines{"submit arcade 40"}));
}

TEST_F(ScoreMonitorTest, AFailedSubmissionIsNotConfirmedAndGoesOutAgainAtTheNextUpdate) {
    monitor.SetScore("arcade", 77);
    monitor.Update(0.016f);
    kit.Take();
    // A failure clears the pending score and leaves the confirmed one at 0, so 77 is still above
    // it and is due again.
    Report("arcade", playservices::STATUS_FAILED);
    ScoreMonitor::LB b = Board("arcade");
    EXPECT_EQ(b.reported, 0);
    EXPECT_EQ(b.pending, 0);
    EXPECT_FALSE(monitor.IsWaiting());
    monitor.Update(0.016f);  // no five-second wait
    EXPECT_EQ(kit.Take(), (Lines{"submit arcade 77"}));
    Report("arcade", playservices::STATUS_OK);
    EXPECT_EQ(Board("arcade").reported, 77);
    monitor.Update(0.016f);
    EXPECT_TRUE(kit.Take().empty());
}

TEST_F(ScoreMonitorTest, ScoresNotAboveTheConfirmedOneSubmitNothing) {
    monitor.SetScore("arcade", 100);
    monitor.Update(0.016f);
    Report("arcade", playservices::STATUS_OK);
    kit.Take();
    // Below, equal, zero and negative: the comparison with the confirmed 100 is strict, so the
    // equal score stays home too.
    const int notAbove[] = {99, 100, 0, -5};
    for (int score : notAbove) {
        monitor.SetScore("arcade", score);
        monitor.Update(0.016f);
        EXPECT_TRUE(kit.Take().empty()) << score;
    }
    monitor.SetScore("endless", 0);  // a new board with no score yet
    monitor.Update(0.016f);
    EXPECT_TRUE(kit.Take().empty());
}

TEST_F(ScoreMonitorTest, AnswersMatchBoardsByTheWholeId) {
    monitor.SetScore("arcade", 5);
    monitor.Update(0.016f);
    kit.Take();
    // A shorter id, a longer one, another case and an empty one; a prefix or case-blind match
    // would wrongly confirm the 5.
    const char* others[] = {"arcad", "arcade2", "Arcade", ""};
    for (const char* id : others) {
        monitor.ScoreReported(id, true);
        EXPECT_TRUE(monitor.IsWaiting()) << id;
    }
    EXPECT_EQ(Board("arcade").pending, 5);
    EXPECT_EQ(Board("arcade").reported, 0);
}

TEST_F(ScoreMonitorTest, TheKitGetsTheLowThirtyTwoBitsOfAScore) {
    QelGameCenter* center = QelGameCenter::GetInstance();
    // 0x100000005 is 2^32 + 5 and leaves 5; 0xFFFFFFFF has all 32 bits set and reads as -1. These
    // calls bypass the monitor.
    center->ReportScore("a", 0x100000005LL);
    center->ReportScore("a", 0xFFFFFFFFLL);
    center->ReportScore("a", -2);
    EXPECT_EQ(kit.Take(), (Lines{"submit a 5", "submit a -1", "submit a -2"}));
}

// Answers arrive on the kit's thread while the frame thread raises the best
// score and updates. Meant for the ThreadSanitizer build as much as for the
// result: every submission is higher than the one before, and the end state
// is consistent.
TEST_F(ScoreMonitorTest, AnswersFromAnotherThreadWhileTheFrameThreadUpdates) {
    const int kFrames = 3000;
    std::atomic<bool> done{false};
    std::thread kitThread([&] {
        while (!done.load()) kit.listener->OnScoreSubmitted(playservices::STATUS_OK, "arcade", 0);
    });
    // 3000 updates of 0.001 add up to 3 seconds, below the five-second limit, so no submission is
    // given up and sent twice.
    for (int i = 1; i <= kFrames; ++i) {
        monitor.SetScore("arcade", i);
        monitor.Update(0.001f);
    }
    done = true;
    // Joined before the results are read and before the flag and the kit that the thread uses go
    // away.
    kitThread.join();

    int last = 0;
    for (const std::string& line : kit.Take()) {
        int score = std::stoi(line.substr(std::string("submit arcade ").size()));
        EXPECT_GT(score, last) << line;
        last = score;
    }
    ScoreMonitor::LB b = Board("arcade");
    EXPECT_LE(b.reported, b.best);
    // The thread may have stopped with an answer still due. This confirms what is pending, say
    // 2998; the update then submits 3000, and the second answer confirms that. Where nothing is
    // pending the calls change nothing.
    monitor.ScoreReported("arcade", true);
    monitor.Update(0.001f);
    monitor.ScoreReported("arcade", true);
    EXPECT_EQ(Board("arcade").reported, kFrames);
    EXPECT_FALSE(monitor.IsWaiting());
}

}  // namespace
