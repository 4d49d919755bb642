#include "shell/scene_director.h"

#include "foundation/nox_platform.h"
#include "foundation/rng.h"
#include "graphics/graphics.h"
#include "shell/input_device_pool.h"
#include "shell/shared_buffers.h"
#include "shell/sound.h"
#include "shell/ui_element.h"
#include "shell/view_state.h"

SceneDirector* gDirector = nullptr;

namespace {

// The start-up sound banks, then the events posted around a background trip.
const uint32_t kStartupBanks[2] = {0x50C63A23u, 0xF1CC1687u};
const uint32_t kSoundSuspend = 0xF3D86D0Eu;
const uint32_t kSoundResume = 0xC12C3905u;

// SEAM(models): the camera module's gViewDepth replaces this once it lands.
const float kViewDepth = 1000.0f;

SceneDirectorHooks g_hooks = {};

// SEAM(data): LoadGameData() once the save state has landed.
void LoadPlayerRecords() {}

// SEAM(data, bridge): play-time accounting, "Suspend" and "FirstSuspend",
// the save, once the save state and analytics have landed.
void AccountSuspend() {}

// SEAM(data, bridge): the session time, the save and "Resume".
void AccountResume() {}

// SEAM(models): g_cam and g_menuCam initialised and placed at (0, 0, -depth).
void PlaceCameras() {}

}  // namespace

void SetSceneDirectorHooks(const SceneDirectorHooks& hooks) { g_hooks = hooks; }
const SceneDirectorHooks& GetSceneDirectorHooks() { return g_hooks; }

SceneDirector::SceneDirector() { Construct(g_hooks); }

SceneDirector::SceneDirector(const SceneDirectorHooks& h) { Construct(h); }

void SceneDirector::Construct(const SceneDirectorHooks& h) {
    hooks = h;
    current = nullptr;
    photoLoader = hooks.createPhotoLoader ? hooks.createPhotoLoader() : nullptr;
    InputDevicePool* pool = InputDevicePool::GetInstance();
    touch = pool->GetDevice("touch");
    keyboard = pool->GetDevice("keyboard");
    IScene* game = hooks.createGameScene ? hooks.createGameScene() : nullptr;
    if (game) AddScene(SCENE_GAME, game);
    LoadPlayerRecords();
}

SceneDirector::~SceneDirector() {
    for (int i = 0; i < scenes.Count(); ++i) delete scenes[i].scene;
    scenes.RemoveAll();
    current = nullptr;
    if (hooks.releaseCustomSkin) hooks.releaseCustomSkin();
    if (photoLoader && hooks.deletePhotoLoader) hooks.deletePhotoLoader(photoLoader);
    photoLoader = nullptr;
}

void SceneDirector::AddScene(int id, IScene* scene) {
    SceneMap m = {scene, id};
    scenes.Push(m);
}

IScene* SceneDirector::GetSceneFromId(SCENEID id) {
    for (int i = 0; i < scenes.Count(); ++i)
        if (scenes[i].id == id) return scenes[i].scene;
    return nullptr;
}

void SceneDirector::SceneEnter() {
    SeedRandomGenerators();
    PlaceCameras();
    InitTransforms();
    LoadStartupContent();
    for (uint32_t bank : kStartupBanks) Sound::LoadBank(bank);
    current = nullptr;
    SetCurrScene(SCENE_NONE);
    SetNextScene(SCENE_GAME);
}

// SEAM(resources): loads "Resources/Startup" and "Resources/LoadXML" with
// LoadResources once resource loading has landed, and names what is missing.
void SceneDirector::LoadStartupContent() { startupError.Clear(); }

void SceneDirector::InitTransforms() {
    Nox::Transform camera;
    camera.SetIdentity();
    camera.SetPos(Vector3(0.0f, 0.0f, -kViewDepth));
    g_viewT = camera.GetInverse();
    g_projT = MakeScreenProjection(GetDisplayWidth(), GetDisplayHeight(), kViewDepth);
}

void SceneDirector::SceneFrame(double dt) {
    SCENEID next = GetNextScene();
    if (next != SCENE_NONE) {
        if (current) current->SceneExit();
        current = GetSceneFromId(next);
        SetNextScene(SCENE_NONE);
        if (current) {
            current->SceneEnter();
            current->SceneFrame(0.0);
        }
        return;  // the frame's time is dropped
    }
    if (!current) return;
    // A long stall (the return from the background) is not simulated.
    current->SceneFrame(dt > 0.25 ? 0.0 : dt);
}

void SceneDirector::SceneExit() {
    if (current) current->SceneExit();
}

void SceneDirector::SceneInput() {
    if (!current || GetNextScene() != SCENE_NONE) return;
    current->SceneInput();
}

void SceneDirector::SceneRender() {
    if (current) current->SceneRender();
}

void SceneDirector::Suspend() {
    AccountSuspend();
    if (!IsGamePaused()) {
        PauseGame(true);
        SceneFrame(0.0);
    }
    Sound::PostEvent(kSoundSuspend);
    Sound::UpdateSystem(0.0f);
    Sound::Suspend();
}

void SceneDirector::Resume() {
    AccountResume();
    Sound::Resume();
    Sound::PostEvent(kSoundResume);
    Sound::UpdateSystem(0.0f);
    VB::ResetSharedBuffers();
    // The game stays paused; the player resumes it from the pause screen.
}

void SceneDirector::UserImage(int value) {
    if (value != 1) return;
    if (photoLoader && hooks.showPhotoLoader) hooks.showPhotoLoader(photoLoader);
}
