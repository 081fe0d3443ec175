#include "menus/base/CWaitPopupWnd.h"

#include "app/PopupWindows.h"
#include "menus/base/CMsgBoxWnd.h"
#include "mug/IMugOwner.h"
#include "mug/MugObject.h"
#include "mug/MugStage.h"
#include "platform/Window.h"

namespace {

constexpr const char16_t* kClass = u"PeLuWaitPopup";
constexpr const char16_t* kScene = u"MENU_COMMON_CONTROL";
constexpr int kGroup = CWaitPopupWnd::kGroup;

LRESULT WaitPopupProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

CWaitPopupWnd::~CWaitPopupWnd()
{
    if (m_hBitmap)
        DeleteObject(m_hBitmap);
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
    m_dwShowWord = 0;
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

void WaitPopupShow(CWaitPopupWnd* popup)
{
    if (!popup)
        return;
    popup->m_dwShowWord = 0;
    ShowOverlayScene();
    SetWindowPos(popup->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    UpdateWindow(popup->m_hWnd);
    if (PopupOverFullScreenMenu()) {
        g_MugStage.SetObjectVisible(kScene, kGroup, CWaitPopupWnd::kBackdrop, TRUE);
        if (g_MugStage.IsGroupVisible(kScene, CMsgBoxWnd::kGroup))
            g_MugStage.SetObjectVisible(kScene, CMsgBoxWnd::kGroup, CMsgBoxWnd::kBackdrop, FALSE);
        SetMarkedObjectVisible(FALSE);
    } else {
        g_MugStage.SetObjectVisible(kScene, kGroup, CWaitPopupWnd::kBackdrop, FALSE);
    }
    g_MugStage.SetGroupVisible(kScene, kGroup, TRUE);
    g_MugStage.SetObjectVisible(kScene, kGroup, CWaitPopupWnd::kAnimation, TRUE);
}

void WaitPopupHide(CWaitPopupWnd* popup)
{
    if (!popup)
        return;
    if (!PopupOverFullScreenMenu()) {
        g_MugStage.SetGroupExclusive(kScene, kGroup, FALSE);
    } else if (!g_MugStage.IsGroupVisible(kScene, CMsgBoxWnd::kGroup)) {
        SetMarkedObjectVisible(TRUE);
    } else {
        g_MugStage.SetObjectVisible(kScene, CMsgBoxWnd::kGroup, CMsgBoxWnd::kBackdrop, TRUE);
    }
    g_MugStage.SetGroupVisible(kScene, kGroup, FALSE);
    g_MugStage.SetObjectVisible(kScene, kGroup, CWaitPopupWnd::kAnimation, FALSE);
    ShowWindow(popup->m_hWnd, SW_HIDE);
    InvalidateRect(popup->m_hParent, nullptr, FALSE);
    UpdateWindow(popup->m_hParent);
}

void WaitPopupSetText(CWaitPopupWnd* popup, const char16_t* text)
{
    if (!popup)
        return;
    LoadOverlayScene();
    g_MugStage.SetObjectText(kScene, kGroup, CWaitPopupWnd::kText, text ? text : u"");
    InvalidateRect(popup->m_hWnd, nullptr, FALSE);
}

void WaitPopupSetDepartureFlag(CWaitPopupWnd* popup, int on)
{
    if (popup)
        popup->m_bDepartureTime = on ? 1 : 0;
}

BOOL WaitPopupIsVisible(CWaitPopupWnd* popup)
{
    return popup && IsWindowVisible(popup->m_hWnd);
}
