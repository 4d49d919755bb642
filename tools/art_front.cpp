/*
 * Paints the art of the menu and loading screens: play and icon buttons, logo effects, and the
 * wall and floor of the backdrop. AddFrontArt is the way in, and it does two different things: it
 * changes the two play button rows already in the sprite list, then appends rows of its own. The
 * list must therefore hold those two rows before it is called. Painters are reached through plain
 * function pointers, so small wrappers supply the label and colour to the shared button code.
 * Buttons with two looks stack them as equal frames, one above the other.
 */
#include <cmath>
#include <cstring>

#include "tools/art_areas.h"
#include "tools/art_kit.h"
#include "tools/content_fonts.h"

namespace Content {

namespace {

// ------------------------------------------------------------ effects

// A soft white dot; the spinner tints it.
void DrawLoadingPip(Canvas& c) {
    // The dot is solid to 0.7 of its radius and fades over the rest: at 32 pixels, solid to 11.2
    // and gone at 16. The paint covers the whole square, but the last stop is clear, so the
    // corners stay clear too.
    cairo_t* cr = c.Cr();
    double s = c.Width();
    cairo_pattern_t* p = cairo_pattern_create_radial(s / 2, s / 2, 0, s / 2, s / 2, s / 2);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.7, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

// A light ray growing out of a point near its left end, brightest there.
void DrawLogoRay(Canvas& c) {
    cairo_t* cr = c.Cr();
    // The ray starts at the same fraction that its table row gives as the first of its two
    // position values; on a 256 wide canvas it is exactly pixel 26. Change both together, or the
    // ray no longer grows from the point the row names.
    double w = c.Width(), h = c.Height(), x0 = w * 0.1015625;
    cairo_move_to(cr, x0, h / 2);
    cairo_line_to(cr, w, 0);
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 0.6, 1, 1, 1, 0.35);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A six-armed flake.
void DrawSnow(Canvas& c) {
    cairo_t* cr = c.Cr();
    // The arms stop short of the edge to leave room for their round caps. At 32 pixels an arm is
    // 13.4 long and the cap adds 1.4, which fits in the half width of 16.
    double s = c.Width(), r = s * 0.42;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, s * 0.09);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    for (int k = 0; k < 6; ++k) {
        double a = k * kPi / 3;
        double dx = std::cos(a), dy = std::sin(a);
        cairo_move_to(cr, s / 2, s / 2);
        cairo_line_to(cr, s / 2 + dx * r, s / 2 + dy * r);
        double bx = s / 2 + dx * r * 0.6, by = s / 2 + dy * r * 0.6;
        for (int side = -1; side <= 1; side += 2) {
            // Two short twigs leave each arm at 0.6 of its length, 45 degrees to either side.
            double b = a + side * kPi / 4;
            cairo_move_to(cr, bx, by);
            cairo_line_to(cr, bx + std::cos(b) * r * 0.3, by + std::sin(b) * r * 0.3);
        }
    }
    cairo_stroke(cr);
}

// The warm glow behind the logo.
void DrawSun(Canvas& c) {
    cairo_t* cr = c.Cr();
    double s = c.Width();
    cairo_pattern_t* p = cairo_pattern_create_radial(s / 2, s / 2, 0, s / 2, s / 2, s / 2);
    cairo_pattern_add_color_stop_rgba(p, 0, 1.0, 0.98, 0.85, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.25, 1.0, 0.86, 0.4, 0.85);
    cairo_pattern_add_color_stop_rgba(p, 0.6, 1.0, 0.72, 0.2, 0.3);
    // Alpha reaches zero exactly at the canvas edge, so the square outline of the sprite does not
    // show in the glow.
    cairo_pattern_add_color_stop_rgba(p, 1, 1.0, 0.7, 0.2, 0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

// The round backing of the connect indicator.
void DrawGameCenterBg(Canvas& c) {
    cairo_t* cr = c.Cr();
    double s = c.Width();
    // The radius allows for the outline: at 64 pixels the disc reaches 29.4 and half the stroke
    // adds 1.6, ending just inside 32.
    cairo_arc(cr, s / 2, s / 2, s * 0.46, 0, 2 * kPi);
    SetColor(cr, kWhite, 0.92);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, s * 0.05);
    SetColor(cr, kInk, 0.5);
    cairo_stroke(cr);
}

// ------------------------------------------------------------ buttons

void DrawEndless(Canvas& c) { Button(c, kMint, "ENDLESS", 44); }
void DrawRate(Canvas& c) { Button(c, kGreen, "RATE NOW", 48); }
void DrawNoThanks(Canvas& c) { Button(c, kCoral, "NO THANKS", 34); }
void DrawMoreGames(Canvas& c) { Button(c, kGrape, "MORE", 30); }

// A play button over its locked look: the loading screen cuts it in two.
// The locked look centres the word and a padlock after it together, the
// word shrunk where both would not fit.
void TwoFrameButton(Canvas& c, unsigned rgb, const char* label) {
    int w = c.Width(), h = c.Height() / 2;
    // Button sizes itself to a whole canvas, so each look is drawn on its own half-height canvas
    // and then copied into place.
    Canvas top(w, h), bottom(w, h);
    Button(top, rgb, label, 44);
    // The locked word gets what is left after 56 of side space, the padlock and the gap: 280 - 56
    // - 36 - 14 = 174. The lit word above is drawn at 44 without fitting.
    const double lock = 36, gap = 14, size = FitLabel(label, 44, w - 56 - lock - gap);
    // Word, gap and padlock are centred as one group. If the word measures 150 on a 280 wide
    // button, the group is 200 wide and starts at 40, the word is centred on 115 and the padlock
    // on 222, leaving 40 free on the right.
    const double text = LabelWidth(label, kSpartanBlack, size), left = (w - (text + gap + lock)) / 2;
    ButtonAt(bottom, 0x9AA3B5, label, size, left + text / 2);
    cairo_t* cr = bottom.Cr();
    double px = left + text + gap + lock / 2, py = h * 0.5 - 12;
    cairo_set_line_width(cr, 6);
    SetColor(cr, kInk);
    // The shackle is the upper half of a circle. It is drawn first so that the body covers its
    // lower ends.
    cairo_arc(cr, px, py - 4, 12, kPi, 2 * kPi);
    cairo_stroke(cr);
    // The body's width of 36 is the same number as lock above, which the centring relies on.
    RoundedRect(cr, px - 18, py - 4, 36, 28, 5);
    SetColor(cr, kSun);
    cairo_fill_preserve(cr);
    SetColor(cr, kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    top.PaintOnto(c.Cr(), 0, 0);
    bottom.PaintOnto(c.Cr(), 0, h);
}
void DrawArcadeFrames(Canvas& c) { TwoFrameButton(c, kOrange, "ARCADE"); }
void DrawSpeedFrames(Canvas& c) { TwoFrameButton(c, kGrape, "SPEED"); }

// A round icon button of the bottom row; the glyph draws on (cx, cy).
void RoundButton(Canvas& c, double y0, double size, unsigned rgb) {
    // y0 is the top of the frame, so one canvas can hold several buttons. For a size of 104 the
    // slab is 92 wide and 88 tall. Callers draw their glyph afterwards, on top of it.
    cairo_t* cr = c.Cr();
    double m = 6;
    SoftShadow(cr, m, y0 + m, size - 2 * m, size - 2 * m - 4, (size - 2 * m) / 2, 4, 3, 0.45);
    BevelSlab(cr, m, y0 + m, size - 2 * m, size - 2 * m - 4, (size - 2 * m - 4) / 2, rgb);
}

void DrawLeaderboard(Canvas& c) {
    double s = c.Width();
    RoundButton(c, 0, s, kSkyDeep);
    cairo_t* cr = c.Cr();
    // Each pair is a bar's centre and its top, as fractions of the size. The height is 0.72 minus
    // the top, so the three bars stand on one base line.
    const double bars[3][2] = {{0.3, 0.5}, {0.5, 0.3}, {0.7, 0.42}};
    for (const auto& b : bars) {
        RoundedRect(cr, s * b[0] - s * 0.08, s * b[1], s * 0.16, s * (0.72 - b[1]), 3);
        SetColor(cr, kWhite);
        cairo_fill_preserve(cr);
        SetColor(cr, kInk);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
}

void DrawRateStar(Canvas& c) {
    double s = c.Width();
    RoundButton(c, 0, s, kOrange);
    cairo_t* cr = c.Cr();
    // Star leaves its outline as the current path. The fill has to preserve it so that the stroke
    // can follow the same outline.
    Star(cr, s / 2, s * 0.47, s * 0.3, s * 0.13, 5);
    SetColor(cr, kSun);
    cairo_fill_preserve(cr);
    SetColor(cr, kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void DrawThumbsUp(Canvas& c) {
    double s = c.Width();
    RoundButton(c, 0, s, kSkyDeep);
    cairo_t* cr = c.Cr();
    // Fist and raised thumb.
    RoundedRect(cr, s * 0.36, s * 0.44, s * 0.32, s * 0.26, 6);
    // The thumb is added to the fist's path, so one fill and one stroke serve both. Its base at
    // 0.46 s lies inside the fist, which begins at 0.44 s.
    cairo_move_to(cr, s * 0.4, s * 0.46);
    cairo_line_to(cr, s * 0.47, s * 0.24);
    cairo_line_to(cr, s * 0.56, s * 0.26);
    cairo_line_to(cr, s * 0.54, s * 0.46);
    cairo_close_path(cr);
    SetColor(cr, kWhite);
    cairo_fill_preserve(cr);
    SetColor(cr, kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The cuff comes after the stroke has cleared the path, and it keeps the line width of 3 set
    // just before.
    RoundedRect(cr, s * 0.26, s * 0.46, s * 0.1, s * 0.24, 3);
    SetColor(cr, kWhite);
    cairo_fill_preserve(cr);
    SetColor(cr, kInk);
    cairo_stroke(cr);
}

// Sound on above, sound off (struck through) below.
void DrawSound(Canvas& c) {
    double s = c.Width();
    for (int f = 0; f < 2; ++f) {
        // Frames are squares as tall as the canvas is wide, so the sprite has to be twice as tall
        // as it is wide, as in its row of 104 by 208.
        double y0 = f * s;
        RoundButton(c, y0, s, f == 0 ? unsigned(kMint) : 0x9AA3B5u);
        cairo_t* cr = c.Cr();
        cairo_move_to(cr, s * 0.28, y0 + s * 0.38);
        cairo_line_to(cr, s * 0.38, y0 + s * 0.38);
        cairo_line_to(cr, s * 0.52, y0 + s * 0.26);
        cairo_line_to(cr, s * 0.52, y0 + s * 0.68);
        cairo_line_to(cr, s * 0.38, y0 + s * 0.56);
        cairo_line_to(cr, s * 0.28, y0 + s * 0.56);
        cairo_close_path(cr);
        SetColor(cr, kWhite);
        cairo_fill_preserve(cr);
        SetColor(cr, kInk);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        if (f == 0) {
            cairo_set_line_width(cr, 4);
            SetColor(cr, kWhite);
            // The waves open to the right, about 46 degrees either side of level, and are centred
            // on the speaker's middle height of 0.47 s.
            cairo_arc(cr, s * 0.55, y0 + s * 0.47, s * 0.12, -0.8, 0.8);
            cairo_stroke(cr);
            cairo_arc(cr, s * 0.55, y0 + s * 0.47, s * 0.2, -0.8, 0.8);
            cairo_stroke(cr);
        } else {
            cairo_set_line_width(cr, 6);
            SetColor(cr, kCoral);
            cairo_move_to(cr, s * 0.24, y0 + s * 0.22);
            cairo_line_to(cr, s * 0.76, y0 + s * 0.72);
            cairo_stroke(cr);
        }
    }
}

// ------------------------------------------------------------ backdrop

// The front of a wall brick: one glossy brick over the whole frame.
void DrawWallBrick(Canvas& c) {
    cairo_t* cr = c.Cr();
    // The base coat fills the frame, so the rounded corners of the brick show a darker red instead
    // of clear pixels.
    SetColor(cr, 0xB8483A);
    cairo_paint(cr);
    BrickFace(cr, 2, 2, c.Width() - 4, c.Height() - 4, 0xD9634F);
}

// Rows of bricks in a running bond for the tall slabs.
void DrawBrickWall(Canvas& c) {
    cairo_t* cr = c.Cr();
    double w = c.Width(), h = c.Height();
    SetColor(cr, 0x7A4E44);
    cairo_paint(cr);
    const int rows = 8, cols = 4;
    double bw = w / cols, bh = h / rows;
    static const unsigned tones[] = {0xC9705A, 0xB9604C, 0xD27B63, 0xBF6652};
    for (int r = 0; r < rows; ++r) {
        double shift = (r % 2) ? bw / 2 : 0;
        // Odd rows shift by half a brick, so k starts at -1 to fill the left edge. At 512 that
        // brick starts at -64 and its right half shows, while brick 3 is cut at the right edge.
        for (int k = -1; k <= cols; ++k) {
            double x = k * bw + shift;
            // The added 4 keeps the index from going negative at k = -1. Bricks -1 and 3 get the
            // same tone, being 4 apart, so the two halves of a cut brick match when the texture
            // repeats sideways.
            BrickFace(cr, x + 3, r * bh + 3, bw - 6, bh - 6, tones[(r * 3 + k + 4) % 4]);
        }
    }
}

// Big pale floor tiles with soft grout lines.
void DrawFloor(Canvas& c) {
    cairo_t* cr = c.Cr();
    double s = c.Width();
    SetColor(cr, 0xCFE6F5);
    cairo_paint(cr);
    const int n = 4;
    double t = s / n;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            // Each tile is inset by 4, which makes 8 pixels of grout between neighbours and also
            // across the seam of a repeated texture. The even tile count keeps the two tones
            // alternating there.
            RoundedRect(cr, i * t + 4, j * t + 4, t - 8, t - 8, 10);
            SetColor(cr, ((i + j) % 2) ? 0xE8F4FC : 0xDDEEF9);
            cairo_fill(cr);
        }
}

// Three play buttons share the menu's width, so they stay narrow.
const int kPlayW = 280, kPlayH = 104;

// Rewrites matching rows in place and leaves their other fields alone. If no row has the name, the
// list stays as it was and nothing reports it.
void UseTwoFrames(std::vector<SpriteArt>& sprites, const char* name, void (*draw)(Canvas&)) {
    for (SpriteArt& art : sprites)
        if (std::strcmp(art.name, name) == 0) {
            art.width = kPlayW;
            art.height = 2 * kPlayH;
            art.draw = draw;
        }
}

}  // namespace

void AddFrontArt(std::vector<SpriteArt>& sprites, std::vector<TextureArt>& textures) {
    // The play buttons carry their locked look as a second frame.
    UseTwoFrames(sprites, "btn_arcadeplay", DrawArcadeFrames);
    UseTwoFrames(sprites, "btn_speedplay", DrawSpeedFrames);
    // The endless button has no locked look, so it is a plain new row with a single frame.
    const SpriteArt front[] = {
        {"uipack", "btn_endlessplay", kPlayW, kPlayH, 0.5f, 0.5f, DrawEndless},
        {"uipack", "btn_rate", 320, 112, 0.5f, 0.5f, DrawRate},
        {"uipack", "btn_nothanks", 256, 80, 0.5f, 0.5f, DrawNoThanks},
        {"uipack", "btn_moregames", 112, 112, 0.0f, 0.0f, DrawMoreGames},
        {"uipack", "btn_leaderboard", 104, 104, 0.5f, 0.5f, DrawLeaderboard},
        {"uipack", "btn_ratestar", 104, 104, 0.5f, 0.5f, DrawRateStar},
        {"uipack", "btn_thumbsup", 104, 104, 0.5f, 0.5f, DrawThumbsUp},
        {"uipack", "btn_sound", 104, 208, 0.5f, 0.5f, DrawSound},
        {"uipack", "loading_pip", 32, 32, 0.5f, 0.5f, DrawLoadingPip},
        {"uipack", "gamecenter_bg", 64, 64, 0.5f, 0.5f, DrawGameCenterBg},
        {"logopack", "logo_ray2", 256, 64, 0.1015625f, 0.5f, DrawLogoRay},
        {"logopack", "sun", 256, 256, 0.5f, 0.5f, DrawSun},
        {"gamepack", "snow", 32, 32, 0.5f, 0.5f, DrawSnow},
        {"gamepack", "wall_brick", 128, 64, 0.5f, 0.5f, DrawWallBrick},
    };
    sprites.insert(sprites.end(), std::begin(front), std::end(front));
    textures.push_back({"brick_wall", "textures/brick_wall.png", 512, 512, DrawBrickWall});
    textures.push_back({"bg_floor", "textures/bg_floor.png", 512, 512, DrawFloor});
}

}  // namespace Content
