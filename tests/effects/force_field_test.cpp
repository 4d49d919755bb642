/*
 * Exercises the global force fields and the global effect complexity: range checks, how a push
 * weakens with distance, which way it points and how several fields add up. Tests write fields
 * with SetForceField and read them back through GetForcePower and GetForceAccel. Both globals
 * outlive a test, so the fixture returns the fields to zero power and the complexity to 1 after
 * each one.
 */
#include "effects/force_field.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class ForceFieldTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (int i = 0; i < FORCE_FIELD_COUNT; ++i) SetForceField(i, Vector3(), 0.0f);
        SetEffectComplexity(1.0f);
    }
};

TEST_F(ForceFieldTest, ComplexityIsClamped) {
    const struct {
        float in, want;
    } cases[] = {{1.7f, 1.0f}, {-2.0f, 0.0f}, {0.25f, 0.25f}, {NAN, 0.0f}};
    for (const auto& c : cases) {
        SetEffectComplexity(c.in);
        EXPECT_EQ(g_complexity, c.want) << c.in;
        EXPECT_EQ(GetEffectComplexity(), c.want);
    }
}

TEST_F(ForceFieldTest, ComplexityFollowsTheDrawingLoad) {
    // Full up to 4000 primitives, zero from 10000, and between them 1 - t * t with t = (n - 4000)
    // / 6000: 7000 gives t = 0.5 and 0.75, 5500 gives t = 0.25 and 0.9375.
    const struct {
        int primitives;
        float want;
    } cases[] = {{0, 1.0f}, {4000, 1.0f}, {7000, 0.75f}, {10000, 0.0f}, {50000, 0.0f}, {5500, 1.0f - 0.0625f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(EffectComplexityForLoad(c.primitives), c.want) << c.primitives;
}

TEST_F(ForceFieldTest, BadIndicesAndDeadFieldsPushNothing) {
    SetForceField(3, Vector3(1, 2, 3), 5.0f);
    SetForceField(-1, Vector3(1, 2, 3), 5.0f);
    for (int i = 0; i < FORCE_FIELD_COUNT; ++i) EXPECT_EQ(gForceField[i].power, 0.0f);
    EXPECT_EQ(GetForcePower(5, Vector3()), 0.0f);
    EXPECT_EQ(GetForcePower(-1, Vector3()), 0.0f);
    EXPECT_EQ(GetForceAccel(5, Vector3(1, 0, 0)), Vector3());

    SetForceField(0, Vector3(), 0.0f);
    EXPECT_EQ(GetForceAccel(0, Vector3(1, 0, 0)), Vector3());
    SetForceField(0, Vector3(), -1.0f);
    EXPECT_EQ(GetForcePower(0, Vector3(1, 0, 0)), 0.0f);
}

TEST_F(ForceFieldTest, PushFallsOffWithXYDistanceOnly) {
    SetForceField(1, Vector3(100, 200, 0), 1.0f);
    // Right under the field at any height: the full push, along z.
    Vector3 a = GetForceAccel(1, Vector3(100, 200, -50));
    EXPECT_FLOAT_EQ(a.z, -8000.0f);
    EXPECT_FLOAT_EQ(a.x, 0.0f);
    EXPECT_FLOAT_EQ(GetForcePower(1, Vector3(100, 200, 999)), 1.0f);

    // The values fit 1 / (1 + d / 32) cubed: 32 away gives 1/8, 96 away gives 1/64.
    const struct {
        float dx, want;
    } cases[] = {{32, 1.0f / 8}, {96, 1.0f / 64}, {-32, 1.0f / 8}};
    for (const auto& c : cases) {
        Vector3 p(100 + c.dx, 200, 0);
        EXPECT_FLOAT_EQ(GetForcePower(1, p), c.want) << c.dx;
        Vector3 acc = GetForceAccel(1, p);
        EXPECT_FLOAT_EQ(acc.x, std::copysign(8000.0f * c.want, c.dx)) << c.dx;
        EXPECT_FLOAT_EQ(acc.y, 0.0f);
    }
    // Direction in three axes, strength from x and y only.
    Vector3 d = GetForceAccel(1, Vector3(100 + 32, 200, 32));
    EXPECT_NEAR(Length(d), 1000.0f, 0.01f);
    EXPECT_NEAR(d.x, d.z, 0.01f);

    // There is no direction to push in here, so the result has to be zero and not a division by a
    // zero length.
    EXPECT_EQ(GetForceAccel(1, Vector3(100, 200, 0)), Vector3());  // exactly at the field
}

TEST_F(ForceFieldTest, SummedPushAddsAllFields) {
    SetForceField(0, Vector3(0, 0, 0), 1.0f);
    SetForceField(2, Vector3(64, 0, 0), 1.0f);
    Vector3 mid = GetForceAccel(Vector3(32, 0, 0));  // pushed both ways equally
    EXPECT_NEAR(mid.x, 0.0f, 1e-3f);
    // 32 from the first field and 96 from the second, both pushing towards -x: 1000 + 125 = 1125.
    Vector3 side = GetForceAccel(Vector3(-32, 0, 0));
    EXPECT_FLOAT_EQ(side.x, -8000.0f / 8 - 8000.0f / 64);
}

}  // namespace
