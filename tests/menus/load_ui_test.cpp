/*
 * Steps the loading screen through its states and checks what each change sets off. A load waits
 * until the screen has been rendered once; then Simulate loads the script, runs the set-up on the
 * next step, eases the progress up, opens the menu backdrop and fades out. The static extraStage
 * carries the run's progress from one screen to the next: 2 after a complete load, 3 once the
 * set-up has run, and from then on a new screen shows no background.
 */
#include "menus/load_ui.h"

#include <gtest/gtest.h>

#include "foundation/xml_parser.h"
#include "graphics/renderer.h"
#include "graphics/resource_types.h"
#include "graphics/resources.h"
#include "menus/menu_background.h"
#include "tests/menus/menu_fixture.h"

namespace {

const float kStep = 0.0125f;
const uint32_t kIntroSound = 0x28DA8896u;

ResourceScript OneEntry() {
    XMLParser xml(CString<wchar_t>(L"<Resource type=\"raw\" name=\"probe\" path=\"missing.txt\"/>"));
    ResourceScript script;
    script.AddNode(xml.GetRootNode());
    return script;
}

// Rendering is more than a count here: the first render of a waiting LoadUI also moves it from
// LOAD_START to LOAD_PENDING.
int Triangles(RenderNode& node) {
    Renderer r(0);
    node.Render(r);
    return r.GetPrimitiveCount();
}

struct LoadUITest : test::MenuFixture {
    UIElement root;
    LoadUI load;
    MenuBackground backdrop;
    void SetUp() override {
        test::MenuFixture::SetUp();
        // The stage is static and survives the fixture, so it is reset before and after each test.
        LoadUI::extraStage = 0;
        UI::pMenuBG = &backdrop;
        UI::pMenuUI = nullptr;
    }
    void TearDown() override {
        UI::pMenuBG = nullptr;
        LoadUI::extraStage = 0;
        test::MenuFixture::TearDown();
    }
};

TEST_F(LoadUITest, ProgressIsClampedAndOnlyACompleteLoadMovesOn) {
    load.Initialize(OneEntry());
    ASSERT_EQ(load.GetState(), LoadUI::LOAD_START);
    const struct {
        int percent;
        float target;
    } cases[] = {{150, 1.0f}, {-5, 0.0f}, {50, 0.5f}, {100, 1.0f}};
    for (const auto& c : cases) {
        load.SetLoadProgress(c.percent, "");
        EXPECT_FLOAT_EQ(load.GetTarget(), c.target) << c.percent;
        EXPECT_EQ(load.GetState(), LoadUI::LOAD_START);  // not drawn yet
    }
    Triangles(load);  // the background has been drawn once
    ASSERT_EQ(load.GetState(), LoadUI::LOAD_PENDING);
    // 150 fills the bar just as 100 does, since the target is clamped to 1, but only exactly 100
    // counts as complete.
    load.SetLoadProgress(150, "");
    EXPECT_EQ(load.GetState(), LoadUI::LOAD_PENDING);
    load.SetLoadProgress(100, "");
    EXPECT_EQ(load.GetState(), LoadUI::LOAD_LOADED);
    EXPECT_EQ(LoadUI::extraStage, 2);
}

TEST_F(LoadUITest, NothingToLoadFinishesAtOnceAndASecondScreenShowsNoBackground) {
    LoadUI::extraStage = 3;  // the first screen of the run has been
    load.Initialize(ResourceScript());
    EXPECT_EQ(load.GetState(), LoadUI::LOAD_DONE);
    EXPECT_EQ(load.GetShown(), 1.0f);
    EXPECT_EQ(load.GetFade(), 1.0f);
    EXPECT_FALSE(load.IsBackgroundShown());
    EXPECT_EQ(Triangles(load), 0);

    load.Initialize(OneEntry());
    EXPECT_EQ(load.GetScript().GetResourceCount(), 1);  // no packs or groups added
    EXPECT_FALSE(load.IsBackgroundShown());
    EXPECT_EQ(Triangles(load), 0);
}

TEST_F(LoadUITest, LoadsOnceDrawnThenOpensTheBackdropAndFadesAway) {
    // A stand-in for the loading picture, so its release can be seen.
    ResourceParams params;
    params.AddParam(L"name", L"bg_loading");
    params.AddParam(L"type", L"animation");
    Resources* registry = Resources::GetInstance();
    ASSERT_TRUE(registry->Add(new AnimationResource(params, nullptr)));

    load.Initialize(OneEntry());
    load.Open(&root);
    EXPECT_TRUE(load.IsBackgroundShown());
    load.Simulate(kStep);  // nothing loads before the background is up
    EXPECT_EQ(load.GetState(), LoadUI::LOAD_START);
    EXPECT_GT(Triangles(load), 0);
    load.Simulate(kStep);
    EXPECT_EQ(load.GetState(), LoadUI::LOAD_LOADED);
    EXPECT_EQ(load.GetScript().GetResourceCount(), 0);
    EXPECT_EQ(LoadUI::extraStage, 2);
    load.Simulate(kStep);
    EXPECT_EQ(LoadUI::extraStage, 3);  // the set-up ran once

    NoxSound::ClearCallRecords();
    // The three Simulate calls above count towards the time. The limit of 200 steps, 2.5 s, ends
    // the loop if the fade never starts, and the state check after it then fails.
    int steps = 3;
    while (load.GetState() == LoadUI::LOAD_LOADED && steps < 200) {
        load.Simulate(kStep);
        ++steps;
    }
    // The eased progress passes 0.95 after about 0.66 s.
    EXPECT_NEAR(steps * kStep, 0.66f, 0.05f);
    ASSERT_EQ(load.GetState(), LoadUI::LOAD_FADING);
    EXPECT_EQ(Posted(), (std::vector<uint32_t>{kIntroSound}));
    EXPECT_EQ(backdrop.GetParent(), &root);
    EXPECT_EQ(backdrop.GetState(), MENUBG_INTRO);

    // Held 1.5 s, faded over 0.5 s, then gone with its picture.
    for (int i = 0; i < 119; ++i) load.Simulate(kStep);
    // 119 steps are 1.4875 s, just short of the 1.5 s hold.
    EXPECT_EQ(load.GetFade(), 0.0f);
    // 150 steps in all make 1.875 s, which is 0.375 s into the half-second fade.
    for (int i = 0; i < 31; ++i) load.Simulate(kStep);
    EXPECT_GT(load.GetFade(), 0.0f);
    EXPECT_LT(load.GetFade(), 1.0f);
    EXPECT_TRUE(root.HasElement(&load));
    // 170 steps make 2.125 s, past the end of the fade at 2 s.
    for (int i = 0; i < 20; ++i) load.Simulate(kStep);
    EXPECT_EQ(load.GetState(), LoadUI::LOAD_DONE);
    EXPECT_FALSE(root.HasElement(&load));
    EXPECT_EQ(registry->Get("bg_loading"), nullptr);
    EXPECT_EQ(Triangles(load), 0);
}

}  // namespace
