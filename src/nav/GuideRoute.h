#pragma once
// What guidance and simulated driving need of the route control: the selected and active route
// alternatives, their points and projections, and the link list the route manager keeps for the
// active one. The route control implements it over its own members and installs it with
// GuideRoute::Set; tests install a fake. Until one is installed there is no route.
//
// Everything here is read on the thread that asks (the navigation thread for the guidance step,
// the UI thread for preparation and simulated driving); the route control keeps its records alive
// while a route is selected.

#include "modules/IMapData.h"
#include "platform/Types.h"

#include <cstdint>
#include <string>

// A point's projection on the route (the route manager writes it at registration).
struct GuideProjection {
    LonLat pos{};           // projected position
    DWORD value = 0;        // the point's value in the route's point table
    DWORD shapeIndex = 0;   // shape-point index of the projection within its link
    int linkIndex = 0;      // index in the link list of the link that holds it
};

// The active route as guidance preparation and simulated driving read it.
struct GuideRouteView {
    const BYTE* links = nullptr;   // the route manager's link list (112-byte entries)
    DWORD linkCount = 0;
    DWORD length = 0;              // metres
    DWORD plannerValue = 0;        // the planner's value of the route record
    DWORD* guideHandle = nullptr;  // the record's guidance handle (written by preparation)
    bool learned = false;          // the route follows a learned route
    const void* startPoint = nullptr; // the route control's start and goal point records
    const void* goalPoint = nullptr;
    const void* projections = nullptr; // the record's projections as the planner keeps them
    bool haveStartProj = false;
    bool haveGoalProj = false;
    GuideProjection startProj;
    GuideProjection goalProj;
};

// A waypoint of the prepared route.
struct GuideWaypoint {
    LonLat pos{};
    std::u16string name;           // name, else the second name, else empty
    const void* projection = nullptr;
};

class IGuideRoute {
public:
    virtual ~IGuideRoute() = default;
    // The alternative whose options guidance follows (the selected one); 255 none.
    virtual int SelectedRoute() = 0;
    // The alternative shown as active; 255 none.
    virtual int ActiveRoute() = 0;
    virtual int RouteCount() = 0;
    virtual bool IsSearching() = 0;
    virtual bool IsExiting() = 0;
    virtual bool LearnedInUse() = 0;
    // The selected route belongs to a turn-by-turn route file.
    virtual bool SelectedTurnByTurn() = 0;
    // The route-type word of the selected route (the re-route request's lParam).
    virtual DWORD SelectedRouteType() = 0;
    virtual int WaypointCount() = 0;
    virtual bool GetWaypoint(int index, GuideWaypoint* waypoint) = 0;
    virtual bool GetGoalPos(LonLat* pos) = 0;
    // The active route; false when there is none.
    virtual bool GetActiveRoute(GuideRouteView* view) = 0;
    // Drops the routes (the route control's ClearRoutes with its argument).
    virtual void ClearRoutes(int how) = 0;
};

namespace GuideRoute {
// Installs the route control (null removes it). It must outlive its installation.
void Set(IGuideRoute* route);
IGuideRoute* Get();
} // namespace GuideRoute
