// One frame of the map screen on the real stand-ins over the demo data: the map drawn by the
// display engine (Cairo), laid onto the drawing surface with the frame's overlays and the stage,
// handed back into the 24-bit back buffer and copied once to a window-sized picture; and the map
// drawing alone. Three cases: the view moves by a few pixels each frame, as it does while driving
// (the display copies the map out of its picture drawn with a margin and draws the car over it);
// something the map shows changes each frame, so that it is drawn whole (a goal flag moves: the
// case of a zoom or a new route), and that followed by the first move (which draws the rows of the
// picture left out of the fresh frame); nothing moved (the display's kept picture). The limit measured
// in the same run is a plain memcpy of the 800x480x3 back buffer. Goal: the full frame within 2 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "support/BenchRoot.h"
#include "app/CMainFrame.h"
#include "base/Profile.h"
#include "base/RegConfig.h"
#include "base/mFile.h"
#include "modules/CModules.h"
#include "mug/MugStage.h"
#include "platform/DevicePath.h"
#include "platform/Gdi.h"
#include "platform/Text.h"

namespace {

namespace fs = std::filesystem;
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
        const fs::path dir = bench::MakeDemoRoot("bench_map");
        fs::copy_file(fs::path(NAV_BINARY_DIR) / "Data" / "basic6.mug", dir / "Data" / "basic6.mug");
        bench::ResetSettings(2);
        g_Modules.ReadTrafficMode();
        if (g_Modules.LoadModules(MODULE_STARTUP) != 1 || g_Modules.InitModules(MODULE_STARTUP, 0) != 1)
            std::abort();
        s.display = g_Modules.Display();
        s.display->InitView(0, 0, 800, 480, kLon, kLat, 8);
        s.display->SetCarPosition(0, kLon, kLat, 30, 0, 0, 9);
        MugStage::SetDrawInterface(g_Modules.Graphics());
        static mFile* mug = mFile::Open((std::u16string(g_Profile.DataFolder()) + u"\\basic6.mug").c_str(), MFILE_READONLY);
        g_MugStage.LoadMug(mug);
        g_MugStage.ShowScene(u"MapMenu");

        s.frame = new CMainFrame();
        CMainFrame& f = *s.frame;
        f.m_dcDBuf = CreateCompatibleDC(nullptr);
        f.m_bmiDBuf = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 800, 480, 1, 24, BI_RGB, kBytes};
        BITMAPINFO info{};
        info.bmiHeader = f.m_bmiDBuf;
        f.m_hDibBitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &f.m_pDibBits, nullptr, 0);
        SelectObject(f.m_dcDBuf, f.m_hDibBitmap);
        f.m_nStartupPhase = 2;
        f.m_bSplash = 0;
        f.m_bDisclaimer = 0;
        s.window = CreateCompatibleDC(nullptr);
        void* bits = nullptr;
        BITMAPINFO screen = info;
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
    std::vector<std::uint8_t> a(kBytes, 1), b(kBytes);
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), kBytes);
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
}
BENCHMARK(BM_Memcpy800x480x3);

void BM_MapViewMoved(benchmark::State& state)
{
    Scene& s = Setup();
    std::int64_t i = 0;
    for (auto _ : state) {
        Move(s, ++i);
        s.display->DrawMap(0, s.frame->m_pDibBits);
    }
}
BENCHMARK(BM_MapViewMoved)->Unit(benchmark::kMicrosecond);

void BM_MapDrawnWhole(benchmark::State& state)
{
    Scene& s = Setup();
    std::int64_t i = 0;
    for (auto _ : state) {
        Change(s, ++i);
        s.display->DrawMap(0, s.frame->m_pDibBits);
    }
}
BENCHMARK(BM_MapDrawnWhole)->Unit(benchmark::kMicrosecond);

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
    std::int64_t i = 0;
    for (auto _ : state) {
        Move(s, ++i);
        Frame(s);
    }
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
