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

// Stacks the board fixture on the GL device fixture, so the board's own setup runs after the
// device's and its cleanup before it.
class GridRender : public GridFixtureT<GraphicsDeviceTest> {
protected:
    void SetUp() override {
        GridFixtureT<GraphicsDeviceTest>::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be checked here
        // before any buffer is made.
        if (IsSkipped()) return;
        VB::CreateSharedBuffers();
    }
    void TearDown() override {
        // The base TearDown calls this again, which is harmless because the board pointer is null
        // by then.
        DestroyGrid();
        VB::DeleteSharedBuffers();
        GridFixtureT<GraphicsDeviceTest>::TearDown();
    }
    // Builds one frame, submits it and returns its primitive count. The shared buffers are reset
    // only after the submit, since the queued primitives still read from them.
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
        // Forty frames of 0.05 seconds cover two seconds, with four simulation steps to a frame.
        for (int frame = 0; frame < 40; ++frame) {
            Step(0.05f);
            Draw();
        }
        HoldBricksAt(0.0f);
        TapBrick(FirstLive(BRICK_NORMAL));
        // The hit and the miss bring smash and strike effects into the next frame. In Endless the
        // miss also ends the round, so the death stage gets drawn.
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
    // Stepping alone produces the capture; Draw is not called in this test.
    Step(0.6f);  // captured half a second into the death wait
    EXPECT_TRUE(grid.captured);
    int w = GetDisplayWidth(), h = GetDisplayHeight();
    EXPECT_EQ(g_shareImage.GetWidth(), w);
    // With a 768 x 1024 display the picture is 768 x 864, and the icon, a quarter of each side, is
    // 192 x 216.
    EXPECT_EQ(g_shareImage.GetHeight(), h - 160);
    EXPECT_EQ(g_shareIcon.GetWidth(), int(0.25f * w));
    EXPECT_EQ(g_shareIcon.GetHeight(), int(0.25f * (h - 160)));
    EXPECT_FALSE(gCaptureScreen);
    EXPECT_FLOAT_EQ(gCaptureOffset, 0.0f);
    EXPECT_EQ(testgl::TakeGlError(), 0u);
}

}  // namespace
}  // namespace gridtest

namespace gridtest {
namespace {

class BrickRender : public GraphicsDeviceTest {};

TEST_F(BrickRender, OffScreenBricksDrawLessThenNothing) {
    if (IsSkipped()) return;
    // Sets the brick size that the quad below is built from, so it has to come first.
    SetBoardGeometry(Vector3(-384.0f, -512.0f, 0.0f), Vector3(384.0f, 512.0f, 0.0f));
    VB::CreateSharedBuffers();
    const float h = gBrickH;
    // The player's skin: one quad of brick size.
    Nox::MeshData quad;
    for (int i = 0; i < 4; ++i) {
        Nox::MeshVertex v;
        v.pos = Vector3((i == 1 || i == 2) ? 0.5f * gBrickW : -0.5f * gBrickW, i >= 2 ? 0.5f * h : -0.5f * h, 0);
        v.normal = Vector3(0, 0, -1);
        v.uv = Vector2(0, 0);
        v.color = 0xFFFFFFFFu;
        quad.vertices.Push(v);
    }
    int tris[6] = {0, 1, 2, 0, 2, 3};
    for (int i : tris) quad.indices.Push(i);
    GetSkin().mesh.SetVertexBuffer(VB::pMeshVB);
    GetSkin().mesh.SetMeshData(&quad);
    GetSkin().mesh.SetShader(7);
    // Queues one brick's passes until RenderPass returns 1, or ten at most, and counts the
    // primitives. Nothing is submitted: the renderer is cleared and the buffers reset, so each
    // call counts from zero.
    auto prims = [&](float y) {
        Brick b;
        b.Initialize(VB::pGridVB);
        b.Start(BRICK_NORMAL, Vector3(0, y, 0), 0.0f, 0.0f, 0.0f);
        b.vel = Vector3(0, 5 * h, 0);  // a full streak
        Renderer r(Renderer::kFrameIndices);
        for (int pass = 0; pass < 10 && b.RenderPass(pass, r) != 1; ++pass) {
        }
        int n = r.GetPrimitiveCount();
        r.Clear();
        VB::ResetSharedBuffers();
        return n;
    };
    int onScreen = prims(0.0f);
    // One height below the bottom edge the brick itself is out of view, but it moves down, so its
    // streak trails up into the screen.
    int streakOnly = prims(gMaxPos.y + h);
    EXPECT_GT(streakOnly, 0);
    EXPECT_GT(onScreen, streakOnly);
    EXPECT_EQ(prims(gMaxPos.y + 1.7f * h), 0);
    // Above the top edge the streak trails further away from the screen, so a smaller distance is
    // enough to draw nothing.
    EXPECT_EQ(prims(gMinPos.y - 0.7f * h), 0);
    EXPECT_EQ(testgl::TakeGlError(), 0u);
    GetSkin().mesh.SetMeshData(nullptr);
    GetSkin().mesh.SetVertexBuffer(nullptr);  // before its buffer goes
    VB::DeleteSharedBuffers();
}

}  // namespace
}  // namespace gridtest
