// One input event as the element tree sees it; x and y in view pixels.
#pragma once

enum InputType {
    INPUT_MOVE = 1,     // index: touch slot
    INPUT_DOWN = 2,     // index: touch slot
    INPUT_UP = 3,       // index: touch slot
    INPUT_KEYDOWN = 5,  // index: key byte; x, y of touch slot 0
    INPUT_KEYUP = 6,    // index: key byte; x, y of touch slot 0
    INPUT_CHAR = 7,     // index: typed character; x, y of touch slot 0
};

struct InputMessage {
    int type;
    int index;
    int x;
    int y;
};
