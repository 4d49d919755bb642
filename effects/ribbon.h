// Strips: textured meshes built from lines of points rather than quads.
//
// Ribbon joins cross-sections of points into triangles (hit flash lines,
// column alarms and sweeps, a brick's trail). RingView draws a ring or ring
// sector as a grid. Both rewrite their vertices into a range of a shared
// vertex buffer every frame and map a new range only after the buffer reset.
#pragma once

#include "foundation/array.h"
#include "foundation/transform.h"
#include "foundation/vector.h"
#include "graphics/animation_data.h"
#include "graphics/render_node.h"
#include "graphics/sprite.h"
#include "graphics/vertex_buffer.h"

class Ribbon : public RenderNode {
public:
    Ribbon();
    ~Ribbon() override {}

    // Also drops the current range.
    void SetVertexBuffer(VertexBuffer* vb);
    void SetAnimation(const AnimationData& a) { anim = a; }
    void SetTransform(const Nox::Transform& t) { transform = t; }
    void SetShader(int s) { shader = s; }
    // Kept only: drawing takes each point's own colour.
    void SetColor(unsigned int c) { color = c; }
    void SetFrame(int f) { frame = f; }
    void SetOpacity(float o) { opacity = o; }

    // Empties the cross-sections; their storage stays.
    void ClearNodes();
    // Room for `nodes` cross-sections of `points` points each and their
    // triangles, so an owner that builds its ribbon every frame allocates
    // nothing.
    void Reserve(int nodes, int points);
    // A cross-section of `count` points evenly from a to b, UV and colour
    // (0xAARRGGBB) blended along it; one point sits at a.
    void AddNode(const Vector3& a, const Vector3& b, const Vector2& uvA, const Vector2& uvB, unsigned int colorA,
                 unsigned int colorB, int count);
    void AddNode(const Vector3& a, const Vector3& b, unsigned int colorA, unsigned int colorB, int count);
    void AddNode(const Vector3& a, const Vector3& b, const Vector2& uvA, const Vector2& uvB, int count);

    void Render(Renderer& r) override;

    int GetNodeCount() const { return nodeCounts.Count(); }
    int GetPointCount() const { return points.Count(); }
    const Nox::Array<int>& GetIndices() const { return indices; }
    const VertexBufferMap& GetRange() const { return map; }
    const Nox::Transform& GetTransform() const { return transform; }
    float GetOpacity() const { return opacity; }
    unsigned int GetColor() const { return color; }

private:
    void BuildIndices();

    VertexBuffer* vertexBuffer;
    VertexBufferMap map;
    Nox::Array<int> nodeCounts;
    Nox::Array<Sprite::Vertex> points;  // colour held as 0xAARRGGBB
    Nox::Array<int> indices;
    AnimationData anim;
    Nox::Transform transform;
    int shader;
    int frame;
    unsigned int color;
    float opacity;
};

class RingView : public RenderNode {
public:
    RingView();
    ~RingView() override {}

    void SetVertexBuffer(VertexBuffer* vb);
    void SetAnimation(const AnimationData& a) { anim = a; }
    void SetTransform(const Nox::Transform& t) { transform = t; }
    void SetPos(const Vector3& p) { transform.SetPos(p); }
    void SetShader(int s) { shader = s; }
    void SetUVOffset(const Vector2& o) { uvOffset = o; }
    void SetUVScale(const Vector2& s) { uvScale = s; }
    void SetRadii(float inner, float outer);
    // Radians; the ring runs from start towards end.
    void SetAngle(float start, float end);
    // Drops the range when either number changes; rows go back to opaque white.
    void SetSegments(int segments, int rings);

    void SetColor(unsigned int c);
    // Row colours from a (outer row 0) towards b along 1 - (1 - i/(n-1))^power.
    void SetColor(unsigned int a, unsigned int b, float power);
    void SetOpacity(float a, float b, float power);
    void SetOpacity(int row, float o);
    void SetOpacity(float o);

    void Render(Renderer& r) override;

    int GetSpokeCount() const { return inner.Count(); }
    const Nox::Array<float>& GetSpokeParams() const { return spokeParam; }
    const Nox::Array<Vector3>& GetInner() const { return inner; }
    const Nox::Array<Vector3>& GetOuter() const { return outer; }
    const Nox::Array<float>& GetRowOpacity() const { return rowOpacity; }
    const Nox::Array<unsigned int>& GetRowColor() const { return rowColor; }
    const VertexBufferMap& GetRange() const { return map; }

    // Rebuilds the spoke lists from the radii and angles (Render does it).
    void BuildSpokes();

private:
    float RowWeight(int row, float power) const;

    Nox::Array<Vector3> inner, outer;
    Nox::Array<float> spokeParam;
    Nox::Array<float> rowOpacity;
    Nox::Array<unsigned int> rowColor;
    VertexBuffer* vertexBuffer;
    VertexBufferMap map;
    AnimationData anim;
    Nox::Transform transform;
    int shader;
    int segments;
    int rings;
    Vector2 uvOffset;
    Vector2 uvScale;
    float innerRadius, outerRadius;
    float startAngle, endAngle;
};
