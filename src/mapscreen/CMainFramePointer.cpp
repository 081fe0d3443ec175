// Pointer input on the map screen: press and release decide, press by press, whether a touch
// belongs to the start notice, a popup of the stage, a menu over the map, a marker, a route point
// being moved, or the map itself (tap or pan). The moves in between belong to the move handler.
#include "app/CMainFrame.h"
#include "app/PopupWindows.h"
#include "base/DebugLog.h"
#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "mapscreen/LivingMapConst.h"
#include "modules/CModules.h"
#include "modules/RouteRecords.h"
#include "mapscreen/StageCallbacks.h"
#include "mug/MugStage.h"
#include "nav/CNavi.h"
#include "nav/CRouteSearch.h"
#include "platform/Clock.h"

#include <cstdlib>


namespace {

constexpr DWORD kPressGuardMs = 300;
constexpr int kBounceSlop = 20; // a bounce lands this near the press before it, on both axes
constexpr UINT_PTR kLongPressTimer = 12;
constexpr int kTapSlop = 7;              // a release nearer than this on both axes is a tap
constexpr int kCornerSize = 41;          // notice screen: the top-left corner
constexpr int kCornerTapsToCapture = 4;
constexpr int kHeldTapX = 20, kHeldTapY = 30; // a tap on a held waypoint
constexpr int kFocusHalf = 20;
constexpr int kLongPressGroup = 13;
constexpr DWORD kFunctionPopupOnTap = 7;
constexpr WPARAM kRouteReqDrag = 106;
constexpr int kGrabMinLevel = 6;       // route points are grabbed above level 5 only
constexpr int kPointerPreviewView = 2; // the display's view of a menu's live map

int X(LPARAM lParam) { return static_cast<short>(LOWORD(lParam)); }
int Y(LPARAM lParam) { return static_cast<short>(HIWORD(lParam)); }

bool TrafficLayerOff(int mode)
{
    return mode == 99 || mode == 90 || mode == 91;
}

bool RouteActive()
{
    return g_RP.m_nActiveRoute != kNoRoute;
}

// The screen point of route point mark n (0 start, 1 goal, 2 + k waypoint k).
bool MarkPoint(int mark, POINT* pt, LonLat* pos)
{
    IMapDisplay* display = g_Modules.Display();
    if (!display)
        return false;
    const int found = mark == 0 ? g_RP.GetStartPos(pos) : mark == 1 ? g_RP.GetGoalPos(pos) : g_RP.GetWaypointPos(mark - 2, pos);
    return found && display->MapToScreen(0, pos, pt);
}

// Whether waypoint k is still the one dragged (its position then): the box's loop may have let
// the route's waypoints change (another program, a finished search), and another waypoint at k
// must not be moved in its place.
bool SameWaypoint(int k, const LonLat& then)
{
    LonLat now{};
    if (!g_RP.GetWaypointPos(k, &now) || now.lon != then.lon || now.lat != then.lat) {
        DebugLog(u"{Pointer} waypoint %d changed under the question: not moved\n", k);
        return false;
    }
    return true;
}

bool OnMark(int x, int y, const POINT& mk)
{
    return std::abs(x - mk.x) < 21 && y >= mk.y - 37 && y <= mk.y;
}

} // namespace

LRESULT CMainFrame::OnLButtonDown(WPARAM, LPARAM lParam)
{
    const int x = X(lParam), y = Y(lParam);
    if (m_nScreenState == 1) {
        if (m_bPaintPending) {
            DebugLog(u"{Pointer} press (%d, %d) dropped: the menu is not drawn yet\n", x, y);
            return 0;
        }
    } else {
        m_bPaintPending = 0;
    }
    // A bounce is judged by when and where the press was made: a press that waited in the queue
    // behind slow work is still the driver's tap when it came a hand's pace after the last one.
    const DWORD made = GetMessageTime();
    const DWORD since = made - m_dwLastPressTick;
    const bool bounce = since < kPressGuardMs && std::abs(x - m_ptLastPress.x) < kBounceSlop &&
                        std::abs(y - m_ptLastPress.y) < kBounceSlop;
    if (bounce || m_nStartupPhase != 2) {
        if (bounce)
            DebugLog(u"{Pointer} press (%d, %d) dropped: %u ms after the last one there\n", x, y, static_cast<unsigned>(since));
        else
            DebugLog(u"{Pointer} press (%d, %d) dropped: the start-up is not over\n", x, y);
        m_bIgnorePress = 1;
        return 0;
    }
    m_dwLastPressTick = made;
    m_ptLastPress = POINT{x, y};
    m_bIgnorePress = 0;
    if (m_bDisclaimer) {
        m_bDisclaimerAccepted = 1;
        return 0;
    }
    if (IsMsgBoxVisible() || IsWaitPopupVisible())
        return 0;
    if (m_bDriveInfoPanel) {
        m_bDriveInfoPanel = 0;
        UpdateDriveInfoPanel(0, 0, 0);
        ForceGuidePanelRefresh();
        RedrawScreen(FALSE);
        return 0;
    }
    g_bLongPress = 0;
    g_nLongPressTicks = 0;
    g_ptPressDown = POINT{x, y};
    SetTimer(m_hWnd, kLongPressTimer, kLongPressPeriod, &LongPressTimerProc);
    if (m_bOverlayImageShown) {
        UpdateMapMenu(39);
        if (m_bGuideImageShown)
            g_MugStage.SetObjectVisible(kMapMenu, 4, 25, TRUE);
        m_bOverlayImageShown = 0;
        return 0;
    }
    if (m_nScreenState == 0 || m_nScreenState == 5) {
        if (g_MugStage.OnLButtonDown(x, y) != -1) {
            g_ptPointer = POINT{x, y};
            return 0;
        }
    } else if (m_nScreenState == 3 || m_nScreenState == 4) {
        return 0;
    }
    m_ptDragLast = POINT{x, y};
    if (m_nScreenState == 1) {
        if (IsMenuMapHit(x, y)) {
            m_nPressTarget = 2;
            const int r = g_MugStage.OnLButtonDown(x, y);
            if (r != -1 && r != -3)
                return 0;
        } else if (StagePressInMenu(x, y)) {
            m_nPressTarget = 1;
            return 0;
        }
    }
    if (IsCarMarkHit(x, y, 1))
        return 0;
    if (HitRoutePointMark(x, y))
        return 0;
    HitTestPoliceMarker(x, y);
    if (m_nTrafficMode != kTrafficModeNone)
        HitRtmIcon(x, y);
    HitSearchMarker(x, y);
    g_ptPointer = POINT{x, y};
    m_ptDragStart = POINT{x, y};
    m_bMapPress = 1;
    ArmRouteAutoSelect();
    SetCapture(m_hWnd);
    return 0;
}

LRESULT CMainFrame::OnLButtonUp(WPARAM wParam, LPARAM lParam)
{
    // The moves still queued before the next press are stale and go; the next taps, whole, stay
    // (they may have waited behind slow work), and so do commands, results and fixes.
    MSG pending;
    while (PeekMessage(&pending, m_hWnd, WM_MOUSEMOVE, WM_LBUTTONDBLCLK, PM_NOREMOVE) &&
           pending.message == WM_MOUSEMOVE)
        PeekMessage(&pending, m_hWnd, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE);
    const bool timed = KillTimer(m_hWnd, kLongPressTimer) != 0;
    m_bAutoScrolling = 0;
    m_bButtonRepeat = 0;
    if (m_bIgnorePress)
        return 0;
    // Held long enough by when the press and the release were made, though the ticks never came.
    if (timed)
        CountLongPressHeld(GetMessageTime() - m_dwLastPressTick);
    const int x = X(lParam), y = Y(lParam);

    auto body = [&] {
        if (m_bDisclaimer) {
            if (x < kCornerSize && y < kCornerSize) {
                if (++m_nCornerTaps == kCornerTapsToCapture)
                    RunCaptureProgram();
            } else if (m_bDisclaimerAccepted) {
                PlaySoundCue(0);
                m_nStartupCount = 0;
            }
            return;
        }
        if (IsWaitPopupVisible() || IsMsgBoxVisible())
            return;
        if (m_nScreenState == 0 || m_nScreenState == 5) {
            m_ptRelease = POINT{x, y};
            if (g_MugStage.OnLButtonUp(x, y) != -1) {
                if (g_bLongPress)
                    RedrawMap(0);
                return;
            }
        } else {
            // A press on the menu's map keeps the release the map's (the hit test reads the target).
            const bool onMenuMap = IsMenuMapHit(x, y) != 0;
            const BYTE target = m_nPressTarget;
            m_nPressTarget = 0;
            if (!onMenuMap) {
                if (StageReleaseInMenu(x, y))
                    return;
                if (target == 2 && g_MugStage.OnLButtonUp(x, y) != -1)
                    return;
            } else {
                if (target == 1 && StageReleaseInMenu(x, y))
                    return;
                const int r = g_MugStage.OnLButtonUp(x, y);
                if (r != -1 && r != -3)
                    return;
            }
        }
        if (m_nMenuImage == 3 && OnPoliceMarkerTap(x, y))
            return;
        if (m_nTrafficMode != kTrafficModeNone && OnRtmIconClick(x, y))
            return;
        if (OnSearchMarkerClick(x, y))
            return;
        if (IsCarMarkHit(x, y, 0)) {
            OnCarMarkClick(x, y);
            return;
        }
        if (m_bRoutePointDrag)
            ReleaseRoutePointMove(x, y);
        if (m_bMapPress)
            ReleaseMapPress(x, y);
    };
    body();
    if (m_bMapDragged) {
        // The move handler dragged the map and the release went elsewhere: its drag picture goes,
        // the composed map comes back.
        m_bMapDragged = 0;
        if (IGraphics* g = g_Modules.Graphics())
            g->SetDrawMode(0);
        RedrawScreen(FALSE);
    }
    return DefWindowProc(WM_LBUTTONUP, wParam, lParam);
}

int CMainFrame::AskMsgBox(const char16_t* text, int first, int second)
{
    return MsgBoxDoModal(g_pMsgBox, text, nullptr, first, second);
}

int CMainFrame::IsCarMarkHit(int x, int y, int press)
{
    // A menu showing the map and the guidance pane leave the car mark untouchable.
    if (m_bMenuMapView || m_bRgPane)
        return 0;
    IMapDisplay* display = g_Modules.Display();
    // The display's rectangle: left, lower edge, right, upper edge. The shortcut bar, while it is
    // open over the map, keeps the car mark from taking the touch.
    RECT car{};
    const bool on = display && !m_bOverView && display->HitTest(0, &car, press) && x >= car.left &&
                    x <= car.right && y >= car.bottom && y <= car.top && !IsActiveMenuOpen();
    if (press) {
        m_bCarMarkPressed = on ? 1 : 0;
        if (on)
            PlaySoundCue(0);
        return on ? 1 : 0;
    }
    const bool both = on && m_bCarMarkPressed;
    m_bCarMarkPressed = 0;
    return both ? 1 : 0;
}

// The flag of a route point stands above its point: the start's and the goal's centred on it, a
// waypoint's above and to the right of it.
static bool OnPointFlag(int mark, int x, int y, const POINT& flag)
{
    if (mark < 2)
        return std::abs(x - flag.x) <= 21 && y >= flag.y - 38 && y <= flag.y;
    return x >= flag.x - 21 && x <= flag.x + 32 && y >= flag.y - 72 && y <= flag.y;
}

int CMainFrame::HitRoutePointMark(int x, int y)
{
    m_bRoutePointDrag = 0;
    IMapDisplay* display = g_Modules.Display();
    if (!display || m_bSimulationStart || m_bMenuMapView || m_bOverView != 0 || GetMapLevel() < kGrabMinLevel ||
        display->IsOptionOn(0))
        return 0;
    // The start and the goal first, then every waypoint; the last flag hit wins.
    int hit = -1;
    for (int mark = 0; mark < 2 + kMaxWaypoints; ++mark) {
        POINT pt{};
        LonLat pos{};
        if (!MarkPoint(mark, &pt, &pos))
            continue;
        if (OnPointFlag(mark, x, y, pt))
            hit = mark;
        if (mark >= 2 && m_nDragPoint >= 0)
            display->SetRoutePointMark(mark, pos.lon, pos.lat, 0, 0);
    }
    if (hit < 0) {
        m_nDragPoint = -1;
        m_nWaypointMarkState = 0;
        return 0;
    }
    DebugLog(u"{Map} route flag %d pressed\n", hit);
    m_bRoutePointDrag = 1;
    m_nDragPoint = hit;
    m_rcDragFocus = RECT{x - kFocusHalf, y - kFocusHalf, x + kFocusHalf, y + kFocusHalf};
    m_ptDragStart = POINT{x, y};
    return 1;
}

void CMainFrame::ReleaseRoutePointMove(int x, int y)
{
    if (m_bOverView != 0 || IsMsgBoxVisible() || IsWaitPopupVisible())
        return;
    if (m_bDragFocusShown) {
        HDC dc = GetDC(m_hWnd);
        DrawFocusRect(dc, &m_rcDragFocus);
        ReleaseDC(m_hWnd, dc);
        m_bDragFocusShown = 0;
    }
    IMapDisplay* display = g_Modules.Display();
    const bool route = RouteActive();
    bool moved = false;
    bool relocated = false;
    LonLat at{};
    const bool haveAt = display && display->ScreenToMap(0, x, y, &at);
    const int mark = m_nDragPoint;
    if (mark == 0 || mark == 1) {
        const char16_t* question = route ? u"경로를 재탐색 하시겠습니까?"
                                         : mark == 0 ? u"출발지를 이동하시겠습니까?" : u"목적지를 이동하시겠습니까?";
        if (AskMsgBox(question, MSGBOX_BTN_YES, MSGBOX_BTN_NO) == MSGBOX_YES && haveAt) {
            if (mark == 0) {
                g_RP.ClearStart();
                g_RP.SetStartPos(&at, 1);
            } else {
                g_RP.ClearGoal();
                g_RP.SetGoalPos(&at, 0, 0);
            }
            moved = true;
        }
    } else if (mark >= 2) {
        POINT mk{};
        LonLat pos{};
        const bool shown = MarkPoint(mark, &mk, &pos);
        if (m_nWaypointMarkState == 1) {
            if (shown && std::abs(x - (mk.x + 15)) < 17 && y >= mk.y - 74 && y <= mk.y - 41) {
                if (display)
                    display->SetRoutePointMark(mark, pos.lon, pos.lat, 2, 0);
                m_nWaypointMarkState = 0;
                g_RP.DeleteWaypoint(mark - 2);
                moved = true;
            } else if (shown && OnMark(x, y, mk)) {
                if (display)
                    display->SetRoutePointMark(mark, pos.lon, pos.lat, 0, 0);
                m_nWaypointMarkState = 2;
            }
        } else if (std::abs(x - m_ptDragStart.x) <= kHeldTapX && std::abs(y - m_ptDragStart.y) <= kHeldTapY) {
            if (display && shown)
                display->SetRoutePointMark(mark, pos.lon, pos.lat, 1, 0);
            m_nWaypointMarkState = 1;
        } else if (AskMsgBox(route ? u"경로를 재탐색 하시겠습니까?" : u"경유지를 이동하시겠습니까?", MSGBOX_BTN_YES,
                             MSGBOX_BTN_NO) == MSGBOX_YES && haveAt && SameWaypoint(mark - 2, pos)) {
            g_RP.DeleteWaypoint(mark - 2);
            g_RP.AddWaypointPos(&at, 0, 0, 0);
            moved = true;
            relocated = true;
        }
    }
    m_bRoutePointDrag = 0;
    m_bDragMoved = 0;
    m_ptDragStart = POINT{x, y};
    RedrawScreen(FALSE);
    if (g_RP.GetGoalPos(nullptr) && moved && (m_nWaypointMarkState == 0 || relocated)) {
        ClosePointPopup(0);
        CloseActiveMenu(1, 1);
        UpdateMapMenu(54);
        if (!IsActiveMenuOpen() && !m_bSearchOnMap)
            UpdateMapMenu(9);
        m_nWaypointMarkState = 0;
        SendMessage(m_hWnd, WM_USER_ROUTE_SEARCH, kRouteReqDrag, 0);
    }
}

void CMainFrame::ReleaseMapPress(int x, int y)
{
    ReleaseCapture();
    if (m_bTrafficButton && !TrafficLayerOff(m_nTrafficMode))
        m_nTrafficLayerCount = 60;
    IMapDisplay* display = g_Modules.Display();
    bool moved = false;
    // A tap closes the guidance pane and the turn list and brings the map back to the car.
    auto closePanes = [&] {
        if (m_bRgPane) {
            HideRgPane(0);
            if ((m_bHighwayPaneMode && m_bHighwayView) || m_bHighwayByUser)
                LeaveHighwayView();
            SetCarSync(1);
        }
        if (m_bTbtList) {
            m_bTbtMode = 0;
            HideTbtList(1);
            m_bMapPress = 0;
            SetCarSync(1);
        }
    };
    // A menu's live map is the display's preview view: its taps and drags move that map and its
    // cursor, never the main map kept for the return from the menu.
    const int view = m_bMenuMapView ? kPointerPreviewView : 0;
    if (std::abs(x - m_ptDragStart.x) < kTapSlop && std::abs(y - m_ptDragStart.y) < kTapSlop) {
        LonLat pos{};
        if (display && display->ScreenToMap(view, x, y, &pos)) {
            (m_bMenuMapView ? m_ptMenuMapCursor : m_ptMapCursor) = POINT{pos.lon, pos.lat};
            if (!g_bLongPress) {
                moved = display->SetCenter(view, pos.lon, pos.lat, 0) == 1;
                if (moved) {
                    SetCarSync(0);
                    StartMapReturnCountdown();
                    closePanes();
                    if (!m_bCarSync && !IsActiveMenuOpen() && (!m_bMapCovered || m_nCoverKind == 1) && m_bOverView == 0) {
                        if (g_Profile.Byte(PS_FUNCTION, kFunctionPopupOnTap))
                            ShowPointPopup(0);
                        else
                            SetMapCovered(0, 0);
                    }
                }
            } else {
                g_MugStage.SetGroupVisible(kMapMenu, kLongPressGroup, FALSE);
                g_bLongPress = 0;
                moved = true;
            }
        } else {
            closePanes();
        }
    } else {
        // The move handler already let the map follow the finger beyond its threshold; a shorter
        // drag is scrolled here (the display moves its picture by the finger's shift).
        moved = m_bMapDragged || (display && display->ScrollBy(view, x - m_ptDragStart.x, y - m_ptDragStart.y, 0));
        if (m_bMapDragged) {
            // The drag ends here: its picture goes before the map is composed again, once.
            m_bMapDragged = 0;
            if (IGraphics* g = g_Modules.Graphics())
                g->SetDrawMode(0);
        }
        if (moved) {
            LonLat centre{};
            if (!m_bMenuMapView)
                ReadMapCentre();
            else if (display && display->GetCarPosition(view, &centre))
                m_ptMenuMapCursor = POINT{centre.lon, centre.lat};
            if (m_bRgPane) {
                if (m_bHighwayPaneMode && m_bHighwayView)
                    LeaveHighwayView();
                HideRgPane(0);
            }
            if (m_bTbtList)
                HideTbtList(1);
            SetCarSync(0);
            StartMapReturnCountdown();
            DebugLog(u"{Map} map dragged by (%d, %d)\n", x - m_ptDragStart.x, y - m_ptDragStart.y);
        }
    }
    if (m_bSearchOnMap && m_nSearchMarkerSel < 0)
        ShowStatusIcon(0);
    m_bMapPress = 0;
    if (g_MugStage.IsGroupVisible(kMapMenu, kLongPressGroup))
        g_MugStage.SetGroupVisible(kMapMenu, kLongPressGroup, FALSE);
    ArmRouteAutoSelect();
    if (moved) {
        if (m_bSearchOnMap)
            RefreshSearchForLevel();
        RedrawScreen(FALSE);
    }
}

// With a route the guidance executor decides the pane again when it may show.
void CMainFrame::ForceGuidePanelRefresh()
{
    // (The navigation thread keeps no arrival flag of its own: nothing to clear without a route.)
    if (!RouteActive())
        return;
    if ((m_bRgPaneMode || m_bHighwayPaneMode) && ((m_bHighwayView && m_bCarSync) || (m_bRgPaneRequested && !m_bRgPane)))
        g_Navi.ResetPaneCursors();
}
