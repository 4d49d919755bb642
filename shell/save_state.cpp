/*
 * Keeps the player's records, skin unlocks, photo transforms and timers in memory, and turns them
 * into a stream of typed blocks and back. Loading reads the whole file into bytes, lets
 * Deserialize walk the blocks, hands any problem to the file guard, unlocks granted skins and then
 * clamps indices to the game data's tables. Saving asks the guard first, serializes into memory,
 * writes a temporary file and commits it. Both run under one lock, so a save cannot pick up a
 * half-loaded state.
 */
#include "shell/save_state.h"

#include <cerrno>
#include <cstring>

#include "foundation/file_io.h"
#include "foundation/io_stream.h"
#include "foundation/memory_stream.h"
#include "foundation/nox_platform.h"
#include "platform/host/paths.h"
#include "shell/game_data.h"

CriticalSection gLoadCS;

namespace {

const char kSaveFile[] = "user.save";
const char kOldSaveFile[] = "hexamoor.save";

const uint32_t kVersion = 256;
const uint32_t kVersionList = 257;  // timers and transforms as whole tables

const int kTimerBlockOld = 32;      // version 256: timers 0..2 and a spare
const int kTransformSize = int(sizeof(SkinTransform));
const int kTransformEntrySize = int(sizeof(SaveState::SkinData));
const int kUnlockSize = int(sizeof(SaveState::UnlockData));

// These structs are written and read as raw memory, so a changed size would change the file
// format; the build stops instead.
static_assert(sizeof(SaveState::SkinData) == 40 && sizeof(SaveState::UnlockData) == 12 &&
                  sizeof(SaveState::DataBlock) == SaveState::HEADER_SIZE,
              "save file entry layouts");

// Reads until n bytes came or the stream gives no more; the count read.
int ReadFull(IIOStream& stream, void* dst, int n) {
    unsigned char* p = static_cast<unsigned char*>(dst);
    int done = 0;
    while (done < n) {
        // One Read may deliver less than asked, hence the loop; zero or a negative result ends it,
        // and the caller compares the count with what it wanted.
        int got = stream.Read(p + done, n - done);
        if (got <= 0) break;
        done += got;
    }
    return done;
}

int Remaining(IIOStream& stream) {
    int left = stream.GetSize() - stream.GetOffset();
    return left > 0 ? left : 0;
}

// The whole entries a block may hold: its count, unless the file ends
// first. -1 for a count no save of ours can have.
int BoundedCount(IIOStream& stream, uint32_t count, int entrySize, int maxCount) {
    if (count > uint32_t(maxCount)) return -1;
    // Only whole entries count: with 30 bytes left, 12-byte entries and a count of 5, two fit and
    // 2 is returned.
    int fit = Remaining(stream) / entrySize;
    return int(count) < fit ? int(count) : fit;
}

CString<char> SavePath(const char* name) {
    FileName path = SaveState::GetUserPath();
    path.SetFileName(name);
    return path.path;
}

}  // namespace

SaveState::SaveState() { Reset(); }

void SaveState::Reset() {
    UserData fresh;
    ResetRecord(fresh);
    user.Set(fresh);
    StatData freshStats;
    ResetRecord(freshStats);
    stats.Set(freshStats);
    unlocks.RemoveAll();
    timers.RemoveAll();
    timers.Push(0.0, TIMER_COUNT);
    skinTransforms.RemoveAll();
    for (int i = 0; i < 8; ++i) skinTransforms.Push();
    // Has to follow the clearing of the table: skin 0 is the one skin a fresh state owns, and it
    // gets order 0.
    Unlock(0, BRICK_SOURCE_BASE);
}

// ------------------------------------------------------------------ unlocks

SaveState::UnlockData& SaveState::GrowUnlocks(int skin) {
    // Fills the gap up to the skin with locked entries (order -1): with one entry present, asking
    // for skin 5 adds five, for skins 1 to 5. Callers check the range first.
    UnlockData locked = {-1, 0, 0};
    if (unlocks.count <= skin) unlocks.Push(locked, skin + 1 - unlocks.count);
    return unlocks[skin];
}

void SaveState::Unlock(int skin, BrickSource source) {
    if (skin < 0 || skin >= MAX_UNLOCKS) return;
    UnlockData& entry = GrowUnlocks(skin);
    // Unlocking twice changes nothing, so the first source, time and order are kept.
    if (entry.order >= 0) return;
    // Counted while this entry is still locked, so it does not count itself: with three skins
    // unlocked the new one gets order 3.
    int order = GetUnlockCount();
    entry.order = order;
    entry.source = source;
    entry.time = NoxPlatform::GetEpochTime();
}

void SaveState::Lock(int skin) {
    if (skin < 0 || skin >= MAX_UNLOCKS) return;
    // Only the order marks an entry as locked; source and time stay behind, which is why the
    // getters test the order before they return either.
    GrowUnlocks(skin).order = -1;
}

bool SaveState::IsLocked(int skin) const {
    if (skin < 0) return true;
    if (skin < unlocks.count) return unlocks[skin].order < 0;
    // A skin past the end of the table was never unlocked, so it is locked; skin 0 is the
    // exception and counts as owned even without an entry.
    return skin != 0;
}

int SaveState::GetUnlockCount() const {
    int n = 0;
    for (const UnlockData& entry : unlocks)
        if (entry.order >= 0) ++n;
    return n;
}

int SaveState::GetUnlockCount(BrickSource source) const {
    int n = 0;
    for (const UnlockData& entry : unlocks)
        if (entry.order >= 0 && entry.source == source) ++n;
    return n;
}

uint32_t SaveState::GetUnlockTime(int skin) const {
    return skin >= 0 && skin < unlocks.count && unlocks[skin].order >= 0 ? unlocks[skin].time : 0;
}

int SaveState::GetUnlockSource(int skin) const {
    return skin >= 0 && skin < unlocks.count && unlocks[skin].order >= 0 ? unlocks[skin].source : 0;
}

int SaveState::GetAvailPrizeCount() const {
    const GameData* data = GameData::GetInstance();
    int n = 0;
    for (int i = 0; i < data->GetSkinCount(); ++i)
        if (IsLocked(i) && data->GetSkin(i).prizeCount > 0) ++n;
    return n;
}

// ------------------------------------------------------------------ transforms and timers

void SaveState::SetSkinTransform(int material, const SkinTransform& transform) {
    // Looks for the material's own entry first, then for a free one (material 0), and grows the
    // table when both fail. The search for a free entry starts at 1 because entry 0 is what
    // GetSkinTransform falls back to for an unknown material.
    int at = -1;
    for (int i = 0; i < skinTransforms.count && at < 0; ++i)
        if (skinTransforms[i].material == material) at = i;
    for (int i = 1; i < skinTransforms.count && at < 0; ++i)
        if (skinTransforms[i].material == 0) at = i;
    if (at < 0) {
        skinTransforms.Push();
        at = skinTransforms.count - 1;
    }
    skinTransforms[at].transform = transform;
    skinTransforms[at].material = material;
}

const SkinTransform& SaveState::GetSkinTransform(int material) const {
    // Static because the function returns a reference, which must stay valid after the call when
    // the table is empty.
    static const SkinTransform kZero = SkinTransform();
    for (const SkinData& entry : skinTransforms)
        if (entry.material == material) return entry.transform;
    return skinTransforms.count > 0 ? skinTransforms[0].transform : kZero;
}

void SaveState::SetTimer(TimerType timer, double seconds) {
    if (timer >= 0 && timer < timers.count) timers[timer] = seconds;
}

void SaveState::AddTime(TimerType timer, double seconds) {
    if (timer >= 0 && timer < timers.count) timers[timer] += seconds;
}

double SaveState::GetTime(TimerType timer) const {
    return timer >= 0 && timer < timers.count ? timers[timer] : 0.0;
}

// ------------------------------------------------------------------ file format

int SaveState::WriteDataHeader(IIOStream& stream, uint32_t type, uint32_t version, uint32_t elementSize,
                               uint32_t count) {
    // Value-initialized, so any header byte not set below goes out as zero and not as leftover
    // memory.
    DataBlock block = DataBlock();
    block.type = type;
    block.version = version;
    block.elementSize = elementSize;
    block.count = count;
    return stream.Write(&block, HEADER_SIZE);
}

bool SaveState::ReadDataHeader(IIOStream& stream, DataBlock& block) {
    return ReadFull(stream, &block, HEADER_SIZE) == HEADER_SIZE;
}

// The format block goes first because a wrong format number makes Deserialize reset everything and
// stop. Both records are written in their stored form, without deciphering. Transforms and timers
// carry version 257, which tells the reader that a counted table follows.
int SaveState::Serialize(IIOStream& stream) const {
    int n = 0;
    uint32_t format[4] = {FORMAT_NUMBER, 0, 0, 0};
    n += WriteDataHeader(stream, BLOCK_FORMAT, kVersion, sizeof(format), 1);
    n += stream.Write(format, sizeof(format));
    n += WriteDataHeader(stream, BLOCK_USER, kVersion, sizeof(UserData), 1);
    n += stream.Write(&user.GetStored(), sizeof(UserData));
    n += WriteDataHeader(stream, BLOCK_STATS, kVersion, sizeof(StatData), 1);
    n += stream.Write(&stats.GetStored(), sizeof(StatData));
    n += WriteDataHeader(stream, BLOCK_TRANSFORMS, kVersionList, kTransformEntrySize, skinTransforms.count);
    n += stream.Write(skinTransforms.data, skinTransforms.count * kTransformEntrySize);
    n += WriteDataHeader(stream, BLOCK_UNLOCKS, kVersion, kUnlockSize, unlocks.count);
    n += stream.Write(unlocks.data, unlocks.count * kUnlockSize);
    n += WriteDataHeader(stream, BLOCK_TIMERS, kVersionList, sizeof(double), timers.count);
    n += stream.Write(timers.data, timers.count * int(sizeof(double)));
    return n;
}

// A block cut short keeps the reset values of the bytes that did not come:
// the plain record is padded, never the enciphered one (whose padding would
// decipher into keystream).
bool SaveState::ReadUser(IIOStream& stream) {
    UserData record = UserData();
    int got = ReadFull(stream, &record, sizeof(UserData));
    // The bytes read are enciphered, and applying the cipher again gives the plain record. This
    // must come before the padding below, which is already plain.
    user.Encrypt(record);
    UserData fresh;
    ResetRecord(fresh);
    // If only 100 of the 160 bytes came, bytes 100 to 159 are taken from the fresh record:
    // selectedSkin and everything after it are reset, the sound switches are on, and gold at
    // offset 84 is kept.
    std::memcpy(reinterpret_cast<unsigned char*>(&record) + got, reinterpret_cast<unsigned char*>(&fresh) + got,
                sizeof(UserData) - size_t(got));
    user.Set(record);
    return got == int(sizeof(UserData));
}

bool SaveState::ReadStats(IIOStream& stream) {
    StatData record = StatData();
    int got = ReadFull(stream, &record, sizeof(StatData));
    stats.Encrypt(record);
    // Zeros suffice here, since a fresh statistics record is all zeros.
    std::memset(reinterpret_cast<unsigned char*>(&record) + got, 0, sizeof(StatData) - size_t(got));
    stats.Set(record);
    return got == int(sizeof(StatData));
}

bool SaveState::ReadUnlocks(IIOStream& stream, const DataBlock& block) {
    int count = BoundedCount(stream, block.count, kUnlockSize, MAX_UNLOCKS);
    if (count < 0) return false;
    // The file's table replaces the current one, including the base unlock from Reset; Deserialize
    // restores that one if the table ends up empty.
    unlocks.RemoveAll();
    unlocks.Push(UnlockData(), count);
    ReadFull(stream, unlocks.data, count * kUnlockSize);
    return true;
}

bool SaveState::ReadTimers(IIOStream& stream, const DataBlock& block) {
    if (block.version == kVersion) {
        // All four doubles are read, though only three are used, so that the stream stands at the
        // next block header. Entries 0 to 2 exist because Deserialize has just filled the timer
        // table.
        double old[kTimerBlockOld / sizeof(double)] = {};
        ReadFull(stream, old, kTimerBlockOld);
        for (int i = 0; i < 3; ++i) timers[i] = old[i];
        return true;
    }
    int count = BoundedCount(stream, block.count, int(sizeof(double)), MAX_TIMERS);
    if (count < 0) return false;
    // The table only grows. A file with three timers sets those three and leaves the other five at
    // zero, so each TimerType in use keeps a valid entry.
    if (timers.count < count) timers.Push(0.0, count - timers.count);
    ReadFull(stream, timers.data, count * int(sizeof(double)));
    return true;
}

bool SaveState::ReadTransforms(IIOStream& stream, const DataBlock& block) {
    if (block.version == kVersion) {
        // One transform: the melon-head photo's.
        SkinTransform transform = SkinTransform();
        ReadFull(stream, &transform, kTransformSize);
        while (skinTransforms.count < 2) skinTransforms.Push();
        // The single transform goes into entry 1, leaving entry 0 as the fallback for other
        // materials.
        skinTransforms[1].transform = transform;
        skinTransforms[1].material = MATERIAL_MELONHEAD;
        return true;
    }
    int count = BoundedCount(stream, block.count, kTransformEntrySize, MAX_TRANSFORMS);
    if (count < 0) return false;
    while (skinTransforms.count < count) skinTransforms.Push();
    // Entries past the file's count are left as they were.
    ReadFull(stream, skinTransforms.data, count * kTransformEntrySize);
    return true;
}

// The payload bytes a block says it holds; -1 for a block no save of ours has.
int SaveState::BlockPayload(const DataBlock& block) {
    // The two records have a fixed size whatever their header says. For the tables the count is
    // checked before it is multiplied, so a count of 0xFFFFFFFF gives -1 and not a wrapped
    // product.
    switch (block.type) {
        case BLOCK_FORMAT: return block.elementSize < 0x7FFFFFFFu ? int(block.elementSize) : -1;
        case BLOCK_USER: return int(sizeof(UserData));
        case BLOCK_STATS: return int(sizeof(StatData));
        case BLOCK_UNLOCKS: return block.count <= uint32_t(MAX_UNLOCKS) ? int(block.count) * kUnlockSize : -1;
        case BLOCK_TIMERS:
            if (block.version == kVersion) return kTimerBlockOld;
            return block.count <= uint32_t(MAX_TIMERS) ? int(block.count) * int(sizeof(double)) : -1;
        case BLOCK_TRANSFORMS:
            if (block.version == kVersion) return kTransformSize;
            return block.count <= uint32_t(MAX_TRANSFORMS) ? int(block.count) * kTransformEntrySize : -1;
        default: return -1;
    }
}

int SaveState::Deserialize(IIOStream& stream) {
    int start = stream.GetOffset();
    // Timers alone are cleared here; a block that the stream lacks leaves its other data as it was
    // before the call, so a full load starts from a reset state.
    timers.RemoveAll();
    timers.Push(0.0, TIMER_COUNT);
    loadProblem.Clear();

    DataBlock block;
    bool reading = true;
    while (reading) {
        // Offsets are measured from where the stream stood on entry, so the messages and the
        // result hold for a stream that does not begin at zero.
        int at = stream.GetOffset() - start;
        int left = Remaining(stream);
        // Running out of bytes exactly between blocks is the normal end; it is a problem only when
        // not even one block came.
        if (left == 0) {
            if (at == 0) loadProblem = "it is empty";
            break;
        }
        if (left < HEADER_SIZE || !ReadDataHeader(stream, block)) {
            loadProblem.Format("it ends inside a block header at byte %d", at);
            break;
        }
        // What the file lacks or holds too much of is noted; the readers
        // below still take what is there.
        int payload = BlockPayload(block);
        if (payload < 0 && block.type <= BLOCK_TRANSFORMS && block.type != 3)
            loadProblem.Format("block %u at byte %d is larger than any save", block.type, at);
        else if (payload < 0)
            loadProblem.Format("it holds a block of unknown type %u at byte %d", block.type, at);
        else if (payload > Remaining(stream))
            loadProblem.Format("it ends inside block %u at byte %d", block.type, at);
        switch (block.type) {
            case BLOCK_FORMAT: {
                unsigned char payloadBytes[16] = {};
                // Limited to what is left in the stream. At most 16 bytes are kept and the rest is
                // skipped: a 40-byte payload is read for 16 and then seeks 24 further, to the next
                // header.
                int size = block.elementSize < uint32_t(Remaining(stream)) ? int(block.elementSize) : Remaining(stream);
                int got = ReadFull(stream, payloadBytes, size < 16 ? size : 16);
                if (size > got) stream.Seek(size - got, IIOStream::STREAM_SEEK_CURRENT);
                uint32_t format = 0;
                if (got >= 4) std::memcpy(&format, payloadBytes, 4);
                if (format != FORMAT_NUMBER) {
                    // Drops whatever earlier blocks have set, since data of another format cannot
                    // be interpreted. A problem already noted, such as a cut payload, keeps its
                    // more exact message.
                    Reset();
                    reading = false;
                    if (loadProblem.IsEmpty())
                        loadProblem.Format("its format is %u, this game reads format %d", format, FORMAT_NUMBER);
                }
                break;
            }
            case BLOCK_USER: reading = ReadUser(stream); break;
            case BLOCK_STATS: reading = ReadStats(stream); break;
            case BLOCK_UNLOCKS: reading = ReadUnlocks(stream, block); break;
            case BLOCK_TIMERS: reading = ReadTimers(stream, block); break;
            case BLOCK_TRANSFORMS: reading = ReadTransforms(stream, block); break;
            default: reading = false; break;
        }
        // Checked after the reader has taken what it could. Past a damaged or unknown block the
        // position of the next header is not known, so reading stops.
        if (!loadProblem.IsEmpty()) reading = false;
    }
    // Covers a stream without an unlock block as well as one whose block has a count of zero.
    if (unlocks.count == 0) Unlock(0, BRICK_SOURCE_BASE);
    return stream.GetOffset() - start;
}

// ------------------------------------------------------------------ after loading

void SaveState::ClampToTables() {
    GameData* data = GameData::GetInstance();
    UserData record = GetUserData();
    UserData before = record;
    int skins = data->GetSkinCount();
    // With an empty table there is nothing to check against, so the saved indices are left alone.
    if (skins > 0) {
        if (record.selectedSkin < 0 || record.selectedSkin >= skins) record.selectedSkin = 0;
        // Uses the selection corrected just above: with 10 skins, a selection and focus of 12 both
        // become 0. A focus of -1 is valid and stays.
        if (record.focusSkin < -1 || record.focusSkin >= skins) record.focusSkin = record.selectedSkin;
    }
    int missions = data->GetMissionCount();
    if (missions > 0 && (record.missionIndex < 0 || record.missionIndex >= missions)) {
        record.missionIndex = 0;
        // Progress belongs to the mission it was made in, so it cannot carry over to another.
        record.missionProgress = 0;
    }
    if (record.gameMode < 0 || record.gameMode > 2) record.gameMode = 0;
    // The next gift is min(giftCount, gifts - 1): a count past the table is
    // fine, a negative one is not.
    if (record.giftCount < 0) record.giftCount = 0;
    if (record.faceMaterial != 0 && !IsFaceMaterial(record.faceMaterial)) record.faceMaterial = 0;
    if (std::memcmp(&record, &before, sizeof(UserData)) != 0) SetUserData(record);
}

FileName SaveState::GetUserPath() {
    FileName path;
    path.SetDirectory(host::WritablePath().c_str());
    return path;
}

void LoadGameData() {
    CriticalSection::BlockLock lock(gLoadCS);
    SaveState* state = SaveState::GetInstance();
    state->Initialize();

    // A save file that cannot be read counts as damaged too: the first save
    // would replace it.
    CString<char> path = SavePath(kSaveFile);
    CString<char> problem;
    Nox::Array<uint8_t> bytes;
    bool read = false;
    Nox::FileKind kind = Nox::GetFileKind(path.c_str());
    if (kind == Nox::FILE_OTHER) {
        problem = "it is a folder or a device, not a file";
    } else if (kind == Nox::FILE_REGULAR) {
        read = Nox::ReadWholeFile(path.c_str(), bytes);
        if (!read) problem.Format("it cannot be read: %s", std::strerror(errno));
    }
    // The older file name is tried whenever the current file gave no bytes, whether it was missing
    // or unreadable.
    if (!read) read = Nox::ReadWholeFile(SavePath(kOldSaveFile).c_str(), bytes);
    if (read) {
        MemoryStream stream(FileName(kSaveFile), 0, 0, IIOStream::STREAM_READ);
        stream.UseExternal(bytes.data, bytes.count);
        state->Deserialize(stream);
        // Problems found in the older file are not noted, because saves go to the current name and
        // never replace it. An earlier read error also stays, as it describes the file that the
        // next save would overwrite.
        if (kind == Nox::FILE_REGULAR && problem.IsEmpty()) problem = state->GetLoadProblem();
    }
    state->GetFileGuard().NoteLoad(problem.c_str());

    const GameData* data = GameData::GetInstance();
    // Runs after loading, so skins marked as granted also reach players whose save has them
    // locked; those already unlocked keep their source and order.
    for (int i = 0; i < data->GetSkinCount(); ++i)
        if (data->GetSkin(i).granted && state->IsLocked(i)) state->Unlock(i, BRICK_SOURCE_GRANTED);
    state->ClampToTables();
}

bool SaveGameData() {
    CriticalSection::BlockLock lock(gLoadCS);
    SaveState* state = SaveState::GetInstance();
    CString<char> path = SavePath(kSaveFile);
    SaveFileGuard& guard = state->GetFileGuard();
    // Asked before anything is written: a damaged file that could not be moved aside ends the save
    // here.
    if (!guard.PrepareSave(path.c_str())) return false;
    MemoryStream stream(FileName(kSaveFile), 1024, 0, IIOStream::STREAM_READWRITE);
    state->Serialize(stream);
    // Cleared so that a failure which sets no error is logged as an unknown cause and not with a
    // stale one.
    errno = 0;
    bool ok = Nox::WriteFileTemp(path.c_str(), stream.GetData(), stream.GetSize());
    const char* what = "cannot write its temporary file";
    if (ok) {
        // The real file is replaced only once the temporary one was written, so a failed write
        // never gets as far as touching the previous save.
        ok = Nox::CommitFileTemp(path.c_str());
        what = "cannot replace it";
    }
    guard.NoteSave(path.c_str(), ok, what, errno);
    return ok;
}

void SaveCloudData() {}
