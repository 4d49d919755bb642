// MT19937 after Matsumoto and Nishimura's reference generator.
#include "foundation/rng.h"

#include <cstdlib>
#include <cstring>

namespace {

const uint32_t kUpperMask = 0x80000000u;
const uint32_t kLowerMask = 0x7FFFFFFFu;
const int kShift = 397;

}  // namespace

RNGTwister::RNGTwister() : key(nullptr), keyLength(0), index(STATE_SIZE), generationCount(0) {
    mag01[0] = 0;
    // Indexed by the lowest bit in Regenerate, which replaces a branch.
    mag01[1] = 0x9908B0DFu;
    // StoreKey compares and frees the old key, so key and keyLength must be initialised by now.
    SetKey(5489u);
}

RNGTwister::~RNGTwister() { std::free(key); }

void RNGTwister::StoreKey(const uint32_t* words, unsigned count) {
    if (count != keyLength) {
        std::free(key);
        key = count > 0 ? static_cast<uint32_t*>(std::malloc(sizeof(uint32_t) * count)) : nullptr;
        keyLength = count;
    }
    if (count > 0) std::memcpy(key, words, sizeof(uint32_t) * count);
}

void RNGTwister::SetKey(uint32_t word) {
    StoreKey(&word, 1);
    Reset();
}

void RNGTwister::SetKey(const uint32_t* words, unsigned count) {
    StoreKey(words, count);
    Reset();
}

void RNGTwister::GetKey(uint32_t* out) const {
    if (keyLength > 0) std::memcpy(out, key, sizeof(uint32_t) * keyLength);
}

void RNGTwister::Reset() {
    // One word seeds directly, whichever SetKey stored it; the array method would give a different
    // sequence for the same word.
    if (keyLength == 1) InitSeed(key[0]);
    else InitArray();
    // Marks the state as used up, so the next draw regenerates it first.
    index = STATE_SIZE;
    generationCount = 0;
}

void RNGTwister::InitSeed(uint32_t seed) {
    state[0] = seed;
    for (unsigned i = 1; i < STATE_SIZE; ++i)
        state[i] = 1812433253u * (state[i - 1] ^ (state[i - 1] >> 30)) + i;
}

// The reference init_by_array. An empty key mixes in zero words instead of
// reading past its end.
void RNGTwister::InitArray() {
    InitSeed(19650218u);
    unsigned i = 1, j = 0;
    // Enough rounds to use every key word, even when the key is longer than the state.
    unsigned k = keyLength > unsigned(STATE_SIZE) ? keyLength : unsigned(STATE_SIZE);
    for (; k; --k) {
        uint32_t word = keyLength > 0 ? key[j] : 0;
        state[i] = (state[i] ^ ((state[i - 1] ^ (state[i - 1] >> 30)) * 1664525u)) + word + j;
        ++i;
        ++j;
        if (i >= STATE_SIZE) {
            // Word 0 takes the last word's value because the next round, at i = 1, reads state[i -
            // 1].
            state[0] = state[STATE_SIZE - 1];
            i = 1;
        }
        if (j >= keyLength) j = 0;
    }
    // i carries on from where the first pass stopped.
    for (k = STATE_SIZE - 1; k; --k) {
        state[i] = (state[i] ^ ((state[i - 1] ^ (state[i - 1] >> 30)) * 1566083941u)) - i;
        ++i;
        if (i >= STATE_SIZE) {
            state[0] = state[STATE_SIZE - 1];
            i = 1;
        }
    }
    // Guarantees a state that is not all zero, which the recurrence could never leave.
    state[0] = 0x80000000u;
}

// Replaces all 624 words in place, split into three parts so that no index needs a modulo. The
// order matters, since later words build on ones already replaced.
void RNGTwister::Regenerate() {
    int kk = 0;
    // The first 227 words read old values 397 places ahead.
    for (; kk < STATE_SIZE - kShift; ++kk) {
        uint32_t y = (state[kk] & kUpperMask) | (state[kk + 1] & kLowerMask);
        state[kk] = state[kk + kShift] ^ (y >> 1) ^ mag01[y & 1u];
    }
    // The next 396 read words 227 places back, already new in this pass.
    for (; kk < STATE_SIZE - 1; ++kk) {
        uint32_t y = (state[kk] & kUpperMask) | (state[kk + 1] & kLowerMask);
        state[kk] = state[kk + (kShift - STATE_SIZE)] ^ (y >> 1) ^ mag01[y & 1u];
    }
    // The last word pairs with the new state[0].
    uint32_t y = (state[STATE_SIZE - 1] & kUpperMask) | (state[0] & kLowerMask);
    state[STATE_SIZE - 1] = state[kShift - 1] ^ (y >> 1) ^ mag01[y & 1u];
    index = 0;
}

uint32_t RNGTwister::GenerateU32() {
    if (index >= STATE_SIZE) Regenerate();
    uint32_t y = state[index++];
    // Tempering works on a copy; the state itself stays as generated.
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    ++generationCount;
    return y;
}

void RNGTwister::GenerateSkip(unsigned n) {
    // The state has no shortcut, so skipping costs as much as drawing.
    for (unsigned i = 0; i < n; ++i) GenerateU32();
}
