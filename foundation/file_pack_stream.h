// FilePackStream: reader of the enciphered, compressed resource pack.
//
// It opens the pack, checks and maps its index, and hands out ReadPackStream
// objects over entries that it deciphers and inflates on first open; readers
// of one entry share one inflated copy. Every pack is untrusted input: a pack
// whose header, index or entry does not hold together is refused.
// The cipher only hides the content; it protects nothing.
#pragma once

#include "foundation/array.h"
#include "foundation/asset_stream.h"
#include "foundation/cipher_rc4.h"
#include "foundation/file_name.h"
#include "foundation/hash_map.h"
#include "foundation/io_stream.h"

#include <cstdint>

// The 76-byte block at the start of the pack; integers little-endian.
struct PackHeader {
    unsigned char bytes[76];

    enum { SIZE = 76, COUNT_AT = 16, INDEX_SIZE_AT = 20, DIGEST_AT = 44, DIGEST_LENGTH = 20 };

    uint32_t EntryCount() const;
    uint32_t IndexSize() const;
    const unsigned char* Digest() const { return bytes + DIGEST_AT; }
};

// One record of the deciphered index: u32 name length (with the terminating
// 0), the name with '\' separators, then u32 data offset, size, stored size.
struct PackIndexEntry {
    uint32_t nameLength;
    const char* name;
    uint32_t dataOffset;
    uint32_t size;
    uint32_t storedSize;

    enum { MIN_SIZE = 4 + 1 + 12 };

    // Reads the record at 'at' of the index and moves 'at' past it; false when
    // the record runs past the index or its name is not zero-terminated.
    bool Parse(const char* index, uint32_t indexSize, uint32_t& at);
};

class FilePackStream : public IIOStreamCreator, public IIOStream {
public:
    // The largest entry, inflated or stored, the reader will hold in memory;
    // a pack whose index claims more is refused, and the writer never writes one.
    static constexpr uint32_t kMaxEntrySize = 64u << 20;

    struct PackedFile {
        int nameLength;
        const char* name;  // points into the index
        uint32_t dataOffset;
        uint32_t size;
        uint32_t storedSize;
        int openCount;
        Nox::Array<unsigned char> data;  // the inflated entry while open
    };

    FilePackStream();
    // Frees everything; streams still open are deleted too.
    ~FilePackStream() override;

    // False for a missing or malformed pack, a wrong key, or while streams
    // of this reader are still open (their entries must stay alive).
    bool LoadFilePack(const FileName& path, const unsigned char* key, int keyLength);
    // Closes the pack file; open streams stay readable. Open fails until the
    // next LoadFilePack.
    void UnloadFilePack();

    // The name may use '/' or '\'; the lookup is exact and case-sensitive.
    IIOStream* Open(const FileName& fileName, IIOStream::StreamAccess streamAccess) override;
    bool Close(IIOStream* stream) override;
    IIOStream* Create(const FileName&) override { return nullptr; }
    bool Delete(const FileName&) override { return false; }
    bool Exists(const FileName& fileName) override;
    bool Rename(const FileName&, const FileName&) override { return false; }

    int GetFileCount() const { return entries.count; }
    const char* GetFileName(int at) const;
    bool IsLoaded() const { return pack.IsOpen(); }
    int GetOpenStreamCount() const { return openStreams.count; }

    // The reader's own stream face reads nothing; entries are read through
    // the streams Open returns.
    const FileName& GetName() const override { return name; }
    int Read(void*, int) override { return 0; }
    int Write(const void*, int) override { return 0; }
    int Seek(int, StreamSeek) override { return 0; }
    int GetOffset() override { return 0; }
    int GetSize() override { return 0; }
    bool IsReadable() const override { return (access & STREAM_READ) != 0; }
    bool IsWritable() const override { return false; }
    bool IsOpen() const override { return false; }
    bool IsEndOfStream() override { return true; }

private:
    bool MapIndex(uint32_t count, uint32_t indexSize, uint32_t packSize);
    void ForgetIndex();
    PackedFile* Find(const FileName& fileName);
    bool Inflate(PackedFile& entry);

    Nox::Array<unsigned char> key;
    AssetStream pack;
    PackHeader header;
    Nox::Array<char> index;
    Nox::Array<PackedFile> entries;
    HashMap<const char*, PackedFile*> names;
    Nox::Array<unsigned char> readBuffer;
    CipherRC4 scheduled;  // the key schedule, run once per pack
    CipherRC4 cipher;
    Nox::Array<IIOStream*> openStreams;
    FileName name;
    unsigned access;
};

// A stream over one inflated pack entry; ended through FilePackStream::Close.
class ReadPackStream : public IIOStream {
public:
    explicit ReadPackStream(FilePackStream::PackedFile* entry);

    FilePackStream::PackedFile* GetEntry() const { return file; }

    const FileName& GetName() const override { return name; }
    int Read(void* dst, int n) override;
    int Write(const void*, int) override { return 0; }
    // Clamped to 0 ... size; end-relative seeks count back from the end.
    int Seek(int pos, StreamSeek mode) override;
    int GetOffset() override { return offset; }
    int GetSize() override { return int(file->size); }
    bool IsReadable() const override { return true; }
    bool IsWritable() const override { return false; }
    bool IsOpen() const override { return true; }
    bool IsEndOfStream() override { return offset >= int(file->size); }

private:
    FileName name;
    FilePackStream::PackedFile* file;
    int offset;
};
