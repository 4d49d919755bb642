// Smashes in steady play allocate nothing: every allocation of the process
// is counted while a second round of smashes runs, simulates and draws.
#include <gtest/gtest.h>

#include <cstddef>

#include "effects/brick_smash.h"
#include "effects/crack.h"
#include "effects/dust.h"
#include "tests/effects/smash_fixture.h"

#include "tests/support/alloc_count.h"

namespace {

class SmashAllocationTest : public SmashWorld {
protected:
    // Every smash of the pool once, simulated and drawn until it is over.
    void Round(EffectList<BrickSmash>& pool, const int* materials, int count) {
        Nox::Transform place;
        place.SetPos(Vector3(40, 80, 0));
        Renderer& r = renderer;
        for (int k = 0; k < count; ++k) {
            BrickSmash* s = pool.FirstInactive();
            ASSERT_NE(s, nullptr);
            s->Start(BrickMaterial(materials[k]), Vector3(), place, Vector3(0, 100, 0), Vector2(160, 240), brick,
                     1.0f, 1.0f, 0.0f);
            dust.Start(Vector3(), Vector3(0, 50, 0), Vector2(160, 240), 0xFFFFFFFFu, 1.0f, 0.0f);
            crack.Start(Vector3(), k % 2 == 0, 1.0f, 0.6f, 0.0f);
        }
        for (int step = 0; step < 480 && (pool.CountActive() > 0 || dust.active || crack.active); ++step) {
            pool.Simulate(kStep);
            if (dust.active) dust.Simulate(kStep);
            if (crack.active) crack.Simulate(kStep);
            pool.Frame();
            pool.Render(r);
            dust.Render(r);
            crack.Render(r);
            r.Clear();
            buffer.Reset();
            meshBuffer.Reset();
        }
    }
    Renderer renderer{131072};
    Dust dust;
    Crack crack;
};

TEST_F(SmashAllocationTest, ASecondRoundOfSmashesAllocatesNothing) {
#if !TEST_COUNTS_ALLOCATIONS
    GTEST_SKIP() << "the sanitizer owns the allocator";
#else
    EffectList<BrickSmash> pool;
    pool.Push(12);
    for (int i = 0; i < pool.Count(); ++i) pool[i].Initialize(&buffer);
    dust.Initialize(&buffer);
    crack.Initialize(&buffer);
    // Chunks, shreds, slivers, dust, splash, air, sparks and the flash.
    const int materials[] = {5, 18, 31, 34, 7, 40, 8, 13, 49, 0, 3, 12};
    // The renderer's batch list grows with the busiest frame; make room for
    // far more batches than a round draws, so only the smashes are measured.
    renderer.SetVertexBuffer(&buffer);
    for (int i = 0; i < 512; ++i) {
        renderer.SetShader(1 + i % 2);
        renderer.AddList(0, 1);
    }
    renderer.Clear();
    Round(pool, materials, 12);  // builds the caches, grows the key tracks
    Round(pool, materials, 12);
    g_allocations = 0;
    g_counting = true;
    Round(pool, materials, 12);
    g_counting = false;
    EXPECT_EQ(g_allocations, 0);
#endif
}

}  // namespace
