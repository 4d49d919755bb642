/*
 * Takes a font descriptor through a full round trip: it is built in memory, written to a stream,
 * loaded into a font, and the metrics, glyphs and kerning that come out are compared with what
 * went in. SmallFont gives the starting descriptor, and many tests change a few of its fields
 * before Store writes it and rewinds the stream for Load. Several tests work on raw offsets, so
 * they depend on a 60-byte header, 56-byte glyph records, a 4-byte kerning count and 8-byte pairs.
 * The textures are fakes with just a size, so no GL context is needed.
 */
#include "graphics/font.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "fake_texture.h"
#include "foundation/file_io.h"
#include "foundation/hex.h"
#include "foundation/memory_stream.h"
#include "graphics/font_descriptor.h"
#include "tests/support/temp_dir.h"

namespace {

// The descriptor of a small font: "A", "V", the space and a glyph for code 0
// (which loading replaces), two kept kerning pairs and one below epsilon.
FontDescriptorWriter SmallFont() {
    // The header values all differ from each other, so a field read from the wrong place shows up
    // as a wrong number. Glyphs and pairs keep the order in which they are added, and later tests
    // index them by it: glyphs[0] is 'A', glyphs[1] is 'V', glyphs[2] is the space, and kerning[1]
    // is the pair V, A.
    FontDescriptorWriter w;
    w.header.size1 = 25;
    w.header.size2 = 31;
    w.header.ascent = 20.0f;
    w.header.descent = -6.0f;
    w.header.lineSpacing = 30.0f;
    w.header.trackingH = 1.0f;
    w.header.trackingV = 2.0f;
    w.header.originX = 3.0f;
    w.header.originY = 4.0f;
    w.header.underlineOffset = 5.0f;
    w.header.underlineThickness = 1.5f;
    w.header.justifyRatio = 0.5f;
    FontDescriptorGlyph& a = w.AddGlyph('A');
    a.extra = 77;
    a.u0 = 0.5f;
    a.v0 = 0.25f;
    a.u1 = 0.75f;
    a.v1 = 0.5f;
    a.width = 12;
    a.height = 18;
    a.xOffset = 1.0f;
    a.yOffset = -17.0f;
    a.reserved = 8.0f;
    a.bottomOffset = 2.0f;
    a.xAdvance = 13.0f;
    a.yAdvance = 0.5f;
    w.AddGlyph('V').xAdvance = 11.0f;
    w.AddGlyph(' ').xAdvance = 6.0f;
    // Code 0 gets a real width and advance of 9, so a loader that kept this record instead of
    // putting the empty glyph there would be noticed.
    FontDescriptorGlyph& zero = w.AddGlyph(0);
    zero.width = 9;
    zero.xAdvance = 9.0f;
    w.AddKerning('A', 'V', -0.5f);
    w.AddKerning('V', 'A', 1e-8f);
    w.AddKerning('A', ' ', 2.0f);
    return w;
}

// A growable in-memory file that is both written and read. The two share one position, so after
// writing it stands at the end and Rewind is needed before a load.
struct Bytes {
    MemoryStream stream;
    Bytes() : stream(FileName("kfd"), 0, 0, IIOStream::STREAM_READWRITE) {}
    void Rewind() { stream.Seek(0, IIOStream::STREAM_SEEK_BEGIN); }
};

// Returns void because ASSERT_TRUE needs that. A failed write ends just this helper and marks the
// test as failed; the caller's next statement still runs.
void Store(const FontDescriptorWriter& w, Bytes& b) {
    ASSERT_TRUE(w.Write(b.stream));
    b.Rewind();
}

TEST(FontDescriptorTest, LayoutMatchesTheByteTable) {
    FontDescriptorWriter w = SmallFont();
    Bytes b;
    Store(w, b);
    // 60 bytes of header, 4 glyph records of 56, the kerning count and 3 pairs of 8 make 312
    // bytes. The pair with amount 1e-8 is written too; it is the loader that drops it.
    ASSERT_EQ(b.stream.GetSize(), 60 + 4 * 56 + 4 + 3 * 8);
    const unsigned char* d = b.stream.GetData();
    // Puts the number together from single bytes, lowest first, so the check holds the file to
    // little-endian order whatever the host uses. The top byte is cast before its shift because
    // shifting a plain int by 24 could reach the sign bit.
    auto u32 = [d](int at) { return uint32_t(d[at] | d[at + 1] << 8 | d[at + 2] << 16 | uint32_t(d[at + 3]) << 24); };
    // Copies the bits with memcpy, since reading an integer through a float pointer would break
    // the aliasing rules.
    auto f32 = [&u32](int at) {
        uint32_t v = u32(at);
        float f;
        std::memcpy(&f, &v, 4);
        return f;
    };
    EXPECT_EQ(u32(4), 25u);
    EXPECT_EQ(u32(8), 31u);
    EXPECT_EQ(u32(12), 4u);
    EXPECT_EQ(f32(20), 20.0f);
    EXPECT_EQ(f32(24), -6.0f);
    EXPECT_EQ(f32(56), 0.5f);
    // First glyph record at 60.
    EXPECT_EQ(d[60], 'A');
    // The code is stored low byte first, so 'A' is followed by a zero byte. The next field checked
    // starts 4 bytes into the record.
    EXPECT_EQ(d[61], 0);
    EXPECT_EQ(u32(64), 77u);
    EXPECT_EQ(f32(68), 0.5f);
    EXPECT_EQ(u32(84), 12u);  // width as an integer
    EXPECT_EQ(u32(88), 18u);
    EXPECT_EQ(f32(108), 13.0f);  // x advance at record offset 48
    EXPECT_EQ(f32(112), 0.5f);
    // Kerning after the four records.
    int k = 60 + 4 * 56;
    EXPECT_EQ(u32(k), 3u);
    // The pair is one 32-bit key with the left character in the high half and the right one in the
    // low half. Swapping the halves would kern V, A in place of A, V.
    EXPECT_EQ(u32(k + 4), (uint32_t('A') << 16) | 'V');
    EXPECT_EQ(f32(k + 8), -0.5f);
}

TEST(FontDescriptorTest, WriteFileHoldsTheSameBytes) {
    FontDescriptorWriter w = SmallFont();
    Bytes b;
    Store(w, b);
    test::TempDir dir;
    ASSERT_TRUE(w.WriteFile(dir.File("f.kfd").c_str()));
    std::string file = dir.Read("f.kfd");
    ASSERT_EQ(int(file.size()), b.stream.GetSize());
    EXPECT_EQ(std::memcmp(file.data(), b.stream.GetData(), file.size()), 0);
    // WriteFile does not make missing folders; it reports failure when the path cannot be opened.
    EXPECT_FALSE(w.WriteFile(dir.File("no/such/folder/f.kfd").c_str()));
}

TEST(BitMapFontTest, NewFontHasEmptyTablesAndDefaultMetrics) {
    FakeTexture tex(256, 256);
    BitMapFont font(ResourceParams(), &tex);
    EXPECT_EQ(font.GetMetrics().reserved, -1);
    EXPECT_EQ(font.GetMetrics().justifyRatio, 0.75f);
    EXPECT_EQ(font.GetMetrics().size1, 0);
    // Looking up a character in an empty table still gives a glyph to read, one with a null
    // texture, so callers get a reference in every case and tell a real glyph by IsValidGlyph.
    EXPECT_EQ(font.GetGlyph(L'A').texture, nullptr);
    EXPECT_FALSE(font.IsValidGlyph(L'A'));
}

TEST(BitMapFontTest, LoadsMetricsGlyphsAndKerning) {
    FakeTexture tex(256, 256);
    BitMapFont font(ResourceParams(), &tex);
    Bytes b;
    Store(SmallFont(), b);
    ASSERT_TRUE(font.Load(b.stream));

    const FontMetrics& m = font.GetMetrics();
    EXPECT_EQ(m.size1, 25);
    EXPECT_EQ(m.size2, 31);
    // Loading leaves this field at the -1 of a new font, while the fields around it take the
    // header's values.
    EXPECT_EQ(m.reserved, -1);
    EXPECT_EQ(m.ascent, 20.0f);
    EXPECT_EQ(m.descent, -6.0f);
    EXPECT_EQ(m.lineSpacing, 30.0f);
    EXPECT_EQ(m.trackingH, 1.0f);
    EXPECT_EQ(m.trackingV, 2.0f);
    EXPECT_EQ(m.originX, 3.0f);
    EXPECT_EQ(m.originY, 4.0f);
    EXPECT_EQ(m.underlineOffset, 5.0f);
    EXPECT_EQ(m.underlineThickness, 1.5f);
    EXPECT_EQ(m.justifyRatio, 0.5f);

    const _Glyph& a = font.GetGlyph(L'A');
    EXPECT_EQ(a.texture, &tex);
    EXPECT_EQ(a.code, 'A');
    EXPECT_EQ(a.u0, 0.5f);
    EXPECT_EQ(a.v1, 0.5f);
    // Width and height are integers in the file and floats in the loaded glyph, so 12 becomes
    // 12.0.
    EXPECT_EQ(a.width, 12.0f);
    EXPECT_EQ(a.height, 18.0f);
    EXPECT_EQ(a.yOffset, -17.0f);
    EXPECT_EQ(a.bottomOffset, 2.0f);
    EXPECT_EQ(a.xAdvance, 13.0f);
    EXPECT_EQ(a.yAdvance, 0.5f);
    EXPECT_EQ(a.loaded, 1);
    EXPECT_EQ(a.extra, 77);
    EXPECT_TRUE(font.IsValidGlyph(L' '));
    EXPECT_EQ(font.GetGlyph(L' ').xAdvance, 6.0f);
    // The table is indexed by character code, so its length is the highest code plus one: 'V' is
    // 86, which gives 87 entries for four glyphs. The codes between them have entries without a
    // texture.
    EXPECT_EQ(font.GetGlyphCount(), 'V' + 1);

    // Codes without a glyph, past the table, and the high bits ignored.
    EXPECT_EQ(font.GetGlyph(L'B').texture, nullptr);
    EXPECT_EQ(font.GetGlyph(wchar_t(0x4E00)).xAdvance, 0.0f);
    // Only the low 16 bits select the glyph: 0x10041 becomes 0x41, which is 'A'. In the same way
    // -1 becomes 0xFFFF, which lies past the 87 entries and is therefore not valid.
    EXPECT_EQ(font.GetGlyph(wchar_t(0x10041)).code, 'A');
    EXPECT_FALSE(font.IsValidGlyph(wchar_t(-1)));

    // Code 0 is replaced by the empty glyph.
    const _Glyph& zero = font.GetGlyph(0);
    // The entry for code 0 counts as valid and loaded although it has no texture and no size, so
    // validity alone does not mean there is something to draw.
    EXPECT_TRUE(font.IsValidGlyph(0));
    EXPECT_EQ(zero.texture, nullptr);
    EXPECT_EQ(zero.width, 0.0f);
    EXPECT_EQ(zero.xAdvance, 0.0f);
    EXPECT_EQ(zero.loaded, 1);

    EXPECT_EQ(font.GetKerning(L'A', L'V'), -0.5f);
    EXPECT_EQ(font.GetKerning(L'V', L'A'), 0.0f);  // 1e-8 was dropped
    EXPECT_EQ(font.GetKerning(L'A', L' '), 2.0f);
    EXPECT_EQ(font.GetKerning(L'V', L'V'), 0.0f);
}

// The stored code is a signed 16-bit value: 0xFF01 reads back as -255. The table index must use
// the unsigned value 65281 instead, or the lookup would go to a negative index.
TEST(BitMapFontTest, CodeIsSignExtendedButIndexedUnsigned) {
    FakeTexture tex(64, 64);
    FontDescriptorWriter w = SmallFont();
    w.AddGlyph(0xFF01).xAdvance = 4.0f;  // a full-width "!"
    Bytes b;
    Store(w, b);
    BitMapFont font(ResourceParams(), &tex);
    ASSERT_TRUE(font.Load(b.stream));
    EXPECT_EQ(font.GetGlyph(wchar_t(0xFF01)).code, int(int16_t(0xFF01)));
    EXPECT_EQ(font.GetGlyph(wchar_t(0xFF01)).xAdvance, 4.0f);
}

// Records are applied in file order, so a second 'A' with advance 99 replaces the first with 13,
// and the kerning of A, V ends at -3 rather than -0.5.
TEST(BitMapFontTest, RepeatedCodeAndRepeatedKerningKeepTheLater) {
    FakeTexture tex(64, 64);
    FontDescriptorWriter w = SmallFont();
    w.AddGlyph('A').xAdvance = 99.0f;
    w.AddKerning('A', 'V', -3.0f);
    Bytes b;
    Store(w, b);
    BitMapFont font(ResourceParams(), &tex);
    ASSERT_TRUE(font.Load(b.stream));
    EXPECT_EQ(font.GetGlyph(L'A').xAdvance, 99.0f);
    EXPECT_EQ(font.GetKerning(L'A', L'V'), -3.0f);
}

// Both sizes must be positive and a texture must be given. When Load refuses, the font looks like
// a new one: no glyph table, no kerning, and the default justify ratio 0.75 rather than the 0.5 in
// the file.
TEST(BitMapFontTest, InvalidHeaderOrNoTextureLeavesTheFontEmpty) {
    struct Case {
        const char* what;
        int size1, size2;
        bool texture;
    } cases[] = {
        {"first size 0", 0, 31, true},
        {"second size negative", 25, -1, true},
        {"no glyph texture", 25, 31, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FontDescriptorWriter w = SmallFont();
        w.header.size1 = c.size1;
        w.header.size2 = c.size2;
        Bytes b;
        Store(w, b);
        FakeTexture tex(64, 64);
        BitMapFont font(ResourceParams(), c.texture ? &tex : nullptr);
        EXPECT_FALSE(font.Load(b.stream));
        EXPECT_EQ(font.GetGlyphCount(), 0);
        EXPECT_EQ(font.GetGlyph(L'A').xAdvance, 0.0f);
        EXPECT_EQ(font.GetKerning(L'A', L'V'), 0.0f);
        EXPECT_EQ(font.GetMetrics().justifyRatio, 0.75f);
    }
}

TEST(BitMapFontTest, CutFilesLoadWhatIsWhole) {
    FontDescriptorWriter w = SmallFont();
    Bytes full;
    Store(w, full);
    // The kerning block starts at 60 + 224 = 284. A cut at 286 splits the kerning count, one at
    // 274 splits the record of code 0 and leaves V whole, and one at 136 ends 20 bytes into V's
    // record.
    int kerningAt = 60 + 4 * 56;
    struct Case {
        const char* what;
        int size;
        bool hasV;
    } cases[] = {
        {"kerning count cut", kerningAt + 2, true},
        {"no kerning at all", kerningAt, true},
        {"last glyph record cut", kerningAt - 10, true},
        {"glyph V cut", 60 + 56 + 20, false},
        {"header only", 60, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryStream cut(FileName("cut"), 0, 0, IIOStream::STREAM_READ);
        // Each case shows the loader just the first c.size bytes of the same full file. A short
        // file is not an error: Load returns true and keeps the records read completely, and code
        // 0 gets its empty glyph even if its record is missing.
        cut.UseExternal(full.stream.GetData(), c.size);
        FakeTexture tex(64, 64);
        BitMapFont font(ResourceParams(), &tex);
        EXPECT_TRUE(font.Load(cut));
        EXPECT_EQ(font.GetKerning(L'A', L'V'), 0.0f);
        EXPECT_EQ(font.IsValidGlyph(L'V'), c.hasV);
        EXPECT_TRUE(font.IsValidGlyph(0));
        EXPECT_EQ(font.GetGlyph(0).texture, nullptr);
    }
}

TEST(BitMapFontTest, HugeCountsInABadFileDoNotRunAway) {
    FontDescriptorWriter w = SmallFont();
    Bytes b;
    Store(w, b);
    unsigned char* d = b.stream.GetData();
    // After the four real records 28 bytes remain, less than one 56-byte record, so the fifth read
    // comes up short and the loop must end there. Trusting the count would mean about two billion
    // turns or a huge allocation.
    d[12] = d[13] = d[14] = 0xFF;
    d[15] = 0x7F;  // glyph count 2^31 - 1
    int k = 60 + 4 * 56;
    d[k] = d[k + 1] = d[k + 2] = d[k + 3] = 0xFF;  // read as glyph bytes now
    FakeTexture tex(64, 64);
    BitMapFont font(ResourceParams(), &tex);
    EXPECT_TRUE(font.Load(b.stream));
    EXPECT_TRUE(font.IsValidGlyph(L'V'));

    // A kerning count of 2^32 - 1 over three pairs.
    FontDescriptorWriter w2 = SmallFont();
    Bytes b2;
    Store(w2, b2);
    unsigned char* d2 = b2.stream.GetData();
    d2[k] = d2[k + 1] = d2[k + 2] = d2[k + 3] = 0xFF;
    BitMapFont font2(ResourceParams(), &tex);
    EXPECT_TRUE(font2.Load(b2.stream));
    // The pairs that are really in the file are kept, though the count promised far more.
    EXPECT_EQ(font2.GetKerning(L'A', L'V'), -0.5f);
}

TEST(BitMapFontTest, TexturePackingMapsIntoTheAtlas) {
    FakeTexture atlas(1024, 1024);
    BitMapFont font(ResourceParams(), &atlas);
    Bytes b;
    Store(SmallFont(), b);
    ASSERT_TRUE(font.Load(b.stream));
    // The arguments are the left, top, width and height in pixels of the rectangle the font's
    // image takes up in the atlas. A coordinate becomes a pixel inside it and is then divided by
    // the atlas size: u1 is 512 + 0.75 * 256 = 704, and 704 / 1024 = 0.6875.
    font.SetTexturePacking(512, 256, 256, 128);
    const _Glyph& a = font.GetGlyph(L'A');
    EXPECT_FLOAT_EQ(a.u0, 0.625f);    // (512 + 128) / 1024
    EXPECT_FLOAT_EQ(a.v0, 0.28125f);  // (256 + 32) / 1024
    EXPECT_FLOAT_EQ(a.u1, (512 + 192) / 1024.0f);
    EXPECT_FLOAT_EQ(a.v1, (256 + 64) / 1024.0f);
    // Corners round to whole pixels: 0.3 of 10 is 3, 0.36 of 10 is 3.6 -> 4.
    FontDescriptorWriter w = SmallFont();
    w.glyphs[0].u0 = 0.3f;
    w.glyphs[0].u1 = 0.36f;
    Bytes b2;
    Store(w, b2);
    FakeTexture small(100, 100);
    BitMapFont rounded(ResourceParams(), &small);
    ASSERT_TRUE(rounded.Load(b2.stream));
    rounded.SetTexturePacking(0, 0, 10, 10);
    EXPECT_FLOAT_EQ(rounded.GetGlyph(L'A').u0, 0.03f);
    EXPECT_FLOAT_EQ(rounded.GetGlyph(L'A').u1, 0.04f);
}

TEST(BitMapFontTest, ScaleGlyphsScalesSizesButNotCoordinates) {
    FakeTexture tex(64, 64);
    BitMapFont font(ResourceParams(), &tex);
    Bytes b;
    Store(SmallFont(), b);
    ASSERT_TRUE(font.Load(b.stream));
    font.ScaleGlyphs(0.5f);
    const FontMetrics& m = font.GetMetrics();
    // Integer sizes lose their fraction: 25 * 0.5 is 12.5 and gives 12, and 31 * 0.5 is 15.5 and
    // gives 15. Rounding to nearest would have made the second one 16.
    EXPECT_EQ(m.size1, 12);
    EXPECT_EQ(m.size2, 15);
    EXPECT_EQ(m.ascent, 10.0f);
    EXPECT_EQ(m.descent, -3.0f);
    EXPECT_EQ(m.lineSpacing, 15.0f);
    EXPECT_EQ(m.trackingH, 0.5f);
    EXPECT_EQ(m.trackingV, 1.0f);
    EXPECT_EQ(m.originX, 1.5f);
    EXPECT_EQ(m.originY, 2.0f);
    EXPECT_EQ(m.underlineOffset, 2.5f);
    EXPECT_EQ(m.underlineThickness, 0.75f);
    EXPECT_EQ(m.justifyRatio, 0.5f);
    const _Glyph& a = font.GetGlyph(L'A');
    EXPECT_EQ(a.width, 6.0f);
    EXPECT_EQ(a.height, 9.0f);
    EXPECT_EQ(a.xOffset, 0.5f);
    EXPECT_EQ(a.yOffset, -8.5f);
    EXPECT_EQ(a.reserved, 4.0f);
    EXPECT_EQ(a.bottomOffset, 1.0f);
    EXPECT_EQ(a.xAdvance, 6.5f);
    EXPECT_EQ(a.yAdvance, 0.25f);
    // Texture coordinates are fractions of the atlas, so a change of drawing size must leave them
    // alone. The justify ratio is a proportion and stays for the same reason.
    EXPECT_EQ(a.u0, 0.5f);
    EXPECT_EQ(a.v1, 0.5f);
    EXPECT_EQ(font.GetKerning(L'A', L'V'), -0.5f);  // kerning stays
}

// Found by fuzzing: glyph 'A' with a left u of 1e10, which packing turned
// into an int far out of range.
const char kFarCoordinateFont[] =
    "4b46443101000000010000000100000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
    "000000004100000000000000f90215500000000000000000000000000100000001000000000000000000000000000000000000000000000000"
    "000000";

TEST(BitMapFontTest, DamagedNumbersAreBoundedAndPackWithinTheAtlas) {
    // Two hex digits make one byte, and the integer division drops the string's closing zero. The
    // 116 bytes are the header and one glyph record, with no kerning count after them.
    unsigned char bytes[sizeof kFarCoordinateFont / 2];
    ASSERT_EQ(HexToData(kFarCoordinateFont, bytes), 116);
    MemoryStream in(FileName("far.kfd"), 0, 0, IIOStream::STREAM_READ);
    in.UseExternal(bytes, sizeof bytes);
    FakeTexture atlas(256, 256);
    BitMapFont far(ResourceParams(), &atlas);
    ASSERT_TRUE(far.Load(in));
    // Loading bounds texture coordinates to 0..1, so 1e10 becomes 1. Packing over the whole
    // 256-pixel atlas then gives pixel 256, and 256 / 256 is 1 again.
    EXPECT_EQ(far.GetGlyph(L'A').u0, 1.0f);
    far.SetTexturePacking(0, 0, 256, 256);
    EXPECT_EQ(far.GetGlyph(L'A').u0, 1.0f);
    // The left edge plus the full width is 4294966784, about twice what an int can hold. The sum
    // must stop at 2147483647 before the division by 256, because converting a larger value to int
    // is undefined.
    far.SetTexturePacking(0x7FFFFF00, 0, 0x7FFFFF00, 16);  // a script's numbers: the pixel saturates
    EXPECT_FLOAT_EQ(far.GetGlyph(L'A').u0, 2147483647.0f / 256);

    // Every pixel number is kept within +-16384, and a scale keeps the bound.
    FontDescriptorWriter w = SmallFont();
    w.header.size1 = 0x7FFFFFFF;
    w.header.ascent = 1e30f;
    w.header.descent = -1e30f;
    w.glyphs[0].width = 0x7FFFFFFF;
    w.glyphs[0].xAdvance = 3e38f;
    w.glyphs[0].v1 = -7.0f;
    w.AddKerning('V', 'V', -1e20f);
    Bytes b;
    Store(w, b);
    BitMapFont big(ResourceParams(), &atlas);
    ASSERT_TRUE(big.Load(b.stream));
    EXPECT_EQ(big.GetMetrics().size1, 16384);
    EXPECT_EQ(big.GetMetrics().ascent, 16384.0f);
    EXPECT_EQ(big.GetMetrics().descent, -16384.0f);
    EXPECT_EQ(big.GetGlyph(L'A').width, 16384.0f);
    EXPECT_EQ(big.GetGlyph(L'A').xAdvance, 16384.0f);
    EXPECT_EQ(big.GetGlyph(L'A').v1, 0.0f);
    EXPECT_EQ(big.GetGlyph(L'A').yOffset, -17.0f);  // sane numbers stay as they are
    EXPECT_EQ(big.GetKerning(L'V', L'V'), -16384.0f);
    // 11 * 1e30 would be far outside the bound, so scaling has to apply the limit again after it
    // multiplies.
    big.ScaleGlyphs(1e30f);
    EXPECT_EQ(big.GetMetrics().size1, 16384);
    EXPECT_EQ(big.GetMetrics().size2, 16384);
    EXPECT_EQ(big.GetGlyph(L'V').xAdvance, 16384.0f);
    // A scale that is not a number changes nothing. Multiplying by it would turn each size into
    // NaN, which a plain comparison with the bounds lets through.
    big.ScaleGlyphs(std::nanf(""));
    EXPECT_EQ(big.GetGlyph(L'V').xAdvance, 16384.0f);
    EXPECT_EQ(big.GetMetrics().lineSpacing, 16384.0f);
}

// Finite numbers that are too large are brought into range, but NaN and infinity refuse the whole
// font. The kerning case comes after all glyphs in the file, so by then they have been read and
// must be dropped again.
TEST(BitMapFontTest, NumbersThatAreNoNumbersRefuseTheFont) {
    const float nan = std::nanf(""), inf = HUGE_VALF;
    struct Case {
        const char* what;
        // A lambda without captures converts to this plain function pointer, which lets each row
        // of the table hold its own way to damage the descriptor.
        void (*damage)(FontDescriptorWriter&, float);
        float value;
    } cases[] = {
        {"ascent NaN", [](FontDescriptorWriter& w, float v) { w.header.ascent = v; }, nan},
        {"justify ratio infinite", [](FontDescriptorWriter& w, float v) { w.header.justifyRatio = v; }, inf},
        {"a glyph's advance infinite", [](FontDescriptorWriter& w, float v) { w.glyphs[1].xAdvance = v; }, -inf},
        {"a glyph's u NaN", [](FontDescriptorWriter& w, float v) { w.glyphs[2].u0 = v; }, nan},
        {"a kerning amount NaN", [](FontDescriptorWriter& w, float v) { w.kerning[1].amount = v; }, nan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FontDescriptorWriter w = SmallFont();
        c.damage(w, c.value);
        Bytes b;
        Store(w, b);
        FakeTexture tex(64, 64);
        BitMapFont font(ResourceParams(), &tex);
        EXPECT_FALSE(font.Load(b.stream));
        EXPECT_EQ(font.GetGlyphCount(), 0);
        EXPECT_EQ(font.GetGlyph(L'A').texture, nullptr);
        EXPECT_EQ(font.GetKerning(L'A', L'V'), 0.0f);
        EXPECT_EQ(font.GetMetrics().ascent, 0.0f);
        EXPECT_EQ(font.GetMetrics().justifyRatio, 0.75f);
    }
}

TEST(KerningDataTest, SaveWritesTheFileFormAndSetOverwrites) {
    FontDescriptorWriter w;
    w.AddKerning('A', 'V', -0.5f);
    w.AddKerning('T', 'o', -1.25f);
    Bytes b;
    ASSERT_TRUE(w.Write(b.stream));
    // With no glyph records, the kerning count follows the header directly. KerningData reads from
    // the stream's current position, so the test has to move there first.
    b.stream.Seek(KFD_HEADER_SIZE, IIOStream::STREAM_SEEK_BEGIN);  // no glyphs
    KerningData k;
    k.Load(b.stream);
    EXPECT_EQ(k.GetCount(), 2);
    // A pair that is already known is overwritten, so the count stays at 2 here and grows to 3
    // with the new pair x, y.
    k.SetKerning(L'A', L'V', 3.0f);
    k.SetKerning(L'x', L'y', 1.0f);
    EXPECT_EQ(k.GetCount(), 3);
    EXPECT_EQ(k.GetKerning(L'A', L'V'), 3.0f);

    Bytes out;
    k.Save(out.stream);
    // Save writes the same block that Load reads, a 4-byte count and 8 bytes for each pair, 28
    // bytes in all. That is why the output can be loaded again without a header.
    ASSERT_EQ(out.stream.GetSize(), 4 + 3 * 8);
    out.Rewind();
    KerningData again;
    again.Load(out.stream);
    EXPECT_EQ(again.GetKerning(L'A', L'V'), 3.0f);
    EXPECT_EQ(again.GetKerning(L'T', L'o'), -1.25f);
    EXPECT_EQ(again.GetKerning(L'x', L'y'), 1.0f);
}

}  // namespace
