// The route menus' lists on the real stand-ins and the built scenes.
// - The route summary: the sections of the longest demo route (corner to corner of the demo city
//   through five waypoints, over its minor streets) taken from the guidance engine, turned into
//   the screen's items (all shown, the legs folded as on entry) and its first page of rows
//   written, as entering the screen does. Goal: under 5 ms.
// - The saved routes: 500 route files of the Route folder found, sorted and listed, and the first
//   page written. Goal: under 30 ms.
// Beside each, a memcpy of the same bytes (the section records; the files' names).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/Profile.h"
#include "menus/route/CMenuManRoute.h"
#include "menus/route/CMenuRouteSummary.h"
#include "mug/controls/CCtrlList.h"
#include "modules/CModules.h"
#include "modules/IMapData.h"
#include "modules/IRouteGuide.h"
#include "modules/IRouteManager.h"
#include "modules/IRoutePlanner.h"
#include "modules/RouteRecords.h"
#include "nav/CRouteSearch.h"
#include "platform/DevicePath.h"
#include "support/MapScreen.h"
#include "support/MemcpyReference.h"

namespace {

constexpr int kRouteFiles = 500;
constexpr DWORD kGridRowLinks = 15;

// The demo modules and the built scenes, once per program.
void Setup()
{
    static const bool done = [] {
        bench::LoadDemoModules("route_menus");
        bench::ShowMapScene();
        return true;
    }();
    (void)done;
}

LonLat LinkEnd(DWORD link, bool end)
{
    MapLinkAttributes a{};
    a.key = {0, link, 0};
    if (g_Modules.MapData()->GetLinkAttributes(&a) != 1)
        std::abort();
    return end ? a.end : a.start;
}

LonLat LinkMiddle(DWORD link)
{
    const LonLat a = LinkEnd(link, false), b = LinkEnd(link, true);
    return {(a.lon + b.lon) / 2, (a.lat + b.lat) / 2};
}

// Plans the longest route a user can make of the demo city (corner to corner through five
// waypoints, zigzagging over its minor streets) and makes it the guidance engine's selected route;
// the number of its sections.
int GuideTheLongestRoute()
{
    auto row = [](DWORD column, DWORD r) { return r * kGridRowLinks + column; };
    const std::vector<LonLat> at = {LinkEnd(row(0, 0), false), LinkMiddle(row(13, 14)), LinkMiddle(row(1, 12)),
                                    LinkMiddle(row(13, 9)),    LinkMiddle(row(1, 6)),   LinkMiddle(row(13, 3)),
                                    LinkEnd(row(14, 1), true)};
    std::vector<RoutePlanPoint> points(at.size());
    for (std::size_t i = 0; i < at.size(); ++i) {
        points[i].InitAt(at[i].lon, at[i].lat);
        points[i].option.dwWord2 = 0x10C;
    }
    auto record = std::make_unique<RouteRecord>();
    record->Empty();
    RoutePointTable table{};
    DWORD value = 0;
    RouteSearchCall call{};
    call.pPoints = points.data();
    call.dwPointCount = static_cast<DWORD>(points.size());
    call.route[0] = {record.get(), record->linkData, &record->dwLinkCount, &table, &value};
    if (g_Modules.RoutePlanner()->SearchLocalRoute(&call) != 1)
        std::abort();
    std::vector<RouteLinkEntry> entries(record->dwLinkCount);
    const auto* keys = reinterpret_cast<const MapLinkKey*>(record->linkData);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        std::memcpy(entries[i].key, &keys[i], sizeof keys[i]);
        entries[i].byDirection = keys[i].dwExtra & 1 ? 0 : 1;
        entries[i].dwLength = 1;
    }
    const DWORD view[2] = {65535, 65535};
    IRouteGuide* guide = g_Modules.RouteGuide();
    const int handle = guide->PrepareRouteEx(&at.front(), &at.back(), nullptr, entries.data(),
                                             static_cast<DWORD>(entries.size()), 0, view, 0);
    if (handle == -1)
        std::abort();
    guide->BeginPrepare(handle);
    for (std::size_t i = 1; i + 1 < at.size(); ++i)
        guide->PrepareWaypoints(at[i].lon, at[i].lat, nullptr, u"경유지");
    g_RP.SetStartPos(&at.front(), 1);
    g_RP.SetGoalPos(&at.back(), 0, 0);
    return guide->GetSectionCount();
}

// The route, guided once per program; its section count.
int Sections()
{
    Setup();
    static const int sections = GuideTheLongestRoute();
    return sections;
}

void SectionListAndFirstPage(benchmark::State& state)
{
    const int sections = Sections();
    CMenuRouteSummary menu;
    for (auto _ : state) {
        // Taken from the engine once per entry: a fresh entry each time.
        menu.m_bRecordsTaken = false;
        menu.m_bFirstBuild = 1;
        menu.m_nTop = 0;
        menu.BuildSectionList(true);
        menu.FillSectionRows(true);
        benchmark::DoNotOptimize(menu.m_Items.data());
    }
    state.SetLabel(std::to_string(sections) + " sections, " + std::to_string(menu.m_Items.size()) +
                   " listed; goal under 5 ms");
}
BENCHMARK(SectionListAndFirstPage)->Unit(benchmark::kMillisecond);

void MemcpyOfTheSections(benchmark::State& state)
{
    bench::RunMemcpy(state, static_cast<std::size_t>(Sections()) * sizeof(RouteSectionRecord));
}
BENCHMARK(MemcpyOfTheSections)->Unit(benchmark::kMillisecond);

// The Route folder with 500 route files of names as the save screen proposes them, once per
// program; the bytes of their names.
std::size_t MakeRouteFiles()
{
    Setup();
    const std::filesystem::path folder = std::filesystem::path(ToHostPath(g_Profile.UserDataFolder())) / "Route";
    std::filesystem::create_directories(folder);
    std::size_t bytes = 0;
    for (int i = 0; i < kRouteFiles; ++i) {
        const std::string name = "서울특별시 용산구 한강로동 " + std::to_string(i) + " ~ 마포구 공덕동.rp";
        std::ofstream(folder / name) << "x";
        bytes += name.size() * 2;
    }
    return bytes;
}

std::size_t RouteFileNameBytes()
{
    static const std::size_t bytes = MakeRouteFiles();
    return bytes;
}

void ListRouteFiles(benchmark::State& state)
{
    RouteFileNameBytes();
    CMenuManRoute menu;
    menu.CreateWidgets();
    for (auto _ : state) {
        menu.LoadRouteFiles();
        menu.FillRows();
    }
    state.SetLabel(std::to_string(menu.List() ? menu.List()->GetItemCount() : 0) + " files; goal under 30 ms");
    menu.Leave();
}
BENCHMARK(ListRouteFiles)->Unit(benchmark::kMillisecond);

void MemcpyOfTheNames(benchmark::State& state)
{
    bench::RunMemcpy(state, RouteFileNameBytes());
}
BENCHMARK(MemcpyOfTheNames)->Unit(benchmark::kMillisecond);

} // namespace
