// The pause menu in an element tree, and the share thumbnail's glide.
#include "gameplay/pause_menu.h"

#include <gtest/gtest.h>

#include <cmath>

#include "graphics/surface.h"
#include "tests/gameplay/hud_fixture.h"

namespace {

// One simulated frame, 1/80 s; at this step 0.1 s is about 8 frames.
const float kStep = 0.0125f;

// Counts the messages that get through to it and returns false, so it never claims one as handled.
struct Screen : UIElement {
    int seen = 0;
    bool ProcessMessage(const InputMessage&) override {
        ++seen;
        return false;
    }
};

// GoogleTest builds a new fixture for each test, so focus, counters and menu state don't carry
// over, while the sheets stay in the Resources singleton and AddSheet returns early for a name
// already there.
class PauseMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::SetUpBoard();
        test::AddSheet(L"btn_play", 200, 100);
        test::AddSheet(L"btn_home", 200, 90);
        root.AddChild(&board);
        root.AddChild(&screen);
    }
    // Steps the whole tree from the root, so the menu advances only while it is attached to it.
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += kStep) root.SimulateAll(kStep);
    }
    // Button centres: play's lower edge 128 above the bottom, home 32 above play.
    const float playY = 512.0f - 128.0f - 50.0f;
    const float homeY = 512.0f - 128.0f - 90.0f - 32.0f - 45.0f;

    // Members are destroyed in reverse order, so the root outlives the elements whose addresses it
    // was given.
    UIElement root;
    Screen board, screen;
    PauseMenu menu;
};

TEST_F(PauseMenuTest, EachButtonReportsItsAnswerAndClosesTheMenu) {
    struct Case {
        float y;
        ButtonType answer;
    } cases[] = {{playY, BUTTON_PLAY}, {homeY, BUTTON_HOME}};
    // The same menu object serves both passes, so the second one also proves that a closed menu
    // can be opened again.
    for (const Case& c : cases) {
        menu.Open(&screen);
        // Send starts at the root's input element, so the taps depend on the menu holding the
        // focus.
        EXPECT_EQ(root.GetInputFocus(), &menu);
        test::Tap(root, 0.0f, c.y);
        EXPECT_EQ(menu.GetButtonPressed(), c.answer);
        EXPECT_EQ(menu.GetState(), PauseMenu::STATE_ANSWERED);
        Run(0.1f);
        // The answer is readable at once, but the buttons are still visible after 0.1 s and the
        // menu leaves the tree by about 0.2 s.
        EXPECT_GT(menu.GetPlayButton().GetOpacity(), 0.0f);
        Run(0.1f);
        EXPECT_EQ(menu.GetState(), PauseMenu::STATE_CLOSED);
        EXPECT_FALSE(screen.HasElement(&menu));
        EXPECT_EQ(root.GetInputFocus(), nullptr);
        // Clears the answer so that the next pass can't read the previous one.
        menu.ResetInput();
        EXPECT_EQ(menu.GetButtonPressed(), BUTTON_NONE);
    }
}

TEST_F(PauseMenuTest, TouchesElsewhereReachNothingBelow) {
    menu.Open(&screen);
    test::Tap(root, 0.0f, -300.0f);
    test::Tap(root, 300.0f, playY);  // beside the play button
    EXPECT_EQ(menu.GetButtonPressed(), BUTTON_NONE);
    EXPECT_EQ(menu.GetState(), PauseMenu::STATE_OPEN);
    // A tap sends a down and an up, and neither may arrive here even though no button was hit.
    EXPECT_EQ(board.seen, 0);
    EXPECT_EQ(screen.seen, 0);
    // Without an answer, time alone must not close the menu.
    Run(1.0f);
    EXPECT_EQ(menu.GetState(), PauseMenu::STATE_OPEN);
}

TEST_F(PauseMenuTest, CloseWithoutTheFocusLeavesTheFocusWhereItIs) {
    menu.Open(&screen);
    // Takes the focus from the open menu, so Close has none of its own to give up.
    root.SetInputFocus(&board);
    menu.Close();
    EXPECT_EQ(root.GetInputFocus(), &board);
}

TEST_F(PauseMenuTest, GivesTheFocusBackToItsHolder) {
    root.SetInputFocus(&board);
    menu.Open(&screen);
    menu.Close();
    EXPECT_EQ(root.GetInputFocus(), &board);
}

class ShareImageTest : public ::testing::Test {
protected:
    void SetUp() override { test::SetUpBoard(); }
    ShareImage image;
};

TEST_F(ShareImageTest, NeverInitialisedStaysUnset) {
    for (int i = 0; i < 10; ++i) image.Simulate(kStep);
    EXPECT_EQ(image.GetState(), ShareImage::STATE_UNSET);
}

TEST_F(ShareImageTest, GlideStartsOnTheSecondStepAndEndsHalfSizeTiltedAtTheTarget) {
    Surface shot(64, 100, PIXELFORMAT());
    const Vector3 from(-200.0f, 300.0f, 0.0f), to(100.0f, -50.0f, 0.0f);
    image.Initialize(shot, from, to, 0.0f);
    EXPECT_EQ(image.GetState(), ShareImage::STATE_WAITING);
    EXPECT_FLOAT_EQ(image.GetTransform().GetPos().x, from.x);
    // The first step only changes the state; the picture moves from the second one on.
    image.Simulate(kStep);
    EXPECT_EQ(image.GetState(), ShareImage::STATE_GLIDING);
    EXPECT_FLOAT_EQ(image.GetTransform().GetPos().x, from.x);
    image.Simulate(kStep);
    EXPECT_GT(image.GetTransform().GetPos().x, from.x);

    // 80 steps of 0.0125 s make one second.
    for (int i = 0; i < 80; ++i) image.Simulate(kStep);  // past half a second
    const Nox::Transform& t = image.GetTransform();
    EXPECT_NEAR(t.GetPos().x, to.x, 1e-3f);
    EXPECT_NEAR(t.GetPos().y, to.y, 1e-3f);
    // Half size, and the x axis tilted by 9 degrees in the screen plane
    // (the sway turns about y, which leaves the row's y part alone).
    const Vector3 x = t.GetRow(0);
    // Rotation keeps a row's length, so the length is the scale alone.
    EXPECT_NEAR(std::sqrt(x.x * x.x + x.y * x.y + x.z * x.z), 0.5f, 1e-4f);
    // 0.15707964 is 9 degrees in radians, giving about 0.078; fabs accepts a tilt either way.
    EXPECT_NEAR(std::fabs(x.y), 0.5f * std::sin(0.15707964f), 1e-4f);
    // It keeps swaying.
    const float z0 = t.GetRow(0).z;
    for (int i = 0; i < 40; ++i) image.Simulate(kStep);
    EXPECT_NE(image.GetTransform().GetRow(0).z, z0);
}

TEST_F(ShareImageTest, ATallPictureShowsItsMiddleSquare) {
    // The odd difference of 11 rows checks that the halving rounds down to 5.
    Surface shot(20, 31, PIXELFORMAT());
    image.Initialize(shot, Vector3(), Vector3(), 0.0f);
    const AnimationData& crop = image.GetPicture().GetAnimation();
    // Without a texture the sheet arithmetic counts 32 x 32; (31 - 20) / 2 = 5 rows skipped.
    EXPECT_FLOAT_EQ(crop.v, 5.0f / 32.0f);
    EXPECT_FLOAT_EQ(crop.du, 20.0f / 32.0f);
    EXPECT_FLOAT_EQ(crop.dv, 20.0f / 32.0f);
    // The shown width is 220 although the picture is only 20 pixels wide.
    EXPECT_FLOAT_EQ(image.GetPicture().GetSize().x, 220.0f);
}

}  // namespace
