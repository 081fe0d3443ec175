// The whole map drawn in one band and in two (BandDrawer) over the demo data, as the display engine
// draws its base picture: the screen's rows first, then the margin rows above and below. Each
// case is measured in wall time and in the CPU time of every thread of the process, in the same
// run. Goal: two bands spend at most 1.2x the CPU of one per whole map; where they spend more they
// do not pay, and the display draws in one band (MapDisplayEngine::BandCount).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <time.h>

#include <cairo.h>

#include "BandDrawer.h"
#include "DemoMap.h"
#include "MapPainter.h"
#include "base/Profile.h"
#include "support/BenchRoot.h"

namespace {

constexpr std::int32_t kLon = 45703412;
constexpr std::int32_t kLat = 13510565;
constexpr std::uint32_t kScales[10] = {100000, 12800, 6400, 1600, 800, 400, 200, 100, 50, 25};
// The base picture of the display engine: the screen with a margin of 200 rows above and below.
constexpr int kWidth = 1200;
constexpr int kHeight = 880;
constexpr int kMargin = 200;

struct Fixture {
    DemoMap map;
    std::string font;
    cairo_surface_t* surface = nullptr;
    bool ok = false;
};

Fixture& Setup()
{
    static Fixture f = [] {
        Fixture f;
        const auto root = bench::MakeDemoRoot("bench_map_bands");
        bench::ResetSettings();
        f.font = (root / "Data" / "font" / "Fmdf.gft").string();
        f.ok = f.map.Load(g_Profile.DataFolder());
        f.surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
        return f;
    }();
    return f;
}

// A city view at level 8, the goal flag moved each frame so that each frame is drawn whole.
MapFrame FrameOf(std::int64_t i)
{
    MapFrame f;
    f.projection.centreLon = kLon;
    f.projection.centreLat = kLat;
    f.projection.metresPerPixel = MetresPerPixelForLevel(8, kScales);
    f.projection.anchorX = kWidth / 2.0;
    f.projection.anchorY = kHeight / 2.0;
    f.width = kWidth;
    f.height = kHeight;
    f.level = 8;
    MapPainter::DefaultColours(f.colours, false);
    f.marks = {{kLon + static_cast<std::int32_t>(i & 1) * 100, kLat + 300}};
    f.markStates = {1};
    f.carShown = true;
    f.car = {kLon, kLat};
    return f;
}

double ProcessCpuMicroseconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

double WallMicroseconds()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// The whole map as the display draws it: the screen's rows, then the margins.
void DrawWhole(BandDrawer& bands, Fixture& f, const MapFrame& frame)
{
    bands.Draw(f.surface, f.map, frame, {{0, kMargin, kWidth, kHeight - kMargin}});
    bands.Draw(f.surface, f.map, frame, {{0, 0, kWidth, kMargin}, {0, kHeight - kMargin, kWidth, kHeight}});
}

// Each iteration draws the same whole map in one band and in two, alternately, and adds up each
// one's process CPU and wall time: the two figures come from the same run and the same load.
void BM_TwoBandsAgainstOne(benchmark::State& state)
{
    Fixture& f = Setup();
    BandDrawer one(1), two(2);
    if (!f.ok || !one.SetFont(f.font.c_str()) || !two.SetFont(f.font.c_str())) {
        state.SkipWithError("no demo map or typeface");
        return;
    }
    double cpu[2] = {}, wall[2] = {};
    std::int64_t i = 0;
    for (auto _ : state) {
        const MapFrame frame = FrameOf(++i);
        BandDrawer* drawers[2] = {&one, &two};
        for (int b = 0; b < 2; ++b) {
            const double c = ProcessCpuMicroseconds(), w = WallMicroseconds();
            DrawWhole(*drawers[b], f, frame);
            cpu[b] += ProcessCpuMicroseconds() - c;
            wall[b] += WallMicroseconds() - w;
        }
    }
    const double n = static_cast<double>(state.iterations());
    if (n == 0)
        return;
    state.counters["one_band_cpu_us"] = cpu[0] / n;
    state.counters["two_bands_cpu_us"] = cpu[1] / n;
    state.counters["one_band_wall_us"] = wall[0] / n;
    state.counters["two_bands_wall_us"] = wall[1] / n;
    state.counters["cpu_ratio"] = cpu[1] / cpu[0];
    state.counters["goal_cpu_ratio"] = 1.2;
    state.counters["wall_ratio"] = wall[1] / wall[0];
}
BENCHMARK(BM_TwoBandsAgainstOne)->Unit(benchmark::kMicrosecond);

} // namespace
