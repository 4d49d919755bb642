/*
 * Drives the current scene on behalf of the application shell and does the bookkeeping around it.
 * Construction builds the photo loader and the game scene from the hooks, then loads the save.
 * SceneEnter prepares cameras, content and sound but only queues the game scene; the next
 * SceneFrame enters it. Suspend and Resume update the session mark in the user record and save
 * before they touch the sound. The record is handled as a copy, so a change counts only once it is
 * set back, which must happen before SaveGameData.
 */
#include "shell/scene_director.h"

#include "foundation/nox_platform.h"
#include "foundation/rng.h"
#include "foundation/xml_node.h"
#include "foundation/xml_parser.h"
#include "graphics/graphics.h"
#include "graphics/resource_loader.h"
#include "graphics/resource_script.h"
#include "shell/analytics.h"
#include "shell/content_check.h"
#include "shell/input_device_pool.h"
#include "shell/save_state.h"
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

// Copied into a director when it is constructed, so hooks set later do not reach one that already
// exists.
SceneDirectorHooks g_hooks = {};

void LogSuspend(const UserData& user) {
    Analytics::Event e = CreateEvent("Suspend", Analytics::COMMON_TIME_FROM_INSTALL | Analytics::COMMON_TOTAL_RUN_TIME);
    e.AddParam("SessionRoundCount", user.sessionRounds);
    Analytics::LogEvent(e);
}

void LogFirstSuspend(const UserData& user, const StatData& stats) {
    Analytics::Event e = CreateEvent("FirstSuspend", 0);
    e.AddParam("SessionPlayCount", user.playCount);
    e.AddParam("BasicTutorial", "");
    e.AddParam("FirstPrize", (user.flags & UserFlag::RoundPlayed) == 0 ? 1 : 0);
    e.AddParam("BricksSmashed_Endless", stats.bricks[2]);
    Analytics::LogEvent(e);
}

// The parameter is an int, so an absence above 0x7FFFFFFF is capped instead of turning negative.
void LogResume(uint32_t away) {
    Analytics::Event e = CreateEvent("Resume", 0);
    e.AddParam("AppSuspendTime", static_cast<int>(away > 0x7FFFFFFFu ? 0x7FFFFFFFu : away));
    Analytics::LogEvent(e);
}

// The foreground time since the last mark goes into the run time; a clock
// that went backwards adds nothing.
void AccountSuspend() {
    SaveState* save = SaveState::GetInstance();
    UserData user = save->GetUserData();
    uint32_t now = NoxPlatform::GetEpochTime();
    if (now > user.lastSessionTime) {
        user.runTime += now - user.lastSessionTime;
        // The mark moves together with the sum so that no span is counted twice: with a mark of
        // 1000 and a clock of 1060, 60 is added, and a second call at 1060 adds nothing. After a
        // backward clock the mark stays where it was until AccountResume sets it.
        user.lastSessionTime = now;
    }
    LogSuspend(user);
    // The flag goes into the same copy that is stored and saved below, so later suspends with this
    // record skip the event.
    if ((user.flags & UserFlag::FirstSuspend) == 0) {
        user.flags |= UserFlag::FirstSuspend;
        StatData stats = save->GetStatData();
        LogFirstSuspend(user, stats);
    }
    save->SetUserData(user);
    SaveGameData();
}

// Restarts the mark at the present time without adding to runTime, so the time away does not count
// as run time. The old mark serves only to report the length of the absence, 0 if the clock went
// backwards.
void AccountResume() {
    SaveState* save = SaveState::GetInstance();
    UserData user = save->GetUserData();
    uint32_t now = NoxPlatform::GetEpochTime();
    uint32_t then = user.lastSessionTime;
    user.lastSessionTime = now;
    save->SetUserData(user);
    SaveGameData();
    LogResume(now > then ? now - then : 0);
}

// A null node counts as empty, so the result of a failed lookup can be passed straight in.
bool HasResources(const XMLNode* node) { return node && node->GetSubNodeCount() > 0; }

void PlaceCameras() {
    float w = static_cast<float>(GetDisplayWidth());
    float h = static_cast<float>(GetDisplayHeight());
    Nox::Camera* cams[2] = {&g_cam, &g_menuCam};
    for (Nox::Camera* c : cams) {
        // The scale follows the display height alone: 1 at 1024 pixels, 2 at 2048. Both cameras
        // get the same setup.
        c->Initialize(w, h, h / 1024.0f, gViewDepth);
        c->SetPos(Vector3(0.0f, 0.0f, -gViewDepth));
    }
}

}  // namespace

void SetSceneDirectorHooks(const SceneDirectorHooks& hooks) { g_hooks = hooks; }
const SceneDirectorHooks& GetSceneDirectorHooks() { return g_hooks; }

SceneDirector::SceneDirector() { Construct(g_hooks); }

SceneDirector::SceneDirector(const SceneDirectorHooks& h) { Construct(h); }

// Shared by both constructors. A null hook just leaves its part out: without createGameScene no
// scene is registered, and the switch queued by SceneEnter then ends with no current scene.
void SceneDirector::Construct(const SceneDirectorHooks& h) {
    hooks = h;
    current = nullptr;
    photoLoader = hooks.createPhotoLoader ? hooks.createPhotoLoader() : nullptr;
    InputDevicePool* pool = InputDevicePool::GetInstance();
    touch = pool->GetDevice("touch");
    keyboard = pool->GetDevice("keyboard");
    IScene* game = hooks.createGameScene ? hooks.createGameScene() : nullptr;
    if (game) AddScene(SCENE_GAME, game);
    LoadGameData();
}

// The director owns the scenes it was given, so a scene must not be deleted elsewhere or added
// twice.
SceneDirector::~SceneDirector() {
    for (int i = 0; i < scenes.Count(); ++i) delete scenes[i].scene;
    scenes.RemoveAll();
    current = nullptr;
    // The loader may still be open on the photo editor, which went with the
    // scenes: it must not leave a parent that is gone.
    if (photoLoader) photoLoader->SetParent(nullptr);
    if (hooks.releaseCustomSkin) hooks.releaseCustomSkin();
    if (photoLoader && hooks.deletePhotoLoader) hooks.deletePhotoLoader(photoLoader);
    photoLoader = nullptr;
}

void SceneDirector::AddScene(int id, IScene* scene) {
    SceneMap m = {scene, id};
    scenes.Push(m);
}

// The first match wins, so a second scene added under a used id cannot be reached here. An unknown
// id gives null.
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
    // The scene is queued rather than entered here, so its own SceneEnter runs after the resources
    // and sound banks above have been requested.
    current = nullptr;
    SetCurrScene(SCENE_NONE);
    SetNextScene(SCENE_GAME);
}

// Missing content would show as a silent blank screen: name what is missing.
void SceneDirector::LoadStartupContent() {
    ResourceScript script;
    XMLParser* xml = GetResourceXML();
    if (!xml || !xml->GetRootNode()) {
        ReportMissingResourceList();
        return;
    }
    const XMLNode* startup = xml->FindNode(L"Resources/Startup");
    const XMLNode* loadXml = xml->FindNode(L"Resources/LoadXML");
    script.AddNode(startup);
    script.AddNode(loadXml);
    // One filled list is enough to go on; the fault is raised only when both are absent or empty.
    if (!HasResources(startup) && !HasResources(loadXml)) {
        ReportContentFault("\"resources.xml\" lists no start-up resources (\"Resources/Startup\", \"Resources/LoadXML\")");
        return;
    }
    LoadResources(script);
    CheckSettingsAndTuning(script);
}

void SceneDirector::InitTransforms() {
    Nox::Transform camera;
    camera.SetIdentity();
    camera.SetPos(Vector3(0.0f, 0.0f, -gViewDepth));
    g_cam.SetTransform(camera);
    // The view is the inverse of the camera's placement: a camera at -gViewDepth on z shifts the
    // world by +gViewDepth. It has to be taken after SetTransform.
    g_viewT = g_cam.GetTransform().GetInverse();
    g_projT = MakeScreenProjection(GetDisplayWidth(), GetDisplayHeight(), gViewDepth);
}

void SceneDirector::SceneFrame(double dt) {
    // A queued switch uses up the whole call. The old scene exits before the new one enters, and
    // the new one gets a frame of zero length so that it has run once before it is drawn. An id
    // without a scene leaves current null, and later calls do nothing.
    SCENEID next = GetNextScene();
    if (next != SCENE_NONE) {
        if (current) current->SceneExit();
        current = GetSceneFromId(next);
        // Cleared before the new scene is entered, so a switch that the scene queues from its own
        // SceneEnter is kept for the next frame.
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
    // While a switch is queued the current scene is about to exit, so it gets no more input.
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
        // A zero-length frame lets the scene take note of the pause without advancing its time. If
        // a switch is queued, this call carries it out instead.
        SceneFrame(0.0);
    }
    Sound::PostEvent(kSoundSuspend);
    // The update comes between the post and Sound::Suspend to give the event a turn while sound
    // still runs.
    Sound::UpdateSystem(0.0f);
    Sound::Suspend();
}

void SceneDirector::Resume() {
    AccountResume();
    // Sound has to be running again before the event is posted, the reverse of the order in
    // Suspend.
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
