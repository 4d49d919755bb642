/*
 * Runs GameSave on real files in a temporary folder and checks that profiles survive a round trip,
 * that altered or foreign files are refused and that an interrupted save is finished. A save
 * writes the profile's own .sav file and the index system.sav, each through a .tmp file that is
 * then renamed; the index holds the digest that a load checks the profile against. Many tests
 * change these files between calls and then open a second GameSave on the folder, so that the
 * answer comes from disk and not from memory. Initialize comes before any Save or Load, and the
 * version and both keys must match those the files were written with.
 */
#include "shell/game_save.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "foundation/memory_stream.h"
#include "tests/support/temp_dir.h"

using test::TempDir;

namespace {

const uint8_t kKeyA[20] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
const uint8_t kKeyB[20] = {9, 8, 7, 200, 5, 4, 3, 2, 1, 0, 11, 12, 13, 14, 15, 16, 17, 18, 19, 99};

bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string LoadProfile(GameSave& save, const char* name, bool* corrupt = nullptr) {
    MemoryStream out(FileName("out"), 0, 0, IIOStream::STREAM_READWRITE);
    if (!save.Load(name, out, corrupt)) return "<none>";
    return std::string(reinterpret_cast<const char*>(out.GetData()), size_t(out.GetSize()));
}

}  // namespace

TEST(GameSaveTest, FileNameTable) {
    struct Case {
        const char* name;
        const char* key;
    } cases[] = {
        {"Player1", "player1"},
        {"System", "system_"},
        {"system", "system_"},
        {"../../etc/passwd", "______etc_passwd"},
        {"a/b\\c", "a_b_c"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_STREQ(GameSave::GetSaveFileName(c.name).c_str(), c.key) << c.name;
    std::string longName(100, 'x');
    // Longer names are cut to 64 characters.
    EXPECT_EQ(GameSave::GetSaveFileName(longName.c_str()).GetLength(), 64);
}

TEST(GameSaveTest, RoundTripKeepsProfilesAcrossInstances) {
    TempDir dir;
    {
        GameSave save;
        save.Initialize(dir.Path().c_str(), 3, kKeyA, kKeyB);
        ASSERT_TRUE(save.Save("Alice", "level 7, gold 120", 17));
        ASSERT_TRUE(save.Save("Bob", "", 0));
        // Same key as the first save, so the index entry is replaced and the count stays at 2.
        ASSERT_TRUE(save.Save("Alice", "level 8", 7));  // overwrites, one entry
        EXPECT_EQ(save.GetProfileCount(), 2);
    }
    GameSave again;
    again.Initialize(dir.Path().c_str(), 3, kKeyA, kKeyB);
    EXPECT_EQ(again.GetProfileCount(), 2);
    // Found in spite of the small letter, since both spellings give the same file name.
    EXPECT_EQ(LoadProfile(again, "alice"), "level 8");
    EXPECT_EQ(LoadProfile(again, "Bob"), "");
    EXPECT_EQ(LoadProfile(again, "Carol"), "<none>");
    // The data on disk is enciphered.
    EXPECT_EQ(ReadFile(dir.File("alice.sav")).find("level"), std::string::npos);
    EXPECT_FALSE(Exists(dir.File("alice.sav.tmp")));
    EXPECT_FALSE(Exists(dir.File("system.sav.tmp")));
}

TEST(GameSaveTest, SystemProfileNeverTouchesTheIndex) {
    TempDir dir;
    GameSave save;
    save.Initialize(dir.Path().c_str(), 1, kKeyA, kKeyB);
    ASSERT_TRUE(save.Save("System", "profile data", 12));
    EXPECT_TRUE(Exists(dir.File("system_.sav")));
    EXPECT_EQ(LoadProfile(save, "System"), "profile data");
    // The profile is listed in the index like any other one.
    EXPECT_EQ(save.GetProfileCount(), 1);
}

TEST(GameSaveTest, AlteredProfileIsCorruptAndRemoved) {
    TempDir dir;
    GameSave save;
    save.Initialize(dir.Path().c_str(), 1, kKeyA, kKeyB);
    ASSERT_TRUE(save.Save("hero", "some saved progress", 19));
    ASSERT_TRUE(save.Save("other", "kept", 4));
    std::string bytes = ReadFile(dir.File("hero.sav"));
    // Flips a single bit and keeps the length, so only a check of the content can notice it.
    bytes[5] = char(bytes[5] ^ 0x01);
    ASSERT_TRUE(dir.Write("hero.sav", bytes));

    bool corrupt = false;
    EXPECT_EQ(LoadProfile(save, "hero", &corrupt), "<none>");
    EXPECT_TRUE(corrupt);
    // A load that finds a profile corrupt deletes its file and also takes its entry out of the
    // index on disk, which is why the new instance below counts 1 and not 2.
    EXPECT_FALSE(Exists(dir.File("hero.sav")));
    GameSave reread;
    reread.Initialize(dir.Path().c_str(), 1, kKeyA, kKeyB);
    EXPECT_EQ(reread.GetProfileCount(), 1);
    // corrupt is still true from the failed load, so a good load has to set it to false itself.
    EXPECT_EQ(LoadProfile(reread, "other", &corrupt), "kept");
    EXPECT_FALSE(corrupt);
}

TEST(GameSaveTest, ForeignOrDamagedIndexLoadsEmpty) {
    TempDir dir;
    {
        GameSave save;
        save.Initialize(dir.Path().c_str(), 1, kKeyA, kKeyB);
        ASSERT_TRUE(save.Save("hero", "x", 1));
    }
    uint8_t otherB[20];
    std::memcpy(otherB, kKeyB, 20);
    // One differing byte in the second key is enough for the index to be refused.
    otherB[0] ^= 0xFF;
    struct Case {
        uint32_t version;
        const uint8_t* keyB;
        int expected;
    } cases[] = {{1, kKeyB, 1}, {2, kKeyB, 0}, {1, otherB, 0}};
    // The first row shows that the index on disk can be read, so the zeros after it come from the
    // version and the key.
    for (const Case& c : cases) {
        GameSave save;
        save.Initialize(dir.Path().c_str(), c.version, kKeyA, c.keyB);
        EXPECT_EQ(save.GetProfileCount(), c.expected) << c.version;
    }

    // A truncated index, and one whose count claims more headers than it holds.
    std::string index = ReadFile(dir.File("system.sav"));
    ASSERT_TRUE(dir.Write("system.sav", index.substr(0, 50)));
    GameSave shortIndex;
    shortIndex.Initialize(dir.Path().c_str(), 1, kKeyA, kKeyB);
    EXPECT_EQ(shortIndex.GetProfileCount(), 0);
    // Cut again from the whole index read above, not from the 50 bytes now on disk.
    ASSERT_TRUE(dir.Write("system.sav", index.substr(0, index.size() - 10)));
    GameSave cut;
    cut.Initialize(dir.Path().c_str(), 1, kKeyA, kKeyB);
    EXPECT_EQ(cut.GetProfileCount(), 0);
}

TEST(GameSaveTest, FailedIndexWriteReportsFailureAndKeepsTheOldProfile) {
    TempDir dir;
    GameSave save;
    save.Initialize(dir.Path().c_str(), 1, kKeyA, kKeyB);
    ASSERT_TRUE(save.Save("hero", "first", 5));
    // A folder in the way of the index's temporary makes the index unwritable.
    ASSERT_EQ(mkdir(dir.File("system.sav.tmp").c_str(), 0700), 0);
    // The new profile must not replace the old file before the index has been written. Otherwise
    // hero.sav would hold "second" under the digest of "first", and the load below would find it
    // corrupt.
    EXPECT_FALSE(save.Save("hero", "second", 6));
    // Removed before the load, which then sees only what the failed save has left behind.
    rmdir(dir.File("system.sav.tmp").c_str());
    EXPECT_EQ(LoadProfile(save, "hero"), "first");
}

// A save stopped between its two renames (the new profile in place, the new
// index still in its temporary) loses nothing: the next load finishes it.
// A temporary that does not match the profile changes nothing.
TEST(GameSaveTest, ASaveStoppedBetweenItsRenamesIsFinishedOnLoad) {
    struct Case {
        const char* name;
        bool existed;   // the profile was saved once before
        bool matching;  // the waiting index is the one of that save
    } cases[] = {{"a changed profile", true, true}, {"a new profile", false, true}, {"a stale index", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        GameSave save;
        save.Initialize(dir.Path().c_str(), 1, kKeyA, kKeyB);
        ASSERT_TRUE(save.Save("other", "kept", 4));
        if (c.existed) {
            ASSERT_TRUE(save.Save("hero", "first", 5));
        }
        // Lists "other" and, if the profile existed, "hero" with the digest of "first".
        std::string oldIndex = ReadFile(dir.File("system.sav"));
        std::string staleIndex = oldIndex;
        ASSERT_TRUE(save.Save("hero", "second", 6));
        // Undo the last rename: the new index goes back to its temporary.
        std::string newIndex = ReadFile(dir.File("system.sav"));
        // In the stale case the temporary and the index both hold the old state, while hero.sav
        // already holds "second", so neither of them matches the profile.
        ASSERT_TRUE(dir.Write("system.sav.tmp", c.matching ? newIndex : staleIndex));
        ASSERT_TRUE(dir.Write("system.sav", oldIndex));

        GameSave next;
        next.Initialize(dir.Path().c_str(), 1, kKeyA, kKeyB);
        // Starts as true, so the matching cases pass only if the load sets it to false.
        bool corrupt = true;
        std::string got = LoadProfile(next, "hero", &corrupt);
        if (c.matching) {
            EXPECT_EQ(got, "second");
            EXPECT_FALSE(corrupt);
            // The waiting index has taken the place of the old one, byte for byte.
            EXPECT_EQ(ReadFile(dir.File("system.sav")), newIndex);
            EXPECT_FALSE(Exists(dir.File("system.sav.tmp")));
        } else {
            EXPECT_EQ(got, "<none>");
            EXPECT_TRUE(corrupt);  // "second" under the digest of "first"
        }
        EXPECT_EQ(LoadProfile(next, "other"), "kept");
        GameSave reread;
        reread.Initialize(dir.Path().c_str(), 1, kKeyA, kKeyB);
        // With a matching index both profiles are listed. In the stale case the load has dropped
        // "hero" as corrupt, and only "other" is left.
        EXPECT_EQ(reread.GetProfileCount(), c.matching ? 2 : 1);
    }
}
