/*
 * Checks the order in which the event dispatcher calls its listeners and which ones it leaves out.
 * Key listeners append their tags to a shared log, Press sends one key event, and the log then
 * spells out the calls in order.
 */
#include "platform/host/event_dispatcher.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct DispatcherTest : ::testing::Test {
    host::EventDispatcher d;
    std::string log;

    host::KeyboardListener* Key(const char* tag, int priority) {
        host::KeyboardListener* l = new host::KeyboardListener();
        // The callback keeps its own copy of the tag, so it does not depend on the caller's
        // pointer.
        std::string t = tag;
        l->onKeyPressed = [this, t](int, host::Event*) { log += t; };
        d.AddListener(l, priority);
        return l;
    }
    void Press() {
        host::KeyboardEvent e('a', true, false);
        d.Dispatch(e);
    }
};

TEST_F(DispatcherTest, LowerPriorityFirstThenRegistrationOrder) {
    Key("a", 2);
    Key("b", 1);
    Key("c", 2);
    Key("d", -5);
    Key("e", 1);
    Press();
    // Priority -5 gives d, priority 1 gives b and e, priority 2 gives a and c.
    EXPECT_EQ(log, "dbeac");
}

TEST_F(DispatcherTest, ListenersChangedDuringDispatchTakeEffectSafely) {
    host::KeyboardListener* second = nullptr;
    host::KeyboardListener* first = new host::KeyboardListener();
    // Captured by reference, since second gets its listener only after this one is registered.
    first->onKeyPressed = [&](int, host::Event*) {
        log += "1";
        d.RemoveListener(second);  // removed: not called in this event either
        Key("n", 0);               // added: hears the next event only
    };
    d.AddListener(first, 1);
    second = Key("2", 1);
    Key("3", 1);
    Press();
    EXPECT_EQ(log, "13");
    log.clear();
    Press();
    EXPECT_EQ(log, "n13");  // the one added in this event waits for the next
    // The listeners "1" and "3" remain, plus one "n" from each of the two presses.
    EXPECT_EQ(d.GetListenerCount(), 4);
}

TEST_F(DispatcherTest, StopPropagationAndDisabledListeners) {
    host::KeyboardListener* stopper = new host::KeyboardListener();
    stopper->onKeyPressed = [&](int, host::Event* e) {
        log += "s";
        e->StopPropagation();
    };
    // At priority 0 this would run before the stopper, so its silence comes from being disabled;
    // "late" is silent because the event was stopped.
    host::KeyboardListener* off = Key("x", 0);
    off->SetEnabled(false);
    d.AddListener(stopper, 1);
    Key("late", 2);
    Press();
    EXPECT_EQ(log, "s");
}

TEST_F(DispatcherTest, EventsGoOnlyToTheirKindAndCustomEventsByName) {
    Key("k", 1);
    int recreated = 0, other = 0;
    d.AddCustomListener(host::kEventRendererRecreated, [&](host::CustomEvent* e) {
        EXPECT_EQ(e->GetName(), "event_renderer_recreated");
        ++recreated;
    });
    d.AddCustomListener("other", [&](host::CustomEvent*) { ++other; });
    host::MouseListener* m = new host::MouseListener();  // no callbacks set: skipped
    d.AddListener(m, 1);
    host::MouseEvent me(host::MouseEvent::DOWN, host::Point{1, 2});
    d.Dispatch(me);
    d.DispatchCustomEvent("event_renderer_recreated");
    EXPECT_EQ(recreated, 1);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(log, "");
    d.RemoveCustomListeners("event_renderer_recreated");
    d.DispatchCustomEvent("event_renderer_recreated");
    EXPECT_EQ(recreated, 1);
    // The key, "other" and mouse listeners are left; removal by name took only the matching one.
    EXPECT_EQ(d.GetListenerCount(), 3);
}

}  // namespace
