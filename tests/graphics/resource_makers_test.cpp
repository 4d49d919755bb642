/*
 * Covers the makers that turn a ResourceParams description, with or without a stream, into raw,
 * texture, animation and font resources, and the lookups that read registered ones back. The
 * Resources singleton is the shared state: makers look up textures and descriptors there by name,
 * so a test registers them before calling Create. The registry owns what was added to it, while a
 * maker's result belongs to the test until it is registered. Purge runs before and after each
 * test, because a leftover name would make a later Add fail.
 */
#include "graphics/resource_makers.h"

#include <gtest/gtest.h>

#include "fake_texture.h"
#include "foundation/memory_stream.h"
#include "graphics/font.h"
#include "graphics/font_descriptor.h"
#include "graphics/resource_lookup.h"
#include "graphics/resource_types.h"
#include "graphics/resources.h"

namespace {

// A description from "attribute=value" pairs.
ResourceParams Params(std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> pairs) {
    ResourceParams p;
    for (const auto& kv : pairs) p.AddParam(kv.first, kv.second);
    return p;
}

class MakersTest : public ::testing::Test {
protected:
    void SetUp() override { Resources::GetInstance()->Purge(); }
    void TearDown() override { Resources::GetInstance()->Purge(); }

    // The registry owns the texture from here on. A test that deleted the returned pointer itself
    // would have TearDown's Purge delete it a second time.
    FakeTexture* AddTexture(const wchar_t* name, int w, int h) {
        FakeTexture* t = new FakeTexture(Params({{L"name", name}, {L"type", L"texture"}}), w, h);
        EXPECT_TRUE(Resources::GetInstance()->Add(t));
        return t;
    }
    // Copies the bytes one by one, so the source may die after the call; AddDescriptor passes the
    // data of a local stream.
    RawResource* AddRaw(const wchar_t* name, const unsigned char* bytes, int n) {
        RawResource* r = new RawResource(Params({{L"name", name}, {L"type", L"raw"}}));
        for (int i = 0; i < n; ++i) r->bytes.Push(bytes[i]);
        EXPECT_TRUE(Resources::GetInstance()->Add(r));
        return r;
    }
    // The result is not registered, so the caller owns it. A null from Create stays null through
    // the cast, which the refusal checks compare against.
    AnimationResource* MakeSheet(const ResourceParams& p, IIOStream* stream = nullptr) {
        AnimationMaker maker;
        return static_cast<AnimationResource*>(maker.Create(p, stream));
    }
};

TEST_F(MakersTest, RawMakerReadsTheWholeFileAndRefusesEmptyOnes) {
    RawResourceMaker maker;
    ResourceParams p = Params({{L"name", L"r"}, {L"type", L"raw"}});
    MemoryStream s(FileName("r"), 0, 0, IIOStream::STREAM_READWRITE);
    s.Write("hello", 5);  // the offset is at the end: the maker reads from the start
    IResource* made = maker.Create(p, &s);
    ASSERT_NE(made, nullptr);
    RawResource* raw = dynamic_cast<RawResource*>(made);
    ASSERT_NE(raw, nullptr);
    ASSERT_EQ(raw->bytes.Count(), 5);
    EXPECT_EQ(raw->bytes[0], 'h');
    EXPECT_EQ(raw->bytes[4], 'o');
    EXPECT_STREQ(raw->GetName(), L"r");
    delete made;

    MemoryStream empty(FileName("e"), 0, 0, IIOStream::STREAM_READ);
    EXPECT_EQ(maker.Create(p, &empty), nullptr);
    EXPECT_EQ(maker.Create(p, nullptr), nullptr);
}

TEST_F(MakersTest, TextureMakerWithoutStreamOrImageMakesNothing) {
    TextureMaker maker;
    ResourceParams p = Params({{L"name", L"t"}, {L"type", L"texture"}});
    EXPECT_EQ(maker.Create(p, nullptr), nullptr);
    MemoryStream junk(FileName("t"), 0, 0, IIOStream::STREAM_READWRITE);
    junk.Write("not an image", 12);
    EXPECT_EQ(maker.Create(p, &junk), nullptr);
    EXPECT_EQ(maker.CreateTextureFromSurface(p, nullptr), nullptr);
}

// Missing values are worked out from the given ones. With a count and one side, the other side is
// rounded up: 10 frames in 4 columns need 3 rows, 7 frames in 2 rows need 4 columns. Two sides
// without a count multiply, 3 x 2 = 6, and a count alone makes a single row.
TEST_F(MakersTest, SheetFrameGridIsCompleted) {
    AddTexture(L"sheet", 512, 256);
    struct Case {
        const wchar_t *frames, *framesX, *framesY;
        int wantFrames, wantX, wantY;
    } cases[] = {
        {L"10", L"4", L"", 10, 4, 3},
        {L"5", L"", L"", 5, 5, 1},
        {L"", L"3", L"2", 6, 3, 2},
        {L"7", L"", L"2", 7, 4, 2},
        {L"", L"", L"", 1, 1, 1},
        {L"", L"4", L"", 4, 4, 1},
        {L"12", L"5", L"5", 12, 5, 5},  // given values stay
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "frames " << c.wantFrames << " grid " << c.wantX << "x" << c.wantY);
        AnimationResource* a = MakeSheet(Params({{L"name", L"a"},
                                                 {L"type", L"animation"},
                                                 {L"texture", L"sheet"},
                                                 {L"frames", c.frames},
                                                 {L"framesX", c.framesX},
                                                 {L"framesY", c.framesY}}));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->anim.frames, c.wantFrames);
        EXPECT_EQ(a->anim.framesX, c.wantX);
        EXPECT_EQ(a->anim.framesY, c.wantY);
        delete a;
    }
}

// Texture coordinates are pixels divided by the texture's size: u = 64/512, v = 32/256, du =
// 128/512, dv = 64/256. The scale changes the drawn size, 128 x 0.5 = 64 by 64 x 0.5 = 32, but
// neither the coordinates nor the pivot.
TEST_F(MakersTest, SheetCoordinatesScaleAndPivot) {
    FakeTexture* t = AddTexture(L"sheet", 512, 256);
    AnimationResource* a = MakeSheet(Params({{L"name", L"a"},
                                             {L"type", L"animation"},
                                             {L"texture", L"sheet"},
                                             {L"x", L"64"},
                                             {L"y", L"32"},
                                             {L"w", L"128"},
                                             {L"h", L"64"},
                                             {L"ox", L"0.5"},
                                             {L"oy", L"0.25"},
                                             {L"scale", L"0.5"}}));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->anim.texture, t);
    // The sheet borrows a registered texture and owns none, so deleting the sheet leaves the
    // texture to the registry.
    EXPECT_EQ(a->GetOwnedTexture(), nullptr);
    EXPECT_EQ(a->anim.u, 0.125f);
    EXPECT_EQ(a->anim.v, 0.125f);
    EXPECT_EQ(a->anim.du, 0.25f);
    EXPECT_EQ(a->anim.dv, 0.25f);
    EXPECT_EQ(a->anim.width, 64);
    EXPECT_EQ(a->anim.height, 32);
    EXPECT_EQ(a->anim.originX, 0.5f);
    EXPECT_EQ(a->anim.originY, 0.25f);
    delete a;

    // No size: the whole texture; an empty attribute takes the default too.
    a = MakeSheet(Params({{L"name", L"b"}, {L"type", L"animation"}, {L"texture", L"sheet"}, {L"w", L""}}));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->anim.width, 512);
    EXPECT_EQ(a->anim.height, 256);
    EXPECT_EQ(a->anim.du, 1.0f);
    delete a;
}

// With no texture to measure, pixels are divided by 32: u = 16/32 and du = 8/32. The sheet is
// still made, so its users have to allow for a null texture.
TEST_F(MakersTest, SheetOnAMissingTextureHasA32PixelReference) {
    AnimationResource* a =
        MakeSheet(Params({{L"name", L"a"}, {L"type", L"animation"}, {L"texture", L"nowhere"}, {L"x", L"16"},
                          {L"w", L"8"}}));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->anim.texture, nullptr);
    EXPECT_EQ(a->anim.u, 0.5f);
    EXPECT_EQ(a->anim.du, 0.25f);
    EXPECT_EQ(a->anim.width, 8);
    EXPECT_EQ(a->anim.height, 0);  // no "h" and no texture to take it from
    delete a;

    // Neither a texture name nor a path with a stream: nothing.
    EXPECT_EQ(MakeSheet(Params({{L"name", L"a"}, {L"type", L"animation"}})), nullptr);
    MemoryStream s(FileName("x"), 0, 0, IIOStream::STREAM_READ);
    EXPECT_EQ(MakeSheet(Params({{L"name", L"a"}, {L"type", L"animation"}}), &s), nullptr);
    EXPECT_EQ(MakeSheet(Params({{L"name", L"a"}, {L"type", L"animation"}, {L"path", L"a.png"}})), nullptr);
}

TEST_F(MakersTest, SheetNamingAResourceOfAnotherTypeHasNoTexture) {
    const unsigned char bytes[] = {1, 2, 3};
    AddRaw(L"notatexture", bytes, 3);
    AnimationResource* a =
        MakeSheet(Params({{L"name", L"a"}, {L"type", L"animation"}, {L"texture", L"notatexture"}}));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->anim.texture, nullptr);
    delete a;
}

// Restore looks the name up again and replaces the pointer without working out the coordinates
// anew: du stays 32/64 = 0.5 from the first texture, although 32/128 on the second would be 0.25.
TEST_F(MakersTest, SheetRestorePointsAtTheTextureRegisteredNow) {
    FakeTexture* first = AddTexture(L"sheet", 64, 64);
    ResourceParams p = Params({{L"name", L"a"}, {L"type", L"animation"}, {L"texture", L"sheet"}, {L"w", L"32"}});
    AnimationResource* a = MakeSheet(p);
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->anim.texture, first);
    // The first texture has to go before the second is added, as a taken name is refused. Until
    // Restore runs, the sheet's pointer is stale and must not be followed.
    Resources::GetInstance()->RemoveAndDelete(first);
    FakeTexture* second = AddTexture(L"sheet", 128, 128);
    AnimationMaker maker;
    maker.Restore(a, p, nullptr);
    EXPECT_EQ(a->anim.texture, second);
    EXPECT_EQ(a->anim.width, 32);  // the rest stays
    EXPECT_EQ(a->anim.du, 0.5f);
    Resources::GetInstance()->RemoveAndDelete(second);
    maker.Restore(a, p, nullptr);
    EXPECT_EQ(a->anim.texture, nullptr);
    delete a;
}

class FontMakerTest : public MakersTest {
protected:
    // Registers a one-glyph descriptor in the form FontMaker reads, as the bytes of a raw
    // resource. The ASSERT ends this helper and not the calling test, which would then find no
    // descriptor.
    void AddDescriptor(const wchar_t* name) {
        FontDescriptorWriter w;
        w.header.size1 = 25;
        w.header.size2 = 31;
        w.header.ascent = 20.0f;
        FontDescriptorGlyph& a = w.AddGlyph('A');
        a.u0 = 0.5f;
        a.v0 = 0.25f;
        a.u1 = 0.75f;
        a.v1 = 0.5f;
        a.width = 12;
        a.height = 18;
        a.xAdvance = 13.0f;
        w.AddKerning('A', 'A', -1.0f);
        MemoryStream s(FileName("kfd"), 0, 0, IIOStream::STREAM_READWRITE);
        ASSERT_TRUE(w.Write(s));
        AddRaw(name, s.GetData(), s.GetSize());
    }
    BitMapFont* Make(const ResourceParams& p) {
        FontMaker maker;
        return static_cast<BitMapFont*>(maker.Create(p, nullptr));
    }
};

// The font image is a 256 x 128 area at (512, 256) of the atlas, so glyph coordinates move from
// the area into the atlas: u0 = (512 + 0.5 x 256) / 1024 = 0.625 and v0 = (256 + 0.25 x 128) /
// 1024 = 0.28125. Scale 0.5 halves widths, advances and metrics; size1 goes from 25 to 12, as the
// integer drops the half. Kerning stays at -1, unscaled.
TEST_F(FontMakerTest, BuildsAPackedScaledFont) {
    FakeTexture* atlas = AddTexture(L"fontpack", 1024, 1024);
    AddDescriptor(L"fd_title");
    BitMapFont* f = Make(Params({{L"name", L"title"},
                                 {L"type", L"font"},
                                 {L"data", L"fd_title"},
                                 {L"image", L"fontpack"},
                                 {L"x", L"512"},
                                 {L"y", L"256"},
                                 {L"srcW", L"256"},
                                 {L"srcH", L"128"},
                                 {L"scale", L"0.5"}}));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->GetGlyphMap(), atlas);
    const _Glyph& g = f->GetGlyph(L'A');
    EXPECT_EQ(g.texture, atlas);
    EXPECT_FLOAT_EQ(g.u0, 0.625f);
    EXPECT_FLOAT_EQ(g.v0, 0.28125f);
    EXPECT_EQ(g.width, 6.0f);
    EXPECT_EQ(g.xAdvance, 6.5f);
    EXPECT_EQ(f->GetMetrics().size1, 12);
    EXPECT_EQ(f->GetMetrics().ascent, 10.0f);
    EXPECT_EQ(f->GetKerning(L'A', L'A'), -1.0f);

    AnimationData glyph = GetGlyphAnim(f, L'A');
    EXPECT_EQ(glyph.texture, atlas);
    EXPECT_FLOAT_EQ(glyph.u, 0.625f);
    // The right edge lands on 512 + 0.75 x 256 = 704 and the left on 640, which makes the glyph 64
    // atlas pixels wide.
    EXPECT_FLOAT_EQ(glyph.du, (704 - 640) / 1024.0f);
    EXPECT_EQ(glyph.width, 6);
    EXPECT_EQ(glyph.height, 9);
    EXPECT_EQ(glyph.frames, 1);
    EXPECT_EQ(glyph.framesY, 1);
    EXPECT_EQ(GetGlyphAnim(nullptr, L'A').texture, nullptr);
    EXPECT_EQ(GetGlyphAnim(f, L'Q').width, 0);
    delete f;
}

// srcW without srcH does not describe an area, so u0 keeps the descriptor's 0.5 with no offset
// applied.
TEST_F(FontMakerTest, PackingOnlyWithBothSizes) {
    AddTexture(L"fontpack", 1024, 1024);
    AddDescriptor(L"fd");
    BitMapFont* f = Make(Params(
        {{L"name", L"f"}, {L"type", L"font"}, {L"data", L"fd"}, {L"image", L"fontpack"}, {L"srcW", L"256"}}));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->GetGlyph(L'A').u0, 0.5f);
    EXPECT_EQ(f->GetGlyph(L'A').width, 12.0f);  // scale 1 by default
    delete f;
}

// Each row spoils one part of an otherwise complete description, so a null result can be put down
// to that part. The last two use names that are registered, but with the wrong type.
TEST_F(FontMakerTest, MissingPartsMakeNoFont) {
    AddTexture(L"tex", 64, 64);
    AddDescriptor(L"fd");
    struct Case {
        const char* what;
        const wchar_t *name, *data, *image;
    } cases[] = {
        {"no name", L"", L"fd", L"tex"},
        {"no data", L"f", L"", L"tex"},
        {"no image", L"f", L"fd", L""},
        {"data not registered", L"f", L"fd_missing", L"tex"},
        {"image not registered", L"f", L"fd", L"missing"},
        {"image is not a texture", L"f", L"fd", L"fd"},
        {"data is not raw", L"f", L"tex", L"tex"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Make(Params({{L"name", c.name}, {L"type", L"font"}, {L"data", c.data}, {L"image", c.image}})),
                  nullptr);
    }
}

// A failed lookup overwrites its output too, so the caller does not keep an old value: width 7
// becomes 0 and the old text becomes empty. An unknown name, another type and a name in another
// case all count as failure.
TEST_F(MakersTest, TypedLookupsCheckTheType) {
    FakeTexture* t = AddTexture(L"tex", 512, 256);
    AnimationResource* a = MakeSheet(Params({{L"name", L"anim"}, {L"type", L"animation"}, {L"texture", L"tex"}}));
    ASSERT_TRUE(Resources::GetInstance()->Add(a));
    const unsigned char text[] = {0xFF, 0xFE, 'H', 0, 'i', 0, 0x42, 0x26};  // UTF-16LE "Hi" + U+2642
    AddRaw(L"text", text, sizeof(text));

    AnimationData d;
    GetAnimResource("anim", d);
    EXPECT_EQ(d.texture, t);
    EXPECT_EQ(d.width, 512);
    GetAnimResource(L"anim", d);
    EXPECT_EQ(d.texture, t);
    for (const char* name : {"missing", "tex", "text", "Anim"}) {
        SCOPED_TRACE(name);
        AnimationData z;
        z.width = 7;
        GetAnimResource(name, z);
        EXPECT_EQ(z.texture, nullptr);
        EXPECT_EQ(z.width, 0);
        EXPECT_EQ(z.frames, 0);
    }

    CString<wchar_t> s(L"old");
    GetTextResource("text", s);
    // The first two bytes are the byte order mark, which does not reach the text; 0x42 0x26 is
    // read low byte first as 0x2642.
    EXPECT_TRUE(s == L"Hi\x2642");
    GetTextResource("anim", s);
    EXPECT_TRUE(s.IsEmpty());
    s = L"old";
    GetTextResource("missing", s);
    EXPECT_TRUE(s.IsEmpty());
}

}  // namespace
