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
constexpr int kSearchTab = 0, kSearchTabPlain = 4, kSearchTabNoTraffic = 8;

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

CMenuSearch::CMenuSearch() : HubMenu(MENUID_SEARCH_MAIN) {}

int CMenuSearch::ButtonMenu(int index)
{
    return MenuOf(kSearchButtonMenus, index);
}

int CMenuSearch::TabMenu(int index)
{
    return MenuOf(kSearchTabMenus, index);
}

void CMenuSearch::LayoutTabs()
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
    hubtabs::MarkTab(kScene, kSearchTab, kSearchTabPlain, kSearchTabNoTraffic, mode != kTrafficModeNone);
    Redraw();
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
        FrameEvent(index);
        return 0;
    case CODE_BUTTON:
        if (index == 4) {
            PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_EXIT), kSearchActMapBrowse0);
        } else if (index == kAlongRouteButton && g_RP.m_nActiveRoute == kNoRoute) {
            MsgBoxDoModal(g_pMsgBox, kNoRouteText, kNoRouteCaption, MSGBOX_BTN_CONFIRM, 0);
            Redraw();
        } else if (ButtonMenu(index) >= 0) {
            GoMenu(ButtonMenu(index), 0);
        }
        return 0;
    case CODE_TAB:
        // A hub that is not part of the program is refused before anything leaves.
        SwitchTab(TabMenu(index), u"MenuSearch");
        return 0;
    default:
        return code == CODE_ROW ? 0 : -1;
    }
}
