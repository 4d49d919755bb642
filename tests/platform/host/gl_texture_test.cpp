/*
 * Uploads small textures and checks them through drawn pixels, GL queries and the binding cache.
 * Pixel data goes in through InitWithData, which gives the texture its GL name; parameters are set
 * after that, and drawing binds the name to a unit. The cache remembers a name per unit, so
 * deleting a texture or losing the context has to clear what it remembers, since GL may hand the
 * same number out again. The wrap rule is tested on plain numbers first and then against what the
 * context supports.
 */
#include "platform/host/gl_texture.h"

#include <GLES2/gl2.h>

#include <cstdint>

#include "platform/host/gl_buffers.h"
#include "platform/host/gl_program.h"
#include "platform/host/gl_state.h"
#include "tests/support/gl_fixture.h"

namespace {

class GlTextureTest : public GlTest {
protected:
    // Draws the texture over the whole frame, u left to right, v top to bottom.
    void DrawFullFrame(const host::GlTexture2D& texture) {
        host::SetShaderDirectory(testgl::ShaderDir());
        host::GlProgram* program = host::GlProgram::CreateFromFiles("default.vert", "textureopaque.frag");
        // A failed ASSERT returns from this helper alone; the calling test carries on and its
        // pixel checks then fail too.
        ASSERT_TRUE(program->IsLinked());
        host::GlProgramState* state = host::GlProgramState::Create(program);
        // Clip-space corners: top-left, top-right, bottom-left, bottom-right.
        const float verts[4][5] = {{-1, 1, 0, 0, 0}, {1, 1, 0, 1, 0}, {-1, -1, 0, 0, 1}, {1, -1, 0, 1, 1}};
        // A vertex is five floats, 20 bytes, with the texture coordinates after the first 12.
        host::GlVertexBuffer* vb = host::GlVertexBuffer::Create(20, 4, GL_STATIC_DRAW);
        vb->Update(verts, 0, 4);
        host::GlVertexData* data = host::GlVertexData::Create();
        data->AddStream(vb, false, 0, host::kSlotPosition, GL_FLOAT, 3);
        data->AddStream(vb, false, 12, host::kSlotTexCoord, GL_FLOAT, 2);
        data->SetupPointers();
        // Needed just for Apply, which copies the matrix into the program, so it can be popped
        // before the draw.
        host::PushProjection();
        const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        host::LoadProjection(identity);
        state->Apply(nullptr);
        host::PopProjection();
        // Unit 0 is the one that the program's main sampler reads.
        host::BindTexture2D(0, texture.Name());
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        data->Release();
        vb->Release();
        state->Release();
        program->Release();
    }
};

TEST_F(GlTextureTest, OddWidthRgbRowsNeedNoPadding) {
    // 3 x 2 RGB: 9-byte rows, which the default unpack alignment of 4 would
    // read as 12.
    const uint8_t px[18] = {255, 0, 0, 0, 255, 0, 0, 0, 255,  // top: red green blue
                            255, 255, 0, 0, 255, 255, 255, 255, 255};
    host::GlTexture2D texture;
    ASSERT_TRUE(texture.InitWithData(px, host::PixelFormat::kRGB888, 3, 2, 3, 2));
    EXPECT_EQ(texture.BitsPerPixel(), 24);
    EXPECT_EQ(texture.PixelsWide(), 3);
    // Nearest filtering keeps texels unmixed, so exact colours can be expected. GL's default
    // minifying filter wants mipmaps, and without them the texture would sample as black.
    texture.SetTexParameters(GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE);
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    // The setting is global to the context, so a leftover value would change how later uploads
    // read their rows.
    EXPECT_EQ(alignment, 4);  // restored after the upload
    DrawFullFrame(texture);
    int w = gl->Width(), h = gl->Height();
    // Texel centres: columns at w/6, w/2, 5w/6; rows at h/4, 3h/4.
    EXPECT_PIXEL_NEAR(w / 6, h / 4, (testgl::Rgba{255, 0, 0, 255}), 0);
    EXPECT_PIXEL_NEAR(w / 2, h / 4, (testgl::Rgba{0, 255, 0, 255}), 0);
    EXPECT_PIXEL_NEAR(5 * w / 6, h / 4, (testgl::Rgba{0, 0, 255, 255}), 0);
    EXPECT_PIXEL_NEAR(w / 6, 3 * h / 4, (testgl::Rgba{255, 255, 0, 255}), 0);
    EXPECT_PIXEL_NEAR(w / 2, 3 * h / 4, (testgl::Rgba{0, 255, 255, 255}), 0);
    EXPECT_PIXEL_NEAR(5 * w / 6, 3 * h / 4, (testgl::Rgba{255, 255, 255, 255}), 0);
}

TEST_F(GlTextureTest, ImageTexturesKeepFormatAndSize) {
    host::Image empty;
    host::GlTexture2D texture;
    EXPECT_FALSE(texture.InitWithImage(empty));
    EXPECT_EQ(texture.Name(), 0u);
    const uint8_t px[4] = {1, 2, 3, 4};
    // No data, no format, a zero size and a width of 1 << 20 = 1048576 are each refused, and the
    // same object can still be initialised afterwards.
    EXPECT_FALSE(texture.InitWithData(nullptr, host::PixelFormat::kRGBA8888, 1, 1, 1, 1));
    EXPECT_FALSE(texture.InitWithData(px, host::PixelFormat::kNone, 1, 1, 1, 1));
    EXPECT_FALSE(texture.InitWithData(px, host::PixelFormat::kRGBA8888, 0, 1, 0, 1));
    EXPECT_FALSE(texture.InitWithData(px, host::PixelFormat::kRGBA8888, 1 << 20, 1, 1, 1));
    ASSERT_TRUE(texture.InitWithData(px, host::PixelFormat::kRGBA8888, 1, 1, 1, 1));
    EXPECT_EQ(texture.BitsPerPixel(), 32);
    EXPECT_NE(texture.Name(), 0u);
    EXPECT_EQ(testgl::TakeGlError(), 0u);
}

TEST(GlTextureWrap, RepeatNeedsPowerOfTwoOrTheExtension) {
    // The npot field says whether the context supports repeating textures whose sides are not
    // powers of two.
    struct Case {
        unsigned wrap;
        int w, h;
        bool npot;
        unsigned want;
    } cases[] = {
        {GL_REPEAT, 64, 32, false, GL_REPEAT},
        {GL_REPEAT, 1, 1, false, GL_REPEAT},
        {GL_REPEAT, 100, 64, false, GL_CLAMP_TO_EDGE},
        {GL_REPEAT, 64, 3, false, GL_CLAMP_TO_EDGE},
        {GL_MIRRORED_REPEAT, 6, 8, false, GL_CLAMP_TO_EDGE},
        {GL_REPEAT, 100, 64, true, GL_REPEAT},
        {GL_CLAMP_TO_EDGE, 100, 3, false, GL_CLAMP_TO_EDGE},
    };
    // One unsuitable side is enough to clamp both directions, as with 64 x 3; a side of 1 counts
    // as a power of two, and a clamp request passes through unchanged.
    for (const Case& c : cases) {
        EXPECT_EQ(host::EffectiveWrap(c.wrap, c.w, c.h, c.npot), c.want) << c.w << "x" << c.h << " npot " << c.npot;
    }
}

TEST_F(GlTextureTest, WrapFollowsWhatTheContextSupports) {
    // 36 bytes, more than the 27 that 3 x 3 RGB takes.
    const uint8_t px[3 * 4 * 3] = {};
    host::GlTexture2D texture;
    ASSERT_TRUE(texture.InitWithData(px, host::PixelFormat::kRGB888, 3, 3, 3, 3));
    texture.SetTexParameters(GL_LINEAR, GL_LINEAR, GL_REPEAT, GL_REPEAT);
    // Either outcome is right depending on the context, so the expectation is worked out at run
    // time.
    unsigned want = host::HasGlExtension("GL_OES_texture_npot") ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    EXPECT_EQ(texture.WrapS(), want);
    GLint got = 0;
    // The query below reads the texture bound to the active unit, so this one has to be bound
    // first.
    host::BindTextureForUpload(texture.Name());
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &got);
    EXPECT_EQ(unsigned(got), want);
}

TEST_F(GlTextureTest, BindingCacheForgetsDeletedAndLostNames) {
    const uint8_t px[4] = {9, 9, 9, 9};
    host::GlTexture2D a, b;
    ASSERT_TRUE(a.InitWithData(px, host::PixelFormat::kRGBA8888, 1, 1, 1, 1));
    ASSERT_TRUE(b.InitWithData(px, host::PixelFormat::kRGBA8888, 1, 1, 1, 1));
    host::BindTexture2D(3, a.Name());
    // A second unit with the same texture shows that Delete clears all its bindings and not just
    // the first one found.
    host::BindTexture2D(5, a.Name());
    host::BindTexture2D(4, b.Name());
    EXPECT_EQ(host::BoundTexture2D(3), a.Name());
    a.Delete();
    EXPECT_EQ(a.Name(), 0u);
    EXPECT_EQ(host::BoundTexture2D(3), 0u);
    EXPECT_EQ(host::BoundTexture2D(5), 0u);
    EXPECT_EQ(host::BoundTexture2D(4), b.Name());
    // A new texture may get the freed name: binding it must reach GL.
    host::GlTexture2D c;
    ASSERT_TRUE(c.InitWithData(px, host::PixelFormat::kRGBA8888, 1, 1, 1, 1));
    // If unit 3 were still recorded with the freed name and c received that name, this bind would
    // be skipped and GL would keep unit 3 empty.
    host::BindTexture2D(3, c.Name());
    // The binding query answers for the active unit, so unit 3 is selected explicitly.
    glActiveTexture(GL_TEXTURE3);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(unsigned(bound), c.Name());
    host::InvalidateAllTextureBindings();
    // Unit 4 still had b a moment ago; now the cache claims nothing about it.
    EXPECT_EQ(host::BoundTexture2D(4), 0u);
    glActiveTexture(GL_TEXTURE0);
}

TEST_F(GlTextureTest, NamesOfALostContextAreNotDeletedInTheNewOne) {
    const uint8_t px[4] = {1, 1, 1, 1};
    host::GlTexture2D old;
    ASSERT_TRUE(old.InitWithData(px, host::PixelFormat::kRGBA8888, 1, 1, 1, 1));
    ASSERT_TRUE(gl->Recreate());
    // The new context hands out the same small names again.
    host::GlTexture2D fresh;
    ASSERT_TRUE(fresh.InitWithData(px, host::PixelFormat::kRGBA8888, 1, 1, 1, 1));
    // If both textures have the name 1, passing it to glDeleteTextures here would destroy fresh.
    // The old object has to notice that its context is gone and just drop the name.
    old.Delete();
    EXPECT_TRUE(glIsTexture(fresh.Name()));
}

}  // namespace
