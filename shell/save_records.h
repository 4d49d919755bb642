// The player's records. UserData and StatData go into "user.save" byte for
// byte (enciphered), so their layouts are part of the file format.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the save file is written in host byte order");
static_assert(std::numeric_limits<double>::is_iec559 && std::numeric_limits<float>::is_iec559,
              "timers and transforms are saved as IEEE 754 values");

// Bits of UserData::flags. A bit named after an analytics event marks that
// event as sent, so it goes once per player.
namespace UserFlag {
enum : uint32_t {
    RoundPlayed = 0x1,  // while clear, every session start clears all flags
    PrizePlayed = 0x2,
    FirstSuspend = 0x8,
    FirstShareScore = 0x10,
    FirstShareUnlock = 0x20,
    FirstContinue = 0x40,
    FirstFreeGift = 0x80,
    FirstRewardVideoGold = 0x100,
    FirstRewardVideoContinue = 0x200,
    FirstMissionComplete = 0x4000,
    FirstDeath = 0x10000,
    FirstRoundStartEndless = 0x80000,
    FirstRoundStartArcade = 0x100000,
    FirstRoundStartSpeed = 0x200000,
};
}  // namespace UserFlag

// How a skin was unlocked.
enum BrickSource { BRICK_SOURCE_BASE = 0, BRICK_SOURCE_PRIZE = 1, BRICK_SOURCE_GRANTED = 2, BRICK_SOURCE_ARCADE = 3 };

// Index into the save state's timers (seconds).
enum TimerType { TIMER_ROOT = 0, TIMER_MENU = 1, TIMER_PLAY = 2, TIMER_COUNT = 8 };

// Epoch times are whole seconds since 1970; play times are seconds of the
// play timer (TIMER_PLAY).
struct UserData {
    uint32_t installTime;      // epoch
    uint32_t lastSessionTime;  // epoch; base of the run-time count
    uint32_t runTime;          // seconds in the foreground
    int32_t sessionCount;
    int32_t sessionRounds;  // rounds finished in this session
    int32_t playCount;      // rounds started from the main menu
    uint8_t reserved24[4];
    int16_t socialConnected;
    uint8_t reserved30[2];
    uint32_t spareTime;  // play; nothing reads it
    int16_t rateRefusals;
    uint8_t reserved38[2];
    uint32_t nextRateTime;  // play
    int16_t adLevel;        // 0 interstitial next, 1 video next, 10+ no menu ads
    uint8_t reserved46[2];
    uint32_t nextAdTime;  // play
    int32_t adCount;
    int32_t giftCount;
    uint32_t lastGiftTime;  // epoch
    int32_t giftWait;       // seconds after lastGiftTime
    int32_t sessionMenuState;
    uint8_t reserved72[12];
    int32_t gold;
    uint8_t reserved88[12];
    int32_t selectedSkin;
    int32_t focusSkin;  // -1: the carousel's random entry
    int32_t gameMode;
    int32_t roundMark;
    int32_t missionIndex;  // 0: the empty mission
    int32_t missionProgress;
    uint32_t flags;          // UserFlag bits
    uint8_t audioFlags[2];   // sound switches, 1 on
    uint8_t reserved130[2];  // 1 after a reset
    uint8_t reserved132[12];
    int32_t faceMaterial;  // 37 or 53
    int32_t sessionMark;
    uint8_t reserved152[8];
};

// m is the game mode (0 Arcade, 1 Timed, 2 Endless); d a death type.
struct StatData {
    int32_t lastScore[3];
    int32_t reserved3[3];
    int32_t bestScore[3];
    int32_t reserved9[4];
    int32_t statCarry;
    int32_t bestWave;
    int32_t lastDeathWave;
    int32_t lastDeathWaveBricks;
    int32_t rounds[3];
    int32_t reserved20[3];
    int32_t bricks[3];
    int32_t reserved26[3];
    int32_t bestBricks[3];
    int32_t reserved32[3];
    int32_t bestStreak[3];
    int32_t reserved38[3];
    int32_t deaths[6];  // [0] counts victories
    int32_t reserved47[8];
};

// The round in play; never saved.
struct RoundData {
    int32_t deathType;
    int32_t deathCount;
    int32_t gold;
    int32_t score;
    int32_t multiplier;
    int32_t waveStartScore;
    int32_t waveCount;
    int32_t waveBricks;
    int32_t brickCount;
    int32_t bricksLeft;
    int32_t bestStreak;
    int32_t hearts;
    int32_t continues;
    float roundTime;
    int32_t bestScore;
    int32_t statCarry;
};

// The game data's settings record; it has no fields.
struct SettingsData {};

// The photo skin's placement: offsets, scales (applied as 1 + value) and a
// rotation in radians, then four values carried unchanged.
struct SkinTransform {
    float x;
    float y;
    float scaleX;
    float scaleY;
    float rotation;
    uint32_t extra[4];
};

// What a fresh record holds: zeros, and for the user record the sound
// switches (and the two bytes after them) on.
inline void ResetRecord(UserData& r) {
    r = UserData();
    r.audioFlags[0] = r.audioFlags[1] = 1;
    r.reserved130[0] = r.reserved130[1] = 1;
}
inline void ResetRecord(StatData& r) { r = StatData(); }
inline void ResetRecord(RoundData& r) { r = RoundData(); }
inline void ResetRecord(SettingsData& r) { r = SettingsData(); }

static_assert(sizeof(UserData) == 160, "user record layout");
static_assert(offsetof(UserData, socialConnected) == 28 && offsetof(UserData, spareTime) == 32 &&
                  offsetof(UserData, nextAdTime) == 48 && offsetof(UserData, gold) == 84 &&
                  offsetof(UserData, selectedSkin) == 100 && offsetof(UserData, flags) == 124 &&
                  offsetof(UserData, audioFlags) == 128 && offsetof(UserData, faceMaterial) == 144 &&
                  offsetof(UserData, sessionMark) == 148,
              "user record offsets");
static_assert(sizeof(StatData) == 220, "statistics record layout");
static_assert(offsetof(StatData, statCarry) == 13 * 4 && offsetof(StatData, rounds) == 17 * 4 &&
                  offsetof(StatData, bestStreak) == 35 * 4 && offsetof(StatData, deaths) == 41 * 4,
              "statistics record offsets");
static_assert(sizeof(RoundData) == 64 && offsetof(RoundData, roundTime) == 13 * 4, "round record layout");
static_assert(sizeof(SkinTransform) == 36, "skin transform layout");
