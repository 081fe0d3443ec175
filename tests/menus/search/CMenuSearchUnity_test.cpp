// The unified search's keyword screen and results over the built scene, with the search engine's
// fake: the count one second after the last key, the refusals before a search, the near keyword's
// hand-over to the around search, the search into the results, the results' tabs, rows,
// distances, highlight masks and the hand-over of a row to the preview and the route.
#include "app/MenuTable.h"
#include "app/PopupWindows.h"
#include "fakes/FakeEngineSet.h"
#include "menus/base/CMsgBoxWnd.h"
#include "menus/search/CMenuSearchUnity.h"
#include "menus/search/CMenuSearchUnityInput.h"
#include "menus/settings/SettingsFixture.h"
#include "support/KeyboardKeys.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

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
        g_MugStage.GetObjectText(kScene, group, row * 3, text, 80);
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

// Search again: the results go back to the keyword screen staying on the stack; the keyword screen
// keeps them below; an edited keyword sent back from it (event 9) is searched when they return.
TEST_F(UnitySearchTest, SearchAgainReturnsWithTheEditedKeyword)
{
    ASSERT_TRUE(m_stageOk);
    fakes.ms.rows = {Row(u"용산역", 120)};
    fakes.ms.Script("PoiSearchKeyword", 1);
    fakes.ms.Script("PoiGetCount", 1);
    m_frame.m_nMenuDepth = 2;
    input.Enter(0);
    Type(u"ㅇㅛㅇㅅㅏㄴ");
    input.WidgetEvent(0, 0, CMenuSearchUnityInput::EV_SEARCH);
    results.Enter(reinterpret_cast<LPARAM>(&input));
    Commands();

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
    EXPECT_EQ(fakes.ms.CallsOf("PoiUnitySearch"), std::vector<std::string>{"Ms.PoiUnitySearch(101,0,용산역)"});
    EXPECT_EQ(results.m_Path, u"용산▶용산역");
    results.Leave();
    input.Leave();
    m_frame.m_nMenuDepth = 0;
}

} // namespace
