// Sound: the game's face of the sound engine. Events are posted by 32-bit id,
// optionally on a game object; the wrapper adds a queue of delayed events and
// a suspended state. When start-up fails, every later call does nothing.
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/array.h"
#include "shell/default_io_hook.h"

namespace AK {
// The allocation hooks the sound engine allocates through: malloc and free.
void* AllocHook(size_t size);
void FreeHook(void* p);
}  // namespace AK

namespace Sound {

struct Event {
    uint32_t event;
    uint32_t object;
    float delay;  // seconds
};

// [0] initialised, [1] suspended.
extern unsigned char g_soundState[2];
extern Nox::Array<Event> g_eventQueue;
extern CAkDefaultIOHookBlocking g_defaultIO;

// The pack is opened when packPath and key are both given.
bool InitializeSystem(const char* basePath, const char* packPath, const unsigned char* key, int keyLength);
void FinalizeSystem();
// Posts the queued events whose delay has run out, then renders audio once.
void UpdateSystem(float dt);

// A non-zero object is registered first; 0 is the global object. Returns the
// playing id (0 when nothing was posted).
uint32_t PostEvent(uint32_t event, uint32_t object = 0);
void QueueEvent(uint32_t event, uint32_t object, float delay);
void SetParameter(uint32_t parameter, float value, uint32_t object = 0);

bool LoadBank(uint32_t bank);
bool UnloadBank(uint32_t bank);
bool PrepareEvents(uint32_t* events, uint32_t count);
void SetLanguage(const char* name);

void Suspend();
void Resume();

uint32_t GetEventFromPlayingId(uint32_t playingId);
uint32_t GetGameObjectFromPlayingId(uint32_t playingId);
// Empties ids and fills it with exactly the object's playing ids.
void GetPlayingIdsFromObjectId(uint32_t object, Nox::Array<uint32_t>& ids);

}  // namespace Sound
