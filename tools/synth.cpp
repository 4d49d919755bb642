/*
 * Builds sounds by adding layers into one float buffer and converting the result to 16-bit
 * samples. Tone and Noise do the actual mixing, shaping each layer with Envelope, while Modes,
 * Notes and Crackle break down into calls to them. The filters and Normalize rewrite whatever has
 * been mixed so far, so their place in the call order matters. Noise, Modes and Crackle draw from
 * the clip's single random stream, so adding or reordering such layers changes the ones that
 * follow.
 */
#include "tools/synth.h"

#include <cmath>

namespace SoundGen {

static const float kPi = 3.14159265358979f;

uint32_t Random::Next() {
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return uint32_t((state * 2685821657736338717ull) >> 32);
}

// Keeps 24 bits, which a float holds exactly, so the result can reach 0 but stays below 1.
float Random::Unit() { return float(Next() >> 8) / float(1 << 24); }

float Random::Signed() { return Unit() * 2.0f - 1.0f; }

static void Prepare(float hz, float q, float& cosw, float& alpha) {
    // Keeps the frequency between 10 Hz and 21600 Hz, under the 24000 Hz Nyquist limit; q must not
    // be zero, because alpha divides by it.
    if (hz > kRate * 0.45f) hz = kRate * 0.45f;
    if (hz < 10.0f) hz = 10.0f;
    float w = 2.0f * kPi * hz / kRate;
    cosw = std::cos(w);
    alpha = std::sin(w) / (2.0f * q);
}

void Biquad::BandPass(float hz, float q) {
    float c, a;
    Prepare(hz, q, c, a);
    float a0 = 1 + a;
    b0 = a / a0;
    b1 = 0;
    b2 = -a / a0;
    a1 = -2 * c / a0;
    a2 = (1 - a) / a0;
}

void Biquad::LowPass(float hz, float q) {
    float c, a;
    Prepare(hz, q, c, a);
    float a0 = 1 + a;
    b0 = (1 - c) / 2 / a0;
    b1 = (1 - c) / a0;
    b2 = b0;
    a1 = -2 * c / a0;
    a2 = (1 - a) / a0;
}

void Biquad::HighPass(float hz, float q) {
    float c, a;
    Prepare(hz, q, c, a);
    float a0 = 1 + a;
    b0 = (1 + c) / 2 / a0;
    b1 = -(1 + c) / a0;
    b2 = b0;
    a1 = -2 * c / a0;
    a2 = (1 - a) / a0;
}

float Biquad::Run(float x) {
    float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
}

// Decay starts once the attack ends: with attack 0.01 and tau 0.1, the level is 1 at t = 0.01 and
// about 0.37 at t = 0.11. A tau of zero or less holds full level.
float Envelope(float t, float attack, float tau) {
    if (t < 0) return 0;
    float a = attack > 0 && t < attack ? t / attack : 1.0f;
    float d = tau > 0 && t > attack ? std::exp(-(t - attack) / tau) : 1.0f;
    return a * d;
}

float MidiToHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

Clip::Clip(float seconds, uint64_t seed) : samples(size_t(seconds * kRate), 0.0f), random(seed) {}

static float Osc(Wave wave, float phase) {  // phase 0 .. 1
    switch (wave) {
        case WAVE_SQUARE: return phase < 0.5f ? 1.0f : -1.0f;
        case WAVE_SAW: return 2.0f * phase - 1.0f;
        case WAVE_TRIANGLE: return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
        default: return std::sin(2.0f * kPi * phase);
    }
}

// Sample range [first, last) of a layer, kept inside the clip.
static void Span(const std::vector<float>& s, float start, float dur, size_t& first, size_t& last) {
    // A layer starting past the end gets an empty range, and one running over is cut.
    first = start > 0 ? size_t(start * kRate) : 0;
    last = size_t((start + dur) * kRate);
    if (first > s.size()) first = s.size();
    if (last > s.size()) last = s.size();
}

void Clip::Tone(Wave wave, float start, float dur, float f0, float f1, float gain, float attack, float tau) {
    size_t first, last;
    Span(samples, start, dur, first, last);
    double phase = 0;
    for (size_t i = first; i < last; i++) {
        float t = float(i - first) / kRate;
        // Equal times give equal ratios, so 400 to 100 Hz passes 200 Hz halfway; f0 must not be
        // zero, even for a steady tone.
        float f = f0 * std::pow(f1 / f0, t / dur);
        float edge = std::fmin(1.0f, (dur - t) * 200.0f);  // 5 ms release at the end
        samples[i] += Osc(wave, float(phase)) * gain * Envelope(t, attack, tau) * edge;
        phase += f / kRate;
        phase -= std::floor(phase);
    }
}

void Clip::Noise(float start, float dur, float f0, float f1, float q, float gain, float attack, float tau) {
    size_t first, last;
    Span(samples, start, dur, first, last);
    Biquad filter;
    for (size_t i = first; i < last; i++) {
        float t = float(i - first) / kRate;
        // Coefficients are refreshed every 32 samples, beginning with the first. The filter's
        // history is left alone, so the sweep continues without a restart.
        if (((i - first) & 31) == 0) {
            float f = f0 * std::pow(f1 / f0, t / dur);
            if (q > 0) filter.BandPass(f, q);
            else filter.LowPass(f, 0.707f);
        }
        float edge = std::fmin(1.0f, (dur - t) * 200.0f);
        samples[i] += filter.Run(random.Signed()) * gain * Envelope(t, attack, tau) * edge;
    }
}

void Clip::Modes(float start, float freq, const float* ratios, int count, float gain, float tau) {
    for (int k = 0; k < count; k++) {
        // Detunes each partial by up to 0.4 percent. The draw comes before the skip below, so a
        // dropped partial still uses up one number.
        float f = freq * ratios[k] * (1.0f + 0.004f * random.Signed());
        if (f > kRate * 0.45f) continue;
        float partialTau = tau / (1.0f + 0.6f * k);
        float g = gain / (1.0f + 0.5f * k);
        // Six time constants bring the partial down to about 0.25 percent of its peak before it is
        // cut.
        Tone(WAVE_SINE, start, partialTau * 6.0f, f, f, g, 0.0005f, partialTau);
    }
}

void Clip::Crackle(float start, float dur, int count, float freq, float gain, float tau) {
    for (int k = 0; k < count; k++) {
        float at = start + dur * random.Unit() * random.Unit();  // denser at the start
        float f = freq * (0.6f + 0.8f * random.Unit());
        float g = gain * (0.3f + 0.7f * random.Unit());
        Noise(at, tau * 6.0f, f, f, 4.0f, g, 0.0003f, tau);
    }
}

void Clip::Notes(Wave wave, float start, const float* midi, int count, float step, float noteLength, float gain,
                 float tau) {
    for (int k = 0; k < count; k++) {
        if (midi[k] <= 0) continue;
        float f = MidiToHz(midi[k]);
        Tone(wave, start + k * step, noteLength, f, f, gain, 0.004f, tau);
    }
}

void Clip::LowPass(float hz) {
    Biquad f;
    f.LowPass(hz, 0.707f);
    for (float& s : samples) s = f.Run(s);
}

void Clip::HighPass(float hz) {
    Biquad f;
    f.HighPass(hz, 0.707f);
    for (float& s : samples) s = f.Run(s);
}

void Clip::Normalize(float peak) {
    float top = 0;
    for (float s : samples) top = std::fmax(top, std::fabs(s));
    // A silent or empty clip has no peak to divide by.
    if (top <= 0) return;
    for (float& s : samples) s *= peak / top;
}

std::vector<int16_t> Clip::Pcm(bool loop) const {
    std::vector<int16_t> out(samples.size());
    // 240 samples, or 5 ms, for the fade-out; the fade-in takes a fifth of that, 48 samples or 1
    // ms.
    const size_t fade = kRate / 200;
    for (size_t i = 0; i < samples.size(); i++) {
        float s = samples[i];
        if (!loop) {
            if (i < fade / 5) s *= float(i) / float(fade / 5);
            size_t left = samples.size() - i;
            if (left < fade) s *= float(left) / float(fade);
        }
        // Clamping first keeps the scaled value within ±32767, which fits int16_t.
        s = std::fmax(-1.0f, std::fmin(1.0f, s));
        out[i] = int16_t(std::lrint(s * 32767.0f));
    }
    return out;
}

}  // namespace SoundGen
