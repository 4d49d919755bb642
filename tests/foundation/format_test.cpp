/*
 * Runs tables of numbers and clock times through the formatters and compares the whole text. The
 * time tables pick parts by four flags and give the time in seconds. FormatTime is tried in both
 * its forms, into a string object and into a caller's buffer, and both must give the same text.
 */
#include "foundation/format.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// Built from pointer and reported length rather than up to the terminator, so a wrong length fails
// the comparison too.
std::wstring W(const CString<wchar_t>& s) { return std::wstring(s.c_str(), size_t(s.GetLength())); }

}  // namespace

TEST(FormatTest, NumbersWithSeparators) {
    // Digits are grouped in threes from the right and the sign is not counted, so -999 gets no
    // separator. INT_MIN is the edge case, as its magnitude 2147483648 does not fit an int.
    struct Case {
        int n;
        const wchar_t* separator;
        const wchar_t* wide;
    } cases[] = {
        {1234567, L",", L"1,234,567"},
        {999, L",", L"999"},
        {1000, L",", L"1,000"},
        {-1000, L",", L"-1,000"},
        {-999, L",", L"-999"},
        {0, L",", L"0"},
        {INT_MAX, L",", L"2,147,483,647"},
        {INT_MIN, L",", L"-2,147,483,648"},
        {1234567, L"", L"1234567"},
        {1234567, nullptr, L"1234567"},
        {1234567, L". ", L"1. 234. 567"},
    };
    for (const Case& c : cases) {
        // Starts with old text so that a formatter that appends instead of replacing fails.
        CString<wchar_t> out(L"old text");
        FormatNumberW(c.n, out, c.separator);
        EXPECT_EQ(W(out), c.wide) << c.n;
    }
    CString<char> narrow;
    FormatNumberA(-1234567, narrow, ",");
    EXPECT_STREQ(narrow.c_str(), "-1,234,567");
    // The same string is reused for a shorter result, so its length must shrink from 10 to 2.
    FormatNumberA(12, narrow, ",");
    EXPECT_STREQ(narrow.c_str(), "12");
    EXPECT_EQ(narrow.GetLength(), 2);
}

TEST(FormatTest, ClockTimes) {
    // The first part shown is not padded, later ones take two digits: 3725 = 3600 + 2 * 60 + 5
    // gives 1:02:05. Hundredths asked for without seconds still print a leading 0.
    struct Case {
        bool h, m, s, c;
        float t;
        const wchar_t* text;
    } cases[] = {
        {false, true, true, true, 65.25f, L"1:05.25"},
        {false, false, true, true, 5.25f, L"5.25"},
        {false, false, true, true, 2.0625f, L"2.06"},
        {false, false, true, true, 0.5f, L"0.50"},
        {true, true, true, false, 3725.0f, L"1:02:05"},
        {false, true, true, false, 600.0f, L"10:00"},
        {false, false, false, true, 0.07f, L"0.07"},
        {false, false, false, true, 0.5f, L"0.50"},
        {true, false, false, false, 7200.0f, L"2"},
        {false, false, true, true, -0.01f, L"0.00"},  // negative reads as 0
        {false, true, true, false, -30.0f, L"0:00"},
        {false, false, false, false, 12.0f, L""},
    };
    for (const Case& c : cases) {
        CString<wchar_t> out;
        FormatTime(c.h, c.m, c.s, c.c, c.t, out);
        EXPECT_EQ(W(out), c.text) << c.t;

        wchar_t buffer[32];
        EXPECT_EQ(FormatTime(c.h, c.m, c.s, c.c, c.t, buffer, 32), buffer);
        EXPECT_EQ(std::wstring(buffer), c.text) << c.t;
    }

    // A small buffer keeps the parts that fit, terminated.
    wchar_t small[5];
    // Five units hold four characters and the terminator. The full text 1:05.25 needs eight, so
    // the hundredths are dropped together with their point.
    FormatTime(false, true, true, true, 65.25f, small, 5);
    EXPECT_EQ(std::wstring(small), L"1:05");
}

TEST(FormatTest, ClockTimesWithUnits) {
    // Here no part is padded but the hundredths: 3723.5 gives 1h, 2m and 3.50s. The second row
    // asks for hundredths without seconds, and they are left out.
    struct Case {
        bool h, m, s, c;
        float t;
        const wchar_t* text;
    } cases[] = {
        {true, true, true, true, 3723.5f, L"1h 2m 3.50s"},
        {true, true, false, true, 3723.5f, L"1h 2m"},
        {false, true, true, false, 125.0f, L"2m 5s"},
        {false, false, true, true, 4.05f, L"4.05s"},
        {false, false, true, false, -3.0f, L"0s"},
    };
    for (const Case& c : cases) {
        CString<wchar_t> out;
        FormatTime_Suffix(c.h, c.m, c.s, c.c, c.t, out);
        EXPECT_EQ(W(out), c.text) << c.t;
    }
}
