// The telephone results over the built scene and the search engine's fake: the rows' texts (the
// area code, the subscriber number padded to four digits, metres below a kilometre), a page of
// fewer rows than the screen has, the pages, the sort toggle, back leaving the engine by name while
// the entry screen keeps its order, and a row's destination.
#include "app/FrameMessages.h"
#include "app/MenuTable.h"
#include "fakes/FakeEngineSet.h"
#include "menus/base/ListOnStage.h"
#include "menus/search/CMenuSearchTelNum.h"
#include "menus/search/CMenuSearchTelNumResult.h"
#include "menus/search/TelResultFixture.h"
#include "menus/settings/SettingsFixture.h"
#include "mug/controls/CCtrlList.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace telresult;

TEST_F(TelResultTest, RowTexts)
{
    const struct {
        TelRecord record;
        const char16_t* area;
        const char16_t* first;
        const char16_t* second;
    } cases[] = {
        {TelRow(u"한강약국", 123, 45, 999), u"02", u"02) 123-0045 : 한강약국", u"[999m] 주소"},
        {TelRow(u"한강약국", 7015, 1234, 1000), u"051", u"051) 7015-1234 : 한강약국", u"[1.00km] 주소"},
        {TelRow(u"한강약국", 123, 0, 12346), u"064", u"064) 123-0000 : 한강약국", u"[12.35km] 주소"},
        // A province number not in the table: no area code.
        {TelRow(u"한강약국", 123, 45, 0), u"", u"123-0045 : 한강약국", u"[0m] 주소"},
    };
    for (const auto& c : cases) {
        char16_t first[TelList::kRowTextUnits] = {}, second[TelList::kRowTextUnits] = {};
        TelList::RowTexts(c.record, c.area, u"주소", first, std::size(first), second, std::size(second));
        EXPECT_EQ(std::u16string(first), c.first);
        EXPECT_EQ(std::u16string(second), c.second);
    }
    const struct {
        DWORD province;
        const char16_t* text;
    } areas[] = {{9, u"02"}, {2, u"031"}, {15, u"064"}, {99, u""}};
    for (const auto& a : areas) {
        char16_t text[5] = {u'x'};
        TelPad::AreaCodeText(a.province, text, std::size(text));
        EXPECT_EQ(std::u16string(text), a.text) << a.province;
    }
}

TEST_F(TelResultTest, ThreeMatchesFillThreeRowsAndTheIconKinds)
{
    ASSERT_TRUE(m_stageOk);
    EnterWith({TelRow(u"가", 700, 45, 999, '1'), TelRow(u"나", 701, 2, 1000, '2'), TelRow(u"다", 702, 3, 5, '7')});
    EXPECT_EQ(Texts(), (std::vector<std::u16string>{u"02) 700-0045 : 가", u"02) 701-0002 : 나", u"02) 702-0003 : 다"}));
    EXPECT_EQ(Texts(true)[0].rfind(u"[999m] ", 0), 0u);
    EXPECT_EQ(Texts(true)[1].rfind(u"[1.00km] ", 0), 0u);
    EXPECT_EQ(Text(TelPad::G_RESULT_HEAD, TelList::O_SORT), u"명칭순");
    // Rows 3-5 of the scene are cleared.
    for (int row = 3; row < TelList::kRowsPerPage; ++row)
        EXPECT_EQ(Text(TelPad::G_ROWS, row * 3), u"") << row;
    EXPECT_EQ(Text(TelPad::G_ROWS, 0).empty(), false);
    EXPECT_EQ(result.m_Place.byRecentEntryKind, TelList::kRecentKindTel) << "the first row previewed";
    EXPECT_EQ(std::u16string(result.m_Place.szName), u"가");
    EXPECT_EQ(std::u16string(result.m_Place.szTel), u"02) 700-0045") << "the number after the area code";
    result.Leave();
}

TEST_F(TelResultTest, PagesSeekTheCursor)
{
    ASSERT_TRUE(m_stageOk);
    std::vector<TelRecord> rows;
    for (WORD i = 0; i < 8; ++i)
        rows.push_back(TelRow(u"가게", static_cast<WORD>(700 + i), i, 10));
    EnterWith(rows);
    ASSERT_EQ(Texts().size(), 6u);
    fakes.ms.ClearCalls();
    result.WidgetEvent(TelList::EV_PAGE_DOWN, 0, TelList::EV_ROW);
    EXPECT_EQ(fakes.ms.CallsOf("TelSeek"), (std::vector<std::string>{"Ms.TelSeek(111,6)"}));
    EXPECT_EQ(Texts(), (std::vector<std::u16string>{u"02) 706-0006 : 가게", u"02) 707-0007 : 가게"}));
    result.WidgetEvent(TelList::EV_PAGE_DOWN, 0, TelList::EV_ROW); // no page after the last
    EXPECT_EQ(fakes.ms.CallsOf("TelSeek").size(), 1u);
    result.WidgetEvent(TelList::EV_PAGE_UP, 0, TelList::EV_ROW);
    EXPECT_EQ(Texts().size(), 6u);
    result.Leave();
}

// On the stage: the rows of the page, its page text beside the page buttons, the buttons enabled
// where there is a page to go to and the selected row focused while it is on the page.
TEST_F(TelResultTest, TheStageShowsThePageItsNumberAndTheFocusedRow)
{
    using namespace listonstage;
    ASSERT_TRUE(m_stageOk);
    std::vector<TelRecord> rows;
    for (WORD i = 0; i < 8; ++i)
        rows.push_back(TelRow(u"가게", static_cast<WORD>(700 + i), i, 10));
    EnterWith(rows);
    const char16_t* scene = TelPad::kScene;
    const struct {
        const char* what;
        int event, param;
        const char* first; // the first row's text
        const char* page;
        bool previous, next;
        int focused;
    } kSteps[] = {
        {"entered", -1, 0, "02) 700-0000 : 가게", "1/2", false, true, 0},
        {"the next page", TelList::EV_PAGE_DOWN, 0, "02) 706-0006 : 가게", "2/2", true, false, -1},
        {"no page after the last", TelList::EV_PAGE_DOWN, 0, "02) 706-0006 : 가게", "2/2", true, false, -1},
        {"the first page again", TelList::EV_PAGE_UP, 0, "02) 700-0000 : 가게", "1/2", false, true, 0},
        {"page 2 by its number", TelList::EV_PAGE_NUMBER, 2, "02) 706-0006 : 가게", "2/2", true, false, -1},
    };
    for (const auto& s : kSteps) {
        if (s.event >= 0)
            result.WidgetEvent(s.event, s.param, TelList::EV_ROW);
        EXPECT_EQ(RowText(scene, TelPad::G_ROWS, 0), s.first) << s.what;
        EXPECT_EQ(ObjectText(scene, TelPad::G_ROW_PAGES, 5), s.page) << s.what;
        EXPECT_EQ(Enabled(scene, TelPad::G_ROW_PAGES, 1), s.previous) << s.what;
        EXPECT_EQ(Enabled(scene, TelPad::G_ROW_PAGES, 2), s.next) << s.what;
        EXPECT_EQ(FocusedRow(scene, TelPad::G_ROWS), s.focused) << s.what;
    }
    result.Leave();
    EXPECT_EQ(BoundList(scene, TelPad::G_ROWS), nullptr);
}

TEST_F(TelResultTest, SortToggleAndBackKeepingTheOrderValue)
{
    ASSERT_TRUE(m_stageOk);
    EnterWith({TelRow(u"가", 702, 1, 5), TelRow(u"나", 701, 2, 5)});
    const struct {
        const char* sorted; // the engine's call
        DWORD order;
        const char16_t* caption;
    } steps[] = {{"TelSortByNumber", 0, u"번호순"}, {"TelSortByName", 1, u"명칭순"}, {"TelSortByNumber", 0, u"번호순"}};
    for (const auto& s : steps) {
        fakes.ms.ClearCalls();
        result.WidgetEvent(0, 0, TelList::EV_SORT);
        const std::vector<std::string> calls = fakes.ms.calls();
        ASSERT_GE(calls.size(), 3u);
        EXPECT_EQ(calls[0], std::string("Ms.") + s.sorted + "(111,0)");
        EXPECT_EQ(calls[1], "Ms.TelBeginSearch(111)");
        EXPECT_EQ(calls[2], "Ms.TelRunSearch(111)");
        EXPECT_EQ(entry.m_nSortOrder, s.order);
        EXPECT_EQ(Text(TelPad::G_RESULT_HEAD, TelList::O_SORT), s.caption);
        EXPECT_EQ(Texts().size(), 2u);
        EXPECT_EQ(result.m_nSelect, 0u);
    }
    // Back: the engine by name again, the entry screen's order value as it was.
    fakes.ms.ClearCalls();
    result.WidgetEvent(0, 0, TelList::EV_FRAME);
    EXPECT_EQ(fakes.ms.CallsOf("TelSortByName"), (std::vector<std::string>{"Ms.TelSortByName(111,0)"}));
    EXPECT_EQ(entry.m_nSortOrder, 0u);
    const std::vector<Posted> posted = Commands();
    ASSERT_FALSE(posted.empty());
    EXPECT_EQ(posted.back(), (Posted{CMD_MENU_BACK, 0}));
    result.Leave();
}

TEST_F(TelResultTest, DestinationOfARowAndBackToTheKeypad)
{
    ASSERT_TRUE(m_stageOk);
    EnterWith({TelRow(u"가", 702, 1, 5), TelRow(u"나", 701, 45, 5)});
    Commands();
    result.WidgetEvent(1, TelList::EV_DESTINATION, TelList::EV_ROW); // the second row's cell: previewed, then the goal
    const std::vector<Posted> posted = Commands();
    ASSERT_FALSE(posted.empty());
    EXPECT_EQ(posted.back().first, CMD_SET_DESTINATION);
    EXPECT_EQ(posted.back().second, reinterpret_cast<LPARAM>(&result.m_Goal));
    EXPECT_EQ(std::u16string(result.m_Goal.szName), u"02) 701-0045 : 나");
    EXPECT_EQ(result.m_nSelect, 1u);
    EXPECT_EQ(result.m_wLine, 45);
    // An entry province not in the table: the goal's name without an area code.
    entry.m_nProvince = 99;
    result.WidgetEvent(0, TelList::EV_DESTINATION, TelList::EV_ROW);
    Commands();
    EXPECT_EQ(std::u16string(result.m_Goal.szName), u"702-0001 : 가");
    result.WidgetEvent(0, 0, TelList::EV_KEYPAD);
    EXPECT_EQ(Commands().back(), (Posted{CMD_MENU_BACK, 1}));
    result.Leave();
}

} // namespace
