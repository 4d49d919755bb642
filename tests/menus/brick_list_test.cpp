#include "menus/brick_list.h"

#include <gtest/gtest.h>

#include <vector>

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
