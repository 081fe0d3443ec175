// The route-search thread, the searches and their registration, detours, selection, clearing and
// the summary texts, over the recording engine fakes.
#include "nav/RouteControlFixture.h"

#include "base/ProfileLayout.h"

#include <atomic>
#include <cstring>
#include <future>
#include <thread>

namespace {

std::vector<LPARAM> ParamsOf(const RecordingWindow& w, UINT message, WPARAM wParam)
{
    std::vector<LPARAM> out;
    for (const Received& r : w.Of(message))
        if (r.wParam == wParam)
            out.push_back(r.lParam);
    return out;
}

TEST_F(RouteControlTest, OneBatchIsBracketedOnceAndEachRequestGetsItsResultInOrder)
{
    SetTrip();
    hostLog.clear();
    engines.rp.Queue("SearchLocalRoute", 1);
    engines.rp.Queue("SearchLocalRoute", -103);
    engines.rp.Queue("SearchLocalRoute", 1);
    // A failed search fills nothing.
    engines.rp.onSearch = [n = 0](const RouteSearchCall* c) mutable {
        if (++n != 2)
            *c->route[0].pLinkCount = 2;
    };
    // Queued before the thread runs: one batch.
    g_RP.RequestSearch(main.hwnd, ROUTE_TYPE_RECOMMENDED);
    g_RP.RequestSearch(main.hwnd, ROUTE_TYPE_SHORTEST);
    g_RP.RequestSearch(main.hwnd, ROUTE_TYPE_HIGHWAY);
    g_RP.StartThread();
    ASSERT_TRUE(PumpUntil([&] { return ParamsOf(main, WM_USER_COMMAND, CMD_TPEG_SET_PARSE_STATUS).size() == 2; }));
    EXPECT_EQ(ParamsOf(main, WM_USER_COMMAND, CMD_TPEG_SET_PARSE_STATUS), (std::vector<LPARAM>{1, 0}));
    EXPECT_EQ(ParamsOf(main, WM_USER_WORKER_RESULT, WR_ROUTE_SEARCH_DONE), (std::vector<LPARAM>{1, -103, 2}));
    // The failed request's low byte reaches the window by a post, before the failure's result.
    std::vector<WPARAM> order;
    for (const Received& r : main.Of(WM_USER_WORKER_RESULT))
        order.push_back(r.wParam);
    EXPECT_EQ(order, (std::vector<WPARAM>{WR_ROUTE_SEARCH_DONE, WR_ROUTE_REQUEST_FAILED, WR_ROUTE_SEARCH_DONE,
                                          WR_ROUTE_SEARCH_DONE}));
    EXPECT_EQ(ParamsOf(main, WM_USER_WORKER_RESULT, WR_ROUTE_REQUEST_FAILED), std::vector<LPARAM>{4});
    EXPECT_EQ(hostLog, (std::vector<std::string>{"Host.Broadcast(1006,0)", "Host.Broadcast(1007,0)",
                                                 "Host.Broadcast(1006,0)", "Host.Broadcast(1007,0)",
                                                 "Host.Broadcast(1006,0)", "Host.Broadcast(1007,0)"}));
    EXPECT_EQ(g_RP.m_nRouteCount, 2);
    EXPECT_EQ(g_RP.m_bSearching.load(), 0u);

    // An online route is never planned here: the window hears 0x405 (200, high half).
    g_RP.RequestSearch(main.hwnd, ROUTE_TYPE_ONLINE | (3u << 16));
    ASSERT_TRUE(PumpUntil([&] { return !main.Of(WM_USER_ROUTE_BYPASS).empty(); }));
    EXPECT_EQ(main.Of(WM_USER_ROUTE_BYPASS)[0].wParam, 200u);
    EXPECT_EQ(main.Of(WM_USER_ROUTE_BYPASS)[0].lParam, 3);
    EXPECT_EQ(engines.rp.CallsOf("SearchLocalRoute").size(), 3u);
}

TEST_F(RouteControlTest, StoppingAWaitingThreadEndsItWithoutABracket)
{
    g_RP.StartThread();
    Sleep(20);
    g_RP.Stop();
    EXPECT_EQ(g_RP.m_RPThread.m_hThread, nullptr);
    PumpUntil([] { return false; }, 50);
    EXPECT_TRUE(main.Of(WM_USER_COMMAND).empty());
}

TEST_F(RouteControlTest, StoppingDuringASearchServesTheThreadAndPostsTheClosingBracket)
{
    SetTrip();
    std::atomic<bool> started{false}, release{false};
    engines.rp.onSearch = [&](const RouteSearchCall* c) {
        started = true;
        while (!release)
            Sleep(1);
        *c->route[0].pLinkCount = 2;
    };
    g_RP.RequestSearch(main.hwnd, ROUTE_TYPE_RECOMMENDED);
    g_RP.StartThread();
    ASSERT_TRUE(PumpUntil([&] { return started.load(); }));
    // The shutdown waits in Stop while the search runs on and then registers its route (the
    // registration sends nothing, the closing 156 must not wait for this thread).
    std::thread releaser([&] {
        Sleep(200);
        release = true;
    });
    g_RP.Stop();
    releaser.join();
    EXPECT_EQ(g_RP.m_RPThread.m_hThread, nullptr);
    PumpUntil([&] { return ParamsOf(main, WM_USER_COMMAND, CMD_TPEG_SET_PARSE_STATUS).size() == 2; }, 2000);
    EXPECT_EQ(ParamsOf(main, WM_USER_COMMAND, CMD_TPEG_SET_PARSE_STATUS), (std::vector<LPARAM>{1, 0}));
    EXPECT_EQ(ParamsOf(main, WM_USER_WORKER_RESULT, WR_ROUTE_SEARCH_DONE), std::vector<LPARAM>{1});
}

TEST_F(RouteControlTest, AFullLearnedTableDropsItsOldestRecordForANewOne)
{
    g_RP.m_nLearnedCount = 0;
    for (int i = 0; i < kMaxLearnedRoutes; ++i)
        g_RP.StartLearnedRecord().dwTime = static_cast<DWORD>(i + 1);
    EXPECT_EQ(g_RP.m_nLearnedCount, static_cast<DWORD>(kMaxLearnedRoutes));
    LearnedRouteRecord& r = g_RP.StartLearnedRecord();
    r.dwTime = 1000;
    EXPECT_EQ(g_RP.m_nLearnedCount, static_cast<DWORD>(kMaxLearnedRoutes));
    EXPECT_EQ(g_RP.m_LearnedRoute[0].dwTime, 2u);
    EXPECT_EQ(g_RP.m_LearnedRoute[kMaxLearnedRoutes - 1].dwTime, 1000u);
    // The oldest waits aside for the end of the trip.
    EXPECT_TRUE(g_RP.m_LearnedAside.held);
    EXPECT_EQ(g_RP.m_LearnedAside.record.dwTime, 1u);
    g_RP.m_nLearnedCount = 0;
    g_RP.m_LearnedAside = LearnedAside{};
    for (LearnedRouteRecord& l : g_RP.m_LearnedRoute)
        l = LearnedRouteRecord{};
}

// The end of a trip asks the driver (learn this trip? replace the older record?) on the UI thread
// while the route-search thread goes on: neither question is on screen under the route-point lock.
TEST_F(RouteControlTest, TheEndOfATripAsksWithoutTheRoutePointLock)
{
    g_Profile.Byte(PS_ROUTEOPT, ROUTEOPT_LEARNING) = 2;
    auto trip = [](LearnedRouteRecord& r) {
        r.point[0] = {45700000, 13500000, 0};
        r.point[1] = {45705000, 13505000, 0};
        r.point[2] = {45700100, 13500100, 1};
        r.byCountClass = 3;
        r.option = {0x8C924924, 0x10C};
    };
    trip(g_RP.StartLearnedRecord()); // saved before, the same trip in the same time class
    g_RP.m_LearnedHeader.dwCount = 1;
    trip(g_RP.StartLearnedRecord()); // the trip that ends now
    std::vector<bool> lockFree;
    host.whileShown = [&] {
        lockFree.push_back(std::async(std::launch::async, [] {
                               if (!TryEnterCriticalSection(&g_RP.m_csPoints))
                                   return false;
                               LeaveCriticalSection(&g_RP.m_csPoints);
                               return true;
                           }).get());
    };
    host.answers = {1, 1};
    g_RP.ClearAll(1);
    EXPECT_EQ(host.boxes, (std::vector<std::string>{"현재 경로를\n학습하시겠습니까?",
                                                    "이전 학습경로를\n새로운 학습경로로 변경할까요?"}));
    EXPECT_EQ(lockFree, (std::vector<bool>{true, true}));
    EXPECT_EQ(g_RP.m_nLearnedCount, 1u); // the older record replaced
    EXPECT_EQ(g_RP.m_LearnedHeader.dwCount, 1u);
    g_RP.m_nLearnedCount = 0;
    g_RP.m_LearnedHeader = LearnedRouteHeader{};
    for (LearnedRouteRecord& l : g_RP.m_LearnedRoute)
        l = LearnedRouteRecord{};
}

TEST_F(RouteControlTest, ATwoRouteRequestRegistersBothAlternatives)
{
    SetTrip();
    engines.rp.Script("SearchRoute", 2);
    ASSERT_EQ(RPExecSync(&g_RP, ROUTE_TYPE_RECOMMENDED | (ROUTE_REQ_TWO_ROUTES << 16)), 2);
    EXPECT_EQ(engines.rp.CallsOf("SearchRoute").size(), 1u);
    EXPECT_EQ(g_RP.m_nRouteCount, 2);
    EXPECT_EQ(g_RP.m_RouteRecord[0].dwType, ROUTE_TYPE_RECOMMENDED);
    EXPECT_EQ(g_RP.m_RouteRecord[1].dwType, ROUTE_TYPE_RECOMMENDED2);
    EXPECT_EQ(g_RP.m_RouteRecord[0].wRouteId, 0);
    EXPECT_EQ(g_RP.m_RouteRecord[1].wRouteId, 1);
    const auto regs = engines.rman.CallsOf("RegisterRoute");
    ASSERT_EQ(regs.size(), 2u);
    EXPECT_EQ(regs[0].rfind("RMan.RegisterRoute(0,", 0), 0u);
    EXPECT_EQ(regs[1].rfind("RMan.RegisterRoute(1,", 0), 0u);
    EXPECT_EQ(g_RP.m_RouteRecord[0].wLinkBufferSize, kRouteLinkDataSize) << "the fake changes nothing";
    EXPECT_EQ(g_RP.m_nActiveRoute, 1);
    EXPECT_EQ(host.busy, 1u) << "selection or the result handler ends the busy state";
}

TEST_F(RouteControlTest, ATrafficRequestPassesTheTrafficEngineAndARerouteFollowsTheSelectedRoute)
{
    SetTrip();
    const struct {
        DWORD request;
        DWORD trafficRoute;
        const char* search;
        DWORD type;
    } cases[] = {
        {ROUTE_TYPE_TRAFFIC, 0, "SearchReroute", ROUTE_TYPE_TRAFFIC},
        {ROUTE_TYPE_SHORTEST, 0, "SearchLocalRoute", ROUTE_TYPE_SHORTEST},
        {ROUTE_TYPE_REROUTE, 1, "SearchReroute", ROUTE_TYPE_TRAFFIC},
        {ROUTE_TYPE_REROUTE, 0, "SearchLocalRoute", ROUTE_TYPE_FREE},
    };
    g_Profile.Byte(PS_ROUTEOPT, ROUTEOPT_INCIDENTS) = 0;
    for (const auto& c : cases) {
        g_RP.ClearRoutes(1);
        g_RP.m_bTrafficRoute = c.trafficRoute;
        g_RP.m_CurOption = {kRouteOptionWord1, 0x14C};
        DWORD flag = 99;
        engines.rp.onSearch = [&](const RouteSearchCall* call) {
            flag = call->dwTrafficFlag;
            *call->route[0].pLinkCount = 2;
        };
        engines.rp.ClearCalls();
        ASSERT_EQ(RPExecSync(&g_RP, c.request), 1) << c.request;
        EXPECT_EQ(engines.rp.CallsOf(c.search).size(), 1u) << c.request;
        EXPECT_EQ(flag, c.search == std::string("SearchReroute") ? 2u : 0u) << c.request;
        EXPECT_EQ(g_RP.m_RouteRecord[0].dwType, c.type) << c.request;
    }
}

TEST_F(RouteControlTest, RegistrationFollowsTheWaypointOrderThePlannerChose)
{
    SetTrip();
    const LonLat w[3] = {{45701000, 13501000}, {45702000, 13502000}, {45703000, 13503000}};
    for (const LonLat& p : w)
        g_RP.AddWaypointPos(&p, 0, 0, 0);
    engines.rp.onSearch = [](const RouteSearchCall* call) {
        auto* P = const_cast<RoutePlanPoint*>(call->pPoints);
        std::swap(P[1], P[3]); // c, b, a
        *call->route[0].pLinkCount = 2;
    };
    ASSERT_EQ(RPExecSync(&g_RP, ROUTE_TYPE_RECOMMENDED), 1);
    EXPECT_EQ(g_RP.GetWaypoint(0)->markLon, w[2].lon);
    EXPECT_EQ(g_RP.GetWaypoint(1)->markLon, w[1].lon);
    EXPECT_EQ(g_RP.GetWaypoint(2)->markLon, w[0].lon);
    EXPECT_EQ(g_RP.m_nWaypointCount, 3);
}

TEST_F(RouteControlTest, ExitingBeforeRegistrationAbortsAndRegistersNothing)
{
    SetTrip();
    g_RP.SetExiting(1);
    EXPECT_EQ(RPExecSync(&g_RP, ROUTE_TYPE_RECOMMENDED), ROUTE_RESULT_ABORTED);
    EXPECT_TRUE(engines.rman.CallsOf("RegisterRoute").empty());
    EXPECT_EQ(g_RP.m_nRouteCount, 0);
    EXPECT_EQ(g_RP.m_bSearching.load(), 0u);
    g_RP.SetExiting(0);
    // A failed registration ends the search with -2.
    engines.rman.Script("RegisterRoute", 0);
    EXPECT_EQ(RPExecSync(&g_RP, ROUTE_TYPE_RECOMMENDED), ROUTE_RESULT_REGISTER_FAILED);
}

TEST_F(RouteControlTest, ADetourAvoidsTheCurrentRouteAndSitsBesideIt)
{
    SetTrip();
    ASSERT_EQ(RPExecSync(&g_RP, ROUTE_TYPE_FREE), 1);
    g_RP.m_nPrevRoute = 0;
    g_RP.m_RouteRecord[0].option.SetDetourKind(3);
    const RoutePoint before = *g_RP.GetStart();
    const void* avoid = nullptr;
    DWORD avoidCount = 0;
    DWORD detourKind = 0;
    engines.rp.onSearch = [&](const RouteSearchCall* call) {
        avoid = call->pAvoidLinks;
        avoidCount = call->dwAvoidCount;
        detourKind = call->pPoints[0].option.DetourKind();
        *call->route[0].pLinkCount = 3;
    };
    engines.rp.Script("SearchRoute", 1);
    ASSERT_EQ(g_RP.SearchDetour(), 1);
    EXPECT_EQ(avoid, g_RP.m_RouteRecord[0].linkData);
    EXPECT_EQ(avoidCount, 2u);
    EXPECT_EQ(detourKind, 3u);
    EXPECT_EQ(g_RP.m_RouteRecord[1].dwType, ROUTE_TYPE_FREE);
    EXPECT_EQ(g_RP.m_RouteRecord[1].dwLinkCount, 3u);
    EXPECT_EQ(g_RP.m_nRouteCount, 2);
    EXPECT_EQ(g_RP.m_bDetourRunning, 1);
    EXPECT_TRUE(g_RP.m_ptSavedStart == before);
    g_RP.RestoreStart();
    EXPECT_TRUE(*g_RP.GetStart() == before);
}

class SelectionTest : public RouteControlTest {
protected:
    SelectionTest()
    {
        std::memcpy(frame + 6, &count, sizeof count);
        const LONG* p = shape;
        std::memcpy(frame + 48, &p, sizeof p);
        engines.rman.shapeFrame = frame;
        // Three alternatives as a search leaves them.
        for (int k = 0; k < 3; ++k) {
            RouteRecord& r = g_RP.m_RouteRecord[k];
            r.dwLinkCount = 2 + k;
            r.wRouteId = static_cast<WORD>(k);
            r.dwType = k == 2 ? ROUTE_TYPE_DETOUR : ROUTE_TYPE_RECOMMENDED + k;
            g_RP.m_StartProj[k] = {45700000 + k, 13500000, 0, static_cast<DWORD>(k)};
            g_RP.m_PointTable[k].dwValue[0] = 10 + k;
        }
        g_RP.m_nRouteCount = 3;
    }
    BYTE frame[64]{};
    DWORD count = 3;
    LONG shape[6] = {45700000, 13500000, 45701000, 13501000, 45702000, 13502000};
};

TEST_F(SelectionTest, SelectingTheThirdAlternativeMovesItToSlotZero)
{
    g_RP.SetActiveRoute(2);
    engines.rman.ClearCalls();
    engines.disp.ClearCalls();
    ASSERT_EQ(g_RP.RouteSelect(0, 0), 1);
    EXPECT_EQ(engines.rman.CallsOf("DeleteRoute"), (std::vector<std::string>{"RMan.DeleteRoute(0)", "RMan.DeleteRoute(1)"}));
    EXPECT_EQ(engines.disp.CallsOf("RemoveRoute"), (std::vector<std::string>{"Disp.RemoveRoute(0)", "Disp.RemoveRoute(1)"}));
    const RouteRecord& r = g_RP.m_RouteRecord[0];
    EXPECT_EQ(r.wRouteId, 2);
    EXPECT_EQ(r.dwLinkCount, 4u);
    EXPECT_EQ(r.dwType, ROUTE_TYPE_RECOMMENDED) << "a detour takes the type of the route it replaces";
    EXPECT_EQ(g_RP.m_StartProj[0].lon, 45700002);
    EXPECT_EQ(g_RP.m_PointTable[0].dwValue[0], 12u);
    EXPECT_EQ(g_RP.m_PointTable[2].dwValue[0], 0u);
    EXPECT_EQ(g_RP.m_RouteRecord[1].wRouteId, kRouteFree);
    EXPECT_EQ(g_RP.m_RouteRecord[2].wRouteId, kRouteFree);
    EXPECT_EQ(g_RP.m_nRouteCount, 1);
    EXPECT_EQ(g_RP.m_nActiveRoute, 0);
    EXPECT_EQ(g_RP.m_nPrevRoute, 0);
    EXPECT_EQ(g_RP.m_nRouteShapeCount, 3u);
    EXPECT_EQ(g_RP.m_pRouteShape, shape);
    // Without a fix the map is placed on the start and stops following the car.
    EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), "SetCarSync(0)"), host.calls.end());
    EXPECT_EQ(host.busy, 0u);
    EXPECT_EQ(engines.rg.CallsOf("SetActiveRoute").size(), 1u);
    EXPECT_EQ(g_RP.m_bRouteRestricted, 0u) << "a route without a restricted goal";
}

// The guidance engine's waypoint distances become route control's table, which the
// route-progress strip shows as the total while heading to a waypoint; a new route drops the old.
TEST_F(SelectionTest, TheSelectedRoutesWaypointDistancesAreKept)
{
    g_RP.m_adwWaypointDistance[7] = 99;
    engines.rg.activeRouteWaypoints[0] = 1200;
    engines.rg.activeRouteWaypoints[1] = 3400;
    g_RP.SetActiveRoute(0);
    ASSERT_EQ(g_RP.RouteSelect(0, 0), 1);
    EXPECT_EQ(g_RP.m_adwWaypointDistance[0], 1200u);
    EXPECT_EQ(g_RP.m_adwWaypointDistance[1], 3400u);
    EXPECT_EQ(g_RP.m_adwWaypointDistance[2], 0u);
    EXPECT_EQ(g_RP.m_adwWaypointDistance[7], 0u);
}

// The guided route's goal in a time-restricted zone is kept as route control's flag (the guidance
// holds back alert 105 while it is set) until the routes are cleared.
TEST_F(SelectionTest, TheChosenRoutesRestrictedGoalIsKept)
{
    g_RP.m_RouteRecord[1].dwFlags = ROUTE_FLAG_GOAL_RESTRICTED;
    g_RP.SetActiveRoute(1);
    ASSERT_EQ(g_RP.RouteSelect(0, 0), 1);
    EXPECT_EQ(g_RP.m_bRouteRestricted, 1u);
    g_RP.ClearRoutes(1);
    EXPECT_EQ(g_RP.m_bRouteRestricted, 0u);
}

TEST_F(SelectionTest, SelectionFailsOnAMissingShapeOrAWrongIndex)
{
    g_RP.SetActiveRoute(1);
    engines.rman.shapeFrame = nullptr;
    EXPECT_EQ(g_RP.RouteSelect(0, 0), 0);
    g_RP.m_nActiveRoute = 5;
    EXPECT_EQ(g_RP.RouteSelect(0, 0), 0);
}

TEST_F(SelectionTest, ClearingKeepsTheHipassAnswerOnlyForReroutes)
{
    const struct {
        int code;
        BYTE after;
    } cases[] = {{23, 2}, {107, 2}, {1, 0}, {2, 0}, {100, 0}};
    for (const auto& c : cases) {
        g_Profile.Byte(PS_ROUTEOPT, ROUTEOPT_HIPASS) = 2;
        g_RP.m_nRouteCount = 1;
        g_RP.ClearRoutes(c.code);
        EXPECT_EQ(g_Profile.Byte(PS_ROUTEOPT, ROUTEOPT_HIPASS), c.after) << c.code;
        EXPECT_EQ(g_RP.m_nRouteCount, 0);
        EXPECT_EQ(g_RP.m_nActiveRoute, kNoRoute);
        EXPECT_EQ(g_RP.m_RouteRecord[0].wRouteId, kRouteFree);
        EXPECT_EQ(g_RP.m_pRouteShape, nullptr);
    }
}

TEST_F(SelectionTest, SummaryTextsAndTypes)
{
    const struct {
        DWORD length, time, toll;
        const char *lengthText, *timeText, *tollText;
    } cases[] = {
        {999999, 45, 12500, "1000.00km", "00:45", "12,500원"},
        {1000000, 135, 900, "1000km", "02:15", "900원"},
        {1234, 60, 1000, "1.23km", "01:00", "1,000원"},
    };
    for (const auto& c : cases) {
        RouteRecord& r = g_RP.m_RouteRecord[1];
        r.dwLength = c.length;
        r.dwTime = c.time;
        r.dwToll = c.toll;
        r.wEntryIc = 65535;
        char16_t length[64] = {}, length2[64] = {}, time[64] = {}, toll[64] = {}, entry[64] = u"none";
        ASSERT_EQ(g_RP.GetRouteSummary(1, length, length2, time, nullptr, nullptr, toll, entry, nullptr), 1);
        EXPECT_EQ(Utf16ToUtf8(length), c.lengthText);
        EXPECT_EQ(Utf16ToUtf8(time), c.timeText);
        EXPECT_EQ(Utf16ToUtf8(toll), c.tollText);
        EXPECT_EQ(Utf16ToUtf8(entry), "none");
    }
    EXPECT_EQ(g_RP.GetRouteSummary(3, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(g_RP.GetRouteSummary(-1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 0);

    EXPECT_EQ(g_RP.RouteGetType(1), ROUTE_TYPE_HIGHWAY);
    g_RP.m_RouteRecord[1].dwLinkCount = 0;
    EXPECT_EQ(g_RP.RouteGetType(1), 0u) << "no links, no route";
    g_RP.m_RouteRecord[1].dwType = ROUTE_TYPE_ONLINE;
    EXPECT_EQ(g_RP.RouteGetType(1), ROUTE_TYPE_ONLINE);
    EXPECT_EQ(g_RP.RouteGetType(3), 0u);
    char16_t name[8] = u"keep";
    CRouteSearch::GetRouteTypeName(10, name);
    EXPECT_EQ(Utf16ToUtf8(name), "keep");
    CRouteSearch::GetRouteTypeName(ROUTE_TYPE_RECOMMENDED2, name);
    EXPECT_EQ(Utf16ToUtf8(name), "추천2");
}

TEST_F(SelectionTest, TheHipassQuestionIsAskedOnceUntilTheRouteIsCleared)
{
    g_Profile.Byte(PS_ROUTEOPT, ROUTEOPT_HIPASS) = 0;
    g_RP.m_RouteRecord[0].dwHipass = 1;
    host.answers = {2};
    g_RP.AskAvoidHipass();
    EXPECT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(g_Profile.Byte(PS_ROUTEOPT, ROUTEOPT_HIPASS), 2);
    g_RP.AskAvoidHipass();
    EXPECT_EQ(host.boxes.size(), 1u);
    PumpUntil([] { return false; }, 20);
    EXPECT_TRUE(main.Of(WM_USER_ROUTE_SEARCH).empty()) << "no re-search after no";
    // Yes (or no answer) asks for a search avoiding those roads.
    g_Profile.Byte(PS_ROUTEOPT, ROUTEOPT_HIPASS) = 0;
    g_RP.AskAvoidHipass();
    EXPECT_EQ(g_Profile.Byte(PS_ROUTEOPT, ROUTEOPT_HIPASS), 1);
    ASSERT_TRUE(PumpUntil([&] { return !main.Of(WM_USER_ROUTE_SEARCH).empty(); }));
    EXPECT_EQ(main.Of(WM_USER_ROUTE_SEARCH)[0].wParam, static_cast<WPARAM>(ROUTE_REQ_HIPASS));
    EXPECT_EQ(engines.voice.CallsOf("PlayPrompt"), std::vector<std::string>{"Voice.PlayPrompt(CT00024)"});
}

} // namespace
