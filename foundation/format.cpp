#include "foundation/format.h"

#include <cmath>

#include "foundation/string_functions.h"

namespace {

// Digits of n with separators, built backwards into a local buffer: 10
// digits, 3 separators of up to 'sepMax' units each, sign and terminator.
template <typename T>
void FormatNumber(int n, CString<T>& out, const T* separator) {
    const int kSepMax = 8;
    T buffer[16 + 3 * kSepMax];
    int sepLen = 0;
    if (separator)
        while (separator[sepLen] && sepLen < kSepMax) ++sepLen;
    // The magnitude as unsigned so that the lowest int has one too.
    unsigned v = n < 0 ? 0u - unsigned(n) : unsigned(n);
    int pos = int(sizeof(buffer) / sizeof(T)) - 1;
    buffer[pos] = 0;
    int digits = 0;
    do {
        if (digits > 0 && digits % 3 == 0)
            for (int i = sepLen - 1; i >= 0; --i) buffer[--pos] = separator[i];
        buffer[--pos] = T('0' + v % 10);
        v /= 10;
        ++digits;
    } while (v);
    if (n < 0) buffer[--pos] = T('-');
    out = buffer + pos;
}

struct Clock {
    int h, m, s, c;
};

Clock Split(float t) {
    // Negative times read as 0; absurdly long ones are held below the
    // integer range.
    if (!(t > 0.0f)) t = 0.0f;
    if (t > 2.0e9f) t = 2.0e9f;
    Clock k;
    k.h = int(t / 3600.0f);
    k.m = int((t - 3600.0f * float(k.h)) / 60.0f);
    k.s = int(t - (3600.0f * float(k.h) + 60.0f * float(k.m)));
    k.c = int((t - std::floor(t)) * 100.0f);
    return k;
}

// Appends one printed part at the end of the text; a part that does not fit
// is left out.
void Append(wchar_t* buffer, int size, int& used, const wchar_t* format, int value) {
    if (used >= size) return;
    int n = Nox::StringPrintfW(buffer + used, size - used, format, value);
    if (n > 0) used += n;
}

}  // namespace

void FormatNumberW(int n, CString<wchar_t>& out, const wchar_t* separator) { FormatNumber(n, out, separator); }

void FormatNumberA(int n, CString<char>& out, const char* separator) { FormatNumber(n, out, separator); }

wchar_t* FormatTime(bool hours, bool minutes, bool seconds, bool hundredths, float t, wchar_t* buffer, int size) {
    if (!buffer || size <= 0) return buffer;
    buffer[0] = 0;
    Clock k = Split(t);
    int used = 0;
    if (hours) Append(buffer, size, used, L"%d", k.h);
    if (minutes) Append(buffer, size, used, used > 0 ? (k.m < 10 ? L":0%d" : L":%d") : L"%d", k.m);
    if (seconds) Append(buffer, size, used, used > 0 ? (k.s < 10 ? L":0%d" : L":%d") : L"%d", k.s);
    if (hundredths) {
        const wchar_t* format = used > 0 ? (k.c < 10 ? L".0%d" : L".%d") : (k.c < 10 ? L"0.0%d" : L"0.%d");
        Append(buffer, size, used, format, k.c);
    }
    return buffer;
}

void FormatTime(bool hours, bool minutes, bool seconds, bool hundredths, float t, CString<wchar_t>& out) {
    wchar_t buffer[33];
    out = FormatTime(hours, minutes, seconds, hundredths, t, buffer, 33);
}

void FormatTime_Suffix(bool hours, bool minutes, bool seconds, bool hundredths, float t, CString<wchar_t>& out) {
    wchar_t buffer[64];
    buffer[0] = 0;
    const int size = 64;
    Clock k = Split(t);
    int used = 0;
    if (hours) Append(buffer, size, used, L"%dh", k.h);
    if (minutes) Append(buffer, size, used, used > 0 ? L" %dm" : L"%dm", k.m);
    if (seconds) {
        Append(buffer, size, used, used > 0 ? L" %d" : L"%d", k.s);
        if (hundredths) Append(buffer, size, used, k.c < 10 ? L".0%d" : L".%d", k.c);
        Append(buffer, size, used, L"s", 0);
    }
    out = buffer;
}
