#pragma once
// Route control as guidance sees it, for tests: answers from fields the test sets, installed for
// the life of the object. The active route's link list is the test's own vector of entries.

#include "modules/IRouteManager.h"
#include "nav/GuideRoute.h"

#include <vector>

class FakeGuideRoute : public IGuideRoute {
public:
    FakeGuideRoute() { GuideRoute::Set(this); }
    ~FakeGuideRoute() override { GuideRoute::Set(nullptr); }

    int SelectedRoute() override { return selected; }
    int ActiveRoute() override { return active; }
    int RouteCount() override { return active == 255 ? 0 : 1; }
    bool IsSearching() override { return searching; }
    bool IsExiting() override { return exiting; }
    bool LearnedInUse() override { return false; }
    bool SelectedTurnByTurn() override { return false; }
    DWORD SelectedRouteType() override { return routeType; }
    int WaypointCount() override { return static_cast<int>(waypoints.size()); }
    bool GetWaypoint(int index, GuideWaypoint* w) override
    {
        if (index < 0 || index >= WaypointCount())
            return false;
        *w = waypoints[index];
        return true;
    }
    bool GetGoalPos(LonLat* pos) override
    {
        *pos = goal;
        return true;
    }
    bool GetActiveRoute(GuideRouteView* view) override
    {
        if (active == 255)
            return false;
        view->links = reinterpret_cast<const BYTE*>(links.data());
        view->linkCount = static_cast<DWORD>(links.size());
        view->length = length;
        view->guideHandle = &handle;
        view->startPoint = &start;
        view->goalPoint = &goal;
        view->haveStartProj = view->haveGoalProj = true;
        view->startProj = startProj;
        view->goalProj = goalProj;
        return true;
    }
    void ClearRoutes(int how) override { ++cleared; }

    int selected = 255, active = 255;
    bool searching = false, exiting = false;
    DWORD routeType = 1;
    std::vector<GuideWaypoint> waypoints;
    LonLat start{}, goal{};
    std::vector<RouteLinkEntry> links;
    DWORD length = 0;
    DWORD handle = 0;
    GuideProjection startProj, goalProj;
    int cleared = 0;
};
