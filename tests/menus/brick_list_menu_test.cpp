/*
 * Steps the camera glide by hand at a fixed time step, first as a bare function and then through
 * the whole menu. The fixture opens the menu under a root element, and the root's simulate and
 * frame calls move the camera point and copy it to the two global cameras. Going back runs from
 * open through leaving and gliding back to closed, where the menu has left the root and given up
 * the input focus.
 */
#include "menus/brick_list_menu.h"

#include <gtest/gtest.h>

#include "menus/brick_unlock.h"
#include "tests/menus/skins_fixture.h"

namespace {

const float kStep = 0.0125f;

// The speed factor is the remaining distance over 12, held between 1 and 12. From 96 towards 100
// the aim is 102, so 6 units remain; 6 / 12 = 0.5 is raised to 1 and the step covers 6 * 0.0125 =
// 0.075.
TEST(UpdateCamPos, GlidesPastTheGoalAtLeastAtTheRemainingDistancePerSecond) {
    struct Case {
        float from, to, current, dt, want;
    } cases[] = {
        // Far away: 12 times the distance per second, aiming 2% past the goal.
        {0.0f, 1280.0f, 0.0f, kStep, 1305.6f * 12.0f * kStep},
        // Near: the factor drops to the distance over 12.
        {0.0f, 1280.0f, 1200.0f, kStep, 1200.0f + 105.6f * (105.6f / 12.0f) * kStep},
        // Closer than 12 units: at least the distance itself per second.
        {0.0f, 100.0f, 96.0f, kStep, 96.0f + 6.0f * kStep},
        // On the way home the aim lies below 0.
        {1280.0f, 0.0f, 5.0f, kStep, 5.0f + (-25.6f - 5.0f) * (30.6f / 12.0f) * kStep},
    };
    for (const Case& c : cases) {
        Vector3 cur(c.current, 0.0f, 0.0f);
        UpdateCamPos(Vector3(c.from, 0.0f, 0.0f), Vector3(c.to, 0.0f, 0.0f), cur, c.dt);
        EXPECT_NEAR(cur.x, c.want, 1e-3f) << c.from << " -> " << c.to << " at " << c.current;
    }
}

struct BrickListMenuTest : ::testing::Test {
    TouchDevice touch;
    UIElement root;
    BrickListMenu menu;

    void SetUp() override {
        skins_test::SetUpView();
        skins_test::LoadSkins(skins_test::Table(49, {{30, L"skin_ninja"}, {32, L"skin_melonhead"},
                                                     {48, L"skin_santa"}}));
        skins_test::FreshUser();
        menu.Initialize();
    }
    // Marks the button as pressed directly, so the release needs no real touch position.
    void Back() {
        menu.GetBackButton().SetButtonPressed(BUTTON_ANY);
        InputMessage m = {INPUT_UP, 0, 0, 0};
        menu.ProcessMessage(m);
    }
};

TEST_F(BrickListMenuTest, GlidesOverWithoutOvershootAndHomeExactlyToZero) {
    menu.Open(&root);
    EXPECT_EQ(menu.GetState(), BrickListMenu::STATE_OPEN);
    EXPECT_EQ(root.GetInputFocus(), &menu);
    EXPECT_GT(menu.GetList().GetItemCount(), 0);
    float maxX = 0.0f;
    for (int i = 0; i < 400; ++i) {
        root.SimulateAll(kStep);
        root.FrameAll();
        if (menu.GetCamPoint().x > maxX) maxX = menu.GetCamPoint().x;
    }
    // The aim of 1305.6 lies past the goal, so equality here proves both that the camera arrives
    // and that it is stopped at 1280.
    EXPECT_FLOAT_EQ(maxX, 1280.0f);
    EXPECT_FLOAT_EQ(g_cam.GetPos().x, 1280.0f);
    EXPECT_FLOAT_EQ(g_cam.GetPos().z, -gViewDepth);
    EXPECT_FLOAT_EQ(g_menuCam.GetPos().x, 1280.0f);

    Back();
    EXPECT_EQ(menu.GetState(), BrickListMenu::STATE_LEAVING);
    root.SimulateAll(kStep);
    EXPECT_EQ(menu.GetState(), BrickListMenu::STATE_GLIDING_BACK);
    // The back button does nothing while the camera glides home.
    Back();
    EXPECT_EQ(menu.GetState(), BrickListMenu::STATE_GLIDING_BACK);
    int steps = 0;
    // The limit of 1000 steps, 12.5 simulated seconds, ends the loop if the menu never closes.
    while (menu.GetState() != BrickListMenu::STATE_CLOSED && steps < 1000) {
        root.SimulateAll(kStep);
        root.FrameAll();
        EXPECT_GE(menu.GetCamPoint().x, 0.0f);
        ++steps;
    }
    EXPECT_LT(steps, 1000);
    EXPECT_FLOAT_EQ(menu.GetCamPoint().x, 0.0f);
    EXPECT_EQ(root.GetChildCount(), 0);
    EXPECT_EQ(root.GetInputFocus(), nullptr);
    EXPECT_FLOAT_EQ(g_cam.GetPos().x, 0.0f);
    EXPECT_FLOAT_EQ(g_cam.GetPos().z, -gViewDepth);
}

}  // namespace
