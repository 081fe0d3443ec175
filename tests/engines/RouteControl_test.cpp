// Route control over the real stand-ins and the demo data: a start and a goal on the demo map, a
// search on the route-search thread whose result is posted back, the route selected, and the route
// record's distance, time, link data and link list consistent with the demo road graph.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "app/FrameMessages.h"
#include "modules/CModules.h"
#include "nav/CNavi.h"
#include "nav/CRouteSearch.h"
#include "platform/Clock.h"
#include "platform/Text.h"
#include "support/DemoRoot.h"
#include "support/IsolatedRuntime.h"
#include "support/RecordingWindow.h"

namespace {

MapLinkAttributes Attr(IMapData* dal, DWORD link)
{
    MapLinkAttributes a{};
    a.key = {0, link, 0};
    EXPECT_EQ(dal->GetLinkAttributes(&a), 1) << link;
    return a;
}

// Pumps the calling thread's messages until the window got a search result or the time is up.
bool WaitForResult(RecordingWindow& w, DWORD ms)
{
    const DWORD begin = GetTickCount();
    while (GetTickCount() - begin < ms) {
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
        if (!w.Of(WM_USER_WORKER_RESULT).empty())
            return true;
        Sleep(10);
    }
    return false;
}

// The start-up engines over the demo data and the route-search thread, with a window for the
// thread's results; everything is stopped, cleared and unloaded after each test.
class RouteControlOverStandIns : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.made);
        ASSERT_EQ(g_Modules.LoadModules(MODULE_STARTUP), 1u) << Utf16ToUtf8(g_Modules.ErrorText());
        ASSERT_EQ(g_Modules.InitModules(MODULE_STARTUP, 0), 1u) << Utf16ToUtf8(g_Modules.ErrorText());
        dal = g_Modules.MapData();
        g_RP.Init();
        g_RP.StartThread();
    }
    void TearDown() override
    {
        g_RP.Stop();
        g_RP.ClearRoutes(1);
        g_RP.ClearAll(0);
        g_Modules.CloseModules(MODULE_STARTUP);
        g_Modules.UnloadModules(MODULE_ALL);
    }

    IsolatedRuntime runtime;
    DemoRoot root;
    IMapData* dal = nullptr;
    RecordingWindow reply;
};

TEST_F(RouteControlOverStandIns, ASearchBetweenTwoDemoPointsIsPostedSelectedAndMatchesTheGraph)
{

    // From the start of row 2's second link to the end of row 12's eleventh (demo grid nodes).
    const LonLat start = Attr(dal, 2 * 15 + 1).start;
    const LonLat goal = Attr(dal, 12 * 15 + 10).end;
    g_RP.SetStartPos(&start, 1);
    g_RP.SetGoalPos(&goal, 0, 0);
    g_RP.RequestSearch(reply.hwnd, ROUTE_TYPE_RECOMMENDED);
    ASSERT_TRUE(WaitForResult(reply, 10000));
    const auto results = reply.Of(WM_USER_WORKER_RESULT);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].wParam, WR_ROUTE_SEARCH_DONE);
    EXPECT_EQ(results[0].lParam, static_cast<LPARAM>(ROUTE_TYPE_RECOMMENDED));
    ASSERT_EQ(g_RP.m_nRouteCount, 1);

    g_RP.SetActiveRoute(0);
    ASSERT_EQ(g_RP.RouteSelect(0, 0), 1);
    const RouteRecord& r = g_RP.m_RouteRecord[0];
    EXPECT_EQ(r.dwType, ROUTE_TYPE_RECOMMENDED);
    EXPECT_EQ(g_RP.m_nPrevRoute, 0);
    ASSERT_GT(r.dwLinkCount, 0u);
    EXPECT_EQ(r.wLinkBufferSize, r.dwLinkCount);

    // The links follow one another from the start to the goal, and their lengths and times add up
    // to the route's (start and goal lie on junctions, so every link is driven whole).
    std::vector<MapLinkKey> steps(r.dwLinkCount);
    std::memcpy(steps.data(), r.linkData, steps.size() * sizeof(MapLinkKey));
    LonLat at = start;
    DWORD metres = 0;
    for (const MapLinkKey& s : steps) {
        const MapLinkAttributes a = Attr(dal, s.dwLink);
        const bool reverse = s.dwExtra & 1;
        const LonLat from = reverse ? a.end : a.start, to = reverse ? a.start : a.end;
        EXPECT_TRUE(from.lon == at.lon && from.lat == at.lat) << "link " << s.dwLink;
        if (a.byFlags & 1) {
            EXPECT_FALSE(reverse) << "one-way link " << s.dwLink;
        }
        metres += a.dwLength;
        at = to;
    }
    EXPECT_TRUE(at.lon == goal.lon && at.lat == goal.lat);
    EXPECT_EQ(r.dwHead[0], metres);
    // The guidance engine measures the length along the link shapes: within 2 % of the links'.
    EXPECT_NEAR(static_cast<double>(r.dwLength), metres, metres * 0.02);
    EXPECT_GT(r.dwHead[1], 0u);
    EXPECT_EQ(r.dwTime, static_cast<DWORD>(std::ceil(r.dwHead[1] / 60.0)));

    // The route manager's link list names the same links in the same directions.
    const auto* list = static_cast<const RouteLinkEntry*>(r.LinkList());
    ASSERT_NE(list, nullptr);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        DWORD link;
        std::memcpy(&link, list[i].key + 4, sizeof link);
        EXPECT_EQ(link, steps[i].dwLink);
        EXPECT_EQ(list[i].byDirection != 0, (steps[i].dwExtra & 1) == 0);
    }
    EXPECT_LE(r.bounds[0], std::min(start.lon, goal.lon));
    EXPECT_GE(r.bounds[2], std::max(start.lon, goal.lon));
    EXPECT_GT(g_RP.m_nRouteShapeCount, r.dwLinkCount);
    const RoutePointProj* sp = g_RP.GetStartProj();
    ASSERT_NE(sp, nullptr);
    EXPECT_TRUE(sp->lon == start.lon && sp->lat == start.lat);

    char16_t length[64] = {}, time[64] = {};
    ASSERT_EQ(g_RP.GetRouteSummary(0, length, nullptr, time, nullptr, nullptr, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(Utf16ToUtf8(length), Utf16ToUtf8(u16format(u"%0.2fkm", r.dwLength * 0.001).c_str()));

    g_RP.Stop();
    g_RP.ClearRoutes(1);
    EXPECT_EQ(g_RP.m_nRouteCount, 0);
}

// The route manager's box of each leg of a route through a waypoint: leg 0 the whole route, leg 1
// start to waypoint, leg 2 waypoint to goal; a leg past the goal does not exist.
TEST_F(RouteControlOverStandIns, RouteAreaOfEachLegHoldsItsEnds)
{
    const LonLat start = Attr(dal, 2 * 15 + 1).start;
    const LonLat via = Attr(dal, 7 * 15 + 5).end;
    const LonLat goal = Attr(dal, 12 * 15 + 10).end;
    g_RP.SetStartPos(&start, 1);
    g_RP.AddWaypointPos(&via, 0, 0, 0);
    g_RP.SetGoalPos(&goal, 0, 0);
    g_RP.RequestSearch(reply.hwnd, ROUTE_TYPE_RECOMMENDED);
    ASSERT_TRUE(WaitForResult(reply, 10000));
    ASSERT_EQ(g_RP.m_nRouteCount, 1);
    IRouteManager* rman = g_Modules.RouteManager();
    const DWORD id = g_RP.m_RouteRecord[0].wRouteId;
    auto holds = [](const RECT& r, const LonLat& p) {
        return p.lon >= r.left && p.lon <= r.right && p.lat >= r.top && p.lat <= r.bottom;
    };
    RECT whole{}, first{}, second{}, none{};
    ASSERT_EQ(rman->GetRouteArea(id, 0, &whole), 1);
    ASSERT_EQ(rman->GetRouteArea(id, 1, &first), 1);
    ASSERT_EQ(rman->GetRouteArea(id, 2, &second), 1);
    EXPECT_EQ(rman->GetRouteArea(id, 3, &none), 0);
    EXPECT_TRUE(holds(whole, start) && holds(whole, via) && holds(whole, goal));
    EXPECT_TRUE(holds(first, start) && holds(first, via));
    EXPECT_FALSE(holds(first, goal));
    EXPECT_TRUE(holds(second, via) && holds(second, goal));
    EXPECT_FALSE(holds(second, start));
}

} // namespace
