// The theme search on the real search stand-in over the demo data and the built scene: entering in
// the restaurant mode (the search of the restaurants around the map cursor, their sort by name and
// the first page of rows), and turning a page of a theme's places (the cursor seeks the page and
// its rows are read and drawn into the list). Goal: under 10 ms each. Beside them a memcpy of the
// bytes of a page's rows.
#include <benchmark/benchmark.h>

#include "app/CMainFrame.h"
#include "menus/search/CMenuSearchTheme.h"
#include "modules/CModules.h"
#include "support/MapScreen.h"
#include "support/MemcpyReference.h"

namespace {

constexpr double kGoalMs = 10.0;

class BenchTheme : public CMenuSearchTheme {
public:
    void Redraw() override {} // the window's paint is not part of the step
};

BenchTheme& Screen()
{
    static BenchTheme* screen = [] {
        bench::LoadDemoModules("theme_search");
        bench::ShowMapScene();
        bench::MakeMapFrame();
        g_Modules.OpenAroundSearchData();
        return new BenchTheme;
    }();
    return *screen;
}

void BM_EnterRestaurants(benchmark::State& state)
{
    BenchTheme& theme = Screen();
    for (auto _ : state) {
        theme.Enter(CMenuSearchTheme::MODE_RESTAURANTS);
        benchmark::DoNotOptimize(theme.m_dwResultCount);
        state.PauseTiming();
        theme.Leave();
        state.ResumeTiming();
    }
    state.counters["goal_ms"] = kGoalMs;
    state.counters["rows"] = static_cast<double>(theme.m_dwResultCount);
}
BENCHMARK(BM_EnterRestaurants)->Unit(benchmark::kMillisecond);

void BM_TurnResultPage(benchmark::State& state)
{
    BenchTheme& theme = Screen();
    theme.Enter(0);
    theme.WidgetEvent(1, 0, 1); // the first featured theme: its sub-list
    theme.WidgetEvent(0, 0, 5); // its sub-theme: the places of the theme
    if (theme.m_dwResultCount <= static_cast<DWORD>(CMenuSearchTheme::kResultRows)) {
        state.SkipWithError("the demo theme has a single page");
        return;
    }
    bool down = true;
    for (auto _ : state) {
        theme.TurnPage(down ? 10001 : 10000, 0);
        down = !down;
        benchmark::DoNotOptimize(theme.m_aResults.data());
    }
    state.counters["goal_ms"] = kGoalMs;
    state.counters["rows"] = static_cast<double>(theme.m_dwResultCount);
    theme.Leave();
}
BENCHMARK(BM_TurnResultPage)->Unit(benchmark::kMillisecond);

void BM_MemcpyPageRows(benchmark::State& state)
{
    bench::RunMemcpy(state, CMenuSearchTheme::kResultRows * (sizeof(PlaceRecord) + sizeof(PoiSearchRecord)));
}
BENCHMARK(BM_MemcpyPageRows);

} // namespace
