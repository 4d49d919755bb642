/*
 * Plays short banner animations, each driven by its own clock. A start call resets the sprites and
 * text, sets the clock to minus the delay and raises `active`; Simulate adds dt, does nothing more
 * until the clock passes 0, then lets the current state set opacity, colour and scale from it. A
 * finished state hands over to the next with a fresh clock, and the last one clears `active`,
 * which stops Simulate and Render. Initialize has to come first, because a start in STATE_NEW is
 * ignored.
 */
#include "effects/banners.h"

#include <cmath>

#include "foundation/color.h"
#include "foundation/cstring.h"
#include "foundation/format.h"
#include "graphics/graphics_types.h"
#include "graphics/resource_lookup.h"
#include "shell/sound.h"

namespace {

const float kPi = 3.14159265f;
const int kBannerShader = 14;  // texture plus vertex colour
const unsigned kBlack = 0xFF000000;

float Clamp01(float x) { return x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x); }

// Black at 0 (the bare picture), white at 1.
unsigned Grey(float t) { return ModulateColor(0xFF000000, 0xFFFFFFFF, t); }

void SetSheet(Sprite& sprite, const char* name) {
    AnimationData anim;
    GetAnimResource(name, anim);
    sprite.SetAnimation(anim);
}

void SetupSprite(Sprite& sprite, VertexBuffer* vb, const char* sheet) {
    sprite.SetVertexBuffer(vb);
    if (sheet) SetSheet(sprite, sheet);
    sprite.SetShader(kBannerShader);
    sprite.SetColor(kBlack);
    sprite.SetOrigin(Vector2(0.5f, 0.5f));
}

void SetupNumber(TextBox& box, VertexBuffer* vb, const char* font) {
    box.SetVertexBuffer(vb);
    box.SetFont(FindFont(font));
    box.SetShader(kBannerShader);
    box.SetFormat(TF_CENTER | TF_MIDDLE);
    box.SetBounds(-256, -32, 512, 64);
}

// Eases s towards target, fast from 0 and settling without overshoot.
float GrowTowards(float s, float target, float dt) {
    // The rate falls from 20 at s = 0 to 0.5 at the target. With target 1.2 and dt 0.01 the first
    // step from 0 adds 0.24, the next about 0.155. The target is a divisor and must not be 0.
    return s + (target - s) * (20.0f - 19.5f * s / target) * dt;
}

}  // namespace

// ---------------------------------------------------------------- WaveMsg

WaveMsg::WaveMsg() : position(0, 0, 0), state(STATE_NEW), time(0), duration(1), soundDone(false) {}

void WaveMsg::Initialize(VertexBuffer* vb) {
    SetupSprite(ring, vb, "hit_ring");
    ring.SetSize(ring.GetSize() * 0.9f);
    SetupSprite(title, vb, "round");
    SetupSprite(smash, vb, "smash");
    smash.SetSize(smash.GetSize() * 1.15f);
    SetupNumber(number, vb, "round_large");
    state = STATE_READY;
    time = 0;
    active = false;
}

// Clears whatever the last run left behind, so a banner may be started again while one is still
// playing. Parts are hidden by an opacity, fade or scale of 0, because Render already draws during
// the delay.
void WaveMsg::Begin(const Vector<float, 3>& at, const char* sheet, const Vector<float, 3>& titleAt,
                    const wchar_t* text, float holdFactor, float delay) {
    ring.SetOpacity(0);
    // The last run leaves a spin in the ring and a lean in the smash. The plain transform must
    // come before SetPos, as it would overwrite the position.
    ring.SetTransform(Nox::Transform());
    ring.SetPos(at);
    ring.SetScale(Vector2(0, 0));
    SetSheet(title, sheet);
    title.SetPos(titleAt);
    title.SetOpacity(0);
    smash.SetOpacity(0);
    smash.SetTransform(Nox::Transform());
    smash.SetPos(at);
    smash.SetScale(Vector2(1, 1));
    number.SetFade(0);
    number.SetText(text);
    number.SetPos(at + Vector3(0, 80, 0));
    number.SetScale(0);
    position = at;
    state = STATE_SHOWING;
    time = -delay;
    duration = holdFactor;
    soundDone = false;
    active = true;
}

void WaveMsg::Start(const Vector<float, 3>& at, int wave, float holdFactor, float delay) {
    if (state == STATE_NEW) return;
    // Wave 8 still reads "9". From 9 on the picture carries the whole message, so the title takes
    // the centre and the number stays empty.
    if (wave > 8) {
        Begin(at, "final_round", at, L"", holdFactor, delay);
        return;
    }
    CString<wchar_t> text;
    text.Format(L"%d", wave + 1);
    Begin(at, "round", at + Vector3(0, -48, 0), text.c_str(), holdFactor, delay);
}

void WaveMsg::StartTimed(const Vector<float, 3>& at, float holdFactor, float delay) {
    if (state == STATE_NEW) return;
    Begin(at, "ready", at, L"", holdFactor, delay);
}

// One state runs per call; a change made inside it takes effect on the next call. Time past the
// end of a state is dropped, as the clock restarts at 0.
void WaveMsg::Simulate(float dt) {
    if (!active) return;
    time += dt;
    if (time <= 0) return;
    if (state == STATE_SHOWING) SimulateShowing(dt);
    else if (state == STATE_SMASHING) SimulateSmashing(dt);
    else if (state == STATE_WIPING) SimulateWiping();
}

// o rises evenly over 0.16 s and c eases out from it: at 0.08 s o is 0.5 and c 0.75. The title
// flashes white at the start and is the bare picture once o reaches 1.
void WaveMsg::SimulateShowing(float dt) {
    float o = Clamp01(time / 0.16f);
    float c = 1 - (1 - o) * (1 - o);
    Nox::Transform spin;
    // The turn comes from the clock, 9 degrees a second, so no error builds up. A fresh transform
    // has no position, so the ring's own is copied in.
    spin.RotateZ(-0.05f * kPi * time);
    spin.SetPos(ring.GetPos());
    ring.SetTransform(spin);
    ring.SetOpacity(o);
    ring.SetScale(Vector2(c, c));
    title.SetOpacity(o);
    title.SetColor(Grey(1 - o * o));

    float t = time - 0.16f;
    float d = Clamp01(t / 0.3f);
    // Full fade from the first frame shows nothing yet, since the scale stays 0 until t passes 0.
    // The growth adds up frame by frame, unlike the other values here, which follow from time
    // alone.
    number.SetFade(1);
    number.SetTextColor(Grey(1 - d * d));
    if (t > 0) number.SetScale(GrowTowards(number.GetScale(), 1.2f, dt));
    // Ends at 0.16 + 0.3 + half the duration: 0.96 s for a duration of 1.
    if (t - 0.3f >= 0.5f * duration) {
        state = STATE_SMASHING;
        time = 0;
    }
}

void WaveMsg::SimulateSmashing(float dt) {
    float o = Clamp01(1 - time / 0.16f);
    float c = 1 - (1 - o) * (1 - o);
    ring.SetOpacity(o);
    ring.SetScale(Vector2(c, c));
    title.SetOpacity(o);
    title.SetColor(Grey(1 - o * o * o));
    number.SetFade(o);
    number.SetScale(number.GetScale() * (1 + 5 * dt));

    float t = time - 0.08f;
    float e = Clamp01(t / 0.2f);
    float grow = 1 - (1 - e) * (1 - e);
    smash.SetOpacity(1);
    // The flash is 0 at both ends and full white where e * e is 0.5, about 0.14 s after the smash
    // begins to grow.
    smash.SetColor(Grey(std::sin(kPi * e * e)));
    smash.SetScale(Vector2(grow, grow));
    if (t > 0.2f) {
        if (!soundDone) {
            Sound::PostEvent(SND_WAVE_SMASH, 0);
            soundDone = true;
        }
        // A shake that dies away over 0.65 s.
        float g = 1 - Clamp01((t - 0.2f) / 0.65f);
        // Squaring makes the shake die faster: 0.325 s after landing g is 0.25 and the offset at
        // most 2 units on each axis instead of 8.
        g *= g;
        Vector3 shake(std::cos(14 * kPi * g), -std::sin(11 * kPi * g), 0);
        smash.SetPos(ring.GetPos() + shake * (8 * g));
    }
    if (t - 0.2f >= 0.5f * duration) {
        state = STATE_WIPING;
        time = 0;
    }
}

// Halfway, at 0.065 s, o is 0.5: a is -22.5 degrees, the width 1.25 and the height 0.5. Turning
// row 1 alone, with row 0 left as it is, makes a lean rather than a rotation.
void WaveMsg::SimulateWiping() {
    float o = Clamp01(1 - time / 0.13f);
    float a = -(kPi / 2) * (1 - o) * (1 - o);
    // The picture leans over, widens and flattens to nothing.
    Nox::Transform lean;
    lean.SetRow(0, Vector3(1, 0, 0));
    lean.SetRow(1, Vector3(std::sin(a), std::cos(a), 0));
    lean.SetRow(2, Vector3(0, 0, 1));
    lean.SetPos(smash.GetPos());
    smash.SetTransform(lean);
    smash.SetOpacity(o);
    smash.SetColor(Grey(1 - o * o));
    smash.SetScale(Vector2(1 + 0.5f * (1 - o), o));
    if (time >= 0.13f) {
        state = STATE_READY;
        time = 0;
        active = false;
    }
}

void WaveMsg::Render(Renderer& r) {
    if (!active) return;
    ring.Render(r);
    title.Render(r);
    smash.Render(r);
    number.Render(r);
}

// ---------------------------------------------------------------- BonusMsg

BonusMsg::BonusMsg()
    : position(0, 0, 0), slashPos(0, 0, 0), state(STATE_NEW), time(0), value(0), withSlashes(false), soundStep(0) {}

// The headline has no sheet until a run starts. The slashes get their sheet, size and turn here
// for good, since later calls change just their position, scale, opacity and colour.
void BonusMsg::Initialize(VertexBuffer* vb) {
    SetupSprite(message, vb, nullptr);
    Sprite* slashes[2] = {&slash1, &slash2};
    const float turns[2] = {-kPi / 4, -3 * kPi / 4};
    for (int i = 0; i < 2; ++i) {
        Sprite& s = *slashes[i];
        SetupSprite(s, vb, "slash");
        s.SetOrigin(Vector2(0.4f, 0.5f));
        const AnimationData& anim = s.GetAnimation();
        s.SetSize(Vector2(1.5f * 0.35f * float(anim.width), 0.75f * 0.35f * float(anim.height)));
        Nox::Transform turn;
        turn.RotateZ(turns[i]);
        s.SetTransform(turn);
    }
    SetupNumber(number, vb, "round_large");
    number.SetTextColor(kBlack);
    state = STATE_READY;
    time = 0;
    withSlashes = false;
    active = false;
}

// The start calls build on this and then override what differs. A false result makes them stop
// before they queue a sound.
bool BonusMsg::InitMsg(const Vector<float, 3>& at, int shown, float delay) {
    if (state == STATE_NEW) return false;
    SetSheet(message, "flawless");
    message.SetShader(kBannerShader);
    message.SetOpacity(0);
    message.SetColor(kBlack);
    message.SetScale(Vector2(0, 0));
    message.SetPos(at + Vector3(0, -80, 0));

    CString<wchar_t> text;
    if (shown > 0) FormatNumberW(shown, text, L",");
    number.SetText(text.c_str());
    // The text must be set before it is measured. With at.x 400 and a width of 100 the slashes sit
    // at 350 and the number at 464.
    float w = float(number.GetTextWidth());
    slashPos = Vector3(at.x - w / 2, at.y + 48, at.z);
    slash1.SetOpacity(0);
    slash1.SetPos(slashPos);
    slash2.SetOpacity(0);
    slash2.SetPos(slashPos);
    number.SetPos(Vector3(at.x + 64, at.y + 48, at.z));
    number.SetFade(0);
    number.SetScale(0);

    position = at;
    value = shown;
    state = STATE_SHOWING;
    time = -delay;
    withSlashes = false;
    soundStep = 0;
    active = true;
    return true;
}

void BonusMsg::SetMessage(const char* sheet, float sizeFactor, uint32_t sound, float delay) {
    SetSheet(message, sheet);
    message.SetSize(message.GetSize() * sizeFactor);
    Sound::QueueEvent(sound, 0, delay);
}

void BonusMsg::StartPassed(const Vector<float, 3>& at, float delay) {
    if (!InitMsg(at, 0, delay)) return;
    SetMessage("passed", 1, SND_BANNER, delay);
}

void BonusMsg::StartFlawless(const Vector<float, 3>& at, int multiplier, float delay) {
    if (!InitMsg(at, multiplier, delay)) return;
    // Must follow InitMsg, which clears the flag.
    withSlashes = true;
    SetMessage("flawless", 1, SND_BANNER, delay);
}

void BonusMsg::StartPerfect(const Vector<float, 3>& at, int points, float delay) {
    if (!InitMsg(at, points, delay)) return;
    // Replaces the number InitMsg wrote: 5000 becomes "+5000". With no slashes beside it, it moves
    // back to the centre.
    if (points > 0) {
        CString<wchar_t> text;
        text.Format(L"+%d", points);
        number.SetText(text.c_str());
        number.SetPos(at + Vector3(0, 48, 0));
    }
    SetMessage("bonus_perfect", 1, SND_BANNER, delay);
}

void BonusMsg::StartFailed(const Vector<float, 3>& at, float delay) {
    if (!InitMsg(at, 0, delay)) return;
    SetMessage("bonus_failed", 1, SND_BANNER_FAILED, delay);
}

void BonusMsg::StartGameOver(const Vector<float, 3>& at, bool win, float delay) {
    if (!InitMsg(at, 0, delay)) return;
    SetMessage(win ? "you_win" : "game_over", 1.0546875f, SND_BANNER, delay);
}

void BonusMsg::StartTimeUp(const Vector<float, 3>& at, float delay) {
    if (!InitMsg(at, 0, delay)) return;
    SetMessage("time_up", 1.0546875f, SND_BANNER, delay);
}

void BonusMsg::StartNewHighScore(const Vector<float, 3>& at, float size, float delay) {
    if (!InitMsg(at, 0, delay)) return;
    SetMessage("newhighscore", size, SND_BANNER_HIGHSCORE, delay);
}

void BonusMsg::Simulate(float dt) {
    if (!active) return;
    time += dt;
    if (time <= 0) return;
    if (state == STATE_SHOWING) SimulateShowing(dt);
    else if (state == STATE_FADING) SimulateFading();
}

namespace {

// A slash's pop-in share: 0 until t reaches 0, then 1 after 0.26 s.
float SlashIn(float t) {
    // q is the share still to go; squaring it slows the arrival: at t = 0.13 q is 0.5 and the
    // result 0.75.
    float q = t < 0 ? 1.0f : 1 - Clamp01(t / 0.26f);
    return 1 - q * q;
}

}  // namespace

// All banners share one ending: t is moved on to the start of the last part to appear, and the
// state ends 1.3 s after that. That makes 1.3 s for a headline alone, 1.6 s with a number and
// 1.995 s with slashes.
void BonusMsg::SimulateShowing(float dt) {
    float o = Clamp01(time / 0.3f);
    float c = 1 - (1 - o) * (1 - o);
    message.SetOpacity(o);
    message.SetColor(Grey(1 - o * o));
    message.SetScale(Vector2(c, c));

    float t = time;
    if (withSlashes) {
        // The two strokes of the "x" slide in one after the other, then the number drops in.
        t = time - 0.5f;
        float k = Clamp01(t / 0.45f);
        k *= k;
        float p1 = SlashIn(t);
        slash1.SetOpacity(p1);
        slash1.SetColor(Grey(k));
        slash1.SetScale(Vector2(1.3f - 0.3f * p1, 1.3f - 0.3f * p1));
        slash1.SetPos(slashPos + Vector3(-128 * (1 - p1), -128 * (1 - p1), 0));
        // soundStep lets the two stroke sounds play once per run and in order, even when one long
        // frame passes both starts.
        if (t > 0 && soundStep == 0) {
            soundStep = 1;
            Sound::PostEvent(SND_BANNER_STEP, 0);
        }
        t -= 0.13f;
        float p2 = SlashIn(t);
        slash2.SetOpacity(p2);
        slash2.SetColor(Grey(k * k));
        slash2.SetScale(Vector2(1.3f - 0.3f * p2, 1.3f - 0.3f * p2));
        slash2.SetPos(slashPos + Vector3(128 * (1 - p2), -128 * (1 - p2), 0));
        if (t > 0 && soundStep == 1) {
            soundStep = 2;
            Sound::PostEvent(SND_BANNER_STEP, 0);
        }
        t -= 0.065f;
        float b = Clamp01(t / 0.3f);
        float b2 = b * b;
        number.SetFade(b2);
        number.SetTextColor(Grey(std::sin(kPi * b2)));
        number.SetScale(3 * (1 - b2 * b2) + 0.85f);
    } else if (value > 0) {
        t = time - 0.3f;
        float q = t < 0 ? 1.0f : 1 - Clamp01(t / 0.3f);
        number.SetFade(1);
        number.SetTextColor(Grey(q * q));
        if (t > 0) {
            number.SetScale(GrowTowards(number.GetScale(), 0.65f, dt));
            if (soundStep == 0) {
                soundStep = 1;
                Sound::PostEvent(SND_BANNER_STEP, 0);
            }
        }
    }
    if (t - 0.3f >= 1) {
        state = STATE_FADING;
        time = 0;
    }
}

void BonusMsg::SimulateFading() {
    float o = 1 - Clamp01(time / 0.2f);
    message.SetOpacity(o);
    message.SetColor(Grey(1 - o * o));
    if (withSlashes) {
        // The strokes swell to 1.5 times their size and, through o * o, vanish faster than the
        // headline.
        float s = 1 + 0.5f * (1 - o);
        slash1.SetOpacity(o * o);
        slash1.SetScale(Vector2(s, s));
        slash2.SetOpacity(o * o);
        slash2.SetScale(Vector2(s, s));
    }
    number.SetFade(o);
    number.SetTextColor(Grey(1 - o * o));
    if (time >= 0.2f) {
        state = STATE_READY;
        time = 0;
        active = false;
    }
}

void BonusMsg::Render(Renderer& r) {
    if (!active) return;
    message.Render(r);
    number.Render(r);
    if (withSlashes) {
        slash1.Render(r);
        slash2.Render(r);
    }
}

// ---------------------------------------------------------------- TimeAdd

TimeAdd::TimeAdd() : position(0, 0, 0), state(STATE_NEW), time(0) {}

void TimeAdd::Initialize(VertexBuffer* vb) {
    label.SetVertexBuffer(vb);
    label.SetFont(FindFont("brick_score"));
    label.SetFormat(TF_CENTER | TF_MIDDLE);
    label.SetBounds(-256, -32, 512, 64);
    state = STATE_READY;
    time = 0;
}

void TimeAdd::Start(const Vector<float, 3>& at, float seconds, float delay) {
    if (state == STATE_NEW) return;
    CString<wchar_t> text;
    text.Format(L"+%.1f", double(seconds));
    label.SetText(text.c_str());
    label.SetFade(0);
    position = at;
    state = STATE_POPPING;
    time = -delay;
    active = true;
}

void TimeAdd::Simulate(float dt) {
    if (!active) return;
    time += dt;
    if (time <= 0) return;
    if (state == STATE_POPPING) {
        float f = time / 0.1f < 1 ? time / 0.1f : 1.0f;
        label.SetFade(f);
        label.SetScale(2 * (1 - (1 - f) * (1 - f)));
        if (time >= 0.1f) {
            state = STATE_FADING;
            // The test for time <= 0 above does the waiting: nothing touches the label until the
            // clock has climbed back to 0, so it stays at full fade and scale 2.
            time = -1.25f;  // the hold
        }
    } else if (state == STATE_FADING) {
        float f = 1 - time / 0.2f;
        if (f < 0) f = 0;
        label.SetFade(f);
        // Shrinks faster than it fades: at 0.1 s the fade is 0.5 and the scale also 0.5, a quarter
        // of the full 2.
        label.SetScale(2 * f * f);
        if (time >= 0.2f) {
            state = STATE_READY;
            time = 0;
            active = false;
        }
    }
}

void TimeAdd::Render(Renderer& r) {
    if (!active) return;
    label.SetPos(position);
    label.Render(r);
}
