// Column and board effects: the alarm strip's height and alpha by strength,
// the sweep's timeline, the column hit's phases, the lost round's flying
// bricks (only the first carries the burst) and the ember rate.
#include "effects/column_effects.h"

#include <gtest/gtest.h>

#include <cmath>

#include "graphics/camera.h"
#include "graphics/renderer.h"
#include "shell/game_clock.h"
#include "shell/game_globals.h"
#include "tests/effects/board_fx_fixture.h"
#include "tests/effects/cpu_vertex_buffer.h"

namespace {

using boardfx::AddSheet;
using boardfx::kStep;

class ColumnEffectsTest : public boardfx::BoardFxTest {
protected:
    void SetUp() override {
        BoardFxTest::SetUp();
        SetBoardGeometry(Vector3(-384, -512, 0), Vector3(384, 512, 0));
        for (const wchar_t* name : {L"alert", L"death_sweep", L"symbols", L"hit_line", L"ember"})
            AddSheet(name, 64, 64);
        ShakeScreen(0, 1, 0);
    }
    // The strip's vertices as written by its last render.
    const Sprite::Vertex& StripVertex(const Ribbon& strip, int i) {
        return vb.Vertex<Sprite::Vertex>(strip.GetRange().start + i);
    }
    CpuVertexBuffer vb{8192};
    Renderer renderer{0};
};

TEST_F(ColumnEffectsTest, AlertHeightAndAlphaFollowTheStrength) {
    struct Case {
        float strength;
        float height;
        unsigned bottomAlpha;
    } cases[] = {{0, 120, 0}, {0.5f, 420, 90}, {1, 720, 180}};  // node alphas
    ColumnAlert alert;
    alert.Initialize(&vb);
    const Vector3 base(-100, 512, 0);
    alert.Start(base, 150, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strength);
        alert.SetParam(c.strength);
        alert.Simulate(kStep);
        alert.Render(renderer);
        const Ribbon& strip = alert.GetStrip();
        ASSERT_EQ(strip.GetNodeCount(), 8);
        const Sprite::Vertex& bottom = StripVertex(strip, 0);
        const Sprite::Vertex& top = StripVertex(strip, 15);
        EXPECT_NEAR(bottom.y, base.y, 1e-3f);
        EXPECT_NEAR(bottom.y - top.y, c.height, 1e-2f);
        EXPECT_NEAR(StripVertex(strip, 1).x - bottom.x, 150.0f, 1e-3f);
        EXPECT_EQ(bottom.color >> 24, (255 * c.bottomAlpha) >> 8);  // as the strip writes it at opacity 1
        EXPECT_EQ(top.color >> 24, 0u);  // fades out at the top
        if (c.strength == 0) {
            for (int i = 0; i < 16; ++i) EXPECT_EQ(StripVertex(strip, i).color >> 24, 0u);
        }
    }
    // Stop runs only from the on state, and winds down in 0.05 s.
    alert.Stop();
    float t = StepUntil(alert, [&] { return !alert.active; });
    EXPECT_NEAR(t, 0.05f, 0.02f);
    alert.Stop();
    EXPECT_EQ(alert.GetState(), ColumnAlert::STATE_READY);
}

TEST_F(ColumnEffectsTest, SweepLastsASecondAndRestartsFromTheBottom) {
    ColumnSweep unready;
    unready.Start(0);
    EXPECT_FALSE(unready.active);

    ColumnSweep sweep;
    sweep.Initialize(&vb);
    sweep.Start(0.5f);
    float t = StepUntil(sweep, [&] { return !sweep.active; });
    EXPECT_NEAR(t, 1.5f, 0.02f);

    sweep.Start(0);
    for (int i = 0; i < 40; ++i) sweep.Simulate(kStep);
    EXPECT_NEAR(sweep.GetProgress(), 0.5f, 0.01f);
    sweep.Start(0);
    EXPECT_EQ(sweep.GetProgress(), 0.0f);
    sweep.Simulate(kStep);
    sweep.Render(renderer);
    // Early on, the band's top edge has left the bottom and its top is transparent.
    const Sprite::Vertex& bottom = StripVertex(sweep.GetStrip(), 30);
    const Sprite::Vertex& top = StripVertex(sweep.GetStrip(), 0);
    EXPECT_NEAR(bottom.y, 512.0f, 1e-3f);
    EXPECT_LT(top.y, 512.0f - 50);
    EXPECT_EQ(top.color >> 24, 0u);
    EXPECT_GT(bottom.color >> 24, 200u);
    EXPECT_NEAR(bottom.x - StripVertex(sweep.GetStrip(), 31).x, 1.3f * 768, 1e-2f);
}

TEST_F(ColumnEffectsTest, ColumnHitPhasesAndEnd) {
    ColumnHit hit;
    hit.Initialize(&vb);
    const Vector3 base(-200, 512, 0);
    hit.Start(base, 150, 0);
    EXPECT_EQ(hit.GetParticles().CountActive(), 22);  // 10 lines, 12 symbols
    float rise = StepUntil(hit, [&] { return hit.GetState() == ColumnHit::STATE_HOLDING; });
    EXPECT_NEAR(rise, 0.1f, 0.02f);
    float hold = StepUntil(hit, [&] { return hit.GetState() == ColumnHit::STATE_WAITING; });
    EXPECT_NEAR(hold, 0.95f, 0.02f);
    float rest = StepUntil(hit, [&] { return !hit.active; });
    EXPECT_LE(rise + hold + rest, 1.25f + 0.02f);
    EXPECT_EQ(hit.GetParticles().CountActive(), 0);
    // Symbols fly up the column, away from the bottom edge.
    hit.Start(base, 150, 0);
    for (int i = 0; i < hit.GetParticles().Count(); ++i) {
        const Particle& p = hit.GetParticles()[i];
        if (p.active && p.drag == 4) {
            EXPECT_LT(p.vel.y, 0.0f);
        }
    }
}

TEST_F(ColumnEffectsTest, OnlyTheFirstDeathCarriesTheBurst) {
    BrickMesh brick;
    brick.Initialize(&vb);
    brick.SetPos(Vector3(100, 400, 0));
    ColumnDeath deaths[3];
    for (int i = 0; i < 3; ++i) {
        deaths[i].Initialize(&vb);
        deaths[i].Start(brick, Vector3(0, 512, 0), 200, i == 0, 0.25f + 0.35f * float(i));
    }
    EXPECT_EQ(deaths[0].GetParticles().Count(), 64);
    EXPECT_EQ(deaths[1].GetParticles().Count(), 0);
    EXPECT_TRUE(deaths[2].active);

    float t = 0;
    float shadedAt[3] = {-1, -1, -1};
    while ((deaths[0].active || deaths[1].active || deaths[2].active) && t < 10) {
        for (ColumnDeath& d : deaths) d.Simulate(kStep);
        t += kStep;
        for (int i = 0; i < 3; ++i)
            if (shadedAt[i] < 0 && deaths[i].GetState() >= ColumnDeath::STATE_SHADED) shadedAt[i] = t;
        if (t < 0.25f) {
            EXPECT_EQ(deaths[0].GetShade().GetOpacity(), 0.0f);
        }
    }
    // Each flies 0.8 s after its delay; the flights follow 0.35 s apart.
    EXPECT_NEAR(shadedAt[0], 0.25f + 0.8f, 0.02f);
    EXPECT_NEAR(shadedAt[1] - shadedAt[0], 0.35f, 0.02f);
    EXPECT_NEAR(shadedAt[2] - shadedAt[1], 0.35f, 0.02f);
    // One sound and one shake, from the first.
    ASSERT_EQ(Posted().size(), 1u);
    EXPECT_EQ(Posted()[0], uint32_t(SND_COLUMN_DEATH));
    EXPECT_FLOAT_EQ(g_shakeR, 12.0f);
    EXPECT_FLOAT_EQ(g_shakeDuration, 2.5f);
    for (ColumnDeath& d : deaths) EXPECT_EQ(d.GetState(), ColumnDeath::STATE_READY);
    EXPECT_GT(t, 0.25f + 0.8f + 0.25f + 2.0f);  // the shade fades for 2 s after a 0.25 s hold
}

TEST_F(ColumnEffectsTest, DeathBrickTumblesTowardsTheViewer) {
    BrickMesh brick;
    brick.Initialize(&vb);
    Nox::Transform turned;
    turned.RotateZ(0.7f);
    turned.SetPos(Vector3(150, 380, 0));
    brick.SetTransform(turned);
    ColumnDeath death;
    death.Initialize(&vb);
    death.Start(brick, Vector3(0, 512, 0), 200, false, 0);
    // Upright where it was, then on its way to the centre, nearer the viewer.
    EXPECT_EQ(death.GetBrick().GetTransform().GetRow(0), Vector3(1, 0, 0));
    EXPECT_EQ(death.GetBrick().GetTransform().GetPos(), turned.GetPos());
    for (int i = 0; i < 32; ++i) death.Simulate(kStep);  // 0.4 s
    Vector3 mid = death.GetBrick().GetTransform().GetPos();
    EXPECT_LT(std::fabs(mid.x), 150.0f);
    EXPECT_LT(std::fabs(mid.y), 380.0f);
    EXPECT_LT(mid.z, -0.1f * gViewDepth);
    float spin = std::fabs(death.GetSpin());
    EXPECT_GE(spin, 1.25f * 3.14159265f);
    EXPECT_LE(spin, 2.25f * 3.14159265f + 1e-4f);
    // Without the burst the screen stays clear and nothing sounds.
    while (death.active) death.Simulate(kStep);
    EXPECT_TRUE(Posted().empty());
}

TEST_F(ColumnEffectsTest, EmbersFollowStrengthAndStartOnlyWithIt) {
    SpeedOverlay overlay;
    overlay.Initialize(&vb);
    EXPECT_EQ(overlay.GetTint(), 0xFFFFB21Eu);
    for (int i = 0; i < 100; ++i) overlay.Simulate(kStep);
    EXPECT_EQ(overlay.GetEmbers().CountActive(), 0);  // inactive until the first SetParam

    struct Case {
        float strength;
        int steps;
        int embers;
    } cases[] = {{0.01f, 400, 1}, {0.01f, 1200, 3}, {1, 80, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        SpeedOverlay o;
        o.Initialize(&vb);
        o.SetParam(c.strength);
        int started = 0;
        for (int i = 0; i < c.steps + 1; ++i) {
            int before = o.GetEmbers().CountActive();
            o.Simulate(kStep);
            started += std::max(0, o.GetEmbers().CountActive() - before);
        }
        EXPECT_NEAR(started, c.embers, 1);
    }
    const unsigned tints[] = {0xFFFFB21E, 0xFFFF296A, 0xFF54FFD9, 0xFFFF2913, 0xFFFF9D4E};
    for (int i = 0; i < 5; ++i) {
        overlay.SetDojo(i);
        EXPECT_EQ(overlay.GetTint(), tints[i]);
    }
    overlay.SetDojo(7);  // outside the table: kept
    EXPECT_EQ(overlay.GetTint(), tints[4]);
}

}  // namespace
