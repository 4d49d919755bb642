// GameUI: the screen of a round. The main menu opens it when the player
// starts a round; it prepares what every round needs (the special brick
// skins, the tap collision mesh, the gold and heart flights), opens the board,
// turns touches into taps and force fields, starts each wave when the board
// asks for one, pauses, shows the how-to-play panel on the first round of a
// mode, and at the end records the statistics, submits the score, shows the
// victory screen or the game-over box and hands back to the main menu.
#pragma once

#include "effects/brick_skin.h"
#include "foundation/array.h"
#include "foundation/vector.h"
#include "graphics/effect.h"
#include "graphics/mesh.h"
#include "shell/save_records.h"
#include "shell/ui_element.h"

class GameOverBox;
class Grid;
class PauseMenu;
class TouchDevice;
class TutorialMenu;
class VertexBuffer;
class Victory;
class WaveSelect;

// Initialize builds the special bricks' skins and the tap collision mesh
// (declared in gameplay/brick.h, defined here) from their model resources.

class GameUI : public UIElement {
public:
    enum {
        SCREEN_STARTING = 0,
        SCREEN_PLAYING = 1,
        SCREEN_ROUND_OVER = 2,
        SCREEN_CLOSING = 4,
        SCREEN_CLOSED = 5,
    };
    enum { GRAB_COUNT = 8 };

    GameUI();
    ~GameUI() override;

    void Open(UIElement* parent) override;
    void Initialize();
    void AddEffect(Effect* e);

    void Simulate(float dt) override;
    void Frame() override;
    bool ProcessMessage(const InputMessage& msg) override;
    void Render(Renderer& r) override;

    // The round's end: statistics, best score, leaderboard, analytics.
    void UpdateStats();
    // Back to the main menu.
    void Finalize();

    // Share view: the round shows no view of its own.
    Vector3 GetCamPos() const { return Vector3(0.0f, 0.0f, 0.0f); }
    void PrepareView(float t) { viewParam = t; }
    void RenderView(Renderer&) {}

    bool IsPlayable() const { return screenState == SCREEN_PLAYING; }
    bool IsOpen() const { return screenState != SCREEN_CLOSED; }
    bool IsDone() const { return screenState == SCREEN_CLOSED; }
    void Start();
    void BeginGameOver();

    int GetScreenState() const { return screenState; }
    int GetSubState() const { return subState; }
    float GetPlayTime() const { return playTime; }
    int GetStartWave() const { return startWave; }
    Grid& GetGrid();
    PauseMenu& GetPauseMenu();
    TutorialMenu& GetHowTo();
    GameOverBox& GetGameOver();
    Victory& GetVictory();
    WaveSelect& GetWaveSelect();
    const StatData& GetStatsCopy() const { return statsCopy; }

private:
    // The round's screens live in game_ui.cpp, so the menus that open the
    // round do not take in the board's vocabulary.
    struct Parts;

    GameUI(const GameUI&) = delete;
    GameUI& operator=(const GameUI&) = delete;

    void BuildSpecialSkins();
    void BuildCollisionMesh();
    void FrameStarting();
    void FramePlaying();
    void FrameRoundOver();
    void FrameClosing();
    void StartNextWave();
    void ReadPauseAnswer();
    void SetTouchFields();
    bool FocusHeld();
    bool TutorialRunning() const;

    Parts* parts;
    TouchDevice* touchDevice;
    VertexBuffer* vb;
    Nox::Array<Effect*> effects;
    StatData statsCopy;
    Vector3 boundsMin, boundsMax;
    float playTime;
    int screenState;
    int subState;
    float clock;
    int startWave;
    float viewParam;
    bool gridClosed;
};
