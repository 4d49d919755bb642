#include "shell/game_strings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::wstring W(const CString<wchar_t>& s) { return std::wstring(s.c_str()); }

class GameStringsTest : public ::testing::Test {
protected:
    GameStrings strings;
};

}  // namespace

TEST_F(GameStringsTest, TrimsTextAndKeepsKeysExact) {
    strings.Set(L"a", L"  x  ");
    strings.Set(L" a", L"other");
    EXPECT_EQ(W(strings.Get(L"a")), L"x");
    EXPECT_EQ(W(strings.Get(L" a")), L"other");
    EXPECT_EQ(W(strings.Get(L"missing")), L"");
    EXPECT_EQ(std::string(strings.GetA(L"missing").c_str()), "");
    strings.Set(L"a", L"y");
    EXPECT_EQ(strings.GetCount(), 2);
    EXPECT_EQ(W(strings.Get(L"a")), L"y");
}

TEST_F(GameStringsTest, ExpansionTable) {
    strings.Set(L"n", 5);
    strings.Set(L"a_b1", L"AB");
    strings.Set(L"a", L"A");
    strings.Set(L"inner", L"#n bricks");
    struct Case {
        const wchar_t* text;
        const wchar_t* expected;
    } cases[] = {
        {L"#n bricks", L"5 bricks"},
        {L"##n", L"#n"},
        {L"end #", L"end #"},
        {L"#a_b1!", L"AB!"},
        {L"#a-b", L"A-b"},
        {L"#unknown stays", L"#unknown stays"},
        {L"#inner, twice: #inner", L"5 bricks, twice: 5 bricks"},
        {L"#\u00e9t\u00e9", L"#\u00e9t\u00e9"},  // a non-Latin letter is no name character
        {L"100% # sure", L"100% # sure"},
    };
    for (const Case& c : cases) {
        strings.Set(L"t", c.text);
        EXPECT_EQ(W(strings.Get(L"t")), c.expected) << c.text;
    }
    // Values change without setting the sentence again.
    strings.Set(L"t", L"#n bricks");
    strings.Set(L"n", 7);
    EXPECT_EQ(W(strings.Get(L"t")), L"7 bricks");
    EXPECT_EQ(W(strings.GetSource(L"t")), L"#n bricks");
}

TEST_F(GameStringsTest, ReferenceCyclesTerminate) {
    strings.Set(L"self", L"me #self");
    strings.Set(L"p", L"<#q>");
    strings.Set(L"q", L"[#p]");
    // A name already being expanded further up stays as written.
    EXPECT_EQ(W(strings.Get(L"self")), L"me #self");
    EXPECT_EQ(W(strings.Get(L"p")), L"<[#p]>");
    EXPECT_EQ(W(strings.Get(L"q")), L"[<#q>]");
}

TEST_F(GameStringsTest, GetAIsUtf8) {
    strings.Set(L"price", L"\u00e9 \u20ac 5 \U0001F600");
    EXPECT_EQ(std::string(strings.GetA(L"price").c_str()), "\xC3\xA9 \xE2\x82\xAC 5 \xF0\x9F\x98\x80");
}

TEST_F(GameStringsTest, ParsesStringsText) {
    CString<wchar_t> text(
        L"// heading comment\n"
        L"[title] Brick Fall  \n"
        L"[url] http://example.org/a // kept: not after white space\n"
        L"[note] keep // dropped comment\n"
        L"  more\n"
        L"[empty]   \n"
        L"[br\\]acket] odd key\n"
        L" [not a key] stays in note? no: only after a line break\n"
        L"[last]tail");
    strings.ParseStringsFile(text);
    EXPECT_EQ(W(strings.Get(L"title")), L"Brick Fall");
    EXPECT_EQ(W(strings.Get(L"url")), L"http://example.org/a // kept: not after white space");
    EXPECT_EQ(W(strings.Get(L"note")), L"keep   more");
    EXPECT_EQ(W(strings.Get(L"empty")), L"");
    EXPECT_EQ(strings.GetSource(L"empty").GetLength(), 0);
    EXPECT_EQ(W(strings.Get(L"br\\]acket")),
              L"odd key\n [not a key] stays in note? no: only after a line break");
    EXPECT_EQ(W(strings.Get(L"last")), L"tail");
}
