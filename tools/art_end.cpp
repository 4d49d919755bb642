/*
 * Paints the pictures for the end screens in code: reward buttons, the mascot's moods, backdrops,
 * and the surfaces of the crate and its machine. AddEndArt draws nothing itself; it appends rows
 * to the caller's two lists, and each row pairs a name and a pixel size with a pointer to its
 * painter. That pointer takes a canvas and nothing else, so thin wrappers bind the labels, colours
 * and moods for the shared TwoFrameButton and DrawPanda. Painters read their size back from the
 * canvas and work through its cairo context, where colour, line width and line cap stay set until
 * something changes them.
 */
#include "tools/art_areas.h"

#include <cmath>

#include "tools/art_kit.h"
#include "tools/content_fonts.h"

namespace Content {

namespace {

// Two frames stacked: the offer lit, then the dimmed waiting look.
void TwoFrameButton(Canvas& c, unsigned lit, unsigned dim, const char* label, const char* waiting, double size) {
    // Each frame is half the canvas, so the row in the table has to be twice as tall as one
    // button: 224 gives two frames of 112.
    cairo_t* cr = c.Cr();
    double w = c.Width(), h = c.Height() / 2.0;
    for (int k = 0; k < 2; ++k) {
        double y = k * h;
        const char* text = k == 0 ? label : waiting;
        // The corner radius is half the slab's height, which makes the ends full half circles.
        // With h = 112 the slab is 96 tall with a radius of 48.
        SoftShadow(cr, 8, y + 6, w - 16, h - 16, (h - 16) / 2, 4, 3, 0.4);
        BevelSlab(cr, 8, y + 6, w - 16, h - 16, (h - 16) / 2, k == 0 ? lit : dim);
        // The label is fitted for each frame, because the two texts can differ in length. On a 256
        // wide canvas it gets 208. Its centre, y + 54 for h = 112, is the middle of a slab running
        // from y + 6 to y + 102.
        OutlinedLabel(cr, text, kSpartanBlack, FitLabel(text, size, w - 48), w / 2, y + h / 2 - 2,
                      k == 0 ? kWhite : kCream, kInk, 3);
    }
}

void DrawFreeGift(Canvas& c) { TwoFrameButton(c, kPink, kGrape, "FREE GIFT", "SOON", 34); }
void DrawFreeGold(Canvas& c) { TwoFrameButton(c, kSun, kOrange, "FREE GOLD", "FREE GOLD", 34); }
void DrawWinPrize(Canvas& c) { TwoFrameButton(c, kOrange, kCoral, "WIN A PRIZE!", "WIN A PRIZE!", 34); }
void DrawCollect(Canvas& c) { Button(c, kMint, "COLLECT", 42); }

// The mascot's face; mood 0 a content smile, 1 surprise, 2 a frown, 3 dizzy.
void DrawPanda(Canvas& c, int mood) {
    // Everything is a fraction of the width, so the canvas should be square. At 256 the head is
    // centred on (128, 143.4) with a radius of 92.2, a little low to leave room for the ears.
    cairo_t* cr = c.Cr();
    double s = c.Width(), cx = s / 2, cy = s * 0.56;
    PandaHead(cr, s, cx, cy, s * 0.36, s * 0.14, -s * 0.04);
    for (int side = -1; side <= 1; side += 2) {
        // The eyes must land on the dark patches PandaHead has just drawn, or white would vanish
        // on the white face. They sit 0.135 s out and 0.05 s up, against 0.14 and 0.04 for the
        // patches; move both together.
        double ex = cx + side * s * 0.135, ey = cy - s * 0.05;
        if (mood == 3) {
            cairo_set_line_width(cr, s * 0.015);
            SetColor(cr, kWhite);
            cairo_move_to(cr, ex - s * 0.03, ey - s * 0.03);
            cairo_line_to(cr, ex + s * 0.03, ey + s * 0.03);
            cairo_move_to(cr, ex + s * 0.03, ey - s * 0.03);
            cairo_line_to(cr, ex - s * 0.03, ey + s * 0.03);
            cairo_stroke(cr);
        } else {
            SetColor(cr, kWhite);
            cairo_arc(cr, ex, ey, s * (mood == 1 ? 0.035 : 0.025), 0, 2 * kPi);
            cairo_fill(cr);
        }
    }
    SetColor(cr, kInk);
    cairo_arc(cr, cx, cy + s * 0.08, s * 0.035, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_set_line_width(cr, s * 0.018);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    double my = cy + s * 0.17;
    // cairo_arc draws a line from the current point if there is one, so the mouth starts from an
    // empty path.
    cairo_new_path(cr);
    if (mood == 0) {
        // Angles grow clockwise on screen because y points down, so 0.2 to 0.8 pi passes through
        // the bottom of the circle and curves as a smile.
        cairo_arc(cr, cx, my - s * 0.05, s * 0.08, 0.2 * kPi, 0.8 * kPi);
    } else if (mood == 1) {
        cairo_arc(cr, cx, my, s * 0.04, 0, 2 * kPi);
    } else {
        // Moods 2 and 3 share this mouth. The negative arc runs over the top of the circle, and
        // its centre is moved down so that the frown stays near the smile's height.
        cairo_arc_negative(cr, cx, my + s * 0.06, s * 0.08, -0.2 * kPi, -0.8 * kPi);
    }
    cairo_stroke(cr);
    if (mood == 0) {
        SetColor(cr, kPink, 0.55);
        cairo_arc(cr, cx - s * 0.22, cy + s * 0.1, s * 0.045, 0, 2 * kPi);
        cairo_fill(cr);
        cairo_arc(cr, cx + s * 0.22, cy + s * 0.1, s * 0.045, 0, 2 * kPi);
        cairo_fill(cr);
    }
}

void DrawPandaHaiku(Canvas& c) { DrawPanda(c, 0); }
void DrawPandaFail1(Canvas& c) { DrawPanda(c, 1); }
void DrawPandaFail2(Canvas& c) { DrawPanda(c, 2); }
void DrawPandaFail3(Canvas& c) { DrawPanda(c, 3); }

// A streak of light, bright at its inner end, fading out.
void DrawStreak(Canvas& c) {
    cairo_t* cr = c.Cr();
    double w = c.Width(), h = c.Height();
    // Both ends of the gradient have zero alpha and the peak is at 0.15, about 19 pixels into a
    // 128 wide canvas. The outline also narrows to a point at either end, so no edge shows.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.0, 1.0, 1.0, 0.9, 0.0);
    cairo_pattern_add_color_stop_rgba(p, 0.15, 1.0, 0.95, 0.7, 1.0);
    cairo_pattern_add_color_stop_rgba(p, 1.0, 1.0, 0.8, 0.3, 0.0);
    cairo_set_source(cr, p);
    cairo_move_to(cr, 0, h / 2);
    cairo_curve_to(cr, w * 0.3, h * 0.1, w * 0.7, h * 0.3, w, h / 2);
    cairo_curve_to(cr, w * 0.7, h * 0.7, w * 0.3, h * 0.9, 0, h / 2);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Splintered planks of the crate.
void DrawCrateSlivers(Canvas& c) {
    cairo_t* cr = c.Cr();
    double s = c.Width();
    for (int k = 0; k < 4; ++k) {
        double y = k * s / 4;
        SetColor(cr, k % 2 ? 0xC98A4B : 0xB07433);
        // Each plank stops 2 pixels short of its quarter, leaving a gap the painter does not
        // touch. At 64 a plank is 14 tall in a band of 16.
        cairo_rectangle(cr, 0, y, s, s / 4 - 2);
        cairo_fill(cr);
        SetColor(cr, kBrown, 0.6);
        cairo_set_line_width(cr, 1.5);
        cairo_move_to(cr, 0, y + s / 8);
        // The grain line tilts by -3, -1, 1 and 3 pixels from the first plank to the last, so no
        // two match.
        cairo_line_to(cr, s, y + s / 8 + (k - 1.5) * 2);
        cairo_stroke(cr);
    }
}

// The end screen's backdrop: deep sky with soft rays from the top.
void DrawBgGameOver(Canvas& c) {
    cairo_t* cr = c.Cr();
    double w = c.Width(), h = c.Height();
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(p, 0.0, 0.12, 0.1, 0.36);
    cairo_pattern_add_color_stop_rgb(p, 1.0, 0.07, 0.45, 0.86);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    for (int k = 0; k < 12; ++k) {
        // Twelve rays fan over the half circle below a point just above the canvas. They start 15
        // degrees apart and are 7.5 wide, so rays and gaps are equal and the faint white never
        // doubles up.
        double a0 = kPi * (k / 12.0), a1 = a0 + kPi / 24;
        cairo_move_to(cr, w / 2, -h * 0.1);
        cairo_line_to(cr, w / 2 + std::cos(a0) * w * 1.5, -h * 0.1 + std::sin(a0) * h * 1.5);
        cairo_line_to(cr, w / 2 + std::cos(a1) * w * 1.5, -h * 0.1 + std::sin(a1) * h * 1.5);
        cairo_close_path(cr);
        SetColor(cr, kWhite, 0.05);
        cairo_fill(cr);
    }
}

void DrawBgPanda(Canvas& c) {
    cairo_t* cr = c.Cr();
    // Radial only sets the source; the paint after it covers the canvas. Cairo extends a
    // gradient's last colour past its circle, so the far top right corner is plain kGreen.
    Radial(cr, c.Width() * 0.3, c.Height() * 0.7, c.Width() * 0.9, kMint, kGreen);
    cairo_paint(cr);
}

// "sun" and "bg_floor" are the menu backdrop's (art_front.cpp); the end screens share them.

// A wooden crate side: planks with a cross brace and a dark rim.
void DrawCrateWood(Canvas& c) {
    cairo_t* cr = c.Cr();
    double s = c.Width();
    for (int k = 0; k < 4; ++k) {
        SetColor(cr, k % 2 ? 0xD09350 : 0xBF8040);
        cairo_rectangle(cr, 0, k * s / 4, s, s / 4);
        cairo_fill(cr);
    }
    SetColor(cr, kBrown);
    cairo_set_line_width(cr, s * 0.1);
    cairo_rectangle(cr, s * 0.05, s * 0.05, s * 0.9, s * 0.9);
    cairo_stroke(cr);
    cairo_set_line_width(cr, s * 0.08);
    cairo_move_to(cr, s * 0.1, s * 0.1);
    cairo_line_to(cr, s * 0.9, s * 0.9);
    cairo_stroke(cr);
}

// The machine: glossy red paint on the top half, blue glass below. The
// glass is barely tinted: the crates behind it show their dark sides, and a
// denser pale blue over them turns the wood grey.
void DrawMachine(Canvas& c) {
    cairo_t* cr = c.Cr();
    double s = c.Width();
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, s, 0);
    cairo_pattern_add_color_stop_rgb(p, 0.0, 0.75, 0.12, 0.15);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 1.0, 0.4, 0.4);
    cairo_pattern_add_color_stop_rgb(p, 1.0, 0.7, 0.1, 0.12);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, 0, 0, s, s / 2);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // The glass goes down with no opaque layer under it, so the lower half keeps its low alpha in
    // the texture. The white glint after it stays inside that half, from 0.55 to 0.95 s.
    SetColor(cr, 0xA8DDFF, 0.12);
    cairo_rectangle(cr, 0, s / 2, s, s / 2);
    cairo_fill(cr);
    SetColor(cr, kWhite, 0.6);
    cairo_rectangle(cr, s * 0.1, s * 0.55, s * 0.08, s * 0.4);
    cairo_fill(cr);
}

// Brushed steel for the claw.
void DrawMetal(Canvas& c) {
    cairo_t* cr = c.Cr();
    double s = c.Width();
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, s, s);
    cairo_pattern_add_color_stop_rgb(p, 0.0, 0.85, 0.87, 0.9);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 0.55, 0.58, 0.64);
    cairo_pattern_add_color_stop_rgb(p, 1.0, 0.8, 0.82, 0.86);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

}  // namespace

void AddEndArt(std::vector<SpriteArt>& sprites, std::vector<TextureArt>& textures) {
    const SpriteArt endSprites[] = {
        {"uipack", "btn_freegift", 256, 224, 0.5f, 0.5f, DrawFreeGift},
        {"uipack", "btn_freegold", 256, 224, 0.5f, 0.5f, DrawFreeGold},
        // The game-over box puts the gift button's right edge and the free-gold
        // button's left edge 126 either side of the middle, and this button
        // centred between them.
        {"uipack", "btn_winprize", 236, 224, 0.5f, 0.5f, DrawWinPrize},
        {"uipack", "btn_collect", 256, 112, 0.5f, 0.5f, DrawCollect},
        {"characterpack", "panda_haiku", 256, 256, 0.5f, 0.5f, DrawPandaHaiku},
        {"characterpack", "panda_fail_1", 256, 256, 0.5f, 0.5f, DrawPandaFail1},
        {"characterpack", "panda_fail_2", 256, 256, 0.5f, 0.5f, DrawPandaFail2},
        {"characterpack", "panda_fail_3", 256, 256, 0.5f, 0.5f, DrawPandaFail3},
        {"gamepack", "dt_streak", 128, 32, 0.0f, 0.5f, DrawStreak},
        {"gamepack", "crate_slivers", 64, 64, 0.5f, 0.5f, DrawCrateSlivers},
    };
    // The rows are copied to the end of the list, so the local array may go away and entries
    // already there are left alone.
    sprites.insert(sprites.end(), std::begin(endSprites), std::end(endSprites));
    const TextureArt endTextures[] = {
        {"bg_gameover", "textures/bg_gameover.png", 512, 512, DrawBgGameOver},
        {"bg_panda", "textures/bg_panda.png", 256, 256, DrawBgPanda},
        {"end_crate", "textures/end_crate.png", 128, 128, DrawCrateWood},
        {"end_machine", "textures/end_machine.png", 128, 128, DrawMachine},
        {"end_metal", "textures/end_metal.png", 64, 64, DrawMetal},
    };
    textures.insert(textures.end(), std::begin(endTextures), std::end(endTextures));
}

}  // namespace Content
