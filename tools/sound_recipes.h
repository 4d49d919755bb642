// Building blocks shared by the sound recipes.
#pragma once

#include "tools/synth.h"

namespace SoundGen {

extern const float kWood[4];
extern const float kMetal[5];
extern const float kGlass[5];
extern const float kCeramic[4];
extern const float kBell[6];
extern const float kBar[3];

// A low thump falling from hz to half of it.
void Thud(Clip& c, float start, float hz, float gain, float tau);
// Noise burst of a break, centred at hz.
void Burst(Clip& c, float start, float hz, float gain, float tau);
// Break with falling shards: burst, partials and a crackle tail.
void Shatter(Clip& c, float hz, const float* ratios, int count, float tau, int shards);
// A rising or falling air sweep.
void Whoosh(Clip& c, float start, float dur, float f0, float f1, float gain);
// A short fanfare of notes on two waves.
void Jingle(Clip& c, const float* midi, int count, float step, float gain);

}  // namespace SoundGen
