// The business-category filter over the built scene with the search engine's fake: a fresh filter
// with its preset, the three levels down to a detail category, clearing, going back a level and out
// of the top, the top buttons an engine's records give, the list pages and the breadcrumb.
#include "app/MenuTable.h"
#include "fakes/FakeEngineSet.h"
#include "menus/search/CMenuFilterGenre.h"
#include "menus/search/GenreFilterFixture.h"
#include "menus/settings/SettingsFixture.h"
#include "mug/MugGroup.h"

#include "menus/base/ListOnStage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace cmenu_filter_genre_test {

namespace {

using namespace genrefilter;
using genrefilter::kScene;

// A fresh filter opens on the top buttons with "식사" preset; a top, a sub-category and a detail
// category come back with their codes, rows and names; the hidden entries are not offered.
TEST_F(GenreFilterTest, ThreeLevelsDownToADetailCategory)
{
    ASSERT_TRUE(m_stageOk);
    filter.Enter(0);
    EXPECT_EQ(filter.m_nLevel, 0);
    EXPECT_TRUE(Visible(G::kTopGroup));
    EXPECT_FALSE(Visible(G::kListGroup));
    EXPECT_EQ(filter.m_Record.dwCode[0], G::kPresetCode);
    EXPECT_EQ(std::u16string(filter.m_Record.szName[0]), u"식사");
    EXPECT_EQ(Text(G::kTopGroup, G::kFirstTopButton + 1), u"음식/관광");
    EXPECT_EQ(Text(G::kTopGroup, G::kFirstTopButton + 3), u"") << "the closing record is no button";

    filter.WidgetEvent(1, 0, G::EV_TOP);
    EXPECT_EQ(filter.m_nLevel, 1);
    EXPECT_TRUE(Visible(G::kListGroup));
    EXPECT_FALSE(Visible(G::kTopGroup));
    ASSERT_EQ(filter.m_Items[0].size(), 2u) << "the hidden sub-category is left out";
    EXPECT_EQ(Text(G::kCrumbGroup, 0), u"음식/관광");
    EXPECT_EQ(fakes.ms.CallsOf("PoiGetSubCategories").back(), "Ms.PoiGetSubCategories(101,3,40000)");

    filter.WidgetEvent(0, 0, G::EV_ROW);
    EXPECT_EQ(filter.m_nLevel, 2);
    EXPECT_EQ(Text(G::kCrumbGroup, 1), u"음식점");
    filter.WidgetEvent(2, 0, G::EV_ROW);
    const GenreFilterRecord* r = Returned();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r, &filter.m_Record) << "the record outlives the command";
    EXPECT_EQ((std::vector<DWORD>{r->dwCode[0], r->dwCode[1], r->dwCode[2]}), (std::vector<DWORD>{40000, 40100, 40103}));
    EXPECT_EQ((std::vector<DWORD>{r->dwRow[0], r->dwRow[1], r->dwRow[2]}), (std::vector<DWORD>{1, 0, 2}));
    EXPECT_EQ(std::u16string(r->szName[2]), u"카페");

    // Entered again with that record, the filter reopens on the detail list, its choice cleared.
    filter.Leave();
    const GenreFilterRecord chosen = *r;
    filter.Enter(reinterpret_cast<LPARAM>(&chosen));
    EXPECT_EQ(filter.m_nLevel, 2);
    EXPECT_EQ(filter.m_Record.dwCode[2], 0u);
    EXPECT_EQ(filter.m_Record.dwCode[1], 40100u);
    EXPECT_EQ(filter.m_Items[1].size(), 3u);
}

// Clearing posts a zeroed record; back climbs a level at a time, and out of the top posts 0; a
// breadcrumb place goes to its level.
TEST_F(GenreFilterTest, ClearBackAndBreadcrumb)
{
    ASSERT_TRUE(m_stageOk);
    filter.Enter(0);
    filter.WidgetEvent(1, 0, G::EV_TOP);
    filter.WidgetEvent(0, 0, G::EV_ROW);
    ASSERT_EQ(filter.m_nLevel, 2);
    filter.WidgetEvent(0, 0, G::EV_FRAME);
    EXPECT_EQ(filter.m_nLevel, 1);
    EXPECT_EQ(filter.m_Record.dwCode[2], 0u);
    EXPECT_TRUE(Commands().empty()) << "going back a level posts nothing";
    filter.WidgetEvent(0, 0, G::EV_ROW);
    filter.WidgetEvent(0, 0, G::EV_CRUMB);
    EXPECT_EQ(filter.m_nLevel, 0) << "the top category's place leads to the top buttons";
    EXPECT_TRUE(Visible(G::kTopGroup));
    filter.WidgetEvent(0, 0, G::EV_FRAME);
    const std::vector<Posted> out = Commands();
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.back(), (Posted{CMD_MENU_BACK, 0}));

    filter.WidgetEvent(2, 0, G::EV_TOP);
    filter.WidgetEvent(0, 0, G::EV_CLEAR);
    const GenreFilterRecord* r = Returned();
    ASSERT_NE(r, nullptr);
    const GenreFilterRecord zero{};
    EXPECT_EQ(std::memcmp(r, &zero, sizeof zero), 0);
    EXPECT_EQ(filter.m_nLevel, 0);
}

// n top records give n - 1 buttons; more than nine give eight (the rest is logged, not written
// past the table); an unshown record leaves its button empty.
TEST_F(GenreFilterTest, TopButtonsFromTheEngineRecords)
{
    ASSERT_TRUE(m_stageOk);
    const struct {
        int records;
        int buttons;
    } cases[] = {{1, 0}, {4, 3}, {9, 8}, {12, 8}};
    for (const auto& c : cases) {
        CMenuFilterGenre fresh;
        fresh.SetOwner(m_owner.hwnd);
        fakes.ms.topCategories.clear();
        for (int i = 0; i < c.records; ++i)
            fakes.ms.topCategories.push_back(Entry(u"업종", static_cast<DWORD>(10000 * (i + 1))));
        fresh.Enter(0);
        int shown = 0;
        for (const auto& t : fresh.m_Tops)
            shown += t.dwCode ? 1 : 0;
        EXPECT_EQ(shown, c.buttons) << c.records << " records";
        fresh.Leave();
    }
    fakes.ms.topCategories = {Entry(u"숙박", 30000), Entry(u"숨김", 40000, false), Entry(u"끝", 0)};
    CMenuFilterGenre fresh;
    fresh.SetOwner(m_owner.hwnd);
    fresh.Enter(0);
    EXPECT_EQ(fresh.m_Tops[1].dwCode, 0u);
    fresh.WidgetEvent(1, 0, G::EV_TOP);
    EXPECT_EQ(fresh.m_nLevel, 0) << "an empty button chooses nothing";
}

// Lists of more than twelve rows turn by pages; a row past the list's end chooses nothing.
TEST_F(GenreFilterTest, ListPages)
{
    ASSERT_TRUE(m_stageOk);
    std::vector<PoiCategoryEntry> many;
    for (int i = 0; i < 15; ++i)
        many.push_back(Entry((u"항목" + std::u16string(1, static_cast<char16_t>(u'A' + i))).c_str(),
                             static_cast<DWORD>(30301 + i)));
    fakes.ms.subCategories[30000] = many;
    filter.Enter(0);
    filter.WidgetEvent(0, 0, G::EV_TOP);
    EXPECT_EQ(filter.Top(), 0);
    filter.WidgetEvent(G::EV_PAGE_DOWN, 0, G::EV_ROW);
    EXPECT_EQ(filter.Top(), 12);
    filter.WidgetEvent(G::EV_PAGE_DOWN, 0, G::EV_ROW);
    EXPECT_EQ(filter.Top(), 12) << "no page after the last";
    filter.WidgetEvent(5, 0, G::EV_ROW);
    EXPECT_EQ(filter.m_nLevel, 1) << "row 5 of the last page is past the list";
    filter.WidgetEvent(2, 0, G::EV_ROW);
    EXPECT_EQ(filter.m_Record.dwCode[1], 30315u);
    EXPECT_EQ(filter.m_Record.dwRow[1], 14u);
    filter.WidgetEvent(0, 0, G::EV_FRAME);
    filter.WidgetEvent(G::EV_PAGE_NUMBER, 2, G::EV_ROW);
    EXPECT_EQ(filter.Top(), 12);
    filter.WidgetEvent(G::EV_PAGE_UP, 0, G::EV_ROW);
    EXPECT_EQ(filter.Top(), 0);
}

// The pages as the stage shows them: the first row, the page text beside the page buttons and
// the buttons enabled where there is a page to go to.
TEST_F(GenreFilterTest, TheStageShowsThePageAndItsNumber)
{
    using namespace listonstage;
    ASSERT_TRUE(m_stageOk);
    std::vector<PoiCategoryEntry> many;
    for (int i = 0; i < 15; ++i)
        many.push_back(Entry((u"항목" + std::u16string(1, static_cast<char16_t>(u'A' + i))).c_str(),
                             static_cast<DWORD>(30301 + i)));
    fakes.ms.subCategories[30000] = many;
    filter.Enter(0);
    filter.WidgetEvent(0, 0, G::EV_TOP);
    const char16_t* scene = G::kScene;
    const struct {
        int event, param;
        const char* first;
        const char* page;
        bool previous, next;
    } kSteps[] = {
        {-1, 0, "항목A", "1/2", false, true},
        {G::EV_PAGE_DOWN, 0, "항목M", "2/2", true, false},
        {G::EV_PAGE_UP, 0, "항목A", "1/2", false, true},
        {G::EV_PAGE_NUMBER, 2, "항목M", "2/2", true, false},
    };
    for (const auto& s : kSteps) {
        if (s.event >= 0)
            filter.WidgetEvent(s.event, s.param, G::EV_ROW);
        EXPECT_EQ(RowText(scene, G::kListGroup, 0), s.first) << s.event;
        EXPECT_EQ(ObjectText(scene, G::kScrollGroup, 5), s.page) << s.event;
        EXPECT_EQ(Enabled(scene, G::kScrollGroup, 1), s.previous) << s.event;
        EXPECT_EQ(Enabled(scene, G::kScrollGroup, 2), s.next) << s.event;
    }
}

} // namespace

} // namespace cmenu_filter_genre_test
