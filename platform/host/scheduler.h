// Functions run every frame (or every `interval` seconds), keyed by owner and
// name, in registration order. Safe to change from inside a scheduled function:
// a function added during a frame first runs next frame; one removed does not
// run again.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace host {

class Scheduler {
public:
    typedef std::function<void(float dt)> Callback;

    // Scheduling the same owner and key again replaces the function in place
    // (also from inside an update).
    void Schedule(const void* owner, const char* key, Callback callback, float interval = 0.0f);
    void Unschedule(const void* owner, const char* key);
    void UnscheduleAll(const void* owner);
    void UnscheduleEverything();
    bool IsScheduled(const void* owner, const char* key) const;
    int GetCount() const;

    // Runs the due functions with dt in seconds (interval 0: every call).
    void Update(float dt);

private:
    struct Entry {
        const void* owner;
        std::string key;
        std::unique_ptr<Callback> callback;  // stable while the list grows
        float interval;
        float elapsed;
        bool removed;
    };

    int Find(const void* owner, const char* key) const;
    void Purge();

    std::vector<Entry> entries_;
    std::vector<std::unique_ptr<Callback>> retired_;
    int depth_ = 0;
    bool dirty_ = false;
};

}  // namespace host
