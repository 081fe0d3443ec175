// The sixty arrangements of the map scene over the built basic6.mug, after the map screen's
// set-up, as the map screen runs them many times a second during route choice and simulated
// driving (no window: the slide-ins only show their group). Goal: all sixty steps in well under
// 1 ms together, so that one step never shows in a frame of the map.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "support/BuildPaths.h"
#include "app/CMainFrame.h"
#include "base/mFile.h"
#include "mug/IMugOwner.h"
#include "mug/MugStage.h"
#include "platform/Text.h"
#include "support/BenchRoot.h"

namespace {

class Owner : public IMugOwner {
public:
    HWND GetMugWindow() override { return nullptr; }
    int GetScreenState() override { return 0; }
    BOOL IsWaitPopupVisible() override { return 0; }
    BOOL IsMsgBoxVisible() override { return 0; }
};

struct MapScene {
    MapScene()
    {
        const std::filesystem::path root = bench::MakeDemoRoot("mapmenu");
        bench::ResetSettings(1);
        const std::string mug = std::string(NAV_BINARY_DIR) + "/bin/basic6.mug";
        file = mFile::Open(Utf8ToUtf16(mug).c_str(), MFILE_READONLY);
        if (!file || g_MugStage.LoadMug(file) != 1) {
            std::fprintf(stderr, "bench_map_menu: cannot load %s\n", mug.c_str());
            std::abort();
        }
        g_MugStage.SetOwner(&owner);
        frame = std::make_unique<CMainFrame>();
        frame->InitMapMenu();
    }
    Owner owner;
    mFile* file = nullptr;
    std::unique_ptr<CMainFrame> frame;
};

MapScene& Scene()
{
    static MapScene scene;
    return scene;
}

void BM_AllSixtySteps(benchmark::State& state)
{
    CMainFrame& f = *Scene().frame;
    for (auto _ : state)
        for (int step = 0; step < 60; ++step)
            f.UpdateMapMenu(step == 0 ? 1 : step); // step 0 would leave the stage without its scene
    state.SetItemsProcessed(state.iterations() * 60);
}
BENCHMARK(BM_AllSixtySteps)->Unit(benchmark::kMicrosecond);

void BM_OneStep(benchmark::State& state)
{
    CMainFrame& f = *Scene().frame;
    const int step = static_cast<int>(state.range(0));
    for (auto _ : state)
        f.UpdateMapMenu(step);
}
BENCHMARK(BM_OneStep)->DenseRange(0, 59)->Unit(benchmark::kMicrosecond);

} // namespace
