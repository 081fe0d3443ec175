// The recent searches over the built scene with the search engine's fake: entries sorted into the
// tabs by their kind, at most 40 of them; the order in which the screen's places were used and its
// writing back on leaving; select all following the rows checked one by one; deleting the checked
// rows (the used order forgets them and its later rows move up) and deleting every entry.
#include "app/MenuTable.h"
#include "app/PopupWindows.h"
#include "fakes/FakeEngineSet.h"
#include "menus/base/CMsgBoxWnd.h"
#include "menus/search/CMenuSearchRecent.h"
#include "menus/settings/SettingsFixture.h"
#include "mug/MugGroup.h"
#include "mug/MugObject.h"
#include "mug/controls/CCtrlList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Recent = CMenuSearchRecent;
using Used = CMenuSearchRecent::UsedPair;

PoiSearchRecord RecentEntry(const std::string& name, BYTE kind, DWORD addrCode = 0)
{
    PoiSearchRecord r{};
    u16cpy(r.szName, std::size(r.szName), Utf8ToUtf16(name).c_str());
    r.lon = 45700000 + static_cast<LONG>(name.size()) * 10;
    r.lat = 13510000;
    r.dwAddrCode = addrCode;
    r.byAttr147 = kind;
    return r;
}

class RecentSearchTest : public SettingsMenuTest {
protected:
    RecentSearchTest()
    {
        g_Modules.LoadModules(MODULE_MS | MODULE_DISP);
        m_box = MsgBoxCreate(m_owner.hwnd, 1248);
        m_was = g_pMsgBox;
        g_pMsgBox = m_box;
        menu.SetOwner(m_owner.hwnd);
    }
    ~RecentSearchTest() override
    {
        MsgBoxScriptAnswers(nullptr, 0);
        g_pMsgBox = m_was;
        MsgBoxDestroy(m_box);
        g_Modules.m_hRecentDb = 0;
        g_Modules.UnloadModules(MODULE_ALL);
    }
    // The file's entries, newest first: each name with its kind.
    void Entries(const std::vector<std::pair<std::string, BYTE>>& entries)
    {
        fakes.ms.recent.clear();
        for (const auto& [name, kind] : entries)
            fakes.ms.recent.push_back(RecentEntry(name, kind));
    }
    std::vector<std::string> TabNames(int tab) const
    {
        std::vector<std::string> out;
        for (int i = 0; const PlaceRecord* p = menu.ItemPlace(tab, i); ++i)
            out.push_back(Utf16ToUtf8(p->szName));
        return out;
    }
    std::vector<Used> UsedOrder() const
    {
        return {menu.m_UsedOrder.begin(), menu.m_UsedOrder.begin() + menu.m_nUsed};
    }
    // The names the screen stored again (raised where it listed them, or added anew), in the order
    // of the calls.
    std::vector<std::string> StoredAgain() const
    {
        std::vector<std::string> out;
        for (const std::string& call : fakes.ms.calls()) {
            const bool raised = call.rfind("Ms.RecentRaise(", 0) == 0;
            if (!raised && call.rfind("Ms.RecentAdd(", 0) != 0)
                continue;
            // Ms.RecentAdd(db,phone,lon,lat,category,code,kind,name,seconds,flags)
            // Ms.RecentRaise(db,index,lon,lat,name,seconds)
            std::vector<std::string> fields;
            std::string field;
            for (char c : call.substr(call.find('(') + 1)) {
                if (c == ',' || c == ')') {
                    fields.push_back(field);
                    field.clear();
                } else {
                    field += c;
                }
            }
            const std::size_t name = raised ? 4 : 7;
            out.push_back(fields.size() > name ? fields[name] : call);
        }
        return out;
    }
    // The tab and the page that show the row; the row's place within the page.
    int ShowRow(int tab, int row)
    {
        menu.WidgetEvent(tab, 0, Recent::EV_TAB);
        CCtrlList* list = menu.TabList(tab);
        EXPECT_NE(list, nullptr);
        const int page = row / Recent::kRowsPerPage * Recent::kRowsPerPage;
        if (list && static_cast<int>(list->GetTopIndex()) != page)
            menu.WidgetEvent(Recent::EV_PAGE_NUMBER, page / Recent::kRowsPerPage + 1, Recent::EV_ROW);
        return row - page;
    }
    // A place used from the preview: its row selected, then the frame's hook.
    void Use(int tab, int row)
    {
        menu.WidgetEvent(ShowRow(tab, row), 0, Recent::EV_ROW);
        menu.TouchRecentOrder();
    }
    void Check(int tab, int row) { menu.WidgetEvent(ShowRow(tab, row), Recent::CELL_CHECK, Recent::EV_ROW); }
    static void Answer(int button)
    {
        static int answer;
        answer = button;
        MsgBoxScriptAnswers(&answer, 1);
    }
    bool SelectAllPressed() const
    {
        MugObject* o = g_MugStage.GetObject(Recent::kScene, Recent::G_BUTTONS, Recent::kSelectAllObject);
        return o && o->IsChecked();
    }
    std::u16string Shown() const { return m_box ? m_box->m_strText : u""; }

    FakeEngineSet fakes{g_Modules};
    CMenuSearchRecent menu;
    CMsgBoxWnd* m_box = nullptr;
    CMsgBoxWnd* m_was = nullptr;
};

TEST_F(RecentSearchTest, EntriesGoToTheTabOfTheirKind)
{
    ASSERT_TRUE(m_stageOk);
    struct Case {
        BYTE kind;
        int tab;
    };
    const Case cases[] = {{4, 0}, {0, 0}, {5, 0}, {7, 0}, {200, 0}, {2, 1}, {3, 2}, {1, 3}};
    std::vector<std::pair<std::string, BYTE>> entries;
    for (const Case& c : cases)
        entries.push_back({"곳" + std::to_string(c.kind), c.kind});
    Entries(entries);
    menu.Enter(0);
    for (const Case& c : cases) {
        const std::vector<std::string> names = TabNames(c.tab);
        EXPECT_NE(std::find(names.begin(), names.end(), "곳" + std::to_string(c.kind)), names.end())
            << "kind " << int(c.kind) << " belongs to tab " << c.tab;
        EXPECT_EQ(Recent::TabOfKind(c.kind), c.tab);
    }
    EXPECT_EQ(TabNames(0), (std::vector<std::string>{"곳4", "곳0", "곳5", "곳7", "곳200"})) << "in file order";
    char16_t caption[32] = {};
    g_MugStage.GetObjectText(Recent::kScene, Recent::G_TABS, 2 + 1, caption, 32);
    EXPECT_EQ(std::u16string(caption), u"목적지\n(1)");
    for (int tab = 0; tab < Recent::kTabs; ++tab) {
        MugObject* face = g_MugStage.GetObject(Recent::kScene, Recent::G_TABS, 2 + tab);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->IsChecked() != 0, tab == 0) << "the current tab checked, tab " << tab;
        EXPECT_TRUE(face->IsEnabled()) << "every tab's caption drawn alike, tab " << tab;
    }
    EXPECT_EQ(std::u16string(menu.m_Place.szName), u"곳4") << "the first row of tab 0 in the preview";
    menu.Leave();
}

TEST_F(RecentSearchTest, RowTextsAndAtMostFortyEntries)
{
    ASSERT_TRUE(m_stageOk);
    fakes.ms.recent.clear();
    fakes.ms.recent.push_back(RecentEntry("찾은곳", 4, 11170000));
    fakes.ms.recent.push_back(RecentEntry("코드없음", 2));
    for (int i = 0; i < 43; ++i)
        fakes.ms.recent.push_back(RecentEntry("목적" + std::to_string(i), 2));
    menu.Enter(0);
    EXPECT_EQ(menu.m_nTotal, 45u);
    EXPECT_EQ(menu.m_nLoaded, Recent::kMaxLoaded);
    EXPECT_EQ(menu.m_anCount[0] + menu.m_anCount[1], 40u);
    EXPECT_EQ(fakes.ms.CallsOf("RecentGetItem").size(), 40u) << "entries beyond the 40th are not read";
    char16_t text[128] = {};
    menu.TabList(0)->GetItemText(0, text, 128);
    EXPECT_EQ(std::u16string(text), u"찾은곳 [찾은곳]") << "a searched place shows its name as its address";
    menu.TabList(1)->GetItemText(0, text, 128);
    EXPECT_EQ(std::u16string(text), u"코드없음") << "without an address code, the name alone";
    menu.Leave();
}

TEST_F(RecentSearchTest, UnreadableEntriesEndTheWalkAtTheFilesCount)
{
    ASSERT_TRUE(m_stageOk);
    Entries({{"가", 4}, {"나", 2}, {"다", 1}});
    // No entry can be read and the cursor always answers that another follows.
    fakes.ms.Script("RecentGetItem", 0);
    fakes.ms.Script("RecentMoveNext", 1);
    menu.Enter(0);
    EXPECT_EQ(fakes.ms.CallsOf("RecentGetItem").size(), 3u);
    EXPECT_EQ(menu.m_nLoaded, 0);
    EXPECT_EQ(menu.m_anCount[0] + menu.m_anCount[1] + menu.m_anCount[2] + menu.m_anCount[3], 0u);
    menu.Leave();
}

TEST_F(RecentSearchTest, UsedOrderKeepsOnePairPerPlaceNewestLast)
{
    ASSERT_TRUE(m_stageOk);
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> uses; // (tab, row)
        std::vector<Used> order;
        std::vector<std::string> stored;
    };
    const Case cases[] = {
        {"each once", {{0, 0}, {1, 1}, {3, 0}}, {{0, 0}, {1, 1}, {0, 3}}, {"가", "마", "라"}},
        {"the same place twice", {{0, 0}, {1, 0}, {0, 0}}, {{0, 1}, {0, 0}}, {"나", "가"}},
        {"a place of the second page", {{0, 5}, {0, 1}, {0, 5}}, {{1, 0}, {5, 0}}, {"다", "자"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The file as each case finds it (a write-back raises the entries it names).
        Entries({{"가", 4}, {"나", 2}, {"다", 4}, {"라", 1}, {"마", 2}, {"바", 4}, {"사", 4}, {"아", 4}, {"자", 4}});
        menu.Enter(0);
        for (const auto& [tab, row] : c.uses)
            ASSERT_NO_FATAL_FAILURE(Use(tab, row));
        EXPECT_EQ(UsedOrder(), c.order);
        fakes.ms.ClearCalls();
        menu.Leave();
        EXPECT_EQ(StoredAgain(), c.stored) << "oldest first, so that the last used is the newest";
    }
}

TEST_F(RecentSearchTest, UsedOrderDropsTheOldestPastForty)
{
    ASSERT_TRUE(m_stageOk);
    Entries({{"가", 4}, {"나", 4}});
    menu.Enter(0);
    // Forty pairs already (rows of a tab the file no longer fills end the writing back).
    for (int i = 0; i < Recent::kMaxUsed; ++i)
        menu.m_UsedOrder[static_cast<std::size_t>(i)] = Used{100 + i, 3};
    menu.m_nUsed = Recent::kMaxUsed;
    ASSERT_NO_FATAL_FAILURE(Use(0, 1));
    ASSERT_EQ(menu.m_nUsed, static_cast<DWORD>(Recent::kMaxUsed));
    EXPECT_EQ(menu.m_UsedOrder.front(), (Used{101, 3})) << "the oldest pair dropped";
    EXPECT_EQ(menu.m_UsedOrder.back(), (Used{1, 0})) << "the new pair stored last";
    fakes.ms.ClearCalls();
    menu.Leave();
    EXPECT_TRUE(StoredAgain().empty()) << "a pair past its tab's rows ends the walk";
}

TEST_F(RecentSearchTest, SelectAllFollowsTheRowsCheckedOneByOne)
{
    ASSERT_TRUE(m_stageOk);
    Entries({{"가", 2}, {"나", 2}, {"다", 2}, {"라", 2}, {"마", 2}, {"바", 2}, {"사", 2}, {"아", 4}});
    menu.Enter(0);
    for (int row = 0; row < 7; ++row) {
        EXPECT_FALSE(SelectAllPressed()) << "before row " << row;
        ASSERT_NO_FATAL_FAILURE(Check(1, row));
    }
    EXPECT_TRUE(SelectAllPressed()) << "every row of the tab checked";
    EXPECT_EQ(menu.m_anChecked[1], 7u);
    ASSERT_NO_FATAL_FAILURE(Check(1, 6));
    EXPECT_FALSE(SelectAllPressed()) << "one unchecked again";
    EXPECT_EQ(menu.m_abAllChecked[1], 0u);

    // The other tab keeps its own state; select all there checks its one row.
    menu.WidgetEvent(0, 0, Recent::EV_TAB);
    EXPECT_FALSE(SelectAllPressed());
    menu.WidgetEvent(0, 0, Recent::EV_BUTTONS);
    EXPECT_TRUE(SelectAllPressed());
    EXPECT_EQ(menu.TabList(0)->GetItemCheck(0), 1u);

    // An empty tab has nothing to select.
    menu.WidgetEvent(3, 0, Recent::EV_TAB);
    Answer(MSGBOX_BTN_CONFIRM);
    menu.WidgetEvent(0, 0, Recent::EV_BUTTONS);
    EXPECT_EQ(Shown(), Recent::kNoResult);
    EXPECT_FALSE(SelectAllPressed());
    menu.Leave();
}

TEST_F(RecentSearchTest, DeleteCheckedRemovesThemAndShiftsTheUsedOrder)
{
    ASSERT_TRUE(m_stageOk);
    // File order: 가(0) 나(1) 다(2) 라(3) 마(4) 바(5) 사(6) 아(7); tab 0: 가 다 마 사 아, tab 1: 나 라 바.
    const std::vector<std::pair<std::string, BYTE>> file = {{"가", 4}, {"나", 2}, {"다", 4}, {"라", 2},
                                                            {"마", 4}, {"바", 2}, {"사", 4}, {"아", 4}};
    struct Case {
        const char* what;
        int answer;
        std::vector<std::pair<int, int>> checks;
        std::string deleted; // the indexes handed to the engine
        std::u16string shown;
    };
    const Case cases[] = {
        {"yes", MSGBOX_BTN_YES, {{0, 0}, {0, 3}, {1, 0}}, "Ms.RecentDeleteList(104,0 6 1,3)", Recent::kDeleteChecked},
        {"no", MSGBOX_BTN_NO, {{0, 0}}, "", Recent::kDeleteChecked},
        {"nothing checked", MSGBOX_BTN_CONFIRM, {}, "", Recent::kNothingChecked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Entries(file);
        menu.Enter(0);
        // Used: 다 (tab 0 row 1), 아 (0, 4), 바 (1, 2), 사 (0, 3).
        for (const auto& [tab, row] : std::vector<std::pair<int, int>>{{0, 1}, {0, 4}, {1, 2}, {0, 3}})
            ASSERT_NO_FATAL_FAILURE(Use(tab, row));
        for (const auto& [tab, row] : c.checks)
            ASSERT_NO_FATAL_FAILURE(Check(tab, row));
        fakes.ms.ClearCalls();
        Answer(c.answer);
        menu.WidgetEvent(1, 0, Recent::EV_BUTTONS);
        EXPECT_EQ(Shown(), c.shown);
        const std::vector<std::string> calls = fakes.ms.CallsOf("RecentDeleteList");
        if (c.deleted.empty()) {
            EXPECT_TRUE(calls.empty());
            EXPECT_EQ(UsedOrder(), (std::vector<Used>{{1, 0}, {4, 0}, {2, 1}, {3, 0}}));
            menu.Leave();
            continue;
        }
        EXPECT_EQ(calls, (std::vector<std::string>{c.deleted}));
        EXPECT_EQ(TabNames(0), (std::vector<std::string>{"다", "마", "아"}));
        EXPECT_EQ(TabNames(1), (std::vector<std::string>{"라", "바"}));
        // 다 below one deleted row (가), 아 below two (가, 사), 바 below one (나); 사 itself deleted.
        EXPECT_EQ(UsedOrder(), (std::vector<Used>{{0, 0}, {2, 0}, {1, 1}}));
        EXPECT_EQ(menu.m_anChecked[0] + menu.m_anChecked[1], 0u);
        EXPECT_EQ(std::u16string(menu.m_Place.szName), u"라") << "the first row of the current tab in the preview";
        fakes.ms.ClearCalls();
        menu.Leave();
        EXPECT_EQ(StoredAgain(), (std::vector<std::string>{"다", "아", "바"}));
    }
}

TEST_F(RecentSearchTest, DeleteAllRemovesEveryEntryAndStoresNothingBack)
{
    ASSERT_TRUE(m_stageOk);
    std::vector<std::pair<std::string, BYTE>> file;
    for (int i = 0; i < 42; ++i)
        file.push_back({"곳" + std::to_string(i), static_cast<BYTE>(1 + i % 4)});
    Entries(file);
    menu.Enter(0);
    ASSERT_NO_FATAL_FAILURE(Use(1, 2));
    ASSERT_NO_FATAL_FAILURE(Use(0, 0));
    fakes.ms.ClearCalls();
    Answer(MSGBOX_BTN_YES);
    menu.WidgetEvent(2, 0, Recent::EV_BUTTONS);
    EXPECT_EQ(Shown(), Recent::kDeleteAll);
    EXPECT_EQ(fakes.ms.CallsOf("RecentDeleteAt").size(), 42u) << "every entry of the file, the unlisted too";
    EXPECT_EQ(fakes.ms.CallsOf("RecentEndDelete").size(), 1u);
    EXPECT_TRUE(fakes.ms.recent.empty());
    EXPECT_EQ(menu.m_nTotal, 0u);
    EXPECT_EQ(menu.m_nTab, 0u);
    EXPECT_EQ(menu.m_nUsed, 0u);
    EXPECT_FALSE(menu.m_MapPreview.IsInfoShown()) << "the preview closed";
    fakes.ms.ClearCalls();
    menu.Leave();
    EXPECT_TRUE(StoredAgain().empty());

    // With nothing left, delete all asks nothing.
    Entries({});
    menu.Enter(0);
    m_box->m_strText.clear();
    menu.WidgetEvent(2, 0, Recent::EV_BUTTONS);
    EXPECT_EQ(Shown(), u"");
    menu.Leave();
}

TEST_F(RecentSearchTest, ReturningKeepsThePageAndTheSelection)
{
    ASSERT_TRUE(m_stageOk);
    Entries({{"가", 4}, {"나", 4}, {"다", 4}, {"라", 4}, {"마", 4}, {"바", 4}, {"사", 4}});
    menu.Enter(0);
    ASSERT_NO_FATAL_FAILURE(Use(0, 6));
    menu.OnReturn(0);
    EXPECT_EQ(menu.TabList(0)->GetTopIndex(), 5u) << "the second page again";
    EXPECT_EQ(menu.m_nSelection, 6u);
    EXPECT_EQ(std::u16string(menu.m_Place.szName), u"사");
    menu.TouchRecentOrder();
    EXPECT_EQ(UsedOrder(), (std::vector<Used>{{6, 0}})) << "the same row, used again";
    menu.Leave();
}

// A page turned (by its keys or by number) moves the rows only: the selected row, the screen's place
// and the preview's place stay, and the focus shows on the page that holds the selected row, on no
// other. A row tapped on the page shown then takes the selection, its place and the preview.
TEST_F(RecentSearchTest, APageTurnKeepsTheSelectionAndThePreview)
{
    ASSERT_TRUE(m_stageOk);
    Entries({{"가", 2}, {"나", 2}, {"다", 2}, {"라", 2}, {"마", 2}, {"바", 2}, {"사", 2}, {"아", 2}, {"자", 2},
             {"차", 2}, {"카", 2}});
    menu.Enter(0);
    menu.WidgetEvent(1, 0, Recent::EV_TAB);
    menu.WidgetEvent(2, 0, Recent::EV_ROW);
    ASSERT_EQ(std::u16string(menu.m_MapPreview.m_Place.szName), u"다");
    const auto focusedRow = [] {
        MugGroup* g = g_MugStage.GetGroup(Recent::kScene, Recent::G_ROWS);
        for (int r = 0; g && r < Recent::kRowsPerPage; ++r)
            if (MugObject* o = g->GetObject(g->GetRowFirstObject(r)); o && (o->GetFlags() & MUG_FLAG_SELECTED))
                return r;
        return -1;
    };
    const auto firstRowText = [] {
        MugGroup* g = g_MugStage.GetGroup(Recent::kScene, Recent::G_ROWS);
        MugObject* o = g ? g->GetObject(g->GetRowFirstObject(0)) : nullptr;
        char16_t text[64] = {};
        if (o)
            o->GetText(text, std::size(text));
        return std::u16string(text);
    };
    const struct {
        int index, param;
        unsigned top;
        const char16_t* firstRow;
        int focused; // the selected row's place on the page shown, -1 when it is on another page
    } turns[] = {
        {Recent::EV_PAGE_DOWN, 0, 5, u"바", -1},
        {Recent::EV_PAGE_DOWN, 0, 10, u"카", -1}, // the last page, one row
        {Recent::EV_PAGE_UP, 0, 5, u"바", -1},
        {Recent::EV_PAGE_NUMBER, 1, 0, u"가", 2},
        {Recent::EV_PAGE_NUMBER, 3, 10, u"카", -1},
    };
    for (const auto& t : turns) {
        const std::string what = Utf16ToUtf8(t.firstRow);
        menu.WidgetEvent(t.index, t.param, Recent::EV_ROW);
        EXPECT_EQ(menu.TabList(1)->GetTopIndex(), t.top) << what;
        EXPECT_EQ(firstRowText(), t.firstRow) << what;
        EXPECT_EQ(focusedRow(), t.focused) << what;
        EXPECT_EQ(menu.m_nSelection, 2u) << what;
        EXPECT_EQ(std::u16string(menu.m_Place.szName), u"다") << what;
        EXPECT_EQ(std::u16string(menu.m_MapPreview.m_Place.szName), u"다") << what << ": the preview's place";
    }
    // The last page's one row, tapped.
    menu.WidgetEvent(0, 0, Recent::EV_ROW);
    EXPECT_EQ(menu.m_nSelection, 10u);
    EXPECT_EQ(focusedRow(), 0);
    EXPECT_EQ(std::u16string(menu.m_MapPreview.m_Place.szName), u"카");
    menu.Leave();
}

TEST_F(RecentSearchTest, DestinationCellSendsTheRowsPlace)
{
    ASSERT_TRUE(m_stageOk);
    Entries({{"가", 4}, {"나", 2}, {"다", 2}});
    menu.Enter(0);
    menu.WidgetEvent(1, 0, Recent::EV_TAB);
    Commands();
    menu.WidgetEvent(1, Recent::EV_DESTINATION, Recent::EV_ROW); // the cell of row 1
    const std::vector<Posted> posted = Commands();
    ASSERT_FALSE(posted.empty());
    ASSERT_EQ(posted.back().first, CMD_SET_DESTINATION);
    const auto* place = reinterpret_cast<const PlaceRecord*>(posted.back().second);
    EXPECT_EQ(std::u16string(place->szName), u"다");
    EXPECT_EQ(place->byRecentEntryKind, 2);
    menu.Leave();
}

} // namespace
