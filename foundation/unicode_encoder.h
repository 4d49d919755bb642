// UnicodeEncoder: incremental decoding of a byte stream into wide text (and
// encoding back), through one reusable buffer.
//
// BeginDecode detects the encoding from a byte-order mark; text without one is
// UTF-8. UTF-16BE and UTF-32 input decode to empty text (their converters
// convert nothing). The stream stays the caller's.
#pragma once

#include "foundation/array.h"
#include "foundation/cstring.h"
#include "foundation/text_encoding.h"

class IIOStream;

class UnicodeEncoder {
public:
    enum Encoding { ENCODING_UTF8 = 0, ENCODING_UTF16 = 1, ENCODING_UTF32 = 2 };

    UnicodeEncoder();
    virtual ~UnicodeEncoder();

    // Reads the mark and leaves the stream right after it. An empty source
    // leaves no stream: Decode then gives nothing.
    void BeginDecode(IIOStream& source, int bufferSize);
    // Appends up to maxChars characters to text; result the number appended.
    // A sequence cut by the end of one read is completed by the next.
    int Decode(CString<wchar_t>& text, int maxChars);
    // The same into dst, which holds maxChars characters (no terminator).
    int Decode(wchar_t* dst, int maxChars);

    // Writes the mark of e (UTF-16 and UTF-32 little-endian).
    void BeginEncode(IIOStream& target, Encoding e, int bufferSize);
    // Result: the characters written.
    int Encode(const CString<wchar_t>& text);

    int GetEncoding() const { return encoding; }

private:
    UnicodeEncoder(const UnicodeEncoder&) = delete;
    UnicodeEncoder& operator=(const UnicodeEncoder&) = delete;

    IIOStream* stream;
    Nox::Array<unsigned char> buffer;  // its whole capacity is the work room
    int encoding;
    UnicodeConverter convert;
    int pending;  // undecoded bytes kept at the front of the buffer
};
