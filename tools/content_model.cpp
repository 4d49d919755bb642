#include "tools/content_model.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "graphics/model.h"

namespace Content {

namespace {

struct Corner {
    int s[3];  // -1 or +1 per axis
};

// The point of a corner that lies on the face across axis k.
Vector3 CornerPoint(const Corner& c, int k, const Vector3& h, float b) {
    float v[3];
    for (int a = 0; a < 3; ++a) v[a] = (a == k) ? c.s[a] * h[a] : c.s[a] * (h[a] - b);
    return Vector3(v[0], v[1], v[2]);
}

int PositionIndex(int corner, int axis) { return corner * 3 + axis; }

Corner CornerOf(int i) { return Corner{{(i & 1) ? 1 : -1, (i & 2) ? 1 : -1, (i & 4) ? 1 : -1}}; }

// Orders a convex polygon's corners round its centre so that its first three
// give the outward normal.
void Orient(const Nox::Model& model, std::vector<int>& poly) {
    Vector3 centre;
    for (int p : poly) centre += model.GetPos(p);
    centre = centre / float(poly.size());
    Vector3 n = Normalized(centre);
    Vector3 ref = std::fabs(n[0]) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
    Vector3 e1 = Normalized(Cross(n, ref)), e2 = Cross(n, e1);
    std::sort(poly.begin(), poly.end(), [&](int a, int b) {
        Vector3 da = model.GetPos(a) - centre, db = model.GetPos(b) - centre;
        return std::atan2(Dot(da, e2), Dot(da, e1)) < std::atan2(Dot(db, e2), Dot(db, e1));
    });
    Vector3 fn = Nox::FaceNormal(model.GetPos(poly[0]), model.GetPos(poly[1]), model.GetPos(poly[2]));
    if (Dot(fn, centre) < 0) std::reverse(poly.begin(), poly.end());
}

void AddPolygon(Nox::Model& model, std::vector<int> poly, const Vector3& h) {
    Orient(model, poly);
    Vector3 n = Normalized(
        Nox::FaceNormal(model.GetPos(poly[0]), model.GetPos(poly[1]), model.GetPos(poly[2])));
    int normal = model.GetNormalCount();
    model.AddNormal(n);
    // The main axis picks the projection; u runs along the next axis, v down.
    int axis = 0;
    for (int a = 1; a < 3; ++a)
        if (std::fabs(n[a]) > std::fabs(n[axis]) + 1e-4f) axis = a;
    int ua = axis == 0 ? 2 : 0, va = axis == 1 ? 2 : 1;
    float flip = n[axis] < 0 ? -1.0f : 1.0f;
    Nox::Array<Nox::ModelVertex> corners;
    for (int p : poly) {
        const Vector3& q = model.GetPos(p);
        float u = 0.5f + flip * q[ua] / (2 * h[ua]);
        float v = 0.5f + q[va] / (2 * h[va]);
        int uv = model.GetUVCount();
        model.AddUV(Vector2(u, v));
        corners.Push(Nox::ModelVertex(p, uv, normal, -1));
    }
    model.AddFace(corners);
}

}  // namespace

void BuildBrickModel(const Vector3& size, float bevel, Nox::Model& model) {
    model.Clear();
    model.SetName(CString<wchar_t>(L"mdl_brick"));
    Vector3 h = size * 0.5f;
    for (int c = 0; c < 8; ++c)
        for (int k = 0; k < 3; ++k) model.AddPos(CornerPoint(CornerOf(c), k, h, bevel));
    // The six faces.
    for (int k = 0; k < 3; ++k)
        for (int sign = -1; sign <= 1; sign += 2) {
            std::vector<int> poly;
            for (int c = 0; c < 8; ++c)
                if (CornerOf(c).s[k] == sign) poly.push_back(PositionIndex(c, k));
            AddPolygon(model, poly, h);
        }
    // The twelve edge bevels: between the faces across axes k and j.
    for (int k = 0; k < 3; ++k)
        for (int j = k + 1; j < 3; ++j)
            for (int sk = -1; sk <= 1; sk += 2)
                for (int sj = -1; sj <= 1; sj += 2) {
                    std::vector<int> poly;
                    for (int c = 0; c < 8; ++c) {
                        Corner cc = CornerOf(c);
                        if (cc.s[k] != sk || cc.s[j] != sj) continue;
                        poly.push_back(PositionIndex(c, k));
                        poly.push_back(PositionIndex(c, j));
                    }
                    AddPolygon(model, poly, h);
                }
    // The eight corner triangles.
    for (int c = 0; c < 8; ++c)
        AddPolygon(model, {PositionIndex(c, 0), PositionIndex(c, 1), PositionIndex(c, 2)}, h);
    model.CalcFinalGeometry();
    model.CalculateFaceNormals();
    model.CalcMeshData();
}

}  // namespace Content

// ---------------------------------------------------------------- skin models

#include <string>

#include "foundation/file_name.h"
#include "foundation/memory_stream.h"

namespace Content {

namespace {

const float kPi = 3.14159265358979f;

// Model names are plain ASCII.
CString<wchar_t> Wide(const char* name) {
    std::wstring w;
    for (const char* c = name; *c; ++c) w.push_back(wchar_t(*c));
    return CString<wchar_t>(w.c_str());
}

// A solid of revolution about axis 0 (x) or 2 (z): profile points (t along
// the axis, radius), radii scaled by sa and sb on the two other axes. Ends
// with a radius above 0 get a flat cap.
struct Profile {
    std::vector<Vector2> points;
};

int OtherA(int axis) { return axis == 0 ? 1 : 0; }
int OtherB(int axis) { return axis == 0 ? 2 : 1; }

Vector3 OnAxes(int axis, float t, float a, float b) {
    Vector3 p;
    p[axis] = t;
    p[OtherA(axis)] = a;
    p[OtherB(axis)] = b;
    return p;
}

// Adds a polygon of (position, uv, normal) indices, wound so that its first
// three corners give the outward normal.
void AddOriented(Nox::Model& model, std::vector<Nox::ModelVertex> corners, const Vector3& outward) {
    Vector3 fn = Nox::FaceNormal(model.GetPos(corners[0].pos), model.GetPos(corners[1].pos),
                                 model.GetPos(corners[2].pos));
    if (Dot(fn, outward) < 0) std::reverse(corners.begin(), corners.end());
    Nox::Array<Nox::ModelVertex> list;
    for (const Nox::ModelVertex& v : corners) list.Push(v);
    model.AddFace(list);
}

void BuildLathe(const char* name, int axis, const Profile& profile, float sa, float sb, Nox::Model& model) {
    model.Clear();
    model.SetName(Wide(name));
    const int segments = 20;
    const int n = int(profile.points.size());
    const float t0 = profile.points.front().x, t1 = profile.points.back().x;
    // Rings of positions, uvs and smooth normals.
    std::vector<int> base(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        base[size_t(i)] = model.GetPosCount();
        const Vector2& q = profile.points[size_t(i)];
        const Vector2& prev = profile.points[size_t(i > 0 ? i - 1 : i)];
        const Vector2& next = profile.points[size_t(i + 1 < n ? i + 1 : i)];
        float slope = (next.x - prev.x) != 0 ? (next.y - prev.y) / (next.x - prev.x) : 0.0f;
        for (int s = 0; s <= segments; ++s) {
            float phi = 2 * kPi * float(s) / float(segments);
            float ca = std::cos(phi), cb = std::sin(phi);
            model.AddPos(OnAxes(axis, q.x, q.y * sa * ca, q.y * sb * cb));
            model.AddNormal(Normalized(OnAxes(axis, -slope, ca / sa, cb / sb)));
            model.AddUV(Vector2((q.x - t0) / (t1 - t0), float(s) / float(segments)));
        }
    }
    // Every quad runs the same way round the surface, so one winding fits
    // all; it is taken from the first quad that faces plainly sideways.
    bool flip = false;
    for (int i = 0; i + 1 < n; ++i) {
        const Vector2& q0 = profile.points[size_t(i)];
        const Vector2& q1 = profile.points[size_t(i + 1)];
        if (!(q1.x > q0.x) || q0.y <= 0 || q1.y <= 0) continue;
        int a = base[size_t(i)], c = base[size_t(i + 1)] + 1;
        Vector3 fn = Nox::FaceNormal(model.GetPos(a), model.GetPos(a + 1), model.GetPos(c));
        Vector3 out = model.GetPos(a);
        out[axis] = 0;
        flip = Dot(fn, out) < 0;
        break;
    }
    for (int i = 0; i + 1 < n; ++i) {
        for (int s = 0; s < segments; ++s) {
            int a = base[size_t(i)] + s, b = a + 1, c = base[size_t(i + 1)] + s + 1, d = base[size_t(i + 1)] + s;
            // Rings of radius 0 make triangles; skip the degenerate corner.
            std::vector<Nox::ModelVertex> quad;
            for (int k : {a, b, c, d}) quad.push_back(Nox::ModelVertex(k, k, k, -1));
            if (profile.points[size_t(i)].y <= 0) quad.erase(quad.begin() + 1);
            else if (profile.points[size_t(i + 1)].y <= 0) quad.erase(quad.begin() + 2);
            if (quad.size() < 3) continue;
            if (flip) std::reverse(quad.begin(), quad.end());
            Nox::Array<Nox::ModelVertex> list;
            for (const Nox::ModelVertex& v : quad) list.Push(v);
            model.AddFace(list);
        }
    }
    // Flat caps at ends that stay open.
    for (int end = 0; end < 2; ++end) {
        int i = end == 0 ? 0 : n - 1;
        const Vector2& q = profile.points[size_t(i)];
        if (q.y <= 0) continue;
        Vector3 dir;
        dir[axis] = end == 0 ? -1.0f : 1.0f;
        int normal = model.GetNormalCount();
        model.AddNormal(dir);
        std::vector<Nox::ModelVertex> cap;
        for (int s = 0; s < segments; ++s) {
            float phi = 2 * kPi * float(s) / float(segments);
            int uv = model.GetUVCount();
            model.AddUV(Vector2(0.5f + 0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi)));
            cap.push_back(Nox::ModelVertex(base[size_t(i)] + s, uv, normal, -1));
        }
        AddOriented(model, cap, dir);
    }
    model.CalcFinalGeometry();
    model.CalculateFaceNormals();
    model.CalcMeshData();
}

// The photo's patch: an oval over the top of an ellipsoid of half sizes
// (a, b, c), `cover` of its width, lifted a little off it; the photo spans
// the oval's bounding box (uv 0..1). The loading screen's bake turns model x
// into the screen's down and model y into its right, so u follows y and v
// follows x: the photo stands upright on the board.
void BuildFacePatch(const char* name, float a, float b, float c, float cover, Nox::Model& model) {
    model.Clear();
    model.SetName(Wide(name));
    const int rings = 6, segments = 28;
    const float ra = a * cover, rb = b * cover;
    auto add = [&](float x, float y) {
        float k = 1 - (x * x) / (a * a) - (y * y) / (b * b);
        float z = c * std::sqrt(k > 0 ? k : 0) + 0.04f;
        model.AddPos(Vector3(x, y, z));
        model.AddNormal(Normalized(Vector3(x / (a * a), y / (b * b), z / (c * c))));
        model.AddUV(Vector2(0.5f + y / (2 * rb), 0.5f + x / (2 * ra)));
    };
    add(0, 0);
    for (int r = 1; r <= rings; ++r)
        for (int s = 0; s < segments; ++s) {
            float phi = 2 * kPi * float(s) / float(segments), f = float(r) / rings;
            add(ra * f * std::cos(phi), rb * f * std::sin(phi));
        }
    auto at = [&](int r, int s) { return r == 0 ? 0 : 1 + (r - 1) * segments + (s % segments); };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            std::vector<Nox::ModelVertex> poly;
            std::vector<int> corners = {at(r, s), at(r + 1, s), at(r + 1, s + 1)};
            if (r > 0) corners.push_back(at(r, s + 1));
            for (int k : corners) poly.push_back(Nox::ModelVertex(k, k, k, -1));
            AddOriented(model, poly, Vector3(0, 0, 1));
        }
    model.CalcFinalGeometry();
    model.CalculateFaceNormals();
    model.CalcMeshData();
}

Profile Ellipsoid(float half, float r, float taper = 0.0f) {
    Profile p;
    const int n = 12;
    for (int i = 0; i <= n; ++i) {
        float t = -half + 2 * half * float(i) / n;
        float k = 1 - (t * t) / (half * half);
        float rr = r * std::sqrt(k > 0 ? k : 0) * (1 + taper * t / half);
        p.points.push_back(Vector2(t, i == 0 || i == n ? 0.0f : rr));
    }
    return p;
}

Profile Points(std::initializer_list<Vector2> list) {
    Profile p;
    p.points.assign(list.begin(), list.end());
    return p;
}

struct BoxRow {
    const char* name;
    float x, y, z, bevel;
};

const BoxRow kBoxes[] = {
    {"mdl_brick", 3.0f, 2.0f, 2.0f, 0.22f},        {"mdl_wood_block", 3.0f, 2.0f, 2.0f, 0.1f},
    {"mdl_hay_bale", 3.0f, 2.0f, 1.8f, 0.35f},     {"mdl_parcel", 3.0f, 2.0f, 1.6f, 0.08f},
    {"mdl_car", 3.0f, 1.8f, 1.4f, 0.4f},           {"mdl_television", 2.7f, 2.0f, 1.8f, 0.2f},
    {"mdl_house", 3.0f, 2.0f, 2.0f, 0.15f},        {"mdl_pinata", 3.0f, 1.8f, 1.8f, 0.5f},
    {"mdl_piano", 3.0f, 2.0f, 1.6f, 0.12f},        {"mdl_gray_brick", 3.0f, 2.0f, 1.6f, 0.15f},
    {"mdl_ice_brick", 3.0f, 2.0f, 2.0f, 0.3f},     {"mdl_glass_block", 3.0f, 2.0f, 2.0f, 0.2f},
    {"mdl_mahjong_tile", 3.0f, 2.0f, 1.2f, 0.25f}, {"mdl_stone_block", 3.0f, 2.0f, 2.0f, 0.35f},
    {"mdl_chips", 3.0f, 2.0f, 1.4f, 0.5f},         {"mdl_flour", 3.0f, 2.0f, 1.6f, 0.6f},
    {"mdl_ninja", 3.0f, 2.0f, 2.0f, 0.3f},         {"mdl_robot", 3.0f, 2.0f, 2.0f, 0.1f},
    {"mdl_arcade_machine", 3.0f, 2.0f, 2.0f, 0.08f}, {"mdl_soap", 3.0f, 2.0f, 1.2f, 0.5f},
    {"mdl_wad_of_cash", 3.0f, 1.6f, 1.2f, 0.1f},   {"mdl_xylophone", 3.0f, 2.0f, 1.0f, 0.1f},
    {"mdl_zombie", 3.0f, 2.0f, 2.0f, 0.25f},       {"mdl_giftbox", 2.8f, 2.0f, 2.0f, 0.06f},
    {"mdl_gingerbreadman", 3.0f, 2.0f, 0.8f, 0.4f},
};

struct LatheRow {
    const char* name;
    int axis;
    Profile profile;
    float sa, sb;
};

std::vector<LatheRow> Lathes() {
    return {
        {"mdl_candy", 0, Points({{-1.5f, 0}, {-1.4f, 0.6f}, {-1.0f, 0.9f}, {1.0f, 0.9f}, {1.4f, 0.6f}, {1.5f, 0}}),
         1, 1},
        {"mdl_football", 0, Ellipsoid(1.5f, 1.0f), 1, 1},
        {"mdl_watermelon", 0, Ellipsoid(1.5f, 1.0f), 1, 1},
        {"mdl_barrel", 0, Points({{-1.4f, 0.8f}, {-0.7f, 0.95f}, {0, 1.0f}, {0.7f, 0.95f}, {1.4f, 0.8f}}), 1, 1},
        {"mdl_oil_drum", 0, Points({{-1.45f, 0.95f}, {-0.5f, 0.95f}, {0.5f, 0.95f}, {1.45f, 0.95f}}), 1, 1},
        {"mdl_paint_can", 0, Points({{-1.3f, 1.0f}, {1.3f, 1.0f}}), 1, 1},
        {"mdl_punching_bag", 0,
         Points({{-1.5f, 0}, {-1.3f, 0.6f}, {-1.0f, 0.9f}, {1.1f, 0.9f}, {1.4f, 0.5f}, {1.5f, 0}}), 1, 1},
        {"mdl_beehive", 0,
         Points({{-1.5f, 0}, {-1.3f, 0.55f}, {-0.8f, 0.8f}, {-0.2f, 0.95f}, {0.5f, 1.0f}, {1.2f, 0.9f}, {1.5f, 0.6f}}),
         1, 1},
        {"mdl_greek_urn", 0,
         Points({{-1.5f, 0.6f}, {-1.2f, 0.45f}, {-0.6f, 0.9f}, {0.4f, 1.0f}, {1.1f, 0.6f}, {1.5f, 0.5f}}), 1, 1},
        {"mdl_lantern", 0, Points({{-1.5f, 0.5f}, {-1.2f, 0.85f}, {1.2f, 0.85f}, {1.5f, 0.5f}}), 1, 1},
        {"mdl_turtle_shell", 2, Points({{-1.0f, 1.0f}, {-0.2f, 1.0f}, {0.4f, 0.8f}, {0.8f, 0.5f}, {1.0f, 0}}), 1.5f,
         1.0f},
        {"mdl_coconut", 2, Ellipsoid(1.0f, 1.0f), 1.3f, 1.0f},
        {"mdl_cookie", 2, Points({{-0.3f, 1.0f}, {0.3f, 1.0f}}), 1.45f, 1.0f},
        {"mdl_light_bulb", 0,
         Points({{-1.5f, 0.45f}, {-0.9f, 0.45f}, {-0.6f, 0.6f}, {0.2f, 1.0f}, {1.0f, 0.9f}, {1.5f, 0}}), 1, 1},
        {"mdl_balloon", 0, Ellipsoid(1.5f, 0.85f, -0.15f), 1, 1},
        {"mdl_melonhead", 2, Ellipsoid(1.0f, 1.0f), 1.45f, 1.0f},
        {"mdl_egg", 0, Ellipsoid(1.5f, 0.8f, 0.2f), 1, 1},
        {"mdl_popcorn", 0, Points({{-1.5f, 0.7f}, {1.2f, 1.0f}, {1.5f, 0.6f}}), 1, 1},
        {"mdl_rubber_ducky", 2, Ellipsoid(0.9f, 1.0f, -0.1f), 1.35f, 0.9f},
        {"mdl_toilet", 0, Points({{-1.5f, 0.6f}, {-0.5f, 0.8f}, {0.8f, 1.0f}, {1.5f, 0.7f}}), 1, 1},
        {"mdl_christmastree", 0, Points({{-1.5f, 0.3f}, {-1.1f, 0.3f}, {-1.1f, 1.0f}, {1.5f, 0}}), 1, 1},
        {"mdl_ornament", 2, Ellipsoid(1.0f, 1.0f), 1.0f, 1.0f},
        {"mdl_snowman", 0,
         Points({{-1.5f, 0}, {-1.2f, 0.7f}, {-0.6f, 0.8f}, {-0.1f, 0.5f}, {0.4f, 1.0f}, {1.1f, 0.9f}, {1.5f, 0}}), 1,
         1},
        {"mdl_santa", 2, Ellipsoid(1.0f, 1.0f), 1.45f, 1.0f},
    };
}

// A doomed brick blinks in its vertex colours alone (the flash shader), so
// they light the brick as the board shows it: the face towards the camera
// (model +z) brightest, the top (model +y) next, the sides and bevels dimmer.
// The blink then shows the brick's shape, not a flat slab. The lit shaders
// take only the colours' alpha, which stays opaque.
void ShadeForFlash(Nox::Model& model) {
    for (int i = 0; i < model.GetVertexCount(); ++i) {
        Nox::ModelVertex v = model.GetVertex(i);
        Vector3 n = v.normal >= 0 ? Normalized(model.GetNormal(v.normal)) : Vector3(0, 0, 1);
        float light = std::fmin(1.0f, 0.6f + 0.4f * std::fmax(0.0f, n.z) + 0.2f * std::fmax(0.0f, n.y));
        unsigned r = unsigned(255.0f * light), g = unsigned(248.0f * light), b = unsigned(228.0f * light);
        v.diffuse = model.GetDiffuseCount();
        model.AddDiffuse(0xFF000000u | (r << 16) | (g << 8) | b);
        model.SetVertex(i, v);
    }
    model.CalcMeshData();
}

// Skin sheets hold the brick picture in their top-left quarter (the smash
// pieces fill the rest), so the skin models map onto uv 0..0.5.
void OntoBrickQuarter(Nox::Model& model) {
    for (int i = 0; i < model.GetUVCount(); ++i) model.SetUV(i, model.GetUV(i) * 0.5f);
    model.CalcMeshData();
}

}  // namespace

void BuildSkinModels(std::vector<NamedModel>& out) {
    for (const BoxRow& row : kBoxes) {
        Nox::Model* m = new Nox::Model();
        BuildBrickModel(Vector3(row.x, row.y, row.z), row.bevel, *m);
        m->SetName(Wide(row.name));
        OntoBrickQuarter(*m);
        ShadeForFlash(*m);
        out.push_back(NamedModel{row.name, m});
    }
    for (const LatheRow& row : Lathes()) {
        Nox::Model* m = new Nox::Model();
        BuildLathe(row.name, row.axis, row.profile, row.sa, row.sb, *m);
        OntoBrickQuarter(*m);
        ShadeForFlash(*m);
        out.push_back(NamedModel{row.name, m});
    }
    // Both face bricks are round heads 1.45 x 1 x 1 with the photo on top.
    for (const char* name : {"melonhead_face", "santa_face"}) {
        Nox::Model* m = new Nox::Model();
        BuildFacePatch(name, 1.45f, 1.0f, 1.0f, 0.7f, *m);
        ShadeForFlash(*m);
        out.push_back(NamedModel{name, m});
    }
}

void FreeSkinModels(std::vector<NamedModel>& models) {
    for (NamedModel& m : models) delete m.model;
    models.clear();
}

void BuildLogoModel(Nox::Model& model) {
    model.Clear();
    model.SetName(Wide("logo"));
    // 1.6 times the 512 x 256 picture, facing -z, as the menu draws it. Both
    // screens place the logo left of their centre (the menu 64 units at a
    // scale of 0.84, the pause menu 32 at 0.5), so the card sits 70 units
    // right of the model's origin: the picture lands within 3 pixels of the
    // middle on both.
    const float w = 1.6f * 512.0f, h = 1.6f * 256.0f, x = 70.0f;
    const Vector3 corners[4] = {Vector3(x - 0.5f * w, -0.5f * h, 0.0f), Vector3(x + 0.5f * w, -0.5f * h, 0.0f),
                                Vector3(x + 0.5f * w, 0.5f * h, 0.0f), Vector3(x - 0.5f * w, 0.5f * h, 0.0f)};
    const Vector2 uvs[4] = {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)};
    model.AddNormal(Vector3(0.0f, 0.0f, -1.0f));
    Nox::Array<Nox::ModelVertex> face;
    for (int i = 0; i < 4; ++i) {
        model.AddPos(corners[i]);
        model.AddUV(uvs[i]);
        face.Push(Nox::ModelVertex(i, i, 0, -1));
    }
    model.AddFace(face);
    model.CalcFinalGeometry();
    model.CalculateFaceNormals();
    model.CalcMeshData();
}

bool AddSkinModelFiles(FileSet& files, std::string& error) {
    std::vector<NamedModel> models;
    BuildSkinModels(models);
    Nox::Model* logo = new Nox::Model();
    BuildLogoModel(*logo);
    models.push_back(NamedModel{"logo", logo});
    bool ok = true;
    for (const NamedModel& m : models) {
        std::string file = m.name + ".qem";
        MemoryStream stream(FileName(file.c_str()), 4096, 0, IIOStream::STREAM_READ | IIOStream::STREAM_WRITE);
        int written = m.model->Serialize(stream);
        if (written <= 0 || written != stream.GetSize()) {
            error = "cannot serialise the model " + m.name;
            ok = false;
            break;
        }
        files["models\\" + file].assign(stream.GetData(), stream.GetData() + stream.GetSize());
    }
    FreeSkinModels(models);
    return ok;
}

}  // namespace Content
