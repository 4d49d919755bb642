// Listeners registered with the event dispatcher. Each kind hears one kind of
// event; unset callbacks are skipped.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/host/event.h"

namespace host {

// Common base: the dispatcher tests the kind before it downcasts, so a subclass must pass the
// value that matches its class. The dispatcher also deletes listeners through this type, which
// needs the virtual destructor.
class EventListener {
public:
    enum Kind { TOUCH_ALL_AT_ONCE, KEYBOARD, MOUSE, CUSTOM };

    explicit EventListener(Kind kind) : kind_(kind) {}
    virtual ~EventListener() {}

    Kind GetKind() const { return kind_; }
    bool IsEnabled() const { return enabled_; }
    // Takes effect from the next delivery on, even within a running dispatch; a disabled listener
    // stays registered and still counts in GetListenerCount.
    void SetEnabled(bool on) { enabled_ = on; }

    EventListener(const EventListener&) = delete;
    EventListener& operator=(const EventListener&) = delete;

private:
    Kind kind_;
    bool enabled_ = true;
};

// Hears every touch of an event at once.
class TouchListener : public EventListener {
public:
    // The touches are the event's own list, passed by reference. TouchEvent::Reset clears it, so a
    // callback has to copy what it wants to keep.
    typedef std::function<void(const std::vector<Touch*>&, Event*)> Callback;
    TouchListener() : EventListener(TOUCH_ALL_AT_ONCE) {}

    Callback onTouchesBegan;
    Callback onTouchesMoved;
    Callback onTouchesEnded;
    Callback onTouchesCancelled;
};

class KeyboardListener : public EventListener {
public:
    typedef std::function<void(int keyCode, Event*)> Callback;
    KeyboardListener() : EventListener(KEYBOARD) {}

    Callback onKeyPressed;
    Callback onKeyReleased;
};

// Mouse callbacks get the event itself; it is a MouseEvent.
class MouseListener : public EventListener {
public:
    typedef std::function<void(Event*)> Callback;
    MouseListener() : EventListener(MOUSE) {}

    Callback onMouseDown;
    Callback onMouseUp;
    Callback onMouseMove;
    Callback onMouseScroll;
};

class CustomListener : public EventListener {
public:
    typedef std::function<void(CustomEvent*)> Callback;
    // Constructing a std::string from a null pointer is undefined, so a null name is replaced
    // first.
    CustomListener(const char* name, Callback callback)
        : EventListener(CUSTOM), name_(name ? name : ""), callback_(std::move(callback)) {}

    const std::string& GetEventName() const { return name_; }
    void Call(CustomEvent* e) const {
        if (callback_) callback_(e);
    }

private:
    std::string name_;
    Callback callback_;
};

}  // namespace host
