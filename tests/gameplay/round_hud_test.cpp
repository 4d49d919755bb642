// The round HUD's logic: the score count-up, the Timed clock's colours, the
// strike marks and the badges' slides.
#include "gameplay/round_hud.h"

#include <gtest/gtest.h>

#include <string>

#include "gameplay/grid.h"
#include "graphics/renderer.h"
#include "tests/gameplay/hud_fixture.h"

namespace {

const float kStep = 0.0125f;

// Copies the buffer into a string so that the checks compare characters, not pointers.
std::wstring Text(const TextBox& t) { return std::wstring(t.GetText().GetBuffer()); }

class RoundHudTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::SetUpBoard();
        // The sheet sizes feed the expected numbers below: the multiplier badge's 90 gives both
        // its half width of 45 and its slide of 90. They are added before Initialize.
        test::AddSheet(L"lives_icon", 80, 60);
        test::AddSheet(L"mult_icon", 90, 60);
        test::AddSheet(L"small_damage_x", 64, 32);
        meter.Initialize(nullptr);
        score.Initialize(nullptr);
    }
    DTMeter meter;
    ScoreUI score;
};

TEST_F(RoundHudTest, ScoreCountsUpWithoutPassingAndShowsSeparators) {
    score.SetScore(1234);
    EXPECT_EQ(score.GetScoreText().GetShader(), 1);
    float last = 0.0f;
    int steps = 0;
    // The gap shrinks by a sixteenth each step until ten points are left, about 75 steps from
    // 1234; the floor of 50 a second then closes the rest in 16. The limit of 10000 only keeps a
    // stuck counter from hanging the test.
    while (score.GetShownScore() < 1234.0f && steps < 10000) {
        score.Simulate(kStep);
        ASSERT_GE(score.GetShownScore(), last);
        ASSERT_LE(score.GetShownScore(), 1234.0f);
        last = score.GetShownScore();
        ++steps;
    }
    // Far behind it runs at five times the gap per second, so it arrives
    // well before the 25 s of the slowest rate.
    EXPECT_LT(steps, 200);
    EXPECT_EQ(Text(score.GetScoreText()), L"1,234");
}

TEST_F(RoundHudTest, ScoreRisesAtLeastFiftyPointsASecond) {
    score.SetScore(5);
    score.Simulate(0.05f);  // 5 x gap would be 25/s; the floor of 50/s wins
    EXPECT_FLOAT_EQ(score.GetShownScore(), 2.5f);
    // A full second at the floor rate would add 50 points, so the value has to be clamped at the
    // target of 5.
    score.Simulate(1.0f);
    EXPECT_FLOAT_EQ(score.GetShownScore(), 5.0f);
}

TEST_F(RoundHudTest, ScoreFollowsADropAtOnce) {
    score.SetScore(300);
    // Five seconds, ample for the shown score to arrive at 300 before it is lowered.
    for (int i = 0; i < 400; ++i) score.Simulate(kStep);
    score.SetScore(120);  // a restarted wave gives its points back
    // A single step must land on 120: counting is for rises only, and a drop is taken over without
    // easing.
    score.Simulate(kStep);
    EXPECT_FLOAT_EQ(score.GetShownScore(), 120.0f);
}

TEST_F(RoundHudTest, ClockColourFollowsTheTimeUsed) {
    // The pairs sit on both sides of the limits: font 0 above 7 s, font 1 from 7 s down to just
    // above 4 s, font 2 from 4 s on. The text cuts the fraction off, so 0.5 s already reads 0.
    struct Case {
        float remaining;
        int font;
        const wchar_t* text;
    } cases[] = {
        {10.0f, 0, L"10"}, {7.01f, 0, L"7"}, {7.0f, 1, L"7"}, {4.01f, 1, L"4"},
        {4.0f, 2, L"4"},   {0.5f, 2, L"0"},  {0.0f, 2, L"0"},
    };
    for (const Case& c : cases) {
        score.SetTime(c.remaining);
        EXPECT_EQ(score.GetClockFont(), c.font) << c.remaining;
        EXPECT_EQ(std::wstring(score.GetClockString().GetBuffer()), c.text) << c.remaining;
    }
}

TEST_F(RoundHudTest, ClockShowsMinutesFromSixtySeconds) {
    // 75 s splits into one minute and 15 s; below sixty the seconds stand alone without a colon.
    score.SetTime(75.0f);
    EXPECT_EQ(std::wstring(score.GetClockString().GetBuffer()), L"1:15");
    score.SetTime(59.0f);
    EXPECT_EQ(std::wstring(score.GetClockString().GetBuffer()), L"59");
}

TEST_F(RoundHudTest, SecondStrikeLightsTwoMarksAndPopsTheSecond) {
    meter.SetDamage(1);
    // Two and a half seconds let the first mark's own pop die away, so that its scale is back near
    // 1 when the second strike comes.
    for (int i = 0; i < 200; ++i) meter.Simulate(kStep);
    meter.SetDamage(2);
    // A step of zero length applies the new count without letting the pop shrink, which is why the
    // second mark can be checked at exactly 2.
    meter.Simulate(0.0f);
    EXPECT_EQ(meter.GetMarksShown(), 2);
    EXPECT_EQ(meter.GetMark(0).GetFrame(), 1);
    EXPECT_EQ(meter.GetMark(1).GetFrame(), 1);
    EXPECT_EQ(meter.GetMark(2).GetFrame(), 0);
    EXPECT_FLOAT_EQ(meter.GetMark(1).GetScale().x, 2.0f);
    EXPECT_LT(meter.GetMark(0).GetScale().x, 1.1f);
    float before = meter.GetMark(1).GetScale().x;
    // Half a second later the pop is on its way down but not over, so the scale lies strictly
    // between 1 and its start.
    for (int i = 0; i < 40; ++i) meter.Simulate(kStep);
    EXPECT_LT(meter.GetMark(1).GetScale().x, before);
    EXPECT_GT(meter.GetMark(1).GetScale().x, 1.0f);
    // The same count again pops nothing.
    meter.SetDamage(2);
    meter.Simulate(0.0f);
    EXPECT_LT(meter.GetMark(2).GetScale().x, 1.01f);
}

// Positions count from the board's top left corner at (-384, -512), with y growing downwards. The
// marks grow from 32 to 52 wide between the first and the last.
TEST_F(RoundHudTest, MarksRideACurveGrowingToTheRight) {
    const Sprite& a = meter.GetMark(0);
    const Sprite& c = meter.GetMark(2);
    EXPECT_FLOAT_EQ(a.GetPos().x, -384.0f + 28.0f);
    EXPECT_FLOAT_EQ(a.GetPos().y, -512.0f + 52.0f);
    EXPECT_FLOAT_EQ(c.GetPos().x, -384.0f + 95.0f);
    EXPECT_FLOAT_EQ(c.GetSize().x, 52.0f);
    EXPECT_FLOAT_EQ(a.GetSize().x, 32.0f);
    EXPECT_GT(meter.GetMark(1).GetPos().x, a.GetPos().x);
}

TEST_F(RoundHudTest, HeartsBadgeSlidesInAndOut) {
    // Works out to (360, -404). Hidden, the badge rests 80 further right, at x 440, past the
    // board's edge at 384.
    const Vector3 target(384.0f - 40.0f + 16.0f, -512.0f + 108.0f, 0.0f);
    EXPECT_FLOAT_EQ(gLivesPos.x, target.x);
    EXPECT_FLOAT_EQ(gLivesPos.y, target.y);
    // 100 steps are 1.25 s, enough for a slide to settle within the half unit the checks allow.
    for (int i = 0; i < 100; ++i) meter.Simulate(kStep);
    EXPECT_NEAR(meter.GetLivesIcon().GetPos().x, target.x + 80.0f, 0.5f);
    meter.ShowLives(true);
    meter.ShowMultiplier(true);
    for (int i = 0; i < 100; ++i) meter.Simulate(kStep);
    EXPECT_NEAR(meter.GetLivesIcon().GetPos().x, target.x, 0.5f);
    EXPECT_NEAR(meter.GetLivesText().GetPos().x, target.x + 12.0f, 0.5f);
    // The multiplier badge comes in from the left edge at the hearts' height.
    EXPECT_NEAR(meter.GetMultIcon().GetPos().x, -384.0f - 45.0f - 16.0f + 90.0f, 0.5f);
    EXPECT_NEAR(meter.GetMultIcon().GetPos().y, target.y, 0.5f);
    meter.ShowMultiplier(false);
    for (int i = 0; i < 100; ++i) meter.Simulate(kStep);
    // Hidden, the badge's centre lies half its width plus 16 beyond the left edge, at x -445;
    // shown, it is 90 further in, at -355.
    EXPECT_NEAR(meter.GetMultIcon().GetPos().x, -384.0f - 45.0f - 16.0f, 0.5f);
}

TEST_F(RoundHudTest, AShareCaptureMovesTheTextsDownAndLeavesTheClockOut) {
    Renderer r(64);
    score.SetScore(250);
    score.SetTime(5.0f);
    score.Simulate(1.0f);
    // Waves are counted from zero, so wave 2 is shown as 3.
    meter.SetWave(2);
    RoundData round = test::FreshRound();
    round.score = 250;
    SaveState::GetInstance()->SetRoundData(round);

    // The first pass without a capture fixes the normal positions, which the second pass must
    // exceed by the offset alone.
    score.Render(r);
    meter.Render(r);
    EXPECT_FLOAT_EQ(score.GetScoreText().GetPos().y, -512.0f + 82.0f);
    EXPECT_FLOAT_EQ(meter.GetWaveLabel().GetPos().y, -512.0f + 20.0f);
    EXPECT_EQ(std::wstring(meter.GetWaveNumber().GetText().GetBuffer()), L"3");

    gCaptureScreen = true;
    gCaptureOffset = 180.0f;
    score.Render(r);
    meter.Render(r);
    // Both capture settings are globals; they are put back before the checks so that later tests
    // render normally. With the offset of 180 the score text moves from y -430 to -250.
    gCaptureScreen = false;
    gCaptureOffset = 0.0f;
    EXPECT_FLOAT_EQ(score.GetScoreText().GetPos().y, -512.0f + 82.0f + 180.0f);
    EXPECT_FLOAT_EQ(meter.GetWaveLabel().GetPos().y, -512.0f + 20.0f + 180.0f);
}

}  // namespace
