// The theme search's path bar over the built scene: a press on a place goes to the level in which
// its label was chosen, counted from the bar's first shown label (three places beside the
// sub-category button, four otherwise); below the region levels it parks the applied region, on
// the mark or a region level it opens the region filter at that level; the bar scrolls one label
// each way; the region filter left without a choice keeps the applied region with its results.
#include "menus/search/ThemeScreenFixture.h"

#include "menus/search/RegionOf.h"

#include "app/FrameMessages.h"
#include "mug/MugObject.h"
#include "mug/MugStage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace cmenu_search_theme_path_test {

namespace {

using namespace themescreen;
using themescreen::kScene; // before the kScene of the other files compiled with this one

constexpr DWORD kSeoul = 11000000, kYongsan = 11170000, kHangangno = 11170101;

using testregions::Region;

class ThemePathTest : public CMenuSearchThemeTest {
protected:
    enum Setup {
        RESTAURANTS_IN_A_DISTRICT, // 음식점 | 서울특별시 용산구 한강로동: three places, four labels
        FESTIVAL_RESULTS,          // 멋있 ! > 용산 관광: four places, no mark
        FESTIVAL_IN_A_DISTRICT,    // 멋있 ! > 용산 관광 | 서울특별시 용산구: four places, four labels
    };

    // The region filter's visit as it leaves the theme's stack: the mark on the results' level,
    // the chosen levels behind it, the record returned and searched.
    void ChooseRegion(const RegionRecord& region)
    {
        Press(9, 0);
        menu.m_nMark = menu.m_nPathTop;
        for (int k = 0; k < RegionRecord::kLevels; ++k)
            if (region.dwCode[k] != 0)
                menu.PushPath(static_cast<DWORD>(k + 1), region.szName[k]);
        menu.OnReturn(reinterpret_cast<LPARAM>(&region));
        Entered();
    }
    void Build(Setup setup)
    {
        fakes.ms.rows = {Row(u"용산 한식당", 500)};
        menu.Enter(0);
        if (setup == RESTAURANTS_IN_A_DISTRICT) {
            Choose(40000);
            ChooseRegion(Region(kSeoul, kYongsan, kHangangno, u"서울특별시", u"용산구", u"한강로동"));
        } else {
            Press(1, 1); // the featured theme's sub-list
            Press(5, 0); // its festival: the results
            if (setup == FESTIVAL_IN_A_DISTRICT)
                ChooseRegion(Region(kSeoul, kYongsan, 0, u"서울특별시", u"용산구", u""));
        }
        ASSERT_EQ(menu.m_dwListState, 7u);
        Entered();
    }
    // The menus entered over this screen since the last look.
    std::vector<int> Entered()
    {
        std::vector<int> out;
        for (const Received& r : CommandMessages())
            if ((r.wParam & 0xFFFF) == CMD_MENU_ENTER && r.lParam == reinterpret_cast<LPARAM>(&menu))
                out.push_back(static_cast<int>(r.wParam >> 16));
        return out;
    }
    // The labels on the bar's places as the stage shows them ("" for a hidden place).
    std::vector<std::u16string> Bar() const
    {
        std::vector<std::u16string> out;
        if (!g_MugStage.IsGroupVisible(kScene, Theme::kPathBarGroup))
            return out;
        for (int place = 0; place < Theme::kPathBarObjects; ++place)
            out.push_back(g_MugStage.IsObjectVisible(kScene, Theme::kPathBarGroup, place) ? Text(13, place) : u"");
        return out;
    }
    bool Enabled(int object) const
    {
        MugObject* o = g_MugStage.GetObject(kScene, Theme::kPathBarGroup, object);
        return o && o->IsEnabled();
    }
};

TEST_F(ThemePathTest, APressGoesToTheLevelItsLabelWasChosenIn)
{
    ASSERT_TRUE(m_stageOk);
    const struct {
        const char* name;
        Setup setup;
        int toStart;      // presses of the bar's scroll towards its start before the press
        int group, place; // the press
        DWORD state;      // the list state after it
        int top;          // the path stack's top
        bool filter;      // the region filter entered (menu 51 over this screen)
        DWORD region[3];  // the record's codes the filter opens with
        const char16_t* caption;
    } kCases[] = {
        // Three places, four labels: the bar shows the last three.
        {"restaurants: the province", RESTAURANTS_IN_A_DISTRICT, 0, 3, 0, 7, 1, true, {0, 0, 0}, u""},
        {"restaurants: the district", RESTAURANTS_IN_A_DISTRICT, 0, 3, 1, 7, 2, true, {kSeoul, 0, 0}, u""},
        {"restaurants: the area", RESTAURANTS_IN_A_DISTRICT, 0, 3, 2, 7, 3, true, {kSeoul, kYongsan, 0}, u""},
        {"restaurants scrolled: the theme level", RESTAURANTS_IN_A_DISTRICT, 1, 3, 0, 0, 0, false, {}, u""},
        {"restaurants scrolled: the province", RESTAURANTS_IN_A_DISTRICT, 1, 3, 1, 7, 1, true, {0, 0, 0}, u""},
        // Four places, no mark.
        {"festival: the theme", FESTIVAL_RESULTS, 0, 3, 0, 0, 0, false, {}, u"검색,테마검색"},
        {"festival: its sub-list", FESTIVAL_RESULTS, 0, 3, 1, 1, 1, false, {}, u"검색,테마검색"},
        {"festival: the common bar names nothing", FESTIVAL_RESULTS, 0, 107, 1, 1, 1, false, {}, u""},
        {"festival: no label there", FESTIVAL_RESULTS, 0, 3, 2, 7, 2, false, {}, u""},
        // Four places, region levels behind the mark.
        {"festival in a district: the theme", FESTIVAL_IN_A_DISTRICT, 0, 3, 0, 0, 0, false, {}, u""},
        {"festival in a district: the sub-list", FESTIVAL_IN_A_DISTRICT, 0, 3, 1, 1, 1, false, {}, u""},
        {"festival in a district: the province", FESTIVAL_IN_A_DISTRICT, 0, 3, 2, 7, 2, true, {0, 0, 0}, u""},
        {"festival in a district: the district", FESTIVAL_IN_A_DISTRICT, 0, 107, 3, 7, 3, true, {kSeoul, 0, 0}, u""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Build(c.setup));
        const int mark = menu.m_nMark;
        const DWORD applied = menu.m_dwRegionCode;
        menu.m_szCaption[0] = 0;
        for (int i = 0; i < c.toStart; ++i)
            Press(3, 10001);
        Press(c.group, c.place);
        EXPECT_EQ(menu.m_dwListState, c.state);
        EXPECT_EQ(menu.m_nPathTop, c.top);
        EXPECT_EQ(Entered(), c.filter ? std::vector<int>{MENUID_FILTER_LOC} : std::vector<int>{});
        EXPECT_EQ(std::u16string(menu.m_szCaption), c.caption);
        if (c.filter) {
            // The filter opens at the pressed level with the region chosen above it; a copy of the
            // applied region is parked for a return without a choice.
            for (int k = 0; k < RegionRecord::kLevels; ++k)
                EXPECT_EQ(menu.m_Region.dwCode[k], c.region[k]) << k;
            if (c.top == mark + 1) {
                EXPECT_EQ(std::u16string(menu.m_Region.szName[1]), u"전체");
            }
            EXPECT_EQ(menu.m_dwRegionCode, c.top == mark ? 0u : applied);
            EXPECT_EQ(menu.m_dwSavedRegionCode, applied);
            EXPECT_EQ(menu.m_nSavedMark, mark);
            EXPECT_EQ(menu.m_nReturnLevel, -1);
        } else if (mark >= 0 && c.state != 7) {
            // A theme level below the region levels: the region parked, none applied.
            EXPECT_EQ(menu.m_nMark, -1);
            EXPECT_EQ(menu.m_dwRegionCode, 0u);
            EXPECT_EQ(menu.m_nSavedMark, mark);
            EXPECT_EQ(menu.m_dwSavedRegionCode, applied);
            EXPECT_FALSE(menu.m_MapPreview.IsInfoShown());
        }
        menu.Leave();
    }
}

TEST_F(ThemePathTest, TheBarScrollsOneLabelEachWay)
{
    ASSERT_TRUE(m_stageOk);
    ASSERT_NO_FATAL_FAILURE(Build(RESTAURANTS_IN_A_DISTRICT));
    EXPECT_EQ(Bar(), (std::vector<std::u16string>{u"서울특별시", u"용산구", u"한강로동", u""}));
    EXPECT_TRUE(Enabled(Theme::kPathToStart));
    EXPECT_FALSE(Enabled(Theme::kPathToEnd));
    // The common control's copy of the bar reports levels, not scrolls.
    Press(107, 10001);
    EXPECT_EQ(Bar(), (std::vector<std::u16string>{u"서울특별시", u"용산구", u"한강로동", u""}));
    EXPECT_EQ(menu.m_nPathTop, 4);
    const struct {
        int event;
        std::vector<std::u16string> bar;
        bool toStart, toEnd;
    } kSteps[] = {
        {10001, {u"음식점", u"서울특별시", u"용산구", u""}, false, true},
        {10001, {u"음식점", u"서울특별시", u"용산구", u""}, false, true}, // at the start
        {10000, {u"서울특별시", u"용산구", u"한강로동", u""}, true, false},
        {10000, {u"서울특별시", u"용산구", u"한강로동", u""}, true, false}, // at the end
    };
    for (const auto& s : kSteps) {
        Press(3, s.event);
        EXPECT_EQ(Bar(), s.bar) << s.event;
        EXPECT_EQ(Enabled(Theme::kPathToStart), s.toStart) << s.event;
        EXPECT_EQ(Enabled(Theme::kPathToEnd), s.toEnd) << s.event;
    }
    // The scene's scroll buttons report these events.
    EXPECT_EQ(g_MugStage.GetObjectValue(kScene, Theme::kPathBarGroup, Theme::kPathToStart, 0), 3);
    EXPECT_EQ(g_MugStage.GetObjectValue(kScene, Theme::kPathBarGroup, Theme::kPathToStart, 1), 10001);
    EXPECT_EQ(g_MugStage.GetObjectValue(kScene, Theme::kPathBarGroup, Theme::kPathToEnd, 1), 10000);

    // A bar that fits its places does not scroll.
    menu.Leave();
    ASSERT_NO_FATAL_FAILURE(Build(FESTIVAL_RESULTS));
    EXPECT_EQ(Bar(), (std::vector<std::u16string>{u"멋있 !", u"용산 관광", u"", u""}));
    Press(3, 10000);
    Press(3, 10001);
    EXPECT_EQ(Bar(), (std::vector<std::u16string>{u"멋있 !", u"용산 관광", u"", u""}));
    EXPECT_FALSE(Enabled(Theme::kPathToStart));
    EXPECT_FALSE(Enabled(Theme::kPathToEnd));
}

// The region filter left without a choice (its back from the provinces unwinds its levels): the
// region applied keeps its results, its levels are on the bar again, nothing is searched.
TEST_F(ThemePathTest, TheRegionFilterLeftWithoutAChoiceKeepsTheAppliedRegion)
{
    ASSERT_TRUE(m_stageOk);
    const struct {
        const char* name;
        int group, index; // what opened the filter
    } kCases[] = {
        {"the results header's region button", 9, 0},
        {"the district's label", 3, 2},
        {"the province's label", 3, 1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        fakes.ms.rows = {Row(u"용산 한식당", 500)};
        menu.Enter(0);
        Choose(40000);
        ChooseRegion(Region(kSeoul, kYongsan, 0, u"서울특별시", u"용산구", u""));
        ASSERT_EQ(menu.m_dwRegionCode, kYongsan);
        ASSERT_EQ(Bar(), (std::vector<std::u16string>{u"음식점", u"서울특별시", u"용산구", u""}));
        Press(c.group, c.index);
        ASSERT_EQ(Entered(), std::vector<int>{51});
        // The filter's visit: its entry marks the top when no mark is left, its back unwinds.
        if (menu.m_nMark < 0)
            menu.m_nMark = menu.m_nPathTop;
        menu.UnwindPathToMark();
        fakes.ms.ClearCalls();
        menu.OnReturn(0);
        EXPECT_EQ(menu.m_dwRegionCode, kYongsan);
        EXPECT_EQ(std::u16string(menu.m_Region.szName[1]), u"용산구");
        EXPECT_EQ(menu.m_nMark, 1);
        EXPECT_EQ(Bar(), (std::vector<std::u16string>{u"음식점", u"서울특별시", u"용산구", u""}));
        EXPECT_EQ(menu.m_aResults.size(), 1u);
        EXPECT_TRUE(fakes.ms.CallsOf("AroundGetTheme").empty());
        menu.Leave();
    }
}

// A region label pressed over a deeper level than the results (the places of a result, the detail
// page through the common control's copy of the bar) opens the region filter over the result list:
// left without a choice, the screen shows the region's results with the row that was opened
// focused, and back leaves the results rather than a region level of the bar.
TEST_F(ThemePathTest, ARegionLabelPressedOverAResultsLevelGivesBackTheResults)
{
    ASSERT_TRUE(m_stageOk);
    const struct {
        const char* name;
        int cell;  // what row 1 of the results opened
        int group; // the bar that reported the press
        DWORD state;
    } kCases[] = {
        {"the places of a result", 5, 3, 9},
        {"a result's detail page", 4, 107, 8},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        fakes.ms.rows = {Row(u"용산 한식당", 500), Row(u"한강 둘레", 800, 2)};
        fakes.ms.linkedPlaces = {Row(u"주차장", 100), Row(u"식당", 200)};
        GivePlaceInformation();
        menu.Enter(0);
        Choose(40000);
        ChooseRegion(Region(kSeoul, kYongsan, 0, u"서울특별시", u"용산구", u""));
        Press(8, 1, c.cell);
        ASSERT_EQ(menu.m_dwListState, c.state);
        Press(c.group, 2); // 용산구
        ASSERT_EQ(Entered(), std::vector<int>{MENUID_FILTER_LOC});
        EXPECT_EQ(g_MugStage.IsGroupVisible(u"MENU_COMMON_CONTROL", 0), 0) << "no detail page left under the filter";
        // The filter's back from its first level unwinds its levels.
        menu.UnwindPathToMark();
        menu.OnReturn(0);
        EXPECT_EQ(menu.m_dwListState, 7u);
        EXPECT_EQ(g_MugStage.IsGroupVisible(kScene, 10), 0);
        EXPECT_EQ(listonstage::RowText(kScene, 8, 1), "한강 둘레");
        EXPECT_EQ(LastFocus(), std::make_pair(8, 1)) << "the result that was opened";
        EXPECT_EQ(Bar(), (std::vector<std::u16string>{u"음식점", u"서울특별시", u"용산구", u""}));
        EXPECT_EQ(menu.m_dwRegionCode, kYongsan);
        Press(0, 0);
        EXPECT_EQ(menu.m_dwListState, 0u) << "back leaves the results";
        menu.Leave();
    }
}

// The title bar's map button leaves with the detail page's audio button off.
TEST_F(ThemePathTest, LeavingForTheMapTurnsTheAudioButtonOff)
{
    ASSERT_TRUE(m_stageOk);
    menu.Enter(0);
    g_MugStage.SetObjectImageIndex(u"MENU_COMMON_CONTROL", 0, 4, 3);
    Press(0, 1);
    MugObject* audio = g_MugStage.GetObject(u"MENU_COMMON_CONTROL", 0, 4);
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->GetImageIndex(), 0);
}

} // namespace

} // namespace cmenu_search_theme_path_test
