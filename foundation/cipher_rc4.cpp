#include "foundation/cipher_rc4.h"

void CipherRC4::Initialize(const void* key, int keyLength, unsigned drop) {
    const unsigned char* k = static_cast<const unsigned char*>(key);
    i = 0;
    j = 0;
    for (int n = 0; n < 256; ++n) S[n] = uint32_t(n);
    if (k == nullptr || keyLength < 1) return;

    // The accumulator and key position carry over from pass to pass.
    uint32_t a = 0;
    int p = 0;
    for (int pass = 0; pass < 256; ++pass) {
        for (int n = 0; n < 256; ++n) {
            a = (a + S[n] + k[p]) & 0xFF;
            uint32_t t = S[n];
            S[n] = S[a];
            S[a] = t;
            if (++p == keyLength) p = 0;
        }
    }
    Drop(drop);
}

void CipherRC4::Encrypt(const void* in, void* out, unsigned length) {
    const unsigned char* src = static_cast<const unsigned char*>(in);
    unsigned char* dst = static_cast<unsigned char*>(out);
    // Locals: byte stores through dst may alias the members, which would
    // otherwise be reloaded on every byte.
    uint32_t x = i, y = j;
    uint32_t* s = S;
    for (unsigned n = 0; n < length; ++n) {
        x = (x + 1) & 0xFF;
        uint32_t sx = s[x];
        y = (y + sx) & 0xFF;
        uint32_t sy = s[y];
        s[x] = sy;
        s[y] = sx;
        dst[n] = static_cast<unsigned char>(src[n] ^ s[(sx + sy) & 0xFF]);
    }
    i = x;
    j = y;
}
