/*
 * Checks the traffic between the game's play services classes and the kit behind them, in both
 * directions. Requests made on QelGameCenter and QelCloud turn up as text lines in a RecordingKit;
 * reports are fired by hand on the listener that the kit holds and turn up as lines in
 * RecordingCallbacks. SetUp names the kit before it creates the center, because the center's
 * lifetime decides whether the kit has a listener. The last test covers CloudMonitor, which stores
 * loaded files by name and info until they are extracted.
 */
#include "shell/play_services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/cloud_monitor.h"
#include "tests/support/recording_kit.h"

namespace {

typedef std::vector<std::string> Lines;

// Copies by length and not up to the first zero, so the comparison sees the whole string.
std::string Text(const CString<char>& s) { return std::string(s.GetBuffer(), size_t(s.GetLength())); }

// One object serves both callback interfaces and writes to a single list, so the order of
// achievement, score and cloud reports can be compared together.
class RecordingCallbacks : public QelGameCenterCallback, public QelCloudCallback {
public:
    void AchievementReported(const CString<char>& id, int percent, bool ok) override {
        lines.push_back("achievement " + Text(id) + " " + std::to_string(percent) + (ok ? " ok" : " failed"));
    }
    void ScoreReported(const CString<char>& id, bool ok) override {
        lines.push_back("score " + Text(id) + (ok ? " ok" : " failed"));
    }
    void InvalidateFileTable() override { lines.push_back("invalidate"); }
    void FileTableLoaded(const Nox::Array<CString<char> >& names) override {
        std::string line = "table";
        for (int i = 0; i < names.count; ++i) line += " " + Text(names[i]);
        lines.push_back(line);
    }
    void FileSaved(bool ok) override { lines.push_back(ok ? "saved ok" : "saved failed"); }
    void FileLoaded(const CString<char>& name, const CString<char>& info, const void* data, int size,
                    int64_t time) override {
        // The data carries no terminator; size alone says where it ends.
        lines.push_back("loaded " + Text(name) + " " + Text(info) + " " +
                        std::string(static_cast<const char*>(data), size_t(size)) + " " + std::to_string(time));
    }
    Lines lines;
};

class PlayServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        playservices::SetKit(&kit);
        center = QelGameCenter::GetInstance();
    }
    // The callbacks object belongs to the fixture, so both singletons let go of it before they are
    // destroyed, and the kit is taken away last, when neither is left to use it. GetInstance
    // creates a cloud here if the test had none.
    void TearDown() override {
        center->SetCallback(nullptr);
        QelCloud::GetInstance()->SetCallback(nullptr);
        QelGameCenter::Destroy();
        QelCloud::Destroy();
        playservices::SetKit(nullptr);
    }
    test::RecordingKit kit;
    QelGameCenter* center = nullptr;
    RecordingCallbacks callbacks;
};

TEST_F(PlayServicesTest, ReportsReachTheCallbacksWithTheKitsStatus) {
    playservices::Listener* l = kit.listener;
    ASSERT_EQ(l, gPlayListener);
    // Nothing registered yet: every report is dropped.
    l->OnScoreSubmitted(playservices::STATUS_OK, "arcade", 1);
    l->OnGameDataNames(playservices::STATUS_OK, {"a"});

    center->SetCallback(&callbacks);
    QelCloud::GetInstance()->SetCallback(&callbacks);
    l->OnScoreSubmitted(playservices::STATUS_OK, "arcade", 10);
    l->OnScoreSubmitted(playservices::STATUS_FAILED, "timed", 10);
    l->OnIncrementalAchievementUnlocked("smash");
    l->OnIncrementalAchievementStep("tap", 40);
    l->OnAchievementUnlocked(playservices::STATUS_OK, "first");
    l->OnGameDataSaved(playservices::STATUS_OK, "slot");
    l->OnGameDataSaved(playservices::STATUS_FAILED, "slot");
    // The info, the bytes and the time come out in the "loaded" line below: "hi" is two bytes,
    // 1234 the time.
    playservices::SavedGame game = {"slot", "info", {'h', 'i'}, 1234};
    l->OnGameDataLoaded(playservices::STATUS_OK, &game);
    l->OnGameDataLoaded(playservices::STATUS_FAILED, nullptr);  // missing: ignored
    l->OnGameDataNames(playservices::STATUS_OK, {"a", "b"});
    // Ten reports follow the registration and nine lines result, since the load without a game
    // adds none. An unlock is passed on as 100 percent, a step with its own figure, here 40.
    Lines expected = {"score arcade ok",       "score timed failed",  "achievement smash 100 ok",
                      "achievement tap 40 ok", "achievement first 100 ok", "saved ok",
                      "saved failed",          "loaded slot info hi 1234", "table a b"};
    EXPECT_EQ(callbacks.lines, expected);
}

TEST_F(PlayServicesTest, ConnectingCreatesTheCloudAndOtherStatusesDoNot) {
    QelCloud::Destroy();
    kit.listener->OnConnectionStatusChanged(playservices::CONNECTION_DISCONNECTED);
    // GetExisting only looks. GetInstance would create the cloud and hide whether the status
    // change did.
    EXPECT_EQ(QelCloud::GetExisting(), nullptr);
    kit.listener->OnConnectionStatusChanged(playservices::CONNECTION_CONNECTED);
    EXPECT_NE(QelCloud::GetExisting(), nullptr);
}

TEST_F(PlayServicesTest, RequestsGoToTheKit) {
    center->Authenticate();
    center->ShowLeaderboard();
    center->ShowLeaderboard("arcade");
    center->ShowAchievements();
    // Below 100 the percentage is sent as an increment, so 99 still carries its number; from 100
    // on the request is an unlock without one, and 150 is treated the same.
    center->ReportAchievement("smash", 40);
    center->ReportAchievement("smash", 99);
    center->ReportAchievement("smash", 100);
    center->ReportAchievement("first", 150);
    Lines expected = {"sign in",         "show leaderboards", "show leaderboard arcade", "show achievements",
                      "increment smash 40", "increment smash 99", "unlock smash",           "unlock first"};
    EXPECT_EQ(kit.Take(), expected);
    EXPECT_FALSE(center->IsAuthenticated());
    EXPECT_TRUE(center->GetPlayerId().IsEmpty());
    // The answer is not remembered: both classes follow the kit at once, and the player id stays
    // empty until the kit is signed in.
    kit.signedIn = true;
    EXPECT_TRUE(center->IsAuthenticated());
    EXPECT_TRUE(QelCloud::GetInstance()->IsAuthenticated());
    EXPECT_EQ(Text(center->GetPlayerId()), "player");
}

TEST_F(PlayServicesTest, TheCloudDropsItsTableBeforeAskingForNames) {
    QelCloud* cloud = QelCloud::GetInstance();
    cloud->SetCallback(&callbacks);
    cloud->LoadFileTable();
    // The invalidation arrives inside the call, without waiting for the kit to answer with names.
    EXPECT_EQ(callbacks.lines, Lines{"invalidate"});
    char bytes[] = "abc";
    // The array has four bytes with its terminator; only the three counted ones are sent.
    cloud->SaveFile("slot", bytes, 3);
    cloud->LoadFile("slot");
    cloud->LoadAllFiles();
    EXPECT_EQ(kit.Take(), (Lines{"fetch names", "save slot abc", "load slot", "load all"}));
}

TEST_F(PlayServicesTest, DestroyingTheCenterTakesTheListenerOffTheKit) {
    EXPECT_NE(kit.listener, nullptr);
    QelGameCenter::Destroy();
    EXPECT_EQ(kit.listener, nullptr);
    EXPECT_EQ(gPlayListener, nullptr);
    // The old center is gone, and TearDown still calls through this pointer, so it must point to a
    // live one again.
    center = QelGameCenter::GetInstance();
}

TEST(CloudMonitorTest, KeepsLoadedFilesOnlyForALoadedTable) {
    CloudMonitor m;
    m.FileLoaded("slot", "v1", "aa", 2, 1);  // no table yet
    Nox::Array<CString<char> > names;
    names.Push(CString<char>("slot"));
    names.Push(CString<char>("other"));
    m.FileTableLoaded(names);
    EXPECT_TRUE(m.IsFileTableLoaded());
    EXPECT_TRUE(m.HasFile("slot"));
    // Names match as a whole; a prefix is not enough.
    EXPECT_FALSE(m.HasFile("slo"));

    m.FileLoaded("slot", "v1", "bbb", 3, 10);
    // Only the bytes are replaced: the entry keeps the time of its first arrival, which is why 10
    // and not 20 is expected below.
    m.FileLoaded("slot", "v1", "cc", 2, 20);  // same name and info: new bytes
    m.FileLoaded("slot", "v2", "dd", 2, 30);  // other info: another file
    m.FileLoaded("other", "v1", "ee", 2, 40);
    m.FileLoaded("slot", "v3", "", 0, 50);       // no data: ignored
    m.FileLoaded("slot", "v3", nullptr, 4, 50);  // no data: ignored

    Nox::Array<CloudFile> out;
    // A leftover entry, so that a count of 2 and not 3 proves that ExtractFiles empties its output
    // first.
    out.Push(CloudFile());
    m.ExtractFiles("slot", out);
    ASSERT_EQ(out.count, 2);
    EXPECT_EQ(Text(out[0].info), "v1");
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out[0].data.data), size_t(out[0].data.count)), "cc");
    EXPECT_EQ(out[0].time, 10);
    EXPECT_EQ(Text(out[1].info), "v2");
    EXPECT_EQ(out[1].time, 30);
    m.ExtractFiles("slot", out);  // moved out: nothing left
    EXPECT_EQ(out.count, 0);
    // Extracting "slot" has left the files of other names in place.
    m.ExtractFiles("other", out);
    EXPECT_EQ(out.count, 1);

    m.InvalidateFileTable();
    EXPECT_FALSE(m.IsFileTableLoaded());
    EXPECT_FALSE(m.HasFile("slot"));
}

}  // namespace
