#include "foundation/calendar.h"
#include "foundation/color.h"
#include "foundation/hex.h"

#include <gtest/gtest.h>

#include <random>

TEST(ColorTest, PackedAndVectorForms) {
    EXPECT_EQ(ModulateColor(0xFF000000u, 0xFFFFFFFFu, 0.5f), 0xFF7F7F7Fu);
    EXPECT_EQ(ModulateColor(0x80204060u, 0x10FF00FFu, 0.0f), 0x80204060u);
    EXPECT_EQ(ModulateColor(0x80204060u, 0x10FF00FFu, 1.0f), 0x10FF00FFu);
    // Past the ends the channels clamp instead of spilling over.
    EXPECT_EQ(ModulateColor(0x00000000u, 0xFFFFFFFFu, 2.0f), 0xFFFFFFFFu);

    Vector4 v = RGBtoVec4(0x80FF3300u);
    EXPECT_FLOAT_EQ(v.x, 1.0f);
    EXPECT_FLOAT_EQ(v.y, 0.2f);
    EXPECT_FLOAT_EQ(v.z, 0.0f);
    EXPECT_FLOAT_EQ(v.w, 128.0f / 255.0f);
    EXPECT_EQ(VecToRGB(v), 0x80FF3300u);
    EXPECT_EQ(VecToRGB(RGBtoVec3(0x12345678u)), 0xFF345678u);
    EXPECT_EQ(VecToRGB(Vector3(0.5f, 2.0f, -1.0f)), 0xFF7FFF00u);
}

TEST(ColorTest, HsvTables) {
    struct ToHsv {
        unsigned argb;
        Vector3 hsv;
    } toHsv[] = {
        {0xFFFF0000u, {0, 1, 1}},
        {0xFF00FF00u, {120, 1, 1}},
        {0xFF0000FFu, {240, 1, 1}},
        {0xFFFF00FFu, {300, 1, 1}},
        {0xFF000000u, {0, 0, 0}},
        {0x00FFFFFFu, {60, 0, 1}},            // greys get hue 60
        {0xFF808080u, {60, 0, 128.0f / 255.0f}},
        {0xFF804020u, {20, 0.75f, 128.0f / 255.0f}},
    };
    for (const ToHsv& c : toHsv) {
        Vector3 h = RGBtoHSV(c.argb);
        EXPECT_NEAR(h.x, c.hsv.x, 1e-4f) << std::hex << c.argb;
        EXPECT_NEAR(h.y, c.hsv.y, 1e-6f) << std::hex << c.argb;
        EXPECT_NEAR(h.z, c.hsv.z, 1e-6f) << std::hex << c.argb;
    }

    struct ToRgb {
        float h, s, v;
        unsigned argb;
    } toRgb[] = {
        {0, 1, 1, 0xFFFF0000u},   {60, 1, 1, 0xFFFFFF00u},  {120, 1, 1, 0xFF00FF00u},
        {240, 1, 1, 0xFF0000FFu}, {30, 1, 1, 0xFFFF7F00u},  {300, 0.5f, 1, 0xFFFF7FFFu},
        {360, 1, 1, 0xFFFF0000u}, {0, 0, 0.5f, 0xFF7F7F7Fu}, {-90, 1, 1, 0u},
        {-719, 1, 1, 0u}, {-720, 1, 1, 0xFFFF0000u},  // whole turns back land on sector 0
    };
    for (const ToRgb& c : toRgb) EXPECT_EQ(HSVtoRGB(c.h, c.s, c.v), c.argb) << c.h << " " << c.s << " " << c.v;

    // Round trip within the truncation of one step per channel.
    std::mt19937 gen(5);
    for (int i = 0; i < 500; ++i) {
        unsigned c = 0xFF000000u | (gen() & 0xFFFFFFu);
        unsigned back = HSVtoRGB(RGBtoHSV(c));
        for (int shift = 0; shift < 24; shift += 8) {
            int a = int((c >> shift) & 0xFF), b = int((back >> shift) & 0xFF);
            ASSERT_LE(std::abs(a - b), 1) << std::hex << c << " -> " << back;
        }
    }
}

TEST(HexTest, BytesToTextAndBack) {
    const unsigned char bytes[] = {0x0F, 0xA0, 0x00, 0xFF};
    char text[16];
    EXPECT_EQ(DataToHex(bytes, 4, text), 8);
    EXPECT_STREQ(text, "0FA000FF");
    EXPECT_EQ(DataToHex(bytes, 0, text), 0);
    EXPECT_STREQ(text, "");

    unsigned char out[4] = {};
    EXPECT_EQ(HexToData("0fa0", out), 2);
    EXPECT_EQ(out[0], 0x0F);
    EXPECT_EQ(out[1], 0xA0);
    EXPECT_EQ(HexToData("aBc", out), 1);  // the odd last digit is ignored
    EXPECT_EQ(out[0], 0xAB);

    struct Case {
        const wchar_t* text;
        unsigned value;
    } cases[] = {
        {L"0x1F", 31}, {L"1f", 31}, {L"1F", 31}, {L"0x", 0}, {L"ff-ff", 0xFFFF},
        {L"DEADbeef", 0xDEADBEEFu}, {L"", 0}, {L"0", 0}, {L"0X1F", 31},
    };
    for (const Case& c : cases) EXPECT_EQ(wtoh(c.text), c.value) << c.text;
    // Characters outside the byte range are no digits.
    const wchar_t wide[] = {L'1', wchar_t(0x10031), L'2', 0};
    EXPECT_EQ(wtoh(wide), 0x12u);
}

TEST(CalendarTest, MatchesGlibcTimegm) {
    struct Case {
        int year;
        bool leap;
    } leaps[] = {{1900, false}, {2000, true}, {2023, false}, {2024, true}, {2100, false}, {2400, true}};
    for (const Case& c : leaps) EXPECT_EQ(IsLeapYear(c.year), c.leap) << c.year;

    tm t = {};
    t.tm_year = 100;
    t.tm_mon = 2;
    t.tm_mday = 1;
    EXPECT_EQ(mkgmtime(&t), time_t(951868800));

    std::mt19937 gen(1970);
    for (int i = 0; i < 5000; ++i) {
        tm d = {};
        d.tm_year = 70 + int(gen() % 131);  // 1970 .. 2100
        d.tm_mon = int(gen() % 12);
        static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        int days = kDays[d.tm_mon] + (d.tm_mon == 1 && IsLeapYear(d.tm_year + 1900) ? 1 : 0);
        d.tm_mday = 1 + int(gen() % unsigned(days));
        d.tm_hour = int(gen() % 24);
        d.tm_min = int(gen() % 60);
        d.tm_sec = int(gen() % 60);
        tm copy = d;
        ASSERT_EQ(mkgmtime(&d), timegm(&copy))
            << d.tm_year + 1900 << "-" << d.tm_mon + 1 << "-" << d.tm_mday;
    }
}
