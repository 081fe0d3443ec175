// The guidance pane on the map screen: the map narrowed beside the pane, closing the panes, the end
// of guidance with the arrival panel, the pane's buttons (MapMenu groups 1 and 2) and its timer.
#include "app/Broadcast.h"
#include "app/CMainFrame.h"
#include "app/PopupWindows.h"
#include "base/DebugLog.h"
#include "guidance/RGDataViewer.h"
#include "guidance/RGPaneViewer.h"
#include "mapscreen/LivingMapConst.h"
#include "mapscreen/PaneEdges.h"
#include "modules/CModules.h"
#include "mug/MugStage.h"
#include "nav/CGps.h"
#include "nav/CRouteSearch.h"
#include "nav/GuideRoute.h"

namespace {

constexpr UINT_PTR kPaneTimer = 4;
constexpr UINT kPaneTimerMs = 100;

bool RouteBusy()
{
    IGuideRoute* route = GuideRoute::Get();
    return route && route->IsSearching();
}

// The split width of layout 4 for the side in use, from the pane rectangles kept for that side
// (StoreLayoutRects runs again after every change of side): beside the wide highway pane (group 2)
// or the narrow one (1:16). Side 0 gives the pane's right edge (the map's x), side 1 its left edge
// (the map's width).
int SplitWidth(const CMainFrame& frame, bool wide)
{
    const RECT& pane = wide ? frame.m_rcLayoutHighwayList : frame.m_rcLayoutPaneWide;
    return frame.m_nGuideSide ? pane.left : pane.right;
}

// Keeps the floating widgets clear of the wide pane's control bar (2:29): the clock (group 17),
// the ticker (with a source, outside traffic mode 99) and the mini-map (16:0..2 by its state) move
// below the bar when their clamps refuse their place.
void KeepWidgetsClearOfPaneBar(CMainFrame& frame)
{
    RECT bar{};
    if (!g_MugStage.GetObjectRect(kMapMenu, 2, 29, &bar))
        return;
    RECT clock{};
    if (g_MugStage.GetObjectRect(kMapMenu, 17, 0, &clock)) {
        RECT clamped = clock;
        if (!frame.ClampClockRect(&clamped))
            g_MugStage.MoveObjectPosEx2(kMapMenu, 17, 0, 11, 0, bar.bottom - clock.top);
    }
    if (frame.m_nTrafficMode != kTrafficModeNone && frame.m_nTickerSource != 0) {
        RECT ticker{};
        frame.GetTickerRect(&ticker);
        RECT clamped = ticker;
        if (frame.ClampTickerRect(&clamped) == 2)
            frame.MoveTicker(ticker.left, bar.bottom);
    }
    const int miniMap = frame.m_nMiniMapState >= 0 && frame.m_nMiniMapState <= 2 ? frame.m_nMiniMapState : 0;
    RECT place{};
    if (g_MugStage.GetObjectRect(kMapMenu, 16, miniMap, &place)) {
        RECT clamped = place;
        if (!frame.ClampMiniMapRect(&clamped))
            frame.MoveMiniMap(place.left, bar.bottom);
    }
}

} // namespace

void CMainFrame::UpdateGuidePaneLayout(int wide, int picture)
{
    if (m_bPointPopup || m_nScreenState != 0 || !m_pRGPaneViewer)
        return;
    if (wide && m_pRGPaneViewer->m_nPaneState == PANE_STATE_SHOWN)
        g_MugStage.SetGroupVisible(kMapMenu, 11, FALSE);
    if (m_pRGPaneViewer->m_nPaneState != PANE_STATE_READY || m_bAutoScrolling || m_bButtonRepeat ||
        m_bOverView != 0 || RouteBusy())
        return;
    if (IsActiveMenuOpen()) {
        g_MugStage.SetGroupVisible(kMapMenu, 30, FALSE);
        ShowNearbyPoiPanel(0);
        ClearSearchMarkers();
    }
    // The map beside the pane: layout 3 (junction view), 5 (photograph) or 4 (highway pane); the
    // view, the car anchor and the boundary objects follow the side.
    const int layout = wide ? 4 : (picture ? 5 : 3);
    SetMapViewLayout(layout);
    m_nViewLayout = layout;
    if (wide)
        KeepWidgetsClearOfPaneBar(*this);
    SetMapCovered(0, 0);
    m_pRGPaneViewer->ShowPane();
    m_bRgPane = 1;
}

void CMainFrame::LeaveHighwayView()
{
    m_bHighwayView = 0;
    m_bHighwayMode = 0;
    g_MugStage.SetObjectVisible(kMapMenu, 4, 16, TRUE);
    KillTimer(m_hWnd, kPaneTimer);
}

void CMainFrame::CloseGuidePanes()
{
    if (m_bHighwayPaneMode && m_bHighwayView) {
        LeaveHighwayView();
        HideRgPane(0);
    } else if (m_bRgPaneMode) {
        HideRgPane(0);
        KillTimer(m_hWnd, kPaneTimer);
    } else if (m_bTbtList) {
        HideTbtList(1);
    }
    if (m_bMapCovered)
        SetMapCovered(0, 0);
    UpdateMapMenu(27);
    PostBroadcast(BM_NOTIFY_1043, 1);
}

void CMainFrame::StopGuidance(int closePopup, int arrived)
{
    DebugLog(u"StopGuidance(%d, %d)\n", closePopup, arrived);
    if (arrived) {
        g_Gps.GetLocalTime(&m_stArrivalTime);
        m_nDriveInfoCount = 30;
        m_bDriveInfoPanel = 0;
        // The arrival form: the goal's figures with a partner place near it. The panel stays on the
        // stage (group 27, unless the Function setting turned the arrival panel off) until its
        // count-down ends; the car-mark flag, which the filling sets, would have the next repaint
        // draw it once and hide it again.
        UpdateDriveInfoPanel(1, 2, 1);
        m_bDriveInfoPanel = 0;
        RedrawScreen(FALSE);
    }
    if (m_bSimulationStart)
        SimulationStop(0);
    g_MugStage.SetObjectVisible(kMapMenu, 4, 16, FALSE);
    g_MugStage.SetObjectVisible(kMapMenu, 4, 43, FALSE);
    // A blank, not an empty text: the strip's objects stay owner-drawn for the next route.
    for (int object : {8, 9, 6, 7})
        g_MugStage.SetObjectText(kMapMenu, 9, object, u" ");
    if (IMapDisplay* display = g_Modules.Display())
        display->ClearMark(0, 2, 0, 0);
    g_MugStage.SetObjectVisible(kMapMenu, 4, 24, FALSE);
    if (m_bRgPane)
        HideRgPane(0);
    if (m_pRGDataViewer)
        m_pRGDataViewer->ClearRGData();
    if (m_bTbtList) {
        g_MugStage.SetGroupVisible(kMapMenu, 11, TRUE);
        g_MugStage.SetGroupVisible(kMapMenu, 3, FALSE);
        g_MugStage.SetObjectVisible(kMapMenu, 4, 43, FALSE);
        if (m_nScreenState != 3 && m_nScreenState != 4) {
            if (!m_bRgPane)
                SetMapViewLayout(0);
            m_bTbtList = 0;
        }
    }
    if (m_pRGPaneViewer)
        m_pRGPaneViewer->Reset();
    g_RP.ClearRoutes(1);
    g_RP.ClearAll(arrived ? 1 : 0);
    m_nTrafficResearchCount = -1;
    m_bRgPaneMode = 0;
    m_bHighwayPaneMode = 0;
    if (closePopup) {
        ClosePointPopup(m_bMapForMenu ? 0 : 1);
        SetMapCovered(0, 0);
        RedrawScreen(FALSE);
    }
    PostBroadcast(BM_NOTIFY_1019, 0);
    m_bDriveInfoPanel = 0;
    if (m_nScreenState != 3 && !m_bMapButtons) {
        UpdateMapMenu(3);
        PostBroadcast(BM_NOTIFY_MAP_BUTTONS, 1);
    }
    if (IRouteGuide* rg = g_Modules.RouteGuide())
        rg->SetViewMode(1);
}

void CMainFrame::FitMapBesidePane()
{
    IMapDisplay* display = g_Modules.Display();
    RGPaneViewer* pane = m_pRGPaneViewer;
    // The wide pane is the one of group 2 (the large layout or the open list).
    const bool wide = pane && (pane->m_bLargeHighway || pane->m_bHighwayListOpen);
    const int saved = SplitWidth(*this, wide);
    if (display && saved > 0 && saved < kScreenW) {
        const int x = m_nGuideSide ? 0 : saved;
        const int width = m_nGuideSide ? saved : kScreenW - saved;
        RECT current{};
        display->GetViewRect(0, &current);
        if (current.left != x || current.top != 0 || current.right - current.left != width ||
            current.bottom - current.top != kScreenH) {
            display->SetViewRect(0, x, 0, width, kScreenH);
            if (!m_bMenuMapView) {
                LonLat centre{};
                display->GetCarPosition(0, &centre);
                m_ptMapCursor = POINT{centre.lon, centre.lat};
            }
            SetCarAnchor(m_nGuideSide);
        }
        if (!m_bMenuMapView)
            PlacePaneEdgeObjects(*this, width);
    }
    m_nViewLayout = 4;
    if (m_bSimulationStart && m_nSimStepCount == -1)
        RedrawScreen(TRUE);
}

void CMainFrame::StartPaneTimer()
{
    KillTimer(m_hWnd, kPaneTimer);
    if (m_pRGPaneViewer)
        m_pRGPaneViewer->LayoutHighwayRows();
    SetTimer(m_hWnd, kPaneTimer, kPaneTimerMs, HighwayPanelTimerProc);
}

void CMainFrame::OnHighwayPaneButton(int object)
{
    RGPaneViewer* pane = m_pRGPaneViewer;
    if (!pane)
        return;
    const bool paused = m_bSimulationStart && m_nSimStepCount == -1;
    switch (object) {
    case 0:
    case 1:
    case 6:
    case 7:
        m_bRgPaneRequested = 0;
        HideRgPane(0);
        RedrawScreen(FALSE);
        return;
    case 2:
    case 8:
        m_bRgPaneRequested = 0;
        m_bJctPane = 0;
        if (pane->m_nPaneMode >= PANE_MODE_PICTURE) {
            pane->Hide();
            g_MugStage.SetGroupVisible(kMapMenu, 11, TRUE);
            if (m_nScreenState != 3 && m_nScreenState != 4)
                SetMapViewLayout(0);
            m_bRgPane = 0;
            KillTimer(m_hWnd, kPaneTimer);
        }
        if (m_nScreenState != 1) {
            InvalidateRect(m_hWnd, nullptr, FALSE);
            UpdateWindow(m_hWnd);
        }
        return;
    case 17:
        pane->ToggleHighwayListView();
        break;
    case 18:
        pane->HighwayListCommand(pane->m_nListFlags ? 3 : 4);
        break;
    case 20:
    case 21:
    case 22:
        pane->HighwayListCommand(object == 20 ? 0 : object == 21 ? 2 : 1);
        break;
    case 60:
        pane->OpenHighwayPanel(1);
        if (paused)
            pane->DrawHighwayInfo();
        FitMapBesidePane();
        return;
    default:
        if (object >= 23 && object <= 59)
            pane->SelectHighwayItem(object <= 54 ? (object - 23) / 8 : 4);
        return;
    }
    if (paused)
        RedrawScreen(TRUE);
}

void CMainFrame::OnRgPaneButton(int object)
{
    RGPaneViewer* pane = m_pRGPaneViewer;
    if (!pane)
        return;
    const bool paused = m_bSimulationStart && m_nSimStepCount == -1;
    if (object >= 7 && object <= 20) {
        pane->SelectHighwayItem((object - 7) / 2);
    } else if (object == 22) {
        pane->OpenHighwayPanel(0);
        // The pane keeps the highway-page setting (the large layout) as the profile holds it.
        if (g_RP.m_nActiveRoute > 2 && m_bRgPaneMode)
            pane->DrawHighwayMode(nullptr);
        else if (pane->m_bLargeHighway)
            pane->DrawHighwayPage();
        else
            pane->DrawHighwayInfo();
        FitMapBesidePane();
        KeepWidgetsClearOfPaneBar(*this);
    } else if (object >= 24 && object <= 28) {
        pane->SelectHighwayItem(object - 24);
    } else if (object == 37 || (object >= 48 && object <= 50) || object == 83) {
        if (object == 37)
            pane->ToggleHighwayListView();
        else if (object == 48)
            pane->HighwayPageDown();
        else if (object == 49)
            pane->HighwayPageUp();
        else if (object == 50)
            pane->HighwayPageToCurrent();
        else {
            pane->OpenHighwayPanel(1);
            pane->DrawHighwayPage();
            FitMapBesidePane();
        }
        if (paused)
            RedrawScreen(TRUE);
    } else if (object >= 51 && object <= 82) {
        pane->SelectHighwayItem((object - 51) / 4);
    } else if (object >= 87 && object <= 89) {
        pane->SelectHighwayItem(255);
    }
}

int CMainFrame::CheckJctPictures(DWORD a, DWORD b, DWORD c, DWORD d)
{
    return m_pRGPaneViewer ? m_pRGPaneViewer->CheckJctPictures(a, b, c, d) : 0;
}

// The pane object of the map scene copies the pane's picture.
void CMainFrame::DrawGuidePane(const RECT& rc)
{
    if (m_pRGPaneViewer && m_pRGPaneViewer->m_nPaneState >= PANE_STATE_READY)
        m_pRGPaneViewer->BlitPane(rc.left, rc.top, rc.right, rc.bottom);
}

// The colour theme changed: the shown junction view or photograph is drawn again in it.
void CMainFrame::RedrawJunctionView()
{
    RGPaneViewer* pane = m_pRGPaneViewer;
    if (!m_bRgPane || !pane || pane->IsBusy())
        return;
    if (pane->m_nPaneMode == PANE_MODE_JUNCTION) {
        if (IGraphics* g = g_Modules.Graphics())
            g->SetTarget(0, 0);
        Jct3d_Prepare(pane);
        Jct2DrawRoute(pane, 0);
    } else if (pane->m_nPaneMode == PANE_MODE_PICTURE || pane->m_nPaneMode == PANE_MODE_PICTURE_KIND1) {
        pane->DrawJctPicture();
        pane->CopyPaneToDisplay();
    }
}
