// The map search's category page over the build's scene: the page lies over the upper middle of
// the map, so while it is open the map (the car it follows, or the free map's centre) is drawn in
// the band below it, and a search keeps only the places whose markers show in that band; closing the
// page gives the map its usual placement back. The page's keys keep their places.
#include "app/CMainFrame.h"
#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "mapscreen/MapSceneFixture.h"
#include "platform/Text.h"
#include "support/ProfileSandbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace search_panel_clearance {

// A flat map of one unit a pixel around the car at (10000, 10000), north up: the display draws the
// centre at the screen's middle lowered by the offset last set (engines/DispLU does the same).
constexpr LONG kCar = 10000;

class SearchPanelClearanceTest : public ::testing::Test {
protected:
    SearchPanelClearanceTest()
    {
        g_Profile.Init();
        ProfileDefaults(g_Profile);
        g_Modules.LoadModules(MODULE_DISP | MODULE_MS | MODULE_MGDI | MODULE_RG);
        g_MugStage.ShowScene(u"MapMenu");
        fakes.disp.level = 8;
        fakes.disp.project = [this](const LonLat& p, POINT* pt) {
            const POINT at{400 + (p.lon - kCar), 240 + Offset() - (p.lat - kCar)};
            if (pt)
                *pt = at;
            return at.x >= 0 && at.x < 800 && at.y >= 0 && at.y < 480 ? 1 : 0;
        };
    }
    ~SearchPanelClearanceTest() override
    {
        frame.SetPoiDisplayMode(0, 0);
        g_Modules.UnloadModules(MODULE_ALL);
    }
    // The car offset the frame set last (0 before any).
    int Offset() const
    {
        const std::vector<std::string> calls = fakes.disp.CallsOf("SetCarOffset");
        if (calls.empty())
            return 0;
        const std::string& last = calls.back(); // Disp.SetCarOffset(0,N)
        return std::stoi(last.substr(last.find(',') + 1));
    }
    POINT Screen(LONG lon, LONG lat)
    {
        POINT pt{};
        const LonLat p{lon, lat};
        fakes.disp.MapToScreen(0, &p, &pt);
        return pt;
    }
    static PoiSearchRecord Place(const char16_t* name, LONG dx, LONG dy)
    {
        PoiSearchRecord r{};
        u16cpy(r.szName, 32, name);
        r.lon = kCar + dx;
        r.lat = kCar + dy;
        r.dwCategory = 50301;
        return r;
    }
    // The marker of a place, as the map screen draws it (MapMenu 0:1 centred 25 px above its point),
    // with the selection frame 0:2 around it.
    static RECT MarkerBox(POINT pt)
    {
        RECT box{pt.x, pt.y, pt.x, pt.y};
        for (int o : {1, 2}) {
            const RECT r = MapSceneOnStage::Rect(0, o);
            const LONG w = r.right - r.left, h = r.bottom - r.top;
            box.left = std::min(box.left, pt.x - w / 2);
            box.right = std::max(box.right, pt.x - w / 2 + w);
            box.top = std::min(box.top, pt.y - 25 - h / 2);
            box.bottom = std::max(box.bottom, pt.y - 25 - h / 2 + h);
        }
        return box;
    }

    ProfileSandbox sandbox;
    FakeEngineSet fakes{g_Modules};
    MapSceneOnStage scene{MapSceneSource::Basic6};
    CMainFrame frame;
};

// The page's first search (주유소) over places around the car: the car and every place kept stand
// in the band below the panel (the count written is theirs), whether the map turns with the car or not,
// when the map is let go and taken back; the page closed, the map is placed as before.
TEST_F(SearchPanelClearanceTest, TheCarAndThePlacesFoundStandBelowOrBesideThePanel)
{
    ASSERT_TRUE(scene.Loaded());
    const RECT panel = MapSceneOnStage::Rect(15, 0);
    ASSERT_EQ(panel.bottom, 248) << "the page's panel as the scene lays it";
    std::vector<RECT> keys;
    for (int o = 0; o <= 21; ++o)
        keys.push_back(MapSceneOnStage::Rect(15, o));
    // Ahead under the panel's middle (as the demo's charging station), a little ahead and right (under
    // the panel's lower edge while the car stands at the screen's middle), beside the panel's left
    // end (where the map's traffic buttons stand), a little ahead and left, and behind the car below
    // the line markers stand on.
    fakes.ms.rows = {Place(u"위", 0, 170),   Place(u"앞", 200, 40),  Place(u"옆", -340, 150),
                     Place(u"왼", -300, 20), Place(u"뒤", 0, -180)};
    for (const int rotate : {0, 1}) {
        SCOPED_TRACE(rotate ? "heading up" : "north up");
        frame.m_bRotateMap = static_cast<DWORD>(rotate);
        fakes.disp.ClearCalls();
        frame.SetPoiDisplayMode(1, 0);
        ASSERT_TRUE(MapSceneOnStage::Visible(15, 0));
        const auto carClear = [&](const char* when) {
            const POINT car = Screen(kCar, kCar);
            // The car mark reaches about 20 px around its point.
            EXPECT_GE(car.y - 20, panel.bottom) << when << ": the car at y " << car.y;
            EXPECT_LT(car.y + 20, 480) << when;
        };
        carClear("opened");
        std::vector<std::u16string> kept;
        for (int i = 0; i < frame.m_nSearchCount; ++i) {
            const PoiSearchRecord& r = frame.m_pSearchResults[i];
            kept.push_back(r.szName);
            const POINT pt = Screen(r.lon, r.lat);
            EXPECT_GE(MarkerBox(pt).top, panel.bottom) << Utf16ToUtf8(r.szName) << " at " << pt.x << "," << pt.y;
            EXPECT_LT(pt.y, 398) << Utf16ToUtf8(r.szName);
        }
        EXPECT_EQ(kept, (std::vector<std::u16string>{u"앞", u"왼"}));
        frame.DrawSearchResultMarkers();
        EXPECT_EQ(frame.m_nMarkersDrawn, frame.m_nSearchCount) << "every place kept is drawn";
        frame.UpdateSearchCountText();
        EXPECT_EQ(MapSceneOnStage::Text(15, 9), u"총 2건 검색");
        // A free map keeps its centre below the panel; taking the car back too.
        frame.SetCarSync(0);
        carClear("map let go");
        frame.SetCarSync(1);
        carClear("car taken back");
        frame.SetPoiDisplayMode(0, 0);
        const int after = Offset();
        frame.ApplyCarOffset(rotate);
        EXPECT_EQ(after, Offset()) << "closed, the map is placed by its usual rule";
        EXPECT_LT(after, 106);
    }
    // The page's panel, keys and texts stay where the scene lays them.
    frame.SetPoiDisplayMode(1, 0);
    for (int o = 0; o <= 21; ++o) {
        const RECT r = MapSceneOnStage::Rect(15, o);
        const RECT& k = keys[static_cast<std::size_t>(o)];
        EXPECT_TRUE(r.left == k.left && r.top == k.top && r.right == k.right && r.bottom == k.bottom) << o;
    }
}

} // namespace search_panel_clearance
