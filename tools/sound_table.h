// Every sound event the game posts, with what it does in the banks.
#pragma once

#include <cstdint>

#include "tools/synth.h"

namespace SoundGen {

const uint32_t kInitBank = 0x50C63A23;  // bus control: mutes, pauses, music ducking
const uint32_t kMainBank = 0xF1CC1687;  // every sound that plays a clip

// Game parameter of a strong hit, 0..100.
const uint32_t kHitPower = 0xC3F1E6FB;

enum SoundFlag {
    SOUND_LOOP = 1,        // loops until its bus or object is stopped
    SOUND_NEW_MUSIC = 2,   // stops the music bus first (a tune replacing another)
    SOUND_HIT_POWER = 4,   // volume follows kHitPower on the posting object
    SOUND_DUCK_MUSIC = 8,  // turns the music down until it is brought back
};

// An event that plays one synthesized clip, "sound/<event>.wem".
struct ClipSound {
    uint32_t event;
    const char* name;
    float seconds;
    void (*build)(Clip& clip);
    int bus;
    float volume;
    float pitchVariation;  // ± semitones per play
    int flags;
};

// An event that only steers buses.
struct ControlEvent {
    uint32_t event;
    const char* name;
    int action;  // ActionType
    int bus;
    float p0, p1;
};

const ClipSound* ClipSounds(int& count);
const ControlEvent* ControlEvents(int& count);

}  // namespace SoundGen
