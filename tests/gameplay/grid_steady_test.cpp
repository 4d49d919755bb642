// A round in steady play allocates nothing: falling bricks, smashes, score
// popups, multi-taps and new Endless waves reuse the board's storage. Counts
// the C heap calls, which operator new goes through too.
#include <cstddef>

#include "tests/gameplay/grid_fixture.h"

#include "tests/support/alloc_count.h"

namespace gridtest {
namespace {

class GridSteady : public GridFixture {
protected:
    // Plays like a quick player: the lowest brick every 0.1 s, sometimes two.
    void Play(float seconds) {
        for (float t = 0.0f; t < seconds; t += kStep) {
            if (grid.IsAppendRequested()) grid.StartEndless(grid.GetWave() + 1);
            sinceTap += kStep;
            if (sinceTap >= 0.1f) {
                sinceTap = 0.0f;
                for (int k = 0; k < 3; ++k) {
                    Brick* lowest = nullptr;
                    for (int i = 0; i < grid.bricks.Count(); ++i) {
                        Brick& b = grid.bricks[i];
                        if (!b.IsLive() || b.type == BRICK_BOMB || b.GetDrawPos().y < gMinPos.y + 0.5f * gBrickH)
                            continue;
                        if (!lowest || b.GetDrawPos().y > lowest->GetDrawPos().y) lowest = &b;
                    }
                    if (lowest) grid.Tap(lowest->GetDrawPos(), 0.5f, true);
                }
            }
            Step(kStep);
        }
    }
    float sinceTap = 0.0f;
};

TEST_F(GridSteady, EndlessPlayReusesItsStorage) {
#if !TEST_COUNTS_ALLOCATIONS
    GTEST_SKIP() << "the sanitizer owns malloc";
#else
    Open(MODE_ENDLESS);
    grid.StartEndless(0);
    Play(60.0f);  // every pool and list has grown to its working size
    ASSERT_EQ(grid.GetStage(), STAGE_PLAYING);
    int wave = grid.GetWave();
    int bricks = Round().brickCount;
    g_allocations = 0;
    g_counting = true;
    Play(10.0f);
    g_counting = false;
    ASSERT_EQ(grid.GetStage(), STAGE_PLAYING);
    EXPECT_GT(grid.GetWave(), wave);  // new waves came in
    EXPECT_GT(Round().brickCount, bricks + 30);
    EXPECT_EQ(g_allocations, 0);
#endif
}

}  // namespace
}  // namespace gridtest
