// The bitmap font reader (".kfd" descriptors), then what the game does with
// a font: pack its glyphs into an atlas, scale them, lay out and draw text in
// every alignment with the editing decorations on.
#include "foundation/memory_stream.h"
#include "fuzz/support.h"
#include "graphics/font.h"
#include "graphics/renderer.h"
#include "graphics/text_box.h"
#include "tests/effects/cpu_vertex_buffer.h"
#include "tests/graphics/fake_texture.h"

namespace {

// The font's glyphs up to the kana (what the game's texts use), with spaces
// and line breaks among them.
CString<wchar_t> TextOfGlyphs(const BitMapFont& font) {
    CString<wchar_t> text;
    for (int c = 1; c < font.GetGlyphCount() && c < 0x3100 && text.GetLength() < 600; ++c) {
        if (!font.IsValidGlyph(wchar_t(c))) continue;
        text += wchar_t(c);
        if (text.GetLength() % 7 == 0) text += L' ';
        if (text.GetLength() % 41 == 0) text += L'\n';
    }
    text += L" Ab-c \x3000\x3002";
    return text;
}

void Draw(const BitMapFont& font, const CString<wchar_t>& text, unsigned format) {
    static CpuVertexBuffer buffer(1 << 14, 24);
    static Renderer renderer(1 << 15);
    buffer.Reset();
    renderer.Clear();
    TextBox box(&font, format);
    box.SetVertexBuffer(&buffer);
    box.SetBounds(10, 20, 300, 120);
    box.SetText(text.c_str());
    box.EnableEllipses(true);
    box.SetUnderline(true, 1, 5);
    box.ShowCaret(true);
    box.SetCaretPos(text.GetLength() / 2);
    box.SetHighlightPos(1);
    box.SetScale(1.25f);
    box.SetCharScale(0.9f);
    box.Render(renderer);
    box.GetTextWidth();
    box.GetTextHeight();
    Nox::TRect<float> bounds;
    box.GetTextBounds(0, text.GetLength(), bounds);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FakeTexture atlas(256, 256);
    fuzz::InputStream in(data, size, "fuzz.kfd");
    BitMapFont font(ResourceParams(), &atlas);
    font.Load(in.Get());
    font.SetTexturePacking(16, 32, 128, 64);
    font.ScaleGlyphs(1.5f);

    const CString<wchar_t> text = TextOfGlyphs(font);
    const unsigned formats[] = {TF_LEFT | TF_TOP | TF_MULTILINE, TF_CENTER | TF_MIDDLE | TF_MULTILINE,
                                TF_RIGHT | TF_BOTTOM, TF_JUSTIFY | TF_MULTILINE};
    for (unsigned format : formats) Draw(font, text, format);
    return 0;
}
