/*
 * Parses replay scripts given as text and checks the events that come out. Events are ordered by
 * frame, and lines of the same frame keep their order in the text; Next then hands them out one at
 * a time for the frame asked for. The second test feeds one bad line per script and expects the
 * parse to fail with an error naming the source and line.
 */
#include "platform/host/replay.h"

#include <gtest/gtest.h>

namespace {

TEST(Replay, ParsesEveryCommandAndKeepsFileOrderWithinAFrame) {
    host::ReplayScript s;
    std::string error;
    ASSERT_TRUE(s.Parse("# a comment\n"
                        "\n"
                        "3 up 1:5,6   # trailing comment\n"
                        "1 down 1:1.5,2 2:3,4,0.25\n"
                        "1 mousedown right 7 8\n"
                        "2 scroll 1.5 -2\n"
                        "2 key q\n"
                        "2 background\n"
                        "2 foreground\n"
                        "2 recreate\n"
                        "9 quit\n",
                        "t", error))
        << error;
    const std::vector<host::ReplayEvent>& e = s.GetEvents();
    ASSERT_EQ(e.size(), 10u);  // "key" is a press and a release
    // The "3 up" line comes first in the text, yet event 0 is the "down" of frame 1, so the events
    // were sorted by frame.
    EXPECT_EQ(e[0].kind, host::ReplayEvent::TOUCHES);
    EXPECT_EQ(e[0].phase, host::TouchEvent::BEGAN);
    ASSERT_EQ(e[0].touches.size(), 2u);
    EXPECT_FLOAT_EQ(e[0].touches[0].x, 1.5f);
    EXPECT_FLOAT_EQ(e[0].touches[1].force, 0.25f);
    EXPECT_NE(e[0].touches[0].source, e[0].touches[1].source);
    EXPECT_EQ(e[1].kind, host::ReplayEvent::MOUSE_DOWN);
    EXPECT_EQ(e[1].button, 1);
    EXPECT_EQ(e[2].kind, host::ReplayEvent::SCROLL);
    // A scroll line gives DY before DX, so 1.5 lands in y and -2 in x.
    EXPECT_FLOAT_EQ(e[2].y, 1.5f);
    EXPECT_FLOAT_EQ(e[2].x, -2.0f);
    EXPECT_EQ(e[3].kind, host::ReplayEvent::KEY_DOWN);
    EXPECT_EQ(e[4].kind, host::ReplayEvent::KEY_UP);
    EXPECT_EQ(e[4].key, 'q');
    EXPECT_EQ(e[5].kind, host::ReplayEvent::BACKGROUND);
    EXPECT_EQ(e[7].kind, host::ReplayEvent::RECREATE);
    EXPECT_EQ(e[8].phase, host::TouchEvent::ENDED);
    // The event keeps its line in the text, with the comment and the blank line counted, even
    // though sorting moved it to index 8.
    EXPECT_EQ(e[8].line, 3);
    EXPECT_EQ(e[9].kind, host::ReplayEvent::QUIT);

    const host::ReplayEvent* next = nullptr;
    EXPECT_TRUE(s.Next(1, next));
    EXPECT_TRUE(s.Next(1, next));
    EXPECT_EQ(next->kind, host::ReplayEvent::MOUSE_DOWN);
    // Frame 1 held two events; a false return tells the caller that the frame is used up.
    EXPECT_FALSE(s.Next(1, next));
    EXPECT_FALSE(s.Next(4, next));  // frames 2 and 3 skipped when not asked for
    EXPECT_TRUE(s.Next(9, next));
}

TEST(Replay, BadLinesFailWithFileAndLine) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"0 down 1:1,1", "t:1: a line starts with a frame number from 1, got '0'"},
        {"x down 1:1,1", "t:1: a line starts with a frame number from 1, got 'x'"},
        {"\n\n4", "t:3: unknown command ''"},
        {"4 jump", "t:1: unknown command 'jump'"},
        {"4 down", "t:1: down wants at least one touch ID:X,Y"},
        {"4 down 1:1", "t:1: down bad touch '1:1' (want ID:X,Y or ID:X,Y,FORCE)"},
        {"4 move 1", "t:1: move bad touch '1' (want ID:X,Y or ID:X,Y,FORCE)"},
        {"4 down -1:1,1", "t:1: down bad touch '-1:1,1' (want ID:X,Y or ID:X,Y,FORCE)"},
        {"4 down 1:nan,1", "t:1: down bad touch '1:nan,1' (want ID:X,Y or ID:X,Y,FORCE)"},
        {"4 mousedown up 1 1", "t:1: mousedown wants BUTTON X Y"},
        {"4 mousemove 1", "t:1: mousemove wants X Y"},
        {"4 scroll", "t:1: scroll wants DY [DX]"},
        {"4 keydown Nope", "t:1: keydown unknown key 'Nope'"},
        {"4 background now", "t:1: background takes no arguments"},
    };
    for (const Case& c : cases) {
        host::ReplayScript s;
        std::string error;
        EXPECT_FALSE(s.Parse(c.text, "t", error)) << c.text;
        EXPECT_EQ(error, c.error);
        // A failed parse leaves no events behind to be played.
        EXPECT_TRUE(s.IsEmpty());
    }
    host::ReplayScript s;
    std::string error;
    EXPECT_TRUE(s.Parse("4 cancel 1", "t", error)) << error;  // a cancel needs no place
}

}  // namespace
