/*
 * Checks three kinds of picture work: JPEG in both directions, writing animated GIFs, and reading
 * the screen back. The JPEG tests send pictures through the compressor and decoder, then feed the
 * decoder damaged or unsupported input and check that the target surface keeps its old contents.
 * The GIF tests look for known byte blocks in the output, and the last test draws two colours with
 * OpenGL to see which row comes first. Small helpers build the inputs, so no picture files are
 * needed.
 */
#include "shell/capture.h"

#include <gtest/gtest.h>

#include <GLES2/gl2.h>
#include <jpeglib.h>

#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/graphics.h"
#include "graphics/surface.h"
#include "platform/host/gl_program.h"
#include "tests/support/alloc_count.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/log_capture.h"

namespace {

// An independent encoder for colour models CompressJPEG never writes
// (grayscale, CMYK). libjpeg's default error handler is fine here: the input
// is ours.
Nox::Array<unsigned char> EncodeJpeg(int w, int h, int components, J_COLOR_SPACE space) {
    jpeg_compress_struct info;
    jpeg_error_mgr err;
    // The error handler must be in place before jpeg_create_compress, which can already report
    // errors through it.
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* mem = nullptr;
    unsigned long size = 0;
    // Given a null buffer, libjpeg allocates one with malloc and enlarges it as needed. It belongs
    // to the caller, hence the free at the end, and mem and size are final only after
    // jpeg_finish_compress.
    jpeg_mem_dest(&info, &mem, &size);
    info.image_width = JDIMENSION(w);
    info.image_height = JDIMENSION(h);
    info.input_components = components;
    info.in_color_space = space;
    // The defaults depend on the input colour space, so in_color_space has to be set before this
    // call.
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    // One row of 128s serves for every line, so a decoded grayscale pixel should be close to 128.
    std::vector<unsigned char> row(size_t(w) * components, 128);
    while (info.next_scanline < info.image_height) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&info, &r, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    Nox::Array<unsigned char> out;
    out.Push(0, int(size));
    std::memcpy(out.data, mem, size);
    std::free(mem);
    return out;
}

PIXELFORMAT Rgb24() { return PIXELFORMAT(1, 3, 0xFF0000, 0xFF00, 0xFF, 0); }

// Bytes in use on the C heap (the sanitizer build keeps its own books: 0).
size_t HeapInUse() {
#if TEST_COUNTS_ALLOCATIONS
    struct mallinfo2 m = mallinfo2();
    // glibc counts large blocks, which it maps separately, in hblkhd and not in uordblks. A whole
    // picture could be missed without the second term.
    return m.uordblks + m.hblkhd;
#else
    return 0;
#endif
}

}  // namespace

// A row of 37 pixels is 111 bytes, so packed rows and aligned rows differ and a mix-up of width
// and pitch skews the picture. Red runs across and green runs down, which also exposes swapped
// axes.
TEST(JpegTest, CompressThenDecompressAnOddWidthGradient) {
    const int w = 37, h = 21;
    std::vector<unsigned char> rgb(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &rgb[(size_t(y) * w + x) * 3];
            p[0] = uint8_t(x * 255 / (w - 1));
            p[1] = uint8_t(y * 255 / (h - 1));
            p[2] = 96;
        }
    Nox::Array<unsigned char> jpeg;
    ASSERT_EQ(CompressJPEG(rgb.data(), w, h, 85, jpeg), 1);
    ASSERT_GT(jpeg.count, 2);
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);

    Surface out;
    ASSERT_TRUE(DecompressJPEG(jpeg, out));
    ASSERT_EQ(out.GetWidth(), w);
    ASSERT_EQ(out.GetHeight(), h);
    EXPECT_EQ(out.GetPixelFormat().bytesPerPixel, 4u);
    int worst = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char* d = out.GetData() + size_t(y) * out.GetPitch() + x * 4;
            const unsigned char* s = &rgb[(size_t(y) * w + x) * 3];
            // JPEG is lossy, so the test keeps the largest difference in any channel and allows
            // 24. Alpha is not in the file and has to be exactly 255.
            for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(int(d[c]) - int(s[c])));
            EXPECT_EQ(d[3], 255);
        }
    EXPECT_LE(worst, 24);

    // Back to packed rows from the padded surface.
    Nox::Array<unsigned char> packed;
    SurfaceToPackedRGB(out, packed);
    // The alpha bytes and any row padding are dropped: 37 * 21 * 3 = 2331 bytes.
    EXPECT_EQ(packed.count, w * h * 3);
}

TEST(JpegTest, OnePixelFitsOneStepExactly) {
    const unsigned char px[3] = {10, 200, 30};
    Nox::Array<unsigned char> jpeg;
    ASSERT_EQ(CompressJPEG(px, 1, 1, 85, jpeg), 1);
    EXPECT_GT(jpeg.count, 100);
    EXPECT_LT(jpeg.count, 32768);
    EXPECT_EQ(jpeg[jpeg.count - 2], 0xFF);
    EXPECT_EQ(jpeg[jpeg.count - 1], 0xD9);  // ends exactly at the end-of-image mark
    Nox::Array<unsigned char> none;
    // Null pixels or a zero width are refused with 0, and the output array stays empty.
    EXPECT_EQ(CompressJPEG(nullptr, 1, 1, 85, none), 0);
    EXPECT_EQ(CompressJPEG(px, 0, 1, 85, none), 0);
    EXPECT_EQ(none.count, 0);
}

TEST(JpegTest, BadInputLeavesTheSurfaceAlone) {
    Surface out(4, 4, Rgb24());
    // A known fill makes any stray write into the surface visible.
    std::memset(out.GetData(), 0x5A, size_t(out.GetPitch()) * 4);
    Nox::Array<unsigned char> noise;
    // A fixed seed gives the same noise on each run.
    srand(7);
    for (int i = 0; i < 500; ++i) noise.Push(uint8_t(rand()));
    EXPECT_FALSE(DecompressJPEG(noise, out));
    Nox::Array<unsigned char> empty;
    EXPECT_FALSE(DecompressJPEG(empty, out));

    // A real JPEG cut in half.
    Nox::Array<unsigned char> cut = EncodeJpeg(64, 64, 3, JCS_RGB);
    // Drops the second half. What is left still begins as a real JPEG, so the decoder gets further
    // than with the empty array before it fails.
    cut.Pop(cut.count / 2);
    EXPECT_FALSE(DecompressJPEG(cut, out));

    EXPECT_EQ(out.GetWidth(), 4);
    EXPECT_EQ(out.GetPixelFormat().bytesPerPixel, 3u);
    EXPECT_EQ(out.GetData()[0], 0x5A);
}

// A damaged photo whose error comes in the middle of the scan, after the
// picture's storage exists: the decoder must free it and leave out alone.
TEST(JpegTest, AnErrorInTheScanFreesThePictureAndIsLogged) {
    const char* hex =
        "ffd8ffdb004300030202032302030303030403030405080505040405c2bd0000106100000c0b0a0b0b0d0e12100d0e110e0b0b10"
        "16101113141515150c0f171816141812141514ffdb004301030404050405"
        "0d050509140d0b0d141414141414341414141414141414141414141414141414141414141414141414141414141414141414141414"
        "1414141414ffc9001108028001e003012200021101031100ffda000c0301000211030100ba00ffdb";
    Nox::Array<unsigned char> photo;
    // Each pair of hex digits becomes one byte.
    for (size_t i = 0; hex[i] && hex[i + 1]; i += 2) photo.Push(uint8_t(std::strtoul(std::string(hex + i, 2).c_str(), nullptr, 16)));
    ASSERT_EQ(photo.count, 175);
    Surface out(4, 4, Rgb24());
    std::memset(out.GetData(), 0x5A, size_t(out.GetPitch()) * 4);
    test::LogCapture log;
    size_t before = HeapInUse();
    EXPECT_FALSE(DecompressJPEG(photo, out));
    size_t after = HeapInUse();
    // Its header announces 640 x 480: 921,600 bytes would stay behind.
    if (TEST_COUNTS_ALLOCATIONS) {
        // The margin leaves room for small allocations such as the captured log line, yet is far
        // below the 640 * 480 * 3 bytes of the picture.
        EXPECT_LT(after, before + 4096) << "the picture's storage leaked";
    }
    EXPECT_EQ(out.GetWidth(), 4);
    EXPECT_EQ(out.GetData()[0], 0x5A);
    ASSERT_EQ(log.Lines().size(), 1u);
    // The expected text stops before the reason, so the test does not depend on the decoder's
    // wording.
    EXPECT_EQ(log.Count("capture|a JPEG picture (175 bytes) does not decode: "), 1) << log.Lines()[0];
}

TEST(JpegTest, GrayscaleDecodesAndCmykIsRefused) {
    Surface out;
    ASSERT_TRUE(DecompressJPEG(EncodeJpeg(5, 3, 1, JCS_GRAYSCALE), out));
    EXPECT_EQ(out.GetWidth(), 5);
    // The last pixel: row 2 of 3, column 4 of 5, four bytes each. One gray value must fill all
    // three colours.
    const unsigned char* p = out.GetData() + out.GetPitch() * 2 + 4 * 4;
    EXPECT_NEAR(p[0], 128, 2);
    EXPECT_EQ(p[0], p[1]);
    EXPECT_EQ(p[1], p[2]);
    EXPECT_EQ(p[3], 255);
    EXPECT_FALSE(DecompressJPEG(EncodeJpeg(5, 3, 4, JCS_CMYK), out));
    EXPECT_EQ(out.GetWidth(), 5);
}

// The limit is inclusive: 4096 still decodes and 4097 does not.
TEST(JpegTest, RefusesPhotosOver4096PixelsASide) {
    Surface out;
    EXPECT_FALSE(DecompressJPEG(EncodeJpeg(4097, 2, 3, JCS_RGB), out));
    EXPECT_TRUE(DecompressJPEG(EncodeJpeg(4096, 2, 3, JCS_RGB), out));
}

namespace {

Nox::Array<Surface> GifFrames(int count) {
    Nox::Array<Surface> frames;
    for (int i = 0; i < count; ++i) {
        frames.Push(Surface(3, 2, Rgb24()));
        // Push stores the surface in the array, so the pixels are written through a reference to
        // the stored one.
        Surface& s = frames.Last();
        std::memset(s.GetData(), 0, size_t(s.GetPitch()) * 2);
        unsigned char* p = s.GetData();
        p[0] = 0xFF;  // (255, 0, 0) -> 0xE0
        p[1] = 0x00;
        p[2] = 0x00;
        p[3] = 0x12;  // (0x12, 0x9C, 0xC0) -> 0x00 | 0x10 | 0x03
        p[4] = 0x9C;
        p[5] = 0xC0;
    }
    return frames;
}

size_t Find(const std::vector<unsigned char>& hay, const void* needle, size_t n, size_t from = 0) {
    // Adding n to the index, rather than subtracting it from the size, avoids an unsigned wrap
    // when the needle is longer than the data.
    for (size_t i = from; i + n <= hay.size(); ++i)
        if (std::memcmp(&hay[i], needle, n) == 0) return i;
    return std::string::npos;
}

}  // namespace

TEST(GifTest, HeaderLoopDelaysAndPalette) {
    Nox::Array<Surface> frames = GifFrames(2);
    std::vector<unsigned char> buffer(4096);
    uint32_t n = SaveGif(frames, 0.1f, 1.5f, buffer.data(), uint32_t(buffer.size()));
    // The 13 header bytes and a palette of 256 * 3 already make 781, before any frame.
    ASSERT_GT(n, 800u);
    buffer.resize(n);
    EXPECT_EQ(std::memcmp(buffer.data(), "GIF89a", 6), 0);
    EXPECT_EQ(buffer[6] | buffer[7] << 8, 3);
    EXPECT_EQ(buffer[8] | buffer[9] << 8, 2);
    // Global map of 256 entries: entry (7,7,3) is (254, 254, 255) (7 x 36.42857 truncates), entry (1,2,1) is (36, 72, 85).
    const unsigned char* map = &buffer[13];
    EXPECT_EQ(map[0xFF * 3], 254);
    EXPECT_EQ(map[0xFF * 3 + 1], 254);
    EXPECT_EQ(map[0xFF * 3 + 2], 255);
    // The index packs three bits of red, three of green and two of blue: 32 + 8 + 1 = 41. Blue has
    // only four levels, so its step is 85.
    int e = (1 << 5) | (2 << 2) | 1;
    EXPECT_EQ(map[e * 3], 36);
    EXPECT_EQ(map[e * 3 + 1], 72);
    EXPECT_EQ(map[e * 3 + 2], 85);

    // The application block that makes a GIF repeat; the final two zero bytes are the loop count,
    // and 0 means forever.
    const unsigned char loop[] = {0x21, 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1, 0, 0};
    EXPECT_NE(Find(buffer, loop, sizeof(loop)), std::string::npos);
    // Delays are stored in hundredths of a second, low byte first: 0.1 s is 10, and the last
    // frame's 1.5 s is 150. The second search starts after the first match, so the order is
    // checked too.
    const unsigned char first[] = {0x21, 0xF9, 4, 4, 10, 0, 0, 0};
    const unsigned char last[] = {0x21, 0xF9, 4, 4, 150, 0, 0, 0};
    size_t at = Find(buffer, first, sizeof(first));
    ASSERT_NE(at, std::string::npos);
    EXPECT_NE(Find(buffer, last, sizeof(last), at + 1), std::string::npos);
    EXPECT_EQ(buffer.back(), 0x3B);
}

// With room for 10 bytes, SaveGif writes the first 10 and returns 10; the untouched 0xEE at index
// 10 shows it stopped there. An empty frame list writes nothing.
TEST(GifTest, ShortBufferTakesWhatFitsAndNothingIsEmpty) {
    Nox::Array<Surface> frames = GifFrames(1);
    unsigned char small[16];
    std::memset(small, 0xEE, sizeof(small));
    EXPECT_EQ(SaveGif(frames, 0.1f, 0.1f, small, 10), 10u);
    EXPECT_EQ(std::memcmp(small, "GIF89a", 6), 0);
    EXPECT_EQ(small[10], 0xEE);
    Nox::Array<Surface> none;
    EXPECT_EQ(SaveGif(none, 0.1f, 0.1f, small, 10), 0u);
}

class CaptureTest : public GlTest {};

TEST_F(CaptureTest, ReadsTheScreenTopRowFirstIntoAPaddedSurface) {
    host::SetShaderDirectory(testgl::ShaderDir());
    Graphics device;
    device.Initialize();
    int w = gl->Width(), h = gl->Height();
    SetDisplaySize(w, h);
    glEnable(GL_SCISSOR_TEST);
    // OpenGL counts rows from the bottom, so starting at h / 2 paints the upper half red; the
    // lower half turns blue next.
    glScissor(0, h / 2, w, h / 2);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(0, 0, w, h / 2);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    Surface shot;
    CaptureScreen(0, 0, 5, h, shot);  // 5 wide: rows padded to 8 pixels
    ASSERT_EQ(shot.GetWidth(), 5);
    // Five pixels take 15 bytes, but rows are padded to 8 pixels: 8 * 3 = 24.
    ASSERT_EQ(shot.GetPitch(), 24);
    const unsigned char* top = shot.GetData();
    // OpenGL reads the bottom row first, so without a flip this last row would be the red one.
    const unsigned char* bottom = shot.GetData() + size_t(h - 1) * shot.GetPitch();
    for (int x = 0; x < 5; ++x) {
        EXPECT_EQ(top[x * 3], 255) << x;
        EXPECT_EQ(top[x * 3 + 2], 0) << x;
        EXPECT_EQ(bottom[x * 3], 0) << x;
        EXPECT_EQ(bottom[x * 3 + 2], 255) << x;
    }
}
