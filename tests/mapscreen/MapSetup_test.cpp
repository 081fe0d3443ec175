// The map screen's state right after construction, its set-up of the scene at start-up (over the
// uniform scene and the built basic6.mug) and the hooks that keep the scene up to date: the cover
// switch, the second button set, the route hooks and the direct menu opening.
#include "app/CMainFrame.h"
#include "app/FrameRouteView.h"
#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "mapscreen/MapSceneFixture.h"
#include "modules/CModules.h"
#include "nav/CGps.h"
#include "nav/CRouteSearch.h"
#include "support/IsolatedRuntime.h"
#include "support/ProgramFolderScope.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace map_setup_test {

namespace {

using Scene = MapSceneOnStage;

FrameRouteView g_route;
FrameRouteView TestRoute() { return g_route; }

class Fixture {
public:
    Fixture() : m_scope(m_dir.path() / "App"), m_fakes(g_Modules)
    {
        g_Profile.Init();
        ProfileDefaults(g_Profile);
        g_Modules.LoadModules(MODULE_DAL | MODULE_DISP | MODULE_RG | MODULE_MS | MODULE_MGDI);
        g_route = FrameRouteView{};
        SetFrameRouteReader(TestRoute);
    }
    ~Fixture()
    {
        SetFrameRouteReader(nullptr);
        g_Modules.m_nRtmState = g_Modules.m_nNwsState = 0;
        MugStage::SetDrawInterface(nullptr); // the set-up's, taken from the engines unloaded here
        g_Modules.UnloadModules(MODULE_ALL);
    }

    IsolatedRuntime m_runtime;
    TempDir m_dir;
    ProgramFolderScope m_scope;
    FakeEngineSet m_fakes;
};

TEST(MapScreenState, ConstructionValues)
{
    Fixture fixture;
    g_Profile.Byte(PS_SCREEN, 45) = 3;
    CMainFrame f;
    EXPECT_EQ(f.m_nScreenState, 0);
    EXPECT_EQ(f.m_nStartupPhase, 0);
    EXPECT_EQ(f.m_bSplash, 1u);
    EXPECT_EQ(f.m_nDisclaimerImage, -1);
    EXPECT_EQ(f.m_nGpsLevel, 6);
    EXPECT_EQ(f.m_bCarSync, 1u);
    EXPECT_EQ(f.m_bMapButtons, 1u);
    EXPECT_EQ(f.m_bQuickButtons, 0u);
    EXPECT_EQ(f.m_bMapCovered, 0u);
    EXPECT_EQ(f.m_nRouteRequest, 100);
    EXPECT_EQ(f.m_nDragPoint, -1);
    EXPECT_EQ(f.m_bHighwayView, 1u);
    EXPECT_EQ(f.m_bRgPaneRequested, 1u);
    EXPECT_EQ(f.m_bTbtListPinned, 1u);
    EXPECT_EQ(f.m_nSearchKind, -1);
    EXPECT_EQ(f.m_nSearchMarkerSel, -1);
    EXPECT_EQ(f.m_nQuickPanelPage, -1);
    EXPECT_EQ(f.m_nKeptBirdViewAngle, 3);
    EXPECT_EQ(f.m_pCurMenu, nullptr);
    // Count-downs: idle except the ones that run from the start.
    for (int count : {f.m_nSimStepCount, f.m_nMapReturnCount, f.m_nStartupCount.load(), f.m_nTrafficResearchCount,
                      f.m_nRouteAutoSelectCount, f.m_nQuickStartCount, f.m_nDriveInfoCount, f.m_nRouteRetryCount,
                      f.m_nTrafficLayerCount, f.m_nBirdViewSaveCount})
        EXPECT_EQ(count, -1);
    EXPECT_EQ(f.m_nDayNightCount, 5);
    EXPECT_EQ(f.m_nHalfHourCount, 1800);
    EXPECT_EQ(f.m_nFlashPhase, 1);
    EXPECT_EQ(f.m_nMapButtonsCount, 20);
    EXPECT_EQ(f.m_nTpegSumRefreshCount, 60);
    EXPECT_EQ(f.m_nRtmNwsRefreshCount, 180);
}

class MapSetup : public testing::TestWithParam<MapSceneSource> {
protected:
    MapSetup() : m_scene(GetParam()) {}
    void Init(int trafficMode)
    {
        ASSERT_TRUE(m_scene.Loaded());
        m_frame.m_nTrafficMode = trafficMode;
        m_frame.InitMapMenu();
    }

    Fixture m_fixture;
    Scene m_scene;
    CMainFrame m_frame;
};

TEST_P(MapSetup, InitMapMenuPreparesTheScene)
{
    g_Profile.SetU32(PS_SCREEN, 0, 300);
    g_Profile.SetU32(PS_SCREEN, 4, 120);
    g_Modules.m_nRtmState = 1; // traffic services present: the ticker stays hidden all the same
    g_Profile.Byte(PS_GUIDE, 520) = 0;
    g_Profile.Byte(PS_GUIDE, 72) = 0; // automatic switching of the traffic summary
    m_frame.m_nGpsLevel = 2;
    Init(1);
    EXPECT_NE(g_MugStage.GetMainScene(), nullptr);
    EXPECT_NE(g_MugStage.GetOverlayScene(), nullptr);
    EXPECT_TRUE(Scene::GroupVisible(0));
    EXPECT_TRUE(Scene::GroupVisible(4));
    EXPECT_TRUE(Scene::GroupVisible(9));
    for (int g : {8, 21, 24, 25, 27, 28, 29})
        EXPECT_FALSE(Scene::GroupVisible(g)) << g;
    EXPECT_EQ(Scene::Object(4, 4)->GetImageIndex(), 4); // 2 x the GPS level
    for (int o : {0, 1, 4, 6, 7, 10, 22, 27, 34, 36, 37, 39})
        EXPECT_FALSE(Scene::Visible(0, o)) << "0:" << o;
    for (int o : {11, 24, 25, 39, 40, 41, 42, 43})
        EXPECT_FALSE(Scene::Visible(4, o)) << "4:" << o;
    EXPECT_TRUE(Scene::Flag(6, 11, MUG_FLAG_DISABLED));
    EXPECT_TRUE(Scene::Flag(6, 26, MUG_FLAG_DISABLED));
    EXPECT_TRUE(Scene::Flag(4, 23, MUG_FLAG_MASKED));
    EXPECT_TRUE(Scene::Flag(15, 33, MUG_FLAG_MASKED));
    for (int o = 1; o <= 61; o += 10)
        EXPECT_TRUE(Scene::Visible(8, o)) << "8:" << o;
    for (int o : {12, 20, 33})
        EXPECT_FALSE(Scene::Visible(14, o)) << "14:" << o;
    EXPECT_EQ(Scene::Text(26, 2), u"자동전환");
    EXPECT_EQ(Scene::Object(14, 17)->GetImageIndex(), 12); // traffic mode 1
    // The clock at its kept place, hidden until it shows itself.
    const RECT clock = Scene::Rect(17, 0);
    EXPECT_EQ(clock.left, 300);
    EXPECT_EQ(clock.top, 120);
    EXPECT_FALSE(Scene::Visible(17, 0));
    EXPECT_FALSE(Scene::Visible(17, 11));
    // Rectangles kept for later.
    const RECT knob = Scene::Rect(10, 14);
    EXPECT_EQ(m_frame.m_rcSimKnob.left, knob.left);
    EXPECT_EQ(m_frame.m_rcSimKnob.top, knob.top);
}

TEST_P(MapSetup, WithoutTrafficTheTickerAndTrafficEntriesAreOff)
{
    g_Profile.Byte(PS_GUIDE, 520) = 0;
    g_Profile.Byte(PS_GUIDE, 72) = 1;
    Init(99);
    EXPECT_FALSE(Scene::GroupVisible(24));
    for (int o : {0, 2, 3, 12, 27})
        EXPECT_TRUE(Scene::Flag(6, o, MUG_FLAG_MASKED)) << "6:" << o;
    EXPECT_TRUE(Scene::Flag(14, 17, MUG_FLAG_MASKED));
    const RECT a = Scene::Rect(14, 17), b = Scene::Rect(14, 18);
    EXPECT_EQ(a.left, b.left);
    EXPECT_EQ(a.top, b.top);
    EXPECT_NE(Scene::Text(26, 2), u"수동전환"); // no traffic summary without traffic features
}

TEST_P(MapSetup, CoverSwitchActsOnlyOnAChange)
{
    Init(1);
    // Uncovering an uncovered map does nothing at all.
    g_MugStage.SetGroupVisible(u"MapMenu", 9, 0);
    m_frame.SetMapCovered(0, 1);
    EXPECT_FALSE(Scene::GroupVisible(9));
    EXPECT_EQ(m_frame.m_nCoverKind, 0);

    m_frame.SetMapCovered(1, 1);
    EXPECT_EQ(m_frame.m_bMapCovered, 1u);
    EXPECT_EQ(m_frame.m_nCoverKind, 1);
    EXPECT_TRUE(Scene::GroupVisible(6));
    EXPECT_FALSE(Scene::GroupVisible(4));
    EXPECT_TRUE(Scene::Visible(6, 28)); // the route options of a usable cover
    EXPECT_FALSE(Scene::Visible(4, 1));

    m_frame.SetMapCovered(1, 0); // the same cover again: the kind stays
    EXPECT_EQ(m_frame.m_nCoverKind, 1);

    m_frame.m_bCarSync = 0;
    m_frame.SetMapCovered(0, 0);
    EXPECT_EQ(m_frame.m_bMapCovered, 0u);
    EXPECT_FALSE(Scene::GroupVisible(6));
    EXPECT_TRUE(Scene::GroupVisible(4));
    EXPECT_TRUE(Scene::Visible(4, 1));
    EXPECT_FALSE(Scene::Visible(4, 4));
    EXPECT_TRUE(Scene::Visible(4, 9)); // the free map's return button
    EXPECT_TRUE(Scene::Visible(4, 5));
}

// The clock widget shows no time before the receiver has given one: neither when the
// route-choice view closes nor when a cover is lifted.
TEST_P(MapSetup, TheClockStaysHiddenUntilTheTimeIsKnown)
{
    g_Gps.InvalidateLocalTime();
    g_Gps.m_bClockSet = 0;
    g_Profile.Byte(PS_SCREEN, 56) = 1; // 시계표시
    m_frame.m_bClockFeature = 1;
    Init(1);
    ASSERT_FALSE(Scene::Visible(17, 0));
    m_frame.SetMapStateOverView(1, 1);
    m_frame.SetMapStateOverView(0, 1);
    EXPECT_FALSE(Scene::Visible(17, 0)) << "after the route-choice view";
    EXPECT_FALSE(Scene::Visible(17, 11));
    m_frame.SetMapCovered(1, 0);
    m_frame.SetMapCovered(0, 0);
    EXPECT_FALSE(Scene::Visible(17, 0)) << "after a cover";
    EXPECT_FALSE(Scene::Visible(17, 11));
}

// With the turn list shown (TBT모드) the traffic-summary popup stands beside it, clear of every
// row of the list; with the list gone it is back in its place.
TEST_P(MapSetup, TheTrafficSummaryStandsBesideTheTurnList)
{
    Init(1);
    const RECT home = Scene::Rect(26, 0);
    m_frame.ShowTbtList();
    const RECT beside = Scene::Rect(26, 0);
    const RECT list = Scene::Rect(3, 0);
    EXPECT_GE(beside.left, list.right) << "clear of the turn list's rows";
    EXPECT_EQ(beside.top, home.top);
    EXPECT_LE(Scene::Rect(26, 2).right, 732) << "left of the right column";
    m_frame.HideTbtList(0);
    EXPECT_EQ(Scene::Rect(26, 0).left, home.left);
}

TEST_P(MapSetup, QuickButtonsFollowOnlyAllowedChanges)
{
    Init(1);
    const struct {
        const char* what;
        int screenState;
        DWORD before;
        int on;
        DWORD after;
        bool applied;
    } kRows[] = {
        {"on", 0, 0, 1, 1, true},
        {"off", 0, 1, 0, 0, true},
        {"the same value", 0, 1, 1, 1, false},
        {"split screen 3", 3, 0, 1, 0, false},
        {"split screen 4 ignores off", 4, 1, 0, 1, false},
        {"split screen 4 takes on", 4, 0, 1, 1, true},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.what);
        m_frame.m_nScreenState = static_cast<BYTE>(row.screenState);
        m_frame.m_bQuickButtons = row.before;
        // The handle 4:38 shows only after "off" (step 56) and hides after "on" (step 55).
        g_MugStage.SetObjectVisible(u"MapMenu", 4, 38, row.before == 0);
        m_frame.SetQuickButtons(row.on);
        EXPECT_EQ(m_frame.m_bQuickButtons, row.after);
        const bool handle = Scene::Visible(4, 38);
        EXPECT_EQ(handle, row.applied ? row.on == 0 : row.before == 0);
    }
}

TEST_P(MapSetup, RouteHooksArrangeTheRouteObjects)
{
    Init(1);
    g_route.routeCount = 1;
    g_route.selectedRoute = 0;
    g_route.selectedType = 1;
    g_route.waypointCount = 2;
    m_frame.m_nDragPoint = 3;
    m_frame.m_bRoutePointDrag = 1;
    m_frame.m_nWaypointMarkState = 2;
    g_MugStage.SetObjectRangeCheck(u"MapMenu", 6, 21, 27, 1);
    g_RP.ClearAll(0);
    for (int n = 0; n < 2; ++n) {
        RoutePoint& w = *g_RP.GetWaypoint(n);
        w.byValid = 1;
        w.searchLon = 45700000 + n;
        w.searchLat = 13500000 + n;
    }
    m_frame.OnRouteSet();
    // Waypoints written in place are not counted, so ClearAll leaves them: they go by hand.
    g_RP.ClearAll(0);
    for (int n = 0; n < 2; ++n)
        *g_RP.GetWaypoint(n) = RoutePoint{};
    EXPECT_TRUE(Scene::Visible(4, 10));
    EXPECT_EQ(Scene::Text(4, 10), u"추천");
    EXPECT_FALSE(Scene::Flag(6, 22, MUG_FLAG_CHECKED)); // the route options reset
    EXPECT_EQ(m_frame.m_nDragPoint, -1);
    EXPECT_EQ(m_frame.m_bRoutePointDrag, 0u);
    EXPECT_EQ(m_frame.m_nWaypointMarkState, 0);
    // The flags stay on the map, each at its own waypoint.
    EXPECT_EQ(m_fixture.m_fakes.disp.CallsOf("SetRoutePointMark"),
              (std::vector<std::string>{"Disp.SetRoutePointMark(2,45700000,13500000,0,0)",
                                        "Disp.SetRoutePointMark(3,45700001,13500001,0,0)"}));

    m_frame.m_stRouteSetTime.wYear = 2026;
    g_route = FrameRouteView{};
    g_MugStage.SetObjectRangeVisible(u"MapMenu", 0, 26, 27, 1);
    g_MugStage.SetObjectVisible(u"MapMenu", 9, 11, 1);
    m_frame.OnRouteCleared();
    EXPECT_FALSE(Scene::Visible(4, 10));
    EXPECT_FALSE(Scene::Visible(0, 26));
    EXPECT_FALSE(Scene::Visible(9, 11));
    EXPECT_EQ(Scene::Object(9, 12)->GetImageIndex(), 2); // the label without a route
    EXPECT_EQ(m_frame.m_stRouteSetTime.wYear, 0);
}

// A menu screen that notes its entries.
class EnteredMenu : public IMenuScreen {
public:
    void SetOwner(HWND) override {}
    void Release() override {}
    void Enter(LPARAM param) override { entries.push_back(param); }
    void OnReturn(LPARAM) override {}
    void Leave() override {}
    void Paint(HDC) override {}
    int GetMenuId() override { return 0; }
    LRESULT OnWidgetEvent(int, LPARAM, int) override { return -1; }
    void Redraw() override {}
    std::vector<LPARAM> entries;
};

TEST_P(MapSetup, MenuOpenedAtADepthBecomesCurrentOverAnUncoveredMap)
{
    Init(1);
    EnteredMenu menu;
    m_frame.m_pMenuTable[21] = &menu;
    m_frame.SetMapCovered(1, 0);
    m_frame.ShowMenuAtDepth(21, 2, 77);
    EXPECT_EQ(m_frame.m_nMenuDepth, 2);
    EXPECT_EQ(m_frame.m_nMenuStack[2], 21);
    EXPECT_EQ(m_frame.m_pCurMenu, &menu);
    EXPECT_EQ(m_frame.m_nScreenState, 1);
    EXPECT_NE(m_frame.m_dwMenuShowTick, 0u);
    EXPECT_EQ(m_frame.m_bMapCovered, 0u);
    EXPECT_EQ(menu.entries, std::vector<LPARAM>{77});
    EXPECT_EQ(m_fixture.m_fakes.disp.CallsOf("ClearDispParcel").size(), 1u);
    // A menu id without a screen, or a depth past the stack, opens nothing.
    m_frame.ShowMenuAtDepth(22, 0, 1);
    m_frame.ShowMenuAtDepth(21, MENU_TABLE_SIZE, 1);
    EXPECT_EQ(m_frame.m_pCurMenu, &menu);
    EXPECT_EQ(menu.entries.size(), 1u);
    m_frame.m_pMenuTable[21] = nullptr;
    m_frame.m_pCurMenu = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Scenes, MapSetup, testing::Values(MapSceneSource::Uniform, MapSceneSource::Basic6),
                         [](const testing::TestParamInfo<MapSceneSource>& info) {
                             return std::string(MapSceneName(info.param));
                         });

} // namespace

namespace {

// The stage hands an image object to the owner draw only while it holds a text: every object of
// the built scene that a painter draws whole (its figures, names, lines and pictures all come from
// the program) holds one from the scene file on, else it shows as a plain face.
TEST(MapSceneFile, ObjectsDrawnWholeByThePainterHoldATextFromTheStart)
{
    Fixture fixture;
    MapSceneOnStage scene(MapSceneSource::Basic6);
    ASSERT_TRUE(scene.Loaded());
    g_MugStage.ShowScene(u"MapMenu");
    struct Painted {
        int g, first, last;
        const char* what;
    } const painted[] = {
        {0, 25, 25, "leader line of the selected traffic icon"},
        {0, 27, 27, "distance of the along-route target"},
        {6, 30, 30, "route menu's scale label"},
        {7, 3, 4, "route type and route name"},
        {7, 8, 11, "first alternative's row"},
        {7, 13, 16, "second alternative's row"},
        {7, 18, 21, "third alternative's row"},
        {7, 23, 25, "detour ranges"},
        {7, 36, 38, "distances of the route"},
        {8, 3, 4, "route choice's label and name"},
        {9, 5, 6, "route progress: place and distance"},
        {9, 8, 9, "route progress: times"},
        {10, 8, 8, "simulation progress bar"},
        {19, 3, 5, "traffic message's text and times"},
        {26, 1, 1, "guidance overlay picture"},
    };
    for (const Painted& p : painted)
        for (int o = p.first; o <= p.last; ++o) {
            SCOPED_TRACE(testing::Message() << p.g << ":" << o << " " << p.what);
            ASSERT_NE(MapSceneOnStage::Object(p.g, o), nullptr);
            EXPECT_FALSE(MapSceneOnStage::Text(p.g, o).empty());
        }
}

} // namespace

} // namespace map_setup_test
