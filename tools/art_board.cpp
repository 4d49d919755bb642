#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tools/art_areas.h"
#include "tools/art_kit.h"
#include "tools/content_fonts.h"

namespace Content {

namespace {

// A tiny fixed generator, so the textures come out the same on every build.
struct Lcg {
    uint32_t s;
    explicit Lcg(uint32_t seed) : s(seed) {}
    double Next() {
        s = s * 1664525u + 1013904223u;
        return double(s >> 8) / double(1u << 24);
    }
};

// ------------------------------------------------------------ headlines

// A big outlined headline fitted into the canvas: drawn large on a scratch
// canvas, cropped to its ink and scaled down to fit with a margin. The
// banners add white to it as they flash, so it is drawn in full colour.
void Headline(Canvas& c, const char* text, unsigned top, unsigned bottom) {
    const int sw = 2048, sh = 320;
    Canvas big(sw, sh);
    cairo_t* b = big.Cr();
    // Shadow, ink outline, then a two-tone fill.
    OutlinedLabel(b, text, kSpartanBlack, 180, sw / 2 + 6, sh / 2 + 10, kInk, kInk, 16);
    Canvas fill(sw, sh);
    OutlinedLabel(fill.Cr(), text, kSpartanBlack, 180, sw / 2, sh / 2, kWhite, kWhite, 0);
    OutlinedLabel(b, text, kSpartanBlack, 180, sw / 2, sh / 2, kInk, kInk, 12);
    cairo_pattern_t* grad = cairo_pattern_create_linear(0, sh * 0.25, 0, sh * 0.75);
    cairo_pattern_add_color_stop_rgb(grad, 0, Channel(top, 0), Channel(top, 1), Channel(top, 2));
    cairo_pattern_add_color_stop_rgb(grad, 1, Channel(bottom, 0), Channel(bottom, 1), Channel(bottom, 2));
    cairo_set_source(b, grad);
    cairo_mask_surface(b, fill.Surface(), 0, 0);
    cairo_pattern_destroy(grad);
    // A gloss line over the upper half of the letters.
    cairo_save(b);
    cairo_rectangle(b, 0, 0, sw, sh * 0.43);
    cairo_clip(b);
    cairo_set_source_rgba(b, 1, 1, 1, 0.35);
    cairo_mask_surface(b, fill.Surface(), 0, 0);
    cairo_restore(b);

    std::vector<unsigned char> px = big.Rgba();
    int x0 = sw, y0 = sh, x1 = -1, y1 = -1;
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x)
            if (px[(y * sw + x) * 4 + 3] > 8) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 < x0) return;
    double w = x1 - x0 + 1, h = y1 - y0 + 1;
    double k = std::min((c.Width() - 8) / w, (c.Height() - 8) / h);
    cairo_t* cr = c.Cr();
    cairo_save(cr);
    cairo_translate(cr, (c.Width() - w * k) / 2, (c.Height() - h * k) / 2);
    cairo_scale(cr, k, k);
    cairo_set_source_surface(cr, big.Surface(), -x0, -y0);
    cairo_paint(cr);
    cairo_restore(cr);
}

// The HUD counts waves ("Wave" in the string table), so the banner does too.
void DrawRound(Canvas& c) { Headline(c, "WAVE", 0xFFF27A, kOrange); }
void DrawFinalRound(Canvas& c) { Headline(c, "FINAL WAVE", 0xFFB3A8, kRed); }
void DrawReady(Canvas& c) { Headline(c, "READY?", 0xB8F5FF, kSkyDeep); }
void DrawSmash(Canvas& c) { Headline(c, "SMASH!", 0xFFF27A, kCoral); }
void DrawFlawless(Canvas& c) { Headline(c, "FLAWLESS!", 0xC9FFE6, kGreen); }
void DrawPassed(Canvas& c) { Headline(c, "PASSED!", 0xC9FFE6, kMint); }
void DrawBonusPerfect(Canvas& c) { Headline(c, "PERFECT BONUS!", 0xFFF27A, kOrange); }
void DrawBonusFailed(Canvas& c) { Headline(c, "BONUS FAILED", 0xFFC4D8, kGrape); }
void DrawYouWin(Canvas& c) { Headline(c, "YOU WIN!", 0xFFF27A, kSun); }
void DrawGameOver(Canvas& c) { Headline(c, "GAME OVER", 0xFFB3A8, kRed); }
void DrawTimeUp(Canvas& c) { Headline(c, "TIME UP!", 0xE2D4FF, kGrape); }
void DrawNewHighScore(Canvas& c) { Headline(c, "NEW HIGH SCORE!", 0xFFF27A, kPink); }

// One stroke of the flawless banner's "x": a fat bar. The banner crosses two
// of them at the pivot (0.4 across) and draws them at about half the frame's
// size, so the bar runs evenly either side of the pivot and the "x" comes
// out smaller than the multiplier beside it: a times sign, not a strike.
void DrawSlash(Canvas& c) {
    cairo_t* cr = c.Cr();
    double w = c.Width(), h = c.Height(), half = w * 0.28, t = h * 0.3;
    RoundedRect(cr, w * 0.4 - half, h / 2 - t, 2 * half, 2 * t, t);
    cairo_set_line_width(cr, h * 0.12);
    SetColor(cr, kInk);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, h / 2 - t, 0, h / 2 + t);
    cairo_pattern_add_color_stop_rgb(p, 0, 1, 0.95, 0.5);
    cairo_pattern_add_color_stop_rgb(p, 1, Channel(kOrange, 0), Channel(kOrange, 1), Channel(kOrange, 2));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// ------------------------------------------------------------ hit marks and sparks

// A white spindle growing from its left end (the sprite's pivot).
void DrawHitLine(Canvas& c) {
    double w = c.Width(), h = c.Height();
    Canvas glow(c.Width(), c.Height());
    cairo_t* g = glow.Cr();
    cairo_move_to(g, 2, h / 2);
    cairo_curve_to(g, w * 0.3, h * 0.12, w * 0.7, h * 0.2, w - 2, h / 2);
    cairo_curve_to(g, w * 0.7, h * 0.8, w * 0.3, h * 0.88, 2, h / 2);
    cairo_set_source_rgba(g, 1, 1, 1, 1);
    cairo_fill(g);
    glow.Blur(2);
    glow.PaintOnto(c.Cr(), 0, 0);
}

// The shockwave of a strong hit: a bright ring with a soft inner glow.
void DrawShockwave(Canvas& c) {
    double s = c.Width();
    Canvas glow(c.Width(), c.Height());
    cairo_t* g = glow.Cr();
    cairo_arc(g, s / 2, s / 2, s * 0.4, 0, 2 * kPi);
    cairo_set_line_width(g, s * 0.09);
    cairo_set_source_rgba(g, 1, 1, 1, 0.8);
    cairo_stroke(g);
    glow.Blur(int(s * 0.04));
    glow.PaintOnto(c.Cr(), 0, 0);
    cairo_t* cr = c.Cr();
    cairo_arc(cr, s / 2, s / 2, s * 0.42, 0, 2 * kPi);
    cairo_set_line_width(cr, s * 0.025);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_stroke(cr);
}

// A soft round glow: embers and the sparks' heads take their colour from it.
void DrawEmber(Canvas& c) {
    cairo_t* cr = c.Cr();
    double s = c.Width();
    cairo_pattern_t* p = cairo_pattern_create_radial(s / 2, s / 2, 0, s / 2, s / 2, s / 2);
    // A hot centre and a quick falloff: the blast's flash scales this up a lot.
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.15, 1, 1, 1, 0.8);
    cairo_pattern_add_color_stop_rgba(p, 0.45, 1, 1, 1, 0.18);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

// A twinkle: a bright dot with four thin rays.
void DrawFireworks(Canvas& c) {
    DrawEmber(c);
    cairo_t* cr = c.Cr();
    double s = c.Width();
    for (int k = 0; k < 2; ++k) {
        cairo_save(cr);
        cairo_translate(cr, s / 2, s / 2);
        cairo_rotate(cr, k * kPi / 2);
        cairo_move_to(cr, -s / 2, 0);
        cairo_line_to(cr, 0, -s * 0.06);
        cairo_line_to(cr, s / 2, 0);
        cairo_line_to(cr, 0, s * 0.06);
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

// A streak of flame, from its root at the left (the pivot) to a thin tip.
void DrawBlast(Canvas& c) {
    cairo_t* cr = c.Cr();
    double w = c.Width(), h = c.Height();
    Canvas glow(c.Width(), c.Height());
    cairo_t* g = glow.Cr();
    cairo_move_to(g, 2, h / 2);
    cairo_curve_to(g, w * 0.15, h * 0.08, w * 0.55, h * 0.15, w - 2, h / 2);
    cairo_curve_to(g, w * 0.55, h * 0.85, w * 0.15, h * 0.92, 2, h / 2);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.2);
    cairo_pattern_add_color_stop_rgba(p, 0.25, 1, 1, 0.9, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.85, 0.6, 0.6);
    cairo_set_source(g, p);
    cairo_fill(g);
    cairo_pattern_destroy(p);
    glow.Blur(2);
    glow.PaintOnto(cr, 0, 0);
}

// What the column hits and the lost round throw about: a comic lightning bolt.
void DrawSymbols(Canvas& c) {
    cairo_t* cr = c.Cr();
    double s = c.Width();
    const double bolt[][2] = {{0.58, 0.06}, {0.22, 0.55}, {0.46, 0.55}, {0.36, 0.94},
                              {0.8, 0.4},   {0.54, 0.4},  {0.7, 0.06}};
    cairo_new_path(cr);
    for (const auto& p : bolt) cairo_line_to(cr, p[0] * s, p[1] * s);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, s * 0.08);
    SetColor(cr, kCoral);
    cairo_stroke_preserve(cr);
    Radial(cr, s * 0.45, s * 0.35, s * 0.6, 0xFFFDE0, kSun);
    cairo_fill(cr);
}

// ------------------------------------------------------------ whole textures

// Two frames: a grey cross (frame 0) and the red damage cross (frame 1).
void DrawDamageX(Canvas& c) {
    cairo_t* cr = c.Cr();
    double f = c.Height();
    const unsigned fills[2] = {0xB0B0B0, kRed};
    for (int k = 0; k < 2; ++k) {
        double cx = k * f + f / 2, cy = f / 2, arm = f * 0.36;
        for (int pass = 0; pass < 3; ++pass) {
            const double widths[3] = {f * 0.26, f * 0.2, f * 0.08};
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_width(cr, widths[pass]);
            if (pass == 0) SetColor(cr, kWhite);
            else if (pass == 1) SetColor(cr, fills[k]);
            else SetColor(cr, kWhite, 0.35);
            double dy = pass == 2 ? -f * 0.03 : 0;
            cairo_move_to(cr, cx - arm, cy - arm + dy);
            cairo_line_to(cr, cx + arm, cy + arm + dy);
            cairo_move_to(cr, cx + arm, cy - arm + dy);
            cairo_line_to(cr, cx - arm, cy + arm + dy);
            cairo_stroke(cr);
        }
    }
}

// Two frames: a puffy smoke cloud (frame 0) and its glowing core (frame 1).
void DrawExplosion(Canvas& c) {
    double f = c.Height();
    Canvas puff(c.Width(), c.Height());
    cairo_t* p = puff.Cr();
    Lcg rng(0xB0A7u);
    for (int k = 0; k < 9; ++k) {
        double a = k * 2 * kPi / 9 + rng.Next() * 0.4;
        double d = f * (0.12 + 0.1 * rng.Next());
        double r = f * (0.16 + 0.07 * rng.Next());
        double x = f / 2 + std::cos(a) * d, y = f / 2 + std::sin(a) * d;
        cairo_pattern_t* g = cairo_pattern_create_radial(x - r * 0.3, y - r * 0.3, 0, x, y, r);
        cairo_pattern_add_color_stop_rgba(g, 0, 0.95, 0.92, 0.88, 1);
        cairo_pattern_add_color_stop_rgba(g, 0.7, 0.72, 0.68, 0.66, 0.9);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.55, 0.52, 0.52, 0);
        cairo_arc(p, x, y, r, 0, 2 * kPi);
        cairo_set_source(p, g);
        cairo_fill(p);
        cairo_pattern_destroy(g);
    }
    puff.Blur(int(f * 0.05));
    puff.PaintOnto(c.Cr(), 0, 0);

    cairo_t* cr = c.Cr();
    cairo_pattern_t* core = cairo_pattern_create_radial(f * 1.5, f / 2, 0, f * 1.5, f / 2, f * 0.42);
    cairo_pattern_add_color_stop_rgba(core, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(core, 0.4, 1, 1, 1, 0.7);
    cairo_pattern_add_color_stop_rgba(core, 1, 1, 1, 1, 0);
    cairo_rectangle(cr, f, 0, f, f);
    cairo_set_source(cr, core);
    cairo_fill(cr);
    cairo_pattern_destroy(core);
}

// The column alarm, repeated as it scrolls: flickering flame streaks along
// x, soft edges across y (the column's width).
void DrawAlert(Canvas& c) {
    cairo_t* cr = c.Cr();
    int w = c.Width(), h = c.Height();
    Lcg rng(0xA1E7u);
    std::vector<double> streak(static_cast<size_t>(w));
    for (int x = 0; x < w; ++x) streak[size_t(x)] = 0.55 + 0.45 * rng.Next();
    for (int pass = 0; pass < 3; ++pass) {  // smooth, wrapping round
        std::vector<double> s = streak;
        for (int x = 0; x < w; ++x)
            streak[size_t(x)] = (s[size_t((x + w - 1) % w)] + 2 * s[size_t(x)] + s[size_t((x + 1) % w)]) / 4;
    }
    for (int y = 0; y < h; ++y) {
        double v = (y + 0.5) / h;
        double edge = std::sin(kPi * v);
        for (int x = 0; x < w; ++x) {
            cairo_rectangle(cr, x, y, 1, 1);
            cairo_set_source_rgba(cr, 1, 1, 1, edge * edge * streak[size_t(x)]);
            cairo_fill(cr);
        }
    }
}

// The sweep band, repeated up the screen: soft bands along y, edges fading
// to the left and right.
void DrawDeathSweep(Canvas& c) {
    cairo_t* cr = c.Cr();
    int w = c.Width(), h = c.Height();
    for (int y = 0; y < h; ++y) {
        double v = (y + 0.5) / h;
        double band = 0.6 + 0.25 * std::sin(2 * kPi * v * 3) + 0.15 * std::sin(2 * kPi * v * 7);
        for (int x = 0; x < w; ++x) {
            double u = (x + 0.5) / w;
            double edge = std::min(1.0, std::min(u, 1 - u) * 8);
            cairo_rectangle(cr, x, y, 1, 1);
            cairo_set_source_rgba(cr, 1, 1, 1, band * edge);
            cairo_fill(cr);
        }
    }
}

}  // namespace

void AddBoardArt(std::vector<SpriteArt>& sprites, std::vector<TextureArt>& textures) {
    const SpriteArt board[] = {
        // Hit marks, sparks and blasts.
        {"gamepack", "hit_line", 128, 32, 0.0f, 0.5f, DrawHitLine},
        {"gamepack", "shockwave", 256, 256, 0.5f, 0.5f, DrawShockwave},
        {"gamepack", "ember", 64, 64, 0.5f, 0.5f, DrawEmber},
        {"gamepack", "fireworks", 32, 32, 0.5f, 0.5f, DrawFireworks},
        {"gamepack", "blast", 128, 32, 0.0f, 0.5f, DrawBlast},
        {"gamepack", "symbols", 64, 64, 0.5f, 0.5f, DrawSymbols},
        // Banner headlines.
        {"gamepack", "round", 320, 100, 0.5f, 0.5f, DrawRound},
        {"gamepack", "final_round", 480, 110, 0.5f, 0.5f, DrawFinalRound},
        {"gamepack", "ready", 360, 120, 0.5f, 0.5f, DrawReady},
        {"gamepack", "smash", 420, 140, 0.5f, 0.5f, DrawSmash},
        {"gamepack", "slash", 200, 100, 0.4f, 0.5f, DrawSlash},
        {"gamepack", "flawless", 440, 110, 0.5f, 0.5f, DrawFlawless},
        {"gamepack", "passed", 380, 110, 0.5f, 0.5f, DrawPassed},
        {"gamepack", "bonus_perfect", 520, 110, 0.5f, 0.5f, DrawBonusPerfect},
        {"gamepack", "bonus_failed", 500, 110, 0.5f, 0.5f, DrawBonusFailed},
        {"gamepack", "you_win", 420, 120, 0.5f, 0.5f, DrawYouWin},
        {"gamepack", "game_over", 460, 120, 0.5f, 0.5f, DrawGameOver},
        {"gamepack", "time_up", 400, 120, 0.5f, 0.5f, DrawTimeUp},
        {"gamepack", "newhighscore", 540, 110, 0.5f, 0.5f, DrawNewHighScore},
    };
    sprites.insert(sprites.end(), std::begin(board), std::end(board));
    // Sheets of two frames, and the strips' pictures that repeat as they scroll.
    const TextureArt own[] = {
        {"damage_x", "textures/damage_x.png", 256, 128, DrawDamageX},
        {"explosion", "textures/explosion.png", 256, 128, DrawExplosion},
        {"alert", "textures/alert.png", 64, 64, DrawAlert},
        {"death_sweep", "textures/death_sweep.png", 128, 128, DrawDeathSweep},
    };
    textures.insert(textures.end(), std::begin(own), std::end(own));
}

}  // namespace Content
