// Two panels over the map on the build's scene (basic6.mug): the nearby-facility panel that the
// shortcut bar's nearby key opens, with a row for each place found, none for a place not found, and
// a close key that a tap reaches and that closes it; and the result popup of a place found (its
// name, phone, prices and keys), which stands clear of the quick panel's pages it is opened from,
// of the map's side columns, the mini-map and the bottom bar.
#include "app/CMainFrame.h"
#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "mapscreen/MapSceneFixture.h"
#include "platform/Text.h"
#include "support/ProfileSandbox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace map_panels_layout {

bool Overlap(const RECT& a, const RECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Inside(const RECT& inner, const RECT& outer)
{
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

std::string Where(int g, int o)
{
    const RECT r = MapSceneOnStage::Rect(g, o);
    return std::to_string(g) + ":" + std::to_string(o) + " (" + std::to_string(r.left) + "," + std::to_string(r.top) +
           "-" + std::to_string(r.right) + "," + std::to_string(r.bottom) + ")";
}

// The objects of a group shown now that a driver sees (a rectangle larger than a point).
std::vector<int> Shown(int g)
{
    std::vector<int> out;
    for (int o = 0; o < 64; ++o) {
        if (!MapSceneOnStage::Object(g, o) || !MapSceneOnStage::Visible(g, o))
            continue;
        const RECT r = MapSceneOnStage::Rect(g, o);
        if (r.right - r.left > 2 && r.bottom - r.top > 2)
            out.push_back(o);
    }
    return out;
}

// The map's own keys and panels that a popup over the map leaves uncovered: the right column of
// map buttons (4:0-4:8), the traffic column's widest ground (4:31), the bottom bar (9:0) and the
// shortcut bar (14:0); and, shown unless the shortcut bar is, the mini-map with its buttons (16:2,
// 16:4, 16:5).
const std::vector<std::pair<int, int>> kMapKeys = {{4, 0}, {4, 1}, {4, 2}, {4, 3},  {4, 4}, {4, 5},
                                                   {4, 6}, {4, 7}, {4, 8}, {4, 31}, {9, 0}, {14, 0}};
const std::vector<std::pair<int, int>> kMiniMap = {{16, 2}, {16, 4}, {16, 5}};

// A place of the search, nearest first, at its distance.
PoiSearchRecord Place(const char16_t* name, DWORD metres, DWORD category)
{
    PoiSearchRecord r{};
    u16cpy(r.szName, 32, name);
    r.dwDistance = metres;
    r.dwCategory = category;
    r.lon = 45700000;
    r.lat = 13510000;
    r.wTelArea = 2;
    r.wTelExchange = 710;
    r.wTelLine = 1370;
    return r;
}

// The click a press and release at a point reached, as the stage reports it.
struct Clicked {
    int group = -1, object = -1;
};
Clicked g_clicked;
void RecordClick(const char16_t*, int group, int object, WORD, WORD, WORD)
{
    g_clicked = {group, object};
}

class MapPanelsLayoutTest : public ::testing::Test {
protected:
    MapPanelsLayoutTest()
    {
        g_Profile.Init();
        ProfileDefaults(g_Profile);
        g_Modules.LoadModules(MODULE_DISP | MODULE_MS | MODULE_MGDI | MODULE_RG);
        g_MugStage.ShowScene(u"MapMenu");
    }
    ~MapPanelsLayoutTest() override
    {
        g_MugStage.m_pfnClick = nullptr;
        frame.SetPoiDisplayMode(0, 0);
        frame.ShowNearbyPoiPanel(0);
        g_Modules.UnloadModules(MODULE_ALL);
    }

    ProfileSandbox sandbox;
    FakeEngineSet fakes{g_Modules};
    MapSceneOnStage scene{MapSceneSource::Basic6};
    CMainFrame frame;
};

// The bar's nearby key: the convenience store found within a kilometre, the two banks, no pharmacy
// within 20 km. The panel shows a row for each place found and none for a place not found, its title
// and close key above the rows, all inside its box, which stands between the map's side columns and
// above the bar's keys; a tap at the close key's middle reaches it and the panel is gone, its rows
// emptied.
TEST_F(MapPanelsLayoutTest, TheNearbyPanelShowsAPlacePerRowAndItsCloseKeyClosesIt)
{
    ASSERT_TRUE(scene.Loaded());
    fakes.ms.rows = {Place(u"가나다마트", 450, 70104), Place(u"이촌은행", 2634, 70104)};
    fakes.ms.Queue("PoiSearchAround", 1); // the convenience store, at the first radius
    fakes.ms.Queue("PoiSearchAround", 2); // the banks
    fakes.ms.Script("PoiSearchAround", 0); // no pharmacy at any radius
    frame.OnActivePanelButton(35);
    ASSERT_TRUE(MapSceneOnStage::GroupVisible(28));

    const struct {
        int object;
        bool shown;
        const char16_t* name;
    } rows[] = {{2, true, u"가나다마트"}, {3, false, nullptr}, {4, true, u"가나다마트"},
                {5, true, u"이촌은행"},  {6, false, nullptr}, {7, false, nullptr}};
    for (const auto& r : rows) {
        EXPECT_EQ(MapSceneOnStage::Visible(28, r.object), r.shown) << Where(28, r.object);
        const std::u16string text = MapSceneOnStage::Text(28, r.object);
        if (r.name) {
            EXPECT_NE(text.find(r.name), std::u16string::npos) << Where(28, r.object) << " " << Utf16ToUtf8(text.c_str());
        } else {
            EXPECT_TRUE(text.empty()) << Where(28, r.object);
        }
    }

    const RECT box = MapSceneOnStage::Rect(28, 0);
    const std::vector<int> shown = Shown(28);
    ASSERT_FALSE(shown.empty());
    for (int a : shown) {
        if (a == 0)
            continue;
        EXPECT_TRUE(Inside(MapSceneOnStage::Rect(28, a), box)) << Where(28, a) << " outside the box " << Where(28, 0);
        for (int b : shown) {
            if (b > a) {
                EXPECT_FALSE(Overlap(MapSceneOnStage::Rect(28, a), MapSceneOnStage::Rect(28, b)))
                    << Where(28, a) << " over " << Where(28, b);
            }
        }
    }
    EXPECT_TRUE(MapSceneOnStage::Visible(28, 1)) << "the close key";
    EXPECT_GE(MapSceneOnStage::Rect(28, 1).bottom - MapSceneOnStage::Rect(28, 1).top, 48) << Where(28, 1);
    for (const auto& [g, o] : kMapKeys)
        EXPECT_FALSE(Overlap(box, MapSceneOnStage::Rect(g, o))) << "the box over " << Where(g, o);
    for (int o = 34; o <= 40; ++o)
        EXPECT_FALSE(Overlap(box, MapSceneOnStage::Rect(14, o))) << "the box over the bar's key " << Where(14, o);

    // A finger at the close key's middle.
    g_MugStage.m_pfnClick = &RecordClick;
    g_clicked = {};
    const RECT close = MapSceneOnStage::Rect(28, 1);
    const int x = (close.left + close.right) / 2, y = (close.top + close.bottom) / 2;
    g_MugStage.OnLButtonDown(x, y);
    g_MugStage.OnLButtonUp(x, y);
    ASSERT_EQ(g_clicked.group, 28);
    ASSERT_EQ(g_clicked.object, 1) << "the tap reached another object";
    frame.RouteMapClick(u"MapMenu", g_clicked.group, g_clicked.object, 0, 0);
    EXPECT_FALSE(MapSceneOnStage::GroupVisible(28)) << "the panel stayed";
    for (int o = 2; o <= 7; ++o)
        EXPECT_TRUE(MapSceneOnStage::Text(28, o).empty()) << Where(28, o);

    // The bar's nearby key takes a tap again: the closed panel holds no taps to itself.
    g_MugStage.SetGroupVisible(u"MapMenu", 14, TRUE);
    g_MugStage.SetObjectVisible(u"MapMenu", 14, 35, TRUE);
    const RECT nearby = MapSceneOnStage::Rect(14, 35);
    g_clicked = {};
    g_MugStage.OnLButtonDown((nearby.left + nearby.right) / 2, (nearby.top + nearby.bottom) / 2);
    g_MugStage.OnLButtonUp((nearby.left + nearby.right) / 2, (nearby.top + nearby.bottom) / 2);
    EXPECT_EQ(g_clicked.group, 14) << "the bar's nearby key took no tap after the panel closed";
    EXPECT_EQ(g_clicked.object, 35);
}

// The result popup of a fuel station with its five prices, and of a theme place, over the quick
// panel's page it was opened from (the map's categories with their count, the favourites along the
// route with their count and the two cheapest-station keys): no object of the popup covers a key or
// text of the page, each lies inside the popup's box, its keys are a finger high, and the box
// leaves the map's side columns, the mini-map and the bars uncovered.
TEST_F(MapPanelsLayoutTest, TheResultPopupStandsClearOfTheQuickPanelAndTheMapsKeys)
{
    ASSERT_TRUE(scene.Loaded());
    frame.m_nTrafficMode = 2;
    fakes.disp.level = 8;
    frame.m_nMapLevel = 8;
    const struct {
        int page, kind, box;
        std::vector<int> keys;
        const char* what;
    } cases[] = {
        {3, 0, 13, {40, 41}, "a station with five prices over the favourites along the route"},
        {0, 0, 13, {40, 41}, "a station with five prices over the map's categories"},
        {0, 4, 0, {4, 5, 6, 7}, "a theme place over the map's categories"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        frame.SetPoiDisplayMode(0, 0);
        frame.SetPoiDisplayMode(1, c.page);
        if (c.page == 3) {
            // The cheapest-station keys, shown with the prices along the route.
            g_MugStage.SetObjectVisible(u"MapMenu", 15, 58, TRUE);
            g_MugStage.SetObjectVisible(u"MapMenu", 15, 59, TRUE);
        }
        // The station's prices, as looked up when its marker was tapped (opening the page drops them).
        for (WORD& price : frame.m_SelectedOil.price)
            price = 1700;
        u16cpy(frame.m_SelectedOil.name, std::size(frame.m_SelectedOil.name), u"한강주유소2호점");
        frame.m_nSearchKind = c.kind;
        frame.UpdateMapMenu(32);
        ASSERT_TRUE(MapSceneOnStage::GroupVisible(18));
        ASSERT_TRUE(MapSceneOnStage::Visible(18, c.box));
        const RECT box = MapSceneOnStage::Rect(18, c.box);
        const std::vector<int> popup = Shown(18);
        for (int k : c.keys) {
            EXPECT_TRUE(MapSceneOnStage::Visible(18, k)) << Where(18, k);
            EXPECT_GE(MapSceneOnStage::Rect(18, k).bottom - MapSceneOnStage::Rect(18, k).top, 48) << Where(18, k);
        }
        for (int o : popup) {
            EXPECT_TRUE(Inside(MapSceneOnStage::Rect(18, o), box)) << Where(18, o) << " outside " << Where(18, c.box);
            for (int q : Shown(15)) {
                EXPECT_FALSE(Overlap(MapSceneOnStage::Rect(18, o), MapSceneOnStage::Rect(15, q)))
                    << Where(18, o) << " over the page's " << Where(15, q);
            }
        }
        for (const auto& keys : {kMapKeys, kMiniMap})
            for (const auto& [g, o] : keys)
                EXPECT_FALSE(Overlap(box, MapSceneOnStage::Rect(g, o))) << "the box over " << Where(g, o);
    }
}

} // namespace map_panels_layout
