// The chunk models after the game's own resource list has been through the
// once-per-run preparation: a smashed brick throws chunks of brick-piece
// size that stay well in front of the camera, not models blown up to the
// brick models' scale.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "effects/brick_smash.h"
#include "effects/force_field.h"
#include "foundation/rng.h"
#include "graphics/model.h"
#include "graphics/model_maker.h"
#include "graphics/obj_parser.h"
#include "graphics/resource_types.h"
#include "graphics/resources.h"
#include "menus/load_ui.h"
#include "tests/menus/menu_fixture.h"

namespace {

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

ResourceParams Params(const char* name, const wchar_t* type) {
    ResourceParams p;
    CString<wchar_t> wide;
    for (const char* c = name; *c; ++c) wide += wchar_t(*c);
    p.AddParam(L"name", wide.c_str());
    p.AddParam(L"type", type);
    return p;
}

CString<wchar_t> Widen(const std::string& text) {
    CString<wchar_t> wide;
    for (char c : text) wide += wchar_t(static_cast<unsigned char>(c));
    return wide;
}

struct SmashLoadTest : test::MenuFixture {
    void SetUp() override {
        test::MenuFixture::SetUp();
        const std::string list = ReadText(std::string(BRICKFALL_SOURCE_DIR) + "/assets/resources.xml");
        ASSERT_FALSE(list.empty());
        RawResource* raw = new RawResource(Params("xml_resources", L"raw"));
        for (char c : list) raw->bytes.Push(static_cast<unsigned char>(c));
        ASSERT_TRUE(Resources::GetInstance()->Add(raw));
        // The plain chunk models, read from the game's own files.
        for (const char* const* n = BrickSmash::ChunkModels(1); *n; ++n) {
            ModelResource* m = new ModelResource(Params(*n, L"model"));
            std::string obj = ReadText(std::string(BRICKFALL_SOURCE_DIR) + "/assets/xml/smash/" + *n + ".obj");
            ObjParser parser;
            ASSERT_TRUE(parser.Parse(Widen(obj), m->model)) << *n;
            ASSERT_TRUE(Resources::GetInstance()->Add(m));
        }
        BrickSmash::ClearMeshCaches();
    }
    void TearDown() override {
        BrickSmash::ClearMeshCaches();
        test::MenuFixture::TearDown();
    }
};

TEST_F(SmashLoadTest, ChunksStayPieceSizedAndInFrontOfTheCameraForTheirWholeFlight) {
    LoadUI::RunSetupStage();
    SetEffectComplexity(1.0f);

    BrickSmash smash;
    smash.Initialize(VB::pGameVB);
    Nox::Transform brick;
    const Vector3 p(-150.0f, -300.0f, 0.0f);
    brick.SetPos(p);
    AnimationData picture;
    picture.width = picture.height = 256;
    // The board's own call for a hard tap: the fastest launch it makes.
    smash.Start(BrickMaterial(1), p, brick, Vector3(0.0f, 2.0f * gBrickH, 0.0f), Vector2(gBrickW, gBrickH), picture,
                1.6f, 1.0f, 0.0f);
    ASSERT_GT(smash.debris.GetActiveCount(), 0);

    float widest = 0.0f, nearest = 0.0f;
    for (int step = 0; step < 160 && smash.active; ++step) {
        smash.Simulate(0.0125f);
        for (int i = 0; i < smash.debris.chunks.Count(); ++i) {
            const BrickChunk& c = smash.debris.chunks[i];
            if (!c.active || c.GetTime() < 0.0f) continue;
            const Nox::MeshData* data = c.mesh.GetMeshData();
            ASSERT_NE(data, nullptr);
            Vector3 e = data->GetBoundsMax() - data->GetBoundsMin();
            float across = std::fmax(e.x, std::fmax(e.y, e.z)) * c.scale.x;
            widest = std::fmax(widest, across);
            nearest = std::fmin(nearest, c.pos.z);
        }
    }
    // A chunk is a piece of the brick (at most as wide as the brick, with
    // its pop) and stays far nearer the wall than the camera.
    EXPECT_GT(widest, 0.0f);
    EXPECT_LT(widest, gBrickW);
    EXPECT_GT(nearest, -0.25f * gViewDepth);
}

}  // namespace
