// PackWriter: writes the enciphered, compressed resource pack the game reads.
//
// Layout (little-endian): a 76-byte header (our magic and format version at 0,
// entry count at 16, index size at 20, SHA-1 of the plain index at 44), the
// index enciphered with a drop of 255, then every entry's zlib data, each
// enciphered with a drop of (stored size & 0xFFF) + 255. Entries are sorted by
// name; names are lower case with '\' separators.
#pragma once

#include <string>
#include <vector>

class PackWriter {
public:
    enum { HEADER_SIZE = 76, FORMAT_VERSION = 1 };
    static const char kMagic[8];

    struct Entry {
        std::string name;
        std::vector<unsigned char> data;
    };

    // Lower case, '/' to '\', no leading separators; empty when the name is
    // unusable (empty, a ".." part, an empty part or a control byte).
    static std::string NormalizeName(const std::string& name);

    // False (and nothing added) for an unusable or duplicate name, or data
    // larger than the reader holds (FilePackStream::kMaxEntrySize).
    bool Add(const std::string& name, const unsigned char* data, size_t size);
    bool AddFile(const std::string& path, const std::string& name);
    // Every regular file below dir, named by its path relative to dir.
    bool AddDirectory(const std::string& dir);

    // The whole pack in memory; false when it would not fit the format.
    bool Build(const unsigned char* key, int keyLength, std::vector<unsigned char>& out) const;
    bool WriteFile(const std::string& path, const unsigned char* key, int keyLength) const;

    const std::vector<Entry>& Entries() const { return entries; }
    const std::string& Error() const { return error; }

private:
    bool Fail(const std::string& message) const;

    std::vector<Entry> entries;
    mutable std::string error;
};
