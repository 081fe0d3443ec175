// The traffic menus on the demo data:
// - fuel prices: the stations within 10 km of the demo city's centre loaded into the three fuel
//   tabs and sorted by distance, sorted again by price, and every page of the gasoline tab's rows
//   written, as the screen does on a radius change, a sort and paging; goal 10 ms.
// - the traffic summary's picture as the screen draws it on every repaint: the traffic stand-in
//   draws the picture of Seoul's first road class (its sections coloured by live traffic) into a
//   memory DC, the screen copies it 1:1 into its box on the drawing engine's surface and releases
//   it; goal 16 ms (a frame at 60 Hz).
// Beside each, the same-run limit: a memcpy of the station records the three tabs hold, of the
// picture's bytes.
#include <benchmark/benchmark.h>

#include "app/CMainFrame.h"
#include "menus/traffic/CMenuTpegOil.h"
#include "menus/traffic/CMenuTpegSum.h"
#include "modules/CModules.h"
#include "modules/ITpeg.h"
#include "platform/Gdi.h"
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

// The summary picture measured by its benchmark: its bytes are the memcpy's.
std::size_t g_pictureBytes = 0;

// The size of the picture the stand-in draws for a section; 0 when it draws none.
std::size_t PictureBytes(int section)
{
    ITpeg* tpeg = g_Modules.Tpeg();
    if (!tpeg)
        return 0;
    HDC memory = CreateCompatibleDC(nullptr);
    int width = 0, height = 0;
    tpeg->DrawSummaryImage(section, nullptr, memory, "", &width, &height);
    tpeg->ReleaseSummaryImage(-1, nullptr, memory, 0);
    DeleteDC(memory);
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

void BM_SummaryPictureDrawnAndPlaced(benchmark::State& state)
{
    if (!FuelFrame() || !g_Modules.Tpeg() || !g_Modules.Graphics()) {
        state.SkipWithError("the engines did not open");
        return;
    }
    CMenuTpegSum menu;
    menu.Enter(0);
    if (menu.m_nImageKind == CMenuTpegSum::IMAGE_NONE) {
        state.SkipWithError("Seoul's first road class has no picture");
        menu.Leave();
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(menu.DrawSummaryImage(CMenuTpegSum::kImageName));
    g_pictureBytes = PictureBytes(menu.m_nSectionId);
    state.SetLabel("goal 16 ms; section " + std::to_string(menu.m_nSectionId) + ", " + std::to_string(g_pictureBytes) +
                   " bytes");
    menu.Leave();
}
BENCHMARK(BM_SummaryPictureDrawnAndPlaced)->Unit(benchmark::kMillisecond);

// The picture's bytes (32 bits a pixel) copied once.
void BM_MemcpyOfThePicture(benchmark::State& state)
{
    if (!FuelFrame() || g_pictureBytes == 0) {
        state.SkipWithError("no picture was measured");
        return;
    }
    bench::RunMemcpy(state, g_pictureBytes);
}
BENCHMARK(BM_MemcpyOfThePicture)->Unit(benchmark::kMicrosecond);

} // namespace
