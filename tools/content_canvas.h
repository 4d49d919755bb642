// Canvas: a Cairo ARGB image the content generator paints its art on, with
// the few looks every picture shares (bevels, soft shadows, outlines) and a
// PNG encoder that writes the same bytes on every run.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

namespace Content {

// The one palette of the game's art, 0xRRGGBB.
enum : unsigned {
    kSky = 0x4FC3F7,
    kSkyDeep = 0x1E88E5,
    kNavy = 0x1A237E,
    kInk = 0x2B2250,
    kCream = 0xFFF8E7,
    kSun = 0xFFC928,
    kOrange = 0xFF8A1E,
    kCoral = 0xFF5A5F,
    kRed = 0xE53935,
    kMint = 0x3DDC97,
    kGreen = 0x2EAD4B,
    kGrape = 0x8E5CF7,
    kPink = 0xFF7EB9,
    kWhite = 0xFFFFFF,
    kBrown = 0x8D5A2B,
};

// Channel k (0 red, 1 green, 2 blue) of rgb as 0..1, optionally lightened
// (amount > 0, towards white) or darkened (amount < 0, towards black).
double Channel(unsigned rgb, int k, double amount = 0.0);
void SetColor(cairo_t* cr, unsigned rgb, double alpha = 1.0, double shade = 0.0);

class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int Width() const { return width; }
    int Height() const { return height; }
    cairo_t* Cr() { return cr; }
    cairo_surface_t* Surface() { return surface; }

    // Every pixel of this canvas at (x, y) over the target, with alpha.
    void PaintOnto(cairo_t* target, double x, double y, double alpha = 1.0);
    // Blurs the image in place: three box passes of the radius (a near
    // gaussian), on all four channels.
    void Blur(int radius);
    // Straight (not premultiplied) RGBA bytes, top row first.
    std::vector<unsigned char> Rgba() const;
    // A PNG with no time or text chunks, so equal pictures give equal bytes.
    bool EncodePng(std::vector<unsigned char>& out) const;

private:
    int width, height;
    cairo_surface_t* surface;
    cairo_t* cr;
};

// Straight RGBA bytes (top row first) as a PNG with no time or text chunks.
bool EncodeRgbaPng(int width, int height, const std::vector<unsigned char>& rgba, std::vector<unsigned char>& out);

// Path of a rectangle with round corners (radius clamped to the size).
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);

// A soft drop shadow of a rounded rectangle, painted under what follows.
void SoftShadow(cairo_t* cr, double x, double y, double w, double h, double r, double dy, int blur,
                double alpha);

// A raised, glossy rounded slab: a darker lip below, a vertical gradient
// face, a thin light rim and a gloss band over the top half.
void BevelSlab(cairo_t* cr, double x, double y, double w, double h, double r, unsigned rgb);

// Text centred on (cx, cy) from the font file at the size, filled over an
// outline of the given width (0: none). Unhinted outlines, so the picture
// does not depend on the machine's font settings.
void OutlinedLabel(cairo_t* cr, const char* text, const std::string& fontFile, double size, double cx,
                   double cy, unsigned fill, unsigned outline, double outlineWidth);
// The width OutlinedLabel's text takes without its outline (0 without the font).
double LabelWidth(const char* text, const std::string& fontFile, double size);

}  // namespace Content
