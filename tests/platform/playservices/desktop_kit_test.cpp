/*
 * Drives DesktopKit through sign-in, scores, achievements and saved games against a temporary data
 * folder, then checks the reports, the log and the JSON file it leaves behind. Requests are queued
 * from the test thread and answered from a worker, so a test calls WaitIdle before it reads the
 * listener or the log. RecordingListener turns each callback into one text line, which lets a
 * single vector comparison check content and order together. The fixture points the process-wide
 * log sink and data folder at its own members and resets both afterwards.
 */
#include "platform/playservices/desktop_kit.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <rapidjson/document.h>

#include "platform/host/log.h"
#include "platform/host/paths.h"
#include "tests/support/temp_dir.h"

namespace {

using playservices::DesktopKit;

// Every report as one line, with whether it came on the test's own thread.
class RecordingListener : public playservices::Listener {
public:
    explicit RecordingListener(std::thread::id caller) : caller(caller) {}

    void OnConnectionStatusChanged(int status) override { Add("connection " + std::to_string(status)); }
    void OnScoreSubmitted(int status, const std::string& id, int32_t score) override {
        Add("score " + std::to_string(status) + " " + id + " " + std::to_string(score));
    }
    void OnIncrementalAchievementUnlocked(const std::string& id) override { Add("incremental unlocked " + id); }
    void OnIncrementalAchievementStep(const std::string& id, int steps) override {
        Add("step " + id + " " + std::to_string(steps));
    }
    void OnAchievementUnlocked(int status, const std::string& id) override {
        Add("unlocked " + std::to_string(status) + " " + id);
    }
    void OnGameDataSaved(int status, const std::string& name) override {
        Add("saved " + std::to_string(status) + " " + name);
    }
    void OnGameDataLoaded(int status, const playservices::SavedGame* game) override {
        Add("loaded " + std::to_string(status) + " " +
            (game ? game->name + " " + std::string(game->data.begin(), game->data.end()) : std::string("none")));
    }
    void OnGameDataNames(int status, const std::vector<std::string>& names) override {
        std::string line = "names " + std::to_string(status);
        for (const std::string& n : names) line += " " + n;
        Add(line);
    }

    // Swaps the lines out under the lock, so each call returns only what was reported since the
    // previous one and leaves the list empty for the next check.
    std::vector<std::string> Take() {
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<std::string> out;
        out.swap(lines);
        return out;
    }
    // Add sets this under the lock and nothing clears it, so one report on the test's thread marks
    // the whole test. Read it after WaitIdle.
    bool onCallerThread = false;

private:
    void Add(const std::string& line) {
        std::lock_guard<std::mutex> lock(mutex);
        if (std::this_thread::get_id() == caller) onCallerThread = true;
        lines.push_back(line);
    }
    std::thread::id caller;
    std::mutex mutex;
    std::vector<std::string> lines;
};

// The user pointer is the fixture's logLines. There is no lock here, so a test must not read the
// log while the worker may still be writing.
void KeepLog(const char*, const char* line, void* user) {
    static_cast<std::vector<std::string>*>(user)->push_back(line);
}

class DesktopKitTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::SetLogSink(KeepLog, &logLines);
        host::SetDataDir(temp.Path());
    }
    // Runs after the test body, whose local kits are destroyed by then, and before logLines goes
    // away, so the global sink never points at a dead vector.
    void TearDown() override {
        host::SetLogSink(nullptr, nullptr);
        host::SetDataDir("");
    }
    // A kit signed in with the listener attached and the first report taken.
    void SignIn(DesktopKit& kit) {
        kit.SetSignInDelay(0.0);
        kit.Initialize(&listener);
        kit.SignIn();
        kit.WaitIdle();
        ASSERT_EQ(listener.Take(), std::vector<std::string>{"connection 1000"});
    }
    bool Logged(const std::string& text) const {
        for (const std::string& line : logLines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    test::TempDir temp;
    std::vector<std::string> logLines;  // the kit logs only from one thread at a time here
    RecordingListener listener{std::this_thread::get_id()};
};

TEST_F(DesktopKitTest, SignInReportsConnectedFromTheWorkerAndRequestsBeforeItAreDropped) {
    DesktopKit kit;
    // The delay keeps the first sign-in pending, so the second SignIn call meets one still in
    // progress.
    kit.SetSignInDelay(0.05);
    kit.Initialize(&listener);
    kit.SubmitScore("board", 10);  // signed out: dropped, no report
    EXPECT_FALSE(kit.IsSignedIn());
    EXPECT_EQ(kit.GetPlayerId(), "");
    kit.SignIn();
    kit.SignIn();  // already signing in: one report only
    kit.WaitIdle();
    EXPECT_TRUE(kit.IsSignedIn());
    EXPECT_EQ(kit.GetPlayerId(), "local-player");
    EXPECT_EQ(listener.Take(), std::vector<std::string>{"connection 1000"});
    EXPECT_FALSE(listener.onCallerThread);
    EXPECT_TRUE(Logged("score submission dropped: not signed in"));
    // A dropped score must not create the file either.
    EXPECT_FALSE(temp.Exists("playservices.json"));
}

TEST_F(DesktopKitTest, KeepsTheBestScorePerBoardInTheFileAcrossRuns) {
    {
        DesktopKit kit;
        SignIn(kit);
        kit.SubmitScore("arcade", 50);
        // A lower score is still reported as a success, with the submitted 30 and not the best of
        // 50. Only the file shows which one was kept.
        kit.SubmitScore("arcade", 30);
        kit.SubmitScore("arcade", 70);
        // A first score below zero has to be stored. Treating a missing board as 0 would lose it,
        // because -5 is not better than 0.
        kit.SubmitScore("timed", -5);
        kit.WaitIdle();
        std::vector<std::string> expected = {"score 0 arcade 50", "score 0 arcade 30", "score 0 arcade 70",
                                             "score 0 timed -5"};
        EXPECT_EQ(listener.Take(), expected);
    }
    rapidjson::Document doc;
    std::string text = temp.Read("playservices.json");
    doc.Parse(text.c_str());
    ASSERT_FALSE(doc.HasParseError()) << text;
    EXPECT_EQ(doc["leaderboards"]["arcade"].GetInt(), 70);
    EXPECT_EQ(doc["leaderboards"]["timed"].GetInt(), -5);
    // No temporary file may remain beside the finished one.
    EXPECT_FALSE(temp.Exists("playservices.json.tmp"));

    DesktopKit again;  // a new run reads the file at sign-in
    SignIn(again);
    again.ShowLeaderboard("arcade");
    again.ShowLeaderboard("endless");
    again.WaitIdle();
    EXPECT_TRUE(Logged("leaderboard arcade: 1. local-player 70"));
    EXPECT_TRUE(Logged("leaderboard endless: no score yet"));
}

TEST_F(DesktopKitTest, ABadFileStartsEmptyAndAnUnwritableFolderReportsFailure) {
    // Cut off in the middle of an array, so parsing fails. Sign-in must still report connected,
    // and the next save must replace the broken text.
    ASSERT_TRUE(temp.Write("playservices.json", "{\"leaderboards\": [1, 2"));
    {
        DesktopKit kit;
        SignIn(kit);
        EXPECT_TRUE(Logged("is not a JSON object"));
        kit.SubmitScore("arcade", 5);
        kit.WaitIdle();
        EXPECT_EQ(listener.Take(), std::vector<std::string>{"score 0 arcade 5"});
    }
    // A file where the folder should be: nothing can be written below it.
    ASSERT_TRUE(temp.Write("blocked", "x"));
    host::SetDataDir(temp.File("blocked/data"));
    DesktopKit kit;
    SignIn(kit);
    kit.SubmitScore("arcade", 9);
    kit.SubmitScore("arcade", 9);  // the failed best was not kept: fails again
    kit.WaitIdle();
    // Status 1 marks the failed write. Had the first 9 been kept in memory, the second would be no
    // improvement and could pass as a success without touching the disk.
    std::vector<std::string> expected = {"score 1 arcade 9", "score 1 arcade 9"};
    EXPECT_EQ(listener.Take(), expected);
}

TEST_F(DesktopKitTest, AchievementsCountStepsToAHundredAndAreRecorded) {
    DesktopKit kit;
    SignIn(kit);
    kit.IncrementAchievement("smash", 40);
    // 40 + 70 makes 110, which is stored as 100. The report changes from a step line to an unlock
    // line, without a step line as well.
    kit.IncrementAchievement("smash", 70);  // past 100: unlocked at 100
    kit.IncrementAchievement("smash", 5);   // already unlocked
    kit.UnlockAchievement("first");
    kit.IncrementAchievement("tap", 99);
    kit.WaitIdle();
    // The third line comes from the 5 steps added after the unlock: such a call repeats the unlock
    // report and the stored count stays at 100.
    std::vector<std::string> expected = {"step smash 40", "incremental unlocked smash", "incremental unlocked smash",
                                         "unlocked 0 first", "step tap 99"};
    EXPECT_EQ(listener.Take(), expected);

    rapidjson::Document doc;
    doc.Parse(temp.Read("playservices.json").c_str());
    ASSERT_TRUE(doc.IsObject());
    const rapidjson::Value& a = doc["achievements"];
    EXPECT_EQ(a["smash"]["steps"].GetInt(), 100);
    EXPECT_TRUE(a["smash"]["unlocked"].GetBool());
    EXPECT_TRUE(a["first"]["unlocked"].GetBool());
    // 99 is the last value before the limit, so it has to stay locked.
    EXPECT_EQ(a["tap"]["steps"].GetInt(), 99);
    EXPECT_FALSE(a["tap"]["unlocked"].GetBool());
}

TEST_F(DesktopKitTest, SavedGamesRoundTripAndAMissingOneLoadsAsNone) {
    DesktopKit kit;
    SignIn(kit);
    // The length is passed separately from the data, so the kit is told the size and need not look
    // for a terminator.
    kit.SaveGameData("slot1", "abc", 3);
    kit.SaveGameData("slot2", "xy", 2);
    kit.FetchSavedGameNames();
    kit.LoadSavedGame("slot2");
    kit.LoadSavedGame("slot9");
    kit.LoadAllSavedGames();
    kit.WaitIdle();
    // Reports come in request order. The unknown slot9 gives status 1 with a null game, which the
    // listener writes as "none", and loading all gives one report per game, slot1 before slot2.
    std::vector<std::string> expected = {"saved 0 slot1",  "saved 0 slot2",  "names 0 slot1 slot2",
                                         "loaded 0 slot2 xy", "loaded 1 none", "loaded 0 slot1 abc",
                                         "loaded 0 slot2 xy"};
    EXPECT_EQ(listener.Take(), expected);
}

TEST_F(DesktopKitTest, AfterRemoveListenerNothingIsReportedAndShutdownDropsRequests) {
    DesktopKit kit;
    SignIn(kit);
    kit.RemoveListener();
    kit.SubmitScore("arcade", 3);
    kit.WaitIdle();
    EXPECT_TRUE(listener.Take().empty());
    // The listener is attached again first, so the silence that follows comes from the shutdown
    // and not from a missing listener.
    kit.SetListener(&listener);
    kit.Shutdown();
    kit.SubmitScore("arcade", 4);
    kit.WaitIdle();  // returns at once once stopped
    EXPECT_TRUE(listener.Take().empty());
}

}  // namespace
