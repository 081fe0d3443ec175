// Route searches of the planner stand-in over the demo road network: shortest-time routes between
// random pairs of junctions of the demo city (a fixed sequence), loaded and opened as the program
// does. The graph is small, so the rate is a smoke figure. Beside it, the reference measured in the
// same run: copying the network's arcs once (the bytes a search that looks at every road must at
// least touch). The counter "alloc_bytes" is the heap a search allocates (its working set).
#include <benchmark/benchmark.h>

#include "support/MemcpyReference.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <random>
#include <vector>

#include "support/BenchRoot.h"
#include "base/Profile.h"
#include "base/RegConfig.h"
#include "modules/CModules.h"
#include "modules/RouteRecords.h"
#include "platform/DevicePath.h"

namespace {

std::atomic<std::size_t> g_allocated{0};

} // namespace

// Counts the bytes allocated, also by the stand-in (the program's operator new serves the library).
void* operator new(std::size_t n)
{
    g_allocated.fetch_add(n, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
// The replaced delete frees what the replaced new took from malloc; GCC cannot see that pairing.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

namespace fs = std::filesystem;

struct Network {
    CModules modules;
    std::vector<LonLat> junctions;
    std::size_t arcBytes = 0;
};

Network& Net()
{
    static Network* net = [] {
        bench::MakeDemoRoot("bench_route");
        bench::ResetSettings();
        auto* n = new Network;
        if (!n->modules.LoadModules(MODULE_STARTUP) || !n->modules.InitModules(MODULE_STARTUP, 0))
            std::abort();
        for (DWORD i = 0;; ++i) {
            MapLinkAttributes a{};
            a.key = {0, i, 0};
            if (n->modules.MapData()->GetLinkAttributes(&a) != 1)
                break;
            if (a.byRoadClass != 0)
                n->junctions.push_back(a.start);
            n->arcBytes += 2 * 16; // one arc record (link, from, to, seconds) per direction
        }
        return n;
    }();
    return *net;
}

void BM_CopyNetworkArcs(benchmark::State& state)
{
    bench::RunMemcpy(state, Net().arcBytes);
}
BENCHMARK(BM_CopyNetworkArcs);

void BM_RouteSearchRandomPairs(benchmark::State& state)
{
    Network& net = Net();
    IRoutePlanner* rp = net.modules.RoutePlanner();
    std::mt19937 random(20261212);
    std::uniform_int_distribution<std::size_t> pick(0, net.junctions.size() - 1);
    auto record = std::make_unique<RouteRecord>();
    RoutePointTable table{};
    DWORD value = 0;
    std::size_t allocated = 0;
    std::int64_t searches = 0, failures = 0;
    for (auto _ : state) {
        RoutePlanPoint P[2];
        const LonLat a = net.junctions[pick(random)], b = net.junctions[pick(random)];
        P[0].InitAt(a.lon, a.lat);
        P[1].InitAt(b.lon, b.lat);
        record->Empty();
        RouteSearchCall call{};
        call.pPoints = P;
        call.dwPointCount = 2;
        call.route[0] = {record.get(), record->linkData, &record->dwLinkCount, &table, &value};
        const std::size_t before = g_allocated.load(std::memory_order_relaxed);
        if (rp->SearchLocalRoute(&call) != 1)
            ++failures;
        allocated += g_allocated.load(std::memory_order_relaxed) - before;
        ++searches;
    }
    state.counters["searches_per_s"] = benchmark::Counter(static_cast<double>(searches), benchmark::Counter::kIsRate);
    state.counters["alloc_bytes"] = searches ? static_cast<double>(allocated) / static_cast<double>(searches) : 0.0;
    state.counters["failures"] = static_cast<double>(failures);
}
BENCHMARK(BM_RouteSearchRandomPairs)->Unit(benchmark::kMicrosecond);

} // namespace
