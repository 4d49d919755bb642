/*
 * Keeps owned listeners in a priority-sorted list and offers each event to those of the matching
 * kind until it is stopped. A depth counter tells whether a dispatch is running: while it is,
 * additions wait in a second list and removals only set a flag, so the walk's indices and the
 * running callback's listener stay valid. When the outermost dispatch ends, Purge deletes the
 * flagged listeners and then merges the waiting ones. Outside a dispatch, additions and removals
 * take effect at once.
 */
#include "platform/host/event_dispatcher.h"

#include <cstring>

namespace host {

const char* const kEventRendererRecreated = "event_renderer_recreated";

// A listener flagged as removed stays in its list until Purge, so deleting through both lists
// covers those as well.
EventDispatcher::~EventDispatcher() {
    for (Entry& e : entries_) delete e.listener;
    for (Entry& e : pending_) delete e.listener;
}

EventListener* EventDispatcher::AddListener(EventListener* listener, int fixedPriority) {
    if (!listener) return nullptr;
    Entry e = {listener, fixedPriority, false};
    // Inserting during a walk would shift the entries behind the new one, and the loop in Dispatch
    // could deliver to the same listener twice.
    if (depth_ > 0)
        pending_.push_back(e);
    else
        Insert(e);
    return listener;
}

CustomListener* EventDispatcher::AddCustomListener(const char* eventName,
                                                   CustomListener::Callback callback) {
    CustomListener* l = new CustomListener(eventName, std::move(callback));
    AddListener(l, 1);
    return l;
}

// After the last entry of the same or a lower priority: equal priorities keep
// registration order.
void EventDispatcher::Insert(const Entry& e) {
    // With priorities 0, 1, 1, 5 a new 1 steps back past the 5 only and lands at index 3.
    size_t at = entries_.size();
    while (at > 0 && entries_[at - 1].priority > e.priority) --at;
    entries_.insert(entries_.begin() + long(at), e);
}

void EventDispatcher::RemoveListener(EventListener* listener) {
    for (Entry& e : entries_)
        if (e.listener == listener) {
            e.removed = true;
            dirty_ = true;
        }
    for (Entry& e : pending_)
        if (e.listener == listener) {
            e.removed = true;
            dirty_ = true;
        }
    // Outside a dispatch the listener is gone when this returns. Inside one the delete waits, so a
    // callback may remove its own listener.
    if (depth_ == 0) Purge();
}

static bool IsCustomNamed(const EventListener* l, const char* name) {
    return l->GetKind() == EventListener::CUSTOM &&
           static_cast<const CustomListener*>(l)->GetEventName() == name;
}

void EventDispatcher::RemoveCustomListeners(const char* eventName) {
    if (!eventName) return;
    for (Entry& e : entries_)
        if (IsCustomNamed(e.listener, eventName)) e.removed = dirty_ = true;
    for (Entry& e : pending_)
        if (IsCustomNamed(e.listener, eventName)) e.removed = dirty_ = true;
    if (depth_ == 0) Purge();
}

void EventDispatcher::RemoveAllListeners() {
    for (Entry& e : entries_) e.removed = true;
    for (Entry& e : pending_) e.removed = true;
    dirty_ = true;
    if (depth_ == 0) Purge();
}

int EventDispatcher::GetListenerCount() const {
    int n = 0;
    for (const Entry& e : entries_) n += e.removed ? 0 : 1;
    for (const Entry& e : pending_) n += e.removed ? 0 : 1;
    return n;
}

void EventDispatcher::Purge() {
    if (dirty_) {
        // Compacts in place: survivors slide down in order, so the list stays sorted. With A, a
        // removed B, and C, the C moves to index 1 and out ends at 2.
        size_t out = 0;
        for (size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].removed)
                delete entries_[i].listener;
            else
                entries_[out++] = entries_[i];
        }
        entries_.resize(out);
        dirty_ = false;
    }
    if (!pending_.empty()) {
        // Swap out first: Insert never runs a callback, but keep the list stable.
        std::vector<Entry> add;
        add.swap(pending_);
        for (const Entry& e : add) {
            if (e.removed)
                delete e.listener;
            else
                Insert(e);
        }
    }
}

void EventDispatcher::Deliver(EventListener* l, Event& event) {
    // The downcasts are unchecked: an event's type tag must match its real class, as the subclass
    // constructors ensure.
    switch (event.GetType()) {
    case Event::TOUCH: {
        if (l->GetKind() != EventListener::TOUCH_ALL_AT_ONCE) return;
        TouchListener* t = static_cast<TouchListener*>(l);
        TouchEvent& te = static_cast<TouchEvent&>(event);
        const TouchListener::Callback* cb = nullptr;
        switch (te.GetPhase()) {
        case TouchEvent::BEGAN: cb = &t->onTouchesBegan; break;
        case TouchEvent::MOVED: cb = &t->onTouchesMoved; break;
        case TouchEvent::ENDED: cb = &t->onTouchesEnded; break;
        case TouchEvent::CANCELLED: cb = &t->onTouchesCancelled; break;
        }
        if (cb && *cb) (*cb)(te.GetTouches(), &event);
        return;
    }
    case Event::KEYBOARD: {
        if (l->GetKind() != EventListener::KEYBOARD) return;
        KeyboardListener* k = static_cast<KeyboardListener*>(l);
        KeyboardEvent& ke = static_cast<KeyboardEvent&>(event);
        const KeyboardListener::Callback& cb = ke.IsPressed() ? k->onKeyPressed : k->onKeyReleased;
        if (cb) cb(ke.GetKeyCode(), &event);
        return;
    }
    case Event::MOUSE: {
        if (l->GetKind() != EventListener::MOUSE) return;
        MouseListener* m = static_cast<MouseListener*>(l);
        const MouseListener::Callback* cb = nullptr;
        switch (static_cast<MouseEvent&>(event).GetMouseType()) {
        case MouseEvent::DOWN: cb = &m->onMouseDown; break;
        case MouseEvent::UP: cb = &m->onMouseUp; break;
        case MouseEvent::MOVE: cb = &m->onMouseMove; break;
        case MouseEvent::SCROLL: cb = &m->onMouseScroll; break;
        }
        if (cb && *cb) (*cb)(&event);
        return;
    }
    case Event::CUSTOM: {
        if (l->GetKind() != EventListener::CUSTOM) return;
        CustomListener* c = static_cast<CustomListener*>(l);
        CustomEvent& ce = static_cast<CustomEvent&>(event);
        if (c->GetEventName() == ce.GetName()) c->Call(&ce);
        return;
    }
    }
}

void EventDispatcher::Dispatch(Event& event) {
    ++depth_;
    // Index loop: entries_ does not change size while depth_ > 0.
    size_t count = entries_.size();
    // The stop flag is tested before each entry, so an event that arrives already stopped reaches
    // nobody.
    for (size_t i = 0; i < count && !event.IsStopped(); ++i) {
        Entry& e = entries_[i];
        // Read at delivery time: a listener removed or disabled by an earlier callback of this
        // same walk is skipped.
        if (e.removed || !e.listener->IsEnabled()) continue;
        Deliver(e.listener, event);
    }
    // A dispatch made from inside a callback takes depth_ from 2 to 1 and leaves the cleanup to
    // the outer one.
    if (--depth_ == 0) Purge();
}

void EventDispatcher::DispatchCustomEvent(const char* eventName, void* userData) {
    CustomEvent e(eventName ? eventName : "", userData);
    Dispatch(e);
}

}  // namespace host
