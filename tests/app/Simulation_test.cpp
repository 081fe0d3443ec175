// Simulated driving as the main window controls it, over a straight route of the route manager's
// fake: the step distance of each speed, speed up into the fast mode and down out of it, pause,
// the ticks that step, the seek bar and the end of the route.
#include "app/FrameFixture.h"
#include "base/Profile.h"
#include "modules/CModules.h"
#include "nav/CGps.h"
#include "nav/CNavi.h"
#include "nav/FakeGuideRoute.h"
#include "support/IsolatedRuntime.h"
#include "support/ProgramFolderScope.h"
#include "support/TempDir.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr std::int32_t kLon = 45700000, kLat = 13500000;
constexpr std::int32_t kLink = 1224; // about 300 m

class SimulationControl : public ::testing::Test {
protected:
    SimulationControl() : m_scope(m_dir / "App")
    {
        g_Profile.Init();
        ProfileDefaults(g_Profile);
        g_Profile.Byte(PS_FUNCTION, 4) = 100; // 모의주행속도
        g_Profile.Byte(PS_FUNCTION, 5) = 0;   // no repeat
        EXPECT_EQ(g_Modules.LoadModules(MODULE_DAL | MODULE_DISP | MODULE_RMAN | MODULE_RG | MODULE_VOICE), 1u);
        engines.rman.onLinkInfo = [](RouteLinkInfo* info) {
            for (WORD& w : info->wShape)
                w = 65535;
        };
        engines.rman.onLinkShape = [](RouteLinkInfo* info, void* out, int, void* heights) {
            DWORD link;
            std::memcpy(&link, info->key + 4, 4);
            auto* p = static_cast<LonLat*>(out);
            p[0] = {kLon + static_cast<std::int32_t>(link) * kLink, kLat};
            p[1] = {kLon + static_cast<std::int32_t>(link + 1) * kLink, kLat};
            std::memset(heights, 0, 2 * sizeof(std::int16_t));
            info->wPointCount = 2;
            return 1;
        };
        route.active = 0;
        route.selected = 0;
        for (DWORD k = 0; k < 2; ++k) {
            RouteLinkEntry e{};
            std::memcpy(e.key + 4, &k, 4);
            e.dwLength = 300;
            e.byDirection = 1;
            route.links.push_back(e);
        }
        route.length = 600;
        route.startProj = {{kLon, kLat}, 0, 0, 0};
        route.goalProj = {{kLon + 2 * kLink, kLat}, 0, 1, 1};
        frame.m_rcSimBar = {100, 400, 500, 410};
        frame.m_rcSimThumb = {100, 395, 120, 415};
    }
    ~SimulationControl() override
    {
        g_Navi.m_NaviThread.queue.RemoveAll();
        g_Gps.m_bFeed = 1;
        g_Modules.UnloadModules(MODULE_ALL);
    }

    // One tick of the one-second timer with the navigation queue emptied first (as the running
    // navigation thread would have done).
    void Tick(UINT timer = 1)
    {
        EnterCriticalSection(&g_Navi.m_csQueue);
        g_Navi.m_NaviThread.queue.RemoveAll();
        LeaveCriticalSection(&g_Navi.m_csQueue);
        frame.SimulationTick(timer);
    }
    std::int32_t CarLon()
    {
        NaviPosRecord r;
        g_Navi.GetDrivePoint(&r);
        return r.lon;
    }

    IsolatedRuntime runtime;
    VirtualClock clock;
    TempDir m_dir;
    ProgramFolderScope m_scope;
    FakeEngineSet engines{g_Modules};
    FakeGuideRoute route;
    RecordingFrame frame{false};
};

TEST_F(SimulationControl, StartStepsOnEachTickAtTheSpeedsDistance)
{
    ASSERT_EQ(frame.SimulationStart(0), 1);
    EXPECT_EQ(frame.m_bSimulationStart, 1u);
    EXPECT_EQ(g_Gps.m_bFeed, 0) << "real fixes stay away from the navigation thread";
    EXPECT_EQ(g_Navi.QueueCount(), 1) << "the start goes to the navigation thread";
    EXPECT_EQ(frame.m_nCarSpeed, 100u);
    EXPECT_EQ(frame.SimulationStepDistance(), 20000u) << "100 km/h: (100 div 36) x 10 m";
    const std::int32_t start = CarLon();
    Tick();
    const std::int32_t first = CarLon();
    EXPECT_NEAR(first - start, kLink * 20 / 300, 2) << "20 m on";
    frame.SimulationSpeedDown();
    EXPECT_EQ(frame.SimulationStepDistance(), 10000u) << "50 km/h";
    frame.SimulationSpeedDown();
    EXPECT_EQ(frame.m_nCarSpeed, 50u) << "no slower than 50";
    Tick();
    EXPECT_NEAR(CarLon() - first, kLink * 10 / 300, 2);
}

TEST_F(SimulationControl, SpeedUpEntersTheFastModeAndSpeedDownLeavesIt)
{
    ASSERT_EQ(frame.SimulationStart(0), 1);
    frame.SimulationSpeedUp();
    EXPECT_EQ(frame.m_nCarSpeed, 150u);
    frame.SimulationSpeedUp();
    EXPECT_EQ(frame.m_nCarSpeed, 200u);
    EXPECT_EQ(frame.m_nSimulationType, 0u);
    frame.SimulationSpeedUp();
    EXPECT_EQ(frame.m_nSimulationType, 1u) << "from 200 km/h the map flies along the route";
    EXPECT_EQ(frame.m_bCarSync, 0u);
    // Fast mode steps on timer 2 only and sends nothing to the navigation thread.
    const std::int32_t before = CarLon();
    Tick(1);
    EXPECT_EQ(CarLon(), before);
    EXPECT_EQ(frame.m_nSimBarPos, -1) << "no driven part before the knob is placed";
    Tick(2);
    EXPECT_GT(CarLon(), before);
    EXPECT_EQ(g_Navi.QueueCount(), 0);
    EXPECT_EQ(frame.m_nSimBarPos, (frame.m_rcSimThumb.left + frame.m_rcSimThumb.right) / 2)
        << "the driven part of the bar ends under the knob";
    frame.SimulationSpeedDown();
    EXPECT_EQ(frame.m_nSimulationType, 0u);
    EXPECT_EQ(frame.m_nCarSpeed, 200u);
    EXPECT_EQ(frame.m_bCarSync, 1u);
}

TEST_F(SimulationControl, APausedDriveNeverStepsAndPausingTwiceResumes)
{
    ASSERT_EQ(frame.SimulationStart(0), 1);
    frame.SimulationPause();
    const std::int32_t before = CarLon();
    for (int i = 0; i < 3; ++i)
        Tick();
    EXPECT_EQ(CarLon(), before);
    frame.SimulationPause();
    Tick();
    EXPECT_GT(CarLon(), before);
}

TEST_F(SimulationControl, TheSeekBarDrivesTheCarToItsFractionOfTheRoute)
{
    ASSERT_EQ(frame.SimulationStart(0), 1);
    frame.m_nSimTouchX = 300; // the middle of the bar
    frame.SimulationSeek();
    EXPECT_NEAR(CarLon(), kLon + kLink, 4) << "300 m of 600";
    EXPECT_EQ(frame.m_nSimStepCount, 1) << "resumed";
}

// Seeking and the guidance reset of a simulated drive take the point mark off the map.
TEST_F(SimulationControl, SeekAndGuidanceResetClearThePointMark)
{
    ASSERT_EQ(frame.SimulationStart(0), 1);
    const struct {
        const char* what;
        void (*run)(CMainFrame&);
    } kSteps[] = {
        {"seek", [](CMainFrame& f) {
             f.m_nSimTouchX = 300;
             f.SimulationSeek();
         }},
        {"guidance reset", [](CMainFrame& f) { f.ResetSimGuidanceDisplay(); }},
    };
    for (const auto& step : kSteps) {
        frame.m_ptPointMark = POINT{kLon, kLat};
        step.run(frame);
        EXPECT_EQ(frame.m_ptPointMark.x, 0) << step.what;
        EXPECT_EQ(frame.m_ptPointMark.y, 0) << step.what;
    }
}

// The route POI the user asked for is handed to the guidance engine again when the drive stops,
// never cleared.
TEST_F(SimulationControl, StoppingHandsTheRoutePoiBack)
{
    ASSERT_EQ(frame.SimulationStart(0), 1);
    frame.m_bRoutePoisRequested = 1;
    frame.SimulationStop(0);
    EXPECT_EQ(engines.rg.CallsOf("SetRoutePois"), std::vector<std::string>{"Rg.SetRoutePois(ptr)"});
}

TEST_F(SimulationControl, TheDriveStopsAtTheRoutesEnd)
{
    ASSERT_EQ(frame.SimulationStart(0), 1);
    for (int i = 0; i < 40 && frame.m_bSimulationStart; ++i)
        Tick();
    EXPECT_EQ(frame.m_bSimulationStart, 0u);
    EXPECT_EQ(frame.m_nSimStepCount, -1);
    EXPECT_EQ(g_Gps.m_bFeed, 1) << "real fixes are guided again";
    EXPECT_EQ(engines.disp.CallsOf("SetTurnMark").size(), 11u) << "every turn mark and the alert mark removed";
}

// The one-second tick of the running window steps only once the navigation thread has taken the
// last position: a step while it still holds one would drop that position, and on a slow machine the
// car would pass a turn without its guidance.
TEST_F(SimulationControl, TheSecondsTickWaitsWhileTheNavigationThreadHoldsTheLastPosition)
{
    frame.m_nStartupPhase = 2;
    frame.m_nStartupCount = -1;
    ASSERT_EQ(frame.SimulationStart(0), 1);
    ASSERT_EQ(g_Navi.QueueCount(), 1) << "the start's position, not taken yet";
    const std::int32_t start = CarLon();
    for (int i = 0; i < 3; ++i)
        frame.OnTimer(1, 0);
    EXPECT_EQ(CarLon(), start) << "the car waits";
    EXPECT_EQ(g_Navi.QueueCount(), 1);
    EnterCriticalSection(&g_Navi.m_csQueue);
    g_Navi.m_NaviThread.queue.RemoveAll(); // the navigation thread has taken it
    LeaveCriticalSection(&g_Navi.m_csQueue);
    frame.OnTimer(1, 0);
    EXPECT_NEAR(CarLon() - start, kLink * 20 / 300, 2) << "20 m on";
    EXPECT_EQ(g_Navi.QueueCount(), 1) << "the step's position";
    EXPECT_EQ(frame.m_bSimulationStart, 1u);
}

// The real car's last fix, taken by the navigation thread just before the drive started, reaches
// the window after the start: it places the real car, but the simulated car keeps its speed and
// drives off at the next tick, with the guidance panels on either side. (It used to take the
// standing car's 0 km/h: the read-out still said 100, and the car stood until ▶▶.)
TEST_F(SimulationControl, ALateFixOfTheStandingCarLeavesTheDriveItsSpeed)
{
    frame.m_nStartupPhase = 2;
    frame.m_nStartupCount = -1;
    for (const int side : {0, 1}) {
        frame.m_nGuideSide = side;
        ASSERT_EQ(frame.SimulationStart(0), 1) << "side " << side;
        for (const bool valid : {true, false}) {
            GpsFix standing{};
            standing.valid = valid ? 1 : 0;
            standing.lon = kLon;
            standing.lat = kLat;
            standing.hdop = 10;
            standing.speed = 0;
            frame.OnCmdNaviPosUpdate(0, reinterpret_cast<LPARAM>(&standing));
            EXPECT_EQ(frame.m_nCarSpeed, 100u) << "side " << side << (valid ? ", a fix" : ", no fix");
        }
        const std::int32_t start = CarLon();
        Tick();
        EXPECT_NEAR(CarLon() - start, kLink * 20 / 300, 2) << "side " << side << ": 20 m on at once";
        frame.SimulationStop(0);
    }
}

TEST_F(SimulationControl, WithoutARouteTheDriveDoesNotStart)
{
    route.active = 255;
    frame.SimulationStart(0); // the message box is not made in this test: nothing is shown
    EXPECT_EQ(frame.m_bSimulationStart, 0u);
}

} // namespace
