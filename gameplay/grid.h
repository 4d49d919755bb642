// Grid: the board of a round. It holds the falling bricks and every effect
// drawn on the board, builds and places the waves (GridWaves), runs the round
// as a numbered stage machine in the game clock's fixed steps, applies the
// rules of the three modes, takes the player's taps and counts the strikes.
// The in-game screen owns one, opens it for every round and starts each
// wave when the board asks for one.
#pragma once

#include "effects/banners.h"
#include "effects/brick_smash.h"
#include "effects/column_effects.h"
#include "effects/crack.h"
#include "effects/effect_list.h"
#include "effects/explosion.h"
#include "effects/hit_effects.h"
#include "effects/slivers.h"
#include "foundation/array.h"
#include "foundation/cstring.h"
#include "foundation/vector.h"
#include "gameplay/brick.h"
#include "gameplay/brick_type.h"
#include "gameplay/challenge.h"
#include "gameplay/grid_globals.h"
#include "gameplay/grid_waves.h"
#include "gameplay/revive.h"
#include "gameplay/round_hud.h"
#include "gameplay/tutorial.h"
#include "graphics/animation_data.h"
#include "graphics/sprite.h"
#include "graphics/text_box.h"
#include "shell/ui_element.h"

class Renderer;
class Surface;
class VertexBuffer;

enum GameMode { MODE_ARCADE = 0, MODE_TIMED = 1, MODE_ENDLESS = 2 };

// How a round ended; kept in the round record and counted in the statistics.
enum DeathType {
    DEATH_VICTORY = 0,  // Arcade: all ten waves done
    DEATH_BRICK = 1,    // the last strike was a brick crossing the line
    DEATH_BOMB = 2,     // a bomb was tapped
    DEATH_DOJO = 3,     // the last strike was a tap on nothing
    DEATH_FAIL = 4,     // counts without adding a strike; nothing raises it
    DEATH_TIME = 5,     // Timed: the clock ran out
};

// The board's stages.
enum GridStage {
    STAGE_CLOSED = 0,
    STAGE_OPEN = 1,           // waiting for the first wave
    STAGE_PLAYING = 2,
    STAGE_WAVE_OVER = 3,      // the in-game screen starts the next wave
    STAGE_WAVE_COMPLETE = 4,  // banner showing; what comes next is decided
    STAGE_BONUS_WAIT = 5,
    STAGE_BONUS_RUN = 6,
    STAGE_BONUS_PASS = 7,
    STAGE_BONUS_CLEAR = 8,
    STAGE_CONTINUE = 14,
    STAGE_CONTINUE_SWEEP = 15,
    STAGE_BRICK_DEATH = 18,
    STAGE_DEAD = 20,
    STAGE_ENDING = 21,
    STAGE_FINISHED = 22,  // the in-game screen closes the round
};

// The backdrop picture of the board, chosen by SetDojo.
extern AnimationData gDojoAnim;
// Set while the board draws a share picture; the HUD moves its texts down
// by gCaptureOffset and leaves out what does not belong in the picture.
extern bool gCaptureScreen;
extern float gCaptureOffset;

// Backdrop "bg_dojo1" .. "bg_dojo5" for index 0..4, fitted to the play width,
// and the matching colour of the crack models.
void SetDojo(int index);

// The round stands still while the game is paused or a modal screen (the
// pause menu, the continue offer) holds the input focus of e's tree.
bool IsRoundHeld(UIElement& e);

class Grid : public UIElement, public GridWaves {
public:
    Grid();
    ~Grid() override;

    void Open(UIElement* parent) override;
    void Close() override;

    void StartWave(int wave);     // Arcade
    void StartTimed(int wave);    // Timed: the board fills itself
    void StartEndless(int wave);  // Endless: the wave joins what still falls
    void AppendEndless(int wave);
    void StartChallenge(int wave);
    void StartContinue();
    void StartWaveComplete();

    void Simulate(float dt) override;
    void Frame() override;
    void Render(Renderer& r) override;

    // 1 when the board took the tap (hit, miss or strike), 0 when ignored.
    int Tap(const Vector3& point, float force, bool fromPlayer);
    void AddDamage(DeathType cause, const Vector3& point);
    void TapAll();

    void LogDeath(DeathType type);
    void CaptureDeath();

    // (x, y, 0) of column c at the top, the bottom and where bricks start.
    Vector3 GetColumnTop(int c) const;
    Vector3 GetColumnBottom(int c) const;
    Vector3 GetColumnStart(int c) const;
    static int GetColumn(float x);
    static float GetColumnX(int c);

    int GetStage() const { return stage; }
    float GetStageClock() const { return stageClock; }
    int GetMode() const { return mode; }
    int GetWave() const { return wave; }
    bool IsAppendRequested() const { return appendRequest; }
    int GetStrikes() const { return strikes; }
    int GetMultiplier() const { return multiplier; }
    int GetTutorialStep() const { return tutorialStep; }
    const Wave& GetCurrentWave() const { return currentWave; }
    // The most strikes a wave (Arcade) or a round (Timed, Endless) allows.
    int GetStrikeLimit() const { return mode == MODE_ARCADE ? 3 : 1; }

private:
    void RenderBoard(Renderer& r, bool capturing);
    int SmashedBricks() const;
    static float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
    void ResetPools();
    void SetSliverPicture(const AnimationData& backdropAnim);
    void PlaceWave(float baseY, float startOffset, bool growPool, bool simulateNew);
    void FillBrickPool(int n);
    void PlaceBrick(Brick& b, const Slot& s, const Vector3& at);
    void StopAll();
    void HideAllBricks();
    void SmashBrick(Brick& b, const Vector3& at, const Vector3& velocity, float speed);
    void SmashBelow(float lineY);
    void CloseTapWindow();
    void CountMission(int type);
    void UpdateSpeed();
    void UpdateAlerts();
    void CheckLost(int& live, bool& crossedToDeath);
    void FillTimed(int& live);
    void FeedHud();
    void StepStages();
    int CountLiveBricks(bool normalOnly) const;
    int PickBrick(const Vector3& point) const;
    void Smash(Brick& b, const Vector3& point, float force);
    void MarkStrike(DeathType cause, const Vector3& point);
    void StrikeDebris(DeathType cause, const Vector3& point, bool atLimit);

public:
    // Pool sizes after Open; the brick pool grows on demand.
    enum {
        SMASH_COUNT = 12,
        SLIVER_COUNT = 4,
        FLASH_COUNT = 4,
        MARK_COUNT = 3,
        CRACK_COUNT = 4,
        COLUMN_COUNT = 4,
        SCORE_COUNT = 8,
        TIMED_BRICKS = 32,
        ENDLESS_BRICKS = 256,
    };

    // Round state; the in-game screen and the HUD read it.
    VertexBuffer* vb;
    EffectList<Brick> bricks;
    EffectList<BrickSmash> smashes;
    EffectList<Slivers> slivers;
    EffectList<HitFlash> hitFlashes;
    EffectList<HitX> hitMarks;
    EffectList<Crack> cracks;
    EffectList<ColumnAlert> columnAlerts;
    EffectList<ColumnHit> columnHits;
    EffectList<ColumnDeath> columnDeaths;
    EffectList<BrickScore> scores;
    ColumnSweep sweep;
    Explosion explosion;
    WaveMsg waveMsg;
    BonusMsg timeMsg;  // the time-up message only
    BonusMsg mainMsg;  // passed, flawless, game over, new high score
    SpeedOverlay overlay;
    DTMeter meter;
    ScoreUI scoreDisplay;
    Sprite backdrop;
    Sprite alertFlash;
    TextBox label;
    Tutorial tutorial;
    Challenge challenge;
    Revive revive;
    AnimationData sliverAnim;  // the centre ninth of the backdrop
    Nox::Array<BrickType> timedCells;  // 4 x 4, row-major from the top left
    Nox::Array<Vector3> tapPoints;     // smashes of the open multi-tap window

    int mode;
    int stage;
    float stageClock;
    float streakClock;
    float freezeTime;
    float sinceDamage;
    int waveDone;
    int waveTotal;
    float tapWindow;
    int tapCount;
    int tapPointsTotal;
    int wave;
    float boardClock;
    float alertLine;
    float deathLine;
    float redFlash;
    int strikes;
    int waveStrikes;
    int cleanSmashes;
    int multiplier;
    int streak;
    int streakPoints;
    bool graveDone;
    float maxSpeedBoost;
    int maxSpeedCount;
    bool appendRequest;
    bool waveStarted;
    bool tutorialPair;
    bool captured;
    int tutorialStep;
    float alertStrength[COLUMN_COUNT];
};
