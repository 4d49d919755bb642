// GameSave: named save profiles, one enciphered file each ("<key>.sav"), and
// the index "system.sav" that lists them. Each profile is enciphered with a
// keystream keyed by the SHA-1 digest of its plain data, so a changed byte is
// caught on load. Nothing in the game itself uses profiles; its own progress
// lives in the save state.
#pragma once

#include <cstdint>

#include "foundation/array.h"
#include "foundation/cstring.h"
#include "foundation/singleton.h"

class IIOStream;

class GameSave : public Singleton<GameSave> {
public:
    enum { KEY_SIZE = 20, NAME_SIZE = 64, HEADER_SIZE = 88 };

    struct SystemHeader {
        uint32_t size;
        uint32_t version;
        uint32_t reserved;
        uint32_t profileCount;
        uint8_t keyA[KEY_SIZE];
        uint8_t keyB[KEY_SIZE];
        uint8_t reserved2[32];
    };

    struct ProfileHeader {
        uint32_t size;
        char key[NAME_SIZE];  // zero-padded; a 64-character key has no terminator
        uint8_t digest[KEY_SIZE];
    };

    GameSave();

    void Initialize(const char* folder, uint32_t version, const uint8_t* keyA, const uint8_t* keyB);

    // The file key of a profile name: lower case, "system" becomes "system_"
    // (never the index), at most 64 characters. Only a-z, 0-9, '_' and '-'
    // survive; anything else becomes '_', so a name cannot leave the folder.
    static CString<char> GetSaveFileName(const char* name);

    // Reads the index; a missing, altered or foreign one gives no profiles.
    void Load();
    // Writes the index; false when it could not be written.
    bool Save();

    // Writes the profile and the index; false (and nothing changed on disk)
    // when either cannot be written.
    bool Save(const char* name, IIOStream& data);
    bool Save(const char* name, const void* data, uint32_t size);

    // Reads a profile into out from its start. A profile whose data no longer
    // matches its digest sets *corrupt, is removed with its index entry, and
    // gives false; unless a save that stopped between its two renames left
    // an index that matches it, which then replaces the old index.
    bool Load(const char* name, IIOStream& out, bool* corrupt);

    // Deletes the profile's file; its index entry stays.
    void Delete(const char* name);

    int GetProfileCount() const { return profiles.count; }
    const ProfileHeader& GetProfile(int i) const { return profiles[i]; }

private:
    void ResetHeader();
    static int FindProfile(const Nox::Array<ProfileHeader>& list, const CString<char>& key);
    CString<char> PendingIndexPath() const;
    CString<char> PathOf(const char* file) const;
    void EncodeIndex(Nox::Array<uint8_t>& out) const;
    // False for an index altered, cut short, of another version or key B.
    bool DecodeIndex(const Nox::Array<uint8_t>& file, SystemHeader& h, Nox::Array<ProfileHeader>& list) const;
    bool AdoptPendingIndex(const CString<char>& key, const Nox::Array<uint8_t>& bytes, Nox::Array<uint8_t>& plain);
    bool WriteIndexTemp();

    uint8_t keyA[KEY_SIZE];
    uint8_t keyB[KEY_SIZE];
    uint32_t version;
    CString<char> folder;
    SystemHeader header;
    Nox::Array<ProfileHeader> profiles;
};
