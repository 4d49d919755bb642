#include "graphics/font.h"

#include "foundation/io_stream.h"
#include "graphics/font_descriptor.h"
#include "graphics/texture.h"

#include <cstring>

namespace {

const float kEpsilon = 1.1920929e-7f;

unsigned GlyphIndex(wchar_t c) { return static_cast<uint32_t>(c) & 0xFFFFu; }

unsigned KeyOf(wchar_t first, wchar_t second) {
    return KerningKey(static_cast<uint32_t>(first), static_cast<uint32_t>(second));
}

// Rounds a glyph corner to its atlas pixel, then back to a fraction.
float PackCoordinate(int offset, int src, float t, int size) {
    return float(int(float(offset) + float(src) * t + 0.5f)) / float(size);
}

}  // namespace

// ------------------------------------------------------------------ kerning

KerningData::KerningData() : map(256) {}

void KerningData::Put(const Kerning& k) {
    map.Insert(k.key, k);
    pairs.Push(k);
}

void KerningData::Load(IIOStream& in) {
    uint32_t count = ReadFontKerningCount(in);
    int left = in.GetSize() - in.GetOffset();
    // Room for what the stream can hold, not for what a bad count claims.
    uint32_t room = left > 0 ? uint32_t(left) / KFD_KERNING_SIZE : 0;
    pairs.EnsureCapacity(pairs.Count() + int(count < room ? count : room));
    for (uint32_t i = 0; i < count; ++i) {
        FontDescriptorKerning k;
        if (!ReadFontKerning(in, k)) break;  // the rest would read as zeros
        if (k.amount > -kEpsilon && k.amount < kEpsilon) continue;
        Kerning pair = {k.key, k.amount};
        Put(pair);
    }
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
    std::memset(&metrics, 0, sizeof(metrics));
    metrics.reserved = -1;
    metrics.justifyRatio = 0.75f;
    std::memset(&empty, 0, sizeof(empty));
}

BitMapFont::~BitMapFont() { ClearGlyphs(); }

void BitMapFont::ClearGlyphs() {
    for (int i = 0; i < glyphs.Count(); ++i) delete glyphs[i];
    glyphs.RemoveAll();
}

void BitMapFont::PutGlyph(unsigned index, _Glyph* glyph) {
    while (unsigned(glyphs.Count()) <= index) glyphs.Push(nullptr);
    delete glyphs[int(index)];
    glyphs[int(index)] = glyph;
}

bool BitMapFont::Load(IIOStream& in) {
    ClearGlyphs();
    kerning.Clear();
    FontDescriptorHeader h;
    ReadFontHeader(in, h);
    if (h.size1 < 1 || h.size2 < 1 || !glyphMap) return false;

    metrics.size1 = h.size1;
    metrics.size2 = h.size2;
    metrics.ascent = h.ascent;
    metrics.descent = h.descent;
    metrics.lineSpacing = h.lineSpacing;
    metrics.trackingH = h.trackingH;
    metrics.trackingV = h.trackingV;
    metrics.originX = h.originX;
    metrics.originY = h.originY;
    metrics.underlineOffset = h.underlineOffset;
    metrics.underlineThickness = h.underlineThickness;
    metrics.justifyRatio = h.justifyRatio;

    for (int i = 0; i < h.glyphCount; ++i) {
        FontDescriptorGlyph r;
        if (!ReadFontGlyph(in, r)) break;  // a cut file ends the glyphs
        _Glyph* g = new _Glyph;
        g->texture = glyphMap;
        g->code = int16_t(r.code);
        g->u0 = r.u0;
        g->v0 = r.v0;
        g->u1 = r.u1;
        g->v1 = r.v1;
        g->width = float(r.width);
        g->height = float(r.height);
        g->xOffset = r.xOffset;
        g->yOffset = r.yOffset;
        g->reserved = r.reserved;
        g->bottomOffset = r.bottomOffset;
        g->xAdvance = r.xAdvance;
        g->yAdvance = r.yAdvance;
        g->loaded = 1;
        g->extra = r.extra;
        PutGlyph(r.code, g);
    }
    kerning.Load(in);

    // Code 0 always stands for "no glyph".
    _Glyph* zero = new _Glyph;
    std::memset(zero, 0, sizeof(*zero));
    zero->loaded = 1;
    PutGlyph(0, zero);
    return true;
}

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
    for (int i = 0; i < glyphs.Count(); ++i) {
        _Glyph* g = glyphs[i];
        if (!g) continue;
        g->width *= s;
        g->height *= s;
        g->xOffset *= s;
        g->yOffset *= s;
        g->reserved *= s;
        g->bottomOffset *= s;
        g->xAdvance *= s;
        g->yAdvance *= s;
    }
    metrics.size1 = int(float(metrics.size1) * s);
    metrics.size2 = int(float(metrics.size2) * s);
    metrics.ascent *= s;
    metrics.descent *= s;
    metrics.lineSpacing *= s;
    metrics.trackingH *= s;
    metrics.trackingV *= s;
    metrics.originX *= s;
    metrics.originY *= s;
    metrics.underlineOffset *= s;
    metrics.underlineThickness *= s;
}

void BitMapFont::SetTracking(float h, float v) {
    metrics.trackingH = h;
    metrics.trackingV = v;
}

float BitMapFont::GetKerning(wchar_t first, wchar_t second) const { return kerning.GetKerning(first, second); }

const _Glyph& BitMapFont::GetGlyph(wchar_t c) const {
    unsigned index = GlyphIndex(c);
    if (index >= unsigned(glyphs.Count()) || !glyphs[int(index)]) return empty;
    return *glyphs[int(index)];
}

bool BitMapFont::IsValidGlyph(wchar_t c) const {
    unsigned index = GlyphIndex(c);
    return index < unsigned(glyphs.Count()) && glyphs[int(index)] != nullptr;
}
