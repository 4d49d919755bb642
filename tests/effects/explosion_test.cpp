// The bomb blast (how many clouds and particles it takes, where the plumes
// aim and reach, the delayed shake, when it ends) and the fireworks (bursts
// in the rectangle, child sparks, the flash where a spark dies, a full pool).
#include "effects/explosion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "graphics/camera.h"
#include "graphics/renderer.h"
#include "tests/effects/cpu_vertex_buffer.h"
#include "shell/game_clock.h"
#include "tests/effects/board_fx_fixture.h"

namespace {

using boardfx::AddSheet;
using boardfx::kStep;

const float kPi = 3.14159265f;

class ExplosionTest : public boardfx::BoardFxTest {
protected:
    void SetUp() override {
        BoardFxTest::SetUp();
        AddSheet(L"explosion", 128, 128, 2, 1);
        AddSheet(L"blast", 64, 16);
        AddSheet(L"ember", 32, 32);
        AddSheet(L"shockwave", 128, 128);
        AddSheet(L"fireworks", 32, 32);
        ShakeScreen(0, 1, 0);
    }
};

// Angle difference folded into -pi..pi.
float AngleGap(float a, float b) {
    float d = std::fmod(a - b, 2 * kPi);
    if (d > kPi) d -= 2 * kPi;
    if (d < -kPi) d += 2 * kPi;
    return d;
}

TEST_F(ExplosionTest, StartBeforeInitializeDoesNothing) {
    Explosion blast;
    blast.Start(Vector3(0, 0, 0), Vector3(0, 0, 0), Vector2(0, 0));
    EXPECT_FALSE(blast.active);
    EXPECT_EQ(blast.GetState(), Explosion::STATE_NEW);
}

TEST_F(ExplosionTest, BlastTakesSixtyCloudsAndTwentyOneParticles) {
    Explosion blast;
    blast.Initialize(nullptr);
    blast.Start(Vector3(100, 200, 0), Vector3(0, 0, 0), Vector2(0, 0));
    EXPECT_TRUE(blast.active);
    EXPECT_EQ(blast.GetClouds().CountActive(), 60);
    EXPECT_EQ(blast.GetSparks().CountActive(), 21);
    // A second blast at once gets what is left of the particles.
    blast.Start(Vector3(-50, 0, 0), Vector3(0, 0, 0), Vector2(0, 0));
    EXPECT_EQ(blast.GetClouds().CountActive(), 120);
    EXPECT_EQ(blast.GetSparks().CountActive(), 32);
}

// The last cloud of every plume (the pool gives each plume twelve objects in
// a row): its distance along the plume and its direction.
struct PlumeEnd {
    float reach;  // along the plume, the sideways curl removed
    float angle;  // screen angle, y counted upwards
    float z;
};

std::vector<PlumeEnd> PlumeEnds(Explosion& blast, const Vector3& at) {
    std::vector<PlumeEnd> out;
    for (int i = 0; i < 5; ++i) {
        const Particle& c = blast.GetClouds()[12 * i + 11];
        float dx = c.pos.x - at.x, dy = -(c.pos.y - at.y);
        float dist = std::sqrt(dx * dx + dy * dy);
        // The curl is at most 75 units across the plume.
        float side = 75 * std::fabs(dx) / (dist > 0 ? dist : 1);
        out.push_back({std::sqrt(std::fmax(dist * dist - side * side, 0.0f)), std::atan2(dy, dx), c.pos.z});
    }
    return out;
}

TEST_F(ExplosionTest, PlumesAimAtTheCentreAndReachFurtherFromFarAway) {
    struct Case {
        Vector3 at;
        float reach;
        float spread;  // largest angle from the way to the centre
    } cases[] = {
        {Vector3(0, 0, 0), 300, kPi},                    // a full turn
        {Vector3(400, 0, 0), 400 + 225, 0.35f * kPi + 0.15f},  // 0.35 of a turn, the curl on top
        {Vector3(0, -350, 0), 350 + 225, 0.35f * kPi + 0.15f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at.x * 1000 + c.at.y);
        Explosion blast;
        blast.Initialize(nullptr);
        blast.Start(c.at, Vector3(0, 0, 0), Vector2(0, 0));
        float towards = std::atan2(c.at.y, -c.at.x);  // screen angle of -at
        float lo = 1e9f, hi = -1e9f;
        for (const PlumeEnd& e : PlumeEnds(blast, c.at)) {
            EXPECT_NEAR(e.reach, c.reach, 12.0f);
            EXPECT_NEAR(e.z, c.at.z - 32 - 0.4f * gViewDepth, 1e-2f);
            float gap = AngleGap(e.angle, towards);
            lo = std::fmin(lo, gap);
            hi = std::fmax(hi, gap);
        }
        if (c.at.x != 0 || c.at.y != 0) {
            EXPECT_LT(hi, c.spread);
            EXPECT_GT(lo, -c.spread);
            EXPECT_GT(hi - lo, 0.4f);  // still a fan, not a single line
        } else {
            EXPECT_GT(hi - lo, kPi);  // spread round the bomb
        }
        // The first cloud of a plume sits on the bomb.
        EXPECT_NEAR(blast.GetClouds()[0].pos.x, c.at.x, 1e-3f);
    }
}

TEST_F(ExplosionTest, ShakesHalfASecondAfterTheLatestStartAndEndsWithTheLastCloud) {
    Explosion blast;
    blast.Initialize(nullptr);
    blast.Start(Vector3(0, 0, 0), Vector3(0, 0, 0), Vector2(0, 0));
    for (int i = 0; i < 32; ++i) blast.Simulate(kStep);  // 0.4 s
    blast.Start(Vector3(10, 0, 0), Vector3(0, 0, 0), Vector2(0, 0));
    float t = 0, shakeAt = -1, sparksDoneAt = -1;
    while (blast.active && t < 10) {
        blast.Simulate(kStep);
        t += kStep;
        if (shakeAt < 0 && g_shakeR == 20) shakeAt = t;
        if (sparksDoneAt < 0 && blast.GetSparks().CountActive() == 0) sparksDoneAt = t;
    }
    EXPECT_NEAR(shakeAt, 0.5f, kStep + 1e-4f);
    EXPECT_FLOAT_EQ(g_shakeDuration, 1.5f);
    EXPECT_EQ(blast.GetState(), Explosion::STATE_READY);
    EXPECT_EQ(blast.GetClouds().CountActive(), 0);
    EXPECT_LT(sparksDoneAt, t);  // the streaks end well before the clouds
    EXPECT_GT(t, 2.0f);
}

TEST_F(ExplosionTest, BlastDrawsCloudsWithTheirCoresOnceTheyShow) {
    CpuVertexBuffer vb(16384);
    Renderer renderer(0);
    Explosion blast;
    blast.Initialize(&vb);
    blast.Render(renderer);
    EXPECT_EQ(renderer.GetPrimitiveCount(), 0);  // ready: nothing
    blast.Start(Vector3(0, 0, 0), Vector3(0, 0, 0), Vector2(0, 0));
    blast.Simulate(kStep);
    blast.Render(renderer);
    EXPECT_EQ(renderer.GetPrimitiveCount(), 0);  // everything still waits for its delay
    for (int i = 0; i < 40; ++i) blast.Simulate(kStep);  // 0.5 s
    renderer.Clear();
    vb.Reset();
    blast.Render(renderer);
    int clouds = 0;
    for (int i = 0; i < blast.GetClouds().Count(); ++i) {
        const Explosion::Cloud& c = blast.GetClouds()[i];
        clouds += c.active && c.GetTime() >= 0;
    }
    int sparks = 0;
    for (int i = 0; i < blast.GetSparks().Count(); ++i)
        sparks += blast.GetSparks()[i].active && blast.GetSparks()[i].GetTime() >= 0;
    ASSERT_GT(clouds, 0);
    // Each showing cloud draws itself and its core (transparent until the core begins).
    EXPECT_EQ(renderer.GetPrimitiveCount(), 2 * (2 * clouds + sparks));
}

TEST_F(ExplosionTest, CloudGlowFollowsItsLife) {
    Explosion blast;
    blast.Initialize(nullptr);
    blast.Start(Vector3(0, 0, 0), Vector3(0, 0, 0), Vector2(0, 0));
    Explosion::Cloud& c = blast.GetClouds()[0];
    EXPECT_GE(c.glowHue, 10.0f);
    EXPECT_LE(c.glowHue, 35.0f);
    EXPECT_GE(c.glowDelay, 0.0f);
    EXPECT_LE(c.glowDelay, 0.5f);
    EXPECT_EQ(c.shade >> 24, 0xFFu);
    // Between white and 0x919191 on every channel.
    for (int shift = 0; shift < 24; shift += 8) EXPECT_GE((c.shade >> shift) & 0xFF, 0x91u);
}

TEST_F(ExplosionTest, FireworksBurstKindsCountsAndSounds) {
    struct Case {
        int kind;
        int sparks;
        uint32_t sound;
    } cases[] = {
        {FIREWORK_BURST, 48, SND_FIREWORK_BURST},
        {FIREWORK_TRAILS, 12, SND_FIREWORK_TRAIL},
        {FIREWORK_CRACKLE, 12, SND_FIREWORK_CRACKLE},
        {FIREWORK_FLASH, 1, 0},
        {FIREWORK_TRAIL, 1, 0},
        {FIREWORK_SPARKLE, 1, 0},
        {7, 0, 0},
    };
    const Vector3 point(30, -40, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ClearSounds();
        Fireworks fw;
        fw.Initialize(nullptr);
        fw.Emit(point, nullptr, c.kind);
        EXPECT_EQ(fw.GetSparks().CountActive(), c.sparks);
        for (int i = 0; i < c.sparks; ++i) {
            const Fireworks::Spark& s = fw.GetSparks()[i];
            EXPECT_EQ(s.GetId(), c.kind);
            float d = Length(s.pos - point);
            EXPECT_NEAR(d, c.kind < 100 ? 24.0f : 0.0f, 1e-3f);
        }
        std::vector<uint32_t> posted = Posted();
        if (c.sound) {
            ASSERT_EQ(posted.size(), 1u);
            EXPECT_EQ(posted[0], c.sound);
        } else {
            EXPECT_TRUE(posted.empty());
        }
    }
}

TEST_F(ExplosionTest, FullPoolEmitsNothingButStillSounds) {
    Fireworks fw;
    fw.Initialize(nullptr);
    for (int i = 0; i < fw.GetSparks().Count(); ++i) fw.GetSparks()[i].Start(10, 0);
    fw.Emit(Vector3(0, 0, 0), nullptr, FIREWORK_BURST);
    for (int i = 0; i < fw.GetSparks().Count(); ++i) EXPECT_EQ(fw.GetSparks()[i].GetId(), 0);
    ASSERT_EQ(Posted().size(), 1u);
    EXPECT_EQ(Posted()[0], uint32_t(SND_FIREWORK_BURST));
}

TEST_F(ExplosionTest, FireworksBurstInsideTheRectangle) {
    Fireworks fw;
    fw.Initialize(nullptr);
    const Vector3 p(-20, 100, 0);
    fw.Start(p, p);
    fw.Simulate(kStep);
    int delayed = 0;
    for (int i = 0; i < fw.GetSparks().Count(); ++i) {
        const Fireworks::Spark& s = fw.GetSparks()[i];
        if (!s.active || s.GetTime() >= 0) continue;
        ++delayed;  // still waiting, so where it was placed
        EXPECT_NEAR(Length(s.pos - p), 24.0f, 1e-3f);
    }
    EXPECT_GT(delayed, 0);
    // Stopping is the owner clearing the flag: nothing moves or bursts.
    fw.active = false;
    Vector3 before = fw.GetSparks()[0].pos;
    for (int i = 0; i < 100; ++i) fw.Simulate(kStep);
    EXPECT_EQ(fw.GetSparks()[0].pos, before);
}

// Per slot of the pool, what one step did.
struct Slot {
    bool active;
    int id;
    float time;
    float lifetime;
    int emitted;
};

std::vector<Slot> Snapshot(Fireworks& fw) {
    std::vector<Slot> out;
    for (int i = 0; i < fw.GetSparks().Count(); ++i) {
        const Fireworks::Spark& s = fw.GetSparks()[i];
        out.push_back({s.active, s.GetId(), s.GetTime(), s.lifetime, s.emitted});
    }
    return out;
}

TEST_F(ExplosionTest, FireworkSparksEmitChildrenAndFlashWhereTheyDie) {
    Fireworks fw;
    fw.Initialize(nullptr);
    fw.Start(Vector3(-200, -100, 0), Vector3(200, 100, 0));
    int deaths = 0, flashes = 0, trailParents = 0;
    bool poolFull = false;
    for (int step = 0; step < 800; ++step) {  // 10 s
        std::vector<Slot> before = Snapshot(fw);
        fw.Simulate(kStep);
        std::vector<Slot> after = Snapshot(fw);
        if (fw.GetSparks().CountActive() == fw.GetSparks().Count()) poolFull = true;
        for (size_t i = 0; i < before.size(); ++i) {
            const Slot& b = before[i];
            const Slot& a = after[i];
            bool same = b.active && a.active && a.id == b.id && a.time > b.time;
            if (b.active && b.id == FIREWORK_BURST && !same) ++deaths;
            if (a.active && a.id == FIREWORK_FLASH && !same) ++flashes;
            if (same && (a.id == FIREWORK_TRAILS || a.id == FIREWORK_CRACKLE)) {
                EXPECT_LE(a.emitted - b.emitted, 1);  // one child per step at most
                if (a.time < 0) {
                    EXPECT_EQ(a.emitted, 0);
                }
                float rate = a.id == FIREWORK_TRAILS ? 16.0f : 24.0f;
                EXPECT_EQ(a.emitted, a.time > 0 ? int(a.time * rate) : 0);
            }
            // A trail spark that dies has emitted about 16 per second of its life.
            if (b.active && b.id == FIREWORK_TRAILS && !a.active) {
                ++trailParents;
                EXPECT_NEAR(float(b.emitted), b.lifetime * 16, 1.5f);
            }
        }
    }
    ASSERT_FALSE(poolFull);
    EXPECT_GT(deaths, 0);
    EXPECT_EQ(flashes, deaths);
    EXPECT_GT(trailParents, 0);

    // A restart clears the pool without a flash for any spark.
    fw.Start(Vector3(0, 0, 0), Vector3(0, 0, 0));
    fw.Simulate(kStep);
    for (int i = 0; i < fw.GetSparks().Count(); ++i) {
        if (fw.GetSparks()[i].active) {
            EXPECT_NE(fw.GetSparks()[i].GetId(), FIREWORK_FLASH);
        }
    }
}

}  // namespace
