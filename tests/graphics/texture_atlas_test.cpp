/*
 * Atlas XML is turned into resource script XML, and the result is checked as text, as a parsed
 * tree and as entries of a ResourceScript. The Convert functions replace their output string,
 * while the Parse functions add to a script that may already hold resources. The atlas image comes
 * first as a texture, and what is cut from it refers to that texture by name. Names are
 * lower-cased and lose their file extension.
 */
#include "graphics/texture_atlas.h"

#include <gtest/gtest.h>

#include "foundation/text_encoding.h"
#include "foundation/xml_node.h"
#include "foundation/xml_parser.h"
#include "graphics/resource_script.h"
#include "graphics/resource_types.h"

namespace {

// Wide results pass through here to be compared and printed as narrow text. The returned
// std::string copies the characters before n is destroyed.
std::string Narrow(const CString<wchar_t>& w) {
    CString<char> n;
    ConvertWtoA(w, n);
    return n.c_str();
}

XMLParser Atlas(const wchar_t* text) { return XMLParser(CString<wchar_t>(text)); }

// A plain sprite, a polygon sprite and a sprite without "x".
const wchar_t kSprites[] =
    L"<?xml version=\"1.0\"?>\n"
    L"<TextureAtlas imagePath=\"UI_Pack.PNG\" width=\"512\" height=\"256\">\n"
    L"  <sprite n=\"Button_OK.png\" x=\"64\" y=\"32\" w=\"128\" h=\"64\" pX=\"0.5\" pY=\"0.25\"/>\n"
    L"  <sprite n=\"Star\" x=\"0\" y=\"128\" w=\"40\" h=\"80\" pX=\"0.5\" pY=\"0.25\">\n"
    L"    <vertices>10,20,30,40</vertices>\n"
    L"    <verticesUV>256 128\t512,64</verticesUV>\n"
    L"    <triangles>0 1 2</triangles>\n"
    L"  </sprite>\n"
    L"  <sprite n=\"NoX.png\" y=\"5\" w=\"8\" h=\"9\"/>\n"
    L"</TextureAtlas>\n";

// A sprite with vertices becomes a model, the others a one-frame animation. Vertices are shifted
// by pivot times size: 10 - 0.5 * 40 gives -10, and 40 - 0.25 * 80 gives 20. UVs are divided by
// the atlas size, so 512,64 in a 512 x 256 atlas becomes 1 and 0.25. Commas, spaces and tabs all
// separate numbers. A missing x is written as -1, a missing pivot as 0.
TEST(TextureAtlasTest, SpriteAtlasGoldenScript) {
    CString<wchar_t> out;
    ConvertTexturePackerResources(Atlas(kSprites), 1.0f, out);
    EXPECT_EQ(Narrow(out),
              "<Script>"
              "<Resource type=\"texture\" name=\"ui_pack\" path=\"ui_pack.png\"/>"
              "<Resource type=\"animation\" name=\"button_ok\" texture=\"ui_pack\" scale=\"1.000000\""
              " ox=\"0.500000\" oy=\"0.250000\" x=\"64\" y=\"32\" w=\"128\" h=\"64\" frames=\"1\" framesX=\"1\"/>"
              "<Resource type=\"model\" name=\"star\" texture=\"ui_pack\" ox=\"0.500000\" oy=\"0.250000\""
              " pos=\"-10.000000 0.000000 0 10.000000 20.000000 0 \""
              " uv=\"0.500000 0.500000 1.000000 0.250000 \" tri=\"0 1 2\"/>"
              "<Resource type=\"animation\" name=\"nox\" texture=\"ui_pack\" scale=\"1.000000\""
              " ox=\"0.000000\" oy=\"0.000000\" x=\"-1\" y=\"5\" w=\"8\" h=\"9\" frames=\"1\" framesX=\"1\"/>"
              "</Script>");
}

// Each sprite yields a raw resource and after it the font that names it in data. srcW and srcH are
// the sprite's size rounded up to powers of two: 100 x 60 gives 128 x 64.
TEST(TextureAtlasTest, FontAtlasGoldenScriptRoundsSizesUp) {
    const wchar_t atlas[] =
        L"<TextureAtlas imagePath=\"fontpack1.png\" width=\"1024\" height=\"1024\">"
        L"<sprite n=\"Title.png\" x=\"3\" y=\"4\" w=\"100\" h=\"60\"/>"
        L"<sprite n=\"tiny\" x=\"0\" y=\"0\" w=\"1\" h=\"128\"/>"
        L"</TextureAtlas>";
    CString<wchar_t> out;
    ConvertTexturePackerFonts(Atlas(atlas), 0.5f, out);
    EXPECT_EQ(Narrow(out),
              "<Script>"
              "<Resource type=\"texture\" name=\"fontpack1\" path=\"fontpack1.png\"/>"
              "<Resource type=\"raw\" name=\"fd_title\" path=\"fonts/title.kfd\"/>"
              "<Resource type=\"font\" name=\"title\" data=\"fd_title\" image=\"fontpack1\" scale=\"0.500000\""
              " x=\"3\" y=\"4\" srcW=\"128\" srcH=\"64\"/>"
              "<Resource type=\"raw\" name=\"fd_tiny\" path=\"fonts/tiny.kfd\"/>"
              "<Resource type=\"font\" name=\"tiny\" data=\"fd_tiny\" image=\"fontpack1\" scale=\"0.500000\""
              " x=\"0\" y=\"0\" srcW=\"2\" srcH=\"128\"/>"
              "</Script>");
}

TEST(TextureAtlasTest, PowerOfTwoRounding) {
    // The result is at least 2, also for zero and negative sizes, and an exact power stays as it
    // is: 64 gives 64 but 65 gives 128.
    const int cases[][2] = {{0, 2}, {1, 2}, {2, 2}, {3, 4}, {60, 64}, {64, 64}, {65, 128}, {-5, 2}};
    for (const auto& c : cases) EXPECT_EQ(AtlasPowerOfTwo(c[0]), c[1]) << c[0];
    EXPECT_GT(AtlasPowerOfTwo(0x7FFFFFFF), 0);  // no overflow on bad input
}

TEST(TextureAtlasTest, ValuesAreEscapedAndReadBackWhole) {
    // Entities are decoded when the atlas is read and have to be encoded again in the script,
    // otherwise the quotes in this name would end the attribute early.
    const wchar_t atlas[] =
        L"<TextureAtlas imagePath=\"a&amp;b.png\"><sprite n=\"say &quot;hi&quot;&lt;x&gt;\" w=\"4\" h=\"4\"/>"
        L"</TextureAtlas>";
    CString<wchar_t> out;
    ConvertTexturePackerResources(Atlas(atlas), 1.0f, out);
    XMLParser script(out);
    ASSERT_NE(script.GetRootNode(), nullptr);
    ASSERT_EQ(script.GetRootNode()->GetSubNodeCount(), 2);
    EXPECT_EQ(Narrow(script.GetRootNode()->GetSubNodeAt(0)->GetParamValue(L"name")), "a&b");
    const XMLNode* sprite = script.GetRootNode()->GetSubNodeAt(1);
    EXPECT_EQ(Narrow(sprite->GetParamValue(L"name")), "say \"hi\"<x>");
    EXPECT_EQ(Narrow(sprite->GetParamValue(L"texture")), "a&b");
}

TEST(TextureAtlasTest, AtlasesAddToAScriptAndMergeByName) {
    ResourceScript script;
    ParseTexturePackerResources(
        Atlas(L"<A imagePath=\"one.png\"><s n=\"Star.png\" x=\"1\"/><s n=\"moon\" x=\"2\"/></A>"), 1.0f, script);
    // star matches the earlier Star.png by its final name, so it takes over slot 1 with the new x,
    // texture and scale. Only two is appended, which makes four resources.
    ParseTexturePackerResources(Atlas(L"<A imagePath=\"two.png\"><s n=\"star\" x=\"3\"/></A>"), 2.0f, script);
    ASSERT_EQ(script.GetResourceCount(), 4);
    const wchar_t* names[] = {L"one", L"star", L"moon", L"two"};
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(script.GetParams(i)->name == names[i]) << i;
    const ResourceParams* star = script.GetParams(1);
    EXPECT_TRUE(star->GetParamValue(L"x") == L"3");
    EXPECT_TRUE(star->GetParamValue(L"texture") == L"two");
    EXPECT_TRUE(star->GetParamValue(L"scale") == L"2.000000");

    XMLParser none;
    ParseTexturePackerFonts(none, 1.0f, script);
    EXPECT_EQ(script.GetResourceCount(), 4);
}

TEST(TextureAtlasTest, NoRootGivesNothing) {
    XMLParser empty;
    // The old text shows that the output is cleared even when there is nothing to convert.
    CString<wchar_t> out(L"old");
    ConvertTexturePackerResources(empty, 1.0f, out);
    EXPECT_TRUE(out.IsEmpty());
    ConvertTexturePackerFonts(empty, 1.0f, out);
    EXPECT_TRUE(out.IsEmpty());
}

TEST(TextureAtlasTest, ParseXMLReadsARawResource) {
    ResourceParams p;
    RawResource raw(p);
    const char text[] = "<TextureAtlas imagePath=\"x.png\"/>";
    // The loop stops before the terminating zero, so the resource holds just the characters of the
    // text.
    for (const char* c = text; *c; ++c) raw.bytes.Push((unsigned char)*c);
    XMLParser parser;
    ParseXML(&raw, parser);
    ASSERT_NE(parser.GetRootNode(), nullptr);
    EXPECT_EQ(Narrow(CString<wchar_t>(parser.GetRootNode()->GetName())), "TextureAtlas");
    ParseXML(nullptr, parser);  // changes nothing
    EXPECT_NE(parser.GetRootNode(), nullptr);
}

}  // namespace
