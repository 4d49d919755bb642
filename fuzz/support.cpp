/*
 * Gives the targets a scratch folder, files in it, an input stream and a way to stop on a failed
 * check. The folder is made at the first ScratchDir call and stays the same for the whole process,
 * so a file written twice under one name is replaced. The u32 helpers fix the byte order to low
 * byte first, whatever the machine's own order is.
 */
#include "fuzz/support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace fuzz {

namespace {

// In memory where the machine has it: readers that save call fsync.
struct Scratch {
    std::string path;
    Scratch() {
        std::error_code ignored;
        std::string pattern = std::filesystem::is_directory("/dev/shm", ignored) ? "/dev/shm" : "/tmp";
        pattern += "/brickfall-fuzz-XXXXXX";
        // mkdtemp replaces the X characters in the string itself, so it needs a writable buffer.
        const char* made = mkdtemp(&pattern[0]);
        if (!made) Fail("no scratch folder");
        path = made;
    }
    ~Scratch() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

}  // namespace

const std::string& ScratchDir() {
    static Scratch scratch;
    return scratch.path;
}

std::string WriteScratch(const char* name, const uint8_t* data, size_t size) {
    std::string path = ScratchDir() + "/" + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) Fail("cannot write the scratch file");
    if (size && std::fwrite(data, 1, size, f) != size) Fail("cannot write the scratch file");
    std::fclose(f);
    return path;
}

InputStream::InputStream(const uint8_t* data, size_t size, const char* name)
    : bytes(data, data + size), stream(FileName(name), 0, 0, IIOStream::STREAM_READ) {
    // The stream reads from the copy in bytes, which is declared before it and therefore is built
    // first and destroyed last.
    stream.UseExternal(bytes.data(), int(bytes.size()));
}

void Fail(const char* what) {
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}

uint32_t LoadU32(const uint8_t* p) {
    // Bytes 2C 01 00 00 give 0x12C, which is 300.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void StoreU32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

}  // namespace fuzz
