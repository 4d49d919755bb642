// The input replay file (--input FILE): timed platform input, one event a
// line, delivered at the start of the frame it names. Format in README.md.
#pragma once

#include <string>
#include <vector>

#include "platform/host/event.h"
#include "platform/host/input_router.h"

namespace host {

struct ReplayEvent {
    enum Kind {
        TOUCHES,
        MOUSE_DOWN,
        MOUSE_UP,
        MOUSE_MOVE,
        SCROLL,
        KEY_DOWN,
        KEY_UP,
        BACKGROUND,
        FOREGROUND,
        RECREATE,  // destroy and rebuild the GL context
        QUIT,
    };
    int frame = 1;  // frames count from 1
    Kind kind = TOUCHES;
    TouchEvent::Phase phase = TouchEvent::BEGAN;
    std::vector<TouchInput> touches;
    int button = 0;
    int key = 0;
    float x = 0.0f, y = 0.0f;  // mouse location; scroll amounts in x (dx) and y (dy)
    int line = 0;
};

class ReplayScript {
public:
    // False with "file:line: reason" in error; the script is then empty.
    bool Load(const std::string& path, std::string& error);
    bool Parse(const std::string& text, const std::string& name, std::string& error);

    const std::vector<ReplayEvent>& GetEvents() const { return events_; }
    // The events of one frame, in file order, through a cursor that only moves
    // forward: call with non-decreasing frame numbers.
    bool Next(int frame, const ReplayEvent*& out);
    bool IsEmpty() const { return events_.empty(); }
    // Adds an event after those of its frame and the frames before (tools
    // that play live); an event for a frame already gone by is never delivered.
    void Add(const ReplayEvent& event);

    // The touch source id a replay touch id gets (apart from mouse and SDL fingers).
    static int64_t SourceOf(int id) { return -2 - int64_t(id); }

private:
    std::vector<ReplayEvent> events_;  // sorted by frame, stable
    size_t cursor_ = 0;
};

}  // namespace host
