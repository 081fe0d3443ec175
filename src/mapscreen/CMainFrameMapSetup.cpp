// The map screen's set-up at start-up and the small hooks that bring the scene "MapMenu" up to
// date when route control, the menus or the map buttons change the situation: InitMapMenu, the
// route hooks OnRouteSet and OnRouteCleared, the cover switch SetMapCovered, ReturnToCarPosition,
// the second button set SetQuickButtons and the direct menu opening ShowMenuAtDepth.
#include "app/Broadcast.h"
#include "app/CMainFrame.h"
#include "app/FrameRouteView.h"
#include "base/DebugLog.h"
#include "base/Profile.h"
#include "base/ProfileFile.h"
#include "base/ProfileLayout.h"
#include "guidance/RGPaneViewer.h"
#include "mapscreen/ActiveMenu.h"
#include "mapscreen/MapWidgets.h"
#include "modules/CModules.h"
#include "mug/MugStage.h"
#include "nav/CGps.h"
#include "nav/CNavi.h"
#include "nav/CRouteSearch.h"
#include "platform/Clock.h"

namespace {

constexpr const char16_t* kMapSetupScene = u"MapMenu";

RECT MapSetupObjectRect(int g, int o)
{
    RECT r{};
    g_MugStage.GetObjectRect(kMapSetupScene, g, o, &r);
    return r;
}

bool MapSetupNoTrafficFeatures(int mode) { return mode == 99 || mode == 90 || mode == 91; }

} // namespace

void CMainFrame::InitMapMenu()
{
    MugStage& s = g_MugStage;
    // 1. Drawing interface, the base arrangement, the zoom controls. The drawing engine is set
    // under the stage's lock, which the window's thread draws the start-up screen under meanwhile;
    // the lock is not held beyond it, since arranging the map screen may wait on the window's
    // thread (a view applied repaints the window) and that thread would wait on the lock.
    s.Lock();
    MugStage::SetDrawInterface(g_Modules.Graphics());
    s.Unlock();
    UpdateMapMenu(1);
    UpdateZoomControls();
    // 2. The GPS icon.
    if (m_bGpsStatusIcon == 1)
        s.SetObjectImageIndex(kMapSetupScene, 4, 4, (g_Gps.m_dwDrStatus & 1) ? 14 : 16);
    else
        s.SetObjectImageIndex(kMapSetupScene, 4, 4, static_cast<BYTE>(2 * m_nGpsLevel));
    // 3. The overlay group with its panels closed.
    s.SetGroupVisible(kMapSetupScene, 0, 1);
    s.SetObjectRangeVisible(kMapSetupScene, 0, 34, 36, 0);
    s.SetObjectVisible(kMapSetupScene, 4, 43, 0);
    s.SetObjectRangeVisible(kMapSetupScene, 0, 1, 4, 0);
    if (g_Profile.Byte(PS_SCREEN, 55) == 0)
        s.SetObjectRangeVisible(kMapSetupScene, 0, 8, 9, 0);
    s.SetObjectRangeVisible(kMapSetupScene, 0, 6, 7, 0);
    s.SetObjectRangeVisible(kMapSetupScene, 0, 10, 27, 0);
    s.SetObjectRangeVisible(kMapSetupScene, 0, 37, 39, 0);
    s.SetObjectRangeVisible(kMapSetupScene, 4, 24, 25, 0);
    s.SetObjectEnable(kMapSetupScene, 6, 11, 0);
    s.SetObjectEnable(kMapSetupScene, 6, 26, 0);
    UpdateMapMenu(26);
    // 4. The shortcut panel's frame, the traffic clock, the wait popup's picture, the marker targets.
    m_rcShortcutPanel = MapSetupObjectRect(14, 0);
    m_rcShortcutToggles = MapSetupObjectRect(14, 34);
    if (m_pActiveMenu)
        m_pActiveMenu->SetPanelFrame(m_rcShortcutPanel);
    s.SetObjectVisible(kMapSetupScene, 4, 11, 0);
    s.SetObjectTwoLineText(0, kMapSetupScene, 4, 39, u"--:--", nullptr, 0, 0);
    m_dwTrafficClockWord = 0;
    s.SetObjectResBitmap(u"MENU_COMMON_CONTROL", 5, 2, u"icon_loading");
    m_rcMarkerTarget[0] = MapSetupObjectRect(18, 0);
    m_rcMarkerTarget[1] = MapSetupObjectRect(18, 8);
    // 5. The zoom and compass buttons redraw together.
    s.LinkObject(kMapSetupScene, 4, 1, 3);
    s.LinkObjectPair(kMapSetupScene, 4, 1, 2, 3);
    // 6. The traffic calendar follows its frame when dragged.
    s.SetGroupVisible(kMapSetupScene, 21, 0);
    const RECT calendar = MapSetupObjectRect(21, 0);
    s.SetObjectRangeDragOrigin(kMapSetupScene, 21, 1, 15, calendar.left, calendar.top);
    // 7. The speed read-out.
    s.SetObjectResBitmap(kMapSetupScene, 0, 8, u"icon_number_yellow");
    s.SetObjectVisible(kMapSetupScene, 0, 9, 0);
    UpdateSpeedText();
    s.SetObjectVisible(kMapSetupScene, 0, 0, 0);
    // 8. The alert panel's rectangles and the objects that move with it.
    m_rcAlertPanel = MapSetupObjectRect(0, 3);
    for (int i = 0; i < 13; ++i)
        m_rcAlertObjects[i] = MapSetupObjectRect(0, 10 + i);
    const RECT o13 = MapSetupObjectRect(0, 13), o24 = MapSetupObjectRect(0, 24), o19 = MapSetupObjectRect(0, 19);
    m_ptAlertBadgeOffset = POINT{o24.left - o13.left, o24.top - o13.top};
    s.SetObjectRangeDragOrigin(kMapSetupScene, 0, 14, 15, o13.left, o13.top);
    s.SetObjectRangeDragOrigin(kMapSetupScene, 0, 20, 22, o19.left, o19.top);
    s.LinkObjectPair(kMapSetupScene, 0, 20, 21, 22);
    // 9. The overview mini-map.
    s.SetGroupVisible(kMapSetupScene, 16, 1);
    ShowMiniMap(g_Profile.Byte(PS_SCREEN, 57), 1);
    // 10. The clock at its kept place, hidden until it shows itself.
    s.SetGroupVisible(kMapSetupScene, 17, 1);
    s.SetObjectDraggable(kMapSetupScene, 17, 0, 1);
    const RECT clock = MapSetupObjectRect(17, 0);
    s.MoveObjectPosEx2(kMapSetupScene, 17, 0, 11, g_Profile.GetI32(PS_SCREEN, 0) - clock.left,
                       g_Profile.GetI32(PS_SCREEN, 4) - clock.top);
    s.SetObjectRangeVisible(kMapSetupScene, 17, 0, 11, 0);
    // 11. Objects that never take a press.
    s.SetObjectMask(kMapSetupScene, 4, 23, 1);
    s.SetObjectMask(kMapSetupScene, 15, 33, 1);
    // 12. The ticker.
    if (m_nTrafficMode == kTrafficModeNone) {
        s.SetGroupVisible(kMapSetupScene, 24, 0);
        for (int o : {0, 12, 27})
            s.SetObjectMask(kMapSetupScene, 6, o, 1);
        s.SetObjectRangeMask(kMapSetupScene, 6, 2, 3, 1);
    } else {
        if (g_Modules.m_nRtmState != 0 || g_Modules.m_nNwsState != 0) {
            s.SetObjectDraggable(kMapSetupScene, 24, 2, 1);
            s.SetObjectDraggable(kMapSetupScene, 24, 5, 1);
            SetTickerStyle(g_Profile.GetI32(PS_TRAFFIC, 8));
        }
        s.SetGroupVisible(kMapSetupScene, 24, 0);
    }
    // 13. The simulation knob, the layout rectangles as loaded (without them the full-map layout
    //     would shrink the speed read-out and the lane strip to nothing); the closed panels.
    m_rcSimKnob = MapSetupObjectRect(10, 14);
    StoreLayoutRects();
    s.SetObjectVisible(kMapSetupScene, 5, 14, 0);
    s.SetObjectVisible(kMapSetupScene, 5, 13, 0);
    s.SetObjectVisible(kMapSetupScene, 11, 28, 0);
    // 14. The traffic clock's reception frame and the traffic-summary switch text.
    if (!MapSetupNoTrafficFeatures(m_nTrafficMode)) {
        s.SetObjectImageIndex(kMapSetupScene, 4, 39, m_nTrafficState == 2 ? 2 : 0);
        const int block = 100 * (g_Profile.Byte(PS_GUIDE, 520) ? 1 : 0);
        s.SetObjectText(kMapSetupScene, 26, 2, g_Profile.Byte(PS_GUIDE, block + 72) == 0 ? u"자동전환" : u"수동전환");
    }
    // 15. Panels closed; the route-choice rows ready; the distance rows redraw in pairs.
    for (int g : {27, 28, 8})
        s.SetGroupVisible(kMapSetupScene, g, 0);
    s.SetObjectRangeVisible(kMapSetupScene, 8, 1, 61, 1);
    s.SetGroupVisible(kMapSetupScene, 25, 0);
    s.SetObjectRangeVisible(kMapSetupScene, 4, 39, 42, 0);
    s.SetObjectVisible(kMapSetupScene, 10, 17, 0);
    s.LinkObject(kMapSetupScene, 7, 36, 39);
    s.LinkObject(kMapSetupScene, 7, 37, 40);
    s.LinkObject(kMapSetupScene, 7, 38, 41);
    // 16. The shortcut panel's traffic entry.
    if (MapSetupNoTrafficFeatures(m_nTrafficMode)) {
        const RECT r = MapSetupObjectRect(14, 17);
        s.SetObjectRect(kMapSetupScene, 14, 18, r.left, r.top, r.right, r.bottom);
        s.SetObjectMask(kMapSetupScene, 14, 17, 1);
        s.SetObjectResBitmap(kMapSetupScene, 14, 12, u"bg_active2");
    } else if (m_nTrafficMode == 1) {
        s.SetObjectImageIndex(kMapSetupScene, 14, 17, 12);
    }
    // 17. The turn panel's digit strips.
    s.SetObjectResBitmap(kMapSetupScene, 11, 4, u"guide_s_num");
    s.SetObjectResBitmap(kMapSetupScene, 11, 12, u"guide_s_num");
    s.SetObjectResBitmap(kMapSetupScene, 11, 20, u"guide_num");
    s.SetGroupVisible(kMapSetupScene, 29, 0);
}

void CMainFrame::OnRouteSet()
{
    // The last trip's arrival panel goes with its count-down when a new route is taken: the taps
    // that reach the map under it can start guidance, whose turn panel it would cover.
    if (m_nDriveInfoCount > 0) {
        m_nDriveInfoCount = -1;
        m_stArrivalTime = SYSTEMTIME{};
        UpdateDriveInfoPanel(0, 0, 0);
    }
    UpdateMapMenu(7);
    UpdateMapMenu(31);
    g_Gps.GetLocalTime(&m_stRouteSetTime);
    if (m_nDragPoint != -1) {
        // Every waypoint's flag back to its plain state where the waypoint lies.
        if (IMapDisplay* display = g_Modules.Display())
            for (int n = 0; n < RouteView().waypointCount; ++n) {
                LonLat pos{};
                if (g_RP.GetWaypointPos(n, &pos))
                    display->SetRoutePointMark(2 + n, pos.lon, pos.lat, 0, 0);
            }
        m_nDragPoint = -1;
        m_bRoutePointDrag = 0;
        m_nWaypointMarkState = 0;
    }
    if (m_pCurMenu && m_nMenuStack[m_nMenuDepth] == MENUID_SEARCH_ONROUTE)
        m_pCurMenu->ResearchOnRoute(1);
}

// The shortcut panel closes with its settings kept, and the along-route results leave the map.
void CMainFrame::CloseShortcutPanelAndResults()
{
    if (m_pActiveMenu) {
        if (m_pActiveMenu->m_bEditChanged)
            ProfileSave(g_Profile, PROFILE_SAVE_SCREEN);
        m_pActiveMenu->SaveToProfile();
    }
    UpdateMapMenu(28);
    UpdateMapMenu(9);
    ClearSearchResultList();
    PostBroadcast(BM_NOTIFY_1043, 0);
}

void CMainFrame::OnRouteCleared()
{
    if (m_pRGPaneViewer)
        m_pRGPaneViewer->ClearHighwayItems();
    if (m_nSearchMode == 1) {
        if (IsActiveMenuOpen())
            CloseShortcutPanelAndResults();
        else if (m_bSearchOnMap) {
            ClearSearchMarkers();
            UpdateMapMenu(54);
        }
        else
            UpdateMapMenu(9);
    }
    g_MugStage.SetObjectRangeVisible(kMapSetupScene, 0, 26, 27, 0);
    m_nCoursePlacesGiven = 0;
    if (m_pKoreaMap)
        m_pKoreaMap->Reset();
    UpdateMapMenu(8);
    UpdateMapMenu(31);
    UpdateMapMenu(40);
    m_stRouteSetTime = SYSTEMTIME{};
}

void CMainFrame::SetMapCovered(int covered, int kind)
{
    covered = covered ? 1 : 0;
    if (covered == static_cast<int>(m_bMapCovered))
        return;
    PostBroadcast(BM_NOTIFY_1022, covered);
    if (g_Profile.Byte(PS_SCREEN, 56) && m_bClockFeature)
        g_MugStage.SetObjectRangeVisible(kMapSetupScene, 17, 0, 11, !covered && IsGpsClockKnown());
    m_nCoverKind = kind;
    if (!covered) {
        UpdateMapMenu(14);
    } else {
        UpdateMapMenu(13);
        if (kind)
            UpdateZoomControls();
    }
    m_bMapCovered = covered;
    if (m_nScreenState == 0 && m_nTrafficMode != kTrafficModeNone && m_pTpegSignal)
        m_pTpegSignal->m_bVisible = !covered && m_bMapButtons;
    const bool buttons = !covered && m_bMapButtons;
    g_MugStage.SetObjectVisible(kMapSetupScene, 4, 1, buttons);
    g_MugStage.SetObjectVisible(kMapSetupScene, 4, 4, buttons && m_bCarSync);
    g_MugStage.SetObjectVisible(kMapSetupScene, 4, 9, buttons && !m_bCarSync);
    if (m_bMapButtons)
        g_MugStage.SetObjectRangeVisible(kMapSetupScene, 4, 5, 6, !covered);
    if (m_bPointPopup) {
        ClosePointPopup(1);
        return;
    }
    if (!covered && GetNaviState() > 1 && !m_bRgPane && (m_bHighwayPaneMode || m_bRgPaneRequested))
        g_Navi.ResetPaneCursors();
}

void CMainFrame::ReturnToCarPosition()
{
    if (m_nSimulationType == 1 && m_nSimStepCount != -1)
        return;
    if (m_bLongPressIndicator == 1)
        g_MugStage.SetGroupVisible(kMapSetupScene, 13, 0);
    ClosePointPopup(1);
    SetMapCovered(0, 0);
    if (!m_bCarSync)
        SetCarSync(1);
    if (m_nSearchKind != -1 &&
        ((!m_bSearchOnMap && m_nSearchMode == 3 && m_nSearchCount > 0) ||
         (m_bSearchOnMap && m_nSearchMode == 0 && GetMapLevel() >= 5)))
        DrawSearchResultMarkers();
    if (m_bSimulationStart)
        UpdateMapMenu(8);
    RedrawScreen(FALSE);
}

void CMainFrame::SetQuickButtons(int on)
{
    on = on ? 1 : 0;
    if (m_nScreenState == 3 || (m_nScreenState == 4 && on == 0) || on == static_cast<int>(m_bQuickButtons))
        return;
    m_bQuickButtons = on;
    UpdateMapMenu(on ? 55 : 56);
    PostBroadcast(BM_NOTIFY_MAP_BUTTONS, on);
}

void CMainFrame::ShowMenuAtDepth(int id, int depth, LPARAM parameter)
{
    if (id < 0 || id >= MENU_TABLE_SIZE || depth < 0 || depth >= MENU_TABLE_SIZE || !m_pMenuTable[id])
        return;
    m_dwMenuShowTick = GetTickCount();
    SetMapCovered(0, 0);
    ClosePointPopup(0);
    ClearDisplayCaches(u"@@ ClearDispParcel MainFrame::ShowA", u"@@ ClearCacheAll::ShowMenuA");
    if (m_nScreenState != 1)
        DestroyInstant();
    m_nMenuDepth = depth;
    m_nMenuStack[depth] = id;
    m_pCurMenu = m_pMenuTable[id];
    m_nScreenState = 1;
    if (depth == 0) {
        if (IsActiveMenuOpen())
            CloseShortcutPanelAndResults();
        PostBroadcast(BM_NOTIFY_MENU_SHOW, 0);
    }
    EnterCurrentMenu(parameter);
}
