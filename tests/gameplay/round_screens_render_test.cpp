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
#include "gameplay/grid.h"
#include "graphics/model.h"
#include "graphics/renderer.h"
#include "graphics/resources.h"
#include "platform/host/paths.h"
#include "shell/game_clock.h"
#include "shell/game_data.h"
#include "shell/shared_buffers.h"
#include "tests/gameplay/hud_fixture.h"
#include "tests/support/graphics_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

const float kStep = 0.0125f;

// Gives the round's screens what they need to be drawn: the shared buffers, a board and three
// brick skins built on one plain cube. Draw renders a single node, DrawTree everything under the
// root.
class RoundScreensRender : public GraphicsDeviceTest {
protected:
    void SetUp() override {
        GraphicsDeviceTest::SetUp();
        // A skip raised in the base SetUp returns only from that function, so this one has to stop
        // by itself before it touches the device.
        if (IsSkipped()) return;
        VB::CreateSharedBuffers();
        test::SetUpBoard();
        test::SetCollisionRect(60.0f, 40.0f);
        Nox::CreateCube(40, cube);
        cube.CalcMeshData();
        BrickSkin* skins[] = {&gHeartSkin, &gBombSkin, &GetSkin()};
        for (BrickSkin* s : skins) {
            // Both models have to be set before InitMesh is called on the skin. The same cube
            // serves for all three, so no model files are read.
            s->baseModel = cube;
            s->meshModel = cube;
            s->material = s == &gBombSkin ? MATERIAL_BOMB : (s == &gHeartSkin ? MATERIAL_HEART : MATERIAL_BRICK);
            s->InitMesh();
        }
        root.AddChild(&board);
    }
    void TearDown() override {
        // The shared buffers go before the base class tears its part down, in the reverse order of
        // SetUp, and only if they were created.
        if (!IsSkipped()) VB::DeleteSharedBuffers();
        GraphicsDeviceTest::TearDown();
    }
    int Draw(RenderNode& node) {
        Renderer r(Renderer::kFrameIndices);
        r.SetTransform(TT_VIEW, g_viewT);
        r.SetTransform(TT_PROJECTION, MakeScreenProjection(GetDisplayWidth(), GetDisplayHeight(), gViewDepth));
        node.Render(r);
        // The count is read once the node has added its primitives and before r.Render() draws
        // them. The shared buffers are reset last, after the frame has been drawn from them.
        const int prims = r.GetPrimitiveCount();
        r.Render();
        VB::ResetSharedBuffers();
        return prims;
    }
    // The tree as the game scene draws it: the camera gViewDepth in front of
    // the board.
    int DrawTree() {
        Renderer r(Renderer::kFrameIndices);
        Nox::Transform view;
        view.SetPos(Vector3(0.0f, 0.0f, gViewDepth));
        r.SetTransform(TT_VIEW, view);
        r.SetTransform(TT_PROJECTION, MakeScreenProjection(GetDisplayWidth(), GetDisplayHeight(), gViewDepth));
        // RenderAll walks the element tree, while Draw calls Render on one node; use this one when
        // focus, children or the drawing order matter.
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
    // 100 steps are 1.25 s, past the fly-in of about a second, so the largest count covers both
    // the fly-in and the standing offer.
    for (int i = 0; i < 100; ++i) {
        root.SimulateAll(kStep);
        const int n = DrawTree();
        most = n > most ? n : most;
    }
    EXPECT_EQ(offer.GetState(), Revive::STATE_OFFER);
    EXPECT_GT(most, 12) << "shade, heart and buttons";
    // Marks the button as pressed and sends a move through the root, which makes the offer look at
    // its buttons; no tap position is needed.
    offer.GetHeartButton().SetButtonPressed(BUTTON_ANY);
    test::Send(root, INPUT_MOVE, 0.0f, 0.0f);
    // Drawing goes on through the shattering and the closing. The limit of 300 steps, 3.75 s, ends
    // the loop if the offer never closes.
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
    // Declared before the stage, which is handed a pointer to it, so it is destroyed after the
    // stage.
    ScoreUI score;
    score.Initialize(VB::pGridVB);
    Challenge stage;
    stage.Initialize(VB::pGridVB, &score);
    stage.Start(Challenge::STATE_FLASH, 0.0f);
    stage.Open(&board);
    int most = 0;
    bool tapped = false;
    // The stage has to close by itself within 2000 steps, 25 s of game time.
    for (int i = 0; i < 2000 && stage.GetState() != Challenge::STATE_CLOSED; ++i) {
        root.SimulateAll(kStep);
        root.FrameAll();
        // One brick is tapped, once it has been flying for more than 0.3 s. Tap takes a board
        // position and returns 1 here for the one brick hit, and that ends the search.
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

// The share of the frame's pixels of a plain green brighter than `least`,
// and the frame's mean green.
struct GreenShare {
    float share;
    float mean;
};
GreenShare MeasureGreen(int least) {
    // The frame comes as four bytes per pixel with green as the second. Red and blue must stay
    // below 60, so white or gold does not count as green however bright it is.
    const std::vector<uint8_t> frame = testgl::ReadFrame();
    int green = 0;
    double sum = 0.0;
    const int n = int(frame.size() / 4);
    for (int i = 0; i < n; ++i) {
        const uint8_t* p = &frame[4 * i];
        green += p[1] > least && p[0] < 60 && p[2] < 60;
        sum += p[1];
    }
    // An empty frame yields zeros instead of a division by zero.
    return GreenShare{n ? float(green) / float(n) : 0.0f, n ? float(sum / n) : 0.0f};
}

// Back from the background during a bonus stage, on the in-game screen: the
// stage's clock stands still and the pause menu's veil is drawn over the
// stage; Play lets the stage go on where it stood.
TEST_F(RoundScreensRender, ABonusStagePausedFromTheBackgroundWaitsUnderThePauseMenu) {
    if (IsSkipped()) return;
    // The data directory is pointed at a temporary one for this test and cleared again at the end,
    // before the directory object is destroyed.
    test::TempDir dir;
    host::SetDataDir(dir.Path());
    GameData::GetInstance()->InitSettings(test::ReadAssetXml("settings.xml"), test::ReadAssetXml("tuning.xml"));
    SaveState::GetInstance()->Reset();
    StatData stats = SaveState::GetInstance()->GetStatData();
    stats.rounds[MODE_ARCADE] = 1;  // no how-to panel
    SaveState::GetInstance()->SetStatData(stats);
    test::SetMode(MODE_ARCADE);
    // The dojo picture is plain green, so the stage's view is plain to see.
    Texture* green = SolidTexture(0, 220, 0);
    test::AddSheet(L"bg_bonusdojo", 1024, 1024);
    dynamic_cast<AnimationResource*>(Resources::GetInstance()->Get(L"bg_bonusdojo"))->anim.texture = green;
    // The pause flag is global, so the test starts by clearing it.
    PauseGame(false);
    {
        GameUI screen;
        screen.Open(&board);
        // One frame is four steps, 0.05 s, followed by a single FrameAll, so the 100 frames below
        // allow 5 s for the round to start.
        auto frame = [&] {
            for (int i = 0; i < 4; ++i) root.SimulateAll(kStep);
            root.FrameAll();
        };
        Grid& grid = screen.GetGrid();
        Challenge& stage = grid.challenge;
        for (int i = 0; i < 100 && grid.GetStage() != STAGE_PLAYING; ++i) frame();
        ASSERT_EQ(grid.GetStage(), STAGE_PLAYING);
        RoundData r = SaveState::GetInstance()->GetRoundData();
        r.waveCount = 3;
        SaveState::GetInstance()->SetRoundData(r);
        grid.StartChallenge(2);
        // Waits up to 30 s for the stage to be in play for more than half a second, so that its
        // first object is in flight when the pause comes.
        for (int i = 0; i < 600 && !(stage.GetState() == Challenge::STATE_PLAY && stage.GetTime() > 0.5f); ++i)
            frame();
        ASSERT_EQ(stage.GetState(), Challenge::STATE_PLAY);
        ASSERT_EQ(root.GetRenderFocus(), &stage);
        testgl::Clear(0, 0, 0, 1);
        DrawTree();
        EXPECT_GT(MeasureGreen(150).share, 0.9f) << "the stage's own view";

        PauseGame(true);  // the director pauses the game on the way back
        frame();
        ASSERT_TRUE(screen.HasElement(&screen.GetPauseMenu()));
        const float clock = stage.GetTime();
        const Vector3 thrown = stage.GetObject(0).pos;
        // Two seconds of frames: neither the stage's clock nor the thrown object may move in that
        // time.
        for (int i = 0; i < 40; ++i) frame();
        EXPECT_FLOAT_EQ(stage.GetTime(), clock) << "the stage stands still";
        EXPECT_EQ(stage.GetObject(0).pos, thrown);
        EXPECT_EQ(stage.GetState(), Challenge::STATE_PLAY);
        testgl::Clear(0, 0, 0, 1);
        DrawTree();
        const GreenShare paused = MeasureGreen(150);
        // (The gold counter stays on top of the veil, in a corner.)
        EXPECT_LT(paused.share, 0.01f) << "the veil lies over the stage";
        // The picture's green is 220, so a mean between 8 and 40 means that roughly 4 to 18
        // percent of it comes through the veil.
        EXPECT_GT(paused.mean, 8.0f) << "and the stage shows through it";
        EXPECT_LT(paused.mean, 40.0f);

        screen.GetPauseMenu().GetPlayButton().SetButtonPressed(BUTTON_PLAY);
        test::Send(root, INPUT_MOVE, 0.0f, 0.0f);
        frame();
        frame();
        EXPECT_FALSE(screen.HasElement(&screen.GetPauseMenu()));
        EXPECT_GT(stage.GetTime(), clock) << "the stage goes on";
        EXPECT_EQ(root.GetRenderFocus(), &stage);
        testgl::Clear(0, 0, 0, 1);
        DrawTree();
        EXPECT_GT(MeasureGreen(150).share, 0.9f);
        EXPECT_EQ(testgl::TakeGlError(), 0u);
        // The board outlives this block, so the screen is taken out before it is destroyed. The
        // block also ends the screen's life before the singletons below are destroyed.
        board.RemoveChild(&screen);
    }
    // The sheet still points at the green texture, so the sheet is removed first and the texture
    // deleted after it.
    Resources::GetInstance()->RemoveAndDelete(Resources::GetInstance()->Get(L"bg_bonusdojo"));
    delete green;
    GameData::Destroy();
    SaveState::Destroy();
    host::SetDataDir("");
}

TEST_F(RoundScreensRender, PanelsAndHudDraw) {
    if (IsSkipped()) return;
    PauseMenu pause;
    pause.Open(&board);
    EXPECT_GT(DrawTree(), 0);
    // Each panel is closed before the next one opens, so that only one at a time holds the screen.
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
    // The wave tiles and the score at the end are checked only for GL errors, not for a primitive
    // count.
    Draw(select);
    select.Close();

    DTMeter meter;
    meter.Initialize(VB::pGridVB);
    // Wave, multiplier and damage are all set so that the label, the badge and the strike marks
    // have something to show.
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
