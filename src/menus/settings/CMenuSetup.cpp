#include "menus/settings/CMenuSetup.h"

#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "base/ProfileLayout.h"
#include "menus/base/HubTabs.h"
#include "mug/MugStage.h"
#include "platform/Text.h"
#include "platform/Window.h"

namespace {

constexpr const char16_t* kSetupScene = u"MENU_MAIN";
constexpr int kSetupTrafficModeSmart = 1;
constexpr int kSetupTabTops[3] = {133, 212, 291};

int SetupTrafficMode()
{
    return g_pFrame ? g_pFrame->m_nTrafficMode : kTrafficModeNone;
}

// Button group -> menu id: guidance, display, route, convenience, system information, GPS.
constexpr int kSetupButtonMenus[6] = {39, 38, 40, 41, 42, 43};
// Tab bar group -> hub: search, route, (settings), traffic.
constexpr int kSetupTabMenus[4] = {1, 21, -1, 27};

} // namespace

CMenuSetup::CMenuSetup()
{
    m_nMenuId = 37;
    u16cpy(m_szScene, 32, kSetupScene);
}

int CMenuSetup::ButtonMenu(int group)
{
    return group >= 0 && group < 6 ? kSetupButtonMenus[group] : -1;
}

void CMenuSetup::Enter(LPARAM param)
{
    MenuBase::Enter(param);
    UpdateView();
    LayoutTabBar();
    if (g_pFrame)
        g_pFrame->PlaySoundCueDirect(kEnterCue);
}

void CMenuSetup::OnReturn(LPARAM param)
{
    MenuBase::OnReturn(param);
    UpdateView();
    LayoutTabBar();
}

void CMenuSetup::UpdateView()
{
    g_MugStage.SetGroupVisible(m_szScene, 0, TRUE);
    g_MugStage.SetObjectVisible(m_szScene, 0, 2, TRUE);
    g_MugStage.SetGroupVisible(m_szScene, 1, FALSE);
    g_MugStage.SetGroupVisible(m_szScene, 2, FALSE);
    g_MugStage.SetGroupVisible(m_szScene, kTabBarGroup, TRUE);
    g_MugStage.SetGroupRangeVisible(m_szScene, 4, 7, FALSE);
    g_MugStage.SetGroupVisible(m_szScene, kButtonsGroup, TRUE);
    g_MugStage.SetObjectRangeVisible(m_szScene, kTabBarGroup, 8, 10, FALSE);
    const int mode = SetupTrafficMode();
    const bool smart = mode == kSetupTrafficModeSmart;
    g_MugStage.SetObjectResBitmap(m_szScene, kTabBarGroup, 2, smart ? u"btn_2depth_smart_traffic_l" : u"btn_tab_traffic_on");
    g_MugStage.SetObjectResBitmap(m_szScene, kTabBarGroup, 6, smart ? u"btn_2depth_smart_traffic" : u"btn_tab_traffic");
    g_MugStage.SetObjectRangeVisible(m_szScene, kTabBarGroup, 0, 3, FALSE);
    g_MugStage.SetObjectRangeVisible(m_szScene, kTabBarGroup, 4, 7, TRUE);
    g_MugStage.SetObjectVisible(m_szScene, kTabBarGroup, 3, TRUE);
    g_MugStage.SetObjectVisible(m_szScene, kTabBarGroup, 7, FALSE);
    if (mode == kTrafficModeNone) {
        g_MugStage.SetObjectVisible(m_szScene, kTabBarGroup, 6, FALSE);
        g_MugStage.SetObjectVisible(m_szScene, kTabBarGroup, 3, FALSE);
        g_MugStage.SetObjectVisible(m_szScene, kTabBarGroup, 10, TRUE);
    }
    Redraw();
}

void CMenuSetup::LayoutTabBar()
{
    // Without traffic data the traffic tab is left out and the settings tab moves up.
    const bool traffic = SetupTrafficMode() != kTrafficModeNone;
    hubtabs::Place(m_szScene, {kSetupTabTops[0], kSetupTabTops[1], kSetupTabTops[2]}, traffic);
}

void CMenuSetup::GoMenu(int id, LPARAM param)
{
    PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_ENTER, static_cast<WORD>(id)), param);
}

int CMenuSetup::PlayClickSound(int object, int group)
{
    if ((object == 0 && group == 0) || object == 2 || object == 5)
        return 1;
    if (object == 1) {
        if (g_pFrame)
            g_pFrame->PlaySoundCueDirect(kButtonCue);
        return 1;
    }
    return MenuBase::PlayClickSound(object, group);
}

int CMenuSetup::WidgetEvent(int group, int param, int object)
{
    MenuBase::WidgetEvent(group, param, object);
    switch (object) {
    case 0:
        if (group == 0)
            PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_BACK), 0);
        else if (group == 1)
            PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_EXIT), 0);
        return 0;
    case 1:
        if (ButtonMenu(group) >= 0)
            GoMenu(ButtonMenu(group), 0);
        return 0;
    case 5: {
        const int target = group >= 0 && group < 4 ? kSetupTabMenus[group] : -1;
        if (target < 0)
            return 0;
        // A hub that is not part of the program is refused before the settings hub leaves.
        hubtabs::SwitchTo(m_hOwner, target, u"MenuSetup");
        return 0;
    }
    default: return -1;
    }
}
