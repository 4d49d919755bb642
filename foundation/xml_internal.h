// Helpers shared by the XML node and parser: appending a range of characters,
// and path stepping (segments separated by '/' or '\', empty ones skipped).
#pragma once

#include "foundation/xml_node.h"

#include <cwchar>

namespace XMLInternal {

// Appends n characters (not terminated) to s.
inline void AppendRange(CString<wchar_t>& s, const wchar_t* text, int n) {
    if (n <= 0) return;
    int start = s.GetLength();
    s.SetLength(start + n);
    if (s.GetLength() == start + n) std::wmemcpy(s.GetBuffer() + start, text, size_t(n));
}

inline void Append(CString<wchar_t>& s, const XMLText& text) { AppendRange(s, text.GetBuffer(), text.GetLength()); }

inline bool IsSeparator(wchar_t c) { return c == L'/' || c == L'\\'; }

inline const wchar_t* SkipSeparators(const wchar_t* p) {
    while (IsSeparator(*p)) ++p;
    return p;
}

// The segment at path (separators already skipped) and the rest after it.
struct Step {
    const wchar_t* segment;
    int length;
    const wchar_t* rest;  // next segment with separators skipped; empty when last
};

inline Step Split(const wchar_t* path) {
    const wchar_t* end = path;
    while (*end && !IsSeparator(*end)) ++end;
    return Step{path, int(end - path), SkipSeparators(end)};
}

inline bool NameIs(const XMLNode* node, const wchar_t* segment, int n) {
    const XMLText& name = node->GetName();
    return name.GetLength() == n && std::wmemcmp(name.GetBuffer(), segment, size_t(n)) == 0;
}

}  // namespace XMLInternal
