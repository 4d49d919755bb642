/*
 * Shared drawing pieces for the art painters: buttons, panels, brick faces, stars, a shaded fill
 * and the panda's head. Button, ButtonAt and Panel lay themselves out from the canvas size, while
 * the others take coordinates and a cairo context. Most helpers finish their own painting, but
 * Star leaves only a path and Radial only a source, which the caller must then fill or paint.
 */
#include "tools/art_kit.h"

#include <algorithm>
#include <cmath>

#include "tools/content_fonts.h"

namespace Content {

// A labelled bevelled button filling the canvas, its shadow inside it.
void Button(Canvas& c, unsigned rgb, const char* label, double textSize) {
    ButtonAt(c, rgb, label, textSize, c.Width() * 0.5);
}

void ButtonAt(Canvas& c, unsigned rgb, const char* label, double textSize, double labelX) {
    cairo_t* cr = c.Cr();
    // The slab keeps 6 pixels clear on the sides and top and 10 below, where the shadow falls. A
    // 256 by 112 canvas gives a slab of 244 by 96.
    double m = 6, w = c.Width() - 2 * m, h = c.Height() - 2 * m - 4, r = h * 0.42;
    SoftShadow(cr, m, m, w, h, r, 4, 3, 0.45);
    BevelSlab(cr, m, m, w, h, r, rgb);
    // Bright yellowish faces, with red above 0.9 and green above 0.7, get a brown outline instead
    // of ink. 0xFFC800 has 1.0 and 0.78, so it takes brown.
    OutlinedLabel(cr, label, kSpartanBlack, textSize, labelX, m + (h - h * 0.09) * 0.5 + 2, kWhite,
                  Channel(rgb, 0) > 0.9 && Channel(rgb, 1) > 0.7 ? kBrown : kInk, textSize * 0.07);
}

double FitLabel(const char* label, double textSize, double width) {
    // Shrinks one step at a time and gives up at 12, so a very long label can still be wider than
    // asked. It measures in kSpartanBlack, so draw the result in that font.
    double size = textSize;
    while (size > 12 && LabelWidth(label, kSpartanBlack, size) > width) size -= 1;
    return size;
}

void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
    cairo_new_path(cr);
    for (int k = 0; k < points * 2; ++k) {
        // The first point is straight up, then outer and inner points alternate. Five points give
        // ten corners, 36 degrees apart.
        double a = -kPi / 2 + k * kPi / points, r = (k % 2) ? inner : outer;
        if (k == 0) cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void Radial(cairo_t* cr, double cx, double cy, double r, unsigned inner, unsigned outer) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.35, r * 0.1, cx, cy, r);
    cairo_pattern_add_color_stop_rgb(p, 0, Channel(inner, 0), Channel(inner, 1), Channel(inner, 2));
    cairo_pattern_add_color_stop_rgb(p, 1, Channel(outer, 0), Channel(outer, 1), Channel(outer, 2));
    cairo_set_source(cr, p);
    // The context holds its own reference to the source, so the pattern stays usable after this.
    cairo_pattern_destroy(p);
}

// A glossy brick face: bevelled edges lighter on top-left, darker bottom-right.
void BrickFace(cairo_t* cr, double x, double y, double w, double h, unsigned rgb) {
    double b = std::min(w, h) * 0.12, r = b * 0.9;
    RoundedRect(cr, x, y, w, h, r);
    SetColor(cr, rgb, 1, -0.35);
    cairo_fill(cr);
    // Three layers make the bevel. The light one stops b / 2 short at the right and bottom,
    // leaving a dark strip there; the face then starts b / 2 in, leaving a light strip at the top
    // and left.
    RoundedRect(cr, x, y, w - b * 0.5, h - b * 0.5, r);
    SetColor(cr, rgb, 1, 0.35);
    cairo_fill(cr);
    RoundedRect(cr, x + b * 0.5, y + b * 0.5, w - b, h - b, r * 0.7);
    cairo_pattern_t* face = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(face, 0, Channel(rgb, 0, 0.15), Channel(rgb, 1, 0.15), Channel(rgb, 2, 0.15));
    cairo_pattern_add_color_stop_rgb(face, 1, Channel(rgb, 0, -0.1), Channel(rgb, 1, -0.1), Channel(rgb, 2, -0.1));
    cairo_set_source(cr, face);
    cairo_fill(cr);
    cairo_pattern_destroy(face);
    RoundedRect(cr, x + b, y + b * 0.8, w * 0.45, h * 0.14, h * 0.07);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_fill(cr);
}

void Panel(Canvas& c, double margin, double radius, double rim, unsigned body, unsigned rimColor, int blur) {
    cairo_t* cr = c.Cr();
    double w = c.Width() - 2 * margin, h = c.Height() - 2 * margin;
    SoftShadow(cr, margin, margin, w, h, radius, margin * 0.25, blur, 0.5);
    RoundedRect(cr, margin, margin, w, h, radius);
    SetColor(cr, rimColor);
    cairo_fill(cr);
    // Taking the rim off the radius keeps the body's corners parallel to the outer ones.
    RoundedRect(cr, margin + rim, margin + rim, w - 2 * rim, h - 2 * rim, radius - rim);
    SetColor(cr, body);
    cairo_fill(cr);
    // A light inner edge along the top of the body.
    RoundedRect(cr, margin + rim, margin + rim, w - 2 * rim, h - 2 * rim, radius - rim);
    cairo_set_line_width(cr, rim * 0.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
    cairo_stroke(cr);
}

void PandaHead(cairo_t* cr, double s, double cx, double cy, double r, double patchX, double patchY) {
    SetColor(cr, kInk);
    for (int side = -1; side <= 1; side += 2) {
        cairo_arc(cr, cx + side * s * 0.27, cy - s * 0.27, s * 0.12, 0, 2 * kPi);
        cairo_fill(cr);
    }
    Radial(cr, cx - s * 0.1, cy - s * 0.12, r * 1.17, kWhite, 0xDCE3EE);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, s * 0.02);
    SetColor(cr, kInk);
    cairo_stroke(cr);
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, cx + side * patchX, cy + patchY);
        cairo_rotate(cr, side * 0.5);
        cairo_scale(cr, 1.0, 1.35);
        cairo_arc(cr, 0, 0, s * 0.075, 0, 2 * kPi);
        // The path is not part of the saved state, so the tilted oval survives the restore. The
        // colour is set afterwards because restoring would undo it.
        cairo_restore(cr);
        SetColor(cr, kInk);
        cairo_fill(cr);
    }
}

}  // namespace Content
