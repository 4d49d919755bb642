#include "foundation/cipher_rc4.h"

#include <cstring>

namespace {

// Which bits of a word loaded from eight bytes hold the first of them.
constexpr bool kLittleEndian = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;

// One keystream byte, the state in locals.
inline uint32_t NextByte(uint32_t* s, uint32_t& x, uint32_t& y) {
    x = (x + 1) & 0xFF;
    uint32_t sx = s[x];
    y = (y + sx) & 0xFF;
    uint32_t sy = s[y];
    s[x] = sy;
    s[y] = sx;
    return s[(sx + sy) & 0xFF];
}

}  // namespace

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

void CipherRC4::Drop(unsigned n) {
    uint32_t x = i, y = j;  // locals, as in Encrypt
    for (unsigned k = 0; k < n; ++k) NextByte(S, x, y);
    i = x;
    j = y;
}

void CipherRC4::Encrypt(const void* in, void* out, unsigned length) {
    const unsigned char* src = static_cast<const unsigned char*>(in);
    unsigned char* dst = static_cast<unsigned char*>(out);
    // Locals: byte stores through dst may alias the members, which would
    // otherwise be reloaded on every byte.
    uint32_t x = i, y = j;
    uint32_t* s = S;
    unsigned n = 0;
    // Eight keystream bytes gathered into one word, then one load, xor and
    // store: about twice as fast as a store per byte.
    for (; n + 8 <= length; n += 8) {
        uint64_t stream = 0;
        for (int b = 0; b < 8; ++b) stream |= uint64_t(NextByte(s, x, y)) << (kLittleEndian ? 8 * b : 56 - 8 * b);
        uint64_t word;
        std::memcpy(&word, src + n, 8);
        word ^= stream;
        std::memcpy(dst + n, &word, 8);
    }
    for (; n < length; ++n) dst[n] = static_cast<unsigned char>(src[n] ^ NextByte(s, x, y));
    i = x;
    j = y;
}
