// play_check PNG...: fails when a screenshot of a play run shows nothing.
// Blank: one colour (to 4 bits a channel) covers nearly the whole frame.
// Dark: most of the frame is black, as when the backdrop or the board is lost.
#include <png.h>

#include <cstdio>
#include <vector>

namespace {

const double kBlankShare = 0.97;
const double kDarkShare = 0.5;
const int kDarkLuma = 12;

bool Read(const char* file, png_image& image, std::vector<unsigned char>& pixels) {
    image = png_image();
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file)) return false;
    image.format = PNG_FORMAT_RGB;
    pixels.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
}

// 0 fine, 1 not shown, 2 unreadable.
int Check(const char* file) {
    png_image image;
    std::vector<unsigned char> px;
    if (!Read(file, image, px) || image.width == 0 || image.height == 0) {
        std::printf("%s: cannot read\n", file);
        return 2;
    }
    const size_t n = size_t(image.width) * image.height;
    std::vector<size_t> bins(4096, 0);
    size_t dark = 0;
    for (size_t i = 0; i < n; ++i) {
        const unsigned char* p = &px[i * 3];
        ++bins[(p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4)];
        if ((p[0] * 299 + p[1] * 587 + p[2] * 114) / 1000 < kDarkLuma) ++dark;
    }
    size_t top = 0;
    for (size_t b : bins) top = b > top ? b : top;
    const double one = double(top) / n, black = double(dark) / n;
    std::printf("%s: %ux%u, top colour %.0f%%, dark %.0f%%\n", file, image.width, image.height, 100 * one,
                100 * black);
    if (one >= kBlankShare) {
        std::printf("%s: blank\n", file);
        return 1;
    }
    if (black >= kDarkShare) {
        std::printf("%s: mostly black\n", file);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: play_check PNG...\n");
        return 2;
    }
    int worst = 0;
    for (int i = 1; i < argc; ++i) {
        int r = Check(argv[i]);
        worst = r > worst ? r : worst;
    }
    return worst;
}
