/*
 * Converts raw input into events and passes them to the dispatcher synchronously. Mouse calls send
 * a mouse event first; the left button and drags then also go through Touches under kMouseSource,
 * as fingers do. Slots tie a source to its touch object and id, and the single event_ is refilled
 * for each batch.
 */
#include "platform/host/input_router.h"

#include "platform/host/event_dispatcher.h"

namespace host {

float TouchPressure(float reported) {
    // NaN is the one value that differs from itself. Otherwise -0.2 becomes 0 and 1.7 becomes 1.
    if (!(reported == reported)) return kUnmeasuredPressure;
    return reported < 0.0f ? 0.0f : (reported > 1.0f ? 1.0f : reported);
}

InputRouter::Slot* InputRouter::FindDown(int64_t source) {
    for (Slot& s : slots_)
        if (s.down && s.source == source) return &s;
    return nullptr;
}

// Takes the lowest free slot, so ids are reused: with touches 0 and 1 down, lifting 0 gives the
// next touch id 0 again.
InputRouter::Slot* InputRouter::Acquire(int64_t source) {
    for (Slot& s : slots_)
        if (!s.down) {
            s.source = source;
            s.down = true;
            return &s;
        }
    slots_.emplace_back();
    Slot& s = slots_.back();
    s.touch.reset(new Touch());
    s.source = source;
    s.down = true;
    return &s;
}

void InputRouter::Touches(TouchEvent::Phase phase, const TouchInput* touches, int count) {
    event_.Reset(phase);
    for (int i = 0; i < count; ++i) {
        const TouchInput& in = touches[i];
        Point p = {in.x, in.y};
        Slot* s = FindDown(in.source);
        if (phase == TouchEvent::BEGAN) {
            if (s) continue;
            // Acquire may grow slots_; take the index before touching pointers.
            s = Acquire(in.source);
            int id = int(s - slots_.data());
            s->touch->Begin(id, p, TouchPressure(in.force));
        } else {
            if (!s) continue;
            // A cancelled touch keeps its last position and pressure.
            if (phase != TouchEvent::CANCELLED) s->touch->MoveTo(p, TouchPressure(in.force));
            // Released before dispatch, so a handler that asks for GetActiveTouchCount no longer
            // counts it. The slot still owns the touch object the event points to.
            if (phase != TouchEvent::MOVED) s->down = false;
        }
        // Touch objects are allocated separately from the slots, so pointers added here survive a
        // later growth of slots_ in the same batch.
        event_.Add(s->touch.get());
    }
    if (!event_.GetTouches().empty()) dispatcher_->Dispatch(event_);
}

void InputRouter::MouseButton(bool down, int button, float x, float y) {
    mouse_ = {x, y};
    MouseEvent e(down ? MouseEvent::DOWN : MouseEvent::UP, mouse_);
    e.SetButton(button);
    dispatcher_->Dispatch(e);
    // A repeated press or release still sends its mouse event, but does not begin or end the touch
    // twice.
    if (button != 0 || down == mouseLeftDown_) return;
    mouseLeftDown_ = down;
    TouchInput t;
    t.source = kMouseSource;
    t.x = x;
    t.y = y;
    Touches(down ? TouchEvent::BEGAN : TouchEvent::ENDED, &t, 1);
}

void InputRouter::MouseMove(float x, float y) {
    mouse_ = {x, y};
    MouseEvent e(MouseEvent::MOVE, mouse_);
    dispatcher_->Dispatch(e);
    if (!mouseLeftDown_) return;
    TouchInput t;
    t.source = kMouseSource;
    t.x = x;
    t.y = y;
    Touches(TouchEvent::MOVED, &t, 1);
}

void InputRouter::MouseScroll(float dx, float dy) {
    // Scroll input carries no position, so the last one from a button or move is used.
    MouseEvent e(MouseEvent::SCROLL, mouse_);
    e.SetScroll(dx, dy);
    dispatcher_->Dispatch(e);
}

void InputRouter::Key(bool pressed, int keyCode, bool repeat) {
    if (keyCode == 0) return;
    KeyboardEvent e(keyCode, pressed, repeat);
    dispatcher_->Dispatch(e);
}

int InputRouter::GetActiveTouchCount() const {
    int n = 0;
    for (const Slot& s : slots_) n += s.down ? 1 : 0;
    return n;
}

}  // namespace host
