/*
 * Steps the brick wall behind the menu through its states and checks bricks, sounds, camera and
 * rays on the way. StartIntro() lets the bricks fall, the last landing leads to the smash, and
 * about two seconds later the menu state follows; StartMenu() and StartEmpty() jump straight to
 * their end positions. Time passes only through Simulate() with a fixed step, so durations are
 * counted in steps. The y axis points down: the floor is at -200 and higher bricks have smaller
 * values.
 */
#include "menus/menu_background.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "graphics/renderer.h"
#include "tests/menus/menu_fixture.h"

namespace {

// Seconds in one simulation step, 80 steps to the second.
const float kStep = 0.0125f;
const float kD = 1000.0f;
// The post that the rows test counts as the thud of a landing brick.
const uint32_t kLand = 0x5A7CFECEu;

struct MenuBackgroundTest : test::MenuFixture {
    UIElement root;
    MenuBackground bg;
    void SetUp() override {
        test::MenuFixture::SetUp();
        // Without a menu the backdrop must still get through the smash and into its menu state.
        UI::pMenuUI = nullptr;  // the menu is not part of these cases
        bg.Open(&root);
    }
    void TearDown() override {
        bg.Close();
        test::MenuFixture::TearDown();
    }
    // Steps until every brick has landed and the wall is smashed.
    int RunToSmash() {
        int steps = 0;
        while (bg.GetState() == MENUBG_INTRO && steps < 400) {
            bg.Simulate(kStep);
            ++steps;
        }
        return steps;
    }
};

TEST_F(MenuBackgroundTest, FiftyFiveBricksInRowsOfSixAndFiveRestingOnTheFloor) {
    // Five rows of six and five rows of five: 30 + 25 = 55.
    ASSERT_EQ(bg.GetBrickCount(), 55);
    std::map<float, int> rows;
    for (int i = 0; i < bg.GetBrickCount(); ++i) {
        const MenuBackground::Brick& b = bg.GetBrick(i);
        EXPECT_EQ(b.state, WALLBRICK_STANDING);
        EXPECT_EQ(b.pos, b.target);
        // Each brick waits 1024 units straight above its place until the intro drops it.
        EXPECT_EQ(b.start, b.target - Vector3(0.0f, 1024.0f, 0.0f));
        EXPECT_FLOAT_EQ(b.target.z, 1.75f * kD);
        // Rows are told apart by their exact y, so all bricks of a row must share the very same
        // value.
        rows[b.target.y] += 1;
    }
    ASSERT_EQ(rows.size(), 10u);
    int row = 9;  // map order: the top row (smallest y) first
    for (const auto& r : rows) {
        // Rows are numbered from the floor up, so the top row 9 is odd and has five bricks, while
        // row 0 at the bottom has six.
        EXPECT_EQ(r.second, row % 2 ? 5 : 6) << r.first;
        --row;
    }
    // The bottom row's lower face sits on the floor at y = -200.
    EXPECT_FLOAT_EQ(rows.rbegin()->first + 64.0f, -200.0f);
    EXPECT_EQ(bg.GetState(), MENUBG_OPEN);
    EXPECT_EQ(bg.GetEye(), Vector3(0.0f, -840.0f, 750.0f));
}

TEST_F(MenuBackgroundTest, WallChunksAreSmallBitsOfWall) {
    // Pieces the size of a brick's fragment, whatever models the content has.
    ASSERT_EQ(bg.GetDebris().Count(), 16);
    const Debris& d = bg.GetDebris()[0];
    ASSERT_GT(d.chunks.Count(), 0);
    for (int i = 0; i < d.chunks.Count(); ++i) {
        const Nox::MeshData* data = d.chunks[i].mesh.GetMeshData();
        ASSERT_NE(data, nullptr);
        Vector3 e = data->GetBoundsMax() - data->GetBoundsMin();
        // A flat or empty piece fails here, and one as large as half a brick's height fails below.
        EXPECT_GT(e.x, 1.0f);
        EXPECT_LT(std::max(e.x, std::max(e.y, e.z)), 64.0f) << i;
    }
}

TEST_F(MenuBackgroundTest, RowsFallBottomFirstAndLandSoundsKeepTheirSpacing) {
    bg.StartIntro();
    float bottom = -1e9f, top = 1e9f;
    for (int i = 0; i < bg.GetBrickCount(); ++i) {
        // The lowest row has the largest y.
        bottom = std::max(bottom, bg.GetBrick(i).target.y);
        top = std::min(top, bg.GetBrick(i).target.y);
    }
    for (int i = 0; i < bg.GetBrickCount(); ++i) {
        const MenuBackground::Brick& b = bg.GetBrick(i);
        EXPECT_EQ(b.state, WALLBRICK_FALLING);
        EXPECT_EQ(b.pos, b.start);
        EXPECT_GE(b.fallTime, 0.22f);
        EXPECT_LE(b.fallTime, 0.32f);
        // The timer starts below zero and its size is the wait before the fall. The bottom row
        // waits up to 0.12 s.
        if (b.target.y == bottom) {
            EXPECT_LE(b.timer, 0.0f);
            EXPECT_GE(b.timer, -0.12f);
        }
        // Nine rows further up the wait is 9 * 0.15 = 1.35 s longer, with the same spread of 0.12
        // s.
        if (b.target.y == top) {
            EXPECT_LE(b.timer, -1.35f);
            EXPECT_GE(b.timer, -1.47f);
        }
    }
    for (int i = 0; i < bg.GetCentreSlabCount(); ++i) EXPECT_EQ(bg.GetCentreSlab(i).GetShader(), 0);

    NoxSound::ClearCallRecords();
    std::vector<int> landSteps;
    int steps = 0;
    while (bg.GetState() == MENUBG_INTRO && steps < 400) {
        bg.Simulate(kStep);
        ++steps;
        for (uint32_t id : Posted())
            if (id == kLand) landSteps.push_back(steps);
        // Cleared after every step, so each thud is counted once and under the step in which it
        // was posted.
        NoxSound::ClearCallRecords();
    }
    ASSERT_EQ(bg.GetState(), MENUBG_SMASH);
    // The last row lands after about 1.8 s; thuds at most one per 0.07 s.
    EXPECT_GT(steps * kStep, 1.5f);
    EXPECT_LT(steps * kStep, 1.85f);
    ASSERT_GT(landSteps.size(), 5u);
    // 0.07 s is 5.6 steps, so two thuds lie at least 6 steps or 0.075 s apart. The small allowance
    // covers float rounding.
    for (size_t i = 1; i < landSteps.size(); ++i) EXPECT_GE((landSteps[i] - landSteps[i - 1]) * kStep, 0.07f - 1e-4f);
}

TEST_F(MenuBackgroundTest, TheSmashThrowsNearBricksHardAndLeavesFarOnesStanding) {
    bg.StartIntro();
    RunToSmash();
    ASSERT_EQ(bg.GetState(), MENUBG_SMASH);
    EXPECT_EQ(bg.GetClock(), 0.0f);
    // Both smash sounds wait a second.
    int queued = 0;
    // Delayed sounds sit in the queue until their time comes, so they are looked for here and not
    // among the posted calls.
    for (int i = 0; i < Sound::g_eventQueue.Count(); ++i) {
        const Sound::Event& e = Sound::g_eventQueue[i];
        if (e.event == 0x212FDDC0u || e.event == 0x53E14648u) {
            ++queued;
            EXPECT_FLOAT_EQ(e.delay, 1.0f);
        }
    }
    EXPECT_EQ(queued, 2);

    // The blow lands 128 units above the middle of the wall.
    const Vector3 c = bg.GetWallCentre() + Vector3(0.0f, -128.0f, 0.0f);
    int flying = 0, standing = 0;
    for (int i = 0; i < bg.GetBrickCount(); ++i) {
        const MenuBackground::Brick& b = bg.GetBrick(i);
        float d = std::hypot(b.pos.x - c.x, b.pos.y - c.y);
        // The force falls from 1 at the blow to 0 at a distance of 480. Bricks beyond that get a
        // negative value and stay untouched.
        float h = 1.0f - d / 480.0f;
        if (h < 0.0f) {
            EXPECT_EQ(b.state, WALLBRICK_STANDING) << d;
            ++standing;
            continue;
        }
        ++flying;
        EXPECT_EQ(b.state, WALLBRICK_FLYING) << d;
        // The bricks wait the same second as the sounds, so that both start together.
        EXPECT_FLOAT_EQ(b.timer, -1.0f);
        // The speed runs from 6000 at the blow down to 2000 at the rim; at distance 240 the force
        // is 0.5 and the speed 4000.
        EXPECT_NEAR(Length(b.vel), (4.0f * h + 2.0f) * kD, 0.5f) << d;
        EXPECT_LT(b.vel.z, 0.0f);  // towards the camera
        // Far bricks vanish after 2 s without debris; near ones break at once.
        EXPECT_NEAR(b.breakTime, d > 360.0f ? 2.0f : 0.2f * (1.0f - h), 1e-5f) << d;
    }
    // Both groups have to be well filled, or the checks in the loop would prove little.
    EXPECT_GT(flying, 10);
    EXPECT_GT(standing, 10);

    // A second later the near bricks break: debris, rays, logo and sun.
    for (int i = 0; i < 100; ++i) bg.Simulate(kStep);
    EXPECT_TRUE(bg.GetRays().active);
    EXPECT_EQ(bg.GetLogo().GetShader(), 14);
    EXPECT_FLOAT_EQ(bg.GetSun().GetOpacity(), 1.0f);
    int debris = 0;
    for (int i = 0; i < bg.GetDebris().Count(); ++i) debris += bg.GetDebris()[i].active ? 1 : 0;
    EXPECT_GT(debris, 0);

    // Two seconds after the smash the menu takes over, the camera risen.
    for (int i = 0; i < 70; ++i) bg.Simulate(kStep);
    EXPECT_EQ(bg.GetState(), MENUBG_MENU);
    EXPECT_NEAR(bg.GetEye().y, -800.0f, 1e-3f);
    EXPECT_NEAR(bg.GetEye().z, -kD, 1e-3f);
}

TEST_F(MenuBackgroundTest, FlyingBricksBounceOnTheFloorAndNeverSinkThroughIt) {
    bg.StartIntro();
    RunToSmash();
    float lowest = -1e9f;
    // 240 steps are 3 s: one second of waiting plus the 2 s after which the far bricks vanish.
    for (int step = 0; step < 240; ++step) {
        bg.Simulate(kStep);
        for (int i = 0; i < bg.GetBrickCount(); ++i) {
            const MenuBackground::Brick& b = bg.GetBrick(i);
            // The largest y is the lowest point reached; bricks that stand or are gone do not
            // count.
            if (b.state == WALLBRICK_FLYING) lowest = std::max(lowest, b.pos.y);
        }
    }
    EXPECT_LE(lowest, -200.0f + 1e-3f);
    // By now every thrown brick has broken or vanished.
    for (int i = 0; i < bg.GetBrickCount(); ++i) EXPECT_NE(bg.GetBrick(i).state, WALLBRICK_FLYING);
}

TEST_F(MenuBackgroundTest, MenuAndEmptyFormsPutTheCameraAtItsEndAtOnce) {
    bg.StartMenu();
    EXPECT_EQ(bg.GetState(), MENUBG_MENU);
    EXPECT_EQ(bg.GetEye(), Vector3(0.0f, -800.0f, -kD));
    EXPECT_EQ(bg.GetTarget(), Vector3(0.0f, 0.0f, kD));
    EXPECT_TRUE(bg.GetRays().active);
    for (int i = 0; i < bg.GetCentreSlabCount(); ++i) EXPECT_EQ(bg.GetCentreSlab(i).GetShader(), 0);

    bg.StartEmpty();
    EXPECT_EQ(bg.GetState(), MENUBG_EMPTY);
    EXPECT_EQ(bg.GetEye(), Vector3(0.0f, -800.0f, -kD));
    EXPECT_FALSE(bg.GetRays().active);
    ASSERT_EQ(bg.GetCentreSlabCount(), 4);
    // The empty form gives the four centre slabs a shader, while the menu and the intro leave it
    // at 0.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(bg.GetCentreSlab(i).GetShader(), 4);

    // The menu camera follows the game camera sideways.
    g_cam.SetPos(Vector3(1280.0f, 0.0f, -kD));
    // The sideways position is taken over in Frame(), so moving g_cam alone does not change the
    // menu camera.
    bg.Frame();
    EXPECT_FLOAT_EQ(g_menuCam.GetPos().x, 1280.0f);
    // g_cam is shared with the other tests, so it goes back to the middle.
    g_cam.SetPos(Vector3(0.0f, 0.0f, -kD));
}

TEST_F(MenuBackgroundTest, RaysFadeAsTheCameraSlidesToTheSideScreens) {
    bg.StartMenu();
    Renderer r(0);
    const struct {
        float camX, opacity;
    } cases[] = {{0.0f, 1.0f}, {640.0f, 0.5f}, {1280.0f, 0.0f}, {2000.0f, 0.0f}, {-100.0f, 1.0f}};
    for (const auto& c : cases) {
        g_cam.SetPos(Vector3(c.camX, 0.0f, -kD));
        bg.Frame();
        bg.Render(r);
        // Drops what this case drew, so that nothing piles up over the loop.
        r.Clear();
        EXPECT_FLOAT_EQ(bg.GetRays().GetOpacity(), c.opacity) << c.camX;
        EXPECT_FLOAT_EQ(bg.GetRays().GetScale(), 0.8f);
    }
    g_cam.SetPos(Vector3(0.0f, 0.0f, -kD));
}

TEST_F(MenuBackgroundTest, AMeshBesideTheViewIsNotVisible) {
    Nox::Transform proj = g_menuCam.GetProjTransform();
    Nox::Transform view;  // camera at the origin looking along +z
    Nox::Transform viewProj = proj;
    viewProj.MultiplyMatrix(view);
    Nox::MeshData data;
    // Two points make a mesh 20 units wide, enough for CalcBounds() to give it an extent.
    for (float x : {-10.0f, 10.0f}) {
        Nox::MeshVertex v = {};
        v.pos = Vector3(x, 0.0f, 0.0f);
        data.vertices.Push(v);
    }
    // The bounds have to be worked out after the vertices are in.
    data.CalcBounds();
    Nox::Mesh mesh;
    // The data is declared before the mesh and so outlives it.
    mesh.SetMeshData(&data);
    const struct {
        float x;
        bool visible;
    } cases[] = {{0.0f, true}, {5000.0f, false}, {-5000.0f, false}};
    // At a depth of 1000, a shift of 5000 lies about 79 degrees off the view axis. Both sides are
    // tried, so a check of one edge only would fail.
    for (const auto& c : cases) {
        mesh.SetPos(Vector3(c.x, 0.0f, 1000.0f));
        EXPECT_EQ(bg.IsMeshVisible(mesh, viewProj), c.visible) << c.x;
    }
}

}  // namespace
