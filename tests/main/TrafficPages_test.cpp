// The traffic hub's other pages as a driver meets them, end to end through the real navigator on
// the demo data and user data: incidents and news (their lists and tabs; the detail's times are the
// clock's, so only the left half is compared), fuel prices around the car, the broadcast's travel
// places, restaurants and expert columns, and MyBox. Each is compared with its reviewed reference
// picture (tests/data/screens).
#include "main/TrafficRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace traffic_pages_test {

using namespace std::chrono_literals;

namespace {

// ui/MENU_MAIN.ui: the traffic hub's buttons (group 6); the pages' header button back to the hub.
constexpr POINT kIncidents{553, 200}, kNews{707, 200}, kTravel{245, 290}, kRestaurants{399, 290};
constexpr POINT kFuelPrices{553, 290}, kColumn{707, 290}, kMyBox{245, 380};
constexpr POINT kHubButton{748, 24};

class TrafficPagesRun : public TrafficRun {
protected:
    // One batch of the broadcast for the whole test: its places stay in the order of the first.
    TrafficPagesRun()
    {
        std::replace(m_env.begin(), m_env.end(), std::string("NAV_TPEG_INTERVAL=2"),
                     std::string("NAV_TPEG_INTERVAL=600"));
    }
    // From the hub, the page of button b (menu id), compared with the reference name inside the
    // given width from the left; then back to the hub.
    void ExpectPage(ChildProcess& navigator, POINT b, int menu, const std::string& name, int width = 800)
    {
        SCOPED_TRACE(name);
        ASSERT_FALSE(TapForLine(navigator, b.x, b.y, "{Menu} enter " + std::to_string(menu)).empty());
        ASSERT_TRUE(navrun::MenuDrawn(navigator, menu));
        const RgbImage shot = navrun::ScreenshotWhen(navigator, [&](const RgbImage& s) {
            return navrun::CompareWithReference(s, name, 0, 0, width, 480, false).empty();
        });
        EXPECT_EQ(navrun::CompareWithReference(shot, name, 0, 0, width, 480), "");
        ASSERT_FALSE(TapForLine(navigator, kHubButton.x, kHubButton.y, "{Menu} enter 27").empty());
        ASSERT_TRUE(navrun::MenuDrawn(navigator, 27));
    }
};

TEST_F(TrafficPagesRun, IncidentsNewsAndFuelPrices)
{
    auto navigator = StartWithFuelPrices();
    ASSERT_TRUE(navigator);
    EXPECT_EQ(Peer({"cmd", "menu-traffic"}), "result=1\n");
    ASSERT_TRUE(navrun::MenuDrawn(*navigator, 27));
    ExpectPage(*navigator, kIncidents, 30, "traffic-incidents", 440);
    ExpectPage(*navigator, kNews, 30, "traffic-news", 440);
    ExpectPage(*navigator, kFuelPrices, 28, "traffic-fuel-prices");
    Exit(*navigator);
}

TEST_F(TrafficPagesRun, TheBroadcastsPlacesAndMyBox)
{
    m_tree.LayDemoUserData();
    auto navigator = StartWithFuelPrices();
    ASSERT_TRUE(navigator);
    EXPECT_EQ(Peer({"cmd", "menu-traffic"}), "result=1\n");
    ASSERT_TRUE(navrun::MenuDrawn(*navigator, 27));
    ExpectPage(*navigator, kTravel, 31, "traffic-travel");
    ExpectPage(*navigator, kRestaurants, 31, "traffic-restaurants");
    ExpectPage(*navigator, kColumn, 31, "traffic-column");
    ExpectPage(*navigator, kMyBox, 31, "traffic-mybox");
    Exit(*navigator);
}

} // namespace

} // namespace traffic_pages_test
