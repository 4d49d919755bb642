// GameStrings: the string table. Every text the player sees is fetched by key.
// A text may name other entries as "#key"; Get replaces each name by that
// entry's current text every time, so a screen can set a variable entry (a
// prize name, a count) and then fetch a sentence that mentions it. "##" reads
// as one "#"; a "#" before a name that is no key stays as written.
#pragma once

#include "foundation/array.h"
#include "foundation/cstring.h"
#include "foundation/hash_map.h"
#include "foundation/singleton.h"

class GameStrings : public Singleton<GameStrings> {
public:
    struct StringVar {
        CString<wchar_t> source;    // as set, trimmed
        CString<wchar_t> resolved;  // after expansion
        CString<char> narrow;       // UTF-8 copy made by GetA
    };

    GameStrings();

    void Set(const wchar_t* key, const wchar_t* text);
    void Set(const wchar_t* key, int value);

    // The expanded text, or an empty one for a missing key. The reference
    // stays valid until the next Set that adds a key.
    const CString<wchar_t>& Get(const wchar_t* key);
    // As Get, as UTF-8 for the platform (links, leaderboard ids).
    const CString<char>& GetA(const wchar_t* key);
    const CString<wchar_t>& GetSource(const wchar_t* key);

    // Loads "[key] value" texts with "//" comments.
    void ParseStringsFile(const CString<wchar_t>& text);

    int GetCount() const { return rows.count; }

private:
    int FindRow(const wchar_t* key);
    bool Expand(int row, int depth);
    void ExpandFromTop(int row);
    bool IsNameChar(wchar_t c) const;

    CString<wchar_t> emptyText;
    CString<char> emptyTextA;
    CString<wchar_t> varName;
    HashMap<CString<wchar_t>, int> map;
    Nox::Array<StringVar> rows;
    Nox::Array<unsigned char> active;  // 1 while a row is being expanded: stops cycles
    unsigned char nameChars[256];
    int expansionsLeft;  // of the fetch running
};
