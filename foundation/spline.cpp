/*
 * Evaluates a B-spline curve by weighting the control points with recursively computed basis
 * functions. Edits to the controls, the degree or the loop flag end by rebuilding the knots, and
 * evaluation asks Shape for the same degree and basis count the rebuild used. Knots and shape must
 * therefore stay in step: code that changes the public fields directly has to rebuild them too.
 */
#include "foundation/spline.h"

#include <cmath>

namespace {

const float kTiny = 1.1920929e-7f;  // 2^-23

// a / b, with a denominator too close to 0 making the term vanish.
float Ratio(float a, float b) { return (b > -kTiny && b < kTiny) ? 0.0f : a / b; }

}  // namespace

void Spline::AddControl(const Vector3& p) {
    controls.Push(p);
    RebuildKnots();
}

void Spline::InsertControl(int i, const Vector3& p) {
    if (i < 0) i = 0;
    if (i >= controls.Count()) controls.Push(p);
    else controls.Insert(i, p);
    RebuildKnots();
}

void Spline::RemoveControl(int i) {
    if (i < 0 || i >= controls.Count()) return;
    controls.Remove(i, 1);
    RebuildKnots();
}

void Spline::RemoveAllControls() {
    controls.RemoveAll();
    knots.RemoveAll();
}

void Spline::SetControl(int i, const Vector3& p) {
    if (i < 0 || i >= controls.Count()) return;
    controls[i] = p;
    RebuildKnots();
}

int Spline::GetNearestControl(float x, float y, float z, float maxDistance) const {
    Vector3 p(x, y, z);
    float limit = maxDistance * maxDistance;
    for (int i = 0; i < controls.Count(); ++i)
        if (LengthSquared(controls[i] - p) <= limit) return i;
    return -1;
}

void Spline::SetDegree(int d) {
    degree = d < 0 ? 0 : (d > 6 ? 6 : d);
    RebuildKnots();
}

void Spline::SetLoop(bool b) {
    looping = b;
    RebuildKnots();
}

// Open with 2 controls and degree 3, m = 2 is below p + 1 = 4, so the curve drops to p = 1, a
// straight segment.
void Spline::Shape(int& p, int& m) const {
    int n = controls.Count();
    p = degree;
    m = looping ? n + p : n;
    if (m < p + 1) {
        p = n - 1;
        m = looping ? 2 * n - 1 : n;
    }
}

void Spline::RebuildKnots() {
    if (controls.Count() < 2) return;
    int p, m;
    Shape(p, m);
    knots.RemoveAll();
    if (looping) {
        // Uniform knots: 4 looping controls of degree 3 give m = 7 and 11 knots spaced 0.1 apart.
        for (int i = 0; i <= m + p; ++i) knots.Push(float(i) / float(m + p));
        return;
    }
    // Repeating each end knot p + 1 times pins the curve to its end controls. Five controls of
    // degree 3 give 0 0 0 0 0.5 1 1 1 1.
    knots.Push(0.0f, p + 1);
    for (int j = 0; j <= m - p - 2; ++j) knots.Push(float(j + 1) / float(m - p));
    knots.Push(1.0f, p + 1);
}

float Spline::CalcN(int i, int p, float u) const {
    if (i < 0 || p < 0 || i + p + 1 >= knots.Count()) return 0.0f;
    // Spans are half-open, so u = 1 lies in none of them; Interpolate answers t >= 1 before it
    // gets here.
    if (p == 0) return (knots[i] <= u && u < knots[i + 1]) ? 1.0f : 0.0f;
    float left = Ratio(u - knots[i], knots[i + p] - knots[i]) * CalcN(i, p - 1, u);
    float right = Ratio(knots[i + p + 1] - u, knots[i + p + 1] - knots[i + 1]) * CalcN(i + 1, p - 1, u);
    return left + right;
}

float Spline::CalcDNdt(int i, int p, float u) const {
    if (p < 1 || i < 0 || i + p + 1 >= knots.Count()) return 0.0f;
    float left = Ratio(float(p), knots[i + p] - knots[i]) * CalcN(i, p - 1, u);
    float right = Ratio(float(p), knots[i + p + 1] - knots[i + 1]) * CalcN(i + 1, p - 1, u);
    return left - right;
}

void Spline::Interpolate(float t, Vector3& out) const {
    int n = controls.Count();
    if (n == 0) {
        out = Vector3();
        return;
    }
    if (n == 1 || (!looping && t <= 0.0f)) {
        out = controls[0];
        return;
    }
    if (!looping && t >= 1.0f) {
        out = controls[n - 1];
        return;
    }
    if (t < 0.0f) t = 0.0f;
    if (t > 1.0f) t = 1.0f;
    int p, m;
    Shape(p, m);
    // Only the knots from p to m carry a full set of basis functions. With p = 3 and m = 7, t is
    // mapped to 0.3 .. 0.7.
    float a = looping ? float(p) / float(p + m) : 0.0f;
    float b = looping ? 1.0f - a : 1.0f;
    float u = a + t * (b - a);
    Vector3 sum;
    // The modulo reuses the first p controls at the end, which closes the loop.
    for (int i = 0; i < m; ++i) sum += controls[i % n] * CalcN(i, p, u);
    out = sum;
}

float Spline::CalcLength(float step) const {
    // Written as a negation so that NaN is refused as well.
    if (!(step > 0.0f)) return 0.0f;
    float whole = std::floor(1.0f / step);
    if (!(whole >= 0.0f) || whole > 1e7f) return 0.0f;
    int count = int(whole);
    float length = 0.0f;
    Vector3 prev;
    Interpolate(0.0f, prev);
    for (int k = 1; k <= count; ++k) {
        float u = float(k) * step;
        Vector3 p;
        Interpolate(u > 1.0f ? 1.0f : u, p);
        length += Distance(p, prev);
        prev = p;
    }
    return length;
}
