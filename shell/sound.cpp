/*
 * Starts, drives and shuts down the sound engine, guarding the calls in between with the
 * initialised flag. InitializeSystem sets that flag last, so until it succeeds posts and
 * parameters are dropped and queries answer 0, false or an empty list. Delayed events wait in
 * g_eventQueue until UpdateSystem, given the elapsed seconds, hands them to PostEvent.
 */
#include "shell/sound.h"

#include <cstdlib>
#include <cstring>

#include "platform/sound/sound_engine.h"

void* AK::AllocHook(size_t size) { return std::malloc(size); }

void AK::FreeHook(void* p) { std::free(p); }

namespace Sound {

unsigned char g_soundState[2] = {0, 0};
Nox::Array<Event> g_eventQueue;
CAkDefaultIOHookBlocking g_defaultIO;

// Looks only at the initialised flag, so events posted while suspended still reach the engine.
static bool Ready() { return g_soundState[0] != 0; }

bool InitializeSystem(const char* basePath, const char* packPath, const unsigned char* key, int keyLength) {
    g_soundState[0] = 0;
    g_soundState[1] = 0;
    if (!NoxSound::MemoryInit(16, &AK::AllocHook, &AK::FreeHook)) return false;
    if (!NoxSound::StreamInit()) return false;

    NoxSound::DeviceSettings device;
    NoxSound::GetDefaultDeviceSettings(device);
    if (packPath != nullptr && key != nullptr) g_defaultIO.OpenPackFile(packPath, key, keyLength);
    if (!g_defaultIO.Init(device, false)) return false;

    char path[CAkFileLocationBase::kMaxPath + 1];
    const char* base = basePath != nullptr ? basePath : "";
    size_t n = std::strlen(base);
    // At most kMaxPath - 1 characters pass, so an added "/" and the terminator still fit in
    // kMaxPath + 1 bytes. An empty base becomes "/".
    if (n < size_t(CAkFileLocationBase::kMaxPath)) {
        std::memcpy(path, base, n + 1);
        if (n == 0 || path[n - 1] != '/') std::strcpy(path + n, "/");
        g_defaultIO.SetBasePath(path);  // too long with the "/": stays empty
    }

    NoxSound::InitSettings settings;
    NoxSound::GetDefaultInitSettings(settings);
    settings.defaultPoolSize = 0x200000;
    settings.lowerPoolSize = 0x100000;
    if (!NoxSound::Init(settings)) return false;
    g_soundState[0] = 1;
    return true;
}

// Has no Ready test, since a start that failed halfway leaves the flag at 0 with memory or
// streaming already up. Memory goes last, as it was set up first.
void FinalizeSystem() {
    // Also tears down what a failed start left behind, so a new start works.
    NoxSound::Term();
    g_defaultIO.Term();
    NoxSound::StreamTerm();
    g_defaultIO.ClosePackFile();
    NoxSound::MemoryTerm();
    g_eventQueue.RemoveAll();
    g_soundState[0] = 0;
    g_soundState[1] = 0;
}

void UpdateSystem(float dt) {
    if (!Ready()) return;
    for (int i = 0; i < g_eventQueue.Count();) {
        Event& e = g_eventQueue[i];
        // With dt 0.02 a delay of 0.05 falls to 0.03, 0.01 and -0.01, so the event is posted in
        // the third update.
        e.delay -= dt;
        if (e.delay <= 0.0f) {
            // Copied out because e refers to a slot that Remove is about to reuse.
            Event due = e;
            g_eventQueue.Remove(i, 1);  // the next event moves into slot i
            PostEvent(due.event, due.object);
        } else {
            i++;
        }
    }
    NoxSound::RenderAudio();
}

uint32_t PostEvent(uint32_t event, uint32_t object) {
    if (!Ready()) return 0;
    if (object != 0) NoxSound::RegisterGameObject(object, "AutoGameObject", 1);
    return NoxSound::PostEvent(event, object);
}

// Even a delay of 0 waits for the next UpdateSystem. An event queued before start-up is dropped,
// not kept.
void QueueEvent(uint32_t event, uint32_t object, float delay) {
    if (!Ready()) return;
    Event e = {event, object, delay};
    g_eventQueue.Push(e);
}

void SetParameter(uint32_t parameter, float value, uint32_t object) {
    if (Ready()) NoxSound::SetRTPCValue(parameter, value, object);
}

bool LoadBank(uint32_t bank) { return Ready() && NoxSound::LoadBank(bank); }

bool UnloadBank(uint32_t bank) { return Ready() && NoxSound::UnloadBank(bank); }

bool PrepareEvents(uint32_t* events, uint32_t count) { return Ready() && NoxSound::PrepareEvents(events, count); }

void SetLanguage(const char* name) {
    if (Ready()) NoxSound::SetLanguage(name);
}

void Suspend() {
    // Repeated calls do nothing, so two Suspends need just one Resume.
    if (!Ready() || g_soundState[1] != 0) return;
    g_soundState[1] = 1;
    NoxSound::Suspend(false);
}

void Resume() {
    if (!Ready() || g_soundState[1] == 0) return;
    g_soundState[1] = 0;
    NoxSound::WakeupFromSuspend();
}

uint32_t GetEventFromPlayingId(uint32_t playingId) {
    return Ready() ? NoxSound::GetEventIdFromPlayingId(playingId) : 0;
}

uint32_t GetGameObjectFromPlayingId(uint32_t playingId) {
    return Ready() ? NoxSound::GetGameObjectFromPlayingId(playingId) : 0;
}

void GetPlayingIdsFromObjectId(uint32_t object, Nox::Array<uint32_t>& ids) {
    ids.RemoveAll();
    if (!Ready()) return;
    // A null buffer asks for the count alone. If this says 3 and the second call returns 2, one
    // trailing entry is popped.
    uint32_t count = NoxSound::GetPlayingIds(object, nullptr, 0);
    ids.Push(0u, int(count));  // sized to exactly the count
    if (count == 0) return;
    uint32_t now = NoxSound::GetPlayingIds(object, ids.data, count);
    if (now < count) ids.Pop(int(count - now));  // a voice ended in between
}

}  // namespace Sound
