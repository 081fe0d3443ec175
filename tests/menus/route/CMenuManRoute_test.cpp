// The saved routes over the built scene and Route folders on a temporary root: which files are
// listed and how, their order, ticking and select-all, deleting the ticked files after the
// question, and opening a route (the menus close before the main window reads the file).
#include "app/PopupWindows.h"
#include "menus/base/CMsgBoxWnd.h"
#include "menus/route/CMenuManRoute.h"
#include "menus/route/SavedRoutesFixture.h"
#include "menus/settings/SettingsFixture.h"
#include "mug/MugObject.h"
#include "mug/controls/CCtrlList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace cmenu_man_route_test {

namespace {

using namespace savedroutes;
using savedroutes::kScene;

TEST_F(SavedRoutesTest, TheFolderGivesItsRouteFilesInCodeUnitOrderWithoutTheirExtension)
{
    ASSERT_TRUE(m_stageOk);
    for (const char16_t* name : {u"최근경로.rp", u"최근경로.tbt", u"회사.rp", u"x.y.rp", u".rp", u"noext", u"A..B.rp",
                                 u"집 ~ 회사.tbt", u"B.rp"})
        File(name);
    std::filesystem::create_directories(Route() / "folder.rp");
    File(std::u16string(251, u'a') + u".rp"); // 254 units: listed
    File(std::u16string(252, u'b') + u".rp"); // 255 units: listed
    m_menu.Enter(0);
    EXPECT_EQ(Texts(), ".rp|A..B|B|" + std::string(251, 'a') + "|" + std::string(252, 'b') + "|noext|x.y|집 ~ 회사|회사");
    EXPECT_TRUE(Enabled(2) && Enabled(3));
    m_menu.Leave();
    // An empty folder, and none at all: nothing to tick or delete.
    std::filesystem::remove_all(Route());
    std::filesystem::create_directories(Route());
    File(u"최근경로.rp");
    for (int pass = 0; pass < 2; ++pass) {
        m_menu.Enter(0);
        EXPECT_EQ(Texts(), "");
        EXPECT_FALSE(Enabled(2) || Enabled(3));
        m_menu.WidgetEvent(1, 0, CMenuManRoute::CODE_HEAD);
        EXPECT_TRUE(Commands().empty());
        m_menu.Leave();
        std::filesystem::remove_all(Route());
    }
}

TEST_F(SavedRoutesTest, OnlyTheFirst500FilesFoundAreListed)
{
    ASSERT_TRUE(m_stageOk);
    for (int i = 0; i < 501; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "r%03d.rp", i);
        std::ofstream(Route() / name) << "x";
    }
    m_menu.Enter(0);
    ASSERT_EQ(m_menu.List()->GetItemCount(), 500);
    m_menu.Leave();
}

TEST_F(SavedRoutesTest, TicksFollowTheRowsAndSelectAllFollowsTheTicks)
{
    ASSERT_TRUE(m_stageOk);
    for (const char16_t* name : {u"a.rp", u"b.rp", u"c.rp"})
        File(name);
    m_menu.Enter(0);
    for (int row = 0; row < 3; ++row)
        m_menu.WidgetEvent(row, CMenuManRoute::CELL_CHECK, CMenuManRoute::CODE_LIST);
    EXPECT_EQ(m_menu.m_nTicked, 3);
    EXPECT_EQ(m_menu.m_bSelectAll, 1) << "every item ticked one by one";
    EXPECT_TRUE(Pressed(2));
    m_menu.WidgetEvent(1, CMenuManRoute::CELL_CHECK, CMenuManRoute::CODE_LIST);
    EXPECT_EQ(m_menu.m_nTicked, 2);
    EXPECT_EQ(m_menu.m_bSelectAll, 0);
    EXPECT_FALSE(Pressed(2));
    m_menu.WidgetEvent(0, 0, CMenuManRoute::CODE_HEAD);
    EXPECT_EQ(m_menu.m_nTicked, 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(m_menu.List()->GetItemCheck(i)) << i;
    m_menu.WidgetEvent(0, 0, CMenuManRoute::CODE_HEAD);
    EXPECT_EQ(m_menu.m_nTicked, 0);
    EXPECT_FALSE(m_menu.List()->GetItemCheck(0));
    EXPECT_TRUE(Commands().empty()) << "ticking opens nothing";
    m_menu.Leave();
}

TEST_F(SavedRoutesTest, DeleteRemovesTheTickedFilesOnlyOnYes)
{
    ASSERT_TRUE(m_stageOk);
    for (const char16_t* name : {u"a.rp", u"b.tbt", u"c.rp"})
        File(name);
    m_menu.Enter(0);
    // Nothing ticked: no question.
    g_pMsgBox->m_strText.clear();
    m_menu.WidgetEvent(1, 0, CMenuManRoute::CODE_HEAD);
    EXPECT_TRUE(g_pMsgBox->m_strText.empty());
    m_menu.WidgetEvent(0, CMenuManRoute::CELL_CHECK, CMenuManRoute::CODE_LIST);
    m_menu.WidgetEvent(1, CMenuManRoute::CELL_CHECK, CMenuManRoute::CODE_LIST);
    Answer(2);
    m_menu.WidgetEvent(1, 0, CMenuManRoute::CODE_HEAD);
    EXPECT_EQ(g_pMsgBox->m_strText, CMenuManRoute::kDeleteQuestion);
    EXPECT_EQ(Texts(), "a|b|c") << "no: nothing deleted";
    Answer(1);
    m_menu.WidgetEvent(1, 0, CMenuManRoute::CODE_HEAD);
    EXPECT_EQ(Texts(), "c");
    EXPECT_FALSE(std::filesystem::exists(Route() / "a.rp"));
    EXPECT_FALSE(std::filesystem::exists(Route() / "b.tbt"));
    EXPECT_TRUE(std::filesystem::exists(Route() / "c.rp"));
    EXPECT_EQ(m_menu.m_nTicked, 0);
    EXPECT_EQ(m_menu.m_bSelectAll, 0);
    m_menu.Leave();
}

// The screen left while the delete question is up (a message queued before the answer, which the
// box's loop dispatches): the yes deletes nothing and touches no list of the screen that is gone.
TEST_F(SavedRoutesTest, AScreenLeftUnderTheDeleteQuestionDeletesNothing)
{
    ASSERT_TRUE(m_stageOk);
    for (const char16_t* name : {u"a.rp", u"b.rp"})
        File(name);
    m_menu.Enter(0);
    m_menu.WidgetEvent(0, CMenuManRoute::CELL_CHECK, CMenuManRoute::CODE_LIST);
    m_owner.SetHook([this](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_USER_COMMAND && m_menu.m_bEntered)
            m_menu.Leave();
        return std::nullopt;
    });
    PostMessage(m_owner.hwnd, WM_USER_COMMAND, MakeCommand(CMD_MENU_BACK), 0);
    Answer(1);
    MsgBoxScriptDispatchFirst(true);
    m_menu.WidgetEvent(1, 0, CMenuManRoute::CODE_HEAD);
    m_owner.SetHook(nullptr);
    EXPECT_EQ(g_pMsgBox->m_strText, CMenuManRoute::kDeleteQuestion);
    EXPECT_FALSE(m_menu.m_bEntered);
    EXPECT_TRUE(std::filesystem::exists(Route() / "a.rp"));
    EXPECT_TRUE(std::filesystem::exists(Route() / "b.rp"));
}

TEST_F(SavedRoutesTest, OpeningARouteClosesTheMenusThenHandsItsWholeNameToTheMainWindow)
{
    ASSERT_TRUE(m_stageOk);
    for (const char16_t* name : {u"a.rp", u"집 ~ 회사.tbt"})
        File(name);
    m_menu.Enter(0);
    Commands();
    m_menu.WidgetEvent(1, 0, CMenuManRoute::CODE_LIST);
    const auto posted = Commands();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0], (Posted{CMD_MENU_EXIT, 0}));
    EXPECT_EQ(posted[1].first, CMD_OPEN_ROUTE_FILE);
    EXPECT_EQ(posted[1].second, reinterpret_cast<LPARAM>(m_menu.m_szOpenFile));
    EXPECT_EQ(std::u16string(m_menu.m_szOpenFile), u"집 ~ 회사.tbt");
    // A row past the items opens nothing.
    m_menu.WidgetEvent(4, 0, CMenuManRoute::CODE_LIST);
    EXPECT_TRUE(Commands().empty());
    m_menu.Leave();
}

} // namespace

} // namespace cmenu_man_route_test
