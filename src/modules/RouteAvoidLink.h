#pragma once
// A link the route is to keep off (20 bytes), as the route summary's avoid search passes it on:
// IRouteGuide::BuildAvoidSections (the section indexes of the selected route, as GetSectionInfo
// numbered its records, and their count; indexes beyond the route's sections add nothing) answers
// how many it built from the links those sections cover, and the AllocErLinks of as many entries
// that follows hands them out. The main window keeps a copy as the request's first link list
// (RouteLinkList, modules/IRoutePlanner.h), which route control gives the planner with every
// search until the list is dropped; the planner takes such a link only where no other way exists.

#include "modules/IMapData.h"
#include "platform/Types.h"

#pragma pack(push, 1)
struct RouteAvoidLink {
    MapLinkKey key;     // 0: the link, as the map data keys it
    WORD wSection;      // 12: the index of the section it belongs to
    WORD wReserved;     // 14
    DWORD dwLength;     // 16: metres
};
#pragma pack(pop)
static_assert(sizeof(RouteAvoidLink) == 20);
