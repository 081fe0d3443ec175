// Position, GPS and traffic-data commands: matched positions update the GPS level, the car icon,
// the speed and the periodic save; lost and restarted receivers and threads; traffic-data
// arrivals refresh what the map shows. Each handler runs behind the dispatcher's entry rules
// (CommandTable.cpp), which also drop the traffic commands while no traffic engine runs.
//
// Decisions:
// - The navigation thread's position quality is the fix's horizontal dilution of precision in
//   tenths (hdop): below 2.0 is the best GPS level (4), 8.0 and above the least (0).
// - A position record the navigation thread posts is read once, at the start of the handler.
#include "app/CMainFrame.h"
#include "app/Broadcast.h"
#include "app/PopupWindows.h"
#include "base/AdCheckFile.h"
#include "base/DebugLog.h"
#include "base/Profile.h"
#include "base/ProfileFile.h"
#include "base/ProfileLayout.h"
#include "base/RegConfig.h"
#include "modules/CModules.h"
#include "mug/MugStage.h"
#include "nav/CGps.h"
#include "nav/CNavi.h"
#include "platform/Clock.h"

namespace {

constexpr DWORD kCarIconByte = 95;
constexpr DWORD kPositionDayNightByte = 78; // 0 automatic
constexpr DWORD kTrailByte = 86;            // "궤적표시": the driven trail
constexpr DWORD kClockByte = 92;
constexpr const char16_t* kPositionScene = u"MapMenu";
constexpr DWORD kPeriodicSaveMs = 180000;
constexpr int kSlowSpeed = 10; // km/h

IMapDisplay* PositionDisplay()
{
    return g_Modules.Display();
}

void Notice(HWND owner, const char16_t* text, const char16_t* title, DWORD ms)
{
    MsgBoxDoModal(g_pMsgBox, text, title, 3, 0, ms);
    InvalidateRect(owner, nullptr, FALSE);
}

} // namespace

int CMainFrame::GpsLevelForQuality(int quality)
{
    if (quality < 20)
        return 4;
    if (quality < 40)
        return 3;
    if (quality < 60)
        return 2;
    if (quality < 80)
        return 1;
    return 0;
}

void CMainFrame::OnCmdNaviPosUpdate(WORD, LPARAM lParam)
{
    const auto* record = reinterpret_cast<const GpsFix*>(lParam);
    if (!record)
        return;
    const GpsFix fix = *record;
    IMapDisplay* display = PositionDisplay();
    const WORD carIcon = g_Profile.FileByte(kCarIconByte);
    if (!fix.valid) {
        if (m_nGpsLevel != 5) {
            m_nGpsLevel = m_nGpsLevelShown = 5;
            UpdateGpsIcon();
            if (display)
                display->SetCarIcon(0, static_cast<WORD>(carIcon + 1));
            // A simulated drive keeps its own speed: a fix the navigation thread took before the
            // drive started, and reports only now, must not stop the simulated car.
            if (!m_bSimulationStart) {
                m_nCarSpeed = 0;
                UpdateSpeedText();
            }
            DebugLog(u"CMD_NAVI_POS_UPDATE : no fix\n");
            PostMessage(m_hWnd, WM_USER_MAP_REFRESH, 1, 0);
        }
        if (m_nOnRouteTraffic == 0 && m_nTrafficMode != kTrafficModeNone)
            if (ITpeg* tpeg = g_Modules.Tpeg())
                m_nOnRouteTraffic = tpeg->SetOnRouteTraffic(1);
        return;
    }
    if (!m_bSimulationStart) {
        m_nCarSpeed = fix.speed > 0 ? static_cast<DWORD>(fix.speed / 10) : 0;
        UpdateSpeedText();
    }
    m_nGpsLevel = GpsLevelForQuality(fix.hdop);
    if (m_nGpsLevelShown > 4 && display)
        display->SetCarIcon(0, static_cast<WORD>(carIcon + 2));
    if (m_nGpsLevelShown != m_nGpsLevel) {
        DebugLog(u"CMD_NAVI_POS_UPDATE : GPS level %d\n", m_nGpsLevel);
        m_nGpsLevelShown = m_nGpsLevel;
        UpdateGpsIcon();
    }
    // The first fixes after the start-up: the map starts following the car once.
    if (!m_bSimulationStart && m_nFirstFixCountdown > 0 && !m_bSplash && --m_nFirstFixCountdown == 0) {
        DebugLog(u"CMD_NAVI_POS_UPDATE : first fix\n");
        // Route guidance waits for the first fix as well as for the end of the start-up.
        ReleaseGuidanceHold();
        if (m_bPointPopup)
            ClosePointPopup(0);
        if (m_bMapCovered)
            SetMapCovered(0, 0);
        if (!display || !display->IsOverview(0))
            SetCarSync(1);
        else
            ApplyCarOffset(1);
        // Over the main menu the point popup, closed above, must not count down to close again.
        if (m_pCurMenu && m_pCurMenu->GetMenuId() == MENUID_MAIN)
            m_nPointPopupCount = -1;
        Broadcast(BM_NOTIFY_GPS_FIX, 0);
        if (IVoiceGuide* voice = g_Modules.Voice())
            voice->PlayPrompt(u"CT00035");
        if (g_Profile.FileByte(kPositionDayNightByte) == 0 && !g_RegConfig.AutoDayNight)
            OnCmdUpdateDayNight(0, 0);
        const int mode = g_Profile.FileByte(684) ? 1 : 0;
        if (g_Profile.FileByte(369 + 40 * mode) == 1)
            if (IRouteGuide* guide = g_Modules.RouteGuide())
                guide->SetGuideOption(10, IsNightTime() ? 0 : 1);
        if (m_bMapBrowse && m_nMapBrowseSub == 0)
            ShowStatusIcon(0);
        if (display)
            display->SetCarIcon(0, static_cast<WORD>(carIcon + 2));
    }
    if (m_nCarSpeed < kSlowSpeed) {
        if (m_nOnRouteTraffic == 0 && m_nTrafficMode != kTrafficModeNone)
            if (ITpeg* tpeg = g_Modules.Tpeg())
                m_nOnRouteTraffic = tpeg->SetOnRouteTraffic(1);
    } else {
        const DWORD now = GetTickCount();
        if (now - m_dwLastSaveTick > kPeriodicSaveMs) {
            m_dwLastSaveTick = now;
            SaveLastPosition();
            ProfileSave(g_Profile, PROFILE_SAVE_MISC);
            ProfileSave(g_Profile, PROFILE_SAVE_SCREEN);
            if (g_Modules.m_nRtmState || g_Modules.m_nNwsState)
                ProfileSave(g_Profile, PROFILE_SAVE_TRAFFIC);
        }
        if (m_nOnRouteTraffic && m_nTrafficMode != kTrafficModeNone) {
            const int menu = m_pCurMenu ? m_pCurMenu->GetMenuId() : -1;
            if (menu != 11 && menu != 28)
                if (ITpeg* tpeg = g_Modules.Tpeg())
                    m_nOnRouteTraffic = tpeg->SetOnRouteTraffic(0);
        }
    }
    AutoZoom();
    if (!m_bSimulationStart && g_Profile.FileByte(kTrailByte))
        AddTrailPoint(fix.lon, fix.lat);
}

void CMainFrame::OnCmdGpsNoSignal(WORD, LPARAM)
{
    DebugLog(u"CMD_GPS_NO_SIGNAL\n");
    if (m_nGpsLevel == 6)
        return;
    m_nGpsLevel = m_nGpsLevelShown = 6;
    UpdateGpsIcon();
    if (IMapDisplay* display = PositionDisplay())
        display->SetCarIcon(0, 0);
    if (g_Profile.FileByte(kClockByte))
        g_MugStage.SetObjectRangeVisible(kPositionScene, 17, 0, 11, FALSE);
    g_Gps.InvalidateLocalTime();
    InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CMainFrame::OnCmdReceiveCamDataComplete(WORD, LPARAM)
{
    DebugLog(u"수신:CMD_RECEIVE_CAM_DATA_COMPLETE\n");
    if (m_nTrafficMode != 4)
        if (IVoiceGuide* voice = g_Modules.Voice())
            voice->PlayPrompt(u"CT00040");
    ShowCamDataIcon(1);
    InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CMainFrame::OnCmdCamDataUpdateResult(WORD, LPARAM lParam)
{
    if (lParam == 1) {
        if (IVoiceGuide* voice = g_Modules.Voice())
            voice->PlayPrompt(u"CT00041");
        Notice(m_hWnd, u"카메라 데이터 업데이트를\n완료하였습니다.", u"", 0);
    } else {
        Notice(m_hWnd, u"카메라 데이터 업데이트에\n실패하였습니다.", u"", 0);
    }
    ShowCamDataIcon(0);
    InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CMainFrame::OnCmdTpegRtmUpdated(WORD, LPARAM lParam)
{
    m_bRtmPending = 1;
    m_dwRtmTime = static_cast<DWORD>(lParam);
    if (m_bRtmDeferred) {
        m_bRtmDeferred = 0;
        PostCommand(CMD_REFRESH_RTM, 1);
    }
}

void CMainFrame::OnCmdTpegNwsUpdated(WORD, LPARAM lParam)
{
    m_bNwsPending = 1;
    m_dwNwsTime = static_cast<DWORD>(lParam);
    if (m_bNwsDeferred) {
        m_bNwsDeferred = 0;
        PostCommand(CMD_REFRESH_NWS, 1);
    }
}

void CMainFrame::OnCmdTpegCttSumUpdated(WORD, LPARAM lParam)
{
    m_bCttSum = 1;
    if (g_Modules.m_byBSType == 0)
        if (IRouteGuide* guide = g_Modules.RouteGuide())
            guide->OnTrafficSummary();
    m_dwSumTime = static_cast<DWORD>(lParam);
    UpdateTrafficClock(static_cast<DWORD>(lParam));
}

void CMainFrame::OnCmdRefreshRtm(WORD, LPARAM lParam)
{
    ITpeg* tpeg = g_Modules.Tpeg();
    if (!tpeg)
        return;
    SYSTEMTIME clock{};
    g_Gps.GetLocalTime(&clock);
    m_nRtmAccess = tpeg->SetRtmAccess(FALSE, &clock);
    DebugLog(u"SetRtmAccess(FALSE)_TPEG모듈 RTM 접근(%d)\n", m_nRtmAccess);
    m_bRtmPending = 0;
    if (m_nRtmAccess == 0) {
        DebugLog(u"SetRtmAccess(FALSE)_TPEG모듈 Fail\n");
        if (lParam == 1)
            m_bRtmDeferred = 1;
        return;
    }
    if (!GetRefreshRtmData()) {
        if (lParam == 1)
            m_bRtmDeferred = 1;
        DebugLog(u"SetRtmAccess(FALSE)_Fail Data 0\n");
        m_nRtmAccess = 0;
        return;
    }
    if (m_bRtmOnRouteGuide && !GetGuideRtmData())
        ResetRtmSelection();
    if (lParam == 1 && m_nTickerSource == 0 && g_Profile.FileByte(101) && m_nRtmCount > 0) {
        m_nTickerSource = 1;
        if (!m_bMapBrowse && !m_bPointPopup && !m_bMapCovered && !m_bOverView && !IsActiveMenuOpen())
            ShowTicker(1);
    }
    PostCommand(CMD_TPEG_TIME_REFRESH, static_cast<LPARAM>(m_dwRtmTime));
    m_nRtmAccess = 0;
}

void CMainFrame::OnCmdRefreshNws(WORD, LPARAM lParam)
{
    ITpeg* tpeg = g_Modules.Tpeg();
    if (!tpeg)
        return;
    m_nNwsAccess = tpeg->SetNwsAccess(FALSE);
    DebugLog(u"***(2)SetNwsAccess(FALSE)_TPEG모듈 NWS 접근(%d)\n", m_nNwsAccess);
    m_bNwsPending = 0;
    if (m_nNwsAccess == 0) {
        DebugLog(u"SetNwsAccess(FALSE)_TPEG모듈 Fail\n");
        if (lParam == 1)
            m_bNwsDeferred = 1;
        return;
    }
    if (!GetRefreshNewsData()) {
        if (lParam == 1)
            m_bNwsDeferred = 1;
        DebugLog(u"SetNwsAccess(FALSE)_Fail Data 0\n");
        m_nNwsAccess = 0;
        return;
    }
    if (lParam == 1 && m_nTickerSource == 0 && g_Profile.FileByte(101) && m_nNwsCount > 0) {
        m_nTickerSource = 2;
        if (!m_bMapBrowse && !m_bPointPopup && !m_bMapCovered && !m_bOverView && !IsActiveMenuOpen())
            ShowTicker(1);
    }
    PostCommand(CMD_TPEG_TIME_REFRESH, static_cast<LPARAM>(m_dwNwsTime));
    m_nNwsAccess = 0;
}

void CMainFrame::OnCmdGetGuideRtmOnRoute(WORD, LPARAM)
{
    if (!m_bSimulationStart)
        GetGuideRtmData();
    DebugLog(u"**GetGuideRtmDataOnRoute()\n");
}

void CMainFrame::OnCmdClearRtmGuideOnRoute(WORD, LPARAM lParam)
{
    if (lParam != 0 && lParam != 1)
        return;
    ResetRtmSelection();
    DebugLog(u"**ClearRtmGuideOnRoute()\n");
}

void CMainFrame::OnCmdTpegTimeRefresh(WORD, LPARAM lParam)
{
    UpdateTrafficClock(static_cast<DWORD>(lParam));
}

// Fuel prices are on the air: the map's traffic buttons offer them. The traffic buttons are laid
// out again as they stand: shown (with the fuel button) or hidden behind the button that shows
// them.
void CMainFrame::OnCmdTpegEvent10008(WORD, LPARAM)
{
    if (!g_Modules.m_nOilState)
        return;
    m_bFuelPriceService = 1;
    if (!m_bOilOnMap)
        DebugLog(u"{Places} fuel prices on the map\n");
    m_bOilOnMap = 1; // the prices show on the map from now on
    if (!m_bSimulationStart)
        UpdateMapMenu(m_bQuickButtons ? 55 : 56);
}

void CMainFrame::OnCmdTpegSetParseStatus(WORD, LPARAM lParam)
{
    ITpeg* tpeg = g_Modules.Tpeg();
    if (!tpeg)
        return;
    DebugLog(u"[TPEG]SetParseStatus Before(%d)\n", static_cast<int>(lParam));
    const int result = tpeg->SetParseStatus(lParam == 0 ? 1 : 0);
    DebugLog(u"[TPEG]SetParseStatus After(%d)\n", result);
    g_MugStage.ClearAllCache();
    if (lParam != 0) {
        DebugLog(u"@@ ClearDispParcel  Start!!\n");
        if (IMapDisplay* display = PositionDisplay())
            display->ClearDispParcel(0);
        DestroyInstant();
        DebugLog(u"@@ ClearDispParcel  End\n!!");
    }
}

// The receiver was switched to another port from the settings: it is restarted there when a
// receiver answers on it.
void CMainFrame::OnCmdGpsReset(WORD, LPARAM lParam)
{
    if (lParam < 0 || lParam > 255 || !ProbeGpsPort(static_cast<int>(lParam), g_Gps.m_dwBaud))
        return;
    g_Gps.Stop();
    g_Gps.SetGpsPort(static_cast<DWORD>(lParam));
    g_Gps.Start();
    Notice(m_hWnd, u"GPS가 재설정 되었습니다.", u"GPS", 5000);
    DebugLog(u"GPS 설정 변경 완료\n");
}

void CMainFrame::OnCmdDiskFull(WORD, LPARAM lParam)
{
    if (lParam == 0)
        Notice(m_hWnd, u"저장공간이 부족합니다.\n 5 MB의 여유공간이 필요합니다.", u"", 0);
    InvalidateRect(m_hWnd, nullptr, FALSE);
}

// The first GPS time of the run: the trip's start is kept (the driving-information panel shows it),
// the month's statistics file is opened and the start counted.
void CMainFrame::OnCmdGpsTimeSet(WORD, LPARAM)
{
    SYSTEMTIME clock{};
    g_Gps.GetLocalTime(&clock);
    if (m_stTripStart.wYear == 0 && clock.wYear != 0)
        m_stTripStart = clock;
    if (g_AdCheck.Open(&clock, g_Profile.UserDataFolder()) == 1)
        g_AdCheck.AddRecord(1, nullptr);
}

void CMainFrame::OnCmdTpegCttl3Updated(WORD, LPARAM lParam)
{
    if (!m_bCttl3) {
        PostCommand(CMD_ARM_PERIODIC_RESEARCH, 0);
        m_bCttl3 = 1;
    }
    if (!m_pCurMenu)
        if (IMapDisplay* display = PositionDisplay())
            display->RefreshTraffic(0);
    ResetGuideTrafficState();
    UpdateTrafficClock(static_cast<DWORD>(lParam));
}

void CMainFrame::OnCmdTpegResetCttl3(WORD, LPARAM)
{
    if (IMapDisplay* display = PositionDisplay())
        display->RefreshTraffic(0);
    m_bCttl3 = 0;
}

void CMainFrame::OnCmdTpegResetCttSum(WORD, LPARAM)
{
    m_bCttSum = 0;
    if (IRouteGuide* guide = g_Modules.RouteGuide())
        guide->EnableTraffic();
}

// A fault ended the GPS reader: a new one is started on the same port.
void CMainFrame::OnCmdGpsRestart(WORD, LPARAM)
{
    DebugLog(u"CMD_GPS_RESTART : g_Gps.Stop\n");
    g_Gps.Stop();
    DebugLog(u"CMD_GPS_RESTART : g_Gps.Start\n");
    g_Gps.Start();
}

// The navigation thread ended after a failed wait: a new one takes the queue over.
void CMainFrame::OnCmdNaviRestart(WORD, LPARAM)
{
    DebugLog(u"CMD_NAVI_RESTART : g_Navi.Stop\n");
    g_Navi.Stop();
    g_Navi.m_bStop = 0;
    DebugLog(u"CMD_NAVI_RESTART : g_Navi.Start\n");
    g_Navi.StartThread();
}
