// Map-screen commands: map actions after the menus, places and points on the map, the split
// screen, search markers and the photo scan.
// Each handler runs behind the dispatcher's entry rules (CommandTable.cpp); what they ask of the
// map screen goes through its operations on the frame.
//
// The theme search leaves its drive course (two variants of points) in the selected place's record
// before it sends the drive-course action. Its point counts come from that buffer: they are clamped
// to the six points each variant holds before they index it.
#include "app/Broadcast.h"
#include "app/CMainFrame.h"
#include "app/PopupWindows.h"
#include "base/DebugLog.h"
#include "base/Geometry.h"
#include "base/Profile.h"
#include "modules/CModules.h"
#include "mug/MugStage.h"
#include "nav/CNavi.h"
#include "nav/CRouteSearch.h"
#include "platform/Gdi.h"

#include <algorithm>
#include <cstring>

namespace {

// Map actions (lParam of CMD_MAP_ACTION and CMD_MENU_EXIT).
enum : LPARAM {
    kActMapBrowse3 = 100,
    kActMapBrowse0 = 101,
    kActWholeRoute = 102,
    kActRouteSearch = 103,
    kActDetour = 104,
    kActSimulation = 105,
    kActRouteCancel = 106,
    kActAvoidSections = 108,
    kActClosePanel = 109,
    kActDriveCourse = 110,
    kActRouteSearch2 = 200,
};


constexpr int kCoursePoints = DriveCourseRecord::POINTS;
constexpr std::int32_t kNoCourse = 99999999;

constexpr const char16_t* kMapMenu = u"MapMenu";
// The six turn-panel objects of MapMenu group 11 that the split layouts move, and the objects of
// group 23 whose rectangles they take back on the full map.
constexpr int kTurnPanelGroup = 11;
constexpr int kTurnPanelObjects[6] = {4, 5, 12, 13, 20, 21};
constexpr int kTurnPanelHomeObjects[6] = {10, 11, 14, 15, 18, 19};
constexpr DWORD kGuideLayoutByte = 89; // 1: the guidance panels sit on the split side

// A rectangle the map screen has not laid out yet (empty) leaves its object where it is.
void MoveTurnPanel(const RECT (&to)[6])
{
    for (int i = 0; i < 6; ++i)
        if (to[i].right > to[i].left && to[i].bottom > to[i].top)
            g_MugStage.SetObjectRect(kMapMenu, kTurnPanelGroup, kTurnPanelObjects[i], to[i].left, to[i].top,
                                     to[i].right, to[i].bottom);
}

} // namespace

int CMainFrame::ChooseDriveCourse(int countA, int countB, std::int32_t dA, std::int32_t dB)
{
    countA = std::clamp(countA, 0, kCoursePoints);
    countB = std::clamp(countB, 0, kCoursePoints);
    if (countA == 0 && countB == 0)
        return 0;
    if (countA == 0)
        dA = kNoCourse;
    if (countB == 0)
        dB = kNoCourse;
    if (dB > dA)
        return 1;
    return MsgBoxDoModal(g_pMsgBox, u"최적 코스로\n탐색하시겠습니까?", u"드라이브코스", MSGBOX_BTN_YES, MSGBOX_BTN_NO) == MSGBOX_NO ? 1 : 2;
}

void CMainFrame::OnCmdMapAction(WORD, LPARAM lParam)
{
    DebugLog(u"CMD_MAP_ACTION(%d)\n", static_cast<int>(lParam));
    switch (lParam) {
    case kActMapBrowse3:
    case kActMapBrowse0:
        // The map is browsed from the current view: the guidance pane steps aside.
        if (IsActiveMenuOpen())
            break;
        if (lParam == kActMapBrowse3)
            RedrawScreen(FALSE);
        UpdateMapMenu(10);
        if (!m_bMapBrowse) {
            if (m_bRgPane)
                HideRgPane(0);
            m_bMapBrowse = 1;
            m_nMapBrowseSub = lParam == kActMapBrowse3 ? 3 : 0;
            UpdateMapMenu(10);
            UpdateMapMenu(lParam == kActMapBrowse3 ? 59 : 53);
        }
        break;
    case kActWholeRoute:
    case kActDetour:
        if (m_bRgPane)
            HideRgPane(0);
        if (m_bTbtList)
            HideTbtList(0);
        OnRouteButton(lParam == kActWholeRoute ? 17 : 16, 0);
        break;
    case kActRouteSearch:
    case kActRouteSearch2:
        RequestRouteSearch(GetNaviState() == -1 ? 100 : 101, false);
        break;
    case kActSimulation:
        SimulationStart(0);
        break;
    case kActRouteCancel:
        StopGuidance(0, 0);
        g_RP.m_bTrafficRoute = 0;
        break;
    case kActAvoidSections:
        RequestRouteSearch(104, false);
        break;
    case kActClosePanel:
        if (IsActiveMenuOpen())
            CloseActiveMenu(1, 1);
        break;
    case kActDriveCourse:
        RouteAlongDriveCourse();
        break;
    default:
        break;
    }
}

// The drive course the theme search left in the selected place's buffer: the variant nearer to
// the route start (or to the map cursor without one) becomes the goal and waypoints.
void CMainFrame::RouteAlongDriveCourse()
{
    DriveCourseRecord course{};
    std::memcpy(&course, DriveCourse(), sizeof course);
    const int countA = std::min<int>(course.countA, kCoursePoints);
    const int countB = std::min<int>(course.countB, kCoursePoints);
    if (countA == 0 && countB == 0)
        return;
    LonLat reference{};
    if (!g_RP.GetStartPos(&reference))
        if (IMapDisplay* display = g_Modules.Display())
            display->GetCursorPos(0, &reference);
    // The record is packed: its points are copied out to aligned arrays before use.
    LonLat pointsA[kCoursePoints]{}, pointsB[kCoursePoints]{};
    std::memcpy(pointsA, course.pointsA, sizeof pointsA);
    std::memcpy(pointsB, course.pointsB, sizeof pointsB);
    const std::int32_t dA = countA ? UtilGetDistance(&reference, &pointsA[0]) / 1000 : kNoCourse;
    const std::int32_t dB = countB ? UtilGetDistance(&reference, &pointsB[0]) / 1000 : kNoCourse;
    const int variant = ChooseDriveCourse(countA, countB, dA, dB);
    const LonLat* points = variant == 2 ? pointsB : pointsA;
    const int n = variant == 2 ? countB : countA;
    if (n == 0)
        return;
    g_RP.ClearGoal();
    g_RP.ClearWaypoints();
    for (int i = 0; i + 1 < n; ++i)
        g_RP.AddWaypointPos(&points[i], 1, 0, 0);
    g_RP.SetGoalPos(&points[n - 1], 1, 0);
    RequestRouteSearch(105, false);
}

// A chosen place on the map (the dispatcher has brought the map scene back): the map is centred
// on it unless it is already, and the point popup opens (107) or the map is only shown (133).
void CMainFrame::GotoPoint(LPARAM lParam, bool popup)
{
    if (!lParam)
        return;
    if (m_nTrafficMode != kTrafficModeNone && IsRtmSelected())
        CloseRtmPopup();
    m_bPointShown = 1;
    POINT pos{};
    if (m_pCurMenu && m_pCurMenu->GetMenuId() == 2) {
        const auto* bare = reinterpret_cast<const std::int32_t*>(lParam);
        pos = POINT{bare[0], bare[1]};
    } else {
        m_ptSelected = *reinterpret_cast<const PlaceRecord*>(lParam);
        pos = POINT{m_ptSelected.lon, m_ptSelected.lat};
    }
    bool centred = true;
    if (pos.x == m_ptMapCursor.x && pos.y == m_ptMapCursor.y) {
        SetCarSync(0);
        StartMapReturnCountdown();
    } else {
        m_ptMapCursor = pos;
        SetCarSync(0);
        StartMapReturnCountdown();
        IMapDisplay* display = g_Modules.Display();
        centred = display && display->SetCenter(0, pos.x, pos.y, 0) == 1;
    }
    if (centred) {
        if (m_bRgPane)
            HideRgPane(0);
        if (m_bTbtList)
            HideTbtList(0);
        if (!popup) {
            m_bHideRouteLabel = 1;
            RedrawScreen(FALSE);
            SendCommand(CMD_SHOW_WAIT_POPUP, 0);
            return;
        }
        ShowPointPopup(1);
    }
    RedrawScreen(FALSE);
    SendCommand(CMD_SHOW_WAIT_POPUP, 0);
}

void CMainFrame::OnCmdMapGotoPoint(WORD, LPARAM lParam)
{
    GotoPoint(lParam, true);
}

// A place a search or point menu shows on the map (the dispatcher has brought the map scene back):
// centred unless it already is, flat and unrotated, with its point popup.
void CMainFrame::OnCmdMapShowPlace(WORD, LPARAM lParam)
{
    if (!lParam)
        return;
    m_bPaintPending = 1;
    if (m_nTrafficMode != kTrafficModeNone && IsRtmSelected())
        CloseRtmPopup();
    m_bPointShown = 1;
    m_ptSelected = *reinterpret_cast<const PlaceRecord*>(lParam);
    ComposeSearchPointName();
    if (!IsActiveMenuOpen()) {
        const int menu = m_pCurMenu ? m_pCurMenu->GetMenuId() : -1;
        if ((menu == MENUID_TPEG_OIL || menu == MENUID_SEARCH_THEME) && !m_bFuelMarkerShown)
            ClearSearchMarkers();
    } else {
        g_MugStage.SetGroupAllVisible(kMapMenu, 18, FALSE);
        g_MugStage.SetObjectVisible(kMapMenu, 0, 25, FALSE);
        CloseActiveMenu(0, 0);
    }
    const POINT pos{m_ptSelected.lon, m_ptSelected.lat};
    IMapDisplay* display = g_Modules.Display();
    if (pos.x != m_ptMapCursor.x || pos.y != m_ptMapCursor.y) {
        m_ptMapCursor = pos;
        SetCarSync(0);
        StartMapReturnCountdown();
        if (!display || display->SetCenter(0, pos.x, pos.y, 0) != 1) {
            // The map stays where it was: no popup.
            RedrawScreen(FALSE);
            SendCommand(CMD_SHOW_WAIT_POPUP, 0);
            return;
        }
    } else {
        SetCarSync(0);
        StartMapReturnCountdown();
    }
    if (m_bRgPane)
        HideRgPane(0);
    if (m_bTbtList)
        HideTbtList(1);
    if (display)
        display->SetRotation(0, 0, 0);
    if (m_bCarSync)
        ApplyCarOffset(0);
    Apply3DView(0);
    g_MugStage.SetObjectRangeSelect(kMapMenu, 15, 11, 21, FALSE);
    if (m_nSearchKind >= 0 && m_nSearchKind <= 10)
        g_MugStage.SetObjectSelect(kMapMenu, 15, 11 + m_nSearchKind, TRUE);
    g_MugStage.SetObjectVisible(kMapMenu, 4, 2, FALSE);
    if (display)
        display->SetDrawOption(0, 8, 0);
    m_bSuppress3DBuilding = 1;
    SendCommand(CMD_SHOW_WAIT_POPUP, 0);
    ShowPointPopup(1);
    Broadcast(BM_NOTIFY_MENU_HIDE, 0);
    RedrawScreen(FALSE);
}

void CMainFrame::OnCmdReloadUserPoints(WORD, LPARAM)
{
    if (LoadMyPoint())
        RedrawScreen(FALSE);
}

void CMainFrame::OnCmdRegisterCurrentPoint(WORD, LPARAM)
{
    PlaceRecord record{};
    OpenRegPoint(0, &record);
}

void CMainFrame::OnCmdRegisterUserCamera(WORD, LPARAM lParam)
{
    if (lParam != 1) {
        RegisterUserCamera(1);
        return;
    }
    if (m_bSimulationStart) {
        MsgBoxDoModal(g_pMsgBox, u"모의주행 중에는\n등록하실 수 없습니다.", u"사용자 카메라", 3, 0);
        RedrawScreen(FALSE);
        return;
    }
    RegisterUserCamera(0);
}

void CMainFrame::OnCmdMapGotoPointEx(WORD, LPARAM lParam)
{
    GotoPoint(lParam, false);
}

// The split screen: layout 1 or 2 (lParam 0, 1) puts the map beside the guidance; 2 gives the
// whole screen back to the map.
void CMainFrame::OnCmdPipMode(WORD, LPARAM lParam)
{
    const bool panelsOnSplitSide = g_Profile.FileByte(kGuideLayoutByte) == 1;
    const bool split = m_nScreenState == 3 || m_nScreenState == 4;
    if (lParam == 0 || lParam == 1) {
        SetCarSync(1);
        SetMapViewLayout(static_cast<int>(lParam) + 1);
        SetCarAnchor(0);
        // Panels on the split side come over to the map's half: the turn panel's pictures and
        // texts mirrored, its six laid-out objects moved to the split rectangles below.
        if (panelsOnSplitSide && !split) {
            ClearTurnPanel();
            MirrorTurnPanelTexts();
            // On the map's half the six keep the order of the panels on the left (mirrored
            // back, a distance would follow its unit) until a split rectangle is laid out.
            if (m_bTurnPanelRectsKept) {
                RECT home[6]{};
                std::copy_n(m_rcTurnPanelHome, 6, home);
                MoveTurnPanel(home);
            }
        }
        m_nScreenState = static_cast<BYTE>(lParam == 0 ? 3 : 4);
        MoveTurnPanel(m_rcSplitTurnPanel[lParam]);
    } else if (lParam == 2 && split) {
        g_Navi.ResetPaneCursors();
        SetMapViewLayout(0);
        m_nScreenState = 0;
        m_bPipButtons = 1;
        if (IMapDisplay* display = g_Modules.Display())
            display->SetDrawOption(0, 11, 1);
        if (panelsOnSplitSide) {
            ClearTurnPanel();
            MirrorTurnPanelTexts();
            RECT home[6]{};
            for (int i = 0; i < 6; ++i)
                g_MugStage.GetObjectRect(kMapMenu, 23, kTurnPanelHomeObjects[i], &home[i]);
            MoveTurnPanel(home);
        }
    }
    if (!m_bRgPane && !m_bOverView)
        RefreshTurnPanel(1);
    Broadcast(BM_NOTIFY_PIP_MODE, static_cast<int>(lParam));
    RedrawScreen(FALSE);
}

// The fuel station a menu chose is kept and marked on the map.
void CMainFrame::OnCmdShowSearchMarkers(WORD, LPARAM lParam)
{
    if (!lParam)
        return;
    ClearSearchMarkers();
    m_bFuelMarkerShown = 1;
    std::memcpy(m_KeptOilStation, reinterpret_cast<const void*>(lParam), sizeof m_KeptOilStation);
    UpdateMapMenu(32);
    RedrawScreen(FALSE);
}

void CMainFrame::OnCmdPhotoScanDone(WORD, LPARAM lParam)
{
    if (m_pCurMenu && m_pCurMenu->GetMenuId() == MENUID_DIDAZAZ)
        m_pCurMenu->OnScanDone(lParam);
    if (g_pWaitPopup && WaitPopupIsVisible(g_pWaitPopup))
        WaitPopupHide(g_pWaitPopup);
}

void CMainFrame::OnCmd167(WORD, LPARAM)
{
    ResetSearchState();
    ShowCarPlaceInfo();
}

void CMainFrame::OnCmdClearSearchMarkers(WORD, LPARAM lParam)
{
    if (lParam != 0)
        ClearSearchResultList();
    ClearSearchMarkers();
}

void CMainFrame::OnCmd169(WORD, LPARAM)
{
    ShowCarPlaceInfo();
}

void CMainFrame::OnCmdListFlagSet(WORD, LPARAM)
{
    m_bListPreview = 1;
    SetPoiAudioPlaying(1);
}

void CMainFrame::OnCmdListFlagClear(WORD, LPARAM)
{
    SetMenuPreviewFlag(0);
    SetPoiAudioPlaying(0);
}

void CMainFrame::OnCmd178(WORD, LPARAM)
{
    m_bHideRouteLabel = 0;
    ShowRouteTypeLabel();
}

// The search-result markers after a menu changed the selection (146: the menu keeps the guidance
// panes as they are).
void CMainFrame::OnCmdSearchMarkerSelect(WORD, LPARAM lParam)
{
    if ((m_nSearchMode == 0 || m_nSearchMode == 1) && lParam != 146 && !IsActiveMenuOpen()) {
        m_bClosingPanes = 1;
        CloseGuidePanes();
        m_bClosingPanes = 0;
    }
    const bool traffic = m_nTrafficMode != 0 && m_nTrafficMode != 2 && m_nTrafficMode != 3;
    if (!traffic && !m_bFuelPriceService)
        return;
    if (m_nSearchMode == 1 && m_nSearchMarkerSel >= 0) {
        m_bSearchOnMap = 1;
        UpdateMapMenu(32);
        if (m_nSearchKind == 4)
            LookupPlaceInfo(0);
    } else if (m_nSearchMode == 0 && m_bSearchOnMap) {
        UpdateMapMenu(32);
    }
}

void CMainFrame::OnCmdMapLayout4647(WORD, LPARAM lParam)
{
    if (lParam == 0)
        UpdateMapMenu(46);
    else if (lParam == 1)
        UpdateMapMenu(47);
}

// The place of the current menu's map-preview panel is drawn on the preview map (view 2) beside
// the menu; the main map (view 0) stays where it was. The menu map's cursor is the place.
void CMainFrame::OnCmdPreviewPlace(WORD, LPARAM)
{
    if (!m_pCurMenu)
        return;
    if (const PlaceRecord* place = m_pCurMenu->PreviewPlace())
        m_ptSelected = *place;
    if (m_ptSelected.lon == 0 || m_ptSelected.lat == 0)
        return;
    m_ptPreview = POINT{m_ptSelected.lon, m_ptSelected.lat};
    m_ptMenuMapCursor = m_ptPreview;
    IMapDisplay* display = g_Modules.Display();
    if (!display || display->SetCenter(2, m_ptPreview.x, m_ptPreview.y, 16) != 1)
        return;
    HDC dc = GetDC(m_hWnd);
    m_pCurMenu->Paint(dc);
    SetCarSync(0);
    RedrawMap(0);
    ReleaseDC(m_hWnd, dc);
}

void CMainFrame::RequestRouteSearch(WPARAM kind, bool post)
{
    if (post)
        PostMessage(m_hWnd, WM_USER_ROUTE_SEARCH, kind, 0);
    else
        SendMessage(m_hWnd, WM_USER_ROUTE_SEARCH, kind, 0);
}
