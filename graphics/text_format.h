// TextFormat: breaks a wide text into lines for a layout box and a font.
// Lines wrap at break opportunities that follow the Japanese and Chinese
// line-breaking rules (characters that may not begin or end a line), never
// inside a word; explicit breaks need TF_MULTILINE. The formatting state the
// text boxes apply (alignment, filter, mask, ellipsis, tracking, space width,
// direction) lives here too.
#pragma once

#include <cstdint>

#include "foundation/array.h"
#include "foundation/cstring.h"

class Font;
struct _Glyph;

enum TextFormatFlags {
    TF_LEFT = 0x01,
    TF_RIGHT = 0x02,
    TF_CENTER = 0x04,
    TF_TOP = 0x08,
    TF_BOTTOM = 0x10,
    TF_MIDDLE = 0x20,
    TF_JUSTIFY = 0x40,
    TF_MULTILINE = 0x80,
};

// False for the characters that may not begin a line (closing marks, small kana, ...).
bool IsBeginningChar(wchar_t c);
// False for the characters that may not end a line (opening marks, currency signs).
bool IsEndingChar(wchar_t c);

class TextFormat {
public:
    struct tLine {
        int start;       // index of the first character in the text
        int length;      // number of characters
        int16_t index;   // line number from 0
    };

    struct Bounds {
        int x, y, width, height;
    };

    TextFormat();
    virtual ~TextFormat() {}

    virtual void SetFont(const Font* f);
    virtual void SetText(const wchar_t* text);
    // Room for a text of `chars` characters in `lineCount` lines, so an
    // owner that changes its text in play allocates nothing.
    void Reserve(int chars, int lineCount);

    void SetBounds(int x, int y, int width, int height);
    Bounds GetBounds() const { return {boxX, boxY, boxWidth, boxHeight}; }
    void SetFilter(bool keepOnly, const wchar_t* chars);
    void SetFormat(unsigned flags);
    unsigned GetFormat() const { return format; }
    void SetTrackingH(float extra);
    void SetTrackingV(float extra) { extraTrackingV = extra; }
    float GetTrackingH() const;
    float GetTrackingV() const;
    void SetSpaceWidth(float width);
    float GetSpaceWidth() const { return spaceWidth; }
    void SetDirection(float radians);
    float GetDirection() const { return direction; }
    void EnableMask(bool enable, wchar_t c);
    wchar_t GetMask() const { return mask; }
    void EnableEllipses(bool enable, const wchar_t* text);
    const CString<wchar_t>& GetEllipses() const { return ellipsis; }

    const CString<wchar_t>& GetText() const { return text; }
    const Font* GetFont() const { return font; }
    int GetLineCount() const { return lines.count; }
    const tLine& GetLineAt(int i) const { return lines[i]; }
    CString<wchar_t> GetLineText(int i) const;

    const _Glyph& GetGlyph(wchar_t c) const;
    float GetAdvanceX(const _Glyph& g) const;
    float GetAdvanceY(const _Glyph& g) const;

    void Format();

protected:
    // Editing that keeps the old line breaks until the next layout.
    void ReplaceTextKeepingLines(const CString<wchar_t>& t) { text = t; }

private:
    void ApplyFilter();
    bool IsKnown(wchar_t c, const _Glyph& g) const;
    void EndLine(tLine& record, int length);

    const Font* font;
    int boxX, boxY, boxWidth, boxHeight;
    CString<wchar_t> unused;  // kept for the record layout; nothing reads it
    CString<wchar_t> text;
    CString<wchar_t> filterChars;
    CString<wchar_t> ellipsis;
    wchar_t mask;
    bool filterKeepOnly;
    unsigned format;
    float extraTrackingH;
    float extraTrackingV;
    float spaceWidth;
    float direction;
    Nox::Array<tLine> lines;
};
