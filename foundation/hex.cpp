#include "foundation/hex.h"

namespace {

// The digit's value, or -1 for a character that is no hexadecimal digit.
int Digit(unsigned c) {
    if (c >= '0' && c <= '9') return int(c - '0');
    if (c >= 'a' && c <= 'f') return int(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return int(c - 'A' + 10);
    return -1;
}

}  // namespace

int DataToHex(const void* data, int n, char* out) {
    static const char kDigits[] = "0123456789ABCDEF";
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    for (int i = 0; i < n; ++i) {
        out[2 * i] = kDigits[bytes[i] >> 4];
        out[2 * i + 1] = kDigits[bytes[i] & 0xF];
    }
    int len = n > 0 ? 2 * n : 0;
    out[len] = '\0';
    return len;
}

int HexToData(const char* text, void* out) {
    if (!text) return 0;
    unsigned char* bytes = static_cast<unsigned char*>(out);
    int n = 0;
    for (; text[0] && text[1]; text += 2) {
        int hi = Digit((unsigned char)text[0]), lo = Digit((unsigned char)text[1]);
        // Not validated: a stray character reads as 0.
        bytes[n++] = (unsigned char)(((hi < 0 ? 0 : hi) << 4) | (lo < 0 ? 0 : lo));
    }
    return n;
}

unsigned wtoh(const wchar_t* text) {
    if (!text) return 0;
    int len = 0;
    while (text[len]) ++len;
    if (len > 2 && text[0] == L'0' && text[1] == L'x') text += 2;
    unsigned value = 0;
    for (; *text; ++text) {
        int d = Digit(unsigned(*text));
        if (d >= 0) value = value * 16u + unsigned(d);
    }
    return value;
}
