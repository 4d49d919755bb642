// The tap feedback: the score popup's texts and timeline, the hit flash's
// lines, ring and strong-hit actions (once per run, mission only for a power
// mission), the gold flight and the damage cross.
#include "effects/hit_effects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "effects/force_field.h"
#include "foundation/xml_parser.h"
#include "graphics/camera.h"
#include "graphics/renderer.h"
#include "shell/game_clock.h"
#include "shell/game_data.h"
#include "shell/game_globals.h"
#include "shell/game_strings.h"
#include "shell/save_state.h"
#include "shell/view_state.h"
#include "tests/effects/board_fx_fixture.h"
#include "tests/effects/cpu_vertex_buffer.h"

namespace {

using boardfx::AddSheet;
using boardfx::kStep;

// Copies into a std::wstring so that EXPECT_EQ compares characters; two raw wchar_t pointers would
// be compared by address.
std::wstring Text(const TextBox& box) { return box.GetText().c_str(); }

// Gives each test a 768 by 1024 board centred on the origin, the sprite sheets, and a world
// without force or shake. Force fields are globals that change what a flash does, so they are
// cleared before a test as well as after it.
class HitEffectsTest : public boardfx::BoardFxTest {
protected:
    void SetUp() override {
        BoardFxTest::SetUp();
        SetBoardGeometry(Vector3(-384, -512, 0), Vector3(384, 512, 0));
        g_cam.SetPos(Vector3(0, 0, -gViewDepth));
        for (const wchar_t* name : {L"hit_ring", L"hit_line", L"shockwave", L"hit_star"}) AddSheet(name, 64, 64);
        AddSheet(L"damage_x", 128, 128, 2, 1);
        for (int i = 0; i < FORCE_FIELD_COUNT; ++i) SetForceField(i, Vector3(0, 0, 0), 0);
        // Zeroes g_shakeR, so a test that later reads 0 there knows that no effect has shaken the
        // screen.
        ShakeScreen(0, 1, 0);
    }
    void TearDown() override {
        for (int i = 0; i < FORCE_FIELD_COUNT; ++i) SetForceField(i, Vector3(0, 0, 0), 0);
        BoardFxTest::TearDown();
    }
    CpuVertexBuffer vb{4096};
    Renderer renderer{0};
};

// ---------------------------------------------------------------- BrickScore

TEST_F(HitEffectsTest, ScoreTextsByTypeAndPoints) {
    // The ice label is looked up under this key, so the text is set here and the test does not
    // depend on a loaded string table.
    GameStrings::GetInstance()->Set(L"Freeze", L"Freeze!");
    // Digits are grouped by thousands, and zero points give an empty number, not "+0".
    struct Case {
        int type;
        int points;
        const wchar_t* label;
        const wchar_t* number;
    } cases[] = {
        {1, 3, L"", L"+3"},
        {BrickScore::TYPE_ICE, 12, L"Freeze!", L"+12"},
        {2, 1234567, L"", L"+1,234,567"},
        {1, 0, L"", L""},
    };
    BrickScore score;
    score.Initialize(&vb);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        // The same popup is restarted for each row, so the row after the ice one also proves that
        // the old label is cleared.
        score.Start(Vector3(0, 0, 0), c.type, c.points, 1, 0);
        EXPECT_EQ(Text(score.GetLabel()), c.label);
        EXPECT_EQ(Text(score.GetNumber()), c.number);
        EXPECT_FLOAT_EQ(score.GetSize(), 0.75f);
    }
    BrickScore unready;
    unready.Start(Vector3(0, 0, 0), 1, 5, 1, 0);
    EXPECT_FALSE(unready.active);
}

TEST_F(HitEffectsTest, ScorePopsDriftsAndFades) {
    BrickScore score;
    score.Initialize(&vb);
    // The last three arguments are size 0.85, a length of 1 s and a delay of 0.05 s; the times
    // expected below are the delay plus a point within that length.
    score.Start(Vector3(10, 100, 0), CString<wchar_t>(L"Double!"), 40, 0.85f, 1, 0.05f);
    float t = 0, highest = 0, fadeAt = -1;
    while (score.active && t < 3) {
        score.Simulate(kStep);
        t += kStep;
        highest = std::fmax(highest, score.GetPop());
        if (fadeAt < 0 && score.GetState() == BrickScore::STATE_FADING) fadeAt = t;
        // The pop has to rest at exactly 1 from 0.2 s after the delay until the fade; the upper
        // bound stops just short of the fade at 0.65 s.
        if (t > 0.05f + 0.2f && t < 0.6f) {
            EXPECT_NEAR(score.GetPop(), 1.0f, 1e-5f) << t;
        }
    }
    EXPECT_GT(highest, 1.4f);  // the overshoot
    EXPECT_NEAR(fadeAt, 0.05f + 0.6f, 0.02f);
    EXPECT_NEAR(t, 0.05f + 1.0f, 0.035f);  // a step or two of rounding at each switch
    // The drift runs during the delay too: at 144 units a second, leaving out 0.05 s would be 7.2
    // units off, far beyond the tolerance of 0.1.
    EXPECT_NEAR(score.GetPosition().y, 100 + 144 * t, 0.1f);
    EXPECT_EQ(score.GetState(), BrickScore::STATE_READY);
    EXPECT_EQ(score.GetFade(), 0.0f);

    // A short popup goes from its pop-in straight to the fade.
    score.Start(Vector3(0, 0, 0), 1, 1, 0.3f, 0);
    score.Simulate(kStep);
    EXPECT_EQ(score.GetState(), BrickScore::STATE_FADING);
}

TEST_F(HitEffectsTest, ScoreNumberStandsBelowALabelOnly) {
    struct Case {
        const wchar_t* label;
        float dy;
    } cases[] = {{L"", 0}, {L"Triple!", 64 * 0.75f}};
    for (const Case& c : cases) {
        BrickScore score;
        score.Initialize(&vb);
        score.Start(Vector3(0, 50, 0), CString<wchar_t>(c.label), 9, 0.75f, 1, 0);
        // 30 steps are 0.375 s, after the pop-in has settled at 0.2 s and before the fade at 0.6
        // s. With pop at 1 the gap is simply 64 times the size: 64 * 0.75 = 48.
        for (int i = 0; i < 30; ++i) score.Simulate(kStep);  // settled at pop 1
        score.Render(renderer);
        EXPECT_NEAR(score.GetNumber().GetPos().y - score.GetLabel().GetPos().y, c.dy, 1e-3f) << c.dy;
    }
}

// ---------------------------------------------------------------- HitFlash

TEST_F(HitEffectsTest, FlashStartsTenLinesAndEndsWithRingAndLines) {
    HitFlash unready;
    unready.Start(Vector3(0, 0, 0), 0);
    EXPECT_FALSE(unready.active);

    HitFlash flash;
    flash.Initialize(&vb);
    const Vector3 at(100, -50, 0);
    flash.Start(at, 0);
    EXPECT_TRUE(flash.active);
    EXPECT_EQ(flash.GetSparks().CountActive(), 10);
    // The lines take the first ten slots of the pool, which is why a later shockwave is found in
    // slot 10.
    for (int i = 0; i < 10; ++i) {
        const Particle& p = flash.GetSparks()[i];
        EXPECT_NEAR(Length(p.pos - at), 8.0f, 1e-3f);
        EXPECT_NEAR(Length(p.vel), 32.0f, 1e-3f);
        EXPECT_FLOAT_EQ(p.GetSprite().GetOrigin().x, 0.0f);
    }
    flash.Render(renderer);
    EXPECT_EQ(flash.GetRing().GetNodeCount(), 32);
    EXPECT_FLOAT_EQ(flash.GetRingRadius(), 120.0f);  // no touch force

    float t = StepUntil(flash, [&] { return !flash.active; });
    EXPECT_NEAR(t, 0.25f, 0.02f);  // the ring ends at 0.25 s, the lines at 0.225 s
    EXPECT_EQ(flash.GetState(), HitFlash::STATE_READY);
}

// Adds a mission table with two entries, a power mission reached by index 1 and a gold mission
// reached by index 2, so tests can see which mission a strong hit advances.
class HitPowerTest : public HitEffectsTest {
protected:
    void SetUp() override {
        HitEffectsTest::SetUp();
        GameData::GetInstance()->InitSettings(
            XMLParser(CString<wchar_t>(L"<S><Missions><M type=\"power\" value=\"3\"/><M type=\"gold\" value=\"5\"/>"
                                       L"</Missions></S>")),
            XMLParser());
    }
    static void SetMission(int index, int progress) {
        // Reads the whole record, changes two fields and writes it back, so the rest of the saved
        // user data stays as it was.
        UserData user = SaveState::GetInstance()->GetUserData();
        user.missionIndex = index;
        user.missionProgress = progress;
        SaveState::GetInstance()->SetUserData(user);
    }
    static int Progress() { return SaveState::GetInstance()->GetUserData().missionProgress; }
};

TEST_F(HitPowerTest, StrongHitActsOncePerRunAboveHalfPower) {
    struct Case {
        float power;
        int mission;  // index: 1 power, 2 gold, 9 beyond the table
        int progress;
        bool strong;
    } cases[] = {
        {0.5f, 1, 0, false},  // exactly 0.5 is not strong
        {0.75f, 1, 1, true},
        {1.0f, 1, 1, true},
        {1.0f, 2, 0, true},   // another mission: untouched
        {1.0f, 9, 0, true},   // a broken saved index: no mission
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.power * 100 + c.mission);
        SetMission(c.mission, 0);
        ClearSounds();
        ShakeScreen(0, 1, 0);
        HitFlash flash;
        flash.Initialize(&vb);
        const Vector3 at(0, 200, 0);
        // The force is in place before the first Render, because that draw decides whether the hit
        // is strong and fixes the values sent for this run.
        SetForceField(1, at, c.power);
        flash.Start(at, 0);
        flash.Render(renderer);
        // Drawn again with more force in the same run: nothing more.
        SetForceField(2, at, c.strong ? c.power + 1 : c.power);
        // In the weak row fields 1 and 2 now both hold 0.5. The hit must still not count as
        // strong, so the strongest field decides and not their sum of 1.
        flash.Simulate(kStep);
        flash.Render(renderer);
        EXPECT_EQ(Progress(), c.progress);
        EXPECT_EQ(flash.PowerDone(), c.strong);
        // The sound parameter is addressed to the flash itself, with an id made from its address.
        uint32_t id = Nox::PtrToUInt(&flash);
        std::vector<uint32_t> posted = Posted();
        std::vector<NoxSound::CallRecord> params = Parameters();
        if (!c.strong) {
            EXPECT_TRUE(posted.empty());
            EXPECT_TRUE(params.empty());
            EXPECT_EQ(g_shakeR, 0.0f);
            // Field 2 has to go before the next row, whose first Render would otherwise see the
            // old force as well. The early continue skips the clearing at the end of the loop,
            // hence this second copy.
            SetForceField(2, at, 0);
            continue;
        }
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted[0], uint32_t(SND_POWER_HIT));
        ASSERT_EQ(params.size(), 1u);
        // Power above 0.5 is stretched to 0..1, capped and bent by the exponent 1.5. For 0.75 that
        // is 0.5 to the 1.5, about 0.354: a parameter of 35.4 and a shake of about 14.1. Full
        // power gives 100 and 18.
        float k = std::pow(std::fmin(2 * (c.power - 0.5f), 1.0f), 1.5f);
        EXPECT_EQ(params[0].id, uint32_t(RTPC_HIT_POWER));
        EXPECT_EQ(params[0].object, id);
        EXPECT_NEAR(params[0].value, 100 * k, 1e-3f);
        EXPECT_NEAR(g_shakeR, 18 * k + 12 * (1 - k), 1e-4f);
        EXPECT_FLOAT_EQ(g_shakeDuration, 0.6f);
        // The shockwave draws after the lines; the ring grew with the force.
        EXPECT_EQ(flash.GetSparks().CountActive(), 11);
        EXPECT_FLOAT_EQ(flash.GetSparks()[10].drawKey, -10.0f);
        // The radius is 120 * (1 + strongest field), and field 2 holds power + 1 by now. For power
        // 1 that is 3 * 120 = 360; adding up both fields would give 480.
        EXPECT_NEAR(flash.GetRingRadius(), (c.power + 2) * 120, 1e-3f);
        SetForceField(2, at, 0);
    }
}

TEST_F(HitPowerTest, NoFreeSparkStillSetsTheParameter) {
    SetMission(0, 0);
    HitFlash flash;
    flash.Initialize(&vb);
    const Vector3 at(0, 0, 0);
    flash.Start(at, 0);
    // Every particle busy: the shockwave, its shake and its sound are skipped.
    for (int i = 0; i < flash.GetSparks().Count(); ++i) flash.GetSparks()[i].Start(5, 0);
    // The force arrives only after Start, which shows that the strong-hit check belongs to Render.
    SetForceField(0, at, 1);
    flash.Render(renderer);
    EXPECT_TRUE(Posted().empty());
    EXPECT_EQ(Parameters().size(), 1u);
    EXPECT_EQ(g_shakeR, 0.0f);
}

// ---------------------------------------------------------------- GoldGrab

TEST_F(HitEffectsTest, GoldFlightWaitsFliesAndEndsAfterTheStar) {
    BrickMesh source;
    source.Initialize(&vb);
    Nox::Transform placed;
    placed.RotateZ(0.3f);
    placed.SetPos(Vector3(-100, 300, 0));
    // The source is moved and rotated so that the flight has a placement of its own to take over;
    // at the origin a lost transform would go unnoticed.
    source.SetTransform(placed);
    const Vector3 target(330, -490, 0);

    GoldGrab grab;
    grab.Initialize(&vb);
    EXPECT_FALSE(grab.active);
    grab.Start(source, target, 0.2f);
    EXPECT_TRUE(grab.active);
    // Both ends pulled one brick width towards the camera.
    EXPECT_NEAR(Length(grab.GetFrom() - placed.GetPos()), gBrickW, 1e-3f);
    EXPECT_NEAR(Length(grab.GetTo() - target), gBrickW, 1e-3f);
    EXPECT_LT(grab.GetFrom().z, 0.0f);
    EXPECT_EQ(grab.GetPlacement().GetPos(), Vector3(0, 0, 0));

    float t = 0;
    while (t < 0.15f) {
        grab.Simulate(kStep);
        t += kStep;
    }
    // Compared with the source's own position and not with GetFrom(), which is already one brick
    // width nearer: while the delay runs the brick must not jump.
    EXPECT_EQ(grab.GetBrick().GetTransform().GetPos(), placed.GetPos());  // still where it was

    float flown = StepUntil(grab, [&] { return grab.GetState() == GoldGrab::STATE_STAR; });
    // The flight itself takes 0.8 s after the delay. The star adds 0.15 s, which gives the 0.95 s
    // expected further down.
    EXPECT_NEAR(t + flown, 0.2f + 0.8f, 0.02f);
    EXPECT_NEAR(Length(grab.GetBrick().GetTransform().GetPos() - grab.GetTo()), 0.0f, 1e-2f);
    // The brick has shrunk to nothing on arrival, so only the star is left to see.
    EXPECT_EQ(grab.GetBrick().GetScale(), Vector3(0, 0, 0));
    float rest = StepUntil(grab, [&] { return !grab.active; });
    EXPECT_NEAR(t + flown + rest, 0.2f + 0.95f, 0.03f);
    EXPECT_EQ(grab.GetState(), GoldGrab::STATE_IDLE);

    // Idle is a state a start accepts.
    grab.Start(source, target, 0);
    EXPECT_TRUE(grab.active);
}

TEST_F(HitEffectsTest, GoldFlightDrawsBrickThenStar) {
    GoldGrab grab;
    grab.Initialize(&vb);
    // Starts from the opposite setting, so that the check after pass 0 proves the pass sets the
    // depth test itself and does not just inherit it.
    renderer.SetDepthTest(DT_OFF);
    EXPECT_EQ(grab.RenderPass(0, renderer), 0);
    EXPECT_EQ(renderer.GetDepthTest(), DT_READWRITE);
    EXPECT_EQ(grab.RenderPass(1, renderer), 1);
    EXPECT_EQ(renderer.GetDepthTest(), DT_OFF);
    EXPECT_EQ(grab.RenderPass(2, renderer), 1);
}

// ---------------------------------------------------------------- HitX

TEST_F(HitEffectsTest, CrossPopsHoldsAndFades) {
    HitX unready;
    unready.Start(Vector3(0, 0, 0), 1, 0, 0);
    EXPECT_FALSE(unready.active);

    HitX cross;
    cross.Initialize(&vb);
    EXPECT_EQ(cross.GetSprite().GetFrame(), 1);
    cross.Start(Vector3(40, 60, 0), 1.5f, 0.2f, 0.1f);
    // Invisible right after Start, so a draw before the first step shows no full cross.
    EXPECT_EQ(cross.GetSprite().GetOpacity(), 0.0f);
    float popped = StepUntil(cross, [&] { return cross.GetState() == HitX::STATE_FADING; });
    EXPECT_NEAR(popped, 0.2f, 0.02f);
    EXPECT_NEAR(cross.GetSprite().GetScale().x, 1.5f, 1e-4f);
    float rest = StepUntil(cross, [&] { return !cross.active; });
    EXPECT_NEAR(popped + rest, 0.1f + 1.1f, 0.03f);
    EXPECT_EQ(cross.GetState(), HitX::STATE_READY);
}

TEST_F(HitEffectsTest, CrossRestsTiltedAtItsPlace) {
    HitX cross;
    cross.Initialize(&vb);
    const Vector3 at(40, 60, 0);
    cross.Start(at, 1, 0, 0);
    // 70 steps are 0.875 s: the tilt has settled, but the cross has not ended yet, so Render still
    // has something to draw.
    for (int i = 0; i < 70; ++i) cross.Simulate(kStep);  // past 0.75 s
    cross.Render(renderer);
    const Nox::Transform& t = cross.GetSprite().GetTransform();
    EXPECT_EQ(t.GetPos(), at);
    // At rest: the x tilt is back to 0 and the y tilt is 20 degrees.
    float tilt = std::acos(std::fmin(1.0f, std::fabs(t.GetRow(2).z)));
    EXPECT_NEAR(tilt, 3.14159265f / 9, 1e-3f);
    EXPECT_GT(renderer.GetPrimitiveCount(), 0);
}

}  // namespace
