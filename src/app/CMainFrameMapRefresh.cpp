// WM_USER_MAP_REFRESH: the map display and simulated driving ask for it whenever the map position
// changed, from any thread and often in bursts. The handler gives input priority, takes one burst
// as one refresh and redraws at most every 400 ms. A refresh put off (input or a timer waiting, or
// the last redraw too recent) is asked for again once that interval has passed: without a fix
// nothing else asks, and what a tap showed just before (the nearby places' panel, asked for with
// such a refresh) would stay undrawn until the next redraw of anything.
#include "app/CMainFrame.h"
#include "platform/Clock.h"

namespace {

constexpr DWORD kMinRedrawInterval = 400; // ms between two redraws made here
constexpr UINT_PTR kPutOffRefreshTimer = 13;

void PutOffRefreshProc(HWND hwnd, UINT, UINT_PTR id, DWORD)
{
    KillTimer(hwnd, id);
    PostMessage(hwnd, WM_USER_MAP_REFRESH, 0, 0);
}

} // namespace

LRESULT CMainFrame::OnMapRefresh(WPARAM, LPARAM)
{
    if (m_bDestroy || m_bExtScreen || m_nScreenState == 1)
        return 1;
    // Pointer and key input and timers first: a later refresh will come.
    MSG msg;
    if (PeekMessage(&msg, m_hWnd, WM_LBUTTONDOWN, WM_LBUTTONUP, PM_NOREMOVE) ||
        PeekMessage(&msg, m_hWnd, WM_KEYDOWN, WM_KEYUP, PM_NOREMOVE) ||
        PeekMessage(&msg, m_hWnd, WM_TIMER, WM_TIMER, PM_NOREMOVE)) {
        SetTimer(m_hWnd, kPutOffRefreshTimer, kMinRedrawInterval, PutOffRefreshProc);
        return 1;
    }
    while (PeekMessage(&msg, m_hWnd, WM_USER_MAP_REFRESH, WM_USER_MAP_REFRESH, PM_REMOVE)) {
    }
    ReadMapCentre();
    const DWORD now = GetTickCount();
    if (now - g_dwLastMapRefreshTick > kMinRedrawInterval) {
        g_dwLastMapRefreshTick = now;
        KillTimer(m_hWnd, kPutOffRefreshTimer);
        RedrawScreen(FALSE);
    } else {
        SetTimer(m_hWnd, kPutOffRefreshTimer, kMinRedrawInterval, PutOffRefreshProc);
    }
    return 1;
}
