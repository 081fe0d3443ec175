// The turn panel in turn mode on the scene the build compiles from ui/ (basic6.mug): the direction
// text keeps clear of the mark beside it, whether it names a direction (the panel then widens its
// box to the left) or the goal, and the panel ends above the speedometer's digits at the map's left
// edge, whose digits end above the lane strip.
#include "guidance/RGDataViewer.h"

#include "app/CMainFrame.h"
#include "base/Profile.h"
#include "fakes/FakeEngineSet.h"
#include "guidance/SnapshotBuilder.h"
#include "mapscreen/MapSceneFixture.h"
#include "nav/CRouteSearch.h"
#include "nav/FakeGuideRoute.h"
#include "platform/Text.h"
#include "support/ProfileSandbox.h"

#include <gtest/gtest.h>

#include <algorithm>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace turn_mode_on_the_built_scene_test {

namespace {

using Scene = MapSceneOnStage;

constexpr int kSpeedDigitHeight = 24; // icon_number_yellow, drawn from the read-out's top

class TurnModeOnTheBuiltScene : public ::testing::Test {
protected:
    TurnModeOnTheBuiltScene()
    {
        g_Profile.Init();
        g_MugStage.ShowScene(u"MapMenu");
        g_Modules.LoadModules(MODULE_MGDI | MODULE_DISP | MODULE_RG);
        g_pFrame = &frame;
        route.active = 0;
        viewer.Init();
        viewer.Reset();
    }
    ~TurnModeOnTheBuiltScene() override
    {
        g_pFrame = nullptr;
        g_Modules.UnloadModules(MODULE_ALL);
        *g_RP.GetGoal() = RoutePoint{};
    }

    ProfileSandbox sandbox;
    FakeEngineSet fakes{g_Modules};
    Scene scene{MapSceneSource::Basic6};
    CMainFrame frame;
    FakeGuideRoute route;
    CRGData snapshot;
    RGDataViewer viewer;
};

TEST_F(TurnModeOnTheBuiltScene, TheDirectionTextAndTheSpeedometerLieClearOfTheirNeighbours)
{
    ASSERT_TRUE(scene.Loaded());
    const struct {
        const char* what;
        const char16_t* direction; // none: the goal's name
        int mark;                  // frame of the mark 11:17
    } rows[] = {{"a direction", u"백범로", 4}, {"the goal's name", u"", 0}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        RoutePoint* goal = g_RP.GetGoal();
        *goal = RoutePoint{};
        goal->byValid = 1;
        u16cpy(goal->szName, 50, u"용산역");
        fakes.rg.Script("GetTollInfo", 0);
        viewer.Reset();
        SnapshotBuilder b;
        b.Status(1).TurnDistance(200).Turn(2, 255, 1, 1, 0).Directions(r.direction, u"").TurnName(u"용산로");
        b.Into(snapshot);
        snapshot.CopyOut(viewer.Block());
        viewer.UpdateTurnPanel(0);
        ASSERT_EQ(viewer.m_nPanelState, 1) << "turn mode";
        EXPECT_EQ(Scene::Object(11, 17)->GetImageIndex(), r.mark);
        EXPECT_FALSE(Scene::Text(11, 22).empty());
        const RECT text = Scene::Rect(11, 22), mark = Scene::Rect(11, 17), band = Scene::Rect(11, 16);
        EXPECT_GE(text.left, mark.right) << "the mark beside the text";
        EXPECT_LE(text.right, band.right) << "inside its band";
        EXPECT_TRUE(Scene::Visible(11, 24)) << "the turn point's name";
    }
    // Every object of turn mode (9-24) ends above the speedometer's digits.
    LONG bottom = 0;
    for (int o = 9; o <= 24; ++o)
        bottom = std::max(bottom, Scene::Rect(11, o).bottom);
    const RECT speed = Scene::Rect(0, 8);
    EXPECT_LE(bottom, speed.top);
    EXPECT_LE(speed.top + kSpeedDigitHeight, Scene::Rect(4, 24).top) << "the lane strip";
}

} // namespace

} // namespace turn_mode_on_the_built_scene_test
