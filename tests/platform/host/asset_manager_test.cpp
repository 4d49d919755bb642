/*
 * Checks the host's asset reader on a temporary folder set as the asset root. Before each test the
 * fixture writes a 1000-byte binary file and an empty text file there, and afterwards it resets
 * the root. The tests open assets by relative name, then read, seek and close them through the
 * returned handle, and finally pass a null handle to the same calls.
 */
#include "platform/host/asset_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/host/paths.h"
#include "tests/support/temp_dir.h"

namespace {

class AssetManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The bytes go 0, 7, 14 and on, modulo 256. As 7 and 256 share no factor, a value comes
        // back only after 256 places, so a read from a slightly wrong offset shows up.
        for (int i = 0; i < 1000; ++i) big.push_back(static_cast<char>(i * 7));
        ASSERT_TRUE(temp.Write("big.bin", big));
        ASSERT_TRUE(temp.Write("sub/empty.txt", ""));
        host::SetAssetRoot(temp.Path());
    }
    void TearDown() override { host::SetAssetRoot(""); }
    test::TempDir temp;
    std::string big;
};

TEST_F(AssetManagerTest, OpensFilesBelowTheRootOnly) {
    EXPECT_EQ(host::AssetOpen("missing.bin"), nullptr);
    EXPECT_EQ(host::AssetOpen("sub"), nullptr);  // a folder
    EXPECT_EQ(host::AssetOpen(""), nullptr);
    EXPECT_EQ(host::AssetOpen(nullptr), nullptr);
    EXPECT_TRUE(host::AssetExists("big.bin"));
    // A leading "assets/" is dropped in the lookup: the file lies directly in the root, with no
    // such folder there.
    EXPECT_TRUE(host::AssetExists("assets/big.bin"));
    EXPECT_TRUE(host::AssetExists("sub/empty.txt"));
    EXPECT_FALSE(host::AssetExists("sub/"));

    host::Asset* empty = host::AssetOpen("assets/sub/empty.txt");
    ASSERT_NE(empty, nullptr);
    // The handle reports the path as it was asked for, prefix included.
    EXPECT_STREQ(host::AssetPath(empty), "assets/sub/empty.txt");
    char byte;
    EXPECT_EQ(host::AssetLength(empty), 0);
    EXPECT_EQ(host::AssetRead(empty, &byte, 1), 0);
    host::AssetClose(empty);
    host::AssetClose(nullptr);
}

TEST_F(AssetManagerTest, ReadsWholeFileInPieces) {
    host::Asset* asset = host::AssetOpen("big.bin");
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(host::AssetLength(asset), 1000);
    std::string got;
    char chunk[300];
    int n;
    while ((n = host::AssetRead(asset, chunk, sizeof(chunk))) > 0) got.append(chunk, n);
    // The loop stops on 0 and on a negative result alike; this tells the end of the file from a
    // failed read.
    EXPECT_EQ(n, 0);
    EXPECT_EQ(got, big);
    EXPECT_EQ(host::AssetSeek(asset, 0, host::ASSET_SEEK_CUR), 1000);
    host::AssetClose(asset);
}

TEST_F(AssetManagerTest, SeekTable) {
    host::Asset* asset = host::AssetOpen("big.bin");
    ASSERT_NE(asset, nullptr);
    struct Step {
        int64_t offset;
        int origin;
        int64_t result;  // -1: fails and the position stays
        int64_t position;
    };
    // The steps share one handle, so their order matters: 10, then 5 further is 15, then 15 back
    // is 0. Position 1000, just past the last byte, is allowed, but 1001 is not. INT64_MAX from
    // position 1000 would overflow a plain addition and must be refused.
    const Step steps[] = {
        {10, host::ASSET_SEEK_SET, 10, 10},
        {5, host::ASSET_SEEK_CUR, 15, 15},
        {-15, host::ASSET_SEEK_CUR, 0, 0},
        {-1, host::ASSET_SEEK_CUR, -1, 0},
        {-10, host::ASSET_SEEK_END, 990, 990},  // added to the length, as fseek
        {0, host::ASSET_SEEK_END, 1000, 1000},
        {1, host::ASSET_SEEK_END, -1, 1000},
        {1001, host::ASSET_SEEK_SET, -1, 1000},
        {-1, host::ASSET_SEEK_SET, -1, 1000},
        {INT64_MAX, host::ASSET_SEEK_CUR, -1, 1000},
        {INT64_MIN, host::ASSET_SEEK_END, -1, 1000},
        {3, 99, -1, 1000},
        {999, host::ASSET_SEEK_SET, 999, 999},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(host::AssetSeek(asset, s.offset, s.origin), s.result) << s.offset << " from " << s.origin;
        EXPECT_EQ(host::AssetSeek(asset, 0, host::ASSET_SEEK_CUR), s.position);
    }
    char byte = 0;
    EXPECT_EQ(host::AssetRead(asset, &byte, 1), 1);
    // The last step left the position at 999, so one byte remains and the next read gives 0.
    // Having met the end does not stick: after a seek back, reading works again.
    EXPECT_EQ(byte, big[999]);
    EXPECT_EQ(host::AssetRead(asset, &byte, 1), 0);
    EXPECT_EQ(host::AssetSeek(asset, 10, host::ASSET_SEEK_SET), 10);
    EXPECT_EQ(host::AssetRead(asset, &byte, 1), 1);
    EXPECT_EQ(byte, big[10]);
    host::AssetClose(asset);
}

TEST_F(AssetManagerTest, NullAssetFailsEverywhere) {
    char byte;
    EXPECT_EQ(host::AssetRead(nullptr, &byte, 1), -1);
    EXPECT_EQ(host::AssetSeek(nullptr, 0, host::ASSET_SEEK_SET), -1);
    EXPECT_EQ(host::AssetLength(nullptr), -1);
    EXPECT_STREQ(host::AssetPath(nullptr), "");
}

}  // namespace
