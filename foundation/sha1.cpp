/*
 * Computes a SHA-1 digest over data that arrives in pieces of any size. Bytes collect in a 64-byte
 * block, and each full block is folded into the five chaining words. The order is Initialize, any
 * number of Append calls, GenerateKey once, then GetKey; another message needs Initialize again,
 * because GenerateKey leaves the padded result in the chaining words.
 */
#include "foundation/sha1.h"

#include <cstring>

namespace {

// n must be 1 to 31, as a shift by 32 is undefined.
inline uint32_t Rotl(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

}  // namespace

void SHA1::Initialize() {
    h[0] = 0x67452301u;
    h[1] = 0xEFCDAB89u;
    h[2] = 0x98BADCFEu;
    h[3] = 0x10325476u;
    h[4] = 0xC3D2E1F0u;
    blockFill = 0;
    byteCount = 0;
}

void SHA1::Append(const unsigned char* data, unsigned length) {
    while (length > 0) {
        // With 60 bytes waiting and 10 arriving, 4 complete the block and the other 6 start the
        // next one.
        unsigned n = BLOCK_SIZE - blockFill;
        if (n > length) n = length;
        std::memcpy(Block() + blockFill, data, n);
        blockFill += n;
        byteCount += n;
        data += n;
        length -= n;
        if (blockFill == BLOCK_SIZE) {
            Compress();
            // The block is never left full between calls, so GenerateKey has room for its marker
            // byte.
            blockFill = 0;
        }
    }
}

// Hashes each byte XORed with mask, leaving the caller's data unchanged.
void SHA1::Append(const unsigned char* data, unsigned length, unsigned char mask) {
    for (unsigned k = 0; k < length; ++k) {
        Block()[blockFill++] = data[k] ^ mask;
        ++byteCount;
        if (blockFill == BLOCK_SIZE) {
            Compress();
            blockFill = 0;
        }
    }
}

void SHA1::GenerateKey() {
    std::memset(Block() + blockFill, 0, BLOCK_SIZE - blockFill);
    Block()[blockFill] = 0x80;
    // 55 bytes and the marker fill 56, leaving exactly the 8 bytes of the length. From 56 on, the
    // length goes into an extra block.
    if (blockFill > 55) {
        Compress();
        std::memset(Block(), 0, BLOCK_SIZE);
    }
    uint32_t bits = byteCount << 3;  // the upper word of the bit length stays 0
    Block()[56] = 0;
    Block()[57] = 0;
    Block()[58] = 0;
    Block()[59] = static_cast<unsigned char>(byteCount >> 29);
    // The three bits that the shift by 3 pushes out of the lower word.
    Block()[60] = static_cast<unsigned char>(bits >> 24);
    Block()[61] = static_cast<unsigned char>(bits >> 16);
    Block()[62] = static_cast<unsigned char>(bits >> 8);
    Block()[63] = static_cast<unsigned char>(bits);
    Compress();
    blockFill = 0;
}

// Writes 20 bytes, highest byte of each word first, whatever the host's byte order.
void SHA1::GetKey(unsigned char* out) const {
    for (int k = 0; k < 5; ++k) {
        out[k * 4 + 0] = static_cast<unsigned char>(h[k] >> 24);
        out[k * 4 + 1] = static_cast<unsigned char>(h[k] >> 16);
        out[k * 4 + 2] = static_cast<unsigned char>(h[k] >> 8);
        out[k * 4 + 3] = static_cast<unsigned char>(h[k]);
    }
}

// Overwrites the input block with the message schedule, so a block can be compressed only once.
void SHA1::Compress() {
    // Each word is read from its own four bytes, so the block converts in place.
    for (int t = 0; t < 16; ++t) {
        const unsigned char* b = Block() + t * 4;
        w[t] = (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | uint32_t(b[3]);
    }
    for (int t = 16; t < 80; ++t) w[t] = Rotl(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1);

    uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4];
    for (int t = 0; t < 80; ++t) {
        uint32_t f, k;
        if (t < 20) {
            f = (b & c) | (~b & d);
            k = 0x5A827999u;
        } else if (t < 40) {
            f = b ^ c ^ d;
            k = 0x6ED9EBA1u;
        } else if (t < 60) {
            f = (b & c) | (b & d) | (c & d);
            k = 0x8F1BBCDCu;
        } else {
            f = b ^ c ^ d;
            k = 0xCA62C1D6u;
        }
        uint32_t temp = Rotl(a, 5) + f + e + w[t] + k;
        e = d;
        d = c;
        c = Rotl(b, 30);
        b = a;
        a = temp;
    }
    // Adding to the old values, not replacing them, chains this block to those before it.
    h[0] += a;
    h[1] += b;
    h[2] += c;
    h[3] += d;
    h[4] += e;
}
