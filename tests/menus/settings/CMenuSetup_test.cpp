// The settings hub: its buttons push the settings screens, the tab bar by traffic mode, and its
// sounds on entry and return.
#include "menus/settings/CMenuEasyMode.h"
#include "menus/settings/CMenuSetup.h"
#include "menus/settings/SettingsFixture.h"
#include "mug/MugButtonObject.h"

#include <gtest/gtest.h>

namespace {

class SetupTest : public SettingsMenuTest {
protected:
    SetupTest() { m_menu.SetOwner(m_owner.hwnd); }
    static RECT Rect(int object)
    {
        RECT rc{};
        g_MugStage.GetObjectRect(u"MENU_MAIN", 3, object, &rc);
        return rc;
    }
    CMenuSetup m_menu;
};

TEST_F(SetupTest, TabBarHasThreeEntriesBelowTheFirstAndNoTrafficTabWithoutTraffic)
{
    ASSERT_TRUE(m_stageOk);
    struct Case {
        int mode;
        std::vector<std::pair<int, int>> tops; // object, top
        bool trafficTab;
    };
    const Case cases[] = {
        {2, {{5, 133}, {6, 212}, {7, 291}}, true},
        {99, {{5, 133}, {7, 212}}, false},
        {1, {{5, 133}, {6, 212}, {7, 291}}, true},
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
        EXPECT_EQ(g_MugStage.IsObjectVisible(u"MENU_MAIN", 3, 6), c.trafficTab ? 1 : 0) << c.mode;
        EXPECT_EQ(g_MugStage.IsObjectVisible(u"MENU_MAIN", 3, 10), c.trafficTab ? 0 : 1) << c.mode;
        EXPECT_EQ(g_MugStage.IsGroupVisible(u"MENU_MAIN", 7), 1);
        if (c.mode == 1) {
            // The smart-traffic service's traffic tab, marked and plain, from the scene file.
            for (const auto& [object, image] :
                 {std::pair{2, u"btn_2depth_smart_traffic_l"}, {6, u"btn_2depth_smart_traffic"}}) {
                auto* o = dynamic_cast<MugButtonObject*>(g_MugStage.GetObject(u"MENU_MAIN", 3, object));
                ASSERT_TRUE(o && o->GetResource()) << object;
                EXPECT_EQ(o->GetResource()->name, image);
            }
        }
        m_menu.Leave();
    }
}

TEST_F(SetupTest, ButtonsPushTheSettingsScreensOverTheHub)
{
    ASSERT_TRUE(m_stageOk);
    m_menu.Enter(0);
    Commands();
    for (int group = 0; group < 7; ++group)
        m_menu.WidgetEvent(group, 0, 1);
    MSG msg;
    while (PeekMessage(&msg, m_owner.hwnd, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
    std::vector<int> entered;
    for (const Received& r : m_owner.Of(WM_USER_COMMAND)) {
        EXPECT_EQ(CommandCode(r.wParam), CMD_MENU_ENTER);
        EXPECT_EQ(r.lParam, 0);
        entered.push_back(CommandArg(r.wParam));
    }
    EXPECT_EQ(entered, (std::vector<int>{39, 38, 40, 41, 42, 43}));
    m_menu.Leave();
}

TEST_F(SetupTest, TabsToHubsThatDoNotExistAreRefusedWithoutLeaving)
{
    ASSERT_TRUE(m_stageOk);
    m_menu.Enter(0);
    Commands();
    m_menu.WidgetEvent(1, 0, 5); // the route hub is not part of the program
    EXPECT_TRUE(Commands().empty());
    m_menu.Leave();
}

class EasyModeTest : public SettingsMenuTest {
protected:
    EasyModeTest() { m_menu.SetOwner(m_owner.hwnd); }
    CMenuEasyMode m_menu;
};

TEST_F(EasyModeTest, RouteButtonsLeaveTheMenusThenSearchTheirRouteType)
{
    ASSERT_TRUE(m_stageOk);
    m_menu.Enter(0);
    for (const auto& [group, type] : {std::pair{0, 1}, {1, 4}, {2, 2}, {3, 3}, {9, 0}}) {
        Commands();
        m_menu.WidgetEvent(group, 0, 2);
        EXPECT_EQ(Commands(), (std::vector<std::pair<int, LPARAM>>{{CMD_MENU_EXIT, 0}, {CMD_EASY_ROUTE, type}}))
            << group;
    }
    m_menu.WidgetEvent(0, 0, 0);
    EXPECT_EQ(Commands(), (std::vector<std::pair<int, LPARAM>>{{CMD_MENU_BACK, 0}, {CMD_178, 0}}));
    m_menu.OnReturn(1);
    EXPECT_EQ(g_MugStage.IsGroupVisible(u"MENU_EASYMODE", 1), 1);
    EXPECT_EQ(g_MugStage.IsGroupVisible(u"MENU_EASYMODE", 0), 0);
    m_menu.Leave();
}

// The second page's two lines show what the program writes there, and no empty light bar where it
// writes nothing.
TEST_F(EasyModeTest, TheSecondPageShowsNoEmptyLine)
{
    ASSERT_TRUE(m_stageOk);
    m_menu.Enter(0);
    m_menu.OnReturn(1);
    ASSERT_EQ(g_MugStage.IsGroupVisible(u"MENU_EASYMODE", 1), 1);
    for (int object : {2, 3}) {
        char16_t text[64] = {};
        g_MugStage.GetObjectText(u"MENU_EASYMODE", 1, object, text, 64);
        EXPECT_TRUE(text[0] != 0 || !g_MugStage.IsObjectVisible(u"MENU_EASYMODE", 1, object)) << object;
    }
    m_menu.Leave();
}

} // namespace
