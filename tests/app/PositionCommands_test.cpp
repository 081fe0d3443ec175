// Position and traffic-data commands: the GPS level and car icon follow the fixes, the first fixes
// let route guidance run, slow and moving cars switch the on-route traffic, and a refused traffic
// fetch is retried on the next update.
#include "app/CMainFrame.h"
#include "app/FrameFixture.h"
#include "base/Profile.h"
#include "nav/CNavi.h"
#include "modules/GpsTypes.h"

#include <gtest/gtest.h>

namespace {

TEST(PositionCommandsTest, GpsLevelFromThePositionQuality)
{
    const int cases[][2] = {{0, 4}, {19, 4}, {20, 3}, {39, 3}, {40, 2}, {59, 2}, {60, 1}, {79, 1}, {80, 0}, {999, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CMainFrame::GpsLevelForQuality(c[0]), c[1]) << c[0];
}

class PositionTest : public ::testing::Test {
protected:
    PositionTest() : fakes(g_Modules)
    {
        g_Modules.LoadModules(MODULE_DAL | MODULE_DISP | MODULE_RG | MODULE_TPEG | MODULE_VOICE);
        frame.m_nTrafficMode = 2;
        frame.m_nFirstFixCountdown = 0;
        fakes.tpeg.Script("SetOnRouteTraffic", 1);
    }
    ~PositionTest() override { g_Modules.UnloadModules(MODULE_ALL); }
    void Post(GpsFix fix) { frame.OnCmdNaviPosUpdate(0, reinterpret_cast<LPARAM>(&fix)); }

    FakeEngineSet fakes;
    CMainFrame frame;
};

TEST_F(PositionTest, LostFixChangesTheIconOnceAndAFixBringsItBack)
{
    const WORD icon = g_Profile.FileByte(95);
    GpsFix fix{};
    fix.valid = 1;
    fix.hdop = 30;
    Post(fix);
    EXPECT_EQ(frame.m_nGpsLevel, 3);
    fix.valid = 0;
    Post(fix);
    Post(fix);
    EXPECT_EQ(frame.m_nGpsLevel, 5);
    EXPECT_EQ(frame.m_nCarSpeed, 0u);
    EXPECT_EQ(fakes.disp.CallsOf("SetCarIcon"),
              (std::vector<std::string>{"Disp.SetCarIcon(0," + std::to_string(icon + 2) + ")",
                                        "Disp.SetCarIcon(0," + std::to_string(icon + 1) + ")"}));
    frame.OnCmdGpsNoSignal(0, 0);
    frame.OnCmdGpsNoSignal(0, 0);
    EXPECT_EQ(frame.m_nGpsLevel, 6);
    EXPECT_EQ(fakes.disp.CallsOf("SetCarIcon").size(), 3u);
}

TEST_F(PositionTest, SlowCarTurnsOnRouteTrafficOnAndAMovingCarOff)
{
    GpsFix fix{};
    fix.valid = 1;
    fix.speed = 99; // 9.9 km/h: slow
    Post(fix);
    EXPECT_EQ(frame.m_nOnRouteTraffic, 1);
    fakes.tpeg.Script("SetOnRouteTraffic", 0);
    fix.speed = 100; // 10 km/h: moving
    Post(fix);
    EXPECT_EQ(frame.m_nOnRouteTraffic, 0);
    EXPECT_EQ(fakes.tpeg.CallsOf("SetOnRouteTraffic"),
              (std::vector<std::string>{"Tpeg.SetOnRouteTraffic(1)", "Tpeg.SetOnRouteTraffic(0)"}));
}

// Route guidance waits for the start-up and for the first fixes: the count-down running out opens
// the navigation thread's gate once.
TEST_F(PositionTest, FirstFixCountDownOpensTheGuidanceGate)
{
    frame.m_bSplash = 0;
    frame.m_nFirstFixCountdown = 2;
    g_Navi.m_nStartGate = 1; // the start-up has ended
    GpsFix fix{};
    fix.valid = 1;
    Post(fix);
    EXPECT_EQ(g_Navi.m_nStartGate.load(), 1);
    Post(fix);
    EXPECT_EQ(g_Navi.m_nStartGate.load(), 0);
    Post(fix);
    EXPECT_EQ(g_Navi.m_nStartGate.load(), 0);
}

TEST_F(PositionTest, RefusedTrafficFetchIsRetriedOnTheNextUpdate)
{
    fakes.tpeg.Script("SetRtmAccess", 0);
    frame.OnCmdRefreshRtm(0, 1);
    EXPECT_EQ(frame.m_bRtmDeferred, 1u);
    frame.OnCmdRefreshRtm(0, 0); // without the retry flag nothing more is remembered
    frame.OnCmdTpegRtmUpdated(0, 1234);
    EXPECT_EQ(frame.m_bRtmDeferred, 0u);
    EXPECT_EQ(frame.m_bRtmPending, 1u);
    EXPECT_EQ(frame.m_dwRtmTime, 1234u);
}

} // namespace
