/*
 * Turns SDL keycodes and textual key names into the host's small key codes. A name that is neither
 * a single character nor a number is resolved by SDL and then passed through the same keycode
 * mapping, so both entry points agree on the result.
 */
#include "platform/host/keys.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace host {

int KeyCodeFromSdl(int sym) {
    if (sym == SDLK_BACKSPACE || sym == SDLK_TAB || sym == SDLK_RETURN || sym == SDLK_ESCAPE ||
        (sym >= 32 && sym <= 127))
        return sym;
    // Relies on both SDL and the KeyCode enum numbering F1 to F12 in sequence: F5 becomes KEY_F1 +
    // 4, which is 141.
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return KEY_F1 + (sym - SDLK_F1);
    switch (sym) {
    case SDLK_LEFT: return KEY_LEFT;
    case SDLK_RIGHT: return KEY_RIGHT;
    case SDLK_UP: return KEY_UP;
    case SDLK_DOWN: return KEY_DOWN;
    case SDLK_HOME: return KEY_HOME;
    case SDLK_END: return KEY_END;
    case SDLK_PAGEUP: return KEY_PAGE_UP;
    case SDLK_PAGEDOWN: return KEY_PAGE_DOWN;
    case SDLK_INSERT: return KEY_INSERT;
    case SDLK_LSHIFT: return KEY_LEFT_SHIFT;
    case SDLK_RSHIFT: return KEY_RIGHT_SHIFT;
    case SDLK_LCTRL: return KEY_LEFT_CTRL;
    case SDLK_RCTRL: return KEY_RIGHT_CTRL;
    case SDLK_LALT: return KEY_LEFT_ALT;
    case SDLK_RALT: return KEY_RIGHT_ALT;
    case SDLK_LGUI: return KEY_LEFT_SUPER;
    case SDLK_RGUI: return KEY_RIGHT_SUPER;
    case SDLK_CAPSLOCK: return KEY_CAPS_LOCK;
    case SDLK_AC_BACK: return KEY_BACK;
    case SDLK_MENU: return KEY_MENU;
    case SDLK_KP_ENTER: return KEY_ENTER;
    default: return KEY_NONE;
    }
}

int KeyCodeFromName(const char* name) {
    if (!name || !*name) return KEY_NONE;
    size_t len = std::strlen(name);
    unsigned char first = static_cast<unsigned char>(name[0]);
    // A single character is tested before digits, so "5" means the 5 key, code 53, while "13" is
    // read as code 13, Enter.
    if (len == 1) {
        if (first >= 32 && first < 127) return std::tolower(first);
        return KEY_NONE;
    }
    bool digits = true;
    for (size_t i = 0; i < len; ++i)
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) digits = false;
    if (digits) {
        long v = std::strtol(name, nullptr, 10);
        return (v > 0 && v < 256) ? int(v) : KEY_NONE;
    }
    return KeyCodeFromSdl(SDL_GetKeyFromName(name));
}

}  // namespace host
