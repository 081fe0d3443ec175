// Route edit end to end through the real navigator: a route asked for by another program, the route
// edit screen entered from the map's route menu, moving the goal up swaps start and goal, restore brings both back, and the
// route search runs again.
#include "support/MapStartSettings.h"
#include "support/NavigatorRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace route_edit_test {

using namespace std::chrono_literals;

namespace {

using namespace navrun;

constexpr const char* kGoalLon = "45709000"; // 용산구 한강로동
constexpr const char* kGoalLat = "13512000";
// ui/MENU_ROUTE_EDIT.ui: the goal row's move-up button, the restore and route-search buttons, and
// the list side's ground (no button) where the first press of a pair lands.
constexpr int kGoalUpX = 362, kGoalUpY = 447;
constexpr int kRestoreX = 218, kSearchX = 364, kButtonsY = 78;
constexpr int kGroundX = 220, kGroundY = 130;
// ui/MapMenu.ui: the route-type label (4:10), shown with a route, and the route menu's edit button
// (6:15).
constexpr POINT kRouteLabel{48, 24}, kRouteEdit{175, 450};
// ui/MENU_MAIN.ui: the route hub's 경로편집; the screen's map beside its list.
constexpr POINT kHubEdit{398, 110};
constexpr PixelRect kMapSide{440, 48, 800, 480};

// The text of a navpeer name reply.
std::string Text(const std::string& reply)
{
    const auto at = reply.find("text=");
    return at == std::string::npos ? std::string() : reply.substr(at);
}

// The text of a row line of the screen ("{MenuRouteEdit} row 6 <text>").
std::string RowText(const std::string& line)
{
    const auto at = line.find("{MenuRouteEdit} row ");
    return at == std::string::npos ? std::string() : line.substr(at + 22);
}

class RouteEdit : public NavigatorRun {
protected:
    RouteEdit() { StartOnTheMap(m_tree); }
    // A press on a button 0.8 s after a press on the ground: the window takes a press 0.3 s after
    // the last one at the earliest.
    void PressAfterPause(int x, int y)
    {
        EXPECT_EQ(Peer({"tap", std::to_string(kGroundX), std::to_string(kGroundY), std::to_string(x),
                        std::to_string(y), "--gap", "400"}),
                  "tapped taps=2\n");
    }
};

TEST_F(RouteEdit, MoveRestoreSearchAgain)
{
    // The car stands at the demo crossing; the route runs from there to another district.
    auto replay = Replay(StandingLog(600));
    auto navigator = Start();
    ASSERT_TRUE(LogShows(*navigator, "CMD_NAVI_POS_UPDATE : first fix", 60s)) << "no fix reached the navigator";
    EXPECT_EQ(Peer({"cmd", "set-destination", "--lon", kGoalLon, "--lat", kGoalLat}), "result=1\n");
    ASSERT_TRUE(LogShows(*navigator, "RouteSelect type", 60s));

    // The map's route-type label opens the route menu over the map; its edit button, pressed 0.8 s
    // later, enters the screen.
    EXPECT_EQ(Peer({"tap", std::to_string(kRouteLabel.x), std::to_string(kRouteLabel.y), std::to_string(kRouteEdit.x),
                    std::to_string(kRouteEdit.y), "--gap", "400"}),
              "tapped taps=2\n");
    ASSERT_TRUE(LogShows(*navigator, "{Menu} enter 22", 60s));
    // The rows as entered, and route control's names of its start and goal.
    const std::string start = RowText(LogLine(*navigator, "{MenuRouteEdit} row 0 ", 60s));
    const std::string goal = RowText(LogLine(*navigator, "{MenuRouteEdit} row 6 ", 60s));
    ASSERT_FALSE(start.empty());
    ASSERT_FALSE(goal.empty());
    ASSERT_NE(start, "설정하여 주십시오");
    ASSERT_NE(start, goal);
    const std::string startName = Text(Peer({"query", "start-name"}));
    const std::string goalName = Text(Peer({"query", "goal-name"}));

    PressAfterPause(kGoalUpX, kGoalUpY);
    EXPECT_EQ(RowText(LogLine(*navigator, "{MenuRouteEdit} row 0 ", 60s)), goal) << "the goal moved up";
    EXPECT_EQ(RowText(LogLine(*navigator, "{MenuRouteEdit} row 6 ", 60s)), start);
    EXPECT_EQ(Text(Peer({"query", "start-name"})), goalName);
    EXPECT_EQ(Text(Peer({"query", "goal-name"})), startName);

    PressAfterPause(kRestoreX, kButtonsY);
    EXPECT_EQ(RowText(LogLine(*navigator, "{MenuRouteEdit} row 0 ", 60s)), start) << "restored";
    EXPECT_EQ(RowText(LogLine(*navigator, "{MenuRouteEdit} row 6 ", 60s)), goal);
    EXPECT_EQ(Text(Peer({"query", "start-name"})), startName);
    EXPECT_EQ(Text(Peer({"query", "goal-name"})), goalName);

    // The route search: the menus close and route control searches the arranged points again (the
    // map then offers the alternatives to choose from).
    PressAfterPause(kSearchX, kButtonsY);
    ASSERT_TRUE(LogShows(*navigator, "{Menu} leave 22", 60s));
    ASSERT_TRUE(LogShows(*navigator, "RP- Search", 60s)) << "the route searched again";
    ASSERT_TRUE(LogShows(*navigator, "### 경로탐색 시간 체크", 60s));
    Exit(*navigator);
}

// The route hub's 경로편집 enters the screen: the map beside the list shows the route, nothing of the
// hub's buttons that lay there before.
TEST_F(RouteEdit, EnteredFromTheHub)
{
    auto replay = Replay(StandingLog(600));
    auto navigator = Start();
    ASSERT_TRUE(LogShows(*navigator, "CMD_NAVI_POS_UPDATE : first fix", 60s)) << "no fix reached the navigator";
    EXPECT_EQ(Peer({"cmd", "set-destination", "--lon", kGoalLon, "--lat", kGoalLat}), "result=1\n");
    ASSERT_TRUE(LogShows(*navigator, "RouteSelect type", 60s));
    Key(-27);
    ASSERT_TRUE(MenuDrawn(*navigator, 21)) << "the route hub";
    ASSERT_FALSE(TapForLine(*navigator, kHubEdit.x, kHubEdit.y, "{Menu} enter 22").empty());
    ASSERT_TRUE(MenuDrawn(*navigator, 22));
    const auto mapMatches = [](const RgbImage& shot) {
        return CompareWithReference(shot, "route-edit-from-hub", kMapSide.left, kMapSide.top, kMapSide.right,
                                    kMapSide.bottom);
    };
    EXPECT_EQ(mapMatches(ScreenshotWhen(*navigator, [&](const RgbImage& shot) { return mapMatches(shot).empty(); })),
              "");
    Exit(*navigator);
}

} // namespace

} // namespace route_edit_test
