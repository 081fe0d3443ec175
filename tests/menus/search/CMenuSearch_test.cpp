// The search hub over the built scene: what each button and tab posts, the along-route button
// without a route, and the tab bar by the traffic service.
#include "app/MenuTable.h"
#include "app/PopupWindows.h"
#include "menus/base/CMsgBoxWnd.h"
#include "menus/search/CMenuSearch.h"
#include "menus/settings/CMenuSetup.h"
#include "menus/settings/SettingsFixture.h"
#include "nav/CRouteSearch.h"

#include <gtest/gtest.h>

namespace {

class SearchHubTest : public SettingsMenuTest {
protected:
    SearchHubTest() { m_menu.SetOwner(m_owner.hwnd); }
    ~SearchHubTest() override
    {
        g_RP.m_nActiveRoute = kNoRoute;
        m_frame.m_pMenuTable[MENUID_SETUP_MAIN] = nullptr;
        m_frame.m_pCurMenu = nullptr;
        m_frame.m_nMenuDepth = 0;
    }
    static RECT Rect(int object)
    {
        RECT rc{};
        g_MugStage.GetObjectRect(u"MENU_MAIN", 3, object, &rc);
        return rc;
    }
    static bool Visible(int group, int object) { return g_MugStage.IsObjectVisible(u"MENU_MAIN", group, object) != 0; }
    CMenuSearch m_menu;
};

TEST_F(SearchHubTest, ButtonsPushTheirScreensOrLeaveForTheMapsBrowseMode)
{
    ASSERT_TRUE(m_stageOk);
    g_RP.m_nActiveRoute = 0;
    m_menu.Enter(0);
    Commands();
    struct Case {
        int code, index;
        std::vector<Posted> posted; // (command code, lParam)
        int menu;                   // the entered menu, -1 for none
    };
    const Case cases[] = {
        {0, 0, {{CMD_MENU_BACK, 0}}, -1},
        {0, 1, {{CMD_MENU_EXIT, 0}}, -1},
        {1, 0, {{CMD_MENU_ENTER, 0}}, MENUID_SEARCH_UNITY_INPUT},
        {1, 1, {{CMD_MENU_ENTER, 0}}, MENUID_SEARCH_RECENT},
        {1, 2, {{CMD_MENU_ENTER, 0}}, MENUID_MAN_POINT},
        {1, 3, {{CMD_MENU_ENTER, 0}}, MENUID_SEARCH_AROUND},
        {1, 4, {{CMD_MENU_EXIT, 101}}, -1},
        {1, 5, {{CMD_MENU_ENTER, 0}}, MENUID_SEARCH_ONROUTE},
        {1, 6, {{CMD_MENU_ENTER, 0}}, MENUID_SEARCH_CLASS},
        {1, 7, {{CMD_MENU_ENTER, 0}}, MENUID_SEARCH_ADDR},
        {1, 8, {{CMD_MENU_ENTER, 0}}, MENUID_SEARCH_TELNUM},
        {1, 9, {{CMD_MENU_ENTER, 0}}, MENUID_SEARCH_THEME},
        {1, 10, {{CMD_MENU_ENTER, 0}}, MENUID_DIDAZAZ},
        {1, 11, {}, -1},
        {2, 0, {}, -1},
        {5, 0, {}, -1}, // the search tab itself
    };
    for (const Case& c : cases) {
        m_menu.WidgetEvent(c.index, 0, c.code);
        MSG msg;
        while (PeekMessage(&msg, m_owner.hwnd, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
        const auto posted = m_owner.Of(WM_USER_COMMAND);
        std::vector<Posted> got;
        for (const Received& r : posted)
            got.push_back({CommandCode(r.wParam), r.lParam});
        EXPECT_EQ(got, c.posted) << c.code << ":" << c.index;
        if (c.menu >= 0 && posted.size() == 1) {
            EXPECT_EQ(CommandArg(posted[0].wParam), c.menu) << c.code << ":" << c.index;
        }
        m_owner.Clear();
    }
    m_menu.Leave();
}

// The button captioned "지도" on top of every hub page leaves the whole menu stack for the map,
// never only one level back (to the main menu under the hub).
TEST_F(SearchHubTest, TheMapButtonOfTheSearchAndSettingsHubsReturnsToTheMap)
{
    ASSERT_TRUE(m_stageOk);
    constexpr int kTitleGroup = 0, kMapButton = 1;
    CMenuSetup setup;
    setup.SetOwner(m_owner.hwnd);
    MenuBase* const hubs[] = {&m_menu, &setup};
    for (MenuBase* hub : hubs) {
        hub->Enter(0);
        Commands();
        // The event the button's user values give, as a tap on it reports it.
        const int code = g_MugStage.GetObjectValue(u"MENU_MAIN", kTitleGroup, kMapButton, 0);
        const int index = g_MugStage.GetObjectValue(u"MENU_MAIN", kTitleGroup, kMapButton, 1);
        hub->WidgetEvent(index, 0, code);
        EXPECT_EQ(Commands(), (std::vector<Posted>{{CMD_MENU_EXIT, 0}})) << "event " << code << ":" << index;
        hub->Leave();
    }
}

TEST_F(SearchHubTest, AlongTheRouteWithoutARouteTellsSoAndStays)
{
    ASSERT_TRUE(m_stageOk);
    CMsgBoxWnd* was = g_pMsgBox;
    g_pMsgBox = MsgBoxCreate(m_owner.hwnd, 1248);
    ASSERT_NE(g_pMsgBox, nullptr);
    const int ok[] = {MSGBOX_BTN_CONFIRM};
    MsgBoxScriptAnswers(ok, 1);
    m_menu.Enter(0);
    Commands();
    m_menu.WidgetEvent(CMenuSearch::kAlongRouteButton, 0, 1);
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(g_pMsgBox->m_strText, u"경로가 존재하지 않습니다.");
    EXPECT_EQ(g_pMsgBox->m_strTitle, u"알림");
    MsgBoxScriptAnswers(nullptr, 0);
    m_menu.Leave();
    MsgBoxDestroy(g_pMsgBox);
    g_pMsgBox = was;
}

TEST_F(SearchHubTest, TabBarPlacesTheOtherHubsBelowTheSearchTabAndDropsTrafficWithoutIt)
{
    ASSERT_TRUE(m_stageOk);
    struct Case {
        int mode;
        std::vector<std::pair<int, int>> tops; // object, top
        bool trafficTab;
    };
    const Case cases[] = {
        {2, {{5, 238}, {6, 318}, {7, 397}}, true},
        {99, {{5, 318}, {7, 397}}, false},
    };
    for (const Case& c : cases) {
        m_frame.m_nTrafficMode = c.mode;
        m_menu.Enter(0);
        const RECT column = Rect(4);
        for (const auto& [object, top] : c.tops) {
            const RECT rc = Rect(object);
            EXPECT_EQ(rc.top, top) << c.mode << " object " << object;
            EXPECT_EQ(rc.bottom - rc.top, column.bottom - column.top) << c.mode;
            EXPECT_EQ(rc.left, column.left);
            EXPECT_EQ(rc.right, column.right);
        }
        EXPECT_EQ(Visible(3, 6), c.trafficTab) << c.mode;
        // The marked search tab: object 0, or object 8 without traffic; the plain one hidden.
        EXPECT_EQ(Visible(3, 0), c.trafficTab) << c.mode;
        EXPECT_EQ(Visible(3, 8), !c.trafficTab) << c.mode;
        EXPECT_FALSE(Visible(3, 4));
        EXPECT_EQ(g_MugStage.IsGroupVisible(u"MENU_MAIN", 4), 1);
        EXPECT_EQ(g_MugStage.IsGroupVisible(u"MENU_MAIN", 1), 0);
        EXPECT_EQ(g_MugStage.IsGroupVisible(u"MENU_MAIN", 7), 0);
        m_menu.Leave();
    }
}

TEST_F(SearchHubTest, TabsLeaveTheHubOrGoBackWhenItIsAloneThenEnterTheOtherHub)
{
    ASSERT_TRUE(m_stageOk);
    CMenuSetup setup;
    m_frame.m_pMenuTable[MENUID_SETUP_MAIN] = &setup;
    m_menu.Enter(0);
    Commands();
    // Over the main menu: the hub leaves itself, then the settings hub is pushed.
    m_frame.m_nMenuStack[0] = MENUID_MAIN;
    m_frame.m_nMenuStack[1] = MENUID_SEARCH_MAIN;
    m_frame.m_nMenuDepth = 1;
    m_frame.m_pCurMenu = &m_menu;
    m_menu.WidgetEvent(2, 0, 5);
    EXPECT_EQ(m_frame.m_nMenuDepth, 0);
    EXPECT_EQ(Commands(), (std::vector<Posted>{{CMD_MENU_ENTER, 1005}}));
    // Alone on the stack: back first.
    m_menu.Enter(0);
    m_frame.m_nMenuStack[0] = MENUID_SEARCH_MAIN;
    m_frame.m_pCurMenu = &m_menu;
    Commands();
    m_menu.WidgetEvent(2, 0, 5);
    MSG msg;
    while (PeekMessage(&msg, m_owner.hwnd, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
    const auto posted = m_owner.Of(WM_USER_COMMAND);
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(CommandCode(posted[0].wParam), CMD_MENU_BACK);
    EXPECT_EQ(posted[0].lParam, 1);
    EXPECT_EQ(CommandCode(posted[1].wParam), CMD_MENU_ENTER);
    EXPECT_EQ(CommandArg(posted[1].wParam), MENUID_SETUP_MAIN);
    EXPECT_EQ(posted[1].lParam, 1005);
    m_owner.Clear();
    // The route and traffic hubs are not part of this frame: refused, the hub stays.
    m_menu.WidgetEvent(1, 0, 5);
    m_menu.WidgetEvent(3, 0, 5);
    EXPECT_TRUE(Commands().empty());
    m_menu.Leave();
}

} // namespace
