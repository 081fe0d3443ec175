// The learned routes over the built scene and a Korea.gsr written by route control: the rows (the
// addresses of start and goal, the packed date, a text too wide shortened), marking routes for
// deletion, and Korea.gsr written again only when the user leaves with back or map.
#include "app/PopupWindows.h"
#include "fakes/FakeEngineSet.h"
#include "menus/base/CMsgBoxWnd.h"
#include "menus/base/ListOnStage.h"
#include "menus/route/CMenuLearnRoute.h"
#include "menus/route/LearnedRoutesFixture.h"
#include "menus/route/CMenuManRoute.h"
#include "menus/settings/SettingsFixture.h"
#include "mug/controls/CCtrlList.h"
#include "nav/CRouteSearch.h"
#include "nav/LearnedRoutes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace cmenu_learn_route_test {

namespace {

using namespace learnedroutes;

// The screen is reached from the settings' 경로설정 page and its title bar's hub key leads back to
// the settings hub (설정, not the route hub's 경로): its crumbs are that way, 설정 > 경로설정 >
// 학습경로편집.
TEST_F(LearnedRoutesTest, TheCrumbsAreTheWayFromTheSettings)
{
    ASSERT_TRUE(m_stageOk);
    m_menu.Enter(0);
    const auto crumb = [this](int object) {
        char16_t text[40] = {};
        if (MugObject* o = g_MugStage.GetObject(m_menu.m_szScene, CMenuLearnRoute::kTitleGroup, object))
            o->GetText(text, std::size(text));
        return std::u16string(text);
    };
    EXPECT_EQ(crumb(3), u"설정");
    EXPECT_EQ(crumb(5), u"경로설정");
    EXPECT_EQ(crumb(7), u"학습경로편집");
    EXPECT_EQ(crumb(9), u"");
    EXPECT_FALSE(g_MugStage.IsObjectVisible(m_menu.m_szScene, CMenuLearnRoute::kTitleGroup, 13)) << "the route hub's key";
    EXPECT_TRUE(g_MugStage.IsObjectVisible(m_menu.m_szScene, CMenuLearnRoute::kTitleGroup, 14)) << "the settings hub's key";
    m_menu.Leave();
}

TEST_F(LearnedRoutesTest, RowsShowBothAddressesAndTheDateAndLeaveOutWhatCannotBeNamed)
{
    ASSERT_TRUE(m_stageOk);
    ASSERT_EQ(g_RP.m_nLearnedCount, 4u);
    g_RP.m_LearnedRoute[3].bySaved = 0; // not a kept route
    // The second route's goal has no address.
    for (int answer : {1, 1, 1, 0})
        fakes.dal.Queue("GetAdminName", answer);
    fakes.dal.adminName = u"서울특별시 중구";
    m_menu.Enter(0);
    ASSERT_EQ(m_menu.ShownCount(), 2);
    EXPECT_EQ(Shown(0, 0), u"서울 중구~서울 중구");
    EXPECT_EQ(Dates(), "24/03/10|24/03/12");
    EXPECT_EQ(m_menu.ShownList()->GetItemData(1), 2u);
    m_menu.Leave();
    // A route wider than 350 pixels at size 13 is shortened with "..".
    fakes.dal.adminName = u"경상북도 울릉군 울릉읍 도동리 아주 먼 곳";
    m_menu.Enter(0);
    ASSERT_GT(m_menu.ShownCount(), 0);
    const std::u16string route = Shown(0, 0);
    EXPECT_EQ(route.substr(route.size() - 2), u"..");
    EXPECT_LE(static_cast<int>(route.size()) * FakeGraphics::kCharWidth, CMenuLearnRoute::kRouteTextWidth);
    m_menu.Leave();
}

TEST_F(LearnedRoutesTest, MarkedRoutesLeaveTheListAndBackWritesTheFileWithoutThem)
{
    ASSERT_TRUE(m_stageOk);
    m_menu.Enter(0);
    ASSERT_EQ(Dates(), "24/03/10|24/03/11|24/03/12|24/03/13");
    // The question timing out marks nothing.
    MarkRows({0}, -1);
    EXPECT_EQ(Dates(), "24/03/10|24/03/11|24/03/12|24/03/13");
    EXPECT_EQ(g_pMsgBox->m_strText, CMenuLearnRoute::kDeleteQuestion);
    m_menu.WidgetEvent(0, CMenuLearnRoute::CELL_CHECK, CMenuLearnRoute::CODE_LIST); // untick
    MarkRows({1, 3}, 1);
    EXPECT_EQ(Dates(), "24/03/10|24/03/12");
    EXPECT_EQ(m_menu.m_nTicked, 0);
    // Select all now ticks every remaining route.
    m_menu.WidgetEvent(0, 0, CMenuLearnRoute::CODE_HEAD);
    EXPECT_EQ(m_menu.m_nTicked, 2);
    EXPECT_EQ(m_menu.m_bSelectAll, 1);
    m_menu.WidgetEvent(0, 0, CMenuLearnRoute::CODE_HEAD);
    Commands();
    m_menu.WidgetEvent(0, 0, CMenuLearnRoute::CODE_FRAME);
    EXPECT_EQ(Commands(), (std::vector<Posted>{{CMD_MENU_BACK, 0}}));
    m_menu.Leave();
    // The file read back: two routes fewer, the others in their old order.
    ASSERT_EQ(g_RP.m_nLearnedCount, 2u);
    EXPECT_EQ(g_RP.m_LearnedRoute[0].dwTime, TimeWord(2024, 3, 10, 8));
    EXPECT_EQ(g_RP.m_LearnedRoute[1].dwTime, TimeWord(2024, 3, 12, 8));
}

// The table changes under the screen (a trip's learning drops the oldest record of a full table):
// the route marked is the one written out, not the route that now holds its index.
TEST_F(LearnedRoutesTest, TheMarkedRouteIsDeletedWhenTheTableMovedUnderTheScreen)
{
    ASSERT_TRUE(m_stageOk);
    m_menu.Enter(0);
    ASSERT_EQ(Dates(), "24/03/10|24/03/11|24/03/12|24/03/13");
    MarkRows({1}, 1);
    EXPECT_EQ(Dates(), "24/03/10|24/03/12|24/03/13");
    g_RP.RemoveLearnedRecord(0);
    m_menu.WidgetEvent(0, 0, CMenuLearnRoute::CODE_FRAME);
    m_menu.Leave();
    ASSERT_EQ(g_RP.m_nLearnedCount, 2u);
    EXPECT_EQ(g_RP.m_LearnedRoute[0].dwTime, TimeWord(2024, 3, 12, 8));
    EXPECT_EQ(g_RP.m_LearnedRoute[1].dwTime, TimeWord(2024, 3, 13, 8));
}

TEST_F(LearnedRoutesTest, OnlyBackAndMapWriteTheMarks)
{
    ASSERT_TRUE(m_stageOk);
    const auto before = GsrBytes();
    struct Case {
        int index;
        bool written;
        std::vector<Posted> posted;
    };
    const Case cases[] = {
        {2, false, {{CMD_MENU_EXIT, 10}, {CMD_MENU_ENTER_EX, 0}}},   // the main menu
        {3, false, {{CMD_MENU_EXIT, 10}, {CMD_MENU_ENTER, 1005}}},   // the settings hub
        {4, true, {{CMD_MENU_BACK, 0}}},
        {1, true, {{CMD_MENU_EXIT, 0}}},
    };
    for (const Case& c : cases) {
        std::ofstream(UserData("Korea.gsr"), std::ios::binary)
            .write(reinterpret_cast<const char*>(before.data()), static_cast<std::streamsize>(before.size()));
        g_RP.LoadLearnedRoutes();
        m_menu.Enter(0);
        MarkRows({0}, 1);
        Commands();
        m_menu.WidgetEvent(c.index, 0, CMenuLearnRoute::CODE_FRAME);
        EXPECT_EQ(Commands(), c.posted) << c.index;
        EXPECT_EQ(GsrBytes() != before, c.written) << c.index;
        m_menu.Leave();
    }
}

// The saved routes bind their list to the rows and scroll bar of the scene both screens show: the
// list is freed when they are left, and the learned routes entered next page, mark and tick their
// own list, the stage reading only theirs (under the sanitizers a freed list read is a failure).
TEST_F(LearnedRoutesTest, AfterTheSavedRoutesTheRowsAndPagesAreTheLearnedRoutesOwn)
{
    using namespace listonstage;
    ASSERT_TRUE(m_stageOk);
    std::filesystem::create_directories(UserData("Route"));
    for (const char* name : {"a.rp", "b.rp", "c.rp", "d.rp", "e.rp", "f.rp", "g.rp"})
        std::ofstream(UserData("Route") / name) << "x";
    {
        CMenuManRoute saved;
        saved.SetOwner(m_owner.hwnd);
        saved.Enter(0);
        ASSERT_NE(BoundList(CMenuLearnRoute::kScene, CMenuLearnRoute::kListGroup), nullptr);
        saved.WidgetEvent(10001, 0, CMenuManRoute::CODE_LIST);
        EXPECT_EQ(RowText(CMenuLearnRoute::kScene, CMenuLearnRoute::kListGroup, 0), "g");
        saved.Leave();
        EXPECT_EQ(BoundList(CMenuLearnRoute::kScene, CMenuLearnRoute::kListGroup), nullptr);
        EXPECT_EQ(BoundList(CMenuLearnRoute::kScene, CMenuLearnRoute::kScrollGroup), nullptr);
    }
    // Eight learned routes: two pages.
    LayRoutes(8, 4, 1, 1);
    m_menu.Enter(0);
    const char16_t* scene = CMenuLearnRoute::kScene;
    ASSERT_EQ(BoundList(scene, CMenuLearnRoute::kListGroup), m_menu.ShownList());
    EXPECT_EQ(BoundList(scene, CMenuLearnRoute::kScrollGroup), m_menu.ShownList());
    EXPECT_EQ(RowText(scene, CMenuLearnRoute::kListGroup, 0, 1), "24/04/01");
    EXPECT_FALSE(Enabled(scene, CMenuLearnRoute::kScrollGroup, 1)) << "no page before the first";
    EXPECT_TRUE(Enabled(scene, CMenuLearnRoute::kScrollGroup, 2));
    // A tap on a row through the stage, then its event: the row is ticked.
    Tap(scene, CMenuLearnRoute::kListGroup, 0);
    m_menu.WidgetEvent(0, CMenuLearnRoute::CELL_CHECK, CMenuLearnRoute::CODE_LIST);
    EXPECT_EQ(m_menu.m_nTicked, 1);
    EXPECT_EQ(m_menu.ShownList()->GetItemCheck(0), 1u);
    // The page buttons page the rows that show.
    Tap(scene, CMenuLearnRoute::kScrollGroup, 2);
    m_menu.WidgetEvent(10001, 0, CMenuLearnRoute::CODE_LIST);
    EXPECT_EQ(RowText(scene, CMenuLearnRoute::kListGroup, 0, 1), "24/04/07");
    EXPECT_EQ(RowText(scene, CMenuLearnRoute::kListGroup, 1, 1), "24/04/08");
    EXPECT_EQ(RowText(scene, CMenuLearnRoute::kListGroup, 2, 1), "");
    EXPECT_TRUE(Enabled(scene, CMenuLearnRoute::kScrollGroup, 1));
    EXPECT_FALSE(Enabled(scene, CMenuLearnRoute::kScrollGroup, 2)) << "no page after the last";
    m_menu.WidgetEvent(10000, 0, CMenuLearnRoute::CODE_LIST);
    EXPECT_EQ(RowText(scene, CMenuLearnRoute::kListGroup, 0, 1), "24/04/01");
    EXPECT_TRUE(g_MugStage.GetObject(scene, CMenuLearnRoute::kListGroup, 1)->IsChecked()) << "the tick stays";
    m_menu.WidgetEvent(10002, 2, CMenuLearnRoute::CODE_LIST);
    EXPECT_EQ(RowText(scene, CMenuLearnRoute::kListGroup, 0, 1), "24/04/07");
    // Marking the ticked routes (the first and the last) leaves one page of six.
    MarkRows({1}, 1);
    EXPECT_EQ(m_menu.ShownCount(), 6);
    EXPECT_EQ(RowText(scene, CMenuLearnRoute::kListGroup, 0, 1), "24/04/02");
    EXPECT_FALSE(Enabled(scene, CMenuLearnRoute::kScrollGroup, 2));
    m_menu.Leave();
    EXPECT_EQ(BoundList(scene, CMenuLearnRoute::kListGroup), nullptr);
}

} // namespace

} // namespace cmenu_learn_route_test
