// Crack decals and brick chunks drawn through the game's shaders with the
// game's own models: the decals face the camera and sit centred on their
// point, the chunks show up round the brick.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "effects/brick_smash.h"
#include "effects/crack.h"
#include "effects/force_field.h"
#include "foundation/rng.h"
#include "graphics/model_maker.h"
#include "graphics/obj_parser.h"
#include "graphics/renderer.h"
#include "graphics/resources.h"
#include "graphics/surface.h"
#include "graphics/texture.h"
#include "shell/shared_buffers.h"
#include "tests/support/graphics_fixture.h"

namespace {

// World x and y equal pixels under this fixture's projection, so a test can put an effect at (w /
// 2, h / 2) and read it back at that very pixel. The plain white picture makes a drawn pixel easy
// to tell from the black background.
class SmashPictureTest : public GraphicsDeviceTest {
protected:
    void SetUp() override {
        GraphicsDeviceTest::SetUp();
        // A skipped base SetUp leaves the pointers below null, which is why TearDown tests the
        // same flag before it touches them.
        if (IsSkipped()) return;
        // The static is set to 99 once per process and then runs on, so a later test gets other
        // draws and its checks must hold for whatever turn or throw comes up. Being static, it
        // also needs no capture in the lambda.
        static uint32_t counter = 99;
        SeedRandomGenerators([]() { return counter = counter * 747796405u + 2891336453u; });
        SetEffectComplexity(1.0f);
        white = SolidTexture(255, 255, 255);
        picture = AnimationData(white);
        picture.du = picture.dv = 1.0f;
        picture.width = picture.height = 512;
        picture.frames = picture.framesX = picture.framesY = 1;
        meshes = MeshBuffer(8192);
        sprites = SpriteBuffer(8192);
        // Kept before the global is replaced, so that TearDown can put it back for the tests that
        // follow.
        savedMeshVB = VB::pMeshVB;
        VB::pMeshVB = meshes;
        proj.SetIdentity();
        testgl::OrthoPixels(gl->Width(), gl->Height(), proj.m);
    }
    void TearDown() override {
        if (!IsSkipped()) {
            // The caches are emptied while the models still exist, so that none outlives the model
            // it was made from.
            BrickSmash::ClearMeshCaches();
                for (ModelResource* m : added) Resources::GetInstance()->RemoveAndDelete(m);
            VB::pMeshVB = savedMeshVB;
            delete white;
        }
        GraphicsDeviceTest::TearDown();
    }

    // The game's model from the source assets, registered under its name.
    ModelResource* AddModel(const char* name, const AnimationData& anim) {
        std::ifstream in(std::string(BRICKFALL_SOURCE_DIR) + "/assets/xml/smash/" + name + ".obj");
        // A file that fails to open raises nothing here and simply gives an empty text.
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        CString<wchar_t> wide;
        // Going through unsigned char keeps bytes above 127 from being sign-extended.
        for (char c : text) wide += wchar_t(static_cast<unsigned char>(c));
        ResourceParams p;
        CString<wchar_t> wname;
        for (const char* c = name; *c; ++c) wname += wchar_t(*c);
        p.AddParam(CString<wchar_t>(L"name"), wname);
        ModelResource* m = new ModelResource(p);
        ObjParser parser;
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this
        // function has to return a pointer.
        EXPECT_TRUE(parser.Parse(wide, m->model)) << name;
        m->anim = anim;
        EXPECT_TRUE(Resources::GetInstance()->Add(m));
        added.push_back(m);
        return m;
    }

    Renderer& Begin(Renderer& r) {
        r.SetTransform(TT_PROJECTION, proj);
        r.SetTransform(TT_VIEW, Nox::Transform());
        return r;
    }

    int CountNot(testgl::Rgba background) {
        int n = 0;
        std::vector<uint8_t> frame = testgl::ReadFrame();
        for (size_t i = 0; i + 3 < frame.size(); i += 4)
            if (!testgl::Near(testgl::Rgba{frame[i], frame[i + 1], frame[i + 2], frame[i + 3]}, background, 8)) ++n;
        return n;
    }

    Texture* white = nullptr;
    AnimationData picture;
    VertexBuffer* meshes = nullptr;
    VertexBuffer* sprites = nullptr;
    VertexBuffer* savedMeshVB = nullptr;
    Nox::Transform proj;
    std::vector<ModelResource*> added;
};

TEST_F(SmashPictureTest, CrackDecalsFaceTheCameraCentredOnTheirPoint) {
    for (const char* name : {"crack_1", "crack_2", "crack_3"}) AddModel(name, picture);
    const int w = gl->Width(), h = gl->Height();
    // Two rounds with the big decal at scale 0.05, then four with the small kind at 0.1, each with
    // its own random turn.
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        Crack crack;
        crack.Initialize(meshes);
        // Small enough to leave the corners free whatever the turn.
        crack.Start(Vector3(float(w / 2), float(h / 2), 0), k < 2, k < 2 ? 0.05f : 0.1f, 10.0f, 0.0f);
        // 4 x 0.0125 = 0.05 s is past the 0.03 s in which a crack grows to full size and far from
        // the end of its 10 s.
        for (int i = 0; i < 4; ++i) crack.Simulate(0.0125f);
        Renderer r(Renderer::kCaptureIndices);
        Begin(r).SetDepthTest(DT_OFF);
        crack.Render(r);
        // Clearing after crack.Render is fine because that call only fills r; the pixels are
        // written by r.Render below.
        testgl::Clear(0, 0, 0, 1);
        r.Render();
        r.Clear();
        EXPECT_PIXEL_NEAR(w / 2, h / 2, (testgl::Rgba{255, 255, 255, 255}), 2);
        // The big decal's centring offset is 375 long, 18.75 at scale 0.05, while pixel (1, 1)
        // lies about 44 from the middle of a 64-pixel frame.
        EXPECT_PIXEL_NEAR(1, 1, (testgl::Rgba{0, 0, 0, 255}), 2);
        EXPECT_PIXEL_NEAR(w - 2, h - 2, (testgl::Rgba{0, 0, 0, 255}), 2);
        meshes->Reset();
    }
}

TEST_F(SmashPictureTest, ChunksOfASmashShowRoundTheBrick) {
    for (const char* name : {"bit0", "bit1", "bit2", "scrap0", "scrap1", "scrap2", "scrap3"}) AddModel(name, picture);
    const int w = gl->Width(), h = gl->Height();
    BrickSmash smash;
    smash.Initialize(sprites);
    Nox::Transform place;
    place.SetPos(Vector3(float(w / 2), float(h / 2), 0));
    // A small brick and small chunks, so they stay inside the 64-pixel frame.
    smash.Start(BrickMaterial(12), Vector3(), place, Vector3(), Vector2(24, 36), picture, 0.05f, 0.3f, 0.0f);
    ASSERT_EQ(smash.debris.GetActiveCount(), 6);
    // 6 x 0.0125 = 0.075 s takes the chunks past the 0.05 s at which they reach full size. At
    // speed factor 0.05 they cross the board at no more than 275 x 0.05 = 13.75 pixels a second,
    // so they have moved by about one pixel.
    for (int i = 0; i < 6; ++i) smash.Simulate(0.0125f);
    Renderer r(Renderer::kCaptureIndices);
    Begin(r);
    // The light sits 500 units in front of the board, towards the camera at negative z. Ambient
    // 0.3 and diffuse 0.7 add up to 1.
    r.GetUniformData().SetUniform("u_lightPos", Vector3(float(w / 2), float(h / 2), -500));
    r.GetUniformData().SetUniform("u_lightAmbient", Vector3(0.3f, 0.3f, 0.3f));
    r.GetUniformData().SetUniform("u_lightDiffuse", Vector3(0.7f, 0.7f, 0.7f));
    r.GetUniformData().SetUniform("u_lightRange", Vector2(2000, 4000));
    smash.Render(r);
    testgl::Clear(0, 0, 0, 1);
    r.Render();
    r.Clear();
    const int lit = CountNot(testgl::Rgba{0, 0, 0, 255});
    EXPECT_GT(lit, 20);           // six chunks of a few pixels each
    EXPECT_LT(lit, w * h / 2);    // and not a screenful
}

}  // namespace
