#pragma once
// The shortcut bar of the map screen: a panel of commands chosen by the user.

#include "platform/Types.h"

#include <cstdint>

class ActiveMenu {
public:
    // Fills the bar's command list and slots from the profile; m_hWnd must be set before.
    void Init();

    // The panel opened (1) or closed (0) by the map screen.
    void SetPanelOpen(int open) { m_bActiveMenuOpen = open ? 1 : 0; }
    // The panel's frame in the map scene (object 14:0), given by the map screen's set-up.
    void SetPanelFrame(const RECT& frame) { m_rcPanel = frame; }
    // Writes the bar's slots into the profile image (the caller saves the section).
    void SaveToProfile();
    // A command of the bar: code 0 opens/closes the panel (index 0) or closes panel and bar
    // (index 1), 1 a panel button, 2 a page, 4 a bar button, 6 the mode. 0 unless said.
    int OnCommand(int index, int param, int code);
    // A tap on bar button index: its command runs (the quick-start panel's shortcuts).
    void OnMenuBtnClicked(int index, int param);

    HWND m_hWnd = nullptr;
    DWORD m_bActiveMenuOpen = 0; // the panel is open
    DWORD m_bChanged = 0;        // the user changed the bar's slots since they were loaded
    DWORD m_bEditChanged = 0;    // the map screen saves the Screen section when it closes the bar
    std::int16_t m_nPanelCommand = -1; // command of the map panel opened last from the bar; -1 none
    RECT m_rcPanel{};
};
