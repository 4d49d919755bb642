/*
 * Checks SHA-1 digests against known values, with messages fed whole, in pieces and through an XOR
 * mask. Bytes go in through Append, GenerateKey finishes the hash, and GetKey then hands out the
 * 20-byte result. After GenerateKey an object is reused by way of Initialize. The helpers wrap
 * that sequence so that tests can compare hex strings.
 */
#include "foundation/sha1.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Call this after GenerateKey. Each of the 20 bytes becomes two lowercase digits, with the third
// char of buf for the terminator.
std::string Hex(const SHA1& sha) {
    unsigned char key[20];
    sha.GetKey(key);
    std::string out;
    char buf[3];
    for (unsigned char b : key) {
        std::snprintf(buf, sizeof buf, "%02x", b);
        out += buf;
    }
    return out;
}

// Appends the message in pieces of the given sizes (the last repeats).
std::string Digest(const std::string& msg, std::vector<unsigned> pieces = {}) {
    SHA1 sha;
    sha.Initialize();
    const unsigned char* p = reinterpret_cast<const unsigned char*>(msg.data());
    unsigned left = unsigned(msg.size());
    size_t k = 0;
    // Sizes {1, 7, 63} cut 64 bytes into 1, 7 and 56, since a piece is limited to what is left.
    // The last size must not be 0, or left would stop shrinking and the loop would not end.
    while (left > 0) {
        unsigned n = pieces.empty() ? left : pieces[k < pieces.size() ? k : pieces.size() - 1];
        if (n > left) n = left;
        sha.Append(p, n);
        p += n;
        left -= n;
        ++k;
    }
    sha.GenerateKey();
    return Hex(sha);
}

struct Vector {
    std::string message;
    const char* digest;
};

// FIPS 180-1 examples, and the padding edges (checked against OpenSSL).
std::vector<Vector> Vectors() {
    // 55 bytes is the longest message whose 0x80 marker and 8-byte length still fit its block (55
    // + 1 + 8 = 64). From 56 on the padding spills into another block.
    return {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {std::string(55, 'a'), "c1c8bbdc22796e28c0e15163d20899b65621d65a"},
        {std::string(56, 'a'), "c2db330f6083854c99d4b5bfb6e8f29f201be699"},
        {std::string(63, 'a'), "03f09f5b158a7a8cdad920bddc29b81c18a551f5"},
        {std::string(64, 'a'), "0098ba824b5c16427bd7a1122a5a442a25ec644d"},
        {std::string(65, 'a'), "11655326c708d70319be2610e8a57d9a5b959d3b"},
    };
}

}  // namespace

TEST(SHA1Test, PublishedAndPaddingEdgeVectors) {
    for (const Vector& v : Vectors()) {
        SCOPED_TRACE(v.message.size());
        EXPECT_EQ(Digest(v.message), v.digest);
        // the same bytes split across several appends, across block edges
        EXPECT_EQ(Digest(v.message, {1, 7, 63}), v.digest);
        EXPECT_EQ(Digest(v.message, {3}), v.digest);
    }
}

TEST(SHA1Test, MillionA) {
    // 1000000 is exactly 15625 blocks, so the padding fills a block of its own. Pieces of 1000
    // leave 40 bytes over a block edge, so the fill level keeps changing between appends.
    std::string msg(1000000, 'a');
    EXPECT_EQ(Digest(msg), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
    EXPECT_EQ(Digest(msg, {1000}), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
}

TEST(SHA1Test, MaskedAppend) {
    const unsigned char abc[] = {'a', 'b', 'c'};
    SHA1 sha;
    // The third argument is XORed into every byte, so 0 hashes the plain data. The constructor
    // leaves the object ready without a call to Initialize.
    sha.Append(abc, 3, 0);
    sha.GenerateKey();
    EXPECT_EQ(Hex(sha), "a9993e364706816aba3e25717850c26c9cd0d89d");

    // "abc" XOR 0x5A, checked against OpenSSL
    sha.Initialize();
    sha.Append(abc, 1, 0x5A);
    // The split shows that the mask applies per byte, whatever the piece size.
    sha.Append(abc + 1, 2, 0x5A);
    sha.GenerateKey();
    EXPECT_EQ(Hex(sha), "d8a03d6efb547466ab589eaeadac9feb9fecc3e1");

    // masked and plain appends mix, across a block edge
    std::string msg(100, 'x');
    SHA1 mixed;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(msg.data());
    mixed.Append(p, 60);
    // 4 of these bytes complete the first block and 36 start the next.
    mixed.Append(p + 60, 40, 0);
    mixed.GenerateKey();
    EXPECT_EQ(Hex(mixed), Digest(msg));
}

TEST(SHA1Test, ReuseAfterInitialize) {
    SHA1 sha;
    const unsigned char junk[] = {1, 2, 3, 4, 5};
    sha.Append(junk, 5);
    sha.GenerateKey();
    // Drops both the junk bytes and the finished state; the digest must then be that of the empty
    // message.
    sha.Initialize();
    sha.GenerateKey();
    EXPECT_EQ(Hex(sha), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(sha.GetKeyLength(), 20);
    EXPECT_EQ(sha.GetBlockSize(), 64);
}

// A copy carries on from the original's state with a block of its own.
TEST(SHA1Test, CopiesHashApart) {
    const unsigned char* abc = reinterpret_cast<const unsigned char*>("abc");
    SHA1 original;
    original.Append(abc, 1);
    SHA1 copied(original);
    SHA1 assigned;
    assigned = original;
    // The appends are interleaved and the assigned copy gets a different length. With a shared
    // block or byte count, one object's bytes or padding would spoil another's digest.
    copied.Append(abc + 1, 2);
    assigned.Append(abc + 1, 1);
    original.Append(abc + 1, 2);
    copied.GenerateKey();
    assigned.GenerateKey();
    original.GenerateKey();
    EXPECT_EQ(Hex(copied), "a9993e364706816aba3e25717850c26c9cd0d89d");  // FIPS 180-1 "abc"
    EXPECT_EQ(Hex(original), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(Hex(assigned), Digest("ab"));
    EXPECT_EQ(Digest("ab"), "da23614e02469a0d7c7bd1bdab5c9c474b1904dc");
}
