// Simulated driving on the navigation side over a route of straight east-going links served by
// the route manager's fake: the car starts at the start projection, steps along the shapes and
// across links (skipping entries of length 0), stops at the goal projection, and seeks.
#include "nav/CNavi.h"

#include "fakes/FakeEngineSet.h"
#include "modules/CModules.h"
#include "nav/FakeGuideRoute.h"
#include "nav/FakeNavHost.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

constexpr std::int32_t kLon = 45700000, kLat = 13500000;
constexpr std::int32_t kLink = 1224; // about 300 m of longitude

RouteLinkEntry Entry(DWORD link, DWORD length)
{
    RouteLinkEntry e{};
    std::memcpy(e.key + 4, &link, 4);
    e.dwLength = length;
    e.byDirection = 1;
    return e;
}

class SimulatedDriving : public ::testing::Test {
protected:
    SimulatedDriving()
    {
        EXPECT_EQ(g_Modules.LoadModules(MODULE_DAL | MODULE_DISP | MODULE_RMAN | MODULE_RG), 1u);
        // Link k runs east from kLon + k * kLink, three points (or `points` for link 9).
        engines.rman.onLinkInfo = [this](RouteLinkInfo* info) {
            for (WORD& w : info->wShape)
                w = joined ? 0 : 65535;
            info->wSpeed = 0;
        };
        engines.rman.onLinkShape = [this](RouteLinkInfo* info, void* out, int max, void* heights) {
            DWORD link;
            std::memcpy(&link, info->key + 4, 4);
            const int n = std::min(link == 9 ? points : 3, max);
            const std::int32_t x0 = kLon + static_cast<std::int32_t>(link == 9 ? 1 : link) * kLink;
            auto* p = static_cast<LonLat*>(out);
            for (int i = 0; i < n; ++i)
                p[i] = {x0 + kLink * i / (n - 1), kLat};
            std::memset(heights, 0, sizeof(std::int16_t) * static_cast<std::size_t>(n));
            info->wPointCount = static_cast<WORD>(n);
            return 1;
        };
        // Link 0, an entry to skip, link 1; from 30 m into link 0 to 60 m before the end of link 1.
        route.active = 0;
        route.links = {Entry(0, 300), Entry(7, 0), Entry(1, 300)};
        route.length = 510;
        route.startProj = {{kLon + kLink / 10, kLat}, 0, 0, 0};
        route.goalProj = {{kLon + 2 * kLink - kLink / 5, kLat}, 0, 1, 2};
    }
    ~SimulatedDriving() override { g_Modules.UnloadModules(MODULE_ALL); }

    FakeNavHost host;
    FakeEngineSet engines{g_Modules};
    FakeGuideRoute route;
    CNavi navi;
    bool joined = false;
    int points = 3;
};

TEST_F(SimulatedDriving, StepsFollowTheLinksAndStopAtTheGoalProjection)
{
    ASSERT_EQ(navi.DriveInit(), 1);
    NaviPosRecord r;
    navi.GetDrivePoint(&r);
    EXPECT_EQ(r.lon, route.startProj.pos.lon);
    EXPECT_EQ(r.simMark, 'd');
    EXPECT_EQ(r.onLink, 1);
    EXPECT_EQ(r.heading, 900) << "east";
    std::vector<std::int32_t> lons;
    int moves = 0;
    while (navi.DriveAdvance(40000) && moves < 100) {
        navi.GetDrivePoint(&r);
        lons.push_back(r.lon);
        ++moves;
    }
    ASSERT_GE(lons.size(), 12u);
    for (std::size_t i = 1; i < lons.size(); ++i)
        EXPECT_GT(lons[i], lons[i - 1]) << "step " << i;
    EXPECT_EQ(lons.back(), route.goalProj.pos.lon) << "the drive ends exactly at the goal projection";
    EXPECT_EQ(navi.DriveAdvance(40000), 0) << "and goes no further";
    // 510 m in 40 m steps: 12 whole steps and the last part; the skipped entry costs nothing.
    EXPECT_EQ(moves, 13);
    EXPECT_NEAR(navi.DrivenDistance() / 1000.0, 510.0, 3.0);
}

TEST_F(SimulatedDriving, AStepAcrossALinkGoesOnWithTheRest)
{
    ASSERT_EQ(navi.DriveInit(), 1);
    // 30 m short of the end of link 0, then 50 m: 20 m into link 1.
    ASSERT_EQ(navi.DriveAdvance(240000), 1);
    ASSERT_EQ(navi.DriveAdvance(50000), 1);
    NaviPosRecord r;
    navi.GetDrivePoint(&r);
    EXPECT_NEAR(r.lon, kLon + kLink + kLink * 20 / 300, 3);
    DWORD link;
    std::memcpy(&link, r.linkId + 2, 4);
    EXPECT_EQ(link, 1u) << "the record names the link driven";
}

TEST_F(SimulatedDriving, SeekPlacesTheCarAlongTheRouteAndRefusesItsEnds)
{
    ASSERT_EQ(navi.DriveInit(), 1);
    navi.DriveAdvance(100000);
    NaviPosRecord before;
    navi.GetDrivePoint(&before);
    for (DWORD m : {0u, 510u, 600u}) {
        navi.DriveSeek(m, 1);
        NaviPosRecord r;
        navi.GetDrivePoint(&r);
        EXPECT_EQ(r.lon, before.lon) << m << " m leaves the car where it was";
    }
    navi.DriveSeek(300, 1);
    NaviPosRecord r;
    navi.GetDrivePoint(&r);
    EXPECT_NEAR(r.lon, kLon + kLink / 10 + kLink, 4) << "300 m from the start";
    EXPECT_EQ(engines.disp.CallsOf("SetCenter").size(), 4u) << "every direct seek shows the map at the car";

    // A seek that is not direct goes to the navigation thread as a simulated position.
    navi.DriveSeek(100, 0);
    EXPECT_EQ(navi.QueueCount(), 1);
}

TEST_F(SimulatedDriving, TrailingEntriesOfLengthZeroEndTheDrive)
{
    route.links = {Entry(0, 300), Entry(7, 0), Entry(8, 0)};
    route.goalProj = {{kLon + 3 * kLink, kLat}, 0, 0, 2};
    ASSERT_EQ(navi.DriveInit(), 1);
    int moves = 0;
    while (navi.DriveAdvance(100000))
        ++moves;
    EXPECT_EQ(moves, 2) << "link 0 is driven to its end, then the drive ends";
}

TEST_F(SimulatedDriving, AShapeJoinedAtItsFrontStaysWithinItsBuffer)
{
    joined = true;
    points = kDriveMaxPoints;
    route.links = {Entry(0, 300), Entry(9, 300)};
    route.goalProj = {{kLon + 2 * kLink - 10, kLat}, 0, 0, 1};
    ASSERT_EQ(navi.DriveInit(), 1);
    ASSERT_EQ(navi.DriveAdvance(280000), 1);
    ASSERT_EQ(navi.DriveAdvance(20000), 1);
    EXPECT_EQ(navi.m_Drive.linkIndex, 1);
    EXPECT_EQ(navi.m_Drive.pointCount, kDriveMaxPoints);
    EXPECT_EQ(navi.m_Drive.points[0].lon, kLon + kLink) << "the end of the link before";
    while (navi.DriveAdvance(50000)) {
    }
    NaviPosRecord r;
    navi.GetDrivePoint(&r);
    EXPECT_EQ(r.lon, kLon + 2 * kLink - 10);
}

} // namespace
