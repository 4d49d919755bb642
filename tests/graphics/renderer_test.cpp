/*
 * Checks how the renderer turns shapes into triangle-list indices, groups them into batches by
 * state and submits those batches to the device. Most tests put a recording device in place of the
 * real one and compare its log, or read the indices back from the index buffer's memory copy. The
 * renderer takes no device argument, so the fixtures create the device before a test constructs
 * its renderer. A second fixture draws real sprites and reads the frame back, and the last test
 * runs with no device at all. A frame follows the order state, adds, Render, Clear.
 */
#include "graphics/renderer.h"

#include <GLES2/gl2.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/graphics.h"
#include "graphics/index_buffer.h"
#include "graphics/surface.h"
#include "graphics/texture.h"
#include "graphics/texture_gl.h"
#include "graphics/vertex_buffer.h"
#include "platform/host/gl_program.h"
#include "tests/support/gl_fixture.h"

namespace {

using testgl::Rgba;

// Records what the renderer submits instead of drawing it.
class RecordingGraphics : public Graphics {
public:
    void SetShader(int state) override { Log() << "shader " << state; }
    void SetTexture(int slot, ITexture* t) override { Log() << "tex " << slot << " " << Name(t); }
    // The capacity serves as the buffer's name in the log, which works because the fixture gives
    // its two buffers different sizes. A null buffer logs 0.
    void SetVertexBuffer(VertexBuffer* vb) override { Log() << "vb " << (vb ? vb->GetCapacity() : 0); }
    void SetIndexBuffer(IndexBuffer* ib) override { Log() << "ib " << (ib ? ib->GetIndexSize() : 0); }
    // Logs just the x translation, so a test marks a matrix by setting m[12].
    void SetTransform(TRANSFORMTYPE type, const Nox::Transform& t) override {
        Log() << "xf " << int(type) << " " << t.m[12];
    }
    void SetDepthTest(DEPTHTEST mode) override { Log() << "depth " << int(mode); }
    void SetUniforms(const UniformData& u) override { Log() << "uniforms " << u.floats.Count(); }
    void DrawPrimitive(PRIMITIVETYPE type, int prims, int minVertex, int vertexCount, int start, int count) override {
        Log() << "draw " << int(type) << " " << prims << " " << minVertex << " " << vertexCount << " " << start << " "
              << count;
    }

    // Turns a pointer into its place in the texture list, so expected logs don't depend on
    // addresses. A null texture is "-" and an unlisted one "?".
    std::string Name(ITexture* t) const {
        for (size_t i = 0; i < textures.size(); ++i)
            if (textures[i] == t) return "T" + std::to_string(i);
        return t ? "?" : "-";
    }

    std::vector<std::string> calls;
    std::vector<ITexture*> textures;  // named T0, T1, ... in the log

private:
    // Collects one log entry. The temporary lives until the end of the full expression, and its
    // destructor then stores the finished text, so one chain of << makes one entry.
    struct Line {
        std::vector<std::string>* out;
        std::ostringstream text;
        ~Line() { out->push_back(text.str()); }
        template <typename T>
        Line& operator<<(const T& v) {
            text << v;
            return *this;
        }
    };
    Line Log() { return Line{&calls, {}}; }
};

class FakeTexture : public ITexture {
public:
    int GetWidth() const override { return 1; }
    int GetHeight() const override { return 1; }
    // All fakes share the id 0, so the batch tests pass only if textures are told apart by
    // pointer.
    unsigned GetId() const override { return 0; }
    void Bind(int) override {}
};

// The indices of a batch, read back from its index buffer's shadow.
std::vector<int> BatchIndices(const Renderer& r, int batch) {
    const Renderer::RenderData& b = r.GetBatch(batch);
    std::vector<int> out;
    // Reads the memory copy, so the indices can be checked before or after an upload.
    const unsigned char* shadow = b.indexBuffer->GetShadow();
    for (int i = b.startIndex; i < b.startIndex + b.indexCount; ++i) {
        // startIndex counts indices, not bytes, so the offset is scaled by the index size, 2 or 4.
        // The memcpy avoids any demand on the alignment of the shadow.
        if (b.indexBuffer->GetIndexSize() == 2) {
            uint16_t v;
            std::memcpy(&v, shadow + 2 * i, 2);
            out.push_back(v);
        } else {
            uint32_t v;
            std::memcpy(&v, shadow + 4 * i, 4);
            out.push_back(int(v));
        }
    }
    return out;
}

class RendererTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // A skip in the base SetUp does not end this function, so it has to be asked for here.
        // TearDown then deletes a null device, which does nothing.
        if (IsSkipped()) return;
        device = new RecordingGraphics();
        VertexTraits traits;
        SpriteVertexTraits::GetTraits(traits);
        sprites = device->CreateVertexBuffer(4096, traits, BU_STREAM, BP_DEFAULT);
        other = device->CreateVertexBuffer(1024, traits, BU_STREAM, BP_DEFAULT);
        // The order of this list gives the names T0, T1 and T2 in the log.
        for (FakeTexture& t : fakes) device->textures.push_back(&t);
    }
    void TearDown() override {
        delete device;
        device = nullptr;
    }

    // The state every case starts from: visible, on the sprite buffer.
    void Visible(Renderer& r, ITexture* t = nullptr) {
        // A shape is added only with a vertex buffer set and a shader other than SHADER_NONE, so a
        // test that adds shapes needs both first.
        r.SetVertexBuffer(sprites);
        r.SetShader(SHADER_TEXTURE);
        r.SetTexture(0, t);
    }

    RecordingGraphics* device = nullptr;
    VertexBuffer* sprites = nullptr;
    VertexBuffer* other = nullptr;
    FakeTexture fakes[3];
};

// The last two fields give the span of vertices the batch may touch: the lowest vertex, and the
// distance to the highest plus one, gaps included.
struct IndexCase {
    const char* what;
    void (*add)(Renderer&);
    std::vector<int> want;
    int minVertex, vertexCount;
};

const int kQuad[6] = {0, 1, 2, 3, 2, 1};
// Unordered, with repeats and gaps. The lowest index is 0 and the highest 9, so at base 100 the
// span is 100 with 10 vertices, although just four different ones are used.
const int kScattered[6] = {4, 0, 9, 9, 2, 4};

// In a strip each odd triangle is written backwards to keep the winding: base 20 gives 20 21 22,
// then 23 22 21. Grid sizes count vertices, not cells, so 3 x 2 has two cells and four triangles;
// a cell at vertex a with row width w gives a, a+1, a+w and a+1, a+w+1, a+w.
const IndexCase kIndexCases[] = {
    {"list with indices", [](Renderer& r) { r.AddList(10, kQuad, 2); }, {10, 11, 12, 13, 12, 11}, 10, 4},
    {"list with scattered indices", [](Renderer& r) { r.AddList(100, kScattered, 2); },
     {104, 100, 109, 109, 102, 104}, 100, 10},
    {"list without indices", [](Renderer& r) { r.AddList(5, 2); }, {5, 6, 7, 8, 9, 10}, 5, 6},
    {"strip of two", [](Renderer& r) { r.AddStrip(20, 2); }, {20, 21, 22, 23, 22, 21}, 20, 4},
    {"strip of four", [](Renderer& r) { r.AddStrip(0, 4); }, {0, 1, 2, 3, 2, 1, 2, 3, 4, 5, 4, 3}, 0, 6},
    {"fan", [](Renderer& r) { r.AddFan(3, 3); }, {3, 4, 5, 3, 5, 6, 3, 6, 7}, 3, 5},
    {"grid 2 x 2", [](Renderer& r) { r.AddGrid(40, 2, 2); }, {40, 41, 42, 41, 43, 42}, 40, 4},
    {"grid 3 x 2",
     [](Renderer& r) { r.AddGrid(0, 3, 2); },
     {0, 1, 3, 1, 4, 3, 1, 2, 4, 2, 5, 4},
     0,
     6},
    {"grid 2 x 3", [](Renderer& r) { r.AddGrid(8, 2, 3); }, {8, 9, 10, 9, 11, 10, 10, 11, 12, 11, 13, 12}, 8, 6},
    {"two adds widen one batch's span", [](Renderer& r) {
         // The second add lies below the first, so the span must grow downwards: vertices 12 to 33
         // make 22.
         r.AddStrip(30, 2);
         r.AddList(12, 1);
     },
     {30, 31, 32, 33, 32, 31, 12, 13, 14}, 12, 22},
};

TEST_F(RendererTest, EveryAddFormWritesItsTriangleListIndices) {
    for (const IndexCase& c : kIndexCases) {
        SCOPED_TRACE(c.what);
        // A new renderer for each case, so every batch starts at index 0.
        Renderer r(1024);
        Visible(r);
        c.add(r);
        ASSERT_EQ(r.GetBatchCount(), 1);
        const Renderer::RenderData& b = r.GetBatch(0);
        EXPECT_EQ(BatchIndices(r, 0), c.want);
        EXPECT_EQ(b.primitiveCount, int(c.want.size()) / 3);
        EXPECT_EQ(r.GetPrimitiveCount(), int(c.want.size()) / 3);
        EXPECT_EQ(b.primitiveType, PT_TRIANGLELIST);
        EXPECT_EQ(b.minVertex, c.minVertex);
        EXPECT_EQ(b.vertexCount, c.vertexCount);
        EXPECT_EQ(b.startIndex, 0);
    }
}

TEST_F(RendererTest, EmptyShapesAndHiddenStatesAddNothing) {
    struct Case {
        const char* what;
        void (*add)(Renderer&);
    };
    const Case cases[] = {
        {"grid one wide", [](Renderer& r) { r.AddGrid(0, 1, 5); }},
        {"grid one high", [](Renderer& r) { r.AddGrid(0, 5, 1); }},
        {"grid of nothing", [](Renderer& r) { r.AddGrid(0, 0, 0); }},
        {"negative grid", [](Renderer& r) { r.AddGrid(0, -3, -3); }},
        {"no triangles", [](Renderer& r) {
             // Zero and negative counts are refused, and so is a list whose index pointer is null.
             r.AddList(0, 0);
             r.AddStrip(0, 0);
             r.AddFan(0, -1);
             r.AddList(0, kQuad, 0);
             r.AddList(0, nullptr, 2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Renderer r(64);
        Visible(r);
        c.add(r);
        EXPECT_EQ(r.GetBatchCount(), 0);
    }

    Renderer r(64);
    Visible(r);
    r.SetShader(SHADER_NONE);
    r.AddStrip(0, 2);
    EXPECT_EQ(r.GetBatchCount(), 0);
    r.SetShader(SHADER_TEXTURE);
    // The shader is visible again here, so the missing vertex buffer alone must stop the add.
    r.SetVertexBuffer(nullptr);
    r.AddStrip(0, 2);
    EXPECT_EQ(r.GetBatchCount(), 0);
    EXPECT_EQ(r.Render(), 0);
    // Neither setting state nor rendering an empty frame reaches the device; state is sent with a
    // batch.
    EXPECT_TRUE(device->calls.empty());
}

TEST_F(RendererTest, EqualStateMergesAndEveryStateChangeSplits) {
    ITexture* a = &fakes[0];
    ITexture* b = &fakes[1];
    Renderer r(1024);
    Nox::Transform moved;
    moved.m[12] = 5;

    // Each step changes one thing, adds a sprite and states the batch count.
    Visible(r, a);
    r.AddStrip(0, 2);
    r.AddStrip(4, 2);
    EXPECT_EQ(r.GetBatchCount(), 1) << "two equal sprites";
    EXPECT_EQ(r.GetBatch(0).primitiveCount, 4);

    // Only the latest batch can grow. Going back to the first texture must open a third batch,
    // since joining the first one would change the drawing order.
    r.SetTexture(0, b);  // A-B-A
    r.AddStrip(8, 2);
    r.SetTexture(0, a);
    r.AddStrip(12, 2);
    EXPECT_EQ(r.GetBatchCount(), 3) << "A-B-A";

    r.SetTexture(7, b);
    r.AddStrip(16, 2);
    EXPECT_EQ(r.GetBatchCount(), 4) << "another slot";

    r.SetShader(SHADER_TEXTURE_ADD);
    r.AddStrip(20, 2);
    EXPECT_EQ(r.GetBatchCount(), 5) << "shader state";

    r.SetDepthTest(DT_READONLY);
    r.AddStrip(24, 2);
    EXPECT_EQ(r.GetBatchCount(), 6) << "depth mode";
    EXPECT_EQ(r.GetDepthTest(), DT_READONLY);

    r.SetVertexBuffer(other);
    r.AddStrip(0, 2);
    EXPECT_EQ(r.GetBatchCount(), 7) << "vertex buffer";

    // Uniforms are compared by value: setting 0.5 again keeps the batch, while 0.7 splits it.
    r.GetUniformData().SetUniform("u_reflectOpacity", 0.5f);
    r.AddStrip(4, 2);
    EXPECT_EQ(r.GetBatchCount(), 8) << "new uniform";
    r.GetUniformData().SetUniform("u_reflectOpacity", 0.5f);
    r.AddStrip(8, 2);
    EXPECT_EQ(r.GetBatchCount(), 8) << "same uniform value";
    r.GetUniformData().SetUniform("u_reflectOpacity", 0.7f);
    r.AddStrip(12, 2);
    EXPECT_EQ(r.GetBatchCount(), 9) << "uniform value";
    // Each batch keeps its own copy of the uniforms. Batch 6 was made before the first one was
    // set, so its list stays empty.
    EXPECT_EQ(r.GetBatch(6).uniforms.floats.Count(), 0);
    EXPECT_EQ(r.GetBatch(7).uniforms.floats[0].value, 0.5f);
    EXPECT_EQ(r.GetBatch(8).uniforms.floats[0].value, 0.7f);

    r.SetTransform(TT_WORLD, r.GetTransform(TT_WORLD));
    r.AddStrip(16, 2);
    EXPECT_EQ(r.GetBatchCount(), 9) << "the batch's own matrix again";
    // The matrix ends up as it began, yet the batch splits, because the change counts when it is
    // set and is not weighed again at the add.
    r.SetTransform(TT_WORLD, moved);
    r.SetTransform(TT_WORLD, Nox::Transform());
    r.AddStrip(20, 2);
    EXPECT_EQ(r.GetBatchCount(), 10) << "a matrix set and set back";
    r.SetTransform(TT_VIEW, moved);
    r.AddStrip(24, 2);
    EXPECT_EQ(r.GetBatchCount(), 11) << "view matrix";
    EXPECT_EQ(r.GetBatch(10).transforms[TT_VIEW].m[12], 5);
    EXPECT_EQ(r.GetBatch(9).transforms[TT_VIEW].m[12], 0);

    // Each batch took its indices right after the previous one's.
    int next = 0;
    // Walks the batches of the 16-bit buffer and checks that their ranges join without a gap or
    // overlap and add up to all the indices written.
    for (int i = 0; i < r.GetBatchCount(); ++i) {
        const Renderer::RenderData& batch = r.GetBatch(i);
        if (batch.indexBuffer != r.GetIndexBuffer(false)) continue;
        EXPECT_EQ(batch.startIndex, next) << i;
        next += batch.indexCount;
    }
    EXPECT_EQ(next, r.GetIndicesWritten(false));
    // Fourteen strips of two triangles were added, and merging must not lose any.
    EXPECT_EQ(r.GetPrimitiveCount(), 2 * 14);

    // Batch slots are reused by the next frame with the state of then.
    r.Render();
    r.Clear();
    // Slot 0 held a batch without uniforms in the last frame, so an old value left in the reused
    // slot would show here. The texture is null because Clear drops it, while the shader carries
    // over.
    r.GetUniformData().SetUniform("u_reflectOpacity", 0.9f);
    r.SetVertexBuffer(sprites);
    r.AddStrip(0, 2);
    ASSERT_EQ(r.GetBatchCount(), 1);
    EXPECT_EQ(r.GetBatch(0).uniforms.floats[0].value, 0.9f);
    EXPECT_EQ(r.GetBatch(0).vertexBuffer, sprites);
    EXPECT_EQ(r.GetBatch(0).textures[0], nullptr);
    EXPECT_EQ(r.GetBatch(0).shaderState, SHADER_TEXTURE_ADD);
}

TEST_F(RendererTest, RenderSubmitsEveryBatchInOrderWithItsState) {
    Renderer r(1024);
    device->calls.clear();
    Nox::Transform view;
    view.m[12] = 7;
    r.SetTransform(TT_VIEW, view);
    Visible(r, &fakes[0]);
    r.SetDepthTest(DT_READWRITE);
    r.AddStrip(0, 2);
    r.AddStrip(4, 2);
    // The new texture in slot 1 and the new uniform together open one more batch, not two.
    r.SetTexture(1, &fakes[2]);
    r.GetUniformData().SetUniform("u_reflectOpacity", 1.0f);
    r.AddList(100, kScattered, 2);
    EXPECT_EQ(r.Render(), 2);

    std::vector<std::string> want;
    // Lists the calls expected for one batch, in order. Just the texture in slot 1, the number of
    // uniforms and the draw differ between the two.
    auto batch = [&](const char* tex1, int floats, const char* draw) {
        for (const char* s : {"vb 4096", "ib 2", "depth 1", "shader 1"}) want.push_back(s);
        want.push_back("uniforms " + std::to_string(floats));
        want.push_back("tex 0 T0");
        want.push_back(std::string("tex 1 ") + tex1);
        // Empty slots are sent as well, so a texture from an earlier batch cannot stay bound.
        for (int s = 2; s < 8; ++s) want.push_back("tex " + std::to_string(s) + " -");
        for (const char* s : {"xf 0 0", "xf 1 7", "xf 2 0"}) want.push_back(s);
        want.push_back(draw);
    };
    // The draw entry holds type, triangles, lowest vertex, vertex count, first index and index
    // count. The second batch draws 2 triangles over the 10 vertices from 100, and its 6 indices
    // begin at 12, after the first batch's.
    batch("-", 0, "draw 4 4 0 8 0 12");
    batch("T2", 1, "draw 4 2 100 10 12 6");
    EXPECT_EQ(device->calls, want);

    // The indices went up in one range and the buffer is free for the next frame.
    IndexBuffer* ib = r.GetIndexBuffer(false);
    EXPECT_FALSE(ib->IsLocked());
    // A dirty range whose start is not below its end is empty, so no index is left waiting for
    // upload.
    EXPECT_GE(ib->dirtyStart, ib->dirtyEnd);
}

// Clear drops the vertex buffer and the textures but keeps shader, depth mode, transforms and
// uniforms. Callers therefore set buffer and textures again in each frame.
TEST_F(RendererTest, ClearStartsANewFrameAndKeepsTheCarriedState) {
    Renderer r(1024);
    Nox::Transform world;
    world.m[12] = 3;
    r.SetTransform(TT_WORLD, world);
    r.SetDepthTest(DT_READWRITE);
    r.GetUniformData().SetUniform("u_reflectOpacity", 0.25f);
    Visible(r, &fakes[0]);
    r.AddStrip(0, 2);
    r.Render();
    r.Clear();

    EXPECT_EQ(r.GetBatchCount(), 0);
    EXPECT_EQ(r.GetState().vertexBuffer, nullptr);
    EXPECT_EQ(r.GetState().textures[0], nullptr);
    EXPECT_EQ(r.GetState().shaderState, SHADER_TEXTURE);
    EXPECT_EQ(r.GetDepthTest(), DT_READWRITE);
    EXPECT_EQ(r.GetTransform(TT_WORLD).m[12], 3);
    EXPECT_EQ(r.GetUniformData().floats.Count(), 1);

    // Without a vertex buffer set again, nothing is added.
    r.AddStrip(0, 2);
    EXPECT_EQ(r.GetBatchCount(), 0);
    // The same state as the last batch still starts a new batch, at index 0.
    r.SetVertexBuffer(sprites);
    r.SetTexture(0, &fakes[0]);
    r.AddStrip(8, 2);
    ASSERT_EQ(r.GetBatchCount(), 1);
    EXPECT_EQ(r.GetBatch(0).startIndex, 0);
    EXPECT_EQ(BatchIndices(r, 0), (std::vector<int>{8, 9, 10, 11, 10, 9}));
    EXPECT_EQ(r.GetBatch(0).transforms[TT_WORLD].m[12], 3);

    // An add after Render but before Clear does not grow a submitted batch.
    r.Render();
    // Writing starts over at index 0 after Render, while the submitted batch stays in the list
    // until Clear. That is why there are two batches that both start at 0.
    r.AddStrip(12, 2);
    ASSERT_EQ(r.GetBatchCount(), 2);
    EXPECT_EQ(r.GetBatch(1).startIndex, 0);
}

TEST_F(RendererTest, IndexSizeFollowsTheVertexBufferCapacity) {
    VertexTraits traits;
    SpriteVertexTraits::GetTraits(traits);
    // A 16-bit index reaches 65535, so 65536 vertices is the largest capacity it can address; one
    // more needs 32 bits.
    VertexBuffer* fits = device->CreateVertexBuffer(65536, traits, BU_STREAM, BP_DEFAULT);
    VertexBuffer* beyond = device->CreateVertexBuffer(65537, traits, BU_STREAM, BP_DEFAULT);
    Renderer r(1024);
    r.SetShader(SHADER_TEXTURE);
    r.SetVertexBuffer(fits);
    // These four corners end at vertex 65535, the last one 16 bits can hold. The strip at 65533
    // ends at 65536, which would wrap to 0.
    r.AddStrip(65532, 2);
    r.SetVertexBuffer(beyond);
    r.AddStrip(65533, 2);
    // Going back to the smaller buffer continues its own index count: the new batch starts at 6,
    // unaffected by the 6 indices written to the 32-bit buffer in between.
    r.SetVertexBuffer(fits);
    r.AddList(0, 1);
    ASSERT_EQ(r.GetBatchCount(), 3);
    EXPECT_EQ(r.GetBatch(0).indexBuffer, r.GetIndexBuffer(false));
    EXPECT_EQ(r.GetIndexBuffer(false)->GetIndexSize(), 2);
    EXPECT_EQ(r.GetBatch(1).indexBuffer, r.GetIndexBuffer(true));
    EXPECT_EQ(r.GetIndexBuffer(true)->GetIndexSize(), 4);
    EXPECT_EQ(BatchIndices(r, 0), (std::vector<int>{65532, 65533, 65534, 65535, 65534, 65533}));
    EXPECT_EQ(BatchIndices(r, 1), (std::vector<int>{65533, 65534, 65535, 65536, 65535, 65534}));
    // Each buffer counts its own indices.
    EXPECT_EQ(r.GetBatch(1).startIndex, 0);
    EXPECT_EQ(r.GetBatch(2).startIndex, 6);
    EXPECT_EQ(r.GetIndicesWritten(false), 9);
    EXPECT_EQ(r.GetIndicesWritten(true), 6);
    device->DeleteVertexBuffer(fits);
    device->DeleteVertexBuffer(beyond);
}

TEST_F(RendererTest, AddsBeyondTheIndexRoomAreDroppedAndTheRestStillDraws) {
    Renderer r(15);  // five triangles
    Visible(r, &fakes[0]);
    r.AddStrip(0, 2);
    r.AddStrip(4, 2);
    // An add goes in whole or not at all: the one triangle that would still fit is not written.
    // The open batch survives, so the next list joins it.
    r.AddStrip(8, 2);  // needs 6 of the 3 left
    EXPECT_EQ(r.GetDroppedPrimitiveCount(), 2);
    r.AddList(12, 1);  // exactly fills the buffer
    r.AddList(15, 1);
    // A 10 x 10 grid has 9 * 9 cells of two triangles, 162 in all.
    r.AddGrid(0, 10, 10);
    EXPECT_EQ(r.GetDroppedPrimitiveCount(), 2 + 1 + 162);
    ASSERT_EQ(r.GetBatchCount(), 1);
    EXPECT_EQ(r.GetIndicesWritten(false), 15);
    EXPECT_EQ(BatchIndices(r, 0), (std::vector<int>{0, 1, 2, 3, 2, 1, 4, 5, 6, 7, 6, 5, 12, 13, 14}));

    device->calls.clear();
    EXPECT_EQ(r.Render(), 1);
    EXPECT_EQ(device->calls.back(), "draw 4 5 0 15 0 15");

    // The next frame has the whole buffer again; a single add larger than it
    // never fits.
    r.Clear();
    Visible(r);
    r.AddList(0, 5);
    // Six triangles need 18 indices, more than the 15 this renderer has. The dropped count runs on
    // across Clear, so it goes from 165 to 171.
    r.AddFan(0, 6);
    EXPECT_EQ(r.GetBatch(0).primitiveCount, 5);
    EXPECT_EQ(r.GetDroppedPrimitiveCount(), 165 + 6);
}

TEST_F(RendererTest, IndexBuffersComeFromTheDeviceAndGoBackToIt) {
    int before = device->GetIndexBuffers().Count();
    {
        Renderer r(Renderer::kFrameIndices);
        // The constructor makes both index buffers, 16-bit and 32-bit, whether or not a large
        // vertex buffer is ever used. The inner scope ends the renderer so that their return can
        // be counted.
        ASSERT_EQ(device->GetIndexBuffers().Count(), before + 2);
        EXPECT_EQ(r.GetIndexBuffer(false)->GetIndexCount(), 131072);
        EXPECT_EQ(r.GetIndexBuffer(true)->GetIndexCount(), 131072);
        EXPECT_EQ(r.GetIndexBuffer(false)->GetUsage(), BU_STREAM);
    }
    EXPECT_EQ(device->GetIndexBuffers().Count(), before);
}

// A real frame: several hundred sprites over two textures, drawn through the
// real device, become three batches and land where they should.
class RendererFrameTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        host::SetShaderDirectory(testgl::ShaderDir());
        device = new Graphics();
        device->Initialize();
        VertexTraits traits;
        SpriteVertexTraits::GetTraits(traits);
        sprites = device->CreateVertexBuffer(4096, traits, BU_STREAM, BP_DEFAULT);
        testgl::OrthoPixels(gl->Width(), gl->Height(), projection.m);
        testgl::Clear(0, 0, 0, 1);
    }
    void TearDown() override {
        // The test owns these textures and deletes them while the device still exists.
        for (Texture* t : owned) delete t;
        delete device;
        device = nullptr;
    }

    Texture* Solid(Rgba c) {
        Surface s(2, 2, PixelFormatRGBA8888());
        // Pixel i is at row i / 2 and column i % 2. Rows are stepped by the pitch, which may be
        // larger than the 8 bytes of two pixels.
        for (int i = 0; i < 4; ++i) std::memcpy(s.GetData() + (i / 2) * s.GetPitch() + (i % 2) * 4, &c, 4);
        Texture* t = new Texture();
        EXPECT_TRUE(t->CreateFromSurface(s));
        owned.push_back(t);
        return t;
    }

    // Must match the layout SpriteVertexTraits describes, because the sprite buffer is written
    // through this struct.
    struct SpriteVertex {
        float x, y, z;
        unsigned char r, g, b, a;
        float u, v;
    };

    // The sprite idiom: a range of four corners (TL, TR, BL, BR) and a strip.
    void Sprite(Renderer& r, ITexture* t, float x, float y, float w, float h) {
        // Each sprite takes four fresh vertices, and map.start is where they begin in the buffer,
        // so the strip must be based there and not at 0.
        VertexBufferMap map = sprites->CreateMap(4);
        ASSERT_TRUE(map.IsValid());
        VertexIterator<SpriteVertex> it = map.Iterate<SpriteVertex>(0);
        for (int k = 0; k < 4; ++k, ++it) {
            *it = SpriteVertex{x + (k % 2) * w, y + (k / 2) * h, 0, 255, 255, 255, 255, float(k % 2), float(k / 2)};
        }
        r.SetVertexBuffer(sprites);
        r.SetShader(SHADER_TEXTURE);
        r.SetTexture(0, t);
        r.AddStrip(map.start, 2);
    }

    Graphics* device = nullptr;
    VertexBuffer* sprites = nullptr;
    Nox::Transform projection;
    std::vector<Texture*> owned;
};

TEST_F(RendererFrameTest, SeveralHundredSpritesOfTwoTexturesDrawInAHandfulOfBatches) {
    // The tiling and the pixel checks below are worked out for a 64 x 64 frame.
    ASSERT_EQ(gl->Width(), 64);
    ASSERT_EQ(gl->Height(), 64);
    Texture* red = Solid({255, 0, 0, 255});
    Texture* blue = Solid({0, 0, 255, 255});
    // 512 sprites need 512 * 6 = 3072 indices and 2048 vertices, so neither this room nor the
    // 4096-vertex buffer runs out and nothing is dropped.
    Renderer r(65536);
    r.SetTransform(TT_PROJECTION, projection);
    r.SetDepthTest(DT_OFF);

    // 16 x 32 sprites of 4 x 2 pixels tile the frame. Red covers the top half
    // but is drawn in two runs around the blue bottom half.
    auto row = [&](int y, Texture* t) {
        for (int x = 0; x < 16; ++x) Sprite(r, t, float(4 * x), float(2 * y), 4, 2);
    };
    // Red, blue, red: the runs make three batches, since the second red run cannot join the first
    // across the blue one.
    for (int y = 0; y < 8; ++y) row(y, red);
    for (int y = 16; y < 32; ++y) row(y, blue);
    for (int y = 8; y < 16; ++y) row(y, red);
    EXPECT_EQ(r.GetPrimitiveCount(), 2 * 512);

    // The counter is global and may already have counted other draws, so the difference is what is
    // checked.
    unsigned int drawsBefore = g_DrawPrimitiveCount;
    EXPECT_EQ(r.Render(), 3);
    EXPECT_EQ(g_DrawPrimitiveCount - drawsBefore, 3u);
    r.Clear();
    sprites->Reset();
    EXPECT_EQ(testgl::TakeGlError(), 0u);

    std::vector<uint8_t> frame = testgl::ReadFrame();
    // Counts wrong pixels and checks once, so a bad frame gives one failure instead of up to 4096.
    int wrong = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const uint8_t* p = &frame[size_t(4 * (y * 64 + x))];
            Rgba want = y < 32 ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 255};
            if (!testgl::Near(Rgba{p[0], p[1], p[2], p[3]}, want, 1)) ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0);

    // The next frame reuses the index buffer from its start and draws again.
    testgl::Clear(0, 0, 0, 1);
    // Covers just the top-left quarter, so the pixel at (48, 48) also shows that last frame's
    // sprites are not drawn again.
    Sprite(r, blue, 0, 0, 32, 32);
    EXPECT_EQ(r.GetBatch(0).startIndex, 0);
    EXPECT_EQ(r.Render(), 1);
    r.Clear();
    EXPECT_PIXEL_NEAR(16, 16, (Rgba{0, 0, 255, 255}), 1);
    EXPECT_PIXEL_NEAR(48, 48, (Rgba{0, 0, 0, 255}), 0);
}

}  // namespace

namespace {

// Without a device there is no index storage: the batches keep their
// triangle counts but no indices, and nothing is drawn.
TEST(RendererWithoutDevice, CountsPrimitivesButWritesNoIndices) {
    // The renderer finds its device through Ref(), so this test needs every earlier device to be
    // gone.
    ASSERT_EQ(Graphics::Ref(), nullptr);
    // A vertex buffer with a capacity and no storage, enough for the renderer to accept shapes.
    class NoGpuBuffer : public VertexBuffer {
    public:
        NoGpuBuffer() { capacity = 16; }
        void Create(unsigned, const VertexTraits&, BUFFERUSAGE, BUFFERPOOL) override {}
        void Invalidate() override {}
        void Restore() override {}
        void Bind() override {}
        void Synchronize() override { ++syncs; }
        bool HasGpuBuffer() const override { return false; }
        int syncs = 0;
    } buffer;
    Renderer r(64);
    EXPECT_EQ(r.GetIndexBuffer(false), nullptr);
    r.SetVertexBuffer(&buffer);
    r.SetShader(SHADER_TEXTURE);
    r.AddStrip(0, 2);
    r.AddGrid(0, 3, 3);
    ASSERT_EQ(r.GetBatchCount(), 1);
    // The strip gives 2 triangles and the 3 x 3 grid 2 * 2 * 2 = 8. Both share one state and so
    // one batch.
    EXPECT_EQ(r.GetBatch(0).primitiveCount, 10);
    EXPECT_EQ(r.GetBatch(0).indexCount, 0);
    EXPECT_EQ(r.Render(), 1);
    // With no index storage there is no room to run out of, so these triangles do not count as
    // dropped.
    EXPECT_EQ(r.GetDroppedPrimitiveCount(), 0);
}

}  // namespace
