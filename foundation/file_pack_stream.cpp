/*
 * Loads the index of a pack, then deciphers and inflates single entries on demand. LoadFilePack
 * checks the index against its digest and has MapIndex build the entries and a name map that
 * points into them. Open looks a name up, fills the entry if no reader holds it and wraps it in a
 * ReadPackStream; Close frees the bytes with the last reader. Those streams read from memory
 * alone, so they depend on the entry staying in place but not on the pack file.
 */
#include "foundation/file_pack_stream.h"

#include "foundation/sha1.h"
#include "foundation/unzip.h"

#include <cstring>

namespace {

// Built byte by byte, so the address needs no alignment and the host's byte order does not matter.
uint32_t LoadU32(const void* at) {
    const unsigned char* b = static_cast<const unsigned char*>(at);
    return uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
}

// The cipher's starting point varies with the stored size: 5000 & 0xFFF is 904, so 1159 is
// dropped.
unsigned EntryDrop(uint32_t storedSize) { return (storedSize & 0xFFF) + 255; }

// Deflate cannot expand data more than about 1032 times, so a larger claimed
// size is a lie and would only make Open allocate for nothing.
const uint64_t kMaxInflateRatio = 1032;

}  // namespace

uint32_t PackHeader::EntryCount() const { return LoadU32(bytes + COUNT_AT); }
uint32_t PackHeader::IndexSize() const { return LoadU32(bytes + INDEX_SIZE_AT); }

bool PackIndexEntry::Parse(const char* index, uint32_t indexSize, uint32_t& at) {
    // The first test keeps the subtraction from wrapping; the second guarantees at least 17 bytes,
    // so left - 12 below cannot wrap either. With 30 bytes remaining, left is 26 and the name may
    // take up to 14.
    if (at > indexSize || indexSize - at < MIN_SIZE) return false;
    nameLength = LoadU32(index + at);
    uint32_t left = indexSize - at - 4;
    if (nameLength < 1 || nameLength > left - 12) return false;
    name = index + at + 4;
    // exactly one terminator, at the end
    if (std::memchr(name, 0, nameLength) != name + nameLength - 1) return false;
    const char* tail = name + nameLength;
    dataOffset = LoadU32(tail);
    size = LoadU32(tail + 4);
    storedSize = LoadU32(tail + 8);
    at += 4 + nameLength + 12;
    return true;
}

FilePackStream::FilePackStream() : names(4096, 0, 0), access(STREAM_READ) {
    std::memset(header.bytes, 0, sizeof header.bytes);
}

FilePackStream::~FilePackStream() {
    for (int k = 0; k < openStreams.count; ++k) delete openStreams[k];
    openStreams.RemoveAll();
    UnloadFilePack();
}

bool FilePackStream::LoadFilePack(const FileName& path, const unsigned char* packKey, int keyLength) {
    if (openStreams.count > 0) return false;
    if (!packKey || keyLength < 1) return false;
    key.RemoveAll();
    for (int k = 0; k < keyLength; ++k) key.Push(packKey[k]);
    // This state is never run itself: each use copies it into cipher, so every block is deciphered
    // from the same start.
    scheduled.Initialize(key.data, key.count, 0);
    UnloadFilePack();
    // The old index goes before the new pack is opened, so a failed load leaves nothing of the
    // previous pack.
    ForgetIndex();
    if (!pack.Open(path, STREAM_READ)) return false;

    int packSize = pack.GetSize();
    bool ok = pack.Read(header.bytes, PackHeader::SIZE) == PackHeader::SIZE;
    uint32_t count = header.EntryCount();
    uint32_t indexSize = header.IndexSize();
    // A file shorter than the header has already failed the read, so ok stops the subtraction from
    // going negative. The count limit bounds what MapIndex reserves: a 170-byte index can hold at
    // most 10 records of 17 bytes.
    ok = ok && indexSize <= uint32_t(packSize - PackHeader::SIZE) && count <= indexSize / PackIndexEntry::MIN_SIZE;
    if (ok) {
        index.Push(0, int(indexSize));
        ok = pack.Read(index.data, int(indexSize)) == int(indexSize);
    }
    if (ok) {
        cipher = scheduled;
        cipher.Drop(255);
        // RC4 XORs with a keystream, so Encrypt also deciphers. A wrong key yields other bytes and
        // fails the digest comparison below.
        cipher.Encrypt(index.data, indexSize);
        SHA1 sha;
        sha.Append(reinterpret_cast<const unsigned char*>(index.data), indexSize);
        sha.GenerateKey();
        unsigned char digest[PackHeader::DIGEST_LENGTH];
        sha.GetKey(digest);
        ok = std::memcmp(digest, header.Digest(), sizeof digest) == 0;
    }
    ok = ok && MapIndex(count, indexSize, uint32_t(packSize));
    if (!ok) {
        ForgetIndex();
        UnloadFilePack();
    }
    return ok;
}

bool FilePackStream::MapIndex(uint32_t count, uint32_t indexSize, uint32_t packSize) {
    // room for every entry first, so the pointers in the name map stay valid
    entries.EnsureCapacity(int(count));
    uint32_t at = 0;
    for (uint32_t n = 0; n < count; ++n) {
        PackIndexEntry record;
        if (!record.Parse(index.data, indexSize, at)) return false;
        // storedSize is compared with packSize first so that the subtraction after it cannot wrap.
        // The ratio is multiplied in 64 bits because the largest stored size times 1032 exceeds
        // 32.
        if (record.size > kMaxEntrySize || record.storedSize > kMaxEntrySize || record.storedSize > packSize ||
            record.dataOffset > packSize - record.storedSize ||
            record.size > uint64_t(record.storedSize) * kMaxInflateRatio)
            return false;
        entries.Push();
        PackedFile& file = entries.Last();
        file.nameLength = int(record.nameLength);
        file.name = record.name;
        file.dataOffset = record.dataOffset;
        file.size = record.size;
        file.storedSize = record.storedSize;
        file.openCount = 0;
        // A repeated name overwrites the map value, so lookups find the later entry while both
        // stay in the list.
        if (names.Insert(file.name, &file) == names.kNoHandle) return false;  // more names than one bucket holds
    }
    // Bytes left over after the last record also refuse the pack.
    return at == indexSize;
}

// The map points into entries and index, and entry names into index, so they are emptied together.
void FilePackStream::ForgetIndex() {
    entries.Purge();
    index.Purge();
    names.Purge();
    std::memset(header.bytes, 0, sizeof header.bytes);
}

void FilePackStream::UnloadFilePack() {
    if (pack.IsOpen()) pack.Close(nullptr);
}

FilePackStream::PackedFile* FilePackStream::Find(const FileName& fileName) {
    CString<char> lookup(fileName.path);
    // FileName stores '/', but names in the pack use '\'.
    for (int k = 0; k < lookup.length; ++k)
        if (lookup[k] == '/') lookup[k] = '\\';
    const char* text = lookup.c_str();
    PackedFile** found = names.FindValue(text);
    return found ? *found : nullptr;
}

bool FilePackStream::Exists(const FileName& fileName) { return Find(fileName) != nullptr; }

const char* FilePackStream::GetFileName(int at) const {
    if (at < 0 || at >= entries.count) return nullptr;
    return entries[at].name;
}

IIOStream* FilePackStream::Open(const FileName& fileName, IIOStream::StreamAccess streamAccess) {
    name = fileName;
    access = unsigned(streamAccess);
    PackedFile* entry = Find(fileName);
    if (!entry) return nullptr;
    if (entry->openCount == 0 && !Inflate(*entry)) return nullptr;
    ReadPackStream* stream = new ReadPackStream(entry);
    openStreams.Push(stream);
    return stream;
}

bool FilePackStream::Inflate(PackedFile& entry) {
    if (!pack.IsOpen()) return false;
    if (pack.Seek(int(entry.dataOffset), STREAM_SEEK_BEGIN) != int(entry.dataOffset)) return false;
    int stored = int(entry.storedSize);
    // The buffer is kept between entries and only grows; purging first avoids carrying old bytes
    // over.
    if (readBuffer.count < stored) {
        readBuffer.Purge();
        readBuffer.Push(0, stored);
    }
    if (pack.Read(readBuffer.data, stored) != stored) return false;
    cipher = scheduled;
    cipher.Drop(EntryDrop(entry.storedSize));
    cipher.Encrypt(readBuffer.data, unsigned(stored));
    entry.data.Purge();
    if (entry.size == 0) return true;
    // straight into the entry: its size is known, so no buffer, copy or zero fill
    if (!entry.data.EnsureCapacity(int(entry.size))) return false;
    if (!UnzipExact(readBuffer.data, stored, entry.data.data, int(entry.size))) {
        entry.data.Purge();
        return false;
    }
    // Reserving capacity does not raise the count, so it is set once the bytes are really there.
    entry.data.count = int(entry.size);
    return true;
}

bool FilePackStream::Close(IIOStream* stream) {
    // A stream not in this reader's list is refused before it is cast or touched.
    int at = openStreams.Find(stream);
    if (at < 0) return false;
    ReadPackStream* reader = static_cast<ReadPackStream*>(stream);
    PackedFile* entry = reader->GetEntry();
    if (--entry->openCount == 0) entry->data.Purge();
    delete reader;
    openStreams.Remove(at, 1);
    return true;
}

ReadPackStream::ReadPackStream(FilePackStream::PackedFile* entry)
    : name(entry->name), file(entry), offset(0) {
    ++file->openCount;
}

int ReadPackStream::Read(void* dst, int n) {
    int size = int(file->size);
    // This also keeps an empty entry, which has no data, away from memcpy.
    if (n <= 0 || offset >= size) return 0;
    int count = size - offset;
    if (count > n) count = n;
    std::memcpy(dst, file->data.data + offset, size_t(count));
    offset += count;
    return count;
}

int ReadPackStream::Seek(int pos, StreamSeek mode) {
    // The sum is formed in 64 bits so a large pos cannot overflow before the clamp. At size 100,
    // an end-relative 10 lands on 90 and 120 on 0.
    long long to;
    if (mode == STREAM_SEEK_BEGIN) to = pos;
    else if (mode == STREAM_SEEK_CURRENT) to = (long long)offset + pos;
    else if (mode == STREAM_SEEK_END) to = (long long)file->size - pos;
    else return offset;
    if (to < 0) to = 0;
    if (to > (long long)file->size) to = file->size;
    offset = int(to);
    return offset;
}
