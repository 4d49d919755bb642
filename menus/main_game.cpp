#include "menus/main_game.h"

#include "shell/game_globals.h"
#include "shell/game_strings.h"
#include "shell/shared_buffers.h"

namespace {

// SEAM(models): GetScreenBounds once the camera module has landed.
void ScreenBounds(Vector<float, 3>&, Vector<float, 3>&) {}

// SEAM(data, bridge, sound): steps 3 to 6 of the session start (game data,
// player record fixes, "SessionStart", save) once they have landed.
void StartSession() {}

// SEAM(social): the score monitor as play-services callback and the three
// best scores handed to it, once play services have landed.
void StartScoreMonitor() {}

// SEAM(data, social): timer 0 and the score monitor advance by dt.
void AdvanceSessionTimers(float) {}

}  // namespace

MainGame::MainGame() { VB::CreateSharedBuffers(); }

MainGame::~MainGame() {
    VB::DeleteSharedBuffers();
    UI::pMenuBG = nullptr;
    UI::pLoadUI = nullptr;
    UI::pMenuUI = nullptr;
    UI::pGameUI = nullptr;
    UI::pClawUI = nullptr;
    UI::pCustomUI = nullptr;
}

void MainGame::Open(UIElement*) {
    UI::pMenuBG = &menuBackground;
    UI::pLoadUI = &loadUI;
    UI::pMenuUI = &mainMenu;
    UI::pGameUI = &gameUI;
    UI::pClawUI = &brickPrize;
    UI::pCustomUI = &brickCustomize;

    Vector<float, 3> minPos, maxPos;
    ScreenBounds(minPos, maxPos);
    SetBoardGeometry(minPos, maxPos);

    StartSession();

    GameStrings* strings = GameStrings::GetInstance();
    SetLeaderboardId(LEADERBOARD_ARCADE, strings->GetA(L"Leaderboard_Arcade").c_str());
    SetLeaderboardId(LEADERBOARD_TIMED, strings->GetA(L"Leaderboard_Timed").c_str());
    SetLeaderboardId(LEADERBOARD_ENDLESS, strings->GetA(L"Leaderboard_Endless").c_str());
    StartScoreMonitor();

    loadUI.Initialize(ResourceScript());
    AddChild(&loadUI, UI_DEFAULT);
}

void MainGame::Simulate(float dt) { AdvanceSessionTimers(dt); }

void MainGame::RenderAll(Renderer& r) {
    UIElement::RenderAll(r);
    VB::ResetSharedBuffers(true);
}
