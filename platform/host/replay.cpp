/*
 * Reads a text script of timed input into events sorted by frame and hands them out one at a time.
 * Load reads the file and passes it to Parse, which looks each command up in a table and lets
 * ParseArgs fill in the event; the first bad line empties the script and ends the parse. Next and
 * Add share cursor_, the index of the first event not yet delivered, so that live additions land
 * among the events still to come.
 */
#include "platform/host/replay.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/host/keys.h"

namespace host {

namespace {

// The whole string must be a decimal number within the two limits, both included. Empty text needs
// its own test, because strtol leaves *end at the terminator there and the result would pass as 0.
bool ToInt(const std::string& t, long minValue, long maxValue, int& out) {
    if (t.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(t.c_str(), &end, 10);
    if (errno || *end || v < minValue || v > maxValue) return false;
    out = int(v);
    return true;
}

// As ToInt, but strtof also reads "inf" and "nan", which the isfinite test turns away.
bool ToFloat(const std::string& t, float& out) {
    if (t.empty()) return false;
    errno = 0;
    char* end = nullptr;
    float v = std::strtof(t.c_str(), &end);
    if (errno || *end || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Empty parts are kept: "1,2," gives "1", "2" and "", so a stray comma fails later in ToFloat
// instead of being overlooked.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t at = s.find(sep, start);
        parts.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

// ID:X,Y[,FORCE]; a cancel may give the ID alone.
bool ParseTouch(const std::string& tok, bool idOnlyAllowed, TouchInput& out) {
    // Without a colon find gives npos, and substr(0, npos) is then the whole token, taken as the
    // ID.
    size_t colon = tok.find(':');
    int id = 0;
    if (!ToInt(tok.substr(0, colon), 0, 1 << 20, id)) return false;
    out = TouchInput();
    // Replay ids map to sources from -2 downwards: "3:10,20" gets source -5 with x 10 and y 20.
    out.source = ReplayScript::SourceOf(id);
    if (colon == std::string::npos) return idOnlyAllowed;
    std::vector<std::string> v = Split(tok.substr(colon + 1), ',');
    if (v.size() < 2 || v.size() > 3) return false;
    if (!ToFloat(v[0], out.x) || !ToFloat(v[1], out.y)) return false;
    if (v.size() == 3 && !ToFloat(v[2], out.force)) return false;
    return true;
}

// A button is one of three names or a number from 0 to 31.
bool ParseButton(const std::string& t, int& out) {
    if (t == "left") out = 0;
    else if (t == "right") out = 1;
    else if (t == "middle") out = 2;
    else return ToInt(t, 0, 31, out);
    return true;
}

// One row of the command table. ParseArgs looks at the phase only for TOUCHES, so the BEGAN in the
// other rows is just a filler.
struct Command {
    const char* name;
    ReplayEvent::Kind kind;
    TouchEvent::Phase phase;
};

// "key" shares its kind with "keydown"; Parse tells them apart by name and adds the release
// itself.
const Command kCommands[] = {
    {"down", ReplayEvent::TOUCHES, TouchEvent::BEGAN},
    {"move", ReplayEvent::TOUCHES, TouchEvent::MOVED},
    {"up", ReplayEvent::TOUCHES, TouchEvent::ENDED},
    {"cancel", ReplayEvent::TOUCHES, TouchEvent::CANCELLED},
    {"mousedown", ReplayEvent::MOUSE_DOWN, TouchEvent::BEGAN},
    {"mouseup", ReplayEvent::MOUSE_UP, TouchEvent::BEGAN},
    {"mousemove", ReplayEvent::MOUSE_MOVE, TouchEvent::BEGAN},
    {"scroll", ReplayEvent::SCROLL, TouchEvent::BEGAN},
    {"keydown", ReplayEvent::KEY_DOWN, TouchEvent::BEGAN},
    {"keyup", ReplayEvent::KEY_UP, TouchEvent::BEGAN},
    {"key", ReplayEvent::KEY_DOWN, TouchEvent::BEGAN},  // press and release
    {"background", ReplayEvent::BACKGROUND, TouchEvent::BEGAN},
    {"foreground", ReplayEvent::FOREGROUND, TouchEvent::BEGAN},
    {"recreate", ReplayEvent::RECREATE, TouchEvent::BEGAN},
    {"quit", ReplayEvent::QUIT, TouchEvent::BEGAN},
};

// Parses the arguments of one line (after frame and command) into e.
// Returns an empty string on success, else the reason.
std::string ParseArgs(const std::vector<std::string>& a, ReplayEvent& e) {
    size_t n = a.size();
    switch (e.kind) {
    case ReplayEvent::TOUCHES:
        if (n == 0) return "wants at least one touch ID:X,Y";
        for (const std::string& tok : a) {
            TouchInput t;
            // Only a cancel may leave out the position; the touch then keeps the default
            // coordinates of TouchInput.
            if (!ParseTouch(tok, e.phase == TouchEvent::CANCELLED, t))
                return "bad touch '" + tok + "' (want ID:X,Y or ID:X,Y,FORCE)";
            e.touches.push_back(t);
        }
        return "";
    case ReplayEvent::MOUSE_DOWN:
    case ReplayEvent::MOUSE_UP:
        if (n != 3 || !ParseButton(a[0], e.button) || !ToFloat(a[1], e.x) || !ToFloat(a[2], e.y))
            return "wants BUTTON X Y";
        return "";
    case ReplayEvent::MOUSE_MOVE:
        if (n != 2 || !ToFloat(a[0], e.x) || !ToFloat(a[1], e.y)) return "wants X Y";
        return "";
    case ReplayEvent::SCROLL:
        e.x = 0.0f;
        // The vertical amount comes first: "scroll -1 2" sets y to -1 and x to 2, and without the
        // second number x stays 0.
        if (n < 1 || n > 2 || !ToFloat(a[0], e.y) || (n == 2 && !ToFloat(a[1], e.x)))
            return "wants DY [DX]";
        return "";
    case ReplayEvent::KEY_DOWN:
    case ReplayEvent::KEY_UP:
        if (n != 1) return "wants one key";
        // A key code of 0 means the name is unknown, so no event carries it.
        e.key = KeyCodeFromName(a[0].c_str());
        if (e.key == 0) return "unknown key '" + a[0] + "'";
        return "";
    default:
        return n == 0 ? "" : "takes no arguments";
    }
}

}  // namespace

bool ReplayScript::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        events_.clear();
        error = path + ": cannot open the input file";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), path, error);
}

bool ReplayScript::Parse(const std::string& text, const std::string& name, std::string& error) {
    events_.clear();
    // The cursor must go back with the events, or Next would start partway into the new script.
    cursor_ = 0;
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(lines, line)) {
        ++lineNo;
        // A "#" starts a comment anywhere on the line. The line still counts in lineNo, so error
        // messages match the file.
        size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> tok;
        for (std::string w; words >> w;) tok.push_back(w);
        if (tok.empty()) continue;
        std::string where = name + ":" + std::to_string(lineNo) + ": ";
        ReplayEvent e;
        e.line = lineNo;
        if (!ToInt(tok[0], 1, 1 << 30, e.frame)) {
            error = where + "a line starts with a frame number from 1, got '" + tok[0] + "'";
            events_.clear();
            return false;
        }
        const Command* cmd = nullptr;
        if (tok.size() > 1)
            for (const Command& c : kCommands)
                if (tok[1] == c.name) cmd = &c;
        if (!cmd) {
            error = where + "unknown command '" + (tok.size() > 1 ? tok[1] : "") + "'";
            events_.clear();
            return false;
        }
        e.kind = cmd->kind;
        e.phase = cmd->phase;
        // A command was found, so tok has at least two words and begin() + 2 is at most end().
        std::string why = ParseArgs(std::vector<std::string>(tok.begin() + 2, tok.end()), e);
        if (!why.empty()) {
            error = where + tok[1] + " " + why;
            events_.clear();
            return false;
        }
        events_.push_back(e);
        // "10 key K" becomes two events of frame 10, the press and then its release, with the same
        // key and line.
        if (std::strcmp(cmd->name, "key") == 0) {
            e.kind = ReplayEvent::KEY_UP;
            events_.push_back(e);
        }
    }
    // Lines may come in any frame order. The sort has to be stable, so that events of one frame
    // keep their file order and a key's release stays behind its press.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const ReplayEvent& a, const ReplayEvent& b) { return a.frame < b.frame; });
    return true;
}

// Walks back from the end past later frames, but never before the cursor. With frames 1, 3, 5 and
// the cursor at 1, a new event of frame 3 goes in at index 2. The insertion may move the events,
// so a pointer obtained from Next must not be used afterwards.
void ReplayScript::Add(const ReplayEvent& event) {
    size_t at = events_.size();
    while (at > cursor_ && events_[at - 1].frame > event.frame) --at;
    events_.insert(events_.begin() + long(at), event);
}

// Gives one event per call, so a caller repeats it with the same frame until it returns false; out
// is left alone then. The pointer leads into events_ and holds only until the script changes.
bool ReplayScript::Next(int frame, const ReplayEvent*& out) {
    // Events of frames already gone by (none, when called frame by frame) are skipped.
    while (cursor_ < events_.size() && events_[cursor_].frame < frame) ++cursor_;
    if (cursor_ >= events_.size() || events_[cursor_].frame != frame) return false;
    out = &events_[cursor_++];
    return true;
}

}  // namespace host
