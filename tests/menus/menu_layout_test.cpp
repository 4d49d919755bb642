// The main menu and the pause menu as a player sees them at 768 x 1024 with
// the built content: the logo centred and whole, the buttons on screen, the
// bottom row centred and no two buttons on top of each other.
#include "tests/menus/real_game.h"

#include "gameplay/grid.h"
#include "gameplay/pause_menu.h"
#include "shell/game_clock.h"
#include "menus/menu_background.h"

namespace {

using layout::Named;
using layout::Rect;

struct MenuLayout : realgame::RealGameTest {
    // The bounds of what the logo adds to the frame: drawn with and without it.
    Rect LogoPixels(Nox::Mesh& logo, const Rect& band) {
        Redraw();
        std::vector<unsigned char> with = frame;
        const int shader = logo.GetShader();
        logo.SetShader(0);
        Redraw();
        logo.SetShader(shader);
        Rect r = Difference(with, frame, band);
        frame = with;
        return r;
    }
};

TEST_F(MenuLayout, MenuButtonsAndLogoSitOnScreenApartAndCentred) {
    ToMenu();
    MainMenu& menu = *UI::pMenuUI;
    layout::View view = GameView();
    std::vector<Named> modes, row;
    for (int i = 0; i < menu.GetModeButtonCount(); ++i)
        modes.push_back({"mode button " + std::to_string(menu.GetModeButton(i).GetMode()),
                         layout::DrawnRect(menu.GetModeButton(i), view)});
    for (int i = 0; i < menu.GetBottomButtonCount(); ++i)
        row.push_back({"bottom button " + std::to_string(i), layout::DrawnRect(menu.GetBottomButton(i), view)});
    std::vector<Named> all = modes;
    all.insert(all.end(), row.begin(), row.end());
    all.push_back({"more games", layout::DrawnRect(menu.GetMoreGamesButton(), view)});
    layout::ExpectOnScreen(all, view);
    layout::ExpectApart(all);

    Rect span;
    for (const Named& b : row) span.Add(b.rect);
    EXPECT_NEAR(span.CentreX(), kWidth / 2.0f, 4.0f) << "bottom row " << span;

    Rect logo = LogoPixels(UI::pMenuBG->GetLogo(), Rect(0, 0, kWidth, 400));
    Keep("menu");
    ASSERT_FALSE(logo.Empty());
    EXPECT_NEAR(logo.CentreX(), kWidth / 2.0f, 4.0f) << "logo " << logo;
    EXPECT_GE(logo.y0, 2.0f) << "the logo is cut by the top edge: " << logo;
}

TEST_F(MenuLayout, PauseMenuLogoIsCentredAndItsButtonsApart) {
    ToMenu();
    EditStats([](StatData& s) { s.rounds[MODE_ENDLESS] = 1; });  // no how-to panel
    UI::pMenuUI->Play(MODE_ENDLESS);
    GameUI& game = *UI::pGameUI;
    ASSERT_TRUE(FramesUntil([&] { return game.IsPlayable(); }, 300));
    Frames(30);
    PauseGame(true);
    PauseMenu& pause = game.GetPauseMenu();
    ASSERT_TRUE(FramesUntil([&] { return pause.GetState() == PauseMenu::STATE_OPEN; }, 10));
    Frames(2);
    layout::View view = GameView();
    std::vector<Named> buttons = {{"play", layout::DrawnRect(pause.GetPlayButton(), view)},
                                  {"home", layout::DrawnRect(pause.GetHomeButton(), view)}};
    layout::ExpectOnScreen(buttons, view);
    layout::ExpectApart(buttons);
    Rect logo = LogoPixels(pause.GetLogo(), Rect(0, 0, kWidth, 512));
    Keep("pause");
    ASSERT_FALSE(logo.Empty());
    EXPECT_NEAR(logo.CentreX(), kWidth / 2.0f, 4.0f) << "logo " << logo;
    EXPECT_TRUE(logo.Inside(layout::Screen(view))) << logo;
}

}  // namespace
