// The traffic hub end to end through the real navigator: another program's traffic-menu command
// opens it with the traffic tab marked; once fuel prices are on the air its fuel-price button
// opens that screen, whose traffic button comes back to the hub, and its tab column goes on to the
// settings hub.
#include "main/TrafficRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace traffic_hub_test {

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
    ASSERT_TRUE(navrun::LogShows(*navigator, "{Menu} enter 27 MENUID_TRAFFIC_MAIN", 60s));
    // The hub as a driver sees it in traffic mode 2: the reviewed reference picture.
    const RgbImage hub = navrun::ScreenshotWhen(*navigator, navrun::MatchesReference("hub-traffic"), 60s);
    ASSERT_FALSE(hub.empty());
    EXPECT_EQ(navrun::CompareWithReference(hub, "hub-traffic", 0, 0, 800, 480), "");
    const RECT& t = kTrafficTab;
    const long area = (t.right - t.left) * (t.bottom - t.top);
    EXPECT_GT(navrun::Count(hub, t.left, t.top, t.right, t.bottom, kMarkedTab), area / 2) << "the traffic tab marked";

    // Each tap once the one before has been taken.
    ASSERT_FALSE(TapForLine(*navigator, kFuelPrices.x, kFuelPrices.y, "{Menu} enter 28").empty())
        << "the fuel-price button opens its screen";
    ASSERT_FALSE(TapForLine(*navigator, kFuelHubButton.x, kFuelHubButton.y, "{Menu} enter 27").empty())
        << "the fuel prices' traffic button";
    ASSERT_FALSE(TapForLine(*navigator, kSettingsTab.x, kSettingsTab.y, "{Menu} enter 37 MENUID_SETUP_MAIN").empty());
    Exit(*navigator);
}

// The broadcast's first batch comes while the start notice is up, and the next not for ten minutes:
// what the engine holds is fetched as the notice closes, so that the hub offers incidents, news,
// fuel prices and the expert column from the start, as the reference picture shows them.
TEST_F(TrafficHubRun, WhatTheBroadcastHeldAtTheStartIsOfferedAtOnce)
{
    std::replace(m_env.begin(), m_env.end(), std::string("NAV_TPEG_INTERVAL=2"), std::string("NAV_TPEG_INTERVAL=600"));
    StartOnTheMap(m_tree);
    std::ofstream(m_tree.Program("registry.txt"))
        << "[HKEY_LOCAL_MACHINE\\SOFTWARE\\VKD\\PeLu]\n\"TRAFFIC_MODE\"=dword:00000002\n";
    auto listener = Listen();
    auto navigator = Start();
    ASSERT_TRUE(navrun::WaitForBroadcast(*listener, 1052, 60s)) << "the start-up never finished";
    ASSERT_FALSE(navrun::LogLine(*navigator, "GetRefreshRtmData(", 60s).empty()) << "the messages fetched";
    ASSERT_FALSE(navrun::LogLine(*navigator, "GetRefreshNewsData(", 60s).empty()) << "the news fetched";
    ASSERT_TRUE(navrun::LogShows(*navigator, "fuel prices on the map", 60s)) << "the fuel prices offered";

    EXPECT_EQ(Peer({"cmd", "menu-traffic"}), "result=1\n");
    ASSERT_TRUE(navrun::LogShows(*navigator, "{Menu} enter 27 MENUID_TRAFFIC_MAIN", 60s));
    const RgbImage hub = navrun::ScreenshotWhen(*navigator, navrun::MatchesReference("hub-traffic"), 60s);
    EXPECT_EQ(navrun::CompareWithReference(hub, "hub-traffic", 0, 0, 800, 480), "");
    Exit(*navigator);
}

} // namespace

} // namespace traffic_hub_test
