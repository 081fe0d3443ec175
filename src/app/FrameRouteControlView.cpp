// The frame's view of route control (FrameRouteView) read from g_RP; installed when the
// route-search thread starts.
#include "app/FrameRouteView.h"
#include "nav/CRouteSearch.h"

#include <algorithm>
#include <iterator>

FrameRouteView RouteControlView()
{
    // Read under the points' lock, which the route-search thread writes the routes' records under.
    CRouteSearch::PointGuard guard(g_RP);
    FrameRouteView v;
    v.selectedRoute = g_RP.m_nPrevRoute;
    v.firstRouteType = static_cast<BYTE>(g_RP.m_RouteRecord[0].dwType);
    v.searching = g_RP.m_bSearching != 0;
    v.userTrafficTime = g_RP.m_bUserTrafficTime == 1;
    LonLat start{};
    v.startValid = g_RP.GetStartPos(&start) != 0;
    v.start = start;
    v.startImplicit = g_RP.GetStart()->byOrigin == 0;
    if (const RoutePointProj* p = g_RP.GetStartProj())
        v.startProjection = {p->lon, p->lat};
    v.routeCount = g_RP.m_nRouteCount;
    v.activeRoute = g_RP.m_nActiveRoute;
    v.waypointCount = g_RP.m_nWaypointCount;
    v.firstRouteLength = g_RP.m_RouteRecord[0].dwLength;
    v.noWaypointFigures = g_RP.m_bNoWaypointFigures != 0;
    std::copy(std::begin(g_RP.m_adwWaypointDistance), std::end(g_RP.m_adwWaypointDistance), v.waypointDistance);
    if (v.selectedRoute < 3) {
        const RouteRecord& r = g_RP.m_RouteRecord[v.selectedRoute];
        v.selectedType = static_cast<int>(r.dwType);
        v.selectedLength = r.dwLength;
        v.selectedTime = r.dwTime;
    }
    return v;
}
