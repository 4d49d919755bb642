// ScoreMonitor: the game's leaderboard callback. It keeps the best score of
// each leaderboard and submits every improvement once, then waits for the
// kit's answers (or 5 s) before submitting again; a failed answer leaves the
// score to be submitted by the next update.
//
// SetScore and Update run on the frame thread; the kit's reports may come
// from any thread. The state lives under the lock and submissions are made
// outside it.
#pragma once

#include "foundation/array.h"
#include "foundation/critical_section.h"
#include "foundation/cstring.h"
#include "shell/play_services.h"

class ScoreMonitor : public QelGameCenterCallback {
public:
    struct LB {
        CString<char> id;
        int best;      // the score to have on the leaderboard
        int reported;  // the score the kit confirmed
        int pending;   // the score being submitted, 0 when none
    };

    ScoreMonitor();

    // The board of that id gets best := score; a new id is added.
    void SetScore(const CString<char>& id, int score);
    // Submits each board whose best is above its confirmed score, unless
    // answers are still awaited; gives up waiting after 5 s.
    void Update(float dt);

    void ScoreReported(const CString<char>& id, bool ok) override;
    void AchievementReported(const CString<char>& id, int percent, bool ok) override;

    // Read under the lock.
    bool IsWaiting();
    // A copy of the board of that id; false when there is none.
    bool GetBoard(const CString<char>& id, LB& out);

private:
    int Find(const CString<char>& id) const;

    CriticalSection lock;
    Nox::Array<LB> boards;
    Nox::Array<LB> toReport;  // frame thread only
    bool waiting;
    float time;
};

// The game's monitor, registered with QelGameCenter::SetCallback at session start.
extern ScoreMonitor g_scoreMonitor;
