/*
 * Checks the random generators: a twister compared with std::mt19937 and known outputs, and a
 * table generator that replays stored words from a cursor. Ranged draws, float draws and shuffling
 * are checked through the same interface on top of them. The last tests seed the global
 * generators, where g_rng is keyed first and then fills the table of g_rngFast. Those globals are
 * shared state, so each of these tests reseeds before it reads them.
 */
#include "foundation/rng.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>

namespace {

// A table generator over the given words (size a power of two).
void FillTable(RNGTable& rng, std::initializer_list<uint32_t> words) {
    // The words are written straight into the generator's own storage through the returned
    // pointer.
    uint32_t* table = rng.AllocateTable(unsigned(words.size()));
    unsigned i = 0;
    for (uint32_t w : words) table[i++] = w;
}

}  // namespace

TEST(TwisterTest, MatchesReferenceOutputsAndStdMt19937) {
    RNGTwister rng;
    rng.SetKey(5489u);
    EXPECT_EQ(rng.GenerateU32(), 3499211612u);
    // 1 draw above, 9998 skipped and 1 below make 10000, so skipped draws count as generated.
    rng.GenerateSkip(9998);
    // The C++ standard fixes the 10000th output of the default mt19937.
    EXPECT_EQ(rng.GenerateU32(), 4123659995u);
    EXPECT_EQ(rng.GetGenerationCount(), 10000u);

    for (uint32_t seed : {0u, 1u, 42u, 0xDEADBEEFu, 0xFFFFFFFFu}) {
        std::mt19937 ref(seed);
        rng.SetKey(seed);
        // 2000 draws run past three blocks of the twister's 624-word state (1872), so the state
        // refill is covered as well as the seeding. ASSERT stops at the first mismatch, after
        // which every later draw would be noise.
        for (int i = 0; i < 2000; ++i) ASSERT_EQ(rng.GenerateU32(), ref()) << "seed " << seed << " draw " << i;
    }

    // A default generator runs the standard default seed.
    RNGTwister fresh;
    EXPECT_EQ(fresh.GenerateU32(), 3499211612u);
}

TEST(TwisterTest, ArrayKeyMatchesReferenceInitByArray) {
    const uint32_t key[] = {0x123, 0x234, 0x345, 0x456};
    const uint32_t expected[] = {1067595299u, 955945823u, 477289528u, 4107218783u, 4228976476u};
    RNGTwister rng;
    rng.SetKey(key, 4);
    for (uint32_t e : expected) EXPECT_EQ(rng.GenerateU32(), e);

    EXPECT_EQ(rng.GetKeyLength(), 4u);
    EXPECT_EQ(rng.GetKey(), 0x123u);
    uint32_t copy[4] = {};
    // This form copies the whole key, so the buffer must hold GetKeyLength() words; the form
    // without arguments gives the first word.
    rng.GetKey(copy);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(copy[i], key[i]);

    // A one-word array is the single-seed form.
    const uint32_t one[] = {5489u};
    rng.SetKey(one, 1);
    EXPECT_EQ(rng.GenerateU32(), 3499211612u);

    // An empty key is still a defined, reproducible stream.
    RNGTwister a, b;
    a.SetKey(nullptr, 0);
    b.SetKey(nullptr, 0);
    EXPECT_EQ(a.GetKey(), 0u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(a.GenerateU32(), b.GenerateU32());
}

TEST(TwisterTest, ResetAndSkipReplayTheStream) {
    const uint32_t key[] = {7, 8, 9};
    RNGTwister rng;
    rng.SetKey(key, 3);
    uint32_t first[12];
    for (uint32_t& w : first) w = rng.GenerateU32();
    // Reset restarts the stream of the current key. One draw and 10 skipped put the count at 11,
    // so the next draw must equal first[11].
    rng.Reset();
    EXPECT_EQ(rng.GetGenerationCount(), 0u);
    EXPECT_EQ(rng.GenerateU32(), first[0]);
    rng.GenerateSkip(10);
    EXPECT_EQ(rng.GetGenerationCount(), 11u);
    EXPECT_EQ(rng.GenerateU32(), first[11]);
}

TEST(RngTest, RangedDrawsFollowTheirFormulas) {
    // Each ranged draw is checked against a twin generator's plain draw.
    RNGTwister rng, twin;
    rng.SetKey(2024u);
    twin.SetKey(2024u);
    // The twin must draw once for each ranged draw, or the two streams fall out of step and every
    // later check fails.
    for (int i = 0; i < 500; ++i) {
        uint32_t d = twin.GenerateU32();
        ASSERT_EQ(rng.GenerateS32(2, 7), 2 + int(d % 6));
        d = twin.GenerateU32();
        // With the bounds reversed the range counts down from the first: d = 7 gives 5 - 7 % 5 =
        // 3, and the results span 5 to 1.
        ASSERT_EQ(rng.GenerateS32(5, 1), 5 - int(d % 5));
        d = twin.GenerateU32();
        ASSERT_EQ(rng.GenerateU32(10u, 12u), 10u + d % 3u);
        d = twin.GenerateU32();
        // The full range holds 2^32 values, a count that does not fit in 32 bits, so the plain
        // draw is expected here without a modulo.
        ASSERT_EQ(rng.GenerateU32(0u, 0xFFFFFFFFu), d);
        ASSERT_EQ(rng.GenerateRand(), twin.GenerateU32());
        d = twin.GenerateU32();
        int full = rng.GenerateS32(INT_MIN, INT_MAX);
        // The sum is done in 64 bits because INT_MIN plus a large d would overflow an int on the
        // way.
        ASSERT_EQ(full, int(int64_t(INT_MIN) + int64_t(d)));
        d = twin.GenerateU32();
        ASSERT_EQ(rng.GenerateF32(-1.0f, 3.0f), -1.0f + 4.0f * (float(d) * 2.3283064365386963e-10f));
    }

    // Equal bounds return the bound without using up a draw, so such a call does not shift the
    // stream.
    unsigned before = rng.GetGenerationCount();
    EXPECT_EQ(rng.GenerateS32(3, 3), 3);
    EXPECT_EQ(rng.GenerateU32(9u, 9u), 9u);
    EXPECT_EQ(rng.GetGenerationCount(), before);
}

TEST(RngTest, FloatDrawsAtTheEndsOfTheRange) {
    RNGTable rng;
    // 0xFFFFFF7F is 2^32 - 129. Floats just below 2^32 are 256 apart, so it rounds to 2^32 - 256
    // and gives 0.99999994, while 0xFFFFFFFF rounds up to 2^32.
    FillTable(rng, {0u, 0x80000000u, 0xFFFFFFFFu, 0xFFFFFF7Fu});
    struct Case {
        float f32;
        double f64;
    } cases[] = {
        {0.0f, 0.0},
        {0.5f, 2147483648.0 / 4294967295.0},
        {1.0f, 1.0},  // the top draw rounds up to exactly 1 in float
        {0.99999994f, 4294967167.0 / 4294967295.0},
    };
    for (const Case& c : cases) EXPECT_EQ(rng.GenerateF32(), c.f32);
    // Four draws have wrapped the four-word table back to entry 0, so this loop sees the same
    // words. The double form divides by 2^32 - 1, which makes the top draw exactly 1.
    for (const Case& c : cases) EXPECT_EQ(rng.GenerateF64(), c.f64);
}

TEST(TableRngTest, KeyingWalkingAndReset) {
    RNGTable rng;
    uint32_t* table = rng.AllocateTable(65536);
    for (unsigned i = 0; i < 65536; ++i) table[i] = i * 3u + 1u;

    const uint32_t key[] = {0x10000, 3};
    rng.GenerateSkip(5);
    // The key words are summed and cut to the table size: 0x10000 + 3 leaves 3, and entry 3 holds
    // 3 * 3 + 1 = 10.
    rng.SetKey(key, 2);
    EXPECT_EQ(rng.GetCursor(), 3u);
    EXPECT_EQ(rng.GetGenerationCount(), 5u);  // keying leaves the count
    EXPECT_EQ(rng.GenerateU32(), 10u);

    rng.SetKey(0xFFFFu);
    EXPECT_EQ(rng.GenerateU32(), 0xFFFFu * 3u + 1u);
    EXPECT_EQ(rng.GenerateU32(), 1u);  // wrapped to entry 0
    // The cursor stands at 1 after the wrap; 1 + 0x10001 = 65538, which wraps to 2.
    rng.GenerateSkip(0x10001);
    EXPECT_EQ(rng.GetCursor(), 2u);

    // Reset goes to entry 0, not back to the position that the last key chose.
    rng.Reset();
    EXPECT_EQ(rng.GetCursor(), 0u);
    EXPECT_EQ(rng.GetGenerationCount(), 0u);
    EXPECT_EQ(rng.GenerateU32(), 1u);

    // Same size: the storage is kept.
    EXPECT_EQ(rng.AllocateTable(65536), table);

    // Without a table a draw gives 0 instead of reading storage.
    RNGTable empty;
    EXPECT_EQ(empty.GenerateU32(), 0u);
}

TEST(ShuffleTest, ReproduciblePermutation) {
    Nox::Array<int> base;
    for (int i = 0; i < 40; ++i) base.Push(i);

    RNGTwister rng;
    rng.SetKey(77u);
    Nox::Array<int> a = base;
    // Zero passes and an empty array leave the data alone and use no draws.
    ShuffleArray(rng, a, 0);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(a[i], i);
    Nox::Array<int> none;
    ShuffleArray(rng, none, 3);
    EXPECT_EQ(none.Count(), 0);
    EXPECT_EQ(rng.GetGenerationCount(), 0u);

    ShuffleArray(rng, a, 5);
    // Each pass takes one draw per element: 5 * 40 = 200.
    EXPECT_EQ(rng.GetGenerationCount(), 200u);
    rng.SetKey(77u);
    Nox::Array<int> b = base;
    ShuffleArray(rng, b, 5);
    rng.SetKey(78u);
    Nox::Array<int> c = base;
    ShuffleArray(rng, c, 5);

    bool seen[40] = {};
    bool moved = false, differs = false;
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(a[i], b[i]);
        // These bounds must be checked before a[i] is used as an index into seen. Forty values in
        // 0 to 39 without a duplicate prove a permutation.
        ASSERT_GE(a[i], 0);
        ASSERT_LT(a[i], 40);
        EXPECT_FALSE(seen[a[i]]) << "duplicate " << a[i];
        seen[a[i]] = true;
        moved |= a[i] != i;
        differs |= a[i] != c[i];
    }
    EXPECT_TRUE(moved);
    EXPECT_TRUE(differs);
}

namespace {

uint32_t g_counter;
// Returns 1, 2, 3 and so on, so each key word tells its place in the seeding order.
uint32_t NextCount() { return ++g_counter; }

}  // namespace

TEST(GlobalRngTest, SeedingKeysEachGeneratorInOrder) {
    g_counter = 0;
    SeedRandomGenerators(NextCount);

    RNGTwister* twisters[] = {&g_rng, &g_rngWave, &g_rngPrize, &g_rngGift, &g_rngBricks};
    for (int g = 0; g < 5; ++g) {
        uint32_t key[32];
        ASSERT_EQ(twisters[g]->GetKeyLength(), 32u);
        twisters[g]->GetKey(key);
        // Generator g takes the 32 words after those of its predecessors: g = 1 holds 33 to 64.
        for (int i = 0; i < 32; ++i) EXPECT_EQ(key[i], uint32_t(g * 32 + i + 1));
    }

    // The fast table holds g_rng's first 65,536 draws.
    RNGTwister twin;
    uint32_t key[32];
    g_rng.GetKey(key);
    twin.SetKey(key, 32);
    ASSERT_EQ(g_rngFast.GetTableSize(), 65536u);
    const uint32_t* table = g_rngFast.GetTable();
    for (unsigned i = 0; i < 65536; ++i) ASSERT_EQ(table[i], twin.GenerateU32()) << i;
    EXPECT_EQ(g_rng.GetGenerationCount(), 65536u);
    // g_rng carries on just after the draws stored in the table; seeding does not rewind it.
    EXPECT_EQ(g_rng.GenerateU32(), twin.GenerateU32());

    // Its key is the sixth set of words and sets the start.
    uint32_t fastKey[32];
    ASSERT_EQ(g_rngFast.GetKeyLength(), 32u);
    g_rngFast.GetKey(fastKey);
    unsigned sum = 0;
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(fastKey[i], uint32_t(161 + i));
        sum += fastKey[i];
    }
    // 161 to 192 sum to 5648, which is below 65536 and so is the cursor itself.
    EXPECT_EQ(g_rngFast.GetCursor(), sum & 0xFFFFu);
    EXPECT_EQ(g_rngFast.GetGenerationCount(), 0u);
    // Six keys of 32 words; filling the table takes nothing from the seed source.
    EXPECT_EQ(g_counter, 192u);

    SeedRandomGenerators(NextCount);
    // Seeding again refills the same storage, so the table pointer stays the same.
    EXPECT_EQ(g_rngFast.GetTable(), table);
}

TEST(GlobalRngTest, PlatformSeedingGivesFreshStreams) {
    SeedRandomGenerators();
    uint32_t a[32], b[32];
    g_rng.GetKey(a);
    g_rngWave.GetKey(b);
    int same = 0;
    // Single words may coincide by chance; only a match of the whole key counts as a failure.
    for (int i = 0; i < 32; ++i) same += a[i] == b[i];
    EXPECT_LT(same, 32);  // each generator gets words of its own
    EXPECT_EQ(g_rngFast.GetTableSize(), 65536u);
    EXPECT_EQ(g_rngFast.GetKeyLength(), 32u);
    EXPECT_EQ(g_rngFast.GetGenerationCount(), 0u);
}
