#include <cmath>
#include <cstdint>

#include "tools/art_areas.h"
#include "tools/art_kit.h"

namespace Content {

namespace {

// A tiny fixed generator, so the cracks come out the same on every build.
struct Lcg {
    uint32_t s;
    explicit Lcg(uint32_t seed) : s(seed) {}
    double Next() {
        s = s * 1664525u + 1013904223u;
        return double(s >> 8) / double(1u << 24);
    }
    double Range(double a, double b) { return a + (b - a) * Next(); }
};

// A soft white puff of a few overlapping lumps; the smash tints it.
void DrawDust(Canvas& c) {
    double s = c.Width();
    Canvas puff(c.Width(), c.Height());
    cairo_t* cr = puff.Cr();
    const double lumps[][3] = {{0.5, 0.52, 0.26}, {0.36, 0.44, 0.17}, {0.63, 0.4, 0.18},
                               {0.38, 0.62, 0.16}, {0.64, 0.63, 0.17}, {0.5, 0.34, 0.15}};
    for (const auto& l : lumps) {
        cairo_arc(cr, l[0] * s, l[1] * s, l[2] * s, 0, 2 * kPi);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
        cairo_fill(cr);
    }
    puff.Blur(int(s * 0.05));
    puff.PaintOnto(c.Cr(), 0, 0);
}

// The chunks' floor shadow: a round blob that fades to nothing at its rim.
void DrawFuzzball(Canvas& c) {
    cairo_t* cr = c.Cr();
    double s = c.Width();
    cairo_pattern_t* p = cairo_pattern_create_radial(s / 2, s / 2, 0, s / 2, s / 2, s / 2);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.45, 1, 1, 1, 0.75);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

// One jagged crack line from (x, y) heading at angle a, with side branches.
void CrackLine(cairo_t* cr, Lcg& rng, double x, double y, double a, double length, double width, int depth) {
    const int steps = 6;
    double step = length / steps;
    cairo_move_to(cr, x, y);
    for (int i = 0; i < steps; ++i) {
        a += rng.Range(-0.45, 0.45);
        x += std::cos(a) * step;
        y += std::sin(a) * step;
        cairo_line_to(cr, x, y);
        if (depth > 0 && rng.Next() < 0.3) {
            cairo_set_line_width(cr, width);
            cairo_stroke(cr);
            CrackLine(cr, rng, x, y, a + rng.Range(0.5, 1.0) * (rng.Next() < 0.5 ? -1 : 1), length * 0.4,
                      width * 0.6, depth - 1);
            cairo_move_to(cr, x, y);
        }
        width *= 0.85;
    }
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// A crack decal filling the box: dark lines radiating from a crushed centre,
// with a light edge so it reads on dark and light skins alike.
void CrackIn(cairo_t* cr, double x0, double y0, double w, double h, uint32_t seed, int arms) {
    cairo_save(cr);
    cairo_rectangle(cr, x0, y0, w, h);
    cairo_clip(cr);
    cairo_translate(cr, x0 + w / 2, y0 + h / 2);
    cairo_scale(cr, w / 2, h / 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int pass = 0; pass < 2; ++pass) {
        Lcg rng(seed);
        cairo_save(cr);
        if (pass == 0) {
            cairo_translate(cr, 0.012, 0.012);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
        } else {
            SetColor(cr, kInk, 0.9);
        }
        for (int k = 0; k < arms; ++k) {
            double a = 2 * kPi * (k + rng.Range(-0.25, 0.25)) / arms;
            CrackLine(cr, rng, 0, 0, a, rng.Range(0.55, 0.85), 0.045, 2);
        }
        cairo_arc(cr, 0, 0, 0.08, 0, 2 * kPi);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_restore(cr);
}

// The three crack decals on one texture; the crack models pick their
// region by uv (big one on the left, two small ones stacked on the right).
void DrawSmashCracks(Canvas& c) {
    cairo_t* cr = c.Cr();
    CrackIn(cr, 0, 0, 384, 512, 7u, 9);
    CrackIn(cr, 384, 0, 128, 87, 3u, 6);
    CrackIn(cr, 384, 102, 128, 190, 5u, 7);
}

}  // namespace

void AddSmashArt(std::vector<SpriteArt>& sprites, std::vector<TextureArt>& textures) {
    sprites.push_back({"gamepack", "dust", 128, 128, 0.5f, 0.5f, DrawDust});
    // 80 across: a chunk scales its shadow by its size over 80.
    sprites.push_back({"gamepack", "fuzzball", 80, 80, 0.5f, 0.5f, DrawFuzzball});
    textures.push_back({"smash_cracks", "textures/smash_cracks.png", 512, 512, DrawSmashCracks});
}

}  // namespace Content
