#pragma once
// RouteTextLook: how the route screens paint the texts of their own objects: by group and object
// range, a colour for each state (normal, pressed, disabled; disabled wins), a size and the
// format flags. Size 0 is the keyboard's control row, sized by key.

#include "platform/Types.h"

#include <cstddef>

struct RouteTextLook {
    int group, first, last;
    COLORREF normal, pressed, disabled;
    int size;
    UINT format;
};

namespace routetext {

constexpr DWORD kPressed = 1, kDisabled = 16;

// The colour of a look in the object's state.
COLORREF StateColour(const RouteTextLook& look, DWORD state);
// Paints the text with the first row covering (group, object) through the frame's text box; false
// when no row covers it (or there is no frame or no text).
bool Paint(const RouteTextLook* table, std::size_t rows, int group, int object, const char16_t* text,
           const RECT& box, DWORD state);

} // namespace routetext
