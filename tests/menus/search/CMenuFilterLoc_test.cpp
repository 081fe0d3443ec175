// The region filter over the built scene with the search engine's fake, for each of its callers:
// the unified results (a record per tab, the telephone tab's clear), the theme search (its path
// stack behind the mark, the breadcrumb below the mark) and the convenience options (a real
// CMenuOptionEtc storing the my-zone slot); "전체", the province-36 "동", the initial filters,
// reopening at the level of a record, the back key at each level, and the unified results' region
// scope through the filter to the recounted tabs.
#include "app/MenuTable.h"
#include "fakes/FakeEngineSet.h"
#include "menus/search/AdminLevelItem.h"
#include "menus/search/CMenuFilterLoc.h"
#include "menus/search/RegionOf.h"
#include "menus/search/RegionFilterFixture.h"
#include "menus/search/CMenuSearchTheme.h"
#include "menus/search/CMenuSearchUnity.h"
#include "menus/search/CMenuSearchUnityInput.h"
#include "menus/settings/CMenuOptionEtc.h"
#include "menus/settings/SettingsFixture.h"
#include "support/KeyboardKeys.h"

#include "menus/base/ListOnStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace cmenu_filter_loc_test {

namespace {

using namespace regionfilter;
using regionfilter::kScene;

TEST(FilterLocRegionTest, SejongDongAndCodes)
{
    struct Case {
        DWORD code;
        const char16_t* name;
        bool sejongDong;
    };
    const Case cases[] = {
        {36110510, u"한솔동", true}, {36110250, u"조치원읍", false}, {11170540, u"한강로동", false},
        {36000000, u"", false},      {36110510, nullptr, false},    {36110510, u"동", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Loc::IsSejongDong(c.code, c.name), c.sejongDong) << c.code;
    EXPECT_EQ(Loc::RegionCode(11170, 54000), 11170540u);
    EXPECT_EQ(Loc::RegionCode(11000, 0), 11000000u);
}

// Fourteen districts and "전체" are two pages of twelve rows: the page text beside the page
// buttons, which are enabled only where there is a page to go to, and a row chosen on the second
// page is the district it shows.
TEST_F(FilterLocTest, TheDistrictPagesOnTheStage)
{
    using namespace listonstage;
    ASSERT_TRUE(m_stageOk);
    std::vector<AdminLevelRecord> districts;
    for (int i = 0; i < 14; ++i)
        districts.push_back(Item(Utf8ToUtf16("구" + std::to_string(i)).c_str(), static_cast<DWORD>(11100 + 10 * i), 0));
    menu.Enter(0);
    Province(0, districts);
    ASSERT_EQ(menu.m_Items.size(), 15u);
    const struct {
        int event, param;
        const char* first;
        const char* page;
        bool previous, next;
    } kSteps[] = {
        {-1, 0, "전체", "1/2", false, true},
        {Loc::EV_PAGE_DOWN, 0, "구11", "2/2", true, false},
        {Loc::EV_PAGE_DOWN, 0, "구11", "2/2", true, false},
        {Loc::EV_PAGE_UP, 0, "전체", "1/2", false, true},
        {Loc::EV_PAGE, 2, "구11", "2/2", true, false},
    };
    for (const auto& s : kSteps) {
        if (s.event >= 0)
            menu.WidgetEvent(s.event, s.param, Loc::EV_LIST);
        EXPECT_EQ(RowText(kScene, Loc::GROUP_LIST, 0), s.first) << s.event;
        EXPECT_EQ(ObjectText(kScene, Loc::GROUP_PAGES, Loc::kPageTextObject), s.page) << s.event;
        EXPECT_EQ(Enabled(kScene, Loc::GROUP_PAGES, 1), s.previous) << s.event;
        EXPECT_EQ(Enabled(kScene, Loc::GROUP_PAGES, 2), s.next) << s.event;
    }
    Choose(1);
    EXPECT_EQ(Utf16ToUtf8(menu.m_aPath[menu.m_nDepth].szName), "구12");
    menu.Leave();
    EXPECT_EQ(BoundList(kScene, Loc::GROUP_LIST), nullptr);
}

// From the results (menu 14): the provinces sorted by code with their short names, "전체" first in
// the district list, a district and a town; "전체" returns the province alone; the province-36 동
// returns at once in both fields; an initial filter hides "전체".
TEST_F(FilterLocTest, WalksFromTheResultsScreen)
{
    ASSERT_TRUE(m_stageOk);
    CMenuSearchUnity results;
    results.SetOwner(m_owner.hwnd);
    struct Case {
        const char* what;
        int province;
        std::vector<int> rows; // chosen rows, each entering the next list
        RegionRecord expected;
    };
    const Case cases[] = {
        {"a town", 0, {2, 2}, Region(11000000, 11170000, 11170540, u"서울", u"용산구", u"한강로동")},
        {"the whole province", 0, {0}, Region(11000000, 0, 0, u"서울", u"전체", u"전체")},
        {"the whole district", 0, {2, 0}, Region(11000000, 11170000, 0, u"서울", u"용산구", u"전체")},
        {"a 동 of province 36", 1, {2}, Region(36000000, 36110510, 36110510, u"세종", u"한솔동", u"한솔동")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fakes.ms.levelItems = kProvinces;
        menu.Enter(reinterpret_cast<LPARAM>(&results));
        EXPECT_EQ(menu.m_dwCallerId, static_cast<DWORD>(MENUID_SEARCH_UNITY));
        EXPECT_EQ(menu.m_dwLevel, 0u);
        EXPECT_EQ(g_MugStage.IsGroupVisible(kScene, Loc::GROUP_PROVINCES), 1);
        char16_t name[32] = {};
        g_MugStage.GetObjectText(kScene, Loc::GROUP_PROVINCES, 3, name, 32);
        EXPECT_EQ(std::u16string(name), u"서울");
        MugObject* fourth = g_MugStage.GetObject(kScene, Loc::GROUP_PROVINCES, 6);
        ASSERT_NE(fourth, nullptr);
        EXPECT_FALSE(fourth->IsEnabled()) << "no fourth province";
        Province(c.province, c.province == 1 ? kSejong : kSeoul);
        EXPECT_EQ(menu.m_dwLevel, 1u);
        EXPECT_EQ(Row(0), u"전체");
        std::vector<std::vector<AdminLevelRecord>> next = {kYongsan, {}};
        bool backed = false;
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            EXPECT_EQ(Result(backed), nullptr);
            EXPECT_FALSE(backed) << "not before the last row";
            Choose(c.rows[i], next[i]);
        }
        const RegionRecord* got = Result(backed);
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(got, &menu.m_Region);
        for (int l = 0; l < 3; ++l) {
            EXPECT_EQ(got->dwCode[l], c.expected.dwCode[l]) << l;
            EXPECT_EQ(std::u16string(got->szName[l]), std::u16string(c.expected.szName[l])) << l;
        }
        menu.Leave();
    }
    // An initial filter: no "전체" row; back to every item: "전체" again.
    menu.Enter(reinterpret_cast<LPARAM>(&results));
    Province(0, kSeoul);
    fakes.ms.levelItems = {kSeoul[0]};
    menu.WidgetEvent(1, 0, Loc::EV_INITIAL);
    EXPECT_EQ(Rows(), (std::vector<std::u16string>{u"마포구"}));
    EXPECT_EQ(Row(1), u"");
    EXPECT_FALSE(fakes.ms.CallsOf("AddrSetInitialFilter").empty());
    fakes.ms.levelItems = kSeoul;
    menu.WidgetEvent(0, 0, Loc::EV_INITIAL);
    EXPECT_EQ(Rows(), (std::vector<std::u16string>{u"전체", u"마포구", u"용산구"}));
    menu.Leave();
}

// A record reopens at its level; back climbs one level at a time, and from the provinces hands
// back nothing; the telephone tab's clear keeps the province.
TEST_F(FilterLocTest, ReopensAtTheRecordsLevelAndBacksOut)
{
    ASSERT_TRUE(m_stageOk);
    CMenuSearchUnity results;
    results.SetOwner(m_owner.hwnd);
    struct Case {
        RegionRecord record;
        DWORD level;
        std::vector<std::string> enters;
    };
    const Case cases[] = {
        {Region(11000000, 0, 0, u"서울", u"전체", u"전체"), 1, {"Ms.AddrEnterByNumber(21,11)"}},
        {Region(11000000, 11170000, 0, u"서울", u"용산구", u"전체"), 2,
         {"Ms.AddrEnterByNumber(21,11)", "Ms.AddrEnterByNumber(21,170)"}},
    };
    for (const Case& c : cases) {
        results.m_aRegion[results.m_nCurTab] = c.record;
        fakes.ms.ClearCalls();
        menu.Enter(reinterpret_cast<LPARAM>(&results));
        EXPECT_EQ(menu.m_dwLevel, c.level);
        EXPECT_EQ(fakes.ms.CallsOf("AddrEnterByNumber"), c.enters);
        EXPECT_EQ(menu.CrumbTexts().size(), c.level);
        EXPECT_EQ(menu.m_Region.dwCode[2], 0u);
        EXPECT_EQ(g_MugStage.IsGroupVisible(kScene, Loc::GROUP_LIST), 1);
        for (DWORD level = c.level; level > 0; --level) {
            menu.WidgetEvent(0, 0, Loc::EV_FRAME);
            EXPECT_EQ(menu.m_dwLevel, level - 1);
            bool backed = false;
            Result(backed);
            EXPECT_FALSE(backed);
        }
        EXPECT_EQ(menu.m_Region.dwCode[0], 0u);
        EXPECT_EQ(g_MugStage.IsGroupVisible(kScene, Loc::GROUP_PROVINCES), 1);
        menu.WidgetEvent(0, 0, Loc::EV_FRAME);
        bool backed = false;
        EXPECT_EQ(Result(backed), nullptr);
        EXPECT_TRUE(backed) << "back from the provinces hands back lParam 0";
        menu.Leave();
    }
    // The telephone tab's clear: the province stays, the lower levels go, the filter mode ends.
    results.m_nCurTab = 1;
    results.m_bFilterMode = 1;
    results.m_aRegion[1] = Region(11000000, 11170000, 0, u"서울", u"용산구", u"전체");
    menu.Enter(reinterpret_cast<LPARAM>(&results));
    menu.WidgetEvent(0, 0, Loc::EV_CLEAR);
    bool backed = false;
    const RegionRecord* got = Result(backed);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->dwCode[0], 11000000u);
    EXPECT_EQ(got->dwCode[1] | got->dwCode[2], 0u);
    EXPECT_EQ(results.m_bFilterMode, 0u);
    menu.Leave();
    results.m_nCurTab = 0;
    menu.Enter(reinterpret_cast<LPARAM>(&results));
    menu.WidgetEvent(0, 0, Loc::EV_CLEAR);
    got = Result(backed);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->dwCode[0], 0u) << "another tab: the whole record cleared";
    menu.Leave();
}

// From the theme search (menu 12): the region levels go onto its path stack behind the mark and
// the breadcrumb shows the theme's levels before them; a crumb below the mark sets the theme's
// return level and leaves; a crumb of a region level jumps back to it; back from the provinces
// unwinds the region levels.
TEST_F(FilterLocTest, ThemeSearchPathStack)
{
    ASSERT_TRUE(m_stageOk);
    theme.ResetPath(0);
    theme.PushPath(1, u"축제");
    theme.PushPath(7, u"봄꽃축제");
    menu.Enter(reinterpret_cast<LPARAM>(&theme));
    EXPECT_EQ(menu.m_dwCallerId, static_cast<DWORD>(MENUID_SEARCH_THEME));
    EXPECT_EQ(theme.m_nMark, 2);
    EXPECT_EQ(g_MugStage.IsObjectVisible(kScene, Loc::GROUP_PROVINCES, 1), 0) << "no guide line";
    EXPECT_EQ(menu.CrumbTexts(), (std::vector<std::u16string>{u"축제", u"봄꽃축제"}));
    Province(0, kSeoul);
    Choose(2, kYongsan);
    EXPECT_EQ(theme.m_nPathTop, 4);
    EXPECT_EQ(menu.CrumbTexts(), (std::vector<std::u16string>{u"축제", u"봄꽃축제", u"서울", u"용산구"}));
    // Back one level: the theme's top entry goes too.
    fakes.ms.levelItems = kSeoul;
    menu.WidgetEvent(0, 0, Loc::EV_FRAME);
    EXPECT_EQ(theme.m_nPathTop, 3);
    EXPECT_EQ(theme.m_dwListState, 7u) << "the marked entry's state";
    // The crumb of the province (item 2 = the mark): the provinces again.
    menu.WidgetEvent(2, 0, Loc::EV_CRUMB);
    EXPECT_EQ(menu.m_dwLevel, 0u);
    EXPECT_EQ(theme.m_nPathTop, 2);
    bool backed = false;
    Result(backed);
    EXPECT_FALSE(backed);
    // A theme level's crumb: back to the theme with its return level.
    Province(0, kSeoul);
    menu.WidgetEvent(0, 0, Loc::EV_CRUMB);
    EXPECT_EQ(theme.m_nReturnLevel, 0);
    EXPECT_EQ(Result(backed), nullptr);
    EXPECT_TRUE(backed);
    menu.Leave();
    // Entered again with the theme's record: the region levels rebuilt behind the mark; back from
    // the provinces unwinds them and drops the mark.
    theme.m_Region = Region(11000000, 11170000, 0, u"서울", u"용산구", u"전체");
    theme.m_nReturnLevel = -1;
    menu.Enter(reinterpret_cast<LPARAM>(&theme));
    EXPECT_EQ(menu.m_dwLevel, 2u);
    EXPECT_EQ(theme.m_nMark, 2);
    EXPECT_EQ(theme.m_nPathTop, 4);
    menu.WidgetEvent(0, 0, Loc::EV_FRAME);
    menu.WidgetEvent(0, 0, Loc::EV_FRAME);
    menu.WidgetEvent(0, 0, Loc::EV_FRAME);
    EXPECT_EQ(Result(backed), nullptr);
    EXPECT_TRUE(backed);
    EXPECT_EQ(theme.m_nPathTop, 2);
    EXPECT_EQ(theme.m_nMark, -1);
    menu.Leave();
}

// From the convenience options (menu 41): the slot being edited opens the filter at its level; the
// choice comes back to the options, which store it in the profile's slot unless another slot holds
// it.
TEST_F(FilterLocTest, ConvenienceOptionsStoreTheChosenRegion)
{
    ASSERT_TRUE(m_stageOk);
    g_Profile.SetMyZone(1, Region(11000000, 0, 0, u"서울", u"전체", u"전체"));
    options.Enter(0);
    Commands();
    options.WidgetEvent(0, 0, 3); // slot 0: "미설정"
    const auto posted = Commands();
    ASSERT_FALSE(posted.empty());
    EXPECT_EQ(posted.back().first, CMD_MENU_ENTER);
    menu.Enter(posted.back().second);
    EXPECT_EQ(menu.m_dwCallerId, static_cast<DWORD>(MENUID_OPTION_ETC));
    EXPECT_EQ(menu.m_dwLevel, 0u) << "an unset slot (-1) opens at the provinces";
    Province(0, kSeoul);
    Choose(2, kYongsan);
    Choose(1);
    bool backed = false;
    const RegionRecord* got = Result(backed);
    ASSERT_NE(got, nullptr);
    menu.Leave();
    options.OnReturn(reinterpret_cast<LPARAM>(got));
    EXPECT_EQ(options.m_bRegionChanged, 1);
    EXPECT_EQ(g_Profile.MyZone(0).dwCode[2], 11170520u);
    EXPECT_EQ(CMenuOptionEtc::RegionText(g_Profile.MyZone(0)), u"효창동");
    // Slot 2 edited to the province slot 1 holds: refused, the slot stays unset.
    options.WidgetEvent(2, 0, 3);
    fakes.ms.levelItems = kProvinces;
    menu.Enter(Commands().back().second);
    Province(0, kSeoul);
    Choose(0);
    options.OnReturn(reinterpret_cast<LPARAM>(Result(backed)));
    EXPECT_EQ(options.m_bRegionChanged, 0);
    EXPECT_EQ(g_Profile.MyZone(2).dwCode[0], 0xFFFFFFFFu);
    // Slot 1 reopens at its district list.
    options.WidgetEvent(1, 0, 3);
    fakes.ms.levelItems = kProvinces;
    menu.Enter(Commands().back().second);
    EXPECT_EQ(menu.m_dwLevel, 1u);
    EXPECT_EQ(menu.CrumbTexts(), (std::vector<std::u16string>{u"서울"}));
    menu.Leave();
    options.Leave();
}

// The unified results' third scope entry enters the filter with the results screen; the region
// chosen there comes back to the results, which search the tab again in the region and carry it
// to the other tabs.
TEST_F(FilterLocTest, ResultsScopeThroughTheFilterRecountsTheTabs)
{
    ASSERT_TRUE(m_stageOk);
    CMenuSearchUnityInput input;
    CMenuSearchUnity results;
    for (MenuBase* m : {static_cast<MenuBase*>(&input), static_cast<MenuBase*>(&results)})
        m->SetOwner(m_owner.hwnd);
    m_frame.m_pMenuTable[MENUID_SEARCH_UNITY_INPUT] = &input;
    m_frame.m_pMenuTable[MENUID_SEARCH_UNITY] = &results;
    g_Modules.m_hPoiDb = kPoiDb;
    g_Modules.m_hTelDb = kTelDb;
    g_Modules.m_hInputHistoryDb = kHistoryDb;
    PoiSearchRecord place{};
    u16cpy(place.szName, std::size(place.szName), u"용산역");
    fakes.ms.rows = {place};
    fakes.ms.Script("PoiSearchKeyword", 1);
    fakes.ms.Script("PoiGetCount", 1);
    input.Enter(0);
    for (const keyboard::Key& k : keyboard::Keys(u"ㅇㅛㅇㅅㅏㄴ"))
        input.WidgetEvent(k.index, 0, k.type);
    input.WidgetEvent(0, 0, CMenuSearchUnityInput::EV_SEARCH);
    results.Enter(reinterpret_cast<LPARAM>(&input));
    Commands();
    results.WidgetEvent(0, 0, CMenuSearchUnity::EV_SCOPE);
    results.WidgetEvent(2, 0, CMenuSearchUnity::EV_SCOPE_ROW);
    const auto posted = Commands();
    ASSERT_EQ(std::count(posted.begin(), posted.end(), Posted{CMD_MENU_ENTER, reinterpret_cast<LPARAM>(&results)}),
              1);
    fakes.ms.levelItems = kProvinces;
    menu.Enter(reinterpret_cast<LPARAM>(&results));
    Province(0, kSeoul);
    Choose(2, kYongsan);
    Choose(0);
    bool backed = false;
    const RegionRecord* got = Result(backed);
    ASSERT_NE(got, nullptr);
    menu.Leave();
    fakes.ms.ClearCalls();
    results.OnReturn(reinterpret_cast<LPARAM>(got));
    EXPECT_EQ(std::u16string(results.m_aszRegionName[0]), u"용산구");
    EXPECT_EQ(results.m_adwRegionCode[0], 11170000u);
    const std::vector<std::string> regions = fakes.ms.CallsOf("PoiSetRegion");
    EXPECT_FALSE(regions.empty());
    for (const std::string& r : regions)
        EXPECT_EQ(r, "Ms.PoiSetRegion(101,11170000)");
    EXPECT_FALSE(fakes.ms.CallsOf("PoiGetCount").empty()) << "the tabs are counted again";
    results.Leave();
    input.Leave();
    m_frame.m_pMenuTable[MENUID_SEARCH_UNITY_INPUT] = nullptr;
    m_frame.m_pMenuTable[MENUID_SEARCH_UNITY] = nullptr;
    g_Modules.m_hPoiDb = g_Modules.m_hTelDb = g_Modules.m_hInputHistoryDb = 0;
}

} // namespace

} // namespace cmenu_filter_loc_test
