// The map-matching stand-in over the demo roads: fixes snap to the nearest road in their
// direction, the last road is kept when two are alike, nothing matches far from the roads, and
// the position is carried on along the road without a fix; the guided route's roads are preferred
// until the route is dropped.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "modules/CModules.h"
#include "modules/GpsTypes.h"
#include "platform/Text.h"
#include "support/StandInModules.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

GpsFix FixAt(std::int32_t lon, std::int32_t lat, double headingDeg, std::int16_t speed = 300)
{
    GpsFix f{};
    f.lon = lon;
    f.lat = lat;
    f.heading = static_cast<std::int16_t>(std::lround(headingDeg * 10));
    f.speed = speed;
    f.valid = 1;
    return f;
}

double AngleDiff(double a, double b)
{
    double d = std::fabs(std::fmod(a - b, 360.0));
    return d > 180 ? 360 - d : d;
}

double BearingOf(const MapLinkAttributes& a)
{
    double c = std::cos((a.start.lat + a.end.lat) / 2.0 / 360000.0 * kPi / 180.0);
    double d = std::atan2((a.end.lon - a.start.lon) * c, static_cast<double>(a.end.lat - a.start.lat)) * 180 / kPi;
    return d < 0 ? d + 360 : d;
}

// The start-up engines over the demo data, closed and unloaded after each test.
class MapMatcherStandIn : public StandInModules {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StandInModules::SetUp());
        mm = m.MapMatcher();
        dal = m.MapData();
    }
    IMapMatcher* mm = nullptr;
    IMapData* dal = nullptr;
};

TEST_F(MapMatcherStandIn, SnapsToTheDemoRoadsInTheDirectionOfTravel)
{
    // A long road of the demo city, and a point 8 m beside its middle.
    MapLinkAttributes road{};
    for (DWORD i = 0; i < 2000; ++i) {
        MapLinkAttributes a{};
        a.key = MapLinkKey{0, i, 0};
        if (dal->GetLinkAttributes(&a) != 1)
            break;
        if (a.dwLength > road.dwLength)
            road = a;
    }
    ASSERT_GT(road.dwLength, 100u);
    double bearing = BearingOf(road);
    LonLat mid{(road.start.lon + road.end.lon) / 2, (road.start.lat + road.end.lat) / 2};
    double side = (bearing + 90) * kPi / 180;
    const double unit = 6371000.0 * kPi / 180 / 360000; // metres per unit of latitude
    double c = std::cos(mid.lat / 360000.0 * kPi / 180);
    LonLat beside{mid.lon + static_cast<std::int32_t>(8 * std::sin(side) / (unit * c)),
                  mid.lat + static_cast<std::int32_t>(8 * std::cos(side) / unit)};

    NaviPosRecord cur{}, prev{};
    GpsFix fix = FixAt(beside.lon, beside.lat, bearing);
    EXPECT_EQ(mm->GetRoadInfo(&fix, 0, &cur, &prev), 0u);
    EXPECT_EQ(cur.onLink, 1);
    MapLink onRoad{};
    ASSERT_EQ(dal->FindNearestLink(7, reinterpret_cast<const LonLat*>(&cur), 2000, &onRoad, 0x8001), 1);
    EXPECT_LE(onRoad.dwDistance, 1u);
    EXPECT_NEAR(cur.heading / 10.0, bearing, 1.0);
    EXPECT_EQ(cur.speed, 300);

    // Driving the other way on a two-way road turns the matched direction round.
    if (!(road.byFlags & 1)) {
        fix = FixAt(beside.lon, beside.lat, std::fmod(bearing + 180, 360));
        mm->GetRoadInfo(&fix, 0, &cur, &prev);
        EXPECT_NEAR(AngleDiff(cur.heading / 10.0, bearing + 180), 0, 1.0);
    }

    // Without a fix the car goes on along its heading: 10 m/s for a second.
    NaviPosRecord before = cur;
    cur.speed = 360;
    GpsFix estimate{};
    EXPECT_EQ(mm->MatchPosition(&cur, &estimate, 1000), 1);
    double moved = std::hypot((estimate.lon - before.lon) * c, static_cast<double>(estimate.lat - before.lat)) * unit;
    EXPECT_NEAR(moved, 10.0, 0.5);

    // Far from every road: off any link.
    fix = FixAt(mid.lon + 3600000, mid.lat, 0);
    mm->GetRoadInfo(&fix, 0, &cur, &prev);
    EXPECT_EQ(cur.onLink, 0);
    EXPECT_EQ(prev.onLink, 1);
}

// At a crossing of two two-way city roads: the heading picks the road in the direction of
// travel, a slow car is matched by distance alone, and of two roads that weigh almost alike the
// one matched before is kept.
TEST_F(MapMatcherStandIn, AtACrossingTheHeadingChoosesAndTheLastRoadIsKept)
{
    const LonLat crossing{45701576, 13509106}; // grid crossing (6, 6) of the demo city
    const double unit = 6371000.0 * kPi / 180 / 360000;
    const double c = std::cos(crossing.lat / 360000.0 * kPi / 180);
    auto fixAt = [&](double east, double north, double heading, std::int16_t speed) {
        return FixAt(crossing.lon + static_cast<std::int32_t>(std::lround(east / (unit * c))),
                     crossing.lat + static_cast<std::int32_t>(std::lround(north / unit)), heading, speed);
    };
    NaviPosRecord cur{}, prev{};
    auto match = [&](const GpsFix& fix) {
        mm->GetRoadInfo(&fix, 0, &cur, &prev);
        EXPECT_EQ(cur.onLink, 1);
        return AngleDiff(cur.heading / 10.0, 0) < 5 || AngleDiff(cur.heading / 10.0, 180) < 5 ? 'N' : 'E';
    };
    auto forget = [&] { // far from every road: nothing is kept
        GpsFix far = FixAt(crossing.lon + 3600000, crossing.lat, 0);
        mm->GetRoadInfo(&far, 0, &cur, &prev);
    };

    // 10 m east of the crossing on the east-west road, driving north at 30 km/h: the north-south
    // road 10 m away wins over the one the fix lies on.
    EXPECT_EQ(match(fixAt(10, 0, 0, 300)), 'N');
    forget();
    // The same place at 1 km/h: the heading does not count.
    EXPECT_EQ(match(fixAt(10, 0, 0, 10)), 'E');

    // Heading 48 degrees, one and a half metres north-east of the crossing: the east-west road weighs
    // a little less. Coming from the north-south road, that road is kept; without a past, the
    // lighter one is taken.
    forget();
    EXPECT_EQ(match(fixAt(0, 10, 0, 300)), 'N');
    EXPECT_EQ(match(fixAt(1.5, 1.5, 48, 300)), 'N');
    forget();
    EXPECT_EQ(match(fixAt(1.5, 1.5, 48, 300)), 'E');

    // With the north-south road on the guided route, the route's road is taken; once the route is
    // dropped (SetRoute 0, 0, 0) the lighter one again.
    forget();
    match(fixAt(0, 10, 0, 300));
    BYTE entry[112] = {};
    std::memcpy(entry, reinterpret_cast<const BYTE*>(&cur) + 16, 12);
    const DWORD length = 100;
    std::memcpy(entry + 24, &length, 4);
    mm->SetRoute(1, entry, 0);
    forget();
    EXPECT_EQ(match(fixAt(1.5, 1.5, 48, 300)), 'N');
    mm->SetRoute(0, nullptr, 0);
    forget();
    EXPECT_EQ(match(fixAt(1.5, 1.5, 48, 300)), 'E');
}

} // namespace
