// TextBox: laid-out bitmap text that draws itself. Lines are placed by the
// alignment flags and the font metrics; every render writes one quad per
// visible glyph into the box's vertex buffer. Colour, fade and a scale around
// the alignment anchor apply per box. The editing features (caret, highlight,
// underline, character range, scrolling) are available but unused by the game.
#pragma once

#include <cstdint>

#include "foundation/array.h"
#include "foundation/rect.h"
#include "foundation/transform.h"
#include "foundation/vector.h"
#include "graphics/render_node.h"
#include "graphics/text_format.h"
#include "graphics/vertex_buffer.h"
#include "graphics/vertex_layouts.h"

class ITexture;

class TextBox : public TextFormat, public RenderNode {
public:
    typedef ColorVertex Vertex;

    TextBox();
    TextBox(const Font* font, unsigned format);
    TextBox(const TextBox& other);
    TextBox& operator=(const TextBox& other);
    ~TextBox() override {}

    void SetFont(const Font* f) override { TextFormat::SetFont(f); }
    void SetText(const wchar_t* t) override { TextFormat::SetText(t); }
    void Render(Renderer& r) override;

    void SetVertexBuffer(VertexBuffer* vb);
    VertexBuffer* GetVertexBuffer() const { return vertexBuffer; }
    // Room for texts of `chars` characters in `lineCount` lines: setting and
    // drawing them then allocates nothing (pooled boxes, counters).
    void Reserve(int chars, int lineCount);
    void SetShader(int state) { shader = state; }
    int GetShader() const { return shader; }
    void SetTextColor(unsigned rgb) { textColor = rgb; }
    unsigned GetTextColor() const { return textColor; }
    void SetFade(float f) { fade = f; }
    float GetFade() const { return fade; }
    void SetScale(float s) { boxScale = s; }
    float GetScale() const { return boxScale; }
    void SetCharScale(float s) { charScale = s; }
    float GetCharScale() const { return charScale; }
    void SetPixelSnap(bool on) { pixelSnap = on; }
    void SetTransform(const Nox::Transform& t) { transform = t; }
    const Nox::Transform& GetTransform() const { return transform; }
    void SetPos(const Vector3& p) { transform.SetPos(p); }
    void SetPos(float x, float y);
    Vector3 GetPos() const { return transform.GetPos(); }

    int GetTextWidth(const wchar_t* text) const;
    int GetTextWidth() const;
    int GetTextHeight() const;
    void GetTextBounds(Nox::TRect<float>& out) const;
    void GetTextBounds(int first, int count, Nox::TRect<float>& out);
    void GetGlyphPosList(Nox::Array<Vector3>& out);
    int GetGlyphQuadCount() const { return glyphQuads; }
    // 0 underline, 1 highlight and caret, 2 glyph quads.
    const VertexBufferMap& GetRange(int which) const {
        return which == 0 ? underlineRange : (which == 1 ? highlightRange : glyphRange);
    }

    // Decorations and editing.
    void EnableEllipses(bool on) { ellipses = on; }
    void SetUnderline(bool on, int first, int last);
    void SetUnderlineColor(unsigned argb) { underlineColor = argb; }
    bool IsUnderlined() const { return underline; }
    void ShowCaret(bool on);
    void SetCaretPos(int p) { caretPos = p; }
    int GetCaretPos() const { return caretPos; }
    bool IsCaretShown() const { return caretShown; }
    void SetCaretDelay(float on, float off);
    void SetCaretPosNextToken();
    void SetCaretPosPrevToken();
    int GetHighlightPos() const { return highlightPos; }
    void SetHighlightPos(int p) { highlightPos = p; }
    void SetHighlightColor(unsigned background, unsigned text);
    void ClearHighlight() { highlightPos = caretPos; }
    void InsertTextAtCaret(const wchar_t* t);
    void RemoveCharBehind();
    void RemoveCharAhead();
    void RemoveHighlightText();
    void EnableTextRange(int first, int count);
    void DisableTextRange() { rangeEnabled = false; }
    void SetClipBounds(const Nox::TRect<int>& r);

private:
    struct Pass;  // one render's pen, anchor and output cursor

    void CopySettings(const TextBox& o);
    bool TakeRanges();
    void DrawLines(Pass& pass, bool emptyLineForCaret);
    struct LineMeasure {
        float width;    // of the line as drawn
        float caretX;   // from the line's start to the caret
        float start;    // where the aligned line starts
        float extra;    // justified advance added to each space
        int ownChars;   // characters of the text drawn (an ellipsis's dots are not)
    };
    void MeasureLine(int first, int count, float x, LineMeasure& out);
    float DrawTextLine(Pass& pass, int line, int first, int count, float x, float y);
    bool HoldsCaret(int line, int first, int count) const;
    void KeepCaretInView();
    float CharWidth(const CString<wchar_t>& text, int i, int n) const;
    // Corners relative to the anchor (ax, ay), scaled around it and transformed.
    void PutQuad(VertexIterator<Vertex>& out, int at, const float corners[8], uint32_t color, const float* uv,
                 float ax, float ay) const;
    void Anchor(float& ax, float& ay) const;
    void Submit(Renderer& r);

    VertexBuffer* vertexBuffer;
    VertexBufferMap underlineRange;
    VertexBufferMap highlightRange;
    VertexBufferMap glyphRange;
    Nox::Transform transform;
    bool pixelSnap;
    bool ellipses;
    bool underline;
    int underlineFirst, underlineLast;
    int underlineQuads;
    unsigned underlineColor;
    bool rangeEnabled;
    int rangeFirst, rangeLast;
    int highlightPos;
    bool caretShown;
    bool caretVisible;
    int caretPos;
    float caretOn, caretOff, caretTimer;
    float scroll;
    float fade;
    float boxScale;
    float charScale;
    int underlineSize, highlightSize, glyphSize;
    int shader;
    int highlightQuads;
    Nox::Array<int> quadShaders;
    Nox::Array<ITexture*> quadTextures;
    unsigned textColor;
    unsigned highlightColor;
    unsigned highlightTextColor;
    Nox::TRect<int> clip;
    bool clipEnabled;
    int glyphQuads;
    bool caretQuad;
    CString<wchar_t> scratch;  // the drawn line, reused between renders
};
