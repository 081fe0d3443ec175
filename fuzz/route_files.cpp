// Feeds arbitrary bytes to the route-file reader of the planner stand-in; what it accepts it writes
// again and reads back to the same contents.

#include "RouteFile.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    RouteFileData read;
    if (!ReadRouteFile(std::vector<std::uint8_t>(data, data + size), &read))
        return 0;
    if (read.PointCount() < 2 || read.PointCount() > kRouteFileMaxPoints || read.startName[kRouteFileNameUnits - 1] ||
        read.goalName[kRouteFileNameUnits - 1])
        std::abort();
    RouteFileData again;
    if (!ReadRouteFile(WriteRouteFile(read), &again) || again.points != read.points ||
        again.routeType != read.routeType || std::memcmp(again.pointTable, read.pointTable, sizeof read.pointTable) ||
        std::memcmp(again.startName, read.startName, sizeof read.startName))
        std::abort();
    return 0;
}
