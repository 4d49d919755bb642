// IScene: what the scene director drives. The game has one scene, the game
// scene (menus/game_scene.h), registered as scene 1.
#pragma once

#include "shell/game_clock.h"

class IScene {
public:
    virtual ~IScene() {}
    virtual void SceneEnter() = 0;
    virtual void SceneExit() = 0;
    virtual void SceneInput() = 0;
    virtual void SceneFrame(double dt) = 0;
    virtual void SceneRender() = 0;
};
