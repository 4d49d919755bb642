// The skin carousel at 768 x 1024 with the built content, centred on the
// locked Arcade brick: its name and its unlock hint read, and the hint keeps
// clear of the neighbouring bricks and their locks.
#include "tests/menus/real_game.h"

#include "effects/brick_skin.h"
#include "menus/brick_list.h"
#include "shell/game_data.h"

namespace {

using layout::Named;
using layout::Rect;

struct CarouselLayout : realgame::RealGameTest {};

TEST_F(CarouselLayout, TheArcadeBricksHintReadsClearOfItsNeighbours) {
    Frames(5);  // the session has loaded the records
    const GameData* data = GameData::GetInstance();
    int arcade = -1;
    for (int i = 0; i < data->GetSkinCount() && arcade < 0; ++i)
        if (data->GetSkin(i).material == MATERIAL_NINJA) arcade = i;
    ASSERT_GE(arcade, 0) << "no Arcade brick in the skin table";
    EditUser([&](UserData& u) { u.focusSkin = arcade; });
    ToMenu();
    BrickList& row = UI::pMenuUI->GetBrickList();
    ASSERT_EQ(row.GetCenterSkin(), arcade);
    Frames(60);  // the centred brick has bounced up, its texts faded in
    Redraw();
    Keep("carousel_arcade");
    const int c = row.GetCenterItem();
    layout::View v = MenuView();
    Rect hint = layout::DrawnRect(row.GetItemStatus(c), v);
    ASSERT_FALSE(hint.Empty()) << "no unlock hint";
    Rect name = layout::DrawnRect(row.GetItemName(c), v);
    layout::ExpectOnScreen({{"hint", hint}, {"name", name}}, v, -2.0f);
    EXPECT_FALSE(hint.Overlaps(name)) << "hint " << hint << ", name " << name;
    // A neighbour's lock sits on its brick; the hint keeps clear of both.
    for (int n : {c - 1, c + 1}) {
        if (n < 0 || n >= row.GetItemCount()) continue;
        Rect brick = layout::DrawnRect(row.GetItemMesh(n), v, DT_READWRITE);
        EXPECT_FALSE(hint.Overlaps(brick, 1.0f)) << "hint " << hint << " over brick " << n << " " << brick;
        if (!row.IsItemLocked(n)) continue;
        Rect lock = layout::DrawnRect(row.GetItemLock(n), v);
        EXPECT_FALSE(hint.Overlaps(lock, 1.0f)) << "hint " << hint << " over the lock of " << n << " " << lock;
    }
    EXPECT_GT(hint.Height(), 14.0f) << "the hint " << hint << " is small";
    // Yellow with a thin rim on the white floor: 0.27 of its pixels stood out.
    EXPECT_GT(ContrastOf(row.GetItemStatus(c)), 0.32) << "the hint is pale on the floor";
}

}  // namespace
