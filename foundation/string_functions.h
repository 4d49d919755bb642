// Free functions on zero-terminated texts, and our own wide formatted printing.
//
// Sizes are in units (char or wchar_t) unless a name says bytes. Null texts are
// accepted where noted and never crash those functions.
#pragma once

#include <cstdarg>
#include <cstdint>

#include "foundation/array.h"

namespace Nox {

// ---------------------------------------------------------------- lengths and copies

int StringLengthA(const char* s);                // the C library's length
int StringLengthA_s(const char* s, int max);     // counts at most max bytes
int StringLengthW(const wchar_t* s);             // -1 for null
int StringLengthW_s(const wchar_t* s, int max);  // at most max units; -1 for null or max 0

char* StringCopyA(char* dst, const char* src);           // terminator included
wchar_t* StringCopyW(wchar_t* dst, const wchar_t* src);  // terminator included
// Copy at most 'bytes' characters (wide: bytes / 4 units), stopping before the
// source's terminator. No terminator is written: callers pre-clear dst.
char* StringCopyA_s(char* dst, int bytes, const char* src);
wchar_t* StringCopyW_s(wchar_t* dst, int bytes, const wchar_t* src);

// ---------------------------------------------------------------- formatting

// Result length, or -1 when the result and its terminator do not fit in size.
int StringPrintfA(char* buf, int size, const char* format, ...) __attribute__((format(printf, 3, 4)));
int StringPrintfW(wchar_t* buf, int size, const wchar_t* format, ...);

// Wide formatted printing with the C rules, except:
//  - conversions d i u o x p f e g a c s, matched without regard to case; an
//    upper-case letter gives upper-case digits, exponent and inf/nan;
//  - s is a narrow text (bytes widened unsigned), ls a wide text, lc a wide
//    character, c the argument's low byte; p the 32-bit value in hex, no prefix;
//  - a and g both print %g; the space flag is read and ignored;
//  - any other sequence (ld, lf, hd, *, n, ...) takes no argument: the
//    characters after the % are copied as they stand;
//  - the result is written only when it fits with its terminator; otherwise -1
//    and buf is left untouched.
// args is not consumed: the caller may print again with the same list.
int vswprintf(wchar_t* buf, int size, const wchar_t* format, va_list args);

// ---------------------------------------------------------------- comparison

// Case-insensitive: -1, 0 or 1 at the first difference; a text that ends first
// is lower. A null text equals only another null text and sorts before any text.
int StringCmpA_i(const char* a, const char* b);  // ASCII letters fold
int StringCmpW_i(const wchar_t* a, const wchar_t* b);  // towlower
// Over at most n characters. n <= 0: the narrow form gives 0, the wide form
// still compares the first character.
int StringCmpA_ni(const char* a, const char* b, int n);
int StringCmpW_ni(const wchar_t* a, const wchar_t* b, int n);

// ---------------------------------------------------------------- numbers

int atoi(const char* s);
double atof(const char* s);
// Parse the first 127 units, each cut to its low byte; null gives 0.
int wtoi(const wchar_t* s);
double wtof(const wchar_t* s);

// ---------------------------------------------------------------- narrow <-> wide

// With dst: copies until the terminator or size - 1 units, then terminates;
// returns the number copied. With a null dst: the source's length + 1.
// Wide to narrow keeps each unit's low byte; narrow to wide sign-extends each
// byte (0xE9 becomes the unit 0xFFFFFFE9, not U+00E9).
int WideToMultiByte(char* dst, const wchar_t* src, int size);
int MultiByteToWide(wchar_t* dst, const char* src, int size);
// The same with size min(srcCount + 1, dstSize); the result also goes to
// *outCount when outCount is not null.
int WideToMultiByte_s(int* outCount, char* dst, int dstSize, const wchar_t* src, int srcCount);
int MultiByteToWide_s(int* outCount, wchar_t* dst, int dstSize, const char* src, int srcCount);

inline uint32_t PtrToUInt(const void* p) { return uint32_t(uintptr_t(p)); }

// ---------------------------------------------------------------- wide stream

// The output stream under vswprintf. The format state applies to the next
// value written; specify resets it for every conversion.
struct WideStream {
    Array<wchar_t> text;   // output so far, no terminator
    Array<char> scratch;   // narrow staging for floating-point digits
    int precision;         // -1: the conversion's default
    int width;
    wchar_t fill;          // ' ' or '0'
    int base;              // 8, 10 or 16 for setUInt
    bool upperCase;
    bool left;
    bool positive;         // always show the sign
    bool showHex;          // show the base prefix (# flag)
    bool exponential;      // scientific notation
    bool general;          // %g notation; wins over exponential

    WideStream();
};

void resetFormat(WideStream& s);
void setPrecision(WideStream& s, int n);
void setFill(WideStream& s, wchar_t ch);
void setWidth(WideStream& s, int n);
void setUpperCase(WideStream& s);
void setLeft(WideStream& s);
void setPositive(WideStream& s);
void setShowHex(WideStream& s);
void setExponential(WideStream& s);
// Take the next argument (int, unsigned int, double) and write it.
void setInt(WideStream& s, va_list* args);
void setUInt(WideStream& s, va_list* args);
void setDouble(WideStream& s, va_list* args);
// cursor points just after a %. Parses one conversion, writes its argument and
// moves cursor past it; false (cursor unchanged, nothing taken) when the
// sequence is not a conversion.
bool specify(WideStream& s, const wchar_t*& cursor, va_list* args);

}  // namespace Nox
