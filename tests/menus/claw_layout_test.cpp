// The claw machine at 768 x 1024 with the built content: the crates stay
// inside the cabinet, and once the prize shows, its name, "Unlocked", the
// share, okay and again buttons and the share thumbnail are on screen and
// apart, the thumbnail beside the SHARE label, not over it. The crates
// behind the glass look as wooden as the game-over box's crate.
#include "tests/menus/real_game.h"

#include "gameplay/brick_prize.h"
#include "gameplay/pause_menu.h"
#include "shell/alert_button.h"

namespace {

using layout::Named;
using layout::Rect;

struct ClawLayout : realgame::RealGameTest {
    BrickPrize& OpenClaw(int gold) {
        ToGameOver(0, 0);
        return OpenFromGameOver(gold);
    }
    BrickPrize& OpenFromGameOver(int gold) {
        EditUser([&](UserData& u) { u.gold = gold; });
        UI::pClawUI->Open(&UI::pGameUI->GetGameOver());
        return *UI::pClawUI;
    }

    struct Colour {
        double r = 0.0, g = 0.0, b = 0.0;
        int pixels = 0;
    };
    // The mean colour of what the meshes add to the frame as drawn now,
    // over whatever is drawn in front of them: the pixels that change when
    // they are hidden.
    Colour AsDrawn(const std::vector<const Nox::Mesh*>& meshes) {
        Redraw();
        std::vector<unsigned char> with = frame;
        std::vector<int> shaders;
        for (const Nox::Mesh* m : meshes) {
            shaders.push_back(m->GetShader());
            const_cast<Nox::Mesh*>(m)->SetShader(0);
        }
        Redraw();
        for (size_t i = 0; i < meshes.size(); ++i) const_cast<Nox::Mesh*>(meshes[i])->SetShader(shaders[i]);
        Colour c;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                realgame::Pixel p = At(with, x, y), q = At(frame, x, y);
                if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) < 24) continue;
                c.r += p.r;
                c.g += p.g;
                c.b += p.b;
                ++c.pixels;
            }
        if (c.pixels) {
            c.r /= c.pixels;
            c.g /= c.pixels;
            c.b /= c.pixels;
        }
        frame = with;
        return c;
    }
};

TEST_F(ClawLayout, ThePrizeScreenShowsEveryPartApart) {
    BrickPrize& claw = OpenClaw(350);
    ASSERT_TRUE(FramesUntil([&] { return claw.GetState() == BrickPrize::STATE_SHOWN; }, 900)) << "no prize shown";
    Frames(120);  // the capture, the thumbnail's glide
    Redraw();
    Keep("claw_prize");
    layout::View v = GameView();
    std::vector<Named> parts = {
        {"name", layout::DrawnCopy(claw.GetNameText(), v)},
        {"Unlocked", layout::DrawnCopy(claw.GetUnlockedText(), v)},
        {"share button", VisibleElement(claw.GetShareButton())},
        {"okay button", VisibleElement(claw.GetOkayButton())},
    };
    if (claw.HasElement(&claw.GetAgainButton())) parts.push_back({"again", VisibleElement(claw.GetAgainButton())});
    ShareImage* thumb = Child<ShareImage>(claw);
    ASSERT_NE(thumb, nullptr) << "no share thumbnail";
    parts.push_back({"share thumbnail", VisibleElement(*thumb)});
    EXPECT_EQ(parts.size(), 6u);
    layout::ExpectOnScreen(parts, v, -2.0f);
    layout::ExpectApart(parts);
}

}  // namespace

namespace {

TEST_F(ClawLayout, CratesStayInsideTheCabinet) {
    BrickPrize& claw = OpenClaw(350);
    Frames(60);  // the camera is at the machine
    Redraw();
    Keep("claw_machine");
    ASSERT_GT(claw.GetCrateCount(), 0);
    // The cabinet is a box: whatever lies inside it is drawn inside its outline.
    layout::View v = MenuView();
    Rect cabinet = layout::DrawnCopy(claw.GetMachine(), v);
    ASSERT_FALSE(cabinet.Empty());
    for (int i = 0; i < claw.GetCrateCount(); ++i) {
        Rect crate = layout::DrawnCopy(claw.GetCrate(i), v);
        if (crate.Empty()) continue;  // the one the claw has taken
        EXPECT_TRUE(crate.Inside(cabinet)) << "crate " << i << " " << crate << " sticks out of the cabinet " << cabinet;
    }
}

}  // namespace

namespace {

// The crates in the machine are the game-over box's wooden crate behind
// clear glass: they read as brown wood, not as grey boxes.
TEST_F(ClawLayout, CratesLookWoodenThroughTheGlass) {
    ToGameOver(0, 0);
    Colour box = AsDrawn({&UI::pGameUI->GetGameOver().GetPrizeWidget().GetCrate()});
    BrickPrize& claw = OpenFromGameOver(350);
    Frames(60);  // the camera is at the machine
    std::vector<const Nox::Mesh*> crates;
    for (int i = 0; i < claw.GetCrateCount(); ++i) crates.push_back(&claw.GetCrate(i));
    Colour machine = AsDrawn(crates);
    Keep("claw_crates");
    ASSERT_GT(box.pixels, 1000) << "no crate on the game-over box";
    ASSERT_GT(machine.pixels, 10000) << "no crates in the machine";
    EXPECT_GT(box.r - box.b, 40.0) << "the game-over crate is not brown";
    EXPECT_GT(machine.r - machine.b, 0.5 * (box.r - box.b))
        << "the crates in the machine look grey: mean " << machine.r << ", " << machine.g << ", " << machine.b
        << " against the game-over crate's " << box.r << ", " << box.g << ", " << box.b;
}

}  // namespace
