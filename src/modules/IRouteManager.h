#pragma once
// The route store ("RManU.so"): registered routes with their shapes, and link geometry
// (Korea.grl). The display, the map matcher and the guidance engine read the routes it holds.
//
// Callers and what they rely on:
// - Module initialisation: Open(RouteManagerOpenRecord, 0) non-zero success.
// - Route control: RegisterRoute (non-zero success; fills the route record's link-list address,
//   link count, bounding box and hi-pass flag, and each point's projection), SetActiveRoute,
//   DeleteRoute, GetShapeFrame (null = none; the frame's u32 point count at byte 6 and the pointer
//   to its (lon, lat) points at byte 48).
// - Simulated driving and the traffic feed: GetLinkInfo fills a link information record whose
//   first 12 bytes carry the link key and id (speed value u16 at 28, road kind at 33, point count
//   u16 at 38, byte 40, direction at 41, four u16 shape indices from 60; 65535 none) and returns
//   the link's traffic value; GetLinkShape loads the link's shape (at most maxPoints points).

#include "modules/ModuleIfPair.h"
#include "platform/Types.h"

struct RouteRecord;
struct RouteMgrPoint;

// Handed to Open; zeroed first. Exchanged only with our own engine (native pointers).
struct RouteManagerOpenRecord {
    ModuleIfPair* pMapData;
    const char16_t* pszPath; // "<Data>\\Korea.grl"
};

// One entry of a registered route's link list (the route record keeps the list's address); the
// guidance engine, the map matcher and simulated driving walk it in order.
struct RouteLinkEntry {
    BYTE key[12];        // 0: link key (4 x u16) and link id (u32), as a map link key
    BYTE reserved12[12];
    DWORD dwLength;      // 24: metres; 0 for entries to be skipped
    BYTE reserved28;
    BYTE byDirection;    // 29: 0 against the link's digitised direction, else along it
    BYTE reserved30[82];
};
static_assert(sizeof(RouteLinkEntry) == 112);

// A link information record (GetLinkInfo, GetLinkShape).
struct RouteLinkInfo {
    BYTE key[12];        // 0: link key and id, set by the caller
    BYTE reserved12[16];
    WORD wSpeed;         // 28
    BYTE reserved30[3];
    BYTE byRoadKind;     // 33
    BYTE reserved34[4];
    WORD wPointCount;    // 38
    BYTE byAttr40;       // 40
    BYTE byDirection;    // 41
    BYTE reserved42[18];
    WORD wShape[4];      // 60: forward index, backward index, their speed values
    BYTE reserved68[12];
};
static_assert(sizeof(RouteLinkInfo) == 80);

class IRouteManager {
public:
    virtual DWORD GetModuleVersion() = 0;

    virtual DWORD Open(const RouteManagerOpenRecord* record, DWORD reserved) = 0;
    virtual void Close() = 0;
    // Registers a route: route id, its points (start first, goal last), the route record, its link
    // data and count, and the places of the four fields it fills.
    virtual int RegisterRoute(DWORD routeId, RouteMgrPoint* points, int pointCount, RouteRecord* record,
                              const void* linkData, WORD linkCount, void** linkList, DWORD* linkBufferSize,
                              void* boundingBox, BYTE* hipass) = 0;
    virtual void DeleteRoute(DWORD routeId) = 0;
    // The box (left/top the least longitude/latitude) of one leg of a registered route: leg 0 the
    // whole route, leg n the stretch from route point n - 1 to route point n (the start is point
    // 0). Non-zero when the route and the leg exist.
    virtual int GetRouteArea(DWORD routeId, int leg, RECT* area) = 0;
    virtual void SetActiveRoute(DWORD routeId) = 0;
    virtual const void* GetShapeFrame(DWORD routeId) = 0;
    virtual DWORD GetLinkInfo(RouteLinkInfo* record) = 0;
    // Loads the shape of the record's link: points (lon, lat pairs) and their heights, at most
    // maxPoints; the point count goes to the record's byte 38. Non-zero success.
    virtual int GetLinkShape(RouteLinkInfo* record, void* points, int maxPoints, void* heights, int selector) = 0;

protected:
    ~IRouteManager() = default;
};
