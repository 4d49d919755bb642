#include "foundation/cstring.h"

#include <gtest/gtest.h>

#include <string>

namespace {

typedef CString<char> StrA;
typedef CString<wchar_t> StrW;

std::string Narrow(const StrW& w) {
    std::string s;
    for (int i = 0; i < w.GetLength(); ++i) s += (w[i] >= 32 && w[i] < 127) ? char(w[i]) : '?';
    return s;
}

// Every string keeps its invariant: count >= length + 1 and a 0 at length.
template <typename T>
void ExpectTerminated(const CString<T>& s) {
    EXPECT_GE(s.units.count, s.length + 1);
    EXPECT_EQ(s.units.data[s.length], T(0));
}

// ---------------------------------------------------------------- storage

TEST(CStringStorage, NewStringIsOneZeroUnit) {
    StrW s;
    EXPECT_EQ(s.units.capacity, 1);
    EXPECT_EQ(s.units.count, 1);
    EXPECT_EQ(s.units.growStep, 0);
    EXPECT_EQ(s.GetLength(), 0);
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(s.c_str()[0], 0);
}

TEST(CStringStorage, AssignmentGrowsButNeverShrinks) {
    StrA s;
    s = "hello";
    EXPECT_EQ(s.length, 5);
    EXPECT_EQ(s.units.count, 6);
    EXPECT_EQ(s.units.capacity, 8);
    ExpectTerminated(s);

    s = "abc";
    EXPECT_EQ(s.length, 3);
    EXPECT_EQ(s.units[3], 0);
    EXPECT_EQ(s.units.count, 6) << "storage count only grows";
    EXPECT_STREQ(s.c_str(), "abc");

    s = static_cast<const char*>(nullptr);
    EXPECT_EQ(s.length, 0);
    EXPECT_STREQ(s.c_str(), "");
    EXPECT_EQ(s.units.count, 6);

    s.Purge();
    EXPECT_EQ(s.units.capacity, 1);
    EXPECT_EQ(s.units.count, 1);
    EXPECT_EQ(s.length, 0);
    s = "again";
    EXPECT_STREQ(s.c_str(), "again");
}

TEST(CStringStorage, SizedConstructorAndSetLength) {
    StrW s(4, 3);
    EXPECT_EQ(s.length, 4);
    EXPECT_EQ(s.units.capacity, 5);
    EXPECT_EQ(s.units.growStep, 3);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(s[i], 0);

    StrA t("abcdef");
    t.SetLength(2);
    EXPECT_STREQ(t.c_str(), "ab");
    EXPECT_EQ(t.units[3], 'd') << "characters past the new end stay";
    t.SetLength(20);
    EXPECT_EQ(t.length, 20);
    EXPECT_GE(t.units.count, 21);
    ExpectTerminated(t);
    EXPECT_EQ(t[1], 'b');
}

// Room made ahead keeps the text and covers both ways a text grows: a whole
// assignment and one character at a time (which grows by the units in use).
TEST(CStringStorage, ReservedLengthTakesAssignmentsAndAppendsWithoutGrowing) {
    CString<wchar_t> s(L"ab");
    ReserveLength(s, 40);
    EXPECT_EQ(s.GetLength(), 2);
    EXPECT_STREQ(s.c_str(), L"ab");
    const wchar_t* block = s.GetBuffer();
    for (int i = 0; i < 38; ++i) s += wchar_t(L'a' + i % 26);
    EXPECT_EQ(s.GetLength(), 40);
    s = L"a text of exactly forty characters, yes!";
    EXPECT_EQ(s.GetLength(), 40);
    EXPECT_EQ(s.GetBuffer(), block);  // never moved: nothing was allocated
    ReserveLength(s, 10);              // less than the text: nothing changes
    EXPECT_EQ(s.GetLength(), 40);
}

TEST(CStringStorage, WritingThroughTheBuffer) {
    StrA s;
    s.SetLength(3);
    ASSERT_GE(s.GetBufferSize(), 4);
    std::memcpy(s.GetBuffer(), "xyz", 3);
    EXPECT_STREQ(s.c_str(), "xyz");
    EXPECT_TRUE(s == "xyz");
}

TEST(CStringStorage, SelfAssignmentAndAliasedSources) {
    StrW s(L"abcdef");
    s = s;
    EXPECT_EQ(Narrow(s), "abcdef");
    s = s.c_str() + 2;  // a text inside its own storage
    EXPECT_EQ(Narrow(s), "cdef");
    s = StringHelper<wchar_t>(s.c_str() + 1, 2);
    EXPECT_EQ(Narrow(s), "de");
    ExpectTerminated(s);
}

// ---------------------------------------------------------------- comparison and append

TEST(CStringCompare, ExactAndCaseSensitive) {
    StrW a(L"abc");
    EXPECT_TRUE(a == L"abc");
    EXPECT_FALSE(a == L"ab");
    EXPECT_FALSE(a == L"abcd");
    EXPECT_FALSE(a == L"ABC");
    EXPECT_FALSE(a == static_cast<const wchar_t*>(nullptr));
    EXPECT_TRUE(a == StrW(L"abc"));
    EXPECT_TRUE(a != StrW(L"abd"));
    StrW e;
    EXPECT_TRUE(e == L"");

    StrW padded;
    padded.SetLength(3);  // three zero characters
    EXPECT_FALSE(padded == L"");
    EXPECT_FALSE(padded == e);
}

TEST(CStringAppend, TextsStringsAndCharacters) {
    StrA s;
    s += "ab";
    s += static_cast<const char*>(nullptr);
    s += "";
    s += StrA("cd");
    s += 'e';
    s += '\0';
    EXPECT_STREQ(s.c_str(), "abcde");
    EXPECT_EQ(s.length, 5);
    s += s;
    EXPECT_STREQ(s.c_str(), "abcdeabcde");
    s += s.c_str() + 8;
    EXPECT_STREQ(s.c_str(), "abcdeabcdede");
    ExpectTerminated(s);
}

TEST(CStringAppend, OneCharacterDoublesTheStorage) {
    StrW s;
    const int capacities[] = {2, 4, 4, 8, 8, 8, 8, 16};
    for (int i = 0; i < 8; ++i) {
        s += wchar_t(L'a' + i);
        EXPECT_EQ(s.units.capacity, capacities[i]) << "after " << i + 1;
        ExpectTerminated(s);
    }
    EXPECT_EQ(Narrow(s), "abcdefgh");
}

// ---------------------------------------------------------------- editing

TEST(CStringEdit, MakeLower) {
    StrA a("AbC\xC9Z1");
    a.MakeLower();
    EXPECT_STREQ(a.c_str(), "abc\xC9z1");

    StrW w(L"HeLLo");
    const wchar_t high[] = {wchar_t(0x80000001u), 0};
    w += high;
    w.MakeLower();
    EXPECT_EQ(Narrow(w), "hello?");
    EXPECT_EQ(uint32_t(w[5]), 0x80000001u);
}

TEST(CStringEdit, TrimTable) {
    struct Case {
        const wchar_t* text;
        const wchar_t* left;
        const wchar_t* right;
    };
    const Case cases[] = {
        {L" \t\u3000 ", L"", L""},
        {L"a \r\n", L"a \r\n", L"a"},
        {L"\n\v\fab c\u3000", L"ab c\u3000", L"\n\v\fab c"},
        {L"abc", L"abc", L"abc"},
        {L"", L"", L""},
        {L"\u00a0x\u0085", L"\u00a0x\u0085", L"\u00a0x\u0085"},  // only the listed spaces trim
    };
    for (const Case& c : cases) {
        StrW l(c.text), r(c.text);
        l.TrimLeft();
        r.TrimRight();
        EXPECT_TRUE(l == c.left) << Narrow(StrW(c.text));
        EXPECT_TRUE(r == c.right) << Narrow(StrW(c.text));
        ExpectTerminated(l);
        ExpectTerminated(r);
    }
    StrW both(L"\u3000\tword\u3000\n");
    both.TrimLeft();
    EXPECT_TRUE(both == L"word\u3000\n");
    both.TrimRight();
    EXPECT_TRUE(both == L"word");

    StrA narrowTrim("  \tab\r\n");
    narrowTrim.TrimLeft();
    narrowTrim.TrimRight();
    EXPECT_STREQ(narrowTrim.c_str(), "ab");
    StrA highBytes("\xA0x\xE3");
    highBytes.TrimLeft();
    highBytes.TrimRight();
    EXPECT_STREQ(highBytes.c_str(), "\xA0x\xE3");
}

TEST(CStringEdit, IndexOfTable) {
    struct Case {
        const char* text;
        int start;
        const char* find;
        int expected;
    };
    const Case cases[] = {
        {"aab", 0, "ab", 1}, {"aab", 0, "", -1},   {"abc", 3, "c", -1},  {"abc", 2, "c", 2},
        {"abc", 0, "abcd", -1}, {"", 0, "a", -1},  {"abab", 1, "ab", 2}, {"abab", 3, "ab", -1},
        {"abc", -5, "a", 0},  {"abc", 0, nullptr, -1}, {"abc", 0, "abc", 0},
    };
    for (const Case& c : cases) {
        StrA s(c.text);
        EXPECT_EQ(s.IndexOf(c.start, c.find), c.expected) << c.text << " from " << c.start;
    }
}

TEST(CStringEdit, InsertCutSpan) {
    StrA s("ab");
    EXPECT_EQ(s.Insert(99, "x"), 3);
    EXPECT_STREQ(s.c_str(), "abx");
    EXPECT_EQ(s.Insert(0, StrA("12")), 5);
    EXPECT_STREQ(s.c_str(), "12abx");
    EXPECT_EQ(s.Insert(2, static_cast<const char*>(nullptr)), 5);
    EXPECT_EQ(s.Insert(2, ""), 5);
    EXPECT_EQ(s.Insert(-3, "<"), 6);
    EXPECT_STREQ(s.c_str(), "<12abx");
    s.Insert(1, s);  // itself
    EXPECT_STREQ(s.c_str(), "<<12abx12abx");
    ExpectTerminated(s);

    StrA c("abcd");
    StrA piece = c.Cut(1, 99);
    EXPECT_STREQ(piece.c_str(), "bcd");
    EXPECT_STREQ(c.c_str(), "a");
    StrA mid("abcdef");
    EXPECT_STREQ(mid.Cut(2, 2).c_str(), "cd");
    EXPECT_STREQ(mid.c_str(), "abef");
    EXPECT_STREQ(mid.Cut(99, 2).c_str(), "");
    EXPECT_STREQ(mid.Cut(1, -1).c_str(), "");
    EXPECT_STREQ(mid.c_str(), "abef");
    ExpectTerminated(mid);

    EXPECT_TRUE(StrW(L"a b c").Span(L" ", false) == L"abc");
    EXPECT_TRUE(StrW(L"abcab").Span(L"ab", true) == L"abab");
    EXPECT_TRUE(StrW(L"abc").Span(nullptr, true).IsEmpty());
    EXPECT_TRUE(StrW(L"abc").Span(nullptr, false).IsEmpty());
    EXPECT_STREQ(StrA("a-b-c").Span(L"-", false).c_str(), "abc");
}

// ---------------------------------------------------------------- concatenation

TEST(CStringConcat, OneAllocationOfExactSize) {
    StrW folder(L"data"), name(L"file");
    StrW path = folder + L"/" + name + L".xml";
    EXPECT_EQ(Narrow(path), "data/file.xml");
    EXPECT_EQ(path.units.capacity, path.length + 1);
    EXPECT_EQ(path.units.count, path.length + 1);

    StrW p2 = L"<" + (folder + name) + L">";
    EXPECT_EQ(Narrow(p2), "<datafile>");
    StrW p3 = (folder + L"-") + (name + L"!");
    EXPECT_EQ(Narrow(p3), "data-file!");
    StrW p4 = StringHelper<wchar_t>(L"abc", 2) + StringHelper<wchar_t>(name);
    EXPECT_EQ(Narrow(p4), "abfile");

    StrA empty = StrA() + "";
    EXPECT_EQ(empty.length, 0);
    ExpectTerminated(empty);
}

TEST(CStringConcat, AssignFromExpressionOverItself) {
    StrA s("ab");
    s = s + "cd" + s;
    EXPECT_STREQ(s.c_str(), "abcdab");
    s = "x" + s;
    EXPECT_STREQ(s.c_str(), "xabcdab");
}

// ---------------------------------------------------------------- formatting

TEST(CStringFormat, WideTable) {
    struct Case {
        std::string actual;
        const char* expected;
    };
    auto fmt = [](auto... args) {
        StrW s;
        s.Format(args...);
        return Narrow(s);
    };
    const Case cases[] = {
        {fmt(L"+%.1f", 2.5), "+2.5"},
        {fmt(L"%05d", 42), "00042"},
        {fmt(L"%x", 255u), "ff"},
        {fmt(L"%X-%x", 255u, 255u), "FF-ff"},
        {fmt(L"%ld", 7), "ld"},
        {fmt(L"%ls=%d", L"score", 1200), "score=1200"},
        {fmt(L"%s", "narrow"), "narrow"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);

    StrW e(L"old");
    e.Format(L"");
    EXPECT_TRUE(e.IsEmpty());
    e = L"old";
    e.Format(static_cast<const wchar_t*>(nullptr));
    EXPECT_TRUE(e.IsEmpty());
}

TEST(CStringFormat, NarrowSecondPrintHasExactRoom) {
    StrA s;
    std::string arg(40, 'z');
    EXPECT_EQ(s.Format("%s!", arg.c_str()), 41);  // room 7 first
    EXPECT_EQ(s.units.count, 42);
    EXPECT_EQ(std::string(s.c_str()), arg + "!");
    ExpectTerminated(s);

    StrA small;
    small.Format("%d", 7);  // fits the first room of 5
    EXPECT_EQ(small.units.count, 5);
    EXPECT_STREQ(small.c_str(), "7");
}

TEST(CStringFormat, WideGrowthRereadsEveryArgument) {
    std::wstring longText(1500, L'q');
    StrW s;
    EXPECT_EQ(s.Format(L"%d|%ls|%d|%.2f", 11, longText.c_str(), 22, 0.5), 1500 + 11);
    std::wstring got(s.c_str());
    EXPECT_EQ(got, L"11|" + longText + L"|22|0.50");
    ExpectTerminated(s);

    StrA n;
    std::string longNarrow(300, 'n');
    n.Format("%d|%s|%d", 1, longNarrow.c_str(), 2);
    EXPECT_EQ(std::string(n.c_str()), "1|" + longNarrow + "|2");
}

TEST(CStringFormat, WideGivesUpPastTheLimit) {
    std::wstring fits(8000, L'a');
    StrW s;
    s.Format(L"%ls", fits.c_str());
    EXPECT_EQ(s.length, 8000);

    std::wstring tooLong(10000, L'a');
    StrW t(L"before");
    EXPECT_EQ(t.Format(L"%ls", tooLong.c_str()), 0);
    EXPECT_TRUE(t.IsEmpty());
    ExpectTerminated(t);
}

TEST(CStringFormat, FormatFromItsOwnText) {
    StrW s(L"n=%d");
    s.Format(s.c_str(), 1234567);
    EXPECT_EQ(Narrow(s), "n=1234567");
}

// ---------------------------------------------------------------- tokenizer

std::string Tokens(CStringTokenizer& t) {
    std::string out;
    while (t.FindToken()) out += "[" + Narrow(t.CopyToken()) + "]";
    return out;
}

TEST(Tokenizer, Table) {
    struct Case {
        const wchar_t* text;
        const wchar_t* delimiters;
        const char* expected;
    };
    const Case cases[] = {
        {L", a,,b ,", L", ", "[a][b]"},
        {L"one two  three", L" ", "[one][two][three]"},
        {L"solo", L",", "[solo]"},
        {L"", L",", ""},
        {L",,, ", L", ", ""},
        {L"a,b", L"", "[a,b]"},
        {L"x\u3000y", L"\u3000", "[x][y]"},
    };
    for (const Case& c : cases) {
        CStringTokenizer t(c.text, c.delimiters);
        EXPECT_EQ(Tokens(t), c.expected);
        EXPECT_FALSE(t.FindToken()) << "stays at the end";
    }
}

TEST(Tokenizer, TokensAreViewsUntilCopied) {
    const wchar_t* text = L"alpha beta";
    CStringTokenizer t(text, L" ");
    EXPECT_EQ(t.token.length, 256);
    EXPECT_EQ(t.token.units.count, 257);
    ASSERT_TRUE(t.FindToken());
    StringHelper<wchar_t> view = t.CurrentToken();
    EXPECT_EQ(view.text, text);
    EXPECT_EQ(view.length, 5);
    EXPECT_EQ(*t.cursor, L' ');
    EXPECT_EQ(Narrow(t.CopyToken()), "alpha");
    EXPECT_EQ(t.token.units.count, 257) << "copying reuses the buffer";
    ASSERT_TRUE(t.FindToken());
    EXPECT_EQ(Narrow(t.CopyToken()), "beta");

    std::wstring longToken(300, L'k');
    t.Reset(longToken.c_str(), L",");
    ASSERT_TRUE(t.FindToken());
    EXPECT_EQ(t.CopyToken().length, 300);
}

TEST(Tokenizer, DefaultThenReset) {
    CStringTokenizer t;
    EXPECT_FALSE(t.FindToken());
    EXPECT_EQ(t.CurrentToken().length, 0);
    t.Reset(L"1;2", L";");
    EXPECT_EQ(Tokens(t), "[1][2]");
}

}  // namespace
