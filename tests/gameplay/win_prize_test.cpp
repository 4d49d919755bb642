/*
 * Drives the prize widget through Open and Simulate and checks which skins it lists, shows and
 * animates. Open gathers the prize skins not yet unlocked in the save and shuffles them with the
 * global generator; Simulate then raises and sinks them in turn. The save must therefore be set up
 * before Open.
 */
#include "gameplay/win_prize.h"

#include "foundation/rng.h"
#include "tests/gameplay/end_fixture.h"

namespace {

const float kStep = 0.0125f;

class WinPrizeTest : public endtest::EndFixture {
protected:
    void Run(float seconds) {
        // The small margin keeps rounding in the summed t from adding a step: 1.9875 seconds must
        // be 159 steps, not 160.
        for (float t = 0.0f; t < seconds - 1e-4f; t += kStep) widget.Simulate(kStep);
    }
    bool HasButton() {
        // The button can be reached through GetButton even when it is not shown, so only the child
        // list tells.
        for (int i = 0; i < widget.GetChildCount(); ++i)
            if (widget.GetChild(i) == &widget.GetButton()) return true;
        return false;
    }
    WinPrize_Brick widget;
};

TEST_F(WinPrizeTest, EverySkinWonLeavesNoButtonAndSaysMoreAreComing) {
    Save()->Unlock(1, BRICK_SOURCE_PRIZE);
    Save()->Unlock(2, BRICK_SOURCE_PRIZE);
    widget.Open(&root);
    EXPECT_EQ(widget.GetPrizeSkins().Count(), 0);
    EXPECT_FALSE(HasButton());
    EXPECT_EQ(std::wstring(widget.GetLabel().GetText().c_str()), L"More soon");
    EXPECT_EQ(widget.GetShownSkin(), -1);
    Run(5.0f);  // cycles with nothing to show
    EXPECT_EQ(widget.GetShownSkin(), -1);
}

TEST_F(WinPrizeTest, ListIsTheLockedPrizeSkinsShuffledAgainAtEveryOpen) {
    widget.Open(&root);
    EXPECT_TRUE(HasButton());
    EXPECT_EQ(std::wstring(widget.GetLabel().GetText().c_str()), L"100 gold");
    for (int round = 0; round < 3; ++round) {
        RNGTwister copy;
        copy.SetKey(77u + round);
        // Equal keys make both generators yield the same draws, so copy predicts the order,
        // provided Open draws for the shuffle first.
        g_rng.SetKey(77u + round);
        Nox::Array<int> expected;
        expected.Push(1);
        expected.Push(2);
        ShuffleArray(copy, expected, 7);
        widget.Open(&root);
        ASSERT_EQ(widget.GetPrizeSkins().Count(), 2);
        EXPECT_EQ(widget.GetPrizeSkins()[0], expected[0]);
        EXPECT_EQ(widget.GetPrizeSkins()[1], expected[1]);
        EXPECT_EQ(widget.GetShownSkin(), expected[0]);
    }
}

TEST_F(WinPrizeTest, EachSkinRisesStaysSinksAndTheNextFollows) {
    widget.Open(&root);
    int first = widget.GetShownSkin();
    Run(1.9875f);  // shut for two seconds after opening
    EXPECT_EQ(widget.GetWindowScale(), 0.0f);
    Run(0.5125f);
    EXPECT_NEAR(widget.GetWindowScale(), 1.0f, 1e-3f);
    EXPECT_EQ(widget.GetPhase(), WinPrize_Brick::PHASE_RISING);
    // Now 2.5 seconds in; 3.3 finds it sinking, 3.8 shut with the old skin still set, and 4.85
    // rising with the next.
    Run(0.8f);
    EXPECT_EQ(widget.GetPhase(), WinPrize_Brick::PHASE_SINKING);
    Run(0.5f);
    EXPECT_NEAR(widget.GetWindowScale(), 0.0f, 1e-3f);
    EXPECT_EQ(widget.GetShownSkin(), first);
    Run(1.05f);
    EXPECT_EQ(widget.GetPhase(), WinPrize_Brick::PHASE_RISING);
    EXPECT_NE(widget.GetShownSkin(), first);
    // The brick starts its turn again with the new skin.
    EXPECT_NEAR(widget.GetSpin(), -0.25f * 3.14159265f, 0.15f);
}

TEST_F(WinPrizeTest, OneSkinLeftRisesAgainEveryCycle) {
    Save()->Unlock(1, BRICK_SOURCE_PRIZE);
    widget.Open(&root);
    ASSERT_EQ(widget.GetPrizeSkins().Count(), 1);
    for (int cycle = 0; cycle < 3; ++cycle) {
        Run(3.3f);
        EXPECT_EQ(widget.GetShownSkin(), 2) << cycle;
    }
}

}  // namespace
