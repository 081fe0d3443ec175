// The main window as the navigation layer's host: the district's last word for the GPS log's file
// name, from the map-data engine at the car's position; whether an automatic re-route may run.
#include "app/FrameNavHost.h"
#include "app/FrameFixture.h"

#include "nav/CRouteSearch.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(FrameNavHost, DistrictLastWordAtTheCar)
{
    LoadedFakeEngines engines;
    CMainFrame frame;
    FrameNavHost host(frame);
    struct Case {
        DWORD code;
        int named;
        std::u16string name;
        bool found;
        std::u16string word;
    };
    const Case cases[] = {
        {1144051000, 1, u"서울특별시 마포구 공덕동", true, u"공덕동"},
        {1144051000, 1, u"세종특별자치시 ", true, u"세종특별자치시"},
        {1144051000, 1, u"", false, u""},
        {1144051000, 0, u"서울특별시 마포구 공덕동", false, u""},
    };
    for (const Case& c : cases) {
        engines.dal.Script("GetAdminCode", c.code);
        engines.dal.Script("GetAdminName", c.named);
        engines.dal.adminName = c.name;
        std::u16string word;
        EXPECT_EQ(host.GetAdminLastName(&word), c.found) << c.code << " " << c.named;
        if (c.found) {
            EXPECT_EQ(word, c.word);
        }
    }
    // The code found at the car is the one named.
    engines.dal.ClearCalls();
    engines.dal.Script("GetAdminCode", 1117054000);
    std::u16string word;
    host.GetAdminLastName(&word);
    EXPECT_EQ(engines.dal.CallsOf("GetAdminName"), std::vector<std::string>{"Dal.GetAdminName(1117054000)"});
}

// The navigation thread re-routes by itself only while the user does not hold the map and no photo
// thumbnails are being made; the frame's own answer keeps to the photos too.
TEST(FrameNavHost, AutomaticReRoutingWaitsForTheDraggedMapAndThePhotoThumbnails)
{
    CMainFrame frame;
    FrameNavHost host(frame);
    struct Case {
        DWORD dragged, photoBusy;
        bool allowed;
    };
    for (const Case& c : {Case{0, 0, true}, Case{1, 0, false}, Case{0, 1, false}, Case{1, 1, false}}) {
        frame.m_bMapDragged = c.dragged;
        frame.m_bPhotoBusy = c.photoBusy;
        EXPECT_EQ(host.CanAutoReroute(), c.allowed) << c.dragged << " " << c.photoBusy;
        EXPECT_EQ(frame.CanAutoReroute(), c.allowed ? 1 : 0) << c.dragged << " " << c.photoBusy;
    }
}

// The GPS log is named after the route's ends: each end's name, or its address text without one.
TEST(FrameNavHost, RouteEndNamesAreTheNamesOrTheAddresses)
{
    LoadedFakeEngines engines;
    CMainFrame frame;
    FrameNavHost host(frame);
    g_RP.ClearAll(0);
    std::u16string start = u"x", goal = u"x";
    host.GetRouteEndNames(&start, &goal);
    EXPECT_EQ(start, u"");
    EXPECT_EQ(goal, u"");
    PlaceRecord named{};
    named.lon = 45705000;
    named.lat = 13505000;
    std::memcpy(named.szName, u"서울역", sizeof u"서울역");
    g_RP.SetGoalFromPlace(&named, 0, 0);
    engines.dal.adminName = u"서울특별시 중구 명동";
    const LonLat car{45700000, 13500000};
    g_RP.SetStartPos(&car, 1);
    host.GetRouteEndNames(&start, &goal);
    EXPECT_EQ(start, u"서울 중구 명동");
    EXPECT_EQ(goal, u"서울역");
    g_RP.ClearAll(0);
}

// The frame's hold on map updates reaches the navigation thread, which then posts no refresh.
TEST(FrameNavHost, TheHoldOnMapUpdatesIsTheFramesFlag)
{
    CMainFrame frame;
    FrameNavHost host(frame);
    for (DWORD hold : {1u, 0u}) {
        frame.m_bHoldMapUpdates = hold;
        EXPECT_EQ(host.HoldsMapUpdates(), hold != 0);
    }
}

} // namespace
