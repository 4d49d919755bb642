/*
 * Turns a font descriptor stream into glyph records, metrics and kerning pairs, and answers the
 * lookups that text layout makes. Load empties the font, then takes header, glyphs and kerning in
 * stream order, refusing non-finite numbers and bounding the pixel values. Glyphs sit in an array
 * indexed by 16-bit character code, whose null holes GetGlyph hides behind a blank glyph.
 * SetTexturePacking and ScaleGlyphs rewrite loaded values in place, so they belong after Load and
 * their effects compound when repeated.
 */
#include "graphics/font.h"

#include "foundation/io_stream.h"
#include "foundation/saturate.h"
#include "graphics/font_descriptor.h"
#include "graphics/texture.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

namespace {

// Kerning amounts strictly between minus and plus this value count as zero in KerningData::Load.
const float kEpsilon = 1.1920929e-7f;

// No font has sizes, metrics, glyphs or kerning anywhere near this many
// pixels: a descriptor number beyond it is damage. Bounding them keeps every
// sum the layout makes of them far inside the int range.
const float kMaxPixels = 16384.0f;
const int kMaxSize = 16384;

// A NaN fails both comparisons and comes back unchanged, so callers must rule it out first; an
// infinity is cut to the bound.
float ClampPixels(float v) { return v < -kMaxPixels ? -kMaxPixels : (v > kMaxPixels ? kMaxPixels : v); }
int ClampSize(int v) { return v < -kMaxSize ? -kMaxSize : (v > kMaxSize ? kMaxSize : v); }
// Texture coordinates are fractions of the font's own glyph image.
float ClampUnit(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// A scale from the resource script keeps the bound too.
void Scale(float& v, float s) { v = ClampPixels(v * s); }

bool AllFinite(std::initializer_list<float> values) {
    for (float v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

// Folds a wide character to 16 bits, which caps the index at 65535; 0x10041 lands on the same
// glyph as 0x0041.
unsigned GlyphIndex(wchar_t c) { return static_cast<uint32_t>(c) & 0xFFFFu; }

unsigned KeyOf(wchar_t first, wchar_t second) {
    return KerningKey(static_cast<uint32_t>(first), static_cast<uint32_t>(second));
}

// Rounds a glyph corner to its atlas pixel, then back to a fraction.
float PackCoordinate(int offset, int src, float t, int size) {
    // With offset 10, src 32, t 0.5 and size 256 the sum is 26.5, which truncates to pixel 26 and
    // gives 26/256 = 0.1015625.
    return float(Nox::SaturateToInt(float(offset) + float(src) * t + 0.5f)) / float(size);
}

}  // namespace

// ------------------------------------------------------------------ kerning

KerningData::KerningData() : map(256) {}

// Appends to pairs without searching for the key, so a key repeated in the stream takes two
// entries there.
void KerningData::Put(const Kerning& k) {
    map.Insert(k.key, k);
    pairs.Push(k);
}

// Adds to whatever is already held, so BitMapFont::Load clears first. A stream that ends before
// the count reads as count 0 and succeeds with no pairs.
bool KerningData::Load(IIOStream& in) {
    uint32_t count = ReadFontKerningCount(in);
    int left = in.GetSize() - in.GetOffset();
    // Room for what the stream can hold, not for what a bad count claims.
    uint32_t room = left > 0 ? uint32_t(left) / KFD_KERNING_SIZE : 0;
    // With 20 bytes left room is 2, so a claimed count of a million still reserves two entries.
    pairs.EnsureCapacity(pairs.Count() + int(count < room ? count : room));
    for (uint32_t i = 0; i < count; ++i) {
        FontDescriptorKerning k;
        if (!ReadFontKerning(in, k)) break;  // the rest would read as zeros
        // Pairs stored before the bad one stay in place; BitMapFont::Load clears them when it sees
        // false.
        if (!std::isfinite(k.amount)) return false;
        // GetKerning answers 0 for a missing key, so dropping a near-zero pair saves an entry
        // without a visible change.
        if (k.amount > -kEpsilon && k.amount < kEpsilon) continue;
        Kerning pair = {k.key, ClampPixels(k.amount)};
        Put(pair);
    }
    return true;
}

void KerningData::Save(IIOStream& out) const {
    unsigned char count[4] = {(unsigned char)(pairs.Count()), (unsigned char)(pairs.Count() >> 8),
                              (unsigned char)(pairs.Count() >> 16), (unsigned char)(pairs.Count() >> 24)};
    out.Write(count, 4);
    for (int i = 0; i < pairs.Count(); ++i) {
        FontDescriptorKerning k = {pairs[i].key, pairs[i].amount};
        WriteFontKerning(out, k);
    }
}

float KerningData::GetKerning(wchar_t first, wchar_t second) const {
    const Kerning* k = map.FindValue(KeyOf(first, second));
    return k ? k->amount : 0.0f;
}

// Updates both stores, since the map serves lookups and pairs is what Save writes. The amount is
// kept as given, without the bounds or the near-zero drop of Load.
void KerningData::SetKerning(wchar_t first, wchar_t second, float amount) {
    unsigned key = KeyOf(first, second);
    Kerning pair = {key, amount};
    map.Insert(key, pair);
    for (int i = 0; i < pairs.Count(); ++i) {
        if (pairs[i].key == key) {
            pairs[i].amount = amount;
            return;
        }
    }
    pairs.Push(pair);
}

void KerningData::Clear() {
    pairs.RemoveAll();
    map.Purge();
}

// ------------------------------------------------------------------ font

BitMapFont::BitMapFont(const ResourceParams& params, ITexture* glyphMap_)
    : Font(params), color(0), glyphMap(glyphMap_) {
    Clear();
    std::memset(&empty, 0, sizeof(empty));
}

BitMapFont::~BitMapFont() { ClearGlyphs(); }

void BitMapFont::ClearGlyphs() {
    for (int i = 0; i < glyphs.Count(); ++i) delete glyphs[i];
    glyphs.RemoveAll();
}

// Takes ownership of the glyph. Index 65 on an empty array first pushes 66 nulls; a glyph already
// at the index is deleted, so the last record for a code wins.
void BitMapFont::PutGlyph(unsigned index, _Glyph* glyph) {
    if (unsigned(glyphs.Count()) <= index) glyphs.Push(nullptr, int(index) + 1 - glyphs.Count());
    delete glyphs[int(index)];
    glyphs[int(index)] = glyph;
}

bool BitMapFont::Load(IIOStream& in) {
    Clear();
    FontDescriptorHeader h;
    ReadFontHeader(in, h);
    // A short header read leaves the record all zero, so the size test catches that case as well.
    if (h.size1 < 1 || h.size2 < 1 || !glyphMap) return false;
    if (!AllFinite({h.ascent, h.descent, h.lineSpacing, h.trackingH, h.trackingV, h.originX, h.originY,
                    h.underlineOffset, h.underlineThickness, h.justifyRatio}))
        return false;

    metrics.size1 = ClampSize(h.size1);
    metrics.size2 = ClampSize(h.size2);
    metrics.ascent = ClampPixels(h.ascent);
    metrics.descent = ClampPixels(h.descent);
    metrics.lineSpacing = ClampPixels(h.lineSpacing);
    metrics.trackingH = ClampPixels(h.trackingH);
    metrics.trackingV = ClampPixels(h.trackingV);
    metrics.originX = ClampPixels(h.originX);
    metrics.originY = ClampPixels(h.originY);
    metrics.underlineOffset = ClampPixels(h.underlineOffset);
    metrics.underlineThickness = ClampPixels(h.underlineThickness);
    metrics.justifyRatio = h.justifyRatio;

    for (int i = 0; i < h.glyphCount; ++i) {
        FontDescriptorGlyph r;
        if (!ReadFontGlyph(in, r)) break;  // a cut file ends the glyphs
        if (!AllFinite({r.u0, r.v0, r.u1, r.v1, r.xOffset, r.yOffset, r.reserved, r.bottomOffset, r.xAdvance,
                        r.yAdvance})) {
            Clear();
            return false;
        }
        _Glyph* g = new _Glyph;
        g->texture = glyphMap;
        // Codes from 0x8000 up turn negative in this field, while PutGlyph indexes by the unsigned
        // code: 0xFFFF is stored as -1 at index 65535.
        g->code = int16_t(r.code);
        g->u0 = ClampUnit(r.u0);
        g->v0 = ClampUnit(r.v0);
        g->u1 = ClampUnit(r.u1);
        g->v1 = ClampUnit(r.v1);
        g->width = float(ClampSize(r.width));
        g->height = float(ClampSize(r.height));
        g->xOffset = ClampPixels(r.xOffset);
        g->yOffset = ClampPixels(r.yOffset);
        g->reserved = ClampPixels(r.reserved);
        g->bottomOffset = ClampPixels(r.bottomOffset);
        g->xAdvance = ClampPixels(r.xAdvance);
        g->yAdvance = ClampPixels(r.yAdvance);
        g->loaded = 1;
        g->extra = r.extra;
        PutGlyph(r.code, g);
    }
    if (!kerning.Load(in)) {
        Clear();
        return false;
    }

    // Code 0 always stands for "no glyph".
    _Glyph* zero = new _Glyph;
    std::memset(zero, 0, sizeof(*zero));
    zero->loaded = 1;
    // Placed last so that it replaces any code 0 record from the stream. IsValidGlyph(0) is
    // therefore true after a successful load, although this glyph has no texture and no size.
    PutGlyph(0, zero);
    return true;
}

// Back to a font with nothing loaded: every code gives the empty glyph.
void BitMapFont::Clear() {
    ClearGlyphs();
    kerning.Clear();
    std::memset(&metrics, 0, sizeof(metrics));
    metrics.reserved = -1;
    metrics.justifyRatio = 0.75f;
}

// Expects coordinates still relative to the glyph image; a second call would take atlas fractions
// for image fractions and map them again.
void BitMapFont::SetTexturePacking(int x, int y, int srcW, int srcH) {
    if (!glyphMap) return;
    int w = glyphMap->GetWidth();
    int h = glyphMap->GetHeight();
    if (w <= 0 || h <= 0) return;  // nothing to map into
    for (int i = 0; i < glyphs.Count(); ++i) {
        _Glyph* g = glyphs[i];
        if (!g) continue;
        g->u0 = PackCoordinate(x, srcW, g->u0, w);
        g->u1 = PackCoordinate(x, srcW, g->u1, w);
        g->v0 = PackCoordinate(y, srcH, g->v0, h);
        g->v1 = PackCoordinate(y, srcH, g->v1, h);
    }
}

void BitMapFont::ScaleGlyphs(float s) {
    // A NaN factor would pass straight through ClampPixels into the glyphs and metrics.
    if (!std::isfinite(s)) return;
    for (int i = 0; i < glyphs.Count(); ++i) {
        _Glyph* g = glyphs[i];
        if (!g) continue;
        Scale(g->width, s);
        Scale(g->height, s);
        Scale(g->xOffset, s);
        Scale(g->yOffset, s);
        Scale(g->reserved, s);
        Scale(g->bottomOffset, s);
        Scale(g->xAdvance, s);
        Scale(g->yAdvance, s);
    }
    // Truncation turns a size of 15 scaled by 0.5 into 7.
    metrics.size1 = ClampSize(Nox::SaturateToInt(float(metrics.size1) * s));
    metrics.size2 = ClampSize(Nox::SaturateToInt(float(metrics.size2) * s));
    Scale(metrics.ascent, s);
    Scale(metrics.descent, s);
    Scale(metrics.lineSpacing, s);
    Scale(metrics.trackingH, s);
    Scale(metrics.trackingV, s);
    Scale(metrics.originX, s);
    Scale(metrics.originY, s);
    Scale(metrics.underlineOffset, s);
    Scale(metrics.underlineThickness, s);
}

void BitMapFont::SetTracking(float h, float v) {
    metrics.trackingH = h;
    metrics.trackingV = v;
}

float BitMapFont::GetKerning(wchar_t first, wchar_t second) const { return kerning.GetKerning(first, second); }

// The reference points into the font, so it must not be kept across a Load, which deletes the
// glyph records.
const _Glyph& BitMapFont::GetGlyph(wchar_t c) const {
    unsigned index = GlyphIndex(c);
    if (index >= unsigned(glyphs.Count()) || !glyphs[int(index)]) return empty;
    return *glyphs[int(index)];
}

bool BitMapFont::IsValidGlyph(wchar_t c) const {
    unsigned index = GlyphIndex(c);
    return index < unsigned(glyphs.Count()) && glyphs[int(index)] != nullptr;
}
