// NoxSound: the game's small sound engine. Events posted by 32-bit id on game
// objects run the actions of the loaded banks (play a clip, stop, mute a bus,
// map a game parameter to volume); a mixer of voices and buses renders 48 kHz
// stereo to SDL audio, or to a null output that keeps mixing and records every
// call when no device opens.
//
// Every call is thread-safe; the SDL audio callback mixes under the same lock.
// Banks and media are read through the FileHook given to CreateDevice.
#pragma once

#include <cstddef>
#include <cstdint>

namespace NoxSound {

typedef uint32_t PlayingId;

const uint32_t kGlobalObject = 0;
const uint32_t kInvalidDevice = 0xFFFFFFFFu;
const int kSampleRate = 48000;
const int kChannels = 2;

// Bus numbers used by the banks.
enum Bus { BUS_MASTER = 0, BUS_MUSIC = 1, BUS_EFFECTS = 2, BUS_COUNT = 8 };

// ---- memory manager --------------------------------------------------------
typedef void* (*AllocFn)(size_t size);
typedef void (*FreeFn)(void* p);

// Clip storage goes through the given hooks. maxPools must be positive.
bool MemoryInit(int maxPools, AllocFn alloc, FreeFn free);
bool MemoryIsReady();
void MemoryTerm();

// ---- stream manager and its one device -------------------------------------
enum OpenMode { OPEN_READ = 0, OPEN_WRITE = 1, OPEN_WRITE_OVERWRITE = 2, OPEN_READ_WRITE = 3 };

// Who made a file and how it is coded: banks are company 0, codec CODEC_BANK.
enum { COMPANY_ENGINE = 0, COMPANY_EXTERNAL = 1 };
enum { CODEC_BANK = 0, CODEC_PCM = 1 };

struct FileSystemFlags {
    uint32_t companyId;
    uint32_t codecId;
    bool languageSpecific;
};

struct FileDesc {
    int64_t fileSize;
    uint32_t deviceId;
    void* custom;  // the hook's own handle
};

struct TransferInfo {
    uint64_t position;  // absolute file position of the transfer
    uint32_t size;      // bytes to move
};

// The low-level file access the engine reads banks and media through. The
// engine may call it from any thread; the hook serialises itself.
class FileHook {
public:
    virtual ~FileHook() {}
    virtual bool OpenByName(const char* name, OpenMode mode, const FileSystemFlags* flags, FileDesc& out) = 0;
    virtual bool OpenById(uint32_t fileId, OpenMode mode, const FileSystemFlags* flags, FileDesc& out) = 0;
    virtual bool Read(FileDesc& file, const TransferInfo& transfer, void* buffer) = 0;
    virtual bool Write(FileDesc& file, const TransferInfo& transfer, const void* buffer) = 0;
    virtual bool Close(FileDesc& file) = 0;
    virtual uint32_t GetBlockSize(FileDesc& file) = 0;
};

enum Scheduler { SCHEDULER_BLOCKING = 0, SCHEDULER_DEFERRED = 1 };

struct DeviceSettings {
    Scheduler scheduler;
    uint32_t granularity;  // bytes per read request
};

bool StreamInit();  // needs the memory manager
bool StreamIsReady();
void StreamTerm();  // also destroys the device
void GetDefaultDeviceSettings(DeviceSettings& out);
// Only the blocking scheduler exists; one device at a time. Returns its id.
uint32_t CreateDevice(const DeviceSettings& settings, FileHook* hook);
void DestroyDevice(uint32_t deviceId);
bool SetLanguage(const char* name);  // at most 63 bytes
const char* GetLanguage();           // never null

// ---- sound engine ---------------------------------------------------------
enum Output { OUTPUT_AUTO = 0, OUTPUT_NULL = 1 };

struct InitSettings {
    uint32_t defaultPoolSize;
    uint32_t lowerPoolSize;
    Output output;                  // AUTO: SDL audio, null when no device opens
    uint32_t nullFramesPerRender;   // frames the null output mixes per RenderAudio
};

// Sets what GetDefaultInitSettings reports as the output (tests pick null).
void SetDefaultOutput(Output output);
void GetDefaultInitSettings(InitSettings& out);
bool Init(const InitSettings& settings);  // needs the stream manager
bool IsInitialized();
void Term();  // stops every voice, unloads every bank
bool IsNullOutput();

// Applies finished voices; the null output mixes nullFramesPerRender frames.
bool RenderAudio();

// Idempotent; any id but the global object. Name and mask are kept for tools.
bool RegisterGameObject(uint32_t object, const char* name, uint32_t listenerMask);
// 0 when the engine is down, the event unknown or the object not registered.
PlayingId PostEvent(uint32_t event, uint32_t object);
// Object 0 sets the global value, which objects without their own use.
bool SetRTPCValue(uint32_t parameter, float value, uint32_t object);
bool LoadBank(uint32_t bank);
bool UnloadBank(uint32_t bank);
// Loads the media of the events; false when an event is unknown.
bool PrepareEvents(const uint32_t* events, uint32_t count);
bool Suspend(bool renderAnyway);
bool WakeupFromSuspend();

uint32_t GetEventIdFromPlayingId(PlayingId id);     // 0 when not playing
uint32_t GetGameObjectFromPlayingId(PlayingId id);  // 0 when not playing
// Returns how many distinct playing ids the object has; writes up to capacity.
uint32_t GetPlayingIds(uint32_t object, PlayingId* ids, uint32_t capacity);

// ---- inspection (tests, tools) --------------------------------------------
enum CallKind {
    CALL_INIT, CALL_TERM, CALL_RENDER, CALL_REGISTER, CALL_POST, CALL_PARAMETER,
    CALL_LOAD_BANK, CALL_UNLOAD_BANK, CALL_PREPARE, CALL_SUSPEND, CALL_WAKEUP
};

struct CallRecord {
    double time;  // seconds of audio mixed before the call
    CallKind kind;
    uint32_t id;      // event, bank or parameter
    uint32_t object;
    float value;      // parameter value
    uint32_t result;  // playing id, or 1/0 for success
};

// The null output's record of calls (empty with SDL output); kept to a fixed size.
uint32_t GetCallRecords(const CallRecord** records);
void ClearCallRecords();

// The mix of the latest RenderAudio of the null output: interleaved stereo.
uint32_t GetLastMix(const int16_t** samples);
int GetActiveVoiceCount();
float GetBusGain(int bus);  // current gain after mute and volume fades
bool IsBankLoaded(uint32_t bank);
bool HasEvent(uint32_t event);

}  // namespace NoxSound
