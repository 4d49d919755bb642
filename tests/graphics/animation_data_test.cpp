/*
 * Checks how a frame rectangle in pixels becomes texture coordinates, and how a frame number picks
 * a cell of the sheet. Initialize divides by the texture size, and GetFrameAnim steps from that
 * first cell by du and dv.
 */
#include "graphics/animation_data.h"

#include <gtest/gtest.h>

#include "fake_texture.h"

namespace {

TEST(AnimationDataTest, DefaultIsZeroedAndNullTextureCountsAs32) {
    AnimationData zero;
    EXPECT_EQ(zero.texture, nullptr);
    EXPECT_EQ(zero.width, 0);
    EXPECT_EQ(zero.frames, 0);
    EXPECT_EQ(zero.du, 0.0f);

    AnimationData none(nullptr);
    EXPECT_EQ(none.width, 32);
    EXPECT_EQ(none.height, 32);
    EXPECT_EQ(none.du, 1.0f);
    EXPECT_EQ(none.frames, 1);
    EXPECT_EQ(none.framesX, 1);
    EXPECT_EQ(none.framesY, 1);
}

TEST(AnimationDataTest, InitializeOnA512By256Texture) {
    FakeTexture tex(512, 256);
    AnimationData a;
    // On 512 by 256, u is 64 / 512 = 0.125 and dv is 64 / 256 = 0.25; such binary fractions are
    // exact, so EXPECT_EQ will do.
    a.Initialize(&tex, 64, 32, 128, 64, 12, 4, 3);
    EXPECT_EQ(a.texture, &tex);
    EXPECT_EQ(a.u, 0.125f);
    EXPECT_EQ(a.v, 0.125f);
    EXPECT_EQ(a.du, 0.25f);
    EXPECT_EQ(a.dv, 0.25f);
    EXPECT_EQ(a.width, 128);
    EXPECT_EQ(a.height, 64);
    EXPECT_EQ(a.frames, 12);

    AnimationData whole(&tex);
    EXPECT_EQ(whole.width, 512);
    EXPECT_EQ(whole.height, 256);
    EXPECT_EQ(whole.du, 1.0f);
    EXPECT_EQ(whole.dv, 1.0f);
}

TEST(AnimationDataTest, GetFrameAnimWalksTheGrid) {
    FakeTexture tex(512, 256);
    AnimationData grid;
    grid.Initialize(&tex, 64, 32, 128, 64, 12, 4, 3);
    // The column is n % 4 and the row n / 4 % 3: 11 gives 3 and 2, 12 gives 0 and 0. For -1, C++
    // division truncates towards zero, leaving column -1 and row 0.
    struct Case {
        int n;
        float u, v;
    } cases[] = {
        {0, 0.125f, 0.125f},
        {5, 0.125f + 0.25f, 0.125f + 0.25f},  // column 1, row 1
        {11, 0.125f + 0.75f, 0.125f + 0.5f},
        {12, 0.125f, 0.125f},  // past the count wraps by the grid
        {-1, 0.125f - 0.25f, 0.125f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        AnimationData f = grid.GetFrameAnim(c.n);
        EXPECT_FLOAT_EQ(f.u, c.u);
        EXPECT_FLOAT_EQ(f.v, c.v);
        EXPECT_EQ(f.frames, 1);
        EXPECT_EQ(f.framesX, 1);
        EXPECT_EQ(f.framesY, 1);
        EXPECT_EQ(f.width, 128);
    }
    AnimationData single;
    single.Initialize(&tex, 64, 32, 128, 64, 1, 1, 1);
    EXPECT_EQ(single.GetFrameAnim(7).u, 0.125f);
    EXPECT_EQ(single.GetFrameAnim(7).v, 0.125f);

    AnimationData zero;  // a missing sheet: no division by a zero grid
    EXPECT_EQ(zero.GetFrameAnim(3).u, 0.0f);
}

}  // namespace
