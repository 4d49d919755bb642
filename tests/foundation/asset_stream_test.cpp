/*
 * Reads a generated file through AssetStream and checks that the calls that would change files are
 * refused. The fixture writes the file into a temporary folder and makes that folder the asset
 * root before each test, so names are relative to it.
 */
#include "foundation/asset_stream.h"

#include "platform/host/paths.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class AssetStreamTest : public testing::Test {
protected:
    void SetUp() override {
        // The letters repeat every 26 bytes, so a read shows its position: offset 10 gives "klmn".
        for (int n = 0; n < 100000; ++n) big += char('a' + n % 26);
        ASSERT_TRUE(assets.Write("music/big.bin", big));
        host::SetAssetRoot(assets.Path());
    }
    // Runs before the members are destroyed, so the root stops naming the temporary folder while
    // it still exists.
    void TearDown() override { host::SetAssetRoot(""); }

    test::TempDir assets;
    std::string big;
    AssetStream stream;
};

}  // namespace

TEST_F(AssetStreamTest, ReadsAndSeeks) {
    EXPECT_EQ(stream.Open(FileName("music/missing.bin"), IIOStream::STREAM_READ), nullptr);
    EXPECT_FALSE(stream.IsOpen());
    // The backslash is accepted and reported as a forward slash by GetName below.
    IIOStream* s = stream.Open(FileName("music\\big.bin"), IIOStream::STREAM_READ);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->IsOpen());
    EXPECT_TRUE(s->IsReadable());
    EXPECT_FALSE(s->IsWritable());
    EXPECT_EQ(s->GetSize(), 100000);
    EXPECT_EQ(s->Seek(10, IIOStream::STREAM_SEEK_BEGIN), 10);
    char buf[5] = {};
    EXPECT_EQ(s->Read(buf, 4), 4);
    EXPECT_EQ(std::string(buf), big.substr(10, 4));
    EXPECT_EQ(s->GetOffset(), 14);
    EXPECT_EQ(s->Seek(-6, IIOStream::STREAM_SEEK_CURRENT), 8);
    EXPECT_EQ(s->Seek(0, IIOStream::STREAM_SEEK_END), 100000);
    EXPECT_TRUE(s->IsEndOfStream());
    EXPECT_EQ(s->Seek(-3, IIOStream::STREAM_SEEK_END), 99997);  // size + pos, like files
    std::string tail(10, '\0');
    // Only 3 bytes remain, so the read is cut short and returns that number rather than failing.
    EXPECT_EQ(s->Read(&tail[0], 10), 3);
    EXPECT_EQ(tail.substr(0, 3), big.substr(99997));
    EXPECT_EQ(s->Write("x", 1), 0);
    EXPECT_STREQ(s->GetName().path.c_str(), "music/big.bin");
    AssetStream other;
    EXPECT_FALSE(stream.Close(&other));
    EXPECT_TRUE(stream.Close(s));
    EXPECT_FALSE(stream.Close(s));
    // The pointer is still used after Close, and a read through it gives 0 bytes.
    EXPECT_EQ(s->Read(buf, 4), 0);
}

TEST_F(AssetStreamTest, WritingIsUnsupported) {
    EXPECT_TRUE(stream.Exists(FileName("music/big.bin")));
    EXPECT_FALSE(stream.Exists(FileName("music/none.bin")));
    EXPECT_FALSE(stream.Exists(FileName("music")));  // folders do not open
    EXPECT_EQ(stream.Create(FileName("music/new.bin")), nullptr);
    EXPECT_EQ(stream.CreateNew(FileName("music/new.bin")), nullptr);
    EXPECT_FALSE(stream.Delete(FileName("music/big.bin")));
    EXPECT_FALSE(stream.Rename(FileName("music/big.bin"), FileName("music/b.bin")));
    EXPECT_TRUE(assets.Exists("music/big.bin"));
}
