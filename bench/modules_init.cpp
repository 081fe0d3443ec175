// The engines' start-up over the demo data: LoadModules(0xFFFF) and InitModules(0xFFFF) of the real
// stand-ins from a temporary program folder, the largest part of the program's start-up. The
// reference measured in the same run is reading every demo data file into memory once (the bytes
// the engines open), which the initialisation cannot beat.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "support/BenchRoot.h"
#include "base/Profile.h"
#include "base/RegConfig.h"
#include "modules/CModules.h"
#include "platform/DevicePath.h"

namespace {

namespace fs = std::filesystem;

// The temporary root: <temp>/App with the stand-ins, <temp>/Data with the demo data.
const fs::path& Root()
{
    static const fs::path root = [] {
        fs::path dir = bench::MakeDemoRoot("bench_modules");
        bench::ResetSettings(2);
        return dir;
    }();
    return root;
}

void BM_ReadDemoData(benchmark::State& state)
{
    const fs::path data = Root() / "Data";
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const auto& entry : fs::recursive_directory_iterator(data)) {
            if (!entry.is_regular_file() || entry.path().parent_path().filename() == "font")
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::vector<char> b((std::istreambuf_iterator<char>(in)), {});
            bytes += b.size();
            benchmark::DoNotOptimize(b.data());
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_ReadDemoData)->Unit(benchmark::kMillisecond);

void BM_LoadModules(benchmark::State& state)
{
    Root();
    for (auto _ : state) {
        CModules m;
        if (!m.LoadModules(MODULE_STARTUP))
            state.SkipWithError("LoadModules failed");
        state.PauseTiming();
        m.UnloadModules(MODULE_ALL);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadModules)->Unit(benchmark::kMillisecond);

void BM_InitModules(benchmark::State& state)
{
    Root();
    for (auto _ : state) {
        state.PauseTiming();
        CModules m;
        if (!m.LoadModules(MODULE_STARTUP))
            state.SkipWithError("LoadModules failed");
        state.ResumeTiming();
        if (!m.InitModules(MODULE_STARTUP, 0))
            state.SkipWithError("InitModules failed");
        state.PauseTiming();
        m.CloseModules(MODULE_STARTUP);
        m.UnloadModules(MODULE_ALL);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InitModules)->Unit(benchmark::kMillisecond);

}  // namespace
