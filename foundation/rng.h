// Random generators. Every random number of the game comes from an IRNG:
// RNGTwister (MT19937) for full-quality streams, RNGTable (a walk over a
// table of precomputed words) for the many cheap draws of the effects.
#pragma once

#include <cstdint>

#include "foundation/array.h"

class IRNG {
public:
    virtual ~IRNG() {}

    virtual void SetKey(uint32_t key) = 0;
    virtual void SetKey(const uint32_t* key, unsigned count) = 0;
    virtual unsigned GetKeyLength() const = 0;
    virtual uint32_t GetKey() const = 0;  // the first key word, 0 without a key
    virtual void GetKey(uint32_t* out) const = 0;
    virtual unsigned GetGenerationCount() const = 0;
    virtual void GenerateSkip(unsigned n) = 0;
    virtual uint32_t GenerateU32() = 0;

    // draw * 2^-32 in float. Draws near 2^32 round up, so this can return
    // exactly 1.0; the formula stays as it is to keep sequences reproducible,
    // and every caller that forms an index from it clamps.
    virtual float GenerateF32();
    // draw / (2^32 - 1): 0 .. 1, both ends included.
    virtual double GenerateF64();
    // Inclusive range; a > b is allowed. No draw when a == b.
    virtual int GenerateS32(int a, int b);
    // Inclusive range; the full 32-bit range gives a plain draw.
    virtual uint32_t GenerateU32(uint32_t a, uint32_t b);
    virtual float GenerateF32(float a, float b);
    virtual double GenerateF64(double a, double b);

    virtual void Reset() = 0;

    // The wave builder's name for one plain 32-bit draw.
    uint32_t GenerateRand() { return GenerateU32(); }
};

class RNGTwister : public IRNG {
public:
    static const int STATE_SIZE = 624;

    // Keyed with MT19937's standard default seed until keyed again.
    RNGTwister();
    ~RNGTwister() override;
    RNGTwister(const RNGTwister&) = delete;
    RNGTwister& operator=(const RNGTwister&) = delete;

    using IRNG::GenerateF32;
    using IRNG::GenerateU32;

    void SetKey(uint32_t key) override;
    void SetKey(const uint32_t* key, unsigned count) override;
    unsigned GetKeyLength() const override { return keyLength; }
    uint32_t GetKey() const override { return keyLength > 0 ? key[0] : 0; }
    void GetKey(uint32_t* out) const override;
    unsigned GetGenerationCount() const override { return generationCount; }
    void GenerateSkip(unsigned n) override;
    uint32_t GenerateU32() override;
    void Reset() override;

private:
    void StoreKey(const uint32_t* words, unsigned count);
    void InitSeed(uint32_t seed);
    void InitArray();
    void Regenerate();

    uint32_t* key;
    unsigned keyLength;
    uint32_t state[STATE_SIZE];
    unsigned index;
    uint32_t mag01[2];
    unsigned generationCount;
};

class RNGTable : public IRNG {
public:
    RNGTable();
    ~RNGTable() override;
    RNGTable(const RNGTable&) = delete;
    RNGTable& operator=(const RNGTable&) = delete;

    using IRNG::GenerateF32;
    using IRNG::GenerateU32;

    void SetKey(uint32_t key) override;
    void SetKey(const uint32_t* key, unsigned count) override;
    unsigned GetKeyLength() const override { return keyLength; }
    uint32_t GetKey() const override { return keyLength > 0 ? key[0] : 0; }
    void GetKey(uint32_t* out) const override;
    unsigned GetGenerationCount() const override { return generationCount; }
    void GenerateSkip(unsigned n) override;
    // A generator without a table yields 0 rather than reading nothing.
    uint32_t GenerateU32() override;
    void Reset() override;

    // Stores a copy of the key without moving the cursor.
    void CopyKey(const uint32_t* words, unsigned count);

    // Storage for size words (kept when the size is unchanged), for the
    // owner to fill; size should be a power of two. Mask size - 1, cursor
    // and generation count 0.
    uint32_t* AllocateTable(unsigned size);
    const uint32_t* GetTable() const { return table; }
    unsigned GetTableSize() const { return tableSize; }
    unsigned GetCursor() const { return cursor; }

private:
    void SetCursorFromKey();

    uint32_t* table;
    unsigned tableSize;
    uint32_t* key;
    unsigned keyLength;
    unsigned mask;
    unsigned cursor;
    unsigned generationCount;
};

// Shuffles in place: passes times, every element j swaps with the one at a
// drawn index. The same generator state gives the same order.
template <typename T>
void ShuffleArray(IRNG& rng, Nox::Array<T>& array, int passes) {
    if (passes <= 0) return;
    int n = array.Count();
    for (int p = 0; p < passes; ++p) {
        for (int j = 0; j < n; ++j) {
            int k = int(rng.GenerateU32(0, uint32_t(n - 1)));
            if (k == j) continue;
            T held(array[j]);
            array[j] = array[k];
            array[k] = held;
        }
    }
}

// One generator per purpose, so one stream of draws does not disturb another.
extern RNGTwister g_rng;        // general draws; also fills g_rngFast
extern RNGTwister g_rngWave;    // waves, patterns and the timed board
extern RNGTwister g_rngPrize;   // the claw prize
extern RNGTwister g_rngGift;    // free gift rolls
extern RNGTwister g_rngBricks;  // the random brick skin of a new round
extern RNGTable g_rngFast;      // the cheap draws of the visual effects

// Keys every global generator from fresh words of nextWord: 32 words each
// for the five twisters in the order above, then the fast table filled with
// 65,536 draws of g_rng and keyed with a sixth set of 32 words.
void SeedRandomGenerators(uint32_t (*nextWord)());
// The same from the platform's random words; the scene director calls it
// when it is entered.
void SeedRandomGenerators();
