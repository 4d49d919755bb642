// CString: the text type of the game, over char (bytes: file names, paths,
// UTF-8) or wchar_t (UTF-32 units: every visible text, XML, resource names).
//
// The units live in a Nox::Array whose count is always at least length + 1,
// with a 0 at index length: a string is never null and always terminated.
// Storage grows by the array rules and only Purge gives it back, so a string
// reused every frame stops allocating.
//
// Accessors for other modules:
//   GetBuffer() / c_str()   the units, zero-terminated (const and mutable forms)
//   GetLength()             characters before the terminator
//   IsEmpty(), operator[]   unchecked, like every container here
//   GetBufferSize()         units writable through GetBuffer() (terminator included)
//   Clear()                 length 0, storage kept
// To write units directly: SetLength(n), then fill GetBuffer()[0 .. n-1].
//
// StringHelper is a read-only view {text, length}; adding string operands gives
// a StringExpression that a CString builds with a single allocation:
//   CString<wchar_t> path = folder + L"/" + name;
// An expression only points at its operands: build a string from it within the
// same statement.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <cctype>
#include <type_traits>

#include "foundation/array.h"
#include "foundation/string_functions.h"

template <typename T>
class CString;

namespace CStringDetail {

inline int Length(const char* s) { return int(std::strlen(s)); }
inline int Length(const wchar_t* s) { return int(std::wcslen(s)); }

inline int Print(char* buf, int size, const char* format, va_list args) {
    return std::vsnprintf(buf, size_t(size), format, args);
}
inline int Print(wchar_t* buf, int size, const wchar_t* format, va_list args) {
    return Nox::vswprintf(buf, size, format, args);
}

template <typename T>
inline uint32_t Unsigned(T c) {
    return static_cast<typename std::make_unsigned<T>::type>(c);
}

// Tab to carriage return, space and the ideographic space.
template <typename T>
inline bool IsTrim(T c) {
    uint32_t u = Unsigned(c);
    return (u >= 9 && u <= 13) || u == 32 || u == 0x3000;
}

}  // namespace CStringDetail

template <typename T>
struct StringHelper {
    const T* text;  // not terminated in general
    int length;

    StringHelper() : text(nullptr), length(0) {}
    StringHelper(const T* s) : text(s), length(s ? CStringDetail::Length(s) : 0) {}
    StringHelper(const T* s, int n) : text(s), length(s ? n : 0) {}
    StringHelper(const CString<T>& s) : text(s.GetBuffer()), length(s.GetLength()) {}

    int Length() const { return length; }
    void CopyTo(T* dst) const {
        if (length > 0) std::memcpy(dst, text, sizeof(T) * size_t(length));
    }
};

// Two operands of a concatenation; L and R are helpers or nested expressions.
template <typename T, typename L, typename R>
struct StringExpression {
    L left;
    R right;

    StringExpression(const L& l, const R& r) : left(l), right(r) {}
    int Length() const { return left.Length() + right.Length(); }
    void CopyTo(T* dst) const {
        left.CopyTo(dst);
        right.CopyTo(dst + left.Length());
    }
};

template <typename T>
class CString {
public:
    Nox::Array<T> units;
    int length;

    CString() : units(1, 0), length(0) { units.Push(T(0)); }
    CString(const T* text) : CString() { *this = text; }
    CString(const CString& other) : CString() { *this = other; }
    explicit CString(const StringHelper<T>& h) : CString() { *this = h; }
    // n zero characters (length n) in exactly n + 1 units growing by growStep.
    CString(int n, int growStep) : units(n + 1, growStep), length(n) { units.Push(T(0), n + 1); }
    template <typename L, typename R>
    CString(const StringExpression<T, L, R>& e) : units(e.Length() + 1, 0), length(e.Length()) {
        units.Push(T(0), length + 1);
        if (units.count < length + 1) {  // no room: an empty string
            length = 0;
            if (units.count == 0) units.Push(T(0));
            return;
        }
        e.CopyTo(units.data);
    }

    // ------------------------------------------------------------ access

    const T* GetBuffer() const { return units.data; }
    T* GetBuffer() { return units.data; }
    const T* c_str() const { return units.data; }
    int GetLength() const { return length; }
    int GetBufferSize() const { return units.count; }
    bool IsEmpty() const { return length == 0; }
    T operator[](int i) const { return units.data[i]; }
    T& operator[](int i) { return units.data[i]; }

    // ------------------------------------------------------------ assignment

    // A null text empties the string.
    CString& operator=(const T* text) {
        if (!text) Clear();
        else AssignUnits(text, CStringDetail::Length(text));
        return *this;
    }
    CString& operator=(const CString& other) {
        if (&other != this) AssignUnits(other.units.data, other.length);
        return *this;
    }
    CString& operator=(const StringHelper<T>& h) {
        AssignUnits(h.text, h.length);
        return *this;
    }
    template <typename L, typename R>
    CString& operator=(const StringExpression<T, L, R>& e) {
        CString built(e);  // the expression may point into this string
        return *this = built;
    }

    // A null or empty operand (or the character 0) changes nothing.
    CString& operator+=(const T* text) {
        if (text) AppendUnits(text, CStringDetail::Length(text));
        return *this;
    }
    CString& operator+=(const CString& other) {
        AppendUnits(other.units.data, other.length);
        return *this;
    }
    CString& operator+=(T ch) {
        if (ch == T(0)) return *this;
        if (length + 1 >= units.count) units.Push(T(0), units.capacity);  // roughly doubles
        if (length + 1 >= units.count) return *this;
        units.data[length++] = ch;
        units.data[length] = 0;
        return *this;
    }

    // Exact: same length and identical units. A null text equals no string.
    bool operator==(const CString& other) const {
        return length == other.length && std::memcmp(units.data, other.units.data, sizeof(T) * size_t(length)) == 0;
    }
    bool operator==(const T* text) const {
        if (!text) return false;
        for (int i = 0; i < length; ++i)
            if (text[i] == 0 || text[i] != units.data[i]) return false;
        return text[length] == 0;
    }
    bool operator!=(const CString& other) const { return !(*this == other); }
    bool operator!=(const T* text) const { return !(*this == text); }

    // ------------------------------------------------------------ editing

    void Clear() {
        length = 0;
        units.data[0] = 0;
    }

    // Characters below n stay where they were; new room is zero. Nothing
    // changes when the storage cannot grow to n + 1 units.
    void SetLength(int n) {
        if (n < 0 || !Reserve(n + 1LL)) return;
        units.data[n] = 0;
        length = n;
    }

    void MakeLower() {
        for (int i = 0; i < length; ++i) {
            T& c = units.data[i];
            if constexpr (std::is_same<T, char>::value) {
                unsigned u = static_cast<unsigned char>(c);
                if (u < 128) c = T(std::tolower(int(u)));
            } else {
                c = T(std::towlower(static_cast<wint_t>(CStringDetail::Unsigned(c))));
            }
        }
    }

    void TrimLeft() {
        int n = 0;
        while (n < length && CStringDetail::IsTrim(units.data[n])) ++n;
        if (n == 0) return;
        std::memmove(units.data, units.data + n, sizeof(T) * size_t(length - n + 1));
        length -= n;
    }

    void TrimRight() {
        while (length > 0 && CStringDetail::IsTrim(units.data[length - 1])) --length;
        units.data[length] = 0;
    }

    // First occurrence of text at or after start, or -1.
    int IndexOf(int start, const T* text) const {
        if (start < 0) start = 0;
        if (!text || !text[0] || length == 0 || start >= length) return -1;
        int n = CStringDetail::Length(text);
        for (int i = start; i + n <= length; ++i)
            if (std::memcmp(units.data + i, text, sizeof(T) * size_t(n)) == 0) return i;
        return -1;
    }

    // at is clamped to [0, length]; returns the new length.
    int Insert(int at, const T* text) {
        if (!text) return length;
        return InsertUnits(at, text, CStringDetail::Length(text));
    }
    int Insert(int at, const CString& other) { return InsertUnits(at, other.units.data, other.length); }

    // Removes up to n characters from start (both clamped) and returns them.
    CString Cut(int start, int n) {
        if (start < 0) start = 0;
        if (start > length) start = length;
        if (n > length - start) n = length - start;
        if (n < 0) n = 0;
        CString piece;
        piece.AssignUnits(units.data + start, n);
        std::memmove(units.data + start, units.data + start + n, sizeof(T) * size_t(length - start - n + 1));
        length -= n;
        return piece;
    }

    // This string's characters that are (keep) or are not (!keep) in set.
    CString Span(const wchar_t* set, bool keep) const {
        CString out;
        if (!set) return out;
        for (int i = 0; i < length; ++i) {
            wchar_t c = wchar_t(units.data[i]);
            bool inSet = c != 0 && std::wcschr(set, c) != nullptr;
            if (inSet == keep) out += units.data[i];
        }
        return out;
    }

    // printf into this string; narrow by the C library, wide by Nox::vswprintf.
    // Returns the new length. The arguments must not point into this string.
    int Format(const T* format, ...) {
        va_list args;
        va_start(args, format);
        int n = FormatV(format, args);
        va_end(args);
        return n;
    }

    int FormatV(const T* format, va_list args) {
        if (!format || !format[0]) {
            Clear();
            return 0;
        }
        if (Inside(format)) {  // growing would move the format away
            CString copy(format);
            return FormatV(copy.units.data, args);
        }
        Reserve(2 * CStringDetail::Length(format) + 1);
        for (;;) {
            va_list attempt;  // every print walks the list afresh
            va_copy(attempt, args);
            int r = CStringDetail::Print(units.data, units.count, format, attempt);
            va_end(attempt);
            if (r < 0) {
                if (units.count > 4096) {
                    Clear();
                    return 0;
                }
                units.Push(T(0), units.capacity);
            } else if (r >= units.count) {
                if (!Reserve(r + 1LL)) {
                    Clear();
                    return 0;
                }
            } else {
                length = r;
                units.data[r] = 0;
                return r;
            }
        }
    }

    // Frees the storage and starts again from one zero unit.
    void Purge() {
        units.Purge();
        units.growStep = 0;
        units.EnsureCapacity(1);
        units.Push(T(0));
        length = 0;
    }

private:
    bool Inside(const T* p) const {
        uintptr_t a = uintptr_t(p), lo = uintptr_t(units.data), hi = uintptr_t(units.data + units.count);
        return a >= lo && a < hi;
    }

    // Grows the storage with zero units until it holds at least n; false
    // (storage unchanged) when it cannot.
    bool Reserve(long long n) {
        if (n <= units.count) return true;
        if (n > Nox::Array<T>::MaxCount()) return false;
        units.Push(T(0), int(n - units.count));
        return units.count >= n;
    }

    // src may point into this string's own storage.
    void AssignUnits(const T* src, int n) {
        if (!src || n <= 0) {
            Clear();
            return;
        }
        intptr_t offset = Inside(src) ? src - units.data : -1;
        if (!Reserve(n + 1LL)) return;
        if (offset >= 0) src = units.data + offset;
        std::memmove(units.data, src, sizeof(T) * size_t(n));
        units.data[n] = 0;
        length = n;
    }

    void AppendUnits(const T* src, int n) {
        if (!src || n <= 0) return;
        intptr_t offset = Inside(src) ? src - units.data : -1;
        if (!Reserve((long long)length + n + 1)) return;
        if (offset >= 0) src = units.data + offset;
        std::memmove(units.data + length, src, sizeof(T) * size_t(n));
        length += n;
        units.data[length] = 0;
    }

    int InsertUnits(int at, const T* src, int n) {
        if (!src || n <= 0) return length;
        if (Inside(src)) {  // the tail moves under the source
            CString copy(StringHelper<T>(src, n));
            return InsertUnits(at, copy.units.data, n);
        }
        if (at < 0) at = 0;
        if (at > length) at = length;
        if (!Reserve((long long)length + n + 1)) return length;
        std::memmove(units.data + at + n, units.data + at, sizeof(T) * size_t(length - at + 1));
        std::memcpy(units.data + at, src, sizeof(T) * size_t(n));
        length += n;
        return length;
    }
};

// Room for texts of n characters, the text kept: assigning or appending up
// to that length then allocates nothing (appending one character at a time
// grows by the units in use, not by the capacity, so the room is made in
// units).
template <typename T>
void ReserveLength(CString<T>& s, int n) {
    int keep = s.GetLength();
    if (n <= keep) return;
    s.SetLength(n);
    s.SetLength(keep);
}

// ---------------------------------------------------------------- concatenation

template <typename T>
using StringPair = StringExpression<T, StringHelper<T>, StringHelper<T>>;

template <typename T>
StringPair<T> operator+(const CString<T>& a, const CString<T>& b) {
    return StringPair<T>(StringHelper<T>(a), StringHelper<T>(b));
}
template <typename T>
StringPair<T> operator+(const CString<T>& a, const T* b) {
    return StringPair<T>(StringHelper<T>(a), StringHelper<T>(b));
}
template <typename T>
StringPair<T> operator+(const T* a, const CString<T>& b) {
    return StringPair<T>(StringHelper<T>(a), StringHelper<T>(b));
}
template <typename T>
StringPair<T> operator+(const StringHelper<T>& a, const StringHelper<T>& b) {
    return StringPair<T>(a, b);
}
template <typename T, typename L, typename R>
StringExpression<T, StringExpression<T, L, R>, StringHelper<T>> operator+(const StringExpression<T, L, R>& a,
                                                                          const CString<T>& b) {
    return {a, StringHelper<T>(b)};
}
template <typename T, typename L, typename R>
StringExpression<T, StringExpression<T, L, R>, StringHelper<T>> operator+(const StringExpression<T, L, R>& a,
                                                                          const T* b) {
    return {a, StringHelper<T>(b)};
}
template <typename T, typename L, typename R>
StringExpression<T, StringHelper<T>, StringExpression<T, L, R>> operator+(const CString<T>& a,
                                                                          const StringExpression<T, L, R>& b) {
    return {StringHelper<T>(a), b};
}
template <typename T, typename L, typename R>
StringExpression<T, StringHelper<T>, StringExpression<T, L, R>> operator+(const T* a,
                                                                          const StringExpression<T, L, R>& b) {
    return {StringHelper<T>(a), b};
}
template <typename T, typename L1, typename R1, typename L2, typename R2>
StringExpression<T, StringExpression<T, L1, R1>, StringExpression<T, L2, R2>> operator+(
    const StringExpression<T, L1, R1>& a, const StringExpression<T, L2, R2>& b) {
    return {a, b};
}

// ---------------------------------------------------------------- tokenizer

// Walks a wide text token by token without copying it. The caller keeps the
// text alive; CopyToken copies the current token into the token buffer.
class CStringTokenizer {
public:
    const wchar_t* text;
    CString<wchar_t> delimiters;
    CString<wchar_t> token;  // starts with room for 256 characters
    const wchar_t* cursor;
    const wchar_t* tokenStart;

    CStringTokenizer();
    CStringTokenizer(const wchar_t* text, const wchar_t* delimiters);

    // Starts over on a new text; the same as constructing with both.
    void Reset(const wchar_t* text, const wchar_t* delimiters);
    // Skips delimiters and spans the next token; false at the end of the text.
    bool FindToken();
    // The characters from tokenStart up to the cursor.
    StringHelper<wchar_t> CurrentToken() const;
    const CString<wchar_t>& CopyToken();

private:
    bool IsDelimiter(wchar_t c) const;
};
