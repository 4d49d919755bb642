// Bank and WAV files: hand-built bytes, so the readers are not only checked
// against our own writers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/sound/bank.h"
#include "platform/sound/sound_engine.h"
#include "platform/sound/wav.h"

using namespace NoxSound;

namespace {

// Writes the low byte first by shifting, so the bytes are the same whatever the host's byte order:
// 0x0102 becomes 02 01.
void U16(std::vector<uint8_t>& v, unsigned x) {
    v.push_back(uint8_t(x));
    v.push_back(uint8_t(x >> 8));
}
void U32(std::vector<uint8_t>& v, uint32_t x) {
    for (int i = 0; i < 4; i++) v.push_back(uint8_t(x >> (8 * i)));
}
// Copies exactly four characters, without the terminating zero.
void Tag(std::vector<uint8_t>& v, const char* t) { v.insert(v.end(), t, t + 4); }

// A mono 22050 Hz file with a LIST chunk of odd size before "data".
std::vector<uint8_t> SmallWav(unsigned format = 1, unsigned channels = 1, unsigned bits = 16) {
    std::vector<uint8_t> v;
    Tag(v, "RIFF");
    U32(v, 0);  // readers ignore the RIFF size
    Tag(v, "WAVE");
    Tag(v, "fmt ");
    U32(v, 16);
    U16(v, format);
    U16(v, channels);
    U32(v, 22050);
    U32(v, 22050 * channels * bits / 8);
    U16(v, channels * bits / 8);
    U16(v, bits);
    Tag(v, "LIST");
    // The chunk size counts the three data bytes and not the pad. A reader that steps by 3 instead
    // of 4 would look for "data" one byte too early.
    U32(v, 3);
    v.insert(v.end(), {'a', 'b', 'c', 0});  // pad byte
    Tag(v, "data");
    U32(v, 6);
    U16(v, 0x0102);
    U16(v, 0xFFFF);  // -1
    U16(v, 0x8000);  // -32768
    return v;
}

}  // namespace

TEST(Wav, ReadsHandBuiltFileSkippingOddChunk) {
    std::vector<uint8_t> bytes = SmallWav();
    WavInfo info;
    ASSERT_TRUE(ParseWav(bytes.data(), bytes.size(), info));
    EXPECT_EQ(info.channels, 1);
    EXPECT_EQ(info.sampleRate, 22050);
    // 6 data bytes at 2 bytes per mono frame.
    EXPECT_EQ(info.frames, 3u);
    // Samples are exposed as raw file bytes, so 0x0102 shows up as 0x02 and then 0x01.
    EXPECT_EQ(info.samples[0], 0x02);
    EXPECT_EQ(info.samples[1], 0x01);
}

TEST(Wav, RefusesWhatItCannotPlay) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"8-bit", SmallWav(1, 1, 8)},
        {"float", SmallWav(3, 1, 16)},
        {"three channels", SmallWav(1, 3, 16)},
        {"empty", {}},
    };
    for (const Case& c : cases) {
        WavInfo info;
        EXPECT_FALSE(ParseWav(c.bytes.data(), c.bytes.size(), info)) << c.what;
    }
    std::vector<uint8_t> cut = SmallWav();
    cut.resize(cut.size() - 1);  // data chunk runs past the end
    WavInfo info;
    EXPECT_FALSE(ParseWav(cut.data(), cut.size(), info));
    std::vector<uint8_t> noFormat = SmallWav();
    // Offset 12 follows the RIFF tag, its size and the WAVE tag, 4 bytes each. The chunk length
    // stays intact, so the reader can still step over it and reach "data".
    std::memcpy(noFormat.data() + 12, "junk", 4);  // "data" with no "fmt " before it
    EXPECT_FALSE(ParseWav(noFormat.data(), noFormat.size(), info));
}

TEST(Wav, WriterRoundTrips) {
    const int16_t stereo[] = {1, -1, 32767, -32768, 100, -100};
    std::vector<uint8_t> bytes;
    WriteWav(stereo, 3, 2, 48000, bytes);
    // 44 bytes of header, then 6 samples of 2 bytes.
    EXPECT_EQ(bytes.size(), 44u + 12u);
    WavInfo info;
    ASSERT_TRUE(ParseWav(bytes.data(), bytes.size(), info));
    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(info.frames, 3u);
    for (int i = 0; i < 6; i++) {
        // Joins each sample from two bytes, low byte first. The pairs include both 16-bit
        // extremes, so a lost sign or swapped bytes would show.
        int16_t s = int16_t(info.samples[2 * i] | (info.samples[2 * i + 1] << 8));
        EXPECT_EQ(s, stereo[i]);
    }
}

namespace {

// One event (id 0xAABBCCDD) with a play action on the effects bus.
std::vector<uint8_t> SmallBank() {
    // Layout: a 20-byte header with tag, version, bank id, event count and action count, then a
    // 12-byte event with id, first action and action count, then a 32-byte action.
    std::vector<uint8_t> v;
    Tag(v, "NXSB");
    U32(v, 1);
    U32(v, 1234);
    U32(v, 1);
    U32(v, 1);
    U32(v, 0xAABBCCDD);
    U32(v, 0);
    U32(v, 1);
    v.push_back(ACTION_PLAY);
    v.push_back(BUS_EFFECTS);
    U16(v, ACTION_LOOP);
    U32(v, 77);
    const float p[6] = {0.5f, -2.0f, 0.1f, 0.5f, 0.25f, 0.0f};
    for (float f : p) {
        uint32_t bits;
        // Copies the bit pattern of the float. A cast to an integer would turn 0.5 into 0.
        std::memcpy(&bits, &f, 4);
        U32(v, bits);
    }
    return v;
}

}  // namespace

TEST(Bank, ReadsHandBuiltBank) {
    std::vector<uint8_t> bytes = SmallBank();
    BankData bank;
    ASSERT_TRUE(ParseBank(bytes.data(), bytes.size(), bank));
    EXPECT_EQ(bank.bankId, 1234u);
    ASSERT_EQ(bank.events.size(), 1u);
    EXPECT_EQ(bank.events[0].id, 0xAABBCCDDu);
    ASSERT_EQ(bank.actions.size(), 1u);
    const BankAction& a = bank.actions[0];
    EXPECT_EQ(a.type, ACTION_PLAY);
    EXPECT_EQ(a.bus, BUS_EFFECTS);
    EXPECT_EQ(a.flags, ACTION_LOOP);
    EXPECT_EQ(a.target, 77u);
    EXPECT_FLOAT_EQ(a.p[1], -2.0f);
    EXPECT_FLOAT_EQ(a.p[4], 0.25f);

    std::vector<uint8_t> again;
    WriteBank(bank, again);
    // Reading and writing back must give the same bytes, which ties the writer to the layout built
    // by hand above.
    EXPECT_EQ(again, bytes);
}

TEST(Bank, RefusesDamagedBanks) {
    // The event follows the 20-byte header, and the action follows the 12-byte event.
    const size_t eventAt = 20, actionAt = 32;
    struct Case {
        const char* what;
        size_t offset;
        uint8_t value;
    } cases[] = {
        {"magic", 0, 'X'},
        {"version", 4, 2},
        {"event count", 12, 2},
        {"action range", eventAt + 4, 1},
        {"action type 0", actionAt, 0},
        {"action type past the end", actionAt, ACTION_TYPE_END},
        {"bus", actionAt + 1, BUS_COUNT},
        {"NaN volume", actionAt + 11, 0x7F},  // with the next write: exponent all ones
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = SmallBank();
        bytes[c.offset] = c.value;
        // The first float starts at actionAt + 8 and its high byte is last, so bytes 10 and 11
        // together make 0x7FC00000, a NaN. Comparisons with NaN are false, so a plain range check
        // could let it through.
        if (std::strcmp(c.what, "NaN volume") == 0) bytes[actionAt + 10] = 0xC0;
        BankData bank;
        EXPECT_FALSE(ParseBank(bytes.data(), bytes.size(), bank)) << c.what;
        // A refused bank must not hand back events that were read before the error.
        EXPECT_TRUE(bank.events.empty()) << c.what;
    }
    std::vector<uint8_t> bytes = SmallBank();
    bytes.push_back(0);  // trailing byte
    BankData bank;
    EXPECT_FALSE(ParseBank(bytes.data(), bytes.size(), bank));
    // 10 bytes end inside the header.
    EXPECT_FALSE(ParseBank(bytes.data(), 10, bank));
}

TEST(Bank, RefusesDuplicateEvents) {
    BankData bank;
    bank.bankId = 5;
    // Both events have an empty action range, which is valid, so the repeated id is the only thing
    // wrong.
    bank.events = {{9, 0, 0}, {9, 0, 0}};
    std::vector<uint8_t> bytes;
    WriteBank(bank, bytes);
    BankData back;
    EXPECT_FALSE(ParseBank(bytes.data(), bytes.size(), back));
    bank.events[1].id = 10;
    // The vector still holds the first bank, so the writer has to replace its contents. Appended
    // bytes would be refused as trailing data.
    WriteBank(bank, bytes);
    EXPECT_TRUE(ParseBank(bytes.data(), bytes.size(), back));
}
