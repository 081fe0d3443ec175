// The buttons of the route panels: the route information panel (group 7) and the route-choice
// panel (group 8) pick, compare and take an alternative, ask for a detour and fit parts of the
// route; the quick-start panel (group 20) and the shortcut-bar panel (group 14) start routes to
// the registered places. While the route choice is up every action on its panels re-arms the
// automatic choice; the buttons that end it stop it.
#include "app/Broadcast.h"
#include "app/CMainFrame.h"
#include "base/Profile.h"
#include "base/ProfileFile.h"
#include "base/ProfileLayout.h"
#include "guidance/RGPaneViewer.h"
#include "mapscreen/ActiveMenu.h"
#include "mapscreen/LivingMapConst.h"
#include "modules/CModules.h"
#include "mug/MugStage.h"
#include "nav/CNavi.h"
#include "nav/CRouteSearch.h"

namespace {

BYTE Highlighted() { return g_RP.m_nActiveRoute < 3 ? g_RP.m_nActiveRoute : 0; }

bool ChoiceKeepsFirst(const CMainFrame& f) { return f.m_bRouteChoicePending || f.m_nRouteRequest == ROUTE_REQ_AVOID_SECTIONS; }

} // namespace

void CMainFrame::TakeHighlightedRoute(int fromChoicePanel)
{
    if (fromChoicePanel)
        UpdateMapMenu(52);
    UpdateMapMenu(16);
    m_bCustomRouteTypes = 0;
    const BYTE k = Highlighted();
    if (m_nRouteRequest == ROUTE_REQ_DETOUR && k == 1) {
        m_nRouteSetFlags = (m_nRouteSetFlags & 0xFFFF0000u) | ROUTE_TYPE_DETOUR;
        if (m_pRGPaneViewer)
            m_pRGPaneViewer->ClearHighwayItems();
    } else {
        const DWORD id = g_RP.RouteGetType(k) == ROUTE_TYPE_RECOMMENDED2 ? DWORD{ROUTE_TYPE_RECOMMENDED2} : 0u;
        m_nRouteSetFlags = (m_nRouteSetFlags & 0xFFFF0000u) | id;
    }
    if (g_RP.m_ptSavedStart.byValid)
        g_RP.RestoreStart();
    g_RP.SetActiveRoute(k);
    g_RP.RouteSelect(1, 1);
    SetMapStateOverView(0, 1);
    m_nRouteAutoSelectCount = -1;
    SetCarSync(1);
    g_RP.AskAvoidHipass();
    RedrawScreen(FALSE);
}

// The guidance executor decides the pane again when a route is guided without its pane.
void CMainFrame::RedecideGuidePane()
{
    if (GetNaviState() > 1 && !m_bRgPane && (m_bRgPaneMode || m_bRgPaneRequested))
        g_Navi.ResetPaneCursors();
}

void CMainFrame::FitRoutePart(int part)
{
    IMapDisplay* disp = g_Modules.Display();
    RECT area{};
    bool fit = false;
    if (part == 0) {
        LONG b[4] = {};
        if (g_RP.GetRoutesBounds(b)) {
            area = {b[0], b[1], b[2], b[3]};
            fit = true;
        }
    } else if (IRouteManager* rman = g_Modules.RouteManager()) {
        const DWORD id = g_RP.m_nPrevRoute < 3 ? g_RP.m_RouteRecord[g_RP.m_nPrevRoute].wRouteId : kRouteFree;
        if (part == 1 && g_RP.m_nWaypointCount > 0) {
            const int next = g_Navi.m_nNextWaypoint;
            fit = rman->GetRouteArea(id, next < 0 ? 0 : next + 1, &area) != 0;
        } else if (part == 2) {
            fit = rman->GetRouteArea(id, 0, &area) != 0;
        }
    }
    if (disp) {
        if (fit)
            disp->FitArea(0, 1, &area, 1, 800, 480);
        m_nMapLevel = static_cast<std::int16_t>(disp->GetLevel(0, nullptr));
    }
    UpdateZoomControls();
    const BYTE delay = g_Profile.Byte(PS_ROUTEOPT, kRouteOptAutoSelect);
    if (m_bOverView == 2 && ChoiceKeepsFirst(*this) && delay > 1)
        m_nRouteAutoSelectCount = delay;
    RedrawScreen(FALSE);
}

void CMainFrame::OnRoutePanelButton(int object, int userValue)
{
    IMapDisplay* disp = g_Modules.Display();
    if (object == 5) {
        if (FillRouteCompareTexts()) {
            UpdateMapMenu(51);
            m_nRouteAutoSelectCount = -1;
            RedrawScreen(FALSE);
        }
    } else if (object == 6) {
        TakeHighlightedRoute(0);
    } else if (object >= 7 && object <= 21) {
        if (g_RP.m_nRouteCount < 2)
            return;
        const int k = (object - 7) / 5;
        for (int row : {7, 12, 17})
            g_MugStage.SetObjectEnable(kMapMenu, 7, row, TRUE);
        g_MugStage.SetObjectEnable(kMapMenu, 7, 5 * k + 7, FALSE);
        g_RP.SetActiveRoute(static_cast<DWORD>(k));
        g_MugStage.SetObjectImageIndex(kMapMenu, 7, 2, static_cast<BYTE>(k));
        ShowRouteChoiceLabel(k, 0);
        SetRouteInfoTitle(k);
        ArmRouteAutoSelect();
        RedrawScreen(FALSE);
    } else if (object >= 23 && object <= 25) {
        m_nRouteAutoSelectCount = -1;
        PostMessage(m_hWnd, WM_USER_ROUTE_CANCEL, static_cast<WPARAM>(userValue), 0);
        for (int o = 23; o <= 25; ++o)
            g_MugStage.SetObjectEnable(kMapMenu, 7, o, o != object ? TRUE : FALSE);
    } else if (object == 26 || object == 32 || object == 27 || object == 33) {
        ZoomStep(object == 26 || object == 32 ? 1 : -1, 0);
        if (object == 27 || object == 33)
            m_nMapButtonsCount = 20;
        ArmRouteAutoSelect();
    } else if (object == 29) {
        if (ChoiceKeepsFirst(*this)) {
            g_RP.SetActiveRoute(0);
            g_RP.RouteSelect(0, 0);
        }
        UpdateMapMenu(16);
        SetMapStateOverView(0, 1);
        m_nRouteAutoSelectCount = -1;
        SetCarSync(1);
        RedecideGuidePane();
        g_RP.AskAvoidHipass();
        RedrawScreen(FALSE);
    } else if (object == 30 || object == 31) {
        LonLat p{};
        const bool set = object == 30 ? g_RP.GetStartPos(&p) : g_RP.GetGoalPos(&p);
        if (set && disp && disp->SetCenter(0, p.lon, p.lat, 16))
            RedrawScreen(FALSE);
        ArmRouteAutoSelect();
    } else if (object == 36 || object == 39) {
        FitRoutePart(0);
    } else if (object == 37 || object == 40) {
        FitRoutePart(1);
    } else if (object == 38 || object == 41) {
        FitRoutePart(2);
    }
}

void CMainFrame::OnRouteChoiceButton(int object)
{
    int k = -1;
    if (object >= 9 && object <= 28) {
        k = (object - 9) / 10;
        for (int o : {10, 20, 9, 19})
            g_MugStage.SetObjectSelect(kMapMenu, 8, o, FALSE);
        g_MugStage.SetObjectSelect(kMapMenu, 8, 10 * k + 10, TRUE);
        g_MugStage.SetObjectSelect(kMapMenu, 8, 10 * k + 9, TRUE);
    } else if (object >= 31 && object <= 60) {
        k = (object - 31) / 10;
        for (int o : {32, 42, 52, 31, 41, 51})
            g_MugStage.SetObjectSelect(kMapMenu, 8, o, FALSE);
        g_MugStage.SetObjectSelect(kMapMenu, 8, 10 * k + 32, TRUE);
        g_MugStage.SetObjectSelect(kMapMenu, 8, 10 * k + 31, TRUE);
    }
    if (k >= 0) {
        g_RP.SetActiveRoute(static_cast<DWORD>(k));
        g_MugStage.SetObjectImageIndex(kMapMenu, 8, 2, 0);
        ShowRouteChoiceLabel(0, 0);
        for (int row : {7, 12, 17})
            g_MugStage.SetObjectEnable(kMapMenu, 7, row, TRUE);
        g_MugStage.SetObjectEnable(kMapMenu, 7, 7, FALSE);
        g_MugStage.SetObjectImageIndex(kMapMenu, 7, 2, 0);
        SetRouteInfoTitle(0);
        ShowRouteChoiceLabel(0, 1);
        RedrawScreen(FALSE);
        return;
    }
    if (object == 5) {
        TakeHighlightedRoute(1);
    } else if (object == 7) {
        if (ChoiceKeepsFirst(*this)) {
            g_RP.SetActiveRoute(0);
            g_RP.RouteSelect(0, 0);
        }
        UpdateMapMenu(52);
        UpdateMapMenu(16);
        SetMapStateOverView(0, 1);
        m_nRouteAutoSelectCount = -1;
        SetCarSync(1);
        if (const BYTE level = g_Profile.Byte(PS_FUNCTION, FUNCTION_ROUTE_LEVEL))
            SetMapLevel(level, 0);
        RedecideGuidePane();
        RedrawScreen(FALSE);
    } else if (object == 29 || object == 61) {
        UpdateMapMenu(52);
        const BYTE delay = g_Profile.Byte(PS_ROUTEOPT, kRouteOptAutoSelect);
        if (m_bOverView == 2 && ChoiceKeepsFirst(*this) && delay > 1)
            m_nRouteAutoSelectCount = delay;
        RedrawScreen(FALSE);
    }
}

void CMainFrame::OnPlacePopupButton(int object)
{
    if (object < 1 || object > 7)
        return;
    g_MugStage.SetGroupExclusive(kMapMenu, 20, FALSE);
    g_MugStage.SetGroupVisible(kMapMenu, 20, FALSE);
    if (object <= 3) {
        RouteToRegisteredPlace(object - 1, 0);
    } else if (object == 7) {
        m_nQuickStartCount = -1;
        g_MugStage.ClearAllCache();
        RedrawScreen(FALSE);
    }
}

void CMainFrame::OnActivePanelButton(int object)
{
    if (object >= 36 && object <= 38) {
        if (IsActiveMenuOpen())
            CloseActiveMenu(1, 1);
        RouteToRegisteredPlace(object - 36, 0);
    } else if (object < 35 && m_pActiveMenu) {
        m_pActiveMenu->OnObjectClick(object);
    }
}

void CMainFrame::CloseActiveMenu(int barBack, int dropResults)
{
    if (!IsActiveMenuOpen())
        return;
    // The bar's arrangement is kept: Screen first when it was edited, then the bar itself.
    if (m_pActiveMenu->m_bEditChanged)
        ProfileSave(g_Profile, PROFILE_SAVE_SCREEN);
    m_pActiveMenu->SaveToProfile();
    UpdateMapMenu(28);
    UpdateMapMenu(barBack ? 9 : 10);
    if (dropResults) {
        ClearSearchResultList();
        ResetSearchState();
    }
    PostBroadcast(BM_NOTIFY_1043, 0);
}
