// The whole-route view: every route alternative at once, north up, flat, fitted to the union of
// the routes' boxes within the map left between the route panels. Entering keeps the view mode,
// the follow state and the level of the first entry; leaving restores them (or the level the
// Function settings ask for after a search).
#include "app/Broadcast.h"
#include "app/CMainFrame.h"
#include "base/DebugLog.h"
#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "mapscreen/LivingMapConst.h"
#include "mapscreen/RouteSelectLog.h"
#include "modules/CModules.h"
#include "mug/MugStage.h"
#include "nav/CRouteSearch.h"

#include <algorithm>

namespace {

constexpr DWORD kScreenClockShown = 56;
constexpr int kDrawOptionOverview = 11;
// ui/MapMenu.ui: the route panels' title strip (7:1, 56 high) with a row per alternative (48), and
// the top of the route menu and the distances below the map (6:0, 7:35); the map's centre row.
constexpr int kOverviewTitle = 56, kOverviewRow = 48, kOverviewPanelTop = 316, kOverviewMargin = 8;
constexpr int kScreenCentreY = 240;

bool TrafficMode123(int mode) { return mode >= 1 && mode <= 3; }

// Fits the routes' boxes into the map left between the route panels: the title strip with a row
// per alternative above, the route menu or the distances below; centred there. False without a
// display or routes.
bool FitRoutesBetweenPanels(IMapDisplay* disp)
{
    LONG bounds[4] = {};
    if (!disp || !g_RP.GetRoutesBounds(bounds))
        return false;
    const int rows = std::clamp(static_cast<int>(g_RP.m_nRouteCount), 1, 3);
    const int top = kOverviewTitle + kOverviewRow * rows + kOverviewMargin;
    const int bottom = kOverviewPanelTop - kOverviewMargin;
    const RECT box{bounds[0], bounds[1], bounds[2], bounds[3]};
    disp->FitArea(0, 1, &box, 1, 800 - 2 * kOverviewMargin, bottom - top);
    disp->ScrollBy(0, 0, (top + bottom) / 2 - kScreenCentreY, 0);
    return true;
}

} // namespace

void CMainFrame::FitToAllRoutes()
{
    IMapDisplay* disp = g_Modules.Display();
    LONG bounds[4] = {};
    if (!disp || !g_RP.GetRoutesBounds(bounds))
        return;
    m_bRotateMap = 0;
    disp->SetRotation(0, 0, 0);
    disp->SetCarOffset(0, 0);
    Apply3DView(0);
    // A route planned while the whole-route view is open (a re-route on the way, a ticked type)
    // is fitted as the view fits it on entry, not under the panels.
    FitRoutesBetweenPanels(disp);
}

void CMainFrame::SetMapStateOverView(int on, int fromSearch)
{
    IMapDisplay* disp = g_Modules.Display();
    const bool traffic = TrafficMode123(g_Modules.TrafficMode());
    if (on && fromSearch && traffic)
        SetTrafficLayer(0, 1);
    // The clock hides in the view and shows again after it once the GPS time is known.
    if (g_Profile.Byte(PS_SCREEN, kScreenClockShown) == 1)
        g_MugStage.SetObjectRangeVisible(kMapMenu, 17, 0, 11, !on && IsGpsClockKnown() ? TRUE : FALSE);
    DebugLog(u"SetMapStateOverView bState: %d\t bSearchRet %d\r\n", on, fromSearch);
    if (on) {
        const bool first = m_bOverView == 0;
        if (first)
            m_nOverViewSavedMode = g_Profile.Byte(PS_SCREEN, kScreenViewMode);
        m_bRotateMap = 0;
        if (disp)
            disp->SetRotation(0, 0, 0);
        if (m_bCarSync)
            ApplyCarOffset(0);
        Apply3DView(0);
        SelectCategoryIcon();
        if (first) {
            m_bOverViewSavedSync = disp ? disp->IsOverview(0) : static_cast<int>(m_bCarSync.load());
            m_nOverViewSavedLevel = static_cast<std::int16_t>(disp ? disp->GetLevel(0, nullptr) : m_nMapLevel);
        }
        SetMapViewLayout(0);
        FitRoutesBetweenPanels(disp);
        m_bOverViewSearch = fromSearch;
        m_bOverView = 1;
        PostBroadcast(BM_NOTIFY_OVERVIEW_1057, 0);
        SetCarSync(0);
        if (disp)
            m_nMapLevel = static_cast<std::int16_t>(disp->GetLevel(0, nullptr));
        UpdateZoomControls();
        if (fromSearch && traffic) {
            g_MugStage.SetGroupVisible(kMapMenu, 21, FALSE);
            m_bTrafficButton = 0;
        }
        if (disp)
            disp->SetDrawOption(0, kDrawOptionOverview, 0);
        m_bDrawOptionOverview = 0;
        return;
    }

    const int keptLevel = m_nOverViewSavedLevel;
    const int keptMode = m_nOverViewSavedMode;
    if (keptLevel < 4) {
        m_bRotateMap = 0;
        if (disp)
            disp->SetRotation(0, 0, 0);
        if (m_bCarSync)
            ApplyCarOffset(0);
        Apply3DView(0);
        SelectCategoryIcon();
    } else if (keptLevel <= 6) {
        if (keptMode == 2) {
            m_bRotateMap = 0;
            if (disp)
                disp->SetRotation(0, 0, 0);
        } else {
            m_bRotateMap = 1;
            if (disp)
                disp->SetRotation(0, 1, 0);
        }
        if (m_bCarSync)
            ApplyCarOffset(static_cast<int>(m_bRotateMap));
        Apply3DView(0);
        SelectCategoryIcon();
    } else {
        SetMapViewMode(keptMode, 0, 1);
    }
    const int byLevel = g_Profile.Byte(PS_FUNCTION, FUNCTION_ROUTE_LEVEL);
    int level = keptLevel;
    if (byLevel != 0 && m_bOverViewSearch && !(keptMode == 3 && keptLevel == 10))
        level = byLevel;
    SetMapLevel(level, 1);
    if (fromSearch == 0) {
        SetMapLevel(keptLevel, 0);
        SetCarSync(static_cast<int>(m_bOverViewSavedSync));
    }
    m_bOverView = 0;
    m_nOverViewSavedMode = 0;
    m_bOverViewAlt = 0;
    m_bOverViewSavedSync = 0;
    m_bOverViewSearch = 0;
    m_nOverViewSavedLevel = 0;
    PostBroadcast(BM_NOTIFY_OVERVIEW_1058, 0);
    if (disp)
        disp->SetDrawOption(0, kDrawOptionOverview, 1);
    m_bDrawOptionOverview = 1;
}

void CMainFrame::ExitOverview()
{
    if (m_bOverView == 0)
        return;
    UpdateMapMenu(16);
    if (!m_bOverViewSearch) {
        SetMapStateOverView(0, 1);
        m_nRouteAutoSelectCount = -1;
    } else {
        m_nRouteAutoSelectCount = -1;
        m_bCustomRouteTypes = 0;
        if (g_Profile.Byte(PS_ROUTEOPT, kRouteOptAutoSelect) == 0)
            return;
        m_nRouteSetFlags &= 0xFFFF0000u;
        g_RP.SetActiveRoute(0);
        if (g_RP.RouteSelect(1, 1))
            LogSelectedRoute();
        UpdateMapMenu(16);
        SetMapStateOverView(0, 1);
        SetCarSync(1);
        RedrawScreen(TRUE);
    }
    SetCarSync(1);
    const int level = g_Profile.Byte(PS_FUNCTION, FUNCTION_ROUTE_LEVEL);
    if (level)
        SetMapLevel(level, 0);
}
