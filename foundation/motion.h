// Motion: keyed animation of a transform. Position, angle (radians about
// x, y, z) and scale each have their own keys, easing curve and time window;
// the keys of a channel are equally spaced over its eased progress 0..1.
#pragma once

#include "foundation/array.h"
#include "foundation/parametric.h"
#include "foundation/range.h"
#include "foundation/transform.h"
#include "foundation/vector.h"

class Motion {
public:
    Parametric posCurve;
    Parametric angleCurve;
    Parametric scaleCurve;
    Nox::Array<Vector3> posKeys;
    Nox::Array<Vector3> angleKeys;
    Nox::Array<Vector3> scaleKeys;
    Range<float> posTime;
    Range<float> angleTime;
    Range<float> scaleTime;
    float time;

    Motion() { Reset(); }

    // Linear curves, keys at rest (position and angle 0, scale 1), every
    // window [0, 1], clock 0.
    void Reset();

    void SetPos(const Vector3& from, const Vector3& to, const Parametric& curve, const Range<float>& window);
    void SetPos(const Nox::Array<Vector3>& keys, const Parametric& curve, const Range<float>& window);
    void SetPosFunc(const Parametric& curve) { posCurve = curve; }
    void SetPosTime(const Range<float>& window) { posTime = window; }

    void SetAngle(const Vector3& from, const Vector3& to, const Parametric& curve, const Range<float>& window);
    void SetAngle(const Nox::Array<Vector3>& keys, const Parametric& curve, const Range<float>& window);
    void SetAngleFunc(const Parametric& curve) { angleCurve = curve; }
    void SetAngleTime(const Range<float>& window) { angleTime = window; }

    void SetScale(const Vector3& from, const Vector3& to, const Parametric& curve, const Range<float>& window);
    void SetScale(const Nox::Array<Vector3>& keys, const Parametric& curve, const Range<float>& window);
    void SetScaleFunc(const Parametric& curve) { scaleCurve = curve; }
    void SetScaleTime(const Range<float>& window) { scaleTime = window; }

    // The motion holds its start values for delay seconds.
    void Start(float delay) { time = -delay; }
    void SetTime(float t) { time = t; }
    void AddTime(float dt) { time += dt; }
    float GetTime() const { return time; }

    // The transform for the current clock: rotations about x, then the
    // turned y, then the turned z, then the scale, translated to the position.
    Nox::Transform Interpolate() const;

    // One channel's value at the clock (exposed for the owners that read a
    // single channel).
    static Vector3 Channel(const Parametric& curve, const Nox::Array<Vector3>& keys,
                           const Range<float>& window, float time);
};
