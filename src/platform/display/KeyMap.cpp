#include "platform/display/KeyMap.h"

#include <SDL2/SDL_keycode.h>

namespace {

WPARAM Negative(int n)
{
    return static_cast<WPARAM>(static_cast<LONG_PTR>(-n));
}

} // namespace

bool KeyMap::Translate(int key, int modifiers, WPARAM* code)
{
    const bool shift = (modifiers & 1) != 0, ctrl = (modifiers & 2) != 0;
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        const int n = key - SDLK_F1 + 1;
        if (ctrl) {
            if (n > 6)
                return false;
            *code = Negative(24 + n);
        } else {
            *code = Negative(shift ? 12 + n : n);
        }
        return true;
    }
    switch (key) {
    case SDLK_LEFT:
        *code = 37;
        return true;
    case SDLK_UP:
        *code = 38;
        return true;
    case SDLK_RIGHT:
        *code = 39;
        return true;
    case SDLK_DOWN:
        *code = 40;
        return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        *code = 13;
        return true;
    case SDLK_BACKSPACE:
        *code = 8;
        return true;
    case SDLK_ESCAPE:
        *code = Negative(3);
        return true;
    case SDLK_KP_PLUS:
    case SDLK_PAGEUP:
        *code = Negative(1);
        return true;
    case SDLK_KP_MINUS:
    case SDLK_PAGEDOWN:
        *code = Negative(2);
        return true;
    default:
        break;
    }
    if (key >= 'a' && key <= 'z') {
        *code = static_cast<WPARAM>(key - 'a' + 'A');
        return true;
    }
    if (key >= '0' && key <= '9') {
        *code = static_cast<WPARAM>(key);
        return true;
    }
    return false;
}
