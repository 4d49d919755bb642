// Renderer: the front end every drawable draws through.
//
// A drawable sets state (vertex buffer, shader state, textures, transforms,
// depth mode, uniforms) and adds primitives over vertices it already wrote
// into its vertex buffer. Every primitive becomes triangle-list indices in
// one of two index buffers (16-bit for vertex buffers of up to 65536
// vertices, 32-bit beyond); consecutive adds with equal state and no
// transform change between them merge into one batch. Render submits the
// batches in order; Clear starts the next frame.
//
// Shader state 0 or no vertex buffer hides a drawable: its adds do nothing.
// An add whose indices do not fit what is left of the index buffer this
// frame is dropped whole (its triangles are counted), so a heavy frame still
// draws everything that fitted.
//
// The current state survives Clear except for the vertex buffer and the
// textures, which every drawable sets again each frame.
#pragma once

#include "foundation/array.h"
#include "foundation/transform.h"
#include "graphics/graphics_types.h"
#include "graphics/uniform_data.h"

class ITexture;
class IndexBuffer;
class VertexBuffer;

class Renderer {
public:
    static constexpr int kTextureSlots = 8;
    // A vertex buffer of up to this many vertices is drawn with 16-bit indices.
    static constexpr int kMax16BitVertices = 65536;
    // Index room of the game scene's renderer and of the capture renderers.
    static constexpr int kFrameIndices = 131072;
    static constexpr int kCaptureIndices = 65536;

    // One batch, or the current state.
    struct RenderData {
        VertexBuffer* vertexBuffer;
        IndexBuffer* indexBuffer;
        ITexture* textures[kTextureSlots];
        Nox::Transform transforms[3];  // by TRANSFORMTYPE
        UniformData uniforms;
        PRIMITIVETYPE primitiveType;
        DEPTHTEST depthMode;
        int shaderState;
        int minVertex;       // lowest vertex the batch refers to
        int vertexCount;     // span from minVertex (informational)
        int startIndex;      // first index in indexBuffer
        int indexCount;
        int primitiveCount;  // triangles

        RenderData();
        // Textures, shader state, vertex buffer, depth mode and uniforms.
        bool SameState(const RenderData& other) const;
    };

    // Both index buffers hold indexCapacity indices.
    explicit Renderer(int indexCapacity);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void SetVertexBuffer(VertexBuffer* buffer) { state.vertexBuffer = buffer; }
    void SetShader(int shaderState) { state.shaderState = shaderState; }
    // Slots 0..7; others are ignored.
    void SetTexture(int slot, ITexture* texture);
    void SetDepthTest(DEPTHTEST mode) { state.depthMode = mode; }
    // A matrix that differs from the current batch's starts a new batch at
    // the next add, even when it is set back before that add.
    void SetTransform(TRANSFORMTYPE type, const Nox::Transform& transform);
    const Nox::Transform& GetTransform(TRANSFORMTYPE type) const { return state.transforms[type]; }
    DEPTHTEST GetDepthTest() const { return state.depthMode; }
    // The current uniforms; they stay until changed, across frames too.
    UniformData& GetUniformData() { return state.uniforms; }
    // How many of the latest batches a merge may consider; new batches are
    // always appended and only the current batch grows, so indices of a
    // batch stay contiguous.
    void SetBatchDepth(int depth) { batchDepth = depth < 1 ? 1 : depth; }

    // Triangles (b + l[3i], b + l[3i+1], b + l[3i+2]).
    void AddList(int baseVertex, const int* indices, int triangleCount);
    // Triangles of consecutive vertices (b, b+1, b+2), (b+3, b+4, b+5), ...
    void AddList(int baseVertex, int triangleCount);
    // A strip of triangleCount + 2 vertices, every odd triangle reversed so
    // all keep the same winding: (0,1,2), (3,2,1), (2,3,4), (5,4,3), ...
    void AddStrip(int baseVertex, int triangleCount);
    // A fan of triangleCount + 2 vertices around the base vertex.
    void AddFan(int baseVertex, int triangleCount);
    // width x height vertices row by row: (tl, tr, bl) and (tr, br, bl) per cell.
    void AddGrid(int baseVertex, int width, int height);

    // Sum of the triangles of all batches.
    int GetPrimitiveCount() const;
    // Uploads the indices and submits every batch; returns the batch count.
    int Render();
    // Drops the batches, the vertex buffer and the textures of the state.
    void Clear();

    // Inspection, for tests and statistics.
    int GetBatchCount() const { return batchCount; }
    const RenderData& GetBatch(int i) const { return batches[i]; }
    const RenderData& GetState() const { return state; }
    IndexBuffer* GetIndexBuffer(bool wide) const { return indexBuffers[wide ? 1 : 0]; }
    int GetIndexCapacity() const { return capacity; }
    // Indices written this frame into the 16-bit (false) or 32-bit buffer.
    int GetIndicesWritten(bool wide) const { return written[wide ? 1 : 0]; }
    // Triangles dropped for want of index room since construction.
    int GetDroppedPrimitiveCount() const { return droppedPrimitives; }

private:
    // Writes triangles straight into the locked shadow (or nowhere when the
    // buffer has no storage).
    struct IndexWriter {
        unsigned char* at;
        int size;

        void Triangle(int a, int b, int c);
    };

    // Finds or makes the batch for an add of triangles over vertices lo..hi
    // and books their indices; false when the add does nothing.
    bool Begin(int triangles, int lo, int hi, IndexWriter& out);
    bool MergesIntoCurrent() const;
    void StartBatch();
    static void CopyState(RenderData& to, const RenderData& from);

    Nox::Array<RenderData> batches;  // slots are kept across frames
    int batchCount;
    RenderData* currentBatch;
    RenderData state;
    IndexBuffer* indexBuffers[2];    // 16-bit, 32-bit
    int written[2];
    unsigned char* shadows[2];       // locked this frame, else null
    int active;                      // index buffer of the current batch
    int batchDepth;
    bool transformChanged;
    int capacity;
    int droppedPrimitives;
};
