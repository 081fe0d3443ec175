// The popups about a place, on the scene the build compiles from ui/ (basic6.mug): a tap on the
// map, a place shown from a menu (a photo's, a course's), a station along the route and a traffic
// message's incident each centre the map on the place and then open their popup. The place stays
// in sight beside the popup: the map's middle, the cursor mark drawn there and the selected marker
// raised above it lie outside every object of the popup, with the panels on the left and on the
// right, while guidance goes on (the turn panel in each of its states) and the map's keys are up;
// the popup lies over neither the turn panel nor a map key.
#include "app/CMainFrame.h"
#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "fakes/FakeEngineSet.h"
#include "guidance/RGDataViewer.h"
#include "guidance/SnapshotBuilder.h"
#include "mapscreen/MapSceneFixture.h"
#include "nav/CRGData.h"
#include "nav/FakeGuideRoute.h"
#include "platform/Text.h"
#include "support/ProfileSandbox.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace popups_beside_the_place {

namespace {

using Scene = MapSceneOnStage;

constexpr int kOverlay = 0, kMapKeys = 4, kPointPopup = 5, kTurnPanel = 11, kResultPopup = 18, kRtmPopup = 19;

bool Overlap(const RECT& a, const RECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::string Where(int g, int o)
{
    const RECT r = Scene::Rect(g, o);
    return std::to_string(g) + ":" + std::to_string(o) + " (" + std::to_string(r.left) + "," + std::to_string(r.top) +
           ")-(" + std::to_string(r.right) + "," + std::to_string(r.bottom) + ")";
}

// The grounds of the turn panel's states (full, compact, second turn, turn mode, direction and
// point-name bands, junction name): with the panels on the right the scene's mirror carries them
// over, while the texts on them take rectangles of their own.
bool IsBand(int o)
{
    return o == 0 || o == 1 || o == 9 || o == 14 || o == 15 || o == 16 || o == 23 || o == 25;
}

struct PanelState {
    const char* what;
    void (*build)(SnapshotBuilder&);
};

const PanelState kPanelStates[] = {
    {"no guidance", nullptr},
    {"the full panel",
     [](SnapshotBuilder& b) { b.Status(0).TurnDistance(685).Turn(2, 255, 1, 1, 0).TurnName(u"원효로"); }},
    {"the compact panel", [](SnapshotBuilder& b) { b.Status(0).TurnDistance(685).Turn(2, 255, 1, 1, 0); }},
    {"the turn near, the road beyond",
     [](SnapshotBuilder& b) {
         b.Status(1).TurnDistance(90).Turn(2, 3, 1, 1, 400).Directions(u"백범로", u"").TurnName(u"원효주차장");
     }},
};

// The place every popup is about, where the map is centred.
constexpr LONG kLon = 45700000, kLat = 13510000;

class PopupsBesideThePlace : public ::testing::Test {
protected:
    PopupsBesideThePlace()
    {
        g_Profile.Init();
        ProfileDefaults(g_Profile);
        g_Modules.LoadModules(MODULE_MGDI | MODULE_DISP | MODULE_RG | MODULE_MS);
        g_MugStage.ShowScene(u"MapMenu");
        g_pFrame = &frame;
        route.active = 0;
        fakes.disp.keepViews = true;
        fakes.disp.level = 8;
        frame.m_nMapLevel = 8;
        // The map centred on the place: its position is drawn at the view's middle.
        fakes.disp.project = [this](const LonLat& at, POINT* pt) {
            if (at.lon != kLon || at.lat != kLat)
                return 0;
            *pt = Middle();
            return 1;
        };
        frame.StoreLayoutRects();
        viewer().Init();
        viewer().Reset();
    }
    ~PopupsBesideThePlace() override
    {
        frame.SetPoiDisplayMode(0, 0);
        g_pFrame = nullptr;
        MugStage::SetDrawInterface(nullptr); // the set-up's, taken from the engines unloaded here
        g_Modules.UnloadModules(MODULE_ALL);
    }
    RGDataViewer& viewer() { return *frame.m_pRGDataViewer; }

    POINT Middle() const
    {
        const RECT& v = fakes.disp.views[0];
        return POINT{(v.left + v.right) / 2, (v.top + v.bottom) / 2};
    }

    void Guide(const PanelState& s)
    {
        viewer().ClearPanel();
        if (!s.build)
            return;
        SnapshotBuilder b;
        s.build(b);
        b.Into(snapshot);
        UpdateRGData(&viewer(), &snapshot);
    }

    // The map free (its keys up, the cursor mark at the middle), in the full-screen layout, with
    // the turn-list key of the guidance and the traffic keys shown.
    void FreeMap()
    {
        frame.m_nTrafficMode = 2;
        frame.m_bQuickButtons = 1;
        frame.InitMapMenu();
        frame.SetMapViewLayout(0);
        frame.SetCarSync(0);
        frame.UpdateMapMenu(3);
        g_MugStage.SetObjectVisible(u"MapMenu", kMapKeys, 43, TRUE);
    }

    // The marks drawn at the map's middle: the cursor mark, and a place's marker with its
    // selection frame as the marker painter lays them over the place.
    std::vector<std::pair<std::string, RECT>> MarksAtTheMiddle()
    {
        const POINT m = Middle();
        std::vector<std::pair<std::string, RECT>> marks = {
            {"the map's middle", RECT{m.x - 1, m.y - 1, m.x + 1, m.y + 1}}};
        const RECT cursor = Scene::Rect(kOverlay, 0);
        EXPECT_TRUE(cursor.left < m.x && m.x < cursor.right && cursor.top < m.y && m.y < cursor.bottom)
            << "the cursor mark " << Where(kOverlay, 0) << " is not drawn at the middle";
        marks.push_back({"the cursor mark " + Where(kOverlay, 0), cursor});
        frame.m_nSearchMode = 0;
        frame.m_nSearchMarkerSel = 0;
        EXPECT_EQ(frame.DrawSearchMarker(0, kLon, kLat, 0, 0, 0), 1) << "the place's marker";
        marks.push_back({"the marker " + Where(kOverlay, 1), Scene::Rect(kOverlay, 1)});
        marks.push_back({"its selection " + Where(kOverlay, 2), Scene::Rect(kOverlay, 2)});
        frame.m_nSearchMode = -1;
        frame.m_nSearchMarkerSel = -1;
        return marks;
    }

    ProfileSandbox sandbox;
    FakeEngineSet fakes{g_Modules};
    Scene scene{MapSceneSource::Basic6};
    CMainFrame frame;
    FakeGuideRoute route;
    CRGData snapshot;
};

// One popup about the place, opened as the program opens it; its group.
struct PopupCase {
    const char* what;
    int group;
    void (*open)(CMainFrame&);
    void (*close)(CMainFrame&);
};

void StationPrices(CMainFrame& f)
{
    for (WORD& price : f.m_SelectedOil.price)
        price = 1700;
    u16cpy(f.m_SelectedOil.name, std::size(f.m_SelectedOil.name), u"청파충전소");
}

const PopupCase kPopups[] = {
    {"a tap on the map: the point popup with the spot's address", kPointPopup,
     [](CMainFrame& f) {
         f.m_ptMapCursor = POINT{kLon, kLat};
         f.ShowPointPopup(0);
     },
     [](CMainFrame& f) { f.ClosePointPopup(0); }},
    {"a place shown from a menu (a photo's, a course's): the popup with its name and every button", kPointPopup,
     [](CMainFrame& f) {
         f.m_ptMapCursor = POINT{kLon, kLat};
         f.ShowPointPopup(0);
         g_MugStage.SetObjectRangeVisible(u"MapMenu", kPointPopup, 0, 17, TRUE);
     },
     [](CMainFrame& f) { f.ClosePointPopup(0); }},
    {"a station along the route with five prices, under the along-route page", kResultPopup,
     [](CMainFrame& f) {
         f.SetPoiDisplayMode(1, 3);
         StationPrices(f);
         f.m_nSearchKind = 0;
         f.UpdateMapMenu(32);
     },
     [](CMainFrame& f) { f.SetPoiDisplayMode(0, 0); }},
    {"a place found on the map without prices, over the category page", kResultPopup,
     [](CMainFrame& f) {
         f.SetPoiDisplayMode(1, 0);
         f.m_nSearchKind = 2;
         f.UpdateMapMenu(32);
     },
     [](CMainFrame& f) { f.SetPoiDisplayMode(0, 0); }},
    {"a theme place", kResultPopup,
     [](CMainFrame& f) {
         f.SetPoiDisplayMode(1, 0);
         f.m_nSearchKind = 4;
         f.UpdateMapMenu(32);
     },
     [](CMainFrame& f) { f.SetPoiDisplayMode(0, 0); }},
    {"a traffic message's incident: its description, times and keys", kRtmPopup,
     [](CMainFrame& f) { f.UpdateMapMenu(33); }, [](CMainFrame& f) { f.CloseRtmPopup(); }},
};

} // namespace

TEST_F(PopupsBesideThePlace, ThePlaceStaysInSightBesideItsPopupClearOfTheTurnPanelAndTheMapKeys)
{
    ASSERT_TRUE(scene.Loaded());
    for (int side : {0, 1}) {
        if (side == 1)
            frame.ApplyGuidePanelLayout();
        ASSERT_EQ(frame.m_nGuideSide, side);
        for (const PanelState& state : kPanelStates)
            for (const PopupCase& popup : kPopups) {
                SCOPED_TRACE(std::string(popup.what) + ", " + state.what +
                             (side ? ", panels on the right" : ", panels on the left"));
                Guide(state);
                FreeMap();
                std::vector<int> panel = Scene::DrawnObjects(kTurnPanel);
                if (side == 1)
                    std::erase_if(panel, [](int o) { return !IsBand(o); });
                const std::vector<std::pair<std::string, RECT>> marks = MarksAtTheMiddle();

                popup.open(frame);
                const std::vector<int> shown = Scene::DrawnObjects(popup.group);
                ASSERT_FALSE(shown.empty()) << "the popup is drawn";
                std::vector<std::string> covered;
                for (int p : shown) {
                    const RECT r = Scene::Rect(popup.group, p);
                    for (const auto& [what, mark] : marks)
                        if (Overlap(r, mark))
                            covered.push_back(Where(popup.group, p) + " over " + what);
                    for (int o : panel)
                        if (Overlap(r, Scene::Rect(kTurnPanel, o)))
                            covered.push_back(Where(popup.group, p) + " over the turn panel's " + Where(kTurnPanel, o));
                    for (int k : Scene::DrawnObjects(kMapKeys))
                        if (Overlap(r, Scene::Rect(kMapKeys, k)))
                            covered.push_back(Where(popup.group, p) + " over the map key " + Where(kMapKeys, k));
                }
                EXPECT_EQ(covered, std::vector<std::string>{});
                popup.close(frame);
            }
    }
}

// The leader line from the selected place (its marker drawn at the map's middle, the line's start
// the marker's selection frame as the painter lays it) ends on the place's own popup, with the
// panels on the left and on the right: never under the turn panel, never on the bare map.
TEST_F(PopupsBesideThePlace, TheLeaderLineJoinsThePlaceToItsOwnPopup)
{
    ASSERT_TRUE(scene.Loaded());
    for (int side : {0, 1}) {
        if (side == 1)
            frame.ApplyGuidePanelLayout();
        ASSERT_EQ(frame.m_nGuideSide, side);
        for (const PopupCase& popup : kPopups) {
            if (popup.group == kPointPopup)
                continue; // the point popup draws no line
            SCOPED_TRACE(std::string(popup.what) + (side ? ", panels on the right" : ", panels on the left"));
            Guide(kPanelStates[1]);
            FreeMap();
            popup.open(frame);
            frame.m_nSearchMode = 2;
            frame.m_nSearchMarkerSel = 0;
            ASSERT_EQ(frame.DrawSearchMarker(0, kLon, kLat, 0, 0, 0), 1);
            ASSERT_NE(g_MugStage.IsObjectVisible(u"MapMenu", kOverlay, 25), 0) << "the line is drawn";
            const RECT end = Scene::Rect(kOverlay, 25);
            fakes.mgdi.ClearCalls();
            frame.OwnerDraw(u"MapMenu", kOverlay, 25, end.left, end.top, end.right, end.bottom, nullptr, nullptr, 0, 0);
            const std::vector<std::string> lines = fakes.mgdi.CallsOf("DrawLines");
            ASSERT_EQ(lines.size(), 1u);
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            ASSERT_EQ(std::sscanf(lines[0].c_str(), "DrawLines(%d:%d %d:%d)", &x0, &y0, &x1, &y1), 4) << lines[0];
            const RECT from = Scene::Rect(kOverlay, 2);
            EXPECT_EQ(x0, from.left);
            EXPECT_EQ(y0, from.top);
            // The end lies on one of the popup's drawn objects (its edge counts).
            bool onPopup = false;
            for (int o : Scene::DrawnObjects(popup.group)) {
                const RECT r = Scene::Rect(popup.group, o);
                onPopup = onPopup || (r.left <= x1 && x1 <= r.right && r.top <= y1 && y1 <= r.bottom);
            }
            EXPECT_TRUE(onPopup) << "the line ends at " << x1 << "," << y1;
            for (int o : Scene::DrawnObjects(kTurnPanel)) {
                const RECT r = Scene::Rect(kTurnPanel, o);
                EXPECT_FALSE(r.left < x1 && x1 < r.right && r.top < y1 && y1 < r.bottom)
                    << "the line ends under the turn panel's " << Where(kTurnPanel, o);
            }
            frame.m_nSearchMode = -1;
            frame.m_nSearchMarkerSel = -1;
            popup.close(frame);
        }
    }
}

} // namespace popups_beside_the_place
