// The bonus stage at 768 x 1024 with the built content: its bricks are lit
// like the same skin's bricks on the board, and its result banner's points
// read.
#include "tests/menus/real_game.h"

#include "gameplay/challenge.h"

namespace {

using layout::Rect;

struct BonusLayout : realgame::RealGameTest {
    // An Arcade round, its first wave falling.
    Grid& StartArcade() {
        ToMenu();
        EditStats([](StatData& s) {
            for (int m = 0; m < 3; ++m) s.rounds[m] = 1;
        });
        UI::pMenuUI->Play(MODE_ARCADE);
        Grid& grid = UI::pGameUI->GetGrid();
        EXPECT_TRUE(FramesUntil([&] { return grid.GetStage() == STAGE_PLAYING; }, 600));
        return grid;
    }
    // The middle of a drawn rectangle, where a brick shows its face.
    static Rect Middle(const Rect& r) {
        const float w = 0.25f * r.Width(), h = 0.25f * r.Height();
        return Rect(r.x0 + w, r.y0 + h, r.x1 - w, r.y1 - h);
    }
};

TEST_F(BonusLayout, BonusBricksAreLitLikeTheBoardsBricks) {
    Grid& grid = StartArcade();
    // A brick of the board in full view.
    Brick* shown = nullptr;
    ASSERT_TRUE(FramesUntil([&] {
        for (int i = 0; i < grid.bricks.Count(); ++i) {
            Brick& b = grid.bricks[i];
            if (b.active && b.type == BRICK_NORMAL && b.GetDrawPos().y > gMinPos.y + 2.0f * gBrickH &&
                b.GetDrawPos().y < 0.0f) {
                shown = &b;
                return true;
            }
        }
        return false;
    }, 600)) << "no brick came down";
    Redraw();
    Keep("bonus_board");
    layout::View board = GameView();
    Rect boardBrick = layout::DrawnRect(shown->mesh, board, DT_READWRITE);
    const double play = Brightness(Middle(boardBrick));

    // The bonus stage after wave 3, its first brick in the air.
    EditRound([](RoundData& r) { r.waveCount = 3; });
    Challenge& stage = grid.challenge;
    stage.Start(Challenge::STATE_FLASH, 0.0f);
    stage.Open(&grid);
    // Every brick of the stage, each once as it passes the middle of the
    // screen: none may be darker than most of the board's.
    layout::View ortho = board;
    ortho.projection = stage.GetProjection();
    std::vector<bool> seen(size_t(stage.GetStageObjectCount()), false);
    double darkest = 1e9;
    int bricks = 0;
    for (int f = 0; f < 900 && stage.GetState() != Challenge::STATE_CLOSED; ++f) {
        Frames(1);
        for (int i = 0; i < stage.GetStageObjectCount(); ++i) {
            Challenge::Object& o = stage.GetObject(i);
            if (seen[size_t(i)] || !o.IsBrick() || o.state != Challenge::Object::IN_AIR || o.time < 0.2f) continue;
            if (std::fabs(o.pos.x) > 200.0f || std::fabs(o.pos.y) > 250.0f) continue;
            Rect r = layout::DrawnRect(o.brick, ortho, DT_READWRITE);
            if (r.Empty()) continue;
            seen[size_t(i)] = true;
            ReadFrame();
            const double b = Brightness(Middle(r));
            darkest = std::min(darkest, b);
            ++bricks;
            if (bricks == 1) Keep("bonus_stage");
        }
    }
    ASSERT_GE(bricks, 2) << "the stage's bricks never crossed the middle";
    EXPECT_GT(darkest, 0.7 * play) << "the darkest bonus brick " << darkest << ", the board's brick " << play << " at "
                                   << boardBrick;
}

// The perfect stage's "+N" under its banner, on the pale sun of the dojo:
// bold enough and dark-rimmed enough to read.
TEST_F(BonusLayout, ThePerfectBannersPointsRead) {
    Grid& grid = StartArcade();
    EditRound([](RoundData& r) {
        r.waveCount = 3;
        r.multiplier = 4;
    });
    Challenge& stage = grid.challenge;
    stage.Start(Challenge::STATE_FLASH, 0.0f);
    stage.Open(&grid);
    ASSERT_TRUE(FramesUntil([&] { return stage.GetState() == Challenge::STATE_PLAY; }, 400));
    stage.Start(Challenge::STATE_PERFECT, 0.0f);
    Frames(70);  // the banner and its number have popped in
    ASSERT_TRUE(stage.GetBanner().active);
    Redraw();
    Keep("bonus_perfect");
    Rect number = VisibleOf(stage.GetBanner().GetNumber());
    layout::ExpectOnScreen({{"points", number}}, GameView(), -2.0f);
    EXPECT_GT(number.Height(), 36.0f) << "the points " << number << " are small";
    // Thin light-blue figures filled about 0.66 of their box, bold ones 0.8.
    EXPECT_GT(InkOf(stage.GetBanner().GetNumber()), 0.74) << "the points are thin";
}

}  // namespace
