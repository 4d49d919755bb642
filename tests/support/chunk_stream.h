// ChunkStream: a byte vector as an IIOStream that hands out at most maxRead
// bytes per read, so tests can cut encoded text between reads.
#pragma once

#include "foundation/io_stream.h"

#include <cstdlib>
#include <cstring>
#include <vector>

class ChunkStream : public IIOStream {
public:
    explicit ChunkStream(std::vector<unsigned char> bytes_ = {}, int maxRead_ = 1 << 30)
        : bytes(bytes_), maxRead(maxRead_) {}

    const FileName& GetName() const override { std::abort(); }  // it has none; no test asks
    // The request is cut to maxRead first, then to what is left: with 10 bytes and maxRead 4,
    // reads of 8 return 4, 4, 2 and then 0.
    int Read(void* dst, int n) override {
        // Negative after a seek past the end, which the n <= 0 check below turns into a plain 0.
        int left = int(bytes.size()) - offset;
        if (n > maxRead) n = maxRead;
        if (n > left) n = left;
        if (n <= 0) return 0;
        std::memcpy(dst, bytes.data() + offset, size_t(n));
        offset += n;
        // Reads that deliver nothing are not counted.
        ++reads;
        return n;
    }
    int Write(const void* src, int n) override {
        if (n <= 0) return 0;
        // Overwrites in place and grows only past the end; resize fills any gap left by a seek
        // with zeros.
        if (offset + n > int(bytes.size())) bytes.resize(size_t(offset + n));
        std::memcpy(bytes.data() + offset, src, size_t(n));
        offset += n;
        return n;
    }
    // From the end, pos counts backwards: with 10 bytes, pos 3 gives offset 7. A negative result
    // becomes 0, but an offset past the end is kept.
    int Seek(int pos, StreamSeek mode) override {
        if (mode == STREAM_SEEK_BEGIN) offset = pos;
        else if (mode == STREAM_SEEK_CURRENT) offset += pos;
        else if (mode == STREAM_SEEK_END) offset = int(bytes.size()) - pos;
        if (offset < 0) offset = 0;
        return offset;
    }
    int GetOffset() override { return offset; }
    int GetSize() override { return int(bytes.size()); }
    bool IsReadable() const override { return true; }
    bool IsWritable() const override { return true; }
    bool IsOpen() const override { return true; }
    bool IsEndOfStream() override { return offset >= int(bytes.size()); }

    std::vector<unsigned char> bytes;
    int maxRead;
    int offset = 0;
    int reads = 0;
};
