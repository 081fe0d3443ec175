#include "menus/search/CMenuSearch.h"

#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "app/MenuTable.h"
#include "app/PopupWindows.h"
#include "menus/base/HubTabs.h"
#include "mug/MugStage.h"
#include "nav/CRouteSearch.h"
#include "platform/Text.h"
#include "platform/Window.h"

#include <iterator>

namespace {

constexpr int kSearchTrafficModeSmart = 1;
constexpr LPARAM kSearchActMapBrowse0 = 101; // the map's browse mode, opened from its category page
constexpr int kSearchTabTops[3] = {238, 318, 397};
constexpr int kSearchTab = 0, kSearchTabPlain = 4, kSearchTrafficTab = 6, kSearchTabNoTraffic = 8;

// Search button index -> menu id; -1 where the button does not push a screen.
constexpr int kSearchButtonMenus[11] = {
    MENUID_SEARCH_UNITY_INPUT, // 0 keyword search
    MENUID_SEARCH_RECENT,      // 1 recent searches
    MENUID_MAN_POINT,          // 2 user points
    MENUID_SEARCH_AROUND,      // 3 search around
    -1,                        // 4 the map's browse mode
    MENUID_SEARCH_ONROUTE,     // 5 along the route (needs one)
    MENUID_SEARCH_CLASS,       // 6 category search
    MENUID_SEARCH_ADDR,        // 7 address search
    MENUID_SEARCH_TELNUM,      // 8 telephone search
    MENUID_SEARCH_THEME,       // 9 theme search
    MENUID_DIDAZAZ,            // 10 photos
};
// Tab index -> hub: (search), route, settings, traffic.
constexpr int kSearchTabMenus[4] = {-1, MENUID_ROUTE_MAIN, MENUID_SETUP_MAIN, MENUID_TRAFFIC_MAIN};

int SearchTrafficMode()
{
    return g_pFrame ? g_pFrame->m_nTrafficMode : kTrafficModeNone;
}

} // namespace

CMenuSearch::CMenuSearch()
{
    m_nMenuId = MENUID_SEARCH_MAIN;
    u16cpy(m_szScene, std::size(m_szScene), kScene);
}

int CMenuSearch::ButtonMenu(int index)
{
    return index >= 0 && index < static_cast<int>(std::size(kSearchButtonMenus)) ? kSearchButtonMenus[index] : -1;
}

int CMenuSearch::TabMenu(int index)
{
    return index >= 0 && index < static_cast<int>(std::size(kSearchTabMenus)) ? kSearchTabMenus[index] : -1;
}

void CMenuSearch::Enter(LPARAM param)
{
    CreateWidgets();
    MenuBase::Enter(param);
    LayoutTabBar();
    UpdateView();
    if (g_pFrame)
        g_pFrame->PlaySoundCue(kCueEnter);
}

void CMenuSearch::OnReturn(LPARAM param)
{
    MenuBase::OnReturn(param);
    LayoutTabBar();
    UpdateView();
}

void CMenuSearch::LayoutTabBar()
{
    // Without traffic data the route and settings tabs move down to the traffic tab's place.
    if (SearchTrafficMode() == kTrafficModeNone)
        hubtabs::Place(kScene, {kSearchTabTops[1], kSearchTabTops[2]}, false);
    else
        hubtabs::Place(kScene, {kSearchTabTops[0], kSearchTabTops[1], kSearchTabTops[2]}, true);
}

void CMenuSearch::UpdateView()
{
    const int mode = SearchTrafficMode();
    hubtabs::ShowPage(kScene, kButtonsGroup, mode == kSearchTrafficModeSmart);
    // The search tab in its selected look.
    g_MugStage.SetObjectVisible(kScene, kTabBarGroup, kSearchTab, TRUE);
    g_MugStage.SetObjectVisible(kScene, kTabBarGroup, kSearchTabPlain, FALSE);
    if (mode == kTrafficModeNone) {
        g_MugStage.SetObjectVisible(kScene, kTabBarGroup, kSearchTrafficTab, FALSE);
        g_MugStage.SetObjectVisible(kScene, kTabBarGroup, kSearchTabNoTraffic, TRUE);
        g_MugStage.SetObjectVisible(kScene, kTabBarGroup, kSearchTab, FALSE);
    }
    Redraw();
}

void CMenuSearch::GoMenu(int id, LPARAM param)
{
    PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_ENTER, static_cast<WORD>(id)), param);
}

int CMenuSearch::PlayClickSound(int code, int index)
{
    if (hubtabs::PlayCue(code, index, kCueButton, kCueRow))
        return 1;
    return MenuBase::PlayClickSound(code, index);
}

int CMenuSearch::WidgetEvent(int index, int param, int code)
{
    MenuBase::WidgetEvent(index, param, code);
    switch (code) {
    case CODE_FRAME:
        if (index == 0)
            PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_BACK), 0);
        else if (index == 1)
            PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_EXIT), 0);
        return 0;
    case CODE_BUTTON:
        if (index == 4) {
            PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_EXIT), kSearchActMapBrowse0);
        } else if (index == kAlongRouteButton && g_RP.m_nActiveRoute == kNoRoute) {
            MsgBoxSetText(g_pMsgBox, kNoRouteText, kNoRouteCaption);
            MsgBoxDoModal(g_pMsgBox, MSGBOX_BTN_CONFIRM, 0);
            Redraw();
        } else if (ButtonMenu(index) >= 0) {
            GoMenu(ButtonMenu(index), 0);
        }
        return 0;
    case CODE_TAB:
        OnTab(index);
        return 0;
    default:
        return code == CODE_ROW ? 0 : -1;
    }
}

// The hub leaves itself (or, alone on the menu stack, asks the frame to go back) before the other
// hub is pushed. A hub that is not part of the program is refused before anything leaves.
void CMenuSearch::OnTab(int index)
{
    const int target = TabMenu(index);
    if (target < 0)
        return;
    hubtabs::SwitchTo(m_hOwner, target, u"MenuSearch");
}
