/*
 * Reads and replaces whole files, with a sibling temporary standing between a write and its
 * target. The write and commit steps share nothing but the name TempPath derives, so both must be
 * given the same path. KeepAside instead moves an existing file out of the way under a free name.
 */
#include "foundation/file_io.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "foundation/cstring.h"

namespace Nox {

namespace {

CString<char> TempPath(const char* path) {
    CString<char> temp(path);
    temp += ".tmp";
    return temp;
}

// Removes a file without disturbing the errno of the failure being cleaned up.
void RemoveQuietly(const char* path) {
    int saved = errno;
    std::remove(path);
    errno = saved;
}

}  // namespace

bool ReadWholeFile(const char* path, Array<uint8_t>& out) {
    out.RemoveAll();
    if (!path) return false;
    FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    bool ok = std::fseek(f, 0, SEEK_END) == 0;
    long size = ok ? std::ftell(f) : -1;
    // Array sizes are int, so a file of 0x7FFFFFFF bytes or more is refused. An empty file skips
    // the read and succeeds with an empty array.
    ok = ok && size >= 0 && size < 0x7FFFFFFF && std::fseek(f, 0, SEEK_SET) == 0;
    if (ok && size > 0) {
        out.Push(0, int(size));
        ok = std::fread(out.data, 1, size_t(size), f) == size_t(size);
    }
    std::fclose(f);
    // A short read must not leave partial bytes behind with the false result.
    if (!ok) out.RemoveAll();
    return ok;
}

bool WriteFileTemp(const char* path, const void* data, int size) {
    if (!path || !*path || size < 0 || (size > 0 && !data)) return false;
    CString<char> temp = TempPath(path);
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return false;
    bool ok = size == 0 || std::fwrite(data, 1, size_t(size), f) == size_t(size);
    // Each call stands left of "&& ok" so that it runs even after an earlier failure; otherwise
    // the handle would leak. The order matters too: fflush hands the C library's buffer to the
    // system, and only then can fsync push it to disk.
    ok = std::fflush(f) == 0 && ok;
    ok = fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (!ok) RemoveQuietly(temp.c_str());
    return ok;
}

bool CommitFileTemp(const char* path) {
    if (!path || !*path) return false;
    CString<char> temp = TempPath(path);
    if (std::rename(temp.c_str(), path) == 0) return true;
    RemoveQuietly(temp.c_str());
    return false;
}

void DiscardFileTemp(const char* path) {
    if (path && *path) std::remove(TempPath(path).c_str());
}

bool WriteFileReplacing(const char* path, const void* data, int size) {
    return WriteFileTemp(path, data, size) && CommitFileTemp(path);
}

FileKind GetFileKind(const char* path) {
    struct stat info;
    if (!path || !*path || stat(path, &info) != 0) return FILE_MISSING;
    return S_ISREG(info.st_mode) ? FILE_REGULAR : FILE_OTHER;
}

bool KeepAside(const char* path, const char* suffix, CString<char>& keptAs) {
    keptAs.Clear();
    if (!path || !*path || !suffix) {
        errno = EINVAL;
        return false;
    }
    for (int n = 1; n <= 9; ++n) {
        CString<char> name(path);
        name += suffix;
        // With suffix ".bad", "save" becomes "save.bad", then "save.bad.2"; stopping at 9 keeps
        // the number one digit.
        if (n > 1) {
            name += '.';
            name += char('0' + n);
        }
        struct stat info;
        // lstat sees a dangling link as a taken name, where stat would report nothing there and
        // rename would replace the link.
        if (lstat(name.c_str(), &info) == 0) continue;  // an earlier one: never replaced
        if (std::rename(path, name.c_str()) != 0) return false;
        keptAs = name;
        return true;
    }
    errno = EEXIST;
    return false;
}

}  // namespace Nox
