#include <gtest/gtest.h>

#include <cmath>

#include "shell/game_clock.h"

namespace {

const float kPi = 3.14159265358979f;

struct ClockTest : ::testing::Test {
    void SetUp() override {
        ScreenOffset(Vector<float, 2>(0.0f, 0.0f));
        ShakeScreen(3.0f, 1.0f, -10.0f);  // the start state: long over
    }
};

TEST_F(ClockTest, ShakeFollowsItsEnvelope) {
    struct Case {
        float radius, duration, delay, advance;
        float x, y;  // expected shake around the steady offset
    };
    const Case cases[] = {
        // Half-way through a 0.4 s shake of radius 4: half the radius.
        {4.0f, 0.4f, 0.0f, 0.2f, 2.0f * std::sin(4.6f * kPi), 2.0f * std::cos(5.8f * kPi)},
        // At and past the end, and at the very start: nothing.
        {4.0f, 0.4f, 0.0f, 0.4f, 0.0f, 0.0f},
        {4.0f, 0.4f, 0.0f, 0.9f, 0.0f, 0.0f},
        {4.0f, 0.4f, 0.0f, 0.0f, 0.0f, 0.0f},
        // The delay runs first with no shake.
        {5.0f, 1.0f, 0.5f, 0.3f, 0.0f, 0.0f},
        {5.0f, 1.0f, 0.5f, 0.5f, 0.0f, 0.0f},
        // 0.25 s after the delay: 3/4 of the radius.
        {5.0f, 1.0f, 0.5f, 0.75f, 3.75f * std::sin(23.0f * kPi * 0.25f), 3.75f * std::cos(29.0f * kPi * 0.25f)},
    };
    for (const Case& c : cases) {
        ScreenOffset(Vector<float, 2>(10.0f, -20.0f));
        ShakeScreen(c.radius, c.duration, c.delay);
        g_shakeTime += c.advance;  // the shake's user advances the clock
        Vector<float, 3> off = GetShakeOffset();
        EXPECT_NEAR(off.x, 10.0f + c.x, 1e-4f) << c.delay << " " << c.advance;
        EXPECT_NEAR(off.y, -20.0f + c.y, 1e-4f) << c.delay << " " << c.advance;
        EXPECT_EQ(off.z, 0.0f);
    }
}

TEST_F(ClockTest, SceneIdsRememberThePrevious) {
    SetCurrScene(0);
    SetCurrScene(1);
    SetCurrScene(7);
    EXPECT_EQ(GetCurrScene(), 7);
    EXPECT_EQ(GetPrevScene(), 1);
}

TEST_F(ClockTest, FrameTimeScaleMovesOnlyOnChange) {
    NextFrameTimeScale(0.5f);
    EXPECT_EQ(GetFrameTimeScale(), 1.0f);
    ChangeFrameTimeScale();
    EXPECT_EQ(GetFrameTimeScale(), 0.5f);
    NextFrameTimeScale(1.0f);
    ChangeFrameTimeScale();
}

TEST(ClockHelpers, NextPowerOf2) {
    const int cases[][2] = {{-5, 2}, {0, 2}, {1, 2}, {2, 2}, {3, 4}, {64, 64}, {65, 128},
                            {1 << 30, 1 << 30}, {(1 << 30) + 1, -1}, {0x7FFFFFFF, -1}};
    for (const auto& c : cases) EXPECT_EQ(NextPowerOf2(c[0]), c[1]) << c[0];
}

TEST(ClockHelpers, CounterXRollsUpByDigitUnits) {
    // 120 = 100 + 10 + 10: three entries.
    EXPECT_EQ(GetCounterX(120, 1.0f, 2.0f), 100);
    EXPECT_EQ(GetCounterX(120, 0.0f, 2.0f), 0);
    EXPECT_EQ(GetCounterX(120, 1.5f, 2.0f), 110);  // k = 2.25 -> 2
    EXPECT_EQ(GetCounterX(120, 2.0f, 2.0f), 120);
    EXPECT_EQ(GetCounterX(120, 9.0f, 2.0f), 120);
    EXPECT_EQ(GetCounterX(-4, 1.0f, 1.0f), 0);
    // The largest int: 46 digit units, all taken at the end.
    EXPECT_EQ(GetCounterX(0x7FFFFFFF, 1.0f, 1.0f), 0x7FFFFFFF);
}

TEST(ClockHelpers, CounterHandsOutSmallUnitsFirst) {
    // 1234: tens (122 of them) and ones (14) are kept.
    EXPECT_EQ(GetCounter(1234, 1.0f), 1234);
    EXPECT_EQ(GetCounter(1234, 0.0f), 0);
    // 136 units * 0.1 = 13 units: all ones.
    EXPECT_EQ(GetCounter(1234, 0.1f), 13);
    // 136 * 0.5 = 68: the 14 ones, then 54 tens.
    EXPECT_EQ(GetCounter(1234, 0.5f), 14 + 540);
    EXPECT_EQ(GetCounter(0, 1.0f), 0);
}

TEST(ClockHelpers, U16CopiesCutAndStop) {
    const wchar_t wide[] = {L'a', static_cast<wchar_t>(0x1F600), L'b', 0};
    unsigned short narrow[8];
    CStringToU16(wide, narrow, 3);
    EXPECT_EQ(narrow[0], 'a');
    EXPECT_EQ(narrow[1], 0xF600);
    EXPECT_EQ(narrow[3], 0);
    const unsigned short src[] = {'x', 'y', 0, 'z'};
    wchar_t back[8];
    U16toCString(src, back, 4);
    EXPECT_EQ(back[0], L'x');
    EXPECT_EQ(back[2], 0);
    U16toCString(src, back, 1);
    EXPECT_EQ(back[1], 0);
}

}  // namespace
