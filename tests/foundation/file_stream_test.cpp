/*
 * Exercises a file stream against real files in a temporary directory that each test makes for
 * itself. A FileStream hands out a stream pointer from Open, Create or CreateNew, the test reads,
 * writes and seeks through it, and the same object takes it back through Close before the next
 * open. Exists, Rename and Delete work on paths alone and need no open stream. Failure shows as a
 * null stream or false.
 */
#include "foundation/file_stream.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(FileStreamTest, OpenMissingAndCreate) {
    test::TempDir dir;
    ASSERT_FALSE(dir.Path().empty());
    FileStream fs;
    FileName missing(dir.File("missing.bin").c_str());
    EXPECT_EQ(fs.Open(missing, IIOStream::STREAM_READ), nullptr);
    EXPECT_EQ(fs.Open(missing, IIOStream::STREAM_READWRITE), nullptr);  // never creates
    EXPECT_FALSE(fs.Exists(missing));
    EXPECT_FALSE(fs.Close(nullptr));  // nothing open

    // Create makes the missing directory (one level) and an empty file
    FileName created(dir.File("save/user.save").c_str());
    IIOStream* s = fs.Create(created);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->IsOpen());
    EXPECT_TRUE(s->IsReadable());
    EXPECT_TRUE(s->IsWritable());
    EXPECT_EQ(s->GetSize(), 0);
    EXPECT_EQ(s->Write("hello world", 11), 11);
    EXPECT_TRUE(fs.Close(s));
    // The pointer is still used after Close, so closing must leave the stream object alive and
    // only end its open state.
    EXPECT_FALSE(s->IsOpen());
    EXPECT_TRUE(fs.Exists(created));

    // Create of an existing file keeps its content
    s = fs.Create(created);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Seek(0, IIOStream::STREAM_SEEK_END), 11);
    EXPECT_EQ(s->Seek(-5, IIOStream::STREAM_SEEK_END), 6);  // size + pos, unlike memory streams
    char buf[16] = {};
    // Offset 6 of 11 leaves five bytes, so asking for 16 returns 5. The zero-filled buffer
    // supplies the terminator that the text comparison needs.
    EXPECT_EQ(s->Read(buf, 16), 5);
    EXPECT_STREQ(buf, "world");
    EXPECT_TRUE(s->IsEndOfStream());
    EXPECT_TRUE(fs.Close(s));

    // two levels of missing directories are not made
    EXPECT_EQ(fs.Create(FileName(dir.File("a/b/c.bin").c_str())), nullptr);
}

TEST(FileStreamTest, CreateNewTruncatesReadOpenReads) {
    test::TempDir dir;
    ASSERT_TRUE(dir.Write("data.bin", "0123456789"));
    FileName file(dir.File("data.bin").c_str());
    FileStream fs;

    IIOStream* s = fs.Open(file, IIOStream::STREAM_READ);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->IsReadable());
    EXPECT_FALSE(s->IsWritable());
    EXPECT_EQ(s->GetSize(), 10);
    EXPECT_EQ(s->Seek(4, IIOStream::STREAM_SEEK_BEGIN), 4);
    EXPECT_EQ(s->GetSize(), 10);
    EXPECT_EQ(s->GetOffset(), 4);  // GetSize seeks back
    EXPECT_EQ(s->Write("x", 1), 0);  // opened "rb"
    FileStream other;
    EXPECT_FALSE(fs.Close(&other));  // not this object's stream
    EXPECT_TRUE(fs.Close(s));
    // The first Close ended the stream, so the same pointer is refused the second time.
    EXPECT_FALSE(fs.Close(s));

    // The file still holds its 10 bytes here, and CreateNew must drop them, where Create would
    // keep them.
    s = fs.CreateNew(file);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetSize(), 0);
    EXPECT_TRUE(fs.Close(s));
}

TEST(FileStreamTest, RenameAndDelete) {
    test::TempDir dir;
    ASSERT_TRUE(dir.Write("a.txt", "a"));
    FileStream fs;
    FileName a(dir.File("a.txt").c_str()), b(dir.File("b.txt").c_str());
    EXPECT_TRUE(fs.Rename(a, b));
    EXPECT_FALSE(fs.Exists(a));
    EXPECT_TRUE(fs.Exists(b));
    // The source is gone by now, so the rename fails and must leave the target alone; the Delete
    // below succeeds only if b is still there.
    EXPECT_FALSE(fs.Rename(a, b));
    EXPECT_TRUE(fs.Delete(b));
    EXPECT_FALSE(fs.Delete(b));
    EXPECT_FALSE(fs.Exists(b));
}
