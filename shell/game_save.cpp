/*
 * Keeps named blobs as enciphered files in one folder, with an index that holds each blob's key
 * and SHA-1 digest. Saving digests the plain bytes, enciphers them with that digest as the RC4
 * key, stages profile and index as temporaries, then renames the profile first. Loading re-reads
 * the index, deciphers with the stored digest and compares a fresh one; on a mismatch it tries the
 * staged index before removing the profile. Initialize must come first, since it sets the folder,
 * version and keys the rest relies on.
 */
#include "shell/game_save.h"

#include <cstdio>
#include <cstring>

#include "foundation/cipher_rc4.h"
#include "foundation/file_io.h"
#include "foundation/io_stream.h"
#include "foundation/memory_stream.h"
#include "foundation/sha1.h"

namespace {

const char kIndexFile[] = "system.sav";

// Low byte first whatever the machine's own order: 0x01020304 is stored as 04 03 02 01.
void PutU32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

uint32_t GetU32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void Digest(const uint8_t* data, uint32_t size, uint8_t out[GameSave::KEY_SIZE]) {
    SHA1 sha;
    sha.Initialize();
    // Empty input appends nothing and still yields a digest, so an empty profile has a key too.
    if (size) sha.Append(data, size);
    sha.GenerateKey();
    sha.GetKey(out);
}

// RC4 XORs data with a keystream, so the same call also deciphers, provided key and drop are the
// same both times.
void Encipher(const uint8_t* key, unsigned drop, uint8_t* data, uint32_t size) {
    CipherRC4 cipher;
    cipher.Initialize(key, GameSave::KEY_SIZE, drop);
    cipher.Encrypt(data, size);
}

// Fixed offsets keep struct padding out of the file: 16 bytes of numbers, two 20-byte keys and 32
// reserved bytes make up the 88 of HEADER_SIZE. DecodeSystem must mirror any change here.
void EncodeSystem(const GameSave::SystemHeader& h, uint8_t out[GameSave::HEADER_SIZE]) {
    PutU32(out, h.size);
    PutU32(out + 4, h.version);
    PutU32(out + 8, h.reserved);
    PutU32(out + 12, h.profileCount);
    std::memcpy(out + 16, h.keyA, GameSave::KEY_SIZE);
    std::memcpy(out + 36, h.keyB, GameSave::KEY_SIZE);
    std::memcpy(out + 56, h.reserved2, 32);
}

void DecodeSystem(const uint8_t* in, GameSave::SystemHeader& h) {
    h.size = GetU32(in);
    h.version = GetU32(in + 4);
    h.reserved = GetU32(in + 8);
    h.profileCount = GetU32(in + 12);
    std::memcpy(h.keyA, in + 16, GameSave::KEY_SIZE);
    std::memcpy(h.keyB, in + 36, GameSave::KEY_SIZE);
    std::memcpy(h.reserved2, in + 56, 32);
}

void EncodeProfile(const GameSave::ProfileHeader& p, uint8_t out[GameSave::HEADER_SIZE]) {
    PutU32(out, p.size);
    std::memcpy(out + 4, p.key, GameSave::NAME_SIZE);
    std::memcpy(out + 68, p.digest, GameSave::KEY_SIZE);
}

void DecodeProfile(const uint8_t* in, GameSave::ProfileHeader& p) {
    p.size = GetU32(in);
    std::memcpy(p.key, in + 4, GameSave::NAME_SIZE);
    std::memcpy(p.digest, in + 68, GameSave::KEY_SIZE);
}

}  // namespace

GameSave::GameSave() : version(0) {
    std::memset(keyA, 0, sizeof(keyA));
    std::memset(keyB, 0, sizeof(keyB));
    ResetHeader();
}

void GameSave::Initialize(const char* dir, uint32_t saveVersion, const uint8_t* a, const uint8_t* b) {
    folder = dir;
    // PathOf only joins folder and file, so the slash is ensured here; an empty folder stays empty
    // and gives relative paths.
    if (folder.GetLength() > 0 && folder[folder.GetLength() - 1] != '/') folder += '/';
    version = saveVersion;
    std::memcpy(keyA, a, KEY_SIZE);
    std::memcpy(keyB, b, KEY_SIZE);
    // Comes last because DecodeIndex compares the file with the version and keyB set above.
    Load();
}

CString<char> GameSave::GetSaveFileName(const char* name) {
    CString<char> key;
    // A null name acts as an empty one. Different names can share a key, and so a file: "My Save"
    // and "my_save" both give "my_save".
    for (const char* c = name ? name : ""; *c && key.GetLength() < NAME_SIZE; ++c) {
        char ch = *c;
        if (ch >= 'A' && ch <= 'Z') ch = char(ch - 'A' + 'a');
        bool safe = (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_' || ch == '-';
        key += safe ? ch : '_';
    }
    if (key == "system") key += '_';
    if (key.GetLength() > NAME_SIZE) key.SetLength(NAME_SIZE);
    return key;
}

void GameSave::ResetHeader() {
    std::memset(&header, 0, sizeof(header));
    header.size = HEADER_SIZE;
    header.version = version;
    std::memcpy(header.keyA, keyA, KEY_SIZE);
    std::memcpy(header.keyB, keyB, KEY_SIZE);
    profiles.RemoveAll();
}

CString<char> GameSave::PathOf(const char* file) const {
    CString<char> path(folder);
    path += file;
    return path;
}

int GameSave::FindProfile(const Nox::Array<ProfileHeader>& list, const CString<char>& key) {
    for (int i = 0; i < list.count; ++i)
        if (std::strncmp(list[i].key, key.c_str(), NAME_SIZE) == 0) return i;
    return -1;
}

CString<char> GameSave::PendingIndexPath() const {
    CString<char> path = PathOf(kIndexFile);
    path += ".tmp";
    return path;
}

bool GameSave::DecodeIndex(const Nox::Array<uint8_t>& file, SystemHeader& h, Nox::Array<ProfileHeader>& list) const {
    list.RemoveAll();
    if (file.count < HEADER_SIZE + KEY_SIZE) return false;
    uint8_t plain[HEADER_SIZE];
    std::memcpy(plain, file.data, HEADER_SIZE);
    // The digest stored after the header is both the key that deciphers it and the check on the
    // result.
    const uint8_t* stored = file.data + HEADER_SIZE;
    Encipher(stored, stored[9], plain, HEADER_SIZE);
    uint8_t check[KEY_SIZE];
    Digest(plain, HEADER_SIZE, check);
    SystemHeader loaded;
    DecodeSystem(plain, loaded);
    if (std::memcmp(check, stored, KEY_SIZE) != 0 || std::memcmp(loaded.keyB, keyB, KEY_SIZE) != 0 ||
        loaded.version != version)
        return false;

    // The count comes from the file: read no more headers than it holds.
    uint32_t available = uint32_t(file.count - HEADER_SIZE - KEY_SIZE) / HEADER_SIZE;
    // A 300-byte file leaves 300 - 88 - 20 = 192 bytes, room for 2 entries, so a header claiming 5
    // is read as 2.
    uint32_t count = loaded.profileCount < available ? loaded.profileCount : available;
    h = loaded;
    h.profileCount = count;
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t bytes[HEADER_SIZE];
        std::memcpy(bytes, file.data + HEADER_SIZE + KEY_SIZE + i * HEADER_SIZE, HEADER_SIZE);
        Encipher(keyB, keyB[3], bytes, HEADER_SIZE);
        list.Push();
        DecodeProfile(bytes, list.Last());
    }
    return true;
}

void GameSave::Load() {
    // Reset first, so the early returns below leave an empty list and a header with the current
    // version and keys.
    ResetHeader();
    Nox::Array<uint8_t> file;
    if (!Nox::ReadWholeFile(PathOf(kIndexFile).c_str(), file)) return;
    SystemHeader loaded;
    Nox::Array<ProfileHeader> list;
    if (!DecodeIndex(file, loaded, list)) return;
    header = loaded;
    profiles = list;
}

void GameSave::EncodeIndex(Nox::Array<uint8_t>& out) const {
    SystemHeader h = header;
    h.profileCount = uint32_t(profiles.count);
    out.RemoveAll();
    out.Push(0, HEADER_SIZE + KEY_SIZE + profiles.count * HEADER_SIZE);
    uint8_t* p = out.data;
    EncodeSystem(h, p);
    uint8_t* digest = p + HEADER_SIZE;
    // The digest must be taken before the header is enciphered, because DecodeIndex compares it
    // with the deciphered bytes.
    Digest(p, HEADER_SIZE, digest);
    Encipher(digest, digest[9], p, HEADER_SIZE);
    for (int i = 0; i < profiles.count; ++i) {
        uint8_t* entry = p + HEADER_SIZE + KEY_SIZE + i * HEADER_SIZE;
        EncodeProfile(profiles[i], entry);
        Encipher(keyB, keyB[3], entry, HEADER_SIZE);
    }
}

bool GameSave::WriteIndexTemp() {
    Nox::Array<uint8_t> bytes;
    EncodeIndex(bytes);
    return Nox::WriteFileTemp(PathOf(kIndexFile).c_str(), bytes.data, bytes.count);
}

bool GameSave::Save() {
    header.profileCount = uint32_t(profiles.count);
    return WriteIndexTemp() && Nox::CommitFileTemp(PathOf(kIndexFile).c_str());
}

bool GameSave::Save(const char* name, IIOStream& data) {
    int size = data.GetSize();
    if (size < 0) return false;
    Nox::Array<uint8_t> bytes;
    if (size > 0) {
        bytes.Push(0, size);
        data.Seek(0, IIOStream::STREAM_SEEK_BEGIN);
        if (data.Read(bytes.data, size) != size) return false;
    }

    CString<char> key = GetSaveFileName(name);
    ProfileHeader entry;
    // Zeroing pads the key, which is copied without a terminator; FindProfile needs the padding to
    // end a shorter key.
    std::memset(&entry, 0, sizeof(entry));
    entry.size = HEADER_SIZE;
    std::memcpy(entry.key, key.c_str(), size_t(key.GetLength()));
    // Digest the plain bytes before they are enciphered in place: Matches needs this digest to get
    // them back.
    Digest(bytes.data, uint32_t(size), entry.digest);
    Encipher(entry.digest, entry.digest[4], bytes.data, uint32_t(size));

    CString<char> path = PathOf(key.c_str());
    path += ".sav";
    if (!Nox::WriteFileTemp(path.c_str(), bytes.data, size)) return false;

    // Profile and index change together: both temporaries first, renames last,
    // so a failed index write cannot leave a profile the index calls corrupt.
    Nox::Array<ProfileHeader> before(profiles);
    int at = FindProfile(profiles, key);
    // A known key overwrites its entry, so saving a profile again does not list it twice.
    if (at < 0) profiles.Push(entry);
    else profiles[at] = entry;
    header.profileCount = uint32_t(profiles.count);
    CString<char> index = PathOf(kIndexFile);
    if (!WriteIndexTemp()) {
        Nox::DiscardFileTemp(path.c_str());
        profiles = before;
        header.profileCount = uint32_t(profiles.count);
        return false;
    }
    if (!Nox::CommitFileTemp(path.c_str())) {
        // The staged index already names the new digest. With the old profile still on disk that
        // index must go, and the list returns to its earlier state.
        Nox::DiscardFileTemp(index.c_str());
        profiles = before;
        header.profileCount = uint32_t(profiles.count);
        return false;
    }
    // The new profile is in place: its index stays in the temporary when it
    // cannot be renamed, so the next load can still adopt it.
    return std::rename(PendingIndexPath().c_str(), index.c_str()) == 0;
}

bool GameSave::Save(const char* name, const void* data, uint32_t size) {
    // Stream sizes are int, so a larger size is refused before the casts. No rewind is needed
    // after the write, as the other overload seeks to the start itself.
    if (size > 0x7FFFFFFF) return false;
    MemoryStream stream(FileName("profile"), int(size), 0, IIOStream::STREAM_READWRITE);
    if (size && stream.Write(data, int(size)) != int(size)) return false;
    return Save(name, stream);
}

namespace {

// True when bytes, deciphered with the digest, give data of that digest.
bool Matches(const Nox::Array<uint8_t>& bytes, const uint8_t* digest, Nox::Array<uint8_t>& plain) {
    // Deciphers a copy, leaving bytes as read so that Load can try them again with another digest.
    plain = bytes;
    Encipher(digest, digest[4], plain.data, uint32_t(plain.count));
    uint8_t check[GameSave::KEY_SIZE];
    Digest(plain.data, uint32_t(plain.count), check);
    return std::memcmp(check, digest, GameSave::KEY_SIZE) == 0;
}

}  // namespace

// A save renames the profile first and the index last: one that stopped in
// between left the new profile under the old index, with the new index still
// in its temporary. When that index holds the profile as it is on disk, the
// save is finished here instead of the profile being taken for corrupt.
bool GameSave::AdoptPendingIndex(const CString<char>& key, const Nox::Array<uint8_t>& bytes,
                                 Nox::Array<uint8_t>& plain) {
    CString<char> pending = PendingIndexPath();
    Nox::Array<uint8_t> file;
    if (!Nox::ReadWholeFile(pending.c_str(), file)) return false;
    SystemHeader h;
    Nox::Array<ProfileHeader> list;
    if (!DecodeIndex(file, h, list)) return false;
    int at = FindProfile(list, key);
    if (at < 0 || !Matches(bytes, list[at].digest, plain)) return false;
    // Rename before replacing the header and list: if it fails, they still describe the old index.
    if (std::rename(pending.c_str(), PathOf(kIndexFile).c_str()) != 0) return false;
    header = h;
    profiles = list;
    return true;
}

bool GameSave::Load(const char* name, IIOStream& out, bool* corrupt) {
    // Takes the list from disk anew, dropping any change held only in memory.
    Load();
    if (corrupt) *corrupt = false;
    CString<char> key = GetSaveFileName(name);
    int at = FindProfile(profiles, key);
    CString<char> path = PathOf(key.c_str());
    path += ".sav";
    Nox::Array<uint8_t> bytes;
    if (!Nox::ReadWholeFile(path.c_str(), bytes)) return false;

    Nox::Array<uint8_t> plain;
    bool ok = at >= 0 && Matches(bytes, profiles[at].digest, plain);
    // Also tried when the index lacks the key: a profile's first save, stopped between the two
    // renames, leaves that state.
    if (!ok) ok = AdoptPendingIndex(key, bytes, plain);
    // A file that neither index accounts for stays in place and is not reported as corrupt.
    if (!ok && at < 0) return false;
    if (!ok) {
        if (corrupt) *corrupt = true;
        // The position is still valid here, since a failed adoption leaves the list unchanged.
        profiles.Remove(at, 1);
        std::remove(path.c_str());
        Save();
        return false;
    }
    out.Seek(0, IIOStream::STREAM_SEEK_BEGIN);
    return plain.count == 0 || out.Write(plain.data, plain.count) == plain.count;
}

// Once the file is gone, GetProfileCount still counts the profile, but loading it fails at the
// file read with *corrupt false. Saving under the name again reuses the entry.
void GameSave::Delete(const char* name) {
    Load();
    CString<char> path = PathOf(GetSaveFileName(name).c_str());
    path += ".sav";
    std::remove(path.c_str());
}
