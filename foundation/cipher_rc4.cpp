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
    for (unsigned n = 0; n < length; ++n) {
        Step();
        dst[n] = static_cast<unsigned char>(src[n] ^ S[(S[i] + S[j]) & 0xFF]);
    }
}
