/*
 * Drives four menu decorations that share one pattern: Initialize prepares the sprites or
 * particles, a start call raises active, Simulate moves the clocks and Render draws while active
 * holds. LoadingIcon and SpritePulse turn their clocks into sprite scale and opacity in Frame.
 * LogoRays and Snow rely on Particle::Simulate to sample the key tracks, the first adjusting the
 * result, the second restarting spent particles. LogoRays fills its pool in Initialize and waits
 * for SetPos to switch it on.
 */
#include "effects/menu_effects.h"

#include <cmath>

#include "foundation/color.h"
#include "foundation/rng.h"
#include "graphics/camera.h"
#include "graphics/renderer.h"
#include "graphics/resource_lookup.h"
#include "shell/game_globals.h"
#include "shell/shared_buffers.h"
#include "shell/view_state.h"

namespace {

const float kPi = 3.14159265358979323846f;
const float kTwoPi = 2.0f * kPi;

const unsigned kGameCenterColors[4] = {0xFFFF3CA2u, 0xFFFCDF0Du, 0xFF43A0FFu, 0xFFBD2FF3u};

float Rand() { return g_rngFast.GenerateF32(); }

}  // namespace

// ---------------------------------------------------------------- LoadingIcon

LoadingIcon::LoadingIcon() : vertexBuffer(nullptr), time(0.0f), radius(0.0f), pos(0.0f, 0.0f, 0.0f) {}

void LoadingIcon::Initialize(VertexBuffer* vb) {
    vertexBuffer = vb;
    time = 0.0f;
    GetAnimResource("loading_pip", pipAnim);
    pips.EnsureCapacity(kMaxPips);
}

void LoadingIcon::BuildPips(int count, float size) {
    if (count > kMaxPips) count = kMaxPips;
    pips.RemoveAll();
    for (int i = 0; i < count; ++i) {
        pips.Push();
        Sprite& s = pips.Last();
        s.SetVertexBuffer(vertexBuffer);
        s.SetAnimation(pipAnim);
        s.SetShader(8);
        s.SetColor(0xFFFFFFFFu);
        s.SetOrigin(Vector2(0.5f, 0.5f));
        s.SetSize(Vector2(size, size));
    }
    time = 0.0f;
    active = true;
}

void LoadingIcon::Start(float r) {
    radius = r;
    // a is a pip's radius, and 3a the arc each pip gets. For r = 100, a = 22 and 628.3 / 66 = 9.5,
    // cut to 9 pips 44 wide. A radius of 0 takes the fixed 9 and avoids dividing by zero.
    float a = 0.22f * r;
    // The pip count depends on the ratio only: always nine.
    int n = a > 0.0f ? static_cast<int>(kTwoPi * r / (3.0f * a)) : 9;
    BuildPips(n, 2.0f * a);
}

void LoadingIcon::StartGameCenter(float r) {
    radius = r;
    BuildPips(4, 2.0f * r);
    // Has to follow BuildPips, which paints every pip white.
    for (int i = 0; i < pips.Count(); ++i) pips[i].SetColor(kGameCenterColors[i]);
}

void LoadingIcon::Simulate(float dt) {
    if (active) time += dt;
}

void LoadingIcon::Frame() {
    if (!active) return;
    const int n = pips.Count();
    for (int i = 0; i < n; ++i) {
        Sprite& s = pips[i];
        // The phase spreads over half a cycle round the ring. With nine pips at time 0, pip 0 has
        // wave 0 and full size, while pip 8, at 160 degrees, has wave 0.97 and scale 0.515.
        float wave = 0.5f - 0.5f * std::cos(static_cast<float>(i) * kPi / n + 0.5f * kPi * time);
        float scale = 1.0f - wave * 0.5f;
        float theta = static_cast<float>(i) * kTwoPi / n - kPi / 8.0f;
        s.SetOpacity(0.85f);
        s.SetScale(Vector2(scale, scale));
        s.SetPos(pos + Vector3(std::cos(theta), -std::sin(theta), 0.0f) * radius);
    }
}

void LoadingIcon::Render(Renderer& r) {
    if (!active) return;
    for (int i = 0; i < pips.Count(); ++i) pips[i].Render(r);
}

// ---------------------------------------------------------------- LogoRays

LogoRays::LogoRays()
    : pos(0.0f, 0.0f, 0.0f), state(0), clock(0.0f), clock2(0.0f), scale(1.0f), opacity(1.0f) {}

void LogoRays::Initialize(VertexBuffer* vb) {
    rays.RemoveAll();
    rays.Push(kPool);
    for (int i = 0; i < kPool; ++i) {
        Ray& ray = rays[i];
        ray.Initialize(vb);
        ray.SetShader(2);
    }
    AnimationData anim;
    GetAnimResource("logo_ray2", anim);
    for (int j = 0; j < kRays; ++j) {
        Ray* ray = nullptr;
        for (int i = 0; i < kPool && !ray; ++i)
            if (!rays[i].active) ray = &rays[i];
        if (!ray) break;
        float r1 = Rand();
        float r2 = Rand();
        ray->Reset();
        // The ray is immortal, so lifetime is just the length of its fade-in: 0.5 s for r2 = 0,
        // 0.75 s for r2 = 1. Afterwards the last fade key holds.
        ray->lifetime = 0.5f + 0.25f * r2;
        ray->time = 0.0f;
        ray->active = true;
        ray->id = 1;
        ray->immortal = true;
        ray->SetAnimation(anim);
        // The ray grows out of a point near its left end.
        ray->GetSprite().SetOrigin(Vector2(0.1015625f, 0.5f));
        ray->ClearControls();
        ray->AddFade(0.0f, 0.0f);
        ray->AddFade(1.0f, 1.0f);
        if (j % 2 == 0) ray->AddScale(0.0f, Vector3(4.75f, 3.0f, 1.0f));
        else ray->AddScale(0.0f, Vector3(3.5f, 2.0f, 1.0f));
        ray->AddColor(0.0f, 0xFFFFDC61);  // (255, 220, 97)
        ray->angle = Vector3(0.0f, 0.0f, (static_cast<float>(j) + 0.4f * r1 - 0.2f) / kRays * kTwoPi);
        ray->angVel = Vector3(0.0f, 0.0f, 0.03f * kPi);
        ray->phase = kTwoPi * Rand();
        ray->rate = 0.5f * kPi * Rand() + 0.1f * kPi;
        ray->targetRate = 0.5f * kPi * Rand() + 0.1f * kPi;
    }
    state = 1;
    clock = clock2 = 0.0f;
    scale = 1.0f;
    opacity = 1.0f;
}

void LogoRays::SetPos(const Vector3& p) {
    pos = p;
    active = true;
}

void LogoRays::Simulate(float dt) {
    if (!active) return;
    clock += dt;
    clock2 += dt;
    for (int i = 0; i < rays.Count(); ++i) {
        Ray& ray = rays[i];
        if (!ray.active) continue;
        ray.Simulate(dt);
        ray.pos = pos;
        // Particle::Simulate samples scale and fade afresh from their keys in each step, so these
        // factors don't pile up. Without those keys they would compound.
        ray.scale *= scale;
        ray.fade *= opacity;
        if (ray.id != 1) continue;
        float diff = ray.targetRate - ray.rate;
        // Constant acceleration of 2 * diff, of which the dt * dt term is half. The phase moves
        // first because it needs the rate from before the step.
        ray.phase += ray.rate * dt + diff * dt * dt;
        ray.rate += 2.0f * diff * dt;
        if (std::fabs(ray.targetRate - ray.rate) < 0.01f) {
            float r = Rand();
            // Squaring r favours slow targets: r = 0.5 gives 0.275 pi, where a plain r would give
            // 0.4 pi.
            ray.targetRate = 0.5f * kPi * r * r + 0.15f * kPi;
        }
        // Each ray breathes in length and width at its own pace.
        float e = 0.5f * std::cos(ray.phase);
        // The two factors run against each other: at phase 0 length is 0.6 and width 1, at phase
        // pi length is 1 and width 0.5.
        ray.scale.x *= 0.6f + 0.4f * (0.5f - e);
        ray.scale.y *= 0.5f + 0.5f * (0.5f + e);
    }
}

void LogoRays::Frame() { rays.Frame(); }

void LogoRays::Render(Renderer& r) {
    if (active) rays.Render(r);
}

// ---------------------------------------------------------------- Snow

Snow::Snow() : state(0), time(0.0f), zNear(0.0f), zFar(0.0f) {}

void Snow::Initialize() {
    GetAnimResource("snow", anim);
    particles.RemoveAll();
    particles.Push(kFlakes);
    for (int i = 0; i < kFlakes; ++i) {
        Particle& p = particles[i];
        p.Initialize(VB::pMenuVB);
        p.SetAnimation(anim);
        p.SetShader(8);
    }
    state = 0;
    time = 0.0f;
    active = false;
}

void Snow::Start(float far) {
    state = 1;
    time = 0.0f;
    zNear = -0.25f * gViewDepth;
    zFar = far;
    active = true;
    // active, zNear and zFar have to be set by now, as Simulate and StartFlake read them. Flakes
    // live 5 s at most, so this run also replaces those left from an earlier Start.
    for (int i = 0; i < 100; ++i) Simulate(0.075f);
}

void Snow::StartFlake(Particle& p) {
    float r1 = Rand();
    float r2 = Rand();
    float r3 = Rand();
    p.Reset();
    p.lifetime = 1.0f + 4.0f * r3;
    p.time = 0.0f;
    p.active = true;
    p.ClearControls();
    p.AddFade(0.0f, 0.0f);
    p.AddFade(0.2f, 1.0f);
    p.AddFade(0.8f, 1.0f);
    p.AddFade(1.0f, 0.0f);
    p.AddColor(0.0f, static_cast<int>(ModulateColor(0xFFDFF7FFu, 0xFFFFFFFFu, Rand())));
    p.AddScale(0.0f, Vector3(0.1875f, 0.1875f, 0.1875f));
    float g = kPi * r1 - 0.5f * kPi;
    float h = kTwoPi * r2;
    p.AddAngle(0.0f, Vector3(0.0f, g, h));
    p.AddAngle(1.0f, Vector3(0.0f, -g, h + kTwoPi * Rand() - kPi));
    int frames = anim.frames;
    float frame = frames > 1 ? static_cast<float>(g_rngFast.GenerateU32() % static_cast<unsigned>(frames)) : 0.0f;
    p.AddFrame(0.0f, frame);

    Vector3 cam = g_menuCam.GetPos();
    float z = zNear + (zFar - zNear) * Rand();
    // k scales the spawn box with depth to match the perspective: 1 at z = 0 and 0.75 at zNear,
    // where the -328 end of the y range becomes -246.
    float k = (z + gViewDepth) / gViewDepth;
    float x = (gMinPos.x + cam.x + (gMaxPos.x - gMinPos.x) * Rand()) * k;
    float top = gMinPos.y + cam.y - 128.0f;
    float y = (top + (-328.0f - top) * Rand()) * k;
    p.pos = Vector3(x, y, z);
    // Drawn one by one: the order of a call's arguments is not fixed.
    float vx = 96.0f * Rand() - 48.0f;
    float vy = 96.0f + 44.0f * Rand();
    float vz = 128.0f * Rand() - 64.0f;
    p.vel = Vector3(vx, vy, vz);
    float side = 16.0f + 48.0f * Rand();
    // With a drag of 1 the velocity heads for acc itself: the fall slows from 96 or more towards
    // 32, and the side push opposes vx, bending the drift back. The sign test needs vel set first.
    p.acc = Vector3(p.vel.x > 0.0f ? -side : side, 32.0f, -(64.0f + 64.0f * Rand()));
    p.drag = 1.0f;
}

void Snow::Simulate(float dt) {
    if (!active) return;
    time += dt;
    for (int i = 0; i < particles.Count(); ++i) {
        Particle& p = particles[i];
        if (p.pos.y > kFloorY) p.active = false;
        if (!p.active) StartFlake(p);
    }
    particles.Simulate(dt);
}

void Snow::Render(Renderer& r) {
    if (!active) return;
    // View and depth test are put back at the end, so later drawing finds them unchanged. Flakes
    // are placed around g_menuCam, hence its view.
    Nox::Transform saved = r.GetTransform(TT_VIEW);
    DEPTHTEST depth = r.GetDepthTest();
    r.SetTransform(TT_VIEW, g_menuCam.GetTransform().GetInverse());
    r.SetDepthTest(DT_READONLY);
    particles.Render(r);
    r.SetTransform(TT_VIEW, saved);
    r.SetDepthTest(depth);
}

// ---------------------------------------------------------------- SpritePulse

SpritePulse::SpritePulse() : baseScale(1.0f, 1.0f), state(PULSE_IDLE), time(0.0f), value(0.0f), rate(1.0f) {}

void SpritePulse::Initialize(const Sprite& s, int shader) {
    sprite = s;
    sprite.SetShader(shader);
    sprite.SetOpacity(0.0f);
    // Kept apart because Frame overwrites the sprite's own scale.
    baseScale = sprite.GetScale();
    value = 0.0f;
    rate = 1.0f;
    active = false;
}

void SpritePulse::Start(float r, float delay) {
    state = PULSE_WAITING;
    time = -delay;
    value = 0.0f;
    rate = r;
    sprite.SetOpacity(0.0f);
    active = true;
}

void SpritePulse::Simulate(float dt) {
    time += dt;
    if (state == PULSE_WAITING && time > 0.0f) {
        state = PULSE_RUNNING;
        time = 0.0f;
    }
    if (state != PULSE_RUNNING) return;
    // Eases towards 1.05 so that value really crosses 1 and the pulse ends, after about 3 / rate
    // seconds: 1.5 s at rate 2. The rate has to be positive, or the end is never reached.
    value += (1.05f - value) * rate * dt;
    if (value > 1.0f) {
        state = PULSE_IDLE;
        time = 0.0f;
        value = 1.0f;
        active = false;
    }
}

void SpritePulse::Frame() {
    sprite.SetScale(baseScale * (1.0f + value));
    sprite.SetOpacity(1.0f - value);
}

void SpritePulse::Render(Renderer& r) {
    if (active) sprite.Render(r);
}
