// The once-per-run preparation after the big load, over a small registry.
#include <gtest/gtest.h>

#include <cstring>

#include "effects/brick_skin.h"
#include "foundation/xml_parser.h"
#include "graphics/model.h"
#include "graphics/model_maker.h"
#include "graphics/resource_types.h"
#include "graphics/resources.h"
#include "menus/load_ui.h"
#include "shell/game_data.h"
#include "tests/menus/menu_fixture.h"

namespace {

ResourceParams Params(const wchar_t* name, const wchar_t* type) {
    ResourceParams p;
    p.AddParam(L"name", name);
    p.AddParam(L"type", type);
    return p;
}

void AddRaw(const wchar_t* name, const char* text) {
    RawResource* raw = new RawResource(Params(name, L"raw"));
    for (size_t i = 0; i < std::strlen(text); ++i) raw->bytes.Push(static_cast<unsigned char>(text[i]));
    ASSERT_TRUE(Resources::GetInstance()->Add(raw));
}

// A 2 x 4 x 6 box round the origin.
ModelResource* AddBox(const wchar_t* name) {
    ModelResource* r = new ModelResource(Params(name, L"model"));
    Nox::CreateCube(1.0f, r->model);
    Nox::Transform t;
    t.Scale(Vector3(2.0f, 4.0f, 6.0f));
    r->model.ApplyVertexTransform(t);
    r->model.CalcFinalGeometry();
    EXPECT_TRUE(Resources::GetInstance()->Add(r));
    return r;
}

Vector3 Extent(const Nox::Model& m) {
    const Nox::MeshData& d = m.GetMeshData();
    return d.GetBoundsMax() - d.GetBoundsMin();
}

struct LoadSetupTest : test::MenuFixture {
    void SetUp() override {
        test::MenuFixture::SetUp();
        // A screen 444.4 wide: bricks 100 wide.
        SetBoardGeometry(Vector3(-2000.0f / 9.0f, -512.0f, 0.0f), Vector3(2000.0f / 9.0f, 512.0f, 0.0f));
        AddRaw(L"xml_resources",
               "<Resources><Models><Resource type=\"model\" name=\"box\" path=\"box.qem\"/></Models></Resources>");
        XMLParser settings(CString<wchar_t>(
            L"<Settings><Bricks>"
            L"<Brick name=\"Box\" model=\"box\" anim=\"skin_brick\" index=\"7\" id=\"base\"/>"
            L"<Brick name=\"None\" model=\"nothing\" anim=\"skin_candy\" index=\"8\"/>"
            L"</Bricks></Settings>"));
        GameData::GetInstance()->InitSettings(settings, XMLParser());
    }
};

TEST_F(LoadSetupTest, BakesModelsMakesSmallBricksAndSplitsThePlayButtons) {
    ModelResource* box = AddBox(L"box");
    ModelResource* crate = AddBox(L"crate");
    AnimationResource* arcade = new AnimationResource(Params(L"btn_arcadeplay", L"animation"), nullptr);
    arcade->anim.dv = 0.5f;
    arcade->anim.height = 281;
    arcade->anim.frames = 1;
    ASSERT_TRUE(Resources::GetInstance()->Add(arcade));
    ASSERT_EQ(GameData::GetInstance()->GetSkinCount(), 2);

    LoadUI::RunSetupStage();

    // Turned half round x, a quarter round z: x and y trade places; scaled
    // to half a brick width per model unit.
    Vector3 e = Extent(box->model);
    EXPECT_NEAR(e.x, 4.0f * 50.0f, 1e-2f);
    EXPECT_NEAR(e.y, 2.0f * 50.0f, 1e-2f);
    EXPECT_NEAR(e.z, 6.0f * 50.0f, 1e-2f);
    EXPECT_EQ(box->model.GetTransform(), Nox::Transform());
    Vector3 c = Extent(crate->model);
    EXPECT_NEAR(c.x, 4.0f * 0.3f, 1e-4f);
    EXPECT_NEAR(c.z, 6.0f * 0.3f, 1e-4f);

    // One small brick per skin whose model exists, named by the skin's index.
    Resources* registry = Resources::GetInstance();
    ModelResource* small = dynamic_cast<ModelResource*>(registry->Get("smallbrick7"));
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->model.GetMeshData().GetVertexCount(), box->model.GetMeshData().GetVertexCount());
    EXPECT_EQ(registry->Get("smallbrick0"), nullptr);
    EXPECT_EQ(registry->Get("smallbrick8"), nullptr);

    EXPECT_EQ(arcade->anim.frames, 2);
    EXPECT_EQ(arcade->anim.framesX, 1);
    EXPECT_EQ(arcade->anim.framesY, 2);
    EXPECT_EQ(arcade->anim.height, 140);
    EXPECT_FLOAT_EQ(arcade->anim.dv, 0.25f);

    // Without a photo or the built-in face the face skin keeps its look.
    EXPECT_EQ(g_custom.material, 53);
}

}  // namespace
