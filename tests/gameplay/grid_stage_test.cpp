// The board's stage machine: wave completion, bonus stages, victory, lost
// bricks, the death sequence, the continue, and the Timed and Endless boards.
#include "tests/gameplay/grid_fixture.h"

namespace gridtest {
namespace {

// Adds the shortcuts that bring a board to a chosen stage: clearing a wave by taps and stepping
// until a stage is reached.
class GridStage : public GridFixture {
protected:
    // Holding the bricks on screen first is needed, because the loop ends only when each tap has
    // taken its brick off the live ones. Only normal bricks are tapped, so other types stay.
    void ClearWave() {
        HoldBricksAt(0.0f);
        for (Brick* b = FirstLive(BRICK_NORMAL); b; b = FirstLive(BRICK_NORMAL)) TapBrick(b);
    }
    // The stage is compared between steps, so one that begins and ends inside a single step goes
    // unseen; WaitForEnd uses a lower bound for that reason.
    bool WaitForStage(int stage, float most) {
        return StepUntil([this, stage] { return grid.GetStage() == stage; }, most);
    }
    // The round's end (21) passes on to 22 in the same step once no banner shows.
    bool WaitForEnd(float most) {
        return StepUntil([this] { return grid.GetStage() >= STAGE_ENDING; }, most);
    }
};

TEST_F(GridStage, AWaveWithoutStrikesIsFlawlessAndRaisesTheMultiplier) {
    Open(MODE_ARCADE);
    grid.StartWave(0);
    WaitForPlay();
    ClearWave();
    // The board notices that a wave is done when it steps, not in the tap that smashes the last
    // brick.
    Step(kStep);
    EXPECT_EQ(grid.GetStage(), STAGE_WAVE_COMPLETE);
    EXPECT_EQ(grid.multiplier, 2);
    EXPECT_EQ(Round().multiplier, 2);
    ASSERT_TRUE(WaitForStage(STAGE_WAVE_OVER, 10.0f));
    EXPECT_EQ(Round().waveCount, 1);

    // A wave with a strike only passes.
    grid.StartWave(1);
    WaitForPlay();
    HoldBricksAt(0.0f);
    // One miss is a strike but does not end the Arcade wave; it only costs the rise of the
    // multiplier, which stays at 2.
    TapNothing();
    ClearWave();
    Step(kStep);
    EXPECT_EQ(grid.GetStage(), STAGE_WAVE_COMPLETE);
    EXPECT_EQ(grid.multiplier, 2);
}

TEST_F(GridStage, WhatFollowsEachWave) {
    // Waves count from 0, so 2, 5 and 8 are the third, sixth and ninth, each followed by a bonus
    // stage. Wave 9 is the last, and its victory goes straight to the death stage.
    struct Case {
        int wave;
        int next;
    } cases[] = {{0, STAGE_WAVE_OVER}, {2, STAGE_BONUS_WAIT}, {5, STAGE_BONUS_WAIT}, {8, STAGE_BONUS_WAIT},
                 {7, STAGE_WAVE_OVER}, {9, STAGE_DEAD}};
    for (const Case& c : cases) {
        Open(MODE_ARCADE);
        grid.StartWave(c.wave);
        WaitForPlay();
        ClearWave();
        Step(kStep);
        ASSERT_EQ(grid.GetStage(), STAGE_WAVE_COMPLETE);
        ASSERT_TRUE(StepUntil([this] { return grid.GetStage() != STAGE_WAVE_COMPLETE; }, 10.0f));
        EXPECT_EQ(grid.GetStage(), c.next) << "wave " << c.wave;
        // The count follows the wave's index and not the waves played here: starting at wave 7 in
        // a fresh round gives 8.
        EXPECT_EQ(Round().waveCount, c.wave + 1);
        grid.Close();
    }
}

TEST_F(GridStage, TheBonusStageRunsAndTheBoardGoesOn) {
    Open(MODE_ARCADE);
    grid.StartWave(2);
    WaitForPlay();
    ClearWave();
    ASSERT_TRUE(WaitForStage(STAGE_BONUS_WAIT, 10.0f));
    ASSERT_TRUE(WaitForStage(STAGE_BONUS_RUN, 10.0f));
    // As a child of the board, the bonus stage is stepped along with the element tree.
    EXPECT_EQ(grid.challenge.GetParent(), &grid);
    // Nobody taps: the tossed bricks fall out and the stage fails.
    ASSERT_TRUE(WaitForStage(STAGE_BONUS_CLEAR, 10.0f));
    ASSERT_TRUE(WaitForStage(STAGE_WAVE_OVER, 30.0f));
    EXPECT_LE(grid.challenge.GetState(), Challenge::STATE_CLOSED);
    EXPECT_EQ(root.GetRenderFocus(), nullptr);
    // Failing the bonus stage costs no strike, and it does not count as a wave: the third wave
    // leaves the count at 3.
    EXPECT_EQ(grid.waveStrikes, 0);
    EXPECT_EQ(Round().waveCount, 3);
}

// From the bonus wave's last brick until the bonus stage takes its taps, no
// tap counts: not during the banner, not in the one step between the banner
// and the stage (which has no brick on the board), not in the stage's flash.
TEST_F(GridStage, TapsBetweenTheBonusWaveAndItsStageCostNothing) {
    Open(MODE_ARCADE);
    grid.StartWave(2);
    WaitForPlay();
    HoldBricksAt(0.0f);
    TapNothing();
    Step(0.6f);
    TapNothing();
    Step(0.6f);  // past the double-tap grace: a third miss would end the round
    ClearWave();
    // With two of three strikes used, any tap that wrongly counted would show at once.
    ASSERT_EQ(grid.strikes, 2);
    bool sawWait = false;
    for (int i = 0; i < 1000 && grid.challenge.GetState() != Challenge::STATE_PLAY; ++i) {
        Step(kStep);
        // Read before the tap, which could itself change the stage.
        const int stage = grid.GetStage();
        const int taken = TapNothing();
        if (stage == STAGE_BONUS_WAIT) {
            sawWait = true;
            EXPECT_EQ(taken, 0) << "the step before the stage";
        }
        ASSERT_EQ(grid.strikes, 2) << "stage " << stage;
    }
    // The waiting stage lasts a single step, so this makes sure that the loop really tapped during
    // it.
    EXPECT_TRUE(sawWait);
    EXPECT_EQ(grid.challenge.GetState(), Challenge::STATE_PLAY);
}

TEST_F(GridStage, VictoryEndsWithoutAContinueEvenWithHearts) {
    Open(MODE_ARCADE);
    grid.StartWave(9);
    WaitForPlay();
    RoundData round = Round();
    // Two hearts would buy a continue after a loss; a victory clears them and offers none.
    round.hearts = 2;
    Save()->SetRoundData(round);
    ClearWave();
    ASSERT_TRUE(WaitForStage(STAGE_DEAD, 10.0f));
    EXPECT_EQ(Round().deathType, DEATH_VICTORY);
    EXPECT_EQ(Round().hearts, 0);
    ASSERT_TRUE(WaitForStage(STAGE_FINISHED, 10.0f));
    EXPECT_EQ(grid.revive.GetState(), Revive::STATE_CLOSED);
    EXPECT_TRUE(Events("Death").empty());
}

TEST_F(GridStage, SpeedRisesOverTheWaveAndResetsAtTheNext) {
    Open(MODE_ARCADE);
    grid.StartWave(0);
    WaitForPlay();
    EXPECT_FLOAT_EQ(gSpeedFactor, 1.0f);
    HoldBricksAt(0.0f);
    TapBrick(FirstLive(BRICK_NORMAL));
    Step(kStep);
    EXPECT_FLOAT_EQ(gSpeedFactor, 1.25f);  // half the wave, endSpeed 1.5 x startSpeed
    TapBrick(FirstLive(BRICK_NORMAL));
    Step(kStep);
    // Both bricks gone is the whole wave, so the factor reaches 1 + 0.5 = 1.5. Starting the next
    // wave sets it back at once, without a step.
    EXPECT_FLOAT_EQ(gSpeedFactor, 1.5f);
    grid.StartWave(1);
    EXPECT_FLOAT_EQ(gSpeedFactor, 1.0f);
}

TEST_F(GridStage, BricksCrossingTheLine) {
    struct Case {
        BrickType type;
        int strikes;
        bool smashedAtTheLine;
    } cases[] = {{BRICK_NORMAL, 1, true}, {BRICK_HEART, 0, true}, {BRICK_GRAVE, 0, true}, {BRICK_BOMB, 0, false},
                 {BRICK_GOLD, 0, false}};
    for (const Case& c : cases) {
        // The heart pattern holds a single brick, so the wave's done count below speaks for that
        // brick alone.
        Open(MODE_ARCADE, Tuning(L"heart"));
        grid.StartWave(0);
        WaitForPlay();
        Brick* b = FirstLive(BRICK_NORMAL);
        ASSERT_NE(b, nullptr);
        b->type = c.type;
        // One unit short of the line, so the brick's own fall carries it across during the step
        // below.
        b->pos.y = grid.deathLine - 1.0f;
        b->offset = Vector3(0, 0, 0);
        int smashes = grid.smashes.CountActive();
        Step(0.1f);
        // Only a normal brick costs a strike when it gets past.
        EXPECT_EQ(grid.strikes, c.strikes) << "type " << c.type;
        EXPECT_EQ(grid.smashes.CountActive() > smashes, c.smashedAtTheLine) << "type " << c.type;
        if (c.type == BRICK_BOMB || c.type == BRICK_GOLD) {
            EXPECT_TRUE(b->active);  // fades out over a second
            EXPECT_TRUE(b->killed);
            Step(1.0f);
        }
        EXPECT_FALSE(b->active);
        // Every type here except the bomb counts towards finishing the wave, even when it was
        // never tapped.
        EXPECT_EQ(grid.waveDone, c.type == BRICK_BOMB ? 0 : 1);
        grid.Close();
    }
}

TEST_F(GridStage, ALostBrickEndsTheRoundThroughTheDeathSequence) {
    Open(MODE_ENDLESS);
    grid.StartEndless(0);
    WaitForPlay();
    // The whole line crosses in one step: one death, counted once.
    for (int i = 0; i < grid.bricks.Count(); ++i) {
        Brick& b = grid.bricks[i];
        if (!b.IsLive()) continue;
        b.pos.y = grid.deathLine - 1.0f;
        b.offset = Vector3(0, 0, 0);
        // At 400 units a second a step covers 5, enough for all bricks to pass the last unit
        // together.
        b.vel = Vector3(0, 400, 0);
    }
    ASSERT_TRUE(WaitForStage(STAGE_BRICK_DEATH, 1.0f));
    EXPECT_EQ(Round().deathType, DEATH_BRICK);
    EXPECT_EQ(Round().deathCount, 1);
    EXPECT_EQ(Events("Death").size(), 1u);
    ASSERT_TRUE(WaitForStage(STAGE_DEAD, 2.0f));
    EXPECT_GE(grid.columnDeaths.CountActive(), 1);
    ASSERT_TRUE(WaitForEnd(5.0f));
    // The lost brick first has its own stage, then joins the common path through the death stage
    // to the end.
    ASSERT_TRUE(WaitForStage(STAGE_FINISHED, 10.0f));
}

TEST_F(GridStage, DeathWaitsByCause) {
    struct Case {
        bool bomb;
        float wait;
        float captureAt;
    } cases[] = {{true, 3.0f, 0.95f}, {false, 0.7f, 0.5f}};
    for (const Case& c : cases) {
        Open(MODE_ENDLESS);
        grid.StartEndless(0);
        Step(0.6f);
        HoldBricksAt(0.0f);
        if (c.bomb) {
            Brick* b = FirstLive(BRICK_NORMAL);
            b->type = BRICK_BOMB;
            TapBrick(b);
        } else {
            TapNothing();
        }
        ASSERT_EQ(grid.GetStage(), STAGE_DEAD);
        // Checks each side of the capture: for a bomb, 0.90 seconds is too early and 1.00 is late
        // enough.
        Step(c.captureAt - 0.05f);
        EXPECT_FALSE(grid.captured) << "bomb " << c.bomb;
        Step(0.1f);
        EXPECT_TRUE(grid.captured) << "bomb " << c.bomb;
        // Brings the total to 0.1 seconds short of the wait: 2.9 for a bomb, 0.6 for a strike.
        Step(c.wait - c.captureAt - 0.15f);
        EXPECT_EQ(grid.GetStage(), STAGE_DEAD) << "bomb " << c.bomb;
        EXPECT_TRUE(grid.captured);  // the share picture was taken on the way
        ASSERT_TRUE(WaitForEnd(5.0f));
        grid.Close();
    }
}

// The end of a round by mode, waves done, hearts and death: when the board
// takes the share picture, how long it waits, and whether it offers a
// continue (Arcade only, after a loss, with a heart or a wave done).
TEST_F(GridStage, TheEndOfARoundByModeWavesHeartsAndDeath) {
    // A stage clock does not go below zero, so -1 can stand for a moment that was not seen.
    const float kNone = -1.0f;
    struct Case {
        GameMode mode;
        int wavesDone;
        int hearts;
        DeathType death;
        float captureAt;  // clock of the share picture in stage 20; kNone: not taken there
        float wait;       // least time in stage 20
        bool offer;
    } cases[] = {
        {MODE_ARCADE, 0, 0, DEATH_DOJO, 0.5f, 0.7f, false},
        {MODE_ARCADE, 0, 1, DEATH_DOJO, 0.5f, 0.7f, true},
        {MODE_ARCADE, 2, 0, DEATH_BOMB, 0.95f, 3.0f, true},
        {MODE_ARCADE, 1, 0, DEATH_BRICK, kNone, 2.5f, true},  // taken in stage 18
        {MODE_ARCADE, 0, 0, DEATH_BRICK, kNone, 2.5f, false},
        {MODE_ARCADE, 9, 2, DEATH_VICTORY, kNone, 0.0f, false},
        {MODE_TIMED, 2, 0, DEATH_TIME, 0.1f, 1.0f, false},  // boards cleared count as waves
        {MODE_TIMED, 2, 1, DEATH_DOJO, 0.5f, 0.7f, false},
        {MODE_TIMED, 3, 1, DEATH_BOMB, 0.95f, 3.0f, false},
        {MODE_ENDLESS, 3, 1, DEATH_BRICK, kNone, 2.5f, false},
        {MODE_ENDLESS, 0, 2, DEATH_DOJO, 0.5f, 0.7f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " waves " << c.wavesDone << " hearts " << c.hearts
                                        << " death " << c.death);
        Open(c.mode);
        // Victory needs the last wave; the other Arcade cases start at the wave that follows those
        // done.
        if (c.mode == MODE_ARCADE) grid.StartWave(c.death == DEATH_VICTORY ? 9 : c.wavesDone);
        if (c.mode == MODE_TIMED) grid.StartTimed(0);
        if (c.mode == MODE_ENDLESS) grid.StartEndless(0);
        WaitForPlay();
        Step(0.6f);  // past the grace after any earlier strike
        if (c.mode != MODE_TIMED) HoldBricksAt(0.0f);
        // Waves done and hearts are written into the round directly, which saves playing up to
        // each case. It has to happen after the start and before the death that reads them.
        RoundData round = Round();
        round.waveCount = c.wavesDone;
        round.hearts = c.hearts;
        Save()->SetRoundData(round);
        // Taken from the board's own limit, so one strike is enough in every mode, whatever that
        // limit is.
        grid.strikes = grid.GetStrikeLimit() - 1;  // the next strike is the last
        Brick* brick = FirstLive(BRICK_NORMAL);
        ASSERT_NE(brick, nullptr);
        switch (c.death) {
            case DEATH_VICTORY: ClearWave(); break;
            // Four units in from the left edge, the tap misses the bricks in all the modes tried
            // here.
            case DEATH_DOJO: grid.Tap(Vector3(gMinPos.x + 4.0f, 0.0f, 0.0f), 0.5f, true); break;
            case DEATH_BOMB:
                brick->type = BRICK_BOMB;
                TapBrick(brick);
                break;
            case DEATH_BRICK:
                brick->pos.y = grid.deathLine + 1.0f;
                // A step of zero time brings the drawn position in line with the new one without
                // moving the brick.
                brick->Simulate(0.0f);
                break;
            case DEATH_TIME: grid.boardClock = gTimedModeTime + 1.0f; break;
            default: FAIL();
        }
        float captureAt = kNone, leftAt = kNone;
        for (int i = 0; i < 2000 && leftAt == kNone; ++i) {
            // Stage, capture flag and clock are sampled before the step, so that a change can be
            // pinned to the step that made it.
            const bool dead = grid.GetStage() == STAGE_DEAD, captured = grid.captured;
            const float clock = grid.GetStageClock();
            Step(kStep);
            // Counts a capture only if the board was in the death stage both before and after the
            // step. A lost brick's picture is taken earlier, so captureAt stays at kNone.
            if (grid.GetStage() == STAGE_DEAD && dead && !captured && grid.captured) captureAt = grid.GetStageClock();
            // The clock now belongs to the next stage, so the leaving time is the old reading plus
            // one step.
            if (dead && grid.GetStage() != STAGE_DEAD) leftAt = clock + kStep;
        }
        ASSERT_NE(leftAt, kNone) << "the board never left stage 20";
        EXPECT_EQ(Round().deathType, c.death);
        if (c.captureAt == kNone) {
            EXPECT_EQ(captureAt, kNone);
        } else {
            EXPECT_NEAR(captureAt, c.captureAt, 1.5f * kStep);
        }
        EXPECT_EQ(grid.captured, c.death != DEATH_VICTORY) << "every loss is pictured";
        EXPECT_GE(leftAt, c.wait - 0.5f * kStep);
        if (c.mode == MODE_ARCADE && c.wavesDone > 0 && c.death != DEATH_VICTORY) {
            // The wait is exact only here. In the other cases a banner may hold the stage longer,
            // so they are given just a lower bound.
            EXPECT_NEAR(leftAt, c.wait, 1.5f * kStep) << "no game-over banner after a wave done";
        }
        EXPECT_EQ(grid.GetStage() == STAGE_CONTINUE, c.offer) << "stage " << grid.GetStage();
        EXPECT_EQ(grid.HasElement(&grid.revive), c.offer);
        // The offer is a child of the board and may still be open, so it is closed first.
        grid.revive.Close();
        grid.Close();
        // A board stands still while another element has the focus, so a focus left over from the
        // offer would freeze the next case.
        root.SetInputFocus(nullptr);
    }
}

// Arcade allows three strikes within each wave: the count starts again at
// every wave, so two misses in each of two waves end nothing.
TEST_F(GridStage, ArcadeStrikesStartAgainAtEveryWave) {
    Open(MODE_ARCADE);
    grid.StartWave(0);
    WaitForPlay();
    HoldBricksAt(0.0f);
    for (int i = 0; i < 2; ++i) {
        TapNothing();
        // Leaves the double-tap grace, within which a second miss would not count.
        Step(0.6f);
    }
    ClearWave();
    ASSERT_TRUE(WaitForStage(STAGE_WAVE_OVER, 10.0f));
    // Finishing the wave leaves the strikes as they are; it is StartWave that clears them.
    EXPECT_EQ(grid.strikes, 2);
    grid.StartWave(1);
    EXPECT_EQ(grid.strikes, 0);
    EXPECT_EQ(grid.waveStrikes, 0);
    WaitForPlay();
    HoldBricksAt(0.0f);
    for (int i = 0; i < 2; ++i) {
        TapNothing();
        Step(0.6f);
        EXPECT_EQ(grid.GetStage(), STAGE_PLAYING) << "miss " << i + 1 << " of the second wave";
    }
    TapNothing();
    EXPECT_EQ(grid.GetStage(), STAGE_DEAD) << "the third of one wave ends it";
}

TEST_F(GridStage, AContinueRestartsTheWaveWithItsStartingScore) {
    Open(MODE_ARCADE);
    grid.StartWave(1);
    WaitForPlay();
    RoundData round = Round();
    round.waveCount = 1;  // a wave done, so the offer comes
    // The score the wave began with. One smash raises it to 8, and the continue brings it back to
    // 7.
    round.waveStartScore = 7;
    round.score = 7;
    Save()->SetRoundData(round);
    HoldBricksAt(0.0f);
    TapBrick(FirstLive(BRICK_NORMAL));
    EXPECT_EQ(Round().score, 8);
    for (int i = 0; i < 3; ++i) {
        TapNothing();
        Step(0.6f);
    }
    ASSERT_TRUE(WaitForStage(STAGE_CONTINUE, 5.0f));
    // The strikes are cleared already when the offer appears, before the player has answered.
    EXPECT_EQ(grid.strikes, 0);
    EXPECT_EQ(grid.revive.GetState(), Revive::STATE_FLY_IN);
    // The player takes it: the offer hands the focus back with accepted set.
    grid.revive.accepted = true;
    // Giving up the focus is the answer the board waits for, so accepted has to be set before this
    // line.
    root.SetInputFocus(nullptr);
    ASSERT_TRUE(WaitForStage(STAGE_CONTINUE_SWEEP, 1.0f));
    ASSERT_TRUE(WaitForStage(STAGE_PLAYING, 3.0f));
    // The same wave starts again after the sweep; the continue does not move on to the next.
    EXPECT_EQ(grid.GetWave(), 1);
    EXPECT_EQ(Round().score, 7);
    EXPECT_EQ(grid.strikes, 0);
}

TEST_F(GridStage, DecliningTheContinueEndsTheRound) {
    Open(MODE_ARCADE);
    grid.StartWave(0);
    WaitForPlay();
    RoundData round = Round();
    // No wave is done in this round, so the heart alone brings the offer.
    round.hearts = 1;
    Save()->SetRoundData(round);
    HoldBricksAt(0.0f);
    for (int i = 0; i < 3; ++i) {
        TapNothing();
        Step(0.6f);
    }
    ASSERT_TRUE(WaitForStage(STAGE_CONTINUE, 5.0f));
    root.SetInputFocus(nullptr);  // "no": the focus comes back without accepted
    ASSERT_TRUE(WaitForEnd(1.0f));
    EXPECT_EQ(Round().deathType, DEATH_DOJO);
    // The death was counted when the third strike fell, and declining does not add another.
    EXPECT_EQ(Round().deathCount, 1);
}

TEST_F(GridStage, TimedBoardKeepsItsTargetsFilled) {
    // The number of bricks and bombs wanted on the board grows with the bricks smashed: 12 smashes
    // ask for 2 bricks and 1 bomb, 120 for 5 and 4.
    struct Case {
        int smashed;
        int bricks, bombs;
    } cases[] = {{0, 1, 0}, {12, 2, 1}, {35, 4, 2}, {120, 5, 4}};
    for (const Case& c : cases) {
        Open(MODE_TIMED);
        grid.StartTimed(0);
        RoundData round = Round();
        round.brickCount = c.smashed;
        Save()->SetRoundData(round);
        Step(0.1f);
        int cellBricks = 0, cellBombs = 0;
        for (int i = 0; i < grid.timedCells.Count(); ++i) {
            cellBricks += grid.timedCells[i] == BRICK_NORMAL;
            cellBombs += grid.timedCells[i] == BRICK_BOMB;
        }
        EXPECT_EQ(cellBricks, c.bricks) << c.smashed;
        EXPECT_EQ(cellBombs, c.bombs) << c.smashed;
        // Cells and live bricks must agree, since a cell marked as filled without a brick would
        // never be tapped free.
        EXPECT_EQ(LiveBricks(BRICK_NORMAL), c.bricks) << c.smashed;
        EXPECT_EQ(LiveBricks(BRICK_BOMB), c.bombs) << c.smashed;
        grid.Close();
    }
}

TEST_F(GridStage, TimedBoardRefillsAfterManySmashes) {
    Open(MODE_TIMED);
    grid.StartTimed(0);
    // A refill gets four steps after each smash. The 120 smashes take 6 seconds, which stays
    // inside the 10-second clock.
    for (int i = 0; i < 120; ++i) {
        Step(0.05f);
        Brick* b = FirstLive(BRICK_NORMAL);
        ASSERT_NE(b, nullptr) << "smash " << i;
        TapBrick(b);
    }
    EXPECT_EQ(Round().brickCount, 120);
    EXPECT_EQ(grid.GetStage(), STAGE_PLAYING);
}

// A spent brick still waiting to free its cell must not be taken for another
// cell first: its own cell would then refill at once.
TEST_F(GridStage, TimedSpentBrickFreesItsCellBeforeBeingReused) {
    Open(MODE_TIMED);
    grid.StartTimed(0);
    Step(0.1f);
    Brick* spent = FirstLive(BRICK_NORMAL);
    ASSERT_NE(spent, nullptr);
    ASSERT_EQ(spent, &grid.bricks[0]);  // the first brick a new cell would take
    const float cs = gColSpace, h = gBrickH;
    // The centre of the last cell of a four by four field round the origin: column 3 lies at 3 -
    // 1.5 = 1.5 column spaces, and row 3 likewise. Its index is 3 * 4 + 3 = 15.
    Vector3 last(cs * 3.0f - 1.5f * cs, h * 3.0f - 1.5f * h, 0.0f);
    for (int i = 0; i < grid.timedCells.Count(); ++i) grid.timedCells[i] = BRICK_EMPTY;
    grid.timedCells[15] = BRICK_NORMAL;  // its brick was tapped and is gone
    grid.timedCells[0] = BRICK_NORMAL;   // waits for its brick
    spent->pos = last;
    spent->offset = Vector3(0, 0, 0);
    // Not active but killed is the state of a tapped brick that has yet to give back its cell.
    spent->active = false;
    spent->killed = true;
    // Within this one step the board has to free cell 15 first and only then fill cell 0, perhaps
    // with the same brick.
    Step(kStep);
    EXPECT_EQ(grid.timedCells[15], BRICK_EMPTY);
    for (int i = 0; i < grid.bricks.Count(); ++i) {
        const Brick& b = grid.bricks[i];
        if (!b.IsLive()) continue;
        Vector3 at = b.GetDrawPos();
        EXPECT_FALSE(std::fabs(at.x - last.x) < 10.0f && std::fabs(at.y - last.y) < 10.0f) << "brick " << i;
    }
    // With nothing smashed the target is one brick, and cell 0 already meets it, so the freed cell
    // stays empty.
    EXPECT_EQ(LiveBricks(BRICK_NORMAL), 1);
}

TEST_F(GridStage, TimedClockRunsOutAfterTheBanner) {
    Open(MODE_TIMED);
    grid.StartTimed(0);
    EXPECT_FLOAT_EQ(gTimedModeTime, 10.0f);
    Step(0.5f);
    EXPECT_TRUE(grid.waveMsg.active);
    EXPECT_FLOAT_EQ(grid.boardClock, 0.0f);  // not while the banner shows
    // The limit leaves room for the banner on top of the ten seconds of play.
    ASSERT_TRUE(WaitForStage(STAGE_DEAD, 15.0f));
    EXPECT_EQ(Round().deathType, DEATH_TIME);
    EXPECT_GT(Round().roundTime, 10.0f);
    EXPECT_TRUE(grid.timeMsg.active);
    // Running out of time ends the round but logs no Death event, unlike a lost brick.
    EXPECT_TRUE(Events("Death").empty());
    ASSERT_TRUE(WaitForStage(STAGE_FINISHED, 10.0f));
}

TEST_F(GridStage, EndlessAsksForMoreAndSpeedsUpWithSmashes) {
    Open(MODE_ENDLESS);
    grid.StartEndless(0);
    // The brick array has its full size from the start, so its count says nothing about the board;
    // only live bricks do.
    EXPECT_EQ(grid.bricks.Count(), Grid::ENDLESS_BRICKS);
    EXPECT_EQ(LiveBricks(BRICK_NORMAL), 4);
    ASSERT_TRUE(StepUntil([this] { return grid.IsAppendRequested(); }, 5.0f));
    grid.StartEndless(1);
    EXPECT_FALSE(grid.IsAppendRequested());
    // Asking for more adds a line of four to the one still falling and does not replace it.
    EXPECT_EQ(LiveBricks(BRICK_NORMAL), 8);
    // New bricks queue above the highest one still falling.
    float lowestNew = 1e9f, highestOld = -1e9f;
    for (int i = 0; i < grid.bricks.Count(); ++i) {
        const Brick& b = grid.bricks[i];
        if (!b.IsLive()) continue;
        if (i < 4) highestOld = b.GetDrawPos().y > highestOld ? b.GetDrawPos().y : highestOld;
        else lowestNew = b.GetDrawPos().y < lowestNew ? b.GetDrawPos().y : lowestNew;
    }
    EXPECT_LT(lowestNew, highestOld);
    RoundData round = Round();
    round.brickCount = 50;
    Save()->SetRoundData(round);
    Step(kStep);
    EXPECT_FLOAT_EQ(gSpeedBoost, gBrickH * 1.0f);  // 2 x 50 / 100
    round.brickCount = 500;
    Save()->SetRoundData(round);
    Step(kStep);
    // 500 smashes are past the tuning's maxSpeedCount of 100, so the boost stops at maxSpeedBoost,
    // two brick heights.
    EXPECT_FLOAT_EQ(gSpeedBoost, gBrickH * 2.0f);
}

TEST_F(GridStage, AGravestoneMarksTheLastDeath) {
    StatData stats = Save()->GetStatData();
    // The last death is recorded in wave 2, so wave 1 must stay without a gravestone.
    stats.lastDeathWave = 2;
    stats.lastDeathWaveBricks = 2;
    Save()->SetStatData(stats);
    Open(MODE_ARCADE, Tuning(L"four"));
    grid.StartWave(1);
    EXPECT_EQ(LiveBricks(BRICK_GRAVE), 0);
    grid.StartWave(2);
    EXPECT_EQ(LiveBricks(BRICK_GRAVE), 1);
    grid.StartWave(2);  // once a round
    EXPECT_EQ(LiveBricks(BRICK_GRAVE), 0);
}

TEST_F(GridStage, HeartsOnlyAfterAPlayedRoundAndNeverInTheFirstWave) {
    // Hearts come at random, so they are added up over 200 starts; a single wave could show none
    // by chance.
    auto hearts = [this](int wave) {
        int total = 0;
        for (int i = 0; i < 200; ++i) {
            grid.StartWave(wave);
            total += LiveBricks(BRICK_HEART);
        }
        return total;
    };
    Open(MODE_ARCADE, Tuning(L"four"));
    EXPECT_EQ(hearts(3), 0);  // no Arcade round played yet
    StatData stats = Save()->GetStatData();
    stats.rounds[MODE_ARCADE] = 1;
    Save()->SetStatData(stats);
    EXPECT_EQ(hearts(0), 0);
    // More than 20 in 200 starts is a loose bound that proves hearts appear without fixing their
    // rate.
    EXPECT_GT(hearts(1), 20);
}

TEST_F(GridStage, PausedOrFocusedBoardStandsStill) {
    Open(MODE_ARCADE);
    grid.StartWave(0);
    float clock = grid.GetStageClock();
    PauseGame(true);
    Step(1.0f);
    EXPECT_FLOAT_EQ(grid.GetStageClock(), clock);
    PauseGame(false);
    UIElement holder;
    root.AddChild(&holder);
    // Focus on any other element stops the board just as a pause does, which is how an open popup
    // holds the game.
    root.SetInputFocus(&holder);
    Step(1.0f);
    EXPECT_FLOAT_EQ(grid.GetStageClock(), clock);
    root.SetInputFocus(nullptr);
    // The holder is a local that goes before root does, so it has to leave the tree first.
    root.RemoveChild(&holder);
    Step(1.0f);
    // The clock goes on from where it stopped; the two seconds spent standing still are not caught
    // up.
    EXPECT_GT(grid.GetStageClock(), clock + 0.9f);
}

}  // namespace
}  // namespace gridtest
