// A bitmap font of printable ASCII whose glyphs are all alike, loaded through
// the real kfd reader: for text layout and drawing tests and benchmarks.
// Header-only, so only the suites that include it link the graphics library.
#pragma once

#include "foundation/memory_stream.h"
#include "graphics/font.h"
#include "graphics/font_descriptor.h"

namespace test {

struct UniformFont {
    float ascent = 16, descent = -4, lineSpacing = 24, justifyRatio = 0.75f;
    int glyphWidth = 10, glyphHeight = 20;
    float advance = 10, u1 = 0.1f, v1 = 0.1f;
    // Glyph x offsets, as real fonts have them: character offsetChars[i]
    // takes xOffsets[i]; every other glyph has none.
    const char* offsetChars = "";
    const float* xOffsets = nullptr;
};

// Glyph tops sit at the ascent above the baseline. The caller deletes the font
// (or the registry does, when it is registered under the name in params).
inline BitMapFont* MakeUniformFont(ITexture* glyphMap, const UniformFont& spec = UniformFont(),
                                   const ResourceParams& params = ResourceParams()) {
    FontDescriptorWriter w;
    w.header.size1 = 20;
    w.header.size2 = 16;
    w.header.ascent = spec.ascent;
    w.header.descent = spec.descent;
    w.header.lineSpacing = spec.lineSpacing;
    w.header.justifyRatio = spec.justifyRatio;
    for (int c = 32; c < 127; ++c) {
        FontDescriptorGlyph& g = w.AddGlyph(uint16_t(c));
        g.u1 = spec.u1;
        g.v1 = spec.v1;
        g.width = spec.glyphWidth;
        g.height = spec.glyphHeight;
        g.yOffset = -spec.ascent;
        g.xAdvance = spec.advance;
        for (int i = 0; spec.offsetChars[i]; ++i)
            if (spec.offsetChars[i] == c) g.xOffset = spec.xOffsets[i];
    }
    MemoryStream stream(FileName("uniform.kfd"), 0, 0, IIOStream::STREAM_READWRITE);
    w.Write(stream);
    stream.Seek(0, IIOStream::STREAM_SEEK_BEGIN);
    BitMapFont* font = new BitMapFont(params, glyphMap);
    font->Load(stream);
    return font;
}

}  // namespace test
