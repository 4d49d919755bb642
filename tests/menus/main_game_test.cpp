/*
 * Checks three separate things: the brick size worked out from the board's corners, the slots that
 * hold leaderboard ids, and what opening the root object does to the stored user record. The
 * session tests write a record to a save file in a temporary directory, set a fake clock and open
 * a MainGame on it. They then look at the record in memory, at the same record read back from the
 * file, and at the sound and analytics calls made on the way. The save state, the clock and the
 * sound system are shared by the whole process, so the fixture sets them up and puts them back
 * around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/nox_platform.h"
#include "menus/main_game.h"
#include "platform/host/paths.h"
#include "platform/sound/sound_engine.h"
#include "shell/game_globals.h"
#include "shell/input_device.h"
#include "shell/save_state.h"
#include "shell/sound.h"
#include "tests/support/java_recorder.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(BoardGeometry, FourColumnsInNinetyPercentAtMost135) {
    const struct {
        float width, column, height;
    } cases[] = {
        {600.0f, 135.0f, 202.5f},
        {400.0f, 90.0f, 135.0f},
        {768.0f, 135.0f, 202.5f},  // 172.8 is cut to 135
        {576.0f, 129.6f, 194.4f},  // a 1080 x 1920 display
    };
    for (const auto& c : cases) {
        // The corners lie at plus and minus half the width, so their distance is c.width. A column
        // is 0.9 * width / 4 with a ceiling of 135: 400 gives 90, 576 gives 129.6, and 600 meets
        // the ceiling exactly.
        SetBoardGeometry(Vector<float, 3>(-c.width / 2, -512.0f, 0.0f), Vector<float, 3>(c.width / 2, 512.0f, 0.0f));
        EXPECT_FLOAT_EQ(gColSpace, c.column) << c.width;
        EXPECT_FLOAT_EQ(gBrickW, c.column) << c.width;
        // The height is 1.5 times the column, as in 129.6 * 1.5 = 194.4.
        EXPECT_NEAR(gBrickH, c.height, 1e-4f) << c.width;
        EXPECT_EQ(gMaxPos.x, c.width / 2);
    }
}

TEST(LeaderboardIds, AreCutToTheirSlots) {
    std::string longId(300, 'x');
    SetLeaderboardId(LEADERBOARD_TIMED, longId.c_str());
    // 127 characters survive and the text still ends there, so the terminator has its place after
    // the cut.
    EXPECT_EQ(std::string(g_leaderboardId[LEADERBOARD_TIMED]), std::string(127, 'x'));
    SetLeaderboardId(LEADERBOARD_ARCADE, "CgkI_arcade");
    EXPECT_STREQ(g_leaderboardId[LEADERBOARD_ARCADE], "CgkI_arcade");
    SetLeaderboardId(3, "nowhere");  // no such slot
    // A null id has to leave an empty string in its slot.
    SetLeaderboardId(LEADERBOARD_ENDLESS, nullptr);
    EXPECT_STREQ(g_leaderboardId[LEADERBOARD_ENDLESS], "");
}

// Seconds returned by FakeClock(). The value outlives a test, so each session test sets it before
// Start().
uint32_t g_now = 0;
uint32_t FakeClock() { return g_now; }

struct SessionStartTest : ::testing::Test {
    test::TempDir dir;
    TouchDevice touch;
    test::JavaRecorder java;

    void SetUp() override {
        java.Record("Analytics_LogEvent", "(Ljava/lang/String;Ljava/lang/String;)V");
        host::SetDataDir(dir.Path());
        NoxPlatform::SetEpochClock(FakeClock);
        // The null output needs no audio device, while the engine still records its calls for
        // Posted() to read.
        NoxSound::SetDefaultOutput(NoxSound::OUTPUT_NULL);
        Sound::InitializeSystem("sound/", nullptr, nullptr, 0);
    }
    void TearDown() override {
        Sound::FinalizeSystem();
        NoxPlatform::SetEpochClock(nullptr);
        host::SetDataDir("");
    }
    // The record as the save file holds it, with a play time.
    void Store(const UserData& user, double playTime) {
        SaveState* save = SaveState::GetInstance();
        save->Reset();
        save->SetUserData(user);
        save->SetTimer(TIMER_PLAY, playTime);
        // A failed ASSERT leaves only this helper, which must return void for it; the calling test
        // runs on.
        ASSERT_TRUE(SaveGameData());
        // Memory is emptied again so that the values seen after Start() can only have come from
        // the file.
        save->Reset();
    }
    UserData Fresh() {
        SaveState::GetInstance()->Reset();
        return SaveState::GetInstance()->GetUserData();
    }
    // Gives the ids of the post calls in the order made, leaving out other kinds of call, since
    // the records were last cleared.
    std::vector<uint32_t> Posted() {
        const NoxSound::CallRecord* r;
        uint32_t n = NoxSound::GetCallRecords(&r);
        std::vector<uint32_t> ids;
        for (uint32_t i = 0; i < n; ++i)
            if (r[i].kind == NoxSound::CALL_POST) ids.push_back(r[i].id);
        return ids;
    }
    // Opens a root the way a launch does and returns a copy of the record as the session start
    // left it. The inner scope destroys the root before the last check on the backdrop.
    UserData Start() {
        NoxSound::ClearCallRecords();
        UserData after;
        {
            MainGame root;
            root.Open(nullptr);
            EXPECT_EQ(UI::pLoadUI, &root.loadUI);
            EXPECT_EQ(UI::pCustomUI, &root.brickCustomize);
            EXPECT_EQ(UI::pMenuElement, &root.mainMenu) << "the round hands back to this menu";
            // The claw machine borrows the root's backdrop.
            EXPECT_EQ(gClawBackdrop.element, &root.menuBackground);
            EXPECT_NE(gClawBackdrop.startEmpty, nullptr);
            EXPECT_NE(gClawBackdrop.close, nullptr);
            EXPECT_EQ(root.GetChildCount(), 1);
            after = SaveState::GetInstance()->GetUserData();
            // What the session start stored was also saved.
            SaveState::GetInstance()->Reset();
            LoadGameData();
            // The whole record is compared byte for byte, so a field changed after the last save
            // would show here.
            EXPECT_EQ(0, memcmp(&after, &SaveState::GetInstance()->GetUserData(), sizeof(after)));
        }
        EXPECT_EQ(gClawBackdrop.element, nullptr);  // not left pointing at the gone root
        return after;
    }
};

TEST_F(SessionStartTest, FirstRunStartsTheSchedules) {
    UserData user = Fresh();  // both sound switches on
    // RoundPlayed is the flag left out here. The later-sessions test sets it and keeps its flags.
    user.flags = UserFlag::FirstSuspend | UserFlag::PrizePlayed;
    user.selectedSkin = 3;
    user.focusSkin = 5;
    Store(user, 30.75);
    g_now = 5000;
    UserData s = Start();
    EXPECT_EQ(s.flags, 0u);  // no round finished yet: every flag clears
    // The schedules count from the play time with its fraction dropped: 30.75 becomes 30, then 30
    // + 120 = 150, 30 + 960 = 990 and 30 + 600 = 630.
    EXPECT_EQ(s.nextAdTime, 150u);
    EXPECT_EQ(s.spareTime, 990u);
    EXPECT_EQ(s.nextRateTime, 630u);
    EXPECT_EQ(s.installTime, 5000u);
    EXPECT_EQ(s.lastSessionTime, 5000u);
    EXPECT_EQ(s.sessionCount, 1);
    EXPECT_EQ(s.adLevel, 10);
    EXPECT_EQ(s.focusSkin, -1);
    EXPECT_EQ(s.faceMaterial, 53);
    EXPECT_EQ(s.sessionMark, 4);
    EXPECT_TRUE(Posted().empty());  // no switch is off

    // The second session: no "FirstSessionStart", 60 s since the last one.
    g_now = 5060;
    // Nothing is stored in between, so this start builds on the record the first one saved: 5060 -
    // 5000 = 60 s.
    EXPECT_EQ(Start().sessionCount, 2);
    std::vector<std::string> events;
    for (const test::JavaCallRecord& c : java.Calls("Analytics_LogEvent")) {
        // Cuts off the common parameters in front, so the list below compares only what belongs to
        // the event. Text without the key is kept whole.
        size_t own = c.args[1].find("TimeFromLastSession");
        events.push_back(c.args[0] + ": " + c.args[1].substr(own == std::string::npos ? 0 : own));
    }
    // The common "Session" parameter counts this session.
    const std::vector<test::JavaCallRecord> calls = java.Calls("Analytics_LogEvent");
    // Stops the test before calls[2] is read from a shorter list.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].args[1].find("Session\t1\t"), 0u);
    EXPECT_EQ(calls[2].args[1].find("Session\t2\t"), 0u);
    EXPECT_EQ(events, (std::vector<std::string>{"SessionStart: TimeFromLastSession\t0\t",
                                                "FirstSessionStart: TimeFromLastSession\t0\t",
                                                "SessionStart: TimeFromLastSession\t60\t"}));
}

TEST_F(SessionStartTest, LaterSessionsKeepFlagsAndSchedules) {
    UserData user = Fresh();
    user.flags = UserFlag::RoundPlayed | UserFlag::FirstSuspend;
    user.installTime = 100;
    user.lastSessionTime = 4000;
    user.sessionCount = 6;
    user.sessionRounds = 9;
    user.sessionMenuState = 2;
    user.nextAdTime = 777;
    user.selectedSkin = 4;
    user.focusSkin = 4;
    user.faceMaterial = 37;
    user.sessionMark = 9;
    user.adLevel = 1;
    user.audioFlags[0] = 0;  // the first switch off
    Store(user, 30.0);
    g_now = 5000;
    UserData s = Start();
    EXPECT_EQ(s.flags, UserFlag::RoundPlayed | UserFlag::FirstSuspend);
    EXPECT_EQ(s.nextAdTime, 777u);
    EXPECT_EQ(s.installTime, 100u);
    EXPECT_EQ(s.lastSessionTime, 5000u);
    EXPECT_EQ(s.sessionCount, 7);
    EXPECT_EQ(s.sessionRounds, 0);
    EXPECT_EQ(s.sessionMenuState, 0);
    EXPECT_EQ(s.focusSkin, 4);
    EXPECT_EQ(s.faceMaterial, 37);
    EXPECT_EQ(s.sessionMark, 9);
    // Unlike the schedules, this level is written anew at every start: the stored 1 becomes 10.
    EXPECT_EQ(s.adLevel, 10);
    // Only the switch that is off causes a post. The second half turns the other one off and
    // expects the other id.
    EXPECT_EQ(Posted(), (std::vector<uint32_t>{0x9F4ECA07u}));

    // This is still the record built above, not the one Start() returned, so the second run begins
    // from the same values.
    user.audioFlags[0] = 1;
    user.audioFlags[1] = 0;
    Store(user, 30.0);
    Start();
    EXPECT_EQ(Posted(), (std::vector<uint32_t>{0x8A13F4BFu}));
}

}  // namespace
