// Art of the board itself: the five dojo backdrops the waves move through,
// the red flash of a strike and the streak behind a falling brick.
#include <cmath>
#include <cstdint>

#include "tools/art_areas.h"
#include "tools/art_kit.h"

namespace Content {

namespace {

// Wall, trim and floor of each dojo; the crack models take the trim's hue.
struct DojoLook {
    unsigned wallTop, wallBottom, trim, floor;
};
const DojoLook kDojos[5] = {
    {0xF6C98Au, 0xD9864Au, 0xE28512u, 0x8D5A2Bu},  // morning
    {0xF3C2C6u, 0xC9868Eu, 0xD1807Au, 0x7E4A4Cu},  // blossom
    {0xBFE3D8u, 0x6FA99Au, 0x62A798u, 0x3E6B60u},  // garden
    {0xE3C9A5u, 0xA8825Au, 0xA5774Au, 0x5C3E22u},  // dusk
    {0xC3CCE0u, 0x6F7FA3u, 0x697E9Fu, 0x39435Cu},  // night
};

void VerticalGradient(cairo_t* cr, double x, double y, double w, double h, unsigned top, unsigned bottom) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(g, 0, Channel(top, 0), Channel(top, 1), Channel(top, 2));
    cairo_pattern_add_color_stop_rgb(g, 1, Channel(bottom, 0), Channel(bottom, 1), Channel(bottom, 2));
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// Paper screens between two pillars, a beam over them and planks below;
// the middle three quarters are what a phone in portrait shows.
void DrawDojo(Canvas& c, const DojoLook& look) {
    cairo_t* cr = c.Cr();
    const double w = c.Width(), h = c.Height();
    const double floorY = h * 0.78;
    VerticalGradient(cr, 0, 0, w, floorY, look.wallTop, look.wallBottom);

    // Shoji panels: pale paper in a dark lattice.
    const int panels = 4;
    const double left = w * 0.17, right = w * 0.83, top = h * 0.12, bottom = floorY - h * 0.04;
    const double pw = (right - left) / panels;
    for (int p = 0; p < panels; ++p) {
        double x = left + p * pw + 6;
        RoundedRect(cr, x, top, pw - 12, bottom - top, 4);
        cairo_set_source_rgba(cr, 1, 0.98, 0.93, 0.28);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 7);
        SetColor(cr, look.trim, 0.75, -0.45);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 3);
        for (int k = 1; k < 3; ++k) {
            double lx = x + (pw - 12) * k / 3.0;
            cairo_move_to(cr, lx, top);
            cairo_line_to(cr, lx, bottom);
        }
        for (int k = 1; k < 6; ++k) {
            double ly = top + (bottom - top) * k / 6.0;
            cairo_move_to(cr, x, ly);
            cairo_line_to(cr, x + pw - 12, ly);
        }
        cairo_stroke(cr);
    }

    // The beam and the two pillars.
    cairo_rectangle(cr, 0, h * 0.07, w, h * 0.035);
    SetColor(cr, look.trim, 1, -0.35);
    cairo_fill(cr);
    const double pillars[2] = {w * 0.13, w * 0.87};
    for (double px : pillars) {
        cairo_rectangle(cr, px - w * 0.025, 0, w * 0.05, floorY);
        SetColor(cr, look.trim, 1, -0.4);
        cairo_fill(cr);
        cairo_rectangle(cr, px - w * 0.025, 0, w * 0.012, floorY);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
        cairo_fill(cr);
    }

    // Floor planks running into the distance.
    cairo_rectangle(cr, 0, floorY, w, h - floorY);
    SetColor(cr, look.floor, 1, -0.1);
    cairo_fill(cr);
    cairo_set_line_width(cr, 3);
    SetColor(cr, look.floor, 1, -0.45);
    for (int k = 0; k <= 6; ++k) {
        double y = floorY + (h - floorY) * (k * k) / 36.0;
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
    }
    for (int k = -8; k <= 8; ++k) {
        cairo_move_to(cr, w * 0.5 + k * w * 0.04, floorY);
        cairo_line_to(cr, w * 0.5 + k * w * 0.16, h);
    }
    cairo_stroke(cr);

    // A soft darkening towards the edges keeps the bricks in front.
    cairo_pattern_t* v = cairo_pattern_create_radial(w / 2, h * 0.45, h * 0.2, w / 2, h * 0.45, h * 0.75);
    cairo_pattern_add_color_stop_rgba(v, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(v, 1, 0, 0, 0, 0.35);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, v);
    cairo_fill(cr);
    cairo_pattern_destroy(v);
}

void DrawDojo1(Canvas& c) { DrawDojo(c, kDojos[0]); }
void DrawDojo2(Canvas& c) { DrawDojo(c, kDojos[1]); }
void DrawDojo3(Canvas& c) { DrawDojo(c, kDojos[2]); }
void DrawDojo4(Canvas& c) { DrawDojo(c, kDojos[3]); }
void DrawDojo5(Canvas& c) { DrawDojo(c, kDojos[4]); }

// White that glows in from the edges; the board tints it red.
void DrawAlert(Canvas& c) {
    cairo_t* cr = c.Cr();
    const double w = c.Width(), h = c.Height();
    cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, w * 0.25, w / 2, h / 2, w * 0.72);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(g, 0.6, 1, 1, 1, 0.35);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 1);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// Streaks along u (the fall), soft across v (the brick's width); the strip
// colours it. Lines repeat cleanly when u wraps.
void DrawSpeedStreak(Canvas& c) {
    cairo_t* cr = c.Cr();
    const double w = c.Width(), h = c.Height();
    uint32_t s = 12345u;
    for (int k = 0; k < 22; ++k) {
        s = s * 1664525u + 1013904223u;
        double v = 0.1 + 0.8 * double(s >> 8) / double(1u << 24);
        s = s * 1664525u + 1013904223u;
        double len = 0.3 + 0.6 * double(s >> 8) / double(1u << 24);
        s = s * 1664525u + 1013904223u;
        double start = double(s >> 8) / double(1u << 24);
        double alpha = 0.35 + 0.65 * (1.0 - std::fabs(v - 0.5) * 2.0);
        cairo_set_line_width(cr, 2.0 + 3.0 * (1.0 - std::fabs(v - 0.5) * 2.0));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int wrap = -1; wrap <= 0; ++wrap) {
            double x0 = (start + wrap) * w, x1 = x0 + len * w;
            cairo_pattern_t* g = cairo_pattern_create_linear(x0, 0, x1, 0);
            cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0);
            cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 1, alpha);
            cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
            cairo_set_source(cr, g);
            cairo_move_to(cr, x0, v * h);
            cairo_line_to(cr, x1, v * h);
            cairo_stroke(cr);
            cairo_pattern_destroy(g);
        }
    }
}

}  // namespace

void AddGridArt(std::vector<SpriteArt>&, std::vector<TextureArt>& textures) {
    const TextureArt pictures[] = {
        {"bg_dojo1", "textures/bg_dojo1.png", 1024, 1024, DrawDojo1},
        {"bg_dojo2", "textures/bg_dojo2.png", 1024, 1024, DrawDojo2},
        {"bg_dojo3", "textures/bg_dojo3.png", 1024, 1024, DrawDojo3},
        {"bg_dojo4", "textures/bg_dojo4.png", 1024, 1024, DrawDojo4},
        {"bg_dojo5", "textures/bg_dojo5.png", 1024, 1024, DrawDojo5},
        {"bg_alert", "textures/bg_alert.png", 256, 256, DrawAlert},
        {"speed_streak", "textures/speed_streak.png", 128, 64, DrawSpeedStreak},
    };
    textures.insert(textures.end(), std::begin(pictures), std::end(pictures));
}

}  // namespace Content
