// SHA1: the FIPS 180-1 digest. Byte counts are 32-bit, so messages stay below 512 MiB.
#pragma once

#include "foundation/hash.h"

#include <cstdint>

class SHA1 : public IHash {
public:
    enum { KEY_LENGTH = 20, BLOCK_SIZE = 64 };

    SHA1() { Initialize(); }

    void Initialize() override;
    void Append(const unsigned char* data, unsigned length) override;
    void Append(const unsigned char* data, unsigned length, unsigned char mask) override;
    void GenerateKey() override;
    void GetKey(unsigned char* out) const override;
    int GetKeyLength() const override { return KEY_LENGTH; }
    int GetBlockSize() const override { return BLOCK_SIZE; }

private:
    void Compress();
    // The bytes of w[0..15], found afresh each time so a copied SHA1 works on
    // its own block.
    unsigned char* Block() { return reinterpret_cast<unsigned char*>(w); }

    uint32_t h[5];
    uint32_t w[80];      // w[0..15] double as the input block
    unsigned blockFill;  // bytes in the current block, 0-63
    uint32_t byteCount;    // total bytes appended
};
