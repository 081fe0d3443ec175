// The highway lists of the guidance pane over the built basic6.mug's map scene and the recording
// guidance fake with 30 facilities: one page of the large list (eight slots with their section
// speeds, the final item, the marker), one run of its passing-time column, which every guidance
// snapshot causes, and one redraw of the small list (four rows and the final item). Each is read
// beside the same run's reference: a memcpy of the bytes they read, the pane's copy of the list (30
// entries of 92 bytes) and its guidance block (2916 bytes). Goal: well within the 100 ms pane tick
// (1 ms for a page or a small list, 0.5 ms for the column).
#include <benchmark/benchmark.h>

#include "support/BuildPaths.h"
#include "support/MemcpyReference.h"

#include <cstring>
#include <vector>

#include "base/mFile.h"
#include "fakes/FakeEngineSet.h"
#include "guidance/RGPaneViewer.h"
#include "modules/CModules.h"
#include "mug/MugStage.h"
#include "platform/Text.h"

namespace {

struct Fixture {
    FakeEngineSet fakes{g_Modules};
    RGPaneViewer* pane = nullptr;
    mFile* file = nullptr;
    bool ok = false;

    Fixture()
    {
        file = mFile::Open(Utf8ToUtf16(std::string(NAV_BINARY_DIR) + "/bin/basic6.mug").c_str(), MFILE_READONLY);
        if (!file || !g_MugStage.LoadMug(file) || !g_MugStage.ShowScene(u"MapMenu"))
            return;
        g_Modules.LoadModules(MODULE_RG);
        for (int i = 0; i < 30; ++i) {
            HighwayItem it{};
            std::memcpy(it.szName, u"천안삼거리휴게소", 16);
            it.byKind = static_cast<BYTE>(i % 3 + 1);
            it.wDistance = static_cast<WORD>(40 * i + 5);
            it.dwId = static_cast<DWORD>(i + 1);
            fakes.rg.highwayItems.push_back(it);
        }
        fakes.rg.Script("GetTbtItem", 80);
        pane = new RGPaneViewer();
        pane->m_bLargeHighway = 1;
        pane->m_fnCanDrawGuidePane = [] { return true; };
        pane->m_RGBlock[HighwayList::kCountAt] = 30;
        pane->m_RGBlock[HighwayList::kCurrentAt] = 0;
        pane->m_hw.Refresh(&fakes.rg, pane->m_RGBlock, true);
        HighwayList::Clock clock;
        for (int c : {1, 2, 9}) {
            pane->m_RGBlock[HighwayList::kCurrentAt] = static_cast<BYTE>(c);
            pane->m_hw.UpdateSummary(&fakes.rg, pane->m_RGBlock, clock, u"부산");
        }
        ok = true;
    }
    ~Fixture()
    {
        delete pane;
        g_Modules.UnloadModules(MODULE_ALL);
        g_MugStage.ReleaseAll();
        if (file)
            mFile::Close(file);
    }
};

void BM_HighwayPage(benchmark::State& state)
{
    Fixture f;
    if (!f.ok) {
        state.SkipWithError("basic6.mug not loaded");
        return;
    }
    for (auto _ : state) {
        f.pane->DrawHighwayPage();
        f.fakes.rg.ClearCalls();
        f.fakes.log.clear();
    }
}
BENCHMARK(BM_HighwayPage)->Unit(benchmark::kMicrosecond);

void BM_HighwayPassingTimes(benchmark::State& state)
{
    Fixture f;
    if (!f.ok) {
        state.SkipWithError("basic6.mug not loaded");
        return;
    }
    f.pane->DrawHighwayPage();
    for (auto _ : state) {
        f.pane->m_nHighwayRowLimit[1] = 300;  // the column alone, not the page it redraws now and then
        f.pane->DrawPassingTimes();
        f.fakes.rg.ClearCalls();
        f.fakes.log.clear();
    }
}
BENCHMARK(BM_HighwayPassingTimes)->Unit(benchmark::kMicrosecond);

void BM_HighwaySmallList(benchmark::State& state)
{
    Fixture f;
    if (!f.ok) {
        state.SkipWithError("basic6.mug not loaded");
        return;
    }
    for (auto _ : state) {
        f.pane->DrawHighwayInfo();
        f.fakes.rg.ClearCalls();
        f.fakes.log.clear();
    }
}
BENCHMARK(BM_HighwaySmallList)->Unit(benchmark::kMicrosecond);

// The reference: the bytes the lists read, copied once.
void BM_HighwayPageReference_Memcpy(benchmark::State& state)
{
    bench::RunMemcpy(state, 30 * sizeof(HighwayEntry) + RGPaneViewer::kBlockSize);
}
BENCHMARK(BM_HighwayPageReference_Memcpy)->Unit(benchmark::kMicrosecond);

}  // namespace
