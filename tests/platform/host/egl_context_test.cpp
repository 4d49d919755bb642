/*
 * Checks the headless GL context: the row and channel order of its pixel read-back, its
 * framebuffer's bit depths, its re-creation, and its life beside a second context. The read-back
 * tests paint two coloured halves and look for them by position, because GL counts rows from the
 * bottom while read-back counts from the top.
 */
#include "platform/host/egl_context.h"

#include <GLES2/gl2.h>

#include "tests/support/gl_fixture.h"

namespace {

class EglContextTest : public GlTest {};

// Paints the top half red and the bottom half blue with scissored clears;
// read-back must give the red rows first.
void PaintHalves(int width, int height) {
    glEnable(GL_SCISSOR_TEST);
    // With an odd height the extra row goes to the top half, so no row stays unpainted: 9 rows
    // split into 5 red and 4 blue.
    glScissor(0, height / 2, width, height - height / 2);  // GL y up: top half
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(0, 0, width, height / 2);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // The scissor box limits later clears too, so it must not stay on.
    glDisable(GL_SCISSOR_TEST);
}

TEST_F(EglContextTest, ReadsTopRowFirstInRgbaOrder) {
    PaintHalves(gl->Width(), gl->Height());
    // PixelAt packs a pixel as 0xRRGGBBAA, so opaque red is 0xFF0000FF.
    EXPECT_EQ(gl->PixelAt(0, 0), 0xFF0000FFu);
    EXPECT_EQ(gl->PixelAt(gl->Width() - 1, gl->Height() - 1), 0x0000FFFFu);
    std::vector<uint8_t> frame = gl->ReadPixels();
    ASSERT_EQ(frame.size(), size_t(gl->Width()) * gl->Height() * 4);
    EXPECT_EQ(frame[0], 255);
    EXPECT_EQ(frame[2], 0);
    size_t last = frame.size() - 4;
    EXPECT_EQ(frame[last + 0], 0);
    EXPECT_EQ(frame[last + 2], 255);
    EXPECT_EQ(frame[last + 3], 255);
}

TEST_F(EglContextTest, RectangleReadIsYDownAndBoundsChecked) {
    PaintHalves(gl->Width(), gl->Height());
    int h = gl->Height();
    uint8_t px[2 * 4 * 4];
    // Two columns straddling the middle: rows h/2-2, h/2-1 red; h/2, h/2+1 blue.
    ASSERT_TRUE(gl->ReadPixels(3, h / 2 - 2, 2, 4, px));
    // Rows are packed without gaps: 2 pixels of 4 bytes make 8 bytes a row, so px[2 * 8 + 2] is
    // the blue byte of the third row.
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[1 * 8 + 0], 255);
    EXPECT_EQ(px[2 * 8 + 2], 255);
    EXPECT_EQ(px[3 * 8 + 2], 255);
    EXPECT_EQ(px[3 * 8 + 0], 0);
    EXPECT_FALSE(gl->ReadPixels(-1, 0, 1, 1, px));
    // Two rows from h - 1 would reach one row past the bottom.
    EXPECT_FALSE(gl->ReadPixels(0, h - 1, 1, 2, px));
    EXPECT_FALSE(gl->ReadPixels(0, 0, 0, 1, px));
}

TEST_F(EglContextTest, FramebufferHasDepthAndStencil) {
    GLint depth = 0, stencil = 0, red = 0, alpha = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    glGetIntegerv(GL_STENCIL_BITS, &stencil);
    glGetIntegerv(GL_RED_BITS, &red);
    glGetIntegerv(GL_ALPHA_BITS, &alpha);
    EXPECT_GE(depth, 24);
    EXPECT_EQ(stencil, 8);
    EXPECT_EQ(red, 8);
    EXPECT_EQ(alpha, 8);
}

TEST_F(EglContextTest, RecreateDropsOldNamesAndKeepsSize) {
    GLuint tex = 0;
    glGenTextures(1, &tex);
    // A generated name counts as a texture only once it has been bound, so glIsTexture needs this
    // first.
    glBindTexture(GL_TEXTURE_2D, tex);
    ASSERT_TRUE(glIsTexture(tex));
    int w = gl->Width(), h = gl->Height();
    ASSERT_TRUE(gl->Recreate());
    EXPECT_TRUE(gl->IsValid());
    EXPECT_EQ(gl->Width(), w);
    EXPECT_EQ(gl->Height(), h);
    EXPECT_FALSE(glIsTexture(tex));
    testgl::Clear(0, 1, 0, 1);
    EXPECT_EQ(gl->PixelAt(w / 2, h / 2), 0x00FF00FFu);
}

TEST(EglContextStandalone, SecondContextOfOtherSizeCoexists) {
    if (testgl::Context() == nullptr) GTEST_SKIP() << "no headless GL context";
    {
        host::EglContext other;
        ASSERT_TRUE(other.Create(17, 9));
        EXPECT_EQ(other.ReadPixels().size(), size_t(17 * 9 * 4));
        // A failed Create leaves the object invalid, even though the earlier one had succeeded.
        EXPECT_FALSE(other.Create(0, 5));
        EXPECT_FALSE(other.IsValid());
    }
    // The shared context survives the other one's teardown.
    ASSERT_TRUE(testgl::Context()->MakeCurrent());
    // GL calls act on the current context, so the shared one is made current before its
    // framebuffer is bound and cleared.
    testgl::Context()->BindFramebuffer();
    testgl::Clear(1, 1, 1, 1);
    EXPECT_EQ(testgl::Context()->PixelAt(0, 0), 0xFFFFFFFFu);
}

}  // namespace
