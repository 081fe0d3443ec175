// The start point of a route request by its kind, and the end of guidance: a start that the kind
// does not keep is dropped (and nothing replaces it when there is no car position and no cursor);
// ending guidance drops the routes and keeps the goal only when the goal was reached.
#include "app/FrameFixture.h"
#include "base/Profile.h"
#include "modules/CModules.h"
#include "nav/CRouteSearch.h"

#include <gtest/gtest.h>

namespace {

constexpr LonLat kStart{45697904, 13509106};
constexpr LonLat kGoal{45697904, 13512998};

class RouteRequestTest : public ::testing::Test {
protected:
    RouteRequestTest()
    {
        g_Profile.Init();
        ProfileDefaults(g_Profile);
        EXPECT_EQ(g_Modules.LoadModules(MODULE_DAL | MODULE_DISP | MODULE_RG | MODULE_VOICE), 1u);
        engines.disp.Script("GetCursorPos", 0); // no cursor to start from
    }
    ~RouteRequestTest() override
    {
        g_RP.ClearAll(0);
        g_Modules.UnloadModules(MODULE_ALL);
    }

    FakeEngineSet engines{g_Modules};
    RecordingFrame frame{false};
};

TEST_F(RouteRequestTest, StartIsKeptOrDroppedByTheRequestKind)
{
    struct Case {
        int kind;
        BYTE byUser; // the start was chosen by the user
        bool fix;
        bool kept;
    };
    const Case cases[] = {
        {100, 0, true, true},   {20, 0, true, true},    {103, 0, false, true},
        {101, 0, false, false}, {101, 1, false, true},  {102, 0, true, false}, {106, 1, true, true},
        {23, 1, true, false},   {25, 1, false, false},  {26, 1, true, false},
        {104, 1, true, false},  {104, 0, false, true},
    };
    for (const Case& c : cases) {
        g_RP.SetStartPos(&kStart, c.byUser);
        frame.m_nGpsLevel = c.fix ? 3 : 6;
        frame.SettleRouteStart(c.kind, 1);
        const RoutePoint* start = g_RP.GetStart();
        EXPECT_EQ(start->byValid != 0, c.kept) << "kind " << c.kind << " user " << int(c.byUser);
        if (c.kept) {
            EXPECT_EQ(start->markLon, kStart.lon) << "kind " << c.kind;
        }
    }
}

TEST_F(RouteRequestTest, EndOfGuidanceDropsTheRoutesAndKeepsTheGoalOnlyOnArrival)
{
    for (int arrived : {1, 0}) {
        g_RP.SetStartPos(&kStart, 1);
        g_RP.SetGoalPos(&kGoal, 0, 0);
        g_RP.m_nRouteCount = 1;
        frame.StopGuidance(arrived, arrived);
        EXPECT_EQ(g_RP.m_nRouteCount, 0) << arrived;
        EXPECT_EQ(g_RP.GetStart()->byValid, 0) << arrived;
        EXPECT_EQ(g_RP.GetGoal()->byValid != 0, arrived == 1) << arrived;
        EXPECT_EQ(engines.rg.CallsOf("SetViewMode").size(), arrived ? 1u : 2u);
    }
}

} // namespace
