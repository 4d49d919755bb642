// SaveState: everything the game remembers about the player: the user,
// statistics and round records (kept enciphered, copied out and stored back
// whole), which skins are unlocked and how, the photo-skin transforms and
// the time counters. LoadGameData and SaveGameData move it to and from
// "user.save" in the writable folder.
#pragma once

#include <cstdint>

#include "foundation/array.h"
#include "foundation/critical_section.h"
#include "foundation/cstring.h"
#include "foundation/file_name.h"
#include "foundation/singleton.h"
#include "shell/cipher_data.h"
#include "shell/save_file_guard.h"
#include "shell/save_records.h"

class IIOStream;

class SaveState : public Singleton<SaveState> {
public:
    // A photo-skin transform and the material it belongs to (0: a free entry).
    struct SkinData {
        SkinTransform transform;
        int32_t material;
    };

    // order: -1 locked, else the skin's place in unlock order.
    struct UnlockData {
        int32_t order;
        int32_t source;  // BrickSource
        uint32_t time;   // epoch
    };

    // The header of every block of the save file.
    struct DataBlock {
        uint32_t type;
        uint32_t version;
        uint32_t elementSize;
        uint32_t count;
        uint8_t reserved[16];
    };

    enum BlockType { BLOCK_FORMAT = 0, BLOCK_USER = 1, BLOCK_STATS = 2, BLOCK_UNLOCKS = 4, BLOCK_TIMERS = 5, BLOCK_TRANSFORMS = 6 };
    enum { FORMAT_NUMBER = 2, HEADER_SIZE = 32 };
    // Counts read from a file beyond these are taken for damage.
    enum { MAX_UNLOCKS = 4096, MAX_TIMERS = 64, MAX_TRANSFORMS = 256 };

    SaveState();

    // Deciphered copies, shared: copy the record before the next get of the
    // same kind.
    const UserData& GetUserData() { return user.Get(); }
    const StatData& GetStatData() { return stats.Get(); }
    const RoundData& GetRoundData() { return round.Get(); }
    void SetUserData(const UserData& record) { user.Set(record); }
    void SetStatData(const StatData& record) { stats.Set(record); }
    void SetRoundData(const RoundData& record) { round.Set(record); }

    void Initialize() { Reset(); }
    // Fresh records (the round record stays), skin 0 unlocked, 8 zero
    // timers, 8 free transforms.
    void Reset();

    // Unlocking an unlocked skin changes nothing. Negative skins are ignored.
    void Unlock(int skin, BrickSource source);
    void Lock(int skin);
    // Beyond the table every skin but skin 0 is locked.
    bool IsLocked(int skin) const;
    int GetUnlockCount() const;
    int GetUnlockCount(BrickSource source) const;
    // 0 for a locked skin.
    uint32_t GetUnlockTime(int skin) const;
    int GetUnlockSource(int skin) const;
    int GetUnlockEntryCount() const { return unlocks.count; }
    // Locked skins of the game data with a prize weight above 0.
    int GetAvailPrizeCount() const;

    // Into the material's entry, else the first free one after entry 0, else
    // a new one.
    void SetSkinTransform(int material, const SkinTransform& transform);
    // The material's entry, else entry 0 (all zero).
    const SkinTransform& GetSkinTransform(int material) const;
    int GetSkinTransformCount() const { return skinTransforms.count; }

    // Timers outside the table are ignored (0 when read).
    void SetTimer(TimerType timer, double seconds);
    void AddTime(TimerType timer, double seconds);
    double GetTime(TimerType timer) const;

    // The save file format; both return the bytes moved.
    int Serialize(IIOStream& stream) const;
    int Deserialize(IIOStream& stream);
    // What the last Deserialize found wrong with its bytes (cut short, empty,
    // another format, an unknown block); empty when they read cleanly. The
    // state is then what the rules make of such a file (a reset, or what
    // was read).
    const CString<char>& GetLoadProblem() const { return loadProblem; }
    // What LoadGameData and SaveGameData know of the file on disk.
    SaveFileGuard& GetFileGuard() { return fileGuard; }
    static int WriteDataHeader(IIOStream& stream, uint32_t type, uint32_t version, uint32_t elementSize,
                               uint32_t count);
    static bool ReadDataHeader(IIOStream& stream, DataBlock& block);

    // Puts saved indices back inside the game data's tables (when they are
    // loaded): selected and focused skin, mission, game mode, face material,
    // gift count.
    void ClampToTables();

    // The writable folder, as a directory.
    static FileName GetUserPath();

private:
    bool ReadUser(IIOStream& stream);
    bool ReadStats(IIOStream& stream);
    bool ReadUnlocks(IIOStream& stream, const DataBlock& block);
    bool ReadTimers(IIOStream& stream, const DataBlock& block);
    bool ReadTransforms(IIOStream& stream, const DataBlock& block);
    static int BlockPayload(const DataBlock& block);
    UnlockData& GrowUnlocks(int skin);

    CipherData<UserData> user;
    CipherData<StatData> stats;
    CipherData<RoundData> round;
    Nox::Array<UnlockData> unlocks;
    Nox::Array<SkinData> skinTransforms;
    Nox::Array<double> timers;
    CString<char> loadProblem;
    SaveFileGuard fileGuard;
};

// Held by LoadGameData and SaveGameData for their whole run.
extern CriticalSection gLoadCS;

// Resets the state, reads "user.save" (or "hexamoor.save" when it cannot be
// opened), unlocks the granted skins and clamps the saved indices. A
// "user.save" that did not read cleanly is noted for the first save.
void LoadGameData();
// Writes "user.save" through a temporary file and a rename, so a failed or
// killed save leaves the previous one whole; a damaged file it would replace
// is first moved aside. False when it was not written (logged once per cause).
bool SaveGameData();
void SaveCloudData();
