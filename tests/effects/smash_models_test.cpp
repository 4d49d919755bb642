// The models the destruction effects name are in the resource list and read
// back as sound meshes: closed chunks facing outwards, sheets seen from both
// sides, crack decals the size their centring offsets expect.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "effects/brick_smash.h"
#include "graphics/mesh_data.h"
#include "graphics/model.h"
#include "graphics/obj_parser.h"

namespace {

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool ReadModel(const std::string& name, Nox::Model& model) {
    std::string text = ReadText(std::string(BRICKFALL_SOURCE_DIR) + "/assets/xml/smash/" + name + ".obj");
    if (text.empty()) return false;
    CString<wchar_t> wide;
    for (char c : text) wide += wchar_t(static_cast<unsigned char>(c));
    ObjParser parser;
    return parser.Parse(wide, model);
}

// Every triangle's front (clockwise on the y-down screen) faces away from
// the middle of the model.
int InwardFaces(const Nox::MeshData& data) {
    Vector3 centre;
    for (const Nox::MeshVertex& v : data.GetVertices()) centre += v.pos;
    centre = centre / float(data.GetVertexCount());
    int inward = 0;
    const Nox::Array<int>& idx = data.GetIndices();
    for (int t = 0; t + 2 < idx.Count(); t += 3) {
        const Vector3& a = data.vertices[idx[t]].pos;
        const Vector3& b = data.vertices[idx[t + 1]].pos;
        const Vector3& c = data.vertices[idx[t + 2]].pos;
        Vector3 mid = (a + b + c) / 3.0f - centre;
        if (Dot(Nox::FaceNormal(a, b, c), mid) < 0.0f) ++inward;
    }
    return inward;
}

std::set<std::string> NamedModels() {
    std::set<std::string> names;
    for (int m = 0; m < 60; ++m) {
        for (const char* const* n = BrickSmash::ChunkModels(m); *n; ++n) names.insert(*n);
        for (const char* const* n = BrickSmash::ShredModels(m); *n; ++n) names.insert(*n);
    }
    return names;
}

TEST(SmashModels, EveryNamedModelIsListedAndReadsBackAsAClosedOutwardMesh) {
    const std::string list = ReadText(std::string(BRICKFALL_SOURCE_DIR) + "/assets/resources.xml");
    ASSERT_FALSE(list.empty());
    std::set<std::string> names = NamedModels();
    EXPECT_GT(names.size(), 60u);
    const std::set<std::string> sheets = {"paper0", "paper1", "paper2"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // In the Game group: the Models group holds brick models, which the
        // loading screen scales to the brick's size.
        size_t at = list.find("name=\"" + name + "\" path=\"xml/smash/" + name + ".obj\"");
        EXPECT_NE(at, std::string::npos);
        EXPECT_GT(at, list.find("<Game>"));
        EXPECT_LT(at, list.find("</Game>"));
        Nox::Model model;
        ASSERT_TRUE(ReadModel(name, model));
        const Nox::MeshData& data = model.GetMeshData();
        ASSERT_GE(data.GetIndexCount(), 12);
        // Small pieces: a chunk is a fraction of a 160-unit brick.
        Vector3 size = data.GetBoundsMax() - data.GetBoundsMin();
        EXPECT_LE(size.x, 90.0f);
        EXPECT_LE(size.y, 90.0f);
        EXPECT_GT(size.x + size.y, 10.0f);
        // They draw with the brick's picture: uvs stay on its face.
        for (const Nox::MeshVertex& v : data.GetVertices()) {
            EXPECT_GE(v.uv.x, 0.0f);
            EXPECT_LE(v.uv.x, 0.5f);
            EXPECT_GE(v.uv.y, 0.0f);
            EXPECT_LE(v.uv.y, 0.5f);
        }
        if (sheets.count(name)) {
            // A flat sheet centred on the origin (curling bends it about
            // there), with a back for every front.
            EXPECT_EQ(size.z, 0.0f);
            EXPECT_NEAR(data.GetBoundsMin().x + data.GetBoundsMax().x, 0.0f, 1e-3f);
            int towardsCamera = 0;
            const Nox::Array<int>& idx = data.GetIndices();
            for (int t = 0; t + 2 < idx.Count(); t += 3)
                if (Nox::FaceNormal(data.vertices[idx[t]].pos, data.vertices[idx[t + 1]].pos,
                                    data.vertices[idx[t + 2]].pos).z < 0.0f)
                    ++towardsCamera;
            EXPECT_EQ(towardsCamera * 2, data.GetIndexCount() / 3);
        } else {
            EXPECT_EQ(InwardFaces(data), 0);
            for (const Nox::MeshVertex& v : data.GetVertices()) EXPECT_NEAR(Length(v.normal), 1.0f, 1e-3f);
        }
    }
}

TEST(SmashModels, SliversAreThinClosedSplinters) {
    for (int i = 0; i < 3; ++i) {
        std::string name = "sliver" + std::to_string(i);
        SCOPED_TRACE(name);
        Nox::Model model;
        ASSERT_TRUE(ReadModel(name, model));
        const Nox::MeshData& data = model.GetMeshData();
        Vector3 size = data.GetBoundsMax() - data.GetBoundsMin();
        EXPECT_GT(size.y, 4.0f * size.x);
        EXPECT_EQ(InwardFaces(data), 0);
    }
}

TEST(SmashModels, CrackDecalsSpanTwiceTheirCentringOffsetAndFaceTheCamera) {
    struct Case {
        const char* name;
        float width, height;
    } cases[] = {{"crack_1", 224, 150}, {"crack_2", 250, 372}, {"crack_3", 450, 600}};
    const std::string list = ReadText(std::string(BRICKFALL_SOURCE_DIR) + "/assets/resources.xml");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        size_t at = list.find(std::string("name=\"") + c.name + "\" path=\"xml/smash/" + c.name +
                              ".obj\" anim=\"smash_cracks\"");
        EXPECT_NE(at, std::string::npos);
        EXPECT_GT(at, list.find("<Game>"));
        EXPECT_LT(at, list.find("</Game>"));
        // The picture is made before the decals that name it.
        EXPECT_LT(list.find("name=\"smash_cracks\""), at);
        Nox::Model model;
        ASSERT_TRUE(ReadModel(c.name, model));
        const Nox::MeshData& data = model.GetMeshData();
        EXPECT_EQ(data.GetBoundsMin(), Vector3(0, 0, 0));
        EXPECT_EQ(data.GetBoundsMax(), Vector3(c.width, c.height, 0));
        // The camera looks along +z: a front face's outward normal is -z.
        const Nox::Array<int>& idx = data.GetIndices();
        for (int t = 0; t + 2 < idx.Count(); t += 3) {
            Vector3 n = Nox::FaceNormal(data.vertices[idx[t]].pos, data.vertices[idx[t + 1]].pos,
                                        data.vertices[idx[t + 2]].pos);
            EXPECT_LT(n.z, 0.0f);
        }
        for (const Nox::MeshVertex& v : data.GetVertices()) {
            EXPECT_GE(v.uv.x, 0.0f);
            EXPECT_LE(v.uv.x, 1.0f);
        }
    }
}

}  // namespace
