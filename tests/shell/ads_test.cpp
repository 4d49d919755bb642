// The ad service against a recording fake of the Java side, and against our
// desktop stand-in driven over frames.
#include "shell/ads.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <thread>

#include "platform/host/director.h"
#include "platform/host/java_bridge.h"
#include "platform/host/log.h"
#include "platform/java/ad_stand_in.h"
#include "platform/java/analytics_log.h"
#include "platform/java/stand_ins.h"
#include "shell/nox_bridge.h"
#include "tests/support/java_recorder.h"

namespace {

void QuietLog(const char*, const char*, void*) {}

// A fake Java side whose states and rewards the test sets per placement.
class AdsTest : public ::testing::Test {
protected:
    // The ad and reward lists are globals that outlive a test, so both are emptied here; otherwise
    // checks such as Count() being 1 would depend on which tests ran before. Calls set up with
    // Record are only noted, while the two Respond entries answer from the maps below.
    void SetUp() override {
        host::SetLogSink(QuietLog, nullptr);
        qelAds::ads.RemoveAll();
        qelAds::rewards.RemoveAll();
        java.Record("FetchAd", "(ILjava/lang/String;)V");
        java.Record("ShowAd", "(ILjava/lang/String;)V");
        java.Record("ShowBanner", "(Ljava/lang/String;Z)V");
        java.Record("HideBanner", "()V");
        // The arguments arrive as text in call order: args[0] is the ad type and args[1] the
        // placement. GetRewardResult below takes no type, so there the placement is args[0].
        java.Respond("GetAdState", "(ILjava/lang/String;)I", [this](const test::JavaCallRecord& c) {
            // Indexing a std::map inserts a zero for a missing key, so a placement the test never
            // set answers state 0, and in the same way a reward result of 0.
            return host::JavaValue::Int(states[c.args[1]]);
        });
        java.Respond("GetRewardResult", "(Ljava/lang/String;)I", [this](const test::JavaCallRecord& c) {
            return host::JavaValue::Int(earned[c.args[0]]);
        });
    }
    void TearDown() override { host::SetLogSink(nullptr, nullptr); }

    test::JavaRecorder java;
    std::map<std::string, int> states;
    std::map<std::string, int> earned;
};

// A second fetch of the same name neither adds a record nor changes the stored type. Java is still
// asked again, and with the stored type: the second call carries 2, the number AdClicked reports
// as Interstitial further down, although AD_VIDEO was passed.
TEST_F(AdsTest, FirstFetchTypeSticks) {
    qelAds::FetchAd(qelAds::AD_INTERSTITIAL, "menu");
    qelAds::FetchAd(qelAds::AD_VIDEO, "menu");
    ASSERT_EQ(qelAds::ads.Count(), 1);
    EXPECT_EQ(qelAds::ads[0].type, qelAds::AD_INTERSTITIAL);
    EXPECT_EQ(qelAds::ads[0].state, qelAds::AD_STATE_REQUESTED);
    std::vector<test::JavaCallRecord> fetches = java.Calls("FetchAd");
    ASSERT_EQ(fetches.size(), 2u);
    EXPECT_EQ(fetches[1].args, (std::vector<std::string>{"2", "menu"}));
}

// IsAdReady looks for the placement's record first and asks Java only when there is one. State 1
// is a request still under way and reads as not ready; state 2 is ready. ShowAd has the same
// guard, so an unknown name sends nothing.
TEST_F(AdsTest, ReadinessOfUnknownAndKnownPlacements) {
    EXPECT_FALSE(qelAds::IsAdReady("bootup-crosspromo"));
    EXPECT_TRUE(java.Calls("GetAdState").empty()) << "an unknown placement asks nothing";
    qelAds::FetchAd(qelAds::AD_REWARDED, "reward-game");
    states["reward-game"] = 1;
    EXPECT_FALSE(qelAds::IsAdReady("reward-game"));
    states["reward-game"] = 2;
    EXPECT_TRUE(qelAds::IsAdReady("reward-game"));
    qelAds::ShowAd("nobody");
    EXPECT_TRUE(java.Calls("ShowAd").empty());
}

// GetAd takes the state from Java on each call, which is why changing the map between rows is
// enough. 1, 2 and 3 pass through unchanged; a number on either side, such as 4 or -1, becomes 0.
TEST_F(AdsTest, JavaStatesOutsideOneToThreeReadAsNone) {
    qelAds::FetchAd(qelAds::AD_VIDEO, "video-menu");
    const int table[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 0}, {5, 0}, {-1, 0}, {99, 0}};
    for (const auto& row : table) {
        states["video-menu"] = row[0];
        qelAds::Advert ad = qelAds::GetAd("video-menu");
        EXPECT_EQ(ad.state, row[1]) << "java state " << row[0];
    }
    // An unknown name yields a default record rather than an error. Its type is AD_INTERSTITIAL,
    // so the type alone can't tell a caller that nothing was found; the empty name can.
    qelAds::Advert none = qelAds::GetAd("missing");
    EXPECT_EQ(none.type, qelAds::AD_INTERSTITIAL);
    EXPECT_EQ(none.state, 0);
    EXPECT_TRUE(none.name.IsEmpty());
    // The OR of the four numbers is zero only when each of them is zero.
    EXPECT_EQ(none.x | none.y | none.width | none.height, 0);
}

// The pending list holds a placement at most once however often it is shown, so one reward can't
// be claimed twice. No Java state is set here, so ShowAd records the showing state and the pending
// reward without needing state 2 first.
TEST_F(AdsTest, TwoShowsOfARewardedPlacementLeaveOnePendingReward) {
    qelAds::FetchAd(qelAds::AD_REWARDED, "reward-game");
    qelAds::ShowAd("reward-game");
    qelAds::ShowAd("reward-game");
    ASSERT_EQ(qelAds::rewards.Count(), 1);
    EXPECT_STREQ(qelAds::rewards[0].placement.c_str(), "reward-game");
    EXPECT_EQ(qelAds::ads[0].state, qelAds::AD_STATE_SHOWING);

    qelAds::FetchAd(qelAds::AD_INTERSTITIAL, "interstitial-menu");
    qelAds::ShowAd("interstitial-menu");
    EXPECT_EQ(qelAds::rewards.Count(), 1) << "only rewarded placements pay";
}

// ClaimReward goes through the pending rewards in the order shown and asks Java about them. The
// first one earned is copied out and removed. Here reward-continue is first in the list but still
// answers 0, so it is passed over and stays.
TEST_F(AdsTest, ClaimRewardTakesTheFirstEarnedAndKeepsTheRest) {
    qelAds::FetchAd(qelAds::AD_REWARDED, "reward-continue");
    qelAds::FetchAd(qelAds::AD_REWARDED, "reward-game");
    qelAds::ShowAd("reward-continue");
    qelAds::ShowAd("reward-game");
    qelAds::AdReward reward;
    EXPECT_FALSE(qelAds::ClaimReward(reward));
    earned["reward-game"] = 1;
    ASSERT_TRUE(qelAds::ClaimReward(reward));
    EXPECT_STREQ(reward.placement.c_str(), "reward-game");
    EXPECT_TRUE(reward.label.IsEmpty());
    EXPECT_TRUE(reward.text.IsEmpty());
    EXPECT_FALSE(reward.flag);
    ASSERT_EQ(qelAds::rewards.Count(), 1);
    EXPECT_STREQ(qelAds::rewards[0].placement.c_str(), "reward-continue");
    // Java still answers 1 for reward-game, but its pending entry has gone, so the same reward is
    // not paid again.
    EXPECT_FALSE(qelAds::ClaimReward(reward));
}

// A banner in state 3 must not count as a showing ad, or a menu banner would look like a
// full-screen one. ShowBanner adds the placement's record itself, as FindAd at the end finds
// banner-menu without a fetch.
TEST_F(AdsTest, IsAdShowingIgnoresBanners) {
    qelAds::ShowBanner("banner-menu", true);
    EXPECT_EQ(java.Calls("ShowBanner")[0].args, (std::vector<std::string>{"banner-menu", "true"}));
    qelAds::FetchAd(qelAds::AD_INTERSTITIAL, "interstitial-menu");
    states["banner-menu"] = 3;
    states["interstitial-menu"] = 2;
    EXPECT_FALSE(qelAds::IsAdShowing());
    states["interstitial-menu"] = 3;
    EXPECT_TRUE(qelAds::IsAdShowing());

    // HideBanner checks the record's type before it calls Java. The Java method takes no
    // placement, so a call made for the wrong kind of ad would hide whatever banner is up.
    qelAds::HideBanner("interstitial-menu");  // not a banner
    EXPECT_TRUE(java.Calls("HideBanner").empty());
    qelAds::HideBanner("banner-menu");
    EXPECT_EQ(java.Calls("HideBanner").size(), 1u);
    EXPECT_EQ(qelAds::FindAd("banner-menu")->state, qelAds::AD_STATE_HIDDEN);
}

TEST_F(AdsTest, BannerDimensionsParseFourIntegersOrLeaveTheRecord) {
    qelAds::Advert ad;
    ad.x = 1;
    ad.y = 2;
    ad.width = 3;
    ad.height = 4;
    {
        // This recorder lives only inside the braces, so its bad answer is gone before the next
        // one sets a good answer for the same method. The third field is not a number, so width
        // keeps its old 3 even though two integers came before it.
        test::JavaRecorder dims;
        dims.AnswerText("GetBannerDimensions", "()Ljava/lang/String;", "10 20 x 40");
        qelAds::GetBannerDimensions(ad);
        EXPECT_EQ(ad.width, 3);
    }
    test::JavaRecorder dims;
    dims.AnswerText("GetBannerDimensions", "()Ljava/lang/String;", "-5 700 320 50");
    qelAds::GetBannerDimensions(ad);
    EXPECT_EQ(ad.x, -5);
    EXPECT_EQ(ad.y, 700);
    EXPECT_EQ(ad.width, 320);
    EXPECT_EQ(ad.height, 50);
}

// A click sends exactly one event whatever the type. Types without a text, here 3 and 7, leave the
// AdType parameter out instead of sending it empty.
TEST_F(AdsTest, AdClickedSendsItsEventWithTheType) {
    java.Record("Analytics_LogEvent", "(Ljava/lang/String;Ljava/lang/String;)V");
    const std::pair<int, const char*> table[] = {
        {0, "AdType\tBanner\t"}, {4, "AdType\tRewarded\t"}, {2, "AdType\tInterstitial\t"}, {3, ""}, {7, ""}};
    for (const auto& row : table) {
        // Drops the calls of the row before, so that the size check below counts this row's event
        // alone.
        java.Clear();
        qelAds::AdClicked(qelAds::AdType(row.first));
        std::vector<test::JavaCallRecord> sent = java.Calls("Analytics_LogEvent");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].args[0], "AdClicked");
        // The common parameters of 0x8A1 come first; the type is last.
        const std::string& text = sent[0].args[1];
        EXPECT_EQ(text.compare(0, 8, "Session\t"), 0) << text;
        std::string tail(row.second);
        if (tail.empty())
            EXPECT_EQ(text.find("AdType"), std::string::npos) << "type " << row.first;
        else
            EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    }
}

// No recorder exists in this test, so the Java methods can't be found.
TEST(AdsWithoutJava, EveryCallIsANoOpAnsweringFalseOrZero) {
    qelAds::ads.RemoveAll();
    qelAds::rewards.RemoveAll();
    // The count of live local references is taken before the calls and compared at the end: a path
    // that gives up early must still release what it acquired.
    int refs = host::LiveLocalRefs();
    EXPECT_EQ(qelAds::GetAdState(qelAds::AD_REWARDED, "reward-game"), 0);
    EXPECT_EQ(qelAds::GetRewardResult("reward-game"), 0);
    EXPECT_FALSE(qelAds::IsBannerShowing());
    qelAds::FetchAd(qelAds::AD_REWARDED, "reward-game");
    EXPECT_FALSE(qelAds::IsAdReady("reward-game"));
    qelAds::ShowAd("reward-game");
    EXPECT_FALSE(qelAds::IsAdShowing());
    qelAds::AdReward reward;
    EXPECT_FALSE(qelAds::ClaimReward(reward));
    qelAds::ShowMediationDialog();
    qelAds::AdClicked(qelAds::AD_BANNER);
    EXPECT_EQ(host::LiveLocalRefs(), refs);
}

// --- the desktop stand-in, over frames --------------------------------------

class AdStandInTest : public ::testing::Test {
protected:
    // The script, the analytics records and the ad states live outside the fixture.
    // ScriptedFailuresAndWithheldRewards leaves its own script behind, so the default one is put
    // back before each test.
    void SetUp() override {
        host::SetLogSink(QuietLog, nullptr);
        qelAds::ads.RemoveAll();
        qelAds::rewards.RemoveAll();
        java::RegisterStandIns();
        java::SetAnalyticsFileEnabled(false);
        java::ClearAnalyticsRecords();
        java::SetAdScript(java::AdScript());
        java::ResetAds();
    }
    void TearDown() override {
        java::UnregisterStandIns();
        host::SetLogSink(nullptr, nullptr);
    }
    // Frames of 1/60 s until done() or the limit; the number run.
    template <typename F>
    int RunUntil(F done, int limit) {
        // The frame runs before the condition is asked, so success is at least 1 and -1 can only
        // mean the limit was reached. A limit of 300 is five seconds.
        for (int i = 1; i <= limit; ++i) {
            director.RunFrame();
            if (done()) return i;
        }
        return -1;
    }
    host::Director director{host::RunSettings()};
};

TEST_F(AdStandInTest, FetchReadyShowRewardCycle) {
    qelAds::FetchAd(qelAds::AD_REWARDED, "reward-game");
    EXPECT_FALSE(qelAds::IsAdReady("reward-game"));
    int frames = RunUntil([] { return qelAds::IsAdReady("reward-game"); }, 600);
    // One second is 60 frames, and the check allows ten either way.
    EXPECT_GE(frames, 50);
    EXPECT_LE(frames, 70) << "ready after about a second";

    qelAds::ShowAd("reward-game");
    EXPECT_TRUE(qelAds::IsAdShowing());
    qelAds::AdReward reward;
    // The reward is not earned until the ad has finished, so a claim during the show fails and
    // leaves the entry pending for the later one.
    EXPECT_FALSE(qelAds::ClaimReward(reward));
    frames = RunUntil([] { return !qelAds::IsAdShowing(); }, 600);
    EXPECT_GE(frames, 110);
    EXPECT_LE(frames, 130) << "shows for about two seconds";
    ASSERT_TRUE(qelAds::ClaimReward(reward));
    EXPECT_STREQ(reward.placement.c_str(), "reward-game");
    EXPECT_FALSE(qelAds::IsAdReady("reward-game")) << "fetch again for the next one";
}

TEST_F(AdStandInTest, UnfetchedPlacementNeverBecomesReady) {
    qelAds::ShowAd("bootup-crosspromo");
    EXPECT_EQ(RunUntil([] { return qelAds::IsAdReady("bootup-crosspromo"); }, 300), -1);
    // Known to the game but never fetched from the Java side.
    qelAds::AddAd(qelAds::AD_INTERSTITIAL, "bootup-crosspromo");
    EXPECT_EQ(RunUntil([] { return qelAds::IsAdReady("bootup-crosspromo"); }, 300), -1);
}

TEST_F(AdStandInTest, ScriptedFailuresAndWithheldRewards) {
    java::AdScript script;
    script.failFetches = true;
    java::SetAdScript(script);
    qelAds::FetchAd(qelAds::AD_INTERSTITIAL, "interstitial-menu");
    EXPECT_EQ(RunUntil([] { return qelAds::IsAdReady("interstitial-menu"); }, 200), -1);

    // Fetching works again, so the rewarded ad can run its whole course and only the reward is
    // missing.
    script.failFetches = false;
    script.withholdRewards = true;
    java::SetAdScript(script);
    qelAds::FetchAd(qelAds::AD_REWARDED, "reward-continue");
    ASSERT_GT(RunUntil([] { return qelAds::IsAdReady("reward-continue"); }, 200), 0);
    qelAds::ShowAd("reward-continue");
    ASSERT_GT(RunUntil([] { return !qelAds::IsAdShowing(); }, 300), 0);
    qelAds::AdReward reward;
    EXPECT_FALSE(qelAds::ClaimReward(reward));
    // A failed claim does not drop the pending entry, so it can be asked for again later.
    EXPECT_EQ(qelAds::rewards.Count(), 1);
}

// The click comes from a second thread, as a Java callback may. It is not handled there: the event
// is logged only when the director runs its next frame. The join comes first, so the empty check
// below does not race with the click.
TEST_F(AdStandInTest, ClicksArriveThroughTheNativeCallback) {
    NoxBridge::Install(&director);
    std::thread([] { EXPECT_TRUE(java::ClickAd(qelAds::AD_REWARDED)); }).join();
    EXPECT_TRUE(java::GetAnalyticsRecords().empty());
    director.RunFrame();
    std::vector<java::AnalyticsRecord> records = java::GetAnalyticsRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].name, "AdClicked");
    ASSERT_FALSE(records[0].params.empty());
    EXPECT_EQ(records[0].params.back(), (std::pair<std::string, std::string>("AdType", "Rewarded")));
    // Install was given the address of this fixture's director, which is destroyed with the test.
    NoxBridge::Uninstall();
}

}  // namespace
