/*
 * Drives the victory screen through its states with fixed time steps: fade-in, prize, shown,
 * fade-out and closed. The prize step either passes after a short wait or holds the screen until
 * the gold is collected, and the capture follows it. The save data decides whether there is a
 * prize, so tests prepare it before opening the screen. The root is looked at for the focus only;
 * time steps and presses go straight to the screen.
 */
#include "gameplay/victory.h"

#include "shell/gold_ui.h"
#include "tests/gameplay/end_fixture.h"

namespace {

const float kStep = 0.0125f;

class VictoryTest : public endtest::EndFixture {
protected:
    void SetUp() override {
        EndFixture::SetUp();
        root.AddChild(&screen);
    }
    void Run(float seconds) {
        // The small tolerance keeps rounding in the summed time from adding a step, so 0.1625 s is
        // exactly 13 steps.
        for (float t = 0.0f; t < seconds - 1e-4f; t += kStep) victory.SimulateAll(kStep);
    }
    // Sets the button's pressed flag and passes an empty message straight to the screen, so
    // neither a position nor the focus plays a part.
    void Press(Button& b) {
        b.SetButtonPressed(BUTTON_ANY);
        victory.ProcessMessage(InputMessage());
    }
    UIElement screen;
    Victory victory;
};

TEST_F(VictoryTest, WithoutTheArcadeBrickCapturesRightAfterTheFadeIn) {
    victory.Open(&screen);
    EXPECT_EQ(root.GetInputFocus(), &victory);
    EXPECT_EQ(victory.GetState(), Victory::STATE_FADE_IN);
    // The fade-in takes about 0.3 s, so the alpha is near one half here. The runs add up to
    // 0.3125, 0.6 and 0.625 s: the prize state begins after the fade and ends about 0.3 s later.
    Run(0.15f);
    EXPECT_NEAR(victory.GetAlpha(), 0.5f, 0.05f);
    Run(0.1625f);
    EXPECT_EQ(victory.GetState(), Victory::STATE_PRIZE);
    EXPECT_FALSE(victory.HasElement(&victory.GetPrize()));
    Run(0.2875f);
    EXPECT_EQ(victory.GetState(), Victory::STATE_PRIZE);
    Run(0.025f);
    EXPECT_EQ(victory.GetState(), Victory::STATE_SHOWN);
    EXPECT_EQ(victory.GetCaptureCount(), 1);
    EXPECT_EQ(Gold(), 0);
    EXPECT_TRUE(g_bShowGold);
    EXPECT_EQ(victory.GetOkButton().GetOpacity(), 1.0f);
}

TEST_F(VictoryTest, ArcadeBrickOwnerGetsTwentyFiveGoldAndTheCaptureWaitsForIt) {
    // The test relies on skin 3 carrying the prize material; it must be unlocked as well before
    // FindPrizeSkin returns it.
    ASSERT_EQ(GameData::GetInstance()->GetSkin(3).material, int(Victory::kPrizeMaterial));
    EXPECT_EQ(Victory::FindPrizeSkin(), -1);
    Save()->Unlock(3, BRICK_SOURCE_ARCADE);
    EXPECT_EQ(Victory::FindPrizeSkin(), 3);
    SetGold(5);
    victory.Open(&screen);
    Run(0.3125f);
    ASSERT_TRUE(victory.HasElement(&victory.GetPrize()));
    EXPECT_EQ(root.GetInputFocus(), &victory.GetPrize());
    Run(0.05f);
    // The gold is added when the prize appears, 5 + 25 = 30, and not when it is collected.
    EXPECT_EQ(Gold(), 30);
    // However long the player waits, the capture is held back until the prize has been collected
    // and has left the screen.
    Run(3.0f);
    EXPECT_EQ(victory.GetState(), Victory::STATE_PRIZE);
    EXPECT_EQ(victory.GetCaptureCount(), 0);
    victory.GetPrize().GetCollectButton().SetButtonPressed(BUTTON_ANY);
    victory.GetPrize().ProcessMessage(InputMessage());
    Run(2.0f);
    EXPECT_FALSE(victory.HasElement(&victory.GetPrize()));
    EXPECT_EQ(victory.GetState(), Victory::STATE_SHOWN);
    EXPECT_EQ(victory.GetCaptureCount(), 1);
    EXPECT_EQ(root.GetInputFocus(), &victory);
    Reload();
    EXPECT_EQ(Gold(), 30);
}

TEST_F(VictoryTest, OkBeforeTheCaptureClosesWithoutCapturingAndLogsTheVictory) {
    StatData s = Save()->GetStatData();
    s.deaths[0] = 4;  // this round already counted
    Save()->SetStatData(s);
    RoundData r = Save()->GetRoundData();
    r.continues = 1;
    r.gold = 12;
    r.brickCount = 321;
    Save()->SetRoundData(r);
    victory.Open(&screen);
    Run(0.1f);
    Press(victory.GetOkButton());
    EXPECT_EQ(victory.GetState(), Victory::STATE_FADE_OUT);
    Run(0.2f);
    EXPECT_EQ(victory.GetState(), Victory::STATE_FADE_OUT);
    Run(0.15f);
    EXPECT_EQ(victory.GetState(), Victory::STATE_CLOSED);
    EXPECT_EQ(victory.GetCaptureCount(), 0);
    // Nothing had the focus before the screen opened, so null is what it gives back.
    EXPECT_EQ(root.GetInputFocus(), nullptr);
    EXPECT_EQ(screen.GetChildCount(), 0);
    ASSERT_EQ(EventNames().size(), 1u);
    // Names and values alternate, each followed by a tab, the last one too. The count of 4 is
    // logged as stored, without adding this round again.
    EXPECT_EQ(EventParams("Victory"), "Victories\t4\tContinues\t1\tGoldCollected\t12\tBrickCount\t321\t");
}

TEST_F(VictoryTest, ShareWorksInEveryStateAndLogsEachTime) {
    victory.Open(&screen);
    // The first press falls into the fade-in and the second comes a second later, when the screen
    // is fully shown; both are logged.
    Press(victory.GetShareButton());
    Run(1.0f);
    Press(victory.GetShareButton());
    std::vector<std::string> names = EventNames();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "Share_Victory");
    EXPECT_EQ(names[1], "Share_Victory");
}

TEST_F(VictoryTest, StreaksFillNearlyThePoolAndNeverOverflowIt) {
    victory.Open(&screen);
    int most = 0;
    // Five seconds is several streak lifetimes, so the count reaches its steady level. It is
    // checked after each step because a brief overflow would be missed at the end.
    for (int i = 0; i < 400; ++i) {
        victory.SimulateAll(kStep);
        int n = victory.GetActiveStreakCount();
        ASSERT_LE(n, int(Victory::kStreaks));
        if (n > most) most = n;
    }
    // 64 a second living about 1.15 s: some 74 at once.
    EXPECT_GE(most, 60);
}

}  // namespace
