/*
 * Keeps scheduled functions in a list and runs the due ones from Update. While an update runs,
 * depth_ is above 0 and nothing is destroyed or shifted: removals only mark entries, and replaced
 * functions wait in retired_. The outermost Update cleans up at its end.
 */
#include "platform/host/scheduler.h"

namespace host {

// Skips marked entries, so a key removed and scheduled again within one update gets a new entry at
// the end.
int Scheduler::Find(const void* owner, const char* key) const {
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (!e.removed && e.owner == owner && e.key == key) return int(i);
    }
    return -1;
}

void Scheduler::Schedule(const void* owner, const char* key, Callback callback, float interval) {
    if (!key || !callback) return;
    std::unique_ptr<Callback> fn(new Callback(std::move(callback)));
    int at = Find(owner, key);
    if (at < 0) {
        entries_.push_back(Entry{owner, key, std::move(fn), interval, 0.0f, false});
        return;
    }
    // Replaced in place; the old function may be the one running, so it lives
    // until the update is over.
    Entry& e = entries_[size_t(at)];
    if (depth_ > 0) retired_.push_back(std::move(e.callback));
    e.callback = std::move(fn);
    e.interval = interval;
    e.elapsed = 0.0f;
}

void Scheduler::Unschedule(const void* owner, const char* key) {
    if (!key) return;
    int at = Find(owner, key);
    if (at < 0) return;
    entries_[size_t(at)].removed = true;
    dirty_ = true;
    // Outside an update no loop is walking the list, so the entry can go at once.
    if (depth_ == 0) Purge();
}

void Scheduler::UnscheduleAll(const void* owner) {
    for (Entry& e : entries_)
        if (e.owner == owner) e.removed = dirty_ = true;
    if (depth_ == 0) Purge();
}

void Scheduler::UnscheduleEverything() {
    for (Entry& e : entries_) e.removed = dirty_ = true;
    if (depth_ == 0) Purge();
}

bool Scheduler::IsScheduled(const void* owner, const char* key) const {
    return key && Find(owner, key) >= 0;
}

int Scheduler::GetCount() const {
    int n = 0;
    for (const Entry& e : entries_) n += e.removed ? 0 : 1;
    return n;
}

// Closes the gaps in place and keeps the order; the out != i test avoids moving an entry onto
// itself.
void Scheduler::Purge() {
    if (!dirty_) return;
    size_t out = 0;
    for (size_t i = 0; i < entries_.size(); ++i)
        if (!entries_[i].removed) {
            if (out != i) entries_[out] = std::move(entries_[i]);
            ++out;
        }
    entries_.resize(out);
    dirty_ = false;
}

void Scheduler::Update(float dt) {
    ++depth_;
    size_t count = entries_.size();  // later additions wait for the next frame
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].removed) continue;
        float step = dt;
        if (entries_[i].interval > 0.0f) {
            entries_[i].elapsed += dt;
            if (entries_[i].elapsed < entries_[i].interval) continue;
            // The function gets the whole time since its last run. With interval 0.5 and dt 0.2 it
            // runs on the third call with about 0.6, and the excess 0.1 is not carried over.
            step = entries_[i].elapsed;
            entries_[i].elapsed = 0.0f;
        }
        // Through the pointer: the callback may schedule more and so move the entries.
        Callback* cb = entries_[i].callback.get();
        (*cb)(step);
    }
    // A nested Update must not purge, as the outer loop still relies on its indices and count.
    if (--depth_ == 0) {
        Purge();
        retired_.clear();
    }
}

}  // namespace host
