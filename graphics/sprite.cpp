/*
 * Turns a sprite's state into four vertices in a shared buffer and submits them as one strip. The
 * setters store values, and those that affect the vertices raise the dirty flag; Render then takes
 * a four-vertex range if it holds none, calls WriteVertices when dirty, and binds textures, buffer
 * and shader before adding the strip. The buffer pointer is not owned here.
 */
#include "graphics/sprite.h"

#include "graphics/color_bytes.h"
#include "graphics/renderer.h"

Sprite::Sprite()
    : vertexBuffer(nullptr), shader(0), origin(0, 0), scale(1, 1), size(1024, 1024), flipX(0), flipY(0),
      uvOffset(0, 0), uvScale(1, 1), frame(0), dirty(true) {
    for (int i = 0; i < 4; ++i) {
        textures[i] = nullptr;
        colors[i] = 0;
        opacities[i] = 1.0f;
    }
}

Sprite::Sprite(const Sprite& other) : RenderNode(other) { CopyFrom(other); }

Sprite& Sprite::operator=(const Sprite& other) {
    if (this != &other) {
        // The held range belongs to the old buffer, so it goes before CopyFrom replaces the
        // pointer.
        range.Release();
        CopyFrom(other);
    }
    return *this;
}

// Everything but the range: the copy takes its own at its next render.
void Sprite::CopyFrom(const Sprite& o) {
    vertexBuffer = o.vertexBuffer;
    anim = o.anim;
    for (int i = 0; i < 4; ++i) {
        textures[i] = o.textures[i];
        colors[i] = o.colors[i];
        opacities[i] = o.opacities[i];
    }
    transform = o.transform;
    shader = o.shader;
    origin = o.origin;
    scale = o.scale;
    size = o.size;
    flipX = o.flipX;
    flipY = o.flipY;
    uvOffset = o.uvOffset;
    uvScale = o.uvScale;
    frame = o.frame;
    dirty = true;
}

void Sprite::SetVertexBuffer(VertexBuffer* vb) {
    if (vb == vertexBuffer) return;
    range.Release();
    vertexBuffer = vb;
    dirty = true;
}

void Sprite::SetAnimation(const AnimationData& a) {
    anim = a;
    textures[0] = a.texture;
    size = Vector2(float(a.width), float(a.height));
    dirty = true;
}

void Sprite::SetTexture(int slot, ITexture* texture) {
    // No dirty flag here: textures are not part of the vertices, and Render binds them on each
    // call.
    if (slot >= 0 && slot < 4) textures[slot] = texture;
}

void Sprite::SetColor(unsigned rgb) {
    for (unsigned& c : colors) c = rgb;
    dirty = true;
}

void Sprite::SetOpacity(float o) {
    for (float& a : opacities) a = o;
    dirty = true;
}

// Needs a valid range and a non-null buffer, both of which Render has checked. Frames run left to
// right, then down: with 4 x 2 frames, frame 6 is column 2, row 1.
void Sprite::WriteVertices() {
    float u = anim.u, v = anim.v;
    if (anim.framesX > 1) u += float(frame % anim.framesX) * anim.du;
    if (anim.framesY >= 2 && anim.framesX > 0) v += float((frame / anim.framesX) % anim.framesY) * anim.dv;
    // A flip starts at the far edge of the frame and steps backwards: flipX 1 gives a start of u +
    // du and a step of -du.
    const float uStart = uvOffset.x + u + anim.du * flipX;
    const float eu = anim.du * (1 - 2 * flipX);
    const float vStart = uvOffset.y + v + anim.dv * flipY;
    const float ev = anim.dv * (1 - 2 * flipY);
    const bool withNormal = vertexBuffer->GetStride() >= 25;
    VertexIterator<Vertex> plain;
    VertexIterator<VertexN> lit;
    if (withNormal) lit = range.Iterate<VertexN>();
    else plain = range.Iterate<Vertex>();

    for (int k = 0; k < 4; ++k) {
        const int i = k % 2, j = k / 2;
        // The origin is a fraction of the size: at origin 0.5, size 100 and scale 1, x runs from
        // -50 to 50.
        Vector3 p(scale.x * size.x * (float(i) - origin.x), scale.y * size.y * (float(j) - origin.y), 0);
        transform.TransformPos(p);
        const uint32_t color = VertexColor(colors[k] & 0xFFFFFF, opacities[k]);
        const float tu = uStart + float(i) * eu * uvScale.x;
        const float tv = vStart + float(j) * ev * uvScale.y;
        if (withNormal) {
            VertexN& out = lit[k];
            SetColorVertex(out, p, color, tu, tv);
            out.nx = -transform.m[8];
            out.ny = -transform.m[9];
            out.nz = -transform.m[10];
        } else {
            SetColorVertex(plain[k], p, color, tu, tv);
        }
    }
}

void Sprite::Render(Renderer& r) {
    if (!vertexBuffer) return;
    if (!range.IsValid()) {
        range = vertexBuffer->CreateMap(4);
        // A new range holds none of this sprite's vertices, so they must be written even if no
        // setter ran.
        dirty = true;
    }
    // No room this frame: draw nothing and try again next time.
    if (!range.IsValid()) return;
    if (dirty) {
        WriteVertices();
        dirty = false;
    }
    for (int slot = 0; slot < 4; ++slot)
        if (textures[slot]) r.SetTexture(slot, textures[slot]);
    r.SetVertexBuffer(vertexBuffer);
    r.SetShader(shader);
    r.AddStrip(range.start, 2);
}
