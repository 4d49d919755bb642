// Host key codes: printable ASCII keys and the few control keys keep their
// ASCII code (letters lower case); other keys take codes from 128 up, so the
// low eight bits of a code name one key.
#pragma once

namespace host {

enum KeyCode {
    KEY_NONE = 0,
    KEY_BACKSPACE = 8,
    KEY_TAB = 9,
    KEY_ENTER = 13,
    KEY_ESCAPE = 27,
    KEY_SPACE = 32,
    KEY_DELETE = 127,
    KEY_LEFT = 128,
    KEY_RIGHT,
    KEY_UP,
    KEY_DOWN,
    KEY_HOME,
    KEY_END,
    KEY_PAGE_UP,
    KEY_PAGE_DOWN,
    KEY_INSERT,
    KEY_F1,  // F1..F12 follow in order
    KEY_F12 = KEY_F1 + 11,
    KEY_LEFT_SHIFT,
    KEY_RIGHT_SHIFT,
    KEY_LEFT_CTRL,
    KEY_RIGHT_CTRL,
    KEY_LEFT_ALT,
    KEY_RIGHT_ALT,
    KEY_LEFT_SUPER,
    KEY_RIGHT_SUPER,
    KEY_CAPS_LOCK,
    KEY_BACK,  // the phone's back key (SDL's AC Back)
    KEY_MENU,
};

// Host key code of an SDL keycode; KEY_NONE for keys the host does not know.
int KeyCodeFromSdl(int sdlKeycode);
// Host key code from a name as the input replay writes it: a decimal code,
// one printable character, or an SDL key name ("Left", "Escape", "F5").
int KeyCodeFromName(const char* name);

}  // namespace host
