/*
 * Feeds byte sequences through UnicodeEncoder and the text stream functions by way of in-memory
 * ChunkStream objects, and compares the results with literal bytes and wide strings. Decoding
 * starts with BeginDecode, which takes the stream and a buffer size; Decode calls then append to
 * one string until they return 0. Encoding starts with BeginEncode, and the bytes of the output
 * stream are compared whole, mark included. Small buffers and short reads recur throughout,
 * because characters cut at a boundary are the hard part. The expected wide strings count U+1F600
 * as one character, so they assume a 32-bit wchar_t.
 */
#include "foundation/io_stream.h"
#include "foundation/text_stream.h"
#include "foundation/unicode_encoder.h"
#include "tests/support/chunk_stream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

typedef std::vector<unsigned char> Bytes;

// Without n the length comes from strlen, which stops at the first zero byte. Literals with zeros
// inside must therefore pass their length: "a\0b" needs 3, or only "a" would be taken.
Bytes B(const char* s, int n = -1) {
    if (n < 0) n = int(std::strlen(s));
    return Bytes(s, s + n);
}

// The length comes from the string rather than from a terminator, so a stray zero character would
// make a comparison fail instead of hiding what follows it.
std::wstring W(const CString<wchar_t>& s) { return std::wstring(s.GetBuffer(), size_t(s.GetLength())); }

// maxRead limits how much the stream hands over per read, while bufferSize is the decoder's own
// room. The limit of 1 << 20 characters is far above the texts used here, so one Decode call
// reaches the end.
std::wstring DecodeAll(const Bytes& bytes, int bufferSize = 64, int maxRead = 1 << 30, int* encoding = nullptr) {
    ChunkStream stream(bytes, maxRead);
    UnicodeEncoder encoder;
    encoder.BeginDecode(stream, bufferSize);
    CString<wchar_t> text;
    encoder.Decode(text, 1 << 20);
    if (encoding) *encoding = encoder.GetEncoding();
    return W(text);
}

}  // namespace

TEST(UnicodeEncoderDecode, ByteOrderMarks) {
    struct Case {
        const char* name;
        Bytes bytes;
        std::wstring text;
        int encoding;
    };
    // Literals are split after a hex escape because the escape takes in every hex digit that
    // follows: "\xBFabc" would be one oversized escape. The UTF-32 little-endian mark starts with
    // the same FF FE as the UTF-16 one, so it has to be told apart by the two zero bytes after it.
    const Case cases[] = {
        {"utf-8 mark", B("\xEF\xBB\xBF" "abc"), L"abc", UnicodeEncoder::ENCODING_UTF8},
        {"no mark", B("abc"), L"abc", UnicodeEncoder::ENCODING_UTF8},
        {"utf-16le", B("\xFF\xFE" "a\0b\0c\0", 8), L"abc", UnicodeEncoder::ENCODING_UTF16},
        {"utf-16le euro", B("\xFF\xFE\xAC\x20", 4), L"\u20AC", UnicodeEncoder::ENCODING_UTF16},
        // these marks are detected but their text decodes to nothing
        {"utf-16be", B("\xFE\xFF\0a\0b\0c", 8), L"", UnicodeEncoder::ENCODING_UTF16},
        {"utf-32le", B("\xFF\xFE\0\0a\0\0\0", 8), L"", UnicodeEncoder::ENCODING_UTF32},
        {"utf-32be", B("\0\0\xFE\xFF\0\0\0a", 8), L"", UnicodeEncoder::ENCODING_UTF32},
        // a two-byte source is checked only against the marks it can hold
        {"short", B("ab"), L"ab", UnicodeEncoder::ENCODING_UTF8},
        {"lone utf-16 mark", B("\xFF\xFE"), L"", UnicodeEncoder::ENCODING_UTF16},
    };
    for (const Case& c : cases) {
        int encoding = -1;
        EXPECT_EQ(DecodeAll(c.bytes, 64, 1 << 30, &encoding), c.text) << c.name;
        EXPECT_EQ(encoding, c.encoding) << c.name;
    }
}

TEST(UnicodeEncoderDecode, EmptySourceAndNothingDecodable) {
    ChunkStream empty;
    UnicodeEncoder encoder;
    encoder.BeginDecode(empty, 64);
    CString<wchar_t> text;
    EXPECT_EQ(encoder.Decode(text, 10), 0);

    ChunkStream be(B("\xFE\xFF\0a", 4));
    // A second BeginDecode on the same encoder starts over with the new stream.
    encoder.BeginDecode(be, 64);
    EXPECT_EQ(encoder.Decode(text, 10), 0);
    EXPECT_EQ(encoder.Decode(text, 0), 0);
    EXPECT_EQ(text.GetLength(), 0);
}

TEST(UnicodeEncoderDecode, StartsAtTheStreamOffset) {
    ChunkStream stream(B("xx\xEF\xBB\xBF" "ok"));
    // The mark is looked for at the current position, not at the start of the stream. The two
    // characters returned are "ok"; the mark itself is not counted.
    stream.Seek(2, IIOStream::STREAM_SEEK_BEGIN);
    UnicodeEncoder encoder;
    encoder.BeginDecode(stream, 64);
    CString<wchar_t> text;
    EXPECT_EQ(encoder.Decode(text, 10), 2);
    EXPECT_EQ(W(text), L"ok");
}

TEST(UnicodeEncoderDecode, SequencesCutAcrossReads) {
    // every read split point, with a buffer of 4 bytes: sequences straddle reads
    Bytes text = B("a\xE2\x82\xAC" "b\xF0\x9F\x98\x80" "c\xC3\xA9");
    // Six characters in twelve bytes, with lengths 1, 3, 1, 4, 1 and 2, so one-byte reads cut each
    // multi-byte form at every place it can be cut.
    const std::wstring expected = L"a\u20ACb\U0001F600c\u00E9";
    for (int maxRead = 1; maxRead <= 5; ++maxRead) {
        // Four bytes hold the longest UTF-8 sequence exactly; a buffer of 3 decodes nothing, as a
        // later test shows.
        for (int bufferSize : {4, 5, 7, 64}) {
            EXPECT_EQ(DecodeAll(text, bufferSize, maxRead), expected) << maxRead << " " << bufferSize;
        }
    }
    // UTF-16 units split between reads
    Bytes utf16 = B("\xFF\xFE" "a\0\xAC\x20" "c\0", 8);
    // With one byte per read the mark arrives in two pieces as well, so detection has to gather
    // enough bytes before it decides.
    EXPECT_EQ(DecodeAll(utf16, 4, 1), L"a\u20ACc");
}

TEST(UnicodeEncoderDecode, MaxCharsAndContinuation) {
    std::string source;
    for (int i = 0; i < 30; ++i) source += char('a' + i % 26), source += "\xC3\xA9";
    ChunkStream stream(B(source.c_str()), 7);
    UnicodeEncoder encoder;
    encoder.BeginDecode(stream, 16);
    CString<wchar_t> text;
    EXPECT_EQ(encoder.Decode(text, 10), 10);
    EXPECT_EQ(W(text), L"a\u00E9b\u00E9c\u00E9d\u00E9e\u00E9");
    EXPECT_EQ(encoder.Decode(text, 4), 4);  // appends after the first ten
    EXPECT_EQ(W(text), L"a\u00E9b\u00E9c\u00E9d\u00E9e\u00E9f\u00E9g\u00E9");
    // 10 and 4 characters are already taken, so 60 - 14 = 46 remain, and the call after that finds
    // the end.
    EXPECT_EQ(encoder.Decode(text, 1000), 46);
    EXPECT_EQ(encoder.Decode(text, 1000), 0);
}

TEST(UnicodeEncoderDecode, ZeroByteEndsTextAndUndecodableTailIsDropped) {
    EXPECT_EQ(DecodeAll(B("ab\0cd", 5)), L"ab");
    // One byte per read puts the zero in a read of its own; the "cd" that comes later must not
    // restart the text.
    EXPECT_EQ(DecodeAll(B("ab\0cd", 5), 4, 1), L"ab");
    // a sequence cut by the end of the stream never completes
    EXPECT_EQ(DecodeAll(B("ab\xE2\x82")), L"ab");
    // a buffer below one character of room decodes nothing
    EXPECT_EQ(DecodeAll(B("abc"), 3), L"");
}

TEST(UnicodeEncoderEncode, WritesMarkAndEncodedText) {
    // Encode returns 4 for this text in each encoding: it counts characters, not bytes or units.
    CString<wchar_t> text(L"A\u00E9\u20AC\U0001F600");
    struct Case {
        UnicodeEncoder::Encoding encoding;
        Bytes bytes;
    };
    // U+1F600 needs a surrogate pair in UTF-16: 0x1F600 - 0x10000 = 0xF600, whose upper ten bits
    // give D83D and lower ten DE00, stored as 3D D8 00 DE. The total is 2 + 2 + 2 + 2 + 4 = 12
    // bytes.
    const Case cases[] = {
        {UnicodeEncoder::ENCODING_UTF8, B("\xEF\xBB\xBF" "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80")},
        {UnicodeEncoder::ENCODING_UTF16, B("\xFF\xFE" "A\0\xE9\0\xAC\x20\x3D\xD8\x00\xDE", 12)},
        {UnicodeEncoder::ENCODING_UTF32, B("\xFF\xFE\0\0" "A\0\0\0\xE9\0\0\0\xAC\x20\0\0\x00\xF6\x01\x00", 20)},
    };
    for (const Case& c : cases) {
        // Half of 8 is four bytes, just enough for one UTF-32 unit. The longer outputs have to
        // leave in several pieces, and these must join to the same bytes that a buffer of 64
        // gives.
        for (int bufferSize : {8, 9, 64}) {
            ChunkStream out;
            UnicodeEncoder encoder;
            encoder.BeginEncode(out, c.encoding, bufferSize);
            EXPECT_EQ(encoder.GetEncoding(), c.encoding);
            EXPECT_EQ(encoder.Encode(text), 4);
            EXPECT_EQ(out.bytes, c.bytes) << c.encoding << " " << bufferSize;
        }
    }
    // UTF-8 and UTF-16 output reads back through the decoder
    for (UnicodeEncoder::Encoding e : {UnicodeEncoder::ENCODING_UTF8, UnicodeEncoder::ENCODING_UTF16}) {
        // The mark that Encode writes is what tells DecodeAll the encoding. UTF-32 cannot take
        // part, since its text decodes to nothing.
        ChunkStream out;
        UnicodeEncoder encoder;
        encoder.BeginEncode(out, e, 64);
        encoder.Encode(CString<wchar_t>(L"round \u20AC trip"));
        EXPECT_EQ(DecodeAll(out.bytes), L"round \u20AC trip");
    }
    // a buffer whose half holds no unit writes nothing
    ChunkStream out;
    UnicodeEncoder tiny;
    tiny.BeginEncode(out, UnicodeEncoder::ENCODING_UTF8, 4);
    EXPECT_EQ(tiny.Encode(text), 0);
}

TEST(TextStream, StringsMarksAndWholeStreamConversion) {
    ChunkStream stream;
    CString<wchar_t> wide(L"A\u00E9\u20AC\uFFFF");
    // The result is in bytes: four characters at two bytes each.
    EXPECT_EQ(WriteStringW(stream, wide), 8);
    EXPECT_EQ(WriteStringA(stream, CString<char>("xyz")), 3);
    WriteBOM_UTF16(stream);
    WriteBOM_UTF32(stream);
    EXPECT_EQ(stream.bytes, B("A\0\xE9\0\xAC\x20\xFF\xFF" "xyz" "\xFF\xFE" "\xFF\xFE\0\0", 17));

    stream.Seek(0, IIOStream::STREAM_SEEK_BEGIN);
    CString<wchar_t> back(L"previous");
    // The count passed in is in characters, but the result is in bytes. The old contents are
    // replaced, not appended to.
    EXPECT_EQ(ReadStringW(stream, back, 4), 8);
    EXPECT_EQ(W(back), L"A\u00E9\u20AC\uFFFF");
    // A count of zero leaves both the string and the stream position alone; the "xyz" read next
    // depends on that.
    EXPECT_EQ(ReadStringW(stream, back, 0), 0);
    EXPECT_EQ(W(back), L"A\u00E9\u20AC\uFFFF");
    CString<char> narrow;
    EXPECT_EQ(ReadStringA(stream, narrow, 3), 3);
    EXPECT_STREQ(narrow.GetBuffer(), "xyz");
    // The offset counts back from the end, so two of the 17 bytes are left to read.
    stream.Seek(2, IIOStream::STREAM_SEEK_END);
    EXPECT_EQ(ReadStringA(stream, narrow, 10), 2);  // short read keeps what came
    EXPECT_EQ(narrow.GetLength(), 2);

    struct Case {
        Bytes in;
        Bytes utf16;
        Bytes utf32;
    };
    // The two targets treat input differently. UTF-16 output decodes UTF-8 and stops at a zero
    // byte, while UTF-32 output widens unmarked bytes one by one, so E2 82 AC becomes three units
    // and a zero is kept. An odd byte after the last UTF-16 unit is dropped.
    const Case cases[] = {
        {B("A\xE2\x82\xAC"), B("\xFF\xFE" "A\0\xAC\x20", 6),
         B("\xFF\xFE\0\0" "A\0\0\0\xE2\0\0\0\x82\0\0\0\xAC\0\0\0", 20)},
        {B("\xEF\xBB\xBF" "A"), B("\xFF\xFE" "A\0", 4), B("\xFF\xFE\0\0\xEF\0\0\0\xBB\0\0\0\xBF\0\0\0" "A\0\0\0", 20)},
        {B("\xFF\xFE" "A\0x", 5), B("\xFF\xFE" "A\0", 4), B("\xFF\xFE\0\0" "A\0\0\0", 8)},
        {B("\xFE\xFF\0A", 4), B("\xFF\xFE" "A\0", 4), B("\xFF\xFE\0\0" "A\0\0\0", 8)},
        {B("\xFF\xFE\0\0" "A\0\0\0", 8), B("\xFF\xFE\0\0" "A\0\0\0", 8), B("\xFF\xFE\0\0" "A\0\0\0", 8)},
        {B("\0\0\xFE\xFF\0\0\0A", 8), B("\xFF\xFE", 2), B("\xFF\xFE\0\0" "A\0\0\0", 8)},
        {B("a\0b", 3), B("\xFF\xFE" "a\0", 4), B("\xFF\xFE\0\0" "a\0\0\0\0\0\0\0b\0\0\0", 16)},
    };
    for (const Case& c : cases) {
        // A conversion uses up its input, so each one gets a stream of its own.
        ChunkStream in16(c.in), out16, in32(c.in), out32, inU(c.in), outU;
        EXPECT_EQ(ConvertToUTF16(in16, out16), int(c.utf16.size()));
        EXPECT_EQ(out16.bytes, c.utf16);
        EXPECT_EQ(ConvertToUTF32(in32, out32), int(c.utf32.size()));
        EXPECT_EQ(out32.bytes, c.utf32);
        // ConvertToUTF is held to the UTF-32 bytes, which fits a four-byte wchar_t.
        ConvertToUTF(inU, outU);
        EXPECT_EQ(outU.bytes, c.utf32);
    }
}
