// What the copy-data protocol asks of route control (g_RP) and simulated driving. Route control is
// read and changed under its point lock.
#include "app/CMainFrame.h"
#include "base/TextUtil.h"
#include "nav/CRouteSearch.h"

#include <cstring>

int CMainFrame::GetRoutePointText(int which, char16_t* text)
{
    std::memset(text, 0, kNameReplySize);
    CRouteSearch::PointGuard guard(g_RP);
    const RoutePoint& point = which == 0 ? *g_RP.GetStart() : *g_RP.GetGoal();
    if (!point.byValid)
        return 0;
    const char16_t* source = point.szName[0] ? point.szName : point.szAddr;
    constexpr std::size_t kUnits = kNameReplySize / 2;
    for (std::size_t i = 0; i + 1 < kUnits && source[i]; ++i)
        text[i] = source[i];
    return 1;
}

int CMainFrame::GetRouteCount()
{
    CRouteSearch::PointGuard guard(g_RP);
    return g_RP.m_nRouteCount;
}

int CMainFrame::HasRouteType()
{
    return g_RP.RouteGetType(0) != 0;
}

int CMainFrame::GetRouteDistTime(DWORD* metres, DWORD* time)
{
    CRouteSearch::PointGuard guard(g_RP);
    *metres = g_RP.m_RouteRecord[0].dwLength;
    *time = g_RP.m_RouteRecord[0].dwTime;
    return 1;
}

void CMainFrame::ClearTrafficRoute()
{
    g_RP.m_bTrafficRoute = 0;
}

// 1 when the waypoint was added, 0 when it was refused (the sixth one).
int CMainFrame::AddWaypointAt(const POINT& position)
{
    const LonLat p{position.x, position.y};
    return g_RP.AddWaypointPos(&p, 1, 0, 0);
}

int CMainFrame::SetRoutePointFromPlace(int kind, const PlaceRecord& place)
{
    switch (kind) {
    case 0: g_RP.SetStartFromPlace(&place, 1); return 1;
    case 1: return g_RP.AddWaypointFromPlace(&place);
    case 2: g_RP.SetGoalFromPlace(&place, 1, 0); return 1;
    default: return 0;
    }
}

int CMainFrame::SetRoutePointAt(int kind, const POINT& position)
{
    const LonLat p{position.x, position.y};
    switch (kind) {
    case 0: g_RP.SetStartPos(&p, 1); return 1;
    case 1: return g_RP.AddWaypointPos(&p, 1, 0, 0);
    case 2: g_RP.SetGoalPos(&p, 1, 0); return 1;
    default: return 0;
    }
}

void CMainFrame::StopSimulation()
{
    if (m_bSimulationStart)
        SimulationStop(0);
}
