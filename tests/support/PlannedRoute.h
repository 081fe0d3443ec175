#pragma once
// A route as the planner stand-in fills it (IRoutePlanner): the search's result, the route record
// with its link data, the point table and the value at offset 8440, and its driven links as the
// map data keys them.

#include <cstring>
#include <memory>
#include <vector>

#include "modules/IMapData.h"
#include "modules/RouteRecords.h"

struct PlannedRoute {
    int result = 0;
    std::unique_ptr<RouteRecord> record = std::make_unique<RouteRecord>();
    RoutePointTable table{};
    DWORD value = 0;
    std::vector<MapLinkKey> Steps() const
    {
        std::vector<MapLinkKey> out(record->dwLinkCount);
        std::memcpy(out.data(), record->linkData, out.size() * sizeof(MapLinkKey));
        return out;
    }
};
