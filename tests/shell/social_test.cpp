/*
 * Covers the social requests from the JSON text to the answer, and the status values of
 * FacebookMonitor. Social turns a ShareInfo into JSON, sends it to a Java method and keeps a
 * completion for that kind of request until HandleResponse runs it or thirty seconds pass. While a
 * kind is pending, another request of that kind is refused. This state is global, so the fixture
 * resets it around each test and replaces the clock, which lets the timeout be tested without
 * waiting.
 */
#include "shell/social.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "foundation/java_call.h"
#include "platform/host/director.h"
#include "platform/host/java_bridge.h"
#include "shell/facebook_monitor.h"
#include "shell/nox_bridge.h"
#include "tests/support/java_recorder.h"

namespace {

// Uses the stored length and not the terminator, so a wrong length shows up in the comparison.
std::string Text(const CString<char>& s) { return std::string(s.GetBuffer(), size_t(s.GetLength())); }

TEST(SocialJsonTest, EveryMemberIsWrittenInOrderEmptyOnesToo) {
    Social::ShareInfo info;
    info.desc = "Smashed 120 bricks!";
    info.imagePath = "/home/p/.local/share/brickfall/share.jpeg";
    CString<char> json;
    ASSERT_TRUE(Social::BuildRequestJSON(info, json));
    // The whole text is compared, because a parser would accept the members in any order and hide
    // a change in it.
    EXPECT_EQ(Text(json),
              "{\"title\":\"\",\"desc\":\"Smashed 120 bricks!\",\"url\":\"\","
              "\"imagePath\":\"/home/p/.local/share/brickfall/share.jpeg\",\"invite\":\"\",\"request\":\"\","
              "\"objectId\":\"\"}");

    Social::ShareInfo all;
    all.title = "t";
    all.desc = "d";
    all.url = "https://example.org/a?b=c&d=e";
    all.imagePath = "p";
    all.invite = "i";
    all.request = "r";
    all.objectId = "o";
    // Writes into the string that still holds the first result, so the old text has to be
    // replaced, not extended. The slashes and the & in the address stay as they are.
    ASSERT_TRUE(Social::BuildRequestJSON(all, json));
    EXPECT_EQ(Text(json),
              "{\"title\":\"t\",\"desc\":\"d\",\"url\":\"https://example.org/a?b=c&d=e\",\"imagePath\":\"p\","
              "\"invite\":\"i\",\"request\":\"r\",\"objectId\":\"o\"}");
}

// Expected escapes from the JSON grammar (RFC 8259, section 7) and the
// UTF-16 surrogate arithmetic of U+1F600 (D83D DE00).
TEST(SocialJsonTest, QuotesBackslashesControlsAndNonAsciiAreEscaped) {
    struct Case {
        const char* raw;
        const char* escaped;
    };
    const Case cases[] = {
        {"say \"hi\"", "say \\\"hi\\\""},
        {"a\\b", "a\\\\b"},
        {"\n\t\r\b\f", "\\n\\t\\r\\b\\f"},
        {"\x01\x1f", "\\u0001\\u001F"},
        {"a/b\x7f", "a/b\x7f"},
        {"caf\xc3\xa9", "caf\\u00E9"},
        {"\xe2\x82\xac", "\\u20AC"},
        {"\xf0\x9f\x98\x80", "\\uD83D\\uDE00"},
    };
    for (const Case& c : cases) {
        Social::ShareInfo info;
        info.title = c.raw;
        CString<char> json;
        ASSERT_TRUE(Social::BuildRequestJSON(info, json)) << c.raw;
        std::string expected = std::string("{\"title\":\"") + c.escaped +
                               "\",\"desc\":\"\",\"url\":\"\",\"imagePath\":\"\",\"invite\":\"\",\"request\":\"\","
                               "\"objectId\":\"\"}";
        EXPECT_EQ(Text(json), expected) << c.raw;
        rapidjson::Document doc;
        // Reading the text back with a separate parser shows that the escapes mean the original
        // UTF-8 bytes, not just that they look as expected.
        doc.Parse(json.c_str());
        ASSERT_FALSE(doc.HasParseError()) << Text(json);
        EXPECT_EQ(std::string(doc["title"].GetString(), doc["title"].GetStringLength()), c.raw);
    }
}

TEST(SocialJsonTest, TextThatIsNotUtf8GivesNoRequest) {
    // A first byte without its second, a byte that UTF-8 never uses, and a surrogate (U+D800)
    // written as three bytes.
    const char* bad[] = {"\xc3", "a\xff", "\xed\xa0\x80"};
    for (const char* text : bad) {
        Social::ShareInfo info;
        info.desc = text;
        // Starts out filled, to show that a failure empties the output and leaves no old request
        // behind to be sent.
        CString<char> json("stale");
        EXPECT_FALSE(Social::BuildRequestJSON(info, json)) << text;
        EXPECT_TRUE(json.IsEmpty());
    }
}

// --- requests and answers ------------------------------------------------------

const char kShareSig[] = "(IILjava/lang/String;)V";

double gNow = 1000.0;
double FakeClock() { return gNow; }

class SocialTest : public ::testing::Test {
protected:
    void SetUp() override {
        Social::Reset();
        Social::SetClock(FakeClock);
        // Set again for each test, because the timeout test moves it forward.
        gNow = 1000.0;
        // Counted before the test makes any call, so that TearDown can demand exactly the same
        // number of live JNI references.
        refsAtStart = host::LiveLocalRefs();
        java.Record("SocialShare", kShareSig);
        java.Record("SocialLogin", "(I)V");
    }
    void TearDown() override {
        Social::Reset();
        Social::SetClock(nullptr);
        NoxBridge::SetSocialHandler(nullptr);
        EXPECT_EQ(host::LiveLocalRefs(), refsAtStart) << "a local reference leaked";
    }
    // A completion that counts its runs and keeps the last code.
    Social::Completion Counter(int& runs, int& code) {
        // Holds references to the test's own variables. Those are gone when TearDown calls
        // Social::Reset, so a completion still pending there must be dropped and not run.
        return [&runs, &code](Social::ResponseCode c) {
            ++runs;
            code = c;
        };
    }
    static Social::ShareInfo Desc(const char* text) {
        Social::ShareInfo info;
        info.desc = text;
        return info;
    }
    // The descriptions of the requests that really reached Java, in order; a refused one is
    // missing and an unreadable one shows as "?".
    std::vector<std::string> Descs() {
        std::vector<std::string> out;
        for (const test::JavaCallRecord& c : java.Calls("SocialShare")) {
            rapidjson::Document doc;
            doc.Parse(c.args[2].c_str());
            out.push_back(doc.IsObject() ? doc["desc"].GetString() : "?");
        }
        return out;
    }

    test::JavaRecorder java;
    int refsAtStart = 0;
};

TEST_F(SocialTest, ASecondShareBeforeTheAnswerIsDroppedAndTheAnswerRunsTheFirstOnce) {
    int firstRuns = 0, firstCode = -1, secondRuns = 0, secondCode = -1;
    EXPECT_TRUE(Social::Share(3, Social::REQUEST_SHARE, Desc("first"), Counter(firstRuns, firstCode)));
    // The refused request leaves no trace: it is not sent, and its completion is not kept for
    // later, as secondRuns staying 0 shows.
    EXPECT_FALSE(Social::Share(3, Social::REQUEST_SHARE, Desc("second"), Counter(secondRuns, secondCode)));
    EXPECT_EQ(Descs(), std::vector<std::string>{"first"});
    EXPECT_TRUE(Social::IsPending(Social::REQUEST_SHARE));

    Social::HandleResponse(Social::REQUEST_SHARE, Social::RESPONSE_CANCELLED);
    Social::HandleResponse(Social::REQUEST_SHARE, Social::RESPONSE_SUCCESS);  // nothing pending any more
    EXPECT_EQ(firstRuns, 1);
    EXPECT_EQ(firstCode, Social::RESPONSE_CANCELLED);
    EXPECT_EQ(secondRuns, 0);
    EXPECT_FALSE(Social::IsPending(Social::REQUEST_SHARE));

    EXPECT_TRUE(Social::Share(3, Social::REQUEST_SHARE, Desc("third"), Counter(secondRuns, secondCode)));
    EXPECT_EQ(Descs(), (std::vector<std::string>{"first", "third"}));
    test::JavaCallRecord call = java.Calls("SocialShare")[1];
    EXPECT_EQ(call.args[0], "3");
    EXPECT_EQ(call.args[1], "1");
}

TEST_F(SocialTest, KindsArePendingApartAndAnswersForOtherKindsDoNothing) {
    int shareRuns = 0, inviteRuns = 0, code = -1;
    EXPECT_TRUE(Social::Share(3, Social::REQUEST_SHARE, Desc("s"), Counter(shareRuns, code)));
    EXPECT_TRUE(Social::Share(3, Social::REQUEST_INVITE, Desc("i"), Counter(inviteRuns, code)));
    // Share is kind 1 and invite is kind 4. These are the numbers around them, including some off
    // both ends, which have to be ignored as well.
    const int others[] = {0, 2, 3, 5, -1, 6, 100};
    for (int kind : others) Social::HandleResponse(kind, Social::RESPONSE_SUCCESS);
    EXPECT_EQ(shareRuns + inviteRuns, 0);
    Social::HandleResponse(Social::REQUEST_INVITE, Social::RESPONSE_SUCCESS);
    EXPECT_EQ(inviteRuns, 1);
    EXPECT_TRUE(Social::IsPending(Social::REQUEST_SHARE));
}

// Being pending must not depend on having a completion to run, and the answer has to cope with an
// empty one.
TEST_F(SocialTest, AnEmptyCompletionStillWaitsForItsAnswer) {
    EXPECT_TRUE(Social::Share(3, L"text", "/p.jpeg", "", Social::Completion()));
    EXPECT_FALSE(Social::Share(3, L"again", "/p.jpeg", "", Social::Completion()));
    Social::HandleResponse(Social::REQUEST_SHARE, Social::RESPONSE_SUCCESS);
    EXPECT_TRUE(Social::Share(3, L"again", "/p.jpeg", "", Social::Completion()));
}

TEST_F(SocialTest, AnUnansweredRequestStopsBlockingAfterThirtySeconds) {
    int lostRuns = 0, nextRuns = 0, code = -1;
    EXPECT_TRUE(Social::Share(3, Social::REQUEST_SHARE, Desc("lost"), Counter(lostRuns, code)));
    gNow += 29.9;
    // This refused try does not restart the wait: only 0.1 more is needed before the next request
    // is let through.
    EXPECT_FALSE(Social::Share(3, Social::REQUEST_SHARE, Desc("early"), Counter(nextRuns, code)));
    gNow += 0.1;
    EXPECT_FALSE(Social::IsPending(Social::REQUEST_SHARE));
    EXPECT_TRUE(Social::Share(3, Social::REQUEST_SHARE, Desc("next"), Counter(nextRuns, code)));
    EXPECT_EQ(Descs(), (std::vector<std::string>{"lost", "next"}));
    // An answer names its kind but not its request, so it goes to whichever one is pending now.
    Social::HandleResponse(Social::REQUEST_SHARE, Social::RESPONSE_SUCCESS);
    EXPECT_EQ(lostRuns, 0) << "the forgotten completion never runs";
    EXPECT_EQ(nextRuns, 1);
}

TEST_F(SocialTest, WithoutTheJavaMethodNothingIsSentOrKeptPending) {
    // SetUp registered both methods; taking them away again gives a Java side that lacks them.
    host::UnregisterJavaStaticMethod(JavaCall::kClassName, "SocialShare", kShareSig);
    host::UnregisterJavaStaticMethod(JavaCall::kClassName, "SocialLogin", "(I)V");
    int runs = 0, code = -1;
    EXPECT_FALSE(Social::Share(3, Social::REQUEST_SHARE, Desc("x"), Counter(runs, code)));
    EXPECT_FALSE(Social::Login(0, Counter(runs, code)));
    // No answer can come to a request that was not sent, so a pending mark would only block the
    // next try.
    EXPECT_FALSE(Social::IsPending(Social::REQUEST_SHARE));
    EXPECT_FALSE(Social::IsPending(Social::REQUEST_LOGIN));
    // IsSocialAuthenticated was not registered in this test either; a missing method counts as not
    // signed in.
    EXPECT_FALSE(Social::IsAuthenticated());
    Social::HandleResponse(Social::REQUEST_SHARE, 0);
    EXPECT_EQ(runs, 0);
}

TEST_F(SocialTest, TheShortFormsFillTheirMembersWithUtf8) {
    EXPECT_TRUE(Social::Share(3, L"Caf\u00e9 \u20ac", "/s.jpeg", "https://x.org", Social::Completion()));
    EXPECT_TRUE(Social::Invite(0, L"Join", "/i.jpeg", "https://y.org", Social::Completion()));
    // The three short forms go through the same Java method and differ in the kind: 1, 4 and 5. As
    // kinds are pending apart, none of them blocks the next.
    EXPECT_TRUE(Social::Request(1, L"Gift", L"\U0001F600", "https://z.org", Social::Completion()));
    std::vector<test::JavaCallRecord> calls = java.Calls("SocialShare");
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].args[2],
              "{\"title\":\"\",\"desc\":\"Caf\\u00E9 \\u20AC\",\"url\":\"https://x.org\",\"imagePath\":\"/s.jpeg\","
              "\"invite\":\"\",\"request\":\"\",\"objectId\":\"\"}");
    EXPECT_EQ(calls[1].args[0], "0");
    // The text goes to a different member for each form: desc for a share, invite for an
    // invitation, request and objectId for a request. The unused members are still sent, empty.
    EXPECT_EQ(calls[1].args[1], "4");
    EXPECT_EQ(calls[1].args[2],
              "{\"title\":\"\",\"desc\":\"\",\"url\":\"https://y.org\",\"imagePath\":\"/i.jpeg\","
              "\"invite\":\"Join\",\"request\":\"\",\"objectId\":\"\"}");
    EXPECT_EQ(calls[2].args[0], "1");
    EXPECT_EQ(calls[2].args[1], "5");
    EXPECT_EQ(calls[2].args[2],
              "{\"title\":\"\",\"desc\":\"\",\"url\":\"https://z.org\",\"imagePath\":\"\","
              "\"invite\":\"\",\"request\":\"Gift\",\"objectId\":\"\\uD83D\\uDE00\"}");
}

TEST_F(SocialTest, LoginWaitsForItsAnswerAndSignInStateAsksBothNetworks) {
    int runs = 0, code = -1;
    EXPECT_TRUE(Social::Login(1, Counter(runs, code)));
    EXPECT_FALSE(Social::Login(1, Counter(runs, code)));
    ASSERT_EQ(java.Calls("SocialLogin").size(), 1u);
    EXPECT_EQ(java.Calls("SocialLogin")[0].args[0], "1");
    Social::HandleResponse(Social::REQUEST_LOGIN, Social::RESPONSE_SUCCESS);
    EXPECT_EQ(runs, 1);

    // Only network 1 is signed in, so the form without an argument has to go on after the "no"
    // from network 0.
    java.Respond("IsSocialAuthenticated", "(I)Z", [](const test::JavaCallRecord& c) {
        return host::JavaValue::Bool(c.args[0] == "1");
    });
    EXPECT_FALSE(Social::IsAuthenticated(0));
    EXPECT_TRUE(Social::IsAuthenticated(1));
    EXPECT_TRUE(Social::IsAuthenticated());
    std::vector<test::JavaCallRecord> asks = java.Calls("IsSocialAuthenticated");
    // Two calls for the single questions and two from the general one, which asks network 0 first
    // and then 1.
    ASSERT_EQ(asks.size(), 4u);
    EXPECT_EQ(asks[2].args[0], "0");
    EXPECT_EQ(asks[3].args[0], "1");
}

TEST_F(SocialTest, TheNativeAnswerReachesThePendingCompletion) {
    host::Director director{host::RunSettings()};
    // The bridge is given a pointer to a local director, so it is uninstalled again before the
    // director goes out of scope.
    NoxBridge::Install(&director);
    int runs = 0, code = -1;
    EXPECT_TRUE(Social::Share(3, Social::REQUEST_SHARE, Desc("x"), Counter(runs, code)));
    // Comes in by the JNI entry point instead of calling HandleResponse directly. The 7 has to
    // reach the completion unchanged.
    Java_com_quillwerk_adservice_AdController_SocialCallback(nullptr, nullptr, Social::REQUEST_SHARE, 7);
    NoxBridge::Uninstall();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(code, 7);
}

TEST_F(SocialTest, ReviewOpensTheLink) {
    java.Record("OpenURL", "(Ljava/lang/String;)Z");
    Social::Like("https://like.example");
    Social::Review("https://review.example/app");
    std::vector<test::JavaCallRecord> calls = java.Calls();
    // Exactly one call in total: Like opens nothing, and only the review link goes to Java.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].name, "OpenURL");
    EXPECT_EQ(calls[0].args[0], "https://review.example/app");
}

}  // namespace

namespace {

TEST(FacebookMonitorTest, StatusesFollowTheReportsAndResetOnlyFromReady) {
    FacebookMonitor m;
    EXPECT_EQ(m.GetBasicInfoStatus(), 0);
    m.OnBasicInfoReady();
    // Here 0 is idle, 1 requested and 2 ready. The basic info report also moves the friend list
    // from 0 to 1.
    EXPECT_EQ(m.GetBasicInfoStatus(), 2);
    EXPECT_EQ(m.GetFriendListStatus(), 1);
    m.ResetFriendListStatus();  // requested stays requested
    EXPECT_EQ(m.GetFriendListStatus(), 1);
    m.OnFriendListReady();
    m.OnLeaderboardReady();
    m.OnScoreReady();
    EXPECT_TRUE(m.IsScoreReady());
    // Now that the list is at 2, the same reset that did nothing at 1 takes it back to 0; the
    // basic info keeps its 2.
    m.ResetFriendListStatus();
    m.ResetLeaderboardStatus();
    EXPECT_EQ(m.GetFriendListStatus(), 0);
    EXPECT_EQ(m.GetLeaderboardStatus(), 0);
    EXPECT_EQ(m.GetBasicInfoStatus(), 2);
    m.OnUserLogOut();
    EXPECT_EQ(m.GetBasicInfoStatus(), 0);
    EXPECT_FALSE(m.IsScoreReady());
    // The reports above went to a local monitor, so the global one must still be at its start
    // value.
    EXPECT_EQ(g_fbMonitor.GetBasicInfoStatus(), 0);
}

}  // namespace
