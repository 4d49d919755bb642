// Analytics events: the common parameters, the wire text and the
// once-per-player events.
#include "shell/analytics.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/java_recorder.h"

namespace {

// Plain standard pairs let one EXPECT_EQ compare names, values and order together.
typedef std::vector<std::pair<std::string, std::string>> Params;

Params ParamsOf(const Analytics::Event& e) {
    Params p;
    for (const Analytics::Event::Parameter& q : e.params) p.emplace_back(q.name.c_str(), q.value.c_str());
    return p;
}

// No two fields share a value, so a parameter filled from the wrong field shows up in the text.
// Gold is negative to show that it is written signed.
Analytics::CommonValues Fixed() {
    Analytics::CommonValues v = Analytics::CommonValues();
    v.installTime = 1000;
    v.runTime = 3000000000u;  // above the signed range: written unsigned
    v.sessionCount = 12;
    v.sessionRounds = 4;
    v.adCount = 7;
    v.gold = -3;
    v.gameMode = 2;
    v.prizeCount = 5;
    v.sessionAdCount = 1;
    return v;
}

// Parameters come out from the lowest bit to the highest. 0xD801 is 0x8000, 0x4000, 0x1000, 0x800
// and 0x1, which gives five parameters starting with Session. 0x8A1 also holds 0x20, which has no
// parameter, so only three appear.
TEST(AnalyticsEvent, EachFlagAddsItsParameterInTableOrder) {
    struct Row {
        int flags;
        Params params;
    };
    const Row rows[] = {
        {0x0, {}},
        {0x1, {{"Session", "12"}}},
        {0x8, {{"TimeFromInstall", "1500"}}},
        {0x10, {{"TotalRunTime", "3000000000"}}},
        {0x80, {{"TotalAdCount", "7"}}},
        {0x800, {{"Gold", "-3"}}},
        {0x1000, {{"PrizeCount", "5"}}},
        {0x2000, {{"GameMode", "2"}}},
        {0x4000, {{"SessionRoundCount", "4"}}},
        {0x8000, {{"SessionAdCount", "1"}}},
        // bits without a parameter add nothing
        {0x2 | 0x4 | 0x20 | 0x40 | 0x100 | 0x200 | 0x400 | 0x10000 | int(0x80000000u), {}},
        {0xD801, {{"Session", "12"}, {"Gold", "-3"}, {"PrizeCount", "5"}, {"SessionRoundCount", "4"},
                  {"SessionAdCount", "1"}}},
        {0x8A1, {{"Session", "12"}, {"TotalAdCount", "7"}, {"Gold", "-3"}}},
    };
    for (const Row& row : rows) {
        // With the clock at 2500 and an install time of 1000, TimeFromInstall is 1500.
        Analytics::Event e = Analytics::CreateEvent("Name", row.flags, Fixed(), 2500);
        EXPECT_STREQ(e.name.c_str(), "Name");
        EXPECT_EQ(ParamsOf(e), row.params) << "flags 0x" << std::hex << row.flags;
    }
}

// Both times are unsigned, so 999 - 1000 would wrap to a huge number; an earlier clock gives 0
// instead. The last row needs the full unsigned range: 4294967295 - 1000 = 4294966295.
TEST(AnalyticsEvent, TimeFromInstallIsZeroUnlessTheClockIsLater) {
    const std::pair<uint32_t, const char*> table[] = {{999, "0"}, {1000, "0"}, {1001, "1"}, {0xFFFFFFFFu, "4294966295"}};
    for (const auto& row : table) {
        Analytics::Event e = Analytics::CreateEvent("T", 0x8, Fixed(), row.first);
        ASSERT_EQ(e.params.Count(), 1);
        EXPECT_STREQ(e.params[0].value.c_str(), row.second) << "now " << row.first;
    }
}

TEST(AnalyticsEvent, DeathTypeTexts) {
    const char* const expected[] = {"None", "Victory", "Brick", "Bomb", "Dojo", "Fail", "Time", "None"};
    // The array is shifted by one so that -1 can be tried: type 0 is Victory at index 1 and type 5
    // is Time at index 6. The values just outside, -1 and 6, both read None.
    for (int type = -1; type <= 6; ++type) EXPECT_STREQ(Analytics::GetDeathTypeText(type), expected[type + 1]);
}

// The copy needs its own parameter array and name; with shared storage, adding y to b would change
// a as well.
TEST(AnalyticsEvent, CopiesAreIndependent) {
    Analytics::Event a;
    a.name = "A";
    a.AddParam("x", 1);
    Analytics::Event b = a;
    b.name = "B";
    b.AddParam("y", "2");
    EXPECT_EQ(a.params.Count(), 1);
    EXPECT_STREQ(a.name.c_str(), "A");
    EXPECT_EQ(ParamsOf(b), (Params{{"x", "1"}, {"y", "2"}}));
}

class AnalyticsWire : public ::testing::Test {
protected:
    void SetUp() override {
        java.Record("Analytics_LogEvent", "(Ljava/lang/String;Ljava/lang/String;)V");
        java.Record("Analytics_LogProperties", "(Ljava/lang/String;)V");
        java.Record("Analytics_LogAttribution", "(Ljava/lang/String;Ljava/lang/String;)V");
    }
    test::JavaRecorder java;
};

// Every pair ends in a tab, the last one included. A pair with an empty name or an empty value is
// left out whole, since half a pair would shift the ones after it. The number 0 is text by then
// and stays. An event without parameters sends an empty string.
TEST_F(AnalyticsWire, LogEventSendsNameAndTabSeparatedPairs) {
    Analytics::Event e;
    e.name = "Death";
    e.AddParam("Gold", 25);
    e.AddParam("Session", 3);
    e.AddParam("Empty", "");
    e.AddParam("", "orphan");
    e.AddParam("Zero", 0);
    e.AddParam("Type", CString<char>("Bomb"));
    Analytics::LogEvent(e);

    Analytics::Event bare;
    bare.name = "SessionStart";
    Analytics::LogEvent(bare);

    std::vector<test::JavaCallRecord> sent = java.Calls("Analytics_LogEvent");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].args, (std::vector<std::string>{"Death", "Gold\t25\tSession\t3\tZero\t0\tType\tBomb\t"}));
    EXPECT_EQ(sent[1].args, (std::vector<std::string>{"SessionStart", ""}));
}

// Properties go out without the event's name, so that Java method takes one string; attribution
// takes the name as well.
TEST_F(AnalyticsWire, PropertiesAndAttributionUseTheSameText) {
    Analytics::Event e;
    e.name = "Install";
    e.AddParam("Source", "ad");
    Analytics::LogProperties(e);
    Analytics::LogAttribution(e);
    EXPECT_EQ(java.Calls("Analytics_LogProperties")[0].args, (std::vector<std::string>{"Source\tad\t"}));
    EXPECT_EQ(java.Calls("Analytics_LogAttribution")[0].args, (std::vector<std::string>{"Install", "Source\tad\t"}));
}

}  // namespace

// --- over the player's record ---------------------------------------------

#include "foundation/nox_platform.h"
#include "shell/save_state.h"

namespace {

class AnalyticsRecord : public AnalyticsWire {
protected:
    // The base SetUp has to run too, as it registers the Java methods. The save state is a single
    // shared object and the ad count a global, so both are put back to a known start.
    void SetUp() override {
        AnalyticsWire::SetUp();
        SaveState::GetInstance()->Reset();
        gSessionAdCount = 0;
    }
};

// This CreateEvent takes no values or clock from the caller and reads them from the save state.
// 0xF899 sets all nine bits that have a parameter.
TEST_F(AnalyticsRecord, CommonParametersComeFromTheUserRecord) {
    SaveState* state = SaveState::GetInstance();
    UserData user = state->GetUserData();
    user.installTime = NoxPlatform::GetEpochTime() + 1000;  // a clock set back
    user.runTime = 77;
    user.sessionCount = 3;
    user.sessionRounds = 2;
    user.adCount = 9;
    user.gold = 450;
    user.gameMode = 1;
    state->SetUserData(user);
    // Only bricks won as prizes count towards PrizeCount: two of these three do, so it is 2.
    state->Unlock(3, BRICK_SOURCE_PRIZE);
    state->Unlock(4, BRICK_SOURCE_PRIZE);
    state->Unlock(5, BRICK_SOURCE_GRANTED);
    gSessionAdCount = 6;

    Analytics::Event e = CreateEvent("All", 0xF899);
    EXPECT_EQ(ParamsOf(e), (Params{{"Session", "3"},
                                   {"TimeFromInstall", "0"},
                                   {"TotalRunTime", "77"},
                                   {"TotalAdCount", "9"},
                                   {"Gold", "450"},
                                   {"PrizeCount", "2"},
                                   {"GameMode", "1"},
                                   {"SessionRoundCount", "2"},
                                   {"SessionAdCount", "6"}}));
}

// LogFirstEvent sends the event under its name with First in front and sets the player's flag.
// When the flag is already set it returns false, sends nothing and leaves the event as it was.
TEST_F(AnalyticsRecord, FirstEventGoesOncePerPlayer) {
    Analytics::Event e = CreateEvent("Death", 0);
    e.AddParam("DeathType", "Bomb");
    Analytics::LogEvent(e);
    EXPECT_TRUE(Analytics::LogFirstEvent(e, UserFlag::FirstDeath));
    EXPECT_TRUE(SaveState::GetInstance()->GetUserData().flags & UserFlag::FirstDeath);

    Analytics::Event again = CreateEvent("Death", 0);
    again.AddParam("DeathType", "Time");
    Analytics::LogEvent(again);
    EXPECT_FALSE(Analytics::LogFirstEvent(again, UserFlag::FirstDeath));
    EXPECT_STREQ(again.name.c_str(), "Death") << "not renamed when it is not sent";
    // Another bit is its own.
    Analytics::Event cont = CreateEvent("Continue", 0);
    EXPECT_TRUE(Analytics::LogFirstEvent(cont, UserFlag::FirstContinue));

    std::vector<test::JavaCallRecord> sent = java.Calls("Analytics_LogEvent");
    // Two plain Death events and two first ones. The Continue event was never logged by itself, so
    // it appears only as FirstContinue.
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0].args, (std::vector<std::string>{"Death", "DeathType\tBomb\t"}));
    EXPECT_EQ(sent[1].args, (std::vector<std::string>{"FirstDeath", "DeathType\tBomb\t"}));
    EXPECT_EQ(sent[2].args, (std::vector<std::string>{"Death", "DeathType\tTime\t"}));
    EXPECT_EQ(sent[3].args[0], "FirstContinue");
}

}  // namespace
