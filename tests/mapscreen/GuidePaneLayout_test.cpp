// The map beside the guidance pane on the build's scene: both sides of the split (the map view,
// the speed read-out 20 px inside the map edge, the three map buttons 5 px inside it, each keeping
// its size), the states in which the layout waits, and the pane closing again.
#include "app/CMainFrame.h"
#include "guidance/RGDataViewer.h"
#include "guidance/RGPaneViewer.h"
#include "mapscreen/MapSceneFixture.h"
#include "support/ProfileSandbox.h"

#include <gtest/gtest.h>

namespace {

int Width(const RECT& r)
{
    return r.right - r.left;
}

class GuidePaneLayoutTest : public ::testing::Test {
protected:
    GuidePaneLayoutTest()
    {
        g_Profile.Init();
        g_Modules.LoadModules(MODULE_DISP | MODULE_RG | MODULE_MGDI);
        fakes.disp.keepViews = true;
        fakes.disp.views[0] = RECT{0, 0, 800, 480};
        g_MugStage.ShowScene(u"MapMenu");
        EXPECT_NE(frame.m_pRGPaneViewer, nullptr) << "the frame makes its pane";
        frame.StoreLayoutRects();
    }
    ~GuidePaneLayoutTest() override
    {
        g_Modules.UnloadModules(MODULE_ALL);
    }
    void Ready() { frame.m_pRGPaneViewer->m_nPaneState = PANE_STATE_READY; }

    ProfileSandbox sandbox;
    FakeEngineSet fakes{g_Modules};
    MapSceneOnStage scene{MapSceneSource::Basic6};
    CMainFrame frame;
};

TEST_F(GuidePaneLayoutTest, TheMapMovesBesideThePaneOnEitherSide)
{
    ASSERT_TRUE(scene.Loaded());
    const int buttonWidth = Width(MapSceneOnStage::Rect(4, 16));
    const int speedWidth = Width(MapSceneOnStage::Rect(0, 8));
    const struct {
        int side;
        RECT pane;
        RECT view;      // left, top, width, height of view 0
        int speedEdge;  // left edge (side 0) or right edge (side 1) of 0:8
        int buttonEdge; // left edge (side 0) or right edge (side 1) of 4:16, 4:43, 4:25
    } kCases[] = {
        {0, {0, 0, 400, 480}, {400, 0, 400, 480}, 420, 405},
        {1, {500, 0, 800, 480}, {0, 0, 500, 480}, 480, 495},
    };
    for (const auto& c : kCases) {
        frame.m_nGuideSide = c.side;
        frame.m_rcLayoutPane = c.pane;
        fakes.disp.views[0] = RECT{0, 0, 800, 480};
        fakes.disp.ClearCalls();
        frame.m_bRgPane = 0;
        Ready();
        frame.UpdateGuidePaneLayout(0, 0);
        const auto set = fakes.disp.CallsOf("SetViewRect");
        ASSERT_EQ(set.size(), 1u) << c.side;
        EXPECT_EQ(set[0], "Disp.SetViewRect(0," + std::to_string(c.view.left) + ",0," +
                              std::to_string(c.view.right) + ",480)");
        const RECT speed = MapSceneOnStage::Rect(0, 8);
        EXPECT_EQ(c.side ? speed.right : speed.left, c.speedEdge) << c.side;
        EXPECT_EQ(Width(speed), speedWidth);
        for (int object : {16, 43, 25}) {
            const RECT b = MapSceneOnStage::Rect(4, object);
            EXPECT_EQ(c.side ? b.right : b.left, c.buttonEdge) << c.side << " 4:" << object;
        }
        EXPECT_EQ(Width(MapSceneOnStage::Rect(4, 16)), buttonWidth);
        EXPECT_EQ(frame.m_nViewLayout, 3);
        EXPECT_EQ(frame.m_bRgPane, 1u);
        EXPECT_EQ(frame.m_pRGPaneViewer->m_nPaneState.load(), PANE_STATE_SHOWN);
        // Shown once: the next snapshot does not lay it out again.
        fakes.disp.ClearCalls();
        frame.UpdateGuidePaneLayout(0, 0);
        EXPECT_TRUE(fakes.disp.CallsOf("SetViewRect").empty());
    }
}

// The split screen with the panels on the map's side puts the alert and information objects back
// on the rectangles of the normal info layout (kept at set-up), and a section-enforcement time
// shows the wide alert ground instead of the narrow one.
TEST_F(GuidePaneLayoutTest, TheSplitScreenKeepsTheInfoObjectsOnTheirNormalRectangles)
{
    ASSERT_TRUE(scene.Loaded());
    ASSERT_NE(frame.m_pRGDataViewer, nullptr);
    RECT kept[9];
    for (int i = 0; i < 9; ++i) {
        kept[i] = MapSceneOnStage::Rect(0, 10 + i);
        g_MugStage.SetObjectRect(u"MapMenu", 0, 10 + i, 0, 0, 1, 1); // moved away by another layout
    }
    g_MugStage.SetObjectVisible(u"MapMenu", 0, 10, TRUE);
    g_MugStage.SetObjectVisible(u"MapMenu", 0, 11, FALSE);
    frame.m_nGuideSide = 1;
    frame.m_pRGDataViewer->m_anAlertFlags[2] = 1;
    frame.SetMapViewLayout(1);
    for (int o : {10, 11, 12, 13, 16, 17, 18}) {
        const RECT r = MapSceneOnStage::Rect(0, o);
        EXPECT_TRUE(EqualRect(&r, &kept[o - 10])) << o;
    }
    EXPECT_FALSE(g_MugStage.IsObjectVisible(u"MapMenu", 0, 10));
    EXPECT_TRUE(g_MugStage.IsObjectVisible(u"MapMenu", 0, 11));
    frame.m_pRGDataViewer->m_anAlertFlags[2] = 0;
}

TEST_F(GuidePaneLayoutTest, WaitsWhileTheUserIsBusyOrThePictureIsNotReady)
{
    ASSERT_TRUE(scene.Loaded());
    frame.m_rcLayoutPane = RECT{0, 0, 400, 480};
    const struct {
        const char* what;
        void (*set)(CMainFrame&);
    } kCases[] = {
        {"point popup", [](CMainFrame& f) { f.m_bPointPopup = 1; }},
        {"menu", [](CMainFrame& f) { f.m_nScreenState = 1; }},
        {"drag", [](CMainFrame& f) { f.m_bAutoScrolling = 1; }},
        {"held button", [](CMainFrame& f) { f.m_bButtonRepeat = 1; }},
        {"whole-route view", [](CMainFrame& f) { f.m_bOverView = 1; }},
        {"still drawing", [](CMainFrame& f) { f.m_pRGPaneViewer->m_nPaneState = PANE_STATE_DRAWING; }},
    };
    for (const auto& c : kCases) {
        Ready();
        c.set(frame);
        fakes.disp.ClearCalls();
        frame.UpdateGuidePaneLayout(0, 0);
        EXPECT_TRUE(fakes.disp.CallsOf("SetViewRect").empty()) << c.what;
        EXPECT_EQ(frame.m_bRgPane, 0u) << c.what;
        frame.m_bPointPopup = 0;
        frame.m_nScreenState = 0;
        frame.m_bAutoScrolling = 0;
        frame.m_bButtonRepeat = 0;
        frame.m_bOverView = 0;
    }
}

TEST_F(GuidePaneLayoutTest, ClosingGivesTheMapBackAndThePictureButtonsClose)
{
    ASSERT_TRUE(scene.Loaded());
    frame.m_rcLayoutPicture = RECT{0, 0, 400, 480};
    Ready();
    frame.UpdateGuidePaneLayout(0, 1);
    EXPECT_EQ(frame.m_nViewLayout, 5);
    ASSERT_EQ(frame.m_bRgPane, 1u);
    frame.m_pRGPaneViewer->m_nPaneMode = PANE_MODE_PICTURE;
    frame.m_bRgPaneRequested = 1;
    frame.OnHighwayPaneButton(2);
    EXPECT_EQ(frame.m_bRgPaneRequested, 0u);
    EXPECT_EQ(frame.m_bRgPane, 0u);
    EXPECT_EQ(frame.m_pRGPaneViewer->m_nPaneState.load(), PANE_STATE_IDLE);
    EXPECT_FALSE(MapSceneOnStage::GroupVisible(1));
    EXPECT_TRUE(MapSceneOnStage::GroupVisible(11));
    EXPECT_EQ(fakes.disp.views[0].right - fakes.disp.views[0].left, 800);
}

} // namespace

namespace {

TEST_F(GuidePaneLayoutTest, SwitchingTheSideTwiceGivesTheLoadedRectanglesBack)
{
    ASSERT_TRUE(scene.Loaded());
    const int objects[] = {4, 5, 12, 13, 20, 21};
    RECT loaded[6];
    for (int i = 0; i < 6; ++i)
        loaded[i] = MapSceneOnStage::Rect(11, objects[i]);
    const RECT info = MapSceneOnStage::Rect(9, 10);
    frame.ApplyGuidePanelLayout();
    EXPECT_EQ(frame.m_nGuideSide, 1);
    EXPECT_EQ(fakes.disp.CallsOf("SetGuideSide"), std::vector<std::string>{"Disp.SetGuideSide(1)"});
    // Side 1: the turn panel's texts take group 23's rectangles: the distance and its unit where
    // the mirror puts the pair, the distance still first.
    const RECT partner = MapSceneOnStage::Rect(23, 10);
    EXPECT_EQ(MapSceneOnStage::Rect(11, 4).left, partner.left);
    EXPECT_EQ(MapSceneOnStage::Rect(11, 4).left, 800 - loaded[1].right);
    EXPECT_EQ(MapSceneOnStage::Rect(11, 5).right, 800 - loaded[0].left);
    frame.ApplyGuidePanelLayout();
    EXPECT_EQ(frame.m_nGuideSide, 0);
    for (int i = 0; i < 6; ++i) {
        const RECT r = MapSceneOnStage::Rect(11, objects[i]);
        EXPECT_EQ(r.left, loaded[i].left) << objects[i];
        EXPECT_EQ(r.top, loaded[i].top) << objects[i];
        EXPECT_EQ(r.right, loaded[i].right) << objects[i];
    }
    EXPECT_EQ(MapSceneOnStage::Rect(9, 10).left, info.left);
}

} // namespace

namespace {

// An opened highway panel: the map takes the split width kept for the side beside the narrow
// (1:16) or the wide pane (group 2: the large layout or the open list); an unchanged view is not
// sent again but the layout and the edge objects are still set.
TEST_F(GuidePaneLayoutTest, TheHighwayPanelFitsTheMapByTheSplitWidthOfTheSide)
{
    ASSERT_TRUE(scene.Loaded());
    frame.m_rcLayoutPaneWide = RECT{0, 0, 300, 480};
    frame.m_rcLayoutHighwayList = RECT{0, 0, 450, 480};
    RGPaneViewer& pane = *frame.m_pRGPaneViewer;
    const struct {
        int side;
        int large, listOpen;
        RECT pane1, pane2; // 1:16 and 2:0 as kept for that side
        const char* view;
        int speedEdge;
    } kCases[] = {
        {0, 0, 0, {0, 0, 300, 480}, {0, 0, 450, 480}, "Disp.SetViewRect(0,300,0,500,480)", 320},
        {0, 1, 0, {0, 0, 300, 480}, {0, 0, 450, 480}, "Disp.SetViewRect(0,450,0,350,480)", 470},
        {1, 0, 0, {500, 0, 800, 480}, {350, 0, 800, 480}, "Disp.SetViewRect(0,0,0,500,480)", 480},
        {1, 0, 1, {500, 0, 800, 480}, {350, 0, 800, 480}, "Disp.SetViewRect(0,0,0,350,480)", 330},
    };
    for (const auto& c : kCases) {
        frame.m_nGuideSide = c.side;
        frame.m_rcLayoutPaneWide = c.pane1;
        frame.m_rcLayoutHighwayList = c.pane2;
        pane.m_bLargeHighway = c.large;
        pane.m_bHighwayListOpen = c.listOpen;
        fakes.disp.views[0] = RECT{0, 0, 800, 480};
        frame.m_nViewLayout = 0;
        fakes.disp.ClearCalls();
        frame.FitMapBesidePane();
        EXPECT_EQ(fakes.disp.CallsOf("SetViewRect"), std::vector<std::string>{c.view}) << c.view;
        EXPECT_EQ(frame.m_nViewLayout, 4);
        const RECT speed = MapSceneOnStage::Rect(0, 8);
        EXPECT_EQ(c.side ? speed.right : speed.left, c.speedEdge) << c.view;
        // The same panel again: the view stays, the layout and the read-out are set all the same.
        frame.m_nViewLayout = 0;
        g_MugStage.MoveObjectPos(u"MapMenu", 0, 8, 7, 0);
        fakes.disp.ClearCalls();
        frame.FitMapBesidePane();
        EXPECT_TRUE(fakes.disp.CallsOf("SetViewRect").empty()) << c.view;
        EXPECT_EQ(frame.m_nViewLayout, 4);
        const RECT again = MapSceneOnStage::Rect(0, 8);
        EXPECT_EQ(c.side ? again.right : again.left, c.speedEdge) << c.view;
    }
}

// Opening the highway panel (2:22) with a route draws the page of the large layout when that is
// the setting (its paging buttons come up), else the small list.
TEST_F(GuidePaneLayoutTest, TheHighwayPanelOpensOnThePageOfTheLargeLayout)
{
    ASSERT_TRUE(scene.Loaded());
    RGPaneViewer& pane = *frame.m_pRGPaneViewer;
    frame.m_bRgPaneMode = 0;
    for (const int large : {1, 0}) {
        SCOPED_TRACE(large);
        pane.m_bLargeHighway = large;
        pane.m_bHighwayListOpen = 0;
        g_MugStage.SetObjectRangeVisible(u"MapMenu", 2, 48, 50, FALSE);
        frame.OnRgPaneButton(22);
        EXPECT_EQ(g_MugStage.IsObjectVisible(u"MapMenu", 2, 48) != 0, large != 0) << "the page's paging buttons";
    }
}

// A wide pane laid out while the highway view is up: the clock and the mini-map that would lie
// under the pane's control bar (2:29) go below it; a clock clear of it stays.
TEST_F(GuidePaneLayoutTest, AWidePaneKeepsTheClockAndTheMiniMapClearOfItsBar)
{
    ASSERT_TRUE(scene.Loaded());
    frame.m_bHighwayView = 1;
    frame.m_bHighwayPaneMode = 1;
    frame.m_nMiniMapState = 1;
    const RECT bar = MapSceneOnStage::Rect(2, 29);
    const RECT clock = MapSceneOnStage::Rect(17, 0), clockPart = MapSceneOnStage::Rect(17, 5);
    g_MugStage.MoveObjectPosEx2(u"MapMenu", 17, 0, 11, bar.left - clock.left, bar.top - clock.top);
    const RECT mini = MapSceneOnStage::Rect(16, 1);
    g_MugStage.MoveObjectPosEx2(u"MapMenu", 16, 0, 9, bar.left - mini.left, bar.top - mini.top);
    Ready();
    frame.UpdateGuidePaneLayout(1, 0);
    EXPECT_EQ(frame.m_nViewLayout, 4);
    EXPECT_EQ(MapSceneOnStage::Rect(17, 0).top, bar.bottom) << "the clock below the bar";
    EXPECT_EQ(MapSceneOnStage::Rect(17, 5).top - MapSceneOnStage::Rect(17, 0).top, clockPart.top - clock.top)
        << "the clock's parts with it";
    EXPECT_EQ(MapSceneOnStage::Rect(16, 1).top, bar.bottom) << "the mini-map below the bar";

    // Clear of the bar: the clock keeps its place.
    frame.m_bRgPane = 0;
    const RECT placed = MapSceneOnStage::Rect(17, 0);
    Ready();
    frame.UpdateGuidePaneLayout(1, 0);
    EXPECT_EQ(MapSceneOnStage::Rect(17, 0).top, placed.top);
}

} // namespace

namespace {

// The goal reached: the arrival panel (group 27) opens for 30 seconds and outlasts the repaints
// (the car-mark panel's flag stays clear, so the map's drawing leaves the group to the stage); the
// map buttons come back.
TEST_F(GuidePaneLayoutTest, ArrivalOpensThePanelForThirtySecondsAndBringsTheButtonsBack)
{
    ASSERT_TRUE(scene.Loaded());
    frame.m_bMapButtons = 0;
    g_MugStage.SetObjectVisible(u"MapMenu", 4, 0, FALSE);
    frame.StopGuidance(1, 1);
    EXPECT_TRUE(MapSceneOnStage::GroupVisible(27));
    EXPECT_EQ(frame.m_nDriveInfoCount, 30);
    EXPECT_EQ(frame.m_bDriveInfoPanel, 0u);
    frame.DrawDriveInfoPanel();
    EXPECT_TRUE(MapSceneOnStage::GroupVisible(27)) << "still there after a repaint";
    EXPECT_TRUE(MapSceneOnStage::Visible(4, 0)) << "the map buttons";
    EXPECT_EQ(fakes.rg.CallsOf("SetViewMode").back(), "Rg.SetViewMode(1)");
}

} // namespace

namespace {

// Every way off the highway view of the guidance pane leaves it the same: the view and the flag
// that mirrors it cleared, the map button 4:16 that brings the view back shown.
TEST_F(GuidePaneLayoutTest, LeavingTheHighwayViewClearsItsMirrorAndOffersTheButton)
{
    ASSERT_TRUE(scene.Loaded());
    fakes.disp.Script("SetCenter", 1);
    const struct {
        const char* way;
        bool byUser; // opened from its map button rather than by the pane mode
        void (*leave)(CMainFrame&);
    } cases[] = {
        {"the panes closed", false, [](CMainFrame& f) { f.CloseGuidePanes(); }},
        {"the guidance side switched", false, [](CMainFrame& f) { f.ApplyGuidePanelLayout(); }},
        {"the map moved to the cursor", false, [](CMainFrame& f) { f.OnMapOverlayClick(26, 0, 0); }},
        {"the bottom bar's position button", true, [](CMainFrame& f) { f.OnBottomBarButton(3); }},
    };
    for (const auto& c : cases) {
        frame.m_bRgPane = 1;
        frame.m_bHighwayPaneMode = c.byUser ? 0 : 1;
        frame.m_bHighwayByUser = c.byUser ? 1 : 0;
        frame.m_bHighwayView = 1;
        frame.m_bHighwayMode = 1;
        g_MugStage.SetObjectVisible(u"MapMenu", 4, 16, FALSE);
        c.leave(frame);
        EXPECT_EQ(frame.m_bHighwayView, 0u) << c.way;
        EXPECT_EQ(frame.m_bHighwayMode, 0u) << c.way;
        EXPECT_TRUE(MapSceneOnStage::Visible(4, 16)) << c.way;
    }
    frame.m_bHighwayByUser = 0;
    frame.m_bHighwayPaneMode = 0;
}

} // namespace
