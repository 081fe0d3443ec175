// Drawing 24 Korean labels with the drawing engine stand-in (the goal is under 1 ms a screen).
#include <benchmark/benchmark.h>

#include "modules/IGraphics.h"
#include "support/DrawingEngine.h"

namespace {

const char16_t* const kLabels[24] = {
    u"서울역", u"시청", u"광화문", u"종로3가", u"을지로입구", u"명동", u"남대문시장", u"서대문",
    u"경복궁", u"인사동", u"동대문", u"청계천", u"남산타워", u"용산", u"이태원", u"한강대교",
    u"여의도공원", u"마포대교", u"신촌역", u"홍대입구", u"합정", u"강남역", u"삼성동", u"잠실",
};

void DrawLabels(benchmark::State& state)
{
    bench::DrawingEngine engine;
    IGraphics* g = engine.get();
    if (!g) {
        state.SkipWithError("MGDIU.so not loaded");
        return;
    }
    g->SetFont(1);
    g->SetFontSize(16);
    g->SetTextColor(RGB(255, 255, 255));
    g->SetTextOutlineColor(RGB(0, 0, 0));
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
BENCHMARK(DrawLabels)->Unit(benchmark::kMicrosecond);

}  // namespace
