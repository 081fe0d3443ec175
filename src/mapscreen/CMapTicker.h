#pragma once
// CMapTicker: the one-line traffic ticker of the map screen (MapMenu group 24, text objects 1 and
// 4). The main window's ticker-text builder installs a line and starts it; each one-second tick on
// the map screen hands the objects the line from the current position on, and the position moves
// on by two characters whenever the builder set the advance flag since the last tick.

#include "base/SortRecords.h" // the ticker orders its records by it
#include "platform/Types.h"

#include <cstdint>

class CMapTicker {
public:
    static constexpr int kTextUnits = 128;

    CMapTicker();
    virtual ~CMapTicker();

    // Copies the line (cut to 127 characters) and stores its length; the position is left alone.
    void SetText(const char16_t* text);
    // 1 and running when the length is not 0; else 0.
    int Start();
    // Writes the visible part of the line to group 24 objects 1 and 4 while running and inside the
    // line; moves the position on by 2 when the advance flag is set. 1 when the objects were
    // written (the caller repaints them).
    int Tick();

    DWORD m_bRunning = 0;
    DWORD m_bAdvance = 0;
    std::uint16_t m_nLength = 0;
    std::uint16_t m_nPosition = 0;
    char16_t m_szText[kTextUnits] = {};
    // What the last tick gave the objects.
    char16_t m_szShown[kTextUnits] = {};
};
