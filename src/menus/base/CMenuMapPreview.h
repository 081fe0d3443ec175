#pragma once
// CMenuMapPreview: the map-preview panel a menu shows over the map (MENU_COMMON_CONTROL group 3).

#include "base/PlaceRecord.h"
#include "platform/Types.h"

class CMenuMapPreview {
public:
    // True while the panel shows its information (the map drag leaves it alone then).
    bool IsInfoShown() const { return m_bInfoShown != 0; }
    // Hides the panel.
    void Hide();

    HWND m_hOwner = nullptr; // the main window
    PlaceRecord m_Place{};  // the place the panel shows
    DWORD m_bInfoShown = 0;
    DWORD m_bShown = 0;
};
