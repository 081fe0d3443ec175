#pragma once
// MugRowData: what the row object of a list row carries besides its own text: up to four column
// texts with one per-character attribute buffer, the four text rectangles, the layout byte of each
// column image and the number of texts in use.

#include <string>
#include <vector>

#include "platform/Types.h"

struct MugRowData {
    std::u16string texts[4];
    std::vector<BYTE> attrs;
    RECT textRects[4] = {};
    BYTE layout[4] = {255, 255, 255, 255};
    int count = 0;

    void Clear() { *this = MugRowData(); }
};
