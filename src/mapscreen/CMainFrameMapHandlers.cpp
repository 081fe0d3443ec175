// The main window's message handlers that belong to the map screen. Input, timer and stage-event
// handlers do nothing before the start-up sequence has finished (start-up phase 2).
#include "app/Broadcast.h"
#include "app/CMainFrame.h"
#include "base/DebugLog.h"

namespace {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 480;

} // namespace

LRESULT CMainFrame::OnPaint(WPARAM, LPARAM)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(m_hWnd, &ps);
    if (hdc) {
        if (m_bInitScreen || m_bSplashLoaded)
            DrawSplash(hdc);
        else if (m_pCurMenu && (m_nScreenState == 1 || m_nScreenState == 5))
            m_pCurMenu->Paint(hdc);
        else if (m_dcDBuf)
            BitBlt(hdc, 0, 0, kScreenWidth, kScreenHeight, m_dcDBuf, 0, 0, SRCCOPY);
    }
    EndPaint(m_hWnd, &ps);
    return 0;
}

LRESULT CMainFrame::OnLButtonDown(WPARAM, LPARAM)
{
    return 0;
}

LRESULT CMainFrame::OnLButtonUp(WPARAM, LPARAM)
{
    return 0;
}

LRESULT CMainFrame::OnKeyDown(WPARAM, LPARAM)
{
    return 0;
}

LRESULT CMainFrame::OnKeyUp(WPARAM, LPARAM)
{
    return 0;
}

LRESULT CMainFrame::OnChar(WPARAM, LPARAM)
{
    return 0;
}

// The one-second timer. Of its count-downs only the start notice's runs here yet: when it ends
// the notice is done, a split-screen mode another program asked for meanwhile is applied, and
// other programs are told.
LRESULT CMainFrame::OnTimer(WPARAM wParam, LPARAM)
{
    if (m_nStartupPhase != 2)
        return 0;
    // Simulated driving steps on timer 1 (normal) or timer 2 (fast).
    SimulationTick(static_cast<UINT>(wParam));
    if (wParam != 1)
        return 0;
    if (m_nNoticeCountdown > 0 && --m_nNoticeCountdown == 0) {
        m_nNoticeCountdown = -1;
        m_bStartNotice = 0;
        m_bNoticeDone = 1;
        if (m_nPipRequest >= 0) {
            PostCommand(CMD_PIP_MODE, m_nPipRequest);
            m_nPipRequest = -1;
        }
        Broadcast(BM_NOTIFY_1015, 0);
    }
    return 0;
}

LRESULT CMainFrame::OnWindowPosChanged(WPARAM, LPARAM)
{
    return 0;
}

LRESULT CMainFrame::OnMugNotify(WPARAM, LPARAM)
{
    return 0;
}

LRESULT CMainFrame::OnMugMenuNotify(WPARAM wParam, LPARAM lParam)
{
    const int object = static_cast<int>(wParam & 0xFFFF);
    const int group = static_cast<int>((wParam >> 16) & 0xFFFF);
    if (m_pCurMenu)
        m_pCurMenu->OnWidgetEvent(group, lParam, object);
    else
        ReturnsZero();
    return 0;
}

LRESULT CMainFrame::OnMugPanelClick(WPARAM, LPARAM)
{
    return 0;
}

LRESULT CMainFrame::OnMugRepeat(WPARAM, LPARAM)
{
    return 0;
}

LRESULT CMainFrame::OnMapAutoScroll(WPARAM, LPARAM)
{
    return 0;
}

LRESULT CMainFrame::OnTTSPlayDone(WPARAM, LPARAM)
{
    DebugLog(u"TTSPlayDone");
    return 0;
}

