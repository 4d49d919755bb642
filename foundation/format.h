// Number and clock-time text for scores, gold, waves and the timers.
#pragma once

#include "foundation/cstring.h"

// n in decimal with separator before every group of three digits counted
// from the right ("1,234,567"); a null or empty separator gives plain digits.
// Separators longer than 8 units are cut to 8.
void FormatNumberW(int n, CString<wchar_t>& out, const wchar_t* separator);
void FormatNumberA(int n, CString<char>& out, const char* separator);

// Clock text of t seconds built from the parts whose flags are set: hours,
// minutes and seconds joined by ':' ("1:02:05"), hundredths after a '.'
// ("5.25", "0.50"). A negative time reads as 0. Returns buffer.
wchar_t* FormatTime(bool hours, bool minutes, bool seconds, bool hundredths, float t, wchar_t* buffer, int size);
void FormatTime(bool hours, bool minutes, bool seconds, bool hundredths, float t, CString<wchar_t>& out);
// The same with unit letters: "1h 2m 3.50s"; without seconds it ends after
// the minutes ("1h 2m").
void FormatTime_Suffix(bool hours, bool minutes, bool seconds, bool hundredths, float t, CString<wchar_t>& out);
