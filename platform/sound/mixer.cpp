/*
 * Mixes active voices through their buses into floating-point stereo, then limits the sum and
 * converts it to 16 bits. Mix cuts a request into blocks; MixBlock moves the bus gains, adds each
 * audible voice through MixVoice and ends with Limit. Control calls only change voice and bus
 * state, which the next block picks up. Voices borrow their clips, so StopClip must run before a
 * clip is freed.
 */
#include "platform/sound/mixer.h"

#include <cmath>
#include <cstring>

namespace NoxSound {

// Half a second is 24000 frames.
static float FadeFrames(float seconds) { return seconds * float(kSampleRate); }

const float Mixer::kLimiterCeiling = 0.95f;
// One step of an exponential return with a time constant of 0.1 s (in double:
// in float the last steps towards 1 would round away).
const double Mixer::kLimiterRelease = 1.0 / (0.1 * kSampleRate);

Mixer::Mixer() : limiterGain(1.0), lookup(nullptr), lookupContext(nullptr) { Reset(); }

void Mixer::Reset() {
    // Zeroed voices are inactive. The parameter lookup is not touched, so it survives a reset.
    std::memset(voices, 0, sizeof(voices));
    limiterGain = 1.0;
    for (BusState& b : buses) {
        b.volume = 1.0f;
        b.gain = 1.0f;
        b.step = 0.0f;
        b.muted = false;
        b.paused = false;
    }
}

bool Mixer::StartVoice(const VoiceStart& start) {
    if (start.clip == nullptr || start.clip->frames == 0 || start.bus < 0 || start.bus >= BUS_COUNT) {
        return false;
    }
    for (Voice& v : voices) {
        if (v.active) continue;
        v.active = true;
        v.start = start;
        v.position = 0.0;
        v.fade = 1.0f;
        v.fadeStep = 0.0f;
        return true;
    }
    return false;  // every voice busy: the new sound is dropped
}

void Mixer::StopVoice(Voice& v, float fadeSeconds) {
    float frames = FadeFrames(fadeSeconds);
    // A voice still waiting out its delay has made no sound, so it is dropped without a fade.
    if (frames < 1.0f || v.start.delayFrames > 0) {
        v.active = false;
        return;
    }
    float step = -1.0f / frames;
    // The steeper fade wins: a 0.1 s stop speeds up a running 1 s fade, but a later 1 s stop
    // cannot slow down a 0.1 s one.
    if (v.fadeStep == 0.0f || step < v.fadeStep) v.fadeStep = step;
}

void Mixer::StopObject(uint32_t object, float fadeSeconds) {
    for (Voice& v : voices) {
        if (v.active && v.start.object == object) StopVoice(v, fadeSeconds);
    }
}

void Mixer::StopBus(int bus, float fadeSeconds) {
    for (Voice& v : voices) {
        if (v.active && (bus == BUS_MASTER || v.start.bus == bus)) StopVoice(v, fadeSeconds);
    }
}

// No fade here, because a fading voice would go on reading the clip's samples.
void Mixer::StopClip(const Clip* clip) {
    for (Voice& v : voices) {
        if (v.active && v.start.clip == clip) v.active = false;
    }
}

void Mixer::RampBus(BusState& b, float fadeSeconds) {
    float frames = FadeFrames(fadeSeconds);
    if (frames < 1.0f) {
        b.gain = b.Target();
        b.step = 0.0f;
    } else {
        // The step is a size without sign; Advance picks the direction. The target must already be
        // changed when this runs.
        b.step = std::fabs(b.Target() - b.gain) / frames;
    }
}

void Mixer::SetBusMute(int bus, bool mute, float fadeSeconds) {
    if (bus < 0 || bus >= BUS_COUNT) return;
    buses[bus].muted = mute;
    RampBus(buses[bus], fadeSeconds);
}

void Mixer::SetBusVolume(int bus, float volume, float fadeSeconds) {
    if (bus < 0 || bus >= BUS_COUNT) return;
    // While the bus is muted its target stays 0, so a new volume is only heard after unmuting.
    buses[bus].volume = volume < 0.0f ? 0.0f : volume;
    RampBus(buses[bus], fadeSeconds);
}

void Mixer::SetBusPaused(int bus, bool paused) {
    if (bus >= 0 && bus < BUS_COUNT) buses[bus].paused = paused;
}

void Mixer::SetParameterLookup(ParameterLookup fn, void* context) {
    lookup = fn;
    lookupContext = context;
}

void Mixer::Mix(int16_t* out, uint32_t frames) {
    while (frames > 0) {
        // accum holds one block, so 2500 frames are mixed as 1024, 1024 and 452.
        uint32_t n = frames < kBlockFrames ? frames : kBlockFrames;
        MixBlock(out, n);
        out += n * 2;
        frames -= n;
    }
}

static float Advance(float gain, float target, float step, uint32_t frames) {
    float moved = step * float(frames);
    // Lands exactly on the target when no ramp is set or the rest is within reach. Going from 1 to
    // 0 at 1/24000 per frame, 1024 frames bring the gain to about 0.957.
    if (step <= 0.0f || std::fabs(target - gain) <= moved) return target;
    return gain < target ? gain + moved : gain - moved;
}

void Mixer::MixBlock(int16_t* out, uint32_t frames) {
    for (int i = 0; i < BUS_COUNT; i++) {
        BusState& b = buses[i];
        // Keeps the gain at both ends of the block so that voices can glide between them instead
        // of jumping.
        busStart[i] = b.gain;
        b.gain = Advance(b.gain, b.Target(), b.step, frames);
        busEnd[i] = b.gain;
    }
    std::memset(accum, 0, sizeof(float) * frames * 2);
    for (Voice& v : voices) {
        if (!v.active) continue;
        int bus = v.start.bus;
        // A skipped voice keeps its position, delay and stop fade, and continues from there on
        // resume. Bus ramps above still advance.
        if (buses[BUS_MASTER].paused || buses[bus].paused) continue;
        float g0 = busStart[bus], g1 = busEnd[bus];
        // A voice placed directly on the master bus must not have that gain applied twice.
        if (bus != BUS_MASTER) {
            g0 *= busStart[BUS_MASTER];
            g1 *= busEnd[BUS_MASTER];
        }
        float scale = v.start.gain;
        if (v.start.parameter != 0) {
            float value = lookup ? lookup(lookupContext, v.start.object, v.start.parameter, v.start.paramDefault)
                                 : v.start.paramDefault;
            float span = v.start.paramHigh - v.start.paramLow;
            // Maps the value into 0..1, then onto the volumes. With range 0 to 100 and volumes 0.2
            // to 1.0, a value of 25 gives t = 0.25 and volume 0.4. A reversed range works too, and
            // an empty one uses the high volume.
            float t = span != 0.0f ? (value - v.start.paramLow) / span : 1.0f;
            t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
            scale *= v.start.volumeLow + (v.start.volumeHigh - v.start.volumeLow) * t;
        }
        MixVoice(v, g0 * scale, g1 * scale, frames);
    }
    Limit(out, frames);
}

// A peak limiter: while the sum stays under the ceiling it passes unchanged;
// a louder moment turns the gain down at once, just enough, and the gain comes
// back over about a tenth of a second. The output so never reaches full scale.
void Mixer::Limit(int16_t* out, uint32_t frames) {
    for (uint32_t i = 0; i < frames; i++) {
        float left = accum[i * 2], right = accum[i * 2 + 1];
        // One gain for both channels, taken from the louder, keeps the stereo balance.
        float peak = std::fmax(std::fabs(left), std::fabs(right));
        if (limiterGain < 1.0) {
            limiterGain += (1.0 - limiterGain) * kLimiterRelease;
            // The exponential return only creeps towards 1, so it is snapped there to let quiet
            // sound through unchanged again.
            if (limiterGain > 1.0 - 1e-5) limiterGain = 1.0;
        }
        // A peak of 1.9 sets the gain to 0.5.
        if (peak * limiterGain > kLimiterCeiling) limiterGain = kLimiterCeiling / peak;
        float gain = float(limiterGain);
        out[i * 2] = ToSample(left * gain);
        out[i * 2 + 1] = ToSample(right * gain);
    }
}

int16_t Mixer::ToSample(float value) {
    float s = value * 32768.0f;
    // Clamped before the conversion, since +1.0 scales to 32768, one more than int16_t can hold.
    s = s > 32767.0f ? 32767.0f : (s < -32768.0f ? -32768.0f : s);
    return int16_t(std::lrintf(s));
}

void Mixer::MixVoice(Voice& v, float gain0, float gain1, uint32_t frames) {
    const Clip* clip = v.start.clip;
    const int16_t* s = clip->samples;
    const uint32_t length = clip->frames;
    const int ch = clip->channels;
    // Clip frames per output frame: a 24000 Hz clip at pitch 2 advances by 1.
    const double step = double(clip->sampleRate) / kSampleRate * v.start.pitch;
    // constant-power pan
    float angle = (v.start.pan + 1.0f) * 0.25f * 3.14159265f;
    float panL = std::cos(angle) * 1.41421356f, panR = std::sin(angle) * 1.41421356f;
    // Centre gives 1 on both sides. Towards one side the nearer channel would rise to 1.414, so it
    // is held at 1 and only the farther one drops.
    if (panL > 1.0f) panL = 1.0f;
    if (panR > 1.0f) panR = 1.0f;
    const float inv = 1.0f / 32768.0f;
    for (uint32_t i = 0; i < frames; i++) {
        if (v.start.delayFrames > 0) {
            v.start.delayFrames--;
            continue;
        }
        uint32_t a = uint32_t(v.position);
        float frac = float(v.position - a);
        // The last frame blends into the first when looping, and into itself otherwise, so no read
        // passes the end.
        uint32_t b = a + 1 < length ? a + 1 : (v.start.loop ? 0 : a);
        float g = (gain0 + (gain1 - gain0) * (float(i) / float(frames))) * v.fade * inv;
        float left, right;
        if (ch == 1) {
            left = right = s[a] + (s[b] - s[a]) * frac;
        } else {
            left = s[a * 2] + (s[b * 2] - s[a * 2]) * frac;
            right = s[a * 2 + 1] + (s[b * 2 + 1] - s[a * 2 + 1]) * frac;
        }
        accum[i * 2] += left * g * panL;
        accum[i * 2 + 1] += right * g * panR;

        if (v.fadeStep != 0.0f) {
            v.fade += v.fadeStep;
            if (v.fade <= 0.0f) {
                v.active = false;
                return;
            }
        }
        v.position += step;
        if (v.position >= length) {
            if (!v.start.loop) {
                v.active = false;
                return;
            }
            // One step can exceed a very short clip's length, so a single subtraction might not be
            // enough.
            v.position = std::fmod(v.position, double(length));
        }
    }
}

int Mixer::ActiveVoiceCount() const {
    int n = 0;
    for (const Voice& v : voices) n += v.active ? 1 : 0;
    return n;
}

float Mixer::BusGain(int bus) const {
    if (bus < 0 || bus >= BUS_COUNT) return 0.0f;
    return buses[bus].gain;
}

const VoiceStart* Mixer::FindPlaying(PlayingId id) const {
    if (id == 0) return nullptr;
    for (const Voice& v : voices) {
        if (v.active && v.start.playingId == id) return &v.start;
    }
    return nullptr;
}

// Returns the full number of distinct ids even when it exceeds capacity; only the first capacity
// ids are written. Passing null just counts them.
uint32_t Mixer::PlayingIdsOf(uint32_t object, PlayingId* ids, uint32_t capacity) const {
    uint32_t n = 0;
    for (int i = 0; i < kMaxVoices; i++) {
        const Voice& v = voices[i];
        if (!v.active || v.start.object != object) continue;
        bool earlier = false;  // one entry per playing id
        for (int j = 0; j < i && !earlier; j++) {
            earlier = voices[j].active && voices[j].start.object == object &&
                      voices[j].start.playingId == v.start.playingId;
        }
        if (earlier) continue;
        if (ids != nullptr && n < capacity) ids[n] = v.start.playingId;
        n++;
    }
    return n;
}

}  // namespace NoxSound
