// The continue offer against a recording fake of the Java side (ads and
// analytics): its three paths, the hearts it spends and the once-per-player
// events.
#include "gameplay/revive.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/host/log.h"
#include "shell/ads.h"
#include "tests/gameplay/hud_fixture.h"
#include "tests/support/java_recorder.h"

namespace {

const float kStep = 0.0125f;

void QuietLog(const char*, const char*, void*) {}

// The maps feed the Java fake: a test writes an ad state or a reward under its placement name, and
// the answer changes from the next query on, even in the middle of a run.
class ReviveTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The log sink is global to the process, so TearDown must put it back to null or later
        // tests would stay silent too.
        host::SetLogSink(QuietLog, nullptr);
        test::SetUpBoard();
        test::AddSheet(L"btn_continue-yes", 400, 120);
        test::AddSheet(L"btn_continue-watch", 400, 120);
        test::AddSheet(L"btn_continue-no", 320, 96);
        qelAds::ads.RemoveAll();
        qelAds::rewards.RemoveAll();
        java.Record("FetchAd", "(ILjava/lang/String;)V");
        java.Record("ShowAd", "(ILjava/lang/String;)V");
        java.Record("Analytics_LogEvent", "(Ljava/lang/String;Ljava/lang/String;)V");
        // The placement name is the second argument here and the first in GetRewardResult, as the
        // two signatures show. Indexing the map inserts 0 for a name that was never set, so an
        // untouched placement answers 0 instead of failing.
        java.Respond("GetAdState", "(ILjava/lang/String;)I",
                     [this](const test::JavaCallRecord& c) { return host::JavaValue::Int(states[c.args[1]]); });
        java.Respond("GetRewardResult", "(Ljava/lang/String;)I",
                     [this](const test::JavaCallRecord& c) { return host::JavaValue::Int(earned[c.args[0]]); });
        // SaveState is a singleton that outlives the fixture. The user record is reset for each
        // test because the first-time events depend on its flags.
        UserData u;
        ResetRecord(u);
        SaveState::GetInstance()->SetUserData(u);
        root.AddChild(&board);
        // The board holds the focus before the offer opens, which lets the tests check that
        // closing hands it back.
        root.SetInputFocus(&board);
    }
    void TearDown() override { host::SetLogSink(nullptr, nullptr); }

    // Replaces the whole round, so the continue count starts over as well; the user's flags are
    // left as they are.
    void SetHearts(int n) {
        RoundData r = test::FreshRound();
        r.hearts = n;
        r.waveCount = 4;
        SaveState::GetInstance()->SetRoundData(r);
    }
    // Steps until the summed time reaches the wanted seconds, so the run is rounded up to whole
    // steps: 0.45 s is about 36 of them. Rounding in the sum can add one more step, so keep checks
    // at least a step away from a state change.
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += kStep) root.SimulateAll(kStep);
    }
    // Taps through the root at the button's own position instead of calling the offer, so the
    // press also depends on the input focus and on where the button lies.
    void Press(Button& b) {
        const Vector3 c = b.GetPos();
        test::Tap(root, c.x, c.y);
    }
    // Names only, in the order they were sent; the parameter string in the second argument is
    // dropped.
    std::vector<std::string> Events() {
        std::vector<std::string> names;
        for (const test::JavaCallRecord& c : java.Calls("Analytics_LogEvent")) names.push_back(c.args[0]);
        return names;
    }

    // Members are destroyed in reverse order: the offer goes before the board and root it may
    // still hang under, and the recorder goes last.
    test::JavaRecorder java;
    std::map<std::string, int> states;
    std::map<std::string, int> earned;
    UIElement root, board;
    Revive offer;
};

TEST_F(ReviveTest, HeartFliesInThenOffersTheHeartButton) {
    SetHearts(2);
    offer.Open(&board);
    EXPECT_EQ(offer.GetState(), Revive::STATE_FLY_IN);
    EXPECT_EQ(root.GetInputFocus(), &offer);
    // The fly-in lasts about a second: it is still running after 0.45 s and over by 1.05 s.
    Run(0.45f);
    EXPECT_EQ(offer.GetState(), Revive::STATE_FLY_IN);
    EXPECT_FLOAT_EQ(offer.GetDim(), 0.0f) << "the screen dims in the second half";
    Run(0.6f);
    EXPECT_EQ(offer.GetState(), Revive::STATE_OFFER);
    EXPECT_FLOAT_EQ(offer.GetDim(), 1.0f);
    EXPECT_NEAR(offer.GetHeartPos().x, -32.0f, 1e-3f);
    EXPECT_NEAR(offer.GetHeartPos().z, -350.0f, 1e-3f);
    EXPECT_TRUE(offer.HasElement(&offer.GetHeartButton()));
    // The heart and watch buttons exclude each other; which one is added depends on whether the
    // round has a heart left.
    EXPECT_FALSE(offer.HasElement(&offer.GetWatchButton()));
    EXPECT_TRUE(offer.HasElement(&offer.GetNoButton()));
    EXPECT_EQ(std::wstring(offer.GetCount().GetText().GetBuffer()), L"x2");
    EXPECT_EQ(offer.GetCount().GetTextColor(), 0xFF000000u);
}

TEST_F(ReviveTest, UsingAHeartSpendsItAndAcceptsOnceItShatters) {
    SetHearts(1);
    offer.Open(&board);
    Run(1.1f);
    Press(offer.GetHeartButton());
    EXPECT_EQ(offer.GetState(), Revive::STATE_ACCEPTED);
    // The offer's own count drops at the press, while the saved round keeps its heart until the
    // delay checked below has passed.
    EXPECT_EQ(offer.GetHearts(), 0);
    EXPECT_EQ(offer.GetChildCount(), 0);
    Run(0.15f);
    EXPECT_EQ(SaveState::GetInstance()->GetRoundData().hearts, 1) << "spent 0.2 s after the press";
    Run(0.1f);
    const RoundData r = SaveState::GetInstance()->GetRoundData();
    // The heart and the continue are booked together: after 0.15 s neither the spend nor the
    // acceptance is due, and after 0.25 s the round reads 0 hearts and 1 continue.
    EXPECT_EQ(r.hearts, 0);
    EXPECT_EQ(r.continues, 1);
    Run(0.05f);
    EXPECT_TRUE(offer.IsAccepted());
    EXPECT_EQ(Events(), (std::vector<std::string>{"Continue", "FirstContinue"}));
    EXPECT_TRUE(SaveState::GetInstance()->GetUserData().flags & UserFlag::FirstContinue);
    // Focus goes back and the offer leaves its parent.
    Run(3.0f);
    EXPECT_EQ(root.GetInputFocus(), &board);
    EXPECT_EQ(offer.GetState(), Revive::STATE_CLOSED);
    EXPECT_FALSE(board.HasElement(&offer));

    // A second continue sends no "FirstContinue".
    java.Clear();
    // The new round clears the continue count but not the FirstContinue flag in the user data, and
    // that flag is what holds the second event back.
    SetHearts(1);
    offer.Open(&board);
    Run(1.1f);
    Press(offer.GetHeartButton());
    Run(0.5f);
    EXPECT_EQ(Events(), (std::vector<std::string>{"Continue"}));
}

TEST_F(ReviveTest, DecliningNeverAcceptsAndGivesTheFocusBack) {
    SetHearts(3);
    offer.Open(&board);
    Run(1.1f);
    Press(offer.GetNoButton());
    EXPECT_EQ(offer.GetState(), Revive::STATE_FADE);
    Run(1.0f);
    EXPECT_FALSE(offer.IsAccepted());
    // Declining must not play the shattering heart, spend one of the three hearts or log anything.
    EXPECT_FALSE(offer.GetHeartSmash().active);
    EXPECT_EQ(root.GetInputFocus(), &board);
    EXPECT_EQ(SaveState::GetInstance()->GetRoundData().hearts, 3);
    EXPECT_TRUE(Events().empty());
}

TEST_F(ReviveTest, WithoutHeartsAReadyVideoPaysThreeAndSpendsOne) {
    SetHearts(0);
    // This is the first of the two FetchAd calls counted at the end; the offer makes the second
    // itself.
    qelAds::FetchAd(qelAds::AD_REWARDED, "reward-continue");
    states["reward-continue"] = qelAds::AD_STATE_READY;
    offer.Open(&board);
    Run(1.1f);
    EXPECT_TRUE(offer.HasElement(&offer.GetWatchButton()));
    EXPECT_FALSE(offer.HasElement(&offer.GetHeartButton()));
    EXPECT_EQ(std::wstring(offer.GetCount().GetText().GetBuffer()), L"x0");
    EXPECT_EQ(offer.GetCount().GetTextColor(), 0xFFAB0000u);

    Press(offer.GetWatchButton());
    EXPECT_EQ(offer.GetState(), Revive::STATE_VIDEO);
    ASSERT_EQ(java.Calls("ShowAd").size(), 1u);
    states["reward-continue"] = qelAds::AD_STATE_SHOWING;
    Run(2.0f);
    EXPECT_EQ(offer.GetState(), Revive::STATE_VIDEO) << "waits while the video shows";
    // The ad state stays at SHOWING, so the reward result alone has to end the wait.
    earned["reward-continue"] = 1;
    Run(0.6f);
    EXPECT_TRUE(offer.IsAccepted());
    const RoundData r = SaveState::GetInstance()->GetRoundData();
    // Three hearts are paid in and one is spent on the continue: 0 + 3 - 1 = 2.
    EXPECT_EQ(r.hearts, 2);
    EXPECT_EQ(r.continues, 1);
    const UserData u = SaveState::GetInstance()->GetUserData();
    EXPECT_EQ(u.adCount, 1);
    EXPECT_TRUE(u.flags & UserFlag::FirstRewardVideoContinue);
    // The order matters: the video's events come before those of the continue it pays for, and
    // each first-time event follows its plain one.
    EXPECT_EQ(Events(), (std::vector<std::string>{"ShowAd", "RewardVideo_Continue", "FirstRewardVideo_Continue",
                                                  "Continue", "FirstContinue"}));
    EXPECT_EQ(java.Calls("FetchAd").size(), 2u) << "the next video is asked for";
}

TEST_F(ReviveTest, NoVideoReadyShowsTheMessageAndKeepsTheOffer) {
    SetHearts(0);
    offer.Open(&board);
    Run(1.1f);
    // No ad was fetched and no state set, yet the watch button is still offered; the press is
    // answered by the popup, which takes over the focus.
    Press(offer.GetWatchButton());
    EXPECT_EQ(offer.GetState(), Revive::STATE_OFFER);
    EXPECT_TRUE(java.Calls("ShowAd").empty());
    EXPECT_TRUE(offer.HasElement(&offer.GetPopup()));
    EXPECT_EQ(root.GetInputFocus(), &offer.GetPopup());
}

TEST_F(ReviveTest, AVideoEndingWithoutARewardReturnsToTheOffer) {
    SetHearts(0);
    qelAds::FetchAd(qelAds::AD_REWARDED, "reward-continue");
    states["reward-continue"] = qelAds::AD_STATE_READY;
    offer.Open(&board);
    Run(1.1f);
    Press(offer.GetWatchButton());
    // The reward map is left empty, so GetRewardResult answers 0 and the offer has to return
    // without paying.
    states["reward-continue"] = qelAds::AD_STATE_NONE;
    Run(0.9f);
    EXPECT_EQ(offer.GetState(), Revive::STATE_VIDEO) << "at least a second";
    Run(0.2f);
    EXPECT_EQ(offer.GetState(), Revive::STATE_OFFER);
    EXPECT_TRUE(offer.HasElement(&offer.GetWatchButton()));
    EXPECT_FALSE(offer.IsAccepted());
}

}  // namespace
