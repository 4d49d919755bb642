#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>

#include "graphics/model.h"
#include "platform/host/image.h"
#include "tools/art_effects.h"
#include "tools/content_art.h"
#include "tools/content_model.h"

namespace {

using Content::NamedModel;

std::string SourceFile(const char* relative) {
    std::string here = __FILE__;
    std::string root = here.substr(0, here.rfind("/tests/"));
    std::ifstream in(root + "/" + relative);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class SkinModels : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Content::BuildSkinModels(models); }
    static void TearDownTestSuite() { Content::FreeSkinModels(models); }
    static const Nox::Model* Find(const std::string& name) {
        for (const NamedModel& m : models)
            if (m.name == name) return m.model;
        return nullptr;
    }
    static std::vector<NamedModel> models;
};
std::vector<NamedModel> SkinModels::models;

typedef std::tuple<long, long, long> Key;
Key At(const Vector3& p) { return Key(std::lround(p.x * 1000), std::lround(p.y * 1000), std::lround(p.z * 1000)); }

TEST_F(SkinModels, AreClosedOutwardSolidsInModelSpace) {
    ASSERT_FALSE(models.empty());
    EXPECT_EQ(models.front().name, "mdl_brick");
    for (const NamedModel& named : models) {
        const Nox::Model& m = *named.model;
        SCOPED_TRACE(named.name);
        ASSERT_GT(m.GetFaceCount(), 0);
        EXPECT_GT(m.GetMeshData().GetIndexCount(), 0);
        for (int i = 0; i < m.GetPosCount(); ++i) {
            const Vector3& p = m.finalPositions[i];
            EXPECT_LE(std::fabs(p.x), 1.5f + 1e-4f);
            EXPECT_LE(std::fabs(p.y), 1.0f + 1e-4f);
            EXPECT_LE(std::fabs(p.z), 1.05f);
        }
        // Edges by place, since poles and seams repeat positions: a closed,
        // consistently wound surface meets every edge once each way.
        std::multiset<std::pair<Key, Key>> edges;
        double volume = 0;
        for (int f = 0; f < m.GetFaceCount(); ++f) {
            const Nox::ModelFace& face = m.GetFace(f);
            Vector3 p[3];
            for (int k = 0; k < 3; ++k) p[k] = m.finalPositions[m.GetVertex(face.vertex[k]).pos];
            volume += Dot(p[0], Cross(p[1] - p[0], p[2] - p[0]));
            for (int k = 0; k < 3; ++k) {
                Key a = At(p[k]), b = At(p[(k + 1) % 3]);
                if (a != b) edges.insert({a, b});
            }
        }
        const bool patch = named.name.find("_face") != std::string::npos;
        if (patch) {
            EXPECT_GT(m.finalPositions[0].z, 0.0f);  // the photo sits on top
            continue;
        }
        int open = 0;
        for (const auto& e : edges)
            if (edges.count({e.second, e.first}) != edges.count(e)) ++open;
        EXPECT_EQ(open, 0);
        // Outward like the cube: the same sign of signed volume for every model.
        Nox::Model cube;
        Nox::CreateCube(1, cube);
        double cubeVolume = 0;
        for (int f = 0; f < cube.GetFaceCount(); ++f) {
            const Nox::ModelFace& face = cube.GetFace(f);
            Vector3 p[3];
            for (int k = 0; k < 3; ++k) p[k] = cube.finalPositions[cube.GetVertex(face.vertex[k]).pos];
            cubeVolume += Dot(p[0], Cross(p[1] - p[0], p[2] - p[0]));
        }
        EXPECT_GT(volume * cubeVolume, 0.0);
    }
}

TEST_F(SkinModels, EverySkinHasItsModelItsGroupAndItsPicture) {
    const std::string settings = SourceFile("assets/xml/settings.xml");
    const std::string resources = SourceFile("assets/resources.xml");
    ASSERT_FALSE(settings.empty());
    std::set<std::string> paths;
    for (const Content::TextureArt& t : Content::TextureTable()) paths.insert(t.path);

    std::regex brick("<Brick [^>]*model=\"([^\"]+)\" anim=\"([^\"]+)\"");
    int skins = 0;
    for (std::sregex_iterator it(settings.begin(), settings.end(), brick), end; it != end; ++it, ++skins) {
        const std::string model = (*it)[1], anim = (*it)[2];
        SCOPED_TRACE(anim);
        EXPECT_NE(Find(model), nullptr) << model;
        EXPECT_NE(resources.find("name=\"" + model + "\" path=\"models/" + model + ".qem\""), std::string::npos);
        std::smatch group;
        std::regex groupRe("<" + anim + ">\\s*<Resource type=\"animation\" name=\"brick_anim\" path=\"([^\"]+)\"([^/]*)/>");
        ASSERT_TRUE(std::regex_search(resources, group, groupRe));
        EXPECT_TRUE(paths.count(group[1])) << group[1];
        const bool glows = anim == "skin_lantern" || anim == "skin_light_bulb";
        EXPECT_EQ(group[2].str().find("frames=\"2\"") != std::string::npos, glows);
        // A mesh draws frame 0 at its own texture coordinates: a two-frame
        // picture's body must stay within the left half.
        if (glows && Find(model)) {
            const Nox::Model& m = *Find(model);
            for (int k = 0; k < m.GetUVCount(); ++k) EXPECT_LE(m.GetUV(k).x, 0.5f + 1e-6f);
        }
        // The carousel's small brick: cell k of the small textures, nine to a texture.
        std::smatch small;
        std::regex smallRe("name=\"" + anim + "_sm\" texture=\"skin_small(\\d)\" x=\"(\\d+)\" y=\"(\\d+)\"" +
                           " w=\"73\" h=\"73\" ox=\"(\\d)\" oy=\"(\\d)\"");
        ASSERT_TRUE(std::regex_search(resources, small, smallRe));
        const int cell = std::stoi(small[1]) * 9 + std::stoi(small[5]) * 3 + std::stoi(small[4]);
        EXPECT_EQ(cell, skins);
        // The small brick model already carries the cell (ox, oy times the
        // cell size) and the mesh adds the sheet's own corner on top, so the
        // picture drawn starts at x + 73 ox: that must be the skin's cell.
        EXPECT_EQ(std::stoi(small[2]) + 73 * std::stoi(small[4]), 73 * (skins % 9 % 3));
        EXPECT_EQ(std::stoi(small[3]) + 73 * std::stoi(small[5]), 73 * (skins % 9 / 3));
        EXPECT_TRUE(paths.count("textures/skin_small" + small[1].str() + ".png"));
    }
    EXPECT_EQ(skins, 49);
    for (const char* face : {"melonhead_face", "santa_face"}) EXPECT_NE(Find(face), nullptr);
}

}  // namespace

namespace {

TEST(FacePhoto, IsAJpegOfTheFaceBrickSize) {
    Content::FileSet files;
    std::string error;
    ASSERT_TRUE(Content::AddFacePhotoFile(files, error)) << error;
    auto found = files.find("textures\\melonface.jpg");
    ASSERT_NE(found, files.end());
    host::Image image;
    ASSERT_TRUE(image.InitWithImageData(found->second.data(), found->second.size()));
    EXPECT_EQ(image.Width(), 256);
    EXPECT_EQ(image.Height(), 256);
    EXPECT_FALSE(image.HasAlpha());  // photos have none
}

}  // namespace
