/*
 * Builds small models in code and checks the geometry steps of Model: skinning, keyframes, joint
 * hierarchy, weight normalisation, face normals, subdivision and merging of equal entries. Source
 * lists are filled first and linked by index; CalcFinalGeometry then turns them into final
 * positions and normals, and CalculateFaceNormals has to follow it because it reads those
 * positions. On the joint side, animation transforms are set directly, interpolated from keys or
 * reset from the scene poses before the hierarchy chains them. Expected values are worked out by
 * hand.
 */
#include <gtest/gtest.h>

#include "graphics/model.h"

namespace {

using Nox::Model;
using Nox::ModelVertex;
using Nox::Transform;

void ExpectNear(const Vector3& got, const Vector3& want, float tol = 1e-5f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

// x axis to y axis, y axis to -x: (x, y, z) becomes (-y, x, z).
Transform QuarterTurn() {
    // Each row is the image of one axis, so a point becomes x * row 0 + y * row 1 + z * row 2. For
    // (1, 2, 3) that gives (-2, 1, 3).
    Transform t;
    t.SetRow(0, Vector3(0, 1, 0));
    t.SetRow(1, Vector3(-1, 0, 0));
    return t;
}

Transform Translation(float x, float y, float z) {
    Transform t;
    t.SetPos(Vector3(x, y, z));
    return t;
}

// Joint 0 moves by (10, 0, 0), joint 1 by (0, 20, 0); a position at p with a
// normal (0, 0, -1).
Model TwoJointModel(const Vector3& p) {
    // No weights or skins are added here, so the position stays unskinned until the caller links
    // it to the joints.
    Model m;
    m.AddPos(p);
    m.AddNormal(Vector3(0, 0, -1));
    m.AddVertex(ModelVertex(0, -1, 0, -1));
    m.AddJoint(L"a");
    m.AddJoint(L"b");
    m.SetJointAnimation(0, Translation(10, 0, 0));
    Transform turn = QuarterTurn();
    turn.SetPos(Vector3(0, 20, 0));
    m.SetJointAnimation(1, turn);
    return m;
}

TEST(ModelSkinningTest, SkinningTable) {
    const Vector3 p(1, 2, 3);
    struct Case {
        const char* name;
        float w0, w1;  // weights of joints 0 and 1; negative: not added
        Vector3 want;
    } cases[] = {
        {"no skin", -1, -1, p},
        {"one full influence", 1.0f, -1, Vector3(11, 2, 3)},
        // W = 0.5: W * Q + (1 - W) * p with Q = 0.5 * (p moved)
        {"one half influence", 0.5f, -1, Vector3(0.25f * 11 + 0.5f * 1, 0.25f * 2 + 0.5f * 2, 0.25f * 3 + 0.5f * 3)},
        // turned p = (-2, 1, 3) + (0, 20, 0)
        {"two influences", 0.25f, 0.75f, Vector3(0.25f * 11 + 0.75f * -2, 0.25f * 2 + 0.75f * 21, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model m = TwoJointModel(p);
        m.SetJointAnimation(0, Translation(10, 0, 0));
        Transform turn = QuarterTurn();
        turn.SetPos(Vector3(0, 20, 0));
        m.SetJointAnimation(1, turn);
        // Both weights are added even when negative, so that weight 0 belongs to joint 0 and
        // weight 1 to joint 1. A negative one is not linked by AddSkin below and so has no effect.
        m.AddWeight(c.w0);
        m.AddWeight(c.w1);
        if (c.w0 >= 0) m.AddSkin(0, 0, 0);
        if (c.w1 >= 0) m.AddSkin(0, 1, 1);
        m.CalcFinalGeometry();
        // Worked out, the half influence gives (3.25, 1.5, 2.25): the joint's share is scaled by
        // the weight twice, and the unmoved position fills up the rest. The two influences sum to
        // 1, so nothing of the unmoved position remains, and the result is (1.25, 16.25, 3).
        ExpectNear(m.finalPositions[0], c.want, 1e-4f);
        ExpectNear(m.GetMeshData().vertices[0].pos, c.want, 1e-4f);
        // Normals turn only: the z normal stays under both joints.
        ExpectNear(m.GetGeomNormal(0), Vector3(0, 0, -1));
    }
}

TEST(ModelSkinningTest, InverseBindPoseComesBeforeTheAnimationAndTheModelTransformLast) {
    Model m;
    m.AddPos(Vector3(1, 0, 0));
    m.AddNormal(Vector3(1, 0, 0));
    m.AddVertex(ModelVertex(0, -1, 0, -1));
    m.AddJoint(L"j");
    // This moves the position to the joint's origin, where the turn has no effect. With the turn
    // first, (1, 0, 0) would become (0, 1, 0), then (-1, 1, 0), and end at (-2, 2, 5) instead of
    // (0, 0, 5).
    m.SetJointInvBindPose(0, Translation(-1, 0, 0));
    Transform turn = QuarterTurn();
    m.SetJointAnimation(0, turn);
    m.AddWeight(1.0f);
    m.AddSkin(0, 0, 0);
    Transform place;
    place.Scale(Vector3(2, 2, 2));
    place.SetPos(Vector3(0, 0, 5));
    m.SetTransform(place);
    m.CalcFinalGeometry();
    // (1,0,0) - (1,0,0) = 0, turned 0, then scaled and moved.
    ExpectNear(m.finalPositions[0], Vector3(0, 0, 5));
    // Normal turned to +y, scaled, renormalised.
    ExpectNear(m.GetGeomNormal(0), Vector3(0, 1, 0));

    // A position without joints goes through the model transform alone: (1, 2, 3) doubled is (2,
    // 4, 6), then z gains 5.
    Model plain;
    plain.AddPos(Vector3(1, 2, 3));
    plain.SetTransform(place);
    plain.CalcFinalGeometry();
    ExpectNear(plain.finalPositions[0], Vector3(2, 4, 11));
}

TEST(ModelSkinningTest, KeyframesInterpolateBetweenAndHoldAfterTheLastKey) {
    Model m;
    m.AddJoint(L"j");
    // The values of -5 lie outside the range between the two keys, so a result taken from the
    // scene pose cannot pass for an interpolated one.
    Transform scene = Translation(-5, -5, -5);
    scene[3] = 0.5f;  // the fourth column always comes from the scene pose
    m.SetJointScenePose(0, scene);
    Transform k0 = Translation(0, 0, 0);
    Transform k1;
    k1.RotateZ(1.0f);
    k1.SetPos(Vector3(4, 8, 2));
    k1[7] = 9.0f;  // not taken
    m.AddKeyFrame(0, 0.0f, k0);
    m.AddKeyFrame(0, 2.0f, k1);
    struct Case {
        float time;
        float s;  // share of the second key; negative: the scene pose
    } cases[] = {{-1.0f, -1}, {0.0f, 0.0f}, {1.0f, 0.5f}, {2.0f, 1.0f}, {5.0f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        m.CalcAnimationTransform(c.time);
        const Transform& a = m.GetJointAnimation(0);
        for (int r = 0; r < 4; ++r) {
            for (int col = 0; col < 3; ++col) {
                int i = r * 4 + col;
                // The matrix elements are blended one by one, rotation part included, so a blended
                // transform need not be a pure rotation.
                float want = c.s < 0 ? scene[i] : (1 - c.s) * k0[i] + c.s * k1[i];
                EXPECT_NEAR(a[i], want, 1e-6) << "element " << i;
            }
            EXPECT_EQ(a[r * 4 + 3], scene[r * 4 + 3]);
        }
    }
    // No joint is added before the key, and the requested time lies before the key's time of 3.
    // The whole of k1 is still expected, element 7 included, both after the animation step and
    // after the reset.
    Model one;
    one.AddKeyFrame(0, 3.0f, k1);
    one.CalcAnimationTransform(0.0f);
    EXPECT_EQ(one.GetJointAnimation(0), k1);
    one.ResetTransformHeirarchy();
    EXPECT_EQ(one.GetJointAnimation(0), k1);
}

TEST(ModelSkinningTest, HierarchyAppliesTheChildThenItsParents) {
    Model m;
    m.AddJoint(L"root");
    m.AddJoint(L"child");
    m.AddJoint(L"grandchild");
    Transform turn = QuarterTurn();
    turn.SetPos(Vector3(100, 0, 0));
    m.SetJointScenePose(0, turn);
    m.SetJointScenePose(1, Translation(1, 0, 0));
    m.SetJointScenePose(2, Translation(0, 0, 7));
    m.SetJointParent(1, 0);
    m.SetJointParent(2, 1);
    // The reset loads the scene poses into the joint animations, which gives the chaining below
    // its relative transforms to start from.
    m.ResetTransformHeirarchy();
    Transform chained;
    // The form for one joint writes its result to the argument, and it is called while the joints
    // still hold relative transforms. The form without arguments then stores the chained
    // transforms in the joints.
    m.CalcTransformHeirarchy(2, chained);
    m.CalcTransformHeirarchy();
    // (1, 0, 7) turned to (0, 1, 7), then moved by (100, 0, 0).
    ExpectNear(m.GetJointAnimation(2).GetPos(), Vector3(100, 1, 7));
    ExpectNear(chained.GetPos(), Vector3(100, 1, 7));
    ExpectNear(m.GetJointAnimation(0).GetPos(), Vector3(100, 0, 0));

    // A parent loop in bad data ends.
    m.SetJointParent(0, 2);
    m.CalcTransformHeirarchy();
    m.CalcTransformHeirarchy(0, chained);
}

TEST(ModelSkinningTest, NormalizeSkinWeights) {
    Model m;
    m.AddWeight(1.0f);
    m.AddWeight(3.0f);
    m.AddWeight(0.0f);
    // The arguments are position, joint and weight index. Position 0 has 1 and 3 with sum 4,
    // giving 0.25 and 0.75. Both influences of position 1 share the zero weight; their sum cannot
    // be divided by, so the skin ends up with no influences.
    m.AddSkin(0, 0, 0);
    m.AddSkin(0, 1, 1);
    m.AddSkin(1, 0, 2);
    m.AddSkin(1, 1, 2);
    m.NormalizeSkinWeights();
    EXPECT_EQ(m.GetSkin(0).count, 2);
    EXPECT_FLOAT_EQ(m.GetSkin(0).weights[0], 0.25f);
    EXPECT_FLOAT_EQ(m.GetSkin(0).weights[1], 0.75f);
    EXPECT_EQ(m.GetSkin(1).count, 0);
}

TEST(ModelSkinningTest, FaceNormalsComeFromTheFinalPositions) {
    Model m;
    m.AddPos(Vector3(0, 0, 0));
    m.AddPos(Vector3(2, 0, 0));
    m.AddPos(Vector3(2, 2, 0));
    int tri[3];
    for (int i = 0; i < 3; ++i) tri[i] = m.AddVertex(ModelVertex(i, -1, -1, -1));
    m.AddFace(tri, 3);
    m.AddFace(tri, 3);
    m.faces[1].vertex[2] = tri[1];  // degenerate: left as the zero cross product
    // The mirror changes the sign of z, and the three positions lie at z = 0, so they do not move.
    // Their normal is (2, 2, 0) x (2, 0, 0) = (0, 0, -4), normalised to (0, 0, -1). A normal taken
    // from the source positions and then transformed would point to +z instead.
    Transform flip;
    flip.SetRow(2, Vector3(0, 0, -1));
    m.SetTransform(flip);
    m.CalcFinalGeometry();
    m.CalculateFaceNormals();
    EXPECT_EQ(m.GetFace(0).normal, Vector3(0, 0, -1));
    EXPECT_EQ(m.GetFace(1).normal, Vector3(0, 0, 0));
}

TEST(ModelSkinningTest, SubdivideSharesMidpointsAcrossEdges) {
    struct Case {
        const char* name;
        int triangles;
        int newPositions;
    } cases[] = {{"one triangle", 1, 3}, {"two sharing an edge", 2, 5}};
    // Each triangle needs three midpoints. The second one shares the edge between positions 1 and
    // 2 with the first, so together they add 3 + 3 - 1 = 5.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model m;
        m.AddPos(Vector3(0, 0, 0));
        m.AddPos(Vector3(4, 0, 0));
        m.AddPos(Vector3(0, 4, 0));
        m.AddPos(Vector3(4, 4, 0));
        m.AddNormal(Vector3(0, 0, -1));
        m.AddUV(Vector2(0, 0));
        m.AddUV(Vector2(1, 0));
        m.AddUV(Vector2(0, 1));
        m.AddUV(Vector2(1, 1));
        int v[4];
        for (int i = 0; i < 4; ++i) v[i] = m.AddVertex(ModelVertex(i, i, 0, -1));
        int t0[3] = {v[0], v[1], v[2]};
        int t1[3] = {v[2], v[1], v[3]};
        m.AddFace(t0, 3);
        if (c.triangles == 2) m.AddFace(t1, 3);
        m.Subdivide();
        EXPECT_EQ(m.GetFaceCount(), 4 * c.triangles);
        EXPECT_EQ(m.GetPosCount(), 4 + c.newPositions);
        EXPECT_EQ(m.GetUVCount(), 4 + c.newPositions);
        EXPECT_EQ(m.GetNormalCount(), 2);  // one midpoint normal for the index pair (0, 0)
        EXPECT_EQ(m.GetPos(0), Vector3(0, 0, 0));
        // New entries go after the four originals, so index 4 is the midpoint of the first edge,
        // and the old indices stay valid.
        EXPECT_EQ(m.GetPos(4), Vector3(2, 0, 0));
        EXPECT_EQ(m.GetUV(4), Vector2(0.5f, 0));
        // The first face keeps corner a and takes the two midpoints beside it.
        const Nox::ModelFace& f = m.GetFace(0);
        EXPECT_EQ(f.vertex[0], v[0]);
        EXPECT_EQ(m.GetPos(m.GetVertex(f.vertex[1]).pos), Vector3(2, 0, 0));
        EXPECT_EQ(m.GetPos(m.GetVertex(f.vertex[2]).pos), Vector3(0, 2, 0));
        m.CalcFinalGeometry();
        m.CalculateFaceNormals();
        // Equal normals on the small triangles show that subdivision keeps the winding of the face
        // they came from.
        for (int i = 0; i < m.GetFaceCount(); ++i) EXPECT_EQ(m.GetFace(i).normal, Vector3(0, 0, -1));
    }
}

TEST(ModelSkinningTest, RemoveRedundanciesMergesEqualEntriesAndRenumbers) {
    Model m;
    m.AddPos(Vector3(0, 0, 0));
    m.AddPos(Vector3(1, 0, 0));
    m.AddPos(Vector3(0, 1, 0));
    m.AddPos(Vector3(0, 1, 0));  // positions are never merged
    m.AddNormal(Vector3(0, 0, -1));
    m.AddNormal(Vector3(0, 1, 0));
    m.AddNormal(Vector3(0, 0, -1));  // twin of 0
    m.AddUV(Vector2(0.5f, 0.5f));
    m.AddUV(Vector2(0.5f, 0.5f));
    m.AddDiffuse(0xFF00FF00u);
    m.AddDiffuse(0xFF00FF00u);
    int a = m.AddVertex(ModelVertex(0, 0, 0, 0));
    int b = m.AddVertex(ModelVertex(1, 0, 1, 0));
    // Normal 2, uv 1 and diffuse 1 each merge into entry 0, which turns this vertex into (0, 0, 0,
    // 0). The lists have to be merged before the vertices, or this match would not be found.
    int c = m.AddVertex(ModelVertex(0, 1, 2, 1));  // becomes a's twin
    int d = m.AddVertex(ModelVertex(3, 1, 1, 1));
    int f0[3] = {a, b, c};
    int f1[3] = {c, b, d};
    m.AddFace(f0, 3);
    m.AddFace(f1, 3);
    m.RemoveRedundancies();
    EXPECT_EQ(m.GetPosCount(), 4);
    EXPECT_EQ(m.GetNormalCount(), 2);
    EXPECT_EQ(m.GetUVCount(), 1);
    EXPECT_EQ(m.GetDiffuseCount(), 1);
    ASSERT_EQ(m.GetVertexCount(), 3);
    // With the third vertex gone, the fourth moves from index 3 to 2, and its uv and diffuse
    // indices become 0. The second face, (c, b, d), therefore ends as (0, 1, 2).
    EXPECT_EQ(m.GetVertex(2), ModelVertex(3, 0, 1, 0));
    EXPECT_EQ(m.GetFace(0).vertex[2], 0);
    EXPECT_EQ(m.GetFace(1).vertex[0], 0);
    EXPECT_EQ(m.GetFace(1).vertex[2], 2);
    ASSERT_EQ(m.geomIndex.Count(), 3);
    EXPECT_EQ(m.GetGeomVertexCount(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // A geometry vertex is reached through geomIndex, which has one entry per vertex and must
        // match the renumbered vertices. The pairs of position and normal here are (0, 0), (1, 1)
        // and (3, 1), so there are three.
        const Model::GeomVertex& g = m.GetGeomVertex(m.GetGeomIndex(i));
        EXPECT_EQ(g.pos, m.GetVertex(i).pos);
        EXPECT_EQ(g.normal, m.GetVertex(i).normal);
    }
}

}  // namespace
