#include "effects/effect_list.h"

#include <gtest/gtest.h>

#include <string>

#include "graphics/renderer.h"

namespace {

// Logs "<name>:<pass>" for every pass it is asked for; finishes after
// `passes` passes (never when passes is 0).
struct Logger : public Effect {
    static std::string* log;
    char name = '?';
    int passes = 1;
    int simulated = 0;
    int framed = 0;

    void Simulate(float) override { ++simulated; }
    void Frame() override { ++framed; }
    int RenderPass(int pass, Renderer&) override {
        *log += name;
        *log += char('0' + pass);
        *log += ' ';
        return passes != 0 && pass + 1 >= passes ? 1 : 0;
    }
};
std::string* Logger::log = nullptr;

class EffectListTest : public ::testing::Test {
protected:
    void SetUp() override { Logger::log = &log; }
    // Names objects a, b, c, ... and activates those marked '1' in `on`.
    void Fill(EffectList<Logger>& pool, const char* on) {
        for (int i = 0; i < pool.Count(); ++i) {
            pool[i].name = char('a' + i);
            pool[i].active = on[i] == '1';
        }
    }
    std::string Draw(EffectList<Logger>& pool) {
        log.clear();
        pool.Render(renderer);
        return log;
    }
    std::string log;
    Renderer renderer{0};
};

TEST_F(EffectListTest, PushKeysByIndexAndKeepsOldObjects) {
    EffectList<Logger> pool;
    EXPECT_EQ(Draw(pool), "");  // empty pool draws nothing

    pool.Push(3);
    ASSERT_EQ(pool.Count(), 3);
    EXPECT_EQ(pool.objects.Capacity(), 3);
    pool[1].drawKey = 7.0f;  // an owner's key survives a later Push
    pool.Push(2);
    pool.Push();
    ASSERT_EQ(pool.Count(), 6);
    const float want[] = {0, 7, 2, 3, 4, 5};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(pool[i].drawKey, want[i]) << i;
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(pool[i].active);
}

TEST_F(EffectListTest, DrawsActiveObjectsHighestKeyFirstEqualKeysInIndexOrder) {
    EffectList<Logger> pool;
    pool.Push(5);
    Fill(pool, "11011");
    EXPECT_EQ(Draw(pool), "e0 d0 b0 a0 ");

    // Keys set by the owner: equal keys keep index order.
    pool[0].drawKey = 9;
    pool[1].drawKey = 2;
    pool[3].drawKey = 2;
    pool[4].drawKey = 2;
    EXPECT_EQ(Draw(pool), "a0 b0 d0 e0 ");

    // Deactivated objects drop out next frame: the list is rebuilt.
    pool[0].active = false;
    pool[3].active = false;
    EXPECT_EQ(Draw(pool), "b0 e0 ");
}

TEST_F(EffectListTest, PassesRunAcrossThePoolAndStopAfterTen) {
    EffectList<Logger> pool;
    pool.Push(3);
    Fill(pool, "111");
    pool[0].passes = 3;
    pool[1].passes = 1;
    pool[2].passes = 2;
    EXPECT_EQ(Draw(pool), "c0 b0 a0 c1 a1 a2 ");

    // One that never finishes is asked for passes 0..9 and no more.
    EffectList<Logger> stuck;
    stuck.Push(1);
    Fill(stuck, "1");
    stuck[0].passes = 0;
    EXPECT_EQ(Draw(stuck), "a0 a1 a2 a3 a4 a5 a6 a7 a8 a9 ");
    EXPECT_EQ(stuck.drawList.Count(), 1);  // still listed; rebuilt next frame
}

TEST_F(EffectListTest, SimulateAndFrameReachOnlyActiveObjects) {
    EffectList<Logger> pool;
    pool.Push(3);
    Fill(pool, "101");
    pool.Simulate(0.0125f);
    pool.Simulate(0.0125f);
    pool.Frame();
    EXPECT_EQ(pool[0].simulated, 2);
    EXPECT_EQ(pool[1].simulated, 0);
    EXPECT_EQ(pool[2].simulated, 2);
    EXPECT_EQ(pool[0].framed, 1);
    EXPECT_EQ(pool[1].framed, 0);
}

TEST_F(EffectListTest, FirstInactiveFindsTheLowestFreeObjectOrNone) {
    EffectList<Logger> pool;
    EXPECT_EQ(pool.FirstInactive(), nullptr);
    pool.Push(3);
    Fill(pool, "101");
    EXPECT_EQ(pool.FirstInactive(), &pool[1]);
    pool[1].active = true;
    EXPECT_EQ(pool.FirstInactive(), nullptr);  // a full pool drops the start
    EXPECT_EQ(pool.CountActive(), 3);
}

TEST_F(EffectListTest, GrowingWhileListedLeavesNoStaleLinks) {
    // Objects move when the array grows; moved objects must not stay in
    // the list at their old address.
    EffectList<Logger> pool;
    pool.Push(2);
    Fill(pool, "11");
    Draw(pool);
    for (int i = 0; i < 20; ++i) pool.Push();
    Fill(pool, "1100000000000000000001");
    EXPECT_EQ(Draw(pool), "v0 b0 a0 ");
    pool.RemoveAll();
    EXPECT_EQ(pool.Count(), 0);
    EXPECT_EQ(Draw(pool), "");
}

TEST_F(EffectListTest, CopyDrawsInTheSourceOrderAndIsIndependent) {
    EffectList<Logger> pool;
    pool.Push(4);
    Fill(pool, "1111");
    pool[0].passes = 2;
    pool[2].drawKey = 10;
    // A stuck object stays in the list after drawing, so the copy has an
    // order to take over.
    pool[1].passes = 0;
    Draw(pool);
    ASSERT_EQ(pool.drawList.Count(), 1);

    EffectList<Logger> copy(pool);
    EXPECT_EQ(copy.drawList.Count(), 1);
    EXPECT_EQ(copy.drawList.First(), &copy.objects[1]);
    EXPECT_EQ(Draw(copy), Draw(pool));

    EffectList<Logger> assigned;
    assigned.Push(1);
    assigned = pool;
    EXPECT_EQ(assigned.Count(), 4);
    EXPECT_EQ(Draw(assigned), Draw(pool));

    copy[2].active = false;
    EXPECT_NE(Draw(copy), Draw(pool));
}

TEST(InterLinkList, UnlinkIsIdempotentAndDestroyedLinksLeaveTheList) {
    struct Node {
        int v;
        InterLink<Node> link;
        explicit Node(int x) : v(x), link(this) {}
    };
    InterLinkList<Node, &Node::link> list;
    Node a(1), c(3);
    list.PushBack(&a);
    list.PushBack(&c);
    {
        Node b(2);
        list.InsertBefore(&c, &b);
        ASSERT_EQ(list.Count(), 3);
        EXPECT_EQ(list.Next(&a)->v, 2);
    }
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Next(&a), &c);
    list.Unlink(&a);
    list.Unlink(&a);
    EXPECT_FALSE(list.IsLinked(&a));
    EXPECT_EQ(list.First(), &c);
    EXPECT_EQ(list.Last(), &c);
    EXPECT_EQ(list.Next(&c), nullptr);
}

}  // namespace
