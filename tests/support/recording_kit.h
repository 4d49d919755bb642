// A play-services kit that records every request as one line and reports
// nothing by itself: a test drives the reports through `listener`.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/playservices/play_kit.h"

namespace test {

// Requests go through Add() and come back from Take() in the order they were added. One mutex
// guards both the list and the writes to the listener. It is not recursive, so code that already
// holds it must not call Add(), SetListener() or Take().
class RecordingKit : public playservices::Kit {
public:
    playservices::Listener* listener = nullptr;
    // Set by the test: SignIn() records a line but leaves this as it is, and GetPlayerId() follows
    // it.
    bool signedIn = false;

    void Initialize(playservices::Listener* l) override { SetListener(l); }
    void SetListener(playservices::Listener* l) override {
        std::lock_guard<std::mutex> lock(mutex);
        listener = l;
    }
    void RemoveListener() override { SetListener(nullptr); }
    void SignIn() override { Add("sign in"); }
    bool IsSignedIn() const override { return signedIn; }
    std::string GetPlayerId() const override { return signedIn ? "player" : ""; }
    void ShowAchievements() override { Add("show achievements"); }
    void ShowAllLeaderboards() override { Add("show leaderboards"); }
    void ShowLeaderboard(const std::string& id) override { Add("show leaderboard " + id); }
    void IncrementAchievement(const std::string& id, int steps) override {
        // IncrementAchievement("a", 3) is recorded as "increment a 3".
        Add("increment " + id + " " + std::to_string(steps));
    }
    void UnlockAchievement(const std::string& id) override { Add("unlock " + id); }
    void SubmitScore(const std::string& id, int32_t score) override {
        Add("submit " + id + " " + std::to_string(score));
    }
    void FetchSavedGameNames() override { Add("fetch names"); }
    void SaveGameData(const std::string& name, const void* data, int size) override {
        // Takes exactly size bytes, so zero bytes inside the data are kept and no terminator is
        // needed.
        Add("save " + name + " " + std::string(static_cast<const char*>(data), size_t(size)));
    }
    void LoadSavedGame(const std::string& name) override { Add("load " + name); }
    void LoadAllSavedGames() override { Add("load all"); }

    // The requests since the last call.
    std::vector<std::string> Take() {
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<std::string> out;
        // Swapping under the lock empties the list in the same step, so a line added meanwhile
        // from another thread lands in this result or the next, not in both.
        out.swap(calls);
        return out;
    }

private:
    void Add(const std::string& line) {
        std::lock_guard<std::mutex> lock(mutex);
        calls.push_back(line);
    }
    std::mutex mutex;
    std::vector<std::string> calls;
};

}  // namespace test
