#include "menus/route/CMenuRoute.h"

#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "app/MenuTable.h"
#include "menus/base/HubTabs.h"
#include "menus/route/RouteMenuCommon.h"
#include "mug/MugStage.h"
#include "nav/CRouteSearch.h"
#include "platform/Text.h"
#include "platform/Window.h"

#include <iterator>

namespace {

constexpr int kRouteTrafficModeSmart = 1;
constexpr int kRouteTabTops[3] = {133, 318, 397};
constexpr int kRouteTab = 1, kRouteTabPlain = 5, kRouteTabNoTraffic = 9;

// Button index -> the action the menus close with for the map (0: the button pushes a screen).
constexpr LPARAM kRouteActWholeRoute = 102, kRouteActRouteSearch = 103, kRouteActDetour = 104,
                 kRouteActSimulation = 105, kRouteActRouteCancel = 106;
constexpr LPARAM kButtonActions[CMenuRoute::kButtons] = {
    0, 0, kRouteActWholeRoute, kRouteActRouteSearch, kRouteActDetour, kRouteActSimulation, 0, 0, kRouteActRouteCancel,
};
// Button index -> menu id; -1 where the button closes the menus.
constexpr int kRouteButtonMenus[CMenuRoute::kButtons] = {
    MENUID_ROUTE_SUMMARY, MENUID_ROUTE_EDIT, -1, -1, -1, -1, MENUID_MAN_ROUTE, MENUID_SAVE_ROUTE, -1,
};
// Tab index -> hub: search, (route), settings, traffic.
constexpr int kRouteTabMenus[4] = {MENUID_SEARCH_MAIN, -1, MENUID_SETUP_MAIN, MENUID_TRAFFIC_MAIN};

int RouteTrafficMode()
{
    return g_pFrame ? g_pFrame->m_nTrafficMode : kTrafficModeNone;
}

} // namespace

CMenuRoute::CMenuRoute() : HubMenu(MENUID_ROUTE_MAIN) {}

LPARAM CMenuRoute::ButtonAction(int index)
{
    return index >= 0 && index < kButtons ? kButtonActions[index] : 0;
}

int CMenuRoute::ButtonMenu(int index)
{
    return MenuOf(kRouteButtonMenus, index);
}

int CMenuRoute::TabMenu(int index)
{
    return MenuOf(kRouteTabMenus, index);
}

void CMenuRoute::LayoutTabs()
{
    // Without traffic data the traffic tab is left where it is (hidden) and the settings tab takes
    // the next place.
    hubtabs::Place(kScene, {kRouteTabTops[0], kRouteTabTops[1], kRouteTabTops[2]},
                   RouteTrafficMode() != kTrafficModeNone);
}

void CMenuRoute::UpdateView()
{
    const int mode = RouteTrafficMode();
    hubtabs::ShowPage(kScene, kButtonsGroup, mode == kRouteTrafficModeSmart);
    hubtabs::MarkTab(kScene, kRouteTab, kRouteTabPlain, kRouteTabNoTraffic, mode != kTrafficModeNone);
    UpdateRouteButtons();
    Redraw();
}

bool CMenuRoute::HasSavedRouteFile()
{
    bool found = false;
    routemenu::ForEachRouteFile(u"*.*", [&](const char16_t* name) {
        found = !routemenu::IsRecentRouteFile(name);
        return !found;
    });
    return found;
}

void CMenuRoute::UpdateRouteButtons()
{
    if (g_RP.m_nActiveRoute != kNoRoute) {
        g_MugStage.SetObjectRangeEnable(kScene, kButtonsGroup, 0, kButtons - 1, TRUE);
    } else {
        g_MugStage.SetObjectRangeEnable(kScene, kButtonsGroup, 0, kButtons - 1, FALSE);
        g_MugStage.SetObjectEnable(kScene, kButtonsGroup, BTN_SAVED, TRUE);
        if (g_RP.GetStart()->byValid || g_RP.m_nWaypointCount)
            g_MugStage.SetObjectEnable(kScene, kButtonsGroup, BTN_EDIT, TRUE);
        if (g_RP.GetGoal()->byValid) {
            g_MugStage.SetObjectEnable(kScene, kButtonsGroup, BTN_EDIT, TRUE);
            g_MugStage.SetObjectEnable(kScene, kButtonsGroup, BTN_SEARCH, TRUE);
        }
    }
    g_MugStage.SetObjectEnable(kScene, kButtonsGroup, BTN_SAVED, HasSavedRouteFile() ? TRUE : FALSE);
}

int CMenuRoute::PlayClickSound(int code, int index)
{
    switch (code) {
    case CODE_FRAME:
        if (index == 0)
            return 1;
        break;
    case CODE_BUTTON:
    case kTabBarGroup:
        if (g_pFrame)
            g_pFrame->PlaySoundCue(code == CODE_BUTTON ? kCueButton : kCueTabBar);
        return 1;
    case 2:
    case CODE_TAB:
        return 1;
    default:
        break;
    }
    return MenuBase::PlayClickSound(code, index);
}

int CMenuRoute::WidgetEvent(int index, int param, int code)
{
    MenuBase::WidgetEvent(index, param, code);
    switch (code) {
    case CODE_FRAME:
        FrameEvent(index);
        return 0;
    case CODE_BUTTON:
        if (ButtonMenu(index) >= 0) {
            GoMenu(ButtonMenu(index), 0);
        } else if (ButtonAction(index)) {
            // A new search is the user's own: the route choice's hand-picked types give way.
            if (index == BTN_SEARCH && g_pFrame)
                g_pFrame->m_bCustomRouteTypes = 0;
            PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_EXIT), ButtonAction(index));
        }
        return 0;
    case CODE_TAB:
        SwitchTab(TabMenu(index), u"MenuRoute");
        return 0;
    default:
        return -1;
    }
}
