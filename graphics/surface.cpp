/*
 * Keeps a malloc-style pixel block in step with a width, height, pitch and format. Constructors,
 * assignment and the Reformat calls all size the block through Resize, which alone allocates it
 * and records its byte count. That count can be smaller than pitch x height, after a failed
 * allocation or Reformat(count), so the code that copies or scans rows checks against it.
 */
#include "graphics/surface.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

int Surface::PitchFor(int width, const PIXELFORMAT& format) {
    if (width <= 0) return 0;
    // Rounds the width up to 4 pixels: 5 pixels of 3 bytes take 8 x 3 = 24 bytes per row.
    return int(format.bytesPerPixel) * ((width + 3) & ~3);
}

Surface::Surface() : pixels(nullptr), lock(0), pitch(0), width(0), height(0), size(0) {}

Surface::Surface(const ResourceParams& params)
    : IResource(params), pixels(nullptr), lock(0), pitch(0), width(0), height(0), size(0) {}

Surface::Surface(int w, int h, const PIXELFORMAT& f)
    : pixels(nullptr), format(f), lock(0), pitch(PitchFor(w, f)), width(w), height(h), size(0) {
    Resize(pitch * (h > 0 ? h : 0));
}

Surface::Surface(const Surface& other)
    : IResource(other), pixels(nullptr), format(other.format), lock(0), pitch(other.pitch), width(other.width),
      height(other.height), size(0) {
    Resize(pitch * (height > 0 ? height : 0));
    if (pixels != nullptr && other.pixels != nullptr) {
        std::memcpy(pixels, other.pixels, size < other.size ? size : other.size);
    }
}

Surface& Surface::operator=(const Surface& other) {
    if (this == &other) return *this;
    IResource::operator=(other);
    format = other.format;
    pitch = other.pitch;
    width = other.width;
    height = other.height;
    // The lock value is not copied; the target starts at 0 again.
    lock = 0;
    Resize(pitch * (height > 0 ? height : 0));
    if (pixels != nullptr && other.pixels != nullptr) {
        // Resize may have kept a buffer of another size, so the smaller of the two sizes limits
        // the copy.
        std::memcpy(pixels, other.pixels, size < other.size ? size : other.size);
    }
    return *this;
}

Surface::~Surface() {
    std::free(pixels);
}

// Keeps size equal to the bytes really held by pixels. Zero or less frees the buffer and leaves a
// null pointer.
void Surface::Resize(int bytes) {
    if (bytes <= 0) {
        std::free(pixels);
        pixels = nullptr;
        size = 0;
        return;
    }
    if (bytes == size && pixels != nullptr) return;
    unsigned char* grown = static_cast<unsigned char*>(std::realloc(pixels, size_t(bytes)));
    // A failed realloc leaves the old block valid, so pixels and size must both stay as they are.
    if (grown == nullptr) return;  // the old buffer stays
    pixels = grown;
    size = bytes;
}

unsigned char* Surface::Reformat(int w, int h, const PIXELFORMAT& f) {
    width = w;
    height = h;
    format = f;
    pitch = PitchFor(w, f);
    Resize(pitch * (h > 0 ? h : 0));
    return pixels;
}

unsigned char* Surface::Reformat(const PIXELFORMAT& f) {
    return Reformat(width, height, f);
}

unsigned char* Surface::Reformat(int w, int h) {
    return Reformat(w, h, format);
}

unsigned char* Surface::Reformat(int count) {
    Resize(count > 0 ? count * 4 : 0);
    return pixels;
}

void Surface::GetPixels(int, int bytes, void* out) {
    if (out == nullptr || pixels == nullptr || width <= 0) return;
    int rowBytes = width * 4;
    // Whole rows only: width 8 gives 32-byte rows, so 100 bytes take 3 rows and the last 4 bytes
    // are not written.
    int rows = bytes / rowBytes;
    if (rows > height) rows = height;
    lock = 1;
    unsigned char* dst = static_cast<unsigned char*>(out);
    for (int y = 0; y < rows; ++y) {
        // 4-byte rows of a 3-byte surface would run past its last row.
        if (y * pitch + rowBytes > size) break;
        std::memcpy(dst + y * rowBytes, pixels + y * pitch, rowBytes);
    }
    lock = 0;
}

void Surface::CalculatePixelBounds(Nox::TRect<int>& bounds) {
    // Read as 32-bit words: only 4-byte pixels have room for that.
    if (pixels == nullptr || format.bytesPerPixel != 4) return;
    // The limits start inside out, so the first pixel found sets all four; maxX still at -1
    // afterwards means none was found.
    int minX = width, minY = height, maxX = -1, maxY = -1;
    lock = 1;
    for (int y = 0; y < height; ++y) {
        // A buffer cut short by Reformat(count) holds fewer rows.
        if (y * pitch + width * 4 > size) break;
        const unsigned char* row = pixels + y * pitch;
        for (int x = 0; x < width; ++x) {
            uint32_t word;
            std::memcpy(&word, row + x * 4, 4);
            // The top byte of the word is the alpha; on a little-endian machine that is the fourth
            // byte in memory.
            if ((word >> 24) == 0) continue;
            if (x < minX) minX = x;
            if (x > maxX) maxX = x;
            if (y < minY) minY = y;
            if (y > maxY) maxY = y;
        }
    }
    lock = 0;
    if (maxX < 0) {
        bounds = Nox::TRect<int>(-1, -1, 1, 1);
        return;
    }
    // Both limits are inclusive, hence the + 1: columns 2 to 5 give a width of 4.
    bounds = Nox::TRect<int>(minX, minY, maxX - minX + 1, maxY - minY + 1);
}
