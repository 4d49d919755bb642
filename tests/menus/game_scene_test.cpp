/*
 * Drives a GameScene by hand and watches what reaches its UI tree, the pause flag and the shared
 * vertex buffers. Small elements hung under the scene's root record the steps, frames and renders
 * passed down to them. SceneFrame cuts the frame time into fixed steps and carries the remainder
 * into the next call, while SceneRender moves the six shared buffers on by one generation. The
 * elements and buffers are locals, so they are unhooked before they go out of scope.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/vertex_buffer.h"
#include "menus/game_scene.h"
#include "platform/host/paths.h"
#include "shell/game_clock.h"
#include "shell/input_device.h"
#include "shell/shared_buffers.h"
#include "tests/support/temp_dir.h"

namespace {

// Counts the steps and frames that reach the tree.
struct StepCounter : UIElement {
    std::vector<float> steps;
    int frames = 0;
    void Simulate(float dt) override { steps.push_back(dt); }
    void Frame() override { ++frames; }
};

struct GameSceneTest : ::testing::Test {
    test::TempDir dir;
    TouchDevice touch;
    void SetUp() override { host::SetDataDir(dir.Path()); }
    void TearDown() override { host::SetDataDir(""); }
};

TEST_F(GameSceneTest, FixedStepsKeepTheRemainder) {
    GameScene scene;
    scene.SceneEnter();
    StepCounter counter;
    scene.GetRoot().AddChild(&counter, UI_DEFAULT);
    // The rows share one scene, so each starts with the rest left by the row above: 0.005 + 0.008
    // = 0.013 gives one step of 0.0125 and leaves 0.0005.
    const struct {
        double dt;
        int steps;
        float rest;
    } cases[] = {
        {0.03, 2, 0.005f},  // two steps, 0.005 s waits
        {0.008, 1, 0.0005f},
        {0.0, 0, 0.0005f},  // no step, but a frame
        {0.1, 8, 0.0005f},
        {0.013, 1, 0.001f},
    };
    float globalBefore = GetGlobalTime();
    int total = 0;
    for (const auto& c : cases) {
        counter.steps.clear();
        counter.frames = 0;
        scene.SceneFrame(c.dt);
        EXPECT_EQ(int(counter.steps.size()), c.steps) << c.dt;
        for (float s : counter.steps) EXPECT_FLOAT_EQ(s, 0.0125f);
        EXPECT_EQ(counter.frames, 1) << c.dt;
        EXPECT_NEAR(scene.GetAccumulator(), c.rest, 1e-5f) << c.dt;
        total += c.steps;
    }
    EXPECT_NEAR(GetGlobalTime() - globalBefore, total * 0.0125f, 1e-4f);
    // The clock takes the whole frame times, 0.03 + 0.008 + 0.1 + 0.013 = 0.151, while the global
    // time moves only by the 12 full steps, 0.15.
    EXPECT_NEAR(scene.GetClock(), 0.151f, 1e-5f);
    // The counter was declared after the scene and is destroyed first, so it must leave the tree
    // here.
    scene.GetRoot().RemoveChild(&counter);
}

TEST_F(GameSceneTest, EnteringUnpausesAndOpensTheLoadingScreen) {
    GameScene scene;
    PauseGame(true);
    scene.SceneEnter();
    EXPECT_FALSE(IsGamePaused());
    MainGame& root = scene.GetRoot();
    ASSERT_EQ(root.GetChildCount(), 1);
    EXPECT_EQ(root.GetChild(0), &root.loadUI);
    EXPECT_EQ(root.GetChildFlags(0), UI_DEFAULT);
    PauseGame(true);
    scene.SceneExit();
    EXPECT_FALSE(IsGamePaused());
}

// A buffer with no GPU side: only its generation matters here.
struct PlainBuffer : VertexBuffer {
    void Create(unsigned, const VertexTraits&, BUFFERUSAGE, BUFFERPOOL) override {}
    void Invalidate() override {}
    void Restore() override {}
    void Bind() override {}
    void Synchronize() override {}
    bool HasGpuBuffer() const override { return false; }
};

struct Drawn : UIElement {
    int renders = 0;
    void Render(Renderer&) override { ++renders; }
};

TEST_F(GameSceneTest, EveryFrameResetsAllSixBuffersEvenUnderARenderFocus) {
    PlainBuffer buffers[6];
    VertexBuffer** shared[6] = {&VB::pUIVB, &VB::pMenuVB, &VB::pGameVB, &VB::pGridVB, &VB::pClawVB, &VB::pMeshVB};
    for (int i = 0; i < 6; ++i) *shared[i] = &buffers[i];
    {
        GameScene scene;
        Drawn shown, hidden;
        scene.GetRoot().AddChild(&hidden, UI_DEFAULT);
        scene.GetRoot().AddChild(&shown, UI_DEFAULT);
        scene.GetRoot().SetRenderFocus(&shown);
        scene.SceneRender();
        EXPECT_EQ(shown.renders, 1);
        EXPECT_EQ(hidden.renders, 0);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(buffers[i].GetGeneration(), 1u) << i;
        scene.SceneRender();
        for (int i = 0; i < 6; ++i) EXPECT_EQ(buffers[i].GetGeneration(), 2u) << i;
        scene.GetRoot().RemoveChildren();
    }
    // These pointers are global and would otherwise outlast the local buffers.
    for (VertexBuffer** b : shared) *b = nullptr;
}

}  // namespace
