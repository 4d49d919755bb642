// Art of the round's screens: the HUD strip, the pause and continue panels,
// the how-to-play panel, the bonus stage and the pictures of the special bricks.
#include <cmath>

#include "tools/art_areas.h"
#include "tools/art_effects.h"
#include "tools/art_kit.h"
#include "tools/content_fonts.h"

namespace Content {

namespace {

// A round glossy badge filling the canvas.
void Badge(cairo_t* cr, double cx, double cy, double r, unsigned rgb) {
    // A fresh path matters here because cairo_arc joins itself with a line to any current point
    // left by earlier drawing.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy + r * 0.06, r, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    Radial(cr, cx, cy, r, Channel(rgb, 0) > 0.9 ? 0xFFF6C2u : unsigned(kWhite), rgb);
    // Filling with preserve keeps the disc for the rim. The stroke straddles the edge, so a width
    // of 0.12 r reaches out to 1.06 r and the caller has to leave that much room.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, r * 0.12);
    SetColor(cr, rgb, 1, -0.45);
    cairo_stroke(cr);
}

// Two mirrored curves run from the bottom tip at cy + 0.36 s up to the notch at cy - 0.2 s and
// back down. They only lean towards their control points, so the heart reaches about 0.32 s to
// each side, not 0.45 s. The path is left for the caller to paint.
void HeartPath(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy + s * 0.36);
    cairo_curve_to(cr, cx - s * 0.45, cy + s * 0.05, cx - s * 0.4, cy - s * 0.38, cx, cy - s * 0.2);
    cairo_curve_to(cr, cx + s * 0.4, cy - s * 0.38, cx + s * 0.45, cy + s * 0.05, cx, cy + s * 0.36);
    cairo_close_path(cr);
}

void FilledHeart(cairo_t* cr, double cx, double cy, double s) {
    HeartPath(cr, cx, cy, s);
    Radial(cr, cx - s * 0.1, cy - s * 0.1, s * 0.5, kPink, kRed);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, s * 0.05);
    SetColor(cr, kRed, 1, -0.45);
    cairo_stroke(cr);
}

// A cross mark; lit is red, unlit a faint grey.
void Cross(cairo_t* cr, double cx, double cy, double s, bool lit) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The wide ink stroke goes down first and the narrower coloured one over it, leaving a rim of
    // (0.3 - 0.17) / 2 = 0.065 s. The path is built again in each pass because cairo_stroke clears
    // it. With the round caps an arm reaches 0.45 s from the centre, so the mark stays inside a
    // frame s wide.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - s * 0.3, cy - s * 0.3);
        cairo_line_to(cr, cx + s * 0.3, cy + s * 0.3);
        cairo_move_to(cr, cx + s * 0.3, cy - s * 0.3);
        cairo_line_to(cr, cx - s * 0.3, cy + s * 0.3);
        if (pass == 0) {
            cairo_set_line_width(cr, s * 0.3);
            SetColor(cr, kInk, lit ? 1.0 : 0.35);
        } else {
            cairo_set_line_width(cr, s * 0.17);
            if (lit) SetColor(cr, kRed, 1, 0.1);
            else cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
        }
        cairo_stroke(cr);
    }
}

// ---------------------------------------------------------------- HUD

void DrawProgressBar(Canvas& c) {
    cairo_t* cr = c.Cr();
    // The canvas holds two bars of equal size, the empty track above and the full one below, so h
    // is the height of one. At 256 by 64 each is 28 tall, and the track ends at 30 while the bar
    // starts at 34.
    double w = c.Width(), h = c.Height() / 2.0;
    RoundedRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
    cairo_set_source_rgba(cr, 0.1, 0.1, 0.25, 0.55);
    cairo_fill(cr);
    BevelSlab(cr, 2, h + 2, w - 4, h - 4, (h - 4) / 2, kSun);
}

// The HUD slides the multiplier badge in until 16 units of its picture are
// left of the screen, and parks the hearts badge 16 units past the right
// edge, with the numbers on the pictures' centres (the hearts' 12 units
// right of it). So both slabs keep 24 clear pixels on the edge side, and
// the "x" and the heart sit beside where the numbers go.
const double kBadgeEdge = 24, kBadgeSlab = 102;

// The slab runs from 4 to h - 6, which leaves more room below it than above. At h = 64 it is 54
// tall with a radius of 27, so its ends are half circles.
void BadgeSlab(cairo_t* cr, double x, double h, unsigned rgb) {
    SoftShadow(cr, x, 4, kBadgeSlab, h - 10, (h - 10) / 2, 3, 3, 0.4);
    BevelSlab(cr, x, 4, kBadgeSlab, h - 10, (h - 10) / 2, rgb);
}

void DrawMultIcon(Canvas& c) {
    cairo_t* cr = c.Cr();
    double h = c.Height();
    // On the 168 wide picture the slab spans 24 to 126 and the "x" sits at 41, left of the number
    // at the centre, 84.
    BadgeSlab(cr, kBadgeEdge, h, kGrape);
    OutlinedLabel(cr, "x", kSpartanBlack, h * 0.5, kBadgeEdge + 17, h * 0.45, kSun, kInk, 3);
}

void DrawLivesIcon(Canvas& c) {
    cairo_t* cr = c.Cr();
    // Mirrors the multiplier's slab: 168 - 24 - 102 = 42, so it spans 42 to 144. The heart at 64
    // reaches to about 77, short of the number centred on 96.
    double w = c.Width(), h = c.Height(), x = w - kBadgeEdge - kBadgeSlab;
    BadgeSlab(cr, x, h, kCream);
    FilledHeart(cr, x + 22, h * 0.47, h * 0.62);
}

// Small enough to stay clear of the strike marks, which curve round the
// top-left corner from 28 units in.
void DrawPauseSmall(Canvas& c) {
    cairo_t* cr = c.Cr();
    // One value serves as both centre coordinates, so the canvas has to be square. At 40 units the
    // centre is 17.6 and r is 14.8, and with its rim the badge ends near 33.3.
    double s = c.Width(), cx = s * 0.44, r = s * 0.37;
    Badge(cr, cx, cx, r, kSky);
    // Stepping by 2 visits only -1 and 1, one bar on each side. The bars lie 0.18 r apart, about
    // 2.7 units at r = 14.8, of which their two outlines take 1.5.
    for (int k = -1; k <= 1; k += 2) {
        RoundedRect(cr, cx + k * r * 0.22 - r * 0.13, cx - r * 0.45, r * 0.26, r * 0.9, r * 0.08);
        SetColor(cr, kWhite);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.5);
        SetColor(cr, kInk);
        cairo_stroke(cr);
    }
}

// Two frames side by side: unlit, lit.
void DrawDamageX(Canvas& c) {
    double h = c.Height();
    // A frame is as wide as the canvas is high, so the canvas must be twice as wide as high: at
    // 128 by 64 the centres are 32 and 96.
    Cross(c.Cr(), h * 0.5, h * 0.5, h, false);
    Cross(c.Cr(), h * 1.5, h * 0.5, h, true);
}

// ---------------------------------------------------------------- buttons

void DrawPlay(Canvas& c) { Button(c, kGreen, "PLAY", 54); }
void DrawHome(Canvas& c) { Button(c, kSkyDeep, "HOME", 50); }
// Label sizes are picked by hand against the canvas sizes in AddRoundArt, without FitLabel, so a
// longer label or a narrower canvas needs its size checked again.
void DrawContinueYes(Canvas& c) { Button(c, kGreen, "USE A HEART", 40); }
void DrawContinueWatch(Canvas& c) { Button(c, kOrange, "WATCH A VIDEO", 36); }
void DrawContinueNo(Canvas& c) { Button(c, kCoral, "NO THANKS", 34); }

// ---------------------------------------------------------------- panels and titles

void DrawContinueSign(Canvas& c) {
    cairo_t* cr = c.Cr();
    double w = c.Width(), h = c.Height();
    OutlinedLabel(cr, "CONTINUE?", kSpartanBlack, h * 0.62, w / 2, h * 0.5, kSun, kInk, h * 0.06);
}

void DrawBonusTitle(Canvas& c) {
    cairo_t* cr = c.Cr();
    double w = c.Width(), h = c.Height();
    Star(cr, w * 0.08, h * 0.5, h * 0.32, h * 0.14, 5);
    SetColor(cr, kWhite);
    cairo_fill(cr);
    Star(cr, w * 0.92, h * 0.5, h * 0.32, h * 0.14, 5);
    // The second star is white too: cairo_fill clears the path but keeps the source colour.
    cairo_fill(cr);
    // Drawn in white: the stage tints it from white to black.
    OutlinedLabel(cr, "BONUS STAGE", kSpartanBlack, h * 0.56, w / 2, h * 0.52, kWhite, kWhite, 0);
}

// A screenshot frame: a white card with a gold rim, a hole in the middle.
void DrawGifFrame(Canvas& c) {
    cairo_t* cr = c.Cr();
    // At 256 units the card starts at 15.4 and the hole at 30.7, so the frame between them is
    // about 15 wide. Both are measured from the width alone, which needs a square canvas.
    double s = c.Width(), m = s * 0.06, hole = s * 0.12;
    SoftShadow(cr, m, m, s - 2 * m, s - 2 * m, s * 0.04, 4, 5, 0.4);
    RoundedRect(cr, m, m, s - 2 * m, s - 2 * m, s * 0.04);
    RoundedRect(cr, hole, hole, s - 2 * hole, s - 2 * hole, 2);
    // Both rectangles are in one path, and the even-odd rule leaves out the area inside both.
    // Under the default winding rule, two outlines running the same way would fill the middle as
    // well. The preserved path then gives the outer and the inner edge their gold line in one
    // stroke.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    SetColor(cr, kCream);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    SetColor(cr, kSun, 1, -0.2);
    cairo_stroke(cr);
}

// The how-to-play picture: a brick, a hand tapping it, a burst.
void DrawTutorialPicture(Canvas& c) {
    cairo_t* cr = c.Cr();
    double w = c.Width(), h = c.Height();
    SoftShadow(cr, w * 0.22, h * 0.18, w * 0.56, h * 0.44, 14, 6, 6, 0.35);
    BrickFace(cr, w * 0.22, h * 0.18, w * 0.56, h * 0.44, kCoral);
    Star(cr, w * 0.62, h * 0.32, h * 0.2, h * 0.09, 8);
    cairo_set_source_rgba(cr, 1, 0.95, 0.6, 0.9);
    cairo_fill(cr);
    // A finger pressing down.
    double fx = w * 0.6, fy = h * 0.36;
    RoundedRect(cr, fx - w * 0.04, fy, w * 0.08, h * 0.34, w * 0.04);
    RoundedRect(cr, fx - w * 0.1, fy + h * 0.26, w * 0.2, h * 0.3, w * 0.06);
    cairo_set_line_width(cr, 5);
    SetColor(cr, kInk);
    // The outline is stroked before the fill, so the white covers its inner half and the lines
    // where finger and hand overlap. The two shapes then read as one, with 2.5 units of ink around
    // them. Filling first would leave those inner lines showing.
    cairo_stroke_preserve(cr);
    SetColor(cr, kWhite);
    cairo_fill(cr);
    // The line the bricks must not cross.
    cairo_set_line_width(cr, 6);
    // A dash count of 0 turns dashing off, so the line is solid.
    cairo_set_dash(cr, nullptr, 0, 0);
    SetColor(cr, kRed, 0.85);
    cairo_move_to(cr, w * 0.05, h * 0.9);
    cairo_line_to(cr, w * 0.95, h * 0.9);
    cairo_stroke(cr);
}

// The mascot at rest, eyes closed (the meditation lesson) or holding a
// crossed-out ad sign.
void Mascot(cairo_t* cr, double s, bool eyesClosed) {
    double cx = s / 2, cy = s * 0.55;
    PandaHead(cr, s, cx, cy, s * 0.34, s * 0.13, -s * 0.02);
    // Nothing here starts a new path, so PandaHead has to leave none behind. After that each
    // stroke or fill clears the path, which keeps one eye from being joined to the next.
    for (int side = -1; side <= 1; side += 2) {
        if (eyesClosed) {
            cairo_set_line_width(cr, s * 0.015);
            cairo_set_source_rgb(cr, 1, 1, 1);
            // With y growing downwards, angles from 0 to pi trace the lower half of the circle, so
            // the closed lid sags like a shallow bowl.
            cairo_arc(cr, cx + side * s * 0.13, cy - s * 0.03, s * 0.03, 0.2, kPi - 0.2);
            cairo_stroke(cr);
        } else {
            cairo_arc(cr, cx + side * s * 0.12, cy - s * 0.04, s * 0.025, 0, 2 * kPi);
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_fill(cr);
        }
    }
    cairo_arc(cr, cx, cy + s * 0.1, s * 0.035, 0, 2 * kPi);
    SetColor(cr, kInk);
    cairo_fill(cr);
}

void DrawPandaMeditate(Canvas& c) {
    cairo_t* cr = c.Cr();
    double s = c.Width();
    // The glow goes down before the head and shares its centre. Its radius of 0.46 s against the
    // face's 0.34 s leaves a ring of 0.12 s, about 31 units at 256.
    cairo_arc(cr, s / 2, s * 0.55, s * 0.46, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 1, 0.95, 0.7, 0.35);
    cairo_fill(cr);
    Mascot(cr, s, true);
}

void DrawPandaNoAds(Canvas& c) {
    cairo_t* cr = c.Cr();
    double s = c.Width();
    Mascot(cr, s, false);
    // A small sign: "AD" crossed out.
    RoundedRect(cr, s * 0.58, s * 0.62, s * 0.36, s * 0.26, s * 0.04);
    SetColor(cr, kCream);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, s * 0.015);
    SetColor(cr, kInk);
    cairo_stroke(cr);
    OutlinedLabel(cr, "AD", kSpartanBlack, s * 0.14, s * 0.76, s * 0.75, kInk, kInk, 0);
    // The stroke comes after the label so that it crosses it. Its ends lie evenly about (0.76 s,
    // 0.75 s), the centre of both sign and label, so all three must move together.
    cairo_set_line_width(cr, s * 0.03);
    SetColor(cr, kRed);
    cairo_move_to(cr, s * 0.62, s * 0.85);
    cairo_line_to(cr, s * 0.9, s * 0.65);
    cairo_stroke(cr);
}

// ---------------------------------------------------------------- whole textures

// The dimmed backdrop of the practice run: a soft vignette.
void DrawBgTutorial(Canvas& c) {
    cairo_t* cr = c.Cr();
    double w = c.Width(), h = c.Height();
    // The gradient ends at 0.7 w, while the corners of a square canvas lie about 0.707 w from the
    // centre. Cairo pads past the last stop by default, so they stay fully opaque.
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, w * 0.1, w / 2, h / 2, w * 0.7);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.05, 0.05, 0.15, 0.2);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.02, 0.02, 0.08, 1.0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    // The context holds its own reference to the pattern, so ours can go now; without this call it
    // would leak.
    cairo_pattern_destroy(p);
}

// The bonus dojo: a warm wooden hall with paper windows and a round sun.
void DrawBgBonusDojo(Canvas& c) {
    cairo_t* cr = c.Cr();
    double w = c.Width(), h = c.Height();
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(sky, 0, 1.0, 0.78, 0.45);
    cairo_pattern_add_color_stop_rgb(sky, 0.6, 1.0, 0.55, 0.35);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.55, 0.3, 0.2);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    // The sun is painted before the screens, which are only 35% opaque and let it show through.
    cairo_arc(cr, w / 2, h * 0.38, w * 0.2, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 1, 0.95, 0.8, 0.85);
    cairo_fill(cr);
    // Paper screens.
    for (int k = 0; k < 6; ++k) {
        // Screens 0.14 w wide at steps of 0.165 w leave gaps of 0.025 w. The last one starts at
        // 0.845 w and ends at 0.985 w, so six just fit.
        double x = w * (0.02 + k * 0.165);
        RoundedRect(cr, x, h * 0.12, w * 0.14, h * 0.5, 6);
        cairo_set_source_rgba(cr, 1, 0.97, 0.9, 0.35);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 6);
        SetColor(cr, kBrown, 0.8, -0.2);
        cairo_stroke(cr);
    }
    // The floor boards.
    cairo_rectangle(cr, 0, h * 0.68, w, h * 0.32);
    SetColor(cr, kBrown, 1, 0.1);
    cairo_fill(cr);
    cairo_set_line_width(cr, 3);
    SetColor(cr, kBrown, 1, -0.35);
    // Starting at 1 skips the floor's own top edge. The seven lines from 0.72 h to 0.96 h cut it
    // into eight boards, each 0.04 h deep.
    for (int k = 1; k < 8; ++k) {
        double y = h * (0.68 + 0.04 * k);
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
    }
    cairo_stroke(cr);
}

// The pictures of the special bricks, laid over the whole brick model.
void SpecialFace(Canvas& c, unsigned rgb) { BrickFace(c.Cr(), 0, 0, c.Width(), c.Height(), rgb); }

void DrawSkinBomb(Canvas& c) {
    cairo_t* cr = c.Cr();
    double s = c.Width();
    SpecialFace(c, 0x3A3550);
    cairo_arc(cr, s / 2, s * 0.54, s * 0.26, 0, 2 * kPi);
    Radial(cr, s * 0.44, s * 0.46, s * 0.26, 0x6A6488, 0x15121F);
    cairo_fill(cr);
    cairo_set_line_width(cr, s * 0.04);
    SetColor(cr, kBrown);
    // The fuse starts about 0.24 s from the ball's centre, just inside its radius of 0.26 s, so no
    // gap shows. The spark drawn next covers the other end.
    cairo_move_to(cr, s * 0.6, s * 0.32);
    cairo_curve_to(cr, s * 0.66, s * 0.2, s * 0.74, s * 0.2, s * 0.78, s * 0.14);
    cairo_stroke(cr);
    Star(cr, s * 0.8, s * 0.12, s * 0.09, s * 0.04, 6);
    SetColor(cr, kSun);
    cairo_fill(cr);
}

void DrawSkinIce(Canvas& c) {
    cairo_t* cr = c.Cr();
    double s = c.Width();
    SpecialFace(c, 0x9FE3FF);
    cairo_set_line_width(cr, s * 0.02);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    // The lines start at 0.15 s to 0.87 s and lean right by 0.12 s, so the last ends at 0.99 s,
    // just inside the face.
    for (int k = 0; k < 5; ++k) {
        double x = s * (0.15 + 0.18 * k);
        cairo_move_to(cr, x, s * 0.2);
        cairo_line_to(cr, x + s * 0.12, s * 0.8);
    }
    cairo_stroke(cr);
}

void DrawSkinGold(Canvas& c) {
    cairo_t* cr = c.Cr();
    double s = c.Width();
    SpecialFace(c, kSun);
    Star(cr, s / 2, s / 2, s * 0.22, s * 0.1, 5);
    cairo_set_source_rgba(cr, 1, 1, 0.85, 0.9);
    cairo_fill(cr);
}

void DrawSkinGrave(Canvas& c) {
    cairo_t* cr = c.Cr();
    double s = c.Width();
    SpecialFace(c, 0x8D8FA6);
    cairo_set_line_width(cr, s * 0.06);
    SetColor(cr, 0x5A5C70);
    cairo_move_to(cr, s / 2, s * 0.25);
    cairo_line_to(cr, s / 2, s * 0.75);
    cairo_move_to(cr, s * 0.34, s * 0.42);
    cairo_line_to(cr, s * 0.66, s * 0.42);
    cairo_stroke(cr);
}

void DrawSkinHeart(Canvas& c) {
    SpecialFace(c, kPink);
    FilledHeart(c.Cr(), c.Width() * 0.5, c.Height() * 0.52, c.Width() * 0.62);
}

// The special bricks wear the brick model, so their pictures sit where every
// skin's does.
void SheetBomb(Canvas& c) { DrawSkinSheet(c, DrawSkinBomb, 0x3A3550, kSun, 0); }
// These wrappers fix the other arguments so that the texture table can hold functions taking only
// a canvas. The first colour matches the one the picture gives SpecialFace, so change both
// together.
void SheetIce(Canvas& c) { DrawSkinSheet(c, DrawSkinIce, 0x9FE3FF, kWhite, 22); }
void SheetGold(Canvas& c) { DrawSkinSheet(c, DrawSkinGold, kSun, 0xFFF3B0, 1); }
void SheetGrave(Canvas& c) { DrawSkinSheet(c, DrawSkinGrave, 0x8D8FA6, 0x5A5C70, 2); }
void SheetHeart(Canvas& c) { DrawSkinSheet(c, DrawSkinHeart, kPink, kWhite, 3); }

}  // namespace

// Appends to both lists and leaves existing entries alone, so a second call would add everything
// twice. The sizes in the tables matter to the drawing code: several functions measure from the
// width alone and need a square canvas, and the two-frame pictures split theirs in half.
void AddRoundArt(std::vector<SpriteArt>& sprites, std::vector<TextureArt>& textures) {
    const SpriteArt round[] = {
        {"gamepack", "progress_bar", 256, 64, 0.5f, 0.0f, DrawProgressBar},
        {"gamepack", "mult_icon", 168, 64, 0.5f, 0.5f, DrawMultIcon},
        {"gamepack", "lives_icon", 168, 64, 0.5f, 0.5f, DrawLivesIcon},
        {"gamepack", "pause_button_small", 40, 40, 0.0f, 0.0f, DrawPauseSmall},
        {"gamepack", "small_damage_x", 128, 64, 0.5f, 0.5f, DrawDamageX},
        {"uipack", "btn_play", 320, 120, 0.5f, 0.5f, DrawPlay},
        {"uipack", "btn_home", 320, 120, 0.5f, 0.5f, DrawHome},
        {"uipack", "btn_continue-yes", 400, 120, 0.5f, 0.5f, DrawContinueYes},
        {"uipack", "btn_continue-watch", 400, 120, 0.5f, 0.5f, DrawContinueWatch},
        {"uipack", "btn_continue-no", 320, 96, 0.5f, 0.5f, DrawContinueNo},
        {"uipack", "continue", 480, 120, 0.5f, 0.5f, DrawContinueSign},
        {"uipack", "gif_frame", 256, 256, 0.5f, 0.5f, DrawGifFrame},
        {"uipack", "tutorial", 420, 300, 0.5f, 1.0f, DrawTutorialPicture},
        {"gamepack", "bonus_stage", 512, 96, 0.5f, 0.5f, DrawBonusTitle},
        {"characterpack", "panda_meditate", 256, 256, 0.5f, 0.75f, DrawPandaMeditate},
        {"characterpack", "panda_no_ads", 256, 256, 0.5f, 1.0f, DrawPandaNoAds},
    };
    sprites.insert(sprites.end(), std::begin(round), std::end(round));
    const TextureArt pictures[] = {
        {"bg_tutorial", "textures/bg_tutorial.png", 256, 256, DrawBgTutorial},
        {"bg_bonusdojo", "textures/bg_bonusdojo.png", 1024, 1024, DrawBgBonusDojo},
        {"special_bomb", "textures/special_bomb.png", kSkinSheetSize, kSkinSheetSize, SheetBomb},
        {"special_ice", "textures/special_ice.png", kSkinSheetSize, kSkinSheetSize, SheetIce},
        {"special_gold", "textures/special_gold.png", kSkinSheetSize, kSkinSheetSize, SheetGold},
        {"special_gravestone", "textures/special_gravestone.png", kSkinSheetSize, kSkinSheetSize, SheetGrave},
        {"special_heart", "textures/special_heart.png", kSkinSheetSize, kSkinSheetSize, SheetHeart},
    };
    textures.insert(textures.end(), std::begin(pictures), std::end(pictures));
}

}  // namespace Content
