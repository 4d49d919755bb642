/*
 * Paints the textures that wrap the bricks and encodes the built-in face picture as a JPEG. The
 * kSkins table drives most of it: AddSkins registers one DrawSkin instance per row, and
 * DrawSmallSkins calls those same painters again on scratch canvases and shrinks the results into
 * 73-pixel cells. PaintSkin lays down the base colour, PaintPattern the accent, and a light
 * gradient goes over both. Row order matters, because a row's index picks both its painter and its
 * small cell. AddFacePhotoFile stands apart from the table and writes straight into a file set.
 */
#include "tools/art_effects.h"

#include <cmath>
#include <memory>
#include <utility>

#include "platform/host/jpeg_writer.h"
#include "tools/art_areas.h"
#include "tools/art_kit.h"

namespace Content {

namespace {

// How a skin's picture is patterned. Pictures wrap a whole model: on boxes u
// runs along the brick and v across it; on round models u runs along the
// axis and v round it.
enum Pattern { PLAIN, STRIPES, BANDS, DOTS, PLANKS, CHECKER, TILES, CROSS, WAVES, SPECKLE, GLOW };

// One row of the skin table. The base colour fills the whole frame; the accent is laid over it in
// the shape the pattern picks. The name and path also serve as keys: DrawSkin finds the glow skins
// by path, while AddSkins and DrawSmallSkins find them by name.
struct SkinArt {
    const char* name;
    const char* path;
    unsigned base, accent;
    Pattern pattern;
};

// Row n becomes DrawSkin<n> and small cell n + 1, so a row inserted in the middle moves the small
// cells of all the rows after it; a row added at the end moves none.
const SkinArt kSkins[] = {
    {"skin_candy", "textures/skin_candy.png", kPink, kWhite, STRIPES},
    {"skin_wood_block", "textures/skin_wood_block.png", 0xD9A066, kBrown, PLANKS},
    {"skin_hay_bale", "textures/skin_hay_bale.png", 0xF2D16B, 0xC9A23A, SPECKLE},
    {"skin_parcel", "textures/skin_parcel.png", 0xC8935A, 0xF4E3C0, CROSS},
    {"skin_football", "textures/skin_football.png", 0x8B4A22, kWhite, BANDS},
    {"skin_watermelon", "textures/skin_watermelon.png", kGreen, 0x9BE27A, WAVES},
    {"skin_car", "textures/skin_car.png", kRed, kSky, BANDS},
    {"skin_barrel", "textures/skin_barrel.png", 0xB07A44, 0x5A5A66, BANDS},
    {"skin_television", "textures/skin_television.png", 0x5A5A66, kSky, TILES},
    {"skin_house", "textures/skin_house.png", kCream, kCoral, TILES},
    {"skin_pinata", "textures/skin_pinata.png", kSun, kPink, STRIPES},
    {"skin_piano", "textures/skin_piano.png", kInk, kWhite, STRIPES},
    {"skin_punching_bag", "textures/skin_punching_bag.png", kRed, 0x8C1D1A, BANDS},
    {"skin_beehive", "textures/skin_beehive.png", kSun, kOrange, BANDS},
    {"skin_gray_brick", "textures/skin_gray_brick.png", 0x9E9EA8, 0x6D6D78, TILES},
    {"skin_greek_urn", "textures/skin_greek_urn.png", 0xD9753A, kInk, BANDS},
    {"skin_ice_brick", "textures/skin_ice_brick.png", 0xBFEFFF, kWhite, GLOW},
    {"skin_glass_block", "textures/skin_glass_block.png", 0x9FE3F0, kWhite, CHECKER},
    {"skin_lantern", "textures/skin_lantern.png", kRed, kSun, BANDS},
    {"skin_mahjong_tile", "textures/skin_mahjong_tile.png", kCream, kGreen, DOTS},
    {"skin_stone_block", "textures/skin_stone_block.png", 0xA89F91, 0x7A7266, SPECKLE},
    {"skin_oil_drum", "textures/skin_oil_drum.png", kSkyDeep, 0x0D47A1, BANDS},
    {"skin_turtle_shell", "textures/skin_turtle_shell.png", kGreen, 0x1B6B2E, TILES},
    {"skin_coconut", "textures/skin_coconut.png", kBrown, 0x5A3618, SPECKLE},
    {"skin_cookie", "textures/skin_cookie.png", 0xE0A35B, 0x4A2A12, DOTS},
    {"skin_light_bulb", "textures/skin_light_bulb.png", 0xFFF3B0, 0xA0A0AA, BANDS},
    {"skin_chips", "textures/skin_chips.png", kOrange, kSun, WAVES},
    {"skin_flour", "textures/skin_flour.png", kCream, 0xC8B8A0, CROSS},
    {"skin_balloon", "textures/skin_balloon.png", kCoral, kWhite, GLOW},
    {"skin_ninja", "textures/skin_ninja.png", kInk, kRed, BANDS},
    {"skin_robot", "textures/skin_robot.png", 0xB0BEC5, kSky, TILES},
    {"skin_melonhead", "textures/skin_melonhead.png", kGreen, 0x9BE27A, WAVES},
    {"skin_arcade_machine", "textures/skin_arcade_machine.png", kGrape, kSun, TILES},
    {"skin_egg", "textures/skin_egg.png", 0xFFF1DC, 0xE8D5B5, SPECKLE},
    {"skin_paint_can", "textures/skin_paint_can.png", 0xC0C6CC, kSkyDeep, BANDS},
    {"skin_popcorn", "textures/skin_popcorn.png", kRed, kWhite, STRIPES},
    {"skin_rubber_ducky", "textures/skin_rubber_ducky.png", kSun, kOrange, GLOW},
    {"skin_soap", "textures/skin_soap.png", kPink, kWhite, GLOW},
    {"skin_toilet", "textures/skin_toilet.png", kWhite, 0xC8D2DA, BANDS},
    {"skin_wad_of_cash", "textures/skin_wad_of_cash.png", 0x7CC57A, 0x2E7D32, CROSS},
    {"skin_xylophone", "textures/skin_xylophone.png", kGrape, kSun, STRIPES},
    {"skin_zombie", "textures/skin_zombie.png", 0x7FA650, 0x4B6B2A, SPECKLE},
    {"skin_christmastree", "textures/skin_christmastree.png", kGreen, kRed, DOTS},
    {"skin_giftbox", "textures/skin_giftbox.png", kRed, kSun, CROSS},
    {"skin_gingerbreadman", "textures/skin_gingerbreadman.png", 0xC27A3A, kWhite, DOTS},
    {"skin_ornament", "textures/skin_ornament.png", kRed, kSun, BANDS},
    {"skin_snowman", "textures/skin_snowman.png", kWhite, 0xCFE8F5, SPECKLE},
    {"skin_santa", "textures/skin_santa.png", kRed, kWhite, BANDS},
};
// 48 rows at present. This count sizes the painter table and the small textures, so both follow
// the table by themselves.
const int kSkinCount = int(sizeof(kSkins) / sizeof(kSkins[0]));

// A small hash for speckles that come out the same every build.
double Noise(int i) {
    // Unsigned arithmetic wraps round, so the mixing is well defined. The result runs from 0 to
    // 0.9999 in steps of 1/10000, and Noise(0) is exactly 0, since each step maps zero to zero.
    unsigned x = unsigned(i) * 2654435761u;
    x ^= x >> 15;
    x *= 2246822519u;
    x ^= x >> 13;
    return double(x % 10000) / 10000.0;
}

// Uses whatever source is current, a flat colour or a gradient, so the caller must set it first.
// cairo_fill also clears the path, which leaves nothing behind for the next shape.
void Fill(cairo_t* cr, double x, double y, double w, double h) {
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
}

// Draws in a frame whose corner is at (0, 0) and relies on PaintSkin's clip, as several patterns
// run past the edges.
void PaintPattern(cairo_t* cr, const SkinArt& s, double w, double h) {
    // The accent at 85% opacity lets a little of the base through. It is set once for all the
    // cases; only GLOW replaces it with a source of its own.
    SetColor(cr, s.accent, 0.85);
    switch (s.pattern) {
        case PLAIN:
            break;
        case STRIPES:  // diagonal candy stripes
            cairo_set_line_width(cr, w * 0.07);
            // Each stripe leans right by h on its way down, so the first must start at -h to cover
            // the lower left corner. On a 256 x 256 frame the stripes are about 18 thick and 46
            // apart.
            for (double x = -h; x < w + h; x += w * 0.18) {
                cairo_move_to(cr, x, 0);
                cairo_line_to(cr, x + h, h);
            }
            cairo_stroke(cr);
            break;
        case BANDS:  // bands across the length, round a round model
            // Each x is a band's centre, hence the half width taken off: the first band covers
            // 0.145 to 0.215 of the width.
            for (double x : {0.18, 0.5, 0.82}) Fill(cr, w * x - w * 0.035, 0, w * 0.07, h);
            break;
        case DOTS:
            for (int j = 0; j < 4; ++j)
                for (int i = 0; i < 5; ++i) {
                    // Odd rows shift by half a column: row 0 starts at 0.1 of the width, row 1 at
                    // 0.2.
                    double cx = w * (0.1 + 0.2 * i + (j % 2) * 0.1), cy = h * (0.14 + 0.24 * j);
                    cairo_arc(cr, cx, cy, w * 0.045, 0, 2 * kPi);
                    cairo_fill(cr);
                }
            break;
        case PLANKS:  // grain lines along the brick
            cairo_set_line_width(cr, 3);
            for (int j = 1; j < 9; ++j) {
                double y = h * j / 9.0;
                cairo_move_to(cr, 0, y);
                // Only the control points wobble, by less than 6 pixels. Both ends stay at the
                // same y, so a grain line meets itself where the picture's left and right edges
                // join.
                cairo_curve_to(cr, w * 0.3, y + 6 * Noise(j), w * 0.6, y - 6 * Noise(j + 9), w, y);
            }
            cairo_stroke(cr);
            break;
        case CHECKER:
            for (int j = 0; j < 4; ++j)
                for (int i = 0; i < 4; ++i)
                    if ((i + j) % 2) Fill(cr, w * i / 4.0, h * j / 4.0, w / 4.0, h / 4.0);
            break;
        case TILES:  // framed panels
            cairo_set_line_width(cr, w * 0.025);
            for (int j = 0; j < 2; ++j)
                for (int i = 0; i < 3; ++i) {
                    // Columns start at 0.05, 0.36 and 0.67 and are 0.27 wide, which leaves gaps of
                    // 0.04 between the panels; the rows start at 0.08 and 0.52.
                    RoundedRect(cr, w * (0.05 + i * 0.31), h * (0.08 + j * 0.44), w * 0.27, h * 0.38, w * 0.04);
                    cairo_stroke(cr);
                }
            break;
        case CROSS:  // a string tied round a parcel
            // The two strips are filled separately, so the accent lies twice on the square where
            // they cross: 0.85 and then 0.85 of the rest, about 0.98 in all.
            Fill(cr, w * 0.46, 0, w * 0.08, h);
            Fill(cr, 0, h * 0.46, w, h * 0.08);
            break;
        case WAVES:
            cairo_set_line_width(cr, h * 0.06);
            for (int j = 0; j < 5; ++j) {
                double y = h * (0.1 + 0.2 * j);
                cairo_move_to(cr, 0, y);
                // The sine makes three full turns across the width and is zero at both edges, so
                // the wave joins up when the picture wraps. Sixteen steps give 17 points, the last
                // on the right edge for the 256-wide frames.
                for (double x = 0; x <= w; x += w / 16) cairo_line_to(cr, x, y + h * 0.04 * std::sin(x / w * 6 * kPi));
            }
            cairo_stroke(cr);
            break;
        case SPECKLE:
            for (int i = 0; i < 90; ++i) {
                // Offsets of 500 and 1000 keep the x, y and radius inputs apart for the 90
                // speckles. The radius is in pixels, from 2 to just under 7, and doesn't scale
                // with the frame.
                cairo_arc(cr, w * Noise(i), h * Noise(i + 500), 2 + 5 * Noise(i + 1000), 0, 2 * kPi);
                cairo_fill(cr);
            }
            break;
        case GLOW:  // a soft shine on a smooth skin
            // The outer colour is the base, so the shine melts into the ground already painted.
            Radial(cr, w * 0.35, h * 0.3, w * 0.45, s.accent, s.base);
            Fill(cr, 0, 0, w, h);
            break;
    }
}

// One frame of a skin: base colour, a lit gradient, the pattern and a rim.
void PaintSkin(cairo_t* cr, const SkinArt& s, double x0, double w, double h) {
    // The clip and the shift last until the restore. For a glow skin the clip is also what keeps
    // stripes or speckles of frame 0 out of frame 1 beside it.
    cairo_save(cr);
    cairo_translate(cr, x0, 0);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_clip(cr);
    SetColor(cr, s.base);
    Fill(cr, 0, 0, w, h);
    PaintPattern(cr, s, w, h);
    // Comes after the pattern so that base and accent are shaded alike: white at 25% on top,
    // nothing at the middle, black at 18% at the bottom.
    cairo_pattern_t* light = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(light, 0, 1, 1, 1, 0.25);
    cairo_pattern_add_color_stop_rgba(light, 0.5, 1, 1, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(light, 1, 0, 0, 0, 0.18);
    cairo_set_source(cr, light);
    Fill(cr, 0, 0, w, h);
    cairo_pattern_destroy(light);
    cairo_restore(cr);
}

// The row is a template argument because a texture's painter is a plain function taking only the
// canvas, with no room for an index.
template <int I>
void DrawSkin(Canvas& c) {
    const SkinArt& s = kSkins[I];
    const bool glow = s.path == std::string("textures/skin_lantern.png") ||
                      s.path == std::string("textures/skin_light_bulb.png");
    // A glow skin's canvas must be twice as wide as a frame: 512 gives two frames of 256. On a 256
    // canvas each frame would shrink to 128. The callers pick the width with their own name tests,
    // so a change to the set of glow skins has to be made here, in DrawSmallSkins and in AddSkins.
    double w = glow ? c.Width() / 2.0 : c.Width();
    PaintSkin(c.Cr(), s, 0, w, c.Height());
    if (!glow) return;
    // Frame 1: the glow the brick throws, a warm soft disc.
    Canvas soft(c.Width(), c.Height());
    cairo_t* g = soft.Cr();
    // The scratch canvas is as large as the target, so coordinates match. With w = 256 the disc is
    // centred at x = 384 with a radius of about 102, and the clip below stops its blurred edge at
    // the frame boundary.
    Radial(g, w * 1.5, c.Height() * 0.5, w * 0.4, 0xFFFFF0, kSun);
    cairo_arc(g, w * 1.5, c.Height() * 0.5, w * 0.4, 0, 2 * kPi);
    cairo_fill(g);
    soft.Blur(int(w * 0.06));
    cairo_t* cr = c.Cr();
    cairo_save(cr);
    cairo_rectangle(cr, w, 0, w, c.Height());
    cairo_clip(cr);
    soft.PaintOnto(cr, 0, 0);
    cairo_restore(cr);
}

// What the brick mesh's shaders reflect (sphere-mapped on unit 1, added at
// the skin's reflection strength): a dim sky with one bright window, so
// glossy skins catch a highlight.
void DrawNormal(Canvas& c) {
    cairo_t* cr = c.Cr();
    double w = c.Width(), h = c.Height();
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.35, 0.42, 0.5);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.05, 0.05, 0.08);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    // The window is blurred on a canvas of its own, so the sky behind it isn't touched by the
    // blur.
    Canvas spot(c.Width(), c.Height());
    cairo_set_source_rgb(spot.Cr(), 1, 1, 1);
    cairo_arc(spot.Cr(), w * 0.34, h * 0.3, w * 0.12, 0, 2 * kPi);
    cairo_fill(spot.Cr());
    spot.Blur(int(w * 0.05));
    spot.PaintOnto(cr, 0, 0);
}

// ------------------------------------------------------------ small skins

// The carousel's small bricks read a skin from a 73 x 73 cell of a 256 x 256
// texture: cell (c, r) starts at (73c, 73r), and a small brick's uv becomes
// start + 73/256 x uv. Nine cells to a texture, the base brick first and
// then the skins in table order.
const int kSmallCell = 73;
// Three rows of three cells take up 219 of the 256 pixels each way; the strip left over stays
// empty.
const int kCellsPerTexture = 9;
// Rounds up, counting the base brick as one more cell: (48 + 1 + 8) / 9 = 6.
const int kSmallTextures = (kSkinCount + 1 + kCellsPerTexture - 1) / kCellsPerTexture;

void DrawBaseBrick(Canvas& c) {
    cairo_t* cr = c.Cr();
    BrickFace(cr, 0, 0, c.Width(), c.Height(), kCoral);
    cairo_set_line_width(cr, 4);
    SetColor(cr, kCoral, 0.55, -0.4);
    double w = c.Width(), h = c.Height();
    for (double y : {0.33, 0.66}) {
        cairo_move_to(cr, w * 0.08, h * y);
        cairo_line_to(cr, w * 0.92, h * y);
    }
    cairo_stroke(cr);
}

// The argument only lets the compiler deduce 0, 1, 2 and so on; its value isn't used. The table is
// static, so the returned pointer stays valid, and entry n is DrawSkin<n>.
template <int... I>
void (*const* SkinDrawers(std::integer_sequence<int, I...>))(Canvas&) {
    static void (*const table[])(Canvas&) = {DrawSkin<I>...};
    return table;
}

template <int T>
void DrawSmallSkins(Canvas& c) {
    void (*const* draw)(Canvas&) = SkinDrawers(std::make_integer_sequence<int, kSkinCount>());
    cairo_t* cr = c.Cr();
    for (int k = 0; k < kCellsPerTexture; ++k) {
        // Cell 0 is the base brick and cell n is row n - 1. Texture 2 with k = 1 gives cell 19,
        // which is row 18, the lantern, drawn at (73, 0).
        int cell = T * kCellsPerTexture + k;
        // Cell 48 is the last skin, so the sixth texture fills four cells and leaves the other
        // five empty.
        if (cell > kSkinCount) break;
        // Glow skins draw two frames side by side; the first is the skin.
        bool glow = cell > 0 && (std::string(kSkins[cell - 1].name) == "skin_lantern" ||
                                 std::string(kSkins[cell - 1].name) == "skin_light_bulb");
        Canvas big(glow ? 512 : 256, 256);
        if (cell == 0) DrawBaseBrick(big);
        else draw[cell - 1](big);
        cairo_save(cr);
        cairo_translate(cr, (k % 3) * kSmallCell, (k / 3) * kSmallCell);
        cairo_rectangle(cr, 0, 0, kSmallCell, kSmallCell);
        // Clipped before the scale, while units are still cell pixels, so a shrunken picture can't
        // spill into its neighbour.
        cairo_clip(cr);
        // Glow skins keep both frames, squeezed, as their big pictures do.
        cairo_scale(cr, kSmallCell / double(big.Width()), kSmallCell / 256.0);
        cairo_set_source_surface(cr, big.Surface(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
}

const char* const kSmallPaths[] = {"textures/skin_small0.png", "textures/skin_small1.png",
                                   "textures/skin_small2.png", "textures/skin_small3.png",
                                   "textures/skin_small4.png", "textures/skin_small5.png"};
const char* const kSmallNames[] = {"skin_small0", "skin_small1", "skin_small2",
                                   "skin_small3", "skin_small4", "skin_small5"};
// Holds for 45 to 53 skins. Beyond that the build stops here until both arrays above and this
// number are brought into line.
static_assert(kSmallTextures == 6, "one path per small skin texture");

// The fold over the comma runs from left to right, so the textures are appended in index order.
template <int... T>
void AddSmallSkins(std::vector<TextureArt>& textures, std::integer_sequence<int, T...>) {
    (textures.push_back(TextureArt{kSmallNames[T], kSmallPaths[T], 256, 256, DrawSmallSkins<T>}), ...);
}

template <int... I>
void AddSkins(std::vector<TextureArt>& textures, std::integer_sequence<int, I...>) {
    (textures.push_back(TextureArt{kSkins[I].name, kSkins[I].path,
                                   std::string(kSkins[I].name) == "skin_lantern" ||
                                           std::string(kSkins[I].name) == "skin_light_bulb"
                                       ? 512
                                       : 256,
                                   256, DrawSkin<I>}),
     ...);
}

}  // namespace

void AddEffectsArt(std::vector<SpriteArt>& sprites, std::vector<TextureArt>& textures) {
    (void)sprites;
    // The sequence covers each row of kSkins, so a new row gets its big texture without a change
    // here.
    AddSkins(textures, std::make_integer_sequence<int, kSkinCount>());
    AddSmallSkins(textures, std::make_integer_sequence<int, kSmallTextures>());
    textures.push_back(TextureArt{"normal", "textures/normal.png", 128, 128, DrawNormal});
}

}  // namespace Content

// ------------------------------------------------------------ the built-in face

namespace Content {

namespace {

void DrawFace(Canvas& c) {
    cairo_t* cr = c.Cr();
    double w = c.Width(), h = c.Height();
    // The face fills the picture, so the patch's round edge shows no backdrop.
    Radial(cr, w * 0.45, h * 0.42, w * 0.7, 0xFFE3C8, 0xE8A57C);
    cairo_paint(cr);
    // Eyes with a shine, rosy cheeks, a wide smile.
    for (double x : {0.36, 0.64}) {
        SetColor(cr, kInk);
        cairo_arc(cr, w * x, h * 0.42, w * 0.055, 0, 2 * kPi);
        cairo_fill(cr);
        SetColor(cr, kWhite);
        cairo_arc(cr, w * (x + 0.018), h * 0.405, w * 0.018, 0, 2 * kPi);
        cairo_fill(cr);
        SetColor(cr, kPink, 0.6);
        // The cheeks sit further out than the eyes: 0.36 moves to 0.30 and 0.64 to 0.70.
        cairo_arc(cr, w * (x + (x < 0.5 ? -0.06 : 0.06)), h * 0.58, w * 0.06, 0, 2 * kPi);
        cairo_fill(cr);
    }
    SetColor(cr, kInk);
    cairo_set_line_width(cr, w * 0.03);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Angles grow clockwise on screen because y points down, so 0.15 pi to 0.85 pi passes through
    // the bottom and gives a smile. Swapped, the arc would go round over the top.
    cairo_arc(cr, w / 2, h * 0.55, w * 0.16, 0.15 * kPi, 0.85 * kPi);
    cairo_stroke(cr);
}

}  // namespace

// Returns false and sets the error if encoding fails, in which case the file set is left as it
// was.
bool AddFacePhotoFile(FileSet& files, std::string& error) {
    std::unique_ptr<Canvas> canvas = Draw(256, 256, DrawFace);
    std::vector<unsigned char> rgba = canvas->Rgba();
    std::vector<uint8_t> rgb;
    rgb.reserve(rgba.size() / 4 * 3);
    // Copies three of each four bytes, as JPEG has no alpha: 262144 bytes in, 196608 out.
    for (size_t i = 0; i < rgba.size(); i += 4) rgb.insert(rgb.end(), rgba.begin() + long(i), rgba.begin() + long(i) + 3);
    std::vector<uint8_t> jpeg;
    if (!host::EncodeJpeg(rgb.data(), canvas->Width(), canvas->Height(), 90, jpeg)) {
        error = "cannot encode textures/melonface.jpg";
        return false;
    }
    files["textures\\melonface.jpg"].assign(jpeg.begin(), jpeg.end());
    return true;
}

}  // namespace Content
