// Route requests and results on the main window: the options and request words of each kind,
// the goal and straight-distance refusals (which leave the current route alone), the results of
// single and multi-alternative batches, and the whole-route view's entry and exit.
#include "app/CMainFrame.h"
#include "app/PopupWindows.h"
#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "fakes/FakeEngineSet.h"
#include "mapscreen/RouteRequestRules.h"
#include "menus/base/CMsgBoxWnd.h"
#include "menus/base/MenuBase.h"
#include "modules/CModules.h"
#include "mug/MugObject.h"
#include "mug/MugStage.h"
#include "mug/MugTestFile.h"
#include "nav/CGps.h"
#include "nav/CNmeaParser.h"
#include "nav/CNavi.h"
#include "nav/CRGData.h"
#include "nav/CRouteSearch.h"
#include "support/IsolatedRuntime.h"
#include "support/ProfileSandbox.h"
#include "support/RecordingWindow.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr DWORD W6(DWORD a) { return a | (ROUTE_REQ_TWO_ROUTES << 16); }

TEST(RouteRequestRules, OptionsAndRequestWordsOfEachKind)
{
    const int none[7] = {};
    const int flagged16[7] = {1, 0, 0, 0, 0, 1, 0};
    const int flagged46[7] = {0, 0, 0, 1, 0, 1, 0};
    struct Row {
        const char* what;
        int kind;
        LPARAM lParam;
        BYTE profile[3];
        DWORD current;
        const int* flagged;
        bool several;
        std::vector<DWORD> words;
    } rows[] = {
        {"profile 1, 6, 2", 100, 0, {1, 6, 2}, 0, none, true, {W6(1), 2}},
        {"profile 1, 2, 3", 101, 0, {1, 2, 3}, 0, none, true, {1, 2, 3}},
        {"profile, single", 100, 0, {1, 2, 3}, 0, none, false, {1}},
        {"lParam with shown 1, 6", 100, 2, {}, 0, flagged16, true, {W6(1), 2}},
        {"6 moved to B, third first", 100, 3, {}, 0, flagged46, true, {W6(4), 3}},
        {"time-based", 20, 4, {}, 0, none, false, {4 | (20u << 16)}},
        {"re-route", 23, 1, {}, 0, none, false, {23}},
        {"online", 25, 0, {}, 0, none, false, {9}},
        {"traffic", 26, 0, {}, 0, none, false, {7}},
        {"drag: current option", 106, 0, {1, 2, 3}, 4, none, true, {4}},
        {"loaded route", 103, 3, {1, 2, 3}, 4, none, false, {3}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        RouteOptionInput in;
        std::copy(std::begin(r.profile), std::end(r.profile), in.profile);
        in.currentOption = r.current;
        in.flagged = r.flagged;
        const RouteOptions o = PickRouteOptions(r.kind, r.lParam, in, nullptr);
        DWORD words[3] = {};
        const int n = RouteRequestWords(r.kind, o, r.several, words);
        EXPECT_EQ(std::vector<DWORD>(words, words + n), r.words);
    }
    EXPECT_TRUE(RouteKindRuleOf(100).severalAlternatives);
    EXPECT_FALSE(RouteKindRuleOf(102).severalAlternatives);
    EXPECT_FALSE(RouteKindRuleOf(999).severalAlternatives);
}

class RouteRequestTest : public ::testing::Test {
protected:
    RouteRequestTest()
    {
        g_Profile.Init();
        g_Modules.LoadModules(MODULE_DAL | MODULE_DISP | MODULE_RG | MODULE_VOICE);
        box = MsgBoxCreate(parent.hwnd, 1248);
        was = g_pMsgBox;
        g_pMsgBox = box;
        Drain();
        g_RP.ClearAll(0);
        fakes.rg.Script("IsGuiding", 1); // every waypoint still ahead
    }
    ~RouteRequestTest() override
    {
        Drain();
        g_RP.ClearAll(0);
        g_RP.m_nRouteCount = 0;
        for (RouteRecord& r : g_RP.m_RouteRecord)
            r.Empty();
        g_RP.m_nActiveRoute = kNoRoute;
        g_RP.m_nPrevRoute = kNoRoute;
        g_pMsgBox = was;
        MsgBoxDestroy(box);
        g_Modules.UnloadModules(MODULE_ALL);
        // The fixes a test published set the GPS clock: the next test starts without one.
        g_Gps.InvalidateLocalTime();
        g_Gps.m_bClockSet = 0;
        g_Gps.m_bTimePublished = 0;
        g_Gps.ClearPosHistory();
        // And the fixes it published wait in the navigation thread's queue, which would hold back
        // the next test's simulated steps.
        g_Navi.m_NaviThread.queue.RemoveAll();
    }

    static std::vector<DWORD> Drain()
    {
        std::vector<DWORD> out;
        RPThreadMsg m{};
        while (g_RP.m_RPThread.queue.RemoveHead(&m))
            out.push_back(m.dwRequest);
        return out;
    }

    // Start, a waypoint 699.9 km north, and the goal 100 m (plus extraLat units) beyond it.
    static void Trip(int extraLat)
    {
        const LonLat start{45000000, 10000000};
        const LonLat via{start.lon, start.lat + 2333000};
        const LonLat goal{via.lon + 19, via.lat + 333 + extraLat};
        g_RP.SetStartPos(&start, 1);
        g_RP.AddWaypointPos(&via, 0, 0, 0);
        g_RP.SetGoalPos(&goal, 0, 0);
    }

    // A route alternative already selected.
    static void PreviousRoute()
    {
        g_RP.m_nRouteCount = 1;
        g_RP.m_RouteRecord[0].wRouteId = 0;
        g_RP.m_RouteRecord[0].dwType = 1;
        g_RP.m_nPrevRoute = 0;
    }

    std::u16string Text() const { return box->m_strText; }

    ProfileSandbox sandbox;
    IsolatedRuntime runtime;
    RecordingWindow parent;
    FakeEngineSet fakes{g_Modules};
    CMainFrame frame;
    CMsgBoxWnd* box = nullptr;
    CMsgBoxWnd* was = nullptr;
};

// A fix from the receiver (valid: a start can be taken from the car), or the loss of it.
void PublishFix(bool valid)
{
    const std::string body = std::string("GPRMC,031500.000,") + (valid ? "A" : "V") +
                             ",3730.1234,N,12701.2345,E,10.0,90.0,150324,,";
    int sum = 0;
    for (char ch : body)
        sum ^= static_cast<unsigned char>(ch);
    char tail[8];
    std::snprintf(tail, sizeof tail, "*%02X\r\n", sum);
    CNmeaParser parser;
    ASSERT_EQ(parser.DecodeNmea(("$" + body + tail).c_str()), valid ? NMEA_FIX_VALID : NMEA_FIX_INVALID);
    g_Gps.PublishFix(parser, false);
}

// A tap on the car mark off the route: the route is searched again from the car's place when the
// guidance has no current snapshot, reports state 9, or state 11 with byte 30 clear.
TEST_F(RouteRequestTest, TheCarIsReroutedFromItsPlaceOnlyWhenTheGuidanceLostIt)
{
    struct Case {
        int state; // -1: no current snapshot
        BYTE detail;
        bool rerouted;
    };
    for (const Case& c : {Case{-1, 0, true}, Case{9, 0, true}, Case{11, 0, true}, Case{11, 1, false},
                          Case{5, 0, false}}) {
        SCOPED_TRACE(c.state);
        PreviousRoute();
        frame.m_nGpsLevel = 2;
        frame.m_nRouteRequest = 0;
        frame.m_bRouteBusy = 0;
        PublishFix(true);
        if (c.state >= 0) {
            BYTE record[CRGData::kRecordSize] = {};
            std::memcpy(record + 1, "RG DATA", 7);
            g_Navi.RGData(0).Parse(record);
            const BYTE state = static_cast<BYTE>(c.state);
            g_Navi.RGData(0).Write(CRGData::RG_EVENT_KIND, &state, 1);
            g_Navi.RGData(0).Write(30, &c.detail, 1);
            g_Navi.m_nCurRGData = 0;
        }
        EXPECT_EQ(frame.RerouteFromPosition(), c.rerouted ? 1 : 0);
        EXPECT_EQ(frame.m_nRouteRequest, c.rerouted ? 102 : 0);
        EXPECT_EQ(frame.m_bRouteBusy, c.rerouted ? 1u : 0u);
        EXPECT_EQ(Drain(), c.rerouted ? std::vector<DWORD>{ROUTE_TYPE_REROUTE} : std::vector<DWORD>{});
        g_Navi.RGData(0).Reset();
        g_Navi.m_nCurRGData = -1;
    }
    PublishFix(false);
}

TEST_F(RouteRequestTest, StraightChainOf700KmIsSearchedAndLongerIsRefusedLeavingTheRoute)
{
    struct Row {
        int kind;
        int extraLat;
        LRESULT result;
    } rows[] = {{102, 0, 1}, {102, 1, 0}, {23, 1, 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.kind << " +" << r.extraLat);
        g_RP.ClearAll(0);
        Trip(r.extraLat);
        PreviousRoute();
        box->m_strText.clear();
        if (r.kind == 102) {
            ASSERT_EQ(frame.RouteChainDistance(), 700000000 + (r.extraLat ? 300 : 0));
        }
        EXPECT_EQ(frame.OnRouteSearchRequest(r.kind, 1), r.result);
        const std::vector<DWORD> queued = Drain();
        EXPECT_EQ(frame.m_bRouteBusy, r.result ? 1u : 0u);
        if (r.result) {
            EXPECT_EQ(queued.size(), 1u);
            EXPECT_EQ(frame.m_nPendingSearches, 1);
        } else {
            EXPECT_TRUE(queued.empty());
            EXPECT_EQ(Text(), u"과도한 장거리 경로탐색입니다");
            EXPECT_EQ(box->m_strTitle, u"알림");
            // The refused request kept the route it would have replaced.
            EXPECT_EQ(g_RP.m_nRouteCount, 1);
            EXPECT_EQ(g_RP.m_RouteRecord[0].wRouteId, 0);
        }
    }
}

TEST_F(RouteRequestTest, NoGoalIsRefusedBeforeTheRouteIsTouched)
{
    const LonLat start{45000000, 10000000};
    g_RP.SetStartPos(&start, 1);
    PreviousRoute();
    EXPECT_EQ(frame.OnRouteSearchRequest(100, 1), 0);
    EXPECT_EQ(Text(), u"목적지를 선택하여 주십시오.");
    EXPECT_EQ(box->m_strTitle, u"경로 탐색");
    EXPECT_TRUE(Drain().empty());
    EXPECT_EQ(g_RP.m_nRouteCount, 1);
    EXPECT_EQ(frame.m_bRouteBusy, 0u);
}

// The avoid request hands the engine the route summary's section indexes with their count; links
// built without room for them end the request before anything is dropped or queued.
TEST_F(RouteRequestTest, AvoidedSectionsWithoutRoomForTheirLinksEndTheRequest)
{
    const LonLat start{45000000, 10000000}, goal{45010000, 10010000};
    g_RP.SetStartPos(&start, 1);
    g_RP.SetGoalPos(&goal, 0, 0);
    PreviousRoute();
    frame.AllocRouteIdList(2);
    fakes.rg.Script("BuildAvoidSections", 3);
    EXPECT_EQ(frame.OnRouteSearchRequest(ROUTE_REQ_AVOID_SECTIONS, 0), 0);
    EXPECT_EQ(fakes.rg.CallsOf("BuildAvoidSections"), std::vector<std::string>{"Rg.BuildAvoidSections(ptr,2)"});
    EXPECT_EQ(fakes.rg.CallsOf("AllocErLinks"), std::vector<std::string>{"Rg.AllocErLinks(3)"});
    EXPECT_EQ(frame.m_bRouteBusy, 0u);
    EXPECT_EQ(frame.m_pRouteLinks, nullptr);
    EXPECT_EQ(g_RP.m_nRouteCount, 1) << "the route kept";
    EXPECT_TRUE(Drain().empty());
    frame.FreeRouteIdList();
}

TEST_F(RouteRequestTest, WaypointsPassedOnTheGuidedRouteAreDropped)
{
    const LonLat start{45000000, 10000000}, a{45001000, 10001000}, b{45002000, 10002000}, goal{45010000, 10010000};
    g_RP.SetStartPos(&start, 1);
    g_RP.AddWaypointPos(&a, 0, 0, 0);
    g_RP.AddWaypointPos(&b, 0, 0, 0);
    g_RP.SetGoalPos(&goal, 0, 0);
    fakes.rg.Queue("IsGuiding", 0); // the first was passed
    // Without a guided route nothing counts as passed.
    ASSERT_EQ(frame.OnRouteSearchRequest(23, 1), 1);
    EXPECT_EQ(g_RP.m_nWaypointCount, 2);
    PreviousRoute();
    ASSERT_EQ(frame.OnRouteSearchRequest(23, 1), 1);
    ASSERT_EQ(g_RP.m_nWaypointCount, 1);
    LonLat left{};
    g_RP.GetWaypointPos(0, &left);
    EXPECT_EQ(left.lon, b.lon);
}

TEST_F(RouteRequestTest, ProfileOptionsQueueTheirSearchesAndCountThem)
{
    const LonLat start{45000000, 10000000}, goal{45010000, 10010000};
    g_RP.SetStartPos(&start, 1);
    g_RP.SetGoalPos(&goal, 0, 0);
    BYTE* opt = g_Profile.Section(PS_ROUTEOPT);
    opt[1] = 1, opt[2] = 6, opt[3] = 2, opt[4] = 0;
    ASSERT_EQ(frame.OnRouteSearchRequest(100, 0), 1);
    EXPECT_EQ(Drain(), (std::vector<DWORD>{W6(1), 2}));
    EXPECT_EQ(frame.m_nPendingSearches, 2);
    EXPECT_EQ(frame.m_nRouteTypeCount, 3);
    EXPECT_EQ(frame.m_bMultiRoute, 1);
    // Auto-select at once turns the batch into one search.
    opt[4] = 1;
    ASSERT_EQ(frame.OnRouteSearchRequest(100, 0), 1);
    EXPECT_EQ(Drain(), std::vector<DWORD>{1});
    EXPECT_EQ(frame.m_bMultiRoute, 0);
}

TEST_F(RouteRequestTest, SingleSearchFailuresEachShowTheirMessage)
{
    struct Row {
        int result;
        const char16_t* text;
        int retry;
    } rows[] = {
        {-3, u"경로탐색에 실패했습니다.\n다른 도로로 진입하면 잠시 후\n경로를 재탐색 합니다.", 60},
        {ROUTE_RESULT_TOO_LONG, u"경로탐색에 실패하였습니다.\n(과도한 장거리 경로탐색)", -1},
        {INT_MIN, u"", -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.result);
        box->m_strText.clear();
        frame.m_nRouteRetryCount = -1;
        frame.m_bRouteBusy = 1;
        frame.m_bMultiRoute = 0;
        frame.m_nPendingSearches = 1;
        frame.m_nRouteRequest = 102;
        frame.OnRouteSearchResult(WR_ROUTE_SEARCH_DONE, r.result);
        EXPECT_EQ(Text(), r.text);
        EXPECT_EQ(frame.m_nRouteRetryCount, r.retry);
        EXPECT_EQ(frame.m_nPendingSearches, 0);
        if (r.result != INT_MIN) {
            EXPECT_EQ(frame.m_bRouteBusy, 0u);
        }
    }
}

TEST_F(RouteRequestTest, ThreeWantedWithOneFailedOpenTheChoiceThenNameTheFailure)
{
    BYTE* opt = g_Profile.Section(PS_ROUTEOPT);
    opt[1] = 1, opt[2] = 2, opt[3] = 4, opt[4] = 0;
    frame.m_nRouteRequest = 100;
    frame.m_bMultiRoute = 1;
    frame.m_nPendingSearches = 3;
    g_RP.m_nRouteCount = 1;
    frame.OnRouteSearchResult(WR_ROUTE_SEARCH_DONE, 1);
    EXPECT_EQ(frame.m_bOverView, 0) << "two results still outstanding";
    frame.OnRouteSearchResult(WR_ROUTE_REQUEST_FAILED, 2);
    frame.OnRouteSearchResult(WR_ROUTE_SEARCH_DONE, -3);
    EXPECT_EQ(frame.m_bOverView, 0);
    EXPECT_EQ(frame.m_nRouteRetryCount, -1) << "a failure inside a batch starts no retry";
    g_RP.m_nRouteCount = 2;
    frame.OnRouteSearchResult(WR_ROUTE_SEARCH_DONE, 4);
    EXPECT_EQ(frame.m_bOverView, 2);
    EXPECT_EQ(frame.m_nPendingSearches, 0);
    EXPECT_EQ(Text(), u"[고속] 경로탐색에\n실패하였습니다.");
    EXPECT_EQ(frame.m_nFailedRoutes, 0);
    EXPECT_EQ(frame.m_bMultiRoute, 0);
}

// What a request and its results leave beside the route: the request stops fitting the map to the
// way to the route start; a result with search results on the map enables the result bar's
// along-route buttons by the route and its waypoints; a loaded route file starts without the
// file's departure time.
TEST_F(RouteRequestTest, RequestAndResultsSettleTheirSideStates)
{
    MugTestFile mug;
    MugFileDesc file;
    file.scenes = {MugGridScene(u"MapMenu", 30, 51)};
    ASSERT_EQ(g_MugStage.LoadMug(mug.Open(file)), 1);
    g_MugStage.ShowScene(u"MapMenu");
    auto enabled = [](int object) {
        return (g_MugStage.GetObject(u"MapMenu", 15, object)->GetFlags() & MUG_FLAG_DISABLED) == 0;
    };
    auto selected = [](int object) {
        return (g_MugStage.GetObject(u"MapMenu", 15, object)->GetFlags() & MUG_FLAG_SELECTED) != 0;
    };

    const LonLat start{45000000, 10000000}, goal{45001000, 10001000}, via{45000500, 10000500};
    g_RP.SetStartPos(&start, 1);
    g_RP.SetGoalPos(&goal, 0, 0);
    frame.m_bFitMapToRoute = 1;
    EXPECT_EQ(frame.OnRouteSearchRequest(102, 1), 1);
    EXPECT_EQ(frame.m_bFitMapToRoute, 0u);
    Drain();

    frame.m_nSearchKind = 0;
    frame.m_nSearchMode = 1;
    frame.m_nSearchMarkerSel = -1;
    frame.m_nPendingSearches = 1;
    g_RP.AddWaypointPos(&via, 0, 0, 0);
    PreviousRoute();
    frame.m_nSearchButton = 1;
    g_MugStage.SetObjectSelect(u"MapMenu", 15, 48, TRUE);
    frame.OnRouteSearchResult(WR_ROUTE_SEARCH_DONE, 1);
    const bool expected[] = {true, true, false, false, false, false, true}; // objects 2..8
    for (int o = 2; o <= 8; ++o)
        EXPECT_EQ(enabled(o), expected[o - 2]) << o;
    // The search's status icon: the button of the search shown, the others not.
    EXPECT_FALSE(selected(48));
    EXPECT_TRUE(selected(49));
    EXPECT_FALSE(selected(50));
    // Without a selected route the buttons are all off.
    g_RP.m_nPrevRoute = kNoRoute;
    frame.m_nPendingSearches = 1;
    frame.OnRouteSearchResult(WR_ROUTE_SEARCH_DONE, -3);
    for (int o = 2; o <= 8; ++o)
        EXPECT_FALSE(enabled(o)) << o;

    g_RP.m_TrafficTime = SYSTEMTIME{2026, 12, 0, 13, 17, 5, 9, 0};
    PreviousRoute();
    frame.OnRouteSearchResult(WR_ROUTE_FILE_DONE, 1);
    const SYSTEMTIME& t = g_RP.m_TrafficTime;
    EXPECT_EQ(t.wYear + t.wMonth + t.wDay + t.wHour + t.wMinute, 0);
    g_MugStage.ReleaseAll();
}

// The last search of a batch leaves a current menu while fuel prices are on the map (a fuel
// search drives the route), and only then.
TEST_F(RouteRequestTest, TheBatchsEndLeavesTheMenusOfAFuelSearch)
{
    struct Case {
        BYTE trafficMode;
        DWORD oilOnMap;
        int pendingAfter; // searches of the batch still to come
        bool left;
    };
    for (const Case& c : {Case{2, 1, 0, true}, Case{2, 0, 0, false}, Case{99, 1, 0, false}, Case{2, 1, 1, false}}) {
        SCOPED_TRACE(testing::Message() << +c.trafficMode << " " << c.oilOnMap << " " << c.pendingAfter);
        MenuBase menu;
        frame.m_pCurMenu = &menu;
        frame.m_nScreenState = 1;
        frame.m_nTrafficMode = c.trafficMode;
        frame.m_bOilOnMap = c.oilOnMap;
        frame.m_nPendingSearches = 1 + c.pendingAfter;
        PreviousRoute();
        frame.OnRouteSearchResult(WR_ROUTE_SEARCH_DONE, 1);
        EXPECT_EQ(frame.m_pCurMenu == nullptr, c.left);
        frame.m_pCurMenu = nullptr;
        frame.m_nScreenState = 0;
        frame.m_nPendingSearches = 0;
    }
    frame.m_bOilOnMap = 0;
}

TEST_F(RouteRequestTest, AutoSelectDelayIsArmedWhenTheChoiceOpens)
{
    struct Row {
        BYTE delay;
        int count;
    } rows[] = {{0, -1}, {3, 3}, {30, 30}};
    for (const Row& r : rows) {
        g_Profile.Section(PS_ROUTEOPT)[4] = r.delay;
        frame.m_bOverView = 0;
        frame.m_nRouteAutoSelectCount = 7;
        frame.m_nRouteRequest = 8; // a detour is complete at its first result
        frame.CheckRouteChoice();
        EXPECT_EQ(frame.m_nRouteAutoSelectCount, r.count) << int(r.delay);
        EXPECT_EQ(frame.m_bOverView, 2);
        frame.SetMapStateOverView(0, 0);
    }
}

TEST_F(RouteRequestTest, OverviewKeepsTheFirstEntryAndRestoresByKeptLevel)
{
    struct Row {
        int level;
        BYTE mode;
        BYTE functionLevel;
        int fromSearch;
        int rotateAfter;
        int levelAfter;
    } rows[] = {
        {3, 0, 0, 1, 0, 3},
        {5, 0, 0, 1, 1, 5},
        {5, 2, 0, 1, 0, 5},
        {5, 0, 8, 1, 1, 8},
        {5, 0, 8, 0, 1, 5},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.level << "/" << int(r.mode) << "/" << int(r.functionLevel));
        fakes.disp.level = r.level;
        g_Profile.Byte(PS_SCREEN, 44) = r.mode;
        g_Profile.Byte(PS_FUNCTION, FUNCTION_ROUTE_LEVEL) = r.functionLevel;
        frame.SetMapStateOverView(1, r.fromSearch);
        fakes.disp.level = 2;
        frame.SetMapStateOverView(1, r.fromSearch);
        EXPECT_EQ(frame.m_nOverViewSavedLevel, r.level) << "the second entry keeps the first level";
        EXPECT_EQ(frame.m_bOverView, 1);
        EXPECT_EQ(frame.m_bRotateMap, 0u);
        frame.m_bOverViewSearch = static_cast<DWORD>(r.fromSearch);
        frame.SetMapStateOverView(0, 1);
        EXPECT_EQ(frame.m_bOverView, 0);
        EXPECT_EQ(frame.m_bRotateMap, static_cast<DWORD>(r.rotateAfter));
        EXPECT_EQ(fakes.disp.level, r.levelAfter);
        EXPECT_EQ(frame.m_nOverViewSavedLevel, 0);
    }
}

} // namespace
