/*
 * Checks what opening the menu decides about ads and the rate prompt, and how an answer to that
 * prompt changes later decisions. MenuAds::OnMenuOpened() fetches the reward ads, shows a waiting
 * cross-promotion and otherwise may ask for a rating; MenuAds::Rate() then stores the answer that
 * the next opening reads. The tests write play time, rounds and refusals into the shared save
 * state first, and a scripted Java side answers for the ad service and the browser.
 */
#include "menus/menu_ads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/paths.h"
#include "shell/ads.h"
#include "shell/game_strings.h"
#include "shell/save_state.h"
#include "tests/support/java_recorder.h"
#include "tests/support/temp_dir.h"

namespace {

struct MenuAdsTest : ::testing::Test {
    test::TempDir dir;
    test::JavaRecorder java;
    int adState = 0;  // what the ad service reports for the cross-promotion

    void SetUp() override {
        java.Record("Analytics_LogEvent", "(Ljava/lang/String;Ljava/lang/String;)V");
        java.Record("FetchAd", "(ILjava/lang/String;)V");
        java.Record("ShowAd", "(ILjava/lang/String;)V");
        // Reads adState through the fixture at each call, so a test can make the ad ready after
        // SetUp(). Other ads report 0.
        java.Respond("GetAdState", "(ILjava/lang/String;)I", [this](const test::JavaCallRecord& c) {
            return host::JavaValue::Int(c.args[1] == "bootup-crosspromo" ? adState : 0);
        });
        host::SetDataDir(dir.Path());
        // The list of ads is shared by the whole process; clearing it before and after each test
        // keeps a fetched ad from reaching the next one.
        qelAds::ads.RemoveAll();
        SaveState::GetInstance()->Reset();
        GameStrings* strings = GameStrings::GetInstance();
        strings->Set(L"AppRating_Google_Market", L"market://rate");
        strings->Set(L"AppRating_Google_Web", L"https://rate");
    }
    void TearDown() override {
        qelAds::ads.RemoveAll();
        host::SetDataDir("");
    }
    // Sets everything the prompt depends on in one go. The rounds all go into the first counter,
    // which is enough because the decision uses their total. A menuState of 1 stands for a session
    // whose menu has been opened before.
    void SetRecord(int rounds, double playTime, uint32_t nextRate, int refusals, int menuState = 1) {
        SaveState* save = SaveState::GetInstance();
        StatData stats = save->GetStatData();
        stats.rounds[0] = rounds;
        save->SetStatData(stats);
        save->SetTimer(TIMER_PLAY, playTime);
        UserData user = save->GetUserData();
        user.nextRateTime = nextRate;
        user.rateRefusals = static_cast<int16_t>(refusals);
        user.sessionMenuState = menuState;
        save->SetUserData(user);
    }
    std::vector<std::string> Events() {
        std::vector<std::string> names;
        for (const test::JavaCallRecord& c : java.Calls("Analytics_LogEvent")) names.push_back(c.args[0]);
        return names;
    }
    // The parameters are one string of names and values, each followed by a tab. For
    // "RatePopupCount\t2\t" the search finds the name, skips it and its tab, and reads up to the
    // next tab, giving "2". Only the first event of that name is looked at; a missing event or
    // parameter gives an empty string.
    std::string Param(const char* event, const char* param) {
        for (const test::JavaCallRecord& c : java.Calls("Analytics_LogEvent")) {
            if (c.args[0] != event) continue;
            size_t at = c.args[1].find(std::string(param) + "\t");
            if (at == std::string::npos) return "";
            size_t from = at + std::string(param).size() + 1;
            return c.args[1].substr(from, c.args[1].find('\t', from) - from);
        }
        return "";
    }
};

TEST(MenuAdsRounds, CountAllSixRoundCounters) {
    StatData stats = {};
    stats.rounds[0] = 1;
    stats.rounds[2] = 2;
    stats.reserved20[1] = 4;
    // The counts 1, 2 and 4 add up differently for every subset, so a wrong total tells which
    // counter was left out. The reserved slots count as well.
    EXPECT_EQ(MenuAds::TotalRounds(stats), 7);
}

TEST(MenuAdsRateDue, NeedsTimeRoundsNoRefusalsNoFocusAndNoAd) {
    UserData user = {};
    user.nextRateTime = 600;
    // Each row differs from the first in a single value, so a failure points at one condition.
    const struct {
        double play;
        int rounds;
        int refusals;
        bool focus, ad;
        bool due;
    } cases[] = {
        {601.0, 5, 0, false, false, true},
        {600.0, 5, 0, false, false, false},  // the time must have passed
        {601.0, 4, 0, false, false, false},  // five rounds at least
        {601.0, 5, 2, false, false, true},   // two refusals still ask
        {601.0, 5, 3, false, false, false},
        {601.0, 5, 10, false, false, false},  // rated
        {601.0, 5, 0, true, false, false},
        {601.0, 5, 0, false, true, false},
    };
    for (const auto& c : cases) {
        user.rateRefusals = static_cast<int16_t>(c.refusals);
        EXPECT_EQ(MenuAds::IsRateDue(user, c.play, c.rounds, c.focus, c.ad), c.due)
            << c.play << " " << c.rounds << " " << c.refusals << " " << c.focus << c.ad;
    }
}

TEST_F(MenuAdsTest, DecliningAsksAgainLaterAndThreeNoesStopThePrompt) {
    SaveState* save = SaveState::GetInstance();
    SetRecord(5, 700.0, 600, 0);
    const uint32_t expectNext[3] = {1900, 2800, 3700};  // 700 + 900 n + 300
    for (int n = 0; n < 3; ++n) {
        // The play time is put back on every pass, so only the number of refusals moves the next
        // date.
        save->SetTimer(TIMER_PLAY, 700.0);
        // The first argument says that the answer came from the popup and the second whether it
        // was yes.
        MenuAds::Rate(true, false);
        UserData user = save->GetUserData();
        EXPECT_EQ(user.rateRefusals, n + 1);
        // The refusal just given is counted already: the first one yields 700 + 900 * 1 + 300 =
        // 1900.
        EXPECT_EQ(user.nextRateTime, expectNext[n]);
    }
    // Param() reads the first of the three events logged.
    EXPECT_EQ(Param("Button_RateCancel_Popup", "RatePopupCount"), "0");  // the refusals before the answer
    EXPECT_TRUE(java.Calls("OpenURL").empty());
    // Long after, the prompt stays away for good.
    save->SetTimer(TIMER_PLAY, 1e6);
    EXPECT_FALSE(MenuAds::OnMenuOpened(false).ratePrompt);
}

TEST_F(MenuAdsTest, RatingOpensTheStoreFallsBackToTheWebAndStopsThePrompt) {
    std::vector<std::string> urls;
    java.Respond("OpenURL", "(Ljava/lang/String;)Z", [&urls](const test::JavaCallRecord& c) {
        urls.push_back(c.args[0]);
        return host::JavaValue::Bool(c.args[0] != "market://rate");  // no store on this device
    });
    // Two refusals would still allow the prompt, so its absence at the end comes from the rating.
    SetRecord(5, 700.0, 600, 2);
    MenuAds::Rate(false, true);
    EXPECT_EQ(urls, (std::vector<std::string>{"market://rate", "https://rate"}));
    UserData user = SaveState::GetInstance()->GetUserData();
    EXPECT_EQ(user.rateRefusals, 10);
    // With the date at 0 the time no longer holds the prompt back; the 10 refusals alone do.
    EXPECT_EQ(user.nextRateTime, 0u);
    EXPECT_EQ(Events(), (std::vector<std::string>{"Button_Rate_Main"}));
    // The event carries the count from before the answer, 2 and not 10.
    EXPECT_EQ(Param("Button_Rate_Main", "RatePopupCount"), "2");
    EXPECT_FALSE(MenuAds::OnMenuOpened(false).ratePrompt);

    java.Clear();
    MenuAds::Rate(true, true);
    EXPECT_EQ(Events(), (std::vector<std::string>{"Button_Rate_Popup"}));
}

TEST_F(MenuAdsTest, OpeningFetchesRewardsAdvancesTheMenuStateAndDecidesThePrompt) {
    SetRecord(5, 601.0, 600, 0, 0);
    MenuAds::Opening first = MenuAds::OnMenuOpened(false);
    EXPECT_FALSE(first.adShown);  // the cross-promotion is not ready
    EXPECT_TRUE(first.ratePrompt);
    EXPECT_EQ(SaveState::GetInstance()->GetUserData().sessionMenuState, 1);
    std::vector<std::string> fetched;
    for (const test::JavaCallRecord& c : java.Calls("FetchAd")) fetched.push_back(c.args[0] + " " + c.args[1]);
    // Each entry is the ad type as a number and then the ad's name; the order of the two fetches
    // is fixed.
    EXPECT_EQ(fetched, (std::vector<std::string>{"4 reward-game", "4 reward-continue"}));
    // The record reached the save file.
    SaveState::GetInstance()->Reset();
    LoadGameData();
    EXPECT_EQ(SaveState::GetInstance()->GetUserData().sessionMenuState, 1);

    // A held focus keeps the prompt away.
    SetRecord(5, 601.0, 600, 0, 1);
    EXPECT_FALSE(MenuAds::OnMenuOpened(true).ratePrompt);
}

TEST_F(MenuAdsTest, AReadyCrossPromotionShowsOncePerSessionAndSkipsThePrompt) {
    SetRecord(9, 900.0, 600, 0, 1);
    // The ad has to be in the list before it can be shown, and SetUp() has emptied that list.
    qelAds::FetchAd(qelAds::AD_INTERSTITIAL, "bootup-crosspromo");
    adState = qelAds::AD_STATE_READY;
    MenuAds::Opening shown = MenuAds::OnMenuOpened(false);
    EXPECT_TRUE(shown.adShown);
    EXPECT_FALSE(shown.ratePrompt);  // never both at one opening
    UserData user = SaveState::GetInstance()->GetUserData();
    EXPECT_EQ(user.sessionMenuState, 2);
    // The next ad is due 120 s of play time after this one: 900 + 120 = 1020.
    EXPECT_EQ(user.nextAdTime, 1020u);
    // One showing logs three events, in this order.
    EXPECT_EQ(Events(), (std::vector<std::string>{"ShowCrossPromo", "ShowAd", "ShowMenuAd"}));
    EXPECT_EQ(Param("ShowAd", "AdType"), "Interstitial");
    ASSERT_EQ(java.Calls("ShowAd").size(), 1u);

    // Shown once: later openings of the session leave it and may ask.
    MenuAds::Opening later = MenuAds::OnMenuOpened(false);
    // The service still reports the ad as ready, so it is the stored menu state that keeps it from
    // showing again.
    EXPECT_FALSE(later.adShown);
    EXPECT_TRUE(later.ratePrompt);
    EXPECT_EQ(java.Calls("ShowAd").size(), 1u);
}

}  // namespace
