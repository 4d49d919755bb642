/*
 * Checks particle timing, key tracks, integration and drawing, then the tail a Spark lays behind
 * itself. Particles are started, advanced by Simulate in fixed steps and read back; where drawing
 * matters, Probe overrides Draw to catch what Render passes on. The Spark tests use a CPU vertex
 * buffer so that tail vertices can be read: Render records nodes at the current position, while
 * Simulate advances time. Many expected values are worked out from step counts, so a different
 * kStep would upset them.
 */
#include "effects/particle.h"

#include <gtest/gtest.h>

#include <cmath>

#include "effects/effect_list.h"
#include "graphics/camera.h"
#include "graphics/renderer.h"
#include "tests/effects/cpu_vertex_buffer.h"

namespace {

// 80 steps make a second, so 40 steps are half a second.
const float kStep = 0.0125f;

// Records what Render hands to Draw.
struct Probe : public Particle {
    int draws = 0;
    Nox::Transform world;
    unsigned colour = 0;
    int lastFrame = -1;
    float opacity = -1;
    void Draw(const Nox::Transform& w, const Vector3&, float o, int f, unsigned c, Renderer&) override {
        ++draws;
        world = w;
        colour = c;
        lastFrame = f;
        opacity = o;
    }
};

bool Near(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
    return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol;
}

TEST(ParticleTrack, SamplesBlendBetweenKeysAndExtrapolatePastTheLast) {
    Nox::Array<Particle::V1> keys;
    keys.Push(Particle::V1{0.0f, 0.0f});
    EXPECT_EQ(Particle::Sample(keys, 0.7f), 0.0f);  // one key is the value
    keys.Push(Particle::V1{0.8f, 8.0f});
    // Two keys make a slope of 10 per unit. Before the first key the value is held at 0, but past
    // the last it carries on: at 1.0 it is 8 + 0.2 * 10 = 10.
    const struct {
        float x, want;
    } two[] = {{-1.0f, 0.0f}, {0.0f, 0.0f}, {0.4f, 4.0f}, {0.8f, 8.0f}, {1.0f, 10.0f}};
    for (const auto& c : two) EXPECT_FLOAT_EQ(Particle::Sample(keys, c.x), c.want) << c.x;

    keys.RemoveAll();
    for (auto k : {Particle::V1{0.2f, 1.0f}, Particle::V1{0.5f, 4.0f}, Particle::V1{1.0f, 2.0f}}) keys.Push(k);
    // 0.35 is halfway between the keys at 0.2 and 0.5, giving 1 + 0.5 * 3 = 2.5; 0.75 is halfway
    // down the last pair, giving 4 - 0.5 * 2 = 3.
    const struct {
        float x, want;
    } three[] = {{0.0f, 1.0f}, {0.35f, 2.5f}, {0.5f, 4.0f}, {0.75f, 3.0f}, {1.0f, 2.0f}};
    for (const auto& c : three) EXPECT_FLOAT_EQ(Particle::Sample(keys, c.x), c.want) << c.x;

    // Two keys at one time must not give 0/0.
    keys.RemoveAll();
    keys.Push(Particle::V1{0.5f, 1.0f});
    keys.Push(Particle::V1{0.5f, 3.0f});
    EXPECT_EQ(Particle::Sample(keys, 0.5f), 3.0f);
}

TEST(Particle, LifetimeDelayAndDeath) {
    Probe p;
    p.Initialize(nullptr);
    Renderer r(0);

    p.Start(0.0f, 0.0f);
    p.Simulate(kStep);
    EXPECT_FALSE(p.active);  // zero lifetime dies in its first step

    // A delayed particle neither moves nor draws until its clock reaches 0.
    p.Start(1.0f, 0.5f);
    p.vel = Vector3(100, 0, 0);
    int steps = 0;
    // The clock starts at -0.5. Stopping within half a step of 0 keeps rounding in the sum from
    // adding a 41st step.
    for (; p.GetTime() < -kStep / 2; ++steps) {
        p.Simulate(kStep);
        p.Render(r);
    }
    EXPECT_EQ(steps, 40);
    EXPECT_EQ(p.pos, Vector3());
    EXPECT_EQ(p.draws, 0);
    p.Simulate(kStep);
    p.Render(r);
    EXPECT_EQ(p.draws, 1);
    EXPECT_GT(p.pos.x, 0.0f);

    // showDelay: moves and draws while waiting.
    p.Start(1.0f, 0.5f);
    p.ShowDelay(true);
    p.vel = Vector3(100, 0, 0);
    p.Simulate(kStep);
    p.Render(r);
    EXPECT_GT(p.pos.x, 0.0f);
    EXPECT_EQ(p.draws, 2);

    // Dies at the step where its time reaches the lifetime, unless immortal.
    p.Start(0.05f, 0.0f);
    // Three steps make 0.0375 s, short of 0.05. The fourth gets a little extra so that rounding
    // cannot leave it just under the lifetime.
    for (int i = 0; i < 3; ++i) p.Simulate(kStep);
    EXPECT_TRUE(p.active);
    p.Simulate(kStep + 1e-4f);
    EXPECT_FALSE(p.active);
    p.Start(0.05f, 0.0f);
    p.SetImmortal(true);
    p.vel = Vector3(0, 10, 0);
    for (int i = 0; i < 10; ++i) p.Simulate(kStep);
    EXPECT_TRUE(p.active);
    // Ten steps run to 0.125 s, 2.5 lifetimes, yet the parameter is held at 1.
    EXPECT_EQ(p.GetParam(), 1.0f);
    EXPECT_NEAR(p.pos.y, 10 * 10 * kStep, 1e-4f);  // keeps integrating
}

TEST(Particle, TracksDriveValuesAndEmptyTracksLeaveThemAlone) {
    Particle p;
    p.Initialize(nullptr);
    p.Start(1.0f, 0.0f);
    EXPECT_EQ(p.scale, Vector3(1, 1, 1));
    EXPECT_EQ(p.fade, 0.0f);
    p.AddFade(0.0f, 1.0f);
    p.AddFade(1.0f, 0.0f);
    p.AddColor(0.0f, 0x7FFF8000);  // alpha byte ignored
    p.AddScale(0.0f, Vector3(2, 2, 2));
    p.AddScale(0.8f, Vector3(4, 4, 4));
    p.AddPos(0.0f, Vector3(0, 0, 0));
    p.AddPos(1.0f, Vector3(100, 0, 0));
    p.color = Vector3(0.5f, 0.5f, 0.5f);
    p.angle = Vector3(0, 0, 1);  // no angle keys: stays
    // 40 steps of a 1 s life reach parameter 0.5: fade is halfway from 1 to 0, scale is 2 + 2 *
    // 0.5 / 0.8 = 3.25 and x is 50. The single colour key replaces the grey set above.
    for (int i = 0; i < 40; ++i) p.Simulate(kStep);
    EXPECT_NEAR(p.GetParam(), 0.5f, 1e-5f);
    EXPECT_NEAR(p.fade, 0.5f, 1e-5f);
    EXPECT_TRUE(Near(p.color, Vector3(1.0f, 128.0f / 255, 0.0f)));
    EXPECT_NEAR(p.scale.x, 3.25f, 1e-4f);
    EXPECT_NEAR(p.pos.x, 50.0f, 1e-3f);
    EXPECT_EQ(p.angle, Vector3(0, 0, 1));
    // 79 steps in all stop one short of the lifetime, at parameter 0.9875.
    for (int i = 0; i < 39; ++i) p.Simulate(kStep);
    // Keys at 0 and 0.8 overshoot past 0.8.
    EXPECT_NEAR(p.scale.x, 2.0f + 2.0f * 0.9875f / 0.8f, 1e-3f);

    // Start keeps tracks, lifetime and id; ClearControls empties the tracks.
    p.SetId(7);
    p.Start(2.0f, 0.0f);
    EXPECT_EQ(p.GetId(), 7);
    EXPECT_EQ(p.fadeKeys.Count(), 2);
    p.ClearControls();
    EXPECT_EQ(p.fadeKeys.Count(), 0);
    EXPECT_GE(p.fadeKeys.Capacity(), 2);
}

TEST(Particle, IntegratesWithDragAndAcceleration) {
    Particle p;
    p.Initialize(nullptr);
    p.Start(10.0f, 0.0f);
    p.vel = Vector3(100, 0, 0);
    p.drag = 1.0f;
    p.Simulate(kStep);
    // Drag 1 turns the speed of 100 into a deceleration of 100, so the speed falls to 98.75 and
    // the step covers 1.25 - 0.0078125. Moving by the old or the new speed alone would miss that
    // distance.
    EXPECT_FLOAT_EQ(p.vel.x, 100 * (1 - kStep));
    EXPECT_FLOAT_EQ(p.pos.x, 100 * kStep - 100 * kStep * kStep / 2);

    p.Start(10.0f, 0.0f);
    p.acc = Vector3(0, -10, 0);
    p.angVel = Vector3(0, 0, 2);
    p.Simulate(0.5f);
    EXPECT_FLOAT_EQ(p.pos.y, -1.25f);
    EXPECT_FLOAT_EQ(p.vel.y, -5.0f);
    EXPECT_FLOAT_EQ(p.angle.z, 1.0f);
}

TEST(Particle, RenderPlacesByRotationAngleThenFrame) {
    Probe p;
    p.Initialize(nullptr);
    p.Start(1.0f, 0.0f);
    p.pos = Vector3(10, 0, 0);
    // The angle must turn the particle about its own centre. If it turned the position too, the 10
    // along x would end up along y instead of giving (10, 100, 0).
    p.angle = Vector3(0, 0, float(M_PI / 2));
    p.color = Vector3(1.0f, 0.5f, 0.0f);
    p.fade = 0.25f;
    p.frame = 2.9f;
    Nox::Transform frame;
    frame.SetPos(Vector3(0, 100, 0));
    p.SetTransform(frame);
    Renderer r(0);
    p.Render(r);
    ASSERT_EQ(p.draws, 1);
    // Half of 255 is 127.5, cut to 7F. Fade travels separately as opacity and leaves the colour's
    // alpha at FF.
    EXPECT_EQ(p.colour, 0xFFFF7F00u);
    EXPECT_EQ(p.lastFrame, 2);
    EXPECT_EQ(p.opacity, 0.25f);
    EXPECT_TRUE(Near(p.world.GetPos(), Vector3(10, 100, 0)));
    // The local x axis is turned a quarter about z.
    Vector3 x(1, 0, 0);
    p.world.TransformVec(x);
    EXPECT_TRUE(Near(x, Vector3(0, 1, 0)) || Near(x, Vector3(0, -1, 0)));

    p.active = false;
    p.Render(r);
    EXPECT_EQ(p.draws, 1);
}

TEST(Particle, StartsInAPoolWithoutAllocating) {
    EffectList<Particle> pool;
    pool.Push(4);
    for (int i = 0; i < 4; ++i) pool[i].Initialize(nullptr);
    Particle* p = pool.FirstInactive();
    ASSERT_NE(p, nullptr);
    // The lifetime lies between one step and two: the second step reaches 0.025 s, which frees
    // slot 0 to be found ahead of slot 1.
    p->Start(0.02f, 0.0f);
    EXPECT_EQ(pool.FirstInactive(), &pool[1]);
    pool.Simulate(kStep);
    pool.Simulate(kStep);
    EXPECT_FALSE(pool[0].active);
    EXPECT_EQ(pool.FirstInactive(), &pool[0]);
}

class SparkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sparks travel along x in the plane z = 0, seen square on, so the tail's width has to
        // show up in y.
        camera.SetPos(Vector3(0, 0, -1000));
        tail.texture = nullptr;
        tail.u = 0.5f;
        tail.v = 0.25f;
        tail.du = 0.25f;
        tail.dv = 0.5f;
        tail.height = 16;
    }
    // Gives the spark a 0.1 s lifetime and a tail of at most 8 nodes, a new one needing 8 units of
    // travel. The tests vary only nodeLife, the time a node takes to fade.
    void Begin(Spark& s, float nodeLife) {
        s.Initialize(&buffer);
        s.SetCameraRef(camera);
        s.SetTailAnim(tail);
        s.Start(0.1f, 0.0f);
        s.SetTailParams(8.0f, 8, nodeLife);
    }
    CpuVertexBuffer buffer{256};
    Nox::Camera camera;
    AnimationData tail;
    Renderer renderer{0};
};

TEST_F(SparkTest, TailKeepsARingOfNodesAndFacesTheCamera) {
    Spark s;
    Begin(s, 1.0f);
    // Without Simulate the nodes do not age, so alpha stays at 255. Point i lands in slot i % 8:
    // point 11 in slot 3, while slot 4 still holds point 4 at x = 40.
    for (int i = 0; i < 12; ++i) {
        s.pos = Vector3(float(i) * 10, 0, 0);
        s.Render(renderer);
    }
    ASSERT_EQ(s.nodes.Count(), 8);
    EXPECT_EQ(s.head, 3);  // 12 points into 8 slots
    EXPECT_EQ(s.nodes[3].pos, Vector3(110, 0, 0));
    EXPECT_EQ(s.nodes[4].pos, Vector3(40, 0, 0));  // the oldest still kept

    // A point closer than the spacing adds no node.
    s.pos = Vector3(115, 0, 0);
    s.Render(renderer);
    EXPECT_EQ(s.head, 3);

    // Tail vertices: oldest first, pairs across the line of travel, u runs
    // along the tail, alpha from the node age.
    ASSERT_TRUE(s.tailMap.IsValid());
    // Counted from the oldest, node k owns vertices 2k and 2k + 1 after the start of the mapped
    // range, so vertex 14 belongs to the eighth and newest node.
    const int base = s.tailMap.start;
    auto v = [&](int i) { return buffer.Vertex<ColorVertex>(base + i); };
    EXPECT_FLOAT_EQ(v(0).x, 40.0f);
    EXPECT_FLOAT_EQ(std::fabs(v(0).y - v(1).y), 16.0f);  // scale 1 x height 16
    EXPECT_FLOAT_EQ(v(0).z, 0.0f);
    EXPECT_FLOAT_EQ(v(0).u, 0.5f);
    EXPECT_FLOAT_EQ(v(0).v, 0.25f);
    EXPECT_FLOAT_EQ(v(1).v, 0.75f);
    EXPECT_GT(v(14).u, v(2).u);
    EXPECT_LE(v(14).u, 0.75f);
    EXPECT_EQ(v(0).color >> 24, 255u);
    EXPECT_EQ(v(0).color & 0xFFFFFFu, 0xFFFFFFu);
}

TEST_F(SparkTest, NodeLifeKeepsTheSparkAliveUntilItsTailFades) {
    Spark fading, bare;
    Begin(fading, 0.2f);
    Begin(bare, 0.0f);
    // Eight steps reach the 0.1 s lifetime. Rendering comes before simulating, so the last Render
    // still finds the bare spark active.
    for (int i = 0; i < 8; ++i) {
        for (Spark* s : {&fading, &bare}) {
            s->pos = Vector3(float(i) * 20, 0, 0);
            s->Render(renderer);
            s->Simulate(kStep);
        }
    }
    EXPECT_FALSE(bare.active);  // dies at its lifetime
    EXPECT_TRUE(fading.active);
    // The bare spark's tail is written fully transparent.
    EXPECT_EQ(buffer.Vertex<ColorVertex>(bare.tailMap.start).color >> 24, 0u);
    // 28 steps in all make 0.35 s, past the 0.1 s lifetime plus 0.2 s of node life.
    for (int i = 0; i < 20; ++i) fading.Simulate(kStep);
    EXPECT_FALSE(fading.active);
    fading.Start(0.1f, 0.0f);
    EXPECT_EQ(fading.nodes.Count(), 0);
    EXPECT_GE(fading.nodes.Capacity(), 64);
}

TEST_F(SparkTest, NoCameraDrawsNoTail) {
    Spark s;
    s.Initialize(&buffer);
    s.Start(1.0f, 0.0f);
    // Begin is not used because it sets a camera. The nodes are still recorded; only the vertex
    // range for the tail is never mapped.
    for (int i = 0; i < 3; ++i) {
        s.pos = Vector3(float(i) * 20, 0, 0);
        s.Render(renderer);
    }
    EXPECT_EQ(s.nodes.Count(), 3);
    EXPECT_FALSE(s.tailMap.IsValid());
}

}  // namespace
