// MemoryStream: a stream over owned, growing memory, or over an outside
// fixed buffer (external) that it never grows.
#pragma once

#include "foundation/array.h"
#include "foundation/file_name.h"
#include "foundation/io_stream.h"

class MemoryStream : public IIOStream {
public:
    FileName name;
    unsigned access;
    int maxSize;  // 0: unlimited; else the largest size a write may reach
    int size;
    Nox::Array<unsigned char> data;
    unsigned char* external;  // used instead of data when set
    int offset;
    int externalSize;  // bytes of the outside buffer: the size never passes it

    MemoryStream(const FileName& streamName, int capacity, int maxSize, unsigned access);

    // Reads and writes go to buffer (of bufferSize bytes) from now on.
    void UseExternal(unsigned char* buffer, int bufferSize);
    // Owned storage grows with zero bytes to n; over an outside buffer the
    // size stops at that buffer's end.
    void SetSize(int n);
    unsigned char* GetData() { return external ? external : data.data; }

    const FileName& GetName() const override { return name; }
    int Read(void* dst, int n) override;
    int Write(const void* src, int n) override;
    // End-relative seeks count back from the end: Seek(4, end) is size - 4.
    int Seek(int pos, StreamSeek mode) override;
    int GetOffset() override { return offset; }
    int GetSize() override { return size; }
    bool IsReadable() const override { return (access & STREAM_READ) != 0; }
    bool IsWritable() const override { return (access & STREAM_WRITE) != 0; }
    bool IsOpen() const override { return true; }
    bool IsEndOfStream() override { return offset >= size; }
};
