// A falling brick: its fall speeds, removal and explosion timings, blinking,
// scale spring, glide and stacking.
#include "gameplay/brick.h"

#include <gtest/gtest.h>

#include "gameplay/grid_globals.h"
#include "shell/game_globals.h"

namespace {

const float kStep = 0.0125f;

class BrickTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The geometry is set before h is read, so the lengths and speeds in these tests are
        // counted in bricks of this board.
        SetBoardGeometry(Vector3(-384, -512, 0), Vector3(384, 512, 0));
        h = gBrickH;
        gSpeedFactor = 1.0f;
        gSpeedBoost = 0.0f;
    }
    // The speed factor and boost are globals that some tests change; resetting them keeps a change
    // from reaching later tests.
    void TearDown() override {
        gSpeedFactor = 1.0f;
        gSpeedBoost = 0.0f;
    }
    void Run(Brick& b, float seconds) {
        // The small slack absorbs rounding in the summed time. Run(b, 1.0f) makes 80 steps, where
        // a sum just under 1 would otherwise add one more.
        for (float t = 0.0f; t < seconds - 1e-4f; t += kStep) b.Simulate(kStep);
    }
    // Speed applies above the screen and fast on it. The brick starts at x 0, and tests that need
    // another column move it afterwards.
    Brick Started(BrickType type, float y, float speed, float fast) {
        Brick b;
        b.Initialize(nullptr);
        b.Start(type, Vector3(0, y, 0), 0.0f, speed, fast);
        return b;
    }
    float h = 0.0f;
};

// Start on a brick that was not initialized leaves it untouched: still inactive and still
// STATE_NEW.
TEST_F(BrickTest, StartNeedsInitialize) {
    Brick b;
    b.Start(BRICK_NORMAL, Vector3(0, 0, 0), 0, h, h);
    EXPECT_FALSE(b.active);
    EXPECT_EQ(b.state, Brick::STATE_NEW);
    b.Initialize(nullptr);
    b.Start(BRICK_BOMB, Vector3(1, 2, 0), 0, h, 2 * h);
    EXPECT_TRUE(b.active);
    EXPECT_EQ(b.state, Brick::STATE_ACTIVE);
    EXPECT_TRUE(b.special);
    EXPECT_EQ(b.hits, 1);
    EXPECT_FLOAT_EQ(b.vel.y, 2 * h);  // starts at its on-screen speed
}

TEST_F(BrickTest, ApproachSpeedAboveTheScreenFastSpeedOnIt) {
    // Ten bricks above the top leaves room for the two seconds below, in which it falls fewer than
    // four bricks and so stays off screen.
    Brick b = Started(BRICK_NORMAL, gMinPos.y - 10 * h, h, 3 * h);
    EXPECT_FLOAT_EQ(b.vel.y, 3 * h);
    Run(b, 1.0f);
    EXPECT_NEAR(b.vel.y, h, 0.01f * h);  // eased down at rate 10
    EXPECT_FALSE(b.speedLines.active);

    gSpeedFactor = 2.0f;
    gSpeedBoost = 0.5f * h;
    Run(b, 1.0f);
    // The factor multiplies the speed and the boost is added afterwards: h * 2 + 0.5 h = 2.5 h.
    EXPECT_NEAR(b.vel.y, 2.5f * h, 0.02f * h);

    // Lower edge at the top of the screen: the fast speed and the speed lines.
    b.pos.y = gMinPos.y - 0.5f * h;
    b.Simulate(kStep);
    EXPECT_TRUE(b.speedLines.active);
    Run(b, 1.0f);
    // The same rule with the fast speed gives 6.5 h.
    EXPECT_NEAR(b.vel.y, 3 * h * 2.0f + 0.5f * h, 0.02f * h);
}

TEST_F(BrickTest, EqualSpeedsNeverStartSpeedLines) {
    // Two seconds at 2 h per second carry it from two bricks above the top to two below, so it
    // does pass the place where the lines would start.
    Brick b = Started(BRICK_NORMAL, gMinPos.y - 2 * h, 2 * h, 2 * h);
    Run(b, 2.0f);
    EXPECT_GT(b.pos.y, gMinPos.y);
    EXPECT_FALSE(b.speedLines.active);
}

// The last case stops the removal at 0.5 s and then runs 1 s more, well past the original deadline
// of 1 s, and the brick must still be there.
TEST_F(BrickTest, RemovalWaitsForItsDelayAndStopCancelsIt) {
    struct Case {
        float delay;
        float wait;
        bool stopAfterHalf;
        bool activeAfter;
    } cases[] = {
        {0.0f, kStep, false, false},
        {1.0f, 0.9f, false, true},
        {1.0f, 1.0f + kStep, false, false},
        {1.0f, 1.5f, true, true},
    };
    for (const Case& c : cases) {
        Brick b = Started(BRICK_NORMAL, 0.0f, h, h);
        ASSERT_TRUE(b.Remove(c.delay));
        // The mark is set at once, while the brick itself stays active until the delay is over.
        EXPECT_TRUE(b.killed);
        if (c.stopAfterHalf) {
            Run(b, 0.5f);
            b.Stop();
            EXPECT_EQ(b.state, Brick::STATE_ACTIVE);
            EXPECT_TRUE(b.killed);  // still doomed, just not leaving
            Run(b, c.wait - 0.5f);
        } else {
            Run(b, c.wait);
        }
        EXPECT_EQ(b.active, c.activeAfter) << "delay " << c.delay << " wait " << c.wait;
    }
}

TEST_F(BrickTest, ExplodeAndRemoveOnlyFromActive) {
    Brick b = Started(BRICK_BOMB, 0.0f, h, h);
    ASSERT_TRUE(b.Explode(0.5f));
    EXPECT_EQ(b.state, Brick::STATE_EXPLODING);
    EXPECT_FALSE(b.Remove(0.0f));
    EXPECT_FALSE(b.Explode(1.0f));
    // The refused second call must not have restarted the timer with its own 1.0.
    EXPECT_FLOAT_EQ(b.explodeTime, 0.5f);
    Run(b, 0.45f);
    EXPECT_TRUE(b.active);
    Run(b, 0.1f);
    EXPECT_FALSE(b.active);
    // The brick goes back to READY, not NEW, so it can be started again without another
    // Initialize.
    EXPECT_EQ(b.state, Brick::STATE_READY);
    EXPECT_FALSE(b.Remove(0.0f));  // idle now

    Brick ready;
    ready.Initialize(nullptr);
    EXPECT_FALSE(ready.Explode(1.0f));
    // A refused explosion must not mark an idle brick as killed either.
    EXPECT_FALSE(ready.killed);
}

TEST_F(BrickTest, TapTakesHitsFromLiveBricksOnly) {
    Brick b = Started(BRICK_NORMAL, 0.0f, h, h);
    EXPECT_TRUE(b.Tap());
    EXPECT_EQ(b.hits, 0);
    // The result says that the brick was alive to be tapped, not that a hit was left to take.
    EXPECT_TRUE(b.Tap());
    EXPECT_EQ(b.hits, 0);  // never below 0
    b.Kill();
    EXPECT_FALSE(b.Tap());
    Brick idle;
    idle.Initialize(nullptr);
    EXPECT_FALSE(idle.Tap());
}

TEST_F(BrickTest, KilledNormalBricksBlinkSpecialOnesDoNot) {
    Brick normal = Started(BRICK_NORMAL, 0.0f, 0, 0);
    Brick bomb = Started(BRICK_BOMB, 0.0f, 0, 0);
    // This step comes before Kill, which is why age starts at kStep and not at 0 below.
    normal.Simulate(kStep);
    EXPECT_FALSE(normal.mesh.IsFlashing());  // alive: no blink
    normal.Kill();
    bomb.Kill();
    // age 0.1: on; 0.3: off; 0.5: on.
    struct Probe {
        float until;
        bool on;
    } probes[] = {{0.1f, true}, {0.3f, false}, {0.5f, true}, {0.7f, false}};
    float age = kStep;
    for (const Probe& p : probes) {
        // Both bricks are stepped together to each probe time. The probes lie 0.2 s apart and must
        // alternate between on and off.
        while (age < p.until) {
            normal.Simulate(kStep);
            bomb.Simulate(kStep);
            age += kStep;
        }
        EXPECT_EQ(normal.mesh.IsFlashing(), p.on) << "age " << age;
        EXPECT_FALSE(bomb.mesh.IsFlashing());
    }
}

TEST_F(BrickTest, ScaleInOvershootsAndSettles) {
    Brick b = Started(BRICK_NORMAL, 0.0f, 0, 0);
    b.ScaleIn();
    EXPECT_FLOAT_EQ(b.scale, 0.0f);
    float most = 0.0f;
    // 160 steps are 2 s, time for the spring to swing past full size and come to rest.
    for (int i = 0; i < 160; ++i) {
        b.Simulate(kStep);
        most = b.scale > most ? b.scale : most;
    }
    EXPECT_GT(most, 1.05f);
    EXPECT_NEAR(b.scale, 1.0f, 0.01f);
}

TEST_F(BrickTest, GlideEasesToTheTargetAndStays) {
    Brick b = Started(BRICK_NORMAL, 0.0f, h, h);
    b.AddTarget(Vector3(100, 0, 0));
    // One long step instead of kStep lands exactly at the middle of the 0.15 s glide, where x
    // should be 87.5.
    b.Simulate(0.075f);  // half way in time, (1 - 0.5)^3 of the way left
    EXPECT_NEAR(b.pos.x, 100.0f * (1.0f - 0.125f), 0.5f);
    Run(b, 1.0f);
    EXPECT_NEAR(b.pos.x, 100.0f, 1e-3f);
    // The brick was started with fall speed h, and even after the glide has ended its y must stay
    // at the target's.
    EXPECT_NEAR(b.pos.y, 0.0f, 1e-3f);  // a gliding brick does not fall
}

TEST_F(BrickTest, OffsetKeepsTheDrawnPlaceThenEases) {
    Brick b = Started(BRICK_NORMAL, 0.0f, 0, 0);
    b.Stop();
    // The position used by the game jumps at once, and the drawn one catches up. Here pos.y is -60
    // while the brick is still drawn at 0.
    b.Offset(Vector3(0, -60, 0));
    EXPECT_FLOAT_EQ(b.pos.y, -60.0f);
    EXPECT_FLOAT_EQ(b.GetDrawPos().y, 0.0f);
    Run(b, 1.0f);
    EXPECT_NEAR(b.GetDrawPos().y, -60.0f, 0.1f);
}

TEST_F(BrickTest, CollideStacksOverlappingBricksOfAColumn) {
    struct Case {
        float upperX, upperY;
        bool moved;
    } cases[] = {
        {0.0f, -0.5f, true},    // overlapping by half a brick
        {20.0f, -0.99f, true},  // slightly off centre, just touching
        {0.0f, -1.0f, false},   // edges meet exactly
        {0.97f, -0.5f, false},  // beyond 0.96 of a brick width sideways
    };
    for (const Case& c : cases) {
        Brick lower = Started(BRICK_NORMAL, 100.0f, h, h);
        lower.vel = Vector3(0, 321, 0);
        // Values below 1 are fractions of a brick's width; larger ones, like the 20, are plain
        // units.
        float x = c.upperX < 1.0f ? c.upperX * gBrickW : c.upperX;
        Brick upper = Started(BRICK_NORMAL, 100.0f + c.upperY * h, h, h);
        upper.pos.x = x;
        upper.vel = Vector3(0, 50, 0);
        float before = upper.pos.y;
        upper.Collide(lower);  // either order finds the upper one
        if (c.moved) {
            // The upper brick is pushed up until it rests exactly one brick height above the lower
            // one and takes over its speed, so the two then fall as one. The lower brick does not
            // move.
            EXPECT_FLOAT_EQ(upper.pos.y, 100.0f - h);
            EXPECT_FLOAT_EQ(upper.vel.y, 321.0f);
        } else {
            EXPECT_FLOAT_EQ(upper.pos.y, before);
        }
        EXPECT_FLOAT_EQ(lower.pos.y, 100.0f);
    }
}

}  // namespace
