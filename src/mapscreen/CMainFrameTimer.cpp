// The main window's heartbeat. Timer 1 (1000 ms) lowers the map screen's count-downs and runs, in
// a fixed order, the actions whose count-down expired; it also polls the states that have no event
// of their own (night time, voice playback, traffic data). Timer 2 (400 ms) steps fast simulated
// driving. Every other timer of the window has its own procedure and never arrives here.
//
// Count-downs are seconds, -1 idle: a positive count is lowered by one, its action runs when it is
// found at 0 and sets it back to -1 (or re-arms it). The tick on which the start notice's
// count-down ends runs only the end of the notice.
//
// The tick's steps, in order:
//   1 ticked flag            8 arrival panel          15 route auto-select
//   2 the plain count-downs  9 safety-alert time      16 map buttons hide
//   3 animation phase       10 day/night check        17 voice playback poll
//   4 over-speed flash      11 map returns to the car 18 traffic (ticker, refresh, layer)
//   5 traffic re-route count 12 simulated driving     19 ticker scroll
//   6 end of the notice     13 traffic re-route       20 half-hour call
//   7 quick-start panel     14 retry a failed search  21 bird-view save
#include "app/Broadcast.h"
#include "app/CMainFrame.h"
#include "app/FrameRouteView.h"
#include "app/MenuTable.h"
#include "base/ByteOrder.h"
#include "base/DebugLog.h"
#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "mapscreen/LivingMapConst.h"
#include "mapscreen/MapWidgets.h"
#include "mapscreen/RouteSelectLog.h"
#include "modules/CModules.h"
#include "mug/MugStage.h"
#include "nav/CGps.h"
#include "nav/CNavi.h"
#include "nav/CRouteSearch.h"
#include "platform/FileSystem.h"
#include "platform/Text.h"

#include <atomic>

namespace {

constexpr UINT_PTR kHeartbeat = 1;
constexpr UINT_PTR kFastSimTimer = 2;
constexpr WPARAM kRouteReqTraffic = 26;
constexpr WPARAM kRouteReqReroute = 23;
constexpr WPARAM kRouteReqNewGoal = 102;

bool TrafficRerouteMode(int mode)
{
    return mode == 0 || mode == 2 || mode == 3 || mode == 90 || mode == 91;
}

// Guidance runs while the current snapshot is valid; it is read through a copy taken under its
// lock, never in place (the navigation thread may be writing it).
bool GuidanceRuns()
{
    BYTE block[CRGData::kBlockSize];
    const int index = g_Navi.CurRGIndex();
    return index >= 0 && index < kRGDataRing && g_Navi.RGData(index).CopyOut(block) == 1;
}

void Lower(int& count)
{
    if (count > 0)
        --count;
}

// The start notice's count is armed by the start-up thread; only this thread lowers it.
void Lower(std::atomic<int>& count)
{
    if (const int value = count.load(); value > 0)
        count.store(value - 1);
}

} // namespace

LRESULT CMainFrame::OnTimer(WPARAM wParam, LPARAM)
{
    if (m_nStartupPhase != 2 || m_bDestroy)
        return 0;
    if (wParam == kFastSimTimer) {
        SimulationTick(kFastSimTimer);
        return 0;
    }
    if (wParam != kHeartbeat)
        return 0;
    // 1, 2
    m_bTimerTicked = 1;
    Lower(m_nSimStepCount);
    Lower(m_nStartupCount);
    Lower(m_nDayNightCount);
    Lower(m_nTrafficLayerCount);
    Lower(m_nRouteAutoSelectCount);
    Lower(m_nQuickStartCount);
    if (!m_bAutoScrolling && !m_bButtonRepeat) {
        Lower(m_nMapButtonsCount);
        Lower(m_nMapReturnCount);
    }
    // 3
    if (m_nScreenState == 0)
        m_nAnimPhase = static_cast<BYTE>((m_nAnimPhase + 1) % 8);
    // 4: alternates 1, 0 while the over-speed warning holds.
    if (!SnapshotFlag(kRgOverSpeed) || m_nFlashPhase < 1)
        m_nFlashPhase = 1;
    else
        --m_nFlashPhase;
    // 5
    if (m_nTrafficResearchCount > 0 && m_nTrafficMode != kTrafficModeNone && !m_bOverView && m_bCttl3)
        --m_nTrafficResearchCount;
    // 6
    if (m_nStartupCount == 0) {
        OnStartupCountdownEnd();
        return 0;
    }
    // 7
    if (m_nQuickStartCount == 0) {
        m_nQuickStartCount = -1;
        g_MugStage.SetGroupExclusive(kMapMenu, 20, FALSE);
        g_MugStage.SetGroupVisible(kMapMenu, 20, FALSE);
        g_MugStage.ClearAllCache();
        RedrawScreen(FALSE);
    }
    // 8
    if (m_nDriveInfoCount > 0 && --m_nDriveInfoCount == 0) {
        m_nDriveInfoCount = -1;
        m_stArrivalTime = SYSTEMTIME{};
        UpdateDriveInfoPanel(0, 0, 0);
        RedrawScreen(FALSE);
    }
    // 9
    if (m_nSafetyTimeValue > 0 && (!m_bSimulationStart || m_nSimStepCount != -1))
        --m_nSafetyTimeValue;
    // 10
    if (m_nDayNightCount == 0) {
        m_nDayNightCount = 60;
        if (static_cast<DWORD>(IsNightTime()) != m_bThemeNight)
            PostCommand(CMD_UPDATE_DAY_NIGHT, 0);
    }
    TickMapReturn();       // 11
    TickSimulation();      // 12
    TickTrafficReroute();  // 13
    TickRouteRetry();      // 14
    TickRouteAutoSelect(); // 15
    TickMapButtonsHide();  // 16
    TickVoicePoll();       // 17
    TickTraffic();         // 18
    // 19
    // The ticker's new text is painted at once while the ticker is up.
    if (m_nScreenState == 0 && m_pMapTicker && m_pMapTicker->Tick() && g_MugStage.IsGroupVisible(kMapMenu, 24) == 1)
        RedrawScreen(FALSE);
    TickHalfHour(); // 20
    // 21
    if (m_nBirdViewSaveCount > 0 && --m_nBirdViewSaveCount == 0) {
        m_nBirdViewSaveCount = -1;
        SaveBirdViewAngle();
    }
    return 0;
}

// The start notice's count-down ran out: the notice closes and the first screen of the run shows.
void CMainFrame::OnStartupCountdownEnd()
{
    m_nStartupCount = -1;
    m_bDisclaimer = 0;
    m_bDisclaimerImageDrawn = 0;
    m_bDisclaimerAccepted = 1;
    m_bNoticeDone = 1;
    g_MugStage.ClearAllCache();
    if (!m_bPendingDirectSearch) {
        char16_t path[MAX_PATH] = {};
        u16snprintf(path, MAX_PATH, u"%s\\Route\\최근경로.rp", g_Profile.UserDataFolder());
        // The previous run ended during guidance: its route is loaded again, unless a route was
        // already taken during the notice (that route wrote the file itself and stays).
        if (GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES && GetRouteCount() == 0) {
            // The route shows on the map: a menu another program opened meanwhile is left first.
            if (m_pCurMenu)
                SendCommand(CMD_MENU_EXIT, MAPACT_NO_REDRAW);
            SetScreenState(0);
            m_nQuickStartCount = -1;
            RedrawScreen(FALSE);
            SendCommand(CMD_SHOW_WAIT_POPUP, WAITPOPUP_PLEASE_WAIT);
            InvalidateRect(m_hWnd, nullptr, FALSE);
            UpdateWindow(m_hWnd);
            g_RP.LoadRouteFileAsync(path);
        } else if (m_pCurMenu) {
            // Another program opened a menu while the notice showed: the menu is the first screen.
            // It is painted now, and that paint lets it take presses again.
            InvalidateRect(m_hWnd, nullptr, FALSE);
        } else {
            if (m_nPipRequest >= 0 && m_nPipRequest != 2 && (m_nStartScreen == 2 || m_nStartScreen == 3)) {
                DebugLog(u"======== StartMenu %d", m_nStartScreen);
                m_nStartScreen = 0;
            }
            switch (m_nStartScreen) {
            case 0:
                SetScreenState(0);
                RedrawScreen(FALSE);
                break;
            case 1:
                m_nQuickStartCount = 10;
                SetScreenState(0);
                ShowQuickPlaces(1);
                RedrawScreen(FALSE);
                break;
            case 2:
                m_nStartScreen = 0;
                ShowMenu(MENUID_EASYMODE, 0, 0);
                break;
            case 3:
                // No widget screen exists in this system: the map is shown instead.
                m_nStartScreen = 0;
                SetScreenState(0);
                RedrawScreen(FALSE);
                break;
            default: break;
            }
        }
    } else {
        if (m_pCurMenu)
            SendCommand(CMD_MENU_EXIT, MAPACT_NO_REDRAW);
        SetScreenState(0);
        m_nStartScreen = 0;
        m_bPendingDirectSearch = 0;
        RedrawScreen(FALSE);
        SendCommand(CMD_SHOW_WAIT_POPUP, WAITPOPUP_PLEASE_WAIT);
        InvalidateRect(m_hWnd, nullptr, FALSE);
        UpdateWindow(m_hWnd);
        PostMessage(m_hWnd, WM_USER_ROUTE_SEARCH, kRouteReqNewGoal, 0);
    }
    g_Gps.Start();
    TakeTrafficHeldAtStart();
    if (m_nPipRequest >= 0) {
        PostCommand(CMD_PIP_MODE, m_nPipRequest);
        m_nPipRequest = -1;
    }
    if (ITpeg* tpeg = g_Modules.Tpeg(); tpeg && m_bFuelPriceService) {
        m_nOnRouteTraffic = tpeg->SetOnRouteTraffic(1);
        m_nOnRouteTraffic = tpeg->Refresh();
        m_nOnRouteTraffic = tpeg->SetOnRouteTraffic(0);
    }
    PostBroadcast(BM_NOTIFY_1015, 0);
}

void CMainFrame::TickMapReturn()
{
    if (m_nMapReturnCount != 0 || m_bSimulationStart || m_bOverView)
        return;
    if (m_nTrafficMode != kTrafficModeNone && IsRtmSelected())
        CloseRtmPopup();
    m_nMapReturnCount = -1;
    ClosePointPopup(m_bMapForMenu ? 1 : 0);
    SetMapCovered(0, 0);
    SetCarSync(1);
    if (m_nSearchKind >= 0 && m_nSearchMode >= 0 && m_nSearchMarkerSel == -1)
        ShowStatusIcon(3);
    if (GetNaviState() > 1 && !m_bRgPane && m_bRgPaneRequested)
        g_Navi.ResetPaneCursors();
}

void CMainFrame::TickSimulation()
{
    if (m_nSimulationType || !m_bSimulationStart || m_nSimStepCount != 0)
        return;
    // The navigation thread has not yet taken the last step's position: the car waits for the next
    // tick. Stepping on would drop that position (one pending simulated position at most), and on a
    // slow machine the car would pass a turn without its guidance. At the route's end this also
    // lets the last position be guided before the drive stops or starts again.
    if (!g_Navi.IsQueueEmpty())
        return;
    if (SimulationStep())
        return;
    if (!g_Profile.Byte(PS_FUNCTION, kFunctionSimRepeat)) {
        SimulationStop(0);
        m_nSimStepCount = -1;
        PostBroadcast(BM_NOTIFY_1019, 0);
        return;
    }
    m_nSimStepCount = 1;
    g_Navi.DriveInit();
    if (IRouteGuide* guide = g_Modules.RouteGuide())
        guide->StopGuidance(0);
    if (IMapData* map = g_Modules.MapData())
        map->ClearCacheAll(1);
    DebugLog(u"@@ ClearCacheAll::Simul Repeat\n");
    // Stopping the guidance engine dropped the places handed to it: the next lap gets them again.
    if (m_bRoutePoisRequested)
        if (IRouteGuide* guide = g_Modules.RouteGuide())
            guide->SetRoutePois(&m_RoutePoi);
}

void CMainFrame::TickTrafficReroute()
{
    if (!TrafficRerouteMode(m_nTrafficMode) || !m_bCttl3 || m_bOverView || m_bDetourPending || m_bRerouteBlocked ||
        m_bSimulationStart || m_nTrafficResearchCount != 0 || RouteView().searching)
        return;
    const BYTE interval = g_Profile.Byte(PS_ROUTEOPT, kRouteOptTrafficReroute);
    m_nTrafficResearchCount = interval ? interval * 50 : -1;
    DebugLog(u"ReRp 재입력: %d", m_nTrafficResearchCount);
    if (IVoiceGuide* voice = g_Modules.Voice())
        voice->PlayPrompt(u"CT00024");
    PostMessage(m_hWnd, WM_USER_ROUTE_SEARCH, kRouteReqTraffic, 0);
}

void CMainFrame::TickRouteRetry()
{
    if (m_nRouteRetryCount == -1)
        return;
    if (GetRouteCount() > 0) {
        m_nRouteRetryCount = -1;
        return;
    }
    if (m_bOverView || m_bDetourPending || m_bRerouteBlocked || m_bSimulationStart)
        return;
    if (m_nRouteRetryCount > 0) {
        --m_nRouteRetryCount;
        return;
    }
    const NaviPosRecord pos = g_Navi.GetCurrentPosition(); // the navigation thread writes m_CurPos
    // The road: the link id and the direction byte (34) of the current position record.
    if (pos.linkId2 == m_nRouteFailRoad.linkId && pos.simValue34 == m_nRouteFailRoad.direction) {
        m_nRouteRetryCount = 60;
        return;
    }
    m_nRouteRetryCount = -1;
    if (RouteView().searching)
        return;
    if (IVoiceGuide* voice = g_Modules.Voice())
        voice->PlayPrompt(u"CT00024");
    const DWORD option = m_nLastRouteOption ? m_nLastRouteOption : g_Profile.Byte(PS_ROUTEOPT, ROUTEOPT_TYPE1);
    PostMessage(m_hWnd, WM_USER_ROUTE_SEARCH, kRouteReqReroute, static_cast<LPARAM>(option));
}

void CMainFrame::TickRouteAutoSelect()
{
    if (m_nRouteAutoSelectCount != 0)
        return;
    m_nRouteAutoSelectCount = -1;
    m_bCustomRouteTypes = 0;
    if (!g_Profile.Byte(PS_ROUTEOPT, kRouteOptAutoSelect))
        return;
    g_RP.SetActiveRoute(0);
    if (g_RP.RouteSelect(1, 1))
        LogSelectedRoute();
    UpdateMapMenu(16);
    SetMapStateOverView(0, 1);
    SetCarSync(1);
    g_RP.AskAvoidHipass();
    RedrawScreen(FALSE);
}

void CMainFrame::TickMapButtonsHide()
{
    if ((!m_bMapButtons && !m_bQuickButtons) || !g_Profile.Byte(PS_SCREEN, kScreenHideButtons) ||
        m_nMapButtonsCount != 0 || !m_bCarSync || m_bButtonRepeat)
        return;
    if (m_nScreenState != 3 && m_nScreenState != 4) {
        if (m_bMapButtons) {
            m_bMapButtons = 0;
            UpdateMapMenu(2);
            PostBroadcast(BM_NOTIFY_MAP_BUTTONS, 0);
        }
        if (m_bQuickButtons) {
            m_bQuickButtons = 0;
            UpdateMapMenu(56);
            PostBroadcast(BM_NOTIFY_MAP_BUTTONS, 0);
        }
    }
    RedrawScreen(FALSE);
}

void CMainFrame::TickVoicePoll()
{
    IVoiceGuide* voice = g_Modules.Voice();
    if (!voice || !m_bAroundDbPresent)
        return;
    if (!m_bPoiAudioPlaying) {
        if (voice->IsPlaying())
            PostCommand(CMD_LIST_FLAG_SET, 0);
    } else if (!voice->IsPlaying()) {
        PostCommand(CMD_LIST_FLAG_CLEAR, 0);
    }
}

bool CMainFrame::SummaryShowsLiveData()
{
    return m_pCurMenu && m_pCurMenu->GetMenuId() == MENUID_TPEG_SUM && m_pCurMenu->GetSummaryImageKind() != 0 &&
           m_bTrafficNow == 1;
}

void CMainFrame::TickTrafficSummaryMenu()
{
    if (!m_pCurMenu || m_pCurMenu->GetMenuId() != MENUID_TPEG_SUM)
        return;
    if (m_nTpegSumRefreshCount >= 1) {
        --m_nTpegSumRefreshCount;
        return;
    }
    ResetTpegMenuRefresh();
    // Only a live summary image has a time that moves on.
    if (SummaryShowsLiveData()) {
        m_pCurMenu->UpdateTrafficTimeLabel(0);
        m_pCurMenu->Redraw();
    }
}

void CMainFrame::TickTraffic()
{
    ITpeg* tpeg = g_Modules.Tpeg();
    if (!tpeg || !TrafficRerouteMode(m_nTrafficMode))
        return;
    // 18.1: ticker and the RTM/news refresh.
    if ((tpeg->HasData(0) || tpeg->HasData(1)) && !m_bRouteBusy) {
        if (g_Profile.Byte(PS_SCREEN, kScreenTicker) && (m_nTickerSource == 1 || m_nTickerSource == 2)) {
            if (m_nRtmCount == 0 && m_nNwsCount == 0) {
                g_MugStage.SetGroupVisible(kMapMenu, 24, FALSE);
            } else {
                UpdateTickerText(-1);
                if (m_nTickerSource == 1 && m_nRtmCount == 0 && m_nNwsCount > 0)
                    m_nTickerSource = 2;
                else if (m_nTickerSource == 2 && m_nNwsCount == 0 && m_nRtmCount > 0)
                    m_nTickerSource = 1;
                ShowTicker(1);
            }
        }
        if (m_nRtmNwsRefreshCount < 1) {
            DebugLog(u"InitTimerRefreshRtmNws()");
            m_nRtmNwsRefreshCount = 180;
            if (m_bRtmPending && !m_bRtmDeferred && !m_bRtmMenuOpened)
                PostCommand(CMD_REFRESH_RTM, 0);
            if (m_bNwsPending && !m_bNwsDeferred && !m_bNwsMenuOpened)
                PostCommand(CMD_REFRESH_NWS, 0);
        } else {
            --m_nRtmNwsRefreshCount;
        }
    }
    // 18.2
    if (m_nTrafficState != m_nTrafficStateShown) {
        m_nTrafficStateShown = m_nTrafficState;
        UpdateTrafficClock(0);
    }
    // 18.3: the traffic-summary menu's time label.
    TickTrafficSummaryMenu();
    // 18.4: the traffic layer switches off; the summary's live picture keeps it, any other menu
    // holds the count-down at 0 until it is left.
    if (m_nTrafficLayerCount == 0) {
        if (!m_pCurMenu) {
            m_nTrafficLayerCount = -1;
            m_bTrafficButton = 0;
            g_MugStage.SetGroupVisible(kMapMenu, 21, FALSE);
            SetTrafficLayer(0, 1);
            if (GetRouteCount() > 0)
                g_MugStage.SetObjectVisible(kMapMenu, 4, 10, TRUE);
            RedrawScreen(FALSE);
        } else if (SummaryShowsLiveData()) {
            m_nTrafficLayerCount = -1;
        }
    }
    // 18.5: the on-route RTM refresh.
    if (!m_bSimulationStart && !m_bRouteBusy) {
        if (m_nRtmOnRouteCount == 0) {
            InitTimerRefreshRtmOnRoute();
            RtmRouteResearchOnRoute();
        } else if (m_nRtmOnRouteCount > 0) {
            --m_nRtmOnRouteCount;
        }
    }
}

void CMainFrame::TickHalfHour()
{
    if (!GuidanceRuns()) {
        m_nHalfHourCount = 1800;
        return;
    }
    SYSTEMTIME st{};
    g_Gps.GetLocalTime(&st);
    const bool counted = (st.wHour >= 13 && st.wHour <= 15) || st.wHour <= 5;
    if (!counted)
        return;
    if (m_nHalfHourCount > 0)
        --m_nHalfHourCount;
    if (m_nHalfHourCount == 0) {
        if (IRouteGuide* guide = g_Modules.RouteGuide())
            guide->HalfHourTick();
        m_nHalfHourCount = 1800;
    }
}

// The arrival panel's filling comes with the driving-information panel; here it is shown or
// hidden.
