// play_photo OUT.jpeg: writes a 480x640 stand-in for a camera photo, so play
// runs can feed the photo editor a real JPEG. Its four quarters have colours
// of their own (cyan top left, yellow top right, magenta bottom left, lime
// bottom right), none of them a face brick's or a backdrop's, so a picture of
// it shows which way up and round it is.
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
    static const unsigned char kQuarters[4][3] = {{0, 190, 230}, {245, 210, 0}, {220, 0, 200}, {140, 225, 0}};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const unsigned char* q = kQuarters[(y >= h / 2) * 2 + (x >= w / 2)];
            unsigned char* p = &rgb[(size_t(y) * w + x) * 3];
            p[0] = q[0], p[1] = q[1], p[2] = q[2];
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
