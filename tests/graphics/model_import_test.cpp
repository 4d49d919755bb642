/*
 * Feeds short OBJ and COLLADA texts to the two parsers and compares the resulting models with
 * values worked out by hand. The OBJ half covers list reading, index forms, polygon fans and
 * rejected indices. The COLLADA half shares one document: it is parsed as it stands, then copied
 * and edited by search, cut and insert to produce bad references. Both halves expect a parse that
 * fails to leave the model empty, so the tests check the counts as well as the return value.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "graphics/collada_parser.h"
#include "graphics/obj_parser.h"

namespace {

using Nox::Model;
using Nox::ModelVertex;

// The tolerance is absolute and applies to each component separately, which suits the small
// coordinates used here.
void ExpectNear(const Vector3& got, const Vector3& want, float tol = 1e-5f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

// ---------------------------------------------------------------- OBJ

TEST(ObjParserTest, ListsAreReadWithYFlipped) {
    // Of the two v lines, one is complete, so the position count separates skipping a short line
    // from padding it with zeros. The texture v is mirrored as 1 - 0.25 = 0.75, while position and
    // normal y just change sign. The \r\n ending, the trailing comment and the o, g and usemtl
    // lines must not disturb the lists around them.
    Model m;
    ObjParser obj;
    ASSERT_TRUE(obj.Parse(L"# a comment line\nv 1 2 3\r\nv 4 5\nvn 0 1 0 # trailing\nvt 0.25 0.25\no name\ng group\n"
                          L"usemtl x\n",
                          m));
    ASSERT_EQ(m.GetPosCount(), 1);  // the two-number line adds nothing
    EXPECT_EQ(m.GetPos(0), Vector3(1, -2, 3));
    ASSERT_EQ(m.GetNormalCount(), 1);
    EXPECT_EQ(m.GetNormal(0), Vector3(0, -1, 0));  // y flipped like the positions
    ASSERT_EQ(m.GetUVCount(), 1);
    EXPECT_EQ(m.GetUV(0), Vector2(0.25f, 0.75f));
}

TEST(ObjParserTest, FaceCornersAndFans) {
    // The lists have different lengths, 5 positions, 7 uvs and 9 normals, so the last entry of
    // each has its own number. A parser that resolved an index against the wrong list would give a
    // wrong result in the table below.
    const wchar_t* lists = L"v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 2 2 0\n"
                           L"vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nvt 0 0\nvt 0 0\nvt 0.5 0.5\n"
                           L"vn 0 0 1\nvn 0 0 -1\nvn 1 0 0\nvn 0 1 0\nvn 0 0 1\nvn 1 1 1\nvn 0 0 1\nvn 0 1 1\nvn 1 0 1\n";
    struct Case {
        const wchar_t* corner;
        // Indices are zero-based here and one-based in the text, so 5/7/9 becomes 4, 6, 8, and -1
        // marks a part that was not given. In the text -1 means the last entry of that list, which
        // is why -1/-1/-1 gives 4, 6, 8 too. A fourth part, as in 5/7/9/1, is ignored.
        ModelVertex want;
    } cases[] = {
        {L"5", {4, -1, -1, -1}},
        {L"5/7", {4, 6, -1, -1}},
        {L"5//9", {4, -1, 8, -1}},
        {L"5/7/9", {4, 6, 8, -1}},
        {L"5/7/9/1", {4, 6, 8, -1}},
        {L"-1/-1/-1", {4, 6, 8, -1}},
    };
    for (int i = 0; i < int(sizeof(cases) / sizeof(cases[0])); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        CString<wchar_t> text(lists);
        // Corners 1 and 2 are fixed filler that completes the triangle, so the corner under test
        // becomes vertex 2.
        text += L"f 1 2 ";
        text += c.corner;
        text += L"\n";
        Model m;
        ASSERT_TRUE(ObjParser().Parse(text, m));
        ASSERT_EQ(m.GetVertexCount(), 3);
        const ModelVertex& v = m.GetVertex(2);
        EXPECT_EQ(v.pos, c.want.pos);
        EXPECT_EQ(v.uv, c.want.uv);
        EXPECT_EQ(v.normal, c.want.normal);
        EXPECT_EQ(v.diffuse, -1);
    }

    CString<wchar_t> text(lists);
    // Four corners fan out from the first one into (0, 1, 2) and (0, 2, 3). A face line with two
    // corners or none adds no face and is not an error, which leaves a count of 2.
    text += L"f 1 2 3 4\nf 1 2\nf\n";
    Model m;
    ASSERT_TRUE(ObjParser().Parse(text, m));
    ASSERT_EQ(m.GetFaceCount(), 2);
    EXPECT_EQ(m.GetFace(1).vertex[0], 0);
    EXPECT_EQ(m.GetFace(1).vertex[2], 3);
    // The final geometry is computed.
    ASSERT_EQ(m.GetMeshData().GetVertexCount(), 4);
    // Corner 3 was written as 1 1 0, so its y arrives here negated.
    EXPECT_EQ(m.GetMeshData().vertices[2].pos, Vector3(1, -1, 0));
}

TEST(ObjParserTest, CornersOutsideTheListsFailCleanly) {
    // In order: position 3 of 2, index 0 (counting starts at 1), a uv index without any vt line,
    // -4 with three positions, and a normal index without any vn line.
    const wchar_t* bad[] = {L"v 0 0 0\nv 1 0 0\nf 1 2 3\n", L"v 0 0 0\nv 1 0 0\nv 1 1 0\nf 0 1 2\n",
                            L"v 0 0 0\nv 1 0 0\nv 1 1 0\nf 1/1 2 3\n", L"v 0 0 0\nv 1 0 0\nv 1 1 0\nf -4 1 2\n",
                            L"v 0 0 0\nv 1 0 0\nv 1 1 0\nf 1//2 2 3\n"};
    for (const wchar_t* text : bad) {
        Model m;
        EXPECT_FALSE(ObjParser().Parse(text, m));
        // The v lines come before the bad face and are valid, so a zero sum means that what was
        // already read is dropped on failure.
        EXPECT_EQ(m.GetPosCount() + m.GetVertexCount() + m.GetFaceCount(), 0);
    }
}

// ---------------------------------------------------------------- COLLADA

// One triangle with positions, normals and uvs (the normal indices differ
// from the position indices), a two-joint controller with unnormalised
// weights, and a scene placing the geometry.
const wchar_t kCollada[] =
    LR"(<?xml version="1.0" encoding="utf-8"?>
<COLLADA>
  <library_geometries>
    <geometry id="tri-mesh" name="Tri">
      <mesh>
        <source id="tri-pos">
          <float_array id="tri-pos-array" count="9">0 0 0  2 0 0  0 2 0</float_array>
          <technique_common><accessor source="#tri-pos-array" count="3" stride="3"/></technique_common>
        </source>
        <source id="tri-nrm">
          <float_array id="tri-nrm-array" count="6">0 0 1  0 0 -1</float_array>
          <technique_common><accessor source="#tri-nrm-array" count="2" stride="3"/></technique_common>
        </source>
        <source id="tri-uv">
          <float_array id="tri-uv-array" count="6">0 0  1 0  0 0.25</float_array>
          <technique_common><accessor source="#tri-uv-array" count="3" stride="2"/></technique_common>
        </source>
        <vertices id="tri-verts">
          <input semantic="POSITION" source="#tri-pos"/>
        </vertices>
        <triangles count="1">
          <input semantic="VERTEX" source="#tri-verts" offset="0"/>
          <input semantic="NORMAL" source="#tri-nrm" offset="1"/>
          <input semantic="TEXCOORD" source="#tri-uv" offset="2"/>
          <p>0 1 0  1 1 1  2 1 2</p>
        </triangles>
      </mesh>
    </geometry>
  </library_geometries>
  <library_controllers>
    <controller id="skin">
      <skin source="#tri-mesh">
        <source id="skin-joints">
          <Name_array id="skin-joints-array" count="2">Bone Tip</Name_array>
          <technique_common><accessor source="#skin-joints-array" count="2" stride="1"/></technique_common>
        </source>
        <source id="skin-binds">
          <float_array id="skin-binds-array" count="32">1 0 0 -1 0 1 0 0 0 0 1 0 0 0 0 1
                                                     1 0 0 0 0 1 0 -2 0 0 1 0 0 0 0 1</float_array>
          <technique_common><accessor source="#skin-binds-array" count="2" stride="16"/></technique_common>
        </source>
        <source id="skin-weights">
          <float_array id="skin-weights-array" count="3">2 6 5</float_array>
          <technique_common><accessor source="#skin-weights-array" count="3" stride="1"/></technique_common>
        </source>
        <joints>
          <input semantic="JOINT" source="#skin-joints"/>
          <input semantic="INV_BIND_MATRIX" source="#skin-binds"/>
        </joints>
        <vertex_weights count="3">
          <input semantic="JOINT" source="#skin-joints" offset="0"/>
          <input semantic="WEIGHT" source="#skin-weights" offset="1"/>
          <vcount>2 1 0</vcount>
          <v>0 0 1 1  1 2</v>
        </vertex_weights>
      </skin>
    </controller>
  </library_controllers>
  <library_visual_scenes>
    <visual_scene id="Scene">
      <node id="Armature" name="Armature" type="NODE">
        <node id="Bone" name="Bone" type="JOINT">
          <matrix>1 0 0 1 0 1 0 0 0 0 1 0 0 0 0 1</matrix>
          <node id="Tip" name="Tip" type="JOINT">
            <matrix>1 0 0 0 0 1 0 2 0 0 1 0 0 0 0 1</matrix>
          </node>
        </node>
      </node>
      <node id="Placed" name="Placed" type="NODE">
        <translate>10 0 0</translate>
        <rotate>0 0 1 90</rotate>
        <instance_geometry url="#tri-mesh"/>
      </node>
    </visual_scene>
  </library_visual_scenes>
</COLLADA>
)";

TEST(ColladaParserTest, ReadsGeometrySkinsArmatureAndScene) {
    ColladaParser parser;
    Nox::Array<Model> models;
    ASSERT_EQ(parser.Parse(kCollada, models), 1);
    const Model& m = models[0];
    // The model takes its name from the scene node that places the geometry, not from the
    // geometry's own name, Tri.
    EXPECT_TRUE(m.GetName() == L"Placed");
    EXPECT_EQ(m.GetPosCount(), 3);
    EXPECT_EQ(m.GetNormalCount(), 2);
    ASSERT_EQ(m.GetUVCount(), 3);
    EXPECT_EQ(m.GetUV(2), Vector2(0, 0.75f));

    // Corners A, B, C become the face (C, B, A).
    ASSERT_EQ(m.GetFaceCount(), 1);
    // Position and uv index are equal at each corner of the document, so one table checks both.
    // The normal index is 1 throughout, which shows that each input is read at its own offset
    // within the groups of three.
    const int want[3] = {2, 1, 0};
    for (int k = 0; k < 3; ++k) {
        const ModelVertex& v = m.GetVertex(m.GetFace(0).vertex[k]);
        EXPECT_EQ(v.pos, want[k]);
        EXPECT_EQ(v.uv, want[k]);
        EXPECT_EQ(v.normal, 1);
        EXPECT_EQ(v.diffuse, -1);
    }
    // Reversed, the face is clockwise on the y-down screen: its normal is
    // (c - a) x (b - a) of (0,2,0), (2,0,0), (0,0,0).
    ExpectNear(m.GetFace(0).normal, Vector3(0, 0, 1));

    // Joints with their inverse bind poses (column-major) and parents.
    ASSERT_EQ(m.GetJointCount(), 2);
    EXPECT_TRUE(m.GetJointName(1) == L"Tip");
    // The document writes matrices row by row with the translation in the fourth column: 1 0 0 -1
    // is the first row of the first one. A reader that forgot to transpose would not find (-1, 0,
    // 0) as the position.
    ExpectNear(m.GetJointInvBindPose(0).GetPos(), Vector3(-1, 0, 0));
    ExpectNear(m.GetJointInvBindPose(1).GetPos(), Vector3(0, -2, 0));
    ExpectNear(m.GetJointScenePose(0).GetPos(), Vector3(1, 0, 0));
    // The scene pose is relative to the parent joint: Tip keeps its own (0, 2, 0) and does not
    // include Bone's (1, 0, 0).
    ExpectNear(m.GetJointScenePose(1).GetPos(), Vector3(0, 2, 0));
    // Bone sits below the Armature node, but that node is not a joint, so Bone counts as a root.
    EXPECT_EQ(m.GetJointParent(0), -1);
    EXPECT_EQ(m.GetJointParent(1), 0);

    // Weights 2 and 6 normalised to a quarter and three quarters; every
    // position has a skin, the last one empty.
    ASSERT_EQ(m.GetSkinCount(), 3);
    // The vcount list 2 1 0 splits the joint/weight pairs: position 0 takes (0, 0) and (1, 1),
    // position 1 takes (1, 2), position 2 takes none. Weights are looked up by index, so position
    // 0 has 2 and 6 with sum 8, giving 0.25 and 0.75, and position 1 has 5 / 5 = 1.
    EXPECT_EQ(m.GetSkin(0).count, 2);
    EXPECT_FLOAT_EQ(m.GetSkin(0).weights[0], 0.25f);
    EXPECT_FLOAT_EQ(m.GetSkin(0).weights[1], 0.75f);
    EXPECT_EQ(m.GetSkin(0).joints[1], 1);
    EXPECT_EQ(m.GetSkin(1).count, 1);
    EXPECT_FLOAT_EQ(m.GetSkin(1).weights[0], 1.0f);
    EXPECT_EQ(m.GetSkin(2).count, 0);

    // The instance transform: translate, then a quarter turn about z.
    Nox::Transform t = m.GetTransform();
    // The position stays at (10, 0, 0) because the rotation acts on a point before the translation
    // does. In the other order the offset itself would be turned.
    ExpectNear(t.GetPos(), Vector3(10, 0, 0));
    Nox::Transform turn;
    turn.Rotate(Vector3(0, 0, 1), 3.14159265f / 2);
    // The first twelve elements hold the axes and not the position, so they can be compared with a
    // pure rotation.
    for (int i = 0; i < 12; ++i) EXPECT_NEAR(t[i], turn[i], 1e-6) << i;
    EXPECT_NEAR(std::fabs(t[1]), 1.0f, 1e-6);  // the x row now lies along y

    // The single-model form bakes the instance transform into the sources.
    Model one;
    ASSERT_TRUE(parser.Parse(kCollada, one));
    EXPECT_EQ(one.GetTransform(), Nox::Transform());
    // TransformPos changes its argument in place, so the source position is copied first.
    // Comparing against the transform of the multi-model form ties the two Parse overloads
    // together.
    Vector3 moved = m.GetPos(1);
    t.TransformPos(moved);
    ExpectNear(one.GetPos(1), moved);
    EXPECT_EQ(one.GetFaceCount(), 1);
    EXPECT_EQ(one.GetJointCount(), 2);
}

TEST(ColladaParserTest, BadReferencesAndIndices) {
    // A controller naming no geometry adds nothing; the scene still works.
    CString<wchar_t> orphan(kCollada);
    int at = orphan.IndexOf(0, L"<skin source=\"#tri-mesh\">");
    ASSERT_GE(at, 0);
    // The count 25 is the length of the searched tag and has to change with it.
    orphan.Cut(at, 25);
    orphan.Insert(at, L"<skin source=\"#nothing\">");
    Nox::Array<Model> models;
    ColladaParser parser;
    ASSERT_EQ(parser.Parse(orphan, models), 1);
    EXPECT_EQ(models[0].GetJointCount(), 0);
    EXPECT_EQ(models[0].GetFaceCount(), 1);
    EXPECT_EQ(models[0].GetSkin(0).count, 0);

    struct Case {
        const wchar_t* from;
        const wchar_t* to;
    } cases[] = {
        {L"<p>0 1 0  1 1 1  2 1 2</p>", L"<p>0 1 0  1 1 1  3 1 2</p>"},  // position 3 of 3
        {L"<p>0 1 0  1 1 1  2 1 2</p>", L"<p>0 1 0  1 1 1  2 2 2</p>"},  // normal 2 of 2
        {L"<v>0 0 1 1  1 2</v>", L"<v>0 0 1 1  2 2</v>"},                // joint 2 of 2
        {L"<v>0 0 1 1  1 2</v>", L"<v>0 0 1 1  1 3</v>"},                // weight 3 of 3
        {L"<v>0 0 1 1  1 2</v>", L"<v>0 0 1 1</v>"},                      // cut short
    };
    // Each replacement breaks one index or shortens one list, and a single bad entry rejects the
    // whole document in both forms of Parse. In the last case the vcount list asks for three
    // pairs, six numbers, and four are left.
    for (const Case& c : cases) {
        SCOPED_TRACE(int(&c - cases));
        CString<wchar_t> text(kCollada);
        int pos = text.IndexOf(0, c.from);
        ASSERT_GE(pos, 0);
        text.Cut(pos, int(std::wcslen(c.from)));
        text.Insert(pos, c.to);
        // The array still holds the model from the parse above, so it is emptied to make the count
        // below speak for this parse alone.
        models.RemoveAll();
        EXPECT_EQ(parser.Parse(text, models), 0);
        EXPECT_EQ(models.Count(), 0);
        Model m;
        EXPECT_FALSE(parser.Parse(text, m));
        EXPECT_EQ(m.GetPosCount() + m.GetFaceCount(), 0);
    }
    // A polylist whose corner counts run past its index list.
    CString<wchar_t> poly(kCollada);
    // With a corner count of 4 and three inputs the polylist needs 12 indices, but the p list has
    // 9. A corner count of 3 needs exactly those 9, so the same document then parses.
    int open = poly.IndexOf(0, L"<triangles count=\"1\">");
    ASSERT_GE(open, 0);
    poly.Cut(open, 21);
    poly.Insert(open, L"<polylist count=\"1\"><vcount>4</vcount>");
    int close = poly.IndexOf(0, L"</triangles>");
    poly.Cut(close, 12);
    poly.Insert(close, L"</polylist>");
    Model m;
    EXPECT_FALSE(parser.Parse(poly, m));
    int fix = poly.IndexOf(0, L"<vcount>4</vcount>");
    poly.Cut(fix, 18);
    poly.Insert(fix, L"<vcount>3</vcount>");
    EXPECT_TRUE(parser.Parse(poly, m));
    // The model was already used for the failed parse; one face shows that nothing of it was left
    // behind.
    EXPECT_EQ(m.GetFaceCount(), 1);
    EXPECT_FALSE(parser.Parse(L"not a document", m));
}

}  // namespace
