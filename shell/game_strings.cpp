#include "shell/game_strings.h"

#include <cstring>

#include "foundation/text_encoding.h"

namespace {

// A chain of entries naming entries stops expanding at this depth, and one
// fetch expands at most this many entries: every expansion ends, whatever
// the entries name.
const int kMaxDepth = 16;
const int kMaxExpansions = 256;

bool IsSpace(wchar_t c) {
    return c == 9 || c == 10 || c == 11 || c == 12 || c == 13 || c == 32 || c == 0x3000;
}

}  // namespace

GameStrings::GameStrings() : map(1024), expansionsLeft(0) {
    std::memset(nameChars, 0, sizeof(nameChars));
    nameChars[unsigned('_')] = 1;
    for (int c = 'A'; c <= 'Z'; ++c) nameChars[c] = 1;
    for (int c = 'a'; c <= 'z'; ++c) nameChars[c] = 1;
    for (int c = '0'; c <= '9'; ++c) nameChars[c] = 1;
}

bool GameStrings::IsNameChar(wchar_t c) const {
    return uint32_t(c) < 256 && nameChars[uint32_t(c)];
}

int GameStrings::FindRow(const wchar_t* key) {
    if (!key) return -1;
    varName = key;
    const int* row = map.FindValue(varName);
    return row ? *row : -1;
}

void GameStrings::Set(const wchar_t* key, const wchar_t* text) {
    if (!key) return;
    int row = FindRow(key);
    if (row < 0) {
        row = rows.count;
        rows.Push();
        active.Push(0);
        map.Insert(CString<wchar_t>(key), row);
    }
    StringVar& v = rows[row];
    v.source = text;
    v.source.TrimLeft();
    v.source.TrimRight();
    v.resolved = v.source;
}

void GameStrings::Set(const wchar_t* key, int value) {
    CString<wchar_t> text;
    text.Format(L"%d", value);
    Set(key, text.c_str());
}

// True when the result still names rows a cycle left unexpanded; the caller
// then goes on after the inserted text instead of through it, which would
// expand the same cycle again for ever.
bool GameStrings::Expand(int row, int depth) {
    CString<wchar_t>& out = rows[row].resolved;
    out = rows[row].source;
    if (depth >= kMaxDepth || expansionsLeft <= 0) return true;
    --expansionsLeft;
    active[row] = 1;
    bool cut = false;
    int p = 0;
    for (;;) {
        int a = out.IndexOf(p, L"#");
        if (a < 0) break;
        p = a + 1;
        if (a + 1 < out.GetLength() && out[a + 1] == L'#') {
            out.Cut(a + 1, 1);
            continue;
        }
        int end = a + 1;
        while (end < out.GetLength() && IsNameChar(out[end])) ++end;
        if (end == a + 1) continue;
        CString<wchar_t> name = out.Cut(a + 1, end - a - 1);
        int other = FindRow(name.c_str());
        // Not a key, or one being expanded further up (a cycle), or past the
        // bounds: leave it as written.
        bool cycle = other >= 0 && (active[other] || expansionsLeft <= 0);
        if (other < 0 || cycle) {
            out.Insert(a + 1, name);
            cut = cut || cycle;
            continue;
        }
        bool otherCut = Expand(other, depth + 1);
        out.Cut(a, 1);
        out.Insert(a, rows[other].resolved);
        if (otherCut) {
            p = a + rows[other].resolved.GetLength();
            cut = true;
        }
    }
    active[row] = 0;
    return cut;
}

void GameStrings::ExpandFromTop(int row) {
    expansionsLeft = kMaxExpansions;
    Expand(row, 0);
}

const CString<wchar_t>& GameStrings::Get(const wchar_t* key) {
    int row = FindRow(key);
    if (row < 0) return emptyText;
    ExpandFromTop(row);
    return rows[row].resolved;
}

const CString<char>& GameStrings::GetA(const wchar_t* key) {
    int row = FindRow(key);
    if (row < 0) return emptyTextA;
    ExpandFromTop(row);
    ConvertWtoUTF8(rows[row].resolved, rows[row].narrow);
    return rows[row].narrow;
}

const CString<wchar_t>& GameStrings::GetSource(const wchar_t* key) {
    int row = FindRow(key);
    return row < 0 ? emptyText : rows[row].source;
}

namespace {

// Drops "//" comments that start the text or follow white space, with the
// rest of their line and its line break.
CString<wchar_t> StripComments(const CString<wchar_t>& text) {
    CString<wchar_t> out;
    const wchar_t* s = text.c_str();
    int n = text.GetLength();
    for (int i = 0; i < n;) {
        bool starts = s[i] == L'/' && i + 1 < n && s[i + 1] == L'/' && (i == 0 || IsSpace(s[i - 1]));
        if (!starts) {
            bool plain = s[i] == L'/' && i + 1 < n && s[i + 1] == L'/';
            // A "//" after another character stays, and so does the rest of its line.
            int stop = i + 1;
            if (plain)
                while (stop < n && s[stop] != L'\n' && s[stop] != L'\r') ++stop;
            for (int k = i; k < stop; ++k) out += s[k];
            i = stop;
            continue;
        }
        while (i < n && s[i] != L'\n' && s[i] != L'\r') ++i;
        if (i < n && s[i] == L'\r') ++i;
        if (i < n && s[i] == L'\n') ++i;
    }
    return out;
}

bool OpensKey(const wchar_t* s, int i) {
    return s[i] == L'[' && (i == 0 || s[i - 1] == L'\n' || s[i - 1] == L'\r');
}

}  // namespace

void GameStrings::ParseStringsFile(const CString<wchar_t>& source) {
    CString<wchar_t> text = StripComments(source);
    const wchar_t* s = text.c_str();
    int n = text.GetLength();
    int i = 0;
    while (i < n && !OpensKey(s, i)) ++i;
    while (i < n) {
        int close = i + 1;
        while (close < n && !(s[close] == L']' && s[close - 1] != L'\\')) ++close;
        if (close >= n) return;
        CString<wchar_t> key;
        for (int k = i + 1; k < close; ++k) key += s[k];
        int next = close + 1;
        while (next < n && !OpensKey(s, next)) ++next;
        CString<wchar_t> value;
        for (int k = close + 1; k < next; ++k) value += s[k];
        value.TrimLeft();
        value.TrimRight();
        if (value.GetLength() > 0) Set(key.c_str(), value.c_str());
        i = next;
    }
}
