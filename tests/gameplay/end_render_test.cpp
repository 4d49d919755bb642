// The end screens' full-screen layers on a real device: the gold prize's veil
// darkens the board to half, the claw machine's flash covers it in white.
#include <gtest/gtest.h>

#include "gameplay/brick_prize.h"
#include "gameplay/gold_prize.h"
#include "graphics/camera.h"
#include "graphics/renderer.h"
#include "platform/host/paths.h"
#include "shell/game_data.h"
#include "shell/game_globals.h"
#include "shell/save_state.h"
#include "shell/shared_buffers.h"
#include "shell/view_state.h"
#include "tests/support/graphics_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

// One fixed step is 1/80 s, so 100 steps make 1.25 s.
const float kStep = 0.0125f;

// Gives each test a renderer, shared vertex buffers and a view like the game's, all built on the
// device that the base fixture opens.
class EndRenderTest : public GraphicsDeviceTest {
protected:
    void SetUp() override {
        GraphicsDeviceTest::SetUp();
        // A skip in the base set-up returns from that function alone, so it has to be checked here
        // before anything touches the device.
        if (IsSkipped()) return;
        host::SetDataDir(dir.Path());
        VB::CreateSharedBuffers();
        Vector3 lo, hi;
        GetScreenBounds(lo, hi);
        SetBoardGeometry(lo, hi);
        renderer = new Renderer(4096);
        Nox::Transform view;
        // The view offset and the projection below take the same gViewDepth; changing one alone
        // would shift the layers against the screen edges.
        view.SetPos(Vector3(0.0f, 0.0f, gViewDepth));
        renderer->SetTransform(TT_VIEW, view);
        renderer->SetTransform(TT_PROJECTION, MakeScreenProjection(gl->Width(), gl->Height(), gViewDepth));
    }
    void TearDown() override {
        delete renderer;
        VB::DeleteSharedBuffers();
        host::SetDataDir("");
        SaveState::Destroy();
        GraphicsDeviceTest::TearDown();
    }
    // Draws one element by itself. The clear and the buffer reset afterwards leave nothing of it
    // for a later Draw.
    void Draw(UIElement& e) {
        e.Render(*renderer);
        renderer->Render();
        renderer->Clear();
        VB::ResetSharedBuffers();
    }
    test::TempDir dir;
    Renderer* renderer = nullptr;
    UIElement root;
};

TEST_F(EndRenderTest, GoldPrizeVeilDarkensTheScreenToHalf) {
    GoldPrize prize;
    prize.StartReward(5);
    prize.Open(&root);
    for (int i = 0; i < 100; ++i) prize.Simulate(kStep);  // the veil is up after 0.7 s
    ASSERT_EQ(prize.GetFade(), 1.0f);
    testgl::Clear(1.0f, 1.0f, 1.0f, 1.0f);
    Draw(prize);
    // White at half strength is 255 * 0.5 = 127.5, hence 128 with a little room for rounding. The
    // samples lie along the diagonal, so a layer that misses a corner shows up.
    for (int xy : {2, 32, 61}) {
        testgl::Rgba p = testgl::Pixel(xy, xy);
        EXPECT_NEAR(p.r, 128, 3) << xy;
        EXPECT_NEAR(p.g, 128, 3) << xy;
        EXPECT_NEAR(p.b, 128, 3) << xy;
    }
}

TEST_F(EndRenderTest, ClawFlashCoversTheScreenWhileTheMachineEmpties) {
    GameData::GetInstance()->InitSettings(
        XMLParser(CString<wchar_t>(L"<S><Bricks><B anim=\"skin_brick\"/><B anim=\"skin_candy\" prizeCount=\"1\"/>"
                                   L"</Bricks></S>")),
        XMLParser());
    SaveState::GetInstance()->Reset();
    UserData u = SaveState::GetInstance()->GetUserData();
    u.gold = 100;
    SaveState::GetInstance()->SetUserData(u);
    BrickPrize claw;
    claw.Open(&root);
    // The bound of 2000 steps, 25 s, ends the loop if the machine never empties; the assertion
    // below then reports it.
    for (int i = 0; i < 2000 && claw.GetCrateCount() > 0; ++i) claw.Simulate(kStep);
    ASSERT_EQ(claw.GetCrateCount(), 0);
    ASSERT_EQ(claw.GetFlashOpacity(), 1.0f);
    // The camera moves to the machine's x and the view moves by the opposite amount, so the
    // machine lands in the middle of the picture.
    g_cam.SetPos(Vector3(claw.GetMachinePos().x, 0.0f, -gViewDepth));
    Nox::Transform view;
    view.SetPos(Vector3(-claw.GetMachinePos().x, 0.0f, gViewDepth));
    renderer->SetTransform(TT_VIEW, view);
    testgl::Clear(0.0f, 0.0f, 0.0f, 1.0f);
    Draw(claw);
    // The target was cleared to black, so a bright pixel can come from nothing but the drawn
    // layer.
    for (int xy : {2, 32, 61}) EXPECT_GE(testgl::Pixel(xy, xy).r, 250) << xy;
    GameData::Destroy();
}

}  // namespace
