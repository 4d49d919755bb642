/*
 * Tests sampled easing curves and the motions that use them. A Parametric holds evenly spaced
 * samples over 0 to 1, filled from data, from a function or by simulating an approach or a spring,
 * and Interpolate reads between them. A Motion maps its time through a window to progress, passes
 * that through the curve and blends position, angle and scale keys into a transform. Time is kept
 * in the Motion, so SetTime, Start or AddTime must come before the Interpolate that should see it.
 */
#include "foundation/motion.h"
#include "foundation/parametric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

#include "tests/foundation/data/easing_table.inc"

// Builds a curve from literal samples. An empty list leaves no samples at all, and such a curve
// reads as 0.
Parametric FromSamples(std::initializer_list<float> values) {
    Nox::Array<float> data;
    for (float v : values) data.Push(v);
    Parametric p;
    p.InitData(data);
    return p;
}

float Square(float s) { return s * s; }

}  // namespace

TEST(ParametricTest, InterpolateTable) {
    // Five samples make four segments, so t = 0.625 is position 2.5, halfway from 4 to 6. Outside
    // 0 to 1 the end segment is extended: {0, 1, 0} at 1.25 is position 2.5, giving 1 - 1.5 =
    // -0.5. A single sample is constant.
    struct Case {
        Parametric curve;
        float t, want;
    } cases[] = {
        {Parametric(), 0.25f, 0.25f},
        {Parametric(), 1.5f, 1.5f},     // extended past the end
        {Parametric(), -0.5f, -0.5f},   // and before the start
        {FromSamples({0, 1, 0}), 0.75f, 0.5f},
        {FromSamples({0, 1, 0}), 1.25f, -0.5f},
        {FromSamples({0, 2, 4, 6, 8}), 0.625f, 5.0f},
        {FromSamples({7}), 0.3f, 7.0f},
        {FromSamples({7}), -9.0f, 7.0f},
        {FromSamples({}), 0.5f, 0.0f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(c.curve.Interpolate(c.t), c.want) << "t = " << c.t;
}

TEST(ParametricTest, InitDataCopiesAndDivides) {
    Parametric p = FromSamples({0, 5, 10});
    // The source is the curve's own array, so the values must be read before the old samples are
    // cleared. Dividing by 10 turns 5 into 0.5.
    p.InitData(p.samples, 10.0f);
    ASSERT_EQ(p.samples.Count(), 3);
    EXPECT_FLOAT_EQ(p.samples[1], 0.5f);
    EXPECT_FLOAT_EQ(p.samples[2], 1.0f);

    Parametric q;
    q = p;
    // The reset to two linear samples must not reach q, which keeps its own three.
    p.InitLinear();
    EXPECT_EQ(q.samples.Count(), 3);
    EXPECT_EQ(p.samples.Count(), 2);
}

TEST(ParametricTest, InitFuncSamplesAtWholeStepsAndEndsAtOne) {
    // A step that divides 1 gives 1 / step segments and one sample more. Values such as 0.1f are
    // not exact, so the count has to tolerate rounding. Steps that are zero, negative or above 1
    // leave just the two ends.
    struct Case {
        float step;
        int count;
    } cases[] = {
        {0.1f, 11}, {0.01f, 101}, {0.0125f, 81}, {0.25f, 5}, {1.0f / 3.0f, 4},
        {0.3f, 5},  // 0, 0.3, 0.6, 0.9 and the end
        {2.0f, 2}, {0.0f, 2}, {-1.0f, 2},
    };
    for (const Case& c : cases) {
        Parametric p;
        p.InitFunc(Square, c.step);
        ASSERT_EQ(p.samples.Count(), c.count) << "step " << c.step;
        EXPECT_EQ(p.samples[0], 0.0f);
        EXPECT_EQ(p.samples.Last(), 1.0f) << "step " << c.step;
        if (c.step > 0.0f) {
            // Exact equality holds only if each position is computed as k * step; a running sum
            // would collect rounding errors.
            for (int k = 0; k + 1 < c.count; ++k) EXPECT_EQ(p.samples[k], Square(float(k) * c.step));
        }
    }
}

TEST(ParametricTest, GameSpringsAndApproachSettleExactlyOnTarget) {
    const float dt = 0.0125f;
    struct Spring {
        float stiffness, speed, damping;
    } springs[] = {{128, 0, 8}, {180, 12, 18}, {200, 1, 10}, {8, 0, 2}, {6, 0, 2}};
    for (const Spring& s : springs) {
        SCOPED_TRACE(testing::Message() << s.stiffness << "," << s.speed << "," << s.damping);
        Parametric p;
        p.InitDiffAccel(s.stiffness, s.speed, s.damping, dt);
        EXPECT_EQ(p.samples[0], 0.0f);
        EXPECT_EQ(p.samples.Last(), 1.0f);
        EXPECT_GT(p.samples.Count(), 10);
        // 2000 samples of 0.0125 s are 25 s. The bound also shows that the curve settled by itself
        // and did not run into the sample limit.
        EXPECT_LT(p.samples.Count(), 2000);  // settles within 25 s of play
        for (float v : p.samples) ASSERT_TRUE(std::isfinite(v));
        EXPECT_FLOAT_EQ(p.Interpolate(1.0f), 1.0f);
        EXPECT_FLOAT_EQ(p.Interpolate(0.0f), 0.0f);
    }

    Parametric speed;
    speed.InitDiffSpeed(4, dt);
    EXPECT_EQ(speed.samples[0], 0.0f);
    EXPECT_EQ(speed.samples.Last(), 1.0f);
    EXPECT_LT(speed.samples.Count(), 2000);
    // Each step covers 4 * 0.0125 = 0.05 of the remaining distance, so the approach cannot
    // overshoot and never falls.
    for (int i = 1; i < speed.samples.Count(); ++i) ASSERT_GE(speed.samples[i], speed.samples[i - 1]);

    // The general form runs from start to target.
    Parametric moved;
    moved.InitDiffAccel(128, 0, 8, 2.0f, 5.0f, dt);
    EXPECT_EQ(moved.samples[0], 2.0f);
    EXPECT_EQ(moved.samples.Last(), 5.0f);
}

// The game's approach and springs inside the unit interval, against values
// that make_easing.py simulates from the curves' descriptions on its own.
TEST(ParametricTest, CurvesMatchAnIndependentSimulationAtInteriorPoints) {
    const float dt = 0.0125f;
    // Matched to kEasingCurves by index alone, so both lists need the same order. The count check
    // below guards the indexing but would not notice two swapped entries.
    const std::function<void(Parametric&)> builds[] = {
        [&](Parametric& p) { p.InitDiffSpeed(4, dt); },
        [&](Parametric& p) { p.InitDiffAccel(128, 0, 8, dt); },
        [&](Parametric& p) { p.InitDiffAccel(180, 12, 18, dt); },
        [&](Parametric& p) { p.InitDiffAccel(200, 1, 10, dt); },
        [&](Parametric& p) { p.InitDiffAccel(8, 0, 2, dt); },
        [&](Parametric& p) { p.InitDiffAccel(6, 0, 2, dt); },
        [&](Parametric& p) { p.InitDiffAccel(128, 0, 8, 2, 5, dt); },
    };
    const int count = int(sizeof(kEasingCurves) / sizeof(kEasingCurves[0]));
    ASSERT_EQ(count, int(sizeof(builds) / sizeof(builds[0])));
    for (int k = 0; k < count; ++k) {
        const EasingCurve& want = kEasingCurves[k];
        SCOPED_TRACE(want.name);
        Parametric p;
        builds[k](p);
        EXPECT_EQ(p.samples.Count(), want.samples);
        for (const EasingPoint& e : want.points)
            EXPECT_NEAR(p.Interpolate(e.t), e.value, 2e-5f * std::fabs(e.value)) << "t = " << e.t;
    }
}

TEST(ParametricTest, UnsettledSimulationStopsAtTheSampleLimit) {
    // rate * dt = 2 swings between 0 and 2 for ever.
    Parametric p;
    // Each step moves by twice the remaining distance, from 0 to 2 and back to 0. The limit ends
    // the loop, and the closing sample at the target accounts for the + 1.
    p.InitDiffSpeed(160, 0.0125f);
    EXPECT_EQ(p.samples.Count(), Parametric::MAX_SIMULATED_SAMPLES + 1);
    EXPECT_EQ(p.samples.Last(), 1.0f);

    // An undamped spring never settles either.
    p.InitDiffAccel(8, 0, 0, 0.0125f);
    EXPECT_EQ(p.samples.Count(), Parametric::MAX_SIMULATED_SAMPLES + 1);
    EXPECT_EQ(p.samples.Last(), 1.0f);
}

TEST(MotionTest, PositionFollowsItsWindow) {
    Motion m;
    // Progress is (time - 1) / 2: time 2.5 gives 0.75 and x = 7.5. Before and after the window it
    // is held at 0 and 1, so the default curve's extension outside 0 to 1 does not show here.
    m.SetPos(Vector3(0, 0, 0), Vector3(10, 0, 0), Parametric(), Range<float>(1, 3));
    struct Case {
        float time, x;
    } cases[] = {{0.5f, 0}, {1.0f, 0}, {2.0f, 5}, {2.5f, 7.5f}, {4.0f, 10}};
    for (const Case& c : cases) {
        m.SetTime(c.time);
        EXPECT_FLOAT_EQ(m.Interpolate().GetPos().x, c.x) << "time " << c.time;
    }

    // The argument is a delay, stored as negative time. Adding 5 brings it to 3, exactly the end
    // of the window.
    m.Start(2);
    EXPECT_EQ(m.time, -2.0f);
    EXPECT_EQ(m.Interpolate().GetPos(), Vector3(0, 0, 0));
    m.AddTime(5);
    EXPECT_EQ(m.Interpolate().GetPos(), Vector3(10, 0, 0));

    // Several keys share the eased progress evenly.
    Nox::Array<Vector3> keys;
    keys.Push(Vector3(0, 0, 0));
    keys.Push(Vector3(0, 10, 0));
    keys.Push(Vector3(0, 30, 0));
    m.SetPos(keys, Parametric(), Range<float>(0, 1));
    // Three keys make two equal segments, so 0.75 is position 1.5, halfway from 10 to 30, whatever
    // the distance between the keys.
    m.SetTime(0.75f);
    EXPECT_FLOAT_EQ(m.Interpolate().GetPos().y, 20.0f);

    // An empty window jumps from the start to the end.
    m.SetPosTime(Range<float>(2, 2));
    // A window of no length has no quotient to compute, so it acts as a switch, and time 2 itself
    // already counts as the end. SetPosTime changed the window and kept the keys.
    m.SetTime(1.9f);
    EXPECT_FLOAT_EQ(m.Interpolate().GetPos().y, 0.0f);
    m.SetTime(2.0f);
    EXPECT_FLOAT_EQ(m.Interpolate().GetPos().y, 30.0f);

    // A reversed window runs from the last key back to the first.
    m.SetPosTime(Range<float>(1, 0));
    // The same formula with a negative length: (0.25 - 1) / (0 - 1) = 0.75, hence 20. Times below
    // 0 are held at the last key and times above 1 at the first.
    m.SetTime(0.25f);
    EXPECT_FLOAT_EQ(m.Interpolate().GetPos().y, 20.0f);
    m.SetTime(-1.0f);
    EXPECT_FLOAT_EQ(m.Interpolate().GetPos().y, 30.0f);
    m.SetTime(2.0f);
    EXPECT_FLOAT_EQ(m.Interpolate().GetPos().y, 0.0f);
}

TEST(MotionTest, AngleAndScaleBuildTheTransform) {
    Motion m;
    EXPECT_EQ(m.Interpolate(), Nox::Transform::Identity());

    const float kPi = 3.14159265f;
    m.SetAngle(Vector3(0, 0, 0), Vector3(0.4f, 0.8f, kPi), Parametric(), Range<float>(0, 2));
    m.SetScale(Vector3(1, 1, 1), Vector3(3, 5, 7), Parametric(), Range<float>(0, 1));
    m.SetPos(Vector3(1, 2, 3), Vector3(1, 2, 3), Parametric(), Range<float>(0, 1));
    // Time 1 is halfway through the angle window, giving 0.2, 0.4 and half of kPi, but at the end
    // of the scale window, so each property keeps its own progress.
    m.SetTime(1.0f);
    Nox::Transform want;
    // Rotations and scaling do not commute, so this order of X, Y, Z, scale and then position is
    // part of what is tested.
    want.RotateX(0.2f);
    want.RotateY(0.4f);
    want.RotateZ(kPi / 2);
    want.Scale(Vector3(3, 5, 7));
    want.SetPos(Vector3(1, 2, 3));
    Nox::Transform got = m.Interpolate();
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(got[i], want[i], 1e-5f) << i;

    // A copy runs on its own.
    Motion copy(m);
    m.Reset();
    EXPECT_EQ(m.Interpolate(), Nox::Transform::Identity());
    got = copy.Interpolate();
    // Element 12 is the x position. The tolerance of 0 demands the exact value, which shows that
    // resetting the source left the copy's keys and time alone.
    EXPECT_NEAR(got[12], 1.0f, 0.0f);

    // No scale keys: zero axes.
    copy.scaleKeys.RemoveAll();
    // Missing scale keys count as scale 0 and not 1, so the three axis rows vanish while the
    // position stays.
    got = copy.Interpolate();
    for (int r = 0; r < 3; ++r) EXPECT_EQ(got.GetRow(r), Vector3(0, 0, 0));
    EXPECT_EQ(got.GetPos(), Vector3(1, 2, 3));
}
