// The map search's category page over the build's scene: it searches the map on screen and draws
// the places found around the car, so it lies clear of the map's middle. Opening it leaves the map
// where the map screen puts it (the car offset of the map that turns with the car, none
// otherwise), the count is the engine's, and the car and every marker drawn stand clear of every
// object the page shows and of the map's keys, whether the map turns with the car or not, let go
// or taken back. A place the keys would cover is not drawn and not counted on the label.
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

namespace map_search_page {

// A flat map of one unit a pixel around the car at (10000, 10000), north up: the display draws the
// centre at the screen's middle lowered by the offset last set (engines/DispLU does the same).
constexpr LONG kCar = 10000;

bool Overlap(const RECT& a, const RECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

class MapSearchPageTest : public ::testing::Test {
protected:
    MapSearchPageTest()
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
    ~MapSearchPageTest() override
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
        RECT box{pt.x, pt.y - 25, pt.x, pt.y - 25};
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
    // Every object of the quick panel the page shows.
    static std::vector<int> PageObjects()
    {
        std::vector<int> shown;
        for (int o = 0; o < MapSceneOnStage::kObjects; ++o)
            if (MapSceneOnStage::Visible(15, o))
                shown.push_back(o);
        return shown;
    }
    // The keys over the map as the map screen shows them with the page: the right column
    // (4:0-4:8; not the GPS key's twin 4:9 nor the keys of other arrangements).
    static void ShowMapKeys()
    {
        g_MugStage.SetGroupVisible(u"MapMenu", 4, TRUE);
        for (int o = 0; o < MapSceneOnStage::kObjects; ++o)
            g_MugStage.SetObjectVisible(u"MapMenu", 4, o, o <= 8 ? TRUE : FALSE);
    }
    static std::string Over(int g, const RECT& box)
    {
        std::string over;
        for (int o = 0; o < MapSceneOnStage::kObjects; ++o)
            if (MapSceneOnStage::Visible(g, o))
                if (const RECT r = MapSceneOnStage::Rect(g, o); Overlap(box, r))
                    over += " " + std::to_string(g) + ":" + std::to_string(o) + " (" + std::to_string(r.left) + "," +
                            std::to_string(r.top) + "-" + std::to_string(r.right) + "," + std::to_string(r.bottom) +
                            ")";
        return over;
    }
    // What of the page lies over box, or an empty text.
    static std::string Covering(const RECT& box) { return Over(15, box); }
    // What of the map's keys lies over box, or an empty text.
    static std::string UnderKeys(const RECT& box)
    {
        return MapSceneOnStage::GroupVisible(4) ? Over(4, box) : std::string();
    }

    ProfileSandbox sandbox;
    FakeEngineSet fakes{g_Modules};
    MapSceneOnStage scene{MapSceneSource::Basic6};
    CMainFrame frame;
};

// The page's first search (주유소) over places all around the car: ahead at the top of the map,
// ahead and to the sides, beside the car, one under the right key column, behind it, and one below
// the line markers stand on. Every place the engine finds is kept; every one on screen clear of the
// keys is drawn and counted on the label, and the car and each marker lie clear of the page, north
// up and heading up, the map let go and taken back.
TEST_F(MapSearchPageTest, TheCountIsTheEnginesAndTheCarAndTheMarkersStandClearOfThePage)
{
    ASSERT_TRUE(scene.Loaded());
    ShowMapKeys();
    frame.m_nGpsLevel = 2; // a fix: the map that turns with the car shows more ahead
    fakes.ms.rows = {Place(u"위", 0, 170),     Place(u"앞", 200, 40),   Place(u"옆", -340, 150),
                     Place(u"왼", -300, 20),   Place(u"오", 330, -40),  Place(u"뒤", 0, -60),
                     Place(u"멀리", 0, -260)};
    for (const int rotate : {0, 1}) {
        SCOPED_TRACE(rotate ? "heading up" : "north up");
        frame.m_bRotateMap = static_cast<DWORD>(rotate);
        frame.ApplyCarOffset(rotate);
        const int placed = Offset();
        EXPECT_EQ(placed, rotate ? 96 : 0);
        const std::size_t offsets = fakes.disp.CallsOf("SetCarOffset").size();
        frame.SetPoiDisplayMode(1, 0);
        ASSERT_TRUE(MapSceneOnStage::Visible(15, 0));
        EXPECT_EQ(fakes.disp.CallsOf("SetCarOffset").size(), offsets) << "opening the page leaves the map where it is";
        EXPECT_EQ(frame.m_nSearchCount, static_cast<int>(fakes.ms.rows.size())) << "the engine's count";
        const auto allClear = [&](const char* when) {
            const POINT car = Screen(kCar, kCar);
            // The car mark reaches about 20 px around its point.
            EXPECT_EQ(Covering(RECT{car.x - 20, car.y - 20, car.x + 20, car.y + 20}), "")
                << when << ": the car at " << car.x << "," << car.y;
            int onScreen = 0;
            for (int i = 0; i < frame.m_nSearchCount; ++i) {
                const PoiSearchRecord& r = frame.m_pSearchResults[i];
                const POINT pt = Screen(r.lon, r.lat);
                if (pt.x < 1 || pt.x > 799 || pt.y < 1 || pt.y >= 398)
                    continue;
                if (UnderKeys(MarkerBox(pt)) != "")
                    continue;
                ++onScreen;
                EXPECT_EQ(Covering(MarkerBox(pt)), "")
                    << when << ": " << Utf16ToUtf8(r.szName) << " at " << pt.x << "," << pt.y;
            }
            frame.DrawSearchResultMarkers();
            EXPECT_EQ(frame.m_nMarkersDrawn, onScreen) << when << ": every place on screen is drawn";
            return onScreen;
        };
        EXPECT_EQ(allClear("opened"), 5);
        frame.UpdateSearchCountText();
        EXPECT_EQ(MapSceneOnStage::Text(15, 9), u"총 5건 검색");
        // A free map and the car taken back are placed as without the page.
        frame.SetCarSync(0);
        EXPECT_EQ(Offset(), 0);
        allClear("map let go");
        frame.SetCarSync(1);
        EXPECT_EQ(Offset(), placed);
        allClear("car taken back");
        const std::size_t kept = fakes.disp.CallsOf("SetCarOffset").size();
        frame.SetPoiDisplayMode(0, 0);
        EXPECT_EQ(fakes.disp.CallsOf("SetCarOffset").size(), kept) << "closing the page leaves the map where it is";
    }
}

// The one place found lies under the right key column: a driver sees no marker there, so the label
// does not count it; with the column folded away the same place is drawn and counted.
TEST_F(MapSearchPageTest, APlaceUnderTheKeysIsNotCountedUntilTheKeysFold)
{
    ASSERT_TRUE(scene.Loaded());
    ShowMapKeys();
    fakes.ms.rows = {Place(u"오른쪽", 364, 60)};
    frame.SetPoiDisplayMode(1, 0);
    ASSERT_EQ(frame.m_nSearchCount, 1);
    const POINT pt = Screen(kCar + 364, kCar + 60);
    ASSERT_NE(UnderKeys(MarkerBox(pt)), "") << "the place lies under the keys at " << pt.x << "," << pt.y;
    frame.DrawSearchResultMarkers();
    frame.UpdateSearchCountText();
    EXPECT_EQ(frame.m_nMarkersDrawn, 0);
    EXPECT_EQ(MapSceneOnStage::Text(15, 9), u"총 0건 검색");
    for (int o = 0; o <= 8; ++o)
        g_MugStage.SetObjectVisible(u"MapMenu", 4, o, FALSE);
    frame.DrawSearchResultMarkers();
    frame.UpdateSearchCountText();
    EXPECT_EQ(frame.m_nMarkersDrawn, 1);
    EXPECT_EQ(MapSceneOnStage::Text(15, 9), u"총 1건 검색");
}

} // namespace map_search_page
