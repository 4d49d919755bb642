// Buttons, the gold counter, the effect host and the scrolling aids, driven
// without a GL context: a 1024 x 1024 display maps pixel (x, y) to the world
// point (x - 512, y - 512) through the identity view.
#include <gtest/gtest.h>

#include <cmath>

#include "graphics/effect.h"
#include "graphics/graphics.h"
#include "graphics/renderer.h"
#include "shell/alert_button.h"
#include "shell/button.h"
#include "shell/effect_ui.h"
#include "shell/game_clock.h"
#include "shell/game_globals.h"
#include "shell/gold_ui.h"
#include "shell/input_device.h"
#include "shell/save_state.h"
#include "shell/scroll_bar.h"
#include "shell/scroller.h"
#include "shell/view_state.h"

namespace {

struct Devices {
    KeyboardDevice keyboard;
    TypingDevice typing;
    MouseDevice mouse;
    TouchDevice touch;
};

// The frames lie in one row, and w and h are the size of one frame, so Sheet(100, 50) gives a
// button of 100 x 50 whatever the frame count.
AnimationData Sheet(int w, int h, int frames = 2) {
    AnimationData a;
    a.width = w;
    a.height = h;
    a.frames = frames;
    a.framesX = frames;
    a.framesY = 1;
    return a;
}

InputMessage At(int type, float wx, float wy) { return {type, 0, int(wx + 512.0f), int(wy + 512.0f)}; }

class WidgetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The size and the view are globals that turn pixels into world points, so both are set
        // before each test; the 512 in At is right for these values only.
        SetDisplaySize(1024, 1024);
        g_viewT.SetIdentity();
    }
    Devices devices;
    Renderer renderer{0};
};

}  // namespace

// A release needs both the down and the up inside: coming in from outside gives nothing, and
// leaving clears the press as well. After a good release the pressed type stays set beside the
// released one until ResetInput. The ranges are half open, so x = 100 and y = 50 are outside while
// 0 is inside.
TEST_F(WidgetsTest, ButtonPressTable) {
    // A 100 x 50 button with its top left at (0, 0); right and bottom edges are outside.
    struct Case {
        const char* what;
        float downX, downY;
        float upX, upY;  // NAN: no up
        ButtonType pressed, released;
    };
    const Case cases[] = {
        {"down and up inside", 50, 25, 60, 30, 7, 7},
        {"down inside, up outside", 50, 25, 150, 30, 0, 0},
        {"down inside, still held", 50, 25, NAN, NAN, 7, 0},
        {"down outside", 100, 25, 50, 25, 0, 0},
        {"top left corner is inside", 0, 0, 0, 0, 7, 7},
        {"bottom edge is outside", 50, 50, 50, 25, 0, 0},
    };
    for (const Case& c : cases) {
        Button b;
        b.Initialize(nullptr, Sheet(100, 50), Vector3(0, 0, 0), 7);
        EXPECT_FALSE(b.ProcessMessage(At(INPUT_DOWN, c.downX, c.downY))) << c.what;
        if (!std::isnan(c.upX)) {
            EXPECT_FALSE(b.ProcessMessage(At(INPUT_UP, c.upX, c.upY))) << c.what;
        }
        EXPECT_EQ(b.GetButtonPressed(), c.pressed) << c.what;
        EXPECT_EQ(b.GetButtonReleased(), c.released) << c.what;
        b.ResetInput();
        EXPECT_EQ(b.GetButtonReleased(), 0) << c.what;
        EXPECT_FALSE(b.HasFocus()) << c.what;
    }
}

TEST_F(WidgetsTest, ButtonReleasedStaysUntilResetAndHeldTakesMoves) {
    Button b;
    b.Initialize(nullptr, Sheet(100, 50), Vector3(-50, -25, 0), BUTTON_OK);
    EXPECT_FALSE(b.ProcessMessage(At(INPUT_MOVE, 0, 0)));  // not held: moves pass
    b.ProcessMessage(At(INPUT_DOWN, 0, 0));
    EXPECT_TRUE(b.HasFocus());
    EXPECT_TRUE(b.ProcessMessage(At(INPUT_MOVE, 10, 10)));
    EXPECT_TRUE(b.ProcessMessage(At(INPUT_MOVE, 300, 300)));  // even dragged outside
    b.ProcessMessage(At(INPUT_UP, 1, 1));
    EXPECT_FALSE(b.ProcessMessage(At(INPUT_MOVE, 10, 10)));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(b.GetButtonReleased(), BUTTON_OK);
    b.ResetInput();
    EXPECT_EQ(b.GetButtonPressed(), 0);
}

TEST_F(WidgetsTest, ButtonDownFrameWhileHeldAndDrawnLower) {
    Button b;
    b.Initialize(nullptr, Sheet(100, 50), Vector3(0, 0, 0), 1);
    b.SetDownFrame(1);
    b.SetFrame(0);
    // Render is what moves the transform, so it runs before each look. The transform is the
    // centre, so y is 0 + 25, and 8 more while the button is held; the frame, in contrast, changes
    // as soon as the message comes.
    b.Render(renderer);
    EXPECT_FLOAT_EQ(b.GetTransform().GetPos().y, 25.0f);
    b.ProcessMessage(At(INPUT_DOWN, 50, 25));
    EXPECT_EQ(b.GetSprite().GetFrame(), 1);
    b.Render(renderer);
    EXPECT_FLOAT_EQ(b.GetTransform().GetPos().x, 50.0f);
    EXPECT_FLOAT_EQ(b.GetTransform().GetPos().y, 33.0f);
    b.ProcessMessage(At(INPUT_UP, 50, 25));
    EXPECT_EQ(b.GetSprite().GetFrame(), 0);
    b.Render(renderer);
    EXPECT_FLOAT_EQ(b.GetTransform().GetPos().y, 25.0f);
}

// The two buttons cover the same spot. Neither handles the down or the up, so the search runs on:
// both buttons release, and the screen counts two messages, one down and one up.
TEST_F(WidgetsTest, ButtonTouchAlsoReachesSiblingsAndParent) {
    // Down and up are not handled, so the parent's own handler sees them too.
    struct Screen : UIElement {
        int seen = 0;
        bool ProcessMessage(const InputMessage&) override {
            ++seen;
            return false;
        }
    } screen;
    Button below, above;
    below.Initialize(nullptr, Sheet(100, 50), Vector3(0, 0, 0), 1);
    above.Initialize(nullptr, Sheet(100, 50), Vector3(0, 0, 0), 2);
    screen.AddChild(&below);
    screen.AddChild(&above);
    screen.ProcessMessageRecursive(At(INPUT_DOWN, 10, 10));
    screen.ProcessMessageRecursive(At(INPUT_UP, 10, 10));
    EXPECT_EQ(screen.seen, 2);
    EXPECT_EQ(below.GetButtonReleased(), 1);
    EXPECT_EQ(above.GetButtonReleased(), 2);
}

TEST_F(WidgetsTest, ButtonPlacementByAnchor) {
    Button b;
    b.Initialize(nullptr, Sheet(100, 50), Vector3(0, 0, 0), 1);
    EXPECT_FLOAT_EQ(b.GetPos().x, 50.0f);
    // The anchor says which point of the button lies at the position. For (1, 0) the centre is 200
    // - 100 + 50 = 150 and 100 - 0 + 25 = 125, so the button covers x from 100 up to, but not
    // including, 200.
    b.SetPos(Vector3(200, 100, 0), Vector2(1.0f, 0.0f));  // top right corner at (200, 100)
    EXPECT_FLOAT_EQ(b.GetPos().x, 150.0f);
    EXPECT_FLOAT_EQ(b.GetPos().y, 125.0f);
    EXPECT_TRUE(b.Contains(int(199 + 512), int(100 + 512)));
    EXPECT_FALSE(b.Contains(int(200 + 512), int(100 + 512)));
}

TEST_F(WidgetsTest, AlertButtonPassesInputOnlyWhileEnabled) {
    AlertButton a;
    a.Initialize(nullptr, Sheet(100, 50, 3), L"Go", Vector3(300, 40, 0), BUTTON_PLAY);
    EXPECT_FLOAT_EQ(a.GetPos().x, 0.0f);  // only the height is kept
    a.Render(renderer);  // places the button left of the middle line at y = 40
    const Vector3 centre = a.GetButton().GetPos();
    // That is -72, so the button reaches from -122 to -22. Render sets this position, which is why
    // it is called before any input is aimed at the centre.
    EXPECT_FLOAT_EQ(centre.x, -100.0f - 34.0f + 12.0f + 50.0f);
    EXPECT_FLOAT_EQ(centre.y, 40.0f);
    a.EnableButton(false);
    a.ProcessMessage(At(INPUT_DOWN, centre.x, centre.y));
    EXPECT_EQ(a.GetButtonPressed(), 0);
    a.Render(renderer);
    EXPECT_EQ(a.GetButton().GetFrame(), 2);  // disabled: the last frame
    a.EnableButton(true);
    a.ProcessMessage(At(INPUT_DOWN, centre.x, centre.y));
    a.ProcessMessage(At(INPUT_UP, centre.x, centre.y));
    EXPECT_EQ(a.GetButtonReleased(), BUTTON_PLAY);
}

namespace {

void SetGold(int gold, int arcadeRounds) {
    // SaveState is one shared object, so its values last into later tests, and the callers Reset
    // it first. Each block is read, changed in one field and written back, which keeps the other
    // fields.
    SaveState* s = SaveState::GetInstance();
    UserData u = s->GetUserData();
    u.gold = gold;
    s->SetUserData(u);
    StatData st = s->GetStatData();
    st.rounds[0] = arcadeRounds;
    s->SetStatData(st);
}

}  // namespace

TEST_F(WidgetsTest, GoldCounterEasesWithoutOvershoot) {
    SaveState::GetInstance()->Reset();
    struct Case {
        int from, to;
    };
    const Case cases[] = {{0, 100}, {100, 40}, {5000, 5003}, {250, 250}};
    for (const Case& c : cases) {
        SetGold(c.from, 1);
        GoldUI gold;
        gold.Open(nullptr);
        EXPECT_EQ(gold.GetState(), 2);
        EXPECT_FLOAT_EQ(gold.GetShown(), float(c.from));
        SetGold(c.to, 1);
        float prev = gold.GetShown();
        // 2000 steps of 0.0125 are 25 seconds. No step may move away from the target or past it,
        // and at the end the value must equal it: easing by a share of the gap alone could leave a
        // rest.
        for (int i = 0; i < 2000; ++i) {
            gold.Simulate(0.0125f);
            float now = gold.GetShown();
            if (c.to >= c.from) {
                ASSERT_GE(now, prev) << c.from << "->" << c.to;
                ASSERT_LE(now, float(c.to)) << c.from << "->" << c.to;
            } else {
                ASSERT_LE(now, prev) << c.from << "->" << c.to;
                ASSERT_GE(now, float(c.to)) << c.from << "->" << c.to;
            }
            prev = now;
        }
        EXPECT_EQ(gold.GetShown(), float(c.to)) << c.from << "->" << c.to;
    }
}

TEST_F(WidgetsTest, GoldCounterHiddenByFlagAndBeforeAnyArcadeRound) {
    SaveState::GetInstance()->Reset();
    struct Case {
        bool show;
        int gold, arcadeRounds;
        const wchar_t* label;  // empty: not drawn
    };
    // The counter is hidden when the flag is off, or when there is neither gold nor an arcade
    // round. One of the two is enough to show it, as the third and fourth rows prove.
    const Case cases[] = {
        {false, 100, 3, L""},
        {true, 0, 0, L""},
        {true, 0, 1, L"0"},
        {true, 1234, 0, L"1,234"},
        {true, 1234567, 2, L"1,234,567"},
    };
    for (const Case& c : cases) {
        SetGold(c.gold, c.arcadeRounds);
        ShowGoldUI(c.show);
        GoldUI gold;
        gold.Open(nullptr);
        Nox::Transform before;
        before.SetPos(Vector3(1, 2, 3));
        renderer.SetTransform(TT_VIEW, before);
        gold.Render(renderer);
        EXPECT_STREQ(gold.GetLabel().GetText().c_str(), c.label) << c.gold;
        EXPECT_TRUE(renderer.GetTransform(TT_VIEW) == before);  // restored
    }
    ShowGoldUI(true);
    SetGoldNSF(L"not enough");
    EXPECT_STREQ(GetGoldNSF(), L"not enough");
}

TEST_F(WidgetsTest, GoldCounterPublishesItsTarget) {
    gMinPos = Vector3(-300, -512, 0);
    gMaxPos = Vector3(300, 512, 0);
    GoldUI gold;
    gold.Initialize();
    // The counter sits 54 left of the right edge, 300 - 54, and 14 below the top edge, -512 + 14.
    // The published target is 246 + 24 = 270.
    EXPECT_FLOAT_EQ(gold.GetPos().x, 246.0f);
    EXPECT_FLOAT_EQ(gold.GetPos().y, -498.0f);
    EXPECT_FLOAT_EQ(gGoldPos.x, 270.0f);  // half the 48-unit icon to the right
}

namespace {

struct CountingEffect : Effect {
    int simulated = 0, framed = 0, rendered = 0;
    int* order = nullptr;
    int id = 0;
    void Simulate(float) override { ++simulated; }
    void Frame() override { ++framed; }
    void Render(Renderer&) override {
        ++rendered;
        // Each draw appends one digit: 0 becomes 1 and then 12 when effect 1 is drawn before
        // effect 2; the other way round gives 21.
        if (order) *order = *order * 10 + id;
    }
};

}  // namespace

TEST_F(WidgetsTest, EffectHostKeepsEachEffectOnceAndStandsStillWhilePaused) {
    CountingEffect a, b;
    EXPECT_FALSE(a.active);
    EXPECT_EQ(a.drawKey, 0.0f);
    int order = 0;
    a.order = b.order = &order;
    a.id = 1;
    b.id = 2;
    EffectUI host;
    host.AddEffect(&a);
    host.AddEffect(&b);
    host.AddEffect(&a);
    EXPECT_EQ(host.GetEffectCount(), 2);
    host.Simulate(0.0125f);
    host.Frame();
    host.Render(renderer);
    EXPECT_EQ(a.simulated, 1);
    EXPECT_EQ(a.framed, 1);
    EXPECT_EQ(order, 12);  // in the order added
    // A pause stops Simulate but not Frame, so framed goes on to 2. The pause is global and is
    // lifted before the checks.
    PauseGame(true);
    host.Simulate(0.0125f);
    host.Frame();
    PauseGame(false);
    EXPECT_EQ(a.simulated, 1);
    EXPECT_EQ(b.simulated, 1);
    EXPECT_EQ(a.framed, 2);
    host.ClearEffects();
    host.Simulate(0.0125f);
    EXPECT_EQ(a.simulated, 1);
}

TEST_F(WidgetsTest, EffectLifeCycleNumbers) {
    EXPECT_EQ(EFFECT_NEW, 0);
    EXPECT_EQ(EFFECT_READY, 1);
    EXPECT_EQ(EFFECT_RUNNING, 2);
    EXPECT_EQ(EFFECT_STOPPING, 3);
}

TEST_F(WidgetsTest, ScrollBarThumb) {
    ScrollBar bar;
    bar.Initialize(nullptr);
    bar.SetBounds(10, 100, 20, 1000);
    float top = 0, length = 0;
    bar.SetRange(0, 900);  // fits the height
    EXPECT_FALSE(bar.GetThumb(top, length));
    bar.SetRange(0, 2000);
    struct Case {
        float pos, top, length;
    };
    // The thumb is height * height / range long, 1000 * 1000 / 2000 = 500, and its top is 100 +
    // 1000 * pos / 2000. Pulling past an end adds the overshoot to the range: at 1500, which is
    // 500 past the last position, the range is 2500, the length 400 and the top 100 + 1000 - 400 =
    // 700.
    const Case cases[] = {
        {0, 100, 500},
        {500, 350, 500},
        {1000, 600, 500},
        {-1000, 100, 1000000.0f / 3000.0f},  // pulled past the top: shorter, at the top
        {1500, 700, 1000000.0f / 2500.0f},  // pulled past the bottom: at the bottom
    };
    for (const Case& c : cases) {
        bar.SetScrollPos(c.pos);
        ASSERT_TRUE(bar.GetThumb(top, length)) << c.pos;
        EXPECT_NEAR(length, c.length, 1e-3) << c.pos;
        EXPECT_NEAR(top, c.top, 1e-3) << c.pos;
    }
    bar.SetRange(0, 1000000);
    bar.SetScrollPos(0);
    ASSERT_TRUE(bar.GetThumb(top, length));
    // The plain result would be 1000 * 1000 / 1000000 = 1.
    EXPECT_EQ(length, 128.0f);  // never shorter than 128
}

TEST_F(WidgetsTest, ScrollerAccelOutsideARangeNotStartingAtZero) {
    Scroller s;
    s.Initialize(100, 300, 0, 2.0f, 3.0f);
    struct Case {
        float pos, speed, accel;
    };
    // Inside, the acceleration is -2 * speed. Outside, the 3 takes over: -3 * speed plus 12 times
    // the distance back to the nearer end. At 50 with speed 10 that is -30 + 12 * 50 = 570; at 350
    // at rest it is -600.
    const Case cases[] = {
        {150, 10, -20},                 // inside: damping only
        {300, 10, -20},                 // at the end is inside
        {350, 0, 3.0f * 4 * (300 - 350)},  // past max: springs back
        {50, 10, -30 + 3.0f * 4 * (100 - 50)},
        {-50, 0, 3.0f * 4 * 150},       // far below
    };
    for (const Case& c : cases) {
        s.SetPos(c.pos);
        s.SetSpeed(c.speed);
        EXPECT_FLOAT_EQ(s.GetAccel(), c.accel) << c.pos;
    }
}

TEST_F(WidgetsTest, ScrollerRubberBandsPastAnEndAndKeepsTenDeltas) {
    Scroller s;
    s.Initialize(0, 1000, 0, 1, 1);  // rubber range 100
    s.SetPos(500);
    EXPECT_FLOAT_EQ(s.GetFactor(), 1.0f);
    // The factor falls over the 100 units past an end: 50 outside gives 1 - 50 / 100 = 0.5, and
    // 200 outside stops at 0 instead of going negative.
    s.SetPos(-50);
    EXPECT_FLOAT_EQ(s.GetFactor(), 0.5f);
    s.SetPos(1200);
    EXPECT_FLOAT_EQ(s.GetFactor(), 0.0f);
    s.SetPos(0);
    for (int i = 1; i <= 12; ++i) s.AddPos(float(i));
    EXPECT_EQ(s.GetHistory().Count(), 10);
    EXPECT_FLOAT_EQ(s.GetPos(), 78.0f);
    s.SetSpeedFromDelta(3, 0.5f);  // the latest three: 12, 11, 10
    // The mean of the deltas divided by the time: 33 / 3 / 0.5 = 22, and for the latest one alone
    // 12 / 0.5 = 24.
    EXPECT_FLOAT_EQ(s.GetSpeed(), 22.0f);
    s.SetSpeedFromDelta(1, 0.5f);
    EXPECT_FLOAT_EQ(s.GetSpeed(), 24.0f);
    s.Simulate(0.1f);  // damping 1 inside the range
    // The step uses the starting speed and half the acceleration: 24 * 0.1 - 0.5 * 24 * 0.01 =
    // 2.28 on top of 78. The speed loses 24 * 0.1 = 2.4.
    EXPECT_NEAR(s.GetPos(), 78.0f + 2.4f - 24.0f * 0.01f * 0.5f, 1e-4);
    EXPECT_NEAR(s.GetSpeed(), 24.0f - 2.4f, 1e-4);
}
