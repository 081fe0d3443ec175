#include "RouteFile.h"

#include <cstring>

#include "DemoFile.h"

namespace {

struct RouteFileHead {
    std::uint32_t routeType;
    std::uint32_t pointCount;
    std::uint32_t value8440;
    std::uint32_t reserved;
};
static_assert(sizeof(RouteFileHead) == 16);

constexpr std::uint32_t kNamesSize = 2 * kRouteFileNameUnits * 2;

}  // namespace

std::vector<std::uint8_t> WriteRouteFile(const RouteFileData& data)
{
    DemoWriter writer("KRP1", 1);
    const RouteFileHead head{data.routeType, data.PointCount(), data.value8440, 0};
    writer.Add("HEAD", sizeof head, &head, 1);
    writer.Add("PNTS", kRoutePlanPointSize, data.points.data(), data.PointCount());
    writer.Add("PTBL", kRoutePointTableSize, data.pointTable, 1);
    std::uint8_t names[kNamesSize] = {};
    std::memcpy(names, data.startName, sizeof data.startName);
    std::memcpy(names + sizeof data.startName, data.goalName, sizeof data.goalName);
    writer.Add("NAME", kNamesSize, names, 1);
    return writer.Finish();
}

bool ReadRouteFile(std::vector<std::uint8_t> bytes, RouteFileData* out)
{
    DemoFile file;
    if (file.Parse(std::move(bytes), "KRP1") != DEMO_OK)
        return false;
    if (file.Count("HEAD", sizeof(RouteFileHead)) != 1 || file.Count("PTBL", kRoutePointTableSize) != 1 ||
        file.Count("NAME", kNamesSize) != 1)
        return false;
    RouteFileHead head;
    std::memcpy(&head, file.Record("HEAD", 0), sizeof head);
    if (head.pointCount < 2 || head.pointCount > kRouteFileMaxPoints ||
        file.Count("PNTS", kRoutePlanPointSize) != head.pointCount ||
        file.Find("PNTS")->recordSize != kRoutePlanPointSize)
        return false;
    out->routeType = head.routeType;
    out->value8440 = head.value8440;
    out->points.resize(head.pointCount * kRoutePlanPointSize);
    for (std::uint32_t i = 0; i < head.pointCount; ++i)
        std::memcpy(out->points.data() + i * kRoutePlanPointSize, file.Record("PNTS", i), kRoutePlanPointSize);
    std::memcpy(out->pointTable, file.Record("PTBL", 0), kRoutePointTableSize);
    const std::uint8_t* names = file.Record("NAME", 0);
    std::memcpy(out->startName, names, sizeof out->startName);
    std::memcpy(out->goalName, names + sizeof out->startName, sizeof out->goalName);
    out->startName[kRouteFileNameUnits - 1] = 0;
    out->goalName[kRouteFileNameUnits - 1] = 0;
    return true;
}
