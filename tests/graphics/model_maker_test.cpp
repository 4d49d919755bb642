/*
 * Builds model resources through ModelMaker from binary data, OBJ or COLLADA text, inline lists
 * and sprite parameters, and checks which source is used when several are possible. Streams live
 * in memory, and textures and sprite sheets are registered in the shared resource table under the
 * names that the parameters refer to. That table is purged around each test, so a name registered
 * by one test cannot be found by the next. The last test reads models straight from a registered
 * raw resource.
 */
#include "graphics/model_maker.h"

#include <gtest/gtest.h>

#include "fake_texture.h"
#include "foundation/memory_stream.h"
#include "graphics/resource_lookup.h"
#include "graphics/resource_types.h"
#include "graphics/resources.h"

namespace {

ResourceParams Params(std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> pairs) {
    ResourceParams p;
    for (const auto& kv : pairs) p.AddParam(kv.first, kv.second);
    return p;
}

// Three positions and one triangle, written as OBJ.
const char kObj[] = "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 0 1\nf 1/1 2/2 3/3\n";

// One triangle as a COLLADA geometry.
const char kCollada[] =
    "<?xml version=\"1.0\"?><COLLADA><library_geometries><geometry id=\"g\" name=\"G\"><mesh>"
    "<source id=\"p\"><float_array id=\"pa\" count=\"12\">0 0 0 4 0 0 0 4 0 4 4 0</float_array>"
    "<technique_common><accessor source=\"#pa\" count=\"4\" stride=\"3\"/></technique_common></source>"
    "<vertices id=\"v\"><input semantic=\"POSITION\" source=\"#p\"/></vertices>"
    "<triangles count=\"1\"><input semantic=\"VERTEX\" source=\"#v\" offset=\"0\"/><p>0 1 2</p></triangles>"
    "</mesh></geometry></library_geometries></COLLADA>";

// The stream starts without a buffer and gets its content by writing. The length comes from the
// string, so no terminating zero is stored.
struct TextStream {
    MemoryStream stream;
    explicit TextStream(const std::string& text) : stream(FileName("m"), 0, 0, IIOStream::STREAM_READWRITE) {
        stream.Write(text.data(), int(text.size()));
    }
};

class ModelMakerTest : public ::testing::Test {
protected:
    void SetUp() override { Resources::GetInstance()->Purge(); }
    void TearDown() override { Resources::GetInstance()->Purge(); }

    // The caller owns the result and deletes it unless it hands it to the resource table.
    // EXPECT_NE does not stop the test, and the cast gives null for a null or differently typed
    // resource.
    ModelResource* Make(const ResourceParams& p, IIOStream* stream = nullptr) {
        ModelMaker maker;
        IResource* r = maker.Create(p, stream);
        EXPECT_NE(r, nullptr);
        return dynamic_cast<ModelResource*>(r);
    }
};

TEST_F(ModelMakerTest, BinaryModelByExtensionInAnyCase) {
    Nox::Model source;
    Nox::CreateCube(2.0f, source);
    MemoryStream file(FileName("cube"), 0, 0, IIOStream::STREAM_READWRITE);
    ASSERT_GT(source.Serialize(file), 0);
    // Both passes share one stream, so Create has to read it from the start whatever position the
    // previous user left. The extension picks the binary format, without regard to case.
    for (const wchar_t* path : {L"models/cube.qem", L"models/Cube.QEM"}) {
        ModelResource* m = Make(Params({{L"name", L"cube"}, {L"type", L"model"}, {L"path", path}}), &file);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->model.GetPosCount(), source.GetPosCount());
        EXPECT_EQ(m->model.GetFaceCount(), source.GetFaceCount());
        delete m;
    }
}

TEST_F(ModelMakerTest, TextWithoutALessThanIsObjOtherwiseCollada) {
    TextStream obj(kObj);
    // The paths contradict the content on purpose: OBJ text under .dae here, COLLADA under .obj
    // below. For text the content decides. The position counts, 3 and 4, tell the two sources
    // apart.
    ModelResource* m = Make(Params({{L"name", L"m"}, {L"type", L"model"}, {L"path", L"m.dae"}}), &obj.stream);
    EXPECT_EQ(m->model.GetPosCount(), 3);
    EXPECT_EQ(m->model.GetFaceCount(), 1);
    delete m;

    TextStream dae(kCollada);
    m = Make(Params({{L"name", L"m"}, {L"type", L"model"}, {L"path", L"m.obj"}}), &dae.stream);
    EXPECT_EQ(m->model.GetPosCount(), 4);
    EXPECT_EQ(m->model.GetFaceCount(), 1);
    delete m;

    // The same OBJ lines after a comment are no OBJ any more: nothing to read
    // as COLLADA either.
    TextStream xml(std::string("<!-- a model -->\n") + kObj);
    // The < of the comment line sends the text to the COLLADA side. Create still returns a
    // resource, with an empty model, so unreadable text does not show up as a null result.
    m = Make(Params({{L"name", L"m"}, {L"type", L"model"}, {L"path", L"m.obj"}}), &xml.stream);
    EXPECT_EQ(m->model.GetPosCount(), 0);
    EXPECT_EQ(m->model.GetFaceCount(), 0);
    delete m;
}

TEST_F(ModelMakerTest, InlineListsOnlyWithoutFileContent) {
    // Commas, spaces, tabs and line ends all separate numbers. The 11 position numbers make three
    // positions with two left over, and the 7 uv numbers make three pairs with one left over. The
    // tri list gives (0, 1, 2), then (2, 1, 9), which is dropped for its index 9, and a lone 1
    // that is ignored.
    ResourceParams p = Params({{L"name", L"poly"},
                               {L"type", L"model"},
                               {L"pos", L"0,0,0 10 0 0\t0 10 0\r\n5 5"},
                               {L"uv", L"0 0 1 0 0 1 7"},
                               {L"tri", L"0 1 2 2 1 9 1"}});
    ModelResource* m = Make(p);
    EXPECT_EQ(m->model.GetPosCount(), 3);  // "5 5" completes no position
    EXPECT_EQ(m->model.GetUVCount(), 3);
    ASSERT_EQ(m->model.GetFaceCount(), 1);  // index 9 names nothing
    // One tri index names both the position and the uv of a corner, so the two lists are read in
    // parallel.
    const Nox::ModelVertex& v = m->model.GetVertex(m->model.GetFace(0).vertex[1]);
    EXPECT_EQ(v.pos, 1);
    EXPECT_EQ(v.uv, 1);
    EXPECT_EQ(v.normal, -1);
    EXPECT_EQ(v.diffuse, -1);
    EXPECT_EQ(m->model.finalPositions.Count(), 3);  // final geometry computed
    EXPECT_EQ(m->model.GetPos(1).x, 10.0f);
    delete m;

    // A file with content wins over the lists; an empty one does not.
    TextStream obj(kObj);
    ResourceParams both = p;
    // The OBJ has its second position at x = 1 and the inline list has it at x = 10, so that one
    // value tells which source was used.
    both.AddParam(L"path", L"m.obj");
    m = Make(both, &obj.stream);
    EXPECT_EQ(m->model.GetUVCount(), 3);
    EXPECT_EQ(m->model.GetPos(1).x, 1.0f);
    delete m;
    MemoryStream empty(FileName("e"), 0, 0, IIOStream::STREAM_READ);
    m = Make(both, &empty);
    EXPECT_EQ(m->model.GetPos(1).x, 10.0f);
    delete m;

    // Any list missing: an empty model, still made.
    m = Make(Params({{L"name", L"x"}, {L"type", L"model"}, {L"pos", L"0 0 0"}, {L"uv", L"0 0"}}));
    // The tri list is absent, so even the valid position is not kept: the inline lists count as
    // one unit.
    EXPECT_EQ(m->model.GetPosCount(), 0);
    delete m;
}

TEST_F(ModelMakerTest, SpriteRecordFromTextureOrSheet) {
    FakeTexture* tex = new FakeTexture(Params({{L"name", L"tex"}, {L"type", L"texture"}}), 256, 128);
    ASSERT_TRUE(Resources::GetInstance()->Add(tex));
    AnimationResource* sheet = new AnimationResource(Params({{L"name", L"sheet"}, {L"type", L"animation"}}), nullptr);
    // The sheet's frame starts 64 pixels down a texture 128 high, which gives the v of 64 / 128 =
    // 0.5 expected below.
    sheet->anim.Initialize(tex, 0, 64, 32, 32, 1, 1, 1);
    ASSERT_TRUE(Resources::GetInstance()->Add(sheet));

    ModelResource* m = Make(Params({{L"name", L"a"}, {L"type", L"model"}, {L"texture", L"tex"}}));
    EXPECT_EQ(m->anim.texture, tex);
    EXPECT_EQ(m->anim.width, 256);
    EXPECT_EQ(m->anim.du, 1.0f);
    delete m;

    m = Make(Params({{L"name", L"b"}, {L"type", L"model"}, {L"texture", L"tex"}, {L"anim", L"sheet"}}));
    // Both parameters are given here, and the sheet's record replaces the one for the whole
    // texture, so the width is 32 and not 256.
    EXPECT_EQ(m->anim.v, 0.5f);
    EXPECT_EQ(m->anim.width, 32);
    delete m;

    m = Make(Params({{L"name", L"c"}, {L"type", L"model"}, {L"texture", L"missing"}, {L"anim", L"tex"}}));
    EXPECT_EQ(m->anim.texture, nullptr);  // "tex" is no sheet: the record stays
    // Naming a texture that cannot be found still fills the record, with a null texture and a
    // width of 32. Naming no texture at all, as in the last case, leaves the width at 0.
    EXPECT_EQ(m->anim.width, 32);
    delete m;

    m = Make(Params({{L"name", L"d"}, {L"type", L"model"}}));
    EXPECT_EQ(m->anim.texture, nullptr);
    EXPECT_EQ(m->anim.width, 0);
    delete m;
}

TEST_F(ModelMakerTest, GetModelResourceReadsARawResourceAsCollada) {
    RawResource* raw = new RawResource(Params({{L"name", L"dae"}, {L"type", L"raw"}}));
    // The loop stops before the terminating zero, so the raw bytes hold just the text.
    for (const char* c = kCollada; *c; ++c) raw->bytes.Push((unsigned char)*c);
    ASSERT_TRUE(Resources::GetInstance()->Add(raw));
    // This one is registered and not deleted here; it serves as a resource that exists but has the
    // wrong type for the lookup.
    ModelResource* notRaw = Make(Params({{L"name", L"model"}, {L"type", L"model"}}));
    ASSERT_TRUE(Resources::GetInstance()->Add(notRaw));

    Nox::Array<Nox::Model> models;
    GetModelResource("dae", models);
    ASSERT_EQ(models.Count(), 1);
    // The document has no scene, so the geometry itself becomes the model.
    EXPECT_EQ(models[0].GetPosCount(), 4);
    GetModelResource("missing", models);
    GetModelResource("model", models);
    // An unknown name and a resource of another type both leave the array as it was, with the
    // earlier model still in it.
    EXPECT_EQ(models.Count(), 1);
}

}  // namespace
