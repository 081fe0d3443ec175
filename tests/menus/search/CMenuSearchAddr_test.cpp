// The address search over the built scene with the search engine's fake: the keypad, the number's
// text, the place names of the result rows, the walk down to the number entry and the engine calls
// it makes (16-bit indexes, the re-descent after another screen moved the cursor), the number
// search with its index file, statuses and history entry, the result row that becomes the goal,
// the back key at every step, the history popup and the remote controller's operations.
#include "app/MenuTable.h"
#include "app/PopupWindows.h"
#include "base/ByteOrder.h"
#include "fakes/FakeEngineSet.h"
#include "menus/search/AdminLevelItem.h"
#include "menus/base/CMsgBoxWnd.h"
#include "menus/search/CMenuSearchAddr.h"
#include "menus/settings/SettingsFixture.h"
#include "mug/MugGroup.h"
#include "mug/MugObject.h"
#include "mug/controls/CCtrlList.h"
#include "support/DemoRoot.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace cmenu_search_addr_test {

namespace {

constexpr const char16_t* kScene = u"MENU_SEARCH_ADDR";
constexpr DWORD kLotDb = 21, kIndexDb = 22, kHistoryDb = 23, kPoiDb = 101;
using Addr = CMenuSearchAddr;

AdminLevelRecord Item(const char16_t* name, DWORD upper, DWORD lower) { return AdminLevelItem(name, upper, lower); }

AddressNumberRecord Number(WORD main, WORD sub, BYTE kind)
{
    AddressNumberRecord r{};
    r.lon10 = 4570100 + main;
    r.lat10 = 1351100;
    r.wMain = main;
    r.wSub = sub;
    r.byKind = kind;
    return r;
}

class AddrSearchTest : public SettingsMenuTest {
protected:
    AddrSearchTest()
    {
        g_Modules.LoadModules(MODULE_MS | MODULE_DISP);
        m_box = MsgBoxCreate(m_owner.hwnd, 1248);
        m_was = g_pMsgBox;
        g_pMsgBox = m_box;
        menu.SetOwner(m_owner.hwnd);
        m_frame.m_pMenuTable[MENUID_SEARCH_ADDR] = &menu;
        fakes.ms.Script("OpenAddressIndexDb", kIndexDb);
        fakes.ms.Script("OpenAdminHistoryDb", kHistoryDb);
        g_Modules.m_hAddressDb = kLotDb;
        g_Modules.m_hPoiDb = kPoiDb;
    }
    ~AddrSearchTest() override
    {
        m_frame.m_pMenuTable[MENUID_SEARCH_ADDR] = nullptr;
        MsgBoxScriptAnswers(nullptr, 0);
        g_pMsgBox = m_was;
        MsgBoxDestroy(m_box);
        g_Modules.m_hAddressDb = g_Modules.m_hPoiDb = 0;
        g_Modules.UnloadModules(MODULE_ALL);
    }
    std::u16string Shown() const { return m_box ? m_box->m_strText : u""; }
    void Answer(int answer = MSGBOX_BTN_CONFIRM)
    {
        const int a[] = {answer};
        MsgBoxScriptAnswers(a, 1);
    }
    std::u16string Text(int group, int object) const
    {
        char16_t text[96] = {};
        g_MugStage.GetObjectText(kScene, group, object, text, 96);
        return text;
    }
    // Enters the screen on the provinces 서울 and 경기 and walks 서울 → 용산구 → 한강로동 (a leaf).
    void WalkToNumberEntry()
    {
        fakes.ms.levelItems = {Item(u"경기도", 41000, 0), Item(u"서울특별시", 11000, 0)};
        menu.Enter(0);
        fakes.ms.levelItems = {Item(u"마포구", 11440, 0), Item(u"용산구", 11170, 0)};
        menu.WidgetEvent(0, 0, Addr::EV_PROVINCE); // provinces sorted by code: 서울 first
        fakes.ms.levelItems = {Item(u"효창동", 11170, 52000), Item(u"한강로동", 11170, 54000)};
        menu.WidgetEvent(1, 0, Addr::EV_LEVEL);
        fakes.ms.Script("AddrEnterByIndex", 0); // a 동 has no lower level
        menu.WidgetEvent(1, 0, Addr::EV_LEVEL);
        fakes.ms.Script("AddrEnterByIndex", 1);
    }
    void Keys(std::initializer_list<int> keys)
    {
        for (int k : keys)
            menu.WidgetEvent(k, 0, Addr::EV_KEYPAD);
    }

    FakeEngineSet fakes{g_Modules};
    CMenuSearchAddr menu;
    CMsgBoxWnd* m_box = nullptr;
    CMsgBoxWnd* m_was = nullptr;
};

TEST_F(AddrSearchTest, KeypadSequencesAndTheNumberText)
{
    ASSERT_TRUE(m_stageOk);
    struct Case {
        std::vector<int> keys; // 0-9 digits, 10 back, 11 산, 12 dash, 13 clear
        const char16_t* text;
        const char16_t* message; // the last message, or empty
    };
    const Case cases[] = {
        {{0, 1, 2}, u"12", u""},
        {{1, 2, 3, 4, 5}, u"1234", u"주번지는 네자리까지만\n입력이 가능합니다."},
        {{1, 2, 12, 0}, u"12-0", u""},
        {{1, 2, 12}, u"12-", u""},
        {{1, 2, 12, 3, 11}, u"산 12-3", u""},
        {{1, 12, 1, 2, 3, 4, 5}, u"1-1234", u"부번지는 네자리까지만\n입력이 가능합니다."},
        {{12, 1}, u"1", u""},
        {{1, 2, 12, 3, 10, 10, 10}, u"1", u""},
        {{1, 10, 10}, u"", u""},
        {{1, 2, 11, 13}, u"", u""},
    };
    for (const Case& c : cases) {
        menu.m_nMain = menu.m_nSub = -1;
        menu.m_bMountain = menu.m_bSubFlag = 0;
        m_box->m_strText.clear();
        Answer();
        for (int k : c.keys)
            menu.KeypadKey(k);
        EXPECT_EQ(Addr::FormatLotNumber(menu.m_nMain, menu.m_nSub, menu.m_bSubFlag, menu.m_bMountain),
                  std::u16string(c.text))
            << Utf16ToUtf8(c.text);
        EXPECT_EQ(Shown(), std::u16string(c.message)) << Utf16ToUtf8(c.text);
    }
}

TEST_F(AddrSearchTest, PlaceNamesOfResultRows)
{
    struct Case {
        DWORD noLower;
        const char16_t* n[4];
        const char16_t* row;
        const char16_t* name;
    };
    const Case cases[] = {
        {0, {u"서울", u"용산구", u"", u""}, Addr::kCentreRow, u"서울 용산구 중심"},
        {0, {u"경기", u"양평군", u"양평읍", u"양근리"}, Addr::kCentreRow, u"경기 양평군 양평읍 양근리 중심"},
        {0, {u"", u"", u"양평읍", u"양근리"}, u"[일반] 12", u"양평읍 양근리 12"},
        {0, {u"경기", u"양평군", u"양평읍", u"양근리"}, u"[산] 9 - 3", u"경기 양평군 양평읍 양근리 산9-3"},
        {0, {u"", u"양평군", u"양평읍", u"양근리"}, u"[일반] 4", u"양평군 양평읍 양근리 4"},
        {1, {u"", u"", u"한강로동", u""}, Addr::kCentreRow, u"한강로동 중심"},
        {1, {u"서울", u"용산구", u"한강로동", u""}, Addr::kCentreRow, u"서울 용산구 한강로동 중심"},
        {1, {u"", u"용산구", u"한강로동", u""}, Addr::kCentreRow, u"용산구 한강로동 중심"},
        {1, {u"", u"", u"한강로동", u""}, u"[일반] 3 - 1", u"한강로동 3-1"},
        {1, {u"서울", u"용산구", u"한강로동", u""}, u"[일반] 123 - 4", u"서울 용산구 한강로동 123-4"},
        {1, {u"", u"용산구", u"한강로동", u""}, u"7", u"용산구 한강로동 7"},
    };
    for (const Case& c : cases) {
        menu.m_nRecentKey = -1;
        menu.m_bNoLowerLevel = c.noLower;
        for (int i = 0; i < 4; ++i)
            u16cpy(menu.m_aszName[i], 40, c.n[i]);
        EXPECT_EQ(menu.ResultName(c.row), std::u16string(c.name)) << Utf16ToUtf8(c.name);
    }
    // A taken history entry: its name, "[일반] " split away.
    menu.m_nRecentKey = 5;
    u16cpy(menu.m_szRecentName, 64, u"서울 용산구 한강로동 ");
    EXPECT_EQ(menu.ResultName(u"[일반] 12"), u"서울 용산구 한강로동 12");
    EXPECT_EQ(menu.ResultName(Addr::kCentreRow), u"서울 용산구 한강로동 중심");

    // A direct entry puts the keyword's area before the name.
    menu.m_nRecentKey = -1;
    menu.m_bNoLowerLevel = 1;
    for (auto& n : menu.m_aszName)
        n[0] = 0;
    u16cpy(menu.m_aszName[2], 40, u"한강로동");
    menu.m_Entry.dwValid = 1;
    menu.m_Entry.dwLevelKey = 0x01000010;
    u16cpy(menu.m_Entry.szArea, 32, u"용산");
    menu.m_aList[Addr::LIST_RESULT].items = {Addr::AdminListItem{0, 0, 45700000, 13510000, 0}};
    menu.m_aList[Addr::LIST_RESULT].texts = {u"[일반] 5"};
    menu.MakeResultPlace(0, false);
    EXPECT_EQ(std::u16string(menu.m_Place.szName), u"용산한강로동 5");
    EXPECT_EQ(menu.m_Place.dwAddrCode, 0x01000010u) << "without a code the entry's key";
    EXPECT_EQ(menu.m_Place.lon, 45700000);
    EXPECT_EQ(menu.m_Place.byRecentEntryKind, 4);
}

TEST_F(AddrSearchTest, WalkSearchAndDestination)
{
    ASSERT_TRUE(m_stageOk);
    WalkToNumberEntry();
    EXPECT_EQ(menu.m_nStep, 4);
    EXPECT_EQ(menu.m_bNoLowerLevel, 1u);
    EXPECT_EQ(std::u16string(menu.m_aszName[0]), u"서울특별시");
    EXPECT_EQ(std::u16string(menu.m_aszName[2]), u"한강로동");
    const auto enter = fakes.ms.CallsOf("AddrEnterByNumber");
    ASSERT_FALSE(enter.empty());
    EXPECT_EQ(enter[0], "Ms.AddrEnterByNumber(21,11)") << "the province number of the button's code";

    fakes.ms.levelKey = (1u << 24) | 33;
    fakes.ms.numberRows = {Number(3, 1, 1), Number(9, 3, 2)};
    fakes.ms.numberStatus = ADDR_STATUS_NEAREST;
    Keys({1, 2, 3, 12, 4});
    EXPECT_EQ(Text(8, 1), u"123-4");
    menu.WidgetEvent(Addr::KEY_SEARCH, 0, Addr::EV_KEYPAD);
    EXPECT_EQ(fakes.ms.CallsOf("AddrOpenIndexFile"), std::vector<std::string>{"Ms.AddrOpenIndexFile(22,1)"});
    EXPECT_EQ(fakes.ms.CallsOf("AddrSearchNumber"), std::vector<std::string>{"Ms.AddrSearchNumber(22,16777249,1,123,4,ptr)"});
    ASSERT_EQ(fakes.ms.adminHistory.size(), 1u) << "every search writes the history";
    EXPECT_EQ(std::u16string(fakes.ms.adminHistory[0].szName), u"서울특별시 용산구 한강로동 ");
    EXPECT_EQ(fakes.ms.adminHistory[0].dwLower, 54000u);
    EXPECT_EQ(menu.m_nStep, Addr::STEP_RESULTS);
    EXPECT_EQ(menu.m_Similar, u"유사지번");
    EXPECT_EQ(Text(9, 1), u"유사지번") << "the results' caption";
    EXPECT_TRUE(g_MugStage.IsGroupVisible(kScene, 10));
    EXPECT_FALSE(g_MugStage.IsGroupVisible(kScene, 8)) << "the keypad is left";
    EXPECT_EQ(menu.m_aList[Addr::LIST_RESULT].texts, (std::vector<std::u16string>{u"[일반] 3 - 1", u"[산] 9 - 3"}));
    EXPECT_EQ(std::u16string(menu.m_Place.szName), u"서울특별시 용산구 한강로동 3-1");
    EXPECT_EQ(menu.m_Place.lon, 45701030);

    // The second row's destination cell.
    Commands();
    menu.WidgetEvent(1, Addr::EV_LIST_ROW, Addr::EV_RESULT); // the second row's destination cell
    std::vector<Posted> posted;
    for (const Posted& p : Commands())
        if (p.first == CMD_NOP_190 || p.first == CMD_SET_DESTINATION)
            posted.push_back(p);
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].first, CMD_NOP_190);
    EXPECT_EQ(posted[1], (Posted{CMD_SET_DESTINATION, reinterpret_cast<LPARAM>(&menu.m_Place)}));
    EXPECT_EQ(std::u16string(menu.m_Place.szName), u"서울특별시 용산구 한강로동 산9-3");

    // The number rows are one line without an icon.
    EXPECT_FALSE(g_MugStage.IsObjectVisible(kScene, 10, 1));

    // Back from the results: the number entry with the number still shown, and the frame no
    // longer draws the preview's map behind the keypad.
    m_frame.m_bMenuMapView = 1;
    menu.WidgetEvent(0, 0, Addr::EV_FRAME);
    EXPECT_EQ(menu.m_nStep, 4);
    EXPECT_EQ(Text(8, 1), u"123-4");
    EXPECT_EQ(m_frame.m_bMenuMapView, 0u);
    EXPECT_FALSE(g_MugStage.IsGroupVisible(u"MENU_COMMON_CONTROL", 3));
    menu.Leave();
}

// The result rows are a list the stage focuses: the search focuses the first row, a tapped row
// takes the focus and the preview (its place, the preview's 바로안내), on either page; a page
// marks the focused row only when it shows it.
TEST_F(AddrSearchTest, ATappedResultRowIsFocusedAndPreviewed)
{
    ASSERT_TRUE(m_stageOk);
    WalkToNumberEntry();
    fakes.ms.levelKey = (1u << 24) | 33;
    for (WORD main = 1; main <= 8; ++main)
        fakes.ms.numberRows.push_back(Number(main, 0, 1));
    Keys({1, 2});
    menu.WidgetEvent(Addr::KEY_SEARCH, 0, Addr::EV_KEYPAD);
    ASSERT_EQ(menu.m_nStep, Addr::STEP_RESULTS);
    ASSERT_EQ(menu.m_aList[Addr::LIST_RESULT].texts.size(), 6u);
    // Row r's first object is 3 r (the row, its icon, its destination cell).
    const auto focused = [] {
        std::vector<int> rows;
        for (int r = 0; r < Addr::kRows; ++r)
            if (MugObject* o = g_MugStage.GetObject(kScene, 10, 3 * r); o && (o->GetFlags() & MUG_FLAG_SELECTED))
                rows.push_back(r);
        return rows;
    };
    EXPECT_EQ(focused(), std::vector<int>{0}) << "the search focuses the first row";
    struct Tap {
        int page, row;
        std::vector<int> focus;
        const char16_t* name;
    };
    const Tap taps[] = {
        {1, 2, {2}, u"서울특별시 용산구 한강로동 3"},
        {1, 5, {5}, u"서울특별시 용산구 한강로동 6"},
        {2, 1, {1}, u"서울특별시 용산구 한강로동 8"},
    };
    for (const Tap& t : taps) {
        if (t.page == 2)
            menu.WidgetEvent(Addr::EV_PAGE_DOWN, 0, Addr::EV_RESULT);
        menu.WidgetEvent(t.row, 0, Addr::EV_RESULT);
        EXPECT_EQ(focused(), t.focus) << "page " << t.page << " row " << t.row;
        EXPECT_EQ(std::u16string(menu.m_Place.szName), t.name);
        EXPECT_EQ(std::u16string(menu.m_MapPreview.m_Place.szName), t.name) << "the preview follows";
    }
    // Back on the first page the focused row (on the second) is not marked; on the second again it is.
    menu.WidgetEvent(Addr::EV_PAGE_UP, 0, Addr::EV_RESULT);
    EXPECT_TRUE(focused().empty());
    menu.WidgetEvent(Addr::EV_PAGE_DOWN, 0, Addr::EV_RESULT);
    EXPECT_EQ(focused(), std::vector<int>{1});
    menu.Leave();
}

// The result list is bound to its rows (group 10) and to its page group (group 11, thumb 4): the
// scene's page keys, pressed with the events they carry, turn the pages, and each key is enabled
// only where it leads to a page, also when the screen is returned to on a later page.
TEST_F(AddrSearchTest, TheResultListIsBoundToItsRowsAndPageKeys)
{
    ASSERT_TRUE(m_stageOk);
    WalkToNumberEntry();
    fakes.ms.levelKey = (1u << 24) | 33;
    for (WORD main = 1; main <= 14; ++main)
        fakes.ms.numberRows.push_back(Number(main, 0, 1));
    Keys({1});
    menu.WidgetEvent(Addr::KEY_SEARCH, 0, Addr::EV_KEYPAD);
    ASSERT_EQ(menu.m_nStep, Addr::STEP_RESULTS);
    MugGroup* rows = g_MugStage.GetGroup(kScene, 10);
    MugGroup* pages = g_MugStage.GetGroup(kScene, 11);
    ASSERT_TRUE(rows && pages);
    CCtrlList* list = rows->m_pList;
    ASSERT_NE(list, nullptr) << "the rows have a list control";
    EXPECT_EQ(pages->m_pList, list) << "the page group pages the same list";
    EXPECT_EQ(list->m_nScrollGroup, 11);
    EXPECT_EQ(list->m_nThumbObject, 4);
    EXPECT_EQ(list->GetPagingCount(), 14);
    const auto press = [&](int object) {
        MugObject* o = g_MugStage.GetObject(kScene, 11, object);
        ASSERT_NE(o, nullptr);
        menu.WidgetEvent(o->GetUserValue(1), o->GetUserValue(2), o->GetUserValue(0));
    };
    const auto enabled = [](int object) {
        MugObject* o = g_MugStage.GetObject(kScene, 11, object);
        return o && o->IsEnabled() && o->IsVisible();
    };
    constexpr int kUp = 1, kDown = 2, kNone = -1, kByNumber = -2;
    const struct {
        int key, top;
        const char16_t* firstRow;
        bool up, down;
    } steps[] = {
        {kNone, 0, u"[일반] 1", false, true},     {kDown, 6, u"[일반] 7", true, true},
        {kDown, 12, u"[일반] 13", true, false},   {kDown, 12, u"[일반] 13", true, false},
        {kUp, 6, u"[일반] 7", true, true},        {kUp, 0, u"[일반] 1", false, true},
        {kByNumber, 12, u"[일반] 13", true, false},
    };
    for (const auto& s : steps) {
        if (s.key == kByNumber)
            menu.WidgetEvent(Addr::EV_PAGE, 3, Addr::EV_RESULT);
        else if (s.key != kNone)
            press(s.key);
        EXPECT_EQ(static_cast<int>(list->GetTopIndex()), s.top) << Utf16ToUtf8(s.firstRow);
        EXPECT_EQ(Text(10, 0), s.firstRow);
        EXPECT_EQ(enabled(kUp), s.up) << Utf16ToUtf8(s.firstRow) << ": the up key";
        EXPECT_EQ(enabled(kDown), s.down) << Utf16ToUtf8(s.firstRow) << ": the down key";
    }
    // Back from another screen on the last page: the same page, the same keys.
    menu.OnReturn(0);
    EXPECT_EQ(rows->m_pList, list);
    EXPECT_EQ(static_cast<int>(list->GetTopIndex()), 12);
    EXPECT_TRUE(enabled(kUp));
    EXPECT_FALSE(enabled(kDown));
    menu.Leave();
}

TEST_F(AddrSearchTest, SearchMessagesAndMissingIndexFile)
{
    ASSERT_TRUE(m_stageOk);
    WalkToNumberEntry();
    Answer();
    menu.WidgetEvent(Addr::KEY_SEARCH, 0, Addr::EV_KEYPAD);
    EXPECT_EQ(Shown(), u"지번을 입력하여 주십시오.");
    Keys({5});
    fakes.ms.levelKey = 0;
    Answer();
    menu.WidgetEvent(Addr::KEY_SEARCH, 0, Addr::EV_KEYPAD);
    EXPECT_EQ(Shown(), u"행정코드를 구할 수 없습니다.");
    fakes.ms.levelKey = (5u << 24) | 2;
    fakes.ms.openIndexResult = 0;
    Answer();
    menu.WidgetEvent(Addr::KEY_SEARCH, 0, Addr::EV_KEYPAD);
    EXPECT_EQ(Shown(), u"해당 검색 파일이\n설치되어 있지 않습니다.[05]");
    fakes.ms.openIndexResult = 1;
    fakes.ms.numberStatus = ADDR_STATUS_NONE;
    Answer();
    menu.WidgetEvent(Addr::KEY_SEARCH, 0, Addr::EV_KEYPAD);
    EXPECT_EQ(Shown(), u"검색 결과가 없습니다.");
    EXPECT_EQ(menu.m_nStep, 4) << "failures keep the step";
    menu.Leave();
}

// The apartments of the chosen 동 (its 8-digit code) and the area centre, each a place of its own.
TEST_F(AddrSearchTest, ApartmentsAndAreaCentre)
{
    ASSERT_TRUE(m_stageOk);
    WalkToNumberEntry();
    fakes.ms.levelKey = (1u << 24) | 33;
    PoiSearchRecord apartment{};
    u16cpy(apartment.szName, std::size(apartment.szName), u"한강아파트");
    apartment.lon = 45701000;
    apartment.lat = 13510500;
    apartment.dwCategory = ADDR_APARTMENT_CATEGORY;
    u16cpy(apartment.szAddr, std::size(apartment.szAddr), u"한강로동 2-1");
    fakes.ms.rows = {apartment};
    fakes.ms.Script("PoiGetCount", 1);
    menu.WidgetEvent(Addr::KEY_APARTMENTS, 0, Addr::EV_KEYPAD);
    EXPECT_EQ(fakes.ms.CallsOf("PoiSearchCategoryInArea"),
              std::vector<std::string>{"Ms.PoiSearchCategoryInArea(101,60501,11170540)"});
    EXPECT_EQ(menu.m_nStep, Addr::STEP_RESULTS);
    // An apartment row: the category's icon, the name and the address; the same when the rows
    // are written again on the return from another screen.
    for (bool returned : {false, true}) {
        SCOPED_TRACE(returned ? "returned" : "filled");
        if (returned)
            menu.OnReturn(0);
        EXPECT_TRUE(g_MugStage.IsObjectVisible(kScene, 10, 1)) << "the icon";
        EXPECT_EQ(Text(10, 0), u"한강아파트");
        char16_t address[64] = {};
        MugObject* row = g_MugStage.GetObject(kScene, 10, 0);
        ASSERT_NE(row, nullptr);
        row->GetSubText(address, 64);
        EXPECT_NE(std::u16string(address).find(u"한강로동"), std::u16string::npos) << Utf16ToUtf8(address);
    }
    EXPECT_EQ(std::u16string(menu.m_aCrumb[menu.m_nDepth].szName), u"아파트");
    EXPECT_EQ(std::u16string(menu.m_Place.szName), u"한강아파트");
    EXPECT_EQ(menu.m_Place.dwCategory, ADDR_APARTMENT_CATEGORY);
    EXPECT_EQ(fakes.ms.adminHistory.size(), 1u);
    menu.WidgetEvent(0, 0, Addr::EV_FRAME);
    EXPECT_EQ(menu.m_nStep, 4);
    EXPECT_EQ(menu.m_bApartment, 0u);

    // No apartment: the message, and the number entry stays.
    fakes.ms.Script("PoiGetCount", 0);
    Answer();
    menu.WidgetEvent(Addr::KEY_APARTMENTS, 0, Addr::EV_KEYPAD);
    EXPECT_EQ(Shown(), u"검색결과가 없습니다.");
    EXPECT_EQ(menu.m_nStep, 4);

    // The area centre: one row at the chosen 동's position, named after the steps.
    menu.WidgetEvent(Addr::KEY_CENTRE, 0, Addr::EV_KEYPAD);
    EXPECT_EQ(menu.m_aList[Addr::LIST_RESULT].texts, std::vector<std::u16string>{Addr::kCentreRow});
    EXPECT_EQ(std::u16string(menu.m_Place.szName), u"서울특별시 용산구 한강로동 중심");
    EXPECT_EQ(menu.m_Place.lon, 45700000);
    menu.Leave();
}

// The apartments' area: a 동 of province 36 chosen at step 1 is the area itself; elsewhere the area
// is the item chosen at step 2.
TEST_F(AddrSearchTest, ApartmentAreaOfASejongDong)
{
    ASSERT_TRUE(m_stageOk);
    struct Case {
        DWORD upper1;
        const char16_t* name1;
        DWORD upper2, lower2;
        const char* call;
    };
    const Case cases[] = {
        {36110, u"한솔동", 0, 0, "Ms.PoiSearchCategoryInArea(101,60501,36110000)"},
        {36110, u"조치원읍", 36110, 25000, "Ms.PoiSearchCategoryInArea(101,60501,36110250)"},
        {11170, u"용산구", 11170, 54000, "Ms.PoiSearchCategoryInArea(101,60501,11170540)"},
    };
    for (const Case& c : cases) {
        WalkToNumberEntry();
        menu.m_adwUpper[1] = c.upper1;
        u16cpy(menu.m_aszName[1], 40, c.name1);
        menu.m_adwUpper[2] = c.upper2;
        menu.m_adwLower[2] = c.lower2;
        fakes.ms.ClearCalls();
        fakes.ms.Script("PoiGetCount", 0);
        Answer();
        menu.SearchApartments();
        EXPECT_EQ(fakes.ms.CallsOf("PoiSearchCategoryInArea"), std::vector<std::string>{c.call});
        menu.Leave();
    }
}

// The unified results hand over an AddressKeyword: its number is searched at once under its key;
// back leaves with nothing; a missing index file leaves after its message.
TEST_F(AddrSearchTest, DirectEntrySearchesAtOnce)
{
    ASSERT_TRUE(m_stageOk);
    fakes.ms.levelItems = {Item(u"서울특별시", 11000, 0)};
    fakes.ms.numberRows = {Number(12, 4, 1)};
    AddressKeyword entry{};
    u16cpy(entry.szArea, 32, u"한강로동");
    entry.dwLevelKey = (1u << 24) | 33;
    entry.wMain = 12;
    entry.wSub = 4;
    entry.byKind = 2;
    entry.dwValid = 1;
    menu.Enter(reinterpret_cast<LPARAM>(&entry));
    EXPECT_EQ(fakes.ms.CallsOf("AddrSearchNumber"), std::vector<std::string>{"Ms.AddrSearchNumber(22,16777249,2,12,4,ptr)"});
    EXPECT_EQ(menu.m_nStep, Addr::STEP_RESULTS);
    EXPECT_TRUE(fakes.ms.adminHistory.empty()) << "a direct entry writes no history";
    EXPECT_EQ(menu.m_aList[Addr::LIST_RESULT].texts, std::vector<std::u16string>{u"[일반] 12 - 4"});
    EXPECT_EQ(std::u16string(menu.m_Place.szName).rfind(u"한강로동", 0), 0u) << "the keyword's area first";
    Commands();
    menu.WidgetEvent(0, 0, Addr::EV_FRAME);
    EXPECT_EQ(Commands(), std::vector<Posted>{(Posted{CMD_MENU_BACK, 0})});
    EXPECT_EQ(menu.m_Entry.dwValid, 0u);
    menu.Leave();

    fakes.ms.openIndexResult = 0;
    Answer();
    menu.Enter(reinterpret_cast<LPARAM>(&entry));
    EXPECT_EQ(Shown(), u"해당 검색 파일이\n설치되어 있지 않습니다.[01]");
    std::vector<Posted> back;
    for (const Posted& p : Commands())
        if (p.first == CMD_MENU_BACK)
            back.push_back(p);
    EXPECT_EQ(back, std::vector<Posted>{(Posted{CMD_MENU_BACK, 0})});
    menu.Leave();
}

// Name mode: typed text, its matches, a match's number entry, and back through each of them.
TEST_F(AddrSearchTest, NameModeAndItsBackKey)
{
    ASSERT_TRUE(m_stageOk);
    fakes.ms.levelItems = {Item(u"서울특별시", 11000, 0)};
    menu.Enter(0);
    menu.WidgetEvent(2, 0, Addr::EV_TOOLS);
    EXPECT_EQ(menu.m_nAddrMode, Addr::MODE_NAME);
    EXPECT_EQ(menu.m_nStep, 1);
    Answer();
    menu.SetInputText(u"한");
    menu.WidgetEvent(0, 0, Addr::EV_NAME_KEYS);
    EXPECT_EQ(Shown(), u"두 글자 이상을 입력하세요.");
    AddressNameRecord name{};
    u16cpy(name.szName, 32, u"용산구 한강로동");
    name.dwLevelKey = (1u << 24) | 33;
    name.dwAreaCode = 11170540;
    name.lon = 45700000;
    fakes.ms.nameRows = {name};
    menu.SetInputText(u"한강로");
    menu.WidgetEvent(0, 0, Addr::EV_NAME_KEYS);
    EXPECT_EQ(menu.m_nStep, 2);
    EXPECT_EQ(menu.m_aList[Addr::LIST_NAME].texts, std::vector<std::u16string>{u"용산구 한강로동"});
    menu.WidgetEvent(0, 0, Addr::EV_NAME_RESULT);
    EXPECT_EQ(menu.m_nStep, 3);
    EXPECT_EQ(menu.m_dwLevelKey, (1u << 24) | 33);
    fakes.ms.numberRows = {Number(7, 0, 1)};
    Keys({7});
    bool waited = false;
    fakes.ms.onNumberSearch = [&] { waited = m_frame.m_bBusy != 0; };
    menu.WidgetEvent(Addr::KEY_SEARCH, 0, Addr::EV_KEYPAD);
    fakes.ms.onNumberSearch = nullptr;
    EXPECT_TRUE(waited) << "the number search by name runs in the frame's wait";
    EXPECT_EQ(m_frame.m_bBusy, 0u);
    EXPECT_EQ(menu.m_nStep, 4);
    ASSERT_EQ(fakes.ms.adminHistory.size(), 1u);
    EXPECT_EQ(fakes.ms.adminHistory[0].dwUpper, 11170u) << "the area code's upper half";
    EXPECT_EQ(fakes.ms.adminHistory[0].dwLower, 54000u);
    EXPECT_EQ(std::u16string(menu.m_Place.szName), u"용산구 한강로동 7");
    const int expected[] = {3, 2, 1, 0};
    for (int step : expected) {
        menu.WidgetEvent(0, 0, Addr::EV_FRAME);
        EXPECT_EQ(menu.m_nStep, step);
    }
    menu.Leave();
}

// Back at every step of level mode walks the same way up; at the province page it leaves.
TEST_F(AddrSearchTest, BackAtEveryStepOfLevelMode)
{
    ASSERT_TRUE(m_stageOk);
    WalkToNumberEntry();
    Keys({7});
    const int expected[] = {2, 1, 0};
    for (int step : expected) {
        menu.WidgetEvent(0, 0, Addr::EV_FRAME);
        EXPECT_EQ(menu.m_nStep, step);
    }
    EXPECT_EQ(menu.m_nMain, -1) << "the number entry was reset";
    Commands();
    menu.WidgetEvent(0, 0, Addr::EV_FRAME);
    const auto posted = Commands();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0], (Posted{CMD_MENU_BACK, 0}));
    menu.Leave();
}

// Coming back re-descends the shared cursor along the chosen codes (the district is the one chosen
// at step 1); a breadcrumb press on the second name goes back to the first level list, on the first
// to the province page.
TEST_F(AddrSearchTest, ReDescentAndBreadcrumbJumps)
{
    ASSERT_TRUE(m_stageOk);
    WalkToNumberEntry();
    fakes.ms.ClearCalls();
    menu.OnReturn(0);
    EXPECT_EQ(menu.m_nStep, 4);
    EXPECT_EQ(fakes.ms.CallsOf("AddrEnterByNumber"),
              (std::vector<std::string>{"Ms.AddrEnterByNumber(21,11)", "Ms.AddrEnterByNumber(21,170)",
                                        "Ms.AddrEnterByNumber(21,540)"}));
    fakes.ms.ClearCalls();
    menu.WidgetEvent(1, 0, Addr::EV_CRUMB);
    EXPECT_EQ(menu.m_nStep, 1);
    EXPECT_EQ(fakes.ms.CallsOf("AddrEnterByNumber"), std::vector<std::string>{"Ms.AddrEnterByNumber(21,11)"});
    menu.WidgetEvent(0, 0, Addr::EV_CRUMB);
    EXPECT_EQ(menu.m_nStep, 0);
    menu.Leave();
}

// Rows past 255 descend by their whole 16-bit index.
TEST_F(AddrSearchTest, LevelIndexesAreSixteenBits)
{
    ASSERT_TRUE(m_stageOk);
    fakes.ms.levelItems = {Item(u"서울특별시", 11000, 0)};
    menu.Enter(0);
    std::vector<AdminLevelRecord> many;
    for (int i = 0; i < 300; ++i)
        many.push_back(Item(u"동", 11170, static_cast<DWORD>(i * 100)));
    fakes.ms.levelItems = many;
    menu.WidgetEvent(0, 0, Addr::EV_PROVINCE);
    menu.ChangeAdminPage(252, true);
    fakes.ms.ClearCalls();
    menu.WidgetEvent(5, 0, Addr::EV_LEVEL);
    EXPECT_EQ(fakes.ms.CallsOf("AddrEnterByIndex"), std::vector<std::string>{"Ms.AddrEnterByIndex(21,257)"});
    menu.Leave();
}

TEST_F(AddrSearchTest, HistoryPopupTakesDeletesAndClears)
{
    ASSERT_TRUE(m_stageOk);
    fakes.ms.levelItems = {Item(u"서울특별시", 11000, 0)};
    menu.Enter(0);
    for (int i = 0; i < 8; ++i) {
        AddressHistoryRecord r{};
        u16snprintf(r.szName, 32, u"주소 %d", i);
        r.dwLevelKey = 0x01000000u | static_cast<DWORD>(i);
        r.dwUpper = 11170;
        r.dwLower = 54000;
        fakes.ms.adminHistory.push_back(r);
    }
    menu.WidgetEvent(1, 0, Addr::EV_TOOLS);
    EXPECT_EQ(menu.m_nStep, Addr::STEP_HISTORY);
    EXPECT_EQ(menu.m_History.size(), 8u);
    menu.WidgetEvent(Addr::EV_PAGE_DOWN, 0, Addr::EV_HISTORY);
    EXPECT_EQ(menu.m_aList[Addr::LIST_HISTORY].top, 6);
    Answer(1);
    menu.WidgetEvent(1, 2, Addr::EV_HISTORY); // the delete cell of "주소 7"
    EXPECT_EQ(Shown(), u"[주소 7]을(를)\n 삭제하시겠습니까?");
    EXPECT_EQ(fakes.ms.CallsOf("AdminHistoryDelete"), std::vector<std::string>{"Ms.AdminHistoryDelete(23,7)"});
    EXPECT_EQ(menu.m_History.size(), 7u);
    menu.WidgetEvent(2, 0, Addr::EV_HISTORY); // take "주소 2"
    EXPECT_EQ(menu.m_nStep, 4);
    EXPECT_EQ(menu.m_nRecentKey, 0x01000002);
    EXPECT_EQ(menu.m_dwRecentCode, 11170540u);
    // Its apartments are written to the history again, under its own name and codes.
    PoiSearchRecord apartment{};
    u16cpy(apartment.szName, std::size(apartment.szName), u"한강아파트");
    apartment.dwCategory = ADDR_APARTMENT_CATEGORY;
    fakes.ms.rows = {apartment};
    fakes.ms.Script("PoiGetCount", 1);
    menu.SearchApartments();
    ASSERT_EQ(fakes.ms.adminHistory.size(), 8u);
    EXPECT_EQ(std::u16string(fakes.ms.adminHistory[0].szName), u"주소 2");
    EXPECT_EQ(fakes.ms.adminHistory[0].dwLevelKey, 0x01000002u);
    EXPECT_EQ(fakes.ms.adminHistory[0].dwUpper, 11170u);
    EXPECT_EQ(fakes.ms.adminHistory[0].dwLower, 54000u);
    menu.WidgetEvent(0, 0, Addr::EV_FRAME);
    fakes.ms.adminHistory.erase(fakes.ms.adminHistory.begin());
    EXPECT_EQ(menu.m_nStep, 4);
    // Back from a taken address: the province page.
    menu.WidgetEvent(0, 0, Addr::EV_FRAME);
    EXPECT_EQ(menu.m_nStep, 0);
    EXPECT_EQ(menu.m_nRecentKey, -1);
    menu.WidgetEvent(1, 0, Addr::EV_TOOLS);
    Answer(1);
    menu.WidgetEvent(0, 0, Addr::EV_HISTORY_BUTTONS);
    EXPECT_EQ(Shown(), u"최근 주소목록 전체를\n삭제하시겠습니까?");
    EXPECT_TRUE(menu.m_History.empty());
    // The back key closes the popup as its close button does.
    menu.WidgetEvent(0, 0, Addr::EV_FRAME);
    EXPECT_EQ(menu.m_nStep, 0);
    EXPECT_EQ(menu.m_nAddrMode, Addr::MODE_NONE);
    menu.Leave();
}

TEST_F(AddrSearchTest, SchemeToggleBroadcastsAndMarks)
{
    ASSERT_TRUE(m_stageOk);
    fakes.ms.levelItems = {Item(u"서울특별시", 11000, 0)};
    menu.Enter(0);
    menu.WidgetEvent(0, 0, Addr::EV_TOOLS);
    EXPECT_EQ(menu.m_nScheme, 1);
    EXPECT_FALSE(fakes.ms.CallsOf("RoadAddrGoRoot").empty()) << "the road scheme's provinces";
    menu.Leave();
}

// Remote controller: texts are copied with their terminator, at most 64 characters; only request
// 2029 is answered; small Enter parameters are codes, not records.
TEST_F(AddrSearchTest, RemoteOperationsAndEntryParameters)
{
    ASSERT_TRUE(m_stageOk);
    fakes.ms.levelItems = {Item(u"서울특별시", 11000, 0)};
    menu.Enter(0x1234);
    EXPECT_EQ(menu.m_Entry.dwValid, 0u);
    EXPECT_EQ(menu.m_nStep, 0);
    std::u16string text(66, u'가');
    menu.SetRemoteInputText(text.c_str(), 66);
    EXPECT_EQ(std::u16string(menu.m_szInput), u"");
    menu.SetRemoteInputText(text.c_str(), 65);
    EXPECT_EQ(std::u16string(menu.m_szInput).size(), 64u);
    EXPECT_EQ(menu.FindRemoteItem(u"서울특별시", Addr::ADDR_REMOTE_SELECT), 0);
    EXPECT_EQ(menu.FindRemoteItem(u"서울특별시", 2028), -1);
    menu.Leave();
}

// The remote controller's 2028 tables: with 1078 the 17 provinces' second names go out at entry
// (empty cells past the demo's provinces), then each level after a province or a row is chosen,
// and from step 3 on an empty table. Each table: columns, rows, rows x 32 characters.
TEST_F(AddrSearchTest, RemoteTablesOfEachLevel)
{
    ASSERT_TRUE(m_stageOk);
    struct Table {
        DWORD columns, rows;
        std::vector<std::u16string> names;
    };
    std::vector<Table> tables;
    RecordingWindow receiver(WS_VISIBLE, nullptr, u"receiver",
                             [&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
                                 if (message != WM_COPYDATA)
                                     return std::nullopt;
                                 const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
                                 EXPECT_EQ(cds->dwData, Addr::ADDR_REMOTE_TABLE);
                                 const auto* p = static_cast<const std::uint8_t*>(cds->lpData);
                                 Table t{GetLE32(p), GetLE32(p + 4), {}};
                                 EXPECT_EQ(cds->cbData, (t.columns * t.rows + 4) * 2);
                                 for (DWORD r = 0; r < t.rows; ++r) {
                                     char16_t cell[33] = {};
                                     std::memcpy(cell, p + 8 + r * t.columns * 2, 64);
                                     t.names.emplace_back(cell);
                                 }
                                 tables.push_back(std::move(t));
                                 return 1;
                             });
    m_frame.m_hTextTableWnd = receiver.hwnd;
    AdminLevelRecord seoul = Item(u"서울특별시", 11000, 0), gyeonggi = Item(u"경기도", 41000, 0);
    u16cpy(seoul.szSecondName, 32, u"서울");
    fakes.ms.levelItems = {gyeonggi, seoul};
    menu.Enter(Addr::ADDR_REMOTE_LIST);
    EXPECT_EQ(Text(1, 3), u"서울특별시") << "written once the scene is shown";
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0].columns, 32u);
    ASSERT_EQ(tables[0].rows, 17u);
    EXPECT_EQ(tables[0].names[0], u"서울") << "sorted by code, second names";
    EXPECT_EQ(tables[0].names[1], u"경기도");
    EXPECT_EQ(tables[0].names[2], u"");

    struct Step {
        int group, index;
        std::vector<AdminLevelRecord> items; // the level the choice enters
        int enters;                          // AddrEnterByIndex's answer (0: a leaf)
        std::vector<std::u16string> sent;    // the next table's names
    };
    const Step steps[] = {
        {Addr::EV_PROVINCE, 0, {Item(u"마포구", 11440, 0), Item(u"용산구", 11170, 0)}, 1, {u"마포구", u"용산구"}},
        {Addr::EV_LEVEL, 1, {Item(u"효창동", 11170, 52000), Item(u"한강로동", 11170, 54000)}, 1,
         {u"효창동", u"한강로동"}},
        {Addr::EV_LEVEL, 1, {Item(u"한강로1가", 11170, 54010)}, 1, {}}, // step 3: an empty table
    };
    for (const Step& s : steps) {
        tables.clear();
        fakes.ms.levelItems = s.items;
        fakes.ms.Script("AddrEnterByIndex", s.enters);
        menu.WidgetEvent(s.index, 0, s.group);
        ASSERT_EQ(tables.size(), 1u) << menu.m_nStep;
        EXPECT_EQ(tables[0].columns, 32u);
        EXPECT_EQ(tables[0].names, s.sent) << menu.m_nStep;
    }
    EXPECT_EQ(menu.m_nStep, 3);
    EXPECT_EQ(menu.FindRemoteItem(u"한강로1가", Addr::ADDR_REMOTE_SELECT), 0);
    tables.clear();
    fakes.ms.levelItems = {Item(u"효창동", 11170, 52000), Item(u"한강로동", 11170, 54000)};
    menu.WidgetEvent(0, 0, Addr::EV_FRAME); // back: the level above goes out again
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0].names, (std::vector<std::u16string>{u"효창동", u"한강로동"}));
    m_frame.m_hTextTableWnd = nullptr;
    menu.Leave();
}

// Over the search stand-in on the demo data: the walk to 효창동, a lot number that is missing
// gives the nearest lots with the caption "유사지번"; with the 동's index file removed from the
// tree the search names the file's number.
class AddrSearchDemoTest : public SettingsMenuTest {
protected:
    AddrSearchDemoTest()
    {
        m_box = MsgBoxCreate(m_owner.hwnd, 1248);
        m_was = g_pMsgBox;
        g_pMsgBox = m_box;
        menu.SetOwner(m_owner.hwnd);
        m_frame.m_pMenuTable[MENUID_SEARCH_ADDR] = &menu;
    }
    ~AddrSearchDemoTest() override
    {
        m_frame.m_pMenuTable[MENUID_SEARCH_ADDR] = nullptr;
        MsgBoxScriptAnswers(nullptr, 0);
        g_pMsgBox = m_was;
        MsgBoxDestroy(m_box);
        g_Modules.CloseModules(MODULE_MS);
        g_Modules.UnloadModules(MODULE_ALL);
    }
    // The search stand-in alone: the other engines would leave their state in the shared module
    // manager for the tests after this one.
    bool Open()
    {
        return root.made && g_Modules.LoadModules(MODULE_MS) == 1 && g_Modules.InitModules(MODULE_MS, 0) == 1;
    }
    // The index of the row showing the name in the level list (-1 when not on the first page).
    int RowOf(const char16_t* name) const
    {
        const auto& texts = menu.m_aList[Addr::LIST_LEVEL].texts;
        for (std::size_t i = 0; i < texts.size(); ++i)
            if (texts[i] == name)
                return static_cast<int>(i);
        return -1;
    }
    // Enters the screen and walks 서울특별시 → 용산구 → 효창동 (a 동: the number entry).
    void WalkToHyochang()
    {
        menu.Enter(0);
        ASSERT_GT(menu.m_nProvinces, 0);
        EXPECT_EQ(std::u16string(menu.m_aszProvince[0]), u"서울특별시");
        menu.WidgetEvent(0, 0, Addr::EV_PROVINCE);
        ASSERT_EQ(menu.m_nStep, 1);
        const int yongsan = RowOf(u"용산구");
        ASSERT_GE(yongsan, 0);
        menu.WidgetEvent(yongsan, 0, Addr::EV_LEVEL);
        const int hyochang = RowOf(u"효창동");
        ASSERT_GE(hyochang, 0);
        menu.WidgetEvent(hyochang, 0, Addr::EV_LEVEL);
        ASSERT_EQ(menu.m_nStep, 4) << "a 동 goes to the number entry";
    }
    void Search(std::initializer_list<int> keys)
    {
        menu.WidgetEvent(Addr::KEY_CLEAR, 0, Addr::EV_KEYPAD);
        for (int k : keys)
            menu.WidgetEvent(k, 0, Addr::EV_KEYPAD);
        const int answer[] = {MSGBOX_BTN_CONFIRM};
        MsgBoxScriptAnswers(answer, 1);
        m_box->m_strText.clear();
        menu.WidgetEvent(Addr::KEY_SEARCH, 0, Addr::EV_KEYPAD);
    }

    DemoRoot root{2, true};
    CMenuSearchAddr menu;
    CMsgBoxWnd* m_box = nullptr;
    CMsgBoxWnd* m_was = nullptr;
};

TEST_F(AddrSearchDemoTest, NearestLotsAndAMissingIndexFile)
{
    ASSERT_TRUE(m_stageOk);
    ASSERT_TRUE(Open()) << Utf16ToUtf8(g_Modules.ErrorText());
    ASSERT_NO_FATAL_FAILURE(WalkToHyochang());
    Search({1, 2, 3, Addr::KEY_DASH, 4});
    EXPECT_EQ(menu.m_nStep, Addr::STEP_RESULTS);
    EXPECT_EQ(menu.m_Similar, u"유사지번");
    ASSERT_FALSE(menu.m_aList[Addr::LIST_RESULT].texts.empty());
    EXPECT_EQ(menu.m_aList[Addr::LIST_RESULT].texts[0], u"[일반] 4");
    const DWORD file = menu.m_dwLevelKey >> 24;
    ASSERT_GT(file, 0u);
    menu.Leave();
    // The 동's index file removed: its number in the message, the number entry kept.
    char name[32];
    std::snprintf(name, sizeof name, "Address/Lot%02u.idx", static_cast<unsigned>(file));
    ASSERT_TRUE(std::filesystem::remove(root.Data(name)));
    ASSERT_NO_FATAL_FAILURE(WalkToHyochang());
    Search({5});
    char16_t expected[64];
    u16snprintf(expected, std::size(expected), u"해당 검색 파일이\n설치되어 있지 않습니다.[%02u]", static_cast<unsigned>(file));
    EXPECT_EQ(m_box->m_strText, std::u16string(expected));
    EXPECT_EQ(menu.m_nStep, 4);
    menu.Leave();
}

} // namespace

} // namespace cmenu_search_addr_test
