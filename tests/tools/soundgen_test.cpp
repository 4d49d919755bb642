// The sound content: filters against their defining responses, and the built
// banks against the list of event ids the game posts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/sound/sound_engine.h"
#include "tests/support/sound_memory_hook.h"
#include "tests/support/temp_dir.h"
#include "tools/sound_content.h"
#include "tools/sound_table.h"
#include "tools/synth.h"

using namespace NoxSound;

namespace {

// Steady-state amplitude of a unit sine at hz through the filter.
float Response(SoundGen::Biquad f, float hz) {
    // The filter is taken by value, so each call runs on its own copy and one Biquad can be
    // measured at several frequencies without state carrying over.
    float peak = 0;
    for (int i = 0; i < SoundGen::kRate; i++) {
        float y = f.Run(std::sin(2 * 3.14159265f * hz * i / SoundGen::kRate));
        // Only the second half of the run counts; the first half lets the start-up transient die
        // away, which could otherwise peak above the settled level.
        if (i > SoundGen::kRate / 2) peak = std::fmax(peak, std::fabs(y));
    }
    return peak;
}

}  // namespace

TEST(Synth, BiquadsMeetTheirDefiningGains) {
    SoundGen::Biquad band, low, high;
    band.BandPass(1000, 2.0f);
    // For a second-order low or high pass the gain at the corner equals Q, so 0.7071 is both the
    // argument here and the gain expected at 1000 Hz.
    low.LowPass(1000, 0.70710678f);
    high.HighPass(1000, 0.70710678f);
    EXPECT_NEAR(Response(band, 1000), 1.0f, 0.01f);       // 0 dB at the centre
    EXPECT_NEAR(Response(low, 1000), 0.70710678f, 0.01f);   // -3 dB at the corner
    EXPECT_NEAR(Response(high, 1000), 0.70710678f, 0.01f);
    EXPECT_NEAR(Response(low, 100), 1.0f, 0.01f);
    EXPECT_LT(Response(low, 8000), 0.02f);  // second order: about -36 dB three octaves up
    // 125 Hz is three octaves below the corner, the mirror of 8000 Hz above it: the gain is near
    // (1/8)^2 = 0.0156, just under the limit.
    EXPECT_LT(Response(high, 125), 0.02f);
    // Band-pass |H| = 1 / sqrt(1 + Q^2 (f/f0 - f0/f)^2) (bilinear: close at low f).
    float expected = 1.0f / std::sqrt(1.0f + 4.0f * std::pow(0.5f - 2.0f, 2.0f));
    // With Q = 2 and f/f0 = 0.5 the squared term is 4 x 1.5^2 = 9, so the expected gain is 1 /
    // sqrt(10), about 0.316.
    EXPECT_NEAR(Response(band, 500), expected, 0.02f);
}

TEST(Synth, ClipsAreDeterministicAndDistinct) {
    std::vector<uint8_t> a, b, c;
    ASSERT_TRUE(SoundGen::BuildClip(0xD819E9CA, a));
    ASSERT_TRUE(SoundGen::BuildClip(0xD819E9CA, b));
    ASSERT_TRUE(SoundGen::BuildClip(0xACE2BF9C, c));
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // An id with no clip must be refused with false rather than given some default sound.
    EXPECT_FALSE(SoundGen::BuildClip(0x12345678, a));
}

namespace {

// Every event id the game posts, gathered from the code that posts them.
const uint32_t kGameEvents[] = {
    0xF3D86D0E, 0xC12C3905, 0x12EED4E2, 0xD70363F5, 0xD819E9CA, 0xDA4F9D3C, 0x4598D1F6, 0xEF461C06,
    0xEB13E95C, 0xD650112C, 0xF54C2393, 0x474FF48C, 0x7E2901E1, 0x533F2607, 0x33C2EDBF, 0xACE2BF9C,
    0xBD445BAD, 0xFC1FB824, 0xD65800E6, 0xB01CB7FF, 0xE93C112F, 0x501C8F14, 0x394E0874, 0x2337E169,
    0x62D91359, 0x6620E56F, 0x244783D9, 0xCDB7FC38, 0x56F04211, 0x5FB4C190, 0x0573B0A8, 0x3162BAD9,
    0x77D28928, 0x3035B125, 0x964A1A69, 0x5C3ABB5F, 0x5D43B306, 0x4FD46E8D, 0xBE7BC222, 0x1861AFED,
    0x3EA1B0EE, 0x777FE724, 0x1268DB1A, 0x905A3B9B, 0xA21E71F1, 0x524B8951, 0xEE16A1DC, 0x81DBE46B,
    0xA20106DB, 0xB9F370BE, 0x976C191E, 204961702,  1744723401, 0xF4ED3FD7, 0xF4ED3FD4, 0xF4ED3FD5,
    0x76979BCA, 0xF1BA9E12, 0x2B21485C, 0x7C1618DB, 0x92D1174B, 0xA1ED3A41, 0xFC37E7D7, 0x476FFEBD,
    0x175CE3E4, 0x72471E1E, 0x20C422A3, 0x94A79BCF, 0xA08BCE57, 0xEB25479D, 0x5B62A74C, 0x3A67AAA3,
    0x048AA67E, 0x4FD7EA3D, 0x88F2BB53, 0xCBF73FF8, 0x8E860F67, 0xA65F6680, 0x446A3C01, 685410454,
    391963620,  1198522045, 0xADD0B813, 0x337D178D, 0x9F4ECA07, 0x8A13F4BF, 0x982806E0, 0xBE259190,
    0x28DA8896, 0x5A7CFECE, 0x212FDDC0, 0x53E14648, 0x28826F61, 0x0625B640, 0xE7E89C4F,
};

// Runs the sound engine on banks and clips built in memory. The tests drive time themselves: each
// RenderAudio call advances the mix by one block, and Peak reads that block.
struct BuiltBanks : ::testing::Test {
    SoundMemoryHook hook;
    void SetUp() override {
        BankData init, main;
        SoundGen::BuildBanks(init, main);
        // Banks are stored by bank id and clips by event id, and the hook has to be filled before
        // the LoadBank calls below.
        WriteBank(init, hook.banks[init.bankId]);
        WriteBank(main, hook.banks[main.bankId]);
        int n;
        const SoundGen::ClipSound* sounds = SoundGen::ClipSounds(n);
        for (int i = 0; i < n; i++) ASSERT_TRUE(SoundGen::BuildClip(sounds[i].event, hook.media[sounds[i].event]));

        SetDefaultOutput(OUTPUT_NULL);
        // Memory comes up first, then streaming, the device and the engine; TearDown takes them
        // down in the opposite order.
        ASSERT_TRUE(MemoryInit(16, &std::malloc, &std::free));
        ASSERT_TRUE(StreamInit());
        DeviceSettings ds;
        GetDefaultDeviceSettings(ds);
        ASSERT_NE(CreateDevice(ds, &hook), kInvalidDevice);
        InitSettings is;
        GetDefaultInitSettings(is);
        ASSERT_TRUE(Init(is));
        ASSERT_TRUE(LoadBank(0x50C63A23));
        ASSERT_TRUE(LoadBank(0xF1CC1687));
    }
    void TearDown() override {
        Term();
        StreamTerm();
        MemoryTerm();
    }
    // Largest absolute sample of the latest block alone, over two interleaved channels. A sound
    // that swells later needs a maximum taken over several blocks.
    int Peak() {
        const int16_t* mix;
        uint32_t frames = GetLastMix(&mix);
        int peak = 0;
        for (uint32_t i = 0; i < frames * 2; i++) peak = std::max(peak, std::abs(int(mix[i])));
        return peak;
    }
    void Silence() {
        PostEvent(0x72471E1E, 0);  // music out
        UnloadBank(0xF1CC1687);    // stops every clip
        // Reloaded at once, so that the next event posted finds its bank again.
        ASSERT_TRUE(LoadBank(0xF1CC1687));
    }
};

}  // namespace

TEST_F(BuiltBanks, EveryGameEventResolvesAndEverySoundIsHeard) {
    int n;
    const SoundGen::ClipSound* sounds = SoundGen::ClipSounds(n);
    for (uint32_t id : kGameEvents) EXPECT_TRUE(HasEvent(id)) << std::hex << id;
    for (int i = 0; i < n; i++) {
        // Without this, the tail of the previous clip could pass for the sound of this one.
        Silence();
        EXPECT_NE(PostEvent(sounds[i].event, 0), 0u) << sounds[i].name;
        int loudest = 0;
        // Thirty blocks give a clip with a slow attack time to reach its peak. The bar of 3000 is
        // about 9% of 16-bit full scale.
        for (int r = 0; r < 30; r++) {
            RenderAudio();
            loudest = std::max(loudest, Peak());
        }
        EXPECT_GT(loudest, 3000) << sounds[i].name;
    }
}

TEST_F(BuiltBanks, AudioSwitchEventsMuteAndUnmuteMusicAndEffects) {
    PostEvent(0x28826F61, 0);  // menu tune
    RenderAudio();
    EXPECT_GT(Peak(), 300);
    PostEvent(0x9F4ECA07, 0);  // music off
    // The switch may take effect gradually, but must reach exact silence within ten blocks.
    for (int i = 0; i < 10; i++) RenderAudio();
    EXPECT_EQ(Peak(), 0);
    PostEvent(0x8A13F4BF, 0);  // effects off
    // Posted while effects are muted: it must stay inaudible yet keep running, since the check
    // after unmuting listens for this same sound.
    PostEvent(0xF4ED3FD7, 0);
    for (int i = 0; i < 10; i++) RenderAudio();
    EXPECT_EQ(Peak(), 0);
    PostEvent(0xBE259190, 0);  // effects on: the explosion is still going
    for (int i = 0; i < 10; i++) RenderAudio();
    EXPECT_GT(Peak(), 300);
    // Music is still muted here, which shows that the peak just measured came from the effects and
    // that the two switches are independent.
    EXPECT_EQ(GetBusGain(BUS_MUSIC), 0.0f);
    PostEvent(0x982806E0, 0);
    for (int i = 0; i < 10; i++) RenderAudio();
    EXPECT_EQ(GetBusGain(BUS_MUSIC), 1.0f);
}

TEST_F(BuiltBanks, MusicIsReplacedDuckedAndStopped) {
    PostEvent(0x28826F61, 0);
    RenderAudio();
    PostEvent(0x5B62A74C, 0);  // the play tune replaces the menu tune
    for (int i = 0; i < 60; i++) RenderAudio();
    PlayingId ids[4];
    // The array has room for four ids, so a menu tune that was still playing would show up as a
    // count above 1.
    EXPECT_EQ(GetPlayingIds(kGlobalObject, ids, 4), 1u);
    EXPECT_EQ(GetEventIdFromPlayingId(ids[0]), 0x5B62A74Cu);
    PostEvent(391963620, 0);  // ducks
    for (int i = 0; i < 60; i++) RenderAudio();
    EXPECT_NEAR(GetBusGain(BUS_MUSIC), 0.3f, 1e-4);
    PostEvent(1198522045, 0);  // back up
    for (int i = 0; i < 60; i++) RenderAudio();
    EXPECT_NEAR(GetBusGain(BUS_MUSIC), 1.0f, 1e-4);
    // Repeated stops must not hold the music up: if each post began the fade afresh, the voice
    // would never end.
    for (int step = 0; step < 100; step++) {  // posted every step at the end of a round
        PostEvent(0x72471E1E, 0);
        RenderAudio();
    }
    EXPECT_EQ(GetActiveVoiceCount(), 0);
}

TEST_F(BuiltBanks, HitPowerScalesTheStrongHit) {
    RegisterGameObject(0x1000, "AutoGameObject", 1);
    RegisterGameObject(0x2000, "AutoGameObject", 1);
    int peaks[2];
    const float power[2] = {0.0f, 100.0f};
    for (int i = 0; i < 2; i++) {
        Silence();
        // Gives 0x1000, then 0x2000, so each power value is set on its own object and the second
        // hit inherits nothing from the first.
        uint32_t object = 0x1000 * (i + 1);
        PostEvent(204961702, object);
        // Set after the post but before the first render, so the block measured already reflects
        // the power.
        SetRTPCValue(0xC3F1E6FB, power[i], object);
        RenderAudio();
        peaks[i] = Peak();
    }
    EXPECT_GT(peaks[1], peaks[0] * 2);
}

TEST(SoundContent, WritesBanksAndClipsByDecimalId) {
    test::TempDir dir;
    std::string error;
    ASSERT_TRUE(SoundGen::WriteSoundContent(dir.File("out"), error)) << error;
    EXPECT_TRUE(dir.Exists("out/sound/1355168291.bnk"));  // 0x50C63A23
    EXPECT_TRUE(dir.Exists("out/sound/4056684167.bnk"));  // 0xF1CC1687
    EXPECT_TRUE(dir.Exists("out/sound/204961702.wem"));
    EXPECT_TRUE(dir.Exists("out/sound/91467944.wem"));  // 0x0573B0A8
    // A plain file stands where the output directory should go, so writing must fail and say why.
    ASSERT_TRUE(dir.Write("file", "x"));
    EXPECT_FALSE(SoundGen::WriteSoundContent(dir.File("file"), error));
    EXPECT_FALSE(error.empty());
}
