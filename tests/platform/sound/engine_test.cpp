// The engine end to end over an in-memory file hook and the null output.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/sound/bank.h"
#include "platform/sound/sound_engine.h"
#include "platform/sound/wav.h"
#include "tests/support/alloc_count.h"
#include "tests/support/sound_memory_hook.h"

using namespace NoxSound;

namespace {

const uint32_t kBank = 10, kClip = 500, kBigClip = 501;
const uint32_t kPlay = 1, kMuteFx = 2, kUnmuteFx = 3, kStop = 4, kLoud = 5, kBig = 6;
const uint32_t kParam = 77;

typedef SoundMemoryHook MemoryHook;

// Unset parameters stay 0, and so do the flags, because the action starts zeroed. The meaning of p
// depends on the action type.
BankAction Action(ActionType type, int bus, uint32_t target, float p0 = 0, float p1 = 0, float p2 = 0,
                  float p3 = 0, float p4 = 0) {
    BankAction a = {};
    a.type = uint8_t(type);
    a.bus = uint8_t(bus);
    a.target = target;
    a.p[0] = p0;
    a.p[1] = p1;
    a.p[2] = p2;
    a.p[3] = p3;
    a.p[4] = p4;
    return a;
}

void AddEvent(BankData& bank, uint32_t id, std::vector<BankAction> actions) {
    // The first index is the action count before the append, so each event owns one unbroken
    // range. With one action already stored, the next event starts at 1. Swapping these two
    // statements would point it past its own actions.
    bank.events.push_back({id, uint32_t(bank.actions.size()), uint32_t(actions.size())});
    bank.actions.insert(bank.actions.end(), actions.begin(), actions.end());
}

// A constant 48 kHz mono clip, so the peak of a mix is simply this value times the gain: 20000 at
// 0.5 gives 10000.
std::vector<uint8_t> Clip(uint32_t frames, int16_t value) {
    std::vector<int16_t> samples(frames, value);
    std::vector<uint8_t> bytes;
    WriteWav(samples.data(), frames, 1, 48000, bytes);
    return bytes;
}

struct EngineTest : ::testing::Test {
    MemoryHook hook;
    uint32_t device = kInvalidDevice;

    void SetUp() override {
        BankData bank;
        bank.bankId = kBank;
        AddEvent(bank, kPlay, {Action(ACTION_PLAY, BUS_EFFECTS, kClip, 0.5f)});
        AddEvent(bank, kMuteFx, {Action(ACTION_MUTE_BUS, BUS_EFFECTS, 0)});
        AddEvent(bank, kUnmuteFx, {Action(ACTION_UNMUTE_BUS, BUS_EFFECTS, 0)});
        AddEvent(bank, kStop, {Action(ACTION_STOP_OBJECT, 0, 0)});
        // The second action ties the volume to kParam: 0 to 100 maps to a gain of 0 to 1, and 100
        // applies while the parameter is unset.
        AddEvent(bank, kLoud, {Action(ACTION_PLAY, BUS_EFFECTS, kClip, 1.0f),
                               Action(ACTION_PARAM_VOLUME, 0, kParam, 0, 100, 0, 1, 100)});
        AddEvent(bank, kBig, {Action(ACTION_PLAY, BUS_MUSIC, kBigClip, 1.0f)});
        WriteBank(bank, hook.banks[kBank]);
        hook.media[kClip] = Clip(4800, 20000);
        hook.media[kBigClip] = Clip(40000, 1000);  // 80 kB: read in several transfers

        // Chosen before Init, so these tests run without an audio device. Memory, streaming, the
        // device and the engine then start in that order, as each needs the one before.
        SetDefaultOutput(OUTPUT_NULL);
        ASSERT_TRUE(MemoryInit(16, &std::malloc, &std::free));
        ASSERT_TRUE(StreamInit());
        DeviceSettings ds;
        GetDefaultDeviceSettings(ds);
        device = CreateDevice(ds, &hook);
        ASSERT_NE(device, kInvalidDevice);
        InitSettings is;
        GetDefaultInitSettings(is);
        ASSERT_TRUE(Init(is));
        ASSERT_TRUE(IsNullOutput());
    }
    // Shuts down in the reverse order of SetUp. The last check covers each test of the fixture,
    // including those where a load fails: a file left open by the engine shows up here.
    void TearDown() override {
        Term();
        StreamTerm();
        MemoryTerm();
        EXPECT_EQ(hook.open, 0);
    }
    int Peak() {
        const int16_t* mix;
        uint32_t frames = GetLastMix(&mix);
        int peak = 0;
        // Two interleaved channels, hence frames * 2. Each sample is widened to int before abs
        // because -32768 has no positive counterpart in 16 bits. An empty mix gives 0.
        for (uint32_t i = 0; i < frames * 2; i++) peak = std::max(peak, std::abs(int(mix[i])));
        return peak;
    }
};

}  // namespace

TEST_F(EngineTest, PostedEventPlaysItsClipIntoTheMix) {
    ASSERT_TRUE(LoadBank(kBank));
    EXPECT_EQ(hook.opened, (std::vector<std::string>{"bank 10", "media 500", "media 501"}));
    // Three files are opened, so more than three reads proves that at least one came in pieces.
    // The 80 kB clip alone needs three at 32 kB each.
    EXPECT_GT(hook.reads, 3);
    EXPECT_LE(hook.maxRead, 32u * 1024u);

    ASSERT_TRUE(RenderAudio());
    EXPECT_EQ(Peak(), 0);
    PlayingId id = PostEvent(kPlay, kGlobalObject);
    EXPECT_NE(id, 0u);
    EXPECT_EQ(GetEventIdFromPlayingId(id), kPlay);
    RenderAudio();
    EXPECT_EQ(Peak(), 10000);
    // 4800 frames last six renders of 800 frames.
    for (int i = 0; i < 5; i++) RenderAudio();
    EXPECT_EQ(GetActiveVoiceCount(), 0);
    EXPECT_EQ(GetEventIdFromPlayingId(id), 0u);
    RenderAudio();
    EXPECT_EQ(Peak(), 0);
}

TEST_F(EngineTest, MuteAndUnmuteEventsSilenceAndRestoreTheirBus) {
    ASSERT_TRUE(LoadBank(kBank));
    PostEvent(kBig, 0);
    PostEvent(kMuteFx, 0);
    PostEvent(kPlay, 0);
    RenderAudio();
    // The effects clip was posted after the mute and is still silent, so a mute acts on the bus
    // and not just on the voices already playing.
    EXPECT_EQ(Peak(), 1000);  // the music bus only
    EXPECT_EQ(GetBusGain(BUS_EFFECTS), 0.0f);
    PostEvent(kUnmuteFx, 0);
    RenderAudio();
    // 1000 from the music bus plus 20000 * 0.5 from the effects voice, which kept running while
    // muted.
    EXPECT_EQ(Peak(), 11000);
    EXPECT_EQ(GetBusGain(BUS_EFFECTS), 1.0f);
}

TEST_F(EngineTest, ObjectsParametersAndPlayingIds) {
    ASSERT_TRUE(LoadBank(kBank));
    EXPECT_EQ(PostEvent(kPlay, 42), 0u);  // not registered
    EXPECT_FALSE(SetRTPCValue(kParam, 1.0f, 42));
    EXPECT_TRUE(RegisterGameObject(42, "AutoGameObject", 1));
    EXPECT_TRUE(RegisterGameObject(42, "AutoGameObject", 1));  // again: fine
    // The global object can be posted to without registration, and registering it is refused.
    EXPECT_FALSE(RegisterGameObject(kGlobalObject, "x", 1));

    PlayingId a = PostEvent(kLoud, 42);
    PlayingId b = PostEvent(kPlay, 42);
    ASSERT_NE(a, 0u);
    EXPECT_NE(a, b);
    EXPECT_EQ(GetGameObjectFromPlayingId(a), 42u);
    PlayingId ids[4];
    ASSERT_EQ(GetPlayingIds(42, ids, 4), 2u);
    EXPECT_EQ(ids[0], a);
    EXPECT_EQ(ids[1], b);
    // A null buffer of size 0 just asks for the count.
    EXPECT_EQ(GetPlayingIds(kGlobalObject, nullptr, 0), 0u);

    RenderAudio();
    EXPECT_EQ(Peak(), 20000 + 10000);  // loud at its default of 100, plus play
    EXPECT_TRUE(SetRTPCValue(kParam, 25.0f, 42));
    RenderAudio();
    // 25 on the 0 to 100 range gives a gain of 0.25, so 20000 becomes 5000. The other voice has no
    // parameter and stays at 10000.
    EXPECT_EQ(Peak(), 5000 + 10000);
    PostEvent(kStop, 42);
    // The ids are gone right after the post, with no render in between.
    EXPECT_EQ(GetPlayingIds(42, nullptr, 0), 0u);
}

// A round starts effects whose sound objects the engine has not seen yet:
// registering them and setting their parameters takes nodes made at start.
TEST_F(EngineTest, NewObjectsAndParametersInPlayAllocateNothing) {
#if !TEST_COUNTS_ALLOCATIONS
    GTEST_SKIP() << "the sanitizer owns malloc";
#else
    ASSERT_TRUE(LoadBank(kBank));
    // Counting starts after the bank is loaded, since loading may allocate, and stops before the
    // assertions, so only the engine calls in the loop are measured.
    g_allocations = 0;
    g_counting = true;
    bool ok = true;
    for (uint32_t object = 1000; object < 1200; ++object) {
        // The call stands to the left of && so that it still runs after an earlier failure.
        ok = RegisterGameObject(object, "AutoGameObject", 1) && ok;
        ok = SetRTPCValue(kParam, float(object), object) && ok;
    }
    g_counting = false;
    EXPECT_TRUE(ok);
    EXPECT_EQ(g_allocations, 0);
    // The tables still answer as tables.
    EXPECT_NE(PostEvent(kLoud, 1100), 0u);
    EXPECT_TRUE(SetRTPCValue(kParam, 25.0f, 1100));
    RenderAudio();
    EXPECT_EQ(Peak(), 5000);
#endif
}

TEST_F(EngineTest, RecordsEveryCallWithItsTime) {
    ClearCallRecords();
    LoadBank(kBank);
    RenderAudio();
    RenderAudio();
    RegisterGameObject(3, "AutoGameObject", 1);
    PostEvent(kPlay, 3);
    SetRTPCValue(kParam, 2.5f, 3);
    PostEvent(0xDEAD, 0);
    const CallRecord* r;
    // Load, register, post, parameter and the failed post make five. The two renders leave no
    // record of their own.
    ASSERT_EQ(GetCallRecords(&r), 5u);
    EXPECT_EQ(r[0].kind, CALL_LOAD_BANK);
    EXPECT_EQ(r[0].result, 1u);
    EXPECT_EQ(r[2].kind, CALL_POST);
    EXPECT_EQ(r[2].id, kPlay);
    EXPECT_EQ(r[2].object, 3u);
    // Time is counted in rendered frames, not by the wall clock: two renders of 800 frames come to
    // 1600 / 48000, about 0.033 seconds.
    EXPECT_DOUBLE_EQ(r[2].time, 1600.0 / 48000.0);
    EXPECT_EQ(r[3].kind, CALL_PARAMETER);
    EXPECT_FLOAT_EQ(r[3].value, 2.5f);
    EXPECT_EQ(r[4].result, 0u);  // unknown event: no playing id
}

TEST_F(EngineTest, BankFailuresLeaveNothingLoaded) {
    // The bank itself is still valid and its first clip is present. The load must fail as a whole,
    // leaving neither the bank nor its events behind.
    hook.media.erase(kBigClip);
    EXPECT_FALSE(LoadBank(kBank));
    EXPECT_FALSE(IsBankLoaded(kBank));
    EXPECT_FALSE(HasEvent(kPlay));
    EXPECT_FALSE(LoadBank(999));  // no such file
    hook.banks[kBank][0] = 'Q';
    EXPECT_FALSE(LoadBank(kBank));
}

TEST_F(EngineTest, UnloadStopsItsVoicesAndPrepareNeedsLoadedEvents) {
    ASSERT_TRUE(LoadBank(kBank));
    EXPECT_FALSE(LoadBank(kBank));  // already loaded
    const uint32_t known[] = {kPlay, kBig};
    // One unknown id is enough to fail the whole call, even next to a loaded one.
    const uint32_t unknown[] = {kPlay, 0xBEEF};
    EXPECT_TRUE(PrepareEvents(known, 2));
    EXPECT_FALSE(PrepareEvents(unknown, 2));
    PostEvent(kBig, 0);
    EXPECT_EQ(GetActiveVoiceCount(), 1);
    EXPECT_TRUE(UnloadBank(kBank));
    // The voice is gone as soon as the unload returns, without waiting for a render.
    EXPECT_EQ(GetActiveVoiceCount(), 0);
    EXPECT_EQ(PostEvent(kBig, 0), 0u);
    EXPECT_FALSE(UnloadBank(kBank));
    EXPECT_FALSE(PrepareEvents(known, 2));
}

TEST_F(EngineTest, SuspendHoldsTheMixUntilWakeup) {
    ASSERT_TRUE(LoadBank(kBank));
    PostEvent(kPlay, 0);
    ASSERT_TRUE(Suspend(false));
    // 20 renders would be 16000 frames, more than three times the clip, so a voice that moved on
    // at all here would have ended.
    for (int i = 0; i < 20; i++) RenderAudio();
    EXPECT_EQ(GetActiveVoiceCount(), 1);  // nothing advanced
    ASSERT_TRUE(WakeupFromSuspend());
    RenderAudio();
    EXPECT_EQ(Peak(), 10000);
}

TEST(EngineOrder, EachStepNeedsTheOneBefore) {
    SetDefaultOutput(OUTPUT_NULL);
    EXPECT_FALSE(StreamInit());  // no memory manager
    InitSettings is;
    GetDefaultInitSettings(is);
    EXPECT_FALSE(Init(is));
    // A size of zero is refused, and the valid call after it must still succeed.
    EXPECT_FALSE(MemoryInit(0, &std::malloc, &std::free));
    ASSERT_TRUE(MemoryInit(16, &std::malloc, &std::free));
    ASSERT_TRUE(StreamInit());
    MemoryHook hook;
    DeviceSettings ds;
    GetDefaultDeviceSettings(ds);
    // Everything else in the settings is at its default, so the refusal comes from the scheduler
    // choice.
    ds.scheduler = SCHEDULER_DEFERRED;
    EXPECT_EQ(CreateDevice(ds, &hook), kInvalidDevice);
    // An engine that never started takes every call harmlessly.
    EXPECT_FALSE(RenderAudio());
    EXPECT_EQ(PostEvent(1, 0), 0u);
    EXPECT_FALSE(LoadBank(1));
    EXPECT_FALSE(Suspend(false));
    EXPECT_FALSE(WakeupFromSuspend());
    // None of the refused calls may reach the file hook.
    EXPECT_TRUE(hook.opened.empty());
    // The shutdown calls must also work when Init never succeeded.
    Term();
    StreamTerm();
    MemoryTerm();
}

TEST(EngineOutput, OpensTheDeviceOrFallsBackToNull) {
    // CI sets SDL_AUDIODRIVER=dummy; with no driver at all the open fails.
    // Either way Init succeeds and posting works.
    SetDefaultOutput(OUTPUT_AUTO);
    ASSERT_TRUE(MemoryInit(16, &std::malloc, &std::free));
    ASSERT_TRUE(StreamInit());
    InitSettings is;
    GetDefaultInitSettings(is);
    ASSERT_TRUE(Init(is));
    EXPECT_TRUE(RenderAudio());
    EXPECT_TRUE(Suspend(false));
    EXPECT_TRUE(WakeupFromSuspend());
    Term();
    StreamTerm();
    MemoryTerm();
    // The default output is a process-wide setting that is not tied to one engine run, so it is
    // put back for the tests that follow.
    SetDefaultOutput(OUTPUT_NULL);
}
