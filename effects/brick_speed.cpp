/*
 * Keeps a small pool of streaks rising around a point set by SetPos and fades them as a group.
 * Initialize fills the pool and must come first; Start and Stop mainly switch the state, while
 * Simulate emits lines, ramps the opacity and moves the lines to the current position. Simulate
 * and Render do nothing while active is false, which is so until Start and again once the fade
 * after Stop reaches zero.
 */
#include "effects/brick_speed.h"

#include <cmath>

#include "effects/board_particles.h"
#include "foundation/rng.h"
#include "graphics/renderer.h"
#include "graphics/resource_lookup.h"
#include "shell/game_globals.h"

namespace {

// A line lives at most 0.8 s, so at 20 lines a second about 16 are in flight at once.
const int kLines = 16;
const float kStep = 0.0125f;
const float kLinesPerSecond = 20.0f;

}  // namespace

BrickSpeed::BrickSpeed() : state(EFFECT_NEW), timer(0.0f), emitAccum(0.0f), opacity(0.0f) {}

void BrickSpeed::Initialize(VertexBuffer* vb) {
    AnimationData line;
    GetAnimResource("speed_line", line);
    FillParticlePool(particles, kLines, vb, 5);  // five colour keys a line
    for (int i = 0; i < particles.Count(); ++i) {
        particles[i].SetAnimation(line);
        particles[i].SetShader(9);
    }
    state = EFFECT_READY;
    active = false;
    opacity = timer = emitAccum = 0.0f;
}

void BrickSpeed::Start() {
    active = true;
    if (state == EFFECT_RUNNING) return;
    const int previous = state;
    state = EFFECT_RUNNING;
    timer = 0.0f;
    if (previous == EFFECT_NEW || previous == EFFECT_READY) {
        // Lines already in flight when the brick shows, fading in from the
        // opacity it had.
        const float before = opacity;
        for (int i = 0; i < 64; ++i) Simulate(kStep);
        opacity = before;
    }
    // A step of zero length ages nothing but puts the restored opacity into the lines' fade before
    // the first draw.
    Simulate(0.0f);
}

void BrickSpeed::Stop() {
    if (state != EFFECT_RUNNING) return;
    state = EFFECT_STOPPING;
    timer = 0.0f;
}

void BrickSpeed::SetPos(const Vector3& p) { pos = Vector3(p.x, p.y + gBrickH * 0.5f, p.z); }

void BrickSpeed::Emit(int n, float dt) {
    for (int i = 0; i < n; ++i) {
        Particle* p = particles.FirstInactive();
        if (!p) return;
        const float a1 = g_rngFast.GenerateF32();
        const float d = g_rngFast.GenerateF32();
        const float f = g_rng.GenerateF32();
        const float h = g_rngFast.GenerateF32();
        const float k = g_rngFast.GenerateF32();
        const float m = g_rngFast.GenerateF32();
        const float q = g_rngFast.GenerateF32();

        const float life = 0.3f + 0.5f * a1;
        // The n lines of one step are spread over it.
        p->Start(life, float(i) * dt / float(n));
        p->GetSprite().SetOrigin(Vector2(0.0f, 0.5f));
        p->ClearControls();
        const float e = d + 0.8f * (1.0f - d);
        p->AddFade(0.0f, 0.0f);
        p->AddFade(0.2f, e);
        p->AddFade(0.7f, e);
        p->AddFade(1.0f, 0.0f);
        const float g = 0.7f + 0.3f * f;
        // The same d sets brightness and width: at 0 a line is wide (0.3) and peaks at 0.8, at 1
        // it is thin (0.06) and peaks at 1.
        const float w = 0.06f * d * d + 0.3f * (1.0f - d * d);
        p->AddScale(0.0f, Vector3(0.5f * g, 0.5f * w, 0.5f));
        p->AddScale(1.0f, Vector3(1.1f * g, 1.1f * w, 1.1f));
        p->AddAngle(0.0f, Vector3(0.0f, 0.0f, float(M_PI / 2)));
        p->AddColor(0.0f, 0xFFCC5D);
        p->AddColor(0.4f, 0xFFCC5D);
        p->AddColor(0.55f, 0xB955FF);
        p->AddColor(0.7f, 0x6A47FF);
        p->AddColor(1.0f, 0x6A47FF);
        // Lines that start higher sit nearer the middle and rise less: h = 0.5 puts x 0.47 brick
        // widths to one side, h = 1 gives x = 0 and no speed. Dividing the speed by life keeps the
        // distance covered independent of it.
        const float h2 = h * h;
        float x = (1.0f - h2 * h2) * gBrickW / 2.0f;
        if (2.0f * k - 1.0f < 0.0f) x = -x;
        p->pos = Vector3(x, 64.0f - 0.75f * gBrickH * h, (m - 1.5f) * gBrickW / 2.0f);
        p->vel = Vector3(0.0f, -(1.0f - h) * (0.75f + 0.25f * q) * gBrickH / life, 0.0f);
    }
}

void BrickSpeed::Simulate(float dt) {
    if (!active) return;
    timer += dt;
    emitAccum += dt;
    // Only whole lines are taken off: two steps of 0.03 s make 1.2 lines, so one is emitted and
    // 0.01 s stays.
    const int n = int(emitAccum * kLinesPerSecond);
    emitAccum -= float(n) / kLinesPerSecond;
    Emit(n, dt);

    if (state == EFFECT_STOPPING && timer > 0.0f) {
        opacity -= dt / 0.3f;
        if (opacity < 0.0f) {
            opacity = 0.0f;
            state = EFFECT_READY;
            active = false;
        }
    } else if (state == EFFECT_RUNNING && timer > 0.0f) {
        opacity += dt / 0.15f;
        if (opacity > 1.0f) opacity = 1.0f;
        if (opacity < 0.0f) opacity = 0.0f;
    }

    particles.Simulate(dt);
    // The position is applied on every step, so lines already in flight follow the brick.
    Nox::Transform at;
    at.SetPos(pos);
    for (int i = 0; i < particles.Count(); ++i) {
        Particle& p = particles[i];
        p.SetTransform(at);
        if (p.active) p.fade *= opacity;
    }
}

void BrickSpeed::Render(Renderer& r) {
    if (!active) return;
    r.SetDepthTest(DT_OFF);
    particles.Render(r);
}
