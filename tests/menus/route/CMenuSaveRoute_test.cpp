// Save route over the built scene: the proposed name and the file name made of it, the symbol
// keys a file name cannot hold, the limit of route files, the overwrite question by its answers
// and the failures of the route control.
#include "app/PopupWindows.h"
#include "fakes/FakeEngineSet.h"
#include "menus/base/CMsgBoxWnd.h"
#include "menus/route/CMenuSaveRoute.h"
#include "menus/settings/SettingsFixture.h"
#include "nav/CRouteSearch.h"

#include "platform/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace cmenu_save_route_test {

namespace {

class SaveRouteTest : public SettingsMenuTest {
protected:
    SaveRouteTest()
    {
        g_Modules.LoadModules(MODULE_RP | MODULE_VOICE);
        g_RP.ClearAll(0);
        g_RP.ClearStart();
        Point(g_RP.GetStart(), u"집", u"");
        Point(g_RP.GetGoal(), u"회사", u"");
        g_RP.m_nActiveRoute = 0;
        m_was = g_pMsgBox;
        g_pMsgBox = MsgBoxCreate(m_owner.hwnd, 1248);
        std::filesystem::create_directories(UserData("Route"));
        m_menu.SetOwner(m_owner.hwnd);
    }
    ~SaveRouteTest() override
    {
        MsgBoxScriptAnswers(nullptr, 0);
        MsgBoxDestroy(g_pMsgBox);
        g_pMsgBox = m_was;
        g_RP.ClearAll(0);
        g_RP.ClearStart();
        g_RP.m_nActiveRoute = kNoRoute;
        g_Modules.UnloadModules(MODULE_ALL);
    }
    static void Point(RoutePoint* p, const char16_t* name, const char16_t* address)
    {
        u16cpy(p->szName, 50, name);
        u16cpy(p->szAddr, 50, address);
        p->byValid = 1;
    }
    std::u16string Field()
    {
        char16_t text[CMenuInputBase::kFieldUnits] = {};
        m_menu.WholeText(text, CMenuInputBase::kFieldUnits);
        return text;
    }
    void Answer(int answer)
    {
        m_answer = answer;
        MsgBoxScriptAnswers(&m_answer, 1);
    }
    // The files the route planner was asked to write (their paths' last component).
    std::vector<std::string> Saved() const
    {
        std::vector<std::string> out;
        for (const std::string& call : fakes.rp.CallsOf("SaveRoute")) {
            const auto slash = call.find_last_of("\\/");
            out.push_back(call.substr(slash + 1, call.find(',') - slash - 1));
        }
        return out;
    }
    void Files(int n)
    {
        for (int i = 0; i < n; ++i)
            std::ofstream(UserData("Route") / (i ? "r" + std::to_string(i) + ".rp" : std::string("최근경로.rp")));
    }
    std::u16string BoxText() const { return g_pMsgBox->m_strText; }

    FakeEngineSet fakes{g_Modules};
    CMsgBoxWnd* m_was = nullptr;
    int m_answer = 0;
    CMenuSaveRoute m_menu;
};

TEST_F(SaveRouteTest, TheProposedNameJoinsStartAndGoalAndTheFileNameBlanksWhatAFileCannotHold)
{
    ASSERT_TRUE(m_stageOk);
    struct Case {
        const char16_t *startName, *startAddress, *goalName, *goalAddress;
        std::u16string field, file;
    };
    const std::u16string longName(30, u'가');
    const Case cases[] = {
        {u"집", u"", u"회사", u"", u"집 ~ 회사", u"집 ~ 회사"},
        {u"", u"서울 중구", u"회사", u"부산", u"서울 중구 ~ 회사", u"서울 중구 ~ 회사"},
        // The file's name has no blanks before or after it.
        {u"", u"", u"회사", u"", u" ~ 회사", u"~ 회사"},
        {u"", u"", u"", u"", u" ~ ", u"~"},
        {u"A/B", u"", u"C:D*E?", u"", u"A/B ~ C:D*E?", u"A B ~ C D E"},
        // Two long names: cut to the field's 40 characters.
        {longName.c_str(), u"", longName.c_str(), u"", (longName + u" ~ " + longName).substr(0, 40),
         (longName + u" ~ " + longName).substr(0, 40)},
    };
    for (const Case& c : cases) {
        Point(g_RP.GetStart(), c.startName, c.startAddress);
        Point(g_RP.GetGoal(), c.goalName, c.goalAddress);
        m_menu.Enter(0);
        EXPECT_EQ(Field(), c.field);
        EXPECT_EQ(std::u16string(m_menu.GetFileName()), c.file);
        EXPECT_EQ(Field(), c.field) << "the field keeps what it shows";
        m_menu.Leave();
    }
}

TEST_F(SaveRouteTest, SymbolKeysAFileNameCannotHoldAreRefusedWithANotice)
{
    ASSERT_TRUE(m_stageOk);
    m_menu.Enter(0);
    m_menu.SetInputText(u"a");
    struct Case {
        int index;            // of the symbol row "1234567890.,/?$!@&*#-_:;() "
        std::u16string field; // after the key
        bool notice;
    };
    const Case cases[] = {
        {12, u"a", true},  // '/'
        {13, u"a", true},  // '?'
        {18, u"a", true},  // '*'
        {22, u"a", true},  // ':'
        {10, u"a.", false}, // '.'
        {0, u"a.1", false},
        {40, u"a.1", false}, // past the row: no symbol and no notice
    };
    for (const Case& c : cases) {
        g_pMsgBox->m_strText.clear();
        Answer(-1);
        m_menu.WidgetEvent(c.index, 0, CMenuInputBase::KEY_SYMBOL);
        EXPECT_EQ(Field(), c.field) << c.index;
        EXPECT_EQ(BoxText() == CMenuSaveRoute::kRefusedKeyText, c.notice) << c.index;
    }
    EXPECT_TRUE(Commands().empty());
    m_menu.Leave();
}

TEST_F(SaveRouteTest, FiveHundredRouteFilesLeaveRoomForOneMore)
{
    ASSERT_TRUE(m_stageOk);
    fakes.rp.Script("SaveRoute", 1);
    struct Case {
        int files;
        bool saved;
    };
    for (const Case& c : {Case{500, true}, Case{501, false}}) {
        std::filesystem::remove_all(UserData("Route"));
        std::filesystem::create_directories(UserData("Route"));
        Files(c.files);
        std::filesystem::create_directories(UserData("Route") / "sub.rp"); // a folder is no route file
        fakes.rp.ClearCalls();
        Answer(-1);
        m_menu.Enter(0);
        EXPECT_EQ(CMenuSaveRoute::CountRouteFiles(), c.files);
        m_menu.WidgetEvent(0, 0, CMenuSaveRoute::CODE_SAVE);
        const std::vector<std::string> savedFiles = c.saved ? std::vector<std::string>{"집 ~ 회사.rp"} : std::vector<std::string>{};
        const std::vector<Posted> posted = c.saved ? std::vector<Posted>{{CMD_MENU_EXIT, 0}} : std::vector<Posted>{};
        EXPECT_EQ(Saved(), savedFiles) << c.files;
        EXPECT_EQ(Commands(), posted) << c.files;
        if (!c.saved) {
            EXPECT_EQ(BoxText(), CMenuSaveRoute::kTooManyText);
        }
        m_menu.Leave();
    }
}

TEST_F(SaveRouteTest, AnExistingFileIsOverwrittenOnlyOnYes)
{
    ASSERT_TRUE(m_stageOk);
    fakes.rp.Script("SaveRoute", 1);
    std::ofstream(UserData("Route") / "집 ~ 회사.rp") << "old";
    struct Case {
        int answer; // 1 yes, 2 no, -1 the box timed out
        bool saved;
    };
    for (const Case& c : {Case{1, true}, Case{2, false}, Case{-1, false}}) {
        fakes.rp.ClearCalls();
        fakes.voice.ClearCalls();
        m_menu.Enter(0);
        Answer(c.answer);
        m_menu.WidgetEvent(0, 0, CMenuSaveRoute::CODE_SAVE);
        EXPECT_EQ(BoxText(), u"이미 '집 ~ 회사' 파일이 있습니다. 새로 저장하시겠습니까?");
        EXPECT_EQ(Saved().size(), c.saved ? 1u : 0u) << c.answer;
        const std::vector<Posted> posted = c.saved ? std::vector<Posted>{{CMD_MENU_EXIT, 0}} : std::vector<Posted>{};
        const auto effects = fakes.voice.CallsOf("PlayEffect");
        EXPECT_EQ(Commands(), posted) << c.answer;
        EXPECT_EQ(std::count(effects.begin(), effects.end(), "Voice.PlayEffect(225)"), c.saved ? 1 : 0) << c.answer;
        m_menu.Leave();
    }
}

// A name is what shows of it: blanks alone are no name, and blanks before or after a saved route's
// name name that route, which is asked about before it is written over.
TEST_F(SaveRouteTest, BlanksAroundANameAreNoPartOfIt)
{
    ASSERT_TRUE(m_stageOk);
    fakes.rp.Script("SaveRoute", 1);
    std::ofstream(UserData("Route") / "집 ~ 회사.rp") << "old";
    struct Case {
        const char16_t* typed;
        const char16_t* box;
    };
    const Case cases[] = {
        {u"", u"저장할 경로의\n명칭을 입력하세요."},
        {u"    ", u"저장할 경로의\n명칭을 입력하세요."},
        {u"집 ~ 회사 ", u"이미 '집 ~ 회사' 파일이 있습니다. 새로 저장하시겠습니까?"},
        {u"  집 ~ 회사", u"이미 '집 ~ 회사' 파일이 있습니다. 새로 저장하시겠습니까?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.typed));
        fakes.rp.ClearCalls();
        m_menu.Enter(0);
        m_menu.SetInputText(c.typed);
        Answer(MSGBOX_BTN_NO);
        m_menu.WidgetEvent(0, 0, CMenuSaveRoute::CODE_SAVE);
        EXPECT_EQ(BoxText(), c.box);
        EXPECT_TRUE(Saved().empty());
        EXPECT_TRUE(Commands().empty()) << "the screen stays";
        m_menu.Leave();
    }
    EXPECT_FALSE(std::filesystem::exists(UserData("Route") / "집 ~ 회사 .rp"));
}

// "최근경로" is the recent route's own file, never listed and rewritten by the next route
// selection: it is refused as a name for a route of either kind, and that file stays as it was.
TEST_F(SaveRouteTest, TheRecentRoutesNameIsRefusedForEveryRoute)
{
    ASSERT_TRUE(m_stageOk);
    fakes.rp.Script("SaveRoute", 1);
    std::ofstream(UserData("Route") / "최근경로.rp") << "recent";
    for (const BYTE turnByTurn : {BYTE{0}, BYTE{1}}) {
        SCOPED_TRACE(static_cast<int>(turnByTurn));
        g_RP.m_RouteRecord[0].byTurnByTurn = turnByTurn;
        fakes.rp.ClearCalls();
        fakes.voice.ClearCalls();
        m_menu.Enter(0);
        m_menu.SetInputText(u"최근경로");
        Answer(MSGBOX_BTN_CONFIRM);
        m_menu.WidgetEvent(0, 0, CMenuSaveRoute::CODE_SAVE);
        EXPECT_EQ(BoxText(), u"'최근경로'는 경로 이름으로\n사용할 수 없습니다.");
        EXPECT_TRUE(Saved().empty());
        EXPECT_TRUE(Commands().empty()) << "the screen stays";
        const auto effects = fakes.voice.CallsOf("PlayEffect");
        EXPECT_EQ(std::count(effects.begin(), effects.end(), "Voice.PlayEffect(225)"), 0) << "no cue of a saved route";
        m_menu.Leave();
    }
    g_RP.m_RouteRecord[0].byTurnByTurn = 0;
    std::ifstream in(UserData("Route") / "최근경로.rp");
    std::string kept;
    in >> kept;
    EXPECT_EQ(kept, "recent");
}

TEST_F(SaveRouteTest, AFailedSaveTellsSoAndOnlyItsButtonClosesTheMenus)
{
    ASSERT_TRUE(m_stageOk);
    fakes.rp.Script("SaveRoute", 0);
    struct Case {
        int answer;
        std::vector<Posted> posted;
    };
    const Case cases[] = {{MSGBOX_BTN_CONFIRM, {{CMD_MENU_EXIT, 0}}}, {-1, {}}};
    for (const Case& c : cases) {
        m_menu.Enter(0);
        m_menu.SetInputText(u"출근길");
        Answer(c.answer);
        m_menu.WidgetEvent(0, 0, CMenuSaveRoute::CODE_SAVE);
        EXPECT_EQ(BoxText(), CMenuSaveRoute::kSaveFailedText);
        EXPECT_EQ(Commands(), c.posted) << c.answer;
        m_menu.Leave();
    }
    // An overwrite that fails keeps the screen with its own notice.
    std::ofstream(UserData("Route") / "집 ~ 회사.rp") << "old";
    const int answers[] = {1, 3};
    MsgBoxScriptAnswers(answers, 2);
    m_menu.Enter(0);
    m_menu.WidgetEvent(0, 0, CMenuSaveRoute::CODE_SAVE);
    EXPECT_EQ(BoxText(), CMenuSaveRoute::kOverwriteFailedText);
    EXPECT_EQ(g_pMsgBox->m_strTitle, u"경로");
    EXPECT_TRUE(Commands().empty());
    // An empty name is not saved.
    m_menu.SetInputText(u"");
    Answer(-1);
    m_menu.WidgetEvent(0, 0, CMenuSaveRoute::CODE_SAVE);
    EXPECT_EQ(BoxText(), CMenuSaveRoute::kEmptyNameText);
    EXPECT_EQ(fakes.rp.CallsOf("SaveRoute").size(), 3u) << "the two failed saves and the failed overwrite";
    m_menu.Leave();
}

} // namespace

} // namespace cmenu_save_route_test
