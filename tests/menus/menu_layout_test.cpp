// The main menu and the pause menu as a player sees them at 768 x 1024 with
// the built content: the logo centred and whole, the buttons on screen, the
// bottom row centred and no two buttons on top of each other.
#include "tests/menus/real_game.h"

#include "gameplay/grid.h"
#include "gameplay/pause_menu.h"
#include "gameplay/tutorial.h"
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

// The how-to panel of a mode's first round: its sentence inside the panel,
// clear of the pictures and the OK button.
class HowToLayout : public MenuLayout, public ::testing::WithParamInterface<int> {};

TEST_P(HowToLayout, TheSentenceFitsThePanel) {
    ToMenu();
    EditStats([](StatData& s) { s.rounds[MODE_ENDLESS] = 1; });  // every mode open, none played but Endless
    const int mode = GetParam();
    if (mode == MODE_ENDLESS) EditStats([](StatData& s) { s.rounds[MODE_ENDLESS] = 0; s.rounds[MODE_ARCADE] = 1; });
    UI::pMenuUI->Play(mode);
    TutorialMenu& howTo = UI::pGameUI->GetHowTo();
    ASSERT_TRUE(FramesUntil([&] { return howTo.GetState() > 0 && howTo.GetFade() >= 1.0f; }, 300)) << "no how-to panel";
    Frames(10);
    Redraw();
    Keep(("how_to_" + std::to_string(mode)).c_str());
    layout::View v = GameView();
    Rect panel = layout::DrawnRect(howTo.GetPanel(), v);
    Rect text = layout::DrawnCopy(howTo.GetText(), v);
    ASSERT_FALSE(text.Empty());
    EXPECT_TRUE(text.Inside(Rect(panel.x0 + 32, panel.y0 + 16, panel.x1 - 32, panel.y1 - 16)))
        << "the sentence " << text << " leaves the panel " << panel;
    layout::ExpectOnScreen({{"sentence", text}}, v, -48.0f);
    // Yellow with a light brown rim on the cream panel: 0.28 of its pixels stood out.
    EXPECT_GT(ContrastOf(howTo.GetText()), 0.32) << "the sentence is pale on the panel";
    std::vector<Named> parts = {{"sentence", text},
                                {"mode picture", layout::DrawnCopy(howTo.GetModePicture(), v)},
                                {"picture", layout::DrawnCopy(howTo.GetPicture(), v)},
                                {"OK button", layout::DrawnRect(howTo.GetOkButton(), v)}};
    layout::ExpectApart(parts);
}

INSTANTIATE_TEST_SUITE_P(EveryMode, HowToLayout, ::testing::Values(MODE_ARCADE, MODE_TIMED, MODE_ENDLESS));

}  // namespace
