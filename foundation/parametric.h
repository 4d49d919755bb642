// Parametric: an easing curve, a table of samples equally spaced over 0..1
// (sample i of n stands at i / (n - 1)) that maps progress to an eased value.
#pragma once

#include "foundation/array.h"

class Parametric {
public:
    Nox::Array<float> samples;

    Parametric();  // linear: samples (0, 1)
    virtual ~Parametric() {}
    Parametric(const Parametric& other) : samples(other.samples) {}
    Parametric& operator=(const Parametric& other);

    void InitLinear();
    // f sampled at k * step for k = 0, 1, ... below 1, then at exactly 1.
    void InitFunc(float (*f)(float), float step);
    // Exponential approach of 0 towards 1; settles for 0 < rate * dt < 2.
    void InitDiffSpeed(float rate, float dt);
    // Damped spring from 0 to 1 starting with the given speed.
    void InitDiffAccel(float stiffness, float startSpeed, float damping, float dt);
    void InitDiffAccel(float stiffness, float startSpeed, float damping, float start, float target,
                       float dt);
    void InitData(const Nox::Array<float>& data);
    void InitData(const Nox::Array<float>& data, float divisor);

    // Eased value at t; outside 0..1 the end segments are extended.
    float Interpolate(float t) const;

    // A simulated curve that has not settled by then ends here on its target.
    static const int MAX_SIMULATED_SAMPLES = 65536;
};

// Linear blend of values equally spaced over 0..1 (value i of n at
// i / (n - 1)); outside 0..1 the end segments are extended. No values give
// T(), one value gives that value. Shared by curves and motion keys.
template <typename T>
T InterpolateEvenly(const Nox::Array<T>& values, float t) {
    int n = values.Count();
    if (n == 0) return T();
    if (n == 1) return values[0];
    float span = float(n - 1);
    float pos = t * span;
    // Truncated and clamped to 0 .. n - 2; clamped before the conversion so
    // huge or NaN progress cannot overflow the integer.
    int i = !(pos >= 1.0f) ? 0 : (pos >= float(n - 2) ? n - 2 : int(pos));
    float t0 = float(i) / span;
    float t1 = float(i + 1) / span;
    float u = (t - t0) / (t1 - t0);
    return values[i + 1] * u + values[i] * (1.0f - u);
}
