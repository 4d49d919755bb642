#include "menus/brick_customize.h"

#include <gtest/gtest.h>

#include <cmath>

#include "shell/save_records.h"

namespace {

const float kPi = 3.14159265f;

SkinTransform Zero() {
    SkinTransform t = {};
    return t;
}

// One finger from p to c.
void Pan(const Vector2& p, const Vector2& c, int& mode, SkinTransform& t) {
    Vector2 cur[2] = {c, Vector2(0.0f, 0.0f)};
    Vector2 prev[2] = {p, Vector2(0.0f, 0.0f)};
    BrickCustomize::GestureStep(cur, prev, 1, mode, t);
}

// Two fingers, each moved by its own step.
void Pinch(const Vector2& p0, const Vector2& v0, const Vector2& p1, const Vector2& v1, int& mode, SkinTransform& t) {
    Vector2 prev[2] = {p0, p1};
    Vector2 cur[2] = {Vector2(p0.x + v0.x, p0.y + v0.y), Vector2(p1.x + v1.x, p1.y + v1.y)};
    BrickCustomize::GestureStep(cur, prev, 2, mode, t);
}

TEST(PhotoGesture, OneFingerPansAlongThePictureAndStopsAtHalfAPicture) {
    int mode = BrickCustomize::GESTURE_IDLE;
    SkinTransform t = Zero();
    Pan(Vector2(500.0f, 300.0f), Vector2(60.0f, 300.0f), mode, t);  // 440 px to the left
    EXPECT_EQ(mode, BrickCustomize::GESTURE_PAN);
    EXPECT_NEAR(t.x, 0.5f, 1e-6f);
    EXPECT_FLOAT_EQ(t.y, 0.0f);
    Pan(Vector2(500.0f, 300.0f), Vector2(400.0f, 100.0f), mode, t);
    EXPECT_FLOAT_EQ(t.x, 0.5f);
    EXPECT_NEAR(t.y, 200.0f / 2 / 400.0f, 1e-6f);

    // A picture turned a quarter and scaled up 1 moves along its own axes.
    SkinTransform turned = Zero();
    turned.rotation = kPi / 2;
    turned.scaleX = 1.0f;
    mode = BrickCustomize::GESTURE_IDLE;
    Pan(Vector2(100.0f, 0.0f), Vector2(12.0f, 0.0f), mode, turned);  // X = 88 * 2 / 2 / 440 = 0.2
    EXPECT_NEAR(turned.x, 0.0f, 1e-6f);
    EXPECT_NEAR(turned.y, 0.2f, 1e-6f);
}

TEST(PhotoGesture, NoPanWhileTurningScalingOrTappingAFace) {
    for (int mode0 : {int(BrickCustomize::GESTURE_TURN), int(BrickCustomize::GESTURE_SCALE),
                      int(BrickCustomize::GESTURE_TAP) + 1}) {
        int mode = mode0;
        SkinTransform t = Zero();
        Pan(Vector2(500.0f, 300.0f), Vector2(60.0f, 300.0f), mode, t);
        EXPECT_EQ(mode, mode0);
        EXPECT_FLOAT_EQ(t.x, 0.0f);
        // Two fingers keep a pending face tap as it is.
        if (mode0 >= BrickCustomize::GESTURE_TAP) {
            Pinch(Vector2(-100.0f, 0.0f), Vector2(-10.0f, 0.0f), Vector2(100.0f, 0.0f), Vector2(10.0f, 0.0f), mode, t);
            EXPECT_EQ(mode, mode0);
            EXPECT_FLOAT_EQ(t.scaleX, 0.0f);
        }
    }
}

TEST(PhotoGesture, SpreadingScalesTwistingTurnsAndTheModeHasHysteresis) {
    // Straight apart along x: a = 0, scaling; only the x scale shrinks.
    int mode = BrickCustomize::GESTURE_PAN;  // a second finger joins a drag
    SkinTransform t = Zero();
    Pinch(Vector2(-100.0f, 0.0f), Vector2(-10.0f, 0.0f), Vector2(100.0f, 0.0f), Vector2(10.0f, 0.0f), mode, t);
    EXPECT_EQ(mode, BrickCustomize::GESTURE_SCALE);
    EXPECT_NEAR(t.scaleX, -0.5f * (20.0f / 200.0f), 1e-6f);
    EXPECT_FLOAT_EQ(t.scaleY, 0.0f);
    EXPECT_FLOAT_EQ(t.rotation, 0.0f);

    // Moving at 60 degrees to the line keeps scaling (a turn needs 72).
    float c = std::cos(kPi / 3) * 10.0f, s = std::sin(kPi / 3) * 10.0f;
    Pinch(Vector2(-100.0f, 0.0f), Vector2(-c, -s), Vector2(100.0f, 0.0f), Vector2(c, s), mode, t);
    EXPECT_EQ(mode, BrickCustomize::GESTURE_SCALE);
    // Across the line: a turn; each finger adds its tangential step over the radius.
    Pinch(Vector2(-100.0f, 0.0f), Vector2(0.0f, 10.0f), Vector2(100.0f, 0.0f), Vector2(0.0f, -10.0f), mode, t);
    EXPECT_EQ(mode, BrickCustomize::GESTURE_TURN);
    EXPECT_NEAR(t.rotation, 0.25f * (10.0f + 10.0f) / 100.0f, 1e-6f);
    // The other way round turns back; at 60 degrees the turn goes on.
    Pinch(Vector2(-100.0f, 0.0f), Vector2(0.0f, -10.0f), Vector2(100.0f, 0.0f), Vector2(0.0f, 10.0f), mode, t);
    EXPECT_NEAR(t.rotation, 0.0f, 1e-6f);
    Pinch(Vector2(-100.0f, 0.0f), Vector2(-c, -s), Vector2(100.0f, 0.0f), Vector2(c, s), mode, t);
    EXPECT_EQ(mode, BrickCustomize::GESTURE_TURN);

    // From idle, fingers circling each other start a turn at once.
    mode = BrickCustomize::GESTURE_IDLE;
    Pinch(Vector2(0.0f, -50.0f), Vector2(10.0f, 0.0f), Vector2(0.0f, 50.0f), Vector2(-10.0f, 0.0f), mode, t);
    EXPECT_EQ(mode, BrickCustomize::GESTURE_TURN);
    // One still finger chooses nothing and changes nothing.
    mode = BrickCustomize::GESTURE_IDLE;
    SkinTransform still = Zero();
    Pinch(Vector2(-100.0f, 0.0f), Vector2(0.0f, 0.0f), Vector2(100.0f, 0.0f), Vector2(10.0f, 0.0f), mode, still);
    EXPECT_EQ(mode, BrickCustomize::GESTURE_IDLE);
    EXPECT_FLOAT_EQ(still.scaleX, 0.0f);
}

TEST(PhotoGesture, ScalesStayInTheirRangeAndCoincidentFingersAreHarmless) {
    int mode = BrickCustomize::GESTURE_SCALE;
    SkinTransform t = Zero();
    for (int i = 0; i < 50; ++i)  // spread far along the diagonal
        Pinch(Vector2(-10.0f, -10.0f), Vector2(-40.0f, -40.0f), Vector2(10.0f, 10.0f), Vector2(40.0f, 40.0f), mode,
              t);
    EXPECT_FLOAT_EQ(t.scaleX, -0.9f);
    EXPECT_FLOAT_EQ(t.scaleY, -0.9f);
    for (int i = 0; i < 50; ++i)  // and pinch in hard
        Pinch(Vector2(-100.0f, -100.0f), Vector2(90.0f, 90.0f), Vector2(100.0f, 100.0f), Vector2(-90.0f, -90.0f), mode,
              t);
    EXPECT_FLOAT_EQ(t.scaleX, 1.0f);
    EXPECT_FLOAT_EQ(t.scaleY, 1.0f);

    // Both fingers on one spot: no radius, so no turn and no scale, and no NaN saved.
    for (int m0 : {int(BrickCustomize::GESTURE_TURN), int(BrickCustomize::GESTURE_SCALE)}) {
        mode = m0;
        SkinTransform z = Zero();
        Pinch(Vector2(5.0f, 5.0f), Vector2(10.0f, 0.0f), Vector2(5.0f, 5.0f), Vector2(0.0f, 10.0f), mode, z);
        EXPECT_TRUE(std::isfinite(z.rotation) && std::isfinite(z.scaleX) && std::isfinite(z.scaleY));
    }
}

}  // namespace
