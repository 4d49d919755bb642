#include "graphics/number_list.h"

#include "foundation/string_functions.h"

namespace Nox {
namespace {

bool IsSeparator(wchar_t c) { return c == L',' || c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }

// Calls take(token) for each token, copied into a small buffer: numbers are
// short, and a longer token is cut (it would not parse to more anyway).
template <typename F>
void ForEachToken(const wchar_t* text, F take) {
    if (!text) return;
    wchar_t token[128];
    const wchar_t* p = text;
    while (*p) {
        while (*p && IsSeparator(*p)) ++p;
        if (!*p) break;
        int n = 0;
        while (*p && !IsSeparator(*p)) {
            if (n < 127) token[n++] = *p;
            ++p;
        }
        token[n] = 0;
        take(token);
    }
}

}  // namespace

void ParseFloatList(const wchar_t* text, Array<float>& out) {
    ForEachToken(text, [&out](const wchar_t* t) { out.Push(float(wtof(t))); });
}

void ParseIntList(const wchar_t* text, Array<int>& out) {
    ForEachToken(text, [&out](const wchar_t* t) { out.Push(wtoi(t)); });
}

}  // namespace Nox
