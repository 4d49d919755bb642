/*
 * Tests a stream that lives in memory, backed either by its own growing array or by a buffer the
 * caller lends with UseExternal. Reads, writes and seeks share one offset, and the size is tracked
 * apart from the storage. Writes extend the size until a maximum or the end of the lent buffer
 * cuts them short. The returned byte count is what tells the caller about a short read or write.
 */
#include "foundation/memory_stream.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

const unsigned char kTen[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

}  // namespace

TEST(MemoryStreamTest, SeekTable) {
    // Each row moves to start, then seeks by pos over ten bytes. From the end pos is subtracted,
    // 10 - 4 = 6, and results below zero become 0, as with 7 - 9.
    struct Case {
        int start;
        int pos;
        IIOStream::StreamSeek mode;
        int expected;
    } cases[] = {
        {0, 4, IIOStream::STREAM_SEEK_END, 6},  // counts back from the end
        {0, 0, IIOStream::STREAM_SEEK_END, 10},
        {0, 12, IIOStream::STREAM_SEEK_END, 0},
        {0, -5, IIOStream::STREAM_SEEK_BEGIN, 0},
        {0, 3, IIOStream::STREAM_SEEK_BEGIN, 3},
        {0, 20, IIOStream::STREAM_SEEK_BEGIN, 20},  // past the end is allowed
        {7, 2, IIOStream::STREAM_SEEK_CURRENT, 9},
        {7, -9, IIOStream::STREAM_SEEK_CURRENT, 0},
        {7, 1, IIOStream::StreamSeek(0), 7},  // another mode leaves the offset
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " " << c.pos << " " << c.mode);
        // A new stream for each row keeps the offset of one row from reaching the next.
        MemoryStream m(FileName("mem"), 0, 0, IIOStream::STREAM_READWRITE);
        ASSERT_EQ(m.Write(kTen, 10), 10);
        m.Seek(c.start, IIOStream::STREAM_SEEK_BEGIN);
        EXPECT_EQ(m.Seek(c.pos, c.mode), c.expected);
        EXPECT_EQ(m.GetOffset(), c.expected);
    }
}

TEST(MemoryStreamTest, WriteReadAndSize) {
    MemoryStream m(FileName("mem"), 4, 0, IIOStream::STREAM_READWRITE);
    EXPECT_EQ(m.Write(kTen, 10), 10);
    EXPECT_EQ(m.GetSize(), 10);
    EXPECT_EQ(m.Seek(4, IIOStream::STREAM_SEEK_END), 6);
    unsigned char out[100];
    // Offset 6 of 10 leaves four bytes, and the read stops there instead of failing.
    EXPECT_EQ(m.Read(out, 100), 4);
    EXPECT_EQ(0, std::memcmp(out, kTen + 6, 4));
    EXPECT_TRUE(m.IsEndOfStream());
    EXPECT_EQ(m.Read(out, 100), 0);

    // a write past the end fills the gap with zeros
    m.Seek(12, IIOStream::STREAM_SEEK_BEGIN);
    EXPECT_EQ(m.Write(kTen, 2), 2);
    // Two bytes written at offset 12 end at 14. Bytes 10 and 11 are the gap, so a read from 10
    // gives 0, 0 and then the written 0, 1.
    EXPECT_EQ(m.GetSize(), 14);
    m.Seek(10, IIOStream::STREAM_SEEK_BEGIN);
    EXPECT_EQ(m.Read(out, 4), 4);
    const unsigned char gap[4] = {0, 0, 0, 1};
    EXPECT_EQ(0, std::memcmp(out, gap, 4));

    // an overwrite inside keeps the size
    m.Seek(0, IIOStream::STREAM_SEEK_BEGIN);
    EXPECT_EQ(m.Write(kTen + 5, 3), 3);
    EXPECT_EQ(m.GetSize(), 14);
    EXPECT_EQ(m.GetData()[0], 5);
}

TEST(MemoryStreamTest, SetSizeMovesTheOffset) {
    MemoryStream m(FileName("mem"), 0, 0, IIOStream::STREAM_READWRITE);
    m.Write(kTen, 10);
    m.Seek(8, IIOStream::STREAM_SEEK_BEGIN);
    m.SetSize(3);
    EXPECT_EQ(m.GetSize(), 3);
    // An offset beyond the new size is pulled back to the last byte, 3 - 1 = 2. For an empty
    // stream it stops at 0 instead of -1.
    EXPECT_EQ(m.GetOffset(), 2);
    m.SetSize(0);
    EXPECT_EQ(m.GetOffset(), 0);
    m.SetSize(32);  // grows with zero bytes
    // At least, because the array may hold more bytes than the stream's size.
    EXPECT_GE(m.data.count, 32);
    EXPECT_EQ(m.GetData()[31], 0);
}

TEST(MemoryStreamTest, MaxSizeCutsWrites) {
    MemoryStream m(FileName("mem"), 0, 6, IIOStream::STREAM_READWRITE);
    EXPECT_EQ(m.Write(kTen, 4), 4);
    // The third constructor argument is the limit, with 0 meaning none. Four of six bytes are
    // used, so two more fit and the next write gets nothing.
    EXPECT_EQ(m.Write(kTen, 4), 2);
    EXPECT_EQ(m.GetSize(), 6);
    EXPECT_EQ(m.Write(kTen, 4), 0);
    EXPECT_EQ(m.GetSize(), 6);
}

TEST(MemoryStreamTest, ExternalBufferNeverGrows) {
    unsigned char buffer[6] = {};
    MemoryStream m(FileName("mem"), 0, 0, IIOStream::STREAM_READWRITE);
    // From here on the stream works directly in the caller's memory, which must outlive its use.
    // Its own array stays empty, as the count at the end shows.
    m.UseExternal(buffer, 6);
    EXPECT_EQ(m.Write(kTen, 10), 6);
    EXPECT_EQ(m.GetSize(), 6);
    EXPECT_EQ(0, std::memcmp(buffer, kTen, 6));
    EXPECT_EQ(m.Write(kTen, 1), 0);
    EXPECT_EQ(m.data.count, 0);
}

// Reads and writes must stay inside the outside buffer whatever size is set.
TEST(MemoryStreamTest, SetSizeStopsAtTheExternalBuffer) {
    unsigned char block[16];
    // The marker bytes after the first six show any access that runs over the lent part.
    std::memset(block, 0xEE, sizeof block);
    std::memcpy(block, kTen, 6);  // the stream's buffer is the first 6 bytes
    MemoryStream m(FileName("mem"), 0, 0, IIOStream::STREAM_READWRITE);
    m.UseExternal(block, 6);
    m.SetSize(16);
    EXPECT_EQ(m.GetSize(), 6);
    unsigned char out[16] = {};
    EXPECT_EQ(m.Read(out, 16), 6);
    EXPECT_EQ(0, std::memcmp(out, kTen, 6));
    m.SetSize(3);
    EXPECT_EQ(m.GetSize(), 3);
    // After shrinking to 3 the size may grow again, but to no more than the six lent bytes; the
    // write below proves it by returning 6.
    m.SetSize(10);
    m.Seek(0, IIOStream::STREAM_SEEK_BEGIN);
    EXPECT_EQ(m.Write(kTen, 10), 6);
    EXPECT_EQ(block[6], 0xEE);
    EXPECT_EQ(m.data.count, 0);
}

TEST(MemoryStreamTest, AccessBits) {
    // The access mode is fixed by the constructor, and the stream counts as open without a further
    // call.
    MemoryStream r(FileName("r"), 0, 0, IIOStream::STREAM_READ);
    EXPECT_TRUE(r.IsReadable());
    EXPECT_FALSE(r.IsWritable());
    EXPECT_TRUE(r.IsOpen());
    MemoryStream w(FileName("w"), 0, 0, IIOStream::STREAM_WRITE);
    EXPECT_FALSE(w.IsReadable());
    EXPECT_TRUE(w.IsWritable());
    EXPECT_STREQ(w.GetName().path.c_str(), "w");
}
