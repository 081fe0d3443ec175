// The route-planner stand-in over the demo road network: lengths follow the streets, one-way
// streets are driven only their way, toll roads are left out when asked and a way without them
// exists, points far from every road fail with their codes, a two-route search gives a second
// alternative beside the first, and a detour keeps off the roads ahead or is refused.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "modules/CModules.h"
#include "modules/RouteRecords.h"
#include "platform/Text.h"
#include "support/PlannedRoute.h"
#include "support/StandInModules.h"

namespace {

// Links of the demo grid (tools/mkdemo): 16 rows of 15 east-west links, then 16 columns of 15
// north-south links, then the highway (8 links) and its three ramps.
constexpr DWORD kRowLinks = 15;
DWORD RowLink(DWORD row, DWORD column) { return row * kRowLinks + column; }
constexpr DWORD kFirstHighwayLink = 480;

constexpr DWORD kRecommended = 0x10C;
constexpr DWORD kHighway = 0x00C;
constexpr DWORD kFree = 0x14C;
constexpr DWORD kShortest = 0x104;
constexpr DWORD kAvoidTollGates = 1u << 15;
// The stand-in's failure codes (engines/RpU/README.md).
constexpr int kStartOffNetwork = -101;
constexpr int kPointOffNetwork = -102;
constexpr int kTooLong = -10000001;

using Route = PlannedRoute;

class PlannerStandIn : public StandInModules {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StandInModules::SetUp());
        rp = m.RoutePlanner();
        dal = m.MapData();
    }

    MapLinkAttributes Attr(DWORD link) const
    {
        MapLinkAttributes a{};
        a.key = {0, link, 0};
        EXPECT_EQ(dal->GetLinkAttributes(&a), 1) << link;
        return a;
    }
    LonLat StartOf(DWORD link) const { return Attr(link).start; }
    LonLat EndOf(DWORD link) const { return Attr(link).end; }

    Route Plan(const std::vector<LonLat>& points, DWORD word2 = kRecommended, Route* second = nullptr)
    {
        std::vector<RoutePlanPoint> P(points.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            P[i].InitAt(points[i].lon, points[i].lat);
            P[i].option.dwWord2 = word2;
        }
        Route r;
        r.record->Empty();
        RouteSearchCall call{};
        call.pPoints = P.data();
        call.dwPointCount = static_cast<DWORD>(P.size());
        call.route[0] = {r.record.get(), r.record->linkData, &r.record->dwLinkCount, &r.table, &r.value};
        if (second) {
            second->record->Empty();
            call.route[1] = {second->record.get(), second->record->linkData, &second->record->dwLinkCount,
                             &second->table, &second->value};
            r.result = rp->SearchRoute(&call);
        } else {
            r.result = rp->SearchLocalRoute(&call);
        }
        return r;
    }

    // Consecutive links meet: each one begins where the one before it ended, in driving order.
    void ExpectConnected(const Route& r) const
    {
        auto steps = r.Steps();
        for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
            const MapLinkAttributes a = Attr(steps[i].dwLink), b = Attr(steps[i + 1].dwLink);
            const LonLat aEnd = steps[i].dwExtra & 1 ? a.start : a.end;
            const LonLat bStart = steps[i + 1].dwExtra & 1 ? b.end : b.start;
            EXPECT_TRUE(aEnd.lon == bStart.lon && aEnd.lat == bStart.lat) << "step " << i;
        }
    }

    IRoutePlanner* rp = nullptr;
    IMapData* dal = nullptr;
};

TEST_F(PlannerStandIn, ARouteAlongOneStraightStreetIsThatStreetsLength)
{
    // Row 5 is a two-way national road; from the start of its third link to the end of its seventh.
    DWORD expected = 0;
    for (DWORD c = 2; c <= 6; ++c)
        expected += Attr(RowLink(5, c)).dwLength;
    for (DWORD word2 : {kRecommended, kShortest}) {
        Route r = Plan({StartOf(RowLink(5, 2)), EndOf(RowLink(5, 6))}, word2);
        ASSERT_EQ(r.result, 1);
        EXPECT_EQ(r.record->dwHead[0], expected);
        auto steps = r.Steps();
        ASSERT_EQ(steps.size(), 5u);
        for (DWORD i = 0; i < 5; ++i) {
            EXPECT_EQ(steps[i].dwLink, RowLink(5, 2 + i));
            EXPECT_EQ(steps[i].dwExtra & 1, 0u);
        }
        EXPECT_EQ(r.table.dwValue[0], 0u);
        EXPECT_EQ(r.table.dwValue[1], 4u); // the goal lies on the last link
    }
    // Half-way along a link counts half of it.
    const LonLat a = StartOf(RowLink(5, 2)), b = EndOf(RowLink(5, 2));
    Route half = Plan({a, {(a.lon + b.lon) / 2, (a.lat + b.lat) / 2}});
    ASSERT_EQ(half.result, 1);
    EXPECT_NEAR(half.record->dwHead[0], Attr(RowLink(5, 2)).dwLength / 2.0, 2.0);
}

TEST_F(PlannerStandIn, AOneWayStreetIsNeverDrivenAgainstItsDirection)
{
    // Row 1 runs one way eastward, row 3 westward: trips against them and along them.
    const struct {
        LonLat from, to;
    } trips[] = {
        {EndOf(RowLink(1, 8)), StartOf(RowLink(1, 3))},
        {StartOf(RowLink(1, 3)), EndOf(RowLink(1, 8))},
        {EndOf(RowLink(3, 8)), StartOf(RowLink(3, 2))},
        {StartOf(RowLink(3, 2)), EndOf(RowLink(3, 8))},
        {StartOf(RowLink(7, 1)), EndOf(RowLink(1, 12))},
    };
    for (const auto& trip : trips) {
        Route r = Plan({trip.from, trip.to});
        ASSERT_EQ(r.result, 1);
        ExpectConnected(r);
        for (const MapLinkKey& s : r.Steps()) {
            const MapLinkAttributes a = Attr(s.dwLink);
            if (a.byFlags & 1) {
                EXPECT_EQ(s.dwExtra & 1, 0u) << "one-way link " << s.dwLink << " driven backwards";
            }
        }
    }
    // The shortest way eastward along row 1 stays on it; westward it must leave the row.
    Route along = Plan({StartOf(RowLink(1, 3)), EndOf(RowLink(1, 8))}, kShortest);
    Route against = Plan({EndOf(RowLink(1, 8)), StartOf(RowLink(1, 3))}, kShortest);
    EXPECT_EQ(along.record->dwLinkCount, 6u);
    EXPECT_GT(against.record->dwHead[0], along.record->dwHead[0]);
}

TEST_F(PlannerStandIn, AvoidingTollsLeavesTheTollRoadWhenAFreeWayExists)
{
    auto usesTollRoad = [&](const Route& r) {
        for (const MapLinkKey& s : r.Steps()) {
            const MapLinkAttributes a = Attr(s.dwLink);
            if (a.byRoadClass == 0 || a.byFacility == 3)
                return true;
        }
        return false;
    };
    // Across the south of the grid: the highway route takes the toll road.
    const LonLat west = StartOf(RowLink(0, 0)), east = EndOf(RowLink(0, 14));
    Route highway = Plan({west, east}, kHighway);
    ASSERT_EQ(highway.result, 1);
    EXPECT_TRUE(usesTollRoad(highway));
    for (DWORD word2 : {kFree, kRecommended | kAvoidTollGates, kHighway | kAvoidTollGates}) {
        Route r = Plan({west, east}, word2);
        ASSERT_EQ(r.result, 1);
        EXPECT_FALSE(usesTollRoad(r)) << std::hex << word2;
        ExpectConnected(r);
    }
    // The west end of the highway lies behind the tollgate: no free way, so the toll road is kept.
    Route behind = Plan({west, StartOf(kFirstHighwayLink)}, kFree);
    ASSERT_EQ(behind.result, 1);
    std::set<DWORD> links;
    for (const MapLinkKey& s : behind.Steps())
        links.insert(s.dwLink);
    EXPECT_TRUE(links.count(kFirstHighwayLink + 1)) << "the tollgate link";
}

TEST_F(PlannerStandIn, PointsOffTheNetworkFailWithTheirCodes)
{
    const LonLat on = StartOf(RowLink(5, 2));
    const LonLat far{on.lon + 200000, on.lat};
    EXPECT_EQ(Plan({on, far}).result, kPointOffNetwork);
    EXPECT_EQ(Plan({far, on}).result, kStartOffNetwork);
    EXPECT_EQ(Plan({on, StartOf(RowLink(9, 9)), far}).result, kPointOffNetwork);
    // A straight chain beyond 700 km (300 mm a latitude unit) is too long to plan at all; just
    // inside it the goal is only off the network.
    EXPECT_EQ(Plan({on, LonLat{on.lon, on.lat + 2333334}}).result, kTooLong);
    EXPECT_EQ(Plan({on, LonLat{on.lon, on.lat + 2333333}}).result, kPointOffNetwork);
    EXPECT_EQ(Plan({on, LonLat{on.lon, on.lat + 1200000}, on}).result, kTooLong) << "the chain is summed";
}

TEST_F(PlannerStandIn, WaypointsInOrderAndASecondAlternative)
{
    const LonLat a = StartOf(RowLink(2, 1)), via = EndOf(RowLink(10, 6)), b = EndOf(RowLink(4, 13));
    Route r = Plan({a, via, b});
    ASSERT_EQ(r.result, 1);
    ExpectConnected(r);
    auto steps = r.Steps();
    // The waypoint's value is the link that holds it, which ends at the waypoint.
    const DWORD k = r.table.dwValue[1];
    ASSERT_LT(k, steps.size());
    const MapLinkAttributes held = Attr(steps[k].dwLink);
    const LonLat end = steps[k].dwExtra & 1 ? held.start : held.end;
    EXPECT_TRUE(end.lon == via.lon && end.lat == via.lat);
    EXPECT_EQ(r.table.dwValue[2], steps.size() - 1);
    EXPECT_EQ(r.value, 2u);

    Route second;
    Route first = Plan({a, b}, kRecommended, &second);
    ASSERT_EQ(first.result, 2);
    ASSERT_GT(second.record->dwLinkCount, 0u);
    ExpectConnected(second);
    EXPECT_NE(first.Steps().size() == second.Steps().size() &&
                  std::memcmp(first.record->linkData, second.record->linkData,
                              first.Steps().size() * sizeof(MapLinkKey)) == 0,
              true);
}

// A detour keeps off the route's own roads where the city has others: 우회1 (kind 1) those of the
// first kilometre ahead, 우회2 and 우회3 (kinds 3 and 5) those of three and five; a detour of
// the route from the west street to 용산역 (2.53 km, every street of it a block of 300 m) leaves
// at least one of them and is another route. A route with no road to keep off but the ones its
// start and goal lie on has no detour: the search fails rather than offer the route itself.
TEST_F(PlannerStandIn, ADetourKeepsOffTheRoadsAheadOrThereIsNone)
{
    const auto detour = [&](const Route& route, const std::vector<LonLat>& points, DWORD kind) {
        std::vector<RoutePlanPoint> P(points.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            P[i].InitAt(points[i].lon, points[i].lat);
            P[i].option.dwWord2 = kRecommended;
        }
        P[0].option.SetDetourKind(kind);
        Route d;
        d.record->Empty();
        RouteSearchCall call{};
        call.pPoints = P.data();
        call.dwPointCount = static_cast<DWORD>(P.size());
        call.route[0] = {d.record.get(), d.record->linkData, &d.record->dwLinkCount, &d.table, &d.value};
        call.pAvoidLinks = route.record->linkData;
        call.dwAvoidCount = route.record->dwLinkCount;
        d.result = rp->SearchRoute(&call);
        return d;
    };
    const auto links = [](const Route& r) {
        std::vector<DWORD> out;
        for (const MapLinkKey& k : r.Steps())
            out.push_back(k.dwLink);
        return out;
    };

    // The demo drive's west street and 용산역 (a station of the demo places, beside a crossing).
    const LonLat west{45697536, 13509106};
    const LonLat station{StartOf(RowLink(4, 9)).lon + 150, StartOf(RowLink(4, 9)).lat + 120};
    const Route route = Plan({west, station});
    ASSERT_EQ(route.result, 1);
    const std::vector<DWORD> own = links(route);
    ASSERT_GE(own.size(), 5u);
    for (DWORD kind : {1u, 3u, 5u}) {
        SCOPED_TRACE(kind);
        const Route d = detour(route, {west, station}, kind);
        ASSERT_EQ(d.result, 1);
        ExpectConnected(d);
        EXPECT_NE(links(d), own) << "another route";
        // The first road after the start link is one it keeps off, within every range.
        const std::vector<DWORD> taken = links(d);
        EXPECT_EQ(std::count(taken.begin(), taken.end(), own[1]), 0);
    }
    // 우회1 keeps off the first kilometre only: it may come back to the route's roads beyond it,
    // and takes another way than 우회2.
    EXPECT_NE(links(detour(route, {west, station}, 1)), links(detour(route, {west, station}, 3)));

    // Along one link of one street: nothing to keep off, no detour.
    const LonLat a = StartOf(RowLink(5, 2)), b = EndOf(RowLink(5, 2));
    const LonLat mid{(a.lon + b.lon) / 2, (a.lat + b.lat) / 2};
    const Route shortRoute = Plan({a, mid});
    ASSERT_EQ(shortRoute.result, 1);
    for (DWORD kind : {1u, 3u, 5u})
        EXPECT_EQ(detour(shortRoute, {a, mid}, kind).result, -103) << kind;
}

} // namespace
