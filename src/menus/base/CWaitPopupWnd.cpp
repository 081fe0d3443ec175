#include "menus/base/CWaitPopupWnd.h"

#include "app/PopupWindows.h"
#include "menus/base/CMsgBoxWnd.h"
#include "mug/IMugOwner.h"
#include "mug/MugObject.h"
#include "mug/MugStage.h"
#include "platform/Window.h"

#include <mutex>
#include <string>

namespace {

constexpr const char16_t* kWaitPopupClass = u"PeLuWaitPopup";
constexpr const char16_t* kWaitPopupScene = u"MENU_COMMON_CONTROL";
constexpr int kWaitPopupGroup = CWaitPopupWnd::kGroup;

// Work handed to the popup's own thread by a call made on another thread (a worker drives the
// popup while it runs): wParam says which; a text waits in the popup's pending text.
constexpr UINT WM_WAITPOPUP_WORK = WM_USER + 0x60;
enum : WPARAM { WORK_TEXT = 1, WORK_SHOW = 2, WORK_HIDE = 3 };

bool OffPopupThread(const CWaitPopupWnd* popup)
{
    return GetWindowThreadProcessId(popup->m_hWnd, nullptr) != GetCurrentThreadId();
}

LRESULT WaitPopupProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE) {
        const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    }
    if (message == WM_WAITPOPUP_WORK) {
        auto* popup = reinterpret_cast<CWaitPopupWnd*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
        if (!popup)
            return 0;
        if (wParam == WORK_TEXT) {
            std::u16string text;
            {
                std::lock_guard<std::mutex> lock(popup->m_pendingLock);
                text = popup->m_pendingText; // the latest text; a later post sets it again
            }
            WaitPopupSetText(popup, text.c_str());
            InvalidateRect(popup->m_hParent, nullptr, FALSE);
        } else if (wParam == WORK_SHOW) {
            WaitPopupShow(popup);
            InvalidateRect(popup->m_hParent, nullptr, FALSE);
        } else if (wParam == WORK_HIDE) {
            WaitPopupHide(popup);
        }
        return 0;
    }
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
        wc.lpszClassName = kWaitPopupClass;
        return RegisterClass(&wc);
    }();
    (void)atom;
    m_hParent = parent;
    m_dwShowWord = 0;
    m_hWnd =
        CreateWindowEx(0, kWaitPopupClass, u"", WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 0, 0, parent, nullptr, nullptr, this);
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
    if (OffPopupThread(popup)) {
        PostMessage(popup->m_hWnd, WM_WAITPOPUP_WORK, WORK_SHOW, 0);
        return;
    }
    popup->m_dwShowWord = 0;
    ShowOverlayScene();
    SetWindowPos(popup->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    UpdateWindow(popup->m_hWnd);
    if (PopupOverFullScreenMenu()) {
        g_MugStage.SetObjectVisible(kWaitPopupScene, kWaitPopupGroup, CWaitPopupWnd::kBackdrop, TRUE);
        if (g_MugStage.IsGroupVisible(kWaitPopupScene, CMsgBoxWnd::kGroup))
            g_MugStage.SetObjectVisible(kWaitPopupScene, CMsgBoxWnd::kGroup, CMsgBoxWnd::kBackdrop, FALSE);
        SetMarkedObjectVisible(FALSE);
    } else {
        g_MugStage.SetObjectVisible(kWaitPopupScene, kWaitPopupGroup, CWaitPopupWnd::kBackdrop, FALSE);
    }
    g_MugStage.SetGroupVisible(kWaitPopupScene, kWaitPopupGroup, TRUE);
    g_MugStage.SetObjectVisible(kWaitPopupScene, kWaitPopupGroup, CWaitPopupWnd::kAnimation, TRUE);
}

void WaitPopupHide(CWaitPopupWnd* popup)
{
    if (!popup)
        return;
    if (OffPopupThread(popup)) {
        PostMessage(popup->m_hWnd, WM_WAITPOPUP_WORK, WORK_HIDE, 0);
        return;
    }
    if (!PopupOverFullScreenMenu()) {
        g_MugStage.SetGroupExclusive(kWaitPopupScene, kWaitPopupGroup, FALSE);
    } else if (!g_MugStage.IsGroupVisible(kWaitPopupScene, CMsgBoxWnd::kGroup)) {
        SetMarkedObjectVisible(TRUE);
    } else {
        g_MugStage.SetObjectVisible(kWaitPopupScene, CMsgBoxWnd::kGroup, CMsgBoxWnd::kBackdrop, TRUE);
    }
    g_MugStage.SetGroupVisible(kWaitPopupScene, kWaitPopupGroup, FALSE);
    g_MugStage.SetObjectVisible(kWaitPopupScene, kWaitPopupGroup, CWaitPopupWnd::kAnimation, FALSE);
    ShowWindow(popup->m_hWnd, SW_HIDE);
    InvalidateRect(popup->m_hParent, nullptr, FALSE);
    UpdateWindow(popup->m_hParent);
}

void WaitPopupSetText(CWaitPopupWnd* popup, const char16_t* text)
{
    if (!popup)
        return;
    if (OffPopupThread(popup)) {
        {
            std::lock_guard<std::mutex> lock(popup->m_pendingLock);
            popup->m_pendingText = text ? text : u"";
        }
        PostMessage(popup->m_hWnd, WM_WAITPOPUP_WORK, WORK_TEXT, 0);
        return;
    }
    LoadOverlayScene();
    g_MugStage.SetObjectText(kWaitPopupScene, kWaitPopupGroup, CWaitPopupWnd::kText, text ? text : u"");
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
