// The map drawn in bands on several threads against the same frame drawn by one painter alone:
// views of the demo map at the levels where different things are drawn, turned, at night, with a
// route, flags, the car and the cursor, with the traffic layer, in the screen's size and in the
// base picture's (the screen's rows first, then the rest), must give the same pixels.

#include <gtest/gtest.h>

#include <cstring>

#include "BandDrawer.h"
#include "DemoMap.h"
#include "MapPainter.h"
#include "base/Profile.h"
#include "support/DemoRoot.h"

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace band_drawer_test {

namespace {

constexpr std::int32_t kCentreLon = 45703412;
constexpr std::int32_t kCentreLat = 13510565;
constexpr std::int32_t kStepLon = 1224;
constexpr std::int32_t kStepLat = 973;
constexpr std::uint32_t kScales[10] = {100000, 12800, 6400, 1600, 800, 400, 200, 100, 50, 25};

struct View {
    int level;
    double angle;
    bool night;
    int width, height;
    int bands;
    bool traffic = false; // roads coloured by their traffic (widths of the whole frame's roads)
};

MapFrame FrameOf(const View& v)
{
    MapFrame f;
    f.projection.centreLon = kCentreLon;
    f.projection.centreLat = kCentreLat;
    f.projection.metresPerPixel = MetresPerPixelForLevel(v.level, kScales);
    f.projection.angle = v.angle;
    f.projection.anchorX = v.width / 2.0 + 0.37; // a centre between pixels
    f.projection.anchorY = v.height / 2.0 + 0.61;
    f.width = v.width;
    f.height = v.height;
    f.level = v.level;
    f.traffic = v.traffic;
    MapPainter::DefaultColours(f.colours, v.night);
    MapFrame::Route route;
    for (int i = -3; i <= 3; ++i)
        route.points.push_back({kCentreLon + i * kStepLon, kCentreLat + (i > 0 ? kStepLat : 0)});
    route.active = true;
    f.routes.push_back(route);
    f.marks = {{kCentreLon - 3 * kStepLon, kCentreLat}, {kCentreLon + 3 * kStepLon, kCentreLat + kStepLat}};
    f.markStates = {0, 1};
    f.carShown = true;
    f.car = {kCentreLon + 300, kCentreLat + 200};
    f.carHeading = 30;
    f.cursorShown = true;
    f.cursor = {kCentreLon - 500, kCentreLat - 100};
    return f;
}

TEST(BandDrawer, BandsGiveThePixelsOfOnePainter)
{
    DemoRoot root;
    ASSERT_TRUE(root.made);
    DemoMap map;
    ASSERT_TRUE(map.Load(g_Profile.DataFolder()));
    const std::string font = root.Data("font/Fmdf.gft").string();
    MapPainter plain;
    ASSERT_TRUE(plain.SetFont(font.c_str()));

    const View kViews[] = {
        {3, 0, false, 800, 480, 4},   {5, 0, false, 800, 480, 3},  {7, 0, false, 1200, 880, 4},
        {8, 0, false, 1200, 880, 4},  {9, 0, false, 800, 480, 2},  {8, 45, false, 1200, 880, 4},
        {7, 0, true, 800, 480, 4},    {10, 300, false, 800, 480, 5}, {8, 0, false, 800, 480, 1},
        {6, 0, false, 1200, 880, 4, true},
    };
    for (const View& v : kViews) {
        BandDrawer bands(v.bands);
        ASSERT_TRUE(bands.SetFont(font.c_str()));
        const MapFrame f = FrameOf(v);
        cairo_surface_t* one = cairo_image_surface_create(CAIRO_FORMAT_RGB24, v.width, v.height);
        cairo_surface_t* banded = cairo_image_surface_create(CAIRO_FORMAT_RGB24, v.width, v.height);
        // Twice each: the second frame is drawn over the first, as the display draws.
        for (int pass = 0; pass < 2; ++pass) {
            plain.Draw(one, map, f);
            if (v.width == 800) {
                bands.Draw(banded, map, f);
            } else {
                // The base picture's way: the screen's rows first, then those above and below.
                const int m = 200, b = v.height - m;
                bands.Draw(banded, map, f, {{0, m, v.width, b}});
                bands.Draw(banded, map, f, {{0, 0, v.width, m}, {0, b, v.width, v.height}});
            }
        }
        cairo_surface_flush(one);
        cairo_surface_flush(banded);
        const int stride = cairo_image_surface_get_stride(one);
        const unsigned char* a = cairo_image_surface_get_data(one);
        const unsigned char* b = cairo_image_surface_get_data(banded);
        int differing = 0, firstRow = -1;
        for (int y = 0; y < v.height; ++y)
            if (std::memcmp(a + y * stride, b + y * stride, static_cast<std::size_t>(v.width) * 4) != 0) {
                ++differing;
                if (firstRow < 0)
                    firstRow = y;
            }
        EXPECT_EQ(differing, 0) << "level " << v.level << " angle " << v.angle << " " << v.width << "x" << v.height
                                << " in " << v.bands << " bands: first differing row " << firstRow;
        cairo_surface_destroy(one);
        cairo_surface_destroy(banded);
    }
}

} // namespace

} // namespace band_drawer_test
