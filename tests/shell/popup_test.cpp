// The paged popup in an element tree on a 1024 x 1024 display: pixel (x, y)
// is the world point (x - 512, y - 512), the panel is 512 x 270 around the
// origin once open, and its buttons are 160 x 80 sheets from the registry.
#include "shell/popup.h"

#include <gtest/gtest.h>

#include <cmath>

#include "graphics/graphics.h"
#include "graphics/renderer.h"
#include "graphics/resource.h"
#include "graphics/resource_types.h"
#include "graphics/resources.h"
#include "shell/input_device.h"
#include "shell/view_state.h"

namespace {

struct Devices {
    KeyboardDevice keyboard;
    TypingDevice typing;
    MouseDevice mouse;
    TouchDevice touch;
};

// Counts the messages that reach it and handles none. It stands in for the screen below the popup
// and, in one test, for the popup's listener.
struct Screen : UIElement {
    int seen = 0;
    bool ProcessMessage(const InputMessage&) override {
        ++seen;
        return false;
    }
};

// Registers a sheet of one frame that has a size but no picture. The registry outlives a test, so
// a name that is already there keeps its first size.
void AddSheet(const wchar_t* name, int w, int h) {
    if (Resources::GetInstance()->Get(name)) return;
    ResourceParams p;
    p.AddParam(L"name", name);
    p.AddParam(L"type", L"animation");
    AnimationResource* r = new AnimationResource(p, nullptr);
    r->anim.width = w;
    r->anim.height = h;
    r->anim.frames = r->anim.framesX = r->anim.framesY = 1;
    Resources::GetInstance()->Add(r);
}

Nox::Array<ButtonType> Types(std::initializer_list<ButtonType> list) {
    Nox::Array<ButtonType> out;
    for (ButtonType t : list) out.Push(t);
    return out;
}

// Small enough that the fades can be counted in steps: 0.15 s is twelve of them.
const float kStep = 0.0125f;

class PopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetDisplaySize(1024, 1024);
        g_viewT.SetIdentity();
        // The sheets give the buttons their size, which the page layout uses, so they must be
        // registered before a test adds its first page.
        AddSheet(L"yes_button", 160, 80);
        AddSheet(L"no_button", 160, 80);
        AddSheet(L"btn_ok", 160, 80);
        root.AddChild(&screen);
        popup.Initialize(nullptr);
    }

    // As the root delivers a touch: to the focus, and to the new focus when
    // the first did not handle it and the focus changed.
    bool Send(int type, float wx, float wy) {
        // Turns a world point into the pixel a touch would report: (0, 95) becomes (512, 607).
        InputMessage m = {type, 0, int(wx + 512.0f), int(wy + 512.0f)};
        UIElement* target = root.GetInputElement();
        if (target->ProcessMessageRecursive(m)) return true;
        UIElement* focus = root.GetInputElement();
        if (focus != target) return focus->ProcessMessageRecursive(m);
        return false;
    }
    // A button acts on the release but a tap outside acts on the press, so either half may be the
    // one that was handled.
    bool Tap(float wx, float wy) {
        bool down = Send(INPUT_DOWN, wx, wy);
        bool up = Send(INPUT_UP, wx, wy);
        return down || up;
    }
    void Run(float seconds) {
        // The small margin keeps rounding in the sum from adding a step: 0.5 s is forty steps.
        for (float t = 0.0f; t < seconds - 1e-4f; t += kStep) root.SimulateAll(kStep);
    }
    bool IsOpen() { return root.HasElement(&popup); }
    // Where button i of the current page sits (world).
    Vector3 ButtonAt(int i) { return popup.GetPageData(popup.GetPage()).buttons[i].button.GetPos(); }

    // Declared first, so the devices exist before the popup is built and are still there when it
    // is destroyed.
    Devices devices;
    UIElement root;
    Screen screen;
    Popup popup;
};

}  // namespace

TEST_F(PopupTest, ThreeButtonsAreSpreadOverThePage) {
    popup.AddPage(CString<wchar_t>(L"Really?"), Types({BUTTON_YES, BUTTON_NO, BUTTON_OK}));
    const Popup::Page& p = popup.GetPageData(0);
    ASSERT_EQ(p.buttons.Count(), 3);
    // Three buttons split the width of 512 into cells of 170.67, each button at the centre of its
    // cell. Vertically they rest on the lower edge: half the panel, 135, less half a button, 40.
    const float want[] = {-170.6667f, 0.0f, 170.6667f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(p.buttons[i].offset.x, want[i], 1e-3) << i;
        EXPECT_FLOAT_EQ(p.buttons[i].offset.y, 135.0f - 40.0f) << i;
    }
    EXPECT_EQ(p.buttons[2].button.GetButtonType(), BUTTON_OK);
    // The text starts at the left edge, half of 512 from the centre.
    EXPECT_FLOAT_EQ(p.texts[0].offset.x, -256.0f);
}

TEST_F(PopupTest, OkClosesWithItsTypeAndTheFocusComesBack) {
    popup.AddPage(CString<wchar_t>(L"Hello"), Types({BUTTON_OK}));
    popup.Open(&root);
    ASSERT_TRUE(IsOpen());
    EXPECT_EQ(root.GetInputFocus(), &popup);
    Run(0.5f);
    Vector3 ok = ButtonAt(0);
    EXPECT_NEAR(ok.x, 0.0f, 1e-3);
    EXPECT_NEAR(ok.y, 95.0f, 1e-3);
    // The press only arms the button and counts as not handled; the release closes the popup.
    EXPECT_FALSE(Send(INPUT_DOWN, ok.x, ok.y));
    EXPECT_TRUE(IsOpen());
    EXPECT_TRUE(Send(INPUT_UP, ok.x, ok.y));
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(popup.GetButtonPressed(), BUTTON_OK);
    // Nothing had the focus before Open, so null is what comes back. The next touch therefore
    // reaches the screen through the root.
    EXPECT_EQ(root.GetInputFocus(), nullptr);
    EXPECT_EQ(screen.seen, 0);  // the screen got nothing while the popup was open
    Send(INPUT_DOWN, 300, 300);
    EXPECT_EQ(screen.seen, 1);
    // The pressed type survives closing so that the caller can read it; ResetInput is what clears
    // it.
    popup.ResetInput();
    EXPECT_EQ(popup.GetButtonPressed(), 0);
}

TEST_F(PopupTest, TapInsideThePanelOffTheButtonsDoesNothing) {
    popup.AddPage(CString<wchar_t>(L"Hello"), Types({BUTTON_YES, BUTTON_NO}));
    popup.Open(&root);
    Run(1.0f);
    EXPECT_FALSE(Tap(-200, -100));
    // Two buttons sit at -128 and 128 and are 160 wide, which leaves the stretch from -48 to 48
    // free.
    EXPECT_FALSE(Tap(0, 95));  // between the two buttons
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(popup.GetButtonPressed(), 0);
    EXPECT_EQ(screen.seen, 0);
}

TEST_F(PopupTest, TapOutsideClosesOnlyAfterTheDelayOnTheLastPage) {
    popup.AddPage(CString<wchar_t>(L"One"), Types({BUTTON_OK}));
    popup.AddPage(CString<wchar_t>(L"Two"), Types({BUTTON_OK}));
    popup.Open(&root);
    // Too early: 0.2 s is still inside the delay. The tap at 0.5 s comes late enough and is
    // refused only because another page follows.
    Run(0.2f);
    EXPECT_FALSE(Tap(-400, -300));
    EXPECT_TRUE(IsOpen());
    Run(0.3f);
    EXPECT_FALSE(Tap(-400, -300));  // page 1 of 2
    EXPECT_TRUE(IsOpen());
    Tap(ButtonAt(0).x, ButtonAt(0).y);
    Run(0.3f);
    ASSERT_EQ(popup.GetPage(), 1);
    // Only the press is sent, since that already closes the popup; a release after it would go on
    // to the screen.
    EXPECT_TRUE(Send(INPUT_DOWN, -400, -300));
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(root.GetInputFocus(), nullptr);
    EXPECT_EQ(popup.GetButtonPressed(), BUTTON_OK);  // from page 1; the tap sets none
}

TEST_F(PopupTest, TwoPagesFadeOverAndTheSecondPressCloses) {
    popup.AddPage(CString<wchar_t>(L"One"), Types({BUTTON_YES, BUTTON_NO}));
    popup.AddPage(CString<wchar_t>(L"Two"), Types({BUTTON_OK}));
    popup.Open(&root);
    Run(1.0f);
    // Only the shown page's buttons are children, for input, simulate and frame.
    ASSERT_EQ(popup.GetChildCount(), 2);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(popup.GetChildFlags(i), UI_SIMULATE | UI_FRAME | UI_INPUT);
    EXPECT_EQ(popup.GetChild(0), &popup.GetPageData(0).buttons[0].button);

    Vector3 yes = ButtonAt(0);
    EXPECT_TRUE(Tap(yes.x, yes.y));
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(popup.GetButtonPressed(), BUTTON_YES);
    // The press only names the page to come. The current page changes once the old one has faded
    // out.
    EXPECT_EQ(popup.GetNextPage(), 1);

    // Page 1 fades out in 0.15 s, page 2 in within 0.1 s.
    for (int i = 0; i < 11; ++i) root.SimulateAll(kStep);
    // Eleven steps are 0.1375 s, just short of the 0.15 s fade.
    EXPECT_EQ(popup.GetPage(), 0);
    EXPECT_GT(popup.GetPageData(0).opacity, 0.0f);
    // Thirteen steps in all, 0.1625 s, are clearly past the fade. Checking at twelve would hang on
    // how the sum rounds.
    for (int i = 0; i < 2; ++i) root.SimulateAll(kStep);
    ASSERT_EQ(popup.GetPage(), 1);
    ASSERT_EQ(popup.GetChildCount(), 1);
    EXPECT_EQ(popup.GetChildFlags(0), UI_SIMULATE | UI_FRAME | UI_INPUT);
    EXPECT_EQ(popup.GetChild(0), &popup.GetPageData(1).buttons[0].button);
    // Seven steps after the swap are 0.0875 s, so the new page is not quite opaque; two more pass
    // the 0.1 s.
    for (int i = 0; i < 7; ++i) root.SimulateAll(kStep);
    EXPECT_LT(popup.GetPageData(1).opacity, 1.0f);
    for (int i = 0; i < 2; ++i) root.SimulateAll(kStep);
    EXPECT_FLOAT_EQ(popup.GetPageData(1).opacity, 1.0f);

    Vector3 ok = ButtonAt(0);
    EXPECT_TRUE(Tap(ok.x, ok.y));
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(popup.GetButtonPressed(), BUTTON_OK);
}

TEST_F(PopupTest, HiddenPageButtonsTakeNoTouches) {
    // A tap where page 2's OK lies while page 1 shows must not leave it armed
    // for when page 2 shows.
    popup.AddPage(CString<wchar_t>(L"One"), Types({BUTTON_YES, BUTTON_NO}));
    popup.AddPage(CString<wchar_t>(L"Two"), Types({BUTTON_OK}));
    popup.Open(&root);
    Run(1.0f);
    // The hidden button lies in the gap between the two buttons of page 1, so the tap presses
    // nothing that is shown.
    Vector3 at = popup.GetPageData(1).buttons[0].button.GetPos();
    ASSERT_LT(std::fabs(at.x), 256.0f);  // inside the panel
    ASSERT_LT(std::fabs(at.y), 135.0f);
    EXPECT_FALSE(Tap(at.x, at.y));
    EXPECT_EQ(popup.GetPageData(1).buttons[0].button.GetButtonPressed(), 0);
    Vector3 no = ButtonAt(1);
    Tap(no.x, no.y);
    EXPECT_EQ(popup.GetButtonPressed(), BUTTON_NO);
    Run(0.5f);
    ASSERT_EQ(popup.GetPage(), 1);
    // A move presses nothing, so if the popup closed here it could only be from a press left over
    // from the earlier tap.
    Send(INPUT_MOVE, 0, 0);
    EXPECT_TRUE(IsOpen());
}

TEST_F(PopupTest, OpeningTwiceKeepsTheFocusToGiveBack) {
    popup.AddPage(CString<wchar_t>(L"Hello"), Types({BUTTON_OK}));
    root.SetInputFocus(&screen);
    popup.Open(&root);
    // The popup itself has the focus by now. Were it remembered as the one to restore, Close would
    // hand the focus to a closed popup instead of the screen.
    popup.Open(&root);
    EXPECT_EQ(root.GetInputFocus(), &popup);
    popup.Close();
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(root.GetInputFocus(), &screen);
    Send(INPUT_DOWN, 0, 0);
    EXPECT_EQ(screen.seen, 1);
}

TEST_F(PopupTest, ListenerHearsTheMessageThatPressedAButton) {
    Screen listener;
    popup.AddPage(CString<wchar_t>(L"Hello"), Types({BUTTON_OK}));
    popup.SetListener(&listener);
    popup.Open(&root);
    Run(0.5f);
    Tap(ButtonAt(0).x, ButtonAt(0).y);
    // The tap sent two messages, and only the release, which pressed the button, was passed on.
    EXPECT_EQ(listener.seen, 1);
    popup.Reset();
    EXPECT_EQ(popup.GetPageCount(), 0);
    EXPECT_EQ(popup.GetChildCount(), 0);
    // Without pages there is no current page to look into, so the message has to be turned down
    // before any page is read.
    EXPECT_FALSE(popup.ProcessMessage({INPUT_DOWN, 0, 0, 0}));  // no pages
}

TEST_F(PopupTest, PanelSlidesUpFromBelowAndDrawsAroundItsCentre) {
    popup.AddPage(CString<wchar_t>(L"Hello"), Types({BUTTON_OK}));
    // Before it opens, the panel waits just below the display: half the height, 512, plus half the
    // panel, 135.
    EXPECT_FLOAT_EQ(popup.GetCurrent().y, 512.0f + 135.0f);
    popup.Open(&root);
    // Open sets the position to the centre within the call, before any step is simulated.
    EXPECT_FLOAT_EQ(popup.GetCurrent().y, 0.0f);
    Renderer r(0);
    Nox::Transform view;
    r.SetTransform(TT_VIEW, view);
    popup.Render(r);
    EXPECT_TRUE(r.GetTransform(TT_VIEW) == view);
    // Hit tests still see the button at its real place after drawing.
    EXPECT_NEAR(ButtonAt(0).y, 95.0f, 1e-3);
}

TEST_F(PopupTest, WelcomePageHasTheTextImage) {
    // Registered before InitWelcome, so the sheet is there when the page with its image is built.
    AddSheet(L"welcome_text", 300, 200);
    popup.InitWelcome();
    EXPECT_TRUE(popup.IsWelcome());
    // The welcome panel is taller than the usual 270.
    EXPECT_FLOAT_EQ(popup.GetSize().y, 340.0f);
    ASSERT_EQ(popup.GetPageCount(), 1);
    const Popup::Image& im = popup.GetPageData(0).images[0];
    EXPECT_FLOAT_EQ(im.offset.x, 10.0f);
    EXPECT_FLOAT_EQ(im.offset.y, -164.0f);
    popup.Open(&root);
    Run(0.5f);
    EXPECT_TRUE(Send(INPUT_DOWN, 400, 0));  // no buttons: a tap outside closes it
    EXPECT_FALSE(IsOpen());
}

TEST_F(PopupTest, MorePagesThanReservedPageThroughAgainAfterReopening) {
    // Growing the page list moves every button: the children must follow.
    for (int k = 0; k < 5; ++k) popup.AddPage(CString<wchar_t>(L"P"), Types({BUTTON_YES, BUTTON_OK}));
    // The second round shows that Open starts again at the first page, although the popup closed
    // on the fifth.
    for (int round = 0; round < 2; ++round) {
        popup.Open(&root);
        Run(1.0f);
        for (int k = 0; k < 5; ++k) {
            ASSERT_EQ(popup.GetPage(), k);
            ASSERT_EQ(popup.GetChildCount(), 2);
            // Compares addresses: the children are pointers into the page list and must point to
            // where the buttons are now.
            EXPECT_EQ(popup.GetChild(1), &popup.GetPageData(k).buttons[1].button);
            Vector3 ok = ButtonAt(1);
            EXPECT_TRUE(Tap(ok.x, ok.y)) << k;
            Run(0.5f);
        }
        // Four taps turn the page and the fifth, on the last page, closes the popup.
        EXPECT_FALSE(IsOpen());
        EXPECT_EQ(popup.GetButtonPressed(), BUTTON_OK);
        popup.ResetInput();
        EXPECT_EQ(root.GetInputFocus(), nullptr);
    }
}
