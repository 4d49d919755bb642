/*
 * Drives a SceneDirector through scene switches, frames, suspend and resume, and the photo loader
 * hooks, then takes a DownloadMonitor through its states. The test scenes append their calls to
 * one shared log, which the fixture joins into a string, so an expectation fixes both the calls
 * and their order. The pending scene, the pause flag, the save and the shared vertex buffers live
 * outside the director, so they have to be put back between tests. Time comes from a settable
 * clock, and sound and analytics are checked through recorded calls.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/nox_platform.h"
#include "graphics/vertex_buffer.h"
#include "platform/host/paths.h"
#include "platform/sound/sound_engine.h"
#include "shell/game_clock.h"
#include "shell/input_device.h"
#include "shell/save_state.h"
#include "shell/scene_director.h"
#include "shell/shared_buffers.h"
#include "shell/ui_element.h"
#include "shell/sound.h"
#include "tests/support/java_recorder.h"
#include "tests/support/temp_dir.h"

namespace {

// Shared by the RecordingScene objects, so the calls of two scenes come out in their true order.
// Frame() clears it first; a test that calls the director directly has to clear it before looking.
std::vector<std::string> g_calls;

struct RecordingScene : IScene {
    std::string tag;
    explicit RecordingScene(const char* t) : tag(t) {}
    void SceneEnter() override { g_calls.push_back(tag + ".enter"); }
    void SceneExit() override { g_calls.push_back(tag + ".exit"); }
    void SceneInput() override { g_calls.push_back(tag + ".input"); }
    // std::to_string writes six decimals, so 0.016 reads 0.016000 and a frame of no length reads
    // 0.000000.
    void SceneFrame(double dt) override { g_calls.push_back(tag + ".frame " + std::to_string(dt)); }
    void SceneRender() override { g_calls.push_back(tag + ".render"); }
};

IScene* MakeGameScene() { return new RecordingScene("game"); }

SceneDirectorHooks Hooks() {
    SceneDirectorHooks h = {};
    h.createGameScene = MakeGameScene;
    return h;
}

// A buffer with no GPU side: only its generation matters here.
struct PlainBuffer : VertexBuffer {
    void Create(unsigned, const VertexTraits&, BUFFERUSAGE, BUFFERPOOL) override {}
    void Invalidate() override {}
    void Restore() override {}
    void Bind() override {}
    void Synchronize() override {}
    bool HasGpuBuffer() const override { return false; }
};

// Global because FakeClock is a plain function with no object to keep the time in; a test moves
// time by assigning to it.
uint32_t g_now = 0;
uint32_t FakeClock() { return g_now; }

struct DirectorTest : ::testing::Test {
    test::TempDir dir;
    TouchDevice touch;
    KeyboardDevice keyboard;

    void SetUp() override {
        g_calls.clear();
        host::SetDataDir(dir.Path());
        // A request left over from an earlier test would be taken up by this test's first frame.
        SetNextScene(SCENE_NONE);
        // The suspend test pauses the game and never unpauses it, and TearDown leaves the flag
        // alone, so it is cleared here.
        PauseGame(false);
    }
    void TearDown() override {
        NoxPlatform::SetEpochClock(nullptr);
        host::SetDataDir("");
        SetNextScene(SCENE_NONE);
    }
    // Runs one frame and returns the scene calls it caused, joined by commas; an empty string
    // means no scene was called. Earlier log entries are lost, so check them first.
    std::string Frame(SceneDirector& d, double dt) {
        g_calls.clear();
        d.SceneFrame(dt);
        std::string all;
        for (const std::string& c : g_calls) all += (all.empty() ? "" : ", ") + c;
        return all;
    }
};

// The frame that makes a switch reaches the new scene with a time of 0, whatever was passed. The
// second switch uses 0.1, which is below the long-frame limit, so the zero there comes from the
// switch itself.
TEST_F(DirectorTest, PendingSwitchEntersAndDropsTheFrame) {
    SceneDirector d(Hooks());
    EXPECT_EQ(d.GetCurrentScene(), nullptr);
    EXPECT_EQ(Frame(d, 0.016), "");  // nothing current, nothing pending
    SetNextScene(SCENE_GAME);
    d.SceneInput();  // no input while a switch is pending
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(Frame(d, 0.016), "game.enter, game.frame 0.000000");
    // The frame uses the request up; if it stayed, the next frame would switch again.
    EXPECT_EQ(GetNextScene(), SCENE_NONE);

    d.AddScene(2, new RecordingScene("other"));
    SetNextScene(2);
    EXPECT_EQ(Frame(d, 0.1), "game.exit, other.enter, other.frame 0.000000");
}

TEST_F(DirectorTest, UnknownSceneLeavesNothingCurrent) {
    SceneDirector d(Hooks());
    SetNextScene(SCENE_GAME);
    d.SceneFrame(0.0);
    // No scene was added under 42. The old scene is still left properly, but nothing is entered or
    // run, and the next frame shows that the exit is not repeated.
    SetNextScene(42);
    EXPECT_EQ(Frame(d, 0.02), "game.exit");
    EXPECT_EQ(d.GetCurrentScene(), nullptr);
    EXPECT_EQ(Frame(d, 0.02), "");
    g_calls.clear();
    d.SceneInput();
    d.SceneRender();
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(DirectorTest, LongFramesAreNotSimulated) {
    SceneDirector d(Hooks());
    SetNextScene(SCENE_GAME);
    // Spends the entering frame, whose time is 0 anyway, so that the first case below really tests
    // its own length.
    d.SceneFrame(0.0);
    // The limit itself still counts: 0.25 is exact in binary and passes unchanged. Anything longer
    // becomes 0 and is not cut down to 0.25, so 30 seconds away do not move the game at all.
    const struct {
        double dt;
        const char* seen;
    } cases[] = {
        {0.016, "game.frame 0.016000"},
        {0.25, "game.frame 0.250000"},
        {0.2501, "game.frame 0.000000"},
        {30.0, "game.frame 0.000000"},
    };
    for (const auto& c : cases) EXPECT_EQ(Frame(d, c.dt), c.seen) << c.dt;
}

TEST_F(DirectorTest, SuspendAndResumeAccountTheTrip) {
    NoxSound::SetDefaultOutput(NoxSound::OUTPUT_NULL);
    ASSERT_TRUE(Sound::InitializeSystem("sound/", nullptr, nullptr, 0));
    NoxPlatform::SetEpochClock(FakeClock);
    test::JavaRecorder java;
    java.Record("Analytics_LogEvent", "(Ljava/lang/String;Ljava/lang/String;)V");
    PlainBuffer buffers[6];
    // Addresses of the global pointers, so that loops can set them, check them and clear them
    // again.
    VertexBuffer** shared[6] = {&VB::pUIVB, &VB::pMenuVB, &VB::pGameVB, &VB::pGridVB, &VB::pClawVB, &VB::pMeshVB};
    for (int i = 0; i < 6; ++i) *shared[i] = &buffers[i];

    SceneDirector d(Hooks());
    SetNextScene(SCENE_GAME);
    d.SceneFrame(0.0);
    SaveState* save = SaveState::GetInstance();
    // GetUserData is edited through a local variable and counts only once SetUserData stores it.
    // The 3 and the 7 come back later in the analytics events.
    UserData user = save->GetUserData();
    user.lastSessionTime = 1000;
    user.runTime = 50;
    user.installTime = 400;
    user.sessionRounds = 3;
    user.playCount = 7;
    save->SetUserData(user);

    // Drops what start-up and the scene entry recorded, so the sound list begins with the first
    // suspend.
    NoxSound::ClearCallRecords();
    g_now = 1100;
    g_calls.clear();
    d.Suspend();
    EXPECT_TRUE(IsGamePaused());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"game.frame 0.000000"}));
    user = save->GetUserData();
    // 1100 - 1000 = 100 of play on top of the 50 from before. The mark then moves to 1100, which
    // is why the second suspend at the same time adds 0.
    EXPECT_EQ(user.runTime, 150u);
    EXPECT_EQ(user.lastSessionTime, 1100u);
    EXPECT_NE(user.flags & UserFlag::FirstSuspend, 0u);

    // A second suspend at once adds nothing and runs no extra frame (already paused).
    g_calls.clear();
    d.Suspend();
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(save->GetUserData().runTime, 150u);

    // The save was written: a fresh load sees it.
    save->Reset();
    LoadGameData();
    EXPECT_EQ(save->GetUserData().runTime, 150u);
    EXPECT_NE(save->GetUserData().flags & UserFlag::FirstSuspend, 0u);

    uint32_t generations[6];
    // Taken just before Resume, which has to raise each count by exactly one; the index in the
    // failure message tells which shared buffer was missed.
    for (int i = 0; i < 6; ++i) generations[i] = buffers[i].GetGeneration();
    // 1400 - 1100 = 300 away, reported as AppSuspendTime. The mark moves to 1400 so that this gap
    // is not counted as play at the next suspend.
    g_now = 1400;
    d.Resume();
    EXPECT_EQ(save->GetUserData().lastSessionTime, 1400u);
    EXPECT_EQ(save->GetUserData().runTime, 150u);  // the background time is not run time
    EXPECT_TRUE(IsGamePaused());  // the player resumes from the pause screen
    for (int i = 0; i < 6; ++i) EXPECT_EQ(buffers[i].GetGeneration(), generations[i] + 1) << i;

    // A clock that went backwards adds no run time.
    g_now = 900;
    // The mark is 1400 and the clock says 900. A plain unsigned difference would wrap to
    // 4294966796, so the earlier time has to be caught before subtracting.
    d.Suspend();
    EXPECT_EQ(save->GetUserData().runTime, 150u);
    g_now = 800;
    d.Resume();  // before the last mark: no time away

    const NoxSound::CallRecord* r;
    uint32_t n = NoxSound::GetCallRecords(&r);
    std::vector<std::string> sound;
    for (uint32_t i = 0; i < n; ++i) {
        if (r[i].kind == NoxSound::CALL_POST) sound.push_back("post " + std::to_string(r[i].id));
        if (r[i].kind == NoxSound::CALL_SUSPEND) sound.push_back("suspend");
        if (r[i].kind == NoxSound::CALL_WAKEUP) sound.push_back("wake");
    }
    // The order matters around the engine calls: the suspend sound is posted before the engine is
    // suspended, and the resume sound after it has been woken.
    const std::string suspend = "post " + std::to_string(0xF3D86D0Eu);
    const std::string resume = "post " + std::to_string(0xC12C3905u);
    // The wrapper passes a suspend on only when it is not suspended already.
    EXPECT_EQ(sound, (std::vector<std::string>{suspend, "suspend", suspend, "wake", resume, suspend, "suspend", "wake",
                                               resume}));
    // The director's own parameters (the common ones are the analytics module's).
    std::vector<std::string> events;
    for (const test::JavaCallRecord& c : java.Calls("Analytics_LogEvent")) {
        std::string text = c.args[1];
        // Cuts off the text before the event's own first parameter. "SessionPlay" finds
        // SessionPlayCount in FirstSuspend by its beginning. When the name is not found the whole
        // text is kept, so a failure shows what was sent.
        size_t own = text.find(c.args[0] == "Suspend" ? "SessionRoundCount" : c.args[0] == "Resume" ? "AppSuspendTime"
                                                                                                       : "SessionPlay");
        events.push_back(c.args[0] + ": " + (own == std::string::npos ? text : text.substr(own)));
    }
    // Only the first suspend ever sends "FirstSuspend".
    EXPECT_EQ(events, (std::vector<std::string>{
                          "Suspend: SessionRoundCount\t3\t",
                          "FirstSuspend: SessionPlayCount\t7\tFirstPrize\t1\tBricksSmashed_Endless\t0\t",
                          "Suspend: SessionRoundCount\t3\t",
                          "Resume: AppSuspendTime\t300\t",
                          "Suspend: SessionRoundCount\t3\t",
                          "Resume: AppSuspendTime\t0\t",
                      }));
    // The buffers are locals of this test, so the globals must let go of them before it returns.
    for (VertexBuffer** b : shared) *b = nullptr;
    Sound::FinalizeSystem();
}

TEST_F(DirectorTest, PhotoAnswerOpensTheLoaderOnlyForANewPhoto) {
    static int shown = 0;
    static int deleted = 0;
    // The hook lambdas capture nothing, so what they touch is static, and statics keep their
    // values when the test is repeated in one process.
    shown = deleted = 0;
    static UIElement loader;
    SceneDirectorHooks h = Hooks();
    h.createPhotoLoader = []() -> UIElement* { return &loader; };
    // Adds 1 only if the director hands over the very loader that the create hook returned.
    h.showPhotoLoader = [](UIElement* l) { shown += l == &loader; };
    h.deletePhotoLoader = [](UIElement*) { ++deleted; };
    {
        SceneDirector d(h);
        d.UserImage(0);
        d.UserImage(2);
        EXPECT_EQ(shown, 0);
        d.UserImage(1);
        EXPECT_EQ(shown, 1);
    }
    // The inner block ends the director's life, so the count can be read after its destructor: one
    // loader made, one delete.
    EXPECT_EQ(deleted, 1);
}

// The photo loader stays open on the photo editor, a part of the game scene
// that goes before the loader: the loader must not reach back into it.
struct EditorScene : RecordingScene {
    UIElement editor;
    EditorScene() : RecordingScene("game") {}
};

EditorScene* g_editorScene = nullptr;

TEST_F(DirectorTest, ShutdownLeavesTheLoaderNoLinkToTheGoneEditor) {
    static UIElement* parentAtDelete;
    // A marker that is never dereferenced. It differs from null, so a null at the end proves that
    // the delete hook ran and found no parent.
    parentAtDelete = reinterpret_cast<UIElement*>(1);
    SceneDirectorHooks h = {};
    h.createGameScene = []() -> IScene* { return g_editorScene = new EditorScene(); };
    h.createPhotoLoader = []() -> UIElement* { return new UIElement(); };
    // The hook dereferences g_editorScene although no scene was requested, so the director must
    // have made the game scene by the time it opens the loader.
    h.showPhotoLoader = [](UIElement* l) { l->Open(&g_editorScene->editor); };
    h.deletePhotoLoader = [](UIElement* l) {
        parentAtDelete = l->GetParent();
        delete l;
    };
    {
        SceneDirector d(h);
        d.UserImage(1);
        // Without a link in place first, the null parent checked after shutdown would prove
        // nothing.
        ASSERT_EQ(d.GetPhotoLoader()->GetParent(), &g_editorScene->editor);
    }
    EXPECT_EQ(parentAtDelete, nullptr);
    g_editorScene = nullptr;
}

}  // namespace

namespace {

// Each report sets the state at once. DownloadComplete replaces the stored bytes instead of adding
// to them, so three bytes followed by a null pointer leave none, even though a count of 5 was
// given.
TEST(DownloadMonitorTest, KeepsProgressAndTheLastBytes) {
    DownloadMonitor m;
    m.DownloadProgress(10, 100);
    m.DownloadProgress(20, 0);  // an unknown total keeps the known one
    EXPECT_EQ(m.GetState(), DownloadMonitor::STATE_PROGRESS);
    EXPECT_EQ(m.GetReceived(), 20);
    EXPECT_EQ(m.GetTotal(), 100);
    const unsigned char bytes[3] = {7, 8, 9};
    m.DownloadComplete(bytes, 3);
    EXPECT_EQ(m.GetState(), DownloadMonitor::STATE_COMPLETE);
    ASSERT_EQ(m.GetData().Count(), 3);
    EXPECT_EQ(m.GetData()[2], 9);
    m.DownloadComplete(nullptr, 5);  // nothing given: the old bytes go too
    EXPECT_EQ(m.GetData().Count(), 0);
    m.DownloadFailed();
    EXPECT_EQ(m.GetState(), DownloadMonitor::STATE_FAILED);
}

}  // namespace
