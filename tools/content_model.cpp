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
