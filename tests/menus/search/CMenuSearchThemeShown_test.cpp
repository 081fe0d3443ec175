// How the theme search shows the row it holds, and shows it again: the row chosen first (in the
// information panel, or on the preview for a plain point) with the preview's steps run once the
// screen is drawn; the focus of the lists on the remembered row across pages; back from a detail
// page or a result's places; the returns from the region filter, from a sub-menu and from the map.
#include "menus/search/ThemeScreenFixture.h"

#include "menus/search/RegionOf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace cmenu_search_theme_shown_test {

namespace {

using namespace themescreen;
using themescreen::kScene; // before the kScene of the other files compiled with this one

PoiSearchRecord Plain(const char16_t* name, DWORD metres)
{
    PoiSearchRecord r = Row(name, metres);
    r.byAttr188 = 1;
    return r;
}

TEST_F(CMenuSearchThemeTest, TheFirstRowIsShownOnceTheScreenIsDrawn)
{
    ASSERT_TRUE(m_stageOk);
    GivePlaceInformation();
    const struct {
        const char* name;
        std::vector<PoiSearchRecord> rows;
        int mode; // Enter's mode; 0 chooses the restaurants' row
        DWORD detailShown;
        BYTE flags;
        bool panel, previewInfo;
    } kCases[] = {
        {"a place with information: the panel, the preview takes its place", {Row(u"용산 한식당", 500)}, 0, 1,
         Theme::PF_PLACE, true, false},
        {"a plain point: the preview with its information", {Plain(u"쉼터", 300), Row(u"용산 한식당", 500)}, 0, 0,
         Theme::PF_INFO_PLAIN | Theme::PF_PLACE, false, true},
        {"restaurants around the map: the panel, the preview opened", {Row(u"용산 한식당", 500)}, 6, 1,
         Theme::PF_OPEN | Theme::PF_PLACE, true, false},
    };
    for (const auto& c : kCases) {
        fakes.ms.rows = c.rows;
        menu.Enter(c.mode);
        if (c.mode == 0)
            Choose(40000);
        ASSERT_EQ(menu.m_dwListState, 7u) << c.name;
        EXPECT_EQ(menu.m_bDetailShown, c.detailShown) << c.name;
        EXPECT_EQ(menu.m_byPreviewFlags, c.flags) << c.name;
        EXPECT_EQ(menu.m_bApplied, 1u) << c.name;
        EXPECT_EQ(PanelShown(), c.panel) << c.name;
        EXPECT_EQ(menu.m_MapPreview.IsInfoShown(), c.previewInfo) << c.name;
        EXPECT_EQ(std::u16string(menu.m_MapPreview.m_Place.szName), std::u16string(c.rows[0].szName))
            << c.name << ": the preview holds the first row";
        EXPECT_EQ(LastFocus(), (std::pair<int, int>{8, 0})) << c.name;
        EXPECT_EQ(Count(CMD_PREVIEW_PLACE), 1) << c.name << ": the steps ran once";
        menu.DrawGetvars();
        EXPECT_EQ(Count(CMD_PREVIEW_PLACE), 0) << c.name << ": a later drawing runs nothing again";
        EXPECT_EQ(menu.m_bDrawCalled, 1u);
        menu.Leave();
    }
}

TEST_F(CMenuSearchThemeTest, TheFocusFollowsTheRememberedRowAcrossPages)
{
    ASSERT_TRUE(m_stageOk);
    GivePlaceInformation();
    for (int i = 0; i < 7; ++i)
        fakes.ms.rows.push_back(Row(u"식당", static_cast<DWORD>(100 + i)));
    menu.Enter(0);
    Choose(40000);
    ASSERT_EQ(menu.m_dwResultCount, 7u);
    const struct {
        const char* name;
        int group, index, param;
        int focusRow;   // the row the stage shows focused (-1 none; -2 not looked at: a row pressed here
                        // without the stage, which marks a pressed row itself)
        int remembered; // the focus row, from the list's first item
    } kSteps[] = {
        {"row 3 chosen", 8, 3, 0, -2, 3},
        {"the next page: row 3 is not on it", 8, 10001, 0, -1, 3},
        {"back to the first page: row 3 again", 8, 10000, 0, 3, 3},
        {"the next page", 8, 10001, 0, -1, 3},
        {"its second row chosen", 8, 1, 0, -2, 6},
        {"the first page: row 6 is not on it", 8, 10000, 0, -1, 6},
        {"the second page by its number: row 6 is its second", 8, 10002, 2, 1, 6},
    };
    for (const auto& s : kSteps) {
        Press(s.group, s.index, s.param);
        if (s.focusRow != -2) {
            EXPECT_EQ(LastFocus(), (std::pair<int, int>{8, s.focusRow})) << s.name;
        }
        EXPECT_EQ(menu.m_nFocusRow, s.remembered) << s.name;
    }

    // The places of a result: their list is focused on its first row.
    menu.Leave();
    fakes.ms.rows = {Row(u"한강 둘레", 800, 2)};
    fakes.ms.linkedPlaces = {Row(u"주차장", 100), Row(u"식당", 200)};
    menu.Enter(0);
    Choose(40000);
    Press(8, 0, 5);
    ASSERT_EQ(menu.m_dwListState, 9u);
    EXPECT_EQ(LastFocus(), (std::pair<int, int>{10, 0}));
    EXPECT_EQ(menu.m_nFocusDetailRow, 0);
}

TEST_F(CMenuSearchThemeTest, BackShowsTheRowAsItWasShown)
{
    ASSERT_TRUE(m_stageOk);
    GivePlaceInformation();
    fakes.ms.rows = {Row(u"한강 둘레", 800, 2)};
    fakes.ms.linkedPlaces = {Row(u"주차장", 100), Row(u"식당", 200)};
    const struct {
        const char* name;
        int cell;                   // the result's cell pressed: 4 its detail page, 5 its places
        bool closeBefore;           // the panel closed before (the result on the preview)
        bool closeAfter;            // the panel closed among the places (a place on the preview)
        int backGroup, backParam;   // the back press
        bool panel;
        BYTE flags;
    } kCases[] = {
        {"the detail page left, the panel was shown", 4, false, false, 0, 0, true, Theme::PF_PLACE},
        {"the detail page left, the preview was shown", 4, true, false, 0, 0, false,
         Theme::PF_INFO_FETCHED | Theme::PF_PLACE},
        {"the places left by back", 5, false, false, 0, 0, true, Theme::PF_PLACE},
        {"the places left by the list's back cell, the panel was shown", 5, false, false, 7, 10, true,
         Theme::PF_PLACE},
        {"the places left by the list's back cell, the preview was shown", 5, false, true, 7, 10, false,
         Theme::PF_INFO_FETCHED | Theme::PF_PLACE},
    };
    for (const auto& c : kCases) {
        menu.Enter(0);
        Choose(40000);
        ASSERT_EQ(menu.m_dwListState, 7u);
        if (c.closeBefore)
            Press(11, 0);
        Press(8, 0, c.cell);
        ASSERT_NE(menu.m_dwListState, 7u) << c.name;
        if (c.closeAfter)
            Press(11, 0);
        Press(c.backGroup, 0, c.backParam);
        EXPECT_EQ(menu.m_dwListState, 7u) << c.name;
        EXPECT_EQ(PanelShown(), c.panel) << c.name;
        EXPECT_EQ(menu.m_MapPreview.IsInfoShown(), !c.panel) << c.name;
        EXPECT_EQ(menu.m_byPreviewFlags, c.flags) << c.name;
        EXPECT_EQ(LastFocus(), (std::pair<int, int>{8, 0})) << c.name << ": the remembered row focused";
        EXPECT_EQ(std::u16string(menu.m_MapPreview.m_Place.szName), u"한강 둘레") << c.name;
        menu.Leave();
    }
}

TEST_F(CMenuSearchThemeTest, ReturnsFromTheRegionFilterSearchTheirRegion)
{
    ASSERT_TRUE(m_stageOk);
    GivePlaceInformation();
    using testregions::Region;
    const struct {
        const char* name;
        RegionRecord record;
        bool found;         // the region has restaurants
        const char* search; // the search made ("" none)
        DWORD code;         // the region searched afterwards
        std::size_t rows;
    } kCases[] = {
        {"a district", Region(11000000, 11170000, 0, u"서울특별시", u"용산구", u""), true,
         "Ms.AroundGetTheme(102,40000,11170000,0)", 11170000, 1},
        {"three levels of 전체: nothing searched, the list kept",
         Region(11000000, 11170000, 11170101, u"전체", u"전체", u"전체"), true, "", 0, 1},
        {"the whole country", Region(0, 0, 0, u"전국", u"", u""), true, "Ms.AroundGetTheme(102,40000,0,0)", 0, 1},
        {"a district without restaurants", Region(11000000, 11170000, 0, u"서울특별시", u"용산구", u""), false,
         "Ms.AroundGetTheme(102,40000,11170000,0)", 11170000, 0},
    };
    for (const auto& c : kCases) {
        fakes.ms.rows = {Row(u"용산 한식당", 500)};
        menu.Enter(0);
        Choose(40000);
        ASSERT_EQ(menu.m_aResults.size(), 1u);
        Press(9, 0); // the region filter
        if (!c.found)
            fakes.ms.rows.clear();
        fakes.ms.ClearCalls();
        menu.m_strLastMessage.clear();
        menu.OnReturn(reinterpret_cast<LPARAM>(&c.record));
        const auto calls = fakes.ms.CallsOf("AroundGetTheme");
        if (c.search[0]) {
            ASSERT_EQ(calls.size(), 1u) << c.name;
            EXPECT_EQ(calls[0], c.search) << c.name;
        } else {
            EXPECT_TRUE(calls.empty()) << c.name;
        }
        EXPECT_EQ(menu.m_dwRegionCode, c.code) << c.name;
        EXPECT_EQ(menu.m_aResults.size(), c.rows) << c.name;
        EXPECT_EQ(menu.m_dwListState, 7u) << c.name;
        EXPECT_EQ(menu.m_strLastMessage, c.found ? u"" : u"검색 결과가 존재하지 않습니다.") << c.name;
        if (c.found) {
            EXPECT_EQ(menu.m_nSelected, 0) << c.name;
            EXPECT_EQ(menu.m_bApplied, 1u) << c.name << ": the first row's steps ran";
        }
        menu.Leave();
    }
}

TEST_F(CMenuSearchThemeTest, ReturnsWithoutAChoiceOrFromTheMapShowTheRowAgain)
{
    ASSERT_TRUE(m_stageOk);
    GivePlaceInformation();
    fakes.ms.rows = {Row(u"용산 한식당", 500)};
    const struct {
        const char* name;
        bool detailPage;    // the place was shown on the map from the detail page
        bool closePanel;    // the row was on the preview
        bool mapShown;
        DWORD state;
        bool panel;
        BYTE flags;
    } kCases[] = {
        {"a sub-menu left without a choice", false, false, false, 7, true, Theme::PF_PLACE},
        {"back from the map, the panel was shown", false, false, true, 7, true, Theme::PF_PLACE},
        {"back from the map, the preview was shown", false, true, true, 7, false,
         Theme::PF_INFO_FETCHED | Theme::PF_PLACE},
        {"back from the map to the detail page", true, false, true, 8, false, 0},
    };
    for (const auto& c : kCases) {
        menu.Enter(0);
        Choose(40000);
        if (c.closePanel)
            Press(11, 0);
        if (c.detailPage)
            Press(8, 0, 4);
        Commands();
        if (c.mapShown) {
            Press(c.detailPage ? 101 : 11, 2);
            EXPECT_EQ(Count(CMD_MAP_SHOW_PLACE), 1) << c.name << ": the map button reaches the map";
            EXPECT_EQ(menu.m_bMapShown, 1u);
            menu.m_MapPreview.Hide(); // the map took the place
        } else {
            Press(9, 0);
        }
        menu.OnReturn(0);
        EXPECT_EQ(menu.m_bMapShown, 0u) << c.name;
        EXPECT_EQ(menu.m_dwListState, c.state) << c.name;
        if (c.state == 7) {
            EXPECT_EQ(PanelShown(), c.panel) << c.name;
            EXPECT_EQ(menu.m_byPreviewFlags, c.flags) << c.name;
            EXPECT_EQ(menu.m_bApplied, 1u) << c.name;
            EXPECT_EQ(menu.m_MapPreview.IsInfoShown(), !c.panel) << c.name;
        }
        menu.Leave();
    }
}

TEST_F(CMenuSearchThemeTest, APathLevelBelowTheRegionLevelsParksTheFilter)
{
    ASSERT_TRUE(m_stageOk);
    GivePlaceInformation();
    fakes.ms.rows = {Row(u"용산 한식당", 500)};
    menu.Enter(0);
    Press(1, 1); // featured theme 1: its sub-list (level 1)
    Press(5, 0); // its row: the results (level 2)
    ASSERT_EQ(menu.m_dwListState, 7u);
    Press(9, 0); // the region filter, which marks the results' level on its entry
    menu.m_nMark = menu.m_nPathTop;
    const int mark = menu.m_nMark;
    ASSERT_EQ(mark, 2);
    menu.PushPath(1, u"서울특별시"); // the filter's levels behind the mark
    menu.m_dwRegionCode = 11000000;
    menu.m_nReturnLevel = 1; // the sub-list's place pressed in the filter's path bar
    menu.OnReturn(0);
    EXPECT_EQ(menu.m_dwListState, 1u);
    EXPECT_EQ(menu.m_nPathTop, 1);
    EXPECT_EQ(menu.m_nReturnLevel, -1);
    EXPECT_EQ(menu.m_nMark, -1);
    EXPECT_EQ(menu.m_nSavedMark, mark) << "the filter state parked";
    EXPECT_EQ(menu.m_dwSavedRegionCode, 11000000u);
}

TEST_F(CMenuSearchThemeTest, TheInformationPanelPagesItsText)
{
    ASSERT_TRUE(m_stageOk);
    auto enabled = [](int object) {
        MugObject* o = g_MugStage.GetObject(kScene, 12, object);
        return o && o->IsEnabled();
    };
    auto visible = [](int object) {
        MugObject* o = g_MugStage.GetObject(kScene, 12, object);
        return o && o->IsVisible();
    };
    // Two texts and nine lines: eleven lines, three pages of five.
    const char16_t* kText = u"1\n2\n3\n4\n5\n6\n7\n8\n9";
    PoiSearchRecord atZero = Row(u"무인도", 500);
    atZero.lon = 0;
    const struct {
        const char* name;
        PoiSearchRecord row;
    } kRows[] = {{"a place with a position", Row(u"용산 한식당", 500)}, {"a place at lon 0", atZero}};
    for (const auto& r : kRows) {
        fakes.ms.rows = {r.row};
        menu.Enter(0);
        Choose(40000);
        ASSERT_EQ(menu.m_nSelected, 0) << r.name;
        menu.ShowInfoPanel(u"제목", u"", u"주소", u"전화", kText);
        EXPECT_TRUE(PanelShown()) << r.name;
        EXPECT_FALSE(visible(1)) << r.name << ": the area without a caption stays hidden";
        const struct {
            int press; // -1 none, 0 previous page, 1 next page
            const char16_t* page;
            bool previous, next;
            const char16_t* firstLine;
        } kSteps[] = {
            {-1, u"1/3", false, true, u"주소"}, {1, u"2/3", true, true, u"4"}, {1, u"3/3", true, false, u"9"},
            {1, u"3/3", true, false, u"9"},     {0, u"2/3", true, true, u"4"},
        };
        for (const auto& step : kSteps) {
            if (step.press >= 0)
                Press(12, step.press);
            EXPECT_EQ(Text(12, 15), step.page) << r.name;
            EXPECT_EQ(enabled(12), step.previous) << r.name << " " << Utf16ToUtf8(step.page);
            EXPECT_EQ(enabled(13), step.next) << r.name << " " << Utf16ToUtf8(step.page);
            EXPECT_EQ(Text(12, 7), step.firstLine) << r.name << " " << Utf16ToUtf8(step.page);
        }
        menu.Leave();
    }
}

TEST_F(CMenuSearchThemeTest, AResultShowsItsCourseCellOnlyForACourse)
{
    ASSERT_TRUE(m_stageOk);
    // The cells of a result row: gap objects 2-5 of the row's six, their third value the code.
    auto cells = [](int row) {
        std::vector<int> out;
        for (int k = 2; k < 6; ++k) {
            MugObject* o = g_MugStage.GetObject(kScene, 8, row * 6 + k);
            if (o && o->IsVisible() && g_MugStage.GetObjectValue(kScene, 8, row * 6 + k, 2) != 0)
                out.push_back(g_MugStage.GetObjectValue(kScene, 8, row * 6 + k, 2));
        }
        return out;
    };
    fakes.ms.rows = {Row(u"코스 한 곳", 500, 0, 1), Row(u"코스 많은 곳", 600, 0, 254), Row(u"사진", 700, 0, 255),
                     Row(u"연계", 800, 2, 0)};
    menu.Enter(0);
    Choose(40000);
    ASSERT_EQ(menu.m_aResults.size(), 4u);
    const struct {
        int row;
        std::vector<int> codes;
    } kCases[] = {{0, {4, 6, 10005}}, {1, {4, 6, 10005}}, {2, {4, 10005}}, {3, {4, 5, 10005}}};
    for (const auto& c : kCases)
        EXPECT_EQ(cells(c.row), c.codes) << "row " << c.row;
}

TEST_F(CMenuSearchThemeTest, TheMapPlaceRouteMarksTheStatisticsThatLeaveWrites)
{
    ASSERT_TRUE(m_stageOk);
    u16cpy(m_frame.m_PlaceInfo.text0, 64, u"남산타워");
    m_frame.m_PlaceInfo.field328 = static_cast<DWORD>(kLon);
    m_frame.m_PlaceInfo.field332 = static_cast<DWORD>(kLat);
    menu.Enter(5);
    EXPECT_EQ(menu.m_bMode5, 1u);
    Commands();
    Press(102, 0);
    const auto posted = Commands();
    ASSERT_FALSE(posted.empty());
    EXPECT_EQ(posted.back().first, CMD_SET_DESTINATION);
    EXPECT_EQ(std::u16string(reinterpret_cast<const PlaceRecord*>(posted.back().second)->szName), u"남산타워");
    EXPECT_EQ(m_frame.m_nThemeStatPending, 5);
    EXPECT_EQ(+m_frame.m_abThemeStat5[5], 1);
    EXPECT_EQ(+m_frame.m_abThemeStat4[6], 1);
    menu.Leave();
    EXPECT_EQ(m_frame.m_nThemeStatPending, -1) << "written once";
    EXPECT_EQ(+m_frame.m_abThemeStat5[5], 0);
}

TEST_F(CMenuSearchThemeTest, EachFeaturedButtonOpensItsTheme)
{
    ASSERT_TRUE(m_stageOk);
    fakes.ms.festivalLists[2] = {Entry(u"놀이공원", 201), Entry(u"물놀이", 202)};
    const struct {
        int object;
        DWORD code;
        const char16_t* label;
        std::size_t rows;
    } kCases[] = {{1, 1, u"멋있 !", 1}, {2, 2, u"즐거 !", 2}, {3, 3, u"쉼", 0 /* a theme without a sub-list */}};
    for (const auto& c : kCases) {
        menu.Enter(0);
        fakes.ms.ClearCalls();
        Press(1, c.object);
        EXPECT_EQ(menu.m_dwListState, 1u) << c.object;
        EXPECT_EQ(menu.m_adwLevelParam[1], c.code) << c.object;
        EXPECT_EQ(std::u16string(menu.m_aPath[menu.m_nPathTop].szLabel), c.label) << c.object;
        EXPECT_EQ(menu.m_aCategories.size(), c.rows) << c.object;
        EXPECT_EQ(fakes.ms.CallsOf("AroundGetFestivalCount").front(),
                  "Ms.AroundGetFestivalCount(102," + std::to_string(c.code) + ")");
        menu.Leave();
    }
    // Objects beside the three do nothing.
    menu.Enter(0);
    Press(1, 4);
    EXPECT_EQ(menu.m_dwListState, 0u);
}

TEST_F(CMenuSearchThemeTest, BackAfterABackReloadReloadsTheCategoriesFirst)
{
    ASSERT_TRUE(m_stageOk);
    auto leaves = [this] {
        const auto posted = Commands();
        return std::any_of(posted.begin(), posted.end(), [](const Posted& p) { return p.first == CMD_MENU_BACK; });
    };
    menu.Enter(0);
    Commands();
    menu.m_bBackReload = 1;
    fakes.ms.ClearCalls();
    Press(0, 0);
    EXPECT_FALSE(leaves()) << "the categories reloaded, the screen kept";
    EXPECT_EQ(fakes.ms.CallsOf("AroundGetThemeList").size(), 1u);
    EXPECT_EQ(menu.m_bBackReload, 0u);
    EXPECT_EQ(menu.m_aCategories.size(), 3u);
    Press(0, 0);
    EXPECT_TRUE(leaves());
}

TEST_F(CMenuSearchThemeTest, ThePopupPagesByItsButtonsAndNumbers)
{
    ASSERT_TRUE(m_stageOk);
    fakes.ms.rows = {Row(u"봄꽃축제", 500)};
    menu.Enter(0);
    Choose(10200);
    Press(9, 2);
    const struct {
        int index, param;
        int top;
        const char16_t* firstRow;
    } kSteps[] = {{10001, 0, 6, u"6 월"}, {10000, 0, 0, u"전체"}, {10002, 3, 12, u"12 월"}, {10003, 1, 0, u"전체"},
                  {10000, 0, 0, u"전체"}};
    for (const auto& step : kSteps) {
        Press(10, step.index, step.param);
        EXPECT_EQ(menu.m_nPopupTop, step.top) << step.index << " " << step.param;
        EXPECT_EQ(Text(16, 0), step.firstRow) << step.index << " " << step.param;
    }
    Press(10, 1); // the second row of the first page: January
    EXPECT_EQ(menu.m_dwFestivalMonth, 1u);
}

// The popup's own keys (the scene's group 17) lead through every page of the festivals' thirteen
// months and back, each a picture with its mark and no text left for a painter to write.
TEST_F(CMenuSearchThemeTest, ThePopupsPageKeysReachEveryMonth)
{
    ASSERT_TRUE(m_stageOk);
    fakes.ms.rows = {Row(u"봄꽃축제", 500)};
    menu.Enter(0);
    Choose(10200);
    Press(9, 2);
    MugGroup* keys = g_MugStage.GetGroup(kScene, 17);
    ASSERT_NE(keys, nullptr);
    int previous = -1, next = -1;
    for (int k = 0; k < keys->m_nObjectCount; ++k) {
        MugObject* key = keys->GetObject(k);
        ASSERT_NE(key, nullptr);
        EXPECT_TRUE(!key->TextPtr() || !key->TextPtr()[0]) << "17:" << k << " has a text no painter writes";
        EXPECT_EQ(key->GetUserValue(0), 10) << "17:" << k;
        if (key->GetUserValue(1) == 10000)
            previous = k;
        else if (key->GetUserValue(1) == 10001)
            next = k;
    }
    ASSERT_GE(previous, 0) << "a key to the previous page";
    ASSERT_GE(next, 0) << "a key to the next page";
    const struct {
        int key;
        const char16_t* firstRow;
    } kSteps[] = {{next, u"6 월"}, {next, u"12 월"}, {next, u"12 월"}, {previous, u"6 월"}, {previous, u"전체"}};
    for (const auto& step : kSteps) {
        Press(10, keys->GetObject(step.key)->GetUserValue(1));
        EXPECT_EQ(Text(16, 0), step.firstRow) << "17:" << step.key;
    }
}

TEST_F(CMenuSearchThemeTest, AroundTheMapSearchesAtTheCursorOrTheCar)
{
    ASSERT_TRUE(m_stageOk);
    fakes.disp.carPos = {kLon + 1000, kLat + 2000};
    fakes.ms.rows = {Row(u"용산 한식당", 500)};
    const struct {
        DWORD carSync;
        LONG lon, lat;
    } kCases[] = {{1, kLon, kLat}, {0, kLon + 1000, kLat + 2000}};
    for (const auto& c : kCases) {
        m_frame.m_bCarSync = c.carSync;
        menu.Enter(1);
        fakes.ms.ClearCalls();
        Choose(40000);
        const auto calls = fakes.ms.CallsOf("AroundSearch");
        ASSERT_EQ(calls.size(), 1u) << c.carSync;
        EXPECT_EQ(calls[0], "Ms.AroundSearch(102," + std::to_string(c.lon) + "," + std::to_string(c.lat) +
                                ",10000,1,1,0)")
            << c.carSync;
        menu.Leave();
    }
}

} // namespace

} // namespace cmenu_search_theme_shown_test
