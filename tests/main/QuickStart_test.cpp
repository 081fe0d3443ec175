// The first screen with the quick places end to end: with the default start (the quick places as
// the first screen) the map comes up after the start notice with the panel of the registered
// places and the shortcuts over it; its 우리집 plans the route to the user's home point of the
// demo user data, and the map shows the goal with its name.
#include "support/NavigatorRun.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono_literals;

namespace quick_start {

using namespace navrun;

// The panel (MapMenu group 20) with its face and the face of its place keys, and its 우리집 key
// (20:1); the goal's flag (red) with its name beside it, where the route home puts the goal.
constexpr RECT kQuickPanel{200, 64, 600, 304};
constexpr std::uint32_t kPanelFace = 0x1E2A38, kPlaceFace = 0x2663A6, kGoalFlag = 0xF30F0F;
constexpr POINT kHome{268, 121};
constexpr RECT kGoal{360, 200, 470, 262};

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
    ASSERT_TRUE(LogShows(*navigator, "RouteSelect type", 60s)) << "the route home";
    const auto goal = [](const RgbImage& s) {
        return Count(s, kGoal.left, kGoal.top, kGoal.right, kGoal.bottom, kGoalFlag) > 50 &&
               Count(s, kQuickPanel.left, kQuickPanel.top, kQuickPanel.right, kQuickPanel.bottom, kPlaceFace) == 0;
    };
    const RgbImage home = ScreenshotWhen(*navigator, goal);
    ASSERT_TRUE(goal(home)) << "the panel closed and the goal on the map";
    EXPECT_EQ(CompareWithReference(home, "quick-start-home", kGoal.left, kGoal.top, kGoal.right, kGoal.bottom), "");
    Exit(*navigator);
}

} // namespace quick_start
