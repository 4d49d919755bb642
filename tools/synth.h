// Deterministic synthesis for the game's sounds: oscillators, noise, biquad
// filters and envelopes, mixed into a mono 48 kHz float clip.
#pragma once

#include <cstdint>
#include <vector>

namespace SoundGen {

const int kRate = 48000;

enum Wave { WAVE_SINE, WAVE_SQUARE, WAVE_SAW, WAVE_TRIANGLE };

// xorshift64*: the same numbers on every machine and compiler.
class Random {
public:
    explicit Random(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint32_t Next();
    float Unit();    // 0 .. 1
    float Signed();  // -1 .. 1
private:
    uint64_t state;
};

// RBJ biquad, direct form I.
struct Biquad {
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    void BandPass(float hz, float q);  // 0 dB at the centre
    void LowPass(float hz, float q);
    void HighPass(float hz, float q);
    float Run(float x);
};

// Exponential-decay envelope with a linear attack; tau is the 1/e time.
float Envelope(float t, float attack, float tau);

class Clip {
public:
    Clip(float seconds, uint64_t seed);

    // Tone sweeping exponentially from f0 to f1 over dur.
    void Tone(Wave wave, float start, float dur, float f0, float f1, float gain, float attack, float tau);
    // Noise through a band-pass swept from f0 to f1 (q <= 0: low-pass at f0..f1).
    void Noise(float start, float dur, float f0, float f1, float q, float gain, float attack, float tau);
    // Struck object: decaying partials at freq × ratios; higher partials die faster.
    void Modes(float start, float freq, const float* ratios, int count, float gain, float tau);
    // Scattered short band-passed clicks: shards, crumbs, sparks.
    void Crackle(float start, float dur, int count, float freq, float gain, float tau);
    // A run of notes (MIDI numbers; 0 is a rest), one every step seconds.
    void Notes(Wave wave, float start, const float* midi, int count, float step, float noteLength, float gain,
               float tau);

    void LowPass(float hz);
    void HighPass(float hz);
    void Normalize(float peak);
    // 16-bit samples with short fades at both ends (none when looping).
    std::vector<int16_t> Pcm(bool loop) const;

    std::vector<float> samples;
    Random random;
};

float MidiToHz(float note);

}  // namespace SoundGen
