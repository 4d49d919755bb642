// FileStream: files of the writable folder through the C library. The object
// is both the creator and the one stream it opens at a time.
#pragma once

#include "foundation/file_name.h"
#include "foundation/io_stream.h"

#include <cstdio>

class FileStream : public IIOStreamCreator, public IIOStream {
public:
    FileName name;
    FILE* file;
    unsigned access;

    FileStream() : file(nullptr), access(STREAM_READ) {}
    // Does not close the file: owners Close first.
    ~FileStream() override {}

    // Never creates: "rb" for read access alone, else "rb+".
    IIOStream* Open(const FileName& fileName, IIOStream::StreamAccess streamAccess) override;
    bool Close(IIOStream* stream) override;
    // Makes the directory (one level), then opens for update or creates.
    IIOStream* Create(const FileName& fileName) override;
    bool Delete(const FileName& fileName) override;
    bool Exists(const FileName& fileName) override;
    bool Rename(const FileName& from, const FileName& to) override;

    const FileName& GetName() const override { return name; }
    // Like Create, but always truncates.
    IIOStream* CreateNew(const FileName& fileName);

    int Read(void* dst, int n) override;
    int Write(const void* src, int n) override;
    // End-relative seeks go to size + pos, as the C library does.
    int Seek(int pos, StreamSeek mode) override;
    int GetOffset() override;
    int GetSize() override;
    bool IsReadable() const override { return (access & STREAM_READ) != 0; }
    bool IsWritable() const override { return (access & STREAM_WRITE) != 0; }
    bool IsOpen() const override { return file != nullptr; }
    bool IsEndOfStream() override { return GetOffset() >= GetSize(); }

private:
    IIOStream* CreateWith(const FileName& fileName, bool truncate);
    IIOStream* Face() { return static_cast<IIOStream*>(this); }
};
