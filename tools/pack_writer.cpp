/*
 * Collects named byte blobs in memory and turns them into one compressed, enciphered pack.
 * AddDirectory feeds AddFile, which feeds Add, so each entry passes the same name, size and
 * duplicate checks. Build sorts and compresses the entries, lays out the index and enciphers both,
 * and WriteFile puts Build's result on disk. Failures go through Fail, which keeps a message for
 * Error(). Success does not clear that message, so it has meaning only after a call has returned
 * false.
 */
#include "tools/pack_writer.h"

#include "foundation/cipher_rc4.h"
#include "foundation/file_pack_stream.h"
#include "foundation/sha1.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

const char PackWriter::kMagic[8] = {'N', 'O', 'X', 'P', 'A', 'C', 'K', 0};

namespace {

void PutU32(std::vector<unsigned char>& out, size_t at, uint32_t v) {
    out[at + 0] = static_cast<unsigned char>(v);
    out[at + 1] = static_cast<unsigned char>(v >> 8);
    out[at + 2] = static_cast<unsigned char>(v >> 16);
    out[at + 3] = static_cast<unsigned char>(v >> 24);
}

void AppendU32(std::vector<unsigned char>& out, uint32_t v) {
    out.resize(out.size() + 4);
    PutU32(out, out.size() - 4, v);
}

// The drop depends only on the stored, compressed size, which the index records. A blob of 5000
// bytes (0x1388) gives 0x388 + 255 = 904 + 255 = 1159.
unsigned EntryDrop(size_t storedSize) { return unsigned(storedSize & 0xFFF) + 255; }

}  // namespace

// error is mutable so that the const methods Build and WriteFile can report through here too.
bool PackWriter::Fail(const std::string& message) const {
    error = message;
    return false;
}

// For example, "/UI/Menu.PNG" becomes "ui\menu.png". Only ASCII letters are folded; bytes from 128
// up pass through unchanged.
std::string PackWriter::NormalizeName(const std::string& name) {
    std::string out;
    size_t k = 0;
    while (k < name.size() && (name[k] == '/' || name[k] == '\\')) ++k;
    for (; k < name.size(); ++k) {
        unsigned char c = static_cast<unsigned char>(name[k]);
        if (c < 32) return std::string();
        if (c == '/') c = '\\';
        if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
        out += char(c);
    }
    // every part between separators must be a real name
    size_t start = 0;
    // The test is <= so that a trailing separator is caught: for "a\" the second round starts at
    // 2, the size, and finds an empty part. An empty name fails the same way in the first round.
    while (start <= out.size()) {
        size_t end = out.find('\\', start);
        if (end == std::string::npos) end = out.size();
        std::string part = out.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return std::string();
        start = end + 1;
    }
    return out;
}

bool PackWriter::Add(const std::string& name, const unsigned char* data, size_t size) {
    std::string normal = NormalizeName(name);
    if (normal.empty()) return Fail("unusable entry name: " + name);
    if (size > FilePackStream::kMaxEntrySize) return Fail("entry too large for the pack reader: " + name);
    // Names are compared after normalising, so "UI/a.png" and "ui\A.png" count as the same entry.
    for (const Entry& e : entries)
        if (e.name == normal) return Fail("duplicate entry name: " + normal);
    Entry entry;
    entry.name = normal;
    entry.data.assign(data, data + size);
    entries.push_back(std::move(entry));
    return true;
}

bool PackWriter::AddFile(const std::string& path, const std::string& name) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail("cannot read " + path);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return Fail("cannot read " + path);
    return Add(name, bytes.data(), bytes.size());
}

// Stops at the first file that fails; the files added before it remain in the writer.
bool PackWriter::AddDirectory(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return Fail("not a directory: " + dir);
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path());
    if (ec) return Fail("cannot walk " + dir + ": " + ec.message());
    // The directory iterator promises no order, so sorting makes the order of adding, and the
    // first error reported, repeatable.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files)
        if (!AddFile(file.string(), fs::relative(file, dir, ec).generic_string())) return false;
    return true;
}

bool PackWriter::Build(const unsigned char* key, int keyLength, std::vector<unsigned char>& out) const {
    if (!key || keyLength < 1) return Fail("no key");
    std::vector<const Entry*> sorted;
    for (const Entry& e : entries) sorted.push_back(&e);
    std::sort(sorted.begin(), sorted.end(), [](const Entry* a, const Entry* b) { return a->name < b->name; });

    std::vector<std::vector<unsigned char>> stored(sorted.size());
    size_t indexSize = 0;
    for (size_t n = 0; n < sorted.size(); ++n) {
        const std::vector<unsigned char>& data = sorted[n]->data;
        // compressBound gives the worst-case size; compress2 then sets length to the size really
        // used, and the buffer is cut to it.
        uLongf length = compressBound(uLong(data.size()));
        stored[n].resize(length);
        if (compress2(stored[n].data(), &length, data.data(), uLong(data.size()), Z_BEST_COMPRESSION) != Z_OK)
            return Fail("cannot compress " + sorted[n]->name);
        stored[n].resize(length);
        if (length > FilePackStream::kMaxEntrySize) return Fail("compressed entry too large: " + sorted[n]->name);
        // Must match what the second loop appends: a length field, the name with its zero byte,
        // and three 32-bit fields. "a.txt" takes 4 + 5 + 1 + 12 = 22 bytes.
        indexSize += 4 + sorted[n]->name.size() + 1 + 12;
    }

    std::vector<unsigned char> index;
    // Data offsets count from the start of the pack, so the index size has to be known before the
    // index is written. With "a.txt" as the only entry, its data starts at 76 + 22 = 98.
    uint64_t offset = HEADER_SIZE + indexSize;
    for (size_t n = 0; n < sorted.size(); ++n) {
        const std::string& name = sorted[n]->name;
        AppendU32(index, uint32_t(name.size() + 1));
        index.insert(index.end(), name.begin(), name.end());
        index.push_back(0);
        AppendU32(index, uint32_t(offset));
        AppendU32(index, uint32_t(sorted[n]->data.size()));
        AppendU32(index, uint32_t(stored[n].size()));
        offset += stored[n].size();
    }
    // offset is 64 bits wide, so this sees the true total even if a 32-bit cast above wrapped. out
    // has not been touched yet.
    if (offset > uint64_t(INT_MAX)) return Fail("pack too large");

    out.assign(HEADER_SIZE, 0);
    std::memcpy(out.data(), kMagic, sizeof kMagic);
    PutU32(out, 8, FORMAT_VERSION);
    PutU32(out, 16, uint32_t(sorted.size()));
    PutU32(out, 20, uint32_t(index.size()));
    // The digest has to be taken before Encrypt, which overwrites the index in place. Its 20 bytes
    // fill header offsets 44 to 63.
    SHA1 sha;
    sha.Append(index.data(), unsigned(index.size()));
    sha.GenerateKey();
    sha.GetKey(out.data() + 44);

    CipherRC4 cipher;
    cipher.Initialize(key, keyLength, 255);
    cipher.Encrypt(index.data(), unsigned(index.size()));
    out.insert(out.end(), index.begin(), index.end());
    for (std::vector<unsigned char>& blob : stored) {
        // Starting the cipher afresh for each blob lets one entry be deciphered without going
        // through those before it.
        cipher.Initialize(key, keyLength, EntryDrop(blob.size()));
        cipher.Encrypt(blob.data(), unsigned(blob.size()));
        out.insert(out.end(), blob.begin(), blob.end());
    }
    return true;
}

bool PackWriter::WriteFile(const std::string& path, const unsigned char* key, int keyLength) const {
    // The pack is complete in memory before the file is opened, so a failed Build leaves an
    // existing file at path as it was.
    std::vector<unsigned char> bytes;
    if (!Build(key, keyLength, bytes)) return false;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return Fail("cannot create " + path);
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Buffered bytes may reach the disk only at fclose, so its result counts as part of the write.
    // A partial file is removed below.
    if (std::fclose(f) != 0) ok = false;
    if (!ok) {
        std::remove(path.c_str());
        return Fail("cannot write " + path);
    }
    return true;
}
