// The heading-rotated view: its box turns with the heading, its bounds are exclusive, and the route
// ahead is thinned to every fifth shape point and stops where it leaves the view.
#include "nav/CViewArea.h"

#include "fakes/FakeGraphics.h"
#include "nav/CRGData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

namespace {

class ViewArea : public testing::Test {
protected:
    void SetUp() override
    {
        view.BuildTrigTables();
        view.SetViewArea(600, 300, 780, 460); // anchor (690, 460)
    }
    CViewArea view;
};

TEST_F(ViewArea, TablesAndCorners)
{
    EXPECT_DOUBLE_EQ(view.Sine(0), 0.0);
    EXPECT_NEAR(view.Sine(90), 1.0, 1e-12);
    EXPECT_NEAR(view.Cosine(180), -1.0, 1e-12);
    EXPECT_NEAR(view.Sine(30), 0.5, 1e-7); // the angle went through single precision
    EXPECT_EQ(view.Anchor().x, 690);
    EXPECT_EQ(view.Anchor().y, 460);
    EXPECT_EQ(view.Corner(0).x, 580);
    EXPECT_EQ(view.Corner(0).y, 280);
    EXPECT_EQ(view.Corner(2).x, 800);
    EXPECT_EQ(view.Corner(2).y, 480);
}

// Heading 0: up is north (larger latitudes); heading 90: up is east (larger longitudes).
TEST_F(ViewArea, BoxTurnsWithTheHeading)
{
    const LONG lon = 45700000, lat = 13500000;
    view.UpdateViewArea(lon, lat, 0);
    // 180 px above the anchor at 75 units a pixel, the corners 20 px out.
    EXPECT_EQ(view.m_nBoxMaxY.load(), lat + 180 * 75);
    EXPECT_EQ(view.m_nBoxMinY.load(), lat - 20 * 75);
    EXPECT_EQ(view.m_nBoxMinX.load(), lon - 110 * 75);
    EXPECT_EQ(view.m_nBoxMaxX.load(), lon + 110 * 75);
    POINT p{};
    EXPECT_EQ(view.ProjectPointToView(lon, lat + 5000, &p), 1);
    EXPECT_EQ(p.x, 690);
    EXPECT_EQ(p.y, 460 - 70 - 10); // 5000 units at 14/1000 px, 10 px above the anchor line

    view.UpdateViewArea(lon, lat, 90);
    EXPECT_GT(view.m_nBoxMaxX.load(), lon + 170 * 75);
    EXPECT_LT(view.m_nBoxMinX.load(), lon - 15 * 75);
    EXPECT_EQ(view.ProjectPointToView(lon + 5000, lat, &p), 1);
    // The cosine of 90 degrees taken through single precision is a hair below 0.
    EXPECT_NEAR(p.x, 690, 1);
    EXPECT_NEAR(p.y, 460 - 70 - 10, 1);
    EXPECT_EQ(view.ProjectPointToView(lon, lat + 12000, &p), 0); // north is now to the left, out of view
}

TEST_F(ViewArea, PositionOnABoundIsOutside)
{
    view.UpdateViewArea(45700000, 13500000, 0);
    POINT p{-7, -7};
    EXPECT_EQ(view.ProjectPointToView(view.m_nBoxMinX.load(), 13500000, &p), 0);
    EXPECT_EQ(view.ProjectPointToView(45700000, view.m_nBoxMaxY.load(), &p), 0);
    EXPECT_EQ(p.x, -7);
    EXPECT_EQ(view.ProjectPointToView(view.m_nBoxMinX.load() + 1, view.m_nBoxMaxY.load() - 1, &p), 1);
}

// The navigation thread turns the box for every position while the window's thread moves the
// widget (a drag of the mini map, a new layout): every corner it reads is one layout's, and once the
// widget rests the next box is that of where it rests. (Under ThreadSanitizer the corners written
// without an atomic showed here as a race.)
TEST_F(ViewArea, TheWidgetMovesWhileTheNavigationThreadTurnsTheBox)
{
    constexpr LONG kLon = 45700000, kLat = 13500000;
    constexpr int kRounds = 2000;
    std::thread navigation([&] {
        for (int i = 0; i < kRounds; ++i)
            view.UpdateViewArea(kLon, kLat, i % 360);
    });
    for (int i = 0; i < kRounds; ++i) {
        if (i % 2)
            view.SetViewArea(600, 300, 780, 460);
        else
            view.SetViewArea(20, 40, 200, 200);
    }
    navigation.join();
    view.UpdateViewArea(kLon, kLat, 30);

    CViewArea rest;
    rest.BuildTrigTables();
    rest.SetViewArea(600, 300, 780, 460);
    rest.UpdateViewArea(kLon, kLat, 30);
    EXPECT_EQ(view.m_nBoxMinX.load(), rest.m_nBoxMinX.load());
    EXPECT_EQ(view.m_nBoxMaxX.load(), rest.m_nBoxMaxX.load());
    EXPECT_EQ(view.m_nBoxMinY.load(), rest.m_nBoxMinY.load());
    EXPECT_EQ(view.m_nBoxMaxY.load(), rest.m_nBoxMaxY.load());
}

class RouteAhead : public ViewArea {
protected:
    void SetUp() override
    {
        ViewArea::SetUp();
        view.UpdateViewArea(kLon, kLat, 0);
        std::memset(snapshot, 0, sizeof snapshot);
    }
    // A straight route north from the car: a point every 500 units (view top: 13500 units ahead).
    std::vector<LonLat> North(int points) const
    {
        std::vector<LonLat> shape;
        for (int i = 0; i < points; ++i)
            shape.push_back({kLon, kLat + 500 * i});
        return shape;
    }
    void Reached(DWORD index) { std::memcpy(snapshot + CRGData::RG_MARK_VALUE, &index, 4); }
    std::vector<std::string> Drawn() const { return mgdi.CallsOf("DrawPolylineEx"); }

    static constexpr LONG kLon = 45700000, kLat = 13500000;
    BYTE snapshot[CRGData::kBlockSize];
    FakeGraphics mgdi;
    const RECT rect{600, 300, 780, 460};
};

TEST_F(RouteAhead, EveryFifthPointUntilTheRouteLeavesTheView)
{
    const struct {
        const char* what;
        int shapePoints;
        DWORD reached;
        const char* drawn; // the points handed to DrawPolylineEx (x:y); null: nothing drawn
    } kRows[] = {
        // Shape points 16, 21, 26 and 31, each 7 px further up (500 units at 14/1000 px).
        {"12 points in view of a longer shape", 60, 16, "690:338 690:303 690:268 690:233"},
        {"shape ends before start + 15", 28, 16, "690:338 690:303 690:268 690:261"},
        {"the whole short shape", 8, 0, "690:450 690:415 690:401"},
        {"nothing reached yet", 60, 0xFFFFFFFF, nullptr},
        {"one point left", 10, 9, nullptr},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.what);
        mgdi.ClearCalls();
        Reached(row.reached);
        const std::vector<LonLat> shape = North(row.shapePoints);
        view.ProjectPointsToView(&mgdi, rect, 8, snapshot, shape.data(), static_cast<DWORD>(shape.size()), 1);
        const auto drawn = Drawn();
        if (!row.drawn) {
            EXPECT_TRUE(drawn.empty());
        } else {
            ASSERT_EQ(drawn.size(), 1u);
            EXPECT_EQ(drawn[0], std::string("DrawPolylineEx(") + row.drawn + ",1)");
            EXPECT_EQ(mgdi.CallsOf("SetLineWidth").size(), 1u);
        }
        // The clip is set to the widget less the inset and put back.
        const auto clips = mgdi.CallsOf("DrawRoutePreview");
        ASSERT_EQ(clips.size(), 2u);
        EXPECT_EQ(clips[0], "DrawRoutePreview(608,300,772,460)");
    }
}

TEST_F(RouteAhead, NoSnapshotOrRouteStartingOutsideDrawsNothing)
{
    const std::vector<LonLat> shape = North(40);
    view.ProjectPointsToView(&mgdi, rect, 8, nullptr, shape.data(), 40, 0);
    EXPECT_TRUE(Drawn().empty());
    // The point ahead of the car and the next one are both behind the view's top.
    Reached(30);
    view.ProjectPointsToView(&mgdi, rect, 8, snapshot, shape.data(), 40, 0);
    EXPECT_TRUE(Drawn().empty());
    // A reached index past the shape.
    Reached(400);
    view.ProjectPointsToView(&mgdi, rect, 8, snapshot, shape.data(), 40, 0);
    EXPECT_TRUE(Drawn().empty());
}

}  // namespace
