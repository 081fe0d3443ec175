// WM_USER_MAP_REFRESH: the map display and simulated driving ask for it whenever the map position
// changed, from any thread and often in bursts. The handler gives input priority, takes one burst
// as one refresh and redraws at most every 400 ms.
#include "app/CMainFrame.h"
#include "platform/Clock.h"

namespace {

constexpr DWORD kMinRedrawInterval = 400; // ms between two redraws made here

} // namespace

LRESULT CMainFrame::OnMapRefresh(WPARAM, LPARAM)
{
    if (m_bDestroy || m_bExtScreen || m_nScreenState == 1)
        return 1;
    // Pointer and key input and timers first: a later refresh will come.
    MSG msg;
    if (PeekMessage(&msg, m_hWnd, WM_LBUTTONDOWN, WM_LBUTTONUP, PM_NOREMOVE) ||
        PeekMessage(&msg, m_hWnd, WM_KEYDOWN, WM_KEYUP, PM_NOREMOVE) ||
        PeekMessage(&msg, m_hWnd, WM_TIMER, WM_TIMER, PM_NOREMOVE))
        return 1;
    while (PeekMessage(&msg, m_hWnd, WM_USER_MAP_REFRESH, WM_USER_MAP_REFRESH, PM_REMOVE)) {
    }
    ReadMapCentre();
    const DWORD now = GetTickCount();
    if (now - g_dwLastMapRefreshTick > kMinRedrawInterval) {
        g_dwLastMapRefreshTick = now;
        RedrawScreen(FALSE);
    }
    return 1;
}
