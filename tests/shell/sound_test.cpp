// The Sound wrapper over our engine: file locations, the pack-or-assets rule,
// the event queue, suspend and resume, and a start-up that fails.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/host/paths.h"
#include "platform/sound/bank.h"
#include "platform/sound/sound_engine.h"
#include "platform/sound/wav.h"
#include "shell/sound.h"
#include "tests/support/temp_dir.h"
#include "tools/pack_writer.h"
#include "tools/sound_content.h"

namespace {

// Ten digits, 26 small letters and one capital make 37 characters; the closing zero of the literal
// is left out of kKeyLength. WritePack and Start must use the same pair.
const unsigned char kKey[] = "0123456789abcdefghijklmnopqrstuvwxyzA";
const int kKeyLength = 37;

std::string Bytes(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

// A bank whose one event plays media 900 on the effects bus.
std::vector<uint8_t> Bank(uint32_t bankId, uint32_t event) {
    NoxSound::BankData bank;
    bank.bankId = bankId;
    NoxSound::BankAction play = {};
    play.type = NoxSound::ACTION_PLAY;
    play.bus = NoxSound::BUS_EFFECTS;
    play.target = 900;
    play.p[0] = 1.0f;
    bank.actions.push_back(play);
    bank.events.push_back({event, 0, 1});
    std::vector<uint8_t> bytes;
    NoxSound::WriteBank(bank, bytes);
    return bytes;
}

// A mono square wave: the sign changes every 24 samples, so one period is 48 samples, or 1000 Hz
// at 48000. The 9600 samples last 0.2 seconds, and the constant size of 8000 gives Peak an exact
// value to find.
std::vector<uint8_t> Tone() {
    std::vector<int16_t> s(9600);
    for (size_t i = 0; i < s.size(); i++) s[i] = int16_t((i / 24) % 2 ? 8000 : -8000);
    std::vector<uint8_t> bytes;
    NoxSound::WriteWav(s.data(), uint32_t(s.size()), 1, 48000, bytes);
    return bytes;
}

// Sound and the engine keep process-wide state, so it is set up and taken down around each test.
// As a member, dir outlasts TearDown, where the system may still have files open in it.
struct SoundTest : ::testing::Test {
    test::TempDir dir;

    void SetUp() override {
        NoxSound::SetDefaultOutput(NoxSound::OUTPUT_NULL);
        host::SetAssetRoot(dir.Path());
        NoxSound::ClearCallRecords();
    }
    void TearDown() override {
        // Runs also after a failed ASSERT has left the test early. Some tests have finalized
        // already, so a second call must do no harm.
        Sound::FinalizeSystem();
        host::SetAssetRoot("");
    }
    // The pack name is the one WritePack uses inside the asset root, so WritePack must run before
    // a start with the pack. Without it both name and key are null.
    bool Start(const char* base = "sound/", bool withPack = false) {
        return Sound::InitializeSystem(base, withPack ? "media.pack" : nullptr, withPack ? kKey : nullptr,
                                       kKeyLength);
    }
    // Event ids the engine was asked to post, in order.
    std::vector<uint32_t> Posted() {
        const NoxSound::CallRecord* r;
        uint32_t n = NoxSound::GetCallRecords(&r);
        std::vector<uint32_t> ids;
        for (uint32_t i = 0; i < n; i++) {
            if (r[i].kind == NoxSound::CALL_POST) ids.push_back(r[i].id);
        }
        return ids;
    }
    int Peak() {
        const int16_t* mix;
        uint32_t frames = NoxSound::GetLastMix(&mix);
        int peak = 0;
        // A frame is a left and a right sample, hence frames * 2. Just the latest mix is measured,
        // so a test must call UpdateSystem before each look; with no frames the result is 0.
        for (uint32_t i = 0; i < frames * 2; i++) peak = std::max(peak, std::abs(int(mix[i])));
        return peak;
    }
    // The game's own banks and clips from the content generator, as assets.
    void WriteGameSounds() {
        NoxSound::BankData init, main;
        SoundGen::BuildBanks(init, main);
        std::vector<uint8_t> bytes;
        NoxSound::WriteBank(init, bytes);
        dir.Write("sound/" + std::to_string(init.bankId) + ".bnk", Bytes(bytes));
        NoxSound::WriteBank(main, bytes);
        dir.Write("sound/" + std::to_string(main.bankId) + ".bnk", Bytes(bytes));
        for (const NoxSound::BankAction& a : main.actions) {
            if (a.type != NoxSound::ACTION_PLAY) continue;
            ASSERT_TRUE(SoundGen::BuildClip(a.target, bytes));
            dir.Write("sound/" + std::to_string(a.target) + ".wem", Bytes(bytes));
        }
    }
    void WritePack(const std::vector<PackWriter::Entry>& entries) {
        PackWriter writer;
        for (const PackWriter::Entry& e : entries) ASSERT_TRUE(writer.Add(e.name, e.data.data(), e.data.size()));
        ASSERT_TRUE(writer.WriteFile(dir.File("media.pack"), kKey, kKeyLength)) << writer.Error();
    }
};

}  // namespace

// Each row starts the system with its own base path and asks for one location by id. A slash is
// added to a base that has none, banks end in .bnk and media in .wem, and the language folder
// appears just for language-specific files while a language is set. A first flag field of 0 or 1
// is accepted; 2, or null flags, makes the call fail.
TEST_F(SoundTest, FileLocations) {
    using NoxSound::FileSystemFlags;
    const FileSystemFlags bank = {0, NoxSound::CODEC_BANK, false};
    const FileSystemFlags media = {0, NoxSound::CODEC_PCM, false};
    const FileSystemFlags spoken = {0, NoxSound::CODEC_PCM, true};
    const FileSystemFlags external = {1, NoxSound::CODEC_PCM, false};
    const FileSystemFlags foreign = {2, NoxSound::CODEC_PCM, false};
    const std::string longBase(250, 'b');
    struct Case {
        std::string base;
        const char* language;
        uint32_t id;
        const FileSystemFlags* flags;
        const char* expected;  // null: the open fails
    } cases[] = {
        {"sound/", "", 1234, &bank, "sound/1234.bnk"},
        {"sound", "", 1234, &bank, "sound/1234.bnk"},
        {"sound", "L", 7, &spoken, "sound/L/7.wem"},
        {"sound", "", 7, &spoken, "sound/7.wem"},
        {"sound", "L", 7, &media, "sound/7.wem"},  // not language-specific
        {"sound", "L", 1234, &bank, "sound/1234.bnk"},
        {"sound", "", 4294967295u, &external, "sound/4294967295.wem"},
        {"sound", "", 7, &foreign, nullptr},
        {"sound", "", 7, nullptr, nullptr},
        {longBase, "", 123, &media, "(259)"},    // 251 + 7 = 258 characters: fits
        {longBase, "", 12345, &media, nullptr},  // 261 characters
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Start(c.base.c_str())) << c.base;
        Sound::SetLanguage(c.language);
        char path[CAkFileLocationBase::kMaxPath];
        bool ok = Sound::g_defaultIO.GetLocation().GetFullFilePath(c.id, c.flags, NoxSound::OPEN_READ, path);
        if (c.expected == nullptr) {
            EXPECT_FALSE(ok) << c.base << " " << c.id;
        } else if (std::string(c.expected) == "(259)") {
            EXPECT_TRUE(ok);
            EXPECT_EQ(std::string(path), longBase + "/123.wem");
        } else {
            EXPECT_TRUE(ok) << c.id;
            EXPECT_EQ(std::string(path), c.expected);
        }
        Sound::FinalizeSystem();
    }
    // By name: the bank sub-path and language rules, and the same limit.
    ASSERT_TRUE(Start("sound"));
    Sound::SetLanguage("L");
    char path[CAkFileLocationBase::kMaxPath];
    const CAkFileLocationBase& where = Sound::g_defaultIO.GetLocation();
    ASSERT_TRUE(where.GetFullFilePath("init.bnk", &bank, NoxSound::OPEN_READ, path));
    EXPECT_STREQ(path, "sound/init.bnk");
    ASSERT_TRUE(where.GetFullFilePath("line.wem", &spoken, NoxSound::OPEN_READ, path));
    EXPECT_STREQ(path, "sound/L/line.wem");
    // By name, null flags are accepted, while the id table above expects a failure: a name brings
    // its own extension, an id needs the flags to choose one.
    ASSERT_TRUE(where.GetFullFilePath("x.wem", nullptr, NoxSound::OPEN_WRITE, path));
    EXPECT_STREQ(path, "sound/x.wem");
    // "sound/" is 6 characters, so 253 more make 259, the longest path that fits, and 254 make
    // 260, which is refused rather than cut short.
    EXPECT_TRUE(where.GetFullFilePath(std::string(253, 'n').c_str(), &bank, NoxSound::OPEN_READ, path));  // 259
    EXPECT_FALSE(where.GetFullFilePath(std::string(254, 'n').c_str(), &bank, NoxSound::OPEN_READ, path));
}

// The first update takes 0.15 from both delays: event 1 falls to -0.05 and is posted, event 2
// keeps 0.05 and stays queued until the second update. The records are not cleared in between, so
// the second list holds both events.
TEST_F(SoundTest, QueuedEventsWaitTheirDelay) {
    ASSERT_TRUE(Start());
    Sound::QueueEvent(1, 0, 0.1f);
    Sound::QueueEvent(2, 0, 0.2f);
    Sound::UpdateSystem(0.15f);
    EXPECT_EQ(Posted(), (std::vector<uint32_t>{1}));
    ASSERT_EQ(Sound::g_eventQueue.Count(), 1);
    EXPECT_NEAR(Sound::g_eventQueue[0].delay, 0.05f, 1e-6);
    Sound::UpdateSystem(0.15f);
    EXPECT_EQ(Posted(), (std::vector<uint32_t>{1, 2}));
    EXPECT_EQ(Sound::g_eventQueue.Count(), 0);
}

// The step of 0.1 leaves delays of 0, -0.1, 0.4 and -0.05. Events 1 and 2 are neighbours and both
// due, so a loop that removed the first and then moved on would step over the second. The posts
// must also keep the queue order.
TEST_F(SoundTest, RemovalInsideThePassSkipsNothing) {
    ASSERT_TRUE(Start());
    Sound::QueueEvent(1, 0, 0.1f);
    Sound::QueueEvent(2, 0, 0.0f);
    Sound::QueueEvent(3, 0, 0.5f);
    Sound::QueueEvent(4, 0, 0.05f);
    Sound::UpdateSystem(0.1f);  // 1 reaches exactly 0: due
    EXPECT_EQ(Posted(), (std::vector<uint32_t>{1, 2, 4}));
    ASSERT_EQ(Sound::g_eventQueue.Count(), 1);
    EXPECT_EQ(Sound::g_eventQueue[0].event, 3u);
}

TEST_F(SoundTest, TwoSuspendsAndOneResumeWakeTheEngine) {
    ASSERT_TRUE(Start());
    dir.Write("sound/10.bnk", Bytes(Bank(10, 55)));
    dir.Write("sound/900.wem", Bytes(Tone()));
    ASSERT_TRUE(Sound::LoadBank(10));
    // Suspending sets a flag and does not count: the second call has no effect, so one Resume is
    // enough.
    Sound::Suspend();
    Sound::Suspend();
    EXPECT_EQ(Sound::g_soundState[1], 1);
    // An event posted while suspended is kept, not lost; it is heard in the first update after
    // Resume.
    Sound::PostEvent(55, 0);
    Sound::UpdateSystem(0.016f);
    EXPECT_EQ(Peak(), 0);  // nothing renders while suspended
    Sound::Resume();
    EXPECT_EQ(Sound::g_soundState[1], 0);
    Sound::UpdateSystem(0.016f);
    EXPECT_EQ(Peak(), 8000);
    Sound::Resume();  // not suspended: nothing

    const NoxSound::CallRecord* r;
    uint32_t n = NoxSound::GetCallRecords(&r);
    int suspends = 0, wakeups = 0;
    for (uint32_t i = 0; i < n; i++) {
        suspends += r[i].kind == NoxSound::CALL_SUSPEND;
        wakeups += r[i].kind == NoxSound::CALL_WAKEUP;
    }
    EXPECT_EQ(suspends, 1);
    EXPECT_EQ(wakeups, 1);
}

TEST_F(SoundTest, BanksComeFromThePackWhileItIsOpen) {
    // The assets hold other versions: the pack's must win, and what only the
    // assets hold must not load.
    WritePack({{"sound/10.bnk", Bank(10, 55)}, {"sound/900.wem", Tone()}});
    dir.Write("sound/10.bnk", Bytes(Bank(10, 66)));
    dir.Write("sound/11.bnk", Bytes(Bank(11, 77)));
    dir.Write("sound/900.wem", Bytes(Tone()));

    ASSERT_TRUE(Start("sound/", true));
    ASSERT_TRUE(Sound::g_defaultIO.IsPackOpen());
    ASSERT_TRUE(Sound::LoadBank(10));
    EXPECT_TRUE(NoxSound::HasEvent(55));
    EXPECT_FALSE(NoxSound::HasEvent(66));
    // Bank 11 exists in the assets alone: an open pack replaces them, with no falling back for
    // what it lacks.
    EXPECT_FALSE(Sound::LoadBank(11));
    EXPECT_EQ(Sound::g_defaultIO.OpenPackEntryCount(), 0);
    EXPECT_EQ(Sound::g_defaultIO.OpenAssetCount(), 0);
    NoxSound::FileDesc file;
    EXPECT_FALSE(Sound::g_defaultIO.OpenByName("x.bnk", NoxSound::OPEN_WRITE_OVERWRITE, nullptr, file));
    Sound::FinalizeSystem();

    // Without the pack the assets serve.
    ASSERT_TRUE(Start("sound/", false));
    EXPECT_FALSE(Sound::g_defaultIO.IsPackOpen());
    ASSERT_TRUE(Sound::LoadBank(10));
    EXPECT_TRUE(NoxSound::HasEvent(66));
    EXPECT_TRUE(Sound::LoadBank(11));
    EXPECT_EQ(Sound::g_defaultIO.OpenAssetCount(), 0);
}

TEST_F(SoundTest, HookReadsSeekAndCloseOnlyTheirOwnStreams) {
    dir.Write("sound/900.wem", Bytes(Tone()));
    ASSERT_TRUE(Start());
    CAkDefaultIOHookBlocking& io = Sound::g_defaultIO;
    NoxSound::FileDesc file;
    const NoxSound::FileSystemFlags media = {0, NoxSound::CODEC_PCM, false};
    ASSERT_TRUE(io.OpenById(900, NoxSound::OPEN_READ, &media, file));
    EXPECT_EQ(file.fileSize, int64_t(Tone().size()));
    EXPECT_EQ(file.deviceId, io.GetDeviceId());
    EXPECT_EQ(io.GetBlockSize(file), 1u);
    char head[4];
    // The pair is offset and size. A WAV file has "RIFF" at byte 0 and "WAVE" at byte 8, so the
    // text read shows where the stream stood.
    ASSERT_TRUE(io.Read(file, {8, 4}, head));  // a seek forward
    EXPECT_EQ(std::string(head, 4), "WAVE");
    ASSERT_TRUE(io.Read(file, {0, 4}, head));  // and back
    EXPECT_EQ(std::string(head, 4), "RIFF");
    EXPECT_FALSE(io.Read(file, {uint64_t(file.fileSize) - 2, 4}, head));  // short
    // Cut to 32 bits this offset would be 0 and the read would succeed, so the failure shows that
    // the full offset is used.
    EXPECT_FALSE(io.Read(file, {uint64_t(1) << 32, 4}, head));
    EXPECT_FALSE(io.Write(file, {0, 4}, head));  // assets are read-only
    NoxSound::FileDesc stranger = file;
    int other = 0;
    // The copy differs only in its custom pointer, which leads to an int. Close has to compare the
    // pointer with its own open streams before using it.
    stranger.custom = &other;
    EXPECT_FALSE(io.Close(stranger));
    EXPECT_TRUE(io.Close(file));
    // file still holds the old pointer after the first Close, so it must now be refused as
    // unknown.
    EXPECT_FALSE(io.Close(file));
    EXPECT_FALSE(io.OpenById(901, NoxSound::OPEN_READ, &media, file));
    EXPECT_EQ(io.OpenAssetCount(), 0);
}

TEST_F(SoundTest, PostedEventsPlayAndSwitchesMuteTheirBus) {
    WriteGameSounds();
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Sound::LoadBank(0x50C63A23));
    ASSERT_TRUE(Sound::LoadBank(0xF1CC1687));

    const uint32_t smash = 0xD819E9CA, material = 5;
    EXPECT_NE(Sound::PostEvent(smash, material), 0u);
    Sound::UpdateSystem(0.016f);
    EXPECT_GT(Peak(), 1000);
    Nox::Array<uint32_t> ids;
    // The 99 is left over on purpose: the count of 1 below shows that the call replaces the
    // contents of the array and does not append.
    ids.Push(99u);
    Sound::GetPlayingIdsFromObjectId(material, ids);
    ASSERT_EQ(ids.Count(), 1);
    EXPECT_EQ(Sound::GetEventFromPlayingId(ids[0]), smash);
    EXPECT_EQ(Sound::GetGameObjectFromPlayingId(ids[0]), material);

    Sound::PostEvent(0x8A13F4BF, 0);  // effects off
    for (int i = 0; i < 10; i++) Sound::UpdateSystem(0.016f);
    // Posted while the bus is off, and no smash is posted after the bus comes back. The sound
    // heard at the end must therefore come from a voice started earlier: the switch silences
    // voices without ending them.
    Sound::PostEvent(smash, material);
    Sound::UpdateSystem(0.016f);
    EXPECT_EQ(Peak(), 0);
    Sound::PostEvent(0xBE259190, 0);  // effects on
    for (int i = 0; i < 3; i++) Sound::UpdateSystem(0.016f);
    EXPECT_GT(Peak(), 1000);
}

// The loudest moment of the game, the menu wall's smash: the last bricks land,
// the wall breaks and the logo shines, all at once. Nothing of it is clipped.
TEST_F(SoundTest, TheWallSmashIsMixedWithoutClipping) {
    WriteGameSounds();
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Sound::LoadBank(0x50C63A23));
    ASSERT_TRUE(Sound::LoadBank(0xF1CC1687));
    // Nothing is mixed until UpdateSystem, so the nine posts start together and their peaks pile
    // up, which is the worst case.
    for (int i = 0; i < 6; i++) Sound::PostEvent(0x5A7CFECE, 0);  // bricks land
    Sound::PostEvent(0x212FDDC0, 0);                              // the wall smashes
    Sound::PostEvent(0x53E14648, 0);                              // the logo shines
    Sound::PostEvent(0x28DA8896, 0);                              // the swoosh
    int clipped = 0, peak = 0;
    for (int frame = 0; frame < 90; frame++) {
        Sound::UpdateSystem(1.0f / 60.0f);
        const int16_t* mix;
        uint32_t frames = NoxSound::GetLastMix(&mix);
        for (uint32_t i = 0; i < frames * 2; i++) {
            // Full scale on either side counts as clipped, since a clamped sample cannot be told
            // from one that just reaches the limit. The 90 frames of 1/60 second cover 1.5
            // seconds.
            clipped += mix[i] >= 32767 || mix[i] <= -32767;
            peak = std::max(peak, std::abs(int(mix[i])));
        }
    }
    EXPECT_EQ(clipped, 0);
    EXPECT_GT(peak, 20000);  // still loud
}

// The calls are made on a system that did not start: those with a result must give 0, false or an
// empty list, and none may reach the engine, which the record count of 0 confirms.
TEST_F(SoundTest, FailedStartMakesEveryCallHarmless) {
    ASSERT_TRUE(NoxSound::MemoryInit(16, &std::malloc, &std::free));  // taken: the start fails
    EXPECT_FALSE(Start());
    EXPECT_EQ(Sound::g_soundState[0], 0);
    NoxSound::ClearCallRecords();
    uint32_t events[] = {1, 2};
    Nox::Array<uint32_t> ids;
    EXPECT_EQ(Sound::PostEvent(1, 5), 0u);
    Sound::QueueEvent(1, 0, 0.0f);
    Sound::UpdateSystem(1.0f);
    Sound::SetParameter(1, 2.0f, 5);
    EXPECT_FALSE(Sound::LoadBank(1));
    EXPECT_FALSE(Sound::UnloadBank(1));
    EXPECT_FALSE(Sound::PrepareEvents(events, 2));
    Sound::SetLanguage("L");
    Sound::Suspend();
    EXPECT_EQ(Sound::g_soundState[1], 0);
    Sound::Resume();
    EXPECT_EQ(Sound::GetEventFromPlayingId(1), 0u);
    EXPECT_EQ(Sound::GetGameObjectFromPlayingId(1), 0u);
    Sound::GetPlayingIdsFromObjectId(5, ids);
    EXPECT_EQ(ids.Count(), 0);
    const NoxSound::CallRecord* r;
    EXPECT_EQ(NoxSound::GetCallRecords(&r), 0u);  // nothing reached the engine
    // The last start can succeed only if the memory taken at the top has been given up by now, so
    // a failed start must leave nothing that blocks the next one.
    Sound::FinalizeSystem();
    EXPECT_TRUE(Start());  // and a later start works
}
