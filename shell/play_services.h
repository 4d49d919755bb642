// The play services: sign-in, leaderboards and achievements (QelGameCenter)
// and saved games (QelCloud) over the play-services kit, and the listener
// that turns the kit's reports into calls on the game's callbacks.
//
// The kit may report on a thread of its own: the callbacks are called there
// and keep their own locking. SetCallback waits for a report being delivered,
// so the old callback gets nothing once it returns; it must not be called
// from inside a report.
#pragma once

#include <atomic>
#include <cstdint>

#include "foundation/array.h"
#include "foundation/cstring.h"
#include "foundation/singleton.h"
#include "platform/playservices/play_kit.h"

class QelGameCenterCallback {
public:
    virtual ~QelGameCenterCallback() {}
    virtual void AchievementReported(const CString<char>& id, int percent, bool ok) = 0;
    virtual void ScoreReported(const CString<char>& id, bool ok) = 0;
};

class QelCloudCallback {
public:
    virtual ~QelCloudCallback() {}
    virtual void InvalidateFileTable() = 0;
    virtual void FileTableLoaded(const Nox::Array<CString<char> >& names) = 0;
    virtual void FileSaved(bool ok) = 0;
    virtual void FileLoaded(const CString<char>& name, const CString<char>& info, const void* data, int size,
                            int64_t time) = 0;
};

// The kit's reports, forwarded to the current callbacks (none set: dropped).
// A score report carries the kit's status, so a failed submission is retried.
class QelPlayListener : public playservices::Listener {
public:
    void OnConnectionStatusChanged(int status) override;
    void OnScoreSubmitted(int status, const std::string& leaderboardId, int32_t score) override;
    void OnIncrementalAchievementUnlocked(const std::string& id) override;
    void OnIncrementalAchievementStep(const std::string& id, int steps) override;
    void OnAchievementUnlocked(int status, const std::string& id) override;
    void OnGameDataSaved(int status, const std::string& name) override;
    void OnGameDataLoaded(int status, const playservices::SavedGame* game) override;
    void OnGameDataNames(int status, const std::vector<std::string>& names) override;
};

class QelGameCenter : public Singleton<QelGameCenter> {
public:
    // Makes the listener and starts the kit with it; the destructor removes
    // it from the kit and frees it.
    QelGameCenter();
    ~QelGameCenter() override;

    void SetCallback(QelGameCenterCallback* callback);

    void Authenticate();
    bool IsAuthenticated() const;
    CString<char> GetPlayerId() const;

    void ShowAchievements();
    // All leaderboards, or the one of that id.
    void ShowLeaderboard();
    void ShowLeaderboard(const CString<char>& id);

    // Below 100 the achievement advances by percent steps; from 100 on it is unlocked.
    void ReportAchievement(const CString<char>& id, int percent);
    // The kit keeps the low 32 bits.
    void ReportScore(const CString<char>& id, int64_t score);
};

class QelCloud : public Singleton<QelCloud> {
public:
    void SetCallback(QelCloudCallback* callback);
    void Authenticate() {}
    bool IsAuthenticated() const;
    // The callback drops its table first; the names arrive later.
    void LoadFileTable();
    void SaveFile(const CString<char>& name, void* data, int size);
    void LoadFile(const CString<char>& name);
    void LoadAllFiles();
};

extern QelPlayListener* gPlayListener;
extern std::atomic<QelGameCenterCallback*> gGCCallback;
extern std::atomic<QelCloudCallback*> gCloudCallback;
