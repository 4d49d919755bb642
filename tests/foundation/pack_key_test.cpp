/*
 * Compares the key built from the salt with a stored answer, and checks that the raw buffer and
 * the array form of BuildPackKey agree.
 */
#include "foundation/pack_key.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(PackKeyTest, DefaultSaltGivesTheIndependentKey) {
    // The stored bytes belong to the default salt only, so with another salt the test is skipped
    // instead of failing.
    if (!PackSaltIsDefault()) GTEST_SKIP() << "built with a packager's salt";
    // computed by tests/foundation/data/make_golden.py from foundation/pack_salt.bin
    const unsigned char expected[PACK_KEY_LENGTH] = {
        0xd7, 0x0e, 0x78, 0x1d, 0xb9, 0x8b, 0x61, 0x85, 0xda, 0xaf, 0x04, 0x89, 0x4f,
        0x48, 0xe5, 0xef, 0x6e, 0xbf, 0x3f, 0xd1, 0x08, 0x6e, 0xea, 0xa5, 0x0c, 0xe7,
        0x99, 0xed, 0x5e, 0x4d, 0x2a, 0x4a, 0xd6, 0xb4, 0x03, 0x79, 0xe3};
    unsigned char key[PACK_KEY_LENGTH];
    BuildPackKey(key);
    EXPECT_EQ(0, std::memcmp(key, expected, PACK_KEY_LENGTH));
}

TEST(PackKeyTest, ArrayFormReplacesOldContent) {
    unsigned char plain[PACK_KEY_LENGTH];
    BuildPackKey(plain);
    Nox::Array<unsigned char> key;
    // Fifty old bytes are in the array beforehand, so a build that appended would fail the count.
    // That count is asserted first because the comparison reads the full key length.
    key.Push(0xEE, 50);
    BuildPackKey(key);
    ASSERT_EQ(key.Count(), PACK_KEY_LENGTH);
    EXPECT_EQ(0, std::memcmp(key.data, plain, PACK_KEY_LENGTH));
    // the key is not a plain slice of the salt
    for (int at = 0; at + PACK_KEY_LENGTH <= 256; ++at)
        EXPECT_NE(0, std::memcmp(g_salt + at, plain, PACK_KEY_LENGTH)) << at;
}
