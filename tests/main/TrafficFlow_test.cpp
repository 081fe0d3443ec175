// The traffic flow screens as a driver meets them, end to end through the real navigator on the
// demo data: each tab of the traffic hub opens its own region's roads, a picture names its roads
// with their state and speed beside the colours and a legend, the zoom button opens one section
// with its length and time, and the favourite sections show the demo's favourites. A picture and
// its time label are of the present time, which the receiver's clock gives (12:00). Each screen is
// compared with its reviewed reference picture (tests/data/screens).
#include "main/TrafficRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace traffic_flow_test {

using namespace std::chrono_literals;

namespace {

// ui/MENU_MAIN.ui: the traffic hub's buttons (group 6); ui/MENU_TPEG_SUM.ui: the header's back
// and traffic hub buttons, the second road class's cell and the first section row.
constexpr POINT kSeoul{245, 110}, kCapital{399, 110}, kBusan{553, 110}, kCities{707, 110};
constexpr POINT kHighways{245, 200}, kFavourites{399, 200};
constexpr POINT kBackButton{448, 24}, kHubButton{748, 24};
constexpr POINT kSecondClass{261, 82};
constexpr POINT kFirstRow{300, 140};
// The stand-in's picture panel, and the section rows' light face.
constexpr std::uint32_t kPanel = 0x142A40;
constexpr std::uint32_t kRowFace = 0xEEF2F6;
// The zoom keys (48 x 48) the screen lays over a picture in broadcast type 0, by their top left
// corner, and the section each opens: the entry after the picture's own in the road class's list,
// which the picture's row beside the key names.
struct ZoomKey {
    POINT at;
    int section;
};
const std::vector<ZoomKey> kBusanBridges = {{{625, 180}, 200400}, {{410, 410}, 200401}, {{205, 235}, 200500}};
const std::vector<ZoomKey> kBusanExpressways = {
    {{396, 168}, 200700}, {{148, 358}, 200701}, {{137, 179}, 200702}, {{622, 136}, 200800}};
const std::vector<ZoomKey> kHighwaysAll = {{{220, 141}, 201500}};
// The face of a row's tile under and beside its key.
constexpr std::uint32_t kTileFace = 0x081624;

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
    // The picture's zoom keys: each drawn at its place on its row's tile (the tile's face around
    // it), each tap opening its section's full picture (compared with the reference name after the
    // first, unless empty), and back to the picture with its keys.
    void ExpectKeys(ChildProcess& navigator, const std::vector<ZoomKey>& keys, const std::string& section)
    {
        const RgbImage shot = navrun::Screenshot(navigator);
        for (const ZoomKey& k : keys) {
            SCOPED_TRACE(k.section);
            // The tile's face in the key's margin above and below it, and the key's own face over it.
            EXPECT_GT(navrun::Count(shot, k.at.x, k.at.y - 3, k.at.x + 48, k.at.y, kTileFace), 120);
            EXPECT_GT(navrun::Count(shot, k.at.x, k.at.y + 48, k.at.x + 48, k.at.y + 51, kTileFace), 120);
            EXPECT_LT(navrun::Count(shot, k.at.x + 4, k.at.y + 4, k.at.x + 44, k.at.y + 44, kTileFace), 800);
        }
        bool first = true;
        for (const ZoomKey& k : keys) {
            SCOPED_TRACE(k.section);
            ASSERT_FALSE(TapForLine(navigator, k.at.x + 24, k.at.y + 24,
                                    "{MenuTpegSum} section " + std::to_string(k.section) + " image 2")
                             .empty())
                << "the key opens the section of its row";
            if (first && !section.empty())
                ExpectPicture(navigator, section);
            first = false;
            ASSERT_FALSE(TapForLine(navigator, kBackButton.x, kBackButton.y, " image 1").empty()) << "back";
        }
    }
    // The screen once it shows section rows, compared with the reference name.
    void ExpectRows(ChildProcess& navigator, const std::string& name)
    {
        const RgbImage shot = navrun::ScreenshotWhen(
            navigator, [](const RgbImage& s) { return navrun::Count(s, 4, 118, 744, 165, kRowFace) > 10000; });
        EXPECT_EQ(navrun::CompareWithReference(shot, name, 0, 0, 800, 480), "") << name;
    }
};

// Seoul: the riverside roads' picture (no zoom keys in broadcast type 0); the favourite sections.
TEST_F(TrafficFlowRun, SeoulsPictureAndTheFavourites)
{
    m_tree.LayDemoUserData();
    auto navigator = StartWithFuelPrices(true);
    ASSERT_TRUE(navigator);
    EXPECT_EQ(Peer({"cmd", "menu-traffic"}), "result=1\n");
    ASSERT_TRUE(navrun::MenuDrawn(*navigator, 27));

    ASSERT_TRUE(OpenTab(*navigator, kSeoul));
    ExpectPicture(*navigator, "traffic-seoul");
    ASSERT_TRUE(BackToHub(*navigator));
    ASSERT_TRUE(OpenTab(*navigator, kFavourites));
    ExpectPicture(*navigator, "traffic-favourites");
    Exit(*navigator);
}

// Busan's bridges and urban expressways: each zoom key stands on its own row's tile beside the
// row's texts, and opens that row's section; back from a section the keys are there again.
TEST_F(TrafficFlowRun, BusansZoomKeysOpenTheRowsBesideThem)
{
    auto navigator = StartWithFuelPrices(true);
    ASSERT_TRUE(navigator);
    EXPECT_EQ(Peer({"cmd", "menu-traffic"}), "result=1\n");
    ASSERT_TRUE(navrun::MenuDrawn(*navigator, 27));
    ASSERT_TRUE(OpenTab(*navigator, kBusan));
    ExpectPicture(*navigator, "traffic-busan");
    ExpectKeys(*navigator, kBusanBridges, "traffic-section");
    ASSERT_FALSE(TapForLine(*navigator, kSecondClass.x, kSecondClass.y, "{MenuTpegSum} section 5002 image 1").empty())
        << "the urban expressways' picture";
    ExpectPicture(*navigator, "traffic-busan-expressways");
    ExpectKeys(*navigator, kBusanExpressways, "");
    Exit(*navigator);
}

// The other regions list their own roads: the expressways (with the key of their first section),
// the capital area's and 광주's roads, and a road's sections.
TEST_F(TrafficFlowRun, EveryRegionShowsItsOwnRoads)
{
    auto navigator = StartWithFuelPrices(true);
    ASSERT_TRUE(navigator);
    EXPECT_EQ(Peer({"cmd", "menu-traffic"}), "result=1\n");
    ASSERT_TRUE(navrun::MenuDrawn(*navigator, 27));

    ASSERT_TRUE(OpenTab(*navigator, kHighways));
    ExpectPicture(*navigator, "traffic-highways");
    ExpectKeys(*navigator, kHighwaysAll, "");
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
