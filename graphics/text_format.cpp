/*
 * Breaks a text into line records that fit a box and keeps the settings that choose and advance
 * its glyphs. Changing the font, text, bounds, filter, flags, horizontal tracking, space width or
 * direction runs Format, which drops the old records and lays the whole text out again. The mask,
 * ellipsis and vertical tracking leave the lines as they stand. A record holds only indexes, so it
 * describes the text as it was at the last Format.
 */
#include "graphics/text_format.h"

#include <cmath>

#include "foundation/saturate.h"
#include "graphics/font.h"

namespace {

const uint16_t kNoBegin[] = {
    0x0021, 0x0022, 0x0025, 0x0029, 0x002C, 0x002E, 0x003A, 0x003B, 0x003F, 0x005D, 0x007D, 0x00B0,
    0x00B7, 0x2013, 0x2014, 0x2019, 0x201D, 0x2022, 0x2026, 0x2027, 0x2032, 0x2033, 0x2103, 0x3001,
    0x3002, 0x3009, 0x300B, 0x300D, 0x300F, 0x3011, 0x3015, 0x301E, 0x3041, 0x3043, 0x3045, 0x3047,
    0x3049, 0x3063, 0x3083, 0x3085, 0x3087, 0x308E, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30C3,
    0x30E3, 0x30E5, 0x30E7, 0x30EE, 0x30FC, 0xFE30, 0xFE50, 0xFE51, 0xFE52, 0xFE54, 0xFE55, 0xFE56,
    0xFE57, 0xFE5A, 0xFE5C, 0xFE5E, 0xFF01, 0xFF05, 0xFF09, 0xFF0C, 0xFF0E, 0xFF1A, 0xFF1B, 0xFF1F,
    0xFF3D, 0xFF5D, 0xFF61, 0xFF64, 0xFF70, 0xFF9E, 0xFF9F, 0xFFE0,
};

const uint16_t kNoEnd[] = {
    0x0022, 0x0024, 0x0028, 0x005B, 0x005C, 0x007B, 0x2018, 0x201C, 0x2035, 0x3008, 0x300A, 0x300C, 0x300E,
    0x3010, 0x3014, 0x301D, 0xFE59, 0xFE5B, 0xFE5D, 0xFF04, 0xFF08, 0xFF3B, 0xFF5B, 0xFFE1, 0xFFE5, 0xFFE6,
};

const float kTinyAngle = 1.1920929e-7f;

template <int N>
bool Listed(const uint16_t (&list)[N], wchar_t c) {
    uint32_t u = uint32_t(c);
    for (int i = 0; i < N; ++i)
        if (list[i] == u) return true;
    return false;
}

bool IsWhite(wchar_t c) {
    uint32_t u = uint32_t(c);
    return (u >= 0x09 && u <= 0x0D) || u == 0x20;
}

bool IsSpaceLike(wchar_t c) { return IsWhite(c) || uint32_t(c) == 0x3000; }

// The Hangul test comes first because the range 0x3000 to 0xD7AF contains the syllables. They
// count as narrow, so no break is allowed between two of them and such text wraps at spaces.
bool IsWide(wchar_t c) {
    uint32_t u = uint32_t(c);
    bool hangul = (u >= 0xAC00 && u <= 0xD7A3) || (u >= 0x1100 && u <= 0x11FF) || (u >= 0x3130 && u <= 0x318F);
    if (hangul) return false;
    return (u >= 0x3000 && u <= 0xD7AF) || (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFF00 && u <= 0xFFDC);
}

// Static, so GetGlyph can return a reference even without a font.
const _Glyph& NoGlyph() {
    static const _Glyph empty = {};
    return empty;
}

}  // namespace

bool IsBeginningChar(wchar_t c) { return !Listed(kNoBegin, c); }
bool IsEndingChar(wchar_t c) { return !Listed(kNoEnd, c); }

TextFormat::TextFormat()
    : font(nullptr), boxX(0), boxY(0), boxWidth(1), boxHeight(1), mask(0), filterKeepOnly(false),
      format(TF_LEFT | TF_TOP), extraTrackingH(0), extraTrackingV(0), spaceWidth(-1), direction(0) {}

void TextFormat::SetFont(const Font* f) {
    if (f == font) return;
    font = f;
    Format();
}

void TextFormat::SetText(const wchar_t* t) {
    text = t;
    Format();
}

void TextFormat::Reserve(int chars, int lineCount) {
    ReserveLength(text, chars);
    if (lineCount > 0) lines.EnsureCapacity(lineCount);
}

void TextFormat::SetBounds(int x, int y, int width, int height) {
    if (x == boxX && y == boxY && width == boxWidth && height == boxHeight) return;
    boxX = x;
    boxY = y;
    boxWidth = width;
    boxHeight = height;
    Format();
}

void TextFormat::SetFilter(bool keepOnly, const wchar_t* chars) {
    filterKeepOnly = keepOnly;
    filterChars = chars;
    Format();
}

void TextFormat::SetFormat(unsigned flags) {
    // Justified text is laid out from the left. Normalising before the comparison turns 0x42
    // (justify and right) into 0x41, so setting it twice lays out once.
    if (flags & TF_JUSTIFY) flags = (flags & ~unsigned(TF_LEFT | TF_RIGHT | TF_CENTER)) | TF_LEFT;
    if (flags == format) return;
    format = flags;
    Format();
}

void TextFormat::SetTrackingH(float extra) {
    extraTrackingH = extra;
    Format();
}

float TextFormat::GetTrackingH() const {
    return font ? font->GetMetrics().trackingH + extraTrackingH : extraTrackingH;
}

float TextFormat::GetTrackingV() const {
    return font ? font->GetMetrics().trackingV + extraTrackingV : extraTrackingV;
}

void TextFormat::SetSpaceWidth(float width) {
    spaceWidth = width;
    Format();
}

void TextFormat::SetDirection(float radians) {
    direction = radians;
    Format();
}

void TextFormat::EnableMask(bool enable, wchar_t c) { mask = enable ? c : 0; }

void TextFormat::EnableEllipses(bool enable, const wchar_t* t) {
    if (enable) ellipsis = t;
    else ellipsis.Clear();
}

// ReplaceTextKeepingLines can shorten the text under the old records, hence the clamping: a line
// at 5 with length 4 in a text of 7 yields characters 5 and 6. The index i must be a valid line.
CString<wchar_t> TextFormat::GetLineText(int i) const {
    CString<wchar_t> out;
    const tLine& line = lines[i];
    if (line.length <= 0) return out;
    int start = line.start < text.GetLength() ? line.start : text.GetLength();
    int end = start + line.length;
    if (end > text.GetLength()) end = text.GetLength();
    for (int k = start; k < end; ++k) out += text[k];
    return out;
}

const _Glyph& TextFormat::GetGlyph(wchar_t c) const {
    if (!font) return NoGlyph();
    return font->GetGlyph(mask ? mask : c);
}

// Without a positive space width (-1 is the default) a space takes the font's advance. The
// direction turns the advance: 10 units at a quarter turn give about 0 here and -10 in
// GetAdvanceY.
float TextFormat::GetAdvanceX(const _Glyph& g) const {
    float advance = (spaceWidth > 0 && g.code == 32) ? spaceWidth : g.xAdvance;
    if (direction > -kTinyAngle && direction < kTinyAngle) return advance;
    return advance * std::cos(direction);
}

float TextFormat::GetAdvanceY(const _Glyph& g) const {
    if (direction > -kTinyAngle && direction < kTinyAngle) return 0;
    float advance = (spaceWidth > 0 && g.code == 32) ? spaceWidth : g.xAdvance;
    return advance * -std::sin(direction);
}

// Rewrites the stored text itself, so removed characters do not return when the filter changes
// later. With "12" listed, "a1b2" becomes "12" when keeping and "ab" when removing; an empty list
// in keep mode removes everything.
void TextFormat::ApplyFilter() {
    if (!filterKeepOnly && filterChars.GetLength() == 0) return;
    CString<wchar_t> kept;
    for (int i = 0; i < text.GetLength(); ++i) {
        bool listed = false;
        for (int k = 0; k < filterChars.GetLength() && !listed; ++k) listed = filterChars[k] == text[i];
        if (listed == filterKeepOnly) kept += text[i];
    }
    text = kept;
}

bool TextFormat::IsKnown(wchar_t c, const _Glyph& g) const {
    return g.texture != nullptr || g.code != 0 || IsSpaceLike(c);
}

void TextFormat::EndLine(tLine& record, int length) {
    record.length = length;
    lines.Push(record);
    record.length = 0;
    record.index = int16_t(record.index + 1);
}

void TextFormat::Format() {
    lines.RemoveAll();
    if (!font) return;
    ApplyFilter();
    const int n = text.GetLength();
    if (n == 0) return;

    const bool multiline = (format & TF_MULTILINE) != 0;
    tLine record = {0, 0, 0};
    // g is the line's first character, h the latest place it may break before, f the last
    // character taken in and count the characters so far.
    int count = 0, g = 0, h = 0, f = 0;
    float pen = float(boxX);
    const float right = float(boxX + boxWidth);

    for (int e = 0; e < n; ++e) {
        const wchar_t m = text[e];
        const _Glyph& glyph = GetGlyph(m);
        if (!IsKnown(m, glyph)) {
            // Takes no room; at the start of a line it is dropped from it.
            if (e == g) {
                g = e + 1;
                record.start = g;
                count = 0;
            } else {
                record.length = ++count;
            }
            continue;
        }
        // A new line drops its leading white space. This can move g past e, so the code below has
        // to cope with e < g.
        if (lines.count > 0) {
            while (g < n && IsSpaceLike(text[g])) {
                record.start = ++g;
                record.length = 0;
                count = 0;
            }
        }
        // The break goes before a space, not after it: in "ab cd" h becomes 2, a wrap ends the
        // line as "ab", and the skip above starts the next one at 3.
        if (g < e && !IsSpaceLike(text[f])) {
            const wchar_t o = text[f];
            bool allowed = IsBeginningChar(m) && IsEndingChar(o) &&
                           (IsSpaceLike(m) || IsWide(m) || IsWide(o) || o == L'-');
            if (allowed) h = e;
        }
        const uint32_t u = uint32_t(m);
        if (multiline && (u == 0x0A || u == 0x2028 || u == 0x2029)) {
            // 0x2029 ends two lines, the second with length 0. In "a\n\nb" the skip above has
            // already moved g to 3 when e is 2, so e - g is -1 and is raised to 0 for the empty
            // line.
            for (int times = u == 0x2029 ? 2 : 1; times > 0; --times) {
                EndLine(record, e - g > 0 ? e - g : 0);
                record.start = e;
                g = e;
            }
            pen = float(boxX);
            count = 0;
            h = e;
            f = e;
            continue;
        }
        if (e < g) continue;

        pen += GetAdvanceX(glyph);
        if (e < n - 1) pen += GetTrackingH() + font->GetKerning(text[e], text[e + 1]);

        // g < h makes each wrap move the start forward, so stepping back to h - 1 cannot loop
        // forever. It also means that a word wider than the box runs over the edge. White space
        // never triggers a wrap.
        if (Nox::SaturateToInt(pen + 0.5f) > right && !IsSpaceLike(m) && g < e && g < h && multiline) {
            EndLine(record, h - g);
            record.start = h;
            g = h;
            count = 0;
            pen = float(boxX);
            f = e;
            e = h - 1;  // measure from h again on the new line
            continue;
        }
        record.length = ++count;
        f = e;
    }
    // After a final line feed count is 0, so no empty last line is added.
    if (count > 0) lines.Push(record);
}
