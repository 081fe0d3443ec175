#include "menus/base/CMsgBoxWnd.h"

#include "app/FrameMessages.h"
#include "app/PopupWindows.h"
#include "platform/Window.h"

namespace {

constexpr const char16_t* kClass = u"PeLuMsgBox";

LRESULT MsgBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

CMsgBoxWnd::~CMsgBoxWnd()
{
    if (IsWindow(m_hWnd))
        DestroyWindow(m_hWnd);
}

BOOL CMsgBoxWnd::Create(HWND parent, UINT)
{
    static const ATOM atom = [] {
        WNDCLASS wc{};
        wc.lpfnWndProc = MsgBoxProc;
        wc.lpszClassName = kClass;
        return RegisterClass(&wc);
    }();
    (void)atom;
    m_hWnd = CreateWindowEx(0, kClass, u"", WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 0, 0, parent, nullptr, nullptr, this);
    return m_hWnd != nullptr;
}

CMsgBoxWnd* MsgBoxCreate(HWND parent, UINT id)
{
    auto* box = new CMsgBoxWnd();
    if (!box->Create(parent, id)) {
        delete box;
        return nullptr;
    }
    return box;
}

void MsgBoxDestroy(CMsgBoxWnd* box)
{
    delete box;
}

void MsgBoxSetText(CMsgBoxWnd* box, const char16_t* text, const char16_t* title)
{
    if (!box)
        return;
    box->m_strText = text ? text : u"";
    box->m_strTitle = title ? title : u"";
}

void MsgBoxSetTimeout(CMsgBoxWnd* box, DWORD milliseconds)
{
    if (box)
        box->m_dwTimeout = milliseconds;
}

// The box has no face yet: every question ends as if it had timed out.
int MsgBoxDoModal(CMsgBoxWnd* box, int, int)
{
    if (box)
        box->m_dwTimeout = 0;
    return MSGBOX_TIMEOUT;
}

BOOL MsgBoxIsVisible(CMsgBoxWnd* box)
{
    return box && IsWindowVisible(box->m_hWnd);
}
