// The player's record behind the common parameters and the once-per-player
// events.
#include "shell/analytics.h"
#include "shell/save_state.h"

void Analytics::ReadCommonValues(CommonValues& out) {
    SaveState* state = SaveState::GetInstance();
    const UserData& user = state->GetUserData();
    out.installTime = user.installTime;
    out.runTime = user.runTime;
    out.sessionCount = user.sessionCount;
    out.sessionRounds = user.sessionRounds;
    out.adCount = user.adCount;
    out.gold = user.gold;
    out.gameMode = user.gameMode;
    // The prize count comes from the save state's unlocks, not from the user record like the
    // values above.
    out.prizeCount = state->GetUnlockCount(BRICK_SOURCE_PRIZE);
    out.sessionAdCount = gSessionAdCount;
}

bool Analytics::LogFirstEvent(Event& event, uint32_t userFlag) {
    SaveState* state = SaveState::GetInstance();
    // A copy of the record, so the new bit takes effect only when SetUserData stores it below.
    UserData user = state->GetUserData();
    if (user.flags & userFlag) return false;
    CString<char> first("First");
    first += event.name;
    // The caller's event keeps the new name: "Death" leaves here as "FirstDeath", so a plain
    // "Death" must be logged before this call. When the bit was already set, the name is
    // untouched.
    event.name = first;
    LogEvent(event);
    user.flags |= userFlag;
    state->SetUserData(user);
    return true;
}
