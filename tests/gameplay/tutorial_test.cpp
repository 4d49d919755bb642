// The how-to-play panel in an element tree, and the board's practice overlay.
#include "gameplay/tutorial.h"

#include <gtest/gtest.h>

#include <string>

#include "shell/gold_ui.h"
#include "shell/game_strings.h"
#include "tests/gameplay/hud_fixture.h"

namespace {

const float kStep = 0.0125f;

// Counts the messages that reach it and leaves them unhandled, so a touch slipping past the panel
// shows up as a count above zero.
struct Screen : UIElement {
    int seen = 0;
    bool ProcessMessage(const InputMessage&) override {
        ++seen;
        return false;
    }
};

class TutorialMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::SetUpBoard();
        test::AddSheet(L"btn_ok", 160, 80);
        // Three different widths, so the size of the picture alone tells which mode's sheet was
        // chosen.
        test::AddSheet(L"btn_arcadeplay", 400, 140);
        test::AddSheet(L"btn_speedplay", 300, 120);
        test::AddSheet(L"btn_endlessplay", 200, 100);
        GameStrings::GetInstance()->Set(L"Tutorial_Arcade", L"arcade text");
        GameStrings::GetInstance()->Set(L"Tutorial_Timed", L"timed text");
        GameStrings::GetInstance()->Set(L"Tutorial_Endless", L"endless text");
        root.AddChild(&screen);
        root.AddChild(&other);
        // The focus starts on an element other than the panel's parent, so giving it back can be
        // told apart from simply handing it to the parent.
        root.SetInputFocus(&other);
        test::SetMode(0);
        // The gold display is a global; it starts visible so that hiding it on opening and
        // restoring it on closing can both be seen.
        ShowGoldUI(true);
    }
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += kStep) root.SimulateAll(kStep);
    }
    // The OK button's centre: anchor (0.5, 0.8) at y 284 on an 80-high sheet.
    const float okY = 284.0f - 0.3f * 80.0f;

    UIElement root;
    Screen screen, other;
    TutorialMenu menu;
};

TEST_F(TutorialMenuTest, TakesEveryTouchUntilOkThenSlidesAwayAndGivesTheFocusBack) {
    menu.Open(&screen);
    EXPECT_EQ(menu.GetState(), TutorialMenu::STATE_OPEN);
    EXPECT_EQ(root.GetInputFocus(), &menu);
    EXPECT_FALSE(g_bShowGold);

    // Touches off the button have to be swallowed: they neither close the panel nor reach the two
    // elements that count messages.
    test::Tap(root, 0.0f, -400.0f);  // off the button
    test::Tap(root, 300.0f, 400.0f);
    // A second without a press changes nothing, so the panel has no timeout.
    Run(1.0f);
    EXPECT_EQ(menu.GetState(), TutorialMenu::STATE_OPEN);
    EXPECT_EQ(other.seen, 0);
    EXPECT_EQ(screen.seen, 0);

    // The button's centre is at y 284 - 0.3 x 80 = 260.
    test::Tap(root, 0.0f, okY);
    EXPECT_EQ(menu.GetState(), TutorialMenu::STATE_LEAVING);
    // The panel leaves in 0.1 to 0.2 s. Halfway it is partly faded and still a child of the
    // screen; the focus and the gold display are back by the time it has closed.
    Run(0.1f);
    EXPECT_GT(menu.GetFade(), 0.0f);
    EXPECT_LT(menu.GetFade(), 1.0f);
    EXPECT_TRUE(screen.HasElement(&menu));
    Run(0.1f);
    EXPECT_EQ(menu.GetState(), TutorialMenu::STATE_CLOSED);
    EXPECT_FALSE(screen.HasElement(&menu));
    EXPECT_EQ(root.GetInputFocus(), &other);
    EXPECT_TRUE(g_bShowGold);
}

TEST_F(TutorialMenuTest, ShowsTheTextAndPictureOfTheRoundsMode) {
    struct Case {
        int mode;
        const wchar_t* text;
        float pictureWidth;
    } cases[] = {{0, L"arcade text", 400.0f}, {1, L"timed text", 300.0f}, {2, L"endless text", 200.0f}};
    // The same panel is opened three times, so opening has to set the text and the picture anew
    // each time instead of keeping those of the last mode.
    for (const Case& c : cases) {
        test::SetMode(c.mode);
        menu.Open(&screen);
        EXPECT_EQ(std::wstring(menu.GetText().GetText().GetBuffer()), c.text);
        EXPECT_FLOAT_EQ(menu.GetModePicture().GetSize().x, c.pictureWidth);
        // The text sits under the mode's picture.
        EXPECT_FLOAT_EQ(menu.GetText().GetPos().y, -322.0f + menu.GetModePicture().GetSize().y + 6.0f);
        // Close takes effect at once without the slide, which is why the next pass can open the
        // panel straight away.
        menu.Close();
    }
}

TEST_F(TutorialMenuTest, ClosingWithoutTheFocusLeavesTheFocusAlone) {
    menu.Open(&screen);
    // The focus moves on while the panel is open. Closing must then leave it there, not return it
    // to the element that had it before the opening.
    root.SetInputFocus(&screen);
    menu.Close();
    EXPECT_EQ(root.GetInputFocus(), &screen);
}

// The overlay is stepped directly and has no element tree, so its taps are given as board
// positions and not sent as touches.
class TutorialOverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::SetUpBoard();
        overlay.Initialize(nullptr);
    }
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += kStep) overlay.Simulate(kStep);
    }
    Tutorial overlay;
};

TEST_F(TutorialOverlayTest, StaysInactiveUntilStarted) {
    Run(2.0f);
    EXPECT_FALSE(overlay.IsActive());
    EXPECT_FLOAT_EQ(overlay.GetVeil(), 0.0f);
}

TEST_F(TutorialOverlayTest, HandsShowOnTheSideOfTheBrick) {
    // No time passes in this test: a hand shows as soon as its tap is added, told by its shader
    // going from 0 to 1. A positive x picks the right hand, a negative x the left.
    overlay.Start(0, 0.5f);
    EXPECT_EQ(overlay.GetRightHand().GetShader(), 0);
    overlay.AddTap(Vector3(100.0f, 0.0f, 0.0f));
    EXPECT_EQ(overlay.GetRightHand().GetShader(), 1);
    EXPECT_EQ(overlay.GetLeftHand().GetShader(), 0);
    overlay.AddTap(Vector3(-50.0f, 20.0f, 0.0f));
    EXPECT_EQ(overlay.GetLeftHand().GetShader(), 1);
    // Moves the left hand only; the right one stays at the height of its own tap.
    overlay.SetTapPos(Vector3(-60.0f, 30.0f, 0.0f));
    EXPECT_FLOAT_EQ(overlay.GetLeftHand().GetPos().y, 30.0f);
    EXPECT_FLOAT_EQ(overlay.GetRightHand().GetPos().y, 0.0f);
    EXPECT_EQ(overlay.GetTaps(), 2);
}

TEST_F(TutorialOverlayTest, StopLeavesOnTheLastTapAndFadesOut) {
    overlay.Start(0, 0.0f);
    overlay.ShowText();
    // Half a second is enough for the veil and the text to fade in completely.
    Run(0.5f);
    EXPECT_FLOAT_EQ(overlay.GetVeil(), 1.0f);
    EXPECT_FLOAT_EQ(overlay.GetTextFade(), 1.0f);
    overlay.AddTap(Vector3(10.0f, 0.0f, 0.0f));
    // Taps are counted, and each Stop takes one away; the lesson leaves only when the count
    // reaches zero. With two taps, the first Stop leaves one and the second ends it.
    overlay.AddTap(Vector3(-10.0f, 0.0f, 0.0f));
    overlay.Stop();  // two were shown: one goes, the lesson stays
    EXPECT_EQ(overlay.GetState(), Tutorial::STATE_SHOWING);
    overlay.Stop();
    EXPECT_EQ(overlay.GetState(), Tutorial::STATE_LEAVING);
    EXPECT_EQ(overlay.GetTaps(), 0);
    // The fade-out lasts between 0.2 and 0.5 s, and the overlay counts as active until it is over.
    Run(0.2f);
    EXPECT_TRUE(overlay.IsActive());
    EXPECT_GT(overlay.GetVeil(), 0.0f);
    Run(0.3f);
    EXPECT_FALSE(overlay.IsActive());
    EXPECT_EQ(overlay.GetState(), Tutorial::STATE_IDLE);
}

TEST_F(TutorialOverlayTest, LessonFourLeavesByItselfAfterTwoSeconds) {
    overlay.Start(4, 0.0f);
    // No tap and no Stop is involved: the lesson's own clock ends it between 1.9 and 2.1 s.
    Run(1.9f);
    EXPECT_EQ(overlay.GetState(), Tutorial::STATE_SHOWING);
    Run(0.2f);
    EXPECT_EQ(overlay.GetState(), Tutorial::STATE_LEAVING);
    overlay.Stop();  // only while showing
    EXPECT_EQ(overlay.GetState(), Tutorial::STATE_LEAVING);
}

}  // namespace
