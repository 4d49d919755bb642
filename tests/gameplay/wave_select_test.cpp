// The wave tiles: which wave a round starts with and which follows, and
// marking tiles by touch.
#include "gameplay/wave_select.h"

#include <gtest/gtest.h>

#include "foundation/xml_parser.h"
#include "shell/game_data.h"
#include "tests/gameplay/hud_fixture.h"

namespace {

// Twenty of these steps make 0.25 seconds, the time the fade test allows in each direction.
const float kStep = 0.0125f;

// n waves under "Tuning/Arcade".
void SetArcadeWaves(int n) {
    CString<wchar_t> text(L"<Tuning><Arcade>");
    for (int i = 0; i < n; ++i) text += L"<Wave/>";
    text += L"</Arcade></Tuning>";
    // The waves go into the GameData singleton, not the fixture, so a test sets its count before
    // Open builds the tiles from it.
    GameData::GetInstance()->GetTuningXML().Parse(text);
}

class WaveSelectTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::SetUpBoard();
        test::SetMode(0);
        root.AddChild(&screen);
    }
    // Members are destroyed in reverse order, so select goes before the screen it was opened on.
    UIElement root, screen;
    WaveSelect select;
};

TEST_F(WaveSelectTest, WithNothingMarkedWavesRunInOrderWithoutWrapping) {
    // Before Open there are no tiles, and the next wave is simply the current one plus one. With
    // eight tiles that still holds at the end: 7 gives 8, an index without a tile.
    EXPECT_EQ(select.GetStartWave(), 0);
    EXPECT_EQ(select.GetNextWave(0), 1);
    EXPECT_EQ(select.GetNextWave(9), 10);
    SetArcadeWaves(8);
    select.Open(&screen);
    EXPECT_EQ(select.GetWaveCount(), 8);
    EXPECT_EQ(select.GetStartWave(), 0);
    EXPECT_EQ(select.GetNextWave(7), 8);
}

TEST_F(WaveSelectTest, MarkedTilesAlternate) {
    SetArcadeWaves(8);
    select.Open(&screen);
    select.GetWave(2).selected = true;
    select.GetWave(5).selected = true;
    // The start is the lowest mark; the next wave is searched upwards from the current one and
    // wraps round, so 2 gives 5 and 5 gives 2.
    int w = select.GetStartWave();
    EXPECT_EQ(w, 2);
    const int expected[] = {5, 2, 5, 2};
    for (int e : expected) {
        w = select.GetNextWave(w);
        EXPECT_EQ(w, e);
    }
    // A lone mark comes back to itself.
    select.GetWave(5).selected = false;
    EXPECT_EQ(select.GetNextWave(2), 2);
}

TEST_F(WaveSelectTest, TilesFillTheScreenInAGridAndKeepTheirMarks) {
    SetArcadeWaves(10);
    select.Open(&screen);
    // 768 x 896: c = round(sqrt(10 / (896 / 768))) = 3, r = 4, s = min(256, 224).
    const Sprite& first = select.GetWave(0).tile;
    const Sprite& fourth = select.GetWave(3).tile;
    // Three columns are centred on x 0, so column 0 sits at -224. Tile 0 is in row 0 at y -272;
    // tile 3 opens row 1 at -48.
    EXPECT_FLOAT_EQ(first.GetPos().x, -224.0f);
    EXPECT_FLOAT_EQ(first.GetPos().y, -1.5f * 224.0f + 64.0f);
    EXPECT_FLOAT_EQ(fourth.GetPos().x, -224.0f);
    EXPECT_FLOAT_EQ(fourth.GetPos().y, -0.5f * 224.0f + 64.0f);
    EXPECT_FLOAT_EQ(first.GetSize().x, 0.9f * 224.0f);
    select.GetWave(4).selected = true;
    select.Close();
    select.Open(&screen);
    EXPECT_EQ(select.GetWaveCount(), 10);
    EXPECT_TRUE(select.GetWave(4).selected);
}

TEST_F(WaveSelectTest, ATouchFlipsATileButNotOnItsRightOrBottomEdge) {
    SetArcadeWaves(10);
    select.Open(&screen);
    // Whole-unit edges, since touches arrive in whole pixels.
    Sprite& tile = select.GetWave(4).tile;
    tile.SetPos(Vector3(10.0f, -40.0f, 0.0f));
    tile.SetSize(Vector2(100.0f, 100.0f));
    // The position is the tile's centre, so x runs from -40 up to but not including 60: offsets
    // -50 and 49 hit, 50 misses.
    const Vector3 c = tile.GetPos();
    const float half = 50.0f;
    struct Case {
        float dx, dy;
        bool flips;
    } cases[] = {{0, 0, true}, {-half, -half, true}, {half, 0, false}, {0, half, false}, {half - 1, half - 1, true}};
    for (const Case& k : cases) {
        // A touch toggles the mark, so without this reset a result would depend on the case
        // before.
        select.GetWave(4).selected = false;
        test::Send(root, INPUT_DOWN, c.x + k.dx, c.y + k.dy);
        test::Send(root, INPUT_UP, c.x + k.dx, c.y + k.dy);
        EXPECT_EQ(select.GetWave(4).selected, k.flips) << k.dx << "," << k.dy;
    }
    // Only a touch going down flips.
    select.GetWave(4).selected = false;
    test::Send(root, INPUT_UP, c.x, c.y);
    EXPECT_FALSE(select.GetWave(4).selected);
}

TEST_F(WaveSelectTest, BackButtonFadesThePanelOutAndClosesIt) {
    test::AddSheet(L"btn_back", 96, 96);
    SetArcadeWaves(3);
    select.Open(&screen);
    EXPECT_EQ(root.GetInputFocus(), &select);
    for (int i = 0; i < 20; ++i) root.SimulateAll(kStep);
    EXPECT_FLOAT_EQ(select.GetFade(), 1.0f);
    // The centre of a 96-unit button, 8 in from the right and top edges: (328, -456).
    test::Tap(root, 384.0f - 8.0f - 48.0f, -512.0f + 8.0f + 48.0f);
    EXPECT_EQ(select.GetState(), WaveSelect::STATE_LEAVING);
    // The tap only starts the leaving; the steps run the fade down, and its end gives up the focus
    // and takes the selector off the screen.
    for (int i = 0; i < 20; ++i) root.SimulateAll(kStep);
    EXPECT_EQ(select.GetState(), WaveSelect::STATE_CLOSED);
    EXPECT_EQ(root.GetInputFocus(), nullptr);
    EXPECT_FALSE(screen.HasElement(&select));
}

TEST_F(WaveSelectTest, OtherModesBuildNoTiles) {
    test::SetMode(7);
    SetArcadeWaves(5);
    select.Open(&screen);
    EXPECT_EQ(select.GetWaveCount(), 0);
}

}  // namespace
