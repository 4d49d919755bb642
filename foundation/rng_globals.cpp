/*
 * Defines the shared generators and keys them in a fixed order from one word source, so the same
 * words reproduce every stream.
 */
#include "foundation/rng.h"

#include "foundation/nox_platform.h"

RNGTwister g_rng;
RNGTwister g_rngWave;
RNGTwister g_rngPrize;
RNGTwister g_rngGift;
RNGTwister g_rngBricks;
RNGTable g_rngFast;

namespace {

const unsigned kKeyWords = 32;
const unsigned kFastTableSize = 65536;

void KeyFrom(IRNG& rng, uint32_t (*nextWord)()) {
    uint32_t words[kKeyWords];
    for (unsigned i = 0; i < kKeyWords; ++i) words[i] = nextWord();
    rng.SetKey(words, kKeyWords);
}

}  // namespace

void SeedRandomGenerators(uint32_t (*nextWord)()) {
    RNGTwister* twisters[] = {&g_rng, &g_rngWave, &g_rngPrize, &g_rngGift, &g_rngBricks};
    for (RNGTwister* t : twisters) KeyFrom(*t, nextWord);

    uint32_t* table = g_rngFast.AllocateTable(kFastTableSize);
    // These draws advance g_rng, so its later sequence starts 65,536 draws in.
    for (unsigned i = 0; i < kFastTableSize; ++i) table[i] = g_rng.GenerateU32();
    // Must follow AllocateTable, which sets the mask the key is reduced with and zeroes the
    // cursor.
    KeyFrom(g_rngFast, nextWord);
}

void SeedRandomGenerators() { SeedRandomGenerators(NoxPlatform::GetRandom); }
