// The traffic summary's picture as the screen draws it on every repaint: the traffic stand-in draws
// the picture of Seoul's first road class (its sections coloured by live traffic) into a memory DC,
// the screen copies it 1:1 into its box on the drawing engine's surface and releases it; goal
// 16 ms (a frame at 60 Hz). Beside it, the same-run limit: a memcpy of the picture's bytes.
#include <benchmark/benchmark.h>

#include "app/CMainFrame.h"
#include "menus/traffic/CMenuTpegSum.h"
#include "modules/CModules.h"
#include "modules/ITpeg.h"
#include "platform/Gdi.h"
#include "support/MapScreen.h"
#include "support/MemcpyReference.h"

#include <string>

namespace {

// The picture measured by the first benchmark: its bytes are the memcpy's.
std::size_t g_pictureBytes = 0;

CMainFrame* Frame()
{
    static CMainFrame* frame = [] {
        bench::LoadDemoModules("bench_traffic_summary");
        bench::ShowMapScene();
        CMainFrame* f = bench::MakeMapFrame();
        g_pFrame = f;
        g_Modules.m_nTpegMode = 2;
        return f;
    }();
    return frame;
}

// The size of the picture the stand-in draws for a section; 0 when it draws none.
std::size_t PictureBytes(int section)
{
    ITpeg* tpeg = g_Modules.Tpeg();
    if (!tpeg)
        return 0;
    HDC memory = CreateCompatibleDC(nullptr);
    int width = 0, height = 0;
    tpeg->DrawSummaryImage(section, nullptr, memory, "", &width, &height);
    tpeg->ReleaseSummaryImage(-1, nullptr, memory, 0);
    DeleteDC(memory);
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

void BM_SummaryPictureDrawnAndPlaced(benchmark::State& state)
{
    if (!Frame() || !g_Modules.Tpeg() || !g_Modules.Graphics()) {
        state.SkipWithError("the engines did not open");
        return;
    }
    CMenuTpegSum menu;
    menu.Enter(0);
    if (menu.m_nImageKind == CMenuTpegSum::IMAGE_NONE) {
        state.SkipWithError("Seoul's first road class has no picture");
        menu.Leave();
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(menu.DrawSummaryImage(CMenuTpegSum::kImageName));
    g_pictureBytes = PictureBytes(menu.m_nSectionId);
    state.SetLabel("goal 16 ms; section " + std::to_string(menu.m_nSectionId) + ", " + std::to_string(g_pictureBytes) +
                   " bytes");
    menu.Leave();
}
BENCHMARK(BM_SummaryPictureDrawnAndPlaced)->Unit(benchmark::kMillisecond);

// The picture's bytes (32 bits a pixel) copied once.
void BM_MemcpyOfThePicture(benchmark::State& state)
{
    if (!Frame() || g_pictureBytes == 0) {
        state.SkipWithError("no picture was measured");
        return;
    }
    bench::RunMemcpy(state, g_pictureBytes);
}
BENCHMARK(BM_MemcpyOfThePicture)->Unit(benchmark::kMicrosecond);

} // namespace
