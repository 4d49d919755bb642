// Nox::Mesh: the drawable of everything three-dimensional. It draws one
// MeshData with a texture frame, a transform, a per-axis scale, an opacity and
// a shader state, and then its children with the combined transform, scale and
// opacity. Vertices are transformed on the CPU while they are written, so all
// meshes in a shared stream buffer merge into one batch per texture and state.
#pragma once

#include <cstdint>

#include "foundation/array.h"
#include "foundation/transform.h"
#include "foundation/vector.h"
#include "graphics/animation_data.h"
#include "graphics/camera.h"
#include "graphics/mesh_data.h"
#include "graphics/render_node.h"
#include "graphics/vertex_buffer.h"
#include "graphics/vertex_layouts.h"

namespace Nox {

class Mesh : public RenderNode {
public:
    typedef ColorVertex Vertex;
    typedef ColorVertexN VertexN;

    Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);
    ~Mesh() override {}

    void SetParent(Mesh* p) { parent = p; }
    void AddChild(Mesh* child) { children.Push(child); }
    void RemoveChildren() { children.RemoveAll(); }
    Mesh* GetParent() const { return parent; }
    Mesh* GetChild(int i) const { return children[i]; }
    int GetChildCount() const { return children.count; }

    void SetVertexBuffer(VertexBuffer* vb);
    VertexBuffer* GetVertexBuffer() const { return vertexBuffer; }
    // Draws data owned elsewhere; it must outlive the drawing.
    void SetMeshData(const MeshData* data);
    void CopyMeshData(const MeshData* data);
    const MeshData* GetMeshData() const { return meshData; }
    MeshData& GetInternalMesh() { return internal; }

    void SetAnimation(const AnimationData& a) { anim = a; dirty = true; }
    void SetShader(int s) { shader = s; dirty = true; }
    void SetFrame(int f) { frame = f; dirty = true; }
    void SetOpacity(float o) { opacity = o; dirty = true; }
    void SetScale(const Vector3& s) { scale = s; dirty = true; }
    void SetPos(const Vector3& p) { transform.SetPos(p); dirty = true; }
    void SetTransform(const Transform& t) { transform = t; dirty = true; }
    void SetLightColorMin(unsigned c) { lightMin = c; dirty = true; }
    void SetLightColorMax(unsigned c) { lightMax = c; dirty = true; }
    void EnableLighting(bool on) { lighting = on; dirty = true; }
    void EnableReflection(bool on) { reflection = on; dirty = true; }
    void SetLightDir(const Vector3& d) { lightDir = d; }
    void SetCamera(const Camera& c) { camera = c; }

    const AnimationData& GetAnimation() const { return anim; }
    const Vector3& GetScale() const { return scale; }
    Vector3 GetPos() const { return transform.GetPos(); }
    const Transform& GetTransform() const { return transform; }
    int GetShader() const { return shader; }
    float GetOpacity() const { return opacity; }
    int GetFrame() const { return frame; }
    const VertexBufferMap& GetRange() const { return range; }

    void Render(Renderer& r) override;
    void Render(const Transform& parentT, const Vector3& parentS, float parentA, Renderer& r);

private:
    void CopyFrom(const Mesh& other);
    void Draw(const Transform& t, const Vector3& s, float a, Renderer& r);
    bool TakeRange(bool markVertices);
    void FrameOffset(float& fu, float& fv) const;
    void WriteBasic(const Transform& t, const Vector3& s, float a, float fu, float fv);
    void WriteLit(const Transform& t, const Vector3& s, float a, float fu, float fv);
    void WriteReflected(const Transform& t, const Vector3& s, float a, float fu, float fv);
    void AddPrimitives(Renderer& r);

    Mesh* parent;
    Array<Mesh*> children;
    VertexBuffer* vertexBuffer;
    VertexBufferMap range;
    const MeshData* meshData;
    MeshData internal;
    AnimationData anim;
    Transform transform;
    Camera camera;
    int shader;
    Vector3 scale;
    Vector3 lightDir;
    int frame;
    unsigned lightMin;
    unsigned lightMax;
    float opacity;
    bool dirty;
    bool verticesDirty;
    bool lighting;
    bool reflection;
};

}  // namespace Nox
