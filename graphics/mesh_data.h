// Nox::MeshData: the render-ready form of a model. One flat vertex list, each
// vertex with its own position, normal, uv and colour, triangle indices into
// it and the bounding box of the positions. Mesh nodes draw it, ray picking
// reads it.
#pragma once

#include "foundation/array.h"
#include "foundation/transform.h"
#include "foundation/vector.h"

namespace Nox {

class Model;

struct MeshVertex {
    Vector3 pos;
    Vector3 normal;
    Vector2 uv;
    unsigned color;  // 0xAARRGGBB
};

class MeshData {
public:
    Array<int> indices;  // three per triangle
    Array<MeshVertex> vertices;
    Vector3 boundsMin;
    Vector3 boundsMax;

    MeshData() {}
    MeshData(const MeshData& other);
    MeshData& operator=(const MeshData& other);
    virtual ~MeshData() {}

    // Rebuilds everything from the model's final geometry.
    void Initialize(const Model& model);
    // Empties both lists; the bounds stay.
    void Clear();
    // Appends other's triangles and vertices; the bounds are not updated.
    void Append(const MeshData& other);
    // Triangle fans over n vertices from first; fewer than 3 add nothing.
    void AddFace(int first, int n);
    void AddFaceReverse(int first, int n);
    // Moves positions and turns normals (not renormalised); bounds stay.
    void ApplyTransform(const Transform& t);
    // Bounds of the positions; empty data keeps the old bounds.
    void CalcBounds();
    void SetVertexColor(unsigned color);
    // Negates the normals and reverses the index list: every triangle flips.
    void ReverseFaces();
    // One vertex per index, the indices become 0, 1, 2, ...
    void CreateTriangleVertices();
    // Normals from the faces, summed per vertex; separate vertices stay sharp.
    void Smooth();
    // Blends each triangle's corner normals towards its face normal (1 = flat).
    void Flatten(float f);
    // Makes the shared edge of each pair of triangles the quad's diagonal.
    void InitBaryQuads();
    // Merges vertices whose positions lie within 0.01 of each other.
    void RemoveRedundantPos();

    int GetVertexCount() const { return vertices.Count(); }
    int GetIndexCount() const { return indices.Count(); }
    const Array<int>& GetIndices() const { return indices; }
    const Array<MeshVertex>& GetVertices() const { return vertices; }
    const Vector3& GetBoundsMin() const { return boundsMin; }
    const Vector3& GetBoundsMax() const { return boundsMax; }

private:
    void AddTriangle(int a, int b, int c);
};

// (c - a) x (b - a) normalised, zero when too short: the outward normal of a
// triangle that is clockwise on the y-down screen.
Vector3 FaceNormal(const Vector3& a, const Vector3& b, const Vector3& c);
// v / |v|, or zero when its squared length is below 2^-52.
Vector3 NormalizeOrZero(const Vector3& v);

}  // namespace Nox
