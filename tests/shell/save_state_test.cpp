/*
 * Pins down the game's save data from the bytes of one block up to whole files on disk. The
 * helpers at the top build block files by hand and pass them through in-memory streams, so that
 * SaveState can be read and written without a disk. The tests in the middle check the cipher, the
 * exact layout, damaged input, and the rules for unlocks, transforms and timers. The fixture tests
 * then go through SaveGameData and LoadGameData in a temporary folder, sharing the SaveState and
 * GameData singletons that the fixture destroys after each test. Several expected numbers hang
 * together: a changed record size, block order or skin list moves offsets and indices in more than
 * one test.
 */
#include "shell/save_state.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "foundation/memory_stream.h"
#include "foundation/nox_platform.h"
#include "platform/host/paths.h"
#include "shell/game_data.h"
#include "shell/record_key.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

typedef std::vector<unsigned char> Bytes;

// The first 16 bytes of the record keystream under the shipped key, from an
// implementation of the cipher written apart from ours (256 key-schedule
// passes, nothing dropped).
const unsigned char kKeystream[16] = {0x57, 0xD3, 0xAD, 0xAB, 0xFF, 0x20, 0xFB, 0xE6,
                                      0x45, 0x02, 0xCE, 0x64, 0x2A, 0x58, 0xE5, 0x66};

// Puts the number together from its low byte up, so the result does not depend on the byte order
// of the host. There is no bounds check: the caller must know that four bytes exist from this
// position on.
uint32_t U32(const Bytes& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

void PutU32(Bytes& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back((unsigned char)(v >> (8 * i)));
}

// Copies the object as it lies in memory. Unlike PutU32, arrays of int32_t or double therefore
// come out in the host's own byte order.
void PutRaw(Bytes& b, const void* p, size_t n) {
    const unsigned char* c = static_cast<const unsigned char*>(p);
    b.insert(b.end(), c, c + n);
}

// Every block starts with these 32 bytes: four numbers and 16 zero bytes. The size is that of one
// record, so the payload should be size times count bytes long. Nothing here compares that with
// what is appended afterwards, which lets the fixtures declare more than they deliver.
void PutHeader(Bytes& b, uint32_t type, uint32_t version, uint32_t size, uint32_t count) {
    PutU32(b, type);
    PutU32(b, version);
    PutU32(b, size);
    PutU32(b, count);
    b.insert(b.end(), 16, 0);
}

// The payload is 16 bytes, the number and 12 zeros, so a whole format block takes 48 bytes and the
// next block starts at offset 48.
void PutFormat(Bytes& b, uint32_t number) {
    PutHeader(b, 0, 256, 16, 1);
    PutU32(b, number);
    b.insert(b.end(), 12, 0);
}

// A smaller keep cuts the enciphered record short while the header still promises 160 bytes, which
// is how a file that ends inside the user block is made.
void PutUser(Bytes& b, const UserData& plain, size_t keep = sizeof(UserData)) {
    CipherData<UserData> cipher;
    cipher.Set(plain);
    PutHeader(b, 1, 256, 160, 1);
    PutRaw(b, &cipher.GetStored(), keep);
}

// Also checks that the count Serialize returns equals the bytes that reached the stream. The bytes
// are copied out because the stream's buffer does not outlive this function.
Bytes Serialized(SaveState& state) {
    MemoryStream stream(FileName("s"), 0, 0, IIOStream::STREAM_READWRITE);
    int n = state.Serialize(stream);
    EXPECT_EQ(n, stream.GetSize());
    return Bytes(stream.GetData(), stream.GetData() + stream.GetSize());
}

int Load(SaveState& state, const Bytes& bytes) {
    // UseExternal needs a writable pointer, so the stream gets a private copy. It is declared
    // before the stream and thus destroyed after it, which keeps the buffer alive as long as the
    // stream.
    Bytes copy = bytes;
    MemoryStream stream(FileName("s"), 0, 0, IIOStream::STREAM_READ);
    stream.UseExternal(copy.data(), int(copy.size()));
    return state.Deserialize(stream);
}

// Starts from the reset record and then moves fields away from their reset values. The audio flags
// go to 0 because reset sets them to 1; a load that lost them would otherwise look right.
UserData SampleUser() {
    UserData u;
    ResetRecord(u);
    u.installTime = 1700000000u;
    u.sessionCount = 12;
    u.gold = 345;
    u.selectedSkin = 3;
    u.focusSkin = -1;
    u.missionIndex = 2;
    u.missionProgress = 4;
    u.flags = UserFlag::RoundPlayed | UserFlag::FirstDeath;
    u.audioFlags[0] = u.audioFlags[1] = 0;
    u.faceMaterial = 37;
    u.sessionMark = 4;
    return u;
}

}  // namespace

TEST(CipherDataTest, SelfInverseAndKeystreamKnownAnswer) {
    CipherData<UserData> user;
    UserData u = SampleUser();
    user.Set(u);
    EXPECT_NE(std::memcmp(&user.GetStored(), &u, sizeof(u)), 0);
    // Encrypt works in place, so it needs a copy of the stored bytes. Running it over enciphered
    // data gives the plain record back, which is why one function serves both directions.
    UserData back = user.GetStored();
    user.Encrypt(back);
    EXPECT_EQ(std::memcmp(&back, &u, sizeof(u)), 0);
    // Two gets share one scratch copy.
    EXPECT_EQ(&user.Get(), &user.Get());

    // The checks above hold for any key. Only the comparison with the known keystream needs the
    // default one, so the skip must stay below them.
    if (!RecordKeyIsDefault()) GTEST_SKIP() << "built with another record key";
    CipherData<StatData> stats;  // zero record: the stored bytes are the keystream
    EXPECT_EQ(std::memcmp(&stats.GetStored(), kKeystream, 16), 0);
}

TEST(SaveStateTest, FreshInstallAndItsFileLayout) {
    SaveState state;
    EXPECT_FALSE(state.IsLocked(0));
    EXPECT_TRUE(state.IsLocked(1));
    EXPECT_TRUE(state.IsLocked(-1));
    EXPECT_EQ(state.GetUnlockCount(), 1);
    const UserData& u = state.GetUserData();
    // The reset bytes are looked at by raw offset and not by field name, so that a field which
    // moves inside the record is noticed. Old saves depend on these places.
    const unsigned char* raw = reinterpret_cast<const unsigned char*>(&u);
    EXPECT_EQ(raw[128], 1);
    EXPECT_EQ(raw[129], 1);
    EXPECT_EQ(raw[130], 1);
    EXPECT_EQ(raw[131], 1);
    EXPECT_EQ(&state.GetUserData(), &u);

    Bytes file = Serialized(state);
    ASSERT_EQ(file.size(), 984u);
    struct Block {
        uint32_t type, version, size, count;
    } blocks[] = {{0, 256, 16, 1}, {1, 256, 160, 1}, {2, 256, 220, 1}, {6, 257, 40, 8}, {4, 256, 12, 1}, {5, 257, 8, 8}};
    size_t at = 0;
    for (const Block& b : blocks) {
        ASSERT_LE(at + 32, file.size());
        EXPECT_EQ(U32(file, at), b.type);
        EXPECT_EQ(U32(file, at + 4), b.version) << b.type;
        EXPECT_EQ(U32(file, at + 8), b.size) << b.type;
        EXPECT_EQ(U32(file, at + 12), b.count) << b.type;
        for (int i = 16; i < 32; ++i) EXPECT_EQ(file[at + i], 0) << b.type;
        if (b.type == 0) {
            EXPECT_EQ(U32(file, at + 32), 2u);
        }
        if ((b.type == 1 || b.type == 2) && RecordKeyIsDefault()) {
            EXPECT_EQ(std::memcmp(&file[at + 32], kKeystream, 16), 0) << "enciphered zeros are the keystream";
        }
        if (b.type == 4) {
            EXPECT_EQ(int32_t(U32(file, at + 32)), 0);  // skin 0, first unlocked, base source
            EXPECT_EQ(U32(file, at + 36), 0u);
        }
        // Steps over the header and all records of the block; for the transforms that is 32 + 40 *
        // 8 = 352 bytes.
        at += 32 + size_t(b.size) * b.count;
    }
    EXPECT_EQ(at, file.size());
}

TEST(SaveStateTest, RoundTripKeepsEveryRecordUnlockTransformAndTimer) {
    SaveState state;
    state.SetUserData(SampleUser());
    StatData s = StatData();
    // The record is 55 four-byte integers, 220 bytes. Filling it by index gives each one its own
    // value, from -100 to 278, so a swapped or dropped field shows up without naming it.
    for (int i = 0; i < 55; ++i) reinterpret_cast<int32_t*>(&s)[i] = i * 7 - 100;
    state.SetStatData(s);
    RoundData r = RoundData();
    r.score = 999;
    state.SetRoundData(r);
    state.Unlock(4, BRICK_SOURCE_PRIZE);
    state.Unlock(2, BRICK_SOURCE_GRANTED);
    state.Unlock(9, BRICK_SOURCE_ARCADE);
    // Locking a skin again leaves its entry in the table. The highest skin unlocked is 9, so ten
    // entries are expected after loading, with skin 2 locked among them.
    state.Lock(2);
    SkinTransform t = {0.25f, -0.5f, 0.1f, 0.2f, 1.5f, {1, 2, 3, 4}};
    state.SetSkinTransform(37, t);
    // Materials 53 and 37 hold two of the eight entries from the start. The first six of these
    // nine materials fill the free ones and the last three are appended, which gives 11 entries.
    for (int m = 5; m < 14; ++m) state.SetSkinTransform(m, t);  // overflows the 8 entries
    // These values are exact in binary, so the comparison after loading can ask for equality.
    for (int i = 0; i < 8; ++i) state.SetTimer(TimerType(i), 1.5 * i + 0.125);

    Bytes file = Serialized(state);
    SaveState loaded;
    EXPECT_EQ(Load(loaded, file), int(file.size()));
    UserData a = state.GetUserData(), b = loaded.GetUserData();
    EXPECT_EQ(std::memcmp(&a, &b, sizeof(a)), 0);
    StatData sa = state.GetStatData(), sb = loaded.GetStatData();
    EXPECT_EQ(std::memcmp(&sa, &sb, sizeof(sa)), 0);
    EXPECT_EQ(loaded.GetRoundData().score, 0);  // the round is never saved

    ASSERT_EQ(loaded.GetUnlockEntryCount(), 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(loaded.IsLocked(i), state.IsLocked(i)) << i;
        EXPECT_EQ(loaded.GetUnlockSource(i), state.GetUnlockSource(i)) << i;
        EXPECT_EQ(loaded.GetUnlockTime(i), state.GetUnlockTime(i)) << i;
    }
    EXPECT_EQ(loaded.GetUnlockCount(BRICK_SOURCE_ARCADE), 1);
    ASSERT_EQ(loaded.GetSkinTransformCount(), state.GetSkinTransformCount());
    for (int m = 5; m < 14; ++m) EXPECT_EQ(std::memcmp(&loaded.GetSkinTransform(m), &t, sizeof(t)), 0) << m;
    EXPECT_EQ(std::memcmp(&loaded.GetSkinTransform(37), &t, sizeof(t)), 0);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(loaded.GetTime(TimerType(i)), 1.5 * i + 0.125) << i;
    // Writing the loaded state again must give the same bytes, which also covers whatever the
    // comparisons above do not name, such as the unlock order.
    EXPECT_EQ(Serialized(loaded), file);
}

TEST(SaveStateTest, DeserializeFixtures) {
    UserData saved = SampleUser();
    SkinTransform t = {1, 2, 3, 4, 5, {6, 7, 8, 9}};

    // Each case builds a file and checks the state that comes out of it. The lambdas hold saved
    // and t by reference, so both must live until the loop at the end has run.
    struct Case {
        const char* name;
        std::function<Bytes()> build;
        std::function<void(SaveState&)> check;
    } cases[] = {
        {"old format number resets",
         [&] {
             Bytes b;
             PutFormat(b, 1);
             PutUser(b, saved);
             return b;
         },
         [](SaveState& s) {
             EXPECT_EQ(s.GetUserData().gold, 0);
             EXPECT_EQ(s.GetUnlockCount(), 1);
             EXPECT_EQ(s.GetUserData().audioFlags[0], 1);
         }},
        {"short format payload reads as format 0",
         [&] {
             Bytes b;
             // The two payload bytes spell 2 in little-endian order, but a format number that is
             // not there in full does not count. The user block behind it is left unread and gold
             // stays 0.
             PutHeader(b, 0, 256, 2, 1);
             b.push_back(2);
             b.push_back(0);
             PutUser(b, saved);
             return b;
         },
         [](SaveState& s) { EXPECT_EQ(s.GetUserData().gold, 0); }},
        {"long format payload is skipped",
         [&] {
             Bytes b;
             PutHeader(b, 0, 256, 24, 1);
             PutU32(b, 2);
             // These 20 bytes lie past the 4 that hold the number. The reader has to move on by
             // the declared 24 bytes; if it moved by the usual 16, it would take filler for the
             // next header.
             b.insert(b.end(), 20, 0xEE);
             PutUser(b, saved);
             return b;
         },
         [](SaveState& s) { EXPECT_EQ(s.GetUserData().gold, 345); }},
        {"format block larger than the file",
         [] {
             Bytes b;
             PutHeader(b, 0, 256, 0xFFFFFFF0u, 1);
             PutU32(b, 2);
             return b;
         },
         [](SaveState& s) { EXPECT_EQ(s.GetUnlockCount(), 1); }},
        {"old timer block",
         [] {
             Bytes b;
             PutFormat(b, 2);
             // Version 256 holds one record of four doubles, where version 257 holds eight records
             // of one double. The first three go to the root, menu and play timers, and the
             // fourth, 99.0, is dropped.
             PutHeader(b, 5, 256, 32, 1);
             double old[4] = {10.5, 20.25, 30.0, 99.0};
             PutRaw(b, old, sizeof(old));
             return b;
         },
         [](SaveState& s) {
             EXPECT_EQ(s.GetTime(TIMER_ROOT), 10.5);
             EXPECT_EQ(s.GetTime(TIMER_MENU), 20.25);
             EXPECT_EQ(s.GetTime(TIMER_PLAY), 30.0);
             for (int i = 3; i < 8; ++i) EXPECT_EQ(s.GetTime(TimerType(i)), 0.0);
         }},
        {"old transform block belongs to the melon head",
         [&] {
             Bytes b;
             PutFormat(b, 2);
             // The old record is the bare 36-byte transform. The current one has 40 bytes, with
             // the material number after the transform, so an old block has no material of its own
             // and goes to 37.
             PutHeader(b, 6, 256, 36, 1);
             PutRaw(b, &t, sizeof(t));
             return b;
         },
         [&](SaveState& s) {
             EXPECT_EQ(std::memcmp(&s.GetSkinTransform(37), &t, sizeof(t)), 0);
             EXPECT_EQ(s.GetSkinTransformCount(), 8);
         }},
        {"unknown type stops reading",
         [&] {
             Bytes b;
             PutFormat(b, 2);
             PutUser(b, saved);
             PutHeader(b, 3, 256, 4, 1);
             PutU32(b, 0);
             // This block is well formed and its second entry would unlock skin 1. That skin 1
             // stays locked shows that nothing behind the unknown type was read, while the user
             // block before it was kept.
             PutHeader(b, 4, 256, 12, 2);
             int32_t e[6] = {0, 0, 0, 1, 1, 0};
             PutRaw(b, e, sizeof(e));
             return b;
         },
         [](SaveState& s) {
             EXPECT_EQ(s.GetUserData().gold, 345);
             EXPECT_TRUE(s.IsLocked(1));
         }},
        {"empty unlock block unlocks skin 0",
         [] {
             Bytes b;
             PutFormat(b, 2);
             PutHeader(b, 4, 256, 12, 0);
             return b;
         },
         [](SaveState& s) {
             EXPECT_EQ(s.GetUnlockEntryCount(), 1);
             EXPECT_FALSE(s.IsLocked(0));
         }},
        {"user block cut short keeps reset values, not keystream",
         [&] {
             Bytes b;
             PutFormat(b, 2);
             // The first 100 bytes can be deciphered without the rest. Fields that lie wholly
             // inside them are taken, and the others must come from the reset record, not from
             // deciphering bytes that never arrived.
             PutUser(b, saved, 100);
             return b;
         },
         [](SaveState& s) {
             const UserData& u = s.GetUserData();
             EXPECT_EQ(u.gold, 345);  // offset 84 came
             EXPECT_EQ(u.sessionCount, 12);
             EXPECT_EQ(u.selectedSkin, 0);  // offset 100 on did not
             EXPECT_EQ(u.flags, 0u);
             EXPECT_EQ(u.audioFlags[0], 1);
             EXPECT_EQ(u.audioFlags[1], 1);
             EXPECT_EQ(u.faceMaterial, 0);
         }},
        {"stats block cut short is zero-padded",
         [] {
             Bytes b;
             PutFormat(b, 2);
             StatData st = StatData();
             st.bestScore[0] = 777;
             st.deaths[5] = 3;
             CipherData<StatData> c;
             c.Set(st);
             PutHeader(b, 2, 256, 220, 1);
             // Only 40 of the 220 bytes follow. The first best score lies inside them and comes
             // through, while the deaths entry lies beyond and reads 0 although 3 was stored.
             PutRaw(b, &c.GetStored(), 40);
             return b;
         },
         [](SaveState& s) {
             EXPECT_EQ(s.GetStatData().bestScore[0], 777);
             EXPECT_EQ(s.GetStatData().deaths[5], 0);
             EXPECT_EQ(s.GetStatData().bestWave, 0);
         }},
        {"huge unlock count",
         [] {
             Bytes b;
             PutFormat(b, 2);
             // As a signed number this count is -1. Three whole entries of zeros follow, and an
             // order of 0 would mean unlocked, so skin 2 still being locked shows that none of
             // them was taken.
             PutHeader(b, 4, 256, 12, 0xFFFFFFFFu);
             b.insert(b.end(), 36, 0);
             return b;
         },
         [](SaveState& s) {
             EXPECT_EQ(s.GetUnlockEntryCount(), 1);
             EXPECT_TRUE(s.IsLocked(2));
         }},
        {"unlock count beyond the file reads the whole entries there",
         [] {
             Bytes b;
             PutFormat(b, 2);
             // In contrast to the count above, 50 is accepted and limited by the bytes present. 29
             // bytes follow: two whole entries of 12, and 5 bytes that are dropped. Each entry is
             // order, source, time, so skin 1 gets source 1 and time 6.
             PutHeader(b, 4, 256, 12, 50);
             int32_t e[6] = {0, 0, 5, 1, 1, 6};
             PutRaw(b, e, sizeof(e));
             b.insert(b.end(), 5, 0xAB);  // part of a third entry
             return b;
         },
         [](SaveState& s) {
             EXPECT_EQ(s.GetUnlockEntryCount(), 2);
             EXPECT_EQ(s.GetUnlockSource(1), 1);
             EXPECT_EQ(s.GetUnlockTime(1), 6u);
         }},
        {"huge timer count",
         [] {
             Bytes b;
             PutFormat(b, 2);
             // 0x40000000 records of 8 bytes make 2^33, which is 0 in 32-bit arithmetic, so a size
             // check done in 32 bits would let this pass. The one timer that is present is not
             // taken either.
             PutHeader(b, 5, 257, 8, 0x40000000u);
             double d = 5.0;
             PutRaw(b, &d, sizeof(d));
             return b;
         },
         [](SaveState& s) {
             EXPECT_EQ(s.GetTime(TIMER_ROOT), 0.0);
             EXPECT_EQ(s.GetTime(TimerType(7)), 0.0);
         }},
        {"huge transform count",
         [&] {
             Bytes b;
             PutFormat(b, 2);
             PutUser(b, saved);
             // The product with 40 does not fit in 32 bits; cut down to them it is -40 as a signed
             // number. The whole entry for material 37 that follows is left alone, and the user
             // block read earlier keeps its values.
             PutHeader(b, 6, 257, 40, 0x7FFFFFFFu);
             PutRaw(b, &t, sizeof(t));
             PutU32(b, 37);
             return b;
         },
         [](SaveState& s) {
             EXPECT_EQ(s.GetUserData().gold, 345);
             EXPECT_EQ(s.GetSkinTransformCount(), 8);
             EXPECT_EQ(s.GetSkinTransform(37).x, 0.0f);
         }},
        {"header cut short",
         [&] {
             Bytes b;
             PutFormat(b, 2);
             PutUser(b, saved);
             // A header needs 32 bytes and only 20 are left, so reading ends there without giving
             // up the blocks before it.
             b.insert(b.end(), 20, 0x04);
             return b;
         },
         [](SaveState& s) {
             EXPECT_EQ(s.GetUserData().gold, 345);
             EXPECT_EQ(s.GetUnlockCount(), 1);
         }},
        {"empty file",
         [] { return Bytes(); },
         [](SaveState& s) {
             EXPECT_EQ(s.GetUnlockCount(), 1);
             EXPECT_FALSE(s.IsLocked(0));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveState state;
        state.SetTimer(TIMER_PLAY, 42.0);  // Deserialize starts the timers over
        Bytes bytes = c.build();
        // A damaged file may be given up early, so the result only has an upper bound here. The
        // round trip test is the one that asks for the full length.
        EXPECT_LE(Load(state, bytes), int(bytes.size()));
        c.check(state);
        // This is the one case that loads a play timer of its own, 30.0. In the others the 42.0
        // set before loading must be gone.
        if (std::string(c.name) != "old timer block") {
            EXPECT_EQ(state.GetTime(TIMER_PLAY), 0.0);
        }
    }
}

TEST(SaveStateTest, UnlockBookkeeping) {
    SaveState state;
    ASSERT_EQ(state.GetUnlockEntryCount(), 1);
    // Skin 5 needs six entries, so the table grows over skins 1 to 4. These stay locked, with an
    // unlock time of 0.
    state.Unlock(5, BRICK_SOURCE_PRIZE);
    EXPECT_EQ(state.GetUnlockEntryCount(), 6);
    for (int i = 1; i < 5; ++i) EXPECT_TRUE(state.IsLocked(i)) << i;
    EXPECT_FALSE(state.IsLocked(5));
    EXPECT_EQ(state.GetUnlockSource(5), BRICK_SOURCE_PRIZE);
    uint32_t time = state.GetUnlockTime(5);
    EXPECT_GT(time, 0u);
    EXPECT_EQ(state.GetUnlockTime(3), 0u);
    EXPECT_TRUE(state.IsLocked(6));  // beyond the table

    state.Unlock(5, BRICK_SOURCE_ARCADE);  // already unlocked: unchanged
    EXPECT_EQ(state.GetUnlockSource(5), BRICK_SOURCE_PRIZE);
    EXPECT_EQ(state.GetUnlockTime(5), time);
    EXPECT_EQ(state.GetUnlockCount(), 2);

    state.Unlock(3, BRICK_SOURCE_GRANTED);
    EXPECT_EQ(state.GetUnlockCount(BRICK_SOURCE_GRANTED), 1);
    EXPECT_EQ(state.GetUnlockCount(BRICK_SOURCE_PRIZE), 1);
    EXPECT_EQ(state.GetUnlockCount(BRICK_SOURCE_BASE), 1);
    state.Lock(5);
    EXPECT_TRUE(state.IsLocked(5));
    EXPECT_EQ(state.GetUnlockSource(5), 0);
    EXPECT_EQ(state.GetUnlockCount(), 2);
    state.Unlock(5, BRICK_SOURCE_ARCADE);  // relocked skins take the next place
    EXPECT_EQ(state.GetUnlockSource(5), BRICK_SOURCE_ARCADE);

    // Unlock order is the count of skins unlocked before: check it in the file.
    Bytes file = Serialized(state);
    // The blocks ahead of the unlocks: format 48, user 192, stats 252 and transforms 352, together
    // 844 bytes. The assertion on the type number below catches a layout change before the entry
    // offsets mislead.
    size_t unlocks = 32 + 16 + 32 + 160 + 32 + 220 + 32 + 8 * 40;
    ASSERT_EQ(U32(file, unlocks), 4u);
    size_t entries = unlocks + 32;
    EXPECT_EQ(int32_t(U32(file, entries + 3 * 12)), 2);  // skin 3: third unlocked
    // Skin 5 again: the place is the count of unlocked skins (0 and 3), so a
    // lock can leave two skins at one place.
    EXPECT_EQ(int32_t(U32(file, entries + 5 * 12)), 2);
    // An order of -1 marks a locked skin in the file.
    EXPECT_EQ(int32_t(U32(file, entries + 1 * 12)), -1);

    // Indices outside 0 to MAX_UNLOCKS - 1 are ignored and must not make the table grow.
    state.Unlock(-3, BRICK_SOURCE_PRIZE);
    state.Lock(-3);
    state.Unlock(SaveState::MAX_UNLOCKS, BRICK_SOURCE_PRIZE);
    EXPECT_EQ(state.GetUnlockEntryCount(), 6);
}

TEST(SaveStateTest, SkinTransformsAndTimers) {
    SaveState state;
    SkinTransform a = {1, 2, 3, 4, 5, {0, 0, 0, 0}};
    SkinTransform b = {-1, -2, -3, -4, -5, {9, 9, 9, 9}};
    EXPECT_EQ(state.GetSkinTransform(37).x, 0.0f);
    state.SetSkinTransform(37, a);
    state.SetSkinTransform(37, b);
    EXPECT_EQ(state.GetSkinTransformCount(), 8);
    EXPECT_EQ(state.GetSkinTransform(37).x, -1.0f);
    EXPECT_EQ(state.GetSkinTransform(53).x, 0.0f);  // entry 0
    // Seven materials the table does not know yet: 101 to 106 take the six free entries and 107 is
    // appended, which makes nine.
    for (int m = 1; m <= 7; ++m) state.SetSkinTransform(100 + m, a);
    EXPECT_EQ(state.GetSkinTransformCount(), 9);  // entries 2..7 filled, then one appended
    EXPECT_EQ(state.GetSkinTransform(37).x, -1.0f);

    state.SetTimer(TIMER_MENU, 2.5);
    state.AddTime(TIMER_MENU, 0.25);
    // Timer types run from 0 to 7. Setting or adding to one outside that range does nothing, and
    // reading it gives 0.
    state.AddTime(TimerType(8), 1.0);
    state.SetTimer(TimerType(-1), 1.0);
    EXPECT_EQ(state.GetTime(TIMER_MENU), 2.75);
    EXPECT_EQ(state.GetTime(TimerType(8)), 0.0);
}

namespace {

// The tests below address these skins by position: 0 brick, 1 candy, 2 melon head, 3 santa, 4 car,
// 5 ninja. Only 1 and 4 have a prizeCount, and there is a single mission. Changing the list shifts
// the expected indices and counts.
const wchar_t kSkins[] =
    L"<S><Missions><M type=\"gold\" value=\"3\"/></Missions><Bricks>"
    L"<B anim=\"skin_brick\" id=\"b\"/>"
    L"<B anim=\"skin_candy\" prizeCount=\"3\"/>"
    L"<B anim=\"skin_melonhead\" id=\"m\"/>"
    L"<B anim=\"skin_santa\"/>"
    L"<B anim=\"skin_car\" prizeCount=\"1\"/>"
    L"<B anim=\"skin_ninja\" id=\"n\"/>"
    L"</Bricks></S>";

// The save file in a folder of its own, with the game data of kSkins.
class SaveFileTest : public ::testing::Test {
protected:
    // The data folder is set first so that saves land in the temporary folder. The folder is a
    // member, so it exists before this runs and is still there during TearDown.
    void SetUp() override {
        host::SetDataDir(dir.Path());
        GameData::GetInstance()->InitSettings(XMLParser(CString<wchar_t>(kSkins)), XMLParser());
    }
    void TearDown() override {
        host::SetDataDir("");
        // Both singletons outlive a test unless destroyed here; the next test would otherwise
        // start with this one's unlocks, timers and game tables.
        GameData::Destroy();
        SaveState::Destroy();
    }
    SaveState* State() { return SaveState::GetInstance(); }
    void SaveWithGold(int gold) {
        // Taken by value, because GetUserData returns a reference to a scratch copy inside the
        // state and changing the gold needs a record of our own.
        UserData u = State()->GetUserData();
        u.gold = gold;
        State()->SetUserData(u);
        // In a helper, a failed ASSERT returns from the helper only. The test is marked as failed
        // but goes on after the call.
        ASSERT_TRUE(SaveGameData());
    }
    test::TempDir dir;
};

}  // namespace

TEST_F(SaveFileTest, MissingFileGivesTheResetStateWithGrantedSkins) {
    UserData u = State()->GetUserData();
    // Gold that exists only in memory. It must be gone after the load, which starts from the reset
    // state even when there is no file to read.
    u.gold = 50;
    State()->SetUserData(u);
    LoadGameData();
    EXPECT_EQ(State()->GetUserData().gold, 0);
    EXPECT_FALSE(State()->IsLocked(0));
    EXPECT_EQ(State()->GetUnlockSource(0), BRICK_SOURCE_BASE);
    EXPECT_FALSE(State()->IsLocked(2));  // granted melon head, and the santa with it
    EXPECT_FALSE(State()->IsLocked(3));
    EXPECT_EQ(State()->GetUnlockSource(3), BRICK_SOURCE_GRANTED);
    EXPECT_TRUE(State()->IsLocked(1));
    EXPECT_TRUE(State()->IsLocked(5));  // the ninja is won by play
    EXPECT_EQ(State()->GetUnlockCount(BRICK_SOURCE_GRANTED), 2);
    // Counts the prize skins still locked: candy and car at first, then only candy once the car is
    // unlocked.
    EXPECT_EQ(State()->GetAvailPrizeCount(), 2);
    State()->Unlock(4, BRICK_SOURCE_PRIZE);
    EXPECT_EQ(State()->GetAvailPrizeCount(), 1);
}

TEST_F(SaveFileTest, SaveThenLoadFromDisk) {
    State()->Unlock(4, BRICK_SOURCE_PRIZE);
    State()->SetTimer(TIMER_PLAY, 123.5);
    SaveWithGold(77);
    EXPECT_TRUE(dir.Exists("user.save"));
    EXPECT_FALSE(dir.Exists("user.save.tmp"));
    // Clears the memory, so that what is checked after the load can only have come from the file.
    State()->Reset();
    LoadGameData();
    EXPECT_EQ(State()->GetUserData().gold, 77);
    EXPECT_EQ(State()->GetUnlockSource(4), BRICK_SOURCE_PRIZE);
    EXPECT_EQ(State()->GetTime(TIMER_PLAY), 123.5);
    // The key never reaches the log.
    const char* log = NoxPlatform::GetDebugLog();
    EXPECT_EQ(std::strstr(log ? log : "", "zebras"), nullptr);
}

TEST_F(SaveFileTest, FallsBackToTheOldSaveName) {
    SaveWithGold(31);
    // Leaves the same bytes under the old name only. The next save creates the new name beside it,
    // with gold 31 in the old file and 32 in the new one.
    ASSERT_EQ(std::rename(dir.File("user.save").c_str(), dir.File("hexamoor.save").c_str()), 0);
    LoadGameData();
    EXPECT_EQ(State()->GetUserData().gold, 31);

    SaveWithGold(32);  // both there: the new name wins
    LoadGameData();
    EXPECT_EQ(State()->GetUserData().gold, 32);
}

TEST_F(SaveFileTest, AnInterruptedSaveLeavesTheOldOneWhole) {
    SaveWithGold(10);
    std::string before = dir.Read("user.save");
    // Killed after writing the temporary, before the rename.
    ASSERT_TRUE(dir.Write("user.save.tmp", std::string(300, '\x7F')));
    LoadGameData();
    EXPECT_EQ(State()->GetUserData().gold, 10);

    // A temporary that cannot be written: the save fails, the old file stays.
    std::remove(dir.File("user.save.tmp").c_str());
    // A directory under the temporary's name makes it impossible to open that file for writing.
    // The leftover file has to be removed first, since both use the same name.
    ASSERT_TRUE(dir.MakeDir("user.save.tmp"));
    UserData u = State()->GetUserData();
    u.gold = 20;
    State()->SetUserData(u);
    EXPECT_FALSE(SaveGameData());
    EXPECT_EQ(dir.Read("user.save"), before);
    EXPECT_EQ(State()->GetUserData().gold, 20);  // memory keeps the change
}

TEST_F(SaveFileTest, SavedIndicesAreClampedToTheTables) {
    struct Case {
        int selected, focus, mission, progress, mode, face, gifts;
        int wantSelected, wantFocus, wantMission, wantProgress, wantMode, wantFace, wantGifts;
    } cases[] = {
        {3, -1, 1, 2, 2, 37, 3, 3, -1, 1, 2, 2, 37, 3},    // all in range
        {99, 99, 99, 5, 7, 12, 99, 0, 0, 0, 0, 0, 0, 99},  // all beyond (gifts past the table use the last)
        {-4, -2, -1, 5, -1, 53, -4, 0, 0, 0, 0, 0, 53, 0},  // all below
        {4, 6, 2, 1, 1, 0, 0, 4, 4, 0, 0, 1, 0, 0},       // focus past the end follows the selection
    };
    for (const Case& c : cases) {
        UserData u = State()->GetUserData();
        u.selectedSkin = c.selected;
        u.focusSkin = c.focus;
        u.missionIndex = c.mission;
        u.missionProgress = c.progress;
        u.gameMode = c.mode;
        u.faceMaterial = c.face;
        u.giftCount = c.gifts;
        State()->SetUserData(u);
        ASSERT_TRUE(SaveGameData());
        LoadGameData();
        const UserData& got = State()->GetUserData();
        EXPECT_EQ(got.selectedSkin, c.wantSelected) << c.selected;
        EXPECT_EQ(got.focusSkin, c.wantFocus) << c.focus;
        EXPECT_EQ(got.missionIndex, c.wantMission) << c.mission;
        EXPECT_EQ(got.missionProgress, c.wantProgress) << c.mission;
        EXPECT_EQ(got.gameMode, c.wantMode) << c.mode;
        EXPECT_EQ(got.faceMaterial, c.wantFace) << c.face;
        EXPECT_EQ(got.giftCount, c.wantGifts) << c.gifts;
    }
}

TEST_F(SaveFileTest, IndicesStandWhileTheTablesAreNotLoaded) {
    UserData u = State()->GetUserData();
    u.selectedSkin = 40;
    u.missionIndex = 12;
    State()->SetUserData(u);
    ASSERT_TRUE(SaveGameData());
    // 40 and 12 are beyond the six skins and the one mission of the fixture. Without tables there
    // is no limit to hold them against, and clamping to empty tables would wipe the player's
    // choice at start-up.
    GameData::Destroy();  // the first load runs before the game data is read
    LoadGameData();
    EXPECT_EQ(State()->GetUserData().selectedSkin, 40);
    EXPECT_EQ(State()->GetUserData().missionIndex, 12);
}

// A save file that did not load cleanly is moved aside, byte for byte, before
// the first save replaces it; the game goes on with what it could read.
TEST_F(SaveFileTest, DamagedFilesAreKeptAsideBeforeTheFirstSave) {
    SaveWithGold(1234);
    const std::string good = dir.Read("user.save");
    ASSERT_GT(good.size(), 500u);
    std::string format3 = good;
    format3[32] = 3;  // the format number, after the first block header
    std::string garbage;
    for (int i = 0; i < 700; ++i) garbage += char((i * 37 + 11) & 0xFF);
    struct Case {
        const char* name;
        std::string bytes;  // the damaged file; empty with folder set means a folder
        bool folder;
        const char* problem;  // part of the logged reason; null: a clean file
        int goldAfter;        // what the game goes on with
    } cases[] = {
        {"clean", good, false, nullptr, 1234},
        {"format 3", format3, false, "format is 3", 0},
        {"cut at 100", good.substr(0, 100), false, "ends inside block 1", 0},
        {"cut at 500", good.substr(0, 500), false, "ends inside a block header", 1234},
        {"empty", "", false, "empty", 0},
        {"garbage", garbage, false, "byte 0", 0},
        {"a folder", "", true, "not a file", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The star stands outside the quotes so that the shell expands it. Temporary and kept
        // copies of the case before go too; a leftover kept copy would push this case's copy to a
        // numbered name.
        std::system(("rm -rf '" + dir.File("user.save") + "'*").c_str());
        if (c.folder) {
            ASSERT_TRUE(dir.Write("user.save/inside", "player's things"));
        } else {
            ASSERT_TRUE(dir.Write("user.save", c.bytes));
        }
        test::LogCapture log;
        LoadGameData();
        EXPECT_EQ(State()->GetUserData().gold, c.goldAfter);
        // Loading only remembers the damage. Moving the file aside and logging it wait for the
        // first save, the moment at which the old bytes would be lost.
        EXPECT_EQ(State()->GetFileGuard().HasDamage(), c.problem != nullptr);
        EXPECT_TRUE(log.Lines().empty()) << "nothing is said before a save would lose it";
        ASSERT_TRUE(SaveGameData());
        ASSERT_TRUE(SaveGameData());  // the second save has nothing left to keep
        if (!c.problem) {
            EXPECT_FALSE(dir.Exists("user.save.damaged"));
            EXPECT_TRUE(log.Lines().empty());
            continue;
        }
        if (c.folder) {
            EXPECT_EQ(dir.Read("user.save.damaged/inside"), "player's things");
        } else {
            EXPECT_TRUE(dir.Exists("user.save.damaged"));
            EXPECT_EQ(dir.Read("user.save.damaged"), c.bytes);
        }
        // One line for two saves: the first moves the damaged file away, and the second finds only
        // the file the game has just written.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Count("save|" + dir.File("user.save") + " did not load"), 1) << log.Lines()[0];
        EXPECT_EQ(log.Count(c.problem), 1) << log.Lines()[0];
        EXPECT_EQ(log.Count("kept as " + dir.File("user.save.damaged")), 1) << log.Lines()[0];
        // What the game wrote in its place reads cleanly.
        LoadGameData();
        EXPECT_FALSE(State()->GetFileGuard().HasDamage());
        EXPECT_EQ(State()->GetUserData().gold, c.goldAfter);
    }
}

TEST_F(SaveFileTest, ALaterDamageNeverReplacesAnEarlierKeptCopy) {
    test::LogCapture log;
    for (int round = 1; round <= 10; ++round) {
        // Each round has its own length and letter, from one 'b' to ten 'k', so the kept copies
        // cannot be mistaken for one another.
        std::string bytes(size_t(round), char('a' + round));
        ASSERT_TRUE(dir.Write("user.save", bytes));
        LoadGameData();
        bool saved = SaveGameData();
        if (round < 10) {
            ASSERT_TRUE(saved) << round;
            // The first copy has no number and the next ones count from 2, so nine rounds end at
            // user.save.damaged.9.
            std::string kept = round == 1 ? "user.save.damaged" : "user.save.damaged." + std::to_string(round);
            EXPECT_EQ(dir.Read(kept), bytes) << kept;
        } else {
            // Nine kept already: this one stays where it is, and nothing is saved over it.
            EXPECT_FALSE(saved);
            EXPECT_EQ(dir.Read("user.save"), bytes);
            EXPECT_EQ(log.Count("cannot be kept aside"), 1);
        }
    }
    EXPECT_EQ(dir.Read("user.save.damaged"), std::string(1, 'b'));
}

TEST_F(SaveFileTest, FailedSavesAreLoggedOncePerCauseAndTriedAgain) {
    SaveWithGold(5);
    const std::string before = dir.Read("user.save");
    test::LogCapture log;
    ASSERT_TRUE(dir.MakeDir("user.save.tmp"));  // the temporary cannot be made
    // Every call tries to write and fails, yet only the first failure with this cause is logged.
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(SaveGameData());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Count("save|cannot save " + dir.File("user.save") + ": cannot write its temporary file"), 1)
        << log.Lines()[0];
    EXPECT_EQ(log.Count("tries again"), 1);
    EXPECT_EQ(dir.Read("user.save"), before);

    // The next save after the cause went away writes, and a new failure is told again.
    std::system(("rmdir '" + dir.File("user.save.tmp") + "'").c_str());
    // A successful save adds no line, but it makes the same cause count as new, so the failure
    // after it is logged again and the total reaches two.
    EXPECT_TRUE(SaveGameData());
    EXPECT_EQ(log.Lines().size(), 1u);
    ASSERT_TRUE(dir.MakeDir("user.save.tmp"));
    EXPECT_FALSE(SaveGameData());
    EXPECT_EQ(log.Lines().size(), 2u);
    std::system(("rmdir '" + dir.File("user.save.tmp") + "'").c_str());
    EXPECT_TRUE(SaveGameData());
}
