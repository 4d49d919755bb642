// The board's banners: which picture and number each start shows, the
// timelines (visible after the delay, sounds at their moments, the end),
// and starts before Initialize.
#include "effects/banners.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "graphics/font.h"
#include "graphics/renderer.h"
#include "tests/effects/cpu_vertex_buffer.h"
#include "tests/effects/board_fx_fixture.h"
#include "tests/graphics/fake_texture.h"
#include "tests/support/test_font.h"

namespace {

using boardfx::AddSheet;
using boardfx::kStep;

// Every headline sheet gets a width of its own, so a sprite's size tells
// which sheet it shows.
struct Sheet {
    const wchar_t* name;
    int width;
};
// The headline widths from 201 up differ from one another, so a test can tell sheets apart by
// GetSize().x alone: 201 means the numbered title, 202 the final one. AddSheet gives all of them
// the height 64.
const Sheet kSheets[] = {
    {L"hit_ring", 100}, {L"round", 201},         {L"final_round", 202}, {L"ready", 203},
    {L"smash", 200},    {L"slash", 80},          {L"flawless", 301},    {L"passed", 302},
    {L"bonus_perfect", 303}, {L"bonus_failed", 304}, {L"you_win", 305}, {L"game_over", 306},
    {L"time_up", 307},  {L"newhighscore", 308},
};

// Copies into a std::wstring so that EXPECT_EQ compares characters, not pointers, and prints both
// texts when they differ.
std::wstring Text(const TextBox& box) { return box.GetText().c_str(); }

class BannersTest : public boardfx::BoardFxTest {
protected:
    // The base fixture is set up first, then the sheets and the font are registered, all before a
    // test body creates and initializes a banner.
    void SetUp() override {
        BoardFxTest::SetUp();
        for (const Sheet& s : kSheets) AddSheet(s.name, s.width, 64);
        // "round_large" with glyphs 10 units wide, so text widths are known.
        glyphs = new FakeTexture(256, 256);
        ResourceParams p;
        p.AddParam(L"name", L"round_large");
        p.AddParam(L"type", L"font");
        Resources::GetInstance()->Add(test::MakeUniformFont(glyphs, test::UniformFont(), p));
    }
    // The texture is deleted after the base teardown because the font added in SetUp was built on
    // this pointer.
    void TearDown() override {
        BoardFxTest::TearDown();
        delete glyphs;
    }
    // Starts as null so that TearDown's delete does nothing if SetUp stops before creating the
    // texture.
    FakeTexture* glyphs = nullptr;
};

// Waves count from 0 but are shown from 1: wave 0 reads "1" and wave 8 reads "9". From wave 9 on
// the final title stands alone, without a number and without the shift of -48 that makes room for
// one.
TEST_F(BannersTest, WaveBannerPicksTitleAndNumber) {
    struct Case {
        int wave;  // -1: the timed start
        float titleWidth;
        float titleDy;
        const wchar_t* number;
    } cases[] = {
        {0, 201, -48, L"1"},
        {8, 201, -48, L"9"},
        {9, 202, 0, L""},
        {14, 202, 0, L""},
        {-1, 203, 0, L""},
    };
    // One banner is restarted for all cases without running to its end, so each start must also
    // replace what the previous one left, such as the "9" that has to give way to an empty text.
    WaveMsg msg;
    msg.Initialize(nullptr);
    // The ring and the smash do not take their sheets' widths (100 and 200); their sizes are fixed
    // by Initialize and can be read before the first start.
    EXPECT_FLOAT_EQ(msg.GetRing().GetSize().x, 90.0f);
    EXPECT_FLOAT_EQ(msg.GetSmash().GetSize().x, 230.0f);
    const Vector3 at(0, -32, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wave);
        if (c.wave < 0) msg.StartTimed(at, 1, 0.2f);
        else msg.Start(at, c.wave, 1, 0.2f);
        EXPECT_TRUE(msg.active);
        EXPECT_EQ(msg.GetState(), WaveMsg::STATE_SHOWING);
        EXPECT_FLOAT_EQ(msg.GetTitle().GetSize().x, c.titleWidth);
        // A numbered title stands at -32 - 48 = -80, the others at -32 itself. The number's own
        // position is 48 in all cases, even when its text is empty.
        EXPECT_FLOAT_EQ(msg.GetTitle().GetPos().y, -32 + c.titleDy);
        EXPECT_EQ(Text(msg.GetNumber()), c.number);
        EXPECT_FLOAT_EQ(msg.GetNumber().GetPos().y, 48.0f);
    }
}

// Steps one banner through its whole life and notes when each phase is first seen. Times are read
// after the step, so they can be late by up to one step, which the tolerances allow for.
TEST_F(BannersTest, WaveBannerTimeline) {
    WaveMsg msg;
    msg.Initialize(nullptr);
    msg.Start(Vector3(0, -32, 0), 2, 1, 0.2f);
    // -1 means not seen yet; the checks in the loop use it to keep the first moment and ignore
    // later ones.
    float t = 0, soundAt = -1, smashAt = -1, wipeAt = -1;
    int sounds = 0;
    // The limit of 5 ends the loop if the banner never turns inactive; the check of t against 2.07
    // then fails instead of the test hanging.
    while (msg.active && t < 5) {
        msg.Simulate(kStep);
        t += kStep;
        // The small margin leaves out the step that lands on the delay itself, where the rounding
        // of the summed t could go either way.
        if (t < 0.2f - 1e-4f) {
            EXPECT_EQ(msg.GetRing().GetOpacity(), 0.0f) << t;
        }
        if (smashAt < 0 && msg.GetState() == WaveMsg::STATE_SMASHING) smashAt = t;
        if (wipeAt < 0 && msg.GetState() == WaveMsg::STATE_WIPING) wipeAt = t;
        if (!Posted().empty() && soundAt < 0) soundAt = t;
        sounds = int(Posted().size());
    }
    // With the delay of 0.2 the smash begins at 1.16, its sound follows at 1.44, the wipe begins
    // at 1.94 and the banner ends near 2.07, so the wipe takes about 0.13.
    EXPECT_NEAR(smashAt, 0.2f + 0.96f, 0.02f);
    EXPECT_NEAR(soundAt, 0.2f + 0.96f + 0.28f, 0.02f);
    EXPECT_NEAR(wipeAt, 0.2f + 0.96f + 0.78f, 0.03f);
    EXPECT_NEAR(t, 2.07f, 0.03f);
    EXPECT_EQ(sounds, 1);
    EXPECT_EQ(Posted()[0], uint32_t(SND_WAVE_SMASH));
    EXPECT_EQ(msg.GetState(), WaveMsg::STATE_READY);
    // The number grew towards 1.2 while showing and the ring came to full size.
    EXPECT_FALSE(msg.active);
}

TEST_F(BannersTest, WaveNumberSettlesAtItsSize) {
    WaveMsg msg;
    msg.Initialize(nullptr);
    msg.Start(Vector3(0, 0, 0), 0, 4, 0);  // a long hold
    float highest = 0;
    // The peak is taken over all steps, since a scale that overshot 1.2 and came back would look
    // right at the end.
    for (int i = 0; i < 120; ++i) {
        msg.Simulate(kStep);
        highest = std::max(highest, msg.GetNumber().GetScale());
    }
    ASSERT_EQ(msg.GetState(), WaveMsg::STATE_SHOWING);
    // Fast from 0, then a slow approach that never passes 1.2.
    EXPECT_GT(msg.GetNumber().GetScale(), 1.1f);
    EXPECT_LE(highest, 1.2f);
    EXPECT_FLOAT_EQ(msg.GetRing().GetScale().x, 1.0f);
    EXPECT_EQ(msg.GetNumber().GetTextColor(), 0xFF000000u);  // back to the bare picture
}

// A start on a banner without Initialize has to return before it changes the state, sets active or
// queues a sound; the empty event queue shows the last of these.
TEST_F(BannersTest, StartsBeforeInitializeShowNothing) {
    WaveMsg wave;
    wave.Start(Vector3(0, 0, 0), 1, 1, 0);
    wave.StartTimed(Vector3(0, 0, 0), 1, 0);
    EXPECT_FALSE(wave.active);
    EXPECT_EQ(wave.GetState(), WaveMsg::STATE_NEW);

    BonusMsg bonus;
    bonus.StartPassed(Vector3(0, 0, 0), 0);
    bonus.StartFlawless(Vector3(0, 0, 0), 3, 0);
    bonus.StartNewHighScore(Vector3(0, 0, 0), 0.6f, 0);
    EXPECT_FALSE(bonus.active);
    EXPECT_EQ(Sound::g_eventQueue.Count(), 0);

    TimeAdd add;
    add.Start(Vector3(0, 0, 0), 1.5f, 0);
    EXPECT_FALSE(add.active);
}

TEST_F(BannersTest, ResultBannersPickSheetNumberSoundAndHold) {
    enum Kind { PASSED, FLAWLESS, PERFECT, FAILED, OVER, WIN, TIMEUP, HIGH };
    struct Case {
        Kind kind;
        int value;
        float width;
        const wchar_t* number;
        uint32_t sound;
        float hold;  // time of the switch to the fade
    } cases[] = {
        {PASSED, 0, 302, L"", SND_BANNER, 1.3f},
        {FLAWLESS, 1234, 301, L"1,234", SND_BANNER, 1.995f},
        {PERFECT, 500, 303, L"+500", SND_BANNER, 1.6f},
        {PERFECT, 0, 303, L"", SND_BANNER, 1.3f},
        {FAILED, 0, 304, L"", SND_BANNER_FAILED, 1.3f},
        {OVER, 0, 306 * 1.0546875f, L"", SND_BANNER, 1.3f},
        {WIN, 0, 305 * 1.0546875f, L"", SND_BANNER, 1.3f},
        {TIMEUP, 0, 307 * 1.0546875f, L"", SND_BANNER, 1.3f},
        {HIGH, 0, 308 * 0.6f, L"", SND_BANNER_HIGHSCORE, 1.3f},
    };
    const Vector3 at(10, -96, 0);
    for (const Case& c : cases) {
        // Kind and value make one number, so the two PERFECT cases can be told apart in a failure:
        // 20500 and 20000.
        SCOPED_TRACE(int(c.kind) * 10000 + c.value);
        BonusMsg msg;
        msg.Initialize(nullptr);
        // Starting a banner queues its sound, so the queue is emptied to make Count() and entry 0
        // belong to this case.
        Sound::g_eventQueue.RemoveAll();
        switch (c.kind) {
            case PASSED: msg.StartPassed(at, 0.25f); break;
            case FLAWLESS: msg.StartFlawless(at, c.value, 0.25f); break;
            case PERFECT: msg.StartPerfect(at, c.value, 0.25f); break;
            case FAILED: msg.StartFailed(at, 0.25f); break;
            case OVER: msg.StartGameOver(at, false, 0.25f); break;
            case WIN: msg.StartGameOver(at, true, 0.25f); break;
            case TIMEUP: msg.StartTimeUp(at, 0.25f); break;
            case HIGH: msg.StartNewHighScore(at, 0.6f, 0.25f); break;
        }
        EXPECT_NEAR(msg.GetMessage().GetSize().x, c.width, 1e-3f);
        EXPECT_FLOAT_EQ(msg.GetMessage().GetPos().y, at.y - 80);
        EXPECT_EQ(Text(msg.GetNumber()), c.number);
        EXPECT_EQ(msg.WithSlashes(), c.kind == FLAWLESS);
        ASSERT_EQ(Sound::g_eventQueue.Count(), 1);
        EXPECT_EQ(Sound::g_eventQueue[0].event, c.sound);
        // The sound is queued at the start with the banner's delay attached, not held back until
        // the banner appears.
        EXPECT_FLOAT_EQ(Sound::g_eventQueue[0].delay, 0.25f);

        // Measured from the start, so the delay is included: a passed banner switches at 0.25 +
        // 1.3 = 1.55. The next StepUntil counts from that switch and gives the fade alone.
        float t = StepUntil(msg, [&] { return msg.GetState() != BonusMsg::STATE_SHOWING; });
        EXPECT_NEAR(t, 0.25f + c.hold, 0.02f);
        float fade = StepUntil(msg, [&] { return !msg.active; });
        EXPECT_NEAR(fade, 0.2f, 0.02f);
        EXPECT_EQ(msg.GetState(), BonusMsg::STATE_READY);
    }
}

TEST_F(BannersTest, FlawlessPlacesTheCrossAndPlaysTwoSteps) {
    BonusMsg msg;
    msg.Initialize(nullptr);
    const Vector3 at(0, -200, 0);
    msg.StartFlawless(at, 1234, 0);
    // "1,234" is 5 glyphs of 10 units.
    EXPECT_FLOAT_EQ(msg.GetSlashPos().x, -25.0f);
    // Cross and number share one height, at.y + 48 = -200 + 48 = -152.
    EXPECT_FLOAT_EQ(msg.GetSlashPos().y, -152.0f);
    EXPECT_FLOAT_EQ(msg.GetNumber().GetPos().x, 64.0f);
    EXPECT_FLOAT_EQ(msg.GetNumber().GetPos().y, -152.0f);

    float t = 0;
    std::vector<float> steps;
    while (msg.active && t < 3) {
        // Comparing the count before and after the step dates each sound; two sounds in one step
        // would leave a single entry and fail the size check.
        size_t before = Posted().size();
        msg.Simulate(kStep);
        t += kStep;
        if (Posted().size() > before) steps.push_back(t);
    }
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_NEAR(steps[0], 0.5f, 0.02f);
    EXPECT_NEAR(steps[1] - steps[0], 0.13f, 0.02f);
    for (uint32_t id : Posted()) EXPECT_EQ(id, uint32_t(SND_BANNER_STEP));
}

// The step sounds follow the number: one for a plain number, none when zero points leave the text
// empty. GetSoundStep still holds the count after the banner has ended.
TEST_F(BannersTest, NumberBannerPlaysOneStepAndPerfectZeroNone) {
    struct Case {
        int points;
        size_t steps;
    } cases[] = {{250, 1}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        ClearSounds();
        BonusMsg msg;
        msg.Initialize(nullptr);
        msg.StartPerfect(Vector3(0, -96, 0), c.points, 0);
        StepUntil(msg, [&] { return !msg.active; });
        EXPECT_EQ(Posted().size(), c.steps);
        EXPECT_EQ(msg.GetSoundStep(), int(c.steps));
    }
}

TEST_F(BannersTest, RestartWhileRunningStartsOver) {
    BonusMsg msg;
    msg.Initialize(nullptr);
    msg.StartFlawless(Vector3(0, 0, 0), 4, 0);
    // Runs past the first step sound, due at about 0.5, so that the restart has a sound step, a
    // cross and an opacity to clear.
    for (int i = 0; i < 100; ++i) msg.Simulate(kStep);
    ASSERT_GT(msg.GetSoundStep(), 0);
    msg.StartPassed(Vector3(0, 0, 0), 0);
    EXPECT_FALSE(msg.WithSlashes());
    EXPECT_EQ(msg.GetSoundStep(), 0);
    EXPECT_EQ(msg.GetState(), BonusMsg::STATE_SHOWING);
    EXPECT_FLOAT_EQ(msg.GetMessage().GetSize().x, 302.0f);
    EXPECT_EQ(msg.GetMessage().GetOpacity(), 0.0f);
}

TEST_F(BannersTest, OnlyTheFlawlessBannerDrawsTheCross) {
    struct Case {
        bool flawless;
        int triangles;  // headline 2, each glyph 2, each slash 2
    } cases[] = {{false, 2}, {true, 2 + 2 + 4}};
    // The value 4 is a single glyph, so the flawless case draws headline 2, digit 2 and two
    // slashes 4, which makes 8.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flawless);
        CpuVertexBuffer vb(1024);
        Renderer renderer(0);
        BonusMsg msg;
        msg.Initialize(&vb);
        if (c.flawless) msg.StartFlawless(Vector3(0, 0, 0), 4, 0);
        else msg.StartPassed(Vector3(0, 0, 0), 0);
        // Far enough for both slashes to be in place, but before the hold ends and the fade
        // begins.
        for (int i = 0; i < 80; ++i) msg.Simulate(kStep);
        msg.Render(renderer);
        EXPECT_EQ(renderer.GetPrimitiveCount(), c.triangles);
        // Finished banners draw nothing.
        StepUntil(msg, [&] { return !msg.active; });
        // Without this the triangles of the first Render would still be counted.
        renderer.Clear();
        msg.Render(renderer);
        EXPECT_EQ(renderer.GetPrimitiveCount(), 0);
    }
}

TEST_F(BannersTest, TimeAddPopsHoldsAndShrinks) {
    TimeAdd add;
    add.Initialize(nullptr);
    add.Start(Vector3(5, 6, 0), 1.5f, 0.1f);
    EXPECT_EQ(Text(add.GetLabel()), L"+1.5");
    // The time runs from Start, so it includes any wait before the pop. The state changes once the
    // label has reached scale 2; the 1.45 measured next covers both the hold and the shrinking.
    float pop = StepUntil(add, [&] { return add.GetState() == TimeAdd::STATE_FADING; });
    EXPECT_NEAR(pop, 0.2f, 0.02f);
    EXPECT_NEAR(add.GetLabel().GetScale(), 2.0f, 1e-4f);
    float rest = StepUntil(add, [&] { return !add.active; });
    EXPECT_NEAR(rest, 1.45f, 0.02f);
    EXPECT_EQ(add.GetState(), TimeAdd::STATE_READY);
    EXPECT_EQ(add.GetLabel().GetFade(), 0.0f);
}

}  // namespace
