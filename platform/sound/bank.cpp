/*
 * Converts sound banks between their packed file form and BankData. ParseBank checks the header
 * and exact size, then reads the event and action tables in order, passing each action to
 * ValidAction. WriteBank emits the same layout but checks nothing.
 */
#include "platform/sound/bank.h"

#include <cmath>
#include <cstring>
#include <unordered_set>

#include "platform/sound/byte_io.h"
#include "platform/sound/sound_engine.h"

namespace NoxSound {

// Flags and target are not checked here. The bus is unsigned, so only its upper end needs a test.
static bool ValidAction(const BankAction& a) {
    if (a.type < ACTION_PLAY || a.type >= ACTION_TYPE_END) return false;
    if (a.bus >= BUS_COUNT) return false;
    for (float v : a.p) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}

bool ParseBank(const uint8_t* bytes, size_t size, BankData& out) {
    out = BankData();
    if (bytes == nullptr || size < kBankHeaderSize) return false;
    if (std::memcmp(bytes, "NXSB", 4) != 0) return false;
    if (ReadU32(bytes + 4) != kBankVersion) return false;
    uint32_t bankId = ReadU32(bytes + 8);
    uint64_t eventCount = ReadU32(bytes + 12);
    uint64_t actionCount = ReadU32(bytes + 16);
    // Summed in 64 bits so that large counts cannot wrap: 2 events and 3 actions give 20 + 24 + 96
    // = 140 bytes. Matching the size before the resizes keeps a false count from causing a huge
    // allocation.
    uint64_t expected = kBankHeaderSize + eventCount * kBankEventSize + actionCount * kBankActionSize;
    if (expected != size) return false;

    BankData bank;
    bank.bankId = bankId;
    bank.events.resize(eventCount);
    bank.actions.resize(actionCount);
    const uint8_t* p = bytes + kBankHeaderSize;
    std::unordered_set<uint32_t> seen;
    for (BankEvent& e : bank.events) {
        e.id = ReadU32(p);
        e.firstAction = ReadU32(p + 4);
        e.actionCount = ReadU32(p + 8);
        p += kBankEventSize;
        // With 3 actions, a range starting at 2 with count 2 ends at 4 and is refused.
        if (uint64_t(e.firstAction) + e.actionCount > actionCount) return false;
        if (!seen.insert(e.id).second) return false;
    }
    for (BankAction& a : bank.actions) {
        a.type = p[0];
        a.bus = p[1];
        a.flags = ReadU16(p + 2);
        a.target = ReadU32(p + 4);
        for (int i = 0; i < 6; i++) a.p[i] = ReadF32(p + 8 + 4 * i);
        p += kBankActionSize;
        if (!ValidAction(a)) return false;
    }
    // Everything is built in a local bank, so an earlier return leaves out empty.
    out = std::move(bank);
    return true;
}

void WriteBank(const BankData& bank, std::vector<uint8_t>& out) {
    out.clear();
    PutTag(out, "NXSB");
    PutU32(out, kBankVersion);
    PutU32(out, bank.bankId);
    PutU32(out, uint32_t(bank.events.size()));
    PutU32(out, uint32_t(bank.actions.size()));
    for (const BankEvent& e : bank.events) {
        PutU32(out, e.id);
        PutU32(out, e.firstAction);
        PutU32(out, e.actionCount);
    }
    for (const BankAction& a : bank.actions) {
        out.push_back(a.type);
        out.push_back(a.bus);
        PutU16(out, a.flags);
        PutU32(out, a.target);
        for (float v : a.p) PutF32(out, v);
    }
}

}  // namespace NoxSound
