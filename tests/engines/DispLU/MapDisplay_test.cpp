// The map-display stand-in over the demo data: fixed views drawn into the back buffer compared
// with reference pictures, the projection both ways, the route line and the car mark where the
// route and the position put them, and the map following a drag.
//
// NAV_UPDATE_MAP_REFERENCES=1 writes the pictures as the new references (then look at them).

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "support/BuildPaths.h"
#include "support/HeapInUse.h"
#include "DemoFile.h"
#include "DemoRecords.h"
#include "modules/CModules.h"
#include "modules/ITpeg.h"
#include "base/Profile.h"
#include "platform/Text.h"
#include "support/StandInModules.h"
#include "window/RgbImage.h"

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace map_display_test {

namespace {

constexpr std::int32_t kCentreLon = 45703412; // the demo city's centre
constexpr std::int32_t kCentreLat = 13510565;
constexpr std::int32_t kStepLon = 1224;       // one block of the demo grid
constexpr std::int32_t kStepLat = 973;

RgbImage FromDib(const std::vector<std::uint8_t>& dib)
{
    RgbImage image(800, 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 800; ++x) {
            const std::uint8_t* p = &dib[static_cast<std::size_t>(479 - y) * 2400 + x * 3];
            image.Set(x, y, (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0]);
        }
    return image;
}

int ChannelDiff(std::uint32_t a, std::uint32_t b)
{
    int worst = 0;
    for (int shift = 0; shift < 24; shift += 8)
        worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return worst;
}

// A route store that hands out one shape frame: the point count at byte 6, the points' address at
// byte 48.
class ShapeRouteManager : public IRouteManager {
public:
    std::vector<DemoNode> points;
    std::uint8_t frame[64] = {};
    DWORD GetModuleVersion() override { return 1; }
    DWORD Open(const RouteManagerOpenRecord*, DWORD) override { return 1; }
    void Close() override {}
    int RegisterRoute(DWORD, RouteMgrPoint*, int, RouteRecord*, const void*, WORD, void**, DWORD*, void*, BYTE*) override
    {
        return 0;
    }
    void DeleteRoute(DWORD) override {}
    int GetRouteArea(DWORD, int, RECT*) override { return 0; }
    void SetActiveRoute(DWORD) override {}
    const void* GetShapeFrame(DWORD routeId) override
    {
        if (routeId != 7)
            return nullptr;
        const std::uint32_t count = static_cast<std::uint32_t>(points.size());
        const DemoNode* data = points.data();
        std::memcpy(frame + 6, &count, 4);
        std::memcpy(frame + 48, &data, sizeof data);
        return frame;
    }
    DWORD GetLinkInfo(RouteLinkInfo*) override { return 0; }
    int GetLinkShape(RouteLinkInfo*, void*, int, void*, int) override { return 0; }
};

class MapDisplayStandIn : public StandInModules {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StandInModules::SetUp());
        d = m.Display();
        // Created again over a route store of the test's own.
        routePair.pIf = &routes;
        const std::u16string theme = DataPath(u"ThemeStyle_basic.bin");
        DisplayInitRecord record{};
        record.dwSize = sizeof record;
        record.dwWidth = 800;
        record.dwHeight = 480;
        record.pThemePath = theme.c_str();
        record.pMapData = m.Pair(MID_DAL);
        record.pGraphics = m.Pair(MID_MGDI);
        record.pRouteManager = &routePair;
        ASSERT_EQ(d->CreateDisplay(&record), 1u);
        d->InitView(0, 0, 800, 480, kCentreLon, kCentreLat, 8);
    }
    std::u16string DataPath(const char16_t* name) { return std::u16string(g_Profile.DataFolder()) + u"\\" + name; }
    RgbImage Draw()
    {
        std::vector<std::uint8_t> dib(800 * 480 * 3, 0);
        EXPECT_EQ(d->DrawMap(0, dib.data()), 1);
        return FromDib(dib);
    }
    POINT Screen(std::int32_t lon, std::int32_t lat)
    {
        LonLat p{lon, lat};
        POINT pt{};
        d->MapToScreen(0, &p, &pt);
        return pt;
    }

    IMapDisplay* d = nullptr;
    ShapeRouteManager routes;
    ModuleIfPair routePair{};
};

TEST_F(MapDisplayStandIn, FixedViewsMatchTheirReferencePictures)
{
    struct View {
        const char* name;
        int level;
        std::int32_t lon, lat;
        int heading; // -1: north up
        bool night;
    };
    // The first place of the demo set, where places and their names are seen.
    DemoFile places;
    ASSERT_EQ(places.Load(root.Data("Korea.gpi").string(), "GPI1"), DEMO_OK);
    DemoPoi poi{};
    std::memcpy(&poi, places.Record("POI_", 0), sizeof poi);
    const View kViews[] = {
        {"level3_city", 3, kCentreLon, kCentreLat - 2 * kStepLat, -1, false},
        {"level5_districts", 5, kCentreLon, kCentreLat, -1, false},
        {"level7_names", 7, kCentreLon, kCentreLat, -1, false},
        {"level9_places", 9, poi.lon, poi.lat, -1, false},
        {"level8_heading_up", 8, kCentreLon, kCentreLat, 45, false},
        {"level7_night", 7, kCentreLon, kCentreLat, -1, true},
    };
    const bool update = std::getenv("NAV_UPDATE_MAP_REFERENCES") != nullptr;
    for (const View& v : kViews) {
        SCOPED_TRACE(v.name);
        d->InitView(0, 0, 800, 480, v.lon, v.lat, static_cast<SHORT>(v.level));
        d->SetCarPosition(0, v.lon, v.lat, v.heading < 0 ? 0 : v.heading, 0, 0, 9);
        d->SetRotation(0, v.heading >= 0 ? 1 : 0, 0);
        d->SetNightMode(0, v.night ? 1 : 0);
        d->LoadThemeStyle(DataPath(v.night ? u"ThemeStyle_night.bin" : u"ThemeStyle_basic.bin").c_str());
        d->SetDrawOption(0, 7, 0); // the plain map, without the traffic layer the settings turn on
        const RgbImage drawn = Draw();
        const std::string reference = std::string(NAV_TEST_DATA_DIR) + "/map/" + v.name + ".png";
        if (update) {
            ASSERT_TRUE(drawn.WritePng(reference));
            continue;
        }
        RgbImage expected;
        std::string error;
        ASSERT_TRUE(expected.ReadPng(reference, &error)) << error;
        ASSERT_EQ(expected.width(), 800);
        // Anti-aliased edges may differ by a few levels; anything else must be the same picture.
        long far = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 800; ++x)
                far += ChannelDiff(drawn.At(x, y), expected.At(x, y)) > 40;
        if (far > 800)
            drawn.WritePng(std::string(NAV_BINARY_DIR) + "/" + v.name + ".actual.png");
        EXPECT_LE(far, 800) << "pixels far from the reference (actual written to the build folder)";
    }
}

// Pixels of the traffic layer's free, slow and jammed roads: green, orange and red as the map's
// palette renders them.
std::vector<long> TrafficBands(const RgbImage& image)
{
    long n[3] = {};
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 800; ++x) {
            const std::uint32_t c = image.At(x, y);
            const int r = c >> 16 & 0xFF, g = c >> 8 & 0xFF, b = c & 0xFF;
            n[0] += g > 180 && r < 80 && b < 80;
            n[1] += r > 230 && g > 120 && g < 180 && b < 40;
            n[2] += r > 200 && g < 60 && b < 60;
        }
    return {n[0], n[1], n[2]};
}

// Draw option 7 colours the roads by their traffic: free, slow and jammed bands appear, and go
// again with the option off.
TEST_F(MapDisplayStandIn, TrafficLayerColoursTheRoads)
{
    d->InitView(0, 0, 800, 480, kCentreLon, kCentreLat, 7);
    d->LoadThemeStyle(DataPath(u"ThemeStyle_basic.bin").c_str());
    d->SetDrawOption(0, 7, 1);
    for (long n : TrafficBands(Draw()))
        EXPECT_GT(n, 500);
    d->SetDrawOption(0, 7, 0);
    for (long n : TrafficBands(Draw()))
        EXPECT_EQ(n, 0);
}

// A time told to the traffic engine (the traffic calendar's) makes the layer show the speeds
// predicted for it: every road free at three in the night, more jams at eight in the morning than
// live, and the live picture again once the time is cleared. Times that are not twelve digits
// are live traffic.
TEST_F(MapDisplayStandIn, TrafficLayerShowsThePredictionForTheChosenTime)
{
    ITpeg* tpeg = m.Tpeg();
    ASSERT_NE(tpeg, nullptr);
    d->InitView(0, 0, 800, 480, kCentreLon, kCentreLat, 7);
    d->LoadThemeStyle(DataPath(u"ThemeStyle_basic.bin").c_str());
    d->SetDrawOption(0, 7, 1);
    const std::vector<long> live = TrafficBands(Draw());
    const auto predicted = [&](const char* time) {
        tpeg->SetTrafficTime(0, time, kCentreLon, kCentreLat);
        d->RefreshTraffic(0);
        return TrafficBands(Draw());
    };
    const std::vector<long> night = predicted("202603160305");
    EXPECT_GT(night[0], 2000) << "free roads";
    EXPECT_EQ(night[1], 0) << "slow roads at night";
    EXPECT_EQ(night[2], 0) << "jams at night";
    const std::vector<long> rush = predicted("202603160805");
    EXPECT_EQ(rush[0], 0) << "free roads in the rush hour";
    EXPECT_GT(rush[2], live[2] + 500) << "jams in the rush hour";
    EXPECT_EQ(predicted(""), live);
    EXPECT_EQ(predicted("2026031603"), live) << "a short time is live traffic";
    EXPECT_EQ(predicted("202603162705"), live) << "an hour past 23 is live traffic";
    // The layer switched on again reads the time in force.
    tpeg->SetTrafficTime(0, "202603160305", kCentreLon, kCentreLat);
    d->SetDrawOption(0, 7, 0);
    d->SetDrawOption(0, 7, 1);
    EXPECT_EQ(TrafficBands(Draw()), night);
}

TEST_F(MapDisplayStandIn, ProjectionRoundTripsAndTheAreaHoldsWhatIsOnTheScreen)
{
    for (int heading : {0, 30, 200}) {
        d->SetCarPosition(0, kCentreLon, kCentreLat, heading, 0, 0, 9);
        d->SetRotation(0, heading != 0, 0);
        const POINT centre = Screen(kCentreLon, kCentreLat);
        EXPECT_EQ(centre.x, 400);
        EXPECT_EQ(centre.y, 240);
        RECT area{};
        ASSERT_EQ(d->GetMapArea(0, &area), 1);
        const LonLat inside{kCentreLon + 300, kCentreLat - 200};
        EXPECT_TRUE(PtInRect(&area, POINT{inside.lon, inside.lat}));
        POINT pt{};
        EXPECT_EQ(d->MapToScreen(0, &inside, &pt), 1);
        const LonLat far{kCentreLon + 40 * kStepLon, kCentreLat};
        EXPECT_EQ(d->MapToScreen(0, &far, &pt), 0);
    }
    // North up, level 8 (1 m a pixel): one block east (300 m) is 300 pixels to the right.
    d->SetRotation(0, 0, 0);
    const POINT east = Screen(kCentreLon + kStepLon, kCentreLat);
    EXPECT_NEAR(east.x, 700, 2);
    EXPECT_EQ(east.y, 240);
}

TEST_F(MapDisplayStandIn, RouteLineAndCarMarkAreDrawnWhereTheyLie)
{
    d->SetDrawOption(0, 24, 1); // the theme's own route colour in place of the settings' red-orange
    d->SetCarPosition(0, kCentreLon, kCentreLat, 90, 0, 0, 9);
    const RgbImage before = Draw();
    // A route north from the car along a grid column, 150 pixels west of it.
    routes.points = {{kCentreLon - kStepLon / 2, kCentreLat - 2 * kStepLat},
                     {kCentreLon - kStepLon / 2, kCentreLat + 2 * kStepLat}};
    ASSERT_EQ(d->SetRoute(7), 1);
    const RgbImage after = Draw();
    const POINT onRoute = Screen(kCentreLon - kStepLon / 2, kCentreLat + kStepLat / 3);
    const std::uint32_t route = after.At(onRoute.x, onRoute.y);
    EXPECT_GT(ChannelDiff(route, before.At(onRoute.x, onRoute.y)), 60) << "the route line covers the road";
    EXPECT_GT(route & 0xFF, (route >> 16) & 0xFF) << "drawn in the theme's blue route colour";
    // The car mark: its colour at the car's point, and pointing east its nose lies to the right.
    const std::uint32_t car = after.At(400, 240);
    EXPECT_GT(car & 0xFF, 0xA0u);
    EXPECT_EQ(after.At(412, 240) & 0xFF, car & 0xFF) << "nose to the east";
    // Removing the route takes the line away again.
    d->RemoveRoute(7);
    EXPECT_EQ(Draw().At(onRoute.x, onRoute.y), before.At(onRoute.x, onRoute.y));
}

// The CIE76 colour difference of two drawn colours (0xRRGGBB, sRGB, D65).
double Cie76(std::uint32_t a, std::uint32_t b)
{
    const auto lab = [](std::uint32_t c) {
        const auto linear = [](int v) {
            const double x = v / 255.0;
            return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
        };
        const double r = linear(c >> 16 & 0xFF), g = linear(c >> 8 & 0xFF), bl = linear(c & 0xFF);
        const double xyz[3] = {(0.4124 * r + 0.3576 * g + 0.1805 * bl) / 0.95047, 0.2126 * r + 0.7152 * g + 0.0722 * bl,
                               (0.0193 * r + 0.1192 * g + 0.9505 * bl) / 1.08883};
        double f[3];
        for (int i = 0; i < 3; ++i)
            f[i] = xyz[i] > 0.008856 ? std::cbrt(xyz[i]) : 7.787 * xyz[i] + 16.0 / 116.0;
        return std::array<double, 3>{116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])};
    };
    const auto p = lab(a), q = lab(b);
    return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) + (p[2] - q[2]) * (p[2] - q[2]));
}

// The route line's colour of the display settings (draw option 24), on a map that shows the
// traffic layer and the car, by day and by night: whichever colour the driver chose, the route as
// drawn can be taken neither for a band of the traffic (free, slow, jammed, as drawn on the same
// map) nor for the car's mark, and each choice draws a colour of its own.
TEST_F(MapDisplayStandIn, TheRouteLineCannotBeTakenForTrafficNorForTheCar)
{
    constexpr double kApart = 40;
    d->InitView(0, 0, 800, 480, kCentreLon, kCentreLat, 7);
    d->SetCarPosition(0, kCentreLon, kCentreLat, 90, 0, 0, 9);
    routes.points = {{kCentreLon - kStepLon / 2, kCentreLat - 2 * kStepLat},
                     {kCentreLon - kStepLon / 2, kCentreLat + 2 * kStepLat}};
    ASSERT_EQ(d->SetRoute(7), 1);
    d->SetDrawOption(0, 7, 1);
    const POINT onRoute = Screen(kCentreLon - kStepLon / 2, kCentreLat + kStepLat / 3);
    for (const bool night : {false, true}) {
        SCOPED_TRACE(night ? "night" : "day");
        d->SetNightMode(0, night ? 1 : 0);
        d->LoadThemeStyle(DataPath(night ? u"ThemeStyle_night.bin" : u"ThemeStyle_basic.bin").c_str());
        std::vector<std::uint32_t> routeColours;
        for (const int option : {0, 1, 2}) {
            SCOPED_TRACE("경로선색상 " + std::to_string(option));
            d->SetDrawOption(0, 24, option);
            const RgbImage drawn = Draw();
            // Every band of the traffic is on this map: its colour is the one most of its pixels
            // have (TrafficBands' classes).
            std::map<std::uint32_t, long> seen[3];
            for (int y = 0; y < 480; ++y)
                for (int x = 0; x < 800; ++x) {
                    const std::uint32_t c = drawn.At(x, y);
                    const int r = c >> 16 & 0xFF, g = c >> 8 & 0xFF, bl = c & 0xFF;
                    if (g > 180 && r < 80 && bl < 80)
                        ++seen[0][c];
                    else if (r > 230 && g > 120 && g < 180 && bl < 40)
                        ++seen[1][c];
                    else if (r > 200 && g < 60 && bl < 60)
                        ++seen[2][c];
                }
            std::uint32_t bands[3] = {};
            for (int b = 0; b < 3; ++b) {
                ASSERT_FALSE(seen[b].empty()) << "band " << b;
                bands[b] = std::max_element(seen[b].begin(), seen[b].end(), [](const auto& x, const auto& y) {
                               return x.second < y.second;
                           })->first;
                ASSERT_GT(seen[b][bands[b]], 100) << "band " << b;
            }
            const std::uint32_t route = drawn.At(onRoute.x, onRoute.y);
            const std::uint32_t car = drawn.At(400, 240);
            for (int b = 0; b < 3; ++b)
                EXPECT_GE(Cie76(route, bands[b]), kApart) << std::hex << route << " beside band " << bands[b];
            EXPECT_GE(Cie76(route, car), kApart) << std::hex << route << " beside the car's " << car;
            for (const std::uint32_t other : routeColours)
                EXPECT_GE(Cie76(route, other), 20) << std::hex << route << " as another choice's " << other;
            routeColours.push_back(route);
        }
    }
}

TEST_F(MapDisplayStandIn, MapFollowsADragAndStopsFollowingTheCar)
{
    d->SetCarPosition(0, kCentreLon, kCentreLat, 0, 0, 0, 9);
    ASSERT_EQ(d->IsOverview(0), 1);
    const POINT east = Screen(kCentreLon + kStepLon, kCentreLat);
    int dx = -100, dy = 40;
    EXPECT_EQ(d->GetDragState(0, &dx, &dy), 1);
    const POINT moved = Screen(kCentreLon + kStepLon, kCentreLat);
    EXPECT_NEAR(moved.x, east.x - 100, 1);
    EXPECT_NEAR(moved.y, east.y + 40, 1);
    // Shifts count from the press, not from the last move.
    dx = -50, dy = 0;
    d->GetDragState(0, &dx, &dy);
    EXPECT_NEAR(Screen(kCentreLon + kStepLon, kCentreLat).x, east.x - 50, 1);
    EXPECT_EQ(d->IsOverview(0), 0);
    // The car moving no longer moves the map.
    d->SetCarPosition(0, kCentreLon + 500, kCentreLat, 0, 0, 0, 9);
    EXPECT_NEAR(Screen(kCentreLon + kStepLon, kCentreLat).x, east.x - 50, 1);
}

// The main view's cursor, which searches measure from, is the car while the map follows it, even
// after the cursor was set elsewhere (the goal at the end of a simulated drive, the next waypoint
// in guidance); once the map stops following, the cursor stays where the car was until set or
// dragged.
TEST_F(MapDisplayStandIn, TheCursorIsTheCarWhileTheMapFollowsIt)
{
    const LonLat car{kCentreLon + 300, kCentreLat - 200}, goal{kCentreLon + 4000, kCentreLat + 3000};
    const auto cursor = [this] {
        LonLat at{};
        EXPECT_EQ(d->GetCursorPos(0, &at), 1);
        return std::pair(at.lon, at.lat);
    };
    d->SetCarSync(0, 1);
    d->SetCarPosition(0, car.lon, car.lat, 0, 0, 0, 9);
    d->SetCursorPos(goal.lon, goal.lat);
    EXPECT_EQ(cursor(), std::pair(car.lon, car.lat)) << "following the car";
    d->SetCarPosition(0, car.lon + 50, car.lat, 0, 0, 0, 9);
    EXPECT_EQ(cursor(), std::pair(car.lon + 50, car.lat)) << "the car moved on";

    const struct {
        const char* what;
        std::function<void()> stop;
    } kStops[] = {
        {"the map's car sync off", [this] { d->SetCarSync(0, 0); }},
        {"the follow option off (a simulated drive's start)", [this] { d->SetDrawOption(0, 11, 0); }},
    };
    for (const auto& row : kStops) {
        SCOPED_TRACE(row.what);
        d->SetCarSync(0, 1);
        d->SetCarPosition(0, car.lon, car.lat, 0, 0, 0, 9);
        d->SetCursorPos(goal.lon, goal.lat);
        row.stop();
        EXPECT_EQ(cursor(), std::pair(car.lon, car.lat)) << "where the car was";
        d->SetCarPosition(0, car.lon + 50, car.lat, 0, 0, 0, 9);
        EXPECT_EQ(cursor(), std::pair(car.lon, car.lat)) << "the car no longer moves it";
        d->SetCursorPos(goal.lon, goal.lat);
        EXPECT_EQ(cursor(), std::pair(goal.lon, goal.lat)) << "set while the map does not follow";
    }
    d->SetCarSync(0, 1);
}

// A place the map was centred on (another program's show-position, a search result, a route point),
// scrolled or fitted to, or dragged to, just before the map lets the car go stays the cursor: the
// map-position query and the searches measure from it. Following the car again forgets it: a later
// stop leaves the cursor where the car was.
TEST_F(MapDisplayStandIn, ACursorPlacedBeforeTheMapLetsTheCarGoIsKept)
{
    const LonLat car{kCentreLon + 300, kCentreLat - 200}, place{kCentreLon - 4000, kCentreLat + 2500};
    const auto cursor = [this] {
        LonLat at{};
        EXPECT_EQ(d->GetCursorPos(0, &at), 1);
        return std::pair(at.lon, at.lat);
    };
    const auto centre = [this] {
        LonLat at{};
        d->GetCarPosition(0, &at);
        return std::pair(at.lon, at.lat);
    };
    const struct {
        const char* what;
        std::function<void()> place;
    } kPlacements[] = {
        {"centred", [&] { EXPECT_EQ(d->SetCenter(0, place.lon, place.lat, 16), 1); }},
        {"scrolled", [&] { EXPECT_EQ(d->ScrollBy(0, -150, 90, 0), 1); }},
        {"fitted", [&] {
             const RECT area{place.lon - 500, place.lat - 500, place.lon + 500, place.lat + 500};
             EXPECT_EQ(d->FitArea(0, 1, &area, 1, 800, 480), 1);
         }},
        {"dragged", [&] {
             int dx = 120, dy = -60;
             EXPECT_EQ(d->GetDragState(0, &dx, &dy), 1);
         }},
    };
    for (const auto& row : kPlacements) {
        SCOPED_TRACE(row.what);
        d->SetCarSync(0, 1);
        d->SetCarPosition(0, car.lon, car.lat, 0, 0, 0, 9);
        d->SetCursorPos(kCentreLon, kCentreLat); // the goal a drive left: not a placement
        row.place();
        const std::pair placed = centre();
        EXPECT_NE(placed, std::pair(car.lon, car.lat));
        d->SetCarSync(0, 0);
        EXPECT_EQ(cursor(), placed) << "the place shown";
        EXPECT_EQ(cursor(), placed) << "asked again";
        d->SetCarPosition(0, car.lon + 50, car.lat, 0, 0, 0, 9);
        EXPECT_EQ(cursor(), placed) << "the car moving on leaves it";
        Draw(); // ends a drag
        // Following again, the cursor is the car; let go again, it stays where the car was.
        d->SetCarSync(0, 1);
        EXPECT_EQ(cursor(), std::pair(car.lon + 50, car.lat));
        d->SetCarSync(0, 0);
        EXPECT_EQ(cursor(), std::pair(car.lon + 50, car.lat));
    }
    d->SetCarSync(0, 1);
}

// While the car drives on, the map is copied out of a picture drawn with a margin around the view:
// the map moves by the car's shift and the route stays under its map positions, the car stays in
// the middle. A move past the margin draws the map afresh at the right place too.
TEST_F(MapDisplayStandIn, MapMovedWithTheCarShowsTheSamePictureShifted)
{
    d->SetDrawOption(0, 24, 1); // the theme's own route colour
    routes.points = {{kCentreLon - kStepLon / 2, kCentreLat - 2 * kStepLat},
                     {kCentreLon - kStepLon / 2, kCentreLat + 2 * kStepLat}};
    ASSERT_EQ(d->SetRoute(7), 1);
    d->SetCarPosition(0, kCentreLon, kCentreLat, 0, 0, 0, 9);
    const RgbImage before = Draw();
    for (const int blocks : {0, 40}) { // within the margin, then far past it
        SCOPED_TRACE(blocks);
        const std::int32_t lon = kCentreLon + blocks * kStepLon + kStepLon / 8; // 37 pixels east
        d->SetCarPosition(0, lon, kCentreLat, 0, 0, 0, 9);
        const RgbImage after = Draw();
        const POINT car = Screen(lon, kCentreLat);
        EXPECT_EQ(car.x, 400);
        EXPECT_EQ(after.At(400, 235), before.At(400, 235)) << "the car mark in the middle";
        if (blocks == 0) {
            const int shift = Screen(kCentreLon, kCentreLat).x - 400;
            ASSERT_NEAR(shift, -37, 1);
            long far = 0;
            for (int y = 0; y < 480; ++y)
                for (int x = 40; x < 760; ++x)
                    if (std::abs(y - 240) > 30 || (std::abs(x - 400) > 30 && std::abs(x + shift - 400) > 30))
                        far += ChannelDiff(after.At(x + shift, y), before.At(x, y)) > 40;
            EXPECT_LE(far, 40) << "pixels of the moved map far from the first picture";
        }
        const POINT onRoute = Screen(kCentreLon - kStepLon / 2, kCentreLat + kStepLat / 3);
        if (blocks == 0) {
            const std::uint32_t route = after.At(onRoute.x, onRoute.y);
            EXPECT_GT(route & 0xFF, (route >> 16) & 0xFF) << "the route line under its map position";
        }
    }
}

} // namespace

// The map screen's calls: a screen point maps back to the position it came from, SetCenter says
// whether the map moved, the state it is given reads back, and the car-mark rectangle surrounds the
// car.
TEST_F(MapDisplayStandIn, ProjectsBothWaysAndKeepsTheStateItIsGiven)
{
    for (const POINT pt : {POINT{400, 240}, POINT{10, 20}, POINT{790, 470}}) {
        LonLat at{};
        ASSERT_NE(d->ScreenToMap(0, pt.x, pt.y, &at), 0);
        const POINT back = Screen(at.lon, at.lat);
        EXPECT_LE(std::abs(back.x - pt.x), 1);
        EXPECT_LE(std::abs(back.y - pt.y), 1);
    }
    LonLat outside{};
    EXPECT_EQ(d->ScreenToMap(0, 800, 100, &outside), 0) << "right of the view";

    EXPECT_EQ(d->SetCenter(0, kCentreLon, kCentreLat, 0), 0) << "already there";
    EXPECT_EQ(d->SetCenter(0, kCentreLon + kStepLon, kCentreLat, 0), 1);
    EXPECT_EQ(d->ScrollBy(0, 0, 0, 0), 0);
    EXPECT_EQ(d->ScrollBy(0, 100, 0, 0), 1);
    EXPECT_EQ(Screen(kCentreLon + kStepLon, kCentreLat).x, 500) << "the map follows the shift";

    d->SetLevel(0, 11, 0);
    EXPECT_EQ(d->GetLevel(0, nullptr), 10) << "levels end at 10";
    int metres = 0, pixels = 0;
    EXPECT_EQ(d->GetScaleBarLength(10, &metres, &pixels), 1);
    EXPECT_EQ(metres, 25);
    EXPECT_EQ(pixels, 100);
    EXPECT_EQ(d->GetScaleBarLength(11, &metres, &pixels), 0);

    d->SetDrawOption(0, 27, 3);
    int value = 0;
    EXPECT_EQ(d->GetDrawOption(0, 27, &value), 1);
    EXPECT_EQ(value, 3);
    d->Set3DView(1, 0);
    EXPECT_EQ(d->IsOptionOn(0), 1);
    d->SetPoiLevel(0, 7);
    EXPECT_EQ(d->GetPoiLevel(0), 4) << "bird-view angles are 0..4";
    d->SetRotation(0, 1, 0);
    EXPECT_EQ(d->IsLayerShown(0), 1);

    // An area of four blocks fits at a close level, a city-wide one only at a wider one.
    const RECT small{kCentreLon - 2 * kStepLon, kCentreLat - 2 * kStepLat, kCentreLon + 2 * kStepLon,
                     kCentreLat + 2 * kStepLat};
    ASSERT_EQ(d->FitArea(0, 1, &small, 1, 800, 480), 1);
    const int closeLevel = d->GetLevel(0, nullptr);
    const RECT wide{small.left - 40 * kStepLon, small.top - 40 * kStepLat, small.right + 40 * kStepLon,
                    small.bottom + 40 * kStepLat};
    ASSERT_EQ(d->FitArea(0, 1, &wide, 1, 800, 480), 1);
    EXPECT_LT(d->GetLevel(0, nullptr), closeLevel);

    RECT car{};
    EXPECT_EQ(d->HitTest(0, &car, 1), 0) << "no car placed yet";
    d->SetRotation(0, 0, 0);
    d->SetLevel(0, 8, 0);
    d->SetCenter(0, kCentreLon, kCentreLat, 16);
    EXPECT_EQ(d->HitTest(0, &car, 1), 0) << "centring places no car, with mode 16 neither";
    d->SetCarPosition(0, kCentreLon, kCentreLat, 0, 0, 0, 9);
    ASSERT_EQ(d->HitTest(0, &car, 1), 1);
    // The rectangle comes left, lower edge, right, upper edge.
    const auto covers = [](const RECT& r, POINT p) {
        return p.x >= r.left && p.x <= r.right && p.y >= r.bottom && p.y <= r.top;
    };
    EXPECT_TRUE(covers(car, Screen(kCentreLon, kCentreLat)));
    EXPECT_GT(car.right - car.left, 20);
    EXPECT_GT(car.top - car.bottom, 20);

    // A jump of the map to a place nearby (mode 16) moves the view; the car stays on its road.
    const std::int32_t placeLon = kCentreLon + 200, placeLat = kCentreLat + 100;
    EXPECT_EQ(d->SetCenter(0, placeLon, placeLat, 16), 1);
    ASSERT_EQ(d->HitTest(0, &car, 1), 1);
    EXPECT_TRUE(covers(car, Screen(kCentreLon, kCentreLat)));
    EXPECT_FALSE(covers(car, Screen(placeLon, placeLat)));
}

// Route-point marks in their three states, the next-turn mark, alerts and section points are drawn
// where their positions lie; removing them restores the map.
TEST_F(MapDisplayStandIn, DrawsTheMarksOfRoutePointsAndGuidance)
{
    d->SetCarSync(0, 0);
    const std::int32_t lon = kCentreLon + kStepLon / 2, lat = kCentreLat + kStepLat / 2;
    const POINT pt = Screen(lon, lat);
    const RgbImage bare = Draw();
    const auto changedNear = [&](const RgbImage& image, int dx, int dy, int radius) {
        int changed = 0;
        for (int y = pt.y + dy - radius; y <= pt.y + dy + radius; ++y)
            for (int x = pt.x + dx - radius; x <= pt.x + dx + radius; ++x)
                changed += ChannelDiff(image.At(x, y), bare.At(x, y)) > 40;
        return changed;
    };
    d->SetRoutePointMark(2, lon, lat, 0, 0);
    const RgbImage flag = Draw();
    EXPECT_GT(changedNear(flag, 10, -22, 6), 10) << "the waypoint flag";
    EXPECT_EQ(changedNear(flag, 26, -30, 3), 0) << "no delete badge";
    d->SetRoutePointMark(2, lon, lat, 1, 0);
    EXPECT_GT(changedNear(Draw(), 26, -30, 3), 10) << "the selected mark's badge";
    d->SetRoutePointMark(2, lon, lat, 2, 0);
    EXPECT_EQ(changedNear(Draw(), 10, -22, 6), 0) << "a removed mark is not drawn";

    for (int kind = 0; kind < 3; ++kind) {
        if (kind == 0)
            d->ClearMark(0, 1, lon, lat);
        else if (kind == 1)
            d->SetTurnMark(0, lon, lat, 1);
        else
            d->SetTurnMarkIndexed(0, lon, lat, 1, 9);
        EXPECT_GT(changedNear(Draw(), 0, 0, 4), 10) << "mark kind " << kind;
        if (kind == 0)
            d->ClearMark(0, 1, 0, 0);
        else if (kind == 1)
            d->SetTurnMark(0, 0xFFFF, 0, 1);
        else
            d->SetTurnMarkIndexed(9, 65535);
        EXPECT_EQ(changedNear(Draw(), 0, 0, 4), 0) << "mark kind " << kind << " removed";
    }
}

// What the map screen's view calls change in the picture: the car's forward offset (kept above
// the anchor line), the perspective of the 3D view under a band of sky that grows with the
// bird-view angle, buildings at level 8 and closer while their option is on, and the palette.
TEST_F(MapDisplayStandIn, DrawsWhatTheViewCallsSet)
{
    d->SetCarSync(0, 1);
    d->SetCarPosition(0, kCentreLon, kCentreLat, 0, 0, 0, 9);
    EXPECT_EQ(Screen(kCentreLon, kCentreLat).y, 240);
    d->SetCarOffset(0, 96);
    EXPECT_EQ(Screen(kCentreLon, kCentreLat).y, 336) << "the car 96 pixels below the middle";
    d->SetCarAnchor(10, 300, 0);
    EXPECT_EQ(Screen(kCentreLon, kCentreLat).y, 300) << "but not below the anchor line";
    d->SetCarOffset(0, 0);
    EXPECT_EQ(Screen(kCentreLon, kCentreLat).y, 240);

    d->SetPalette(0, 0); // the profile's palette of the start-up off
    const RgbImage flat = Draw();
    // The land: the picture's most common colour, and a pixel of it.
    std::map<std::uint32_t, int> counts;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 800; ++x)
            ++counts[flat.At(x, y)];
    const std::uint32_t land =
        std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    POINT ground{0, 0};
    while (flat.At(ground.x, ground.y) != land)
        ++ground.x;
    // Sky rows: the top rows of one colour that the flat picture does not have there.
    auto skyRows = [&](const RgbImage& image) {
        int rows = 0;
        while (rows < 480 && image.At(5, rows) == image.At(795, rows) && image.At(400, rows) == image.At(5, rows) &&
               image.At(5, rows) != land)
            ++rows;
        return rows;
    };
    d->Set3DView(1, 0);
    const RgbImage low = Draw();
    d->SetPoiLevel(0, 4);
    const RgbImage steep = Draw();
    EXPECT_GT(skyRows(low), 20);
    EXPECT_GT(skyRows(steep), skyRows(low)) << "a steeper bird view shows more sky";
    EXPECT_EQ(low.At(400, 479), flat.At(400, 479)) << "the nearest row is the flat picture's";
    d->Set3DView(0, 0);
    EXPECT_EQ(Draw().At(400, 10), flat.At(400, 10));

    struct Buildings {
        int level, option;
        bool drawn;
    };
    for (const Buildings& b : {Buildings{8, 1, true}, Buildings{9, 1, true}, Buildings{7, 1, false},
                               Buildings{8, 0, false}}) {
        d->SetLevel(0, b.level, 0);
        d->SetDrawOption(0, 8, 0);
        const RgbImage without = Draw();
        d->SetDrawOption(0, 8, b.option);
        const RgbImage with = Draw();
        long changed = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 800; ++x)
                changed += with.At(x, y) != without.At(x, y);
        EXPECT_EQ(changed > 0, b.drawn) << b.level << " " << b.option;
    }
    d->SetDrawOption(0, 8, 0);
    d->SetLevel(0, 8, 0);

    d->SetPalette(5, 0);
    const std::uint32_t bright = Draw().At(ground.x, ground.y);
    for (int shift = 0; shift < 24; shift += 8)
        EXPECT_EQ(static_cast<int>((bright >> shift) & 0xFF),
                  std::min(255, static_cast<int>((land >> shift) & 0xFF) + 60))
            << shift;
    d->SetPalette(0, static_cast<DWORD>(-5));
    const std::uint32_t grey = Draw().At(ground.x, ground.y);
    const int r = static_cast<int>(grey >> 16), g = static_cast<int>((grey >> 8) & 0xFF), b = static_cast<int>(grey & 0xFF);
    EXPECT_LE(std::max({r, g, b}) - std::min({r, g, b}), 3) << "no saturation left: grey";
    d->SetPalette(0, 0);
    EXPECT_EQ(Draw().At(ground.x, ground.y), land) << "the colours as drawn again";
}

namespace {

// The preview (view 2) is a second map over its own rectangle: it is centred on a place without
// moving the main view's centre or the car, it is drawn at the main view's level (the level the
// preview panel sets and zooms), it draws only its own rectangle, and the main view's next frame
// is its own picture again.
TEST_F(MapDisplayStandIn, PreviewViewIsASecondMapThatLeavesTheMainViewAlone)
{
    d->SetCarPosition(0, kCentreLon, kCentreLat, 0, 0, 0, 9);
    const RgbImage main = Draw();
    const std::int32_t placeLon = kCentreLon + 3 * kStepLon, placeLat = kCentreLat + kStepLat;
    d->SetViewRect(2, 400, 60, 400, 420);
    EXPECT_EQ(d->SetCenter(2, placeLon, placeLat, 16), 1);
    EXPECT_EQ(d->SetCenter(2, placeLon, placeLat, 16), 0) << "already there";
    LonLat car{}, centre{}, preview{};
    d->GetCarPosition(0, &centre);
    d->GetCarPosition(2, &preview);
    EXPECT_EQ(centre.lon, kCentreLon) << "the main view keeps its centre";
    EXPECT_EQ(preview.lon, placeLon);
    d->SetLevel(0, 9, 0);
    EXPECT_EQ(d->GetLevel(2, nullptr), 9) << "the preview shows the main view's level";
    d->ZoomStep(2, -1, 1);
    EXPECT_EQ(d->GetLevel(0, nullptr), 8);

    std::vector<std::uint8_t> dib(800 * 480 * 3, 0x11);
    ASSERT_EQ(d->DrawMap(1, dib.data()), 1);
    const RgbImage drawn = FromDib(dib);
    EXPECT_EQ(drawn.At(200, 240) & 0xFFFFFF, 0x111111u) << "left of the preview nothing is drawn";
    long mapPixels = 0;
    for (int y = 60; y < 480; y += 4)
        for (int x = 400; x < 800; x += 4)
            mapPixels += (drawn.At(x, y) & 0xFFFFFF) != 0x111111u;
    EXPECT_GT(mapPixels, 100 * 105 * 9 / 10) << "the preview's map fills its rectangle";
    POINT at{};
    const LonLat place{placeLon, placeLat};
    EXPECT_EQ(d->MapToScreen(2, &place, &at), 1);
    EXPECT_NEAR(at.x, 600, 1) << "the place in the preview's middle";
    EXPECT_NEAR(at.y, 270, 1);

    d->GetCarPosition(0, &car);
    EXPECT_EQ(car.lon, kCentreLon) << "the car stayed";
    const RgbImage again = Draw();
    long differ = 0;
    for (int y = 0; y < 480; y += 2)
        for (int x = 0; x < 800; x += 2)
            differ += ChannelDiff(again.At(x, y), main.At(x, y)) > 40;
    EXPECT_LE(differ, 40) << "the main view's picture is its own again";
}

using navtest::HeapInUse;

// The map beside a pane and back (the guidance pane narrows the main view): the map of the narrower
// view is drawn into the same pixels as the whole screen's, so the heap holds the same whatever the
// view's size (a picture of each size, made and freed as the size changed, left holes of megabytes
// in the heap), and each view's map is the one it shows.
TEST_F(MapDisplayStandIn, AViewOfAnotherSizeIsDrawnInTheSamePicture)
{
    d->SetCarPosition(0, kCentreLon, kCentreLat, 0, 0, 0, 9);
    // The back buffers first: the heap is read after each draw.
    std::vector<std::vector<std::uint8_t>> dibs(3, std::vector<std::uint8_t>(800 * 480 * 3, 0));
    ASSERT_EQ(d->DrawMap(0, dibs[0].data()), 1);
    const long held = static_cast<long>(HeapInUse());
    d->SetViewRect(0, 400, 0, 400, 480);
    ASSERT_EQ(d->DrawMap(0, dibs[1].data()), 1);
    const long narrowHeld = static_cast<long>(HeapInUse());
    d->SetViewRect(0, 0, 0, 800, 480);
    ASSERT_EQ(d->DrawMap(0, dibs[2].data()), 1);
    const long againHeld = static_cast<long>(HeapInUse());
    const RgbImage whole = FromDib(dibs[0]), narrow = FromDib(dibs[1]), again = FromDib(dibs[2]);
    EXPECT_LT(std::abs(narrowHeld - held), 512 * 1024) << "the narrower view's map: " << held << " then " << narrowHeld;
    EXPECT_LT(std::abs(againHeld - held), 512 * 1024) << "the whole screen's again: " << held << " then " << againHeld;

    // The narrower view shows the middle of the whole screen's map around the car, moved right by
    // 200 pixels (the labels may be laid out otherwise at its edges).
    long differ = 0, same = 0;
    for (int y = 0; y < 480; y += 2)
        for (int x = 400; x < 800; x += 2)
            ++(ChannelDiff(narrow.At(x, y), whole.At(x - 200, y)) > 40 ? differ : same);
    EXPECT_LE(differ, (differ + same) / 20) << "the narrower view's map is the same map";
    differ = 0;
    for (int y = 0; y < 480; y += 2)
        for (int x = 0; x < 800; x += 2)
            differ += ChannelDiff(again.At(x, y), whole.At(x, y)) > 40;
    EXPECT_LE(differ, 40) << "the whole screen's map again";
}

} // namespace

// The car's heading reads back as the fix set it, whole degrees 0..359 whichever way it was given;
// every view has the one car, a view that does not exist answers 0.
TEST_F(MapDisplayStandIn, CarAngleIsTheHeadingOfTheLastFix)
{
    EXPECT_EQ(d->GetCarAngle(0), 0);
    const struct {
        int heading;
        WORD angle;
    } kFixes[] = {{90, 90}, {450, 90}, {-30, 330}, {359, 359}, {720, 0}};
    for (const auto& f : kFixes) {
        d->SetCarPosition(0, kCentreLon, kCentreLat, f.heading, 0, 0, 9);
        EXPECT_EQ(d->GetCarAngle(0), f.angle) << f.heading;
        EXPECT_EQ(d->GetCarAngle(2), f.angle) << f.heading;
    }
    EXPECT_EQ(d->GetCarAngle(3), 0);
    EXPECT_EQ(d->GetCarAngle(-1), 0);
}


namespace {

// Pixels of the picture within 40 of a colour (0xRRGGBB) on every channel.
long PixelsNear(const RgbImage& image, std::uint32_t colour)
{
    long n = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 800; ++x)
            n += ChannelDiff(image.At(x, y), colour) < 40;
    return n;
}

// The display settings the map screen hands over change the picture: the labels' colour and size,
// their typeface, the car's picture and the trail the car leaves.
TEST_F(MapDisplayStandIn, TheDisplaySettingsChangeThePicture)
{
    d->InitView(0, 0, 800, 480, kCentreLon, kCentreLat, 9); // place and road names
    const std::uint32_t midnight = 0x191970;
    EXPECT_LT(PixelsNear(Draw(), midnight), 20) << "the theme's own label colour";
    d->SetDrawOption(0, 25, 2); // 주기색상 Midnight
    const long normal = PixelsNear(Draw(), midnight);
    EXPECT_GT(normal, 200);
    d->SetFontSize(0, 0);
    const long small = PixelsNear(Draw(), midnight);
    d->SetFontSize(0, 3);
    const long large = PixelsNear(Draw(), midnight);
    EXPECT_LT(small, normal);
    EXPECT_GT(large, normal * 5 / 4) << "larger labels";
    d->SetFontSize(0, 1);

    // The typeface the graphics engine was given.
    const RgbImage before = Draw();
    const std::u16string other = DataPath(u"font\\Fesf.gft");
    ASSERT_EQ(m.Graphics()->ReloadFonts(other.c_str()), 1);
    d->ReloadFonts(0);
    const RgbImage after = Draw();
    long changed = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 800; ++x)
            changed += before.At(x, y) != after.At(x, y);
    EXPECT_GT(changed, 500) << "the labels in the other typeface";
    const std::u16string standard = DataPath(u"font\\Fmdf.gft");
    m.Graphics()->ReloadFonts(standard.c_str());
    d->ReloadFonts(0);

    // The car's picture: its colour at the car's point (0xRRGGBB channel that leads).
    d->SetCarPosition(0, kCentreLon, kCentreLat, 90, 0, 0, 9);
    const struct {
        WORD icon;
        int shift;
    } cars[] = {{2, 0}, {102, 16}, {111, 8}, {1, 0}};
    for (const auto& c : cars) {
        d->SetCarIcon(0, c.icon);
        const std::uint32_t car = Draw().At(400, 240);
        for (int other : {0, 8, 16})
            if (other != c.shift) {
                EXPECT_GT((car >> c.shift) & 0xFF, ((car >> other) & 0xFF) + 40) << c.icon << std::hex << " " << car;
            }
    }

    // The trail: a dot where the car was, gone when the option goes off.
    d->SetDrawOption(0, 11, 0); // the map stays where it is
    d->SetDrawOption(0, 14, 1);
    for (int i = 0; i <= 4; ++i)
        d->SetCarPosition(0, kCentreLon + i * kStepLon / 4, kCentreLat, 90, 0, 0, 9);
    const POINT start = Screen(kCentreLon, kCentreLat);
    const std::uint32_t purple = 0xA02080;
    EXPECT_LT(ChannelDiff(Draw().At(start.x, start.y), purple), 60) << "the trail's dot where the car was";
    d->SetDrawOption(0, 14, 0);
    EXPECT_GT(ChannelDiff(Draw().At(start.x, start.y), purple), 60);
}

} // namespace

} // namespace map_display_test
