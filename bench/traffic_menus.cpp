// The traffic menus on the demo data:
// - fuel prices: the stations within 10 km of the demo city's centre loaded into the three fuel
//   tabs and sorted by distance, sorted again by price, and every page of the gasoline tab's rows
//   written, as the screen does on a radius change, a sort and paging; goal 10 ms.
// Beside it, the same-run limit: a memcpy of the station records the three tabs hold.
#include <benchmark/benchmark.h>

#include "app/CMainFrame.h"
#include "menus/traffic/CMenuTpegOil.h"
#include "modules/CModules.h"
#include "support/MapScreen.h"
#include "support/MemcpyReference.h"

#include <string>

namespace {

constexpr LONG kFuelCentreLon = 45703412, kFuelCentreLat = 13510565; // the demo city's centre

CMainFrame* FuelFrame()
{
    static CMainFrame* frame = bench::MakeFuelPriceFrame("bench_traffic");
    return frame;
}

// The stations the three tabs hold.
int HeldStations(const CMenuTpegOil& menu)
{
    int n = 0;
    for (int tab = 0; tab < OilStations::kTabs; ++tab)
        n += menu.m_Stations.Count(tab);
    return n;
}

void BM_FuelStationsWithin10Km(benchmark::State& state)
{
    if (!FuelFrame() || !g_Modules.Search()) {
        state.SkipWithError("the engines did not open");
        return;
    }
    CMenuTpegOil menu;
    menu.Enter(0);
    if (!g_Modules.m_hOilPriceDb) {
        state.SkipWithError("the fuel prices did not open");
        menu.Leave();
        return;
    }
    menu.m_lSearchLon = kFuelCentreLon;
    menu.m_lSearchLat = kFuelCentreLat;
    menu.m_nRadius = 2;
    int pages = 0;
    for (auto _ : state) {
        menu.LoadStations(false);
        menu.m_Stations.Sort(true);
        pages = 0;
        for (int top = 0; top < menu.m_Stations.Count(0); top += CMenuTpegOil::kRowsPerPage, ++pages) {
            menu.m_anTop[0] = top;
            menu.FillOilRows(0, false);
        }
        benchmark::DoNotOptimize(menu.m_anTop[0]);
    }
    state.SetLabel("goal 10 ms; stations " + std::to_string(HeldStations(menu)) + " in the tabs, gasoline pages " +
                   std::to_string(pages));
    menu.Leave();
}
BENCHMARK(BM_FuelStationsWithin10Km)->Unit(benchmark::kMillisecond);

// The same-run limit: the station records of the three tabs copied.
void BM_MemcpyFuelStations(benchmark::State& state)
{
    std::size_t bytes = 0;
    if (FuelFrame() && g_Modules.Search()) {
        CMenuTpegOil menu;
        menu.Enter(0);
        menu.m_lSearchLon = kFuelCentreLon;
        menu.m_lSearchLat = kFuelCentreLat;
        menu.m_nRadius = 2;
        menu.LoadStations(false);
        bytes = static_cast<std::size_t>(HeldStations(menu)) * sizeof(OilStationRecord);
        menu.Leave();
    }
    bench::RunMemcpy(state, bytes ? bytes : sizeof(OilStationRecord));
}
BENCHMARK(BM_MemcpyFuelStations);

} // namespace
