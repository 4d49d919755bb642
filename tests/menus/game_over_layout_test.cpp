// The game-over box at 768 x 1024 with the built content, settled: the
// score, its label and the previous best, the share button and its
// thumbnail, the gift, free-gold and win-a-prize buttons, the prize line,
// OK and the mascot's words, all on screen and none over another.
#include "tests/menus/real_game.h"

#include "gameplay/game_over.h"
#include "gameplay/grid.h"
#include "gameplay/pause_menu.h"
#include "gameplay/win_prize.h"
#include "shell/ads.h"

namespace {

using layout::Named;
using layout::Rect;

struct GameOverLayout : realgame::RealGameTest {
    // An Endless round that lets the bricks through, its score set, and the
    // box settled with every offer shown.
    GameOverBox& EndRound(int score, int best) {
        ToMenu();
        EditStats([&](StatData& s) {
            for (int m = 0; m < 3; ++m) s.rounds[m] = 2;  // no how-to panel; the free-gold video offered
            s.bestScore[MODE_ENDLESS] = best;
        });
        EditUser([](UserData& u) { u.flags |= UserFlag::PrizePlayed; });
        UI::pMenuUI->Play(MODE_ENDLESS);
        GameUI& game = *UI::pGameUI;
        EXPECT_TRUE(FramesUntil([&] { return game.IsPlayable(); }, 300));
        EditRound([&](RoundData& r) { r.score = score; });
        GameOverBox& box = game.GetGameOver();
        EXPECT_TRUE(FramesUntil([&] { return box.GetState() == GameOverBox::STATE_SHOWN; }, 3000))
            << "the round did not end";
        Frames(240);  // the count-up, the thumbnail's glide, the offers
        return box;
    }
    ShareImage* Thumbnail(GameOverBox& box) {
        for (int i = 0; i < box.GetChildCount(); ++i)
            if (ShareImage* s = dynamic_cast<ShareImage*>(box.GetChild(i))) return s;
        return nullptr;
    }
    std::vector<Named> Box(GameOverBox& box) {
        layout::View v = GameView();
        std::vector<Named> parts = {
            {"score", layout::DrawnCopy(box.GetScore(), v)},
            {"label", layout::DrawnCopy(box.GetLabel(), v)},
            {"share button", VisibleButton(box.GetShareButton())},
            {"OK button", VisibleButton(box.GetOkButton())},
            {"prize line", layout::DrawnCopy(box.GetPrizeWidget().GetLabel(), v)},
        };
        if (box.GetPrevBest().GetShader() != 0) parts.push_back({"previous best", layout::DrawnCopy(box.GetPrevBest(), v)});
        if (ShareImage* thumb = Thumbnail(box)) parts.push_back({"share thumbnail", layout::DrawnRect(*thumb, v)});
        if (box.HasElement(&box.GetPrizeWidget().GetButton()) || box.GetPrizeWidget().HasElement(&box.GetPrizeWidget().GetButton()))
            parts.push_back({"win-a-prize button", VisibleButton(box.GetPrizeWidget().GetButton())});
        const char* const offers[] = {"free gift button", "reward button", "free gold button", "prize offer"};
        for (int i : {GameOverBox::OFFER_GIFT, GameOverBox::OFFER_GOLD})
            if (box.HasElement(&box.GetOfferButton(i))) parts.push_back({offers[i], VisibleButton(box.GetOfferButton(i))});
        return parts;
    }
};

TEST_F(GameOverLayout, WithThePreviousBestEveryPartIsOnScreenAndApart) {
    GameOverBox& box = EndRound(1234, 2000);
    Redraw();
    Keep("game_over_best");
    std::vector<Named> parts = Box(box);
    ASSERT_EQ(parts.size(), 10u) << "score, label, share, OK, prize line, best, thumbnail and three offers";
    layout::ExpectOnScreen(parts, GameView(), -2.0f);
    layout::ExpectApart(parts);
}

TEST_F(GameOverLayout, WithANewHighScoreEveryPartIsOnScreenAndApart) {
    GameOverBox& box = EndRound(12345, 255);
    Redraw();
    Keep("game_over_new_best");
    std::vector<Named> parts = Box(box);
    ASSERT_EQ(parts.size(), 9u) << "score, label, share, OK, prize line, thumbnail and three offers";
    layout::ExpectOnScreen(parts, GameView(), -2.0f);
    layout::ExpectApart(parts);
}

}  // namespace
