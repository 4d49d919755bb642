// AssetStream: the read-only assets packaged with the application, through
// the host's asset manager. Like FileStream, the object is both the creator
// and the one stream it opens at a time.
#pragma once

#include "foundation/file_name.h"
#include "foundation/io_stream.h"

namespace host {
struct Asset;
}

// Opens an asset by path (the mode is not used); null when missing.
host::Asset* asset_open(const char* path, const char* mode);

class AssetStream : public IIOStreamCreator, public IIOStream {
public:
    FileName name;
    host::Asset* asset;
    unsigned access;

    AssetStream() : asset(nullptr), access(STREAM_READ) {}
    // Does not close the asset: owners Close first.
    ~AssetStream() override {}

    IIOStream* Open(const FileName& fileName, IIOStream::StreamAccess streamAccess) override;
    bool Close(IIOStream* stream) override;
    IIOStream* Create(const FileName&) override { return nullptr; }
    bool Delete(const FileName&) override { return false; }
    bool Exists(const FileName& fileName) override;
    bool Rename(const FileName&, const FileName&) override { return false; }

    const FileName& GetName() const override { return name; }
    IIOStream* CreateNew(const FileName&) { return nullptr; }

    int Read(void* dst, int n) override;
    int Write(const void*, int) override { return 0; }
    // End-relative seeks go to size + pos, as with FileStream.
    int Seek(int pos, StreamSeek mode) override;
    int GetOffset() override;
    int GetSize() override;
    bool IsReadable() const override { return (access & STREAM_READ) != 0; }
    bool IsWritable() const override { return false; }
    bool IsOpen() const override { return asset != nullptr; }
    bool IsEndOfStream() override { return GetOffset() >= GetSize(); }
};
