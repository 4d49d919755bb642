// play_save DIR [FIELD=VALUE]...: writes DIR/user.save through the game's own
// save code, for play runs that start from a player who has been somewhere.
// The record starts as a reset one that has finished a round (so the session
// start keeps its flags); fields:
//   gold=N          gold owned
//   rounds=N        rounds finished in every mode (opens Arcade and Speed,
//                   and skips the how-to panels)
//   bestwave=N      most Arcade waves cleared in one round
//   select=SKIN     the selected skin, also the carousel's centre
//   unlock=SKIN     one more unlocked skin (may repeat)
//   face=MATERIAL   the face brick chosen (37 or 53)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/host/paths.h"
#include "shell/save_state.h"

namespace {

bool Number(const char* text, int& out) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (end == text || *end != 0 || v < -1000000 || v > 1000000) return false;
    out = int(v);
    return true;
}

bool Apply(const std::string& field, int value, UserData& user, StatData& stats, SaveState& save) {
    if (field == "gold") {
        user.gold = value;
    } else if (field == "rounds") {
        for (int m = 0; m < 3; ++m) stats.rounds[m] = value;
    } else if (field == "bestwave") {
        stats.bestWave = value;
    } else if (field == "select") {
        user.selectedSkin = user.focusSkin = value;
    } else if (field == "unlock") {
        save.Unlock(value, BRICK_SOURCE_PRIZE);
    } else if (field == "face") {
        user.faceMaterial = value;
    } else {
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: play_save DIR [FIELD=VALUE]...\n");
        return 2;
    }
    host::SetDataDir(argv[1]);
    if (!host::MakeWritablePath()) {
        std::fprintf(stderr, "play_save: cannot make %s\n", argv[1]);
        return 1;
    }
    SaveState& save = *SaveState::GetInstance();
    save.Reset();
    UserData user = save.GetUserData();
    StatData stats = save.GetStatData();
    user.flags |= UserFlag::RoundPlayed;
    for (int i = 2; i < argc; ++i) {
        const char* eq = std::strchr(argv[i], '=');
        int value = 0;
        if (!eq || !Number(eq + 1, value) || !Apply(std::string(argv[i], size_t(eq - argv[i])), value, user, stats, save)) {
            std::fprintf(stderr, "play_save: bad field '%s'\n", argv[i]);
            return 2;
        }
    }
    save.SetUserData(user);
    save.SetStatData(stats);
    if (!SaveGameData()) {
        std::fprintf(stderr, "play_save: cannot write the save in %s\n", argv[1]);
        return 1;
    }
    return 0;
}
