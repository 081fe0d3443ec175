#pragma once
// What the frame's map and traffic services read of route control, gathered in one place: the
// selected route, the first alternative's route type, whether a search runs and the route's
// start. RouteView() asks the installed reader: by default route control itself (g_RP); tests
// install readers of their own.

#include "base/Geometry.h"
#include "platform/Types.h"

struct FrameRouteView {
    BYTE selectedRoute = 255;  // the route alternative guided on; 255 none
    BYTE firstRouteType = 0;   // route type of alternative 0 (7: a traffic route)
    bool searching = false;    // a route search runs
    bool userTrafficTime = false; // the search plans for a departure time the user chose
    bool startValid = false;   // the start position below was read
    bool startImplicit = false; // the start was set implicitly (the car)
    LonLat start{};
    LonLat startProjection{};  // the start's projection on the active route
    int routeCount = 0;        // route alternatives held (a route exists above 0)
    BYTE activeRoute = 255;    // the highlighted alternative; 255 none
    int waypointCount = 0;
    int selectedType = 0;      // route type 1..7 of the selected route (0 none)
    DWORD selectedLength = 0;  // its length in metres
    DWORD selectedTime = 0;    // and its time in minutes
    DWORD firstRouteLength = 0; // length of route alternative 0, metres
    bool noWaypointFigures = false; // the route-progress strip shows no waypoint figures
    DWORD waypointDistance[20] = {}; // distance of each waypoint along the route, metres
};

using FrameRouteReader = FrameRouteView (*)();
// Installs a reader; null restores the default.
void SetFrameRouteReader(FrameRouteReader reader);
FrameRouteView RouteView();
// The reader over route control (g_RP), which the start-up installs.
FrameRouteView RouteControlView();
