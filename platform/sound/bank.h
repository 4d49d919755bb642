// Our sound bank file ("sound/<id>.bnk"): for each event id, a list of actions.
//
// Layout, little-endian:
//   0   4  magic "NXSB"
//   4   4  u32 version (1)
//   8   4  u32 bank id
//   12  4  u32 event count E
//   16  4  u32 action count A
//   20  12 × E  events: u32 event id, u32 first action, u32 action count
//   ..  32 × A  actions: u8 type, u8 bus, u16 flags, u32 target, f32 p[6]
// Nothing may follow. Events are unique within a bank and their action ranges
// lie inside the action table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace NoxSound {

enum ActionType {
    // target: media id; p0 volume, p1 pitch in semitones, p2 volume variation
    // (± fraction), p3 pitch variation (± semitones), p4 pan -1..1, p5 delay s.
    ACTION_PLAY = 1,
    ACTION_STOP_OBJECT = 2,  // p0 fade seconds: every voice of the posting object
    ACTION_STOP_BUS = 3,     // p0 fade seconds
    ACTION_MUTE_BUS = 4,     // p0 fade seconds
    ACTION_UNMUTE_BUS = 5,   // p0 fade seconds
    ACTION_BUS_VOLUME = 6,   // p0 volume, p1 fade seconds
    ACTION_PAUSE_BUS = 7,
    ACTION_RESUME_BUS = 8,
    // target: parameter id; p0 value low, p1 value high, p2 volume at low,
    // p3 volume at high, p4 value while the parameter is unset. Scales the
    // voices this event starts, read live from the object's parameter.
    ACTION_PARAM_VOLUME = 9,
    ACTION_TYPE_END
};

enum ActionFlag {
    ACTION_LOOP = 1,             // play: loop the clip until stopped
    ACTION_LANGUAGE_MEDIA = 2,   // play: media lives in the language folder
};

struct BankAction {
    uint8_t type;
    uint8_t bus;
    uint16_t flags;
    uint32_t target;
    float p[6];
};

struct BankEvent {
    uint32_t id;
    uint32_t firstAction;
    uint32_t actionCount;
};

struct BankData {
    uint32_t bankId;
    std::vector<BankEvent> events;
    std::vector<BankAction> actions;
};

const uint32_t kBankVersion = 1;
const uint32_t kBankHeaderSize = 20;
const uint32_t kBankEventSize = 12;
const uint32_t kBankActionSize = 32;

// False, with out left empty, on any fault of size, magic, version, ranges,
// bus numbers, action types or non-finite values.
bool ParseBank(const uint8_t* bytes, size_t size, BankData& out);
void WriteBank(const BankData& bank, std::vector<uint8_t>& out);

}  // namespace NoxSound
