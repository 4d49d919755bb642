/*
 * Turns uneven frame times into fixed simulation steps for the element tree, then collects the
 * tree's drawing in one renderer and submits it.
 */
#include "menus/game_scene.h"

#include "shell/view_state.h"

GameScene::GameScene() : renderer(kIndexCapacity), clock(0.0f), accumulator(0.0f) {}

void GameScene::SceneEnter() {
    clock = 0.0f;
    accumulator = 0.0f;
    root.Open(nullptr);
    PauseGame(false);
}

void GameScene::SceneExit() { PauseGame(false); }

void GameScene::SceneInput() { root.ProcessInput(); }

void GameScene::SceneFrame(double dt) {
    float s = static_cast<float>(static_cast<double>(g_timeScale) * dt);
    clock += s;
    accumulator += s;
    // From an empty accumulator, 0.03 s runs two steps and carries 0.005 s over to the next frame.
    while (accumulator >= kStep) {
        accumulator -= kStep;
        NextFrameTimeScale(1.0f);
        // The frame scale changes only the step handed on; the accumulator still loses a full
        // kStep.
        float step = GetFrameTimeScale() * kStep;
        AddGlobalTime(step);
        root.SimulateAll(step);
        ChangeFrameTimeScale();
    }
    root.FrameAll();
}

void GameScene::SceneRender() {
    // Shake goes into a copy, so offsets don't build up in g_projT.
    Nox::Transform proj = g_projT;
    Vector<float, 3> shake = GetShakeOffset();
    proj[12] += shake.x;
    proj[13] += shake.y;
    proj[14] += shake.z;
    g_viewT = g_cam.GetTransform().GetInverse();
    renderer.SetTransform(TT_VIEW, g_viewT);
    renderer.SetTransform(TT_PROJECTION, proj);
    renderer.SetDepthTest(DT_OFF);
    root.RenderAll(renderer);
    renderer.Render();
    renderer.Clear();
}
