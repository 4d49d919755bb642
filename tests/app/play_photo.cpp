// play_photo OUT.jpeg: writes a 480x640 stand-in for a camera photo (a face
// on a backdrop), so play runs can feed the photo editor a real JPEG.
#include <cstddef>
#include <cstdio>
#include <vector>

#include <jpeglib.h>  // after cstdio: it needs FILE and size_t

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: play_photo OUT.jpeg\n");
        return 2;
    }
    const int w = 480, h = 640;
    std::vector<unsigned char> rgb(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &rgb[(size_t(y) * w + x) * 3];
            const int dx = x - w / 2, dy = y - h / 2;
            const bool face = dx * dx * 16 + dy * dy * 9 < 160 * 160 * 16;
            const bool eye = ((dx + 60) * (dx + 60) + (dy + 50) * (dy + 50) < 400) ||
                             ((dx - 60) * (dx - 60) + (dy + 50) * (dy + 50) < 400);
            const bool mouth = dy > 60 && dy < 80 && dx > -70 && dx < 70;
            if (eye || mouth) p[0] = 40, p[1] = 30, p[2] = 30;
            else if (face) p[0] = 236, p[1] = 188, p[2] = 150;
            else p[0] = (unsigned char)(60 + y / 8), p[1] = 120, p[2] = (unsigned char)(200 - x / 8);
        }
    }
    FILE* out = std::fopen(argv[1], "wb");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    jpeg_stdio_dest(&c, out);
    c.image_width = w;
    c.image_height = h;
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 90, TRUE);
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
        JSAMPROW row = &rgb[size_t(c.next_scanline) * w * 3];
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    return std::fclose(out) == 0 ? 0 : 1;
}
