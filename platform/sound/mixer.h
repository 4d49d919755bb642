// Voices and buses mixed to 48 kHz interleaved stereo. Not locked: the engine
// calls it under its own lock.
#pragma once

#include <cstdint>

#include "platform/sound/sound_engine.h"

namespace NoxSound {

// A decoded clip, shared by the voices that play it.
struct Clip {
    uint32_t mediaId;
    int channels;
    int sampleRate;
    uint32_t frames;
    int16_t* samples;
    int refs;  // banks that use it
};

// Live value of a game parameter on an object.
typedef float (*ParameterLookup)(void* context, uint32_t object, uint32_t parameter, float fallback);

struct VoiceStart {
    PlayingId playingId;
    uint32_t event;
    uint32_t object;
    const Clip* clip;
    int bus;
    float gain;
    float pitch;  // playback rate factor
    float pan;    // -1 left .. 1 right
    uint32_t delayFrames;
    bool loop;
    // volume mapped from a parameter (parameter 0: none)
    uint32_t parameter;
    float paramLow, paramHigh, volumeLow, volumeHigh, paramDefault;
};

class Mixer {
public:
    static const int kMaxVoices = 64;
    static const uint32_t kBlockFrames = 1024;
    // The mix never goes above this share of full scale (a peak limiter).
    static const float kLimiterCeiling;
    static const double kLimiterRelease;

    Mixer();
    void Reset();

    bool StartVoice(const VoiceStart& start);
    void StopObject(uint32_t object, float fadeSeconds);
    void StopBus(int bus, float fadeSeconds);
    void StopClip(const Clip* clip);  // at once: the clip is going away
    void SetBusMute(int bus, bool mute, float fadeSeconds);
    void SetBusVolume(int bus, float volume, float fadeSeconds);
    void SetBusPaused(int bus, bool paused);

    void SetParameterLookup(ParameterLookup lookup, void* context);
    // Mixes frames into out (interleaved stereo), replacing its contents. A
    // sum louder than the ceiling is turned down, briefly; a quieter mix is
    // left exactly as it is.
    void Mix(int16_t* out, uint32_t frames);

    int ActiveVoiceCount() const;
    float BusGain(int bus) const;
    // First active voice with the playing id, or null.
    const VoiceStart* FindPlaying(PlayingId id) const;
    uint32_t PlayingIdsOf(uint32_t object, PlayingId* ids, uint32_t capacity) const;

private:
    struct Voice {
        bool active;
        VoiceStart start;
        double position;
        float fade;       // stop fade, 1 while playing
        float fadeStep;   // per frame, negative while stopping
    };
    struct BusState {
        float volume, gain, step;  // gain ramps towards the target by step per frame
        bool muted, paused;
        float Target() const { return muted ? 0.0f : volume; }
    };

    void MixBlock(int16_t* out, uint32_t frames);
    void Limit(int16_t* out, uint32_t frames);
    static int16_t ToSample(float value);
    void MixVoice(Voice& v, float gain0, float gain1, uint32_t frames);
    void RampBus(BusState& b, float fadeSeconds);
    void StopVoice(Voice& v, float fadeSeconds);

    Voice voices[kMaxVoices];
    BusState buses[BUS_COUNT];
    float busStart[BUS_COUNT];
    float busEnd[BUS_COUNT];
    float accum[kBlockFrames * 2];
    double limiterGain;  // 1 unless a loud moment turned it down
    ParameterLookup lookup;
    void* lookupContext;
};

}  // namespace NoxSound
