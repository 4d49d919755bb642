#include <gtest/gtest.h>

#include "graphics/renderer.h"
#include "menus/connect_indicator.h"
#include "menus/menu_ads.h"
#include "tests/menus/menu_fixture.h"

namespace {

const float kStep = 0.0125f;

struct RatePopupTest : test::MenuFixture {
    UIElement root;
    UIElement screen;  // the menu the prompt opens over
    UIElement other;   // whatever held the focus before
    RatePopup popup;
    void SetUp() override {
        test::MenuFixture::SetUp();
        root.AddChild(&screen);
        root.AddChild(&other);
        root.SetInputFocus(&other);
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) popup.Simulate(kStep);
    }
    bool Answer(Button& b) {
        b.SetButtonPressed(BUTTON_ANY);
        InputMessage up = {INPUT_UP, 0, 0, 0};
        return popup.ProcessMessage(up);
    }
};

TEST_F(RatePopupTest, FadesInTakesTheFocusAndGivesItBackAfterAnAnswer) {
    InputMessage up = {INPUT_UP, 0, 0, 0};
    EXPECT_FALSE(popup.ProcessMessage(up));  // closed: nothing
    popup.Open(&screen);
    EXPECT_EQ(popup.GetParent(), &screen);
    EXPECT_EQ(root.GetInputFocus(), &popup);
    EXPECT_EQ(popup.GetState(), RatePopup::RATE_FADE_IN);
    EXPECT_EQ(popup.GetChildCount(), 2);  // its two buttons
    Run(0.1f);
    EXPECT_NEAR(popup.GetFade(), 0.5f, 0.07f);
    EXPECT_NEAR(popup.GetRateButton().GetOpacity(), popup.GetFade(), 1e-6f);
    Run(0.15f);
    EXPECT_EQ(popup.GetState(), RatePopup::RATE_SHOWN);
    EXPECT_EQ(popup.GetFade(), 1.0f);

    EXPECT_FALSE(popup.ProcessMessage(up));  // no button released
    EXPECT_TRUE(Answer(popup.GetRateButton()));
    EXPECT_EQ(popup.GetButtonPressed(), MenuAds::ANSWER_RATE);
    EXPECT_EQ(popup.GetState(), RatePopup::RATE_FADE_OUT);
    Run(0.1f);
    EXPECT_TRUE(screen.HasElement(&popup));
    EXPECT_LT(popup.GetFade(), 1.0f);
    Run(0.15f);
    EXPECT_EQ(popup.GetState(), RatePopup::RATE_CLOSED);
    EXPECT_FALSE(screen.HasElement(&popup));
    EXPECT_EQ(root.GetInputFocus(), &other);
    // The answer waits for the menu to read it.
    EXPECT_EQ(popup.GetButtonPressed(), MenuAds::ANSWER_RATE);
    popup.ResetInput();
    EXPECT_EQ(popup.GetButtonPressed(), MenuAds::ANSWER_NONE);

    Renderer r(0);
    popup.Render(r);
    EXPECT_EQ(r.GetPrimitiveCount(), 0);  // closed: draws nothing
}

TEST_F(RatePopupTest, NoThanksIsAnswerFive) {
    popup.Open(&screen);
    Run(0.25f);
    EXPECT_TRUE(Answer(popup.GetNoButton()));
    EXPECT_EQ(popup.GetButtonPressed(), MenuAds::ANSWER_NO);
}

// The menu reads an answer every frame and resets it; a second press while the
// prompt fades out must not give a second answer (a second refusal, or the
// store opened twice).
TEST_F(RatePopupTest, AnAnsweredPromptTakesNoMoreAnswersWhileItFades) {
    for (bool rate : {true, false}) {
        SCOPED_TRACE(rate ? "rate now" : "no thanks");
        popup.Open(&screen);
        Run(0.25f);
        Button& b = rate ? popup.GetRateButton() : popup.GetNoButton();
        ASSERT_TRUE(Answer(b));
        popup.ResetInput();  // the menu took the answer
        Run(0.05f);
        Answer(b);
        Answer(rate ? popup.GetNoButton() : popup.GetRateButton());
        EXPECT_EQ(popup.GetButtonPressed(), MenuAds::ANSWER_NONE);
        EXPECT_EQ(popup.GetState(), RatePopup::RATE_FADE_OUT);
        Run(0.25f);
        EXPECT_EQ(popup.GetState(), RatePopup::RATE_CLOSED);
        EXPECT_EQ(popup.GetButtonPressed(), MenuAds::ANSWER_NONE);
    }
}

TEST_F(RatePopupTest, ConnectIndicatorShowsOnlyItsSpinnerUnlessEnabled) {
    GameCenter gc;
    gc.Initialize(VB::pMenuVB);
    EXPECT_TRUE(gc.active);
    EXPECT_FALSE(gc.IsShown());
    EXPECT_FALSE(gc.IsEnabled());
    EXPECT_EQ(gc.GetIcon().GetPos(), Vector3(-384.0f + 38.0f, -512.0f + 38.0f, 0.0f));

    // The menu's way: the spinner alone, the text and backing stay hidden.
    gc.Show();
    EXPECT_TRUE(gc.IsShown());
    for (int i = 0; i < 1200; ++i) gc.Simulate(kStep);  // 15 s
    EXPECT_TRUE(gc.IsShown());
    EXPECT_EQ(gc.GetText().GetFade(), 0.0f);
    gc.Hide();
    EXPECT_FALSE(gc.IsShown());

    // Enabled, the text fades in over 0.2 s and the whole gives up after 10 s.
    gc.Enable(true);
    EXPECT_TRUE(gc.IsShown());
    EXPECT_EQ(gc.GetIcon().GetPipCount(), 4);
    for (int i = 0; i < 8; ++i) gc.Simulate(kStep);
    EXPECT_NEAR(gc.GetText().GetFade(), 0.5f, 1e-4f);
    for (int i = 0; i < 8; ++i) gc.Simulate(kStep);
    EXPECT_EQ(gc.GetText().GetFade(), 1.0f);
    for (int i = 0; i < 780; ++i) gc.Simulate(kStep);  // 9.95 s in all
    EXPECT_TRUE(gc.IsEnabled());
    for (int i = 0; i < 8; ++i) gc.Simulate(kStep);
    EXPECT_FALSE(gc.IsEnabled());
    EXPECT_FALSE(gc.IsShown());
    for (int i = 0; i < 16; ++i) gc.Simulate(kStep);
    EXPECT_EQ(gc.GetText().GetFade(), 0.0f);

    gc.Enable(true);
    gc.Enable(false);
    EXPECT_FALSE(gc.IsShown());
}

}  // namespace
