// The first screen with the quick places end to end: with the default start (the quick places as
// the first screen) the map comes up after the start notice with the panel of the registered
// places and the shortcuts over it; its 우리집 plans the route to the user's home point of the
// demo user data. Without a receiver the route starts where the car stands (the place the last
// run kept, in the city's middle, some 900 m from home), not at home, and the map follows the car
// with the start's flag over it and the route leaving it.
#include "support/NavigatorRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

using namespace std::chrono_literals;

namespace quick_start {

using namespace navrun;

// The panel (MapMenu group 20) with its face and the face of its place keys, and its 우리집 key
// (20:1); the start's flag (green) over the car in the map's middle, and the route's band.
constexpr RECT kQuickPanel{304, 64, 704, 304};
constexpr std::uint32_t kPanelFace = 0xA8B4C0, kPlaceFace = 0x2663A6, kStartFlag = 0x25B625, kRouteBand = 0xE80069;
constexpr POINT kHome{372, 121};
constexpr RECT kCar{360, 200, 470, 262};

class QuickStartRun : public NavigatorRun {};

TEST_F(QuickStartRun, TheQuickPlacesOverTheFirstMapRouteHome)
{
    m_tree.LayDemoUserData();
    auto listener = Listen();
    auto navigator = Start();
    ASSERT_TRUE(WaitForBroadcast(*listener, 1015, 40s)) << "the start notice never closed";
    const auto panel = [](const RgbImage& s) {
        return Count(s, kQuickPanel.left, kQuickPanel.top, kQuickPanel.right, kQuickPanel.bottom, kPanelFace) > 10000 &&
               Count(s, kQuickPanel.left, kQuickPanel.top, kQuickPanel.right, kQuickPanel.bottom, kPlaceFace) > 20000;
    };
    const RgbImage first = ScreenshotWhen(*navigator, panel);
    ASSERT_TRUE(panel(first)) << "the quick places over the first map";
    EXPECT_EQ(CompareWithReference(first, "quick-start", kQuickPanel.left, kQuickPanel.top, kQuickPanel.right,
                                   kQuickPanel.bottom),
              "");

    ASSERT_FALSE(TapForLine(*navigator, kHome.x, kHome.y, "{MapMenu} click (20, 1)").empty()) << "우리집";
    const std::string selected = LogLine(*navigator, "RouteSelect type", 60s);
    ASSERT_FALSE(selected.empty()) << "the route home";
    const std::size_t length = selected.find(" length ");
    ASSERT_NE(length, std::string::npos) << selected;
    EXPECT_GT(std::atoi(selected.c_str() + length + 8), 600) << "from the car, not from home: " << selected;
    const auto route = [](const RgbImage& s) {
        return Count(s, kCar.left, kCar.top, kCar.right, kCar.bottom, kStartFlag) > 50 &&
               Count(s, 0, 0, 800, 430, kRouteBand) > 500 &&
               Count(s, kQuickPanel.left, kQuickPanel.top, kQuickPanel.right, kQuickPanel.bottom, kPlaceFace) == 0;
    };
    const RgbImage home = ScreenshotWhen(*navigator, route);
    ASSERT_TRUE(route(home)) << "the panel closed, the start's flag over the car and the route on the map";
    EXPECT_EQ(CompareWithReference(home, "quick-start-home", kCar.left, kCar.top, kCar.right, kCar.bottom), "");
    Exit(*navigator);
}

} // namespace quick_start
