// Calendar helpers for UTC times.
#pragma once

#include <ctime>

bool IsLeapYear(int year);
// Seconds since 1970-01-01 00:00 UTC of a broken-down UTC time; years before
// 1971 add nothing, so earlier dates are not counted backwards.
time_t mkgmtime(const tm* t);
