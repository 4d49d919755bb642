// Spline: a B-spline over 3D control points, open (clamped to its end
// points) or looping. The knot vector is rebuilt on every change.
#pragma once

#include "foundation/array.h"
#include "foundation/vector.h"

class Spline {
public:
    Nox::Array<float> knots;
    Nox::Array<Vector3> controls;
    int degree;  // as requested; fewer controls than degree + 1 use n - 1
    bool looping;

    Spline() : degree(3), looping(false) {}

    void AddControl(float x, float y, float z) { AddControl(Vector3(x, y, z)); }
    void AddControl(const Vector3& p);
    // Inserts before control i (appends when i is at or past the end).
    void InsertControl(int i, float x, float y, float z) { InsertControl(i, Vector3(x, y, z)); }
    void InsertControl(int i, const Vector3& p);
    void RemoveControl(int i);
    void RemoveAllControls();
    void SetControl(int i, float x, float y, float z) { SetControl(i, Vector3(x, y, z)); }
    void SetControl(int i, const Vector3& p);
    const Vector3& GetControl(int i) const { return controls[i]; }
    int GetControlCount() const { return controls.Count(); }
    // The first control within maxDistance of the point, or -1.
    int GetNearestControl(float x, float y, float z, float maxDistance) const;

    void SetDegree(int d);  // clamped to 0 .. 6
    int GetDegree() const { return degree; }
    void SetLoop(bool b);
    bool IsLooping() const { return looping; }

    // The curve point at t in 0..1.
    void Interpolate(float t, Vector3& out) const;
    // Basis function N(i, p) at u and its derivative; 0 outside the knots.
    float CalcN(int i, int p, float u) const;
    float CalcDNdt(int i, int p, float u) const;
    // Length of the polyline through the points at k * step, k = 0 .. 1 / step.
    float CalcLength(float step) const;

private:
    // The degree in use and the number of basis functions.
    void Shape(int& p, int& m) const;
    void RebuildKnots();
};
