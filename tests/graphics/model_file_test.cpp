/*
 * Checks the binary model format by saving models to memory, loading them back and comparing
 * fields and bytes. Save() and Load() wrap Serialize() and Deserialize(), both of which report a
 * byte count, with 0 from a load meaning failure. Rich() supplies a model with every list filled
 * for the round trip and for the damaged files, while U32(), F32() and Identity() build expected
 * bytes by hand. The layout ends with the face list, which the corruption cases rely on when they
 * count offsets back from the end.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "foundation/memory_stream.h"
#include "graphics/model.h"

namespace {

using Nox::Model;
using Nox::ModelVertex;
using Bytes = std::vector<unsigned char>;

// Returns a copy of the bytes, since the stream and its buffer go away with this call. The count
// claimed by Serialize() is passed out separately so that a test can compare it with the real
// size.
Bytes Save(const Model& m, int* reported = nullptr) {
    MemoryStream s(FileName("model.qem"), 0, 0, IIOStream::STREAM_READWRITE);
    int n = m.Serialize(s);
    if (reported) *reported = n;
    return Bytes(s.GetData(), s.GetData() + s.GetSize());
}

// Reads from a heap block of exactly the given bytes, so a read past the end
// shows under the address sanitizer.
int Load(const Bytes& bytes, Model& m) {
    // malloc(0) may return null, so an empty input still gets one byte. The stream is told the
    // true size, 0, and must not read that byte.
    unsigned char* block = static_cast<unsigned char*>(std::malloc(bytes.empty() ? 1 : bytes.size()));
    // An empty vector may have a null data(), which memcpy must not be given even for zero bytes.
    if (!bytes.empty()) std::memcpy(block, bytes.data(), bytes.size());
    MemoryStream s(FileName("model.qem"), 0, 0, IIOStream::STREAM_READ);
    s.UseExternal(block, int(bytes.size()));
    int n = m.Deserialize(s);
    // The block is released only once Deserialize() has finished reading. The loaded model
    // outlives it, so it can't keep pointers into these bytes.
    std::free(block);
    return n;
}

// Little-endian writers for the expected bytes, independent of the model code.
void U32(Bytes& b, uint32_t v) {
    // Shifting takes the low byte first whatever the host's byte order: 0x0000F600 gives 00 F6 00
    // 00.
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void F32(Bytes& b, float f) {
    uint32_t v;
    // Copies the bit pattern; a cast would convert the value instead.
    std::memcpy(&v, &f, 4);
    U32(b, v);
}
void Identity(Bytes& b) {
    // In a 4x4 matrix stored flat, the diagonal sits at 0, 5, 10 and 15, the multiples of 5.
    for (int i = 0; i < 16; ++i) F32(b, i % 5 == 0 ? 1.0f : 0.0f);
}

// A model with something in every list.
Model Rich() {
    Model m;
    Nox::CreateCube(2.0f, m);
    // The name mixes characters that fit in one byte with U+2713, which doesn't, so losing the
    // high byte of a unit would show.
    m.SetName(L"Brique \u00e9t\u00e9 \u2713");
    Nox::Transform t;
    t.RotateY(0.3f);
    t.SetPos(Vector3(1, -2, 3));
    m.SetTransform(t);
    m.AddUV(Vector2(0.25f, 0.75f));
    m.AddDiffuse(0x80FF2010u);
    // Points vertex 0 at the uv and colour just added, keeping its position and normal. The round
    // trip test later looks for both in mesh vertex 0.
    m.SetVertex(0, ModelVertex(m.GetVertex(0).pos, 0, m.GetVertex(0).normal, 0));
    m.AddJoint(L"root");
    m.AddJoint(L"\u0434\u0436");
    // Both joints have to exist before one can be named as the other's parent.
    m.SetJointParent(1, 0);
    Nox::Transform pose;
    pose.SetPos(Vector3(0, 1, 0));
    m.SetJointScenePose(1, pose);
    m.SetJointInvBindPose(1, pose.GetInverse());
    m.AddKeyFrame(1, 0.0f, pose);
    m.AddKeyFrame(1, 0.5f, t);
    m.AddWeight(0.25f);
    m.AddWeight(0.75f);
    // Position 3 is bound to both joints, with weights 0.25 and 0.75 that sum to 1.
    m.AddSkin(3, 0, 0);
    m.AddSkin(3, 1, 1);
    // Comes after the transform, pose and skins are set, because the final positions and normals
    // are derived from them and are saved too.
    m.CalcFinalGeometry();
    m.CalculateFaceNormals();
    return m;
}

// Compares bit patterns, which is stricter than float equality: 0.0 and -0.0 differ here. The
// element type must have no padding, whose bytes could differ between equal values. Empty arrays
// skip memcmp, as their data pointer may be null.
template <typename T>
bool SameBytes(const Nox::Array<T>& a, const Nox::Array<T>& b) {
    return a.Count() == b.Count() && (a.Count() == 0 || std::memcmp(a.data, b.data, sizeof(T) * size_t(a.Count())) == 0);
}

void ExpectSame(const Model& a, const Model& b) {
    EXPECT_TRUE(a.GetName() == b.GetName());
    EXPECT_EQ(a.GetTransform(), b.GetTransform());
    EXPECT_TRUE(SameBytes(a.positions, b.positions));
    EXPECT_TRUE(SameBytes(a.normals, b.normals));
    EXPECT_TRUE(SameBytes(a.uvs, b.uvs));
    EXPECT_TRUE(SameBytes(a.diffuse, b.diffuse));
    EXPECT_TRUE(SameBytes(a.weights, b.weights));
    EXPECT_TRUE(SameBytes(a.skins, b.skins));
    EXPECT_TRUE(SameBytes(a.vertices, b.vertices));
    EXPECT_TRUE(SameBytes(a.faces, b.faces));
    EXPECT_TRUE(SameBytes(a.geomIndex, b.geomIndex));
    EXPECT_TRUE(SameBytes(a.geomVertices, b.geomVertices));
    EXPECT_TRUE(SameBytes(a.finalPositions, b.finalPositions));
    EXPECT_TRUE(SameBytes(a.finalNormals, b.finalNormals));
    // Stops here on a mismatch, since the loop would otherwise index past the end of the shorter
    // joint list. ASSERT leaves only this helper, not the calling test.
    ASSERT_EQ(a.GetJointCount(), b.GetJointCount());
    for (int j = 0; j < a.GetJointCount(); ++j) {
        SCOPED_TRACE(j);
        EXPECT_TRUE(a.GetJointName(j) == b.GetJointName(j));
        EXPECT_EQ(a.GetJointInvBindPose(j), b.GetJointInvBindPose(j));
        EXPECT_EQ(a.GetJointScenePose(j), b.GetJointScenePose(j));
        EXPECT_EQ(a.GetJointParent(j), b.GetJointParent(j));
        // Joints are compared field by field because each holds its own keyframe array; comparing
        // whole joints bytewise would compare pointers.
        EXPECT_TRUE(SameBytes(a.joints[j].keyframes, b.joints[j].keyframes));
    }
}

TEST(ModelFileTest, RoundTripIsFieldEqualAndWritesTheSameBytesAgain) {
    Model m = Rich();
    int reported = 0;
    Bytes first = Save(m, &reported);
    EXPECT_EQ(reported, int(first.size()));
    Model back;
    EXPECT_EQ(Load(first, back), int(first.size()));
    ExpectSame(m, back);
    // Saving the loaded model again also catches differences in anything ExpectSame() doesn't look
    // at but the file holds.
    EXPECT_EQ(Save(back), first);
    // The mesh data is rebuilt on load.
    EXPECT_EQ(back.GetMeshData().GetVertexCount(), 24);
    EXPECT_EQ(back.GetMeshData().vertices[0].uv, Vector2(0.25f, 0.75f));
    EXPECT_EQ(back.GetMeshData().vertices[0].color, 0x80FF2010u);
}

TEST(ModelFileTest, EmptyModelIs120Bytes) {
    Model m;
    Nox::Transform t;
    t.SetPos(Vector3(7, 8, 9));
    m.SetTransform(t);
    Bytes b = Save(m);
    Bytes want;
    U32(want, 0);
    for (int i = 0; i < 16; ++i) F32(want, t.m[i]);
    // One zero count for each of the 13 lists. With the name length and the matrix that makes 4 +
    // 64 + 52 = 120 bytes.
    for (int i = 0; i < 13; ++i) U32(want, 0);
    ASSERT_EQ(want.size(), 120u);
    EXPECT_EQ(b, want);
    Model back;
    Nox::CreateCube(1, back);  // loading replaces what was there
    EXPECT_EQ(Load(b, back), 120);
    EXPECT_EQ(back.GetTransform(), t);
    EXPECT_EQ(back.GetVertexCount() + back.GetPosCount() + back.GetFaceCount(), 0);
}

TEST(ModelFileTest, GoldenBytesOfATinyModel) {
    Model m;
    m.SetName(L"A\U0001F600");  // the second unit is cut to 0xF600
    m.AddPos(Vector3(1, 2, 3));
    m.AddJoint(L"j");
    m.AddWeight(0.5f);
    m.AddSkin(0, 0, 0);
    m.AddVertex(ModelVertex(0, -1, -1, -1));
    // Naming vertex 0 three times is enough for a valid face and keeps the expected bytes short.
    int tri[3] = {0, 0, 0};
    m.AddFace(tri, 3);
    m.faces[0].normal = Vector3(0, 0, -1);
    // Deliberately unlike the position (1, 2, 3), so that the check after loading can tell stored
    // final positions from recomputed ones.
    m.finalPositions.Push(Vector3(4, 5, 6));

    Bytes want;
    // The length counts 16-bit units, not bytes: 2 units take 4 bytes, low byte first, so 0xF600
    // is written as 00 F6.
    U32(want, 2);
    want.insert(want.end(), {0x41, 0x00, 0x00, 0xF6});
    Identity(want);
    U32(want, 1);
    F32(want, 1), F32(want, 2), F32(want, 3);
    U32(want, 0);  // normals
    U32(want, 0);  // uvs
    U32(want, 0);  // colours
    U32(want, 1);  // joints
    U32(want, 1);
    want.insert(want.end(), {'j', 0});
    Identity(want);
    Identity(want);
    U32(want, 0xFFFFFFFFu);  // parent -1
    U32(want, 0);            // keyframes
    U32(want, 1);
    F32(want, 0.5f);
    U32(want, 1);  // skins: the count first, then joints, then weights
    U32(want, 1);
    // A skin has four joint slots and four weight slots, with unused ones written as 0. The weight
    // itself, 0.5, is stored here rather than its index in the weight list.
    U32(want, 0), U32(want, 0), U32(want, 0), U32(want, 0);
    F32(want, 0.5f), F32(want, 0), F32(want, 0), F32(want, 0);
    U32(want, 1);  // vertices: pos, uv, normal, colour
    U32(want, 0), U32(want, 0xFFFFFFFFu), U32(want, 0xFFFFFFFFu), U32(want, 0xFFFFFFFFu);
    U32(want, 1);  // geometry index
    U32(want, 0);
    U32(want, 1);  // geometry vertices
    U32(want, 0), U32(want, 0xFFFFFFFFu);
    U32(want, 1);  // final positions
    F32(want, 4), F32(want, 5), F32(want, 6);
    U32(want, 0);  // final normals
    U32(want, 1);  // faces: the normal first
    F32(want, 0), F32(want, 0), F32(want, -1);
    U32(want, 0), U32(want, 0), U32(want, 0);
    EXPECT_EQ(Save(m), want);

    Model back;
    ASSERT_EQ(Load(want, back), int(want.size()));
    EXPECT_EQ(back.GetName().GetLength(), 2);
    EXPECT_EQ(back.GetName()[1], wchar_t(0xF600));
    // Drawn with the stored final positions, not skinned again.
    EXPECT_EQ(back.GetMeshData().vertices[0].pos, Vector3(4, 5, 6));
}

TEST(ModelFileTest, TruncatedAndCorruptFilesFailCleanly) {
    Bytes good = Save(Rich());
    Model m;
    // Every proper prefix must fail, even one lacking just the last byte. The same model is
    // reused, so each failed load must also leave it empty.
    for (size_t n = 0; n < good.size(); ++n) {
        Bytes cut(good.begin(), good.begin() + long(n));
        ASSERT_EQ(Load(cut, m), 0) << n;
        ASSERT_EQ(m.GetVertexCount() + m.GetPosCount() + m.GetJointCount(), 0) << n;
    }

    // Rich() has 12 faces of 24 bytes each (a normal and three corners) at the end of the file.
    // The last 4 bytes are therefore a corner, and the face count lies 12 * 24 + 4 = 292 bytes
    // from the end. Corner 1000 exceeds the 24 vertices, and 0xFFFFFFF0 reads as -16 when taken as
    // signed.
    struct Case {
        const char* name;
        size_t offset;  // from the end
        uint32_t value;
    } cases[] = {
        {"face corner past the vertices", 4, 1000},
        {"negative face corner", 4, 0xFFFFFFFFu},
        {"face count beyond the bytes", 24 * 12 + 4, 0x7FFFFFFFu},
        {"face count near 2^32", 24 * 12 + 4, 0xFFFFFFF0u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bad = good;
        size_t at = bad.size() - c.offset;
        // Overwrites four bytes in place, low byte first, so the file size stays the same and only
        // the value is wrong.
        for (int i = 0; i < 4; ++i) bad[at + i] = static_cast<unsigned char>(c.value >> (8 * i));
        EXPECT_EQ(Load(bad, m), 0);
        EXPECT_EQ(m.GetFaceCount(), 0);
    }

    // A name length that claims the whole address space.
    Bytes huge;
    // Nothing follows the length, so the load must fail on the missing characters.
    U32(huge, 0xFFFFFFFFu);
    EXPECT_EQ(Load(huge, m), 0);
    // A joint parent past the joints.
    Model j;
    j.AddJoint(L"a");
    // Sets the field directly so that the bad index reaches the file. The only valid joint is 0,
    // and the loader has to refuse parent 5.
    j.joints[0].parent = 5;
    EXPECT_EQ(Load(Save(j), m), 0);
}

}  // namespace
