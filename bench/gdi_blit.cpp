// BitBlt of the full 800×480 24-bit back buffer against a plain memcpy of the same bytes, and a
// full-screen keyed copy. The ratio of the first two is the overhead of the layer.
#include "platform/Gdi.h"
#include "support/Surface.h"

#include <benchmark/benchmark.h>

#include "support/MemcpyReference.h"

#include <cstring>
#include <vector>

namespace {

using bench::Surface;

void BM_BitBlt24(benchmark::State& state)
{
    Surface src(24, false), dst(24, false);
    for (auto _ : state) {
        BitBlt(dst.dc, 0, 0, 800, 480, src.dc, 0, 0, SRCCOPY);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * DibStride(800, 24) * 480);
}
BENCHMARK(BM_BitBlt24);

void BM_Memcpy24(benchmark::State& state)
{
    bench::RunMemcpy(state, static_cast<std::size_t>(DibStride(800, 24)) * 480);
}
BENCHMARK(BM_Memcpy24);

void BM_TransparentImageFullScreen(benchmark::State& state)
{
    const int bpp = static_cast<int>(state.range(0));
    Surface src(bpp, false), dst(bpp, false);
    // Every other pixel is the key colour.
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 800; ++x)
            SetPixel(src.dc, x, y, (x + y) % 2 ? RGB(255, 0, 153) : RGB(x & 255, y & 255, 7));
    for (auto _ : state) {
        TransparentImage(dst.dc, 0, 0, 800, 480, src.dc, 0, 0, 800, 480, RGB(255, 0, 153));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TransparentImageFullScreen)->Arg(16)->Arg(24)->Arg(32);

} // namespace
