/*
 * Keeps one record per leaderboard and submits scores in batches. Update marks each board whose
 * best beats its confirmed score, and no new batch starts until ScoreReported has cleared every
 * mark or the wait has run out.
 */
#include "shell/score_monitor.h"

ScoreMonitor g_scoreMonitor;

namespace {
const float kAnswerWait = 5.0f;  // seconds before unanswered submissions are dropped
}

ScoreMonitor::ScoreMonitor() : waiting(false), time(0.0f) {}

int ScoreMonitor::Find(const CString<char>& id) const {
    for (int i = 0; i < boards.count; ++i)
        if (boards[i].id == id) return i;
    return -1;
}

void ScoreMonitor::SetScore(const CString<char>& id, int score) {
    CriticalSection::BlockLock hold(lock);
    int i = Find(id);
    if (i >= 0) {
        boards[i].best = score;
        return;
    }
    LB board;
    board.id = id;
    board.best = score;
    board.reported = 0;
    board.pending = 0;
    boards.Push(board);
}

void ScoreMonitor::Update(float dt) {
    toReport.RemoveAll();
    {
        CriticalSection::BlockLock hold(lock);
        time += dt;
        if (!waiting) {
            for (int i = 0; i < boards.count; ++i) {
                LB& b = boards[i];
                // The confirmed score starts at 0, so whatever is submitted is above 0, which
                // leaves a pending value of 0 free to mean none.
                if (b.reported >= b.best) continue;
                b.pending = b.best;
                toReport.Push(b);
            }
            if (toReport.count > 0) {
                waiting = true;
                time = 0.0f;
            }
        } else if (time > kAnswerWait) {
            // No answer came: forget the submissions, the next update makes them again.
            waiting = false;
            time = 0.0f;
            for (int i = 0; i < boards.count; ++i) boards[i].pending = 0;
        }
    }
    // Works on copies, so an answer arriving during the loop can take the lock and change the
    // boards without disturbing it.
    if (toReport.count == 0) return;
    QelGameCenter* center = QelGameCenter::GetInstance();
    for (int i = 0; i < toReport.count; ++i) center->ReportScore(toReport[i].id, toReport[i].pending);
}

void ScoreMonitor::ScoreReported(const CString<char>& id, bool ok) {
    CriticalSection::BlockLock hold(lock);
    // An answer that comes after the wait was given up is ignored unless a new batch is already
    // out.
    if (!waiting) return;
    for (int i = 0; i < boards.count; ++i) {
        LB& b = boards[i];
        if (b.pending == 0 || !(b.id == id)) continue;
        // Confirms what was sent, not the present best: if 500 was submitted and best has since
        // risen to 700, reported becomes 500 and a later batch sends 700.
        if (ok) b.reported = b.pending;
        b.pending = 0;
        break;
    }
    for (int i = 0; i < boards.count; ++i)
        if (boards[i].pending != 0) return;
    waiting = false;
    time = 0.0f;
}

void ScoreMonitor::AchievementReported(const CString<char>&, int, bool) {}

bool ScoreMonitor::IsWaiting() {
    CriticalSection::BlockLock hold(lock);
    return waiting;
}

bool ScoreMonitor::GetBoard(const CString<char>& id, LB& out) {
    CriticalSection::BlockLock hold(lock);
    int i = Find(id);
    if (i < 0) return false;
    out = boards[i];
    return true;
}
