// IndexBuffer: a CPU shadow of 16- or 32-bit indices over the host's index
// buffer object, uploaded by dirty byte range.
#pragma once

#include "graphics/graphics_types.h"

namespace host {
class GlIndexBuffer;
}

class IndexBuffer {
public:
    IndexBuffer();
    virtual ~IndexBuffer();
    IndexBuffer(const IndexBuffer&) = delete;
    IndexBuffer& operator=(const IndexBuffer&) = delete;

    // A size below 3 stores 2-byte indices, anything else 4-byte ones.
    virtual void Create(unsigned count, unsigned size, BUFFERUSAGE usage, BUFFERPOOL pool);
    virtual void Invalidate();
    virtual void Restore();
    virtual void Bind();
    virtual void Synchronize();
    // Null when locked already or without a shadow.
    virtual void* Lock(unsigned flags);
    virtual void Unlock();

    bool HasGpuBuffer() const { return hostBuffer != nullptr; }
    host::GlIndexBuffer* GetHostBuffer() const { return hostBuffer; }
    int GetIndexCount() const { return indexCount; }
    int GetIndexSize() const { return indexSize; }
    bool Is32Bit() const { return is32Bit; }
    bool IsLocked() const { return locked != 0; }
    unsigned char* GetShadow() const { return shadow; }
    BUFFERUSAGE GetUsage() const { return usage; }

    // Byte range of the shadow still to upload. A writer that filled indices
    // while locked widens it before unlocking.
    int dirtyStart;
    int dirtyEnd;

private:
    bool CreateHostObject();

    host::GlIndexBuffer* hostBuffer;
    BUFFERUSAGE usage;
    unsigned glUsage;
    bool is32Bit;
    int indexCount;
    int indexSize;
    unsigned char* shadow;
    unsigned char* lockedPointer;
    unsigned char locked;
};
