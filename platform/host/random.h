// The host's shared 32-bit Mersenne twister (MT19937).
//
// Seeded from the operating system on first use unless a seed was given
// (--seed N / BRICKFALL_SEED, or SeedRandom in tests): with a fixed seed a whole
// run draws the same words. Safe to call from any thread.
#pragma once

#include <cstdint>

namespace host {

// One draw, uniform over the whole unsigned 32-bit range.
uint32_t RandomNext();

// Restarts the twister from seed; later draws follow std::mt19937(seed).
void SeedRandom(uint32_t seed);

// The seed the twister last started from (seeding it from the OS first when
// nothing drew yet), so a run can log it and be replayed with --seed.
uint32_t RandomSeed();

// Parses a seed as written on the command line or in the environment:
// decimal, or hexadecimal with "0x", fitting 32 bits, nothing after it.
// Returns false (seed untouched) for anything else.
bool ParseSeed(const char* text, uint32_t* seed);

}  // namespace host
