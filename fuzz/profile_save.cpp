// The profile save reader: the index "system.sav" and a profile file, then a
// round trip of a profile through Save and Load.
//
// Input: a flags byte, a u16 index length, the index, the first profile's
// file. Flag 1: the index is plain and is enciphered here (with the version
// and key B this target uses), so mutations reach the profile headers. Flag 2
// (with 1): the profile file is plain too and gets its digest written into the
// first header, so Load must hand back exactly those bytes.
#include <cstring>
#include <filesystem>

#include "foundation/cipher_rc4.h"
#include "foundation/sha1.h"
#include "fuzz/support.h"
#include "shell/game_save.h"

namespace {

const uint32_t kVersion = 7;
const uint8_t kKeyA[GameSave::KEY_SIZE] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
const uint8_t kKeyB[GameSave::KEY_SIZE] = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 90, 80, 70, 60, 50, 40, 30, 20, 10, 0};
enum { SIZE = GameSave::HEADER_SIZE, DIGEST = GameSave::KEY_SIZE, PROFILE_DIGEST_AT = 68 };

void Digest(const uint8_t* data, size_t size, uint8_t* out) {
    SHA1 sha;
    if (size) sha.Append(data, unsigned(size));
    sha.GenerateKey();
    sha.GetKey(out);
}

void Encipher(const uint8_t* key, unsigned drop, uint8_t* data, size_t size) {
    CipherRC4 cipher;
    cipher.Initialize(key, GameSave::KEY_SIZE, drop);
    cipher.Encrypt(data, unsigned(size));
}

// system.sav from its plain form: the header enciphered with its own digest,
// then the digest, then each profile header enciphered with key B.
std::vector<uint8_t> EncipherIndex(std::vector<uint8_t> plain) {
    if (plain.size() < SIZE) return plain;
    fuzz::StoreU32(&plain[4], kVersion);
    std::memcpy(&plain[36], kKeyB, GameSave::KEY_SIZE);
    std::vector<uint8_t> out(plain.begin(), plain.begin() + SIZE);
    uint8_t digest[DIGEST];
    Digest(out.data(), SIZE, digest);
    Encipher(digest, digest[9], out.data(), SIZE);
    out.insert(out.end(), digest, digest + DIGEST);
    for (size_t at = SIZE; at + SIZE <= plain.size(); at += SIZE) {
        Encipher(kKeyB, kKeyB[3], &plain[at], SIZE);
        out.insert(out.end(), plain.begin() + at, plain.begin() + at + SIZE);
    }
    return out;
}

std::string KeyText(const GameSave::ProfileHeader& p) { return std::string(p.key, strnlen(p.key, GameSave::NAME_SIZE)); }

bool Same(MemoryStream& s, const uint8_t* data, size_t size) {
    return size_t(s.GetSize()) == size && (size == 0 || std::memcmp(s.GetData(), data, size) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    const bool plainIndex = data[0] & 1, plainProfile = plainIndex && (data[0] & 2);
    size_t indexSize = size_t(data[1]) | size_t(data[2]) << 8;
    if (indexSize > size - 3) indexSize = size - 3;
    std::vector<uint8_t> index(data + 3, data + 3 + indexSize);
    std::vector<uint8_t> profile(data + 3 + indexSize, data + size);
    const std::vector<uint8_t> plainData = profile;
    if (plainProfile && index.size() >= 2 * SIZE) {
        uint8_t* digest = &index[SIZE + PROFILE_DIGEST_AT];
        Digest(profile.data(), profile.size(), digest);
        Encipher(digest, digest[4], profile.data(), profile.size());
    }
    if (plainIndex) index = EncipherIndex(index);

    const std::string folder = fuzz::ScratchDir() + "/profiles";
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directory(folder, ignored);
    FILE* f = std::fopen((folder + "/system.sav").c_str(), "wb");
    if (!f) fuzz::Fail("cannot write the index");
    if (!index.empty()) std::fwrite(index.data(), 1, index.size(), f);
    std::fclose(f);

    GameSave* saves = GameSave::GetInstance();
    saves->Initialize(folder.c_str(), kVersion, kKeyA, kKeyB);
    MemoryStream out(FileName("out"), 0, 0, IIOStream::STREAM_READWRITE);
    for (int i = 0; i < saves->GetProfileCount() && i < 4; ++i) {
        const std::string name = KeyText(saves->GetProfile(i));
        if (i == 0) {
            std::string path = folder + "/" + GameSave::GetSaveFileName(name.c_str()).c_str() + ".sav";
            FILE* p = std::fopen(path.c_str(), "wb");
            if (!p) continue;  // a name no file can have
            if (!profile.empty()) std::fwrite(profile.data(), 1, profile.size(), p);
            std::fclose(p);
        }
        bool corrupt = false;
        out.SetSize(0);
        bool loaded = saves->Load(name.c_str(), out, &corrupt);
        if (i == 0 && plainProfile && GameSave::GetSaveFileName(name.c_str()) == name.c_str() && !Same(out, plainData.data(), plainData.size()))
            fuzz::Fail("a profile that matches its digest did not load as written");
        (void)loaded;
    }

    if (!saves->Save("round trip", plainData.data(), uint32_t(plainData.size()))) fuzz::Fail("a profile could not be saved");
    bool corrupt = true;
    out.SetSize(0);
    if (!saves->Load("round trip", out, &corrupt) || corrupt || !Same(out, plainData.data(), plainData.size()))
        fuzz::Fail("a saved profile did not load back");
    saves->Delete("round trip");
    return 0;
}
