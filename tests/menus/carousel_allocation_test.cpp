// The carousel in steady use allocates nothing: every allocation of the
// process is counted while the row is flung, coasts, snaps and is drawn.
#include <gtest/gtest.h>

#include <cstddef>

#include "graphics/renderer.h"
#include "menus/brick_list.h"
#include "tests/menus/skins_fixture.h"

#include "tests/support/alloc_count.h"

namespace {

TEST(CarouselAllocation, FlingCoastAndSnapAllocateNothing) {
#if !TEST_COUNTS_ALLOCATIONS
    GTEST_SKIP() << "the sanitizer owns the allocator";
#else
    const float kStep = 0.0125f;
    TouchDevice touch;
    skins_test::Finger finger(touch);
    skins_test::SetUpView();
    skins_test::SetMenuCamera();
    skins_test::LoadSkins(skins_test::Table(49, {{30, L"skin_ninja"}, {32, L"skin_melonhead"}, {48, L"skin_santa"}}));
    skins_test::FreshUser();
    UIElement root;
    BrickList list;
    list.SetPos(Vector3(0.0f, 48.0f, 0.0f));
    list.Open(&root);
    Renderer r(0);
    // One round first: texts lay out, buffers and uniforms find their size.
    auto Round = [&]() {
        list.ProcessMessage(finger.Event(INPUT_DOWN, 300.0f, 120.0f));
        for (int i = 1; i <= 4; ++i) {
            list.ProcessMessage(finger.Event(INPUT_MOVE, 300.0f - 50.0f * float(i), 120.0f));
            list.Simulate(kStep);
        }
        list.ProcessMessage(finger.Event(INPUT_UP, 100.0f, 120.0f));
        for (int i = 0; i < 240; ++i) {
            list.Simulate(kStep);
            list.Render(r);
            r.Clear();
        }
    };
    Round();
    g_allocations = 0;
    g_counting = true;
    Round();
    g_counting = false;
    EXPECT_EQ(g_allocations, 0);
#endif
}

}  // namespace
