/*
 * Compares the host generator with fixed and reference mt19937 output and checks the text forms
 * that ParseSeed takes. SeedRandom restarts one shared sequence that RandomNext then walks
 * through, so a test seeds before it draws.
 */
#include "platform/host/random.h"

#include <gtest/gtest.h>

#include <random>

namespace {

TEST(RandomTest, MatchesPublishedMt19937Value) {
    // The C++ standard fixes the 10000th draw of a default-seeded mt19937.
    host::SeedRandom(5489u);
    uint32_t value = 0;
    for (int i = 0; i < 10000; ++i) value = host::RandomNext();
    EXPECT_EQ(value, 4123659995u);
}

TEST(RandomTest, SeedMakesRunsRepeat) {
    const uint32_t seeds[] = {0u, 1u, 0xDEADBEEFu, 0xFFFFFFFFu};
    for (uint32_t seed : seeds) {
        host::SeedRandom(seed);
        // The seed must be readable afterwards, so that a run can be repeated.
        EXPECT_EQ(host::RandomSeed(), seed);
        std::mt19937 reference(seed);
        for (int i = 0; i < 1000; ++i) ASSERT_EQ(host::RandomNext(), reference()) << "seed " << seed;
    }
}

TEST(RandomTest, ParseSeedTable) {
    struct Case {
        const char* text;
        bool ok;
        uint32_t seed;
    };
    // The whole text must be a number: signs, spaces and trailing letters fail. 4294967296 and
    // 0x100000000 are both 2^32, one past the largest seed.
    const Case cases[] = {
        {"0", true, 0u},
        {"42", true, 42u},
        {"010", true, 10u},  // decimal, not octal
        {"4294967295", true, 0xFFFFFFFFu},
        {"0x1F", true, 0x1Fu},
        {"0XffFFffFF", true, 0xFFFFFFFFu},
        {"4294967296", false, 0u},
        {"0x100000000", false, 0u},
        {"-1", false, 0u},
        {"+1", false, 0u},
        {" 1", false, 0u},
        {"1 ", false, 0u},
        {"12abc", false, 0u},
        {"0x", false, 0u},
        {"0x-1", false, 0u},
        {"", false, 0u},
        {"99999999999999999999999", false, 0u},
    };
    for (const Case& c : cases) {
        // The 7 shows that a failed parse leaves the output untouched.
        uint32_t seed = 7u;
        EXPECT_EQ(host::ParseSeed(c.text, &seed), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(seed, c.ok ? c.seed : 7u) << '"' << c.text << '"';
    }
    uint32_t seed = 0;
    // Null text and a null output are refused, not dereferenced.
    EXPECT_FALSE(host::ParseSeed(nullptr, &seed));
    EXPECT_FALSE(host::ParseSeed("1", nullptr));
}

}  // namespace
