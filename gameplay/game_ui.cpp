/*
 * Drives one round from its opening to the return to the menu. Frame runs a state machine over
 * screenState and subState, and Simulate advances the clock whose passing zero lets most steps
 * proceed; a pause or a modal screen freezes that clock and so the whole sequence. ProcessMessage
 * turns touches into a pause request or a tap on the grid. The round record is reset at the start
 * and folded into the statistics when the grid reports its end, while a quit from the pause menu
 * restores the statistics copied at the start.
 */
#include "gameplay/game_ui.h"

#include <cmath>

#include "effects/effect_list.h"
#include "effects/hit_effects.h"
#include "gameplay/brick.h"
#include "gameplay/game_over.h"
#include "gameplay/grid.h"
#include "gameplay/pause_menu.h"
#include "gameplay/tutorial.h"
#include "gameplay/victory.h"
#include "gameplay/wave_select.h"
#include "shell/button.h"
#include "shell/gold_ui.h"

#include "effects/force_field.h"
#include "foundation/nox_platform.h"
#include "foundation/rng.h"
#include "graphics/camera.h"
#include "graphics/model_maker.h"
#include "graphics/resource_lookup.h"
#include "shell/analytics.h"
#include "shell/game_clock.h"
#include "shell/game_data.h"
#include "shell/game_globals.h"
#include "shell/input_device.h"
#include "shell/input_device_pool.h"
#include "shell/save_state.h"
#include "shell/score_monitor.h"
#include "shell/shared_buffers.h"
#include "shell/sound.h"
#include "shell/view_state.h"

// These shared skins get their models and values from BuildSpecialSkins each time a GameUI is
// initialized; before that they are default-constructed.
BrickSkin gBombSkin;
BrickSkin gIceSkin;
BrickSkin gGoldSkin;
BrickSkin gGraveSkin;
BrickSkin gHeartSkin;
Nox::Mesh gCollisionMesh;

namespace {

enum : uint32_t {
    SOUND_ROUND_START = 0x5B62A74Cu,
    SOUND_ROUND_QUIT = 0x72471E1Eu,
};

// The top strip of the screen pauses the round.
const float kPauseStripY = -432.0f;

// One row of the table in BuildSpecialSkins: the global skin to fill, the model to look up and the
// values copied into it.
struct SpecialSkin {
    BrickSkin* skin;
    const wchar_t* resource;
    int material;
    int shadowFrame;
    float reflectOpacity;
};

// Indexed by the clamped game mode, so the order must match the mode numbers.
const char* const kFirstRoundComplete[3] = {"FirstRoundComplete_Arcade", "FirstRoundComplete_Speed",
                                            "FirstRoundComplete_Endless"};

// Out-of-range modes fall back to 0 rather than to the nearest one: 5 gives 0, not 2. The result
// indexes arrays with one entry per mode.
int ClampMode(int mode) { return mode < 0 || mode > 2 ? 0 : mode; }

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

}  // namespace

// Defined here so that the header needs none of these screens' full types; allocated in the
// constructor and owned by the GameUI.
struct GameUI::Parts {
    Grid grid;
    Victory victory;
    GameOverBox gameOver;
    GoldUI goldUI;
    PauseMenu pauseMenu;
    TutorialMenu howTo;
    EffectList<GoldGrab> goldGrabs;
    EffectList<GoldGrab> lifeGrabs;
    Button rateButton;  // set up, never shown
    WaveSelect waveSelect;
};

GameUI::GameUI()
    : parts(new Parts()), touchDevice(nullptr), vb(nullptr), statsCopy(), playTime(0.0f), screenState(SCREEN_CLOSED), subState(0),
      clock(0.0f), startWave(0), viewParam(0.0f), gridClosed(false) {}

// The global pool pointers are cleared only if they still point into this object, since another
// GameUI may have set them since. This must happen before the pools are deleted.
GameUI::~GameUI() {
    if (pGoldGrab == &parts->goldGrabs) pGoldGrab = nullptr;
    if (pLifeGrab == &parts->lifeGrabs) pLifeGrab = nullptr;
    delete parts;
}

Grid& GameUI::GetGrid() { return parts->grid; }
PauseMenu& GameUI::GetPauseMenu() { return parts->pauseMenu; }
TutorialMenu& GameUI::GetHowTo() { return parts->howTo; }
GameOverBox& GameUI::GetGameOver() { return parts->gameOver; }
Victory& GameUI::GetVictory() { return parts->victory; }
WaveSelect& GameUI::GetWaveSelect() { return parts->waveSelect; }

// A null parent skips only the attachment; the round is still set up. Initialize already ends with
// a Frame, and the second one here cannot go further because the clock is still 0.
void GameUI::Open(UIElement* parent) {
    if (parent) parent->AddChild(this, UI_DEFAULT);
    Initialize();
    Simulate(0.0f);
    Frame();
}

void GameUI::Initialize() {
    touchDevice = static_cast<TouchDevice*>(InputDevicePool::GetInstance()->GetDevice("touch"));
    RemoveAllRenderObjects();
    // A round left from the pause menu still holds its screens.
    RemoveChildren();
    // The list holds plain pointers it does not own, so emptying it destroys nothing; the pools
    // are added again below.
    effects.RemoveAll();
    vb = VB::pGameVB;
    boundsMin = gMinPos;
    boundsMax = gMaxPos;
    screenState = SCREEN_CLOSED;
    clock = 0.0f;
    playTime = 0.0f;
    startWave = 0;

    BuildSpecialSkins();
    // Must follow the assignment of vb, which the collision mesh takes over.
    BuildCollisionMesh();

    AnimationData star;
    GetAnimResource("btn_ratestar", star);
    parts->rateButton.Initialize(vb, star, Vector3(0.0f, 0.0f, 0.0f), BUTTON_ANY);
    parts->rateButton.SetPos(Vector3(gMaxPos.x - 8.0f, gMinPos.y + 8.0f, 0.0f), Vector2(1.0f, 0.0f));
    parts->rateButton.SetOpacity(0.0f);

    EffectList<GoldGrab>* pools[2] = {&parts->goldGrabs, &parts->lifeGrabs};
    for (EffectList<GoldGrab>* pool : pools) {
        // Emptied before the slots are pushed, so that initializing again leaves GRAB_COUNT
        // entries instead of adding to the old ones.
        pool->RemoveAll();
        pool->Push(GRAB_COUNT);
        for (int i = 0; i < pool->Count(); ++i) (*pool)[i].Initialize(vb);
        AddEffect(pool);
        AddRenderFront(pool);
    }
    // Lets code outside this class reach the pools; the destructor takes the pointers back.
    pGoldGrab = &parts->goldGrabs;
    pLifeGrab = &parts->lifeGrabs;

    parts->grid.Open(this);
    gridClosed = false;
    parts->gameOver.Initialize(vb);
    parts->goldUI.Open(this);

    screenState = SCREEN_STARTING;
    subState = 0;
    clock = 0.0f;
    PauseGame(false);
    Frame();
}

// A missing model clears the skin's animations and model, so nothing from an earlier build stays
// behind. InitMesh comes last, when the fields are filled in.
void GameUI::BuildSpecialSkins() {
    const SpecialSkin table[] = {
        {&gBombSkin, L"bomb", 0, 0, 0.0f},      {&gIceSkin, L"ice", 22, 0, 1.0f},
        {&gGoldSkin, L"gold", 1, 0, 1.0f},      {&gGraveSkin, L"gravestone", 2, 2, 0.0f},
        {&gHeartSkin, L"heart", 3, 4, 0.0f},
    };
    for (const SpecialSkin& s : table) {
        BrickSkin& skin = *s.skin;
        ModelResource* model = FindModel(s.resource);
        if (model) {
            skin.skinAnim = model->anim;
            skin.glowAnim = model->anim;
            skin.baseModel = model->model;
        } else {
            skin.skinAnim = AnimationData();
            skin.glowAnim = AnimationData();
            skin.baseModel = Nox::Model();
        }
        skin.meshModel = skin.baseModel;
        skin.material = s.material;
        skin.shadowFrame = s.shadowFrame;
        skin.reflectOpacity = s.reflectOpacity;
        skin.InitMesh();
    }
}

// Takes the mesh of the first skin in the game data. With no skins, or no model for that one, the
// mesh data is set to null.
void GameUI::BuildCollisionMesh() {
    gCollisionMesh.SetVertexBuffer(vb);
    gCollisionMesh.SetShader(10);
    GameData* data = GameData::GetInstance();
    ModelResource* model = data->GetSkinCount() > 0 ? FindModel(data->GetSkin(0).model.GetBuffer()) : nullptr;
    gCollisionMesh.SetMeshData(model ? &model->model.GetMeshData() : nullptr);
}

// Duplicates are ignored, because an effect listed twice would be simulated twice per step and run
// at double speed.
void GameUI::AddEffect(Effect* e) {
    for (int i = 0; i < effects.count; ++i)
        if (effects[i] == e) return;
    effects.Push(e);
}

// True for any focused element, the game-over box included, which is why Simulate makes an
// exception for that box.
bool GameUI::FocusHeld() { return GetInputFocus() != nullptr; }

// A negative tutorial step means that none is running.
bool GameUI::TutorialRunning() const { return parts->grid.tutorial.IsActive() || parts->grid.GetTutorialStep() >= 0; }

void GameUI::Simulate(float dt) {
    // Advanced before dt may be zeroed, so the shake time runs on behind a pause.
    g_shakeTime += dt;
    // The round stands still behind the pause menu and every other modal
    // screen, except the game-over box, which counts its own time.
    if ((IsGamePaused() || FocusHeld()) && !HasElement(&parts->gameOver)) dt = 0.0f;
    clock += dt;
    if (screenState == SCREEN_PLAYING && !FocusHeld() && !TutorialRunning()) {
        const bool timed = SaveState::GetInstance()->GetUserData().gameMode == MODE_TIMED;
        // Timed mode runs this timer faster: 10 seconds of play add 14. playTime below stays in
        // real seconds and becomes the round time in UpdateStats.
        SaveState::GetInstance()->AddTime(TIMER_PLAY, timed ? 1.4 * double(dt) : double(dt));
        playTime += dt;
    }
    for (int i = 0; i < effects.count; ++i) effects[i]->Simulate(dt);
}

void GameUI::Frame() {
    switch (screenState) {
        case SCREEN_STARTING: FrameStarting(); break;
        case SCREEN_PLAYING: FramePlaying(); break;
        case SCREEN_ROUND_OVER: FrameRoundOver(); break;
        case SCREEN_CLOSING: FrameClosing(); break;
        default: break;
    }
    // A pause flag left set outside play would zero dt in Simulate, and the closing steps, which
    // wait for the clock, would stall.
    if (screenState != SCREEN_PLAYING && IsGamePaused()) PauseGame(false);
    for (int i = 0; i < effects.count; ++i) effects[i]->Frame();
    // Comes last because a quit finalizes the screen and removes it from its parent.
    ReadPauseAnswer();
}

// Step 0 prepares the record of a new round, and step 1 waits for one running time step before
// play begins. Any focused screen holds both back.
void GameUI::FrameStarting() {
    if (FocusHeld()) return;
    SaveState* save = SaveState::GetInstance();
    if (subState == 0) {
        UserData user = save->GetUserData();
        const StatData stats = save->GetStatData();
        const int mode = ClampMode(user.gameMode);
        RoundData round;
        ResetRecord(round);
        round.multiplier = 1;
        // The old best travels in the round record, so the game-over box can still compare with it
        // after UpdateStats has raised the statistics.
        round.bestScore = stats.bestScore[mode];
        round.statCarry = stats.statCarry;
        save->SetRoundData(round);
        // Kept for ReadPauseAnswer, which writes this copy back when the player gives up.
        statsCopy = stats;
        user.roundMark = 4;
        save->SetUserData(user);
        // No finished round in this mode yet, so the how-to screen opens first.
        if (stats.rounds[mode] == 0) parts->howTo.Open(this);
        Sound::PostEvent(SOUND_ROUND_START, 0);
        subState = 1;
        clock = 0.0f;
    } else if (subState == 1 && clock > 0.0f) {
        screenState = SCREEN_PLAYING;
        subState = 0;
        clock = 0.0f;
        startWave = parts->waveSelect.GetStartWave();
    }
}

// The pause flag set by ProcessMessage serves as a request: it is cleared here and the menu opened
// in its place.
void GameUI::FramePlaying() {
    if (IsGamePaused()) {
        PauseGame(false);
        if (!HasElement(&parts->pauseMenu) && !FocusHeld()) parts->pauseMenu.Open(this);
    }
    if (subState == 0) {
        // A freshly opened board waits for its first wave as a finished one waits for the next.
        const int stage = parts->grid.GetStage();
        const bool wants = parts->grid.IsAppendRequested() || stage == STAGE_OPEN ||
                           (stage == STAGE_WAVE_OVER && parts->grid.GetStageClock() > 0.0f);
        // A wave is noted first and started on a later frame, once the clock has moved. A running
        // tutorial holds the request back.
        if (wants && !TutorialRunning()) {
            NoxPlatform::ClearDebugLog();
            subState = 1;
            clock = 0.0f;
        }
    } else if (subState == 1 && clock > 0.0f) {
        StartNextWave();
    }

    if (parts->grid.GetStage() > STAGE_ENDING) {
        screenState = SCREEN_ROUND_OVER;
        subState = 0;
        clock = 0.0f;
        SaveState* save = SaveState::GetInstance();
        UserData user = save->GetUserData();
        user.sessionRounds += 1;
        user.flags |= UserFlag::RoundPlayed;
        // Written before UpdateStats, which reads the user data afresh and stores it again.
        save->SetUserData(user);
        UpdateStats();
        SaveGameData();
        if (save->GetRoundData().deathType == DEATH_VICTORY) parts->victory.Open(this);
    }
}

// Starts the wave held in startWave and then picks the following one, so the field refers to the
// wave still to come.
void GameUI::StartNextWave() {
    SaveState* save = SaveState::GetInstance();
    switch (save->GetUserData().gameMode) {
        case MODE_ENDLESS: parts->grid.StartEndless(startWave); break;
        case MODE_TIMED: parts->grid.StartTimed(startWave); break;
        default: {
            RoundData round = save->GetRoundData();
            // Only this branch notes the score at the start of a wave. The copy is stored before
            // StartWave, so it cannot overwrite what the grid records there.
            round.waveStartScore = round.score;
            save->SetRoundData(round);
            parts->grid.StartWave(startWave);
            break;
        }
    }
    // While the tutorial has a step the next start stays at wave 0, so the tutorial uses up none
    // of the waves.
    startWave = parts->grid.GetTutorialStep() >= 0 ? 0 : parts->waveSelect.GetNextWave(startWave);
    subState = 0;
    clock = 0.0f;
}

// Step 0 waits until no screen, such as the victory one, holds the focus; step 1 opens the
// game-over box; step 2 waits for that box to let go of the focus.
void GameUI::FrameRoundOver() {
    if (subState == 0) {
        if (clock > 0.0f && !FocusHeld()) {
            subState = 1;
            clock = 0.0f;
        }
    } else if (subState == 1) {
        if (clock > 0.0f) {
            parts->gameOver.Start(SaveState::GetInstance()->GetRoundData().deathType, 0.0f);
            parts->gameOver.Open(this);
            subState = 2;
            clock = 0.0f;
        }
    } else if (subState == 2 && clock > 0.0f) {
        // The clock runs on in this step because Simulate exempts the game-over box. The board
        // stays for the first second, and gridClosed keeps Close from being repeated.
        if (clock > 1.0f && !gridClosed) {
            parts->grid.Close();
            gridClosed = true;
        }
        if (!FocusHeld()) {
            screenState = SCREEN_CLOSING;
            subState = 0;
            clock = 0.0f;
        }
    }
}

// Two running time steps pass before Finalize; subState 2 keeps it from being entered again.
void GameUI::FrameClosing() {
    if (clock <= 0.0f) return;
    if (subState == 0) {
        subState = 1;
        clock = 0.0f;
    } else if (subState == 1) {
        subState = 2;
        Finalize();
    }
}

void GameUI::ReadPauseAnswer() {
    const ButtonType answer = parts->pauseMenu.GetButtonPressed();
    if (answer == BUTTON_NONE) return;
    // The answer is reset before it is acted on, so the next frame does not read it again.
    parts->pauseMenu.ResetInput();
    parts->pauseMenu.Close();
    // Any other answer resumes the round: the menu is closed and the pause flag was already
    // cleared when it opened.
    if (answer != BUTTON_HOME) return;
    // Giving up counts nothing: the statistics go back to the round's start.
    SaveState* save = SaveState::GetInstance();
    RoundData round;
    ResetRecord(round);
    save->SetRoundData(round);
    save->SetStatData(statsCopy);
    Sound::PostEvent(SOUND_ROUND_QUIT, 0);
    // A bonus stage holds the render focus; left holding it, it would hide the menu.
    if (!gridClosed) {
        parts->grid.Close();
        gridClosed = true;
    }
    Finalize();
}

// Works on copies of the round and statistics records, so changes count only once the Set calls
// below have run. It must run once per round, because rounds, bricks and deaths are added up.
void GameUI::UpdateStats() {
    SaveState* save = SaveState::GetInstance();
    RoundData R = save->GetRoundData();
    StatData S = save->GetStatData();
    const UserData user = save->GetUserData();
    const int m = ClampMode(user.gameMode);

    R.roundTime = playTime;
    // The gravestone stands on the Arcade board only: other modes count no
    // waves, and their deaths would mark Arcade's first wave.
    if (m == MODE_ARCADE) {
        const bool lost = R.deathType != DEATH_VICTORY;
        S.lastDeathWave = lost ? R.waveCount : 0;
        S.lastDeathWaveBricks = lost ? R.waveBricks : 0;
    }

    S.rounds[m] += 1;
    S.bricks[m] += R.brickCount;
    S.lastScore[m] = R.score;
    if (R.deathType >= 0 && R.deathType < 6) S.deaths[R.deathType] += 1;
    // Raises only the statistics and leaves R.bestScore alone. With an old best of 900 and a score
    // of 1200, S holds 1200 while R still says 900.
    if (R.score > S.bestScore[m]) {
        S.bestScore[m] = R.score;
        g_scoreMonitor.SetScore(CString<char>(g_leaderboardId[m]), R.score);
    }
    if (R.brickCount > S.bestBricks[m]) S.bestBricks[m] = R.brickCount;
    if (R.bestStreak > S.bestStreak[m]) S.bestStreak[m] = R.bestStreak;
    if (m == MODE_ARCADE && R.waveCount > S.bestWave) S.bestWave = R.waveCount;

    save->SetRoundData(R);
    save->SetStatData(S);
    save->SetUserData(user);
    SaveGameData();

    Analytics::Event e = CreateEvent("RoundComplete", 0x2001);
    e.AddParam("Death", Analytics::GetDeathTypeText(R.deathType));
    e.AddParam("GoldCollected", R.gold);
    e.AddParam("WaveCount", R.waveCount);
    e.AddParam("BrickCount", R.brickCount);
    Analytics::LogEvent(e);
    // The same event goes out again under another name, so it carries the parameters added above.
    if (R.deathType == DEATH_TIME) {
        e.name = "SpeedModeComplete";
        Analytics::LogEvent(e);
    }
    // The count was raised above, so 1 means that this was the first finished round of the mode.
    if (S.rounds[m] == 1) {
        e.name = kFirstRoundComplete[m];
        Analytics::LogEvent(e);
    }
}

// The menu is opened on the parent before this screen is removed, so the parent is fetched while
// the link still exists.
void GameUI::Finalize() {
    screenState = SCREEN_CLOSED;
    UIElement* parent = GetParent();
    // Gameplay sits below the menus: the root hands the menu over as an element.
    if (UI::pMenuElement && parent) UI::pMenuElement->Open(parent);
    if (parent) parent->RemoveChild(this);
}

// Returns false even for a tap it has used, so the caller is never told that the message was
// consumed.
bool GameUI::ProcessMessage(const InputMessage& m) {
    if (IsGamePaused() || screenState != SCREEN_PLAYING) return false;
    if (m.type == INPUT_DOWN) {
        const Vector3 p = InputToWorld(g_viewT, m.x, m.y);
        // With y growing downwards, a touch at -450 lies in the strip and asks for a pause, while
        // one at -400 goes to the board.
        if (p.y < kPauseStripY && !HasElement(&parts->pauseMenu) && !FocusHeld()) {
            PauseGame(true);
        } else {
            float force;
            Vector3 at;
            // With this capability bit the reported force is used, limited to 0 to 1; a missing
            // device or an index outside the slots gives 0. Without it the force is random, below
            // 0.6, and the field sits closer to the board.
            if (NoxPlatform::GetCapabilities() & 1) {
                force = touchDevice && m.index >= 0 && m.index < TouchDevice::SLOT_COUNT
                            ? Clamp01(touchDevice->current.force[m.index])
                            : 0.0f;
                at = p + Vector3(0.0f, 0.0f, 4.0f * gBrickH);
            } else {
                force = 0.6f * g_rng.GenerateF32();
                at = p + Vector3(0.0f, 0.0f, 0.25f * gBrickH);
            }
            SetForceField(0, at, force);
            // The tap goes in at z 0, on the board's plane, unlike the raised point of the force
            // field.
            parts->grid.Tap(Vector3(p.x, p.y, 0.0f), force, true);
        }
    }
    SetTouchFields();
    return false;
}

// Refreshes one force field per touch slot and zeroes those of lifted fingers, which would
// otherwise keep their last force. Positions are stored as x, y pairs, so slot 2 reads entries 4
// and 5.
void GameUI::SetTouchFields() {
    if (!touchDevice) return;
    for (int i = 0; i < TouchDevice::SLOT_COUNT; ++i) {
        if (TouchDevice::IsDown(touchDevice->current.state[i])) {
            const Vector3 p = InputToWorld(g_viewT, touchDevice->current.pos[2 * i], touchDevice->current.pos[2 * i + 1]);
            SetForceField(i, p + Vector3(0.0f, 0.0f, 4.0f * gBrickH), Clamp01(touchDevice->current.force[i]));
        } else {
            SetForceField(i, Vector3(0.0f, 0.0f, 0.0f), 0.0f);
        }
    }
}

// Draws nothing of its own and only sets the screen offset to zero.
void GameUI::Render(Renderer&) { ScreenOffset(Vector2(0.0f, 0.0f)); }

// Restarts the state sequence without rebuilding the skins, pools or board, which Initialize does.
// The Frame call prepares the new round at once unless a screen holds the focus.
void GameUI::Start() {
    screenState = SCREEN_STARTING;
    subState = 0;
    clock = 0.0f;
    PauseGame(false);
    Frame();
}

// Jumps to the end of the round without the statistics update that FramePlaying makes on its way
// there.
void GameUI::BeginGameOver() {
    screenState = SCREEN_ROUND_OVER;
    subState = 0;
    clock = 0.0f;
}
