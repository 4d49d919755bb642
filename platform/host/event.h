// Events the host dispatches to listeners.
#pragma once

#include <string>
#include <vector>

#include "platform/host/geometry.h"
#include "platform/host/touch.h"

namespace host {

class Event {
public:
    enum Type { TOUCH, KEYBOARD, MOUSE, CUSTOM };

    explicit Event(Type type) : type_(type) {}
    virtual ~Event() {}

    Type GetType() const { return type_; }
    // Listeners after the current one do not see this event.
    void StopPropagation() { stopped_ = true; }
    bool IsStopped() const { return stopped_; }
    void ResetPropagation() { stopped_ = false; }

private:
    Type type_;
    bool stopped_ = false;
};

class TouchEvent : public Event {
public:
    enum Phase { BEGAN, MOVED, ENDED, CANCELLED };

    TouchEvent() : Event(TOUCH) {}
    Phase GetPhase() const { return phase_; }
    const std::vector<Touch*>& GetTouches() const { return touches_; }

    // Host side: the list keeps its storage between events.
    void Reset(Phase phase) {
        phase_ = phase;
        touches_.clear();
        ResetPropagation();
    }
    void Add(Touch* t) { touches_.push_back(t); }

private:
    Phase phase_ = BEGAN;
    std::vector<Touch*> touches_;
};

class KeyboardEvent : public Event {
public:
    KeyboardEvent(int keyCode, bool pressed, bool repeat)
        : Event(KEYBOARD), keyCode_(keyCode), pressed_(pressed), repeat_(repeat) {}
    int GetKeyCode() const { return keyCode_; }  // see keys.h
    bool IsPressed() const { return pressed_; }
    bool IsRepeat() const { return repeat_; }  // a held key's repeated press

private:
    int keyCode_;
    bool pressed_;
    bool repeat_;
};

// Mouse buttons: 0 left, 1 right, 2 middle, 3 and 4 the side buttons.
class MouseEvent : public Event {
public:
    enum MouseType { DOWN, UP, MOVE, SCROLL };

    MouseEvent(MouseType type, Point location) : Event(MOUSE), mouseType_(type), location_(location) {}

    MouseType GetMouseType() const { return mouseType_; }
    // View pixels, origin top-left, y down.
    Point GetLocation() const { return location_; }
    int GetButton() const { return button_; }
    // Wheel steps; positive y scrolls up (away from the user), positive x right.
    float GetScrollX() const { return scrollX_; }
    float GetScrollY() const { return scrollY_; }

    void SetButton(int b) { button_ = b; }
    void SetScroll(float x, float y) {
        scrollX_ = x;
        scrollY_ = y;
    }

private:
    MouseType mouseType_;
    Point location_;
    int button_ = -1;
    float scrollX_ = 0.0f;
    float scrollY_ = 0.0f;
};

class CustomEvent : public Event {
public:
    CustomEvent(const char* name, void* userData) : Event(CUSTOM), name_(name), userData_(userData) {}
    const std::string& GetName() const { return name_; }
    void* GetUserData() const { return userData_; }

private:
    std::string name_;
    void* userData_;
};

// Raised after the GL context was destroyed and built again.
extern const char* const kEventRendererRecreated;  // "event_renderer_recreated"

}  // namespace host
