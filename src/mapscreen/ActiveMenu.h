#pragma once
// The shortcut bar of the map screen: a panel of commands chosen by the user.

#include "platform/Types.h"

class ActiveMenu {
public:
    // Fills the bar's command list and slots from the profile; m_hWnd must be set before.
    void Init();

    HWND m_hWnd = nullptr;
    DWORD m_bActiveMenuOpen = 0; // the panel is open
};
