#pragma once
// The values each option byte of the settings image may hold, in one table made from the option
// menus' own item lists (each menu adds its rows: a new item joins the table with its row), and
// the repair at load: a byte that holds a value none of its item's choices offers takes its
// default, so that the option page and the program read the same setting. A stored value the page
// showed as another choice than the one the program used (a racing map drawn under "OFF", an
// empty route label, a silent guidance volume under "1"), or one that kept the program from
// starting (a typeface without a font), never survives a load.

#include "base/Profile.h"
#include "platform/Types.h"

#include <initializer_list>
#include <vector>

struct OptionChoice;

struct OptionRange {
    const char16_t* label = u"";
    DWORD fileOffset = 0;     // the byte's place in the settings file (CProfile::FileByte)
    std::vector<BYTE> values; // what its item offers, and what the program keeps beyond that
};

class OptionRangeTable {
public:
    // A byte of g_Profile's image bound to an item with these choices.
    void Add(const char16_t* label, const BYTE* field, std::initializer_list<OptionChoice> choices);
    // Values the program stores in the byte besides its item's choices.
    void Keep(const BYTE* field, std::initializer_list<BYTE> values);
    const std::vector<OptionRange>& Rows() const { return m_rows; }

private:
    OptionRange& RowOf(const char16_t* label, const BYTE* field);
    std::vector<OptionRange> m_rows;
};

// Every option byte of the option menus, built once.
const std::vector<OptionRange>& OptionRanges();

// Gives every option byte of the image that is outside its range the default of the settings
// image, with a log line for each; returns how many were changed.
int RepairOptionBytes(CProfile& profile);
