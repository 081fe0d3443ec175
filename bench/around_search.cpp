// The searches of the around menus on the demo data, as the screens run them on entry and after a
// radius change or a new route (every tab counted, the current one last with its first page read):
// - around a point: the three default around tabs (fuel stations, charging stations, hospitals)
//   around the demo city's centre; goal 30 ms;
// - along the route: the four default along-route tabs (gasoline and diesel with their stations'
//   prices, charging stations, hospitals) along a route across the demo city; goal 30 ms.
// Beside them, the same-run limit: a memcpy of the rows a page of fuel rows holds.
#include <benchmark/benchmark.h>

#include "app/CMainFrame.h"
#include "menus/search/CMenuSearchAround.h"
#include "menus/search/CMenuSearchAroundOnRoute.h"
#include "modules/CModules.h"
#include "nav/CRouteSearch.h"
#include "support/MapScreen.h"
#include "support/MemcpyReference.h"

#include <string>

namespace {

constexpr LONG kLon = 45703412, kLat = 13510565; // the demo city's centre
// A route across the demo city from west to east.
const LONG kRouteShape[4] = {kLon - 20000, kLat, kLon + 20000, kLat};

CMainFrame* Frame()
{
    static CMainFrame* frame = [] {
        // Fuel prices on the air, with the map following the car.
        CMainFrame* f = bench::MakeFuelPriceFrame("bench_around");
        f->m_bCarSync = 1;
        g_RP.m_pRouteShape = kRouteShape;
        g_RP.m_nRouteShapeCount = 2;
        g_RP.m_nActiveRoute = 0;
        return f;
    }();
    return frame;
}

void BM_AroundThreeTabs(benchmark::State& state)
{
    if (!Frame() || !g_Modules.Search()) {
        state.SkipWithError("the engines did not open");
        return;
    }
    CMenuSearchAround menu;
    menu.Enter(0);
    menu.m_lCenterLon = kLon;
    menu.m_lCenterLat = kLat;
    for (auto _ : state) {
        menu.StartPreSearch();
        benchmark::DoNotOptimize(menu.m_aTabs[0].nCount);
    }
    state.SetLabel("goal 30 ms; tabs " + std::to_string(menu.m_nTabCount));
    menu.Leave();
}
BENCHMARK(BM_AroundThreeTabs)->Unit(benchmark::kMillisecond);

void BM_AlongRouteFourTabs(benchmark::State& state)
{
    if (!Frame() || !g_Modules.Search()) {
        state.SkipWithError("the engines did not open");
        return;
    }
    CMenuSearchAroundOnRoute menu;
    menu.Enter(0);
    for (auto _ : state) {
        menu.StartPreSearch();
        benchmark::DoNotOptimize(menu.m_aTabs[0].nCount);
    }
    state.SetLabel("goal 30 ms; tabs " + std::to_string(menu.m_nTabCount) + (menu.IsFuelPriceTab(0) ? " with" : " without") +
                   " fuel prices, stations " + std::to_string(menu.m_aTabs[0].nCount));
    menu.Leave();
}
BENCHMARK(BM_AlongRouteFourTabs)->Unit(benchmark::kMillisecond);

// The same-run limit: the bytes of a page's five fuel rows copied.
void BM_MemcpyFuelPage(benchmark::State& state) { bench::RunMemcpy(state, 5 * sizeof(FuelRouteRow)); }
BENCHMARK(BM_MemcpyFuelPage);

} // namespace
