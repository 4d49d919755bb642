// SceneDirector: the one door between the application shell and the game.
// Enters the game once (random generators, cameras, view and projection,
// start-up resources and sound banks), switches scenes, hands each frame's
// time, input and drawing to the current scene, and accounts for the trips
// to the background. Frame thread only.
#pragma once

#include <cstdint>

#include "foundation/array.h"
#include "foundation/cstring.h"
#include "shell/download_monitor.h"
#include "shell/scene.h"

class IInputDevice;
class UIElement;

// The parts of the game above the shell that the director owns or calls.
// The executable fills them in (menus/game_hooks.h) before the root layer
// makes the director; any entry may be null.
struct SceneDirectorHooks {
    IScene* (*createGameScene)();
    // The photo loader the director keeps for the platform's photo answers.
    UIElement* (*createPhotoLoader)();
    void (*deletePhotoLoader)(UIElement* loader);
    // Overlay on, opened on the photo editor.
    void (*showPhotoLoader)(UIElement* loader);
    // Drops the texture of the photo skin, if it has one.
    void (*releaseCustomSkin)();
};

void SetSceneDirectorHooks(const SceneDirectorHooks& hooks);
const SceneDirectorHooks& GetSceneDirectorHooks();

class SceneDirector {
public:
    struct SceneMap {
        IScene* scene;
        int id;
    };

    // Makes scene 1 with the hooks' game scene and loads the save file.
    SceneDirector();
    explicit SceneDirector(const SceneDirectorHooks& hooks);
    ~SceneDirector();
    SceneDirector(const SceneDirector&) = delete;
    SceneDirector& operator=(const SceneDirector&) = delete;

    void AddScene(int id, IScene* scene);
    IScene* GetSceneFromId(SCENEID id);
    IScene* GetCurrentScene() const { return current; }

    // A start-up list or settings that are missing or damaged are reported
    // as content faults (shell/content_check.h).
    void SceneEnter();
    void SceneFrame(double dt);
    void SceneExit();
    void SceneInput();
    void SceneRender();
    void Suspend();
    void Resume();

    void InitTransforms();

    void UserImage(int value);
    void AddSession() {}
    void MessageResponse(int, int) {}

    DownloadMonitor& GetDownloadMonitor() { return monitor; }
    UIElement* GetPhotoLoader() const { return photoLoader; }

private:
    void Construct(const SceneDirectorHooks& hooks);
    void LoadStartupContent();

    IInputDevice* touch;
    IInputDevice* keyboard;
    Nox::Array<SceneMap> scenes;
    IScene* current;
    UIElement* photoLoader;
    DownloadMonitor monitor;
    SceneDirectorHooks hooks;
};

// Set by the root layer; every entry point tests it before use.
extern SceneDirector* gDirector;
