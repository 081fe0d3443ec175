// The turn panel beside what opens over the map during guidance, on the scene the build compiles
// from ui/ (basic6.mug): the point popup (a tap on the map, a place shown from a menu) stands clear
// of the panel in each of its states, on either guidance side; the whole-route view takes the panel
// down with its figures, keeps it down while guidance goes on under the view, and gives it back,
// filled, when the view closes. A panel with its turn arrow is never drawn without its distance.
#include "mapscreen/TurnPanelOnScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace turn_panel_clearance_test {

namespace {

using Scene = MapSceneOnStage;

constexpr int kTurnPanel = 11, kPointPopup = 5, kRouteInfo = 7;

bool Overlap(const RECT& a, const RECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::string Describe(const RECT& r)
{
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

// What the driver sees of the turn panel that says nothing: its arrow without the distance under
// it, or the full panel's band without the road's name.
std::string EmptyPanel()
{
    if (!Scene::GroupVisible(kTurnPanel))
        return "";
    const auto saysNothing = [](int text) { return !Scene::Drawn(kTurnPanel, text) || Scene::Text(kTurnPanel, text).empty(); };
    if ((Scene::Drawn(kTurnPanel, 2) || Scene::Drawn(kTurnPanel, 3)) && saysNothing(4))
        return "the small arrow without its distance";
    if ((Scene::Drawn(kTurnPanel, 18) || Scene::Drawn(kTurnPanel, 19)) && saysNothing(20))
        return "the turn's arrow without its distance";
    if (Scene::Drawn(kTurnPanel, 0) && saysNothing(8))
        return "the full panel without the road's name";
    return "";
}

struct PanelState {
    const char* what;
    int state; // RGDataViewer panel state it draws
    void (*build)(SnapshotBuilder&);
};

const PanelState kStates[] = {
    {"full: a turn and its road", 2,
     [](SnapshotBuilder& b) { b.Status(0).TurnDistance(685).Turn(2, 255, 1, 1, 0).TurnName(u"원효로"); }},
    {"compact: a turn without names", 3, [](SnapshotBuilder& b) { b.Status(0).TurnDistance(685).Turn(2, 255, 1, 1, 0); }},
    {"turn mode: the turn near, the road beyond", 1,
     [](SnapshotBuilder& b) {
         b.Status(1).TurnDistance(90).Turn(2, 3, 1, 1, 400).Directions(u"백범로", u"").TurnName(u"원효주차장");
     }},
};

class TurnPanelClearance : public TurnPanelOnScene {
protected:
    void Guide(const PanelState& s) { TurnPanelOnScene::Guide(s.build); }
};

TEST_F(TurnPanelClearance, ThePointPopupStandsClearOfTheTurnPanel)
{
    ASSERT_TRUE(scene.Loaded());
    for (int side : {0, 1}) {
        if (side == 1)
            frame.ApplyGuidePanelLayout();
        ASSERT_EQ(frame.m_nGuideSide, side);
        for (const PanelState& s : kStates) {
            SCOPED_TRACE(std::string(s.what) + (side ? ", panels on the right" : ", panels on the left"));
            viewer().ClearPanel();
            Guide(s);
            ASSERT_EQ(viewer().m_nPanelState, s.state);
            const std::vector<int> panel = Scene::DrawnObjects(kTurnPanel);
            ASSERT_FALSE(panel.empty()) << "the panel is drawn";
            EXPECT_EQ(EmptyPanel(), "");
            // The popup as a menu shows a place with a course of places: its title and phone
            // line, every button.
            frame.UpdateMapMenu(11);
            g_MugStage.SetObjectRangeVisible(u"MapMenu", kPointPopup, 0, 17, 1);
            std::vector<std::string> covered;
            for (int p : Scene::DrawnObjects(kPointPopup))
                for (int o : panel)
                    if (Overlap(Scene::Rect(kPointPopup, p), Scene::Rect(kTurnPanel, o)))
                        covered.push_back("5:" + std::to_string(p) + " " + Describe(Scene::Rect(kPointPopup, p)) +
                                          " under 11:" + std::to_string(o) + " " + Describe(Scene::Rect(kTurnPanel, o)));
            EXPECT_EQ(covered, std::vector<std::string>{}) << "the popup under the turn panel";
            frame.UpdateMapMenu(12);
        }
    }
}

TEST_F(TurnPanelClearance, TheWholeRouteViewTakesThePanelDownAndGivesItBackFilled)
{
    ASSERT_TRUE(scene.Loaded());
    const struct {
        const char* what;
        int step;
    } views[] = {{"전체경로 with the distances", 19}, {"the route's alternatives", 15}, {"the route summary", 25}};
    for (const auto& v : views)
        for (const PanelState& s : kStates) {
            SCOPED_TRACE(std::string(v.what) + ", " + s.what);
            viewer().ClearPanel();
            Guide(s);
            ASSERT_FALSE(Scene::DrawnObjects(kTurnPanel).empty()) << "the panel is drawn before the view";
            // The view opens: its panels over the map, nothing of the turn panel over them.
            frame.UpdateMapMenu(v.step);
            frame.m_bOverView = 1;
            EXPECT_EQ(EmptyPanel(), "");
            EXPECT_EQ(Scene::DrawnObjects(kTurnPanel), std::vector<int>{}) << "the turn panel over the whole-route view";
            ASSERT_FALSE(Scene::DrawnObjects(kRouteInfo).empty()) << "the view's panel";
            // Guidance goes on under the view, and a menu closing over it restores the guidance panels.
            Guide(s);
            frame.RestoreGuidePanels();
            EXPECT_EQ(Scene::DrawnObjects(kTurnPanel), std::vector<int>{}) << "the turn panel back over the view";
            // The view closes: the next step draws the panel again, with what it says.
            frame.m_bOverView = 0;
            frame.UpdateMapMenu(16);
            Guide(s);
            EXPECT_EQ(viewer().m_nPanelState, s.state);
            EXPECT_FALSE(Scene::DrawnObjects(kTurnPanel).empty()) << "the panel after the view";
            EXPECT_EQ(EmptyPanel(), "");
        }
}

} // namespace

} // namespace turn_panel_clearance_test
