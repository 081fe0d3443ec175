// One frame of the map screen on the real stand-ins over the demo data: the map drawn by the
// display engine (Cairo), laid onto the drawing surface with the frame's overlays and the stage,
// handed back into the 24-bit back buffer and copied once to a window-sized picture; and the map
// drawing alone. Three cases: the view moves by a few pixels each frame, as it does while driving
// (the display copies the map out of its picture drawn with a margin and draws the car over it);
// something the map shows changes each frame, so that it is drawn whole (a goal flag moves: the
// case of a zoom or a new route), and that followed by the first move (which draws the rows of the
// picture left out of the fresh frame); nothing moved (the display's kept picture). The limit measured
// in the same run is a plain memcpy of the 800x480x3 back buffer. Goals, held to one core
// (taskset -c 0; the display then draws in one band): a driving frame (BM_MapViewMoved) within
// 1 ms, the whole map (BM_MapDrawnWhole) within 3 ms; the full frame within 2 ms.
// The three headline figures report their counts per frame (support/WorkCounts.h) from 16 frames
// drawn after 16 others. BM_MapDrawnWhole/process_cpu is the CPU of every thread of the process on a whole map (the display
// draws in one band: bench/map_bands.cpp measures two against one).
#include <benchmark/benchmark.h>

#include "support/MemcpyReference.h"
#include "support/WorkCounts.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "support/MapScreen.h"
#include "app/CMainFrame.h"
#include "base/RegConfig.h"
#include "modules/CModules.h"
#include "platform/DevicePath.h"
#include "platform/Gdi.h"
#include "platform/Text.h"

namespace {

constexpr std::int32_t kLon = 45703412;
constexpr std::int32_t kLat = 13510565;
constexpr int kBytes = 800 * 480 * 3;

struct Scene {
    CMainFrame* frame = nullptr;
    IMapDisplay* display = nullptr;
    HDC window = nullptr; // stands for the window: a picture of the screen's size
    HBITMAP windowBitmap = nullptr;
};

// The stand-ins from a temporary program folder over the demo data, the frame with its back
// buffer and the built basic6.mug in the stage.
Scene& Setup()
{
    static Scene s = [] {
        Scene s;
        bench::LoadDemoModules("bench_map");
        s.display = g_Modules.Display();
        s.display->InitView(0, 0, 800, 480, kLon, kLat, 8);
        s.display->SetCarPosition(0, kLon, kLat, 30, 0, 0, 9);
        bench::ShowMapScene();
        s.frame = bench::MakeMapFrame();
        BITMAPINFO screen{};
        screen.bmiHeader = s.frame->m_bmiDBuf;
        s.window = CreateCompatibleDC(nullptr);
        void* bits = nullptr;
        screen.bmiHeader.biBitCount = 32;
        screen.bmiHeader.biHeight = -480;
        s.windowBitmap = CreateDIBSection(nullptr, &screen, DIB_RGB_COLORS, &bits, nullptr, 0);
        SelectObject(s.window, s.windowBitmap);
        return s;
    }();
    return s;
}

// Moves the view by a few pixels, back and forth over about 40 pixels.
void Move(Scene& s, std::int64_t i)
{
    s.display->SetCenter(0, kLon + static_cast<std::int32_t>(i % 16) * 8, kLat, 0);
}

// Moves the goal flag, so that the whole map is drawn again.
void Change(Scene& s, std::int64_t i)
{
    s.display->SetRoutePointMark(1, kLon + static_cast<std::int32_t>(i & 1) * 100, kLat + 300, 0, 0);
}

void BM_Memcpy800x480x3(benchmark::State& state)
{
    bench::RunMemcpy(state, kBytes);
}
BENCHMARK(BM_Memcpy800x480x3);

void BM_MapViewMoved(benchmark::State& state)
{
    Scene& s = Setup();
    auto frame = [&](std::int64_t i) {
        Move(s, i);
        s.display->DrawMap(0, s.frame->m_pDibBits);
    };
    bench::CountWork(state, "BM_MapViewMoved", 16, frame);
    std::int64_t i = 0;
    for (auto _ : state)
        frame(++i);
}
BENCHMARK(BM_MapViewMoved)->Unit(benchmark::kMicrosecond);

// The same with the palette's brightness and saturation set: every pixel of the view goes through
// the palette.
void BM_MapViewMovedWithPalette(benchmark::State& state)
{
    Scene& s = Setup();
    s.display->SetPalette(2, static_cast<DWORD>(-1));
    std::int64_t i = 0;
    for (auto _ : state) {
        Move(s, ++i);
        s.display->DrawMap(0, s.frame->m_pDibBits);
    }
    s.display->SetPalette(0, 0);
}
BENCHMARK(BM_MapViewMovedWithPalette)->Unit(benchmark::kMicrosecond);

void BM_MapDrawnWhole(benchmark::State& state)
{
    Scene& s = Setup();
    auto frame = [&](std::int64_t i) {
        Change(s, i);
        s.display->DrawMap(0, s.frame->m_pDibBits);
    };
    bench::CountWork(state, "BM_MapDrawnWhole", 16, frame);
    std::int64_t i = 0;
    for (auto _ : state)
        frame(++i);
}
BENCHMARK(BM_MapDrawnWhole)->Unit(benchmark::kMicrosecond);
// The same with the CPU time of every thread of the process: what the drawing bands spend together.
BENCHMARK(BM_MapDrawnWhole)->Name("BM_MapDrawnWhole/process_cpu")->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

// A fresh picture and the first move after it: the rows above and below the view, left out of the
// fresh frame, are drawn with the moved one.
void BM_MapDrawnWholeThenMoved(benchmark::State& state)
{
    Scene& s = Setup();
    std::int64_t i = 0;
    for (auto _ : state) {
        Change(s, ++i);
        s.display->DrawMap(0, s.frame->m_pDibBits);
        Move(s, i);
        s.display->DrawMap(0, s.frame->m_pDibBits);
    }
}
BENCHMARK(BM_MapDrawnWholeThenMoved)->Unit(benchmark::kMicrosecond);

void BM_MapFromKeptPicture(benchmark::State& state)
{
    Scene& s = Setup();
    for (auto _ : state)
        s.display->DrawMap(0, s.frame->m_pDibBits);
}
BENCHMARK(BM_MapFromKeptPicture)->Unit(benchmark::kMicrosecond);

void Frame(Scene& s)
{
    s.frame->ComposeMapFrame(0);
    BitBlt(s.window, 0, 0, 800, 480, s.frame->m_dcDBuf, 0, 0, SRCCOPY);
}

void BM_FullFrameViewMoved(benchmark::State& state)
{
    Scene& s = Setup();
    auto frame = [&](std::int64_t i) {
        Move(s, i);
        Frame(s);
    };
    bench::CountWork(state, "BM_FullFrameViewMoved", 16, frame);
    std::int64_t i = 0;
    for (auto _ : state)
        frame(++i);
}
BENCHMARK(BM_FullFrameViewMoved)->Unit(benchmark::kMicrosecond);

void BM_FullFrameMapDrawnWhole(benchmark::State& state)
{
    Scene& s = Setup();
    std::int64_t i = 0;
    for (auto _ : state) {
        Change(s, ++i);
        Frame(s);
    }
}
BENCHMARK(BM_FullFrameMapDrawnWhole)->Unit(benchmark::kMicrosecond);

void BM_FullFrameMapFromKeptPicture(benchmark::State& state)
{
    Scene& s = Setup();
    for (auto _ : state)
        Frame(s);
}
BENCHMARK(BM_FullFrameMapFromKeptPicture)->Unit(benchmark::kMicrosecond);

} // namespace
