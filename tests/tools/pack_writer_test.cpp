/*
 * Checks the writer on its own: its output byte for byte against a stored golden pack, then its
 * name rules, size limit and refusals. The golden test depends on the key and entries here staying
 * equal to those behind the stored bytes, so a change to either calls for a new golden pack.
 */
#include "tools/pack_writer.h"

#include "foundation/file_pack_stream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/foundation/data/golden_pack.inc"

namespace {

// The same entries and key as tests/foundation/data/make_golden.py.
std::vector<unsigned char> GoldenKey() {
    std::vector<unsigned char> k(37);
    // Runs 3, 10, 17 and so on up to 7 * 36 + 3 = 255, so the mask never cuts anything off.
    for (int n = 0; n < 37; ++n) k[n] = static_cast<unsigned char>((7 * n + 3) & 0xFF);
    return k;
}

// A failed ASSERT returns from this helper only, and the calling test carries on with fewer
// entries.
void AddGoldenEntries(PackWriter& w) {
    std::vector<unsigned char> noise;
    unsigned x = 12345;
    for (int n = 0; n < 4200; ++n) {
        // Keeping the low 31 bits gives the same sequence in any wider integer type, since
        // overflow touches only higher bits.
        x = (x * 1103515245u + 12345u) & 0x7FFFFFFFu;
        noise.push_back(static_cast<unsigned char>((x >> 16) & 0xFF));
    }
    std::string wave = "<wave>\n";
    char line[64];
    for (int n = 0; n < 40; ++n) {
        // The longest line takes 32 characters and a terminator, so the buffer does not truncate
        // it.
        std::snprintf(line, sizeof line, "<brick column=\"%d\" time=\"%d.5\"/>\n", n % 4, n);
        wave += line;
    }
    wave += "</wave>\n";
    const std::string hello = "Hello, brickfall!\n";
    // added out of order and with other case and separators: the writer sorts and normalises
    ASSERT_TRUE(w.Add("Sound/Noise.BIN", noise.data(), noise.size()));
    ASSERT_TRUE(w.Add("levels\\wave_01.xml", reinterpret_cast<const unsigned char*>(wave.data()), wave.size()));
    ASSERT_TRUE(w.Add("/hello.txt", reinterpret_cast<const unsigned char*>(hello.data()), hello.size()));
}

}  // namespace

TEST(PackWriterTest, MatchesTheIndependentGoldenPack) {
    PackWriter w;
    AddGoldenEntries(w);
    std::vector<unsigned char> key = GoldenKey();
    std::vector<unsigned char> pack;
    ASSERT_TRUE(w.Build(key.data(), int(key.size()), pack));
    // Equal sizes keep the byte loop within the golden array.
    ASSERT_EQ(pack.size(), sizeof kGoldenPack);
    // Equality also rests on zlib producing the same compressed bytes. Another deflate
    // implementation could give a valid but different pack.
    for (size_t k = 0; k < pack.size(); ++k) ASSERT_EQ(pack[k], kGoldenPack[k]) << "byte " << k;
}

TEST(PackWriterTest, NameRules) {
    // An empty result means the name is refused. One leading separator is dropped, but an empty
    // part further on is not forgiven.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"Textures/Menu/Logo.PNG", "textures\\menu\\logo.png"},
        {"\\a\\b", "a\\b"},
        {"x", "x"},
        {"", ""},
        {"a//b", ""},
        {"a/../b", ""},
        {"dir/", ""},
        {"tab\tname", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(PackWriter::NormalizeName(c.in), c.out) << c.in;

    PackWriter w;
    const unsigned char byte = 1;
    EXPECT_TRUE(w.Add("a/b.txt", &byte, 1));
    EXPECT_FALSE(w.Add("A\\B.TXT", &byte, 1));  // same entry after normalising
    EXPECT_FALSE(w.Add("..", &byte, 1));
    // Refused entries leave the list as it was.
    EXPECT_EQ(w.Entries().size(), 1u);
}

TEST(PackWriterTest, RefusesEntriesLargerThanTheReaderHolds) {
    // One byte over the limit, the smallest size that must fail.
    std::vector<unsigned char> big(size_t(FilePackStream::kMaxEntrySize) + 1, 'x');
    PackWriter w;
    EXPECT_FALSE(w.Add("big.bin", big.data(), big.size()));
    EXPECT_NE(w.Error().find("too large"), std::string::npos) << w.Error();
    EXPECT_TRUE(w.Entries().empty());
    // A refusal does not spoil the writer for later entries.
    EXPECT_TRUE(w.Add("small.bin", big.data(), 1000));
}

TEST(PackWriterTest, RefusesMissingKeyAndFiles) {
    PackWriter w;
    std::vector<unsigned char> out;
    EXPECT_FALSE(w.Build(nullptr, 0, out));
    EXPECT_FALSE(w.AddFile("/nonexistent/brickfall/file", "file"));
    EXPECT_FALSE(w.AddDirectory("/nonexistent/brickfall/dir"));
    EXPECT_FALSE(w.Error().empty());
}
