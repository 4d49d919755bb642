/*
 * Follows the unlock screen from opening to closing with simulated time, checking when the picture
 * is captured and that its thumbnail is added once. Capture comes either by itself after a set
 * time or at once when share is released, and both routes must end with the same three children.
 * The okay button then sends the camera home, after which the screen leaves the root and drops the
 * focus.
 */
#include "menus/brick_unlock.h"

#include <gtest/gtest.h>

#include "graphics/renderer.h"
#include "platform/host/paths.h"
#include "shell/game_strings.h"
#include "tests/menus/skins_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

const float kStep = 0.0125f;

struct UnlockTest : ::testing::Test {
    test::TempDir dir;
    TouchDevice touch;
    UIElement root;
    BrickUnlock unlock;

    void SetUp() override {
        host::SetDataDir(dir.Path());
        skins_test::SetUpView();
        skins_test::LoadSkins(skins_test::Table(49, {{30, L"skin_ninja"}}));
        // This is a local copy, so the selected skin takes effect only through SetUserData.
        UserData user = skins_test::FreshUser();
        user.selectedSkin = 30;
        SaveState::GetInstance()->SetUserData(user);
        unlock.Initialize();
    }
    // Runs before the fixture's members are destroyed, so the data directory changes while dir
    // still exists.
    void TearDown() override { host::SetDataDir(""); }
    void Release(Button& b) {
        b.SetButtonPressed(BUTTON_ANY);
        InputMessage m = {INPUT_UP, 0, 0, 0};
        unlock.ProcessMessage(m);
    }
};

TEST_F(UnlockTest, CapturesOnceAtItsTimeAndGlidesHomeOnOkay) {
    unlock.Open(&root);
    EXPECT_EQ(unlock.GetState(), BrickUnlock::STATE_SHOWN);
    EXPECT_EQ(root.GetInputFocus(), &unlock);
    EXPECT_FLOAT_EQ(g_cam.GetPos().x, 1280.0f);  // at the stage at once
    ASSERT_EQ(unlock.GetChildCount(), 2);          // okay and share
    int steps = 0;
    while (!unlock.IsCaptured() && steps < 200) {
        root.SimulateAll(kStep);
        ++steps;
    }
    // 54 steps reach 0.675 s and 55 reach 0.6875 s.
    EXPECT_EQ(steps, 55);  // the first step past 0.685 s
    EXPECT_EQ(unlock.GetChildCount(), 3);  // the thumbnail came
    // Another half second must not add a second thumbnail.
    for (int i = 0; i < 40; ++i) root.SimulateAll(kStep);
    EXPECT_EQ(unlock.GetChildCount(), 3);

    Release(unlock.GetOkButton());
    EXPECT_EQ(unlock.GetState(), BrickUnlock::STATE_LEAVING);
    float last = unlock.GetCamPoint().x;
    steps = 0;
    while (unlock.GetState() != BrickUnlock::STATE_CLOSED && steps < 1000) {
        root.SimulateAll(kStep);
        root.FrameAll();
        // The camera may pause but never turn back towards the stage.
        EXPECT_LE(unlock.GetCamPoint().x, last);
        last = unlock.GetCamPoint().x;
        ++steps;
    }
    EXPECT_LT(steps, 1000);
    EXPECT_FLOAT_EQ(unlock.GetCamPoint().x, 0.0f);
    EXPECT_EQ(root.GetChildCount(), 0);
    EXPECT_EQ(root.GetInputFocus(), nullptr);
    EXPECT_FLOAT_EQ(g_cam.GetPos().x, 0.0f);
    EXPECT_FLOAT_EQ(g_cam.GetPos().z, -gViewDepth);
}

TEST_F(UnlockTest, SharingEarlyCapturesAtOnceAndTheThumbnailStillOpensOnce) {
    unlock.Open(&root);
    root.SimulateAll(kStep);
    Release(unlock.GetShareButton());
    EXPECT_TRUE(unlock.IsCaptured());
    EXPECT_EQ(std::wstring(GameStrings::GetInstance()->Get(L"PrizeName").c_str()), L"S30");
    EXPECT_TRUE(dir.Exists("share.jpeg"));
    // One more second passes the timed capture's moment, which must not add another thumbnail
    // after the early one.
    for (int i = 0; i < 80; ++i) root.SimulateAll(kStep);
    EXPECT_EQ(unlock.GetChildCount(), 3);
    // Drawing without buffers breaks nothing.
    Renderer r(0);
    unlock.Render(r);
}

}  // namespace
