// The board effects' pictures: every sheet they load by name is drawn by the
// content build, each drawing puts ink on its canvas, the pivots the effects
// rely on, and the two-frame sheets are described as two frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "foundation/cstring.h"
#include "foundation/xml_parser.h"
#include "tools/content_art.h"

namespace {

using Content::SpriteArt;
using Content::TextureArt;

const SpriteArt* FindSprite(const std::string& name) {
    for (const SpriteArt& s : Content::SpriteTable())
        if (name == s.name) return &s;
    return nullptr;
}

const TextureArt* FindTexture(const std::string& name) {
    for (const TextureArt& t : Content::TextureTable())
        if (name == t.name) return &t;
    return nullptr;
}

// Share of the canvas's pixels that are not fully transparent.
double Ink(int w, int h, void (*draw)(Content::Canvas&)) {
    std::unique_ptr<Content::Canvas> c = Content::Draw(w, h, draw);
    std::vector<unsigned char> px = c->Rgba();
    size_t inked = 0;
    for (size_t i = 3; i < px.size(); i += 4) inked += px[i] > 8;
    return double(inked) / double(size_t(w) * size_t(h));
}

const char* const kBoardSheets[] = {
    "hit_star", "hit_ring", "hit_line", "shockwave", "damage_x", "alert", "death_sweep", "symbols", "ember",
    "explosion", "blast", "fireworks", "round", "final_round", "ready", "smash", "slash", "flawless", "passed",
    "bonus_perfect", "bonus_failed", "you_win", "game_over", "time_up", "newhighscore",
};

TEST(BoardArt, EverySheetIsDrawnOnceWithInk) {
    for (const char* name : kBoardSheets) {
        SCOPED_TRACE(name);
        const SpriteArt* s = FindSprite(name);
        const TextureArt* t = FindTexture(name);
        ASSERT_TRUE((s != nullptr) != (t != nullptr));  // one home
        double ink = s ? Ink(s->width, s->height, s->draw) : Ink(t->width, t->height, t->draw);
        EXPECT_GT(ink, 0.02);
    }
}

TEST(BoardArt, PivotsTheEffectsDrawFrom) {
    const struct {
        const char* name;
        float x, y;
    } cases[] = {
        {"hit_line", 0, 0.5f},  // lines grow out from their left end
        {"blast", 0, 0.5f},
        {"slash", 0.4f, 0.5f},
        {"smash", 0.5f, 0.5f},
    };
    for (const auto& c : cases) {
        const SpriteArt* s = FindSprite(c.name);
        ASSERT_NE(s, nullptr) << c.name;
        EXPECT_EQ(s->pivotX, c.x) << c.name;
        EXPECT_EQ(s->pivotY, c.y) << c.name;
    }
}

TEST(BoardArt, TwoFrameSheetsAreListedAsTwoFrames) {
    std::ifstream in(std::string(BRICKFALL_SOURCE_DIR) + "/assets/resources.xml", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());
    CString<wchar_t> text;
    for (char ch : bytes) text += wchar_t(static_cast<unsigned char>(ch));
    XMLParser xml(text);
    const XMLNode* game = xml.FindNode(L"Resources/Game");
    ASSERT_NE(game, nullptr);
    for (const wchar_t* name : {L"damage_x", L"explosion"}) {
        const XMLNode* entry = nullptr;
        for (int i = 0; i < game->GetSubNodeCount(); ++i) {
            const wchar_t* n = game->GetSubNodeAt(i)->GetParamValue(L"name");
            if (n && std::wstring(n) == name) entry = game->GetSubNodeAt(i);
        }
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(std::wstring(entry->GetParamValue(L"frames")), L"2");
        EXPECT_EQ(std::wstring(entry->GetParamValue(L"framesX")), L"2");
        const TextureArt* t = FindTexture(std::string(name, name + std::wcslen(name)));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(std::wstring(entry->GetParamValue(L"w")), std::to_wstring(t->width / 2));
        EXPECT_EQ(std::wstring(entry->GetParamValue(L"h")), std::to_wstring(t->height));
    }
}

// Alpha of a drawn sprite, row by row.
struct Alpha {
    int w = 0, h = 0;
    std::vector<unsigned char> a;
    explicit Alpha(const SpriteArt& s) : w(s.width), h(s.height) {
        std::vector<unsigned char> px = Content::Draw(w, h, s.draw)->Rgba();
        for (size_t i = 3; i < px.size(); i += 4) a.push_back(px[i]);
    }
    int At(int x, int y) const { return a[size_t(y) * w + x]; }
};

// The wave banner draws the ring at 0.9 of its sheet round the banner's
// centre, the headline 48 above and the number 80 below it: the ring's circle
// must frame both, and still sit inside the play area.
TEST(BoardArt, TheWaveBannersRingFramesTheHeadlineAndTheNumber) {
    const SpriteArt* ring = FindSprite("hit_ring");
    const SpriteArt* round = FindSprite("round");
    ASSERT_TRUE(ring && round);
    const Alpha r(*ring);
    int best = 0, radius = 0;
    for (int x = r.w / 2; x < r.w; ++x)
        if (r.At(x, r.h / 2) > best) best = r.At(x, r.h / 2), radius = x - r.w / 2;
    EXPECT_GT(best, 200) << "a bright circle";
    const float shown = 0.9f * float(radius);
    // The headline's letters, centred 48 above the ring's centre.
    const Alpha t(*round);
    int x0 = t.w, x1 = -1;
    for (int y = 0; y < t.h; ++y)
        for (int x = 0; x < t.w; ++x)
            if (t.At(x, y) > 128) x0 = std::min(x0, x), x1 = std::max(x1, x);
    ASSERT_GE(x1, 0);
    const float halfWide = 0.5f * float(x1 - x0 + 1);
    EXPECT_GE(shown, 0.9f * halfWide) << "the circle reaches out to the headline's ends";
    EXPECT_GE(shown, 80.0f + 36.0f) << "and passes below the number";
    EXPECT_LE(shown, 0.3f * 768.0f) << "within the play area";
}

// A chunk's soft shadow is scaled by its size over 80: the picture is 80
// across, so the shadow is as wide as the chunk, and it fills its frame.
TEST(BoardArt, TheChunkShadowIsAsWideAsItsScaleRuleSays) {
    const SpriteArt* fuzz = FindSprite("fuzzball");
    ASSERT_NE(fuzz, nullptr);
    EXPECT_EQ(fuzz->width, 80);
    EXPECT_EQ(fuzz->height, 80);
    const Alpha a(*fuzz);
    EXPECT_GT(a.At(40, 40), 240);
    EXPECT_GT(a.At(20, 40), 100);  // soft, not a dot
    EXPECT_LT(a.At(0, 40), 24);    // and gone at its edge
}

}  // namespace
