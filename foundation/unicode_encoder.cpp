/*
 * Turns a byte stream into 32-bit characters and back through one work buffer and a converter
 * picked at the start. BeginDecode or BeginEncode must come first, since they set the stream, the
 * converter and the buffer that the later calls use. Decoding reads behind the bytes left over
 * from the previous pass, converts what it can and moves the rest to the front, so repeated calls
 * continue where the last one stopped. Both directions share this state, so one object does one
 * job at a time.
 */
#include "foundation/unicode_encoder.h"

#include "foundation/io_stream.h"

#include <cstring>

namespace {

struct Mark {
    unsigned char bytes[4];
    int length;
    int encoding;
    UnicodeConverter convert;
};

// First match wins.
const Mark kMarks[] = {
    {{0xFF, 0xFE, 0x00, 0x00}, 4, UnicodeEncoder::ENCODING_UTF32, DecodeUTF32LE_UTF32},
    {{0x00, 0x00, 0xFE, 0xFF}, 4, UnicodeEncoder::ENCODING_UTF32, DecodeUTF32BE_UTF32},
    {{0xEF, 0xBB, 0xBF, 0x00}, 3, UnicodeEncoder::ENCODING_UTF8, DecodeUTF8_UTF32},
    {{0xFE, 0xFF, 0x00, 0x00}, 2, UnicodeEncoder::ENCODING_UTF16, DecodeUTF16BE_UTF32},
    {{0xFF, 0xFE, 0x00, 0x00}, 2, UnicodeEncoder::ENCODING_UTF16, DecodeUTF16LE_UTF32},
};

inline int Min(int a, int b) { return a < b ? a : b; }

}  // namespace

UnicodeEncoder::UnicodeEncoder() : stream(nullptr), encoding(0), convert(nullptr), pending(0) {}

UnicodeEncoder::~UnicodeEncoder() {}

void UnicodeEncoder::BeginDecode(IIOStream& source, int bufferSize) {
    stream = nullptr;
    pending = 0;
    encoding = ENCODING_UTF8;
    convert = DecodeUTF8_UTF32;
    int start = source.GetOffset();
    unsigned char head[4] = {};
    int got = 0;
    // A read may give fewer bytes than asked, so this goes on until four are there or nothing more
    // comes.
    for (int n = 1; got < 4 && n > 0; got += n) n = source.Read(head + got, 4 - got);
    if (got <= 0) return;
    int skip = 0;
    for (const Mark& m : kMarks) {
        // The length test keeps the zero padding of head from matching: a source of just FF FE has
        // got = 2 and is taken as UTF-16, not UTF-32.
        if (got >= m.length && std::memcmp(head, m.bytes, size_t(m.length)) == 0) {
            encoding = m.encoding;
            convert = m.convert;
            skip = m.length;
            break;
        }
    }
    // Gives back what was read beyond the mark: after a UTF-8 mark the stream stands at start + 3,
    // without a mark at start again.
    source.Seek(start + skip, IIOStream::STREAM_SEEK_BEGIN);
    stream = &source;
    buffer.EnsureCapacity(bufferSize);
}

int UnicodeEncoder::Decode(wchar_t* dst, int maxChars) {
    if (!stream || maxChars < 1 || !convert || !dst) return 0;
    const int room = buffer.capacity;
    int appended = 0;
    for (;;) {
        // New bytes go behind the kept ones. With a full buffer nothing is read, and the pass
        // works on the kept bytes alone.
        int got = room > pending ? stream->Read(buffer.data + pending, room - pending) : 0;
        if (got < 0) got = 0;
        if (got == 0 && pending == 0) break;
        int available = pending + got;
        int pos = 0;
        int passConsumed = 0;
        for (;;) {
            // no more characters than bytes in the buffer can come of one step
            int c = Min(Min(room, 1 << 28), maxChars - appended);
            int consumed = 0, produced = 0;
            convert(buffer.data + pos, available - pos, reinterpret_cast<unsigned char*>(dst + appended), c * 4,
                    consumed, produced);
            appended += produced / 4;
            pos += consumed;
            passConsumed += consumed;
            // Ends when all bytes are used, when the converter cannot go on (a sequence cut off at
            // the end) or when dst is full.
            if (pos >= available || consumed == 0 || appended >= maxChars) break;
        }
        pending = available - pos;
        // If a read ends after E2 82, those two bytes move to the front, and the AC of the next
        // read completes the character.
        if (pending > 0 && pos > 0) std::memmove(buffer.data, buffer.data + pos, size_t(pending));
        // Bytes not yet converted stay pending for the next call.
        if (appended >= maxChars) break;
        if (passConsumed == 0 && got == 0) {
            pending = 0;  // bytes that never decode are dropped
            break;
        }
    }
    return appended;
}

int UnicodeEncoder::Decode(CString<wchar_t>& text, int maxChars) {
    if (!stream || maxChars < 1 || !convert) return 0;
    // the text grows a buffer's worth at a time; a buffer below one
    // character of room decodes nothing
    const int stepChars = buffer.capacity / 4;
    if (stepChars < 1) return 0;
    int appended = 0;
    while (appended < maxChars) {
        int c = Min(stepChars, maxChars - appended);
        int start = text.GetLength();
        text.SetLength(start + c);
        if (text.GetLength() != start + c) break;  // the text cannot grow
        int n = Decode(text.GetBuffer() + start, c);
        // Cuts the text back to what was really decoded. A short result means the source has no
        // more to give, so the loop ends.
        text.SetLength(start + n);
        appended += n;
        if (n < c) break;
    }
    return appended;
}

void UnicodeEncoder::BeginEncode(IIOStream& target, Encoding e, int bufferSize) {
    static const unsigned char kUtf8[] = {0xEF, 0xBB, 0xBF};
    static const unsigned char kUtf16[] = {0xFF, 0xFE};
    static const unsigned char kUtf32[] = {0xFF, 0xFE, 0x00, 0x00};
    encoding = e;
    pending = 0;
    switch (e) {
    case ENCODING_UTF16:
        target.Write(kUtf16, 2);
        convert = DecodeUTF32_UTF16;
        break;
    case ENCODING_UTF32:
        target.Write(kUtf32, 4);
        convert = DecodeUTF32_UTF32;
        break;
    default:
        target.Write(kUtf8, 3);
        convert = DecodeUTF32_UTF8;
        break;
    }
    stream = &target;
    buffer.EnsureCapacity(bufferSize);
}

int UnicodeEncoder::Encode(const CString<wchar_t>& text) {
    if (!stream || !convert) return 0;
    const unsigned char* src = reinterpret_cast<const unsigned char*>(text.GetBuffer());
    const int room = buffer.capacity;
    // Half the buffer's bytes, counted in 4-byte characters: a room of 1024 gives 128 characters,
    // which need at most 512 bytes even at four bytes each.
    const int chunkChars = room / 2 / 4;
    int done = 0;
    while (done < text.GetLength()) {
        int chars = Min(chunkChars, text.GetLength() - done);
        int consumed = 0, produced = 0;
        convert(src + done * 4, chars * 4, buffer.data, room, consumed, produced);
        // A converter that takes nothing would loop forever here, so the result can be less than
        // the text's length.
        if (consumed == 0) break;
        stream->Write(buffer.data, produced);
        done += consumed / 4;
    }
    return done;
}
