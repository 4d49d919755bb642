/*
 * Checks CipherRC4 against stored keystreams and against itself. Encrypt carries its position from
 * call to call, so two results can be compared only if their objects start from the same key and
 * drop. The tests rely on this to show that splitting a message, working in place, copying a
 * scheduled object and initializing again leave the bytes unchanged.
 */
#include "foundation/cipher_rc4.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

const unsigned char kKeyA[] = {'K', 'e', 'y'};

// The bytes run 3, 10, 17 and so on up to 255, giving a key much longer than the 3-byte one.
std::vector<unsigned char> KeyB() {
    std::vector<unsigned char> k(37);
    for (int n = 0; n < 37; ++n) k[n] = static_cast<unsigned char>((7 * n + 3) & 0xFF);
    return k;
}

struct Golden {
    int key;  // 0: "Key", 1: the 37-byte key
    // Third argument of Initialize. Initializing with 0 and then calling Drop with this number
    // must give the same stream.
    unsigned drop;
    unsigned char stream[16];
};

// Keystream bytes computed once by tests/foundation/data/make_golden.py, an
// independent script (itself checked against the published RC4 vector).
const Golden kGolden[] = {
    {0, 0, {0x65, 0x42, 0xc3, 0xbc, 0x6e, 0xb6, 0x51, 0xcd, 0xf2, 0x4b, 0xda, 0x06, 0x57, 0x8e, 0x48, 0x0a}},
    {0, 255, {0xd1, 0xcb, 0xbc, 0x21, 0xed, 0x23, 0xc0, 0x70, 0x9e, 0x28, 0x42, 0xa2, 0x39, 0x1b, 0xa7, 0x57}},
    {0, 4351, {0x5f, 0x84, 0xf7, 0x89, 0x46, 0x3c, 0x29, 0x2f, 0x9f, 0x07, 0xdc, 0x51, 0x23, 0xa5, 0x30, 0xa4}},
    {1, 0, {0x46, 0x84, 0x9e, 0x29, 0x24, 0x12, 0xad, 0xe1, 0x7a, 0xc4, 0xcb, 0xfb, 0x39, 0xbb, 0xc2, 0x71}},
    {1, 255, {0x2a, 0x89, 0x29, 0x1d, 0x5d, 0x62, 0xa8, 0x26, 0xd5, 0x16, 0x53, 0xbb, 0x06, 0x9b, 0x7d, 0x01}},
    {1, 4351, {0x43, 0x46, 0x3e, 0x3f, 0x64, 0x36, 0x94, 0x43, 0x4d, 0x5d, 0x8f, 0x2a, 0x21, 0xa9, 0xd8, 0x73}},
};

void Init(CipherRC4& c, int key, unsigned drop) {
    static const std::vector<unsigned char> keyB = KeyB();
    if (key == 0) c.Initialize(kKeyA, 3, drop);
    else c.Initialize(keyB.data(), int(keyB.size()), drop);
}

}  // namespace

TEST(CipherRC4Test, GoldenKeystreams) {
    for (const Golden& g : kGolden) {
        SCOPED_TRACE(testing::Message() << "key " << g.key << " drop " << g.drop);
        CipherRC4 c;
        Init(c, g.key, g.drop);
        unsigned char zero[16] = {};
        unsigned char out[16];
        // Enciphering zeros exposes the keystream itself, since combining it with 0 by exclusive
        // or leaves it as it is.
        c.Encrypt(zero, out, 16);
        EXPECT_EQ(0, std::memcmp(out, g.stream, 16));
    }
}

// Even with a drop of 0 the output is not that of standard RC4, so a library RC4 cannot replace
// this class without changing its results.
TEST(CipherRC4Test, DiffersFromPlainRC4) {
    // Plain RC4 of "Plaintext" under "Key" is bb f3 16 e8 d9 40 af 0a d3.
    const unsigned char plain[] = {'P', 'l', 'a', 'i', 'n', 't', 'e', 'x', 't'};
    const unsigned char rc4[] = {0xbb, 0xf3, 0x16, 0xe8, 0xd9, 0x40, 0xaf, 0x0a, 0xd3};
    CipherRC4 c;
    c.Initialize(kKeyA, 3, 0);
    unsigned char out[9];
    c.Encrypt(plain, out, 9);
    EXPECT_NE(0, std::memcmp(out, rc4, 9));
}

TEST(CipherRC4Test, RoundTripAndPieces) {
    unsigned char plain[10];
    for (int n = 0; n < 10; ++n) plain[n] = static_cast<unsigned char>(n * 31);

    // Three objects with equal starting states, because each Encrypt moves its object on and one
    // object could not repeat the run.
    CipherRC4 one, pieces, back;
    Init(one, 1, 300);
    Init(pieces, 1, 300);
    Init(back, 1, 300);

    unsigned char whole[10], split[10];
    one.Encrypt(plain, whole, 10);
    pieces.Encrypt(plain, split, 4);
    pieces.Encrypt(plain + 4, split + 4, 6);
    EXPECT_EQ(0, std::memcmp(whole, split, 10));
    EXPECT_NE(0, std::memcmp(whole, plain, 10));

    // The same call deciphers: applying an equal keystream a second time restores the plain bytes.
    back.Encrypt(whole, 10);  // in place
    EXPECT_EQ(0, std::memcmp(whole, plain, 10));
}

TEST(CipherRC4Test, ReinitializeStartsOver) {
    CipherRC4 c;
    unsigned char a[8] = {}, b[8] = {};
    Init(c, 0, 255);
    c.Encrypt(a, 8);
    Init(c, 0, 255);
    c.Encrypt(b, 8);
    EXPECT_EQ(0, std::memcmp(a, b, 8));
    // Depends on the table order: entry 1 must stay the one with key 0 and drop 255.
    EXPECT_EQ(0, std::memcmp(a, kGolden[1].stream, 8));
}

TEST(CipherRC4Test, ScheduledCopyPlusDropEqualsInitialize) {
    CipherRC4 scheduled;
    Init(scheduled, 1, 0);
    for (const Golden& g : kGolden) {
        if (g.key != 1) continue;
        // Drop and Encrypt act on the copy, so scheduled stays at the start of its stream for the
        // next entry.
        CipherRC4 c = scheduled;
        c.Drop(g.drop);
        unsigned char out[16] = {};
        c.Encrypt(out, 16);
        EXPECT_EQ(0, std::memcmp(out, g.stream, 16)) << g.drop;
    }
}

// Long runs go eight bytes at a time, short ones and tails byte by byte:
// every way of cutting a message gives the same bytes, and the same as
// enciphering it one byte per call.
TEST(CipherRC4Test, WordAndBytePathsAgree) {
    std::vector<unsigned char> plain(1000);
    for (size_t n = 0; n < plain.size(); ++n) plain[n] = static_cast<unsigned char>(n * 7 + 1);
    CipherRC4 byByte;
    Init(byByte, 1, 0);
    std::vector<unsigned char> want(plain.size());
    // One byte per call can never fill an eight-byte step, so this result serves as the reference.
    for (size_t n = 0; n < plain.size(); ++n) byByte.Encrypt(&plain[n], &want[n], 1);
    // Sizes around 8 mix both paths and leave uneven tails: 13 makes 76 full pieces and a last one
    // of 12 bytes, and 999 leaves a single byte.
    for (unsigned piece : {1u, 7u, 8u, 9u, 13u, 64u, 999u, 1000u}) {
        CipherRC4 c;
        Init(c, 1, 0);
        std::vector<unsigned char> got(plain.size());
        for (size_t at = 0; at < plain.size(); at += piece) {
            unsigned n = unsigned(std::min<size_t>(piece, plain.size() - at));
            c.Encrypt(&plain[at], &got[at], n);
        }
        EXPECT_EQ(got, want) << "pieces of " << piece;
    }
    // in place too
    std::vector<unsigned char> inPlace = plain;
    CipherRC4 c;
    Init(c, 1, 0);
    c.Encrypt(inPlace.data(), unsigned(inPlace.size()));
    EXPECT_EQ(inPlace, want);
}
