/*
 * Plays a claw-machine prize screen from opening to closing and checks gold, saved skins,
 * analytics events, focus and offered buttons on the way. Time moves only when a test steps it,
 * and input goes straight to ProcessMessage, so a go is paid for on the step after it is asked
 * for. The first go runs from PAYING through CARRYING to SHOWN; from there AGAIN leads to WAITING,
 * where the win button or a touch starts another. Save state, prize generator and view transform
 * are globals, set before the step that reads them. The last two tests drive the inner Claw alone.
 */
#include "gameplay/brick_prize.h"

#include <vector>

#include "foundation/rng.h"
#include "tests/gameplay/end_fixture.h"

namespace {

// Seconds per simulation step, so 80 steps make one second; the step counts below rely on it.
const float kStep = 0.0125f;

class BrickPrizeTest : public endtest::EndFixture {
protected:
    void SetUp() override {
        EndFixture::SetUp();
        // The screen holds the input focus before the claw opens, so tests can check that closing
        // hands it back.
        root.AddChild(&screen);
        root.SetInputFocus(&screen);
        claw.Initialize();
    }
    // Steps until the state is reached; false after a minute of play.
    bool RunTo(int state) {
        // 4800 steps of 0.0125 s are 60 s. The state is tested before stepping, so a state already
        // reached uses up no time.
        for (int i = 0; i < 4800; ++i) {
            if (claw.GetState() == state) return true;
            claw.SimulateAll(kStep);
        }
        // Catches a state that is reached only on the very last step.
        return claw.GetState() == state;
    }
    bool Press(Button& b) {
        // The flag stands in for a finished press: the blank message carries no touch, and the
        // claw finds the pressed button while processing it.
        b.SetButtonPressed(BUTTON_ANY);
        return claw.ProcessMessage(InputMessage());
    }
    // Looks at direct children by pointer. A button counts as offered when the claw has added it,
    // so this is how the tests tell which choices the player has.
    bool IsChild(UIElement* e) {
        for (int i = 0; i < claw.GetChildCount(); ++i)
            if (claw.GetChild(i) == e) return true;
        return false;
    }
    // Members are destroyed in reverse order: the claw goes first, then the screen it was opened
    // on, then the root in the base class.
    UIElement screen;
    BrickPrize claw;
};

TEST_F(BrickPrizeTest, PlayingCostsOneHundredAndUnlocksAPrizeSkinAtOnce) {
    // Enough for one go but not two: 150 - 100 leaves 50.
    SetGold(150);
    claw.Open(&screen);
    EXPECT_EQ(root.GetInputFocus(), &claw);
    EXPECT_EQ(claw.GetState(), BrickPrize::STATE_PAYING);
    // The first go starts by itself on opening, so there is no win button to press.
    EXPECT_FALSE(IsChild(&claw.GetWinButton()));
    // A single step takes the gold, logs the events and moves the claw on to carrying.
    claw.SimulateAll(kStep);
    EXPECT_EQ(claw.GetState(), BrickPrize::STATE_CARRYING);
    EXPECT_EQ(Gold(), 50);
    EXPECT_NE(Save()->GetUserData().flags & UserFlag::PrizePlayed, 0u);
    std::vector<std::string> names = EventNames();
    // Asserted, not just expected, because the next lines index the list.
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "WinPrize");
    EXPECT_EQ(names[1], "FirstWinPrize");

    ASSERT_TRUE(RunTo(BrickPrize::STATE_SHOWN));
    int prize = claw.GetPrize();
    // Only skins 1 and 2 have a prize count in the fixture's table.
    ASSERT_TRUE(prize == 1 || prize == 2) << prize;
    EXPECT_FALSE(Save()->IsLocked(prize));
    EXPECT_EQ(Save()->GetUnlockSource(prize), BRICK_SOURCE_PRIZE);
    EXPECT_EQ(Save()->GetUserData().selectedSkin, prize);
    EXPECT_EQ(Save()->GetUserData().focusSkin, prize);
    EXPECT_EQ(claw.GetCrateCount(), 0);
    EXPECT_TRUE(IsChild(&claw.GetOkayButton()));
    EXPECT_TRUE(IsChild(&claw.GetShareButton()));
    // Only 50 gold left: no second go offered.
    EXPECT_FALSE(IsChild(&claw.GetAgainButton()));

    // Saved when won, before anything else happens.
    Reload();
    EXPECT_FALSE(Save()->IsLocked(prize));
    EXPECT_EQ(Gold(), 50);
    EXPECT_EQ(Save()->GetUserData().selectedSkin, prize);
}

TEST_F(BrickPrizeTest, PrizeDrawIsWeightedByPrizeCountAndUsesTheGivenGenerator) {
    // The pick equals the entry of a list that holds each skin prize-count
    // times, at the generator's draw.
    std::vector<int> list = {1, 1, 1, 2};
    // Both generators share a key and so give the same numbers. The pick must use up exactly one
    // GenerateU32(0, 3) each time, or the two would drift apart. A draw of 0, 1 or 2 gives skin 1,
    // and 3 gives skin 2.
    RNGTwister a, b;
    a.SetKey(99u);
    b.SetKey(99u);
    int count[3] = {0, 0, 0};
    for (int i = 0; i < 4000; ++i) {
        int available = 0;
        int pick = BrickPrize::DrawPrize(a, &available);
        EXPECT_EQ(available, 2);
        // Stops the test on a mismatch, which also keeps the index into count at 1 or 2.
        ASSERT_EQ(pick, list[b.GenerateU32(0, 3)]);
        ++count[pick];
    }
    // Skin 1 holds 3 of the 4 entries. The margin of 0.03 is 120 picks out of 4000, and the fixed
    // key makes the result the same on each run.
    EXPECT_NEAR(double(count[1]) / 4000.0, 0.75, 0.03);

    // An unlocked skin leaves the draw. With only skin 2 left the pick no longer depends on the
    // generator, and with none left it is -1.
    Save()->Unlock(1, BRICK_SOURCE_PRIZE);
    int available = 0;
    EXPECT_EQ(BrickPrize::DrawPrize(a, &available), 2);
    EXPECT_EQ(available, 1);
    Save()->Unlock(2, BRICK_SOURCE_PRIZE);
    EXPECT_EQ(BrickPrize::DrawPrize(a, &available), -1);
    EXPECT_EQ(available, 0);
}

TEST_F(BrickPrizeTest, TheClawMachineDrawsFromThePrizeGenerator) {
    SetGold(100);
    RNGTwister copy;
    copy.SetKey(4242u);
    // Keyed before opening: a draw from the global generator between here and the pick would break
    // the match with the copy.
    g_rngPrize.SetKey(4242u);
    int expected = BrickPrize::DrawPrize(copy, nullptr);
    claw.Open(&screen);
    ASSERT_TRUE(RunTo(BrickPrize::STATE_SHOWN));
    EXPECT_EQ(claw.GetPrize(), expected);
}

// The offer is judged after the first go is paid: 200 leaves 100, just enough, while 199 leaves
// 99. With skin 2 already won, the first go takes skin 1 and leaves nothing to win.
TEST_F(BrickPrizeTest, AgainIsOfferedOnlyWithAnotherSkinToWinAndTheGold) {
    struct Case {
        bool oneLeft;
        int gold;
        bool again;
    } cases[] = {{false, 200, true}, {true, 200, false}, {false, 199, false}};
    for (const Case& c : cases) {
        // Earlier cases unlock skins and spend gold, so each case starts from a reset save; the
        // unlock and the gold must come after it.
        Save()->Reset();
        if (c.oneLeft) Save()->Unlock(2, BRICK_SOURCE_PRIZE);
        SetGold(c.gold);
        claw.Open(&screen);
        ASSERT_TRUE(RunTo(BrickPrize::STATE_SHOWN));
        EXPECT_EQ(IsChild(&claw.GetAgainButton()), c.again) << c.oneLeft << " " << c.gold;
        if (c.again) {
            EXPECT_TRUE(Press(claw.GetAgainButton().GetButton()));
            EXPECT_EQ(claw.GetState(), BrickPrize::STATE_AGAIN);
            // A second go does not pay by itself: the machine gets new crates and waits for the
            // win button.
            ASSERT_TRUE(RunTo(BrickPrize::STATE_WAITING));
            EXPECT_GT(claw.GetCrateCount(), 0);
            EXPECT_TRUE(IsChild(&claw.GetWinButton()));
            EXPECT_TRUE(Press(claw.GetWinButton()));
            claw.SimulateAll(kStep);
            // Two goes at 100 each, so the first case ends at exactly 0.
            EXPECT_EQ(Gold(), c.gold - 200);
            ASSERT_TRUE(RunTo(BrickPrize::STATE_SHOWN));
            // Both prize skins won now.
            EXPECT_FALSE(Save()->IsLocked(1));
            EXPECT_FALSE(Save()->IsLocked(2));
        }
        // Closing lets the same claw be opened again for the next case.
        EXPECT_TRUE(Press(claw.GetOkayButton()));
        EXPECT_EQ(claw.GetState(), BrickPrize::STATE_CLOSED);
    }
}

TEST_F(BrickPrizeTest, ATouchOnTheMachineWindowPlaysWhileWaiting) {
    // Pays for the go that leads to WAITING and for the one the touch starts, with 100 left over.
    SetGold(300);
    claw.Open(&screen);
    ASSERT_TRUE(RunTo(BrickPrize::STATE_SHOWN));
    ASSERT_TRUE(Press(claw.GetAgainButton().GetButton()));
    ASSERT_TRUE(RunTo(BrickPrize::STATE_WAITING));
    // The view of the game camera standing in front of the machine.
    g_viewT.SetIdentity();
    // Moving the view by minus the machine's x puts the machine at the horizontal middle of the
    // screen, so the touches below can be written as offsets from the centre (384, 512).
    g_viewT.SetPos(Vector3(-claw.GetMachinePos().x, 0.0f, gViewDepth));
    // Touches to the right of the window, above it and below it come first, since the hit ends the
    // waiting state that all four need.
    struct Case {
        int x, y;
        bool plays;
    } cases[] = {{384 + 200, 512 + 160, false}, {384, 512 + 50, false}, {384, 512 + 250, false},
                 {384 - 100, 512 + 100, true}};
    for (const Case& c : cases) {
        InputMessage down = {INPUT_DOWN, 0, c.x, c.y};
        EXPECT_EQ(claw.ProcessMessage(down), c.plays) << c.x << "," << c.y;
        EXPECT_EQ(claw.GetState() != BrickPrize::STATE_WAITING, c.plays) << c.x << "," << c.y;
    }
    claw.SimulateAll(kStep);
    EXPECT_EQ(Gold(), 100);
    g_viewT.SetIdentity();
}

TEST_F(BrickPrizeTest, BackKeepsTheWonSkinSelectedAndGivesTheFocusBack) {
    SetGold(100);
    claw.Open(&screen);
    ASSERT_TRUE(RunTo(BrickPrize::STATE_SHOWN));
    int prize = claw.GetPrize();
    claw.AddChild(&claw.GetBackButton());
    EXPECT_TRUE(Press(claw.GetBackButton()));
    EXPECT_EQ(claw.GetState(), BrickPrize::STATE_CLOSED);
    EXPECT_EQ(root.GetInputFocus(), &screen);
    EXPECT_EQ(root.GetRenderFocus(), nullptr);
    // The claw has taken itself off the screen it was opened on.
    EXPECT_EQ(screen.GetChildCount(), 0);
    Reload();
    EXPECT_EQ(Save()->GetUserData().selectedSkin, prize);
}

// 99 is one short of the price; 500 would pay, but both prize skins are already won. Either way
// the claw closes within two steps, takes nothing and logs nothing.
TEST_F(BrickPrizeTest, NoPlayWithoutTheGoldOrWithNothingToWin) {
    struct Case {
        int gold;
        bool allWon;
    } cases[] = {{99, false}, {500, true}};
    for (const Case& c : cases) {
        Save()->Reset();
        if (c.allWon) {
            Save()->Unlock(1, BRICK_SOURCE_PRIZE);
            Save()->Unlock(2, BRICK_SOURCE_PRIZE);
        }
        SetGold(c.gold);
        claw.Open(&screen);
        claw.SimulateAll(kStep);
        claw.SimulateAll(kStep);
        EXPECT_EQ(claw.GetState(), BrickPrize::STATE_CLOSED) << c.gold;
        EXPECT_EQ(Gold(), c.gold);
        EXPECT_EQ(root.GetInputFocus(), &screen);
    }
    EXPECT_TRUE(EventNames().empty());
}

TEST_F(BrickPrizeTest, SharePictureIsCapturedOncePerPrize) {
    SetGold(100);
    claw.Open(&screen);
    ASSERT_TRUE(RunTo(BrickPrize::STATE_SHOWN));
    EXPECT_FALSE(claw.IsCaptured());
    // 50 steps are 0.625 s and six more make 0.7 s, so the capture must fall between those two
    // times after the prize is shown.
    for (int i = 0; i < 50; ++i) claw.SimulateAll(kStep);
    EXPECT_FALSE(claw.IsCaptured());
    for (int i = 0; i < 6; ++i) claw.SimulateAll(kStep);
    EXPECT_TRUE(claw.IsCaptured());

    int captures = claw.GetCaptureCount();
    // Drops the events of the win, so the names below come from the two shares alone.
    java.Clear();
    EXPECT_TRUE(Press(claw.GetShareButton()));
    EXPECT_TRUE(Press(claw.GetShareButton()));
    std::vector<std::string> names = EventNames();
    // The first press logs two events and the second only one, as the first-share event is not
    // repeated.
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0], "Share_Unlock");
    EXPECT_EQ(names[1], "FirstShare_Unlock");
    const wchar_t* won = GameData::GetInstance()->GetSkin(claw.GetPrize()).name.c_str();
    std::string narrow(won, won + wcslen(won));
    // Event parameters are one string with tabs between names and values.
    EXPECT_NE(EventParams("Share_Unlock").find("Smashable\t" + narrow + "\t"), std::string::npos);
    EXPECT_EQ(std::wstring(GameStrings::GetInstance()->Get(L"ShareMsg_Prize").c_str()), L"I won " + std::wstring(won));
    EXPECT_EQ(claw.GetCaptureCount(), captures);  // shares reuse the capture
}

TEST_F(BrickPrizeTest, AShareBeforeTheThumbnailCapturesAndTheThumbnailFollows) {
    SetGold(100);
    claw.Open(&screen);
    ASSERT_TRUE(RunTo(BrickPrize::STATE_SHOWN));
    EXPECT_TRUE(Press(claw.GetShareButton()));
    EXPECT_EQ(claw.GetCaptureCount(), 1);
    // 60 steps are 0.75 s, past the time at which the thumbnail is due; it must appear without a
    // second capture.
    for (int i = 0; i < 60; ++i) claw.SimulateAll(kStep);
    EXPECT_EQ(claw.GetCaptureCount(), 1);
    EXPECT_TRUE(claw.IsThumbnailShown());
}

TEST_F(BrickPrizeTest, ClawDropsGripsLiftsAndReturnsInOrder) {
    BrickPrize::Claw c;
    c.Initialize(nullptr, Vector3(0.0f, -400.0f, 50.0f));
    Nox::Transform t;
    t.SetPos(Vector3(60.0f, -500.0f, 80.0f));
    c.SetCrateTransform(t);
    c.Start(0.0f);
    EXPECT_EQ(c.GetState(), BrickPrize::Claw::CLAW_DROP);
    std::vector<int> seen = {c.GetState()};
    float openest = 0.0f;
    for (int i = 0; i < 800 && !(c.GetState() == BrickPrize::Claw::CLAW_HOVER); ++i) {
        c.Simulate(kStep);
        // Notes only changes of state, so the list shows the order and not how long each state
        // lasts.
        if (c.GetState() != seen.back()) seen.push_back(c.GetState());
        // The jaw opens towards negative values, so the smallest one seen is the widest opening.
        if (c.GetJaw() < openest) openest = c.GetJaw();
    }
    // The list starts at CLAW_DROP (2) and must end at CLAW_HOVER (1) with each state in between
    // visited once. Renumbering the enum breaks this line.
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 5, 6, 1}));
    EXPECT_NEAR(openest, -0.37699112f, 1e-3f);
    EXPECT_TRUE(c.IsHidden());
    // The carried crate ends in front of the machine at the base's x.
    EXPECT_NEAR(c.GetCrateTransform().GetPos().x, 0.0f, 1e-3f);
    EXPECT_NEAR(c.GetCrateTransform().GetPos().y, 0.0f, 1e-3f);
}

TEST_F(BrickPrizeTest, ClawRisesWithItsCrateAndRisesAgainAfterTheRelease) {
    BrickPrize::Claw c;
    c.Initialize(nullptr, Vector3(0.0f, -400.0f, 50.0f));
    Nox::Transform t;
    t.SetPos(Vector3(60.0f, -500.0f, 80.0f));
    c.SetCrateTransform(t);
    c.Start(0.0f);
    // y points down: the claw hangs height above its point.
    auto drawnY = [&c]() { return c.GetPoint().y - c.GetHeight(); };
    float lastRelease = 0.0f;
    bool lifted = false, released = false;
    for (int i = 0; i < 800 && c.GetState() != BrickPrize::Claw::CLAW_HOVER; ++i) {
        c.Simulate(kStep);
        int s = c.GetState();
        if (s == BrickPrize::Claw::CLAW_LIFT || s == BrickPrize::Claw::CLAW_RETURN) {
            // While it carries the crate, the claw must be drawn at the crate's own height on each
            // step, or the two would come apart on screen.
            EXPECT_NEAR(drawnY(), c.GetCrateTransform().GetPos().y, 0.01f) << "state " << s << " step " << i;
            if (c.GetCrateTransform().GetPos().y < -500.0f - 4.0f * gMachineSize) lifted = true;
        }
        if (s == BrickPrize::Claw::CLAW_RELEASE) {
            // The first release step has no earlier height to compare with.
            if (released) {
                EXPECT_LE(drawnY(), lastRelease) << "step " << i;
            }
            lastRelease = drawnY();
            released = true;
        }
    }
    // Without these two flags the test would pass even if the claw skipped the states that the
    // loop checks.
    EXPECT_TRUE(lifted);
    EXPECT_TRUE(released);
    // Gone up out of the machine, not down through its floor.
    EXPECT_LT(lastRelease, -4.0f * gMachineSize);
}

}  // namespace
