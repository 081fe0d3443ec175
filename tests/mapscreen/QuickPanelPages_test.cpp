// The quick panel's pages on the build's scene: each page's keys lie inside its panel without
// covering one another, none is a bare tile, the map levels' keys mark the level shown and set
// the one tapped, the favourite categories are keys named by their categories (an unset one
// hidden) that mark the favourite searched, and the back key asks to end the program over them.
#include "app/CMainFrame.h"
#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "base/Geometry.h"
#include "mapscreen/MapSceneFixture.h"
#include "mapscreen/OwnerDrawFixture.h"
#include "nav/CNavi.h"
#include "nav/CRGData.h"
#include "menus/base/CMsgBoxWnd.h"
#include "platform/Clock.h"
#include "mug/MugImageObject.h"
#include "support/ProfileSandbox.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

class QuickPanelPagesTest : public ::testing::Test {
protected:
    QuickPanelPagesTest()
    {
        g_Profile.Init();
        ProfileDefaults(g_Profile);
        g_Modules.LoadModules(MODULE_DISP | MODULE_MS | MODULE_MGDI | MODULE_RG);
        g_MugStage.ShowScene(u"MapMenu");
        // As the map screen's set-up does: there is no eleventh level.
        g_MugStage.SetObjectMask(u"MapMenu", 15, 33, 1);
    }
    ~QuickPanelPagesTest() override
    {
        frame.SetPoiDisplayMode(0, 0);
        g_Modules.UnloadModules(MODULE_ALL);
    }
    static std::vector<int> Shown()
    {
        std::vector<int> shown;
        for (int o = 0; o < 60; ++o)
            if (MapSceneOnStage::Visible(15, o))
                shown.push_back(o);
        return shown;
    }
    static bool Selected(int o) { return MapSceneOnStage::Flag(15, o, MUG_FLAG_SELECTED); }
    static bool Masked(int o) { return MapSceneOnStage::Flag(15, o, MUG_FLAG_MASKED); }

    ProfileSandbox sandbox;
    FakeEngineSet fakes{g_Modules};
    MapSceneOnStage scene{MapSceneSource::Basic6};
    CMainFrame frame;
};

bool Inside(const RECT& in, const RECT& r)
{
    return r.left >= in.left && r.top >= in.top && r.right <= in.right && r.bottom <= in.bottom;
}

bool Overlap(const RECT& a, const RECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Each page opens on its panel, and every other object it shows lies inside that panel, apart
// from the others, with a picture of its own (the count, a text on the panel, excepted); the
// panels end left of the map's right button column (MapMenu 4:1, 4:2).
TEST_F(QuickPanelPagesTest, EachPageLaysItsKeysInsideItsPanel)
{
    ASSERT_TRUE(scene.Loaded());
    fakes.ms.categoryName = u"약국";
    g_Profile.SetU32(PS_SEARCHAROUND, 0, 7);
    const struct {
        int page, panel, text;
        std::vector<int> keys; // at least these are shown
    } pages[] = {
        {0, 0, 9, {1, 2, 8, 10, 11, 15, 16}},
        {1, 22, -1, {23, 27, 28, 32, 44}},
        {2, 22, -1, {34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44}},
        {3, 45, 56, {46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 57, 58, 59}},
    };
    for (const auto& p : pages) {
        frame.SetPoiDisplayMode(1, p.page);
        // The cheapest stations' keys, which the favourites page shows with fuel prices.
        if (p.page == 3)
            g_MugStage.SetObjectRangeVisible(u"MapMenu", 15, 58, 59, TRUE);
        const std::vector<int> shown = Shown();
        ASSERT_FALSE(shown.empty()) << "page " << p.page;
        EXPECT_EQ(shown.front(), p.panel) << "page " << p.page;
        for (int key : p.keys)
            EXPECT_TRUE(MapSceneOnStage::Visible(15, key)) << "page " << p.page << " key " << key;
        const RECT panel = MapSceneOnStage::Rect(15, p.panel);
        EXPECT_LE(panel.right, MapSceneOnStage::Rect(4, 1).left) << "page " << p.page;
        EXPECT_LE(panel.right, MapSceneOnStage::Rect(4, 2).left) << "page " << p.page;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const int o = shown[i];
            if (o == p.panel || Masked(o))
                continue;
            const RECT r = MapSceneOnStage::Rect(15, o);
            EXPECT_TRUE(Inside(panel, r)) << "page " << p.page << " object " << o;
            for (std::size_t j = i + 1; j < shown.size(); ++j)
                if (shown[j] != p.panel && !Masked(shown[j])) {
                    EXPECT_FALSE(Overlap(r, MapSceneOnStage::Rect(15, shown[j])))
                        << "page " << p.page << " objects " << o << " and " << shown[j];
                }
            if (o == p.text)
                continue;
            EXPECT_GE(r.bottom - r.top, 40) << "page " << p.page << " object " << o;
            const char16_t* picture = MapSceneOnStage::Object(15, o)->GetResourceName();
            ASSERT_NE(picture, nullptr) << "page " << p.page << " object " << o;
            EXPECT_NE(std::u16string(picture), u"btn_panel") << "page " << p.page << " object " << o << " a bare tile";
        }
        frame.SetPoiDisplayMode(0, 0);
    }
}

// The level page marks the level shown; a tapped level is set on the map and marked instead.
TEST_F(QuickPanelPagesTest, TheLevelKeysMarkAndSetTheMapLevel)
{
    ASSERT_TRUE(scene.Loaded());
    fakes.disp.level = 8;
    frame.m_nMapLevel = 8;
    frame.SetPoiDisplayMode(1, 1);
    EXPECT_TRUE(Selected(30)) << "100 m, level 8";
    frame.OnQuickPanelButton(26);
    EXPECT_EQ(fakes.disp.level, 4) << "1.6 km";
    EXPECT_TRUE(Selected(26));
    for (int o = 23; o <= 32; ++o)
        if (o != 26) {
            EXPECT_FALSE(Selected(o)) << o;
        }
}

// The favourites are keys 48-50 named by their categories; an unset favourite hides its key. The
// page searches the first at once and marks it; a tapped favourite is searched and marked.
TEST_F(QuickPanelPagesTest, TheFavouriteKeysCarryTheirCategoriesAndMarkTheOneSearched)
{
    ASSERT_TRUE(scene.Loaded());
    g_Profile.SetU32(PS_SEARCHAROUND, 36, 0);
    g_Profile.SetU32(PS_SEARCHAROUND, 40, static_cast<DWORD>(-1));
    // A category the search engine has no name for keeps its key, with the engine's name: none.
    g_Profile.SetU32(PS_SEARCHAROUND, 44, 50102);
    frame.SetPoiDisplayMode(1, 3);
    EXPECT_TRUE(MapSceneOnStage::Visible(15, 50)) << "a favourite without a name";
    EXPECT_TRUE(MapSceneOnStage::Text(15, 50).empty());
    frame.SetPoiDisplayMode(0, 0);
    g_Profile.SetU32(PS_SEARCHAROUND, 44, 1);
    frame.SetPoiDisplayMode(1, 3);
    EXPECT_TRUE(MapSceneOnStage::Visible(15, 48));
    EXPECT_FALSE(MapSceneOnStage::Visible(15, 49)) << "the unset favourite";
    EXPECT_TRUE(MapSceneOnStage::Visible(15, 50));
    char16_t first[32] = {}, third[32] = {};
    g_Modules.GetPoiKindName(first, 0, std::size(first));
    g_Modules.GetPoiKindName(third, 1, std::size(third));
    EXPECT_EQ(MapSceneOnStage::Text(15, 48), first);
    EXPECT_EQ(MapSceneOnStage::Text(15, 50), third);
    EXPECT_TRUE(MapSceneOnStage::Text(15, 46).empty()) << "the edit key carries its own caption";
    EXPECT_TRUE(Selected(48));
    fakes.ms.ClearCalls();
    frame.OnQuickPanelButton(50);
    EXPECT_EQ(frame.m_nSearchButton, 2);
    EXPECT_EQ(frame.m_nAlongRouteCategory, 1);
    EXPECT_TRUE(Selected(50));
    EXPECT_FALSE(Selected(48));
}

// The stations a favourite finds along the route, stepped through with 처음 and 다음 (each centres
// the map on its station and lets the car go) or picked by their markers: the result card (18:20)
// gives each station's distance from the car, never the map cursor's (the station itself, 0.0
// km): from the car standing where the search was made, the figure the along-route list gives;
// from the matched car while guidance runs.
TEST_F(QuickPanelPagesTest, TheResultCardGivesAStationAlongTheRouteItsDistanceFromTheCar)
{
    ASSERT_TRUE(scene.Loaded());
    // The map answers its cursor where it was last centred, the car until then.
    const LonLat car{45696680, 13505214};
    fakes.disp.carPos = car;
    fakes.disp.centred = car;
    fakes.disp.cursorAt = [this](int, LonLat* at, DWORD*) {
        *at = fakes.disp.centred;
        return 1;
    };
    // The two stations the list gives at 758 m (north) and 2.8 km (east); a row's distance is the
    // search engine's from the car.
    const struct {
        const char16_t* name;
        LonLat at;
        const char* km;
    } stations[] = {{u"청파충전소", {car.lon, car.lat + 2527}, "[0.8Km]"},
                    {u"마포충전소", {car.lon + 11431, car.lat}, "[2.8Km]"}};
    fakes.ms.rows.clear();
    for (const auto& st : stations) {
        PoiSearchRecord row{};
        std::u16string(st.name).copy(row.szName, 31);
        row.lon = st.at.lon;
        row.lat = st.at.lat;
        row.dwDistance = static_cast<DWORD>(UtilGetDistance(&car, &st.at) / 1000);
        row.wTelArea = 2;
        row.wTelExchange = 716;
        row.wTelLine = 1592;
        fakes.ms.rows.push_back(row);
    }
    EXPECT_EQ(fakes.ms.rows[0].dwDistance, 758u);
    EXPECT_EQ(fakes.ms.rows[1].dwDistance, 2799u);
    // The second station's marker at (400, 300) on the screen; the first is off it.
    fakes.disp.project = [&](const LonLat& p, POINT* pt) {
        *pt = POINT{400, 300};
        return p.lon == stations[1].at.lon && p.lat == stations[1].at.lat ? 1 : 0;
    };
    g_Profile.SetU32(PS_SEARCHAROUND, 36, 1);
    frame.SetPoiDisplayMode(1, 3);
    ASSERT_EQ(frame.m_nSearchCount, 2);
    ASSERT_EQ(frame.m_nSearchMode, 1);
    const RECT card = MapSceneOnStage::Rect(18, 20);
    const auto cardText = [&] {
        fakes.mgdi.ClearCalls();
        frame.OwnerDraw(u"MapMenu", 18, 20, card.left, card.top, card.right, card.bottom, u" ", nullptr, 0, 0);
        const std::vector<std::string> texts = DrawnTexts(fakes.mgdi.calls());
        return texts.empty() ? std::string() : texts.back();
    };
    const struct {
        const char* how;
        std::function<void()> step;
        int station;
    } steps[] = {
        {"처음", [&] { frame.OnQuickPanelButton(51); }, 0},
        {"다음", [&] { frame.OnQuickPanelButton(53); }, 1},
        {"다음 past the last", [&] { frame.OnQuickPanelButton(53); }, 0},
        {"the second's marker tapped with the map on the first", [&] { ASSERT_EQ(frame.HitSearchMarker(400, 290), 1); },
         1},
    };
    for (const auto& st : steps) {
        st.step();
        const auto& station = stations[st.station];
        ASSERT_EQ(frame.m_nSearchListSel, st.station) << st.how;
        const std::string text = cardText();
        EXPECT_NE(text.find(std::string("02-716-1592 ") + station.km + "@"), std::string::npos)
            << st.how << ": " << text;
    }
    EXPECT_EQ(fakes.disp.centred.lon, stations[0].at.lon) << "the map is on the first station";

    // Guided on the route, the car 1 km further north: the first station is 0.2 km behind it, the
    // second 3.0 km away, whichever the map shows.
    struct NoGuidance {
        ~NoGuidance() { g_Navi.ResetGuidance(); }
    } noGuidance;
    BYTE record[CRGData::kRecordSize] = {};
    std::memcpy(record + 1, "RG DATA", 7);
    CRGData& data = g_Navi.PublishRGData(record);
    const BYTE state = 0;
    const LonLat guided{car.lon, car.lat + 3333};
    data.Write(CRGData::RG_EVENT_KIND, &state, 1);
    data.Write(CRGData::RG_CAR_POS, &guided, sizeof guided);
    frame.OnQuickPanelButton(51);
    EXPECT_NE(cardText().find("02-716-1592 [0.2Km]@"), std::string::npos) << cardText();
    frame.OnQuickPanelButton(54);
    EXPECT_NE(cardText().find("02-716-1592 [3.0Km]@"), std::string::npos) << cardText();
}

// The favourites' editor (group 30, 편집 on the favourites page) covers the page with its panel:
// every category key lies inside it, apart from the others, shown on a light key with the caption
// the scene gives it, whatever names the search engine has, the favourites marked; storing and
// closing are keys with their own pictures.
TEST_F(QuickPanelPagesTest, TheFavouriteEditorNamesItsCategoriesOnKeysInsideItsPanel)
{
    ASSERT_TRUE(scene.Loaded());
    g_Profile.SetU32(PS_SEARCHAROUND, 36, 1);
    g_Profile.SetU32(PS_SEARCHAROUND, 40, 50102);
    g_Profile.SetU32(PS_SEARCHAROUND, 44, static_cast<DWORD>(-1));
    for (const std::u16string engineName : {u"", u"약국"}) {
        fakes.ms.categoryName = engineName;
        frame.SetPoiDisplayMode(1, 3);
        frame.OnQuickPanelButton(46);
        ASSERT_TRUE(MapSceneOnStage::GroupVisible(30));
        const RECT panel = MapSceneOnStage::Rect(30, 0);
        EXPECT_TRUE(MapSceneOnStage::Visible(30, 0));
        EXPECT_TRUE(Inside(panel, MapSceneOnStage::Rect(15, 45))) << "the favourites page shows around the editor";
        EXPECT_LE(panel.right, MapSceneOnStage::Rect(4, 1).left);
        std::set<std::u16string> captions;
        for (int o = 1; o <= 20; ++o) {
            const RECT r = MapSceneOnStage::Rect(30, o);
            EXPECT_TRUE(Inside(panel, r)) << o;
            EXPECT_GE(r.bottom - r.top, 40) << o;
            for (int other = o + 1; other <= 20; ++other)
                EXPECT_FALSE(Overlap(r, MapSceneOnStage::Rect(30, other))) << o << " and " << other;
            const char16_t* picture = MapSceneOnStage::Object(30, o)->GetResourceName();
            ASSERT_NE(picture, nullptr) << o;
            EXPECT_NE(std::u16string(picture), u"btn_panel") << o << " a bare tile";
            if (o == 1 || o == 20) {
                EXPECT_TRUE(MapSceneOnStage::Visible(30, o)) << o;
                EXPECT_TRUE(MapSceneOnStage::Text(30, o).empty()) << o << " carries its own caption";
                continue;
            }
            const int code = g_MugStage.GetObjectValue(u"MapMenu", 30, o, 0) * 1000 + g_MugStage.GetObjectValue(u"MapMenu", 30, o, 1);
            EXPECT_EQ(CMainFrame::GetPoiCategoryButton(code), o) << "the key's values are its category";
            EXPECT_TRUE(MapSceneOnStage::Visible(30, o)) << o;
            const std::u16string caption = MapSceneOnStage::Text(30, o);
            EXPECT_FALSE(caption.empty()) << o;
            EXPECT_TRUE(captions.insert(caption).second) << o << " a caption twice";
            EXPECT_EQ(MapSceneOnStage::Flag(30, o, MUG_FLAG_SELECTED), code == 1 || code == 50102) << o;
        }
        EXPECT_EQ(captions.size(), 18u);
        EXPECT_EQ(MapSceneOnStage::Text(30, 7), u"휴게소") << "50102";
        frame.OnUserPointPopup(20, 0, 0);
        frame.SetPoiDisplayMode(0, 0);
    }
}

// A tapped category is marked and joins the favourites, tapped again it leaves them; 저장 stores
// them and closes the editor, 닫기 closes it keeping the stored ones. Either way the map screen
// takes presses again.
TEST_F(QuickPanelPagesTest, TheFavouriteEditorChoosesStoresAndCloses)
{
    ASSERT_TRUE(scene.Loaded());
    g_Profile.SetU32(PS_SEARCHAROUND, 36, 0);
    g_Profile.SetU32(PS_SEARCHAROUND, 40, static_cast<DWORD>(-1));
    g_Profile.SetU32(PS_SEARCHAROUND, 44, static_cast<DWORD>(-1));
    fakes.ms.categoryName = u"약국";
    frame.SetPoiDisplayMode(1, 3);
    const auto tap = [&](int o) {
        frame.OnUserPointPopup(o, g_MugStage.GetObjectValue(u"MapMenu", 30, o, 0), g_MugStage.GetObjectValue(u"MapMenu", 30, o, 1));
    };
    const auto stored = [](int slot) { return g_Profile.GetI32(PS_SEARCHAROUND, 36 + 4 * slot); };

    // 닫기 drops the choice.
    frame.OnQuickPanelButton(46);
    tap(7); // 50102
    EXPECT_TRUE(MapSceneOnStage::Flag(30, 7, MUG_FLAG_SELECTED));
    tap(20);
    EXPECT_FALSE(MapSceneOnStage::GroupVisible(30));
    EXPECT_EQ(g_MugStage.HasExclusiveGroup(u"MapMenu"), 0);
    EXPECT_EQ(stored(0), 0);
    EXPECT_EQ(stored(1), -1);

    // 저장 keeps it.
    frame.OnQuickPanelButton(46);
    EXPECT_FALSE(MapSceneOnStage::Flag(30, 7, MUG_FLAG_SELECTED)) << "the dropped choice is not marked again";
    tap(7);
    tap(2); // 0, a favourite: leaves
    EXPECT_FALSE(MapSceneOnStage::Flag(30, 2, MUG_FLAG_SELECTED));
    tap(8); // 70200
    tap(1);
    EXPECT_FALSE(MapSceneOnStage::GroupVisible(30));
    EXPECT_EQ(g_MugStage.HasExclusiveGroup(u"MapMenu"), 0) << "the map screen takes presses again";
    EXPECT_EQ(stored(0), 50102);
    EXPECT_EQ(stored(1), 70200);
    EXPECT_EQ(stored(2), -1);
    frame.SetPoiDisplayMode(0, 0);
}

// The back key (-3) asks to end the program over the map search's category page and over the
// favourites' editor, as everywhere on the map screen; it closes neither, and neither anything
// under it: each closes with its own 닫기 (the category page's 15:10, the editor's 30:20, then the
// favourites page's 15:57).
TEST_F(QuickPanelPagesTest, TheBackKeyAsksToEndTheProgramAndEachPanelClosesWithItsOwnCloseKey)
{
    ASSERT_TRUE(scene.Loaded());
    fakes.ms.categoryName = u"약국";
    CMsgBoxWnd box;
    g_pMsgBox = &box;
    frame.m_nStartupPhase = 2;
    frame.m_bDisclaimerAccepted = 1;
    const struct {
        const char* what;
        int page;
        bool editor;
        int close; // the page's 닫기
    } cases[] = {{"the category page", 0, false, 10}, {"the favourites' editor", 3, true, 57}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        frame.SetPoiDisplayMode(1, c.page);
        if (c.editor)
            frame.OnQuickPanelButton(46);
        box.m_strText.clear();
        frame.m_dwLastKeyTick = GetTickCount() - 1000;
        frame.OnKeyDown(static_cast<WPARAM>(static_cast<LONG_PTR>(-3)), 0);
        EXPECT_EQ(box.m_strText, u"프로그램을 종료하시겠습니까?");
        EXPECT_EQ(frame.m_bDestroy, 0u) << "the question timed out: the program goes on";
        EXPECT_EQ(frame.m_bSearchOnMap, 1u);
        EXPECT_EQ(frame.m_nQuickPanelPage, c.page);
        EXPECT_TRUE(MapSceneOnStage::GroupVisible(15) && MapSceneOnStage::Visible(15, c.page == 0 ? 0 : 45))
            << "the page stays";
        EXPECT_EQ(MapSceneOnStage::GroupVisible(30), c.editor) << "the editor stays";
        if (c.editor) {
            EXPECT_NE(g_MugStage.HasExclusiveGroup(u"MapMenu"), 0);
            frame.OnUserPointPopup(20, 0, 0);
            EXPECT_FALSE(MapSceneOnStage::GroupVisible(30));
            EXPECT_EQ(g_MugStage.HasExclusiveGroup(u"MapMenu"), 0);
            EXPECT_TRUE(MapSceneOnStage::Visible(15, 45)) << "the editor's 닫기 leaves the page under it";
        }
        frame.OnQuickPanelButton(c.close);
        EXPECT_EQ(frame.m_bSearchOnMap, 0u) << "the page's 닫기 closes the map search";
        EXPECT_FALSE(MapSceneOnStage::GroupVisible(15));
    }
    g_pMsgBox = nullptr;
}

} // namespace
