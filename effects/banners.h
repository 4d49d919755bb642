// The big headline banners of the board: the wave banner (WaveMsg), the
// result banners (BonusMsg) and a popup of added seconds (TimeAdd). Each is a
// single effect its owner advances, frames and draws; the owner sets the
// render state. Everything draws with shader state 14 (picture plus colour),
// so a banner starts as the bare picture and flashes by going towards white.
#pragma once

#include <cstdint>

#include "foundation/vector.h"
#include "graphics/effect.h"
#include "graphics/sprite.h"
#include "graphics/text_box.h"

class VertexBuffer;

// Sound events of the banners.
enum : uint32_t {
    SND_WAVE_SMASH = 0x76979BCA,
    SND_BANNER = 0x2B21485C,
    SND_BANNER_FAILED = 0x7C1618DB,
    SND_BANNER_HIGHSCORE = 0x92D1174B,
    SND_BANNER_STEP = 0xF1BA9E12,
};

// "round" and the wave number, "final_round" or "ready": a ring spins in, the
// title and number pop up, "smash" shakes in over them and is wiped away.
class WaveMsg : public Effect {
public:
    enum { STATE_NEW = 0, STATE_READY = 1, STATE_SHOWING = 2, STATE_SMASHING = 3, STATE_WIPING = 4 };

    WaveMsg();
    ~WaveMsg() override {}

    void Initialize(VertexBuffer* vb);
    // wave counts from 0; the tenth and later waves read as the final round.
    void Start(const Vector<float, 3>& at, int wave, float duration, float delay);
    void StartTimed(const Vector<float, 3>& at, float duration, float delay);

    void Simulate(float dt) override;
    void Frame() override {}
    void Render(Renderer& r) override;

    int GetState() const { return state; }
    float GetTime() const { return time; }
    bool SoundDone() const { return soundDone; }
    const Sprite& GetRing() const { return ring; }
    const Sprite& GetTitle() const { return title; }
    const Sprite& GetSmash() const { return smash; }
    const TextBox& GetNumber() const { return number; }

private:
    void Begin(const Vector<float, 3>& at, const char* sheet, const Vector<float, 3>& titleAt, const wchar_t* text,
               float duration, float delay);
    void SimulateShowing(float dt);
    void SimulateSmashing(float dt);
    void SimulateWiping();

    Sprite ring;
    Sprite title;
    Sprite smash;
    TextBox number;
    Vector3 position;
    int state;
    float time;
    float duration;  // states 2 and 3 each hold 0.5 x this past their animation
    bool soundDone;
};

// The result banners: passed, flawless (with a "x" and the multiplier),
// bonus perfect, bonus failed, game over or you win, time up, new high score.
// Owners wait on `active` for a banner to finish.
class BonusMsg : public Effect {
public:
    enum { STATE_NEW = 0, STATE_READY = 1, STATE_SHOWING = 2, STATE_FADING = 3 };

    BonusMsg();
    ~BonusMsg() override {}

    void Initialize(VertexBuffer* vb);
    // The common start; false (nothing started) before Initialize.
    bool InitMsg(const Vector<float, 3>& at, int value, float delay);

    void StartPassed(const Vector<float, 3>& at, float delay);
    void StartFlawless(const Vector<float, 3>& at, int multiplier, float delay);
    void StartPerfect(const Vector<float, 3>& at, int points, float delay);
    void StartFailed(const Vector<float, 3>& at, float delay);
    void StartGameOver(const Vector<float, 3>& at, bool win, float delay);
    void StartTimeUp(const Vector<float, 3>& at, float delay);
    void StartNewHighScore(const Vector<float, 3>& at, float size, float delay);

    void Simulate(float dt) override;
    void Frame() override {}
    void Render(Renderer& r) override;

    int GetState() const { return state; }
    float GetTime() const { return time; }
    int GetValue() const { return value; }
    bool WithSlashes() const { return withSlashes; }
    int GetSoundStep() const { return soundStep; }
    const Vector3& GetSlashPos() const { return slashPos; }
    const Sprite& GetMessage() const { return message; }
    const Sprite& GetSlash(int i) const { return i == 0 ? slash1 : slash2; }
    const TextBox& GetNumber() const { return number; }

private:
    // Sets the headline sheet (size from the sheet, times sizeFactor) and
    // queues the banner's sound with the start delay.
    void SetMessage(const char* sheet, float sizeFactor, uint32_t sound, float delay);
    void SimulateShowing(float dt);
    void SimulateFading();

    Sprite slash1, slash2;
    Sprite message;
    TextBox number;
    Vector3 position;
    Vector3 slashPos;
    int state;
    float time;
    int value;
    bool withSlashes;
    int soundStep;  // step sounds played in this run (0, 1, 2)
};

// "+1.5": a popup of added seconds that pops, holds 1.25 s and shrinks away.
class TimeAdd : public Effect {
public:
    enum { STATE_NEW = 0, STATE_READY = 1, STATE_POPPING = 2, STATE_FADING = 3 };

    TimeAdd();
    ~TimeAdd() override {}

    void Initialize(VertexBuffer* vb);
    void Start(const Vector<float, 3>& at, float seconds, float delay);

    void Simulate(float dt) override;
    void Frame() override {}
    void Render(Renderer& r) override;

    int GetState() const { return state; }
    const TextBox& GetLabel() const { return label; }

private:
    TextBox label;
    Vector3 position;
    int state;
    float time;
};
