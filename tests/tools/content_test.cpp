// The content generator: atlases the game's converter reads back, font
// descriptors that match their glyph blocks, a closed outward-facing brick,
// a resource list whose every path is in the pack, and byte-identical output.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <cwchar>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "foundation/memory_stream.h"
#include "foundation/pack_key.h"
#include "foundation/xml_parser.h"
#include "graphics/font_descriptor.h"
#include "graphics/model.h"
#include "graphics/resource.h"
#include "graphics/resource_script.h"
#include "graphics/texture_atlas.h"
#include "tools/atlas_builder.h"
#include "tools/content_build.h"
#include "tools/content_fonts.h"
#include "tools/content_model.h"
#include "tools/gpos_kerning.h"
#include "tools/pack_writer.h"
#include "tests/support/temp_dir.h"

using namespace Content;

namespace {

// Cuts each character down to one char, which is enough for the ASCII names, paths and numbers
// compared here.
std::string Narrow(const CString<wchar_t>& s) {
    std::string out;
    for (int i = 0; i < s.GetLength(); ++i) out += char(s.c_str()[i]);
    return out;
}

// Widens byte by byte without decoding UTF-8, so the text passed in should be ASCII.
CString<wchar_t> Wide(const std::string& s) {
    std::wstring w(s.begin(), s.end());
    return CString<wchar_t>(w.c_str());
}

// Values come back as text, so numbers are compared in the exact form the converter writes, such
// as "0.250000".
std::string Param(const ResourceParams* p, const wchar_t* name) { return Narrow(p->GetParamValue(name)); }

// Returns the first entry with exactly this name, case included, or null when there is none. The
// entry belongs to the script, which must outlive the pointer.
const ResourceParams* Find(const ResourceScript& script, const std::string& name) {
    for (int i = 0; i < script.GetResourceCount(); ++i)
        if (Param(script.GetParams(i), L"name") == name) return script.GetParams(i);
    return nullptr;
}

std::unique_ptr<Canvas> Filled(int w, int h) {
    std::unique_ptr<Canvas> c(new Canvas(w, h));
    cairo_set_source_rgba(c->Cr(), 1, 0.5, 0, 1);
    cairo_paint(c->Cr());
    return c;
}

// A power of two has a single bit set, which n - 1 clears: 64 & 63 is 0, while 96 & 95 leaves 64.
// The n > 0 test keeps out zero, which would pass the bit test.
bool IsPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

// Runs the content build once and shares the result between the tests, which saves repeating it.
// The files are const so that one test cannot change what another sees.
const FileSet& Built() {
    static FileSet files;
    static bool done = false;
    if (!done) {
        std::string error;
        BuildInputs inputs{BRICKFALL_SOURCE_DIR "/assets", ""};
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and this
        // function has to return one. done is set after a failure too, so a broken build is
        // reported once and not run again by each test.
        EXPECT_TRUE(BuildContent(inputs, files, error)) << error;
        done = true;
    }
    return files;
}

}  // namespace

// ---------------------------------------------------------------- atlases

TEST(AtlasBuilder, PacksWithoutOverlapIntoAPowerOfTwoImageTheConverterReadsBack) {
    // The mixed case is deliberate input: the converter is expected to give "ui_test" for the
    // resource name and "ui_test.png" for the path.
    AtlasBuilder atlas("UI_Test.png");
    // Wide, tall, equal and one-pixel pictures, so that the packer meets uneven rows and ties.
    const int sizes[][2] = {{100, 30}, {64, 64}, {200, 10}, {13, 77}, {64, 64}, {1, 1}};
    for (int k = 0; k < 6; ++k)
        ASSERT_TRUE(atlas.Add("Sprite" + std::to_string(k) + ".png", Filled(sizes[k][0], sizes[k][1]), 0.25f, 1.0f));
    ASSERT_TRUE(atlas.Pack());
    EXPECT_TRUE(IsPowerOfTwo(atlas.Width()) && IsPowerOfTwo(atlas.Height()));
    const auto& items = atlas.Items();
    for (size_t a = 0; a < items.size(); ++a) {
        const auto& p = items[a];
        EXPECT_GE(p.x, 0);
        EXPECT_LE(p.x + p.picture->Width(), atlas.Width());
        EXPECT_LE(p.y + p.picture->Height(), atlas.Height());
        // Starting at a + 1 looks at each pair once and does not compare a picture with itself.
        for (size_t b = a + 1; b < items.size(); ++b) {
            const auto& q = items[b];
            // Two boxes are apart if, on either axis, one of them plus the padding ends at or
            // before the start of the other. A picture 100 wide at x 0 thus needs its right-hand
            // neighbour at 100 + kDefaultPadding or beyond, unless they are clear of each other
            // vertically.
            bool apart = p.x + p.picture->Width() + AtlasBuilder::kDefaultPadding <= q.x ||
                         q.x + q.picture->Width() + AtlasBuilder::kDefaultPadding <= p.x ||
                         p.y + p.picture->Height() + AtlasBuilder::kDefaultPadding <= q.y ||
                         q.y + q.picture->Height() + AtlasBuilder::kDefaultPadding <= p.y;
            EXPECT_TRUE(apart) << p.name << " touches " << q.name;
        }
    }
    // The game's own converter turns the XML into resource entries.
    XMLParser parser;
    ASSERT_TRUE(parser.Parse(Wide(atlas.Xml())));
    ResourceScript script;
    ParseTexturePackerResources(parser, 1.0f, script);
    // The six sprites and one entry for the atlas texture itself.
    ASSERT_EQ(script.GetResourceCount(), 7);
    const ResourceParams* texture = Find(script, "ui_test");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(Param(texture, L"path"), "ui_test.png");
    // Pairs item k with the name "sprite" + k, so Items() has to keep the order of the Add() calls
    // even if packing places the pictures in another order.
    for (size_t k = 0; k < items.size(); ++k) {
        const ResourceParams* s = Find(script, "sprite" + std::to_string(k));
        ASSERT_NE(s, nullptr) << k;
        EXPECT_EQ(Param(s, L"type"), "animation");
        EXPECT_EQ(Param(s, L"x"), std::to_string(items[k].x));
        EXPECT_EQ(Param(s, L"y"), std::to_string(items[k].y));
        EXPECT_EQ(Param(s, L"w"), std::to_string(items[k].picture->Width()));
        EXPECT_EQ(Param(s, L"h"), std::to_string(items[k].picture->Height()));
        EXPECT_EQ(Param(s, L"ox"), "0.250000");
        EXPECT_EQ(Param(s, L"oy"), "1.000000");
    }
}

// Compares with EXPECT_EQ, not a tolerance, so the XML must carry enough digits to give back the
// same float. 0.4140625 is 53/128 and has seven decimals, so text with six would already lose it;
// 0.1f has no exact binary form and tests the rounding.
TEST(AtlasBuilder, PivotsSurviveTheXmlExactly) {
    AtlasBuilder atlas("a.png");
    ASSERT_TRUE(atlas.Add("hand.png", Filled(8, 8), 0.4140625f, 0.1f));
    ASSERT_TRUE(atlas.Pack());
    XMLParser parser;
    ASSERT_TRUE(parser.Parse(Wide(atlas.Xml())));
    const XMLNode* sprite = parser.GetRootNode()->GetSubNodeAt(0);
    EXPECT_EQ(std::wcstof(sprite->GetParamValue(L"pX"), nullptr), 0.4140625f);
    EXPECT_EQ(std::wcstof(sprite->GetParamValue(L"pY"), nullptr), 0.1f);
}

// A quote, an ampersand or a less-than sign would break the attribute that holds the name. A
// repeat is refused because sprites are later found by name alone, so two entries could not be
// told apart.
TEST(AtlasBuilder, RefusesNamesTheXmlCannotHoldAndRepeats) {
    AtlasBuilder atlas("a.png");
    for (const char* bad : {"", "say\"hi", "a&b", "a<b"}) EXPECT_FALSE(atlas.Add(bad, Filled(4, 4))) << bad;
    EXPECT_TRUE(atlas.Add("one", Filled(4, 4)));
    EXPECT_FALSE(atlas.Add("one", Filled(4, 4)));
}

// ---------------------------------------------------------------- fonts

TEST(ContentFonts, DescriptorHoldsEveryCharacterWithUvsOnItsPowerOfTwoBlock) {
    FontStyle style{"test_font", kSpartanBold, kDejaVuBold, 32, kWhite, kWhite, kInk, 2.0, 2.0, 1, 0.5};
    FontBlock block;
    std::string error;
    ASSERT_TRUE(RenderFont(style, block, error)) << error;
    int blockW = block.image->Width(), blockH = block.image->Height();
    // The glyphs' UVs are fractions of these sizes, not of the block's own height: with srcH 512,
    // a v of 0.5 is row 256.
    int srcW = AtlasPowerOfTwo(blockW), srcH = AtlasPowerOfTwo(blockH);
    EXPECT_EQ(srcW, blockW);  // blocks are laid out power-of-two wide

    MemoryStream in(FileName("f.kfd"), 0, 0, IIOStream::STREAM_READ);
    in.UseExternal(block.kfd.data(), int(block.kfd.size()));
    FontDescriptorHeader h;
    // The descriptor is read strictly in sequence: header, glyphCount glyphs, kerning count,
    // kerning pairs. Each read begins where the last one stopped, so none may be left out or
    // moved.
    ASSERT_TRUE(ReadFontHeader(in, h));
    EXPECT_EQ(h.size1, 32);
    EXPECT_GE(h.size2, 1);
    EXPECT_GT(h.ascent, 20.0f);
    EXPECT_LT(h.descent, 0.0f);
    // descent is negative, so subtracting it gives the full height of a line; with less spacing,
    // one line's descenders could run into the next line's tall letters.
    EXPECT_GE(h.lineSpacing, h.ascent - h.descent);
    std::set<unsigned> codes;
    for (int i = 0; i < h.glyphCount; ++i) {
        FontDescriptorGlyph g;
        ASSERT_TRUE(ReadFontGlyph(in, g));
        codes.insert(g.code);
        EXPECT_GT(g.xAdvance, 0.0f) << g.code;
        // A space moves the pen but has no picture, so the checks on UVs and offsets do not apply
        // to it.
        if (g.code == 0x20) {
            EXPECT_EQ(g.width, 0);
            continue;
        }
        if (g.width == 0) continue;
        // Whole pixels of the block once the atlas maps them, inside it.
        double x0 = g.u0 * srcW, y0 = g.v0 * srcH, x1 = g.u1 * srcW, y1 = g.v1 * srcH;
        EXPECT_NEAR(x0, std::round(x0), 1e-3) << g.code;
        EXPECT_NEAR(y1, std::round(y1), 1e-3) << g.code;
        // Rounded, not cut off, because the UVs are floats: a width that comes out as 9.9999 must
        // count as 10.
        EXPECT_EQ(int(std::lround(x1 - x0)), g.width) << g.code;
        EXPECT_EQ(int(std::lround(y1 - y0)), g.height) << g.code;
        EXPECT_LE(x1, blockW + 1e-3);
        EXPECT_LE(y1, blockH + 1e-3);
        EXPECT_LT(g.yOffset, 0.0f) << g.code;  // pen on the baseline, quads above it
        EXPECT_EQ(g.bottomOffset, float(-g.height));
    }
    // The font may hold more glyphs than these, but each character of the list has to be there.
    for (unsigned c : FontCharacters()) EXPECT_EQ(codes.count(c), 1u) << c;
    EXPECT_EQ(int(ReadFontKerningCount(in)), block.kerningCount);
    // A kerning pair takes 8 bytes, so with 3 pairs the block must end 24 bytes after the count.
    // Anything else would mean stray bytes or a wrong count.
    EXPECT_EQ(in.GetOffset() + 8 * block.kerningCount, int(block.kfd.size()));
}

// DejaVu carries both the old "kern" table and GPOS kerning: FreeType's
// reading of the one must equal ours of the other, pair for pair.
TEST(GposKerning, AgreesWithFreeTypesKernTableOnAFontThatHasBoth) {
    FT_Library library;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    for (const char* file : {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                             "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}) {
        FT_Face face;
        ASSERT_EQ(FT_New_Face(library, file, 0, &face), 0) << file;
        ASSERT_TRUE(FT_HAS_KERNING(face));
        // FreeType gives index 0 for a character the font lacks; those are left out, so both
        // readers get the same list of real glyphs.
        std::vector<unsigned> glyphs;
        for (unsigned c : FontCharacters())
            if (unsigned g = FT_Get_Char_Index(face, c)) glyphs.push_back(g);
        GlyphKerning gpos = ReadGposKerning(face, glyphs);
        GlyphKerning kern = ReadKernTable(face, glyphs);
        // Two empty tables would also be equal, so the comparison below means something only when
        // many pairs were found.
        EXPECT_GT(kern.size(), 100u) << file;
        EXPECT_TRUE(gpos == kern) << file << ": " << gpos.size() << " GPOS pairs, " << kern.size() << " kern pairs";
        // Each face is released before the library it was opened from.
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
}

TEST(ContentFonts, TheGameFacesGetKerningFromGpos) {
    FontStyle style{"k", kSpartanBold, "", 40, kWhite, kWhite, kInk, 0, 0, 0, 0};
    FontBlock block;
    std::string error;
    ASSERT_TRUE(RenderFont(style, block, error)) << error;
    EXPECT_GT(block.kerningCount, 50);
    // "AV" and "To" tuck together.
    MemoryStream in(FileName("k.kfd"), 0, 0, IIOStream::STREAM_READ);
    in.UseExternal(block.kfd.data(), int(block.kfd.size()));
    FontDescriptorHeader h;
    ASSERT_TRUE(ReadFontHeader(in, h));
    FontDescriptorGlyph g;
    // The glyphs themselves are not needed, but they must be read to bring the stream to the
    // kerning count.
    for (int i = 0; i < h.glyphCount; ++i) ReadFontGlyph(in, g);
    uint32_t n = ReadFontKerningCount(in);
    // Zero stands for a pair that was not found, and fails the checks below as it is not under -1.
    float av = 0, to = 0;
    for (uint32_t i = 0; i < n; ++i) {
        FontDescriptorKerning k;
        ASSERT_TRUE(ReadFontKerning(in, k));
        if (k.key == KerningKey('A', 'V')) av = k.amount;
        if (k.key == KerningKey('T', 'o')) to = k.amount;
    }
    EXPECT_LT(av, -1.0f);
    EXPECT_LT(to, -1.0f);
}

TEST(ContentFonts, AMissingFontFileFails) {
    FontStyle style{"none", "/nonexistent/font.ttf", "", 20, kWhite, kWhite, kInk, 0, 0, 0, 0};
    FontBlock block;
    std::string error;
    EXPECT_FALSE(RenderFont(style, block, error));
    // The message has to name the file, so that a failed build shows which font is missing.
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
}

// ---------------------------------------------------------------- the brick

TEST(ContentModel, BrickIsARigidClosedBoxFacingOutwardLikeTheCube) {
    Nox::Model brick;
    BuildBrickModel(Vector3(3, 2, 2), 0.22f, brick);
    EXPECT_EQ(brick.GetJointCount(), 0);
    EXPECT_EQ(brick.GetSkinCount(), 0);
    // A box with bevelled edges: two triangles for each of 6 sides, two for each of 12 edge strips
    // and one for each of 8 corners, 12 + 24 + 8 = 44.
    EXPECT_EQ(brick.GetFaceCount(), 6 * 2 + 12 * 2 + 8);
    ASSERT_EQ(brick.finalPositions.Count(), brick.GetPosCount());
    for (int i = 0; i < brick.GetPosCount(); ++i) {
        Vector3 p = brick.GetPos(i);
        brick.GetTransform().TransformPos(p);
        // finalPositions must hold the positions with the model's transform already applied, one
        // for each raw position. The face checks below read them directly.
        EXPECT_EQ(brick.finalPositions[i], p);
        // The box is 3 by 2 in x and y and centred on the origin, so it reaches 1.5 and 1.0 to
        // either side.
        EXPECT_LE(std::fabs(p[0]), 1.5f);
        EXPECT_LE(std::fabs(p[1]), 1.0f);
    }
    // The cube's winding: the sign of FaceNormal(a, b, c) against the way out.
    Nox::Model cube;
    // The size has no effect on the result, as only the sign of a dot product is taken from the
    // cube.
    Nox::CreateCube(100, cube);
    auto outwardSign = [](const Nox::Model& m, int f) {
        const Nox::ModelFace& face = m.GetFace(f);
        Vector3 a = m.finalPositions[m.GetVertex(face.vertex[0]).pos];
        Vector3 b = m.finalPositions[m.GetVertex(face.vertex[1]).pos];
        Vector3 c = m.finalPositions[m.GetVertex(face.vertex[2]).pos];
        // a + b + c is three times the triangle's centre. For a convex shape round the origin it
        // points outward, so the sign tells whether the normal does too. This does not hold for a
        // shape that leaves the origin outside.
        return Dot(Nox::FaceNormal(a, b, c), a + b + c) > 0 ? 1 : -1;
    };
    // The cube sets which sign is right, so the test does not depend on the direction convention
    // of FaceNormal.
    int cubeSign = outwardSign(cube, 0);
    // Directed edges, keyed by position rather than by vertex, because vertices at one corner may
    // differ in other data. A multiset keeps repeats, which a plain set would hide.
    std::multiset<std::pair<int, int>> edges;
    for (int f = 0; f < brick.GetFaceCount(); ++f) {
        EXPECT_EQ(outwardSign(brick, f), cubeSign) << "face " << f;
        const Nox::ModelFace& face = brick.GetFace(f);
        for (int k = 0; k < 3; ++k)
            edges.insert({brick.GetVertex(face.vertex[k]).pos, brick.GetVertex(face.vertex[(k + 1) % 3]).pos});
    }
    // Closed and consistently wound: every edge is met once each way.
    for (const auto& e : edges) {
        // Triangle 1, 2, 3 gives the edges 1-2, 2-3 and 3-1, and its neighbour across the first
        // must give 2-1. A hole leaves the reverse edge at 0, and a neighbour wound the wrong way
        // makes 1-2 appear twice.
        EXPECT_EQ(edges.count(e), 1u);
        EXPECT_EQ(edges.count({e.second, e.first}), 1u);
    }
    for (int i = 0; i < brick.GetUVCount(); ++i) {
        EXPECT_GE(brick.GetUV(i)[0], 0.0f);
        EXPECT_LE(brick.GetUV(i)[0], 1.0f);
    }
}

TEST(ContentModel, PackedBrickReadsBackWithTheSameFinalGeometry) {
    const FileSet& files = Built();
    // Names in the file set are lower case with backslashes, the form packName produces in the
    // resource test below.
    auto found = files.find("models\\mdl_brick.qem");
    ASSERT_NE(found, files.end());
    // A copy, because the shared set is const and the stream is given a writable pointer.
    std::vector<unsigned char> bytes = found->second;
    MemoryStream in(FileName("mdl_brick.qem"), 0, 0, IIOStream::STREAM_READ);
    in.UseExternal(bytes.data(), int(bytes.size()));
    Nox::Model read;
    // Deserialize returns the number of bytes it used; matching the file's size shows that nothing
    // was left unread.
    ASSERT_EQ(read.Deserialize(in), int(bytes.size()));
    Nox::Model built;
    // The same size and bevel as the packed brick. If the content build changes its values, these
    // have to follow or the positions will differ.
    BuildBrickModel(Vector3(3, 2, 2), 0.22f, built);
    ASSERT_EQ(read.finalPositions.Count(), built.finalPositions.Count());
    // Compared exactly: storing and loading must not alter the coordinates.
    for (int i = 0; i < built.finalPositions.Count(); ++i) EXPECT_EQ(read.finalPositions[i], built.finalPositions[i]);
    EXPECT_EQ(read.GetFaceCount(), built.GetFaceCount());
    EXPECT_GT(read.GetMeshData().GetIndexCount(), 0);
}

// ---------------------------------------------------------------- the whole set

TEST(ContentBuild, EveryPathTheResourceListsAndAtlasesNameIsInThePack) {
    const FileSet& files = Built();
    auto xml = files.find("resources.xml");
    ASSERT_NE(xml, files.end());
    std::vector<unsigned char> bytes = xml->second;
    MemoryStream in(FileName("resources.xml"), 0, 0, IIOStream::STREAM_READ);
    in.UseExternal(bytes.data(), int(bytes.size()));
    XMLParser resources;
    ASSERT_TRUE(resources.Parse(&in));
    // Turns a path as the resource list writes it into the pack's form: "UI/Logo.PNG" becomes
    // "ui\logo.png". The cast is needed because tolower is undefined for negative char values.
    auto packName = [](std::string path) {
        for (char& c : path) c = (c == '/') ? '\\' : char(std::tolower((unsigned char)c));
        return path;
    };
    for (const wchar_t* group : {L"Resources/Startup", L"Resources/LoadXML", L"Resources/UI", L"Resources/Menu",
                                 L"Resources/Game", L"Resources/Models", L"Resources/Brick"}) {
        const XMLNode* node = resources.FindNode(group);
        ASSERT_NE(node, nullptr) << Narrow(group);
        ResourceScript script;
        script.AddNode(node);
        for (int i = 0; i < script.GetResourceCount(); ++i) {
            std::string path = Param(script.GetParams(i), L"path");
            // Groups and entries without a path name no file, so there is nothing to look for.
            if (path.empty() || Param(script.GetParams(i), L"type") == "group") continue;
            EXPECT_EQ(files.count(packName(path)), 1u) << path;
        }
    }
    const char* named[] = {"bg_loading", "xml_fontpack1", "xml_fontpack2", "xml_uipack", "xml_gamepack",
                           "xml_logopack", "xml_characterpack", "xml_brickpack", "xml_settings",
                           "dialog_box", "mission_box", "mdl_brick"};
    // One script gathers several groups, so each name below may be listed in any of them.
    ResourceScript all;
    all.AddNode(resources.GetRootNode());
    for (const wchar_t* group : {L"Resources/Startup", L"Resources/LoadXML", L"Resources/UI", L"Resources/Models"})
        all.AddNode(resources.FindNode(group));
    for (const char* name : named) EXPECT_NE(Find(all, name), nullptr) << name;

    // Each atlas: its image at the root, every font's descriptor under fonts\.
    const char* fonts[] = {"duro_large", "duro_med", "duro_small", "mirel_small", "round_large",
                           "brick_score", "brick_score_yellow", "brick_score_red"};
    // Filled from both font packs and checked after the loop, so it does not matter which pack
    // holds a font.
    std::set<std::string> fontNames;
    for (const char* pack : {"fontpack1", "fontpack2", "uipack", "gamepack", "logopack", "characterpack", "brickpack"}) {
        auto atlas = files.find(std::string("atlas\\") + pack + ".xml");
        ASSERT_NE(atlas, files.end()) << pack;
        XMLParser parser;
        ASSERT_TRUE(parser.Parse(Wide(std::string(atlas->second.begin(), atlas->second.end()))));
        std::string image = Narrow(CString<wchar_t>(parser.GetRootNode()->GetParamValue(L"imagePath")));
        EXPECT_EQ(files.count(packName(image)), 1u) << image;
        // Eight characters are the length of "fontpack", so this matches both numbered font packs;
        // the others are finished once their image is found.
        if (std::strncmp(pack, "fontpack", 8) != 0) continue;
        ResourceScript script;
        ParseTexturePackerFonts(parser, 1.0f, script);
        for (int i = 0; i < script.GetResourceCount(); ++i) {
            const ResourceParams* p = script.GetParams(i);
            // For a font pack the converter gives raw entries, whose path must be a file in the
            // pack, and font entries, whose names are collected.
            if (Param(p, L"type") == "raw") {
                EXPECT_EQ(files.count(packName(Param(p, L"path"))), 1u);
            }
            if (Param(p, L"type") == "font") fontNames.insert(Param(p, L"name"));
        }
    }
    for (const char* font : fonts) EXPECT_EQ(fontNames.count(font), 1u) << font;
}

TEST(ContentBuild, TexturesArePowerOfTwoPngs) {
    for (const auto& file : Built()) {
        const std::string& name = file.first;
        // The length test comes first: for a name under 4 characters, size() - 4 would wrap round
        // and compare() would throw.
        if (name.size() < 4 || name.compare(name.size() - 4, 4, ".png") != 0) continue;
        const std::vector<unsigned char>& png = file.second;
        // The signature, the header chunk's length and type, and the width and height fill the
        // first 24 bytes of a PNG, so the reads below stay in bounds.
        ASSERT_GT(png.size(), 24u) << name;
        EXPECT_EQ(std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8), 0) << name;
        // PNG stores numbers with the high byte first: 00 00 04 00 is 1024. The width is at byte
        // 16 and the height at byte 20.
        auto be32 = [&](int at) { return int(png[at]) << 24 | int(png[at + 1]) << 16 | int(png[at + 2]) << 8 | png[at + 3]; };
        EXPECT_TRUE(IsPowerOfTwo(be32(16)) && IsPowerOfTwo(be32(20))) << name << " " << be32(16) << "x" << be32(20);
    }
}

TEST(ContentBuild, TwoRunsGiveTheSameBytes) {
    // Built afresh and compared with the cached set from Built(), so two separate runs in one
    // process are set side by side.
    FileSet again;
    std::string error;
    BuildInputs inputs{BRICKFALL_SOURCE_DIR "/assets", ""};
    ASSERT_TRUE(BuildContent(inputs, again, error)) << error;
    const FileSet& first = Built();
    // With equal counts, finding each of the first run's names in the second proves the names are
    // the same. at() throws when one is missing, which gtest reports as a failure.
    ASSERT_EQ(again.size(), first.size());
    for (const auto& file : first) EXPECT_TRUE(again.at(file.first) == file.second) << file.first;
    unsigned char key[PACK_KEY_LENGTH];
    BuildPackKey(key);
    // Both packs get the same key, so a difference can come only from the files or from how the
    // writer lays them out.
    PackWriter a, b;
    ASSERT_TRUE(AddToPack(first, a, error) && AddToPack(again, b, error)) << error;
    std::vector<unsigned char> packA, packB;
    ASSERT_TRUE(a.Build(key, PACK_KEY_LENGTH, packA) && b.Build(key, PACK_KEY_LENGTH, packB));
    EXPECT_TRUE(packA == packB);
}

// The pack the build made: the same bytes as a fresh run over the same
// inputs (sounds included), so the build step is reproducible too.
TEST(ContentBuild, BuiltPackMatchesAFreshRun) {
    // Reads the pack from the build's output folder, so the content target must have run on the
    // present inputs; a stale pack fails the comparison at the end.
    std::ifstream in(BRICKFALL_ASSETS_DIR "/media.pack", std::ios::binary);
    ASSERT_TRUE(in) << "build the content target first";
    std::vector<unsigned char> built((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    FileSet files;
    std::string error;
    BuildInputs inputs{BRICKFALL_SOURCE_DIR "/assets", BRICKFALL_SOUND_DIR};
    ASSERT_TRUE(BuildContent(inputs, files, error)) << error;
    EXPECT_GT(files.count("resources.xml"), 0u);
    bool sounds = false;
    // "sound\" is six characters long. Without this check the packs could match with no sounds in
    // either, and the sound part of the build would go untested.
    for (const auto& f : files) sounds = sounds || f.first.compare(0, 6, "sound\\") == 0;
    EXPECT_TRUE(sounds);
    PackWriter pack;
    ASSERT_TRUE(AddToPack(files, pack, error)) << error;
    unsigned char key[PACK_KEY_LENGTH];
    BuildPackKey(key);
    std::vector<unsigned char> fresh;
    ASSERT_TRUE(pack.Build(key, PACK_KEY_LENGTH, fresh));
    // A plain comparison inside EXPECT_TRUE keeps gtest from printing the bytes of two whole packs
    // when they differ.
    EXPECT_TRUE(fresh == built);
}

// Tuning whose generated block has its rows backwards is refused, naming the
// block (the shipped tuning, built above, passes the same check).
TEST(ContentBuild, RefusesTuningWithBackwardRows) {
    test::TempDir dir;
    ASSERT_TRUE(dir.Write("assets/resources.xml", "<Resources/>"));
    // minRows='6' on Arcade applies to the groups inside it. Wave 1 passes, as 6 is not above 8;
    // in wave 2 the group allows at most 4 rows, so it is refused. The Pattern ahead of that group
    // counts as block 1, which makes the group block 2.
    ASSERT_TRUE(dir.Write("assets/xml/tuning.xml",
                          "<Tuning><Arcade minRows='6'><Wave><Group maxRows='8'/></Wave>"
                          "<Wave><Pattern name='p'/><Group maxRows='4'/></Wave></Arcade></Tuning>"));
    FileSet files;
    std::string error;
    EXPECT_FALSE(BuildContent(BuildInputs{dir.File("assets"), ""}, files, error));
    // The whole message is compared: it gives the file relative to the assets folder and counts
    // waves and blocks from 1.
    EXPECT_EQ(error, "xml/tuning.xml: Tuning/Arcade, wave 2, block 2: minRows is above maxRows");
}
