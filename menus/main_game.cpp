#include "menus/main_game.h"

#include "foundation/nox_platform.h"
#include "graphics/camera.h"
#include "shell/analytics.h"
#include "shell/play_services.h"
#include "shell/score_monitor.h"
#include "shell/game_data.h"
#include "shell/game_globals.h"
#include "shell/save_state.h"
#include "shell/sound.h"
#include "shell/game_strings.h"
#include "shell/shared_buffers.h"

namespace {

// Posted at session start for a sound switch that is off.
const uint32_t kSoundMuteFirst = 0x9F4ECA07u;
const uint32_t kSoundMuteSecond = 0x8A13F4BFu;

void LogSessionStart(uint32_t sinceLast, bool firstSession) {
    Analytics::Event e = CreateEvent("SessionStart", Analytics::COMMON_SESSION);
    e.AddParam("TimeFromLastSession", static_cast<int>(sinceLast > 0x7FFFFFFFu ? 0x7FFFFFFFu : sinceLast));
    Analytics::LogEvent(e);
    if (firstSession) {
        e.name = "FirstSessionStart";
        Analytics::LogEvent(e);
    }
}

void StartSession() {
    GameData::GetInstance()->Initialize();
    LoadGameData();
    SaveState* save = SaveState::GetInstance();
    UserData user = save->GetUserData();
    if (user.audioFlags[0] == 0) Sound::PostEvent(kSoundMuteFirst);
    if (user.audioFlags[1] == 0) Sound::PostEvent(kSoundMuteSecond);
    user.adLevel = 10;  // no menu ads
    if (user.selectedSkin != user.focusSkin) user.focusSkin = -1;
    if (user.sessionMark < 4) user.sessionMark = 4;
    if (user.faceMaterial == 0) user.faceMaterial = 53;
    if ((user.flags & UserFlag::RoundPlayed) == 0) {
        // Until the first round is finished every session starts the first-run schedules.
        user.flags = 0;
        double play = save->GetTime(TIMER_PLAY);
        user.nextAdTime = static_cast<uint32_t>(play + 120.0);
        user.spareTime = static_cast<uint32_t>(play + 960.0);
        user.nextRateTime = static_cast<uint32_t>(play + 600.0);
    }
    uint32_t now = NoxPlatform::GetEpochTime();
    if (user.installTime == 0) user.installTime = now;
    uint32_t previous = user.lastSessionTime != 0 ? user.lastSessionTime : now;
    user.lastSessionTime = now;
    user.sessionCount += 1;
    user.sessionRounds = 0;
    user.sessionMenuState = 0;
    gSessionAdCount = 0;
    // The event's common parameters read the stored record: store first, so
    // they describe this session rather than the last one.
    save->SetUserData(user);
    LogSessionStart(now > previous ? now - previous : 0, user.sessionCount == 1);
    SaveGameData();
}

// The monitor takes the play-services reports and knows the three best scores.
void StartScoreMonitor() {
    QelGameCenter::GetInstance()->SetCallback(&g_scoreMonitor);
    StatData stats = SaveState::GetInstance()->GetStatData();
    g_scoreMonitor.SetScore(CString<char>(g_leaderboardId[LEADERBOARD_ARCADE]), stats.bestScore[0]);
    g_scoreMonitor.SetScore(CString<char>(g_leaderboardId[LEADERBOARD_ENDLESS]), stats.bestScore[2]);
    g_scoreMonitor.SetScore(CString<char>(g_leaderboardId[LEADERBOARD_TIMED]), stats.bestScore[1]);
}

}  // namespace

MainGame::MainGame() { VB::CreateSharedBuffers(); }

// The shared buffers outlive the screens whose ranges they hold; the shell
// hands them back at shutdown.
MainGame::~MainGame() {
    UI::pMenuBG = nullptr;
    UI::pLoadUI = nullptr;
    UI::pMenuUI = nullptr;
    UI::pGameUI = nullptr;
    UI::pClawUI = nullptr;
    UI::pCustomUI = nullptr;
    UI::pMenuElement = nullptr;
    gClawBackdrop = ClawBackdrop{nullptr, nullptr, nullptr};
}

void MainGame::Open(UIElement*) {
    UI::pMenuBG = &menuBackground;
    UI::pLoadUI = &loadUI;
    UI::pMenuUI = &mainMenu;
    UI::pGameUI = &gameUI;
    UI::pClawUI = &brickPrize;
    UI::pCustomUI = &brickCustomize;
    UI::pMenuElement = &mainMenu;
    // The claw machine shows the menu backdrop in its empty form.
    gClawBackdrop.element = &menuBackground;
    gClawBackdrop.startEmpty = [](UIElement* e) { static_cast<MenuBackground*>(e)->StartEmpty(); };
    gClawBackdrop.close = [](UIElement* e) { e->Close(); };

    Vector<float, 3> minPos, maxPos;
    GetScreenBounds(minPos, maxPos);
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

void MainGame::Simulate(float dt) {
    SaveState::GetInstance()->AddTime(TIMER_ROOT, dt);
    g_scoreMonitor.Update(dt);
}

void MainGame::RenderAll(Renderer& r) {
    UIElement::RenderAll(r);
    VB::ResetSharedBuffers(true);
}
