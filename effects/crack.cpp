/*
 * Drives one decal through a small state machine: Start picks a model and a random turn, Simulate
 * grows, holds and fades it, and Render places it. Initialize has to come first, since Start does
 * nothing in CRACK_NEW. One clock, time, serves every stage: it begins at minus the delay and
 * restarts at zero when the fade begins.
 */
#include "effects/crack.h"

#include "effects/smash_util.h"
#include "foundation/rng.h"
#include "graphics/model_maker.h"
#include "graphics/renderer.h"
#include "graphics/resource_lookup.h"

namespace {

struct CrackModel {
    const char* name;
    Vector3 offset;  // minus half the decal's size: centres it on pos
};

const CrackModel kCrackModels[3] = {
    {"crack_1", Vector3(-112.0f, -75.0f, 0.0f)},
    {"crack_2", Vector3(-125.0f, -186.0f, 0.0f)},
    {"crack_3", Vector3(-225.0f, -300.0f, 0.0f)},
};

}  // namespace

Crack::Crack()
    : state(CRACK_NEW), time(0.0f), duration(0.0f), opacity(0.0f), scale(0.0f), maxScale(0.0f) {}

void Crack::Initialize(VertexBuffer* vb) {
    mesh.SetVertexBuffer(vb);
    mesh.SetShader(16);
    state = CRACK_READY;
    time = 0.0f;
}

void Crack::Start(const Vector3& at, bool big, float maxSize, float length, float delay) {
    if (state == CRACK_NEW) return;
    // A random quarter turn with up to 18 degrees of jitter.
    uint32_t w = g_rngFast.GenerateU32();
    float turn = (float(w % 4) * 0.5f + (2.0f * g_rngFast.GenerateF32() - 1.0f) * 0.1f) * Smash::kPi;
    Nox::Transform t;
    t.Rotate(Vector3(0.0f, 0.0f, 1.0f), turn);
    int index = big ? 2 : int(g_rngFast.GenerateU32() & 1u);
    const CrackModel& model = kCrackModels[index];
    offset = model.offset;
    ModelResource* res = FindModel(model.name);
    if (res) {
        mesh.SetAnimation(res->anim);
        mesh.SetMeshData(&res->model.GetMeshData());
    } else {
        // The old mesh data must go, or the previous decal would show again; the timing still runs
        // as usual.
        mesh.SetMeshData(nullptr);
    }
    mesh.SetTransform(t);
    pos = at;
    state = CRACK_SHOWING;
    time = -delay;
    duration = length;
    maxScale = maxSize;
    opacity = 0.0f;
    scale = 0.0f;
    active = true;
}

void Crack::Stop() {
    if (state != CRACK_SHOWING) return;
    state = CRACK_FADING;
    time = 0.0f;
}

void Crack::Simulate(float dt) {
    time += dt;
    if (state == CRACK_SHOWING && time > 0.0f) {
        opacity = 1.0f;
        // Full size after 0.03 s.
        float s = maxScale * time / 0.03f;
        scale = s < 0.0f ? 0.0f : (s > maxScale ? maxScale : s);
        // The fade takes 0.5 s, so it begins that much early: a length of 2 s gives 1.5 s shown
        // and 0.5 s fading.
        if (time > duration - 0.5f) {
            state = CRACK_FADING;
            time = 0.0f;
        }
    } else if (state == CRACK_FADING && time > 0.0f) {
        opacity = 1.0f - 2.0f * time;
        if (opacity <= 0.0f) {
            opacity = 0.0f;
            state = CRACK_READY;
            time = 0.0f;
            active = false;
        }
    }
}

void Crack::Render(Renderer& r) {
    if (state < CRACK_SHOWING) return;
    Nox::Transform t = mesh.GetTransform();
    // The offset is scaled and turned like the decal, so the centre stays on pos during growth.
    // SetPos replaces last frame's position, so the shifts do not add up.
    Vector3 shift = offset * scale;
    t.TransformVec(shift);
    t.SetPos(pos + shift);
    mesh.SetTransform(t);
    mesh.SetOpacity(opacity);
    mesh.SetScale(Vector3(scale, scale, scale));
    mesh.Render(r);
}
