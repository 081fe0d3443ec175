#pragma once
// The records a menu fills to put one row into a list group: the row description (shared by every
// row of one list) and the row record (one per row).

#include "mug/MugFormat.h"
#include "platform/Types.h"

constexpr int MUG_ROW_COLUMNS = 4;
constexpr int MUG_ROW_BUTTONS = 8;

struct MugListRowDesc {
    // SetListRowColumns: texts in the text array; SetListRowText: 1 text only, 2 text and second text.
    int textCount = 0;
    // Columns 0..count-1 show an image, the others are hidden.
    int imageColumnCount = 0;
    // Per column: a frame of the column object's strip (255: no change), or an engine icon id.
    int columnImage[MUG_ROW_COLUMNS] = {255, 255, 255, 255};
    int columnImageIsIcon[MUG_ROW_COLUMNS] = {};
    // Per column: 255 leaves the text rectangles alone; 0 and other values push texts aside.
    BYTE columnLayout[MUG_ROW_COLUMNS] = {255, 255, 255, 255};
    int group = 0;
    char16_t scene[32] = {};
    int disabled = 0;
};

struct MugListRowRecord {
    int reserved = 0;
    int row = 0;
    int buttonsShown = 0;
    // One code per gap object; 0 hides that gap object.
    int buttons[MUG_ROW_BUTTONS] = {};
};
