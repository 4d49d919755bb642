/*
 * Creates views on a headless backend and compares what they report with what GL itself holds. One
 * test turns a design size and a policy into scales, a viewport and a possibly changed design
 * size, then rebuilds the context. The other leaves GL in an awkward state and expects BeginFrame
 * to clear the whole surface regardless.
 */
#include "platform/host/view.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/host/frame_renderer.h"
#include "platform/host/gl_cache.h"
#include "platform/host/view_backend.h"

namespace {

std::unique_ptr<host::View> MakeView(int w, int h) {
    return std::unique_ptr<host::View>(
        host::View::CreateWith(host::CreateHeadlessBackend(), w, h, host::SurfaceAttributes()));
}

TEST(View, DesignResolutionPolicies) {
    std::unique_ptr<host::View> v = MakeView(600, 800);
    ASSERT_TRUE(v) << "no headless GL context";
    // For 300x300 in a 600x800 frame the ratios are 2 and 2.667. Policy 1 takes the larger: 800
    // wide, so x is (600 - 800) / 2 = -100. Policy 2 takes the smaller: 600 high, so y is 100.
    // Policy 3 keeps the height's ratio and narrows the design to 600 / 2.667 = 225; policy 4
    // keeps the width's and gets 800 / 2 = 400.
    struct Case {
        float dw, dh;
        int policy;
        float sx, sy, designW, designH;
        host::Viewport vp;
    } cases[] = {
        {768, 1024, 1, 0.78125f, 0.78125f, 768, 1024, {0, 0, 600, 800}},
        {600, 800, 0, 1, 1, 600, 800, {0, 0, 600, 800}},
        {300, 300, 0, 2, 800.0f / 300, 300, 300, {0, 0, 600, 800}},
        {300, 300, 1, 800.0f / 300, 800.0f / 300, 300, 300, {-100, 0, 800, 800}},
        {300, 300, 2, 2, 2, 300, 300, {0, 100, 600, 600}},
        {300, 300, 3, 800.0f / 300, 800.0f / 300, 225, 300, {0, 0, 600, 800}},
        {300, 300, 4, 2, 2, 300, 400, {0, 0, 600, 800}},
        {300, 300, 9, 2, 800.0f / 300, 300, 300, {0, 0, 600, 800}},  // unknown: exact fit
    };
    for (const Case& c : cases) {
        v->SetDesignResolution(c.dw, c.dh, c.policy);
        EXPECT_FLOAT_EQ(v->GetScaleX(), c.sx) << c.policy;
        EXPECT_FLOAT_EQ(v->GetScaleY(), c.sy) << c.policy;
        EXPECT_FLOAT_EQ(v->GetDesignSize().width, c.designW) << c.policy;
        EXPECT_FLOAT_EQ(v->GetDesignSize().height, c.designH) << c.policy;
        EXPECT_EQ(v->GetDefaultViewport(), c.vp) << c.policy;
        GLint gl[4];
        // Asks GL as well, so a viewport that was only remembered and not applied would fail.
        glGetIntegerv(GL_VIEWPORT, gl);
        EXPECT_EQ(gl[0], c.vp.x);
        EXPECT_EQ(gl[2], c.vp.width);
    }
    EXPECT_FLOAT_EQ(v->GetFrameSize().width, 600.0f);
    EXPECT_FLOAT_EQ(v->GetFrameSize().height, 800.0f);

    // A rebuilt context keeps the view's default viewport.
    v->SetDesignResolution(300, 300, host::RESOLUTION_SHOW_ALL);
    ASSERT_TRUE(v->RecreateContext());
    host::Viewport want = {0, 100, 600, 600};
    EXPECT_EQ(v->GetDefaultViewport(), want);
    GLint gl[4];
    glGetIntegerv(GL_VIEWPORT, gl);
    EXPECT_EQ(gl[1], 100);
    EXPECT_EQ(gl[3], 600);
}

struct CountingRenderer : host::FrameRenderer {
    int setUp = 0, cleanUp = 0;
    void SetUp() override { ++setUp; }
    void CleanUp() override { ++cleanUp; }
    void Render(host::Scene*) override {}
};

TEST(View, ClearsWhatTheGameLeftMaskedAndSetsTheDefaultViewport) {
    std::unique_ptr<host::View> v = MakeView(16, 16);
    ASSERT_TRUE(v);
    CountingRenderer r;
    v->SetFrameRenderer(&r);
    // The same renderer again is not set up a second time.
    v->SetFrameRenderer(&r);
    EXPECT_EQ(r.setUp, 1);
    // A frame that left depth writes off, a scissor and a viewport of its own
    // (through the host's state cache, as the game sets them).
    host::SetClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // glClear obeys the scissor box and the depth mask, so with these still in force it would
    // clear one pixel and no depth.
    host::SetDepthMask(false);
    host::SetCapability(GL_SCISSOR_TEST, true);
    glScissor(0, 0, 1, 1);
    host::SetViewport(0, 0, 2, 2);
    v->BeginFrame();
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    EXPECT_EQ(vp[2], 16);
    unsigned char px[16 * 16 * 4];
    ASSERT_TRUE(v->ReadScreen(px));
    // Pixel 100 is column 4 of row 6 (6 * 16 + 4), well outside the 1x1 scissor, and would still
    // be white if missed.
    EXPECT_EQ(px[4 * 100 + 0], 0);  // cleared to black everywhere, not only in the scissor
    EXPECT_EQ(px[4 * 100 + 3], 255);
    GLboolean depthWrite = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrite);
    EXPECT_EQ(depthWrite, GL_TRUE);
    // Destroying the view calls CleanUp on its renderer. r is declared after v and would be
    // destroyed first at the end of the scope, so the view has to go here.
    v.reset();
    EXPECT_EQ(r.cleanUp, 1);
}

}  // namespace
