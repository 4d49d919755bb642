// Sprite: a textured quad, one frame of a sprite sheet placed by a transform,
// with size, pivot, scale, corner colours and opacities, flips and a UV offset
// and scale. It rewrites its four vertices only when something changed or its
// range went stale (the shared buffers are reset every frame), and adds one
// two-triangle strip. A new sprite has shader state 0 and so draws nothing.
#pragma once

#include <cstdint>

#include "foundation/transform.h"
#include "foundation/vector.h"
#include "graphics/animation_data.h"
#include "graphics/render_node.h"
#include "graphics/vertex_buffer.h"
#include "graphics/vertex_layouts.h"

class ITexture;

class Sprite : public RenderNode {
public:
    typedef ColorVertex Vertex;
    typedef ColorVertexN VertexN;

    Sprite();
    Sprite(const Sprite& other);
    Sprite& operator=(const Sprite& other);
    ~Sprite() override {}

    void SetVertexBuffer(VertexBuffer* vb);
    void SetAnimation(const AnimationData& anim);
    void SetTexture(int slot, ITexture* texture);
    void SetShader(int state) { shader = state; dirty = true; }
    void SetFrame(int f) { frame = f; dirty = true; }
    void SetColor(unsigned rgb);
    void SetColor(int corner, unsigned rgb) { colors[corner] = rgb; dirty = true; }
    void SetOpacity(float o);
    void SetOpacity(int corner, float o) { opacities[corner] = o; dirty = true; }
    void SetFlipX(bool on) { flipX = on ? 1.0f : 0.0f; dirty = true; }
    void SetFlipY(bool on) { flipY = on ? 1.0f : 0.0f; dirty = true; }
    void SetUVOffset(const Vector2& o) { uvOffset = o; dirty = true; }
    void SetUVScale(const Vector2& s) { uvScale = s; dirty = true; }
    void SetOrigin(const Vector2& o) { origin = o; dirty = true; }
    void SetScale(const Vector2& s) { scale = s; dirty = true; }
    void SetSize(const Vector2& s) { size = s; dirty = true; }
    void SetPos(const Vector3& p) { transform.SetPos(p); dirty = true; }
    void SetTransform(const Nox::Transform& t) { transform = t; dirty = true; }

    VertexBuffer* GetVertexBuffer() const { return vertexBuffer; }
    const AnimationData& GetAnimation() const { return anim; }
    const Vector2& GetOrigin() const { return origin; }
    const Vector2& GetScale() const { return scale; }
    const Vector2& GetSize() const { return size; }
    Vector3 GetPos() const { return transform.GetPos(); }
    const Nox::Transform& GetTransform() const { return transform; }
    int GetShader() const { return shader; }
    float GetOpacity() const { return opacities[0]; }
    float GetOpacity(int corner) const { return opacities[corner]; }
    int GetFrame() const { return frame; }
    unsigned GetColor() const { return colors[0]; }
    bool IsDirty() const { return dirty; }
    const VertexBufferMap& GetRange() const { return range; }

    void Render(Renderer& r) override;

private:
    void CopyFrom(const Sprite& other);
    void WriteVertices();

    VertexBuffer* vertexBuffer;
    VertexBufferMap range;
    AnimationData anim;
    ITexture* textures[4];
    Nox::Transform transform;
    unsigned colors[4];
    float opacities[4];
    int shader;
    Vector2 origin;
    Vector2 scale;
    Vector2 size;
    float flipX, flipY;
    Vector2 uvOffset;
    Vector2 uvScale;
    int frame;
    bool dirty;
};
