// GPU buffers of the host: vertex buffer objects, 16- or 32-bit index buffer
// objects, and vertex-data objects that describe attribute streams.
#pragma once

#include <vector>

#include "platform/host/gl_object.h"

namespace host {

class GlVertexBuffer : public GlObject {
public:
    // Storage for count vertices of stride bytes with the GL usage
    // (GL_STATIC_DRAW, GL_DYNAMIC_DRAW, GL_STREAM_DRAW). Null when the sizes
    // are not positive or GL makes no buffer.
    static GlVertexBuffer* Create(int stride, int count, unsigned usage);

    // Uploads count vertices from data to vertex first. False (and nothing
    // uploaded) for a run outside the buffer.
    bool Update(const void* data, int first, int count);

    unsigned Name() const { return name_; }
    int Stride() const { return stride_; }
    int Count() const { return count_; }
    unsigned Usage() const { return usage_; }

private:
    GlVertexBuffer(unsigned name, int stride, int count, unsigned usage);
    ~GlVertexBuffer() override;

    unsigned name_;
    unsigned generation_;
    int stride_;
    int count_;
    unsigned usage_;
};

class GlIndexBuffer : public GlObject {
public:
    enum IndexType { kIndex16, kIndex32 };

    static GlIndexBuffer* Create(IndexType type, int count, unsigned usage);

    // Uploads count indices from data to index first; false outside the buffer.
    bool Update(const void* data, int first, int count);

    unsigned Name() const { return name_; }
    IndexType Type() const { return type_; }
    int IndexSize() const { return type_ == kIndex32 ? 4 : 2; }
    int Count() const { return count_; }
    unsigned Usage() const { return usage_; }

private:
    GlIndexBuffer(unsigned name, IndexType type, int count, unsigned usage);
    ~GlIndexBuffer() override;

    unsigned name_;
    unsigned generation_;
    IndexType type_;
    int count_;
    unsigned usage_;
};

// Attribute streams over vertex buffers. SetupPointers enables exactly the
// listed slots and disables every other one: a slot left enabled from a
// wider layout would read past the end of a narrower buffer.
class GlVertexData : public GlObject {
public:
    static GlVertexData* Create() { return new GlVertexData(); }

    // One attribute: components of glType at byte offset inside a vertex of
    // the buffer, fed to slot. Retains the buffer. False for a null buffer, a
    // slot outside 0..15 or components outside 1..4.
    bool AddStream(GlVertexBuffer* buffer, bool normalized, int offset, int slot, unsigned glType, int components);
    // Binds each stream's buffer to GL_ARRAY_BUFFER and sets its pointer.
    void SetupPointers() const;

    int StreamCount() const { return static_cast<int>(streams_.size()); }

private:
    struct Stream {
        GlVertexBuffer* buffer;
        bool normalized;
        int offset;
        int slot;
        unsigned type;
        int components;
    };

    GlVertexData() {}
    ~GlVertexData() override;

    std::vector<Stream> streams_;
};

}  // namespace host
