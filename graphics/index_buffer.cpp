/*
 * Pairs a malloc'd CPU copy of the indices with a GL buffer that can be lost and rebuilt. A writer
 * gets the copy from Lock and widens the public dirty range, and Synchronize uploads that range.
 * Invalidate drops the GL side and the lock but leaves the copy, from which Restore refills a new
 * buffer.
 */
#include "graphics/index_buffer.h"

#include <GLES2/gl2.h>

#include <cstdlib>

#include "platform/host/gl_buffers.h"
#include "platform/host/gl_cache.h"

IndexBuffer::IndexBuffer()
    : dirtyStart(0), dirtyEnd(0), hostBuffer(nullptr), usage(BU_DYNAMIC), glUsage(GL_STATIC_DRAW), is32Bit(false),
      indexCount(0), indexSize(2), shadow(nullptr), lockedPointer(nullptr), locked(0) {}

IndexBuffer::~IndexBuffer() {
    host::SafeRelease(hostBuffer);
    std::free(shadow);
}

bool IndexBuffer::CreateHostObject() {
    hostBuffer = host::GlIndexBuffer::Create(is32Bit ? host::GlIndexBuffer::kIndex32 : host::GlIndexBuffer::kIndex16,
                                             indexCount, glUsage);
    return hostBuffer != nullptr;
}

void IndexBuffer::Create(unsigned count, unsigned size, BUFFERUSAGE newUsage, BUFFERPOOL) {
    Invalidate();
    Unlock();
    std::free(shadow);
    shadow = nullptr;
    indexCount = static_cast<int>(count);
    indexSize = size < 3 ? 2 : 4;
    is32Bit = size > 2;
    usage = newUsage;
    glUsage = GL_STATIC_DRAW;
    // An empty range has its start at the end and its end at 0, so widening by minimum and maximum
    // works: 6 two-byte indices give 12 and 0.
    dirtyStart = indexCount * indexSize;
    dirtyEnd = 0;
    if (CreateHostObject()) shadow = static_cast<unsigned char*>(std::malloc(size_t(indexCount) * indexSize));
}

void IndexBuffer::Invalidate() {
    host::SafeRelease(hostBuffer);
    lockedPointer = nullptr;
    locked = 0;
}

void IndexBuffer::Restore() {
    host::SafeRelease(hostBuffer);
    if (!CreateHostObject()) return;
    if (shadow != nullptr) hostBuffer->Update(shadow, 0, indexCount);
}

void IndexBuffer::Bind() {
    if (hostBuffer != nullptr) host::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, hostBuffer->Name());
}

void IndexBuffer::Synchronize() {
    int total = indexCount * indexSize;
    int begin = dirtyStart < 0 ? 0 : dirtyStart;
    int end = dirtyEnd > total ? total : dirtyEnd;
    if (shadow != nullptr && hostBuffer != nullptr && begin < end) {
        // The source offset is in bytes, the other arguments in indices: bytes 4 to 12 of 16-bit
        // data become first 2, count 4.
        hostBuffer->Update(shadow + begin, begin / indexSize, (end - begin) / indexSize);
    }
    dirtyStart = total;
    dirtyEnd = 0;
}

void* IndexBuffer::Lock(unsigned) {
    if (locked) return nullptr;
    lockedPointer = shadow;
    if (shadow != nullptr) locked = 1;
    return shadow;
}

void IndexBuffer::Unlock() {
    if (!locked) return;
    locked = 0;
    lockedPointer = nullptr;
}
