/*
 * Encodes small PNG and JPEG files in memory, decodes them with host::Image, and checks the size,
 * pixel format and bytes that come out. PNG is lossless, so those bytes are compared exactly,
 * while JPEG samples get a tolerance. The failure test damages well-formed files or exceeds the
 * side limit, and expects an image that refuses them to stay empty. Nothing is read from disk, so
 * each expected value can be traced to the arrays in the test.
 */
#include "platform/host/image.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <jpeglib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/png_writer.h"

namespace {

using testpng::MakePng;

// Every scanline is written from the same row, so the picture is one flat colour. Flat areas
// survive lossy compression almost unchanged, which is what makes a small tolerance enough in the
// decode test.
std::vector<uint8_t> MakeJpeg(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    // The error handler has to be in place before jpeg_create_compress, because libjpeg reports
    // even its setup errors through it.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* mem = nullptr;
    unsigned long memSize = 0;
    // Given a null buffer of size zero, libjpeg allocates the output itself and enlarges it as
    // needed.
    jpeg_mem_dest(&cinfo, &mem, &memSize);
    cinfo.image_width = w;
    cinfo.image_height = h;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults are derived from in_color_space, so that is set first. Quality comes afterwards
    // because this call would reset it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> row(size_t(w) * 3);
    for (int x = 0; x < w; ++x) {
        row[x * 3] = r;
        row[x * 3 + 1] = g;
        row[x * 3 + 2] = b;
    }
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&cinfo, &p, 1);
    }
    jpeg_finish_compress(&cinfo);
    // mem and memSize are final only once jpeg_finish_compress has flushed the last bytes, so the
    // copy waits for it.
    std::vector<uint8_t> out(mem, mem + memSize);
    jpeg_destroy_compress(&cinfo);
    // Destroying the compressor does not release the memory destination's buffer, which belongs to
    // the caller.
    free(mem);
    return out;
}

TEST(Image, PngColourTypesDecodeToStraightRgbOrRgba) {
    // 2 x 1 images: pixel 0 and pixel 1.
    std::vector<uint8_t> rgba = {255, 0, 0, 128, 0, 0, 255, 0};
    std::vector<uint8_t> rgb = {10, 20, 30, 40, 50, 60};
    // Two bytes per pixel, grey then alpha: the pair 100, 200 must expand to 100, 100, 100, 200.
    std::vector<uint8_t> grayAlpha = {100, 200, 7, 9};
    // Index 1 comes first, so pixel 0 takes palette entry 1 (9, 8, 7) with alpha 64, and pixel 1
    // takes entry 0, opaque black.
    std::vector<uint8_t> indexed = {1, 0};
    std::vector<uint8_t> palette = {0, 0, 0, 9, 8, 7};
    std::vector<uint8_t> trns = {255, 64};
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        host::PixelFormat format;
        std::vector<uint8_t> pixels;
    } cases[] = {
        {"rgba", MakePng(2, 1, 6, rgba), host::PixelFormat::kRGBA8888, rgba},
        {"rgb", MakePng(2, 1, 2, rgb), host::PixelFormat::kRGB888, rgb},
        {"gray+alpha", MakePng(2, 1, 4, grayAlpha), host::PixelFormat::kRGBA8888, {100, 100, 100, 200, 7, 7, 7, 9}},
        {"palette+trns", MakePng(2, 1, 3, indexed, palette, trns), host::PixelFormat::kRGBA8888,
         {9, 8, 7, 64, 0, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host::Image image;
        ASSERT_TRUE(image.InitWithImageData(c.file.data(), c.file.size()));
        EXPECT_EQ(image.Width(), 2);
        EXPECT_EQ(image.Height(), 1);
        EXPECT_EQ(image.Format(), c.format);
        ASSERT_EQ(image.DataSize(), c.pixels.size());
        EXPECT_EQ(std::vector<uint8_t>(image.Data(), image.Data() + image.DataSize()), c.pixels);
    }
}

TEST(Image, RowsComeTopFirstAndPremultiplyIsOptIn) {
    std::vector<uint8_t> px = {200, 100, 50, 128,  // top row
                               1, 2, 3, 255};      // bottom row
    std::vector<uint8_t> file = MakePng(1, 2, 6, px);
    host::Image straight;
    ASSERT_TRUE(straight.InitWithImageData(file.data(), file.size()));
    EXPECT_EQ(straight.Data()[0], 200);
    // Byte 4 starts the second row: the image is one RGBA pixel wide and its rows are packed
    // without padding.
    EXPECT_EQ(straight.Data()[4], 1);
    host::Image pre;
    // Set before decoding, since the flag takes effect while the image data is being read in.
    pre.SetPremultipliedAlpha(true);
    ASSERT_TRUE(pre.InitWithImageData(file.data(), file.size()));
    EXPECT_EQ(pre.Data()[0], 100);  // 200 * 128 / 255 rounded
    EXPECT_EQ(pre.Data()[3], 128);
    EXPECT_EQ(pre.Data()[4], 1);
}

TEST(Image, JpegDecodesToRgb) {
    std::vector<uint8_t> file = MakeJpeg(17, 9, 200, 40, 90);
    host::Image image;
    ASSERT_TRUE(image.InitWithImageData(file.data(), file.size()));
    EXPECT_EQ(image.Width(), 17);
    EXPECT_EQ(image.Height(), 9);
    EXPECT_EQ(image.Format(), host::PixelFormat::kRGB888);
    EXPECT_EQ(image.BitsPerPixel(), 24);
    // Pixel (8, 4), the centre of the 17 x 9 picture: (4 * 17 + 8) * 3 gives byte offset 228.
    const uint8_t* p = image.Data() + (4 * 17 + 8) * 3;
    EXPECT_NEAR(p[0], 200, 4);
    EXPECT_NEAR(p[1], 40, 4);
    EXPECT_NEAR(p[2], 90, 4);
}

TEST(Image, BadInputFailsCleanly) {
    std::vector<uint8_t> png = MakePng(4, 4, 6, std::vector<uint8_t>(64, 7));
    std::vector<uint8_t> jpeg = MakeJpeg(16, 16, 1, 2, 3);
    std::vector<uint8_t> truncatedPng(png.begin(), png.begin() + png.size() / 2);
    std::vector<uint8_t> truncatedJpeg(jpeg.begin(), jpeg.begin() + 40);
    std::vector<uint8_t> corruptPng = png;
    corruptPng[corruptPng.size() - 20] ^= 0xFF;  // inside IDAT: CRC or inflate fails
    std::vector<uint8_t> garbage(100, 0x42);
    // One pixel past the largest side. Colour type 0 is grey at one byte per pixel, so 4097 bytes
    // fill the row.
    std::vector<uint8_t> oversized = MakePng(4097, 1, 0, std::vector<uint8_t>(4097, 0));
    std::vector<uint8_t> tall = MakePng(1, 5000, 0, std::vector<uint8_t>(5000, 0));
    struct Case {
        const char* name;
        const std::vector<uint8_t>* bytes;
    } cases[] = {{"truncated png", &truncatedPng}, {"truncated jpeg", &truncatedJpeg}, {"corrupt png", &corruptPng},
                 {"garbage", &garbage},            {"4097 wide", &oversized},         {"5000 tall", &tall}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host::Image image;
        EXPECT_FALSE(image.InitWithImageData(c.bytes->data(), c.bytes->size()));
        // A refused file leaves no partial state: no pixels, zero width and no format.
        EXPECT_EQ(image.Data(), nullptr);
        EXPECT_EQ(image.Width(), 0);
        EXPECT_EQ(image.Format(), host::PixelFormat::kNone);
    }
    // The same object fails twice and then decodes a good file, so a failure must not spoil later
    // use.
    host::Image image;
    EXPECT_FALSE(image.InitWithImageData(nullptr, 10));
    EXPECT_FALSE(image.InitWithImageData(png.data(), 4));
    // The largest accepted side.
    std::vector<uint8_t> widest = MakePng(4096, 1, 0, std::vector<uint8_t>(4096, 9));
    EXPECT_TRUE(image.InitWithImageData(widest.data(), widest.size()));
    EXPECT_EQ(image.Width(), 4096);
}

}  // namespace
