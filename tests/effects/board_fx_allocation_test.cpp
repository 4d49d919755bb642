// The board's effects in steady play allocate nothing: after one warm-up
// round, every allocation of the process is counted while a second round of
// the same starts runs, simulates and draws.
#include <gtest/gtest.h>

#include <cstddef>

#include "effects/banners.h"
#include "effects/column_effects.h"
#include "effects/explosion.h"
#include "effects/force_field.h"
#include "effects/hit_effects.h"
#include "graphics/renderer.h"
#include "shell/game_globals.h"
#include "tests/effects/board_fx_fixture.h"
#include "tests/effects/cpu_vertex_buffer.h"

#include "tests/support/alloc_count.h"

namespace {

using boardfx::AddSheet;
using boardfx::kStep;

// Holds one set of effects that both rounds share, so whatever storage they grow in the first
// round is still there in the second.
class BoardAllocationTest : public boardfx::BoardFxTest {
protected:
    void SetUp() override {
#if !TEST_COUNTS_ALLOCATIONS
        // The skip leaves SetUp at once and the test body does not run, but gtest still calls
        // TearDown.
        GTEST_SKIP() << "the sanitizer owns the allocator";
#endif
        BoardFxTest::SetUp();
        SetBoardGeometry(Vector3(-384, -512, 0), Vector3(384, 512, 0));
        for (const wchar_t* name : {L"hit_ring", L"hit_line", L"shockwave", L"hit_star", L"alert", L"death_sweep",
                                    L"symbols", L"ember", L"blast", L"fireworks"})
            AddSheet(name, 64, 64);
        AddSheet(L"damage_x", 128, 128, 2, 1);
        AddSheet(L"explosion", 128, 128, 2, 1);
        // The lists get their full size here. Round takes free entries with FirstInactive and
        // drops a start when there is none, so the lists do not grow during play.
        flashes.Push(4);
        marks.Push(3);
        scores.Push(8);
        hits.Push(4);
        for (int i = 0; i < flashes.Count(); ++i) flashes[i].Initialize(&vb);
        for (int i = 0; i < marks.Count(); ++i) marks[i].Initialize(&vb);
        for (int i = 0; i < scores.Count(); ++i) scores[i].Initialize(&vb);
        for (int i = 0; i < hits.Count(); ++i) hits[i].Initialize(&vb);
        for (ColumnAlert& a : alerts) a.Initialize(&vb);
        sweep.Initialize(&vb);
        overlay.Initialize(&vb);
        blast.Initialize(&vb);
        fireworks.Initialize(&vb);
    }
    void TearDown() override {
        // The force field is global state that Round switches on; strength 0 keeps it from
        // reaching later tests.
        SetForceField(0, Vector3(0, 0, 0), 0);
        BoardFxTest::TearDown();
    }

    // A busy stretch of a round: taps, strikes, a crossing, a bomb, embers,
    // the alarms and a new best's fireworks, simulated and drawn for 2 s.
    void Round() {
        // Centres the four columns on x = 0: -202.5, -67.5, 67.5 and 202.5.
        for (int c = 0; c < 4; ++c) alerts[c].Start(Vector3((float(c) - 1.5f) * 135, 512, 0), 200, 0);
        fireworks.Start(Vector3(-100, -100, 0), Vector3(100, 100, 0));
        SetForceField(0, Vector3(0, 100, 0), 1);
        for (int step = 0; step < 160; ++step) {
            if (step % 20 == 0) {
                if (HitFlash* f = flashes.FirstInactive()) f->Start(Vector3(0, 100, 0), 0);
                // Scores run from 1234 to 1374, four digits throughout, so the texts need no more
                // room in the second round than in the warm-up.
                if (BrickScore* s = scores.FirstInactive()) s->Start(Vector3(0, -432, 0), 1, 1234 + step, 1, 0);
                if (HitX* x = marks.FirstInactive()) x->Start(Vector3(20, 30, 0), 1, 0.2f, 0);
                if (ColumnHit* h = hits.FirstInactive()) h->Start(Vector3(-200, 512, 0), 200, 0);
            }
            if (step == 10) blast.Start(Vector3(100, 200, 0), Vector3(0, 0, 0), Vector2(0, 0));
            if (step == 30) sweep.Start(0);
            overlay.SetParam(0.8f);
            for (int c = 0; c < 4; ++c) alerts[c].SetParam(float(c) / 3);
            // A plain array on the stack, so building it in each step adds nothing to the count.
            Effect* all[] = {&flashes, &marks, &scores, &hits, &alerts[0], &alerts[1], &alerts[2], &alerts[3],
                             &sweep, &overlay, &blast, &fireworks};
            for (Effect* e : all) {
                // Single effects are skipped while inactive; the four lists are stepped regardless
                // of their own flag.
                if (!e->active && e != &flashes && e != &marks && e != &scores && e != &hits) continue;
                e->Simulate(kStep);
                e->Frame();
                e->Render(renderer);
            }
            // Emptied after each step, or the geometry of 160 steps would pile up in the renderer
            // and the buffer.
            renderer.Clear();
            vb.Reset();
        }
        // Stops the fireworks so that the next round starts them from rest.
        fireworks.active = false;
    }

    // Declared before the effects that are given its address, so it is destroyed after them.
    CpuVertexBuffer vb{16384};
    Renderer renderer{0};
    EffectList<HitFlash> flashes;
    EffectList<HitX> marks;
    EffectList<BrickScore> scores;
    EffectList<ColumnHit> hits;
    ColumnAlert alerts[4];
    ColumnSweep sweep;
    SpeedOverlay overlay;
    Explosion blast;
    Fireworks fireworks;
};

TEST_F(BoardAllocationTest, SteadyPlayAllocatesNothing) {
#if TEST_COUNTS_ALLOCATIONS
    Round();  // warm-up: key tracks, index lists and texts reach their sizes
    // Counting is on only around the second round, which keeps the warm-up and the allocations of
    // the check itself out of the total.
    g_allocations = 0;
    g_counting = true;
    Round();
    g_counting = false;
    EXPECT_EQ(g_allocations, 0);
#endif
}

}  // namespace
