// The play-services kit: sign-in, leaderboards, achievements and saved games.
//
// On a phone this is the platform's plug-in kit. Here GetKit() hands out the
// desktop stand-in (desktop_kit.h) unless a test installed a recording fake
// with SetKit.
//
// Every request returns at once; its outcome arrives later as a report to the
// listener, on a thread of the kit's own, never inside the request. A request
// the kit cannot serve (signed out) may go unanswered, as the real kit's do
// when the service is unreachable.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace playservices {

// Outcome of a request, as its report carries it.
enum Status {
    STATUS_OK = 0,
    STATUS_FAILED = 1,
};

// Connection statuses of OnConnectionStatusChanged.
enum {
    CONNECTION_CONNECTED = 1000,
    CONNECTION_DISCONNECTED = 1001,
};

struct SavedGame {
    std::string name;
    std::string info;
    std::vector<unsigned char> data;
    int64_t time;  // milliseconds since 1970 of the last save
};

// Reports. They arrive on the kit's thread; a listener keeps its own locking.
// A report must not set or remove the kit's listener.
class Listener {
public:
    virtual ~Listener() {}
    virtual void OnConnectionStatusChanged(int status) { (void)status; }
    virtual void OnScoreSubmitted(int status, const std::string& leaderboardId, int32_t score) {
        (void)status, (void)leaderboardId, (void)score;
    }
    // An incremental achievement reached its last step.
    virtual void OnIncrementalAchievementUnlocked(const std::string& id) { (void)id; }
    // steps: the achievement's total after the increment.
    virtual void OnIncrementalAchievementStep(const std::string& id, int steps) { (void)id, (void)steps; }
    virtual void OnAchievementUnlocked(int status, const std::string& id) { (void)status, (void)id; }
    virtual void OnGameDataSaved(int status, const std::string& name) { (void)status, (void)name; }
    // game is null when no saved game of the asked name exists.
    virtual void OnGameDataLoaded(int status, const SavedGame* game) { (void)status, (void)game; }
    virtual void OnGameDataNames(int status, const std::vector<std::string>& names) {
        (void)status, (void)names;
    }
};

class Kit {
public:
    virtual ~Kit() {}

    // Initialize starts the kit with its listener; SetListener replaces it and
    // RemoveListener drops it. Both wait for a report being delivered, so after
    // they return the old listener gets nothing more.
    virtual void Initialize(Listener* listener) = 0;
    virtual void SetListener(Listener* listener) = 0;
    virtual void RemoveListener() = 0;

    virtual void SignIn() = 0;
    virtual bool IsSignedIn() const = 0;
    // Empty while signed out.
    virtual std::string GetPlayerId() const = 0;

    // The kit's own screens.
    virtual void ShowAchievements() = 0;
    virtual void ShowAllLeaderboards() = 0;
    virtual void ShowLeaderboard(const std::string& id) = 0;

    virtual void IncrementAchievement(const std::string& id, int steps) = 0;
    virtual void UnlockAchievement(const std::string& id) = 0;
    virtual void SubmitScore(const std::string& leaderboardId, int32_t score) = 0;

    virtual void FetchSavedGameNames() = 0;
    virtual void SaveGameData(const std::string& name, const void* data, int size) = 0;
    virtual void LoadSavedGame(const std::string& name) = 0;
    virtual void LoadAllSavedGames() = 0;
};

// The kit in use: the one SetKit installed, else the desktop stand-in.
Kit* GetKit();
// Installs a kit (tests' fakes); null goes back to the desktop stand-in. The
// caller keeps ownership and installs null before the kit goes away.
void SetKit(Kit* kit);

}  // namespace playservices
