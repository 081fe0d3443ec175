// The traffic hub end to end through the real navigator: another program's traffic-menu command
// opens it with the traffic tab marked; once fuel prices are on the air its fuel-price button
// opens that screen, whose traffic button comes back to the hub, and its tab column goes on to the
// settings hub.
#include "main/TrafficRun.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono_literals;

namespace {

// ui/MENU_MAIN.ui: the marked traffic tab (group 3 object 2), the fuel-price button (group 6
// object 10) and the settings tab (group 3 object 7, at 397 in the traffic hub's column).
constexpr std::uint32_t kMarkedTab = 0x1C7A52;
constexpr RECT kTrafficTab{0, 212, 160, 286};
constexpr POINT kFuelPrices{553, 290};
constexpr POINT kSettingsTab{80, 430};
// ui/MENU_TPEG_OIL.ui: the fuel prices' traffic-hub button (group 6 object 13).
constexpr POINT kFuelHubButton{748, 24};

class TrafficHubRun : public TrafficRun {};

TEST_F(TrafficHubRun, OpensOnTheMenuCommandWithItsScreensAndTabs)
{
    auto navigator = StartWithFuelPrices();
    ASSERT_TRUE(navigator);

    EXPECT_EQ(Peer({"cmd", "menu-traffic"}), "result=1\n");
    ASSERT_TRUE(navrun::LogShows(*navigator, "{Menu} enter 27 MENUID_TRAFFIC_MAIN", 10s));
    const RgbImage hub = navrun::Screenshot(*navigator);
    ASSERT_FALSE(hub.empty());
    const RECT& t = kTrafficTab;
    const long area = (t.right - t.left) * (t.bottom - t.top);
    EXPECT_GT(navrun::Count(hub, t.left, t.top, t.right, t.bottom, kMarkedTab), area / 2) << "the traffic tab marked";

    HandPace();
    Tap(kFuelPrices.x, kFuelPrices.y);
    ASSERT_TRUE(navrun::LogShows(*navigator, "{Menu} enter 28", 10s)) << "the fuel-price button opens its screen";
    HandPace();
    Tap(kFuelHubButton.x, kFuelHubButton.y);
    ASSERT_TRUE(navrun::LogShows(*navigator, "{Menu} enter 27", 10s)) << "the fuel prices' traffic button";
    HandPace();
    Tap(kSettingsTab.x, kSettingsTab.y);
    ASSERT_TRUE(navrun::LogShows(*navigator, "{Menu} enter 37 MENUID_SETUP_MAIN", 10s));
    Exit(*navigator);
}

} // namespace
