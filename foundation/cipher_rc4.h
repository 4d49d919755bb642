// CipherRC4: RC4 with a key schedule run 256 times over and a chosen number of
// dropped keystream bytes. It hides data, it does not protect it.
#pragma once

#include <cstdint>

class CipherRC4 {
public:
    uint32_t i;
    uint32_t j;
    uint32_t S[256];

    CipherRC4() : i(0), j(0) {
        for (int n = 0; n < 256; ++n) S[n] = uint32_t(n);
    }

    // keyLength must be at least 1.
    void Initialize(const void* key, int keyLength, unsigned drop);
    // Runs the keystream n steps without output. Initialize(key, length, d)
    // equals Initialize(key, length, 0) then Drop(d), so a caller with many
    // messages under one key can copy a scheduled cipher instead of paying
    // the 65,536-swap key schedule for each.
    void Drop(unsigned n);
    // Enciphering and deciphering are the same operation; the position carries
    // over between calls.
    void Encrypt(const void* in, void* out, unsigned length);
    void Encrypt(void* buffer, unsigned length) { Encrypt(buffer, buffer, length); }
};
