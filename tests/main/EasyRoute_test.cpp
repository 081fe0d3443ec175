// The easy route search end to end: after a route and its cancelling, the main menu's 쉬운길찾기
// with no goal set says so and leaves nothing behind, so that a route to a spot beside the car is
// planned right after it. (A refused easy search once left a fixed start at the map's empty
// cursor, and every later route was refused as too long until the program restarted.)
#include "base/ProfileLayout.h"
#include "support/MapStartSettings.h"
#include "support/NavigatorRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace easy_route_test {

using namespace std::chrono_literals;

namespace {

using namespace navrun;

constexpr int kMenuKey = -14, kRouteKey = -27;
// ui/MENU_MAIN.ui group 1 the easy route button; ui/MENU_EASYMODE.ui group 0 the 최단 button; a
// spot of the bare map about 100 m from the car, the point popup's "go" (ui/MapMenu.ui group 5).
// ui/MENU_MAIN.ui group 5 the route hub's 경로취소.
constexpr POINT kEasyButton{86, 275}, kShortest{310, 280}, kBareSpot{560, 330}, kGo{479, 157}, kCancel{245, 290};

class EasyRouteTest : public NavigatorRun {
protected:
    EasyRouteTest()
    {
        // The map first, the one-click point popup on; the map stays where the tap put it.
        StartOnTheMap(m_tree, [](CProfile& profile) {
            profile.Byte(PS_FUNCTION, 7) = 1;
            profile.Byte(PS_FUNCTION, 1) = 0;
        });
    }
    // A tap on the bare spot and the popup's "go": the line of the route selected, empty when
    // none was.
    std::string RouteToTheSpot(ChildProcess& navigator)
    {
        HandPace();
        Tap(kBareSpot.x, kBareSpot.y);
        if (!LogShows(navigator, "DrawShowUp", 60s))
            return {};
        HandPace();
        Tap(kGo.x, kGo.y);
        if (!LogShows(navigator, "{MapMenu} point popup: go", 60s))
            return {};
        return LogLine(navigator, "RouteSelect type", 60s);
    }
};

TEST_F(EasyRouteTest, WithoutAGoalItSaysSoAndTheNextRouteIsPlanned)
{
    auto replay = Replay(StandingLog(600));
    auto navigator = Start();
    ASSERT_TRUE(LogShows(*navigator, "CMD_NAVI_POS_UPDATE : first fix", 60s)) << "no fix reached the navigator";

    // A route to the spot, cancelled from the route hub: no goal is left.
    ASSERT_FALSE(RouteToTheSpot(*navigator).empty()) << "the first route";
    HandPace();
    Key(kRouteKey);
    ASSERT_TRUE(LogShows(*navigator, "{Menu} enter 21", 60s) && MenuDrawn(*navigator, 21));
    HandPace();
    Tap(kCancel.x, kCancel.y);
    ASSERT_EQ(PeerUntil({"query", "route-state"}, "route-state routes=0\n"), "route-state routes=0\n");

    // ☰ → 쉬운길찾기 → 최단 with no goal: the driver is asked for a goal; no search starts.
    HandPace();
    Key(kMenuKey);
    ASSERT_TRUE(LogShows(*navigator, "{Menu} enter 0", 60s) && MenuDrawn(*navigator, 0));
    ASSERT_FALSE(TapForLine(*navigator, kEasyButton.x, kEasyButton.y, "{Menu} enter 15").empty());
    ASSERT_TRUE(MenuDrawn(*navigator, 15));
    HandPace();
    Tap(kShortest.x, kShortest.y);
    const std::string box = LogLine(*navigator, "{MsgBox} ", 60s);
    EXPECT_NE(box.find("목적지를 선택하여 주십시오."), std::string::npos) << box;
    EXPECT_EQ(PeerUntil({"query", "start-name"}, "start-name size=100 text=\"\"\n"), "start-name size=100 text=\"\"\n")
        << "no start left behind";

    // Once the box has closed by itself, a tap beside the car and "go": the route is planned.
    ASSERT_TRUE(LogShows(*navigator, "{Voice} 효과음: 222", 60s)) << "the box never closed"; // its closing cue
    EXPECT_FALSE(RouteToTheSpot(*navigator).empty()) << "the route to the spot was not planned";
    EXPECT_EQ(PeerUntil({"query", "route-state"}, "route-state routes=1\n"), "route-state routes=1\n");
    Exit(*navigator);
}

} // namespace

} // namespace easy_route_test
