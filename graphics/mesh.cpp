/*
 * Writes a mesh's vertices into a range of a vertex buffer and queues its triangles with the
 * renderer, then does the same for its children. Render combines transform, scale and opacity down
 * the tree, and Draw picks one of three writers: reflected, lit or basic. The dirty flags decide
 * whether vertices are written again, and taking a new range sets them, since its contents are not
 * yet this mesh's. Static buffers hold untransformed vertices and get their placement from the
 * world transform instead.
 */
#include "graphics/mesh.h"

#include <cmath>

#include "foundation/color.h"
#include "graphics/color_bytes.h"
#include "graphics/renderer.h"

namespace Nox {

namespace {

// Compared with squared lengths, so vectors shorter than about 1.5e-8 are left as they are instead
// of being divided by almost nothing.
const float kTinyLength = 2.220446e-16f;

void NormalizeIfLong(Vector3& v) {
    float sq = v.x * v.x + v.y * v.y + v.z * v.z;
    if (sq >= kTinyLength) {
        float len = std::sqrt(sq);
        v.x /= len;
        v.y /= len;
        v.z /= len;
    }
}

Vector3 ScaledPos(const Vector3& p, const Vector3& s, const Transform& t) {
    Vector3 out(p.x * s.x, p.y * s.y, p.z * s.z);
    t.TransformPos(out);
    return out;
}

// 0xAARRGGBB to the bytes R, G, B, A.
uint32_t Bytes(unsigned argb, uint8_t alpha) {
    // The alpha inside argb is ignored in favour of the argument: 0x80FF2010 with alpha 0x40 gives
    // 0x401020FF, which little-endian memory holds as FF 20 10 40.
    return ((argb >> 16) & 0xFF) | (argb & 0xFF00) | ((argb & 0xFF) << 16) | (uint32_t(alpha) << 24);
}

// Truncates: alpha 128 at opacity 0.5 gives 64. The limits are tested before the cast because
// converting an out-of-range float to uint8_t is undefined.
uint8_t ScaledAlpha(unsigned argb, float a) {
    float v = float((argb >> 24) & 0xFF) * a;
    if (!(v > 0)) return 0;  // also NaN
    return v >= 255.0f ? 255 : uint8_t(v);
}

}  // namespace

Mesh::Mesh()
    : parent(nullptr), vertexBuffer(nullptr), meshData(nullptr), shader(0), scale(1, 1, 1), lightDir(0, 0, 1),
      frame(0), lightMin(0xFFFFFFFF), lightMax(0xFFFFFFFF), opacity(1.0f), dirty(true), verticesDirty(true),
      lighting(false), reflection(false) {}

// CopyFrom assigns the plain members that the initializer list leaves unset, so a new member must
// be added there too.
Mesh::Mesh(const Mesh& other) : RenderNode(other), meshData(nullptr) { CopyFrom(other); }

Mesh& Mesh::operator=(const Mesh& other) {
    if (this != &other) CopyFrom(other);
    return *this;
}

void Mesh::CopyFrom(const Mesh& o) {
    // The range is not copied, or two meshes would write over the same vertices; the copy takes
    // its own at its next draw.
    range.Release();
    parent = o.parent;
    // Copies the pointers only, so both meshes draw the same child objects.
    children = o.children;
    vertexBuffer = o.vertexBuffer;
    internal = o.internal;
    // A mesh drawing its own internal data must point at its own copy, not into the other object,
    // which may die first. Outside data stays shared.
    meshData = (o.meshData == &o.internal) ? &internal : o.meshData;
    anim = o.anim;
    transform = o.transform;
    camera = o.camera;
    shader = o.shader;
    scale = o.scale;
    lightDir = o.lightDir;
    frame = o.frame;
    lightMin = o.lightMin;
    lightMax = o.lightMax;
    opacity = o.opacity;
    lighting = o.lighting;
    reflection = o.reflection;
    dirty = true;
    verticesDirty = true;
}

void Mesh::SetVertexBuffer(VertexBuffer* vb) {
    if (vb == vertexBuffer) return;
    // The range belongs to the old buffer and has to go back before the pointer changes.
    range.Release();
    vertexBuffer = vb;
    verticesDirty = true;
}

void Mesh::SetMeshData(const MeshData* data) {
    range.Release();
    meshData = data;
    dirty = true;
    verticesDirty = true;
}

void Mesh::CopyMeshData(const MeshData* data) {
    range.Release();
    // Null, or the internal data itself, copies nothing and just selects the internal data and
    // marks it for writing, which suits a caller that edited it in place.
    if (data && data != &internal) internal = *data;
    meshData = &internal;
    dirty = true;
    verticesDirty = true;
}

void Mesh::Render(Renderer& r) {
    Draw(transform, scale, opacity, r);
    for (int i = 0; i < children.count; ++i) children[i]->Render(transform, scale, opacity, r);
}

void Mesh::Render(const Transform& parentT, const Vector3& parentS, float parentA, Renderer& r) {
    Transform t = transform;
    // Scale travels beside the transform instead of inside it, so a parent's scale enlarges a
    // child's vertices but not the child's offset from its parent.
    parentT.TransformTransform(t);
    Vector3 s(parentS.x * scale.x, parentS.y * scale.y, parentS.z * scale.z);
    float a = opacity * parentA;
    Draw(t, s, a, r);
    for (int i = 0; i < children.count; ++i) children[i]->Render(t, s, a, r);
}

// Data that grew since its range was taken gets a larger range: its indices
// reach every vertex it has, and past the range lie other drawables.
bool Mesh::TakeRange(bool markVertices) {
    const int n = meshData->GetVertexCount();
    // Data that shrank keeps its larger range, and empty data never asks for one.
    if ((!range.IsValid() || range.count < n) && n > 0) {
        range = vertexBuffer->CreateMap(n);
        dirty = true;
        if (markVertices) verticesDirty = true;
    }
    return range.IsValid();
}

void Mesh::FrameOffset(float& fu, float& fv) const {
    fu = anim.u;
    fv = anim.v;
    // Frames run along a row and then down: with 4 by 2 frames, frame 6 is column 2, row 1, so u
    // moves by 2 du and v by one dv.
    if (anim.framesX >= 2) fu += float(frame % anim.framesX) * anim.du;
    if (anim.framesY >= 2 && anim.framesX > 0) fv += float((frame / anim.framesX) % anim.framesY) * anim.dv;
}

void Mesh::Draw(const Transform& t, const Vector3& s, float a, Renderer& r) {
    if (!vertexBuffer || !meshData) {
        range.Release();
        return;
    }
    float fu, fv;
    FrameOffset(fu, fv);
    if (reflection || lighting) {
        if (!TakeRange(false)) return;
        if (dirty) {
            if (reflection) WriteReflected(t, s, a, fu, fv);
            else WriteLit(t, s, a, fu, fv);
            dirty = false;
        }
        AddPrimitives(r);
        return;
    }
    // The combined values may have changed through a parent, which sets no flag here, so vertices
    // in a non-static buffer are rewritten at every draw. A static buffer waits for verticesDirty.
    dirty = true;
    bool haveRange = TakeRange(true);
    const bool isStatic = vertexBuffer->GetUsage() == BU_STATIC;
    if (!isStatic && dirty) verticesDirty = true;
    if (verticesDirty && haveRange) {
        dirty = false;
        verticesDirty = false;
        WriteBasic(t, s, a, fu, fv);
    }
    if (!haveRange || meshData->GetIndexCount() == 0) return;
    if (isStatic) {
        Transform world = t;
        // Scales the first three groups of four elements and leaves the fourth, the position,
        // alone, so that scale acts before the transform as in ScaledPos.
        for (int c = 0; c < 4; ++c) {
            world.m[c] *= s.x;
            world.m[4 + c] *= s.y;
            world.m[8 + c] *= s.z;
        }
        r.SetTransform(TT_WORLD, world);
    }
    AddPrimitives(r);
    // Other meshes' vertices are already transformed on the CPU and must not meet this mesh's
    // world transform as well.
    if (isStatic) r.SetTransform(TT_WORLD, Transform());
}

void Mesh::AddPrimitives(Renderer& r) {
    if (!range.IsValid() || meshData->GetIndexCount() == 0) return;
    r.SetVertexBuffer(vertexBuffer);
    r.SetTexture(0, anim.texture);
    r.SetShader(shader);
    // The count is in triangles, so leftover indices are dropped: 8 indices draw 2 triangles.
    r.AddList(range.start, meshData->GetIndices().data, meshData->GetIndexCount() / 3);
}

void Mesh::WriteBasic(const Transform& t, const Vector3& s, float a, float fu, float fv) {
    const MeshVertex* src = meshData->GetVertices().data;
    const int n = meshData->GetVertexCount();
    const bool isStatic = vertexBuffer->GetUsage() == BU_STATIC;
    // The layout follows the buffer's stride, for static buffers too.
    if (vertexBuffer->GetStride() >= 25) {
        VertexIterator<VertexN> out = range.Iterate<VertexN>(0, n);
        for (int i = 0; i < n; ++i) {
            const MeshVertex& v = src[i];
            VertexN& w = out[i];
            Vector3 normal = v.normal;
            if (isStatic) {
                // Static vertices keep their model position, normal and own alpha; the opacity
                // argument has no effect on them.
                SetColorVertex(w, v.pos, Bytes(v.color, uint8_t(v.color >> 24)), v.uv.x + fu, v.uv.y + fv);
            } else {
                SetColorVertex(w, ScaledPos(v.pos, s, t), Bytes(v.color, ScaledAlpha(v.color, a)), v.uv.x + fu, v.uv.y + fv);
                t.TransformVec(normal);
                NormalizeIfLong(normal);
            }
            w.nx = normal.x;
            w.ny = normal.y;
            w.nz = normal.z;
        }
        return;
    }
    VertexIterator<Vertex> out = range.Iterate<Vertex>(0, n);
    for (int i = 0; i < n; ++i) {
        const MeshVertex& v = src[i];
        if (isStatic) SetColorVertex(out[i], v.pos, Bytes(v.color, uint8_t(v.color >> 24)), v.uv.x + fu, v.uv.y + fv);
        else SetColorVertex(out[i], ScaledPos(v.pos, s, t), Bytes(v.color, ScaledAlpha(v.color, a)), v.uv.x + fu, v.uv.y + fv);
    }
}

void Mesh::WriteLit(const Transform& t, const Vector3& s, float a, float fu, float fv) {
    const MeshVertex* src = meshData->GetVertices().data;
    const int n = meshData->GetVertexCount();
    const uint8_t alpha = OpacityToByte(a);
    VertexIterator<Vertex> out = range.Iterate<Vertex>(0, n);
    for (int i = 0; i < n; ++i) {
        Vector3 normal = src[i].normal;
        transform.TransformVec(normal);
        NormalizeIfLong(normal);
        float d = normal.x * lightDir.x + normal.y * lightDir.y + normal.z * lightDir.z;
        // The light direction points away from the light, so a normal facing against it is
        // brightest: normal (0, 0, -1) with light (0, 0, 1) gives d = -1 and intensity 1. Normals
        // facing along it clamp to 0.
        float intensity = -d < 0 ? 0 : (-d > 1 ? 1 : -d);
        // The mesh's own vertex colours are not used here; colour comes from the two light colours
        // and alpha from opacity alone.
        unsigned lit = ModulateColor(lightMin, lightMax, intensity);
        SetColorVertex(out[i], ScaledPos(src[i].pos, s, t), Bytes(lit, alpha), src[i].uv.x + fu, src[i].uv.y + fv);
    }
}

void Mesh::WriteReflected(const Transform& t, const Vector3& s, float a, float fu, float fv) {
    const MeshVertex* src = meshData->GetVertices().data;
    const int n = meshData->GetVertexCount();
    const uint8_t alpha = OpacityToByte(a);
    // Reflection is looked up around the middle of the frame, not its corner.
    const float cu = fu + anim.du * 0.5f, cv = fv + anim.dv * 0.5f;
    const Vector3 eye = camera.GetPos();
    VertexIterator<Vertex> out = range.Iterate<Vertex>(0, n);
    for (int i = 0; i < n; ++i) {
        Vector3 p = ScaledPos(src[i].pos, s, t);
        Vector3 normal = src[i].normal;
        t.TransformVec(normal);
        Vector3 e(p.x - eye.x, p.y - eye.y, p.z - eye.z);
        NormalizeIfLong(e);
        float ne = normal.x * e.x + normal.y * e.y + normal.z * e.z;
        // Mirrors the eye-to-vertex direction about the normal: e - 2(n.e)n.
        Vector3 refl(e.x - 2 * ne * normal.x, e.y - 2 * ne * normal.y, e.z - 2 * ne * normal.z);
        float sq = refl.x * refl.x + refl.y * refl.y + refl.z * refl.z;
        if (sq >= kTinyLength) {
            // Only x and y feed the texture lookup, so z is left undivided.
            float len = std::sqrt(sq);
            refl.x /= len;
            refl.y /= len;
        }
        // With fu = 0 and du = 0.25 the centre is 0.125, and a reflection with x = 1 reads u =
        // 0.5, so the lookup reaches beyond the frame itself.
        SetColorVertex(out[i], p, Bytes(lightMax, alpha), cu + anim.du * 1.5f * refl.x, cv + anim.dv * 1.5f * refl.y);
    }
}

}  // namespace Nox
