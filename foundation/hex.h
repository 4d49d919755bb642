// Hexadecimal text for binary data.
#pragma once

// Two upper-case digits per byte and a terminator; returns 2 * n.
int DataToHex(const void* data, int n, char* out);
// One byte per pair of digits (either case); a trailing odd digit is
// ignored and characters are not validated. Returns the byte count.
int HexToData(const char* text, void* out);
// The value of wide hexadecimal text: a leading "0x" is skipped and
// characters that are not hexadecimal digits are passed over.
unsigned wtoh(const wchar_t* text);
