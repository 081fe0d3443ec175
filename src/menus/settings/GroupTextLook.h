#pragma once
// GroupTextLook: how a menu paints the texts of its own value objects: by object range, a colour,
// a size and the format flags; a row with stateColour takes black pressed or checked (state bit 6),
// light grey disabled and dark grey otherwise.

#include "platform/Types.h"

#include <cstddef>

struct GroupTextLook {
    int first;
    int last;
    COLORREF colour;
    int size;
    UINT format;
    bool stateColour;
};

// Paints the text with the row covering the object; false when no row covers it.
bool PaintGroupText(const GroupTextLook* table, std::size_t rows, int object, const char16_t* text, const RECT& box,
                    DWORD state, bool fit);
