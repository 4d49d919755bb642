/*
 * Builds small models by hand and checks the index lists behind them: vertices, the geometry
 * vertices they share, faces, skin influences and joints. A corner is reached in steps, from a
 * face to a vertex, from there to a geometry vertex and then to a position and normal, and the
 * expected numbers follow that chain. Later tests check the cube and cylinder makers, appending
 * one model to another, copying, and the transforms. An index of -1 stands for an absent attribute
 * throughout and has to stay -1 through each operation.
 */
#include "graphics/model.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Nox::Model;
using Nox::ModelVertex;

// Lets a test write its corners inline in braces and still call the AddFace form that takes an
// array of vertices.
Nox::Array<ModelVertex> Corners(std::initializer_list<ModelVertex> list) {
    Nox::Array<ModelVertex> out;
    for (const ModelVertex& v : list) out.Push(v);
    return out;
}

// Averages the three corners through the geometry list, so a wrong geometry index moves the centre
// and shows up in the callers' normal checks.
Vector3 FaceCentre(const Model& m, int f) {
    Vector3 c;
    for (int k = 0; k < 3; ++k) c += m.GetGeomPos(m.GetGeomIndex(m.GetFace(f).vertex[k]));
    return c * (1.0f / 3.0f);
}

// The ModelVertex arguments are position, uv, normal and diffuse indices, in that order. Geometry
// is shared on position and normal alone, which is why a new uv adds a vertex but no geometry.
TEST(ModelTest, AddVertexSharesVerticesAndGeometryVerticesPushVertexNever) {
    Model m;
    EXPECT_EQ(m.AddVertex(ModelVertex(0, 0, 0, -1)), 0);
    EXPECT_EQ(m.AddVertex(ModelVertex(0, 0, 0, -1)), 0);
    EXPECT_EQ(m.GetVertexCount(), 1);
    // Same position and normal, another uv: a new vertex, the same geometry.
    EXPECT_EQ(m.AddVertex(ModelVertex(0, 1, 0, -1)), 1);
    EXPECT_EQ(m.GetGeomVertexCount(), 1);
    EXPECT_EQ(m.GetGeomIndex(1), 0);
    // Another normal: new geometry.
    EXPECT_EQ(m.AddVertex(ModelVertex(0, 1, 1, -1)), 2);
    EXPECT_EQ(m.GetGeomIndex(2), 1);
    // PushVertex never merges, not even an equal vertex.
    EXPECT_EQ(m.PushVertex(ModelVertex(0, 0, 0, -1)), 3);
    EXPECT_EQ(m.GetVertexCount(), 4);
    // The pushed vertex gets geometry of its own, 2, although geometry 0 already has the same
    // position and normal.
    EXPECT_EQ(m.GetGeomIndex(3), 2);
    EXPECT_EQ(m.GetGeomVertexCount(), 3);
    // AddVertex finds the pushed copy's twin first.
    EXPECT_EQ(m.AddVertex(ModelVertex(0, 0, 0, -1)), 0);
}

TEST(ModelTest, AddFaceMakesFans) {
    Model m;
    // Five corners make 5 - 2 = 3 triangles, all starting at the first corner.
    m.AddFace(Corners({{0, -1, -1, -1}, {1, -1, -1, -1}, {2, -1, -1, -1}, {3, -1, -1, -1}, {4, -1, -1, -1}}));
    ASSERT_EQ(m.GetFaceCount(), 3);
    const int want[3][3] = {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}};
    for (int f = 0; f < 3; ++f)
        for (int k = 0; k < 3; ++k) EXPECT_EQ(m.GetFace(f).vertex[k], want[f][k]);
    // Too few corners are refused before a vertex is added: positions 7 and 8 are new, so the
    // vertex count would otherwise go from 5 to 7.
    m.AddFace(Corners({{7, -1, -1, -1}, {8, -1, -1, -1}}));
    int two[2] = {0, 1};
    m.AddFace(two, 2);
    m.AddFace(nullptr, 3);
    EXPECT_EQ(m.GetFaceCount(), 3);
    EXPECT_EQ(m.GetVertexCount(), 5);
    // An index past the end is ignored. Removing face 0 moves the others down, so {0, 2, 3}
    // becomes face 0 and its middle corner is 2.
    m.RemoveFace(7);
    m.RemoveFace(0);
    EXPECT_EQ(m.GetFaceCount(), 2);
    EXPECT_EQ(m.GetFace(0).vertex[1], 2);
}

TEST(ModelTest, AddSkinInfluenceTable) {
    Model m;
    const float values[] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.05f};
    for (float v : values) m.AddWeight(v);

    // Naming entry 2 grows the list to three entries, even though the influence itself is refused.
    m.AddSkin(2, -1, 0);  // negative joint: only the entries appear
    ASSERT_EQ(m.GetSkinCount(), 3);
    EXPECT_EQ(m.GetSkin(2).count, 0);
    EXPECT_EQ(m.GetSkin(0).count, 0);
    m.AddSkin(2, 0, -1);
    m.AddSkin(2, 0, 99);  // no such weight
    EXPECT_EQ(m.GetSkin(2).count, 0);

    for (int k = 0; k < 4; ++k) m.AddSkin(0, 10 + k, k);
    // This reference is held across the AddSkin calls below. They all go to the existing entry 0,
    // so the list need not grow under it.
    const Nox::ModelSkin& s = m.GetSkin(0);
    ASSERT_EQ(s.count, 4);
    struct Case {
        const char* name;
        int weight;
        float want[4];
        int joints[4];
    } cases[] = {
        {"0.05 is below all: nothing", 5, {0.1f, 0.2f, 0.3f, 0.4f}, {10, 11, 12, 13}},
        {"0.5 replaces the 0.4", 4, {0.1f, 0.2f, 0.3f, 0.5f}, {10, 11, 12, 20}},
        {"0.3 replaces the 0.2 (the smallest gap below it)", 2, {0.1f, 0.3f, 0.3f, 0.5f}, {10, 20, 12, 20}},
    };
    // The cases build on each other, so their order matters. In the last one the weights are 0.1,
    // 0.2, 0.3 and 0.5: 0.3 is above the first two by 0.2 and 0.1, so the 0.2 in slot 1 goes, and
    // the equal 0.3 stays.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m.AddSkin(0, 20, c.weight);
        EXPECT_EQ(s.count, 4);
        for (int k = 0; k < 4; ++k) {
            EXPECT_FLOAT_EQ(s.weights[k], c.want[k]);
            EXPECT_EQ(s.joints[k], c.joints[k]);
        }
    }
}

TEST(ModelTest, JointsByNameAndPosesExtendTheList) {
    Model m;
    m.AddJoint(L"root");
    m.AddJoint(L"arm");
    m.AddJoint(L"root");
    EXPECT_EQ(m.GetJointCount(), 2);
    EXPECT_EQ(m.GetJointIndex(L"arm"), 1);
    EXPECT_EQ(m.GetJointIndex(L"leg"), -1);
    Nox::Transform t;
    t.SetPos(Vector3(1, 2, 3));
    // Posing joint 4 of a two-joint list creates joints 2 to 4, which start without a parent.
    // Negative joint numbers below change nothing, so the count goes from 5 straight to 6.
    m.SetJointScenePose(4, t);
    EXPECT_EQ(m.GetJointCount(), 5);
    EXPECT_EQ(m.GetJointScenePose(4), t);
    EXPECT_EQ(m.GetJointParent(4), -1);
    m.SetJointParent(4, 1);
    m.SetJointParent(-1, 1);
    EXPECT_EQ(m.GetJointParent(4), 1);
    m.AddKeyFrame(-1, 0, t);
    m.AddKeyFrame(5, 0.5f, t);
    EXPECT_EQ(m.GetJointCount(), 6);
    EXPECT_EQ(m.GetJointFrameCount(5), 1);
    EXPECT_FLOAT_EQ(m.GetJointFrame(5, 0).time, 0.5f);
}

// Positions are shared by three sides but normals are not, so each side needs four vertices of its
// own: 6 * 4 = 24, with two triangles per side.
TEST(ModelTest, CubeHasTheCountsExtentsAndOutwardNormals) {
    Model m;
    Nox::CreateCube(2.0f, m);
    EXPECT_EQ(m.GetPosCount(), 8);
    EXPECT_EQ(m.GetNormalCount(), 6);
    EXPECT_EQ(m.GetVertexCount(), 24);
    EXPECT_EQ(m.GetFaceCount(), 12);
    EXPECT_EQ(m.GetMeshData().GetIndexCount(), 36);
    EXPECT_EQ(m.GetMeshData().boundsMin, Vector3(-1, -1, -1));
    EXPECT_EQ(m.GetMeshData().boundsMax, Vector3(1, 1, 1));
    EXPECT_EQ(m.GetPos(0), Vector3(-1, -1, -1));
    EXPECT_EQ(m.GetPos(2), Vector3(1, 1, -1));
    EXPECT_EQ(m.GetPos(6), Vector3(1, 1, 1));
    for (int f = 0; f < m.GetFaceCount(); ++f) {
        SCOPED_TRACE(f);
        Vector3 c = FaceCentre(m, f);
        Vector3 n = m.GetFace(f).normal;
        EXPECT_NEAR(Length(n), 1.0f, 1e-6);
        // Outward: the unit axis of the centre's largest component.
        int axis = 0;
        // The largest component is unambiguous: with edge 2, a triangle's centre is 1 from the
        // origin along its side's axis and 1/3 along the other two.
        for (int a = 1; a < 3; ++a)
            if (std::fabs(c[a]) > std::fabs(c[axis])) axis = a;
        Vector3 want;
        want[axis] = c[axis] > 0 ? 1.0f : -1.0f;
        EXPECT_EQ(n, want);
        EXPECT_GT(Dot(n, c), 0.0f);
        // Every corner's vertex normal is the face normal.
        for (int k = 0; k < 3; ++k) EXPECT_EQ(m.GetGeomNormal(m.GetGeomIndex(m.GetFace(f).vertex[k])), n);
    }
    EXPECT_EQ(m.GetFace(0).normal, Vector3(0, 0, -1));
}

TEST(ModelTest, CylinderCapsAndSidesFaceOutwards) {
    Model m;
    Nox::CreateCylinder(8, 2.0f, 4.0f, m);
    EXPECT_EQ(m.GetVertexCount(), 32);
    EXPECT_EQ(m.GetGeomVertexCount(), 32);
    // An eight-sided cap fans into 8 - 2 = 6 triangles, and the eight side quads give 16.
    EXPECT_EQ(m.GetFaceCount(), 6 + 6 + 16);
    EXPECT_NEAR(m.GetMeshData().boundsMin.z, -2.0f, 1e-6);
    EXPECT_NEAR(m.GetMeshData().boundsMax.z, 2.0f, 1e-6);
    for (int f = 0; f < m.GetFaceCount(); ++f) {
        SCOPED_TRACE(f);
        // The cylinder is convex and centred on the origin, so a normal that points the same way
        // as its face's centre points outwards.
        EXPECT_GT(Dot(m.GetFace(f).normal, FaceCentre(m, f)), 0.0f);
    }
    EXPECT_NEAR(m.GetFace(0).normal.z, -1.0f, 1e-6);
    Model empty;
    Nox::CreateCylinder(0, 1, 1, empty);
    EXPECT_EQ(empty.GetVertexCount(), 0);
}

// The first model has two positions, one normal, one uv, one joint and three vertices, so each
// kind of index in the second moves by a different list's length.
TEST(ModelTest, AddModelMovesEveryIndexPastTheListsAndKeepsNone) {
    Model a;
    a.AddPos(Vector3(0, 0, 0));
    a.AddPos(Vector3(1, 0, 0));
    a.AddNormal(Vector3(0, 0, -1));
    a.AddUV(Vector2(0, 0));
    a.AddDiffuse(0xFF0000FFu);
    a.AddJoint(L"a0");
    a.AddWeight(1.0f);
    a.AddSkin(0, 0, 0);
    a.AddVertex(ModelVertex(0, 0, 0, 0));
    a.AddVertex(ModelVertex(1, 0, 0, 0));
    a.AddVertex(ModelVertex(1, -1, 0, -1));
    int tri[3] = {0, 1, 2};
    a.AddFace(tri, 3);

    Model b;
    b.AddPos(Vector3(5, 5, 5));
    b.AddNormal(Vector3(0, 1, 0));
    b.AddJoint(L"b0");
    b.AddJoint(L"b1");
    b.SetJointParent(1, 0);
    b.AddWeight(1.0f);
    b.AddSkin(0, 1, 0);
    b.AddVertex(ModelVertex(0, -1, 0, -1));  // no uv, no colour
    int one[3] = {0, 0, 0};
    b.AddFace(one, 3);
    b.CalcFinalGeometry();

    a.CalcFinalGeometry();
    a.AddModel(b);
    EXPECT_EQ(a.GetPosCount(), 3);
    EXPECT_EQ(a.GetJointCount(), 3);
    EXPECT_EQ(a.GetJointParent(2), 1);
    EXPECT_EQ(a.GetJointParent(1), -1);
    // The influence lands on entry 2, following its position from 0 to 2, although the first model
    // filled just entry 0. Its joint moves from 1 to 2.
    EXPECT_EQ(a.GetSkin(2).joints[0], 2);
    ASSERT_EQ(a.GetVertexCount(), 4);
    const ModelVertex& v = a.GetVertex(3);
    EXPECT_EQ(v.pos, 2);
    EXPECT_EQ(v.normal, 1);
    // Adding the list length to -1 would give 0, a valid uv of the first model, so absent indices
    // must be left out of the shift.
    EXPECT_EQ(v.uv, -1);
    EXPECT_EQ(v.diffuse, -1);
    EXPECT_EQ(a.GetGeomIndex(3), a.GetGeomVertexCount() - 1);
    EXPECT_EQ(a.GetGeomVertex(a.GetGeomIndex(3)).pos, 2);
    EXPECT_EQ(a.GetGeomVertex(a.GetGeomIndex(3)).normal, 1);
    ASSERT_EQ(a.GetFaceCount(), 2);
    EXPECT_EQ(a.GetFace(1).vertex[0], 3);
    // The appended final geometry is there to draw before a recompute.
    EXPECT_EQ(a.GetGeomPos(a.GetGeomIndex(3)), Vector3(5, 5, 5));
}

TEST(ModelTest, CopiesStartInTheScenePoseSoRecomputingKeepsTheShape) {
    // One joint whose bind pose is its scene pose: skinned in place.
    Model m;
    m.AddPos(Vector3(1, 2, 3));
    m.AddJoint(L"j");
    Nox::Transform pose;
    pose.RotateZ(0.5f);
    pose.SetPos(Vector3(10, -4, 2));
    m.SetJointScenePose(0, pose);
    // The inverse bind pose cancels the scene pose, so skinning should return the vertex to (1, 2,
    // 3), apart from rounding.
    m.SetJointInvBindPose(0, pose.GetInverse());
    m.SetJointAnimation(0, pose);
    m.AddWeight(1.0f);
    m.AddSkin(0, 0, 0);
    m.AddVertex(ModelVertex(0, -1, -1, -1));
    m.CalcFinalGeometry();
    Vector3 placed = m.finalPositions[0];
    EXPECT_NEAR(placed.x, 1, 1e-4);
    EXPECT_NEAR(placed.y, 2, 1e-4);

    Model copy(m);
    Model assigned;
    assigned = m;
    for (Model* c : {&copy, &assigned}) {
        EXPECT_EQ(c->GetJointAnimation(0), pose);
        c->CalcFinalGeometry();
        EXPECT_NEAR(c->finalPositions[0].x, placed.x, 1e-5);
        EXPECT_NEAR(c->finalPositions[0].y, placed.y, 1e-5);
        EXPECT_NEAR(c->finalPositions[0].z, placed.z, 1e-5);
        EXPECT_EQ(c->GetName(), m.GetName());
        EXPECT_EQ(c->GetMeshData().GetVertexCount(), 1);
    }
    // Self-assignment must not empty the lists before reading them.
    assigned = assigned;
    EXPECT_EQ(assigned.GetPosCount(), 1);
}

TEST(ModelTest, ClearAndTransforms) {
    Model m;
    Nox::CreateCube(1, m);
    m.SetName(L"cube");
    Nox::Transform t;
    t.SetPos(Vector3(1, 1, 1));
    m.SetTransform(t);
    m.ApplyScale(2.0f);
    // Scaling takes the corner from -0.5 to -1. The model's own transform, already set to a move
    // by 1, is not worked into the positions.
    EXPECT_EQ(m.GetPos(0), Vector3(-1, -1, -1));
    m.ApplyVertexTransform(t);
    EXPECT_EQ(m.GetPos(0), Vector3(0, 0, 0));
    EXPECT_EQ(m.GetNormal(0), Vector3(0, 0, -1));  // normals only turn
    m.Clear();
    EXPECT_EQ(m.GetPosCount() + m.GetVertexCount() + m.GetFaceCount() + m.GetGeomVertexCount(), 0);
    EXPECT_EQ(m.GetMeshData().GetVertexCount(), 0);
    EXPECT_EQ(m.GetTransform(), Nox::Transform());
    EXPECT_TRUE(m.GetName().IsEmpty());
}

}  // namespace
