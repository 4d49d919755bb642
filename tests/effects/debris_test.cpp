/*
 * Checks the flying chunks of a broken brick: how many start, how they move, bounce and are
 * pushed, how they and their shadows are drawn, and when the whole effect ends. Debris must be
 * initialized before a start takes hold, and the grid and gravity are set before that start.
 * Several tests then overwrite a chunk's motion to isolate one rule and advance it by a single
 * step. The floor's normal is -z, so height above it is negative z and moving into it is positive
 * z.
 */
#include "effects/debris.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/effects/smash_fixture.h"

namespace {

class DebrisTest : public SmashWorld {
protected:
    void SetUp() override {
        SmashWorld::SetUp();
        // Initialize comes before each test because a new Debris refuses to start. The last range
        // bounds the chunks' lifetimes, 1 to 2 s.
        debris.Initialize(&buffer, Vector3(), Vector3(0, 0, -1), Range<float>(125, 275), Range<float>(1, 2));
    }
    void StartAt(const Vector3& p) {
        Nox::Transform t;
        t.SetPos(p);
        // The final argument is the start delay; zero lets the chunks move at once.
        debris.Start(t, Vector3(), Vector2(160, 240), brick, 1.0f, 0.0f);
    }
    Debris debris;
};

TEST_F(DebrisTest, ChunkCountFollowsTheGridAndTheDetailLevel) {
    // The expected counts fit each side being scaled by the square root of the detail and cut to a
    // whole number. For 0.5 and 2x3, 1.41 and 2.12 become 1 x 2 = 2; for 0.75 and 3x3, 2.6 becomes
    // 2 on both sides, giving 4. At full detail 5x5 would be 25, but the pool limits it.
    struct Case {
        float detail;
        int columns, rows;
        int chunks;
    } cases[] = {
        {1.0f, 2, 3, 6},   {1.0f, 4, 5, 20},  {1.0f, 5, 5, 20},  // the pool holds 20
        {0.5f, 2, 3, 2},   {0.75f, 3, 3, 4},  {0.2f, 2, 3, 0},   // int(0.9) columns
        {0.0f, 3, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "detail " << c.detail << " grid " << c.columns << "x" << c.rows);
        debris.Initialize(&buffer, Vector3(), Vector3(0, 0, -1), Range<float>(125, 275), Range<float>(1, 2));
        SetEffectComplexity(c.detail);
        debris.SetCounts(c.columns, c.rows);
        StartAt(Vector3(0, 0, 0));
        EXPECT_EQ(debris.GetActiveCount(), c.chunks);
        EXPECT_EQ(debris.GetState(), EFFECT_RUNNING);
    }
}

// Start doesn't look for an empty set, so the effect is active for a moment; the next Simulate
// finds no live chunk and ends it.
TEST_F(DebrisTest, AStartWithNoChunksEndsAtTheNextStep) {
    SetEffectComplexity(0.0f);
    StartAt(Vector3(10, 20, 0));
    EXPECT_TRUE(debris.active);
    debris.Simulate(kStep);
    EXPECT_EQ(debris.GetState(), EFFECT_READY);
    EXPECT_FALSE(debris.active);
}

TEST_F(DebrisTest, NewDebrisIgnoresStart) {
    Debris fresh;
    Nox::Transform t;
    fresh.Start(t, Vector3(), Vector2(160, 240), brick, 1.0f, 0.0f);
    EXPECT_FALSE(fresh.active);
    EXPECT_EQ(fresh.GetState(), EFFECT_NEW);
}

TEST_F(DebrisTest, FloorFrameHasTheNormalAsItsThirdRowAndSitsBelowThePoint) {
    const Vector3 normals[] = {Vector3(0, 0, -1), Vector3(0, -1, 0), Vector3(1, 0, 0)};
    for (const Vector3& n : normals) {
        // The second argument is a point on the plane. With normal -z, the point (30, 40, 50) has
        // its foot at (30, 40, 5).
        Nox::Transform f = MakeFloorFrame(Vector3(30, 40, 50), Vector3(0, 10, 5), n);
        EXPECT_NEAR(Distance(f.GetRow(2), n), 0.0f, 1e-6f);
        EXPECT_NEAR(Dot(f.GetRow(0), n), 0.0f, 1e-6f);
        EXPECT_NEAR(Dot(f.GetRow(1), n), 0.0f, 1e-6f);
        EXPECT_NEAR(Dot(f.GetRow(0), f.GetRow(1)), 0.0f, 1e-6f);
        // The foot point lies on the plane, straight below the brick.
        EXPECT_NEAR(Dot(f.GetPos() - Vector3(0, 10, 5), n), 0.0f, 1e-4f);
        Vector3 up = Vector3(30, 40, 50) - f.GetPos();
        // A zero cross product accepts either direction along the normal. That matters here: the
        // point lies 45 and 30 behind the first two planes and 30 in front of the third.
        EXPECT_NEAR(Length(Cross(up, n)), 0.0f, 1e-4f);
    }
}

TEST_F(DebrisTest, ChunksFlyOutwardsInFrontOfTheBrickAndFallTowardsTheFloor) {
    debris.SetCounts(2, 1);
    Nox::Transform t;
    t.SetPos(Vector3(100, 200, 0));
    // A wide brick, so the two columns stand far apart beside the jitter.
    debris.Start(t, Vector3(), Vector2(1000, 240), brick, 1.0f, 0.0f);
    ASSERT_EQ(debris.GetActiveCount(), 2);
    for (int i = 0; i < 2; ++i) {
        const BrickChunk& c = debris.chunks[i];
        EXPECT_LT(c.pos.z, 0.0f);  // in front of the back plane
        EXPECT_LT(c.vel.z, 0.0f);  // thrown towards the camera
        // Gravity is positive along z, against the floor's normal, so it pulls chunks back to the
        // plane.
        EXPECT_FLOAT_EQ(c.acc.z, 2000.0f);
        EXPECT_GE(c.lifetime, 1.0f);
        EXPECT_LE(c.lifetime, 2.0f);
    }
    EXPECT_LT(debris.chunks[0].pos.x, 100.0f);
    EXPECT_LT(debris.chunks[0].vel.x, 0.0f);
    EXPECT_GT(debris.chunks[1].pos.x, 100.0f);
    EXPECT_GT(debris.chunks[1].vel.x, 0.0f);
}

TEST_F(DebrisTest, SlowChunksStopBouncingButSlideFastOnesRebound) {
    debris.SetCounts(1, 1);
    // Gravity, acceleration and drag are all removed, so the velocity after a step comes from the
    // contact alone.
    debris.SetGravity(0);
    StartAt(Vector3(0, 0, 0));
    BrickChunk& c = debris.chunks[0];
    c.acc = Vector3();
    c.drag = 0.0f;

    // Into the floor at 2 units/s: 0.3 x 2 is below 1, so no rebound.
    c.pos = Vector3(0, 0, -0.01f);
    // One step covers 0.025, more than the 0.01 gap, so the chunk crosses the plane and is put
    // back on it.
    c.vel = Vector3(100, 0, 2);
    debris.Simulate(kStep);
    EXPECT_FLOAT_EQ(c.pos.z, 0.0f);
    EXPECT_NEAR(c.vel.z, 0.0f, 1e-4f);
    float slide = std::sqrt(c.vel.x * c.vel.x + c.vel.y * c.vel.y);
    // Friction scales the sliding speed of 100 by 0.6 to 0.85, hence the two bounds.
    EXPECT_GE(slide, 60.0f - 1e-3f);  // friction 0.85 - e, e at most 0.25
    EXPECT_LE(slide, 85.0f + 1e-3f);
    // Rolling: the spin stands across the velocity and the normal.
    EXPECT_NEAR(Dot(c.spin, c.vel), 0.0f, 1e-3f);
    EXPECT_NEAR(c.spin.z, 0.0f, 1e-6f);
    EXPECT_GT(Length(c.spin), 0.0f);

    // Straight in at 1000: back out at 0.3 of it.
    c.pos = Vector3(0, 0, -1);
    // One step would cover 12.5, well past the gap of 1. The rebound of 0.3 x 1000 is far above
    // the limit of 1, so the speed is reversed to -300.
    c.vel = Vector3(0, 0, 1000);
    debris.Simulate(kStep);
    EXPECT_NEAR(c.vel.z, -300.0f, 1e-2f);
    EXPECT_NEAR(c.vel.x, 0.0f, 1e-3f);
}

TEST_F(DebrisTest, TouchFieldsPushChunksAway) {
    debris.SetCounts(1, 1);
    debris.SetGravity(0);
    StartAt(Vector3(0, 0, 0));
    BrickChunk& c = debris.chunks[0];
    c.pos = Vector3(0, 0, -100);
    c.vel = c.acc = Vector3();
    // The field stands at the chunk's own height and 32 units to its left, so the push is purely
    // along +x.
    SetForceField(1, Vector3(-32, 0, -100), 1.0f);
    debris.Simulate(kStep);
    // Strength zero takes the field away again, since it is set outside the debris and would
    // outlast this step.
    SetForceField(1, Vector3(), 0.0f);
    // 32 units away: an eighth of 8000, for one step.
    EXPECT_NEAR(c.vel.x, 1000.0f * kStep, 1e-2f);
    EXPECT_NEAR(c.vel.y, 0.0f, 1e-4f);
}

TEST_F(DebrisTest, ShadowShowsFromTheFirstPositiveTimeAndFadesWithHeightAndAge) {
    debris.SetCounts(1, 1);
    Nox::Transform t;
    debris.Start(t, Vector3(), Vector2(160, 240), brick, 1.0f, 0.5f);  // delayed
    BrickChunk& c = debris.chunks[0];
    Renderer r(65536);
    c.DrawShadow(r);
    EXPECT_EQ(r.GetPrimitiveCount(), 0);  // still waiting

    // Opacity starts at 0.6 and falls linearly to nothing at height 128, so 64 gives 0.3. Half the
    // age leaves three quarters of that, 0.225. Height 300 must give zero, not a negative value.
    struct Case {
        float height, param, opacity;
    } cases[] = {{0, 0, 0.6f}, {64, 0, 0.3f}, {64, 0.5f, 0.225f}, {128, 0, 0.0f}, {300, 0, 0.0f}};
    for (const Case& k : cases) {
        // Setting the time by hand takes the chunk past its 0.5 s delay without simulating, so
        // height and age stay as chosen.
        c.time = 0.1f;
        c.param = k.param;
        c.pos = Vector3(5, 5, -k.height);  // the floor's up is -z
        c.DrawShadow(r);
        EXPECT_NEAR(c.shadow.GetOpacity(), k.opacity, 1e-5f) << "height " << k.height << " age " << k.param;
    }
    EXPECT_GT(r.GetPrimitiveCount(), 0);
}

TEST_F(DebrisTest, ChunksDrawInPassZeroAndShadowsInPassOneUnlessSwitchedOff) {
    debris.SetCounts(2, 1);
    StartAt(Vector3(0, 0, 0));
    Run(debris, 0.05f);
    Renderer r(65536);
    // A result of 0 asks for another pass, and 1 says the drawing is finished.
    EXPECT_EQ(debris.RenderPass(0, r), 0);
    const int chunks = r.GetPrimitiveCount();
    EXPECT_EQ(chunks, 2 * 8);  // two chunks of the 8-triangle test model
    EXPECT_EQ(debris.RenderPass(1, r), 1);
    EXPECT_EQ(r.GetPrimitiveCount(), chunks + 2 * 2);  // two shadow quads
    EXPECT_EQ(r.GetDepthTest(), DT_READONLY);

    debris.EnableShadows(false);
    Renderer quiet(65536);
    // With shadows off the pass must still report that it is finished, though it draws nothing.
    EXPECT_EQ(debris.RenderPass(1, quiet), 1);
    EXPECT_EQ(quiet.GetPrimitiveCount(), 0);

    Debris idle;
    // Debris that isn't running finishes at pass 0, so no shadow pass is requested.
    EXPECT_EQ(idle.RenderPass(0, quiet), 1);
}

TEST_F(DebrisTest, EveryChunkDiesAndTheDebrisBecomesReady) {
    StartAt(Vector3(0, 0, 0));
    ASSERT_EQ(debris.GetActiveCount(), 9);  // 3 x 3 after Initialize
    // The longest lifetime is 2 s; the two extra steps leave room for rounding and for the step
    // that notices the last death.
    Run(debris, 2.0f + 2 * kStep);
    EXPECT_EQ(debris.GetActiveCount(), 0);
    EXPECT_EQ(debris.GetState(), EFFECT_READY);
    EXPECT_FALSE(debris.active);
}

TEST_F(DebrisTest, SetModelsAndSetMeshesShareTheModelsRoundTheChunks) {
    Nox::Array<ModelResource*> list;
    list.Push(models[12]);  // scrap0
    list.Push(models[13]);  // scrap1
    // Models are dealt out in turn, so with two in the list chunk 2 gets the first again.
    // Comparing addresses shows that chunks refer to the model's own mesh data, which must
    // therefore outlive them.
    debris.SetModels(list);
    EXPECT_EQ(debris.chunks[0].mesh.GetMeshData(), &models[12]->model.GetMeshData());
    EXPECT_EQ(debris.chunks[1].mesh.GetMeshData(), &models[13]->model.GetMeshData());
    EXPECT_EQ(debris.chunks[2].mesh.GetMeshData(), &models[12]->model.GetMeshData());

    Nox::Array<Nox::Mesh> meshes;
    meshes.Push();
    meshes[0].SetMeshData(&models[16]->model.GetMeshData());
    // A single mesh goes to all chunks and replaces the models set above.
    debris.SetMeshes(meshes);
    for (int i = 0; i < debris.chunks.Count(); ++i)
        EXPECT_EQ(debris.chunks[i].mesh.GetMeshData(), &models[16]->model.GetMeshData());
}

}  // namespace
