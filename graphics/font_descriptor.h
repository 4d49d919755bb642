// The bitmap-font descriptor file (".kfd"), little-endian throughout:
//   header (60 bytes)   tag, size1, size2, glyph count, spare, then ten floats
//                       (ascent, descent, line spacing, tracking h and v,
//                       origin x and y, underline offset and thickness,
//                       justify ratio)
//   glyph records       56 bytes each
//   u32 kerning count, then 8-byte pairs: u32 (first << 16) | second, f32
//
// BitMapFont reads it through the record readers here; the content tools and
// the tests write it with FontDescriptorWriter, so both sides share one layout.
#pragma once

#include "foundation/array.h"

#include <cstdint>

class IIOStream;

enum { KFD_HEADER_SIZE = 60, KFD_GLYPH_SIZE = 56, KFD_KERNING_SIZE = 8 };

// "KFD1" read as a little-endian u32; readers ignore it.
enum : uint32_t { KFD_TAG = 0x3144464Bu };

struct FontDescriptorHeader {
    uint32_t tag;
    int32_t size1;  // both size values must be at least 1
    int32_t size2;
    int32_t glyphCount;
    uint32_t spare;
    float ascent;
    float descent;
    float lineSpacing;
    float trackingH;
    float trackingV;
    float originX;
    float originY;
    float underlineOffset;
    float underlineThickness;
    float justifyRatio;
};

struct FontDescriptorGlyph {
    uint16_t code;
    uint16_t spare;
    int32_t extra;  // kept in the glyph, not read
    float u0, v0, u1, v1;
    int32_t width, height;
    float xOffset, yOffset;
    float reserved;
    float bottomOffset;
    float xAdvance, yAdvance;
};

struct FontDescriptorKerning {
    uint32_t key;  // (first << 16) | second
    float amount;
};

inline uint32_t KerningKey(uint32_t first, uint32_t second) { return (first << 16) | (second & 0xFFFFu); }

// Each reads one record; on a short read it returns false and the record is
// all zero.
bool ReadFontHeader(IIOStream& in, FontDescriptorHeader& out);
bool ReadFontGlyph(IIOStream& in, FontDescriptorGlyph& out);
bool ReadFontKerning(IIOStream& in, FontDescriptorKerning& out);
// 0 when fewer than four bytes remain.
uint32_t ReadFontKerningCount(IIOStream& in);

void WriteFontHeader(IIOStream& out, const FontDescriptorHeader& h);
void WriteFontGlyph(IIOStream& out, const FontDescriptorGlyph& g);
void WriteFontKerning(IIOStream& out, const FontDescriptorKerning& k);

// A whole descriptor: fill the records, then Write. The glyph count written is
// the number of glyphs (header.glyphCount is ignored).
class FontDescriptorWriter {
public:
    FontDescriptorWriter();

    FontDescriptorHeader header;
    Nox::Array<FontDescriptorGlyph> glyphs;
    Nox::Array<FontDescriptorKerning> kerning;

    // Returns the glyph record to fill, code set and everything else zero.
    FontDescriptorGlyph& AddGlyph(uint16_t code);
    void AddKerning(uint32_t first, uint32_t second, float amount);
    // True when every byte was written.
    bool Write(IIOStream& out) const;
    // The whole descriptor into a file, replacing it only once written.
    bool WriteFile(const char* path) const;
    // The descriptor's size in bytes.
    int GetSize() const;
};
