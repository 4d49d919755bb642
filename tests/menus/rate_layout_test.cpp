// The rate prompt at 768 x 1024 with the built content, faded in over the
// menu: title, mascot, description and both buttons inside the panel and
// apart, and the description standing out from the rays behind it.
#include "tests/menus/real_game.h"

#include "menus/menu_ads.h"

namespace {

using layout::Named;
using layout::Rect;

struct RateLayout : realgame::RealGameTest {};

TEST_F(RateLayout, ThePromptReadsInsideItsPanel) {
    ToMenu();
    RatePopup& rate = UI::pMenuUI->GetRatePopup();
    rate.Open(UI::pMenuUI);
    ASSERT_TRUE(FramesUntil([&] { return rate.GetState() == RatePopup::RATE_SHOWN; }, 60));
    Frames(30);
    Redraw();
    Keep("rate");
    layout::View v = GameView();
    Rect panel = layout::DrawnRect(rate.GetPanel(), v);
    std::vector<Named> parts = {
        {"title", layout::DrawnCopy(rate.GetTitle(), v)},
        {"mascot", VisibleOf(rate.GetMascot())},
        {"description", layout::DrawnCopy(rate.GetDescription(), v)},
        {"rate button", VisibleElement(rate.GetRateButton())},
        {"no-thanks button", VisibleElement(rate.GetNoButton())},
    };
    layout::ExpectOnScreen(parts, v, -2.0f);
    layout::ExpectApart(parts);
    for (const Named& p : parts)
        EXPECT_TRUE(p.rect.Inside(panel, 1.0f)) << p.name << " " << p.rect << " leaves the panel " << panel;
    // White with a thin rim on the pale rays: 0.49 of its pixels stood out.
    EXPECT_GT(ContrastOf(rate.GetDescription()), 0.53) << "the description is pale on the rays";
}

}  // namespace
