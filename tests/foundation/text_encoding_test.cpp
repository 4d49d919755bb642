/*
 * Checks the converters between UTF-8, UTF-16, UTF-32, single bytes and wchar_t, and the search
 * for text lines. The raw converters take source and destination sizes in bytes and report bytes
 * consumed and produced; input left unconsumed, such as a cut sequence, is meant to be offered
 * again. Helpers wrap these calls in vectors. Well-formed text is compared with iconv, while
 * broken input and edge cases have hand-written results. Units are read in host order, so the
 * expectations hold on a little-endian machine with 32-bit wchar_t.
 */
#include "foundation/text_encoding.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace {

typedef std::vector<unsigned char> Bytes;

Bytes B(const char* s, int n = -1) {
    // strlen stops at the first zero, so data that contains one must pass its length, as in
    // B("ab\0cd", 5).
    if (n < 0) n = int(std::strlen(s));
    return Bytes(s, s + n);
}

struct Result {
    std::vector<uint32_t> units;
    // In source bytes, while units counts decoded characters: the euro sign is one unit and three
    // bytes.
    int consumed;
};

Result Utf8To32(const Bytes& src, int dstUnits = 64) {
    // The fill exposes a unit that is reported as produced but was not written: it would read
    // 0xDEADBEEF.
    std::vector<uint32_t> dst(size_t(dstUnits) + 1, 0xDEADBEEF);
    int consumed = -1, produced = -1;
    int r = DecodeUTF8_UTF32(src.data(), int(src.size()), reinterpret_cast<unsigned char*>(dst.data()),
                             dstUnits * 4, consumed, produced);
    // The return value repeats the produced count, and the count must be whole units before it is
    // divided by 4.
    EXPECT_EQ(r, produced);
    EXPECT_EQ(produced % 4, 0);
    dst.resize(size_t(produced / 4));
    return {dst, consumed};
}

// glibc's iconv as the independent reference.
Bytes Iconv(const char* to, const char* from, const Bytes& in) {
    iconv_t cd = iconv_open(to, from);
    EXPECT_NE(cd, (iconv_t)-1);
    // Ample for the conversions used here, which need at most four bytes for one code point.
    Bytes out(in.size() * 4 + 16);
    char* inp = const_cast<char*>(reinterpret_cast<const char*>(in.data()));
    size_t inLeft = in.size();
    char* outp = reinterpret_cast<char*>(out.data());
    size_t outLeft = out.size();
    // iconv moves the pointers and lowers both counts as it goes, so the output length is the
    // buffer size less what is left.
    size_t rc = iconv(cd, &inp, &inLeft, &outp, &outLeft);
    EXPECT_NE(rc, size_t(-1));
    iconv_close(cd);
    out.resize(out.size() - outLeft);
    return out;
}

Bytes Units32(const std::vector<uint32_t>& cps) {
    Bytes b(cps.size() * 4);
    // Copies in host byte order, which fits the name "UTF-32LE" only on a little-endian machine.
    std::memcpy(b.data(), cps.data(), b.size());
    return b;
}

// Code points spread over every UTF-8 length and the edges between them.
std::vector<uint32_t> SampleCodePoints() {
    std::vector<uint32_t> cps = {0x01, 0x41, 0x7F, 0x80, 0xE9, 0x7FF, 0x800, 0x20AC, 0xD7FF, 0xE000,
                                 0xFEFF, 0xFFFD, 0xFFFF, 0x10000, 0x1F600, 0x10FFFF};
    // An uneven stride through the whole range. Surrogates are left out because iconv refuses them
    // and they have no valid UTF-8 form.
    for (uint32_t c = 0x100; c < 0x10FFFF; c += 0x3C5B)
        if (c < 0xD800 || c > 0xDFFF) cps.push_back(c);
    return cps;
}

}  // namespace

TEST(Utf8Decode, Table) {
    struct Case {
        const char* name;
        Bytes src;
        std::vector<uint32_t> units;
        int consumed;
    };
    // This decoder is lenient. A sequence broken off by a plain byte yields the bits gathered so
    // far: E2 leaves 2, and E2 82 leaves 2 * 64 + 2 = 0x82; the byte that broke it is then decoded
    // by itself. A zero byte stops decoding and is not consumed, though the overlong C0 80 does
    // produce a 0 unit.
    const Case cases[] = {
        {"ascii", B("abc"), {'a', 'b', 'c'}, 3},
        {"two bytes", B("\xC3\xA9"), {0xE9}, 2},
        {"euro", B("\xE2\x82\xAC"), {0x20AC}, 3},
        {"four bytes", B("\xF0\x9F\x98\x80"), {0x1F600}, 4},
        {"stray continuation", B("A\x80" "B"), {'A', 0x80, 'B'}, 3},
        {"early end after lead", B("\xE2" "AB"), {0x02, 'A', 'B'}, 3},
        {"early end mid sequence", B("\xE2\x82" "AB"), {0x82, 'A', 'B'}, 4},
        {"nul ends", B("ab\0cd", 5), {'a', 'b'}, 2},
        {"nul first", B("\0a", 2), {}, 0},
        {"cut sequence waits", B("a\xE2\x82"), {'a'}, 1},
        {"cut four byte waits", B("\xF0\x9F\x98"), {}, 0},
        {"no overlong check", B("\xC0\x80"), {0}, 2},
        // runs of eight or more plain bytes take a faster path: the same rules hold
        {"nul inside a long run", B("abcdefghij\0klmnopqrst", 21), {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j'}, 10},
        {"long run then two bytes", B("abcdefghi\xC3\xA9xyz"),
         {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 0xE9, 'x', 'y', 'z'}, 14},
        {"two bytes inside a run", B("abc\xC3\xA9" "defghijk"),
         {'a', 'b', 'c', 0xE9, 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k'}, 13},
    };
    for (const Case& c : cases) {
        Result r = Utf8To32(c.src);
        EXPECT_EQ(r.units, c.units) << c.name;
        EXPECT_EQ(r.consumed, c.consumed) << c.name;
    }
}

TEST(Utf8Decode, StopsWhenDestinationIsFull) {
    // Room for two units takes 'a' and the euro sign, 1 + 3 source bytes; "bc" stays unconsumed.
    Result r = Utf8To32(B("a\xE2\x82\xAC" "bc"), 2);
    EXPECT_EQ(r.units, (std::vector<uint32_t>{'a', 0x20AC}));
    EXPECT_EQ(r.consumed, 4);
    // Ten units is not a multiple of eight, so the fast path must also stop exactly at the limit.
    Result run = Utf8To32(B("abcdefghijklmnop"), 10);
    EXPECT_EQ(run.units.size(), 10u);
    EXPECT_EQ(run.consumed, 10);
    EXPECT_EQ(run.units[9], uint32_t('j'));

    // less room than one unit, or an empty source: nothing at all
    unsigned char dst[8];
    // Starting from -1 proves that the counts are set even when nothing is converted.
    int consumed = -1, produced = -1;
    EXPECT_EQ(DecodeUTF8_UTF32((const unsigned char*)"abc", 3, dst, 3, consumed, produced), 0);
    EXPECT_EQ(consumed, 0);
    EXPECT_EQ(DecodeUTF8_UTF32((const unsigned char*)"abc", 0, dst, 8, consumed, produced), 0);
    EXPECT_EQ(consumed, 0);
}

TEST(Utf8Decode, SixteenBitFormKeepsLowBits) {
    Bytes src = B("\xF0\x9F\x98\x80" "\xE2\x82\xAC");
    uint16_t dst[4] = {};
    int consumed = 0, produced = 0;
    // 0x1F600 is cut to 0xF600 and not split into a surrogate pair, so two characters give two
    // units, 4 bytes, from 4 + 3 source bytes.
    DecodeUTF8_UTF16(src.data(), int(src.size()), reinterpret_cast<unsigned char*>(dst), 8, consumed, produced);
    EXPECT_EQ(produced, 4);
    EXPECT_EQ(consumed, 7);
    EXPECT_EQ(dst[0], 0xF600);
    EXPECT_EQ(dst[1], 0x20AC);

    // Sixteen plain bytes and one three-byte sequence: 17 units make 34 bytes from 19.
    Bytes run = B("0123456789abcdef\xE2\x82\xAC");
    uint16_t wide[20] = {};
    DecodeUTF8_UTF16(run.data(), int(run.size()), reinterpret_cast<unsigned char*>(wide), 40, consumed, produced);
    EXPECT_EQ(produced, 34);
    EXPECT_EQ(consumed, 19);
    for (int k = 0; k < 16; ++k) EXPECT_EQ(wide[k], run[size_t(k)]) << k;
    EXPECT_EQ(wide[16], 0x20AC);
}

TEST(Utf8Decode, ValidTextMatchesIconv) {
    std::vector<uint32_t> cps = SampleCodePoints();
    Bytes utf8 = Iconv("UTF-8", "UTF-32LE", Units32(cps));
    // The destination has exactly one unit per code point, so the last one must still fit when no
    // room is left over.
    Result r = Utf8To32(utf8, int(cps.size()));
    EXPECT_EQ(r.consumed, int(utf8.size()));
    EXPECT_EQ(r.units, cps);
}

TEST(Utf32Encode, MatchesIconvForUtf8AndUtf16) {
    std::vector<uint32_t> cps = SampleCodePoints();
    Bytes src = Units32(cps);
    const struct {
        UnicodeConverter convert;
        const char* iconvName;
    } targets[] = {{DecodeUTF32_UTF8, "UTF-8"}, {DecodeUTF32_UTF16, "UTF-16LE"}, {DecodeUTF32_UTF32, "UTF-32LE"}};
    for (const auto& t : targets) {
        // The names with LE make iconv write no byte order mark, which the converters do not write
        // either.
        Bytes expected = Iconv(t.iconvName, "UTF-32LE", src);
        // No target form needs more than four bytes for a code point, so this cannot fill up.
        Bytes dst(src.size() * 2);
        int consumed = 0, produced = 0;
        t.convert(src.data(), int(src.size()), dst.data(), int(dst.size()), consumed, produced);
        dst.resize(size_t(produced));
        EXPECT_EQ(consumed, int(src.size())) << t.iconvName;
        EXPECT_EQ(dst, expected) << t.iconvName;
    }
}

TEST(Utf32Encode, InvalidUnitsBecomeReplacementAndWholeUnitsOnly) {
    // a surrogate, a value past U+10FFFF and a negative (sign-extended byte) unit
    std::vector<uint32_t> cps = {0xD800, 0x110000, 0xFFFFFFE9, 'A'};
    Bytes src = Units32(cps);
    unsigned char dst[32];
    int consumed = 0, produced = 0;
    DecodeUTF32_UTF8(src.data(), int(src.size()), dst, sizeof(dst), consumed, produced);
    // Each bad unit becomes U+FFFD, the three bytes EF BF BD, and decoding goes on to the 'A'.
    EXPECT_EQ(Bytes(dst, dst + produced), B("\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD" "A"));

    // a unit that does not fit waits; a partial source unit is not read
    Bytes euro = Units32({0x20AC});
    // The euro sign needs three bytes and there are two: nothing is written and the unit stays
    // unconsumed.
    DecodeUTF32_UTF8(euro.data(), 4, dst, 2, consumed, produced);
    EXPECT_EQ(consumed, 0);
    EXPECT_EQ(produced, 0);
    DecodeUTF32_UTF8(euro.data(), 3, dst, 8, consumed, produced);
    EXPECT_EQ(consumed, 0);
    Bytes emoji = Units32({0x1F600});
    // 0x1F600 needs a surrogate pair of four bytes; with room for three, not even the first half
    // is written.
    DecodeUTF32_UTF16(emoji.data(), 4, dst, 3, consumed, produced);
    EXPECT_EQ(consumed, 0);
}

TEST(WideConverters, UnitsAndByteOrder) {
    const unsigned char le16[] = {0x41, 0x00, 0xAC, 0x20, 0x3D, 0xD8, 0x7F};  // odd tail byte
    const unsigned char be16[] = {0x00, 0x41, 0x20, 0xAC};
    const unsigned char le32[] = {0x41, 0, 0, 0, 0x00, 0xF6, 0x01, 0x00};
    const unsigned char be32[] = {0, 0, 0, 0x41, 0x00, 0x01, 0xF6, 0x00};
    int consumed = 0, produced = 0;

    uint32_t w[4] = {};
    // Seven source bytes hold three whole units, so 6 are consumed and 3 * 4 = 12 produced.
    DecodeUTF16LE_UTF32(le16, sizeof(le16), reinterpret_cast<unsigned char*>(w), 16, consumed, produced);
    EXPECT_EQ(consumed, 6);
    EXPECT_EQ(produced, 12);
    EXPECT_EQ(w[0], 0x41u);
    EXPECT_EQ(w[1], 0x20ACu);
    EXPECT_EQ(w[2], 0xD83Du);  // lone surrogate kept, not combined
    DecodeUTF16LE_UTF32(le16, sizeof(le16), reinterpret_cast<unsigned char*>(w), 7, consumed, produced);
    EXPECT_EQ(consumed, 2);  // room for one unit only

    uint16_t h[4] = {};
    DecodeUTF16LE_UTF16(le16, 4, reinterpret_cast<unsigned char*>(h), 8, consumed, produced);
    EXPECT_EQ(produced, 4);
    EXPECT_EQ(h[1], 0x20AC);
    DecodeUTF16BE_UTF16(be16, 4, reinterpret_cast<unsigned char*>(h), 8, consumed, produced);
    EXPECT_EQ(h[0], 0x41);
    EXPECT_EQ(h[1], 0x20AC);
    // Only the low 16 bits survive: 0x0001F600 becomes 0xF600.
    DecodeUTF32LE_UTF16(le32, 8, reinterpret_cast<unsigned char*>(h), 8, consumed, produced);
    EXPECT_EQ(consumed, 8);
    EXPECT_EQ(produced, 4);
    EXPECT_EQ(h[1], 0xF600);
    DecodeUTF32BE_UTF16(be32, 8, reinterpret_cast<unsigned char*>(h), 8, consumed, produced);
    EXPECT_EQ(h[0], 0x41);
    EXPECT_EQ(h[1], 0xF600);
}

TEST(WideConverters, UnsupportedFormsConvertNothing) {
    const unsigned char src[8] = {0x41, 0, 0, 0, 0x42, 0, 0, 0};
    unsigned char dst[16];
    // These have the same signature as the working converters, so they can be called in the same
    // way, but they must report zero for both counts.
    const UnicodeConverter none[] = {DecodeUTF16BE_UTF32, DecodeUTF32LE_UTF32, DecodeUTF32BE_UTF32,
                                     DecodeUTF16_UTF8,    DecodeUTF16_UTF16,   DecodeUTF16_UTF32};
    for (UnicodeConverter convert : none) {
        int consumed = -1, produced = -1;
        EXPECT_EQ(convert(src, 8, dst, 16, consumed, produced), 0);
        EXPECT_EQ(consumed, 0);
        EXPECT_EQ(produced, 0);
    }
}

TEST(UnicodeBuffers, ConvertToUnicodeByMark) {
    // Both getters return the code point value, not the bytes as stored in either order.
    EXPECT_EQ(GetBOM_UTF16(), 0xFEFFu);
    EXPECT_EQ(GetBOM_UTF32(), 0xFEFFu);
    struct Case {
        Bytes data;
        std::vector<uint16_t> text;  // terminator included
    };
    // FF FE means low byte first and FE FF high byte first; the mark itself is not copied. Without
    // a mark each byte becomes one unit of the same value.
    const Case cases[] = {
        {B("\xFF\xFE" "A\0B\0", 6), {'A', 'B', 0}},
        {B("\xFE\xFF\0A\0B", 6), {'A', 'B', 0}},
        {B("\xFF\xFE" "A\0B", 5), {'A', 0}},  // odd tail dropped
        {B("\xE9z"), {0xE9, 'z', 0}},
        {B("\xFF\xFE", 2), {0}},
    };
    for (const Case& c : cases) {
        // The size is in units with the terminator: six bytes are three units, and the place of
        // the mark is taken by the terminator.
        int size = GetRequiredUnicodeSize(c.data.data(), int(c.data.size()));
        ASSERT_EQ(size, int(c.text.size()));
        std::vector<uint16_t> dst(size_t(size), 0xAAAA);
        ConvertToUnicode(c.data.data(), int(c.data.size()), dst.data());
        EXPECT_EQ(dst, c.text);
    }
    uint16_t untouched = 0xAAAA;
    // A null source or a size of 0 writes nothing, not even a terminator.
    ConvertToUnicode(nullptr, 4, &untouched);
    ConvertToUnicode(reinterpret_cast<const unsigned char*>("x"), 0, &untouched);
    EXPECT_EQ(untouched, 0xAAAA);

    char ansi[4];
    // Three characters and a terminator fill the buffer exactly. Only low bytes are kept, so
    // 0x20AC becomes 0xAC.
    ConvertToAnsi(L"A\u20ACz", 3, ansi);
    EXPECT_EQ(std::string(ansi), std::string("A\xAC" "z"));
}

TEST(UnicodeBuffers, LinesEndWithCrOrCrLf) {
    // "ab\r\ncd\rLF\nx" : three lines; a lone LF stays inside its line
    const std::u16string text = u"ab\r\ncd\rLF\nx";
    const uint16_t* t = reinterpret_cast<const uint16_t*>(text.data());
    int units = int(text.size());
    int length = -1;
    EXPECT_EQ(GetUnicodeLine(t, units, 1, &length), t);
    EXPECT_EQ(length, 2);
    EXPECT_EQ(GetUnicodeLine(t, units, 2, &length), t + 4);
    EXPECT_EQ(length, 2);
    EXPECT_EQ(GetUnicodeLine(t, units, 3, &length), t + 7);
    EXPECT_EQ(length, 4);
    // The length is optional, so null is accepted.
    EXPECT_EQ(GetUnicodeLine(t, units, 3, nullptr), t + 7);
    EXPECT_EQ(GetUnicodeLine(t, units, 4, &length), nullptr);
    EXPECT_EQ(GetUnicodeLine(t, units, 0, &length), nullptr);
    EXPECT_EQ(GetUnicodeLineLength(t, units, 2), 2);
    // The length form answers -1 for a line that is not there, since 0 is a possible length.
    EXPECT_EQ(GetUnicodeLineLength(t, units, 9), -1);
    // a final line end opens no further line
    EXPECT_EQ(GetUnicodeLine(t, 7, 3, &length), nullptr);
}

namespace {

std::vector<uint32_t> StrictDecode(const Bytes& src, bool final, int* consumedOut = nullptr) {
    // No source byte yields more than one unit, so the destination cannot fill up. The extra unit
    // keeps the pointer valid for empty input.
    std::vector<uint32_t> dst(src.size() + 1);
    int consumed = -1, produced = -1;
    DecodeUTF8Strict_UTF32(src.data(), int(src.size()), reinterpret_cast<unsigned char*>(dst.data()),
                           int(dst.size() * 4), final, consumed, produced);
    dst.resize(size_t(produced / 4));
    if (consumedOut) *consumedOut = consumed;
    return dst;
}

}  // namespace

// Expected values from Python's bytes.decode("utf-8", "replace").
TEST(Utf8StrictDecode, ReplacesIllFormedSubsequencesLikePython) {
    const uint32_t R = 0xFFFD;
    struct Case {
        Bytes src;
        std::vector<uint32_t> units;
    };
    // One replacement covers the longest start of a sequence that could still have become valid:
    // E2 82 before 'A' gives one. ED A0 80 gives three, because A0 may not follow ED and each byte
    // then fails alone. Unlike in the lenient decoder, a zero byte is an ordinary character here.
    const Case cases[] = {
        {B("abc"), {'a', 'b', 'c'}},
        {B("\xC3\xA9"), {0xE9}},
        {B("\xE2\x82\xAC"), {0x20AC}},
        {B("\xF0\x9F\x98\x80"), {0x1F600}},
        {B("a\x80" "b"), {'a', R, 'b'}},
        {B("\xC0\x80"), {R, R}},
        {B("\xC1\xBF"), {R, R}},
        {B("\xE0\x80\x80"), {R, R, R}},
        {B("\xE0\xA0\x80"), {0x800}},
        {B("\xED\xA0\x80"), {R, R, R}},
        {B("\xED\x9F\xBF"), {0xD7FF}},
        {B("\xF0\x8F\xBF\xBF"), {R, R, R, R}},
        {B("\xF4\x90\x80\x80"), {R, R, R, R}},
        {B("\xF4\x8F\xBF\xBF"), {0x10FFFF}},
        {B("\xF5\x80"), {R, R}},
        {B("\xE2\x82" "A"), {R, 'A'}},
        {B("\xE2" "A"), {R, 'A'}},
        {B("\xF0\x9F\x98" "A"), {R, 'A'}},
        {B("a\0b", 3), {'a', 0, 'b'}},
        {B("\xFF\xFE"), {R, R}},
        {B("\xE2\x82"), {R}},
        {B("\xF0\x9F"), {R}},
    };
    for (const Case& c : cases) EXPECT_EQ(StrictDecode(c.src, true), c.units) << c.src.size();

    std::vector<uint32_t> cps = SampleCodePoints();
    EXPECT_EQ(StrictDecode(Iconv("UTF-8", "UTF-32LE", Units32(cps)), true), cps);
}

TEST(Utf8StrictDecode, CutSequenceWaitsUnlessFinal) {
    int consumed = 0;
    // The same four bytes are decoded twice: first the cut sequence is left for a later call,
    // then, with no more input to come, it turns into one replacement and all four are consumed.
    EXPECT_EQ(StrictDecode(B("a\xF0\x9F\x98"), false, &consumed), (std::vector<uint32_t>{'a'}));
    EXPECT_EQ(consumed, 1);
    EXPECT_EQ(StrictDecode(B("a\xF0\x9F\x98"), true, &consumed), (std::vector<uint32_t>{'a', 0xFFFD}));
    EXPECT_EQ(consumed, 4);
    // an ill-formed byte is replaced at once, final or not
    EXPECT_EQ(StrictDecode(B("\xF0\x9F" "A"), false, &consumed), (std::vector<uint32_t>{0xFFFD, 'A'}));
}

TEST(NarrowWide, LowBytesAndSignExtension) {
    // The target starts with longer text, so leftovers would show in the length or content.
    CString<char> narrow("stale text");
    ConvertWtoA(CString<wchar_t>(L"Abc\u20AC\u00E9"), narrow);
    EXPECT_EQ(narrow.GetLength(), 5);
    EXPECT_EQ(std::string(narrow.GetBuffer()), std::string("Abc\xAC\xE9"));

    CString<wchar_t> wide(L"stale text");
    ConvertAtoW(CString<char>("A\xE9"), wide);
    ASSERT_EQ(wide.GetLength(), 2);
    EXPECT_EQ(wide.GetBuffer()[0], L'A');
    EXPECT_EQ(uint32_t(wide.GetBuffer()[1]), 0xFFFFFFE9u);  // bytes are sign-extended

    ConvertWtoA(CString<wchar_t>(), narrow);
    EXPECT_EQ(narrow.GetLength(), 0);

    // a 0 character ends the copy; nothing of the old text shows after it
    CString<wchar_t> withZero(L"abcd");
    withZero[2] = 0;
    narrow = "stale text";
    // Two characters stand before the zero, so the result has length 2.
    ConvertWtoA(withZero, narrow);
    EXPECT_EQ(narrow.GetLength(), 2);
}

TEST(JavaText, Utf8RoundTripAndReplacement) {
    std::vector<uint32_t> cps = SampleCodePoints();
    CString<wchar_t> wide;
    wide.SetLength(int(cps.size()));
    // Written straight into the buffer, which SetLength has sized; each wchar_t holds one whole
    // code point.
    for (size_t i = 0; i < cps.size(); ++i) wide.GetBuffer()[i] = wchar_t(cps[i]);
    CString<char> utf8;
    ConvertWtoUTF8(wide, utf8);
    Bytes expected = Iconv("UTF-8", "UTF-32LE", Units32(cps));
    ASSERT_EQ(utf8.GetLength(), int(expected.size()));
    EXPECT_EQ(Bytes(utf8.GetBuffer(), utf8.GetBuffer() + utf8.GetLength()), expected);

    CString<wchar_t> back(L"stale");
    ConvertUTF8toW(utf8.GetBuffer(), back);
    // The lengths must agree before wmemcmp, which reads that many units from both buffers.
    ASSERT_EQ(back.GetLength(), wide.GetLength());
    EXPECT_EQ(std::wmemcmp(back.GetBuffer(), wide.GetBuffer(), size_t(wide.GetLength())), 0);

    // sign-extended bytes from ConvertAtoW are no characters
    CString<wchar_t> bad;
    ConvertAtoW(CString<char>("\xE9!"), bad);
    // 0xE9 was widened to 0xFFFFFFE9, which lies past U+10FFFF, so it is encoded as U+FFFD.
    ConvertWtoUTF8(bad, utf8);
    EXPECT_STREQ(utf8.GetBuffer(), "\xEF\xBF\xBD!");
    // The string is taken as complete, so the cut sequence at its end is replaced and not held
    // back.
    ConvertUTF8toW("a\xE2\x82", back);
    EXPECT_EQ(std::wstring(back.GetBuffer()), L"a\uFFFD");
    // Null counts as empty text and clears the old content.
    ConvertUTF8toW(nullptr, back);
    EXPECT_EQ(back.GetLength(), 0);
}
