// The telephone search over the built scene: with the search engine's fake (a small number book
// whose counts and next digits follow the typed digits) the display, the count and the keys the
// engine enables after each key sequence, the first-digit probes, the unique match that opens the
// results from the fourth digit on, backspace to nothing typed, a province change that counts the
// digits again, the saved province; with the search stand-in on the demo data the way from a
// province and four digits to the results' row.
#include "app/FrameMessages.h"
#include "app/MenuTable.h"
#include "app/PopupWindows.h"
#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "fakes/FakeEngineSet.h"
#include "menus/base/CMsgBoxWnd.h"
#include "menus/search/CMenuSearchTelNum.h"
#include "menus/search/CMenuSearchTelNumResult.h"
#include "menus/settings/SettingsFixture.h"
#include "mug/MugGroup.h"
#include "mug/controls/CCtrlList.h"
#include "support/DemoRoot.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using TelPad = CMenuSearchTelNum;
constexpr DWORD kTelHandle = 111;

// The fake's counts: the numbers of the book that begin with the digits, the keys that follow them.
int CountInBook(const std::vector<std::u16string>& book, const char16_t* local, char16_t* scratch)
{
    const std::u16string digits = local ? local : u"";
    BYTE keys[2] = {};
    int count = 0;
    for (const std::u16string& number : book) {
        if (number.compare(0, digits.size(), digits) != 0)
            continue;
        ++count;
        if (number.size() > digits.size()) {
            const int key = number[digits.size()] - u'0';
            if (key <= 1)
                keys[0] |= static_cast<BYTE>(key == 0 ? 2 : 1);
            else
                keys[1] |= static_cast<BYTE>(0x80 >> (key - 2));
        }
    }
    if (scratch)
        std::memcpy(scratch, keys, sizeof keys);
    return count;
}

class TelNumTest : public SettingsMenuTest {
protected:
    TelNumTest()
    {
        g_Modules.LoadModules(MODULE_MS | MODULE_DISP);
        g_Modules.m_hTelDb = kTelHandle;
        menu.SetOwner(m_owner.hwnd);
        fakes.ms.telCounter = [this](const char16_t* local, char16_t* scratch) {
            return CountInBook(book, local, scratch);
        };
        m_box = MsgBoxCreate(m_owner.hwnd, 1248);
        m_was = g_pMsgBox;
        g_pMsgBox = m_box;
    }
    ~TelNumTest() override
    {
        MsgBoxScriptAnswers(nullptr, 0);
        g_pMsgBox = m_was;
        MsgBoxDestroy(m_box);
        g_Modules.m_hTelDb = 0;
        g_Modules.UnloadModules(MODULE_ALL);
    }
    void Keys(const std::vector<int>& keys)
    {
        for (int k : keys)
            menu.WidgetEvent(k, 0, TelPad::EV_KEY);
    }
    std::u16string Text(int group, int object) const
    {
        char16_t text[96] = {};
        g_MugStage.GetObjectText(TelPad::kScene, group, object, text, 96);
        return text;
    }
    // The menus entered since the last look: (menu id, lParam).
    std::vector<std::pair<int, LPARAM>> Entered()
    {
        MSG msg;
        while (PeekMessage(&msg, m_owner.hwnd, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
        std::vector<std::pair<int, LPARAM>> out;
        for (const Received& r : m_owner.Of(WM_USER_COMMAND))
            if ((r.wParam & 0xFFFF) == CMD_MENU_ENTER)
                out.push_back({static_cast<int>((r.wParam >> 16) & 0xFFFF), r.lParam});
        m_owner.Clear();
        return out;
    }
    bool Enabled(int object) const
    {
        MugObject* o = g_MugStage.GetObject(TelPad::kScene, TelPad::G_ENTRY, object);
        return o && o->IsEnabled();
    }

    FakeEngineSet fakes{g_Modules};
    // Three digits "440" begin five numbers and every four digits after them two, but for 7497.
    std::vector<std::u16string> book = {u"4402516", u"4402517", u"4409999", u"4409998", u"4401234", u"7497611", u"2452594"};
    TelPad menu;
    CMsgBoxWnd* m_box = nullptr;
    CMsgBoxWnd* m_was = nullptr;
};

TEST_F(TelNumTest, KeySequencesGiveDisplayCountAndKeys)
{
    ASSERT_TRUE(m_stageOk);
    struct Case {
        std::vector<int> keys;
        const char16_t* display; // the field's text
        int count;
        const char16_t* keysOn;  // the digit keys enabled
    };
    const Case cases[] = {
        {{}, TelPad::kPrompt, -1, u"247"},                      // the first digits of the book
        {{4}, u"4", 5, u"4"},
        {{4, 4, 0}, u"440", 5, u"129"},                     // three digits, no '-'
        {{4, 4, 0, 9}, u"440-9", 2, u"9"},
        {{4, 4, 0, 9, TelPad::KEY_BACK}, u"440", 5, u"129"},
        {{7, TelPad::KEY_BACK}, TelPad::kPrompt, -1, u"247"},     // backspace to nothing: the probes again
        {{4, 4, TelPad::KEY_CLEAR}, TelPad::kPrompt, -1, u"247"}, // clear
        {{3}, u"3", 0, u""},                                // no number begins with it
    };
    for (const Case& c : cases) {
        menu.Enter(0);
        Keys(c.keys);
        EXPECT_EQ(Text(TelPad::G_ENTRY, TelPad::O_NUMBER), c.display) << c.keys.size();
        EXPECT_EQ(menu.m_nCount, c.count) << c.keys.size();
        EXPECT_EQ(menu.EnabledDigits(), c.keysOn) << c.keys.size();
        for (int k = 0; k <= 9; ++k)
            EXPECT_EQ(Enabled(TelPad::O_FIRST_DIGIT + k), menu.EnabledDigits().find(static_cast<char16_t>(u'0' + k)) !=
                                                           std::u16string::npos)
                << "key " << k;
        EXPECT_TRUE(Enabled(TelPad::O_BACK) && Enabled(TelPad::O_CLEAR));
        EXPECT_EQ(Text(TelPad::G_ENTRY, TelPad::O_COUNT), c.count < 0 ? u"" : u"(" + Utf8ToUtf16(std::to_string(c.count)) + u")");
        menu.Leave();
    }
}

TEST_F(TelNumTest, DisplayOfTheDigits)
{
    const struct {
        std::vector<int> digits;
        const char16_t* shown;
    } cases[] = {
        {{1}, u"1"},
        {{1, 2}, u"12"},
        {{1, 2, 3}, u"123"},
        {{1, 2, 3, 4}, u"123-4"},
        {{1, 2, 3, 4, 5, 6, 7}, u"123-4567"},
        {{1, 2, 3, 4, 5, 6, 7, 8}, u"1234-5678"},
    };
    for (const auto& c : cases) {
        char16_t shown[TelPad::kMaxDigits + 2] = {};
        TelPad::FormatDigits(c.digits.data(), static_cast<int>(c.digits.size()), shown, std::size(shown));
        EXPECT_EQ(std::u16string(shown), c.shown);
    }
}

TEST_F(TelNumTest, EightDigitsAtMostAndTheLongFormFromTheSixth)
{
    ASSERT_TRUE(m_stageOk);
    menu.Enter(0);
    fakes.ms.Script("TelCountShortNumber", 5);
    fakes.ms.Script("TelCountNumber", 5);
    fakes.ms.ClearCalls();
    Keys({1, 2, 3, 4, 5, 6, 7, 8, 9});
    EXPECT_EQ(menu.m_nDigits, 8u) << "a ninth digit is ignored";
    EXPECT_EQ(Text(TelPad::G_ENTRY, TelPad::O_NUMBER), u"1234-5678");
    EXPECT_EQ(fakes.ms.CallsOf("TelCountShortNumber").size(), 5u) << "one to five digits count the short form";
    EXPECT_EQ(fakes.ms.CallsOf("TelCountNumber").size(), 3u) << "six to eight digits the long form";
    EXPECT_TRUE(Entered().empty());
    menu.Leave();
}

TEST_F(TelNumTest, UniqueMatchOpensTheResultsFromTheFourthDigit)
{
    ASSERT_TRUE(m_stageOk);
    menu.Enter(0);
    Keys({7, 4, 9});
    EXPECT_EQ(menu.m_nCount, 1);
    EXPECT_TRUE(Entered().empty()) << "a unique match of three digits waits";
    fakes.ms.ClearCalls();
    Keys({7});
    const auto entered = Entered();
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0].first, MENUID_SEARCH_TELNUM_RESULT);
    EXPECT_EQ(entered[0].second, reinterpret_cast<LPARAM>(&menu));
    const std::vector<std::string> calls = fakes.ms.calls();
    const auto at = [&](const std::string& op) {
        for (std::size_t i = 0; i < calls.size(); ++i)
            if (calls[i].rfind("Ms." + op + "(", 0) == 0)
                return static_cast<int>(i);
        return -1;
    };
    EXPECT_GE(at("TelCountNumber"), 0) << "the four digits counted again in the long form";
    EXPECT_EQ(calls.back(), "Ms.TelRunSearch(111)");
    EXPECT_LT(at("TelSetPosition"), at("TelBeginSearch"));
    // The saved province's probes ran before the search: its digits were counted once more last.
    EXPECT_EQ(fakes.ms.CallsOf("TelCountNumber").back(), "Ms.TelCountNumber(111,7497,ptr)");
    EXPECT_EQ(std::u16string(menu.m_szNumber), u"749-7");
    menu.Leave();
}

TEST_F(TelNumTest, SearchNeedsFourDigits)
{
    ASSERT_TRUE(m_stageOk);
    menu.Enter(0);
    Keys({4, 4, 0});
    const int answer[] = {MSGBOX_BTN_CONFIRM};
    MsgBoxScriptAnswers(answer, 1);
    menu.WidgetEvent(0, 0, TelPad::EV_SEARCH);
    EXPECT_EQ(m_box->m_strText, TelPad::kTooShort);
    EXPECT_TRUE(Entered().empty());
    EXPECT_EQ(menu.m_nDigits, 3u) << "nothing else changes";
    EXPECT_FALSE(Enabled(TelPad::O_SEARCH));
    Keys({1});
    EXPECT_TRUE(Enabled(TelPad::O_SEARCH)) << "four digits with a match";
    menu.Leave();
}

TEST_F(TelNumTest, ProvinceChangeCountsTheDigitsAgain)
{
    ASSERT_TRUE(m_stageOk);
    menu.Enter(0);
    EXPECT_EQ(menu.m_nProvince, 9u) << "서울 first";
    Keys({4, 4});
    fakes.ms.ClearCalls();
    book = {u"4400001", u"4410001"};
    menu.WidgetEvent(8, 0, TelPad::EV_PROVINCE); // 부산
    EXPECT_EQ(menu.m_nProvince, 8u);
    EXPECT_EQ(g_Profile.Byte(PS_SEARCH, 0), 8) << "the position is saved";
    const std::vector<std::string> calls = fakes.ms.calls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "Ms.TelSetCategory(111,8)");
    EXPECT_EQ(calls[1], "Ms.TelCountNumber(111,44,ptr)");
    EXPECT_EQ(menu.m_nCount, 2);
    EXPECT_EQ(menu.EnabledDigits(), u"01");
    EXPECT_EQ(Text(TelPad::G_ENTRY, TelPad::O_COUNT), u"(2)");
    menu.Leave();
    // Entered again, the saved province is taken.
    menu.Enter(0);
    EXPECT_EQ(menu.m_nPosition, 8u);
    EXPECT_EQ(menu.m_nProvince, 8u);
    menu.Leave();
}

TEST_F(TelNumTest, SavedProvinceWithoutDataOrPastTheTable)
{
    ASSERT_TRUE(m_stageOk);
    const struct {
        BYTE saved;
        std::vector<int> withoutData; // province numbers
        DWORD position;               // taken
    } cases[] = {
        {20, {}, 0},         // past the table: 서울
        {8, {8}, 0},         // 부산 without numbers: the first with some
        {0, {9, 2, 12}, 3},  // 서울, 경기, 인천 without: 강원
        {5, {}, 5},
    };
    for (const auto& c : cases) {
        g_Profile.Byte(PS_SEARCH, 0) = c.saved;
        fakes.ms.telProvincesWithoutData = c.withoutData;
        menu.Enter(0);
        EXPECT_EQ(menu.m_nPosition, c.position) << int{c.saved};
        EXPECT_EQ(g_Profile.Byte(PS_SEARCH, 0), c.position) << int{c.saved};
        for (int p = 0; p < TelPad::kProvinces; ++p)
            EXPECT_EQ(Enabled(TelPad::O_FIRST_PROVINCE + p), menu.m_Provinces[p].hasData != 0);
        menu.Leave();
    }
    EXPECT_FALSE(SavedFile().empty()) << "the replaced position is saved";
}

// ---- Over the search stand-in on the demo data ----

class TelNumDemoTest : public SettingsMenuTest {
protected:
    TelNumDemoTest()
    {
        menu.SetOwner(m_owner.hwnd);
        result.SetOwner(m_owner.hwnd);
    }
    ~TelNumDemoTest() override
    {
        g_Modules.CloseModules(MODULE_MS);
        g_Modules.UnloadModules(MODULE_ALL);
    }
    bool Open()
    {
        return root.made && g_Modules.LoadModules(MODULE_MS) == 1 && g_Modules.InitModules(MODULE_MS, 0) == 1;
    }

    DemoRoot root{2, true};
    TelPad menu;
    CMenuSearchTelNumResult result;
};

TEST_F(TelNumDemoTest, ProvinceAndFourDigitsToTheRow)
{
    ASSERT_TRUE(m_stageOk);
    ASSERT_TRUE(Open()) << Utf16ToUtf8(g_Modules.ErrorText());
    menu.Enter(0);
    for (int p = 0; p < TelPad::kProvinces; ++p) // the demo data's provinces: 서울, 경기, 부산, 제주
        EXPECT_EQ(menu.m_Provinces[p].hasData != 0, p == 0 || p == 1 || p == 8 || p == 16) << p;
    menu.WidgetEvent(8, 0, TelPad::EV_PROVINCE); // 부산: 749-7611, 440-2516, 245-2594
    EXPECT_EQ(menu.EnabledDigits(), u"247");
    for (int k : {4, 4, 0})
        menu.WidgetEvent(k, 0, TelPad::EV_KEY);
    EXPECT_EQ(menu.m_nCount, 1);
    EXPECT_EQ(menu.EnabledDigits(), u"2");
    menu.WidgetEvent(2, 0, TelPad::EV_KEY);
    Commands();
    result.Enter(reinterpret_cast<LPARAM>(&menu));
    CCtrlList* list = result.List();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetItemCount(), 1);
    for (int g = 0; g <= TelPad::G_TITLE; ++g)
        EXPECT_EQ(g_MugStage.GetGroup(TelPad::kScene, g)->m_bVisible != 0, g >= TelPad::G_RESULT_HEAD)
            << "the results show their head, rows, pages and title, the map preview beside them: group " << g;
    const char16_t* first = nullptr;
    const char16_t* second = nullptr;
    list->GetItemTexts(0, &first, &second);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(std::u16string(first), u"051) 440-2516 : 부산역");
    EXPECT_EQ(std::u16string(menu.m_szNumber), u"440-2516") << "a unique match shows its whole number";
    result.WidgetEvent(0, CMenuSearchTelNumResult::EV_DESTINATION, CMenuSearchTelNumResult::EV_ROW);
    EXPECT_EQ(std::u16string(result.m_Goal.szName), u"051) 440-2516 : 부산역");
    EXPECT_NE(result.m_Goal.lon, 0);
    result.Leave();
    menu.Leave();
}

} // namespace
