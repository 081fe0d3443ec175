// The drawing paths every map-screen frame pays for, each beside its limit in the same run:
//   FillRect of the 800×480 32-bit screen     - memset of the same bytes, pixman's fill
//   GradientFill vertical and horizontal      - pixman's linear gradient over the same pixels
//   TransparentImage of a 24-bit screen       - memcpy of the same bytes
//   the drawing engine's surface copied into  - memcpy of the same (24-bit) bytes
//   the 24-bit back buffer
// Read the ratios of each group (the goals: fill ≤ 2× memset, gradients ≤ 2× pixman, keyed copy
// ≤ 3× memcpy, surface copy ≤ 2× memcpy). Every figure draws into its surface before its loop, as
// its peers' buffers are written before theirs (a fresh surface's first touch is hundreds of page
// faults), and reports its counts per call (support/WorkCounts.h).
#include <benchmark/benchmark.h>

#include "support/MemcpyReference.h"
#include "support/WorkCounts.h"

#include <cstring>
#include <vector>

#include "modules/IGraphics.h"
#include "platform/Gdi.h"
#include "support/DrawingEngine.h"
#include "support/Surface.h"

#ifdef NAV_HAVE_PIXMAN
#include <pixman.h>
#endif

namespace {

using bench::Surface;

constexpr int kW = 800, kH = 480;

void Bytes(benchmark::State& state, std::size_t bytes)
{
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes));
}

// ---- FillRect

void BM_FillRect32(benchmark::State& state)
{
    Surface s(32);
    HBRUSH brush = CreateSolidBrush(RGB(12, 34, 56));
    const RECT all{0, 0, kW, kH};
    auto fill = [&](int) {
        FillRect(s.dc, &all, brush);
        benchmark::ClobberMemory();
    };
    bench::CountWork(state, "BM_FillRect32", 8, fill);
    for (auto _ : state)
        fill(0);
    DeleteObject(brush);
    Bytes(state, std::size_t{kW} * kH * 4);
}
BENCHMARK(BM_FillRect32)->Unit(benchmark::kMicrosecond);

void BM_FillRect24(benchmark::State& state)
{
    Surface s(24);
    HBRUSH brush = CreateSolidBrush(RGB(12, 34, 56));
    const RECT all{0, 0, kW, kH};
    for (auto _ : state) {
        FillRect(s.dc, &all, brush);
        benchmark::ClobberMemory();
    }
    DeleteObject(brush);
    Bytes(state, std::size_t{kW} * kH * 3);
}
BENCHMARK(BM_FillRect24)->Unit(benchmark::kMicrosecond);

void BM_FillLimit_Memset32(benchmark::State& state)
{
    std::vector<unsigned char> b(std::size_t{kW} * kH * 4);
    for (auto _ : state) {
        std::memset(b.data(), 0x2A, b.size());
        benchmark::ClobberMemory();
    }
    Bytes(state, b.size());
}
BENCHMARK(BM_FillLimit_Memset32)->Unit(benchmark::kMicrosecond);

// ---- GradientFill

void Gradient(benchmark::State& state, ULONG mode)
{
    Surface s(32);
    TRIVERTEX v[2] = {{0, 0, 0x1000, 0x8000, 0xF000, 0}, {kW, kH, 0xF000, 0x2000, 0x1000, 0}};
    GRADIENT_RECT mesh{0, 1};
    auto gradient = [&](int) {
        GradientFill(s.dc, v, 2, &mesh, 1, mode);
        benchmark::ClobberMemory();
    };
    bench::CountWork(state, mode == GRADIENT_FILL_RECT_V ? "BM_GradientFillVertical32" : "BM_GradientFillHorizontal32", 8,
                     gradient);
    for (auto _ : state)
        gradient(0);
    Bytes(state, std::size_t{kW} * kH * 4);
}

void BM_GradientFillVertical32(benchmark::State& state)
{
    Gradient(state, GRADIENT_FILL_RECT_V);
}
BENCHMARK(BM_GradientFillVertical32)->Unit(benchmark::kMicrosecond);

void BM_GradientFillHorizontal32(benchmark::State& state)
{
    Gradient(state, GRADIENT_FILL_RECT_H);
}
BENCHMARK(BM_GradientFillHorizontal32)->Unit(benchmark::kMicrosecond);

#ifdef NAV_HAVE_PIXMAN
void BM_FillPeer_PixmanFill32(benchmark::State& state)
{
    std::vector<std::uint32_t> b(std::size_t{kW} * kH);
    for (auto _ : state) {
        pixman_fill(b.data(), kW, 32, 0, 0, kW, kH, 0x000C2238);
        benchmark::ClobberMemory();
    }
    Bytes(state, b.size() * 4);
}
BENCHMARK(BM_FillPeer_PixmanFill32)->Unit(benchmark::kMicrosecond);

void PixmanGradient(benchmark::State& state, bool vertical)
{
    std::vector<std::uint32_t> b(std::size_t{kW} * kH);
    pixman_image_t* dst = pixman_image_create_bits(PIXMAN_x8r8g8b8, kW, kH, b.data(), kW * 4);
    const pixman_point_fixed_t p1{0, 0};
    const pixman_point_fixed_t p2{vertical ? 0 : pixman_int_to_fixed(kW), vertical ? pixman_int_to_fixed(kH) : 0};
    const pixman_gradient_stop_t stops[2] = {{0, {0x1000, 0x8000, 0xF000, 0xFFFF}},
                                             {pixman_fixed_1, {0xF000, 0x2000, 0x1000, 0xFFFF}}};
    pixman_image_t* gradient = pixman_image_create_linear_gradient(&p1, &p2, stops, 2);
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_SRC, gradient, nullptr, dst, 0, 0, 0, 0, 0, 0, kW, kH);
        benchmark::ClobberMemory();
    }
    pixman_image_unref(gradient);
    pixman_image_unref(dst);
    Bytes(state, b.size() * 4);
}

void BM_GradientPeer_PixmanVertical32(benchmark::State& state)
{
    PixmanGradient(state, true);
}
BENCHMARK(BM_GradientPeer_PixmanVertical32)->Unit(benchmark::kMicrosecond);

void BM_GradientPeer_PixmanHorizontal32(benchmark::State& state)
{
    PixmanGradient(state, false);
}
BENCHMARK(BM_GradientPeer_PixmanHorizontal32)->Unit(benchmark::kMicrosecond);
#endif

// ---- TransparentImage, 24 bits

void BM_TransparentImage24(benchmark::State& state)
{
    Surface src(24), dst(24);
    // Every other pixel is the key colour (the worst case for runs); range(0) = 1: runs of 16.
    const bool runs = state.range(0) != 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const bool keyed = runs ? (x / 16 + y) % 2 != 0 : (x + y) % 2 != 0;
            SetPixel(src.dc, x, y, keyed ? RGB(255, 0, 153) : RGB(x & 255, y & 255, 7));
        }
    auto copy = [&](int) {
        TransparentImage(dst.dc, 0, 0, kW, kH, src.dc, 0, 0, kW, kH, RGB(255, 0, 153));
        benchmark::ClobberMemory();
    };
    bench::CountWork(state, runs ? "BM_TransparentImage24/1" : "BM_TransparentImage24/0", 8, copy);
    for (auto _ : state)
        copy(0);
    Bytes(state, std::size_t{kW} * kH * 3);
}
BENCHMARK(BM_TransparentImage24)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_KeyedLimit_Memcpy24(benchmark::State& state)
{
    bench::RunMemcpy(state, std::size_t{kW} * kH * 3);
}
BENCHMARK(BM_KeyedLimit_Memcpy24)->Unit(benchmark::kMicrosecond);

// ---- The drawing engine: surface copy (its labels: graphics_labels.cpp)


void BM_EngineSurfaceToBackBuffer(benchmark::State& state)
{
    bench::DrawingEngine e;
    if (!e) {
        state.SkipWithError("MGDIU.so not loaded");
        return;
    }
    std::vector<unsigned char> back(std::size_t{kW} * kH * 3);
    auto copy = [&](int) {
        HDC dc = e->GetSurfaceDC();
        e->ReleaseSurfaceDC(back.data(), dc);
        benchmark::ClobberMemory();
    };
    bench::CountWork(state, "BM_EngineSurfaceToBackBuffer", 8, copy);
    for (auto _ : state)
        copy(0);
    Bytes(state, back.size());
}
BENCHMARK(BM_EngineSurfaceToBackBuffer)->Unit(benchmark::kMicrosecond);

} // namespace
