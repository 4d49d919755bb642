/*
 * Plays the feedback for hits: a rising text and points popup, a brick that flies to a target and
 * ends in a star, a flash of ring and lines, and a mark that pops, holds and fades. Initialize
 * loads the resources, Start arms the effect, Simulate moves it through its states, and drawing
 * uses what Simulate left behind. Most clocks start at minus the delay, so a negative time means
 * still waiting. HitFlash also samples the force fields while it draws, and a strong reading there
 * changes mission progress, shakes the screen and posts a sound.
 */
#include "effects/hit_effects.h"

#include <cmath>

#include "effects/board_particles.h"
#include "effects/force_field.h"
#include "foundation/format.h"
#include "foundation/rng.h"
#include "foundation/string_functions.h"
#include "graphics/graphics_types.h"
#include "graphics/renderer.h"
#include "graphics/resource_lookup.h"
#include "shell/game_clock.h"
#include "shell/game_data.h"
#include "shell/game_globals.h"
#include "shell/game_strings.h"
#include "shell/save_state.h"
#include "shell/sound.h"
#include "shell/view_state.h"

EffectList<GoldGrab>* pGoldGrab = nullptr;
EffectList<GoldGrab>* pLifeGrab = nullptr;

namespace {

const float kPi = 3.14159265f;
const float kTiny = 2.220446e-16f;
const int kRingNodes = 32;  // cross-sections of the hit ring
const int kScoreChars = 32;  // the longest score popup text, with room to spare

float R() { return g_rngFast.GenerateF32(); }

float Clamp01(float x) { return x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x); }

// Moves p one brick width towards the camera, so a flying brick passes in
// front of the board.
Vector3 TowardsCamera(const Vector3& p) {
    Vector3 d = g_cam.GetPos() - p;
    // Below kTiny the point is practically at the camera, so d is left undivided rather than
    // divided by zero.
    float sq = LengthSquared(d);
    if (sq >= kTiny) d = d / std::sqrt(sq);
    return p + d * gBrickW;
}

}  // namespace

// ---------------------------------------------------------------- BrickScore

BrickScore::BrickScore()
    : position(0, 0, 0), state(STATE_NEW), time(0), duration(1), fade(0), pop(0), size(0.75f) {}

void BrickScore::Initialize(VertexBuffer* vb) {
    label.SetVertexBuffer(vb);
    label.SetFont(FindFont("brick_score_yellow"));
    label.SetFormat(TF_CENTER | TF_MIDDLE);
    label.SetText(L"");
    label.Reserve(kScoreChars, 2);
    number.SetVertexBuffer(vb);
    number.SetFont(FindFont("brick_score"));
    number.SetFormat(TF_CENTER | TF_MIDDLE);
    number.SetText(L"");
    number.Reserve(kScoreChars, 1);
    ReserveLength(digits, kScoreChars);
    ReserveLength(shown, kScoreChars);
    size = 0.75f;
    state = STATE_READY;
    time = 0;
}

void BrickScore::Start(const Vector3& at, int type, int points, float showFor, float delay) {
    static const CString<wchar_t> kNoLabel;
    // Only TYPE_ICE brings a word with it; other types show their points alone.
    const CString<wchar_t>& text = type == TYPE_ICE ? GameStrings::GetInstance()->Get(L"Freeze") : kNoLabel;
    Start(at, text, points, 0.75f, showFor, delay);
}

void BrickScore::Start(const Vector3& at, const CString<wchar_t>& text, int points, float scale, float showFor,
                       float delay) {
    if (state == STATE_NEW) return;
    label.SetText(text.c_str());
    // 1500 points read "+1,500"; zero or negative points leave the number blank, so just the label
    // shows.
    if (points > 0) {
        FormatNumberW(points, digits, L",");
        shown = L"+";
        shown += digits;
        number.SetText(shown.c_str());
    } else {
        number.SetText(L"");
    }
    position = at;
    duration = showFor;
    size = scale;
    state = STATE_SHOWING;
    // Fade stays 0 until time passes zero, so the popup is invisible while it waits. It drifts
    // meanwhile: a delay of 0.5 s moves it 72 units from position before it appears.
    time = -delay;
    fade = 0;
    pop = 0;
    active = true;
}

void BrickScore::Simulate(float dt) {
    time += dt;
    position.y += 144 * dt;  // drifts down the screen in every state
    if (time <= 0) return;
    if (state == STATE_SHOWING) {
        fade = 1;
        float p = Clamp01(time / 0.14f);
        // Halfway through the 0.14 s the pop is 1.5 + 0.75 = 2.25. At the end the sine term is
        // gone and it rests at 1.
        pop = 1.5f * std::sin(kPi * p) + (1 - (1 - p) * (1 - p));  // overshoot, then 1
        // The fade takes the last 0.4 s of duration, so a popup of 1 s begins to fade at 0.6 s. A
        // duration under 0.4 s goes to fading on the first step after the delay.
        if (time > duration - 0.4f) {
            state = STATE_FADING;
            time = 0;
        }
    } else if (state == STATE_FADING) {
        fade = pop = 1 - time / 0.4f;
        if (fade <= 0) {
            fade = pop = 0;
            state = STATE_READY;
            time = 0;
            active = false;
        }
    }
}

void BrickScore::Render(Renderer& r) {
    if (state != STATE_SHOWING && state != STATE_FADING) return;
    float s = pop * size;
    label.SetPos(position);
    label.SetScale(s);
    label.SetFade(fade);
    label.Render(r);
    Vector3 at = position;
    // The gap scales with the pop, so the number stays just under the label as both grow and
    // shrink. With no label the number takes the position itself.
    if (!label.GetText().IsEmpty()) at.y += 64 * s;
    number.SetPos(at);
    number.SetScale(s);
    number.SetFade(fade);
    number.Render(r);
}

// ---------------------------------------------------------------- GoldGrab

GoldGrab::GoldGrab()
    : from(0, 0, 0), to(0, 0, 0), fromSize(1), toSize(0.2f), state(STATE_IDLE), time(0) {}

void GoldGrab::Initialize(VertexBuffer* vb) {
    AnimationData star;
    GetAnimResource("hit_star", star);
    FillParticlePool(stars, 8, vb, 3);
    for (int i = 0; i < stars.Count(); ++i) {
        stars[i].SetAnimation(star);
        stars[i].SetShader(2);
    }
    brick.Initialize(vb);
    state = STATE_IDLE;
    time = 0;
    active = false;
}

void GoldGrab::Start(const BrickMesh& source, const Vector3& target, float delay) {
    brick = source;
    // Both ends are shifted, so the straight flight between them keeps its distance in front of
    // the board.
    from = TowardsCamera(brick.GetTransform().GetPos());
    to = TowardsCamera(target);
    placement = brick.GetTransform();
    placement.SetPos(Vector3(0, 0, 0));
    fromSize = brick.GetMesh().GetScale().x;
    toSize = 0.2f;

    // Drawn before the pool is asked, so the count of random draws is the same whether or not a
    // star is available.
    float r1 = R(), r2 = R(), r3 = R();
    // The star shows at the end of the flight, 0.65 s to 0.95 s in.
    if (Particle* p = TakeParticle(stars, 0.3f, delay + 0.65f)) {
        p->AddFade(0, 0);
        p->AddFade(0.5f, 1);
        p->AddFade(1, 0);
        float s = 0.6f + 0.2f * r3;
        p->AddScale(0, Vector3(s, s, s));
        p->AddScale(0.6f, Vector3(s, s, s));
        p->AddScale(1, Vector3(0, 0, 0));
        p->AddAngle(0, Vector3(0, 0, 2 * kPi * r1));
        // The star turns by 72 to 144 degrees over its life, depending on r2.
        p->AddAngle(1, Vector3(0, 0, 2 * kPi * r1 + 0.4f * kPi * (1 + r2)));
    }
    state = STATE_FLYING;
    time = -delay;
    active = true;
}

void GoldGrab::Simulate(float dt) {
    if (!active) return;
    time += dt;
    if (state == STATE_FLYING && time > 0) {
        float u = std::fmin(time / 0.8f, 1.0f);
        // Eases out: halfway through the 0.8 s flight, e = 0.75 and the brick has covered three
        // quarters of the way.
        float e = 1 - (1 - u) * (1 - u);
        // c is 1 at both ends of the flight and 0 in the middle, so the tilt about x below rises
        // to 36 degrees and returns to nothing.
        float c = std::pow(1 - std::sin(kPi * u), 4.0f);
        // Rebuilt from identity on each step, since the angles are totals since the start and
        // would otherwise pile up.
        placement.SetIdentity();
        placement.RotateZ(1.75f * kPi * e);
        placement.Rotate(Vector3(1, 0, 0), 0.2f * kPi * (1 - c));
        placement.SetPos(from * (1 - e) + to * e);
        float s = fromSize * (1 - e) + toSize * e;
        brick.SetTransform(placement);
        brick.SetScale(Vector3(s, s, s));
        if (time >= 0.8f) {
            state = STATE_STAR;
            time = 0;
            brick.SetScale(Vector3(0, 0, 0));  // gone; the star takes over
        }
    }
    // The star was timed at Start to outlast the flight, so the effect stays active until it ends.
    // If the pool had none to give, the effect ends as soon as the brick lands.
    if (state == STATE_STAR && stars.CountActive() == 0) {
        state = STATE_IDLE;
        time = 0;
        active = false;
    }
    stars.Simulate(dt);
    // The star stays on the brick.
    Nox::Transform onBrick;
    onBrick.SetPos(placement.GetPos());
    for (int i = 0; i < stars.Count(); ++i) stars[i].SetTransform(onBrick);
}

// The brick is drawn first with depth testing, then the star with it off, so the star is never
// hidden by the brick or the board. The depth mode is left as the pass set it.
int GoldGrab::RenderPass(int pass, Renderer& r) {
    if (pass == 0) {
        r.SetDepthTest(DT_READWRITE);
        brick.Render(r);
        return 0;
    }
    if (pass == 1) {
        r.SetDepthTest(DT_OFF);
        stars.Render(r);
    }
    return 1;
}

// ---------------------------------------------------------------- HitFlash

HitFlash::HitFlash()
    : centre(0, 0, 0), state(STATE_NEW), ringAngle(0), ringParam(0), ringRadius(0), powerDone(false) {}

void HitFlash::Initialize(VertexBuffer* vb) {
    GetAnimResource("hit_ring", ringSheet);
    GetAnimResource("hit_line", lineSheet);
    GetAnimResource("shockwave", waveSheet);
    ring.SetVertexBuffer(vb);
    ring.SetShader(2);
    ring.SetAnimation(ringSheet);
    ring.Reserve(kRingNodes, 2);
    // One hit takes ten lines and at most one shockwave, so 24 particles cover two overlapping
    // hits.
    FillParticlePool(sparks, 24, vb, 3);
    ringRadius = 0;
    state = STATE_READY;
    powerDone = false;
}

void HitFlash::Start(const Vector3& at, float delay) {
    if (state == STATE_NEW) return;
    centre = at;
    float a = R();
    for (int i = 0; i < 10; ++i) {
        float c = R();
        // The lines stand 36 degrees apart, and the shared draw a turns the whole fan so that hits
        // differ.
        float theta = 2 * kPi * a + (float(i) + 0.5f) * 2 * kPi / 10;
        Particle* p = TakeParticle(sparks, 0.225f, delay);
        if (!p) continue;
        p->drawKey = -0.0f;
        p->SetAnimation(lineSheet);
        p->SetShader(1);
        p->GetSprite().SetOrigin(Vector2(0, 0.5f));  // grows out from its left end
        p->AddFade(0, 1);
        p->AddFade(0.4f, 1);
        p->AddFade(1, 0);
        // Later lines are larger and odd ones longer and thicker. For i = 9 and c = 1, w is 0.2,
        // giving a starting scale of 0.36 by 0.24.
        float w = (0.7f + 0.3f * float(i) / 9) * (0.15f + 0.05f * c);
        bool odd = (i & 1) != 0;
        float wx = odd ? 1.8f * w : w;
        float wy = odd ? 1.2f * w : w;
        p->AddScale(0, Vector3(wx, wy, 1));
        p->AddScale(0.5f, Vector3(2 * wx, wy, 1));
        p->AddScale(1, Vector3(3 * wx, 0, 1));
        p->AddAngle(0, Vector3(0, 0, theta));
        // The sine is negated because positive y runs down the screen; BuildRing does the same.
        Vector3 out(std::cos(theta), -std::sin(theta), 0);
        p->pos = centre + out * 8.0f;
        p->vel = out * 32.0f;
    }
    R();  // drawn and dropped, to keep the sequence of draws
    ringAngle = 2 * kPi * R();
    ringParam = 0;
    state = STATE_RUNNING;
    // Render only ever raises the radius, so it must be cleared here or a new hit would inherit
    // the last one's size.
    ringRadius = 0;
    powerDone = false;
    active = true;
}

void HitFlash::Simulate(float dt) {
    // The ring runs its course in 0.25 s, but the flash stays active until the particles are done
    // too, including a shockwave added by StrongHit.
    ringParam = Clamp01(ringParam + 4 * dt);
    sparks.Simulate(dt);
    if (ringParam > 0.999f && sparks.CountActive() == 0) {
        state = STATE_READY;
        active = false;
    }
}

void HitFlash::BuildRing() {
    // A full disc that thins into a crescent and vanishes as ringParam reaches 1.
    float outer = ringRadius * ringParam + 40;
    // At ringParam 0 the base is twice outer, so each thickness clamps to outer and the disc is
    // full. At 1 it is -outer, which the sine can at best cancel, so nothing is left.
    float base = (2 - 3 * std::pow(ringParam, 1.5f)) * outer;
    ring.ClearNodes();
    for (int i = 0; i < kRingNodes; ++i) {
        // Dividing by kRingNodes - 1 puts the last node at the same angle as the first, which
        // closes the ring.
        float t = float(i) / float(kRingNodes - 1);
        float thickness = base + outer * std::sin(kPi * t);
        thickness = thickness < 0 ? 0 : (thickness > outer ? outer : thickness);
        float inner = outer - thickness;
        float alpha = -2 * kPi * t;
        float ca = std::cos(alpha + ringAngle), sa = std::sin(alpha + ringAngle);
        // Scales the inner texture point towards the centre of the sheet, so the picture is cut
        // away rather than squeezed as the ring thins. The 40 added to outer keeps this divisor
        // above zero.
        float k = inner / outer;
        ring.AddNode(centre + Vector3(outer * ca, -outer * sa, 0), centre + Vector3(inner * ca, -inner * sa, 0),
                     Vector2(0.5f + 0.5f * std::cos(alpha), 0.5f - 0.5f * std::sin(alpha)),
                     Vector2(0.5f + 0.5f * k * std::cos(alpha), 0.5f - 0.5f * k * std::sin(alpha)), 0xFFFFFFFF,
                     0xFFFFFFFF, 2);
    }
}

void HitFlash::Render(Renderer& r) {
    if (state != STATE_RUNNING) return;
    float power = GetForcePower(0, centre);
    for (int i = 1; i < FORCE_FIELD_COUNT; ++i) power = std::fmax(power, GetForcePower(i, centre));
    // Without a field the radius is 120, and a power of 1 doubles it. Taking the maximum keeps the
    // ring from shrinking when the finger lifts or moves off.
    ringRadius = std::fmax(ringRadius, (power + 1) * 120);
    BuildRing();
    ring.SetOpacity(1);
    ring.Render(r);
    sparks.Render(r);
    // Tested on each draw while running, so a press that strengthens after the hit still counts,
    // but once per Start.
    if (power > 0.5f && !powerDone) StrongHit(power);
}

void HitFlash::StrongHit(float power) {
    powerDone = true;
    SaveState* save = SaveState::GetInstance();
    UserData user = save->GetUserData();
    GameData* data = GameData::GetInstance();
    // A saved index beyond the table counts as no mission.
    if (user.missionIndex >= 0 && user.missionIndex < data->GetMissionCount() &&
        data->GetMission(user.missionIndex).type == MISSION_POWER) {
        // user is a local value, so the new progress is kept only by handing it back through
        // SetUserData.
        user.missionProgress += 1;
        save->SetUserData(user);
    }
    // Maps power 0.5 to 1 onto 0 to 1, slowly at first. Power 0.75 gives k = 0.35, hence a wave
    // growing to about 1.69 and a shake of about 14.1.
    float k = std::pow(Clamp01(2 * (power - 0.5f)), 1.5f);
    uint32_t id = Nox::PtrToUInt(this);
    // The shake and the sound event hang on getting a particle; the mission step above and the
    // sound parameter below do not.
    if (Particle* p = TakeParticle(sparks, 0.3f, 0)) {
        p->drawKey = -10;  // after the lines
        p->SetAnimation(waveSheet);
        p->SetShader(2);
        p->GetSprite().SetOrigin(Vector2(0.5f, 0.5f));
        p->pos = centre;
        float f = 0.4f * k + 0.3f * (1 - k);
        p->AddFade(0, f);
        p->AddFade(0.5f, f);
        p->AddFade(1, 0);
        float s = 2.5f * k + 1.25f * (1 - k);
        p->AddScale(0, Vector3(0.25f, 0.25f, 0.25f));
        p->AddScale(1, Vector3(s, s, s));
        p->AddAngle(0, Vector3(0, 0, 2 * kPi * R()));
        ShakeScreen(18 * k + 12 * (1 - k), 0.6f, 0);
        Sound::PostEvent(SND_POWER_HIT, id);
    }
    Sound::SetParameter(RTPC_HIT_POWER, 100 * k, id);
}

// ---------------------------------------------------------------- HitX

HitX::HitX() : position(0, 0, 0), state(STATE_NEW), time(0), wobbleTime(0), angle(0), size(1) {}

void HitX::Initialize(VertexBuffer* vb) {
    AnimationData sheet;
    GetAnimResource("damage_x", sheet);
    sprite.SetVertexBuffer(vb);
    sprite.SetAnimation(sheet);
    sprite.SetShader(1);
    sprite.SetOrigin(Vector2(0.5f, 0.5f));
    sprite.SetFrame(1);
    state = STATE_READY;
    time = 0;
}

void HitX::Start(const Vector3& at, float scale, float turn, float delay) {
    if (state == STATE_NEW) return;
    // Simulate leaves the sprite alone during the delay while Render already draws it, so it must
    // start out invisible.
    sprite.SetOpacity(0);
    sprite.SetScale(Vector2(0, 0));
    position = at;
    size = scale;
    angle = turn;
    state = STATE_POPPING;
    // time restarts with each phase, while wobbleTime runs on through all of them.
    time = wobbleTime = -delay;
    active = true;
}

void HitX::Simulate(float dt) {
    if (!active) return;
    wobbleTime += dt;
    time += dt;
    if (time <= 0) return;
    if (state == STATE_POPPING) {
        float o = std::fmin(time / 0.1f, 1.0f);
        // Size runs ahead of opacity: at 0.05 s the mark is half opaque but at three quarters of
        // its size.
        float s = size * (1 - (1 - o) * (1 - o));
        sprite.SetOpacity(o);
        sprite.SetScale(Vector2(s, s));
        if (time >= 0.1f) {
            state = STATE_FADING;
            // While time is negative the early return above leaves the sprite fully shown, which
            // gives a hold of 0.5 s before the 0.5 s fade.
            time = -0.5f;  // the hold
        }
    } else if (state == STATE_FADING) {
        float o = std::fmax(1 - 2 * time, 0.0f);
        sprite.SetOpacity(o);
        // Squaring makes the size fall faster than the opacity: at half opacity the mark is a
        // quarter of its size.
        sprite.SetScale(Vector2(size * o * o, size * o * o));
        if (time >= 0.5f) {
            state = STATE_READY;
            time = 0;
            active = false;
        }
    }
}

void HitX::Render(Renderer& r) {
    if (!active) return;
    // Circles twice through a 20-degree tilt and rests tilted about y.
    float q = Clamp01(wobbleTime / 0.75f);
    // The swing is fast first and then settles: at q = 0.5 it has made 1.75 of its two turns. At
    // the end the sine is 0 and the cosine 1, leaving just the tilt about y.
    float w = 4 * kPi * (1 - (1 - q) * (1 - q) * (1 - q));
    Nox::Transform t;
    t.RotateX((kPi / 9) * std::sin(w));
    t.RotateZ(angle);
    t.Rotate(Vector3(0, 1, 0), -(kPi / 9) * std::cos(w));
    t.SetPos(position);
    sprite.SetTransform(t);
    sprite.Render(r);
}
