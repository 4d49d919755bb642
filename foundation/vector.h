// Vector<T, N>: small value vectors with the fields x, y, then z (N >= 3)
// and w (N = 4). The game uses float vectors of 2, 3 and 4 elements.
#pragma once

#include <cmath>

// Declared but not defined, so a size other than the 2, 3 and 4 below does not compile.
template <typename T, int N>
struct Vector;

template <typename T>
struct Vector<T, 2> {
    // Indexing counts on from x, so the order of the fields is part of the interface: v[1] has to
    // be y.
    T x, y;

    Vector() : x(0), y(0) {}
    Vector(T x_, T y_) : x(x_), y(y_) {}

    // The fields are laid out like an array; callers keep i in 0..1.
    T& operator[](int i) { return (&x)[i]; }
    const T& operator[](int i) const { return (&x)[i]; }
};

template <typename T>
struct Vector<T, 3> {
    T x, y, z;

    Vector() : x(0), y(0), z(0) {}
    Vector(T x_, T y_, T z_) : x(x_), y(y_), z(z_) {}

    T& operator[](int i) { return (&x)[i]; }
    const T& operator[](int i) const { return (&x)[i]; }
};

template <typename T>
struct Vector<T, 4> {
    T x, y, z, w;

    Vector() : x(0), y(0), z(0), w(0) {}
    Vector(T x_, T y_, T z_, T w_) : x(x_), y(y_), z(z_), w(w_) {}
    // Extends a 3-element vector by a w of the caller's choice.
    Vector(const Vector<T, 3>& v, T w_) : x(v.x), y(v.y), z(v.z), w(w_) {}

    T& operator[](int i) { return (&x)[i]; }
    const T& operator[](int i) const { return (&x)[i]; }
};

typedef Vector<float, 2> Vector2;
typedef Vector<float, 3> Vector3;
typedef Vector<float, 4> Vector4;

// Element-wise arithmetic, shared by all sizes.

template <typename T, int N>
inline Vector<T, N>& operator+=(Vector<T, N>& a, const Vector<T, N>& b) {
    for (int i = 0; i < N; ++i) a[i] += b[i];
    return a;
}

template <typename T, int N>
inline Vector<T, N>& operator-=(Vector<T, N>& a, const Vector<T, N>& b) {
    for (int i = 0; i < N; ++i) a[i] -= b[i];
    return a;
}

template <typename T, int N>
inline Vector<T, N>& operator*=(Vector<T, N>& a, T s) {
    for (int i = 0; i < N; ++i) a[i] *= s;
    return a;
}

template <typename T, int N>
inline Vector<T, N>& operator*=(Vector<T, N>& a, const Vector<T, N>& b) {
    for (int i = 0; i < N; ++i) a[i] *= b[i];
    return a;
}

// Zero is not checked for: a float vector divided by 0 gets infinities or NaNs.
template <typename T, int N>
inline Vector<T, N>& operator/=(Vector<T, N>& a, T s) {
    for (int i = 0; i < N; ++i) a[i] /= s;
    return a;
}

// The left operand is passed by value, and that copy becomes the result; the caller's vector stays
// as it was.
template <typename T, int N>
inline Vector<T, N> operator+(Vector<T, N> a, const Vector<T, N>& b) { return a += b; }

template <typename T, int N>
inline Vector<T, N> operator-(Vector<T, N> a, const Vector<T, N>& b) { return a -= b; }

template <typename T, int N>
inline Vector<T, N> operator-(Vector<T, N> a) {
    for (int i = 0; i < N; ++i) a[i] = -a[i];
    return a;
}

template <typename T, int N>
inline Vector<T, N> operator*(Vector<T, N> a, T s) { return a *= s; }

template <typename T, int N>
inline Vector<T, N> operator*(T s, Vector<T, N> a) { return a *= s; }

// Per-axis product (scales combined axis by axis).
template <typename T, int N>
inline Vector<T, N> operator*(Vector<T, N> a, const Vector<T, N>& b) { return a *= b; }

template <typename T, int N>
inline Vector<T, N> operator/(Vector<T, N> a, T s) { return a /= s; }

// Exact comparison without a tolerance. A NaN element makes a vector unequal even to itself.
template <typename T, int N>
inline bool operator==(const Vector<T, N>& a, const Vector<T, N>& b) {
    for (int i = 0; i < N; ++i)
        if (!(a[i] == b[i])) return false;
    return true;
}

template <typename T, int N>
inline bool operator!=(const Vector<T, N>& a, const Vector<T, N>& b) { return !(a == b); }

template <typename T, int N>
inline T Dot(const Vector<T, N>& a, const Vector<T, N>& b) {
    T sum = 0;
    for (int i = 0; i < N; ++i) sum += a[i] * b[i];
    return sum;
}

// The order matters: (1,0,0) with (0,1,0) gives (0,0,1), swapped it gives (0,0,-1). Parallel
// vectors give zero.
template <typename T>
inline Vector<T, 3> Cross(const Vector<T, 3>& a, const Vector<T, 3>& b) {
    return Vector<T, 3>(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

// Saves the square root where lengths are only compared.
template <typename T, int N>
inline T LengthSquared(const Vector<T, N>& a) { return Dot(a, a); }

template <typename T, int N>
inline T Length(const Vector<T, N>& a) { return std::sqrt(Dot(a, a)); }

template <typename T, int N>
inline T Distance(const Vector<T, N>& a, const Vector<T, N>& b) { return Length(a - b); }

// The vector scaled to length 1; vectors too short to have a direction
// (squared length below 2^-52) come back unchanged.
template <typename T, int N>
inline Vector<T, N> Normalized(const Vector<T, N>& a) {
    T sq = Dot(a, a);
    // Also keeps a zero vector from being divided by its zero length. For (3,0,4) sq is 25, the
    // factor 0.2 and the result (0.6,0,0.8).
    if (sq < T(2.220446049250313e-16)) return a;
    return a * (T(1) / std::sqrt(sq));
}

// t is not clamped: 0 gives a, 1 gives b, and values outside run past the ends. From 2 to 6 at t =
// 0.25 it is 1.5 + 1.5 = 3.
template <typename T, int N>
inline Vector<T, N> Lerp(const Vector<T, N>& a, const Vector<T, N>& b, T t) {
    return a * (T(1) - t) + b * t;
}
