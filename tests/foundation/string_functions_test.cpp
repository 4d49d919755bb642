/*
 * Runs the Nox printf, compare, length, copy, number and narrow/wide functions on small inputs and
 * checks exact results. Where the wide printer is meant to agree with the C library, the same
 * format and arguments go through glibc's swprintf and both texts are compared; where it differs,
 * the expected text is written out. Wide text is narrowed first so that a failing case prints
 * readably. The tests share no state and can run in any order, but several values assume a 32-bit
 * wchar_t.
 */
#include "foundation/string_functions.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdarg>
#include <cwchar>
#include <string>

namespace {

std::wstring NoxPrint(const wchar_t* format, ...) {
    wchar_t buf[512];
    va_list args;
    va_start(args, format);
    // The printer gets the size in units, not bytes. A negative result becomes "<fail>", so a
    // refused print shows as a plain mismatch and the unset buffer is not read.
    int n = Nox::vswprintf(buf, 512, format, args);
    va_end(args);
    return n < 0 ? L"<fail>" : std::wstring(buf, size_t(n));
}

std::string Narrow(const std::wstring& w) {
    std::string s;
    for (wchar_t c : w) s += (c >= 32 && c < 127) ? char(c) : '?';
    return s;
}

// Prints with glibc's swprintf and with ours; both results and lengths must match.
template <typename... Args>
void Same(const wchar_t* format, Args... args) {
    // Must hold the longest result: "%300d|%-300s|%.200f" gives 300 + 1 + 300 + 1 + 202 = 804
    // units.
    wchar_t expected[1024];
    wchar_t actual[1024];
    int e = std::swprintf(expected, 1024, format, args...);
    int a = Nox::StringPrintfW(actual, 1024, format, args...);
    // These two checks must stop the function: a length of -1 cast to size_t below would ask for a
    // huge string. ASSERT only leaves Same, so the test goes on with its next format.
    ASSERT_GE(e, 0) << "glibc rejects " << Narrow(format);
    ASSERT_EQ(a, e) << Narrow(format);
    EXPECT_EQ(Narrow(std::wstring(actual, size_t(a))), Narrow(std::wstring(expected, size_t(e)))) << Narrow(format);
}

TEST(WidePrintf, MatchesGlibcForIntegers) {
    Same(L"%d|%i|%u", 42, -42, 42u);
    Same(L"%d|%d|%u", INT_MIN, INT_MAX, UINT_MAX);
    Same(L"%5d|%-5d|%05d|%+d|%+d|%+05d", 42, 42, 42, 42, -42, 42);
    // Precision is the least number of digits: 7 under %.3d gives "007", and 0 under %.0d gives
    // nothing. With a precision the 0 flag no longer pads, so %08.3d of 7 is five spaces and
    // "007".
    Same(L"%.3d|%.0d|%.0d|%8.3d|%-8.3d|%08.3d", 7, 0, 3, -7, 7, 7);
    // Zero gets no prefix under %#x, and %#010x counts the prefix in its width: 255 gives
    // "0x000000ff".
    Same(L"%x|%X|%#x|%#X|%#x|%08x|%#010x|%.4x", 255u, 255u, 255u, 255u, 0u, 255u, 255u, 10u);
    Same(L"%o|%#o|%#o|%#.0o|%#5o|%.4o|%#.4o", 8u, 8u, 0u, 0u, 8u, 8u, 8u);
    Same(L"%X then %x", 255u, 255u);
    // A minus flag beats 0 in either order, and + has no effect on the unsigned conversions.
    Same(L"%-+6d|%-06d|%+u|%+x", 5, 5, 5u, 5u);
    Same(L"%0-6d|%-0+6d", 5, 5);
}

TEST(WidePrintf, MatchesGlibcForFloatingPoint) {
    Same(L"%f|%e|%g|%E|%G", 3.14159265, 3.14159265, 3.14159265, 1234567.0, 0.0000123);
    // Exact halves round to the even digit, so 2.5 gives "2" and 3.5 gives "4". The # flag keeps
    // the point: "2.".
    Same(L"+%.1f|%.0f|%.0f|%#.0f|%.10f", 2.5, 2.5, 3.5, 2.0, 1.0 / 3.0);
    Same(L"%10.3f|%-10.3f|%010.3f|%+010.3f|%010.3f", 3.14159, 3.14159, -3.14159, 3.14159, 3.14159);
    // %g changes to exponent form once the exponent reaches the precision, six by default: 100000
    // stays as it is and 1000000 becomes "1e+06".
    Same(L"%g|%g|%g|%#g|%.3g|%.0g", 100000.0, 1000000.0, 1e-5, 1.5, 3.14159, 0.5);
    Same(L"%e|%.0e|%#.0e|%12.4E|%-12.2e", 0.0, 12345.0, 12345.0, -1e300, 1e-300);
    Same(L"%f|%F|%e|%E|%g|%G", INFINITY, INFINITY, -INFINITY, NAN, NAN, -INFINITY);
    // Infinity is padded with spaces even under the 0 flag.
    Same(L"%08f|%-8f|%+f", INFINITY, -INFINITY, INFINITY);
    Same(L"%.3f|%f", 1e15, -0.0);
    Same(L"%.30f|%f", 1.0 / 7.0, 1e300);
}

TEST(WidePrintf, MatchesGlibcForTextAndCharacters) {
    // For text the precision is an upper limit: %5.1s of "abc" gives four spaces and "a".
    Same(L"%s|%5s|%-5s|%.2s|%5.1s|%05s", "abc", "ab", "ab", "abc", "abc", "ab");
    Same(L"%ls|%5ls|%-5ls|%.2ls|%.0ls", L"xyz", L"xy", L"xy", L"xyz", L"xyz");
    Same(L"%c|%3c|%-3c|%lc|%3lc", 'a', 'b', 'c', L'd', L'e');
    Same(L"100%%|%%d|%d%%", 5);
    Same(L"plain text, no conversions");
    Same(L"%s|%ls", "", L"");
}

TEST(WidePrintf, LongResultsNeedNoFixedBuffer) {
    Same(L"%300d|%-300s|%.200f", 1, "x", 1.0);
}

// The text is printed while the table is being built, so every print has run before the first
// comparison.
struct Departure {
    const char* why;
    std::wstring actual;
    const wchar_t* expected;
};

TEST(WidePrintf, IntendedDepartures) {
    // A specifier the printer does not know loses its percent sign, prints the rest as text and
    // takes no argument. The next valid one therefore gets the first argument: "%ld %d" with 7
    // gives "ld 7".
    const Departure cases[] = {
        {"l is no modifier for d: printed, takes nothing", NoxPrint(L"%ld %d", 7), L"ld 7"},
        {"nor for f", NoxPrint(L"%lf|%.1f", 2.5), L"lf|2.5"},
        {"other modifiers print as text", NoxPrint(L"%hd|%lld|%zu|%d", 9), L"hd|lld|zu|9"},
        {"star width is not supported", NoxPrint(L"%*d|%d", 3), L"*d|3"},
        {"no %n", NoxPrint(L"%n%d", 4), L"n4"},
        {"unknown conversion", NoxPrint(L"%q%k"), L"qk"},
        {"flags before an unknown conversion", NoxPrint(L"%-5q"), L"-5q"},
        {"lone percent at the end", NoxPrint(L"ab%"), L"ab"},
        {"space flag is ignored", NoxPrint(L"% d|% f", 7, 1.0), L"7|1.000000"},
        {"conversion letters ignore case", NoxPrint(L"%D|%I|%U|%O", 5, 6, 7u, 8u), L"5|6|7|10"},
        {"upper-case S is still narrow", NoxPrint(L"%S|%C", "ab", 'c'), L"ab|c"},
        {"lS is wide", NoxPrint(L"%lS", L"wide"), L"wide"},
        {"a prints as g", NoxPrint(L"%a|%A|%a", 2.5, 1e20, 0.0001), L"2.5|1E+20|0.0001"},
        {"p is 32-bit hex without prefix", NoxPrint(L"%p|%P", reinterpret_cast<void*>(0x1234abcdu),
                                                    reinterpret_cast<void*>(0xfeu)),
         L"1234abcd|FE"},
        {"c keeps the low byte", NoxPrint(L"%c", 0x1E9), L"\u00e9"},
        {"s widens bytes as unsigned", NoxPrint(L"%s", "\xe9"), L"\u00e9"},
        {"flags in any order", NoxPrint(L"%5-d|%.2+f|%5#x", 3, 1.0, 255u), L"3    |+1.00| 0xff"},
        {"flags apply to one conversion only", NoxPrint(L"%05d|%d|%-3d|%d", 1, 2, 3, 4), L"00001|2|3  |4"},
        {"absurd widths are not conversions", NoxPrint(L"%99999999d", 1), L"99999999d"},
    };
    for (const Departure& c : cases) EXPECT_EQ(Narrow(c.actual), Narrow(c.expected)) << c.why;
}

TEST(WidePrintf, BufferTooSmallIsLeftUntouched) {
    // The x's reveal any write by a failed call, so these checks must run before the call that
    // succeeds and overwrites them.
    wchar_t buf[4] = {L'x', L'x', L'x', L'x'};
    // The size includes the terminator: "abc" needs four units, so 3 is refused and 4 returns the
    // length 3.
    EXPECT_EQ(Nox::StringPrintfW(buf, 3, L"abc"), -1);
    EXPECT_EQ(std::wstring(buf, 4), L"xxxx");
    EXPECT_EQ(Nox::StringPrintfW(buf, 3, L"%d", 1234), -1);
    EXPECT_EQ(std::wstring(buf, 4), L"xxxx");
    EXPECT_EQ(Nox::StringPrintfW(buf, 4, L"abc"), 3);
    EXPECT_EQ(std::wstring(buf), L"abc");
    // Even empty text needs one unit for its terminator. Size 0 fails, while size 1 returns 0 and
    // writes just the zero.
    EXPECT_EQ(Nox::StringPrintfW(buf, 0, L""), -1);
    EXPECT_EQ(Nox::StringPrintfW(nullptr, 10, L"a"), -1);
    EXPECT_EQ(Nox::StringPrintfW(buf, 1, L""), 0);
    EXPECT_EQ(buf[0], 0);
}

// The argument list survives a print, so a caller may print again.
int PrintTwice(std::wstring* first, std::wstring* second, const wchar_t* format, ...) {
    wchar_t a[64], b[64];
    va_list args;
    va_start(args, format);
    int n1 = Nox::vswprintf(a, 64, format, args);
    // The same list is passed again without a new va_start. After the standard vswprintf its value
    // would be indeterminate, so this works only while Nox::vswprintf leaves the caller's list in
    // place.
    int n2 = Nox::vswprintf(b, 64, format, args);
    va_end(args);
    *first = a;
    *second = b;
    // -2 keeps differing lengths apart from -1, the printer's own failure.
    return n1 == n2 ? n1 : -2;
}

TEST(WidePrintf, ArgumentListIsNotConsumed) {
    std::wstring first, second;
    // 14 is 2 for "12", 2 for "ab", 8 for "0.500000" and two spaces.
    EXPECT_EQ(PrintTwice(&first, &second, L"%d %ls %f", 12, L"ab", 0.5), 14);
    EXPECT_EQ(first, L"12 ab 0.500000");
    EXPECT_EQ(second, first);
}

TEST(NarrowPrintf, ResultOrMinusOne) {
    char buf[8];
    EXPECT_EQ(Nox::StringPrintfA(buf, 8, "%d-%s", 12, "ab"), 5);
    EXPECT_STREQ(buf, "12-ab");
    // Eight characters leave no room for the terminator in eight bytes; seven just fit.
    EXPECT_EQ(Nox::StringPrintfA(buf, 8, "%s", "12345678"), -1);
    EXPECT_EQ(Nox::StringPrintfA(buf, 8, "%s", "1234567"), 7);
}

// ---------------------------------------------------------------- comparison

struct CmpCase {
    const char* a;
    const char* b;
    int n;  // -1: the unbounded form
    // Compared exactly, so the functions must return -1, 0 or 1 and not just a value of the right
    // sign.
    int expected;
};

std::wstring Widen(const char* s) {
    std::wstring w;
    // Going through unsigned char keeps bytes from 0x80 up in the range 128 to 255 instead of
    // making them negative.
    for (; *s; ++s) w += wchar_t(static_cast<unsigned char>(*s));
    return w;
}

TEST(StringCompare, CaseInsensitiveTable) {
    // Order is decided after folding case: "Zeta" comes after "alpha" although 'Z' is below 'a' as
    // a raw byte. '[' and '{' are no letters and stay different. A string that ends first is the
    // smaller, even when the count reaches past its end.
    const CmpCase cases[] = {
        {"ABC", "abc", -1, 0},  {"ab", "ba", -1, -1},  {"ba", "ab", -1, 1},   {"ab", "abc", -1, -1},
        {"abc", "ab", -1, 1},   {"", "", -1, 0},       {"", "a", -1, -1},     {"Zeta", "alpha", -1, 1},
        {"a[", "A{", -1, -1},   {"abcX", "ABCy", 3, 0}, {"abcX", "ABCy", 4, -1}, {"ab", "abc", 5, -1},
        {"ab", "AB", 2, 0},     {"xa", "yb", 1, -1},
    };
    for (const CmpCase& c : cases) {
        std::wstring wa = Widen(c.a), wb = Widen(c.b);
        if (c.n < 0) {
            EXPECT_EQ(Nox::StringCmpA_i(c.a, c.b), c.expected) << c.a << " vs " << c.b;
            EXPECT_EQ(Nox::StringCmpW_i(wa.c_str(), wb.c_str()), c.expected) << c.a << " vs " << c.b;
        } else {
            EXPECT_EQ(Nox::StringCmpA_ni(c.a, c.b, c.n), c.expected) << c.a << " vs " << c.b << " n " << c.n;
            EXPECT_EQ(Nox::StringCmpW_ni(wa.c_str(), wb.c_str(), c.n), c.expected)
                << c.a << " vs " << c.b << " n " << c.n;
        }
    }
}

TEST(StringCompare, NullEqualsOnlyNull) {
    EXPECT_EQ(Nox::StringCmpA_i(nullptr, nullptr), 0);
    EXPECT_EQ(Nox::StringCmpA_i(nullptr, "abc"), -1);
    EXPECT_EQ(Nox::StringCmpA_i("abc", nullptr), 1);
    // Null sorts below everything, the empty string included.
    EXPECT_EQ(Nox::StringCmpA_i(nullptr, ""), -1);
    EXPECT_EQ(Nox::StringCmpW_i(nullptr, nullptr), 0);
    EXPECT_EQ(Nox::StringCmpW_i(nullptr, L""), -1);
    EXPECT_EQ(Nox::StringCmpW_i(L"x", nullptr), 1);
    EXPECT_EQ(Nox::StringCmpA_ni(nullptr, "abc", 3), -1);
    // The null check comes before the count, so even a count of 0 does not make these equal.
    EXPECT_EQ(Nox::StringCmpA_ni("abc", nullptr, 0), 1);
    EXPECT_EQ(Nox::StringCmpW_ni(nullptr, L"abc", 3), -1);
    EXPECT_EQ(Nox::StringCmpW_ni(nullptr, nullptr, 3), 0);
}

TEST(StringCompare, ZeroCountNarrowEqualWideStillLooks) {
    EXPECT_EQ(Nox::StringCmpA_ni("a", "b", 0), 0);
    // The wide form compares the first unit before it looks at the count, so "a" and "b" differ.
    // In the next line the first units fold to the same letter and the second ones are not
    // reached.
    EXPECT_EQ(Nox::StringCmpW_ni(L"a", L"b", 0), -1);
    EXPECT_EQ(Nox::StringCmpW_ni(L"ax", L"Ay", 0), 0);
}

TEST(StringCompare, WideUnitsCompareUnsigned) {
    const wchar_t high[] = {wchar_t(0x80000000u), 0};  // negative as a signed wchar_t
    EXPECT_EQ(Nox::StringCmpW_i(high, L"a"), 1);
    EXPECT_EQ(Nox::StringCmpW_i(L"\u00c9", L"\u00e9"), std::towlower(0xC9) == 0xE9 ? 0 : -1);
}

// ---------------------------------------------------------------- lengths, copies, numbers

TEST(StringLength, NullAndBounds) {
    EXPECT_EQ(Nox::StringLengthA("abc"), 3);
    EXPECT_EQ(Nox::StringLengthA_s("abcdef", 4), 4);
    EXPECT_EQ(Nox::StringLengthA_s("ab", 4), 2);
    EXPECT_EQ(Nox::StringLengthW(L"abc"), 3);
    EXPECT_EQ(Nox::StringLengthW(nullptr), -1);
    EXPECT_EQ(Nox::StringLengthW_s(L"abcdef", 4), 4);
    EXPECT_EQ(Nox::StringLengthW_s(L"ab", 4), 2);
    // A limit of 0 gives -1, the same answer as for null, and not a length of 0.
    EXPECT_EQ(Nox::StringLengthW_s(L"ab", 0), -1);
    EXPECT_EQ(Nox::StringLengthW_s(nullptr, 5), -1);
}

TEST(StringCopy, BoundedCopiesWriteNoTerminator) {
    // The z's make visible which places a copy leaves alone.
    char a[8] = "zzzzzzz";
    EXPECT_EQ(Nox::StringCopyA_s(a, 3, "abcdef"), a);
    EXPECT_STREQ(a, "abczzzz");
    // The source ends before the limit: two characters are copied and the old 'c' stays, with
    // neither zero nor padding after "xy".
    Nox::StringCopyA_s(a, 8, "xy");
    EXPECT_STREQ(a, "xyczzzz");

    wchar_t w[6] = L"zzzzz";
    // The wide limit is in bytes, and a remainder too small for a whole unit is dropped.
    Nox::StringCopyW_s(w, 3 * int(sizeof(wchar_t)) + 3, L"abcdef");  // 15 bytes: 3 units
    EXPECT_EQ(std::wstring(w), L"abczz");

    // Uninitialized on purpose: the unbounded copies must write the terminator themselves.
    char full[8];
    EXPECT_STREQ(Nox::StringCopyA(full, "hello"), "hello");
    wchar_t wfull[8];
    EXPECT_EQ(std::wstring(Nox::StringCopyW(wfull, L"hi")), L"hi");
}

TEST(NumberParse, WideParsesOnlyTheFirst127Units) {
    // atoi skips leading spaces: the digits count only inside the first 127 units.
    std::wstring spaces125(125, L' ');
    // 125 spaces and "42" fill exactly 127 units. One more space pushes the 2 out and leaves 4;
    // two more push out both digits and leave 0.
    EXPECT_EQ(Nox::wtoi((spaces125 + L"42").c_str()), 42);
    EXPECT_EQ(Nox::wtoi((spaces125 + L" 42").c_str()), 4);
    EXPECT_EQ(Nox::wtoi((spaces125 + L"  42").c_str()), 0);

    std::wstring tiny = L"0." + std::wstring(124, L'0') + L"1";  // the 1 is unit 126
    EXPECT_DOUBLE_EQ(Nox::wtof(tiny.c_str()), 1e-125);
    // Here the 1 is unit 127, counted from 0, just past the part that is parsed, so only zeros
    // remain.
    std::wstring cut = L"0." + std::wstring(125, L'0') + L"1" + std::wstring(73, L'0');  // 200 units
    EXPECT_EQ(Nox::wtof(cut.c_str()), 0.0);

    EXPECT_EQ(Nox::wtoi(L"-17x"), -17);
    EXPECT_DOUBLE_EQ(Nox::wtof(L"2.5e2"), 250.0);
    EXPECT_EQ(Nox::wtoi(nullptr), 0);
    EXPECT_EQ(Nox::atoi(" 12"), 12);
    EXPECT_DOUBLE_EQ(Nox::atof("0.25"), 0.25);
    // Each unit is cut to its low byte before parsing: 0x137 becomes 0x37, the digit 7.
    const wchar_t cutToByte[] = {wchar_t(0x100 + '7'), 0};  // low byte is '7'
    EXPECT_EQ(Nox::wtoi(cutToByte), 7);
}

// ---------------------------------------------------------------- narrow <-> wide

TEST(TextConversion, WideToNarrow) {
    char out[8];
    // Without a destination the result is the size needed, terminator included: 5 + 1. With one it
    // is the number of characters written without it, so room for 4 returns 3.
    EXPECT_EQ(Nox::WideToMultiByte(nullptr, L"hello", 0), 6);
    EXPECT_EQ(Nox::WideToMultiByte(out, L"hello", 4), 3);
    EXPECT_STREQ(out, "hel");
    const wchar_t high[] = {wchar_t(0x1E9), L'a', 0};
    EXPECT_EQ(Nox::WideToMultiByte(out, high, 8), 2);
    EXPECT_EQ(static_cast<unsigned char>(out[0]), 0xE9);

    int count = -1;
    // The last argument limits the characters taken from the source. The smaller of that and the
    // room less one wins: 2 here, and 3 - 1 = 2 in the second call.
    EXPECT_EQ(Nox::WideToMultiByte_s(&count, out, 8, L"abcdef", 2), 2);
    EXPECT_EQ(count, 2);
    EXPECT_STREQ(out, "ab");
    EXPECT_EQ(Nox::WideToMultiByte_s(&count, out, 3, L"abcdef", 6), 2);
    EXPECT_STREQ(out, "ab");
}

TEST(TextConversion, NarrowToWideSignExtends) {
    wchar_t out[8];
    EXPECT_EQ(Nox::MultiByteToWide(nullptr, "hello", 0), 6);
    EXPECT_EQ(Nox::MultiByteToWide(out, "a\xe9", 8), 2);
    EXPECT_EQ(uint32_t(out[1]), 0xFFFFFFE9u);
    EXPECT_EQ(out[2], 0);
    EXPECT_EQ(Nox::MultiByteToWide(out, "hello", 4), 3);
    EXPECT_EQ(std::wstring(out), L"hel");

    int count = -1;
    EXPECT_EQ(Nox::MultiByteToWide_s(&count, out, 8, "abcdef", 3), 3);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(std::wstring(out), L"abc");
    // The count pointer may be null, and an empty source still writes the terminator.
    EXPECT_EQ(Nox::MultiByteToWide_s(nullptr, out, 8, "", 0), 0);
    EXPECT_EQ(out[0], 0);
}

TEST(TextConversion, PtrToUIntKeepsLow32Bits) {
    EXPECT_EQ(Nox::PtrToUInt(reinterpret_cast<void*>(uintptr_t(0x1234567890abcdefull))), 0x90abcdefu);
}

}  // namespace
