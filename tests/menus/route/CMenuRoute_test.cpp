// The route hub over the built scene: which buttons the route state and the Route folder enable,
// what each button and tab posts and the cue it plays, and the tab column by the traffic service.
#include "app/MenuTable.h"
#include "fakes/FakeEngineSet.h"
#include "menus/route/CMenuRoute.h"
#include "menus/settings/CMenuSetup.h"
#include "menus/settings/SettingsFixture.h"
#include "nav/CRouteSearch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace cmenu_route_test {

namespace {

constexpr const char16_t* kScene = u"MENU_MAIN";

class RouteHubTest : public SettingsMenuTest {
protected:
    RouteHubTest()
    {
        g_Modules.LoadModules(MODULE_VOICE);
        g_RP.ClearAll(0);
        g_RP.ClearStart();
        g_RP.m_nActiveRoute = kNoRoute;
        m_menu.SetOwner(m_owner.hwnd);
    }
    ~RouteHubTest() override
    {
        g_RP.ClearAll(0);
        g_RP.ClearStart();
        g_RP.m_nActiveRoute = kNoRoute;
        m_frame.m_pMenuTable[MENUID_SETUP_MAIN] = nullptr;
        m_frame.m_pCurMenu = nullptr;
        m_frame.m_nMenuDepth = 0;
        g_Modules.UnloadModules(MODULE_ALL);
    }
    // Points by letter: S start, G goal, W a waypoint, R a selected route.
    static void Arrange(const std::string& points)
    {
        LONG x = 45700000;
        for (char c : points) {
            const LonLat p{x += 1000, 13510000};
            if (c == 'S')
                g_RP.SetStartPos(&p, 1);
            else if (c == 'G')
                g_RP.SetGoalPos(&p, 0, 0);
            else if (c == 'W')
                g_RP.AddWaypointPos(&p, 0, 0, 0);
            else if (c == 'R')
                g_RP.m_nActiveRoute = 0;
        }
    }
    // Route folder by letter: r the two recent-route files, d a sub-folder, f a saved route.
    void Folder(const std::string& content)
    {
        const auto route = UserData("Route");
        std::filesystem::remove_all(route);
        std::filesystem::create_directories(route);
        for (char c : content) {
            if (c == 'r') {
                std::ofstream(route / "최근경로.rp") << "x";
                std::ofstream(route / "최근경로.tbt") << "x";
            } else if (c == 'd') {
                std::filesystem::create_directories(route / "folder.rp");
            } else if (c == 'f') {
                std::ofstream(route / "집 ~ 회사.rp") << "x";
            }
        }
    }
    // The enabled buttons as "0123..." in object order.
    static std::string Enabled()
    {
        std::string out;
        for (int i = 0; i < CMenuRoute::kButtons; ++i)
            if (MugObject* o = g_MugStage.GetObject(kScene, CMenuRoute::kButtonsGroup, i); o && o->IsEnabled())
                out += static_cast<char>('0' + i);
        return out;
    }
    static RECT Rect(int object)
    {
        RECT rc{};
        g_MugStage.GetObjectRect(kScene, 3, object, &rc);
        return rc;
    }
    static bool Visible(int group, int object) { return g_MugStage.IsObjectVisible(kScene, group, object) != 0; }
    std::vector<std::string> Cues() { return fakes.voice.CallsOf("PlayEffect"); }

    FakeEngineSet fakes{g_Modules};
    CMenuRoute m_menu;
};

TEST_F(RouteHubTest, ButtonsFollowThePointsTheSelectedRouteAndTheRouteFolder)
{
    ASSERT_TRUE(m_stageOk);
    struct Case {
        const char* points;
        const char* folder;
        const char* enabled;
    };
    const Case cases[] = {
        {"", "", ""},                   // nothing: only saved routes could be, and the folder is empty
        {"", "r", ""},                  // the recent route alone is no saved route
        {"", "rd", ""},                 // nor is a sub-folder
        {"", "rf", "6"},                // one saved route
        {"S", "", "1"},                 // a start: route edit
        {"W", "f", "16"},               // a waypoint: route edit
        {"G", "", "13"},                // a goal: route edit and search
        {"SWG", "r", "13"},             //
        {"SGR", "", "01234578"},        // a selected route: all but the saved routes of an empty folder
        {"SGR", "rdf", "012345678"},    //
    };
    for (const Case& c : cases) {
        g_RP.ClearAll(0);
        g_RP.ClearStart();
        g_RP.m_nActiveRoute = kNoRoute;
        Arrange(c.points);
        Folder(c.folder);
        m_menu.Enter(0);
        EXPECT_EQ(Enabled(), c.enabled) << c.points << " / " << c.folder;
        m_menu.Leave();
    }
    // No Route folder at all.
    g_RP.ClearAll(0);
    g_RP.ClearStart();
    g_RP.m_nActiveRoute = kNoRoute;
    std::filesystem::remove_all(UserData("Route"));
    m_menu.Enter(0);
    EXPECT_EQ(Enabled(), "");
    m_menu.Leave();
}

TEST_F(RouteHubTest, EventsPostTheirCommandsAndPlayTheirCues)
{
    ASSERT_TRUE(m_stageOk);
    Arrange("SGR");
    m_menu.Enter(0);
    EXPECT_EQ(Cues(), std::vector<std::string>{"Voice.PlayEffect(211)"});
    Commands();
    struct Case {
        int code, index;
        std::vector<Posted> posted; // (command code, lParam)
        int menu;                   // the pushed menu, -1 for none
        int cue;                    // the effect played, -1 for none
    };
    const Case cases[] = {
        {0, 0, {{CMD_MENU_BACK, 0}}, -1, -1},
        {0, 1, {{CMD_MENU_EXIT, 0}}, -1, 0x7FFF},
        {1, 0, {{CMD_MENU_ENTER, 0}}, MENUID_ROUTE_SUMMARY, 210},
        {1, 1, {{CMD_MENU_ENTER, 0}}, MENUID_ROUTE_EDIT, 210},
        {1, 2, {{CMD_MENU_EXIT, 102}}, -1, 210},
        {1, 3, {{CMD_MENU_EXIT, 103}}, -1, 210},
        {1, 4, {{CMD_MENU_EXIT, 104}}, -1, 210},
        {1, 5, {{CMD_MENU_EXIT, 105}}, -1, 210},
        {1, 6, {{CMD_MENU_ENTER, 0}}, MENUID_MAN_ROUTE, 210},
        {1, 7, {{CMD_MENU_ENTER, 0}}, MENUID_SAVE_ROUTE, 210},
        {1, 8, {{CMD_MENU_EXIT, 106}}, -1, 210},
        {1, 9, {}, -1, 210},
        {2, 0, {}, -1, -1},
        {3, 4, {}, -1, 212},
        {5, 1, {}, -1, -1}, // the route tab itself
    };
    for (const Case& c : cases) {
        fakes.voice.ClearCalls();
        m_frame.m_bCustomRouteTypes = 1;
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
        const auto cues = Cues();
        if (c.cue < 0) {
            EXPECT_TRUE(cues.empty()) << c.code << ":" << c.index;
        } else if (c.cue != 0x7FFF) { // the base click: whatever the click setting gives
            EXPECT_EQ(cues, std::vector<std::string>{"Voice.PlayEffect(" + std::to_string(c.cue) + ")"})
                << c.code << ":" << c.index;
        }
        // Only the route search clears the hand-picked route types.
        EXPECT_EQ(m_frame.m_bCustomRouteTypes, c.code == 1 && c.index == 3 ? 0u : 1u) << c.code << ":" << c.index;
        m_owner.Clear();
    }
    EXPECT_EQ(m_menu.GetPageConstant(), 13);
    m_menu.Leave();
}

TEST_F(RouteHubTest, TabColumnPlacesTheOtherHubsBelowTheRouteTabAndKeepsTrafficOutWithoutIt)
{
    ASSERT_TRUE(m_stageOk);
    struct Case {
        int mode;
        std::vector<std::pair<int, int>> tops; // object, top
        bool traffic;
    };
    const Case cases[] = {
        {2, {{5, 133}, {6, 318}, {7, 397}}, true},
        {99, {{5, 133}, {7, 318}}, false},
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
        if (!c.traffic) {
            EXPECT_EQ(Rect(6).top, 212) << "the traffic tab stays where the scene has it";
        }
        EXPECT_EQ(Visible(3, 6), c.traffic) << c.mode;
        // The marked route tab: object 1, or object 9 without traffic; the plain one hidden.
        EXPECT_EQ(Visible(3, 1), c.traffic) << c.mode;
        EXPECT_EQ(Visible(3, 9), !c.traffic) << c.mode;
        EXPECT_FALSE(Visible(3, 5));
        EXPECT_TRUE(Visible(3, 4));
        EXPECT_EQ(g_MugStage.IsGroupVisible(kScene, 5), 1);
        for (int group : {1, 4, 6, 7})
            EXPECT_EQ(g_MugStage.IsGroupVisible(kScene, group), 0) << group;
        m_menu.Leave();
    }
    // The tab column's marked route tab without traffic is a real button picture, right where the
    // route tab is.
    RECT marked{};
    g_MugStage.GetObjectRect(kScene, 3, 9, &marked);
    EXPECT_EQ(marked.top, 133);
    EXPECT_EQ(marked.right - marked.left, 160);
}

TEST_F(RouteHubTest, ATabLeavesTheHubOrGoesBackWhenItIsTheRootThenEntersTheOtherHub)
{
    ASSERT_TRUE(m_stageOk);
    CMenuSetup setup;
    m_frame.m_pMenuTable[MENUID_SETUP_MAIN] = &setup;
    // Over the main menu: the hub leaves itself, then the settings hub is pushed.
    m_menu.Enter(0);
    Commands();
    m_frame.m_nMenuStack[0] = MENUID_MAIN;
    m_frame.m_nMenuStack[1] = MENUID_ROUTE_MAIN;
    m_frame.m_nMenuDepth = 1;
    m_frame.m_pCurMenu = &m_menu;
    m_menu.WidgetEvent(2, 0, CMenuRoute::CODE_TAB);
    EXPECT_EQ(m_frame.m_nMenuDepth, 0);
    EXPECT_EQ(Commands(), (std::vector<Posted>{{CMD_MENU_ENTER, 1005}}));
    // At the root of the stack: back with 1 first, then the settings hub as the new root.
    m_menu.Enter(0);
    m_frame.m_nMenuStack[0] = MENUID_ROUTE_MAIN;
    m_frame.m_pCurMenu = &m_menu;
    Commands();
    m_menu.WidgetEvent(2, 0, CMenuRoute::CODE_TAB);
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
    m_menu.Leave();
}

} // namespace

} // namespace cmenu_route_test
