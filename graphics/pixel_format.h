// PIXELFORMAT: the layout of a pixel in a surface or texture.
#pragma once

struct PIXELFORMAT {
    int type;  // 0 none, 1 RGB of 3 bytes, 2 RGBA of 4 bytes
    unsigned bytesPerPixel;
    int reserved;  // copied with the rest, never read
    int alphaShift;
    int redShift;
    int greenShift;
    int blueShift;
    unsigned alphaMask;
    unsigned redMask;
    unsigned greenMask;
    unsigned blueMask;

    PIXELFORMAT()
        : type(0), bytesPerPixel(0), reserved(0), alphaShift(0), redShift(0), greenShift(0), blueShift(0),
          alphaMask(0), redMask(0), greenMask(0), blueMask(0) {}

    // Each shift is the number of trailing zero bits of its mask (32 for 0).
    PIXELFORMAT(int t, unsigned bpp, unsigned red, unsigned green, unsigned blue, unsigned alpha)
        : type(t), bytesPerPixel(bpp), reserved(0), alphaShift(Shift(alpha)), redShift(Shift(red)),
          greenShift(Shift(green)), blueShift(Shift(blue)), alphaMask(alpha), redMask(red), greenMask(green),
          blueMask(blue) {}

    static int Shift(unsigned mask) {
        if (mask == 0) return 32;
        int n = 0;
        while ((mask & 1u) == 0) {
            mask >>= 1;
            ++n;
        }
        return n;
    }
};

// The formats in use: screen captures and decoded photos.
inline PIXELFORMAT PixelFormatRGB888() {
    return PIXELFORMAT(1, 3, 0xFF0000, 0xFF00, 0xFF, 0);
}
inline PIXELFORMAT PixelFormatRGBA8888() {
    return PIXELFORMAT(2, 4, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000);
}
