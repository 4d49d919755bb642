// The engine proper: banks, media, game objects, events and the outputs.
#include "platform/sound/sound_engine.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/sound/audio_output.h"
#include "platform/sound/bank.h"
#include "platform/sound/engine_internal.h"
#include "platform/sound/mixer.h"
#include "platform/sound/node_arena.h"
#include "platform/sound/wav.h"

namespace NoxSound {

namespace {

const size_t kMaxObjects = 4096;
// Init reserves this many, so recording calls while the engine runs never reallocates. Once the
// list is full, further calls are not recorded.
const size_t kMaxRecords = 16384;
// Nodes for the game-object and parameter tables: a game posting for a new
// object, or setting a parameter for the first time, mid-round allocates nothing.
const size_t kTableNodes = 2048;

// A hash table whose nodes come from the engine's arena.
template <typename K, typename V>
using ArenaMap = std::unordered_map<K, V, std::hash<K>, std::equal_to<K>, ArenaAllocator<std::pair<const K, V>>>;

template <typename K, typename V>
ArenaMap<K, V> MakeArenaMap(NodeArena* arena) {
    // ArenaAllocator has no default constructor, so the allocator must be passed, along with every
    // argument before it.
    return ArenaMap<K, V>(0, std::hash<K>(), std::equal_to<K>(), ArenaAllocator<std::pair<const K, V>>(arena));
}

struct LoadedBank {
    BankData data;
    // Runs parallel to data.actions, with null for actions that play nothing. One clip can appear
    // several times.
    std::vector<Clip*> clips;  // per action: the clip a play action uses
};

// event points into the bank's own event vector. That vector must not change while the reference
// exists, and the reference must go before the bank is deleted.
struct EventRef {
    LoadedBank* bank;
    const BankEvent* event;
};

// Where both locks are needed, ioLock is taken first. File reads and the SDL open, close and pause
// calls happen without lock, because SDL's thread needs it to mix.
struct Engine {
    std::mutex lock;     // everything below; the SDL callback mixes under it
    std::mutex ioLock;   // one bank load or unload at a time
    bool initialized = false;
    bool suspended = false;
    bool renderWhileSuspended = false;
    Output defaultOutput = OUTPUT_AUTO;
    bool nullOutput = true;
    InitSettings settings = {};
    AudioOutput output;
    Mixer mixer;
    uint64_t mixedFrames = 0;
    uint32_t nextPlayingId = 1;
    uint32_t random = 0x9E3779B9u;
    NodeArena nodes{kTableNodes};  // before the tables that use it
    ArenaMap<uint32_t, uint32_t> objects = MakeArenaMap<uint32_t, uint32_t>(&nodes);  // id -> listener mask
    ArenaMap<uint64_t, float> parameters = MakeArenaMap<uint64_t, float>(&nodes);     // (object << 32 | parameter)
    std::vector<LoadedBank*> banks;
    std::unordered_map<uint32_t, EventRef> events;
    std::unordered_map<uint32_t, Clip*> clips;
    std::vector<CallRecord> records;
    std::vector<int16_t> lastMix;
};

Engine& E() {
    static Engine engine;
    return engine;
}

// The object fills the high half, so object 2 with parameter 5 becomes 0x0000000200000005 and
// pairs cannot collide.
uint64_t ParamKey(uint32_t object, uint32_t parameter) { return (uint64_t(object) << 32) | parameter; }

// The object's own value comes first, then the global one, then the fallback. The mixer calls this
// while the lock is already held, so it must not take the lock itself.
float LookupParameter(void* context, uint32_t object, uint32_t parameter, float fallback) {
    Engine* e = static_cast<Engine*>(context);
    auto it = e->parameters.find(ParamKey(object, parameter));
    if (it != e->parameters.end()) return it->second;
    it = e->parameters.find(ParamKey(kGlobalObject, parameter));
    return it != e->parameters.end() ? it->second : fallback;
}

// Called with the lock held.
void Record(CallKind kind, uint32_t id, uint32_t object, float value, uint32_t result) {
    Engine& e = E();
    // Calls are only kept while the null output is in use.
    if (!e.nullOutput || e.records.size() >= kMaxRecords) return;
    CallRecord r;
    // Time follows the audio mixed so far, not the wall clock: 48000 frames are 1.0 s. Equal runs
    // therefore give equal times.
    r.time = double(e.mixedFrames) / kSampleRate;
    r.kind = kind;
    r.id = id;
    r.object = object;
    r.value = value;
    r.result = result;
    e.records.push_back(r);
}

float NextRandom() {  // -1 .. 1, xorshift32: deterministic from Init
    uint32_t& x = E().random;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    // The top 24 bits divided by 2^23 span 0 to just under 2, then shift down by 1. A state of
    // 0x80000000 gives 0.0.
    return float(x >> 8) / float(1 << 23) - 1.0f;
}

void MixFromDevice(void* context, int16_t* out, uint32_t frames) {
    Engine* e = static_cast<Engine*>(context);
    // Runs on SDL's thread. Holding the lock for the whole mix keeps clips from being freed under
    // the voices.
    std::lock_guard<std::mutex> guard(e->lock);
    e->mixer.Mix(out, frames);
    e->mixedFrames += frames;
}

// Returns null for a damaged or empty file or when memory runs out. The new clip has no references
// yet; LoadBank counts them once the whole bank has loaded.
Clip* DecodeClip(uint32_t mediaId, const std::vector<uint8_t>& bytes) {
    WavInfo info;
    if (!ParseWav(bytes.data(), bytes.size(), info) || info.frames == 0) return nullptr;
    size_t count = size_t(info.frames) * info.channels;
    int16_t* samples = static_cast<int16_t*>(MemAlloc(count * sizeof(int16_t)));
    if (samples == nullptr) return nullptr;
    for (size_t i = 0; i < count; i++) {
        // Built byte by byte, so neither the alignment of the file data nor the host's byte order
        // matters.
        samples[i] = int16_t(uint16_t(info.samples[2 * i] | (info.samples[2 * i + 1] << 8)));
    }
    Clip* clip = new Clip;
    clip->mediaId = mediaId;
    clip->channels = info.channels;
    clip->sampleRate = info.sampleRate;
    clip->frames = info.frames;
    clip->samples = samples;
    clip->refs = 0;
    return clip;
}

void FreeClip(Clip* clip) {
    MemFree(clip->samples);
    delete clip;
}

// Lock held. Drops a bank's events and its hold on its clips.
void ReleaseBank(LoadedBank* bank) {
    Engine& e = E();
    for (const BankEvent& ev : bank->data.events) {
        auto it = e.events.find(ev.id);
        // The id may belong to another bank that was loaded first; that entry must stay.
        if (it != e.events.end() && it->second.bank == bank) e.events.erase(it);
    }
    // LoadBank takes one reference per distinct clip, however many actions play it, so each clip
    // must be released just once here.
    std::vector<Clip*> seen;
    for (Clip* clip : bank->clips) {
        if (clip == nullptr) continue;
        bool dup = false;
        for (Clip* c : seen) dup = dup || c == clip;
        if (dup) continue;
        seen.push_back(clip);
        if (--clip->refs == 0) {
            // Voices read the samples directly, so they stop before the memory goes. The table
            // entry is erased while mediaId can still be read.
            e.mixer.StopClip(clip);
            e.clips.erase(clip->mediaId);
            FreeClip(clip);
        }
    }
    delete bank;
}

LoadedBank* FindBank(uint32_t id) {
    for (LoadedBank* b : E().banks) {
        if (b->data.bankId == id) return b;
    }
    return nullptr;
}

void StartPlay(const BankEvent& ev, LoadedBank* bank, uint32_t index, PlayingId id, uint32_t object) {
    const BankAction& a = bank->data.actions[index];
    Clip* clip = bank->clips[index];
    if (clip == nullptr) return;
    VoiceStart v;
    std::memset(&v, 0, sizeof(v));
    v.playingId = id;
    v.event = ev.id;
    v.object = object;
    v.clip = clip;
    v.bus = a.bus;
    // A volume of 0.8 with variation 0.25 ranges from 0.6 to 1.0. A random number is drawn even
    // when the variation is 0, so the sequence depends only on how many plays came before.
    v.gain = a.p[0] * (1.0f + a.p[2] * NextRandom());
    if (v.gain < 0.0f) v.gain = 0.0f;
    // Twelve semitones double the playback rate, and minus twelve halve it.
    v.pitch = std::pow(2.0f, (a.p[1] + a.p[3] * NextRandom()) / 12.0f);
    v.pan = a.p[4] < -1.0f ? -1.0f : (a.p[4] > 1.0f ? 1.0f : a.p[4]);
    // Converted to output frames: 0.25 s becomes 12000.
    v.delayFrames = a.p[5] > 0.0f ? uint32_t(a.p[5] * kSampleRate) : 0;
    v.loop = (a.flags & ACTION_LOOP) != 0;
    // Searches the event's whole action range, so a mapping counts whether it stands before or
    // after the play action. If there are several, the last one wins.
    for (uint32_t i = 0; i < ev.actionCount; i++) {
        const BankAction& m = bank->data.actions[ev.firstAction + i];
        if (m.type != ACTION_PARAM_VOLUME) continue;
        v.parameter = m.target;
        v.paramLow = m.p[0];
        v.paramHigh = m.p[1];
        v.volumeLow = m.p[2];
        v.volumeHigh = m.p[3];
        v.paramDefault = m.p[4];
    }
    // When all voices are busy the sound is dropped, yet PostEvent still returns its playing id.
    E().mixer.StartVoice(v);
}

// index counts from the start of the bank's action table, not from the event's first action. Order
// matters: a stop-object action ahead of a play clears older voices, while one behind it also
// stops the voice just started.
void RunAction(const BankEvent& ev, LoadedBank* bank, uint32_t index, PlayingId id, uint32_t object) {
    const BankAction& a = bank->data.actions[index];
    Mixer& m = E().mixer;
    switch (a.type) {
        case ACTION_PLAY: StartPlay(ev, bank, index, id, object); break;
        case ACTION_STOP_OBJECT: m.StopObject(object, a.p[0]); break;
        case ACTION_STOP_BUS: m.StopBus(a.bus, a.p[0]); break;
        case ACTION_MUTE_BUS: m.SetBusMute(a.bus, true, a.p[0]); break;
        case ACTION_UNMUTE_BUS: m.SetBusMute(a.bus, false, a.p[0]); break;
        case ACTION_BUS_VOLUME: m.SetBusVolume(a.bus, a.p[0], a.p[1]); break;
        case ACTION_PAUSE_BUS: m.SetBusPaused(a.bus, true); break;
        case ACTION_RESUME_BUS: m.SetBusPaused(a.bus, false); break;
        default: break;  // parameter mappings act through the play actions
    }
}

}  // namespace

// Only changes what later GetDefaultInitSettings calls return; a running engine keeps its output.
void SetDefaultOutput(Output output) {
    std::lock_guard<std::mutex> guard(E().lock);
    E().defaultOutput = output;
}

void GetDefaultInitSettings(InitSettings& out) {
    std::lock_guard<std::mutex> guard(E().lock);
    out.defaultPoolSize = 0x100000;
    out.lowerPoolSize = 0x100000;
    out.output = E().defaultOutput;
    // One 60 Hz game frame of audio, 800 frames.
    out.nullFramesPerRender = kSampleRate / 60;
}

// Fails when the stream is not ready or the engine already runs. A device that will not open is no
// failure: the engine then uses the null output.
bool Init(const InitSettings& settings) {
    Engine& e = E();
    if (!StreamIsReady()) return false;
    {
        std::lock_guard<std::mutex> guard(e.lock);
        if (e.initialized) return false;
        e.settings = settings;
        if (e.settings.nullFramesPerRender == 0) e.settings.nullFramesPerRender = kSampleRate / 60;
        e.mixer.Reset();
        e.mixer.SetParameterLookup(&LookupParameter, &e);
        e.mixedFrames = 0;
        e.nextPlayingId = 1;
        // Restarting the generator, the ids and the clock makes each session repeatable.
        e.random = 0x9E3779B9u;
        e.suspended = false;
        e.objects.reserve(256);
        e.parameters.reserve(1024);
        e.records.clear();
        e.records.reserve(kMaxRecords);
        // Holds samples, not frames: 800 stereo frames need 1600 entries.
        e.lastMix.assign(size_t(e.settings.nullFramesPerRender) * kChannels, 0);
        e.nullOutput = true;
        e.initialized = true;
    }
    // Outside the lock: the device's thread takes it as soon as it opens.
    bool device = settings.output == OUTPUT_AUTO && e.output.Open(&MixFromDevice, &e);
    std::lock_guard<std::mutex> guard(e.lock);
    e.nullOutput = !device;
    // Comes after the output is decided, so a session with a real device records nothing here.
    Record(CALL_INIT, 0, 0, 0.0f, 1);
    return true;
}

bool IsInitialized() {
    std::lock_guard<std::mutex> guard(E().lock);
    return E().initialized;
}

bool IsNullOutput() {
    std::lock_guard<std::mutex> guard(E().lock);
    return E().nullOutput;
}

void Term() {
    Engine& e = E();
    // Waits for a bank load or unload in progress before tearing anything down.
    std::lock_guard<std::mutex> io(e.ioLock);
    {
        std::lock_guard<std::mutex> guard(e.lock);
        if (!e.initialized) return;
        e.initialized = false;
        Record(CALL_TERM, 0, 0, 0.0f, 1);
    }
    // Must happen without the engine lock: SDL waits for a running callback, and that callback may
    // be waiting for the lock.
    e.output.Close();
    std::lock_guard<std::mutex> guard(e.lock);
    // Clears all voices before the banks free their clips. Call records and the last mix are left
    // readable until the next Init.
    e.mixer.Reset();
    for (LoadedBank* b : e.banks) ReleaseBank(b);
    e.banks.clear();
    e.events.clear();
    e.objects.clear();
    e.parameters.clear();
    e.nullOutput = true;
}

// With a real device SDL's thread does the mixing, so this only reports success. With the null
// output each call mixes one block and moves the clock on. While suspended without rendering it
// returns true but time stands still.
bool RenderAudio() {
    Engine& e = E();
    std::lock_guard<std::mutex> guard(e.lock);
    if (!e.initialized) return false;
    if (e.suspended && !e.renderWhileSuspended) return true;
    if (e.nullOutput) {
        e.mixer.Mix(e.lastMix.data(), e.settings.nullFramesPerRender);
        e.mixedFrames += e.settings.nullFramesPerRender;
    }
    return true;
}

bool RegisterGameObject(uint32_t object, const char* name, uint32_t listenerMask) {
    (void)name;
    Engine& e = E();
    std::lock_guard<std::mutex> guard(e.lock);
    bool ok = e.initialized && object != kGlobalObject;
    if (ok && e.objects.find(object) == e.objects.end()) {
        // The limit applies to new objects only; registering a known one again just replaces its
        // listener mask, even when the table is full.
        ok = e.objects.size() < kMaxObjects;
        if (ok) e.objects[object] = listenerMask;
    } else if (ok) {
        e.objects[object] = listenerMask;
    }
    Record(CALL_REGISTER, 0, object, 0.0f, ok);
    return ok;
}

// Runs all actions of the event under one hold of the lock, so the mixer never sees half an event.
// Returns 0 when the engine is not running or the event or object is unknown.
PlayingId PostEvent(uint32_t event, uint32_t object) {
    Engine& e = E();
    std::lock_guard<std::mutex> guard(e.lock);
    PlayingId id = 0;
    auto it = e.events.find(event);
    bool objectKnown = object == kGlobalObject || e.objects.find(object) != e.objects.end();
    if (e.initialized && it != e.events.end() && objectKnown) {
        id = e.nextPlayingId++;
        // After the counter wraps, 0 is skipped because it means failure.
        if (e.nextPlayingId == 0) e.nextPlayingId = 1;
        const BankEvent& ev = *it->second.event;
        for (uint32_t i = 0; i < ev.actionCount; i++) {
            RunAction(ev, it->second.bank, ev.firstAction + i, id, object);
        }
    }
    Record(CALL_POST, event, object, 0.0f, id);
    return id;
}

bool SetRTPCValue(uint32_t parameter, float value, uint32_t object) {
    Engine& e = E();
    std::lock_guard<std::mutex> guard(e.lock);
    // An infinite or NaN value would otherwise reach a voice's gain through the parameter mapping.
    bool ok = e.initialized && std::isfinite(value) &&
              (object == kGlobalObject || e.objects.find(object) != e.objects.end());
    if (ok) e.parameters[ParamKey(object, parameter)] = value;
    Record(CALL_PARAMETER, parameter, object, value, ok);
    return ok;
}

bool LoadBank(uint32_t bankId) {
    Engine& e = E();
    // Held to the end, so no other load or unload can alter the banks or clips while the engine
    // lock is released for file reading.
    std::lock_guard<std::mutex> io(e.ioLock);
    // Takes the engine lock itself, so it must not be called where that lock is already held; the
    // final section calls Record directly for that reason.
    auto finish = [&](bool ok) {
        std::lock_guard<std::mutex> guard(e.lock);
        Record(CALL_LOAD_BANK, bankId, 0, 0.0f, ok);
        return ok;
    };
    bool free;
    {
        std::lock_guard<std::mutex> guard(e.lock);
        free = e.initialized && FindBank(bankId) == nullptr;
    }
    if (!free) return finish(false);
    std::vector<uint8_t> bytes;
    LoadedBank* bank = new LoadedBank;
    FileSystemFlags bankFlags = {COMPANY_ENGINE, CODEC_BANK, false};
    // The id stored inside the file must also match the one asked for.
    if (!ReadFileById(bankId, bankFlags, bytes) || !ParseBank(bytes.data(), bytes.size(), bank->data) ||
        bank->data.bankId != bankId) {
        std::fprintf(stderr, "sound: bank %u is missing or damaged\n", bankId);
        delete bank;
        return finish(false);
    }
    // Media first, outside the engine lock: only this thread adds clips.
    bank->clips.assign(bank->data.actions.size(), nullptr);
    // Clips decoded by this call and not yet in the shared table. If loading fails only these are
    // freed, since the others belong to loaded banks.
    std::vector<Clip*> fresh;
    bool ok = true;
    for (size_t i = 0; i < bank->data.actions.size() && ok; i++) {
        const BankAction& a = bank->data.actions[i];
        if (a.type != ACTION_PLAY) continue;
        Clip* clip = nullptr;
        {
            std::lock_guard<std::mutex> guard(e.lock);
            auto found = e.clips.find(a.target);
            // The pointer stays valid after the lock is released: clips are only freed by bank
            // releases, which need ioLock.
            if (found != e.clips.end()) clip = found->second;
        }
        for (size_t k = 0; clip == nullptr && k < fresh.size(); k++) {
            if (fresh[k]->mediaId == a.target) clip = fresh[k];  // loaded earlier in this bank
        }
        if (clip == nullptr) {
            FileSystemFlags mediaFlags = {COMPANY_ENGINE, CODEC_PCM, (a.flags & ACTION_LANGUAGE_MEDIA) != 0};
            ok = ReadFileById(a.target, mediaFlags, bytes) && (clip = DecodeClip(a.target, bytes)) != nullptr;
            if (!ok) std::fprintf(stderr, "sound: media %u of bank %u is missing or damaged\n", a.target, bankId);
            if (ok) fresh.push_back(clip);
        }
        bank->clips[i] = clip;
    }
    if (!ok) {
        for (Clip* c : fresh) FreeClip(c);
        delete bank;
        return finish(false);
    }
    std::lock_guard<std::mutex> guard(e.lock);
    if (!e.initialized) {
        for (Clip* c : fresh) FreeClip(c);
        delete bank;
        return false;
    }
    for (Clip* c : fresh) e.clips[c->mediaId] = c;
    // Counts each distinct clip once per bank: three play actions on one medium add a single
    // reference, matching the single release in ReleaseBank.
    std::vector<Clip*> counted;
    for (Clip* c : bank->clips) {
        if (c == nullptr) continue;
        bool dup = false;
        for (Clip* k : counted) dup = dup || k == c;
        if (!dup) {
            counted.push_back(c);
            c->refs++;
        }
    }
    for (const BankEvent& ev : bank->data.events) {
        // An event already loaded from another bank keeps its first home.
        e.events.emplace(ev.id, EventRef{bank, &ev});
    }
    e.banks.push_back(bank);
    Record(CALL_LOAD_BANK, bankId, 0, 0.0f, 1);
    return true;
}

bool UnloadBank(uint32_t bankId) {
    Engine& e = E();
    std::lock_guard<std::mutex> io(e.ioLock);
    std::lock_guard<std::mutex> guard(e.lock);
    LoadedBank* bank = e.initialized ? FindBank(bankId) : nullptr;
    if (bank != nullptr) {
        // The bank leaves the list before ReleaseBank deletes it, so the loop below cannot visit
        // it.
        for (size_t i = 0; i < e.banks.size(); i++) {
            if (e.banks[i] == bank) e.banks.erase(e.banks.begin() + long(i));
        }
        ReleaseBank(bank);
        // Events the bank had shadowed come back from the banks still loaded.
        for (LoadedBank* b : e.banks) {
            // Existing entries are left alone. If banks A and B both define event 7 and A was
            // loaded first, unloading A hands the event to B. Among several candidates the
            // earliest loaded wins.
            for (const BankEvent& ev : b->data.events) e.events.emplace(ev.id, EventRef{b, &ev});
        }
    }
    Record(CALL_UNLOAD_BANK, bankId, 0, 0.0f, bank != nullptr);
    return bank != nullptr;
}

bool PrepareEvents(const uint32_t* events, uint32_t count) {
    Engine& e = E();
    std::lock_guard<std::mutex> guard(e.lock);
    // Media come in with their bank, so a known event is already prepared.
    bool ok = e.initialized && (events != nullptr || count == 0);
    // Stops at the first unknown event. An empty list succeeds, even with a null pointer.
    for (uint32_t i = 0; ok && i < count; i++) ok = e.events.find(events[i]) != e.events.end();
    Record(CALL_PREPARE, count, 0, 0.0f, ok);
    return ok;
}

bool Suspend(bool renderAnyway) {
    Engine& e = E();
    bool pause;
    {
        std::lock_guard<std::mutex> guard(e.lock);
        if (!e.initialized) return false;
        e.suspended = true;
        e.renderWhileSuspended = renderAnyway;
        pause = !renderAnyway;
        Record(CALL_SUSPEND, 0, 0, 0.0f, 1);
    }
    // Called after the lock is released, because SDL waits for a callback that needs it. With no
    // open device the call does nothing, and RenderAudio goes by the flags instead.
    if (pause) e.output.Pause(true);
    return true;
}

bool WakeupFromSuspend() {
    Engine& e = E();
    {
        std::lock_guard<std::mutex> guard(e.lock);
        if (!e.initialized) return false;
        e.suspended = false;
        e.renderWhileSuspended = false;
        Record(CALL_WAKEUP, 0, 0, 0.0f, 1);
    }
    e.output.Pause(false);
    return true;
}

// Found through an active voice, so the result falls to 0 once the last voice of that posting
// ends. A posting that started no voice also gives 0.
uint32_t GetEventIdFromPlayingId(PlayingId id) {
    std::lock_guard<std::mutex> guard(E().lock);
    const VoiceStart* v = E().mixer.FindPlaying(id);
    return v ? v->event : 0;
}

uint32_t GetGameObjectFromPlayingId(PlayingId id) {
    std::lock_guard<std::mutex> guard(E().lock);
    const VoiceStart* v = E().mixer.FindPlaying(id);
    return v ? v->object : 0;
}

uint32_t GetPlayingIds(uint32_t object, PlayingId* ids, uint32_t capacity) {
    std::lock_guard<std::mutex> guard(E().lock);
    return E().mixer.PlayingIdsOf(object, ids, capacity);
}

// Hands out the engine's own storage, not a copy: later calls append to it and ClearCallRecords
// empties it.
uint32_t GetCallRecords(const CallRecord** records) {
    std::lock_guard<std::mutex> guard(E().lock);
    *records = E().records.data();
    return uint32_t(E().records.size());
}

void ClearCallRecords() {
    std::lock_guard<std::mutex> guard(E().lock);
    E().records.clear();
}

// Returns the length in frames. RenderAudio fills this buffer only for the null output, so with a
// real device it keeps the silence set by Init.
uint32_t GetLastMix(const int16_t** samples) {
    std::lock_guard<std::mutex> guard(E().lock);
    *samples = E().lastMix.data();
    return uint32_t(E().lastMix.size() / kChannels);
}

int GetActiveVoiceCount() {
    std::lock_guard<std::mutex> guard(E().lock);
    return E().mixer.ActiveVoiceCount();
}

// The gain reached so far on a ramp, not its target, and without the master bus factored in.
float GetBusGain(int bus) {
    std::lock_guard<std::mutex> guard(E().lock);
    return E().mixer.BusGain(bus);
}

bool IsBankLoaded(uint32_t bank) {
    std::lock_guard<std::mutex> guard(E().lock);
    return FindBank(bank) != nullptr;
}

bool HasEvent(uint32_t event) {
    std::lock_guard<std::mutex> guard(E().lock);
    return E().events.find(event) != E().events.end();
}

}  // namespace NoxSound
