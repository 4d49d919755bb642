// Our desktop Java side: links, persistent data, photos and the analytics log,
// called through the host's Java bridge as the game calls them.
#include "platform/java/stand_ins.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/host/image.h"
#include "platform/host/java_bridge.h"
#include "platform/host/jpeg_writer.h"
#include "platform/host/log.h"
#include "platform/host/paths.h"
#include "platform/java/analytics_log.h"
#include "tests/support/png_writer.h"
#include "tests/support/temp_dir.h"

namespace {

const char kClass[] = "com/quillwerk/adservice/AdController";

void QuietLog(const char*, const char*, void*) {}

// A call through the bridge with string and int arguments.
host::JavaValue Call(const char* name, const char* signature, std::vector<host::JavaValue> args) {
    host::JavaMethodInfo info;
    // An unknown name or signature returns before the string arguments are released, so a call
    // with strings would then show up in TearDown's reference count.
    if (!host::GetStaticMethodInfo(info, kClass, name, signature)) return host::JavaValue::Void();
    host::JavaValue result = host::CallStaticMethod(info, args.data(), int(args.size()));
    // Call takes over its string arguments and releases them, which lets tests write Str(...)
    // straight into the list. A string result is left to the caller; TakeString deals with it.
    for (host::JavaValue& a : args)
        if (a.type == host::JAVA_STRING) host::DeleteLocalRef(a.s);
    host::DeleteLocalRef(info.classRef);
    return result;
}

// Creates a reference that someone must release; here that is Call.
host::JavaValue Str(const std::string& text) { return host::JavaValue::String(host::NewJavaString(text.c_str())); }

std::string TakeString(host::JavaValue v) {
    // The text is copied out before the reference is dropped.
    std::string text = host::JavaStringToUTF8(v.s);
    host::DeleteLocalRef(v.s);
    return text;
}

class StandInTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::SetLogSink(QuietLog, nullptr);
        host::SetDataDir(dir.Path());
        java::RegisterStandIns();
        java::SetPhotoFile("");
        // Taken last, once everything is registered; TearDown has to come back to exactly this
        // number.
        refs = host::LiveLocalRefs();
    }
    void TearDown() override {
        java::UnregisterStandIns();
        // The launcher and the native methods capture locals of the test body by reference. Those
        // locals are gone by now, so both must be dropped before anything else could call them.
        java::SetUrlLauncher(nullptr);
        host::ClearJavaNativeMethods();
        host::SetDataDir("");
        host::SetLogSink(nullptr, nullptr);
        EXPECT_EQ(host::LiveLocalRefs(), refs);
    }
    test::TempDir dir;
    int refs = 0;
};

// The scheme may be in either case, something must follow the "//", and a space or newline in the
// link refuses it, even after a good address.
TEST(UrlFilter, OnlyPlainHttpAndHttpsLinks) {
    const std::pair<const char*, bool> table[] = {
        {"https://example.org/", true},
        {"http://example.org/a?b=c&d=e", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"https://", false},
        {"ftp://example.org/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"-h", false},
        {"https://example.org/ --help", false},
        {"https://example.org/\n", false},
        {"", false},
    };
    for (const auto& row : table) EXPECT_EQ(java::IsOpenableUrl(row.first), row.second) << row.first;
}

TEST_F(StandInTest, OpenUrlHandsOnlyAcceptedLinksToTheLauncher) {
    std::vector<std::string> launched;
    // Takes the place of the real launcher, so no browser opens, and records what gets through.
    // The rejected mailto link must not appear in the list.
    java::SetUrlLauncher([&launched](const std::string& url) {
        launched.push_back(url);
        return true;
    });
    EXPECT_TRUE(Call("OpenURL", "(Ljava/lang/String;)Z", {Str("https://example.org/x")}).z);
    EXPECT_FALSE(Call("OpenURL", "(Ljava/lang/String;)Z", {Str("mailto:a@b.c")}).z);
    EXPECT_EQ(launched, std::vector<std::string>{"https://example.org/x"});
    // Mail and the network query answer false here.
    EXPECT_FALSE(Call("MailTo", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z",
                      {Str("a@b.c"), Str("s"), Str("b")})
                     .z);
    EXPECT_FALSE(Call("IsNetworkAvailable", "()Z", {}).z);
}

TEST_F(StandInTest, PersistentDataRoundTripsPerKeyInTheWritableFolder) {
    const char* save = "(Ljava/lang/String;Ljava/lang/String;)Z";
    const char* load = "(Ljava/lang/String;)Ljava/lang/String;";
    EXPECT_EQ(TakeString(Call("LoadPersistentData", load, {Str("a")})), "");
    EXPECT_TRUE(Call("SavePersistentData", save, {Str("a"), Str("0AFF")}).z);
    EXPECT_TRUE(Call("SavePersistentData", save, {Str("b key"), Str("00")}).z);
    // Saving under an existing key replaces its value and keeps its place: "a" is still the first
    // line of the file below.
    EXPECT_TRUE(Call("SavePersistentData", save, {Str("a"), Str("C0FFEE")}).z);
    // Refused: what the file's lines could not hold, and what is no hex.
    EXPECT_FALSE(Call("SavePersistentData", save, {Str("x\ty"), Str("00")}).z);
    EXPECT_FALSE(Call("SavePersistentData", save, {Str("x\ny"), Str("00")}).z);
    EXPECT_FALSE(Call("SavePersistentData", save, {Str(""), Str("00")}).z);
    // The first value has a letter outside 0-9 and A-F; the second has three digits, which do not
    // make whole bytes.
    EXPECT_FALSE(Call("SavePersistentData", save, {Str("c"), Str("0G")}).z);
    EXPECT_FALSE(Call("SavePersistentData", save, {Str("c"), Str("ABC")}).z);

    EXPECT_EQ(TakeString(Call("LoadPersistentData", load, {Str("a")})), "C0FFEE");
    EXPECT_EQ(TakeString(Call("LoadPersistentData", load, {Str("b key")})), "00");
    EXPECT_EQ(TakeString(Call("LoadPersistentData", load, {Str("c")})), "");
    // One line per key, with a tab between key and value, which is why a key with a tab or a
    // newline is refused. The refused saves left no line.
    EXPECT_EQ(dir.Read("persistent.txt"), "a\tC0FFEE\nb key\t00\n");
}

// An RGBA picture: left half red, right half blue.
std::vector<uint8_t> TwoColourPng(int w, int h) {
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
            // Integer division: at width 1501 the red part is 750 columns and the blue part 751.
            bool left = x < w / 2;
            p[0] = left ? 255 : 0;
            p[1] = 0;
            p[2] = left ? 0 : 255;
            p[3] = 255;
        }
    return testpng::MakePng(uint32_t(w), uint32_t(h), 6, px);
}

bool DecodeFile(const test::TempDir& dir, const std::string& name, host::Image& image) {
    std::string bytes = dir.Read(name);
    // The first two bytes are checked before decoding, so a PNG merely copied to a .jpeg name does
    // not pass.
    if (bytes.size() < 3 || uint8_t(bytes[0]) != 0xFF || uint8_t(bytes[1]) != 0xD8) return false;  // a JPEG
    return image.InitWithImageData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

TEST_F(StandInTest, PhotoOfOddSizeBecomesAJpegThatFits) {
    std::string png;
    for (uint8_t b : TwoColourPng(1501, 703)) png += char(b);
    ASSERT_TRUE(dir.Write("big.png", png));
    ASSERT_TRUE(java::ConvertPhoto(dir.File("big.png"), dir.File("out.jpeg")));
    host::Image image;
    ASSERT_TRUE(DecodeFile(dir, "out.jpeg", image));
    // The longer side comes down to 1024 and the shorter one follows in proportion: 479.6 becomes
    // 480, where cutting off would give 479.
    EXPECT_EQ(image.Width(), 1024);
    EXPECT_EQ(image.Height(), 480);  // 703 * 1024 / 1501, rounded
    ASSERT_EQ(image.Format(), host::PixelFormat::kRGB888);
    // The middle row, with three bytes per pixel and no padding between rows.
    const uint8_t* row = image.Data() + size_t(240) * 1024 * 3;
    // Columns 100 and 900 lie far from the colour edge near 512, where scaling and JPEG
    // compression mix the two. The limits are loose because JPEG does not keep exact values.
    EXPECT_GT(row[100 * 3], 200);      // red stays red
    EXPECT_LT(row[100 * 3 + 2], 60);
    EXPECT_GT(row[900 * 3 + 2], 200);  // blue stays blue
    EXPECT_LT(row[900 * 3], 60);

    // A small JPEG keeps its size.
    std::vector<uint8_t> rgb(33 * 17 * 3, 128);
    // Neither side is a multiple of 8, so the JPEG's last blocks are only partly used and the
    // decoded size must still be exact.
    ASSERT_TRUE(host::WriteJpeg(dir.File("small.jpg").c_str(), rgb.data(), 33, 17, 90));
    ASSERT_TRUE(java::ConvertPhoto(dir.File("small.jpg"), dir.File("out2.jpeg")));
    ASSERT_TRUE(DecodeFile(dir, "out2.jpeg", image));
    EXPECT_EQ(image.Width(), 33);
    EXPECT_EQ(image.Height(), 17);
}

TEST_F(StandInTest, OversizedDamagedOrMissingPhotosAreRefused) {
    std::string png;
    // Only one pixel high, so the picture is refused for its width and not for its pixel count.
    for (uint8_t b : testpng::MakePng(4097, 1, 0, std::vector<uint8_t>(4097, 7))) png += char(b);
    ASSERT_TRUE(dir.Write("wide.png", png));
    // The PNG signature is right but no valid chunk follows, so the file looks like a PNG and
    // fails only in decoding.
    ASSERT_TRUE(dir.Write("junk.png", std::string("\x89PNG\r\n\x1a\n garbage", 17)));
    EXPECT_FALSE(java::ConvertPhoto(dir.File("wide.png"), dir.File("a.jpeg")));
    EXPECT_FALSE(java::ConvertPhoto(dir.File("junk.png"), dir.File("b.jpeg")));
    EXPECT_FALSE(java::ConvertPhoto(dir.File("none.png"), dir.File("c.jpeg")));
    // A refused photo must not leave an output file, not even an empty one.
    EXPECT_FALSE(dir.Exists("a.jpeg") || dir.Exists("b.jpeg") || dir.Exists("c.jpeg"));
}

// A photo write that fails part-way (here: the file size limit, as a full
// disk would) leaves the player's earlier photo whole.
TEST_F(StandInTest, AFailedPhotoWriteKeepsTheEarlierPhoto) {
    std::vector<uint8_t> noise(300 * 200 * 3);
    // Neighbouring bytes differ widely, so the JPEG compresses badly and ends up well above the
    // 4096-byte limit used below. The size check at the end confirms it.
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = uint8_t((i * 7919) >> 3);
    ASSERT_TRUE(host::WriteJpeg(dir.File("new.jpg").c_str(), noise.data(), 300, 200, 95));
    const std::string earlier = "the earlier photo";
    ASSERT_TRUE(dir.Write("custom_skin.jpeg", earlier));

    struct rlimit before;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    struct rlimit small = before;
    // Only the soft limit is lowered. The hard limit stays, so an ordinary process may raise the
    // soft one again afterwards.
    small.rlim_cur = 4096;
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that ConvertPhoto can report.
    void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool written = java::ConvertPhoto(dir.File("new.jpg"), dir.File("custom_skin.jpeg"));
    // Limit and handler are restored before the checks, so no later write in this process is
    // affected.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(dir.Read("custom_skin.jpeg"), earlier);
    // Neither a failed nor a successful write may leave a .tmp file beside the photo.
    EXPECT_FALSE(dir.Exists("custom_skin.jpeg.tmp"));
    // Without the limit the new photo replaces it.
    ASSERT_TRUE(java::ConvertPhoto(dir.File("new.jpg"), dir.File("custom_skin.jpeg")));
    EXPECT_GT(dir.Read("custom_skin.jpeg").size(), 4096u);
    EXPECT_FALSE(dir.Exists("custom_skin.jpeg.tmp"));
}

// Filled by the native method on a worker thread and read by the test. The lock guards the list;
// the counter is atomic because it is raised outside the lock.
struct NativeLog {
    std::mutex lock;
    std::vector<std::pair<int, int>> calls;
    std::atomic<int> onCallerThread{0};
};

TEST_F(StandInTest, PhotoAnswerComesThroughTheNativeFromAWorker) {
    NativeLog log;
    std::thread::id caller = std::this_thread::get_id();
    host::RegisterJavaNativeMethod(kClass, "GameCallback", "(II)V",
                                   [&log, caller](const host::JavaValue* args, int) {
                                       // Counts answers that arrive on the test's own thread; the
                                       // test expects none.
                                       if (std::this_thread::get_id() == caller) ++log.onCallerThread;
                                       std::lock_guard<std::mutex> hold(log.lock);
                                       log.calls.emplace_back(args[0].i, args[1].i);
                                   });
    // No photo configured: nothing is written and nothing answers.
    Call("GetPhotoImage", "(Ljava/lang/String;)V", {Str(dir.File("custom_skin.jpeg"))});
    // That no answer came can only be judged once the work is finished.
    java::WaitForPhotoWork();
    EXPECT_TRUE(log.calls.empty());

    std::string png;
    for (uint8_t b : TwoColourPng(5, 3)) png += char(b);
    ASSERT_TRUE(dir.Write("me.png", png));
    java::SetPhotoFile(dir.File("me.png"));
    Call("GetLibraryImage", "(Ljava/lang/String;)V", {Str(dir.File("custom_skin.jpeg"))});
    // The worker writes into the local log, so it must be done before the checks read it without
    // the lock, and before log goes out of scope.
    java::WaitForPhotoWork();
    ASSERT_EQ(log.calls.size(), 1u);
    EXPECT_EQ(log.calls[0], std::make_pair(2, 1));
    EXPECT_EQ(log.onCallerThread, 0);
    host::Image image;
    ASSERT_TRUE(DecodeFile(dir, "custom_skin.jpeg", image));
    // The width of me.png: the configured file was converted into the path named in the call.
    EXPECT_EQ(image.Width(), 5);
}

TEST_F(StandInTest, AnalyticsEventsAreLoggedAsJsonLines) {
    // The records are kept for the whole process, so events from earlier tests could be among
    // them.
    java::ClearAnalyticsRecords();
    const char* sig = "(Ljava/lang/String;Ljava/lang/String;)V";
    // Names and values alternate, each ended by a tab, so this text holds two pairs: Gold 25 and
    // Session 3.
    Call("Analytics_LogEvent", sig, {Str("Death"), Str("Gold\t25\tSession\t3\t")});
    // The quotes and the backslash in the value check the JSON escaping.
    Call("Analytics_LogProperties", "(Ljava/lang/String;)V", {Str("Say\t\"hi\"\\\t")});
    Call("Analytics_LogAttribution", sig, {Str("Install"), Str("")});

    std::vector<java::AnalyticsRecord> records = java::GetAnalyticsRecords();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].kind, "event");
    EXPECT_EQ(records[0].name, "Death");
    EXPECT_EQ(records[0].params.size(), 2u);
    EXPECT_EQ(records[1].kind, "properties");
    EXPECT_EQ(records[2].kind, "attribution");

    std::string expected;
    // The time differs from run to run, so each text stops right before its value and is compared
    // as a prefix. The rest of the line is checked against AnalyticsJsonLine for the same record.
    const char* lines[] = {
        "{\"kind\":\"event\",\"name\":\"Death\",\"params\":{\"Gold\":\"25\",\"Session\":\"3\"},\"time\":",
        "{\"kind\":\"properties\",\"name\":\"\",\"params\":{\"Say\":\"\\\"hi\\\"\\\\\"},\"time\":",
        "{\"kind\":\"attribution\",\"name\":\"Install\",\"params\":{},\"time\":",
    };
    std::string file = dir.Read("analytics.jsonl");
    size_t at = 0;
    for (size_t i = 0; i < 3; ++i) {
        size_t end = file.find('\n', at);
        // Each line must end in a newline, the last one included.
        ASSERT_NE(end, std::string::npos);
        std::string line = file.substr(at, end - at);
        EXPECT_EQ(line.compare(0, std::strlen(lines[i]), lines[i]), 0) << line;
        EXPECT_EQ(line, java::AnalyticsJsonLine(records[i]));
        at = end + 1;
    }
    // Nothing may follow the third line.
    EXPECT_EQ(at, file.size());
}

// A tab ends a field and does not open a new one, so "a\t1\t" is one pair. In "a\t1\tb" the b has
// no value and is dropped, while an empty value between two tabs is kept.
TEST(AnalyticsText, SplitsPairsAndDropsAnOddField) {
    typedef std::vector<std::pair<std::string, std::string>> Pairs;
    EXPECT_EQ(java::SplitParamText(""), Pairs());
    EXPECT_EQ(java::SplitParamText("a\t1\t"), (Pairs{{"a", "1"}}));
    EXPECT_EQ(java::SplitParamText("a\t1\tb"), (Pairs{{"a", "1"}}));
    EXPECT_EQ(java::SplitParamText("a\t\tb\t2\t"), (Pairs{{"a", ""}, {"b", "2"}}));
}

}  // namespace
