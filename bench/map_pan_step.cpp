// One pan step of a finger dragging the map, on the real stand-ins over the demo data, at the rate
// a finger drives it: (a) the move handler's step during a drag (the display follows the pointer,
// the drag picture is drawn shifted with the stage's drag group over it and presented), and (b) a
// short pan's release (the display scrolls by the drag, then the map is redrawn whole). Goal: each
// under 8 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "support/MapScreen.h"
#include "app/CMainFrame.h"
#include "modules/CModules.h"
#include "platform/Display.h"

namespace {

constexpr std::int32_t kLon = 45703412;
constexpr std::int32_t kLat = 13510565;

struct Scene {
    std::unique_ptr<Display> screen;
    CMainFrame* frame = nullptr;
    IMapDisplay* display = nullptr;
};

Scene& Setup()
{
    static Scene s;
    static bool made = false;
    if (made)
        return s;
    made = true;
    bench::LoadDemoModules("bench_map_pan");
    s.display = g_Modules.Display();
    s.display->InitView(0, 0, 800, 480, kLon, kLat, 8);
    s.display->SetCarPosition(0, kLon, kLat, 90, 0, 0, 9);
    bench::ShowMapScene();
    s.frame = bench::MakeMapFrame(&s.screen); // lives as long as the program
    CMainFrame& f = *s.frame;
    f.m_nMapLevel = 8;
    f.RedrawMap(1);
    return s;
}

LPARAM At(int x, int y)
{
    return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
}

// A finger held on the map moves back and forth by 8 px a step, beyond the drag threshold.
void BM_DragMoveStep(benchmark::State& state)
{
    Scene& s = Setup();
    CMainFrame& f = *s.frame;
    f.m_bMapPress = 1;
    f.m_ptDragStart = POINT{400, 240};
    f.OnMouseMove(MK_LBUTTON, At(300, 240)); // the drag begins
    std::int64_t i = 0;
    for (auto _ : state) {
        ++i;
        const int dx = static_cast<int>(i % 20) * 8 - 80;
        f.OnMouseMove(MK_LBUTTON, At(300 + dx, 240 + dx / 2));
    }
    f.m_bMapPress = 0;
    f.m_bMapDragged = 0;
    if (IGraphics* g = g_Modules.Graphics())
        g->SetDrawMode(0);
}
BENCHMARK(BM_DragMoveStep)->Unit(benchmark::kMicrosecond);

// A short pan: the display scrolls by the drag and the map is drawn again whole.
void BM_PanScrollAndRedraw(benchmark::State& state)
{
    Scene& s = Setup();
    std::int64_t i = 0;
    for (auto _ : state) {
        ++i;
        const int d = (i % 2) ? 20 : -20;
        s.display->ScrollBy(0, d, d / 2, 0);
        s.frame->RedrawMap(1);
    }
}
BENCHMARK(BM_PanScrollAndRedraw)->Unit(benchmark::kMicrosecond);

} // namespace
