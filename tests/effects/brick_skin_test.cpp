/*
 * Checks how a skin gets from the settings table and the resource script into the shared skin, and
 * how a brick mesh draws with it. The LoadSkin tests write a selection into the save record, call
 * LoadSkin and read back g_loadIndex and GetSkin(), which keep their state from one test to the
 * next. The BrickMesh tests skip the loading, build skins by hand and look at the sprites and
 * meshes that SetSkin and RenderPass leave behind. The remaining tests cover the UV transform by
 * itself and custom skin bytes that are no picture.
 */
#include "effects/brick_skin.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/xml_parser.h"
#include "graphics/model_maker.h"
#include "graphics/renderer.h"
#include "graphics/resource_loader.h"
#include "graphics/resource_types.h"
#include "graphics/resources.h"
#include "shell/game_data.h"
#include "shell/game_globals.h"
#include "shell/save_records.h"
#include "shell/save_state.h"
#include "tests/effects/cpu_vertex_buffer.h"
#include "tests/graphics/fake_texture.h"

namespace {

// A unit square with the UVs of its corners.
void Square(Nox::Model& model) {
    // The last string holds two indices for each triangle corner, one into the positions and one
    // into the UVs. Both lists run round the square in the same order, so the two are equal in
    // each pair.
    BuildInlineModel(L"0 0 0 1 0 0 1 1 0 0 1 0", L"0 0 1 0 1 1 0 1", L"0 0 1 1 2 2 0 0 2 2 3 3", model);
}

// Fixes the order of the steps: scale about (0.5, 0.5), then turn, then shift. The last two rows
// would come out differently in another order.
TEST(ApplySkinTransform, MovesScalesAndTurnsUVsAboutTheCentre) {
    const float q = float(M_PI / 2);
    // The transform starts with the x and y shift, the x and y scale and the rotation in radians.
    // Fifth row: (0.5, 1) is (0, 0.5) from the centre, doubling y gives (0, 1), a quarter turn
    // gives (-1, 0), and adding the centre back gives (-0.5, 0.5). In the sixth row (0, 0) turns
    // to (1, 0) and the 0.1 shift, added last, is not turned with it.
    const struct {
        SkinTransform t;
        Vector2 in, want;
    } cases[] = {
        {{0, 0, 0, 0, 0, {}}, {1, 0}, {1, 0}},
        {{0.25f, -0.5f, 0, 0, 0, {}}, {1, 0}, {1.25f, -0.5f}},
        {{0, 0, 1, 0, 0, {}}, {1, 1}, {1.5f, 1}},  // scale applied as 1 + value
        {{0, 0, 0, 0, q, {}}, {1, 0.5f}, {0.5f, 1}},
        {{0, 0, 0, 1, q, {}}, {0.5f, 1}, {-0.5f, 0.5f}},
        {{0.1f, 0, 0, 0, q, {}}, {0, 0}, {1.1f, 0}},
    };
    for (const auto& c : cases) {
        Nox::Model m;
        // A lone UV without positions or triangles is enough here, as only the UV list is read
        // back.
        m.AddUV(c.in);
        ApplySkinTransform(c.t, m);
        EXPECT_NEAR(m.uvs[0].x, c.want.x, 1e-5f) << c.in.x << "," << c.in.y << " rot " << c.t.rotation;
        EXPECT_NEAR(m.uvs[0].y, c.want.y, 1e-5f) << c.in.x << "," << c.in.y << " rot " << c.t.rotation;
    }

    // The mesh data follows the new UVs.
    Nox::Model square;
    Square(square);
    SkinTransform shift = {0.5f, 0, 0, 0, 0, {}};
    ApplySkinTransform(shift, square);
    // Without vertices the loop below would pass without checking anything.
    ASSERT_GT(square.meshData.vertices.Count(), 0);
    // The square's u values are 0 and 1, so after the shift none may lie below 0.5. Vertices still
    // holding the old UVs would show a 0.
    for (const Nox::MeshVertex& v : square.meshData.vertices) EXPECT_GE(v.uv.x, 0.5f - 1e-6f);
}

// One skin table, one resource script and a save record, as the game has
// them after start-up.
const wchar_t kSettings[] =
    L"<Settings><Bricks>"
    L"<Brick name=\"Brick\" model=\"mdl_a\" anim=\"skin_brick\" index=\"0\" id=\"b\"/>"
    L"<Brick name=\"Melon\" model=\"mdl_melon\" anim=\"skin_melonhead\" index=\"1\"/>"
    L"<Brick name=\"Santa\" model=\"mdl_santa\" anim=\"skin_santa\" index=\"2\"/>"
    L"<Brick name=\"Gone\" model=\"mdl_none\" anim=\"skin_candy\" index=\"3\"/>"
    L"</Bricks></Settings>";

// The skin groups carry the names in the anim attributes of the settings. Each group calls its
// picture brick_anim, so the tests tell skins apart by texture and frame count. The second corner
// of each model lies at a different x, 1 for mdl_a, 2 for mdl_santa and 3 for mdl_brick, which
// shows which model was taken. The melonhead and candy groups hold no model.
const char kResources[] =
    "<Resources>"
    "<skin_brick>"
    "<Resource type=\"animation\" name=\"brick_anim\" texture=\"tex_brick\"/>"
    "<Resource type=\"model\" name=\"mdl_a\" pos=\"0 0 0 1 0 0 1 1 0\" uv=\"0 0 1 0 1 1\" tri=\"0 0 1 1 2 2\"/>"
    "</skin_brick>"
    "<skin_santa>"
    "<Resource type=\"animation\" name=\"brick_anim\" texture=\"tex_santa\" framesX=\"2\"/>"
    "<Resource type=\"model\" name=\"mdl_santa\" pos=\"0 0 0 2 0 0 2 2 0\" uv=\"0 0 1 0 1 1\" tri=\"0 0 1 1 2 2\"/>"
    "</skin_santa>"
    "<skin_melonhead>"
    "<Resource type=\"animation\" name=\"brick_anim\" texture=\"tex_brick\"/>"
    "</skin_melonhead>"
    "<skin_candy>"
    "<Resource type=\"animation\" name=\"brick_anim\" texture=\"tex_brick\"/>"
    "</skin_candy>"
    "<Models>"
    "<Resource type=\"model\" name=\"mdl_brick\" pos=\"0 0 0 3 0 0 3 3 0\" uv=\"0 0 1 0 1 1\" tri=\"0 0 1 1 2 2\"/>"
    "</Models>"
    "</Resources>";

ResourceParams Named(const wchar_t* name, const wchar_t* type) {
    ResourceParams p;
    p.AddParam(L"name", name);
    p.AddParam(L"type", type);
    return p;
}

// The registry and settings are filled once for the whole suite, and loaded skins stay in place
// between tests. Each test therefore selects and loads the skin it needs before checking anything.
class LoadSkinTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Resources* registry = Resources::GetInstance();
        RawResource* xml = new RawResource(Named(L"xml_resources", L"raw"));
        // Copies the text without its closing zero.
        for (const char* c = kResources; *c; ++c) xml->bytes.Push((unsigned char)*c);
        registry->Add(xml);
        registry->Add(new FakeTexture(Named(L"tex_brick", L"texture"), 64, 64));
        registry->Add(new FakeTexture(Named(L"tex_santa", L"texture"), 128, 64));
        // The script is found through the registry, so xml_resources must have been added before
        // this first use.
        ASSERT_NE(GetResourceXML()->GetRootNode(), nullptr);
        // The base brick stands in for missing models.
        ResourceScript models;
        // Loads just the Models group. The skin groups are left for LoadSkin, whose loading and
        // unloading the tests watch.
        models.AddNode(GetResourceXML()->FindNode(L"Resources/Models"));
        LoadResources(models);
        GameData::GetInstance()->InitSettings(XMLParser(CString<wchar_t>(kSettings)),
                                              XMLParser(CString<wchar_t>(L"<Tuning/>")));
    }
    void Select(int skin, int face) {
        // Reads the whole record, changes two fields and writes it back, so the other saved values
        // survive.
        UserData user = SaveState::GetInstance()->GetUserData();
        user.selectedSkin = skin;
        user.faceMaterial = face;
        SaveState::GetInstance()->SetUserData(user);
    }
    static ITexture* Tex(const wchar_t* name) { return static_cast<ITexture*>(Resources::GetInstance()->Get(name)); }
};

// Entry 1 of the table is replaced by the skin of the chosen face material: with Santa chosen,
// index 1 loads entry 2, and with the melon head it stays at 1.
TEST_F(LoadSkinTest, FaceBrickFollowsTheFaceMaterial) {
    Select(1, MATERIAL_SANTA);
    LoadSkin();
    EXPECT_EQ(g_loadIndex, 2);
    EXPECT_EQ(GetSkin().material, MATERIAL_SANTA);
    EXPECT_EQ(GetSkin().skinAnim.texture, Tex(L"tex_santa"));
    EXPECT_EQ(GetSkin().glowAnim.framesX, 2);
    ASSERT_EQ(GetSkin().baseModel.GetPosCount(), 3);
    EXPECT_EQ(GetSkin().meshModel.GetPos(1).x, 2.0f);
    EXPECT_EQ(GetSkin().mesh.GetShader(), 7);
    // The mesh must draw from the skin's own meshModel, the copy that can be changed, and not from
    // baseModel.
    EXPECT_EQ(GetSkin().mesh.GetMeshData(), &GetSkin().meshModel.meshData);

    Select(1, MATERIAL_MELONHEAD);
    LoadSkin();
    EXPECT_EQ(g_loadIndex, 1);
    EXPECT_EQ(GetSkin().material, MATERIAL_MELONHEAD);
}

TEST_F(LoadSkinTest, SameSelectionRefreshesWithoutReloadingTheGroup) {
    Select(0, MATERIAL_MELONHEAD);
    LoadSkin();
    ASSERT_EQ(g_loadIndex, 0);
    ASSERT_EQ(GetSkin().skinAnim.texture, Tex(L"tex_brick"));
    // Take the group's picture away: a reload would bring it back.
    Resources::GetInstance()->RemoveAndDelete(Resources::GetInstance()->Get(L"brick_anim"));
    // Emptied so that the three positions found afterwards can only come from a fresh copy.
    GetSkin().meshModel = Nox::Model();
    LoadSkin();
    // The picture is looked up again, and its absence shows that the group was not loaded a second
    // time.
    EXPECT_EQ(GetSkin().skinAnim.texture, nullptr);
    EXPECT_EQ(GetSkin().meshModel.GetPosCount(), 3);  // models copied again

    // Another skin unloads the old group's resources and loads the new.
    Select(2, MATERIAL_SANTA);
    LoadSkin();
    EXPECT_EQ(Resources::GetInstance()->Get(L"mdl_a"), nullptr);
    EXPECT_NE(Resources::GetInstance()->Get(L"mdl_santa"), nullptr);
}

// Entry 3 names a model that no group defines, and 99 lies past the four entries of the table. The
// first falls back to the base brick's model, the second to entry 0.
TEST_F(LoadSkinTest, MissingModelOrBadIndexFallsBackToTheBaseBrick) {
    Select(3, MATERIAL_MELONHEAD);
    LoadSkin();
    EXPECT_EQ(GetSkin().meshModel.GetPos(1).x, 3.0f);  // mdl_brick

    Select(99, MATERIAL_MELONHEAD);  // a save from elsewhere
    LoadSkin();
    EXPECT_EQ(g_loadIndex, 0);
}

// ------------------------------------------------------------ BrickMesh

class BrickMeshTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Width and height differ on purpose, so a size taken from the wrong one shows up in the
        // checks.
        gBrickW = 100.0f;
        gBrickH = 150.0f;
        glow.Initialize(&sheet, 0, 0, 64, 32, 2, 2, 1);
        brick.Initialize(&sprites);
        brick.shadowAnim.Initialize(&sheet, 0, 0, 64, 32, 4, 2, 2);
    }
    // BrickMesh keeps the address of the skin it is given, so callers store the result in a local
    // that lives as long as the mesh draws with it.
    BrickSkin Skin(int material, int shadowFrame) {
        BrickSkin s;
        s.skinAnim = glow;
        s.glowAnim = glow;
        s.material = material;
        s.shadowFrame = shadowFrame;
        s.InitMesh();
        return s;
    }
    FakeTexture sheet{128, 64};
    AnimationData glow;
    CpuVertexBuffer sprites{256};
    BrickMesh brick;
    Renderer renderer{0};
};

TEST_F(BrickMeshTest, SkinPicksShadowAndGlowByMaterial) {
    const struct {
        int material, shadowFrame, frames;
        int shadowShader, overlayShader, meshShader;
    } cases[] = {
        {5, 0, 2, 16, 0, 7},    // a plain skin casts a shadow
        {5, -1, 2, 0, 0, 7},    // no shadow frame, no shadow
        {24, 0, 2, 2, 0, 7},    // lantern: its glow lies on the floor
        {31, 0, 2, 0, 2, 7},    // light bulb: glow sprite, no shadow
        {31, 0, 1, 16, 0, 7},   // a one-frame sheet goes on as any skin
        {0, 0, 2, 16, 0, 4},    // bomb
        {1, 0, 2, 16, 0, 6},    // gold
    };
    for (const auto& c : cases) {
        BrickSkin s = Skin(c.material, c.shadowFrame);
        // Set after the skin is built, because the light bulb's choice between glow sprite and
        // shadow depends on the frame count.
        s.glowAnim.frames = c.frames;
        brick.SetSkin(s);
        EXPECT_EQ(brick.GetShadow().GetShader(), c.shadowShader) << c.material << "/" << c.shadowFrame;
        EXPECT_EQ(brick.GetOverlay().GetShader(), c.overlayShader) << c.material;
        EXPECT_EQ(brick.GetMesh().GetShader(), c.meshShader) << c.material;
        EXPECT_EQ(brick.GetMaterial(), c.material);
    }
    BrickSkin plain = Skin(5, 3);
    brick.SetSkin(plain);
    EXPECT_EQ(brick.GetShadow().GetFrame(), 3);
    // 64 x 32 sheet frames: twice as wide as high, 1.25 bricks high.
    EXPECT_FLOAT_EQ(brick.GetShadow().GetSize().y, 1.25f * 150);
    // The height is 1.25 * 150 = 187.5 and the width twice that, 375.
    EXPECT_FLOAT_EQ(brick.GetShadow().GetSize().x, 2 * 1.25f * 150);
    BrickSkin bulb = Skin(31, 0);
    brick.SetSkin(bulb);
    // The glow sprite is sized by the brick's height, 150, and not by its width, 100.
    EXPECT_FLOAT_EQ(brick.GetOverlay().GetSize().x, 150.0f);
}

// At h brick heights above the floor the shadow's scale is 1 + h and its opacity is the brick's
// times 1 - h / 2. For h = 0.5 and opacity 0.8 that gives 1.5 and 0.6. From h = 2 on nothing is
// left to draw.
TEST_F(BrickMeshTest, ShadowGrowsAndFadesWithHeightAboveTheFloor) {
    BrickSkin s = Skin(5, 0);
    brick.SetSkin(s);
    brick.SetFloor(Vector3(0, 500, 0), Vector3(0, -1, 0));  // y runs down the screen
    brick.SetOpacity(0.8f);
    const struct {
        float heights;  // brick heights above the floor
        bool drawn;
        float scale, opacity;
    } cases[] = {{0, true, 1, 0.8f}, {1, true, 2, 0.4f}, {0.5f, true, 1.5f, 0.6f}, {2, false, 0, 0}, {3, false, 0, 0}};
    for (const auto& c : cases) {
        brick.SetPos(Vector3(7, 500 - c.heights * 150, 0));
        // Empties the batches of the previous case, since the count below must speak for this one
        // alone.
        renderer.Clear();
        renderer.SetDepthTest(DT_OFF);
        // A return of 0 asks for another pass, and 1 says that the passes are over.
        EXPECT_EQ(brick.RenderPass(1, renderer), 0);
        EXPECT_EQ(renderer.GetDepthTest(), DT_OFF);  // restored
        EXPECT_EQ(renderer.GetBatchCount() > 0, c.drawn) << c.heights;
        if (!c.drawn) continue;
        const Sprite& sh = brick.GetShadow();
        EXPECT_NEAR(sh.GetScale().x, c.scale, 1e-5f) << c.heights;
        EXPECT_NEAR(sh.GetOpacity(), c.opacity, 1e-5f) << c.heights;
        EXPECT_NEAR(sh.GetPos().x, 7.0f, 1e-4f);
        EXPECT_NEAR(sh.GetPos().y, 500.0f, 1e-4f);  // on the floor below the brick
    }
    EXPECT_EQ(brick.RenderPass(2, renderer), 1);  // done after the glow pass
}

TEST_F(BrickMeshTest, FlashDrawsWithTheFlashShaderAndKeepsTheSkins) {
    BrickSkin s = Skin(5, 0);
    brick.SetSkin(s);
    brick.Flash(true);
    brick.RenderPass(0, renderer);
    // The flash shader must not stay on the mesh after the pass. The uniform checked next is the
    // trace that the flash leaves in the renderer.
    EXPECT_EQ(brick.GetMesh().GetShader(), 7);
    EXPECT_EQ(renderer.GetUniformData().floats.Count() > 0, true);
    BrickMesh copy(brick);
    EXPECT_TRUE(copy.IsFlashing());
    // The copy points at the same skin as the original, so that skin has to outlive both.
    EXPECT_EQ(copy.GetSkin(), &s);
}

TEST(LoadCustomSkin, BytesThatAreNoPictureChangeNothing) {
    Nox::Array<unsigned char> empty;
    LoadCustomSkin(empty);
    EXPECT_EQ(GetCustomSkin().skinAnim.texture, nullptr);

    Nox::Array<unsigned char> junk;
    for (int i = 0; i < 64; ++i) junk.Push((unsigned char)(i * 7));
    junk[0] = 0xFF;
    junk[1] = 0xD8;  // a JPEG start that goes nowhere
    LoadCustomSkin(junk);
    // The loader must leave the caller's bytes as they were, even when decoding fails.
    EXPECT_EQ(junk.Count(), 64);
    EXPECT_EQ(GetCustomSkin().skinAnim.texture, nullptr);
    // With no custom skin loaded there is nothing to restore, and the call reports that with
    // false.
    EXPECT_FALSE(RestoreCustomSkin());
    ReleaseCustomSkin();  // nothing to release is fine
}

}  // namespace
