#pragma once
// The route planner ("RpU.so"): route calculation on the road network Korea.gnw, and the route
// files (.rp) the route control saves and loads.
//
// Callers and what they rely on:
// - Module initialisation: Open("...\\Korea.gnw", map-data pair, 0, 0, 0) non-zero success, then
//   GetDataVersion.
// - Route search (on the route-search thread, between the map data's SetSearchLock(1) and (0)):
//   SearchRoute (one or two alternatives, optionally avoiding a route's links), SearchLocalRoute,
//   SearchReroute; each returns the number of routes (0 or below: failure) and writes the route
//   head, link data, link count, the value at offset 8440, the flags and the point table of each
//   route record it fills; then SetState(2).
// - Route files: SaveRoute (1 or more saved), LoadRoute (0 or more: read; -99 only the points were
//   read and the route must be searched again; other negative values: failure).
// The route records (RouteRecord, 8452 bytes), planner points (RoutePlanPoint) and the start
// record (RoutePosRecord) belong to the route control, which defines them.

#include <cstdint>

#include "modules/ModuleIfPair.h"
#include "platform/Types.h"

struct RouteRecord;
struct RoutePlanPoint;
struct RoutePosRecord;

// One route to fill: where the planner writes its results.
struct RouteSearchTarget {
    RouteRecord* pRecord;        // the route record (route head, flags)
    void* pLinkData;             // its link data
    DWORD* pLinkCount;           // the place of its link count
    void* pPointTable;           // its point table
    DWORD* pValue8440;           // the place of its value at offset 8440
};

// A list of links the main window collected (first list: pointer, count, kind; second: pointer,
// count).
struct RouteLinkList {
    const void* pLinks;
    DWORD dwCount;
    DWORD dwKind;
};

// The arguments of the three searches, in the order the calls give them. Fields a search does
// not take stay zero.
struct RouteSearchCall {
    ModuleIfPair* pTraffic;          // the TPEG pair, or null for a search without traffic
    DWORD dwTrafficFlag;             // 2 with traffic, 0 without
    const RoutePlanPoint* pPoints;   // start, waypoints, goal
    DWORD dwPointCount;
    RouteSearchTarget route[2];      // SearchRoute fills one or both; the others fill route[0]
    const void* pAvoidLinks;         // SearchRoute: the link data of a route to avoid, or null
    DWORD dwAvoidCount;
    const RoutePosRecord* pStart;
    RouteLinkList firstList;         // the main window's first link list (or zeros)
    RouteLinkList secondList;        // re-routes: the second link list (kind unused)
    DWORD dwRequestKind;             // re-routes: the main window's route request kind
};

class IRoutePlanner {
public:
    virtual DWORD GetModuleVersion() = 0;

    // Opens the road network; mapData is the map-data engine's pair. The last three: 0.
    virtual DWORD Open(const char16_t* path, ModuleIfPair* mapData, DWORD reserved1, DWORD reserved2,
                       DWORD reserved3) = 0;
    virtual void Close() = 0;
    virtual DWORD GetDataVersion() = 0;

    // Searches one or two routes through the points (two when call.route[1].pRecord is set).
    virtual int SearchRoute(const RouteSearchCall* call) = 0;
    // A local route search into call.route[0].
    virtual int SearchLocalRoute(const RouteSearchCall* call) = 0;
    // A search with traffic into call.route[0].
    virtual int SearchReroute(const RouteSearchCall* call) = 0;
    // 2 after every search.
    virtual void SetState(int state) = 0;

    // Saves a route file: points, point table, point count, route record, its link data, its link
    // count, start and goal names, route type. 1 or more saved.
    virtual int SaveRoute(const char16_t* path, const RoutePlanPoint* points, const void* pointTable, int pointCount,
                          const RouteRecord* record, const void* linkData, DWORD linkCount,
                          const char16_t* startName, const char16_t* goalName, int routeType) = 0;
    // Loads a route file. Names are written into buffers of nameUnits units each.
    virtual int LoadRoute(const char16_t* path, RoutePlanPoint* points, void* pointTable, int* pointCount,
                          DWORD* value8440, RouteRecord* record, void* linkData, DWORD* linkCount,
                          char16_t* startName, int startNameUnits, char16_t* goalName, int goalNameUnits,
                          BYTE* flag) = 0;

protected:
    ~IRoutePlanner() = default;
};
