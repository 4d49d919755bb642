/*
 * Implements a 4x4 matrix for row vectors: a point is multiplied from the left, so rows 0 to 2 are
 * the images of the x, y and z axes and m[12] to m[14] hold the position. Points, directions and
 * other transforms are carried through it, and the rotation methods turn its axis rows through the
 * shared RotateAbout. There are two ways to invert: a short one that relies on perpendicular axis
 * rows, and a general one by cofactors.
 */
#include "foundation/transform.h"

#include <cmath>
#include <cstring>

namespace Nox {

namespace {

const float kTinySquared = 2.220446049250313e-16f;  // 2^-52

// Rodrigues' turn of v about k (k used unscaled).
Vector3 RotateAbout(const Vector3& v, const Vector3& k, float c, float s) {
    // k must have length 1, or the last term scales the part of v along k by the square of k's
    // length. The cross product is v x k, not k x v, so a positive angle turns clockwise when seen
    // from the tip of k: a quarter turn about (0,0,1) takes (1,0,0) to (0,-1,0).
    return v * c + Cross(v, k) * s + k * (Dot(k, v) * (1.0f - c));
}

}  // namespace

void Transform::SetIdentity() {
    SetZero();
    m[0] = m[5] = m[10] = m[15] = 1.0f;
}

void Transform::SetZero() { std::memset(m, 0, sizeof(m)); }

void Transform::TransformPos(Vector3& p) const {
    // Built in a temporary because each result component needs the old x, y and z.
    Vector3 r(p.x * m[0] + p.y * m[4] + p.z * m[8] + m[12],
              p.x * m[1] + p.y * m[5] + p.z * m[9] + m[13],
              p.x * m[2] + p.y * m[6] + p.z * m[10] + m[14]);
    p = r;
}

void Transform::TransformVec(Vector3& v) const {
    Vector3 r(v.x * m[0] + v.y * m[4] + v.z * m[8],
              v.x * m[1] + v.y * m[5] + v.z * m[9],
              v.x * m[2] + v.y * m[6] + v.z * m[10]);
    v = r;
}

void Transform::TransformPos(Vector4& p) const {
    // The translation row is weighted by 1 + w: an input w of 0 applies it once, as for a Vector3
    // position, and -1 leaves it out.
    float w1 = 1.0f + p.w;
    Vector4 r;
    for (int c = 0; c < 4; ++c)
        r[c] = p.x * m[c] + p.y * m[4 + c] + p.z * m[8 + c] + w1 * m[12 + c];
    p = r;
}

// Makes t the product t * this, so t acts first and this second. Axis rows go through
// TransformVec, which ignores translation, and only the position is moved. t must not be this
// object, since its rows are replaced while the matrix is still being read. The fourth column of t
// takes no part.
void Transform::TransformTransform(Transform& t) const {
    for (int r = 0; r < 3; ++r) {
        Vector3 row = t.GetRow(r);
        TransformVec(row);
        t.SetRow(r, row);
    }
    Vector3 pos = t.GetPos();
    TransformPos(pos);
    t.SetPos(pos);
}

// Full 4x4 product o * this: the result applies o first, then the old matrix. The sum goes to a
// local array because every old element is needed for several results, which also makes
// multiplying by itself work.
void Transform::MultiplyMatrix(const Transform& o) {
    float r[16];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r[i * 4 + j] = o.m[i * 4] * m[j] + o.m[i * 4 + 1] * m[4 + j] +
                           o.m[i * 4 + 2] * m[8 + j] + o.m[i * 4 + 3] * m[12 + j];
    std::memcpy(m, r, sizeof(m));
}

// Valid only when the three axis rows are perpendicular and none is zero; they may be scaled.
// Dividing a row by its squared length undoes both its turn and its scale once it is stored as a
// column. With row 0 = (2,0,0) and position (6,0,0), the inverse has 4/8 = 0.5 on the diagonal and
// -12/4 = -3 as x offset, so x = 1 goes to 8 and back to 1. Sheared matrices need InvertMatrix.
Transform Transform::GetInverse() const {
    Transform inv;
    Vector3 pos = GetPos();
    for (int i = 0; i < 3; ++i) {
        Vector3 row = GetRow(i);
        float sq = LengthSquared(row);
        inv.m[i] = row.x / sq;
        inv.m[4 + i] = row.y / sq;
        inv.m[8 + i] = row.z / sq;
        inv.m[12 + i] = -Dot(pos, row) / sq;
    }
    inv.m[3] = inv.m[7] = inv.m[11] = 0.0f;
    inv.m[15] = 1.0f;
    return inv;
}

void Transform::Invert() {
    Transform inv = GetInverse();
    // GetInverse fills the fourth column with 0, 0, 0, 1; the old values are put back here, so
    // inverting in place leaves that column as it was.
    inv.m[3] = m[3];
    inv.m[7] = m[7];
    inv.m[11] = m[11];
    inv.m[15] = m[15];
    *this = inv;
}

void Transform::InvertMatrix() {
    const float* a = m;
    float c[16];
    // c receives the transposed cofactors. They are collected apart from m, because a points into
    // m and all the old elements are read until the determinant is done.
    c[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] +
           a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    c[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
           a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    c[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] +
           a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    c[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
            a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    c[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
           a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    c[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] +
           a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    c[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] -
           a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    c[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] +
            a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    c[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] +
           a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    c[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] -
           a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    c[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] +
            a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    c[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] -
            a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    c[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] -
           a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    c[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] +
           a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    c[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] -
            a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    c[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] +
            a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];

    float det = a[0] * c[0] + a[1] * c[4] + a[2] * c[8] + a[3] * c[12];
    // A nearly singular matrix stays unchanged, and the caller gets no sign of it. The determinant
    // shrinks with the cube of a uniform scale: 0.00001 gives about 1e-15 and is inverted,
    // 0.000001 gives about 1e-18 and is not.
    if (det > -kTinySquared && det < kTinySquared) return;
    double inv = 1.0 / double(det);
    for (int i = 0; i < 16; ++i) m[i] = float(c[i] * inv);
}

void Transform::Normalize() {
    for (int r = 0; r < 3; ++r) {
        Vector3 row = GetRow(r);
        float sq = LengthSquared(row);
        // The limit applies to the squared length, so rows shorter than 2^-26 are not divided.
        // Only lengths are corrected; rows that are not perpendicular stay so.
        SetRow(r, sq < kTinySquared ? Vector3() : row * (1.0f / std::sqrt(sq)));
    }
}

void Transform::Scale(const Vector3& s) {
    // Each axis row is scaled as a whole, so the scale acts along the object's own axes, before
    // its rotation. The position stays.
    for (int r = 0; r < 3; ++r) SetRow(r, GetRow(r) * s[r]);
}

void Transform::RotateX(float a) {
    // The turn is about the object's own axis, which therefore stays fixed. The row is used as it
    // is, so it must have unit length; Normalize provides that after scaling.
    Vector3 k = GetRow(0);
    float c = std::cos(a), s = std::sin(a);
    SetRow(1, RotateAbout(GetRow(1), k, c, s));
    SetRow(2, RotateAbout(GetRow(2), k, c, s));
}

void Transform::RotateY(float a) {
    Vector3 k = GetRow(1);
    float c = std::cos(a), s = std::sin(a);
    SetRow(0, RotateAbout(GetRow(0), k, c, s));
    SetRow(2, RotateAbout(GetRow(2), k, c, s));
}

void Transform::RotateZ(float a) {
    Vector3 k = GetRow(2);
    float c = std::cos(a), s = std::sin(a);
    SetRow(0, RotateAbout(GetRow(0), k, c, s));
    SetRow(1, RotateAbout(GetRow(1), k, c, s));
}

void Transform::Rotate(const Vector3& axis, float a) {
    float c = std::cos(a), s = std::sin(a);
    // The axis is given in the space the rows are expressed in, so all three rows turn, while the
    // position stays in place.
    for (int r = 0; r < 3; ++r) SetRow(r, RotateAbout(GetRow(r), axis, c, s));
}

void Transform::Rotate(const Vector3& axis, const Vector3& center, float a) {
    float c = std::cos(a), s = std::sin(a);
    for (int r = 0; r < 3; ++r) SetRow(r, RotateAbout(GetRow(r), axis, c, s));
    // The position swings around center as well: half a turn about z with center (1,0,0) takes
    // (3,0,0) to (-1,0,0).
    SetPos(center + RotateAbout(GetPos() - center, axis, c, s));
}

// Builds a view matrix with x to the right, y down and z forward. The directions are stored as
// columns, so TransformPos yields a point's dot product with each; a target 5 units away lands at
// (0,0,5). eye and target must differ, and up must not be parallel to the line between them, or
// the cross product is zero.
void Transform::LookAtRH(const Vector3& eye, const Vector3& target, const Vector3& up) {
    Vector3 f = Normalized(target - eye);
    Vector3 s = Normalized(Cross(f, up));
    // Needs no normalizing, as f and s are perpendicular unit vectors. The order f x s makes it
    // point away from up.
    Vector3 u = Cross(f, s);
    m[0] = s.x; m[4] = s.y; m[8] = s.z;
    m[1] = u.x; m[5] = u.y; m[9] = u.z;
    m[2] = f.x; m[6] = f.y; m[10] = f.z;
    m[3] = m[7] = m[11] = 0.0f;
    m[12] = -Dot(s, eye);
    m[13] = -Dot(u, eye);
    m[14] = -Dot(f, eye);
    m[15] = 1.0f;
}

void Transform::SetColumnMajorMatrix(const float* src) {
    // Transposes while copying: src[1] goes to m[4]. src must not be this matrix's own array,
    // because elements would be overwritten before they are read.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) m[r * 4 + c] = src[c * 4 + r];
}

bool Transform::operator==(const Transform& o) const {
    for (int i = 0; i < 16; ++i)
        if (!(m[i] == o.m[i])) return false;
    return true;
}

}  // namespace Nox
