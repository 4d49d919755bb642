#include "menus/brick_list.h"

#include <gtest/gtest.h>

#include <vector>

#include <cmath>

#include "effects/brick_skin.h"
#include "graphics/renderer.h"
#include "tests/menus/skins_fixture.h"

namespace {

std::vector<int> Order(int faceMaterial) {
    Nox::Array<int> out;
    BrickList::BuildOrder(faceMaterial, out);
    return std::vector<int>(out.begin(), out.end());
}

std::vector<int> Range(int from, int to) {  // from .. to inclusive
    std::vector<int> v;
    for (int i = from; i <= to; ++i) v.push_back(i);
    return v;
}

std::vector<int> Cat(std::initializer_list<std::vector<int> > parts) {
    std::vector<int> v;
    for (const auto& p : parts) v.insert(v.end(), p.begin(), p.end());
    return v;
}

TEST(BrickListOrder, FaceThenCrateThenTableWithTheArcadeBrickLast) {
    // The layout the row's rule was made for: face bricks at 31 and 47.
    skins_test::LoadSkins(
        skins_test::Table(48, {{30, L"skin_ninja"}, {31, L"skin_melonhead"}, {47, L"skin_santa"}}));
    std::vector<int> middle = Cat({{0, 1, 3, 2}, Range(4, 29), Range(32, 46), {30}});
    EXPECT_EQ(Order(53), Cat({{47, -1}, middle}));
    EXPECT_EQ(Order(37), Cat({{31, -1}, middle}));
    EXPECT_EQ(Order(0), Cat({{31, -1}, middle}));  // no face of that material: the first

    // Our table has one more skin before the faces: every skin still shows
    // once, and only the player's face brick leads.
    skins_test::LoadSkins(
        skins_test::Table(49, {{30, L"skin_ninja"}, {32, L"skin_melonhead"}, {48, L"skin_santa"}}));
    std::vector<int> ours = Cat({{0, 1, 3, 2}, Range(4, 29), {31}, Range(33, 47), {30}});
    EXPECT_EQ(Order(53), Cat({{48, -1}, ours}));
    EXPECT_EQ(Order(37), Cat({{32, -1}, ours}));
}

TEST(BrickListOrder, SmallTablesGiveTheCrateAndWhatThereIs) {
    skins_test::LoadSkins({L""});
    EXPECT_EQ(Order(53), (std::vector<int>{-1, 0}));
    skins_test::LoadSkins({L"", L"", L"", L"", L"skin_santa"});
    EXPECT_EQ(Order(53), (std::vector<int>{4, -1, 0, 1, 3, 2}));
}

}  // namespace

namespace {

const float kStep = 0.0125f;

// Our skin table: the Arcade brick at 30, the faces at 32 (melon head) and 48 (santa).
struct CarouselTest : ::testing::Test {
    TouchDevice touch;
    skins_test::Finger finger{touch};
    UIElement root;
    BrickList list;

    void SetUp() override {
        skins_test::SetUpView();
        skins_test::SetMenuCamera();
        skins_test::LoadSkins(
            skins_test::Table(49, {{30, L"skin_ninja"}, {32, L"skin_melonhead"}, {48, L"skin_santa"}}));
        skins_test::FreshUser();
        list.Initialize();
        list.SetPos(Vector3(0.0f, 48.0f, 0.0f));
    }
    void Focus(int skin, int faceMaterial = 53) {
        SaveState* save = SaveState::GetInstance();
        save->Unlock(1, BRICK_SOURCE_PRIZE);  // more than one skin: the focus counts
        UserData user = save->GetUserData();
        user.focusSkin = skin;
        user.faceMaterial = faceMaterial;
        save->SetUserData(user);
    }
    int ItemOf(int skin) const {
        for (int i = 0; i < list.GetItemCount(); ++i)
            if (list.GetItemSkin(i) == skin) return i;
        return -1;
    }
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += kStep) list.Simulate(kStep);
    }
    bool Send(int type, float wx, float wy) { return list.ProcessMessage(finger.Event(type, wx, wy)); }
    // A drag from x0 by dx per step, n steps, released where it stopped.
    void Drag(float x0, float dx, int n) {
        Send(INPUT_DOWN, x0, 120.0f);
        list.Simulate(kStep);
        for (int i = 1; i <= n; ++i) {
            Send(INPUT_MOVE, x0 + dx * float(i), 120.0f);
            list.Simulate(kStep);
        }
        Send(INPUT_UP, x0 + dx * float(n), 120.0f);
    }
};

TEST_F(CarouselTest, OpensCentredOnTheFocusSkin) {
    struct Case {
        int focus, face;
        bool single;  // only skin 0 unlocked: the focus is skin 0
        int wantItem;
    } cases[] = {
        {-1, 53, true, 2},   // skin 0 is the third item
        {-1, 53, false, 1},  // the random crate
        {5, 53, false, 7},   // 0, 1, 3, 2, 4, 5 after face and crate
        {32, 53, false, 0},  // any face skin centres the face item, here santa
        {48, 37, false, 0},
        {30, 53, false, 48},  // the Arcade brick comes last
        {999, 53, false, 0},  // a focus outside the table: the first item
    };
    for (const Case& c : cases) {
        skins_test::FreshUser();
        if (!c.single) Focus(c.focus, c.face);
        list.Open(&root);
        ASSERT_EQ(list.GetItemCount(), 49) << c.focus;
        EXPECT_EQ(list.GetItemSkin(0), !c.single && c.face == 53 ? 48 : 32);  // a fresh record names no face
        EXPECT_EQ(list.GetCenterItem(), c.wantItem) << c.focus;
        EXPECT_EQ(list.GetTargetItem(), c.wantItem) << c.focus;
        EXPECT_FLOAT_EQ(list.GetScroll(), float(c.wantItem) * list.GetSpacing()) << c.focus;
        EXPECT_EQ(root.GetChildCount(), 1);
    }
    // The spacing and depth ratio follow the floor seen from the menu camera.
    EXPECT_FLOAT_EQ(list.GetFloorPoint().y, -200.0f);
    EXPECT_NEAR(list.GetSpacing(), 80.0f * list.GetDepthRatio(), 1e-4f);
    EXPECT_GT(list.GetDepthRatio(), 1.0f);
}

TEST_F(CarouselTest, TheCentredSkinBecomesTheFocusAndTheRowSnapsToIt) {
    Focus(5);
    list.Open(&root);
    Drag(200.0f, -20.0f, 5);  // leftwards: the row follows towards later items
    EXPECT_EQ(list.GetTargetItem(), -1);
    Run(3.0f);
    int t = list.GetTargetItem();
    EXPECT_GT(t, 7);
    EXPECT_NEAR(list.GetScroll(), float(t) * list.GetSpacing(), 0.5f);
    EXPECT_EQ(list.GetCenterItem(), t);
    EXPECT_EQ(SaveState::GetInstance()->GetUserData().focusSkin, list.GetItemSkin(t));
    EXPECT_EQ(list.GetCenterSkin(), list.GetItemSkin(t));
}

TEST_F(CarouselTest, AFlingCoastsThenSnapsWhereTheRowIsAnEighthOfASecondLater) {
    Focus(5);
    list.Open(&root);
    Drag(300.0f, -60.0f, 5);
    float v = list.GetVelocity();
    // Each step was 60 units of finger at the depth ratio, 0.75 of it per step time.
    EXPECT_NEAR(v, 60.0f * list.GetDepthRatio() * 0.75f / kStep, 1.0f);
    ASSERT_GT(v, 1600.0f);
    float u = list.GetScroll();
    int steps = 0;
    while (list.GetTargetItem() < 0 && steps < 1000) {
        u = list.GetScroll();
        v = list.GetVelocity();
        list.Simulate(kStep);
        ++steps;
        if (list.GetTargetItem() < 0) {
            // Friction of -2v while inside the row.
            EXPECT_NEAR(list.GetVelocity(), v * (1.0f - 2.0f * kStep), 0.01f);
        }
    }
    EXPECT_LE(std::fabs(v), 1600.0f);
    int want = int((u + 0.125f * v) / list.GetSpacing() + 0.5f);
    EXPECT_EQ(list.GetTargetItem(), want);
}

TEST_F(CarouselTest, PastTheEndsTheFingerMovesTheRowAQuarterAndAFlingBrakesHard) {
    Focus(-1);
    list.Open(&root);  // the crate, item 1
    list.Simulate(kStep);
    Send(INPUT_DOWN, 300.0f, 120.0f);
    float u0 = list.GetScroll();
    Send(INPUT_MOVE, 310.0f, 120.0f);  // rightwards: towards the start of the row
    float k = list.GetDepthRatio();
    EXPECT_NEAR(list.GetScroll(), u0 - 10.0f * k / k * 0.85f, 1e-3f);
    for (int i = 2; i < 40; ++i) Send(INPUT_MOVE, 300.0f + 10.0f * float(i), 120.0f);
    float before = list.GetScroll();
    ASSERT_LT(before, 0.0f);
    Send(INPUT_MOVE, 300.0f + 400.0f, 120.0f);
    EXPECT_NEAR(list.GetScroll(), before - 10.0f * 0.25f, 1e-3f);
    Send(INPUT_UP, 300.0f + 400.0f, 120.0f);
    Run(3.0f);
    EXPECT_EQ(list.GetTargetItem(), 0);
    EXPECT_NEAR(list.GetScroll(), 0.0f, 0.5f);

    // Flung hard past the last item: -30v beyond the end, then back to it.
    Focus(44);
    list.Open(&root);
    Drag(300.0f, -300.0f, 5);
    ASSERT_FLOAT_EQ(list.GetVelocity(), 8000.0f);
    float released = list.GetScroll();
    float maxU = released;
    for (int i = 0; i < 400; ++i) {
        list.Simulate(kStep);
        if (list.GetScroll() > maxU) maxU = list.GetScroll();
    }
    int last = list.GetItemCount() - 1;
    EXPECT_EQ(list.GetTargetItem(), last);
    EXPECT_NEAR(list.GetScroll(), float(last) * list.GetSpacing(), 0.5f);
    // 8000 units/s under -2v would coast 4000 units; -30v stops it within 8000 / 30.
    EXPECT_LT(maxU - released, 8000.0f / 30.0f + 1.0f);
}

TEST_F(CarouselTest, ATapOnTheCentredArcadeBrickExplainsHowItUnlocks) {
    Focus(30);
    list.Open(&root);
    int item = ItemOf(30);
    ASSERT_EQ(list.GetCenterItem(), item);
    ASSERT_TRUE(list.IsItemLocked(item));
    Run(1.0f);
    float box[4];
    list.GetItemBox(item, box);
    float x = box[0] + box[2] / 2, y = box[1] + box[3] / 2;
    float u0 = list.GetScroll();
    EXPECT_TRUE(Send(INPUT_DOWN, x, y));
    EXPECT_EQ(list.GetDragState(), BrickList::DRAG_TAP + item);
    Send(INPUT_MOVE, x + 10.0f, y);  // small: still a tap, the row follows a little
    EXPECT_EQ(list.GetDragState(), BrickList::DRAG_TAP + item);
    EXPECT_NEAR(list.GetScroll(), u0 - 8.5f, 1e-3f);
    EXPECT_TRUE(Send(INPUT_UP, x + 10.0f, y));
    EXPECT_EQ(list.GetDragState(), BrickList::DRAG_NONE);
    EXPECT_EQ(list.GetPopup().GetParent(), &root);
    ASSERT_EQ(const_cast<Popup&>(list.GetPopup()).GetPageCount(), 1);
    Run(1.0f);
    EXPECT_NEAR(list.GetScroll(), u0, 0.5f);  // back on the brick

    // A drag of more than 32 units is no tap.
    Send(INPUT_DOWN, x, y);
    Send(INPUT_MOVE, x + 40.0f, y);
    EXPECT_EQ(list.GetDragState(), BrickList::DRAG_MOVE);
}

TEST_F(CarouselTest, TheCustomiseButtonShowsOnlyUnderTheUnlockedFaceBrick) {
    Focus(48);
    list.Open(&root);
    EXPECT_EQ(list.GetCenterItem(), 0);
    EXPECT_EQ(list.GetChildCount(), 0);  // the face is locked
    SaveState::GetInstance()->Unlock(48, BRICK_SOURCE_GRANTED);
    list.Simulate(kStep);
    ASSERT_EQ(list.GetChildCount(), 1);
    EXPECT_EQ(list.GetChild(0), &list.GetCustomizeButton());
    Run(0.5f);
    EXPECT_FLOAT_EQ(list.GetCustomizeButton().GetOpacity(), 1.0f);
    Drag(300.0f, -40.0f, 3);
    Run(2.0f);
    EXPECT_NE(list.GetCenterItem(), 0);
    EXPECT_EQ(list.GetChildCount(), 0);

    // Drawing without buffers draws nothing and breaks nothing.
    Renderer r(0);
    list.Render(r);
    EXPECT_EQ(r.GetBatchCount(), 0);
}

TEST_F(CarouselTest, TheFaceBrickWearsThePhotoSkinsFace) {
    Focus(5, 53);
    BrickSkin& photo = GetCustomSkin();
    photo.material = 53;
    list.Open(&root);
    EXPECT_EQ(list.GetItemSkin(0), 48);
    EXPECT_EQ(list.GetItemMaterial(0), 53);
    photo.material = 37;  // the editor swapped the face
    list.Simulate(kStep);
    EXPECT_EQ(list.GetItemMaterial(0), 37);
    EXPECT_EQ(list.GetItemMaterial(1), MATERIAL_BRICK);  // the crate
    photo.material = 5;  // not a face yet (before the loading screen set it up)
    list.Simulate(kStep);
    EXPECT_EQ(list.GetItemMaterial(0), 37);
}

TEST_F(CarouselTest, OtherSlotsAndKeysDoNotScroll) {
    Focus(5);
    list.Open(&root);
    float u = list.GetScroll();
    InputMessage second = finger.Event(INPUT_DOWN, 300.0f, 120.0f, 1);
    EXPECT_TRUE(list.ProcessMessage(second));
    InputMessage key = {INPUT_KEYDOWN, 'a', 0, 0};
    EXPECT_FALSE(list.ProcessMessage(key));
    EXPECT_EQ(list.GetDragState(), BrickList::DRAG_NONE);
    EXPECT_FLOAT_EQ(list.GetScroll(), u);
    // A touch outside the carousel's strip is left to others.
    EXPECT_FALSE(Send(INPUT_DOWN, 0.0f, -450.0f));
}

}  // namespace
