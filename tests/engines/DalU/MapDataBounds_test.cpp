// The map-data stand-in's bounds: the box of everything the demo map holds, which the photo and
// traffic menus test a position against before showing it on the map.
#include <gtest/gtest.h>

#include "modules/CModules.h"
#include "platform/Text.h"
#include "support/DemoRoot.h"

namespace {

constexpr std::int32_t kCentreLon = 45703412, kCentreLat = 13510565;

TEST(MapDataBounds, TheBoxHoldsEveryRoadAndNothingFarOff)
{
    DemoRoot root;
    ASSERT_TRUE(root.made);
    CModules m;
    ASSERT_EQ(m.LoadModules(MODULE_DAL), 1u);
    ASSERT_EQ(m.InitModules(MODULE_DAL, 0), 1u) << Utf16ToUtf8(m.ErrorText());
    IMapData* dal = m.MapData();
    MapCoordinateInfo b{};
    ASSERT_EQ(dal->GetCoordinateInfo(&b), 1);
    EXPECT_LT(b.minLon, kCentreLon);
    EXPECT_GT(b.maxLon, kCentreLon);
    EXPECT_LT(b.minLat, kCentreLat);
    EXPECT_GT(b.maxLat, kCentreLat);
    // The demo city is a few kilometres across: a tenth of a degree holds it.
    EXPECT_LT(b.maxLon - b.minLon, 36000);
    EXPECT_LT(b.maxLat - b.minLat, 36000);
    // Both ends of every link lie inside (the grid's corners and the highway south of it).
    for (std::uint32_t link = 0;; ++link) {
        MapLinkAttributes a{};
        a.key = {0, link, 0};
        if (!dal->GetLinkAttributes(&a))
            break;
        for (const LonLat& p : {a.start, a.end}) {
            EXPECT_GE(p.lon, b.minLon) << link;
            EXPECT_LE(p.lon, b.maxLon) << link;
            EXPECT_GE(p.lat, b.minLat) << link;
            EXPECT_LE(p.lat, b.maxLat) << link;
        }
    }
    // Busan's position lies outside.
    const LonLat busan{129 * 360000 + 27000, 35 * 360000 + 6000};
    EXPECT_TRUE(busan.lon > b.maxLon || busan.lat > b.maxLat);

    m.CloseModules(MODULE_DAL);
    b.minLon = 1;
    EXPECT_EQ(dal->GetCoordinateInfo(&b), 0) << "no map open";
    EXPECT_EQ(b.minLon, 0);
    EXPECT_EQ(dal->GetCoordinateInfo(nullptr), 0);
    m.UnloadModules(MODULE_ALL);
}

} // namespace
