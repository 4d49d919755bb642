// The bonus stage: what it throws after which wave, its timeline, and how
// taps on bricks and bombs decide a perfect or a failed stage.
#include "gameplay/challenge.h"

#include <gtest/gtest.h>

#include "foundation/rng.h"
#include "foundation/xml_parser.h"
#include "gameplay/round_hud.h"
#include "shell/game_data.h"
#include "tests/gameplay/hud_fixture.h"

namespace {

// The time limits below are counted in steps of this length, 80 to the second.
const float kStep = 0.0125f;

// Puts the bonus stage on a board under a root element and steps it from the root. The round and
// user records live in the global SaveState, which the stage reads and updates, so each test
// starts by replacing both.
class ChallengeTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::SetUpBoard();
        test::SetCollisionRect(60.0f, 40.0f);
        gBombSkin.material = MATERIAL_BOMB;
        GetSkin().material = MATERIAL_BRICK;
        // A fixed key makes the throws the same on each run, which the tests that search for a
        // flying brick or bomb rely on.
        g_rng.SetKey(7u);
        UserData u;
        ResetRecord(u);
        SaveState::GetInstance()->SetUserData(u);
        SetWaves(3, 2);
        root.AddChild(&board);
        stage.Initialize(nullptr, &score);
    }
    // Replaces the whole round, not just the two values. The score of 500 is the base against
    // which the tests see whether a bonus was added.
    void SetWaves(int waves, int multiplier) {
        RoundData r = test::FreshRound();
        r.waveCount = waves;
        r.multiplier = multiplier;
        r.score = 500;
        SaveState::GetInstance()->SetRoundData(r);
    }
    // Start sets up the objects and a 0.75 s wait before the flash; Open then puts the stage on
    // the board, from where stepping the root reaches it.
    void Begin() {
        stage.Start(Challenge::STATE_FLASH, 0.75f);
        stage.Open(&board);
    }
    void Step() { root.SimulateAll(kStep); }
    void RunUntilPlay() {
        // The limit of 1000 steps is 12.5 s, far more than the roughly 2.85 s of delay, flash and
        // title, so a stuck stage fails instead of hanging.
        for (int i = 0; i < 1000 && stage.GetState() != Challenge::STATE_PLAY; ++i) Step();
        // An ASSERT in a helper returns from the helper only; the calling test carries on after
        // it.
        ASSERT_EQ(stage.GetState(), Challenge::STATE_PLAY);
    }
    int Count(bool bricks) {
        int n = 0;
        for (int i = 0; i < stage.GetObjectCount(); ++i) {
            Challenge::Object& o = stage.GetObject(i);
            // Objects count as IN_AIR from Start on, even before their throw. What tells a waiting
            // object from a flying one is its time, which is 0 or less until it is thrown.
            if (o.state == Challenge::Object::IN_AIR && o.IsBrick() == bricks) ++n;
        }
        return n;
    }
    // Taps every thrown brick on screen; false once the stage left play.
    void TapBricksUntilDone(bool alsoOneBomb) {
        // Starts out true when no bomb is wanted, so that bombs are then skipped throughout.
        bool bombDone = !alsoOneBomb;
        for (int i = 0; i < 2000 && stage.GetState() == Challenge::STATE_PLAY; ++i) {
            for (int k = 0; k < stage.GetObjectCount(); ++k) {
                Challenge::Object& o = stage.GetObject(k);
                // Passes over objects that are gone, not yet thrown, or still near the bottom edge
                // at 512.
                if (o.state != Challenge::Object::IN_AIR || o.time <= 0.0f || o.pos.y > 400.0f) continue;
                if (o.IsBrick() || !bombDone) {
                    if (!o.IsBrick()) bombDone = true;
                    stage.Tap(Vector3(o.pos.x, o.pos.y, 0.0f));
                }
            }
            Step();
        }
    }

    // The stage keeps a pointer to the score element, which is declared first and therefore
    // outlives it.
    UIElement root, board;
    ScoreUI score;
    Challenge stage;
};

TEST_F(ChallengeTest, ThrowsMoreBricksAndBombsInLaterStages) {
    // Three more waves add one brick and two bombs: waves / 3 + 1 bricks, and twice as many bombs.
    // For 6 waves that is 3 and 6.
    struct Case {
        int waves, bricks, bombs;
    } cases[] = {{3, 2, 4}, {6, 3, 6}, {9, 4, 8}};
    for (const Case& c : cases) {
        SetWaves(c.waves, 1);
        // Starting again without closing must rebuild the objects, or the counts of the case
        // before would be left over.
        stage.Start(Challenge::STATE_FLASH, 0.0f);
        EXPECT_EQ(Count(true), c.bricks) << c.waves;
        EXPECT_EQ(Count(false), c.bombs) << c.waves;
        // Every object starts below the screen, each in its own throw slot.
        for (int i = 0; i < stage.GetStageObjectCount(); ++i) {
            EXPECT_FLOAT_EQ(stage.GetObject(i).pos.y, 512.0f + gBrickH);
            // y points down, so a negative speed sends the object up into the screen.
            EXPECT_LT(stage.GetObject(i).vel.y, 0.0f);
        }
    }
}

TEST_F(ChallengeTest, FlashTitleThenPlayOnTheTimeline) {
    Begin();
    EXPECT_EQ(stage.GetState(), Challenge::STATE_FLASH);
    // This makes 60 steps and ends right at the 0.75 s delay, before the flash has gained any
    // opacity.
    for (float t = 0; t < 0.74f; t += kStep) Step();
    EXPECT_FLOAT_EQ(stage.GetFlash().GetOpacity(), 0.0f) << "still waiting out the delay";
    EXPECT_EQ(stage.GetBackground().GetShader(), 0);
    // 14 more steps reach 0.925 s, inside the flash that runs from 0.75 s to 1.05 s. The
    // background changes while the flash covers it.
    for (float t = 0; t < 0.17f; t += kStep) Step();
    EXPECT_EQ(stage.GetBackground().GetShader(), 3) << "the dojo shows from the flash's peak";
    EXPECT_EQ(root.GetRenderFocus(), &stage);
    // 1.05 s from the start the title shows, for 1.8 s.
    float title = 0.0f;
    while (stage.GetState() == Challenge::STATE_FLASH) Step();
    EXPECT_EQ(stage.GetState(), Challenge::STATE_TITLE);
    while (stage.GetState() == Challenge::STATE_TITLE) {
        Step();
        title += kStep;
    }
    // The title can begin and end partway through a step, hence a tolerance of two steps.
    EXPECT_NEAR(title, 1.8f, 2 * kStep);
    EXPECT_EQ(stage.GetState(), Challenge::STATE_PLAY);
    // Nothing was thrown before play began.
    for (int i = 0; i < stage.GetStageObjectCount(); ++i) EXPECT_LE(stage.GetObject(i).time, kStep);
}

TEST_F(ChallengeTest, TappingEveryBrickAndNoBombIsPerfect) {
    XMLParser settings(CString<wchar_t>(
        L"<Settings><Missions><Mission type=\"bonus\" value=\"3\"/></Missions>"
        L"<Bricks><Brick name=\"Brick\" model=\"mdl_brick\" anim=\"skin_brick\" index=\"0\"/></Bricks></Settings>"));
    GameData::GetInstance()->InitSettings(settings, XMLParser());
    // Makes sure that entry 1 is the bonus mission before the save is pointed at it.
    ASSERT_EQ(GameData::GetInstance()->GetMission(1).type, MISSION_BONUS);
    UserData u = SaveState::GetInstance()->GetUserData();
    u.missionIndex = 1;
    // One below the result checked later: a perfect stage takes it from 1 to 2, still short of the
    // mission's 3.
    u.missionProgress = 1;
    SaveState::GetInstance()->SetUserData(u);
    Begin();
    RunUntilPlay();
    // Tap returns how many objects it hit. A tap on empty space gives 0 and does not spoil the
    // perfect stage.
    EXPECT_EQ(stage.Tap(Vector3(300.0f, -400.0f, 0.0f)), 0) << "nothing there";
    TapBricksUntilDone(false);
    EXPECT_EQ(stage.GetState(), Challenge::STATE_PERFECT);
    EXPECT_FALSE(stage.IsBombHit());
    // The bonus is 100 times the round's multiplier, which the setup made 2.
    EXPECT_EQ(SaveState::GetInstance()->GetRoundData().score, 500 + 2 * 100);
    EXPECT_EQ(SaveState::GetInstance()->GetUserData().missionProgress, 2);
    // The banner shows for 3 s, then the stage flashes away and closes.
    for (float t = 0; t < 3.2f; t += kStep) Step();
    EXPECT_EQ(stage.GetState(), Challenge::STATE_CLOSING);
    for (float t = 0; t < 0.4f; t += kStep) Step();
    EXPECT_EQ(stage.GetState(), Challenge::STATE_CLOSED);
    EXPECT_FALSE(board.HasElement(&stage));
    EXPECT_EQ(root.GetRenderFocus(), nullptr);
}

TEST_F(ChallengeTest, ABombCallsOffWhatIsNotThrownAndFailsTheStage) {
    Begin();
    RunUntilPlay();
    // Let a few go up, then hit the first bomb in the air.
    for (float t = 0; t < 0.6f; t += kStep) Step();
    int bomb = -1;
    for (int i = 0; i < stage.GetStageObjectCount() && bomb < 0; ++i) {
        Challenge::Object& o = stage.GetObject(i);
        if (!o.IsBrick() && o.time > 0.0f && o.state == Challenge::Object::IN_AIR && o.pos.y < 480.0f) bomb = i;
    }
    // Stops here if no bomb was found, since -1 must not be used as an index.
    ASSERT_GE(bomb, 0);
    // Counted before the tap, because the tap itself changes the states of the waiting objects.
    int thrown = 0, waiting = 0;
    for (int i = 0; i < stage.GetStageObjectCount(); ++i) {
        Challenge::Object& o = stage.GetObject(i);
        if (i == bomb) continue;
        if (o.time > 0.0f) ++thrown;
        else ++waiting;
    }
    Challenge::Object& b = stage.GetObject(bomb);
    EXPECT_EQ(stage.Tap(Vector3(b.pos.x, b.pos.y, 0.0f)), 1);
    EXPECT_TRUE(stage.IsBombHit());
    int flying = 0, cancelled = 0;
    for (int i = 0; i < stage.GetStageObjectCount(); ++i) {
        Challenge::Object& o = stage.GetObject(i);
        if (i == bomb) continue;
        if (o.state == Challenge::Object::IN_AIR) ++flying;
        // Objects never thrown are marked TAPPED too, so the stage does not wait for them; time
        // still at 0 or less tells them from ones the player hit.
        if (o.time <= 0.0f && o.state == Challenge::Object::TAPPED) ++cancelled;
    }
    EXPECT_EQ(cancelled, waiting);
    EXPECT_LE(flying, thrown);
    // No more taps count after a bomb.
    EXPECT_EQ(stage.Tap(Vector3(b.pos.x, b.pos.y, 0.0f)), 0);
    // The stage does not fail at the moment of the hit: play goes on until the objects already
    // flying are done.
    for (int i = 0; i < 2000 && stage.GetState() == Challenge::STATE_PLAY; ++i) Step();
    EXPECT_EQ(stage.GetState(), Challenge::STATE_FAILED);
    EXPECT_EQ(SaveState::GetInstance()->GetRoundData().score, 500);
}

TEST_F(ChallengeTest, ABrickFallingOutIsMissed) {
    Begin();
    RunUntilPlay();
    // Nothing is tapped, so the bricks drop out and the stage fails without a bomb. The limit of
    // 3000 steps is 37.5 s.
    for (int i = 0; i < 3000 && stage.GetState() == Challenge::STATE_PLAY; ++i) Step();
    EXPECT_EQ(stage.GetState(), Challenge::STATE_FAILED);
    for (int i = 0; i < stage.GetObjectCount(); ++i)
        EXPECT_EQ(stage.GetObject(i).state, Challenge::Object::IDLE) << "nothing more is drawn of them";
}

TEST_F(ChallengeTest, ClosedByTheBoardWhileRunningLeavesTheRenderFocus) {
    Begin();
    // One second in is during the flash, when the stage already holds the render focus.
    for (float t = 0; t < 1.0f; t += kStep) Step();
    ASSERT_EQ(root.GetRenderFocus(), &stage);
    // Closing from outside must undo what the normal ending would: focus released, state closed
    // and the stage off the board.
    stage.Close();
    EXPECT_EQ(root.GetRenderFocus(), nullptr);
    EXPECT_EQ(stage.GetState(), Challenge::STATE_CLOSED);
    EXPECT_FALSE(board.HasElement(&stage));
}

TEST_F(ChallengeTest, TrailsFollowThrownObjectsAndEndWithThem) {
    Begin();
    RunUntilPlay();
    for (float t = 0; t < 0.5f; t += kStep) Step();
    EXPECT_GT(stage.GetTrails().CountActive(), 0);
    // A tapped object's trail stops at once.
    int brick = -1;
    for (int step = 0; step < 400 && brick < 0; ++step) {
        Step();
        for (int i = 0; i < stage.GetStageObjectCount() && brick < 0; ++i) {
            Challenge::Object& o = stage.GetObject(i);
            // More than 0.2 s of flight gives the brick time to have a trail for the tap to stop.
            if (o.IsBrick() && o.time > 0.2f && o.state == Challenge::Object::IN_AIR) brick = i;
        }
    }
    ASSERT_GE(brick, 0);
    Challenge::Object& b = stage.GetObject(brick);
    // Exactly 1, so no other object was hit by the same tap. No step follows before the check, so
    // the trail must be ended by the tap itself.
    ASSERT_EQ(stage.Tap(Vector3(b.pos.x, b.pos.y, 0.0f)), 1);
    for (int k = 0; k < stage.GetTrails().Count(); ++k)
        if (stage.GetTrails()[k].active) {
            // A trail's id is the index of the object it follows; slots that are not active are
            // left out.
            EXPECT_NE(stage.GetTrails()[k].GetId(), brick);
        }
}

}  // namespace
