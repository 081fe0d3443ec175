// The map-matching stand-in over the demo roads: fixes snap to the nearest road in their
// direction, the last road is kept when two are alike, nothing matches far from the roads, and
// the position is carried on along the road without a fix; the guided route's roads are preferred
// until the route is dropped. A record left by a simulated drive is the receiver's again once a fix
// is matched into it.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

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

// A standing receiver's course is a guess (it keeps or makes up one below a few km/h): a car matched
// facing east on a two-way road keeps facing east while it stands, whatever slow fixes say.
TEST_F(MapMatcherStandIn, AStandingCarKeepsItsHeading)
{
    const LonLat mid{45697537, 13509106}; // on the east-west street of the demo drive's start
    NaviPosRecord cur{}, prev{};
    GpsFix fix = FixAt(mid.lon, mid.lat, 90, 300);
    mm->GetRoadInfo(&fix, 0, &cur, &prev);
    ASSERT_EQ(cur.onLink, 1);
    ASSERT_NEAR(AngleDiff(cur.heading / 10.0, 90), 0, 5);
    for (const double course : {90.0, 270.0, 0.0, 270.0}) {
        fix = FixAt(mid.lon, mid.lat, course, course == 90.0 ? 0 : 25); // 0 and 2.5 km/h
        mm->GetRoadInfo(&fix, 0, &cur, &prev);
        EXPECT_NEAR(AngleDiff(cur.heading / 10.0, 90), 0, 5) << "a standing fix with course " << course;
    }
    // Moving off westwards turns it round, once a second fix says so: a lone reading does not.
    fix = FixAt(mid.lon, mid.lat, 270, 300);
    mm->GetRoadInfo(&fix, 0, &cur, &prev);
    EXPECT_NEAR(AngleDiff(cur.heading / 10.0, 90), 0, 5) << "a lone reading";
    fix = FixAt(mid.lon - 30, mid.lat, 270, 300);
    mm->GetRoadInfo(&fix, 0, &cur, &prev);
    EXPECT_NEAR(AngleDiff(cur.heading / 10.0, 270), 0, 5);
}

// A car standing 20 m before a crossing, its fixes wandering up to 30 m around it (onto the
// crossing road too) at 0 to 6.5 km/h with any course: it keeps its road and its heading. Moving
// off along its road afterwards needs one fix; the 300 fixes are made from a fixed seed.
TEST_F(MapMatcherStandIn, AStandingCarWhoseFixWandersKeepsItsRoadAndHeading)
{
    const LonLat crossing{45700352, 13509106}; // row 6 and column 5 of the demo grid
    const LonLat stand{crossing.lon - 82, crossing.lat}; // 20 m west of it, facing east
    NaviPosRecord cur{}, prev{};
    GpsFix fix = FixAt(stand.lon - 200, stand.lat, 90, 300);
    mm->GetRoadInfo(&fix, 0, &cur, &prev);
    fix = FixAt(stand.lon, stand.lat, 90, 0);
    mm->GetRoadInfo(&fix, 0, &cur, &prev);
    ASSERT_EQ(cur.onLink, 1);
    MapLinkKey road{};
    std::memcpy(&road, reinterpret_cast<const BYTE*>(&cur) + 16, sizeof road);
    unsigned seed = 108;
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) / 65536u % 32768u / 32768.0; };
    for (int i = 0; i < 300; ++i) {
        const double r = 30 * std::sqrt(next()), a = next() * 2 * kPi;
        const double course = 90.0 * static_cast<int>(next() * 4);
        const std::int16_t speed = i % 6 == 5 ? 65 : static_cast<std::int16_t>(next() * 65);
        fix = FixAt(stand.lon + static_cast<std::int32_t>(r * std::cos(a) / 0.2453),
                    stand.lat + static_cast<std::int32_t>(r * std::sin(a) / 0.3088), course, speed);
        mm->GetRoadInfo(&fix, 0, &cur, &prev);
        MapLinkKey key{};
        std::memcpy(&key, reinterpret_cast<const BYTE*>(&cur) + 16, sizeof key);
        ASSERT_EQ(key.dwLink, road.dwLink) << "fix " << i << " course " << course << " speed " << speed;
        ASSERT_NEAR(AngleDiff(cur.heading / 10.0, 90), 0, 1) << "fix " << i;
    }
    // Off along its road at 20 km/h: moving at once.
    fix = FixAt(stand.lon + 20, stand.lat, 90, 200);
    mm->GetRoadInfo(&fix, 0, &cur, &prev);
    EXPECT_NEAR(AngleDiff(cur.heading / 10.0, 90), 0, 1);
}

// Tracks of a car that stood at row 6 west of its crossing with column 5 (its fixes still within
// a metre), then went: the mark is on the road the fixes are on, facing the way they go, within
// two fixes of the fixes being on it; the wandering receiver of a standing car (fixes 30 m around
// it at up to 6.5 km/h, any course) never moves it off. Fixes a second apart, made from a seed.
TEST_F(MapMatcherStandIn, AStandingCarMovesOffOnTheRoadItsFixesAreOn)
{
    const LonLat crossing{45700352, 13509106}; // row 6 and column 5 of the demo grid
    const double unit = 6371000.0 * kPi / 180 / 360000;
    const double c = std::cos(crossing.lat / 360000.0 * kPi / 180);
    struct Track {
        const char* what;
        double stopX;   // metres east of the crossing where the car stands, 2 m south of the row
        double kmh;     // the speed it goes at (half of it the first second); 0: it wanders
        double turnX;   // where it begins to turn
        double turnDeg; // how far it turns, left positive
        double radius;  // metres
        double newCourse; // degrees: the course on the new road
        bool newIsColumn; // the new road: column 5, else row 6
        int onNew;        // the first fix after the stand on the new road, its course the road's
    };
    const Track kTracks[] = {
        {"a slow left turn, 7 km/h", -6, 7, -6, 90, 6, 0, true, 5},
        {"a slow right turn, 5 km/h", -3, 5, -3, -90, 4, 180, true, 6},
        {"a slow U-turn, 7 km/h", -60, 7, -60, 180, 5, 270, false, 10},
        {"a creep past the crossing, 5 km/h", -30, 5, 1000, 0, 1, 90, false, 22},
        {"the wandering stand-still", -20, 0, 0, 0, 1, 90, false, -1},
    };
    for (const Track& t : kTracks) {
        SCOPED_TRACE(t.what);
        NaviPosRecord cur{}, prev{};
        auto fixAt = [&](double x, double y, double course, double kmh, int second) {
            GpsFix f = FixAt(crossing.lon + static_cast<std::int32_t>(std::lround(x / (unit * c))),
                             crossing.lat + static_cast<std::int32_t>(std::lround(y / unit)), course,
                             static_cast<std::int16_t>(std::lround(kmh * 10)));
            f.time = (30000 + second / 60 * 100 + second % 60) * 1000;
            return f;
        };
        // Far from every road first: nothing of the track before is kept.
        GpsFix far = FixAt(crossing.lon + 3600000, crossing.lat, 0);
        mm->GetRoadInfo(&far, 0, &cur, &prev);
        int second = 0;
        // Up to the stop at 30 km/h, then 30 s standing.
        for (double x = t.stopX - 50; x < t.stopX; x += 8.3)
            mm->GetRoadInfo(&(far = fixAt(x, -2, 90, 30, second++)), 0, &cur, &prev);
        unsigned seed = 119;
        auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) / 65536u % 32768u / 32768.0; };
        for (int i = 0; i < 30; ++i)
            mm->GetRoadInfo(&(far = fixAt(t.stopX + next() - 0.5, -2 + next() - 0.5, 90, 0, second++)), 0, &cur, &prev);
        ASSERT_EQ(cur.onLink, 1);
        ASSERT_NEAR(AngleDiff(cur.heading / 10.0, 90), 0, 1);
        auto onNewRoad = [&](double course) {
            const bool onRoad = t.newIsColumn ? std::abs(cur.lon - crossing.lon) <= 2 : std::abs(cur.lat - crossing.lat) <= 2;
            return cur.onLink == 1 && onRoad && AngleDiff(cur.heading / 10.0, course) <= 45;
        };
        // The mark follows the fix: beside it on the road, or where the road it came by ends (a
        // road is kept until another is 5 m nearer).
        auto besideOnNewRoad = [&](const GpsFix& fix, double course) {
            const bool beside = t.newIsColumn ? std::abs(cur.lat - fix.lat) <= 20 : std::abs(cur.lon - fix.lon) <= 25;
            return beside && onNewRoad(course);
        };
        if (t.kmh == 0) {
            for (int i = 0; i < 300; ++i) {
                const double r = 30 * std::sqrt(next()), a = next() * 2 * kPi;
                const double course = 90.0 * static_cast<int>(next() * 4);
                const double kmh = i % 6 == 5 ? 6.5 : next() * 6.5;
                const GpsFix fix = fixAt(t.stopX + r * std::cos(a), r * std::sin(a), course, kmh, second++);
                mm->GetRoadInfo(&fix, 0, &cur, &prev);
                ASSERT_TRUE(onNewRoad(90)) << "fix " << i << " course " << course << " " << kmh << " km/h";
            }
            continue;
        }
        // Off: along the row to turnX, round an arc of the radius given, then straight on.
        double x = t.stopX, y = -2, course = 90;
        int first = 0;
        for (int i = 0; i < 40; ++i) {
            const double kmh = i == 0 ? t.kmh / 2 : t.kmh;
            const double step = kmh / 36; // metres in a tenth of a second
            const double target = std::fmod(90 - t.turnDeg + 720, 360);
            for (int k = 0; k < 10; ++k) {
                if (t.turnDeg != 0 && x >= t.turnX && AngleDiff(course, target) > 0.01) {
                    const double d = step / t.radius * 180 / kPi;
                    course = AngleDiff(course, target) <= d ? target
                                                            : std::fmod(course + (t.turnDeg > 0 ? -d : d) + 360, 360);
                }
                x += step * std::sin(course * kPi / 180);
                y += step * std::cos(course * kPi / 180);
            }
            mm->GetRoadInfo(&(far = fixAt(x, y, course, kmh, second++)), 0, &cur, &prev);
            // From the first fix on, the mark stays beside the fix on the new road.
            if (!besideOnNewRoad(far, t.newCourse))
                first = i + 1;
        }
        EXPECT_LE(first, t.onNew + 2) << "the mark beside the fixes on the new road, facing its way, only from fix "
                                      << first;
    }
}

// A car standing 20 m west of a crossing on row 6, facing east, its fixes wandering a few metres
// around it (one at 6 km/h), then the fix is lost for two seconds: the navigation thread hands the
// estimate back (valid 0) with the last speed taken. A lost fix neither ends the stand nor drives
// the standing car on; what moves a standing car off moves it off after the outage too, and a
// moving car is carried on by the estimate as before.
TEST_F(MapMatcherStandIn, ALostFixDoesNotEndAStand)
{
    const LonLat crossing{45700352, 13509106}; // row 6 and column 5 of the demo grid
    const double unit = 6371000.0 * kPi / 180 / 360000;
    const double c = std::cos(crossing.lat / 360000.0 * kPi / 180);
    struct Fix {
        double x, y;  // metres east and north of the stand
        double course, kmh;
    };
    const struct {
        const char* what;
        bool stands;              // stands before the outage, else drives east at 30 km/h
        std::vector<Fix> after;   // the fixes after the outage
        double heading;           // the matched heading after them
        bool sameLink;            // still on the link it stood on
    } kRows[] = {
        {"a wandering fix at 5 km/h turned 90 degrees", true, {{0, 3, 0, 5}}, 90, true},
        {"a wandering fix at 6 km/h turned 180 degrees", true, {{-2, 0, 270, 6}}, 90, true},
        {"moving off on three progressing fixes", true,
         {{0, 0, 270, 7}, {-1.94, 0, 270, 7}, {-3.89, 0, 270, 7}, {-5.83, 0, 270, 7}}, 270, true},
        {"a fix past the spread, and the next one", true, {{-45, 0, 270, 5}, {-47, 0, 270, 5}}, 270, true},
        {"a fix at 12 km/h, and the next one", true, {{0, 0, 270, 12}, {-3.3, 0, 270, 12}}, 270, true},
        {"a moving car", false, {}, 90, true},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.what);
        const LonLat stand{crossing.lon - 82, crossing.lat};
        int second = 0;
        auto fixAt = [&](double x, double y, double course, double kmh) {
            GpsFix f = FixAt(stand.lon + static_cast<std::int32_t>(std::lround(x / (unit * c))),
                             stand.lat + static_cast<std::int32_t>(std::lround(y / unit)), course,
                             static_cast<std::int16_t>(std::lround(kmh * 10)));
            f.time = (30000 + second / 60 * 100 + second % 60) * 1000;
            ++second;
            return f;
        };
        NaviPosRecord cur{}, prev{};
        GpsFix fix = FixAt(crossing.lon + 3600000, crossing.lat, 0); // nothing of the row before
        mm->GetRoadInfo(&fix, 0, &cur, &prev);
        for (double x = -58.1; x < -1; x += 8.3)
            mm->GetRoadInfo(&(fix = fixAt(x, 0, 90, 30)), 0, &cur, &prev);
        if (row.stands) {
            for (const Fix& f : {Fix{0, 0, 90, 0}, Fix{0.5, 0, 90, 0}, Fix{0, 0.5, 90, 1}, Fix{3, -2, 0, 2},
                                 Fix{-2, 3, 180, 4}, Fix{2, 2, 0, 6}})
                mm->GetRoadInfo(&(fix = fixAt(f.x, f.y, f.course, f.kmh)), 0, &cur, &prev);
        } else {
            mm->GetRoadInfo(&(fix = fixAt(0, 0, 90, 30)), 0, &cur, &prev);
        }
        ASSERT_EQ(cur.onLink, 1);
        ASSERT_NEAR(AngleDiff(cur.heading / 10.0, 90), 0, 1);
        MapLinkKey road{};
        std::memcpy(&road, reinterpret_cast<const BYTE*>(&cur) + 16, sizeof road);

        // Two seconds without a fix, the speed taken before in the record as the navigation thread
        // leaves it: 6 km/h for the standing car (its last wandering fix), 30 km/h for the moving one.
        const std::int16_t lastSpeed = row.stands ? 60 : 300;
        for (int s = 0; s < 2; ++s) {
            const LonLat before{cur.lon, cur.lat};
            cur.speed = lastSpeed;
            GpsFix estimate{};
            ASSERT_EQ(mm->MatchPosition(&cur, &estimate, 1000), 1);
            const double moved = std::hypot((estimate.lon - before.lon) * c, static_cast<double>(estimate.lat - before.lat)) * unit;
            if (row.stands) {
                EXPECT_EQ(estimate.lon, before.lon) << "second " << s;
                EXPECT_EQ(estimate.lat, before.lat) << "second " << s;
                EXPECT_EQ(estimate.speed, 0) << "second " << s;
            } else {
                EXPECT_NEAR(moved, 300 / 36.0, 0.5) << "second " << s;
                EXPECT_EQ(estimate.speed, 300) << "second " << s;
            }
            mm->GetRoadInfo(&estimate, 0, &cur, &prev);
            second++;
        }
        for (const Fix& f : row.after)
            mm->GetRoadInfo(&(fix = fixAt(f.x, f.y, f.course, f.kmh)), 0, &cur, &prev);
        EXPECT_EQ(cur.onLink, 1);
        EXPECT_NEAR(AngleDiff(cur.heading / 10.0, row.heading), 0, 1);
        MapLinkKey key{};
        std::memcpy(&key, reinterpret_cast<const BYTE*>(&cur) + 16, sizeof key);
        EXPECT_EQ(key.dwLink == road.dwLink && key.dwParcel == road.dwParcel, row.sameLink);
    }
}

// Without a fix the position is carried on from the last measured one for at most a minute and
// 1.5 km: past either bound the car is held where the estimate left it and no estimate is given
// (0) until a valid fix has been matched again. A standing car (speed 0) is not moved.
TEST_F(MapMatcherStandIn, AnEstimateIsBoundedInTimeAndDistance)
{
    const LonLat start{45697537, 13509106};
    const struct {
        const char* what;
        std::int16_t speed; // tenths of km/h
        int estimates;      // one-second estimates given before the bound
    } kRows[] = {
        {"time: 3.6 km/h", 36, 60},
        {"distance: 180 km/h", 1800, 30},
        {"standing", 0, 60},
        // A speed no car drives (9999 knots) moves the car at most at a car's top speed, 300 km/h.
        {"a speed no car drives", 32767, 18},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.what);
        NaviPosRecord cur{}, prev{};
        GpsFix fix = FixAt(start.lon, start.lat, 90, row.speed);
        mm->GetRoadInfo(&fix, 0, &cur, &prev);
        cur.speed = row.speed;
        GpsFix estimate{};
        int given = 0;
        for (int s = 0; s < 100; ++s) {
            const LonLat before{cur.lon, cur.lat};
            if (mm->MatchPosition(&cur, &estimate, 1000) != 1)
                break;
            ++given;
            const double metres = std::hypot((cur.lon - before.lon) * 0.2453, (cur.lat - before.lat) * 0.3088);
            EXPECT_LE(metres, kCarTopSpeed / 36.0 + 1) << "faster than a car in second " << s;
        }
        EXPECT_EQ(given, row.estimates);
        const GpsFix held = estimate;
        EXPECT_EQ(mm->MatchPosition(&cur, &estimate, 1000), 0);
        EXPECT_EQ(estimate.lon, held.lon) << "held where the estimate left it";
        EXPECT_EQ(estimate.lat, held.lat);
        if (row.speed == 0) {
            EXPECT_EQ(held.lon, cur.lon);
            EXPECT_NEAR(held.lon, start.lon, 2) << "a standing car is not moved";
        }
        // A measured position again: estimates again.
        fix = FixAt(start.lon, start.lat, 90, row.speed);
        mm->GetRoadInfo(&fix, 0, &cur, &prev);
        cur.speed = row.speed;
        EXPECT_EQ(mm->MatchPosition(&cur, &estimate, 1000), 1);
    }
}

// The last position of a simulated drive stays the navigation thread's record; the receiver's next
// fix, matched into it, makes it a receiver's position again: on or off the roads, nothing of the
// drive (its marker, which the guidance step refuses without a drive, and its values) is left.
TEST_F(MapMatcherStandIn, AFixMatchedIntoASimulatedRecordIsNoLongerSimulated)
{
    const LonLat crossing{45701576, 13509106}; // grid crossing (6, 6) of the demo city
    const struct {
        const char* what;
        GpsFix fix;
        BYTE onLink;
    } kRows[] = {
        {"on a road", FixAt(crossing.lon, crossing.lat + 20, 0), 1},
        {"far from the roads", FixAt(crossing.lon + 3600000, crossing.lat, 0), 0},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.what);
        NaviPosRecord cur{}, prev{};
        cur.lon = crossing.lon;
        cur.lat = crossing.lat;
        cur.simMark = 'd';
        cur.simDist1 = cur.simDist2 = 12;
        cur.simValue32 = cur.simValue34 = 3;
        cur.onLink = 1;
        cur.roadKind = 1;
        mm->GetRoadInfo(&row.fix, 0, &cur, &prev);
        EXPECT_EQ(cur.onLink, row.onLink);
        // Off the roads there is no road the car could be kept on while the fix is lost.
        EXPECT_EQ(cur.roadKind, row.onLink);
        EXPECT_EQ(cur.simMark, 0);
        EXPECT_EQ(cur.simDist1 | cur.simDist2 | cur.simValue32 | cur.simValue34, 0);
        EXPECT_EQ(prev.simMark, 'd') << "the previous record is the drive's last position";
    }
}

} // namespace
