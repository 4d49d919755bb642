/*
 * Draws the customize, photo and rotate buttons, a padlock and the share logo, and registers them
 * as sprites. Each drawing function works back to front on the canvas it is given, mostly a
 * shadow, then a bevelled slab, then the label or symbol, with positions taken from the canvas
 * size. AddSkinsArt pairs the functions with names and sizes and appends them to the caller's
 * list. No state is kept between pictures.
 */
#include "tools/art_areas.h"

#include <cmath>

#include "tools/art_kit.h"
#include "tools/content_fonts.h"

namespace Content {

namespace {

// Two frames stacked: the label lit, then dimmed; the carousel blinks it.
void DrawCustomize(Canvas& c) {
    cairo_t* cr = c.Cr();
    // Here h is the height of one frame, half the canvas: 56 of 112. The slab covers 3 to 47 of
    // it, and the clear strip below separates the frames.
    double w = c.Width(), h = c.Height() / 2.0;
    for (int k = 0; k < 2; ++k) {
        double y = k * h;
        SoftShadow(cr, 8, y + 3, w - 16, h - 12, (h - 12) / 2, 4, 3, 0.4);
        BevelSlab(cr, 8, y + 3, w - 16, h - 12, (h - 12) / 2, k == 0 ? kPink : kGrape);
        OutlinedLabel(cr, "CUSTOMIZE", kSpartanBlack, 26, w / 2, y + h / 2 - 4, k == 0 ? kWhite : kCream, kInk, 3);
    }
}

// A padlock, its shackle above a golden body with a keyhole.
void DrawLock(Canvas& c) {
    cairo_t* cr = c.Cr();
    double w = c.Width(), h = c.Height();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, w * 0.14);
    // Angles from pi to 2 pi trace the upper half, ending on the right, where the line continues
    // down as a leg. The left leg needs its own move. Both stop at 0.5 h, below the body's top at
    // 0.46 h, so the body painted later hides their ends.
    cairo_arc(cr, w / 2, h * 0.42, w * 0.24, kPi, 2 * kPi);
    cairo_line_to(cr, w / 2 + w * 0.24, h * 0.5);
    cairo_move_to(cr, w / 2 - w * 0.24, h * 0.42);
    cairo_line_to(cr, w / 2 - w * 0.24, h * 0.5);
    SetColor(cr, kInk);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, w * 0.08);
    SetColor(cr, 0xC9CED6);
    cairo_stroke(cr);
    SoftShadow(cr, w * 0.12, h * 0.46, w * 0.76, h * 0.48, w * 0.1, 3, 3, 0.45);
    BevelSlab(cr, w * 0.12, h * 0.46, w * 0.76, h * 0.48, w * 0.1, kSun);
    cairo_new_path(cr);
    cairo_arc(cr, w / 2, h * 0.64, w * 0.07, 0, 2 * kPi);
    // The slot overlaps the circle above it. Both outlines run clockwise, so the default winding
    // rule fills the overlap too.
    cairo_move_to(cr, w / 2 - w * 0.035, h * 0.66);
    cairo_line_to(cr, w / 2 + w * 0.035, h * 0.66);
    cairo_line_to(cr, w / 2 + w * 0.05, h * 0.8);
    cairo_line_to(cr, w / 2 - w * 0.05, h * 0.8);
    cairo_close_path(cr);
    SetColor(cr, kInk);
    cairo_fill(cr);
}

void DrawTakePhoto(Canvas& c) { Button(c, kSkyDeep, "TAKE PHOTO", 36); }
void DrawChoosePhoto(Canvas& c) { Button(c, kGrape, "CHOOSE PHOTO", 36); }
void DrawOkayWide(Canvas& c) { Button(c, kMint, "OKAY!", 44); }

// A round button with an arrow going most of the way round, clockwise for
// dir +1, mirrored for -1.
void DrawRotate(Canvas& c, double dir) {
    cairo_t* cr = c.Cr();
    double s = c.Width();
    SoftShadow(cr, 6, 6, s - 12, s - 14, (s - 12) / 2, 4, 3, 0.45);
    BevelSlab(cr, 6, 6, s - 12, s - 14, (s - 12) / 2, kOrange);
    double cx = s / 2, cy = s / 2 - 3, r = s * 0.2;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // A dir of -1 flips x about the button's centre, so one set of angles serves both arrows. The
    // save and restore keep the flip from leaking out.
    cairo_scale(cr, dir, 1.0);
    // y grows downwards, so growing angles run clockwise on the screen.
    double a0 = -kPi / 3, a1 = 4 * kPi / 3 - 0.35;
    cairo_new_path(cr);
    cairo_set_line_width(cr, s * 0.085);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The arc runs from -60 to about 220 degrees, leaving roughly 80 degrees open for the
    // arrowhead.
    cairo_arc(cr, 0, 0, r, a0, a1);
    SetColor(cr, kWhite);
    cairo_stroke(cr);
    double ex = r * std::cos(a1), ey = r * std::sin(a1);
    // (tx, ty) is the unit direction of travel at the arc's end and (nx, ny) is square to it. The
    // tip lies k ahead, and the base corners 0.25 k behind and 0.75 k to either side. At s = 112,
    // k is about 14.6 and the base about 21.8 wide.
    double tx = -std::sin(a1), ty = std::cos(a1), nx = -ty, ny = tx, k = s * 0.13;
    cairo_move_to(cr, ex + tx * k, ey + ty * k);
    cairo_line_to(cr, ex + nx * k * 0.75 - tx * k * 0.25, ey + ny * k * 0.75 - ty * k * 0.25);
    cairo_line_to(cr, ex - nx * k * 0.75 - tx * k * 0.25, ey - ny * k * 0.75 - ty * k * 0.25);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}
void DrawRotateLeft(Canvas& c) { DrawRotate(c, -1.0); }
void DrawRotateRight(Canvas& c) { DrawRotate(c, 1.0); }

// The game's name under the share picture of an unlock.
void DrawLogoShare(Canvas& c) {
    cairo_t* cr = c.Cr();
    double w = c.Width(), h = c.Height();
    SoftShadow(cr, 8, 8, w - 16, h - 16, (h - 16) / 2, 4, 4, 0.4);
    BevelSlab(cr, 8, 8, w - 16, h - 16, (h - 16) / 2, kSun);
    OutlinedLabel(cr, "BRICKFALL", kSpartanBlack, h * 0.5, w / 2, h / 2 - 2, kWhite, kInk, 5);
}

}  // namespace

void AddSkinsArt(std::vector<SpriteArt>& sprites, std::vector<TextureArt>& textures) {
    (void)textures;
    // Frames short enough that, hung under the centred brick, it clears the
    // play button below.
    sprites.push_back({"uipack", "btn_customize", 240, 112, 0.5f, 0.5f, DrawCustomize});
    sprites.push_back({"uipack", "lock", 64, 80, 0.5f, 1.0f, DrawLock});
    sprites.push_back({"uipack", "btn_takephoto", 320, 100, 0.5f, 0.5f, DrawTakePhoto});
    sprites.push_back({"uipack", "btn_choosephoto", 320, 100, 0.5f, 0.5f, DrawChoosePhoto});
    sprites.push_back({"uipack", "btn_rotateleft", 112, 112, 0.5f, 0.5f, DrawRotateLeft});
    sprites.push_back({"uipack", "btn_rotateright", 112, 112, 0.5f, 0.5f, DrawRotateRight});
    sprites.push_back({"uipack", "btn_okaywide", 300, 112, 0.5f, 0.5f, DrawOkayWide});
    sprites.push_back({"logopack", "logo_share", 400, 96, 0.5f, 0.0f, DrawLogoShare});
}

}  // namespace Content
