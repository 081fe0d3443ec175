#include "menus/traffic/CMenuTraffic.h"

#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "app/MenuTable.h"
#include "app/PopupWindows.h"
#include "base/Profile.h"
#include "menus/base/HubTabs.h"
#include "modules/CModules.h"
#include "mug/MugStage.h"
#include "platform/Text.h"
#include "platform/Window.h"

#include <iterator>

namespace {

constexpr int kTrafficHubSmart = 1;
constexpr int kTrafficHubTabTops[3] = {133, 212, 397};
constexpr int kTrafficTabMarked = 2, kTrafficTabPlain = 6;

// Buttons of group 6 by what enables them.
constexpr int kAlwaysLast = 5; // 0-5 the summary's tabs and the favourite sections
constexpr int kIncidents = 6, kNews = 7, kTravel = 8, kRestaurants = 9, kFuel = 10, kColumn = 11, kMyBox = 12;

// Code-1 event -> the screen it opens.
constexpr int kScreens[4] = {MENUID_TPEG_SUM, MENUID_TPEG_RTM, MENUID_TPEG_POI, MENUID_TPEG_OIL};
// Tab -> hub: search, route, settings.
constexpr int kTabHubs[3] = {MENUID_SEARCH_MAIN, MENUID_ROUTE_MAIN, MENUID_SETUP_MAIN};

int TrafficHubMode()
{
    return g_Modules.TrafficMode();
}

} // namespace

CMenuTraffic::CMenuTraffic() : HubMenu(MENUID_TRAFFIC_MAIN) {}

int CMenuTraffic::ScreenMenu(int event)
{
    return MenuOf(kScreens, event);
}

void CMenuTraffic::UpdateView()
{
    const int mode = TrafficHubMode();
    hubtabs::ShowPage(kScene, kButtonGroup, mode == kTrafficHubSmart);
    UpdateButtonStates();
    // The traffic tab in its marked look; without traffic data not at all.
    g_MugStage.SetObjectVisible(kScene, kTabGroup, kTrafficTabMarked, mode != TRAFFIC_MODE_NORMAL);
    g_MugStage.SetObjectVisible(kScene, kTabGroup, kTrafficTabPlain, FALSE);
    Redraw();
}

void CMenuTraffic::LayoutTabs()
{
    // The traffic tab stays where the scene has it, marked; the others take the column below.
    hubtabs::Place(kScene, {kTrafficHubTabTops[0], kTrafficHubTabTops[1], kTrafficHubTabTops[2]}, true);
}

CMenuTraffic::DataState CMenuTraffic::ReadDataState()
{
    DataState s;
    s.trafficMode = TrafficHubMode();
    s.broadcastType = g_Modules.m_byBSType;
    s.incidentsService = g_Modules.m_nRtmState != 0;
    s.newsService = g_Modules.m_nNwsState != 0;
    s.fuelService = g_Modules.m_nOilState != 0;
    if (g_pFrame) {
        s.incidentCount = g_pFrame->m_nRtmCount;
        s.newsCount = g_pFrame->m_nNwsCount;
        s.fuelPriceData = g_pFrame->m_bFuelPriceService != 0;
    }
    if (s.trafficMode != kTrafficHubSmart) {
        // Asked in the order of the kinds: 1 restaurants, 2 travel, 3 the expert column.
        s.restaurants = g_Modules.HasTpegData(1) != 0;
        s.travel = g_Modules.HasTpegData(2) != 0;
        s.column = g_Modules.HasTpegData(3) != 0;
    }
    return s;
}

unsigned CMenuTraffic::EnabledButtons(const DataState& s)
{
    unsigned on = (1u << (kAlwaysLast + 1)) - 1;
    if (s.trafficMode == kTrafficHubSmart)
        return on;
    auto set = [&on](int button, bool enabled) {
        if (enabled)
            on |= 1u << button;
    };
    set(kIncidents, s.incidentsService && s.incidentCount > 0);
    set(kNews, s.newsService && s.newsCount > 0);
    if (s.broadcastType == 0 || s.broadcastType == 1) {
        set(kTravel, s.travel);
        set(kRestaurants, s.restaurants);
        set(kColumn, s.broadcastType == 0 && s.column);
        set(kMyBox, true);
    }
    set(kFuel, s.fuelService && s.fuelPriceData);
    return on;
}

void CMenuTraffic::UpdateButtonStates()
{
    g_MugStage.SetGroupVisible(kScene, kButtonGroup, TRUE);
    const unsigned on = EnabledButtons(ReadDataState());
    for (int button = 0; button < kButtonCount; ++button)
        g_MugStage.SetObjectEnable(kScene, kButtonGroup, button, (on >> button) & 1u ? TRUE : FALSE);
}

int CMenuTraffic::PlayClickSound(int code, int index)
{
    if (hubtabs::PlayCue(code, index, kCueScreen, kCueRow))
        return 1;
    return MenuBase::PlayClickSound(code, index);
}

void CMenuTraffic::ShowMessage(int, int, int button1, int button2, const char16_t* text, int timeout)
{
    MsgBoxDoModal(g_pMsgBox, text, nullptr, button1, button2, timeout ? static_cast<DWORD>(timeout) : 0);
    Redraw();
}

int CMenuTraffic::WidgetEvent(int index, int param, int code)
{
    MenuBase::WidgetEvent(index, param, code);
    switch (code) {
    case CODE_FRAME:
        FrameEvent(index);
        return 0;
    case CODE_SCREEN: {
        const int menu = ScreenMenu(index);
        if (menu < 0)
            return 0;
        if (index == EVENT_SUMMARY && param == kFavouritesTab && g_Profile.SoiCount() == 0) {
            ShowMessage(0, 0, 3, 0, kNoFavouritesText, 5000);
            return 0;
        }
        GoMenu(menu, param);
        return 0;
    }
    case CODE_TAB:
        SwitchTab(MenuOf(kTabHubs, index), u"MenuTraffic");
        return 0;
    default:
        return code == CODE_ROW ? 0 : -1;
    }
}
