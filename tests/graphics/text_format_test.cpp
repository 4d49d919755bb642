#include "graphics/text_format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/font.h"
#include "graphics/text_box.h"

namespace {

// Every character is 10 wide (or the advance set before its first use) except those listed as missing; kerning of
// "AV" is -4. Glyphs are made on demand and kept.
class FakeFont : public Font {
public:
    FakeFont() {
        std::memset(&metrics, 0, sizeof(metrics));
        std::memset(&empty, 0, sizeof(empty));
        glyphs.reserve(256);
    }
    void SetTracking(float h, float v) override {
        metrics.trackingH = h;
        metrics.trackingV = v;
    }
    void SetTrackingH(float h) override { metrics.trackingH = h; }
    void SetTrackingV(float v) override { metrics.trackingV = v; }
    const FontMetrics& GetMetrics() const override { return metrics; }
    float GetKerning(wchar_t a, wchar_t b) const override { return (a == L'A' && b == L'V') ? -4.0f : 0.0f; }
    const _Glyph& GetGlyph(wchar_t c) const override {
        if (missing.find(c) != std::wstring::npos) return empty;
        for (const auto& g : glyphs)
            if (g.code == int(c)) return g;
        _Glyph g;
        std::memset(&g, 0, sizeof(g));
        g.code = int(c);
        g.xAdvance = advance;
        glyphs.push_back(g);
        return glyphs.back();
    }

    FontMetrics metrics;
    std::wstring missing;
    float advance = 10;

private:
    _Glyph empty;
    mutable std::vector<_Glyph> glyphs;  // reserved, so references stay valid
};

std::vector<std::wstring> Lines(const TextFormat& t) {
    std::vector<std::wstring> out;
    for (int i = 0; i < t.GetLineCount(); ++i) out.push_back(t.GetLineText(i).c_str());
    return out;
}

struct Layout {
    const wchar_t* text;
    int width;
    unsigned flags;
    std::vector<std::wstring> lines;
};

}  // namespace

TEST(TextFormatTest, LineBreakTable) {
    const unsigned ML = TF_LEFT | TF_TOP | TF_MULTILINE;
    const Layout cases[] = {
        {L"Hello world", 80, ML, {L"Hello", L"world"}},
        {L"Hello world", 200, ML, {L"Hello world"}},
        {L"Hello-world", 80, ML, {L"Hello-", L"world"}},
        {L"Unbreakableword", 30, ML, {L"Unbreakableword"}},  // never split inside a word
        {L"a\nb", 200, ML, {L"a", L"b"}},
        {L"a\n\nb", 200, ML, {L"a", L"", L"b"}},
        {L"a\nb", 200, TF_LEFT | TF_TOP, {L"a\nb"}},  // single line keeps the line feed
        {L"  lead and trail  ", 45, ML, {L"  lead", L"and", L"trail  "}},
        {L"one two three", 60, TF_LEFT | TF_TOP, {L"one two three"}},  // no wrapping without multiline
        // Wide characters break anywhere, but never before 。 or ー nor after 「.
        {L"日本語です", 30, ML, {L"日本語", L"です"}},
        {L"日本。語", 20, ML, {L"日", L"本。", L"語"}},
        {L"日ーー本", 20, ML, {L"日ーー", L"本"}},
        {L"日「本語", 20, ML, {L"日", L"「本", L"語"}},
    };
    FakeFont font;
    for (const Layout& c : cases) {
        TextFormat t;
        t.SetFont(&font);
        t.SetFormat(c.flags);
        t.SetBounds(0, 0, c.width, 100);
        t.SetText(c.text);
        EXPECT_EQ(Lines(t), c.lines) << c.text;
        for (int i = 0; i < t.GetLineCount(); ++i) EXPECT_EQ(t.GetLineAt(i).index, i);
    }
}

TEST(TextFormatTest, GlyphlessCharactersTakeNoRoom) {
    FakeFont font;
    font.missing = L"\u2028#";
    TextFormat t;
    t.SetFont(&font);
    t.SetFormat(TF_LEFT | TF_TOP | TF_MULTILINE);
    t.SetBounds(0, 0, 45, 100);
    // A separator the font lacks breaks nothing; a glyphless character starting
    // the text is dropped from the line.
    t.SetText(L"#ab\u2028cd");
    EXPECT_EQ(Lines(t), (std::vector<std::wstring>{L"ab\u2028cd"}));
    EXPECT_EQ(t.GetLineAt(0).start, 1);
}

TEST(TextFormatTest, AdvancesTrackingKerningAndSpaceWidth) {
    FakeFont font;
    font.metrics.trackingH = 2;
    TextFormat t;
    t.SetFont(&font);
    t.SetTrackingH(1);
    EXPECT_FLOAT_EQ(t.GetTrackingH(), 3);
    const _Glyph& space = t.GetGlyph(L' ');
    EXPECT_FLOAT_EQ(t.GetAdvanceX(space), 10);
    t.SetSpaceWidth(20);
    EXPECT_FLOAT_EQ(t.GetAdvanceX(space), 20);
    EXPECT_FLOAT_EQ(t.GetAdvanceX(t.GetGlyph(L'a')), 10);
    EXPECT_FLOAT_EQ(t.GetAdvanceY(space), 0);
    t.SetDirection(3.14159265f / 2);
    EXPECT_NEAR(t.GetAdvanceX(space), 0, 1e-4);
    EXPECT_NEAR(t.GetAdvanceY(space), -20, 1e-4);

    // "AVAV" is 4 x 10 + 3 x tracking 3 - 2 x kerning 4 = 41 wide: fits 41, not 40.
    TextFormat k;
    k.SetFont(&font);
    k.SetTrackingH(1);
    k.SetFormat(TF_LEFT | TF_TOP | TF_MULTILINE);
    k.SetText(L"AV AV");
    k.SetBounds(0, 0, 59, 10);  // 5 x 10 + 4 x 3 - 2 x 4 = 54
    EXPECT_EQ(k.GetLineCount(), 1);
    k.SetBounds(0, 0, 53, 10);
    EXPECT_EQ(k.GetLineCount(), 2);

    // The mask character's glyph stands for every character.
    t.EnableMask(true, L'*');
    EXPECT_EQ(t.GetGlyph(L'x').code, L'*');
    t.EnableMask(false, L'*');
    EXPECT_EQ(t.GetGlyph(L'x').code, L'x');
}

// Sums far past the int range still wrap and measure: the layout's rounding
// must not turn them into nonsense (or undefined behaviour).
TEST(TextFormatTest, HugeAdvancesStillWrapAndMeasure) {
    FakeFont font;
    font.advance = 1e9f;
    TextFormat t;
    t.SetFont(&font);
    t.SetFormat(TF_LEFT | TF_TOP | TF_MULTILINE);
    t.SetBounds(0, 0, 100, 10);
    t.SetText(L"a b c d");
    EXPECT_EQ(Lines(t), (std::vector<std::wstring>{L"a", L"b", L"c", L"d"}));

    TextBox box(&font, TF_LEFT | TF_TOP);
    EXPECT_EQ(box.GetTextWidth(L"abc"), INT_MAX);
    box.SetText(L"abcd");
    EXPECT_EQ(box.GetTextWidth(), INT_MAX);
}

TEST(TextFormatTest, FlagsFilterAndNoFont) {
    TextFormat t;
    EXPECT_EQ(t.GetFormat(), unsigned(TF_LEFT | TF_TOP));
    t.SetFormat(TF_JUSTIFY | TF_RIGHT | TF_MULTILINE);
    EXPECT_EQ(t.GetFormat(), unsigned(TF_JUSTIFY | TF_LEFT | TF_MULTILINE));

    t.SetText(L"no font");
    EXPECT_EQ(t.GetLineCount(), 0);

    FakeFont font;
    t.SetFont(&font);
    t.SetBounds(0, 0, 1000, 10);
    t.SetFilter(true, L"0123456789");
    t.SetText(L"a1b2");
    EXPECT_EQ(std::wstring(t.GetText().c_str()), L"12");
    t.SetFilter(false, L"2");
    EXPECT_EQ(std::wstring(t.GetText().c_str()), L"1");
    t.SetFilter(true, L"");
    EXPECT_EQ(t.GetText().GetLength(), 0);
    EXPECT_EQ(t.GetLineCount(), 0);

    EXPECT_TRUE(IsBeginningChar(L'a'));
    EXPECT_FALSE(IsBeginningChar(L'\u3002'));
    EXPECT_FALSE(IsBeginningChar(L'!'));
    EXPECT_TRUE(IsEndingChar(L'a'));
    EXPECT_FALSE(IsEndingChar(L'\u300C'));
    EXPECT_FALSE(IsEndingChar(L'$'));
}
