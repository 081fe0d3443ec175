// Search results on the map: a map-area search that brings 200 places (read row by row from the
// search engine), their markers drawn from basic6.mug's marker pictures into the real drawing
// engine's surface, and one hit test of a tap. The search engine and the map display are
// in-memory engines answering at once, so the figure is the map screen's own work and the marker
// drawing. Beside it, the limit in the same run: the 200 marker pictures drawn straight by the
// stage at their places. Goal: under 3 ms a pass.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "support/BuildPaths.h"
#include "app/CMainFrame.h"
#include "base/mFile.h"
#include "fakes/FakeMapDisplay.h"
#include "fakes/FakeSearch.h"
#include "modules/CModules.h"
#include "mug/MugStage.h"
#include "platform/Text.h"
#include "support/DrawingEngine.h"

namespace {

constexpr int kRows = 200;

IGraphics* g_engine = nullptr;
FakeMapDisplay* g_display = nullptr;
FakeSearch* g_search = nullptr;

ModuleIfPair* Load(const char16_t* path)
{
    const std::string name = Utf16ToUtf8(path);
    if (name.find("MGDIU") != std::string::npos && g_engine)
        return new ModuleIfPair{g_engine, nullptr};
    if (name.find("DispLU") != std::string::npos)
        return new ModuleIfPair{static_cast<IMapDisplay*>(g_display), nullptr};
    if (name.find("MsU") != std::string::npos)
        return new ModuleIfPair{static_cast<ISearch*>(g_search), nullptr};
    return nullptr;
}
void Release(ModuleIfPair* pair) { delete pair; }

class Setup {
public:
    Setup()
    {
        g_engine = m_engine.get();
        // 200 places spread over the screen (x = lon - 1000, y = lat - 1000), the map area around them.
        for (int i = 0; i < kRows; ++i) {
            PoiSearchRecord r{};
            u16cpy(r.szName, 32, u"용산주유소");
            r.dwCategory = 50301 + static_cast<DWORD>(i % 5);
            r.lon = 1000 + 20 + (i % 20) * 38;
            r.lat = 1000 + 40 + (i / 20) * 35;
            m_search.rows.push_back(r);
        }
        m_display.project = [](const LonLat& p, POINT* pt) {
            pt->x = p.lon - 1000;
            pt->y = p.lat - 1000;
            return 1;
        };
        m_display.area = RECT{1000, 1000, 1800, 1480};
        m_display.level = 7;
        g_display = &m_display;
        g_search = &m_search;
        g_Modules.SetLibraryFunctions(&Load, &Release);
        g_Modules.LoadModules(MODULE_MGDI | MODULE_DISP | MODULE_MS);
        MugStage::SetDrawInterface(g_engine);
        m_file = mFile::Open(Utf8ToUtf16(std::string(NAV_BINARY_DIR) + "/bin/basic6.mug").c_str(), MFILE_READONLY);
        m_stage = m_file && g_MugStage.LoadMug(m_file) && g_MugStage.ShowScene(u"MapMenu");
        // The map overlay group is up on the map screen.
        g_MugStage.SetGroupVisible(u"MapMenu", 0, TRUE);
        g_pFrame = &m_frame;
        m_frame.m_bSearchOnMap = 1;
        m_frame.SetSearchKind(0, u"주유소");
    }
    ~Setup()
    {
        m_frame.m_bSearchOnMap = 0;
        g_pFrame = nullptr;
        g_MugStage.ReleaseAll();
        MugStage::SetDrawInterface(nullptr);
        if (m_file)
            mFile::Close(m_file);
        g_Modules.UnloadModules(MODULE_ALL);
        g_Modules.SetLibraryFunctions(nullptr, nullptr);
        g_engine = nullptr;
    }
    bool ok() const { return g_engine && m_stage; }
    CMainFrame& frame() { return m_frame; }
    void Quiet()
    {
        // The recording engines keep a line per call: dropped between passes.
        m_search.ClearCalls();
        m_display.ClearCalls();
    }

private:
    bench::DrawingEngine m_engine; // released after the modules are unloaded
    FakeMapDisplay m_display;
    FakeSearch m_search;
    mFile* m_file = nullptr;
    bool m_stage = false;
    CMainFrame m_frame;
};

void BM_PlacesSearchMarkersAndHit(benchmark::State& state)
{
    Setup setup;
    if (!setup.ok()) {
        state.SkipWithError("MGDIU.so or basic6.mug missing");
        return;
    }
    CMainFrame& f = setup.frame();
    for (auto _ : state) {
        f.SearchPoisInView();
        f.DrawSearchResultMarkers();
        benchmark::DoNotOptimize(f.HitSearchMarker(400, 200));
        setup.Quiet();
    }
    state.counters["rows"] = f.m_nSearchCount;
    state.counters["drawn"] = f.m_nMarkersDrawn;
    state.counters["goal_ms"] = 3;
}
BENCHMARK(BM_PlacesSearchMarkersAndHit)->Unit(benchmark::kMicrosecond);

void BM_PlacesLimit_StageMarkers(benchmark::State& state)
{
    Setup setup;
    if (!setup.ok()) {
        state.SkipWithError("MGDIU.so or basic6.mug missing");
        return;
    }
    HDC dc = g_engine->GetDrawDC();
    HDC memdc = CreateCompatibleDC(dc);
    g_MugStage.SetObjectVisible(u"MapMenu", 0, 1, TRUE);
    for (auto _ : state) {
        for (int i = 0; i < kRows; ++i) {
            const int x = 20 + (i % 20) * 38, y = 40 + (i / 20) * 35;
            g_MugStage.SetObjectRect(u"MapMenu", 0, 1, x - 14, y - 42, x + 14, y - 8);
            g_MugStage.DrawObjectEx(dc, memdc, u"MapMenu", 0, 1, 0);
        }
    }
    DeleteDC(memdc);
    state.counters["markers"] = kRows;
}
BENCHMARK(BM_PlacesLimit_StageMarkers)->Unit(benchmark::kMicrosecond);

} // namespace
