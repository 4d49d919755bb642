// Effects in steady play allocate nothing: pools, key tracks, spark tails and
// strips reuse their storage frame after frame. Counts the C heap calls,
// which operator new goes through too.
#include <gtest/gtest.h>

#include <cstddef>

#include "effects/brick_skin.h"
#include "effects/brick_speed.h"
#include "effects/effect_list.h"
#include "effects/particle.h"
#include "effects/ribbon.h"
#include "foundation/rng.h"
#include "graphics/camera.h"
#include "graphics/renderer.h"
#include "shell/game_globals.h"
#include "shell/shared_buffers.h"
#include "tests/effects/cpu_vertex_buffer.h"

#include "tests/support/alloc_count.h"

namespace {

uint32_t Counter() {
    static uint32_t n = 0;
    return ++n * 2246822519u;
}

// Six cross-sections of `points` points, as a strip effect rebuilds them each frame.
void FillRibbon(Ribbon& ribbon, int points) {
    ribbon.ClearNodes();
    for (int i = 0; i < 6; ++i)
        ribbon.AddNode(Vector3(0, float(i * 10), 0), Vector3(40, float(i * 10), 0), 0xFFFFFFFF, 0x00FFFFFF, points);
}

// Counts allocations, with the board's sizes and seeded generators, over a
// shared buffer and renderer.
class SteadyFrames : public ::testing::Test {
protected:
    void SetUp() override {
        if (!TEST_COUNTS_ALLOCATIONS) GTEST_SKIP() << "the sanitizer owns malloc";
        SeedRandomGenerators(Counter);
        gBrickW = 100;
        gBrickH = 150;
    }
    CpuVertexBuffer buffer{8192};
    Renderer renderer{0};
};

TEST_F(SteadyFrames, EffectsReuseTheirStorage) {
    Nox::Camera camera;
    camera.SetPos(Vector3(0, 0, -1000));

    BrickSpeed speed;
    speed.Initialize(&buffer);
    speed.Start();

    EffectList<Spark> sparks;
    sparks.Push(8);
    for (int i = 0; i < sparks.Count(); ++i) {
        sparks[i].Initialize(&buffer);
        sparks[i].SetCameraRef(camera);
        sparks[i].SetShader(1);
    }

    Ribbon ribbon;
    ribbon.SetVertexBuffer(&buffer);

    CpuVertexBuffer meshes(4096, 36);
    VB::pMeshVB = &meshes;
    BrickSkin skin;
    Nox::CreateCube(10, skin.meshModel);
    skin.InitMesh();
    BrickMesh brick;
    brick.Initialize(&buffer);
    brick.shadowAnim.height = brick.shadowAnim.width = 32;
    brick.SetSkin(skin);
    brick.SetFloor(Vector3(), Vector3(0, 0, -1));

    int step = 0;
    int brickDrawn = 0;
    auto frame = [&]() {
        // Relaunch finished sparks, each with fresh keys.
        for (Spark* s = sparks.FirstInactive(); s; s = sparks.FirstInactive()) {
            s->Start(0.3f, 0.0f);
            s->SetTailParams(4.0f, 8, 0.1f);
            s->ClearControls();
            s->AddFade(0, 1);
            s->AddFade(1, 0);
            s->AddColor(0, 0xFFAA00);
            s->vel = Vector3(300, -200, 0);
        }
        for (int k = 0; k < 2; ++k, ++step) {
            speed.Simulate(0.0125f);
            sparks.Simulate(0.0125f);
        }
        FillRibbon(ribbon, 3);
        speed.Render(renderer);
        sparks.Render(renderer);
        ribbon.Render(renderer);
        brick.SetPos(Vector3(0, float(step), -20));
        brick.Render(renderer);
        brickDrawn += brick.GetMesh().GetRange().IsValid() && brick.GetShadow().GetRange().IsValid();
        renderer.Clear();
        buffer.Reset();
        meshes.Reset();
    };
    for (int i = 0; i < 120; ++i) frame();  // every store reaches its size

    g_allocations = 0;
    g_counting = true;
    for (int i = 0; i < 240; ++i) frame();
    g_counting = false;
    EXPECT_EQ(g_allocations, 0);
    EXPECT_EQ(brickDrawn, 360);  // the brick and its shadow drew every frame
    EXPECT_TRUE(speed.active);
    VB::pMeshVB = nullptr;
}

// A pool gives its objects their room when it is built: a speed-line set, a
// pool of particles and a ribbon allocate nothing the first time they run,
// so a long round does not allocate whenever a pooled object first comes
// into play.
TEST_F(SteadyFrames, PooledObjectsAllocateNothingOnFirstUse) {
    BrickSpeed speed;
    speed.Initialize(&buffer);
    EffectList<Particle> particles;
    particles.Push(16);
    for (int i = 0; i < particles.Count(); ++i) particles[i].Initialize(&buffer);
    Ribbon ribbon;
    ribbon.SetVertexBuffer(&buffer);
    ribbon.Reserve(6, 2);
    // The renderer keeps the batches a frame made: a frame of eight first.
    for (int state = 1; state <= 8; ++state) {
        renderer.SetVertexBuffer(&buffer);
        renderer.SetShader(state);
        renderer.AddList(0, 1);
    }
    renderer.Clear();

    g_allocations = 0;
    g_counting = true;
    speed.Start();
    for (int i = 0; i < particles.Count(); ++i) {
        Particle& p = particles[i];
        p.Start(0.5f, 0.0f);
        p.ClearControls();
        for (int k = 0; k < Particle::kReservedKeys; ++k) {
            float t = float(k) / float(Particle::kReservedKeys - 1);
            p.AddPos(t, Vector3(t, 0, 0));
            p.AddColor(t, 0xFF8800);
            p.AddScale(t, Vector3(1, 1, 1));
            p.AddFade(t, 1 - t);
        }
    }
    for (int frame = 0; frame < 60; ++frame) {
        speed.Simulate(0.0125f);
        particles.Simulate(0.0125f);
        FillRibbon(ribbon, 2);
        speed.Render(renderer);
        particles.Render(renderer);
        ribbon.Render(renderer);
        renderer.Clear();
        buffer.Reset();
    }
    g_counting = false;
    EXPECT_EQ(g_allocations, 0);
    EXPECT_TRUE(speed.active);
    EXPECT_EQ(ribbon.GetIndices().Count(), 5 * 2 * 3);
}

}  // namespace
