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
#include "guidance/RGDataViewer.h"
#include "guidance/RGPaneViewer.h"
#include "mapscreen/ActiveMenu.h"
#include "mapscreen/LivingMapConst.h"
#include "mapscreen/MapWidgets.h"
#include "mapscreen/RouteSelectLog.h"
#include "modules/CModules.h"
#include "mug/MugStage.h"
#include "nav/CNavi.h"
#include "nav/CRouteSearch.h"

namespace {

constexpr DWORD kScreenRacingMap = 57;   // Screen byte: mini-map route view, 1 or 2
constexpr DWORD kFunctionTapPopup = 7;   // Function byte: the point popup after a tap moved the map
constexpr LPARAM kGuideOptionGuideMode = 54;

BYTE Highlighted()
{
    const BYTE active = g_RP.m_nActiveRoute;
    return active < 3 ? active : 0;
}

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
    if (g_RP.RouteSelect(1, 1))
        LogSelectedRoute();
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
        DWORD id = kRouteFree;
        {
            // The guided route's choice and its slot under one hold of the points' lock.
            CRouteSearch::PointGuard guard(g_RP);
            const BYTE guided = g_RP.m_nPrevRoute;
            if (guided < 3)
                id = g_RP.GetRouteFigures(guided).routeId;
        }
        if (part == 1 && g_RP.m_nWaypointCount > 0) {
            const int next = g_Navi.m_nNextWaypoint;
            fit = rman->GetRouteArea(id, next < 0 ? 0 : next + 1, &area) != 0;
        } else if (part == 2) {
            fit = rman->GetRouteArea(id, 0, &area) != 0;
        }
    }
    if (disp) {
        // Into the map the view's panels, keys and labels leave free, as the view fits it on entry.
        if (fit)
            FitInFreeMap(area);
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
        PlaySoundCue(0);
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
            if (g_RP.RouteSelect(0, 0))
                LogSelectedRoute();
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
        PlaySoundCue(0);
        RedrawScreen(FALSE);
        return;
    }
    if (object == 5) {
        TakeHighlightedRoute(1);
    } else if (object == 7) {
        if (ChoiceKeepsFirst(*this)) {
            g_RP.SetActiveRoute(0);
            if (g_RP.RouteSelect(0, 0))
                LogSelectedRoute();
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
    } else if (object <= 6) {
        if (m_pActiveMenu)
            m_pActiveMenu->OnCommand(object - 4, 0, ActiveMenu::CODE_BAR_BUTTON);
    } else {
        m_nQuickStartCount = -1;
        g_MugStage.ClearAllCache();
        RedrawScreen(FALSE);
    }
}

// The shortcut-bar panel's own objects as the bar's commands (index, code): the bar buttons
// (code 4), the panel's open and close (code 0, index 0 and 1), the page tabs (2), the panel
// buttons (1) and the mode button (6).
//   first object, last object, code, index of the first object
namespace {
struct BarObjects {
    int first, last, code, index;
};
constexpr BarObjects kBarObjects[] = {
    {3, 11, 4, 0}, {13, 13, 0, 1}, {14, 14, 6, 0}, {15, 18, 2, 0}, {19, 33, 1, 0}, {34, 34, 0, 0},
};
} // namespace

void CMainFrame::OnActivePanelButton(int object)
{
    const bool noFix = m_nGpsLevel == 6;
    if (object == 35) {
        BeginBusy();
        g_MugStage.SetGroupVisible(kMapMenu, 28, TRUE);
        g_MugStage.SetGroupExclusive(kMapMenu, 28, TRUE);
        FindNearestFacilities();
        EndBusy();
        if (noFix)
            PostMessage(m_hWnd, WM_USER_MAP_REFRESH, 0, 1);
    } else if (object >= 36 && object <= 38) {
        if (IsActiveMenuOpen())
            CloseActiveMenu(1, 1);
        RouteToRegisteredPlace(object - 36, 0);
    } else if (object == 39) {
        CloseActiveMenu(1, 1);
        BYTE& mode = g_Profile.Byte(PS_GUIDE, GUIDE_MODE);
        mode = mode == 0 ? 1 : 0;
        g_Modules.ChangeGuideWav();
        if (IVoiceGuide* voice = g_Modules.Voice())
            voice->PlayPrompt(mode == 1 ? u"CT00043" : u"CT00042");
        PostCommand(CMD_OPTION_GUIDE_CHANGED, kGuideOptionGuideMode);
        ProfileSave(g_Profile, PROFILE_SAVE_GUIDE);
        if (noFix)
            PostMessage(m_hWnd, WM_USER_MAP_REFRESH, 0, 1);
    } else if (object == 40) {
        if (m_pRGDataViewer)
            m_pRGDataViewer->ToggleTbtMode();
        CloseActiveMenu(1, 1);
        if (noFix)
            PostMessage(m_hWnd, WM_USER_MAP_REFRESH, 0, 1);
    } else if (m_pActiveMenu) {
        for (const BarObjects& row : kBarObjects)
            if (object >= row.first && object <= row.last) {
                m_pActiveMenu->OnCommand(row.index + object - row.first, 0, row.code);
                return;
            }
    }
}

// ---- Mini-map widget (group 16) ----

// The widget at its place of the small size, or below the guidance pane's control bar when that
// place is refused.
void CMainFrame::KeepMiniMapOnScreen()
{
    RECT place{};
    if (!g_MugStage.GetObjectRect(kMapMenu, 16, 1, &place))
        return;
    RECT clamped = place;
    if (ClampMiniMapRect(&clamped)) {
        MoveMiniMap(clamped.left, clamped.top);
    } else {
        RECT bar{};
        g_MugStage.GetObjectRect(kMapMenu, 2, 29, &bar);
        MoveMiniMap(place.left, bar.bottom);
    }
}

void CMainFrame::OnMiniMapButton(int object)
{
    BYTE& routeView = g_Profile.Byte(PS_SCREEN, kScreenRacingMap);
    if (object == 2) {
        if (m_nMiniMapState == 1) {
            UpdateMapMenu(48);
        } else {
            UpdateMapMenu(49);
            KeepMiniMapOnScreen();
        }
        PlaySoundCue(0);
    } else if (object == 3) {
        UpdateMapMenu(50);
    } else if (object == 4) {
        if (g_Navi.CurRGIndex() >= 0 && g_RP.m_nActiveRoute != kNoRoute && !m_bCarSync)
            SetCarSync(1);
        routeView = routeView == 1 ? 2 : 1;
    } else if (object == 0 || object == 5) {
        if (m_nMiniMapState == 0) {
            UpdateMapMenu(49);
            KeepMiniMapOnScreen();
        } else if (!(routeView == 1 && IsGuidanceOnRoute())) {
            IMapDisplay* display = g_Modules.Display();
            LonLat at{};
            const bool picked = display && m_pKoreaMap && m_pKoreaMap->ScreenToMap(m_ptRelease, &at);
            if (picked)
                m_ptMiniMapPick = POINT{at.lon, at.lat};
            if (picked && display->SetCenter(0, at.lon, at.lat, 16) == 1) {
                SetCarSync(0);
                StartMapReturnCountdown();
                if (m_bRgPane) {
                    HideRgPane(0);
                    if ((m_bRgPaneMode && m_bHighwayView) || m_bHighwayByUser)
                        LeaveHighwayView();
                }
                if (m_bTbtList)
                    HideTbtList(1);
                LonLat cursor{};
                if (display->GetCarPosition(0, &cursor)) {
                    m_ptMapCursor.x = cursor.lon;
                    m_ptMapCursor.y = cursor.lat;
                }
                if (!m_bCarSync && !IsActiveMenuOpen() && !m_bSearchOnMap && !m_bMapCovered &&
                    g_Profile.Byte(PS_FUNCTION, kFunctionTapPopup) && m_bOverView == 0)
                    ShowPointPopup(1);
            }
        }
        if (object == 0)
            PlaySoundCue(0);
    } else if (object < 35 && m_pActiveMenu) {
        m_pActiveMenu->OnObjectClick(object);
    }
    if (m_nScreenState == 1 && !m_bMenuMapView)
        return;
    InvalidateRect(m_hWnd, nullptr, FALSE);
    UpdateWindow(m_hWnd);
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
    YieldTpegSumToShortcutPanel(0);
    UpdateMapMenu(barBack ? 9 : 10);
    if (dropResults) {
        ClearSearchResultList();
        ResetSearchState();
    }
    m_pActiveMenu->m_nPanelCommand = -1;
    PostBroadcast(BM_NOTIFY_1043, 0);
}
