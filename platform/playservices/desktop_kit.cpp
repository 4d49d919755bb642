/*
 * Serves play-services requests from a local queue and a JSON file. A public request is checked by
 * Served on the caller's thread, then posted as a closure; RunWorker runs the closures one at a
 * time, and their outcomes reach the listener through Deliver. Scores, achievements and saves are
 * touched only by those closures, so they need no lock, while mutex_ guards the queue and
 * listenerMutex_ the listener. Sign-in comes first, since it loads the file and opens the way for
 * the other requests; Shutdown is final.
 */
#include "platform/playservices/desktop_kit.h"

#include <cstdio>
#include <ctime>

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "platform/host/file_write.h"
#include "platform/host/log.h"
#include "platform/host/paths.h"

namespace playservices {

namespace {

const char kTag[] = "playservices";
const char kPlayerId[] = "local-player";
const int kAchievementSteps = 100;

// False when the file cannot be opened or a read fails partway; in the second case out holds the
// part read so far.
bool ReadFile(const std::string& path, std::string& out) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char buffer[4096];
    size_t n;
    out.clear();
    while ((n = std::fread(buffer, 1, sizeof(buffer), f)) > 0) out.append(buffer, n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

int64_t NowMilliseconds() {
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    // Widened before the multiplication, so a 32-bit time_t cannot overflow. 12 s and 345678901 ns
    // give 12000 + 345 = 12345.
    return int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

}  // namespace

// ---- kit selection -------------------------------------------------------------

namespace {
std::atomic<Kit*> gInstalledKit{nullptr};
}

Kit* GetKit() {
    // Pairs with the release store in SetKit: a thread that sees the pointer also sees the kit
    // fully built.
    Kit* kit = gInstalledKit.load(std::memory_order_acquire);
    if (kit) return kit;
    // Built on the first call that finds no installed kit; its destructor stops the worker at
    // program exit.
    static DesktopKit desktop;
    return &desktop;
}

void SetKit(Kit* kit) { gInstalledKit.store(kit, std::memory_order_release); }

// ---- worker ------------------------------------------------------------------

DesktopKit::DesktopKit() {}

DesktopKit::~DesktopKit() { Shutdown(); }

void DesktopKit::Shutdown() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        stopped_ = true;
    }
    wake_.notify_all();
    // Joined without mutex_, which the worker needs in order to leave its loop. A task already
    // running finishes first. Calling this from a report would make the worker join itself. A
    // second call finds nothing to join, so the destructor may follow an explicit Shutdown.
    if (worker_.joinable()) worker_.join();
    std::lock_guard<std::mutex> lock(mutex_);
    tasks_.clear();
    // Wakes WaitIdle callers, whose condition holds once stopped_ is set.
    idle_.notify_all();
}

void DesktopKit::Post(std::function<void()> run, double delay) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopped_) return;
    // Done under mutex_, so two first requests from different threads cannot both start a worker.
    // The new thread waits for the lock until the task is queued.
    if (!worker_.joinable()) worker_ = std::thread(&DesktopKit::RunWorker, this);
    Clock::time_point due = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                               std::chrono::duration<double>(delay > 0.0 ? delay : 0.0));
    // The order number breaks ties between equal due times, which keeps requests in the sequence
    // they were made.
    tasks_.push_back(Task{due, nextOrder_++, std::move(run)});
    wake_.notify_one();
}

void DesktopKit::RunWorker() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stopping_) {
        if (tasks_.empty()) {
            // The queue is empty and no task runs here, since busy_ was cleared before the loop
            // came round.
            idle_.notify_all();
            wake_.wait(lock);
            continue;
        }
        // Linear search for the earliest task. With (due 5, order 3), (due 5, order 2) and (due 9,
        // order 1) it picks the second: due time decides first, then order.
        size_t next = 0;
        for (size_t i = 1; i < tasks_.size(); ++i) {
            const Task& a = tasks_[i];
            const Task& b = tasks_[next];
            if (a.due < b.due || (a.due == b.due && a.order < b.order)) next = i;
        }
        if (tasks_[next].due > Clock::now()) {
            // A newly posted task ends this wait early too, so the search starts afresh instead of
            // running the task chosen before.
            wake_.wait_until(lock, tasks_[next].due);
            continue;
        }
        std::function<void()> run = std::move(tasks_[next].run);
        tasks_.erase(tasks_.begin() + long(next));
        // The task has left the queue but is not finished; without this flag WaitIdle would return
        // before its report.
        busy_ = true;
        // Run unlocked, so that other threads, and the task's own report, can post requests
        // meanwhile.
        lock.unlock();
        run();
        lock.lock();
        busy_ = false;
    }
    idle_.notify_all();
}

void DesktopKit::WaitIdle() {
    // Must not be called from a report: busy_ stays true until that report returns, so the wait
    // would not end.
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return stopped_ || (tasks_.empty() && !busy_); });
}

// The report runs before this returns, which is why callers may capture locals by reference. With
// no listener the outcome is dropped.
void DesktopKit::Deliver(const std::function<void(Listener&)>& report) {
    std::lock_guard<std::mutex> lock(listenerMutex_);
    if (listener_) report(*listener_);
}

// ---- listener and sign-in ----------------------------------------------------------

void DesktopKit::Initialize(Listener* listener) { SetListener(listener); }

void DesktopKit::SetListener(Listener* listener) {
    std::lock_guard<std::mutex> lock(listenerMutex_);
    listener_ = listener;
}

void DesktopKit::RemoveListener() { SetListener(nullptr); }

void DesktopKit::SetSignInDelay(double seconds) { signInDelay_ = seconds; }

void DesktopKit::SignIn() {
    // The exchange lets one caller through while a sign-in is pending; further calls return
    // without a second report.
    if (signedIn_ || signingIn_.exchange(true)) return;
    host::Log(kTag, "signing in");
    Post(
        [this] {
            // Loaded before signedIn_ is set, so a request that passes Served finds the stored
            // scores in place.
            Load();
            signedIn_ = true;
            signingIn_ = false;
            host::Log(kTag, "signed in as %s", kPlayerId);
            Deliver([](Listener& l) { l.OnConnectionStatusChanged(CONNECTION_CONNECTED); });
        },
        signInDelay_);
}

bool DesktopKit::IsSignedIn() const { return signedIn_; }

std::string DesktopKit::GetPlayerId() const { return signedIn_ ? kPlayerId : ""; }

// Tested when the request is made, not when it runs; the text serves only for the log line.
bool DesktopKit::Served(const char* request) const {
    if (signedIn_) return true;
    host::Log(kTag, "%s dropped: not signed in", request);
    return false;
}

// ---- the file --------------------------------------------------------------------

std::string DesktopKit::DataFile() { return host::WritablePath() + "playservices.json"; }

// Starts from empty maps, so a missing or unusable file means no scores. Inside a valid file,
// entries of the wrong type are passed over one by one and the rest still load.
void DesktopKit::Load() {
    boards_.clear();
    achievements_.clear();
    std::string path = DataFile(), text;
    if (!ReadFile(path, text)) return;  // no scores yet
    rapidjson::Document doc;
    doc.Parse(text.data(), text.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        host::Log(kTag, "%s is not a JSON object; starting with no scores", path.c_str());
        return;
    }
    rapidjson::Value::ConstMemberIterator boards = doc.FindMember("leaderboards");
    if (boards != doc.MemberEnd() && boards->value.IsObject()) {
        for (const auto& m : boards->value.GetObject())
            if (m.value.IsInt()) boards_[m.name.GetString()] = m.value.GetInt();
    }
    rapidjson::Value::ConstMemberIterator achievements = doc.FindMember("achievements");
    if (achievements != doc.MemberEnd() && achievements->value.IsObject()) {
        for (const auto& m : achievements->value.GetObject()) {
            if (!m.value.IsObject()) continue;
            // Each member is optional and falls back to this default on its own.
            Achievement a = {0, false};
            rapidjson::Value::ConstMemberIterator steps = m.value.FindMember("steps");
            rapidjson::Value::ConstMemberIterator unlocked = m.value.FindMember("unlocked");
            if (steps != m.value.MemberEnd() && steps->value.IsInt()) a.steps = steps->value.GetInt();
            if (unlocked != m.value.MemberEnd() && unlocked->value.IsBool()) a.unlocked = unlocked->value.GetBool();
            // Keeps steps within 0 to 100, as DoIncrement relies on when it subtracts: -5 becomes
            // 0, 250 becomes 100.
            if (a.steps < 0) a.steps = 0;
            if (a.steps > kAchievementSteps) a.steps = kAchievementSteps;
            achievements_[m.name.GetString()] = a;
        }
    }
}

// Writes both maps in full each time, in the layout Load reads. Callers change the map first and
// restore it when this returns false, so memory and file stay in step.
bool DesktopKit::Store() const {
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> w(buffer);
    w.StartObject();
    w.Key("leaderboards");
    w.StartObject();
    for (const auto& b : boards_) {
        w.Key(b.first.c_str(), rapidjson::SizeType(b.first.size()));
        w.Int(b.second);
    }
    w.EndObject();
    w.Key("achievements");
    w.StartObject();
    for (const auto& a : achievements_) {
        w.Key(a.first.c_str(), rapidjson::SizeType(a.first.size()));
        w.StartObject();
        w.Key("steps");
        w.Int(a.second.steps);
        w.Key("unlocked");
        w.Bool(a.second.unlocked);
        w.EndObject();
    }
    w.EndObject();
    w.EndObject();
    std::string path = DataFile();
    // Beside the old file and renamed over it: a failed write keeps the old scores.
    std::string text = std::string(buffer.GetString(), buffer.GetSize()) + "\n";
    if (host::WriteFileReplacing(path, text.data(), text.size())) return true;
    host::Log(kTag, "cannot write %s", path.c_str());
    return false;
}

// ---- screens -----------------------------------------------------------------------

void DesktopKit::PrintBoard(const std::string& id) const {
    // A lookup with find leaves the map unchanged, so showing an unknown board does not create a
    // score for it.
    std::map<std::string, int32_t>::const_iterator it = boards_.find(id);
    if (it == boards_.end()) host::Log(kTag, "leaderboard %s: no score yet", id.c_str());
    else host::Log(kTag, "leaderboard %s: 1. %s %d", id.c_str(), kPlayerId, int(it->second));
}

void DesktopKit::ShowLeaderboard(const std::string& id) {
    if (!Served("show leaderboard")) return;
    // The id is captured by value because the caller's string may be gone when the worker gets
    // here.
    Post([this, id] { PrintBoard(id); });
}

void DesktopKit::ShowAllLeaderboards() {
    if (!Served("show leaderboards")) return;
    Post([this] {
        host::Log(kTag, "leaderboards: %d", int(boards_.size()));
        for (const auto& b : boards_) PrintBoard(b.first);
    });
}

void DesktopKit::ShowAchievements() {
    if (!Served("show achievements")) return;
    Post([this] {
        host::Log(kTag, "achievements: %d", int(achievements_.size()));
        for (const auto& a : achievements_)
            host::Log(kTag, "achievement %s: %s, %d/%d", a.first.c_str(), a.second.unlocked ? "unlocked" : "locked",
                      a.second.steps, kAchievementSteps);
    });
}

// ---- scores and achievements ---------------------------------------------------------

void DesktopKit::SubmitScore(const std::string& leaderboardId, int32_t score) {
    if (!Served("score submission")) return;
    Post([this, leaderboardId, score] { DoSubmit(leaderboardId, score); });
}

void DesktopKit::DoSubmit(const std::string& id, int32_t score) {
    int status = STATUS_OK;
    std::map<std::string, int32_t>::iterator it = boards_.find(id);
    // Only a first or higher score is stored. With a best of 500, submitting 300 or 500 writes
    // nothing yet is reported as STATUS_OK with the submitted score; 700 replaces the best.
    if (it == boards_.end() || score > it->second) {
        // Restoring the whole map also removes an entry that this submission created.
        std::map<std::string, int32_t> before = boards_;
        boards_[id] = score;
        if (!Store()) {
            boards_.swap(before);
            status = STATUS_FAILED;
        }
    }
    Deliver([&](Listener& l) { l.OnScoreSubmitted(status, id, score); });
}

void DesktopKit::IncrementAchievement(const std::string& id, int steps) {
    if (!Served("achievement increment")) return;
    Post([this, id, steps] { DoIncrement(id, steps); });
}

void DesktopKit::DoIncrement(const std::string& id, int steps) {
    // An unknown id starts at 0 steps, locked. The reference stays valid through the function
    // because nothing else changes the map.
    Achievement& a = achievements_[id];
    Achievement before = a;
    if (steps > 0 && !a.unlocked) {
        // Compares with the steps still missing, so a huge increment cannot overflow the sum. At
        // 80, adding 30 meets the missing 20 and gives 100, which unlocks; adding 10 gives 90.
        a.steps = steps >= kAchievementSteps - a.steps ? kAchievementSteps : a.steps + steps;
        a.unlocked = a.steps == kAchievementSteps;
        if (!Store()) {
            // A failed write undoes the step and sends no report, as the incremental reports carry
            // no status.
            a = before;
            return;
        }
    }
    // Also reached when nothing changed: zero steps at 40 reports 40 again, and an unlocked
    // achievement is reported as unlocked again.
    int total = a.steps;
    if (a.unlocked) Deliver([&](Listener& l) { l.OnIncrementalAchievementUnlocked(id); });
    else Deliver([&](Listener& l) { l.OnIncrementalAchievementStep(id, total); });
}

void DesktopKit::UnlockAchievement(const std::string& id) {
    if (!Served("achievement unlock")) return;
    Post([this, id] { DoUnlock(id); });
}

void DesktopKit::DoUnlock(const std::string& id) {
    Achievement& a = achievements_[id];
    Achievement before = a;
    int status = STATUS_OK;
    // Unlocking twice writes nothing the second time and still reports STATUS_OK.
    if (!a.unlocked) {
        a.unlocked = true;
        // Filled up along with the flag, so the achievements screen shows 100/100.
        a.steps = kAchievementSteps;
        if (!Store()) {
            a = before;
            status = STATUS_FAILED;
        }
    }
    Deliver([&](Listener& l) { l.OnAchievementUnlocked(status, id); });
}

// ---- saved games ----------------------------------------------------------------------

void DesktopKit::FetchSavedGameNames() {
    if (!Served("saved-game names")) return;
    Post([this] {
        std::vector<std::string> names;
        // The map is sorted by key, so the names arrive in that order.
        for (const auto& s : saves_) names.push_back(s.first);
        Deliver([&](Listener& l) { l.OnGameDataNames(STATUS_OK, names); });
    });
}

void DesktopKit::SaveGameData(const std::string& name, const void* data, int size) {
    if (!Served("game data save")) return;
    std::vector<unsigned char> bytes;
    // Copied before the request returns, so the caller may reuse its buffer at once. Null data or
    // a size of zero or less saves an empty game.
    if (data && size > 0) bytes.assign(static_cast<const unsigned char*>(data), static_cast<const unsigned char*>(data) + size);
    Post([this, name, bytes] {
        // Saving under a known name overwrites the data and time of that entry.
        SavedGame& s = saves_[name];
        s.name = name;
        s.data = bytes;
        s.time = NowMilliseconds();
        Deliver([&](Listener& l) { l.OnGameDataSaved(STATUS_OK, name); });
    });
}

void DesktopKit::LoadSavedGame(const std::string& name) {
    if (!Served("game data load")) return;
    Post([this, name] {
        std::map<std::string, SavedGame>::const_iterator it = saves_.find(name);
        // Points into saves_, so a listener that needs the game after its report should copy it: a
        // later save under that name changes the same object.
        const SavedGame* game = it == saves_.end() ? nullptr : &it->second;
        Deliver([&](Listener& l) { l.OnGameDataLoaded(game ? STATUS_OK : STATUS_FAILED, game); });
    });
}

void DesktopKit::LoadAllSavedGames() {
    if (!Served("game data load")) return;
    Post([this] {
        // One report for each game, in name order, and none when nothing has been saved.
        for (const auto& s : saves_) Deliver([&](Listener& l) { l.OnGameDataLoaded(STATUS_OK, &s.second); });
    });
}

}  // namespace playservices
