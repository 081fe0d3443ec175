#pragma once
// CWaitPopupWnd: the shared wait popup, a child window of the main window showing the text of a
// wait-popup kind. The main window uses it through app/PopupWindows.h.

#include "platform/Types.h"

class CWaitPopupWnd {
public:
    CWaitPopupWnd() = default;
    ~CWaitPopupWnd();
    CWaitPopupWnd(const CWaitPopupWnd&) = delete;
    CWaitPopupWnd& operator=(const CWaitPopupWnd&) = delete;

    BOOL Create(HWND parent, UINT id);

    HWND m_hWnd = nullptr;
    HWND m_hParent = nullptr;
    int m_nKind = 0;   // the wait-popup kind shown; 0 hidden
    int m_nDetail = 0; // the traffic-time line is added
};
