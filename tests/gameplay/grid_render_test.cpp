// The board drawn through the real device: every mode draws without GL
// errors, the effect detail follows the load, and the death capture makes
// both share pictures.
#include "graphics/renderer.h"
#include "graphics/surface.h"
#include "effects/force_field.h"
#include "shell/capture.h"
#include "shell/shared_buffers.h"
#include "tests/gameplay/grid_fixture.h"
#include "tests/support/graphics_fixture.h"

namespace gridtest {
namespace {

class GridRender : public GridFixtureT<GraphicsDeviceTest> {
protected:
    void SetUp() override {
        GridFixtureT<GraphicsDeviceTest>::SetUp();
        if (IsSkipped()) return;
        VB::CreateSharedBuffers();
    }
    void TearDown() override {
        VB::DeleteSharedBuffers();
        GridFixtureT<GraphicsDeviceTest>::TearDown();
    }
    int Draw() {
        Renderer r(Renderer::kFrameIndices);
        r.SetTransform(TT_VIEW, g_viewT);
        r.SetTransform(TT_PROJECTION, MakeScreenProjection(GetDisplayWidth(), GetDisplayHeight(), gViewDepth));
        grid.Render(r);
        int prims = r.GetPrimitiveCount();
        r.Render();
        VB::ResetSharedBuffers();
        return prims;
    }
};

TEST_F(GridRender, EveryModeDrawsCleanly) {
    if (IsSkipped()) return;
    GameMode modes[] = {MODE_ARCADE, MODE_TIMED, MODE_ENDLESS};
    for (GameMode m : modes) {
        Open(m);
        if (m == MODE_ARCADE) grid.StartWave(0);
        if (m == MODE_TIMED) grid.StartTimed(0);
        if (m == MODE_ENDLESS) grid.StartEndless(0);
        for (int frame = 0; frame < 40; ++frame) {
            Step(0.05f);
            Draw();
        }
        HoldBricksAt(0.0f);
        TapBrick(FirstLive(BRICK_NORMAL));
        TapNothing();
        Step(0.1f);
        Draw();
        EXPECT_EQ(testgl::TakeGlError(), 0u) << "mode " << m;
        // Little on the board: full effect detail.
        EXPECT_FLOAT_EQ(g_complexity, 1.0f);
        grid.Close();
    }
}

TEST_F(GridRender, TheDeathCaptureMakesBothSharePictures) {
    if (IsSkipped()) return;
    Open(MODE_ENDLESS);
    grid.StartEndless(0);
    Step(0.6f);
    HoldBricksAt(0.0f);
    TapNothing();
    ASSERT_EQ(grid.GetStage(), STAGE_DEAD);
    Step(0.6f);  // captured half a second into the death wait
    EXPECT_TRUE(grid.captured);
    int w = GetDisplayWidth(), h = GetDisplayHeight();
    EXPECT_EQ(g_shareImage.GetWidth(), w);
    EXPECT_EQ(g_shareImage.GetHeight(), h - 160);
    EXPECT_EQ(g_shareIcon.GetWidth(), int(0.25f * w));
    EXPECT_EQ(g_shareIcon.GetHeight(), int(0.25f * (h - 160)));
    EXPECT_FALSE(gCaptureScreen);
    EXPECT_FLOAT_EQ(gCaptureOffset, 0.0f);
    EXPECT_EQ(testgl::TakeGlError(), 0u);
}

}  // namespace
}  // namespace gridtest
