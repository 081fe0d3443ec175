#pragma once
// CWaitPopupWnd: the shared wait popup, a child window of the main window. Like the message box it
// paints nothing itself: the stage draws group 5 of "MENU_COMMON_CONTROL"; the window's visibility
// says whether the popup is up. The main window uses it through app/PopupWindows.h.

#include "platform/Gdi.h"
#include "platform/Types.h"

#include <mutex>
#include <string>

class CWaitPopupWnd {
public:
    CWaitPopupWnd() = default;
    ~CWaitPopupWnd();
    CWaitPopupWnd(const CWaitPopupWnd&) = delete;
    CWaitPopupWnd& operator=(const CWaitPopupWnd&) = delete;

    BOOL Create(HWND parent, UINT id);

    // Objects of group 5 of "MENU_COMMON_CONTROL".
    static constexpr int kGroup = 5;
    static constexpr int kBackdrop = 0;
    static constexpr int kPanel = 1;
    static constexpr int kAnimation = 2;
    static constexpr int kText = 3;

    HWND m_hWnd = nullptr;
    HWND m_hParent = nullptr;
    HBITMAP m_hBitmap = nullptr;
    DWORD m_aWords[3] = {};
    DWORD m_dwShowWord = 0;        // cleared at creation and on each show
    DWORD m_bDepartureTime = 0;    // the text carries a departure-time line (wait kind 6)
    // Called on another thread, WaitPopupSetText/Show/Hide post their work to the popup's thread
    // (never waiting for it); the last text set that way waits here.
    std::mutex m_pendingLock;
    std::u16string m_pendingText;
};
