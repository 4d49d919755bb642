/*
 * Makes a uniquely named folder under TMPDIR, or /tmp when that is unset or empty, and deletes the
 * tree in the destructor. An empty path marks a folder that could not be made: the destructor,
 * Write() and MakeDir() check it first, so they do not act on paths outside the folder. Write()
 * and MakeDir() share MakeParents() for the folders on the way.
 */
#include "tests/support/temp_dir.h"

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace test {

namespace {

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) {
    // A failed removal is passed over, since a non-zero return would stop nftw and leave the rest
    // of the tree behind.
    std::remove(path);
    return 0;
}

bool MakeParents(const std::string& path) {
    // Makes every prefix that ends before a slash: "/tmp/t/a/b.txt" gives /tmp, /tmp/t and
    // /tmp/t/a, but not b.txt. Starting at 1 skips the root's slash.
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        std::string part = path.substr(0, slash);
        if (mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return false;
    }
    return true;
}

}  // namespace

TempDir::TempDir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && base[0] ? base : "/tmp") + "/brickfall-test-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    // mkdtemp replaces the X's in place, so it needs a writable, terminated buffer.
    buffer.push_back('\0');
    if (mkdtemp(buffer.data())) path = std::string(buffer.data()) + "/";
}

TempDir::~TempDir() {
    if (path.empty()) return;
    // depth first, without following links out of the folder
    nftw(path.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

bool TempDir::Write(const std::string& relative, const std::string& bytes) const {
    if (path.empty()) return false;
    std::string full = File(relative);
    if (!MakeParents(full)) return false;
    FILE* file = std::fopen(full.c_str(), "wb");
    if (!file) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose comes first so that the file is closed even after a short write; its result also
    // catches errors in flushing.
    return std::fclose(file) == 0 && ok;
}

bool TempDir::MakeDir(const std::string& relative) const {
    if (path.empty()) return false;
    std::string full = File(relative);
    // The added slash makes the last name count as a parent too. MakeParents() accepts EEXIST,
    // which a plain file also gives, hence the check that it is a folder.
    if (!MakeParents(full + "/")) return false;
    struct stat info;
    return stat(full.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string TempDir::Read(const std::string& relative) const {
    std::string bytes;
    FILE* file = std::fopen(File(relative).c_str(), "rb");
    if (!file) return bytes;
    char chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof(chunk), file)) > 0) bytes.append(chunk, got);
    std::fclose(file);
    return bytes;
}

bool TempDir::Exists(const std::string& relative) const {
    struct stat info;
    return stat(File(relative).c_str(), &info) == 0;
}

}  // namespace test
