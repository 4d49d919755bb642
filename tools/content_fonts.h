// Bitmap fonts for the game: every glyph of ASCII and Latin-1 rendered from a
// Debian font file with FreeType outlines through Cairo (gradient fill,
// outline, soft shadow), laid out in one glyph block, with its descriptor
// (metrics, glyph records, kerning) written in the game's ".kfd" format.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tools/content_canvas.h"
#include "tools/gpos_kerning.h"

namespace Content {

struct FontStyle {
    std::string name;      // resource name, e.g. "duro_med"
    std::string file;      // font file
    std::string fallback;  // for characters the font lacks
    double pixelSize;
    unsigned fillTop, fillBottom;  // vertical gradient over the glyph's ink
    unsigned outline;
    double outlineWidth;  // 0: no outline
    double shadowDy;      // 0: no shadow
    int shadowBlur;
    double shadowAlpha;
};

struct FontBlock {
    std::unique_ptr<Canvas> image;  // power-of-two wide; as tall as the glyphs need
    std::vector<unsigned char> kfd;
    int glyphCount = 0;
    int kerningCount = 0;
};

// The codes every font holds: U+0020..U+007E and U+00A0..U+00FF.
std::vector<unsigned> FontCharacters();

// False (and error set) when a font file cannot be read or has no glyphs.
bool RenderFont(const FontStyle& style, FontBlock& out, std::string& error);

// Pairs of the old "kern" table, through FreeType.
GlyphKerning ReadKernTable(FT_Face face, const std::vector<unsigned>& glyphs);

// The Debian font files the game's faces come from.
extern const char* const kSpartanBlack;
extern const char* const kSpartanBold;
extern const char* const kSpartanSemiBold;
extern const char* const kComfortaaBold;
extern const char* const kDejaVuBold;

}  // namespace Content
