// Shreds, slivers, dust puffs and cracks.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/crack.h"
#include "effects/dust.h"
#include "effects/shred.h"
#include "effects/slivers.h"
#include "graphics/camera.h"
#include "tests/effects/smash_fixture.h"

namespace {

// The shred under test is bound to the fixture's buffer and throws its pieces at 100 to 200 units
// a second.
class ShredTest : public SmashWorld {
protected:
    void SetUp() override {
        SmashWorld::SetUp();
        shred.Initialize(&buffer, Range<float>(100, 200));
    }
    // A throw from a still 160 x 240 brick at the origin, with speed factor 1 and no delay.
    void Throw(bool curl) { shred.Start(Vector3(0, 0, 0), Vector3(), Vector2(160, 240), brick, curl, 1.0f, 0.0f); }
    Shred shred;
};

TEST_F(ShredTest, PieceCountFollowsTheGridAndTheDetailLevel) {
    // The expected counts agree with a side of 1 + (n - 1) x detail, rounded to nearest with
    // halves up. At detail 0.5 a 3 x 4 grid gives 2 and 2.5, so 2 x 3 = 6 pieces; at detail 0 a
    // single piece is left. A 5 x 5 grid would give 25 and is cut to the pool's size.
    struct Case {
        float detail;
        int columns, rows;
        int pieces;
    } cases[] = {
        {0.0f, 3, 4, 1},  {0.0f, 2, 3, 1},  {1.0f, 2, 3, 6}, {1.0f, 3, 4, 12},
        {0.5f, 3, 4, 6},  // int(2) x int(3)
        {1.0f, 5, 5, 16},  // the pool holds 16
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "detail " << c.detail << " grid " << c.columns << "x" << c.rows);
        // Initialize empties the pool; otherwise pieces of the previous case would still be
        // counted.
        shred.Initialize(&buffer, Range<float>(100, 200));
        SetEffectComplexity(c.detail);
        shred.SetCounts(c.columns, c.rows);
        Throw(true);
        EXPECT_EQ(shred.GetActiveCount(), c.pieces);
    }
}

TEST_F(ShredTest, PiecesShareOneWorkingCopyPerModel) {
    ASSERT_EQ(shred.workData.Count(), 3);
    for (int i = 0; i < shred.bits.Count(); ++i) {
        // Pieces 0, 3, 6 and so on bend the same copy, so its vertices show the shape of one piece
        // at a time.
        EXPECT_EQ(shred.bits[i].work, &shred.workData[i % 3]);
        EXPECT_EQ(shred.bits[i].source, &models[3 + i % 3]->model.GetMeshData());  // paper0..2
        // The piece draws the working copy and not the model, or the bend would never be seen.
        EXPECT_EQ(shred.bits[i].mesh.GetMeshData(), shred.bits[i].work);
    }
}

TEST_F(ShredTest, FlatPiecesKeepTheirSpinCurlingOnesBendAndSlowDown) {
    // With one piece alive nothing else writes to working copy 0, so its vertices can be read
    // after Render.
    SetEffectComplexity(0.0f);  // one piece
    Throw(false);
    Shred::Bit& flat = shred.bits[0];
    Vector3 spin = flat.spin;
    // The bound is cut just below pi to leave room for rounding.
    EXPECT_GE(std::fabs(spin.y), 3.14159f);  // pi .. 2pi
    Run(shred, 0.3f);
    EXPECT_EQ(flat.spin, spin);

    Renderer r(65536);
    // Set by hand, so the bend does not hang on the random angle the piece has reached. A flat
    // piece must keep z at exactly 0 in its own vertices even when tilted, since its turn belongs
    // to the transform.
    flat.angle = Vector3(0.9f, 0.4f, 0.0f);  // tilted
    shred.Render(r);
    for (int v = 0; v < flat.work->GetVertexCount(); ++v) EXPECT_EQ(flat.work->vertices[v].pos.z, 0.0f);

    // Starting over frees slot 0, so the curling piece lands in bits[0] again.
    shred.Initialize(&buffer, Range<float>(100, 200));
    Throw(true);
    Shred::Bit& curled = shred.bits[0];
    spin = curled.spin;
    Run(shred, 0.3f);
    EXPECT_LT(Length(curled.spin), Length(spin));
    curled.angle = Vector3(0.9f, 0.4f, 0.0f);
    shred.Render(r);
    // Absolute values are added up so that vertices bent up and down do not cancel out.
    float lift = 0.0f;
    for (int v = 0; v < curled.work->GetVertexCount(); ++v) lift += std::fabs(curled.work->vertices[v].pos.z);
    EXPECT_GT(lift, 1.0f);
    // The model is shared by every piece that uses it, so a bend written there would spread and
    // pile up.
    EXPECT_EQ(curled.source->vertices[0].pos.z, 0.0f);  // the model itself stays flat
    EXPECT_GT(r.GetPrimitiveCount(), 0);
}

TEST_F(ShredTest, ACopyPointsIntoItsOwnWorkingCopies) {
    Throw(true);
    // The pieces hold pointers into workData. A plain memberwise copy would leave them aimed at
    // the original's vertices, which would dangle once the original is gone.
    Shred copy(shred);
    for (int i = 0; i < copy.bits.Count(); ++i) {
        EXPECT_EQ(copy.bits[i].work, &copy.workData[i % 3]);
        EXPECT_EQ(copy.bits[i].mesh.GetMeshData(), &copy.workData[i % 3]);
    }
    Shred assigned;
    assigned = shred;
    // Piece 5 uses copy 5 % 3 = 2. Assignment has to redirect the pointers just as the copy
    // constructor does.
    EXPECT_EQ(assigned.bits[5].work, &assigned.workData[2]);
}

TEST_F(ShredTest, PiecesFadeOutAndTheShredBecomesReady) {
    Throw(true);
    EXPECT_EQ(shred.GetState(), EFFECT_RUNNING);
    Run(shred, 1.5f);
    EXPECT_EQ(shred.GetActiveCount(), 0);
    EXPECT_EQ(shred.GetState(), EFFECT_READY);
    EXPECT_FALSE(shred.active);

    // Start on a shred that was never initialized must be ignored and leave it inactive.
    Shred fresh;
    fresh.Start(Vector3(), Vector3(), Vector2(1, 1), brick, true, 1.0f, 0.0f);
    EXPECT_FALSE(fresh.active);
}

// Slivers are initialized with null here and still draw, as the mesh test below shows. The view
// depth is a global, so the fixture saves and restores it.
class SliversTest : public SmashWorld {
protected:
    void SetUp() override {
        SmashWorld::SetUp();
        savedDepth = gViewDepth;
        // Puts the camera's point at (0, 0, -1000), from which a strong burst is blown away.
        gViewDepth = 1000.0f;
        slivers.Initialize(nullptr);
    }
    void TearDown() override {
        gViewDepth = savedDepth;
        SmashWorld::TearDown();
    }
    Slivers slivers;
    float savedDepth = 0.0f;
};

TEST_F(SliversTest, CountIsTheSquareOfTheDetailGrid) {
    // The counts agree with a side of 1 + 2 x detail rounded to nearest: 0.2 gives 1.4 and one
    // sliver, 0.25 gives 1.5 and so 2 x 2 = 4, and 0.75 gives 2.5 and so 3 x 3 = 9.
    struct Case {
        float detail;
        int slivers;
    } cases[] = {{0.0f, 1}, {0.2f, 1}, {0.25f, 4}, {0.5f, 4}, {0.75f, 9}, {1.0f, 9}};
    for (const Case& c : cases) {
        slivers.Initialize(nullptr);
        SetEffectComplexity(c.detail);
        slivers.Start(Vector3(), Vector3(0, 0, 800), 1.0f, 1.0f, 0.0f);
        EXPECT_EQ(slivers.GetActiveCount(), c.slivers) << "detail " << c.detail;
    }
}

TEST_F(SliversTest, EnergyTwoDoublesTheSpeedBlowsAwayAndGrowsTheSlivers) {
    const Vector3 at(0, 0, 0);
    // Reseeding just before each Initialize makes sliver i of one burst comparable with sliver i
    // of the other.
    Reseed();  // the same random draws for both bursts
    slivers.Initialize(nullptr);
    slivers.Start(at, Vector3(), 1.0f, 1.0f, 0.0f);
    Slivers strong;
    Reseed();
    strong.Initialize(nullptr);
    strong.Start(at, Vector3(), 1.0f, 2.0f, 0.0f);
    ASSERT_EQ(strong.GetActiveCount(), 9);
    // Away from (0, 0, -1000), the camera's point: towards +z.
    const Vector3 blow(0, 0, 450);
    for (int i = 0; i < 9; ++i) {
        const Slivers::Bit& a = slivers.bits[i];
        const Slivers::Bit& b = strong.bits[i];
        // At energy 2 a sliver's velocity is twice its energy 1 velocity plus the blow, so the
        // blow is taken off before comparing. Life and size grow by 1.5 and not by 2.
        Vector3 own = b.vel - blow;
        EXPECT_NEAR(Distance(own, a.vel * 2.0f), 0.0f, 1e-2f) << i;
        EXPECT_NEAR(b.lifetime, 1.5f * a.lifetime, 1e-5f);
        EXPECT_NEAR(b.scaleKeys[1].value.x, 1.5f * a.scaleKeys[1].value.x, 1e-5f);
    }
}

TEST_F(SliversTest, TheyTakeTheGivenPictureAndDrawAsMeshes) {
    slivers.SetAnimation(brick);
    slivers.Start(Vector3(), Vector3(0, 0, 800), 1.0f, 1.0f, 0.0f);
    EXPECT_EQ(slivers.bits[0].GetAnim().texture, &texture);
    Run(slivers, 0.1f);
    Renderer r(65536);
    slivers.Render(r);
    // Nine slivers at full detail, each a mesh of 8 primitives.
    EXPECT_EQ(r.GetPrimitiveCount(), 9 * 8);
    EXPECT_EQ(r.GetDepthTest(), DT_READWRITE);
    // Together with the 0.1 s above this outlasts the longest sliver, after which the effect must
    // report itself ready.
    Run(slivers, 2.0f);
    EXPECT_EQ(slivers.GetState(), EFFECT_READY);
    EXPECT_FALSE(slivers.active);
}

class DustTest : public SmashWorld {
protected:
    void SetUp() override {
        SmashWorld::SetUp();
        dust.Initialize(&buffer);
    }
    Dust dust;
};

TEST_F(DustTest, TwoPuffsLeftAndRightAndTwoStartsFillThePool) {
    SetEffectComplexity(0.0f);  // dust does not follow the detail level
    dust.Start(Vector3(0, 0, 0), Vector3(10, 0, 0), Vector2(1000, 100), 0xFF336699u, 1.0f, 0.0f);
    ASSERT_EQ(dust.GetActiveCount(), 2);
    const Particle& left = dust.particles[0];
    const Particle& right = dust.particles[1];
    // 0.4 x 1000 apart, each jittered by up to 24.
    EXPECT_NEAR(left.pos.x, -200.0f, 24.0f);
    EXPECT_NEAR(right.pos.x, 200.0f, 24.0f);
    // Colour keys hold red, green and blue as fractions of 255: 0x33 gives 0.2 in x and 0x99 gives
    // 0.6 in z.
    EXPECT_NEAR(left.colorKeys[0].value.x, 0x33 / 255.0f, 1e-6f);
    EXPECT_NEAR(left.colorKeys[0].value.z, 0x99 / 255.0f, 1e-6f);

    dust.Start(Vector3(), Vector3(), Vector2(100, 100), 0xFFFFFFFFu, 1.0f, 0.0f);
    EXPECT_EQ(dust.GetActiveCount(), 4);
    // A full pool turns the new puffs away; it does not reuse the running ones.
    dust.Start(Vector3(), Vector3(), Vector2(100, 100), 0xFFFFFFFFu, 1.0f, 0.0f);
    EXPECT_EQ(dust.GetActiveCount(), 4);  // full: nothing more
}

TEST_F(DustTest, PuffsWaitForTheDelayThenDieOut) {
    dust.Start(Vector3(), Vector3(), Vector2(100, 100), 0xFFFFFFFFu, 1.0f, 0.5f);
    // A speed that would carry the puff 45 units in the 0.45 s below if the delay did not hold it.
    dust.particles[0].vel = Vector3(100, 0, 0);
    const Vector3 start = dust.particles[0].pos;
    Run(dust, 0.45f);
    EXPECT_EQ(dust.particles[0].pos, start);  // waiting, not moving
    EXPECT_EQ(dust.particles[0].param, 0.0f);
    // Ends 2.65 s and one step after the start, which leaves over 2.1 s of life after the 0.5 s
    // delay.
    Run(dust, 0.5f + 1.7f + kStep);
    EXPECT_EQ(dust.GetActiveCount(), 0);
    EXPECT_EQ(dust.GetState(), EFFECT_READY);
    EXPECT_FALSE(dust.active);
}

class CrackTest : public SmashWorld {
protected:
    void SetUp() override {
        SmashWorld::SetUp();
        crack.Initialize(&buffer);
    }
    Crack crack;
};

// Duration 1.0 splits into growth up to 0.03 s, a hold up to 0.5 s and a fade up to 1.0 s. The
// checks sit one step or so on either side of these borders.
TEST_F(CrackTest, PopsUpHoldsAndFadesOverItsDuration) {
    crack.Start(Vector3(10, 20, 0), false, 1.5f, 1.0f, 0.0f);
    EXPECT_EQ(crack.GetState(), Crack::CRACK_SHOWING);
    EXPECT_EQ(crack.scale, 0.0f);
    crack.Simulate(0.0125f);
    // One step in, the scale is 1.5 x 0.0125 / 0.03 = 0.625, so growth is linear.
    EXPECT_NEAR(crack.scale, 1.5f * 0.0125f / 0.03f, 1e-5f);
    // 0.0375 s in all, past the growth time, so the scale must stop at 1.5 and not overshoot.
    Run(crack, 0.025f);
    EXPECT_FLOAT_EQ(crack.scale, 1.5f);  // full size after 0.03 s
    EXPECT_FLOAT_EQ(crack.opacity, 1.0f);
    Run(crack, 0.45f);  // 0.4875 s in
    EXPECT_EQ(crack.GetState(), Crack::CRACK_SHOWING);
    Run(crack, 0.025f);
    EXPECT_EQ(crack.GetState(), Crack::CRACK_FADING);
    Run(crack, 0.45f);  // about 0.96 s in
    EXPECT_TRUE(crack.active);
    EXPECT_GT(crack.opacity, 0.0f);
    Run(crack, 0.05f);
    EXPECT_EQ(crack.GetState(), Crack::CRACK_READY);
    EXPECT_FALSE(crack.active);
    EXPECT_EQ(crack.opacity, 0.0f);
}

TEST_F(CrackTest, StopDuringTheHoldFadesAtOnce) {
    // The long duration rules out a fade that comes by itself, so the one seen below is Stop's
    // doing.
    crack.Start(Vector3(), false, 1.0f, 10000.0f, 0.0f);
    Run(crack, 1.0f);
    crack.Stop();
    EXPECT_EQ(crack.GetState(), Crack::CRACK_FADING);
    // After Stop the fade takes at most half a second, whatever is left of the duration.
    Run(crack, 0.5f + kStep);
    EXPECT_FALSE(crack.active);
    // Stop on a finished crack must not start another fade.
    crack.Stop();  // nothing to stop
    EXPECT_EQ(crack.GetState(), Crack::CRACK_READY);
}

TEST_F(CrackTest, DelayedCrackWaitsAndABigOneUsesTheLargeDecalCentredOnItsPoint) {
    crack.Start(Vector3(100, 200, 0), true, 2.0f, 10000.0f, 0.6f);
    Run(crack, 0.5f);
    EXPECT_EQ(crack.opacity, 0.0f);
    // The decal is chosen at the start, so it can be checked while the crack is still waiting.
    EXPECT_EQ(crack.mesh.GetMeshData(), &models[11]->model.GetMeshData());  // crack_3
    // 0.7 s in, the crack is 0.1 s past its delay and has reached full scale.
    Run(crack, 0.2f);
    Renderer r(65536);
    crack.Render(r);
    EXPECT_GT(r.GetPrimitiveCount(), 0);
    // The corner is the centring offset, scaled and turned, away from pos:
    // whatever the random turn, its length is |(-225, -300)| x 2.
    Vector3 corner = crack.mesh.GetPos() - Vector3(100, 200, 0);
    EXPECT_NEAR(Length(corner), 375.0f * 2.0f, 1e-2f);
    EXPECT_EQ(crack.mesh.GetScale(), Vector3(2, 2, 2));
}

TEST_F(CrackTest, NewOrReadyCracksDrawNothing) {
    // One crack that was never initialized, whose Start is ignored, and below it one that was
    // initialized but never started.
    Crack fresh;
    fresh.Start(Vector3(), true, 1.0f, 1.0f, 0.0f);
    EXPECT_FALSE(fresh.active);
    Renderer r(65536);
    fresh.Render(r);
    crack.Render(r);
    EXPECT_EQ(r.GetPrimitiveCount(), 0);
}

}  // namespace

namespace {

class FieldTest : public SmashWorld {};

// Shred pieces and slivers get the fields' push once they show; while they
// wait out their delay nothing moves them.
TEST_F(FieldTest, TouchFieldsPushShredsAndSliversAway) {
    SetEffectComplexity(0.0f);  // one piece each
    Shred shred;
    shred.Initialize(&buffer, Range<float>(100, 200));
    shred.Start(Vector3(), Vector3(), Vector2(160, 240), brick, false, 1.0f, 0.0f);
    Slivers slivers;
    slivers.Initialize(nullptr);
    slivers.Start(Vector3(), Vector3(), 1.0f, 1.0f, 0.0f);
    // Both kinds of piece are particles and both owners are effects, so one loop can test the two
    // alike.
    Particle* pieces[2] = {&shred.bits[0], &slivers.bits[0]};
    Effect* owners[2] = {&shred, &slivers};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        Particle& p = *pieces[k];
        // A time above zero puts the piece past its delay. Velocity, acceleration and drag are
        // cleared next, so the field's push is the sole cause of any speed.
        p.time = 0.5f;
        p.pos = Vector3(0, 0, -100);
        p.vel = p.acc = Vector3();
        p.drag = 0.0f;
        SetForceField(0, Vector3(0, 32, -100), 1.0f);
        owners[k]->Simulate(kStep);
        // Fields are global, so this one is switched off before the next check or test can feel
        // it.
        SetForceField(0, Vector3(), 0.0f);
        EXPECT_NEAR(p.vel.y, -1000.0f * kStep, 1e-2f);  // an eighth of 8000, away from the field
        EXPECT_NEAR(p.vel.x, 0.0f, 1e-4f);

        // Time counts up to zero during the delay, so a negative value means the piece is not
        // showing yet.
        p.time = -0.2f;  // waiting
        p.vel = Vector3();
        SetForceField(0, Vector3(0, 32, -100), 1.0f);
        owners[k]->Simulate(kStep);
        SetForceField(0, Vector3(), 0.0f);
        EXPECT_EQ(p.vel, Vector3());
    }
}

}  // namespace
