// The map-screen widgets and guidance viewers as the start-up sets them up and the shutdown lets
// them go; the sequences themselves are in src/app (CMainFrameStartup.cpp, CMainFrameShutdown.cpp).
#include "app/CMainFrame.h"
#include "base/DebugLog.h"
#include "base/Profile.h"
#include "guidance/LaneInfoViewer.h"
#include "guidance/RGDataViewer.h"
#include "guidance/RGPaneViewer.h"
#include "mapscreen/ActiveMenu.h"
#include "mapscreen/MapWidgets.h"

// New traffic (new link data, the traffic layer switched, another calendar time): the pane's two
// section-speed count-downs run out, so that its highway lists ask the guidance engine for the
// section speeds again at their next refresh, and the turn panel is drawn anew.
void CMainFrame::ResetGuideTrafficState()
{
    if (m_pRGPaneViewer) {
        m_pRGPaneViewer->m_nHighwayRowLimit[0] = 0;
        m_pRGPaneViewer->m_nHighwayRowLimit[1] = 0;
    }
    if (m_pRGDataViewer)
        m_pRGDataViewer->SetUpdatePending(0);
}

void CMainFrame::InitShortcutBar()
{
    if (!m_pActiveMenu)
        return;
    m_pActiveMenu->m_hWnd = m_hWnd;
    m_pActiveMenu->m_pFrame = this;
    m_pActiveMenu->Init();
}

void CMainFrame::LoadKoreaOutline()
{
    if (m_pKoreaMap)
        m_pKoreaMap->LoadOutline(g_Profile.DataFolder());
}

void CMainFrame::InitGuidePane(HDC windowDc, const DWORD viewValues[4])
{
    if (!m_pRGPaneViewer)
        return;
    for (int i = 0; i < 4; ++i)
        m_pRGPaneViewer->m_anViewValues[i] = static_cast<int>(viewValues[i]);
    m_pRGPaneViewer->Init(windowDc);
}

void CMainFrame::InitGuideViewers(HDC windowDc)
{
    if (m_pRGDataViewer)
        m_pRGDataViewer->Init();
    DebugLog(u"LaneInfoViewer Init\n");
    if (m_pLaneInfoViewer)
        m_pLaneInfoViewer->Init(windowDc, 68, 376, 453, 50, 0);
}

void CMainFrame::EnableTrail(int on)
{
    if (m_pTrailRing)
        m_pTrailRing->Enable(on);
}

void CMainFrame::FreeGuidePaneIcons()
{
    if (m_pRGPaneViewer)
        m_pRGPaneViewer->FreeIcons();
}
