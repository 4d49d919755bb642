/*
 * Round-trips a generated picture through EncodeJpeg and the host image decoder, then checks that
 * the writer returns false for missing pixels, impossible sizes and paths it can't open.
 */
#include "platform/host/jpeg_writer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/host/image.h"

namespace {

TEST(JpegWriter, EncodesWhatTheDecoderReadsBack) {
    // A horizontal grey ramp over an odd size.
    const int w = 37, h = 11;
    std::vector<uint8_t> rgb(size_t(w) * h * 3);
    // x * 7 peaks at 36 * 7 = 252, so the ramp fits a byte without wrapping. A wrap would add a
    // hard edge, which lossy coding could blur past the tolerance below.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) rgb[(size_t(y) * w + x) * 3 + c] = uint8_t(x * 7);
    std::vector<uint8_t> jpeg;
    ASSERT_TRUE(host::EncodeJpeg(rgb.data(), w, h, 95, jpeg));
    ASSERT_GT(jpeg.size(), 4u);
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);
    EXPECT_EQ(jpeg[jpeg.size() - 2], 0xFF);
    EXPECT_EQ(jpeg[jpeg.size() - 1], 0xD9);

    host::Image image;
    ASSERT_TRUE(image.InitWithImageData(jpeg.data(), jpeg.size()));
    ASSERT_EQ(image.Width(), w);
    ASSERT_EQ(image.Height(), h);
    int worst = 0;
    for (size_t i = 0; i < rgb.size(); ++i) worst = std::max(worst, std::abs(int(image.Data()[i]) - int(rgb[i])));
    EXPECT_LE(worst, 12);
}

TEST(JpegWriter, RefusesBadInput) {
    // Twelve bytes are exactly 2 x 2 x 3. The three bytes in out show that a refused call empties
    // old output.
    std::vector<uint8_t> rgb(12, 0), out(3, 1);
    EXPECT_FALSE(host::EncodeJpeg(nullptr, 2, 2, 90, out));
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(host::EncodeJpeg(rgb.data(), 0, 2, 90, out));
    EXPECT_FALSE(host::EncodeJpeg(rgb.data(), 2, -1, 90, out));
    // A JPEG stores its sides in 16 bits, so 65535 is the limit.
    EXPECT_FALSE(host::EncodeJpeg(rgb.data(), 70000, 1, 90, out));
    EXPECT_FALSE(host::WriteJpeg("/nonexistent-folder/x.jpeg", rgb.data(), 2, 2, 90));
    EXPECT_FALSE(host::WriteJpeg("", rgb.data(), 2, 2, 90));
}

}  // namespace
