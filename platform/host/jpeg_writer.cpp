/*
 * Compresses a packed RGB picture to JPEG bytes in memory and, for the file variant, hands the
 * finished bytes to WriteFileReplacing in one piece. Run drives libjpeg, whose errors jump back
 * into it, while EncodeJpeg checks the input first and owns the Encoder that outlives the jump.
 */
#include "platform/host/jpeg_writer.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include "platform/host/file_write.h"

namespace host {

namespace {

struct ErrorJump {
    // Must stay the first member: OnError casts the err pointer, which points here, to the whole
    // ErrorJump.
    jpeg_error_mgr mgr;
    jmp_buf jump;
};

void OnError(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->jump, 1); }

void OnMessage(j_common_ptr, int) {}

const int kMaxSide = 65500;  // JPEG's own limit

// Everything libjpeg touches across the jump lives here, outside the frame
// that setjmp saves, so no local is left indeterminate.
struct Encoder {
    jpeg_compress_struct info;
    ErrorJump error;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
};

bool Run(Encoder& e, const uint8_t* rgb, int width, int height, int quality) {
    // The handler and the jump target are set before jpeg_create_compress, since that call can
    // already raise an error.
    e.info.err = jpeg_std_error(&e.error.mgr);
    e.error.mgr.error_exit = OnError;
    e.error.mgr.emit_message = OnMessage;
    if (setjmp(e.error.jump)) {
        jpeg_destroy_compress(&e.info);
        return false;
    }
    jpeg_create_compress(&e.info);
    jpeg_mem_dest(&e.info, &e.buffer, &e.size);
    e.info.image_width = JDIMENSION(width);
    e.info.image_height = JDIMENSION(height);
    e.info.input_components = 3;
    e.info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&e.info);
    jpeg_set_quality(&e.info, quality, TRUE);
    jpeg_start_compress(&e.info, TRUE);
    while (e.info.next_scanline < e.info.image_height) {
        // The offset is computed in size_t: the last row of a 65500 by 65500 picture starts at
        // byte 65499 * 65500 * 3, about 12.9 billion, beyond 32 bits. jpeg_write_scanlines
        // advances next_scanline.
        JSAMPROW row = const_cast<JSAMPROW>(rgb + size_t(e.info.next_scanline) * size_t(width) * 3);
        jpeg_write_scanlines(&e.info, &row, 1);
    }
    jpeg_finish_compress(&e.info);
    jpeg_destroy_compress(&e.info);
    return true;
}

}  // namespace

bool EncodeJpeg(const uint8_t* rgb, int width, int height, int quality, std::vector<uint8_t>& out) {
    out.clear();
    if (!rgb || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
    if (quality < 1) quality = 1;
    if (quality > 100) quality = 100;
    Encoder* e = new Encoder();
    bool ok = Run(*e, rgb, width, height, quality);
    if (ok && e->buffer) out.assign(e->buffer, e->buffer + e->size);
    std::free(e->buffer);  // jpeg_mem_dest's buffer is the caller's to free
    delete e;
    return ok && !out.empty();
}

bool WriteJpeg(const char* path, const uint8_t* rgb, int width, int height, int quality) {
    if (!path || !*path) return false;
    std::vector<uint8_t> bytes;
    if (!EncodeJpeg(rgb, width, height, quality, bytes)) return false;
    return WriteFileReplacing(path, bytes.data(), bytes.size());
}

}  // namespace host
