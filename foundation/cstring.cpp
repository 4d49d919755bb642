/*
 * Steps through a caller-owned text with two pointers: FindToken moves them around the next token,
 * and CurrentToken and CopyToken read what lies between.
 */
#include "foundation/cstring.h"

CStringTokenizer::CStringTokenizer()
    : text(nullptr), token(256, 0), cursor(nullptr), tokenStart(nullptr) {}

CStringTokenizer::CStringTokenizer(const wchar_t* text_, const wchar_t* delimiters_)
    : text(text_), delimiters(delimiters_), token(256, 0), cursor(text_), tokenStart(text_) {}

void CStringTokenizer::Reset(const wchar_t* text_, const wchar_t* delimiters_) {
    text = text_;
    delimiters = delimiters_;
    cursor = text_;
    tokenStart = text_;
}

bool CStringTokenizer::IsDelimiter(wchar_t c) const {
    // wcschr also finds the terminator, so without the zero test the skipping loop in FindToken
    // would run past the end of the text.
    return c != 0 && std::wcschr(delimiters.c_str(), c) != nullptr;
}

bool CStringTokenizer::FindToken() {
    // A text that ends right after a token returns here, and that token stays current.
    if (!cursor || !*cursor) return false;
    while (IsDelimiter(*cursor)) ++cursor;
    if (!*cursor) {
        tokenStart = cursor;  // no token: the current one is empty
        return false;
    }
    tokenStart = cursor;
    while (*cursor && !IsDelimiter(*cursor)) ++cursor;
    return true;
}

StringHelper<wchar_t> CStringTokenizer::CurrentToken() const {
    if (!tokenStart || !cursor) return StringHelper<wchar_t>();
    return StringHelper<wchar_t>(tokenStart, int(cursor - tokenStart));
}

const CString<wchar_t>& CStringTokenizer::CopyToken() {
    token = CurrentToken();
    return token;
}
