// The overview mini-map: korea.gim read into the two outlines (whole, short, missing), the two
// projections at the points the widget fixes, the route sampled into at most five segments with a
// 32-bit walk, and the widget drawn through the real drawing engine into the back buffer.
#include "support/BuildPaths.h"
#include "base/ByteOrder.h"
#include "mapscreen/CKoreaMapWidget.h"
#include "fakes/FakeGraphics.h"
#include "modules/CModules.h"
#include "platform/Text.h"
#include "support/ProgramFolderScope.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <fstream>
#include <vector>

namespace {

constexpr RECT kRect{100, 200, 236, 336}; // 136 x 136, the scene's body

// A korea.gim of n bytes whose mainland point i is (i, 2i) and Jeju point i is (3i, i).
std::vector<std::uint8_t> GimBytes(std::size_t n)
{
    std::vector<std::uint8_t> b(1178 + 129 * 8, 0);
    for (int i = 0; i < 140; ++i) {
        PutLE16(&b[48 + i * 8], static_cast<std::uint16_t>(i));
        PutLE16(&b[48 + i * 8 + 2], static_cast<std::uint16_t>(2 * i));
    }
    for (int i = 0; i < 129; ++i) {
        PutLE16(&b[1178 + i * 8], static_cast<std::uint16_t>(3 * i));
        PutLE16(&b[1178 + i * 8 + 2], static_cast<std::uint16_t>(i));
    }
    b.resize(n);
    return b;
}

CKoreaMapWidget Placed()
{
    CKoreaMapWidget w;
    w.SetRect(kRect.left, kRect.top, kRect.right, kRect.bottom);
    return w;
}

TEST(KoreaMapWidget, OutlineFromWholeShortAndMissingFiles)
{
    TempDir dir;
    ProgramFolderScope scope(dir.path() / "App");
    std::filesystem::create_directories(dir.path() / "Data");
    const auto write = [&](std::size_t n) {
        const auto b = GimBytes(n);
        std::ofstream(dir.path() / "Data" / "korea.gim", std::ios::binary)
            .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    };
    const std::u16string folder = u"\\Storage Card\\Data";
    struct Case {
        std::size_t bytes; // 0: no file
        int whole;
        int lastMainland, lastJeju; // the last point read (-1: none)
    } cases[] = {{1178 + 129 * 8, 1, 139, 128}, {48 + 10 * 8, 0, 9, -1}, {1178 + 8, 0, 139, 0}, {0, 0, -1, -1}};
    for (const Case& c : cases) {
        std::filesystem::remove(dir.path() / "Data" / "korea.gim");
        if (c.bytes)
            write(c.bytes);
        CKoreaMapWidget w = Placed();
        EXPECT_EQ(w.LoadOutline(folder.c_str()), c.whole) << c.bytes;
        for (int i : {0, 9, 10, 139}) {
            const int x = i <= c.lastMainland ? i : 0, y = i <= c.lastMainland ? 2 * i : 0;
            EXPECT_EQ(w.Mainland()[i].x, x * 86 / 956 + kRect.left + 21) << c.bytes << " point " << i;
            EXPECT_EQ(w.Mainland()[i].y, y * 128 / 1412 + kRect.top + 4) << c.bytes << " point " << i;
        }
        for (int i : {0, 1, 128}) {
            const int x = i <= c.lastJeju ? 3 * i : 0, y = i <= c.lastJeju ? i : 0;
            EXPECT_EQ(w.Jeju()[i].x, x * 112 / 1018 + kRect.left + 8) << c.bytes << " jeju " << i;
            EXPECT_EQ(w.Jeju()[i].y, y * 64 / 579 + kRect.top + 32) << c.bytes << " jeju " << i;
        }
    }
}

TEST(KoreaMapWidget, MainlandProjection)
{
    const CKoreaMapWidget w = Placed();
    struct Case {
        LonLat p;
        int inside;
        int x, y;
    } cases[] = {
        {{46900000, 13000000}, 1, kRect.left + 118, kRect.bottom - 636 * 128 / 1412 + 4}, // east edge
        {{45703412, 13510565}, 1, static_cast<int>((45703412 - 45150000) * 956LL / 1329190) * 86 / 956 + kRect.left + 8,
         kRect.bottom - static_cast<int>((13510565 - 12280309) * 1412LL / 1596151) * 128 / 1412 + 4}, // Seoul
        {{45703412, 13900000}, 0, -1, 1412},    // north of the box
        {{45703412, 12100000}, 0, 0, 0},        // Jeju latitude: (0, 0)
        {{45100000, 13000000}, 0, 0, -1},       // west of the box: x 0
        {{45703412, 12280309}, 0, -1, 0},       // the box's south edge itself
    };
    for (const Case& c : cases) {
        POINT p{-1, -1};
        EXPECT_EQ(w.MapToScreen(c.p, &p), c.inside) << c.p.lon << "," << c.p.lat;
        if (c.x >= 0) {
            EXPECT_EQ(p.x, c.x) << c.p.lon << "," << c.p.lat;
        }
        if (c.y >= 0) {
            EXPECT_EQ(p.y, c.y) << c.p.lon << "," << c.p.lat;
        }
    }
    // A tap turns back into a position close to what was drawn there.
    LonLat back{};
    POINT seoul{};
    ASSERT_EQ(w.MapToScreen({45703412, 13510565}, &seoul), 1);
    EXPECT_EQ(w.ScreenToMap(seoul, &back), 1);
    EXPECT_NEAR(back.lon, 45703412, 1329190 / 86 + 1);
    EXPECT_NEAR(back.lat, 13510565, 2 * 1596151 / 128 + 1);
}

// Drawing with the car south of 12178990 switches to the Jeju inset (and back) and rebuilds the
// route in the other projection once.
TEST(KoreaMapWidget, CarOnJejuSwitchesTheProjectionAndRebuildsTheRoute)
{
    CKoreaMapWidget w = Placed();
    FakeGraphics g;
    std::vector<LONG> shape;
    for (int i = 0; i < 300; ++i) { // a route on Jeju
        shape.push_back(45500000 + i * 500);
        shape.push_back(12000000 + i * 100);
    }
    w.SetRoute(shape.data(), 300);
    EXPECT_EQ(w.SegmentCount(), 0) << "Jeju lies outside the mainland projection";
    KoreaMapDrawInput in;
    in.shape = shape.data();
    in.shapeCount = 300;
    w.Draw(&g, LonLat{45550000, 12050000}, in);
    EXPECT_TRUE(w.JejuView());
    ASSERT_EQ(w.SegmentCount(), 1);
    EXPECT_EQ(w.Segment(0).size(), 3u);
    POINT p{};
    EXPECT_EQ(w.MapToScreen({45710690, 12082813}, &p), 1);
    EXPECT_EQ(p.x, 1018 * 112 / 1018 + kRect.left + 8);
    EXPECT_EQ(p.y, kRect.bottom - 64 - 30);
    EXPECT_EQ(w.MapToScreen({45703412, 13510565}, &p), 0) << "the mainland is off in the Jeju view";
    w.Draw(&g, LonLat{45703412, 13510565}, in);
    EXPECT_FALSE(w.JejuView());
    EXPECT_EQ(w.SegmentCount(), 0);
}

// A straight route from west to east through Seoul's latitude; step units of longitude a point.
std::vector<LONG> Line(std::size_t points, LONG from, LONG step)
{
    std::vector<LONG> v;
    for (std::size_t i = 0; i < points; ++i) {
        v.push_back(from + static_cast<LONG>(i) * step);
        v.push_back(13510565);
    }
    return v;
}

TEST(KoreaMapWidget, SegmentsAcrossTheEdgeAndForEveryRoute)
{
    CKoreaMapWidget w = Placed();
    // Leaves the rectangle on the west and comes back: two segments, sampled every 100th point.
    std::vector<LONG> a = Line(1000, 45400000, 1000); // x grows with longitude
    for (std::size_t i = 300; i < 500; ++i)
        a[2 * i] = 44000000; // outside, west of the box (x 0)
    w.SetRoute(a.data(), 1000);
    ASSERT_EQ(w.SegmentCount(), 2);
    EXPECT_EQ(w.Segment(0).size(), 3u);
    EXPECT_EQ(w.Segment(1).size(), 5u);
    // 100 points or fewer: rebuilt as well (one sampled point), not the previous route.
    std::vector<LONG> b = Line(100, 45600000, 10);
    w.SetRoute(b.data(), 100);
    ASSERT_EQ(w.SegmentCount(), 1);
    EXPECT_EQ(w.Segment(0).size(), 1u);
    std::vector<LONG> c = Line(101, 45600000, 10);
    w.SetRoute(c.data(), 101);
    EXPECT_EQ(w.Segment(0).size(), 2u);
    // 70 000 points are walked to the end with a 32-bit index: 700 samples.
    std::vector<LONG> d = Line(70000, 45400000, 10);
    w.SetRoute(d.data(), 70000);
    ASSERT_EQ(w.SegmentCount(), 1);
    EXPECT_EQ(w.Segment(0).size(), 700u);
    // In and out eight times: the fifth segment is the last.
    std::vector<LONG> e = Line(1600, 45400000, 100);
    for (std::size_t i = 0; i < 1600; ++i)
        if ((i / 100) % 2)
            e[2 * i] = 44000000;
    w.SetRoute(e.data(), 1600);
    EXPECT_EQ(w.SegmentCount(), 5);
    // The route dropped.
    w.Reset();
    EXPECT_EQ(w.SegmentCount(), 0);
}

TEST(KoreaMapWidget, MoveCarriesOutlineSegmentsAndArrow)
{
    CKoreaMapWidget w = Placed();
    std::vector<LONG> a = Line(300, 45600000, 100);
    w.SetRoute(a.data(), 300);
    const GPoint16 outline = w.Mainland()[5], seg = w.Segment(0)[1];
    w.SetRect(kRect.left + 10, kRect.top - 20, kRect.right + 10, kRect.bottom - 20);
    w.MoveBy(10, -20);
    EXPECT_EQ(w.Mainland()[5].x, outline.x + 10);
    EXPECT_EQ(w.Mainland()[5].y, outline.y - 20);
    EXPECT_EQ(w.Segment(0)[1].x, seg.x + 10);
    EXPECT_EQ(w.ArrowMark()[0].x, kRect.left + 10 + 58);
    EXPECT_EQ(w.ArrowMark()[3].y, kRect.bottom - 20 - 22);
    // The hit test answers only once the widget was drawn.
    EXPECT_EQ(w.HitTest(kRect.left + 20, kRect.top + 20), 0);
}

// The widget through the real drawing engine, as it lands in the 24-bit back buffer: the route
// line in the route colour, the car's green mark at its pixel, the crosshair, the progress bar.
TEST(KoreaMapWidgetPixels, RouteCarAndProgressInTheBackBuffer)
{
    void* library = dlopen((std::string(NAV_PROGRAM_DIR) + "/MGDIU.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    auto create = reinterpret_cast<void* (*)(void*)>(dlsym(library, "ModuleCreate"));
    auto release = reinterpret_cast<void (*)(void*)>(dlsym(library, "ModuleRelease"));
    ASSERT_TRUE(create && release);
    IGraphics* g = static_cast<IGraphics*>(create(library));
    ASSERT_NE(g, nullptr);
    std::vector<BYTE> back(800 * 480 * 3);
    const auto at = [&back](int x, int y) {
        const BYTE* p = &back[static_cast<std::size_t>((479 - y) * 2400 + x * 3)];
        return RGB(p[2], p[1], p[0]);
    };

    CKoreaMapWidget w = Placed();
    std::vector<LONG> route = Line(2000, 45500000, 500); // west to east across the country
    w.SetRoute(route.data(), 2000);
    ASSERT_EQ(w.SegmentCount(), 1);
    g->SetColor(0, 0, 0, 1);
    g->FillRect(0, 0, 800, 480, 1);
    KoreaMapDrawInput in;
    in.progress = 50;
    const LonLat car{45703412, 13510565 + 200000}; // north of the route
    w.Draw(g, car, in);
    HDC dc = g->GetSurfaceDC();
    g->ReleaseSurfaceDC(back.data(), dc);

    const GPoint16 mid = w.Segment(0)[2]; // west of the car's crosshair
    EXPECT_EQ(at(mid.x, mid.y), RGB(255, 64, 0)) << "the route line, colour setting 0";
    POINT c{};
    ASSERT_EQ(w.MapToScreen(car, &c), 1);
    EXPECT_EQ(at(c.x - 1, c.y - 1), RGB(25, 255, 25)) << "the car's mark, an outline around the crossing";
    EXPECT_EQ(at(c.x, c.y), RGB(255, 255, 51)) << "the crosshair's crossing";
    EXPECT_EQ(at(c.x, kRect.top + 2), RGB(255, 255, 51)) << "the crosshair's vertical line";
    EXPECT_EQ(at(kRect.right - 4, kRect.bottom - 10), RGB(33, 250, 71)) << "progress fills the right bar";
    EXPECT_NE(at(kRect.right - 4, kRect.top + 10), RGB(33, 250, 71)) << "above 50 % the bar stays empty";
    EXPECT_EQ(at(kRect.left - 3, kRect.top + 50), RGB(0, 0, 0)) << "nothing outside the widget";
    release(g);
    dlclose(library);
}

} // namespace
