// Map-screen commands: map actions after the menus, places and points on the map, the split
// screen, search markers and the photo scan.
// Each handler runs behind the dispatcher's entry rules (CommandTable.cpp); those still empty
// here do nothing until their subsystems are in place.
//
// The theme search leaves its drive course (two variants of points) in the selected place's record
// before it sends the drive-course action. Its point counts come from that buffer: they are clamped to the six
// points each variant holds before they index it.
#include "app/CMainFrame.h"
#include "app/PopupWindows.h"
#include "base/DebugLog.h"
#include "base/Geometry.h"
#include "modules/CModules.h"
#include "nav/CRouteSearch.h"

#include <algorithm>
#include <cstring>

namespace {

// Map actions (lParam of CMD_MAP_ACTION and CMD_MENU_EXIT).
enum : LPARAM {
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

// The theme search's drive course: two variants of up to six points; the last point of a variant
// is its goal, the others its waypoints in order.
#pragma pack(push, 1)
struct DriveCourseRecord {
    BYTE countA;
    BYTE countB;
    LonLat pointsA[6];
    LonLat pointsB[6];
};
#pragma pack(pop)
static_assert(sizeof(DriveCourseRecord) == 98);

constexpr int kCoursePoints = 6;
constexpr std::int32_t kNoCourse = 99999999;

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
    MsgBoxSetText(g_pMsgBox, u"최적 코스로\n탐색하시겠습니까?", u"드라이브코스");
    return MsgBoxDoModal(g_pMsgBox, MSGBOX_BTN_YES, MSGBOX_BTN_NO) == MSGBOX_NO ? 1 : 2;
}

void CMainFrame::OnCmdMapAction(WORD, LPARAM lParam)
{
    DebugLog(u"CMD_MAP_ACTION(%d)\n", static_cast<int>(lParam));
    switch (lParam) {
    case kActWholeRoute:
    case kActDetour:
        if (m_bRgPane)
            HideRgPane(0);
        if (m_bTbtList)
            HideTbtList(0);
        OnRouteButton(lParam == kActWholeRoute ? 17 : 16);
        break;
    case kActRouteSearch:
    case kActRouteSearch2:
        SendMessage(m_hWnd, WM_USER_ROUTE_SEARCH, GetNaviState() == -1 ? 100 : 101, 0);
        break;
    case kActSimulation:
        SimulationStart(0);
        break;
    case kActRouteCancel:
        StopGuidance(0, 0);
        g_RP.m_bTrafficRoute = 0;
        break;
    case kActAvoidSections:
        SendMessage(m_hWnd, WM_USER_ROUTE_SEARCH, 104, 0);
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
    std::memcpy(&course, &m_ptSelected, sizeof course);
    const int countA = std::min<int>(course.countA, kCoursePoints);
    const int countB = std::min<int>(course.countB, kCoursePoints);
    if (countA == 0 && countB == 0)
        return;
    LonLat reference{};
    if (!g_RP.GetStartPos(&reference))
        if (IMapDisplay* display = g_Modules.Display())
            display->GetCursorPos(0, &reference);
    const std::int32_t dA = countA ? UtilGetDistance(&reference, &course.pointsA[0]) / 1000 : kNoCourse;
    const std::int32_t dB = countB ? UtilGetDistance(&reference, &course.pointsB[0]) / 1000 : kNoCourse;
    const int variant = ChooseDriveCourse(countA, countB, dA, dB);
    const LonLat* points = variant == 2 ? course.pointsB : course.pointsA;
    const int n = variant == 2 ? countB : countA;
    if (n == 0)
        return;
    g_RP.ClearGoal();
    g_RP.ClearWaypoints();
    for (int i = 0; i + 1 < n; ++i)
        g_RP.AddWaypointPos(&points[i], 1, 0, 0);
    g_RP.SetGoalPos(&points[n - 1], 1, 0);
    SendMessage(m_hWnd, WM_USER_ROUTE_SEARCH, 105, 0);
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

void CMainFrame::OnCmdMapShowPlace(WORD, LPARAM)
{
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
        MsgBoxSetText(g_pMsgBox, u"모의주행 중에는\n등록하실 수 없습니다.", u"사용자 카메라");
        MsgBoxDoModal(g_pMsgBox, 3, 0);
        RedrawScreen(FALSE);
        return;
    }
    RegisterUserCamera(0);
}

void CMainFrame::OnCmdMapGotoPointEx(WORD, LPARAM lParam)
{
    GotoPoint(lParam, false);
}

void CMainFrame::OnCmdPipMode(WORD, LPARAM)
{
}

void CMainFrame::OnCmdShowSearchMarkers(WORD, LPARAM)
{
}

void CMainFrame::OnCmdPhotoScanDone(WORD, LPARAM)
{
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
}

void CMainFrame::OnCmdListFlagClear(WORD, LPARAM)
{
    m_bListPreview = 0;
    SetMenuPreviewFlag(0);
}

void CMainFrame::OnCmd178(WORD, LPARAM)
{
    m_bHideRouteLabel = 0;
    ShowRouteTypeLabel();
}

void CMainFrame::OnCmdSearchMarkerSelect(WORD, LPARAM)
{
}

void CMainFrame::OnCmdMapLayout4647(WORD, LPARAM lParam)
{
    if (lParam == 0)
        UpdateMapMenu(46);
    else if (lParam == 1)
        UpdateMapMenu(47);
}

void CMainFrame::OnCmdPreviewPlace(WORD, LPARAM)
{
}
