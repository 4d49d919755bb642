// TBezier<P>: a Bezier curve of any order over its control points, with the
// binomial coefficients kept beside them.
#pragma once

#include "foundation/array.h"

template <typename P>
struct TBezier {
    Nox::Array<float> coefficients;
    Nox::Array<P> points;

    // Binomial coefficients C(n - 1, i) for the n points.
    void CalcCoefficients() {
        coefficients.RemoveAll();
        int n = points.Count();
        for (int i = 0; i < n; ++i)
            coefficients.Push(Factorial(n - 1) / (Factorial(i) * Factorial(n - 1 - i)));
    }

    // The curve at t (not clamped); no points give the zero point.
    // Coefficients that are stale for the current points are rebuilt first.
    void Interpolate(float t, P& out) {
        out = P();
        int n = points.Count();
        if (n == 0) return;
        if (coefficients.Count() != n) CalcCoefficients();
        float s = 1.0f - t;
        for (int i = 0; i < n; ++i) {
            float w = coefficients[i];
            for (int k = 0; k < n - 1 - i; ++k) w *= s;
            for (int k = 0; k < i; ++k) w *= t;
            out += points[i] * w;
        }
    }

private:
    static float Factorial(int n) {
        float f = 1.0f;
        for (int i = 2; i <= n; ++i) f *= float(i);
        return f;
    }
};
