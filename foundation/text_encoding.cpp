/*
 * Converts byte buffers between UTF-8, UTF-16 and UTF-32, and builds text helpers and CString
 * conversions on top. The decoders take sizes in bytes, handle whole units or characters only and
 * report how many bytes they read and wrote, so a caller can resume with the rest. There are two
 * ways to read UTF-8: a lenient one that passes odd input through, and a strict one that puts
 * U+FFFD in its place. The CString conversions size the target for the worst case, convert, and
 * then shorten it to what was produced.
 */
#include "foundation/text_encoding.h"

#include "foundation/string_functions.h"

#include <cstring>

namespace {

// memcpy permits a dst that is not aligned to 2 bytes. The unit is stored in the machine's own
// byte order, and only the low 16 bits of value are kept.
inline void PutUnit16(unsigned char* dst, uint32_t value) {
    uint16_t unit = uint16_t(value);
    std::memcpy(dst, &unit, 2);
}

inline void PutUnit32(unsigned char* dst, uint32_t value) { std::memcpy(dst, &value, 4); }

inline uint32_t GetUnit32(const unsigned char* src) {
    uint32_t value;
    std::memcpy(&value, src, 4);
    return value;
}

// Building the value from single bytes gives the same result whatever the machine's byte order,
// and needs no alignment.
inline uint32_t ReadLE16(const unsigned char* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }
inline uint32_t ReadBE16(const unsigned char* p) { return uint32_t(p[1]) | uint32_t(p[0]) << 8; }
inline uint32_t ReadLE32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline uint32_t ReadBE32(const unsigned char* p) {
    return uint32_t(p[3]) | uint32_t(p[2]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[0]) << 24;
}

inline int Min(int a, int b) { return a < b ? a : b; }

// Shared body of the two lenient UTF-8 decoders; unitBytes is 2 or 4.
int DecodeUTF8(const unsigned char* src, int srcBytes, unsigned char* dst, int dstBytes, int unitBytes,
               int& consumed, int& produced) {
    // Set before any return, so the caller can read both counts even when the arguments are
    // refused.
    consumed = 0;
    produced = 0;
    if (dstBytes < unitBytes || srcBytes <= 0 || !src || !dst) return 0;
    int maxUnits = dstBytes / unitBytes;
    int pos = 0;
    int units = 0;
    while (pos < srcBytes && units < maxUnits) {
        // eight plain ASCII bytes, none of them zero, at a time
        if (pos + 8 <= srcBytes && units + 8 <= maxUnits) {
            uint64_t eight;
            std::memcpy(&eight, src + pos, 8);
            const uint64_t high = 0x8080808080808080ull, ones = 0x0101010101010101ull;
            bool ascii = (eight & high) == 0;
            // Subtracting 1 from a zero byte borrows into its top bit (0x00 becomes 0xFF), while
            // an ASCII byte such as 0x41 becomes 0x40 and leaves it clear. A block with a zero in
            // it goes to the byte path below, which stops exactly at that zero.
            bool zero = ((eight - ones) & ~eight & high) != 0;  // some byte is 0
            if (ascii && !zero) {
                for (int k = 0; k < 8; ++k) {
                    if (unitBytes == 4) PutUnit32(dst + (units + k) * 4, src[pos + k]);
                    else PutUnit16(dst + (units + k) * 2, src[pos + k]);
                }
                pos += 8;
                units += 8;
                continue;
            }
        }
        uint32_t lead = src[pos];
        // A zero byte ends the decoding and is not counted as consumed.
        if (lead == 0) break;
        // The lead byte tells how many bytes follow and which of its bits belong to the value. A
        // stray continuation byte, 0x80 to 0xBF, matches no branch and comes out as its own value.
        int extra = 0;
        uint32_t value = lead;
        if (lead >= 0xF0) {
            extra = 3;
            value = lead & 7;
        } else if (lead >= 0xE0) {
            extra = 2;
            value = lead & 0x0F;
        } else if (lead >= 0xC0) {
            extra = 1;
            value = lead & 0x1F;
        }
        // a sequence cut by the end of the source waits for the next call
        if (pos + 1 + extra > srcBytes) break;
        int used = 1;
        // Each continuation byte adds 6 bits: E2 82 AC goes from 2 through 0x82 to 0x20AC. Any
        // other byte ends the sequence early; the value so far is written, and that byte starts
        // the next character.
        while (used <= extra && (src[pos + used] & 0xC0) == 0x80) {
            value = value << 6 | (src[pos + used] & 0x3F);
            ++used;
        }
        pos += used;
        if (unitBytes == 4) PutUnit32(dst + units * 4, value);
        else PutUnit16(dst + units * 2, value);
        ++units;
    }
    consumed = pos;
    produced = units * unitBytes;
    return produced;
}

// Used for the pairs without a conversion. Reporting 0 consumed means no progress, so a caller
// that loops until its source is used up has to stop on it.
int ConvertNothing(int& consumed, int& produced) {
    consumed = 0;
    produced = 0;
    return 0;
}

// Surrogates, D800 to DFFF, are excluded because they only have meaning as halves of a UTF-16
// pair.
inline bool IsScalarValue(uint32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

}  // namespace

int DecodeUTF8_UTF32(const unsigned char* src, int srcBytes, unsigned char* dst, int dstBytes, int& consumed,
                     int& produced) {
    return DecodeUTF8(src, srcBytes, dst, dstBytes, 4, consumed, produced);
}

int DecodeUTF8_UTF16(const unsigned char* src, int srcBytes, unsigned char* dst, int dstBytes, int& consumed,
                     int& produced) {
    return DecodeUTF8(src, srcBytes, dst, dstBytes, 2, consumed, produced);
}

int DecodeUTF16LE_UTF32(const unsigned char* src, int srcBytes, unsigned char* dst, int dstBytes, int& consumed,
                        int& produced) {
    // Counts whole units that fit on both sides: 7 source bytes and 8 target bytes give min(3, 2)
    // = 2 units, so 4 bytes are consumed and 8 produced. The pointers are not tested, so they must
    // be valid whenever both sizes are positive.
    int units = (srcBytes > 0 && dstBytes > 0) ? Min(srcBytes / 2, dstBytes / 4) : 0;
    for (int i = 0; i < units; ++i) PutUnit32(dst + i * 4, ReadLE16(src + i * 2));
    consumed = units * 2;
    produced = units * 4;
    return produced;
}

int DecodeUTF16LE_UTF16(const unsigned char* src, int srcBytes, unsigned char* dst, int dstBytes, int& consumed,
                        int& produced) {
    // Source and target units have the same size, so the smaller byte count decides; an odd last
    // byte is left unconsumed.
    int units = (srcBytes > 0 && dstBytes > 0) ? Min(srcBytes, dstBytes) / 2 : 0;
    for (int i = 0; i < units; ++i) PutUnit16(dst + i * 2, ReadLE16(src + i * 2));
    consumed = produced = units * 2;
    return produced;
}

int DecodeUTF16BE_UTF16(const unsigned char* src, int srcBytes, unsigned char* dst, int dstBytes, int& consumed,
                        int& produced) {
    int units = (srcBytes > 0 && dstBytes > 0) ? Min(srcBytes, dstBytes) / 2 : 0;
    for (int i = 0; i < units; ++i) PutUnit16(dst + i * 2, ReadBE16(src + i * 2));
    consumed = produced = units * 2;
    return produced;
}

int DecodeUTF32LE_UTF16(const unsigned char* src, int srcBytes, unsigned char* dst, int dstBytes, int& consumed,
                        int& produced) {
    // Four source bytes make two target bytes, so the two counts differ by a factor of 2.
    int units = (srcBytes > 0 && dstBytes > 0) ? Min(srcBytes / 4, dstBytes / 2) : 0;
    for (int i = 0; i < units; ++i) PutUnit16(dst + i * 2, ReadLE32(src + i * 4));
    consumed = units * 4;
    produced = units * 2;
    return produced;
}

int DecodeUTF32BE_UTF16(const unsigned char* src, int srcBytes, unsigned char* dst, int dstBytes, int& consumed,
                        int& produced) {
    int units = (srcBytes > 0 && dstBytes > 0) ? Min(srcBytes / 4, dstBytes / 2) : 0;
    for (int i = 0; i < units; ++i) PutUnit16(dst + i * 2, ReadBE32(src + i * 4));
    consumed = units * 4;
    produced = units * 2;
    return produced;
}

int DecodeUTF16BE_UTF32(const unsigned char*, int, unsigned char*, int, int& consumed, int& produced) {
    return ConvertNothing(consumed, produced);
}

int DecodeUTF32LE_UTF32(const unsigned char*, int, unsigned char*, int, int& consumed, int& produced) {
    return ConvertNothing(consumed, produced);
}

int DecodeUTF32BE_UTF32(const unsigned char*, int, unsigned char*, int, int& consumed, int& produced) {
    return ConvertNothing(consumed, produced);
}

int DecodeUTF16_UTF8(const unsigned char*, int, unsigned char*, int, int& consumed, int& produced) {
    return ConvertNothing(consumed, produced);
}

int DecodeUTF16_UTF16(const unsigned char*, int, unsigned char*, int, int& consumed, int& produced) {
    return ConvertNothing(consumed, produced);
}

int DecodeUTF16_UTF32(const unsigned char*, int, unsigned char*, int, int& consumed, int& produced) {
    return ConvertNothing(consumed, produced);
}

int DecodeUTF32_UTF8(const unsigned char* src, int srcBytes, unsigned char* dst, int dstBytes, int& consumed,
                     int& produced) {
    int in = 0;
    int out = 0;
    // A null pointer ends the loop at once with both counts 0. One to three bytes left over at the
    // end are not consumed.
    while (src && dst && in + 4 <= srcBytes) {
        uint32_t c = GetUnit32(src + in);
        // Values that no encoding may carry are replaced, not dropped, so each source unit still
        // yields one character.
        if (!IsScalarValue(c)) c = 0xFFFD;
        int n = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
        // Tested before writing, so a character is never split: with 2 bytes left, one that needs
        // 3 stays unconsumed for the next call.
        if (out + n > dstBytes) break;
        unsigned char* p = dst + out;
        switch (n) {
        case 1:
            p[0] = (unsigned char)c;
            break;
        case 2:
            // The shift binds tighter than the |, so the top bits join the marker: U+00E9 gives C3
            // A9.
            p[0] = (unsigned char)(0xC0 | c >> 6);
            p[1] = (unsigned char)(0x80 | (c & 0x3F));
            break;
        case 3:
            p[0] = (unsigned char)(0xE0 | c >> 12);
            p[1] = (unsigned char)(0x80 | (c >> 6 & 0x3F));
            p[2] = (unsigned char)(0x80 | (c & 0x3F));
            break;
        default:
            // The same pattern with three continuation bytes: U+1F600 gives F0 9F 98 80.
            p[0] = (unsigned char)(0xF0 | c >> 18);
            p[1] = (unsigned char)(0x80 | (c >> 12 & 0x3F));
            p[2] = (unsigned char)(0x80 | (c >> 6 & 0x3F));
            p[3] = (unsigned char)(0x80 | (c & 0x3F));
            break;
        }
        in += 4;
        out += n;
    }
    consumed = in;
    produced = out;
    return produced;
}

int DecodeUTF32_UTF16(const unsigned char* src, int srcBytes, unsigned char* dst, int dstBytes, int& consumed,
                      int& produced) {
    int in = 0;
    int out = 0;
    while (src && dst && in + 4 <= srcBytes) {
        uint32_t c = GetUnit32(src + in);
        if (!IsScalarValue(c)) c = 0xFFFD;
        int n = c < 0x10000 ? 2 : 4;
        if (out + n > dstBytes) break;
        unsigned char* p = dst + out;
        if (n == 2) {
            // Stored low byte first on every machine, although the source is read in the machine's
            // own order.
            p[0] = (unsigned char)c;
            p[1] = (unsigned char)(c >> 8);
        } else {
            // Characters from U+10000 up become a pair that carries 10 bits in each half. For
            // U+1F600 v is 0xF600, hi is D83D and lo is DE00.
            uint32_t v = c - 0x10000;
            uint32_t hi = 0xD800 | v >> 10;
            uint32_t lo = 0xDC00 | (v & 0x3FF);
            p[0] = (unsigned char)hi;
            p[1] = (unsigned char)(hi >> 8);
            p[2] = (unsigned char)lo;
            p[3] = (unsigned char)(lo >> 8);
        }
        in += 4;
        out += n;
    }
    consumed = in;
    produced = out;
    return produced;
}

int DecodeUTF32_UTF32(const unsigned char* src, int srcBytes, unsigned char* dst, int dstBytes, int& consumed,
                      int& produced) {
    // No character changes its size here. The loop only replaces invalid values and fixes the byte
    // order to low byte first.
    int units = (src && dst && srcBytes > 0 && dstBytes > 0) ? Min(srcBytes, dstBytes) / 4 : 0;
    for (int i = 0; i < units; ++i) {
        uint32_t c = GetUnit32(src + i * 4);
        if (!IsScalarValue(c)) c = 0xFFFD;
        unsigned char* p = dst + i * 4;
        p[0] = (unsigned char)c;
        p[1] = (unsigned char)(c >> 8);
        p[2] = (unsigned char)(c >> 16);
        p[3] = (unsigned char)(c >> 24);
    }
    consumed = produced = units * 4;
    return produced;
}

namespace {

// Length of the sequence a lead byte opens and the range its second byte must
// fall in (later bytes are plain 80-BF); 0 for a byte that opens nothing.
int StrictSequence(uint32_t lead, uint32_t& low, uint32_t& high) {
    low = 0x80;
    high = 0xBF;
    if (lead < 0x80) return 1;
    // C0 and C1 are left out because they could only spell values below 0x80, which belong in one
    // byte.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (lead == 0xE0) low = 0xA0;  // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
        return 3;
    }
    // Leads from F5 up would start beyond U+10FFFF and therefore open nothing.
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (lead == 0xF0) low = 0x90;  // overlong
        if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
        return 4;
    }
    return 0;
}

}  // namespace

// Unlike the lenient decoder this one does not stop at a zero byte but writes it as a character.
// Every round consumes at least one byte, so malformed input cannot stall the loop.
int DecodeUTF8Strict_UTF32(const unsigned char* src, int srcBytes, unsigned char* dst, int dstBytes, bool final,
                           int& consumed, int& produced) {
    int pos = 0;
    int units = 0;
    int maxUnits = (src && dst && dstBytes > 0) ? dstBytes / 4 : 0;
    while (pos < srcBytes && units < maxUnits) {
        uint32_t lead = src[pos];
        uint32_t low, high;
        int length = StrictSequence(lead, low, high);
        uint32_t value = 0xFFFD;
        int used = 1;
        if (length == 1) {
            value = lead;
        } else if (length > 1) {
            // Strips the length marker from the lead byte: length 3 leaves the mask 0x0F, length 4
            // leaves 0x07.
            value = lead & (0xFF >> (length + 1));
            while (used < length && pos + used < srcBytes) {
                uint32_t b = src[pos + used];
                // The offending byte is not consumed and gets its own turn: E2 41 gives U+FFFD and
                // then 'A'.
                if (b < low || b > high) break;
                value = value << 6 | (b & 0x3F);
                // The narrowed range holds for the second byte only; the later ones may be
                // anything from 80 to BF.
                low = 0x80;
                high = 0xBF;
                ++used;
            }
            if (used < length) {
                // A good sequence that merely ran out of source is left unconsumed, and the caller
                // must pass its bytes again in front of the next block. With final set, E2 82 at
                // the end becomes a single U+FFFD.
                if (pos + used == srcBytes && !final) break;  // the rest comes later
                value = 0xFFFD;  // the well-formed part so far is one replacement
            }
        }
        PutUnit32(dst + units * 4, value);
        ++units;
        pos += used;
    }
    consumed = pos;
    produced = units * 4;
    return produced;
}

uint32_t GetBOM_UTF16() { return 0xFEFF; }
uint32_t GetBOM_UTF32() { return 0xFEFF; }

namespace {

inline bool HasMark16(const unsigned char* data, int bytes) {
    // FF FE marks low byte first, FE FF high byte first.
    return bytes >= 2 && ((data[0] == 0xFF && data[1] == 0xFE) || (data[0] == 0xFE && data[1] == 0xFF));
}

}  // namespace

// Counts 16-bit units including the terminator: 8 bytes with a mark need 3 + 1 = 4, without one 8
// + 1 = 9. ConvertToUnicode takes no target size, so its dst must hold at least this many units,
// and the two must apply the same rule.
int GetRequiredUnicodeSize(const unsigned char* data, int bytes) {
    if (!data || bytes <= 0) return 1;
    if (HasMark16(data, bytes)) return (bytes - 2) / 2 + 1;
    return bytes + 1;
}

void ConvertToUnicode(const unsigned char* data, int bytes, uint16_t* dst) {
    // On empty input dst stays as it was, without a terminator.
    if (!data || bytes <= 0 || !dst) return;
    int n = 0;
    if (HasMark16(data, bytes)) {
        bool swap = data[0] == 0xFE;
        int units = (bytes - 2) / 2;
        const unsigned char* p = data + 2;
        for (; n < units; ++n) dst[n] = uint16_t(swap ? ReadBE16(p + n * 2) : ReadLE16(p + n * 2));
    } else {
        // Without a mark each byte is widened unsigned to one unit, so 0xE9 becomes 0x00E9.
        for (; n < bytes; ++n) dst[n] = data[n];
    }
    dst[n] = 0;
}

// Writes n characters and a terminator, so dst needs n + 1 bytes. A zero inside wide does not end
// the copy, and a null wide gives an empty text.
void ConvertToAnsi(const wchar_t* wide, int n, char* dst) {
    if (!dst) return;
    int i = 0;
    for (; wide && i < n; ++i) dst[i] = char(wide[i]);
    dst[i] = 0;
}

const uint16_t* GetUnicodeLine(const uint16_t* text, int units, int line, int* length) {
    if (!text || units <= 0 || line < 1) return nullptr;
    int start = 0;
    for (int current = 1; current < line; ++current) {
        while (start < units && text[start] != 13) ++start;
        if (start >= units) return nullptr;
        ++start;  // the CR
        if (start < units && text[start] == 10) ++start;
        // A break at the very end opens no further line, so asking for the line after it gives
        // null.
        if (start >= units) return nullptr;
    }
    if (length) {
        int end = start;
        while (end < units && text[end] != 13) ++end;
        *length = end - start;
    }
    return text + start;
}

int GetUnicodeLineLength(const uint16_t* text, int units, int line) {
    // An empty line has length 0, so -1 is free to mean that there is no such line.
    int length = -1;
    if (!GetUnicodeLine(text, units, line, &length)) return -1;
    return length;
}

void ConvertWtoA(const CString<wchar_t>& wide, CString<char>& narrow) {
    int n = wide.GetLength();
    narrow.SetLength(n);
    int copied = 0;
    // The size n + 1 includes the terminator, so after SetLength(n) the buffer must have room for
    // one character more than n.
    Nox::WideToMultiByte_s(&copied, narrow.GetBuffer(), n + 1, wide.GetBuffer(), n);
    narrow.SetLength(copied);  // shorter only when the text holds a 0 character
}

void ConvertAtoW(const CString<char>& narrow, CString<wchar_t>& wide) {
    int n = narrow.GetLength();
    wide.SetLength(n);
    int copied = 0;
    Nox::MultiByteToWide_s(&copied, wide.GetBuffer(), n + 1, narrow.GetBuffer(), n);
    // As in the other direction, the text becomes shorter when the copy stopped at a 0 character.
    wide.SetLength(copied);
}

void ConvertWtoUTF8(const CString<wchar_t>& wide, CString<char>& utf8) {
    int n = wide.GetLength();
    utf8.SetLength(n * 4);  // at most four bytes a character
    int consumed = 0, produced = 0;
    // Reads the wide text as UTF-32, which requires a 4-byte wchar_t. The first n * 4 is the
    // source size in bytes, the second the room in utf8.
    DecodeUTF32_UTF8(reinterpret_cast<const unsigned char*>(wide.GetBuffer()), n * 4,
                     reinterpret_cast<unsigned char*>(utf8.GetBuffer()), n * 4, consumed, produced);
    utf8.SetLength(produced);
}

void ConvertUTF8toW(const char* utf8, CString<wchar_t>& wide) {
    // A null text is treated as an empty one and clears wide.
    int n = utf8 ? int(std::strlen(utf8)) : 0;
    wide.SetLength(n);  // at most one character a byte
    int consumed = 0, produced = 0;
    // The whole text is present, so final is true: a sequence cut off at the end becomes U+FFFD
    // instead of being left out. Room for n characters means the target cannot fill up before the
    // source ends.
    DecodeUTF8Strict_UTF32(reinterpret_cast<const unsigned char*>(utf8), n,
                           reinterpret_cast<unsigned char*>(wide.GetBuffer()), n * 4, true, consumed, produced);
    wide.SetLength(produced / 4);
}
