/*
 * Throws a burst of flat mesh pieces from a fixed pool. Initialize fills the pool and its mesh
 * data, SetModels or SetMeshes swap the shapes, Start launches free pieces on a jittered grid, and
 * Simulate moves them until none is active. Start does nothing before Initialize. Pieces hold raw
 * pointers into workData, so each change to that array has to be followed by pointing them again,
 * and the source meshes, which are not owned, must outlive the effect.
 */
#include "effects/shred.h"

#include <cmath>
#include <cstdio>

#include "effects/force_field.h"
#include "effects/smash_util.h"
#include "foundation/rng.h"
#include "graphics/model_maker.h"
#include "graphics/renderer.h"
#include "graphics/resource_lookup.h"
#include "shell/game_globals.h"

Shred::Bit::Bit() : source(nullptr), work(nullptr), curl(false) {}

void Shred::Bit::Initialize(VertexBuffer* vb) {
    Particle::Initialize(vb);
    mesh.SetVertexBuffer(vb);
    curl = false;
    spin = Vector3();
}

void Shred::Bit::Draw(const Nox::Transform& world, const Vector3& s, float opacity, int f, unsigned int,
                      Renderer& r) {
    if (source && work) {
        const Nox::MeshVertex* from = source->GetVertices().data;
        Nox::MeshVertex* to = work->vertices.data;
        const int n = source->GetVertexCount() < work->GetVertexCount() ? source->GetVertexCount()
                                                                         : work->GetVertexCount();
        // The piece bends with its tilt: vertices lift by their distance
        // from the centre times how far they point along the world's y.
        const Vector3 y = world.GetRow(1);
        // Positions are read from the source, so bends do not add up from draw to draw. Flat
        // pieces are copied too, because another piece may have bent the shared copy.
        for (int i = 0; i < n; ++i) {
            Vector3 p = from[i].pos;
            if (curl) {
                float len = Length(p);
                // The product equals |dot(p, y)|: (3, 4, 0) against (0, 1, 0) gives 5 * 0.8 = 4.
                // The s.x factor flattens the bend as the piece narrows.
                if (len > 0.0f) p.z += len * std::fabs(Dot(p / len, y)) * s.x;
            }
            to[i].pos = p;
        }
    }
    mesh.SetAnimation(sprite.GetAnimation());
    mesh.SetShader(sprite.GetShader());
    mesh.SetTransform(world);
    mesh.SetOpacity(opacity);
    mesh.SetScale(s);
    mesh.SetFrame(f);
    mesh.Render(r);
}

Shred::Shred() : lifeRange(0.85f, 1.3f), state(EFFECT_NEW), time(0.0f), columns(3), rows(4) {}

Shred::Shred(const Shred& other) : Effect(other) { CopyFrom(other); }

Shred& Shred::operator=(const Shred& other) {
    if (this == &other) return *this;
    Effect::operator=(other);
    CopyFrom(other);
    return *this;
}

void Shred::CopyFrom(const Shred& other) {
    sourceData = other.sourceData;
    workData = other.workData;
    bits = other.bits;
    speedRange = other.speedRange;
    lifeRange = other.lifeRange;
    state = other.state;
    time = other.time;
    columns = other.columns;
    rows = other.rows;
    // Comes last: the copied bits still point into the other shred's workData, and finding their
    // entries needs this array filled.
    PointBits(&other);
}

// Bits of `from` pointed into its working copies; these bits take the same
// entries of this shred's arrays.
void Shred::PointBits(const Shred* from) {
    for (int i = 0; i < bits.Count(); ++i) {
        Bit& b = bits[i];
        int k = -1;
        if (b.work && from && from->workData.Count() > 0) {
            // The offset into the other array is the entry number: a pointer to its third entry
            // gives k = 2 and so &workData[2]. An offset out of range ends as null.
            k = int(b.work - from->workData.data);
            if (k < 0 || k >= workData.Count()) k = -1;
        }
        b.work = k >= 0 ? &workData[k] : nullptr;
        b.mesh.SetMeshData(b.work);
    }
}

// Both data arrays from the models' (or meshes') data; missing ones are
// dropped, so the pieces share whatever is left.
void Shred::Initialize(VertexBuffer* vb, const Range<float>& speed) {
    bits.RemoveAll();
    bits.Push(BIT_COUNT);
    sourceData.RemoveAll();
    workData.RemoveAll();
    ModelResource* models[3];
    // A missing model keeps its slot with a null source, so the pieces that fall on it get no mesh
    // data.
    for (int i = 0; i < 3; ++i) {
        char name[16];
        std::snprintf(name, sizeof(name), "paper%d", i);
        models[i] = FindModel(name);
        sourceData.Push(models[i] ? &models[i]->model.GetMeshData() : nullptr);
        workData.Push();
        if (models[i]) workData.Last() = models[i]->model.GetMeshData();
    }
    // Pointers into workData are taken only once all three entries exist, since pushing can move
    // the array.
    for (int j = 0; j < bits.Count(); ++j) {
        Bit& b = bits[j];
        b.Initialize(vb);
        b.SetShader(6);
        int k = j % 3;
        if (models[k]) b.SetAnimation(models[k]->anim);
        b.source = sourceData[k];
        b.work = models[k] ? &workData[k] : nullptr;
        b.mesh.SetMeshData(b.work);
    }
    speedRange = speed;
    lifeRange = Range<float>(0.85f, 1.3f);
    columns = 3;
    rows = 4;
    state = EFFECT_READY;
    time = 0.0f;
}

// Keeps the working copies that exist, so that a new set of models of the
// same size reuses their storage: a smash then allocates nothing.
void Shred::ResizeData(int n) {
    while (workData.Count() > n) workData.Pop();
    while (workData.Count() < n) workData.Push();
    while (sourceData.Count() > n) sourceData.Pop();
    while (sourceData.Count() < n) sourceData.Push(nullptr);
}

// Compares addresses, not contents: a mesh changed in place is not copied again, and Draw
// refreshes only the positions.
void Shred::TakeData(int i, const Nox::MeshData* data) {
    if (sourceData[i] == data) return;  // the copy already matches
    sourceData[i] = data;
    if (data) workData[i] = *data;
    else workData[i].Clear();
}

// Must follow ResizeData, which may move or shrink the arrays. Pieces take entries in turn: with 3
// entries, piece 4 uses entry 1. The n > 0 test also keeps the modulo from dividing by zero.
void Shred::PointBitsAt(int n) {
    for (int i = 0; i < bits.Count(); ++i) {
        Bit& b = bits[i];
        b.mesh.RemoveChildren();
        b.source = n > 0 ? sourceData[i % n] : nullptr;
        b.work = b.source ? &workData[i % n] : nullptr;
        b.mesh.SetMeshData(b.work);
    }
}

void Shred::SetModels(const Nox::Array<ModelResource*>& models) {
    int n = 0;
    for (int i = 0; i < models.Count(); ++i)
        if (models[i]) ++n;
    // Null models are left out, so A, null, B fills entries 0 and 1.
    ResizeData(n);
    for (int i = 0, k = 0; i < models.Count(); ++i)
        if (models[i]) TakeData(k++, &models[i]->model.GetMeshData());
    PointBitsAt(n);
}

void Shred::SetMeshes(Nox::Array<Nox::Mesh>& meshes) {
    const int n = meshes.Count();
    ResizeData(n);
    for (int i = 0; i < n; ++i) TakeData(i, meshes[i].GetMeshData());
    // The assignment replaces the whole mesh, so PointBitsAt has to come after it to put the
    // working copy back and remove any children.
    for (int i = 0; i < bits.Count() && n > 0; ++i) bits[i].mesh = meshes[i % n];
    PointBitsAt(n);
}

void Shred::Start(const Vector3& pos, const Vector3& vel, const Vector2& size, const AnimationData& picture,
                  bool curl, float speedFactor, float delay) {
    if (state == EFFECT_NEW) return;
    const float g = g_complexity;
    // Complexity scales the grid; 1.5 is one piece plus a half for rounding. With 3 by 4,
    // complexity 1 gives 12 pieces, 0.5 gives 2 * 3 = 6, and 0 still gives one.
    const int c = int(g * float(columns - 1) + 1.5f);
    const int n = int(g * float(rows - 1) + 1.5f);
    for (int i = 0; i < c * n; ++i) {
        // Pieces still flying are not taken; when the pool runs out, the burst is cut short.
        Bit* b = bits.FirstInactive();
        if (!b) break;
        float u = Smash::GridFraction(i % c, c), w = Smash::GridFraction(i / c, n);
        float r1 = g_rngFast.GenerateF32();
        float r2 = g_rngFast.GenerateF32();
        float r3 = g_rngFast.GenerateF32();
        b->Reset();
        // Negative time is a wait before the piece starts. Squaring r3 favours short waits: r3 =
        // 0.5 and delay 0.2 give -0.2125.
        b->time = -(r3 * r3 * 0.05f + delay);
        b->lifetime = 0.8f + 0.6f * r1;
        b->active = true;
        b->SetAnimation(picture);
        b->ClearControls();
        b->AddFade(0.0f, 1.0f);
        // The piece pops in, then narrows to a line.
        float s = 0.9f + 0.2f * r2;
        b->AddScale(0.0f, Vector3(s * 0.5f, s * 0.5f, s * 0.5f));
        // Keys are fractions of the lifetime, so the division makes the pop last 0.05 seconds
        // whatever the lifetime, which must be set first.
        b->AddScale(0.05f / b->lifetime, Vector3(s, s, s));
        b->AddScale(1.0f, Vector3(0.0f, 0.0f, s));
        b->angle = Vector3(0.0f, 0.0f, 2.0f * Smash::kPi * g_rngFast.GenerateF32());
        float rx = g_rngFast.GenerateF32();
        g_rngFast.GenerateF32();  // drawn and not used
        float rz = g_rngFast.GenerateF32();
        float d = Smash::kPi + Smash::kPi * g_rngFast.GenerateF32();
        // The three axes share one rate, from half a turn to a full turn per second; y keeps its
        // sign while x and z pick theirs at random.
        b->spin = Vector3(2.0f * rx - 1.0f < 0.0f ? -d : d, -d, 2.0f * rz - 1.0f < 0.0f ? -d : d);
        float x = pos.x + 0.6f * size.x * (u - 0.5f) + 64.0f * g_rngFast.GenerateF32() - 32.0f;
        float y = pos.y + 0.8f * size.y * (w - 0.5f) + 64.0f * g_rngFast.GenerateF32() - 32.0f;
        b->pos = Vector3(x, y, pos.z - gBrickW * 0.5f);
        b->curl = curl;
        float speedDraw = g_rngFast.GenerateF32();
        float theta = Smash::OutwardAngle(x - pos.x, y - pos.y);
        // Strays up to 36 degrees to either side of straight outward.
        theta += (2.0f * g_rngFast.GenerateF32() - 1.0f) * 0.2f * Smash::kPi;
        float e = std::sin(0.15f * Smash::kPi * g_rngFast.GenerateF32());
        float share = 0.5f + 0.3f * g_rngFast.GenerateF32();
        float speed = speedRange.Lerp(speedDraw) * speedFactor;
        b->vel = Vector3(vel.x * share + speed * std::cos(theta), vel.y * share - speed * std::sin(theta),
                         vel.z * share - speed * e);
        b->acc = Vector3(0.0f, 0.0f, 200.0f);
        b->drag = 0.5f + 0.5f * g_rngFast.GenerateF32();
    }
    state = EFFECT_RUNNING;
    time = 0.0f;
    active = true;
}

void Shred::Simulate(float dt) {
    time += dt;
    bits.Simulate(dt);
    for (int j = 0; j < bits.Count(); ++j) {
        Bit& b = bits[j];
        if (!b.active || b.time < 0.0f) continue;
        for (int k = 0; k < FORCE_FIELD_COUNT; ++k) b.vel += GetForceAccel(k, b.pos) * dt;
        // A curling piece slows its spin.
        Vector3 a = b.curl ? b.spin * -0.75f : Vector3();
        // Uses the spin from before this step: spin 4 with dt 0.1 gives a = -3, adds 0.4 - 0.015 =
        // 0.385 to the angle and leaves spin at 3.7.
        b.angle += b.spin * dt + a * (dt * dt * 0.5f);
        b.spin += a * dt;
    }
    if (bits.CountActive() == 0) {
        state = EFFECT_READY;
        time = 0.0f;
        active = false;
    }
}

void Shred::Frame() { bits.Frame(); }

void Shred::Render(Renderer& r) {
    if (state < EFFECT_RUNNING) return;
    r.SetDepthTest(DT_READWRITE);
    bits.Render(r);
}

int Shred::GetActiveCount() const { return bits.CountActive(); }
