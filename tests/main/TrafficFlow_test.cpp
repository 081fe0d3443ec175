// The traffic flow screens as a driver meets them, end to end through the real navigator on the
// demo data: each tab of the traffic hub opens its own region's roads, a picture names its roads
// with their state and speed beside the colours and a legend, the zoom button opens one section
// with its length and time, and the favourite sections show the demo's favourites. Each screen is
// compared with its reviewed reference picture (tests/data/screens).
#include "main/TrafficRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace traffic_flow_test {

using namespace std::chrono_literals;

namespace {

// ui/MENU_MAIN.ui: the traffic hub's buttons (group 6); ui/MENU_TPEG_SUM.ui: the header's traffic
// hub button, the zoom button over the Seoul picture (group 5 object 5 at position 13, moved down by
// 15 px in broadcast type 1) and the first section row.
constexpr POINT kSeoul{245, 110}, kCapital{399, 110}, kBusan{553, 110}, kCities{707, 110};
constexpr POINT kHighways{245, 200}, kFavourites{399, 200};
constexpr POINT kHubButton{748, 24};
constexpr POINT kZoom{484, 215};
constexpr POINT kFirstRow{300, 140};
// The stand-in's picture panel, and the section rows' light face.
constexpr std::uint32_t kPanel = 0x142A40;
constexpr std::uint32_t kRowFace = 0xEEF2F6;

class TrafficFlowRun : public TrafficRun {
protected:
    // From the hub, the summary's tab behind button b; false when it did not open.
    bool OpenTab(ChildProcess& navigator, POINT b)
    {
        return !TapForLine(navigator, b.x, b.y, "{Menu} enter 29").empty() && navrun::MenuDrawn(navigator, 29);
    }
    // Back to the hub by the header's traffic button.
    bool BackToHub(ChildProcess& navigator)
    {
        return !TapForLine(navigator, kHubButton.x, kHubButton.y, "{Menu} enter 27").empty() &&
               navrun::MenuDrawn(navigator, 27);
    }
    // The screen once it shows a picture (its panel), compared with the reference name.
    void ExpectPicture(ChildProcess& navigator, const std::string& name)
    {
        const RgbImage shot = navrun::ScreenshotWhen(
            navigator, [](const RgbImage& s) { return navrun::Count(s, 0, 118, 800, 478, kPanel) > 20000; });
        EXPECT_EQ(navrun::CompareWithReference(shot, name, 0, 0, 800, 480), "") << name;
    }
    // The screen once it shows section rows, compared with the reference name.
    void ExpectRows(ChildProcess& navigator, const std::string& name)
    {
        const RgbImage shot = navrun::ScreenshotWhen(
            navigator, [](const RgbImage& s) { return navrun::Count(s, 4, 118, 744, 165, kRowFace) > 10000; });
        EXPECT_EQ(navrun::CompareWithReference(shot, name, 0, 0, 800, 480), "") << name;
    }
};

// Seoul: the riverside roads' picture; its zoom button opens one section; the favourite sections.
TEST_F(TrafficFlowRun, SeoulsPictureItsSectionAndTheFavourites)
{
    m_tree.LayDemoUserData();
    auto navigator = StartWithFuelPrices();
    ASSERT_TRUE(navigator);
    EXPECT_EQ(Peer({"cmd", "menu-traffic"}), "result=1\n");
    ASSERT_TRUE(navrun::MenuDrawn(*navigator, 27));

    ASSERT_TRUE(OpenTab(*navigator, kSeoul));
    ExpectPicture(*navigator, "traffic-seoul");
    ASSERT_FALSE(TapForLine(*navigator, kZoom.x, kZoom.y, "{MenuTpegSum} section 100482 image 2").empty())
        << "the zoom button's section";
    ExpectPicture(*navigator, "traffic-section");

    ASSERT_TRUE(BackToHub(*navigator));
    ASSERT_TRUE(OpenTab(*navigator, kFavourites));
    ExpectPicture(*navigator, "traffic-favourites");
    Exit(*navigator);
}

// The other regions list their own roads: Busan's bridges, the expressways, the capital area's and
// 광주's roads, and a road's sections.
TEST_F(TrafficFlowRun, EveryRegionShowsItsOwnRoads)
{
    auto navigator = StartWithFuelPrices();
    ASSERT_TRUE(navigator);
    EXPECT_EQ(Peer({"cmd", "menu-traffic"}), "result=1\n");
    ASSERT_TRUE(navrun::MenuDrawn(*navigator, 27));

    ASSERT_TRUE(OpenTab(*navigator, kBusan));
    ExpectPicture(*navigator, "traffic-busan");
    ASSERT_TRUE(BackToHub(*navigator));
    ASSERT_TRUE(OpenTab(*navigator, kHighways));
    ExpectPicture(*navigator, "traffic-highways");
    ASSERT_TRUE(BackToHub(*navigator));
    ASSERT_TRUE(OpenTab(*navigator, kCapital));
    ExpectRows(*navigator, "traffic-capital");
    ASSERT_TRUE(BackToHub(*navigator));
    ASSERT_TRUE(OpenTab(*navigator, kCities));
    ExpectRows(*navigator, "traffic-cities");
    // 광주's first road, then its first section's picture.
    ASSERT_FALSE(TapForLine(*navigator, kFirstRow.x, kFirstRow.y, "{MenuTpegSum} sections of -60022: 3").empty());
    ExpectRows(*navigator, "traffic-city-road");
    ASSERT_FALSE(TapForLine(*navigator, kFirstRow.x, kFirstRow.y, "{MenuTpegSum} section 202200 image 2").empty());
    ExpectPicture(*navigator, "traffic-city-section");
    Exit(*navigator);
}

} // namespace

} // namespace traffic_flow_test
