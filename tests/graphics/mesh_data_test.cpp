/*
 * Checks how mesh data is built from a model and then edited: fan triangulation, appending,
 * reversing, bounds, merging of close positions, smoothing, flattening and quad ordering. The
 * first test goes through a Model, whose CalcFinalGeometry() has to run before GetMeshData() is
 * read; the later ones fill a MeshData by hand. Index lists are compared through Indices(). No
 * state is shared between tests, and where before and after are both needed the MeshData is copied
 * first, so editing the copy leaves the source unchanged.
 */
#include "graphics/mesh_data.h"

#include <gtest/gtest.h>

#include <vector>

#include "graphics/model.h"

namespace {

using Nox::MeshData;
using Nox::MeshVertex;

// Copies the indices into a standard vector, which gtest can compare with a literal list and print
// on failure.
std::vector<int> Indices(const MeshData& d) { return std::vector<int>(d.indices.begin(), d.indices.end()); }

// The braces zero the whole vertex, so normal and uv start at 0 and a test sets only what it
// needs.
MeshVertex At(float x, float y, float z) {
    MeshVertex v{};
    v.pos = Vector3(x, y, z);
    v.color = 0xFFFFFFFFu;
    return v;
}

TEST(MeshDataTest, InitializeTakesFinalGeometryAndFillsMissingFieldsWithDefaults) {
    Nox::Model m;
    m.AddPos(Vector3(1, 2, 3));
    m.AddPos(Vector3(-4, 5, -6));
    m.AddNormal(Vector3(0, 0, -1));
    m.AddUV(Vector2(0.25f, 0.75f));
    m.AddDiffuse(0x80112233u);
    // An index of -1 means the field is absent. The mesh vertex then gets a zero normal, a zero uv
    // and opaque white.
    m.AddVertex(Nox::ModelVertex(0, -1, -1, -1));  // nothing but a position
    m.AddVertex(Nox::ModelVertex(1, 0, 0, 0));
    m.AddVertex(Nox::ModelVertex(0, 0, 0, -1));
    int tri[3] = {0, 1, 2};
    m.AddFace(tri, 3);
    Nox::Transform t;
    // A pure translation moves positions but must leave normals alone: x = 1 becomes 11 and x = -4
    // becomes 6, while (0, 0, -1) stays as it is.
    t.SetPos(Vector3(10, 0, 0));
    m.SetTransform(t);
    m.CalcFinalGeometry();

    const MeshData& d = m.GetMeshData();
    ASSERT_EQ(d.GetVertexCount(), 3);
    EXPECT_EQ(d.vertices[0].pos, Vector3(11, 2, 3));
    EXPECT_EQ(d.vertices[0].normal, Vector3(0, 0, 0));
    EXPECT_EQ(d.vertices[0].uv, Vector2(0, 0));
    EXPECT_EQ(d.vertices[0].color, 0xFFFFFFFFu);
    EXPECT_EQ(d.vertices[1].pos, Vector3(6, 5, -6));
    EXPECT_EQ(d.vertices[1].normal, Vector3(0, 0, -1));
    EXPECT_EQ(d.vertices[1].uv, Vector2(0.25f, 0.75f));
    EXPECT_EQ(d.vertices[1].color, 0x80112233u);
    EXPECT_EQ(d.vertices[2].color, 0xFFFFFFFFu);
    EXPECT_EQ(Indices(d), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(d.boundsMin, Vector3(6, 2, -6));
    EXPECT_EQ(d.boundsMax, Vector3(11, 5, 3));
}

TEST(MeshDataTest, FansAndAppend) {
    MeshData d;
    // The arguments are the first vertex and the corner count. Five corners from vertex 4 give 5 -
    // 2 = 3 triangles, each starting at vertex 4.
    d.AddFace(4, 5);
    EXPECT_EQ(Indices(d), (std::vector<int>{4, 5, 6, 4, 6, 7, 4, 7, 8}));
    d.indices.RemoveAll();
    d.AddFaceReverse(4, 5);
    EXPECT_EQ(Indices(d), (std::vector<int>{4, 8, 7, 4, 7, 6, 4, 6, 5}));
    d.indices.RemoveAll();
    // Two corners make no triangle, so neither winding may add an index.
    d.AddFace(0, 2);
    d.AddFaceReverse(0, 2);
    EXPECT_TRUE(d.indices.IsEmpty());

    MeshData big, small;
    for (int i = 0; i < 10; ++i) big.vertices.Push(At(float(i), 0, 0));
    for (int i = 0; i < 3; ++i) small.vertices.Push(At(0, float(i), 0));
    small.AddFace(0, 3);
    // Appended indices must be shifted by the vertex count held before the append: 0, 1, 2 become
    // 10, 11, 12.
    big.Append(small);
    EXPECT_EQ(Indices(big), (std::vector<int>{10, 11, 12}));
    EXPECT_EQ(big.GetVertexCount(), 13);
    EXPECT_EQ(big.vertices[12].pos, Vector3(0, 2, 0));
}

TEST(MeshDataTest, ReverseFacesTwiceRestoresAndBoundsOfEmptyDataStay) {
    MeshData d;
    for (int i = 0; i < 4; ++i) {
        MeshVertex v = At(float(i), float(i * i), 1);
        v.normal = Vector3(0, 0, -1);
        d.vertices.Push(v);
    }
    d.AddFace(0, 4);
    MeshData once = d;
    once.ReverseFaces();
    // The fan is 0 1 2, 0 2 3. Reading the whole list backwards flips each winding and also swaps
    // the triangle order, which is why a second call restores it exactly.
    EXPECT_EQ(Indices(once), (std::vector<int>{3, 2, 0, 2, 1, 0}));
    EXPECT_EQ(once.vertices[0].normal, Vector3(0, 0, 1));
    once.ReverseFaces();
    EXPECT_EQ(Indices(once), Indices(d));
    EXPECT_EQ(once.vertices[2].normal, d.vertices[2].normal);

    d.CalcBounds();
    EXPECT_EQ(d.boundsMin, Vector3(0, 0, 1));
    EXPECT_EQ(d.boundsMax, Vector3(3, 9, 1));
    MeshData empty;
    // With no vertices there is nothing to measure, so CalcBounds() must keep the old bounds. The
    // odd value -7 makes an overwrite visible.
    empty.boundsMin = Vector3(-7, -7, -7);
    empty.CalcBounds();
    EXPECT_EQ(empty.boundsMin, Vector3(-7, -7, -7));
}

TEST(MeshDataTest, RemoveRedundantPosMergesOnlyWithinATenthOfAUnitSquaredLimit) {
    struct Case {
        float gap;
        int vertices;
    } cases[] = {{0.005f, 2}, {0.02f, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        MeshData d;
        d.vertices.Push(At(0, 0, 0));
        d.vertices.Push(At(1, 0, 0));
        d.vertices.Push(At(c.gap, 0, 0));
        int idx[] = {2, 1, 0, 0, 2, 1};
        for (int i : idx) d.indices.Push(i);
        d.RemoveRedundantPos();
        EXPECT_EQ(d.GetVertexCount(), c.vertices);
        if (c.vertices == 2) {
            // Vertex 2 is now vertex 0, so each 2 in the list turns into 0 while 1 keeps its
            // number.
            EXPECT_EQ(Indices(d), (std::vector<int>{0, 1, 0, 0, 0, 1}));
        }
    }
}

TEST(MeshDataTest, UnsharingSmoothingAndFlattening) {
    // Two triangles folded along the shared edge (0,0,0)-(1,0,0).
    MeshData d;
    d.vertices.Push(At(0, 0, 0));
    d.vertices.Push(At(1, 0, 0));
    d.vertices.Push(At(0, 1, 0));   // in the z = 0 plane
    d.vertices.Push(At(0, 0, 1));   // in the y = 0 plane
    // The shared edge runs 0 to 1 in one triangle and 1 to 0 in the other, which keeps their
    // windings consistent across the fold.
    int idx[] = {0, 1, 2, 1, 0, 3};
    for (int i : idx) d.indices.Push(i);

    MeshData smooth = d;
    smooth.Smooth();
    // Face normals (0,0,-1) and (0,-1,0): the shared corners get their mean.
    const float h = 0.70710678f;
    EXPECT_NEAR(smooth.vertices[0].normal.y, -h, 1e-6);
    EXPECT_NEAR(smooth.vertices[0].normal.z, -h, 1e-6);
    EXPECT_EQ(smooth.vertices[2].normal, Vector3(0, 0, -1));
    EXPECT_EQ(smooth.vertices[3].normal, Vector3(0, -1, 0));

    // Starting from the smoothed mesh shows that Flatten(1.0f) replaces the blended normals
    // completely. Each of the 6 corners gets its own vertex, so corner 4, which used index 0,
    // still sits at the origin but has the second face's normal.
    MeshData flat = smooth;
    flat.Flatten(1.0f);
    ASSERT_EQ(flat.GetVertexCount(), 6);
    EXPECT_EQ(Indices(flat), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(flat.vertices[0].pos, Vector3(0, 0, 0));
    EXPECT_EQ(flat.vertices[4].pos, Vector3(0, 0, 0));
    EXPECT_EQ(flat.vertices[0].normal, Vector3(0, 0, -1));
    EXPECT_EQ(flat.vertices[4].normal, Vector3(0, -1, 0));
}

TEST(MeshDataTest, BaryQuadsPutTheSharedEdgeOnTheDiagonal) {
    MeshData d;
    // The first two triangles share edge 1-2. Each is rotated, not flipped, until that edge joins
    // its last and first corners: 0 1 2 becomes 2 0 1, and 2 1 3 becomes 1 3 2. Only indices are
    // needed, so no vertices are added.
    int quad[] = {0, 1, 2, 2, 1, 3, /* no shared edge: */ 4, 5, 6, 7, 8, 9};
    for (int i : quad) d.indices.Push(i);
    d.InitBaryQuads();
    EXPECT_EQ(Indices(d), (std::vector<int>{2, 0, 1, 1, 3, 2, 4, 5, 6, 7, 8, 9}));
}

}  // namespace
