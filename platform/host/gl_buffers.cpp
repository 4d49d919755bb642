/*
 * Creates, fills and deletes GL buffers, and sets up a vertex layout for drawing. Binds go through
 * the state cache, which must hear of a deletion before the name can be reused. Each buffer object
 * remembers the context generation it was made in, so its destructor touches GL only while that
 * generation is current. Vertex data holds a reference to each buffer in its streams, which keeps
 * them alive until the layout itself goes.
 */
#include "platform/host/gl_buffers.h"

#include <GLES2/gl2.h>

#include <cstddef>

#include "platform/host/gl_cache.h"
#include "platform/host/gl_state.h"

namespace host {

namespace {

constexpr int kMaxSlots = kMaxAttribSlots;

// GL unbinds a deleted name, and a later buffer may get it again.
void DeleteBuffer(unsigned name) {
    ForgetBuffer(name);
    glDeleteBuffers(1, &name);
}

// Makes a buffer of bytes on target; 0 when GL refuses (out of memory).
unsigned MakeBuffer(unsigned target, long long bytes, unsigned usage) {
    // The product arrives in 64 bits, so a stride of 65536 times a count of 65536 shows up as
    // 4294967296 and is refused instead of wrapping to 0.
    if (bytes <= 0 || bytes > 0x7FFFFFFF) return 0;
    // Drains older errors; otherwise the check after glBufferData could blame this buffer for an
    // earlier call's failure.
    while (glGetError() != GL_NO_ERROR) {
    }
    GLuint name = 0;
    glGenBuffers(1, &name);
    if (name == 0) return 0;
    BindBuffer(target, name);
    glBufferData(target, static_cast<GLsizeiptr>(bytes), nullptr, usage);
    if (glGetError() != GL_NO_ERROR) {
        DeleteBuffer(name);
        return 0;
    }
    return name;
}

}  // namespace

GlVertexBuffer* GlVertexBuffer::Create(int stride, int count, unsigned usage) {
    if (stride <= 0 || count <= 0) return nullptr;
    unsigned name = MakeBuffer(GL_ARRAY_BUFFER, static_cast<long long>(stride) * count, usage);
    if (name == 0) return nullptr;
    return new GlVertexBuffer(name, stride, count, usage);
}

GlVertexBuffer::GlVertexBuffer(unsigned name, int stride, int count, unsigned usage)
    : name_(name), generation_(GlContextGeneration()), stride_(stride), count_(count), usage_(usage) {}

GlVertexBuffer::~GlVertexBuffer() {
    // After a context rebuild the old name means nothing and may already belong to a new buffer,
    // which the delete would destroy.
    if (generation_ == GlContextGeneration()) DeleteBuffer(name_);
}

bool GlVertexBuffer::Update(const void* data, int first, int count) {
    // Written as a subtraction because first + count could overflow. In a buffer of 10, a count of
    // 4 allows first up to 6; a count of 12 gives -2, which rejects every first.
    if (data == nullptr || first < 0 || count <= 0 || first > count_ - count) return false;
    BindBuffer(GL_ARRAY_BUFFER, name_);
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(first) * stride_, static_cast<GLsizeiptr>(count) * stride_,
                    data);
    return true;
}

GlIndexBuffer* GlIndexBuffer::Create(IndexType type, int count, unsigned usage) {
    if (count <= 0) return nullptr;
    int size = type == kIndex32 ? 4 : 2;
    unsigned name = MakeBuffer(GL_ELEMENT_ARRAY_BUFFER, static_cast<long long>(size) * count, usage);
    if (name == 0) return nullptr;
    return new GlIndexBuffer(name, type, count, usage);
}

GlIndexBuffer::GlIndexBuffer(unsigned name, IndexType type, int count, unsigned usage)
    : name_(name), generation_(GlContextGeneration()), type_(type), count_(count), usage_(usage) {}

GlIndexBuffer::~GlIndexBuffer() {
    if (generation_ == GlContextGeneration()) DeleteBuffer(name_);
}

bool GlIndexBuffer::Update(const void* data, int first, int count) {
    if (data == nullptr || first < 0 || count <= 0 || first > count_ - count) return false;
    int size = IndexSize();
    BindBuffer(GL_ELEMENT_ARRAY_BUFFER, name_);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(first) * size, static_cast<GLsizeiptr>(count) * size,
                    data);
    return true;
}

GlVertexData::~GlVertexData() {
    for (Stream& s : streams_) s.buffer->Release();
}

bool GlVertexData::AddStream(GlVertexBuffer* buffer, bool normalized, int offset, int slot, unsigned glType,
                             int components) {
    if (buffer == nullptr || slot < 0 || slot >= kMaxSlots || components < 1 || components > 4 || offset < 0) {
        return false;
    }
    buffer->Retain();
    streams_.push_back(Stream{buffer, normalized, offset, slot, glType, components});
    return true;
}

void GlVertexData::SetupPointers() const {
    // Queried once per context, not per draw.
    static GLint maxAttribs = 0;
    static unsigned queried = 0;
    if (queried != GlContextGeneration()) {
        maxAttribs = 8;
        glGetIntegerv(GL_MAX_VERTEX_ATTRIBS, &maxAttribs);
        if (maxAttribs > kMaxSlots) maxAttribs = kMaxSlots;
        queried = GlContextGeneration();
    }
    unsigned used = 0;
    for (const Stream& s : streams_) {
        // Slots 0 and 2 give the mask 5. Streams on slots beyond the limit are left out here and
        // again in the loop below.
        if (s.slot < maxAttribs) used |= 1u << s.slot;
    }
    SetVertexAttribArrays(used, maxAttribs);
    for (const Stream& s : streams_) {
        if (s.slot >= maxAttribs) continue;
        // glVertexAttribPointer records the buffer bound at that moment, so the bind has to come
        // first.
        BindBuffer(GL_ARRAY_BUFFER, s.buffer->Name());
        SetVertexAttribPointer(s.slot, s.components, s.type, s.normalized, s.buffer->Stride(), s.offset);
    }
}

}  // namespace host
