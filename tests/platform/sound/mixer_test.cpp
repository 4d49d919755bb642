// Voices and buses, fed with constant clips so levels can be read off exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/sound/mixer.h"

using namespace NoxSound;

namespace {

struct ConstClip {
    std::vector<int16_t> samples;
    Clip clip;
    ConstClip(int16_t value, uint32_t frames, int rate = kSampleRate) : samples(frames, value) {
        clip = Clip{1, 1, rate, frames, samples.data(), 1};
    }
};

VoiceStart Start(const Clip* clip, PlayingId id, uint32_t object, int bus) {
    VoiceStart v = {};
    v.playingId = id;
    v.event = 100 + id;
    v.object = object;
    v.clip = clip;
    v.bus = bus;
    v.gain = 1.0f;
    v.pitch = 1.0f;
    return v;
}

struct MixerTest : ::testing::Test {
    Mixer mixer;
    std::vector<int16_t> out;
    // Mixes n frames and returns the left sample of the last one.
    int Run(uint32_t n) {
        out.assign(n * 2, 1234);
        mixer.Mix(out.data(), n);
        return out[(n - 1) * 2];
    }
};

}  // namespace

TEST_F(MixerTest, CentredMonoVoicePlaysAtItsGainUntilTheClipEnds) {
    ConstClip c(10000, 1000);
    VoiceStart v = Start(&c.clip, 1, 0, BUS_EFFECTS);
    v.gain = 0.5f;
    ASSERT_TRUE(mixer.StartVoice(v));
    EXPECT_EQ(Run(600), 5000);
    EXPECT_EQ(out[1], 5000);  // right equals left at the centre
    EXPECT_EQ(Run(400), 5000);
    EXPECT_EQ(mixer.ActiveVoiceCount(), 0);
    EXPECT_EQ(Run(10), 0);  // silence replaces the old buffer contents
}

TEST_F(MixerTest, PitchAndSampleRateSetTheLength) {
    struct Case {
        int rate;
        float pitch;
        uint32_t framesPlayed;
    } cases[] = {{48000, 1.0f, 480}, {48000, 2.0f, 240}, {24000, 1.0f, 960}, {96000, 0.5f, 480}};
    for (const Case& k : cases) {
        Mixer m;
        ConstClip c(1000, 480, k.rate);
        VoiceStart v = Start(&c.clip, 1, 0, BUS_EFFECTS);
        v.pitch = k.pitch;
        m.StartVoice(v);
        std::vector<int16_t> buf(4000);
        m.Mix(buf.data(), 2000);
        uint32_t sounding = 0;
        for (uint32_t i = 0; i < 2000; i++) sounding += buf[i * 2] != 0;
        EXPECT_EQ(sounding, k.framesPlayed) << k.rate << " " << k.pitch;
    }
}

TEST_F(MixerTest, DelayLoopAndALoudSumLimited) {
    ConstClip c(30000, 100);
    VoiceStart v = Start(&c.clip, 1, 0, BUS_MUSIC);
    v.loop = true;
    v.delayFrames = 50;
    mixer.StartVoice(v);
    mixer.StartVoice(Start(&c.clip, 2, 0, BUS_EFFECTS));
    out.assign(2 * 200, 0);
    mixer.Mix(out.data(), 200);
    EXPECT_EQ(out[2 * 10], 30000);  // the second only, the first still waits
    // Both: the sum is held at the ceiling, under full scale.
    EXPECT_EQ(out[2 * 60], int(std::lrint(Mixer::kLimiterCeiling * 32768.0)));
    EXPECT_LT(out[2 * 150], 30000);  // the second ended; the gain is coming back
    EXPECT_GT(out[2 * 150], 15000);
    EXPECT_EQ(Run(72000), 30000);  // in a second and a half the loop plays as it is again
    EXPECT_EQ(mixer.ActiveVoiceCount(), 1);
}

// Quiet sounds pass bit for bit; a sum far beyond full scale never reaches it
// and keeps its loudness and its shape.
TEST_F(MixerTest, QuietMixesPassUnchangedAndLoudOnesAreNeverClipped) {
    std::vector<int16_t> sine(4800);
    for (size_t i = 0; i < sine.size(); i++) sine[i] = int16_t(std::lrint(29000.0 * std::sin(double(i) * 0.05)));
    Clip clip = {1, 1, kSampleRate, uint32_t(sine.size()), sine.data(), 1};
    const float gains[] = {0.3f, 0.9f, 3.0f};  // one quiet, one just under the ceiling, three too loud
    for (float gain : gains) {
        Mixer m;
        VoiceStart v = Start(&clip, 1, 0, BUS_EFFECTS);
        v.gain = gain / 3.0f;
        for (PlayingId id = 1; id <= 3; id++) {
            v.playingId = id;
            m.StartVoice(v);
        }
        std::vector<int16_t> buf(2 * 4800);
        m.Mix(buf.data(), 4800);
        int peak = 0, changed = 0, flipped = 0;
        for (size_t i = 0; i < sine.size(); i++) {
            int expected = int(std::lrint(3.0 * (double(gain) / 3.0) * sine[i]));  // the plain sum
            int got = buf[i * 2];
            peak = std::max(peak, std::abs(got));
            changed += std::abs(got - std::max(-32768, std::min(32767, expected))) > 1;
            flipped += (got > 0) != (expected > 0) && std::abs(expected) > 100;
        }
        if (gain < 1.0f) {
            EXPECT_EQ(changed, 0) << gain;  // float sums may round the last bit
        } else {
            EXPECT_LE(peak, int(Mixer::kLimiterCeiling * 32768.0f) + 1) << gain;
            EXPECT_GT(peak, 30000) << gain;
            EXPECT_EQ(flipped, 0) << gain;
        }
    }
}

TEST_F(MixerTest, MuteSilencesItsBusOnlyAndUnmuteRestores) {
    ConstClip c(8000, 48000);
    VoiceStart music = Start(&c.clip, 1, 0, BUS_MUSIC);
    music.pan = -1.0f;  // music left, effects right
    VoiceStart fx = Start(&c.clip, 2, 0, BUS_EFFECTS);
    fx.pan = 1.0f;
    mixer.StartVoice(music);
    mixer.StartVoice(fx);
    mixer.SetBusMute(BUS_MUSIC, true, 0.01f);  // 480 frames
    Run(240);
    EXPECT_NEAR(out[2 * 239], 4000, 40);  // half way down
    Run(480);
    Run(10);  // gains step once per mixed block
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 8000);
    EXPECT_EQ(mixer.ActiveVoiceCount(), 2);  // muted voices keep playing
    mixer.SetBusMute(BUS_MUSIC, false, 0.0f);
    Run(10);
    EXPECT_EQ(out[0], 8000);
    // Master mutes everything.
    mixer.SetBusMute(BUS_MASTER, true, 0.0f);
    Run(10);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 0);
}

TEST_F(MixerTest, StopsByObjectAndBusAndPauses) {
    ConstClip c(5000, 48000);
    mixer.StartVoice(Start(&c.clip, 1, 7, BUS_EFFECTS));
    mixer.StartVoice(Start(&c.clip, 1, 7, BUS_EFFECTS));
    mixer.StartVoice(Start(&c.clip, 2, 8, BUS_EFFECTS));
    mixer.StartVoice(Start(&c.clip, 3, 8, BUS_MUSIC));
    PlayingId ids[4] = {};
    EXPECT_EQ(mixer.PlayingIdsOf(7, ids, 4), 1u);  // two voices, one playing id
    EXPECT_EQ(ids[0], 1u);
    EXPECT_EQ(mixer.PlayingIdsOf(8, nullptr, 0), 2u);
    ASSERT_NE(mixer.FindPlaying(2), nullptr);
    EXPECT_EQ(mixer.FindPlaying(2)->object, 8u);

    mixer.StopObject(7, 0.0f);
    EXPECT_EQ(mixer.ActiveVoiceCount(), 2);
    mixer.StopBus(BUS_EFFECTS, 0.001f);  // 48 frames of fade
    Run(47);
    EXPECT_EQ(mixer.ActiveVoiceCount(), 2);
    Run(2);
    EXPECT_EQ(mixer.ActiveVoiceCount(), 1);

    mixer.SetBusPaused(BUS_MUSIC, true);
    EXPECT_EQ(Run(100000), 0);
    EXPECT_EQ(mixer.ActiveVoiceCount(), 1);  // paused voices do not advance
    mixer.SetBusPaused(BUS_MUSIC, false);
    EXPECT_EQ(Run(10), 5000);
}

TEST_F(MixerTest, ParameterMapsToVolume) {
    struct Lookup {
        static float Fn(void* ctx, uint32_t object, uint32_t parameter, float fallback) {
            float* value = static_cast<float*>(ctx);
            return object == 9 && parameter == 55 && *value >= 0.0f ? *value : fallback;
        }
    };
    float value = -1.0f;
    mixer.SetParameterLookup(&Lookup::Fn, &value);
    ConstClip c(10000, 48000);
    VoiceStart v = Start(&c.clip, 1, 9, BUS_EFFECTS);
    v.parameter = 55;
    v.paramLow = 0.0f;
    v.paramHigh = 100.0f;
    v.volumeLow = 0.2f;
    v.volumeHigh = 1.0f;
    v.paramDefault = 0.0f;
    mixer.StartVoice(v);
    EXPECT_EQ(Run(10), 2000);  // unset: the default value
    value = 50.0f;
    EXPECT_EQ(Run(10), 6000);
    value = 500.0f;
    EXPECT_EQ(Run(10), 10000);  // clamped to the high end
}

TEST_F(MixerTest, FullVoiceTableDropsNewVoices) {
    ConstClip c(1, 48000);
    for (int i = 0; i < Mixer::kMaxVoices; i++) EXPECT_TRUE(mixer.StartVoice(Start(&c.clip, 1, 0, BUS_EFFECTS)));
    EXPECT_FALSE(mixer.StartVoice(Start(&c.clip, 1, 0, BUS_EFFECTS)));
    EXPECT_FALSE(mixer.StartVoice(Start(nullptr, 1, 0, BUS_EFFECTS)));
}
