// The pane's highway list on a snapshot: the list check (item 0 unchanged, no reload) and the
// summary with the page refresh, over a list of 30 facilities answered by the recording guidance
// fake. Runs on every guidance snapshot and every pane-timer tick: goal well within the 100 ms tick
// (1 ms). Read beside the same run's reference: a memcpy of the bytes it reads, the 30 items of
// 88 bytes the summary asks the engine for and the guidance block (2916 bytes).
#include <benchmark/benchmark.h>

#include "support/MemcpyReference.h"

#include <cstring>
#include <vector>

#include "fakes/FakeRouteGuide.h"
#include "guidance/HighwayList.h"

namespace {

void BM_HighwaySummary(benchmark::State& state)
{
    FakeRouteGuide rg;
    for (int i = 0; i < 30; ++i) {
        HighwayItem it{};
        std::memcpy(it.szName, u"기흥휴게소", 10);
        it.byKind = static_cast<BYTE>(i % 3 + 1);
        it.dwToll = it.byKind == 3 ? 1050 : 0;
        it.wFacility[0] = 16513;
        it.wDistance = static_cast<WORD>(20 * i + 5);
        it.dwId = static_cast<DWORD>(i + 1);
        rg.highwayItems.push_back(it);
    }
    BYTE block[2916]{};
    block[HighwayList::kCountAt] = 30;
    HighwayList list;
    list.Refresh(&rg, block, true);
    HighwayList::Clock clock;
    int current = 0;
    for (auto _ : state) {
        block[HighwayList::kCurrentAt] = static_cast<BYTE>(current);
        current = (current + 1) % 30;
        benchmark::DoNotOptimize(list.Refresh(&rg, block, false));
        list.UpdateSummary(&rg, block, clock, u"부산역");
        rg.ClearCalls();
    }
}
BENCHMARK(BM_HighwaySummary)->Unit(benchmark::kMicrosecond);

// The reference: the bytes the summary reads, copied once.
void BM_HighwaySummaryReference_Memcpy(benchmark::State& state)
{
    bench::RunMemcpy(state, 30 * sizeof(HighwayItem) + 2916);
}
BENCHMARK(BM_HighwaySummaryReference_Memcpy)->Unit(benchmark::kMicrosecond);

}  // namespace
