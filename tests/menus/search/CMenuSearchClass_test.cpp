// The category search and its results over the built scene with the search engine's fake: the top
// buttons the engine's records give, the place counts, the walk down the tree to the area (the
// whole of a province, a town of the region that completes the area at once), the index by
// initial consonant, back in both modes, the around-category choice, and the result pages with
// their destination, the empty result and a breadcrumb name tapped above the rows.
#include "app/MenuTable.h"
#include "app/PopupWindows.h"
#include "base/ByteOrder.h"
#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "fakes/FakeEngineSet.h"
#include "menus/search/CMenuSearchClass.h"
#include "menus/search/CMenuSearchClassResult.h"
#include "menus/settings/SettingsFixture.h"
#include "mug/MugObject.h"
#include "mug/controls/CCtrlList.h"
#include "support/DemoRoot.h"

#include "menus/base/ListOnStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace cmenu_search_class_test {

namespace {

constexpr const char16_t* kScene = CMenuSearchClass::kScene;
constexpr DWORD kPoiDb = 101, kLotDb = 102, kUserDb = 103;
using C = CMenuSearchClass;

PoiCategoryEntry Entry(const char16_t* name, DWORD code, DWORD places = 0, bool shown = true)
{
    PoiCategoryEntry e{};
    u16cpy(e.szName, std::size(e.szName), name);
    e.dwCode = code;
    e.dwPlaces = places;
    e.byShown = shown ? 1 : 0;
    return e;
}

AdminLevelRecord Area(const char16_t* name, DWORD upper, DWORD lower = 0)
{
    AdminLevelRecord r{};
    u16cpy(r.szName, std::size(r.szName), name);
    u16cpy(r.szSecondName, std::size(r.szSecondName), name);
    r.dwUpper = upper;
    r.dwLower = lower;
    r.byArea = 1;
    return r;
}

PoiSearchRecord Place(int i)
{
    PoiSearchRecord r{};
    const std::u16string name = u"주유소" + Utf8ToUtf16(std::to_string(i));
    u16cpy(r.szName, std::size(r.szName), name.c_str());
    r.lon = 45700000 + i;
    r.lat = 13510000;
    r.dwCategory = 50301;
    return r;
}

class CategorySearchTest : public SettingsMenuTest {
protected:
    CategorySearchTest()
    {
        g_Modules.LoadModules(MODULE_MS | MODULE_DISP);
        g_Modules.m_hPoiDb = kPoiDb;
        g_Modules.m_hAddressDb = kLotDb;
        g_Modules.m_hUserData = kUserDb;
        menu.SetOwner(m_owner.hwnd);
        result.SetOwner(m_owner.hwnd);
        fakes.ms.topCategories = {Entry(u"숙박", 30000), Entry(u"음식/관광", 40000), Entry(u"비공개", 45000, 0, false),
                                  Entry(u"교통/자동차", 50000), Entry(u"전체", 0, 0, false)};
        fakes.ms.subCategories[50000] = {Entry(u"주유소/충전소", 50300, 1200000), Entry(u"주차장", 50200, 999)};
        fakes.ms.subCategories[50300] = {Entry(u"전체", 50300, 12), Entry(u"주유소", 50301, 1000)};
        // The one scripted address level: the provinces first.
        fakes.ms.levelItems = {Area(u"서울", 11000), Area(u"부산", 26000), Area(u"세종", 36000)};
        UserAround(0xFFFFFFFF);
    }
    ~CategorySearchTest() override
    {
        g_Modules.m_hPoiDb = g_Modules.m_hAddressDb = g_Modules.m_hUserData = 0;
        g_Modules.UnloadModules(MODULE_ALL);
    }
    // The first of the user's around categories (the others free).
    static void UserAround(DWORD code)
    {
        BYTE* list = g_Profile.Section(PS_SEARCHAROUND);
        for (int i = 0; i < 6; ++i)
            PutLE32(list + 4 * i, i == 0 ? code : 0xFFFFFFFF);
    }
    std::u16string Text(int group, int object) const
    {
        char16_t text[96] = {};
        g_MugStage.GetObjectText(kScene, group, object, text, 96);
        return text;
    }
    std::vector<std::u16string> Names() const
    {
        std::vector<std::u16string> out;
        for (const C::Item& i : menu.m_Items)
            out.push_back(i.name);
        return out;
    }
    // Top 교통/자동차, 주유소/충전소, 주유소: the province level.
    void DownToProvinces()
    {
        menu.Enter(0);
        menu.WidgetEvent(3, 0, C::EV_TOP); // entry 3 (entry 2, a hidden record, stays empty)
        ASSERT_EQ(menu.m_nLevel, C::LV_SUB);
        menu.WidgetEvent(0, 0, C::EV_ROW);
        ASSERT_EQ(menu.m_nLevel, C::LV_DETAIL);
        menu.WidgetEvent(1, 0, C::EV_ROW);
        ASSERT_EQ(menu.m_nLevel, C::LV_PROVINCE);
    }
    Posted Last()
    {
        const std::vector<Posted> posted = Commands();
        return posted.empty() ? Posted{-1, 0} : posted.back();
    }

    FakeEngineSet fakes{g_Modules};
    CMenuSearchClass menu;
    CMenuSearchClassResult result;
};

TEST_F(CategorySearchTest, TopButtonsFromAllRecordsButTheLastAndOnlyShownOnes)
{
    ASSERT_TRUE(m_stageOk);
    menu.Enter(0);
    EXPECT_EQ(Text(C::G_TOPS, 2), u"숙박");
    EXPECT_EQ(Text(C::G_TOPS, 3), u"음식/관광");
    EXPECT_EQ(Text(C::G_TOPS, 4), u"") << "a record without the shown flag leaves its entry empty";
    EXPECT_EQ(Text(C::G_TOPS, 5), u"교통/자동차");
    EXPECT_EQ(menu.m_Tops[4].dwCode, 0u) << "the closing record is never offered";
    menu.Leave();

    // More than nine records: eight entries are kept, the rest logged.
    CMenuSearchClass many;
    fakes.ms.topCategories.clear();
    for (DWORD i = 0; i < 12; ++i)
        fakes.ms.topCategories.push_back(Entry(u"업종", 10000 * (i + 1)));
    many.SetOwner(m_owner.hwnd);
    many.Enter(0);
    EXPECT_EQ(many.m_Tops[7].dwCode, 80000u);
    many.Leave();
}

TEST_F(CategorySearchTest, PlaceCountsGroupedByCommas)
{
    const std::pair<DWORD, const char16_t*> cases[] = {
        {0, u"(0)"}, {999, u"(999)"}, {1000, u"(1,000)"}, {12345, u"(12,345)"}, {1200000, u"(1,200,000)"}};
    for (const auto& [count, text] : cases)
        EXPECT_EQ(C::CountText(count), text) << count;
    ASSERT_TRUE(m_stageOk);
    menu.Enter(0);
    menu.WidgetEvent(2, 0, C::EV_TOP); // the empty entry: nothing happens
    EXPECT_EQ(menu.m_nLevel, C::LV_TOP);
    menu.WidgetEvent(3, 0, C::EV_TOP);
    ASSERT_EQ(menu.m_Items.size(), 2u);
    EXPECT_EQ(menu.m_Items[0].count, u"(1,200,000)");
    EXPECT_EQ(menu.m_Items[1].count, u"(999)");
}

TEST_F(CategorySearchTest, WholeAtTheDistrictLevelSearchesTheProvince)
{
    ASSERT_TRUE(m_stageOk);
    ASSERT_NO_FATAL_FAILURE(DownToProvinces());
    EXPECT_EQ(menu.ChosenCategory(), 50301u);
    EXPECT_EQ(Text(C::G_PROVINCES, 2), u"서울");
    fakes.ms.levelItems = {Area(u"용산구", 11170), Area(u"중구", 11140)};
    fakes.ms.ClearCalls();
    Commands();
    menu.WidgetEvent(0, 0, C::EV_PROVINCE);
    ASSERT_EQ(menu.m_nLevel, C::LV_DISTRICT);
    EXPECT_EQ(menu.m_adwCode[C::LV_DISTRICT], 11000000u);
    EXPECT_EQ(fakes.ms.CallsOf("AddrEnterByNumber"), (std::vector<std::string>{"Ms.AddrEnterByNumber(102,11)"}));
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"전체", u"용산구", u"중구"}));
    EXPECT_EQ(Text(C::G_CRUMBS, 0), u"교통/자동차");
    EXPECT_EQ(Text(C::G_CRUMBS, 3), u"서울");

    menu.WidgetEvent(0, 0, C::EV_LINE); // "전체"
    const Posted posted = Last();
    EXPECT_EQ(posted.first, CMD_MENU_ENTER);
    EXPECT_EQ(posted.second, reinterpret_cast<LPARAM>(&menu));
    EXPECT_EQ(menu.AreaCode(), 11000000u);

    // A district chosen: its towns; the area is the district.
    menu.WidgetEvent(1, 0, C::EV_LINE);
    EXPECT_EQ(menu.m_nLevel, C::LV_TOWN);
    EXPECT_EQ(menu.AreaCode(), 11170000u);
}

// A district the address data holds no towns of: the cursor refuses to enter it and stays in the
// province's list; the town level lists "전체" alone (the whole district). Back at the districts the
// cursor is not moved up, so they are listed again, not the provinces.
TEST_F(CategorySearchTest, ADistrictWithoutTownsListsItsWholeAreaAlone)
{
    ASSERT_TRUE(m_stageOk);
    ASSERT_NO_FATAL_FAILURE(DownToProvinces());
    fakes.ms.levelItems = {Area(u"용산구", 11170), Area(u"중구", 11140)};
    menu.WidgetEvent(0, 0, C::EV_PROVINCE);
    ASSERT_EQ(menu.m_nLevel, C::LV_DISTRICT);
    fakes.ms.enterResult = 0;
    fakes.ms.ClearCalls();
    menu.WidgetEvent(2, 0, C::EV_LINE); // 중구
    ASSERT_EQ(menu.m_nLevel, C::LV_TOWN);
    EXPECT_EQ(Names(), std::vector<std::u16string>{u"전체"});
    EXPECT_TRUE(fakes.ms.CallsOf("AddrGetInitialTable").empty()) << "nothing below 중구 to count";
    Commands();
    menu.WidgetEvent(0, 0, C::EV_LINE);
    EXPECT_EQ(Last().first, CMD_MENU_ENTER);
    EXPECT_EQ(menu.AreaCode(), 11140000u) << "the whole of 중구";
    menu.Back();
    ASSERT_EQ(menu.m_nLevel, C::LV_DISTRICT);
    EXPECT_TRUE(fakes.ms.CallsOf("AddrGoUp").empty());
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"전체", u"용산구", u"중구"}));
}

TEST_F(CategorySearchTest, ATownOfTheRegionCompletesTheAreaAtOnce)
{
    ASSERT_TRUE(m_stageOk);
    ASSERT_NO_FATAL_FAILURE(DownToProvinces());
    fakes.ms.levelItems = {Area(u"조치원읍", 36110), Area(u"보람동", 36110, 3000)};
    menu.WidgetEvent(2, 0, C::EV_PROVINCE); // 세종
    ASSERT_EQ(menu.m_nLevel, C::LV_DISTRICT);
    Commands();
    menu.WidgetEvent(1, 0, C::EV_LINE); // 조치원읍: a district level
    EXPECT_EQ(menu.m_nLevel, C::LV_TOWN);
    for (const Posted& p : Commands())
        EXPECT_NE(p.first, CMD_MENU_ENTER);
    menu.Back();
    ASSERT_EQ(menu.m_nLevel, C::LV_DISTRICT);
    menu.WidgetEvent(2, 0, C::EV_LINE); // 보람동
    EXPECT_EQ(Last().first, CMD_MENU_ENTER);
    EXPECT_EQ(menu.AreaCode(), 36110000u);

    // Back from the results: the "동" entry is popped with the results' own.
    menu.PushCrumb(C::LV_RESULTS, u"");
    menu.m_nLevel = C::LV_RESULTS;
    menu.OnReturn(0);
    EXPECT_EQ(menu.m_nLevel, C::LV_DISTRICT);
}

TEST_F(CategorySearchTest, BackInTreeModeAndFromTheNameIndex)
{
    ASSERT_TRUE(m_stageOk);
    ASSERT_NO_FATAL_FAILURE(DownToProvinces());
    const int levels[] = {C::LV_DETAIL, C::LV_SUB, C::LV_TOP};
    for (int level : levels) {
        menu.WidgetEvent(0, 0, C::EV_FRAME);
        EXPECT_EQ(menu.m_nLevel, level);
    }
    Commands();
    menu.WidgetEvent(0, 0, C::EV_FRAME);
    EXPECT_EQ(Last(), (Posted{CMD_MENU_BACK, 0}));

    // The name index: its pages are read from the engine.
    for (int i = 0; i < 15; ++i)
        fakes.ms.indexedCategories.push_back(Entry((u"업종" + Utf8ToUtf16(std::to_string(i))).c_str(), 60000 + i));
    fakes.ms.categoryInitials[1] = 0x3131 | 15 << 16;
    menu.WidgetEvent(0, 0, C::EV_INDEX);
    EXPECT_EQ(menu.m_nMode, 1);
    EXPECT_EQ(menu.m_nLevel, C::LV_DETAIL);
    EXPECT_EQ(menu.m_nIndexCount, 15);
    EXPECT_EQ(menu.m_Items.size(), 12u);
    MugObject* g = g_MugStage.GetObject(kScene, C::G_INITIALS, 2);
    MugObject* n = g_MugStage.GetObject(kScene, C::G_INITIALS, 3);
    ASSERT_TRUE(g && n);
    EXPECT_TRUE(g->IsEnabled()) << "ㄱ has categories";
    EXPECT_FALSE(n->IsEnabled()) << "ㄴ has none";
    menu.WidgetEvent(C::EV_PAGE_DOWN, 0, C::EV_LINE);
    ASSERT_EQ(menu.m_Items.size(), 3u);
    EXPECT_EQ(menu.m_Items[0].dwData, 60012u);
    menu.WidgetEvent(1, 0, C::EV_LINE); // the page's second row
    EXPECT_EQ(menu.ChosenCategory(), 60013u);
    EXPECT_EQ(menu.m_nLevel, C::LV_PROVINCE);
    menu.Back();
    menu.Back();
    EXPECT_EQ(menu.m_nLevel, C::LV_TOP);
    EXPECT_EQ(menu.m_nMode, 0);
}

TEST_F(CategorySearchTest, AroundChoiceRefusesARegisteredCategoryAndAddsANewOne)
{
    ASSERT_TRUE(m_stageOk);
    for (DWORD registered : {50301u, 0xFFFFFFFFu}) {
        UserAround(registered);
        menu.Enter(C::kAroundChoice);
        EXPECT_EQ(Text(C::G_TITLE, 5), u"주변검색");
        menu.WidgetEvent(3, 0, C::EV_TOP);
        menu.WidgetEvent(0, 0, C::EV_ROW);
        Commands();
        menu.WidgetEvent(1, 0, C::EV_ROW); // 주유소
        const std::vector<Posted> posted = Commands();
        const bool back = std::find(posted.begin(), posted.end(), Posted{CMD_MENU_BACK, 0}) != posted.end();
        if (registered == 50301u) {
            EXPECT_FALSE(back) << "refused with a message, the screen stays";
            EXPECT_EQ(menu.m_nLevel, C::LV_DETAIL);
        } else {
            EXPECT_TRUE(back);
            EXPECT_EQ(GetLE32(g_Profile.Section(PS_SEARCHAROUND)), 50301u);
        }
        menu.Leave();
    }
}

class CategoryResultTest : public CategorySearchTest {
protected:
    void EnterResults(int places)
    {
        ASSERT_NO_FATAL_FAILURE(DownToProvinces());
        fakes.ms.levelItems = {Area(u"용산구", 11170)};
        menu.WidgetEvent(0, 0, C::EV_PROVINCE);
        for (int i = 0; i < places; ++i)
            fakes.ms.rows.push_back(Place(i));
        fakes.ms.ClearCalls();
        Commands();
        result.Enter(reinterpret_cast<LPARAM>(&menu));
    }
    std::vector<std::u16string> Rows() const
    {
        std::vector<std::u16string> out;
        for (int i = 0; const PlaceRecord* p = result.RowPlace(i); ++i)
            out.push_back(p->szName);
        return out;
    }
};

TEST_F(CategoryResultTest, PagesByCursorSeeksAndTheLastRowAsDestination)
{
    ASSERT_TRUE(m_stageOk);
    ASSERT_NO_FATAL_FAILURE(EnterResults(13));
    EXPECT_EQ(fakes.ms.CallsOf("PoiSearchCategoryInArea"),
              (std::vector<std::string>{"Ms.PoiSearchCategoryInArea(101,50301,11000000)"}));
    EXPECT_EQ(result.m_nCount, 13u);
    EXPECT_EQ(Rows().size(), 6u);
    EXPECT_EQ(std::u16string(result.m_Place.szName), u"주유소0") << "the first row goes to the preview";
    EXPECT_EQ(menu.m_nLevel, C::LV_RESULTS);

    // The page text and buttons on the stage, the first row focused while it is on the page.
    using namespace listonstage;
    const char16_t* scene = C::kScene;
    const int rows = C::G_RESULTS, pages = C::G_RESULT_PAGES;
    EXPECT_EQ(ObjectText(scene, pages, 5), "1/3");
    EXPECT_FALSE(Enabled(scene, pages, 1));
    EXPECT_EQ(FocusedRow(scene, rows), 0);
    result.WidgetEvent(C::EV_PAGE_DOWN, 0, CMenuSearchClassResult::EV_ROW);
    EXPECT_EQ(ObjectText(scene, pages, 5), "2/3");
    EXPECT_EQ(FocusedRow(scene, rows), -1);
    result.WidgetEvent(C::EV_PAGE_DOWN, 0, CMenuSearchClassResult::EV_ROW);
    EXPECT_EQ(fakes.ms.CallsOf("PoiSeek"), (std::vector<std::string>{"Ms.PoiSeek(101,6,0)", "Ms.PoiSeek(101,12,0)"}));
    EXPECT_EQ(Rows(), (std::vector<std::u16string>{u"주유소12"}));
    EXPECT_EQ(RowText(scene, rows, 0), "주유소12");
    EXPECT_EQ(ObjectText(scene, pages, 5), "3/3");
    EXPECT_TRUE(Enabled(scene, pages, 1));
    EXPECT_FALSE(Enabled(scene, pages, 2));
    result.WidgetEvent(C::EV_PAGE_DOWN, 0, CMenuSearchClassResult::EV_ROW); // no page after the last
    EXPECT_EQ(fakes.ms.CallsOf("PoiSeek").size(), 2u);

    Commands();
    result.WidgetEvent(0, CMenuSearchClassResult::EV_DESTINATION, CMenuSearchClassResult::EV_ROW); // the cell of row 0
    const Posted posted = Last();
    ASSERT_EQ(posted.first, CMD_SET_DESTINATION);
    EXPECT_EQ(std::u16string(reinterpret_cast<const PlaceRecord*>(posted.second)->szName), u"주유소12");
    result.Leave();
    EXPECT_EQ(fakes.ms.CallsOf("PoiEndSearch").size(), 1u);
}

TEST_F(CategoryResultTest, NoPlaceGoesBackByItself)
{
    ASSERT_TRUE(m_stageOk);
    ASSERT_NO_FATAL_FAILURE(EnterResults(0));
    EXPECT_EQ(Last(), (Posted{CMD_MENU_BACK, 0}));
    EXPECT_EQ(menu.m_nLevel, C::LV_DISTRICT) << "no results entry on the breadcrumb";
    result.Leave();
}

TEST_F(CategoryResultTest, ABreadcrumbNameReturnsToItsEntry)
{
    ASSERT_TRUE(m_stageOk);
    ASSERT_NO_FATAL_FAILURE(EnterResults(3));
    Commands();
    result.WidgetEvent(1, 0, C::EV_CRUMB); // the second name: 주유소/충전소
    EXPECT_EQ(Last(), (Posted{CMD_MENU_BACK, 1}));
    result.Leave();
    menu.OnReturn(1);
    EXPECT_EQ(menu.m_nLevel, C::LV_DETAIL);
    EXPECT_EQ(menu.m_nDepth, 2);
    EXPECT_EQ(menu.m_bReturnJump, 0u);
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"전체", u"주유소"}));
}

// ---- Over the search stand-in on the demo data ----

// The demo's address data holds districts for 서울 and none for 부산 (the stand-in refuses to enter
// an area without a lower level, as the address search's province page shows). 음식/관광 → 관광명소
// → 공원, then 부산 lists "전체" alone, with no initial but its own, and searches the whole of
// 부산; it does not list the provinces again. Back at the provinces 서울 lists its districts, and
// 부산 once more "전체" alone.
class CategorySearchDemoTest : public SettingsMenuTest {
protected:
    CategorySearchDemoTest() { menu.SetOwner(m_owner.hwnd); }
    ~CategorySearchDemoTest() override
    {
        g_Modules.CloseModules(MODULE_MS);
        g_Modules.UnloadModules(MODULE_ALL);
    }
    bool Open()
    {
        return root.made && g_Modules.LoadModules(MODULE_MS) == 1 && g_Modules.InitModules(MODULE_MS, 0) == 1;
    }
    std::vector<std::u16string> Names() const
    {
        std::vector<std::u16string> out;
        for (const C::Item& i : menu.m_Items)
            out.push_back(i.name);
        return out;
    }
    // The row of the current list that shows the name (its first page).
    void ChooseRow(const char16_t* name)
    {
        const std::vector<std::u16string> names = Names();
        const auto at = std::find(names.begin(), names.end(), name);
        ASSERT_NE(at, names.end()) << Utf16ToUtf8(name);
        menu.WidgetEvent(static_cast<int>(at - names.begin()), 0, menu.m_nLevel <= C::LV_DETAIL ? C::EV_ROW : C::EV_LINE);
    }
    void ChooseProvince(const char16_t* name)
    {
        ASSERT_EQ(menu.m_nLevel, C::LV_PROVINCE);
        for (std::size_t i = 0; i < menu.m_Provinces.size(); ++i)
            if (menu.m_Provinces[i].name == name) {
                menu.WidgetEvent(static_cast<int>(i), 0, C::EV_PROVINCE);
                return;
            }
        FAIL() << "no province " << Utf16ToUtf8(name);
    }
    std::u16string Text(int group, int object) const
    {
        char16_t text[96] = {};
        g_MugStage.GetObjectText(kScene, group, object, text, 96);
        return text;
    }
    // The initial buttons enabled, by their place (1 "전체", 2-16 the consonants).
    std::vector<int> EnabledInitials() const
    {
        std::vector<int> out;
        for (int k = 1; k <= 16; ++k)
            if (MugObject* o = g_MugStage.GetObject(kScene, C::G_INITIALS, k); o && o->IsEnabled())
                out.push_back(k);
        return out;
    }

    DemoRoot root{2, true};
    CMenuSearchClass menu;
};

TEST_F(CategorySearchDemoTest, AProvinceWithoutDistrictsListsItsWholeAreaAlone)
{
    ASSERT_TRUE(m_stageOk);
    ASSERT_TRUE(Open()) << Utf16ToUtf8(g_Modules.ErrorText());
    menu.Enter(0);
    int top = -1;
    for (int i = 0; i < C::kTopButtons; ++i)
        if (std::u16string(menu.m_Tops[i].szName) == u"음식/관광")
            top = i;
    ASSERT_GE(top, 0);
    menu.WidgetEvent(top, 0, C::EV_TOP);
    ASSERT_NO_FATAL_FAILURE(ChooseRow(u"관광명소"));
    ASSERT_NO_FATAL_FAILURE(ChooseRow(u"공원"));
    ASSERT_EQ(menu.ChosenCategory(), 40301u);

    ASSERT_NO_FATAL_FAILURE(ChooseProvince(u"부산"));
    ASSERT_EQ(menu.m_nLevel, C::LV_DISTRICT);
    EXPECT_EQ(Names(), std::vector<std::u16string>{u"전체"}) << "not the provinces again";
    EXPECT_EQ(Text(C::G_LINES, 0), u"전체");
    EXPECT_EQ(Text(C::G_LINES, 1), u"");
    EXPECT_EQ(EnabledInitials(), std::vector<int>{1});
    EXPECT_EQ(Text(C::G_CRUMBS, 3), u"부산");
    Commands();
    ASSERT_NO_FATAL_FAILURE(ChooseRow(u"전체"));
    const std::vector<Posted> posted = Commands();
    ASSERT_FALSE(posted.empty());
    EXPECT_EQ(posted.back(), (Posted{CMD_MENU_ENTER, reinterpret_cast<LPARAM>(&menu)})) << "the results";
    EXPECT_EQ(menu.AreaCode(), 26000000u) << "the whole of 부산";

    menu.Back();
    ASSERT_NO_FATAL_FAILURE(ChooseProvince(u"서울"));
    ASSERT_EQ(menu.m_nLevel, C::LV_DISTRICT);
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"전체", u"마포구", u"용산구"}));
    EXPECT_GT(EnabledInitials().size(), 1u);
    menu.Back();
    ASSERT_NO_FATAL_FAILURE(ChooseProvince(u"부산"));
    EXPECT_EQ(Names(), std::vector<std::u16string>{u"전체"});
    menu.Leave();
}

} // namespace

} // namespace cmenu_search_class_test
