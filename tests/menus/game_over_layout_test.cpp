// The game-over box at 768 x 1024 with the built content, settled: the
// score, its label and the previous best, the share button and its
// thumbnail, the gift, free-gold and win-a-prize buttons, the prize line,
// OK and the mascot's words, all on screen and none over another.
#include "tests/menus/real_game.h"

#include "gameplay/game_over.h"
#include "gameplay/pause_menu.h"
#include "gameplay/win_prize.h"

namespace {

using layout::Named;
using layout::Rect;

struct GameOverLayout : realgame::RealGameTest {
    GameOverBox& EndRound(int score, int best) {
        ToGameOver(score, best);
        return UI::pGameUI->GetGameOver();
    }
    std::vector<Named> Box(GameOverBox& box) {
        layout::View v = GameView();
        std::vector<Named> parts = {
            {"score", layout::DrawnCopy(box.GetScore(), v)},
            {"label", layout::DrawnCopy(box.GetLabel(), v)},
            {"share button", VisibleElement(box.GetShareButton())},
            {"OK button", VisibleElement(box.GetOkButton())},
            {"prize line", layout::DrawnCopy(box.GetPrizeWidget().GetLabel(), v)},
        };
        if (box.GetPrevBest().GetShader() != 0) parts.push_back({"previous best", layout::DrawnCopy(box.GetPrevBest(), v)});
        if (ShareImage* thumb = Child<ShareImage>(box)) parts.push_back({"share thumbnail", VisibleElement(*thumb)});
        if (box.HasElement(&box.GetPrizeWidget().GetButton()) || box.GetPrizeWidget().HasElement(&box.GetPrizeWidget().GetButton()))
            parts.push_back({"win-a-prize button", VisibleElement(box.GetPrizeWidget().GetButton())});
        const char* const offers[] = {"free gift button", "reward button", "free gold button", "prize offer"};
        for (int i : {GameOverBox::OFFER_GIFT, GameOverBox::OFFER_GOLD})
            if (box.HasElement(&box.GetOfferButton(i))) parts.push_back({offers[i], VisibleElement(box.GetOfferButton(i))});
        return parts;
    }
};

// A score under the best shows the previous best; above it, a new high score
// moves the label and the score down and shows no best.
struct Ending {
    int score, best;
    size_t parts;
};

class GameOverParts : public GameOverLayout, public ::testing::WithParamInterface<Ending> {};

TEST_P(GameOverParts, AreOnScreenAndApart) {
    const Ending e = GetParam();
    GameOverBox& box = EndRound(e.score, e.best);
    Redraw();
    Keep(("game_over_" + std::to_string(e.score)).c_str());
    std::vector<Named> parts = Box(box);
    ASSERT_EQ(parts.size(), e.parts) << "score, label, share, OK, prize line, thumbnail and three offers, and the best";
    layout::ExpectOnScreen(parts, GameView(), -2.0f);
    layout::ExpectApart(parts);
}

std::string EndingName(const ::testing::TestParamInfo<Ending>& info) {
    return info.param.score > info.param.best ? "NewBest" : "UnderTheBest";
}

INSTANTIATE_TEST_SUITE_P(BestAndNewBest, GameOverParts, ::testing::Values(Ending{1234, 2000, 10}, Ending{12345, 255, 9}),
                         EndingName);

}  // namespace
