// SDL events through a real SDL window (the offscreen driver: no display needed)
// reach the listeners as host events.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "platform/host/director.h"
#include "platform/host/keys.h"
#include "platform/host/view.h"

namespace {

struct LifecycleApp : host::Application {
    std::string log;
    bool Launched() override { return true; }
    void EnteredBackground() override { log += "B"; }
    void EnteringForeground() override { log += "F"; }
};

// Runs a director with a 100x200 SDL window and turns what the listeners receive into short words
// in log_, so a test can compare a whole sequence with one string.
class WindowEventsTest : public ::testing::Test {
protected:
    static host::RunSettings Settings() {
        // SDL picks its video driver from this variable when video starts. Setting it here, while
        // the director's argument is being made, puts it ahead of both the director and the view.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        host::RunSettings s;
        s.headless = false;
        s.width = 100;
        s.height = 200;
        return s;
    }

    WindowEventsTest() : director_(Settings()) {}

    void SetUp() override {
        director_.SetView(host::View::Create("test"));
        if (!director_.GetView()) GTEST_SKIP() << "SDL's offscreen driver gave no GL ES context";
        // A headless view would take the SDL window out of the test, so it counts as a failure and
        // not as a skip.
        ASSERT_FALSE(director_.GetView()->IsHeadless());
        host::EventDispatcher* d = director_.GetEventDispatcher();
        host::TouchListener* t = new host::TouchListener();
        // Makes one callback per touch phase, marked by its letter. Coordinates are cut to whole
        // numbers to keep the log exact.
        auto touch = [this](char c) {
            return [this, c](const std::vector<host::Touch*>& v, host::Event*) {
                for (host::Touch* x : v)
                    log_ += std::string(1, c) + std::to_string(int(x->GetLocation().x)) + "," +
                            std::to_string(int(x->GetLocation().y)) + " ";
            };
        };
        t->onTouchesBegan = touch('b');
        t->onTouchesMoved = touch('m');
        t->onTouchesEnded = touch('e');
        d->AddListener(t, 1);
        host::MouseListener* m = new host::MouseListener();
        m->onMouseDown = [this](host::Event* e) {
            log_ += "down" + std::to_string(static_cast<host::MouseEvent*>(e)->GetButton()) + " ";
        };
        m->onMouseScroll = [this](host::Event* e) {
            log_ += "wheel" + std::to_string(int(static_cast<host::MouseEvent*>(e)->GetScrollY())) + " ";
        };
        d->AddListener(m, 1);
        host::KeyboardListener* k = new host::KeyboardListener();
        k->onKeyPressed = [this](int code, host::Event*) { log_ += "key" + std::to_string(code) + " "; };
        d->AddListener(k, 1);
    }

    void Push(SDL_Event e) {
        e.common.timestamp = SDL_GetTicks();
        // SDL_PushEvent copies the event, so the caller can change and reuse its own. It returns 1
        // when queued, 0 when a filter dropped it and a negative number on error.
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }

    host::Director director_;
    std::string log_;
};

TEST_F(WindowEventsTest, FingersMouseKeysAndLifecycle) {
    // Nothing hands app to the director; creating it is enough for the lifecycle calls to reach
    // it.
    LifecycleApp app;
    SDL_Event e = {};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 3;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    e.tfinger.pressure = 0.5f;
    Push(e);
    e.type = SDL_FINGERMOTION;
    // The finger id and x stay from the press, so the motion belongs to the same touch and only y
    // changes, from 50 to 100 pixels.
    e.tfinger.y = 0.5f;
    Push(e);
    e.type = SDL_FINGERUP;
    Push(e);
    // SDL_Event is a union, so leftover finger fields would otherwise be read as mouse fields.
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.x = 7;
    e.button.y = 9;
    Push(e);
    e = {};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = -3;
    Push(e);
    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_LEFT;
    Push(e);
    e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    Push(e);
    // Minimised twice, but the app's log gets a single B: going to the background is reported once
    // until the window is restored.
    Push(e);
    e.window.event = SDL_WINDOWEVENT_RESTORED;
    Push(e);
    // One frame takes in all the queued events, in the order they were pushed.
    director_.RunFrame();
    // Finger positions are scaled to view pixels (100x200), y down.
    EXPECT_EQ(log_, "b50,50 m50,100 e50,100 down1 wheel-3 key128 ");
    EXPECT_EQ(app.log, "BF");
    e = {};
    e.type = SDL_QUIT;
    Push(e);
    director_.RunFrame();
    EXPECT_TRUE(director_.IsEnded());
}

}  // namespace
