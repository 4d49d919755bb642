#include "tools/content_art.h"

#include <algorithm>
#include <cmath>

#include "tools/art_areas.h"
#include "tools/art_effects.h"
#include "tools/art_kit.h"
#include "tools/content_fonts.h"

namespace Content {

namespace {

// ------------------------------------------------------------ ui pack

void DrawBtnOk(Canvas& c) { Button(c, kMint, "OK", 46); }
void DrawYes(Canvas& c) { Button(c, kGreen, "YES", 46); }
void DrawNo(Canvas& c) { Button(c, kCoral, "NO", 46); }
void DrawArcade(Canvas& c) { Button(c, kOrange, "ARCADE", 58); }
void DrawSpeed(Canvas& c) { Button(c, kGrape, "SPEED", 58); }
void DrawShare(Canvas& c) { Button(c, kSkyDeep, "SHARE", FitLabel("SHARE", 30, c.Width() - 36)); }

// The welcome page's words, beside the character on the left of the panel.
void DrawWelcomeText(Canvas& c) {
    cairo_t* cr = c.Cr();
    double w = c.Width(), h = c.Height();
    OutlinedLabel(cr, "WELCOME!", kSpartanBlack, 44, w / 2, h * 0.16, kSun, kInk, 4);
    static const char* const lines[] = {"Tap the bricks", "before they", "reach the", "bottom!"};
    for (int k = 0; k < 4; ++k)
        OutlinedLabel(cr, lines[k], kSpartanBold, 30, w / 2, h * 0.36 + k * 40, kWhite, kInk, 2.5);
}

// Track (left half) and thumb (right half), each a top cap, a middle and a
// bottom cap stacked in three 16-pixel frames.
void DrawScrollBar(Canvas& c) {
    cairo_t* cr = c.Cr();
    double half = c.Width() / 2.0, f = c.Height() / 3.0, r = half * 0.5 - 1;
    for (int col = 0; col < 2; ++col) {
        double x = col * half + 2, bw = half - 4;
        // Caps are the two ends of one pill split at the middle frame.
        for (int k = 0; k < 3; ++k) {
            cairo_save(cr);
            cairo_rectangle(cr, col * half, k * f, half, f);
            cairo_clip(cr);
            double top = k == 0 ? 2 : k * f - r * 2, bottom = k == 2 ? c.Height() - 2 : (k + 1) * f + r * 2;
            RoundedRect(cr, x, top, bw, bottom - top, r);
            if (col == 0) SetColor(cr, kInk, 0.35);
            else SetColor(cr, kWhite, 0.95);
            cairo_fill(cr);
            cairo_restore(cr);
        }
    }
}

void DrawBack(Canvas& c) {
    cairo_t* cr = c.Cr();
    double s = c.Width();
    SoftShadow(cr, 6, 6, s - 12, s - 14, (s - 12) / 2, 4, 3, 0.45);
    BevelSlab(cr, 6, 6, s - 12, s - 14, (s - 12) / 2, kSky);
    // An arrow pointing left.
    cairo_new_path(cr);
    double cx = s / 2, cy = s / 2 - 4;
    cairo_move_to(cr, cx - s * 0.22, cy);
    cairo_line_to(cr, cx, cy - s * 0.2);
    cairo_line_to(cr, cx, cy - s * 0.08);
    cairo_line_to(cr, cx + s * 0.2, cy - s * 0.08);
    cairo_line_to(cr, cx + s * 0.2, cy + s * 0.08);
    cairo_line_to(cr, cx, cy + s * 0.08);
    cairo_line_to(cr, cx, cy + s * 0.2);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 5);
    SetColor(cr, kNavy);
    cairo_stroke_preserve(cr);
    SetColor(cr, kWhite);
    cairo_fill(cr);
}

void DrawGoldBar(Canvas& c) {
    cairo_t* cr = c.Cr();
    double s = c.Width();
    SoftShadow(cr, s * 0.1, s * 0.35, s * 0.8, s * 0.45, 6, 3, 2, 0.4);
    // A trapezoid ingot: top face, front face.
    cairo_new_path(cr);
    cairo_move_to(cr, s * 0.28, s * 0.28);
    cairo_line_to(cr, s * 0.72, s * 0.28);
    cairo_line_to(cr, s * 0.9, s * 0.5);
    cairo_line_to(cr, s * 0.1, s * 0.5);
    cairo_close_path(cr);
    SetColor(cr, kSun, 1, 0.45);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, s * 0.1, s * 0.5, s * 0.8, s * 0.26);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, s * 0.5, 0, s * 0.76);
    cairo_pattern_add_color_stop_rgb(p, 0, Channel(kSun, 0), Channel(kSun, 1), Channel(kSun, 2));
    cairo_pattern_add_color_stop_rgb(p, 1, Channel(kOrange, 0), Channel(kOrange, 1), Channel(kOrange, 2));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_new_path(cr);
    cairo_move_to(cr, s * 0.28, s * 0.28);
    cairo_line_to(cr, s * 0.72, s * 0.28);
    cairo_line_to(cr, s * 0.9, s * 0.5);
    cairo_line_to(cr, s * 0.9, s * 0.76);
    cairo_line_to(cr, s * 0.1, s * 0.76);
    cairo_line_to(cr, s * 0.1, s * 0.5);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, s * 0.045);
    SetColor(cr, kBrown);
    cairo_stroke(cr);
    Star(cr, s * 0.36, s * 0.4, s * 0.07, s * 0.03, 4);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_fill(cr);
}

// ------------------------------------------------------------ game pack

// Floor shadows, one frame per kind of footprint in a 2 x 3 grid of cells
// shaped like a standing brick (gBrickW x gBrickH): the brick mesh sizes its
// shadow by a frame's aspect. 0 a box, 1 a round body, 2 the gravestone's
// thin slab, 3 a heavy stone block, 4 the heart's two lobes, 5 the square crate.
const int kShadowW = 96, kShadowH = 144;

void DrawShadowFrame(Canvas& c, int frame) {
    enum Shape { OVAL, SLAB, LOBES };
    struct Footprint {
        Shape shape;
        double w, h, alpha, blur;  // shares of the cell
    };
    static const Footprint kFrames[] = {
        {OVAL, 0.72, 0.6, 0.7, 0.08},  {OVAL, 0.58, 0.34, 0.8, 0.1},  {SLAB, 0.78, 0.22, 0.7, 0.05},
        {SLAB, 0.88, 0.7, 0.85, 0.03}, {LOBES, 0.8, 0.4, 0.65, 0.08}, {SLAB, 0.66, 0.44, 0.75, 0.05},
    };
    const Footprint& f = kFrames[frame];
    Canvas blob(kShadowW, kShadowH);
    cairo_t* cr = blob.Cr();
    const double w = f.w * kShadowW, h = f.h * kShadowH, cx = kShadowW / 2.0, cy = kShadowH / 2.0;
    if (f.shape == SLAB) {
        RoundedRect(cr, cx - w / 2, cy - h / 2, w, h, 0.1 * std::min(w, h));
    } else if (f.shape == OVAL) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, w / 2, h / 2);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
    } else {
        for (double side : {-1.0, 1.0}) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx + side * w / 4, cy, std::min(w / 4, h / 2), 0, 2 * kPi);
        }
    }
    SetColor(cr, kInk, f.alpha);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr);
    blob.Blur(int(kShadowH * f.blur));
    blob.PaintOnto(c.Cr(), (frame % 2) * kShadowW, (frame / 2) * kShadowH);
}

void DrawShadows(Canvas& c) {
    for (int frame = 0; frame < 6; ++frame) DrawShadowFrame(c, frame);
}

void DrawHitStar(Canvas& c) {
    cairo_t* cr = c.Cr();
    double s = c.Width();
    Star(cr, s / 2, s / 2 + 2, s * 0.46, s * 0.22, 5);
    Radial(cr, s / 2, s / 2, s * 0.46, 0xFFFDE0, kSun);
    cairo_fill_preserve(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, s * 0.04);
    SetColor(cr, kOrange);
    cairo_stroke(cr);
}

void DrawHitRing(Canvas& c) {
    cairo_t* cr = c.Cr();
    double s = c.Width();
    Canvas glow(c.Width(), c.Height());
    cairo_arc(glow.Cr(), s / 2, s / 2, s * 0.38, 0, 2 * kPi);
    cairo_set_line_width(glow.Cr(), s * 0.1);
    cairo_set_source_rgba(glow.Cr(), 1, 1, 1, 0.9);
    cairo_stroke(glow.Cr());
    glow.Blur(int(s * 0.03));
    glow.PaintOnto(cr, 0, 0);
    cairo_arc(cr, s / 2, s / 2, s * 0.38, 0, 2 * kPi);
    cairo_set_line_width(cr, s * 0.04);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_stroke(cr);
}

// A horizontal streak that grows from its left end: the speed lines and the
// bonus trails lay it along their motion (x scale is the length). Brightest
// just after the head, fading out to the tail; soft across.
void DrawSpeedLine(Canvas& c) {
    cairo_t* cr = c.Cr();
    const double w = c.Width(), h = c.Height();
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.12, 1, 1, 1, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 0.45, 1, 1, 1, 0.6);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    RoundedRect(cr, 0, h * 0.3, w, h * 0.4, h * 0.2);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    c.Blur(int(h * 0.08));
}

// ------------------------------------------------------------ logo pack

// The menu's raised camera leaves about the top 40 rows of the card above the
// screen, so everything keeps well below them.
void DrawLogo(Canvas& c) {
    cairo_t* cr = c.Cr();
    static const unsigned colors[] = {kCoral, kSun, kMint, kSky, kGrape};
    for (int k = 0; k < 5; ++k) {
        double x = 90 + k * 68, y = 64 + (k % 2) * 8;
        SoftShadow(cr, x, y, 62, 36, 7, 4, 4, 0.4);
        BrickFace(cr, x, y, 62, 36, colors[k]);
    }
    OutlinedLabel(cr, "BRICKFALL", kSpartanBlack, 88, c.Width() / 2.0, 166, kWhite, kNavy, 8);
    OutlinedLabel(cr, "TAP  SMASH  SCORE", kSpartanBold, 30, c.Width() / 2.0, 228, kSun, kNavy, 4);
}

// ------------------------------------------------------------ character pack

void DrawPanda(Canvas& c) {
    cairo_t* cr = c.Cr();
    double s = c.Width(), cx = s / 2, cy = s * 0.54;
    SoftShadow(cr, s * 0.14, s * 0.16, s * 0.72, s * 0.72, s * 0.36, s * 0.03, 5, 0.35);
    for (int side = -1; side <= 1; side += 2) {
        cairo_arc(cr, cx + side * s * 0.3, s * 0.22, s * 0.13, 0, 2 * kPi);
        SetColor(cr, kInk);
        cairo_fill(cr);
    }
    cairo_arc(cr, cx, cy, s * 0.36, 0, 2 * kPi);
    Radial(cr, cx, cy, s * 0.36, kWhite, 0xE7E4F2);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, s * 0.02);
    SetColor(cr, kInk);
    cairo_stroke(cr);
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, cx + side * s * 0.14, cy - s * 0.02);
        cairo_rotate(cr, side * 0.5);
        cairo_scale(cr, s * 0.09, s * 0.12);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        SetColor(cr, kInk);
        cairo_fill(cr);
        cairo_arc(cr, cx + side * s * 0.13, cy - s * 0.04, s * 0.035, 0, 2 * kPi);
        SetColor(cr, kWhite);
        cairo_fill(cr);
        cairo_arc(cr, cx + side * s * 0.22, cy + s * 0.12, s * 0.05, 0, 2 * kPi);
        SetColor(cr, kPink, 0.6);
        cairo_fill(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, cx, cy + s * 0.1);
    cairo_scale(cr, s * 0.05, s * 0.035);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    SetColor(cr, kInk);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy + s * 0.13, s * 0.08, 0.2 * kPi, 0.8 * kPi);
    cairo_set_line_width(cr, s * 0.018);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void DrawHand(Canvas& c) {
    cairo_t* cr = c.Cr();
    double s = c.Width();
    cairo_new_path(cr);
    // Pointing finger up, fist below.
    RoundedRect(cr, s * 0.36, s * 0.08, s * 0.16, s * 0.5, s * 0.08);
    RoundedRect(cr, s * 0.26, s * 0.42, s * 0.5, s * 0.44, s * 0.14);
    SetColor(cr, kInk);
    cairo_set_line_width(cr, s * 0.06);
    cairo_stroke_preserve(cr);
    SetColor(cr, kWhite);
    cairo_fill(cr);
    cairo_move_to(cr, s * 0.52, s * 0.56);
    cairo_line_to(cr, s * 0.7, s * 0.56);
    cairo_move_to(cr, s * 0.52, s * 0.68);
    cairo_line_to(cr, s * 0.7, s * 0.68);
    cairo_set_line_width(cr, s * 0.03);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColor(cr, kInk, 0.5);
    cairo_stroke(cr);
}

// ------------------------------------------------------------ brick pack

void DrawSkinBrick(Canvas& c) {
    cairo_t* cr = c.Cr();
    BrickFace(cr, 0, 0, c.Width(), c.Height(), kCoral);
    // Mortar lines of a classic brick.
    cairo_set_line_width(cr, 4);
    SetColor(cr, kCoral, 0.55, -0.4);
    double w = c.Width(), h = c.Height();
    cairo_move_to(cr, w * 0.12, h * 0.5);
    cairo_line_to(cr, w * 0.88, h * 0.5);
    cairo_move_to(cr, w * 0.5, h * 0.14);
    cairo_line_to(cr, w * 0.5, h * 0.5);
    cairo_move_to(cr, w * 0.3, h * 0.5);
    cairo_line_to(cr, w * 0.3, h * 0.86);
    cairo_move_to(cr, w * 0.7, h * 0.5);
    cairo_line_to(cr, w * 0.7, h * 0.86);
    cairo_stroke(cr);
}

// The base skin's sheet, laid out like every skin's.
void DrawSkinBrickSheet(Canvas& c) { DrawSkinSheet(c, DrawSkinBrick, kCoral, kCream, 5); }

void DrawBrickIcon(Canvas& c) { BrickFace(c.Cr(), 4, 4, c.Width() - 8, c.Height() - 8, kSun); }
void DrawBrickRed(Canvas& c) { BrickFace(c.Cr(), 4, 4, c.Width() - 8, c.Height() - 8, kCoral); }

// ------------------------------------------------------------ whole textures

void DrawDialogBox(Canvas& c) { Panel(c, 14, 64, 12, kCream, kWhite, 8); }
void DrawMissionBox(Canvas& c) { Panel(c, 4, 14, 4, kCream, kSun, 2); }

void DrawBgLoading(Canvas& c) {
    cairo_t* cr = c.Cr();
    double w = c.Width(), h = c.Height();
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(sky, 0, Channel(kSky, 0, 0.3), Channel(kSky, 1, 0.3), Channel(kSky, 2, 0.3));
    cairo_pattern_add_color_stop_rgb(sky, 0.7, Channel(kSky, 0), Channel(kSky, 1), Channel(kSky, 2));
    cairo_pattern_add_color_stop_rgb(sky, 1, Channel(kSkyDeep, 0), Channel(kSkyDeep, 1), Channel(kSkyDeep, 2));
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
    // Sun rays from behind the title.
    cairo_save(cr);
    cairo_translate(cr, w / 2, h * 0.36);
    for (int k = 0; k < 16; ++k) {
        cairo_move_to(cr, 0, 0);
        cairo_arc(cr, 0, 0, w, k * kPi / 8, k * kPi / 8 + kPi / 16);
        cairo_close_path(cr);
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
    cairo_fill(cr);
    cairo_restore(cr);
    // Soft clouds.
    Canvas clouds(c.Width(), c.Height());
    static const double puffs[][3] = {{0.18, 0.12, 60}, {0.26, 0.1, 80}, {0.34, 0.13, 55},
                                      {0.7, 0.2, 70},   {0.8, 0.18, 90}, {0.9, 0.21, 60},
                                      {0.1, 0.55, 70},  {0.2, 0.57, 50}, {0.84, 0.6, 80}};
    for (const auto& p : puffs) {
        cairo_arc(clouds.Cr(), p[0] * w, p[1] * h, p[2], 0, 2 * kPi);
        cairo_set_source_rgba(clouds.Cr(), 1, 1, 1, 0.85);
        cairo_fill(clouds.Cr());
    }
    clouds.Blur(6);
    clouds.PaintOnto(cr, 0, 0);
    // Bricks falling in four columns, and a pile at the bottom.
    static const unsigned colors[] = {kCoral, kSun, kMint, kGrape, kOrange, kPink, kSky};
    for (int k = 0; k < 14; ++k) {
        int col = k % 4;
        double bw = 150, bh = 96;
        double x = w / 2 - 2 * (bw + 18) + col * (bw + 18) + 9;
        double y = (k < 4) ? h * 0.52 + ((k * 37) % 60) : h - 130 - (k / 4 - 1) * (bh + 10) - (k % 3) * 6;
        if (k >= 12) y = h * 0.05 + k * 9;
        SoftShadow(cr, x, y, bw, bh, 14, 8, 6, 0.35);
        BrickFace(cr, x, y, bw, bh, colors[k % 7]);
    }
    OutlinedLabel(cr, "BRICKFALL", kSpartanBlack, 150, w / 2, h * 0.36, kWhite, kNavy, 11);
    OutlinedLabel(cr, "loading...", kSpartanBold, 44, w / 2, h * 0.45, kSun, kNavy, 5);
}

const std::vector<SpriteArt> kCoreSprites = {
        {"uipack", "btn_ok", 256, 112, 0.5f, 0.5f, DrawBtnOk},
        {"uipack", "yes_button", 256, 112, 0.5f, 0.5f, DrawYes},
        {"uipack", "no_button", 256, 112, 0.5f, 0.5f, DrawNo},
        // Low enough that, bottom-anchored under the game-over score, it clears
        // the previous best above it; narrow enough that the share thumbnails,
        // which every screen glides to 140 to 232 units left of its middle,
        // stop beside it.
        {"uipack", "btn_share", 136, 52, 0.5f, 0.5f, DrawShare},
        {"uipack", "btn_arcadeplay", 400, 140, 0.5f, 0.5f, DrawArcade},
        {"uipack", "btn_speedplay", 400, 140, 0.5f, 0.5f, DrawSpeed},
        {"uipack", "btn_back", 96, 96, 0.5f, 0.5f, DrawBack},
        {"uipack", "gold_bar", 64, 64, 0.5f, 0.5f, DrawGoldBar},
        {"uipack", "welcome_text", 240, 300, 0.0f, 0.0f, DrawWelcomeText},
        {"uipack", "scroll_bar", 32, 48, 0.0f, 0.0f, DrawScrollBar},
        {"gamepack", "hit_star", 96, 96, 0.5f, 0.5f, DrawHitStar},
        // The wave banner shows it at 0.9 of this size round its headline
        // and number; the hit flash stretches it over its own disc.
        {"gamepack", "hit_ring", 512, 512, 0.5f, 0.5f, DrawHitRing},
        {"gamepack", "speed_line", 192, 32, 0.0f, 0.5f, DrawSpeedLine},
        {"characterpack", "panda_dialog_box", 256, 256, 0.5f, 0.5f, DrawPanda},
        {"characterpack", "hand", 128, 128, 0.4140625f, 0.4375f, DrawHand},
        {"brickpack", "brick_red", 96, 64, 0.5f, 0.5f, DrawBrickRed},
        {"brickpack", "brick_icon", 96, 64, 0.5f, 0.5f, DrawBrickIcon},
};

const std::vector<TextureArt> kCoreTextures = {
        {"bg_loading", "textures/bg_loading.png", 1024, 1024, DrawBgLoading},
        {"dialog_box", "textures/dialog_box.png", 256, 256, DrawDialogBox},
        {"mission_box", "textures/mission_box.png", 64, 64, DrawMissionBox},
        // A brick skin covers the whole model, so its picture is a texture of its own.
        // A whole texture: the "logo" model wears it with uv 0..1.
        {"logo_picture", "textures/logo.png", 512, 256, DrawLogo},
        {"skin_brick", "textures/skin_brick.png", kSkinSheetSize, kSkinSheetSize, DrawSkinBrickSheet},
        // Six frames of 96 x 144, two to a row (resources.xml gives the grid).
        {"shadows", "textures/shadows.png", 256, 512, DrawShadows},
};

// The core pieces first, then each area's art in a fixed order.
struct ArtTables {
    std::vector<SpriteArt> sprites;
    std::vector<TextureArt> textures;
    ArtTables() : sprites(kCoreSprites), textures(kCoreTextures) {
        void (*const areas[])(std::vector<SpriteArt>&, std::vector<TextureArt>&) = {
            AddEffectsArt, AddSmashArt, AddBoardArt, AddRoundArt, AddEndArt, AddFrontArt, AddSkinsArt,
            AddGridArt,
        };
        for (auto add : areas) add(sprites, textures);
    }
};

const ArtTables& Tables() {
    static const ArtTables tables;
    return tables;
}

}  // namespace

const std::vector<SpriteArt>& SpriteTable() { return Tables().sprites; }
const std::vector<TextureArt>& TextureTable() { return Tables().textures; }

std::unique_ptr<Canvas> Draw(int width, int height, void (*draw)(Canvas&)) {
    std::unique_ptr<Canvas> canvas(new Canvas(width, height));
    draw(*canvas);
    return canvas;
}

}  // namespace Content
