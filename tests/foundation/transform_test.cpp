/*
 * Checks the matrix class Nox::Transform: loading, turning, scaling, inverting, combining and the
 * view matrix. Points act as row vectors, so each of the first three rows says where a local axis
 * goes, and the position is kept beside them. Simple cases have exact expected numbers, while
 * random matrices are checked through properties, such as a matrix times its inverse giving the
 * identity. Float results are compared within a tolerance that grows with the amount of
 * arithmetic.
 */
#include "foundation/transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using Nox::Transform;

namespace {

const float kPi = 3.14159265358979f;

void ExpectNear(const Vector3& got, const Vector3& want, float eps = 1e-5f) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
    EXPECT_NEAR(got.z, want.z, eps);
}

void ExpectIdentity(const Transform& t, float eps) {
    // In a row of sixteen the diagonal elements are 0, 5, 10 and 15, the multiples of 5.
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(t[i], (i % 5 == 0) ? 1.0f : 0.0f, eps) << "element " << i;
}

Transform Translated(const Vector3& p) {
    Transform t;
    t.SetPos(p);
    return t;
}

// A random rotation with per-axis scale and a translation.
Transform RandomRigidScaled(std::mt19937& gen) {
    std::uniform_real_distribution<float> d(-1.0f, 1.0f);
    Transform t;
    for (int k = 0; k < 3; ++k) {
        // The seed fixes the sequence of numbers, but C++ leaves open in which order the three
        // arguments draw them, so the axes may differ between compilers.
        Vector3 axis = Normalized(Vector3(d(gen), d(gen), d(gen)));
        t.Rotate(axis, d(gen) * kPi);
    }
    // Each factor lies between 0.5 and 2.5, never near 0, so the matrix can be inverted. Scaling
    // after the turns stretches the rows and keeps them at right angles.
    t.Scale(Vector3(1.5f + d(gen), 1.5f + d(gen), 1.5f + d(gen)));
    t.SetPos(Vector3(d(gen) * 50, d(gen) * 50, d(gen) * 50));
    return t;
}

}  // namespace

TEST(TransformTest, DefaultIsIdentityAndColumnMajorLoadTransposes) {
    ExpectIdentity(Transform(), 0.0f);
    float src[16];
    for (int i = 0; i < 16; ++i) src[i] = float(i);
    Transform u;
    u.SetColumnMajorMatrix(src);
    // Element (row r, column c) comes from src[c*4 + r].
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(u[r * 4 + c], src[c * 4 + r]);
}

TEST(TransformTest, TransformPosTable) {
    Transform t = Translated(Vector3(10, 0, 0));
    Vector3 p(1, 2, 3);
    t.TransformPos(p);
    EXPECT_EQ(p, Vector3(11, 2, 3));

    // A direction ignores the position and comes out unchanged.
    Vector3 v(1, 2, 3);
    t.TransformVec(v);
    EXPECT_EQ(v, Vector3(1, 2, 3));

    // The four-component form moves the point by the position times w + 1 and returns w + 1. With
    // w = 1, x is 1 + 2 * 10 = 21 and w becomes 2.
    struct Case {
        float w;
        Vector4 want;
    } cases[] = {
        {0.0f, Vector4(11, 2, 3, 1)},
        {1.0f, Vector4(21, 2, 3, 2)},
    };
    for (const Case& c : cases) {
        Vector4 q(1, 2, 3, c.w);
        t.TransformPos(q);
        EXPECT_EQ(q, c.want) << "w = " << c.w;
    }
}

TEST(TransformTest, RotationsOnIdentity) {
    const float a = 0.7f, c = std::cos(a), s = std::sin(a);
    struct Case {
        const char* name;
        void (Transform::*rotate)(float);
        Vector3 rows[3];
    } cases[] = {
        {"X", &Transform::RotateX, {Vector3(1, 0, 0), Vector3(0, c, -s), Vector3(0, s, c)}},
        {"Y", &Transform::RotateY, {Vector3(c, 0, s), Vector3(0, 1, 0), Vector3(-s, 0, c)}},
        {"Z", &Transform::RotateZ, {Vector3(c, -s, 0), Vector3(s, c, 0), Vector3(0, 0, 1)}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Transform t;
        // Set before the turn to show that these rotations change the axes and leave the position
        // alone.
        t.SetPos(Vector3(4, 5, 6));
        (t.*k.rotate)(a);
        for (int r = 0; r < 3; ++r) ExpectNear(t.GetRow(r), k.rows[r]);
        EXPECT_EQ(t.GetPos(), Vector3(4, 5, 6));
    }

    Transform z;
    // A quarter turn makes the first row (0, -1, 0), and that is where the point (1, 0, 0) ends
    // up.
    z.RotateZ(kPi / 2);
    Vector3 p(1, 0, 0);
    z.TransformPos(p);
    ExpectNear(p, Vector3(0, -1, 0));
}

TEST(TransformTest, RotateTurnsAboutOwnAxesAndAboutACenter) {
    // RotateY after RotateX turns about the already turned y axis.
    Transform t;
    t.RotateX(kPi / 2);
    t.RotateY(kPi / 2);
    Transform byAxis;
    byAxis.RotateX(kPi / 2);
    // The axis is the y row as RotateX left it; the world y axis would give another result.
    byAxis.Rotate(byAxis.GetRow(1), kPi / 2);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(t[i], byAxis[i], 1e-6f);

    // Turning about a line through a center keeps points on that line fixed.
    Vector3 center(5, -2, 1);
    Vector3 axis = Normalized(Vector3(1, 2, 3));
    Transform r = Translated(Vector3(7, 3, -4));
    r.Rotate(axis, center, 1.1f);
    // Two units along the axis from the center, so the point lies on the line of the turn.
    Vector3 onLine = center + axis * 2.0f;
    // The local point that the unturned transform puts on the line stays there.
    Vector3 local = onLine - Vector3(7, 3, -4);
    Vector3 moved = local;
    r.TransformPos(moved);
    ExpectNear(moved, onLine, 1e-4f);
}

TEST(TransformTest, GetInverseOfScaledTranslation) {
    Transform t;
    t.Scale(Vector3(2, 2, 2));
    t.SetPos(Vector3(4, 0, 0));
    Transform inv = t.GetInverse();
    Vector3 p(4, 0, 0);
    inv.TransformPos(p);
    EXPECT_EQ(p, Vector3(0, 0, 0));
    // A scale of 2 is undone by rows of length 1/2.
    for (int r = 0; r < 3; ++r) EXPECT_FLOAT_EQ(Length(inv.GetRow(r)), 0.5f);
}

TEST(TransformTest, InversesUndoTransformsWithFixedSeed) {
    std::mt19937 gen(1234);
    std::uniform_real_distribution<float> d(-10.0f, 10.0f);
    for (int trial = 0; trial < 50; ++trial) {
        Transform t = RandomRigidScaled(gen);
        Transform inv = t.GetInverse();
        // Three ways to the same inverse. The in-place form must agree closely with GetInverse,
        // while the general one takes a different route and gets a wider tolerance.
        Transform inPlace = t;
        inPlace.Invert();
        Transform general = t;
        general.InvertMatrix();
        for (int i = 0; i < 16; ++i) {
            EXPECT_NEAR(inPlace[i], inv[i], 1e-6f);
            EXPECT_NEAR(general[i], inv[i], 1e-4f);
        }
        Vector3 p(d(gen), d(gen), d(gen));
        Vector3 q = p;
        t.TransformPos(q);
        inv.TransformPos(q);
        ExpectNear(q, p, 1e-3f);

        Transform prod = t;
        // Also checks the position part of the inverse, which must cancel the translation.
        prod.MultiplyMatrix(inv);
        ExpectIdentity(prod, 1e-4f);
    }
}

TEST(TransformTest, InvertMatrixOfGeneralAndSingularMatrices) {
    std::mt19937 gen(99);
    std::uniform_real_distribution<float> d(-2.0f, 2.0f);
    for (int trial = 0; trial < 50; ++trial) {
        Transform m;
        // All sixteen elements are random, so the fourth column takes part too and the rows are
        // not at right angles.
        for (int i = 0; i < 16; ++i) m[i] = d(gen);
        Transform inv = m;
        inv.InvertMatrix();
        Transform prod = m;
        prod.MultiplyMatrix(inv);
        // Random matrices can be badly conditioned; a loose bound still
        // catches a wrong cofactor.
        ExpectIdentity(prod, 2e-3f);
    }

    Transform zero;
    zero.SetZero();
    // A singular matrix must come out as zeros; a division by its zero determinant would leave NaN
    // or infinity, and neither equals 0.
    zero.InvertMatrix();
    for (int i = 0; i < 16; ++i) EXPECT_EQ(zero[i], 0.0f);
}

TEST(TransformTest, TransformTransformAppliesArgumentFirst) {
    // A turn with uneven scale and a different turn in the other matrix do not commute, so a
    // swapped order would show in the result.
    Transform a;
    a.RotateZ(0.4f);
    a.Scale(Vector3(2, 3, 4));
    a.SetPos(Vector3(1, 2, 3));
    Transform b;
    b.RotateX(1.2f);
    b.SetPos(Vector3(-5, 0, 2));
    b[3] = 0.25f;  // the fourth column is left alone

    Transform combined = b;
    a.TransformTransform(combined);
    EXPECT_EQ(combined[3], 0.25f);

    Vector3 p(0.5f, -1.5f, 2.0f);
    Vector3 stepwise = p;
    b.TransformPos(stepwise);
    a.TransformPos(stepwise);
    Vector3 once = p;
    combined.TransformPos(once);
    ExpectNear(once, stepwise, 1e-4f);

    // MultiplyMatrix: o applies first, then the former this.
    Transform full = a;
    // MultiplyMatrix uses the fourth column as well, so the 0.25 must go before the result can
    // match the stepwise one.
    b[3] = 0.0f;
    full.MultiplyMatrix(b);
    Vector3 viaFull = p;
    full.TransformPos(viaFull);
    ExpectNear(viaFull, stepwise, 1e-4f);
}

TEST(TransformTest, NormalizeAndScale) {
    Transform t;
    // Length 5, so normalizing gives (0.6, 0.8, 0). The zero row below has no direction and must
    // stay zero instead of being divided by its length.
    t.SetRow(0, Vector3(3, 4, 0));
    t.SetRow(1, Vector3(0, 0, -2));
    t.SetRow(2, Vector3(0, 0, 0));
    t.SetPos(Vector3(9, 9, 9));
    t.Normalize();
    ExpectNear(t.GetRow(0), Vector3(0.6f, 0.8f, 0));
    ExpectNear(t.GetRow(1), Vector3(0, 0, -1));
    EXPECT_EQ(t.GetRow(2), Vector3(0, 0, 0));
    EXPECT_EQ(t.GetPos(), Vector3(9, 9, 9));

    // Each component multiplies one whole row: 0.6 * 2 = 1.2 in the first and -1 * 3 = -3 in the
    // second. The position is not scaled.
    t.Scale(Vector3(2, 3, 4));
    ExpectNear(t.GetRow(0), Vector3(1.2f, 1.6f, 0));
    ExpectNear(t.GetRow(1), Vector3(0, 0, -3));
    EXPECT_EQ(t.GetPos(), Vector3(9, 9, 9));
}

TEST(TransformTest, LookAtLooksAlongPlusZWithYDown) {
    Transform view;
    // The eye is ten units from the target, so the target must appear at depth 10.
    view.LookAtRH(Vector3(0, 0, 10), Vector3(0, 0, 0), Vector3(0, 1, 0));
    struct Case {
        Vector3 world, viewed;
    } cases[] = {
        {Vector3(0, 0, 10), Vector3(0, 0, 0)},   // the eye
        {Vector3(0, 0, 0), Vector3(0, 0, 10)},   // the target, ahead on +z
        {Vector3(0, 1, 0), Vector3(0, -1, 10)},  // world up is screen down
        {Vector3(1, 0, 0), Vector3(1, 0, 10)},
    };
    for (const Case& c : cases) {
        Vector3 p = c.world;
        view.TransformPos(p);
        ExpectNear(p, c.viewed);
    }
    // A fourth column ending in 1, with 0 at the top, belongs to a view matrix without
    // perspective.
    EXPECT_EQ(view[3], 0.0f);
    EXPECT_EQ(view[15], 1.0f);
}
