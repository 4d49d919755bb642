/*
 * Turns a packed RGBA buffer into a PNG through libpng. WritePng checks the arguments, builds the
 * row pointers and owns the file, while WriteRows makes the libpng calls, so the vector stays
 * outside the frame that longjmp returns to.
 */
#include "platform/host/png_writer.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

namespace host {

namespace {

// libpng reports errors by longjmp; nothing with a destructor may live in here.
bool WriteRows(FILE* f, png_bytep* rows, int width, int height) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // An error in any libpng call below returns here with a nonzero value, so this one branch
    // frees both structs.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, f);
    // Level 1: screenshots are many and large; size matters less than time.
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool WritePng(const char* path, const unsigned char* rgba, int width, int height) {
    if (!path || !rgba || width <= 0 || height <= 0) return false;
    // Rows lie width * 4 bytes apart without padding: at width 100, row 2 starts at byte 800.
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[size_t(y)] = const_cast<png_bytep>(rgba + size_t(y) * size_t(width) * 4);
    FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    bool ok = WriteRows(f, rows.data(), width, height);
    // fclose flushes buffered bytes, so a full disk may show only here.
    if (std::fclose(f) != 0) ok = false;
    if (!ok) std::remove(path);
    return ok;
}

}  // namespace host
