/*
 * Builds two kinds of mesh on the CPU and writes them into a mapped vertex range on each draw. A
 * ribbon gathers untransformed points through AddNode; its Render applies transform, frame offset
 * and opacity, then BuildIndices joins neighbouring sections into triangles. A ring keeps only
 * settings; its Render turns them into spokes through BuildSpokes and fills a grid between the two
 * radii. Both need a vertex buffer first, and SetSegments must come before row colours and
 * opacities, because it resets them.
 */
#include "effects/ribbon.h"

#include <cmath>

#include "foundation/collision.h"
#include "foundation/color.h"
#include "graphics/renderer.h"

namespace {

// 0xAARRGGBB to the vertex bytes R, G, B, A with the given alpha byte.
uint32_t ToVertexColor(unsigned argb, unsigned alpha) {
    return ((argb >> 16) & 0xFF) | (argb & 0xFF00) | ((argb & 0xFF) << 16) | ((alpha & 0xFF) << 24);
}

int OpacityInt(float o) {
    // Kept to a byte so an opacity past 1 cannot spill into other channels.
    if (!(o > 0.0f)) return 0;
    int v = int(o * 255.0f);
    return v > 255 ? 255 : v;
}

// A range of at least n vertices, mapped again after the buffer reset.
bool EnsureRange(VertexBuffer* vb, VertexBufferMap& map, int n) {
    if (!vb || n <= 0) return false;
    // A range larger than needed is kept, so a mesh that shrinks does not use up more of the
    // buffer.
    if (!map.IsValid() || map.count < n) map = vb->CreateMap(n);
    return map.IsValid();
}

}  // namespace

// Ribbon

Ribbon::Ribbon() : vertexBuffer(nullptr), shader(10), frame(0), color(0xFFFFFFFF), opacity(1.0f) {}

void Ribbon::SetVertexBuffer(VertexBuffer* vb) {
    vertexBuffer = vb;
    map.Release();
}

void Ribbon::ClearNodes() {
    nodeCounts.RemoveAll();
    points.RemoveAll();
    indices.RemoveAll();
}

void Ribbon::Reserve(int nodes, int points) {
    if (nodes < 1 || points < 1) return;
    nodeCounts.EnsureCapacity(nodes);
    // The parameter hides the member, hence this->. Ten sections of 2 points need 20 points and 9
    // * 2 * 1 * 3 = 54 indices.
    this->points.EnsureCapacity(nodes * points);
    // Between two sections of p points: 2 (p - 1) triangles.
    indices.EnsureCapacity((nodes - 1) * 2 * (points - 1) * 3);
}

void Ribbon::AddNode(const Vector3& a, const Vector3& b, const Vector2& uvA, const Vector2& uvB,
                     unsigned int colorA, unsigned int colorB, int count) {
    if (count < 1) return;
    nodeCounts.Push(count);
    for (int i = 0; i < count; ++i) {
        // A single point has no span to divide, so t stays 0; three points give 0, 0.5 and 1.
        float t = count < 2 ? 0.0f : float(i) / float(count - 1);
        Vector3 p = Lerp(a, b, t);
        Vector2 uv = Lerp(uvA, uvB, t);
        Sprite::Vertex v;
        SetColorVertex(v, p, ModulateColor(colorA, colorB, t), uv.x, uv.y);
        points.Push(v);
    }
}

void Ribbon::AddNode(const Vector3& a, const Vector3& b, unsigned int colorA, unsigned int colorB, int count) {
    AddNode(a, b, Vector2(), Vector2(), colorA, colorB, count);
}

void Ribbon::AddNode(const Vector3& a, const Vector3& b, const Vector2& uvA, const Vector2& uvB, int count) {
    AddNode(a, b, uvA, uvB, 0xFFFFFFFF, 0xFFFFFFFF, count);
}

// Two neighbouring sections of m and n points give m - 1 triangles that meet at the next section's
// first point, then n - 1 that meet at this section's last point. Sizes may differ: 3 then 2
// points give (0,3,1), (1,3,2), (2,3,4). Indices count from the ribbon's own first point; Render
// passes map.start alongside them.
void Ribbon::BuildIndices() {
    indices.RemoveAll();
    int first = 0;
    for (int k = 0; k + 1 < nodeCounts.Count(); ++k) {
        const int m = nodeCounts[k], n = nodeCounts[k + 1];
        const int b0 = first + m;
        for (int j = 0; j + 1 < m; ++j) {
            indices.Push(first + j);
            indices.Push(b0);
            indices.Push(first + j + 1);
        }
        for (int j = 0; j + 1 < n; ++j) {
            indices.Push(first + m - 1);
            indices.Push(b0 + j);
            indices.Push(b0 + j + 1);
        }
        first = b0;
    }
}

void Ribbon::Render(Renderer& r) {
    if (nodeCounts.Count() < 2) return;
    if (!EnsureRange(vertexBuffer, map, points.Count())) return;

    float uBase = anim.u, vBase = anim.v;
    // The frame runs along the columns first, then the rows, and wraps at both: with 4 by 2
    // frames, frame 6 is column 2, row 1, and frame 9 is column 1, row 0.
    if (anim.framesX >= 2) uBase += float(frame % anim.framesX) * anim.du;
    if (anim.framesY >= 2 && anim.framesX >= 1) vBase += float((frame / anim.framesX) % anim.framesY) * anim.dv;

    const int alpha = OpacityInt(opacity);
    VertexIterator<Sprite::Vertex> out = map.Iterate<Sprite::Vertex>(0, points.Count());
    if (!out.IsValid()) return;
    for (int i = 0; i < points.Count(); ++i) {
        const Sprite::Vertex& p = points[i];
        Vector3 pos(p.x, p.y, p.z);
        transform.TransformPos(pos);
        unsigned a = unsigned(alpha * int(p.color >> 24)) >> 8;
        SetColorVertex(out[i], pos, ToVertexColor(p.color, a), uBase + p.u * anim.du, vBase + p.v * anim.dv);
    }

    BuildIndices();
    // Sections of one point each make no triangle, so there may be nothing to draw.
    if (indices.Count() < 3) return;
    r.SetVertexBuffer(vertexBuffer);
    r.SetShader(shader);
    r.SetTexture(0, anim.texture);
    r.AddList(map.start, indices.data, indices.Count() / 3);
}

// RingView

RingView::RingView()
    : vertexBuffer(nullptr),
      shader(10),
      segments(0),
      rings(0),
      uvScale(1.0f, 1.0f),
      innerRadius(0.0f),
      outerRadius(0.0f),
      startAngle(0.0f),
      endAngle(0.0f) {}

void RingView::SetVertexBuffer(VertexBuffer* vb) {
    vertexBuffer = vb;
    map.Release();
}

void RingView::SetRadii(float in, float out) {
    innerRadius = in;
    outerRadius = out;
}

void RingView::SetAngle(float start, float end) {
    startAngle = start;
    endAngle = end;
}

void RingView::SetSegments(int s, int r) {
    if (s != segments || r != rings) map.Release();
    segments = s;
    rings = r;
    rowOpacity.RemoveAll();
    rowColor.RemoveAll();
    // There are rings + 1 rows, one more than the bands between them, and both lists keep the same
    // length.
    for (int i = 0; i <= rings; ++i) {
        rowOpacity.Push(1.0f);
        rowColor.Push(0xFFFFFFFF);
    }
}

// Eases from 0 at row 0 to 1 at the last row for a positive power: with 5 rows and power 2, row 1
// gives 1 - 0.75^2 = 0.4375. A single row gets 0.
float RingView::RowWeight(int row, float power) const {
    int n = rowColor.Count();
    float x = n > 1 ? float(row) / float(n - 1) : 0.0f;
    return 1.0f - std::pow(1.0f - x, power);
}

void RingView::SetColor(unsigned int c) {
    for (int i = 0; i < rowColor.Count(); ++i) rowColor[i] = c;
}

void RingView::SetColor(unsigned int a, unsigned int b, float power) {
    for (int i = 0; i < rowColor.Count(); ++i) rowColor[i] = ModulateColor(b, a, RowWeight(i, power));
}

// Row 0, on the outer edge, has weight 0 and takes b; for a positive power the last row takes a.
void RingView::SetOpacity(float a, float b, float power) {
    for (int i = 0; i < rowOpacity.Count(); ++i) {
        float c = RowWeight(i, power);
        rowOpacity[i] = c * a + (1.0f - c) * b;
    }
}

void RingView::SetOpacity(int row, float o) {
    if (row >= 0 && row < rowOpacity.Count()) rowOpacity[row] = o;
}

void RingView::SetOpacity(float o) {
    for (int i = 0; i < rowOpacity.Count(); ++i) rowOpacity[i] = o;
}

void RingView::BuildSpokes() {
    inner.RemoveAll();
    outer.RemoveAll();
    spokeParam.RemoveAll();
    if (segments < 1) return;
    // The step divides the full circle, not the sector, so a short sector uses fewer spokes.
    const float step = 2.0f * float(M_PI) / float(segments);
    // Runs to i == segments so that a full ring repeats its first direction with parameter 1,
    // which closes the texture seam.
    for (int i = 0; i <= segments; ++i) {
        float phi = startAngle + float(i) * step;
        Vector3 dir(std::cos(phi), -std::sin(phi), 0.0f);
        inner.Push(dir * innerRadius);
        outer.Push(dir * outerRadius);
        spokeParam.Push(float(i) / float(segments));
        if (i == segments) break;
        float next = startAngle + float(i + 1) * step;
        if (next < endAngle) continue;

        // The last spoke is cut where the end angle's ray crosses the chords.
        Vector3 nd(std::cos(next), -std::sin(next), 0.0f);
        // Twice the outer radius reaches past the outer chord. hitIn and hitOut go in holding this
        // end point and give the cut points after a hit.
        Vector2 rayEnd(2.0f * outerRadius * std::cos(endAngle), -2.0f * outerRadius * std::sin(endAngle));
        Vector2 origin;
        float t = 1.0f, u = 0.0f;
        Vector2 hitIn = rayEnd, hitOut = rayEnd;
        Vector3 in0 = dir * innerRadius, in1 = nd * innerRadius;
        Vector3 out0 = dir * outerRadius, out1 = nd * outerRadius;
        Vector3 cutIn = in1, cutOut = out1;
        if (LineIntersection(Vector2(in0.x, in0.y), Vector2(in1.x, in1.y), origin, hitIn, t, u))
            cutIn = Vector3(hitIn.x, hitIn.y, 0.0f);
        else
            t = 1.0f;
        float t2 = 0.0f;
        if (LineIntersection(Vector2(out0.x, out0.y), Vector2(out1.x, out1.y), origin, hitOut, t2, u))
            cutOut = Vector3(hitOut.x, hitOut.y, 0.0f);
        inner.Push(cutIn);
        outer.Push(cutOut);
        // The inner chord's fraction serves both edges, as the two chords are parallel. With 8
        // segments from 0 to 67.5 degrees the cut falls halfway through segment 1: (1 + 0.5) / 8 =
        // 0.1875.
        spokeParam.Push((float(i) + t) / float(segments));
        break;
    }
}

void RingView::Render(Renderer& r) {
    if (segments < 1 || rings < 1) return;
    // Sized for the most spokes BuildSpokes can make, so a moving end angle needs no new range.
    if (!EnsureRange(vertexBuffer, map, (segments + 1) * (rings + 1))) return;
    BuildSpokes();
    const int spokes = inner.Count();
    VertexIterator<Sprite::Vertex> out = map.Iterate<Sprite::Vertex>(0, spokes * (rings + 1));
    if (!out.IsValid()) return;
    int k = 0;
    for (int s = 0; s < spokes; ++s) {
        for (int j = 0; j <= rings; ++j, ++k) {
            // w is 0 on the outer edge and 1 on the inner one. The row's opacity alone sets the
            // alpha; the alpha byte of its colour is dropped.
            float w = float(j) / float(rings);
            Vector3 p = inner[s] * w + outer[s] * (1.0f - w);
            transform.TransformPos(p);
            float u = anim.u + anim.du * (spokeParam[s] * uvScale.x + uvOffset.x);
            float v = anim.v + anim.dv * ((1.0f - w) * uvScale.y + uvOffset.y);
            SetColorVertex(out[k], p, ToVertexColor(rowColor[j], unsigned(OpacityInt(rowOpacity[j]))), u, v);
        }
    }
    r.SetVertexBuffer(vertexBuffer);
    r.SetShader(shader);
    r.SetTexture(0, anim.texture);
    r.AddGrid(map.start, rings + 1, spokes);
}
