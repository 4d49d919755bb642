/*
 * Runs the resource loader from files on disk to registered resources, with textures checked
 * through a real GL context. A test puts files into a pack or writes them loose under the asset
 * root, turns a piece of XML into a ResourceScript, loads it and looks the results up in the
 * Resources singleton. That registry is shared by the whole process, so the fixture purges it
 * before and after each test. Packed files exist for the loader only after WritePack has run. Path
 * look-up, atlas conversion, texture reloading and load callbacks are covered on the same base.
 */
#include "graphics/resource_loader.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/asset_stream.h"
#include "foundation/memory_stream.h"
#include "foundation/pack_key.h"
#include "foundation/text_encoding.h"
#include "foundation/xml_parser.h"
#include "graphics/font.h"
#include "graphics/font_descriptor.h"
#include "graphics/load_callback.h"
#include "graphics/model_maker.h"
#include "graphics/resource_lookup.h"
#include "graphics/resource_types.h"
#include "graphics/resources.h"
#include "graphics/texture.h"
#include "graphics/texture_atlas.h"
#include "platform/host/gl_state.h"
#include "platform/host/paths.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/png_writer.h"
#include "tests/support/temp_dir.h"
#include "tools/pack_writer.h"

namespace {

using testgl::Rgba;

// Four bytes are appended for each pixel, so px ends up with w * h * 4 bytes. With one colour
// throughout, a test may read any texel and expect the same value.
std::string Solid(int w, int h, Rgba c) {
    std::vector<uint8_t> px;
    for (int i = 0; i < w * h; ++i) px.insert(px.end(), {c.r, c.g, c.b, c.a});
    std::vector<uint8_t> png = testpng::MakePng(uint32_t(w), uint32_t(h), 6, px);
    return std::string(png.begin(), png.end());
}

// Makes a font descriptor with the single glyph A, written to a memory stream and returned as
// bytes ready for Pack. Its UVs run from 0.5 to 1, the lower right quarter of whatever image area
// the font gets; the atlas test works out its expected numbers from that, so changing them here
// changes the results there.
std::string Descriptor() {
    FontDescriptorWriter w;
    w.header.size1 = 20;
    w.header.size2 = 24;
    FontDescriptorGlyph& a = w.AddGlyph('A');
    a.u0 = 0.5f;
    a.v0 = 0.5f;
    a.u1 = 1.0f;
    a.v1 = 1.0f;
    a.width = 10;
    a.xAdvance = 11.0f;
    MemoryStream s(FileName("kfd"), 0, 0, IIOStream::STREAM_READWRITE);
    w.Write(s);
    // The length is passed along because the data is binary and a zero byte must not end the
    // string.
    return std::string(reinterpret_cast<const char*>(s.GetData()), size_t(s.GetSize()));
}

// Hands the root node to the script whatever its tag is called, which is why the tests can use
// both Resources and R. The parser ends with this function while the script lives on, so the
// script must not depend on the parser's nodes.
ResourceScript Script(const wchar_t* xml) {
    XMLParser parser{CString<wchar_t>(xml)};
    ResourceScript script;
    script.AddNode(parser.GetRootNode());
    return script;
}

// Returns the content of a raw resource, or a marker text if it is not registered, so that a
// missing resource and an empty file give different answers.
std::string Bytes(const char* name) {
    CString<wchar_t> wide;
    ConvertAtoW(CString<char>(name), wide);
    RawResource* r = FindRaw(wide.c_str());
    if (!r) return "<none>";
    return std::string(reinterpret_cast<const char*>(r->bytes.data), size_t(r->bytes.Count()));
}

// The asset root is a fresh folder holding "media.pack" and loose files.
class LoaderTest : public GlTest {
protected:
    // The base class goes first, since it sets up what the tests use as gl. The asset root and
    // search paths are global settings as well, so they are set anew before each test and reset
    // after it.
    void SetUp() override {
        GlTest::SetUp();
        host::SetAssetRoot(dir.Path());
        host::ClearSearchPaths();
        Resources::GetInstance()->Purge();
    }
    void TearDown() override {
        Resources::GetInstance()->Purge();
        host::ClearSearchPaths();
        host::SetAssetRoot("");
    }

    // Only collects the file in memory. A failed ASSERT leaves this helper, not the calling test,
    // though the test is still marked as failed.
    void Pack(const std::string& name, const std::string& bytes) {
        ASSERT_TRUE(pack.Add(name, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
    }
    // Writes all that was collected so far. Call it after the last Pack and before the load that
    // has to see the files.
    void WritePack() {
        unsigned char key[PACK_KEY_LENGTH];
        BuildPackKey(key);
        ASSERT_TRUE(pack.WriteFile(dir.File("media.pack"), key, PACK_KEY_LENGTH)) << pack.Error();
    }
    int Count() { return Resources::GetInstance()->GetResourceCount(); }

    // Reads one texel of a texture through a framebuffer.
    Rgba Texel(unsigned id, int x, int y) {
        // If the framebuffer is not complete, nothing is read and the result stays all zero, which
        // differs from the opaque colours the tests expect.
        Rgba c = {0, 0, 0, 0};
        GLuint fbo = 0;
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, id, 0);
        // The read stores four bytes starting at c.r, so r, g, b and a must lie next to each other
        // in that order.
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE)
            glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &c.r);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &fbo);
        // Comes last so that the fixture's binding, and not framebuffer 0, is in place when the
        // test goes on.
        gl->BindFramebuffer();
        return c;
    }

    test::TempDir dir;
    PackWriter pack;
};

// The file both.txt exists in the pack and in the assets with different text, so the bytes tell
// which source was used.
TEST_F(LoaderTest, PackWinsAssetsFallBackAndMissingFilesRetry) {
    Pack("data/both.txt", "from the pack");
    WritePack();
    dir.Write("data/both.txt", "from the assets");
    dir.Write("data/only.txt", "assets only");
    // The first path is spelled in another case than the packed name data/both.txt and must still
    // be found.
    ResourceScript script = Script(
        L"<Resources>"
        L"<Resource name=\"both\" type=\"raw\" path=\"Data/Both.TXT\"/>"
        L"<Resource name=\"only\" type=\"raw\" path=\"data/only.txt\"/>"
        L"<Resource name=\"later\" type=\"raw\" path=\"data/later.txt\"/>"
        L"</Resources>");
    LoadResources(script);
    EXPECT_EQ(Bytes("both"), "from the pack");
    EXPECT_EQ(Bytes("only"), "assets only");
    EXPECT_EQ(Bytes("later"), "<none>");
    // The entry whose file is missing leaves nothing behind in the registry. That is what lets a
    // later load of the same script try it again.
    EXPECT_EQ(Count(), 2);

    LoadResources(script);  // nothing twice
    EXPECT_EQ(Count(), 2);

    dir.Write("data/later.txt", "here now");
    // The first two entries are already registered, so this load adds just the third.
    LoadResources(script);
    EXPECT_EQ(Bytes("later"), "here now");
    EXPECT_EQ(Count(), 3);
}

TEST_F(LoaderTest, WithoutAPackEverythingComesFromTheAssets) {
    dir.Write("a.txt", "plain");
    LoadResources(Script(L"<R><Resource name=\"a\" type=\"raw\" path=\"a.txt\"/></R>"));
    EXPECT_EQ(Bytes("a"), "plain");

    dir.Write("media.pack", "not a pack at all");  // a broken pack is the same
    dir.Write("b.txt", "plain too");
    // This needs a new resource name, because an entry called a is registered by now and would not
    // be loaded again.
    LoadResources(Script(L"<R><Resource name=\"b\" type=\"raw\" path=\"b.txt\"/></R>"));
    EXPECT_EQ(Bytes("b"), "plain too");
}

TEST_F(LoaderTest, TypesNamesAndOrder) {
    // Textures need a GL context. With a null gl the test ends here and counts as passed.
    if (!gl) return;
    Pack("font.png", Solid(8, 8, {255, 0, 0, 255}));
    Pack("fonts/f.kfd", Descriptor());
    Pack("x.txt", "x");
    Pack("models/tri.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    WritePack();
    // Entries are handled in script order. The font early names a descriptor and a texture that
    // come after it, so it cannot be made, while late has the same attributes and follows them.
    // The type Raw with a capital, the type sound and the entries without a name or a type make
    // nothing.
    ResourceScript script = Script(
        L"<Resources>"
        L"<Resource name=\"early\" type=\"font\" data=\"fd_f\" image=\"fonttex\"/>"
        L"<Resource name=\"fonttex\" type=\"texture\" path=\"font.png\"/>"
        L"<Resource name=\"fd_f\" type=\"raw\" path=\"fonts/f.kfd\"/>"
        L"<Resource name=\"late\" type=\"font\" data=\"fd_f\" image=\"fonttex\"/>"
        L"<Resource name=\"capital\" type=\"Raw\" path=\"x.txt\"/>"
        L"<Resource name=\"other\" type=\"sound\" path=\"x.txt\"/>"
        L"<Resource type=\"raw\" path=\"x.txt\"/>"
        L"<Resource name=\"notype\" path=\"x.txt\"/>"
        L"<Resource name=\"tri\" type=\"model\" path=\"Models/Tri.obj\" texture=\"fonttex\"/>"
        L"</Resources>");
    LoadResources(script);
    // The four are fonttex, fd_f, late and tri.
    EXPECT_EQ(Count(), 4);
    ModelResource* tri = dynamic_cast<ModelResource*>(Resources::GetInstance()->Get("tri"));
    ASSERT_NE(tri, nullptr);
    EXPECT_EQ(tri->model.GetFaceCount(), 1);
    // The texture attribute is a resource name, resolved against textures that are already
    // registered, so the model has to follow its texture in the script.
    EXPECT_EQ(tri->anim.texture, FindTexture(L"fonttex"));
    EXPECT_EQ(Resources::GetInstance()->Get("early"), nullptr);
    EXPECT_EQ(Resources::GetInstance()->Get("capital"), nullptr);
    EXPECT_EQ(Resources::GetInstance()->Get("other"), nullptr);
    ITexture* tex = FindTexture(L"fonttex");
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->GetWidth(), 8);
    EXPECT_NE(tex->GetId(), 0u);
    Font* font = dynamic_cast<Font*>(Resources::GetInstance()->Get("late"));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->GetGlyph(L'A').texture, tex);
    EXPECT_EQ(font->GetGlyph(L'A').xAdvance, 11.0f);

    // A second load makes the font that came too early.
    LoadResources(script);
    EXPECT_NE(Resources::GetInstance()->Get("early"), nullptr);
    EXPECT_EQ(Count(), 5);

    // The script also lists entries that were never made, and unloading has to pass over them.
    UnloadResources(script);
    EXPECT_EQ(Count(), 0);
}

TEST_F(LoaderTest, SheetsOnTexturesAndOnTheirOwnImage) {
    if (!gl) return;
    Pack("sheet.png", Solid(64, 32, {0, 255, 0, 255}));
    Pack("own.png", Solid(16, 16, {0, 0, 255, 255}));
    WritePack();
    LoadResources(Script(
        L"<Resources>"
        L"<Resource name=\"sheet\" type=\"texture\" path=\"sheet.png\"/>"
        L"<Resource name=\"on\" type=\"animation\" texture=\"sheet\" x=\"16\" w=\"16\" h=\"16\" framesX=\"2\"/>"
        L"<Resource name=\"own\" type=\"animation\" path=\"own.png\" framesX=\"4\" framesY=\"4\"/>"
        L"<Resource name=\"nofile\" type=\"animation\" path=\"none.png\"/>"
        L"</Resources>"));
    AnimationData on, own;
    GetAnimResource("on", on);
    GetAnimResource("own", own);
    EXPECT_EQ(on.texture, FindTexture(L"sheet"));
    // The sheet is 64 x 32. With x = 16, w = 16 and h = 16 this gives u = 16 / 64 = 0.25, du = 16
    // / 64 = 0.25 and dv = 16 / 32 = 0.5.
    EXPECT_EQ(on.u, 0.25f);
    EXPECT_EQ(on.du, 0.25f);
    EXPECT_EQ(on.dv, 0.5f);
    EXPECT_EQ(on.framesX, 2);
    ASSERT_NE(own.texture, nullptr);
    // Without w and h the sheet takes the whole 16 x 16 image, so width is 16 and not the 4 texels
    // of one frame. The frame count is 4 * 4 = 16.
    EXPECT_EQ(own.width, 16);
    EXPECT_EQ(own.frames, 16);
    EXPECT_EQ(FindTexture(L"own"), nullptr);  // the sheet's image is not registered
    EXPECT_EQ(Resources::GetInstance()->Get("nofile"), nullptr);
}

// The red texture comes from the pack and the blue one is a loose file, so reloading is checked
// for both sources. It also covers both kinds of animation, one on a registered texture and one
// with its own image.
TEST_F(LoaderTest, ReloadTexturesAfterTheContextWasRebuilt) {
    if (!gl) return;
    Pack("sheet.png", Solid(4, 4, {255, 0, 0, 255}));
    WritePack();
    dir.Write("own.png", Solid(4, 4, {0, 0, 255, 255}));
    ResourceScript script = Script(
        L"<Resources>"
        L"<Resource name=\"sheet\" type=\"texture\" path=\"sheet.png\"/>"
        L"<Resource name=\"on\" type=\"animation\" texture=\"sheet\"/>"
        L"<Resource name=\"own\" type=\"animation\" path=\"own.png\"/>"
        L"</Resources>");
    LoadResources(script);
    ITexture* sheet = FindTexture(L"sheet");
    AnimationResource* own = FindAnimation(L"own");
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(own->GetOwnedTexture(), nullptr);
    EXPECT_TRUE(testgl::Near(Texel(sheet->GetId(), 1, 1), {255, 0, 0, 255}));

    // What the shell does on "event_renderer_recreated".
    ASSERT_TRUE(gl->Recreate());
    host::NotifyGlContextLost();
    gl->BindFramebuffer();
    // The object still holds its old id, but the new context knows no such texture. This has to be
    // checked before new textures are made, since GL may hand out the same id again.
    EXPECT_FALSE(glIsTexture(sheet->GetId()));

    // The sheet on the texture must follow a texture registered anew, too.
    Resources::GetInstance()->RemoveAndDelete(sheet);
    LoadResources(script);
    ITexture* again = FindTexture(L"sheet");
    ASSERT_NE(again, nullptr);
    // Has to run after the texture is registered again, because the animation on it finds its new
    // texture by name.
    ReloadTextures();

    EXPECT_TRUE(glIsTexture(again->GetId()));
    EXPECT_TRUE(testgl::Near(Texel(again->GetId(), 1, 1), {255, 0, 0, 255}));
    AnimationData on;
    GetAnimResource("on", on);
    EXPECT_EQ(on.texture, again);
    // The pointer own is still valid, as this animation was never removed. Its texture must have
    // been loaded again, and the animation data must point to the texture that the resource owns
    // now.
    ASSERT_NE(own->GetOwnedTexture(), nullptr);
    EXPECT_TRUE(glIsTexture(own->GetOwnedTexture()->GetId()));
    EXPECT_TRUE(testgl::Near(Texel(own->GetOwnedTexture()->GetId(), 2, 2), {0, 0, 255, 255}));
    EXPECT_EQ(own->anim.texture, own->GetOwnedTexture());
}

// A reload that finds no file must leave the old id and size alone instead of emptying the
// texture. The image is a loose file here so that it can be deleted between the two steps.
TEST_F(LoaderTest, TexturesWhoseFileIsGoneKeepTheirState) {
    if (!gl) return;
    dir.Write("t.png", Solid(2, 2, {9, 9, 9, 255}));
    LoadResources(Script(L"<R><Resource name=\"t\" type=\"texture\" path=\"t.png\"/></R>"));
    ITexture* t = FindTexture(L"t");
    ASSERT_NE(t, nullptr);
    unsigned id = t->GetId();
    std::remove(dir.File("t.png").c_str());
    ReloadTextures();
    EXPECT_EQ(t->GetId(), id);
    EXPECT_EQ(t->GetWidth(), 2);
}

// Works in two loads. The first brings in the atlas XML files as raw resources; these are parsed
// and converted into a second script, which is then loaded like any other. The converter makes
// resource names from sprite and image names in lower case without .png, so Button_OK.png becomes
// button_ok.
TEST_F(LoaderTest, AtlasesEndToEnd) {
    if (!gl) return;
    Pack("ui_pack.png", Solid(128, 64, {255, 255, 255, 255}));
    Pack("ui_pack.xml",
         "<TextureAtlas imagePath=\"UI_Pack.png\" width=\"128\" height=\"64\">"
         "<sprite n=\"Button_OK.png\" x=\"32\" y=\"16\" w=\"64\" h=\"32\" pX=\"0.5\" pY=\"0.5\"/>"
         "<sprite n=\"dot\" x=\"0\" y=\"0\" w=\"8\" h=\"8\"/>"
         "<sprite n=\"Shard.png\" x=\"0\" y=\"32\" w=\"32\" h=\"32\" pX=\"0.5\" pY=\"0.5\">"
         "<vertices>0 0 32 0 0 32</vertices><verticesUV>0 32 32 32 0 64</verticesUV>"
         "<triangles>0 1 2</triangles></sprite>"
         "</TextureAtlas>");
    Pack("fontpack.png", Solid(256, 256, {255, 255, 255, 255}));
    Pack("fontpack.xml",
         "<TextureAtlas imagePath=\"fontpack.png\" width=\"256\" height=\"256\">"
         "<sprite n=\"Title.png\" x=\"128\" y=\"64\" w=\"100\" h=\"60\"/>"
         "</TextureAtlas>");
    // Neither XML file mentions this path. It follows from the sprite name, Title.png giving
    // fonts/title.kfd.
    Pack("fonts/title.kfd", Descriptor());
    WritePack();
    LoadResources(Script(
        L"<R><Resource name=\"xml_uipack\" type=\"raw\" path=\"ui_pack.xml\"/>"
        L"<Resource name=\"xml_fontpack1\" type=\"raw\" path=\"fontpack.xml\"/></R>"));

    ResourceScript converted;
    XMLParser ui, fonts;
    ParseXML(FindRaw(L"xml_uipack"), ui);
    ParseXML(FindRaw(L"xml_fontpack1"), fonts);
    ParseTexturePackerResources(ui, 1.0f, converted);
    ParseTexturePackerFonts(fonts, 1.0f, converted);
    // Four come from the first atlas, its texture and three sprites, and three from the second,
    // its texture, the descriptor fd_title and the font title.
    EXPECT_EQ(converted.GetResourceCount(), 7);
    LoadResources(converted);

    AnimationData button;
    GetAnimResource("button_ok", button);
    EXPECT_EQ(button.texture, FindTexture(L"ui_pack"));
    // In the 128 x 64 atlas, u = 32 / 128 = 0.25, v = 16 / 64 = 0.25 and du = 64 / 128 = 0.5.
    EXPECT_EQ(button.u, 0.25f);
    EXPECT_EQ(button.v, 0.25f);
    EXPECT_EQ(button.du, 0.5f);
    EXPECT_EQ(button.width, 64);
    EXPECT_EQ(button.originX, 0.5f);
    EXPECT_EQ(button.frames, 1);

    ModelResource* shard = dynamic_cast<ModelResource*>(Resources::GetInstance()->Get("shard"));
    ASSERT_NE(shard, nullptr);
    EXPECT_EQ(shard->anim.texture, FindTexture(L"ui_pack"));
    // Stops the test if the count is wrong, because the checks below read positions up to index 2.
    ASSERT_EQ(shard->model.GetPosCount(), 3);
    EXPECT_EQ(shard->model.GetFaceCount(), 1);
    // The pivot of 0.5 on a 32 x 32 sprite lies at 16, so x = 0 becomes -16 and y = 32 becomes 16.
    // The last UV is given in texels of the atlas, and 64 / 64 = 1.
    EXPECT_EQ(shard->model.GetPos(0).x, -16.0f);  // pivot at the origin
    EXPECT_EQ(shard->model.GetPos(2).y, 16.0f);
    EXPECT_EQ(shard->model.GetUV(2).y, 1.0f);

    // The sprite measures 100 x 60, but glyph UVs are scaled by 128 x 64, the next powers of two.
    // That makes u0 = 0.75, v0 = 0.375 and u1 = 1.
    Font* title = dynamic_cast<Font*>(Resources::GetInstance()->Get("title"));
    ASSERT_NE(title, nullptr);
    // Glyph "A" covers the lower right quarter of its 128 x 64 block at (128, 64).
    EXPECT_FLOAT_EQ(title->GetGlyph(L'A').u0, (128 + 64) / 256.0f);
    EXPECT_FLOAT_EQ(title->GetGlyph(L'A').v0, (64 + 32) / 256.0f);
    EXPECT_FLOAT_EQ(title->GetGlyph(L'A').u1, 1.0f);
    EXPECT_NE(Resources::GetInstance()->Get("fd_title"), nullptr);
}

// While there is no file, the call still returns a parser, just one without a root node, and
// registers nothing, so callers have to test the root. A later call tries again and fills the same
// parser object, which keeps pointers from earlier calls usable.
TEST_F(LoaderTest, ResourceXmlIsReadOnceItExists) {
    XMLParser* first = GetResourceXML();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetRootNode(), nullptr);
    EXPECT_EQ(Count(), 0);

    Pack("resources.xml", "<Resources><Startup><Resource name=\"a\" type=\"raw\" path=\"a.txt\"/></Startup></Resources>");
    WritePack();
    XMLParser* second = GetResourceXML();
    EXPECT_EQ(second, first);
    ASSERT_NE(second->GetRootNode(), nullptr);
    EXPECT_NE(second->FindNode(L"Resources/Startup"), nullptr);
    EXPECT_NE(Resources::GetInstance()->Get("xml_resources"), nullptr);
}

TEST_F(LoaderTest, ResourcePathTakesOffOnlyALeadingAssetsFolder) {
    dir.Write("top.txt", "t");
    EXPECT_STREQ(GetResourcePath("top.txt").GetPath(), "top.txt");
    EXPECT_STREQ(GetResourcePath("assets/top.txt").GetPath(), "top.txt");
    // An absolute search path with "assets/" inside it stays whole.
    std::string deep = dir.File("game/assets/extra/");
    dir.Write("game/assets/extra/deep.txt", "d");
    host::AddSearchPath(deep);
    // The result is the search path and the file name joined as they are, so the search path needs
    // its closing slash. The name member keeps what was asked for, and an empty path means that
    // nothing was found.
    EXPECT_EQ(std::string(GetResourcePath("deep.txt").GetPath()), deep + "deep.txt");
    EXPECT_STREQ(GetResourcePath("deep.txt").name.c_str(), "deep.txt");
    EXPECT_STREQ(GetResourcePath("nowhere.txt").GetPath(), "");
}

// Null factories are skipped in either position. On a hit the name is rewritten to the spelling
// that was found, so it can be opened directly; on a miss it stays as the caller gave it.
TEST_F(LoaderTest, LocateFilePicksTheFirstFactoryThatHasIt) {
    dir.Write("data/only.txt", "x");
    AssetStream assets;
    FileName name("Data/Only.TXT");
    EXPECT_EQ(LocateFile(nullptr, &assets, name), &assets);
    EXPECT_STREQ(name.GetPath(), "data/only.txt");
    FileName missing("Data/None.txt");
    EXPECT_EQ(LocateFile(&assets, nullptr, missing), nullptr);
    EXPECT_STREQ(missing.GetPath(), "Data/None.txt");
}

// Turns each call into one line of text, so a single vector comparison checks the messages, their
// number and their order.
struct Recorder : ILoadCallback {
    std::vector<std::string> lines;
    void SetLoadProgress(int p, const char* m) override { lines.push_back(std::to_string(p) + " " + m); }
    void LoadError(const char* m) override { lines.push_back(std::string("error ") + m); }
    void LoadWarning(const char* m) override { lines.push_back(std::string("warning ") + m); }
};

TEST_F(LoaderTest, LoadResourceMainChecksAndReports) {
    Recorder rec;
    // Progress is the index of the entry over the number of entries: the first of four gives 0 and
    // the last 3 * 100 / 4 = 75. The two in between lack a name or a type and report an error in
    // place of progress. The last one has no path and still passes, since only name and type are
    // checked.
    LoadRequest request = {&rec, Script(
        L"<R><Resource name=\"a\" type=\"raw\" path=\"a.txt\"/><Resource type=\"raw\"/>"
        L"<Resource name=\"c\"/><Resource name=\"d\" type=\"raw\"/></R>"), nullptr};
    EXPECT_EQ(LoadResourceMain(&request), 0);
    std::vector<std::string> want = {"0 Loading a", "error LoadResourceMain : null resource name",
                                     "error LoadResourceMain : null resource type", "75 Loading d",
                                     "100 Loading complete"};
    EXPECT_EQ(rec.lines, want);
    EXPECT_EQ(Count(), 0);  // makes nothing

    // An empty script ends with the error alone, without the closing progress message.
    LoadRequest empty = {&rec, ResourceScript(), nullptr};
    rec.lines.clear();
    LoadResourceMain(&empty);
    EXPECT_EQ(rec.lines, std::vector<std::string>{"error LoadResourceMain : empty script"});
    empty.callback = nullptr;  // a local callback takes the messages
    EXPECT_EQ(LoadResourceMain(&empty), 0);
}

// Errors and warnings are collected apart, each with its own count, and progress messages leave no
// trace in either text.
TEST(DefaultCallbackTest, KeepsMessagesWithLineEnds) {
    DefaultCallback cb;
    cb.SetLoadProgress(50, "ignored");
    cb.LoadError("one");
    cb.LoadError("two");
    cb.LoadWarning("w");
    EXPECT_EQ(cb.GetErrorCount(), 2);
    EXPECT_STREQ(cb.GetErrorMsg().c_str(), "one\ntwo\n");
    EXPECT_EQ(cb.GetWarningCount(), 1);
    EXPECT_STREQ(cb.GetWarningMsg().c_str(), "w\n");
}

}  // namespace
