// One RedrawMap frame of the living map on the real stand-ins over the demo data: the display
// engine's draw into the 24-bit back buffer, the overlays and the stage over it, and the present
// to the window on the headless screen. Levels 3 and 9, day and night colours, with a route drawn
// (ten blocks east and ten north of the demo grid); the car moves a few pixels each frame, as it
// does while driving. And the guidance screen: the same frame at level 9 by day with the panels a
// driver has over the map while guided (the turn panel in turn mode, the lane strip, the bottom bar
// with its route summary, the map keys): the display lays the road names clear of them, each name
// trying its places every 16 px along its road. The limit measured in the same run is a plain
// memcpy of the 800x480x3 back buffer. Goals, on one core: a frame within 3 ms and within 20 times
// the memcpy (the guidance screen, which pays the names' tries, within 40 times); scripts/bench-check
// holds them at twice that.
#include <benchmark/benchmark.h>

#include "support/MemcpyReference.h"
#include "support/WorkCounts.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "support/MapScreen.h"
#include "DemoRecords.h"
#include "app/CMainFrame.h"
#include "base/Profile.h"
#include "modules/CModules.h"
#include "modules/IRouteManager.h"
#include "mug/MugStage.h"
#include "platform/Display.h"

namespace {

constexpr std::int32_t kLon = 45703412;
constexpr std::int32_t kLat = 13510565;
constexpr std::int32_t kStepLon = 1224; // one block of the demo grid
constexpr std::int32_t kStepLat = 973;
constexpr int kBytes = 800 * 480 * 3;

// A route store that hands the display one shape: the point count at byte 6, the points' address
// at byte 48.
class OneRoute : public IRouteManager {
public:
    std::vector<DemoNode> points;
    std::uint8_t frame[64] = {};
    DWORD GetModuleVersion() override { return 1; }
    DWORD Open(const RouteManagerOpenRecord*, DWORD) override { return 1; }
    void Close() override {}
    int RegisterRoute(DWORD, RouteMgrPoint*, int, RouteRecord*, const void*, WORD, void**, DWORD*, void*, BYTE*) override
    {
        return 0;
    }
    void DeleteRoute(DWORD) override {}
    int GetRouteArea(DWORD, int, RECT*) override { return 0; }
    void SetActiveRoute(DWORD) override {}
    const void* GetShapeFrame(DWORD) override
    {
        const std::uint32_t count = static_cast<std::uint32_t>(points.size());
        const DemoNode* data = points.data();
        std::memcpy(frame + 6, &count, 4);
        std::memcpy(frame + 48, &data, sizeof data);
        return frame;
    }
    DWORD GetLinkInfo(RouteLinkInfo*) override { return 0; }
    int GetLinkShape(RouteLinkInfo*, void*, int, void*, int) override { return 0; }
};

struct Scene {
    std::unique_ptr<Display> screen;
    CMainFrame* frame = nullptr;
    IMapDisplay* display = nullptr;
    OneRoute route;
    ModuleIfPair routePair{};
    std::u16string dayTheme, nightTheme;
};

Scene& Setup()
{
    static Scene s;
    static bool made = false;
    if (made)
        return s;
    made = true;
    bench::LoadDemoModules("bench_living_map");
    s.display = g_Modules.Display();
    // Created again over the route store of the bench.
    s.dayTheme = std::u16string(g_Profile.DataFolder()) + u"\\ThemeStyle_basic.bin";
    s.nightTheme = std::u16string(g_Profile.DataFolder()) + u"\\ThemeStyle_night.bin";
    s.routePair.pIf = &s.route;
    DisplayInitRecord record{};
    record.dwSize = sizeof record;
    record.dwWidth = 800;
    record.dwHeight = 480;
    record.pThemePath = s.dayTheme.c_str();
    record.pMapData = g_Modules.Pair(MID_DAL);
    record.pGraphics = g_Modules.Pair(MID_MGDI);
    record.pRouteManager = &s.routePair;
    if (s.display->CreateDisplay(&record) != 1)
        std::abort();
    for (int i = 0; i <= 10; ++i)
        s.route.points.push_back({kLon - 5 * kStepLon + i * kStepLon, kLat - 3 * kStepLat});
    for (int i = 1; i <= 10; ++i)
        s.route.points.push_back({kLon + 5 * kStepLon, kLat - 3 * kStepLat + i * kStepLat});
    s.display->InitView(0, 0, 800, 480, kLon, kLat, 8);
    s.display->SetRoute(7);
    s.display->SetCarPosition(0, kLon, kLat - 3 * kStepLat, 90, 0, 0, 9);

    bench::ShowMapScene();
    s.frame = bench::MakeMapFrame(&s.screen); // lives as long as the program
    return s;
}

void BM_Memcpy800x480x3(benchmark::State& state)
{
    bench::RunMemcpy(state, kBytes);
}
BENCHMARK(BM_Memcpy800x480x3);

// Arguments: level, night (0/1).
void BM_RedrawMapDriving(benchmark::State& state)
{
    Scene& s = Setup();
    const int level = static_cast<int>(state.range(0));
    const int night = static_cast<int>(state.range(1));
    s.display->LoadThemeStyle(night ? s.nightTheme.c_str() : s.dayTheme.c_str());
    s.display->SetNightMode(0, night);
    s.display->SetLevel(0, level, 0);
    s.frame->m_nMapLevel = static_cast<std::int16_t>(level);
    // The first frame after a change of colours or level draws the whole map (bench_map_frame
    // measures that): it is drawn before the frames measured.
    s.frame->RedrawMap(1);
    // The car a few metres on each frame, back and forth along the route's first street.
    auto frame = [&](std::int64_t i) {
        s.display->SetCarPosition(0, kLon + static_cast<std::int32_t>(i % 16) * 8, kLat - 3 * kStepLat, 90, 0, 0, 9);
        s.frame->RedrawMap(1);
    };
    const std::string name = "BM_RedrawMapDriving/level:" + std::to_string(level) + "/night:" + std::to_string(night);
    bench::CountWork(state, name.c_str(), 16, frame);
    std::int64_t i = 0;
    for (auto _ : state)
        frame(++i);
}
BENCHMARK(BM_RedrawMapDriving)
    ->ArgNames({"level", "night"})
    ->Args({3, 0})
    ->Args({3, 1})
    ->Args({9, 0})
    ->Args({9, 1})
    ->Unit(benchmark::kMicrosecond);

// The panels of the guidance screen shown on the map scene, with the texts a guidance step writes;
// what the scene showed before comes back when it goes.
class GuidancePanels {
public:
    GuidancePanels()
    {
        for (int group : {4, 9, 11})
            m_groups.push_back(g_MugStage.IsGroupVisible(kMap, group));
        for (int object = 0; object <= 28; ++object)
            m_turnPanel.push_back(g_MugStage.IsObjectVisible(kMap, 11, object));
        m_laneStrip = g_MugStage.IsObjectVisible(kMap, 4, 24);
        // The turn panel in turn mode: its ground, the arrow, the distance, the direction and the
        // point's name.
        g_MugStage.SetObjectRangeVisible(kMap, 11, 0, 28, FALSE);
        for (int object : {14, 16, 17, 18, 20, 21, 22, 23, 24})
            g_MugStage.SetObjectVisible(kMap, 11, object, TRUE);
        g_MugStage.SetObjectText(kMap, 11, 20, u"350");
        g_MugStage.SetObjectText(kMap, 11, 22, u"강남대로 방면");
        g_MugStage.SetObjectText(kMap, 11, 24, u"역삼역 사거리");
        // The map keys and the lane strip under the map (4:24).
        g_MugStage.SetObjectVisible(kMap, 4, 24, TRUE);
        // The bottom bar with the route's summary: the place, the distance left, the arrival.
        g_MugStage.SetObjectText(kMap, 9, 5, u"강남구");
        g_MugStage.SetObjectText(kMap, 9, 6, u"12.4km");
        g_MugStage.SetObjectText(kMap, 9, 8, u"10:42");
        for (int group : {4, 9, 11})
            g_MugStage.SetGroupVisible(kMap, group, TRUE);
    }
    ~GuidancePanels()
    {
        int i = 0;
        for (int group : {4, 9, 11})
            g_MugStage.SetGroupVisible(kMap, group, m_groups[i++]);
        for (int object = 0; object <= 28; ++object)
            g_MugStage.SetObjectVisible(kMap, 11, object, m_turnPanel[static_cast<std::size_t>(object)]);
        g_MugStage.SetObjectVisible(kMap, 4, 24, m_laneStrip);
    }

private:
    static constexpr const char16_t* kMap = u"MapMenu";
    std::vector<int> m_groups, m_turnPanel;
    int m_laneStrip = 0;
};

void BM_RedrawGuidanceScreen(benchmark::State& state)
{
    Scene& s = Setup();
    s.display->LoadThemeStyle(s.dayTheme.c_str());
    s.display->SetNightMode(0, 0);
    s.display->SetLevel(0, 9, 0);
    s.frame->m_nMapLevel = 9;
    GuidancePanels panels;
    s.frame->RedrawMap(1);
    auto frame = [&](std::int64_t i) {
        s.display->SetCarPosition(0, kLon + static_cast<std::int32_t>(i % 16) * 8, kLat - 3 * kStepLat, 90, 0, 0, 9);
        s.frame->RedrawMap(1);
    };
    bench::CountWork(state, "BM_RedrawGuidanceScreen", 16, frame);
    std::int64_t i = 0;
    for (auto _ : state)
        frame(++i);
}
BENCHMARK(BM_RedrawGuidanceScreen)->Unit(benchmark::kMicrosecond);

} // namespace
