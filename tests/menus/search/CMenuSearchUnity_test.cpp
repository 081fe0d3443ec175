// The unified search's keyword screen and results over the built scene, with the search engine's
// fake: the count one second after the last key, the refusals before a search, the near keyword's
// hand-over to the around search, the search into the results, the results' tabs, rows,
// distances, highlight masks and the hand-over of a row to the preview and the route.
#include "app/MenuTable.h"
#include "app/PopupWindows.h"
#include "base/AdCheckFile.h"
#include "base/JpegGlue.h"
#include "platform/FileSystem.h"
#include "fakes/FakeEngineSet.h"
#include "menus/base/CMsgBoxWnd.h"
#include "menus/search/CMenuSearchUnity.h"
#include "menus/search/RegionOf.h"
#include "menus/search/CMenuSearchUnityInput.h"
#include "mug/MugButtonObject.h"
#include "mug/MugResource.h"
#include "base/ProfileLayout.h"
#include "menus/settings/SettingsFixture.h"
#include "support/KeyboardKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace cmenu_search_unity_test {

namespace {

constexpr const char16_t* kScene = u"MENU_SEARCH_UNITY";
constexpr DWORD kPoiDb = 101, kTelDb = 7, kHistoryDb = 9;

PoiSearchRecord Row(const char16_t* name, DWORD metres)
{
    PoiSearchRecord r{};
    u16cpy(r.szName, std::size(r.szName), name);
    u16cpy(r.szAddr, std::size(r.szAddr), u"효창동 1-2");
    r.lon = 45700000 + static_cast<LONG>(metres);
    r.lat = 13510000;
    r.dwDistance = metres;
    r.dwCategory = 40101;
    return r;
}

class UnitySearchTest : public SettingsMenuTest {
protected:
    UnitySearchTest()
    {
        g_Modules.LoadModules(MODULE_MS | MODULE_DISP);
        g_Modules.m_hPoiDb = kPoiDb;
        g_Modules.m_hTelDb = kTelDb;
        g_Modules.m_hInputHistoryDb = kHistoryDb;
        m_box = MsgBoxCreate(m_owner.hwnd, 1248);
        m_was = g_pMsgBox;
        g_pMsgBox = m_box;
        for (MenuBase* m : {static_cast<MenuBase*>(&input), static_cast<MenuBase*>(&results)})
            m->SetOwner(m_owner.hwnd);
        m_frame.m_pMenuTable[MENUID_SEARCH_UNITY_INPUT] = &input;
        m_frame.m_pMenuTable[MENUID_SEARCH_UNITY] = &results;
    }
    ~UnitySearchTest() override
    {
        m_frame.m_pMenuTable[MENUID_SEARCH_UNITY_INPUT] = nullptr;
        m_frame.m_pMenuTable[MENUID_SEARCH_UNITY] = nullptr;
        g_pMsgBox = m_was;
        MsgBoxDestroy(m_box);
        g_Modules.m_hPoiDb = g_Modules.m_hTelDb = g_Modules.m_hInputHistoryDb = 0;
        g_Modules.UnloadModules(MODULE_ALL);
    }
    void Type(const std::u16string& text)
    {
        for (const keyboard::Key& k : keyboard::Keys(text))
            input.WidgetEvent(k.index, 0, k.type);
    }
    void Ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            input.OnInputTimer();
    }
    // A search of "용산" that found one place, the results entered over the keyword screen at stack
    // depth 2.
    void SearchIntoResults()
    {
        fakes.ms.rows = {Row(u"용산역", 120)};
        fakes.ms.Script("PoiSearchKeyword", 1);
        fakes.ms.Script("PoiGetCount", 1);
        m_frame.m_nMenuDepth = 2;
        input.Enter(0);
        Type(u"ㅇㅛㅇㅅㅏㄴ");
        input.WidgetEvent(0, 0, CMenuSearchUnityInput::EV_SEARCH);
        results.Enter(reinterpret_cast<LPARAM>(&input));
        Commands();
    }
    // The message the box showed last (the script answers it at once).
    std::u16string Shown() const { return m_box ? m_box->m_strText : u""; }
    void Answer()
    {
        static const int ok[] = {MSGBOX_BTN_CONFIRM};
        MsgBoxScriptAnswers(ok, 1);
    }
    std::u16string RowText(int group, int row) const
    {
        char16_t text[80] = {};
        // A row's objects: the row, its icon, the destination and the code cells of its group.
        const int perRow = group == 10 ? 5 : group == 12 ? 4 : 3;
        g_MugStage.GetObjectText(kScene, group, row * perRow, text, 80);
        return text;
    }

    FakeEngineSet fakes{g_Modules};
    CMenuSearchUnityInput input;
    CMenuSearchUnity results;
    CMsgBoxWnd* m_box = nullptr;
    CMsgBoxWnd* m_was = nullptr;
};

// The count waits for five ticks after the last key; each key starts the wait again; a search
// stops the timer before the results are entered.
TEST_F(UnitySearchTest, CountFollowsFiveTicksAfterTheLastKey)
{
    ASSERT_TRUE(m_stageOk);
    fakes.ms.Script("PoiSearchKeyword", 3);
    fakes.ms.Script("TelSearchKeyword", 2);
    input.Enter(0);
    Type(u"ㅇㅛㅇ");
    Ticks(4);
    EXPECT_TRUE(fakes.ms.CallsOf("PoiSearchKeyword").empty()) << "not while typing";
    Type(u"ㅅㅏㄴ");
    Ticks(4);
    EXPECT_TRUE(fakes.ms.CallsOf("PoiSearchKeyword").empty()) << "a key starts the wait again";
    Ticks(1);
    ASSERT_EQ(fakes.ms.CallsOf("PoiSearchKeyword").size(), 1u);
    EXPECT_EQ(fakes.ms.CallsOf("PoiSearchKeyword")[0], "Ms.PoiSearchKeyword(101,0,용산,0)");
    EXPECT_EQ(fakes.ms.CallsOf("TelSearchKeyword")[0], "Ms.TelSearchKeyword(7,용산)");
    EXPECT_EQ(input.m_anCounts[2], 5u);
    EXPECT_EQ(input.m_bTimerRunning, 0u);
    Ticks(10);
    EXPECT_EQ(fakes.ms.CallsOf("PoiSearchKeyword").size(), 1u) << "the timer stopped after the count";

    // A search within the wait counts once and stops the timer: no late count over the results.
    Type(u"ㅇㅕㄱ");
    input.WidgetEvent(0, 0, CMenuSearchUnityInput::EV_SEARCH);
    EXPECT_EQ(input.m_bTimerRunning, 0u);
    EXPECT_EQ(fakes.ms.CallsOf("PoiSearchKeyword").size(), 2u);
    Ticks(5);
    EXPECT_EQ(fakes.ms.CallsOf("PoiSearchKeyword").size(), 2u);
    const auto posted = Commands();
    ASSERT_FALSE(posted.empty());
    EXPECT_EQ(posted.back(), (Posted{CMD_MENU_ENTER, reinterpret_cast<LPARAM>(&input)}));
    ASSERT_EQ(fakes.ms.CallsOf("InputHistoryAdd").size(), 1u);
    EXPECT_EQ(fakes.ms.CallsOf("InputHistoryAdd")[0].rfind("Ms.InputHistoryAdd(9,0,0,용산역,1,", 0), 0u);
    input.Leave();
}

TEST_F(UnitySearchTest, KeywordsTooShortOrWithALoneInitialAreRefused)
{
    ASSERT_TRUE(m_stageOk);
    struct Case {
        const char16_t* keys;
        const char16_t* message;
    };
    const Case cases[] = {
        {u"", CMenuSearchUnityInput::kMsgEmpty},
        {u"ㄱㅏ", CMenuSearchUnityInput::kMsgShort},
        {u"ㄱ_ㅇㅛㅇㅅㅏㄴ", CMenuSearchUnityInput::kMsgInitials},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.keys));
        input.Enter(0);
        Type(c.keys);
        Answer();
        input.WidgetEvent(0, 0, CMenuSearchUnityInput::EV_SEARCH);
        EXPECT_EQ(Shown(), std::u16string(c.message));
        for (const Posted& p : Commands())
            EXPECT_NE(p.first, CMD_MENU_ENTER);
        input.Leave();
    }
    // After the lone initial's message the keyword is still counted a second later.
    input.Enter(0);
    Type(u"ㄱ_ㅇㅛㅇㅅㅏㄴ");
    Ticks(5);
    fakes.ms.ClearCalls();
    Answer();
    input.WidgetEvent(0, 0, CMenuSearchUnityInput::EV_SEARCH);
    EXPECT_EQ(Shown(), std::u16string(CMenuSearchUnityInput::kMsgInitials));
    EXPECT_EQ(input.m_bTimerRunning, 1u);
    Ticks(5);
    EXPECT_EQ(fakes.ms.CallsOf("PoiSearchKeyword").size(), 1u);
    input.Leave();
}

// A near keyword that found nothing goes to the around search with its kind and the car; a missing
// or too broad category is refused; a station keyword goes on to the results.
TEST_F(UnitySearchTest, NearKeywordsGoToTheAroundSearch)
{
    ASSERT_TRUE(m_stageOk);
    struct Case {
        const char16_t* keys;
        int category;             // what the engine answers for the text
        const char16_t* message;  // or null
        int menu;                 // the entered menu, -1 none
        int kind;
    };
    const Case cases[] = {
        {u"ㅈㅜㅂㅕㄴ_ㅈㅜㅇㅠㅅㅗ", 50301, nullptr, MENUID_SEARCH_AROUND, 0},
        {u"ㅈㅜㅂㅕㄴ_", -1, CMenuSearchUnityInput::kMsgNearEmpty, -1, 0},
        {u"ㄱㅡㄴㅊㅓ_ㅈㅣㅎㅏㅊㅓㄹ", 20000, CMenuSearchUnityInput::kMsgNearBroad, -1, 0},
        {u"ㅈㅜㅂㅕㄴ_ㅇㅑㄱㄱㅜㄱ", -1, CMenuSearchUnityInput::kMsgNearUnknown, -1, 0},
        {u"ㄱㅡㄴㅊㅓ_ㅁㅏㅅㅈㅣㅂ", -1, nullptr, MENUID_SEARCH_AROUND, 9},
        {u"ㅇㅛㅇㅅㅏㄴㅇㅕㄱ_ㅁㅏㅅㅈㅣㅂ", 40101, nullptr, MENUID_SEARCH_UNITY, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.keys));
        fakes.ms.Script("PoiMatchCategoryName", c.category);
        input.Enter(0);
        Type(c.keys);
        Answer();
        m_box->m_strText.clear();
        input.WidgetEvent(0, 0, CMenuSearchUnityInput::EV_SEARCH);
        EXPECT_EQ(Shown(), std::u16string(c.message ? c.message : u""));
        std::vector<int> entered;
        for (const Posted& p : Commands())
            if (p.first == CMD_MENU_ENTER)
                entered.push_back(p.second == reinterpret_cast<LPARAM>(&input) ? MENUID_SEARCH_UNITY
                                                                                  : MENUID_SEARCH_AROUND);
        EXPECT_EQ(entered, c.menu < 0 ? std::vector<int>{} : std::vector<int>{c.menu});
        if (c.menu >= 0) {
            EXPECT_EQ(input.m_Around.nKind, c.kind);
        }
        input.Leave();
    }
    EXPECT_EQ(input.m_anParse[CMenuSearchUnityInput::PARSE_STATION], 1u);
}

TEST_F(UnitySearchTest, DistancesAndHighlightMasks)
{
    struct Distance {
        DWORD metres;
        const char16_t* line;
    };
    for (const Distance& d : {Distance{0, u"[0m] 주소"}, Distance{999, u"[999m] 주소"}, Distance{1000, u"[1.00km] 주소"},
                              Distance{12345, u"[12.35km] 주소"}})
        EXPECT_EQ(CMenuSearchUnity::DistanceLine(d.metres, u"주소"), std::u16string(d.line)) << d.metres;

    struct Mask {
        const char16_t* name;
        const char16_t* first;
        const char16_t* second;
        std::vector<BYTE> mask;
    };
    const Mask masks[] = {
        {u"용산역", u"용산", u"", {1, 1, 0}},
        {u"강남식당", u"\u1100\u1102", u"", {1, 1, 0, 0}},       // initials
        {u"역(용산)점", u"역용", u"", {1, 0, 1, 0, 0, 0}},        // parentheses skipped, unmarked
        {u"한강공원", u"공원", u"한", {1, 0, 1, 1}},               // both words
        {u"AB12", u"B1", u"", {0, 1, 1, 0}},
    };
    for (const Mask& m : masks)
        EXPECT_EQ(CMenuSearchUnity::MarkKeywordMatches(m.name, m.first, m.second), m.mask) << Utf16ToUtf8(m.name);
}

// The results: the tabs searched on entry, the first non-empty tab shown with its rows, a tapped
// row to the preview (the map cursor), its destination cell to the route.
TEST_F(UnitySearchTest, ResultsListRowsAndHandTheChosenOneOn)
{
    ASSERT_TRUE(m_stageOk);
    fakes.ms.rows = {Row(u"용산역", 120), Row(u"용산역앞", 1500)};
    fakes.ms.Script("PoiSearchKeyword", 2);
    fakes.ms.Script("PoiGetCount", 2);
    input.Enter(0);
    Type(u"ㅇㅛㅇㅅㅏㄴ");
    input.WidgetEvent(0, 0, CMenuSearchUnityInput::EV_SEARCH);
    Commands();
    results.Enter(reinterpret_cast<LPARAM>(&input));
    EXPECT_EQ(results.m_nCurTab, 0);
    EXPECT_EQ(results.m_anCount[0], 2);
    EXPECT_EQ(fakes.ms.CallsOf("PoiUnitySearch"), std::vector<std::string>{"Ms.PoiUnitySearch(101,0,용산)"});
    EXPECT_EQ(fakes.ms.CallsOf("PoiUnityGetTotal"), std::vector<std::string>{"Ms.PoiUnityGetTotal(101,용산)"});
    EXPECT_EQ(RowText(10, 0), u"용산역");
    EXPECT_EQ(RowText(10, 1), u"용산역앞");
    char16_t caption[24] = {};
    g_MugStage.GetObjectText(kScene, 9, 0, caption, 24);
    EXPECT_EQ(std::u16string(caption), u"명칭\n(2)");
    // The first row went to the preview.
    auto posted = Commands();
    ASSERT_FALSE(posted.empty());
    EXPECT_EQ(posted.back().first, CMD_PREVIEW_PLACE);

    results.WidgetEvent(1, 0, CMenuSearchUnity::EV_ROW);
    posted = Commands();
    ASSERT_FALSE(posted.empty());
    EXPECT_EQ(posted.back().first, CMD_PREVIEW_PLACE);
    EXPECT_EQ(std::u16string(results.m_Place.szName), u"용산역앞");
    EXPECT_EQ(results.m_Place.dwRowIndex, 1u);

    results.WidgetEvent(0, CMenuSearchUnity::EV_DESTINATION, CMenuSearchUnity::EV_ROW);
    posted = Commands();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].first, CMD_NOP_190);
    EXPECT_EQ(posted[1], (Posted{CMD_SET_DESTINATION, reinterpret_cast<LPARAM>(&results.m_Destination)}));
    EXPECT_EQ(std::u16string(results.m_Destination.szName), u"용산역");

    // A digits-only keyword of three digits cannot show the telephone tab.
    results.m_bPhoneAllowed = 0;
    Answer();
    results.WidgetEvent(1, 0, CMenuSearchUnity::EV_TAB);
    EXPECT_EQ(Shown(), std::u16string(CMenuSearchUnity::kPhoneTooShort));
    EXPECT_EQ(results.m_nCurTab, 0);
    results.Leave();
    input.Leave();
}

// A keyword nothing matches ("ㅋ역"): the results open on the first tab with every count 0, the
// telephone tab named by the province it searched ("☎서울"), no row, no place for the preview, and
// the ground beside the list (the panel away) says "검색 결과가 없습니다.". With names found, the note
// shows on an empty tab and goes with a tab that has rows, and with the screen.
TEST_F(UnitySearchTest, NoResultSaysSoBesideTheEmptyTabs)
{
    ASSERT_TRUE(m_stageOk);
    const auto tabCaption = [](int tab) {
        char16_t caption[32] = {};
        g_MugStage.GetObjectText(kScene, CMenuSearchUnity::kTabGroup, tab, caption, 32);
        return std::u16string(caption);
    };
    const auto noteShown = [] {
        MugObject* note = g_MugStage.GetObject(kScene, CMenuSearchUnity::kGroundGroup, CMenuSearchUnity::kNoResultNote);
        return note && note->IsVisible() && g_MugStage.IsGroupVisible(kScene, CMenuSearchUnity::kGroundGroup);
    };
    input.Enter(0);
    Type(u"ㅋㅇㅕㄱ");
    input.WidgetEvent(0, 0, CMenuSearchUnityInput::EV_SEARCH);
    Commands();
    results.Enter(reinterpret_cast<LPARAM>(&input));
    EXPECT_EQ(results.m_nCurTab, 0);
    const std::u16string captions[CMenuSearchUnity::kTabs] = {u"명칭\n(0)", u"☎서울\n(0)", u"키워드\n(0)",
                                                              u"테마\n(0)", u"주소\n(0)",  u"등록지점\n(0)"};
    for (int tab = 0; tab < CMenuSearchUnity::kTabs; ++tab)
        EXPECT_EQ(tabCaption(tab), captions[tab]) << tab;
    EXPECT_EQ(RowText(10, 0), u"");
    EXPECT_TRUE(noteShown());
    EXPECT_FALSE(results.m_MapPreview.IsInfoShown());
    EXPECT_EQ(results.m_MapPreview.m_Place.szName[0], 0);
    for (const Posted& p : Commands())
        EXPECT_NE(p.first, CMD_PREVIEW_PLACE) << "no place to preview";
    results.Leave();
    EXPECT_FALSE(g_MugStage.GetObject(kScene, CMenuSearchUnity::kGroundGroup, CMenuSearchUnity::kNoResultNote)->IsVisible())
        << "the keyword screen shares the scene";
    input.Leave();

    // Names found, nothing on the theme tab.
    fakes.ms.Script("AroundUnityGetTotal", 0);
    fakes.ms.Script("AroundSetPageSize", 0);
    SearchIntoResults();
    ASSERT_GT(results.m_anCount[0], 0);
    ASSERT_EQ(results.m_anCount[3], 0);
    EXPECT_FALSE(noteShown());
    results.WidgetEvent(3, 0, CMenuSearchUnity::EV_TAB);
    EXPECT_EQ(results.m_nCurTab, 3);
    EXPECT_TRUE(noteShown());
    results.WidgetEvent(0, 0, CMenuSearchUnity::EV_TAB);
    EXPECT_FALSE(noteShown());
    EXPECT_EQ(RowText(10, 0), u"용산역");
    results.Leave();
    input.Leave();
}

// Search again: the results go back to the keyword screen staying on the stack; the keyword screen
// keeps them below; an edited keyword sent back from it (event 9) is searched when they return.
TEST_F(UnitySearchTest, SearchAgainReturnsWithTheEditedKeyword)
{
    ASSERT_TRUE(m_stageOk);
    SearchIntoResults();

    results.WidgetEvent(0, 0, CMenuSearchUnity::EV_AGAIN);
    auto posted = Commands();
    ASSERT_FALSE(posted.empty());
    EXPECT_EQ(posted.back(), (Posted{CMD_MENU_GOTO_LEVEL, MENUID_SEARCH_UNITY}));
    EXPECT_EQ(input.m_nSearchOrigin, 1) << "tab 0 had results from a plain keyword";
    input.OnReturn(MENUID_SEARCH_UNITY);
    EXPECT_EQ(input.m_bResultsBelow, 1u);

    Type(u"ㅇㅕㄱ");
    input.WidgetEvent(0, 0, 9);
    posted = Commands();
    ASSERT_FALSE(posted.empty());
    EXPECT_EQ(posted.back().first, CMD_MENU_GOTO_LEVEL);
    EXPECT_EQ(input.m_bResultsBelow, 0u);
    fakes.ms.ClearCalls();
    results.OnReturn(0);
    // The edited keyword runs as the region variant (a word may name the area).
    EXPECT_EQ(fakes.ms.CallsOf("PoiUnitySetRegion"), std::vector<std::string>{"Ms.PoiUnitySetRegion(101,1,용산역)"});
    EXPECT_EQ(input.m_anParse[CMenuSearchUnityInput::PARSE_REGION_USED], 1u);
    EXPECT_EQ(results.m_Path, u"용산▶용산역");
    results.Leave();
    input.Leave();
    m_frame.m_nMenuDepth = 0;
}

// Back to the results kept below (event 14): the keyword they were searched with comes back into
// the field, and they are shown again as they were, not searched for the edited text.
TEST_F(UnitySearchTest, BackToTheKeptResultsRestoresTheirKeyword)
{
    ASSERT_TRUE(m_stageOk);
    SearchIntoResults();
    results.WidgetEvent(0, 0, CMenuSearchUnity::EV_AGAIN);
    Commands();
    input.OnReturn(MENUID_SEARCH_UNITY);
    Type(u"ㅇㅕㄱ");
    EXPECT_EQ(input.Keyword(), u"용산역");
    input.WidgetEvent(0, 0, CMenuSearchUnityInput::EV_BACK_TO_RESULTS);
    EXPECT_EQ(Commands(), (std::vector<Posted>{{CMD_MENU_GOTO_LEVEL, 0}}));
    EXPECT_EQ(input.m_bResultsBelow, 0u);
    EXPECT_EQ(input.Keyword(), u"용산");
    fakes.ms.ClearCalls();
    results.OnReturn(0);
    EXPECT_TRUE(fakes.ms.CallsOf("PoiUnitySetRegion").empty());
    EXPECT_EQ(std::u16string(results.m_szKeyword), u"용산");
    EXPECT_EQ(results.m_anCount[0], 1);
    results.Leave();
    input.Leave();
    m_frame.m_nMenuDepth = 0;
}

// What a tap on the scene reports: the user values of the object under the finger, as the stage
// hands them to the main window.
struct SceneTap {
    int group = -1, index = -1, param = -1;
};
SceneTap g_tap;
void TakeClick(const char16_t*, int, int, WORD value0, WORD value1, WORD value2)
{
    g_tap = SceneTap{value0, value1, value2};
}
SceneTap TapScene(int x, int y)
{
    g_tap = SceneTap{};
    const MugElementCallback was = g_MugStage.m_pfnClick;
    g_MugStage.m_pfnClick = &TakeClick;
    g_MugStage.OnLButtonDown(x, y);
    g_MugStage.OnLButtonUp(x, y);
    g_MugStage.m_pfnClick = was;
    return g_tap;
}
// The centre of an object of the scene.
POINT Centre(int group, int object)
{
    RECT r{};
    g_MugStage.GetObjectRect(kScene, group, object, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// While the results are kept below the keyword screen, a button of the scene takes the driver back
// to them (14) with their own keyword; it is not there when no results are kept, nor once the
// screen let go of them.
TEST_F(UnitySearchTest, TheKeptResultsButtonIsThereWhileTheResultsAreKept)
{
    ASSERT_TRUE(m_stageOk);
    using In = CMenuSearchUnityInput;
    const auto shown = [] {
        MugObject* o = g_MugStage.GetObject(kScene, 1, 4);
        return o && o->IsVisible() && g_MugStage.IsGroupVisible(kScene, 1);
    };
    input.Enter(0);
    EXPECT_FALSE(shown()) << "no results kept";
    EXPECT_NE(TapScene(Centre(1, 4).x, Centre(1, 4).y).group, In::EV_BACK_TO_RESULTS);
    input.Leave();

    SearchIntoResults();
    results.WidgetEvent(0, 0, CMenuSearchUnity::EV_AGAIN);
    Commands();
    input.OnReturn(MENUID_SEARCH_UNITY);
    ASSERT_TRUE(shown());
    Type(u"ㅇㅕㄱ");
    ASSERT_EQ(input.Keyword(), u"용산역");
    const SceneTap tap = TapScene(Centre(1, 4).x, Centre(1, 4).y);
    ASSERT_EQ(tap.group, In::EV_BACK_TO_RESULTS);
    input.WidgetEvent(tap.index, tap.param, tap.group);
    EXPECT_EQ(Commands(), (std::vector<Posted>{{CMD_MENU_GOTO_LEVEL, 0}}));
    EXPECT_EQ(input.Keyword(), u"용산") << "the kept results' keyword";
    EXPECT_FALSE(shown());

    // Kept again, then let go of by a new search from the second search button.
    results.OnReturn(0);
    results.WidgetEvent(0, 0, CMenuSearchUnity::EV_AGAIN);
    Commands();
    input.OnReturn(MENUID_SEARCH_UNITY);
    ASSERT_TRUE(shown());
    input.WidgetEvent(0, 0, In::EV_SEARCH2);
    EXPECT_FALSE(shown());
    Commands();
    results.Leave();
    input.Leave();
    m_frame.m_nMenuDepth = 0;
}

// The scene's objects send what no key does: a tap on the completion drawn behind the keyword takes
// it into the keyword (13); a tap in the field moves the cursor to the character under it (17);
// the second search button searches (16).
TEST_F(UnitySearchTest, TheSceneSendsTheCompletionTheCursorAndTheSecondSearch)
{
    ASSERT_TRUE(m_stageOk);
    using In = CMenuSearchUnityInput;
    // The text's widths are the drawing engine's (given back however the test ends).
    MugStage::SetDrawInterface(&fakes.mgdi);
    struct DrawBack {
        ~DrawBack() { MugStage::SetDrawInterface(nullptr); }
    } drawBack;
    fakes.ms.history = {u"용산역", u"한강공원"};
    input.Enter(0);
    Type(u"ㅇㅛㅇㅅㅏㄴ");
    input.DrawInputText(0);
    ASSERT_EQ(input.m_Completion, u"역");
    ASSERT_TRUE(g_MugStage.IsObjectVisible(kScene, In::kFieldGroup, In::kCompletionObject));
    const POINT completion = Centre(In::kFieldGroup, In::kCompletionObject);
    SceneTap tap = TapScene(completion.x, completion.y);
    EXPECT_EQ(tap.group, In::EV_COMPLETION);
    fakes.ms.Script("PoiSearchKeyword", 4);
    input.WidgetEvent(tap.index, tap.param, tap.group);
    EXPECT_EQ(input.Keyword(), u"용산역");
    EXPECT_EQ(input.m_anCounts[2], 4u) << "the taken keyword is counted";
    EXPECT_FALSE(g_MugStage.IsObjectVisible(kScene, In::kFieldGroup, In::kCompletionObject)) << "nothing more to take";

    RECT field{};
    g_MugStage.GetObjectRect(kScene, In::kFieldGroup, 0, &field);
    tap = TapScene(field.left + 2, (field.top + field.bottom) / 2);
    EXPECT_EQ(tap.group, In::EV_CURSOR);
    EXPECT_EQ(tap.index, 0) << "the first character";
    input.WidgetEvent(tap.index, tap.param, tap.group);
    EXPECT_EQ(g_MugStage.GetInputCursor(), 0);

    const POINT search = Centre(1, 3);
    tap = TapScene(search.x, search.y);
    EXPECT_EQ(tap.group, In::EV_SEARCH2);
    Commands();
    input.WidgetEvent(tap.index, tap.param, tap.group);
    EXPECT_EQ(Commands(), (std::vector<Posted>{{CMD_MENU_ENTER, reinterpret_cast<LPARAM>(&input)}}));
    input.Leave();
}

// A tap in the field (event 17 with the character under it) puts the cursor there; in an empty
// field there is nothing to put it at, and what was counted goes.
TEST_F(UnitySearchTest, TapInTheFieldMovesTheCursor)
{
    ASSERT_TRUE(m_stageOk);
    using In = CMenuSearchUnityInput;
    fakes.ms.Script("PoiSearchKeyword", 3);
    input.Enter(0);
    Type(u"ㅇㅛㅇㅅㅏㄴ");
    input.WidgetEvent(1, 0, In::EV_CURSOR);
    EXPECT_EQ(g_MugStage.GetInputCursor(), 1);
    EXPECT_EQ(input.Keyword(), u"용산");
    input.Leave();

    input.Enter(0);
    input.m_anCounts[0] = input.m_anCounts[2] = 3;
    input.m_Completion = u"산";
    input.m_nCompletion = 0;
    input.WidgetEvent(4, 0, In::EV_CURSOR);
    EXPECT_EQ(input.m_anCounts[2], 0u);
    EXPECT_EQ(input.m_nCompletion, -1);
    char16_t count[16] = {};
    MugObject* label = g_MugStage.GetObject(kScene, In::kFieldGroup, In::kCountObject);
    ASSERT_NE(label, nullptr);
    label->GetSubText(count, 16);
    EXPECT_EQ(std::u16string(count), u"[0]");
    input.Leave();
}

// ---- Scope, filters and the hand-over to the map ----

using testregions::Region;

GenreFilterRecord Genre(DWORD c0, DWORD c1, const char16_t* n0, const char16_t* n1)
{
    GenreFilterRecord g{};
    g.dwCode[0] = c0;
    g.dwCode[1] = c1;
    u16cpy(g.szName[0], 40, n0);
    u16cpy(g.szName[1], 40, n1);
    return g;
}

class UnityScopeTest : public UnitySearchTest {
protected:
    // The profile's my-zone records: 용산구 of Seoul, the whole of 경기, one undefined.
    void SetMyZone()
    {
        const RegionRecord zone[3] = {Region(11000000, 11170000, 0, u"서울", u"용산구", u"전체"),
                                      Region(41000000, 0, 0, u"경기", u"전체", u"전체"),
                                      Region(0xFFFFFFFF, 0, 0, u"", u"", u"")};
        for (int i = 0; i < 3; ++i)
            std::memcpy(g_Profile.Section(PS_FUNCTION) + FUNCTION_RECORDS + i * kFunctionRecordSize, &zone[i],
                        sizeof zone[i]);
    }
    // "용산" searched: two places on tab 0, none elsewhere.
    void Searched()
    {
        fakes.ms.rows = {Row(u"용산역", 120), Row(u"용산역앞", 1500)};
        fakes.ms.Script("PoiSearchKeyword", 2);
        fakes.ms.Script("PoiGetCount", 2);
        input.Enter(0);
        Type(u"ㅇㅛㅇㅅㅏㄴ");
        input.WidgetEvent(0, 0, CMenuSearchUnityInput::EV_SEARCH);
        results.Enter(reinterpret_cast<LPARAM>(&input));
        Commands();
        fakes.ms.ClearCalls();
    }
    std::vector<std::string> RegionCalls()
    {
        std::vector<std::string> calls;
        for (const char* name : {"PoiSetRegion", "PoiAddRegion", "TelAddRegion"})
            for (const std::string& c : fakes.ms.CallsOf(name))
                calls.push_back(c);
        for (const std::string& c : fakes.ms.CallsOf("TelSetRegion"))
            calls.push_back(c);
        // The telephone handle is the one the screen opened; its reset before a count is left out.
        const std::string tel = "(" + std::to_string(g_Modules.m_hTelDb) + ",";
        std::vector<std::string> named;
        for (std::string c : calls) {
            if (const std::size_t at = c.find(tel); c.rfind("Ms.Tel", 0) == 0 && at != std::string::npos)
                c.replace(at, tel.size(), "(tel,");
            if (c != "Ms.TelSetRegion(tel,0)")
                named.push_back(c);
        }
        return named;
    }
};

// The scope drop-down: each entry sets the engine's regions of the tabs, the scope kept in the
// profile, and the keyword screen's flags.
TEST_F(UnityScopeTest, ScopeEntriesSetRegionsAndTheProfile)
{
    ASSERT_TRUE(m_stageOk);
    SetMyZone();
    // Left with the drop-down open, the frame no longer counts it open.
    Searched();
    results.WidgetEvent(0, 0, CMenuSearchUnity::EV_SCOPE);
    m_frame.m_bUnityGroup18Open = 1;
    results.Leave();
    input.Leave();
    EXPECT_EQ(m_frame.m_bUnityGroup18Open, 0u);
    struct Case {
        int entry;
        std::vector<std::string> regions; // region calls, in order
        int savedScope;                   // Misc byte 70, -1 unchanged
        DWORD myZone;
        int enteredFilter;                // 1 when the region filter (menu 51) was entered
    };
    const Case cases[] = {
        // My zone: tab 2, then the current tab 0, each with both codes; the telephone tab only
        // with the first code below a province.
        {1,
         {"Ms.PoiAddRegion(101,11170000,1)", "Ms.PoiAddRegion(101,41000000,1)", "Ms.PoiAddRegion(101,11170000,1)",
          "Ms.PoiAddRegion(101,41000000,1)", "Ms.TelAddRegion(tel,11170000,1)"},
         2, 1, 0},
        {0, {}, 1, 0, 0},
        {2, {}, -1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        g_Profile.Byte(PS_MISC, MISC_SEARCH_AREA_FILTER) = 9;
        Searched();
        results.WidgetEvent(0, 0, CMenuSearchUnity::EV_SCOPE);
        EXPECT_EQ(results.m_bDropOpen, 1u);
        results.WidgetEvent(c.entry, 0, CMenuSearchUnity::EV_SCOPE_ROW);
        EXPECT_EQ(results.m_bDropOpen, 0u);
        std::vector<std::string> regions = RegionCalls();
        std::sort(regions.begin(), regions.end());
        std::vector<std::string> expected = c.regions;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(regions, expected);
        EXPECT_EQ(g_Profile.Byte(PS_MISC, MISC_SEARCH_AREA_FILTER), c.savedScope < 0 ? 9 : c.savedScope);
        EXPECT_EQ(results.m_bMyZone, c.myZone);
        EXPECT_EQ(input.m_bMyZone, c.myZone);
        EXPECT_EQ(results.m_nScope, c.entry);
        const auto posted = Commands();
        const bool entered = std::count(posted.begin(), posted.end(),
                                        Posted{CMD_MENU_ENTER, reinterpret_cast<LPARAM>(&results)}) == 1;
        EXPECT_EQ(entered, c.enteredFilter == 1);
        EXPECT_EQ(results.m_nSubMenu, c.enteredFilter ? CMenuSearchUnity::SUB_REGION : 0);
        EXPECT_EQ(input.m_bRegionFilter, static_cast<DWORD>(c.enteredFilter));
        results.Leave();
        input.Leave();
    }
}

// A district chosen on the results narrows that search only: a new search, entered anew or started
// again from the keyword screen without my zone, is nationwide again.
TEST_F(UnityScopeTest, ARegionFilterEndsWithItsSearch)
{
    ASSERT_TRUE(m_stageOk);
    const RegionRecord district = Region(11000000, 11170000, 0, u"서울", u"용산구", u"전체");
    for (bool again : {false, true}) {
        SCOPED_TRACE(again ? "searched again from the keyword screen" : "entered anew");
        Searched();
        results.WidgetEvent(0, 0, CMenuSearchUnity::EV_SCOPE);
        results.WidgetEvent(2, 0, CMenuSearchUnity::EV_SCOPE_ROW);
        results.OnReturn(reinterpret_cast<LPARAM>(&district));
        ASSERT_EQ(input.m_dwRegionCode, 11170000u);
        Commands();
        if (again) {
            m_frame.m_nMenuDepth = 2;
            results.WidgetEvent(0, 0, CMenuSearchUnity::EV_AGAIN);
            input.OnReturn(MENUID_SEARCH_UNITY);
            fakes.ms.ClearCalls();
            input.WidgetEvent(0, 0, CMenuSearchUnityInput::EV_SEARCH);
            results.Enter(reinterpret_cast<LPARAM>(&input));
            m_frame.m_nMenuDepth = 0;
        } else {
            results.Leave();
            input.Leave();
            Searched();
        }
        EXPECT_TRUE(RegionCalls().empty());
        EXPECT_EQ(results.m_adwRegionCode[0], 0u);
        EXPECT_EQ(results.m_bFilterMode, 0u);
        EXPECT_EQ(results.m_nScope, 0);
        Commands();
        results.Leave();
        input.Leave();
    }
}

// Unusable my-zone records (a level-0 code 0, or none defined) leave the tabs without regions.
TEST_F(UnityScopeTest, UnusableMyZoneAddsNoRegion)
{
    ASSERT_TRUE(m_stageOk);
    for (DWORD first : {0u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(first);
        for (int i = 0; i < 3; ++i) {
            const RegionRecord r = Region(i == 0 ? first : 0xFFFFFFFF, 0, 0, u"", u"", u"");
            std::memcpy(g_Profile.Section(PS_FUNCTION) + FUNCTION_RECORDS + i * kFunctionRecordSize, &r, sizeof r);
        }
        Searched();
        results.WidgetEvent(1, 0, CMenuSearchUnity::EV_SCOPE_ROW);
        EXPECT_TRUE(RegionCalls().empty());
        EXPECT_EQ(results.ApplyMyZoneRegions(0), 0);
        results.Leave();
        input.Leave();
    }
}

// What each filter menu hands back changes the current tab's filter, searches it again and
// carries the filter to the other tabs.
TEST_F(UnityScopeTest, ReturnsOfTheFilterMenus)
{
    ASSERT_TRUE(m_stageOk);
    const RegionRecord district = Region(11000000, 11170000, 0, u"서울", u"용산구", u"전체");
    const RegionRecord whole = Region(11000000, 0, 0, u"전체", u"전체", u"전체");
    const RegionRecord province = Region(11000000, 0, 0, u"서울", u"", u"");
    const GenreFilterRecord food = Genre(40000, 40100, u"음식점", u"전체");
    const GenreFilterRecord cafe = Genre(40000, 40200, u"음식점", u"카페");
    const GenreFilterRecord cleared{};
    struct Case {
        const char* what;
        int tab;
        int subMenu;
        const void* record;
        std::vector<std::string> regions; // region calls (sorted)
        std::vector<std::string> categories;
        const char16_t* regionName;       // of the current tab (tab 1: the telephone province)
        const char16_t* genreName;
        int searches;                     // PoiUnitySearch calls
    };
    const Case cases[] = {
        {"district", 0, 1, &district,
         {"Ms.PoiSetRegion(101,11170000)", "Ms.PoiSetRegion(101,11170000)", "Ms.TelSetRegion(tel,11170000)"}, {},
         u"용산구", u"전업종", 1},
        {"all levels whole", 0, 1, &whole, {}, {}, u"", u"전업종", 0},
        {"a province for the telephone tab, unchanged", 1, 1, &province, {}, {}, u"서울", u"전업종", 0},
        {"genre whole under a level: the level above", 0, 2, &food, {}, {"Ms.PoiAddCategory(101,40000)"}, u"",
         u"음식점", 1},
        {"genre", 0, 2, &cafe, {}, {"Ms.PoiAddCategory(101,40200)"}, u"", u"카페", 1},
        {"genre cleared", 0, 2, &cleared, {}, {}, u"", u"전업종", 1},
        {"nothing chosen", 0, 1, nullptr, {}, {}, u"", u"전업종", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Searched();
        results.m_nCurTab = results.m_nViewState = c.tab;
        results.m_nSubMenu = c.subMenu;
        fakes.ms.ClearCalls();
        results.OnReturn(reinterpret_cast<LPARAM>(c.record));
        std::vector<std::string> regions = RegionCalls();
        std::sort(regions.begin(), regions.end());
        EXPECT_EQ(regions, c.regions);
        // Tab 0 and its propagation to tab 1 (tabs 2 and 3 keep their genre).
        std::vector<std::string> categories = fakes.ms.CallsOf("PoiAddCategory");
        categories.erase(std::unique(categories.begin(), categories.end()), categories.end());
        EXPECT_EQ(categories, c.categories);
        const char16_t* region = c.tab == 1 ? results.m_szTelProvince : results.m_aszRegionName[c.tab];
        EXPECT_EQ(std::u16string(region), c.regionName);
        EXPECT_EQ(std::u16string(results.m_aszGenreName[c.tab]), c.genreName);
        EXPECT_EQ(static_cast<int>(fakes.ms.CallsOf("PoiUnitySearch").size()), c.searches);
        if (c.subMenu == 2 && c.tab == 0) {
            EXPECT_EQ(std::u16string(results.m_aszGenreName[1]), c.genreName) << "carried to the telephone tab";
            EXPECT_EQ(std::u16string(results.m_aszGenreName[2]), u"전업종");
        }
        EXPECT_EQ(input.m_dwRegionCode, results.m_adwRegionCode[results.m_nCurTab]) << "the keyword screen follows";
        results.Leave();
        input.Leave();
    }
}

// A filter's record is taken once: a later return with a small value (the 1 or 2 a screen above
// hands back outside easy-route mode) is no filter record, and leaves the filters as they were.
TEST_F(UnityScopeTest, AFiltersRecordIsTakenOnce)
{
    ASSERT_TRUE(m_stageOk);
    const RegionRecord district = Region(11000000, 11170000, 0, u"서울", u"용산구", u"전체");
    const GenreFilterRecord cafe = Genre(40000, 40200, u"음식점", u"카페");
    for (bool region : {true, false}) {
        SCOPED_TRACE(region ? "the region filter" : "the genre filter");
        Searched();
        ASSERT_EQ(results.m_bEasyRoute, 0u);
        if (region) {
            results.WidgetEvent(0, 0, CMenuSearchUnity::EV_SCOPE);
            results.WidgetEvent(2, 0, CMenuSearchUnity::EV_SCOPE_ROW);
            results.OnReturn(reinterpret_cast<LPARAM>(&district));
        } else {
            results.WidgetEvent(2, 0, CMenuSearchUnity::EV_HEADER);
            results.OnReturn(reinterpret_cast<LPARAM>(&cafe));
        }
        const std::u16string regionName = results.m_aszRegionName[0], genreName = results.m_aszGenreName[0];
        const DWORD regionCode = results.m_adwRegionCode[0], genreCode = results.m_adwGenreCode[0];
        ASSERT_EQ(region ? regionName : genreName, region ? u"용산구" : u"카페");
        for (LPARAM small : {LPARAM{2}, LPARAM{1}}) {
            fakes.ms.ClearCalls();
            results.OnReturn(small);
            EXPECT_EQ(std::u16string(results.m_aszRegionName[0]), regionName);
            EXPECT_EQ(std::u16string(results.m_aszGenreName[0]), genreName);
            EXPECT_EQ(results.m_adwRegionCode[0], regionCode);
            EXPECT_EQ(results.m_adwGenreCode[0], genreCode);
            EXPECT_TRUE(fakes.ms.CallsOf("PoiUnitySearch").empty()) << "nothing searched again";
        }
        Commands();
        results.Leave();
        input.Leave();
    }
}

// In easy-route mode the preview's "goal only" hands back 1: the results and the keyword screen
// both go back, whatever filter the results had; 2 shows the results again.
TEST_F(UnityScopeTest, EasyRouteGoalOnlyLeavesTheSearch)
{
    ASSERT_TRUE(m_stageOk);
    const RegionRecord district = Region(11000000, 11170000, 0, u"서울", u"용산구", u"전체");
    const GenreFilterRecord cafe = Genre(40000, 40200, u"음식점", u"카페");
    struct Case {
        const char* what;
        int subMenu;
        const void* record;
    };
    const Case cases[] = {
        {"no filter", 0, nullptr},
        {"after the region filter", CMenuSearchUnity::SUB_REGION, &district},
        {"after a genre filter", CMenuSearchUnity::SUB_GENRE, &cafe},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fakes.ms.rows = {Row(u"용산역", 120), Row(u"용산역앞", 1500)};
        fakes.ms.Script("PoiSearchKeyword", 2);
        fakes.ms.Script("PoiGetCount", 2);
        input.Enter(1);
        Type(u"ㅇㅛㅇㅅㅏㄴ");
        input.WidgetEvent(0, 0, CMenuSearchUnityInput::EV_SEARCH);
        results.Enter(reinterpret_cast<LPARAM>(&input));
        ASSERT_EQ(results.m_bEasyRoute, 1u);
        if (c.record) {
            results.m_nSubMenu = c.subMenu;
            results.m_bFilterMode = 1;
            results.OnReturn(reinterpret_cast<LPARAM>(c.record));
        }
        Commands();
        results.OnReturn(CMenuSearchUnity::kEasyBack);
        for (const Posted& p : Commands())
            EXPECT_NE(p.first, CMD_MENU_BACK);
        EXPECT_EQ(results.m_anCount[0], 2) << "the results are shown again";
        results.OnReturn(CMenuSearchUnity::kEasyGoalChosen);
        EXPECT_EQ(Commands(), (std::vector<Posted>{{CMD_MENU_BACK, 1}, {CMD_MENU_BACK, 1}}));
        EXPECT_EQ(results.m_bFilterMode, 0u);
        results.Leave();
        input.Leave();
    }
}

// A genre shows in the title; the second toggle of the sort order comes back to the first label;
// the alternative search re-runs the name search with its flag and turns the button on.
TEST_F(UnityScopeTest, HeaderOptions)
{
    ASSERT_TRUE(m_stageOk);
    Searched();
    char16_t text[40] = {};
    EXPECT_EQ(results.m_nAltButton, 2);
    results.WidgetEvent(1, 0, CMenuSearchUnity::EV_HEADER);
    EXPECT_EQ(results.m_nAltButton, 1);
    EXPECT_EQ(results.m_bAltFlag, 1u);
    EXPECT_EQ(results.m_bResearch, 0u);
    const auto searches = fakes.ms.CallsOf("PoiUnitySearch");
    ASSERT_FALSE(searches.empty());
    EXPECT_EQ(searches.front(), "Ms.PoiUnitySearch(101,1,용산)");
    EXPECT_EQ(fakes.ms.CallsOf("PoiUnityGetTotal").size(), 1u);
    for (const char16_t* label : {u"명칭순", u"거리순"}) {
        results.WidgetEvent(0, 0, CMenuSearchUnity::EV_HEADER);
        g_MugStage.GetObjectText(kScene, CMenuSearchUnity::kHeaderGroup, 3, text, 40);
        EXPECT_EQ(std::u16string(text), label);
    }
    results.WidgetEvent(2, 0, CMenuSearchUnity::EV_HEADER);
    EXPECT_EQ(Commands().back(), (Posted{CMD_MENU_ENTER, reinterpret_cast<LPARAM>(&results.m_aGenre[0])}));
    const GenreFilterRecord cafe = Genre(40000, 40200, u"음식점", u"카페");
    results.OnReturn(reinterpret_cast<LPARAM>(&cafe));
    g_MugStage.GetObjectText(kScene, CMenuSearchUnity::kHeaderGroup, 4, text, 40);
    EXPECT_EQ(std::u16string(text), u"용산(카페)");
    results.Leave();
    input.Leave();
}

TEST_F(UnityScopeTest, HeaderFlagsByView)
{
    struct Case {
        int view;
        int parse; // a parse flag set, -1 none
        BYTE sort, alt, again;
    };
    using In = CMenuSearchUnityInput;
    const Case cases[] = {
        {0, -1, 1, 2, 1}, {0, In::PARSE_STATION, 0, 2, 1}, {0, In::PARSE_ADDRESS, 1, 0, 1},
        {0, In::PARSE_ALT_USED, 1, 0, 1}, {1, -1, 1, 0, 1}, {2, -1, 1, 0, 0}, {3, -1, 1, 2, 0},
        {3, In::PARSE_AREA, 1, 0, 0}, {4, -1, 0, 0, 0}, {5, -1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.view << " " << c.parse);
        std::fill(std::begin(input.m_anParse), std::end(input.m_anParse), 0);
        if (c.parse >= 0)
            input.m_anParse[c.parse] = 1;
        results.m_pInput = &input;
        results.m_nViewState = c.view;
        results.m_bAltFlag = 0;
        results.m_bExtendedDone = 0;
        results.UpdateHeaderFlags();
        EXPECT_EQ(results.m_nSortOrder, c.sort);
        EXPECT_EQ(results.m_nAltButton, c.alt);
        EXPECT_EQ(results.m_bReSearchEnabled, c.again);
    }
    results.m_pInput = nullptr;
}

// The map button of the information panel keeps the place as a recent one and shows it on the
// map; in easy-route mode the map screen's point view takes it.
TEST_F(UnityScopeTest, ShowOnMapKeepsARecentPlace)
{
    ASSERT_TRUE(m_stageOk);
    for (DWORD easy : {0u, 1u}) {
        SCOPED_TRACE(easy);
        Searched();
        results.m_bEasyRoute = easy;
        results.WidgetEvent(1, 0, CMenuSearchUnity::EV_ROW);
        Commands();
        fakes.ms.ClearCalls();
        results.WidgetEvent(2, 0, CMenuSearchUnity::EV_INFO);
        const auto recent = fakes.ms.CallsOf("RecentAdd");
        ASSERT_EQ(recent.size(), 1u);
        const std::string kept = "Ms.RecentAdd(" + std::to_string(g_Modules.m_hRecentDb) +
                                 ",,45701500,13510000,40101,0,0,용산역앞,";
        EXPECT_EQ(recent[0].rfind(kept, 0), 0u) << recent[0];
        const auto posted = Commands();
        ASSERT_FALSE(posted.empty());
        EXPECT_EQ(posted.back(), (Posted{easy ? CMD_MAP_GOTO_POINT_EX : CMD_MAP_SHOW_PLACE,
                                         reinterpret_cast<LPARAM>(&results.m_Place)}));
        EXPECT_EQ(results.m_Place.dwRowIndex, 1u);
        results.Leave();
        input.Leave();
    }
}

// ---- The keyword screen's recent-input list, scope drop-down and banner ----

// The title bar's buttons leave the results kept below with the keyword screen: they are left and
// the stack loses their level before the keyword screen goes back.
TEST_F(UnitySearchTest, TitleBarLeavesTheResultsKeptBelow)
{
    ASSERT_TRUE(m_stageOk);
    SearchIntoResults();
    input.OnReturn(MENUID_SEARCH_UNITY);
    ASSERT_EQ(input.m_bResultsBelow, 1u);
    input.WidgetEvent(0, 0, CMenuSearchUnityInput::EV_FRAME);
    EXPECT_EQ(input.m_bResultsBelow, 0u);
    EXPECT_EQ(m_frame.m_nMenuDepth, 1);
    EXPECT_EQ(Commands(), (std::vector<Posted>{{CMD_MENU_BACK, 0}}));
    input.Leave();
    m_frame.m_nMenuDepth = 0;
}

// The text of a recent-input row (group 23: a row object and its delete cell per row).
std::u16string RecentRow(int row)
{
    char16_t text[64] = {};
    g_MugStage.GetObjectText(kScene, CMenuSearchUnityInput::kRecentRows, row * 2, text, 64);
    return text;
}

std::vector<std::u16string> Keywords(int n)
{
    std::vector<std::u16string> out;
    for (int i = 0; i < n; ++i)
        out.push_back(u"검색어" + std::u16string(1, static_cast<char16_t>(u'A' + i)));
    return out;
}

// The list shows six entries a page; the page buttons turn it; a row's text becomes the keyword,
// which is counted; a row's delete cell asks first and deletes by the entry's index; deleting the
// last entry of a page shows the page before; delete all asks, and with no entries asks nothing.
TEST_F(UnitySearchTest, RecentInputListPagesTakesAndDeletesEntries)
{
    ASSERT_TRUE(m_stageOk);
    using In = CMenuSearchUnityInput;
    fakes.ms.history = Keywords(8);
    input.Enter(0);
    EXPECT_EQ(input.m_nHistory, 8);
    input.WidgetEvent(0, 0, In::EV_RECENT);
    EXPECT_EQ(input.m_nView, 1u);
    EXPECT_TRUE(g_MugStage.IsGroupVisible(kScene, In::kRecentRows));
    EXPECT_EQ(RecentRow(0), u"검색어A");
    EXPECT_EQ(RecentRow(5), u"검색어F");

    // The page buttons (group 24, 1 previous and 2 next) lead only to pages there are.
    const auto enabled = [](int object) {
        MugObject* o = g_MugStage.GetObject(kScene, In::kRecentPages, object);
        return o && (o->GetFlags() & MUG_FLAG_DISABLED) == 0;
    };
    EXPECT_FALSE(enabled(1));
    EXPECT_TRUE(enabled(2));
    struct Page {
        int index, param;
        int top;
        bool previous, next;
    };
    for (const Page& p : {Page{10001, 0, 6, true, false}, Page{10001, 0, 6, true, false},
                          Page{10000, 0, 0, false, true}, Page{10002, 2, 6, true, false}}) {
        input.WidgetEvent(p.index, p.param, In::EV_RECENT_LIST);
        EXPECT_EQ(input.HistoryTop(), p.top) << p.index;
        EXPECT_EQ(enabled(1), p.previous) << p.index;
        EXPECT_EQ(enabled(2), p.next) << p.index;
    }
    EXPECT_EQ(RecentRow(0), u"검색어G");
    EXPECT_EQ(RecentRow(1), u"검색어H");
    EXPECT_EQ(RecentRow(2), u"") << "rows past the entries are cleared";

    // No: nothing deleted. Yes: the entry's index in the whole list.
    const int no[] = {MSGBOX_BTN_NO};
    MsgBoxScriptAnswers(no, 1);
    input.WidgetEvent(1, In::kCellDelete, In::EV_RECENT_LIST);
    EXPECT_EQ(Shown(), u"[검색어H]을(를)\n삭제하시겠습니까?");
    EXPECT_TRUE(fakes.ms.CallsOf("InputHistoryDelete").empty());
    const int yes[] = {MSGBOX_BTN_YES, MSGBOX_BTN_YES};
    MsgBoxScriptAnswers(yes, 2);
    input.WidgetEvent(1, In::kCellDelete, In::EV_RECENT_LIST);
    EXPECT_EQ(fakes.ms.CallsOf("InputHistoryDelete"), std::vector<std::string>{"Ms.InputHistoryDelete(9,7)"});
    EXPECT_EQ(input.HistoryTop(), 6);
    input.WidgetEvent(0, In::kCellDelete, In::EV_RECENT_LIST);
    EXPECT_EQ(input.m_nHistory, 6);
    EXPECT_EQ(input.HistoryTop(), 0) << "the page emptied: the one before";
    EXPECT_EQ(RecentRow(0), u"검색어A");
    EXPECT_FALSE(enabled(1)) << "one page left";
    EXPECT_FALSE(enabled(2));

    // A row's text becomes the keyword and is counted; the list closes.
    fakes.ms.Script("PoiSearchKeyword", 3);
    input.WidgetEvent(2, In::kCellText, In::EV_RECENT_LIST);
    EXPECT_EQ(input.m_nView, 0u);
    EXPECT_FALSE(g_MugStage.IsGroupVisible(kScene, In::kRecentRows));
    EXPECT_EQ(input.Keyword(), u"검색어C");
    EXPECT_EQ(input.m_bUntouched, 0u);
    EXPECT_EQ(fakes.ms.CallsOf("PoiSearchKeyword"), std::vector<std::string>{"Ms.PoiSearchKeyword(101,0,검색어C,0)"});
    EXPECT_EQ(input.m_anCounts[2], 3u);

    // Delete all.
    input.WidgetEvent(0, 0, In::EV_RECENT);
    const int yesAll[] = {MSGBOX_BTN_YES};
    MsgBoxScriptAnswers(yesAll, 1);
    input.WidgetEvent(0, 0, In::EV_RECENT_CMD);
    EXPECT_EQ(Shown(), std::u16string(In::kMsgDeleteAll));
    EXPECT_EQ(fakes.ms.CallsOf("InputHistoryClear").size(), 1u);
    EXPECT_EQ(input.m_nHistory, 0);
    EXPECT_EQ(RecentRow(0), u"");
    m_box->m_strText.clear();
    input.WidgetEvent(0, 0, In::EV_RECENT_CMD);
    EXPECT_EQ(Shown(), u"") << "nothing to delete: no question";
    EXPECT_EQ(fakes.ms.CallsOf("InputHistoryClear").size(), 1u);
    input.WidgetEvent(1, 0, In::EV_RECENT_CMD);
    EXPECT_EQ(input.m_nView, 0u);
    input.Leave();
}

// The list holds the count's wait: opening it stops timer 11; closing it starts the wait again for
// a keyword changed since the last count, and not for an unchanged one.
TEST_F(UnitySearchTest, RecentInputListHoldsTheCountsWait)
{
    ASSERT_TRUE(m_stageOk);
    using In = CMenuSearchUnityInput;
    fakes.ms.history = Keywords(2);
    for (bool typed : {true, false}) {
        SCOPED_TRACE(typed);
        input.Enter(0);
        if (typed)
            Type(u"ㅇㅛㅇ");
        input.WidgetEvent(0, 0, In::EV_RECENT);
        EXPECT_EQ(input.m_bTimerRunning, 0u);
        Ticks(5);
        EXPECT_TRUE(fakes.ms.CallsOf("PoiSearchKeyword").empty());
        input.WidgetEvent(1, 0, In::EV_RECENT_CMD);
        EXPECT_EQ(input.m_bTimerRunning, typed ? 1u : 0u);
        Ticks(5);
        EXPECT_EQ(fakes.ms.CallsOf("PoiSearchKeyword").size(), typed ? 1u : 0u);
        fakes.ms.ClearCalls();
        input.Leave();
    }
}

TEST(UnityRowBadges, ThemesThenCourseOrPicture)
{
    struct Case {
        BYTE themes, course;
        int first, second;
    };
    const Case cases[] = {
        {0, 0, 0, 0}, {3, 0, 5, 0}, {0, 1, 6, 0}, {0, 254, 6, 0}, {0, 255, 7, 0}, {2, 12, 5, 6}, {1, 255, 5, 7},
    };
    for (const Case& c : cases) {
        PlaceRecord place{};
        place.byAttr[0] = c.themes;
        place.byAttr[1] = c.course;
        int badges[2] = {-1, -1};
        CMenuSearchUnity::RowBadges(place, badges);
        EXPECT_EQ(badges[0], c.first) << int(c.themes) << " " << int(c.course);
        EXPECT_EQ(badges[1], c.second) << int(c.themes) << " " << int(c.course);
    }
}

TEST(UnityRecentName, CoursePointsAreNamedAfterTheirCourse)
{
    const std::u16string c46(46, u'가'), c47(47, u'가'), p10(10, u'나');
    struct Case {
        std::u16string place, course;
        bool coursePoint;
        std::u16string name;
    };
    const Case cases[] = {
        {u"남산타워", u"서울 야경", false, u"남산타워"},
        {u"남산타워", u"서울 야경", true, u"서울 야경 [남산타워]"},
        {p10, c47, true, c47},                                          // 47 + 3 reaches 50
        {p10, c46, true, c46 + u" []"},                                 // the point cut to 46 - 46
        {p10, std::u16string(36, u'가'), true, std::u16string(36, u'가') + u" [" + p10 + u"]"}, // 49
        {p10, std::u16string(37, u'가'), true, std::u16string(37, u'가') + u" [" + p10.substr(0, 9) + u"]"},
    };
    for (const Case& c : cases) {
        const std::u16string name = CMenuSearchUnity::RecentEntryName(c.place.c_str(), c.course.c_str(), c.coursePoint);
        EXPECT_EQ(name, c.name) << Utf16ToUtf8(c.course);
        EXPECT_LE(name.size(), 50u);
    }
}

// The scope drop-down shows the profile's choice; choosing an item saves it (Misc section) and
// sets my zone; it opens on its button and closes on any other event; another screen's list gets
// the region item of the mask.
TEST_F(UnitySearchTest, ScopeDropDownShowsAndSavesTheChoice)
{
    ASSERT_TRUE(m_stageOk);
    using In = CMenuSearchUnityInput;
    auto caption = [] {
        char16_t text[32] = {};
        g_MugStage.GetObjectText(kScene, In::kScopeGroup, In::kScopeRows, text, 32);
        return std::u16string(text);
    };
    struct Case {
        BYTE stored;
        const char16_t* shown;
        DWORD myZone;
    };
    for (const Case& c : {Case{1, In::kScopeNationwide, 0}, Case{2, In::kScopeMyZone, 1}}) {
        g_Profile.Byte(PS_MISC, MISC_SEARCH_AREA_FILTER) = c.stored;
        input.Enter(0);
        EXPECT_EQ(caption(), std::u16string(c.shown));
        EXPECT_EQ(input.m_bMyZone, c.myZone);
        input.Leave();
    }

    input.Enter(0);
    input.WidgetEvent(0, 0, In::EV_SCOPE);
    EXPECT_EQ(input.m_bDropDownOpen, 1u);
    EXPECT_TRUE(g_MugStage.GetObject(kScene, In::kScopeGroup, 0)->IsVisible());
    input.WidgetEvent(0, 0, 13); // any other event closes it first
    EXPECT_EQ(input.m_bDropDownOpen, 0u);
    EXPECT_FALSE(g_MugStage.GetObject(kScene, In::kScopeGroup, 0)->IsVisible());

    struct Choice {
        int item;
        BYTE stored;
        DWORD myZone;
        const char16_t* shown;
    };
    for (const Choice& c : {Choice{0, 1, 0, In::kScopeNationwide}, Choice{1, 2, 1, In::kScopeMyZone}}) {
        input.WidgetEvent(0, 0, In::EV_SCOPE);
        input.WidgetEvent(c.item, 0, In::EV_SCOPE_ITEM);
        EXPECT_EQ(input.m_bDropDownOpen, 0u);
        EXPECT_EQ(input.m_bMyZone, c.myZone);
        EXPECT_EQ(g_Profile.Byte(PS_MISC, MISC_SEARCH_AREA_FILTER), c.stored);
        EXPECT_EQ(caption(), std::u16string(c.shown));
        EXPECT_FALSE(SavedFile().empty()) << "the Misc section is saved";
    }
    input.Leave();

    // A list of the results screen with the region item: its caption, or "지역필터" when none; the
    // region item chosen without a caption falls back to the first.
    CCtrlList other{47, 4, nullptr};
    other.Create(0, 0, 0, 3, 0, 0);
    input.m_RegionCaption = u"용산구";
    input.m_nFilterItem = 2;
    input.FillFilterList(7, &other);
    ASSERT_EQ(other.GetItemCount(), 3);
    char16_t text[32] = {};
    other.GetItemText(2, text, 32);
    EXPECT_EQ(std::u16string(text), u"용산구");
    EXPECT_EQ(std::u16string(input.m_szFilterCaption), u"용산구");
    input.m_RegionCaption.clear();
    input.FillFilterList(7, &other);
    other.GetItemText(2, text, 32);
    EXPECT_EQ(std::u16string(text), In::kScopeRegion);
    EXPECT_EQ(input.m_nFilterItem, 0);
    input.FillFilterList(3, &other);
    EXPECT_EQ(other.GetItemCount(), 2);
}

// Banners: each entry shows the next image in the keyboard's banner cell; the banner cell opens the
// large view, back leaves it; nothing of it while the banner setting is off; leaving writes the
// statistics record (category 2) of what was shown.
TEST_F(UnitySearchTest, BannersRotateOpenLargeAndCountOnLeave)
{
    ASSERT_TRUE(m_stageOk);
    using In = CMenuSearchUnityInput;
    auto jpeg = [] {
        BITMAPINFOHEADER h{};
        h.biSize = 40;
        h.biWidth = 48;
        h.biHeight = 8;
        h.biPlanes = 1;
        h.biBitCount = 24;
        std::vector<std::uint8_t> bits(48 * 3 * 8, 0x80);
        std::size_t size = 0;
        std::uint8_t* data = JpegEncodeDib(&h, bits.data(), &size, 80);
        std::vector<BYTE> out(data, data + size);
        std::free(data);
        return out;
    };
    fakes.ms.banners = {{jpeg(), 70}, {jpeg(), 71}};
    input.m_nBannerImages = 2;

    g_Profile.Byte(PS_FUNCTION, FUNCTION_AD_BANNER) = 0;
    input.Enter(0);
    input.WidgetEvent(0, 0, In::EV_BANNER);
    EXPECT_EQ(input.m_bBannerMode, 0u) << "the setting is off";
    EXPECT_TRUE(fakes.ms.CallsOf("GetBannerImage").empty());
    input.Leave();

    g_Profile.Byte(PS_FUNCTION, FUNCTION_AD_BANNER) = 1;
    SYSTEMTIME date{};
    date.wYear = 2026;
    date.wMonth = 12;
    date.wDay = 13;
    CreateDirectory((std::u16string(g_Profile.UserDataFolder()) + u"\\BrelvoCheck").c_str(), nullptr);
    ASSERT_EQ(g_AdCheck.Open(&date, g_Profile.UserDataFolder()), 1);
    std::vector<BYTE> indexes;
    for (int entry = 0; entry < 3; ++entry) {
        fakes.ms.ClearCalls();
        input.Enter(0);
        indexes.push_back(input.m_nBannerIndex);
        ASSERT_FALSE(fakes.ms.CallsOf("GetBannerImage").empty());
        EXPECT_NE(fakes.ms.CallsOf("GetBannerImage")[0].find(",1,"), std::string::npos) << "the small variant";
        EXPECT_NE(input.m_pBannerBits, nullptr);
        EXPECT_TRUE(g_MugStage.IsObjectVisible(kScene, 3, 46)) << "the Hangul layout's banner cell";
        if (entry == 2) {
            input.WidgetEvent(0, 0, In::EV_BANNER);
            EXPECT_EQ(input.m_bBannerMode, 1u);
            EXPECT_TRUE(g_MugStage.IsGroupVisible(kScene, In::kBannerGroup));
            EXPECT_FALSE(g_MugStage.IsGroupVisible(kScene, 3)) << "the keyboard gives way";
            EXPECT_NE(fakes.ms.CallsOf("GetBannerImage").back().find(",2,"), std::string::npos) << "the large one";
            input.WidgetEvent(0, 0, In::EV_FRAME);
            EXPECT_EQ(input.m_bBannerMode, 0u);
            EXPECT_TRUE(Commands().empty()) << "back leaves the banner, not the screen";
            EXPECT_TRUE(g_MugStage.IsGroupVisible(kScene, 3));
        }
        input.Leave();
        EXPECT_EQ(input.m_pBannerBits, nullptr);
    }
    EXPECT_EQ(indexes, (std::vector<BYTE>{1, 0, 1})) << "after the first entry's 0";
    // Three records of 7 bytes: banner id, large view, search from the banner.
    std::filesystem::path stats;
    for (const auto& e : std::filesystem::recursive_directory_iterator(m_dir.path()))
        if (e.path().filename() == "202612.bin")
            stats = e.path();
    std::ifstream in(stats, std::ios::binary);
    const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_GE(file.size(), 2252u + 3 * 7);
    EXPECT_EQ(file[2252], 71);
    EXPECT_EQ(file[2252 + 7], 70);
    EXPECT_EQ(file[2252 + 14], 71);
    EXPECT_EQ(file[2252 + 14 + 4], 1) << "the large view was shown";
    EXPECT_EQ(file[2252 + 4], 0);
}

} // namespace

// ---- The telephone, theme, address and registered-point tabs ----

TelRecord Tel(const char16_t* name, WORD exchange, WORD line, BYTE kind)
{
    TelRecord t{};
    // The record is byte-packed: the name is written through an aligned copy.
    char16_t text[32] = {};
    u16cpy(text, std::size(text), name);
    std::memcpy(reinterpret_cast<BYTE*>(&t) + offsetof(TelRecord, szName), text, sizeof text);
    t.wExchange = exchange;
    t.wLine = line;
    t.dwDistance = 800;
    t.lon = 45700000;
    t.lat = 13510000;
    t.byRecord = kind;
    return t;
}

SearchItemRecord Point(const char16_t* name, BYTE icon, DWORD metres, BYTE detail)
{
    SearchItemRecord p{};
    const LONG lon = 45710000, lat = 13520000;
    std::memcpy(&p.bytes[4], &lon, 4);
    std::memcpy(&p.bytes[8], &lat, 4);
    p.bytes[12] = icon;
    std::memcpy(&p.bytes[14], &metres, 4);
    p.bytes[35] = detail;
    std::memcpy(&p.bytes[44], name, std::char_traits<char16_t>::length(name) * 2);
    return p;
}

class UnityOtherTabsTest : public UnityScopeTest {
protected:
    static constexpr DWORD kAroundDb = 55, kUserDb = 66, kAddressDb = 77;
    UnityOtherTabsTest()
    {
        g_Modules.m_hAroundDb = kAroundDb;
        g_Modules.m_hUserData = kUserDb;
        g_Modules.m_hAddressDb = kAddressDb;
    }
    ~UnityOtherTabsTest() override { g_Modules.m_hAroundDb = g_Modules.m_hUserData = g_Modules.m_hAddressDb = 0; }
    // The calls made to the engine named by prefix, in order, after the last clear.
    std::vector<std::string> CallsStarting(const std::string& prefix) const
    {
        std::vector<std::string> out;
        for (const std::string& c : fakes.ms.calls())
            if (c.rfind("Ms." + prefix, 0) == 0)
                out.push_back(c.substr(3, c.find('(') - 3));
        return out;
    }
    std::u16string SecondLine(int group, int row) const
    {
        const int perRow = group == 10 ? 5 : group == 12 ? 4 : 3;
        char16_t text[96] = {};
        if (MugObject* o = g_MugStage.GetObject(kScene, group, row * perRow))
            o->GetSubText(text, std::size(text));
        return text;
    }
};

// A scope chosen on the address tab reads the address rows from the first again; with my zone the
// engine's search is kept (the address search is not narrowed by regions), without it cancelled.
TEST_F(UnityOtherTabsTest, ScopeOnTheAddressTabReadsItsRowsAgain)
{
    ASSERT_TRUE(m_stageOk);
    SetMyZone();
    AddressNameRecord area{};
    area.dwLevelKey = 0x0A001234;
    area.dwAreaCode = 11680640;
    u16cpy(area.szName, std::size(area.szName), u"서울 강남구 역삼동");
    for (int entry : {0, 1}) {
        SCOPED_TRACE(entry);
        fakes.ms.nameRows = {area};
        fakes.ms.Script("PoiSearchAll", -1);
        input.Enter(0);
        Type(u"ㅇㅕㄱㅅㅏㅁㄷㅗㅇ_123-45");
        input.WidgetEvent(0, 0, CMenuSearchUnityInput::EV_SEARCH);
        results.Enter(reinterpret_cast<LPARAM>(&input));
        ASSERT_EQ(results.m_nCurTab, 4);
        Commands();
        fakes.ms.ClearCalls();
        results.WidgetEvent(0, 0, CMenuSearchUnity::EV_SCOPE);
        results.WidgetEvent(entry, 0, CMenuSearchUnity::EV_SCOPE_ROW);
        const std::vector<std::string> calls = CallsStarting("");
        const auto seek = std::find(calls.begin(), calls.end(), "AddrSeekNameResult");
        ASSERT_NE(seek, calls.end());
        EXPECT_EQ(std::find(seek, calls.end(), "PoiCancelSearch") != calls.end(), entry == 0);
        EXPECT_EQ(results.m_anCount[4], 1);
        EXPECT_EQ(RowText(10, 0), u"서울 강남구 역삼동");
        results.Leave();
        input.Leave();
    }
}

// Leaving the results closes the registered points' group the points tab opened.
TEST_F(UnityOtherTabsTest, LeavingClosesThePointGroup)
{
    ASSERT_TRUE(m_stageOk);
    u16cpy(g_Profile.PointGroup(), 260, u"기본");
    Searched();
    results.Leave();
    EXPECT_EQ(fakes.ms.CallsOf("UserPointCloseGroup"), std::vector<std::string>{"Ms.UserPointCloseGroup(66,기본)"});
    input.Leave();
}

// Each tab searches its own database in the order the engine needs and reads its page through the
// database's cursor: the telephone rows (with the province's area code), the theme places (with
// their area in brackets) and the registered points, whose order follows the sort button.
TEST_F(UnityOtherTabsTest, TabsSearchAndReadTheirCursors)
{
    ASSERT_TRUE(m_stageOk);
    fakes.ms.telRows = {Tel(u"용산약국", 712, 1234, '1'), Tel(u"용산의원", 713, 5678, '7')};
    fakes.ms.Script("AroundUnityGetTotal", 2);
    fakes.ms.userPoints = {{u"관심지", Point(u"용산 친구집", 25, 1500, 1)}, {u"회사", Point(u"용산 사무실", 3, 90, 0)}};
    Searched();
    EXPECT_EQ(results.m_anCount[1], 2);
    EXPECT_EQ(results.m_anCount[3], 2);
    EXPECT_EQ(results.m_anCount[5], 2);

    // The telephone tab: its search ran in this order, its rows come from the telephone cursor.
    fakes.ms.ClearCalls();
    results.RunTabSearch(1);
    std::vector<std::string> search = CallsStarting("Tel");
    search.resize(std::min<std::size_t>(search.size(), 9)); // the page read follows
    EXPECT_EQ(search, (std::vector<std::string>{"TelUnityFirst", "TelUnityNext", "TelSetCategory", "TelSetRegion",
                                                "TelUnityGetCount", "TelSortByNumber", "TelSetPosition",
                                                "TelBeginSearch", "TelRunSearch"}));
    results.WidgetEvent(1, 0, CMenuSearchUnity::EV_TAB);
    ASSERT_EQ(results.m_aRows[1].size(), 2u);
    EXPECT_EQ(RowText(14, 0), u"용산약국");
    EXPECT_EQ(std::u16string(results.m_aRows[1][0].szTel).rfind(u"02", 0), 0u) << "the province's area code first";
    EXPECT_EQ(SecondLine(14, 1).rfind(u"[800m] ", 0), 0u);

    // The theme tab: a name search of the around database, counted and ordered, read by seeks.
    fakes.ms.rows = {Row(u"용산가족공원", 2300)};
    fakes.ms.ClearCalls();
    results.WidgetEvent(3, 0, CMenuSearchUnity::EV_TAB);
    EXPECT_EQ(results.m_nCurTab, 3);
    EXPECT_EQ(RowText(10, 0), u"용산가족공원");
    EXPECT_EQ(SecondLine(10, 0).rfind(u"[2.30km] [", 0), 0u) << Utf16ToUtf8(SecondLine(10, 0));
    EXPECT_FALSE(fakes.ms.CallsOf("AroundSeek").empty());

    // The registered points: all read at once, nearest first; the second sort order lists them by
    // name (mode 3).
    results.WidgetEvent(5, 0, CMenuSearchUnity::EV_TAB);
    EXPECT_EQ(RowText(12, 0), u"용산 친구집");
    EXPECT_EQ(SecondLine(12, 1).rfind(u"[90m] [", 0), 0u);
    EXPECT_EQ(results.m_Points.size(), 2u);
    fakes.ms.ClearCalls();
    results.WidgetEvent(0, 0, CMenuSearchUnity::EV_HEADER);
    EXPECT_EQ(fakes.ms.CallsOf("UserPointSearchName"), std::vector<std::string>{"Ms.UserPointSearchName(66,용산,3)"});
    EXPECT_EQ(fakes.ms.CallsOf("TelSortByNameAt").size(), 1u) << "every database is ordered";
    EXPECT_EQ(fakes.ms.CallsOf("AroundSortByNameAt").size(), 1u);

    // Leave releases the telephone and the theme results.
    fakes.ms.ClearCalls();
    results.Leave();
    EXPECT_EQ(fakes.ms.CallsOf("TelEndSearch").size(), 1u);
    EXPECT_EQ(fakes.ms.CallsOf("AroundCancel").size(), 1u);
    EXPECT_TRUE(results.m_Points.empty());
    input.Leave();
}

// The scope and the filters reach the telephone and theme tabs: the telephone tab's genre goes to
// the telephone handle, my zone adds the theme tab's regions.
TEST_F(UnityOtherTabsTest, FiltersReachTheTelephoneAndThemeTabs)
{
    ASSERT_TRUE(m_stageOk);
    fakes.ms.telRows = {Tel(u"용산약국", 712, 1234, '1')};
    fakes.ms.Script("AroundUnityGetTotal", 1);
    Searched();
    results.m_nCurTab = results.m_nViewState = 1;
    results.m_nSubMenu = CMenuSearchUnity::SUB_GENRE;
    const GenreFilterRecord pharmacy = Genre(60000, 60300, u"의료", u"약국");
    fakes.ms.ClearCalls();
    results.OnReturn(reinterpret_cast<LPARAM>(&pharmacy));
    EXPECT_EQ(fakes.ms.CallsOf("TelAddCategory"), std::vector<std::string>{"Ms.TelAddCategory(7,60300)"});
    EXPECT_EQ(std::u16string(results.m_aszGenreName[0]), u"약국") << "carried to the name tab";
    results.Leave();
    input.Leave();

    SetMyZone();
    Searched();
    results.m_nCurTab = results.m_nViewState = 3;
    results.WidgetEvent(1, 0, CMenuSearchUnity::EV_SCOPE_ROW);
    std::vector<std::string> around = fakes.ms.CallsOf("AroundAddRegion");
    std::sort(around.begin(), around.end());
    EXPECT_EQ(around, (std::vector<std::string>{"Ms.AroundAddRegion(55,11170000,1)", "Ms.AroundAddRegion(55,41000000,1)"}));
    EXPECT_EQ(fakes.ms.CallsOf("AroundSetRegion"), std::vector<std::string>{"Ms.AroundSetRegion(55,0)"});
    results.Leave();
    input.Leave();
}

// A number keyword searches the telephone numbers of the area code's province and lists
// "number : name"; a telephone tab without results names its province.
TEST_F(UnityOtherTabsTest, NumberKeywordsListNumbersAndNames)
{
    ASSERT_TRUE(m_stageOk);
    fakes.ms.telRows = {Tel(u"수원약국", 212, 3456, '0')};
    input.Enter(0);
    Type(u"0312123");
    input.WidgetEvent(0, 0, CMenuSearchUnityInput::EV_SEARCH);
    Commands();
    fakes.ms.ClearCalls();
    results.Enter(reinterpret_cast<LPARAM>(&input));
    ASSERT_EQ(results.m_bNumeric, 1u);
    EXPECT_EQ(fakes.ms.CallsOf("TelCountNumber").size(), 1u);
    EXPECT_NE(fakes.ms.CallsOf("TelCountNumber")[0].find(",2123,"), std::string::npos)
        << fakes.ms.CallsOf("TelCountNumber")[0];
    results.WidgetEvent(1, 0, CMenuSearchUnity::EV_TAB);
    const std::u16string row = RowText(14, 0);
    EXPECT_NE(row.find(u" : 수원약국"), std::u16string::npos) << Utf16ToUtf8(row);
    results.Leave();
    input.Leave();

    fakes.ms.telRows.clear();
    Searched();
    char16_t caption[40] = {};
    g_MugStage.GetObjectText(kScene, 9, 1, caption, 40);
    EXPECT_EQ(std::u16string(caption).rfind(u"☎", 0), 0u) << Utf16ToUtf8(caption);
    results.Leave();
    input.Leave();
}

// A lot-number keyword lists the areas of its name on the address tab; a chosen area completes the
// keyword handed to the address search (menu 6).
TEST_F(UnityOtherTabsTest, LotNumberKeywordHandsTheChosenAreaOn)
{
    ASSERT_TRUE(m_stageOk);
    AddressNameRecord area{};
    area.dwLevelKey = 0x0A001234;
    area.dwAreaCode = 11680640;
    area.lon = 45800000;
    area.lat = 13500000;
    u16cpy(area.szName, std::size(area.szName), u"서울 강남구 역삼동");
    fakes.ms.nameRows = {area};
    fakes.ms.Script("PoiSearchAll", -1);
    input.Enter(0);
    Type(u"ㅇㅕㄱㅅㅏㅁㄷㅗㅇ_123-45");
    input.WidgetEvent(0, 0, CMenuSearchUnityInput::EV_SEARCH);
    Commands();
    ASSERT_EQ(input.m_anParse[CMenuSearchUnityInput::PARSE_LOT], 1u);
    results.Enter(reinterpret_cast<LPARAM>(&input));
    EXPECT_EQ(results.m_nCurTab, 4);
    EXPECT_EQ(results.m_anCount[4], 1);
    EXPECT_EQ(results.m_anCount[0], 0) << "the combined search's -1 counts nothing";
    EXPECT_EQ(RowText(10, 0), u"서울 강남구 역삼동");
    Commands();
    results.WidgetEvent(0, 0, CMenuSearchUnity::EV_ROW);
    const auto posted = Commands();
    ASSERT_FALSE(posted.empty());
    EXPECT_EQ(posted.back(), (Posted{CMD_MENU_ENTER, reinterpret_cast<LPARAM>(&input.m_Address)}));
    EXPECT_EQ(input.m_Address.dwLevelKey, 0x0A001234u);
    EXPECT_EQ(input.m_Address.dwCode2, 11680640u);
    EXPECT_EQ(std::u16string(input.m_Address.szArea), u"서울 강남구 역삼동");
    results.Leave();
    input.Leave();
}

// The badges of a name row show in the cells after the destination with their pictures and report
// their code; rows without badges hide the cells.
TEST_F(UnityScopeTest, BadgeCellsShowTheirPictures)
{
    ASSERT_TRUE(m_stageOk);
    Searched();
    // The rows as the engine formatted them, given badges, drawn again.
    results.m_aRows[0][0].byAttr[0] = 2;
    results.m_aRows[0][0].byAttr[1] = 255;
    results.m_aRows[0][1].byAttr[0] = 0;
    results.m_aRows[0][1].byAttr[1] = 0;
    results.RedrawPage();
    struct Case {
        int object;
        bool shown;
        WORD code;
    };
    const Case cases[] = {{3, true, 5}, {4, true, 7}, {8, false, 0}, {9, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        MugObject* cell = g_MugStage.GetObject(kScene, 10, c.object);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->IsVisible() != 0, c.shown);
        if (c.shown) {
            EXPECT_EQ(cell->GetUserValue(2), c.code);
            const auto* button = dynamic_cast<MugButtonObject*>(cell);
            ASSERT_TRUE(button && button->GetResource());
            EXPECT_EQ(button->GetResource()->name, c.code == 5 ? u"btn_poiopen" : u"btn_restarea");
        }
    }
    results.Leave();
    input.Leave();
}

// The tab the results open on: the first with results; an area keyword ending in "맛집" opens the
// theme tab and searches only it; a number of fewer than four digits never searches the telephone
// tab.
TEST_F(UnityOtherTabsTest, TheTabTheResultsOpenOn)
{
    ASSERT_TRUE(m_stageOk);
    struct Case {
        const char16_t* keys;
        int names, phones, themes; // what the engine finds
        int tab;                   // opened on
        bool phoneSearched;
        bool namesSearched;
    };
    const Case cases[] = {
        {u"ㅇㅛㅇㅅㅏㄴ", 2, 1, 1, 0, true, true},
        {u"ㅇㅛㅇㅅㅏㄴ", 0, 1, 1, 1, true, true},
        {u"ㅇㅛㅇㅅㅏㄴ", 0, 0, 2, 3, true, true},
        // (the keyword screen reads a keyword apart only when nothing was counted for it)
        {u"ㅇㅛㅇㅅㅏㄴㄱㅜ_ㅁㅏㅅㅈㅣㅂ", 0, 0, 2, 3, false, false},
        {u"712", 0, 1, 0, 0, false, true},
        {u"7121", 0, 1, 0, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.keys) + " " + std::to_string(c.names));
        fakes.ms.rows.clear();
        for (int i = 0; i < c.names; ++i)
            fakes.ms.rows.push_back(Row(u"용산역", 100 + i));
        fakes.ms.telRows.assign(static_cast<std::size_t>(c.phones), Tel(u"용산약국", 712, 1234, '1'));
        fakes.ms.Script("PoiSearchKeyword", c.names);
        fakes.ms.Script("PoiGetCount", c.names);
        fakes.ms.Script("AroundUnityGetTotal", c.themes);
        fakes.ms.Script("AroundSetPageSize", c.themes);
        input.Enter(0);
        Type(c.keys);
        input.WidgetEvent(0, 0, CMenuSearchUnityInput::EV_SEARCH);
        Commands();
        fakes.ms.ClearCalls();
        results.Enter(reinterpret_cast<LPARAM>(&input));
        EXPECT_EQ(results.m_nCurTab, c.tab);
        EXPECT_EQ(results.m_nViewState, c.tab);
        EXPECT_EQ(!fakes.ms.CallsOf("TelRunSearch").empty(), c.phoneSearched);
        EXPECT_EQ(!fakes.ms.CallsOf("PoiGetCount").empty(), c.namesSearched);
        results.Leave();
        input.Leave();
    }
}

} // namespace cmenu_search_unity_test
