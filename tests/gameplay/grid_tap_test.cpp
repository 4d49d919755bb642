// Taps on the board: strikes per mode, scoring with multipliers, streaks and
// multi-tap bonuses, bombs and the ends of a round.
#include "tests/gameplay/grid_fixture.h"

namespace gridtest {
namespace {

class GridTap : public GridFixture {};

TEST_F(GridTap, MissesWithinHalfASecondCountOnce) {
    struct Case {
        float gap;
        int strikes;
    } cases[] = {{0.4f, 1}, {0.6f, 2}};
    for (const Case& c : cases) {
        Open(MODE_ARCADE);
        grid.StartWave(0);
        WaitForPlay();
        HoldBricksAt(0.0f);
        EXPECT_EQ(TapNothing(), 1);
        Step(c.gap);
        EXPECT_EQ(TapNothing(), 1);
        EXPECT_EQ(grid.strikes, c.strikes) << "gap " << c.gap;
        EXPECT_EQ(grid.GetStage(), STAGE_PLAYING);
        grid.Close();
    }
}

TEST_F(GridTap, StrikeLimitEndsTheRoundPerMode) {
    struct Case {
        GameMode mode;
        int misses;
    } cases[] = {{MODE_ARCADE, 3}, {MODE_TIMED, 1}, {MODE_ENDLESS, 1}};
    for (const Case& c : cases) {
        java.Clear();
        Open(c.mode);
        if (c.mode == MODE_ARCADE) grid.StartWave(0);
        if (c.mode == MODE_TIMED) grid.StartTimed(0);
        if (c.mode == MODE_ENDLESS) grid.StartEndless(0);
        WaitForPlay();
        Step(0.6f);  // a miss right after the start is forgiven like a double tap
        HoldBricksAt(0.0f);
        for (int i = 0; i < c.misses; ++i) {
            EXPECT_EQ(grid.GetStage(), STAGE_PLAYING) << "mode " << c.mode << " miss " << i;
            TapNothing();
            Step(0.6f);
        }
        EXPECT_EQ(grid.GetStage(), STAGE_DEAD) << "mode " << c.mode;
        EXPECT_EQ(grid.strikes, c.misses);
        EXPECT_EQ(Round().deathType, DEATH_DOJO);
        EXPECT_EQ(Round().deathCount, 1);
        ASSERT_EQ(Events("Death").size(), 1u);
        EXPECT_NE(Events("Death")[0].find("DeathType\tDojo\t"), std::string::npos);
        EXPECT_EQ(Events("FirstDeath").size(), c.mode == MODE_ARCADE ? 1u : 0u);  // once per player
        // Later taps do nothing more.
        EXPECT_EQ(TapNothing(), 0);
        EXPECT_EQ(grid.strikes, c.misses);
        grid.Close();
    }
}

TEST_F(GridTap, ATappedBombEndsAnArcadeRoundAtOnce) {
    Open(MODE_ARCADE, Tuning(L"bomb"));
    grid.StartWave(0);
    WaitForPlay();
    HoldBricksAt(0.0f);
    Brick* bomb = FirstLive(BRICK_BOMB);
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(TapBrick(bomb), 1);
    EXPECT_EQ(grid.strikes, 3);
    EXPECT_EQ(grid.GetStage(), STAGE_DEAD);
    EXPECT_EQ(Round().deathType, DEATH_BOMB);
    EXPECT_EQ(bomb->state, Brick::STATE_EXPLODING);
    EXPECT_EQ(Round().bricksLeft, 1);  // the normal brick beside it
    EXPECT_NE(Events("Death")[0].find("DeathType\tBomb\t"), std::string::npos);
}

// A tap hits a brick where the brick's collision mesh, widened 1.35 times
// and heightened 1.5 times, meets the view ray; elsewhere in the brick's
// box it is a miss. A bomb's mesh is not enlarged.
TEST_F(GridTap, TapsHitTheEnlargedMeshAndMissTheRestOfTheBox) {
    struct Case {
        BrickType type;
        float dx, dy;  // from the brick's centre, in brick widths and heights
        bool hit;
    } cases[] = {
        {BRICK_NORMAL, 0.0f, 0.0f, true},
        {BRICK_NORMAL, 1.2f * kMeshHalf, 0.0f, true},    // within 1.35 x the mesh
        {BRICK_NORMAL, 1.45f * kMeshHalf, 0.0f, false},  // beyond it, still in the box
        {BRICK_NORMAL, 0.0f, 1.4f * kMeshHalf, true},    // within 1.5 x
        {BRICK_NORMAL, 0.0f, 1.6f * kMeshHalf, false},
        {BRICK_NORMAL, -1.2f * kMeshHalf, -1.4f * kMeshHalf, true},
        {BRICK_BOMB, 0.9f * kMeshHalf, 0.0f, true},
        {BRICK_BOMB, 1.2f * kMeshHalf, 0.0f, false},  // a bomb's target is its own size
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " at " << c.dx << ", " << c.dy);
        Open(MODE_ARCADE);
        grid.StartWave(0);
        WaitForPlay();
        Step(0.6f);
        HoldBricksAt(0.0f);
        Brick* b = FirstLive(BRICK_NORMAL);
        ASSERT_NE(b, nullptr);
        b->type = c.type;
        Vector3 at = b->GetDrawPos();
        at.x += c.dx * gBrickW;
        at.y += c.dy * gBrickH;
        EXPECT_EQ(grid.Tap(at, 0.0f, true), 1);
        EXPECT_EQ(b->killed || b->state == Brick::STATE_EXPLODING, c.hit);
        EXPECT_EQ(grid.strikes, c.hit ? (c.type == BRICK_BOMB ? 3 : 0) : 1);
        grid.Close();
    }
}

// One tap in the boxes of a bomb and a brick smashes the brick, though the
// bomb is nearer, whichever comes first in the pool.
TEST_F(GridTap, ABrickBeatsANearerBomb) {
    for (const wchar_t* pattern : {L"bomb", L"bombfirst"}) {
        SCOPED_TRACE(testing::Message() << pattern);
        Open(MODE_ARCADE, Tuning(pattern));
        grid.StartWave(0);
        WaitForPlay();
        HoldBricksAt(0.0f);
        Brick* bomb = FirstLive(BRICK_BOMB);
        Brick* brick = FirstLive(BRICK_NORMAL);
        ASSERT_TRUE(bomb && brick);
        EXPECT_EQ(bomb < brick, pattern == std::wstring(L"bombfirst"));
        brick->pos.x = bomb->pos.x + 0.6f * gBrickW;
        brick->Simulate(0.0f);
        Vector3 at = bomb->GetDrawPos();
        at.x += 0.25f * gBrickW;  // on both meshes, nearer the bomb
        EXPECT_EQ(grid.Tap(at, 0.0f, true), 1);
        EXPECT_TRUE(brick->killed);
        EXPECT_FALSE(bomb->killed);
        EXPECT_EQ(grid.strikes, 0);
        EXPECT_EQ(grid.GetStage(), STAGE_PLAYING);
        grid.Close();
    }
}

TEST_F(GridTap, ScoresFollowTheMultiplierAndMultiTapsPayExtra) {
    struct Case {
        GameMode mode;
        int multiplier;
        bool together;  // both bricks in one multi-tap window
        int score;
    } cases[] = {
        {MODE_ARCADE, 1, false, 2},
        {MODE_ARCADE, 3, false, 6},
        {MODE_ARCADE, 1, true, 4},   // 2 points, then (2 - 1) x 2
        {MODE_ARCADE, 3, true, 12},  // 6, then (2 - 1) x 6
        {MODE_ENDLESS, 1, true, 4},
    };
    for (const Case& c : cases) {
        Open(c.mode, Tuning(L"two"));
        if (c.mode == MODE_ARCADE) grid.StartWave(0);
        else grid.StartEndless(0);
        WaitForPlay();
        HoldBricksAt(0.0f);
        grid.multiplier = c.multiplier;
        Brick* a = FirstLive(BRICK_NORMAL);
        TapBrick(a);
        if (!c.together) Step(0.3f);
        Brick* b = FirstLive(BRICK_NORMAL);
        ASSERT_NE(b, a);
        TapBrick(b);
        Step(0.3f);  // closes the window
        EXPECT_EQ(Round().score, c.score) << "mode " << c.mode << " x" << c.multiplier << " " << c.together;
        EXPECT_EQ(Round().brickCount, 2);
        grid.Close();
    }
}

// Timed pays no multi-tap bonus. Two bricks stand on its board only after
// five smashes, each of which clears the board and counts as a wave.
TEST_F(GridTap, TimedMultiTapsPayNoBonusAndAClearedBoardCountsAWave) {
    Open(MODE_TIMED);
    grid.StartTimed(0);
    for (int i = 0; i < 5; ++i) {
        Step(0.05f);  // the board refills
        ASSERT_EQ(LiveBricks(BRICK_NORMAL), 1) << "smash " << i;
        TapBrick(FirstLive(BRICK_NORMAL));
        EXPECT_EQ(Round().waveCount, i + 1);
        Step(0.2f);  // each on its own
    }
    ASSERT_EQ(Round().score, 5);
    Step(0.05f);
    ASSERT_EQ(LiveBricks(BRICK_NORMAL), 2);
    Brick* first = FirstLive(BRICK_NORMAL);
    TapBrick(first);
    Brick* second = FirstLive(BRICK_NORMAL);
    ASSERT_NE(second, first);
    TapBrick(second);
    Step(0.3f);  // the window closes
    EXPECT_EQ(Round().score, 7) << "one point a brick and no bonus";
    EXPECT_EQ(Round().waveCount, 6);
}

TEST_F(GridTap, StreaksGrowWithQuickSmashesAndBreakOnAPauseOrAStrike) {
    Open(MODE_ARCADE, Tuning(L"four"));
    grid.StartWave(0);
    WaitForPlay();
    HoldBricksAt(0.0f);
    TapBrick(FirstLive(BRICK_NORMAL));
    Step(0.4f);
    TapBrick(FirstLive(BRICK_NORMAL));
    EXPECT_EQ(grid.streak, 2);
    Step(0.4f);
    TapBrick(FirstLive(BRICK_NORMAL));
    EXPECT_EQ(grid.streak, 3);
    EXPECT_EQ(Round().bestStreak, 3);
    TapNothing();  // a strike breaks it
    TapBrick(FirstLive(BRICK_NORMAL));
    EXPECT_EQ(grid.streak, 0);
    EXPECT_EQ(Round().bestStreak, 3);
}

TEST_F(GridTap, HeartsAndGoldPayTheirOwnWay) {
    Open(MODE_ARCADE, Tuning(L"four"));
    grid.StartWave(0);
    WaitForPlay();
    HoldBricksAt(0.0f);
    Brick* heart = FirstLive(BRICK_NORMAL);
    heart->type = BRICK_HEART;
    Brick* gold = nullptr;
    for (int i = 0; i < grid.bricks.Count(); ++i)
        if (grid.bricks[i].IsLive() && &grid.bricks[i] != heart) gold = &grid.bricks[i];
    gold->type = BRICK_GOLD;
    int goldBefore = Save()->GetUserData().gold;
    int smashesBefore = grid.smashes.CountActive();
    TapBrick(heart);
    TapBrick(gold);
    EXPECT_EQ(Round().hearts, 1);
    EXPECT_EQ(Round().gold, 1);
    EXPECT_EQ(Save()->GetUserData().gold, goldBefore + 1);
    EXPECT_EQ(Round().brickCount, 2);
    EXPECT_EQ(grid.waveDone, 2);
    EXPECT_EQ(grid.smashes.CountActive(), smashesBefore);  // their grab effect flies instead
}

TEST_F(GridTap, MissionsCountTheirKindOfSmash) {
    // Missions by index: 1 singles, 2 doubles, 3 triples, 4 gold, 5 fast.
    std::wstring settings =
        L"<Settings><Missions><Mission type='singles' value='9'/><Mission type='doubles' value='9'/>"
        L"<Mission type='triples' value='9'/><Mission type='gold' value='9'/><Mission type='fast' value='9'/>"
        L"</Missions></Settings>";
    enum Kind { PLAIN, GOLD, FAST, FAST_GOLD };
    struct Case {
        int mission;
        int taps;  // bricks smashed in one window
        Kind kind;
        int progress;
    } cases[] = {{1, 1, PLAIN, 1}, {2, 2, PLAIN, 1}, {3, 3, PLAIN, 1}, {3, 2, PLAIN, 0}, {4, 1, GOLD, 1},
                 {1, 1, GOLD, 0},  {5, 1, FAST, 1},  {1, 1, FAST, 0},  {5, 1, PLAIN, 0}, {5, 1, FAST_GOLD, 0}};
    for (const Case& c : cases) {
        Open(MODE_ARCADE, Tuning(L"four"));
        GameData::GetInstance()->InitSettings(XMLParser(CString<wchar_t>(settings.c_str())),
                                              XMLParser(CString<wchar_t>(Tuning(L"four").c_str())));
        UserData user = Save()->GetUserData();
        user.missionIndex = c.mission;
        user.missionProgress = 0;
        Save()->SetUserData(user);
        grid.StartWave(0);
        WaitForPlay();
        HoldBricksAt(0.0f);
        for (int i = 0; i < c.taps; ++i) {
            Brick* b = FirstLive(BRICK_NORMAL);
            if (c.kind == GOLD || c.kind == FAST_GOLD) b->type = BRICK_GOLD;
            if (c.kind == FAST || c.kind == FAST_GOLD) b->fastSpeed = b->speed + gBrickH;  // approaches slower
            TapBrick(b);
        }
        Step(0.3f);
        EXPECT_EQ(Save()->GetUserData().missionProgress, c.progress)
            << "mission " << c.mission << " taps " << c.taps << " kind " << c.kind;
        grid.Close();
    }
}

TEST_F(GridTap, DeathsAreLoggedByName) {
    struct Case {
        DeathType type;
        const char* name;  // null: not logged
    } cases[] = {{DEATH_VICTORY, nullptr}, {DEATH_BRICK, "Brick"}, {DEATH_BOMB, "Bomb"},
                 {DEATH_DOJO, "Dojo"},     {DEATH_FAIL, "Fail"},    {DEATH_TIME, nullptr}};
    Open(MODE_ARCADE);
    int count = 0;
    for (const Case& c : cases) {
        java.Clear();
        grid.LogDeath(c.type);
        if (!c.name) {
            EXPECT_TRUE(Events("Death").empty()) << c.type;
            continue;
        }
        ++count;
        ASSERT_EQ(Events("Death").size(), 1u) << c.type;
        std::string params = Events("Death")[0];
        EXPECT_NE(params.find(std::string("DeathType\t") + c.name + "\t"), std::string::npos) << params;
        EXPECT_NE(params.find("DeathCount\t" + std::to_string(count) + "\t"), std::string::npos) << params;
    }
    EXPECT_EQ(Round().deathCount, 4);
}

TEST_F(GridTap, AFailStrikeMarksButCountsNothing) {
    Open(MODE_ENDLESS);
    grid.StartEndless(0);
    Step(0.6f);
    grid.AddDamage(DEATH_FAIL, Vector3(0, 0, 0));
    EXPECT_EQ(grid.strikes, 0);
    EXPECT_EQ(grid.GetStage(), STAGE_PLAYING);
    EXPECT_EQ(grid.hitMarks.CountActive(), 1);
    EXPECT_FLOAT_EQ(grid.redFlash, 1.0f);
}

}  // namespace
}  // namespace gridtest
