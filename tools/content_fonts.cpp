/*
 * Renders a font style into one image of glyph cells plus a binary descriptor with metrics,
 * texture coordinates and kerning. RenderFont opens the faces and plans a cell per character, then
 * lays the cells out, draws them and writes the descriptor. That order matters: drawing and
 * descriptor both read the positions the layout stores in the shared glyph plans. Sizes in the
 * plans are pixels, while the descriptor's line metrics and kerning start from design units.
 */
#include "tools/content_fonts.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

#include "foundation/memory_stream.h"
#include "graphics/font_descriptor.h"
#include "tools/gpos_kerning.h"

namespace Content {

// Absolute paths, so the fonts must be installed in these places on the building machine.
// RenderFont fails without a style's main file but carries on without its fallback.
const char* const kSpartanBlack = "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Black.otf";
const char* const kSpartanBold = "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf";
const char* const kSpartanSemiBold = "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-SemiBold.otf";
const char* const kComfortaaBold = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
const char* const kDejaVuBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Gives 95 codes from 0x20 to 0x7E and 96 from 0xA0 to 0xFF, 191 in all, leaving out the control
// codes between them. The ascending order is also the order of the cells.
std::vector<unsigned> FontCharacters() {
    std::vector<unsigned> codes;
    for (unsigned c = 0x20; c <= 0x7E; ++c) codes.push_back(c);
    for (unsigned c = 0xA0; c <= 0xFF; ++c) codes.push_back(c);
    return codes;
}

namespace {

// One loaded face, both as FreeType (metrics, kerning, cmap) and Cairo
// (drawing), at the style's size.
struct Face {
    FT_Face ft = nullptr;
    cairo_font_face_t* cairo = nullptr;
    cairo_scaled_font_t* scaled = nullptr;

    // Released in reverse of creation, because the scaled font is built on the Cairo face and that
    // one on the FreeType face. The struct owns all three, so it must not be copied.
    ~Face() {
        if (scaled) cairo_scaled_font_destroy(scaled);
        if (cairo) cairo_font_face_destroy(cairo);
        if (ft) FT_Done_Face(ft);
    }

    // Meant to be called once per Face. After a failure the members that were already made stay
    // set, and the destructor frees them.
    bool Open(FT_Library library, const std::string& file, double size) {
        if (FT_New_Face(library, file.c_str(), 0, &ft) != 0) return false;
        FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(std::lround(size)));
        cairo = cairo_ft_font_face_create_for_ft_face(ft, FT_LOAD_NO_HINTING);
        cairo_matrix_t matrix, identity;
        // The font matrix carries the exact size, while FreeType's pixel size above is a rounded
        // whole number.
        cairo_matrix_init_scale(&matrix, size, size);
        cairo_matrix_init_identity(&identity);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        scaled = cairo_scaled_font_create(cairo, &matrix, &identity, options);
        cairo_font_options_destroy(options);
        // Cairo returns an object even on failure, so the status is what tells, not the pointer.
        return cairo_scaled_font_status(scaled) == CAIRO_STATUS_SUCCESS;
    }
};

// The plan of one character, filled in stages: code, face and index by RenderFont, cell and
// advance by PlanGlyph, position by RowLayout. It only borrows the face, which must outlive it.
struct GlyphPlan {
    unsigned code;
    const Face* face;
    unsigned long index;
    int cellW, cellH;      // pixels
    int offsetX, offsetY;  // pen to the cell's top-left corner
    double advance;
    int x, y;  // in the block
};

// The ink box of a glyph, grown by what the outline and the shadow add.
void PlanGlyph(const FontStyle& style, GlyphPlan& g) {
    cairo_glyph_t glyph = {g.index, 0, 0};
    cairo_text_extents_t ext;
    cairo_scaled_font_glyph_extents(g.face->scaled, &glyph, 1, &ext);
    // The outline adds its width once to the pen step, giving neighbouring letters more room.
    g.advance = ext.x_advance + style.outlineWidth;
    // Without ink, as for a space, the cell is empty but the advance above still counts.
    if (ext.width <= 0 || ext.height <= 0) {
        g.cellW = g.cellH = g.offsetX = g.offsetY = 0;
        return;
    }
    // With outline 3 and a shadow of blur 2, pad is 3 + 4 + 1 = 8. Ink from 1.5 to 21.7 then gives
    // left 1 - 8 = -7 and right 22 + 8 = 30, a cell 37 wide.
    int pad = int(std::ceil(style.outlineWidth)) + (style.shadowDy > 0 ? style.shadowBlur * 2 : 0) + 1;
    int left = int(std::floor(ext.x_bearing)) - pad;
    int top = int(std::floor(ext.y_bearing)) - pad;
    int right = int(std::ceil(ext.x_bearing + ext.width)) + pad;
    int bottom = int(std::ceil(ext.y_bearing + ext.height)) + pad +
                 (style.shadowDy > 0 ? int(std::ceil(style.shadowDy)) : 0);
    g.offsetX = left;
    g.offsetY = top;
    g.cellW = right - left;
    g.cellH = bottom - top;
}

// The smallest power of two not below n, and at least 2: 256 stays 256 and 300 becomes 512.
int PowerOfTwo(int n) {
    int p = 2;
    while (p < n) p *= 2;
    return p;
}

// Rows of cells in code order at a power-of-two width.
int RowLayout(std::vector<GlyphPlan>& glyphs, int width) {
    // Starting at 1 and adding 1 after each cell keeps a clear pixel at the border and between
    // cells. Three 100 by 40 cells at width 256 land at x 1 and 102, then on a new row at y 42,
    // and the height returned is 83.
    int x = 1, y = 1, row = 0;
    for (GlyphPlan& g : glyphs) {
        if (x + g.cellW + 1 > width) {
            x = 1;
            y += row + 1;
            row = 0;
        }
        g.x = x;
        g.y = y;
        x += g.cellW + 1;
        row = std::max(row, g.cellH);
    }
    return y + row + 1;
}

// The block width (256 to 2048) whose power-of-two block is smallest, the
// squarer one on a tie.
int LayoutBlock(std::vector<GlyphPlan>& glyphs, int& heightOut) {
    int best = 256;
    long bestArea = -1, bestSide = 0;
    for (int width = 256; width <= 2048; width *= 2) {
        int h = PowerOfTwo(RowLayout(glyphs, width));
        long area = long(width) * h, side = std::max(width, h);
        // If width 256 needs height 900, rounded to 1024, and width 512 needs 440, rounded to 512,
        // both areas are 262144 and the 512 square wins by its shorter long side.
        if (bestArea < 0 || area < bestArea || (area == bestArea && side < bestSide)) {
            bestArea = area;
            bestSide = side;
            best = width;
        }
    }
    // Each trial overwrote the positions, so the winning width is laid out again. heightOut is the
    // height in use, not yet rounded to a power of two.
    heightOut = RowLayout(glyphs, best);
    return best;
}

void DrawGlyph(const FontStyle& style, const GlyphPlan& g, cairo_t* cr) {
    if (g.cellW == 0) return;
    // Puts the pen where the planned offset lands on the cell corner: a cell at x 50 with offset
    // -7 has its pen at 57.
    double penX = g.x - g.offsetX, penY = g.y - g.offsetY;
    cairo_glyph_t glyph = {g.index, penX, penY};
    // Sets the font on each call because the shadow canvas has a context of its own. dy shifts the
    // glyph down from its pen position.
    auto glyphPath = [&](cairo_t* c, double dy) {
        cairo_glyph_t moved = glyph;
        moved.y += dy;
        cairo_set_scaled_font(c, g.face->scaled);
        cairo_new_path(c);
        cairo_glyph_path(c, &moved, 1);
    };
    cairo_save(cr);
    // Keeps the drawing inside its own cell, so it cannot spill onto a neighbour.
    cairo_rectangle(cr, g.x, g.y, g.cellW, g.cellH);
    cairo_clip(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (style.shadowDy > 0) {
        // Blurred on its own canvas the size of the cell, then laid under.
        Canvas shadow(g.cellW, g.cellH);
        // Lets the shadow use block coordinates while its canvas covers just this cell; PaintOnto
        // later moves it back to the same place.
        cairo_translate(shadow.Cr(), -g.x, -g.y);
        glyphPath(shadow.Cr(), style.shadowDy);
        SetColor(shadow.Cr(), kInk, style.shadowAlpha);
        if (style.outlineWidth > 0) {
            cairo_set_line_join(shadow.Cr(), CAIRO_LINE_JOIN_ROUND);
            cairo_set_line_width(shadow.Cr(), style.outlineWidth * 2);
            cairo_stroke_preserve(shadow.Cr());
        }
        cairo_fill(shadow.Cr());
        shadow.Blur(style.shadowBlur);
        shadow.PaintOnto(cr, g.x, g.y);
    }
    glyphPath(cr, 0);
    if (style.outlineWidth > 0) {
        // Doubled because the fill covers the inner half of the stroke.
        cairo_set_line_width(cr, style.outlineWidth * 2);
        SetColor(cr, style.outline);
        cairo_stroke_preserve(cr);
    }
    // The gradient runs from three quarters of the size above the baseline down to the baseline,
    // 48 pixels for a size of 64. Ink beyond either end takes the end colour.
    double ascent = style.pixelSize * 0.75;
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, penY - ascent, 0, penY);
    cairo_pattern_add_color_stop_rgb(fill, 0, Channel(style.fillTop, 0), Channel(style.fillTop, 1),
                                     Channel(style.fillTop, 2));
    cairo_pattern_add_color_stop_rgb(fill, 1, Channel(style.fillBottom, 0), Channel(style.fillBottom, 1),
                                     Channel(style.fillBottom, 2));
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    cairo_restore(cr);
}

void WriteDescriptor(const FontStyle& style, const Face& face, const std::vector<GlyphPlan>& glyphs, int blockW,
                     int blockH, FontBlock& out) {
    FontDescriptorWriter kfd;
    // Pixels per design unit: size 64 on a face of 1000 units gives 0.064, so an ascender of 750
    // becomes 48.
    double unit = style.pixelSize / double(face.ft->units_per_EM);
    int size = int(std::lround(style.pixelSize));
    kfd.header.size1 = size;
    kfd.header.size2 = size;
    // From the face's design units, not its sized metrics: Cairo resizes the
    // shared FT_Face as it draws.
    kfd.header.ascent = float(std::ceil(face.ft->ascender * unit));
    // The descender is normally negative, so floor moves it away from the baseline: -11.2 becomes
    // -12.
    kfd.header.descent = float(std::floor(face.ft->descender * unit));
    // Never closer than a line's own height, whatever the face's line gap.
    kfd.header.lineSpacing = std::max(float(std::ceil(face.ft->height * unit)),
                                      kfd.header.ascent - kfd.header.descent);
    kfd.header.underlineOffset = float(face.ft->underline_position * unit);
    kfd.header.underlineThickness = float(std::max(1.0, face.ft->underline_thickness * unit));
    kfd.header.justifyRatio = 0.75f;
    for (const GlyphPlan& g : glyphs) {
        FontDescriptorGlyph& r = kfd.AddGlyph(static_cast<uint16_t>(g.code));
        // Glyphs without ink get no texture coordinates here, only their zero size and their
        // advance.
        if (g.cellW > 0) {
            // Fractions of the power-of-two glyph block, as the atlas maps them.
            r.u0 = float(g.x) / float(blockW);
            r.v0 = float(g.y) / float(blockH);
            r.u1 = float(g.x + g.cellW) / float(blockW);
            r.v1 = float(g.y + g.cellH) / float(blockH);
        }
        r.width = g.cellW;
        r.height = g.cellH;
        r.xOffset = float(g.offsetX);
        r.yOffset = float(g.offsetY);
        r.bottomOffset = float(-g.cellH);
        // Rounded to quarter pixels: 17.3 becomes 17.25.
        r.xAdvance = float(std::round(g.advance * 4.0) / 4.0);
    }
    // GPOS pair kerning where the face has it, else the old "kern" table.
    std::vector<unsigned> indices;
    // A glyph index means something only within its own face, so fallback glyphs are left out of
    // the lookup and take no part in kerning.
    for (const GlyphPlan& g : glyphs)
        if (g.face == &face) indices.push_back(unsigned(g.index));
    GlyphKerning pairs = ReadGposKerning(face.ft, indices);
    if (pairs.empty() && FT_HAS_KERNING(face.ft)) pairs = ReadKernTable(face.ft, indices);
    for (const GlyphPlan& a : glyphs)
        for (const GlyphPlan& b : glyphs) {
            if (a.face != &face || b.face != &face) continue;
            // Pairs are keyed left glyph first, so the two orders of the same letters are separate
            // entries.
            auto found = pairs.find({unsigned(a.index), unsigned(b.index)});
            if (found == pairs.end()) continue;
            // Design units to quarter pixels: -35 at 0.064 is -2.24 and becomes -2.25. Amounts
            // that round to 0 are not stored.
            double amount = std::round(found->second * unit * 4.0) / 4.0;
            if (amount != 0.0) kfd.AddKerning(a.code, b.code, float(amount));
        }
    // The stream is sized from the writer, so glyphs and kerning must all be added before this.
    MemoryStream stream(FileName("font.kfd"), kfd.GetSize(), 0, IIOStream::STREAM_READ | IIOStream::STREAM_WRITE);
    kfd.Write(stream);
    out.kfd.assign(stream.GetData(), stream.GetData() + stream.GetSize());
    out.glyphCount = kfd.glyphs.Count();
    out.kerningCount = kfd.kerning.Count();
}


}  // namespace

// Asks for each ordered pair, so the work grows with the square of the glyph count. The unscaled
// mode gives design units whatever size the face is set to, and pairs without kerning are left
// out.
GlyphKerning ReadKernTable(FT_Face face, const std::vector<unsigned>& glyphs) {
    GlyphKerning out;
    for (unsigned a : glyphs)
        for (unsigned b : glyphs) {
            FT_Vector k;
            if (FT_Get_Kerning(face, a, b, FT_KERNING_UNSCALED, &k) == 0 && k.x != 0) out[{a, b}] = int(k.x);
        }
    return out;
}

bool RenderFont(const FontStyle& style, FontBlock& out, std::string& error) {
    // Started on the first call and kept for later ones, while the faces are closed at the end of
    // each call.
    static FT_Library library = nullptr;
    if (!library && FT_Init_FreeType(&library) != 0) {
        error = "cannot start FreeType";
        return false;
    }
    Face main, fallback;
    if (!main.Open(library, style.file, style.pixelSize)) {
        error = "cannot read the font " + style.file;
        return false;
    }
    // A fallback that is absent or cannot be opened is no error; characters the main face lacks
    // are then dropped.
    bool haveFallback = !style.fallback.empty() && fallback.Open(library, style.fallback, style.pixelSize);
    std::vector<GlyphPlan> glyphs;
    for (unsigned code : FontCharacters()) {
        GlyphPlan g{};
        g.code = code;
        g.face = &main;
        // Index 0 means the face has no glyph for the code, which sends the lookup to the
        // fallback.
        g.index = FT_Get_Char_Index(main.ft, code);
        if (g.index == 0 && haveFallback) {
            g.face = &fallback;
            g.index = FT_Get_Char_Index(fallback.ft, code);
        }
        // The space and the no-break space stay in the plan even when no face maps them; other
        // unmapped codes get no entry.
        if (g.index == 0 && code != 0x20 && code != 0xA0) continue;
        PlanGlyph(style, g);
        glyphs.push_back(g);
    }
    if (glyphs.empty()) {
        error = "no glyphs in " + style.file;
        return false;
    }
    int usedH = 0;
    // Must come before drawing, as it sets the final cell positions.
    int blockW = LayoutBlock(glyphs, usedH);
    out.image.reset(new Canvas(blockW, usedH));
    for (const GlyphPlan& g : glyphs) DrawGlyph(style, g, out.image->Cr());
    // The image is only as high as its rows, but the descriptor gets the height rounded up, so 440
    // used rows are described as a block of 512.
    WriteDescriptor(style, main, glyphs, blockW, PowerOfTwo(usedH), out);
    return true;
}

}  // namespace Content
