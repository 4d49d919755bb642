/*
 * Decodes PNG or JPEG bytes into one packed pixel buffer. InitWithImageData picks the decoder by
 * signature, clears the image if decoding fails, and multiplies colour by alpha if asked. Both
 * libraries report fatal errors through callbacks that log and longjmp back into the decoder,
 * which frees the library state and returns false. Sizes are checked from the header before the
 * pixel buffer is allocated.
 */
#include "platform/host/image.h"

#include <png.h>
// jpeglib.h needs FILE and size_t declared first.
#include <cstdio>
#include <jpeglib.h>

#include <csetjmp>
#include <cstring>

#include "platform/host/log.h"

namespace host {

namespace {

// Everything the decoders change after setjmp lives behind a pointer, so a
// longjmp back never leaves a half-updated local behind.
struct PngSource {
    const uint8_t* data;
    size_t size;
    size_t offset;
};

// Feeds libpng from memory. The offset never passes the size, so the subtraction cannot wrap,
// whereas offset + length could. With size 100 and offset 90, a request for 20 exceeds the 10 left
// and fails.
void PngRead(png_structp png, png_bytep out, png_size_t length) {
    PngSource* src = static_cast<PngSource*>(png_get_io_ptr(png));
    if (length > src->size - src->offset) {
        png_error(png, "read past the end of the data");
        return;
    }
    std::memcpy(out, src->data + src->offset, length);
    src->offset += length;
}

// libpng requires that its error handler does not return; the jump lands at the setjmp in
// DecodePngRows.
void PngError(png_structp png, png_const_charp message) {
    Log("image", "png: %s", message);
    png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {}

// base must stay the first member, because JpegErrorExit casts the jpeg_error_mgr pointer back to
// the whole struct to reach jump.
struct JpegError {
    jpeg_error_mgr base;
    jmp_buf jump;
};

// libjpeg expects error_exit not to return, so this jumps back to DecodeJpeg. The message is
// formatted first, while the decompressor still exists.
void JpegErrorExit(j_common_ptr info) {
    char message[JMSG_LENGTH_MAX];
    info->err->format_message(info, message);
    Log("image", "jpeg: %s", message);
    longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

void JpegQuiet(j_common_ptr, int) {}

// The comparison is unsigned, so a huge header value cannot turn negative and slip through. At the
// limit, an RGBA image takes 4096 * 4096 * 4 bytes, or 64 MiB.
bool SizeOk(unsigned width, unsigned height) {
    return width > 0 && height > 0 && width <= unsigned(Image::kMaxSide) && height <= unsigned(Image::kMaxSide);
}

}  // namespace

int BytesPerPixel(PixelFormat format) {
    switch (format) {
        case PixelFormat::kRGBA8888: return 4;
        case PixelFormat::kRGB888: return 3;
        default: return 0;
    }
}

void Image::Clear() {
    width_ = height_ = 0;
    format_ = PixelFormat::kNone;
    pixels_.clear();
}

bool Image::InitWithImageData(const uint8_t* data, size_t size) {
    Clear();
    // The PNG signature is 8 bytes long; this also covers the three bytes read for JPEG.
    if (data == nullptr || size < 8) return false;
    bool ok = false;
    if (png_sig_cmp(const_cast<png_bytep>(data), 0, 8) == 0) {
        ok = DecodePng(data, size);
    } else if (data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) {
        ok = DecodeJpeg(data, size);
    } else {
        Log("image", "unknown image format");
    }
    // A decoder can fail after it has set the size and resized the buffer, so the partial image is
    // thrown away.
    if (!ok) {
        Clear();
        return false;
    }
    if (premultiply_ && format_ == PixelFormat::kRGBA8888) {
        for (size_t i = 0; i + 3 < pixels_.size(); i += 4) {
            unsigned a = pixels_[i + 3];
            // Adding 127 before dividing by 255 rounds to the nearest value: colour 100 with alpha
            // 129 gives 13027 / 255 = 51, where plain division would give 50. Alpha 255 leaves the
            // colour unchanged.
            for (int c = 0; c < 3; ++c) pixels_[i + c] = static_cast<uint8_t>((pixels_[i + c] * a + 127) / 255);
        }
    }
    return true;
}

// The row table is destroyed on the normal return from here, even when DecodePngRows ended through
// a jump to its setjmp.
bool Image::DecodePng(const uint8_t* data, size_t size) {
    std::vector<png_bytep> rows;
    return DecodePngRows(data, size, &rows);
}

bool Image::DecodePngRows(const uint8_t* data, size_t size, std::vector<uint8_t*>* rows) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    PngSource source = {data, size, 0};
    // Reached a second time when PngError jumps. png and info were assigned before this point, so
    // their values still hold for the clean-up.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &source, PngRead);
    png_read_info(png, info);
    png_uint_32 width = png_get_image_width(png, info);
    png_uint_32 height = png_get_image_height(png, info);
    if (!SizeOk(width, height)) {
        Log("image", "png of %ux%u refused", unsigned(width), unsigned(height));
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    int colorType = png_get_color_type(png, info);
    // A tRNS chunk counts as alpha because png_set_expand turns it into a full alpha channel; a
    // palette image with one decodes to four channels.
    bool alpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    // Together these bring palette, grey, low-bit and 16-bit images to 8-bit RGB or RGBA. They
    // must precede png_read_update_info, which makes the row size below reflect them.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    int channels = alpha ? 4 : 3;
    // The row pointers are spaced width * channels apart, so a longer row would write over the
    // next one, and past the buffer on the last.
    if (png_get_rowbytes(png, info) != size_t(width) * channels) {
        Log("image", "png: unexpected row layout");
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    width_ = static_cast<int>(width);
    height_ = static_cast<int>(height);
    format_ = alpha ? PixelFormat::kRGBA8888 : PixelFormat::kRGB888;
    pixels_.resize(size_t(width) * height * channels);
    rows->resize(height);
    // Taken after the resize, since the pointers lead into pixels_ and a later reallocation would
    // leave them dangling.
    for (png_uint_32 y = 0; y < height; ++y) (*rows)[y] = pixels_.data() + size_t(y) * width * channels;
    png_read_image(png, rows->data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

bool Image::DecodeJpeg(const uint8_t* data, size_t size) {
    jpeg_decompress_struct cinfo;
    JpegError error;
    // The error manager and the jump target are ready before jpeg_create_decompress, because that
    // call can already report an error.
    cinfo.err = jpeg_std_error(&error.base);
    error.base.error_exit = JpegErrorExit;
    error.base.emit_message = JpegQuiet;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    if (!SizeOk(cinfo.image_width, cinfo.image_height)) {
        Log("image", "jpeg of %ux%u refused", unsigned(cinfo.image_width),
                     unsigned(cinfo.image_height));
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // Asks libjpeg to convert to RGB; a conversion it does not offer ends in JpegErrorExit.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    if (cinfo.output_components != 3) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    width_ = static_cast<int>(cinfo.output_width);
    height_ = static_cast<int>(cinfo.output_height);
    format_ = PixelFormat::kRGB888;
    size_t rowBytes = size_t(width_) * 3;
    pixels_.resize(rowBytes * height_);
    // jpeg_read_scanlines advances output_scanline, which both ends the loop and places the row:
    // at width 10, scanline 2 starts at byte 60.
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = pixels_.data() + rowBytes * cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

}  // namespace host
