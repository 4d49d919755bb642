/*
 * Compresses text with zlib and checks that both forms of UnzipData, one filling a fixed buffer
 * and one appending to a Nox::Array, give it back. The rest pins what they report and leave
 * untouched when room is short or the input is damaged or empty.
 */
#include "foundation/unzip.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<unsigned char> Deflate(const std::string& text) {
    // n goes in as the capacity, the worst case from compressBound, and comes back as the real
    // length, which the resize then applies.
    uLongf n = compressBound(uLong(text.size()));
    std::vector<unsigned char> out(n);
    compress2(out.data(), &n, reinterpret_cast<const Bytef*>(text.data()), uLong(text.size()), 6);
    out.resize(n);
    return out;
}

std::string Text() {
    std::string t;
    // 10 lines of 8 bytes, 90 of 9 and 400 of 10 make 4890 bytes.
    for (int n = 0; n < 500; ++n) t += "brick " + std::to_string(n) + "\n";
    return t;
}

}  // namespace

TEST(UnzipDataTest, IntoBuffers) {
    const std::string text = Text();
    std::vector<unsigned char> z = Deflate(text);

    std::vector<char> exact(text.size());
    EXPECT_EQ(UnzipData(z.data(), int(z.size()), exact.data(), int(exact.size())), int(text.size()));
    EXPECT_EQ(std::string(exact.begin(), exact.end()), text);

    // too small: filled, and still the whole length
    char small[16];
    std::memset(small, '#', sizeof small);
    EXPECT_EQ(UnzipData(z.data(), int(z.size()), small, 10), int(text.size()));
    EXPECT_EQ(std::string(small, 10), text.substr(0, 10));
    EXPECT_EQ(small[10], '#');

    // corrupt: a failure result, the destination untouched
    std::vector<unsigned char> bad = z;
    // The first flip damages the compressed data, the second the Adler-32 checksum at the end, so
    // the damage shows even if the altered data still inflates.
    bad[bad.size() / 2] ^= 0xFF;
    bad[bad.size() - 1] ^= 0xFF;
    std::memset(small, '#', sizeof small);
    EXPECT_LE(UnzipData(bad.data(), int(bad.size()), small, 16), 0);
    EXPECT_LE(UnzipData(z.data(), int(z.size()) / 2, small, 16), 0);  // truncated
    EXPECT_EQ(small[0], '#');
}

TEST(UnzipDataTest, AppendsToArrays) {
    const std::string text = Text();
    std::vector<unsigned char> z = Deflate(text);
    Nox::Array<unsigned char> out;
    // The marker byte shows that output is added behind existing elements.
    out.Push('>');
    EXPECT_TRUE(UnzipData(z.data(), int(z.size()), out));
    ASSERT_EQ(out.count, 1 + int(text.size()));
    EXPECT_EQ(out[0], '>');
    EXPECT_EQ(0, std::memcmp(out.data + 1, text.data(), text.size()));
    EXPECT_TRUE(UnzipData(z.data(), int(z.size()), out));
    EXPECT_EQ(out.count, 1 + 2 * int(text.size()));

    const unsigned char junk[] = {1, 2, 3, 4, 5, 6};
    EXPECT_FALSE(UnzipData(junk, 6, out));
    EXPECT_EQ(out.count, 1 + 2 * int(text.size()));
    // This stream is valid but holds no bytes, so false alone does not prove that the input was
    // corrupt.
    std::vector<unsigned char> empty = Deflate("");
    EXPECT_FALSE(UnzipData(empty.data(), int(empty.size()), out));  // nothing inflated
}
