/*
 * Checks the speed-line effect by stepping it at a fixed 0.0125 s and reading its state, opacity
 * and particles directly. The fixture sets the global brick size, reseeds the random generators
 * and initializes the effect. The tests then take it from ready to running to stopping and back to
 * ready. Because line positions and lifetimes are random, they are checked against ranges; opacity
 * and emission are checked against elapsed time.
 */
#include "effects/brick_speed.h"

#include <gtest/gtest.h>

#include "foundation/rng.h"
#include "graphics/renderer.h"
#include "shell/game_globals.h"

namespace {

const float kStep = 0.0125f;

// The static count carries on from test to test, so the values a test draws depend on what ran
// before it. The product wraps at 32 bits: 0, 2654435761, 1013904226.
uint32_t Counter() {
    static uint32_t n = 0;
    return n++ * 2654435761u;
}

class BrickSpeedTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Later expectations use half of each size: 75 for the vertical offset, 50 for the
        // sideways spread.
        gBrickW = 100.0f;
        gBrickH = 150.0f;
        SeedRandomGenerators(Counter);
        speed.Initialize(nullptr);
    }
    BrickSpeed speed;
};

TEST_F(BrickSpeedTest, StartWarmsUpLinesButFadesInFromNothing) {
    ASSERT_EQ(speed.GetState(), EFFECT_READY);
    ASSERT_EQ(speed.particles.Count(), 16);
    EXPECT_EQ(speed.particles[0].GetSprite().GetShader(), 9);
    speed.Start();
    EXPECT_TRUE(speed.active);
    EXPECT_EQ(speed.GetState(), EFFECT_RUNNING);
    EXPECT_EQ(speed.GetOpacity(), 0.0f);      // put back after the warm-up
    EXPECT_GE(speed.particles.CountActive(), 8);  // 0.8 s at 20 a second, some died

    // Opacity rises over 0.15 s and every line is faded by it.
    for (int i = 0; i < 6; ++i) speed.Simulate(kStep);
    EXPECT_NEAR(speed.GetOpacity(), 6 * kStep / 0.15f, 1e-5f);
    // Sixteen steps make 0.2 s, past the 0.15 s rise, so opacity must have stopped at exactly 1.
    for (int i = 0; i < 10; ++i) speed.Simulate(kStep);
    EXPECT_EQ(speed.GetOpacity(), 1.0f);

    // Start again while running changes nothing.
    const float timer = speed.timer;
    speed.Start();
    EXPECT_EQ(speed.timer, timer);
    EXPECT_EQ(speed.GetOpacity(), 1.0f);
}

TEST_F(BrickSpeedTest, LinesFollowThePositionAndTheBrickShape) {
    speed.SetPos(Vector3(10, 20, 30));
    EXPECT_EQ(speed.pos, Vector3(10, 20 + 75, 30));
    speed.Start();
    for (int i = 0; i < 4; ++i) speed.Simulate(kStep);
    int checked = 0;
    for (int i = 0; i < speed.particles.Count(); ++i) {
        const Particle& p = speed.particles[i];
        // Tested before the inactive ones are skipped, so idle particles must carry the position
        // too.
        EXPECT_EQ(p.GetTransform().GetPos(), speed.pos);
        if (!p.active) continue;
        ++checked;
        EXPECT_LE(p.pos.x, 50.0f);
        EXPECT_GE(p.pos.x, -50.0f);
        EXPECT_LE(p.vel.y, 0.0f);  // lines shoot up past the brick
        EXPECT_GT(p.lifetime, 0.3f - 1e-6f);
        EXPECT_LE(p.lifetime, 0.8f + 1e-6f);
        EXPECT_EQ(p.GetSprite().GetOrigin().x, 0.0f);
    }
    // Without this the test would pass with no live line to check.
    EXPECT_GT(checked, 0);
}

TEST_F(BrickSpeedTest, StopFadesOutAndARestartWithinTheFadeSkipsTheWarmUp) {
    speed.Start();
    // 0.25 s lets opacity reach 1, the level the fade below is counted from.
    for (int i = 0; i < 20; ++i) speed.Simulate(kStep);
    speed.Stop();
    EXPECT_EQ(speed.GetState(), EFFECT_STOPPING);
    for (int i = 0; i < 8; ++i) speed.Simulate(kStep);
    EXPECT_NEAR(speed.GetOpacity(), 1.0f - 8 * kStep / 0.3f, 1e-4f);

    // Restart while fading: the lines go on, no warm-up, opacity rises again.
    const int before = speed.particles.CountActive();
    speed.Start();
    EXPECT_EQ(speed.GetState(), EFFECT_RUNNING);
    EXPECT_NEAR(speed.GetOpacity(), 1.0f - 8 * kStep / 0.3f, 1e-4f);
    EXPECT_LE(speed.particles.CountActive(), before + 1);

    speed.Stop();
    // A full 0.3 s fade takes 24 steps, so 30 is a sufficient bound.
    for (int i = 0; i < 30 && speed.active; ++i) speed.Simulate(kStep);
    EXPECT_FALSE(speed.active);
    EXPECT_EQ(speed.GetState(), EFFECT_READY);
    EXPECT_EQ(speed.GetOpacity(), 0.0f);

    speed.Stop();  // not running: nothing
    EXPECT_EQ(speed.GetState(), EFFECT_READY);
}

TEST_F(BrickSpeedTest, EmitsTwentyLinesASecondAcrossSteps) {
    BrickSpeed s;
    s.Initialize(nullptr);
    s.state = EFFECT_RUNNING;  // emission alone, without the warm-up
    s.active = true;
    // At 20 a second a line is due every 0.05 s, or four steps, so eight steps give two with
    // nothing left over.
    for (int i = 0; i < 8; ++i) s.Simulate(kStep);  // 0.1 s
    EXPECT_EQ(s.particles.CountActive(), 2);
    EXPECT_NEAR(s.emitAccum, 0.0f, 1e-4f);
}

}  // namespace
