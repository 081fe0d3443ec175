#pragma once
// OptionItem: one setting of an option menu. It binds one settings byte (or the same byte of both
// guide sets) to at most seven (value, label) choices and remembers the chosen one per bound byte.

#include "platform/Types.h"

struct OptionItem {
    static constexpr int kMaxChoices = 7;
    static constexpr int kLabelUnits = 17;
    static constexpr int kChoiceUnits = 16;

    BYTE nWidget = 0; // 0 none, 3 drop-down list, 4 toggle, 5 level buttons, 9 radio group
    BYTE nBound = 0;  // 1 single item, 2 dual item (guide sets 0 and 1)
    char16_t szLabel[kLabelUnits] = {};
    DWORD anValue[kMaxChoices] = {};
    char16_t aszChoice[kMaxChoices][kChoiceUnits] = {};
    DWORD nChoices = 0;
    BYTE anCurrent[4] = {};
    BYTE* apField[2] = {};
    DWORD nCommand = 0;
    DWORD nParam = 0;
    // Per bound byte: the stored value matched no choice and the user has not chosen since. Such a
    // byte shows the first choice but is neither written back nor reported as changed.
    BYTE abUnmatched[2] = {};
};
