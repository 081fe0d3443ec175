// The owner draw of the map screen: about forty texts of MapMenu's owner-drawn objects (the
// read-outs of the guidance pane, the highway list, the turn list, the buttons, the point popup
// and the status rows, some shortened to their box) drawn through the dispatcher into the real
// drawing engine's surface, as one stage draw asks for them. Beside it, the limit in the same run:
// the same texts in the same styles drawn straight through the engine. Goal: under 2 ms a pass.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/CMainFrame.h"
#include "mapscreen/StageCallbacks.h"
#include "support/DrawingEngine.h"

namespace {

struct Item {
    int group, object;
    const char16_t* text;
    // The style the dispatcher gives the object (for the limit).
    COLORREF color, outline;
    int size;
    UINT flags;
};

const Item kItems[] = {
    {4, 7, u"100m", 0xFFFFFF, 0, 18, 0x11},
    {4, 10, u"경로안내", 0, 0, 20, 0x11},
    {4, 11, u"12.5km", 0, 0, 20, 0x111},
    {0, 36, u"서울특별시", 0xFFFFFF, 0, 19, 0x11},
    {1, 10, u"서울외곽순환고속도로 판교분기점", 0, 0, 20, 0x11},
    {1, 11, u"경부고속도로", 0, 0, 20, 0x11},
    {1, 12, u"2.3km", 0, 0, 20, 0x11},
    {1, 13, u"5.8km", 0, 0, 20, 0x11},
    {1, 24, u"판교 나들목", 0x87E4FF, 0, 24, 0x10},
    {1, 25, u"1.2km", 0xFFFFFF, 0, 20, 0x12},
    {1, 26, u"3분", 0xFFFFFF, 0, 20, 0x12},
    {1, 32, u"서울 요금소", 0x87E4FF, 0, 24, 0x10},
    {1, 33, u"4.5km", 0xFFFFFF, 0, 20, 0x12},
    {1, 34, u"8분", 0xFFFFFF, 0, 20, 0x12},
    {1, 40, u"죽전 휴게소", 0x87E4FF, 0, 24, 0x10},
    {1, 41, u"9.1km", 0xFFFFFF, 0, 20, 0x12},
    {1, 42, u"12분", 0xFFFFFF, 0, 20, 0x12},
    {1, 57, u"27.4km", 0xFFFFFF, 0, 24, 0x12},
    {1, 58, u"31분", 0xFFFFFF, 0, 24, 0x12},
    {2, 30, u"강남대로 신사역 사거리 방면", 0, 0, 20, 0x11},
    {2, 33, u"논현로", 0, 0, 20, 0x11},
    {2, 9, u"300m", 0xFFFFFF, 0, 20, 0x11},
    {2, 12, u"700m", 0xFFFFFF, 0, 20, 0x11},
    {2, 20, u"1.5km", 0xFFFFFF, 0, 24, 0x11},
    {3, 5, u"1", 0xFFFFFF, 0, 22, 0x11},
    {3, 6, u"테헤란로", 0x87E4FF, 0, 24, 0x10},
    {3, 7, u"역삼역 방면", 0xAAAAAA, 0, 18, 0x10},
    {3, 12, u"2", 0xFFFFFF, 0, 22, 0x11},
    {3, 13, u"올림픽대로", 0x87E4FF, 0, 24, 0x10},
    {3, 14, u"잠실 방면", 0xAAAAAA, 0, 18, 0x10},
    {5, 8, u"서울역 광장", 0xFEFEFF, 0xFEFEFF, 20, 0x10},
    {5, 10, u"02-123-4567", 0xFEFEFF, 0xFEFEFF, 20, 0x10},
    {6, 0, u"주유소", 0, 0x787878, 20, 0x11},
    {6, 1, u"주차장", 0, 0x787878, 20, 0x11},
    {7, 8, u"추천", 0xFFFFFF, 0xFFFFFF, 18, 0x111},
    {7, 9, u"고속도로 우선", 0x1BCBE4, 0, 16, 0x111},
    {7, 10, u"27km", 0, 0, 20, 0x111},
    {7, 11, u"35분", 0, 0, 20, 0x111},
    {11, 24, u"강변북로 진입", 0xFFFFFF, 0, 20, 0x11},
    {12, 5, u"사고", 0xFFFFFF, 0, 18, 0x11},
    {15, 11, u"주유", 0, 0, 18, 0x11},
    {15, 12, u"충전", 0, 0, 18, 0x11},
};

// Boxes of 140 x 34 in rows down the screen.
RECT BoxOf(std::size_t i)
{
    const int x = static_cast<int>(i % 5) * 160, y = static_cast<int>(i / 5) * 48;
    return RECT{x + 8, y + 8, x + 148, y + 42};
}

// The real engine behind g_Modules and a main window for the callbacks, for one benchmark.
class Setup {
public:
    bool ok() const { return m_drawing.ok(); }
    IGraphics* engine() const { return m_drawing.engine(); }

private:
    CMainFrame m_frame;
    bench::DrawingModule m_drawing{&m_frame};
};

void BM_OwnerDrawMapMenu(benchmark::State& state)
{
    Setup setup;
    if (!setup.ok()) {
        state.SkipWithError("MGDIU.so not loaded");
        return;
    }
    for (auto _ : state) {
        for (std::size_t i = 0; i < std::size(kItems); ++i) {
            const Item& it = kItems[i];
            const RECT r = BoxOf(i);
            OwnerDrawProc(u"MapMenu", it.group, it.object, r.left, r.top, r.right, r.bottom, it.text, nullptr, 0, 0,
                          0);
        }
    }
    state.counters["texts"] = static_cast<double>(std::size(kItems));
    state.counters["goal_ms"] = 2;
}
BENCHMARK(BM_OwnerDrawMapMenu)->Unit(benchmark::kMicrosecond);

void BM_OwnerDrawLimit_EngineTexts(benchmark::State& state)
{
    Setup setup;
    if (!setup.ok()) {
        state.SkipWithError("MGDIU.so not loaded");
        return;
    }
    for (auto _ : state) {
        for (std::size_t i = 0; i < std::size(kItems); ++i) {
            const Item& it = kItems[i];
            const RECT r = BoxOf(i);
            setup.engine()->SetFont(1);
            setup.engine()->SetTextColor(it.color);
            setup.engine()->SetTextOutlineColor(it.outline);
            setup.engine()->SetFontSize(it.size);
            setup.engine()->SetTextBackColor(0);
            setup.engine()->DrawTextInRect(it.text, r.left, r.top, r.right, r.bottom, it.flags, 0, 0);
        }
    }
    state.counters["texts"] = static_cast<double>(std::size(kItems));
}
BENCHMARK(BM_OwnerDrawLimit_EngineTexts)->Unit(benchmark::kMicrosecond);

} // namespace
