// The in-game screen over whole rounds on a board with the real tuning data:
// starting, waves on demand, pausing, giving up and the round's end.
#include "gameplay/game_ui.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/xml_parser.h"
#include "gameplay/game_over.h"
#include "gameplay/grid.h"
#include "gameplay/pause_menu.h"
#include "gameplay/revive.h"
#include "gameplay/challenge.h"
#include "gameplay/tutorial.h"
#include "gameplay/victory.h"
#include "effects/force_field.h"
#include "foundation/rng.h"
#include "platform/host/paths.h"
#include "shell/game_clock.h"
#include "shell/game_data.h"
#include "shell/analytics.h"
#include "shell/game_globals.h"
#include "shell/input_device.h"
#include "shell/score_monitor.h"
#include "tests/support/java_recorder.h"
#include "tests/support/temp_dir.h"
#include "tests/gameplay/hud_fixture.h"

namespace {

// 1/80 s. With the usual four steps a frame lasts 0.05 s, so 20 frames make one second of play.
const float kStep = 0.0125f;

// Stands in for the main menu: remembers where it was opened.
class MenuStandIn : public UIElement {
public:
    // Attaches itself to the parent as a real screen would; a null parent is remembered but not
    // used.
    void Open(UIElement* parent) override {
        openedOn = parent;
        if (parent) parent->AddChild(this);
    }
    void Render(Renderer&) override {}
    UIElement* openedOn = nullptr;
};

// Plays the in-game screen inside a small tree: the root holds the menu, and the menu holds the
// screen once it is opened. Stepping and touching the root therefore reaches the screen the way it
// does in the game.
class GameUITest : public ::testing::Test {
protected:
    void SetUp() override {
        host::SetDataDir(dir.Path());
        test::SetUpBoard();
        GameData::GetInstance()->InitSettings(test::ReadAssetXml("settings.xml"), test::ReadAssetXml("tuning.xml"));
        SaveState::GetInstance()->Reset();
        SaveState::GetInstance()->SetTimer(TIMER_PLAY, 0.0);
        // The pause flag is global. It is cleared here and again in TearDown, so a test that
        // pauses cannot freeze the next one.
        PauseGame(false);
        // Fixed keys for both generators make the waves the same on every run.
        g_rng.SetKey(11u);
        g_rngWave.SetKey(12u);
        root.AddChild(&menu);
    }
    void TearDown() override {
        PauseGame(false);
        // This global may point at the fixture's own mainMenu, which dies with the test.
        UI::pMenuElement = nullptr;
        // Members are destroyed in reverse order, mainMenu first, so it is taken out of the menu
        // while both still exist.
        menu.RemoveChild(&mainMenu);
    }

    // The first round of a mode shows the how-to panel; a later one does not.
    void PlayedBefore(int mode) {
        StatData s = SaveState::GetInstance()->GetStatData();
        // One round and a best of 40. Later tests count from these numbers: a score of 30 is no
        // new best, and 50 is one.
        s.rounds[mode] = 1;
        s.bestScore[mode] = 40;
        SaveState::GetInstance()->SetStatData(s);
    }
    // One drawn frame: its fixed steps, then the frame pass.
    void Frame(int steps = 4) {
        for (int i = 0; i < steps; ++i) root.SimulateAll(kStep);
        root.FrameAll();
    }
    // Checks before each frame and stops quietly at the limit, by default 3000 frames or 150 s. It
    // does not fail by itself, so callers assert the state they waited for.
    void RunUntil(bool (*done)(GameUI&), int frames = 3000) {
        for (int i = 0; i < frames && !done(screen); ++i) Frame();
    }
    // A touch going down at a world point, delivered as the root does.
    void Touch(float wx, float wy) {
        // Down and up arrive with no step between them, so the board sees a complete tap at once.
        test::Send(root, INPUT_DOWN, wx, wy);
        test::Send(root, INPUT_UP, wx, wy);
    }

    // As the shell writes a touch into the device in real play: the
    // state saved, slot 0 down at a world point with its pressure, then the
    // root turns the change into a message.
    void Press(float wx, float wy, float pressure) {
        // The root compares the saved state with the current one, so the old state has to be saved
        // before the new touch is written.
        touch.SaveState();
        // World coordinates have their origin at the screen's centre and device pixels at the top
        // left corner: the world point (100, 300) becomes pixel (484, 812).
        touch.current.pos[0] = touch.current.pos2[0] = int(wx + 384.0f);
        touch.current.pos[1] = touch.current.pos2[1] = int(wy + 512.0f);
        touch.current.force[0] = pressure;
        touch.current.state[0] = TouchDevice::STATE_DOWN;
        root.ProcessInput();
        // Saving again makes the press old news; otherwise the next ProcessInput would see the
        // same change once more.
        touch.SaveState();
    }
    void Release() {
        // Only the state changes; the finger lifts where it went down.
        touch.current.state[0] = TouchDevice::STATE_UP;
        root.ProcessInput();
        touch.SaveState();
    }

    test::TempDir dir;
    TouchDevice touch;  // before the root, which finds it at construction
    UIElement root, menu;
    GameUI screen;
    MenuStandIn mainMenu;
};

// Conditions for RunUntil, which takes plain functions and hands them the screen.
bool Playing(GameUI& s) { return s.GetGrid().GetStage() == STAGE_PLAYING; }
bool RoundOver(GameUI& s) { return s.GetScreenState() == GameUI::SCREEN_ROUND_OVER; }

TEST_F(GameUITest, FirstRoundShowsHowToPlayAndTheRoundWaitsBehindIt) {
    test::SetMode(MODE_ARCADE);
    screen.Open(&menu);
    Frame();
    EXPECT_TRUE(screen.HasElement(&screen.GetHowTo()));
    EXPECT_EQ(root.GetInputFocus(), &screen.GetHowTo());
    // Ten seconds pass behind the panel, far longer than a wave needs to start, and neither the
    // play time nor the ad timer may move.
    for (int i = 0; i < 200; ++i) Frame();
    EXPECT_EQ(screen.GetScreenState(), GameUI::SCREEN_STARTING);
    EXPECT_EQ(screen.GetGrid().GetStage(), STAGE_OPEN) << "no wave behind the panel";
    EXPECT_FLOAT_EQ(screen.GetPlayTime(), 0.0f);
    EXPECT_EQ(SaveState::GetInstance()->GetTime(TIMER_PLAY), 0.0);

    // The press is a flag on the button; the move message that follows makes the panel look at it.
    screen.GetHowTo().GetOkButton().SetButtonPressed(BUTTON_PLAY);
    test::Send(root, INPUT_MOVE, 0.0f, 0.0f);
    RunUntil(Playing, 200);
    EXPECT_EQ(screen.GetScreenState(), GameUI::SCREEN_PLAYING);
    EXPECT_EQ(screen.GetGrid().GetWave(), 0);
    EXPECT_EQ(screen.GetStartWave(), 1) << "waves run in order";
}

// With an earlier round on record there is no panel to dismiss, so the first wave comes without
// any input.
TEST_F(GameUITest, ARoundPlayedBeforeStartsItsFirstWaveAtOnce) {
    PlayedBefore(MODE_ENDLESS);
    test::SetMode(MODE_ENDLESS);
    screen.Open(&menu);
    RunUntil(Playing, 100);
    EXPECT_FALSE(screen.HasElement(&screen.GetHowTo()));
    EXPECT_EQ(screen.GetGrid().GetStage(), STAGE_PLAYING);
    const RoundData r = SaveState::GetInstance()->GetRoundData();
    EXPECT_EQ(r.multiplier, 1);
    // The best score is copied from the mode's statistics into the round's data when the round
    // starts.
    EXPECT_EQ(r.bestScore, 40);
    EXPECT_EQ(SaveState::GetInstance()->GetUserData().roundMark, 4);
}

TEST_F(GameUITest, TopStripPausesAndTheBoardStandsStill) {
    PlayedBefore(MODE_ARCADE);
    test::SetMode(MODE_ARCADE);
    screen.Open(&menu);
    RunUntil(Playing, 100);
    for (int i = 0; i < 60; ++i) Frame();  // the wave's bricks are on the board
    // A y of -500 is 12 pixels below the top edge, inside the strip that opens the pause menu.
    Touch(0.0f, -500.0f);
    Frame();
    EXPECT_TRUE(screen.HasElement(&screen.GetPauseMenu()));
    EXPECT_FALSE(IsGamePaused()) << "the menu holds the round instead";
    // The clocks are read after the menu is up and must show the same values 3 s later.
    const float clock = screen.GetGrid().GetStageClock();
    const float played = screen.GetPlayTime();
    for (int i = 0; i < 60; ++i) Frame();
    Touch(100.0f, 300.0f);  // on nothing: would be a strike in play
    Frame();
    EXPECT_EQ(screen.GetGrid().GetStrikes(), 0) << "taps while paused do nothing";
    EXPECT_FLOAT_EQ(screen.GetGrid().GetStageClock(), clock);
    EXPECT_FLOAT_EQ(screen.GetPlayTime(), played);
    // Go on: the round runs again.
    screen.GetPauseMenu().GetPlayButton().SetButtonPressed(BUTTON_PLAY);
    test::Send(root, INPUT_MOVE, 0.0f, 0.0f);
    Frame();
    EXPECT_FALSE(screen.HasElement(&screen.GetPauseMenu()));
    // The frame above closes the menu. The clock is compared after one more frame, when the board
    // has run again.
    Frame();
    EXPECT_GT(screen.GetGrid().GetStageClock(), clock);
    // The same point as in the paused tap, so the strike shows that the menu, not the position,
    // made the first tap harmless.
    Touch(100.0f, 300.0f);
    EXPECT_EQ(screen.GetGrid().GetStrikes(), 1) << "the same tap counts in play";
}

TEST_F(GameUITest, GivingUpLeavesTheStatisticsAsTheyWereAndShowsNoGameOver) {
    PlayedBefore(MODE_ARCADE);
    test::SetMode(MODE_ARCADE);
    UI::pMenuElement = &mainMenu;
    // A copy taken before the round opens, to compare with the statistics after giving up.
    const StatData before = SaveState::GetInstance()->GetStatData();
    screen.Open(&menu);
    RunUntil(Playing, 100);
    // Five seconds of real play, so there is a running round to give up.
    for (int i = 0; i < 100; ++i) Frame();
    Touch(0.0f, -500.0f);
    Frame();
    screen.GetPauseMenu().GetHomeButton().SetButtonPressed(BUTTON_HOME);
    test::Send(root, INPUT_MOVE, 0.0f, 0.0f);
    Frame();
    EXPECT_TRUE(screen.IsDone());
    EXPECT_FALSE(menu.HasElement(&screen));
    EXPECT_FALSE(screen.HasElement(&screen.GetGameOver()));
    EXPECT_EQ(mainMenu.openedOn, &menu) << "the main menu takes the round's place";
    const StatData after = SaveState::GetInstance()->GetStatData();
    EXPECT_EQ(after.rounds[0], before.rounds[0]);
    EXPECT_EQ(after.bestScore[0], before.bestScore[0]);
    EXPECT_EQ(SaveState::GetInstance()->GetRoundData().score, 0);
}

// A bonus stage takes the render focus, so only it is drawn. Leaving the round from inside it has
// to release that focus, or the main menu would be open but not visible.
TEST_F(GameUITest, GivingUpDuringABonusStageGivesTheScreenBackToTheMenu) {
    PlayedBefore(MODE_ARCADE);
    test::SetMode(MODE_ARCADE);
    UI::pMenuElement = &mainMenu;
    screen.Open(&menu);
    RunUntil(Playing, 100);
    RoundData r = SaveState::GetInstance()->GetRoundData();
    r.waveCount = 3;
    SaveState::GetInstance()->SetRoundData(r);
    Grid& grid = screen.GetGrid();
    grid.StartChallenge(2);
    // Waits up to 30 s for the stage to take over the drawing; the assertion below fails if it
    // never does.
    for (int i = 0; i < 600 && root.GetRenderFocus() != &grid.challenge; ++i) Frame();
    ASSERT_EQ(root.GetRenderFocus(), &grid.challenge);
    // Back from the background: the director has paused the game.
    PauseGame(true);
    // A frame that finds the game paused opens the pause menu, with no touch on the top strip.
    Frame();
    ASSERT_TRUE(screen.HasElement(&screen.GetPauseMenu()));
    screen.GetPauseMenu().GetHomeButton().SetButtonPressed(BUTTON_HOME);
    test::Send(root, INPUT_MOVE, 0.0f, 0.0f);
    Frame();
    EXPECT_TRUE(screen.IsDone());
    EXPECT_EQ(mainMenu.openedOn, &menu);
    EXPECT_EQ(root.GetRenderFocus(), nullptr) << "the whole tree draws again, the menu with it";
}

// The gravestone memory is the Arcade board's: a lost Arcade round writes it,
// a won one clears it, and rounds of the other modes (which count no waves)
// leave it as it was instead of marking Arcade's first wave.
TEST_F(GameUITest, OnlyArcadeRoundsWriteTheGravestoneMemory) {
    struct Played {
        int mode;
        int death;
        int waveBricks;  // bricks smashed in the wave the round ended in
    };
    struct Case {
        std::vector<Played> rounds;
        int graves;  // gravestones in the next Arcade round's first wave
    };
    // The first two rows show that the other modes write nothing. The fourth shows that an Endless
    // loss leaves an Arcade mark in place, the last that an Arcade win removes it.
    const Case cases[] = {
        {{{MODE_ENDLESS, DEATH_BRICK, 2}}, 0},
        {{{MODE_TIMED, DEATH_TIME, 2}}, 0},
        {{{MODE_ARCADE, DEATH_BRICK, 2}}, 1},
        {{{MODE_ARCADE, DEATH_BRICK, 2}, {MODE_ENDLESS, DEATH_BOMB, 5}}, 1},
        {{{MODE_ARCADE, DEATH_BRICK, 2}, {MODE_ARCADE, DEATH_VICTORY, 0}}, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n++);
        // Each row begins with an empty save, so no gravestone is carried over from the row
        // before.
        SaveState::GetInstance()->Reset();
        for (const Played& p : c.rounds) {
            PlayedBefore(p.mode);
            test::SetMode(p.mode);
            screen.Open(&menu);
            RunUntil(Playing, 200);
            ASSERT_EQ(screen.GetScreenState(), GameUI::SCREEN_PLAYING);
            RoundData r = SaveState::GetInstance()->GetRoundData();
            r.deathType = p.death;
            // No wave completed puts the end of the round in the first wave, which is the wave
            // searched for gravestones below.
            r.waveCount = 0;
            r.waveBricks = p.waveBricks;
            SaveState::GetInstance()->SetRoundData(r);
            // Forcing the last stage skips the death sequence; the next frame records the round
            // from the data written above.
            screen.GetGrid().stage = STAGE_FINISHED;
            Frame();
            ASSERT_EQ(screen.GetScreenState(), GameUI::SCREEN_ROUND_OVER);
            // The screen is taken out of the menu so that the same object can be opened again for
            // the next round.
            menu.RemoveChild(&screen);
        }
        PlayedBefore(MODE_ARCADE);
        test::SetMode(MODE_ARCADE);
        screen.Open(&menu);
        RunUntil(Playing, 200);
        ASSERT_EQ(screen.GetGrid().GetWave(), 0);
        int graves = 0;
        const Grid& grid = screen.GetGrid();
        // Only live slots count: the array can also hold bricks that are no longer in play.
        for (int i = 0; i < grid.bricks.Count(); ++i)
            graves += grid.bricks[i].IsLive() && grid.bricks[i].type == BRICK_GRAVE;
        EXPECT_EQ(graves, c.graves);
        menu.RemoveChild(&screen);
    }
}

TEST_F(GameUITest, TimedRoundsCountPlayTimeFasterForTheAdSchedule) {
    PlayedBefore(MODE_TIMED);
    test::SetMode(MODE_TIMED);
    screen.Open(&menu);
    RunUntil(Playing, 100);
    // Both values are read once play has begun, so the start of the round does not enter the
    // comparison.
    const double start = SaveState::GetInstance()->GetTime(TIMER_PLAY);
    const float played = screen.GetPlayTime();
    for (int i = 0; i < 20; ++i) Frame();  // 1 s
    const double counted = SaveState::GetInstance()->GetTime(TIMER_PLAY) - start;
    EXPECT_NEAR(screen.GetPlayTime() - played, 1.0f, 1e-3f);
    // The ad timer runs 1.4 times as fast in this mode: one second of play adds 1.4 s to it, while
    // the play time itself adds 1.
    EXPECT_NEAR(counted, 1.4, 1e-3);
}

TEST_F(GameUITest, ALostRoundIsRecordedThenTheGameOverBoxOpens) {
    PlayedBefore(MODE_ENDLESS);
    test::SetMode(MODE_ENDLESS);
    screen.Open(&menu);
    RunUntil(RoundOver);  // nobody taps: a brick crosses the line
    ASSERT_EQ(screen.GetScreenState(), GameUI::SCREEN_ROUND_OVER);
    const StatData s = SaveState::GetInstance()->GetStatData();
    // PlayedBefore set one round, so this one makes two.
    EXPECT_EQ(s.rounds[MODE_ENDLESS], 2);
    EXPECT_EQ(s.deaths[DEATH_BRICK], 1);
    // The last score is overwritten even by 0, while the best of 40 stays.
    EXPECT_EQ(s.lastScore[MODE_ENDLESS], 0);
    EXPECT_EQ(s.bestScore[MODE_ENDLESS], 40);
    const UserData u = SaveState::GetInstance()->GetUserData();
    EXPECT_EQ(u.sessionRounds, 1);
    EXPECT_TRUE(u.flags & UserFlag::RoundPlayed);
    EXPECT_GT(SaveState::GetInstance()->GetRoundData().roundTime, 0.0f);
    // The result is already on disk before the game-over box opens.
    EXPECT_TRUE(dir.Exists("user.save"));
    // The box does not open in the frame that ends the round, so half a second is allowed for it.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_TRUE(screen.HasElement(&screen.GetGameOver()));
    EXPECT_FALSE(screen.HasElement(&screen.GetVictory()));
}

TEST_F(GameUITest, AfterAVictoryTheVictoryScreenComesFirstThenTheGameOverBox) {
    PlayedBefore(MODE_ARCADE);
    test::SetMode(MODE_ARCADE);
    screen.Open(&menu);
    RunUntil(Playing, 100);
    // The board's last stage after the tenth wave.
    RoundData r = SaveState::GetInstance()->GetRoundData();
    r.deathType = DEATH_VICTORY;
    r.waveCount = 10;
    r.score = 900;
    SaveState::GetInstance()->SetRoundData(r);
    // Jumps to the end of the board's stages without playing ten waves; the round data above says
    // how it ended.
    screen.GetGrid().stage = STAGE_FINISHED;
    Frame();
    ASSERT_EQ(screen.GetScreenState(), GameUI::SCREEN_ROUND_OVER);
    EXPECT_TRUE(screen.HasElement(&screen.GetVictory()));
    // Two seconds, four times what the lost round above allows for the box to appear.
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_FALSE(screen.HasElement(&screen.GetGameOver())) << "not while the victory screen is up";
    const StatData s = SaveState::GetInstance()->GetStatData();
    EXPECT_EQ(s.deaths[DEATH_VICTORY], 1);
    EXPECT_EQ(s.bestScore[MODE_ARCADE], 900);
    EXPECT_EQ(s.bestWave, 10);
    EXPECT_EQ(s.lastDeathWave, 0) << "no gravestone after a win";
    // The victory screen closes: the box follows.
    screen.RemoveChild(&screen.GetVictory());
    // The victory screen is removed by hand, so the focus is cleared by hand as well.
    root.SetInputFocus(nullptr);
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_TRUE(screen.HasElement(&screen.GetGameOver()));
    EXPECT_EQ(screen.GetGameOver().GetDeathType(), DEATH_VICTORY);
}

// The hit field under a finger is the touch's own pressure, clamped to 0..1:
// the hit flash reads it, so a press above 0.5 is a strong hit.
TEST_F(GameUITest, ATapPushesTheDebrisWithItsPressureAndReachesTheBoard) {
    PlayedBefore(MODE_ENDLESS);
    test::SetMode(MODE_ENDLESS);
    screen.Open(&menu);
    RunUntil(Playing, 100);
    for (int i = 0; i < 40; ++i) Frame();  // past the banner: taps now count
    // The last row presses harder than the range allows, 1.7, and must come out as 1.
    struct Case {
        float pressure, field;
    } cases[] = {{0.3f, 0.3f}, {1.0f, 1.0f}, {1.7f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pressure);
        Press(100.0f, 300.0f, c.pressure);
        EXPECT_FLOAT_EQ(gForceField[0].pos.x, 100.0f);
        EXPECT_FLOAT_EQ(gForceField[0].pos.y, 300.0f);
        // The force is read at the very point pressed, where it equals the clamped pressure.
        EXPECT_FLOAT_EQ(GetForcePower(0, Vector3(100.0f, 300.0f, 0.0f)), c.field);
        Release();
        // Lifting the finger ends the force at once, with no step in between.
        EXPECT_EQ(GetForcePower(0, Vector3(100.0f, 300.0f, 0.0f)), 0.0f) << "the finger has gone";
    }
    // A tap on nothing is a strike: Endless allows one.
    for (int i = 0; i < 4; ++i) Frame();
    // The strikes end the round with their own type of death, different from a brick crossing the
    // line or a bomb.
    EXPECT_EQ(SaveState::GetInstance()->GetRoundData().deathType, DEATH_DOJO);
    // Compared with at least, because the stage may have moved on from the death by now.
    EXPECT_GE(screen.GetGrid().GetStage(), STAGE_DEAD);
}

TEST_F(GameUITest, TheBonusStageRunsInsideTheRoundAndTheNextWaveFollows) {
    PlayedBefore(MODE_ARCADE);
    test::SetMode(MODE_ARCADE);
    screen.Open(&menu);
    RunUntil(Playing, 100);
    RoundData r = SaveState::GetInstance()->GetRoundData();
    r.waveCount = 3;
    SaveState::GetInstance()->SetRoundData(r);
    Grid& grid = screen.GetGrid();
    grid.StartChallenge(2);
    // The bonus stage comes and goes inside the loop, so its play state and its focus are noted
    // while they last; afterwards the stage is closed again.
    bool played = false, focused = false;
    for (int i = 0; i < 600 && grid.GetStage() != STAGE_PLAYING; ++i) {
        Frame();
        played = played || grid.challenge.GetState() == Challenge::STATE_PLAY;
        focused = focused || root.GetRenderFocus() == &grid.challenge;
    }
    EXPECT_TRUE(played);
    EXPECT_TRUE(focused) << "the stage draws over the board while it runs";
    EXPECT_EQ(grid.GetStage(), STAGE_PLAYING) << "the in-game screen starts the next wave";
    EXPECT_EQ(grid.challenge.GetState(), Challenge::STATE_CLOSED);
    // The focus is given back, so the board and everything else is drawn again for the next wave.
    EXPECT_EQ(root.GetRenderFocus(), nullptr);
}

TEST_F(GameUITest, AContinueWithAHeartRestartsTheWave) {
    PlayedBefore(MODE_ARCADE);
    test::SetMode(MODE_ARCADE);
    screen.Open(&menu);
    RunUntil(Playing, 100);
    RoundData r = SaveState::GetInstance()->GetRoundData();
    // One heart is just enough for the offer; the test checks further down that it has been spent.
    r.hearts = 1;
    r.deathType = DEATH_BRICK;
    SaveState::GetInstance()->SetRoundData(r);
    Grid& grid = screen.GetGrid();
    grid.StartContinue();
    // The offer takes the input focus, so touches go to it and not to the board below.
    EXPECT_EQ(root.GetInputFocus(), &grid.revive);
    // The button is pressed only after 1.5 s, once the offer has reached the state in which it can
    // be answered.
    for (int i = 0; i < 30; ++i) Frame();  // the heart flies in
    ASSERT_EQ(grid.revive.GetState(), Revive::STATE_OFFER);
    grid.revive.GetHeartButton().SetButtonPressed(BUTTON_ANY);
    test::Send(root, INPUT_MOVE, 0.0f, 0.0f);
    for (int i = 0; i < 400 && grid.GetStage() != STAGE_PLAYING; ++i) Frame();
    EXPECT_TRUE(grid.revive.IsAccepted());
    EXPECT_EQ(grid.GetStage(), STAGE_PLAYING);
    // Still the first wave: a continue plays the wave again and does not move on to the next.
    EXPECT_EQ(grid.GetWave(), 0);
    EXPECT_EQ(SaveState::GetInstance()->GetRoundData().hearts, 0);
    EXPECT_EQ(SaveState::GetInstance()->GetRoundData().continues, 1);
    EXPECT_EQ(screen.GetScreenState(), GameUI::SCREEN_PLAYING);
}

}  // namespace

namespace {

// The round's end as the analytics and the leaderboard see it.
class RoundEndTest : public GameUITest {
protected:
    void SetUp() override {
        GameUITest::SetUp();
        // Recording starts after the base set-up and catches calls that take two strings, the
        // event's name and its parameters.
        java.Record("Analytics_LogEvent", "(Ljava/lang/String;Ljava/lang/String;)V");
    }
    std::vector<test::JavaCallRecord> Events() { return java.Calls("Analytics_LogEvent"); }
    test::JavaRecorder java;
};

TEST_F(RoundEndTest, LogsTheRoundAndSubmitsOnlyANewBest) {
    struct Case {
        int mode;
        bool first;  // no round of the mode played before
        int death;
        int score;
        std::vector<std::string> events;
        bool submitted;
    };
    // The submitted column follows the best score: 30 stays under the earlier 40, and 500 beats
    // it. A first round has nothing to beat but still needs more than 0, so the last row submits
    // nothing.
    const Case cases[] = {
        {MODE_ARCADE, true, DEATH_BRICK, 120, {"RoundComplete", "FirstRoundComplete_Arcade"}, true},
        {MODE_TIMED, false, DEATH_TIME, 30, {"RoundComplete", "SpeedModeComplete"}, false},
        {MODE_TIMED, true, DEATH_TIME, 50, {"RoundComplete", "SpeedModeComplete", "FirstRoundComplete_Speed"}, true},
        {MODE_ENDLESS, false, DEATH_BOMB, 500, {"RoundComplete"}, true},
        {MODE_ENDLESS, true, DEATH_DOJO, 0, {"RoundComplete", "FirstRoundComplete_Endless"}, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        SaveState::GetInstance()->Reset();
        if (!c.first) PlayedBefore(c.mode);
        test::SetMode(c.mode);
        char id[32];
        // The score monitor is shared by all rows, so each gets its own board name; a board left
        // by an earlier row could otherwise pass for a new one.
        std::snprintf(id, sizeof id, "board_%d", n++);
        SetLeaderboardId(c.mode, id);
        screen.Open(&menu);
        Frame();
        // In a first round the how-to panel holds back the wave until it is dismissed.
        if (c.first) {
            screen.GetHowTo().GetOkButton().SetButtonPressed(BUTTON_PLAY);
            test::Send(root, INPUT_MOVE, 0.0f, 0.0f);
        }
        RunUntil(Playing, 200);
        ASSERT_EQ(screen.GetScreenState(), GameUI::SCREEN_PLAYING);
        RoundData r = SaveState::GetInstance()->GetRoundData();
        r.deathType = c.death;
        r.score = c.score;
        r.waveCount = 2;
        SaveState::GetInstance()->SetRoundData(r);
        // Drops what was logged while the round started, so the list below holds the events of its
        // end alone.
        java.Clear();
        screen.GetGrid().stage = STAGE_FINISHED;
        Frame();
        ASSERT_EQ(screen.GetScreenState(), GameUI::SCREEN_ROUND_OVER);

        std::vector<std::string> names;
        for (const test::JavaCallRecord& e : Events()) {
            names.push_back(e.args[0]);
            // Names and values are separated by tabs, and every event at the round's end has to
            // carry the type of death.
            EXPECT_NE(e.args[1].find(std::string("Death\t") + Analytics::GetDeathTypeText(c.death)), std::string::npos)
                << e.args[1];
        }
        EXPECT_EQ(names, c.events);
        ScoreMonitor::LB board;
        // GetBoard reports whether the monitor knows the board, which here tells whether a score
        // was submitted.
        EXPECT_EQ(g_scoreMonitor.GetBoard(CString<char>(id), board), c.submitted);
        if (c.submitted) {
            EXPECT_EQ(board.best, c.score);
        }
        menu.RemoveChild(&screen);
    }
}

}  // namespace
