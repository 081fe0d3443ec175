// Cost of one call of the distance and bearing utilities: they run for every map-matching step and
// for every row of a search result.

#include "base/Geometry.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Positions around Seoul spread over a few tens of kilometres, so that every reduction stage of the
// distance is exercised.
std::vector<LonLat> Points()
{
    std::vector<LonLat> pts;
    std::uint32_t seed = 12345;
    for (int i = 0; i < 1024; ++i) {
        seed = seed * 1103515245u + 12345u;
        std::int32_t dLon = static_cast<std::int32_t>(seed >> 8) % 40000 - 20000;
        seed = seed * 1103515245u + 12345u;
        std::int32_t dLat = static_cast<std::int32_t>(seed >> 8) % 40000 - 20000;
        pts.push_back({45720000 + dLon * (i % 7 + 1), 13500000 + dLat * (i % 5 + 1)});
    }
    return pts;
}

void BM_UtilGetDistance(benchmark::State& state)
{
    auto pts = Points();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(UtilGetDistance(&pts[i & 1023], &pts[(i + 1) & 1023]));
        ++i;
    }
}
BENCHMARK(BM_UtilGetDistance);

void BM_UtilGetBearing(benchmark::State& state)
{
    auto pts = Points();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(UtilGetBearing(&pts[i & 1023], &pts[(i + 1) & 1023]));
        ++i;
    }
}
BENCHMARK(BM_UtilGetBearing);

void BM_UtilGetDistance3(benchmark::State& state)
{
    auto pts = Points();
    std::size_t i = 0;
    LonLat nearest{};
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            UtilGetDistance3(&pts[i & 1023], &pts[(i + 1) & 1023], &pts[(i + 2) & 1023], &nearest));
        ++i;
    }
}
BENCHMARK(BM_UtilGetDistance3);

} // namespace
