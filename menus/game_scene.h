// GameScene: the game's one scene. Owns the frame's batching renderer and
// the root element, steps the tree in fixed 0.0125 s steps, runs its frame
// once per drawn frame and draws it with the game camera's view and the
// shaken projection.
#pragma once

#include "graphics/renderer.h"
#include "menus/main_game.h"
#include "shell/scene.h"

class GameScene : public IScene {
public:
    static constexpr float kStep = 0.0125f;
    static constexpr int kIndexCapacity = 0x20000;

    GameScene();
    ~GameScene() override {}

    void SceneEnter() override;
    void SceneExit() override;
    void SceneInput() override;
    void SceneFrame(double dt) override;
    void SceneRender() override;

    MainGame& GetRoot() { return root; }
    Renderer& GetRenderer() { return renderer; }
    float GetClock() const { return clock; }
    float GetAccumulator() const { return accumulator; }

private:
    Renderer renderer;
    MainGame root;
    float clock;
    float accumulator;
};
