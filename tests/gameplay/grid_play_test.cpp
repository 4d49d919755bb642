// Whole rounds on the shipped tuning, played by simple bots: a sharp player
// gets through every Arcade wave and survives Endless for minutes; a player
// who misses now and then loses, and every round reaches its end.
#include <fstream>
#include <sstream>

#include "tests/gameplay/grid_fixture.h"

namespace gridtest {
namespace {

std::wstring ShippedTuning() {
    std::ifstream in(BRICKFALL_SOURCE_DIR "/assets/xml/tuning.xml");
    std::stringstream ss;
    ss << in.rdbuf();
    std::string bytes = ss.str();
    return std::wstring(bytes.begin(), bytes.end());
}

class GridPlay : public GridFixture {
protected:
    // Taps the lowest brick that is not a bomb, at most ten times a second,
    // as a quick player would; with skip > 0 it lets some bricks go by.
    void PlayStep(int skip) {
        sinceTap += kStep;
        Brick* lowest = nullptr;
        for (int i = 0; i < grid.bricks.Count() && sinceTap >= 0.1f; ++i) {
            Brick& b = grid.bricks[i];
            if (!b.IsLive() || b.type == BRICK_BOMB) continue;
            if (b.GetDrawPos().y < gMinPos.y + 0.5f * gBrickH) continue;
            if (skip > 0 && (i + 7 * grid.GetWave()) % skip == 0) continue;
            if (!lowest || b.GetDrawPos().y > lowest->GetDrawPos().y) lowest = &b;
        }
        if (lowest) {
            grid.Tap(lowest->GetDrawPos(), 0.5f, true);
            sinceTap = 0.0f;
        }
        Step(kStep);
    }
    // What the in-game screen does between waves.
    void NextWave() {
        int mode = grid.GetMode();
        int next = grid.GetWave() + 1;
        if (mode == MODE_ARCADE) {
            RoundData round = Round();
            round.waveStartScore = round.score;
            Save()->SetRoundData(round);
            grid.StartWave(next);
        } else if (mode == MODE_TIMED) {
            grid.StartTimed(next);
        } else {
            grid.StartEndless(next);
        }
    }
    void Begin(GameMode mode) {
        Open(mode, ShippedTuning());
        if (mode == MODE_ARCADE) grid.StartWave(0);
        if (mode == MODE_TIMED) grid.StartTimed(0);
        if (mode == MODE_ENDLESS) grid.StartEndless(0);
    }
    // Plays until the round ends or the time runs out; seconds played.
    float Play(int skip, float most) {
        float t = 0.0f;
        for (; t < most && grid.GetStage() < STAGE_FINISHED; t += kStep) {
            int stage = grid.GetStage();
            bool bonus = stage >= STAGE_BONUS_WAIT && stage <= STAGE_BONUS_CLEAR;
            if (stage == STAGE_WAVE_OVER || (bonus && grid.GetStageClock() > 1.0f) ||
                (stage == STAGE_PLAYING && grid.IsAppendRequested())) {
                waves += stage != STAGE_PLAYING;
                NextWave();
            }
            if (stage == STAGE_CONTINUE) root.SetInputFocus(nullptr);  // declines
            PlayStep(skip);
        }
        return t;
    }

    int waves = 0;
    float sinceTap = 0.0f;
};

TEST_F(GridPlay, ASharpPlayerWinsArcade) {
    Begin(MODE_ARCADE);
    float t = Play(0, 900.0f);
    EXPECT_GE(grid.GetStage(), STAGE_ENDING);
    EXPECT_EQ(Round().deathType, DEATH_VICTORY);
    EXPECT_EQ(Round().waveCount, 10);
    EXPECT_GT(Round().score, 300);
    // Ten waves and three bonus pauses take a few minutes, not seconds.
    EXPECT_GT(t, 120.0f);
    EXPECT_LT(t, 600.0f);
}

TEST_F(GridPlay, ACarelessPlayerLosesEveryMode) {
    GameMode modes[] = {MODE_ARCADE, MODE_ENDLESS};
    for (GameMode m : modes) {
        Begin(m);
        Play(4, 900.0f);
        EXPECT_EQ(grid.GetStage(), STAGE_FINISHED) << "mode " << m;
        EXPECT_EQ(Round().deathType, DEATH_BRICK) << "mode " << m;
        EXPECT_GT(Round().brickCount, 5) << "mode " << m;
        grid.Close();
    }
}

TEST_F(GridPlay, TimedRunsOutTheClock) {
    Begin(MODE_TIMED);
    float t = Play(0, 60.0f);
    EXPECT_EQ(grid.GetStage(), STAGE_FINISHED);
    EXPECT_EQ(Round().deathType, DEATH_TIME);
    EXPECT_GT(Round().brickCount, 30);  // a brisk player smashes a lot
    EXPECT_GT(t, gTimedModeTime);
}

TEST_F(GridPlay, EndlessKeepsComingAndGetsFaster) {
    Begin(MODE_ENDLESS);
    Play(0, 240.0f);
    EXPECT_EQ(grid.GetStage(), STAGE_PLAYING) << "a sharp player is still alive";
    EXPECT_GT(grid.GetWave(), 10);
    EXPECT_GT(Round().brickCount, 150);
    EXPECT_GT(gSpeedBoost, gBrickH);
}

}  // namespace
}  // namespace gridtest
