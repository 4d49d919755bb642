/*
 * Exercises the gold prize popup, the pile of gold bars and the share icon projection without a
 * running game: time passes when a test calls Simulate. A prize is given its amount by a Start
 * call, is opened under a screen element, pays on its first step and begins counting on its
 * second; a video prize waits for a confirmed reward before it pays. Collecting turns counting
 * into a fade that hands back the focus and closes the popup. Save data, analytics events and ad
 * states come from the base fixture, and the epoch clock is replaced by a constant one.
 */
#include "gameplay/gold_prize.h"

#include <cmath>

#include "foundation/nox_platform.h"
#include "foundation/rng.h"
#include "shell/game_clock.h"
#include "tests/gameplay/end_fixture.h"

namespace {

const float kStep = 0.0125f;
// A constant time lets the gift test compare the stored time exactly.
uint32_t FixedClock() { return 5000000u; }

class GoldPrizeTest : public endtest::EndFixture {
protected:
    void SetUp() override {
        EndFixture::SetUp();
        NoxPlatform::SetEpochClock(FixedClock);
        // The screen holds the focus before a prize opens, so tests can watch the prize take it
        // and give it back.
        root.AddChild(&screen);
        root.SetInputFocus(&screen);
    }
    void TearDown() override {
        // The hook is set through a static call, so FixedClock would otherwise outlast this test.
        NoxPlatform::SetEpochClock(nullptr);
        EndFixture::TearDown();
    }
    // Goes in whole steps, so the time is rounded up: 1.05 seconds is 84 steps, and float error in
    // t can add one. Callers leave some slack round the moments they check.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += kStep) prize.Simulate(kStep);
    }
    // The blank message gives the prize its chance to react to a button marked as pressed, so no
    // tap position is needed.
    void Collect() {
        prize.GetCollectButton().SetButtonPressed(BUTTON_ANY);
        prize.ProcessMessage(InputMessage());
    }
    UIElement screen;
    GoldPrize prize;
};

TEST_F(GoldPrizeTest, FixedRewardIsSavedBeforeTheBarsAndCountsUpWithTenShakes) {
    SetGold(10);
    prize.StartReward(25);
    prize.Open(&screen);
    EXPECT_EQ(root.GetInputFocus(), &prize);
    EXPECT_EQ(Gold(), 10);
    // The first step pays 10 + 25 = 35; opening alone left the gold at 10.
    prize.Simulate(kStep);
    EXPECT_EQ(prize.GetState(), GoldPrize::STATE_DROPPING);
    EXPECT_EQ(Gold(), 35);
    EXPECT_EQ(prize.GetTarget(), 25);
    std::vector<std::string> names = EventNames();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "MissionComplete");
    EXPECT_EQ(names[1], "FirstMissionComplete");
    // The trailing tab ends the value, so a reward of 250 would not match.
    EXPECT_NE(EventParams("MissionComplete").find("GoldReward\t25\t"), std::string::npos);

    prize.Simulate(kStep);
    EXPECT_EQ(prize.GetState(), GoldPrize::STATE_COUNTING);
    for (int i = 0; i < 80; ++i) {  // one second
        float last = prize.GetShown();
        prize.Simulate(kStep);
        // The count gains at least 15 a second, or 0.1875 a step. The step that reaches 25 may be
        // shorter, so it is left out.
        if (prize.GetShown() < 25.0f) {
            EXPECT_GE(prize.GetShown() - last, 15.0f * kStep - 1e-4f) << i;
        }
    }
    // At 15 a second 25 takes at most 1.67 seconds; with the 80 steps above, three have passed.
    Run(2.0f);
    EXPECT_EQ(prize.GetShown(), 25.0f);
    EXPECT_EQ(prize.GetShakeCount(), 10);

    Reload();
    EXPECT_EQ(Gold(), 35);
    EXPECT_NE(Save()->GetUserData().flags & UserFlag::FirstMissionComplete, 0u);
}

TEST_F(GoldPrizeTest, CollectOnlyWhileCountingThenTheFocusGoesBack) {
    prize.StartReward(25);
    prize.Open(&screen);
    Collect();  // granting: not yet
    EXPECT_EQ(prize.GetState(), GoldPrize::STATE_GRANTING);
    // One step grants and the next starts the count; only then does the button work.
    prize.Simulate(kStep);
    prize.Simulate(kStep);
    ASSERT_EQ(prize.GetState(), GoldPrize::STATE_COUNTING);
    Collect();
    EXPECT_EQ(prize.GetState(), GoldPrize::STATE_FADING);
    EXPECT_EQ(root.GetInputFocus(), &prize);
    Run(1.0f);
    EXPECT_EQ(prize.GetState(), GoldPrize::STATE_CLOSED);
    EXPECT_EQ(root.GetInputFocus(), &screen);
    EXPECT_EQ(screen.GetChildCount(), 0);
}

TEST_F(GoldPrizeTest, FreeGiftBeyondTheTableUsesTheLastGiftAndStartsTheWait) {
    UserData u = Save()->GetUserData();
    u.giftCount = 7;
    Save()->SetUserData(u);
    // StartFree returns the amount but leaves the count to the grant, so a second start after
    // resetting the count gives the first gift.
    EXPECT_EQ(prize.StartFree(), 40);
    u.giftCount = 0;
    Save()->SetUserData(u);
    EXPECT_EQ(prize.StartFree(), 20);
    prize.Open(&screen);
    prize.Simulate(kStep);
    const UserData& after = Save()->GetUserData();
    EXPECT_EQ(after.gold, 20);
    EXPECT_EQ(after.giftCount, 1);
    EXPECT_EQ(after.lastGiftTime, 5000000u);
    EXPECT_EQ(after.giftWait, 3600);  // the wait of the next gift
    EXPECT_EQ(EventNames()[0], "FreeGift_Gold");

    // The index is the count held within 0 and table - 1: count 9 with 2 gifts gives 1, and -3
    // gives 0.
    struct Case {
        int count, table, index;
    } cases[] = {{0, 2, 0}, {1, 2, 1}, {9, 2, 1}, {-3, 2, 0}, {4, 1, 0}};
    for (const Case& c : cases) EXPECT_EQ(GoldPrize::GiftIndex(c.count, c.table), c.index) << c.count;
}

TEST_F(GoldPrizeTest, VideoPaysOnlyWhenTheRewardIsConfirmed) {
    qelAds::FetchAd(qelAds::AD_REWARDED, "reward-game");
    adStates["reward-game"] = qelAds::AD_STATE_READY;
    // The next video time is measured from this timer: 1000 + 180 = 1180 after a paid video.
    Save()->SetTimer(TIMER_PLAY, 1000.0);

    // The player closes the video early: nothing is paid.
    prize.StartAd();
    prize.Open(&screen);
    Run(0.1f);
    EXPECT_EQ(prize.GetState(), GoldPrize::STATE_VIDEO);
    EXPECT_EQ(java.Calls("ShowAd").size(), 1u);
    adStates["reward-game"] = qelAds::AD_STATE_SHOWING;
    Run(3.0f);
    EXPECT_EQ(prize.GetState(), GoldPrize::STATE_VIDEO);  // held while it shows
    adStates["reward-game"] = qelAds::AD_STATE_NONE;
    // Once the video is gone without a confirmed reward, the prize gives up within this time and
    // fades.
    Run(1.05f);
    EXPECT_EQ(prize.GetState(), GoldPrize::STATE_FADING);
    Run(0.5f);
    EXPECT_EQ(prize.GetState(), GoldPrize::STATE_CLOSED);
    EXPECT_EQ(Gold(), 0);
    // Although the Java side was asked to show the video, the ShowAd event is logged only along
    // with a paid reward.
    EXPECT_TRUE(EventNames().empty());

    // Watched to the end.
    prize.StartAd();
    prize.Open(&screen);
    Run(0.1f);
    // This confirmation is what releases the payment; the ad state stays at none.
    earned["reward-game"] = 1;
    Run(0.6f);
    EXPECT_EQ(prize.GetState(), GoldPrize::STATE_COUNTING);
    const UserData& u = Save()->GetUserData();
    EXPECT_EQ(u.gold, 15);
    EXPECT_EQ(u.nextAdTime, 1180u);
    EXPECT_EQ(u.adCount, 1);
    EXPECT_NE(u.flags & UserFlag::FirstRewardVideoGold, 0u);
    std::vector<std::string> names = EventNames();
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0], "ShowAd");
    EXPECT_EQ(names[1], "RewardVideo_Gold");
    EXPECT_EQ(names[2], "FirstRewardVideo_Gold");
    Reload();
    EXPECT_EQ(Gold(), 15);
}

TEST_F(GoldPrizeTest, HeapFillsRowsOfThreeFromTheBottomWithTheMiddleInRuns) {
    int rows = GoldPrize::BarRows();
    ASSERT_GT(rows, 1);
    // One row fewer than BarRows is filled, three bars to a row: 5 rows would give 12 slots.
    int slots = 3 * rows - 3;
    GoldSlot out[64];
    RNGTwister rng;

    // Small amounts show one bar each.
    rng.SetKey(7u);
    EXPECT_EQ(GoldPrize::LayoutBars(25, GoldPrize::MODE_REWARD, rng, out, 64), 25);

    // A large amount: at most one bar per slot, the outer columns always
    // filled, rows rising up the screen, delays in slot order.
    rng.SetKey(7u);
    int n = GoldPrize::LayoutBars(100000, GoldPrize::MODE_FREE, rng, out, 64);
    EXPECT_LE(n, slots);
    // Two outer columns over rows - 1 rows set the minimum; only the middle column has gaps.
    EXPECT_GE(n, 2 * (rows - 1));
    for (int i = 1; i < n; ++i) {
        EXPECT_GT(out[i].delay, out[i - 1].delay);
        EXPECT_LE(out[i].pos.y, out[i - 1].pos.y + 1e-3f);
        EXPECT_EQ(out[i].pos.z, -500.0f);
    }
    EXPECT_GE(out[0].delay, 0.0f);
    EXPECT_LT(out[n - 1].delay, 1.0f);
    // The first row starts from the left edge of the plane 500 units nearer.
    EXPECT_FLOAT_EQ(out[0].pos.x, 0.5f * gMinPos.x);
    EXPECT_FLOAT_EQ(out[0].pos.y, 0.5f * gMaxPos.y - 0.25f * GoldPrize::BarScale() * gBrickW * 0.5f);

    // Never more than the room given.
    rng.SetKey(7u);
    EXPECT_EQ(GoldPrize::LayoutBars(100000, GoldPrize::MODE_FREE, rng, out, 10), 10);
}

TEST_F(GoldPrizeTest, BarsShowTheAmountUpToTheSlotsAndCollectFliesTheDroppedOnes) {
    int slots = 3 * GoldPrize::BarRows() - 3;
    prize.StartReward(25);
    prize.Open(&screen);
    prize.Simulate(kStep);
    prize.Simulate(kStep);
    EXPECT_EQ(prize.GetActiveBarCount(), 25);

    prize.StartReward(100000);
    prize.Open(&screen);
    // Opening again for a new reward clears the 25 bars of the last one, whose gold was already
    // paid.
    EXPECT_EQ(prize.GetActiveBarCount(), 0);
    prize.Simulate(kStep);
    prize.Simulate(kStep);
    int shown = prize.GetActiveBarCount();
    EXPECT_LE(shown, slots);
    EXPECT_GT(shown, slots / 2);
    // Collect while they drop: the waiting ones go, the rest fly off.
    Run(0.3f);
    Collect();
    int flying = prize.GetActiveBarCount();
    EXPECT_GT(flying, 0);
    EXPECT_LT(flying, shown);
    EXPECT_EQ(prize.GetState(), GoldPrize::STATE_FADING);
    // The focus returns when the veil is gone, but the state stays at fading until the last bar
    // has landed.
    Run(0.45f);
    EXPECT_EQ(prize.GetState(), GoldPrize::STATE_FADING);  // veil gone, bars still out
    EXPECT_EQ(root.GetInputFocus(), &screen);
    Run(0.5f);
    EXPECT_EQ(prize.GetActiveBarCount(), 0);
    EXPECT_EQ(prize.GetState(), GoldPrize::STATE_CLOSED);
    // Both rewards were paid in full, 25 + 100000, though the second count was cut short.
    EXPECT_EQ(Gold(), 100025);
    EXPECT_EQ(prize.GetShown() < 100000.0f, true);  // counting stopped at collect
}

TEST_F(GoldPrizeTest, PileSendsItsTwentySixBarsToTheCounterOneAfterAnother) {
    WinPrize_Gold pile;
    pile.Open(&screen);
    EXPECT_EQ(pile.GetState(), WinPrize_Gold::STATE_SHOWN);
    EXPECT_EQ(root.GetInputFocus(), &screen);  // no focus change
    EXPECT_EQ(pile.GetActiveBarCount(), int(WinPrize_Gold::kPileBars));
    for (int i = 0; i < 120; ++i) pile.Simulate(kStep);
    EXPECT_EQ(pile.GetActiveBarCount(), int(WinPrize_Gold::kPileBars));  // immortal once landed

    pile.GetButton().SetButtonPressed(BUTTON_ANY);
    EXPECT_TRUE(pile.ProcessMessage(InputMessage()));
    EXPECT_EQ(pile.GetState(), WinPrize_Gold::STATE_COLLECTING);
    EXPECT_EQ(pile.GetActiveBarCount(), 0);
    // Every landed bar is exchanged for one flying to the counter, so the total of 26 carries
    // over.
    EXPECT_EQ(pile.GetActiveGrabCount(), int(WinPrize_Gold::kPileBars));
    pile.GetButton().SetButtonPressed(BUTTON_ANY);
    EXPECT_TRUE(pile.ProcessMessage(InputMessage()));  // taken, nothing more
    EXPECT_EQ(pile.GetActiveGrabCount(), int(WinPrize_Gold::kPileBars));
    // The limit of 800 steps, ten seconds, turns a pile that never closes into a failure and not a
    // hang.
    for (int i = 0; i < 800 && pile.GetState() != WinPrize_Gold::STATE_CLOSED; ++i) pile.Simulate(kStep);
    EXPECT_EQ(pile.GetState(), WinPrize_Gold::STATE_CLOSED);
    EXPECT_EQ(screen.GetChildCount(), 0);
}

TEST(ShareIconProjection, SeesFourTimesTheScreenHeightAtTheViewDepth) {
    const float d = gViewDepth, n = 0.1f * gViewDepth;
    Nox::Transform p = ShareIconProjection(768, 1024);
    float w = 768.0f * 4096.0f / 1024.0f;
    EXPECT_FLOAT_EQ(p[0], 2.0f * d / w);
    // The view is 4 x 1024 = 4096 high and 3072 wide at the view depth. The minus sign is there
    // because y grows down the screen.
    EXPECT_FLOAT_EQ(p[5], -2.0f * d / 4096.0f);
    // These two terms map depth n to -1 and depth 5000 to 1 after the divide by w, which p[11]
    // makes equal to z.
    EXPECT_FLOAT_EQ(p[10], (n + 5000.0f) / (5000.0f - n));
    EXPECT_FLOAT_EQ(p[14], -10000.0f * n / (5000.0f - n));
    EXPECT_FLOAT_EQ(p[11], 1.0f);
    EXPECT_FLOAT_EQ(p[15], 0.0f);
}

TEST_F(GoldPrizeTest, EmptyGiftTableGivesNothing) {
    GameData::GetInstance()->InitSettings(XMLParser(CString<wchar_t>(L"<S><Gifts/><Bricks><B anim=\"skin_brick\"/></Bricks></S>")),
                                          XMLParser());
    EXPECT_EQ(prize.StartFree(), 0);
    prize.Open(&screen);
    prize.Simulate(kStep);
    EXPECT_EQ(Gold(), 0);
    // An empty gift still counts as taken, so the count moves on though no gold is paid.
    EXPECT_EQ(Save()->GetUserData().giftCount, 1);
}

}  // namespace
