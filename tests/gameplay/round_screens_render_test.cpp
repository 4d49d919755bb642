// The round's screens drawn through the real device: the continue offer, the
// bonus stage, the pause menu, the how-to panel, the wave tiles and the HUD
// draw without GL errors and put primitives on screen in their states.
#include <gtest/gtest.h>

#include "foundation/rng.h"
#include "gameplay/challenge.h"
#include "gameplay/game_ui.h"
#include "gameplay/pause_menu.h"
#include "gameplay/revive.h"
#include "gameplay/round_hud.h"
#include "gameplay/tutorial.h"
#include "gameplay/wave_select.h"
#include "graphics/model.h"
#include "graphics/renderer.h"
#include "shell/shared_buffers.h"
#include "tests/gameplay/hud_fixture.h"
#include "tests/support/graphics_fixture.h"

namespace {

const float kStep = 0.0125f;

class RoundScreensRender : public GraphicsDeviceTest {
protected:
    void SetUp() override {
        GraphicsDeviceTest::SetUp();
        if (IsSkipped()) return;
        VB::CreateSharedBuffers();
        test::SetUpBoard();
        test::SetCollisionRect(60.0f, 40.0f);
        Nox::CreateCube(40, cube);
        cube.CalcMeshData();
        BrickSkin* skins[] = {&gHeartSkin, &gBombSkin, &GetSkin()};
        for (BrickSkin* s : skins) {
            s->baseModel = cube;
            s->meshModel = cube;
            s->material = s == &gBombSkin ? MATERIAL_BOMB : (s == &gHeartSkin ? MATERIAL_HEART : MATERIAL_BRICK);
            s->InitMesh();
        }
        root.AddChild(&board);
    }
    void TearDown() override {
        if (!IsSkipped()) VB::DeleteSharedBuffers();
        GraphicsDeviceTest::TearDown();
    }
    int Draw(RenderNode& node) {
        Renderer r(Renderer::kFrameIndices);
        r.SetTransform(TT_VIEW, g_viewT);
        r.SetTransform(TT_PROJECTION, MakeScreenProjection(GetDisplayWidth(), GetDisplayHeight(), gViewDepth));
        node.Render(r);
        const int prims = r.GetPrimitiveCount();
        r.Render();
        VB::ResetSharedBuffers();
        return prims;
    }
    int DrawTree() {
        Renderer r(Renderer::kFrameIndices);
        r.SetTransform(TT_VIEW, g_viewT);
        r.SetTransform(TT_PROJECTION, MakeScreenProjection(GetDisplayWidth(), GetDisplayHeight(), gViewDepth));
        root.RenderAll(r);
        const int prims = r.GetPrimitiveCount();
        r.Render();
        VB::ResetSharedBuffers();
        return prims;
    }

    Nox::Model cube;
    UIElement root, board;
};

TEST_F(RoundScreensRender, ContinueOfferDrawsInEveryState) {
    if (IsSkipped()) return;
    RoundData r = test::FreshRound();
    r.hearts = 1;
    SaveState::GetInstance()->SetRoundData(r);
    Revive offer;
    offer.Open(&board);
    int most = 0;
    for (int i = 0; i < 100; ++i) {
        root.SimulateAll(kStep);
        const int n = DrawTree();
        most = n > most ? n : most;
    }
    EXPECT_EQ(offer.GetState(), Revive::STATE_OFFER);
    EXPECT_GT(most, 12) << "shade, heart and buttons";
    offer.GetHeartButton().SetButtonPressed(BUTTON_ANY);
    test::Send(root, INPUT_MOVE, 0.0f, 0.0f);
    for (int i = 0; i < 300 && offer.GetState() != Revive::STATE_CLOSED; ++i) {
        root.SimulateAll(kStep);
        root.FrameAll();
        DrawTree();
    }
    EXPECT_TRUE(offer.IsAccepted());
    EXPECT_EQ(testgl::TakeGlError(), 0u);
}

TEST_F(RoundScreensRender, BonusStageDrawsFromFlashToClose) {
    if (IsSkipped()) return;
    RoundData r = test::FreshRound();
    r.waveCount = 6;
    r.multiplier = 1;
    SaveState::GetInstance()->SetRoundData(r);
    ScoreUI score;
    score.Initialize(VB::pGridVB);
    Challenge stage;
    stage.Initialize(VB::pGridVB, &score);
    stage.Start(Challenge::STATE_FLASH, 0.0f);
    stage.Open(&board);
    int most = 0;
    bool tapped = false;
    for (int i = 0; i < 2000 && stage.GetState() != Challenge::STATE_CLOSED; ++i) {
        root.SimulateAll(kStep);
        root.FrameAll();
        if (!tapped && stage.GetState() == Challenge::STATE_PLAY) {
            for (int k = 0; k < stage.GetStageObjectCount() && !tapped; ++k) {
                Challenge::Object& o = stage.GetObject(k);
                if (o.IsBrick() && o.time > 0.3f && o.state == Challenge::Object::IN_AIR)
                    tapped = stage.Tap(Vector3(o.pos.x, o.pos.y, 0.0f)) == 1;
            }
        }
        const int n = Draw(stage);
        most = n > most ? n : most;
    }
    EXPECT_TRUE(tapped) << "a brick was smashed on the way";
    EXPECT_EQ(stage.GetState(), Challenge::STATE_CLOSED);
    EXPECT_GT(most, 20);
    EXPECT_EQ(testgl::TakeGlError(), 0u);
}

TEST_F(RoundScreensRender, PanelsAndHudDraw) {
    if (IsSkipped()) return;
    PauseMenu pause;
    pause.Open(&board);
    EXPECT_GT(DrawTree(), 0);
    pause.Close();

    TutorialMenu howTo;
    test::SetMode(1);
    howTo.Open(&board);
    root.SimulateAll(kStep);
    EXPECT_GT(Draw(howTo), 0);
    howTo.Close();

    WaveSelect select;
    select.Open(&board);
    root.SimulateAll(0.2f);
    Draw(select);
    select.Close();

    DTMeter meter;
    meter.Initialize(VB::pGridVB);
    meter.SetWave(0);
    meter.SetMultiplier(2);
    meter.SetDamage(1);
    meter.Simulate(kStep);
    EXPECT_GT(Draw(meter), 0);
    ScoreUI score;
    score.Initialize(VB::pGridVB);
    score.SetScore(1234);
    score.SetTime(8.0f);
    score.Simulate(1.0f);
    Draw(score);
    EXPECT_EQ(testgl::TakeGlError(), 0u);
}

}  // namespace
