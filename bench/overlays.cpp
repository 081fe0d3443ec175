// The overlays of the map screen: the mini-map's SetRoute of a 70 000-point route, one mini-map
// draw through the real drawing engine and one ticker tick. Beside each, its limit in the same run:
// SetRoute against projecting every route point once (sampling every 100th must stay well below);
// the draw against the same primitives drawn straight through the engine; the tick against the two
// object texts it sets.
#include <benchmark/benchmark.h>

#include <vector>

#include "mapscreen/CKoreaMapWidget.h"
#include "mapscreen/CMapTicker.h"
#include "mug/MugStage.h"
#include "support/DrawingEngine.h"

namespace {

std::vector<LONG> Route(std::size_t points)
{
    std::vector<LONG> v;
    for (std::size_t i = 0; i < points; ++i) {
        v.push_back(45400000 + static_cast<LONG>(i) * 10);
        v.push_back(13510565 - static_cast<LONG>(i % 5000) * 20);
    }
    return v;
}

CKoreaMapWidget Widget()
{
    CKoreaMapWidget w;
    w.SetRect(8, 280, 144, 416);
    return w;
}

void BM_MiniMapSetRoute70000(benchmark::State& state)
{
    const std::vector<LONG> route = Route(70000);
    CKoreaMapWidget w = Widget();
    for (auto _ : state) {
        w.SetRoute(route.data(), 70000);
        benchmark::DoNotOptimize(w.SegmentCount());
    }
}
BENCHMARK(BM_MiniMapSetRoute70000)->Unit(benchmark::kMicrosecond);

void BM_MiniMapSetRouteLimit_ProjectEveryPoint(benchmark::State& state)
{
    const std::vector<LONG> route = Route(70000);
    const CKoreaMapWidget w = Widget();
    for (auto _ : state) {
        long sum = 0;
        for (std::size_t i = 0; i < 70000; ++i) {
            POINT p{};
            sum += w.MapToScreen(LonLat{route[2 * i], route[2 * i + 1]}, &p) + p.x;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_MiniMapSetRouteLimit_ProjectEveryPoint)->Unit(benchmark::kMicrosecond);


void BM_MiniMapDraw(benchmark::State& state)
{
    bench::DrawingEngine e;
    if (!e) {
        state.SkipWithError("no drawing engine");
        return;
    }
    CKoreaMapWidget w = Widget();
    const std::vector<LONG> route = Route(70000);
    w.SetRoute(route.data(), 70000);
    KoreaMapDrawInput in;
    in.progress = 40;
    for (auto _ : state)
        w.Draw(e.get(), LonLat{45703412, 13510565}, in);
}
BENCHMARK(BM_MiniMapDraw)->Unit(benchmark::kMicrosecond);

// The same primitives straight through the engine: the ground, the 140-point outline, a 700-point
// line, the crosshair, the marks, the bar and the frame.
void BM_MiniMapDrawLimit_EnginePrimitives(benchmark::State& state)
{
    bench::DrawingEngine e;
    if (!e) {
        state.SkipWithError("no drawing engine");
        return;
    }
    CKoreaMapWidget w = Widget();
    const std::vector<LONG> route = Route(70000);
    w.SetRoute(route.data(), 70000);
    const GPoint16 quad[4] = {{8, 280}, {144, 280}, {144, 416}, {8, 416}};
    const GPoint16 frame[5] = {{8, 280}, {144, 280}, {144, 416}, {8, 416}, {8, 280}};
    const GPoint16 cross[4] = {{16, 340}, {136, 340}, {70, 280}, {70, 416}};
    for (auto _ : state) {
        e->SetColor(0.48f, 0.63f, 0.73f, 0.74f);
        e->DrawPolyline(quad, 4);
        e->DrawPolyline(w.Mainland(), CKoreaMapWidget::kMainlandPoints);
        e->DrawPolylineEx(w.Segment(0).data(), static_cast<int>(w.Segment(0).size()), 1);
        e->DrawLines(cross, 4);
        e->FillRect(69, 339, 72, 342, 0);
        e->FillRect(136, 340, 144, 416, 1);
        e->FillRect(8, 280, 16, 416, 0);
        e->FillRect(136, 280, 144, 416, 0);
        e->DrawPolylineEx(frame, 5, 0);
    }
}
BENCHMARK(BM_MiniMapDrawLimit_EnginePrimitives)->Unit(benchmark::kMicrosecond);

void BM_TickerTick(benchmark::State& state)
{
    CMapTicker t;
    t.SetText(u" > 사고 : 강변북로 원효IC 부근 2차로 통제, 정체 구간을 피해 우회하십시오. 예상 소요 시간 30분");
    t.Start();
    for (auto _ : state) {
        t.m_nPosition = 0;
        t.m_bAdvance = 1;
        benchmark::DoNotOptimize(t.Tick());
    }
}
BENCHMARK(BM_TickerTick);

void BM_TickerTickLimit_TwoObjectTexts(benchmark::State& state)
{
    const char16_t* text = u" > 사고 : 강변북로 원효IC 부근 2차로 통제, 정체 구간을 피해 우회하십시오. 예상 소요 시간 30분";
    for (auto _ : state) {
        g_MugStage.SetObjectText(u"MapMenu", 24, 1, text);
        g_MugStage.SetObjectText(u"MapMenu", 24, 4, text);
    }
}
BENCHMARK(BM_TickerTickLimit_TwoObjectTexts);

} // namespace
