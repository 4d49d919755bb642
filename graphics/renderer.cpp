/*
 * Collects triangles into batches during a frame and hands them to the device in the order they
 * were added. Each add works out the vertex range it touches, calls Begin to pick a batch and book
 * index room, and then writes its indices through an IndexWriter into the locked index buffer.
 * Begin extends the current batch while the state matches and otherwise lets StartBatch snapshot
 * the state into a new slot. Render unlocks and uploads the indices before it draws; the batches
 * stay in place until Clear.
 */
#include "graphics/renderer.h"

#include <cstdint>
#include <cstring>

#include "graphics/graphics.h"
#include "graphics/index_buffer.h"
#include "graphics/vertex_buffer.h"

namespace {

const int kReservedBatches = 32;

int UniformCount(const UniformData& u) {
    return u.ints.Count() + u.floats.Count() + u.vector2s.Count() + u.vector3s.Count() + u.vector4s.Count() +
           u.transforms.Count() + u.textures.Count();
}

}  // namespace

// ---------------------------------------------------------------- RenderData

Renderer::RenderData::RenderData()
    : vertexBuffer(nullptr), indexBuffer(nullptr), primitiveType(PT_TRIANGLELIST), depthMode(DT_OFF),
      shaderState(0), minVertex(0), vertexCount(0), startIndex(0), indexCount(0), primitiveCount(0) {
    // SameState compares the slots as raw memory, so unused ones must hold a defined value.
    for (ITexture*& t : textures) t = nullptr;
}

// Transforms are left out because SetTransform tracks them through transformChanged, and the index
// buffer because it follows from the vertex buffer's capacity. The uniforms come last, so they are
// compared only when all else is equal.
bool Renderer::RenderData::SameState(const RenderData& other) const {
    return std::memcmp(textures, other.textures, sizeof(textures)) == 0 && shaderState == other.shaderState &&
           vertexBuffer == other.vertexBuffer && depthMode == other.depthMode && uniforms == other.uniforms;
}

void Renderer::CopyState(RenderData& to, const RenderData& from) {
    to.vertexBuffer = from.vertexBuffer;
    to.indexBuffer = from.indexBuffer;
    std::memcpy(to.textures, from.textures, sizeof(to.textures));
    for (int i = 0; i < 3; ++i) to.transforms[i] = from.transforms[i];
    // UniformData's assignment keeps storage. Every mapped name has its
    // element, so two empty sets have empty maps and most batches (sprites,
    // text) skip the map's buckets.
    if (UniformCount(to.uniforms) + UniformCount(from.uniforms) > 0) to.uniforms = from.uniforms;
    to.primitiveType = from.primitiveType;
    to.depthMode = from.depthMode;
    to.shaderState = from.shaderState;
    to.minVertex = from.minVertex;
    to.vertexCount = from.vertexCount;
    to.startIndex = from.startIndex;
    to.indexCount = from.indexCount;
    to.primitiveCount = from.primitiveCount;
}

// ---------------------------------------------------------------- life

Renderer::Renderer(int indexCapacity)
    : batches(kReservedBatches, 0), batchCount(0), currentBatch(nullptr), active(0), batchDepth(1),
      transformChanged(false), capacity(indexCapacity < 0 ? 0 : indexCapacity), droppedPrimitives(0) {
    // Without a device both index buffers stay null; adds then still form batches and count
    // triangles, but write no indices.
    Graphics* device = Graphics::Ref();
    for (int k = 0; k < 2; ++k) {
        indexBuffers[k] = device ? device->CreateIndexBuffer(capacity, k ? 4 : 2, BU_STREAM, BP_DEFAULT) : nullptr;
        written[k] = 0;
        shadows[k] = nullptr;
    }
}

Renderer::~Renderer() {
    // Without a device the buffers went with it (it deletes what it made).
    Graphics* device = Graphics::Ref();
    for (int k = 0; k < 2; ++k)
        if (device && indexBuffers[k]) device->DeleteIndexBuffer(indexBuffers[k]);
}

// ---------------------------------------------------------------- state

void Renderer::SetTexture(int slot, ITexture* texture) {
    if (slot >= 0 && slot < kTextureSlots) state.textures[slot] = texture;
}

void Renderer::SetTransform(TRANSFORMTYPE type, const Nox::Transform& transform) {
    if (int(type) < 0 || int(type) > 2) return;
    state.transforms[type] = transform;
    // The comparison is bitwise, so 0.0 and -0.0 count as different. With no current batch the
    // flag is raised as well, which costs nothing: the next add starts a batch anyway and clears
    // it.
    if (!currentBatch || std::memcmp(currentBatch->transforms[type].m, transform.m, sizeof(transform.m)) != 0)
        transformChanged = true;
}

// ---------------------------------------------------------------- batching

bool Renderer::MergesIntoCurrent() const {
    // Only the current batch can grow: its indices must stay contiguous.
    return currentBatch && !transformChanged && currentBatch->SameState(state);
}

void Renderer::StartBatch() {
    // Slots outlive Clear, so a new one is needed only when a frame has more batches than any
    // before it. The pointer is taken after Push, which may move the array.
    if (batchCount == batches.Count()) batches.Push();
    currentBatch = &batches[batchCount++];
    CopyState(*currentBatch, state);
    // The snapshot brought the state's own counters along; a vertexCount of 0 is what tells Begin
    // that the batch is new.
    currentBatch->primitiveType = PT_TRIANGLELIST;
    currentBatch->primitiveCount = 0;
    currentBatch->minVertex = 0;
    currentBatch->vertexCount = 0;
    currentBatch->indexCount = 0;
    currentBatch->startIndex = 0;

    // A buffer of 65536 vertices has 65535 as its highest index, which still fits 16 bits; one
    // more vertex selects the 32-bit buffer.
    active = state.vertexBuffer->GetCapacity() <= kMax16BitVertices ? 0 : 1;
    currentBatch->indexBuffer = indexBuffers[active];
    // The first batch of a frame that needs this buffer locks it, and later ones go on writing
    // behind it. The count is reset here and not in Render, so it can still be read after the
    // frame was submitted.
    if (!shadows[active] && indexBuffers[active]) {
        shadows[active] = static_cast<unsigned char*>(indexBuffers[active]->Lock(0));
        written[active] = 0;
    }
    transformChanged = false;
}

bool Renderer::Begin(int triangles, int lo, int hi, IndexWriter& out) {
    if (!state.vertexBuffer || state.shaderState == 0 || triangles <= 0) return false;

    int k = state.vertexBuffer->GetCapacity() <= kMax16BitVertices ? 0 : 1;
    // An unlocked buffer still has the last frame's count, which must not use up room in this one.
    int used = shadows[k] ? written[k] : 0;
    // This test precedes StartBatch, so a dropped add leaves no empty batch behind. With a
    // capacity of 131072 and 131000 used, 24 triangles (72 indices) just fit and 25 are dropped.
    // The 64-bit sum keeps a huge triangle count from overflowing.
    if (indexBuffers[k] && int64_t(used) + 3 * int64_t(triangles) > int64_t(capacity)) {
        droppedPrimitives += triangles;
        return false;
    }
    if (!MergesIntoCurrent()) StartBatch();

    RenderData& batch = *currentBatch;
    if (batch.vertexCount == 0) {
        batch.minVertex = lo;
        batch.vertexCount = hi - lo + 1;
        // Read only after StartBatch, since locking the buffer may just have set the count to 0.
        batch.startIndex = written[active];
    } else {
        // The old top must be taken before minVertex moves. A batch over 4..7 that gets an add
        // over 0..9 ends with minVertex 0 and vertexCount 10.
        int top = batch.minVertex + batch.vertexCount - 1;
        if (lo < batch.minVertex) batch.minVertex = lo;
        if (hi > top) top = hi;
        batch.vertexCount = top - batch.minVertex + 1;
    }
    batch.primitiveCount += triangles;

    out.size = active ? 4 : 2;
    out.at = nullptr;
    if (shadows[active]) {  // without storage only the counts are kept
        out.at = shadows[active] + size_t(written[active]) * size_t(out.size);
        batch.indexCount += 3 * triangles;
        written[active] += 3 * triangles;
    }
    return true;
}

void Renderer::IndexWriter::Triangle(int a, int b, int c) {
    if (!at) return;
    if (size == 2) {
        uint16_t* p = reinterpret_cast<uint16_t*>(at);
        p[0] = uint16_t(a);
        p[1] = uint16_t(b);
        p[2] = uint16_t(c);
    } else {
        uint32_t* p = reinterpret_cast<uint32_t*>(at);
        p[0] = uint32_t(a);
        p[1] = uint32_t(b);
        p[2] = uint32_t(c);
    }
    // Moves on by 6 bytes for 16-bit and 12 for 32-bit indices; Begin has already booked this
    // room.
    at += 3 * size;
}

// ---------------------------------------------------------------- adds

void Renderer::AddList(int b, const int* indices, int triangleCount) {
    if (!indices || triangleCount <= 0) return;
    // Begin needs the vertex range before anything is written, so the indices are walked twice.
    int lo = b + indices[0], hi = lo;
    for (int i = 1; i < 3 * triangleCount; ++i) {
        int v = b + indices[i];
        if (v < lo) lo = v;
        if (v > hi) hi = v;
    }
    IndexWriter w;
    if (!Begin(triangleCount, lo, hi, w)) return;
    for (int i = 0; i < triangleCount; ++i) w.Triangle(b + indices[3 * i], b + indices[3 * i + 1], b + indices[3 * i + 2]);
}

void Renderer::AddList(int b, int triangleCount) {
    IndexWriter w;
    if (!Begin(triangleCount, b, b + 3 * triangleCount - 1, w)) return;
    for (int i = 0; i < triangleCount; ++i) w.Triangle(b + 3 * i, b + 3 * i + 1, b + 3 * i + 2);
}

// Neighbours share two vertices, so two triangles from vertex 10 cover 10..13 and become
// (10,11,12) and (13,12,11).
void Renderer::AddStrip(int b, int triangleCount) {
    IndexWriter w;
    if (!Begin(triangleCount, b, b + triangleCount + 1, w)) return;
    for (int i = 0; i < triangleCount; ++i) {
        if (i % 2 == 0) w.Triangle(b + i, b + i + 1, b + i + 2);
        else w.Triangle(b + i + 2, b + i + 1, b + i);
    }
}

void Renderer::AddFan(int b, int triangleCount) {
    IndexWriter w;
    if (!Begin(triangleCount, b, b + triangleCount + 1, w)) return;
    for (int i = 0; i < triangleCount; ++i) w.Triangle(b, b + i + 1, b + i + 2);
}

void Renderer::AddGrid(int b, int width, int height) {
    if (width < 2 || height < 2) return;
    IndexWriter w;
    // A grid 3 wide and 2 high makes 4 triangles over 6 vertices; its first cell gives (b, b+1,
    // b+3) and (b+1, b+4, b+3).
    if (!Begin(2 * (width - 1) * (height - 1), b, b + width * height - 1, w)) return;
    for (int r = 0; r + 1 < height; ++r) {
        for (int c = 0; c + 1 < width; ++c) {
            int tl = b + width * r + c, tr = tl + 1;
            int bl = b + width * (r + 1) + c, br = bl + 1;
            w.Triangle(tl, tr, bl);
            w.Triangle(tr, br, bl);
        }
    }
}

// ---------------------------------------------------------------- frame

int Renderer::GetPrimitiveCount() const {
    int n = 0;
    for (int i = 0; i < batchCount; ++i) n += batches[i].primitiveCount;
    return n;
}

int Renderer::Render() {
    for (int k = 0; k < 2; ++k) {
        IndexBuffer* buffer = indexBuffers[k];
        if (!buffer) continue;
        if (shadows[k]) {
            // The dirty range is in bytes: 300 indices of 16 bits mark 0..600. An end that already
            // lies further out is kept.
            buffer->dirtyStart = 0;
            int end = written[k] * buffer->GetIndexSize();
            if (end > buffer->dirtyEnd) buffer->dirtyEnd = end;
            buffer->Unlock();
            shadows[k] = nullptr;
        }
        buffer->Synchronize();
    }
    // The index buffers count from 0 again at their next lock, so a later
    // add cannot grow a batch already submitted.
    currentBatch = nullptr;

    Graphics* device = Graphics::Ref();
    if (!device) return batchCount;
    for (int i = 0; i < batchCount; ++i) {
        const RenderData& batch = batches[i];
        // The vertices must be uploaded before the draw that reads them; batches may share a
        // vertex buffer, so this can run several times for one.
        if (batch.vertexBuffer) batch.vertexBuffer->Synchronize();
        device->SetVertexBuffer(batch.vertexBuffer);
        device->SetIndexBuffer(batch.indexBuffer);
        device->SetDepthTest(batch.depthMode);
        device->SetShader(batch.shaderState);
        device->SetUniforms(batch.uniforms);
        for (int slot = 0; slot < kTextureSlots; ++slot) device->SetTexture(slot, batch.textures[slot]);
        device->SetTransform(TT_WORLD, batch.transforms[TT_WORLD]);
        device->SetTransform(TT_VIEW, batch.transforms[TT_VIEW]);
        device->SetTransform(TT_PROJECTION, batch.transforms[TT_PROJECTION]);
        device->DrawPrimitive(batch.primitiveType, batch.primitiveCount, batch.minVertex, batch.vertexCount,
                              batch.startIndex, batch.indexCount);
    }
    return batchCount;
}

void Renderer::Clear() {
    // Only the count is reset: the slots keep their uniform storage for the next frame.
    batchCount = 0;
    currentBatch = nullptr;
    state.vertexBuffer = nullptr;
    for (ITexture*& t : state.textures) t = nullptr;
}
