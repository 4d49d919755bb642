/*
 * Turns the sound table into files: two banks of events with their actions, and one WAV clip per
 * sound. BuildBanks puts the control events in the init bank and the clip sounds in the main bank,
 * while BuildClip synthesises a single clip. WriteSoundContent calls both and writes the results.
 * An event's id is also its clip's id and file name, which ties a play action to its .wem file.
 */
#include "tools/sound_content.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/sound/sound_engine.h"
#include "platform/sound/wav.h"
#include "tools/sound_table.h"

namespace SoundGen {

using namespace NoxSound;

// Zeroes the whole struct first, so flags and the parameters from p[2] on are 0 unless the caller
// sets them afterwards.
static BankAction Make(ActionType type, int bus, uint32_t target, float p0 = 0, float p1 = 0) {
    BankAction a;
    std::memset(&a, 0, sizeof(a));
    a.type = uint8_t(type);
    a.bus = uint8_t(bus);
    a.target = target;
    a.p[0] = p0;
    a.p[1] = p1;
    return a;
}

static void AddEvent(BankData& bank, uint32_t id, const std::vector<BankAction>& actions) {
    // The event refers to its actions by first index and count, so the index must be read before
    // they are appended. With 5 actions in the bank, an event with 2 more is stored as {id, 5, 2}.
    bank.events.push_back({id, uint32_t(bank.actions.size()), uint32_t(actions.size())});
    bank.actions.insert(bank.actions.end(), actions.begin(), actions.end());
}

void BuildBanks(BankData& init, BankData& main) {
    init = BankData();
    main = BankData();
    init.bankId = kInitBank;
    main.bankId = kMainBank;
    int n;
    const ControlEvent* controls = ControlEvents(n);
    for (int i = 0; i < n; i++) {
        const ControlEvent& c = controls[i];
        AddEvent(init, c.event, {Make(ActionType(c.action), c.bus, 0, c.p0, c.p1)});
    }
    const ClipSound* sounds = ClipSounds(n);
    for (int i = 0; i < n; i++) {
        const ClipSound& s = sounds[i];
        std::vector<BankAction> actions;
        // Stops the current tune before the new one plays, and sets the music bus back to 1.0 in
        // case a ducking sound had left it at 0.3.
        if (s.flags & SOUND_NEW_MUSIC) {
            actions.push_back(Make(ACTION_STOP_BUS, BUS_MUSIC, 0, 0.5f));
            actions.push_back(Make(ACTION_BUS_VOLUME, BUS_MUSIC, 0, 1.0f, 0.0f));
        }
        if (s.flags & SOUND_DUCK_MUSIC) actions.push_back(Make(ACTION_BUS_VOLUME, BUS_MUSIC, 0, 0.3f, 0.3f));
        BankAction play = Make(ACTION_PLAY, s.bus, s.event, s.volume);
        // A sound without pitch variation gets 0 in both fields; the balloon, with 2.0, gets 0.1
        // and 2.0.
        play.p[2] = s.pitchVariation > 0 ? 0.1f : 0.0f;
        play.p[3] = s.pitchVariation;
        play.flags = (s.flags & SOUND_LOOP) ? ACTION_LOOP : 0;
        actions.push_back(play);
        if (s.flags & SOUND_HIT_POWER) {
            BankAction map = Make(ACTION_PARAM_VOLUME, 0, kHitPower, 0.0f, 100.0f);
            map.p[2] = 0.35f;
            map.p[3] = 1.0f;
            map.p[4] = 100.0f;
            actions.push_back(map);
        }
        AddEvent(main, s.event, actions);
    }
}

// Returns false and leaves wav untouched when the table has no such event.
bool BuildClip(uint32_t event, std::vector<uint8_t>& wav) {
    int n;
    const ClipSound* sounds = ClipSounds(n);
    for (int i = 0; i < n; i++) {
        if (sounds[i].event != event) continue;
        Clip clip(sounds[i].seconds, event);
        sounds[i].build(clip);
        // Normalising evens out the level, so the gains in a recipe matter only relative to each
        // other; the table's volume goes into the play action instead.
        clip.Normalize(0.9f);
        std::vector<int16_t> pcm = clip.Pcm((sounds[i].flags & SOUND_LOOP) != 0);
        WriteWav(pcm.data(), uint32_t(pcm.size()), 1, kRate, wav);
        return true;
    }
    return false;
}

static bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
    FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (f != nullptr && std::fclose(f) != 0) ok = false;
    if (!ok) error = "cannot write " + path + ": " + std::strerror(errno);
    return ok;
}

static bool MakeDir(const std::string& path, std::string& error) {
    // A folder that is already there counts as success, so the tool can run again over its own
    // output. Only the last path component is created, so the parent must exist.
    if (mkdir(path.c_str(), 0777) == 0 || errno == EEXIST) return true;
    error = "cannot create " + path + ": " + std::strerror(errno);
    return false;
}

bool WriteSoundContent(const std::string& outDir, std::string& error) {
    std::string dir = outDir + "/sound";
    if (!MakeDir(outDir, error) || !MakeDir(dir, error)) return false;
    BankData banks[2];
    BuildBanks(banks[0], banks[1]);
    // One buffer serves every file, which relies on WriteBank and BuildClip replacing its contents
    // instead of appending.
    std::vector<uint8_t> bytes;
    for (const BankData& b : banks) {
        WriteBank(b, bytes);
        if (!WriteFile(dir + "/" + std::to_string(b.bankId) + ".bnk", bytes, error)) return false;
    }
    int n;
    const ClipSound* sounds = ClipSounds(n);
    for (int i = 0; i < n; i++) {
        // The result needs no test, since the id comes from the same table that BuildClip
        // searches.
        BuildClip(sounds[i].event, bytes);
        if (!WriteFile(dir + "/" + std::to_string(sounds[i].event) + ".wem", bytes, error)) return false;
    }
    return true;
}

}  // namespace SoundGen
