// The route choice's option ticks and comparison table, and the route searches started straight
// from the map screen (easy route search, registered places).
#include "app/CMainFrame.h"
#include "app/PopupWindows.h"
#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "fakes/FakeEngineSet.h"
#include "fakes/FakeSearch.h"
#include "mapscreen/MapSceneFixture.h"
#include "menus/base/CMsgBoxWnd.h"
#include "modules/CModules.h"
#include "nav/CRouteSearch.h"
#include "nav/IRouteHost.h"
#include "support/IsolatedRuntime.h"
#include "support/ProfileSandbox.h"
#include "support/RecordingWindow.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

class RouteChoiceTest : public ::testing::Test {
protected:
    RouteChoiceTest()
    {
        g_Profile.Init();
        g_Modules.LoadModules(MODULE_DAL | MODULE_DISP | MODULE_RG | MODULE_VOICE | MODULE_RMAN | MODULE_MM | MODULE_MS);
        box = MsgBoxCreate(parent.hwnd, 1248);
        was = g_pMsgBox;
        g_pMsgBox = box;
        g_RP.ClearAll(0);
    }
    ~RouteChoiceTest() override
    {
        RPThreadMsg m{};
        while (g_RP.m_RPThread.queue.RemoveHead(&m)) {
        }
        g_RP.ClearAll(0);
        g_RP.m_nRouteCount = 0;
        for (RouteRecord& r : g_RP.m_RouteRecord)
            r.Empty();
        g_RP.m_nActiveRoute = kNoRoute;
        for (UserPointItem* item : frame.m_lstUserPoint)
            delete item;
        frame.m_lstUserPoint.clear();
        g_pMsgBox = was;
        MsgBoxDestroy(box);
        g_Modules.UnloadModules(MODULE_ALL);
    }
    static int Queued() { return g_RP.m_RPThread.queue.GetCount(); }

    ProfileSandbox sandbox;
    IsolatedRuntime runtime;
    RecordingWindow parent;
    FakeEngineSet fakes{g_Modules};
    CMainFrame frame;
    CMsgBoxWnd* box = nullptr;
    CMsgBoxWnd* was = nullptr;
};

TEST_F(RouteChoiceTest, AtMostThreeTicksAndOption6OnlyWithOption1)
{
    auto tick = [&](int option) { frame.ToggleRouteTypeCheck(static_cast<BYTE>(20 + option), 0); };
    auto ticked = [&] {
        std::vector<int> out;
        for (int i = 0; i < 7; ++i)
            if (frame.m_anRouteTypeShown[i])
                out.push_back(i + 1);
        return out;
    };
    tick(6);
    EXPECT_TRUE(ticked().empty()) << "option 6 needs option 1";
    tick(1);
    tick(6);
    tick(2);
    EXPECT_EQ(ticked(), (std::vector<int>{1, 2, 6}));
    EXPECT_EQ(frame.m_nRouteTypeShownCount, 3);
    tick(3);
    EXPECT_EQ(ticked(), (std::vector<int>{1, 2, 6})) << "a fourth is refused";
    frame.m_anRouteTypeWanted[5] = 1;
    tick(1);
    EXPECT_EQ(ticked(), std::vector<int>{2}) << "option 6 goes with option 1";
    EXPECT_EQ(frame.m_nRouteTypeShownCount, 1);
    EXPECT_EQ(frame.m_anRouteTypeWanted[5], 0) << "and from the wanted set too";
    tick(2);
    tick(2);
    EXPECT_EQ(frame.m_nRouteTypeShownCount, 1);
}

TEST_F(RouteChoiceTest, ComparisonFlagsEveryAlternativeThatTiesTheLeast)
{
    EXPECT_EQ(frame.FillRouteCompareTexts(), 0) << "no route";
    const struct {
        DWORD length, time, toll;
    } routes[3] = {{5000, 10, 0}, {4000, 12, 500}, {4000, 10, 0}};
    g_RP.m_nRouteCount = 3;
    for (int i = 0; i < 3; ++i) {
        RouteRecord& r = g_RP.m_RouteRecord[i];
        r.dwType = static_cast<DWORD>(i + 1);
        r.dwLinkCount = 1;
        r.dwLength = routes[i].length;
        r.dwTime = routes[i].time;
        r.dwToll = routes[i].toll;
    }
    g_RP.m_RouteRecord[0].szSummary1[0] = u'A';
    ASSERT_EQ(frame.FillRouteCompareTexts(), 1);
    const int expected[3][3] = {{0, 1, 1}, {1, 0, 0}, {1, 1, 1}};
    const char16_t* const distances[3] = {u"5.00km", u"4.00km", u"4.00km"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const RouteAltInfo& alt = frame.m_RouteAltInfo[i];
        EXPECT_EQ(alt.bestDistance, static_cast<DWORD>(expected[i][0]));
        EXPECT_EQ(alt.bestTime, static_cast<DWORD>(expected[i][1]));
        EXPECT_EQ(alt.bestToll, static_cast<DWORD>(expected[i][2]));
        EXPECT_EQ(std::u16string(alt.distance), distances[i]) << "the panel's distance";
        EXPECT_EQ(std::u16string(alt.toll) == u"무료", routes[i].toll == 0) << "the toll text of a free route";
        EXPECT_EQ(std::u16string(alt.type), frame.GetRouteTypeLabel(i)) << "the panel's type label";
    }
    EXPECT_EQ(std::u16string(frame.m_RouteAltInfo[0].start), u"A") << "the start name";
}

TEST_F(RouteChoiceTest, EasyRouteSearchChecksTheStartAgainstTheCarFirst)
{
    const struct {
        int lonExtra, latExtra;
        int result;
    } rows[] = {{49000, 2333000, 1}, {49000, 2334000, 0}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.latExtra);
        g_RP.ClearAll(0);
        const LonLat car{45000000, 10000000}, start{car.lon + r.lonExtra, car.lat + r.latExtra};
        fakes.disp.carPos = car; // the map follows the car: the cursor is the car
        g_RP.SetStartPos(&start, 1);
        const LonLat goal{45001000, 10001000};
        g_RP.SetGoalPos(&goal, 0, 0);
        g_RP.m_nRouteCount = 1;
        g_RP.m_RouteRecord[0].wRouteId = 0;
        box->m_strText.clear();
        EXPECT_EQ(frame.StartRouteSearch(4), r.result);
        EXPECT_EQ(Queued(), r.result);
        EXPECT_EQ(frame.m_bRouteBusy, r.result ? 1u : 0u);
        if (r.result == 0) {
            EXPECT_EQ(box->m_strText, u"과도한 장거리 경로탐색입니다");
            EXPECT_EQ(g_RP.m_nRouteCount, 1) << "the route is kept";
        } else {
            EXPECT_EQ(frame.m_nMapBrowseMode, 2);
        }
        RPThreadMsg m{};
        while (g_RP.m_RPThread.queue.RemoveHead(&m)) {
        }
    }
}

TEST_F(RouteChoiceTest, RegisteredPlaceIsRoutedOrNamedAsMissing)
{
    frame.RouteToRegisteredPlace(0, 0);
    EXPECT_EQ(box->m_strText, u"우리집이(가)\n등록되어 있지 않습니다.");
    EXPECT_EQ(Queued(), 0);
    auto* office = new UserPointItem{};
    office->icon = 1;
    std::u16string(u"회사").copy(office->name, 2);
    office->lon = 45700352;
    office->lat = 13510566;
    frame.m_lstUserPoint.push_back(office);
    box->m_strText.clear();
    const LonLat start{45697537, 13509106};
    g_RP.SetStartPos(&start, 1);
    frame.m_hWnd = parent.hwnd; // the request the place sends is recorded
    frame.RouteToRegisteredPlace(1, 0);
    frame.m_hWnd = nullptr;
    EXPECT_EQ(box->m_strText, u"");
    LonLat goal{};
    ASSERT_TRUE(g_RP.GetGoalPos(&goal));
    EXPECT_EQ(goal.lon, office->lon);
    EXPECT_EQ(std::u16string(g_RP.GetGoal()->szName), u"회사");
    const auto sent = parent.Of(WM_USER_ROUTE_SEARCH);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].wParam, 102u);
    EXPECT_EQ(sent[0].lParam, 0);
}

// The registered places come from the search engine's user-point list; of two places of one kind
// the first listed is taken.
TEST_F(RouteChoiceTest, RegisteredPlaceIsTheFirstOfItsKindInTheUserPointList)
{
    auto point = [](BYTE kind, LONG lon, const char16_t* name) {
        FakeSearch::UserPoint p{u"회사", {}};
        p.item.bytes[12] = kind;
        std::memcpy(p.item.bytes + 4, &lon, 4);
        const LONG lat = 13510566;
        std::memcpy(p.item.bytes + 8, &lat, 4);
        std::memcpy(p.item.bytes + 44, name, std::char_traits<char16_t>::length(name) * 2);
        return p;
    };
    fakes.ms.userPoints = {point(0, 45600000, u"우리집"), point(1, 45700352, u"본사"), point(1, 45800000, u"지사")};
    g_Modules.m_hUserData = 5;
    EXPECT_EQ(frame.LoadMyPoint(), 1);
    EXPECT_EQ(frame.LoadMyPoint(), 1) << "read twice, each point once";
    ASSERT_EQ(frame.m_lstUserPoint.size(), 3u);
    frame.m_hWnd = parent.hwnd;
    frame.RouteToRegisteredPlace(1, 0);
    frame.m_hWnd = nullptr;
    LonLat goal{};
    ASSERT_TRUE(g_RP.GetGoalPos(&goal));
    EXPECT_EQ(goal.lon, 45700352);
    EXPECT_EQ(std::u16string(g_RP.GetGoal()->szName), u"본사");
    g_Modules.m_hUserData = 0;
    EXPECT_EQ(frame.LoadMyPoint(), 0) << "no user-point database";
    EXPECT_TRUE(frame.m_lstUserPoint.empty());
}

// The shortcut-bar panel's guide-mode button and the mini-map's resize and route-view buttons.
TEST_F(RouteChoiceTest, GuideModeButtonAndMiniMapButtons)
{
    g_Profile.Byte(PS_FUNCTION, 3) = 1;
    BYTE& mode = g_Profile.Byte(PS_GUIDE, GUIDE_MODE);
    for (BYTE from : {0, 1}) {
        mode = from;
        fakes.voice.ClearCalls();
        frame.OnActivePanelButton(39);
        EXPECT_EQ(mode, from ? 0 : 1);
        EXPECT_EQ(fakes.voice.CallsOf("PlayPrompt"),
                  std::vector<std::string>{from ? "Voice.PlayPrompt(CT00042)" : "Voice.PlayPrompt(CT00043)"});
    }
    BYTE& routeView = g_Profile.Byte(PS_SCREEN, 57);
    for (BYTE from : {1, 2, 0}) {
        routeView = from;
        frame.OnMiniMapButton(4);
        EXPECT_EQ(routeView, from == 1 ? 2 : 1) << int(from);
    }
    for (int state : {1, 2}) {
        frame.m_nMiniMapState = state;
        fakes.voice.ClearCalls();
        frame.OnMiniMapButton(2);
        EXPECT_EQ(fakes.voice.CallsOf("PlayEffect").size(), 1u) << "the resize clicks";
    }
}

TEST_F(RouteChoiceTest, AlternativeRowsPickOnlyAmongSeveral)
{
    g_Profile.Byte(PS_FUNCTION, 3) = 1; // click sound 200
    struct Row {
        int routes, object, active;
        std::size_t clicks;
    } rows[] = {{1, 12, 0, 0}, {3, 12, 1, 1}, {3, 17, 2, 1}, {3, 7, 0, 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.routes << " routes, object " << r.object);
        g_RP.m_nRouteCount = static_cast<WORD>(r.routes);
        g_RP.SetActiveRoute(0);
        fakes.voice.ClearCalls();
        frame.OnRoutePanelButton(r.object, 0);
        EXPECT_EQ(g_RP.m_nActiveRoute, r.active);
        EXPECT_EQ(fakes.voice.CallsOf("PlayEffect").size(), r.clicks);
    }
}

TEST_F(RouteChoiceTest, NextLegFitsOnlyWithWaypointsButAlwaysReadsTheLevel)
{
    fakes.rman.routeArea = RECT{1, 2, 3, 4};
    for (int waypoints : {0, 1}) {
        SCOPED_TRACE(waypoints);
        g_RP.ClearAll(0);
        if (waypoints) {
            const LonLat via{45001000, 10001000};
            g_RP.AddWaypointPos(&via, 0, 0, 0);
        }
        fakes.disp.ClearCalls();
        fakes.rman.ClearCalls();
        fakes.disp.level = 6;
        frame.m_nMapLevel = 0;
        frame.OnRoutePanelButton(37, 0);
        EXPECT_EQ(fakes.disp.CallsOf("FitArea").size(), waypoints ? 1u : 0u);
        EXPECT_EQ(fakes.rman.CallsOf("GetRouteArea").size(), waypoints ? 1u : 0u);
        EXPECT_EQ(frame.m_nMapLevel, 6);
    }
}

TEST_F(RouteChoiceTest, ClosingTheChoiceKeepsTheLevelUnlessTheSettingNamesOne)
{
    for (BYTE level : {0, 8}) {
        SCOPED_TRACE(int(level));
        g_Profile.Byte(PS_FUNCTION, FUNCTION_ROUTE_LEVEL) = level;
        fakes.disp.level = 4;
        frame.SetMapStateOverView(1, 1);
        frame.m_bOverView = 2;
        fakes.disp.level = 2;
        frame.OnRouteChoiceButton(7);
        EXPECT_EQ(frame.m_bOverView, 0);
        EXPECT_EQ(fakes.disp.level, level ? level : 4);
        EXPECT_EQ(frame.m_nRouteAutoSelectCount, -1);
    }
}

// A route planned while the whole-route view is open is fitted into the same part of the map as
// on entering the view (between the route panels), not into the whole screen under them.
TEST_F(RouteChoiceTest, ARoutePlannedInTheWholeRouteViewFitsWhereTheViewFitsIt)
{
    for (int routes : {1, 3}) {
        SCOPED_TRACE(routes);
        g_RP.m_nRouteCount = routes;
        for (int i = 0; i < routes; ++i) {
            g_RP.m_RouteRecord[i].wRouteId = static_cast<WORD>(i + 1);
            g_RP.m_RouteRecord[i].bounds[0] = 45000000 + i;
            g_RP.m_RouteRecord[i].bounds[1] = 13000000;
            g_RP.m_RouteRecord[i].bounds[2] = 45010000;
            g_RP.m_RouteRecord[i].bounds[3] = 13010000 + i;
        }
        const auto fits = [&] {
            std::vector<std::string> out = fakes.disp.CallsOf("FitArea");
            for (const std::string& c : fakes.disp.CallsOf("ScrollBy"))
                out.push_back(c);
            fakes.disp.ClearCalls();
            return out;
        };
        fakes.disp.ClearCalls();
        frame.SetMapStateOverView(1, 0);
        const auto entered = fits();
        frame.FitToAllRoutes();
        ASSERT_FALSE(entered.empty());
        EXPECT_EQ(fits(), entered);
        frame.SetMapStateOverView(0, 1);
    }
}

// A detour taken from the route choice is guided under its own name: the route-type label and the
// whole-route view's row name 우회2, not the type of the route it replaced (최단), whose figures
// the row no longer shows. Taking the current route keeps its type's name.
TEST_F(RouteChoiceTest, ATakenDetourIsNamedAsTheDetour)
{
    MapSceneOnStage scene(MapSceneSource::Basic6);
    ASSERT_TRUE(scene.Loaded());
    g_MugStage.ShowScene(u"MapMenu");
    // Route control tells the frame of the route taken, as in the program.
    RouteHost::Set(frame.m_pRouteHost.get());
    BYTE shape[64]{};
    fakes.rman.shapeFrame = shape;
    const struct {
        BYTE taken;
        const char16_t* label;
        const char16_t* row;
    } kRows[] = {{1, u"우회2", u"우회２"}, {0, u"최단", u"최단"}};
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.taken);
        // The detour request gave the current route (최단) the detour kind 3 (우회2); the detour
        // found beside it inherits its type.
        for (int k = 0; k < 2; ++k) {
            RouteRecord& r = g_RP.m_RouteRecord[k];
            r.Empty();
            r.wRouteId = static_cast<WORD>(k);
            r.dwType = ROUTE_TYPE_SHORTEST;
            r.dwLinkCount = 10;
            r.dwLength = k == 0 ? 2510 : 3510;
            r.dwTime = k == 0 ? 4 : 5;
            r.option.SetDetourKind(3);
        }
        g_RP.m_nRouteCount = 2;
        g_RP.m_nPrevRoute = 0;
        frame.m_nRouteRequest = ROUTE_REQ_DETOUR;
        frame.m_bOverViewAlt = 1;
        g_RP.SetActiveRoute(row.taken);
        frame.OnRoutePanelButton(6, 0); // 안내시작
        ASSERT_EQ(g_RP.m_nRouteCount, 1);
        EXPECT_EQ(g_RP.m_RouteRecord[0].dwLength, row.taken == 1 ? 3510u : 2510u) << "the taken route guided";
        EXPECT_EQ(MapSceneOnStage::Text(4, 10), row.label) << "the route-type label";
        frame.FillRouteChoiceTexts(); // the whole-route view's row
        EXPECT_EQ(MapSceneOnStage::Text(7, 8), row.row);
        EXPECT_EQ(MapSceneOnStage::Text(7, 9), row.taken == 1 ? u"3.51km" : u"2.51km");
        EXPECT_EQ(frame.GetRouteTypeLabel(0), row.label);
    }
    g_RP.m_nPrevRoute = kNoRoute;
    RouteHost::Set(nullptr);
}

} // namespace
