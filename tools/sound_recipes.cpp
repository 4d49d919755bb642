/*
 * Combines the Clip's tones, noise, modes and crackle into reusable sounds. Lengths are multiples
 * of the decay or step, so one parameter scales a whole sound.
 */
#include "tools/sound_recipes.h"

namespace SoundGen {

const float kWood[4] = {1.0f, 2.37f, 3.91f, 5.6f};
const float kMetal[5] = {1.0f, 2.76f, 5.40f, 8.93f, 13.34f};
const float kGlass[5] = {1.0f, 1.59f, 2.31f, 3.17f, 4.21f};
const float kCeramic[4] = {1.0f, 1.83f, 2.95f, 4.12f};
const float kBell[6] = {0.5f, 1.0f, 1.19f, 1.5f, 2.0f, 2.74f};
const float kBar[3] = {1.0f, 3.93f, 9.7f};

void Thud(Clip& c, float start, float hz, float gain, float tau) {
    c.Tone(WAVE_SINE, start, tau * 6, hz, hz * 0.5f, gain, 0.002f, tau);
}

void Burst(Clip& c, float start, float hz, float gain, float tau) {
    // The noise sweeps from above hz to below it: 1000 runs from 1500 down to 700.
    c.Noise(start, tau * 6, hz * 1.5f, hz * 0.7f, 1.2f, gain, 0.001f, tau);
}

void Shatter(Clip& c, float hz, const float* ratios, int count, float tau, int shards) {
    Burst(c, 0, hz, 0.8f, 0.03f);
    c.Modes(0, hz, ratios, count, 0.35f, tau);
    c.Crackle(0.02f, 0.45f, shards, hz * 1.6f, 0.5f, 0.004f);
}

void Whoosh(Clip& c, float start, float dur, float f0, float f1, float gain) {
    c.Noise(start, dur, f0, f1, 2.5f, gain, dur * 0.6f, dur * 0.25f);
}

// Notes last longer than a step and so overlap. With four notes and step 0.08, the last sine
// starts at 0.24 and ends at 0.56.
void Jingle(Clip& c, const float* midi, int count, float step, float gain) {
    c.Notes(WAVE_SQUARE, 0, midi, count, step, step * 3, gain * 0.35f, step * 1.2f);
    c.Notes(WAVE_SINE, 0, midi, count, step, step * 4, gain, step * 1.8f);
}

}  // namespace SoundGen
