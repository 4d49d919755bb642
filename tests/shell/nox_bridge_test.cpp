// The platform bridge: the Java call wrappers against a recording fake, and
// the natives with their queue onto the frame thread.
#include "shell/nox_bridge.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "foundation/java_call.h"
#include "foundation/nox_platform.h"
#include "platform/host/director.h"
#include "platform/host/java_bridge.h"
#include "platform/host/log.h"
#include "shell/nox_app.h"
#include "platform/host/paths.h"
#include "platform/java/stand_ins.h"
#include "tests/support/java_recorder.h"
#include "tests/support/png_writer.h"
#include "tests/support/temp_dir.h"

namespace {

// Swallows every log line while a test of this file runs.
void QuietLog(const char*, const char*, void*) {}

// Turns every test built on it into a leak check as well: the number of live Java local references
// at the start must be the number at the end. A fixture that overrides SetUp or TearDown has to
// call these versions, or the check and the log sink are lost.
class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::SetLogSink(QuietLog, nullptr);
        refsAtStart = host::LiveLocalRefs();
    }
    void TearDown() override {
        EXPECT_EQ(host::LiveLocalRefs(), refsAtStart) << "a local reference leaked";
        host::SetLogSink(nullptr, nullptr);
    }
    int refsAtStart = 0;
};

Nox::Array<unsigned char> Bytes(std::initializer_list<unsigned char> list) {
    Nox::Array<unsigned char> a;
    for (unsigned char b : list) a.Push(b);
    return a;
}

TEST_F(BridgeTest, MissingMethodsMakeEveryWrapperANoOp) {
    // Registered under the right names with other signatures: a lookup by
    // name alone would call them.
    test::JavaRecorder java;
    java.Record("OpenURL", "(Ljava/lang/String;)V");
    java.Record("IsNetworkAvailable", "(I)Z");
    java.Record("LoadPersistentData", "(Ljava/lang/String;)V");
    java.Record("Vibrate", "()V");

    EXPECT_FALSE(NoxApp::OpenURL("https://example.org/"));
    // MailTo is not registered at all, unlike the methods above, and must fail in the same way.
    EXPECT_FALSE(NoxApp::MailTo("a@b.c", "s", "b"));
    EXPECT_FALSE(NoxApp::SavePersistentData("k", Bytes({1, 2})));
    // Filled beforehand, so the count of 0 below proves that a failed load empties the caller's
    // array and does not just leave it alone.
    Nox::Array<unsigned char> data = Bytes({9});
    EXPECT_FALSE(NoxApp::LoadPersistentData("k", data));
    EXPECT_EQ(data.Count(), 0);
    EXPECT_FALSE(NoxPlatform::IsNetworkAvailable());
    // These wrappers return nothing; the empty call record below is the only evidence that they
    // did not reach Java.
    NoxApp::Vibrate();
    NoxApp::GetUserImage("/tmp/x.jpeg", true);
    NoxPlatform::PushNotification(L"id", L"t", L"x", 5);
    EXPECT_TRUE(java.Calls().empty());

    // Arguments can still be chained onto a call whose method was not found; the call itself then
    // answers 0, or an empty text that replaces what the string held before.
    JavaCall call("GetAdState", "(ILjava/lang/String;)I");
    EXPECT_FALSE(call.IsFound());
    EXPECT_EQ(call.Int(4).Text("x").CallInt(), 0);
    CString<char> text("left over");
    JavaCall("GetBannerDimensions", "()Ljava/lang/String;").CallText(text);
    EXPECT_TRUE(text.IsEmpty());
}

TEST_F(BridgeTest, ArgumentsArriveAsExactUtf8) {
    test::JavaRecorder java;
    java.Record("PushNotification", "(ILjava/lang/String;Ljava/lang/String;I)V");
    java.Answer("MailTo", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z", host::JavaValue::Bool(true));
    java.Answer("OpenURL", "(Ljava/lang/String;)Z", host::JavaValue::Bool(true));
    java.Record("Vibrate", "(I)V");
    java.Record("GetPhotoImage", "(Ljava/lang/String;)V");
    java.Record("GetLibraryImage", "(Ljava/lang/String;)V");

    // e-acute, a CJK character, a character beyond the BMP and one that
    // would lose everything but its low byte.
    CString<wchar_t> title(L"Caf\u00e9 \u732b \U0001D11E \u0141");
    // The first argument is not passed on: the recorder sees the number 1 in its place. The delay
    // is unsigned here but travels as a Java int, so 4000000000 arrives as 4000000000 - 4294967296
    // = -294967296.
    NoxPlatform::PushNotification(L"ignored", title, L"plain", 4000000000u);
    EXPECT_TRUE(NoxApp::MailTo("me@example.org", "S\xc3\xa9", "body"));
    EXPECT_TRUE(NoxApp::OpenURL("https://example.org/?q=1&r=2"));
    NoxApp::Vibrate();
    NoxApp::GetUserImage("/data/custom_skin.jpeg", true);
    NoxApp::GetUserImage("/data/custom_skin.jpeg", false);

    std::vector<test::JavaCallRecord> calls = java.Calls();
    ASSERT_EQ(calls.size(), 6u);
    // The character beyond the BMP must arrive as one four-byte sequence; JNI's modified UTF-8
    // would have split it into two surrogates of three bytes each. U+0141 cut to its low byte 0x41
    // would have arrived as a plain "A".
    std::vector<std::string> push = {"1", "Caf\xc3\xa9 \xe7\x8c\xab \xf0\x9d\x84\x9e \xc5\x81", "plain",
                                     std::to_string(int32_t(4000000000u))};
    EXPECT_EQ(calls[0].args, push);
    EXPECT_EQ(calls[1].args, (std::vector<std::string>{"me@example.org", "S\xc3\xa9", "body"}));
    EXPECT_EQ(calls[2].args, (std::vector<std::string>{"https://example.org/?q=1&r=2"}));
    // Vibrate takes no argument in C++; the wrapper supplies the 100 itself.
    EXPECT_EQ(calls[3].args, (std::vector<std::string>{"100"}));
    // The flag picks the Java method: true calls GetPhotoImage, false GetLibraryImage, both with
    // the same path.
    EXPECT_EQ(calls[4].name, "GetPhotoImage");
    EXPECT_EQ(calls[5].name, "GetLibraryImage");
    EXPECT_EQ(calls[5].args, (std::vector<std::string>{"/data/custom_skin.jpeg"}));
}

TEST_F(BridgeTest, TextAnswersAreDecodedFromUtf8) {
    test::JavaRecorder java;
    // Eight bytes, 3 + 4 + 1, decode to three characters. The middle one fits into a single
    // element only where wchar_t has 32 bits.
    java.AnswerText("GetBannerDimensions", "()Ljava/lang/String;", "\xe7\x8c\xab\xf0\x9d\x84\x9e!");
    CString<wchar_t> wide;
    JavaCall("GetBannerDimensions", "()Ljava/lang/String;").CallText(wide);
    ASSERT_EQ(wide.GetLength(), 3);
    EXPECT_EQ(wide[0], L'\u732b');
    EXPECT_EQ(wide[1], wchar_t(0x1D11E));
    EXPECT_EQ(wide[2], L'!');
}

TEST_F(BridgeTest, PersistentDataTravelsAsUpperCaseHex) {
    test::JavaRecorder java;
    // Plays the part of the Java storage: the save responder writes it and the load responder
    // reads it, so the test can also plant its own text between calls.
    std::string stored;
    java.Respond("SavePersistentData", "(Ljava/lang/String;Ljava/lang/String;)Z",
                 [&stored](const test::JavaCallRecord& call) {
                     stored = call.args[1];
                     return host::JavaValue::Bool(true);
                 });
    java.Respond("LoadPersistentData", "(Ljava/lang/String;)Ljava/lang/String;",
                 [&stored](const test::JavaCallRecord&) {
                     return host::JavaValue::String(host::NewJavaString(stored.c_str()));
                 });

    EXPECT_FALSE(NoxApp::SavePersistentData("empty", Nox::Array<unsigned char>()));
    EXPECT_TRUE(java.Calls().empty()) << "empty data makes no call";

    // Every byte becomes exactly two digits, so 0x00 and 0x0A must keep their leading zeros: five
    // bytes give ten digits. 0xFF and 0xC3 would show a byte that was sign-extended on the way.
    Nox::Array<unsigned char> bytes = Bytes({0x00, 0x0A, 0xFF, 0x7F, 0xC3});
    ASSERT_TRUE(NoxApp::SavePersistentData("slot", bytes));
    EXPECT_EQ(stored, "000AFF7FC3");
    EXPECT_EQ(java.Calls("SavePersistentData")[0].args[0], "slot");
    Nox::Array<unsigned char> back;
    ASSERT_TRUE(NoxApp::LoadPersistentData("slot", back));
    ASSERT_EQ(back.Count(), bytes.Count());
    for (int i = 0; i < bytes.Count(); ++i) EXPECT_EQ(back[i], bytes[i]);

    stored = "0aFF";  // any case reads back
    // Six old elements against four stored digits: the array must shrink to two, so a load
    // replaces the contents and does not write over the front.
    back = Bytes({1, 2, 3, 4, 5, 6});
    ASSERT_TRUE(NoxApp::LoadPersistentData("slot", back));
    ASSERT_EQ(back.Count(), 2);
    EXPECT_EQ(back[0], 0x0A);
    EXPECT_EQ(back[1], 0xFF);

    // An empty answer counts as no data. The load reports failure and empties the array again.
    stored.clear();
    EXPECT_FALSE(NoxApp::LoadPersistentData("slot", back));
    EXPECT_EQ(back.Count(), 0);
}

// --- natives -------------------------------------------------------------

std::vector<int> gImages;
// The handlers are plain functions without a context pointer, so what they receive goes into
// globals that NativeTest::SetUp clears before each test.
std::vector<std::pair<int, int>> gSocial;
// Atomic because the very case it counts is an increment from some other thread.
std::atomic<int> gImageThreadMismatch(0);
std::thread::id gFrameThreadId;

// Records the value and counts a call made off the frame thread. The push to gImages takes no
// lock, which relies on the handler running on the frame thread.
void OnUserImage(int value) {
    if (std::this_thread::get_id() != gFrameThreadId) ++gImageThreadMismatch;
    gImages.push_back(value);
}
void OnSocial(int kind, int result) { gSocial.emplace_back(kind, result); }

// Connects the natives to the recording handlers and to a director whose frames the tests run by
// hand, which makes the test's own thread the frame thread. TearDown uninstalls before it clears
// the handlers, and calls the base last so that the reference check also covers the uninstall.
class NativeTest : public BridgeTest {
protected:
    void SetUp() override {
        BridgeTest::SetUp();
        gImages.clear();
        gSocial.clear();
        gImageThreadMismatch = 0;
        gFrameThreadId = std::this_thread::get_id();
        NoxBridge::SetUserImageHandler(OnUserImage);
        NoxBridge::SetSocialHandler(OnSocial);
        NoxBridge::Install(&director);
    }
    void TearDown() override {
        NoxBridge::Uninstall();
        NoxBridge::SetUserImageHandler(nullptr);
        NoxBridge::SetSocialHandler(nullptr);
        BridgeTest::TearDown();
    }
    // Fires a native the way the Java side does, on a thread of its own.
    static void FromOtherThread(const char* name, int a, int b) {
        std::thread([name, a, b]() {
            host::JavaValue args[] = {host::JavaValue::Int(a), host::JavaValue::Int(b)};
            EXPECT_TRUE(host::CallJavaNativeMethod(JavaCall::kClassName, name, "(II)V", args, 2));
        }).join();
    }
    host::Director director{host::RunSettings()};
};

TEST_F(NativeTest, OffThreadCallbackRunsOnceAtTheNextFrame) {
    // Type 2 is the one that reaches the image handler; the second number is the value handed to
    // it.
    FromOtherThread("GameCallback", 2, 1);
    EXPECT_TRUE(gImages.empty()) << "nothing runs on the Java side's thread";
    EXPECT_EQ(NoxBridge::GetQueuedCount(), 1);
    director.RunFrame();
    EXPECT_EQ(gImages, std::vector<int>{1});
    EXPECT_EQ(gImageThreadMismatch, 0);
    director.RunFrame();
    EXPECT_EQ(gImages, std::vector<int>{1}) << "a drained call does not run again";
}

TEST_F(NativeTest, QueuedCallsRunInArrivalOrder) {
    FromOtherThread("GameCallback", 2, 7);
    FromOtherThread("SocialCallback", 1, 3);
    FromOtherThread("GameCallback", 2, 8);
    director.RunFrame();
    // Each list shows the order among its own calls: 7 stays before 8 although a social call
    // arrived between them.
    EXPECT_EQ(gImages, (std::vector<int>{7, 8}));
    EXPECT_EQ(gSocial, (std::vector<std::pair<int, int>>{{1, 3}}));
}

TEST_F(NativeTest, FrameThreadCallsRunAtOnce) {
    Java_com_quillwerk_adservice_AdController_GameCallback(nullptr, nullptr, 2, 1);
    // On the frame thread the handler has already run when the native returns, so no frame is
    // needed and the queue stays empty.
    EXPECT_EQ(gImages, std::vector<int>{1});
    EXPECT_EQ(NoxBridge::GetQueuedCount(), 0);
}

TEST_F(NativeTest, CallbacksOutsideTheirRangesChangeNothing) {
    struct Case {
        const char* native;
        int a, b;
    };
    const Case cases[] = {
        {"GameCallback", 0, 1},    // disable
        {"GameCallback", 1, 1},    // enable
        {"GameCallback", 5, 1},    // unknown type
        {"GameCallback", -2, 1},
        {"SocialCallback", 6, 0},  // kinds are 0..5
        {"SocialCallback", -1, 0},
    };
    for (const Case& c : cases) FromOtherThread(c.native, c.a, c.b);
    director.RunFrame();
    EXPECT_TRUE(gImages.empty());
    EXPECT_TRUE(gSocial.empty());
    // Both ends of the range, 0 and 5, are accepted. Only the kind is limited; the result passes
    // through unchanged, even as -1.
    FromOtherThread("SocialCallback", 0, 2);
    FromOtherThread("SocialCallback", 5, -1);
    director.RunFrame();
    EXPECT_EQ(gSocial, (std::vector<std::pair<int, int>>{{0, 2}, {5, -1}}));
}

TEST_F(NativeTest, CallsBeforeInstallWaitForTheFirstFrame) {
    // Undoes the Install from SetUp, so that no frame thread is known. A call from the test's own
    // thread then has to be queued too.
    NoxBridge::Uninstall();
    // The game calls a native before the shell has named its frame thread.
    Java_com_quillwerk_adservice_AdController_GameCallback(nullptr, nullptr, 2, 4);
    EXPECT_EQ(NoxBridge::GetQueuedCount(), 1);
    // Install keeps what was queued before it but does not run it; the value 4 reaches the handler
    // only in RunFrame.
    NoxBridge::Install(&director);
    EXPECT_TRUE(gImages.empty());
    director.RunFrame();
    EXPECT_EQ(gImages, std::vector<int>{4});
}

TEST_F(NativeTest, UninstallDropsTheNativesAndTheQueue) {
    FromOtherThread("GameCallback", 2, 1);
    // The pending call is dropped, not run late: the frame after this finds nothing to do.
    // TearDown uninstalls once more, so a repeated Uninstall must do no harm.
    NoxBridge::Uninstall();
    director.RunFrame();
    EXPECT_TRUE(gImages.empty());
    host::JavaValue args[] = {host::JavaValue::Int(2), host::JavaValue::Int(1)};
    EXPECT_FALSE(host::CallJavaNativeMethod(JavaCall::kClassName, "GameCallback", "(II)V", args, 2));
}

TEST_F(NativeTest, PhotoFromTheDesktopStandInArrivesAtTheNextFrame) {
    test::TempDir dir;
    host::SetDataDir(dir.Path());
    java::RegisterStandIns();
    // One gray byte for each pixel of a 7 x 5 picture, 35 in all.
    std::vector<uint8_t> gray(7 * 5, 90);
    std::vector<uint8_t> png = testpng::MakePng(7, 5, 0, gray);
    ASSERT_TRUE(dir.Write("face.png", std::string(png.begin(), png.end())));
    java::SetPhotoFile(dir.File("face.png"));

    NoxApp::GetUserImage(dir.File("custom_skin.jpeg").c_str(), true);
    // Waiting comes before the checks: with the work finished, an empty gImages shows that the
    // answer is held back for the frame and is not merely late.
    java::WaitForPhotoWork();
    EXPECT_TRUE(gImages.empty());
    EXPECT_TRUE(dir.Exists("custom_skin.jpeg")) << "written before the answer";
    director.RunFrame();
    EXPECT_EQ(gImages, std::vector<int>{1});
    EXPECT_EQ(gImageThreadMismatch, 0);

    java::UnregisterStandIns();
    host::SetDataDir("");
}

}  // namespace
