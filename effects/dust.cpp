/*
 * Places two particles to either side of a point and lets their key tracks do the rest. Initialize
 * fills the pool and sets the look once; Start takes only idle particles, so two starts can
 * overlap and further puffs are dropped. Simulate returns the effect to idle when the last puff
 * ends.
 */
#include "effects/dust.h"

#include "effects/smash_util.h"
#include "foundation/rng.h"
#include "graphics/renderer.h"
#include "graphics/resource_lookup.h"

Dust::Dust() : state(EFFECT_NEW), time(0.0f) {}

void Dust::Initialize(VertexBuffer* vb) {
    AnimationData picture;
    GetAnimResource("dust", picture);
    particles.RemoveAll();
    particles.Push(PUFF_COUNT);
    for (int i = 0; i < particles.Count(); ++i) {
        Particle& p = particles[i];
        p.Initialize(vb);
        p.SetAnimation(picture);
        p.SetShader(16);
    }
    state = EFFECT_READY;
    time = 0.0f;
}

void Dust::Start(const Vector3& pos, const Vector3& vel, const Vector2& size, unsigned int colour, float scale,
                 float delay) {
    if (state == EFFECT_NEW) return;
    for (int i = 0; i < 2; ++i) {
        Particle* p = particles.FirstInactive();
        if (!p) break;
        float r1 = g_rngFast.GenerateF32();
        float r2 = g_rngFast.GenerateF32();
        p->Reset();
        p->time = -delay;
        p->lifetime = 0.8f + 0.9f * r1;
        p->active = true;
        p->ClearControls();
        p->AddFade(0.0f, 0.5f);
        p->AddFade(0.4f, 0.5f);
        p->AddFade(1.0f, 0.0f);
        float l = 0.45f + 0.25f * r2;
        p->AddScale(0.0f, Vector3(0.25f * l * scale, 0.25f * l * scale, 0.25f * scale));
        // The puff opens up within 0.065 s whatever its life. As a fraction that is at most 0.065
        // / 0.8 = 0.08, so the keys stay in order.
        p->AddScale(0.065f / p->lifetime, Vector3(l * scale, l * scale, scale));
        p->AddScale(1.0f, Vector3(1.75f * l * scale, 1.75f * l * scale, 1.75f * scale));
        p->AddAngle(0.0f, Vector3(0.0f, 0.0f, 2.0f * Smash::kPi * g_rngFast.GenerateF32()));
        p->AddColor(0.0f, int(colour));
        // The puffs sit 0.2 of the width to the left and right, each moved by up to 24 units: a
        // width of 100 gives -20 and +20 before the jitter.
        float x = pos.x + 0.4f * size.x * (float(i) - 0.5f) + 48.0f * g_rngFast.GenerateF32() - 24.0f;
        float y = pos.y + 48.0f * g_rngFast.GenerateF32() - 24.0f;
        p->pos = Vector3(x, y, pos.z);
        p->vel = vel * (0.5f + 0.3f * g_rngFast.GenerateF32());
        p->drag = 1.0f + g_rngFast.GenerateF32();
    }
    state = EFFECT_RUNNING;
    time = 0.0f;
    active = true;
}

void Dust::Simulate(float dt) {
    time += dt;
    particles.Simulate(dt);
    if (particles.CountActive() == 0) {
        state = EFFECT_READY;
        time = 0.0f;
        active = false;
    }
}

void Dust::Render(Renderer& r) {
    if (state < EFFECT_RUNNING) return;
    r.SetDepthTest(DT_OFF);
    particles.Render(r);
}

int Dust::GetActiveCount() const { return particles.CountActive(); }
