/*
 * Runs the loading icon, the logo's rays, the falling snow and the sprite pulse without a graphics
 * device, and counts batched triangles to tell whether an effect draws. Time moves only through
 * Simulate; the icon and pulse tests then call Frame before they read sprite values. The snow
 * tests also depend on globals, namely the menu vertex buffer, the menu camera, the board size and
 * the random generators, which their fixture sets up.
 */
#include "effects/menu_effects.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/rng.h"
#include "graphics/camera.h"
#include "graphics/renderer.h"
#include "shell/game_globals.h"
#include "shell/shared_buffers.h"
#include "shell/view_state.h"
#include "tests/effects/cpu_vertex_buffer.h"

namespace {

const float kStep = 0.0125f;
const float kPi = 3.14159265358979323846f;

// Triangles a draw added (no graphics device: batches only).
int Triangles(RenderNode& node) {
    // A new renderer for each call, so the count starts at zero and holds this node's triangles
    // alone.
    Renderer r(0);
    node.Render(r);
    return r.GetPrimitiveCount();
}

TEST(LoadingIcon, NinePipsWhateverTheRadiusAndFourColouredOnes) {
    CpuVertexBuffer vb(256);
    LoadingIcon icon;
    icon.Initialize(&vb);
    // One icon is started again for each radius: the pips must be replaced and not added to the
    // earlier nine.
    for (float radius : {4.0f, 16.0f, 40.0f, 333.0f}) {
        icon.Start(radius);
        ASSERT_EQ(icon.GetPipCount(), 9) << radius;
        EXPECT_NEAR(icon.GetPip(0).GetSize().x, 0.44f * radius, 1e-4f * radius);
        EXPECT_EQ(icon.GetPip(0).GetShader(), 8);
        EXPECT_TRUE(icon.active);
    }
    icon.StartGameCenter(16.0f);
    ASSERT_EQ(icon.GetPipCount(), 4);
    const unsigned colours[4] = {0xFFFF3CA2u, 0xFFFCDF0Du, 0xFF43A0FFu, 0xFFBD2FF3u};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(icon.GetPip(i).GetColor(), colours[i]) << i;
        EXPECT_FLOAT_EQ(icon.GetPip(i).GetSize().x, 32.0f);
    }
}

TEST(LoadingIcon, PipsRideTheRingAndTheirSizeWaveTurnsEveryFourSeconds) {
    CpuVertexBuffer vb(256);
    LoadingIcon icon;
    icon.Initialize(&vb);
    icon.SetPos(Vector3(100.0f, 50.0f, 0.0f));
    icon.Start(20.0f);
    icon.Frame();
    for (int i = 0; i < 9; ++i) {
        Vector3 d = icon.GetPip(i).GetPos() - Vector3(100.0f, 50.0f, 0.0f);
        EXPECT_NEAR(Length(d), 20.0f, 1e-3f) << i;
        // Nine pips stand 40 degrees apart, the first turned back by 22.5 degrees.
        float theta = i * 2.0f * kPi / 9 - kPi / 8;
        EXPECT_NEAR(d.x, 20.0f * std::cos(theta), 1e-3f);
        EXPECT_NEAR(d.y, -20.0f * std::sin(theta), 1e-3f);  // y grows downwards
        EXPECT_FLOAT_EQ(icon.GetPip(i).GetOpacity(), 0.85f);
    }
    EXPECT_FLOAT_EQ(icon.GetPip(0).GetScale().x, 1.0f);  // the wave's crest starts at pip 0
    float first = icon.GetPip(3).GetScale().x;
    // 320 steps of 0.0125 s make one whole period, so pip 3 is back at its first size. The 80
    // steps further down add a quarter period, where the size must differ.
    for (int i = 0; i < 320; ++i) icon.Simulate(kStep);  // 4 s
    icon.Frame();
    EXPECT_NEAR(icon.GetPip(3).GetScale().x, first, 1e-4f);
    for (int i = 0; i < 80; ++i) icon.Simulate(kStep);
    icon.Frame();
    float s = icon.GetPip(3).GetScale().x;
    EXPECT_GE(s, 0.5f);
    EXPECT_LE(s, 1.0f);
    EXPECT_NE(s, first);

    // Stopped, it neither ages nor draws.
    EXPECT_GT(Triangles(icon), 0);
    icon.Stop();
    float t = icon.GetTime();
    icon.Simulate(1.0f);
    EXPECT_EQ(icon.GetTime(), t);
    EXPECT_EQ(Triangles(icon), 0);
}

TEST(LogoRays, DrawNothingUntilPlacedAndThenBreatheWithinTheirBounds) {
    CpuVertexBuffer vb(1024);
    LogoRays rays;
    rays.Initialize(&vb);
    EXPECT_FALSE(rays.active);
    rays.Simulate(kStep);
    EXPECT_EQ(Triangles(rays), 0);

    // The pool has 24 slots but just 18 rays live in it, which is why the loops below stop at 18.
    EffectList<LogoRays::Ray>& pool = rays.GetRays();
    ASSERT_EQ(pool.Count(), 24);
    int live = 0;
    for (int i = 0; i < pool.Count(); ++i) live += pool[i].active ? 1 : 0;
    EXPECT_EQ(live, 18);

    const Vector3 at(10.0f, -20.0f, 300.0f);
    rays.SetPos(at);
    rays.SetScale(0.5f);
    rays.SetOpacity(0.4f);
    EXPECT_TRUE(rays.active);
    for (int step = 0; step < 1200; ++step) {  // 15 s: they never die
        rays.Simulate(kStep);
        if (step % 97 != 0 && step != 1199) continue;
        for (int i = 0; i < 18; ++i) {
            const LogoRays::Ray& ray = pool[i];
            ASSERT_TRUE(ray.active) << step;
            EXPECT_EQ(ray.pos, at);
            // Even rays are larger than odd ones. With the scale of 0.5 an even ray's width stays
            // between 0.6 * 4.75 * 0.5 = 1.425 and 2.375, its height between 0.75 and 1.5.
            float baseX = (i % 2 == 0) ? 4.75f : 3.5f, baseY = (i % 2 == 0) ? 3.0f : 2.0f;
            EXPECT_GE(ray.scale.x, 0.6f * baseX * 0.5f - 1e-4f) << i;
            EXPECT_LE(ray.scale.x, 1.0f * baseX * 0.5f + 1e-4f) << i;
            EXPECT_GE(ray.scale.y, 0.5f * baseY * 0.5f - 1e-4f) << i;
            EXPECT_LE(ray.scale.y, 1.0f * baseY * 0.5f + 1e-4f) << i;
            EXPECT_LE(ray.fade, 0.4f + 1e-5f);
            // Each keeps a pace between the slowest and the fastest draw.
            EXPECT_GE(ray.rate, 0.1f * kPi - 1e-3f);
            EXPECT_LE(ray.rate, 0.65f * kPi + 1e-3f);
        }
    }
    EXPECT_GT(Triangles(rays), 0);
    // The fan turns slowly: 0.03 pi per second.
    float a0 = pool[0].angle.z;
    rays.Simulate(1.0f);
    EXPECT_NEAR(pool[0].angle.z - a0, 0.03f * kPi, 1e-4f);
}

uint32_t g_word = 1;
// A repeatable word source: the product wraps at 32 bits, and the same g_word always leads to the
// same sequence. A test that needs known draws sets g_word and seeds again.
uint32_t NextWord() { return g_word = g_word * 1664525u + 1013904223u; }

// Snow::Initialize takes no buffer, so the fixture lends its own through VB::pMenuVB. The old
// pointer has to be put back, because vb dies with the fixture and the global would dangle.
struct SnowTest : ::testing::Test {
    CpuVertexBuffer vb{4096};
    VertexBuffer* saved = nullptr;
    void SetUp() override {
        saved = VB::pMenuVB;
        VB::pMenuVB = &vb;
        SetBoardGeometry(Vector3(-384.0f, -512.0f, 0.0f), Vector3(384.0f, 512.0f, 0.0f));
        g_menuCam.SetPos(Vector3(0.0f, -800.0f, -gViewDepth));
        SeedRandomGenerators(NextWord);
    }
    void TearDown() override { VB::pMenuVB = saved; }
};

TEST_F(SnowTest, StartFillsTheSkyAndAFallenFlakeStartsAgainInTheSameStep) {
    Snow snow;
    snow.Initialize();
    EXPECT_FALSE(snow.active);
    snow.Start(1750.0f);
    EffectList<Particle>& flakes = snow.GetFlakes();
    ASSERT_EQ(flakes.Count(), 256);
    for (int step = 0; step < 400; ++step) {
        // Flakes that died of age in the last step start again in this one.
        int live = 0;
        for (int i = 0; i < flakes.Count(); ++i) {
            if (!flakes[i].active) continue;
            ++live;
            // A flake may pass the floor before it is caught. At a starting speed of at most 140
            // units a second one step covers 1.75 units, so 10 leaves ample room.
            ASSERT_LE(flakes[i].pos.y, Snow::kFloorY + 10.0f) << step;
        }
        ASSERT_GT(live, 240) << step;
        snow.Simulate(kStep);
    }
    // Pushed below the line, a flake is back near the top at once.
    flakes[5].pos.y = 0.0f;
    snow.Simulate(kStep);
    EXPECT_TRUE(flakes[5].active);
    EXPECT_LT(flakes[5].pos.y, Snow::kFloorY);
    EXPECT_FLOAT_EQ(flakes[5].GetSprite().GetShader(), 8);
}

TEST_F(SnowTest, AFlakeTakesItsDrawsInTheirOrder) {
    Snow snow;
    snow.Initialize();
    g_word = 7;
    SeedRandomGenerators(NextWord);
    // Records the first eleven draws; seeding again with the same word then hands the same numbers
    // to flake 0. The array counts from 0, so draw 7 is r[6].
    float r[11];
    for (float& f : r) f = g_rngFast.GenerateF32();
    g_word = 7;
    SeedRandomGenerators(NextWord);
    // The flag is set by hand instead of calling Start, so the flakes are started by Simulate and
    // flake 0 takes the first draws.
    snow.active = true;
    snow.Simulate(0.0f);  // starts every flake; a zero step moves none
    const Particle& p = snow.GetFlakes()[0];
    // Draws 1-5 go to the life, colour and spin; 6-8 place it, 9-11 its velocity.
    const float cx = g_menuCam.GetPos().x;
    EXPECT_FLOAT_EQ(p.pos.x, gMinPos.x + cx + (gMaxPos.x - gMinPos.x) * r[6]);
    // Sideways speed spans -48..48, the fall 96..140 and the depth speed -64..64.
    EXPECT_FLOAT_EQ(p.vel.x, 96.0f * r[8] - 48.0f);
    EXPECT_FLOAT_EQ(p.vel.y, 96.0f + 44.0f * r[9]);
    EXPECT_FLOAT_EQ(p.vel.z, 128.0f * r[10] - 64.0f);
}

TEST(SpritePulse, WaitsItsDelayThenSwellsAndFadesOnce) {
    CpuVertexBuffer vb(16);
    Sprite s;
    s.SetVertexBuffer(&vb);
    s.SetScale(Vector2(2.0f, 3.0f));
    SpritePulse pulse;
    pulse.Initialize(s, 1);
    EXPECT_FALSE(pulse.active);
    pulse.Start(10.0f, 0.25f);
    // 19 steps are 0.2375 s, one step short of the 0.25 s delay.
    for (int i = 0; i < 19; ++i) pulse.Simulate(kStep);  // still waiting
    EXPECT_EQ(pulse.GetState(), SpritePulse::PULSE_WAITING);
    EXPECT_EQ(pulse.GetValue(), 0.0f);
    int steps = 0;
    // The step limit keeps a pulse that never ends from hanging the test.
    while (pulse.active && steps < 400) {
        pulse.Simulate(kStep);
        pulse.Frame();
        ++steps;
    }
    EXPECT_LT(steps * kStep, 0.75f);
    EXPECT_EQ(pulse.GetState(), SpritePulse::PULSE_IDLE);
    EXPECT_EQ(pulse.GetValue(), 1.0f);
    EXPECT_FLOAT_EQ(pulse.GetSprite().GetOpacity(), 0.0f);
    // The pulse ends at twice the scale the sprite was given, on each axis: 2 becomes 4 and 3
    // becomes 6.
    EXPECT_FLOAT_EQ(pulse.GetSprite().GetScale().x, 4.0f);
    EXPECT_FLOAT_EQ(pulse.GetSprite().GetScale().y, 6.0f);
    EXPECT_EQ(Triangles(pulse), 0);
}

}  // namespace
