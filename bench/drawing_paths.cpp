// The drawing paths every map-screen frame pays for, each beside its limit in the same run:
//   FillRect of the 800×480 32-bit screen     - memset of the same bytes, pixman's fill
//   GradientFill vertical and horizontal      - pixman's linear gradient over the same pixels
//   TransparentImage of a 24-bit screen       - memcpy of the same bytes
//   the drawing engine's surface copied into  - memcpy of the same (24-bit) bytes
//   the 24-bit back buffer
//   24 outlined Korean labels                 - the same labels without outline
// Read the ratios of each group (the goals: fill ≤ 2× memset, gradients ≤ 2× pixman, keyed copy
// ≤ 3× memcpy, surface copy ≤ 2× memcpy, outlined ≤ 2.5× plain).
#include <benchmark/benchmark.h>

#include "support/MemcpyReference.h"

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
    for (auto _ : state) {
        FillRect(s.dc, &all, brush);
        benchmark::ClobberMemory();
    }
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
    for (auto _ : state) {
        GradientFill(s.dc, v, 2, &mesh, 1, mode);
        benchmark::ClobberMemory();
    }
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
    for (auto _ : state) {
        TransparentImage(dst.dc, 0, 0, kW, kH, src.dc, 0, 0, kW, kH, RGB(255, 0, 153));
        benchmark::ClobberMemory();
    }
    Bytes(state, std::size_t{kW} * kH * 3);
}
BENCHMARK(BM_TransparentImage24)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_KeyedLimit_Memcpy24(benchmark::State& state)
{
    bench::RunMemcpy(state, std::size_t{kW} * kH * 3);
}
BENCHMARK(BM_KeyedLimit_Memcpy24)->Unit(benchmark::kMicrosecond);

// ---- The drawing engine: surface copy and labels


void BM_EngineSurfaceToBackBuffer(benchmark::State& state)
{
    bench::DrawingEngine e;
    if (!e) {
        state.SkipWithError("MGDIU.so not loaded");
        return;
    }
    std::vector<unsigned char> back(std::size_t{kW} * kH * 3);
    for (auto _ : state) {
        HDC dc = e->GetSurfaceDC();
        e->ReleaseSurfaceDC(back.data(), dc);
        benchmark::ClobberMemory();
    }
    Bytes(state, back.size());
}
BENCHMARK(BM_EngineSurfaceToBackBuffer)->Unit(benchmark::kMicrosecond);

const char16_t* const kLabels[24] = {
    u"서울역", u"시청", u"광화문", u"종로3가", u"을지로입구", u"명동", u"남대문시장", u"서대문",
    u"경복궁", u"인사동", u"동대문", u"청계천", u"남산타워", u"용산", u"이태원", u"한강대교",
    u"여의도공원", u"마포대교", u"신촌역", u"홍대입구", u"합정", u"강남역", u"삼성동", u"잠실",
};

// range(0) = 1: outlined (black around white), 0: plain.
void BM_EngineLabels(benchmark::State& state)
{
    bench::DrawingEngine e;
    if (!e) {
        state.SkipWithError("MGDIU.so not loaded");
        return;
    }
    IGraphics* g = e.get();
    g->SetFont(1);
    g->SetFontSize(16);
    g->SetTextColor(RGB(255, 255, 255));
    g->SetTextOutlineColor(state.range(0) ? RGB(0, 0, 0) : RGB(255, 255, 255));
    for (auto _ : state) {
        for (int i = 0; i < 24; ++i) {
            const int x = (i % 4) * 200, y = (i / 4) * 80;
            g->DrawTextInRect(kLabels[i], x, y, x + 190, y + 30, DT_CENTER | DT_SINGLELINE | DT_VCENTER, 0, 0);
        }
        HDC dc = g->GetSurfaceDC();
        benchmark::DoNotOptimize(dc);
        g->ReleaseSurfaceDC(nullptr, dc);
    }
}
BENCHMARK(BM_EngineLabels)->ArgName("outlined")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
