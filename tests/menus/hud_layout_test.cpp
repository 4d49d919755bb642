// The round's HUD in each mode at 768 x 1024 with the built content, while
// the wave banner shows (the badges are in): every piece on screen, the
// strike marks clear of the pause icon, the badges and texts apart, and the
// points popups never over the score or the Speed clock.
#include "tests/menus/real_game.h"

#include "gameplay/grid.h"
#include "gameplay/round_hud.h"
#include "shell/gold_ui.h"

namespace {

using layout::Named;
using layout::Rect;

struct HudLayout : realgame::RealGameTest {
    // A round of the mode from the menu, its first wave's banner showing and
    // the badges in, with hearts, a multiplier and a five-digit score.
    Grid& StartRound(int mode) {
        ToMenu();
        EditStats([](StatData& s) {
            for (int m = 0; m < 3; ++m) s.rounds[m] = 1;  // no how-to panel, every mode open
        });
        UI::pMenuUI->Play(mode);
        Grid& grid = UI::pGameUI->GetGrid();
        // Endless has no banner: its first wave simply starts.
        auto started = [&] {
            return mode == MODE_ENDLESS ? grid.GetStage() == STAGE_PLAYING : grid.waveMsg.active;
        };
        EXPECT_TRUE(FramesUntil(started, 400)) << "the first wave did not start";
        EditRound([](RoundData& r) {
            r.hearts = 2;
            r.score = 12345;
        });
        grid.multiplier = 4;
        Frames(70);  // the badges slide in, the score counts up
        EXPECT_TRUE(mode == MODE_ENDLESS || grid.waveMsg.active);
        return grid;
    }
    GoldUI* GoldCounter() {
        GameUI& game = *UI::pGameUI;
        for (int i = 0; i < game.GetChildCount(); ++i)
            if (GoldUI* g = dynamic_cast<GoldUI*>(game.GetChild(i))) return g;
        return nullptr;
    }
    static Rect Union(const Rect& a, const Rect& b) {
        Rect r = a;
        r.Add(b);
        return r;
    }
    // What the player sees of each piece; the badges only once they are in.
    std::vector<Named> Hud(Grid& grid, bool clock) {
        const DTMeter& m = grid.meter;
        std::vector<Named> hud = {
            {"pause icon", VisibleOf(m.GetPauseIcon())},
            {"score", VisibleOf(grid.scoreDisplay.GetScoreText())},
        };
        if (m.IsMultiplierShown())
            hud.push_back({"multiplier badge", Union(VisibleOf(m.GetMultIcon()), VisibleOf(m.GetMultText()))});
        if (m.IsLivesShown())
            hud.push_back({"hearts badge", Union(VisibleOf(m.GetLivesIcon()), VisibleOf(m.GetLivesText()))});
        if (GoldUI* gold = GoldCounter()) {
            ShowGoldUI(false);
            Redraw();
            std::vector<unsigned char> without = frame;
            ShowGoldUI(true);
            Redraw();
            hud.push_back({"gold counter", Difference(frame, without, layout::Rect(0, 0, kWidth, kHeight))});
            (void)gold;
        }
        if (m.GetWave() >= 0)
            hud.push_back({"wave", Union(VisibleOf(m.GetWaveLabel()), VisibleOf(m.GetWaveNumber()))});
        if (clock) {
            std::vector<Sprite*> glyphs;
            for (int i = 0; i < ScoreUI::GLYPH_COUNT; ++i)
                if (grid.scoreDisplay.GetGlyph(i).GetShader() != 0)
                    glyphs.push_back(&const_cast<Sprite&>(grid.scoreDisplay.GetGlyph(i)));
            hud.push_back({"clock", Visible([&] { for (Sprite* g : glyphs) g->SetShader(0); },
                                            [&] { for (Sprite* g : glyphs) g->SetShader(1); })});
        }
        return hud;
    }
    std::vector<Named> Marks(Grid& grid) {
        std::vector<Named> marks;
        for (int i = 0; i < DTMeter::MARK_COUNT; ++i)
            marks.push_back({"strike mark " + std::to_string(i), VisibleOf(grid.meter.GetMark(i))});
        return marks;
    }
};

// Every mode: the pieces it shows (Speed its clock, Arcade its wave and
// strike marks) on screen and apart.
class HudPieces : public HudLayout, public ::testing::WithParamInterface<int> {};

TEST_P(HudPieces, AreOnScreenAndApart) {
    const int mode = GetParam();
    Grid& grid = StartRound(mode);
    Redraw();
    Keep(("hud_" + std::to_string(mode)).c_str());
    std::vector<Named> hud = Hud(grid, mode == MODE_TIMED);
    if (mode == MODE_ARCADE) {
        EXPECT_EQ(hud.size(), 6u) << "pause, score, both badges, gold and wave";
    }
    layout::ExpectOnScreen(hud, GameView(), -2.0f);
    layout::ExpectApart(hud);
    if (mode != MODE_ARCADE) return;
    // The marks overlap one another along their curve, but none of the rest.
    std::vector<Named> marks = Marks(grid);
    layout::ExpectOnScreen(marks, GameView(), -2.0f);
    for (const Named& mark : marks)
        for (const Named& other : hud)
            EXPECT_FALSE(mark.rect.Overlaps(other.rect, 1.0f)) << mark.name << " " << mark.rect << " overlaps "
                                                                << other.name << " " << other.rect;
}

INSTANTIATE_TEST_SUITE_P(EveryMode, HudPieces, ::testing::Values(MODE_ARCADE, MODE_TIMED, MODE_ENDLESS));

// A popup over a brick of each column, as a smash starts it: the score and
// the clock keep every pixel they had without the popups.
TEST_F(HudLayout, PointsPopupsLeaveTheScoreAndTheClockAlone) {
    Grid& grid = StartRound(MODE_TIMED);
    grid.waveMsg.active = false;
    Frames(2);
    for (int c = 0; c < 4; ++c) {
        BrickScore* popup = grid.scores.FirstInactive();
        ASSERT_NE(popup, nullptr);
        popup->Start(Vector3(0.5f * Grid::GetColumnX(c), gMinPos.y + 80.0f, 0.0f), BRICK_NORMAL, 1, 1.0f, 0.0f);
    }
    Frames(8);  // the popups have popped out to full size
    Redraw();
    Keep("hud_popups");
    std::vector<unsigned char> with = frame;
    for (int i = 0; i < grid.scores.Count(); ++i) grid.scores[i].active = false;
    Redraw();
    std::vector<unsigned char> without = frame;
    // What the score and the clock put on screen: the frame without them.
    TextBox& score = const_cast<TextBox&>(grid.scoreDisplay.GetScoreText());
    score.SetShader(0);
    std::vector<Sprite*> glyphs;
    for (int i = 0; i < ScoreUI::GLYPH_COUNT; ++i) {
        Sprite& g = const_cast<Sprite&>(grid.scoreDisplay.GetGlyph(i));
        if (g.GetShader() != 0) glyphs.push_back(&g);
    }
    for (Sprite* g : glyphs) g->SetShader(0);
    Redraw();
    std::vector<unsigned char> bare = frame;
    score.SetShader(1);
    for (Sprite* g : glyphs) g->SetShader(1);
    int covered = 0, shown = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < kWidth; ++x) {
            realgame::Pixel p = At(without, x, y), q = At(bare, x, y), w = At(with, x, y);
            // A pixel the score or the clock covers (not their soft rims).
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) < 150) continue;
            ++shown;
            if (std::abs(p.r - w.r) + std::abs(p.g - w.g) + std::abs(p.b - w.b) >= 60) ++covered;
        }
    EXPECT_GT(shown, 400) << "the score and the clock show";
    // Their shadows are see-through, so a few rim pixels may show a popup below.
    EXPECT_LT(covered, shown / 50) << "of " << shown << " pixels of the score and the clock, " << covered
                                   << " change under the popups";
}

// The flawless wave's banner: "x" and the new multiplier read as a times
// sign before a number, not as a big strike cross beside it.
TEST_F(HudLayout, TheFlawlessBannersTimesSignIsSmallerThanItsNumber) {
    Grid& grid = StartRound(MODE_ARCADE);
    grid.waveMsg.active = false;
    grid.mainMsg.StartFlawless(Vector3(0.0f, -96.0f, 0.0f), 4, 0.0f);
    Frames(100);  // both strokes have come in, the number has dropped to its size
    ASSERT_TRUE(grid.mainMsg.active);
    Redraw();
    Keep("flawless");
    const BonusMsg& banner = grid.mainMsg;
    Rect times = Union(VisibleOf(banner.GetSlash(0)), VisibleOf(banner.GetSlash(1)));
    Rect number = VisibleOf(banner.GetNumber());
    ASSERT_FALSE(times.Empty());
    ASSERT_FALSE(number.Empty());
    EXPECT_LE(times.Height(), number.Height()) << "times sign " << times << ", number " << number;
    EXPECT_LT(times.x1, number.x0) << "the sign stands before the number";
    EXPECT_FALSE(times.Overlaps(number));
}

}  // namespace

namespace {

// A doomed brick blinks: in its lit frames it shows the brick's shape in
// light, not one flat colour like a model that lost its picture.
TEST_F(HudLayout, ADoomedBricksBlinkShowsItsShape) {
    Grid& grid = StartRound(MODE_ENDLESS);
    Brick* doomed = nullptr;
    ASSERT_TRUE(FramesUntil([&] {
        for (int i = 0; i < grid.bricks.Count(); ++i) {
            Brick& b = grid.bricks[i];
            if (b.IsLive() && b.type == BRICK_NORMAL && b.GetDrawPos().y > gMinPos.y + 2.0f * gBrickH &&
                b.GetDrawPos().y < 0.0f) {
                doomed = &b;
                return true;
            }
        }
        return false;
    }, 600)) << "no brick came down";
    doomed->Kill();
    doomed->Stop();
    ASSERT_TRUE(FramesUntil([&] { return doomed->mesh.IsFlashing(); }, 30));
    Frames(1);
    Redraw();
    Keep("blink");
    // The brick's pixels: those that change when it is not drawn.
    std::vector<unsigned char> blink = frame;
    doomed->active = false;
    Redraw();
    doomed->active = true;
    std::vector<unsigned char> without = frame;
    frame = blink;
    // Of the brick's bright pixels, a good share are shaded, not pure white.
    int bright = 0, shaded = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            realgame::Pixel p = At(blink, x, y), q = At(without, x, y);
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) < 60) continue;
            const double l = Luminance(p);
            if (l < 120.0) continue;
            ++bright;
            if (l < 235.0) ++shaded;
        }
    ASSERT_GT(bright, 1000);
    EXPECT_GT(shaded, bright / 10) << shaded << " of " << bright << " lit pixels of the blink are shaded";
}

}  // namespace
