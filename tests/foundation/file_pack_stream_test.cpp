#include "foundation/file_pack_stream.h"

#include "platform/host/paths.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tests/foundation/data/golden_pack.inc"

namespace {

template <typename T>
std::string Bytes(const T* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// The pack made by tests/foundation/data/make_golden.py, independently of our
// writer: its key and its entries.
std::vector<unsigned char> GoldenKey() {
    std::vector<unsigned char> k(37);
    for (int n = 0; n < 37; ++n) k[n] = static_cast<unsigned char>((7 * n + 3) & 0xFF);
    return k;
}

std::string Noise() {
    std::string noise;
    unsigned x = 12345;
    for (int n = 0; n < 4200; ++n) {
        x = (x * 1103515245u + 12345u) & 0x7FFFFFFFu;
        noise += char((x >> 16) & 0xFF);
    }
    return noise;
}

std::string ReadAll(IIOStream* s) {
    std::string out(size_t(s->GetSize()), '\0');
    int n = s->Read(&out[0], int(out.size()));
    out.resize(size_t(n > 0 ? n : 0));
    return out;
}

class GoldenPackTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(assets.Write("media.pack", Bytes(kGoldenPack, sizeof kGoldenPack)));
        host::SetAssetRoot(assets.Path());
        key = GoldenKey();
    }
    void TearDown() override { host::SetAssetRoot(""); }

    bool Load(const char* file = "media.pack") {
        return reader.LoadFilePack(FileName(file), key.data(), int(key.size()));
    }

    test::TempDir assets;
    std::vector<unsigned char> key;
    FilePackStream reader;
};

}  // namespace

TEST_F(GoldenPackTest, MapsTheIndex) {
    ASSERT_TRUE(Load());
    EXPECT_EQ(reader.GetFileCount(), 3);
    EXPECT_STREQ(reader.GetFileName(0), "hello.txt");
    EXPECT_STREQ(reader.GetFileName(1), "levels\\wave_01.xml");
    EXPECT_STREQ(reader.GetFileName(2), "sound\\noise.bin");
    EXPECT_EQ(reader.GetFileName(-1), nullptr);
    EXPECT_EQ(reader.GetFileName(3), nullptr);
    EXPECT_TRUE(reader.Exists(FileName("levels/wave_01.xml")));
    EXPECT_TRUE(reader.Exists(FileName("levels\\wave_01.xml")));
    EXPECT_FALSE(reader.Exists(FileName("Levels/wave_01.xml")));
    EXPECT_FALSE(reader.Exists(FileName("wave_01.xml")));
    // the reader's own face reads nothing
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_TRUE(reader.IsEndOfStream());
    EXPECT_EQ(reader.GetSize(), 0);
    EXPECT_EQ(reader.Create(FileName("x")), nullptr);
    EXPECT_FALSE(reader.Delete(FileName("hello.txt")));
}

TEST_F(GoldenPackTest, ReadsEntries) {
    ASSERT_TRUE(Load());
    IIOStream* hello = reader.Open(FileName("hello.txt"), IIOStream::STREAM_READ);
    ASSERT_NE(hello, nullptr);
    EXPECT_EQ(ReadAll(hello), "Hello, brickfall!\n");
    EXPECT_TRUE(hello->IsEndOfStream());
    EXPECT_STREQ(hello->GetName().path.c_str(), "hello.txt");

    // stored size above 4096: the drop wraps
    IIOStream* noise = reader.Open(FileName("sound/noise.bin"), IIOStream::STREAM_READ);
    ASSERT_NE(noise, nullptr);
    EXPECT_EQ(ReadAll(noise), Noise());
    EXPECT_STREQ(noise->GetName().path.c_str(), "sound/noise.bin");
    EXPECT_STREQ(noise->GetName().name.c_str(), "noise.bin");

    IIOStream* wave = reader.Open(FileName("levels/wave_01.xml"), IIOStream::STREAM_READ);
    ASSERT_NE(wave, nullptr);
    std::string text = ReadAll(wave);
    EXPECT_EQ(text.substr(0, 7), "<wave>\n");
    EXPECT_NE(text.find("<brick column=\"3\" time=\"39.5\"/>"), std::string::npos);

    EXPECT_EQ(reader.Open(FileName("HELLO.TXT"), IIOStream::STREAM_READ), nullptr);
    EXPECT_EQ(reader.GetOpenStreamCount(), 3);
    EXPECT_TRUE(reader.Close(hello));
    EXPECT_TRUE(reader.Close(noise));
    EXPECT_TRUE(reader.Close(wave));
    EXPECT_FALSE(reader.Close(wave));
}

TEST_F(GoldenPackTest, SeekTable) {
    ASSERT_TRUE(Load());
    IIOStream* s = reader.Open(FileName("hello.txt"), IIOStream::STREAM_READ);
    ASSERT_NE(s, nullptr);
    const int size = 18;
    struct Case {
        int start;
        int pos;
        IIOStream::StreamSeek mode;
        int expected;
    } cases[] = {
        {0, 0, IIOStream::STREAM_SEEK_END, size},
        {0, 5, IIOStream::STREAM_SEEK_END, size - 5},
        {0, -3, IIOStream::STREAM_SEEK_END, size},
        {0, -3, IIOStream::STREAM_SEEK_BEGIN, 0},
        {0, 99, IIOStream::STREAM_SEEK_BEGIN, size},
        {4, 3, IIOStream::STREAM_SEEK_CURRENT, 7},
        {4, -9, IIOStream::STREAM_SEEK_CURRENT, 0},
        {4, 1, IIOStream::StreamSeek(0), 4},
    };
    for (const Case& c : cases) {
        s->Seek(c.start, IIOStream::STREAM_SEEK_BEGIN);
        EXPECT_EQ(s->Seek(c.pos, c.mode), c.expected) << c.start << " " << c.pos << " " << c.mode;
    }
    s->Seek(7, IIOStream::STREAM_SEEK_BEGIN);
    char word[16] = {};
    EXPECT_EQ(s->Read(word, 9), 9);
    EXPECT_STREQ(word, "brickfall");
    EXPECT_EQ(s->Write("x", 1), 0);
    EXPECT_FALSE(s->IsWritable());
    EXPECT_TRUE(reader.Close(s));
}

TEST_F(GoldenPackTest, ReadersShareOneInflatedCopy) {
    ASSERT_TRUE(Load());
    ReadPackStream* a = static_cast<ReadPackStream*>(reader.Open(FileName("sound/noise.bin"), IIOStream::STREAM_READ));
    ReadPackStream* b = static_cast<ReadPackStream*>(reader.Open(FileName("sound\\noise.bin"), IIOStream::STREAM_READ));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    FilePackStream::PackedFile* entry = a->GetEntry();
    EXPECT_EQ(entry, b->GetEntry());
    EXPECT_EQ(entry->openCount, 2);
    const unsigned char* shared = entry->data.data;
    EXPECT_TRUE(reader.Close(a));
    EXPECT_EQ(entry->data.data, shared);  // still held by b
    EXPECT_EQ(ReadAll(b), Noise());
    EXPECT_TRUE(reader.Close(b));
    EXPECT_EQ(entry->openCount, 0);
    EXPECT_EQ(entry->data.data, nullptr);  // freed with the last reader

    IIOStream* again = reader.Open(FileName("sound/noise.bin"), IIOStream::STREAM_READ);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(ReadAll(again), Noise());
    EXPECT_TRUE(reader.Close(again));
}

TEST_F(GoldenPackTest, ReloadRefusedWhileReadersOpen) {
    ASSERT_TRUE(Load());
    IIOStream* s = reader.Open(FileName("hello.txt"), IIOStream::STREAM_READ);
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(Load());
    EXPECT_EQ(ReadAll(s), "Hello, brickfall!\n");  // the old entry is still alive
    EXPECT_TRUE(reader.Close(s));
    EXPECT_TRUE(Load());
}

TEST_F(GoldenPackTest, UnloadKeepsOpenStreams) {
    ASSERT_TRUE(Load());
    IIOStream* s = reader.Open(FileName("hello.txt"), IIOStream::STREAM_READ);
    ASSERT_NE(s, nullptr);
    reader.UnloadFilePack();
    EXPECT_FALSE(reader.IsLoaded());
    EXPECT_EQ(ReadAll(s), "Hello, brickfall!\n");
    EXPECT_EQ(reader.Open(FileName("sound/noise.bin"), IIOStream::STREAM_READ), nullptr);
    EXPECT_TRUE(reader.Close(s));
}

TEST_F(GoldenPackTest, Refusals) {
    // wrong key
    std::vector<unsigned char> wrong = key;
    wrong[36] ^= 1;
    EXPECT_FALSE(reader.LoadFilePack(FileName("media.pack"), wrong.data(), int(wrong.size())));
    EXPECT_EQ(reader.GetFileCount(), 0);
    // missing pack
    EXPECT_FALSE(Load("absent.pack"));
    // one changed digest byte: refused, nothing opens
    std::vector<unsigned char> bad(kGoldenPack, kGoldenPack + sizeof kGoldenPack);
    bad[50] ^= 0x40;
    ASSERT_TRUE(assets.Write("digest.pack", Bytes(bad.data(), bad.size())));
    EXPECT_FALSE(Load("digest.pack"));
    EXPECT_EQ(reader.Open(FileName("hello.txt"), IIOStream::STREAM_READ), nullptr);
    // cut inside the header, and inside the index
    ASSERT_TRUE(assets.Write("short.pack", Bytes(kGoldenPack, 40)));
    EXPECT_FALSE(Load("short.pack"));
    ASSERT_TRUE(assets.Write("index.pack", Bytes(kGoldenPack, 90)));
    EXPECT_FALSE(Load("index.pack"));
    // a good pack loads after all of that
    EXPECT_TRUE(Load());
    EXPECT_EQ(reader.GetFileCount(), 3);
}

TEST_F(GoldenPackTest, CorruptEntryFailsOnlyThatOpen) {
    // entry data is outside the digest: spoil the last entry's bytes
    std::vector<unsigned char> bad(kGoldenPack, kGoldenPack + sizeof kGoldenPack);
    for (size_t k = bad.size() - 64; k < bad.size(); ++k) bad[k] ^= 0x5A;
    ASSERT_TRUE(assets.Write("corrupt.pack", Bytes(bad.data(), bad.size())));
    ASSERT_TRUE(Load("corrupt.pack"));
    EXPECT_EQ(reader.Open(FileName("sound/noise.bin"), IIOStream::STREAM_READ), nullptr);
    EXPECT_EQ(reader.GetOpenStreamCount(), 0);
    IIOStream* hello = reader.Open(FileName("hello.txt"), IIOStream::STREAM_READ);
    ASSERT_NE(hello, nullptr);
    EXPECT_EQ(ReadAll(hello), "Hello, brickfall!\n");
    EXPECT_TRUE(reader.Close(hello));
    // a pack cut inside an entry's data is refused as a whole
    ASSERT_TRUE(assets.Write("cut.pack", Bytes(kGoldenPack, sizeof kGoldenPack - 1)));
    EXPECT_FALSE(Load("cut.pack"));
}
