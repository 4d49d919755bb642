/*
 * Throws a burst of small meshes from a fixed pool, with the push and size set by an energy value.
 * Initialize ties the pieces to three models, Start launches free ones, and Simulate adds the
 * force fields until none is active. The meshes draw the models' own data without a copy, so those
 * models must outlive the effect. Start does nothing before Initialize.
 */
#include "effects/slivers.h"

#include <cstdio>

#include "effects/force_field.h"
#include "effects/smash_util.h"
#include "foundation/rng.h"
#include "graphics/camera.h"
#include "graphics/model_maker.h"
#include "graphics/renderer.h"
#include "graphics/resource_lookup.h"
#include "shell/shared_buffers.h"

void Slivers::Bit::Initialize(VertexBuffer* vb) {
    Particle::Initialize(vb);
    mesh.SetVertexBuffer(vb);
}

void Slivers::Bit::Draw(const Nox::Transform& world, const Vector3& s, float opacity, int f, unsigned int,
                        Renderer& r) {
    mesh.SetAnimation(sprite.GetAnimation());
    mesh.SetShader(sprite.GetShader());
    mesh.SetTransform(world);
    mesh.SetOpacity(opacity);
    mesh.SetScale(s);
    mesh.SetFrame(f);
    mesh.Render(r);
}

Slivers::Slivers() : state(EFFECT_NEW), time(0.0f) {}

void Slivers::Initialize(VertexBuffer*) {
    ModelResource* models[3];
    for (int i = 0; i < 3; ++i) {
        char name[16];
        std::snprintf(name, sizeof(name), "sliver%d", i);
        models[i] = FindModel(name);
    }
    bits.RemoveAll();
    bits.Push(BIT_COUNT);
    for (int j = 0; j < bits.Count(); ++j) {
        Bit& b = bits[j];
        // Slivers are meshes: they always write into the mesh buffer.
        b.Initialize(VB::pMeshVB);
        b.SetShader(6);
        ModelResource* m = models[j % 3];
        if (m) {
            b.SetAnimation(m->anim);
            b.mesh.SetMeshData(&m->model.GetMeshData());
        }
    }
    state = EFFECT_READY;
    time = 0.0f;
}

void Slivers::SetAnimation(const AnimationData& picture) {
    // Changes the whole pool, pieces in flight included. Initialize sets the models' own pictures,
    // so this has to come after it.
    for (int j = 0; j < bits.Count(); ++j) bits[j].SetAnimation(picture);
}

void Slivers::Start(const Vector3& pos, const Vector3& acc, float speedFactor, float energy, float delay) {
    if (state == EFFECT_NEW) return;
    const float g = g_complexity;
    // Energy above 1 blows the slivers away from the camera's axis.
    Vector3 to = Vector3(0.0f, 0.0f, -gViewDepth) - pos;
    // A burst exactly at the camera point has no direction, so it gets no push.
    to = LengthSquared(to) > 0.0f ? Normalized(to) : Vector3();
    // Energy 1.5 gives k = 0.5 and a push of 225 away from that point; energy of 1 or less gives
    // none.
    float k = energy - 1.0f > 0.0f ? energy - 1.0f : 0.0f;
    Vector3 base = to * (-450.0f * k);
    // q scales size and lifetime: energy 2 gives 1.5, and energy 0.5 gives 0.75.
    float q = 1.0f + 0.5f * (energy - 1.0f);

    // Complexity 1 gives a 3 by 3 grid, 0.5 gives 2 by 2, and 0 gives one sliver.
    const int m = int(2.0f * g + 1.5f);
    for (int i = 0; i < m * m; ++i) {
        Bit* b = bits.FirstInactive();
        if (!b) break;
        float u = Smash::GridFraction(i % m, m), w = Smash::GridFraction(i / m, m);
        float r1 = g_rngFast.GenerateF32();
        float r2 = g_rngFast.GenerateF32();
        float r3 = g_rngFast.GenerateF32();
        b->Reset();
        b->time = -(r3 * r3 * 0.05f + delay);
        b->lifetime = q * (0.8f + 0.5f * r1);
        b->active = true;
        b->ClearControls();
        b->AddFade(0.0f, 1.0f);
        float s = q * (0.9f + 0.2f * r2);
        b->AddScale(0.0f, Vector3(s * 0.25f, s * 0.25f, s * 0.25f));
        b->AddScale(0.05f / b->lifetime, Vector3(s, s, s));
        // Shrinks to nothing on all three axes by the end of its life.
        b->AddScale(1.0f, Vector3());
        float ax = g_rngFast.GenerateF32(), ay = g_rngFast.GenerateF32(), az = g_rngFast.GenerateF32();
        b->angle = Vector3(ax, ay, az) * (2.0f * Smash::kPi);
        float vx = g_rngFast.GenerateF32();
        // Removing this draw would shift the later values taken from the shared generator.
        g_rngFast.GenerateF32();  // drawn and not used
        float vz = g_rngFast.GenerateF32();
        b->angVel = Vector3(2.0f * Smash::kPi * (2.0f * vx - 1.0f), -2.0f * Smash::kPi,
                            2.0f * Smash::kPi * (2.0f * vz - 1.0f));
        float x = pos.x + 64.0f * u - 32.0f + 48.0f * g_rngFast.GenerateF32() - 24.0f;
        float y = pos.y + 64.0f * w - 32.0f + 48.0f * g_rngFast.GenerateF32() - 24.0f;
        b->pos = Vector3(x, y, pos.z - 64.0f);
        float speedDraw = g_rngFast.GenerateF32();
        float theta = Smash::OutwardAngle(x - pos.x, y - pos.y);
        theta += (2.0f * g_rngFast.GenerateF32() - 1.0f) * 0.2f * Smash::kPi;
        float e = std::sin(Smash::kPi * 0.5f * g_rngFast.GenerateF32());
        // Energy acts here as well as in base: a draw of 0.5 at energy 2 and factor 1 gives (125 +
        // 75) * 2 = 400.
        float speed = (125.0f + 150.0f * speedDraw) * energy * speedFactor;
        b->vel = base + Vector3(speed * std::cos(theta), -speed * std::sin(theta), -speed * e);
        b->acc = acc;
        b->drag = 0.0f;
    }
    state = EFFECT_RUNNING;
    time = 0.0f;
    active = true;
}

void Slivers::Simulate(float dt) {
    time += dt;
    bits.Simulate(dt);
    for (int j = 0; j < bits.Count(); ++j) {
        Bit& b = bits[j];
        if (!b.active || b.time < 0.0f) continue;
        // Added after bits.Simulate, so this push moves a piece from the next step on.
        for (int k = 0; k < FORCE_FIELD_COUNT; ++k) b.vel += GetForceAccel(k, b.pos) * dt;
    }
    // Start marks waiting slivers active too, so a delay does not end the effect early.
    if (bits.CountActive() == 0) {
        state = EFFECT_READY;
        time = 0.0f;
        active = false;
    }
}

void Slivers::Frame() { bits.Frame(); }

void Slivers::Render(Renderer& r) {
    // Nothing is drawn before Start or after the last sliver ends.
    if (state < EFFECT_RUNNING) return;
    r.SetDepthTest(DT_READWRITE);
    bits.Render(r);
}

int Slivers::GetActiveCount() const { return bits.CountActive(); }
