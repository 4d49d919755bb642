#include "foundation/asset_stream.h"

#include "platform/host/asset_manager.h"

host::Asset* asset_open(const char* path, const char* /*mode*/) { return host::AssetOpen(path); }

IIOStream* AssetStream::Open(const FileName& fileName, IIOStream::StreamAccess streamAccess) {
    if (asset) Close(nullptr);  // one stream at a time; never leak the old asset
    name = fileName;
    access = unsigned(streamAccess);
    asset = asset_open(name.GetPath(), "unknown");
    return asset ? static_cast<IIOStream*>(this) : nullptr;
}

bool AssetStream::Close(IIOStream* stream) {
    if (stream && stream != static_cast<IIOStream*>(this)) return false;
    if (!asset) return false;
    host::AssetClose(asset);
    asset = nullptr;
    return true;
}

bool AssetStream::Exists(const FileName& fileName) {
    host::Asset* probe = asset_open(fileName.GetPath(), "unknown");
    if (!probe) return false;
    host::AssetClose(probe);
    return true;
}

int AssetStream::Read(void* dst, int n) {
    if (!asset || n <= 0) return 0;
    int count = host::AssetRead(asset, dst, size_t(n));
    return count < 0 ? 0 : count;
}

int AssetStream::Seek(int pos, StreamSeek mode) {
    if (!asset) return 0;
    int origin;
    if (mode == STREAM_SEEK_BEGIN) origin = host::ASSET_SEEK_SET;
    else if (mode == STREAM_SEEK_CURRENT) origin = host::ASSET_SEEK_CUR;
    else if (mode == STREAM_SEEK_END) origin = host::ASSET_SEEK_END;
    else return 0;
    int64_t at = host::AssetSeek(asset, pos, origin);
    return at < 0 ? 0 : int(at);
}

int AssetStream::GetOffset() {
    if (!asset) return 0;
    int64_t at = host::AssetSeek(asset, 0, host::ASSET_SEEK_CUR);
    return at < 0 ? 0 : int(at);
}

int AssetStream::GetSize() {
    if (!asset) return 0;
    int64_t length = host::AssetLength(asset);
    return length < 0 ? 0 : int(length);
}
