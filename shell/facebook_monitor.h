// FacebookMonitor: receives social sign-in reports and keeps their statuses
// under a lock, as the reports may come from another thread. The main menu
// reads the basic-information status; nothing feeds reports to it yet.
#pragma once

#include <atomic>

#include "foundation/critical_section.h"

class FacebookMonitor {
public:
    // Statuses.
    enum { STATUS_NONE = 0, STATUS_REQUESTED = 1, STATUS_READY = 2 };

    FacebookMonitor();
    virtual ~FacebookMonitor() {}

    // Every status back to none, and the score flag down.
    virtual void OnUserLogOut();
    virtual void OnUserLogReady() {}
    // The basic information is ready and the friend list is asked for.
    virtual void OnBasicInfoReady();
    virtual void OnScoreReady();
    virtual void OnLeaderboardReady();
    virtual void OnFriendListReady();

    bool IsScoreReady() const { return scoreReady.load(std::memory_order_acquire); }
    int GetBasicInfoStatus();
    int GetFriendListStatus();
    int GetLeaderboardStatus();

    // A status of 2 or 3 goes back to 0; others stay.
    void ResetBasicInfoStatus();
    void ResetFriendListStatus();
    void ResetLeaderboardStatus();

private:
    int Read(const int& status);
    void Reset(int& status);

    CriticalSection lock;
    // Kept outside the lock; atomic so a report from another thread is seen whole.
    std::atomic<bool> scoreReady;
    int basicInfo;
    int friendList;
    int leaderboard;
};

extern FacebookMonitor g_fbMonitor;
