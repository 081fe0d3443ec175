#pragma once
// CMsgBoxWnd: the shared message box, a child window of the main window. The main window uses it
// through app/PopupWindows.h (MsgBoxSetText, MsgBoxSetTimeout, MsgBoxDoModal).

#include "platform/Types.h"

#include <string>

class CMsgBoxWnd {
public:
    CMsgBoxWnd() = default;
    ~CMsgBoxWnd();
    CMsgBoxWnd(const CMsgBoxWnd&) = delete;
    CMsgBoxWnd& operator=(const CMsgBoxWnd&) = delete;

    BOOL Create(HWND parent, UINT id);

    HWND m_hWnd = nullptr;
    std::u16string m_strText;
    std::u16string m_strTitle;
    DWORD m_dwTimeout = 0; // ms; 0 none
    bool m_bShowing = false;
};
