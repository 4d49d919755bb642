#include "foundation/motion.h"

namespace {

void SetKeys(Nox::Array<Vector3>& keys, const Vector3& from, const Vector3& to) {
    keys.RemoveAll();
    keys.Push(from);
    keys.Push(to);
}

void ResetKeys(Nox::Array<Vector3>& keys, const Vector3& rest) {
    keys.RemoveAll();
    keys.Push(rest);
}

}  // namespace

void Motion::Reset() {
    posCurve.InitLinear();
    angleCurve.InitLinear();
    scaleCurve.InitLinear();
    ResetKeys(posKeys, Vector3(0, 0, 0));
    ResetKeys(angleKeys, Vector3(0, 0, 0));
    ResetKeys(scaleKeys, Vector3(1, 1, 1));
    posTime = Range<float>(0, 1);
    angleTime = Range<float>(0, 1);
    scaleTime = Range<float>(0, 1);
    time = 0;
}

void Motion::SetPos(const Vector3& from, const Vector3& to, const Parametric& curve,
                    const Range<float>& window) {
    SetKeys(posKeys, from, to);
    posCurve = curve;
    posTime = window;
}

void Motion::SetPos(const Nox::Array<Vector3>& keys, const Parametric& curve, const Range<float>& window) {
    posKeys = keys;
    posCurve = curve;
    posTime = window;
}

void Motion::SetAngle(const Vector3& from, const Vector3& to, const Parametric& curve,
                      const Range<float>& window) {
    SetKeys(angleKeys, from, to);
    angleCurve = curve;
    angleTime = window;
}

void Motion::SetAngle(const Nox::Array<Vector3>& keys, const Parametric& curve, const Range<float>& window) {
    angleKeys = keys;
    angleCurve = curve;
    angleTime = window;
}

void Motion::SetScale(const Vector3& from, const Vector3& to, const Parametric& curve,
                      const Range<float>& window) {
    SetKeys(scaleKeys, from, to);
    scaleCurve = curve;
    scaleTime = window;
}

void Motion::SetScale(const Nox::Array<Vector3>& keys, const Parametric& curve, const Range<float>& window) {
    scaleKeys = keys;
    scaleCurve = curve;
    scaleTime = window;
}

Vector3 Motion::Channel(const Parametric& curve, const Nox::Array<Vector3>& keys,
                        const Range<float>& window, float time) {
    float p;
    if (window.max != window.min) {  // a reversed window runs backwards
        p = (time - window.min) / (window.max - window.min);
        p = p < 0.0f ? 0.0f : (p > 1.0f ? 1.0f : p);
    } else {
        // An empty window jumps from start to end.
        p = time >= window.max ? 1.0f : 0.0f;
    }
    return InterpolateEvenly(keys, curve.Interpolate(p));
}

Nox::Transform Motion::Interpolate() const {
    Vector3 pos = Channel(posCurve, posKeys, posTime, time);
    Vector3 angle = Channel(angleCurve, angleKeys, angleTime, time);
    Vector3 scale = Channel(scaleCurve, scaleKeys, scaleTime, time);
    Nox::Transform t;
    t.RotateX(angle.x);
    t.RotateY(angle.y);
    t.RotateZ(angle.z);
    t.Scale(scale);
    t.SetPos(pos);
    return t;
}
