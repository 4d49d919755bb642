// Delivers events to listeners in order of fixed priority (lower first),
// registration order among equal priorities. Listeners may be added or removed
// from inside a callback: additions hear from the next event on, removed ones
// hear nothing more.
#pragma once

#include <vector>

#include "platform/host/event_listener.h"

namespace host {

class EventDispatcher {
public:
    EventDispatcher() {}
    ~EventDispatcher();

    // Takes ownership of listener; returns it, or null for a null listener.
    EventListener* AddListener(EventListener* listener, int fixedPriority);
    // Shorthand for a custom listener at priority 1.
    CustomListener* AddCustomListener(const char* eventName, CustomListener::Callback callback);
    // Deletes the listener (once no dispatch is running). Unknown pointers are ignored.
    void RemoveListener(EventListener* listener);
    void RemoveCustomListeners(const char* eventName);
    void RemoveAllListeners();

    void Dispatch(Event& event);
    void DispatchCustomEvent(const char* eventName, void* userData = nullptr);

    int GetListenerCount() const;

    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

private:
    struct Entry {
        EventListener* listener;
        int priority;
        bool removed;
    };

    void Deliver(EventListener* listener, Event& event);
    void Insert(const Entry& e);
    void Purge();

    std::vector<Entry> entries_;
    std::vector<Entry> pending_;
    int depth_ = 0;
    bool dirty_ = false;
};

}  // namespace host
