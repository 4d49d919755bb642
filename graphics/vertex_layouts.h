// The two vertex layouts drawables write into shared buffers: 24 bytes
// (position, colour bytes R, G, B, A, texture coordinate) for sprite buffers
// and 36 bytes with a normal for mesh buffers.
#pragma once

#include <cstdint>

#include "foundation/vector.h"

struct ColorVertex {
    float x, y, z;
    uint32_t color;  // bytes R, G, B, A
    float u, v;
};

struct ColorVertexN {
    float x, y, z;
    float nx, ny, nz;
    uint32_t color;
    float u, v;
};

static_assert(sizeof(ColorVertex) == 24, "sprite vertex layout");
static_assert(sizeof(ColorVertexN) == 36, "mesh vertex layout");

// Position, colour and texture coordinate of either layout.
template <typename V>
inline void SetColorVertex(V& out, const Vector3& p, uint32_t color, float u, float v) {
    out.x = p.x;
    out.y = p.y;
    out.z = p.z;
    out.color = color;
    out.u = u;
    out.v = v;
}
