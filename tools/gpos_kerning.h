// Pair kerning from a font's OpenType GPOS table: the x-advance adjustments
// of the "kern" feature's pair-positioning lookups (formats 1 and 2, also
// behind extension lookups). FreeType reads only the old "kern" table, which
// most current fonts no longer carry.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <utility>
#include <vector>

namespace Content {

typedef std::map<std::pair<unsigned, unsigned>, int> GlyphKerning;  // glyph pair -> font units

// Adjustments between every ordered pair of the given glyph indices; empty
// when the face has no GPOS table or no kerning in it. A damaged table gives
// what could be read before the damage.
GlyphKerning ReadGposKerning(FT_Face face, const std::vector<unsigned>& glyphs);

}  // namespace Content
