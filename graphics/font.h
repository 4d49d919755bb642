// Bitmap fonts: a glyph texture plus a descriptor (graphics/font_descriptor.h)
// giving the metrics, one record per glyph and the kerning pairs. Font is the
// interface text layout and text boxes read; BitMapFont the resource.
#pragma once

#include "foundation/array.h"
#include "foundation/hash_map.h"
#include "graphics/resource.h"

class IIOStream;
class ITexture;

struct _Glyph {
    ITexture* texture;  // null for the empty glyph
    int code;
    float u0, v0, u1, v1;  // texture rectangle
    float width, height;   // quad size in pixels
    float xOffset, yOffset;  // pen to the quad's top-left corner
    float reserved;          // scaled with the rest, not read
    float bottomOffset;      // lower edge = drawn y - bottomOffset
    float xAdvance;
    float yAdvance;
    int loaded;  // 1 for glyphs made by Load
    int extra;   // from the descriptor, not read
};

struct FontMetrics {
    int size1;  // at least 1 in a loaded font; scaled, not otherwise read
    int size2;  // its eighth (at least 1) is the text-box caret width
    int reserved;  // -1
    float ascent;
    float descent;  // signed: a line is ascent - descent high
    float lineSpacing;
    float trackingH;  // after every glyph but a line's last
    float trackingV;  // between lines
    float originX;
    float originY;
    float underlineOffset;  // above the baseline
    float underlineThickness;
    float justifyRatio;  // a justified line stretches once it fills this much
};

class KerningData {
public:
    struct Kerning {
        unsigned int key;  // (first << 16) | second
        float amount;
    };

    KerningData();

    // u32 count then the pairs; amounts within the float epsilon of 0 are
    // dropped, a repeated key overwrites the amount, amounts are bounded like
    // every font number. False for an amount that is not a number.
    bool Load(IIOStream& in);
    void Save(IIOStream& out) const;
    float GetKerning(wchar_t first, wchar_t second) const;
    void SetKerning(wchar_t first, wchar_t second, float amount);
    void Clear();
    int GetCount() const { return pairs.Count(); }

private:
    void Put(const Kerning& k);

    Nox::Array<Kerning> pairs;  // file order
    HashMap<unsigned int, Kerning> map;
};

class Font : public IResource {
public:
    Font() {}
    explicit Font(const ResourceParams& params) : IResource(params) {}

    virtual void SetTracking(float h, float v) = 0;
    virtual void SetTrackingH(float h) = 0;
    virtual void SetTrackingV(float v) = 0;
    virtual const FontMetrics& GetMetrics() const = 0;
    virtual float GetKerning(wchar_t first, wchar_t second) const = 0;
    // Never fails: codes without a glyph give an empty glyph.
    virtual const _Glyph& GetGlyph(wchar_t c) const = 0;
};

class BitMapFont : public Font {
public:
    BitMapFont(const ResourceParams& params, ITexture* glyphMap);
    ~BitMapFont() override;

    // Reads a descriptor. A header with a size value below 1, a number that is
    // infinite or not a number, or a font with no glyph texture, leaves the
    // font empty. Numbers out of any font's range are bounded: texture
    // coordinates to 0..1, pixel values to +-16384. Result: whether glyphs
    // loaded.
    bool Load(IIOStream& in);
    // Maps the glyphs' u, v from their own srcW x srcH image placed at (x, y)
    // into the glyph texture, rounding to whole pixels.
    void SetTexturePacking(int x, int y, int srcW, int srcH);
    // Scales every glyph's sizes, offsets and advances and the metrics (the
    // size values truncated), within the same bounds as Load; texture
    // coordinates and justify ratio stay. A scale that is not finite does
    // nothing.
    void ScaleGlyphs(float s);

    void SetTracking(float h, float v) override;
    void SetTrackingH(float h) override { metrics.trackingH = h; }
    void SetTrackingV(float v) override { metrics.trackingV = v; }
    const FontMetrics& GetMetrics() const override { return metrics; }
    float GetKerning(wchar_t first, wchar_t second) const override;
    const _Glyph& GetGlyph(wchar_t c) const override;
    bool IsValidGlyph(wchar_t c) const;
    int GetGlyphCount() const { return glyphs.Count(); }

    ITexture* GetGlyphMap() const { return glyphMap; }
    unsigned GetColor() const { return color; }
    void SetColor(unsigned c) { color = c; }

private:
    BitMapFont(const BitMapFont&) = delete;
    BitMapFont& operator=(const BitMapFont&) = delete;

    void Clear();
    void ClearGlyphs();
    void PutGlyph(unsigned index, _Glyph* glyph);

    FontMetrics metrics;
    unsigned color;
    Nox::Array<_Glyph*> glyphs;  // by character code; null where none
    _Glyph empty;
    ITexture* glyphMap;
    KerningData kerning;
};
