// The junction view of the guidance pane over the demo data and the build's engine stand-ins:
// Jct3d_Prepare at the far range (the junction layer: map queries, areas, places, the surface
// copied back) and one Jct2DrawRoute (the layer, the route band, the car, the copy to the display
// DC), at the crossing of column 5 and row 6 of the demo grid, approached from the west.
// Goals: 20 ms for the preparation, 2 ms for a route drawing.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "base/Geometry.h"
#include "guidance/CJctCore.h"
#include "guidance/RGPaneViewer.h"
#include "modules/CModules.h"
#include "nav/CRouteSearch.h"
#include "support/BenchRoot.h"

namespace {

constexpr LonLat kJunction{45700352, 13509106};
constexpr LonLat kWest{45700352 - 1224, 13509106};
constexpr LonLat kNorth{45700352, 13509106 + 973};

struct Fixture {
    bool ok = false;
    std::vector<std::uint8_t> links;
    RGPaneViewer* pane = nullptr;

    Fixture()
    {
        bench::MakeDemoRoot("bench_pane");
        bench::ResetSettings();
        g_Modules.ReadTrafficMode();
        if (!g_Modules.LoadModules(MODULE_STARTUP) || !g_Modules.InitModules(MODULE_STARTUP, 0))
            return;
        IMapData* map = g_Modules.MapData();
        // The route: the link arriving from the west, then the one leaving to the north.
        MapLink near[16];
        const int n = map ? map->FindNearLinks(7, &kJunction, 1000, near, 16, 0, 0, 0) : 0;
        std::uint8_t west[112] = {}, north[112] = {};
        bool haveWest = false, haveNorth = false;
        for (int i = 0; i < n; ++i) {
            MapLinkRecord r{};
            if (!map->GetLink(&near[i].key, &r))
                continue;
            auto other = [&](const LonLat& p) { return (r.start.lon == p.lon && r.start.lat == p.lat) ||
                                                       (r.end.lon == p.lon && r.end.lat == p.lat); };
            std::uint8_t* e = other(kWest) ? west : other(kNorth) ? north : nullptr;
            if (!e)
                continue;
            std::memcpy(e, &near[i].key, 12);
            const bool fromJunction = r.start.lon == kJunction.lon && r.start.lat == kJunction.lat;
            e[29] = (e == west) != fromJunction ? 1 : 0;
            (e == west ? haveWest : haveNorth) = true;
        }
        if (!haveWest || !haveNorth)
            return;
        links.insert(links.end(), west, west + 112);
        links.insert(links.end(), west, west + 112);
        links.insert(links.end(), north, north + 112);
        RouteRecord& route = g_RP.m_RouteRecord[0];
        route.SetLinkList(links.data());
        route.wLinkBufferSize = 3;
        route.dwLinkCount = 3;
        g_RP.m_nActiveRoute = 0;

        pane = new RGPaneViewer();
        pane->m_fnNightTheme = [] { return 0; };
        pane->m_fnScreenState = [] { return 0; };
        pane->m_rcObj2 = pane->m_rcObj6 = pane->m_rcPane = {0, 0, 400, 480};
        if (!pane->MakePaneDcs(nullptr, 400, 480))
            return;
        pane->InitJctCore();
        BYTE* b = pane->m_RGBlock;
        auto put = [b](std::size_t at, std::uint32_t v) { std::memcpy(b + at, &v, 4); };
        b[paneblock::KIND] = 1;
        put(paneblock::CAR_POS, static_cast<std::uint32_t>(kJunction.lon - 900));
        put(paneblock::CAR_POS + 4, static_cast<std::uint32_t>(kJunction.lat));
        put(paneblock::DISTANCE, 500);
        put(paneblock::JUNCTION_POS, static_cast<std::uint32_t>(kJunction.lon));
        put(paneblock::JUNCTION_POS + 4, static_cast<std::uint32_t>(kJunction.lat));
        put(paneblock::BACK_INDEX, 1);
        put(paneblock::FORWARD_INDEX, 2);
        const std::uint16_t angle = 90, heading = 90;
        std::memcpy(b + paneblock::ANGLE, &angle, 2);
        std::memcpy(b + paneblock::HEADING, &heading, 2);
        ok = pane->m_pJctCore != nullptr && g_Modules.Graphics() != nullptr;
    }
};

Fixture& Get()
{
    static Fixture f;
    return f;
}

void BM_Jct3d_Prepare(benchmark::State& state)
{
    Fixture& f = Get();
    if (!f.ok) {
        state.SkipWithError("the demo junction cannot be set up");
        return;
    }
    g_Modules.Graphics()->SetTarget(0, 0);
    for (auto _ : state) {
        f.pane->m_bFarView = 1;
        f.pane->m_pJctCore->SetViewRange(600, 792, 0);
        f.pane->m_pJctCore->ResetFrame();
        Jct3d_Prepare(f.pane);
    }
}
BENCHMARK(BM_Jct3d_Prepare)->Unit(benchmark::kMillisecond);

void BM_Jct2DrawRoute(benchmark::State& state)
{
    Fixture& f = Get();
    if (!f.ok) {
        state.SkipWithError("the demo junction cannot be set up");
        return;
    }
    f.pane->m_pJctCore->SetViewRange(600, 792, 0);
    Jct3d_Prepare(f.pane);
    if (f.pane->m_pJctCore->StartIndex() == 0) {
        state.SkipWithError("no route around the junction");
        return;
    }
    // The route is really drawn: the overlay answers 1 on the prepared layer.
    const BYTE* b = f.pane->m_RGBlock;
    std::int32_t lon, lat;
    std::memcpy(&lon, b + paneblock::CAR_POS, 4);
    std::memcpy(&lat, b + paneblock::CAR_POS + 4, 4);
    f.pane->m_pJctCore->SetViewPoint(lon, lat, 900);
    if (!f.pane->m_pJctCore->DrawRoute(f.pane->m_dcShow.dc, 500, g_Modules.Graphics())) {
        state.SkipWithError("the route overlay draws nothing");
        return;
    }
    DWORD distance = 500;
    for (auto _ : state) {
        Jct2DrawRoute(f.pane, distance);
        distance = distance > 20 ? distance - 10 : 500;
    }
}
BENCHMARK(BM_Jct2DrawRoute)->Unit(benchmark::kMillisecond);

} // namespace
