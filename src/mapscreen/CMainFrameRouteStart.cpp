// Route searches started straight from the map screen: the easy route search of one route option
// to the goal already set, and the route to one of the three registered places of the user-point
// list. Without a goal the easy search says so and changes nothing. Its start is chosen as for any
// new route (the car's place) and is not fixed: a fixed start from the map's cursor stayed after a
// refused search, and every later route then started there. The distance check comes before the
// current routes are ended, so a refused search leaves them as they were, and it drops the start
// it placed.
#include "app/CMainFrame.h"
#include "app/PopupWindows.h"
#include "base/DebugLog.h"
#include "mapscreen/LivingMapConst.h"
#include "mapscreen/RouteRequestRules.h"
#include "modules/CModules.h"
#include "mug/MugStage.h"
#include "nav/CRouteSearch.h"
#include "platform/Text.h"

namespace {

constexpr const char16_t* kRegisteredPlaceNames[3] = {u"우리집", u"회사", u"관심지"};

} // namespace

int CMainFrame::StartRouteSearch(DWORD option)
{
    // Without a goal there is nothing to search: said so, and nothing changes (no start is placed,
    // the routes stay).
    if (!g_RP.GetGoal()->byValid) {
        DebugLog(u"{RouteStart} no goal\n");
        if (g_pMsgBox) {
            MsgBoxDoModal(g_pMsgBox, u"목적지를 선택하여 주십시오.", u"경로 탐색", 3, 0);
        }
        return 0;
    }
    m_bRouteBusy = 1;
    if (m_bSimulationStart)
        SimulationStop(0);
    SetCarSync(1);
    IMapDisplay* disp = g_Modules.Display();
    if (disp)
        disp->ClearMark(0, 2, 0, 0);
    g_MugStage.SetObjectVisible(kMapMenu, 4, 24, FALSE);
    // The start as for any new route: a start of the user's own stays, another is dropped, and
    // without one the car's place (else the map's cursor) is taken, not fixed.
    const bool hadStart = g_RP.GetStart()->byValid != 0;
    SettleRouteStart(102, option);
    LonLat from{};
    g_RP.GetStartPos(&from);
    const LonLat car{m_ptMapCursor.x, m_ptMapCursor.y};
    if (UtilGetDistance(&from, &car) > kMaxStraightChain) {
        // A refused search leaves no start of its own behind: the next search chooses afresh.
        if (!hadStart)
            g_RP.ClearStart();
        m_bRouteBusy = 0;
        DebugLog(u"직선거리가 700km 이상입니다.\n");
        if (g_pMsgBox) {
            MsgBoxDoModal(g_pMsgBox, u"과도한 장거리 경로탐색입니다", nullptr, 3, 0);
        }
        return 0;
    }
    g_RP.ClearRoutes(0);
    ShowWaitPopup(WAITPOPUP_DEPARTURE_TIME, 0);
    m_nPendingSearches = 1;
    g_RP.RequestSearch(m_hWnd, option);
    m_nMapBrowseMode = 2;
    return 1;
}

void CMainFrame::RouteToRegisteredPlace(int kind, int)
{
    const UserPointItem* place = nullptr;
    for (const UserPointItem* item : m_lstUserPoint) {
        if (!item)
            break;
        if (item->icon == kind) {
            place = item;
            break;
        }
    }
    if (place) {
        const LonLat goal{place->lon, place->lat};
        g_RP.SetGoalPos(&goal, 1, 0);
        char16_t name[32];
        u16cpy(name, std::size(name), place->name);
        if (name[0])
            g_RP.SetGoalName(name);
        SendMessage(m_hWnd, WM_USER_ROUTE_SEARCH, 102, 0);
        if (m_bOverView)
            ExitOverview();
        return;
    }
    char16_t text[64];
    u16snprintf(text, std::size(text), u"%s이(가)\n등록되어 있지 않습니다.",
                kind >= 0 && kind < 3 ? kRegisteredPlaceNames[kind] : u"");
    if (g_pMsgBox) {
        MsgBoxDoModal(g_pMsgBox, text, nullptr, 3, 0);
    }
    if (!(m_nScreenState == 1 && !m_bMenuMapView)) {
        InvalidateRect(m_hWnd, nullptr, FALSE);
        UpdateWindow(m_hWnd);
    }
}
