// EngineVertexBuffer: the vertex buffer on the host's GL buffer and
// vertex-data objects.
#pragma once

#include "graphics/vertex_buffer.h"

namespace host {
class GlVertexBuffer;
class GlVertexData;
}  // namespace host

class EngineVertexBuffer : public VertexBuffer {
public:
    EngineVertexBuffer();
    ~EngineVertexBuffer() override;

    void Create(unsigned vertexCount, const VertexTraits& traits, BUFFERUSAGE usage, BUFFERPOOL pool) override;
    void Invalidate() override;
    void Restore() override;
    void Bind() override;
    void Synchronize() override;
    void Unlock() override;
    bool HasGpuBuffer() const override { return hostBuffer != nullptr; }

    host::GlVertexBuffer* GetHostBuffer() const { return hostBuffer; }
    host::GlVertexData* GetHostVertexData() const { return hostData; }
    unsigned GetGlUsage() const { return glUsage; }

    // Byte offsets inside a vertex; -1 where the layout has no such element.
    int positionOffset;
    int normalOffset;
    int byte4Offset;
    int colorOffset;
    int uvOffsets[8];

private:
    void ComputeOffsets();
    bool CreateHostObjects();
    void ReleaseHostObjects();

    host::GlVertexBuffer* hostBuffer;
    host::GlVertexData* hostData;
    unsigned char* lockedPointer;
    unsigned glUsage;
    unsigned vertexArray;  // never created; kept for the bind path
};
