/*
 * Exercises a string table that keeps text under exact keys and replaces "#name" references when a
 * value is fetched, not when it is set. The fixture gives every test a fresh table, which the
 * tests fill through Set or ParseStringsFile; Get and GetA then return the expanded text and
 * GetSource the text with its references intact. One test stores entries that refer to themselves,
 * to each other or to ever more copies, and fetches them on a worker thread under a time limit, so
 * that an endless expansion ends the run instead of hanging it.
 */
#include "shell/game_strings.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

std::wstring W(const CString<wchar_t>& s) { return std::wstring(s.c_str()); }

class GameStringsTest : public ::testing::Test {
protected:
    GameStrings strings;
};

}  // namespace

TEST_F(GameStringsTest, TrimsTextAndKeepsKeysExact) {
    strings.Set(L"a", L"  x  ");
    // Only the text is trimmed. The leading space makes this key a second entry beside "a", and
    // setting "a" again replaces its text, so the count below is 2.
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
    // Both "a_b1" and "a" exist, so "#a_b1!" shows that the longest run of name characters is
    // taken: stopping at "a" would give "A_b1!". In "#a-b" the hyphen ends the name.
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

// Every fetch ends, whatever the entries name: directly or through others,
// in chains deeper than any text needs, in fan-outs that would double at
// every level. A fetch still running after seconds fails the whole run.
TEST_F(GameStringsTest, EveryExpansionEnds) {
    std::wstring longChain, fan;
    for (int i = 0; i < 40; ++i) strings.Set((L"c" + std::to_wstring(i)).c_str(), (L"#c" + std::to_wstring(i + 1)).c_str());
    strings.Set(L"c40", L"end");
    // Each level names the next one twice, so a full expansion of f0 would hold 2^20 = 1048576
    // letters; the table below allows 4096.
    for (int i = 0; i < 20; ++i) {
        std::wstring next = L"#f" + std::to_wstring(i + 1);
        strings.Set((L"f" + std::to_wstring(i)).c_str(), (next + next).c_str());
    }
    strings.Set(L"f20", L"x");
    std::wstring many;
    for (int i = 0; i < 30; ++i) {
        strings.Set((L"v" + std::to_wstring(i)).c_str(), std::to_wstring(i).c_str());
        many += L"#v" + std::to_wstring(i) + L" ";
    }
    strings.Set(L"self", L"me #self");
    strings.Set(L"see", L"see: #self");
    strings.Set(L"p", L"<#q>");
    strings.Set(L"q", L"[#p]");
    strings.Set(L"r", L"r: #p");
    // A reference stays as written only while its own entry is being expanded. From t1, "#t2"
    // leads through t3 back to "#t1", which stays; the second word expands t3 once more and ends
    // at "#t1" too, giving "#t1 #t1".
    strings.Set(L"t1", L"#t2 #t3");
    strings.Set(L"t2", L"#t3");
    strings.Set(L"t3", L"#t1");
    strings.Set(L"lit", L"A##lit");  // its text names itself once "##" is undone
    strings.Set(L"via", L"#lit");
    strings.Set(L"many", many.c_str());
    struct Case {
        const wchar_t* key;
        const wchar_t* expected;  // null: only that it ends, within maxLength
        size_t maxLength;
    } cases[] = {
        {L"self", L"me #self", 0},
        {L"see", L"see: me #self", 0},
        {L"p", L"<[#p]>", 0},
        {L"q", L"[<#q>]", 0},
        {L"r", L"r: <[#p]>", 0},
        {L"t1", L"#t1 #t1", 0},
        {L"lit", L"A#lit", 0},
        {L"via", nullptr, 1024},
        {L"c0", L"#c17", 0},  // deeper than the depth bound: the rest stays as written
        {L"f0", nullptr, 4096},
    };
    for (const Case& c : cases) {
        std::wstring got;
        std::atomic<bool> done(false);
        // The thread writes got and then sets the atomic flag; got is read only after the join, so
        // it needs no lock.
        std::thread worker([&] {
            got = W(strings.Get(c.key));
            done = true;
        });
        auto start = std::chrono::steady_clock::now();
        while (!done && std::chrono::steady_clock::now() - start < std::chrono::seconds(10))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (!done) {
            std::fprintf(stderr, "expanding \"%ls\" does not end\n", c.key);
            // A running thread cannot be stopped, and destroying it unjoined would call
            // std::terminate, so the process leaves at once without running destructors.
            std::_Exit(1);
        }
        worker.join();
        if (c.expected) EXPECT_EQ(got, c.expected) << c.key;
        else EXPECT_LE(got.size(), c.maxLength) << c.key;
    }
    // The bounds leave room for any real text.
    std::wstring want;
    // Thirty references side by side are only one level deep. The trailing space is taken off
    // because the table trims its text as well.
    for (int i = 0; i < 30; ++i) want += std::to_wstring(i) + L" ";
    while (!want.empty() && want.back() == L' ') want.pop_back();
    EXPECT_EQ(W(strings.Get(L"many")), want);
}

TEST_F(GameStringsTest, GetAIsUtf8) {
    // The three non-ASCII characters need two, three and four bytes in UTF-8, so each longer form
    // is covered once.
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
    // The comment goes together with its line break: "keep " is followed directly by "  more",
    // which makes three spaces.
    EXPECT_EQ(W(strings.Get(L"note")), L"keep   more");
    EXPECT_EQ(W(strings.Get(L"empty")), L"");
    EXPECT_EQ(strings.GetSource(L"empty").GetLength(), 0);
    // An escaped bracket does not end the key, and the backslash remains part of it. The next line
    // starts with a space, so its bracket opens no entry and the line break stays in the text.
    EXPECT_EQ(W(strings.Get(L"br\\]acket")),
              L"odd key\n [not a key] stays in note? no: only after a line break");
    EXPECT_EQ(W(strings.Get(L"last")), L"tail");
}
