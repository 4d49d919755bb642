/*
 * Throws a grid of chunks out of a brick and lets them fall, bounce and roll on a plane.
 * Initialize fills the pool and stores the floor and the ranges; Start gives idle chunks a place,
 * a velocity and scale keys; Simulate moves them and resolves floor contact; RenderPass draws the
 * solids, then the shadows. Overlapping starts share the pool, and the effect goes idle once no
 * chunk is active. The floor normal must have unit length, because the projections do not divide
 * by it.
 */
#include "effects/debris.h"

#include <cmath>
#include <cstdio>

#include "effects/force_field.h"
#include "effects/smash_util.h"
#include "foundation/rng.h"
#include "graphics/model_maker.h"
#include "graphics/renderer.h"
#include "graphics/resource_lookup.h"
#include "shell/shared_buffers.h"

namespace {

// x and y of v turned about the z axis by a.
Vector3 TurnXY(const Vector3& v, float a) {
    float c = std::cos(a), s = std::sin(a);
    return Vector3(v.x * c - v.y * s, v.x * s + v.y * c, v.z);
}

}  // namespace

// Drops p onto the plane along the normal: for a floor through the origin with normal (0, 0, 1), p
// = (10, 20, 50) gives the foot (10, 20, 0).
Nox::Transform MakeFloorFrame(const Vector3& p, const Vector3& floorPoint, const Vector3& floorNormal) {
    const Vector3& n = floorNormal;
    Nox::Transform t;
    // The up vector is the normal with its components cycled, so (0, 0, 1) gives (0, 1, 0). It is
    // parallel to the normal only if all three components are equal.
    t.LookAtRH(Vector3(), n, Vector3(n.y, n.z, n.x));
    t.Invert();
    t.SetPos(p - n * Dot(p - floorPoint, n));
    return t;
}

// ------------------------------------------------------------ BrickChunk

BrickChunk::BrickChunk() {}

void BrickChunk::Initialize(VertexBuffer* vb) {
    Particle::Initialize(vb);
    mesh.SetVertexBuffer(vb);
    spin = Vector3();
}

void BrickChunk::Draw(const Nox::Transform& world, const Vector3& s, float opacity, int f, unsigned int,
                      Renderer& r) {
    float sq = LengthSquared(tumble);
    float a = std::sqrt(sq);
    // Near zero the vector has no usable direction, so the division is skipped; the angle is then
    // about zero anyway.
    Vector3 axis = sq >= 2.220446049250313e-16f ? tumble / a : tumble;
    Nox::Transform t = world;
    t.Rotate(axis, a);
    const AnimationData& picture = sprite.GetAnimation();
    for (int i = 0; i < mesh.GetChildCount(); ++i) mesh.GetChild(i)->SetAnimation(picture);
    mesh.SetAnimation(picture);
    mesh.SetShader(sprite.GetShader());
    mesh.SetTransform(t);
    mesh.SetOpacity(opacity);
    mesh.SetScale(s);
    mesh.SetFrame(f);
    mesh.Render(r);
}

void BrickChunk::DrawShadow(Renderer& r) {
    if (time <= 0.0f) return;
    const Vector3 n = floor.GetRow(2);
    const Vector3 f = floor.GetPos();
    // Fades out over 128 units of height.
    float a = 1.0f - Dot(pos - f, n) / 128.0f;
    a = a < 0.0f ? 0.0f : (a > 1.0f ? 1.0f : a);
    // Cast from a point light 768 units above the floor.
    Vector3 light = f + n * 768.0f;
    Vector3 ray = pos - light;
    float along = Dot(ray, n);
    // Stretches the ray from the light until it meets the floor. For a chunk 64 units up, along is
    // -704 and the factor 768 / 704 = 1.09. A chunk level with the light has no such crossing and
    // uses its own position.
    Vector3 centre = along != 0.0f ? light + ray * (Dot(f - light, n) / along) : pos;
    Nox::Transform t;
    t.LookAtRH(Vector3(), -n, Vector3(n.y, n.z, n.x));
    t.Invert();
    t.SetPos(centre);
    float m = 0.0f;
    if (const Nox::MeshData* data = mesh.GetMeshData()) {
        const Vector3 lo = data->GetBoundsMin(), hi = data->GetBoundsMax();
        // The size grows from 0.55 of the mesh's mean extent at the floor to 0.9 of it at 128
        // units up. Without mesh data m stays 0.
        m = (std::fabs(hi.x - lo.x) + std::fabs(hi.y - lo.y)) * ((1.0f - a) * 0.35f + 0.55f) * 0.5f;
    }
    shadow.SetTransform(t);
    shadow.SetScale(Vector2(m * scale.x / 80.0f, m * scale.y / 80.0f));
    shadow.SetOpacity(a * 0.6f * (1.0f - param * param));
    shadow.Render(r);
}

// ------------------------------------------------------------ Debris

Debris::Debris()
    : bounce(0.3f), gravity(2000.0f), columns(3), rows(3), state(EFFECT_NEW), time(0.0f), shadows(true) {}

void Debris::Initialize(VertexBuffer* vb, const Vector3& point, const Vector3& normal, const Range<float>& speed,
                        const Range<float>& life) {
    AnimationData fuzz;
    GetAnimResource("fuzzball", fuzz);
    ModelResource* models[3];
    for (int i = 0; i < 3; ++i) {
        char name[16];
        std::snprintf(name, sizeof(name), "bit%d", i);
        models[i] = FindModel(name);
    }
    chunks.RemoveAll();
    chunks.Push(CHUNK_COUNT);
    for (int j = 0; j < chunks.Count(); ++j) {
        BrickChunk& c = chunks[j];
        // Chunks are meshes: they always write into the mesh buffer.
        c.Initialize(VB::pMeshVB);
        c.SetShader(6);
        ModelResource* m = models[j % 3];
        c.mesh.SetMeshData(m ? &m->model.GetMeshData() : nullptr);
        c.shadow.SetVertexBuffer(vb);
        c.shadow.SetAnimation(fuzz);
        c.shadow.SetShader(8);
        c.shadow.SetColor(0xFF000000u);
        c.shadow.SetOrigin(Vector2(0.5f, 0.5f));
    }
    floorPoint = point;
    floorNormal = normal;
    speedRange = speed;
    lifeRange = life;
    // Overwrites what the setters stored, so SetGravity, SetBounce, SetCounts and EnableShadows
    // must be called after Initialize to have an effect.
    gravity = 2000.0f;
    bounce = 0.3f;
    columns = rows = 3;
    shadows = true;
    state = EFFECT_READY;
    time = 0.0f;
}

void Debris::SetModels(const Nox::Array<ModelResource*>& models) {
    const int n = models.Count();
    for (int i = 0; i < chunks.Count(); ++i) {
        BrickChunk& c = chunks[i];
        c.mesh.RemoveChildren();
        // An empty list takes the mesh data away from the chunks, whereas SetMeshes leaves them as
        // they are.
        ModelResource* m = n > 0 ? models[i % n] : nullptr;
        c.mesh.SetMeshData(m ? &m->model.GetMeshData() : nullptr);
    }
}

void Debris::SetMeshes(Nox::Array<Nox::Mesh>& meshes) {
    const int n = meshes.Count();
    if (n == 0) return;
    for (int i = 0; i < chunks.Count(); ++i) chunks[i].mesh = meshes[i % n];
}

void Debris::Start(const Nox::Transform& brick, const Vector3& vel, const Vector2& size,
                   const AnimationData& picture, float sizeFactor, float delay) {
    Start(brick.GetPos(), brick, vel, size, picture, 1.0f, sizeFactor, delay);
}

void Debris::Start(const Vector3& pos, const Nox::Transform& brick, const Vector3& vel, const Vector2& size,
                   const AnimationData& picture, float speedFactor, float sizeFactor, float delay) {
    if (state == EFFECT_NEW) return;
    const Vector3 p = brick.GetPos();
    // Simulate uses this latest frame for older chunks too. That works because the plane and its
    // axes depend only on floorPoint and floorNormal, so the heights come out the same.
    floor = MakeFloorFrame(p, floorPoint, floorNormal);
    const float g = g_complexity;
    const int c = Smash::DetailCount(float(columns), g);
    const int r = Smash::DetailCount(float(rows), g);
    // The offset of the given centre, in the brick's own axes.
    Nox::Transform inverse = brick.GetInverse();
    // Zero when pos is the brick's centre. Otherwise adding it to local below measures the launch
    // angle from pos instead.
    Vector3 d = p - pos;
    inverse.TransformVec(d);
    for (int k = 0; k < c * r; ++k) {
        BrickChunk* chunk = chunks.FirstInactive();
        // A 3 by 3 grid takes 9 of the 20 chunks, so a third overlapping start gets only the 2
        // that are left.
        if (!chunk) break;
        float q[16];
        for (int i = 1; i <= 15; ++i) q[i] = g_rngFast.GenerateF32();
        float u = Smash::GridFraction(k % c, c), w = Smash::GridFraction(k / c, r);
        chunk->Reset();
        chunk->time = -delay;
        chunk->lifetime = lifeRange.Lerp(q[1]);
        chunk->active = true;
        chunk->SetAnimation(picture);
        chunk->ClearControls();
        chunk->AddFade(0.0f, 1.0f);
        // A pop to 1.4 that settles within 0.05 s and shrinks away after a
        // fifth of the life.
        float z = (0.9f + 0.2f * q[2]) * sizeFactor;
        chunk->AddScale(0.0f, Vector3(1.4f * z, 1.4f * z, 1.4f * z));
        // Key times are fractions of the life, hence the division: a life of 1 s puts this key at
        // 0.05. The life must be at least 0.25 s, or this key would pass the next one at 0.2.
        chunk->AddScale(0.05f / chunk->lifetime, Vector3(z, z, z));
        chunk->AddScale(0.2f, Vector3(z, z, z));
        chunk->AddScale(1.0f, Vector3());
        chunk->tumble = Vector3(q[3], q[4], q[5]) * (2.0f * Smash::kPi);
        chunk->spin = Vector3(2.0f * Smash::kPi * (2.0f * q[6] - 1.0f), -2.0f * Smash::kPi,
                              2.0f * Smash::kPi * (2.0f * q[8] - 1.0f));
        Vector3 local(0.4f * size.x * (u - 0.5f) + 64.0f * q[9] - 32.0f,
                      0.5f * size.y * (w - 0.5f) + 64.0f * q[10] - 32.0f, -(24.0f * q[11] + 8.0f));
        chunk->floor = floor;
        float theta = Smash::OutwardAngle(local.x + d.x, local.y + d.y);
        Vector3 placed = local;
        brick.TransformPos(placed);
        chunk->pos = placed;
        theta += (2.0f * q[13] - 1.0f) * 0.2f * Smash::kPi;
        // e lies between 0.59 and 1, so the speed along the brick's -z is about 1.2 to 2 times the
        // speed in its plane.
        float e = std::sin((0.3f * q[14] + 0.2f) * Smash::kPi);
        float share = 0.25f + 0.5f * q[15];
        float s = speedRange.Lerp(q[12]) * speedFactor;
        Vector3 launch(s * std::cos(theta), -s * std::sin(theta), -2.0f * s * e);
        brick.TransformVec(launch);
        chunk->vel = launch + vel * share;
        chunk->acc = floorNormal * -gravity;
        chunk->drag = 0.0f;
    }
    state = EFFECT_RUNNING;
    time = 0.0f;
    active = true;
}

void Debris::Simulate(float dt) {
    time += dt;
    chunks.Simulate(dt);
    const Vector3 f = floor.GetPos();
    const Vector3 t1 = floor.GetRow(0), t2 = floor.GetRow(1), n = floor.GetRow(2);
    for (int i = 0; i < chunks.Count(); ++i) {
        BrickChunk& c = chunks[i];
        // A chunk whose start delay is still running must be neither pushed nor bounced.
        if (!c.active || c.time < 0.0f) continue;
        for (int k = 0; k < FORCE_FIELD_COUNT; ++k) c.vel += GetForceAccel(k, c.pos) * dt;
        c.tumble += c.spin * dt;
        float h = Dot(c.pos - f, floorNormal);
        if (h >= 0.0f) continue;
        c.pos -= floorNormal * h;
        float q1 = g_rngFast.GenerateF32(), q2 = g_rngFast.GenerateF32();
        // The sixth power makes strong scatter rare: q2 = 0.5 gives e = 0.004, while q2 near 1
        // gives 0.25, which is a turn of 45 degrees and a friction of 0.6.
        float e = 0.25f * q2 * q2 * q2 * q2 * q2 * q2;
        Vector3 v = c.vel;
        Vector3 turned = TurnXY(v, 2.0f * q1 - 1.0f < 0.0f ? -e * Smash::kPi : e * Smash::kPi);
        // Too slow a rebound stops the bounce; the chunk keeps sliding.
        float b = bounce * Dot(n, v);
        // With bounce 0.3 an impact at 100 units/s leaves at 30, and one slower than about 3.3 is
        // cut to 0.
        b = b > -1.0f ? 0.0f : -b;
        float friction = 0.85f - e;
        c.vel = n * b + t1 * (friction * Dot(t1, turned)) + t2 * (friction * Dot(t2, turned));
        // Rolling: the spin stands across the velocity and the normal.
        float k = 16.0f * c.scale.x;
        c.spin = Cross(c.vel, floorNormal) * k;
        // Smaller chunks roll faster: scale 1 gives k = 16 and a spin of 1/32 of the speed, scale
        // 0.5 twice that. At scale 0 the spin stays zero and the division is skipped.
        if (k > 0.0f) c.spin = Cross(c.vel, floorNormal) * (0.5f / k);
    }
    if (chunks.CountActive() == 0) {
        state = EFFECT_READY;
        time = 0.0f;
        active = false;
    }
}

void Debris::Frame() { chunks.Frame(); }

// Returning 0 keeps the effect in an EffectList's draw list for the next pass, and 1 removes it.
// The solids write depth first, so they can hide shadows, while shadows leave the depth untouched.
int Debris::RenderPass(int pass, Renderer& r) {
    if (state < EFFECT_RUNNING) return 1;
    if (pass == 0) {
        r.SetDepthTest(DT_READWRITE);
        chunks.Render(r);
        return 0;
    }
    if (shadows) {
        r.SetDepthTest(DT_READONLY);
        for (int i = 0; i < chunks.Count(); ++i)
            if (chunks[i].active) chunks[i].DrawShadow(r);
    }
    return 1;
}

int Debris::GetActiveCount() const { return chunks.CountActive(); }
