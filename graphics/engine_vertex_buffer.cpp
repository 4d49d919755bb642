/*
 * Keeps a vertex buffer as bytes in main memory with a GL copy beside it. Create lays out the
 * vertex from its traits, allocates the bytes and makes the host objects; Synchronize uploads the
 * dirty bytes and Bind sets up the attributes for drawing. The host objects can be dropped by
 * Invalidate and rebuilt by Restore from the bytes, which stay in place throughout.
 */
#include "graphics/engine_vertex_buffer.h"

#include <GLES2/gl2.h>

#include <cstring>

#include "platform/host/gl_buffers.h"
#include "platform/host/gl_cache.h"
#include "platform/host/gl_program.h"

namespace {
// Upper limit of the ranges reserved for a stream buffer: 600 vertices reserve 600, 5000 reserve
// 2048.
const int kStreamRanges = 2048;
}  // namespace

EngineVertexBuffer::EngineVertexBuffer()
    : positionOffset(-1), normalOffset(-1), byte4Offset(-1), colorOffset(-1), hostBuffer(nullptr),
      hostData(nullptr), lockedPointer(nullptr), glUsage(GL_DYNAMIC_DRAW), vertexArray(0) {
    for (int& o : uvOffsets) o = -1;
}

EngineVertexBuffer::~EngineVertexBuffer() {
    ReleaseHostObjects();
}

void EngineVertexBuffer::ReleaseHostObjects() {
    // Released before the buffer, because its streams refer to it.
    host::SafeRelease(hostData);
    host::SafeRelease(hostBuffer);
}

void EngineVertexBuffer::Unlock() {
    VertexBuffer::Unlock();
    lockedPointer = nullptr;
}

void EngineVertexBuffer::Create(unsigned vertexCount, const VertexTraits& newTraits, BUFFERUSAGE newUsage,
                                BUFFERPOOL) {
    // Has to come first: CreateHostObjects overwrites both host pointers without releasing what
    // they held.
    Invalidate();
    traits = newTraits;
    usage = newUsage;
    capacity = static_cast<int>(vertexCount);
    stride = traits.stride;
    locked = 0;
    glUsage = usage == BU_STATIC ? GL_STATIC_DRAW : usage == BU_STREAM ? GL_STREAM_DRAW : GL_DYNAMIC_DRAW;
    ClearDirty();
    ComputeOffsets();
    data.RemoveAll();
    // The size is in bytes: 100 vertices of stride 24 take 2400. writePointer is taken only
    // afterwards, once the array has its new storage.
    data.Push(0, capacity * stride);
    writePointer = data.data;
    used = 0;
    // A stream buffer records every range of a frame; room for a busy
    // frame's worth, so the list does not grow in play.
    if (usage == BU_STREAM) ranges.EnsureCapacity(capacity < kStreamRanges ? capacity : kStreamRanges);
    // The result may be ignored: without a host buffer the bytes can still be written, and Bind
    // and Synchronize do nothing on the GL side.
    CreateHostObjects();
}

void EngineVertexBuffer::ComputeOffsets() {
    // -1 marks an element the traits do not have. Offsets add up in trait order: a three-float
    // position, a three-float normal and a UV lie at 0, 12 and 24.
    positionOffset = normalOffset = byte4Offset = colorOffset = -1;
    for (int& o : uvOffsets) o = -1;
    int offset = 0, uvs = 0;
    for (int i = 0; i < kMaxVertexElements && traits.elements[i] != VT_NONE; ++i) {
        int code = traits.elements[i];
        switch (code) {
            case VT_XY:
            case VT_XYZ:
            case VT_XYZW: positionOffset = offset; break;
            case VT_BYTE4: byte4Offset = offset; break;
            case VT_NORMAL: normalOffset = offset; break;
            case VT_UV:
                if (uvs < 8) uvOffsets[uvs++] = offset;
                break;
            case VT_COLOR_U32:
            case VT_COLOR_F3:
            case VT_COLOR_F4: colorOffset = offset; break;
            default: break;
        }
        offset += VertexElementSize(code);
    }
}

bool EngineVertexBuffer::CreateHostObjects() {
    hostBuffer = host::GlVertexBuffer::Create(stride, capacity, glUsage);
    if (hostBuffer == nullptr) return false;
    hostData = host::GlVertexData::Create();
    // This walk must stay in step with ComputeOffsets, which has to run first because the UV
    // offsets are taken from its table.
    int offset = 0, uvs = 0;
    for (int i = 0; i < kMaxVertexElements && traits.elements[i] != VT_NONE; ++i) {
        int code = traits.elements[i];
        switch (code) {
            case VT_XY: hostData->AddStream(hostBuffer, false, offset, host::kSlotPosition, GL_FLOAT, 2); break;
            case VT_XYZ: hostData->AddStream(hostBuffer, false, offset, host::kSlotPosition, GL_FLOAT, 3); break;
            case VT_XYZW: hostData->AddStream(hostBuffer, false, offset, host::kSlotPosition, GL_FLOAT, 4); break;
            case VT_BYTE4:
                hostData->AddStream(hostBuffer, true, offset, host::kSlotTexCoord1, GL_UNSIGNED_BYTE, 4);
                break;
            case VT_NORMAL: hostData->AddStream(hostBuffer, false, offset, host::kSlotNormal, GL_FLOAT, 3); break;
            case VT_UV:
                // Every set is declared on the one texture-coordinate slot.
                if (uvs < 8) {
                    hostData->AddStream(hostBuffer, false, uvOffsets[uvs], host::kSlotTexCoord, GL_FLOAT, 2);
                    ++uvs;
                }
                break;
            case VT_COLOR_U32:
                hostData->AddStream(hostBuffer, true, offset, host::kSlotColor, GL_UNSIGNED_BYTE, 4);
                break;
            case VT_COLOR_F3: hostData->AddStream(hostBuffer, false, offset, host::kSlotColor, GL_FLOAT, 3); break;
            case VT_COLOR_F4: hostData->AddStream(hostBuffer, false, offset, host::kSlotColor, GL_FLOAT, 4); break;
            default: break;
        }
        offset += VertexElementSize(code);
    }
    return true;
}

// Leaves data untouched, which is what lets Restore refill a new buffer.
void EngineVertexBuffer::Invalidate() {
    Unlock();
    ReleaseHostObjects();
    vertexArray = 0;
    BumpGeneration();
}

void EngineVertexBuffer::Restore() {
    Invalidate();
    if (!CreateHostObjects()) return;
    // Uploads the full capacity, not just the dirty part, since the new GL buffer holds none of
    // the earlier contents.
    if (capacity > 0 && data.data != nullptr) hostBuffer->Update(data.data, 0, capacity);
}

void EngineVertexBuffer::Bind() {
    if (hostBuffer == nullptr) return;
    // GL attribute pointers refer to the array buffer bound when they are set, so the bind comes
    // before SetupPointers.
    host::BindBuffer(GL_ARRAY_BUFFER, hostBuffer->Name());
    hostData->SetupPointers();
}

void EngineVertexBuffer::Synchronize() {
    Unlock();
    int total = capacity * stride;
    // The dirty range is in bytes and is clamped to the buffer.
    int begin = dirtyStart < 0 ? 0 : dirtyStart;
    int end = dirtyEnd > total ? total : dirtyEnd;
    // No GPU side: nothing to upload to (the draw is skipped too).
    if (hostBuffer != nullptr && stride > 0 && begin < end) {
        // Update counts in vertices, so the range should fall on vertex boundaries: with stride
        // 24, bytes 48 to 120 become first vertex 2, count 3.
        hostBuffer->Update(data.data + begin, begin / stride, (end - begin) / stride);
    }
    // Cleared even when nothing was uploaded; changes made without a host buffer still reach GL,
    // as Restore sends everything.
    ClearDirty();
}
