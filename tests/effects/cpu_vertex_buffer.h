// A vertex buffer with only its CPU copy, so drawables can write and tests can
// read vertices without a GL context. Renderer adds over it count primitives.
#pragma once

#include "graphics/vertex_buffer.h"
#include "graphics/vertex_traits.h"

class CpuVertexBuffer : public VertexBuffer {
public:
    explicit CpuVertexBuffer(int vertices, int vertexStride = 24) {
        usage = BU_STREAM;
        capacity = vertices;
        stride = vertexStride;
        data.Push(0, vertices * vertexStride);
        writePointer = data.data;
        ClearDirty();
        ranges.EnsureCapacity(2048);  // as the game's stream buffers: a frame's ranges
    }
    void Create(unsigned, const VertexTraits&, BUFFERUSAGE, BUFFERPOOL) override {}
    void Invalidate() override {}
    void Restore() override {}
    void Bind() override {}
    void Synchronize() override {}
    bool HasGpuBuffer() const override { return false; }

    template <typename V>
    V& Vertex(int i) {
        return *reinterpret_cast<V*>(data.data + i * stride);
    }
};
