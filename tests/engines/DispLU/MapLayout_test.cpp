// The map's labels and places give way to the car mark drawn over them: over the demo map, with
// the car standing where a place's name would lie, on each place and on road crossings, at the
// levels that show names, in the frame that draws the car and in the base picture the car is
// drawn over later, nothing the layout places reaches under the car.

#include <gtest/gtest.h>

#include <string>

#include "DemoMap.h"
#include "MapLayout.h"
#include "base/Profile.h"
#include "support/DemoRoot.h"

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace map_layout_test {

namespace {

constexpr std::uint32_t kScales[10] = {100000, 12800, 6400, 1600, 800, 400, 200, 100, 50, 25};
constexpr double kCarReach = 17; // the car mark's tip and wings, as MapPainter draws it

MapFrame FrameAround(DemoNode car, int level, bool carDrawn)
{
    MapFrame f;
    f.projection.centreLon = car.lon;
    f.projection.centreLat = car.lat;
    f.projection.metresPerPixel = MetresPerPixelForLevel(level, kScales);
    f.projection.anchorX = 400;
    f.projection.anchorY = 240;
    f.level = level;
    f.car = car;
    f.carShown = carDrawn;
    f.carOver = !carDrawn;
    return f;
}

} // namespace

TEST(MapLayout, NothingIsPlacedUnderTheCar)
{
    DemoRoot root;
    ASSERT_TRUE(root.made);
    DemoMap map;
    ASSERT_TRUE(map.Load(g_Profile.DataFolder()));
    ASSERT_FALSE(map.Places().empty());
    // The car on places, where their names begin, and on the road nodes near them.
    std::vector<DemoNode> cars;
    for (std::size_t i = 0; i < map.Places().size() && cars.size() < 90; i += 7) {
        const MapPlace& poi = map.Places()[i];
        cars.push_back({poi.lon, poi.lat});
        cars.push_back({poi.lon + 40, poi.lat}); // about where its name lies at level 9
    }
    for (std::size_t i = 0; i < map.nodes.size() && i < 400; i += 13)
        cars.push_back(map.nodes[i]);
    MapLayout layout;
    int under = 0;
    std::string first;
    for (const int level : {7, 8, 9, 10})
        for (const bool drawn : {true, false})
            for (const DemoNode& car : cars) {
                const MapFrame f = FrameAround(car, level, drawn);
                layout.Lay(map, f);
                for (const MapLayout::Item& item : layout.Items())
                    if (item.x0 < 400 + kCarReach && 400 - kCarReach < item.x1 && item.y0 < 240 + kCarReach &&
                        240 - kCarReach < item.y1) {
                        if (first.empty())
                            first = "level " + std::to_string(level) + (drawn ? " drawn" : " base") + ": \"" +
                                    item.text + "\" over the car at " + std::to_string(car.lon) + "," +
                                    std::to_string(car.lat);
                        ++under;
                    }
            }
    EXPECT_EQ(under, 0) << first;
}

} // namespace map_layout_test
