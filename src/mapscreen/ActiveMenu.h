#pragma once
// The shortcut bar of the map screen: a panel of commands chosen by the user.

#include "platform/Types.h"

class ActiveMenu {
public:
    // Fills the bar's command list and slots from the profile; m_hWnd must be set before.
    void Init();

    // The panel opened (1) or closed (0) by the map screen.
    void SetPanelOpen(int open) { m_bActiveMenuOpen = open ? 1 : 0; }

    HWND m_hWnd = nullptr;
    DWORD m_bActiveMenuOpen = 0; // the panel is open
};
