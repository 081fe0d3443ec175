#pragma once
// The map from host keys to the head unit's key codes (documented in src/platform/README.md):
// F1..F12 -> -1..-12, Shift+F1..F12 -> -13..-24, Ctrl+F1..F6 -> -25..-30, the cursor keys ->
// VK_LEFT/UP/RIGHT/DOWN (37..40), Enter -> 13, Backspace -> 8, Escape -> -3, '+'/'-' of the
// keypad and PageUp/PageDown -> -1/-2, letters and digits -> their upper-case ASCII code.

#include "platform/Types.h"

class KeyMap {
public:
    // modifiers: bit 0 Shift, bit 1 Ctrl. Answers false for keys without a device code.
    static bool Translate(int sdlKey, int modifiers, WPARAM* code);
};
