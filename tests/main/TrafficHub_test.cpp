// The traffic hub end to end through the real navigator: another program's traffic-menu command
// opens it with the traffic tab marked; once fuel prices are on the air its fuel-price button
// opens that screen (not yet part of the program: the frame refuses it with its log line and the
// hub stays), and its tab column goes on to the settings hub.
#include "support/MapStartSettings.h"
#include "support/NavigatorRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

using namespace std::chrono_literals;

namespace {

// ui/MENU_MAIN.ui: the marked traffic tab (group 3 object 2), the fuel-price button (group 6
// object 10) and the settings tab (group 3 object 7, at 397 in the traffic hub's column).
constexpr std::uint32_t kMarkedTab = 0x1C7A52;
constexpr RECT kTrafficTab{0, 212, 160, 286};
constexpr POINT kFuelPrices{553, 290};
constexpr POINT kSettingsTab{80, 430};

class TrafficHubRun : public navrun::NavigatorRun {
protected:
    TrafficHubRun() { m_env.push_back("NAV_TPEG_INTERVAL=2"); }
};

TEST_F(TrafficHubRun, OpensOnTheMenuCommandWithItsScreensAndTabs)
{
    StartOnTheMap(m_tree);
    std::ofstream(m_tree.Program("registry.txt"))
        << "[HKEY_LOCAL_MACHINE\\SOFTWARE\\VKD\\PeLu]\n\"TRAFFIC_MODE\"=dword:00000002\n";
    auto listener = Listen();
    auto navigator = Start();
    ASSERT_TRUE(navrun::WaitForBroadcast(*listener, 1052, 60s)) << "the start-up never finished";
    ASSERT_TRUE(navrun::LogShows(*navigator, "fuel prices on the map", 30s)) << "fuel prices were never announced";

    EXPECT_EQ(Peer({"cmd", "menu-traffic"}), "result=1\n");
    ASSERT_TRUE(navrun::LogShows(*navigator, "{Menu} enter 27 MENUID_TRAFFIC_MAIN", 10s));
    // The hub as a driver sees it in traffic mode 2: the reviewed reference picture.
    const RgbImage hub = navrun::ScreenshotWhen(*navigator, navrun::MatchesReference("hub-traffic"), 20s);
    ASSERT_FALSE(hub.empty());
    EXPECT_EQ(navrun::CompareWithReference(hub, "hub-traffic", 0, 0, 800, 480), "");
    const RECT& t = kTrafficTab;
    const long area = (t.right - t.left) * (t.bottom - t.top);
    EXPECT_GT(navrun::Count(hub, t.left, t.top, t.right, t.bottom, kMarkedTab), area / 2) << "the traffic tab marked";

    // A driver's two taps, the second once the first has been taken.
    ASSERT_FALSE(TapForLine(*navigator, kFuelPrices.x, kFuelPrices.y, "CMD_MENU_ENTER: no menu screen 28").empty())
        << "the fuel-price button asks for its screen";
    ASSERT_FALSE(TapForLine(*navigator, kSettingsTab.x, kSettingsTab.y, "{Menu} enter 37 MENUID_SETUP_MAIN").empty());
    Exit(*navigator);
}

} // namespace
