/*
 * Runs one brick as a small state machine and draws it. Initialize must come first, since Start
 * does nothing on a brick that is still new; Start puts it into play, and Explode or Remove hand
 * it to Simulate, which counts stateClock and returns the brick to ready and inactive. Simulate
 * moves pos by velocity or by a glide, then passes the drawn place, pos plus the decaying offset,
 * to the mesh and the speed lines. RenderPass reads that same place and builds the streak anew
 * from the speed.
 */
#include "gameplay/brick.h"

#include <cmath>

#include "foundation/color.h"
#include "foundation/transform.h"
#include "gameplay/game_ui.h"
#include "gameplay/grid_globals.h"
#include "graphics/renderer.h"
#include "graphics/resource_lookup.h"
#include "shell/game_globals.h"

namespace {

const float kPi = 3.14159265358979f;
const int kStreakNodes = 6;  // cross-sections of the speed streak

Vector3 Add(const Vector3& a, const Vector3& b) { return Vector3(a.x + b.x, a.y + b.y, a.z + b.z); }
Vector3 Scaled(const Vector3& a, float s) { return Vector3(a.x * s, a.y * s, a.z * s); }

}  // namespace

const BrickSkin& GetBrickTypeSkin(BrickType type) {
    switch (type) {
        case BRICK_BOMB: return gBombSkin;
        case BRICK_ICE: return gIceSkin;
        case BRICK_GOLD: return gGoldSkin;
        case BRICK_GRAVE: return gGraveSkin;
        case BRICK_HEART: return gHeartSkin;
        default: return GetSkin();
    }
}

Brick::Brick()
    : type(BRICK_EMPTY), state(STATE_NEW), stateClock(0), age(0), glideClock(0), explodeTime(0), fastSpeed(0),
      speed(0), spacing(0), scale(1), scaleVel(0), hits(0), stopped(false), killed(false), special(false),
      gliding(false) {}

Brick::~Brick() {}

// The first call sets up the streak, mesh and lines; later calls only put the brick back to ready
// and inactive.
void Brick::Initialize(VertexBuffer* vb) {
    if (state == STATE_NEW) {
        AnimationData streak;
        GetAnimResource("speed_streak", streak);
        speedStreak.SetVertexBuffer(vb);
        speedStreak.SetAnimation(streak);
        speedStreak.SetShader(18);
        speedStreak.Reserve(kStreakNodes, 2);
        mesh.Initialize(vb);
        mesh.SetFloor(Vector3(0, 0, 0), Vector3(0, 0, -1));
        speedLines.Initialize(vb);
    }
    state = STATE_READY;
    stateClock = 0.0f;
    active = false;
    stopped = killed = special = gliding = false;
}

void Brick::Start(BrickType kind, const Vector3& at, float rowSpacing, float approach, float onScreen) {
    if (state == STATE_NEW) return;
    const BrickSkin& skin = GetBrickTypeSkin(kind);
    mesh.SetSkin(skin);
    mesh.Flash(false);
    skinAnim = skin.skinAnim;
    speedLines.Stop();
    state = STATE_ACTIVE;
    stateClock = age = glideClock = explodeTime = 0.0f;
    type = kind;
    fastSpeed = onScreen;
    speed = approach;
    spacing = rowSpacing;
    scale = 1.0f;
    scaleVel = 0.0f;
    hits = 1;
    stopped = killed = special = gliding = false;
    special = kind != BRICK_NORMAL;
    pos = glideFrom = glideTo = at;
    offset = Vector3(0, 0, 0);
    vel = Vector3(0, onScreen, 0);
    active = true;
    // A step of zero puts the mesh and speed lines at the start place at once. It needs active set
    // first, because Simulate returns early without it.
    Simulate(0.0f);
}

bool Brick::Tap() {
    if (!active || killed) return false;
    if (hits > 0) --hits;
    return true;
}

void Brick::Stop() {
    stopped = true;
    speedLines.Stop();
    // A pending removal is called off, but killed stays set, so Tap still refuses the brick.
    if (active && state == STATE_REMOVING) state = STATE_ACTIVE;
}

// Call after Start, which resets the scale to 1. From 0 with velocity 5 the spring in Simulate
// first pulls with 240 - 100 = 140 and overshoots 1 before it settles.
void Brick::ScaleIn() {
    scale = 0.0f;
    scaleVel = 5.0f;
}

bool Brick::Explode(float duration) {
    if (state != STATE_ACTIVE) return false;
    state = STATE_EXPLODING;
    stateClock = 0.0f;
    explodeTime = duration;
    killed = true;
    return true;
}

bool Brick::Remove(float delay) {
    if (state != STATE_ACTIVE) return false;
    state = STATE_REMOVING;
    // A negative clock is the delay: with 0.5 it starts at -0.5 and Simulate retires the brick
    // when it reaches 0.
    stateClock = -delay;
    killed = true;
    return true;
}

void Brick::AddTarget(const Vector3& delta) {
    glideFrom = pos;
    // The goal adds up, so a second shift during a glide ends at the sum of both, while the glide
    // itself restarts from the present place.
    glideTo = Add(glideTo, delta);
    glideClock = 0.0f;
    gliding = true;
}

void Brick::SetSpeed(float approach, float onScreen) {
    speed = approach;
    fastSpeed = onScreen;
}

void Brick::Offset(const Vector3& d) {
    pos = Add(pos, d);
    glideTo = Add(glideTo, d);
    offset = Scaled(d, -1.0f);
}

Vector3 Brick::GetDrawPos() const { return Add(pos, offset); }

void Brick::Collide(Brick& other) {
    Brick* upper = this;
    Brick* lower = &other;
    if (other.GetDrawPos().y < GetDrawPos().y) {
        upper = &other;
        lower = this;
    }
    Vector3 up = upper->GetDrawPos();
    Vector3 low = lower->GetDrawPos();
    // y grows downwards. Bricks more than 0.96 of a width apart count as different columns and are
    // left alone.
    if (std::fabs(low.x - up.x) > 2.0f * gBrickW * 0.48f) return;
    if (up.y + 0.5f * gBrickH <= low.y - 0.5f * gBrickH) return;
    upper->pos.y = low.y - gBrickH;
    upper->vel = lower->vel;
}

void Brick::Simulate(float dt) {
    if (!active) return;
    age += dt;
    stateClock += dt;
    glideClock += dt;

    // A damped spring pulls the scale towards 1.
    float a = (1.0f - scale) * 240.0f - 20.0f * scaleVel;
    scale += scaleVel * dt + a * dt * dt * 0.5f;
    scaleVel += a * dt;

    // A killed normal brick flashes for 0.2 s in every 0.4 s: age 0.45 gives floor(2.25) = 2,
    // which is even, so the flash is on.
    bool blink = killed && type == BRICK_NORMAL && (int(std::floor(age * 5.0f)) % 2) == 0;
    mesh.Flash(blink);

    Vector3 acc(0, 0, 0);
    Vector3 drawn = GetDrawPos();
    if (!gliding) {
        float target = speed;
        if (drawn.y + 0.5f * gBrickH >= gMinPos.y) {
            target = fastSpeed;
            if (speed < fastSpeed && !stopped && !killed) speedLines.Start();
        }
        if (stopped) {
            acc = Scaled(vel, -40.0f);
        } else {
            acc.y = (target * gSpeedFactor + gSpeedBoost - vel.y) * 10.0f;
            acc.x = -10.0f * vel.x;
            acc.z = -10.0f * vel.z;
        }
    } else if (stopped) {
        acc = Scaled(vel, -40.0f);
    } else {
        vel = Vector3(0, 0, 0);
        // p is the share of the way still to go: at 0.075 s q is 0.5 and p is 0.125. After 0.15 s
        // p is 0 and holds the brick at glideTo, as gliding stays set.
        float p = 0.0f;
        if (glideClock <= 0.15f) {
            float q = 1.0f - glideClock / 0.15f;
            p = q * q * q;
        }
        pos = Add(Scaled(glideFrom, p), Scaled(glideTo, 1.0f - p));
    }
    pos = Add(pos, Add(Scaled(vel, dt), Scaled(acc, dt * dt * 0.5f)));
    vel = Add(vel, Scaled(acc, dt));
    offset = Add(offset, Scaled(offset, -12.0f * dt));

    drawn = GetDrawPos();
    if (state == STATE_EXPLODING && stateClock >= 0.0f) {
        float s = explodeTime > 0.0f ? stateClock / explodeTime : 1.0f;
        if (s > 1.0f) s = 1.0f;
        // Squaring makes the wobble start gently. Both sines are 0 at s = 1, so the brick ends
        // untilted.
        s *= s;
        Nox::Transform t;
        t.RotateX(kPi / 10.0f * s * std::sin(12.0f * kPi * s));
        t.Rotate(Vector3(0, 1, 0), kPi / 10.0f * s * std::sin(8.0f * kPi * s));
        t.SetPos(drawn);
        mesh.SetTransform(t);
        if (stateClock >= explodeTime) {
            state = STATE_READY;
            stateClock = 0.0f;
            active = false;
        }
    } else if (state == STATE_REMOVING && stateClock >= 0.0f) {
        state = STATE_READY;
        stateClock = 0.0f;
        active = false;
    }
    mesh.SetPos(drawn);
    if (stopped || killed) speedLines.Stop();
    speedLines.SetPos(drawn);
    speedLines.Simulate(dt);
}

void Brick::Frame() { speedLines.Frame(); }

// Returns 0 while the mesh wants another pass and 1 when nothing is left to draw. The streak and
// lines are therefore drawn once: after the mesh's last pass, or in pass 0 when the model is
// already below the screen.
int Brick::RenderPass(int pass, Renderer& r) {
    if (!active) return 1;
    const float h = gBrickH, w = gBrickW;
    Vector3 drawn = GetDrawPos();
    if (drawn.y < gMinPos.y - 0.65f * h || drawn.y > gMaxPos.y + 1.65f * h) return 1;

    float g = gStreakParam;
    if (!gliding) {
        // The streak grows with the fall: nothing at 2 brick heights per second, half at 3.5, full
        // from 5.
        g = (vel.y - 2.0f * h) / (3.0f * h);
        g = g < 0.0f ? 0.0f : (g > 1.0f ? 1.0f : g);
    }
    Nox::Transform t;
    t.RotateZ(kPi / 2.0f);
    t.SetPos(drawn);

    bool meshShown = drawn.y <= gMaxPos.y + 0.65f * h;
    if (meshShown) {
        mesh.SetScale(Vector3(scale, scale, scale));
        if (mesh.RenderPass(pass, r) != 1) return 0;
    } else if (pass != 0) {
        return 1;
    }

    DEPTHTEST saved = r.GetDepthTest();
    r.SetDepthTest(DT_READONLY);
    speedStreak.ClearNodes();
    Vector3 along = t.GetRow(0), across = t.GetRow(1);
    bool fast = speed < fastSpeed;
    for (int i = 0; i < kStreakNodes; ++i) {
        float f = float(i) / float(kStreakNodes - 1);
        float d = h * (0.75f * g + 0.5f) * f + 0.33f * h;
        Vector3 centre = Add(drawn, Scaled(along, d));
        Vector3 first = Add(centre, Scaled(across, -0.6f * w));
        Vector3 second = Add(centre, Scaled(across, 0.6f * w));
        float ti = 1.0f - std::pow(1.0f - f, 1.5f);
        unsigned c = fast ? ModulateColor(0xFFFF91E9u, 0xFFFF3B65u, ti) : ModulateColor(0xFFFFC64Du, 0xFFFF4C2Eu, ti);
        // sin(pi) in float is a hair below 0: clamp before converting.
        float a = std::floor(std::sin(kPi * ti) * 255.0f);
        unsigned alpha = a <= 0.0f ? 0u : (a >= 255.0f ? 255u : unsigned(a));
        c = (c & 0x00FFFFFFu) | (alpha << 24);
        // u depends on world height alone, so the texture stays in place while the brick moves
        // through it.
        float u = first.y * 0.1f / 512.0f;
        speedStreak.AddNode(first, second, Vector2(u, 0), Vector2(u, 1), c, c, 2);
    }
    speedStreak.SetOpacity(0.8f * g);
    speedStreak.Render(r);
    speedLines.Render(r);
    r.SetDepthTest(saved);
    return 1;
}
