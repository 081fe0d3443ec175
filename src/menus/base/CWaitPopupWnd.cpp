#include "menus/base/CWaitPopupWnd.h"

#include "app/FrameMessages.h"
#include "app/PopupWindows.h"
#include "platform/Window.h"

namespace {

constexpr const char16_t* kClass = u"PeLuWaitPopup";

LRESULT WaitPopupProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

CWaitPopupWnd::~CWaitPopupWnd()
{
    if (IsWindow(m_hWnd))
        DestroyWindow(m_hWnd);
}

BOOL CWaitPopupWnd::Create(HWND parent, UINT)
{
    static const ATOM atom = [] {
        WNDCLASS wc{};
        wc.lpfnWndProc = WaitPopupProc;
        wc.lpszClassName = kClass;
        return RegisterClass(&wc);
    }();
    (void)atom;
    m_hParent = parent;
    m_hWnd = CreateWindowEx(0, kClass, u"", WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 0, 0, parent, nullptr, nullptr, this);
    return m_hWnd != nullptr;
}

CWaitPopupWnd* WaitPopupCreate(HWND parent, UINT id)
{
    auto* popup = new CWaitPopupWnd();
    if (!popup->Create(parent, id)) {
        delete popup;
        return nullptr;
    }
    return popup;
}

void WaitPopupDestroy(CWaitPopupWnd* popup)
{
    delete popup;
}

void WaitPopupShow(CWaitPopupWnd* popup, int kind, int detail)
{
    if (!popup)
        return;
    if (kind <= WAITPOPUP_HIDE || kind >= WAITPOPUP_KIND_COUNT) {
        WaitPopupHide(popup);
        return;
    }
    popup->m_nKind = kind;
    popup->m_nDetail = detail;
    ShowWindow(popup->m_hWnd, SW_SHOW);
}

void WaitPopupHide(CWaitPopupWnd* popup)
{
    if (!popup)
        return;
    popup->m_nKind = WAITPOPUP_HIDE;
    ShowWindow(popup->m_hWnd, SW_HIDE);
    InvalidateRect(popup->m_hParent, nullptr, FALSE);
}

BOOL WaitPopupIsVisible(CWaitPopupWnd* popup)
{
    return popup && IsWindowVisible(popup->m_hWnd);
}
