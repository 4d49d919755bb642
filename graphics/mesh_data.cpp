/*
 * Builds and edits an indexed triangle list in which every three indices make one triangle.
 * Initialize flattens a Model into it, while Append and the Add methods extend it. Among the
 * editing methods only Initialize and CalcBounds set the bounds, so code that moves or adds
 * vertices has to call CalcBounds before relying on them. Smooth averages normals over shared
 * vertices, whereas Flatten first gives each triangle its own.
 */
#include "graphics/mesh_data.h"

#include <cmath>

#include "graphics/model.h"

namespace Nox {

namespace {

const float kTinySquared = 2.220446049250313e-16f;  // 2^-52

void Widen(Vector3& lo, Vector3& hi, const Vector3& p) {
    for (int a = 0; a < 3; ++a) {
        if (p[a] < lo[a]) lo[a] = p[a];
        if (p[a] > hi[a]) hi[a] = p[a];
    }
}

}  // namespace

Vector3 NormalizeOrZero(const Vector3& v) {
    float sq = LengthSquared(v);
    // Too short to have a usable direction; zero also avoids dividing by zero.
    if (sq < kTinySquared) return Vector3();
    return v * (1.0f / std::sqrt(sq));
}

Vector3 FaceNormal(const Vector3& a, const Vector3& b, const Vector3& c) {
    // The operands run c before b, so a = (0,0,0), b = (1,0,0), c = (0,1,0) gives (0, 0, -1). A
    // degenerate triangle gives zero.
    return NormalizeOrZero(Cross(c - a, b - a));
}

MeshData::MeshData(const MeshData& other)
    : indices(other.indices), vertices(other.vertices), boundsMin(other.boundsMin), boundsMax(other.boundsMax) {}

MeshData& MeshData::operator=(const MeshData& other) {
    if (this == &other) return *this;
    indices = other.indices;
    vertices = other.vertices;
    boundsMin = other.boundsMin;
    boundsMax = other.boundsMax;
    return *this;
}

void MeshData::Initialize(const Model& model) {
    indices.Purge();
    indices.EnsureCapacity(model.GetFaceCount() * 3);
    vertices.RemoveAll();
    vertices.EnsureCapacity(model.GetVertexCount());
    boundsMin = boundsMax = Vector3();

    // Stale final lists (an edit without CalcFinalGeometry) give zeros
    // rather than reads past their ends.
    const int geomCount = model.GetGeomVertexCount();
    const int finalPosCount = model.finalPositions.Count();
    const int finalNormalCount = model.finalNormals.Count();
    for (int i = 0; i < model.GetVertexCount(); ++i) {
        const ModelVertex& v = model.GetVertex(i);
        MeshVertex out;
        out.color = 0xFFFFFFFFu;
        // A vertex without a valid geometry entry still gets a slot with default values, because
        // the faces refer to vertices by number.
        int g = i < model.geomIndex.Count() ? model.GetGeomIndex(i) : -1;
        if (g >= 0 && g < geomCount) {
            int p = model.GetGeomVertex(g).pos;
            if (p >= 0 && p < finalPosCount) out.pos = model.finalPositions[p];
            // The vertex's normal index only tells whether it has a normal; the value is looked up
            // by geometry vertex.
            if (v.normal >= 0 && g < finalNormalCount) out.normal = model.finalNormals[g];
        }
        if (v.uv >= 0 && v.uv < model.GetUVCount()) out.uv = model.GetUV(v.uv);
        if (v.diffuse >= 0 && v.diffuse < model.GetDiffuseCount()) out.color = model.GetDiffuse(v.diffuse);
        // The first vertex seeds the box, so the origin is not included by accident.
        if (i == 0) boundsMin = boundsMax = out.pos;
        else Widen(boundsMin, boundsMax, out.pos);
        vertices.Push(out);
    }
    for (int f = 0; f < model.GetFaceCount(); ++f) {
        const ModelFace& face = model.GetFace(f);
        AddTriangle(face.vertex[0], face.vertex[1], face.vertex[2]);
    }
}

void MeshData::Clear() {
    indices.RemoveAll();
    vertices.RemoveAll();
}

void MeshData::Append(const MeshData& other) {
    // Without the copy, the index loop would chase a count that grows with each push and never
    // end.
    if (this == &other) {
        MeshData copy(other);
        Append(copy);
        return;
    }
    // Taken before the new vertices go in: with 4 vertices present, an appended index 2 becomes 6.
    int base = vertices.Count();
    indices.EnsureCapacity(indices.Count() + other.indices.Count());
    for (int i = 0; i < other.indices.Count(); ++i) indices.Push(other.indices[i] + base);
    vertices.Push(other.vertices);
}

void MeshData::AddTriangle(int a, int b, int c) {
    indices.Push(a);
    indices.Push(b);
    indices.Push(c);
}

void MeshData::AddFace(int first, int n) {
    // A fan around the first vertex: first 10 and n 4 give 10 11 12 and 10 12 13. Fewer than 3
    // vertices add nothing.
    for (int i = 1; i <= n - 2; ++i) AddTriangle(first, first + i, first + i + 1);
}

void MeshData::AddFaceReverse(int first, int n) {
    // The same fan with opposite winding: first 10 and n 4 give 10 13 12 and 10 12 11.
    for (int i = 1; i <= n - 2; ++i) AddTriangle(first, first + n - i, first + n - i - 1);
}

void MeshData::ApplyTransform(const Transform& t) {
    for (MeshVertex& v : vertices) {
        t.TransformPos(v.pos);
        t.TransformVec(v.normal);
    }
}

void MeshData::CalcBounds() {
    // Empty data keeps its previous bounds.
    if (vertices.IsEmpty()) return;
    boundsMin = boundsMax = vertices[0].pos;
    for (const MeshVertex& v : vertices) Widen(boundsMin, boundsMax, v.pos);
}

void MeshData::SetVertexColor(unsigned color) {
    for (MeshVertex& v : vertices) v.color = color;
}

void MeshData::ReverseFaces() {
    for (MeshVertex& v : vertices) v.normal = -v.normal;
    // Reversing the whole list flips each winding and also the triangle order: 0 1 2 3 4 5 becomes
    // 5 4 3 2 1 0.
    for (int i = 0, j = indices.Count() - 1; i < j; ++i, --j) {
        int t = indices[i];
        indices[i] = indices[j];
        indices[j] = t;
    }
}

// Gives every index its own vertex: a quad of 4 vertices and 6 indices ends with 6 vertices and
// indices 0 to 5. Vertices that no index uses are dropped.
void MeshData::CreateTriangleVertices() {
    Array<MeshVertex> unshared;
    unshared.EnsureCapacity(indices.Count());
    for (int i = 0; i < indices.Count(); ++i) {
        unshared.Push(vertices[indices[i]]);
        indices[i] = i;
    }
    vertices = unshared;
}

void MeshData::Smooth() {
    if (indices.IsEmpty()) return;
    for (MeshVertex& v : vertices) v.normal = Vector3();
    for (int i = 0; i + 2 < indices.Count(); i += 3) {
        MeshVertex& a = vertices[indices[i]];
        MeshVertex& b = vertices[indices[i + 1]];
        MeshVertex& c = vertices[indices[i + 2]];
        Vector3 n = FaceNormal(a.pos, b.pos, c.pos);
        // Face normals have unit length, so a large triangle weighs no more than a small one.
        a.normal += n;
        b.normal += n;
        c.normal += n;
    }
    for (MeshVertex& v : vertices) v.normal = Normalized(v.normal);
}

void MeshData::Flatten(float f) {
    if (indices.IsEmpty()) return;
    CreateTriangleVertices();
    for (int i = 0; i + 2 < indices.Count(); i += 3) {
        MeshVertex* corner[3] = {&vertices[indices[i]], &vertices[indices[i + 1]], &vertices[indices[i + 2]]};
        Vector3 n = FaceNormal(corner[0]->pos, corner[1]->pos, corner[2]->pos);
        // f = 1 gives the pure face normal, f = 0 keeps the old direction, and values between
        // blend the two.
        for (MeshVertex* v : corner) v->normal = NormalizeOrZero(n * f + v->normal * (1.0f - f));
    }
}

void MeshData::InitBaryQuads() {
    // Takes triangles in pairs and sorts their corners into shared (s) and unshared (u). For 0 1
    // 2, 0 2 3 the shared ones are 0 and 2, the others 1 and 3, and the pair is rewritten as 0 1
    // 2, 2 3 0, with the unshared corner in the middle of each.
    for (int q = 0; q + 5 < indices.Count(); q += 6) {
        int u[6], s[6];
        int nu = 0, ns = 0;
        for (int k = 0; k < 3; ++k) u[nu++] = indices[q + k];
        for (int k = 3; k < 6; ++k) {
            int idx = indices[q + k];
            int at = -1;
            for (int m = 0; m < nu && at < 0; ++m)
                if (u[m] == idx) at = m;
            if (at >= 0) {
                s[ns++] = idx;
                for (int m = at; m + 1 < nu; ++m) u[m] = u[m + 1];
                --nu;
            } else {
                u[nu++] = idx;
            }
        }
        // Only a pair with exactly one common edge is a quad; others stay unchanged.
        if (ns != 2 || nu != 2) continue;
        const int quad[6] = {s[0], u[0], s[1], s[1], u[1], s[0]};
        for (int k = 0; k < 6; ++k) indices[q + k] = quad[k];
    }
}

void MeshData::RemoveRedundantPos() {
    for (int i = 0; i < vertices.Count(); ++i) {
        for (int j = i + 1; j < vertices.Count();) {
            // The limit is a squared distance, so positions within 0.01 merge. The earlier vertex
            // survives with its own normal, uv and colour.
            if (LengthSquared(vertices[j].pos - vertices[i].pos) > 1e-4f) {
                ++j;
                continue;
            }
            vertices.Remove(j, 1);
            // Indices must follow the removal: with i = 1 and j = 3, index 3 becomes 1 and index 4
            // becomes 3. The next vertex has moved into slot j, so j does not advance.
            for (int& idx : indices) {
                if (idx == j) idx = i;
                else if (idx > j) --idx;
            }
        }
    }
}

}  // namespace Nox
