/*
 * Measures, copies, compares and converts zero-terminated narrow and wide texts, and prints wide
 * text with its own formatter. The formatter copies plain characters into a per-thread stream and
 * calls specify at each percent sign, which sets the stream's format state and has a writer append
 * the padded value. Only the finished text goes to the caller's buffer. Integers are laid out
 * here, while floating-point digits come from the C library through a narrow scratch buffer.
 */
#include "foundation/string_functions.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>

namespace Nox {

// ---------------------------------------------------------------- lengths and copies

int StringLengthA(const char* s) { return int(std::strlen(s)); }

int StringLengthA_s(const char* s, int max) {
    // Null counts as an empty text here, while the wide twin reports -1 for it.
    if (!s || max <= 0) return 0;
    return int(strnlen(s, size_t(max)));
}

int StringLengthW(const wchar_t* s) { return s ? int(std::wcslen(s)) : -1; }

int StringLengthW_s(const wchar_t* s, int max) {
    if (!s || max <= 0) return -1;
    // The bound is tested before the unit is read, so a text without a terminator is not read past
    // max.
    int n = 0;
    while (n < max && s[n]) ++n;
    return n;
}

char* StringCopyA(char* dst, const char* src) { return std::strcpy(dst, src); }

wchar_t* StringCopyW(wchar_t* dst, const wchar_t* src) { return std::wcscpy(dst, src); }

char* StringCopyA_s(char* dst, int bytes, const char* src) {
    for (int i = 0; i < bytes && src[i]; ++i) dst[i] = src[i];
    return dst;
}

wchar_t* StringCopyW_s(wchar_t* dst, int bytes, const wchar_t* src) {
    // Rounds down to whole units: where wchar_t has 4 bytes, 10 bytes allow 2 units.
    int units = bytes / int(sizeof(wchar_t));
    for (int i = 0; i < units && src[i]; ++i) dst[i] = src[i];
    return dst;
}

// ---------------------------------------------------------------- formatting

int StringPrintfA(char* buf, int size, const char* format, ...) {
    if (!buf || size <= 0) return -1;
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(buf, size_t(size), format, args);
    va_end(args);
    // vsnprintf returns the length the whole text would have, so n == size already means that the
    // last character gave way to the terminator. In that case buf holds the shortened text,
    // whereas the wide form leaves buf untouched.
    return (n < 0 || n >= size) ? -1 : n;
}

int StringPrintfW(wchar_t* buf, int size, const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    // Inside this namespace the name means the function below, not the C library's.
    int n = vswprintf(buf, size, format, args);
    va_end(args);
    return n;
}

int vswprintf(wchar_t* buf, int size, const wchar_t* format, va_list args) {
    if (!format) return -1;
    // One stream per thread keeps its storage, so steady formatting never allocates.
    static thread_local WideStream stream;
    stream.text.RemoveAll();

    va_list ap;
    // specify advances the list through a pointer, so it works on a copy and the caller's list
    // keeps its place. The copy is also needed for its type: where va_list is an array, a
    // parameter of that type has decayed to a pointer and its address is no va_list*.
    va_copy(ap, args);
    const wchar_t* f = format;
    while (*f) {
        if (*f != L'%') {
            stream.text.Push(*f++);
            continue;
        }
        ++f;
        // On false f has not moved, so the loop goes on with the characters after the percent
        // sign: %5ld prints 5ld. A percent sign at the very end leaves f on the terminator and
        // adds nothing.
        specify(stream, f, &ap);  // not a conversion: the rest copies as text
    }
    va_end(ap);

    int n = stream.text.count;
    // The terminator needs a unit of its own: 5 characters require a size of at least 6. A null
    // buf gives -1 too, so this call cannot be used to measure a text.
    if (!buf || size <= n) return -1;
    if (n > 0) std::memcpy(buf, stream.text.data, sizeof(wchar_t) * size_t(n));
    buf[n] = 0;
    return n;
}

// ---------------------------------------------------------------- comparison

namespace {

unsigned LowerA(char c) {
    // Going through unsigned char keeps bytes from 0x80 up positive, so they sort after ASCII even
    // where char is signed.
    unsigned u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') ? u + 32 : u;
}

uint32_t LowerW(wchar_t c) {
    return uint32_t(std::towlower(static_cast<wint_t>(static_cast<uint32_t>(c))));
}

// Null equals only null and sorts first; 2 means "both real, go on".
int CompareNulls(const void* a, const void* b) {
    // The same pointer on both sides is also equal, without a character being read.
    if (a == b) return 0;
    if (!a) return -1;
    if (!b) return 1;
    return 2;
}

}  // namespace

int StringCmpA_i(const char* a, const char* b) {
    int nulls = CompareNulls(a, b);
    if (nulls != 2) return nulls;
    for (;; ++a, ++b) {
        unsigned ca = LowerA(*a), cb = LowerA(*b);
        // The terminator is 0 and thus lower than any other value, which puts a prefix first: "ab"
        // against "ABC" ends at 0 against 'c' and gives -1.
        if (ca != cb) return ca < cb ? -1 : 1;
        // Both characters are equal at this point, so testing one of them for the end covers both
        // texts.
        if (!ca) return 0;
    }
}

int StringCmpW_i(const wchar_t* a, const wchar_t* b) {
    int nulls = CompareNulls(a, b);
    if (nulls != 2) return nulls;
    for (;; ++a, ++b) {
        uint32_t ca = LowerW(*a), cb = LowerW(*b);
        if (ca != cb) return ca < cb ? -1 : 1;
        if (!ca) return 0;
    }
}

int StringCmpA_ni(const char* a, const char* b, int n) {
    // The null test comes before n is looked at: null against a text gives -1 even for n = 0.
    int nulls = CompareNulls(a, b);
    if (nulls != 2) return nulls;
    for (int i = 0; i < n; ++i) {
        unsigned ca = LowerA(a[i]), cb = LowerA(b[i]);
        if (ca != cb) return ca < cb ? -1 : 1;
        if (!ca) return 0;
    }
    return 0;
}

int StringCmpW_ni(const wchar_t* a, const wchar_t* b, int n) {
    int nulls = CompareNulls(a, b);
    if (nulls != 2) return nulls;
    int i = 0;
    do {  // the first character is compared even for n <= 0
        uint32_t ca = LowerW(a[i]), cb = LowerW(b[i]);
        if (ca != cb) return ca < cb ? -1 : 1;
        if (!ca) return 0;
    } while (++i < n);
    return 0;
}

// ---------------------------------------------------------------- numbers

int atoi(const char* s) { return std::atoi(s); }

double atof(const char* s) { return std::atof(s); }

namespace {

// The first 127 units cut to bytes; a stack buffer keeps the parse reentrant.
void NarrowForParse(char (&buf)[128], const wchar_t* s) {
    int n = 0;
    if (s) {
        // Stops at 127 to leave room for the terminator. Each unit keeps only its low byte, so
        // U+0131 is parsed as the digit '1'.
        while (n < 127 && s[n]) {
            buf[n] = char(static_cast<uint32_t>(s[n]) & 0xFF);
            ++n;
        }
    }
    buf[n] = 0;
}

}  // namespace

int wtoi(const wchar_t* s) {
    char buf[128];
    NarrowForParse(buf, s);
    return std::atoi(buf);
}

double wtof(const wchar_t* s) {
    char buf[128];
    NarrowForParse(buf, s);
    return std::atof(buf);
}

// ---------------------------------------------------------------- narrow <-> wide

int WideToMultiByte(char* dst, const wchar_t* src, int size) {
    // The measured size includes the terminator, but the count returned by a copy does not: for
    // "abc" a null dst gives 4, and copying with size 4 returns 3.
    if (!dst) return src ? int(std::wcslen(src)) + 1 : 1;
    if (size <= 0) return 0;
    int n = 0;
    if (src) {
        while (n < size - 1 && src[n]) {
            dst[n] = char(static_cast<uint32_t>(src[n]) & 0xFF);
            ++n;
        }
    }
    dst[n] = 0;
    return n;
}

int MultiByteToWide(wchar_t* dst, const char* src, int size) {
    if (!dst) return src ? int(std::strlen(src)) + 1 : 1;
    if (size <= 0) return 0;
    int n = 0;
    if (src) {
        while (n < size - 1 && src[n]) {
            // The explicit signed char gives the same sign extension on platforms where plain char
            // is unsigned.
            dst[n] = wchar_t(static_cast<signed char>(src[n]));
            ++n;
        }
    }
    dst[n] = 0;
    return n;
}

namespace {

int BoundedSize(int dstSize, int srcCount) {
    // The extra unit is for the terminator. With srcCount 3, a dstSize of 3 allows 2 characters
    // and a dstSize of 10 allows all 3. A negative srcCount gives size 0, and then nothing is
    // written to dst, not even a terminator.
    int bySource = srcCount < 0 ? 0 : srcCount + 1;
    return bySource < dstSize ? bySource : dstSize;
}

}  // namespace

int WideToMultiByte_s(int* outCount, char* dst, int dstSize, const wchar_t* src, int srcCount) {
    int n = WideToMultiByte(dst, src, BoundedSize(dstSize, srcCount));
    if (outCount) *outCount = n;
    return n;
}

int MultiByteToWide_s(int* outCount, wchar_t* dst, int dstSize, const char* src, int srcCount) {
    int n = MultiByteToWide(dst, src, BoundedSize(dstSize, srcCount));
    if (outCount) *outCount = n;
    return n;
}

// ---------------------------------------------------------------- wide stream

WideStream::WideStream() { resetFormat(*this); }

// Resets the format state only. Text and scratch stay, because the output of one print gathers in
// text over many conversions.
void resetFormat(WideStream& s) {
    s.precision = -1;
    s.width = 0;
    s.fill = L' ';
    s.base = 10;
    s.upperCase = false;
    s.left = false;
    s.positive = false;
    s.showHex = false;
    s.exponential = false;
    s.general = false;
}

void setPrecision(WideStream& s, int n) { s.precision = n; }
void setFill(WideStream& s, wchar_t ch) { s.fill = ch; }
void setWidth(WideStream& s, int n) { s.width = n; }
void setUpperCase(WideStream& s) { s.upperCase = true; }
void setLeft(WideStream& s) { s.left = true; }
void setPositive(WideStream& s) { s.positive = true; }
void setShowHex(WideStream& s) { s.showHex = true; }
void setExponential(WideStream& s) { s.exponential = true; }

namespace {

void PushRepeated(WideStream& s, wchar_t ch, int n) {
    if (n > 0) s.text.Push(ch, n);
}

// Pads a run of characters to the field width with spaces.
void WriteField(WideStream& s, const wchar_t* body, int n) {
    // The width is a minimum: a body longer than it makes pad negative and is written whole.
    int pad = s.width - n;
    if (pad > 0 && !s.left) PushRepeated(s, L' ', pad);
    for (int i = 0; i < n; ++i) s.text.Push(body[i]);
    if (pad > 0 && s.left) PushRepeated(s, L' ', pad);
}

// Writes spaces, prefix, zeros and digits in that order, or the spaces last when left-aligned. For
// %8.3d and -5 there is one digit, minDigits is 3 and pad is 8 - 1 - 3 = 4, which gives four
// spaces and then -005.
void WriteInteger(WideStream& s, uint32_t magnitude, bool negative, bool isSigned, int base) {
    const char* digitSet = s.upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    wchar_t digits[16];  // reversed; 11 octal digits at most
    int n = 0;
    for (uint32_t v = magnitude; v; v /= uint32_t(base)) digits[n++] = wchar_t(digitSet[v % uint32_t(base)]);
    // As in C, the value 0 with an explicit precision of 0 prints no digits at all.
    if (magnitude == 0 && s.precision != 0) digits[n++] = L'0';

    char prefix[3];
    int prefixLen = 0;
    if (negative) prefix[prefixLen++] = '-';
    else if (isSigned && s.positive) prefix[prefixLen++] = '+';
    // Zero gets no 0x even with the # flag, which is also the C rule.
    if (s.showHex && base == 16 && magnitude != 0) {
        prefix[prefixLen++] = '0';
        prefix[prefixLen++] = s.upperCase ? 'X' : 'x';
    }

    int minDigits = s.precision > n ? s.precision : n;
    // The # flag promises octal output a leading zero and adds one only when none is there: 8
    // prints as 010, while 0 stays a single 0.
    if (s.showHex && base == 8 && (n == 0 || digits[n - 1] != L'0') && minDigits <= n) minDigits = n + 1;

    // Zero fill goes between the prefix and the digits, as printf does.
    int pad = s.width - prefixLen - minDigits;
    // A given precision already fixes the number of digits, so it turns zero fill off and the
    // field is padded with spaces.
    bool zeroFill = s.fill == L'0' && s.precision < 0 && !s.left;
    if (pad > 0 && !s.left && !zeroFill) PushRepeated(s, L' ', pad);
    for (int i = 0; i < prefixLen; ++i) s.text.Push(wchar_t(prefix[i]));
    if (pad > 0 && zeroFill) PushRepeated(s, L'0', pad);
    PushRepeated(s, L'0', minDigits - n);
    for (int i = n - 1; i >= 0; --i) s.text.Push(digits[i]);
    if (pad > 0 && s.left) PushRepeated(s, L' ', pad);
}

void WriteText(WideStream& s, const wchar_t* text, int n) {
    if (s.precision >= 0 && n > s.precision) n = s.precision;
    WriteField(s, text, n);
}

void WriteNarrowText(WideStream& s, const char* text) {
    if (!text) text = "(null)";
    // Measures the whole text before the precision cuts it, so the text must be terminated even
    // when a precision is given.
    int n = int(std::strlen(text));
    if (s.precision >= 0 && n > s.precision) n = s.precision;
    int pad = s.width - n;
    if (pad > 0 && !s.left) PushRepeated(s, L' ', pad);
    // Widened unsigned, so 0xE9 becomes U+00E9 here, unlike in MultiByteToWide.
    for (int i = 0; i < n; ++i) s.text.Push(wchar_t(static_cast<unsigned char>(text[i])));
    if (pad > 0 && s.left) PushRepeated(s, L' ', pad);
}

void WriteDouble(WideStream& s, double value) {
    // The C library prints the digits; width and fill are ours so that the
    // staging buffer stays small whatever the width.
    char spec[16];
    // Builds a format such as %+#.*E, whose 6 characters and terminator fit easily. The width is
    // left out on purpose.
    int k = 0;
    spec[k++] = '%';
    if (s.positive) spec[k++] = '+';
    if (s.showHex) spec[k++] = '#';
    spec[k++] = '.';
    spec[k++] = '*';
    char conv = s.general ? 'g' : s.exponential ? 'e' : 'f';
    spec[k++] = s.upperCase ? char(conv - 32) : conv;
    spec[k] = 0;
    // Since the format always contains .*, a precision must always be passed; 6 is the C default.
    int precision = s.precision < 0 ? 6 : s.precision;

    if (s.scratch.capacity < 64) s.scratch.EnsureCapacity(64);
    int n = std::snprintf(s.scratch.data, size_t(s.scratch.capacity), spec, precision, value);
    if (n < 0) return;
    // snprintf reports the full length even when it had to cut, so one retry with n + 1 bytes is
    // enough. 1e300 under %f takes 308 characters and goes this way if the buffer still has its
    // initial 64.
    if (n >= s.scratch.capacity) {
        s.scratch.EnsureCapacity(n + 1);
        n = std::snprintf(s.scratch.data, size_t(s.scratch.capacity), spec, precision, value);
    }
    const char* digits = s.scratch.data;
    // The sign is split off so that zero fill lands behind it: -1.5 under %08.2f has n = 5 and pad
    // = 3 and prints -0001.50.
    int prefixLen = (digits[0] == '-' || digits[0] == '+') ? 1 : 0;
    // Infinities and NaN are padded with spaces, since zeros in front of them would make no sense.
    bool zeroFill = s.fill == L'0' && !s.left && std::isfinite(value);
    int pad = s.width - n;
    if (pad > 0 && !s.left && !zeroFill) PushRepeated(s, L' ', pad);
    for (int i = 0; i < prefixLen; ++i) s.text.Push(wchar_t(digits[i]));
    if (pad > 0 && zeroFill) PushRepeated(s, L'0', pad);
    for (int i = prefixLen; i < n; ++i) s.text.Push(wchar_t(digits[i]));
    if (pad > 0 && s.left) PushRepeated(s, L' ', pad);
}

// Reads a run of decimal digits; false when it would pass the limit.
bool ReadNumber(const wchar_t*& p, int& out) {
    const int kLimit = 1 << 20;  // no sane field is wider; keeps a bad format from eating memory
    int v = 0;
    while (*p >= L'0' && *p <= L'9') {
        v = v * 10 + int(*p - L'0');
        // Testing after each digit also keeps v from overflowing: it never exceeds ten times the
        // limit plus 9.
        if (v > kLimit) return false;
        ++p;
    }
    out = v;
    return true;
}

wchar_t LowerAscii(wchar_t c) { return (c >= L'A' && c <= L'Z') ? wchar_t(c + 32) : c; }

}  // namespace

void setInt(WideStream& s, va_list* args) {
    int v = va_arg(*args, int);
    // Negating in unsigned arithmetic also covers the lowest int, whose magnitude 2147483648 does
    // not fit in an int.
    uint32_t magnitude = v < 0 ? 0u - uint32_t(v) : uint32_t(v);
    WriteInteger(s, magnitude, v < 0, true, 10);
}

void setUInt(WideStream& s, va_list* args) {
    unsigned v = va_arg(*args, unsigned);
    WriteInteger(s, v, false, false, s.base);
}

void setDouble(WideStream& s, va_list* args) { WriteDouble(s, va_arg(*args, double)); }

// Parses with a local pointer and stores it in cursor only on success. The paths that return false
// do so before taking an argument, which keeps the following conversions matched to theirs.
bool specify(WideStream& s, const wchar_t*& cursor, va_list* args) {
    resetFormat(s);
    const wchar_t* p = cursor;
    bool zero = false;
    // Flags, width and precision share one loop and are therefore accepted in any order; a later
    // width replaces an earlier one.
    for (;;) {
        wchar_t c = *p;
        if (c == L'-') setLeft(s);
        else if (c == L'+') setPositive(s);
        else if (c == L'#') setShowHex(s);
        else if (c == L' ') {
        } else if (c == L'0') zero = true;
        else if (c >= L'1' && c <= L'9') {
            int w;
            if (!ReadNumber(p, w)) return false;
            setWidth(s, w);
            // ReadNumber has already moved p past the digits, so the ++p at the end of the loop
            // must be skipped. It also takes the 0 in a width such as 10, which is thus not read
            // as the zero flag.
            continue;
        } else if (c == L'.') {
            ++p;
            int prec;
            if (!ReadNumber(p, prec)) return false;
            setPrecision(s, prec);
            continue;
        } else {
            break;
        }
        ++p;
    }
    // Decided after the loop so that a minus sign beats the zero flag in either order.
    if (zero && !s.left) setFill(s, L'0');

    wchar_t conv = *p;
    // The case has to be recorded before conv is folded, or X could no longer be told from x.
    if (conv >= L'A' && conv <= L'Z') setUpperCase(s);
    conv = LowerAscii(conv);
    switch (conv) {
        case L'd':
        case L'i':
            setInt(s, args);
            break;
        case L'u':
            setUInt(s, args);
            break;
        case L'o':
            s.base = 8;
            setUInt(s, args);
            break;
        case L'x':
            s.base = 16;
            setUInt(s, args);
            break;
        case L'p':
            s.base = 16;
            WriteInteger(s, PtrToUInt(va_arg(*args, void*)), false, false, 16);
            break;
        case L'f':
            setDouble(s, args);
            break;
        case L'e':
            setExponential(s);
            setDouble(s, args);
            break;
        case L'g':
        case L'a':
            s.general = true;
            setDouble(s, args);
            break;
        case L'c': {
            wchar_t ch = wchar_t(static_cast<unsigned>(va_arg(*args, int)) & 0xFFu);
            WriteText(s, &ch, 1);
            break;
        }
        case L's':
            WriteNarrowText(s, va_arg(*args, const char*));
            break;
        case L'%':
            // Takes no argument and ignores width and fill.
            s.text.Push(L'%');
            break;
        case L'l': {
            // p is on the letter l, so p[1] is at worst the terminator and can be read.
            wchar_t next = LowerAscii(p[1]);
            if (next == L's') {
                const wchar_t* text = va_arg(*args, const wchar_t*);
                if (!text) text = L"(null)";
                WriteText(s, text, int(std::wcslen(text)));
            } else if (next == L'c') {
                wchar_t ch = wchar_t(va_arg(*args, wint_t));
                WriteText(s, &ch, 1);
            } else {
                return false;
            }
            // Steps over the l; the common exit below then skips the s or c.
            ++p;
            break;
        }
        default:
            return false;
    }
    cursor = p + 1;
    return true;
}

}  // namespace Nox
