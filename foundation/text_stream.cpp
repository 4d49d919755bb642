/*
 * Moves strings between CString and a stream in small chunks, and converts the rest of a stream to
 * 16-bit or 32-bit units. A conversion peeks at the first bytes for a byte-order mark and seeks
 * back, so its source must be seekable. It then runs one of two loops: Recode for units of fixed
 * width, or Utf8ToUTF16 for UTF-8. Both loops carry the bytes left from one read over to the next,
 * so a character split between two reads is still converted whole.
 */
#include "foundation/text_stream.h"

#include "foundation/array.h"
#include "foundation/io_stream.h"
#include "foundation/text_encoding.h"

#include <cstring>

namespace {

inline int Min(int a, int b) { return a < b ? a : b; }

inline void PutLE16(unsigned char* p, uint32_t v) {
    p[0] = (unsigned char)v;
    p[1] = (unsigned char)(v >> 8);
}

inline void PutLE32(unsigned char* p, uint32_t v) {
    p[0] = (unsigned char)v;
    p[1] = (unsigned char)(v >> 8);
    p[2] = (unsigned char)(v >> 16);
    p[3] = (unsigned char)(v >> 24);
}

const int kChunk16 = 4 * 1024 * 1024;
const int kChunk32 = 4096;

// Unit readers for the widening converter.
uint32_t Byte(const unsigned char* p) { return p[0]; }
uint32_t LE16(const unsigned char* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }
uint32_t BE16(const unsigned char* p) { return uint32_t(p[1]) | uint32_t(p[0]) << 8; }
// The casts come before the shifts because a byte shifted left by 24 as a plain int could reach
// the sign bit.
uint32_t LE32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint32_t BE32(const unsigned char* p) {
    return uint32_t(p[3]) | uint32_t(p[2]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[0]) << 24;
}

// Reads source to its end in units of unitBytes and writes each as outBytes
// little-endian bytes; a partial last unit is dropped. Result: bytes written.
int Recode(IIOStream& source, IIOStream& target, int chunk, int unitBytes, uint32_t (*read)(const unsigned char*),
           int outBytes) {
    Nox::Array<unsigned char> in(chunk, 0);
    // Sized for one full input buffer: 4096 single bytes widened to 4 bytes each need 16384.
    Nox::Array<unsigned char> out((chunk / unitBytes) * outBytes, 0);
    int carry = 0;
    int written = 0;
    for (;;) {
        // carry is always smaller than unitBytes, so there is room to read. With 4-byte units, a
        // read of 10 bytes converts 2 units and carries 2 bytes; the next read lands behind those
        // 2.
        int got = source.Read(in.data + carry, chunk - carry);
        if (got <= 0) break;
        int available = carry + got;
        int units = available / unitBytes;
        for (int i = 0; i < units; ++i) {
            uint32_t v = read(in.data + i * unitBytes);
            if (outBytes == 2) PutLE16(out.data + i * 2, v);
            else PutLE32(out.data + i * 4, v);
        }
        written += target.Write(out.data, units * outBytes);
        carry = available - units * unitBytes;
        // When no whole unit arrived, source and destination are the same bytes, which memmove
        // allows and memcpy does not.
        if (carry > 0) std::memmove(in.data, in.data + units * unitBytes, size_t(carry));
    }
    return written;
}

int Utf8ToUTF16(IIOStream& source, IIOStream& target) {
    Nox::Array<unsigned char> in(kChunk16, 0);
    // A source byte yields at most one 16-bit unit, so twice the input size holds the result of a
    // full buffer.
    Nox::Array<unsigned char> out(kChunk16 * 2, 0);
    int pending = 0;
    int written = 0;
    for (;;) {
        int got = pending < kChunk16 ? source.Read(in.data + pending, kChunk16 - pending) : 0;
        if (got < 0) got = 0;
        int available = pending + got;
        if (available == 0) break;
        int consumed = 0, produced = 0;
        DecodeUTF8_UTF16(in.data, available, out.data, kChunk16 * 2, consumed, produced);
        written += target.Write(out.data, produced);
        pending = available - consumed;
        bool atZero = pending > 0 && in.data[consumed] == 0;  // a zero byte ends UTF-8 text
        // A read of 0 bytes does not end the loop by itself, because pending bytes still get
        // another decode. The loop ends once such a decode takes nothing; without that test,
        // leftover bytes would keep it running forever.
        if (atZero || (consumed == 0 && got == 0)) break;
        if (pending > 0) std::memmove(in.data, in.data + consumed, size_t(pending));
    }
    return written;
}

}  // namespace

int ReadStringW(IIOStream& stream, CString<wchar_t>& text, int n) {
    if (n < 1) return 0;
    unsigned char chunk[512];
    text.SetLength(n);
    wchar_t* dst = text.GetBuffer();
    int chars = 0;
    int total = 0;
    while (chars < n) {
        // At most 256 units fit the chunk, so n = 300 takes one read of 512 bytes and one of 88.
        int want = Min(n - chars, int(sizeof(chunk) / 2)) * 2;
        int got = stream.Read(chunk, want);
        if (got <= 0) break;
        total += got;
        // The bound i + 1 < got skips an odd last byte, though total has already counted it: 5
        // bytes give 2 characters and a result of 5.
        for (int i = 0; i + 1 < got; i += 2) dst[chars++] = wchar_t(LE16(chunk + i));
        if (got < want) break;
    }
    text.SetLength(chars);
    return total;
}

int ReadStringA(IIOStream& stream, CString<char>& text, int n) {
    if (n < 1) return 0;
    text.SetLength(n);
    int got = stream.Read(text.GetBuffer(), n);
    text.SetLength(got > 0 ? got : 0);
    return got > 0 ? got : 0;
}

int WriteStringW(IIOStream& stream, const CString<wchar_t>& text) {
    unsigned char chunk[512];
    const wchar_t* src = text.GetBuffer();
    int written = 0;
    for (int done = 0; done < text.GetLength();) {
        int units = Min(text.GetLength() - done, int(sizeof(chunk) / 2));
        for (int i = 0; i < units; ++i) PutLE16(chunk + i * 2, uint32_t(src[done + i]));
        written += stream.Write(chunk, units * 2);
        done += units;
    }
    return written;
}

int WriteStringA(IIOStream& stream, const CString<char>& text) {
    return text.GetLength() > 0 ? stream.Write(text.GetBuffer(), text.GetLength()) : 0;
}

void WriteBOM_UTF16(IIOStream& stream) {
    unsigned char mark[2];
    PutLE16(mark, GetBOM_UTF16());
    stream.Write(mark, 2);
}

void WriteBOM_UTF32(IIOStream& stream) {
    unsigned char mark[4];
    PutLE32(mark, GetBOM_UTF32());
    stream.Write(mark, 4);
}

int ConvertToUTF16(IIOStream& source, IIOStream& target) {
    int start = source.GetOffset();
    unsigned char head[3] = {};
    int got = source.Read(head, 3);
    // Back to the start, because these bytes may be text, and a 16-bit mark is converted along
    // with the text.
    source.Seek(start, IIOStream::STREAM_SEEK_BEGIN);
    if (got >= 2 && head[0] == 0xFF && head[1] == 0xFE) return Recode(source, target, kChunk16, 2, LE16, 2);
    // The mark needs no separate write here: FE FF is read as 0xFEFF and comes out as FF FE.
    if (got >= 2 && head[0] == 0xFE && head[1] == 0xFF) return Recode(source, target, kChunk16, 2, BE16, 2);
    if (got == 3 && head[0] == 0xEF && head[1] == 0xBB && head[2] == 0xBF)
        source.Seek(start + 3, IIOStream::STREAM_SEEK_BEGIN);
    WriteBOM_UTF16(target);
    // The 2 stands for the mark just written, as WriteBOM_UTF16 returns no count.
    return 2 + Utf8ToUTF16(source, target);
}

int ConvertToUTF32(IIOStream& source, IIOStream& target) {
    int start = source.GetOffset();
    unsigned char h[4] = {};
    int got = source.Read(h, 4);
    source.Seek(start, IIOStream::STREAM_SEEK_BEGIN);
    // The 32-bit marks must be tested first: FF FE 00 00 also begins with the 16-bit mark FF FE,
    // and would otherwise be split into the units 0xFEFF and 0.
    if (got == 4 && h[0] == 0xFF && h[1] == 0xFE && h[2] == 0 && h[3] == 0)
        return Recode(source, target, kChunk32, 4, LE32, 4);
    if (got == 4 && h[0] == 0 && h[1] == 0 && h[2] == 0xFE && h[3] == 0xFF)
        return Recode(source, target, kChunk32, 4, BE32, 4);
    if (got >= 2 && h[0] == 0xFF && h[1] == 0xFE) return Recode(source, target, kChunk32, 2, LE16, 4);
    if (got >= 2 && h[0] == 0xFE && h[1] == 0xFF) return Recode(source, target, kChunk32, 2, BE16, 4);
    WriteBOM_UTF32(target);
    // No UTF-8 decoding takes place here: the bytes C3 A9 become the two units 0xC3 and 0xA9.
    return 4 + Recode(source, target, kChunk32, 1, Byte, 4);
}

int ConvertToUTF(IIOStream& source, IIOStream& target) { return ConvertToUTF32(source, target); }
