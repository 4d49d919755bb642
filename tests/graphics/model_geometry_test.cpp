#include "graphics/model_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Nox::Model;
using Nox::ModelVertex;

// One triangle with uvs at its corners.
Model Triangle(const Vector3& a, const Vector3& b, const Vector3& c) {
    Model m;
    const Vector3 p[3] = {a, b, c};
    const Vector2 uv[3] = {{0, 0}, {1, 0}, {0, 1}};
    int idx[3];
    for (int k = 0; k < 3; ++k) {
        m.AddPos(p[k]);
        m.AddUV(uv[k]);
        idx[k] = m.AddVertex(ModelVertex(k, k, -1, -1));
    }
    m.AddFace(idx, 3);
    m.CalcFinalGeometry();
    m.CalculateFaceNormals();
    return m;
}

TEST(ModelGeometryTest, ClipModelKeepsWhatIsInsideAndCutsAtTheFaces) {
    Model box;
    Nox::CreateCube(2.0f, box);  // -1 .. 1

    Model inside = Triangle({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0});
    Model out;
    Nox::ClipModel(inside, box, out);
    ASSERT_EQ(out.GetFaceCount(), 1);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(out.GetPos(k), inside.GetPos(k));
        EXPECT_EQ(out.GetUV(k), inside.GetUV(k));
    }

    // Sticking out across x = 1: the part beyond is cut off, uvs follow.
    Model across = Triangle({0, 0, 0}, {3, 0, 0}, {0, 1, 0});
    Nox::ClipModel(across, box, out);
    EXPECT_EQ(out.GetFaceCount(), 2);  // a quad remains
    EXPECT_EQ(out.GetPosCount(), 4);
    for (int i = 0; i < out.GetPosCount(); ++i) EXPECT_LE(out.GetPos(i).x, 1.0f + 1e-5f);
    bool cutOnEdge = false;
    for (int i = 0; i < out.GetPosCount(); ++i) {
        if (std::fabs(out.GetPos(i).x - 1.0f) < 1e-5f && std::fabs(out.GetPos(i).y) < 1e-5f) {
            cutOnEdge = true;
            EXPECT_NEAR(out.GetUV(i).x, 1.0f / 3.0f, 1e-5);
        }
    }
    EXPECT_TRUE(cutOnEdge);

    Model far = Triangle({5, 0, 0}, {6, 0, 0}, {5, 1, 0});
    Nox::Transform frame;
    Nox::CreateProjection(far, box, frame, 2.0f, out);
    EXPECT_EQ(out.GetFaceCount(), 0);
    Nox::CreateProjection(inside, box, frame, 2.0f, out);
    ASSERT_EQ(out.GetFaceCount(), 1);
    EXPECT_EQ(out.GetUV(0), Vector2(0.25f, 0.25f));  // (-0.5 / 2) + 0.5
}

TEST(ModelGeometryTest, SliceThroughACornerMakesTwoTrianglesAndOneNewVertex) {
    // Corner a below x = 0, b above, c on the plane.
    Model m = Triangle({-1, 0, 0}, {1, 0, 0}, {0, 2, 0});
    Nox::SliceModel(Vector3(0, 0, 0), Vector3(1, 0, 0), m);
    ASSERT_EQ(m.GetFaceCount(), 2);
    EXPECT_EQ(m.GetVertexCount(), 4);
    EXPECT_EQ(m.GetPos(3), Vector3(0, 0, 0));
    EXPECT_EQ(m.GetUV(3), Vector2(0.5f, 0));
    // Both triangles use the corner on the plane and the new vertex.
    for (int f = 0; f < 2; ++f) {
        int uses = 0;
        for (int v : m.GetFace(f).vertex) uses += (v == 2) + (v == 3);
        EXPECT_EQ(uses, 2) << f;
    }
    EXPECT_EQ(m.GetMeshData().GetIndexCount(), 6);
}

TEST(ModelGeometryTest, CollisionCountsFacesAgainstTheDirectionAndTheSweepFindsContact) {
    Model a, b;
    Nox::CreateCube(2.0f, a);
    Nox::CreateCube(2.0f, b);
    Nox::Transform t;
    t.SetPos(Vector3(1.5f, 0, 0));  // overlapping by half a unit
    b.SetTransform(t);
    b.CalcFinalGeometry();
    Vector3 n;
    // b lies towards +x: a's +x face meets it (two triangles).
    int hits = Nox::CollisionIntersection(a, b, Vector3(-1, 0, 0), n);
    EXPECT_EQ(hits, 2);
    EXPECT_NEAR(n.x, 1.0f, 1e-5);
    EXPECT_EQ(Nox::CollisionIntersection(a, b, Vector3(0, 0, 0), n), 0);

    // b starts 3 units away and closes at 2 units per second: contact after
    // the gap of 1 is gone, at 0.5 s.
    t.SetPos(Vector3(3, 0, 0));
    b.SetTransform(t);
    b.CalcFinalGeometry();
    float time = -1;
    EXPECT_TRUE(Nox::TestCollision(a, b, Vector3(), Vector3(-2, 0, 0), 2.0f, time, n));
    EXPECT_NEAR(time, 0.5f, 0.01f);
    EXPECT_FALSE(Nox::TestCollision(a, b, Vector3(), Vector3(2, 0, 0), 2.0f, time, n));
}

}  // namespace
