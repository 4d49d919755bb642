// The claw machine at 768 x 1024 with the built content: the crates stay
// inside the cabinet, and once the prize shows, its name, "Unlocked", the
// share, okay and again buttons and the share thumbnail are on screen and
// apart, the thumbnail beside the SHARE label, not over it.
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
        EditUser([&](UserData& u) { u.gold = gold; });
        UI::pClawUI->Open(&UI::pGameUI->GetGameOver());
        return *UI::pClawUI;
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
