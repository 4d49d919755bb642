/*
 * Runs a bonus stage in which bricks and bombs are thrown up from below the screen; the player
 * must tap every brick and no bomb. Start sets up a phase and Simulate carries it on by one clock,
 * from white flash through title, play and result message to the closing flash. ProcessMessage
 * turns presses into world points for Tap, and the result is worked out from the object states
 * that Tap and Simulate change. Initialize must fill the object pool and Open the projection
 * before a stage runs. States are compared by number, so their order matters.
 */
#include "gameplay/challenge.h"

#include <cmath>

#include "foundation/color.h"
#include "foundation/rng.h"
#include "gameplay/brick.h"
#include "gameplay/grid.h"
#include "gameplay/round_hud.h"
#include "graphics/camera.h"
#include "graphics/graphics.h"
#include "graphics/renderer.h"
#include "graphics/resource_lookup.h"
#include "graphics/text_format.h"
#include "shell/game_data.h"
#include "shell/game_globals.h"
#include "shell/game_strings.h"
#include "shell/save_state.h"
#include "shell/sound.h"
#include "shell/view_state.h"

namespace {

const float kPi = 3.14159265f;
const float kTinySquare = 2.220446e-16f;

enum : uint32_t {
    SOUND_BONUS_INTRO = 685410454u,
    SOUND_BONUS_MUSIC = 391963620u,
    SOUND_BOMB = 0x94A79BCFu,
    SOUND_STAGE_OUT = 1198522045u,
};

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

// Returns a vector shorter than about 1.5e-8 unchanged, so a zero vector stays zero instead of
// being divided by zero. MoveObject relies on this for objects that did not move.
Vector3 NormalizedIfLong(const Vector3& v) {
    const float q = Dot(v, v);
    return q >= kTinySquare ? v * (1.0f / std::sqrt(q)) : v;
}

// The flash's white pulse: 0 to 1 and back over d in 0..1.
float Pulse(float d) { return 0.5f - 0.5f * std::cos(2.0f * kPi * d); }

}  // namespace

Challenge::Challenge()
    : scoreView(nullptr), stageObjects(0), state(STATE_CLOSED), time(0.0f), gravity(1200.0f), bombHit(false),
      viewShown(false) {}

Challenge::~Challenge() {}

// Builds everything once for all stages; BeginStage later only resets it. The score view is
// borrowed and is not deleted here.
void Challenge::Initialize(VertexBuffer* vb, ScoreUI* view) {
    scoreView = view;
    const float width = gMaxPos.x - gMinPos.x, height = gMaxPos.y - gMinPos.y;
    const Vector3 centre((gMinPos.x + gMaxPos.x) * 0.5f, (gMinPos.y + gMaxPos.y) * 0.5f, 0.0f);

    // The middle of the dojo picture, as wide as the play area.
    AnimationData dojo;
    GetAnimResource("bg_bonusdojo", dojo);
    // Crops the picture evenly on both sides. With a full-width picture (du 1) and a play area 576
    // wide, du becomes 0.5625 and u 0.21875, which leaves the same strip off left and right.
    dojo.du *= width / 1024.0f;
    dojo.u = (1.0f - dojo.du) * 0.5f;
    dojo.width = int(width);
    background.SetVertexBuffer(vb);
    background.SetAnimation(dojo);
    background.SetOrigin(Vector2(0.5f, 0.5f));
    background.SetPos(centre);
    background.SetOpacity(0.0f);
    background.SetShader(0);

    flash.SetVertexBuffer(vb);
    flash.SetAnimation(AnimationData());
    flash.SetShader(10);
    flash.SetColor(0xFFFFFFFF);
    flash.SetOrigin(Vector2(0.5f, 0.5f));
    // Reaches 6 units past the play area on each side, so no edge shows while the screen is white.
    flash.SetSize(Vector2(width + 12.0f, height + 12.0f));
    flash.SetPos(centre);
    flash.SetOpacity(0.0f);

    AnimationData titleAnim;
    GetAnimResource("bonus_stage", titleAnim);
    title.SetVertexBuffer(vb);
    title.SetAnimation(titleAnim);
    title.SetShader(14);
    title.SetColor(0xFF000000);
    title.SetOrigin(Vector2(0.5f, 0.5f));
    title.SetPos(Vector3(0.0f, -96.0f, 0.0f));
    title.SetOpacity(0.0f);

    label.SetVertexBuffer(vb);
    label.SetFont(FindFont("duro_med"));
    label.SetShader(1);
    label.SetFormat(TF_CENTER | TF_MIDDLE);
    label.SetBounds(-128, -32, 256, 64);
    label.SetPos(Vector3(0.0f, gMinPos.y + 20.0f, 0.0f));
    label.SetScale(0.6f);
    label.SetText(GameStrings::GetInstance()->Get(L"BonusStage").GetBuffer());

    msg.Initialize(vb);
    explosion.Initialize(vb);

    trails.RemoveAll();
    trails.Push(TRAIL_COUNT);
    AnimationData line;
    GetAnimResource("speed_line", line);
    for (int i = 0; i < trails.Count(); ++i) {
        trails[i].Initialize(vb);
        trails[i].SetAnimation(line);
        trails[i].SetShader(2);
    }

    objects.RemoveAll();
    for (int i = 0; i < OBJECT_COUNT; ++i) objects.Push(Object());
    for (int i = 0; i < objects.count; ++i) {
        objects[i].brick.Initialize(vb);
        objects[i].index = i;
    }
    // Room for the largest possible stage, so the pushes in BeginStage need not grow the arrays.
    order.EnsureCapacity(OBJECT_COUNT);
    slots.EnsureCapacity(OBJECT_COUNT);
    stageObjects = 0;
    state = STATE_CLOSED;
    time = 0.0f;
    gravity = 1200.0f;
    bombHit = false;
    viewShown = false;
}

// The view is 1024 units high and as wide as the display's shape asks: 1080 by 1920 pixels give
// 576 units. Render draws the throws with this matrix and ProcessMessage maps presses back through
// it, so the two must stay the same. A height of zero counts as 1 to keep the division valid.
void Challenge::Open(UIElement* parent) {
    if (parent) parent->AddChild(this, UI_DEFAULT);
    const float h = float(GetDisplayHeight() > 0 ? GetDisplayHeight() : 1);
    CalcOrthogonal(float(GetDisplayWidth()) * 1024.0f / h, 1024.0f, -1000.0f, 3000.0f, projection);
}

void Challenge::Close() {
    UIElement* parent = GetParent();
    if (parent) {
        // The focus is let go only if the stage holds it; another element's focus is left alone.
        if (GetRenderFocus() == this) SetRenderFocus(nullptr);
        parent->RemoveChild(this);
    }
    state = STATE_CLOSED;
    viewShown = false;
}

// The setup for the phase runs at once, even with a delay. The delay only makes the clock start
// below zero, and the timed steps in Simulate wait until it is above zero.
void Challenge::Start(int type, float delay) {
    if (type == STATE_FLASH) BeginStage();
    else if (type == STATE_PERFECT) Perfect();
    else if (type == STATE_FAILED) Failed();
    // Queued sounds wait for the delay themselves.
    if (type == STATE_FLASH) {
        Sound::QueueEvent(SOUND_BONUS_INTRO, 0, delay);
        Sound::QueueEvent(SOUND_BONUS_MUSIC, 0, delay);
    }
    state = type;
    time = -delay;
}

// Deals out a new stage from the wave count: which objects take part, when each is thrown, from
// where and how high. Objects beyond the stage's number stay idle.
void Challenge::BeginStage() {
    flash.SetOpacity(0.0f);
    msg.active = false;
    const int w = SaveState::GetInstance()->GetRoundData().waveCount;
    // Two bombs for each brick, growing every three waves: wave 3 gives k 0 with 2 bricks and 4
    // bombs, wave 10 gives k 3 with 5 and 10.
    const int k = (w - 1) / 3;
    int bricks = k + 2, bombs = 2 * k + 4;
    if (bricks < 0) bricks = 0;
    if (bombs < 0) bombs = 0;
    // When the pool is too small, the stage fills it and keeps about one brick to two bombs. With
    // a pool of 30, wave 28 would ask for 11 and 22 and gets 10 and 20.
    if (bricks + bombs > objects.count) {
        bricks = bricks < objects.count / 3 ? bricks : objects.count / 3;
        bombs = objects.count - bricks;
    }
    const int e = bricks + bombs;
    // Kept for Render, which sizes the light's range by it.
    stageObjects = e;

    order.RemoveAll();
    slots.RemoveAll();
    for (int i = 0; i < objects.count; ++i) {
        Object& o = objects[i];
        o.state = Object::IDLE;
        o.smash.active = false;
        o.trailCarry = 0.0f;
        o.drawnThisPass = 0;
        if (i >= e) continue;
        o.brick.SetSkin(i < bricks ? GetSkin() : gBombSkin);
        o.brick.SetScale(Vector3(0.9f, 0.9f, 0.9f));
        o.brick.SetOpacity(1.0f);
        o.smash.Initialize(trails.Count() ? trails[0].sprite.GetVertexBuffer() : nullptr, Vector3(0.0f, 1024.0f, 0.0f),
                           Vector3(0.0f, -1.0f, 0.0f));
        o.index = i;
        o.state = Object::IN_AIR;
        order.Push(i);
        slots.Push(i);
    }
    // Two separate shuffles: order says which object is thrown as number j, slots from which place
    // along the bottom. Without the first, all bricks would come before the bombs, since they hold
    // the lowest indices.
    ShuffleArray(g_rng, order, 7);
    ShuffleArray(g_rng, slots, 7);

    // Later throws go higher; every object drifts 300 units towards the middle.
    float s = 0.0f;
    const float y0 = gMaxPos.y + gBrickH;
    for (int j = 0; j < e; ++j) {
        Object& o = objects[order[j]];
        const float f = e > 1 ? float(j) / float(e - 1) : 0.0f;
        // y grows downwards, so the first throw peaks at -64 and the last at -480. The launch
        // speed follows from the height to climb: for 600 units at gravity 1200, v is 1200 and the
        // rise time T is 1 second. The flight back to the launch height lasts 2T, so the sideways
        // speed is 300 / 2 = 150.
        const float apex = -480.0f * f - 64.0f * (1.0f - f);
        const float v = std::sqrt(2.0f * gravity * std::fabs(apex - y0));
        const float T = v / gravity;
        // The slots are spread evenly from edge to edge of a span 1.1 times the play area's; a
        // lone object starts in the middle.
        const float q = e > 1 ? float(slots[j]) / float(e - 1) : 0.5f;
        const float x0 = (1.0f - q) * 1.1f * gMinPos.x + q * 1.1f * gMaxPos.x;
        const float side = x0 < 0.0f ? -1.0f : 1.0f;
        // Each throw gets its own depth, one brick width behind the one before. The light range in
        // Render counts on this spacing.
        o.pos = Vector3(x0, y0, 300.0f + float(j) * gBrickW);
        o.vel = Vector3(-(300.0f / (2.0f * T)) * side, -v, 0.0f);
        o.angle = Vector3(2.0f * kPi * g_rngFast.GenerateF32(), 2.0f * kPi * g_rngFast.GenerateF32(),
                          2.0f * kPi * g_rngFast.GenerateF32());
        const float r1 = g_rngFast.GenerateF32();
        // This draw is thrown away, as the y spin is fixed; removing it would shift the random
        // values of everything after it.
        g_rngFast.GenerateF32();
        const float r3 = g_rngFast.GenerateF32();
        o.spin = Vector3((2.0f * r1 - 1.0f) * kPi, -kPi, (2.0f * r3 - 1.0f) * kPi);
        // A negative time means not thrown yet: the object waits below the screen until its clock
        // passes zero. The gaps are 0.9 to 1.1 times T / e, so with T 1 and six objects a new
        // throw comes every 0.15 to 0.18 seconds.
        o.time = -s;
        s += (0.9f + 0.2f * g_rngFast.GenerateF32()) * T / float(e);
    }
    background.SetShader(0);
    bombHit = false;
    viewShown = false;
}

// Pays for a stage without a miss. User and round data are taken as copies, so each must be set
// back after the change. The mission counts up only if the current index is valid and the mission
// is a bonus one. A multiplier of 3 pays 300 points.
void Challenge::Perfect() {
    SaveState* save = SaveState::GetInstance();
    UserData user = save->GetUserData();
    GameData* data = GameData::GetInstance();
    if (user.missionIndex >= 0 && user.missionIndex < data->GetMissionCount() &&
        data->GetMission(user.missionIndex).type == MISSION_BONUS) {
        user.missionProgress += 1;
        save->SetUserData(user);
    }
    RoundData round = save->GetRoundData();
    const int points = round.multiplier * 100;
    round.score += points;
    save->SetRoundData(round);
    msg.StartPerfect(Vector3(0.0f, -96.0f, 0.0f), points, 0.0f);
}

void Challenge::Failed() {
    msg.StartFailed(Vector3(0.0f, -96.0f, 0.0f), 0.0f);
    // Idle objects are neither moved nor drawn, and neither are their smash pieces, so the rest of
    // the throws vanishes as the message appears. The explosion is separate and plays on.
    for (int i = 0; i < objects.count; ++i) objects[i].state = Object::IDLE;
}

// Cuts a stage short through the usual closing flash, without a result or points.
void Challenge::Stop() {
    if (state < STATE_FLASH || state > 7) return;
    flash.SetOpacity(0.0f);
    state = STATE_CLOSING;
    time = 0.0f;
}

// Hits at most one object, the one whose centre is nearest to the point, and returns 1 for a hit
// and 0 otherwise. After a bomb no further tap counts.
int Challenge::Tap(const Vector<float, 3>& point) {
    if (state != STATE_PLAY || bombHit) return 0;
    const Vector3 origin(0.0f, 0.0f, -gViewDepth);
    const Vector3 dir = NormalizedIfLong(point - origin);
    Object* picked = nullptr;
    float best = 100000.0f;
    for (int i = 0; i < objects.count; ++i) {
        Object& o = objects[i];
        if (o.state != Object::IN_AIR) continue;
        Nox::Transform t = o.brick.GetTransform();
        // Bricks are tested a quarter larger than their transform, bombs at their own size, so a
        // near miss favours the brick.
        if (o.IsBrick())
            for (int row = 0; row < 3; ++row) t.SetRow(row, t.GetRow(row) * 1.25f);
        Vector3 at = t.GetPos();
        // The throws stand at different depths but are drawn without perspective. Each is
        // therefore tested on the plane of the tapped point; at its real depth the slanted ray
        // would meet it away from where it is seen.
        at.z = 0.0f;
        t.SetPos(at);
        if (RayIntersect(origin, dir, gCollisionMesh, t) <= 0.0f) continue;
        const float dx = at.x - point.x, dy = at.y - point.y;
        const float d = std::sqrt(dx * dx + dy * dy);
        if (d < best) {
            best = d;
            picked = &o;
        }
    }
    if (!picked) return 0;

    Object& o = *picked;
    const int material = o.brick.GetMaterial();
    if (o.IsBrick()) {
        o.state = Object::TAPPED;
        o.smash.Start(BrickMaterial(material), o.pos, o.brick.GetTransform(), o.vel, Vector2(gBrickW, gBrickH),
                      o.brick.brickAnim, 1.0f, 1.0f, 0.0f);
        Sound::PostEvent(GameData::GetInstance()->GetMaterialSound(material), uint32_t(material));
    } else {
        explosion.Start(Vector3(o.pos.x, o.pos.y, 0.0f), Vector3(0.0f, 0.0f, 0.0f), Vector2(0.0f, 0.0f));
        Sound::PostEvent(SOUND_BOMB, 0);
        o.state = Object::TAPPED;
        // What has not been thrown yet is called off; the rest flies on.
        for (int i = 0; i < objects.count; ++i) {
            Object& other = objects[i];
            if (other.state == Object::TAPPED || other.state == Object::FELL_OUT ||
                (other.state == Object::IN_AIR && other.time < 0.0f))
                other.state = Object::TAPPED;
        }
        bombHit = true;
    }
    // A step of zero time shows the hit at once. It can also end the stage, when the tapped object
    // was the last one in play.
    Simulate(0.0f);
    Frame();
    return 1;
}

bool Challenge::ProcessMessage(const InputMessage& m) {
    if (m.type != INPUT_DOWN) return false;
    const Vector3 p = InputToWorld(g_viewT, projection, 1.0f, float(m.x), float(m.y), 0.0f);
    Tap(Vector3(p.x, p.y, 0.0f));
    // Every press is consumed, hit or not.
    return true;
}

void Challenge::Simulate(float dt) {
    if (state < STATE_FLASH) return;
    // Paused, or behind the pause menu: the stage stands still and lends the
    // view back, so that the menu in front of it is drawn.
    if (IsRoundHeld(*this)) {
        if (GetRenderFocus() == this) SetRenderFocus(nullptr);
        return;
    }
    // viewShown remembers that the stage should have the view, so the focus lent out during a
    // pause is taken back here.
    if (viewShown && GetRenderFocus() != this) SetRenderFocus(this);
    time += dt;
    if (state == STATE_FLASH && time > 0.0f) {
        const float d = std::fmin(time / 0.3f, 1.0f);
        flash.SetOpacity(Pulse(d));
        flash.SetColor(0xFFFFFFFF);
        // The picture is swapped from the middle of the flash, when the screen is white at 0.15
        // seconds. A long frame that jumps past 0.3 still passes through here before the phase
        // ends.
        if (d >= 0.5f) {
            background.SetShader(3);
            SetRenderFocus(this);
            viewShown = true;
        }
        if (time >= 0.3f) {
            flash.SetOpacity(0.0f);
            state = STATE_TITLE;
            time = 0.0f;
        }
    } else if (state == STATE_TITLE && time > 0.0f) {
        // The title fades in over 0.15 seconds, stands until 1.65 and fades out by 1.8. Fading out
        // uses the same colour curve with k falling from 1 to 0, so it retraces the way in.
        const float d = Clamp01(time / 0.15f);
        title.SetOpacity(d);
        title.SetColor(ModulateColor(0xFF000000, 0xFFFFFFFF, 1.0f - d * d * d));
        if (time >= 1.65f) {
            const float e = Clamp01((time - 1.65f) / 0.15f);
            const float k = 1.0f - e;
            title.SetOpacity(1.0f - e);
            title.SetColor(ModulateColor(0xFF000000, 0xFFFFFFFF, 1.0f - k * k * k));
        }
        if (time >= 1.8f) {
            flash.SetOpacity(0.0f);
            state = STATE_PLAY;
            time = 0.0f;
        }
    } else if ((state == STATE_PERFECT || state == STATE_FAILED) && time > 3.0f) {
        flash.SetOpacity(0.0f);
        state = STATE_CLOSING;
        time = 0.0f;
    } else if (state == STATE_CLOSING && time > 0.0f) {
        const float e = Clamp01(time / 0.3f);
        flash.SetOpacity(Pulse(e));
        flash.SetColor(0xFFFFFFFF);
        // The shader doubles as a marker that the swap is still to be done, so this block runs
        // once, under the white. The board's scenery is changed and the view given back here,
        // before the flash clears.
        if (e >= 0.5f && background.GetShader() != 0) {
            background.SetShader(0);
            for (int i = 0; i < objects.count; ++i) objects[i].state = Object::IDLE;
            explosion.active = false;
            SetDojo(SaveState::GetInstance()->GetRoundData().waveCount / 3);
            if (GetRenderFocus() == this) SetRenderFocus(nullptr);
            viewShown = false;
        }
        if (time >= 0.3f) {
            Close();
            Sound::PostEvent(SOUND_STAGE_OUT, 0);
            return;
        }
    }

    if (msg.active) msg.Simulate(dt);
    trails.Simulate(dt);
    if (explosion.active) explosion.Simulate(1.3f * dt);

    bool inPlay = false, missed = false;
    for (int i = 0; i < objects.count; ++i) {
        Object& o = objects[i];
        // Throws begin only with play; during the flash and title their clocks stand still.
        if (state > STATE_TITLE) {
            o.time += dt;
            if (o.smash.active) o.smash.Simulate(dt);
        }
        if (o.state == Object::IDLE) continue;
        MoveObject(o, i, dt);
        // A brick that falls out of the screen is missed; a bomb that does is harmless.
        if (o.pos.y > gMaxPos.y + gBrickH && o.vel.y > 0.0f) {
            o.state = Object::FELL_OUT;
            if (o.IsBrick()) missed = true;
        } else {
            if (o.state == Object::IN_AIR) inPlay = true;
            if (o.IsBrick() && o.state != Object::TAPPED) missed = true;
        }
    }
    // Play ends when nothing is in the air or waiting to be thrown. One missed brick or one bomb
    // makes it a failure.
    if (state == STATE_PLAY && !inPlay) Start(missed || bombHit ? STATE_FAILED : STATE_PERFECT, 0.0f);
}

// Moves one object and its trail. Only a thrown object moves, but the transform is set in any
// case, so waiting objects are in place for Tap.
void Challenge::MoveObject(Object& o, int i, float dt) {
    const Vector3 before = o.pos;
    if (o.state == Object::IN_AIR && o.time > 0.0f) {
        // The half-gravity term with the old speed makes the step exact, so a throw peaks at the
        // same height at any frame rate.
        o.pos += o.vel * dt + Vector3(0.0f, gravity * dt * dt * 0.5f, 0.0f);
        o.vel.y += gravity * dt;
        o.angle += o.spin * dt;
        o.trailCarry += 32.0f * dt;
    }
    Nox::Transform t;
    // The sine holds the tilt about x and y within 20 degrees either way, while z turns freely.
    t.RotateX(kPi / 9.0f * std::sin(o.angle.x));
    t.RotateY(kPi / 9.0f * std::sin(o.angle.y));
    t.RotateZ(o.angle.z);
    t.SetPos(o.pos);
    o.brick.SetTransform(t);

    // Trails come at 32 a second whatever the frame rate; the fraction is carried over. At 64
    // frames a second each frame adds 0.5, so every second frame starts one.
    const int n = int(o.trailCarry);
    o.trailCarry -= float(n);
    const Vector3 moved = o.pos - before;
    const Vector3 d = NormalizedIfLong(moved);
    float heading;
    if (std::fabs(d.x) < 1.1920929e-7f) heading = d.y >= 0.0f ? -kPi / 2.0f : kPi / 2.0f;
    else heading = std::atan2(-d.y, d.x);
    if (n > 0) StartTrail(o, i, d, dt, n);

    const bool moving = Dot(moved, moved) > 0.0f;
    for (int k = 0; k < trails.Count(); ++k) {
        Particle& p = trails[k];
        // The particle id is the object's index, which ties each streak to its thrower. Streaks
        // follow its speed and heading and go out as soon as it leaves the air.
        if (!p.active || p.GetId() != i) continue;
        if (o.state != Object::IN_AIR) p.active = false;
        p.vel = o.vel;
        if (moving) p.angle = Vector3(0.0f, 0.0f, heading);
    }
}

// Starts n streaks beside the path, their start times spread over the frame. When the pool is used
// up, the rest are dropped.
void Challenge::StartTrail(const Object& o, int i, const Vector3& d, float dt, int n) {
    for (int k = 0; k < n; ++k) {
        Particle* p = trails.FirstInactive();
        if (!p) return;
        const float r1 = g_rngFast.GenerateF32(), r2 = g_rngFast.GenerateF32();
        const float speed = Clamp01(std::fabs(o.vel.y) / 800.0f);
        // Fast objects get long, lasting streaks; at the peak of a throw the width is zero. At a
        // vertical speed of 400, speed is 0.5 and H 0.25, so the base of the first Start value is
        // 0.125 + 0.075 = 0.2.
        const float H = speed * speed;
        p->Start((0.5f * H + 0.1f * (1.0f - H)) * (0.85f + 0.3f * r2), float(k) * dt / float(n));
        p->sprite.SetOrigin(Vector2(0.9f, 0.5f));
        p->SetId(i);
        p->ClearControls();
        p->AddFade(0.0f, 0.0f);
        p->AddFade(0.5f, 0.7f);
        p->AddFade(1.0f, 0.0f);
        const float w = H * ((1.0f - r1) * (1.0f - r1) + 1.0f);
        p->AddScale(0.0f, Vector3(w, 0.5f, 1.0f));
        p->AddScale(1.0f, Vector3(w * 0.5f, 0.25f, 0.5f));
        const float r3 = g_rngFast.GenerateF32();
        const float side = 2.0f * r3 - 1.0f >= 0.0f ? 80.0f : -80.0f;
        // The offset is at right angles to the motion, up to 80 units to either side. The same r1
        // sets the width, so streaks nearest the path are twice as wide as the outermost.
        p->pos = o.pos + Vector3(d.y, -d.x, d.z) * (r1 * side);
        p->vel = o.vel;
    }
}

void Challenge::Frame() {
    if (msg.active) msg.Frame();
    trails.Frame();
    if (explosion.active) explosion.Frame();
    for (int i = 0; i < objects.count; ++i)
        if (objects[i].smash.active) objects[i].smash.Frame();
}

// Draws in passes, since an object may need several; RenderPass returns 1 when it is finished, and
// ten passes are the limit. Intact objects come first, smash pieces after them.
void Challenge::RenderObjects(Renderer& r) {
    for (int i = 0; i < objects.count; ++i) objects[i].drawnThisPass = 0;
    for (int pass = 0; pass < 10; ++pass) {
        bool more = false;
        for (int i = objects.count - 1; i >= 0; --i) {
            Object& o = objects[i];
            if (o.state != Object::IN_AIR || o.time < 0.0f || o.drawnThisPass) continue;
            r.SetDepthTest(DT_READWRITE);
            if (o.brick.RenderPass(pass, r) == 1) o.drawnThisPass = 1;
            else more = true;
        }
        if (pass == 0) {
            // The trails are tested against the depth of the first pass but write none, so objects
            // hide them while they hide nothing drawn later.
            r.SetDepthTest(DT_READONLY);
            trails.Render(r);
            r.SetDepthTest(DT_READWRITE);
        }
        if (!more) break;
    }
    // The flag is shared by both loops and has to be cleared, or an object finished above could
    // lose its smash.
    for (int i = 0; i < objects.count; ++i) objects[i].drawnThisPass = 0;
    for (int pass = 0; pass < 10; ++pass) {
        bool more = false;
        for (int i = objects.count - 1; i >= 0; --i) {
            Object& o = objects[i];
            if (o.state == Object::IDLE || !o.smash.active || o.drawnThisPass) continue;
            r.SetDepthTest(DT_READWRITE);
            if (o.smash.RenderPass(pass, r) == 1) o.drawnThisPass = 1;
            else more = true;
        }
        if (!more) break;
    }
}

void Challenge::Render(Renderer& r) {
    if (state < STATE_FLASH) return;
    r.SetDepthTest(DT_OFF);
    background.Render(r);

    const Nox::Transform keep = r.GetTransform(TT_PROJECTION);
    r.SetTransform(TT_PROJECTION, projection);
    const float e = float(stageObjects);
    // The throws stand 300 + j brick widths behind the board plane and the
    // range reaches e widths, so the light stands on the board plane. The
    // board's own light, 500 units nearer the camera, would leave every
    // later throw out of range, lit by the ambient light alone. The stage
    // holds the render focus, so nothing else sets the light while it runs.
    Vector3 light(0.0f, 0.0f, 0.0f);
    // The light position is handed over in view space, so it goes through the view transform
    // first.
    r.GetTransform(TT_VIEW).TransformPos(light);
    UniformData& u = r.GetUniformData();
    u.SetUniform("u_lightPos", light);
    u.SetUniform("u_lightAmbient", RGBtoVec3(0xFF525252u));
    u.SetUniform("u_lightDiffuse", RGBtoVec3(0xFFFFFFFFu));
    u.SetUniform("u_lightRange", Vector2(e * gBrickW, e * gBrickW + 200.0f));
    if (state > STATE_TITLE) RenderObjects(r);
    // The stage's own projection served only the throws. What follows uses the former one with
    // depth testing off, so the order of calls decides what lies on top; the flash comes last to
    // cover everything.
    r.SetTransform(TT_PROJECTION, keep);
    r.SetDepthTest(DT_OFF);

    if (viewShown) {
        if (scoreView) scoreView->Render(r);
        label.Render(r);
    }
    if (explosion.active) explosion.Render(r);
    title.Render(r);
    if (msg.active) msg.Render(r);
    flash.Render(r);
}
