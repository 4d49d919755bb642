#include "foundation/parametric.h"

#include <cmath>

// Room for exactly the two samples: one block, made once.
Parametric::Parametric() : samples(2, 0) {
    samples.Push(0.0f);
    samples.Push(1.0f);
}

Parametric& Parametric::operator=(const Parametric& other) {
    if (this != &other) samples = other.samples;
    return *this;
}

void Parametric::InitLinear() {
    samples.RemoveAll();
    samples.Push(0.0f);
    samples.Push(1.0f);
}

void Parametric::InitFunc(float (*f)(float), float step) {
    samples.RemoveAll();
    if (!(step > 0.0f)) {
        // No usable step: just the two ends.
        samples.Push(f(0.0f));
        samples.Push(f(1.0f));
        return;
    }
    // Positions as k * step rather than summed steps, so rounding cannot
    // skip the end; anything within a thousandth of a step of 1 is the end.
    float last = 1.0f - step * 0.001f;
    for (int k = 0; float(k) * step < last; ++k) samples.Push(f(float(k) * step));
    samples.Push(f(1.0f));
}

void Parametric::InitDiffSpeed(float rate, float dt) {
    samples.RemoveAll();
    float x = 0.0f;
    while (std::fabs(1.0f - x) > 0.0001f && samples.Count() < MAX_SIMULATED_SAMPLES) {
        samples.Push(x);
        x += (1.0f - x) * rate * dt;
    }
    samples.Push(1.0f);
}

void Parametric::InitDiffAccel(float stiffness, float startSpeed, float damping, float dt) {
    InitDiffAccel(stiffness, startSpeed, damping, 0.0f, 1.0f, dt);
}

void Parametric::InitDiffAccel(float stiffness, float startSpeed, float damping, float start,
                               float target, float dt) {
    samples.RemoveAll();
    float x = start, v = startSpeed;
    while ((std::fabs(target - x) > 0.0001f || std::fabs(v) > 0.001f) &&
           samples.Count() < MAX_SIMULATED_SAMPLES) {
        samples.Push(x);
        float a = (target - x) * stiffness - v * damping;
        x += v * dt + 0.5f * dt * dt * a;
        v += a * dt;
    }
    samples.Push(target);
}

void Parametric::InitData(const Nox::Array<float>& data) {
    if (&data != &samples) samples = data;
}

void Parametric::InitData(const Nox::Array<float>& data, float divisor) {
    InitData(data);
    for (float& s : samples) s /= divisor;
}

float Parametric::Interpolate(float t) const { return InterpolateEvenly(samples, t); }
