// Text encodings: buffer converters between UTF-8, UTF-16 and UTF-32, and a few
// whole-buffer helpers for 16-bit text.
//
// Every converter has the same shape: it reads at most srcBytes from src, writes
// at most dstBytes to dst, reports the bytes it used of each through consumed and
// produced, and returns produced. Sources named LE or BE are read in that byte
// order; "16-bit units" and "32-bit units" are written in host order, so a
// destination can be read as uint16_t or wchar_t directly.
//
// The UTF-8 decoder is lenient on purpose (XML and scripts from old tools): stray
// continuation bytes stand for themselves, a short sequence ends at the first
// byte that is not a continuation, and nothing checks for overlong forms. A zero
// byte ends UTF-8 text. Several converters convert nothing (UTF-16BE and UTF-32
// input): text in those encodings decodes to empty text.
#pragma once

#include "foundation/cstring.h"

#include <cstdint>

typedef int (*UnicodeConverter)(const unsigned char* src, int srcBytes, unsigned char* dst, int dstBytes,
                                int& consumed, int& produced);

// Decoders (source encoding to 16- or 32-bit units).
int DecodeUTF8_UTF32(const unsigned char* src, int srcBytes, unsigned char* dst, int dstBytes, int& consumed,
                     int& produced);
// Code points above U+FFFF keep only their low 16 bits.
int DecodeUTF8_UTF16(const unsigned char* src, int srcBytes, unsigned char* dst, int dstBytes, int& consumed,
                     int& produced);
// Each unit is widened alone: surrogate pairs are not combined.
int DecodeUTF16LE_UTF32(const unsigned char* src, int srcBytes, unsigned char* dst, int dstBytes, int& consumed,
                        int& produced);
int DecodeUTF16LE_UTF16(const unsigned char* src, int srcBytes, unsigned char* dst, int dstBytes, int& consumed,
                        int& produced);
int DecodeUTF16BE_UTF16(const unsigned char* src, int srcBytes, unsigned char* dst, int dstBytes, int& consumed,
                        int& produced);
// Low 16 bits of each 32-bit unit.
int DecodeUTF32LE_UTF16(const unsigned char* src, int srcBytes, unsigned char* dst, int dstBytes, int& consumed,
                        int& produced);
int DecodeUTF32BE_UTF16(const unsigned char* src, int srcBytes, unsigned char* dst, int dstBytes, int& consumed,
                        int& produced);
// These convert nothing (consumed and produced 0).
int DecodeUTF16BE_UTF32(const unsigned char* src, int srcBytes, unsigned char* dst, int dstBytes, int& consumed,
                        int& produced);
int DecodeUTF32LE_UTF32(const unsigned char* src, int srcBytes, unsigned char* dst, int dstBytes, int& consumed,
                        int& produced);
int DecodeUTF32BE_UTF32(const unsigned char* src, int srcBytes, unsigned char* dst, int dstBytes, int& consumed,
                        int& produced);

// Encoders from host-order units. The 16-bit source forms convert nothing.
int DecodeUTF16_UTF8(const unsigned char* src, int srcBytes, unsigned char* dst, int dstBytes, int& consumed,
                     int& produced);
int DecodeUTF16_UTF16(const unsigned char* src, int srcBytes, unsigned char* dst, int dstBytes, int& consumed,
                      int& produced);
int DecodeUTF16_UTF32(const unsigned char* src, int srcBytes, unsigned char* dst, int dstBytes, int& consumed,
                      int& produced);
// The UTF-32 encoders are real: standard UTF-8, UTF-16LE with surrogate pairs,
// UTF-32LE. A unit that is no Unicode scalar value (negative, a surrogate or
// above U+10FFFF) is written as U+FFFD. A unit whose encoding does not fit the
// destination is left for the next call.
int DecodeUTF32_UTF8(const unsigned char* src, int srcBytes, unsigned char* dst, int dstBytes, int& consumed,
                     int& produced);
int DecodeUTF32_UTF16(const unsigned char* src, int srcBytes, unsigned char* dst, int dstBytes, int& consumed,
                      int& produced);
int DecodeUTF32_UTF32(const unsigned char* src, int srcBytes, unsigned char* dst, int dstBytes, int& consumed,
                      int& produced);

// Strict UTF-8 for text that crosses to the Java side: every ill-formed
// subsequence becomes one U+FFFD (the Unicode "maximal subpart" practice, as
// Java, Python and browsers do), and a zero byte is an ordinary character. A
// well-formed prefix cut by the end of the source waits for the next call;
// final is true when no more bytes follow, and then such a prefix is one U+FFFD.
int DecodeUTF8Strict_UTF32(const unsigned char* src, int srcBytes, unsigned char* dst, int dstBytes, bool final,
                           int& consumed, int& produced);

// Byte-order mark value of both wide encodings.
uint32_t GetBOM_UTF16();
uint32_t GetBOM_UTF32();

// 16-bit units ConvertToUnicode needs, terminator included.
int GetRequiredUnicodeSize(const unsigned char* data, int bytes);
// 16-bit little-endian text with a 0 terminator: after FF FE the rest is copied,
// after FE FF it is byte-swapped, otherwise each byte becomes one unit. dst must
// hold GetRequiredUnicodeSize units. Nothing for empty or null arguments.
void ConvertToUnicode(const unsigned char* data, int bytes, uint16_t* dst);
// n characters to their low bytes, then a terminator (dst holds n + 1).
void ConvertToAnsi(const wchar_t* wide, int n, char* dst);
// Start of the 1-based line of 16-bit text whose lines end with CR or CR LF, or
// null when the text has fewer lines; length (when given) counts the units
// before the line's CR.
const uint16_t* GetUnicodeLine(const uint16_t* text, int units, int line, int* length);
int GetUnicodeLineLength(const uint16_t* text, int units, int line);

// narrow gets the wide text's length; each character becomes its low byte.
// For names and ids, which are ASCII; never for text the player sees.
void ConvertWtoA(const CString<wchar_t>& wide, CString<char>& narrow);
// wide gets the narrow text's length; each byte becomes one character,
// sign-extended (0xE9 becomes 0xFFFFFFE9, not U+00E9).
void ConvertAtoW(const CString<char>& narrow, CString<wchar_t>& wide);

// Real UTF-8 for text crossing to and from the Java side. Units that are no
// characters (see DecodeUTF32_UTF8) and ill-formed input become U+FFFD.
void ConvertWtoUTF8(const CString<wchar_t>& wide, CString<char>& utf8);
// A null text gives an empty string.
void ConvertUTF8toW(const char* utf8, CString<wchar_t>& wide);
