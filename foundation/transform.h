// Nox::Transform: the 4x4 matrix that places meshes, cameras and effects.
//
// Points are row vectors multiplied on the left: p' = x*row0 + y*row1 +
// z*row2 + row3. Rows 0-2 are the local x, y and z axes, row 3 (m[12..14])
// the translation. Stored row by row, which is the same 16 floats as the
// column-major matrix GL expects, so the array uploads without transposing.
#pragma once

#include "foundation/vector.h"

namespace Nox {

class Transform {
public:
    float m[16];

    // Starts as the identity so no transform is ever read uninitialised.
    Transform() { SetIdentity(); }

    static Transform Identity() { return Transform(); }

    float& operator[](int i) { return m[i]; }
    const float& operator[](int i) const { return m[i]; }
    const float* Data() const { return m; }

    void SetIdentity();
    void SetZero();

    // The three elements of row r (0-2 axes, 3 translation).
    Vector3 GetRow(int r) const { return Vector3(m[r * 4], m[r * 4 + 1], m[r * 4 + 2]); }
    void SetRow(int r, const Vector3& v) {
        m[r * 4] = v.x;
        m[r * 4 + 1] = v.y;
        m[r * 4 + 2] = v.z;
    }
    Vector3 GetPos() const { return GetRow(3); }
    void SetPos(const Vector3& p) { SetRow(3, p); }

    // Affine point transform; the fourth column is ignored.
    void TransformPos(Vector3& p) const;
    void TransformVec(Vector3& v) const;
    // Full rows: x*row0 + y*row1 + z*row2 + (1 + w)*row3. Pass w = 0 for a
    // plain point; the result's w is then the homogeneous coordinate.
    void TransformPos(Vector4& p) const;

    // t becomes "t, then this" as affine transforms; t's fourth column stays.
    void TransformTransform(Transform& t) const;
    // this becomes o * this as full matrices: o applies first.
    void MultiplyMatrix(const Transform& o);

    // Inverse for perpendicular axis rows (rotation, per-axis scale and
    // translation).
    Transform GetInverse() const;
    void Invert();
    // General inverse; a singular matrix is left unchanged.
    void InvertMatrix();

    void Normalize();
    void Scale(const Vector3& s);

    // Turn the two other axis rows about this transform's own row 0, 1 or 2.
    void RotateX(float a);
    void RotateY(float a);
    void RotateZ(float a);
    // Turn the axis rows about axis (used as given, not normalised).
    void Rotate(const Vector3& axis, float a);
    // The same, and the translation about the line through center.
    void Rotate(const Vector3& axis, const Vector3& center, float a);

    void LookAtRH(const Vector3& eye, const Vector3& target, const Vector3& up);
    // Loads 16 floats given column by column.
    void SetColumnMajorMatrix(const float* src);

    bool operator==(const Transform& o) const;
    bool operator!=(const Transform& o) const { return !(*this == o); }
};

}  // namespace Nox
