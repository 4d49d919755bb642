// Strings on streams, byte-order marks, and whole-stream conversion to 16- or
// 32-bit little-endian text.
#pragma once

#include "foundation/cstring.h"

class IIOStream;

// text = n characters read as 16-bit little-endian units; result the bytes
// read. n < 1 reads nothing and leaves text. A short read keeps only the whole
// units that arrived.
int ReadStringW(IIOStream& stream, CString<wchar_t>& text, int n);
// text = n bytes read; result the bytes read (a short read keeps those only).
int ReadStringA(IIOStream& stream, CString<char>& text, int n);
// Each character as its low 16 bits, little-endian, no terminator; result the
// bytes written.
int WriteStringW(IIOStream& stream, const CString<wchar_t>& text);
int WriteStringA(IIOStream& stream, const CString<char>& text);

void WriteBOM_UTF16(IIOStream& stream);
void WriteBOM_UTF32(IIOStream& stream);

// The whole rest of source to 16-bit little-endian text in target, which
// always starts with the mark FF FE: FF FE input is copied, FE FF input
// byte-swapped, anything else (an EF BB BF mark skipped) decoded as UTF-8. An
// odd tail byte is dropped. Result: the bytes written.
int ConvertToUTF16(IIOStream& source, IIOStream& target);
// The same to 32-bit little-endian units, always starting with FF FE 00 00:
// UTF-32LE copied, UTF-32BE swapped, UTF-16 units widened (surrogates not
// combined), any other input widened byte by byte. Partial tail units are dropped.
int ConvertToUTF32(IIOStream& source, IIOStream& target);
int ConvertToUTF(IIOStream& source, IIOStream& target);
