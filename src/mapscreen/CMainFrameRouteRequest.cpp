// Route requests and their results on the main window, in their least form until the map screen's
// route screens exist: a request settles the start point (kept or taken from the car by its kind),
// drops the old routes, prepares the departure time and queues the searches of its route types; once every search has answered the first alternative is selected
// (the route choice is not there yet), or the failure's message is shown; a detour request asks
// route control for a detour around the selected route. The waypoint-order question, the link lists of re-routes and section
// avoidance and the distance check come with the route screens.
#include "app/CMainFrame.h"
#include "nav/CGps.h"
#include "app/PopupWindows.h"
#include "base/DebugLog.h"
#include "base/Profile.h"
#include "mapscreen/MapWidgets.h"
#include "modules/CModules.h"
#include "nav/CGps.h"
#include "nav/CNavi.h"
#include "nav/CRouteSearch.h"

#include <cstring>
#include <vector>

namespace {

// Whether a request of this kind keeps the start point that is set. A re-route and the searches
// with options 9 and 7 always start from the car; most repeated searches keep only a start that the
// user chose; avoiding sections keeps the start only without a fix.
bool KeepsStart(int kind, const RoutePoint& start, bool fix)
{
    switch (kind) {
    case ROUTE_REQ_REROUTE:
    case 25:
    case 26:
        return false;
    case 101:
    case 102:
    case 105:
    case 106:
    case 107:
        return start.byOrigin != 0;
    case ROUTE_REQ_AVOID_SECTIONS:
        return !fix;
    default:
        return true;
    }
}

} // namespace

void CMainFrame::SettleRouteStart(int kind, DWORD option)
{
    const bool fix = m_nGpsLevel <= 4;
    if (g_RP.GetStart()->byValid && !KeepsStart(kind, *g_RP.GetStart(), fix))
        g_RP.ClearStart();
    if (g_RP.GetStart()->byValid)
        return;
    IMapDisplay* display = g_Modules.Display();
    auto fromCursor = [&] {
        LonLat cursor{};
        if (display && display->GetCursorPos(0, &cursor))
            g_RP.SetStartPos(&cursor, 0);
    };
    if ((option == 9 && !fix) || GetNaviState() < 0) {
        fromCursor();
        return;
    }
    const NaviPosRecord car = g_Navi.GetCurrentPosition();
    if (car.onLink) {
        // On a road: the matched position with its link, so the search leaves along that road.
        RoutePoint start{};
        start.markLon = start.searchLon = car.lon;
        start.markLat = start.searchLat = car.lat;
        static_assert(sizeof start.dwLinkKey == sizeof car.linkId + sizeof car.linkId2);
        std::memcpy(start.dwLinkKey, car.linkId, sizeof car.linkId);
        std::memcpy(&start.dwLinkKey[2], &car.linkId2, sizeof car.linkId2);
        start.bySide = car.simValue34;
        start.byValid = 1;
        g_RP.SetStartFromPoint(&start, 0);
        return;
    }
    const GpsFix raw = g_Gps.GetFix();
    if (raw.valid) {
        const LonLat p{raw.lon, raw.lat};
        g_RP.SetStartPos(&p, 0);
        return;
    }
    fromCursor();
}

LRESULT CMainFrame::OnRouteSearchRequest(WPARAM wParam, LPARAM lParam)
{
    const int kind = static_cast<int>(wParam);
    m_bRouteBusy = 1;
    m_bReorderWaypoints = 0;
    SetCarSync(1);
    m_nRouteRequest = kind;
    DWORD types[3] = {static_cast<DWORD>(lParam) & 0xFFFF, 0, 0};
    if ((kind == 100 || kind == 101 || kind == 102 || kind == 105) && lParam == 0) {
        for (int i = 0; i < 3; ++i)
            types[i] = g_Profile.Byte(PS_ROUTEOPT, ROUTEOPT_TYPE1 + static_cast<DWORD>(i));
    } else if (kind == 106 || kind == 107) {
        types[0] = g_RP.m_RouteRecord[0].dwType;
    }
    if (types[0] == 0)
        types[0] = ROUTE_TYPE_RECOMMENDED;
    SettleRouteStart(kind, types[0]);
    if (types[0] != ROUTE_TYPE_ONLINE && kind != ROUTE_REQ_AVOID_SECTIONS)
        g_RP.ClearRoutes(kind);
    const int mode = g_Modules.TrafficMode();
    if (mode >= 1 && mode <= 3)
        g_RP.PrepareTrafficTime(kind == 20 ? (types[0] | (ROUTE_REQ_USER_TIME << 16)) : types[0]);

    DWORD requests[3] = {};
    int n = 0;
    if (kind == 20)
        requests[n++] = types[0] | 0x140000;
    else if (types[0] == ROUTE_TYPE_ONLINE)
        requests[n++] = ROUTE_TYPE_ONLINE;
    else if (kind == ROUTE_REQ_REROUTE)
        requests[n++] = ROUTE_TYPE_REROUTE;
    else if (types[1] == ROUTE_TYPE_RECOMMENDED2)
        requests[n++] = types[0] | (ROUTE_REQ_TWO_ROUTES << 16);
    else
        for (DWORD t : types)
            if (t != 0)
                requests[n++] = t;
    m_nPendingSearches = n;
    m_nFailedCount = 0;
    for (int i = 0; i < n; ++i)
        g_RP.RequestSearch(m_hWnd, requests[i]);
    return 1;
}

LRESULT CMainFrame::OnRouteSearchResult(WPARAM wParam, LPARAM lParam)
{
    if (wParam == WR_GPS_FIX) {
        // Every fix: the clock digits follow the GPS time.
        SYSTEMTIME now{};
        g_Gps.GetLocalTime(&now);
        if (now.wYear != 0)
            UpdateClockDigits(now);
        return 0;
    }
    if (wParam == WR_ROUTE_REQUEST_FAILED) {
        if (m_nFailedCount < sizeof m_byFailedRequest)
            m_byFailedRequest[m_nFailedCount++] = static_cast<BYTE>(lParam);
        return 0;
    }
    if (wParam == WR_ROUTE_FILE_DONE) {
        // The recent route read again at start-up: the wait popup of the start goes away.
        ShowWaitPopup(WAITPOPUP_HIDE, 0);
        return 0;
    }
    if (wParam != WR_ROUTE_SEARCH_DONE)
        return 0;
    if (--m_nPendingSearches <= 0 && m_nRouteRequest == ROUTE_REQ_DETOUR)
        SendMessage(m_hWnd, WM_USER_COMMAND, CMD_SHOW_WAIT_POPUP, WAITPOPUP_HIDE);
    const int result = static_cast<int>(lParam);
    if (result == ROUTE_RESULT_ABORTED)
        DebugLog(u"경로탐색이 중지됨\n");
    if (m_nPendingSearches > 0)
        return 0;
    // Every search of the request has answered: the first alternative becomes the route (the
    // route choice is not there yet). A detour stays beside the route it avoids.
    if (g_RP.m_nRouteCount > 0 && g_RP.m_nPrevRoute == kNoRoute) {
        g_RP.SetActiveRoute(0);
        if (g_RP.RouteSelect(1, 1)) {
            const RouteRecord& r = g_RP.m_RouteRecord[0];
            DebugLog(u"RouteSelect type %d length %d time %d links %d\n", static_cast<int>(r.dwType),
                     static_cast<int>(r.dwLength), static_cast<int>(r.dwTime), static_cast<int>(r.wLinkBufferSize));
        }
        // The selection itself ties the map to the car, or shows the route's start without a fix.
        RedrawScreen(FALSE);
        if (result > 0 && (result & ROUTE_REPLY_GOAL_RESTRICTED)) {
            MsgBoxSetText(g_pMsgBox, u"목적지 시간제 통제구간으로\n 인근 도로로 안내하였습니다.", nullptr);
            MsgBoxDoModal(g_pMsgBox, 3, 0);
        }
        g_RP.AskAvoidHipass();
        return 0;
    }
    if (result > 0 || result == ROUTE_RESULT_ABORTED)
        return 0;
    m_bRouteBusy = 0;
    if (result == ROUTE_RESULT_TOO_LONG) {
        MsgBoxSetText(g_pMsgBox, u"경로탐색에 실패하였습니다.\n(과도한 장거리 경로탐색)", nullptr);
        MsgBoxDoModal(g_pMsgBox, 3, 0);
    } else if (g_RP.m_nRouteCount == 0) {
        MsgBoxSetText(g_pMsgBox, u"경로탐색에 실패했습니다.\n다른 도로로 진입하면 잠시 후\n경로를 재탐색 합니다.", nullptr);
        MsgBoxSetTimeout(g_pMsgBox, 10000);
        MsgBoxDoModal(g_pMsgBox, 3, 0);
    }
    return 0;
}

LRESULT CMainFrame::OnRouteCancel(WPARAM wParam, LPARAM)
{
    m_bReorderWaypoints = 0;
    if (g_RP.m_nPrevRoute == kNoRoute)
        return 0;
    m_bRouteBusy = 1;
    g_Navi.ResetGuidance();
    if (IMapMatcher* mm = g_Modules.MapMatcher())
        mm->SetRoute(0, nullptr, 0);
    SetCarSync(1);
    {
        CRouteSearch::PointGuard guard(g_RP);
        g_RP.m_nRouteCount = 1;
        for (DWORD k = 1; k < 3; ++k) {
            if (IMapDisplay* disp = g_Modules.Display())
                disp->RemoveRoute(k);
            if (IRouteManager* rman = g_Modules.RouteManager())
                rman->DeleteRoute(k);
            g_RP.m_RouteRecord[k].Empty();
        }
    }
    const int mode = g_Modules.TrafficMode();
    if (mode >= 1 && mode <= 3)
        g_RP.PrepareTrafficTime(0xFFFFFFFF);
    SendMessage(m_hWnd, WM_USER_COMMAND, CMD_SHOW_WAIT_POPUP, WAITPOPUP_DEPARTURE_TIME);
    m_nRouteRequest = ROUTE_REQ_DETOUR;
    static constexpr DWORD kDetourKinds[3] = {1, 3, 5};
    {
        CRouteSearch::PointGuard guard(g_RP);
        g_RP.m_RouteRecord[g_RP.m_nPrevRoute].option.SetDetourKind(wParam < 3 ? kDetourKinds[wParam] : 0);
    }
    m_nPendingSearches = 1;
    g_RP.RequestDetour(m_hWnd);
    return 1;
}

void CMainFrame::SetOverviewRoute(const LONG* points, DWORD count)
{
    if (!m_pKoreaMap || !points || count == 0)
        return;
    std::vector<POINT> shape(count);
    for (DWORD i = 0; i < count; ++i)
        shape[i] = {points[2 * i], points[2 * i + 1]};
    m_pKoreaMap->SetRoute(shape.data(), static_cast<int>(count));
}
