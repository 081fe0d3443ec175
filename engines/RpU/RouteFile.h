#pragma once
// The planner's route files (Route\<name>.rp). The stand-in keeps what a route is planned from:
// its type, its points as the program hands them over (RoutePlanPoint, 196 bytes each, start first,
// goal last), the point table (22 u32) and the start's and goal's names. A file is one demo
// container of kind "KRP1" (engines/common/DemoFile.h: size, CRC and sections checked):
//
//   section  records  record
//   HEAD     1        u32 route type, u32 point count (2..24), u32 value of offset 8440, u32 0
//   PNTS     n        the points, 196 bytes each (n = the point count)
//   PTBL     1        the point table, 22 u32
//   NAME     1        start name, goal name: UTF-16 [50] each, zero-terminated
//
// The road network of the demo may change between saving and loading, so the file carries no link
// data: loading gives the points back and asks for the route to be planned again through them.

#include <cstdint>
#include <string>
#include <vector>

#include "DemoFile.h"

inline constexpr std::uint32_t kRoutePlanPointSize = 196;
inline constexpr std::uint32_t kRoutePointTableSize = 22 * 4;
inline constexpr std::uint32_t kRouteFileMaxPoints = 24;
inline constexpr std::uint32_t kRouteFileNameUnits = 50;
// What a route file may weigh: its points, the point table, the names and the head; a larger one
// is refused unread.
inline constexpr std::size_t kRouteFileMaxBytes = DemoStoreBound(kRouteFileMaxPoints, kRoutePlanPointSize, 4096);

struct RouteFileData {
    std::uint32_t routeType = 0;
    std::uint32_t value8440 = 0;
    std::vector<std::uint8_t> points;      // count × kRoutePlanPointSize
    std::uint8_t pointTable[kRoutePointTableSize] = {};
    char16_t startName[kRouteFileNameUnits] = {};
    char16_t goalName[kRouteFileNameUnits] = {};

    std::uint32_t PointCount() const { return static_cast<std::uint32_t>(points.size() / kRoutePlanPointSize); }
};

std::vector<std::uint8_t> WriteRouteFile(const RouteFileData& data);
// True when the bytes are a whole, consistent route file (2..24 points, every section present and
// of its size); the names come back terminated.
bool ReadRouteFile(std::vector<std::uint8_t> bytes, RouteFileData* out);
