/*
 * Checks rectangle clipping and merging, and Bezier evaluation, against results worked out by hand
 * or by a second method. Curves that have points get CalcCoefficients before Interpolate, since
 * the coefficients depend on the points. Simple inputs are compared exactly, the general curve
 * within a tolerance.
 */
#include "foundation/bezier.h"
#include "foundation/rect.h"
#include "foundation/vector.h"

#include <gtest/gtest.h>

using Nox::TRect;

// When the clip misses, ClipTo returns false and zeroes the size on the axis that misses: a clip
// at x 20 against width 10 leaves width 0 but height 10.
TEST(RectTest, ClipToTable) {
    struct Case {
        TRect<int> rect, clip;
        bool kept;
        TRect<int> want;
    } cases[] = {
        {{0, 0, 10, 10}, {5, 5, 10, 10}, true, {5, 5, 5, 5}},
        {{0, 0, 10, 10}, {20, 0, 5, 5}, false, {0, 0, 0, 10}},
        {{0, 0, 10, 10}, {0, 20, 5, 5}, false, {0, 0, 10, 0}},
        {{2, 3, 4, 5}, {0, 0, 100, 100}, true, {2, 3, 4, 5}},
        {{-5, -5, 30, 30}, {0, 0, 10, 8}, true, {0, 0, 10, 8}},
        {{0, 0, 0, 10}, {0, 0, 10, 10}, false, {0, 0, 0, 10}},   // empty: unchanged
        {{0, 0, 10, 10}, {0, 0, 10, -1}, false, {0, 0, 10, 10}},
    };
    for (const Case& c : cases) {
        TRect<int> r = c.rect;
        EXPECT_EQ(r.ClipTo(c.clip), c.kept) << c.rect.x << "," << c.rect.y;
        EXPECT_EQ(r, c.want) << r.x << " " << r.y << " " << r.width << " " << r.height;
    }
}

TEST(RectTest, UnionCoversBoth) {
    TRect<float> r(10, 10, 5, 5);
    // Right is max(15, 2) and bottom is max(15, 32), so the size is 15 by 32 - 10 = 22.
    r.Union(TRect<float>(0, 12, 2, 20));
    EXPECT_EQ(r, TRect<float>(0, 10, 15, 22));
    // A point-sized rectangle grows to hold further points.
    TRect<float> p(3, 4, 0, 0);
    p.Union(TRect<float>(-1, 9, 0, 0));
    EXPECT_EQ(p, TRect<float>(-1, 4, 4, 5));
}

namespace {

// De Casteljau's construction: an independent way to evaluate the curve.
Vector3 DeCasteljau(Nox::Array<Vector3> pts, float t) {
    // Overwriting in place works because pts[i + 1] still holds the previous pass's value when it
    // is read. At least one point is required.
    for (int n = pts.Count() - 1; n > 0; --n)
        for (int i = 0; i < n; ++i) pts[i] = Lerp(pts[i], pts[i + 1], t);
    return pts[0];
}

}  // namespace

TEST(BezierTest, MatchesDeCasteljauAndIsLinearForTwoPoints) {
    TBezier<Vector3> line;
    line.points.Push(Vector3(0, 0, 0));
    line.points.Push(Vector3(4, 8, -4));
    line.CalcCoefficients();
    Vector3 out;
    line.Interpolate(0.25f, out);
    EXPECT_EQ(out, Vector3(1, 2, -1));

    TBezier<Vector3> curve;
    const Vector3 pts[] = {Vector3(0, 0, 0), Vector3(1, 3, 0), Vector3(4, -2, 1), Vector3(6, 1, 5),
                           Vector3(2, 2, 2)};
    for (const Vector3& p : pts) curve.points.Push(p);
    curve.CalcCoefficients();
    const float binomial[] = {1, 4, 6, 4, 1};
    ASSERT_EQ(curve.coefficients.Count(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(curve.coefficients[i], binomial[i]);
    // 1.3 checks that t past the end extrapolates instead of being clamped.
    for (float t : {0.0f, 0.1f, 0.5f, 0.77f, 1.0f, 1.3f}) {
        curve.Interpolate(t, out);
        Vector3 want = DeCasteljau(curve.points, t);
        EXPECT_NEAR(out.x, want.x, 1e-4f) << t;
        EXPECT_NEAR(out.y, want.y, 1e-4f) << t;
        EXPECT_NEAR(out.z, want.z, 1e-4f) << t;
    }

    TBezier<Vector3> empty;
    // Preset to ones so that an out left untouched would fail.
    out = Vector3(1, 1, 1);
    empty.Interpolate(0.5f, out);
    EXPECT_EQ(out, Vector3(0, 0, 0));
}
