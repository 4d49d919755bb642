// Replayed and routed input reaching listeners: no view and no GL needed.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "platform/host/director.h"
#include "platform/host/keys.h"

namespace {

// One listener callback, flattened for later checks. The entries of at, ids and force run parallel
// to touches.
struct Seen {
    char phase;  // b m e c
    int frame;
    // Kept to compare object identity. Touch objects are updated and reused between events, so
    // their values are copied into the other vectors instead of being read later through these
    // pointers.
    std::vector<host::Touch*> touches;
    std::vector<host::Point> at;
    std::vector<int> ids;
    std::vector<float> force;
};

// Owns a headless director whose touch, mouse and keyboard listeners write what they receive into
// seen_, mouse_ and keys_. A test replays a script, or calls the input router directly, and then
// compares those logs.
class InputTest : public ::testing::Test {
protected:
    InputTest() : director_(Settings()) {}

    // Static, so it can run in the constructor's initialiser list, before any member exists.
    static host::RunSettings Settings() {
        host::RunSettings s;
        s.headless = true;
        return s;
    }

    void SetUp() override {
        host::TouchListener* t = new host::TouchListener();
        t->onTouchesBegan = [this](const std::vector<host::Touch*>& v, host::Event*) { Record('b', v); };
        t->onTouchesMoved = [this](const std::vector<host::Touch*>& v, host::Event*) { Record('m', v); };
        t->onTouchesEnded = [this](const std::vector<host::Touch*>& v, host::Event*) { Record('e', v); };
        t->onTouchesCancelled = [this](const std::vector<host::Touch*>& v, host::Event*) { Record('c', v); };
        director_.GetEventDispatcher()->AddListener(t, 1);

        host::MouseListener* m = new host::MouseListener();
        // One handler serves all four mouse callbacks and writes each event as text, such as "down
        // 10,20 b0" or "scroll 1,2 dy-2". Coordinates are cut to whole numbers, and moves carry no
        // button.
        auto mouse = [this](host::Event* e) {
            ASSERT_EQ(e->GetType(), host::Event::MOUSE);
            host::MouseEvent* me = static_cast<host::MouseEvent*>(e);
            // GetMouseType() is used as the index, so the names must stay in the numeric order of
            // the mouse event types.
            static const char* kNames[] = {"down", "up", "move", "scroll"};
            std::string s = kNames[me->GetMouseType()];
            s += " " + std::to_string(int(me->GetLocation().x)) + "," + std::to_string(int(me->GetLocation().y));
            if (me->GetMouseType() == host::MouseEvent::SCROLL)
                s += " dy" + std::to_string(int(me->GetScrollY()));
            else if (me->GetMouseType() != host::MouseEvent::MOVE)
                s += " b" + std::to_string(me->GetButton());
            mouse_.push_back(s);
        };
        m->onMouseDown = m->onMouseUp = m->onMouseMove = m->onMouseScroll = mouse;
        director_.GetEventDispatcher()->AddListener(m, 1);

        host::KeyboardListener* k = new host::KeyboardListener();
        // A press is logged as "+code", with an "r" appended for a repeat, and a release as
        // "-code".
        k->onKeyPressed = [this](int code, host::Event* e) {
            keys_.push_back("+" + std::to_string(code) +
                            (static_cast<host::KeyboardEvent*>(e)->IsRepeat() ? "r" : ""));
        };
        k->onKeyReleased = [this](int code, host::Event*) { keys_.push_back("-" + std::to_string(code)); };
        director_.GetEventDispatcher()->AddListener(k, 1);
    }

    // Copies place, id and force while the callback runs, since the next event may already have
    // changed the same touch objects.
    void Record(char phase, const std::vector<host::Touch*>& v) {
        Seen s;
        s.phase = phase;
        s.frame = director_.GetFrameNumber();
        s.touches = v;
        for (host::Touch* t : v) {
            s.at.push_back(t->GetLocation());
            s.ids.push_back(t->GetId());
            s.force.push_back(t->GetForce());
        }
        seen_.push_back(s);
    }

    // Parses the script, hands it to the director and runs the given number of frames. A failed
    // ASSERT here leaves only this helper, so the calling test carries on and its own size checks
    // have to stop it.
    void Replay(const char* text, int frames) {
        host::ReplayScript script;
        std::string error;
        ASSERT_TRUE(script.Parse(text, "input", error)) << error;
        director_.SetReplay(script);
        for (int i = 0; i < frames; ++i) director_.RunFrame();
    }

    host::Director director_;
    std::vector<Seen> seen_;
    std::vector<std::string> mouse_;
    std::vector<std::string> keys_;
};

TEST_F(InputTest, ReplayedTouchSequenceKeepsIdentityAndYDownPixels) {
    // Each line is a frame number, an action and its touches, written as source:x,y with an
    // optional force. Source 3 goes down before source 7 comes up, so two touches overlap.
    Replay("1 down 7:10,20,0.5\n"
           "2 move 7:15.5,300\n"
           "2 down 3:600,5\n"
           "3 up 7:16,310\n"
           "4 cancel 3\n",
           5);
    // An ASSERT, because the lines below index all five entries. Frame 2 gives two of them, the
    // move and then the second press.
    ASSERT_EQ(seen_.size(), 5u);
    EXPECT_EQ(std::string() + seen_[0].phase + seen_[1].phase + seen_[2].phase + seen_[3].phase + seen_[4].phase,
              "bmbec");
    host::Touch* first = seen_[0].touches[0];
    EXPECT_EQ(seen_[1].touches[0], first);
    EXPECT_EQ(seen_[3].touches[0], first);
    EXPECT_NE(seen_[2].touches[0], first);
    // The cancel reports the object that began on source 3, even though the other touch has ended
    // in between.
    EXPECT_EQ(seen_[4].touches[0], seen_[2].touches[0]);
    EXPECT_NE(seen_[2].ids[0], seen_[0].ids[0]);  // both down at once: different ids
    EXPECT_FLOAT_EQ(seen_[0].at[0].x, 10.0f);
    EXPECT_FLOAT_EQ(seen_[0].at[0].y, 20.0f);
    EXPECT_FLOAT_EQ(seen_[0].force[0], 0.5f);
    EXPECT_FLOAT_EQ(seen_[1].at[0].x, 15.5f);
    EXPECT_FLOAT_EQ(seen_[1].at[0].y, 300.0f);  // as given: y grows downwards
    EXPECT_FLOAT_EQ(seen_[1].force[0], 1.0f);   // force defaults to 1
    EXPECT_FLOAT_EQ(seen_[4].at[0].x, 600.0f);  // a cancel keeps the last place
    EXPECT_EQ(seen_[1].frame, 2);
    EXPECT_EQ(seen_[3].frame, 3);
}

TEST_F(InputTest, SixSimultaneousTouchesArriveInOneEvent) {
    // Frame 3 names source 5 before source 0, to show that an event keeps the order of the script
    // and not of the presses.
    Replay("1 down 0:1,1 1:2,2 2:3,3 3:4,4 4:5,5 5:6,6\n"
           "2 move 0:1,9 1:2,9 2:3,9 3:4,9 4:5,9 5:6,9\n"
           "3 up 5:6,9 0:1,9\n"
           "4 down 9:50,50\n",
           4);
    ASSERT_EQ(seen_.size(), 4u);
    ASSERT_EQ(seen_[0].touches.size(), 6u);
    ASSERT_EQ(seen_[1].touches.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(seen_[1].touches[i], seen_[0].touches[i]);  // same order, same objects
        EXPECT_FLOAT_EQ(seen_[1].at[i].x, float(i + 1));
        EXPECT_FLOAT_EQ(seen_[1].at[i].y, 9.0f);
    }
    for (size_t i = 0; i < 6; ++i)
        for (size_t j = i + 1; j < 6; ++j) EXPECT_NE(seen_[0].ids[i], seen_[0].ids[j]);
    ASSERT_EQ(seen_[2].touches.size(), 2u);
    // Source 5 was listed first in the release, so entry 0 is the object that came sixth in the
    // first event.
    EXPECT_EQ(seen_[2].touches[0], seen_[0].touches[5]);
    // A new touch reuses an ended object rather than growing.
    EXPECT_TRUE(seen_[3].touches[0] == seen_[0].touches[0] || seen_[3].touches[0] == seen_[0].touches[5]);
    // Six touches began, two ended and one more began: 6 - 2 + 1 = 5.
    EXPECT_EQ(director_.GetInputRouter()->GetActiveTouchCount(), 5);
}

TEST_F(InputTest, InconsistentTouchesAreLeftOut) {
    Replay("1 move 4:1,1\n"    // not down
           "2 down 4:1,1\n"
           "3 down 4:2,2 5:3,3\n"  // 4 is already down: only 5 begins
           "4 up 6:0,0\n",    // not down: no event at all
           4);
    // Only frames 2 and 3 produce an event. A move or release of a source that is not down calls
    // no listener.
    ASSERT_EQ(seen_.size(), 2u);
    EXPECT_EQ(seen_[0].frame, 2);
    ASSERT_EQ(seen_[1].touches.size(), 1u);
    EXPECT_FLOAT_EQ(seen_[1].at[0].x, 3.0f);
}

TEST_F(InputTest, LeftMouseButtonAlsoActsAsATouch) {
    // The right press falls while the left button is held, and the moves on frames 1 and 5 fall
    // outside that hold, so none of the three should add a touch event.
    Replay("1 mousemove 5 6\n"
           "2 mousedown left 10 20\n"
           "3 mousemove 30 40\n"
           "3 mousedown right 30 40\n"
           "4 mouseup left 31 41\n"
           "5 mousemove 1 2\n"
           "5 scroll -2\n",
           5);
    // The scroll line of the script has no position, so the event reports the last mouse place,
    // 1,2.
    std::vector<std::string> want = {"move 5,6", "down 10,20 b0", "move 30,40", "down 30,40 b1",
                                     "up 31,41 b0", "move 1,2", "scroll 1,2 dy-2"};
    EXPECT_EQ(mouse_, want);
    // The left press, the one move while it is held, and its release.
    ASSERT_EQ(seen_.size(), 3u);
    EXPECT_EQ(seen_[0].phase, 'b');
    EXPECT_EQ(seen_[1].phase, 'm');
    EXPECT_EQ(seen_[2].phase, 'e');
    EXPECT_EQ(seen_[2].touches[0], seen_[0].touches[0]);
    EXPECT_FLOAT_EQ(seen_[2].at[0].y, 41.0f);
    EXPECT_FLOAT_EQ(seen_[0].force[0], 1.0f);  // measures no pressure: a full press
}

// One pressure rule for every source: measured pressure clamped to 0..1, and
// a full press where nothing is measured (as SDL reports for its own
// mouse-to-touch and for screens without pressure).
TEST_F(InputTest, EverySourcePressesByOnePressureRule) {
    // Covers a missing force, one in range, one above 1 and one below 0, then a mouse press and
    // drag.
    Replay("1 down 0:10,10\n"
           "2 down 1:20,20,0.25\n"
           "3 down 2:30,30,3\n"
           "4 down 3:40,40,-1\n"
           "5 mousedown left 50 50\n"
           "6 mousemove 60 60\n",
           6);
    host::TouchInput sdl[3];
    // The NaN entry is the case where nothing was measured, which has to count as a full press.
    const float reported[3] = {1.0f, 0.6f, std::nanf("")};
    for (int i = 0; i < 3; ++i) {
        // Sources 100 to 102 stay clear of 0 to 3, which the script left down: a source that is
        // already down cannot begin again.
        sdl[i].source = 100 + i;
        sdl[i].force = reported[i];
    }
    director_.GetInputRouter()->Touches(host::TouchEvent::BEGAN, sdl, 3);
    // In order of arrival: the four scripted touches with 3 clamped to 1 and -1 to 0, the mouse
    // press and its move, then the three routed touches with NaN read as 1.
    const float want[] = {1.0f, 0.25f, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f, 0.6f, 1.0f};
    std::vector<float> got;
    for (const Seen& s : seen_)
        for (float f : s.force) got.push_back(f);
    EXPECT_EQ(got, std::vector<float>(std::begin(want), std::end(want)));
    EXPECT_FLOAT_EQ(host::TouchPressure(0.5f), 0.5f);
}

TEST_F(InputTest, KeysArriveWithHostCodesAndRepeats) {
    // The action "key" gives a press and a release in one step, while Left is pressed on frame 3
    // and never released, so it is still held for the next call.
    Replay("1 keydown a\n1 keyup a\n2 key Escape\n3 keydown Left\n", 3);
    director_.GetInputRouter()->Key(true, host::KEY_LEFT, true);  // a held key repeats as a press
    std::vector<std::string> want = {"+97", "-97", "+27", "-27", "+128", "+128r"};
    EXPECT_EQ(keys_, want);
}

// A single character names its own key, with letters folded to lower case, so "5" is the character
// '5'. A longer number such as "65" is taken as the code itself. Unknown names, the empty name and
// numbers beyond one byte, such as 300, give 0.
TEST(KeyCodes, NamesAndSdlKeysMapIntoOneByte) {
    struct Case {
        const char* name;
        int code;
    } cases[] = {{"a", 'a'}, {"A", 'a'}, {"5", '5'}, {"65", 65}, {"Space", ' '}, {"Return", host::KEY_ENTER},
                 {"Escape", host::KEY_ESCAPE}, {"Left", host::KEY_LEFT}, {"F12", host::KEY_F12},
                 {"AC Back", host::KEY_BACK}, {"NoSuchKey", 0}, {"300", 0}, {"", 0}};
    for (const Case& c : cases) EXPECT_EQ(host::KeyCodeFromName(c.name), c.code) << c.name;
    EXPECT_LT(int(host::KEY_MENU), 256);
}

}  // namespace
