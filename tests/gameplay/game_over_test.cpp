/*
 * Drives the game-over box and its panda through fixed steps and checks what they show, offer and
 * log. A test first writes round, user or statistics data into the save, then opens the box on the
 * fixture's root and steps it until it is shown. Button presses are set as flags on the buttons
 * and picked up when the box processes its next message. Gift times depend on a clock that the
 * tests move by hand, and the ad's readiness comes from the fixture's table, so both must be set
 * before the box looks at them.
 */
#include "gameplay/game_over.h"

#include <string>

#include "foundation/nox_platform.h"
#include "foundation/rng.h"
#include "tests/gameplay/end_fixture.h"

namespace {

const float kStep = 0.0125f;
// The time in seconds that the box sees. It outlives a single test, so a test that moves it has to
// put it back.
uint32_t gNow = 1000000;
uint32_t FixedClock() { return gNow; }

// Turns the game's string into a standard one, which gtest compares by content and can print on a
// failure.
std::wstring W(const CString<wchar_t>& s) { return std::wstring(s.c_str()); }

// Holds one box and the helpers that prepare a round, show the box and look through its children.
class GameOverTest : public endtest::EndFixture {
protected:
    void SetUp() override {
        EndFixture::SetUp();
        // The clock is in place before the box is initialized, and TearDown takes it out again so
        // that later tests do not run on gNow.
        NoxPlatform::SetEpochClock(FixedClock);
        box.Initialize(nullptr);
    }
    void TearDown() override {
        NoxPlatform::SetEpochClock(nullptr);
        EndFixture::TearDown();
    }
    // Changes the two scores and keeps the rest of the round data. Call it before Show, since the
    // box works out its label and texts on opening.
    void SetRound(int best, int score) {
        RoundData r = Save()->GetRoundData();
        r.bestScore = best;
        r.score = score;
        Save()->SetRoundData(r);
    }
    // Start and open as the in-game screen does, then run until shown.
    void Show(int deathType) {
        box.Start(deathType, 0.0f);
        box.Open(&root);
        // Two steps are enough to reach the shown state; the limit of four keeps a stuck box from
        // looping forever.
        for (int i = 0; i < 4 && box.GetState() != GameOverBox::STATE_SHOWN; ++i) box.Simulate(kStep);
        // The frame pass is separate from the fixed steps; the gift button and its countdown are
        // brought up to date there.
        box.Frame();
    }
    // Looks at direct children by address, so an element nested deeper does not count.
    bool IsChild(UIElement* e) {
        for (int i = 0; i < box.GetChildCount(); ++i)
            if (box.GetChild(i) == e) return true;
        return false;
    }
    GameOverBox box;
};

TEST_F(GameOverTest, PandaTakesThePortraitAndTextOfTheDeathType) {
    struct Case {
        int type;
        const char* sheet;
    } cases[] = {{0, "panda_haiku"}, {1, "panda_fail_1"}, {2, "panda_fail_3"},
                 {3, "panda_fail_2"}, {4, "panda_fail_2"}, {5, "panda_haiku"}};
    for (const Case& c : cases) EXPECT_STREQ(Panda::PortraitSheet(c.type), c.sheet) << c.type;

    Panda panda;
    panda.Initialize(nullptr);
    panda.Start(0, Vector3(0.0f, 0.0f, 0.0f), 0.0f);
    EXPECT_EQ(W(panda.GetMessageText()), L"victory line");
    EXPECT_TRUE(panda.active);
    // World y grows downwards, so the smallest x with the largest y is the bottom left corner.
    EXPECT_EQ(panda.GetPortrait().GetPos().x, gMinPos.x);
    EXPECT_EQ(panda.GetPortrait().GetPos().y, gMaxPos.y);

    // The haiku is the generator's next word modulo 17, read as unsigned.
    for (int type = 1; type <= 5; ++type) {
        // A second generator with the same key foretells the word that Start will draw. Nothing
        // else may draw from g_rng between the SetKey and the Start.
        RNGTwister copy;
        copy.SetKey(1234u + type);
        g_rng.SetKey(1234u + type);
        // The sign matters for words with the top bit set: 0xFFFFFFFF gives 0 modulo 17 as
        // unsigned, but -1 % 17 as signed would be -1.
        unsigned expected = copy.GenerateU32() % 17u;
        panda.Start(type, Vector3(0.0f, 0.0f, 0.0f), 0.5f);
        EXPECT_EQ(W(panda.GetMessageText()), L"haiku " + std::to_wstring(expected)) << type;
        // The delay goes in as negative time, so a start delayed by 0.5 begins at -0.5.
        EXPECT_EQ(panda.GetTime(), -0.5f);
    }

    // Type 6 lies past the last known death type. A fresh panda is needed because the first one is
    // already active.
    Panda other;
    other.Initialize(nullptr);
    other.Start(6, Vector3(0.0f, 0.0f, 0.0f), 0.0f);
    EXPECT_EQ(other.GetState(), Panda::STATE_READY);
    EXPECT_FALSE(other.active);
}

TEST_F(GameOverTest, CountUpReachesTheScoreAndStops) {
    EXPECT_EQ(GameOverBox::CountUp(0.0f, 0.0f, kStep), 0.0f);
    // Far behind it runs at five times the gap; close by at 50 a second.
    EXPECT_FLOAT_EQ(GameOverBox::CountUp(0.0f, 1000.0f, 0.1f), 500.0f);
    // A gap of 5 would give a rate of 25 a second, which is below the floor of 50, so the step is
    // 50 * 0.01 = 0.5. The two rates meet at a gap of 10.
    EXPECT_FLOAT_EQ(GameOverBox::CountUp(995.0f, 1000.0f, 0.01f), 995.5f);
    float shown = 0.0f;
    int steps = 0;
    // The step limit keeps a count that stalls short of the score from hanging the test.
    while (shown < 1234.0f && steps < 10000) {
        shown = GameOverBox::CountUp(shown, 1234.0f, kStep);
        // The last step must be cut to the gap that is left: at 50 a second a step adds 0.625,
        // which could otherwise run past the score.
        ASSERT_LE(shown, 1234.0f);
        ++steps;
    }
    EXPECT_EQ(shown, 1234.0f);
    EXPECT_LT(steps, 2000);
    EXPECT_EQ(GameOverBox::CountUp(shown, 1234.0f, kStep), 1234.0f);
}

// Minutes are cut down but never below 1, so 119 s still reads 1 min. From 3600 s on, the table
// fits seconds / 3600 + 1: exactly one hour reads 2 hours and 7200 s reads 3 hours.
TEST_F(GameOverTest, GiftWaitShowsWholeMinutesThenHoursRoundedUp) {
    struct Case {
        int seconds;
        const wchar_t* text;
    } cases[] = {{0, L"1 min"},     {30, L"1 min"},      {119, L"1 min"},      {120, L"2 min"},
                 {3599, L"59 min"}, {3600, L"2 hours"}, {7199, L"2 hours"}, {7200, L"3 hours"}};
    for (const Case& c : cases) {
        CString<wchar_t> out;
        GameOverBox::FormatWait(c.seconds, out);
        EXPECT_EQ(W(out), c.text) << c.seconds;
    }
}

// A score above the best changes the label and hides the old best. A score of 0 against a best of
// 0 is no new best, because equal does not count as beaten.
TEST_F(GameOverTest, LabelAndPreviousBestFollowTheBestAtTheRoundStart) {
    struct Case {
        int best, score;
        const wchar_t* label;
        bool fireworks;
        const wchar_t* prevBest;
    } cases[] = {
        {100, 2500, L"New best", true, L""},
        {3000, 2500, L"Score", false, L"Best: 3,000"},
        {0, 0, L"Score", false, L""},
    };
    for (const Case& c : cases) {
        SetRound(c.best, c.score);
        Show(1);
        EXPECT_EQ(W(box.GetLabelText()), c.label) << c.best;
        EXPECT_EQ(box.AreFireworksOn(), c.fireworks) << c.best;
        EXPECT_EQ(W(box.GetPrevBest().GetText()), c.prevBest) << c.best;
        // Without a previous best the label and the score sit 48 lower.
        float drop = c.prevBest[0] ? 0.0f : 48.0f;
        // Without a previous best the score stands at 124 + 48 = 172 below the top edge and the
        // label at 68 + 48 = 116.
        EXPECT_FLOAT_EQ(box.GetScore().GetPos().y, gMinPos.y + 124.0f + drop) << c.best;
        EXPECT_FLOAT_EQ(box.GetLabel().GetPos().y, gMinPos.y + 68.0f + drop) << c.best;
        box.Close();
    }
}

TEST_F(GameOverTest, ShowsOnTheSecondStepAndClosesAfterOk) {
    SetRound(0, 300);
    box.Start(2, 0.0f);
    box.Open(&root);
    EXPECT_EQ(root.GetInputFocus(), &box);
    EXPECT_EQ(box.GetState(), GameOverBox::STATE_STARTING);
    box.Simulate(kStep);
    EXPECT_EQ(box.GetState(), GameOverBox::STATE_ABOUT);
    box.Simulate(kStep);
    EXPECT_EQ(box.GetState(), GameOverBox::STATE_SHOWN);
    EXPECT_EQ(root.GetRenderFocus(), &box);
    EXPECT_TRUE(IsChild(&box.GetOkButton()));
    EXPECT_TRUE(IsChild(&box.GetShareButton()));
    EXPECT_TRUE(box.GetPanda().IsMessageShown());

    // 400 steps are 5 s, ample time for the shown score to count up to 300.
    for (int i = 0; i < 400; ++i) box.Simulate(kStep);
    EXPECT_EQ(box.GetShownScore(), 300.0f);

    // Setting the flag does nothing by itself; the box finds it when the next message arrives, so
    // an empty message will do.
    box.GetOkButton().SetButtonPressed(BUTTON_ANY);
    EXPECT_TRUE(box.ProcessMessage(InputMessage()));
    // The press only begins the closing. The following step finishes it, gives up both focuses and
    // takes the box off the root.
    EXPECT_EQ(box.GetState(), GameOverBox::STATE_CLOSING);
    box.Simulate(kStep);
    EXPECT_EQ(box.GetState(), GameOverBox::STATE_CLOSED);
    EXPECT_EQ(root.GetInputFocus(), nullptr);
    EXPECT_EQ(root.GetRenderFocus(), nullptr);
    EXPECT_EQ(root.GetChildCount(), 0);
}

TEST_F(GameOverTest, OffersOnlyWhileSkinsRemainAndGoldOnlyWithAReadyVideo) {
    // Every prize skin won: no gift, no free gold, whatever else holds.
    Save()->Unlock(1, BRICK_SOURCE_PRIZE);
    Save()->Unlock(2, BRICK_SOURCE_PRIZE);
    Show(1);
    EXPECT_FALSE(IsChild(&box.GetOfferButton(GameOverBox::OFFER_GIFT)));
    EXPECT_FALSE(IsChild(&box.GetOfferButton(GameOverBox::OFFER_GOLD)));
    EXPECT_TRUE(IsChild(&box.GetPrizeWidget()));
    box.Close();

    // A skin left: the gift shows; free gold needs the prize played, two
    // Endless rounds and a ready video.
    Save()->Lock(2);
    // The first row meets all three conditions and each later row breaks exactly one, so a failure
    // points at the condition that went wrong.
    struct Case {
        bool played;
        int endless;
        int adState;
        bool gold;
    } cases[] = {{true, 2, qelAds::AD_STATE_READY, true},
                 {false, 2, qelAds::AD_STATE_READY, false},
                 {true, 1, qelAds::AD_STATE_READY, false},
                 {true, 2, qelAds::AD_STATE_REQUESTED, false}};
    // The placement is requested once; the loop then sets its state through adStates before each
    // Show.
    qelAds::FetchAd(qelAds::AD_REWARDED, "reward-game");
    for (const Case& c : cases) {
        UserData u = Save()->GetUserData();
        u.flags = c.played ? UserFlag::PrizePlayed : 0u;
        Save()->SetUserData(u);
        StatData s = Save()->GetStatData();
        s.rounds[2] = c.endless;
        Save()->SetStatData(s);
        adStates["reward-game"] = c.adState;
        Show(1);
        EXPECT_TRUE(IsChild(&box.GetOfferButton(GameOverBox::OFFER_GIFT)));
        EXPECT_EQ(IsChild(&box.GetOfferButton(GameOverBox::OFFER_GOLD)), c.gold)
            << c.played << " " << c.endless << " " << c.adState;
        box.Close();
    }
}

TEST_F(GameOverTest, WaitingGiftShowsTheCountdownAndIgnoresPresses) {
    // The gift was taken 100 s ago with a wait of 1900 s, which leaves 1800 / 60 = 30 minutes on
    // the countdown.
    UserData u = Save()->GetUserData();
    u.lastGiftTime = gNow - 100;
    u.giftWait = 1900;  // 1800 s left
    Save()->SetUserData(u);
    Show(1);
    Button& gift = box.GetOfferButton(GameOverBox::OFFER_GIFT);
    ASSERT_TRUE(IsChild(&gift));
    // Frame 1 is the look of a gift still waiting, frame 0 that of one ready to take.
    EXPECT_EQ(gift.GetFrame(), 1);
    EXPECT_EQ(W(box.GetCountdownText()), L"30 min");
    gift.SetButtonPressed(BUTTON_ANY);
    // The box takes the message even though the gift cannot be opened yet, but neither the button
    // nor the prize changes.
    EXPECT_TRUE(box.ProcessMessage(InputMessage()));
    EXPECT_TRUE(IsChild(&gift));
    EXPECT_FALSE(IsChild(&box.GetGoldPrize()));

    // Exactly 1800 s later nothing is left to wait, which already counts as ready. A frame pass is
    // enough to notice it.
    gNow += 1800;
    box.Frame();
    EXPECT_EQ(gift.GetFrame(), 0);
    gift.SetButtonPressed(BUTTON_ANY);
    EXPECT_TRUE(box.ProcessMessage(InputMessage()));
    EXPECT_FALSE(IsChild(&gift));
    EXPECT_TRUE(IsChild(&box.GetGoldPrize()));
    EXPECT_EQ(box.GetGoldPrize().GetMode(), GoldPrize::MODE_FREE);
    gNow = 1000000;
}

TEST_F(GameOverTest, FreeGoldOfferOpensTheVideoPrizeAndTheWidgetComesBackAfter) {
    UserData u = Save()->GetUserData();
    u.flags = UserFlag::PrizePlayed;
    Save()->SetUserData(u);
    StatData s = Save()->GetStatData();
    s.rounds[2] = 3;
    Save()->SetStatData(s);
    qelAds::FetchAd(qelAds::AD_REWARDED, "reward-game");
    adStates["reward-game"] = qelAds::AD_STATE_READY;
    Show(1);
    Button& gold = box.GetOfferButton(GameOverBox::OFFER_GOLD);
    ASSERT_TRUE(IsChild(&gold));
    gold.SetButtonPressed(BUTTON_ANY);
    EXPECT_TRUE(box.ProcessMessage(InputMessage()));
    EXPECT_FALSE(IsChild(&gold));
    GoldPrize& prize = box.GetGoldPrize();
    ASSERT_TRUE(IsChild(&prize));
    EXPECT_EQ(prize.GetMode(), GoldPrize::MODE_VIDEO);
    EXPECT_EQ(prize.GetAmount(), 15);
    // The prize lies over the box and takes the input focus from it.
    EXPECT_EQ(root.GetInputFocus(), &prize);
    // Nothing is paid before the video; the offer does not come back.
    EXPECT_EQ(Gold(), 0);
    box.Close();
}

TEST_F(GameOverTest, MainButtonsComeBackOnlyAfterAClawPrize) {
    Show(1);
    // The buttons are taken out by hand, as they would be while the claw machine is open.
    box.RemoveChild(&box.GetOkButton());
    box.RemoveChild(&box.GetShareButton());
    box.Simulate(kStep);
    EXPECT_FALSE(IsChild(&box.GetOkButton()));  // nothing won in the machine
    // Unlocking a prize skin in the save stands for a win in the machine; the box notices it on
    // its next step.
    Save()->Unlock(1, BRICK_SOURCE_PRIZE);
    box.Simulate(kStep);
    EXPECT_TRUE(IsChild(&box.GetOkButton()));
    EXPECT_TRUE(IsChild(&box.GetShareButton()));
}

TEST_F(GameOverTest, PrizeButtonWithoutEnoughGoldExplainsTheShortfall) {
    SetGold(40);
    Show(1);
    box.GetPrizeWidget().GetButton().SetButtonPressed(BUTTON_ANY);
    EXPECT_TRUE(box.ProcessMessage(InputMessage()));
    EXPECT_TRUE(IsChild(&box.GetPopup()));
    EXPECT_EQ(root.GetInputFocus(), &box.GetPopup());
    // The text was filled with the gap between the gold and the price: 100 - 40 = 60.
    EXPECT_EQ(W(GameStrings::GetInstance()->Get(L"NotEnoughGold")), L"Need 60 more");
    EXPECT_EQ(Gold(), 40);
}

// The first press logs the share and the one-time first share, the second press the share alone.
TEST_F(GameOverTest, ShareLogsOnceAsFirstAndKeepsTheFlag) {
    SetRound(0, 700);
    Show(2);
    for (int i = 0; i < 2; ++i) {
        box.GetShareButton().SetButtonPressed(BUTTON_ANY);
        EXPECT_TRUE(box.ProcessMessage(InputMessage()));
    }
    std::vector<std::string> names = EventNames();
    // An assertion, because the lines below index the list.
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0], "Share_Score");
    EXPECT_EQ(names[1], "FirstShare_Score");
    EXPECT_EQ(names[2], "Share_Score");
    EXPECT_NE(EventParams("Share_Score").find("Death\tBomb\tScore\t700\t"), std::string::npos);
    EXPECT_TRUE(g_bShowGold);
    // The flag is read after a reload, which shows that it reached the stored save and not just
    // memory.
    Reload();
    EXPECT_NE(Save()->GetUserData().flags & UserFlag::FirstShareScore, 0u);
}

}  // namespace
