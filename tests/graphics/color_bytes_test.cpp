/*
 * Checks how an opacity becomes a byte and how a 0xRRGGBB colour becomes a vertex word stored as
 * R, G, B, A.
 */
#include "graphics/color_bytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

TEST(ColorBytes, OpacityIsClampedBeforeConversion) {
    // The product with 255 is cut, not rounded: 0.5 gives 127.5 and so 127, 0.999 gives 254. NaN
    // ends at 0.
    struct Case {
        float opacity;
        int want;
    } cases[] = {{0.0f, 0}, {1.0f, 255}, {0.5f, 127}, {1.0001f, 255}, {1.7f, 255},
                 {-0.2f, 0}, {-3.0f, 0}, {0.999f, 254}, {std::nanf(""), 0}};
    for (const Case& c : cases) EXPECT_EQ(OpacityToByte(c.opacity), c.want) << c.opacity;
}

TEST(ColorBytes, VertexColourLiesInMemoryAsRgba) {
    uint32_t word = VertexColor(0x123456, 1.0f);
    unsigned char bytes[4];
    std::memcpy(bytes, &word, 4);
    EXPECT_EQ(bytes[0], 0x12);
    EXPECT_EQ(bytes[1], 0x34);
    EXPECT_EQ(bytes[2], 0x56);
    EXPECT_EQ(bytes[3], 0xFF);
    EXPECT_EQ(VertexColor(0xFF123456, 0.0f) >> 24, 0u);  // a top byte is ignored
    EXPECT_EQ(VertexColor(0xFF123456, 0.0f) & 0xFFFFFF, 0x563412u);
}

}  // namespace
