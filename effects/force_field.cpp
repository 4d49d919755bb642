/*
 * Holds the global effect detail level and the table of push fields that destruction effects read.
 * The setters clamp or check their input and write the globals, and the getters work from those on
 * each call. Power and push share one falloff, so both fade alike with distance.
 */
#include "effects/force_field.h"

#include <cmath>

float g_complexity = 1.0f;
ForceField gForceField[FORCE_FIELD_COUNT];

void SetEffectComplexity(float c) {
    // NaN falls to 0 rather than poisoning every count.
    if (!(c > 0.0f)) c = 0.0f;
    if (c > 1.0f) c = 1.0f;
    g_complexity = c;
}

float GetEffectComplexity() { return g_complexity; }

float EffectComplexityForLoad(int primitives) {
    // 7000 primitives give u = 0.5 and a level of 1 - 0.25 = 0.75.
    float u = (float(primitives) - 4000.0f) / 6000.0f;
    if (u < 0.0f) u = 0.0f;
    if (u > 1.0f) u = 1.0f;
    return 1.0f - u * u;
}

void SetForceField(int index, const Vector3& pos, float power) {
    if (index < 0 || index >= FORCE_FIELD_COUNT) return;
    gForceField[index].pos = pos;
    gForceField[index].power = power;
}

namespace {

// Falloff of a live field at p, 0 for a dead index or a field that is off.
float Falloff(int index, const Vector3& p) {
    if (index < 0 || index >= FORCE_FIELD_COUNT) return 0.0f;
    const ForceField& f = gForceField[index];
    if (!(f.power > 0.0f)) return 0.0f;
    float dx = p.x - f.pos.x;
    float dy = p.y - f.pos.y;
    float k = 1.0f + std::sqrt(dx * dx + dy * dy) / 32.0f;
    return f.power / (k * k * k);
}

}  // namespace

float GetForcePower(int index, const Vector3& p) { return Falloff(index, p); }

Vector3 GetForceAccel(int index, const Vector3& p) {
    float power = Falloff(index, p);
    // Leaving here on zero power also keeps a bad index, which Falloff reports as 0, from reaching
    // the table below.
    if (power == 0.0f) return Vector3();
    return Normalized(p - gForceField[index].pos) * (8000.0f * power);
}

Vector3 GetForceAccel(const Vector3& p) {
    Vector3 sum;
    for (int i = 0; i < FORCE_FIELD_COUNT; ++i) sum += GetForceAccel(i, p);
    return sum;
}
