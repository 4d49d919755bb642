/*
 * Checks vertex buffers, index buffers and attribute layouts by drawing and reading pixels back,
 * by asking GL for its attribute state and by looking at return values. The fixture links one
 * program and loads a pixel projection; a test then fills buffers, describes them as three
 * interleaved streams, sets the pointers, applies the program state and draws. Pointers and state
 * have to be in place before the draw, because both reach it through GL's global state. Reference
 * counts tie the objects together: a stream holds its vertex buffer until the vertex data is
 * released.
 */
#include "platform/host/gl_buffers.h"

#include <GLES2/gl2.h>

#include <cstdint>
#include <cstring>

#include "platform/host/gl_program.h"
#include "platform/host/gl_state.h"
#include "tests/support/gl_fixture.h"

namespace {

struct Vertex {  // the 24-byte sprite layout
    float x, y, z;
    uint8_t r, g, b, a;
    float u, v;
};
// 3 * 4 bytes of position, 4 of colour and 2 * 4 of texture coordinates. Padding would break the
// literal offsets 12 and 16 in SpriteStreams.
static_assert(sizeof(Vertex) == 24, "sprite layout");

class GlBuffersTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // A skip in the base class only returns from the base SetUp, so it has to be tested here
        // before any GL work starts.
        if (IsSkipped()) return;
        host::SetShaderDirectory(testgl::ShaderDir());
        program = host::GlProgram::CreateFromFiles("default.vert", "diffuse.frag");
        ASSERT_TRUE(program->IsLinked());
        state = host::GlProgramState::Create(program);
        float projection[16];
        testgl::OrthoPixels(gl->Width(), gl->Height(), projection);
        // Pushed so that TearDown can pop it; the projection stack outlives the test.
        host::PushProjection();
        host::LoadProjection(projection);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        testgl::Clear(0, 0, 0, 1);
    }
    // Runs after a skipped set-up as well, when both pointers are still null.
    void TearDown() override {
        if (state != nullptr) state->Release();
        if (program != nullptr) program->Release();
        host::PopProjection();
    }
    host::GlProgram* program = nullptr;
    host::GlProgramState* state = nullptr;
};

// A w x h rectangle at (x, y) in pixels, one colour, as 4 vertices.
void Rect(Vertex* out, float x, float y, float w, float h, uint32_t rgba) {
    for (int k = 0; k < 4; ++k) {
        Vertex& v = out[k];
        // The low bit of k picks the right edge and the high bit the bottom edge: 0 top-left, 1
        // top-right, 2 bottom-left, 3 bottom-right. With x = 32, w = 32, y = 48, h = 16, vertex 3
        // lands on (64, 64).
        v.x = x + (k % 2) * w;
        v.y = y + (k / 2) * h;
        v.z = 0;
        // Red sits in the top byte and the casts drop the higher bits: 0x00FF00FF gives 0, 255, 0,
        // 255.
        v.r = uint8_t(rgba >> 24);
        v.g = uint8_t(rgba >> 16);
        v.b = uint8_t(rgba >> 8);
        v.a = uint8_t(rgba);
        v.u = float(k % 2);
        v.v = float(k / 2);
    }
}

// The colour stream is normalized, so a byte of 255 reaches the shader as 1.0. The caller owns the
// result and must release it.
host::GlVertexData* SpriteStreams(host::GlVertexBuffer* vb) {
    host::GlVertexData* data = host::GlVertexData::Create();
    data->AddStream(vb, false, 0, host::kSlotPosition, GL_FLOAT, 3);
    data->AddStream(vb, true, 12, host::kSlotColor, GL_UNSIGNED_BYTE, 4);
    data->AddStream(vb, false, 16, host::kSlotTexCoord, GL_FLOAT, 2);
    return data;
}

TEST_F(GlBuffersTest, IndexedQuadsLandWhereTheVerticesSay) {
    Vertex verts[8];
    Rect(verts, 0, 0, 32, 16, 0xFF0000FF);      // red band across the top-left
    Rect(verts + 4, 32, 48, 32, 16, 0x00FF00FF);  // green, bottom right
    host::GlVertexBuffer* vb = host::GlVertexBuffer::Create(sizeof(Vertex), 8, GL_DYNAMIC_DRAW);
    ASSERT_NE(vb, nullptr);
    ASSERT_TRUE(vb->Update(verts, 0, 8));
    host::GlVertexData* data = SpriteStreams(vb);
    host::GlIndexBuffer* ib16 = host::GlIndexBuffer::Create(host::GlIndexBuffer::kIndex16, 12, GL_STATIC_DRAW);
    host::GlIndexBuffer* ib32 = host::GlIndexBuffer::Create(host::GlIndexBuffer::kIndex32, 12, GL_STATIC_DRAW);
    // Two triangles per rectangle, 0-1-2 and 3-2-1, which share the diagonal from top-right to
    // bottom-left.
    const uint16_t i16[12] = {0, 1, 2, 3, 2, 1, 4, 5, 6, 7, 6, 5};
    const uint32_t i32[12] = {0, 1, 2, 3, 2, 1, 4, 5, 6, 7, 6, 5};
    ASSERT_TRUE(ib16->Update(i16, 0, 12));
    ASSERT_TRUE(ib32->Update(i32, 0, 12));
    EXPECT_EQ(ib16->IndexSize(), 2);
    EXPECT_EQ(ib32->IndexSize(), 4);

    data->SetupPointers();
    state->Apply(nullptr);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ib16->Name());
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ib32->Name());
    // With an index buffer bound, the last argument is a byte offset: skipping six 4-byte indices
    // starts at byte 24, the green rectangle.
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, reinterpret_cast<const void*>(6 * 4));
    EXPECT_EQ(testgl::TakeGlError(), 0u);

    // The probes sit just inside and just outside the edges: (31, 15) is the red band's last
    // pixel, while (1, 17) and (33, 1) lie beyond it.
    EXPECT_PIXEL_NEAR(1, 1, (testgl::Rgba{255, 0, 0, 255}), 0);
    EXPECT_PIXEL_NEAR(31, 15, (testgl::Rgba{255, 0, 0, 255}), 0);
    EXPECT_PIXEL_NEAR(1, 17, (testgl::Rgba{0, 0, 0, 255}), 0);
    EXPECT_PIXEL_NEAR(33, 1, (testgl::Rgba{0, 0, 0, 255}), 0);
    EXPECT_PIXEL_NEAR(40, 50, (testgl::Rgba{0, 255, 0, 255}), 0);
    EXPECT_PIXEL_NEAR(63, 63, (testgl::Rgba{0, 255, 0, 255}), 0);

    // A model-view with a translation row moves the red band down 20 px.
    testgl::Clear(0, 0, 0, 1);
    const float mv[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 20, 0, 1};
    state->Apply(mv);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ib16->Name());
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
    // The band now covers rows 20 to 35, so row 1 is black again and row 21 is red.
    EXPECT_PIXEL_NEAR(1, 1, (testgl::Rgba{0, 0, 0, 255}), 0);
    EXPECT_PIXEL_NEAR(1, 21, (testgl::Rgba{255, 0, 0, 255}), 0);

    ib32->Release();
    ib16->Release();
    data->Release();
    vb->Release();
}

TEST_F(GlBuffersTest, UpdatesOutsideTheBufferAreRefused) {
    host::GlVertexBuffer* vb = host::GlVertexBuffer::Create(24, 10, GL_STREAM_DRAW);
    host::GlIndexBuffer* ib = host::GlIndexBuffer::Create(host::GlIndexBuffer::kIndex16, 10, GL_STATIC_DRAW);
    ASSERT_NE(vb, nullptr);
    ASSERT_NE(ib, nullptr);
    // Room for 11 elements, so even the oversized {0, 11} case names source bytes that exist.
    uint8_t bytes[24 * 11] = {};
    // Ranges count elements, not bytes, in buffers of 10. {9, 2} would end at 11; {3, 0} shows
    // that an empty update is refused; 0x7FFFFFFF + 2 overflows an int, so a bounds check that
    // simply adds the two would let it through.
    struct Case {
        int first, count;
        bool ok;
    } cases[] = {{0, 10, true}, {9, 1, true}, {5, 5, true}, {0, 11, false}, {10, 1, false},
                 {-1, 2, false}, {3, 0, false}, {9, 2, false}, {0x7FFFFFFF, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "first " << c.first << " count " << c.count);
        EXPECT_EQ(vb->Update(bytes, c.first, c.count), c.ok);
        EXPECT_EQ(ib->Update(bytes, c.first, c.count), c.ok);
    }
    EXPECT_FALSE(vb->Update(nullptr, 0, 1));
    // A write past the end that reached GL would leave an error here, so the refusals have to come
    // first.
    EXPECT_EQ(testgl::TakeGlError(), 0u);
    EXPECT_EQ(host::GlVertexBuffer::Create(0, 10, GL_STATIC_DRAW), nullptr);
    EXPECT_EQ(host::GlVertexBuffer::Create(24, 0, GL_STATIC_DRAW), nullptr);
    EXPECT_EQ(host::GlIndexBuffer::Create(host::GlIndexBuffer::kIndex32, -4, GL_STATIC_DRAW), nullptr);
    ib->Release();
    vb->Release();
}

TEST_F(GlBuffersTest, SetupEnablesOnlyTheListedSlots) {
    host::GlVertexBuffer* vb = host::GlVertexBuffer::Create(24, 4, GL_DYNAMIC_DRAW);
    host::GlVertexData* data = SpriteStreams(vb);
    // One reference from Create plus three from the streams.
    EXPECT_EQ(vb->RefCount(), 4);  // one per stream
    // Left over from a 36-byte mesh layout.
    glEnableVertexAttribArray(host::kSlotNormal);
    glEnableVertexAttribArray(host::kSlotTexCoord1);
    // Has to switch off the two leftover slots as well as switch on its own three.
    data->SetupPointers();
    auto enabled = [](int slot) {
        GLint on = 0;
        glGetVertexAttribiv(slot, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &on);
        return on != 0;
    };
    EXPECT_TRUE(enabled(host::kSlotPosition));
    EXPECT_TRUE(enabled(host::kSlotColor));
    EXPECT_TRUE(enabled(host::kSlotTexCoord));
    EXPECT_FALSE(enabled(host::kSlotTexCoord1));
    EXPECT_FALSE(enabled(host::kSlotNormal));
    GLint normalized = 0, stride = 0, size = 0;
    glGetVertexAttribiv(host::kSlotColor, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED, &normalized);
    glGetVertexAttribiv(host::kSlotColor, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &stride);
    glGetVertexAttribiv(host::kSlotColor, GL_VERTEX_ATTRIB_ARRAY_SIZE, &size);
    EXPECT_EQ(normalized, GL_TRUE);
    EXPECT_EQ(stride, 24);
    EXPECT_EQ(size, 4);
    // For an attribute backed by a buffer, GL reports the pointer as the byte offset into it.
    void* offset = nullptr;
    glGetVertexAttribPointerv(host::kSlotTexCoord, GL_VERTEX_ATTRIB_ARRAY_POINTER, &offset);
    EXPECT_EQ(reinterpret_cast<size_t>(offset), 16u);
    // A null buffer, slot 16 and five components are each refused; GL takes one to four components
    // per attribute.
    EXPECT_FALSE(data->AddStream(nullptr, false, 0, 0, GL_FLOAT, 3));
    EXPECT_FALSE(data->AddStream(vb, false, 0, 16, GL_FLOAT, 3));
    EXPECT_FALSE(data->AddStream(vb, false, 0, 0, GL_FLOAT, 5));
    data->Release();
    // Three references went with the data, and the refused AddStream calls left none behind.
    EXPECT_EQ(vb->RefCount(), 1);
    vb->Release();
}

}  // namespace
