// Turns platform input (mouse, fingers, keys, replayed touches) into host
// events and dispatches them. Keeps the touch objects: a touch keeps its
// object from going down to ending; ended objects are reused later.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/host/event.h"

namespace host {

class EventDispatcher;

// Pressure follows one rule whatever the source: what the source measures,
// clamped to 0..1. A source that measures none presses at 1.0, the value SDL
// reports for its own mouse-to-touch and for screens without pressure: the
// mouse, and a replay touch that gives no FORCE, do the same.
const float kUnmeasuredPressure = 1.0f;
// Not a number counts as not measured.
float TouchPressure(float reported);

// One touch as the platform reports it. Source ids name a finger within its
// source; the mouse, SDL fingers and the replay use separate ranges.
struct TouchInput {
    int64_t source = 0;
    float x = 0.0f;
    float y = 0.0f;
    float force = kUnmeasuredPressure;
};

class InputRouter {
public:
    explicit InputRouter(EventDispatcher* dispatcher) : dispatcher_(dispatcher) {}

    // One all-at-once touch event. A began touch whose source is already down,
    // or a moved/ended/cancelled one that is not down, is left out; an event
    // left with no touches is not sent.
    void Touches(TouchEvent::Phase phase, const TouchInput* touches, int count);

    // Mouse: sends mouse events; the left button (0) also acts as a touch.
    void MouseButton(bool down, int button, float x, float y);
    void MouseMove(float x, float y);
    void MouseScroll(float dx, float dy);

    void Key(bool pressed, int keyCode, bool repeat);

    int GetActiveTouchCount() const;

    static const int64_t kMouseSource = -1;

private:
    struct Slot {
        std::unique_ptr<Touch> touch;
        int64_t source = 0;
        bool down = false;
    };

    Slot* FindDown(int64_t source);
    Slot* Acquire(int64_t source);

    EventDispatcher* dispatcher_;
    std::vector<Slot> slots_;  // slot index is the touch id
    TouchEvent event_;
    Point mouse_;
    bool mouseLeftDown_ = false;
};

}  // namespace host
