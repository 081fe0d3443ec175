// Saving and loading route files (RouteFile.h). A file is written whole by replacement
// (ReplacingFile::WriteWhole), so an interrupted save or a full disk leaves the previous file of that
// name whole.
#include "RoutePlannerEngine.h"

#include <cstdio>
#include <cstring>
#include <cerrno>

#include "RouteFile.h"
#include "base/ReplacingFile.h"
#include "platform/HostFile.h"
#include "platform/Text.h"

namespace {

static_assert(sizeof(RoutePlanPoint) == kRoutePlanPointSize);
static_assert(sizeof(RoutePointTable) == kRoutePointTableSize);

void CopyName(char16_t* out, const char16_t* name)
{
    if (name)
        u16cpy(out, kRouteFileNameUnits, name);
}

}  // namespace

int RoutePlannerEngine::SaveRoute(const char16_t* path, const RoutePlanPoint* points, const void* pointTable,
                                  int pointCount, const RouteRecord* record, const void* linkData, DWORD linkCount,
                                  const char16_t* startName, const char16_t* goalName, int routeType)
{
    if (!path || !points || pointCount < 2 || pointCount > static_cast<int>(kRouteFileMaxPoints))
        return 0;
    RouteFileData data;
    data.routeType = static_cast<std::uint32_t>(routeType);
    if (record)
        data.value8440 = record->dwValue8440;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(points);
    data.points.assign(bytes, bytes + pointCount * kRoutePlanPointSize);
    if (pointTable)
        std::memcpy(data.pointTable, pointTable, kRoutePointTableSize);
    CopyName(data.startName, startName);
    CopyName(data.goalName, goalName);
    const std::vector<std::uint8_t> file = WriteRouteFile(data);

    if (!ReplacingFile::WriteWhole(path, file.data(), file.size()))
        return 0;
    return 1;
}

int RoutePlannerEngine::LoadRoute(const char16_t* path, RoutePlanPoint* points, void* pointTable, int* pointCount,
                                  DWORD* value8440, RouteRecord* record, void* linkData, DWORD* linkCount,
                                  char16_t* startName, int startNameUnits, char16_t* goalName, int goalNameUnits,
                                  BYTE* flag)
{
    if (!path || !points || !pointCount)
        return -1;
    // Only a regular file of a route's size: a folder, a FIFO or a device under the name is
    // reported as unreadable, without blocking or reading it.
    std::vector<std::uint8_t> bytes;
    const int error = ReadRegularFile(EngineHostPath(path), bytes, kRouteFileMaxBytes);
    if (error == EFBIG)
        return -2;
    if (error != 0)
        return -1;
    RouteFileData data;
    if (!ReadRouteFile(std::move(bytes), &data))
        return -2;
    std::memcpy(points, data.points.data(), data.points.size());
    *pointCount = static_cast<int>(data.PointCount());
    if (pointTable)
        std::memcpy(pointTable, data.pointTable, kRoutePointTableSize);
    if (value8440)
        *value8440 = data.value8440;
    if (linkCount)
        *linkCount = 0;
    if (startName && startNameUnits > 0)
        u16cpy(startName, static_cast<std::size_t>(startNameUnits), data.startName);
    if (goalName && goalNameUnits > 0)
        u16cpy(goalName, static_cast<std::size_t>(goalNameUnits), data.goalName);
    if (flag)
        *flag = 0;
    return -99;
}
