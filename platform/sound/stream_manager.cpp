// The memory manager and the stream manager with its one blocking device.
#include <cstring>
#include <mutex>

#include "platform/sound/engine_internal.h"
#include "platform/sound/sound_engine.h"

namespace NoxSound {

namespace {

// One mutex guards these fields. hook and deviceId are set and cleared together, so a null hook
// and kInvalidDevice both mean there is no device. The hook is borrowed and never deleted here.
struct Streams {
    std::mutex lock;
    bool memoryReady = false;
    AllocFn alloc = nullptr;
    FreeFn free = nullptr;
    bool streamReady = false;
    FileHook* hook = nullptr;
    uint32_t deviceId = kInvalidDevice;
    uint32_t nextDevice = 0;
    char language[64] = {0};
};

Streams& S() {
    static Streams streams;
    return streams;
}

}  // namespace

// A second call fails until MemoryTerm has run, which keeps the pair of hooks unchanged while the
// manager is ready.
bool MemoryInit(int maxPools, AllocFn alloc, FreeFn free) {
    std::lock_guard<std::mutex> guard(S().lock);
    if (S().memoryReady || maxPools <= 0 || alloc == nullptr || free == nullptr) return false;
    S().alloc = alloc;
    S().free = free;
    S().memoryReady = true;
    return true;
}

bool MemoryIsReady() {
    std::lock_guard<std::mutex> guard(S().lock);
    return S().memoryReady;
}

void MemoryTerm() {
    std::lock_guard<std::mutex> guard(S().lock);
    S().memoryReady = false;
}

void* MemAlloc(size_t size) {
    AllocFn fn;
    {
        // Only the pointer is copied under the lock. The hook runs after the release, because the
        // mutex is not recursive and a hook calling back into this API would deadlock.
        std::lock_guard<std::mutex> guard(S().lock);
        fn = S().memoryReady ? S().alloc : nullptr;
    }
    return fn ? fn(size) : nullptr;
}

void MemFree(void* p) {
    if (p == nullptr) return;
    FreeFn fn;
    {
        std::lock_guard<std::mutex> guard(S().lock);
        fn = S().free;  // still valid after MemoryTerm for late frees
    }
    if (fn) fn(p);
}

bool StreamInit() {
    std::lock_guard<std::mutex> guard(S().lock);
    if (!S().memoryReady || S().streamReady) return false;
    S().streamReady = true;
    S().language[0] = 0;
    return true;
}

bool StreamIsReady() {
    std::lock_guard<std::mutex> guard(S().lock);
    return S().streamReady;
}

void StreamTerm() {
    std::lock_guard<std::mutex> guard(S().lock);
    S().streamReady = false;
    S().hook = nullptr;
    S().deviceId = kInvalidDevice;
}

void GetDefaultDeviceSettings(DeviceSettings& out) {
    out.scheduler = SCHEDULER_BLOCKING;
    out.granularity = 32 * 1024;
}

uint32_t CreateDevice(const DeviceSettings& settings, FileHook* hook) {
    std::lock_guard<std::mutex> guard(S().lock);
    if (!S().streamReady || hook == nullptr || settings.scheduler != SCHEDULER_BLOCKING) return kInvalidDevice;
    if (S().deviceId != kInvalidDevice) return kInvalidDevice;
    S().hook = hook;
    // The counter survives StreamTerm and DestroyDevice, so the first device gets 0 and the next
    // 1, and DestroyDevice ignores an old id.
    S().deviceId = S().nextDevice++;
    return S().deviceId;
}

void DestroyDevice(uint32_t deviceId) {
    std::lock_guard<std::mutex> guard(S().lock);
    if (deviceId != S().deviceId || deviceId == kInvalidDevice) return;
    S().hook = nullptr;
    S().deviceId = kInvalidDevice;
}

bool SetLanguage(const char* name) {
    std::lock_guard<std::mutex> guard(S().lock);
    // The >= keeps a byte for the terminator: 63 bytes fit the 64-byte array, while 64 are refused
    // and the current name stays.
    if (!S().streamReady || name == nullptr || std::strlen(name) >= sizeof(S().language)) return false;
    std::strcpy(S().language, name);
    return true;
}

const char* GetLanguage() {
    // The buffer lives as long as the program; a change mid-read only happens
    // when the game changes language while a bank loads.
    return S().language;
}

// An empty file succeeds with an empty vector, so callers must detect failure by the return value,
// not by out.
bool ReadFileById(uint32_t fileId, const FileSystemFlags& flags, std::vector<uint8_t>& out) {
    out.clear();
    FileHook* hook;
    uint32_t granularity;
    {
        std::lock_guard<std::mutex> guard(S().lock);
        hook = S().streamReady ? S().hook : nullptr;
    }
    if (hook == nullptr) return false;
    DeviceSettings defaults;
    GetDefaultDeviceSettings(defaults);
    granularity = defaults.granularity;

    FileDesc desc = {0, 0, nullptr};
    if (!hook->OpenById(fileId, OPEN_READ, &flags, desc)) return false;
    // The hook supplies the size, so it is checked before it drives the resize. A rejected file
    // still reaches Close below.
    bool ok = desc.fileSize >= 0 && desc.fileSize <= kMaxFileSize;
    if (ok) out.resize(size_t(desc.fileSize));
    uint64_t pos = 0;
    while (ok && pos < out.size()) {
        uint64_t left = out.size() - pos;
        // The last request is cut to what remains: 70000 bytes go as 32768, 32768 and 4464.
        TransferInfo t = {pos, uint32_t(left < granularity ? left : granularity)};
        ok = hook->Read(desc, t, out.data() + pos);
        pos += t.size;
    }
    hook->Close(desc);
    if (!ok) out.clear();
    return ok;
}

}  // namespace NoxSound
