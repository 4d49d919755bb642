// Where a drawable lands on screen, for layout tests: the drawable renders
// into a renderer of its own and the triangles it adds (with a shader state
// that draws and not wholly transparent) are carried through their world,
// view and projection transforms to frame pixels. The rectangle is what the
// element really puts on screen, so the checks hold whatever the art's size,
// padding or pivot. Header-only: needs the graphics device for index storage.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/transform.h"
#include "graphics/index_buffer.h"
#include "graphics/render_node.h"
#include "graphics/renderer.h"
#include "graphics/vertex_buffer.h"

namespace layout {

// Frame pixels, x right and y down from the top-left corner.
struct Rect {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;

    Rect() {}
    Rect(float left, float top, float right, float bottom) : x0(left), y0(top), x1(right), y1(bottom) {}

    bool Empty() const { return x1 < x0 || y1 < y0; }
    float Width() const { return Empty() ? 0.0f : x1 - x0; }
    float Height() const { return Empty() ? 0.0f : y1 - y0; }
    float CentreX() const { return 0.5f * (x0 + x1); }
    float CentreY() const { return 0.5f * (y0 + y1); }
    void Add(float x, float y) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    void Add(const Rect& r) {
        if (r.Empty()) return;
        Add(r.x0, r.y0);
        Add(r.x1, r.y1);
    }
    // True when the two share more than `slack` pixels both ways.
    bool Overlaps(const Rect& o, float slack = 0.0f) const {
        if (Empty() || o.Empty()) return false;
        return std::min(x1, o.x1) - std::max(x0, o.x0) > slack && std::min(y1, o.y1) - std::max(y0, o.y0) > slack;
    }
    bool Inside(const Rect& o, float slack = 0.0f) const {
        return !Empty() && x0 >= o.x0 - slack && y0 >= o.y0 - slack && x1 <= o.x1 + slack && y1 <= o.y1 + slack;
    }
};

inline std::ostream& operator<<(std::ostream& os, const Rect& r) {
    if (r.Empty()) return os << "(nothing drawn)";
    return os << "(" << int(r.x0) << "," << int(r.y0) << ")-(" << int(r.x1) << "," << int(r.y1) << ")";
}

// What a screen draws through: the view and projection the scene sets, and
// the frame the projection maps onto.
struct View {
    Nox::Transform view;
    Nox::Transform projection;
    int width = 768;
    int height = 1024;
};

namespace detail {

// Row vector times matrix, w = 1.
inline void Apply(const Nox::Transform& m, const float in[4], float out[4]) {
    for (int j = 0; j < 4; ++j) out[j] = in[0] * m[j] + in[1] * m[4 + j] + in[2] * m[8 + j] + in[3] * m[12 + j];
}

// a then b, for row vectors: p * a * b.
inline Nox::Transform Then(const Nox::Transform& a, const Nox::Transform& b) {
    Nox::Transform out;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a[i * 4 + k] * b[k * 4 + j];
            out[i * 4 + j] = sum;
        }
    return out;
}

// Byte offsets of the position and of the colour in a vertex (-1: none).
inline void Offsets(const VertexTraits& t, int& pos, int& colour) {
    pos = colour = -1;
    int at = 0;
    for (int i = 0; i < t.elementCount; ++i) {
        int code = t.elements[i];
        if (code == VT_XYZ && pos < 0) pos = at;
        if (code == VT_COLOR_U32 && colour < 0) colour = at;
        at += VertexElementSize(code);
    }
}

}  // namespace detail

// The drawn rectangles of every batch the renderer holds now, together.
inline Rect BatchRect(const Renderer& r, const View& v) {
    Rect out;
    for (int b = 0; b < r.GetBatchCount(); ++b) {
        const Renderer::RenderData& batch = r.GetBatch(b);
        if (batch.shaderState == 0 || !batch.vertexBuffer || !batch.indexBuffer) continue;
        const unsigned char* indices = batch.indexBuffer->GetShadow();
        VertexBuffer* vb = batch.vertexBuffer;
        if (!indices || !vb->GetData()) continue;
        int posAt, colourAt;
        detail::Offsets(vb->GetTraits(), posAt, colourAt);
        if (posAt < 0) continue;
        const Nox::Transform full = detail::Then(detail::Then(batch.transforms[TT_WORLD], batch.transforms[TT_VIEW]),
                                                 batch.transforms[TT_PROJECTION]);
        const int size = batch.indexBuffer->GetIndexSize();
        for (int t = 0; t + 2 < batch.indexCount; t += 3) {
            float px[3], py[3];
            bool seen = false, behind = false;
            for (int k = 0; k < 3; ++k) {
                size_t at = size_t(batch.startIndex + t + k) * size_t(size);
                uint32_t index = 0;
                if (size == 2) {
                    uint16_t i16;
                    std::memcpy(&i16, indices + at, 2);
                    index = i16;
                } else {
                    std::memcpy(&index, indices + at, 4);
                }
                if (int(index) >= vb->GetCapacity()) {
                    behind = true;
                    break;
                }
                const unsigned char* vertex = vb->GetData() + size_t(index) * size_t(vb->GetStride());
                if (colourAt < 0 || vertex[colourAt + 3] != 0) seen = true;
                float p[4] = {0, 0, 0, 1}, clip[4];
                std::memcpy(p, vertex + posAt, 12);
                detail::Apply(full, p, clip);
                if (clip[3] <= 1e-6f) {
                    behind = true;
                    break;
                }
                px[k] = (clip[0] / clip[3] * 0.5f + 0.5f) * float(v.width);
                py[k] = (0.5f - clip[1] / clip[3] * 0.5f) * float(v.height);
            }
            if (behind || !seen) continue;
            for (int k = 0; k < 3; ++k) out.Add(px[k], py[k]);
        }
    }
    return out;
}

// What node draws (all its passes) through the view, in frame pixels.
inline Rect DrawnRect(RenderNode& node, const View& v, DEPTHTEST depth = DT_OFF) {
    Renderer r(Renderer::kCaptureIndices);
    r.SetTransform(TT_VIEW, v.view);
    r.SetTransform(TT_PROJECTION, v.projection);
    r.SetDepthTest(depth);
    node.Render(r);
    Rect out = BatchRect(r, v);
    r.Clear();
    return out;
}

// A drawable that is held const by its owner: drawn from a copy, which takes
// a vertex range of its own.
template <typename T>
Rect DrawnCopy(const T& node, const View& v) {
    T copy(node);
    return DrawnRect(copy, v);
}

struct Named {
    std::string name;
    Rect rect;
};

// The frame as a rectangle.
inline Rect Screen(const View& v) { return Rect(0.0f, 0.0f, float(v.width), float(v.height)); }

// Every named element that draws lies inside the frame (within slack
// pixels); an element that draws nothing fails, since the screen means it
// to be seen. A negative slack asks for that much room from the edges: what
// the frame's edge cuts off ends exactly on it.
inline void ExpectOnScreen(const std::vector<Named>& elements, const View& v, float slack = 1.0f) {
    for (const Named& e : elements) {
        EXPECT_FALSE(e.rect.Empty()) << e.name << " draws nothing";
        EXPECT_TRUE(e.rect.Empty() || e.rect.Inside(Screen(v), slack))
            << e.name << " " << e.rect << " leaves the " << v.width << "x" << v.height << " frame";
    }
}

// No two of the elements cover each other by more than slack pixels both ways.
inline void ExpectApart(const std::vector<Named>& elements, float slack = 1.0f) {
    for (size_t i = 0; i < elements.size(); ++i)
        for (size_t j = i + 1; j < elements.size(); ++j)
            EXPECT_FALSE(elements[i].rect.Overlaps(elements[j].rect, slack))
                << elements[i].name << " " << elements[i].rect << " overlaps " << elements[j].name << " "
                << elements[j].rect;
}

}  // namespace layout
