/*
 * Checks splines and the paths sampled from them against Bezier curves and hand-computed
 * distances. A spline takes its controls first and is then evaluated with t from 0 to 1. A path
 * keeps nodes with their running distance from the start, and its t is a fraction of the whole
 * length. Adding, inserting or loading nodes has to keep those distances right, because
 * interpolation and the nearest-position search depend on them.
 */
#include "foundation/bezier.h"
#include "foundation/path.h"
#include "foundation/spline.h"

#include <gtest/gtest.h>

namespace {

void ExpectNear(const Vector3& got, const Vector3& want, float eps = 1e-5f) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
    EXPECT_NEAR(got.z, want.z, eps);
}

}  // namespace

TEST(SplineTest, ClampedCubicIsTheBezierOfItsControls) {
    const Vector3 pts[] = {Vector3(0, 0, 0), Vector3(1, 4, -2), Vector3(5, -3, 1), Vector3(6, 2, 8)};
    Spline spline;
    TBezier<Vector3> bezier;
    for (const Vector3& p : pts) {
        spline.AddControl(p);
        bezier.points.Push(p);
    }
    bezier.CalcCoefficients();
    EXPECT_EQ(spline.GetDegree(), 3);
    // 4 controls + degree 3 + 1 = 8 knots. Four equal knots at each end clamp the curve to its
    // first and last control and leave a single span, which is why it equals the Bezier curve.
    ASSERT_EQ(spline.knots.Count(), 8);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(spline.knots[i], i < 4 ? 0.0f : 1.0f);

    for (float t : {0.05f, 0.3f, 0.5f, 0.9f, 0.999f}) {
        Vector3 s, b;
        spline.Interpolate(t, s);
        bezier.Interpolate(t, b);
        ExpectNear(s, b, 1e-4f);
    }
    Vector3 end;
    spline.Interpolate(0.0f, end);
    // The ends must be hit exactly, with no tolerance, including t = 1, which lies on the last
    // knot.
    EXPECT_EQ(end, pts[0]);
    spline.Interpolate(1.0f, end);
    EXPECT_EQ(end, pts[3]);

    // The basis functions sum to 1 inside the curve.
    float sum = 0.0f;
    for (int i = 0; i < 4; ++i) sum += spline.CalcN(i, 3, 0.4f);
    EXPECT_NEAR(sum, 1.0f, 1e-6f);
    float dsum = 0.0f;
    for (int i = 0; i < 4; ++i) dsum += spline.CalcDNdt(i, 3, 0.4f);
    // The basis functions add up to a constant, so their derivatives add up to 0.
    EXPECT_NEAR(dsum, 0.0f, 1e-5f);

    // The last argument limits the distance: control 2 is 0.5 away and qualifies, while a point
    // with no control in reach gives -1.
    EXPECT_EQ(spline.GetNearestControl(5, -3, 1.5f, 1.0f), 2);
    EXPECT_EQ(spline.GetNearestControl(50, 50, 50, 1.0f), -1);

    // The degree is clamped to 0 to 6 instead of being rejected.
    spline.SetDegree(9);
    EXPECT_EQ(spline.GetDegree(), 6);
    spline.SetDegree(-2);
    EXPECT_EQ(spline.GetDegree(), 0);
}

TEST(SplineTest, FewControlsLowerTheDegreeAndLoopsStayClosed) {
    // Two controls under degree 3: a straight line.
    Spline line;
    line.AddControl(0, 0, 0);
    line.AddControl(10, 0, 0);
    Vector3 p;
    line.Interpolate(0.25f, p);
    ExpectNear(p, Vector3(2.5f, 0, 0));
    EXPECT_NEAR(line.CalcLength(0.1f), 10.0f, 1e-4f);

    Spline loop;
    loop.SetLoop(true);
    const Vector3 square[] = {Vector3(0, 0, 0), Vector3(10, 0, 0), Vector3(10, 10, 0), Vector3(0, 10, 0)};
    for (const Vector3& c : square) loop.AddControl(c);
    Vector3 start, finish;
    loop.Interpolate(0.0f, start);
    loop.Interpolate(1.0f, finish);
    ExpectNear(start, finish, 1e-4f);
    // A uniform cubic loop over a square stays inside it.
    for (float t = 0.0f; t <= 1.0f; t += 0.05f) {
        loop.Interpolate(t, p);
        EXPECT_GE(p.x, -1e-4f);
        EXPECT_LE(p.x, 10.0001f);
    }
}

TEST(PathTest, LengthInterpolationInsertAndNearest) {
    Path path;
    path.AddNode(Vector3(0, 0, 0));
    path.AddNode(Vector3(3, 4, 0));
    path.AddNode(Vector3(3, 4, 12));
    // The segments measure 5 (a 3-4-5 triangle) and 12.
    EXPECT_FLOAT_EQ(path.GetLength(), 17.0f);
    EXPECT_FLOAT_EQ(path.GetNode(1).distance, 5.0f);

    struct Case {
        float t;
        Vector3 want;
    } cases[] = {
        {0.0f, Vector3(0, 0, 0)},
        {0.5f, Vector3(3, 4, 3.5f)},  // 8.5 along: 3.5 up the second segment
        {2.5f / 17.0f, Vector3(1.5f, 2, 0)},
        {1.0f, Vector3(3, 4, 12)},
    };
    for (const Case& c : cases) {
        Vector3 p;
        path.Interpolate(c.t, p);
        ExpectNear(p, c.want, 1e-5f);
    }
    // InterpolateN divides t evenly over the segments, not by length: 0.75 of 2 segments is half
    // way up the second, z = 6. By length it would be 12.75 along, z = 7.75.
    ExpectNear(path.InterpolateN(0.75f), Vector3(3, 4, 6));

    Vector3 tangent;
    path.GetTangent(0.75f, tangent);  // late in the last segment
    ExpectNear(tangent, Vector3(0, 0, 1));
    path.GetTangent(5.0f / 17.0f, tangent);  // at the corner: half way between
    ExpectNear(tangent, Normalized(Vector3(0.6f, 0.8f, 1.0f)));
    ExpectNear(path.GetNodeTangent(0), Vector3(0.6f, 0.8f, 0));

    // Nearest node: equal distances give the first.
    EXPECT_EQ(path.GetNearestNode(Vector3(1.5f, 2, 0)), 0);
    EXPECT_EQ(path.GetNearestNode(Vector3(3, 4, 7)), 2);
    // The point projects 8.5 up the second segment: 5 + 8.5 = 13.5 of 17.
    EXPECT_NEAR(path.GetNearestPos(Vector3(3, 5, 8.5f)), 13.5f / 17.0f, 1e-5f);
    // Beyond the end of the segment into the nearest node: the next segment.
    EXPECT_NEAR(path.GetNearestPos(Vector3(4, 4, 0.5f)), 5.5f / 17.0f, 1e-5f);
    // Behind the next segment: clamped to its start; near the first node: 0.
    EXPECT_NEAR(path.GetNearestPos(Vector3(3.5f, 4.5f, -3)), 5.0f / 17.0f, 1e-5f);
    // The point projects 0.7 along the first segment, yet the result is exactly 0.
    EXPECT_EQ(path.GetNearestPos(Vector3(0.5f, 0.5f, 0)), 0.0f);

    // Inserting a detour lengthens every later distance.
    path.InsertNode(1, Vector3(0, 4, 0));
    ASSERT_EQ(path.GetNodeCount(), 4);
    EXPECT_FLOAT_EQ(path.GetNode(1).distance, 4.0f);
    EXPECT_FLOAT_EQ(path.GetNode(2).distance, 7.0f);
    EXPECT_FLOAT_EQ(path.GetLength(), 19.0f);
    // An index past the end appends the node, which adds 1 to the length.
    path.InsertNode(99, Vector3(3, 4, 13));
    EXPECT_FLOAT_EQ(path.GetLength(), 20.0f);

    Path empty;
    Vector3 zero(1, 1, 1);
    // An empty path overwrites the output with zero; the ones set above would show an untouched
    // value.
    empty.Interpolate(0.5f, zero);
    EXPECT_EQ(zero, Vector3(0, 0, 0));
    EXPECT_EQ(empty.GetNearestNode(Vector3(0, 0, 0)), -1);
    EXPECT_EQ(empty.GetLength(), 0.0f);
}

TEST(PathTest, LoadSamplesTheSpline) {
    Spline spline;
    spline.AddControl(0, 0, 0);
    spline.AddControl(4, 0, 0);
    spline.AddControl(4, 4, 0);
    Path path;
    path.Load(spline, 8);
    // 8 steps need 9 nodes, both ends included.
    ASSERT_EQ(path.GetNodeCount(), 9);
    EXPECT_EQ(path.GetNodePos(0), Vector3(0, 0, 0));
    EXPECT_EQ(path.GetNodePos(8), Vector3(4, 4, 0));
    // A step of 0.125 is 1/8, so both sides add up the same chords; a different step would give
    // another length.
    EXPECT_NEAR(path.GetLength(), spline.CalcLength(0.125f), 1e-4f);
}
