/*
 * Lays out lines of text inside a box and turns them into quads for glyphs, highlights, underlines
 * and a caret, with edit operations on the text at the caret. Render takes vertex ranges, clamps
 * the caret, scrolls it into view, then runs DrawLines, which calls DrawTextLine for each line;
 * Submit sends the resulting quads. GetGlyphPosList runs the same layout with writing off, so
 * measured and drawn positions come from one path. MeasureLine leaves the line as drawn in the
 * shared scratch string, which DrawTextLine reads straight afterwards.
 */
#include "graphics/text_box.h"

#include <cmath>

#include "foundation/saturate.h"
#include "graphics/color_bytes.h"
#include "graphics/font.h"
#include "graphics/graphics.h"
#include "graphics/renderer.h"

namespace {

const float kTiny = 1.1920929e-7f;
const wchar_t kEllipsis[] = L"...";

bool IsWhite(wchar_t c) {
    uint32_t u = uint32_t(c);
    return (u >= 0x09 && u <= 0x0D) || u == 0x20 || u == 0x3000;
}

// A narrower set than IsWhite: line breaks and the other control characters in 0x0A to 0x0D are
// not stretched when a line is justified.
bool IsJustifySpace(wchar_t c) { return c == 0x09 || c == 0x20 || uint32_t(c) == 0x3000; }

// Half away from zero.
float RoundAway(float v) { return v + (v >= 0 ? 0.5f : -0.5f); }

float Snap(float v, bool snap) {
    float r = RoundAway(v);
    return snap ? float(Nox::SaturateToInt(r)) : r;
}

uint32_t Rgba(unsigned rgb, float alpha) { return VertexColor(rgb & 0xFFFFFF, alpha); }

}  // namespace

// What one run over the lines writes to. Render fills the iterators and sets write; a measuring
// run leaves the iterators unset, so each use of them must stay behind a test of write.
struct TextBox::Pass {
    VertexIterator<Vertex> glyphs;
    VertexIterator<Vertex> highlights;
    VertexIterator<Vertex> underlines;
    Nox::Array<Vector3>* positions;  // GetGlyphPosList: record, write nothing
    bool write;
};

TextBox::TextBox()
    : vertexBuffer(nullptr), pixelSnap(true), ellipses(false), underline(false), underlineFirst(-1),
      underlineLast(-1), underlineQuads(0), underlineColor(0xFF0000FF), rangeEnabled(false), rangeFirst(0),
      rangeLast(0), highlightPos(0), caretShown(false), caretVisible(false), caretPos(0), caretOn(0.3f),
      caretOff(0.2f), caretTimer(0.3f), scroll(0), fade(1.0f), boxScale(1.0f), charScale(1.0f), underlineSize(0),
      highlightSize(0), glyphSize(0), shader(SHADER_TEXTURE), highlightQuads(0), textColor(0xFFFFFFFF),
      highlightColor(0xBB4444AA), highlightTextColor(0xFFFFFFFF), clipEnabled(false), glyphQuads(0),
      caretQuad(false) {
    TextFormat::SetFormat(TF_CENTER | TF_MIDDLE);
}

TextBox::TextBox(const Font* f, unsigned format) : TextBox() {
    TextFormat::SetFont(f);
    TextFormat::SetFormat(format);
}

TextBox::TextBox(const TextBox& other) : TextFormat(other), RenderNode(other) { CopySettings(other); }

TextBox& TextBox::operator=(const TextBox& other) {
    if (this == &other) return *this;
    TextFormat::operator=(other);
    // The ranges come from the old vertex buffer and must go before CopySettings replaces that
    // pointer.
    underlineRange.Release();
    highlightRange.Release();
    glyphRange.Release();
    CopySettings(other);
    return *this;
}

// Everything but the vertex ranges: the copy takes its own at its next render.
void TextBox::CopySettings(const TextBox& o) {
    vertexBuffer = o.vertexBuffer;
    transform = o.transform;
    pixelSnap = o.pixelSnap;
    ellipses = o.ellipses;
    underline = o.underline;
    underlineFirst = o.underlineFirst;
    underlineLast = o.underlineLast;
    underlineQuads = 0;
    underlineColor = o.underlineColor;
    rangeEnabled = o.rangeEnabled;
    rangeFirst = o.rangeFirst;
    rangeLast = o.rangeLast;
    highlightPos = o.highlightPos;
    caretShown = o.caretShown;
    caretVisible = o.caretVisible;
    caretPos = o.caretPos;
    caretOn = o.caretOn;
    caretOff = o.caretOff;
    caretTimer = o.caretTimer;
    scroll = o.scroll;
    fade = o.fade;
    boxScale = o.boxScale;
    charScale = o.charScale;
    // With sizes of 0 and no ranges, TakeRanges has to allocate at the next render; copied sizes
    // would claim room this box does not have.
    underlineSize = highlightSize = glyphSize = 0;
    shader = o.shader;
    highlightQuads = 0;
    textColor = o.textColor;
    highlightColor = o.highlightColor;
    highlightTextColor = o.highlightTextColor;
    clip = o.clip;
    clipEnabled = o.clipEnabled;
    glyphQuads = 0;
    caretQuad = false;
}

void TextBox::SetVertexBuffer(VertexBuffer* vb) {
    underlineRange.Release();
    highlightRange.Release();
    glyphRange.Release();
    // A size left over from the old buffer would describe a range that is gone.
    underlineSize = highlightSize = glyphSize = 0;
    vertexBuffer = vb;
}

void TextBox::SetPos(float x, float y) {
    transform.m[12] = x;
    transform.m[13] = y;
}

// Width of character i in a run of n: its advance, plus tracking and kerning towards the next one.
// The last character gets the advance alone, which also keeps t[i + 1] inside the run.
float TextBox::CharWidth(const CString<wchar_t>& t, int i, int n) const {
    float w = GetAdvanceX(GetGlyph(t[i]));
    if (i < n - 1) w += GetTrackingH() + GetFont()->GetKerning(t[i], t[i + 1]);
    return w;
}

int TextBox::GetTextWidth(const wchar_t* t) const {
    if (!t || !*t || !GetFont()) return 0;
    float sum = 0;
    for (int i = 0; t[i]; ++i) {
        sum += GetAdvanceX(GetGlyph(t[i]));
        if (t[i + 1]) sum += GetTrackingH() + GetFont()->GetKerning(t[i], t[i + 1]);
    }
    return Nox::SaturateToInt(sum + 0.5f);
}

// Measured in place: screens ask for this every frame.
int TextBox::GetTextWidth() const {
    if (!GetFont()) return 0;
    const CString<wchar_t>& t = GetText();
    int widest = 0;
    for (int i = 0; i < GetLineCount(); ++i) {
        const tLine& line = GetLineAt(i);
        // Start and end are both clamped to the text, so a line entry that reaches past it
        // measures just the characters that exist.
        int start = line.start < t.GetLength() ? line.start : t.GetLength();
        int end = line.length > 0 ? start + line.length : start;
        if (end > t.GetLength()) end = t.GetLength();
        float sum = 0;
        for (int k = start; k < end; ++k) {
            sum += GetAdvanceX(GetGlyph(t[k]));
            if (k + 1 < end) sum += GetTrackingH() + GetFont()->GetKerning(t[k], t[k + 1]);
        }
        // Each line is rounded on its own before the widest is chosen, as the single-string form
        // does.
        int w = Nox::SaturateToInt(sum + 0.5f);
        if (w > widest) widest = w;
    }
    return widest;
}

int TextBox::GetTextHeight() const {
    if (!GetFont()) return 0;
    const FontMetrics& m = GetFont()->GetMetrics();
    // The descent is subtracted, so a negative one adds height. With ascent 20, descent -5, line
    // spacing 24, tracking 1 and three lines, the result is 25 + 48 + 2 = 75.
    float h = m.ascent - m.descent;
    int lines = GetLineCount();
    if (lines >= 2) h += float(lines - 1) * m.lineSpacing + float(lines - 1) * GetTrackingV();
    return Nox::SaturateToInt(h);
}

void TextBox::GetTextBounds(Nox::TRect<float>& out) const {
    // This is the layout box, not the extent of the text, and it takes only the translation of the
    // transform; rotation and scale do not show in it.
    Bounds b = GetBounds();
    out = Nox::TRect<float>(float(b.x) + transform.m[12], float(b.y) + transform.m[13], float(b.width),
                            float(b.height));
}

// Finds the point that stays fixed when boxScale changes. Quad corners are kept relative to it,
// and PutQuad scales them before adding it back. A centred box at x 10 with width 200 and originX
// 0 is anchored at x 110. The font must not be null.
void TextBox::Anchor(float& ax, float& ay) const {
    const FontMetrics& m = GetFont()->GetMetrics();
    Bounds b = GetBounds();
    unsigned f = GetFormat();
    ax = m.originX + float(b.x);
    if (f & TF_CENTER) ax += float(b.width) / 2;
    else if (f & TF_RIGHT) ax += float(b.width);
    ay = m.originY + float(b.y);
    if (f & (TF_MIDDLE | TF_BOTTOM)) ay += float(b.height) / 2;
}

void TextBox::Reserve(int chars, int lineCount) {
    TextFormat::Reserve(chars, lineCount);
    if (chars <= 0) return;
    ReserveLength(scratch, chars + 3);  // the line and its ellipsis
    quadShaders.EnsureCapacity(chars + 3);
    quadTextures.EnsureCapacity(chars + 3);
}

// Makes sure the ranges are valid and large enough, keeping those that are. The result depends on
// the glyph range alone: a failed highlight or underline range gets size 0, which makes the room
// checks in DrawTextLine skip its quads.
bool TextBox::TakeRanges() {
    const int len = GetText().GetLength();
    int span = highlightPos - caretPos;
    // One quad per character between the two positions, plus room for the caret and some spare:
    // caret 2 and highlight 5 ask for 3 * 4 + 12 = 24 vertices.
    int need = (span < 0 ? -span : span) * 4 + 12;
    if (!highlightRange.IsValid() || highlightSize < need) {
        highlightRange = vertexBuffer->CreateMap(need);
        highlightSize = highlightRange.IsValid() ? need : 0;
    }
    if (underline) {
        // An underline takes at most one quad per line, and text without lines still gets room for
        // one.
        int lines = GetLineCount() > 1 ? GetLineCount() : 1;
        need = 4 * lines;
        if (!underlineRange.IsValid() || underlineSize < need) {
            underlineRange = vertexBuffer->CreateMap(need);
            underlineSize = underlineRange.IsValid() ? need : 0;
        }
    } else {
        underlineRange.Release();
        underlineSize = 0;
    }
    // The 8 extra vertices serve the ellipsis: a cut line loses at least one character and gains
    // three dots, so it needs at most two more quads than before.
    need = 4 * len + 8;
    if (!glyphRange.IsValid() || glyphSize < need) {
        glyphRange = vertexBuffer->CreateMap(need);
        glyphSize = glyphRange.IsValid() ? need : 0;
    }
    return glyphRange.IsValid();
}

// Writes one quad at vertex index at. The corners in c are relative to the anchor (ax, ay):
// boxScale applies first, then the anchor, then the transform. A null uv, used for untextured
// quads, writes zeros.
void TextBox::PutQuad(VertexIterator<Vertex>& out, int at, const float c[8], uint32_t color, const float* uv,
                      float ax, float ay) const {
    for (int k = 0; k < 4; ++k) {
        Vector3 p(ax + boxScale * c[k * 2], ay + boxScale * c[k * 2 + 1], 0);
        transform.TransformPos(p);
        Vertex& v = out[at + k];
        v.x = p.x;
        v.y = p.y;
        v.z = p.z;
        v.color = color;
        v.u = uv ? uv[k * 2] : 0;
        v.v = uv ? uv[k * 2 + 1] : 0;
    }
}

namespace {

void QuadCorners(float left, float top, float w, float h, float out[8]) {
    // Top left, top right, bottom left, bottom right: the order a two-triangle strip needs, and
    // the order the uv array in DrawTextLine follows.
    const float c[8] = {left, top, left + w, top, left, top + h, left + w, top + h};
    for (int i = 0; i < 8; ++i) out[i] = c[i];
}

}  // namespace

// Measures and aligns one line; the line as drawn (cut, with its dots) is
// left in scratch.
void TextBox::MeasureLine(int first, int count, float x, LineMeasure& out) {
    // Works on a copy of the line so that the dots can be added without touching the text. The
    // result depends on the current caretPos, so the caret must be settled before this runs.
    const CString<wchar_t>& text = GetText();
    const Bounds box = GetBounds();

    scratch.Clear();
    for (int i = first; i < first + count && i < text.GetLength(); ++i) scratch += text[i];
    int n = scratch.GetLength();
    float lineWidth = 0, caretX = 0;  // caretX: from the line's first character
    int spaces = 0, cut = -1;
    const float dotsWidth = ellipses ? float(GetTextWidth(kEllipsis)) : 0;
    for (int i = 0; i < n; ++i) {
        float w = CharWidth(scratch, i, n);
        // Sums the widths in front of the caret: with first 10 and caretPos 13, characters 0, 1
        // and 2 of the line count.
        if (i < caretPos - first) caretX += w;
        // Remembers the first character that leaves no room for the dots: in a box of 100 with
        // dots 12 wide, the first one to end past 88. The loop goes on, because caretX needs the
        // whole line.
        if (ellipses && cut < 0 && lineWidth + w + dotsWidth > float(box.width)) cut = i;
        lineWidth += w;
        if (i < n - 1 && IsJustifySpace(scratch[i])) ++spaces;
    }
    int ownChars = n;  // characters of the text itself; the dots are not
    if (ellipses && cut >= 0) {
        ownChars = cut;
        scratch.SetLength(cut);
        scratch += kEllipsis;
        n = scratch.GetLength();
        // The cut changes the neighbours, and with them the kerning and the number of spaces, so
        // the line is measured again.
        lineWidth = 0;
        spaces = 0;
        for (int i = 0; i < n; ++i) {
            lineWidth += CharWidth(scratch, i, n);
            if (i < n - 1 && IsJustifySpace(scratch[i])) ++spaces;
        }
    }

    const unsigned f = GetFormat();
    float start = x, extra = 0;
    const float justifyRatio = GetFont()->GetMetrics().justifyRatio;
    // Justifies only lines that are already wide enough: with a ratio of 0.75 and a box of 200,
    // those from 150 up to just under 200. A line outside that range falls through to centre or
    // right if such a flag is set too.
    if ((f & TF_JUSTIFY) && lineWidth < float(box.width) && lineWidth >= float(box.width) * justifyRatio) {
        // Whole pixels per space: 32 spare pixels over 5 spaces give 6 each, and the other 2 stay
        // at the end of the line. A line without spaces gets nothing, which also avoids a division
        // by zero.
        extra = spaces ? float(Nox::SaturateToInt((float(box.width) - lineWidth) / float(spaces))) : 0;
    } else if (f & TF_CENTER) {
        start = x + (float(box.width) - lineWidth) / 2;
    } else if (f & TF_RIGHT) {
        start = x + (float(box.width) - lineWidth);
    }
    // Neither width nor caretX includes the extra justify space.
    out.width = lineWidth;
    out.caretX = caretX;
    out.start = start;
    out.extra = extra;
    out.ownChars = ownChars;
}

float TextBox::DrawTextLine(Pass& pass, int line, int first, int count, float x, float y) {
    const BitMapFont* bitmap = dynamic_cast<const BitMapFont*>(GetFont());
    // Without a bitmap font and its glyph map nothing is drawn or recorded, and x comes back
    // unchanged.
    if (!bitmap || !bitmap->GetGlyphMap()) return x;
    const FontMetrics& m = bitmap->GetMetrics();
    LineMeasure measure;
    MeasureLine(first, count, x, measure);
    const float start = measure.start, extra = measure.extra, caretX = measure.caretX;
    // Scratch can be longer than ownChars by the three dots. Their indexes match characters that
    // were cut away, so they must not be recorded as positions of the text.
    const int ownChars = measure.ownChars, n = scratch.GetLength();
    float ax, ay;
    Anchor(ax, ay);
    // The pen is relative to the anchor, as PutQuad expects; the scroll moves it sideways only.
    float penX = start - ax + scroll, penY = y - ay;
    if (pixelSnap) {
        // The pen is rounded once, at the start of the line. Later it keeps its fractions and each
        // glyph is snapped separately, so rounding errors do not add up along the line.
        penX = float(Nox::SaturateToInt(RoundAway(penX)));
        penY = float(Nox::SaturateToInt(RoundAway(penY)));
    }
    const float lineTop = penY - m.ascent;
    const float penStart = penX;
    const uint32_t color = Rgba(textColor, fade);
    // The highlight covers lo up to but not including hi, whichever way it was made: caret 5 and
    // highlight 2 mark characters 2, 3 and 4, and equal positions mark none.
    const int lo = caretPos < highlightPos ? caretPos : highlightPos;
    const int hi = caretPos < highlightPos ? highlightPos : caretPos;
    float underlineStart = 0, underlineEnd = 0;
    bool underlined = false;

    for (int i = 0; i < n; ++i) {
        const wchar_t c = scratch[i];
        const _Glyph& g = GetGlyph(c);
        if (!g.texture) continue;
        const int index = first + i;
        const float w = CharWidth(scratch, i, n) + (IsJustifySpace(c) && i < n - 1 ? extra : 0);
        // Characters outside the enabled range are not drawn, but they still move the pen, so the
        // visible ones stay where they would be in the full text.
        const bool outside = rangeEnabled && (index < rangeFirst || index > rangeLast);
        const bool highlighted = index >= lo && index < hi;
        if (underline && index >= underlineFirst && index <= underlineLast) {
            // The underline of a line is a single quad from the first marked character to the end
            // of the last one.
            if (!underlined) underlineStart = penX;
            underlined = true;
            underlineEnd = penX + w;
        }
        // Asks for 8 vertices rather than 4 so that the caret, stored right after the highlights,
        // still fits. In a range of 24 the fifth highlight ends at 20 and the caret takes the last
        // 4.
        if (pass.write && highlighted && highlightQuads * 4 + 8 <= highlightSize) {
            float q[8];
            QuadCorners(penX, lineTop, w, m.ascent - m.descent, q);
            // The top byte of highlightColor is its own opacity, multiplied by the fade: 0xBB is
            // 187, or about 0.73 at full fade.
            float alpha = fade * float((highlightColor >> 24) & 0xFF) / 255.0f;
            PutQuad(pass.highlights, highlightQuads * 4, q, Rgba(highlightColor, alpha), nullptr, ax, ay);
            ++highlightQuads;
        }
        const float left = Snap(penX + g.xOffset, pixelSnap);
        const float top = Snap(penY + g.yOffset, pixelSnap);
        // Every character of the line has a place, drawn or not.
        if (pass.positions && i < ownChars && index < pass.positions->count) {
            Vector3 p(ax + left, ay + top, 0);
            transform.TransformPos(p);
            (*pass.positions)[index] = p;
        }
        if (!outside && !IsWhite(c)) {
            // A glyph that finds no room is left out, but the pen still advances past it.
            if (pass.write && (glyphQuads + 1) * 4 <= glyphSize) {
                float q[8];
                QuadCorners(left, top, g.width, g.height, q);
                if (charScale > 1.0f + kTiny || charScale < 1.0f - kTiny) {
                    // Scales each glyph about its own centre and leaves the advance alone. At
                    // charScale 1.5 a glyph 10 wide at left 20 runs from 17.5 to 32.5.
                    const float cx = left + g.width / 2, cy = top + g.height / 2;
                    for (int k = 0; k < 4; ++k) {
                        q[k * 2] = cx + (q[k * 2] - cx) * charScale;
                        q[k * 2 + 1] = cy + (q[k * 2 + 1] - cy) * charScale;
                    }
                }
                const float uv[8] = {g.u0, g.v0, g.u1, g.v0, g.u0, g.v1, g.u1, g.v1};
                PutQuad(pass.glyphs, glyphQuads * 4, q, highlighted ? Rgba(highlightTextColor, fade) : color, uv, ax, ay);
                // One entry is pushed to both arrays for each glyph quad, so the quad number
                // indexes all three in Submit.
                quadShaders.Push(highlighted ? int(SHADER_DIFFUSE_ALPHA) : shader);
                quadTextures.Push(g.texture);
                ++glyphQuads;
            }
        }
        penX += w;
        penY += GetAdvanceY(g) + g.yAdvance;
    }

    if (pass.write && underlined && (underlineQuads + 1) * 4 <= underlineSize) {
        float thick = float(Nox::SaturateToInt(m.underlineThickness * boxScale + 0.5f));
        if (thick < 1) thick = 1;
        float q[8];
        QuadCorners(underlineStart, penY - m.underlineOffset - m.underlineThickness / 2, underlineEnd - underlineStart,
                    thick, q);
        PutQuad(pass.underlines, underlineQuads * 4, q, Rgba(underlineColor, fade), nullptr, ax, ay);
        ++underlineQuads;
    }
    // A caret on the boundary between two lines can match both; caretQuad lets the first one draw
    // it and keeps the second from doing so.
    if (pass.write && caretVisible && caretTimer > 0 && HoldsCaret(line, first, count) && !caretQuad &&
        highlightQuads * 4 + 4 <= highlightSize) {
        float cw = float(m.size2 / 8);
        if (cw < 1) cw = 1;
        float q[8];
        // On the left edge of the character at the caret, wherever the line was aligned.
        QuadCorners(penStart + caretX - cw / 2, lineTop, cw, float(Nox::SaturateToInt(m.ascent - m.descent + 0.5f)), q);
        PutQuad(pass.highlights, highlightQuads * 4, q, Rgba(0xAAAAAA, fade * 0.75f), nullptr, ax, ay);
        caretQuad = true;
    }
    return ax + penX;
}

void TextBox::Render(Renderer& r) {
    if (!vertexBuffer || !GetFont()) return;
    glyphQuads = highlightQuads = underlineQuads = 0;
    caretQuad = false;
    quadShaders.RemoveAll();
    quadTextures.RemoveAll();
    if (!TakeRanges()) return;

    const int len = GetText().GetLength();
    // Justified text shows no caret, since caretX does not count the space added between words.
    caretVisible = caretShown && !(GetFormat() & TF_JUSTIFY);
    // Clamping after TakeRanges is fine: bringing both positions into 0 to len can shrink the
    // distance between them but never widen it, so the reserved room still suffices.
    if (caretPos < 0) caretPos = 0;
    if (caretPos > len) caretPos = len;
    if (highlightPos < 0) highlightPos = 0;
    if (highlightPos > len) highlightPos = len;
    // A timer of exactly 0, as SetCaretDelay leaves it, starts a new visible phase.
    if (caretShown && caretTimer == 0) caretTimer = caretOn;

    // Has to come before DrawLines, which adds the scroll to the pen, and after the clamping,
    // because it looks up the line of caretPos.
    if (caretVisible) KeepCaretInView();

    Pass pass;
    pass.glyphs = glyphRange.Iterate<Vertex>();
    if (highlightRange.IsValid()) pass.highlights = highlightRange.Iterate<Vertex>();
    if (underlineRange.IsValid()) pass.underlines = underlineRange.Iterate<Vertex>();
    pass.positions = nullptr;
    pass.write = true;

    DrawLines(pass, caretShown);
    Submit(r);
}

bool TextBox::HoldsCaret(int line, int first, int count) const {
    // The end of a line counts as part of it, so the caret can stand after its last character. The
    // last line also takes any position beyond its end.
    return caretPos >= first && (caretPos <= first + count || line == GetLineCount() - 1);
}

// Scrolls so that the caret keeps at least 12 % of the box width from both
// edges, moving only as far as that needs. A line that fits the box is not
// scrolled at all.
void TextBox::KeepCaretInView() {
    const Bounds box = GetBounds();
    const float x = GetFont()->GetMetrics().originX + float(box.x);
    int first = 0, count = 0;
    for (int i = 0; i < GetLineCount(); ++i) {
        const tLine& line = GetLineAt(i);
        // Stops at the first match, the same line on which DrawTextLine draws the caret. If no
        // line matches, the count stays 0 and the scroll is reset below.
        if (HoldsCaret(i, line.start, line.length)) {
            first = line.start;
            count = line.length;
            break;
        }
    }
    LineMeasure m;
    MeasureLine(first, count, x, m);
    if (m.width <= float(box.width)) {
        scroll = 0;
        return;
    }
    const float margin = 0.12f * float(box.width);
    // MeasureLine does not know the scroll, so it is added to get the place where the caret shows
    // now. In a box of 200 the margin is 24: a caret at 190 is past 176, and the scroll drops by
    // 14.
    const float caret = m.start + scroll + m.caretX;
    if (caret < x + margin) scroll += x + margin - caret;
    else if (caret > x + float(box.width) - margin) scroll -= caret - (x + float(box.width) - margin);
}

// Places the lines by the vertical alignment and draws (or measures) each.
void TextBox::DrawLines(Pass& pass, bool emptyLineForCaret) {
    const FontMetrics& m = GetFont()->GetMetrics();
    const Bounds box = GetBounds();
    const float step = m.lineSpacing + GetTrackingV();
    // Height used for the alignment: one ascent plus a step for each further line, without the
    // last descent. Ascent 20, step 25 and three lines give 70; in a box of 100 the text starts 15
    // down for middle and 30 down for bottom.
    const float e = m.ascent + float(GetLineCount() - 1) * step;
    float top = float(box.y);
    if (GetFormat() & TF_MIDDLE) top = float(Nox::SaturateToInt(float(box.y) + (float(box.height) - e) * 0.5f));
    else if (GetFormat() & TF_BOTTOM) top = float(Nox::SaturateToInt(float(box.y) + float(box.height) - e));
    const float x = m.originX + float(box.x);
    const float baseline = m.originY + float(Nox::SaturateToInt(m.ascent)) + top;
    for (int i = 0; i < GetLineCount(); ++i) {
        const tLine& line = GetLineAt(i);
        // Each baseline is computed from the first one, so rounding inside DrawTextLine does not
        // carry over to the next line.
        DrawTextLine(pass, i, line.start, line.length, x, baseline + float(i) * step);
    }
    // Empty text may have no lines at all; an empty one is drawn so that the caret still appears.
    // Measuring passes false because it has nothing to place.
    if (GetLineCount() == 0 && emptyLineForCaret) DrawTextLine(pass, 0, 0, 0, x, baseline);
}

// The order sets what covers what: underlines, then highlights, then glyphs over them, and the
// caret last. Each quad is a strip of its own, and each glyph brings its own texture and shader.
void TextBox::Submit(Renderer& r) {
    r.SetVertexBuffer(vertexBuffer);
    for (int q = 0; q < underlineQuads; ++q) {
        r.SetShader(SHADER_DIFFUSE);
        r.AddStrip(underlineRange.start + q * 4, 2);
    }
    for (int q = 0; q < highlightQuads; ++q) {
        r.SetShader(SHADER_DIFFUSE);
        r.AddStrip(highlightRange.start + q * 4, 2);
    }
    for (int q = 0; q < glyphQuads; ++q) {
        r.SetTexture(0, quadTextures[q]);
        r.SetShader(quadShaders[q]);
        r.AddStrip(glyphRange.start + q * 4, 2);
    }
    if (caretQuad) {
        r.SetShader(SHADER_DIFFUSE);
        // The caret has no range of its own; it sits directly behind the last highlight quad.
        r.AddStrip(highlightRange.start + highlightQuads * 4, 2);
    }
}

void TextBox::GetGlyphPosList(Nox::Array<Vector3>& out) {
    out.RemoveAll();
    // Gives every character an entry before the layout runs, since DrawTextLine fills in only
    // indexes below the count. Characters it does not reach, such as those cut for the ellipsis,
    // stay at zero.
    out.Push(Vector3(0, 0, 0), GetText().GetLength());
    if (!GetFont() || out.count == 0) return;
    Pass pass;
    pass.positions = &out;
    // With write off no vertices or quad counts change, so this can run between renders; scratch
    // is overwritten, though.
    pass.write = false;
    // Positions leave the box scale out.
    float savedScale = boxScale;
    boxScale = 1;
    DrawLines(pass, false);
    boxScale = savedScale;
}

void TextBox::GetTextBounds(int first, int count, Nox::TRect<float>& out) {
    // Stays a default rectangle when there is no font or when no index in the span exists.
    out = Nox::TRect<float>();
    if (!GetFont()) return;
    Nox::Array<Vector3> pos;
    GetGlyphPosList(pos);
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (int i = first; i < first + count && i < pos.count; ++i) {
        // Negative indexes are skipped, so a span that starts before the text still covers its
        // valid part.
        if (i < 0) continue;
        const _Glyph& g = GetGlyph(GetText()[i]);
        float gx1 = pos[i].x + g.width, gy1 = pos[i].y - g.bottomOffset;
        if (!any) {
            x0 = pos[i].x;
            y0 = pos[i].y;
            x1 = gx1;
            y1 = gy1;
            any = true;
        }
        x0 = pos[i].x < x0 ? pos[i].x : x0;
        y0 = pos[i].y < y0 ? pos[i].y : y0;
        x1 = gx1 > x1 ? gx1 : x1;
        y1 = gy1 > y1 ? gy1 : y1;
    }
    // The size includes one extra unit: glyphs 8 wide at x 10 and x 20 reach 28, which gives a
    // width of 28 - 10 + 1 = 19.
    if (any) out = Nox::TRect<float>(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
}

// Both first and last are text indexes and both are included: 2 and 4 underline three characters.
void TextBox::SetUnderline(bool on, int first, int last) {
    underline = on;
    underlineFirst = first;
    underlineLast = last;
    underlineQuads = 0;
}

void TextBox::ShowCaret(bool on) {
    caretShown = on;
    // Restarts the visible phase, so the caret shows at once when it is switched on.
    caretTimer = caretOn;
}

void TextBox::SetCaretDelay(float on, float off) {
    caretOn = on;
    caretOff = off;
    caretTimer = 0;
}

void TextBox::SetHighlightColor(unsigned background, unsigned text) {
    highlightColor = background;
    highlightTextColor = text;
}

void TextBox::SetCaretPosNextToken() {
    const CString<wchar_t>& t = GetText();
    // Skips white space first and then the word, stopping just behind it: in "ab cd" the caret
    // goes from 0 to 2, and from 2 to 5.
    int p = caretPos < 0 ? 0 : caretPos;
    while (p < t.GetLength() && IsWhite(t[p])) ++p;
    while (p < t.GetLength() && !IsWhite(t[p])) ++p;
    caretPos = p;
}

void TextBox::SetCaretPosPrevToken() {
    const CString<wchar_t>& t = GetText();
    // Starts on a character that exists, so a caret behind the text begins at the last one; empty
    // text gives -1 and ends at 0.
    int p = caretPos > t.GetLength() - 1 ? t.GetLength() - 1 : caretPos;
    if (p < 0) {
        caretPos = 0;
        return;
    }
    while (p > 0 && IsWhite(t[p])) --p;
    while (p > 0 && !IsWhite(t[p])) --p;
    // Stops on the white space before the word, or at 0 when there is none: in "ab cd" the caret
    // goes from 5 to 2, then to 0.
    caretPos = p;
}

void TextBox::InsertTextAtCaret(const wchar_t* t) {
    if (caretPos < 0) caretPos = 0;
    CString<wchar_t> s(GetText());
    s.Insert(caretPos, t);  // a caret past the end appends
    // The caret does not move, so it ends up in front of the inserted text; a caller that types
    // onwards has to advance it.
    TextFormat::SetText(s.c_str());
}

void TextBox::RemoveCharBehind() {
    if (caretPos <= 0 || caretPos > GetText().GetLength()) return;
    CString<wchar_t> s(GetText());
    s.Cut(caretPos - 1, 1);
    // Follows the text that slid left: caret 3 removes character 2 and becomes 2, still in front
    // of the same character.
    --caretPos;
    ReplaceTextKeepingLines(s);
}

void TextBox::RemoveCharAhead() {
    if (caretPos < 0 || caretPos >= GetText().GetLength()) return;
    CString<wchar_t> s(GetText());
    // The caret stays put, as the following character moves into its place.
    s.Cut(caretPos, 1);
    ReplaceTextKeepingLines(s);
}

void TextBox::RemoveHighlightText() {
    int lo = caretPos < highlightPos ? caretPos : highlightPos;
    int hi = caretPos < highlightPos ? highlightPos : caretPos;
    if (lo < 0) lo = 0;
    if (hi > GetText().GetLength()) hi = GetText().GetLength();
    if (hi <= lo) return;
    CString<wchar_t> s(GetText());
    s.Cut(lo, hi - lo);
    // Both positions meet at the start of the cut, which ends the highlight: caret 7 and highlight
    // 3 remove four characters and leave both at 3.
    caretPos = highlightPos = lo;
    ReplaceTextKeepingLines(s);
}

void TextBox::EnableTextRange(int first, int count) {
    const int len = GetText().GetLength();
    if (first > len - 1) first = len - 1;
    if (first < 0) first = 0;
    // Cuts the range at the end of the text: with 10 characters, first 8 and count 5 keep 8 and 9.
    // The limits are computed once, so they do not follow later changes of the text.
    int end = first + count < len ? first + count : len;
    rangeEnabled = true;
    rangeFirst = first;
    // The last index is included, so a count of 0 puts it before first and no character is drawn.
    rangeLast = end - 1;
}

void TextBox::SetClipBounds(const Nox::TRect<int>& r) {
    clip = r;
    clipEnabled = true;
}
