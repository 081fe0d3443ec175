// Route control as guidance and simulated driving see it (IGuideRoute): the selected and active
// alternatives, the waypoints, the goal and the active route's link list and projections. g_RP
// installs it at start-up.
#include "nav/CRouteSearch.h"

#include "nav/GuideRoute.h"

namespace {

class RouteControlGuide final : public IGuideRoute {
public:
    // Under the points' lock, which clearing the routes and the waypoints holds.
    int SelectedRoute() override
    {
        CRouteSearch::PointGuard guard(g_RP);
        return g_RP.m_nPrevRoute;
    }
    int ActiveRoute() override
    {
        CRouteSearch::PointGuard guard(g_RP);
        return g_RP.m_nActiveRoute;
    }
    int RouteCount() override
    {
        CRouteSearch::PointGuard guard(g_RP);
        return g_RP.m_nRouteCount;
    }
    bool IsSearching() override { return g_RP.m_bSearching != 0; }
    bool IsExiting() override { return g_RP.m_bExiting != 0; }
    bool LearnedInUse() override { return g_RP.m_bLearnedInUse != 0; }
    bool SelectedTurnByTurn() override
    {
        CRouteSearch::PointGuard guard(g_RP);
        const int s = g_RP.m_nPrevRoute;
        return s < 3 && g_RP.m_RouteRecord[s].byTurnByTurn != 0;
    }
    DWORD SelectedRouteType() override
    {
        CRouteSearch::PointGuard guard(g_RP);
        const int s = g_RP.m_nPrevRoute;
        return s < 3 ? g_RP.m_RouteRecord[s].dwType : 0;
    }
    int WaypointCount() override
    {
        CRouteSearch::PointGuard guard(g_RP);
        return g_RP.m_nWaypointCount;
    }
    bool GetWaypoint(int index, GuideWaypoint* w) override
    {
        CRouteSearch::PointGuard guard(g_RP);
        if (!w || index < 0 || index >= g_RP.m_nWaypointCount || index >= kMaxWaypoints)
            return false;
        const RoutePoint& p = g_RP.m_ptWaypoint[index];
        w->pos = {p.markLon, p.markLat};
        w->name = p.szName[0] ? p.szName : p.szAddr;
        w->projection = g_RP.GetWaypointProj(index);
        return true;
    }
    bool GetGoalPos(LonLat* pos) override { return g_RP.GetGoalPos(pos) != 0; }
    bool GetActiveRoute(GuideRouteView* view) override
    {
        CRouteSearch::PointGuard guard(g_RP);
        const int a = g_RP.m_nActiveRoute;
        if (!view || a > 2)
            return false;
        RouteRecord& r = g_RP.m_RouteRecord[a];
        if (r.dwLinkCount == 0 && r.dwType != ROUTE_TYPE_ONLINE)
            return false;
        view->links = static_cast<const BYTE*>(r.LinkList());
        view->linkCount = r.wLinkBufferSize;
        view->length = r.dwLength ? r.dwLength : r.dwHead[0];
        view->plannerValue = r.dwValue8440;
        view->guideHandle = &r.dwGuideHandle;
        view->learned = (r.dwFlags & ROUTE_FLAG_LEARNED) != 0;
        view->startPoint = &g_RP.m_ptStart;
        view->goalPoint = &g_RP.m_ptGoal;
        view->projections = &g_RP.m_StartProj[a];
        const RoutePointProj& s = g_RP.m_StartProj[a];
        const RoutePointProj& g = g_RP.m_GoalProj[a];
        const RoutePointTable& t = g_RP.m_PointTable[a];
        view->haveStartProj = view->haveGoalProj = true;
        // The planner's value of a point is the index of the link that holds it.
        view->startProj = {{s.lon, s.lat}, t.dwValue[0], s.dwShapeIndex, static_cast<int>(t.dwValue[0])};
        const DWORD goalValue = t.dwValue[g_RP.m_nWaypointCount + 1 < 22 ? g_RP.m_nWaypointCount + 1 : 21];
        view->goalProj = {{g.lon, g.lat}, goalValue, g.dwShapeIndex, static_cast<int>(goalValue)};
        return true;
    }
    void ClearRoutes(int how) override { g_RP.ClearRoutes(how); }
};

RouteControlGuide g_guide;

} // namespace

void CRouteSearch::InstallGuideRoute()
{
    GuideRoute::Set(&g_guide);
}
