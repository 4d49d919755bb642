// The desktop stand-in for the play-services kit.
//
// Sign-in always succeeds, a short while after it is asked for, and reports
// CONNECTION_CONNECTED. The best score of each leaderboard and the state of
// each achievement (steps out of 100, unlocked) live in "playservices.json"
// in the writable folder, read at sign-in and rewritten on every change; the
// kit's screens print what they would show to the log. Saved games live for
// the run. Requests made while signed out are dropped with a log line and get
// no report.
//
// Requests are served one at a time, in order, on a worker thread started by
// the first request; the reports come from that thread.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/playservices/play_kit.h"

namespace playservices {

class DesktopKit : public Kit {
public:
    DesktopKit();
    // Stops the worker; requests not yet served are dropped.
    ~DesktopKit() override;

    void Initialize(Listener* listener) override;
    void SetListener(Listener* listener) override;
    void RemoveListener() override;

    void SignIn() override;
    bool IsSignedIn() const override;
    std::string GetPlayerId() const override;

    void ShowAchievements() override;
    void ShowAllLeaderboards() override;
    void ShowLeaderboard(const std::string& id) override;

    void IncrementAchievement(const std::string& id, int steps) override;
    void UnlockAchievement(const std::string& id) override;
    void SubmitScore(const std::string& leaderboardId, int32_t score) override;

    void FetchSavedGameNames() override;
    void SaveGameData(const std::string& name, const void* data, int size) override;
    void LoadSavedGame(const std::string& name) override;
    void LoadAllSavedGames() override;

    // The wait between SignIn and its report; 0.3 s unless set.
    void SetSignInDelay(double seconds);
    // Blocks until every request made so far is served and reported (a
    // pending sign-in included).
    void WaitIdle();
    // Stops the worker; later requests are dropped.
    void Shutdown();

    // The file in use: "playservices.json" in the writable folder.
    static std::string DataFile();

    DesktopKit(const DesktopKit&) = delete;
    DesktopKit& operator=(const DesktopKit&) = delete;

private:
    typedef std::chrono::steady_clock Clock;
    struct Task {
        Clock::time_point due;
        uint64_t order;
        std::function<void()> run;
    };
    struct Achievement {
        int steps;
        bool unlocked;
    };

    void Post(std::function<void()> run, double delay = 0.0);
    void RunWorker();
    void Deliver(const std::function<void(Listener&)>& report);
    bool Served(const char* request) const;

    // Worker thread only.
    void Load();
    bool Store() const;
    void DoSubmit(const std::string& id, int32_t score);
    void DoIncrement(const std::string& id, int steps);
    void DoUnlock(const std::string& id);
    void PrintBoard(const std::string& id) const;

    std::mutex mutex_;  // the queue
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::vector<Task> tasks_;
    uint64_t nextOrder_ = 0;
    bool busy_ = false;
    bool stopping_ = false;
    bool stopped_ = false;
    std::thread worker_;

    std::mutex listenerMutex_;  // held while a report is delivered
    Listener* listener_ = nullptr;

    std::atomic<bool> signedIn_{false};
    std::atomic<bool> signingIn_{false};
    std::atomic<double> signInDelay_{0.3};

    // Worker thread only.
    std::map<std::string, int32_t> boards_;
    std::map<std::string, Achievement> achievements_;
    std::map<std::string, SavedGame> saves_;
};

}  // namespace playservices
