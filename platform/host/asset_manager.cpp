/*
 * Serves read-only assets from ordinary disk files through a heap-allocated handle. AssetOpen maps
 * the name to a disk path and records the length once; AssetRead and AssetSeek then move the stdio
 * position and the handle's offset together. The caller owns the handle until AssetClose.
 */
#include "platform/host/asset_manager.h"

#include <sys/stat.h>

#include <string>

#include "platform/host/paths.h"

namespace host {

struct Asset {
    FILE* file;
    int64_t length;
    int64_t offset;  // kept here so seeks past the end fail like a bounded asset
    std::string path;
};

namespace {

std::string DiskPath(const char* path) {
    std::string name = path;
    static const char kPrefix[] = "assets/";
    // Drops one leading prefix: assets/ui/a.png becomes ui/a.png, appended to AssetRoot() with no
    // separator added.
    if (name.compare(0, sizeof(kPrefix) - 1, kPrefix) == 0) name.erase(0, sizeof(kPrefix) - 1);
    if (!name.empty() && name[0] == '/') return name;
    return AssetRoot() + name;
}

}  // namespace

Asset* AssetOpen(const char* path) {
    if (!path || !path[0]) return nullptr;
    std::string onDisk = DiskPath(path);
    FILE* file = std::fopen(onDisk.c_str(), "rb");
    if (!file) return nullptr;
    struct stat info;
    // On some systems fopen succeeds on a directory, so only regular files get past here.
    if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) {
        std::fclose(file);
        return nullptr;
    }
    Asset* asset = new Asset;
    asset->file = file;
    asset->length = static_cast<int64_t>(info.st_size);
    asset->offset = 0;
    asset->path = path;
    return asset;
}

int AssetRead(Asset* asset, void* buffer, size_t count) {
    if (!asset || (!buffer && count > 0)) return -1;
    // results are ints: never read more than one can count
    if (count > 0x7FFFFFFF) count = 0x7FFFFFFF;
    size_t got = std::fread(buffer, 1, count, asset->file);
    // An error after some bytes still returns those bytes; -1 means an error with none, and 0 the
    // end of the file or a zero count.
    if (got < count && std::ferror(asset->file)) {
        std::clearerr(asset->file);
        if (got == 0) return -1;
    }
    asset->offset += static_cast<int64_t>(got);
    return static_cast<int>(got);
}

int64_t AssetSeek(Asset* asset, int64_t offset, int origin) {
    if (!asset) return -1;
    // With length 100 and offset 30, ASSET_SEEK_CUR accepts -30 to 70. The end itself is a valid
    // target, and a refused seek leaves offset unchanged.
    int64_t base;
    switch (origin) {
        case ASSET_SEEK_SET: base = 0; break;
        case ASSET_SEEK_CUR: base = asset->offset; break;
        case ASSET_SEEK_END: base = asset->length; break;
        default: return -1;
    }
    // checked before adding, so huge offsets cannot overflow
    if (offset < -base || offset > asset->length - base) return -1;
    int64_t target = base + offset;
    if (fseeko(asset->file, static_cast<off_t>(target), SEEK_SET) != 0) return -1;
    asset->offset = target;
    return target;
}

int64_t AssetLength(const Asset* asset) { return asset ? asset->length : -1; }

// Gives the name as passed to AssetOpen, not the disk path; the pointer dies with the handle.
const char* AssetPath(const Asset* asset) { return asset ? asset->path.c_str() : ""; }

void AssetClose(Asset* asset) {
    if (!asset) return;
    std::fclose(asset->file);
    delete asset;
}

bool AssetExists(const char* path) {
    Asset* asset = AssetOpen(path);
    bool opened = asset != nullptr;
    AssetClose(asset);
    return opened;
}

}  // namespace host
