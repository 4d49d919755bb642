/*
 * Starts brick smashes for many materials and reads their pools directly: chunks, shreds, slivers,
 * particles and sparks. Initialize must come before Start, which fills the pools and lists the
 * started sub-effects in effects; Simulate then moves the pieces until the smash turns itself off,
 * and RenderPass draws them pass by pass. The meshes come from static caches keyed by material,
 * which smashes share and which outlive each of them. The tests also pin down the bounces, the
 * detail level, full pools, and copies of running smashes.
 */
#include "effects/brick_smash.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "foundation/color.h"
#include "shell/view_state.h"
#include "tests/effects/smash_fixture.h"

namespace {

// Holds one initialised smash and the place where bricks break. Tests that compare materials
// create further smashes on the same buffer.
class SmashTest : public SmashWorld {
protected:
    void SetUp() override {
        // The base set-up runs first, before the smash is tied to the fixture's buffer.
        SmashWorld::SetUp();
        smash.Initialize(&buffer);
        place.SetPos(Vector3(50, -100, 0));
    }
    void Smash(BrickSmash& s, int material, float delay = 0.0f) {
        // All arguments but the material and the delay are fixed, so two smashes differ only by
        // these and by the random numbers drawn.
        s.Start(BrickMaterial(material), Vector3(999, 999, 999), place, Vector3(0, 120, 0), Vector2(160, 240), brick,
                1.0f, 1.0f, delay);
    }
    // The started sub-effects as letters: D debris, S shred, L slivers.
    static std::string Order(const BrickSmash& s) {
        std::string out;
        for (int i = 0; i < s.effects.Count(); ++i) {
            const Effect* e = s.effects[i];
            // Compares addresses with this smash's own members. A pointer into another smash comes
            // out as '?', which is what the copy test relies on.
            out += e == &s.debris ? 'D' : e == &s.shred ? 'S' : e == &s.slivers ? 'L' : '?';
        }
        return out;
    }
    static int CountId(const BrickSmash& s, int id) {
        int n = 0;
        for (int i = 0; i < s.particles.Count(); ++i)
            if (s.particles[i].active && s.particles[i].id == id) ++n;
        return n;
    }
    BrickSmash smash;
    Nox::Transform place;
};

// The particle column adds up dust, splash, air and flash. Material 41 has a 3 x 3 splash and 2 x
// 2 air, 9 + 4 = 13; material 44 has air on one column, so 9 + 2 = 11. The letters also fix the
// order in which the sub-effects were started.
TEST_F(SmashTest, EachMaterialStartsItsRecipe) {
    struct Case {
        int material;
        const char* order;
        int chunks, shreds, slivers, particles, sparks;
    } cases[] = {
        {0, "D", 9, 0, 0, 0, 0},        // the bomb: 3 x 3 chunks and no dust
        {1, "D", 6, 0, 0, 0, 0},        // gold has no dust colour
        {3, "D", 20, 0, 0, 2, 0},       // heart: dust and 4 x 5 chunks
        {5, "D", 6, 0, 0, 2, 0},        // the plain brick
        {7, "L", 0, 0, 9, 0, 0},
        {8, "D", 6, 0, 0, 9, 0},
        {9, "SD", 4, 4, 0, 0, 0},
        {10, "S", 0, 6, 0, 4, 0},
        {11, "D", 6, 0, 0, 13, 0},      // splash 9, air 4
        {12, "D", 6, 0, 0, 0, 0},
        {13, "L", 0, 0, 9, 13, 0},
        {16, "SD", 6, 9, 0, 0, 0},
        {18, "DS", 4, 4, 0, 4, 0},      // splash on a grid of 2
        {21, "D", 6, 0, 0, 2, 0},
        {24, "S", 0, 6, 0, 4, 0},
        {27, "D", 6, 0, 0, 4, 0},
        {31, "D", 6, 0, 0, 1, 6},       // flash and six sparks
        {32, "S", 0, 6, 0, 2, 0},
        {34, "S", 0, 6, 0, 0, 0},
        {35, "SD", 6, 9, 0, 0, 0},
        {38, "D", 6, 0, 0, 9, 0},
        {41, "DS", 4, 4, 0, 13, 0},
        {44, "D", 6, 0, 0, 11, 0},      // air on one column
        {45, "S", 0, 6, 0, 0, 0},
        {49, "DS", 4, 4, 0, 9, 0},
        {52, "D", 4, 0, 0, 13, 0},
        {53, "DS", 4, 4, 0, 9, 0},
        {60, "D", 6, 0, 0, 0, 0},       // unknown: as the plain brick, no dust colour
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "material " << c.material);
        // A new smash for each row, so no pieces of the previous material are counted.
        BrickSmash s;
        s.Initialize(&buffer);
        Smash(s, c.material);
        EXPECT_EQ(Order(s), c.order);
        EXPECT_EQ(s.debris.GetActiveCount(), c.chunks);
        EXPECT_EQ(s.shred.GetActiveCount(), c.shreds);
        EXPECT_EQ(s.slivers.GetActiveCount(), c.slivers);
        EXPECT_EQ(s.GetActiveParticles(), c.particles);
        EXPECT_EQ(s.GetActiveSparks(), c.sparks);
        // Only material 8's gravel bounces on the floor.
        EXPECT_EQ(CountId(s, BrickSmash::ID_BOUNCE), c.material == 8 ? 9 : 0);
        EXPECT_TRUE(s.active);
        // The smash runs at once after Start, before the first step.
        EXPECT_EQ(s.GetState(), EFFECT_RUNNING);
    }
}

TEST_F(SmashTest, PerMaterialChunkSettings) {
    Smash(smash, 0);
    EXPECT_EQ(smash.debris.speedRange.min, 300.0f);
    EXPECT_EQ(smash.debris.speedRange.max, 600.0f);
    EXPECT_EQ(smash.debris.lifeRange.min, 3.0f);
    EXPECT_EQ(smash.debris.lifeRange.max, 4.0f);
    Run(smash, 3.0f);
    EXPECT_TRUE(smash.active);  // bomb chunks live 3 .. 4 s

    BrickSmash peanut;
    peanut.Initialize(&buffer);
    Smash(peanut, 9);
    EXPECT_EQ(peanut.debris.bounce, 0.7f);
    EXPECT_EQ(peanut.debris.gravity, 800.0f);
    // Peanut chunks take their own model from the registry, not the plain bits.
    EXPECT_EQ(peanut.debris.chunks[0].mesh.GetMeshData(), &models[16]->model.GetMeshData());

    // The next smash starts from the defaults again.
    BrickSmash plain;
    plain.Initialize(&buffer);
    Smash(plain, 31);
    EXPECT_FALSE(plain.debris.shadows);
    // The same object is used again on purpose: material 31 has just switched the shadows off, and
    // this Start has to bring back each default checked below.
    Smash(plain, 5);
    EXPECT_TRUE(plain.debris.shadows);
    EXPECT_EQ(plain.debris.speedRange.min, 125.0f);
    EXPECT_EQ(plain.debris.lifeRange.max, 1.35f);
    EXPECT_EQ(plain.debris.bounce, 0.3f);
    EXPECT_EQ(plain.debris.gravity, 2000.0f);
}

// The counts agree with grids whose sides are each multiplied by the detail level and rounded to
// the nearest whole number. The 3 x 3 splash at 0.5 has sides of 1.5, rounded to 2, and gives 4;
// the 2 x 3 sparks at 0.5 become 1 x 2 and give 2. Once a side rounds to 0 nothing is emitted.
TEST_F(SmashTest, EmittedCountsFollowTheDetailLevel) {
    enum Kind { DUST, SPLASH, AIR, SPARKS, FLASH };
    struct Case {
        Kind kind;
        int material;
        float detail;
        int count;
    } cases[] = {
        {DUST, 5, 1.0f, 2},    {DUST, 5, 0.75f, 2},  {DUST, 5, 0.5f, 1},   {DUST, 5, 0.4f, 0},
        {DUST, 0, 1.0f, 0},    // the bomb raises no dust
        {SPLASH, 19, 1.0f, 9}, {SPLASH, 19, 0.5f, 4}, {SPLASH, 19, 0.4f, 1}, {SPLASH, 19, 0.1f, 0},
        {SPLASH, 18, 1.0f, 4}, {SPLASH, 18, 0.5f, 1},
        {AIR, 5, 1.0f, 4},     {AIR, 5, 0.5f, 1},     {AIR, 5, 0.2f, 0},    {AIR, 44, 1.0f, 2},
        {SPARKS, 31, 1.0f, 6}, {SPARKS, 31, 0.5f, 2}, {SPARKS, 31, 0.25f, 1}, {SPARKS, 31, 0.1f, 0},
        {FLASH, 31, 0.0f, 1},  // the flash does not follow the detail level
        {SPLASH, 19, 0.0f, 0}, {AIR, 11, 0.0f, 0},    {DUST, 3, 0.0f, 0},
    };
    const AnimationData pic = BrickSmash::CutOut(brick, 512, 0, 128, 128, 1, 1, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " material " << c.material << " detail "
                                        << c.detail);
        BrickSmash s;
        s.Initialize(&buffer);
        // The detail level is shared by all effects and must be set before the emitter runs, as it
        // decides how many pieces are started.
        SetEffectComplexity(c.detail);
        const BrickMaterial m = BrickMaterial(c.material);
        const Vector3 p(0, 0, 0), v(0, 0, 0);
        const Vector2 size(160, 240);
        // Calls one emitter directly instead of Start, so the count belongs to that kind alone.
        switch (c.kind) {
            case DUST: s.InitDust(m, p, v, size, 0); break;
            case SPLASH: s.InitSplash(m, pic, p, v, size, 0); break;
            case AIR: s.InitAir(m, pic, p, v, size, 0); break;
            case SPARKS: s.InitSparks(m, pic, pic, p, v, size, 0); break;
            case FLASH: s.InitFlash(pic, p, 0); break;
        }
        // Sparks live in a pool of their own. Each case fills just one of the two pools, so the
        // sum serves all kinds.
        EXPECT_EQ(s.GetActiveParticles() + s.GetActiveSparks(), c.count);
    }
}

// Two splashes of 9 fit. The third fills the slots that are left, and its remaining pieces are
// dropped without touching particles already in flight.
TEST_F(SmashTest, AFullPoolKeepsWhatFittedAndDropsTheRest) {
    const AnimationData pic = BrickSmash::CutOut(brick, 512, 0, 128, 128, 1, 1, 1);
    smash.InitSplash(BrickMaterial(19), pic, Vector3(), Vector3(), Vector2(160, 240), 0);
    smash.InitSplash(BrickMaterial(19), pic, Vector3(), Vector3(), Vector2(160, 240), 0);
    ASSERT_EQ(smash.GetActiveParticles(), 18);
    const Vector3 first = smash.particles[0].pos;
    smash.InitSplash(BrickMaterial(19), pic, Vector3(), Vector3(), Vector2(160, 240), 0);
    EXPECT_EQ(smash.GetActiveParticles(), BrickSmash::PARTICLE_COUNT);
    // The oldest particle has not moved, so the overflow did not wrap round and reuse its slot.
    EXPECT_EQ(smash.particles[0].pos, first);
    smash.InitFlash(pic, Vector3(), 0);
    EXPECT_EQ(smash.GetActiveParticles(), BrickSmash::PARTICLE_COUNT);
}

// The pools are made by Initialize. Before that, Start has to leave the smash inactive and in its
// new state.
TEST_F(SmashTest, EmittersOfAnUninitialisedSmashDoNothing) {
    BrickSmash fresh;
    fresh.Start(BrickMaterial(5), Vector3(), place, Vector3(), Vector2(160, 240), brick, 1, 1, 0);
    EXPECT_FALSE(fresh.active);
    EXPECT_EQ(fresh.GetState(), EFFECT_NEW);
    EXPECT_EQ(fresh.particles.Count(), 0);
    fresh.InitFlash(brick, Vector3(), 0);  // no pool yet: must not touch one
    EXPECT_EQ(fresh.GetActiveParticles(), 0);
}

TEST_F(SmashTest, Material40TakesOneRandomHuePerSmash) {
    unsigned tints[2];
    for (int k = 0; k < 2; ++k) {
        BrickSmash s;
        s.Initialize(&buffer);
        Smash(s, 40);
        ASSERT_EQ(s.GetActiveParticles(), 13);
        tints[k] = s.tint;
        Vector3 hsv = RGBtoHSV(s.tint);
        EXPECT_NEAR(hsv.y, 1.0f, 1e-3f);  // full saturation and value
        EXPECT_NEAR(hsv.z, 1.0f, 1e-3f);
        // Unpacks the tint, red in the top byte of the three, to the 0 .. 1 range of the colour
        // keys. The comparison below is exact, so all 13 particles must carry the very same
        // colour.
        const Vector3 rgb(float((s.tint >> 16) & 0xFF) / 255.0f, float((s.tint >> 8) & 0xFF) / 255.0f,
                          float(s.tint & 0xFF) / 255.0f);
        for (int i = 0; i < 13; ++i) EXPECT_EQ(s.particles[i].colorKeys[0].value, rgb) << i;
    }
    EXPECT_NE(tints[0], tints[1]);

    // Its neighbours stay white.
    Smash(smash, 11);
    EXPECT_EQ(smash.particles[0].colorKeys[0].value, Vector3(1, 1, 1));
}

TEST_F(SmashTest, GravelBouncesOnTheFloorWithAtMostSixTenthsOfItsSpeed) {
    Smash(smash, 8);
    int bouncer = -1;
    // Takes the first active bouncer and leaves it in the pool, so the smash's own Simulate moves
    // it.
    for (int i = 0; i < smash.particles.Count() && bouncer < 0; ++i)
        if (smash.particles[i].active && smash.particles[i].id == BrickSmash::ID_BOUNCE) bouncer = i;
    ASSERT_GE(bouncer, 0);
    Particle& p = smash.particles[bouncer];
    p.time = 0.1f;
    // With no acceleration and no drag, the speed after the step depends on the bounce alone.
    p.acc = Vector3();
    p.drag = 0.0f;

    // Straight into the floor (z = 0, up is -z) at 100: back out at 60.
    p.pos = Vector3(0, 0, -0.5f);
    // Half a unit above the floor at speed 100, the particle gets there after 0.005 s, within one
    // step.
    p.vel = Vector3(0, 0, 100);
    smash.Simulate(kStep);
    EXPECT_FLOAT_EQ(p.pos.z, 0.0f);
    EXPECT_NEAR(p.vel.z, -60.0f, 1e-3f);

    // Slanting in: slower along the floor, out at 0.6 of the normal speed.
    p.pos = Vector3(0, 0, -0.5f);
    p.vel = Vector3(80, 0, 100);
    smash.Simulate(kStep);
    EXPECT_NEAR(p.vel.z, -60.0f, 1e-3f);
    float along = std::sqrt(p.vel.x * p.vel.x + p.vel.y * p.vel.y);
    // The speed along the floor is multiplied by a random factor from 0.3 to 0.6, so 80 becomes
    // something from 24 to 48.
    EXPECT_LE(along, 0.6f * 80.0f + 1e-3f);
    EXPECT_GE(along, 0.3f * 80.0f - 1e-3f);

    // A normal speed below 1 after the bounce stops it.
    p.pos = Vector3(0, 0, -0.001f);
    p.vel = Vector3(0, 0, 1.2f);
    smash.Simulate(kStep);
    // The bounce would leave 1.2 * 0.6 = 0.72, which is below 1. Cutting it to zero keeps gravel
    // from trembling on the floor.
    EXPECT_EQ(p.vel.z, 0.0f);

    // Particles without the id pass through the floor.
    Particle* other = nullptr;
    // Uses an idle slot, which does not take part in the smash until it is started below.
    for (int i = 0; i < smash.particles.Count(); ++i)
        if (!smash.particles[i].active) other = &smash.particles[i];
    ASSERT_NE(other, nullptr);
    other->Start(1.0f, 0.0f);
    other->pos = Vector3(0, 0, 5);
    other->vel = Vector3(0, 0, 100);
    smash.Simulate(kStep);
    EXPECT_GT(other->pos.z, 5.0f);
}

// Sparks keep 0.8 of their speed across the plane, 200 to 160, and 0.3 to 0.6 of their speed along
// it, 100 to something from 30 to 60.
TEST_F(SmashTest, SparksLandOnTheBackPlaneAndKeepShortTails) {
    Smash(smash, 31);
    ASSERT_EQ(smash.GetActiveSparks(), 6);
    Spark& s = smash.sparks[0];
    s.time = 0.1f;
    s.acc = Vector3();
    s.pos = Vector3(0, 0, -0.1f);
    s.vel = Vector3(100, 50, 200);
    smash.Simulate(kStep);
    EXPECT_EQ(s.pos.z, 0.0f);
    EXPECT_NEAR(s.vel.z, -160.0f, 1e-3f);
    EXPECT_LE(s.vel.x, 60.0f + 1e-3f);
    EXPECT_GE(s.vel.x, 30.0f - 1e-3f);
    // One factor is used for both directions along the plane, so the heading, 50 to 100, is
    // unchanged.
    EXPECT_NEAR(s.vel.y / s.vel.x, 0.5f, 1e-5f);
    EXPECT_EQ(s.spacing, 32.0f);
    EXPECT_EQ(s.maxNodes, 32);
    float left = 1.0f - s.param;
    // The tail shortens with the cube of the life that is left: with half the life gone, nodes
    // last 0.85 * 0.125 = 0.10625.
    EXPECT_NEAR(s.nodeLife, 0.85f * left * left * left, 1e-6f);
    EXPECT_EQ(s.camera, &g_cam);
}

// The active flag has to fall in the very step in which the last piece dies, neither earlier nor
// later. Pieces still waiting out their delay count as alive, or the smash would end before it
// began.
TEST_F(SmashTest, StaysActiveWhileAnythingLivesAndBecomesReadyInTheLastStep) {
    const int materials[] = {5, 7, 13, 31, 34, 12};
    for (int m : materials) {
        SCOPED_TRACE(testing::Message() << "material " << m);
        BrickSmash s;
        s.Initialize(&buffer);
        Smash(s, m, 0.25f);
        int steps = 0;
        // The step limit ends the loop if a smash never finishes; the state check below then
        // fails.
        while (s.active && steps < 2000) {
            s.Simulate(kStep);
            ++steps;
            bool alive = s.GetActiveParticles() > 0 || s.GetActiveSparks() > 0;
            for (int i = 0; i < s.effects.Count(); ++i) alive = alive || s.effects[i]->active;
            ASSERT_EQ(s.active, alive) << "step " << steps;
        }
        EXPECT_EQ(s.GetState(), EFFECT_READY);
        // The clock is back at zero, ready for another Start.
        EXPECT_EQ(s.time, 0.0f);
        EXPECT_GT(steps, int(0.25f / kStep));  // the delay ran first
    }
}

TEST_F(SmashTest, MeshesAreBuiltOncePerMaterialAndReused) {
    // The cache is static, so this holds only when no entry for material 12 is left from an
    // earlier smash.
    EXPECT_EQ(BrickSmash::debrisMap.FindValue(BrickMaterial(12)), nullptr);
    Smash(smash, 12);
    Nox::Array<Nox::Mesh>* cached = BrickSmash::debrisMap.FindValue(BrickMaterial(12));
    ASSERT_NE(cached, nullptr);
    ASSERT_EQ(cached->Count(), 4);  // scrap0 .. scrap3
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ((*cached)[i].GetMeshData(), &models[12 + i]->model.GetMeshData());
        EXPECT_EQ((*cached)[i].GetShader(), 6);
    }
    // Chunks take the cached meshes in turn: with four meshes, chunk 5 gets number 5 - 4 = 1,
    // which is scrap1.
    EXPECT_EQ(smash.debris.chunks[5].mesh.GetMeshData(), &models[13]->model.GetMeshData());

    // With the models gone from the registry, the next smash of the material
    // still finds its meshes: nothing is looked up again.
    for (int i = 12; i < 16; ++i) Resources::GetInstance()->Remove(models[i]);
    BrickSmash second;
    second.Initialize(&buffer);
    Smash(second, 12);
    EXPECT_EQ(second.debris.chunks[2].mesh.GetMeshData(), &models[14]->model.GetMeshData());
    for (int i = 12; i < 16; ++i) Resources::GetInstance()->Add(models[i]);

    // Shreds have a cache of their own.
    Smash(second, 34);
    ASSERT_NE(BrickSmash::shredMap.FindValue(BrickMaterial(34)), nullptr);
    EXPECT_EQ(second.shred.bits[1].source, &models[4]->model.GetMeshData());  // paper1
}

// Cached meshes remember the vertex buffer they were made for. When the mesh buffer is replaced,
// the next Start has to move both the cache and the chunks to the new one.
TEST_F(SmashTest, CachedMeshesFollowANewMeshBuffer) {
    Smash(smash, 12);
    Run(smash, 2.0f);
    CpuVertexBuffer fresh(1024, 36);
    VB::pMeshVB = &fresh;  // the device made its buffers again
    Smash(smash, 12);
    EXPECT_EQ(smash.debris.chunks[0].mesh.GetVertexBuffer(), &fresh);
    EXPECT_EQ((*BrickSmash::debrisMap.FindValue(BrickMaterial(12)))[0].GetVertexBuffer(), &fresh);
    Run(smash, 0.1f);
    Renderer r(65536);
    smash.RenderPass(0, r);
    EXPECT_GT(r.GetPrimitiveCount(), 0);
    // The new buffer is a local and dies with this test, while the caches and the smash live on.
    // The shared pointer, the smash and the caches must all let go of it before the end.
    VB::pMeshVB = &meshBuffer;
    smash.Initialize(&buffer);  // lets go of its ranges in the local buffer
    BrickSmash::ClearMeshCaches();
    EXPECT_EQ(BrickSmash::debrisMap.FindValue(BrickMaterial(12)), nullptr);
}

// The fallback meshes are stored under the missing material's own key, so later smashes find them
// there. The six chunks share the three plain meshes.
TEST_F(SmashTest, AMaterialWhoseModelsAreMissingThrowsThePlainBits) {
    Smash(smash, 39);  // the egg chunks are not in this registry
    const Nox::Array<Nox::Mesh>* cached = BrickSmash::debrisMap.FindValue(BrickMaterial(39));
    ASSERT_NE(cached, nullptr);
    ASSERT_EQ(cached->Count(), 3);
    EXPECT_EQ((*cached)[0].GetMeshData(), &models[0]->model.GetMeshData());
    EXPECT_EQ(smash.debris.GetActiveCount(), 6);
}

// Cut-out coordinates are given for a brick picture 512 wide and are scaled by width / 512. The
// UVs then divide the scaled pixels by the texture's size, 1024 here: at full size 512 becomes
// 0.5, and in the half-size picture 224 becomes 112 / 1024.
TEST_F(SmashTest, CutOutsScaleWithTheBrickPictureAndTruncate) {
    struct Case {
        int brickWidth;
        int x, y, w, h, frames, columns, rows;
        float u, v, du, dv;
        int width, height;
    } cases[] = {
        {512, 512, 0, 128, 128, 2, 2, 1, 0.5f, 0.0f, 0.125f, 0.125f, 128, 128},
        {512, 0, 512, 256, 256, 4, 2, 2, 0.0f, 0.5f, 0.25f, 0.25f, 256, 256},
        // Half-size picture: 61 * 0.5 = 30.5 truncates to 30.
        {256, 224, 418, 61, 61, 4, 4, 1, 112 / 1024.0f, 209 / 1024.0f, 30 / 1024.0f, 30 / 1024.0f, 30, 30},
    };
    for (const Case& c : cases) {
        AnimationData pic = brick;
        // Changes just the drawn width; the texture stays the same, so the scale must come from
        // the picture and not from the sheet.
        pic.width = c.brickWidth;
        AnimationData a = BrickSmash::CutOut(pic, c.x, c.y, c.w, c.h, c.frames, c.columns, c.rows);
        EXPECT_EQ(a.texture, &texture);
        EXPECT_FLOAT_EQ(a.u, c.u);
        EXPECT_FLOAT_EQ(a.v, c.v);
        EXPECT_FLOAT_EQ(a.du, c.du);
        EXPECT_FLOAT_EQ(a.dv, c.dv);
        EXPECT_EQ(a.width, c.width);
        EXPECT_EQ(a.height, c.height);
        EXPECT_EQ(a.frames, c.frames);
        EXPECT_EQ(a.framesX, c.columns);
        EXPECT_EQ(a.framesY, c.rows);
        EXPECT_EQ(a.originX, 0.0f);
    }
    // Without a texture the sheet counts as 32 x 32.
    AnimationData bare;
    bare.width = 512;
    AnimationData a = BrickSmash::CutOut(bare, 16, 8, 8, 8, 1, 1, 1);
    // Falls back to 32 as the divisor: 16 / 32 = 0.5 across and 8 / 32 = 0.25 down.
    EXPECT_FLOAT_EQ(a.u, 0.5f);
    EXPECT_FLOAT_EQ(a.v, 0.25f);
}

// The pool runs each pass over all its smashes before the next pass begins. Drawn one smash at a
// time, the second one's chunks would follow the first one's particles, and the depth modes would
// step back.
TEST_F(SmashTest, PoolsDrawAllChunksThenAllShadowsThenAllParticles) {
    EffectList<BrickSmash> pool;
    pool.Push(2);
    for (int i = 0; i < 2; ++i) {
        pool[i].Initialize(&buffer);
        Smash(pool[i], 8);  // chunks, shadows and splash
    }
    for (int i = 0; i < 4; ++i) pool.Simulate(kStep);
    Renderer r(65536);
    r.SetBatchDepth(1);
    pool.Render(r);
    ASSERT_GT(r.GetBatchCount(), 2);
    // Depth modes only move forward: chunks read-write, shadows read-only,
    // particles without depth.
    auto rank = [](DEPTHTEST d) { return d == DT_READWRITE ? 0 : d == DT_READONLY ? 1 : 2; };
    // The mode may stay or move forward between neighbouring batches. The checks on the first and
    // last batch make sure that the sequence covers both ends.
    for (int i = 1; i < r.GetBatchCount(); ++i)
        EXPECT_LE(rank(r.GetBatch(i - 1).depthMode), rank(r.GetBatch(i).depthMode)) << "batch " << i;
    EXPECT_EQ(r.GetBatch(0).depthMode, DT_READWRITE);
    EXPECT_EQ(r.GetBatch(r.GetBatchCount() - 1).depthMode, DT_OFF);

    BrickSmash idle;
    idle.Initialize(&buffer);
    // An inactive smash reports on its first pass that it has nothing more to draw.
    EXPECT_EQ(idle.RenderPass(0, r), 1);
}

// The effects list holds pointers to members of the smash itself. Copied as they are, they would
// still lead to the source, so both the copy constructor and the assignment have to aim them at
// the new object's members.
TEST_F(SmashTest, ACopyOfARunningSmashRefersToItsOwnPieces) {
    Smash(smash, 18);
    ASSERT_EQ(Order(smash), "DS");
    BrickSmash copy(smash);
    EXPECT_EQ(Order(copy), "DS");
    EXPECT_EQ(copy.effects[0], &copy.debris);
    EXPECT_EQ(copy.effects[1], &copy.shred);
    EffectList<BrickSmash> pool;
    pool.Push(1);
    pool[0] = smash;
    EXPECT_EQ(pool[0].effects[1], &pool[0].shred);
    pool.Push(40);  // grows: every smash is copied
    EXPECT_EQ(pool[0].effects[0], &pool[0].debris);
    // Running the grown pool to its end shows that the relinked pieces are stepped and finish as
    // usual.
    Run(pool, 3.0f);
    EXPECT_FALSE(pool[0].active);
}

}  // namespace
