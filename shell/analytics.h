// Analytics: what the player does, as named events with text parameters,
// handed to the analytics service of the Java side.
//
//   Analytics::Event e = CreateEvent("Death", 0x2001);  // common parameters
//   e.AddParam("DeathType", "Bomb");
//   Analytics::LogEvent(e);
//   Analytics::LogFirstEvent(e, UserFlag::FirstDeath);  // "FirstDeath", once per player
//
// Frame thread only.
#pragma once

#include <cstdint>

#include "foundation/array.h"
#include "foundation/cstring.h"

namespace Analytics {

struct Event {
    struct Parameter {
        CString<char> name;
        CString<char> value;
    };

    CString<char> name;
    Nox::Array<Parameter> params;  // in order of adding

    void AddParam(const char* paramName, int value);  // "%d"
    void AddParam(const char* paramName, const char* value);
    void AddParam(const char* paramName, const CString<char>& value);
};

// Common parameters of CreateEvent, by flag bit, added in this order.
enum CommonFlag {
    COMMON_SESSION = 0x1,              // "Session": sessionCount
    COMMON_TIME_FROM_INSTALL = 0x8,    // "TimeFromInstall": now - installTime, 0 if not later
    COMMON_TOTAL_RUN_TIME = 0x10,      // "TotalRunTime": runTime
    COMMON_TOTAL_AD_COUNT = 0x80,      // "TotalAdCount": adCount
    COMMON_GOLD = 0x800,               // "Gold": gold
    COMMON_PRIZE_COUNT = 0x1000,       // "PrizeCount": skins unlocked by the prize machine
    COMMON_GAME_MODE = 0x2000,         // "GameMode": gameMode
    COMMON_SESSION_ROUNDS = 0x4000,    // "SessionRoundCount": sessionRounds
    COMMON_SESSION_AD_COUNT = 0x8000,  // "SessionAdCount": gSessionAdCount
};

// The player's values the common parameters are read from.
struct CommonValues {
    uint32_t installTime;
    uint32_t runTime;
    int sessionCount;
    int sessionRounds;
    int adCount;
    int gold;
    int gameMode;
    int prizeCount;
    int sessionAdCount;
};

// Reads them from the save state and gSessionAdCount.
void ReadCommonValues(CommonValues& out);
// The event with the common parameters flags selects, at epoch time now.
Event CreateEvent(const char* name, int flags, const CommonValues& values, uint32_t now);

// The parameter text: name, tab, value, tab for every parameter whose name
// and value are both non-empty, in order.
void BuildParamText(const Event& event, CString<char>& out);

// "Analytics_LogEvent" with the name and the parameter text.
void LogEvent(const Event& event);
// "Analytics_LogProperties" with the parameter text only.
void LogProperties(const Event& event);
// "Analytics_LogAttribution" with the name and the parameter text.
void LogAttribution(const Event& event);

// The once-per-player event: while the flag bit (a UserFlag) of the player's
// record is clear, renames event to "First" + its name, sends it and sets the
// bit in the record; true when it was sent. The caller's SaveGameData keeps
// the bit.
bool LogFirstEvent(Event& event, uint32_t userFlag);

// A DeathType as a parameter value: 0 "Victory", 1 "Brick", 2 "Bomb",
// 3 "Dojo", 4 "Fail", 5 "Time", any other "None".
const char* GetDeathTypeText(int deathType);

}  // namespace Analytics

// CreateEvent with the player's current values and the clock.
Analytics::Event CreateEvent(const char* name, int flags);

// Ads shown in this session: 0 at session start, +1 per ad shown.
extern int gSessionAdCount;
