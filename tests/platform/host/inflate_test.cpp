/*
 * Compresses data with zlib and checks that the two host inflaters restore it. InflateMemory
 * allocates its output and takes a size hint, while InflateExact fills a caller's buffer and
 * succeeds only if the stream yields exactly that many bytes. Both are tried with zlib and gzip
 * wrappers, with bytes after the stream, and with truncated or altered input. The Inflated and
 * Exact helpers hide the pointer casts, and Inflated also checks the output pointer on each
 * failure.
 */
#include "platform/host/inflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <string>

namespace {

// windowBits selects the wrapper as well as the window: 15 writes a zlib stream, and adding 16
// writes a gzip one.
std::string Deflate(const std::string& data, int windowBits) {
    z_stream stream = {};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    // The output has room for the worst case, so a single deflate call with Z_FINISH can complete
    // the stream.
    std::string out(deflateBound(&stream, data.size()) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(&out[0]);
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// Returns the inflated bytes and stores the raw return value, a size or a negative error, in
// result. On failure the string is empty, so callers need result to tell an error from empty
// output.
std::string Inflated(const std::string& packed, int hint, int* result) {
    // Starts as a non-null junk value, so the null check below passes only if InflateMemory itself
    // cleared the pointer.
    unsigned char* out = reinterpret_cast<unsigned char*>(1);
    *result = host::InflateMemory(reinterpret_cast<const unsigned char*>(packed.data()),
                                  static_cast<int>(packed.size()), &out, hint);
    if (*result < 0) {
        EXPECT_EQ(out, nullptr);
        return "";
    }
    std::string bytes(reinterpret_cast<char*>(out), static_cast<size_t>(*result));
    // The output buffer belongs to the caller and is released with free, not delete.
    std::free(out);
    return bytes;
}

// Builds 200000 repeatable bytes, far more than the small hints used below. The unsigned square
// wraps once i reaches 65536, which is well defined; i = 8, for example, gives 64 >> 5 = 2.
std::string Sample() {
    std::string data;
    for (unsigned i = 0; i < 200000; ++i) data.push_back(static_cast<char>((i * i) >> 5));
    return data;
}

TEST(InflateTest, KnownZlibVector) {
    // "hello" as zlib writes it at the default level (RFC 1950 stream)
    const std::string packed("\x78\x9c\xcb\x48\xcd\xc9\xc9\x07\x00\x06\x2c\x02\x15", 13);
    int size = 0;
    EXPECT_EQ(Inflated(packed, 5, &size), "hello");
    EXPECT_EQ(size, 5);
}

TEST(InflateTest, AnyHintGivesTheWholeOutput) {
    const std::string data = Sample();
    const std::string zlib = Deflate(data, 15);
    const std::string gzip = Deflate(data, 15 + 16);
    // The hint is only a starting guess: zero, negative, too small, exact and three times too
    // large must all give the same bytes.
    const int hints[] = {0, -3, 1, 1000, static_cast<int>(data.size()), static_cast<int>(data.size()) * 3};
    for (int hint : hints) {
        int size = 0;
        EXPECT_EQ(Inflated(zlib, hint, &size), data) << "zlib, hint " << hint;
        EXPECT_EQ(size, static_cast<int>(data.size()));
        EXPECT_EQ(Inflated(gzip, hint, &size), data) << "gzip, hint " << hint;
    }
}

TEST(InflateTest, EmptyOutputIsSizeZero) {
    // Starts negative, so the zero expected below has to come from the call.
    int size = -5;
    EXPECT_EQ(Inflated(Deflate("", 15), 16, &size), "");
    EXPECT_EQ(size, 0);
}

TEST(InflateTest, BadInputFails) {
    const std::string good = Deflate(Sample(), 15);
    std::string flipped = good;
    flipped[good.size() / 2] ^= 0x55;
    std::string badCheck = good;
    badCheck[good.size() - 1] ^= 1;  // last byte of the Adler-32
    struct Case {
        const char* what;
        std::string bytes;
    };
    // With only the four checksum bytes cut off, all the compressed data is still present, yet the
    // stream counts as incomplete and must fail.
    const Case cases[] = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"no checksum", good.substr(0, good.size() - 4)},
        {"flipped", flipped},
        {"bad checksum", badCheck},
        {"not zlib", std::string("plain text, not compressed")},
        {"header only", good.substr(0, 2)},
    };
    for (const Case& c : cases) {
        int size = 0;
        // The returned string is ignored, because Inflated has already checked that the output
        // pointer was nulled.
        Inflated(c.bytes, 1000, &size);
        EXPECT_LT(size, 0) << c.what;
    }
    unsigned char* out = nullptr;
    const unsigned char byte = 0;
    // Null input, zero length and a null output pointer are each refused with a negative result
    // rather than a crash.
    EXPECT_LT(host::InflateMemory(nullptr, 4, &out, 10), 0);
    EXPECT_LT(host::InflateMemory(&byte, 0, &out, 10), 0);
    EXPECT_LT(host::InflateMemory(&byte, 1, nullptr, 10), 0);
    EXPECT_EQ(out, nullptr);
}

TEST(InflateTest, BytesAfterTheStreamAreIgnored) {
    int size = 0;
    // The hint of 4 is below the 9 bytes produced, so the output has to grow while the trailing
    // bytes stay unread.
    EXPECT_EQ(Inflated(Deflate("abcabcabc", 15) + "trailing", 4, &size), "abcabcabc");
}

// The length of out is the size being claimed, so tests choose the expected size by choosing the
// string's length.
bool Exact(const std::string& packed, std::string& out) {
    return host::InflateExact(reinterpret_cast<const unsigned char*>(packed.data()), static_cast<int>(packed.size()),
                              reinterpret_cast<unsigned char*>(&out[0]), static_cast<int>(out.size()));
}

// Inflating into a buffer of the known size: only the exact size will do.
TEST(InflateTest, ExactSizeIntoTheCallersBuffer) {
    const std::string data = Sample();
    for (int windowBits : {15, 15 + 16}) {
        const std::string packed = Deflate(data, windowBits);
        std::string out(data.size(), '#');
        EXPECT_TRUE(Exact(packed, out)) << windowBits;
        EXPECT_EQ(out, data);
        // One byte off in either direction: the first buffer cannot hold the output and the second
        // is left partly unfilled. Both must be reported as failure.
        std::string shorter(data.size() - 1, '#'), longer(data.size() + 1, '#');
        EXPECT_FALSE(Exact(packed, shorter)) << windowBits;
        EXPECT_FALSE(Exact(packed, longer)) << windowBits;
        EXPECT_TRUE(Exact(packed + "trailing", out));
    }
    // the known zlib vector, an empty stream, and streams that must fail
    std::string hello(5, '\0');
    EXPECT_TRUE(Exact(std::string("\x78\x9c\xcb\x48\xcd\xc9\xc9\x07\x00\x06\x2c\x02\x15", 13), hello));
    EXPECT_EQ(hello, "hello");
    // A null buffer is accepted when the expected size is zero. The last check in this test shows
    // it refused when the size is 4.
    EXPECT_TRUE(host::InflateExact(reinterpret_cast<const unsigned char*>(Deflate("", 15).data()),
                                   static_cast<int>(Deflate("", 15).size()), nullptr, 0));
    const std::string good = Deflate(data, 15);
    std::string badCheck = good;
    badCheck[good.size() - 1] ^= 1;
    std::string out(data.size(), '#');
    EXPECT_FALSE(Exact(badCheck, out)) << "the checksum is checked";
    EXPECT_FALSE(Exact(good.substr(0, good.size() / 2), out)) << "truncated";
    EXPECT_FALSE(Exact(std::string("plain text, not compressed"), out));
    EXPECT_FALSE(host::InflateExact(nullptr, 4, reinterpret_cast<unsigned char*>(&out[0]), 4));
    EXPECT_FALSE(host::InflateExact(reinterpret_cast<const unsigned char*>(good.data()), 0,
                                    reinterpret_cast<unsigned char*>(&out[0]), 4));
    EXPECT_FALSE(host::InflateExact(reinterpret_cast<const unsigned char*>(good.data()),
                                    static_cast<int>(good.size()), nullptr, 4));
}

}  // namespace
