// Nox::Model: the editable, indexed form of a 3D model. Vertices refer by
// index into separate position, normal, uv and colour lists; a joint
// hierarchy with keyframes and per-position skins drives skinning; the final
// positions and normals and the render-ready mesh data are computed from it
// by CalcFinalGeometry.
//
// A geometry vertex is one distinct (position, normal) pair: the unit that
// skinning moves and that final normals belong to. The vertex builders keep
// every vertex pointing at one (AddVertex shares them, PushVertex never does).
#pragma once

#include "foundation/array.h"
#include "foundation/cstring.h"
#include "foundation/transform.h"
#include "foundation/vector.h"
#include "graphics/mesh_data.h"

class IIOStream;

namespace Nox {

// Indices into the position, uv, normal and colour lists; -1 is none.
struct ModelVertex {
    int pos;
    int uv;
    int normal;
    int diffuse;

    ModelVertex() : pos(-1), uv(-1), normal(-1), diffuse(-1) {}
    ModelVertex(int p, int t, int n, int d) : pos(p), uv(t), normal(n), diffuse(d) {}
    bool operator==(const ModelVertex& o) const {
        return pos == o.pos && uv == o.uv && normal == o.normal && diffuse == o.diffuse;
    }
    bool operator!=(const ModelVertex& o) const { return !(*this == o); }
};

struct ModelFace {
    int vertex[3];   // into the vertex list
    Vector3 normal;  // set by CalculateFaceNormals
};

struct ModelSkin {
    int joints[4];
    float weights[4];
    int count;  // influences in use, 0 to 4
};

class Model {
public:
    struct GeomVertex {
        int pos;
        int normal;
    };

    struct KeyFrame {
        Transform transform;
        float time;  // seconds
    };

    struct Joint {
        CString<wchar_t> name;
        Transform invBindPose;
        Transform scenePose;  // relative to the parent
        Transform animation;  // current pose; absolute after the hierarchy pass
        Transform skin;       // inverse bind pose, then animation
        int parent;           // -1 for a root
        bool computed;        // handled by the running hierarchy pass
        Array<KeyFrame> keyframes;

        Joint() : parent(-1), computed(false) {}
    };

    Array<Vector3> positions;
    Array<Vector3> normals;
    Array<Vector2> uvs;
    Array<unsigned int> diffuse;  // 0xAARRGGBB
    Array<Joint> joints;
    Array<float> weights;  // values that skins copy from
    Array<ModelSkin> skins;  // by position
    Array<ModelVertex> vertices;
    Array<ModelFace> faces;
    Array<int> geomIndex;  // per vertex, -1 while unset
    Array<GeomVertex> geomVertices;
    Array<Vector3> finalPositions;  // per position
    Array<Vector3> finalNormals;    // per geometry vertex
    MeshData meshData;
    Transform transform;
    CString<wchar_t> name;

    Model() {}
    Model(const Model& other);
    Model& operator=(const Model& other);
    virtual ~Model() {}

    // ------------------------------------------------------------ lists
    void AddPos(const Vector3& p) { positions.Push(p); }
    void AddNormal(const Vector3& n) { normals.Push(n); }
    void AddUV(const Vector2& uv) { uvs.Push(uv); }
    void AddDiffuse(unsigned color) { diffuse.Push(color); }
    void AddWeight(float w) { weights.Push(w); }
    void SetPos(int i, const Vector3& p) { positions[i] = p; }
    void SetUV(int i, const Vector2& uv) { uvs[i] = uv; }
    void SetDiffuse(int i, unsigned color) { diffuse[i] = color; }
    void SetVertex(int i, const ModelVertex& v) { vertices[i] = v; }

    // ------------------------------------------------------------ vertices
    // Index of an equal vertex, or of the new one (sharing a geometry vertex
    // with the same position and normal when there is one).
    int AddVertex(const ModelVertex& v);
    void AddVertices(const Array<ModelVertex>& list);
    // Always a new vertex with a geometry vertex of its own.
    int PushVertex(const ModelVertex& v);
    void PushVertices(const Array<ModelVertex>& list);
    // Points vertex at a new geometry vertex (v.pos, v.normal).
    void AddGeomVertex(int vertex, const ModelVertex& v);

    // ------------------------------------------------------------ faces
    // Triangle fans (c0, c[i+1], c[i+2]); fewer than 3 corners add nothing.
    void AddFace(const Array<ModelVertex>& corners);
    void AddFace(const Array<int>& vertexIndices);
    void AddFace(const int* vertexIndices, int n);
    void RemoveFace(int i);
    void RemoveAllFaces() { faces.RemoveAll(); }

    // ------------------------------------------------------------ joints, skins
    void AddJoint(const CString<wchar_t>& jointName);
    void SetJointInvBindPose(int joint, const Transform& t);
    void SetJointScenePose(int joint, const Transform& t);
    void SetJointParent(int joint, int parent);
    void AddKeyFrame(int joint, float time, const Transform& t);
    // Adds influence (joint, weights[weight]) to the skin of position pos.
    void AddSkin(int pos, int joint, int weight);
    int GetJointIndex(const CString<wchar_t>& jointName) const;
    const CString<wchar_t>& GetJointName(int j) const { return joints[j].name; }
    const Transform& GetJointInvBindPose(int j) const { return joints[j].invBindPose; }
    const Transform& GetJointScenePose(int j) const { return joints[j].scenePose; }
    const Transform& GetJointAnimation(int j) const { return joints[j].animation; }
    int GetJointParent(int j) const { return joints[j].parent; }
    void SetJointAnimation(int j, const Transform& t) { joints[j].animation = t; }
    int GetJointFrameCount(int j) const { return joints[j].keyframes.Count(); }
    const KeyFrame& GetJointFrame(int j, int k) const { return joints[j].keyframes[k]; }

    // ------------------------------------------------------------ whole model
    void Clear();
    // Appends other with every index moved past this model's lists.
    void AddModel(const Model& other);
    void ApplyVertexTransform(const Transform& t);
    void ApplyScale(float s);
    void ApplyArmatureTransform(const Transform& t);
    void SetTransform(const Transform& t) { transform = t; }
    const Transform& GetTransform() const { return transform; }
    void SetName(const CString<wchar_t>& n) { name = n; }
    const CString<wchar_t>& GetName() const { return name; }

    int GetPosCount() const { return positions.Count(); }
    int GetNormalCount() const { return normals.Count(); }
    int GetUVCount() const { return uvs.Count(); }
    int GetDiffuseCount() const { return diffuse.Count(); }
    int GetSkinCount() const { return skins.Count(); }
    int GetJointCount() const { return joints.Count(); }
    int GetGeomVertexCount() const { return geomVertices.Count(); }
    int GetVertexCount() const { return vertices.Count(); }
    int GetFaceCount() const { return faces.Count(); }
    const Vector3& GetPos(int i) const { return positions[i]; }
    const Vector3& GetNormal(int i) const { return normals[i]; }
    const Vector2& GetUV(int i) const { return uvs[i]; }
    unsigned GetDiffuse(int i) const { return diffuse[i]; }
    const ModelSkin& GetSkin(int i) const { return skins[i]; }
    const ModelVertex& GetVertex(int i) const { return vertices[i]; }
    const Array<ModelVertex>& GetVertices() const { return vertices; }
    const ModelFace& GetFace(int i) const { return faces[i]; }
    int GetGeomIndex(int vertex) const { return geomIndex[vertex]; }
    const GeomVertex& GetGeomVertex(int g) const { return geomVertices[g]; }
    const Vector3& GetGeomPos(int g) const { return finalPositions[geomVertices[g].pos]; }
    const Vector3& GetGeomNormal(int g) const { return finalNormals[g]; }

    void CalcMeshData() { meshData.Initialize(*this); }
    const MeshData& GetMeshData() const { return meshData; }
    MeshData& GetMeshData() { return meshData; }

    // ------------------------------------------------------------ skinning and processing
    void ResetTransformHeirarchy();
    void CalcAnimationTransform(float time);
    void HeirarchyTransform(Joint* joint);
    void CalcTransformHeirarchy();
    void CalcTransformHeirarchy(int joint, Transform& out) const;
    // Skins, applies the model transform and rebuilds the mesh data.
    void CalcFinalGeometry();
    void CalculateFaceNormals();
    void NormalizeSkinWeights();
    // Drops repeated normals, uvs, colours, vertices and geometry vertices.
    void RemoveRedundancies();
    // Splits every face into four at its edge midpoints.
    void Subdivide();

    // ------------------------------------------------------------ binary file
    // Both return the bytes moved; Deserialize returns 0 and leaves the model
    // empty when the data is truncated or its counts and indices do not fit.
    int Deserialize(IIOStream& stream);
    int Serialize(IIOStream& stream) const;

private:
    void CopyFrom(const Model& other);
    bool IsValidJoint(int j) const { return j >= 0 && j < joints.Count(); }
};

// Generators: each clears the model and ends with the final geometry, the
// face normals and the mesh data computed.
void CreateCube(float size, Model& model);
void CreateCylinder(int n, float radius, float height, Model& model);
void CreateUVSphere(int rings, int segments, float radius, Model& model);

// a, then b: a point is moved by a first (the fourth column stays a's).
Transform Followed(const Transform& a, const Transform& b);

}  // namespace Nox
