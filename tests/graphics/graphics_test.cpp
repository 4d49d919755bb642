/*
 * Draws small scenes through the graphics device on a real GL context and reads pixels back to
 * check shaders, blending, depth, lighting, textures and recovery from a lost context. The fixture
 * owns one device with a sprite buffer, a mesh buffer and an index buffer. Write fills vertices
 * and indices, and Submit uploads them, sets every device state and draws; Draw does both.
 * Textures, uniforms and matrices are fixture members that a test sets first and that stay set for
 * later draws. Other tests look at the device's dirty bits, counters and tables directly.
 */
#include "graphics/graphics.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "graphics/engine_vertex_buffer.h"
#include "graphics/index_buffer.h"
#include "graphics/surface.h"
#include "graphics/texture.h"
#include "graphics/texture_gl.h"
#include "platform/host/gl_program.h"
#include "platform/host/gl_render_state.h"
#include "platform/host/gl_state.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/png_writer.h"

namespace {

using testgl::Rgba;

// The bytes of one vertex in the sprite buffer, 24 in all. The order and types must match what
// SpriteVertexTraits describes, since the vertices are written through this struct and read by GL
// through the traits.
struct SpriteVertex {
    float x, y, z;
    unsigned char r, g, b, a;
    float u, v;
};

// The same for the mesh buffer: a normal sits between position and colour, which makes 36 bytes.
// It must agree with MeshVertexTraits.
struct MeshVertex {
    float x, y, z;
    float nx, ny, nz;
    unsigned char r, g, b, a;
    float u, v;
};

// A quad in pixels (y down) at depth z, corners in the game's order:
// k = 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
struct Quad {
    // A smaller z is nearer to the eye. The depth tests put the near quad at -100 and the far one
    // at 100.
    float x, y, w, h, z;
    Rgba color;
};

// Shared setup and drawing helpers. The usual order is to fill slots, uniforms and matrices, then
// call Draw, then read pixels. Vertex and index positions move on from draw to draw, so data of an
// earlier draw stays usable through the first index that Write returned.
class GraphicsTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // A skip inside the base SetUp returns from that function alone. Without this check the
        // device would be made with no context behind it. TearDown copes with the skipped case
        // because deleting a null device does nothing.
        if (IsSkipped()) return;
        host::SetShaderDirectory(testgl::ShaderDir());
        device = new Graphics();
        device->Initialize();
        SetDisplaySize(gl->Width(), gl->Height());
        VertexTraits traits;
        SpriteVertexTraits::GetTraits(traits);
        sprites = device->CreateVertexBuffer(256, traits, BU_STREAM, BP_DEFAULT);
        MeshVertexTraits::GetTraits(traits);
        meshes = device->CreateVertexBuffer(256, traits, BU_STREAM, BP_DEFAULT);
        indices = device->CreateIndexBuffer(1024, 2, BU_STREAM, BP_DEFAULT);
        testgl::OrthoPixels(gl->Width(), gl->Height(), projection.m);
        testgl::Clear(0, 0, 0, 1);
    }

    void TearDown() override {
        delete device;
        device = nullptr;
        for (Texture* t : owned) delete t;
    }

    // A solid w x h texture (RGBA), nearest filtering.
    Texture* Solid(Rgba c, int w = 2, int h = 2) {
        // Rows are addressed through the pitch because a surface may pad them; writing w * h
        // pixels in one run would put later rows in the wrong place.
        Surface s(w, h, PixelFormatRGBA8888());
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) std::memcpy(s.GetData() + y * s.GetPitch() + x * 4, &c, 4);
        }
        Texture* t = new Texture();
        EXPECT_TRUE(t->CreateFromSurface(s));
        t->GetEngineTexture()->SetTexParameters(GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE);
        // The fixture deletes the texture in TearDown, so tests must not delete what this returns.
        owned.push_back(t);
        return t;
    }

    // Writes the quads through a fresh range and their indices (0,1,2)
    // (3,2,1) after what is in the index buffer; returns the first index.
    int Write(const std::vector<Quad>& quads) {
        // Four vertices for each quad. For k = 0..3 the remainder k % 2 picks the left or right
        // edge and k / 2 the top or bottom one, so k = 2 is x, y + h with texture coordinates 0,
        // 1.
        VertexBufferMap map = sprites->CreateMap(int(quads.size()) * 4);
        EXPECT_TRUE(map.IsValid());
        VertexIterator<SpriteVertex> it = map.Iterate<SpriteVertex>(0);
        for (const Quad& q : quads) {
            for (int k = 0; k < 4; ++k, ++it) {
                SpriteVertex& v = *it;
                v.x = q.x + (k % 2) * q.w;
                v.y = q.y + (k / 2) * q.h;
                v.z = q.z;
                v.r = q.color.r;
                v.g = q.color.g;
                v.b = q.color.b;
                v.a = q.color.a;
                v.u = float(k % 2);
                v.v = float(k / 2);
            }
        }
        return WriteIndices(map.start, int(quads.size()));
    }

    // Indices count from the start of the vertex buffer, not from the new range: with base 8, the
    // second quad uses vertices 12 to 15. That is why Submit can pass 0 as the base vertex.
    int WriteIndices(int base, int quadCount) {
        unsigned short* idx = static_cast<unsigned short*>(indices->Lock(0));
        EXPECT_NE(idx, nullptr);
        int first = written;
        for (int q = 0; q < quadCount; ++q) {
            // Both triangles run clockwise on the screen, matching the clockwise front face of the
            // shader states, which have culling switched on. Turning one of them round would make
            // half the quad disappear.
            const int order[6] = {0, 1, 2, 3, 2, 1};
            for (int k : order) idx[written++] = static_cast<unsigned short>(base + q * 4 + k);
        }
        // The dirty range is in bytes, two for each index. The start may only move down, so
        // indices from an earlier write that were not uploaded yet stay covered; the end can
        // simply be set because written only grows.
        indices->dirtyStart = first * 2 < indices->dirtyStart ? first * 2 : indices->dirtyStart;
        indices->dirtyEnd = written * 2;
        indices->Unlock();
        return first;
    }

    // Uploads the CPU copies first, then sets each kind of state, and draws last. Each setter
    // marks its state as dirty, so the draw sends everything again and does not depend on what an
    // earlier draw left behind. Empty slots are set to null as well, which clears textures of the
    // previous draw.
    void Submit(VertexBuffer* vb, int state, int firstIndex, int quadCount, DEPTHTEST depth = DT_OFF) {
        vb->Synchronize();
        indices->Synchronize();
        device->SetVertexBuffer(vb);
        device->SetIndexBuffer(indices);
        device->SetDepthTest(depth);
        device->SetShader(state);
        device->SetUniforms(uniforms);
        for (int s = 0; s < Graphics::kTextureSlots; ++s) device->SetTexture(s, slots[s]);
        device->SetTransform(TT_WORLD, world);
        device->SetTransform(TT_VIEW, view);
        device->SetTransform(TT_PROJECTION, projection);
        device->DrawPrimitive(PT_TRIANGLELIST, quadCount * 2, 0, quadCount * 4, firstIndex, quadCount * 6);
    }

    void Draw(int state, const std::vector<Quad>& quads, DEPTHTEST depth = DT_OFF) {
        int first = Write(quads);
        Submit(sprites, state, first, int(quads.size()), depth);
    }

    Graphics* device = nullptr;
    VertexBuffer* sprites = nullptr;
    VertexBuffer* meshes = nullptr;
    IndexBuffer* indices = nullptr;
    int written = 0;
    ITexture* slots[Graphics::kTextureSlots] = {};
    UniformData uniforms;
    Nox::Transform world, view, projection;
    std::vector<Texture*> owned;
};

TEST_F(GraphicsTest, TexturedQuadHasTheImageUprightInRgbaOrder) {
    // 2 x 2 PNG: red, green on the top row; blue, half-transparent white below.
    std::vector<uint8_t> px = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    std::vector<uint8_t> png = testpng::MakePng(2, 2, 6, px);
    Texture* t = new Texture();
    owned.push_back(t);
    ASSERT_TRUE(t->CreateFromFileInMemory(png.data(), int(png.size()), 0, 0, 0));
    EXPECT_EQ(t->GetWidth(), 2);
    EXPECT_EQ(t->GetBitsPerPixel(), 32);
    t->GetEngineTexture()->SetTexParameters(GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE);
    slots[0] = t;
    // Vertex RGB is ignored by state 1; alpha multiplies.
    Draw(SHADER_TEXTURE, {{16, 16, 32, 32, 0, {0, 0, 0, 255}}});
    EXPECT_EQ(testgl::TakeGlError(), 0u);
    // The quad covers 16 to 48 in both directions, so each of the four texels fills 16 x 16 pixels
    // and the sample points lie well inside them. Nearest filtering keeps the colours from mixing.
    EXPECT_PIXEL_NEAR(20, 20, (Rgba{255, 0, 0, 255}), 1);
    EXPECT_PIXEL_NEAR(44, 20, (Rgba{0, 255, 0, 255}), 1);
    EXPECT_PIXEL_NEAR(20, 44, (Rgba{0, 0, 255, 255}), 1);
    // With alpha 128 the white gives 255 * 0.5 = 128 over black. The alpha channel goes through
    // the same blend: 128 * 0.5 + 255 * 0.5 is about 192.
    EXPECT_PIXEL_NEAR(44, 44, (Rgba{128, 128, 128, 192}), 2);  // straight alpha blended over black
    EXPECT_PIXEL_NEAR(8, 8, (Rgba{0, 0, 0, 255}), 0);
    EXPECT_PIXEL_NEAR(50, 50, (Rgba{0, 0, 0, 255}), 0);

    // The world translation (fourth row) moves the quad; the view applies after it.
    testgl::Clear(0, 0, 0, 1);
    // The world moves the quad 16 pixels left and the view 16 pixels up, so it now covers 0 to 32.
    // The pixel at 40, 40, which was inside before, must be background.
    world.m[12] = -16;
    view.m[13] = -16;
    Draw(SHADER_TEXTURE, {{16, 16, 32, 32, 0, {0, 0, 0, 255}}});
    EXPECT_PIXEL_NEAR(4, 4, (Rgba{255, 0, 0, 255}), 1);
    EXPECT_PIXEL_NEAR(28, 28, (Rgba{128, 128, 128, 192}), 2);
    EXPECT_PIXEL_NEAR(40, 40, (Rgba{0, 0, 0, 255}), 0);
}

// One draw of a single quad: the textures for slots 0 and 1, the vertex colour, and the expected
// result. The alpha in want is not compared.
struct FamilyCase {
    const char* name;
    int state;
    Rgba t0, t1, color;
    Rgba want;  // over a background of (40, 40, 40, 255)
};

TEST_F(GraphicsTest, ShaderFamiliesCombineTexturesAndColourAsNamed) {
    // The colour {9, 9, 9} marks the cases where the vertex RGB must have no effect, and half has
    // the colour of t0 at about half alpha, so a state that takes alpha from the wrong source
    // gives a different result.
    const Rgba t0 = {200, 100, 50, 255}, t1 = {40, 80, 120, 255}, half = {200, 100, 50, 128};
    const FamilyCase cases[] = {
        // alpha t0.a * c.a = 0.5: 0.5 * src + 0.5 * 40
        {"texture", SHADER_TEXTURE, t0, t1, {9, 9, 9, 128}, {120, 70, 45, 0}},
        {"texture add", SHADER_TEXTURE_ADD, t0, t1, {9, 9, 9, 128}, {140, 90, 65, 0}},
        {"texture opaque", SHADER_TEXTURE_OPAQUE, half, t1, {9, 9, 9, 0}, {200, 100, 50, 0}},
        {"diffuse alpha", SHADER_DIFFUSE_ALPHA, half, t1, {250, 0, 100, 255}, {145, 20, 70, 0}},
        {"diffuse alpha add", SHADER_DIFFUSE_ALPHA_ADD, half, t1, {250, 0, 100, 255}, {165, 40, 90, 0}},
        {"diffuse", SHADER_DIFFUSE, half, t1, {250, 0, 100, 128}, {145, 20, 70, 0}},
        {"diffuse add", SHADER_DIFFUSE_ADD, half, t1, {250, 0, 100, 128}, {165, 40, 90, 0}},
        {"diffuse opaque", SHADER_DIFFUSE_OPAQUE, half, t1, {250, 0, 100, 0}, {250, 0, 100, 0}},
        {"texture add texture", SHADER_TEXTURE_ADD_TEXTURE, t0, t1, {9, 9, 9, 255}, {240, 180, 170, 0}},
        {"texture add diffuse", SHADER_TEXTURE_ADD_DIFFUSE, t0, t1, {100, 200, 0, 255}, {255, 255, 50, 0}},
        {"texture add diffuse, black", SHADER_TEXTURE_ADD_DIFFUSE, t0, t1, {0, 0, 0, 255}, {200, 100, 50, 0}},
        // t0 * t1 = (31, 31, 24); alpha 1
        {"texture mod texture", SHADER_TEXTURE_MOD_TEXTURE, t0, t1, {9, 9, 9, 255}, {31, 31, 24, 0}},
        {"texture mod texture add", SHADER_TEXTURE_MOD_TEXTURE_ADD, t0, t1, {9, 9, 9, 255}, {71, 71, 64, 0}},
        // t0 * c: black shadows stay black, alpha 0.5
        {"texture mod diffuse", SHADER_TEXTURE_MOD_DIFFUSE, t0, t1, {0, 0, 0, 128}, {20, 20, 20, 0}},
        {"texture mod diffuse tint", SHADER_TEXTURE_MOD_DIFFUSE, t0, t1, {255, 128, 0, 255}, {200, 50, 0, 0}},
        {"texture mod diffuse add", SHADER_TEXTURE_MOD_DIFFUSE_ADD, t0, t1, {255, 128, 0, 255}, {240, 90, 40, 0}},
    };
    for (const FamilyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The grey background separates blending from adding: at alpha 0.5 a red of 200 gives 100
        // + 20 = 120 when blended but 100 + 40 = 140 when added. On black both would be 100.
        testgl::Clear(40 / 255.0f, 40 / 255.0f, 40 / 255.0f, 1);
        slots[0] = Solid(c.t0);
        slots[1] = Solid(c.t1);
        Draw(c.state, {{8, 8, 48, 48, 0, c.color}});
        Rgba got = testgl::Pixel(32, 32);
        EXPECT_NEAR(got.r, c.want.r, 2);
        // A tolerance of 2 covers rounding, since 128 / 255 is slightly more than a half. Sums
        // above 255 saturate, as with 200 + 100 in the red of "texture add diffuse".
        EXPECT_NEAR(got.g, c.want.g, 2);
        EXPECT_NEAR(got.b, c.want.b, 2);
    }
    EXPECT_EQ(testgl::TakeGlError(), 0u);
}

class LitTest : public GraphicsTest {
protected:
    // A 48 x 48 mesh quad facing the eye (normal towards -z), centred on
    // (32, 32), lit with the uniforms set on the test's uniform data.
    void DrawLit(int state, float nz) {
        // The position and colour are the same in each call, so differences between two draws come
        // from the normal, the shader state, the textures or the uniforms.
        VertexBufferMap map = meshes->CreateMap(4);
        ASSERT_TRUE(map.IsValid());
        VertexIterator<MeshVertex> it = map.Iterate<MeshVertex>(0);
        for (int k = 0; k < 4; ++k, ++it) {
            MeshVertex& v = *it;
            v.x = 8 + (k % 2) * 48.0f;
            v.y = 8 + (k / 2) * 48.0f;
            v.z = 0;
            v.nx = v.ny = 0;
            v.nz = nz;
            v.r = v.g = v.b = v.a = 255;
            v.u = float(k % 2);
            v.v = float(k / 2);
        }
        int first = WriteIndices(map.start, 1);
        Submit(meshes, state, first, 1);
    }
};

TEST_F(LitTest, PointLightFallsOffLinearlyBetweenTheRanges) {
    slots[0] = Solid({200, 100, 250, 255});
    // Far in front of the quad: every corner sees the light head on
    // (cos > 0.999) at a distance of about 1000.6.
    uniforms.SetUniform("u_lightPos", Vector<float, 3>(32, 32, -1000));
    uniforms.SetUniform("u_lightAmbient", Vector<float, 3>(0.2f, 0.2f, 0.2f));
    uniforms.SetUniform("u_lightDiffuse", Vector<float, 3>(0.5f, 0.5f, 0.5f));
    // Light is ambient 0.2 plus diffuse 0.5 times a range factor, which is 1 up to the first
    // distance and 0 from the second. Half way, (1500 - 1000.6) / 1000 is about 0.5, so the light
    // is 0.2 + 0.25 = 0.45 and a red of 200 becomes 90.
    struct Case {
        const char* name;
        Vector<float, 2> range;
        float nz;
        float light;
    } cases[] = {
        {"inside full range", {2000, 3000}, -1, 0.7f},
        {"beyond the zero distance", {10, 20}, -1, 0.2f},
        {"half way", {500, 1500}, -1, 0.45f},
        {"facing away", {2000, 3000}, 1, 0.2f},
        {"zero normal", {2000, 3000}, 0, 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testgl::Clear(0, 0, 0, 1);
        uniforms.SetUniform("u_lightRange", c.range);
        DrawLit(SHADER_TEXTURE_LIT, c.nz);
        Rgba got = testgl::Pixel(32, 32);
        EXPECT_NEAR(got.r, 200 * c.light, 2.5);
        EXPECT_NEAR(got.g, 100 * c.light, 2.5);
        EXPECT_NEAR(got.b, 250 * c.light, 2.5);
        EXPECT_EQ(got.a, 255);
    }
    // A light just in front of the top-left corner: that corner is lit
    // fully, the far corner at a grazing angle.
    testgl::Clear(0, 0, 0, 1);
    uniforms.SetUniform("u_lightRange", Vector<float, 2>(2000, 3000));
    uniforms.SetUniform("u_lightPos", Vector<float, 3>(8, 8, -10));
    DrawLit(SHADER_TEXTURE_LIT, -1);
    // Both corners are inside the full range, so the angle alone makes the difference. At the far
    // corner the light is about 68 pixels away sideways and 10 in front, a cosine near 0.15, so
    // red is about 55 there against nearly 140 at the lit corner.
    EXPECT_GT(testgl::Pixel(10, 10).r, testgl::Pixel(54, 54).r + 40);
}

TEST_F(LitTest, ReflectionAddsTheSecondTextureAtItsOpacity) {
    slots[0] = Solid({100, 100, 100, 255});
    slots[1] = Solid({80, 40, 0, 255});
    uniforms.SetUniform("u_lightPos", Vector<float, 3>(32, 32, -100));
    uniforms.SetUniform("u_lightAmbient", Vector<float, 3>(0.5f, 0.5f, 0.5f));
    // With no diffuse part, the angle and range of the light have no effect: the base is 100 * 0.5
    // = 50, and the reflection adds 80 * 0.5 = 40 to red and 40 * 0.5 = 20 to green.
    uniforms.SetUniform("u_lightDiffuse", Vector<float, 3>(0, 0, 0));
    uniforms.SetUniform("u_lightRange", Vector<float, 2>(200, 300));
    uniforms.SetUniform("u_reflectOpacity", 0.5f);
    DrawLit(SHADER_REFLECT_LIT, -1);
    Rgba got = testgl::Pixel(32, 32);
    EXPECT_NEAR(got.r, 50 + 40, 2);
    EXPECT_NEAR(got.g, 50 + 20, 2);
    EXPECT_NEAR(got.b, 50, 2);
    // The other uniforms keep their values, so this changes the opacity alone. The new quad covers
    // the first one, which is why no clear is needed.
    uniforms.SetUniform("u_reflectOpacity", 0.0f);
    DrawLit(SHADER_REFLECT_LIT, -1);
    EXPECT_PIXEL_NEAR(32, 32, (Rgba{50, 50, 50, 255}), 2);
}

// The near quad is drawn first in each case, so the far one can show only if its own test is off
// or the near quad left no depth behind. A value outside the enum must act like DT_OFF.
TEST_F(GraphicsTest, DepthModesTestAndWriteAsNamed) {
    const Rgba red = {255, 0, 0, 255}, green = {0, 255, 0, 255};
    struct Case {
        const char* name;
        DEPTHTEST nearMode, farMode;
        Rgba want;
    } cases[] = {
        {"read-write keeps the near quad", DT_READWRITE, DT_READWRITE, red},
        {"off lets the far quad over it", DT_READWRITE, DT_OFF, green},
        {"read-only writes no depth", DT_READONLY, DT_READWRITE, green},
        {"read-only still tests", DT_READWRITE, DT_READONLY, red},
        {"unknown values are off", DT_READWRITE, DEPTHTEST(7), green},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testgl::Clear(0, 0, 0, 1);
        Draw(SHADER_DIFFUSE_OPAQUE, {{8, 8, 48, 48, -100, red}}, c.nearMode);
        Draw(SHADER_DIFFUSE_OPAQUE, {{8, 8, 48, 48, 100, green}}, c.farMode);
        EXPECT_PIXEL_NEAR(32, 32, c.want, 0);
    }
    GLboolean mask = GL_FALSE;
    // Leaves the depth mask closed on purpose. glClear respects that mask, so ClearDepth has to
    // open it for the clear and then put back the value it found.
    Draw(SHADER_DIFFUSE_OPAQUE, {{8, 8, 4, 4, 0, red}}, DT_READONLY);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    EXPECT_EQ(mask, GL_FALSE);
    device->ClearDepth(1.0f);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    EXPECT_EQ(mask, GL_FALSE);  // the saved mask comes back
}

TEST_F(GraphicsTest, StartIndexSelectsTheRunOfIndices) {
    const Rgba red = {255, 0, 0, 255}, blue = {0, 0, 255, 255};
    int first = Write({{0, 0, 16, 16, 0, red}, {40, 40, 16, 16, 0, blue}});
    // Each quad has six indices, so first + 6 starts at the blue quad. The red one is in the same
    // buffers and must not appear.
    Submit(sprites, SHADER_DIFFUSE, first + 6, 1);
    EXPECT_PIXEL_NEAR(8, 8, (Rgba{0, 0, 0, 255}), 0);
    EXPECT_PIXEL_NEAR(48, 48, blue, 0);
    EXPECT_EQ(g_DrawTriangleCount > 0, true);
}

TEST_F(GraphicsTest, BeginSendsEveryStateAgain) {
    const Rgba red = {255, 0, 0, 255};
    int first = Write({{8, 8, 48, 48, 0, red}});
    Submit(sprites, SHADER_DIFFUSE_OPAQUE, first, 1);
    EXPECT_EQ(device->GetDirty(), 0u);
    // Someone else uses GL between frames.
    glUseProgram(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    for (int slot = 0; slot < 8; ++slot) glDisableVertexAttribArray(slot);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ZERO, GL_ZERO);
    testgl::Clear(0, 0, 0, 1);
    device->Begin();
    // Seven kinds of state have one bit each, 0x01 to 0x40, and together they make 0x7F.
    EXPECT_EQ(device->GetDirty(), 0x7Fu);
    // Draws without calling a setter first, so buffers, shader, textures and matrices must all
    // come from what the device remembers. With the blend function set to zero above, a blend
    // state that was not sent again would turn the quad black.
    device->DrawPrimitive(PT_TRIANGLELIST, 2, 0, 4, first, 6);
    EXPECT_PIXEL_NEAR(32, 32, red, 0);
    EXPECT_EQ(testgl::TakeGlError(), 0u);
}

TEST_F(GraphicsTest, SettersMarkDirtyAndADrawWithoutBuffersChangesNothing) {
    device->Begin();
    device->DrawPrimitive(PT_TRIANGLELIST, 2, 0, 4, 0, 6);  // no buffers set
    // A draw that cannot run must leave the dirty bits set, or the states would be missing from
    // the next draw that can.
    EXPECT_EQ(device->GetDirty(), 0x7Fu);
    Write({{8, 8, 8, 8, 0, {255, 255, 255, 255}}});
    Submit(sprites, SHADER_DIFFUSE, 0, 1);
    EXPECT_EQ(device->GetDirty(), 0u);
    struct Case {
        const char* name;
        void (*set)(Graphics*, VertexBuffer*);
        uint32_t bit;
    } cases[] = {
        {"transform", [](Graphics* g, VertexBuffer*) { g->SetTransform(TT_VIEW, Nox::Transform()); }, 0x01},
        {"shader", [](Graphics* g, VertexBuffer*) { g->SetShader(1); }, 0x02},
        {"same vertex buffer", [](Graphics* g, VertexBuffer* vb) { g->SetVertexBuffer(vb); }, 0x04},
        {"index buffer", [](Graphics* g, VertexBuffer*) { g->SetIndexBuffer(nullptr); }, 0x08},
        {"texture", [](Graphics* g, VertexBuffer*) { g->SetTexture(0, nullptr); }, 0x10},
        {"depth", [](Graphics* g, VertexBuffer*) { g->SetDepthTest(DT_OFF); }, 0x20},
        {"uniforms", [](Graphics* g, VertexBuffer*) { g->SetUniforms(UniformData()); }, 0x40},
    };
    // Submit leaves no dirty bits, so the bit seen afterwards belongs to the one setter under
    // test. Setting the same vertex buffer again still marks it: setters do not compare with the
    // old value.
    for (const Case& c : cases) {
        device->Begin();
        Submit(sprites, SHADER_DIFFUSE, 0, 1);
        c.set(device, sprites);
        EXPECT_EQ(device->GetDirty(), c.bit) << c.name;
    }
}

TEST_F(GraphicsTest, BufferWithoutGpuSideDrawsNothing) {
    VertexTraits traits;
    SpriteVertexTraits::GetTraits(traits);
    // A size of 0 gives a buffer object without a GL buffer behind it. Mapping it gives an invalid
    // map, and a draw with it is dropped before the draw counter goes up, although the indices are
    // in order.
    VertexBuffer* broken = device->CreateVertexBuffer(0, traits, BU_DYNAMIC, BP_DEFAULT);
    EXPECT_FALSE(broken->HasGpuBuffer());
    EXPECT_FALSE(broken->CreateMap(1).IsValid());
    broken->Desynchronize(0, 100);
    broken->Synchronize();  // nothing to upload to
    Write({{8, 8, 48, 48, 0, {255, 0, 0, 255}}});
    unsigned int before = g_DrawPrimitiveCount;
    Submit(broken, SHADER_DIFFUSE_OPAQUE, 0, 1);
    EXPECT_EQ(g_DrawPrimitiveCount, before);
    EXPECT_PIXEL_NEAR(32, 32, (Rgba{0, 0, 0, 255}), 0);
    EXPECT_EQ(testgl::TakeGlError(), 0u);
    device->DeleteVertexBuffer(broken);
    // The sprite and mesh buffers of the fixture are the two that remain.
    EXPECT_EQ(device->GetVertexBuffers().Count(), 2);
}

TEST_F(GraphicsTest, ContextRecreateRestoresProgramsBuffersAndFileTextures) {
    std::vector<uint8_t> px = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 0, 255};
    std::vector<uint8_t> png = testpng::MakePng(2, 2, 6, px);
    Texture* t = new Texture();
    owned.push_back(t);
    ASSERT_TRUE(t->CreateFromFileInMemory(png.data(), int(png.size()), 0, 0, 0));
    slots[0] = t;
    slots[1] = Solid({10, 20, 30, 255});
    int first = Write({{4, 4, 28, 28, 0, {0, 0, 0, 255}}, {30, 30, 30, 30, 0, {0, 0, 0, 200}}});
    Submit(sprites, SHADER_TEXTURE_ADD_TEXTURE, first, 2);
    // The whole frame is kept and compared byte by byte at the end, so any difference in programs,
    // vertices, indices or textures after the rebuild fails the test.
    std::vector<uint8_t> before = testgl::ReadFrame();

    ASSERT_TRUE(gl->Recreate());
    device->Restore();
    // Restore drops the current shader and the textures, and leaves nothing marked dirty. The next
    // draw depends on the setters being called again, which Submit does.
    EXPECT_EQ(device->GetDirty(), 0u);
    EXPECT_EQ(device->GetCurrentShaderState(), nullptr);
    EXPECT_EQ(device->GetTexture(0), nullptr);
    EXPECT_EQ(device->GetPrograms().Count(), Graphics::kProgramCount);
    // The texture loader decodes file textures again; the solid one is
    // made again by its owner.
    ASSERT_TRUE(t->CreateFromFileInMemory(png.data(), int(png.size()), 0, 0, 0));
    slots[1] = Solid({10, 20, 30, 255});
    testgl::Clear(0, 0, 0, 1);
    // Vertices and indices come back from the CPU copies alone.
    Submit(sprites, SHADER_TEXTURE_ADD_TEXTURE, first, 2);
    EXPECT_EQ(testgl::TakeGlError(), 0u);
    EXPECT_TRUE(testgl::ReadFrame() == before);
}

// A texture whose owner did not make it again after a rebuild holds a name of
// the lost context; the new context may have given that number to another
// texture, which must not be drawn in its place.
TEST_F(GraphicsTest, ATextureNotMadeAgainAfterARebuildBindsNothing) {
    Texture* stale = Solid({255, 0, 0, 255});
    unsigned oldName = stale->GetId();
    ASSERT_NE(oldName, 0u);
    ASSERT_TRUE(gl->Recreate());
    device->Restore();
    // New textures until one gets the old number (a new context counts from 1).
    Texture* fresh = nullptr;
    // Keeps the new textures alive while it searches, because a deleted one could give its number
    // back. The limit of 64 ends the search if the number does not turn up, and the assertion
    // after it reports that.
    for (int i = 0; i < 64 && (fresh == nullptr || fresh->GetId() != oldName); ++i) fresh = Solid({0, 255, 0, 255});
    ASSERT_EQ(fresh->GetId(), oldName);
    // The stale texture must answer 0 rather than its old number, which now belongs to a green
    // texture. Binding it must not put that one in the slot either.
    EXPECT_EQ(stale->GetId(), 0u);
    stale->Bind(3);
    EXPECT_NE(host::BoundTexture2D(3), oldName);
    // Drawn with the stale texture the quad shows no green.
    slots[0] = stale;
    int first = Write({{0, 0, 32, 32, 0, {255, 255, 255, 255}}});
    Submit(sprites, SHADER_TEXTURE_OPAQUE, first, 1);
    EXPECT_NE(testgl::Pixel(16, 16).g, 255);
    slots[0] = nullptr;
}

TEST_F(GraphicsTest, ScreenPixelsComeTopRowFirstAndScaleWithTheFrame) {
    int w = gl->Width(), h = gl->Height();
    glEnable(GL_SCISSOR_TEST);
    // Top half red, bottom half blue; in the top half every odd column green.
    glScissor(0, h / 2, w, h / 2);
    // Scissor rectangles count from the bottom of the frame, so a y of h / 2 selects the upper
    // half. GetScreenPixels counts from the top.
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(0, 0, w, h / 2);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(0, 1, 0, 1);
    for (int x = 1; x < w; x += 2) {
        glScissor(x, h / 2, 1, h / 2);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);

    std::vector<unsigned char> out(size_t(w) * h * 3, 7);
    // The 4 x 4 block starts two rows above the middle, so it crosses the border: two rows of red
    // and green columns, then two blue ones. A result with the bottom row first would start with
    // blue.
    device->GetScreenPixels(0, h / 2 - 2, 4, 4, out.data());
    const unsigned char want[4][4][3] = {
        {{255, 0, 0}, {0, 255, 0}, {255, 0, 0}, {0, 255, 0}},
        {{255, 0, 0}, {0, 255, 0}, {255, 0, 0}, {0, 255, 0}},
        {{0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}},
        {{0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}},
    };
    EXPECT_EQ(std::memcmp(out.data(), want, sizeof(want)), 0);

    // A frame twice the display size samples every second frame pixel.
    SetDisplaySize(w / 2, h / 2);
    std::fill(out.begin(), out.end(), 7);
    device->GetScreenPixels(0, 0, 8, 2, out.data());
    for (int j = 0; j < 8; ++j) {
        EXPECT_EQ(out[j * 3], 255) << j;
        EXPECT_EQ(out[j * 3 + 1], 0) << j;
    }
    // The buffer was filled with 7, so the first byte after 8 x 2 pixels of 3 bytes shows any
    // write beyond the requested size.
    EXPECT_EQ(out[8 * 3 * 2], 7);  // nothing past width x height
    // An empty width and a null output must return quietly.
    device->GetScreenPixels(0, 0, 0, 4, out.data());
    device->GetScreenPixels(0, 0, 4, 4, nullptr);
}

TEST_F(GraphicsTest, RemovingATextureClearsEverySlotHoldingIt) {
    Texture* t = new Texture();
    Texture* other = new Texture();
    device->SetTexture(0, t);
    device->SetTexture(3, t);
    device->SetTexture(5, other);
    device->SetTexture(8, t);  // no such slot
    // Deleting the texture takes it out of the device, so no slot is left pointing at freed
    // memory. It was in two slots and both must be cleared, while the other texture stays in slot
    // 5.
    delete t;
    EXPECT_EQ(device->GetTexture(0), nullptr);
    EXPECT_EQ(device->GetTexture(3), nullptr);
    EXPECT_EQ(device->GetTexture(5), other);
    // RemoveTexture does the same without deleting the texture, which its owner still has to do.
    device->RemoveTexture(other);
    EXPECT_EQ(device->GetTexture(5), nullptr);
    delete other;
}

TEST_F(GraphicsTest, ShaderStatesFollowTheTable) {
    const Nox::Array<Graphics::ShaderState>& states = device->GetShaderStates();
    ASSERT_EQ(states.Count(), 19);
    // For each state, the index of its program. Several states share one and differ in blending:
    // states 0, 1 and 2 all use program 0, and of these state 2 adds.
    const int program[19] = {0, 0, 0, 8, 9, 10, 11, 12, 7, 7, 6, 6, 6, 2, 3, 4, 5, 4, 5};
    for (int i = 0; i < 19; ++i) {
        SCOPED_TRACE(i);
        const Graphics::ShaderState& s = states[i];
        EXPECT_EQ(s.program, &device->GetPrograms()[program[i]]);
        EXPECT_TRUE(s.program->program->IsLinked());
        EXPECT_EQ(s.block->frontFace, unsigned(GL_CW));
        EXPECT_TRUE(s.block->cullFace);
        bool additive = i == 2 || i == 9 || i == 11 || i == 17 || i == 18;
        bool opaque = i == 3 || i == 4 || i == 6;
        // State 12 is the exception: blending is off, yet its factors are those of normal alpha
        // blending and not ONE and ZERO as in the opaque states.
        EXPECT_EQ(s.block->blend, !opaque && i != 12);
        EXPECT_EQ(s.block->blendSource, unsigned(opaque ? GL_ONE : GL_SRC_ALPHA));
        EXPECT_EQ(s.block->blendDestination,
                  unsigned(opaque ? GL_ZERO : additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA));
    }
    // 19 is the first number past the table. It selects no state rather than keeping the one
    // before.
    device->SetShader(19);
    EXPECT_EQ(device->GetCurrentShaderState(), nullptr);
}

TEST_F(GraphicsTest, SurfaceTexturesOfOddWidthsKeepTheirRows) {
    // 3-pixel RGB rows (pitch 12) and 5-pixel RGBA rows (pitch 32).
    Surface rgb(3, 2, PixelFormatRGB888());
    Surface rgba(5, 2, PixelFormatRGBA8888());
    EXPECT_EQ(rgb.GetPitch(), 12);
    EXPECT_EQ(rgba.GetPitch(), 32);
    // The pixels take 9 and 20 bytes of each row, so 3 and 12 bytes are padding. An upload that
    // ignored the pitch would start the second row inside that padding.
    std::memset(rgb.GetData(), 0, 24);
    std::memset(rgba.GetData(), 0, 64);
    for (int x = 0; x < 3; ++x) rgb.GetData()[12 + x * 3 + 1] = 255;       // bottom row green
    for (int x = 0; x < 5; ++x) rgba.GetData()[32 + x * 4 + 2] = 255;      // bottom row blue
    for (int x = 0; x < 5; ++x) rgba.GetData()[x * 4 + 3] = rgba.GetData()[32 + x * 4 + 3] = 255;
    for (Surface* s : {&rgb, &rgba}) {
        Texture* t = new Texture();
        owned.push_back(t);
        ASSERT_TRUE(t->CreateFromSurface(*s));
        // CreateFromSurface locks the surface while it reads, and the count must be back at 0 when
        // it returns.
        EXPECT_EQ(s->GetLock(), 0);
        t->GetEngineTexture()->SetTexParameters(GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE);
        slots[0] = t;
        testgl::Clear(1, 1, 1, 1);
        Draw(SHADER_TEXTURE_OPAQUE, {{0, 0, 64, 64, 0, {0, 0, 0, 255}}});
        Rgba wantBottom = s == &rgb ? Rgba{0, 255, 0, 255} : Rgba{0, 0, 255, 255};
        // The columns near both edges and in the middle would show a row that is shifted sideways,
        // which one sample could miss.
        for (int x : {2, 30, 61}) {
            EXPECT_PIXEL_NEAR(x, 8, (Rgba{0, 0, 0, 255}), 0);
            EXPECT_PIXEL_NEAR(x, 56, wantBottom, 0);
        }
    }
}

TEST_F(GraphicsTest, SurfaceShorterThanItsRowsMakesNoTexture) {
    Surface s(4, 4, PixelFormatRGBA8888());
    std::memset(s.GetData(), 255, s.GetSize());
    s.Reformat(4);  // one row of bytes left for four rows
    Texture t;
    // The size must be checked before the upload, because GL would read all four rows from memory
    // that holds one. The failure path has to release the lock as well.
    EXPECT_FALSE(t.CreateFromSurface(s));
    EXPECT_EQ(t.GetId(), 0u);
    EXPECT_EQ(s.GetLock(), 0);
}

TEST_F(GraphicsTest, FailedDecodesLeaveTheTextureAsItWas) {
    std::vector<uint8_t> good = testpng::MakePng(3, 1, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    Texture t;
    ASSERT_TRUE(t.CreateFromFileInMemory(good.data(), int(good.size()), 0, 0, 0));
    EXPECT_EQ(t.GetBitsPerPixel(), 24);
    unsigned id = t.GetId();
    // A PNG starts with an 8-byte signature and a 25-byte header chunk, 33 bytes in all, so a cut
    // at 30 falls inside the header's checksum.
    std::vector<uint8_t> truncated(good.begin(), good.begin() + 30);
    const unsigned char junk[16] = {1, 2, 3};
    EXPECT_FALSE(t.CreateFromFileInMemory(nullptr, 10, 0, 0, 0));
    EXPECT_FALSE(t.CreateFromFileInMemory(good.data(), 0, 0, 0, 0));
    EXPECT_FALSE(t.CreateFromFileInMemory(junk, int(sizeof(junk)), 0, 0, 0));
    EXPECT_FALSE(t.CreateFromFileInMemory(truncated.data(), int(truncated.size()), 0, 0, 0));
    // A new image replaces the old one only after it has been decoded, so after four failures the
    // first image still has its size and its GL name.
    EXPECT_EQ(t.GetWidth(), 3);
    EXPECT_EQ(t.GetId(), id);
}

TEST_F(GraphicsTest, BoundTexturesCountTheirBytes) {
    slots[0] = Solid({1, 2, 3, 255}, 4, 2);  // 4 x 2 RGBA: 32 bytes
    slots[2] = Solid({1, 2, 3, 255}, 2, 2);  // 16 bytes
    unsigned int before = g_TextureThroughput;
    // The counter grows by the size of each texture bound, 32 + 16 = 48 bytes. Slot 2 counts too,
    // although this shader state takes its picture from slot 0.
    Draw(SHADER_TEXTURE, {{0, 0, 4, 4, 0, {0, 0, 0, 255}}});
    EXPECT_EQ(g_TextureThroughput - before, 48u);
    device->DrawPrimitive(PT_TRIANGLELIST, 2, 0, 4, 0, 6);  // nothing dirty: no rebinding
    EXPECT_EQ(g_TextureThroughput - before, 48u);
}

TEST_F(GraphicsTest, RenderTextureDrawsIntoItselfAndBindsLikeAnyTexture) {
    TextureGL target;
    ASSERT_TRUE(target.CreateRenderTexture(16, 16));
    EXPECT_NE(target.GetId(), 0u);
    GLint before = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &before);
    target.BeginRender(true);
    // The render target changes the framebuffer and the viewport behind the device's back, so
    // every state has to be sent again for the draws that follow.
    EXPECT_EQ(device->GetDirty(), 0x7Fu);
    Nox::Transform saved = projection;
    // The target is 16 x 16, so pixel coordinates need their own projection while drawing into it.
    // The old matrix is put back for the draws to the screen.
    testgl::OrthoPixels(16, 16, projection.m);
    Draw(SHADER_DIFFUSE_OPAQUE, {{0, 0, 8, 16, 0, {255, 0, 0, 255}}});
    projection = saved;
    target.EndRender();
    GLint after = -1, viewport[4] = {};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &after);
    glGetIntegerv(GL_VIEWPORT, viewport);
    // EndRender must return to the framebuffer that was bound before, whatever its number is, and
    // to the full-size viewport.
    EXPECT_EQ(after, before);
    EXPECT_EQ(viewport[2], gl->Width());
    // Left half red, right half the clear colour (black).
    slots[0] = &target;
    testgl::Clear(1, 1, 1, 1);
    Draw(SHADER_TEXTURE_OPAQUE, {{0, 0, 64, 64, 0, {0, 0, 0, 255}}});
    int redSide = testgl::Pixel(8, 32).r, blackSide = testgl::Pixel(56, 32).r;
    EXPECT_EQ(redSide, 255);
    EXPECT_EQ(blackSide, 0);
    slots[0] = nullptr;
    // The target is a local object and is destroyed before the device, so the device and the slot
    // table must let go of it first.
    device->RemoveTexture(&target);

    TextureCubeGL cube;
    EXPECT_FALSE(cube.Create());  // this host has no cube textures
    EXPECT_EQ(cube.GetId(), 0u);
}

}  // namespace
