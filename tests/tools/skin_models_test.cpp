#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>

#include "foundation/memory_stream.h"
#include "foundation/string_functions.h"
#include "foundation/xml_parser.h"
#include "graphics/mesh_data.h"
#include "graphics/model.h"
#include "graphics/resource_script.h"
#include "shell/game_data.h"
#include "platform/host/image.h"
#include "tools/art_effects.h"
#include "tools/content_art.h"
#include "tools/content_canvas.h"
#include "tools/content_model.h"

namespace {

using Content::NamedModel;

std::string SourceFile(const char* relative) {
    std::ifstream in(std::string(BRICKFALL_SOURCE_DIR) + "/" + relative);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The resource list as the loading screen keeps it after the big load: its
// nodes merged into one script, a later entry replacing an earlier one of the
// same name whatever its case.
struct LoadedList {
    XMLParser xml;
    ResourceScript script;
    LoadedList() {
        std::string text = SourceFile("assets/resources.xml");
        MemoryStream in(FileName("resources.xml"), 0, 0, IIOStream::STREAM_READ);
        in.UseExternal(reinterpret_cast<unsigned char*>(&text[0]), int(text.size()));
        EXPECT_TRUE(xml.Parse(&in));
        for (const wchar_t* node : {L"Resources/UI", L"Resources/Menu", L"Resources/Game", L"Resources/Models"})
            script.AddNode(xml.FindNode(node));
    }
    // The entry named name, or null.
    const ResourceParams* Find(const std::string& name) const {
        CString<wchar_t> wide;
        for (char c : name) wide += wchar_t(c);
        for (int i = 0; i < script.GetResourceCount(); ++i)
            if (Nox::StringCmpW_i(script.GetParams(i)->name.c_str(), wide.c_str()) == 0) return script.GetParams(i);
        return nullptr;
    }
    static int Int(const ResourceParams* p, const wchar_t* key) {
        const wchar_t* v = p->FindParamValue(key);
        return v ? int(std::wcstol(v, nullptr, 10)) : -1;
    }
    static std::string Text(const ResourceParams* p, const wchar_t* key) {
        const wchar_t* v = p->FindParamValue(key);
        std::string out;
        for (; v && *v; ++v) out += char(*v);
        return out;
    }
};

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

    const LoadedList loaded;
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
        // The brick picture is the sheet's top-left quarter: the smash scales its cut-outs by its width.
        EXPECT_NE(group[2].str().find("w=\"256\" h=\"256\""), std::string::npos) << group[2];
        // A mesh draws frame 0 at its own texture coordinates: a two-frame
        // picture's body must stay within the left half.
        if (glows && Find(model)) {
            const Nox::Model& m = *Find(model);
            for (int k = 0; k < m.GetUVCount(); ++k) EXPECT_LE(m.GetUV(k).x, 0.5f + 1e-6f);
        }
        // The carousel's small brick: cell k of the small textures, nine to a
        // texture, as the loaded list holds it (a repeated entry replaces the first).
        const ResourceParams* small = loaded.Find(anim + "_sm");
        ASSERT_NE(small, nullptr);
        const std::string texture = LoadedList::Text(small, L"texture");
        ASSERT_EQ(texture.compare(0, 10, "skin_small"), 0) << texture;
        const int sheet = std::stoi(texture.substr(10));
        const int ox = LoadedList::Int(small, L"ox"), oy = LoadedList::Int(small, L"oy");
        EXPECT_EQ(LoadedList::Int(small, L"w"), 146);
        EXPECT_EQ(LoadedList::Int(small, L"h"), 146);
        EXPECT_EQ(sheet * 9 + oy * 3 + ox, skins);
        // The small brick model already carries the cell (ox, oy times the
        // cell size) and the mesh adds the sheet's own corner on top, so the
        // picture drawn starts at x + 146 ox: that must be the skin's cell.
        EXPECT_EQ(LoadedList::Int(small, L"x") + 146 * ox, 146 * (skins % 9 % 3));
        EXPECT_EQ(LoadedList::Int(small, L"y") + 146 * oy, 146 * (skins % 9 / 3));
        EXPECT_TRUE(paths.count("textures/" + texture + ".png"));
    }
    EXPECT_EQ(skins, 49);
    for (const char* face : {"melonhead_face", "santa_face"}) EXPECT_NE(Find(face), nullptr);
}

// The skin models cover only the brick quarter of their sheet; the face
// patches wear the whole photo.
TEST_F(SkinModels, SkinModelsMapOntoTheBrickQuarter) {
    for (const NamedModel& named : models) {
        SCOPED_TRACE(named.name);
        const bool face = named.name.find("_face") != std::string::npos;
        float top = 0.0f;
        for (int i = 0; i < named.model->GetUVCount(); ++i) {
            const Vector2& uv = named.model->GetUV(i);
            EXPECT_GE(uv.x, -1e-4f);
            EXPECT_GE(uv.y, -1e-4f);
            top = std::max(top, std::max(uv.x, uv.y));
        }
        EXPECT_NEAR(top, face ? 1.0f : 0.5f, face ? 0.35f : 1e-4f);
    }
}

// The loading screen bakes every model by pi about x, then pi/2 about z, so
// the board (x right, y down, seen from -z) shows the face patch turned; the
// photo must come out upright and unmirrored there: u growing to the right
// with the screen's x alone, v growing downwards with its y alone.
TEST_F(SkinModels, FacePatchesWearThePhotoUprightOnceBaked) {
    Nox::Transform bake;
    bake.RotateX(3.14159265f);
    bake.RotateZ(0.5f * 3.14159265f);
    for (const char* name : {"melonhead_face", "santa_face"}) {
        SCOPED_TRACE(name);
        const Nox::Model* patch = Find(name);
        ASSERT_NE(patch, nullptr);
        std::vector<Vector3> screen;
        float wide = 0.0f, tall = 0.0f;
        for (int i = 0; i < patch->GetPosCount(); ++i) {
            Vector3 p = patch->GetPos(i);
            bake.TransformPos(p);
            EXPECT_LT(p.z, 0.0f) << "the photo faces the camera";
            screen.push_back(p);
            wide = std::max(wide, std::fabs(p.x));
            tall = std::max(tall, std::fabs(p.y));
        }
        ASSERT_GT(wide, 0.0f);
        ASSERT_GT(tall, wide) << "a head stands taller than it is wide";
        ASSERT_EQ(patch->GetUVCount(), patch->GetPosCount());
        for (int i = 0; i < patch->GetPosCount(); ++i) {
            const Vector2& uv = patch->GetUV(i);
            EXPECT_NEAR(uv.x, 0.5f + screen[i].x / (2 * wide), 1e-4f) << i;
            EXPECT_NEAR(uv.y, 0.5f + screen[i].y / (2 * tall), 1e-4f) << i;
        }
    }
}

// ---------------------------------------------------------------- sheets

struct Sheet {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    // Share of pixels of the rectangle (pixels) that are mostly opaque.
    double Covered(int x, int y, int w, int h) const {
        int on = 0;
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) on += rgba[size_t(j * width + i) * 4 + 3] > 128;
        return double(on) / (w * h);
    }
};

Sheet DrawSheet(const std::string& name) {
    Sheet s;
    for (const Content::TextureArt& t : Content::TextureTable())
        if (name == t.name) {
            std::unique_ptr<Content::Canvas> c = Content::Draw(t.width, t.height, t.draw);
            s.width = c->Width();
            s.height = c->Height();
            s.rgba = c->Rgba();
        }
    return s;
}

// A cut-out in smash units (512 to the brick's width) as sheet pixels.
struct Cut {
    int x, y, w, h;
};

TEST(SkinSheets, HoldThePiecesTheirSmashCutsOut) {
    const Cut splash0{512, 0, 128, 128}, splash1{640, 0, 128, 128}, streak{512, 0, 512, 64};
    const Cut flash{512, 0, 512, 512}, sparkHead{0, 512, 64, 64}, sparkTail{64, 512, 192, 32};
    const Cut air[] = {{0, 512, 256, 256}, {256, 512, 256, 256}, {0, 768, 256, 256}, {256, 768, 256, 256}};
    struct Row {
        const char* sheet;
        std::vector<Cut> cuts;
    };
    const Row rows[] = {
        {"skin_brick", {splash0, splash1, air[0], air[3]}},
        {"skin_football", {streak}},                                   // its air is a streak
        {"skin_watermelon", {splash0, air[0], air[1], air[2], air[3]}},  // splash and air
        {"skin_snowman", {splash1, air[2], air[3]}},                    // its own corner of both
        {"skin_lantern", {flash, air[0], air[3]}},                      // glow frame and air
        {"skin_light_bulb", {flash, sparkHead, sparkTail}},
        {"skin_arcade_machine", {air[0], air[1], air[2], air[3]}},      // splash from the air frames
        {"special_bomb", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.sheet);
        Sheet s = DrawSheet(row.sheet);
        ASSERT_EQ(s.width, Content::kSkinSheetSize);
        ASSERT_EQ(s.height, Content::kSkinSheetSize);
        const int k = 2;  // units per pixel: the brick picture is 256 pixels wide
        EXPECT_GT(s.Covered(0, 0, 256, 256), 0.9);  // the brick itself
        for (const Cut& c : row.cuts) {
            SCOPED_TRACE(testing::Message() << "cut at " << c.x << ", " << c.y);
            EXPECT_GT(s.Covered(c.x / k, c.y / k, c.w / k, c.h / k), 0.1);
        }
    }
}

// Pieces in a sheet's transparent quarter would draw nothing; the splash
// frames must not run into one another or into the wrapping under them.
TEST(SkinSheets, LeaveTheUnusedQuarterEmptyAndTheSplashRowClear) {
    Sheet s = DrawSheet("skin_candy");
    ASSERT_EQ(s.width, 512);
    EXPECT_EQ(s.Covered(256, 256, 256, 256), 0.0);
    EXPECT_EQ(s.Covered(384, 0, 128, 64), 0.0);
    EXPECT_GT(s.Covered(256, 64, 256, 192), 0.9);  // the wrapping the shreds of some skins sample
}

// Each carousel cell is the whole sheet shrunk, so a small brick's uv
// 0..0.5 meets the brick picture: the cell's top-left quarter is opaque and
// its bottom-right quarter empty.
TEST(SkinSheets, SmallCellsShrinkTheWholeSheet) {
    Sheet s = DrawSheet("skin_small0");
    ASSERT_EQ(s.width, 512);
    for (int cell = 0; cell < 9; ++cell) {
        SCOPED_TRACE(cell);
        const int x = (cell % 3) * 146, y = (cell / 3) * 146;
        EXPECT_GT(s.Covered(x + 4, y + 4, 65, 65), 0.9);
        EXPECT_LT(s.Covered(x + 77, y + 77, 65, 65), 0.05);
    }
}

// The floor shadows: a frame for every footprint a brick names (the skin
// table's, the special bricks' 0, 2 and 4, the carousel crate's 5), each
// inked and unlike the others. The brick mesh makes its floor shadow 1.25
// brick heights tall and as wide as the frame's aspect says; a standing brick
// is 1 x 1.5 (gBrickW x gBrickH), so any other aspect casts a shadow wider or
// narrower than it.
TEST(SkinSheets, ShadowsHoldAFrameForEveryFootprintTheBricksName) {
    const std::string settings = SourceFile("assets/xml/settings.xml");
    const std::string tuning = SourceFile("assets/xml/tuning.xml");
    GameData* data = GameData::GetInstance();
    data->InitSettings(XMLParser(CString<wchar_t>(std::wstring(settings.begin(), settings.end()).c_str())),
                       XMLParser(CString<wchar_t>(std::wstring(tuning.begin(), tuning.end()).c_str())));
    ASSERT_GE(data->GetSkinCount(), 49);
    std::set<int> used = {0, 2, 4, 5};
    for (int i = 0; i < data->GetSkinCount(); ++i) used.insert(data->GetSkin(i).shadowFrame);
    EXPECT_TRUE(used.count(1) && used.count(3)) << "the skins' own footprints";

    const LoadedList loaded;
    const ResourceParams* entry = loaded.Find("shadows");
    ASSERT_NE(entry, nullptr);
    const int w = LoadedList::Int(entry, L"w"), h = LoadedList::Int(entry, L"h");
    const int columns = LoadedList::Int(entry, L"framesX"), rows = LoadedList::Int(entry, L"framesY");
    EXPECT_EQ(w * 3, h * 2) << w << " x " << h;
    EXPECT_GT(LoadedList::Int(entry, L"frames"), *used.rbegin());
    EXPECT_GE(columns * rows, LoadedList::Int(entry, L"frames"));
    Sheet s = DrawSheet("shadows");
    ASSERT_EQ(LoadedList::Text(entry, L"path"), "textures/shadows.png");
    ASSERT_GE(s.width, columns * w);
    ASSERT_GE(s.height, rows * h);
    auto alpha = [&](int frame, int x, int y) {
        return int(s.rgba[size_t((frame / columns * h + y) * s.width + frame % columns * w + x) * 4 + 3]);
    };
    for (int f : used) {
        SCOPED_TRACE(f);
        int inked = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) inked += alpha(f, x, y) > 64;
        EXPECT_GT(inked, w * h / 8);
        EXPECT_LT(alpha(f, 0, 0) + alpha(f, w - 1, h - 1), 16) << "soft edges inside its own cell";
        for (int g : used) {
            if (g <= f) continue;
            int differ = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) differ += std::abs(alpha(f, x, y) - alpha(g, x, y)) > 32;
            EXPECT_GT(differ, w * h / 20) << "frame " << g << " looks like " << f;
        }
    }
}

// The menu draws the "logo" model's mesh with the whole logo texture in
// place of its flat 1.6x card: same size, the picture upright and whole, the
// card 70 units right of the model's origin (both screens place the logo left
// of their middle).
TEST(LogoModel, IsTheLogoCardWearingTheWholePicture) {
    Nox::Model logo;
    Content::BuildLogoModel(logo);
    const Nox::MeshData& mesh = logo.GetMeshData();
    ASSERT_EQ(mesh.vertices.Count(), 4);
    for (int i = 0; i < mesh.vertices.Count(); ++i) {
        const Nox::MeshVertex& v = mesh.vertices[i];
        SCOPED_TRACE(i);
        EXPECT_NEAR(std::fabs(v.pos.x - 70.0f), 409.6f, 1e-3f);
        EXPECT_NEAR(std::fabs(v.pos.y), 204.8f, 1e-3f);
        EXPECT_FLOAT_EQ(v.uv.x, v.pos.x > 70.0f ? 1.0f : 0.0f);  // left edge of the picture on the left
        EXPECT_FLOAT_EQ(v.uv.y, v.pos.y > 0 ? 1.0f : 0.0f);  // first row at -y, as the card
    }
    EXPECT_GT(mesh.GetIndexCount(), 0);
    bool picture = false;
    for (const Content::TextureArt& t : Content::TextureTable())
        if (std::string(t.name) == "logo_picture") picture = t.width == 512 && t.height == 256;
    EXPECT_TRUE(picture);
    for (const Content::SpriteArt& s : Content::SpriteTable()) EXPECT_STRNE(s.name, "logo");  // one "logo" only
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
