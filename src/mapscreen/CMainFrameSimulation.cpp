// Simulated driving as the main window controls it: start and stop, the step that moves the
// virtual car on each tick, pause, speed, the fast mode in which the map flies along the route on
// timer 2 without guidance, and the seek bar. The navigation thread keeps the car's place on the
// route (CNavi's drive operations); in normal mode every step goes to the navigation thread as a
// position, which it guides like a real fix.
#include "app/Broadcast.h"
#include "app/CMainFrame.h"
#include "app/PopupWindows.h"
#include "base/DebugLog.h"
#include "base/Profile.h"
#include "guidance/RGDataViewer.h"
#include "guidance/RGPaneViewer.h"
#include "modules/CModules.h"
#include "mug/MugStage.h"
#include "nav/CGps.h"
#include "nav/CNavi.h"
#include "nav/GuideRoute.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr const char16_t* kSimulationScene = u"MapMenu";
// Function-section settings: the speed (50..200 km/h), repeat at the route's end, the map level
// at the start (0 off).
constexpr DWORD FUNCTION_SIM_SPEED = 4;
constexpr DWORD FUNCTION_SIM_REPEAT = 5;
constexpr DWORD FUNCTION_SIM_LEVEL = 6;
constexpr UINT kFastTimer = 2;
constexpr UINT kFastTimerMs = 400;

void SendPosition(const NaviPosRecord& r)
{
    NaviThreadMsg msg{};
    msg.type = THREADMSG_SETPOS;
    std::memcpy(msg.payload, &r, sizeof r);
    g_Navi.PosUpdate(msg, 1);
}

void SimulationShowObject(int group, int object, bool show)
{
    g_MugStage.SetObjectVisible(kSimulationScene, group, object, show);
}

// Length of the first route alternative, metres.
DWORD RouteLength()
{
    IGuideRoute* route = GuideRoute::Get();
    GuideRouteView view;
    return route && route->GetActiveRoute(&view) ? view.length : 0;
}

} // namespace

DWORD CMainFrame::SimulationStepDistance()
{
    const DWORD s = m_nCarSpeed;
    if (m_nSimulationType) {
        const int level = GetMapLevel();
        return static_cast<DWORD>(std::max(1, 12 - level)) * (s / 36) * 7000;
    }
    return (s / 36) * 10000;
}

int CMainFrame::SimulationStart(int type)
{
    DebugLog(u"SimulationStart(Type:%d)\n", type);
    if (g_Navi.DriveInit() != 1) {
        if (!g_pMsgBox)
            return -1;
        return MsgBoxDoModal(g_pMsgBox, u"모의주행을 실행할 수 없습니다.", u"알림", 3, 0);
    }
    g_Gps.m_bFeed = 0;
    m_nSimulationType = 0;
    m_dwSimGuideWord[0] = m_dwSimGuideWord[1] = 0;
    IMapDisplay* disp = g_Modules.Display();
    IRouteGuide* rg = g_Modules.RouteGuide();
    if (disp)
        disp->SetDrawOption(0, 11, 0);
    LonLat cursor{};
    if (disp && disp->GetCursorPos(0, &cursor))
        m_ptSimCursor = cursor;
    if (rg) {
        rg->StartSimulation(static_cast<DWORD>(m_ptSimCursor.lon), static_cast<DWORD>(m_ptSimCursor.lat));
        rg->StopGuidance(0);
    }
    if (m_pRGPaneViewer)
        m_pRGPaneViewer->ResetHighwayView();
    SimulationShowObject(4, 16, false);

    NaviPosRecord first;
    g_Navi.GetDrivePoint(&first);
    if (type != 0) {
        if (disp)
            disp->SetCenter(0, first.lon, first.lat, 16);
        PostMessage(m_hWnd, WM_USER_MAP_REFRESH, 0, 1);
        m_nSimulationType = 1;
    } else {
        SetCarSync(1);
        m_bCarSync = 1;
        // The navigation thread guides simulated positions only while the flag is up: it is raised
        // before the first one goes, so the start is guided too.
        m_bSimulationStart = 1;
        SendPosition(first);
        m_nSimulationType = 0;
    }
    if (const BYTE level = g_Profile.Byte(PS_FUNCTION, FUNCTION_SIM_LEVEL))
        SetMapLevel(level, 0);

    m_nSimStepCount = 1;
    m_NextTurn = NextTurnRecord{};
    if (rg)
        rg->GetNextTurn(&m_NextTurn);
    UpdateMapMenu(21);
    UpdateMapMenu(m_bSimPanelHidden ? 24 : 23);
    UpdateMapMenu(8);
    UpdateMapMenu(40);

    m_nCarSpeed = g_Profile.Byte(PS_FUNCTION, FUNCTION_SIM_SPEED);
    if (m_nCarSpeed < 50 || m_nCarSpeed > 200)
        m_nCarSpeed = 100;
    UpdateSpeedText();
    RefreshModeWidgets();
    m_bSimulationStart = 1;
    if (g_Modules.TrafficMode() != kTrafficModeNone)
        ShowCamDataIcon(1);
    if (type == 1)
        SetTimer(m_hWnd, kFastTimer, kFastTimerMs, nullptr);
    return 1;
}

int CMainFrame::SimulationStep()
{
    if (!g_Navi.DriveAdvance(SimulationStepDistance()))
        return 0;
    NaviPosRecord r;
    g_Navi.GetDrivePoint(&r);
    if (m_nSimulationType) {
        if (IMapDisplay* disp = g_Modules.Display()) {
            disp->SetCenter(0, r.lon, r.lat, 0);
            disp->SetSimulationSpeed(0, r.heading / 10, 0);
        }
        PostMessage(m_hWnd, WM_USER_MAP_REFRESH, 0, 1);
    } else {
        SendPosition(r);
    }
    m_nSimStepCount = 1;
    UpdateSimSeekBar();
    return 1;
}

void CMainFrame::SimulationTick(UINT timerId)
{
    if (!m_bSimulationStart)
        return;
    if ((m_nSimulationType ? kFastTimer : 1u) != timerId)
        return;
    if (m_nSimStepCount > 0)
        --m_nSimStepCount;
    if (m_nSimStepCount != 0)
        return;
    // Positions go only to an idle navigation thread; the step waits for the next tick otherwise.
    if (!m_nSimulationType && !g_Navi.IsQueueEmpty()) {
        m_nSimStepCount = 1;
        return;
    }
    if (SimulationStep())
        return;
    if (g_Profile.Byte(PS_FUNCTION, FUNCTION_SIM_REPEAT)) {
        g_Navi.DriveInit();
        if (IRouteGuide* rg = g_Modules.RouteGuide())
            rg->StopGuidance(0);
        if (IMapData* dal = g_Modules.MapData())
            dal->ClearCacheAll(1);
        DebugLog(u"@@ ClearCacheAll::Simul Repeat\n");
        m_nSimStepCount = 1;
        return;
    }
    SimulationStop(0);
}

void CMainFrame::SimulationStop(int type)
{
    DebugLog(u"SimulationStop(Type:%d)\n", type);
    m_ptSelected = PlaceRecord{};
    if (g_Modules.TrafficMode() != kTrafficModeNone) {
        ShowTpegSumOverlay(0);
        m_bInTpegSum = 0;
        m_bNowDrawTpegSum = 0;
        m_bTpegSumButton = 0;
    }
    if (m_bRgPane)
        UpdateMapMenu(39);
    SimulationShowObject(4, 25, false);
    SimulationShowObject(4, 43, false);
    if (m_bTbtList)
        HideTbtList(0);
    const bool fast = m_nSimulationType != 0;
    if (fast)
        KillTimer(m_hWnd, kFastTimer);
    IMapDisplay* disp = g_Modules.Display();
    if (disp)
        disp->SetDrawOption(0, 11, 1);
    m_nSimStepCount = -1;
    m_nCarSpeed = 0;
    m_bSimulationStart = 0;
    if (fast) {
        SetCarSync(1);
        m_bCarSync = 1;
        SimulationShowObject(0, 9, false);
        if (g_Profile.Byte(PS_SCREEN, 55))
            SimulationShowObject(0, 8, true);
    } else {
        IGuideRoute* route = GuideRoute::Get();
        GuideWaypoint w;
        LonLat target{0, 0};
        if (route && route->WaypointCount() > 0 && route->GetWaypoint(0, &w))
            target = w.pos;
        else if (route)
            route->GetGoalPos(&target);
        if (disp)
            disp->SetCursorPos(target.lon, target.lat);
        ResetSimGuidanceDisplay();
    }
    m_nSimulationType = 0;
    m_NextTurn = NextTurnRecord{};
    UpdateMapMenu(22);
    UpdateMapMenu(7);
    g_Navi.ClearDrivePoint();
    UpdateSpeedText();
    RefreshModeWidgets();
    if (g_Modules.TrafficMode() != kTrafficModeNone)
        ShowCamDataIcon(1);
    m_bDriveInfoPanel = 0;
    ShowMapButtons(1);
    if (disp) {
        for (int i = 0; i < 10; ++i) {
            disp->SetTurnMark(i, 65535);
            disp->SetTurnMarkAlt(i, 65535);
            disp->SetTurnMarkIndexed(i, 65535);
        }
    }
    RedrawScreen(0);
    ResetSearchState();
    g_Gps.m_bFeed = 1;
    // The guidance engine forgot the route POI with the simulated route: it gets it back.
    if (m_bRoutePoisRequested) {
        if (IRouteGuide* rg = g_Modules.RouteGuide())
            rg->SetRoutePois(&m_RoutePoi);
    }
    // The car mark goes back to the real car.
    const GpsFix fix = g_Gps.GetFix();
    LonLat car{g_Navi.m_nCarLon, g_Navi.m_nCarLat};
    int heading = 0;
    if (fix.valid) {
        car = {fix.lon, fix.lat};
        heading = fix.heading / 10;
    }
    if (disp)
        disp->SetCarPosition(0, car.lon, car.lat, heading, 0, -1, 9);
    m_ptMapCursor = POINT{car.lon, car.lat};
    PostBroadcast(BM_NOTIFY_1019, 0);
}

void CMainFrame::SimulationPause()
{
    if (m_nSimStepCount == -1) {
        m_nSimStepCount = 1;
        if (m_nSimulationType && m_bCarSync) {
            SetCarSync(0);
            m_bCarSync = 0;
        }
    } else {
        m_nSimStepCount = -1;
    }
}

void CMainFrame::SimulationSpeedDown()
{
    if (!m_bSimulationStart || m_nCarSpeed < 51)
        return;
    if (!m_nSimulationType) {
        m_nCarSpeed -= 50;
    } else {
        SimulationShowObject(0, 9, false);
        if (g_Profile.Byte(PS_SCREEN, 55))
            SimulationShowObject(0, 8, true);
        g_MugStage.SetObjectEnable(kSimulationScene, 10, 4, TRUE);
        m_nCarSpeed = 200;
        m_nSimulationType = 0;
        SetCarSync(1);
        m_bCarSync = 1;
        KillTimer(m_hWnd, kFastTimer);
    }
    if (m_nCarSpeed < 51)
        g_MugStage.SetObjectEnable(kSimulationScene, 10, 1, FALSE);
    UpdateSpeedText();
}

void CMainFrame::SimulationSpeedUp()
{
    if (!m_bSimulationStart)
        return;
    if (m_nCarSpeed == 50)
        g_MugStage.SetObjectEnable(kSimulationScene, 10, 1, TRUE);
    if (m_nCarSpeed >= 200) {
        if (m_nSimulationType)
            return;
        m_nSimulationType = 1;
        if (g_Profile.Byte(PS_SCREEN, 55))
            SimulationShowObject(0, 9, true);
        SimulationShowObject(0, 8, false);
        g_MugStage.SetObjectEnable(kSimulationScene, 10, 4, FALSE);
        ResetSimGuidanceDisplay();
        SetCarSync(0);
        m_bCarSync = 0;
        SetTimer(m_hWnd, kFastTimer, kFastTimerMs, nullptr);
        return;
    }
    m_nCarSpeed += 50;
    UpdateSpeedText();
}

void CMainFrame::ShowSimulationPanel(int show)
{
    if (!m_bSimulationStart || m_nScreenState != 0)
        return;
    if (show && m_bSimPanelHidden) {
        UpdateMapMenu(23);
        m_bSimPanelHidden = 0;
    } else if (!show && !m_bSimPanelHidden) {
        UpdateMapMenu(24);
        m_bSimPanelHidden = 1;
    }
}

void CMainFrame::UpdateSimSeekBar()
{
    if (m_nSimStepCount == -1)
        return;
    const DWORD length = RouteLength();
    if (length == 0)
        return;
    double f;
    if (m_nSimulationType) {
        f = g_Navi.DrivenDistance() / 1000.0 / length;
    } else {
        BYTE rg[CRGData::kBlockSize];
        if (!g_Navi.CopyCurRGData(rg) || rg[CRGData::RG_EVENT_KIND] == 7 || rg[CRGData::RG_EVENT_KIND] == 11)
            return;
        DWORD remaining = 0;
        std::memcpy(&remaining, rg + CRGData::RG_REMAIN_DISTANCE, 4);
        f = remaining >= length ? 0.0 : static_cast<double>(length - remaining) / length;
    }
    if (IsRectEmpty(&m_rcSimBar))
        g_MugStage.GetObjectRect(kSimulationScene, 10, 8, &m_rcSimBar);
    if (IsRectEmpty(&m_rcSimThumb))
        g_MugStage.GetObjectRect(kSimulationScene, 10, 14, &m_rcSimThumb);
    const int L = m_rcSimBar.left, R = m_rcSimBar.right;
    const int w = m_rcSimThumb.right - m_rcSimThumb.left;
    const int offset = static_cast<int>(f * (R - L));
    int left = L;
    if (offset > w)
        left = offset < (R - L) - w ? L + offset - w / 2 : L + (R - L) - w;
    m_rcSimThumb.right = left + w;
    m_rcSimThumb.left = left;
    m_nSimBarPos = left + w / 2; // the driven part of the bar ends under the knob
    g_MugStage.SetObjectRect(kSimulationScene, 10, 14, m_rcSimThumb.left, m_rcSimThumb.top, m_rcSimThumb.right,
                             m_rcSimThumb.bottom);
    g_MugStage.SetObjectRect(kSimulationScene, 10, 8, m_rcSimBar.left, m_rcSimBar.top, left + w / 2, m_rcSimBar.bottom);
}

void CMainFrame::SimulationSeek()
{
    m_nSimStepCount = -1;
    SimulationShowObject(4, 16, false);
    m_dwSimGuideWord[0] = m_dwSimGuideWord[1] = 0;
    HideRgPane(0);
    ClearPointMark();
    const int L = m_rcSimBar.left, R = m_rcSimBar.right;
    const double f = R > L ? std::clamp(static_cast<double>(m_nSimTouchX - L) / (R - L), 0.0, 1.0) : 0.0;
    const int w = m_rcSimThumb.right - m_rcSimThumb.left;
    const int offset = static_cast<int>(f * (R - L));
    int left = L;
    if (offset > w)
        left = offset < (R - L) - w ? L + offset - w / 2 : L + (R - L) - w;
    m_rcSimThumb.right = left + w;
    m_rcSimThumb.left = left;
    m_nSimBarPos = left + w / 2; // the driven part of the bar ends under the knob
    g_MugStage.SetObjectRect(kSimulationScene, 10, 14, m_rcSimThumb.left, m_rcSimThumb.top, m_rcSimThumb.right,
                             m_rcSimThumb.bottom);
    if (IRouteGuide* rg = g_Modules.RouteGuide())
        rg->StopGuidance(0);
    g_Navi.ResetGuidance();
    if (m_pRGDataViewer)
        m_pRGDataViewer->ClearRGData();
    if (m_pRGPaneViewer)
        m_pRGPaneViewer->Reset();
    g_Navi.DriveSeek(static_cast<DWORD>(RouteLength() * f), m_nSimulationType ? 1 : 0);
    if (m_pRGPaneViewer)
        m_pRGPaneViewer->ResetHighwayView();
    m_nSimStepCount = 1;
}

void CMainFrame::ResetSimGuidanceDisplay()
{
    SimulationShowObject(4, 16, false);
    SimulationShowObject(4, 43, false);
    g_MugStage.SetObjectText(kSimulationScene, 9, 8, u" "); // blanks keep the strip owner-drawn
    g_MugStage.SetObjectText(kSimulationScene, 9, 9, u" ");
    m_dwSimGuideWord[0] = m_dwSimGuideWord[1] = 0;
    ClearPointMark();
    if (m_bRgPane)
        HideRgPane(0);
    if (m_bTbtList)
        HideTbtList(0);
    if (m_pRGDataViewer)
        m_pRGDataViewer->ClearRGData();
    if (m_pRGPaneViewer)
        m_pRGPaneViewer->Reset();
    g_Navi.ResetGuidance();
    IRouteGuide* rg = g_Modules.RouteGuide();
    if (rg)
        rg->StopGuidance(3);
    IVoiceGuide* voice = g_Modules.Voice();
    if (voice && voice->CanPlay() == 0)
        voice->StopPoiAudio(0);
}

// The quick buttons as m_bQuickButtons has them; nothing in the traffic modes without traffic
// features (99, 90, 91).
void CMainFrame::RefreshModeWidgets()
{
    if (m_nTrafficMode == kTrafficModeNone || m_nTrafficMode == 90 || m_nTrafficMode == 91)
        return;
    UpdateMapMenu(m_bQuickButtons ? 55 : 56);
}
