/*
 * Checks the mission box against a two-entry mission table and a gold bar of known size, both put
 * in place before each test. One test stores a user record with a chosen mission and progress,
 * opens a box and reads its progress text. The other follows a single box through opening, fading
 * in and rendering, then checks its measurements. User record and resources live in process-wide
 * singletons, so they must be set before the box opens.
 */
#include "menus/mission_ui.h"

#include <gtest/gtest.h>

#include <string>

#include "graphics/renderer.h"
#include "graphics/resource_types.h"
#include "graphics/resources.h"
#include "tests/menus/skins_fixture.h"

namespace {

// The value is the target shown after the slash and desc is the text behind it, so the first entry
// reads "4/10 Smash bricks" at progress 4.
const wchar_t kMissions[] =
    L"<Mission type=\"singles\" value=\"10\" desc=\"Smash bricks\"/>"
    L"<Mission type=\"gold\" value=\"5\" desc=\"Grab gold\"/>";

// The registry outlives a single test while SetUp runs for each one, so a bar that is already
// registered is kept and its size stays that of the first call.
void AddGoldBar(int w, int h) {
    if (Resources::GetInstance()->Get(L"gold_bar")) return;
    ResourceParams p;
    p.AddParam(L"name", L"gold_bar");
    p.AddParam(L"type", L"animation");
    AnimationResource* r = new AnimationResource(p, nullptr);
    r->anim.width = w;
    r->anim.height = h;
    r->anim.frames = r->anim.framesX = r->anim.framesY = 1;
    Resources::GetInstance()->Add(r);
}

struct MissionUITest : ::testing::Test {
    void SetUp() override {
        skins_test::LoadSkins({L""}, kMissions);
        AddGoldBar(40, 76);  // height 38 at half size: width 20
    }
    // The text is read straight after Open, with no Simulate or Render between. It is copied into
    // the returned string before the local box is destroyed.
    std::wstring ShownFor(int index, int progress) {
        UserData user = skins_test::FreshUser();
        user.missionIndex = index;
        user.missionProgress = progress;
        SaveState::GetInstance()->SetUserData(user);
        MissionUI box;
        box.Open(nullptr);
        return box.GetProgressText().GetText().c_str();
    }
};

TEST_F(MissionUITest, ProgressIsCappedAtTheTargetAndTheEmptyMissionReadsZero) {
    // Entry 0 is the empty mission; the table's missions follow.
    EXPECT_EQ(ShownFor(0, 3), L"0/0 ");
    EXPECT_EQ(ShownFor(1, 4), L"4/10 Smash bricks");
    EXPECT_EQ(ShownFor(1, 12), L"10/10 Smash bricks");
    EXPECT_EQ(ShownFor(2, 5), L"5/5 Grab gold");
    // An index outside the table (a damaged record) shows the empty mission.
    EXPECT_EQ(ShownFor(99, 1), L"0/0 ");
}

TEST_F(MissionUITest, FadesInOverAFifthOfASecondAndFramesItsContents) {
    skins_test::FreshUser();
    UIElement parent;
    MissionUI box;
    EXPECT_EQ(box.GetState(), 0);
    box.Open(&parent);
    ASSERT_EQ(parent.GetChildCount(), 1);
    EXPECT_EQ(box.GetState(), 1);
    EXPECT_EQ(std::wstring(box.GetRewardText().GetText().c_str()), L"25");
    EXPECT_FLOAT_EQ(box.GetGoldBar().GetSize().y, 38.0f);
    EXPECT_FLOAT_EQ(box.GetGoldBar().GetSize().x, 20.0f);
    EXPECT_FLOAT_EQ(box.GetOpacity(), 0.0f);
    // Half of the 0.2 s fade gives 0.5. The next step brings the total to 0.3 s, past the end, and
    // the opacity must stop at exactly 1.
    box.Simulate(0.1f);
    EXPECT_NEAR(box.GetOpacity(), 0.5f, 1e-5f);
    box.Simulate(0.2f);
    EXPECT_FLOAT_EQ(box.GetOpacity(), 1.0f);

    // The position is set before Render, and the size and frame are read after it.
    box.SetPos(Vector3(10.0f, 100.0f, 0.0f));
    Renderer r(0);
    box.Render(r);
    // Texts (no font here: 0 wide), bar, two gaps and the 14 of padding.
    float w = 0.0f + (20.0f + 12.0f) + 0.0f + 14.0f;
    EXPECT_FLOAT_EQ(box.GetSize().x, w);
    EXPECT_FLOAT_EQ(box.GetSize().y, 44.0f);
    // The box position is its centre and the frame's is a corner: with w = 46 the frame starts at
    // x = 10 - 23 = -13 and y = 100 - 22 = 78.
    EXPECT_FLOAT_EQ(box.GetFrame().GetPos().x, 10.0f - w / 2);
    EXPECT_FLOAT_EQ(box.GetFrame().GetPos().y, 100.0f - 22.0f);
    EXPECT_FLOAT_EQ(box.GetFrame().GetWidth(), w);
    // The bar sits after the progress text, centred in its slot.
    EXPECT_FLOAT_EQ(box.GetGoldBar().GetPos().x, 10.0f - 32.0f / 2 + 12.0f + 16.0f);
}

}  // namespace
