// Copy-data requests that change something: the map, the menus, the volume, the guidance voice,
// the window, the day/night style and the positions other programs hand over. Each runs behind
// the guards of its table row (CopyDataTable.cpp) with its record checked. Long actions are
// posted to the frame as commands and run after the sender has its result.
#include "app/Broadcast.h"
#include "app/CMainFrame.h"
#include "app/CopyDataTable.h"
#include "app/PopupWindows.h"
#include "base/DebugLog.h"
#include "base/Profile.h"
#include "base/RegConfig.h"
#include "modules/CModules.h"
#include "mug/MugStage.h"
#include "nav/CGps.h"
#include "nav/CNavi.h"
#include "nav/DatumShift.h"
#include "platform/SoundPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char16_t* kMapScene = u"MapMenu";
constexpr DWORD kScreenTrail = 50;     // Screen: driven trail ("궤적표시")
constexpr DWORD kScreenViewMode = 44;  // Screen: 0 heading-up, 1 3D, 2 north-up, 3 bird view
constexpr DWORD kScreenDayNight = 42;  // Screen: 0 automatic, 1 day, 2 night (file byte 78)
constexpr DWORD kScreenSearchReset = 68; // Screen: file byte 104
constexpr int kViewMode3D = 1;
constexpr int kGuideOptionMode = 54;   // guidance engine option of WM_USER_SET_GUIDE_MODE
constexpr int kMenuTraffic = 27;

std::int32_t I32(const BYTE* p) { return static_cast<std::int32_t>(GetLE32(p)); }

// Degrees to the NMEA form dddmm.mmmm the datum shift takes.
double DegreesToNmea(double degrees)
{
    const double whole = std::trunc(degrees);
    return whole * 100.0 + (degrees - whole) * 60.0;
}

} // namespace

LRESULT CMainFrame::OnCdExternalGpsPosition(const CopyDataRequest& request)
{
    g_Gps.Stop();
    GpsFix fix{};
    std::memcpy(&fix, request.data, sizeof fix);
    if (g_Profile.Byte(PS_SCREEN, kScreenTrail) && fix.valid)
        g_Gps.AddPosHistory(fix.lon, fix.lat, GetLE32(request.data + 8));
    NaviThreadMsg msg{};
    msg.type = THREADMSG_GPS;
    std::memcpy(msg.payload, request.data, sizeof fix);
    g_Navi.PosUpdate(msg, 0);
    return 1;
}

LRESULT CMainFrame::OnCdExitRequest(const CopyDataRequest& request)
{
    const DWORD mode = request.data ? GetLE32(request.data) : 0;
    PostCommand(CMD_EXIT_PROGRAM, mode == 1 ? 0 : mode == 2 ? 200 : 301);
    return 1;
}

LRESULT CMainFrame::OnCdPipMode(const CopyDataRequest& request)
{
    const int mode = static_cast<int>(request.code - WM_USER_PIP_MODE_1);
    if (m_nStartupCount >= 0) {
        // The one-second timer applies it when the start notice closes.
        m_nPipRequest = mode;
        return 1;
    }
    if (IsMsgBoxVisible() || IsWaitPopupVisible() || m_bOverView) {
        Broadcast(BM_NOTIFY_PIP_MODE, -1);
        return 0;
    }
    DebugLog(u"[OnCopyData] PIP_MODE(%d)\n", static_cast<int>(request.code));
    const bool stackedRoot = m_nScreenState == 5 && m_nMenuDepth == 0;
    if (stackedRoot)
        PostCommand(CMD_MENU_BACK, 0);
    if (!m_bNoticeDone && m_nStartupCount != -1)
        return 0;
    if (m_nScreenState != 0 && m_nScreenState != 3 && m_nScreenState != 4 && !stackedRoot) {
        Broadcast(BM_NOTIFY_PIP_MODE, -1);
        return 0;
    }
    if (mode != 2) {
        if (m_bRgPane)
            HideRgPane(1);
        if (m_bTbtList)
            HideTbtList(0);
    }
    PostCommand(CMD_PIP_MODE, mode);
    return 1;
}

LRESULT CMainFrame::OnCdSetVolume(const CopyDataRequest& request)
{
    const DWORD volume = std::min<DWORD>(GetLE32(request.data), 65535);
    const int level = static_cast<int>(volume * 5 / 65535);
    if (SetVolume(level, 0))
        g_Profile.Byte(PS_FUNCTION, FUNCTION_VOLUME_LEVEL) = static_cast<BYTE>(level);
    if (HoldUntilModulesReady(m_bPendingSoftVolume)) {
        DebugLog(u"*** Hold WM_SET_VOLUME (Not Success Module Init)\n");
    } else {
        SetSoftVolume();
    }
    return 1;
}

LRESULT CMainFrame::OnCdZoomIn(const CopyDataRequest&)
{
    ZoomStep(+1, 0);
    return 1;
}

LRESULT CMainFrame::OnCdZoomOut(const CopyDataRequest&)
{
    ZoomStep(-1, 0);
    return 1;
}

LRESULT CMainFrame::OnCdReturnToMap(const CopyDataRequest&)
{
    ClosePointPopup(1);
    m_bReturnPending = 0;
    ReturnToMap();
    return 1;
}

LRESULT CMainFrame::OnCdCarPosition(const CopyDataRequest&)
{
    if (g_pMsgBox && IsMsgBoxVisible())
        MsgBoxCloseNow(g_pMsgBox);
    if (m_nTrafficMode != kTrafficModeNone) {
        m_bTpegSumButton = 1;
        if (IsRtmSelected())
            CloseRtmPopup();
    }
    if (m_bOverView == 1 && !m_bOverViewSearch) {
        ExitOverview();
    } else if (m_bOverView == 2 || m_bOverViewSearch) {
        // The route choice and the search results keep the map where it is: the car is only
        // followed again once they close, so the asking program hears that the map did not move.
        SetCarSync(1);
        return 0;
    }
    ReturnToCarPosition();
    return 1;
}

LRESULT CMainFrame::OnCdRegisterCamera(const CopyDataRequest&)
{
    PostCommand(CMD_REGISTER_USER_CAMERA, 1);
    return 1;
}

LRESULT CMainFrame::OnCdShowMenu(const CopyDataRequest& request)
{
    int menu = -1;
    LPARAM param = 0;
    switch (request.code) {
    case WM_USER_MENU_AROUND: menu = 4; break;
    case WM_USER_MENU_SEARCH:
        m_bSearchEntry = 1;
        menu = 1;
        break;
    case WM_USER_MENU_SETUP: menu = 37; break;
    case WM_USER_MENU_GPS:
        if (m_bMapCovered2)
            SetMapCovered(0, 0);
        ClosePointPopup(0);
        menu = 43;
        break;
    case WM_USER_MENU_RECENT: menu = 3; break;
    case WM_USER_MENU_POINTS:
        // The point list answers the asking program with the names (2026) when it sees this.
        menu = MENUID_MAN_POINT;
        param = WM_USER_MENU_POINTS;
        break;
    case WM_USER_MENU_UNITY_SEARCH: menu = 13; break;
    case WM_USER_MENU_ADDRESS:
    case WM_USER_MENU_ADDRESS2: menu = 6; break;
    default: return 0;
    }
    ShowMenu(menu, param, 0);
    return 1;
}

LRESULT CMainFrame::OnCdDirectSearchCursor(const CopyDataRequest&)
{
    m_DirectSearch = DirectSearchRequest{WM_USER_DIRECT_SEARCH_CURSOR, 0, nullptr};
    PostCommand(CMD_DIRECT_ROUTE_SEARCH, reinterpret_cast<LPARAM>(&m_DirectSearch));
    return 1;
}

LRESULT CMainFrame::OnCd1048(const CopyDataRequest&)
{
    if (GetMapLevel() >= 7 && g_Profile.Byte(PS_SCREEN, kScreenViewMode) != kViewMode3D) {
        SetMapViewMode(kViewMode3D, 1, 1);
        RedrawMap(0);
    }
    return 1;
}

LRESULT CMainFrame::OnCdGuideVoiceOff(const CopyDataRequest&)
{
    if (GuideVoiceByte() == 0)
        return 0;
    PlaySoundW(nullptr, nullptr, 0);
    // The mute is the other program's, for this run, and holds over whichever guide set is in
    // force: the profile keeps both sets' voices, which the settings file goes on holding.
    g_Profile.MuteGuideVoice();
    if (HoldUntilModulesReady(m_bPendingGuideWav))
        return 1;
    g_Modules.ChangeGuideWav();
    Broadcast(BM_NOTIFY_GUIDE_VOICE, 0);
    return 1;
}

LRESULT CMainFrame::OnCdGuideVoiceOn(const CopyDataRequest&)
{
    if (GuideVoiceByte() != 0)
        return 0;
    // The voices kept by a mute come back; with none kept (or the set in force kept off) the
    // standard voice.
    g_Profile.EndGuideVoiceMute();
    BYTE& voice = GuideVoiceByte();
    if (voice == 0)
        voice = 2;
    g_Modules.ChangeGuideWav();
    Broadcast(BM_NOTIFY_GUIDE_VOICE, 1);
    return 1;
}

LRESULT CMainFrame::OnCdGuideVoiceRestore(const CopyDataRequest&)
{
    if (GuideVoiceByte() != 0)
        return 0;
    g_Profile.EndGuideVoiceMute();
    Broadcast(BM_NOTIFY_GUIDE_VOICE, GuideVoiceByte() != 0 ? 1 : 0);
    g_Modules.ChangeGuideWav();
    return 1;
}

LRESULT CMainFrame::OnCdGuideVoiceMode2(const CopyDataRequest&)
{
    // A voice set ends a mute: the other set gets its own voice back.
    g_Profile.EndGuideVoiceMute();
    GuideVoiceByte() = 2;
    g_Modules.ChangeGuideWav();
    return 1;
}

LRESULT CMainFrame::OnCdGpsData(const CopyDataRequest& request)
{
    // At most 256 bytes of a block are NMEA text; the decoder stops at the first zero byte.
    g_Gps.Stop();
    g_Gps.FeedGpsData(request.data, std::min<DWORD>(request.size, 256));
    return 1;
}

LRESULT CMainFrame::OnCd1053(const CopyDataRequest&)
{
    CycleViewMode();
    const bool angleButtons = m_bBirdViewAdjust && g_Profile.Byte(PS_SCREEN, kScreenViewMode) == kViewMode3D &&
                              GetMapLevel() > 6;
    if (angleButtons) {
        g_MugStage.SetObjectRangeVisible(kMapScene, 4, 26, 28, TRUE);
        g_MugStage.SetObjectEnable(kMapScene, 4, 27, m_nKeptBirdViewAngle != 4);
        g_MugStage.SetObjectEnable(kMapScene, 4, 28, m_nKeptBirdViewAngle != 0);
    } else {
        g_MugStage.SetObjectRangeVisible(kMapScene, 4, 26, 28, FALSE);
    }
    RedrawMap(0);
    return 1;
}

LRESULT CMainFrame::OnCdMenuBack(const CopyDataRequest&)
{
    if (m_nScreenState != 1)
        return 0;
    PostCommand(CMD_MENU_BACK, 0);
    return 1;
}

LRESULT CMainFrame::OnCdGotoHomeFavorite(const CopyDataRequest& request)
{
    if (m_pCurMenu)
        PostCommand(CMD_MENU_EXIT, 0);
    CloseActiveMenu(0, 0);
    const DWORD place = GetLE32(request.data);
    if (place <= 2)
        PostCommand(CMD_GOTO_HOME_FAVORITE, static_cast<LPARAM>(place));
    return 1;
}

LRESULT CMainFrame::OnCdCancelRoute(const CopyDataRequest&)
{
    StopGuidance(0, 0);
    ClearTrafficRoute();
    if (m_bOverView)
        SetMapLevel(m_nOverViewSavedLevel, 0);
    SetCarSync(1);
    if (m_bOverView == 1)
        SetMapStateOverView(0, 1);
    m_nRouteAutoSelectCount = -1;
    UpdateMapMenu(16);
    RedrawScreen(FALSE);
    return 1;
}

LRESULT CMainFrame::OnCdRegisterCursorPoint(const CopyDataRequest&)
{
    PlaceRecord place{};
    place.lon = m_ptMapCursor.x;
    place.lat = m_ptMapCursor.y;
    if (m_ptSelected.lon == m_ptMapCursor.x && m_ptSelected.lat == m_ptMapCursor.y && (m_ptSelected.lon || m_ptSelected.lat))
        place = m_ptSelected;
    ClosePointPopup(0);
    OpenRegPoint(1, &place);
    return 1;
}

LRESULT CMainFrame::OnCdRouteOverview(const CopyDataRequest&)
{
    PostCommand(CMD_PIP_MODE, 2);
    if (HasRouteType()) {
        if (m_bRgPane)
            HideRgPane(1);
        if (m_bTbtList)
            HideTbtList(0);
        CloseActiveMenu(0, 0);
        SetMapCovered(0, 0);
        UpdateMapMenu(19);
        SetMapStateOverView(1, 0);
        g_MugStage.SetObjectImageIndex(kMapScene, 7, 34, static_cast<BYTE>(10 - GetMapLevel()));
        if (g_Profile.Byte(PS_SCREEN, kScreenSearchReset))
            ResetSearchState();
        if (m_bGuideImageShown) {
            UpdateMapMenu(39);
            g_MugStage.SetObjectVisible(kMapScene, 4, 25, TRUE);
        }
    }
    RedrawScreen(FALSE);
    return 1;
}

LRESULT CMainFrame::OnCdSetTotalDistance(const CopyDataRequest& request)
{
    const DWORD km = request.code == WM_USER_SET_TOTDIST ? GetLE32(request.data) : 0;
    if (IRouteGuide* guide = g_Modules.RouteGuide())
        guide->ResetTotalDistance();
    {
        CProfile::Guard lock(g_Profile);
        g_Profile.SetOdometerBase(km);
        g_Profile.SetU32(PS_MAP, MAP_ODOMETER, km);
    }
    g_Profile.SaveLastPos();
    return 1;
}

// Centres the map (view 0, moving the car mark) on a position in system units; the map is then
// free of the car. Out of the whole-route view the map comes back to its normal view first; the
// route choice and the view a route search opened keep the map where it is, and the asking
// program hears that the map did not move (0), as it does when the display refused the position.
static LRESULT CentreMap(CMainFrame& frame, LONG lon, LONG lat)
{
    if (frame.m_bOverView == 2 || frame.m_bOverViewSearch)
        return 0;
    IMapDisplay* display = g_Modules.Display();
    if (!display)
        return 0;
    if (frame.m_bOverView == 1)
        frame.ExitOverview();
    if (display->SetCenter(0, lon, lat, 16) != 1)
        return 0;
    frame.m_ptMapCursor = POINT{lon, lat};
    frame.SetCarSync(0);
    frame.RedrawMap(0);
    return 1;
}

// A position to show lies on the globe (units to the degree given); one off it is refused as the
// GPS side refuses it, and the asking program hears that the map did not move.
static bool OnTheGlobe(const CopyDataRequest& request, std::int64_t unitsPerDegree)
{
    const std::int64_t lon = I32(request.data), lat = I32(request.data + 4);
    if (std::llabs(lon) <= 180 * unitsPerDegree && std::llabs(lat) <= 90 * unitsPerDegree)
        return true;
    DebugLog(u"[OnCopyData] %d refused: position outside the world\n", static_cast<int>(request.code));
    return false;
}

LRESULT CMainFrame::OnCdShowWgs84Pos(const CopyDataRequest& request)
{
    constexpr std::int64_t kWgs84UnitsPerDegree = 10000;
    if (!OnTheGlobe(request, kWgs84UnitsPerDegree))
        return 0;
    double lon = DegreesToNmea(I32(request.data) * 0.0001);
    double lat = DegreesToNmea(I32(request.data + 4) * 0.0001);
    ShiftDatumToBessel(&lon, &lat);
    return CentreMap(*this, RadiansToHundredthSeconds(lon), RadiansToHundredthSeconds(lat));
}

LRESULT CMainFrame::OnCdShowPos(const CopyDataRequest& request)
{
    constexpr std::int64_t kSystemUnitsPerDegree = 360000;
    if (!OnTheGlobe(request, kSystemUnitsPerDegree))
        return 0;
    if (m_pCurMenu)
        PostCommand(CMD_MENU_EXIT, 0);
    return CentreMap(*this, I32(request.data), I32(request.data + 4));
}

LRESULT CMainFrame::OnCdVolumeLevel(const CopyDataRequest& request)
{
    const DWORD level = GetLE32(request.data);
    DebugLog(u"***Set_Volume_level %d\n", static_cast<int>(level));
    if (level < 6)
        g_Profile.Byte(PS_FUNCTION, FUNCTION_VOLUME_LEVEL) = static_cast<BYTE>(level);
    if (HoldUntilModulesReady(m_bPendingSoftVolume)) {
        DebugLog(u"*** Hold WM_USER_VOLUME_LEVEL (Not Success Module Init)\n");
    } else {
        SetSoftVolume();
    }
    return 1;
}

LRESULT CMainFrame::OnCdDirectSearchPos(const CopyDataRequest& request)
{
    m_ptDirectSearch = POINT{I32(request.data), I32(request.data + 4)};
    m_DirectSearch = DirectSearchRequest{WM_USER_DIRECT_SEARCH_POS, request.size, &m_ptDirectSearch};
    PostCommand(CMD_DIRECT_ROUTE_SEARCH, reinterpret_cast<LPARAM>(&m_DirectSearch));
    return 1;
}

LRESULT CMainFrame::OnCdAddWaypoint(const CopyDataRequest& request)
{
    constexpr std::int64_t kSystemUnitsPerDegree = 360000;
    if (!OnTheGlobe(request, kSystemUnitsPerDegree))
        return 0;
    if (m_pCurMenu)
        PostCommand(CMD_MENU_EXIT, 0);
    // The answer says whether the waypoint was added (a sixth one is refused).
    const int added = AddWaypointAt(POINT{I32(request.data), I32(request.data + 4)});
    RedrawMap(0);
    return added;
}

LRESULT CMainFrame::OnCdVoiceSwitch(const CopyDataRequest& request)
{
    m_nVoiceSwitch = GetLE32(request.data);
    if (m_nVoiceSwitch <= 1)
        if (IVoiceGuide* voice = g_Modules.Voice())
            voice->SetVoiceSwitch(static_cast<int>(m_nVoiceSwitch));
    return 1;
}

LRESULT CMainFrame::OnCdHideWindow(const CopyDataRequest&)
{
    m_bExtScreen = 1;
    EnableWindow(m_hWnd, FALSE);
    Broadcast(BM_NOTIFY_WINDOW_HIDDEN, 0);
    return 1;
}

LRESULT CMainFrame::OnCdShowWindow(const CopyDataRequest&)
{
    m_bExtScreen = 0;
    EnableWindow(m_hWnd, TRUE);
    MoveWindow(m_hWnd, 0, 0, 800, 480, TRUE);
    ShowWindow(m_hWnd, SW_SHOW);
    Broadcast(BM_NOTIFY_WINDOW_SHOWN, 0);
    return 1;
}

LRESULT CMainFrame::OnCdMenuTraffic(const CopyDataRequest&)
{
    CloseActiveMenu(0, 0);
    if (g_MugStage.IsGroupVisible(kMapScene, 30)) {
        g_MugStage.SetGroupExclusive(kMapScene, 30, FALSE);
        g_MugStage.SetGroupVisible(kMapScene, 30, FALSE);
    }
    SetPoiDisplayMode(0, 0);
    Broadcast(BM_NOTIFY_1012, 0);
    ShowMenu(kMenuTraffic, 0, 0);
    return 1;
}

LRESULT CMainFrame::OnCdBroadcast1042(const CopyDataRequest&)
{
    Broadcast(BM_NOTIFY_1042, 0);
    return 1;
}

LRESULT CMainFrame::OnCdZoomBy(const CopyDataRequest& request)
{
    const std::int64_t level = static_cast<std::int64_t>(GetMapLevel()) + I32(request.data);
    SetMapLevel(static_cast<int>(std::clamp<std::int64_t>(level, 1, 10)), 0);
    return 1;
}

// Another program changed the photos: the next visit of the photo menu compares the folders again.
LRESULT CMainFrame::OnCdPhotoCheck(const CopyDataRequest&)
{
    m_bPhotoCheckDone = 0;
    return 1;
}

LRESULT CMainFrame::OnCdNoEffect(const CopyDataRequest&)
{
    return 1;
}

LRESULT CMainFrame::OnCdSetGuideMode(const CopyDataRequest& request)
{
    if (IRouteGuide* guide = g_Modules.RouteGuide())
        guide->SetGuideOption(kGuideOptionMode, static_cast<int>(GetLE32(request.data)));
    return 1;
}

LRESULT CMainFrame::OnCdGpsSetPort(const CopyDataRequest& request)
{
    // The reader reads its port and baud rate as it opens the port: they change while it is stopped.
    g_Gps.Stop();
    g_Gps.m_dwPort = GetLE32(request.data);
    g_Gps.m_dwBaud = GetLE32(request.data + 4);
    g_Gps.Start();
    if (g_pMsgBox) {
        MsgBoxDoModal(g_pMsgBox, u"GPS가 재설정 되었습니다.", u"GPS", 3, 0, 5000);
    }
    RedrawScreen(FALSE);
    return 1;
}

LRESULT CMainFrame::OnCdSetRoutePoint(const CopyDataRequest& request)
{
    const DWORD kind = GetLE32(request.data);
    if (kind > 2)
        return 0;
    const bool selected = (m_ptSelected.lon || m_ptSelected.lat) && m_ptSelected.lon == m_ptMapCursor.x &&
                          m_ptSelected.lat == m_ptMapCursor.y;
    const int set = selected ? SetRoutePointFromPlace(static_cast<int>(kind), m_ptSelected)
                             : SetRoutePointAt(static_cast<int>(kind), m_ptMapCursor);
    ClosePointPopup(0);
    RedrawScreen(FALSE);
    return set;
}

LRESULT CMainFrame::OnCdSetDayNight(const CopyDataRequest& request)
{
    const BYTE value = static_cast<BYTE>(GetLE32(request.data));
    // Only the three settings exist: anything else is not stored.
    if (value > 2) {
        DebugLog(u"[OnCopyData] WM_USER_SET_DAYNIGHT %d ignored\n", value);
        return 0;
    }
    g_Profile.Byte(PS_SCREEN, kScreenDayNight) = value;
    Broadcast(BM_NOTIFY_DAYNIGHT_SETTING, value);
    if (value == 0) {
        if (!g_RegConfig.AutoDayNight) {
            const int night = IsNightTime();
            SetMapStyle(night, night);
        }
    } else {
        SetMapStyle(value == 2, value == 2);
    }
    ApplyMapPalette();
    InvalidateRect(m_hWnd, nullptr, FALSE);
    return 1;
}

LRESULT CMainFrame::OnCdForceDayNight(const CopyDataRequest& request)
{
    const DWORD value = GetLE32(request.data);
    if (g_Profile.Byte(PS_SCREEN, kScreenDayNight) != 0 || value > 1 || value == m_bDisplayNight)
        return 0;
    SetMapStyle(static_cast<int>(value), static_cast<int>(value));
    ApplyMapPalette();
    RedrawScreen(FALSE);
    return 1;
}
