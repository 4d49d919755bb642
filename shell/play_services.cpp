/*
 * Connects the game's score, achievement and saved-game code to the play-services kit. Requests go
 * straight to the kit with names converted to its string type; its reports come back through the
 * one QelPlayListener, which converts them and calls the callback set at that moment. The two
 * callback pointers are atomic because reports may arrive on another thread. The QelGameCenter
 * object makes and frees the listener, so the kit has none from here before that object exists.
 */
#include "shell/play_services.h"

QelPlayListener* gPlayListener = nullptr;
std::atomic<QelGameCenterCallback*> gGCCallback{nullptr};
std::atomic<QelCloudCallback*> gCloudCallback{nullptr};

namespace {

CString<char> Narrow(const std::string& text) {
    // The length is passed along, so the conversion does not depend on a closing zero.
    return CString<char>(StringHelper<char>(text.data(), int(text.size())));
}

std::string Kit(const CString<char>& text) { return std::string(text.GetBuffer(), size_t(text.GetLength())); }

// Loaded once per report: the listener methods test and use the same pointer even if SetCallback
// changes it in between.
QelGameCenterCallback* GameCallback() { return gGCCallback.load(std::memory_order_acquire); }
QelCloudCallback* CloudCallback() { return gCloudCallback.load(std::memory_order_acquire); }

// Setting the kit's listener again waits for a report in delivery, so a
// callback being replaced is not in use any more afterwards.
void SettleReports() {
    // Before QelGameCenter is made there is no listener, so there is no report to wait for.
    if (gPlayListener) playservices::GetKit()->SetListener(gPlayListener);
}

}  // namespace

// ---- listener ------------------------------------------------------------------

void QelPlayListener::OnConnectionStatusChanged(int status) {
    // Called for its effect alone: the saved-game singleton exists from the first connection on.
    if (status == playservices::CONNECTION_CONNECTED) QelCloud::GetInstance();
}

void QelPlayListener::OnScoreSubmitted(int status, const std::string& leaderboardId, int32_t) {
    if (QelGameCenterCallback* cb = GameCallback()) cb->ScoreReported(Narrow(leaderboardId), status == playservices::STATUS_OK);
}

void QelPlayListener::OnIncrementalAchievementUnlocked(const std::string& id) {
    // A finished achievement is reported as 100 percent, whichever of the two unlock reports
    // brings it.
    if (QelGameCenterCallback* cb = GameCallback()) cb->AchievementReported(Narrow(id), 100, true);
}

void QelPlayListener::OnIncrementalAchievementStep(const std::string& id, int steps) {
    // Steps are handed on as the percentage, matching ReportAchievement, which sends percentages
    // as steps.
    if (QelGameCenterCallback* cb = GameCallback()) cb->AchievementReported(Narrow(id), steps, true);
}

void QelPlayListener::OnAchievementUnlocked(int, const std::string& id) {
    if (QelGameCenterCallback* cb = GameCallback()) cb->AchievementReported(Narrow(id), 100, true);
}

void QelPlayListener::OnGameDataSaved(int status, const std::string&) {
    if (QelCloudCallback* cb = CloudCallback()) cb->FileSaved(status == playservices::STATUS_OK);
}

void QelPlayListener::OnGameDataLoaded(int, const playservices::SavedGame* game) {
    QelCloudCallback* cb = CloudCallback();
    // Without a game there is nothing to hand over, so the callback hears nothing.
    if (!cb || !game) return;
    // Empty data is passed as null with size 0. The pointer leads into the kit's own object, so a
    // callback that needs the bytes later must copy them.
    cb->FileLoaded(Narrow(game->name), Narrow(game->info), game->data.empty() ? nullptr : game->data.data(),
                   int(game->data.size()), game->time);
}

void QelPlayListener::OnGameDataNames(int, const std::vector<std::string>& names) {
    QelCloudCallback* cb = CloudCallback();
    if (!cb) return;
    // The table lives only for this call; the callback has to copy the names it keeps.
    Nox::Array<CString<char> > table;
    for (const std::string& name : names) table.Push(Narrow(name));
    cb->FileTableLoaded(table);
}

// ---- sign-in, leaderboards, achievements -------------------------------------------

QelGameCenter::QelGameCenter() {
    gPlayListener = new QelPlayListener;
    playservices::Kit* kit = playservices::GetKit();
    kit->Initialize(gPlayListener);
    kit->SetListener(gPlayListener);
}

QelGameCenter::~QelGameCenter() {
    // The kit must let go of the listener before it is deleted, or a late report would reach freed
    // memory.
    playservices::GetKit()->RemoveListener();
    delete gPlayListener;
    gPlayListener = nullptr;
}

void QelGameCenter::SetCallback(QelGameCenterCallback* callback) {
    // Stored before the wait: reports that start afterwards load the new pointer, and
    // SettleReports waits for one that may still hold the old. The other way round, a report could
    // pick up the old pointer after the wait.
    gGCCallback.store(callback, std::memory_order_release);
    SettleReports();
}

void QelGameCenter::Authenticate() { playservices::GetKit()->SignIn(); }

bool QelGameCenter::IsAuthenticated() const { return playservices::GetKit()->IsSignedIn(); }

CString<char> QelGameCenter::GetPlayerId() const { return Narrow(playservices::GetKit()->GetPlayerId()); }

void QelGameCenter::ShowAchievements() { playservices::GetKit()->ShowAchievements(); }

void QelGameCenter::ShowLeaderboard() { playservices::GetKit()->ShowAllLeaderboards(); }

void QelGameCenter::ShowLeaderboard(const CString<char>& id) { playservices::GetKit()->ShowLeaderboard(Kit(id)); }

void QelGameCenter::ReportAchievement(const CString<char>& id, int percent) {
    // 25 advances the achievement by 25 steps, while 100 or anything above unlocks it.
    if (percent < 100) playservices::GetKit()->IncrementAchievement(Kit(id), percent);
    else playservices::GetKit()->UnlockAchievement(Kit(id));
}

void QelGameCenter::ReportScore(const CString<char>& id, int64_t score) {
    // Scores from -2147483648 to 2147483647 pass unchanged; beyond that the upper bits are lost,
    // so 4294967301 is sent as 5.
    int32_t low = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(score) & 0xFFFFFFFFu));
    playservices::GetKit()->SubmitScore(Kit(id), low);
}

// ---- saved games -----------------------------------------------------------------------

void QelCloud::SetCallback(QelCloudCallback* callback) {
    gCloudCallback.store(callback, std::memory_order_release);
    SettleReports();
}

bool QelCloud::IsAuthenticated() const { return playservices::GetKit()->IsSignedIn(); }

void QelCloud::LoadFileTable() {
    // Runs before the request is made, so names that arrive quickly cannot be thrown away by it.
    if (QelCloudCallback* cb = CloudCallback()) cb->InvalidateFileTable();
    playservices::GetKit()->FetchSavedGameNames();
}

void QelCloud::SaveFile(const CString<char>& name, void* data, int size) {
    playservices::GetKit()->SaveGameData(Kit(name), data, size);
}

void QelCloud::LoadFile(const CString<char>& name) { playservices::GetKit()->LoadSavedGame(Kit(name)); }

void QelCloud::LoadAllFiles() { playservices::GetKit()->LoadAllSavedGames(); }
