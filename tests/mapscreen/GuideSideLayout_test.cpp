// The map screen on either side of the guidance panels ("안내화면배치" 좌 and 우), on the scene the
// build compiles from ui/ (basic6.mug): the side switch mirrors the scene and puts back what the
// mirror must not flip. On both sides the turn panel's texts lie on the panel's own ground, each
// distance before its unit, clear of the speed camera's box and the map keys; the bottom bar gives
// each label its own value beside it; the clock and the driving information's odometer read their
// digits in order; the simulation panel
// keeps its keys in order and the driven part on its track; the lists beside the map (highway
// lists, turn list) lie on their grounds.
#include "mapscreen/TurnPanelOnScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace guide_side_layout_test {

namespace {

using Scene = MapSceneOnStage;

constexpr int kOverlay = 0, kMapKeys = 4, kBottomBar = 9, kSimulation = 10, kTurnPanel = 11, kClock = 17,
              kDriveInfo = 27;

std::string Describe(int g, int o)
{
    const RECT r = Scene::Rect(g, o);
    return std::to_string(g) + ":" + std::to_string(o) + " (" + std::to_string(r.left) + "," + std::to_string(r.top) +
           ")-(" + std::to_string(r.right) + "," + std::to_string(r.bottom) + ")";
}

bool Overlap(const RECT& a, const RECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Inside(const RECT& inner, const RECT& outer)
{
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

// The turn panel's grounds: full, compact, second turn, turn mode, direction and point-name bands,
// junction name.
bool IsGround(int o)
{
    return o == 0 || o == 1 || o == 9 || o == 14 || o == 15 || o == 16 || o == 23 || o == 25;
}

// Figures and the units that follow them.
constexpr std::pair<int, int> kTurnFigures[] = {{4, 5}, {12, 13}, {20, 21}};

struct PanelState {
    const char* what;
    void (*build)(SnapshotBuilder&);
};

const PanelState kStates[] = {
    {"full: a turn and its road",
     [](SnapshotBuilder& b) { b.Status(0).TurnDistance(685).Turn(2, 255, 1, 1, 0).TurnName(u"원효로"); }},
    {"turn mode: the turn near, a second turn, the road beyond",
     [](SnapshotBuilder& b) {
         b.Status(1).TurnDistance(290).Turn(2, 3, 1, 1, 725).Directions(u"백범로", u"").TurnName(u"원효주차장");
     }},
    {"full again after turn mode", [](SnapshotBuilder& b) {
         b.Status(0).TurnDistance(1500).Turn(3, 255, 1, 1, 0).TurnName(u"용산로6길");
     }}};

class GuideSideLayout : public TurnPanelOnScene {
protected:
    GuideSideLayout()
    {
        // The map on the whole screen.
        fakes.disp.keepViews = true;
        fakes.disp.views[0] = RECT{0, 0, 800, 480};
    }
    void Guide(const PanelState& s) { TurnPanelOnScene::Guide(s.build); }
    // The scene on the given side (the scene is loaded for the left).
    void OnSide(int side)
    {
        if (frame.m_nGuideSide != side)
            frame.ApplyGuidePanelLayout();
        ASSERT_EQ(frame.m_nGuideSide, side);
    }

    // The drawn turn panel: every text and figure on one of its drawn grounds, every unit right
    // after its figure, nothing of it over the speed camera's box or the given map keys.
    static void ExpectTurnPanelInOrder(const std::vector<int>& keys)
    {
        // The speed camera's box as its alert shows it: the icon, the distance and the limit.
        constexpr int kCamera[] = {12, 14, 18};
        const std::vector<int> panel = Scene::DrawnObjects(kTurnPanel);
        ASSERT_FALSE(panel.empty());
        std::vector<std::string> astray, covering;
        for (int o : panel) {
            if (IsGround(o))
                continue;
            bool grounded = false;
            for (int g : panel)
                grounded = grounded || (IsGround(g) && Inside(Scene::Rect(kTurnPanel, o), Scene::Rect(kTurnPanel, g)));
            if (!grounded)
                astray.push_back(Describe(kTurnPanel, o));
        }
        EXPECT_EQ(astray, std::vector<std::string>{}) << "off the panel's ground";
        for (const auto& [figure, unit] : kTurnFigures)
            if (Scene::Drawn(kTurnPanel, figure) && Scene::Drawn(kTurnPanel, unit)) {
                const RECT f = Scene::Rect(kTurnPanel, figure), u = Scene::Rect(kTurnPanel, unit);
                EXPECT_TRUE(u.left >= f.right && u.left - f.right <= 4)
                    << "the unit " << Describe(kTurnPanel, unit) << " right after " << Describe(kTurnPanel, figure);
            }
        for (int o : panel) {
            for (int camera : kCamera)
                if (Overlap(Scene::Rect(kTurnPanel, o), Scene::Rect(kOverlay, camera)))
                    covering.push_back(Describe(kTurnPanel, o) + " over the camera's " + Describe(kOverlay, camera));
            for (int key : keys)
                if (Overlap(Scene::Rect(kTurnPanel, o), Scene::Rect(kMapKeys, key)))
                    covering.push_back(Describe(kTurnPanel, o) + " over the key " + Describe(kMapKeys, key));
        }
        EXPECT_EQ(covering, std::vector<std::string>{});
    }
};

// On both sides, and back on the left, in each state of the panel: every text and figure of the
// panel on one of its drawn grounds, every unit right after its figure, nothing of the panel over
// the speed camera's box or the map keys.
TEST_F(GuideSideLayout, TheTurnPanelsTextsLieOnItsGroundInReadingOrder)
{
    ASSERT_TRUE(scene.Loaded());
    for (int side : {1, 0, 1}) {
        OnSide(side);
        const std::vector<int> keys = Scene::DrawnObjects(kMapKeys);
        for (const PanelState& s : kStates) {
            SCOPED_TRACE(std::string(s.what) + (side ? ", panels on the right" : ", panels on the left"));
            Guide(s);
            ExpectTurnPanelInOrder(keys);
        }
    }
}

// With the panels on the right the split screen brings the turn panel's arrow and distances to
// the map's half on the left, and leaving it takes them back: on either, each distance before its
// unit; back on the whole map, the panel as before the split.
TEST_F(GuideSideLayout, TheSplitScreenKeepsTheTurnPanelsDistancesBeforeTheirUnits)
{
    ASSERT_TRUE(scene.Loaded());
    g_Profile.Byte(PS_SCREEN, 53) = 1; // "안내화면배치" 우: the panels on the split side
    OnSide(1);
    for (LPARAM layout : {0, 2}) {
        frame.OnCmdPipMode(0, layout);
        for (const PanelState& s : kStates) {
            SCOPED_TRACE(std::string(layout == 0 ? "the split screen, half, " : "the whole map again, ") + s.what);
            Guide(s);
            if (layout == 2) {
                ExpectTurnPanelInOrder({});
                continue;
            }
            for (const auto& [figure, unit] : kTurnFigures)
                if (Scene::Drawn(kTurnPanel, figure) && Scene::Drawn(kTurnPanel, unit)) {
                    const RECT f = Scene::Rect(kTurnPanel, figure), u = Scene::Rect(kTurnPanel, unit);
                    EXPECT_TRUE(f.right <= 400 && u.left >= f.right && u.left - f.right <= 4)
                        << "the unit " << Describe(kTurnPanel, unit) << " right after " << Describe(kTurnPanel, figure)
                        << " on the map's half";
                }
        }
    }
}

// The bottom bar, the clock, the odometer and the simulation panel on both sides: each label of the
// bar right before its own value, the clock's and the odometer's digits and the simulation's keys
// from left to right in their order, the driven part on its track from the track's start.
TEST_F(GuideSideLayout, TheBarTheClockAndTheSimulationReadInOrder)
{
    ASSERT_TRUE(scene.Loaded());
    // Label, the value that follows it: place, distance, the time's mark with the remaining time
    // or with the AM/PM mark and the arrival time.
    constexpr std::pair<int, int> kBarPairs[] = {{10, 5}, {11, 6}, {12, 9}, {12, 13}, {13, 8}};
    // Clock: the date's digits and weekday, the time's mark, digits and colon.
    const std::vector<int> kClockRows[] = {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10, 11}};
    // The driving-information panel's odometer: its digits, then the unit.
    const std::vector<int> kOdometer = {22, 23, 24, 25, 26};
    // Slower, stop, pause, faster, the track, the option, fold.
    const std::vector<int> kSimulationKeys = {1, 2, 3, 4, 18, 7, 5};
    for (int side : {0, 1, 0}) {
        OnSide(side);
        SCOPED_TRACE(side ? "panels on the right" : "panels on the left");
        for (const auto& [label, value] : kBarPairs) {
            const RECT l = Scene::Rect(kBottomBar, label), v = Scene::Rect(kBottomBar, value);
            EXPECT_TRUE(v.left >= l.right && v.left - l.right <= 4)
                << Describe(kBottomBar, value) << " beside its label " << Describe(kBottomBar, label);
        }
        const auto inOrder = [](int g, const std::vector<int>& row) {
            for (std::size_t i = 1; i < row.size(); ++i)
                EXPECT_GE(Scene::Rect(g, row[i]).left, Scene::Rect(g, row[i - 1]).right)
                    << Describe(g, row[i]) << " after " << Describe(g, row[i - 1]);
        };
        for (const std::vector<int>& row : kClockRows)
            inOrder(kClock, row);
        inOrder(kDriveInfo, kOdometer);
        inOrder(kSimulation, kSimulationKeys);
        // The driven part (which the program cuts at the knob) over the track, from its start.
        const RECT track = Scene::Rect(kSimulation, 18), driven = Scene::Rect(kSimulation, 8);
        EXPECT_EQ(driven.left, track.left) << Describe(kSimulation, 8) << " on " << Describe(kSimulation, 18);
        EXPECT_EQ(driven.right, track.right) << Describe(kSimulation, 8) << " on " << Describe(kSimulation, 18);
    }
}

// The guidance pane's highway lists and the turn list, which the program moves across by their
// widths for the panels on the right, on both sides: every object of a list within its ground
// (left to right), on the screen.
TEST_F(GuideSideLayout, TheListsBesideTheMapLieOnTheirGrounds)
{
    ASSERT_TRUE(scene.Loaded());
    const struct {
        const char* what;
        int group, first, last, ground;
    } kLists[] = {{"the small highway list", 1, 9, 79, 16},
                  {"the open highway list", 2, 1, 28, 0},
                  {"the highway list's page", 2, 29, 100, 36},
                  {"the turn list", 3, 0, 45, 46}};
    for (int side : {1, 0}) {
        OnSide(side);
        SCOPED_TRACE(side ? "panels on the right" : "panels on the left");
        for (const auto& list : kLists) {
            const RECT ground = Scene::Rect(list.group, list.ground);
            EXPECT_TRUE(ground.left >= 0 && ground.right <= 800) << list.what << " " << Describe(list.group, list.ground);
            std::vector<std::string> astray;
            for (int o = list.first; o <= list.last; ++o) {
                const RECT r = Scene::Rect(list.group, o);
                if (r.right > r.left && (r.left < ground.left || r.right > ground.right))
                    astray.push_back(Describe(list.group, o));
            }
            EXPECT_EQ(astray, std::vector<std::string>{}) << list.what << " off " << Describe(list.group, list.ground);
        }
    }
}

} // namespace

} // namespace guide_side_layout_test
