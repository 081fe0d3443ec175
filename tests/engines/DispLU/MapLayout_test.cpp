// The map's labels and places give way to the car mark drawn over them: over the demo map, with
// the car standing where a place's name would lie, on each place and on road crossings, at the
// levels that show names, in the frame that draws the car and in the base picture the car is
// drawn over later, nothing the layout places reaches under the car.
// They give way as well to what the program draws over the map (a panel over the middle of a long
// named road): nothing lies under it, and the road's name moves along its road, clear of it.

#include <gtest/gtest.h>

#include <cmath>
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

namespace {

bool Meets(const MapLayout::Item& item, const MapFrame::Box& b)
{
    return item.x0 < b.x1 && b.x0 < item.x1 && item.y0 < b.y1 && b.y0 < item.y1;
}

// How far a point lies from the line of a road on the screen.
double OffRoad(const MapLayout::Road& r, double x, double y)
{
    const double len = std::hypot(r.bx - r.ax, r.by - r.ay);
    return std::fabs((r.bx - r.ax) * (y - r.ay) - (r.by - r.ay) * (x - r.ax)) / len;
}

} // namespace

TEST(MapLayout, RoadNamesMoveClearOfWhatCoversTheMap)
{
    DemoRoot root;
    ASSERT_TRUE(root.made);
    DemoMap map;
    ASSERT_TRUE(map.Load(g_Profile.DataFolder()));
    // The safety-alert panel (130 x 150) over the view's middle, on the middle of each long named road.
    const MapFrame::Box panel{335, 165, 465, 315};
    MapLayout layout;
    int cases = 0, under = 0, lost = 0;
    std::string first;
    for (const int level : {8, 9, 10})
        for (const DemoLink& link : map.links) {
            if (link.name == 0xFFFFFFFFu)
                continue;
            const DemoNode& a = map.nodes[link.from];
            const DemoNode& b = map.nodes[link.to];
            MapFrame f = FrameAround({(a.lon + b.lon) / 2, (a.lat + b.lat) / 2}, level, true);
            f.carShown = f.carOver = false;
            layout.Lay(map, f);
            const MapLayout::Road* road = nullptr;
            for (const MapLayout::Road& r : layout.Roads())
                road = r.link == &link ? &r : road;
            // Long enough that the name fits on the screen beside the panel, and named at its middle
            // while nothing covers the map.
            if (!road || std::hypot(road->bx - road->ax, road->by - road->ay) < 500)
                continue;
            std::string name;
            for (const MapLayout::Item& item : layout.Items())
                if (item.label && Meets(item, panel) && OffRoad(*road, item.x, item.y) < 1)
                    name = item.text;
            if (name.empty())
                continue;
            ++cases;
            f.covered = {panel};
            layout.Lay(map, f);
            bool named = false;
            for (const MapLayout::Item& item : layout.Items()) {
                if (Meets(item, panel)) {
                    ++under;
                    if (first.empty())
                        first = "level " + std::to_string(level) + ": \"" + item.text + "\" under the panel";
                }
                named = named || (item.label && item.text == name && OffRoad(*road, item.x, item.y) < 1);
            }
            if (!named) {
                ++lost;
                if (first.empty())
                    first = "level " + std::to_string(level) + ": \"" + name + "\" gone from its road";
            }
        }
    EXPECT_GT(cases, 10);
    EXPECT_EQ(under, 0) << first;
    EXPECT_EQ(lost, 0) << first;
}

} // namespace map_layout_test
