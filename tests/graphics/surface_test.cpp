/*
 * Checks the byte layout of Surface: rows are padded to a multiple of four pixels, so code that
 * walks the data has to step by GetPitch. Known bytes are written to the buffer and looked for
 * after packing, copying and reformatting.
 */
#include "graphics/surface.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Width 5 becomes 8 pixels of 3 bytes, 24 in all; width 9 becomes 12 pixels, 36 bytes.
TEST(Surface, PitchRoundsTheWidthUpToFourPixels) {
    struct Case {
        int width;
        PIXELFORMAT format;
        int pitch;
    } cases[] = {{5, PixelFormatRGB888(), 24}, {4, PixelFormatRGBA8888(), 16}, {1, PixelFormatRGBA8888(), 16},
                 {8, PixelFormatRGB888(), 24}, {9, PixelFormatRGB888(), 36}};
    for (const Case& c : cases) {
        Surface s(c.width, 3, c.format);
        EXPECT_EQ(s.GetPitch(), c.pitch) << c.width;
        EXPECT_EQ(s.GetSize(), c.pitch * 3);
    }
}

TEST(Surface, FormatShiftsComeFromTheMasks) {
    PIXELFORMAT f = PixelFormatRGBA8888();
    EXPECT_EQ(f.redShift, 16);
    EXPECT_EQ(f.greenShift, 8);
    EXPECT_EQ(f.blueShift, 0);
    EXPECT_EQ(f.alphaShift, 24);
    EXPECT_EQ(PixelFormatRGB888().alphaShift, 32);
}

TEST(Surface, PixelBoundsCoverTheVisiblePixels) {
    Surface s(6, 5, PixelFormatRGBA8888());
    std::memset(s.GetData(), 0, s.GetSize());
    Nox::TRect<int> r(9, 9, 9, 9);
    s.CalculatePixelBounds(r);
    EXPECT_EQ(r.x, -1);
    EXPECT_EQ(r.y, -1);
    EXPECT_EQ(r.width, 1);
    EXPECT_EQ(r.height, 1);
    // Colour without alpha does not count.
    s.GetData()[0 * s.GetPitch() + 0 * 4 + 0] = 255;
    // Alpha is byte 3 of a pixel, and a value of 1 already counts. With (4, 1) and (2, 3) set, x
    // runs from 2 to 4 and y from 1 to 3, hence 3 x 3.
    s.GetData()[1 * s.GetPitch() + 4 * 4 + 3] = 1;
    s.GetData()[3 * s.GetPitch() + 2 * 4 + 3] = 255;
    s.CalculatePixelBounds(r);
    EXPECT_EQ(r.x, 2);
    EXPECT_EQ(r.y, 1);
    EXPECT_EQ(r.width, 3);
    EXPECT_EQ(r.height, 3);
    // A buffer cut down to its first row: the rows past it are not read.
    s.Reformat(6);
    s.CalculatePixelBounds(r);
    EXPECT_EQ(r.x, -1);
    EXPECT_EQ(r.y, -1);
    Surface empty;
    r = Nox::TRect<int>(7, 7, 7, 7);
    // A surface without data leaves the rectangle as it was, while a fully transparent one sets it
    // to -1, -1, 1, 1.
    empty.CalculatePixelBounds(r);
    EXPECT_EQ(r.x, 7);
}

TEST(Surface, GetPixelsPacksWholeRows) {
    Surface s(3, 4, PixelFormatRGBA8888());  // pitch 16, rows of 12
    for (int i = 0; i < s.GetSize(); ++i) s.GetData()[i] = static_cast<unsigned char>(i);
    unsigned char out[64];
    std::memset(out, 0xEE, sizeof(out));
    s.GetPixels(0, 30, out);  // room for two rows
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[11], 11);
    EXPECT_EQ(out[12], 16);  // second row read at the pitch
    EXPECT_EQ(out[23], 27);
    EXPECT_EQ(out[24], 0xEE);
    // The room would hold five rows, but the surface ends after four: 48 bytes, the last being 3 x
    // 16 + 11 = 59.
    s.GetPixels(0, 64, out);
    EXPECT_EQ(out[36], 48);
    EXPECT_EQ(out[47], 59);
    s.GetPixels(0, 64, nullptr);
}

TEST(Surface, CopiesAndReformatKeepBytes) {
    Surface s(4, 2, PixelFormatRGBA8888());
    for (int i = 0; i < s.GetSize(); ++i) s.GetData()[i] = static_cast<unsigned char>(i + 1);
    Surface copy(s);
    EXPECT_EQ(copy.GetPitch(), 16);
    EXPECT_NE(copy.GetData(), s.GetData());
    EXPECT_EQ(std::memcmp(copy.GetData(), s.GetData(), 32), 0);
    Surface assigned;
    assigned = s;
    EXPECT_EQ(assigned.GetHeight(), 2);
    EXPECT_EQ(assigned.GetData()[31], 32);
    unsigned char* p = s.Reformat(4, 3, PixelFormatRGBA8888());
    EXPECT_EQ(s.GetSize(), 48);
    EXPECT_EQ(p[31], 32);  // old bytes kept up to the old size
    // The argument counts pixels, 2 x 4 = 8 bytes, and the width stays 4. The format-only call
    // below works out the pitch from that width: 4 x 3 = 12.
    s.Reformat(2);
    EXPECT_EQ(s.GetSize(), 8);
    EXPECT_EQ(s.GetWidth(), 4);
    s.Reformat(PixelFormatRGB888());
    EXPECT_EQ(s.GetPitch(), 12);
}

}  // namespace
