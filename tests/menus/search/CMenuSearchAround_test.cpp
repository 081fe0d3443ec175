// The search around a point over the built scene with the search engine's fake: the tabs the
// around list or an entry record builds, the radius rule, which actions search again (a radius
// change every tab, a tab change that tab, a sort toggle none), the centre by the map's follow
// state, the rows' distance texts and direction sectors, paging and the row that becomes the goal,
// and the chosen radius shown selected with its caption in black.
#include "app/MenuTable.h"
#include "base/ByteOrder.h"
#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "fakes/FakeEngineSet.h"
#include "mapscreen/OwnerDrawFixture.h"
#include "menus/search/CMenuSearchAround.h"
#include "menus/settings/SettingsFixture.h"
#include "mug/MugImageObject.h"
#include "mug/MugStage.h"
#include "support/MugFrameFaces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace cmenu_search_around_test {

namespace {

constexpr const char16_t* kScene = u"MENU_SEARCH_AROUND";
constexpr DWORD kPoiDb = 101, kAroundDb = 102, kUserDb = 103;
constexpr LONG kLon = 45700000, kLat = 13510000;
using Around = CMenuSearchAround;

PoiSearchRecord Row(const char16_t* name, DWORD metres)
{
    PoiSearchRecord r{};
    u16cpy(r.szName, std::size(r.szName), name);
    r.lon = kLon;
    r.lat = kLat + static_cast<LONG>(metres * 10 / 3);
    r.dwDistance = metres;
    r.dwCategory = 50301;
    return r;
}

class AroundSearchTest : public SettingsMenuTest {
protected:
    AroundSearchTest()
    {
        g_Modules.LoadModules(MODULE_MS | MODULE_DISP);
        g_Modules.m_hPoiDb = kPoiDb;
        g_Modules.m_hAroundDb = kAroundDb;
        g_Modules.m_hUserData = kUserDb;
        menu.SetOwner(m_owner.hwnd);
        m_frame.m_pMenuTable[MENUID_SEARCH_AROUND] = &menu;
        fakes.disp.carPos = {kLon + 100, kLat + 100};
        fakes.disp.cursorAt = [](int, LonLat* at, DWORD*) {
            *at = {kLon, kLat};
            return 1;
        };
    }
    ~AroundSearchTest() override
    {
        m_frame.m_pMenuTable[MENUID_SEARCH_AROUND] = nullptr;
        g_Modules.m_hPoiDb = g_Modules.m_hAroundDb = g_Modules.m_hUserData = 0;
        g_Modules.UnloadModules(MODULE_ALL);
    }
    // The around list of the SearchAround section (the first -1 ends it).
    static void AroundList(DWORD a, DWORD b, DWORD c)
    {
        BYTE* list = g_Profile.Section(PS_SEARCHAROUND) + 24;
        PutLE32(list, a);
        PutLE32(list + 4, b);
        PutLE32(list + 8, c);
    }
    std::size_t Searches() const
    {
        return fakes.ms.CallsOf("PoiSearchAround").size() + fakes.ms.CallsOf("AroundSearch").size() +
               fakes.ms.CallsOf("UserPointSearchAround").size();
    }
    std::u16string Text(int group, int object) const
    {
        char16_t text[96] = {};
        g_MugStage.GetObjectText(kScene, group, object, text, 96);
        return text;
    }

    FakeEngineSet fakes{g_Modules};
    CMenuSearchAround menu;
};

TEST_F(AroundSearchTest, TabsFromTheAroundListOrTheEntryRecord)
{
    ASSERT_TRUE(m_stageOk);
    struct Case {
        DWORD list[3];
        std::vector<std::u16string> captions;
        std::vector<int> kinds;
    };
    const Case cases[] = {
        {{0, 2, 5}, {u"주유소", u"주차장", u"등록지점"}, {0, 2, Around::KIND_USER_POINTS}},
        {{4, 9, 0xFFFFFFFF}, {u"테마", u"맛집"}, {Around::KIND_AROUND_DB, Around::KIND_AROUND_DB}},
        {{3, 0xFFFFFFFF, 1}, {u"병원"}, {3}}, // entries after the first -1 are ignored
    };
    for (const Case& c : cases) {
        AroundList(c.list[0], c.list[1], c.list[2]);
        menu.Enter(0);
        ASSERT_EQ(menu.m_nTabCount, static_cast<int>(c.captions.size()));
        for (int t = 0; t < menu.m_nTabCount; ++t) {
            EXPECT_EQ(std::u16string(menu.m_aTabs[t].szCaption), c.captions[static_cast<std::size_t>(t)]);
            EXPECT_EQ(menu.m_aTabs[t].nKind, c.kinds[static_cast<std::size_t>(t)]);
        }
        menu.Leave();
    }
    // A record: one tab of its kind; code 8 without a category is the around database's
    // restaurants and switches to the small radii; mode -1 is as no record.
    AroundKeywordRequest request{};
    request.dwEntryMode = 1;
    request.nKind = 8;
    request.dwCategory = 0;
    menu.Enter(reinterpret_cast<LPARAM>(&request));
    ASSERT_EQ(menu.m_nTabCount, 1);
    EXPECT_EQ(std::u16string(menu.m_aTabs[0].szCaption), u"맛집");
    EXPECT_EQ(menu.m_aTabs[0].nKind, Around::KIND_AROUND_DB);
    EXPECT_EQ(menu.m_aTabs[0].nCategory, Around::kRestaurantCode);
    EXPECT_EQ(menu.GetRadius(menu.m_aTabs[0].nCategory, 0), 300);
    menu.Leave();
    AroundList(2, 0xFFFFFFFF, 0xFFFFFFFF);
    request.dwEntryMode = static_cast<DWORD>(-1);
    menu.Enter(reinterpret_cast<LPARAM>(&request));
    ASSERT_EQ(menu.m_nTabCount, 1);
    EXPECT_EQ(std::u16string(menu.m_aTabs[0].szCaption), u"주차장");
    menu.Leave();
}

// The 주유소 and 충전소 tabs ask for every station code of their group, up to its first 0 (the
// group's count names only five of the thirteen fuel brands): every station the fuel prices list
// within the radius is a row of the tab.
TEST_F(AroundSearchTest, AStationTabAsksForEveryBrandOfItsGroup)
{
    const struct {
        DWORD kind;
        std::vector<DWORD> codes;
    } kCases[] = {
        {0, {50301, 50302, 50303, 50304, 50305, 50306, 50307, 50308, 50309, 50310, 50311, 50319, 50320}},
        {1, {50321, 50322, 50323, 50324, 50325, 50340}},
        {3, {60301, 60302, 60303}},
    };
    for (const auto& c : kCases) {
        AroundList(c.kind, 0xFFFFFFFF, 0xFFFFFFFF);
        fakes.ms.ClearCalls();
        menu.Enter(0);
        std::vector<std::string> expected;
        for (const DWORD code : c.codes)
            expected.push_back("Ms.PoiAddCategory(101," + std::to_string(code) + ")");
        EXPECT_EQ(fakes.ms.CallsOf("PoiAddCategory"), expected) << "kind " << c.kind;
        menu.Leave();
    }
}

TEST_F(AroundSearchTest, RadiusRule)
{
    struct Case {
        int code;
        DWORD small;
        int radii[3];
    };
    const Case cases[] = {
        {8, 0, {300, 500, 1000}},       {50301, 1, {300, 500, 1000}}, {50301, 0, {1000, 2000, 3000}},
        {60500, 1, {1000, 2000, 3000}}, {-1, 0, {1000, 2000, 3000}},
    };
    for (const Case& c : cases) {
        menu.m_bSmallRadius = c.small;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(menu.GetRadius(c.code, i), c.radii[i]) << c.code << " " << c.small << " " << i;
    }
}

TEST_F(AroundSearchTest, OnlyTheActionsThatNeedItSearchAgain)
{
    ASSERT_TRUE(m_stageOk);
    AroundList(0, 4, 5);
    fakes.ms.rows = {Row(u"가주유소", 120), Row(u"나주유소", 900), Row(u"다주유소", 1500)};
    fakes.ms.Script("PoiSearchAround", 3);
    fakes.ms.Script("AroundSearch", 3);
    menu.Enter(0);
    EXPECT_EQ(Searches(), 3u) << "every tab counted on entry";
    ASSERT_EQ(fakes.ms.CallsOf("PoiSearchAround").size(), 1u);
    EXPECT_EQ(fakes.ms.CallsOf("PoiSearchAround")[0], "Ms.PoiSearchAround(101,45700000,13510000,1000,1,1)")
        << "the map cursor (the map follows the car), the smallest of the large radii";
    EXPECT_EQ(Text(Around::kTabGroup, 0), u"주유소\n(3)");
    EXPECT_EQ(Text(Around::kOptionGroup, 2), u"1Km");
    // The sort key names the order shown: by name on entry, the places the search handed by
    // distance put in that order before a row is filled.
    EXPECT_EQ(Text(Around::kOptionGroup, 5), u"명칭순");
    {
        const std::vector<std::string> calls = fakes.ms.calls();
        const auto search = std::find_if(calls.begin(), calls.end(),
                                         [](const std::string& c) { return c.rfind("Ms.PoiSearchAround(", 0) == 0; });
        ASSERT_NE(search, calls.end());
        EXPECT_NE(std::find(search, calls.end(), "Ms.PoiSortByName(101)"), calls.end()) << "the places ordered by name";
        EXPECT_TRUE(fakes.ms.CallsOf("PoiSortByDistance").empty());
    }

    // The sort toggle re-orders without a search; a radius change searches every tab; a tab one.
    const std::size_t before = Searches();
    menu.WidgetEvent(4, 0, Around::EV_OPTION);
    EXPECT_EQ(Searches(), before);
    EXPECT_FALSE(fakes.ms.CallsOf("PoiSortByDistance").empty());
    EXPECT_EQ(Text(Around::kOptionGroup, 5), u"거리순");
    menu.WidgetEvent(2, 0, Around::EV_OPTION);
    EXPECT_EQ(Searches(), before + 3);
    EXPECT_EQ(fakes.ms.CallsOf("PoiSearchAround").back(), "Ms.PoiSearchAround(101,45700000,13510000,2000,1,1)");
    menu.WidgetEvent(2, 0, Around::EV_OPTION); // the same radius again: nothing
    EXPECT_EQ(Searches(), before + 3);
    menu.WidgetEvent(1, 0, Around::EV_TAB);
    EXPECT_EQ(Searches(), before + 4);
    EXPECT_EQ(fakes.ms.CallsOf("AroundSearch").back().rfind("Ms.AroundSearch(102,", 0), 0u);
    // The user-point tab turns the radius and sort buttons off.
    menu.WidgetEvent(2, 0, Around::EV_TAB);
    EXPECT_EQ(fakes.ms.CallsOf("UserPointSearchAround").size(), 3u) << "entry, the radius, the tab";
    MugObject* sort = g_MugStage.GetObject(kScene, Around::kOptionGroup, 5);
    ASSERT_NE(sort, nullptr);
    EXPECT_FALSE(sort->IsEnabled());
    menu.Leave();
}

// The chosen radius is the one selected of the three buttons, from the entry on and as the radius
// events choose again (the same one twice included). The program writes the selected button's
// caption black and the others' white, each on the face of the frame its state shows, by day and
// by night, at 4.5:1.
TEST_F(AroundSearchTest, TheChosenRadiusIsSelectedAndItsCaptionReadsBlack)
{
    ASSERT_TRUE(m_stageOk);
    g_Modules.LoadModules(MODULE_MGDI);
    AroundList(0, 0xFFFFFFFF, 0xFFFFFFFF);
    fakes.ms.rows = {Row(u"가주유소", 120)};
    fakes.ms.Script("PoiSearchAround", 1);
    mFile* night = mFile::Open(Utf8ToUtf16(BuiltMugPath(true)).c_str(), MFILE_READONLY);
    ASSERT_NE(night, nullptr) << BuiltMugPath(true);
    menu.Enter(0);
    struct Step {
        int event; // 0: the entry
        int radius;
    };
    const Step kSteps[] = {{0, 0}, {2, 1}, {2, 1}, {3, 2}, {1, 0}};
    for (const Step& step : kSteps) {
        if (step.event)
            menu.WidgetEvent(step.event, 0, Around::EV_OPTION);
        for (int object = 2; object <= 4; ++object) {
            const bool chosen = object - 2 == step.radius;
            SCOPED_TRACE("event 3/" + std::to_string(step.event) + ", button " + std::to_string(object));
            auto* o = dynamic_cast<MugImageObject*>(g_MugStage.GetObject(kScene, Around::kOptionGroup, object));
            ASSERT_NE(o, nullptr);
            EXPECT_EQ((o->GetFlags() & MUG_FLAG_SELECTED) != 0, chosen);
            RECT r{};
            g_MugStage.GetObjectRect(kScene, Around::kOptionGroup, object, &r);
            const std::u16string text = Text(Around::kOptionGroup, object);
            fakes.mgdi.ClearCalls();
            menu.DrawListItem(kScene, Around::kOptionGroup, object, r.left, r.top, r.right, r.bottom, text.c_str(),
                              nullptr, 0, o->GetFlags(), 0);
            const std::vector<std::string> drawn = DrawnTexts(fakes.mgdi.calls());
            ASSERT_EQ(drawn.size(), 1u);
            const std::string colour = chosen ? "0/0/26/" : "FFFFFF/FFFFFF/26/";
            EXPECT_EQ(drawn[0].rfind(colour, 0), 0u) << drawn[0];
            for (mFile* file : {m_mug, night}) {
                const std::vector<COLORREF> faces = MugFrameFaces(file, g_MugStage, o);
                ASSERT_GT(faces.size(), o->CurrentFrame());
                EXPECT_GE(WcagContrast(chosen ? RGB(0, 0, 0) : RGB(0xFF, 0xFF, 0xFF), faces[o->CurrentFrame()]), 4.5)
                    << (file == night ? "night" : "day");
            }
        }
    }
    menu.Leave();
    mFile::Close(night);
}

TEST_F(AroundSearchTest, TheCentreFollowsTheMapOrTheCar)
{
    ASSERT_TRUE(m_stageOk);
    AroundList(0, 0xFFFFFFFF, 0xFFFFFFFF);
    fakes.ms.Script("PoiSearchAround", 0);
    m_frame.m_bCarSync = 0;
    menu.Enter(0);
    EXPECT_EQ(menu.m_lCenterLon, kLon + 100);
    EXPECT_EQ(menu.m_lCenterLat, kLat + 100);
    menu.Leave();
    // A record's centre counts only with both values at least 1.
    AroundKeywordRequest request{};
    request.dwEntryMode = 1;
    request.nKind = 0;
    request.lon = 45711111;
    request.lat = 0;
    menu.Enter(reinterpret_cast<LPARAM>(&request));
    EXPECT_EQ(menu.m_lCenterLon, kLon + 100);
    menu.Leave();
    request.lat = 13522222;
    menu.Enter(reinterpret_cast<LPARAM>(&request));
    EXPECT_EQ(menu.m_lCenterLon, 45711111);
    EXPECT_EQ(menu.m_lCenterLat, 13522222);
    menu.Leave();
}

TEST_F(AroundSearchTest, DistanceTextsAndDirectionSectors)
{
    EXPECT_EQ(Around::DistanceText(999), u"[999m]");
    EXPECT_EQ(Around::DistanceText(1000), u"[1.00km]");
    EXPECT_EQ(Around::DistanceText(12345), u"[12.35km]");
    menu.m_lCenterLon = kLon;
    menu.m_lCenterLat = kLat;
    const struct {
        LONG dLon, dLat;
        int sector;
    } kPoints[] = {{0, 1000, 0}, {1000, 0, 9}, {-80, -1000, 18}, {-1000, 80, 27}, {1000, 1000, 4}};
    for (const auto& p : kPoints)
        EXPECT_EQ(menu.DirectionSector(kLon + p.dLon, kLat + p.dLat), p.sector) << p.dLon << "," << p.dLat;
}

TEST_F(AroundSearchTest, PagesAndTheRowThatBecomesTheGoal)
{
    ASSERT_TRUE(m_stageOk);
    AroundList(0, 0xFFFFFFFF, 0xFFFFFFFF);
    const char16_t* names[] = {u"가", u"나", u"다", u"라", u"마", u"바", u"사"};
    for (int i = 0; i < 7; ++i)
        fakes.ms.rows.push_back(Row(names[i], static_cast<DWORD>(100 * (i + 1))));
    fakes.ms.Script("PoiSearchAround", 7);
    menu.Enter(0);
    ASSERT_EQ(menu.m_aRows[0].size(), 5u);
    EXPECT_EQ(Text(Around::kPageGroup, Around::kPageText), u"1/2");
    EXPECT_FALSE(g_MugStage.GetObject(Around::kScene, Around::kPageGroup, 1)->IsEnabled()) << "no page before the first";
    menu.WidgetEvent(Around::EV_PAGE_UP, 0, Around::EV_ROW);
    EXPECT_EQ(menu.m_anTop[0], 0);
    menu.WidgetEvent(Around::EV_PAGE_DOWN, 0, Around::EV_ROW);
    EXPECT_EQ(menu.m_anTop[0], 5);
    ASSERT_EQ(menu.m_aRows[0].size(), 2u);
    EXPECT_EQ(fakes.ms.CallsOf("PoiSeek").back(), "Ms.PoiSeek(101,5,0)");
    EXPECT_EQ(Text(Around::kPageGroup, Around::kPageText), u"2/2");
    EXPECT_FALSE(g_MugStage.GetObject(Around::kScene, Around::kPageGroup, 2)->IsEnabled()) << "no page after the last";
    menu.WidgetEvent(Around::EV_PAGE_DOWN, 0, Around::EV_ROW);
    EXPECT_EQ(menu.m_anTop[0], 5);
    Commands();
    menu.WidgetEvent(1, Around::EV_DESTINATION, Around::EV_ROW);
    const auto posted = Commands();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].first, CMD_NOP_190);
    EXPECT_EQ(posted[1].first, CMD_SET_DESTINATION);
    EXPECT_EQ(std::u16string(reinterpret_cast<const PlaceRecord*>(posted[1].second)->szName), u"사");
    menu.WidgetEvent(3, Around::EV_DESTINATION, Around::EV_ROW); // no such row on this page
    EXPECT_TRUE(Commands().empty());
    menu.Leave();
}

// A page shown anew is copied to the window by the band of its page keys (objects 1 and 2), as
// every list's redraw names it: from the first key's top to the second key's bottom, from the left
// edge to the thumb's right; not by the pager's first and last objects (placeholders at the
// scene's corner, the thumb).
TEST_F(AroundSearchTest, APageIsCopiedToTheWindowByTheBandOfItsPageKeys)
{
    ASSERT_TRUE(m_stageOk);
    struct DrawInterface {
        ~DrawInterface() { MugStage::SetDrawInterface(nullptr); }
    } restore;
    MugStage::SetDrawInterface(&fakes.mgdi);
    AroundList(0, 0xFFFFFFFF, 0xFFFFFFFF);
    for (int i = 0; i < 7; ++i)
        fakes.ms.rows.push_back(Row(u"가", static_cast<DWORD>(100 * (i + 1))));
    fakes.ms.Script("PoiSearchAround", 7);
    menu.Enter(0);
    const auto rect = [](int object) {
        RECT r{};
        g_MugStage.GetObjectRect(Around::kScene, Around::kPageGroup, object, &r);
        return r;
    };
    for (int event : {Around::EV_PAGE_DOWN, Around::EV_PAGE_UP}) {
        SCOPED_TRACE(event);
        fakes.mgdi.ClearCalls();
        menu.WidgetEvent(event, 0, Around::EV_ROW);
        const RECT up = rect(1), down = rect(2), thumb = rect(Around::kPageThumb);
        ASSERT_GT(up.top, 0) << "the keys are below the rows";
        char band[64];
        std::snprintf(band, sizeof band, "StretchImage(0,%ld,%ld,%ld,0xCC0020)", static_cast<long>(up.top),
                      static_cast<long>(thumb.right), static_cast<long>(down.bottom - up.top));
        const std::vector<std::string> copies = fakes.mgdi.CallsOf("StretchImage");
        ASSERT_FALSE(copies.empty());
        EXPECT_EQ(copies.front(), band);
    }
    menu.Leave();
}

} // namespace

} // namespace cmenu_search_around_test
