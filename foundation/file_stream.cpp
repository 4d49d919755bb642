/*
 * Puts the stream interfaces over a single C library handle. Opening or creating first closes any
 * handle still held, then records name and access and returns this same object as the stream.
 * Reads, writes and seeks work on that handle and return 0 when there is none. After Close the
 * object can be opened again.
 */
#include "foundation/file_stream.h"

#include <cerrno>
#include <sys/stat.h>

IIOStream* FileStream::Open(const FileName& fileName, IIOStream::StreamAccess streamAccess) {
    if (file) Close(nullptr);  // one stream at a time; never leak the old handle
    name = fileName;
    access = unsigned(streamAccess);
    file = std::fopen(name.GetPath(), access == STREAM_READ ? "rb" : "rb+");
    return file ? Face() : nullptr;
}

bool FileStream::Close(IIOStream* stream) {
    // Null means whatever is open; any other pointer must be this object's own stream face.
    if (stream && stream != Face()) return false;
    if (!file) return false;
    int result = std::fclose(file);
    // fclose ends the handle even when it reports an error, so the pointer is cleared either way
    // and the failure shows only in the result.
    file = nullptr;
    return result == 0;
}

IIOStream* FileStream::Create(const FileName& fileName) { return CreateWith(fileName, false); }

IIOStream* FileStream::CreateNew(const FileName& fileName) { return CreateWith(fileName, true); }

IIOStream* FileStream::CreateWith(const FileName& fileName, bool truncate) {
    if (file) Close(nullptr);
    name = fileName;
    access = STREAM_READWRITE;
    // An existing directory is the usual case, not an error. For "a/b/" the parent "a" must
    // already exist.
    if (name.directory.length > 0 && mkdir(name.directory.c_str(), 0777) != 0 && errno != EEXIST)
        return nullptr;
    // "rb+" keeps the contents but needs an existing file; "wb+" creates one or empties it, so it
    // comes second unless truncation is wanted.
    if (!truncate) file = std::fopen(name.GetPath(), "rb+");
    if (!file) file = std::fopen(name.GetPath(), "wb+");
    return Face();
}

bool FileStream::Delete(const FileName& fileName) { return std::remove(fileName.GetPath()) == 0; }

bool FileStream::Exists(const FileName& fileName) {
    struct stat info;
    return stat(fileName.GetPath(), &info) == 0;
}

bool FileStream::Rename(const FileName& from, const FileName& to) {
    return std::rename(from.GetPath(), to.GetPath()) == 0;
}

int FileStream::Read(void* dst, int n) {
    if (!file || n <= 0) return 0;
    return int(std::fread(dst, 1, size_t(n), file));
}

int FileStream::Write(const void* src, int n) {
    if (!file || n <= 0) return 0;
    return int(std::fwrite(src, 1, size_t(n), file));
}

int FileStream::Seek(int pos, StreamSeek mode) {
    if (!file) return 0;
    int whence;
    if (mode == STREAM_SEEK_BEGIN) whence = SEEK_SET;
    else if (mode == STREAM_SEEK_CURRENT) whence = SEEK_CUR;
    else if (mode == STREAM_SEEK_END) whence = SEEK_END;
    else return 0;
    if (std::fseek(file, pos, whence) != 0) return 0;
    return GetOffset();
}

int FileStream::GetOffset() {
    if (!file) return 0;
    long at = std::ftell(file);
    return at < 0 ? 0 : int(at);
}

int FileStream::GetSize() {
    if (!file) return 0;
    long at = std::ftell(file);
    if (at < 0 || std::fseek(file, 0, SEEK_END) != 0) return 0;
    long end = std::ftell(file);
    // Measuring moves the position to the end, so it is put back for the next read or write.
    std::fseek(file, at, SEEK_SET);
    return end < 0 ? 0 : int(end);
}
