#include "foundation/calendar.h"

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

time_t mkgmtime(const tm* t) {
    static const int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int year = t->tm_year + 1900;
    long long days = 0;
    for (int y = 1970; y < year; ++y) days += IsLeapYear(y) ? 366 : 365;
    // Months past December have no length to add.
    for (int m = 0; m < t->tm_mon && m < 12; ++m) days += kMonthDays[m];
    if (t->tm_mon > 1 && IsLeapYear(year)) days += 1;
    days += t->tm_mday - 1;
    return time_t(((days * 24 + t->tm_hour) * 60 + t->tm_min) * 60 + t->tm_sec);
}
