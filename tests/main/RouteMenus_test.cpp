// The route hub end to end through the real navigator: a route asked for by another program is
// saved under the proposed name from the route hub and opened again from the saved routes; a
// section of the route summary ticked and avoided leaves the route searched again, and the
// summary's departure table predicts five departures.
#include "support/MapStartSettings.h"
#include "support/NavigatorRun.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace route_menus_test {

using namespace std::chrono_literals;

namespace {

using namespace navrun;

constexpr const char* kGoalLon = "45709000"; // 용산구 한강로동
constexpr const char* kGoalLat = "13512000";
// ui/MENU_MAIN.ui group 5: the route hub's open (6) and save (7) buttons; ui/MENU_SAVE_ROUTE.ui
// the save button; ui/MENU_MAN_ROUTE.ui the first row.
constexpr POINT kHubOpen{553, 200}, kHubSave{707, 200}, kSave{710, 76}, kFirstRow{346, 136};
// The route hub's 모의주행 (group 5, object 5).
constexpr POINT kHubSimulation{399, 200};
// The simulation's pause key as it shows while the drive runs (MapMenu group 10).
constexpr std::uint32_t kPauseMarked = 0x1C7A52;
constexpr int kRouteKey = -27;
// ui/MENU_MAIN.ui group 5 the route hub's summary button (경로정보); ui/MENU_ROUTE_SUMMARY.ui the
// section rows (48 px apart) with their avoid boxes, the avoid and departure buttons, and the
// departure table's heading.
constexpr POINT kHubSummary{245, 110}, kShowAll{72, 456}, kAvoid{220, 456}, kDepartures{366, 456};
// ui/MapMenu.ui group 7, the route choice: the second alternative's row and the start button.
constexpr POINT kSecondRoute{400, 128}, kStartRoute{623, 28};
// ui/MapMenu.ui group 9: the bottom bar's arrival clock (8), right of its AM/PM mark.
constexpr RECT kArrivalTime{654, 436, 734, 476};
// ui/MapMenu.ui: the route-type label (4:10) that opens the route menu, the menu's tick of 최단
// (6:24) over its ground, and the route choice's comparison button (7:5).
constexpr POINT kRouteLabel{48, 24}, kShortestTick{397, 398}, kCompare{503, 28};
// 용산역 of the demo places; the route hub's 우회경로 (group 5, object 4).
constexpr const char* kStationLon = "45705398";
constexpr const char* kStationLat = "13507280";
constexpr POINT kHubDetour{245, 200};
// The route menu's tick of 고속 (6:22) and its route type 추천 (6:6).
constexpr POINT kHighwayTick{175, 398}, kRecommended{64, 346};
constexpr std::uint32_t kRouteMenuGround = 0x1E2A38;
// ui/MENU_MAIN.ui 5:2, the route hub's 전체경로; ui/MapMenu.ui the map of the whole-route view between
// the route's row (7:7, to y 104) and the distances (7:35, from y 320).
constexpr POINT kHubWhole{553, 110};
// A short demo drive (east, then north to the goal).
constexpr const char* kDriveRoute = "45697537,13509106,45700352,13510566";
constexpr RECT kWholeRouteMap{0, 104, 800, 320};
// ui/MapMenu.ui group 11: where the turn panel lies, and the ground of its states.
constexpr RECT kTurnPanelArea{0, 48, 300, 336};
constexpr std::uint32_t kTurnPanelGround = 0x16324E;
constexpr int kFirstRowTop = 186, kRowPitch = 48, kAvoidBoxX = 368;
constexpr RECT kDepartureHead{120, 56, 680, 140};
constexpr std::uint32_t kDepartureHeadColour = 0x13202D;

class RouteMenusTest : public NavigatorRun {
protected:
    RouteMenusTest() { StartOnTheMap(m_tree); }
    // The saved route files of the tree (not the recent route).
    std::vector<std::string> SavedRoutes() const
    {
        std::vector<std::string> out;
        const auto folder = m_tree.UserData("Route");
        if (!std::filesystem::exists(folder))
            return out;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("최근경로", 0) != 0)
                out.push_back(name);
        }
        return out;
    }
    // Opens the route summary from the route key and shows every section: the section line of the
    // whole list, empty when a step did not come.
    std::string SummaryWithEverySection(ChildProcess& navigator)
    {
        Key(kRouteKey);
        if (!LogShows(navigator, "{Menu} enter 21", 60s) || !navrun::MenuDrawn(navigator, 21))
            return {};
        HandPace();
        Tap(kHubSummary.x, kHubSummary.y);
        if (!LogShows(navigator, "{Menu} enter 23", 60s) || LogLine(navigator, "{MenuRouteSummary} sections ", 60s).empty() ||
            !navrun::MenuDrawn(navigator, 23))
            return {};
        HandPace();
        Tap(kShowAll.x, kShowAll.y);
        return LogLine(navigator, "{MenuRouteSummary} sections ", 60s);
    }
    // The tree's settings with the broadcast traffic mode 2 (statistical traffic data).
    void UseBroadcastTraffic()
    {
        std::ofstream(m_tree.Program("registry.txt"))
            << "[HKEY_LOCAL_MACHINE\\SOFTWARE\\VKD\\PeLu]\n\"TRAFFIC_MODE\"=dword:00000002\n";
    }
};

// A car standing west of the city (37.528076 N, 126.935475 E), off the demo user data's saved
// routes: the fixes of StandingLog moved there.
std::string StandingWest(int seconds)
{
    std::string out;
    const std::string log = StandingLog(seconds);
    std::size_t from = 0;
    for (std::size_t nl; (nl = log.find('\n', from)) != std::string::npos; from = nl + 1) {
        std::string body = log.substr(from + 1, log.rfind('*', nl) - from - 1);
        for (const auto& [was, now] : {std::pair<std::string, std::string>{"3731.8467", "3731.6846"},
                                       std::pair<std::string, std::string>{"12656.8200", "12656.1285"}})
            if (const auto at = body.find(was); at != std::string::npos)
                body.replace(at, was.size(), now);
        out += NmeaSentence(body) + "\n";
    }
    return out;
}

// The names the section line lists ("{MenuRouteSummary} sections %d listed %d: a|b|..."), in
// order.
std::vector<std::string> ListedSections(const std::string& line)
{
    std::vector<std::string> names;
    const auto colon = line.find(": ", line.find("listed "));
    if (colon == std::string::npos)
        return names;
    std::string rest = line.substr(colon + 2);
    while (!rest.empty() && (rest.back() == '\n' || rest.back() == '\r'))
        rest.pop_back();
    for (std::size_t at = 0; at <= rest.size();) {
        const std::size_t next = rest.find('|', at);
        names.push_back(rest.substr(at, next == std::string::npos ? std::string::npos : next - at));
        if (next == std::string::npos)
            break;
        at = next + 1;
    }
    return names;
}

// Minutes of the day of "HH:MM" at the start of text; -1 when it is not that.
int MinutesOf(const std::string& text)
{
    int h = 0, m = 0;
    return std::sscanf(text.c_str(), "%d:%d", &h, &m) == 2 ? h * 60 + m : -1;
}

TEST_F(RouteMenusTest, ASavedRouteOpensAgain)
{
    auto replay = Replay(StandingLog(600));
    auto navigator = Start();
    ASSERT_TRUE(LogShows(*navigator, "CMD_NAVI_POS_UPDATE : first fix", 60s)) << "no fix reached the navigator";
    EXPECT_EQ(Peer({"cmd", "set-destination", "--lon", kGoalLon, "--lat", kGoalLat}), "result=1\n");
    ASSERT_TRUE(LogShows(*navigator, "RouteSelect type 1", 60s));

    // The route key opens the hub; its save button the save screen, whose save button keeps the
    // proposed name.
    Key(kRouteKey);
    ASSERT_TRUE(LogShows(*navigator, "{Menu} enter 21", 60s));
    // The hub as a driver sees it with a route chosen: the reviewed reference picture.
    EXPECT_EQ(CompareWithReference(ScreenshotWhen(*navigator, MatchesReference("hub-route"), 60s), "hub-route", 0, 0,
                                   800, 480),
              "");
    ASSERT_FALSE(TapForLine(*navigator, kHubSave.x, kHubSave.y, "{Menu} enter 24").empty());
    ASSERT_FALSE(TapForLine(*navigator, kSave.x, kSave.y, "{Menu} leave 24").empty());
    const auto saved = SavedRoutes();
    ASSERT_EQ(saved.size(), 1u) << "one route file saved";
    EXPECT_EQ(std::filesystem::path(saved[0]).extension(), ".rp");
    EXPECT_NE(saved[0].find(" ~ "), std::string::npos) << saved[0];

    // The hub again: the saved routes list it; its row opens it as the route.
    HandPace();
    Key(kRouteKey);
    ASSERT_TRUE(LogShows(*navigator, "{Menu} enter 21", 60s));
    ASSERT_FALSE(TapForLine(*navigator, kHubOpen.x, kHubOpen.y, "{Menu} enter 25").empty());
    // The saved routes are a screen of their own: nothing of the hub shows between or below the
    // rows (the reviewed reference picture).
    ASSERT_TRUE(navrun::MenuDrawn(*navigator, 25));
    EXPECT_EQ(CompareWithReference(ScreenshotWhen(*navigator, MatchesReference("saved-routes"), 60s), "saved-routes", 0,
                                   0, 800, 480),
              "");
    const std::string open = TapForLine(*navigator, kFirstRow.x, kFirstRow.y, "CMD_OPEN_ROUTE_FILE : ");
    ASSERT_FALSE(open.empty());
    EXPECT_NE(open.find(saved[0]), std::string::npos) << open;
    ASSERT_TRUE(LogShows(*navigator, "RouteSelect", 60s)) << "the opened route selected";
    Exit(*navigator);
}

// The demo user data keeps two saved routes: 경로열기 lists them, and the first opens as the route
// (planned again from its points).
TEST_F(RouteMenusTest, TheDemoSavedRoutesOpen)
{
    m_tree.LayDemoUserData();
    ASSERT_EQ(SavedRoutes().size(), 2u) << "the demo's saved routes";
    auto replay = Replay(StandingLog(600));
    auto navigator = Start();
    ASSERT_TRUE(LogShows(*navigator, "CMD_NAVI_POS_UPDATE : first fix", 60s)) << "no fix reached the navigator";
    Key(kRouteKey);
    ASSERT_TRUE(LogShows(*navigator, "{Menu} enter 21", 60s));
    ASSERT_FALSE(TapForLine(*navigator, kHubOpen.x, kHubOpen.y, "{Menu} enter 25").empty());
    const std::string open = TapForLine(*navigator, kFirstRow.x, kFirstRow.y, "CMD_OPEN_ROUTE_FILE : ");
    ASSERT_FALSE(open.empty());
    EXPECT_NE(open.find(".rp"), std::string::npos) << open;
    EXPECT_FALSE(LogLine(*navigator, "RouteSelect", 60s).empty()) << "the opened route selected";
    EXPECT_EQ(PeerUntil({"query", "route-state"}, "route-state routes=1\n"), "route-state routes=1\n");
    // Back on the map, the bottom bar's strip shows the opened route's arrival time (white figures
    // beside the AM/PM mark), not a blank box.
    const auto figures = [](const RgbImage& shot) {
        const RECT& r = kArrivalTime;
        return Count(shot, r.left, r.top, r.right, r.bottom, 0xFFFFFF);
    };
    const RgbImage strip = ScreenshotWhen(*navigator, [&](const RgbImage& shot) { return figures(shot) > 60; });
    EXPECT_GT(figures(strip), 60) << "the arrival time";

    // The hub's 모의주행 drives the opened route: the map with the simulation's controls along the
    // bottom, pause marked (the reviewed pictures of the controls either side of the progress bar,
    // which moves on with the drive like the map and the guidance above).
    HandPace();
    Key(kRouteKey);
    ASSERT_TRUE(LogShows(*navigator, "{Menu} enter 21", 60s));
    ASSERT_TRUE(navrun::MenuDrawn(*navigator, 21));
    ASSERT_FALSE(TapForLine(*navigator, kHubSimulation.x, kHubSimulation.y, "SimulationStart(Type:0)").empty());
    const auto driving = [](const RgbImage& s) { return Count(s, 120, 436, 172, 478, kPauseMarked) > 500; };
    const RgbImage simulation = ScreenshotWhen(*navigator, driving, 60s);
    ASSERT_TRUE(driving(simulation)) << "the simulation's controls";
    EXPECT_EQ(CompareWithReference(simulation, "own-simulation-controls", 0, 432, 240, 480), "");
    EXPECT_EQ(CompareWithReference(simulation, "own-simulation-buttons", 676, 432, 800, 480), "");
    Exit(*navigator);
}

// After a simulated drive the receiver's car stands west of the city, off the saved route 우리집 ~
// 회사: opened, the route is guided from the receiver again, so leaving it plans it anew from the
// car, and the bottom bar keeps the arrival time (it went blank for good: the car's record kept
// the simulated drive's mark and guidance never ran on it again).
TEST_F(RouteMenusTest, AnOpenedRouteKeepsItsArrivalTimeAfterASimulatedDrive)
{
    m_tree.LayDemoUserData();
    auto replay = Replay(StandingWest(600));
    // A short simulated drive, 300 m east from the west street.
    auto navigator = Start({"--drive", "45697537,13509106,45698900,13509106"});
    ASSERT_TRUE(LogShows(*navigator, "SimulationStop", 60s)) << "the drive's end";
    ASSERT_TRUE(LogShows(*navigator, "{Navi} fix ", 60s)) << "no fix reached the navigator";
    Key(kRouteKey);
    ASSERT_TRUE(LogShows(*navigator, "{Menu} enter 21", 60s));
    ASSERT_FALSE(TapForLine(*navigator, kHubOpen.x, kHubOpen.y, "{Menu} enter 25").empty());
    const std::string open = TapForLine(*navigator, kFirstRow.x, kFirstRow.y, "CMD_OPEN_ROUTE_FILE : ");
    ASSERT_NE(open.find("우리집 ~ 회사"), std::string::npos) << open;
    ASSERT_FALSE(LogLine(*navigator, "RouteSelect", 60s).empty()) << "the opened route selected";
    ASSERT_TRUE(LogShows(*navigator, "[Navi] 경로이탈", 60s)) << "the car off the route, guided";
    ASSERT_FALSE(LogLine(*navigator, "RouteSelect", 60s).empty()) << "planned anew from the car";
    ASSERT_TRUE(WaitForFixes(*navigator, 4));
    const auto figures = [](const RgbImage& shot) {
        const RECT& r = kArrivalTime;
        return Count(shot, r.left, r.top, r.right, r.bottom, 0xFFFFFF);
    };
    const RgbImage strip = ScreenshotWhen(*navigator, [&](const RgbImage& shot) { return figures(shot) > 60; });
    EXPECT_GT(figures(strip), 60) << "the arrival time";
    Exit(*navigator);
}

// 우회경로 on the way from the west street to 용산역: the route choice offers 우회１ beside 추천, and
// the detour is another line on the map: taking its row moves the route's line off the streets
// of 추천 (in the demo city's grid both measure 2.51 km).
TEST_F(RouteMenusTest, TheDetourIsAnotherWayToTheStation)
{
    auto replay = Replay(StandingWest(600));
    auto navigator = Start();
    // The driver taps the start notice away; the receiver's port opens once it has closed.
    ASSERT_TRUE(TapTheNoticeAway(*navigator)) << "the start notice never showed";
    ASSERT_TRUE(LogShows(*navigator, "CMD_NAVI_POS_UPDATE : first fix", 60s)) << "no fix reached the navigator";
    EXPECT_EQ(Peer({"cmd", "set-destination", "--lon", kStationLon, "--lat", kStationLat}), "result=1\n");
    ASSERT_TRUE(LogShows(*navigator, "RouteSelect type 1", 60s));
    Key(kRouteKey);
    ASSERT_TRUE(LogShows(*navigator, "{Menu} drawn 21", 60s));
    HandPace();
    Tap(kHubDetour.x, kHubDetour.y);
    ASSERT_TRUE(LogShows(*navigator, "CMD_MAP_ACTION(104)", 60s));
    ASSERT_TRUE(LogShows(*navigator, "경로탐색 시간 체크", 60s)) << "the detour searched";
    EXPECT_EQ(PeerUntil({"query", "route-state"}, "route-state routes=2\n"), "route-state routes=2\n");
    // The route's line in the map under the choice's rows, 추천's first, then the detour's. The two
    // part near the start, north-west of the crossing, partly above the detour keys (whose buttons
    // hold no line colour): the whole map below the rows is looked at, or the detour's line is only
    // told apart once the choice's count-down has ended it and the map has moved to the car.
    const auto line = [](const RgbImage& shot) {
        std::vector<bool> on;
        for (int y = 152; y < 480; ++y)
            for (int x = 0; x < 800; ++x)
                on.push_back(Near(shot.At(x, y), 0xE8, 0x00, 0x69));
        return on;
    };
    const auto drawn = [&](const RgbImage& shot) {
        const auto on = line(shot);
        return std::count(on.begin(), on.end(), true) > 300;
    };
    const RgbImage first = ScreenshotWhen(*navigator, drawn);
    ASSERT_TRUE(drawn(first)) << "추천's line";
    HandPace();
    ASSERT_FALSE(TapForLine(*navigator, kSecondRoute.x, kSecondRoute.y, "{Voice} 효과음").empty()) << "the detour's row";
    const auto before = line(first);
    const auto moved = [&](const RgbImage& shot) {
        const auto now = line(shot);
        long added = 0;
        for (std::size_t i = 0; i < now.size(); ++i)
            added += now[i] && !before[i];
        return added > 300;
    };
    const RgbImage second = ScreenshotWhen(*navigator, moved);
    EXPECT_TRUE(moved(second)) << "the detour's line on other streets";
    Exit(*navigator);
}

// Route types ticked in the route menu's row are only marked; the route type asked for next (추천)
// is planned with them beside it: the route choice opens with the three alternatives, and its
// comparison shows them side by side.
TEST_F(RouteMenusTest, TickedRouteTypesArePlannedBesideTheNextRouteType)
{
    auto replay = Replay(StandingLog(600));
    auto navigator = Start();
    ASSERT_TRUE(LogShows(*navigator, "CMD_NAVI_POS_UPDATE : first fix", 60s)) << "no fix reached the navigator";
    EXPECT_EQ(Peer({"cmd", "set-destination", "--lon", kGoalLon, "--lat", kGoalLat}), "result=1\n");
    ASSERT_TRUE(LogShows(*navigator, "RouteSelect type 1", 60s));
    ASSERT_EQ(PeerUntil({"query", "route-state"}, "route-state routes=1\n"), "route-state routes=1\n");

    // The route-type label opens the route menu over the map; 최단 and 고속 are ticked in its row.
    const auto menuShown = [](const RgbImage& shot) { return Count(shot, 0, 316, 800, 480, kRouteMenuGround) > 10000; };
    Tap(kRouteLabel.x, kRouteLabel.y);
    const RgbImage menu = ScreenshotWhen(*navigator, menuShown);
    ASSERT_TRUE(menuShown(menu)) << "the route menu";
    // Each tick is seen taken before the next tap (a tick tapped again would take itself off).
    HandPace();
    Tap(kShortestTick.x, kShortestTick.y);
    ASSERT_TRUE(LogShows(*navigator, "{MapMenu} click (6, 24)", 60s)) << "최단 ticked";
    HandPace();
    Tap(kHighwayTick.x, kHighwayTick.y);
    ASSERT_TRUE(LogShows(*navigator, "{MapMenu} click (6, 22)", 60s)) << "고속 ticked";
    HandPace();
    // 추천: one batch of three searches, the ticked types beside it.
    Tap(kRecommended.x, kRecommended.y);
    ASSERT_TRUE(LogShows(*navigator, "경로탐색 SetEvent End", 60s)) << "추천 asked for";
    EXPECT_EQ(PeerUntil({"query", "route-state"}, "route-state routes=3\n"), "route-state routes=3\n");

    // The comparison is live: it lists the three alternatives.
    const std::string first = TapForLine(*navigator, kCompare.x, kCompare.y, "{MainFrame} 경로비교 1 ");
    ASSERT_FALSE(first.empty()) << "the comparison";
    const std::string second = LogLine(*navigator, "{MainFrame} 경로비교 2 ", 60s);
    EXPECT_NE((first + second).find("[최단]"), std::string::npos) << first << second;
    EXPECT_NE((first + second).find("[고속]"), std::string::npos) << first << second;
    Exit(*navigator);
}

// The route hub's 전체경로 after 경로열기 shows the opened route whole in the map left between the
// route panels (the title strip with the route's row above, the distances below): the line runs
// nowhere under a panel, so it touches neither edge of the map between them. The turn panel of the
// route's guidance, which the car standing near its first turn had up, is not drawn over the view
// (it covered the route's start, the 출발지 key and the first distance).
TEST_F(RouteMenusTest, TheWholeRouteOfAnOpenedRouteLiesBetweenThePanels)
{
    m_tree.LayDemoUserData();
    auto replay = Replay(StandingLog(600));
    auto navigator = Start();
    ASSERT_TRUE(LogShows(*navigator, "CMD_NAVI_POS_UPDATE : first fix", 60s)) << "no fix reached the navigator";
    Key(kRouteKey);
    ASSERT_TRUE(LogShows(*navigator, "{Menu} enter 21", 60s));
    ASSERT_FALSE(TapForLine(*navigator, kHubOpen.x, kHubOpen.y, "{Menu} enter 25").empty());
    ASSERT_FALSE(TapForLine(*navigator, kFirstRow.x, kFirstRow.y, "CMD_OPEN_ROUTE_FILE : ").empty());
    ASSERT_FALSE(LogLine(*navigator, "RouteSelect", 60s).empty()) << "the opened route selected";
    Key(kRouteKey);
    ASSERT_TRUE(LogShows(*navigator, "{Menu} drawn 21", 60s));
    ASSERT_FALSE(TapForLine(*navigator, kHubWhole.x, kHubWhole.y, "SetMapStateOverView bState: 1").empty());
    const auto route = [](const RgbImage& shot, int top, int bottom) {
        return CountNear(shot, 0, top, 800, bottom, 0xE8, 0x00, 0x69);
    };
    const RECT& m = kWholeRouteMap;
    const RgbImage whole =
        ScreenshotWhen(*navigator, [&](const RgbImage& shot) { return route(shot, m.top, m.bottom) > 300; });
    EXPECT_GT(route(whole, m.top, m.bottom), 300) << "the route line";
    EXPECT_LT(route(whole, m.top, m.top + 6), 10) << "the route runs on under the route's row";
    EXPECT_LT(route(whole, m.bottom - 6, m.bottom), 10) << "the route runs on under the distances";
    // The car stands in guidance of the opened route: its turn panel is not drawn over the view.
    EXPECT_LT(Count(whole, kTurnPanelArea.left, kTurnPanelArea.top, kTurnPanelArea.right, kTurnPanelArea.bottom,
                    kTurnPanelGround),
              50)
        << "the turn panel over the whole-route view";
    Exit(*navigator);
}

// On a simulated drive the route hub's 전체경로 shows the whole route, from the car to the goal,
// between the route's row and the distances, none of it under them nor cut at the screen's sides.
TEST_F(RouteMenusTest, TheWholeRouteOnADriveLiesBetweenThePanels)
{
    auto navigator = Start({"--drive", kDriveRoute});
    ASSERT_TRUE(LogShows(*navigator, "drive: simulated driving", 60s));
    Key(kRouteKey);
    ASSERT_TRUE(LogShows(*navigator, "{Menu} drawn 21", 60s));
    ASSERT_FALSE(TapForLine(*navigator, kHubWhole.x, kHubWhole.y, "SetMapStateOverView bState: 1").empty());
    const auto route = [](const RgbImage& shot, int x0, int y0, int x1, int y1) {
        return CountNear(shot, x0, y0, x1, y1, 0xE8, 0x00, 0x69);
    };
    const RECT& m = kWholeRouteMap;
    const RgbImage whole = ScreenshotWhen(*navigator, [&](const RgbImage& shot) {
        return route(shot, m.left, m.top, m.right, m.bottom) > 300;
    });
    EXPECT_GT(route(whole, m.left, m.top, m.right, m.bottom), 300) << "the route line";
    EXPECT_LT(route(whole, m.left, m.top, m.right, m.top + 6), 10) << "the route runs on under the route's row";
    EXPECT_LT(route(whole, m.left, m.bottom - 6, m.right, m.bottom), 10) << "the route runs on under the distances";
    EXPECT_LT(route(whole, 0, m.top, 6, m.bottom), 10) << "the route cut at the left";
    EXPECT_LT(route(whole, 794, m.top, 800, m.bottom), 10) << "the route cut at the right";
    EXPECT_LT(route(whole, 0, 0, 800, m.top - 50), 10) << "the route over the title strip";
    Exit(*navigator);
}

// A long route from the car east across the city, wider than high: fitted to the width of the map
// between the panels, its start and the car lay under 출발지 and 목적지, its last corner under the
// zoom keys and the scale's label, a stretch under the scale bar. The route hub's
// 전체경로 fits it into the part of the map no key or label covers, and so does the view's own
// 전체경로 key after a zoom: the line runs under none of them, so none of their edges has the line
// beside it, nor the edges of the title strip and of the distances, nor the screen's sides; the
// scale bar, wherever it stands, has none of it beside it.
TEST_F(RouteMenusTest, TheWholeRouteOfALongRouteLiesWhereNoKeyOrLabelCoversTheMap)
{
    auto replay = Replay(StandingLog(600));
    auto navigator = Start();
    ASSERT_TRUE(LogShows(*navigator, "CMD_NAVI_POS_UPDATE : first fix", 60s)) << "no fix reached the navigator";
    EXPECT_EQ(Peer({"cmd", "set-destination", "--lon", "45713165", "--lat", "13510565"}), "result=1\n");
    ASSERT_TRUE(LogShows(*navigator, "RouteSelect type 1", 60s));
    Key(kRouteKey);
    ASSERT_TRUE(LogShows(*navigator, "{Menu} drawn 21", 60s));
    ASSERT_FALSE(TapForLine(*navigator, kHubWhole.x, kHubWhole.y, "SetMapStateOverView bState: 1").empty());
    const auto route = [](const RgbImage& shot, const RECT& r) {
        return CountNear(shot, std::max(0, static_cast<int>(r.left)), std::max(0, static_cast<int>(r.top)),
                         std::min(800, static_cast<int>(r.right)), std::min(480, static_cast<int>(r.bottom)), 0xE8,
                         0x00, 0x69);
    };
    const RECT& m = kWholeRouteMap;
    // ui/MapMenu.ui 7:30-34: 출발지, 목적지, the zoom keys and the scale's label between the panels.
    const struct {
        const char* what;
        RECT rect;
    } keys[] = {
        {"출발지", {8, 208, 112, 256}},         {"목적지", {120, 208, 224, 256}},
        {"the zoom keys", {680, 208, 796, 256}}, {"the scale's label", {616, 214, 676, 250}},
    };
    const auto expectFree = [&](const RgbImage& whole) {
        ASSERT_GT(route(whole, m), 300) << "the route line";
        // The route's pixels in a band of 6 px along each side of a rectangle (inside the screen).
        const auto beside = [&](const RECT& r) {
            return route(whole, RECT{r.left - 6, r.top - 6, r.right + 6, r.top}) +
                   route(whole, RECT{r.left - 6, r.bottom, r.right + 6, r.bottom + 6}) +
                   route(whole, RECT{r.left - 6, r.top, r.left, r.bottom}) +
                   route(whole, RECT{r.right, r.top, r.right + 6, r.bottom});
        };
        for (const auto& k : keys)
            EXPECT_LT(beside(k.rect), 10) << "the route under " << k.what;
        EXPECT_LT(route(whole, RECT{0, m.top, 800, m.top + 6}), 10) << "the route under the route's row";
        EXPECT_LT(route(whole, RECT{0, m.bottom - 6, 800, m.bottom}), 10) << "the route under the distances";
        EXPECT_LT(route(whole, RECT{0, m.top, 6, m.bottom}), 10) << "the route cut at the left";
        EXPECT_LT(route(whole, RECT{794, m.top, 800, m.bottom}), 10) << "the route cut at the right";
        // The scale bar's body (ui/MapMenu.ui scale_body), wherever it stands in the map.
        RECT bar{800, 480, 0, 0};
        for (int y = m.top; y < m.bottom; ++y)
            for (int x = 0; x < 800; ++x)
                if (whole.At(x, y) == 0x303030) {
                    bar = RECT{std::min(bar.left, static_cast<LONG>(x)), std::min(bar.top, static_cast<LONG>(y)),
                               std::max(bar.right, static_cast<LONG>(x + 1)),
                               std::max(bar.bottom, static_cast<LONG>(y + 1))};
                }
        if (bar.right > bar.left) {
            EXPECT_LT(beside(RECT{bar.left, bar.top - 30, bar.right, bar.bottom + 4}), 10)
                << "the route under the scale bar";
        }
    };
    const PixelRect map{m.left, m.top, m.right, m.bottom};
    const RgbImage entered = ScreenshotWhen(*navigator, [&](const RgbImage& shot) { return route(shot, m) > 300; });
    {
        SCOPED_TRACE("the view opened");
        expectFree(entered);
    }
    // A level closer (7:32), then the view's 전체경로 (7:39) fits the route again the same way.
    ASSERT_FALSE(TapForLine(*navigator, 708, 232, "{MapMenu} click (7, 32)").empty());
    const RgbImage closer =
        ScreenshotWhen(*navigator, [&](const RgbImage& shot) { return shot.DifferencesInside(entered, map) > 1000; });
    ASSERT_GT(closer.DifferencesInside(entered, map), 1000) << "the map a level closer";
    ASSERT_FALSE(TapForLine(*navigator, 88, 350, "{MapMenu} click (7, 39)").empty());
    const RgbImage refitted =
        ScreenshotWhen(*navigator, [&](const RgbImage& shot) { return shot.DifferencesInside(closer, map) > 1000; });
    {
        SCOPED_TRACE("the view's 전체경로");
        expectFree(refitted);
    }
    Exit(*navigator);
}

TEST_F(RouteMenusTest, AnAvoidedSectionLeavesTheRoute)
{
    UseBroadcastTraffic();
    auto replay = Replay(StandingLog(600));
    auto navigator = Start();
    ASSERT_TRUE(LogShows(*navigator, "CMD_NAVI_POS_UPDATE : first fix", 60s)) << "no fix reached the navigator";
    EXPECT_EQ(Peer({"cmd", "set-destination", "--lon", kGoalLon, "--lat", kGoalLat}), "result=1\n");
    ASSERT_TRUE(LogShows(*navigator, "RouteSelect type 1", 60s));

    // The summary lists the route's sections, every minor street too once all are shown; the
    // first road among them gets its avoid box ticked.
    const std::string first = SummaryWithEverySection(*navigator);
    ASSERT_FALSE(first.empty()) << "the summary with every section";
    const std::vector<std::string> listed = ListedSections(first);
    const RgbImage list = Screenshot(*navigator);
    ASSERT_FALSE(list.empty());
    // Rows: the start, then the roads, the goal. The first and last roads hold the car and the goal,
    // which a route cannot leave: the road in the middle of the first page, between them.
    ASSERT_GE(listed.size(), 5u) << first;
    const int row = static_cast<int>(std::min<std::size_t>(listed.size() / 2, 4));
    ASSERT_EQ(listed[static_cast<std::size_t>(row)].find("IC"), std::string::npos) << first;
    const std::string avoided = listed[static_cast<std::size_t>(row)];
    HandPace();
    Tap(kAvoidBoxX, kFirstRowTop + row * kRowPitch + kRowPitch / 2);
    ASSERT_TRUE(LogShows(*navigator, "{Voice} 효과음", 60s)) << "the tick's click";

    // Avoiding closes the menus and searches the route without that section; the route choice
    // offers it beside the current one, and it is taken.
    HandPace();
    Tap(kAvoid.x, kAvoid.y);
    ASSERT_FALSE(LogLine(*navigator, "{MenuRouteSummary} avoid ", 60s).empty()) << "the avoid button";
    ASSERT_TRUE(LogShows(*navigator, "CMD_MAP_ACTION(108)", 60s));
    ASSERT_TRUE(LogShows(*navigator, "경로탐색 시간 체크", 60s)) << "the search around the section";
    ASSERT_FALSE(TapForLine(*navigator, kSecondRoute.x, kSecondRoute.y, "{Voice} 효과음").empty())
        << "the avoiding route in the choice";
    HandPace();
    Tap(kStartRoute.x, kStartRoute.y);
    ASSERT_TRUE(LogShows(*navigator, "RouteSelect", 60s)) << "the new route selected";

    // The summary of the new route no longer lists the section.
    HandPace();
    const std::string second = SummaryWithEverySection(*navigator);
    ASSERT_FALSE(second.empty()) << "the new route's summary with every section";
    const std::vector<std::string> now = ListedSections(second);
    EXPECT_NE(now, listed) << "another route";
    EXPECT_EQ(std::count(now.begin(), now.end(), avoided), 0) << avoided << " still listed: " << second;

    // The departure table: five departures 15 minutes apart, in the popup.
    HandPace();
    Tap(kDepartures.x, kDepartures.y);
    std::vector<int> departures;
    for (int k = 0; k < 5; ++k) {
        const std::string line = LogLine(*navigator, "{MenuRouteSummary} departure ", 60s);
        ASSERT_FALSE(line.empty()) << "departure " << k;
        departures.push_back(MinutesOf(line.substr(line.find("departure ") + 10)));
    }
    for (int k = 1; k < 5; ++k)
        EXPECT_EQ((departures[k] - departures[k - 1] + 1440) % 1440, 15) << "departure " << k;
    // They start from the time the clock shows: the receiver's log runs from 12:00 (03:00 UTC).
    EXPECT_GE(departures[0], 12 * 60) << "the first departure";
    EXPECT_LT(departures[0], 12 * 60 + 15) << "the first departure";
    const RgbImage table = ScreenshotWhen(*navigator, [](const RgbImage& shot) {
        const RECT& h = kDepartureHead;
        return Count(shot, h.left, h.top, h.right, h.bottom, kDepartureHeadColour) >
               (h.right - h.left) * (h.bottom - h.top) / 2;
    });
    const RECT& h = kDepartureHead;
    EXPECT_GT(Count(table, h.left, h.top, h.right, h.bottom, kDepartureHeadColour),
              (h.right - h.left) * (h.bottom - h.top) / 2)
        << "the departure table's popup";
    Exit(*navigator);
}

} // namespace

} // namespace route_menus_test
