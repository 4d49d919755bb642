// The asset manager: read-only access to the files below the asset root
// (platform/host/paths.h), the way a phone reads the assets packed into its
// application.
//
// Paths are relative to the asset root, with "/" separators; a leading
// "assets/" is dropped, so "assets/media.pack" and "media.pack" are the same
// file. An absolute path (as FullPathForFilename gives for an absolute search
// path) is opened as it is. Folders do not open. Nothing can be written.
//
// An Asset is used by one thread at a time; different assets are independent.
#pragma once

#include <cstdint>
#include <cstdio>

namespace host {

struct Asset;

// Seek origins: the C library's SEEK_SET, SEEK_CUR and SEEK_END.
enum AssetSeekOrigin { ASSET_SEEK_SET = SEEK_SET, ASSET_SEEK_CUR = SEEK_CUR, ASSET_SEEK_END = SEEK_END };

// Opens an asset; null when it is missing, a folder, or unreadable.
Asset* AssetOpen(const char* path);

// Copies up to count bytes from the current offset into buffer and advances.
// Returns the count copied: 0 at the end, -1 on a read error or bad argument.
int AssetRead(Asset* asset, void* buffer, size_t count);

// Moves the offset to origin + offset (origin: ASSET_SEEK_SET, _CUR or _END;
// from the end, offset is added to the length, as with fseek). Returns the new
// offset, or -1 when the result would lie before 0 or past the length, or the
// origin is unknown (the offset then stays).
int64_t AssetSeek(Asset* asset, int64_t offset, int origin);

// The asset's length in bytes (-1 for null).
int64_t AssetLength(const Asset* asset);

// The path the asset was opened with, as given ("" for null).
const char* AssetPath(const Asset* asset);

// Closes the asset and frees it; null is allowed.
void AssetClose(Asset* asset);

// True when AssetOpen of path would succeed.
bool AssetExists(const char* path);

}  // namespace host
