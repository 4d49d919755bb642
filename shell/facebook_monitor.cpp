/*
 * Keeps three statuses under one lock and a score flag in an atomic; the report methods write
 * them, and the getters and resets of the statuses share Read and Reset.
 */
#include "shell/facebook_monitor.h"

FacebookMonitor g_fbMonitor;

FacebookMonitor::FacebookMonitor()
    : scoreReady(false), basicInfo(STATUS_NONE), friendList(STATUS_NONE), leaderboard(STATUS_NONE) {}

void FacebookMonitor::OnUserLogOut() {
    CriticalSection::BlockLock hold(lock);
    basicInfo = friendList = leaderboard = STATUS_NONE;
    // IsScoreReady reads the flag without the lock, so the release store here pairs with its
    // acquire load.
    scoreReady.store(false, std::memory_order_release);
}

void FacebookMonitor::OnBasicInfoReady() {
    CriticalSection::BlockLock hold(lock);
    basicInfo = STATUS_READY;
    friendList = STATUS_REQUESTED;
}

void FacebookMonitor::OnScoreReady() { scoreReady.store(true, std::memory_order_release); }

void FacebookMonitor::OnLeaderboardReady() {
    CriticalSection::BlockLock hold(lock);
    leaderboard = STATUS_READY;
}

void FacebookMonitor::OnFriendListReady() {
    CriticalSection::BlockLock hold(lock);
    friendList = STATUS_READY;
}

// Takes a reference so that the field is read after the lock is taken; passed by value, it would
// be read before.
int FacebookMonitor::Read(const int& status) {
    CriticalSection::BlockLock hold(lock);
    return status;
}

void FacebookMonitor::Reset(int& status) {
    CriticalSection::BlockLock hold(lock);
    // A request still under way, status 1, is not forgotten by a reset.
    if (status == 2 || status == 3) status = STATUS_NONE;
}

int FacebookMonitor::GetBasicInfoStatus() { return Read(basicInfo); }
int FacebookMonitor::GetFriendListStatus() { return Read(friendList); }
int FacebookMonitor::GetLeaderboardStatus() { return Read(leaderboard); }

void FacebookMonitor::ResetBasicInfoStatus() { Reset(basicInfo); }
void FacebookMonitor::ResetFriendListStatus() { Reset(friendList); }
void FacebookMonitor::ResetLeaderboardStatus() { Reset(leaderboard); }
